// The spatial circular arc. What it shares with the planar one (OdGeCircArc2d)
// is in GeCircArcShared.h and GeCircArcBody.inl; what stays here differs by
// the plane: this arc turns about the normal of its own plane, the planar one
// by its sense in a fixed plane, so building, comparing, reversing and
// transforming them differ, and only this one meets planes.
#include "GeArcMath.h"
#include "GeCircArcShared.h"
#include "GeCurveNumerics.h"
#include "GeLinearMath.h"

#include <kit/GeCircArc3d.h>
#include <kit/GeLine3d.h>
#include <kit/GePlane.h>

namespace
{
bool finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Works on a copy and tests for finite components first, so a NaN or infinity is refused before it
// is normalised.
OdGeVector3d unitOrThrow(const OdGeVector3d& v)
{
  OdGeVector3d u = v;
  if (!finite(u) || u.normalizeGetLength() == 0.0)
    throw OdError(eInvalidInput);
  return u;
}

// The circumscribed circle of three points as centre and normal.
OdGe::ErrorCondition circleThrough(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                   OdGePoint3d& center, OdGeVector3d& normal)
{
  const OdGeTol& tol = OdGeContext::gTol;
  if (OdGe::ErrorCondition equal = odge::threeDistinct(p1, p2, p3, tol))
    return equal;
  // w is normal to the plane of the points and its length is |u| |v| times the sine of the angle
  // at p1, which makes the test below independent of size.
  OdGeVector3d u = p2 - p1, v = p3 - p1, w = u.crossProduct(v);
  double ww = w.lengthSqrd();
  if (std::sqrt(ww) <= tol.equalVector() * u.length() * v.length())
    return OdGe::kLinearlyDependentArg1Arg2Arg3;
  // With p1 at the origin, p2 = (2,0,0) and p3 = (0,2,0): w = (0,0,4), ww = 16, the two terms are
  // (32,0,0) and (0,32,0), and dividing by 32 gives the centre (1,1,0).
  center = p1 + (v.crossProduct(w) * u.lengthSqrd() + w.crossProduct(u) * v.lengthSqrd()) / (2.0 * ww);
  normal = w / std::sqrt(ww);
  return OdGe::kOk;
}

odge::SweepHeight heightAbove(const OdGeCircArc3d& arc, const OdGePlanarEnt& plane)
{
  OdGeVector3d np = plane.normal();
  double r = arc.radius();
  return {(arc.center() - plane.pointOnPlane()).dotProduct(np), r * arc.refVec().dotProduct(np),
          r * arc.normal().crossProduct(arc.refVec()).dotProduct(np)};
}
}

#define GE_D(name) name##3d
#define GE_DIMENSIONS 3
#include "GeCircArcBody.inl"
#undef GE_D
#undef GE_DIMENSIONS

OdGeCircArc3d::OdGeCircArc3d()
  : m_normal(OdGeVector3d::kZAxis), m_refVec(OdGeVector3d::kXAxis), m_radius(1.0), m_startAng(0.0),
    m_endAng(odge::kTwoPi)
{
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius) : OdGeCircArc3d()
{
  set(center, normal, radius);
}

OdGeCircArc3d::OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                             double radius, double startAng, double endAng)
  : OdGeCircArc3d()
{
  set(center, normal, refVec, radius, startAng, endAng);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius)
{
  OdGeVector3d n = unitOrThrow(normal);
  // Without a reference vector any perpendicular will do: for a full circle it settles only where
  // the parameter starts.
  return set(center, n, n.perpVector(), radius, 0.0, odge::kTwoPi);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec,
                                  double radius, double startAng, double endAng)
{
  odge::checkArcRadius(radius);
  OdGeVector3d n = unitOrThrow(normal);
  // Removes the part of refVec along the normal, so the stored axes are at right angles even when
  // the given ones are not: normal z with refVec (1,0,5) leaves (1,0,0).
  OdGeVector3d r = refVec - n * refVec.dotProduct(n);
  // The relative limit catches a refVec parallel to the normal, of which only rounding noise is
  // left; the absolute one catches a vector too short to normalise.
  if (!finite(r) || r.length() <= 1e-12 * refVec.length() || r.isZeroLength(OdGeContext::gZeroTol))
    throw OdError(eInvalidInput);
  odge::normalizeSweep(startAng, endAng);
  if (!finite(center.asVector()))
    throw OdError(eInvalidInput);
  // Members are written only from here on, after the last check, so a throw changes nothing.
  m_center = center;
  m_normal = n;
  m_refVec = r.normal(OdGeContext::gZeroTol);
  m_radius = radius;
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3,
                                  OdGeError& status)
{
  OdGePoint3d c;
  OdGeVector3d n;
  status = circleThrough(p1, p2, p3, c, n);
  if (status != OdGe::kOk)
    return *this;
  // p1, p2, p3 run counter-clockwise about n = (p2 - p1) x (p3 - p1).
  OdGeVector3d ref = p1 - c;
  // With p1 as the reference direction its angle is 0 and the angle of p3 is the whole sweep.
  // (1,0,0), (0,1,0), (-1,0,0) give the normal z and a sweep of pi, with p2 halfway.
  double sweep = ref.angleTo(p3 - c, n);
  return set(c, n, ref, ref.length(), 0.0, sweep);
}

