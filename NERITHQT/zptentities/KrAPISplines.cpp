// The curve forms of polylines named by the C-level interface: spline fit,
// back to a simple polyline, and the smooth curve through the points (a
// cardinal spline with a tension) and back.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/Db2dPolyline.h>
#include <kit/DbPolyline.h>
#include <kit/GePoint2d.h>
#include <kit/GeTol.h>

#include <cmath>
#include <vector>

namespace
{
// Tells the points that fitting added from the polyline's own. Type 2 is what appendFitVertex
// writes; control vertices count as own points, so a fitted curve can be fitted again or turned
// back.
bool generated(const OdDb2dVertex& v) { return v.vertexType() == 2 || v.vertexType() == 3; }

// The vertices of a 2-D polyline that are not erased, opened for write.
std::vector<OdDb2dVertexPtr> verticesOf(const OdDb2dPolyline* polyline)
{
  std::vector<OdDb2dVertexPtr> out;
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity(OdDb::kForWrite));
    if (!v.isNull())
      out.push_back(v);
  }
  return out;
}

// The points the curve is to pass through: the vertices that fitting did
// not generate.
int ownPointCount(const OdDbObject* object)
{
  if (const OdDbPolyline* light = OdDbPolyline::cast(object).get())
    return int(light->numVerts());
  int count = 0;
  // The cast is unchecked: callers must make sure first that the object is one of the two polyline
  // classes.
  for (const OdDb2dVertexPtr& v : verticesOf(static_cast<const OdDb2dPolyline*>(object)))
    count += generated(*v) ? 0 : 1;
  return count;
}

double stepOf(int index)
{
  static const double steps[] = {0.01, 0.02, 0.04, 0.05, 0.1, 0.2, 0.5};
  // An index outside the table falls back to 0.05: 0 gives 0.01, 6 gives 0.5, and both -1 and 7
  // give 0.05.
  return index >= 0 && index < 7 ? steps[index] : 0.05;
}

double segmentTension(const OdGePoint2d& p0, const OdGePoint2d& p1, const OdGePoint2d& p2, double tension)
{
  // Compares the chord before the span with the span itself and weakens the tension where a long
  // chord meets a short one. Chords of 12 and 2 give 6, so a quarter of the tension is used.
  // Coinciding points give NaN or infinity, and both end in the lowest factor.
  const double r = (p0 - p1).length() / (p1 - p2).length();
  if (std::isnan(r) || r > 10.0)
    return 0.1 * tension;
  if (r > 5.0)
    return 0.25 * tension;
  if (r > 2.0)
    return 0.5 * tension;
  return tension;
}

// The points of the cardinal spline over every run of four points of P, and
// the middle end of the last run.
std::vector<OdGePoint2d> cardinalPoints(const std::vector<OdGePoint2d>& p, double step, double tension)
{
  std::vector<OdGePoint2d> q;
  OdGePoint2d last;
  // Adding to i avoids the wrap of the unsigned size()-3 on short input. Five points give two
  // runs, and each run draws the span between its two middle points.
  for (size_t i = 0; i + 3 < p.size(); ++i)
  {
    const OdGePoint2d &p0 = p[i], &p1 = p[i + 1], &p2 = p[i + 2], &p3 = p[i + 3];
    const double s = segmentTension(p0, p1, p2, tension);
    // At u = 0 the point is exactly p1. The end p2 is left to the start of the next run, or to the
    // push after the loop. The step must be above zero or the loop would not end; stepOf sees to
    // that.
    for (double u = 0.0; u < 1.0; u += step)
    {
      const double u2 = u * u, u3 = u2 * u;
      // The four weights add up to 1. With s = 0.5 and u = 0.5 they are -0.0625, 0.5625, 0.5625
      // and -0.0625. With s = 0 the outer two vanish and the span is a straight line.
      const double b0 = -s * u + 2 * s * u2 - s * u3, b1 = 1 + (s - 3) * u2 + (2 - s) * u3;
      const double b2 = s * u + (3 - 2 * s) * u2 + (s - 2) * u3, b3 = -s * u2 + s * u3;
      q.emplace_back(b0 * p0.x + b1 * p1.x + b2 * p2.x + b3 * p3.x, b0 * p0.y + b1 * p1.y + b2 * p2.y + b3 * p3.y);
    }
    last = p2;
  }
  // Callers must pass at least four points, or last would never have been set. Two own points are
  // enough: catromFrame makes four of them on an open polyline and six on a closed one.
  q.push_back(last);
  return q;
}

