// The planar circular arc. What it shares with the spatial one (OdGeCircArc3d)
// is in GeCircArcShared.h and GeCircArcBody.inl; what stays here differs by
// the plane: this arc turns by its sense (clockwise or not) in a fixed plane,
// the spatial one by the normal of its own plane, so building, comparing,
// reversing and transforming them differ.
#include "GeArcMath.h"
#include "GeCircArcShared.h"
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeCircArc2d.h>
#include <kit/GeLinearEnt2d.h>

namespace
{
// A NaN or infinite component fails this test.
bool finite(const OdGeVector2d& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Solves for the point equally far from all three and reports failure as a status instead of
// throwing. center and clockWise are written only on kOk. With (0,0), (2,0), (0,2): u = (2,0), v =
// (0,2), cross = 4, uu = vv = 4, so the centre is (8,8) / 8 = (1,1) and the sense is
// counter-clockwise.
OdGe::ErrorCondition circleThrough(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3,
                                   OdGePoint2d& center, bool& clockWise)
{
  const OdGeTol& tol = OdGeContext::gTol;
  if (OdGe::ErrorCondition equal = odge::threeDistinct(p1, p2, p3, tol))
    return equal;
  OdGeVector2d u = p2 - p1, v = p3 - p1;
  double cross = u.crossProduct(v);
  // cross is |u| |v| times the sine of the angle at p1, so dividing the lengths out makes this a
  // limit on the angle, whatever the size of the triangle. It also keeps the division by cross
  // below away from zero.
  if (std::fabs(cross) <= tol.equalVector() * u.length() * v.length())
    return OdGe::kLinearlyDependentArg1Arg2Arg3;
  double uu = u.lengthSqrd(), vv = v.lengthSqrd();
  center = p1 + OdGeVector2d(v.y * uu - u.y * vv, u.x * vv - v.x * uu) / (2.0 * cross);
  clockWise = cross < 0.0;
  return OdGe::kOk;
}
}

// GE_D(x) pastes the suffix and gives x2d. Both macros must be defined before the include that
// follows, and are undefined after it so that they reach no later code.
#define GE_D(name) name##2d
#define GE_DIMENSIONS 2
#include "GeCircArcBody.inl"
#undef GE_D
#undef GE_DIMENSIONS

// The other constructors delegate here first, so their call of set starts from a valid full circle
// of radius 1.
OdGeCircArc2d::OdGeCircArc2d()
  : m_radius(1.0), m_startAng(0.0), m_endAng(odge::kTwoPi), m_refVec(OdGeVector2d::kXAxis), m_clockWise(false)
{
}

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius) : OdGeCircArc2d() { set(center, radius); }

OdGeCircArc2d::OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng, double endAng,
                             const OdGeVector2d& refVec, bool isClockWise)
  : OdGeCircArc2d()
{
  set(center, radius, startAng, endAng, refVec, isClockWise);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius)
{
  return set(center, radius, 0.0, odge::kTwoPi, OdGeVector2d::kXAxis, false);
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& center, double radius, double startAng, double endAng,
                                  const OdGeVector2d& refVec, bool isClockWise)
{
  // All checks come before the first member is written, so a rejected input leaves the arc as it
  // was.
  odge::checkArcRadius(radius);
  double len = refVec.length();
  // Written as a negated comparison so that a NaN length is refused along with zero.
  if (!(len > 0.0) || !std::isfinite(len) || !finite(center.asVector()))
    throw OdError(eInvalidInput);
  odge::normalizeSweep(startAng, endAng);
  m_center = center;
  m_radius = radius;
  m_startAng = startAng;
  m_endAng = endAng;
  // Kept at unit length: transformBy reads the scale of a matrix off the length of this vector's
  // image.
  m_refVec = refVec / len;
  m_clockWise = isClockWise;
  return *this;
}

OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3,
                                  OdGeError& status)
{
  OdGePoint2d c;
  bool cw = false;
  status = circleThrough(p1, p2, p3, c, cw);
  // On failure the arc keeps its former shape and only status tells the caller.
  if (status != OdGe::kOk)
    return *this;
  // A full circle of the same sense and reference vector, used only to measure the angles of p1
  // and p3; its within results are ignored. As the sense comes from the order of the points, the
  // sweep from p1 to p3 passes p2: (1,0), (0,1), (-1,0) give 0 to pi, counter-clockwise.
  OdGeCircArc2d arc(c, p1.distanceTo(c), 0.0, odge::kTwoPi, OdGeVector2d::kXAxis, cw);
  bool within = false;
  double a1 = arc.angleOf(p1, OdGeContext::gTol, within);
  double a3 = odge::angleFrom(arc.angleOf(p3, OdGeContext::gTol, within), a1);
  return set(c, arc.m_radius, a1, a3, OdGeVector2d::kXAxis, cw);
}

// The bulge is the tangent of a quarter of the swept angle, negative for a clockwise arc. From
// (0,0) to (2,0) with bulge 0.5 the centre is (1,0.75) and the radius 2 * 1.25 / 2 = 1.25.
OdGeCircArc2d& OdGeCircArc2d::set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge)
{
  OdGeVector2d chord = endPoint - startPoint;
  double len = chord.length();
  if (!std::isfinite(bulge) || len <= OdGeContext::gTol.equalPoint())
    throw OdError(eInvalidInput);
  // A bulge near zero means a straight chord, whose radius would grow without bound in the
  // divisions by b below.
  if (std::fabs(bulge) <= 1e-12)
    throw OdError(eDegenerateGeometry);
  double b = std::fabs(bulge);
  bool cw = bulge < 0.0;
  OdGeVector2d left = (chord / len).perpVector();
  if (cw)
    left.negate();
  // The offset from the chord's midpoint is zero at b = 1, a half circle, and turns negative above
  // it, which puts the centre on the other side for sweeps of more than half a turn.
  OdGePoint2d c = startPoint + chord * 0.5 + left * (len * (1.0 - b * b) / (4.0 * b));
  double radius = len * (1.0 + b * b) / (4.0 * b);
  OdGeCircArc2d arc(c, radius, 0.0, odge::kTwoPi, OdGeVector2d::kXAxis, cw);
  bool within = false;
  double start = arc.angleOf(startPoint, OdGeContext::gTol, within);
  // The magnitude b gives the sweep and cw alone carries the sign, so the end angle lies above the
  // start in either sense.
  return set(c, radius, start, start + 4.0 * std::atan(b), OdGeVector2d::kXAxis, cw);
}