OdGeCircArc3d& OdGeCircArc3d::set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint, double bulge,
                                  const OdGeVector3d& normal)
{
  OdGeVector3d n = unitOrThrow(normal);
  OdGeVector3d chord = endPoint - startPoint;
  double len = chord.length();
  // As n has unit length, the product is how far the end point lies off the plane through the
  // start point, so it is held to the point tolerance. The chord has to lie in the arc's plane.
  if (!std::isfinite(bulge) || len <= OdGeContext::gTol.equalPoint() ||
      std::fabs(chord.dotProduct(n)) > OdGeContext::gTol.equalPoint())
    throw OdError(eInvalidInput);
  if (std::fabs(bulge) <= 1e-12)
    throw OdError(eDegenerateGeometry);
  double b = std::fabs(bulge);
  double radius = len * (1.0 + b * b) / (4.0 * b);
  // Counter-clockwise about the arc's normal, which is the given one for a
  // positive bulge and its opposite for a negative one.
  OdGeVector3d an = bulge > 0.0 ? n : -n;
  // Points to the left of the chord as seen from the tip of an. A negative bulge has already
  // flipped an, so the centre formula needs no case for the sign. From the origin to (2,0,0) with
  // normal z and bulge -0.5, left is (0,-1,0), the centre (1,-0.75,0) and the radius 1.25.
  OdGeVector3d left = an.crossProduct(chord / len);
  OdGePoint3d c = startPoint + chord * 0.5 + left * (len * (1.0 - b * b) / (4.0 * b));
  OdGeVector3d ref = an.perpVector();
  double start = ref.angleTo(startPoint - c, an);
  // The arc stores an, so after a negative bulge its normal is opposite to the one passed in.
  return set(c, an, ref, radius, start, start + 4.0 * std::atan(b));
}

OdGeCircArc3d& OdGeCircArc3d::setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec)
{
  // Goes through set so that the new axes are checked and made perpendicular; on a throw the old
  // ones stay.
  return set(m_center, normal, refVec, m_radius, m_startAng, m_endAng);
}

// The plane's axes are the arc's own, so its origin is the arc's centre.
void OdGeCircArc3d::getPlane(OdGePlane& plane) const { plane.set(m_center, m_refVec, perpVec()); }

bool OdGeCircArc3d::intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const
{
  odge::LineHits<OdGeLinearEnt3d, OdGePoint3d> hits(line, numInt);
  if (!hits.begin(tol))
    return false;
  const OdGeVector3d& d = hits.step();
  auto onArc = [&](const OdGePoint3d& q) {
    bool within = false;
    angleOf(q, tol, within);
    return within;
  };
  OdGeVector3d w = line.pointOnLine() - m_center;
  double height = w.dotProduct(m_normal);
  // A line parallel to the arc's plane either lies in it, with up to two hits, or misses it. This
  // split also keeps the division in the other branch away from zero.
  if (d.isPerpendicularTo(m_normal, tol))
  {
    if (std::fabs(height) > tol.equalPoint())
      return false;
    // In the arc's plane: a line against the circle in the arc's frame.
    OdGeVector3d y = perpVec();
    double params[2];
    int n = odge::circleLine(m_radius, OdGePoint2d(w.dotProduct(m_refVec), w.dotProduct(y)),
                             OdGeVector2d(d.dotProduct(m_refVec), d.dotProduct(y)), tol.equalPoint(), params);
    for (int i = 0; i < n; ++i)
      hits.keepAt(params[i], onArc);
  }
  else
  {
    // Solves height + t (d . normal) = 0: a base 2 above the plane and a step of -1 along the
    // normal give t = 2.
    double t = -height / d.dotProduct(m_normal);
    OdGePoint3d q = line.pointOnLine() + d * t;
    // Being in the plane is not enough, the crossing must also lie at the radius from the centre.
    // keepAt then checks the line's interval and the arc's sweep.
    if (std::fabs(q.distanceTo(m_center) - m_radius) <= tol.equalPoint())
      hits.keepAt(t, onArc);
  }
  return hits.take(numInt, p1, p2);
}

