// The fitting of 2-D and 3-D polylines: a uniform B-spline through the
// frame of control vertices, sampled into fit vertices; tangent arcs through
// the vertices of a 2-D polyline; and their removal.
#include "DbVertexListAccess.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/GePoint2d.h>

#include <cmath>
#include <vector>

// Turns the drawn vertices of a polyline into a fitted curve by adding generated vertices to them.
// The fits share one path: collect the frame, compute the new points from it, remove what an
// earlier fit generated, retype the frame and add the new vertices. Removal has to come before
// adding, because it goes by vertex type alone and would take the new ones too. Spline fits append
// their points after the frame, while the curve fit puts one vertex into each segment and gives
// both halves a bulge. As the frame is the only input, a second fit does not build on the first.
typedef OdDbPolylineVertexAccess Access;

namespace
{
// De Boor's evaluation of a B-spline of the degree over the knots at t.
OdGePoint3d deBoor(const std::vector<OdGePoint3d>& control, const std::vector<double>& knots, int degree, double t)
{
  // Finds the span with knots[span] <= t < knots[span + 1]. The bound stops at the last span that
  // has control points, so t at the very end of the range still gets a valid one.
  int span = degree;
  while (span + 1 < int(knots.size()) - degree - 1 && t >= knots[size_t(span + 1)])
    ++span;
  // Only degree + 1 control vertices act on a span, those from span - degree to span; they are
  // copied because the rounds below overwrite them.
  std::vector<OdGePoint3d> d(size_t(degree + 1));
  for (int j = 0; j <= degree; ++j)
    d[size_t(j)] = control[size_t(j + span - degree)];
  for (int r = 1; r <= degree; ++r)
  {
    // Runs downwards so that d[j - 1] still holds the value of the previous round when d[j] is
    // blended from it.
    for (int j = degree; j >= r; --j)
    {
      const double left = knots[size_t(j + span - degree)], right = knots[size_t(j + 1 + span - r)];
      // Repeated knots give a span of no width; alpha 0 then keeps the earlier point instead of
      // dividing by zero.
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
  // The frame needs at least two vertices, which both splineFit methods check. Two vertices bring
  // the degree down to 1, a straight line.
  const int n = int(frame.size());
  degree = std::min(degree, n - 1);
  // Builds n + degree + 1 knots. Five vertices at degree 3 give 0 0 0 0 1 2 2 2 2: the repeated
  // ends clamp the curve, and the range is 0 to 2.
  std::vector<double> knots;
  for (int i = 0; i <= degree; ++i)
    knots.push_back(0.0);
  for (int i = 1; i < n - degree; ++i)
    knots.push_back(double(i));
  for (int i = 0; i <= degree; ++i)
    knots.push_back(double(n - degree));
  std::vector<OdGePoint3d> out;
  // One run of segments for each knot span, plus the end point: five vertices at degree 3 with 8
  // segments make 2 * 8 = 16 steps and 17 points.
  const int total = (n - degree) * segments;
  // The last point is copied from the frame, so the curve ends on it exactly and not within
  // rounding.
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
  // Repeating the first degree vertices makes the last spans blend back into the first, which
  // closes the curve smoothly.
  std::vector<OdGePoint3d> control(frame);
  for (int i = 0; i < degree; ++i)
    control.push_back(frame[size_t(i)]);
  // Uniform knots without repeats, so no vertex is clamped. Four vertices at degree 3 give 7
  // control points and 11 knots, 0 to 10.
  std::vector<double> knots;
  for (int i = 0; i < int(control.size()) + degree + 1; ++i)
    knots.push_back(double(i));
  std::vector<OdGePoint3d> out;
  // The usable range starts at knot degree and is n long. With four vertices, degree 3 and 8
  // segments, t goes from 3 to just under 7 in 32 points. The point at 7 would repeat the first,
  // so it is left out; the polyline's closed flag joins the ends.
  for (int k = 0; k < n * segments; ++k)
    out.push_back(deBoor(control, knots, degree, degree + double(k) / segments));
  return out;
}

// Tells vertices a fit made from those of the frame. Spline control vertices count as frame, so
// they survive a new fit. An entity of neither vertex class is not generated.
bool generated(const OdDbEntity& p)
{
  if (const OdDb2dVertex* v = OdDb2dVertex::cast(&p).get())
    return v->vertexType() == OdDb::k2dSplineFitVertex || v->vertexType() == OdDb::k2dCurveFitVertex;
  if (const OdDb3dPolylineVertex* v = OdDb3dPolylineVertex::cast(&p).get())
    return v->vertexType() == OdDb::k3dFitVertex;
  return false;
}

// The own vertices of the class (the frame), not those of an earlier fit.
template <class Vertex>
void splitVertices(const OdDbPolylineVertexList& list, std::vector<OdSmartPtr<Vertex>>& frame)
{
  // Opened for writing because the callers go on to change the type, bulge or tangent of the
  // vertices collected here.
  for (const OdDbEntityPtr& p : Access::live(list, OdDb::kForWrite))
  {
    OdSmartPtr<Vertex> v = Vertex::cast(p);
    if (!v.isNull() && !generated(*v))
      frame.push_back(v);
  }
}

// Erases the fit vertices in the database and drops those waiting outside it.
void removeGenerated(OdDbPolylineVertexList& list)
{
  for (const OdDbEntityPtr& p : Access::live(list, OdDb::kForWrite))
  {
    if (generated(*p) && p->isDBRO())
      p->erase();
  }
  // Goes from the back, since removeAt shifts the later entries down and a forward walk would skip
  // the one after each removal.
  for (unsigned int i = list.pending.size(); i-- > 0;)
  {
    OdDbEntityPtr p = OdDbEntity::cast(list.pending[i]);
    if (!p.isNull() && generated(*p))
      list.pending.removeAt(i);
  }
}

// The fit type and segment count of the drawing, or a cubic of 8 segments.
void drawingFit(const OdDbObject* owner, bool& quadratic, OdInt16& segments)
{
  // These defaults stand for a polyline outside a database, which has no drawing settings to read.
  quadratic = false;
  segments = 8;
  OdDbDatabase* db = owner->isDBRO() ? owner->database() : nullptr;
  if (db == nullptr)
    return;
  quadratic = db->getSPLINETYPE() == 5;
  // The sign of the setting is dropped and the result kept in 1 to 32767: -8 gives 8, and 0 gives
  // 1. The callers can thus pass it on without failing the splineSegs < 1 test.
  const int segs = std::abs(int(db->getSPLINESEGS()));
  segments = OdInt16(segs < 1 ? 1 : std::min(segs, 32767));
}

// Curve fit: a unit tangent at each vertex, of the circle through it and its
// neighbours (its reflection at an open end), the chord where that fails.
double cross2d(const OdGeVector2d& a, const OdGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// Vectors of 1e-12 or shorter have no usable direction and give the fallback, which is returned as
// it is, not scaled to unit length.
OdGeVector2d unitOr(const OdGeVector2d& v, const OdGeVector2d& fallback)
{
  const double l = v.length();
  return l > 1e-12 ? v / l : fallback;
}

// The tangent at b weighs each leg by the square of the other's length, so the shorter leg counts
// for more. For (0,0), (1,1), (2,0) the legs (1,1) and (1,-1) both have square 2, the sum is (4,0)
// and the tangent (1,0). Where the sum vanishes, as when a and b coincide, the direction from a to
// c is used, and the X axis if those coincide too.
OdGeVector2d circleTangent(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c)
{
  const OdGeVector2d ab = b - a, bc = c - b;
  return unitOr(ab * bc.dotProduct(bc) + bc * ab.dotProduct(ab), unitOr(c - a, OdGeVector2d(1, 0)));
}

// The tangents at both ends of an arc make equal and opposite angles with its chord, so mirroring
// one gives the other: (1,0) about the chord (1,1) becomes (0,1). A chord of no length returns t
// unchanged.
OdGeVector2d reflectAbout(const OdGeVector2d& t, const OdGeVector2d& chord)
{
  const OdGeVector2d u = unitOr(chord, t);
  return u * (2.0 * t.dotProduct(u)) - t;
}

// Expects at least two points. The results run in step with p, one tangent for each point.
std::vector<OdGeVector2d> fitTangents(const std::vector<OdGePoint2d>& p, bool closed)
{
  const size_t n = p.size();
  std::vector<OdGeVector2d> t(n);
  // Two points define no circle, so both tangents follow the chord, for a closed polyline as well.
  // This early return also guards the p[2] and p[n - 3] below.
  if (n == 2)
  {
    t[0] = t[1] = unitOr(p[1] - p[0], OdGeVector2d(1, 0));
    return t;
  }
  for (size_t i = 0; i < n; ++i)
  {
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero at the first
    // vertex. An open polyline leaves its two ends for the step after the loop.
    if (closed || (i > 0 && i + 1 < n))
      t[i] = circleTangent(p[(i + n - 1) % n], p[i], p[(i + 1) % n]);
  }
  if (!closed)
  {
    t[0] = reflectAbout(circleTangent(p[0], p[1], p[2]), p[1] - p[0]);
    t[n - 1] = reflectAbout(circleTangent(p[n - 3], p[n - 2], p[n - 1]), p[n - 1] - p[n - 2]);
  }
  return t;
}

// The pair of tangent arcs from a (tangent ta) to b (tangent tb) whose
// control legs are equal: the point where they meet and their bulges.
struct Biarc
{
  OdGePoint2d join;
  double first = 0.0, second = 0.0;
};

// The angle between a tangent and the chord is half the arc's included angle, and a bulge is the
// tangent of a quarter of it, hence the further half. Counter-clockwise turns come out positive. A
// quarter circle has 45 degrees between tangent and chord, giving tan(22.5 degrees), about 0.414.
double halfTurnBulge(const OdGeVector2d& from, const OdGeVector2d& to)
{
  return std::tan(std::atan2(cross2d(from, to), from.dotProduct(to)) / 2.0);
}

Biarc biarc(const OdGePoint2d& a, const OdGeVector2d& ta, const OdGePoint2d& b, const OdGeVector2d& tb)
{
  Biarc arc;
  const OdGeVector2d v = b - a;
  const double vv = v.dotProduct(v);
  // The fallback result: the middle of the chord with zero bulges, which draws as a straight
  // segment in two halves. Coincident points return it at once.
  arc.join = a + v / 2.0;
  if (vv < 1e-24)
    return arc;
  const OdGeVector2d t = ta + tb;
  const double vt = v.dotProduct(t), c = 1.0 - ta.dotProduct(tb);
  // The legs a + ta * d and b - tb * d must end 2d apart, so that the arcs meet halfway between
  // with a common tangent. That gives 2c d^2 + 2 vt d - vv = 0, whose positive root is taken.
  // Parallel tangents make c zero and the equation linear. From (0,0) going up to (2,0) going
  // down, vt = 0, c = 2 and vv = 4 give d = 1, the join (1,1) and both bulges about -0.414.
  double d = c > 1e-12 ? (-vt + std::sqrt(vt * vt + 2.0 * c * vv)) / (2.0 * c) : (vt > 1e-12 ? vv / (2.0 * vt) : 0.0);
  // Written as a negated comparison so that NaN takes this way out too.
  if (!(d > 0.0) || !std::isfinite(d))
    return arc;  // no such pair: a straight segment halved
  const OdGePoint2d q0 = a + ta * d, q1 = b - tb * d;
  arc.join = q0 + (q1 - q0) / 2.0;
  arc.first = halfTurnBulge(ta, arc.join - a);
  arc.second = halfTurnBulge(b - arc.join, tb);
  return arc;
}
} // namespace

// Takes both the degree and the segment count from the drawing.
OdResult OdDb2dPolyline::splineFit()
{
  bool quadratic = false;
  OdInt16 segments = 8;
  drawingFit(this, quadratic, segments);
  return splineFit(quadratic ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly, segments);
}

OdResult OdDb2dPolyline::splineFit(OdDb::Poly2dType splineType, OdInt16 splineSegs)
{
  assertWriteEnabled();
  // Bad arguments and a frame that is too short are turned down before anything is altered, so an
  // earlier fit stays in place on eInvalidInput.
  if ((splineType != OdDb::k2dQuadSplinePoly && splineType != OdDb::k2dCubicSplinePoly) || splineSegs < 1)
    return eInvalidInput;
  std::vector<OdDb2dVertexPtr> frame;
  splitVertices(m_vertices, frame);
  if (frame.size() < 2)
    return eInvalidInput;
  std::vector<OdGePoint3d> points;
  for (const OdDb2dVertexPtr& v : frame)
    points.push_back(v->position());
  const int degree = splineType == OdDb::k2dQuadSplinePoly ? 2 : 3;
  const std::vector<OdGePoint3d> fit =
      m_closed ? closedFit(points, degree, splineSegs) : openFit(points, degree, splineSegs);
  removeGenerated(m_vertices);
  // The frame stays in the list as control vertices. Its bulges are cleared and not kept
  // elsewhere, so arcs drawn before a spline fit do not come back with straighten.
  for (const OdDb2dVertexPtr& v : frame)
  {
    v->setVertexType(OdDb::k2dSplineCtlVertex);
    v->setBulge(0.0);
  }
  // Appended after the whole frame, so the list holds the control vertices first and then the
  // curve's points in order.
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

OdResult OdDb2dPolyline::curveFit()
{
  assertWriteEnabled();
  Access::flush(this, m_vertices);  // every vertex of a polyline in the database has its id
  std::vector<OdDb2dVertexPtr> frame;
  splitVertices(m_vertices, frame);
  const size_t n = frame.size();
  if (n < 2)
    return eInvalidInput;
  std::vector<OdGePoint2d> p;
  for (const OdDb2dVertexPtr& v : frame)
    p.push_back(OdGePoint2d(v->position().x, v->position().y));
  // Tangents for the whole frame come first, so that the two arcs meeting at a vertex share the
  // same one.
  const std::vector<OdGeVector2d> t = fitTangents(p, m_closed);
  removeGenerated(m_vertices);
  for (size_t i = 0; i < n; ++i)
  {
    OdDb2dVertex* v = frame[i].get();
    v->setVertexType(OdDb::k2dVertex);
    v->useTangent();
    // Stored as the angle of the unit tangent, in radians from the X axis.
    v->setTangent(std::atan2(t[i].y, t[i].x));
    v->setBulge(0.0);
    // The last vertex of an open polyline starts no segment; it keeps its tangent and a zero
    // bulge. A closed one goes on to an arc back to vertex 0.
    if (i + 1 == n && !m_closed)
      break;
    const size_t j = (i + 1) % n;
    const Biarc arc = biarc(p[i], t[i], p[j], t[j]);
    v->setBulge(arc.first);
    OdDb2dVertexPtr fit = OdDb2dVertex::createObject();
    fit->setPropertiesFrom(this, false);
    fit->setPosition(OdGePoint3d(arc.join.x, arc.join.y, v->position().z));
    fit->setBulge(arc.second);
    // The width taper is divided at the new vertex: 0 to 4 becomes 0 to 2 and 2 to 4. The new
    // vertex must take the old end width before v's is overwritten.
    const double middle = (v->startWidth() + v->endWidth()) / 2.0;
    fit->setStartWidth(middle);
    fit->setEndWidth(v->endWidth());
    v->setEndWidth(middle);
    fit->setVertexType(OdDb::k2dCurveFitVertex);
    insertAfter(v, fit);
  }
  m_polyType = OdDb::k2dFitCurvePoly;
  return eOk;
}

// A new vertex after one of this polyline's own, in the database or not yet.
void OdDb2dPolyline::insertAfter(OdDbVertex* after, OdDbVertex* vertex)
{
  // In the database the place is given by object id. Outside it, the vertex is looked up in the
  // pending list by its address.
  if (isDBRO())
  {
    insertVertexAt(after->objectId(), vertex);
    return;
  }
  Access::checkVertex(vertex, OdDb2dVertex::desc());
  unsigned int at = 0;
  while (at < m_vertices.pending.size() && m_vertices.pending[at].get() != after)
    ++at;
  Access::insert(this, m_vertices, at + 1, vertex);
}

OdResult OdDb2dPolyline::straighten()
{
  assertWriteEnabled();
  std::vector<OdDb2dVertexPtr> frame;
  splitVertices(m_vertices, frame);
  removeGenerated(m_vertices);
  // Read before the type is reset below. Bulges of a fitted polyline belong to the fit and go;
  // those of a simple one are its own arcs and stay.
  const bool fitted = m_polyType != OdDb::k2dSimplePoly;
  for (const OdDb2dVertexPtr& v : frame)
  {
    v->setVertexType(OdDb::k2dVertex);
    v->ignoreTangent();
    if (fitted)
      v->setBulge(0.0);
  }
  m_polyType = OdDb::k2dSimplePoly;
  return eOk;
}

OdResult OdDb2dPolyline::convertToPolyType(OdDb::Poly2dType newVal)
{
  switch (newVal)
  {
  case OdDb::k2dSimplePoly: return straighten();
  case OdDb::k2dFitCurvePoly: return curveFit();
  case OdDb::k2dQuadSplinePoly:
  case OdDb::k2dCubicSplinePoly:
  {
    // Only the segment count of the drawing is used here; the degree follows the type asked for,
    // and quadratic is ignored.
    bool quadratic = false;
    OdInt16 segments = 8;
    drawingFit(this, quadratic, segments);
    return splineFit(newVal, segments);
  }
  }
  return eInvalidInput;
}

OdResult OdDb3dPolyline::splineFit()
{
  bool quadratic = false;
  OdInt16 segments = 8;
  drawingFit(this, quadratic, segments);
  return splineFit(quadratic ? OdDb::k3dQuadSplinePoly : OdDb::k3dCubicSplinePoly, segments);
}

// Follows the 2-D spline fit, with no bulges to clear. Arguments and frame are tested before the
// earlier fit is removed.
OdResult OdDb3dPolyline::splineFit(OdDb::Poly3dType splineType, OdInt16 splineSegs)
{
  assertWriteEnabled();
  if ((splineType != OdDb::k3dQuadSplinePoly && splineType != OdDb::k3dCubicSplinePoly) || splineSegs < 1)
    return eInvalidInput;
  std::vector<OdDb3dPolylineVertexPtr> frame;
  splitVertices(m_vertices, frame);
  if (frame.size() < 2)
    return eInvalidInput;
  std::vector<OdGePoint3d> points;
  for (const OdDb3dPolylineVertexPtr& v : frame)
    points.push_back(v->position());
  const int degree = splineType == OdDb::k3dQuadSplinePoly ? 2 : 3;
  const std::vector<OdGePoint3d> fit =
      m_closed ? closedFit(points, degree, splineSegs) : openFit(points, degree, splineSegs);
  // The points are already computed, so the old fit can go; it has to go before the loop below
  // adds vertices of the same type.
  removeGenerated(m_vertices);
  for (const OdDb3dPolylineVertexPtr& v : frame)
    v->setVertexType(OdDb::k3dControlVertex);
  for (const OdGePoint3d& p : fit)
  {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
    v->setPropertiesFrom(this, false);
    v->setPosition(p);
    v->setVertexType(OdDb::k3dFitVertex);
    appendVertex(v);
  }
  m_polyType = OdUInt8(splineType);
  return eOk;
}

// Control vertices become simple again at the positions they hold, as a fit never moves the frame.
OdResult OdDb3dPolyline::straighten()
{
  assertWriteEnabled();
  std::vector<OdDb3dPolylineVertexPtr> frame;
  splitVertices(m_vertices, frame);
  removeGenerated(m_vertices);
  for (const OdDb3dPolylineVertexPtr& v : frame)
    v->setVertexType(OdDb::k3dSimpleVertex);
  m_polyType = OdDb::k3dSimplePoly;
  return eOk;
}
