/*
 * Trims and extends curves against a set of edges. CKrEdgeSet collects edge geometry, and its
 * meetings gives the points where a curve runs into it, sifted by the bounds of edge and curve.
 * KrTrimCurve turns these points into parameters, finds the ones on either side of the picked
 * point and builds what is left over as new entities. KrExtendCurve changes its curve in place,
 * moving the end nearer the pick to the nearest meeting ahead. Both ask kindOf first and answer
 * kNotSupported for curves they can't handle.
 */
#include <maker/KrTrimExtend.h>

#include <maker/KrOsnapPoint.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeInterval.h>
#include <kit/GeKnotVector.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/GeNurbCurve3d.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace
{
const double kPi = 3.14159265358979323846;
const double kTwoPi = 2.0 * kPi;
// A length in drawing units: points this close count as one, or as lying on a curve. arcReach
// turns it into an angle.
const double kOnTol = 1e-6;

// The angles here are taken with atan2 in the XY plane, so counterclockwise holds only for a
// normal along positive Z.
bool upright(const OdGeVector3d& normal) { return normal.isParallelTo(OdGeVector3d::kZAxis) && normal.z > 0.0; }

// fmod keeps the sign of its argument, so a negative rest gets a full turn added: -90 degrees
// becomes 270.
double normalized(double angle)
{
  angle = std::fmod(angle, kTwoPi);
  return angle < 0.0 ? angle + kTwoPi : angle;
}
// The counterclockwise turn between two angles, also across zero: from 350 to 10 degrees is -340,
// which normalizes to 20.
double ccw(double from, double to) { return normalized(to - from); }
double angleAt(const OdGePoint3d& center, const OdGePoint3d& p) { return normalized(std::atan2(p.y - center.y, p.x - center.x)); }

// The first of several close points stays. Neighbouring pieces that share a vertex can both report
// a meeting there.
void addUnique(std::vector<OdGePoint3d>& points, const OdGePoint3d& p)
{
  for (const OdGePoint3d& q : points)
    if (q.distanceTo(p) <= kOnTol)
      return;
  points.push_back(p);
}

// Which kind of curve the edits change.
enum class Kind
{
  // Also given for known classes in a state the edits don't take, such as an arc with another
  // normal.
  kNone,
  kLine,
  kArc,
  kCircle,
  kEllipse,
  kPolyline,
  kSpline
};

// A null curve fails each cast and gives kNone, so callers test the kind before they call anything
// on the curve.
Kind kindOf(const OdDbCurve* curve)
{
  if (dynamic_cast<const OdDbLine*>(curve))
    return Kind::kLine;
  if (const OdDbArc* arc = dynamic_cast<const OdDbArc*>(curve))
    return upright(arc->normal()) ? Kind::kArc : Kind::kNone;
  if (const OdDbCircle* circle = dynamic_cast<const OdDbCircle*>(curve))
    return upright(circle->normal()) ? Kind::kCircle : Kind::kNone;
  if (dynamic_cast<const OdDbEllipse*>(curve))
    return Kind::kEllipse;
  // Two vertices are the least with a segment; extendPolyline takes n - 2 of an unsigned count,
  // which must not wrap.
  if (const OdDbPolyline* polyline = dynamic_cast<const OdDbPolyline*>(curve))
    return upright(polyline->normal()) && polyline->numVerts() >= 2 ? Kind::kPolyline : Kind::kNone;
  if (const OdDbSpline* spline = dynamic_cast<const OdDbSpline*>(curve))
    return spline->isPeriodic() ? Kind::kNone : Kind::kSpline;
  return Kind::kNone;
}

OdGePoint3d pointAt(const OdDbCurve* curve, double param)
{
  OdGePoint3d p;
  curve->getPointAtParam(param, p);
  return p;
}

// The open piece of a polyline between two parameters (to may pass the
// end of a closed one and go on from its start).
OdDbEntityPtr polylinePiece(const OdDbPolyline* source, double from, double to)
{
  // The clone carries over what isn't kept per vertex; its vertices are replaced below.
  OdDbPolylinePtr piece = OdDbPolyline::cast(source->clone());
  const unsigned int n = source->numVerts();
  std::vector<std::pair<OdGePoint2d, double>> vertices;
  // Parameter k + f lies at fraction f of segment k. From 2.5 to 5.25 on a closed polyline of four
  // vertices, k runs 2, 3, 4, 5 over segments 2, 3, 0, 1; the first starts at 0.5 and the last
  // stops at 0.25. The small allowance avoids an empty segment when to is a whole number.
  for (int k = int(std::floor(from)); double(k) < to - 1e-12; ++k)
  {
    const double f0 = std::max(from - k, 0.0), f1 = std::min(to - k, 1.0);
    const unsigned int segment = unsigned(k) % n;
    const OdGePoint3d p = pointAt(source, segment + f0);
    // A bulge is the tangent of a quarter of the arc's angle, so the angle is scaled, not the
    // bulge. Half of a semicircle with bulge 1: atan gives 45 degrees, halved 22.5, and its
    // tangent 0.414 is the bulge of a quarter circle.
    vertices.emplace_back(OdGePoint2d(p.x, p.y), std::tan(std::atan(source->getBulgeAt(segment)) * (f1 - f0)));
  }
  // On a closed polyline parameter n is vertex 0 again, so 5.25 of four vertices becomes 1.25. An
  // open one ends at n - 1 and is not wrapped.
  const double last = to >= n ? to - n * std::floor(to / n) : to;
  const OdGePoint3d end = pointAt(source, std::fabs(last) < 1e-12 && to > from ? 0.0 : last);
  // No segment follows the last vertex, so its bulge is zero.
  vertices.emplace_back(OdGePoint2d(end.x, end.y), 0.0);
  while (piece->numVerts() > 0)
    piece->removeVertexAt(piece->numVerts() - 1);
  piece->setClosed(false);
  for (unsigned int i = 0; i < vertices.size(); ++i)
    piece->addVertexAt(i, vertices[i].first, vertices[i].second);
  return piece;
}

// The arc runs counterclockwise from the first point to the second; exchanging them gives the rest
// of the circle. The angles fit the normal because kindOf admits only upright ones.
OdDbEntityPtr arcPiece(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGePoint3d& from,
                       const OdGePoint3d& to)
{
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(center);
  arc->setRadius(radius);
  arc->setNormal(normal);
  arc->setStartAngle(angleAt(center, from));
  arc->setEndAngle(angleAt(center, to));
  return arc;
}

// The part of a spline between two parameters, as a spline of its own
// (without fit data: its control points hold the shape). A closed spline's
// piece that runs on through the start is made of the two parts joined.
OdDbEntityPtr splinePiece(const OdDbSpline* source, double from, double to)
{
  int degree = 0;
  bool rational = false, closed = false, periodic = false;
  OdGePoint3dArray points;
  OdGeDoubleArray knots, weights;
  double pointTol = 0.0, knotTol = 0.0;
  source->getNurbsData(degree, rational, closed, periodic, points, knots, weights, pointTol, knotTol);
  // Weights count only for a rational spline; otherwise an empty array is passed.
  const OdGeNurbCurve3d whole(degree, OdGeKnotVector(knots), points, rational ? weights : OdGeDoubleArray());
  OdGeInterval interval;
  whole.getInterval(interval);
  // The part after from, then the part of that before to.
  const auto part = [&](const OdGeNurbCurve3d& curve, double a, double b) {
    OdGeCurve3d *head = nullptr, *tail = nullptr;
    curve.getSplitCurves(a, head, tail);
    // Each curve made by a split is held by a unique_ptr, the unwanted ones just to be freed. If
    // the first split gives no tail, a copy of the whole curve goes on to the second.
    std::unique_ptr<OdGeCurve3d> first(head), rest(tail ? tail : curve.copy());
    OdGeCurve3d *kept = nullptr, *cut = nullptr;
    rest->getSplitCurves(b, kept, cut);
    std::unique_ptr<OdGeCurve3d> last(cut);
    // With nothing split off before b, the rest itself is the result and its ownership passes on.
    return std::unique_ptr<OdGeCurve3d>(kept ? kept : rest.release());
  };
  // KrTrimCurve turns this null into kNotSupported, so such a trim yields no pieces.
  if (to < from)  // through the start of a closed spline: not a single piece
    return OdDbEntityPtr();
  // A start slightly below the spline's range is raised to its lower bound before the split.
  std::unique_ptr<OdGeCurve3d> piece = part(whole, std::max(from, interval.lowerBound()), to);
  const OdGeNurbCurve3d* nurb = dynamic_cast<const OdGeNurbCurve3d*>(piece.get());
  if (nurb == nullptr)
    return OdDbEntityPtr();
  int d = 0;
  bool r = false, p = false;
  OdGeKnotVector k;
  OdGePoint3dArray c;
  OdGeDoubleArray w;
  nurb->getDefinitionData(d, r, p, k, c, w);
  OdDbSplinePtr spline = OdDbSpline::createObject();
  // A cut-out piece is open, so the closed and periodic flags are false whatever the source had.
  spline->setNurbsData(d, r, false, false, c, k.asArray(), w, pointTol, knotTol);
  return spline;
}

// The piece of the curve between two parameters (for a closed curve from
// may lie after to: the piece runs on through the start).
OdDbEntityPtr pieceOf(const OdDbCurve* curve, Kind kind, double from, double to, double period)
{
  // The kind must be the one kindOf gave for this same curve, since the static casts rely on it.
  switch (kind)
  {
  case Kind::kLine:
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(pointAt(curve, from));
    line->setEndPoint(pointAt(curve, to));
    return line;
  }
  case Kind::kArc:
  {
    const OdDbArc* arc = static_cast<const OdDbArc*>(curve);
    // Built from the angles of the two end points, so arcs and circles share arcPiece and the
    // parameters themselves aren't used as angles.
    return arcPiece(arc->center(), arc->radius(), arc->normal(), pointAt(curve, from), pointAt(curve, to));
  }
  case Kind::kCircle:
  {
    const OdDbCircle* circle = static_cast<const OdDbCircle*>(curve);
    return arcPiece(circle->center(), circle->radius(), circle->normal(), pointAt(curve, from), pointAt(curve, to));
  }
  case Kind::kEllipse:
  {
    // Cloning keeps centre, axes and normal, and only the parameters change. So kindOf needs no
    // upright normal for an ellipse.
    OdDbEllipsePtr ellipse = OdDbEllipse::cast(curve->clone());
    ellipse->setStartParam(from);
    ellipse->setEndParam(to);
    return ellipse;
  }
  case Kind::kPolyline:
    // With period 4, a piece from 3 to 1 is passed as 3 to 5, which polylinePiece wraps through
    // the start.
    return polylinePiece(static_cast<const OdDbPolyline*>(curve), from, to < from ? to + period : to);
  case Kind::kSpline:
    return splinePiece(static_cast<const OdDbSpline*>(curve), from, to);
  case Kind::kNone:
    break;
  }
  return OdDbEntityPtr();
}

