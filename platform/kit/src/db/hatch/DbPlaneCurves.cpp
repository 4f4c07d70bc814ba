/*
 * Rebuilds curve entities as 2D curves by mapping their defining points and axes into a plane and
 * making each kind anew from the images. The entity kinds are tried in turn, and a curve without a
 * branch of its own is exploded and its parts sent through the same function. Pieces are appended,
 * so several entities can share one list, and a failed call may leave some pieces in it. Sampling
 * is independent of this and stays in world coordinates.
 */
#include "DbPlaneCurves.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeKnotVector.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeNurbCurve2d.h>
#include <kit/OdError.h>

namespace OdDbPlaneCurves
{
namespace
{
struct Projector
{
  // Held by reference, so the matrix must outlive the projector.
  const OdGeMatrix3d& toPlane;
  OdGePoint2d operator()(const OdGePoint3d& p) const
  {
    OdGePoint3d q = p;
    q.transformBy(toPlane);
    // Dropping z projects along the plane's normal; points off the plane are not reported here.
    return OdGePoint2d(q.x, q.y);
  }
  OdGeVector2d operator()(const OdGeVector3d& v) const
  {
    OdGeVector3d w = v;
    w.transformBy(toPlane);
    return OdGeVector2d(w.x, w.y);
  }
};

void addSegment(Curves& pieces, const OdGePoint2d& a, const OdGePoint2d& b)
{
  if (a != b)
    pieces.emplace_back(new OdGeLineSeg2d(a, b));
}

void addArc(Curves& pieces, const OdGePoint2d& a, const OdGePoint2d& mid, const OdGePoint2d& b)
{
  // Three points cannot fix an arc whose ends coincide, so it adds nothing.
  if (a == b)
    return;
  std::shared_ptr<OdGeCircArc2d> arc(new OdGeCircArc2d());
  OdGeError status = OdGe::kOk;
  // The middle point settles both the side and the direction of travel, so no sweep sign is needed
  // when the plane is seen from behind. Points that give no arc, such as collinear ones, become
  // the chord.
  arc->set(a, mid, b, status);
  if (status != OdGe::kOk)
    addSegment(pieces, a, b);
  else
    pieces.push_back(arc);
}
}

void samplePoints(const OdDbCurve* pCurve, int count, OdGePoint3dArray& points)
{
  points.clear();
  double s = 0.0, e = 0.0;
  if (pCurve->getStartParam(s) != eOk || pCurve->getEndParam(e) != eOk)
    return;
  // Gives count + 1 points with both ends included, 65 for a count of 64; count must be above
  // zero, and points the curve cannot evaluate are left out.
  for (int i = 0; i <= count; ++i)
  {
    OdGePoint3d p;
    if (pCurve->getPointAtParam(s + (e - s) * i / count, p) == eOk)
      points.push_back(p);
  }
}

bool curvePieces(const OdDbEntity* pEntity, const OdGeMatrix3d& toPlane, Curves& pieces)
{
  const Projector P{toPlane};
  if (const OdDbLine* line = OdDbLine::cast(pEntity).get())
  {
    addSegment(pieces, P(line->startPoint()), P(line->endPoint()));
    return true;
  }
  if (const OdDbArc* arc = OdDbArc::cast(pEntity).get())
  {
    OdGePoint3d a, m, b;
    double s = 0.0, e = 0.0;
    arc->getStartParam(s);
    arc->getEndParam(e);
    arc->getStartPoint(a);
    arc->getEndPoint(b);
    arc->getPointAtParam((s + e) / 2, m);
    addArc(pieces, P(a), P(m), P(b));
    return true;
  }
  if (const OdDbCircle* circle = OdDbCircle::cast(pEntity).get())
  {
    OdGeVector3d x = OdGeMatrix3d::planeToWorld(circle->normal()).getCsXAxis();
    const OdGeVector2d ref = P(x);
    const OdGeVector2d perp = P(circle->normal().crossProduct(x));
    // A circle seen from behind runs clockwise in the plane: with an identity toPlane, normal
    // (0,0,-1) gives a negative cross product. The radius is passed on unmapped, so toPlane must
    // keep lengths.
    const bool cw = ref.crossProduct(perp) < 0.0;
    pieces.emplace_back(new OdGeCircArc2d(P(circle->center()), circle->radius(), 0.0, 6.28318530717958647692,
                                          ref.isZeroLength() ? OdGeVector2d::kXAxis : ref.normal(), cw));
    return true;
  }
  if (const OdDbEllipse* ellipse = OdDbEllipse::cast(pEntity).get())
  {
    const OdGeVector2d major = P(ellipse->majorAxis()), minor = P(ellipse->minorAxis());
    const double R = major.length(), r = minor.length();
    // An ellipse seen edge-on loses an axis; this throws instead of returning false, so callers
    // need a handler as well as the test.
    if (!(R > 0.0) || !(r > 0.0))
      throw OdError(eDegenerateGeometry);
    pieces.emplace_back(new OdGeEllipArc2d(P(ellipse->center()), major / R, minor / r, R, r, ellipse->startParam(),
                                           ellipse->endParam()));
    return true;
  }
  if (const OdDbSpline* spline = OdDbSpline::cast(pEntity).get())
  {
    int degree = 3;
    bool rational = false, closed = false, periodic = false;
    OdGePoint3dArray ctrl;
    OdGeDoubleArray knots, weights;
    double ctrlTol = 0.0, knotTol = 0.0;
    spline->getNurbsData(degree, rational, closed, periodic, ctrl, knots, weights, ctrlTol, knotTol);
    OdGePoint2dArray ctrl2d;
    for (const OdGePoint3d& p : ctrl)
      ctrl2d.push_back(P(p));
    if (!rational)
      weights.clear();
    pieces.emplace_back(new OdGeNurbCurve2d(degree, OdGeKnotVector(knots), ctrl2d, weights, periodic));
    return true;
  }
  if (const OdDbPolyline* pl = OdDbPolyline::cast(pEntity).get())
  {
    const unsigned int n = pl->numVerts();
    // A closed polyline has one more segment, from the last vertex back to vertex 0. The test of n
    // keeps the unsigned n - 1 from wrapping to a huge count when there are no vertices.
    const unsigned int segs = pl->isClosed() ? n : (n ? n - 1 : 0);
    for (unsigned int i = 0; i < segs; ++i)
    {
      OdGePoint3d a, b, m;
      pl->getPointAt(i, a);
      pl->getPointAt((i + 1) % n, b);
      // Parameter i + 0.5 is the middle of segment i; without that point the arc is replaced by
      // its chord.
      if (pl->segType(i) == OdDbPolyline::kArc && pl->getPointAtParam(i + 0.5, m) == eOk)
        addArc(pieces, P(a), P(m), P(b));
      else
        addSegment(pieces, P(a), P(b));
    }
    return true;
  }
  if (const OdDbCurve* curve = OdDbCurve::cast(pEntity).get())
  {
    // the vertex polylines: their pieces
    OdRxObjectPtrArray parts;
    if (curve->explode(parts) != eOk || parts.isEmpty())
      return false;
    for (const OdRxObjectPtr& part : parts)
    {
      OdDbEntityPtr e = OdDbEntity::cast(part);
      if (e.isNull() || !curvePieces(e, toPlane, pieces))
        return false;
    }
    return true;
  }
  return false;
}
}