// The angles stay as they are and count from this vector, so changing it turns the whole arc about
// its centre.
OdGeCircArc2d& OdGeCircArc2d::setRefVec(const OdGeVector2d& refVec)
{
  double len = refVec.length();
  if (!(len > 0.0) || !std::isfinite(len))
    throw OdError(eInvalidInput);
  m_refVec = refVec / len;
  return *this;
}

// Tests the whole disc and ignores the sweep. A point on the circle within tolerance is not
// inside, and a radius no greater than the tolerance leaves no inside at all.
bool OdGeCircArc2d::isInside(const OdGePoint2d& point, const OdGeTol& tol) const
{
  return point.distanceTo(m_center) < m_radius - tol.equalPoint();
}

bool OdGeCircArc2d::intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const
{
  odge::LineHits<OdGeLinearEnt2d, OdGePoint2d> hits(line, numInt);
  if (!hits.begin(tol))
    return false;
  double params[2];
  // The line's base is taken relative to the centre, and the step is one unit of the line's
  // parameter, so the roots are parameters of the line itself.
  int n = odge::circleLine(m_radius, OdGePoint2d::kOrigin + (line.pointOnLine() - m_center), hits.step(),
                           tol.equalPoint(), params);
  auto onArc = [&](const OdGePoint2d& q) {
    bool within = false;
    angleOf(q, tol, within);
    return within;
  };
  // keepAt drops roots off the line's interval before onArc tests the sweep.
  for (int i = 0; i < n; ++i)
    hits.keepAt(params[i], onArc);
  return hits.take(numInt, p1, p2);
}

bool OdGeCircArc2d::intersectWith(const OdGeCircArc2d& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                                  const OdGeTol& tol) const
{
  numInt = 0;
  OdGePoint2d pts[2];
  // This step sees two full circles; the sweeps count only in keepOnBoth.
  int n = odge::circleCircle(m_center, m_radius, arc.m_center, arc.m_radius, tol.equalPoint(), pts);
  return keepOnBoth(arc, pts, n, tol, numInt, p1, p2);
}

bool OdGeCircArc2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeCircArc2d& arc = static_cast<const OdGeCircArc2d&>(other);
  // End points are compared instead of angles, so arcs with different reference vectors can be
  // equal. The sweep is compared as well because a full turn and an empty sweep have the same
  // ends.
  return m_center.isEqualTo(arc.m_center, tol) && std::fabs(m_radius - arc.m_radius) <= tol.equalPoint() &&
         m_clockWise == arc.m_clockWise && startPoint().isEqualTo(arc.startPoint(), tol) &&
         endPoint().isEqualTo(arc.endPoint(), tol) &&
         std::fabs((m_endAng - m_startAng) - (arc.m_endAng - arc.m_startAng)) <= tol.equalVector();
}

OdGeCurve2d& OdGeCircArc2d::reverseParam()
{
  // The other sense with angles negated gives the same points: a point at t
  // is now at -t.
  m_clockWise = !m_clockWise;
  // A sweep from 0 to pi/2 becomes -pi/2 to 0, so the old end is now the start.
  odge::negateSweep(m_startAng, m_endAng);
  return *this;
}

OdGeEntity2d& OdGeCircArc2d::transformBy(const OdGeMatrix2d& xfm)
{
  OdGePoint2d c = xfm * m_center;
  // Both images are taken before any member changes, as perpVec depends on the reference vector
  // and the sense.
  OdGeVector2d x = xfm * m_refVec, y = xfm * perpVec();
  double lx = x.length(), ly = y.length();
  if (!(lx > 0.0) || !(ly > 0.0) || !finite(c.asVector()) || std::fabs(x.crossProduct(y)) <= 1e-12 * lx * ly)
    throw OdError(eDegenerateGeometry);
  // The images must stay equally long and at right angles, or the circle would become an ellipse.
  // Scaling x alone by 2 gives lx = 2, ly = 1 and is refused.
  if (std::fabs(lx - ly) > 1e-9 * std::max(lx, ly) || std::fabs(x.dotProduct(y)) > 1e-9 * lx * ly)
    throw OdError(eNotApplicable);
  m_center = c;
  m_refVec = x / lx;
  // A mirroring matrix flips the sense and the angles stay valid. Mirroring y turns a
  // counter-clockwise arc's y axis into (0,-1), the product is -1 and the arc becomes clockwise.
  // It needs the new m_refVec from the line above.
  m_clockWise = m_refVec.perpVector().dotProduct(y) < 0.0;
  m_radius *= lx;
  return *this;
}

double OdGeCircArc2d::closestParamTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
  // From the centre each point of the arc is equally near, and a zero radius has just one point,
  // so the start stands for them all.
  if (point.isEqualTo(m_center, OdGeContext::gZeroTol) || m_radius == 0.0)
    return m_startAng;
  bool within = false;
  double t = angleOf(point, tol, within);
  return odge::sweepOrNearerEnd(*this, point, t, within);
}