// The parameters where the edges cross the curve, sorted, without repeats.
std::vector<double> crossings(const OdDbCurve* curve, const OdDbObjectId& id, const CKrEdgeSet& edges)
{
  std::vector<std::unique_ptr<OdGeCurve3d>> pieces;
  std::vector<OdGePoint3d> points;
  if (curve->getGeCurves(pieces) != eOk)
    return {};
  // The curve's own id keeps it from being cut by itself when it is also among the edges. Passing
  // false leaves out meetings beyond its ends.
  for (const auto& piece : pieces)
    edges.meetings(*piece, false, id, points);
  std::vector<double> params;
  for (const OdGePoint3d& p : points)
  {
    OdGePoint3d on;
    double t = 0.0;
    // A meeting may lie up to kOnTol off the curve, so it is first moved onto it and then turned
    // into a parameter. A point that fails either step is dropped.
    if (curve->getClosestPointTo(p, on) == eOk && curve->getParamAtPoint(on, t) == eOk)
      params.push_back(t);
  }
  std::sort(params.begin(), params.end());
  params.erase(std::unique(params.begin(), params.end(), [](double a, double b) { return std::fabs(a - b) < 1e-9; }),
               params.end());
  return params;
}
} // namespace

// Gives false and adds nothing for an entity that is no curve or yields no geometry. m_extended is
// read at this moment, so it must be set before the edges are added.
bool CKrEdgeSet::add(const OdDbEntity* entity, const OdDbObjectId& id)
{
  const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity);
  std::vector<std::unique_ptr<OdGeCurve3d>> pieces;
  if (!curve || curve->getGeCurves(pieces, m_extended) != eOk || pieces.empty())
    return false;
  for (auto& piece : pieces)
    m_pieces.push_back({std::shared_ptr<OdGeCurve3d>(piece.release()), id});
  return true;
}

