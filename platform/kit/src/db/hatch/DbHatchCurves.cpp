// The geometry of hatch loops: curves from the filed edge data and back,
// sample points, areas, and plane maps.
#include "DbHatchImpl.h"

#include "../entities/DbEntityUtil.h"

#include <kit/GeExtents2d.h>
#include <kit/GeKnotVector.h>
#include <kit/OdError.h>

#include <cmath>

namespace OdDbHatchData
{
namespace
{
// Converts between stored Edge values and geometry curves, and computes extents, sample points,
// area and moments from the curves. makeCurve() and edgeOf() are the two directions, and
// loopCurves() applies the first to a whole loop, or turns polyline vertices and bulges into
// segments and arcs. The measuring functions all start from loopCurves(), so they treat both loop
// kinds alike and pass on its exceptions, except loopsExtents(), which skips a loop that throws
// OdError.
const double kTwoPi = 6.28318530717958647692;

// Brings an angle into the range from 0 up to, but not including, a full turn: -90 degrees becomes
// 270. Non-finite input becomes 0.
double normalized(double a)
{
  if (!std::isfinite(a))
    return 0.0;
  a = std::fmod(a, kTwoPi);
  if (a < 0.0)
    a += kTwoPi;
  // A tiny negative angle plus a full turn can round to exactly kTwoPi, which must count as 0.
  return a >= kTwoPi ? 0.0 : a;
}

// The end angle of a sweep from start, within one turn.
double endWithin(double start, double end)
{
  if (!std::isfinite(start) || !std::isfinite(end))
    throw OdError(eInvalidInput);
  double sweep = end - start;
  // Start 350 and end 10 degrees differ by -340, which becomes a sweep of 20 and an end of 370.
  // The end is thus not below the start, as the curves need.
  if (sweep < 0.0)
    sweep = std::fmod(sweep, kTwoPi) + kTwoPi;
  if (sweep > kTwoPi)
    sweep = kTwoPi;
  return start + sweep;
}

// Files give an elliptical edge's ends as angles from the major axis (in the
// edge's sense); curves take the ellipse's parameters.
double paramOfAngle(double angle, double ratio)
{
  // With a ratio of 0.5, an angle of 45 degrees gives a parameter of about 63.4.
  const double t = std::atan2(std::sin(angle), ratio * std::cos(angle));
  // atan2 yields a single turn only; this puts back the whole turns, so 360 degrees stays 360 and
  // a full ellipse does not shrink to nothing.
  return t + kTwoPi * std::round((angle - t) / kTwoPi);
}

// Inverse of paramOfAngle(), keeping whole turns in the same way.
double angleOfParam(double param, double ratio)
{
  const double a = std::atan2(ratio * std::sin(param), std::cos(param));
  return a + kTwoPi * std::round((param - a) / kTwoPi);
}

// Green's integral of x dy - y dx along a curve: five-point Gauss rule on
// equal pieces of the parameter range.
double greenIntegral(const OdGeCurve2d& c, int pieces)
{
  static const double xs[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                               0.9061798459386640};
  static const double ws[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};
  OdGeInterval iv;
  c.getInterval(iv);
  const double t0 = iv.lowerBound(), t1 = iv.upperBound();
  // The nodes run from -1 to 1, so each is scaled by half a piece's length, and the same half
  // length weights the sum. The result is twice the area swept; signedArea() halves it.
  const double h = (t1 - t0) / pieces;
  double sum = 0.0;
  OdGeVector2dArray d;
  for (int i = 0; i < pieces; ++i)
  {
    const double mid = t0 + (i + 0.5) * h;
    for (int k = 0; k < 5; ++k)
    {
      d.clear();
      const OdGePoint2d p = c.evalPoint(mid + xs[k] * h * 0.5, 1, d);
      sum += ws[k] * (p.x * d[0].y - p.y * d[0].x) * h * 0.5;
    }
  }
  return sum;
}

// On a line the integrands are polynomials low enough for one five-point rule to be exact. Curved
// types are cut finer because the rule only approximates them.
int piecesFor(const OdGeCurve2d& c)
{
  switch (c.type())
  {
  case OdGe::kLineSeg2d: return 1;
  case OdGe::kCircArc2d:
  case OdGe::kEllipArc2d: return 16;
  default: return 64;
  }
}
}

// Returns a new curve that the caller must take over; loopCurves() puts it straight into a
// shared_ptr. Unusable data throws.
OdGeCurve2d* makeCurve(const Edge& e)
{
  switch (e.type)
  {
  case OdDbHatch::kLine: return new OdGeLineSeg2d(e.p1, e.p2);
  case OdDbHatch::kCirArc:
    return new OdGeCircArc2d(e.p1, e.radius, e.startAngle, endWithin(e.startAngle, e.endAngle), OdGeVector2d::kXAxis,
                             !e.ccw);
  case OdDbHatch::kEllArc:
  {
    // For ellipses radius holds the minor to major ratio: a major axis of (4, 0) with 0.5 gives
    // radii 4 and 2.
    const double major = e.majorAxis.length();
    if (!(major > 0.0) || !(e.radius > 0.0))
      throw OdError(eDegenerateGeometry);
    const OdGeVector2d u = e.majorAxis / major;
    // The minor axis is flipped for a clockwise edge, so its parameters still grow along the edge.
    const OdGeVector2d v = e.ccw ? u.perpVector() : -u.perpVector();
    const double start = paramOfAngle(e.startAngle, e.radius);
    // The end is first put within one turn after the start and then converted; converting first
    // would apply the turn limit to parameters instead of angles.
    const double end = paramOfAngle(endWithin(e.startAngle, e.endAngle), e.radius);
    return new OdGeEllipArc2d(e.p1, u, v, major, major * e.radius, start, end);
  }
  case OdDbHatch::kSpline:
    // Fit points are used only where control points are absent.
    if (e.controlPoints.isEmpty() && e.fitPoints.size() >= 2)
      return new OdGeNurbCurve2d(e.fitPoints, e.startTangent, e.endTangent, e.hasStartTangent, e.hasEndTangent);
    if (e.rational)
      return new OdGeNurbCurve2d(e.degree, OdGeKnotVector(e.knots), e.controlPoints, e.weights, e.periodic);
    return new OdGeNurbCurve2d(e.degree, OdGeKnotVector(e.knots), e.controlPoints, e.periodic);
  default: throw OdError(eInvalidInput);
  }
}

// The reverse of makeCurve(), for line segments, circular and elliptical arcs and NURBS curves;
// other types throw.
Edge edgeOf(const OdGeCurve2d& curve)
{
  Edge e;
  switch (curve.type())
  {
  case OdGe::kLineSeg2d:
  {
    const OdGeLineSeg2d& l = static_cast<const OdGeLineSeg2d&>(curve);
    e.type = OdDbHatch::kLine;
    e.p1 = l.startPoint();
    e.p2 = l.endPoint();
    return e;
  }
  case OdGe::kCircArc2d:
  {
    const OdGeCircArc2d& a = static_cast<const OdGeCircArc2d&>(curve);
    e.type = OdDbHatch::kCirArc;
    e.p1 = a.center();
    e.radius = a.radius();
    e.ccw = !a.isClockWise();
    const double ref = a.refVec().angle();
    const double sweep = a.endAng() - a.startAng();
    // makeCurve() measures from the x axis, so the reference direction is folded in. Clockwise
    // angles count the other way: a reference at 30 degrees and a start of 0 is stored as 330.
    e.startAngle = normalized(e.ccw ? a.startAng() + ref : a.startAng() - ref);
    // The end is start plus sweep and is not normalized, or a full circle would end where it
    // starts.
    e.endAngle = e.startAngle + sweep;
    return e;
  }
  case OdGe::kEllipArc2d:
  {
    const OdGeEllipArc2d& a = static_cast<const OdGeEllipArc2d&>(curve);
    e.type = OdDbHatch::kEllArc;
    e.p1 = a.center();
    e.majorAxis = a.majorAxis() * a.majorRadius();
    e.radius = a.minorRadius() / a.majorRadius();
    e.ccw = !a.isClockWise();
    e.startAngle = angleOfParam(a.startAng(), e.radius);
    e.endAngle = angleOfParam(a.endAng(), e.radius);
    return e;
  }
  case OdGe::kNurbCurve2d:
  {
    const OdGeNurbCurve2d& n = static_cast<const OdGeNurbCurve2d&>(curve);
    e.type = OdDbHatch::kSpline;
    OdGeKnotVector knots;
    n.getDefinitionData(e.degree, e.rational, e.periodic, knots, e.controlPoints, e.weights);
    e.knots = knots.asArray();
    if (!e.rational)
      e.weights.clear();
    if (n.hasFitData())
    {
      OdGeTol tol;
      n.getFitData(e.fitPoints, tol, e.hasStartTangent, e.startTangent, e.hasEndTangent, e.endTangent);
      e.hasFitData = true;
    }
    return e;
  }
  default: throw OdError(eInvalidInput);
  }
}

// Clears curves first, so after an exception the list holds just the pieces built so far.
void loopCurves(const Loop& loop, std::vector<std::shared_ptr<OdGeCurve2d>>& curves)
{
  curves.clear();
  if (!loop.isPolyline())
  {
    for (const Edge& e : loop.edges)
      curves.emplace_back(makeCurve(e));
    return;
  }
  const unsigned int n = loop.vertices.size();
  // A closed polyline has one more segment, from the last vertex to the first; four vertices give
  // 4 segments closed and 3 open.
  const unsigned int segs = loop.closed ? n : (n ? n - 1 : 0);
  for (unsigned int i = 0; i < segs; ++i)
  {
    const OdGePoint2d& p = loop.vertices[i];
    const OdGePoint2d& q = loop.vertices[(i + 1) % n];
    // Repeated vertices give no curve, so there may be fewer curves than segments.
    if (p == q)
      continue;
    const double bulge = i < loop.bulges.size() ? loop.bulges[i] : 0.0;
    if (bulge == 0.0 || !std::isfinite(bulge))
      curves.emplace_back(new OdGeLineSeg2d(p, q));
    else
    {
      std::shared_ptr<OdGeCircArc2d> arc(new OdGeCircArc2d());
      arc->set(p, q, bulge);
      curves.push_back(arc);
    }
  }
}

OdResult loopsExtents(const std::vector<Loop>& loops, const OdGeVector3d& normal, double elevation,
                      OdGeExtents3d& extents)
{
  const OdGeMatrix3d ocs = OdDbEntityUtil::ocsToWorld(normal);
  OdGeExtents3d ext;
  bool any = false;
  for (const Loop& l : loops)
  {
    std::vector<std::shared_ptr<OdGeCurve2d>> curves;
    try
    {
      loopCurves(l, curves);
    }
    catch (const OdError&)
    {
      continue;
    }
    for (const auto& c : curves)
    {
      OdGeExtents2d box;
      if (!c->getGeomExtents(box) || !box.isValidExtents())
        continue;
      const OdGePoint2d lo = box.minPoint(), hi = box.maxPoint();
      // All four corners go through the plane's matrix, since after a rotation two opposite ones
      // need not bound the box.
      for (const OdGePoint2d& p : {lo, hi, OdGePoint2d(lo.x, hi.y), OdGePoint2d(hi.x, lo.y)})
        ext.addPoint(OdGePoint3d(p.x, p.y, elevation).transformBy(ocs));
      any = true;
    }
  }
  // The caller's extents stay untouched when no loop yields a box.
  if (!any)
    return eInvalidExtents;
  extents = ext;
  return eOk;
}

void samplePoints(const Loop& loop, OdGePoint2dArray& points)
{
  std::vector<std::shared_ptr<OdGeCurve2d>> curves;
  loopCurves(loop, curves);
  points.clear();
  for (const auto& c : curves)
  {
    OdGeInterval iv;
    c->getInterval(iv);
    // Lines give their start point, other curves 32 points. A piece's end is left out because the
    // next piece begins there; the last end is added below, so a closed square gives five points.
    const int n = c->type() == OdGe::kLineSeg2d ? 1 : 32;
    for (int i = 0; i < n; ++i)
      points.push_back(c->evalPoint(iv.lowerBound() + (iv.upperBound() - iv.lowerBound()) * i / n));
    if (&c == &curves.back())
      points.push_back(c->evalPoint(iv.upperBound()));
  }
}

// Positive for a counterclockwise loop, negative for a clockwise one, and 0 for a loop without
// curves.
double signedArea(const Loop& loop)
{
  std::vector<std::shared_ptr<OdGeCurve2d>> curves;
  loopCurves(loop, curves);
  if (curves.empty())
    return 0.0;
  double sum = 0.0;
  for (const auto& c : curves)
    sum += greenIntegral(*c, piecesFor(*c));
  // close the chain where its ends do not meet
  OdGeInterval first, last;
  curves.front()->getInterval(first);
  curves.back()->getInterval(last);
  const OdGePoint2d p = curves.back()->evalPoint(last.upperBound());
  const OdGePoint2d q = curves.front()->evalPoint(first.lowerBound());
  // The straight closing piece contributes exactly this cross product, which is zero when the ends
  // already meet.
  sum += p.x * q.y - q.x * p.y;
  return sum * 0.5;
}

// Turns the integrals over the enclosed area into integrals along the boundary, so the signs
// follow the loop's direction: a clockwise loop gives negative area and mxx.
Moments loopMoments(const Loop& loop)
{
  static const double xs[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831,
                               0.9061798459386640};
  static const double ws[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                               0.2369268850561891};
  std::vector<std::shared_ptr<OdGeCurve2d>> curves;
  loopCurves(loop, curves);
  Moments m;
  if (curves.empty())
    return m;
  OdGeInterval first, last;
  curves.front()->getInterval(first);
  curves.back()->getInterval(last);
  const OdGePoint2d p = curves.back()->evalPoint(last.upperBound()), q = curves.front()->evalPoint(first.lowerBound());
  // A gap is closed with a real segment here, because the higher moments need it integrated as
  // well.
  if (p != q)
    curves.emplace_back(new OdGeLineSeg2d(p, q));
  OdGeVector2dArray d;
  for (const auto& c : curves)
  {
    OdGeInterval iv;
    c->getInterval(iv);
    const int pieces = piecesFor(*c);
    const double h = (iv.upperBound() - iv.lowerBound()) / pieces;
    for (int i = 0; i < pieces; ++i)
      for (int k = 0; k < 5; ++k)
      {
        d.clear();
        const OdGePoint2d pt = c->evalPoint(iv.lowerBound() + (i + 0.5) * h + xs[k] * h * 0.5, 1, d);
        const double w = ws[k] * h * 0.5, dx = d[0].x * w, dy = d[0].y * w;
        m.area += 0.5 * (pt.x * dy - pt.y * dx);
        m.mx += pt.x * pt.x * 0.5 * dy;
        m.my -= pt.y * pt.y * 0.5 * dx;
        m.mxx += pt.x * pt.x * pt.x / 3.0 * dy;
        m.myy -= pt.y * pt.y * pt.y / 3.0 * dx;
        m.mxy += pt.x * pt.x * pt.y * 0.5 * dy;
      }
  }
  return m;
}

// Compares the images of the two axes: equal length and a right angle, within a relative 1e-9,
// mean a uniform scale, which is returned. Scaling x by 2 and y by 1 gives squares 4 and 1, so the
// result is 0.
double Affine::similarityScale() const
{
  const double s1 = a * a + c * c, s2 = b * b + d * d;
  const double size = std::max(s1, s2);
  if (!(size > 0.0) || std::fabs(s1 - s2) > 1e-9 * size || std::fabs(a * b + c * d) > 1e-9 * size)
    return 0.0;
  return std::sqrt(s1);
}

// Maps the stored values in place. Circular and elliptical edges need a similarity, as their kind
// is kept; for another map s is 0 and a circle's radius would collapse.
void transformEdge(Edge& e, const Affine& m)
{
  const double s = m.similarityScale();
  const bool flip = m.det() < 0.0;
  switch (e.type)
  {
  case OdDbHatch::kLine:
    e.p1 = m.apply(e.p1);
    e.p2 = m.apply(e.p2);
    break;
  case OdDbHatch::kCirArc:
  {
    e.p1 = m.apply(e.p1);
    e.radius *= s;
    const double sweep = e.endAngle - e.startAngle;
    // Clockwise edges store their angles negated, so the true direction is recovered before
    // mapping and negated again afterwards. Mirroring a counterclockwise start of 30 degrees in
    // the x axis maps it to -30, flips the sense and stores 30 again.
    const double real = e.ccw ? e.startAngle : -e.startAngle;
    const double mapped = m.apply(OdGeVector2d(std::cos(real), std::sin(real))).angle();
    if (flip)
      e.ccw = !e.ccw;
    e.startAngle = normalized(e.ccw ? mapped : -mapped);
    e.endAngle = e.startAngle + sweep;
    break;
  }
  case OdDbHatch::kEllArc:
    e.p1 = m.apply(e.p1);
    e.majorAxis = m.apply(e.majorAxis);
    // The angles are counted from the major axis in the edge's sense, so turning the axis and
    // flipping the sense is enough.
    if (flip)
      e.ccw = !e.ccw;
    break;
  case OdDbHatch::kSpline:
    for (OdGePoint2d& p : e.controlPoints)
      p = m.apply(p);
    for (OdGePoint2d& p : e.fitPoints)
      p = m.apply(p);
    e.startTangent = m.apply(e.startTangent);
    e.endTangent = m.apply(e.endTangent);
    break;
  default: break;
  }
}
}