int appendFitVertex(OdDb2dPolyline* polyline, const OdGePoint2d& point)
{
  try
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    v->setPropertiesFrom(polyline, false);
    v->setPosition(OdGePoint3d(point.x, point.y, 0.0));
    v->setVertexType(OdDb::Vertex2dType(2));
    polyline->appendVertex(v);
    polyline->setPolyType(OdDb::k2dFitCurvePoly);
    return kKrResultNormal;
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
}
} // namespace

// Opens the named object for write and turns a kit exception into an error code. The class is not
// checked here, so each caller tests it before use.
int CKrAPIImpl::openPolyline(const zpt_name entity, OdDbObjectPtr& object)
{
  if (!GetKrDatabase())
    return kKrResultError;
  OdDbObjectId id;
  const int found = ObjectIdOfName(entity, id);
  if (found != kKrResultNormal)
    return found;
  if (id.isNull() || id.isErased())
    return kKrResultError;
  try
  {
    object = id.openObject(OdDb::kForWrite);
  }
  catch (const OdError&)
  {
    object = nullptr;
  }
  return object.isNull() ? kKrResultError : kKrResultNormal;
}

int CKrAPIImpl::zpt_poly2bspline(const zpt_name entity, int)
{
  ResetZPCERRNO();
  OdDbObjectPtr object;
  const int opened = openPolyline(entity, object);
  if (opened != kKrResultNormal)
    return opened;
  // The raw pointer stays valid because object holds the polyline open until the method returns.
  OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object).get();
  if (!polyline || ownPointCount(polyline) < 2)
    return kKrResultError;
  StartUndo();
  const OdInt16 segments = GetKrDatabase()->getSPLINESEGS();
  // A segment count of zero or less is raised to 1, since the sign or zero would not give a usable
  // number of pieces.
  return polyline->splineFit(OdDb::k2dCubicSplinePoly, segments < 1 ? OdInt16(1) : segments) == eOk ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_bspline2poly(const zpt_name entity)
{
  ResetZPCERRNO();
  OdDbObjectPtr object;
  const int opened = openPolyline(entity, object);
  if (opened != kKrResultNormal)
    return opened;
  OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object).get();
  // Whatever is not simple is accepted, including the curves made by zpt_poly2catrom_2d; this is
  // why zpt_catrom2poly_2d can rely on this method.
  if (!polyline || polyline->polyType() == OdDb::k2dSimplePoly)
    return kKrResultError;
  StartUndo();
  for (const OdDb2dVertexPtr& v : verticesOf(polyline))
  {
    if (generated(*v))
      v->erase();
    else
      v->setVertexType(OdDb::k2dVertex);
  }
  polyline->setPolyType(OdDb::k2dSimplePoly);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_catrom2poly_2d(const zpt_name entity) { return zpt_bspline2poly(entity) == kKrResultNormal ? kKrResultNormal : kKrResultError; }

