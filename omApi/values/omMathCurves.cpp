/*
 * Gives add-ins circular and elliptical arcs over a library arc that each object holds by value.
 * An argument is unwrapped through its class's valueOf, the library does the geometry, and results
 * leave as new wrappers whose parent is the application. The methods answer 1 for success and 0
 * for failure, and the helpers that guard a library call turn an OdError into 0. What both kinds
 * of arc share sits in one template, instantiated here for each; the two classes add their own
 * axes, radii and arc-to-arc questions.
 */
#include "omMathCurves.h"

#include "omMathObjects.h"
#include "omMathPlane.h"
#include "base/omWrapperLinks.h"

#include <kit/GeLinearEnt3d.h>
#include <kit/GePlane.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
// Runs a change of the library's geometry; an error it raises is a failure.
template <class Change>
int change(Change apply)
{
  try
  {
    apply();
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

template <class T>
int give(T* out, const T& value)
{
  if (out == nullptr)
    return 0;
  *out = value;
  return 1;
}

// The new point holds a copy, so moving it afterwards doesn't move the arc it came from; a centre
// has to go back through put_Center.
int givePoint(omMathPoint** out, const OdGePoint3d& point)
{
  if (out == nullptr)
    return 0;
  *out = omNewMathPoint(point);
  return 1;
}

int giveVector(omMathVector** out, const OdGeVector3d& vector)
{
  if (out == nullptr)
    return 0;
  *out = omNewMathVector(vector);
  return 1;
}

// The crossings that `intersect` finds: the count, and new points when there is one.
template <class Intersect>
int crossings(omMathPoint** first, omMathPoint** second, long* count, Intersect intersect)
{
  // All three out-parameters are required, even from a caller that wants just the count.
  if (first == nullptr || second == nullptr || count == nullptr)
    return 0;
  *first = *second = nullptr;
  // The library writes to locals, so after an error the count is untouched and both points are
  // null.
  int found = 0;
  OdGePoint3d p1, p2;
  try
  {
    intersect(found, p1, p2);
  }
  catch (const OdError&)
  {
    return 0;
  }
  *count = found;
  // With one crossing the caller gets two separate point objects at the same place; with two, one
  // object for each. With none the answer is still 1, the count is 0 and both points stay null, so
  // the count has to be tested before the points are used.
  if (found > 0)
  {
    *first = omNewMathPoint(p1);
    *second = omNewMathPoint(found > 1 ? p2 : p1);
  }
  return 1;
}

// The closest pair of a plane and a curve: the first point on the plane.
template <class Arc>
int planePair(const Arc& arc, omMathPlane* plane, omMathPoint** onPlane, omMathPoint** onThis)
{
  const OdGePlane* with = omMathPlane_o::valueOf(plane);
  if (with == nullptr || onPlane == nullptr || onThis == nullptr)
    return 0;
  *onPlane = *onThis = nullptr;
  OdGePoint3d foot, near;
  try
  {
    // The library returns the point on the arc and writes its partner on the plane into foot,
    // hence the crosswise hand-over below.
    near = arc.closestPointToPlane(*with, foot);
  }
  catch (const OdError&)
  {
    return 0;
  }
  *onPlane = omNewMathPoint(foot);
  *onThis = omNewMathPoint(near);
  return 1;
}

template <class Arc>
int closestTo(const Arc& arc, omMathPoint* point, omMathPoint** out)
{
  const OdGePoint3d* from = omMathPoint_o::valueOf(point);
  if (from == nullptr || out == nullptr)
    return 0;
  // The assignment happens after the library has answered, so an error leaves *out as the caller
  // had it; go by the return value.
  return change([&] { *out = omNewMathPoint(arc.closestPointTo(*from)); });
}

template <class Arc>
int planeOf(const Arc& arc, omMathPlane** out)
{
  if (out == nullptr)
    return 0;
  OdGePlane plane;
  arc.getPlane(plane);
  *out = new omMathPlane_o(omWrapperLinks::application(), plane);
  return 1;
}

template <class Arc>
int transform(Arc& arc, omMathTransform* transform)
{
  const OdGeMatrix3d* matrix = omMathTransform_o::valueOf(transform);
  if (matrix == nullptr)
    return 0;
  // The transform runs on a copy, which replaces the arc after it has succeeded. A matrix that the
  // library refuses for this kind of arc therefore can't leave it half changed.
  Arc moved(arc);
  if (change([&] { moved.transformBy(*matrix); }) == 0)
    return 0;
  arc = moved;
  return 1;
}

template <class Arc>
int setAngle(Arc& arc, double angle, bool start)
{
  // NaN and the infinities stop here, before the library sees them.
  if (!std::isfinite(angle))
    return 0;
  // The library sets both angles together, so the one that isn't changing is read back and passed
  // again. On an arc from 0 to 1, put_EndAngle(2) becomes setAngles(0, 2).
  return change([&] { arc.setAngles(start ? angle : arc.startAng(), start ? arc.endAng() : angle); });
}
} // namespace

// Sorts the pair into a straight and a curved one, since the arcs' intersectWith takes the line as
// its argument. For a circle and a line given in that order, mineStraight is false, so the circle
// becomes curved and the line straight. Where there are two crossings the caller gets the first.
bool omMathCurveCrossing(const OdGeCurve3d& mine, const OdGeCurve3d& other, OdGePoint3d& point)
{
  int count = 0;
  OdGePoint3d second;
  try
  {
    const bool mineStraight = mine.isKindOf(OdGe::kLinearEnt3d);
    const OdGeCurve3d& curved = mineStraight ? other : mine;
    const OdGeCurve3d& straight = mineStraight ? mine : other;
    if (!straight.isKindOf(OdGe::kLinearEnt3d))
    {
      // Without a straight curve, just two circular arcs can be tested; a pair with an ellipse in
      // it counts as not crossing, and the caller falls back on the closest pair.
      if (mine.type() != OdGe::kCircArc3d || other.type() != OdGe::kCircArc3d)
        return false;
      static_cast<const OdGeCircArc3d&>(mine).intersectWith(static_cast<const OdGeCircArc3d&>(other), count, point,
                                                           second);
      return count > 0;
    }
    // The isKindOf test above is what makes this cast valid.
    const OdGeLinearEnt3d& line = static_cast<const OdGeLinearEnt3d&>(straight);
    if (curved.type() == OdGe::kCircArc3d)
      static_cast<const OdGeCircArc3d&>(curved).intersectWith(line, count, point, second);
    else if (curved.type() == OdGe::kEllipArc3d)
      static_cast<const OdGeEllipArc3d&>(curved).intersectWith(line, count, point, second);
    else
      return line.intersectWith(static_cast<const OdGeLinearEnt3d&>(curved), point);
  }
  catch (const OdError&)
  {
    return false;
  }
  return count > 0;
}

template <class U, class Arc>
omMathArc<U, Arc>::omMathArc(omObject* parent, const Arc& arc, int code) : m_arc(arc)
{
  // The base class depends on a template parameter, so its members are found only through this->.
  this->setOmParent(parent);
  this->setOmType(static_cast<omObjectType_e>(code));
}

template <class U, class Arc>
int omMathArc<U, Arc>::GetLength(double* out)
{
  return give(out, m_arc.length());
}

template <class U, class Arc>
int omMathArc<U, Arc>::GetNormal(omMathVector** out)
{
  return giveVector(out, m_arc.normal());
}

template <class U, class Arc>
int omMathArc<U, Arc>::GetStartPoint(omMathPoint** out)
{
  return givePoint(out, m_arc.startPoint());
}

template <class U, class Arc>
int omMathArc<U, Arc>::GetEndPoint(omMathPoint** out)
{
  return givePoint(out, m_arc.endPoint());
}

template <class U, class Arc>
int omMathArc<U, Arc>::GetPlane(omMathPlane** out)
{
  return planeOf(m_arc, out);
}

template <class U, class Arc>
int omMathArc<U, Arc>::GetClosestPointTo(omMathPoint* point, omMathPoint** out)
{
  return closestTo(m_arc, point, out);
}

template <class U, class Arc>
int omMathArc<U, Arc>::GetClosestPointToLinearObject(omMathLine* line, omMathPoint** onLine, omMathPoint** onThis)
{
  const omMathLine_o* with = omMathLine_o::valueOf(line);
  if (with == nullptr)
    return 0;
  // Tries for a crossing first: where the line meets the arc, both points are that crossing.
  return omClosestPair(m_arc, with->geometry(), &omMathCurveCrossing, onLine, onThis);
}

template <class U, class Arc>
int omMathArc<U, Arc>::GetClosestPointToPlane(omMathPlane* plane, omMathPoint** onPlane, omMathPoint** onThis)
{
  return planePair(m_arc, plane, onPlane, onThis);
}

template <class U, class Arc>
int omMathArc<U, Arc>::IntersectWithLinearObject(omMathLine* line, omMathPoint** first, omMathPoint** second,
                                                 long* count)
{
  const omMathLine_o* with = omMathLine_o::valueOf(line);
  if (with == nullptr)
    return 0;
  // The lambda runs inside crossings(), after the out-parameters have been checked and within its
  // catch.
  return crossings(first, second, count,
                   [&](int& n, OdGePoint3d& p1, OdGePoint3d& p2) { m_arc.intersectWith(with->geometry(), n, p1, p2); });
}

template <class U, class Arc>
int omMathArc<U, Arc>::IntersectWithPlane(omMathPlane* plane, omMathPoint** first, omMathPoint** second, long* count)
{
  const OdGePlane* with = omMathPlane_o::valueOf(plane);
  if (with == nullptr)
    return 0;
  return crossings(first, second, count,
                   [&](int& n, OdGePoint3d& p1, OdGePoint3d& p2) { m_arc.intersectWith(*with, n, p1, p2); });
}

template <class U, class Arc>
int omMathArc<U, Arc>::TransformBy(omMathTransform* matrix)
{
  return transform(m_arc, matrix);
}

template <class U, class Arc>
int omMathArc<U, Arc>::get_Center(omMathPoint** out)
{
  return givePoint(out, m_arc.center());
}

template <class U, class Arc>
int omMathArc<U, Arc>::put_Center(omMathPoint* center)
{
  const OdGePoint3d* point = omMathPoint_o::valueOf(center);
  if (point == nullptr)
    return 0;
  // Changes the held arc in place; a refusal by the library comes back as 0.
  return change([&] { m_arc.setCenter(*point); });
}

template <class U, class Arc>
int omMathArc<U, Arc>::get_StartAngle(double* out)
{
  return give(out, m_arc.startAng());
}

template <class U, class Arc>
int omMathArc<U, Arc>::put_StartAngle(double angle)
{
  return setAngle(m_arc, angle, true);
}

template <class U, class Arc>
int omMathArc<U, Arc>::get_EndAngle(double* out)
{
  return give(out, m_arc.endAng());
}

template <class U, class Arc>
int omMathArc<U, Arc>::put_EndAngle(double angle)
{
  return setAngle(m_arc, angle, false);
}

// The template's bodies are in this source file, so other files can link only to the
// instantiations made here. Another kind of arc needs its own line.
template class omMathArc<omMathCircArc_u, OdGeCircArc3d>;
template class omMathArc<omMathEllipArc_u, OdGeEllipArc3d>;

omMathCircArc_o::omMathCircArc_o(omObject* parent, const OdGeCircArc3d& arc) : omMathArc(parent, arc, 107) {}

// Returns a pointer into the wrapper, not a copy: it shows later changes to the arc and is valid
// only while the wrapper lives.
const OdGeCircArc3d* omMathCircArc_o::valueOf(omMathCircArc* arc)
{
  omMathCircArc_o* value = dynamic_cast<omMathCircArc_o*>(arc);
  return value != nullptr ? &value->m_arc : nullptr;
}

// Compares the geometry within the library's default tolerance, not the identity of the objects.
int omMathCircArc_o::IsSame(omMathCircArc* other)
{
  const OdGeCircArc3d* arc = valueOf(other);
  return arc != nullptr && m_arc.isEqualTo(*arc) ? 1 : 0;
}

int omMathCircArc_o::GetRefVector(omMathVector** out) { return giveVector(out, m_arc.refVec()); }

int omMathCircArc_o::SetAxes(omMathVector* normal, omMathVector* reference)
{
  const OdGeVector3d* n = omMathVector_o::valueOf(normal);
  const OdGeVector3d* r = omMathVector_o::valueOf(reference);
  if (n == nullptr || r == nullptr)
    return 0;
  // Both axes are tried on a copy, so a pair that the library rejects leaves the arc with its old
  // ones.
  OdGeCircArc3d turned(m_arc);
  if (change([&] { turned.setAxes(*n, *r); }) == 0)
    return 0;
  m_arc = turned;
  return 1;
}

int omMathCircArc_o::GetClosestPointToCircArc(omMathCircArc* arc, omMathPoint** onArc, omMathPoint** onThis)
{
  const OdGeCircArc3d* with = valueOf(arc);
  if (with == nullptr || onArc == nullptr || onThis == nullptr)
    return 0;
  *onArc = *onThis = nullptr;
  OdGePlane mine, theirs;
  m_arc.getPlane(mine);
  with->getPlane(theirs);
  // Circles of radius 2 and 5 about one centre in one plane are 3 apart in every direction, so no
  // pair stands out. Radii and angles play no part in the test: partial arcs on such circles are
  // refused too. Circles that share a centre but are tilted against each other go on to the
  // search.
  if (m_arc.center().isEqualTo(with->center()) && mine.isCoplanarTo(theirs))
    return 0;
  return omClosestPair(m_arc, *with, &omMathCurveCrossing, onArc, onThis);
}

int omMathCircArc_o::GetClosestPointToEllipArc(omMathEllipArc* arc, omMathPoint** onArc, omMathPoint** onThis)
{
  const OdGeEllipArc3d* with = omMathEllipArc_o::valueOf(arc);
  if (with == nullptr)
    return 0;
  // No crossing test is passed, because omMathCurveCrossing can't handle a circle with an ellipse;
  // the library's closest-point search does all the work.
  return omClosestPair(m_arc, *with, nullptr, onArc, onThis);
}

int omMathCircArc_o::IntersectWithCircArc(omMathCircArc* arc, omMathPoint** first, omMathPoint** second, long* count)
{
  const OdGeCircArc3d* with = valueOf(arc);
  if (with == nullptr)
    return 0;
  // The argument may be this very object. With a copy, the library never gets one arc as both
  // operands.
  const OdGeCircArc3d other(*with);
  return crossings(first, second, count,
                   [&](int& n, OdGePoint3d& p1, OdGePoint3d& p2) { m_arc.intersectWith(other, n, p1, p2); });
}

int omMathCircArc_o::get_Radius(double* out) { return give(out, m_arc.radius()); }

int omMathCircArc_o::put_Radius(double radius)
{
  if (!std::isfinite(radius))
    return 0;
  return change([&] { m_arc.setRadius(radius); });
}

omMathEllipArc_o::omMathEllipArc_o(omObject* parent, const OdGeEllipArc3d& arc) : omMathArc(parent, arc, 108) {}

const OdGeEllipArc3d* omMathEllipArc_o::valueOf(omMathEllipArc* arc)
{
  omMathEllipArc_o* value = dynamic_cast<omMathEllipArc_o*>(arc);
  return value != nullptr ? &value->m_arc : nullptr;
}

int omMathEllipArc_o::IsSame(omMathEllipArc* other)
{
  const OdGeEllipArc3d* arc = valueOf(other);
  return arc != nullptr && m_arc.isEqualTo(*arc) ? 1 : 0;
}

int omMathEllipArc_o::GetMajorAxis(omMathVector** out) { return giveVector(out, m_arc.majorAxis()); }
int omMathEllipArc_o::GetMinorAxis(omMathVector** out) { return giveVector(out, m_arc.minorAxis()); }

int omMathEllipArc_o::SetAxes(omMathVector* major, omMathVector* minor)
{
  const OdGeVector3d* a = omMathVector_o::valueOf(major);
  const OdGeVector3d* b = omMathVector_o::valueOf(minor);
  if (a == nullptr || b == nullptr)
    return 0;
  OdGeEllipArc3d turned(m_arc);
  if (change([&] { turned.setAxes(*a, *b); }) == 0)
    return 0;
  m_arc = turned;
  return 1;
}

int omMathEllipArc_o::GetClosestPointToCircArc(omMathCircArc* arc, omMathPoint** onArc, omMathPoint** onThis)
{
  const OdGeCircArc3d* with = omMathCircArc_o::valueOf(arc);
  if (with == nullptr)
    return 0;
  return omClosestPair(m_arc, *with, nullptr, onArc, onThis);
}

int omMathEllipArc_o::GetClosestPointToEllipArc(omMathEllipArc* arc, omMathPoint** onArc, omMathPoint** onThis)
{
  const OdGeEllipArc3d* with = valueOf(arc);
  if (with == nullptr)
    return 0;
  return omClosestPair(m_arc, *with, nullptr, onArc, onThis);
}

int omMathEllipArc_o::get_MajorRadius(double* out) { return give(out, m_arc.majorRadius()); }

// Keeps the major radius at or above the minor one. With radii 5 and 3, a new major radius of 2
// answers 1 and changes nothing, so a caller has to read the value back to know whether it was
// taken. Equal radii are let through.
int omMathEllipArc_o::put_MajorRadius(double radius)
{
  if (!std::isfinite(radius))
    return 0;
  if (radius < m_arc.minorRadius())
    return 1;
  return change([&] { m_arc.setMajorRadius(radius); });
}

int omMathEllipArc_o::get_MinorRadius(double* out) { return give(out, m_arc.minorRadius()); }

// The mirror of put_MajorRadius, which makes the order matter when both radii change. To grow from
// 5 and 3 to 10 and 8, set the major one first, as a minor radius of 8 would be ignored while the
// major is 5. To shrink to 2 and 1, set the minor one first.
int omMathEllipArc_o::put_MinorRadius(double radius)
{
  if (!std::isfinite(radius))
    return 0;
  if (radius > m_arc.majorRadius())
    return 1;
  return change([&] { m_arc.setMinorRadius(radius); });
}