// A loose segment has a null owner, so no curve takes it for its own.
void CKrEdgeSet::addSegment(const OdGePoint3d& from, const OdGePoint3d& to)
{
  m_pieces.push_back({std::make_shared<OdGeLineSeg3d>(from, to), OdDbObjectId()});
}

// Meetings are appended to points without clearing it, so a caller can gather them over several
// pieces. A zero projection means that the curves must really meet in space.
void CKrEdgeSet::meetings(const OdGeCurve3d& piece, bool extendPiece, const OdDbObjectId& self,
                          std::vector<OdGePoint3d>& points) const
{
  const bool projected = !m_projection.isZeroLength();
  OdGeMatrix3d toPlane;
  // In plane coordinates the projection direction is the z axis, so comparing x and y alone tells
  // whether two points cover each other.
  if (projected)
    toPlane.setToWorldToPlane(m_projection);
  // Two points that the projection lays on one another.
  const auto over = [&](const OdGePoint3d& a, const OdGePoint3d& b) {
    const OdGePoint3d pa = toPlane * a, pb = toPlane * b;
    return std::hypot(pa.x - pb.x, pa.y - pb.y) <= kOnTol;
  };
  for (const Piece& edge : m_pieces)
  {
    // Testing self for null keeps a curve without an id from matching the null owner of
    // addSegment's edges.
    if (!self.isNull() && edge.owner == self)
      continue;
    std::vector<OdGePoint3d> found, onEdge;
    KrExtendedIntersections(piece, *edge.curve, projected ? &m_projection : nullptr, found);
    if (projected)  // the same meetings given on the edge, for its bounds
      KrExtendedIntersections(*edge.curve, piece, &m_projection, onEdge);
    for (const OdGePoint3d& p : found)
    {
      // When extending, the place sought lies beyond the piece, so only the edge's bounds count.
      if (!extendPiece && piece.distanceTo(p) > kOnTol)
        continue;
      // Without a projection p lies on both curves and is tested directly. With one, p may be at
      // another height than the edge, so the matching point on the edge is tested in its place.
      bool onTheEdge = !projected && edge.curve->distanceTo(p) <= kOnTol;
      for (const OdGePoint3d& q : onEdge)
        onTheEdge = onTheEdge || (over(p, q) && edge.curve->distanceTo(q) <= kOnTol);
      if (onTheEdge)
        addUnique(points, p);
    }
  }
}

