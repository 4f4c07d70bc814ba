// The spline fit of 2-D polylines: a uniform B-spline through the frame of
// control vertices, sampled into fit vertices.
#include "DbVertexListAccess.h"

#include <kit/Db2dPolyline.h>

#include <vector>

typedef OdDbPolylineVertexAccess Access;

namespace
{
// De Boor's evaluation of a B-spline of the degree over the knots at t.
OdGePoint3d deBoor(const std::vector<OdGePoint3d>& control, const std::vector<double>& knots, int degree, double t)
{
  int span = degree;
  while (span + 1 < int(knots.size()) - degree - 1 && t >= knots[size_t(span + 1)])
    ++span;
  std::vector<OdGePoint3d> d(size_t(degree + 1));
  for (int j = 0; j <= degree; ++j)
    d[size_t(j)] = control[size_t(j + span - degree)];
  for (int r = 1; r <= degree; ++r)
  {
    for (int j = degree; j >= r; --j)
    {
      const double left = knots[size_t(j + span - degree)], right = knots[size_t(j + 1 + span - r)];
      const double alpha = right > left ? (t - left) / (right - left) : 0.0;
      const OdGePoint3d& a = d[size_t(j - 1)];
      const OdGePoint3d& b = d[size_t(j)];
      d[size_t(j)] = OdGePoint3d(a.x + alpha * (b.x - a.x), a.y + alpha * (b.y - a.y), a.z + alpha * (b.z - a.z));
    }
  }
  return d[size_t(degree)];
}

// An open frame: clamped knots, so that the curve starts and ends at the
// frame's ends; the degree drops for frames too short for it.
std::vector<OdGePoint3d> openFit(const std::vector<OdGePoint3d>& frame, int degree, int segments)
{
  const int n = int(frame.size());
  degree = std::min(degree, n - 1);
  std::vector<double> knots;
  for (int i = 0; i <= degree; ++i)
    knots.push_back(0.0);
  for (int i = 1; i < n - degree; ++i)
    knots.push_back(double(i));
  for (int i = 0; i <= degree; ++i)
    knots.push_back(double(n - degree));
  std::vector<OdGePoint3d> out;
  const int total = (n - degree) * segments;
  for (int k = 0; k <= total; ++k)
    out.push_back(k == total ? frame.back() : deBoor(frame, knots, degree, double(k) / segments));
  return out;
}

// A closed frame: the periodic spline over the frame and its first
// vertices again, one span a frame vertex.
std::vector<OdGePoint3d> closedFit(const std::vector<OdGePoint3d>& frame, int degree, int segments)
{
  const int n = int(frame.size());
  degree = std::min(degree, n - 1);
  std::vector<OdGePoint3d> control(frame);
  for (int i = 0; i < degree; ++i)
    control.push_back(frame[size_t(i)]);
  std::vector<double> knots;
  for (int i = 0; i < int(control.size()) + degree + 1; ++i)
    knots.push_back(double(i));
  std::vector<OdGePoint3d> out;
  for (int k = 0; k < n * segments; ++k)
    out.push_back(deBoor(control, knots, degree, degree + double(k) / segments));
  return out;
}

bool generated(const OdDb2dVertex& v)
{
  return v.vertexType() == OdDb::k2dSplineFitVertex || v.vertexType() == OdDb::k2dCurveFitVertex;
}
} // namespace

OdResult OdDb2dPolyline::splineFit() { return splineFit(OdDb::k2dCubicSplinePoly, 8); }

OdResult OdDb2dPolyline::splineFit(OdDb::Poly2dType splineType, OdInt16 splineSegs)
{
  assertWriteEnabled();
  if ((splineType != OdDb::k2dQuadSplinePoly && splineType != OdDb::k2dCubicSplinePoly) || splineSegs < 1)
    return eInvalidInput;
  std::vector<OdDb2dVertexPtr> frame, old;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForWrite))
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(p);
    if (!v.isNull())
      (generated(*v) ? old : frame).push_back(v);
  }
  if (frame.size() < 2)
    return eInvalidInput;
  std::vector<OdGePoint3d> points;
  for (const OdDb2dVertexPtr& v : frame)
    points.push_back(v->position());
  const int degree = splineType == OdDb::k2dQuadSplinePoly ? 2 : 3;
  const std::vector<OdGePoint3d> fit =
      m_closed ? closedFit(points, degree, splineSegs) : openFit(points, degree, splineSegs);
  for (const OdDb2dVertexPtr& v : old)
  {
    if (v->isDBRO())
      v->erase();
  }
  // Vertices of an earlier fit that wait outside the database go as well.
  for (unsigned int i = m_vertices.pending.size(); i-- > 0;)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(m_vertices.pending[i]);
    if (!v.isNull() && generated(*v))
      m_vertices.pending.removeAt(i);
  }
  for (const OdDb2dVertexPtr& v : frame)
  {
    v->setVertexType(OdDb::k2dSplineCtlVertex);
    v->setBulge(0.0);
  }
  for (const OdGePoint3d& p : fit)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPropertiesFrom(this, false);
    v->setPosition(p);
    v->setVertexType(OdDb::k2dSplineFitVertex);
    appendVertex(v);
  }
  m_polyType = OdUInt8(splineType);
  return eOk;
}