bool OdGeCircArc3d::intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const
{
  numInt = 0;
  OdGePoint3d candidates[2];
  int n = 0;
  if (m_normal.isParallelTo(arc.m_normal, tol))
  {
    if (std::fabs((arc.m_center - m_center).dotProduct(m_normal)) > tol.equalPoint())
      return false;
    // Both circles are put in this arc's frame with its centre as origin, solved in the plane, and
    // the points are carried back to space below.
    OdGeVector3d y = perpVec(), w = arc.m_center - m_center;
    OdGePoint2d pts[2];
    n = odge::circleCircle(OdGePoint2d::kOrigin, m_radius, OdGePoint2d(w.dotProduct(m_refVec), w.dotProduct(y)),
                           arc.m_radius, tol.equalPoint(), pts);
    if (n < 0)
      return false;
    for (int i = 0; i < n; ++i)
      candidates[i] = m_center + m_refVec * pts[i].x + y * pts[i].y;
  }
  else
  {
    // The line common to both planes, against this circle.
    OdGePlane mine, theirs;
    getPlane(mine);
    arc.getPlane(theirs);
    OdGeLine3d common;
    if (!mine.intersectWith(theirs, common, tol))
      return false;
    // A full circle, so the sweep of this arc is left to keepOnBoth, which treats both arcs alike.
    OdGeCircArc3d circle(m_center, m_normal, m_refVec, m_radius, 0.0, odge::kTwoPi);
    OdGePoint3d q[2];
    int m = 0;
    circle.intersectWith(common, m, q[0], q[1], tol);
    // These points lie in both planes and on this circle, so the distance from the other centre is
    // all that is left to test.
    for (int i = 0; i < m; ++i)
      if (std::fabs(q[i].distanceTo(arc.m_center) - arc.m_radius) <= tol.equalPoint())
        candidates[n++] = q[i];
  }
  return keepOnBoth(arc, candidates, n, tol, numInt, p1, p2);
}

bool OdGeCircArc3d::intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                                  const OdGeTol& tol) const
{
  // The angle that spans the point tolerance at this radius: 1e-6 at radius 2 is 5e-7. A zero
  // radius allows half a turn, since its angles all give the same point.
  double angTol = m_radius > 0.0 ? tol.equalPoint() / m_radius : odge::kPi;
  return odge::sweepCutsPlane(*this, heightAbove(*this, plane), angTol, tol, numInt, p1, p2);
}

OdGePoint3d OdGeCircArc3d::closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                               const OdGeTol& tol) const
{
  // sweepClosestToPlane calls intersectWith above first; if the arc cuts the plane, the first
  // crossing is both results.
  return odge::sweepClosestToPlane(*this, plane, heightAbove(*this, plane), pointOnPlane, tol);
}

bool OdGeCircArc3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeCircArc3d& arc = static_cast<const OdGeCircArc3d&>(other);
  // The normals must point the same way, not just be parallel, because an opposite normal means
  // the arc turns the other way.
  return m_center.isEqualTo(arc.m_center, tol) && std::fabs(m_radius - arc.m_radius) <= tol.equalPoint() &&
         m_normal.isCodirectionalTo(arc.m_normal, tol) && startPoint().isEqualTo(arc.startPoint(), tol) &&
         endPoint().isEqualTo(arc.endPoint(), tol) &&
         std::fabs((m_endAng - m_startAng) - (arc.m_endAng - arc.m_startAng)) <= tol.equalVector();
}

OdGeCurve3d& OdGeCircArc3d::reverseParam()
{
  // Flipping the normal flips the perpendicular axis while the reference vector stays, so the
  // negated angles below give the same points: 0 to pi/2 becomes -pi/2 to 0.
  m_normal.negate();
  odge::negateSweep(m_startAng, m_endAng);
  return *this;
}

OdGeEntity3d& OdGeCircArc3d::transformBy(const OdGeMatrix3d& xfm)
{
  OdGePoint3d c = xfm * m_center;
  // The axes are carried over as differences of transformed points, so a translation in the matrix
  // cancels out.
  OdGeVector3d x = xfm * (m_center + m_refVec) - c, y = xfm * (m_center + perpVec()) - c;
  double lx = x.length(), ly = y.length();
  OdGeVector3d n = x.crossProduct(y);
  if (!(lx > 0.0) || !(ly > 0.0) || !finite(c.asVector()) || n.length() <= 1e-12 * lx * ly)
    throw OdError(eDegenerateGeometry);
  // Unequal or skewed axes would make an ellipse, which this type cannot hold. The limits are
  // relative to the lengths, so the scale of the matrix does not matter.
  if (std::fabs(lx - ly) > 1e-9 * std::max(lx, ly) || std::fabs(x.dotProduct(y)) > 1e-9 * lx * ly)
    throw OdError(eNotApplicable);
  m_center = c;
  // Taken from the transformed axes and not by transforming the old normal, so it still agrees
  // with the turning after a mirroring and the angles need no change: y to -y gives the normal -z
  // for an arc about z.
  m_normal = n.normal(OdGeContext::gZeroTol);
  m_refVec = x / lx;
  m_radius *= lx;
  return *this;
}

double OdGeCircArc3d::closestParamTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
  OdGeVector3d w = point - m_center;
  // Only the projection on the arc's plane matters. A point on the axis through the centre
  // projects to the centre and is equally far from the whole arc, so the start is returned.
  w -= m_normal * w.dotProduct(m_normal);
  if (w.isZeroLength(OdGeContext::gZeroTol) || m_radius == 0.0)
    return m_startAng;
  bool within = false;
  double t = angleOf(point, tol, within);
  return odge::sweepOrNearerEnd(*this, point, t, within);
}