// The curve itself stays unchanged. On kDone pieces holds its replacements, one for a closed curve
// and one or two for an open one; with other outcomes it is empty.
CKrTrimOutcome KrTrimCurve(const OdDbCurve* curve, const OdDbObjectId& id, const CKrEdgeSet& edges,
                           const OdGePoint3d& pick, std::vector<OdDbEntityPtr>& pieces)
{
  pieces.clear();
  const Kind kind = kindOf(curve);
  double start = 0.0, end = 0.0, at = 0.0;
  OdGePoint3d on;
  if (kind == Kind::kNone || curve->getStartParam(start) != eOk || curve->getEndParam(end) != eOk ||
      curve->getClosestPointTo(pick, on) != eOk || curve->getParamAtPoint(on, at) != eOk)
    return CKrTrimOutcome::kNotSupported;
  const bool closed = curve->isClosed();
  // Parameters can be lengths, angles or vertex numbers, so the tolerance grows with their range.
  const double tol = 1e-9 * (1.0 + std::fabs(end - start));
  std::vector<double> cuts;
  // A closed curve's end is its start; an open curve is not cut at its ends.
  for (double t : crossings(curve, id, edges))
    if (closed)
      cuts.push_back(std::fabs(t - end) <= tol ? start : t);
    else if (t > start + tol && t < end - tol)
      cuts.push_back(t);
  // Sorted again because a cut at the end of a closed curve has just become the start value and
  // may stand last.
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end(), [tol](double a, double b) { return std::fabs(a - b) <= tol; }),
             cuts.end());
  // A cut within tol of the pick counts on neither side: with cuts 1, 2, 3 and the pick at 2, all
  // between 1 and 3 goes.
  const auto below = std::find_if(cuts.rbegin(), cuts.rend(), [&](double t) { return t < at - tol; });
  const auto above = std::find_if(cuts.begin(), cuts.end(), [&](double t) { return t > at + tol; });
  if (closed)
  {
    // A closed curve needs two cuts to bound the part removed.
    if (cuts.size() < 2)
      return CKrTrimOutcome::kNoEdge;
    // The search goes round through the start. With cuts 1, 3, 5 a pick at 2 gives lo 1 and hi 3,
    // and the piece runs from 3 through the start to 1. A pick at 0.5 gives lo 5 and hi 1, leaving
    // 1 to 5.
    const double lo = below != cuts.rend() ? *below : cuts.back();
    const double hi = above != cuts.end() ? *above : cuts.front();
    pieces.push_back(pieceOf(curve, kind, hi, lo, end - start));
  }
  else
  {
    // On an open curve from 0 to 10 with cuts 3 and 7, a pick at 5 leaves 0 to 3 and 7 to 10,
    // while a pick at 1 leaves only 3 to 10.
    if (below == cuts.rend() && above == cuts.end())
      return CKrTrimOutcome::kNoEdge;
    if (below != cuts.rend())
      pieces.push_back(pieceOf(curve, kind, start, *below, 0.0));
    if (above != cuts.end())
      pieces.push_back(pieceOf(curve, kind, *above, end, 0.0));
  }
  // One piece that can't be built voids the whole trim, so a curve is never replaced by half of
  // what should remain. The others take the properties of the curve, which the newly created lines
  // and arcs lack.
  for (const OdDbEntityPtr& piece : pieces)
    if (piece.isNull())
    {
      pieces.clear();
      return CKrTrimOutcome::kNotSupported;
    }
    else
      piece->setPropertiesFrom(curve);
  return CKrTrimOutcome::kDone;
}