// P: the polyline's points, the first taken twice and the last once more on
// an open polyline, wrapped around on a closed one; the polyline becomes a
// simple 2-D polyline of those points.
static std::vector<OdGePoint2d> catromFrame(OdDbObjectPtr& object, bool closed)
{
  std::vector<OdGePoint2d> p;
  // Two places are held for the wrapped points, which are known only once the last vertex has been
  // read.
  if (closed)
    p.assign(2, OdGePoint2d());
  if (OdDbPolyline* light = OdDbPolyline::cast(object).get())
  {
    for (unsigned int i = 0; i < light->numVerts(); ++i)
    {
      OdGePoint2d point;
      light->getPointAt(i, point);
      p.push_back(point);
      if (i == 0 && !closed)
        p.push_back(point);
    }
    OdDb2dPolylinePtr converted = OdDb2dPolyline::createObject();
    if (light->convertTo(converted, true) != eOk)
      throw OdError(eInvalidInput);
    // The caller's pointer now means the converted polyline, so a pointer taken from object before
    // this call must not be used afterwards.
    object = converted;
  }
  else
  {
    OdDb2dPolyline* polyline = static_cast<OdDb2dPolyline*>(object.get());
    bool first = true;
    for (const OdDb2dVertexPtr& v : verticesOf(polyline))
    {
      if (generated(*v))
      {
        v->erase();
        continue;
      }
      v->setVertexType(OdDb::k2dVertex);
      p.emplace_back(v->position().x, v->position().y);
      if (first && !closed)
        p.push_back(p.back());
      first = false;
    }
    polyline->setPolyType(OdDb::k2dSimplePoly);
  }
  if (!closed)
    p.push_back(p.back());
  else
  {
    const size_t n = p.size();
    // Wraps the last two points to the front and the first two to the end: A, B, C becomes B, C,
    // A, B, C, A, B. An open A, B, C becomes A, A, B, C, C instead.
    p[0] = p[n - 2];
    p[1] = p[n - 1];
    p.push_back(p[2]);
    p.push_back(p[3]);
  }
  return p;
}

int CKrAPIImpl::zpt_poly2catrom_2d(const zpt_name entity, int step, double tension)
{
  ResetZPCERRNO();
  // Written as a negated range so that a NaN tension is refused as well.
  if (!(tension >= 0.0 && tension <= 1.0))
    return kKrResultError;
  OdDbObjectPtr object;
  const int opened = openPolyline(entity, object);
  if (opened != kKrResultNormal)
    return opened;
  if (!object->isKindOf(OdDb2dPolyline::desc()) && !object->isKindOf(OdDbPolyline::desc()))
    return kKrResultError;
  // Too few points: refused before anything changes.
  if (ownPointCount(object) < 2)
    return kKrResultError;
  StartUndo();
  // Read before catromFrame, which may replace the object.
  const bool closed = OdDbCurve::cast(object)->isClosed();
  std::vector<OdGePoint2d> p;
  try
  {
    p = catromFrame(object, closed);
  }
  catch (const OdError&)
  {
    return kKrResultError;
  }
  OdDb2dPolyline* polyline = OdDb2dPolyline::cast(object).get();
  // The own vertices are marked before the curve points are appended; later, this loop would turn
  // the new points into control vertices too.
  for (const OdDb2dVertexPtr& v : verticesOf(polyline))
  {
    v->setVertexType(OdDb::k2dSplineCtlVertex);
    v->setStartWidth(0.0);
    v->setEndWidth(0.0);
  }
  const std::vector<OdGePoint2d> q = cardinalPoints(p, stepOf(step), tension);
  if (!closed && appendFitVertex(polyline, p.front()) != kKrResultNormal)
    return kKrResultError;
  const double tol = OdGeContext::gTol.equalPoint();
  for (size_t i = 0; i < q.size(); ++i)
  {
    // On a closed polyline the first span comes round again. For B, C, A, B, C, A, B the spans are
    // CA, AB, BC and CA, and the curve stops when it is back at C.
    if (i > 0 && q[i].isEqualTo(q[0], OdGeTol(tol)))
      break;
    if (appendFitVertex(polyline, q[i]) != kKrResultNormal)
      return kKrResultError;
  }
  if (!closed && appendFitVertex(polyline, p.back()) != kKrResultNormal)
    return kKrResultError;
  return kKrResultNormal;
}