namespace
{
// The nearest meeting ahead of a straight end: from the end along outward.
bool straightReach(const OdGePoint3d& tail, const OdGePoint3d& end, const OdDbObjectId& id, const CKrEdgeSet& edges,
                   OdGePoint3d& reach)
{
  const OdGeVector3d outward = (end - tail).normal();
  std::vector<OdGePoint3d> points;
  edges.meetings(OdGeLineSeg3d(tail, end), true, id, points);
  double best = std::numeric_limits<double>::max();
  for (const OdGePoint3d& p : points)
  {
    // The distance ahead of the end, negative behind it. An edge already touching the end is
    // passed over, so extending again goes on to the next edge.
    const double t = (p - end).dotProduct(outward);
    if (t > kOnTol && t < best)
    {
      best = t;
      reach = p;
    }
  }
  // If nothing lies ahead, best is still the largest double and reach was not set.
  return best < std::numeric_limits<double>::max();
}

// The nearest meeting ahead of an arc's end, round its circle, counter-
// clockwise from the end angle (forward) or clockwise from the start
// angle; gap receives the angle gained, which stays below 2 pi - sweep.
bool arcReach(const OdGeCircArc3d& circle, double endAngle, bool forward, double sweep, const OdDbObjectId& id,
              const CKrEdgeSet& edges, OdGePoint3d& reach, double& gap)
{
  std::vector<OdGePoint3d> points;
  edges.meetings(circle, true, id, points);
  gap = std::numeric_limits<double>::max();
  // A length on the circle divided by the radius is an angle; the lower bound avoids dividing by
  // zero.
  const double tol = kOnTol / std::max(circle.radius(), 1e-9);
  for (const OdGePoint3d& p : points)
  {
    const double a = angleAt(circle.center(), p);
    // Forward from 90 degrees a point at 120 gives 30. Backward from 10 degrees a point at 350
    // gives 20.
    const double g = forward ? ccw(endAngle, a) : ccw(a, endAngle);
    if (g > tol && g < kTwoPi - sweep - tol && g < gap)
    {
      gap = g;
      reach = p;
    }
  }
  return gap < std::numeric_limits<double>::max();
}

CKrTrimOutcome extendPolyline(OdDbPolyline* polyline, const OdDbObjectId& id, const CKrEdgeSet& edges, bool atStart)
{
  const unsigned int n = polyline->numVerts();
  // With four vertices the start moves vertex 0 on segment 0 with vertex 1 fixed, and the end
  // moves vertex 3 on segment 2 with vertex 2 fixed.
  const unsigned int segment = atStart ? 0 : n - 2, moved = atStart ? 0 : n - 1, fixed = atStart ? 1 : n - 2;
  OdGePoint3d tail, end, reach;
  polyline->getPointAt(fixed, tail);
  polyline->getPointAt(moved, end);
  const double bulge = polyline->getBulgeAt(segment);
  if (std::fabs(bulge) <= 1e-12)
  {
    if (!straightReach(tail, end, id, edges, reach))
      return CKrTrimOutcome::kNoEdge;
    polyline->setPointAt(moved, OdGePoint2d(reach.x, reach.y));
    return CKrTrimOutcome::kDone;
  }
  OdGeCircArc3d arc;
  polyline->getArcSegAt(segment, arc);
  // Four times the arctangent of the bulge is the arc's angle, positive when counterclockwise.
  const double sweep = 4.0 * std::atan(bulge);
  // Travelling on past the moved vertex turns the way the segment turns at the end, against it at the start.
  const bool counterClockwise = (sweep > 0.0) != atStart;
  double gap = 0.0;
  if (!arcReach(arc, angleAt(arc.center(), end), counterClockwise, std::fabs(sweep), id, edges, reach, gap))
    return CKrTrimOutcome::kNoEdge;
  polyline->setPointAt(moved, OdGePoint2d(reach.x, reach.y));
  // The moved vertex alone would put the old bulge on a longer chord and so leave the circle. A
  // semicircle with bulge 1 gaining 60 degrees sweeps 240; a quarter of that is 60, whose tangent
  // 1.732 is the new bulge.
  polyline->setBulgeAt(segment, std::tan((sweep + (sweep > 0.0 ? gap : -gap)) / 4.0));
  return CKrTrimOutcome::kDone;
}
} // namespace

CKrTrimOutcome KrExtendCurve(OdDbCurve* curve, const OdDbObjectId& id, const CKrEdgeSet& edges, const OdGePoint3d& pick)
{
  OdGePoint3d start, end, reach;
  const Kind kind = kindOf(curve);
  if (kind == Kind::kNone || curve->isClosed() || curve->getStartPoint(start) != eOk || curve->getEndPoint(end) != eOk)
    return CKrTrimOutcome::kNotSupported;
  // The end nearer the pick is the one to move; at equal distances it is the end point.
  const bool atStart = pick.distanceTo(start) < pick.distanceTo(end);
  if (OdDbLine* line = dynamic_cast<OdDbLine*>(curve))
  {
    if (!straightReach(atStart ? end : start, atStart ? start : end, id, edges, reach))
      return CKrTrimOutcome::kNoEdge;
    atStart ? line->setStartPoint(reach) : line->setEndPoint(reach);
    return CKrTrimOutcome::kDone;
  }
  if (OdDbArc* arc = dynamic_cast<OdDbArc*>(curve))
  {
    OdGeCircArc3d circle;
    geConvertToGeObject(arc, circle, true);
    // Taken counterclockwise, so an arc from 350 to 10 degrees sweeps 20.
    const double sweep = ccw(arc->startAngle(), arc->endAngle());
    double gap = 0.0;
    // An arc runs counterclockwise, so its end grows forward and its start backward.
    if (!arcReach(circle, atStart ? arc->startAngle() : arc->endAngle(), !atStart, sweep, id, edges, reach, gap))
      return CKrTrimOutcome::kNoEdge;
    atStart ? arc->setStartAngle(normalized(arc->startAngle() - gap)) : arc->setEndAngle(normalized(arc->endAngle() + gap));
    return CKrTrimOutcome::kDone;
  }
  if (OdDbPolyline* polyline = dynamic_cast<OdDbPolyline*>(curve))
    return extendPolyline(polyline, id, edges, atStart);
  // Ellipses and splines get this far, since kindOf knows them for trimming, but they can't be
  // extended.
  return CKrTrimOutcome::kNotSupported;
}
