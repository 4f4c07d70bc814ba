/*
 * Creates the geometry value objects and transforms, and measures the distance between two of
 * them. A creator first unwraps its arguments with valueOf and refuses missing ones, then passes a
 * small lambda to makeTransform or make, which clears the out-parameter, runs the library call and
 * turns an OdError into 0. The three-point arcs go through their own helper, because the library
 * reports their failure as a status. Distance sorts its arguments into points, planes and curves
 * and picks the measurement from that. New objects are children of the application object.
 */
#include "omMathUtility_o.h"

#include "omMathCurves.h"
#include "omMathObjects.h"
#include "omMathPlane.h"
#include "base/omWrapperLinks.h"

#include <kit/GeLine3d.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
omObject* application() { return omWrapperLinks::application(); }

// Builds a transform with the library; an error it raises is a failure.
template <class Build>
int makeTransform(omMathTransform** out, Build build)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdGeMatrix3d matrix;
  try
  {
    // The matrix is filled before any object is made, so an error here leaves *out null and
    // nothing to release.
    build(matrix);
  }
  catch (const OdError&)
  {
    return 0;
  }
  *out = new omMathTransform_o(application(), matrix);
  return 1;
}

// Like makeTransform, but the callback makes the object itself. Library geometry built inside the
// callback is therefore covered by the try, and *out stays null if its constructor raises an
// error.
template <class Value, class Make>
int make(Value** out, Make build)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  try
  {
    *out = build();
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// Taking const void* lets pointers to points, vectors and planes be checked in one list. Callers
// must do this before the lambdas run, since those dereference the pointers unchecked.
bool allGiven(std::initializer_list<const void*> values)
{
  for (const void* v : values)
    if (v == nullptr)
      return false;
  return true;
}

// The curve of a line or arc value object; null for other objects.
const OdGeCurve3d* curveOf(omObject* object)
{
  // Each cast gives null for a foreign object and valueOf passes that null on, so the tests simply
  // fall through. Points and planes end as null. The curve returned still belongs to the object.
  if (const omMathLine_o* line = omMathLine_o::valueOf(dynamic_cast<omMathLine*>(object)))
    return &line->geometry();
  if (const OdGeCircArc3d* arc = omMathCircArc_o::valueOf(dynamic_cast<omMathCircArc*>(object)))
    return arc;
  return omMathEllipArc_o::valueOf(dynamic_cast<omMathEllipArc*>(object));
}

// The point of the other object nearest the point; false for a pair the distance does not measure.
bool nearestTo(omObject* other, const OdGePoint3d& point, OdGePoint3d& nearest)
{
  // A plane is not a curve for curveOf, so it has to be tried separately.
  if (const OdGePlane* plane = omMathPlane_o::valueOf(dynamic_cast<omMathPlane*>(other)))
  {
    nearest = plane->closestPointTo(point);
    return true;
  }
  const OdGeCurve3d* curve = curveOf(other);
  if (curve == nullptr)
    return false;
  nearest = curve->closestPointTo(point);
  return true;
}
} // namespace

omMathUtility_o::omMathUtility_o(omObject* parent)
{
  setOmParent(parent);
  setOmType(static_cast<omObjectType_e>(74));
}

// Compares identity, not content, unlike the plane's IsSame; null gives 0.
int omMathUtility_o::IsSame(omMathUtility* other) { return other == this ? 1 : 0; }

int omMathUtility_o::CreateTransform(const QList<double>& values, omMathTransform** out)
{
  // Values past the sixteenth are ignored; with fewer, *out is not touched.
  if (values.size() < 16)
    return 0;
  return makeTransform(out, [&](OdGeMatrix3d& m) {
    // The list is read row by row: k = 7 goes to row 1, column 3, which is the y part of the
    // translation.
    for (int k = 0; k < 16; ++k)
      m(static_cast<unsigned int>(k / 4), static_cast<unsigned int>(k % 4)) = values.at(k);
  });
}

int omMathUtility_o::CreateTransformRotation(omMathPoint* center, omMathVector* axis, double angle,
                                             omMathTransform** out)
{
  const OdGePoint3d* point = omMathPoint_o::valueOf(center);
  const OdGeVector3d* vector = omMathVector_o::valueOf(axis);
  // An axis without length gives no direction to turn about, and a NaN or infinite angle would
  // spread into the matrix. The angle is in radians.
  if (!allGiven({point, vector}) || vector->isZeroLength(OdGeContext::gTol) || !std::isfinite(angle))
    return 0;
  return makeTransform(out, [&](OdGeMatrix3d& m) { m.setToRotation(angle, *vector, *point); });
}

int omMathUtility_o::CreateTransformMirroringAboutPoint(omMathPoint* point, omMathTransform** out)
{
  const OdGePoint3d* at = omMathPoint_o::valueOf(point);
  if (at == nullptr)
    return 0;
  // Mirroring about (1,0,0) takes (3,0,0) to (-1,0,0).
  return makeTransform(out, [&](OdGeMatrix3d& m) { m.setToMirroring(*at); });
}

// A segment or ray mirrors about its whole carrier line.
int omMathUtility_o::CreateTransformMirroringAboutLine(omMathLine* line, omMathTransform** out)
{
  const omMathLine_o* about = omMathLine_o::valueOf(line);
  if (about == nullptr)
    return 0;
  return makeTransform(out, [&](OdGeMatrix3d& m) {
    OdGeLine3d carrier;
    // The geometry is held as a general linear entity, while the mirroring is set from an
    // OdGeLine3d, hence the conversion.
    about->geometry().getLine(carrier);
    m.setToMirroring(carrier);
  });
}

int omMathUtility_o::CreateTransformMirroringAboutPlane(omMathPlane* plane, omMathTransform** out)
{
  const OdGePlane* in = omMathPlane_o::valueOf(plane);
  if (in == nullptr)
    return 0;
  return makeTransform(out, [&](OdGeMatrix3d& m) { m.setToMirroring(*in); });
}

int omMathUtility_o::CreateTransformProjection(omMathPlane* plane, omMathVector* direction, omMathTransform** out)
{
  const OdGePlane* onto = omMathPlane_o::valueOf(plane);
  const OdGeVector3d* along = omMathVector_o::valueOf(direction);
  if (!allGiven({onto, along}) || along->isZeroLength(OdGeContext::gTol))
    return 0;
  // The direction need not be the plane's normal: onto the XY plane along (1,0,-1), the point
  // (0,0,2) lands on (2,0,0).
  return makeTransform(out, [&](OdGeMatrix3d& m) { m.setToProjection(*onto, *along); });
}

int omMathUtility_o::CreateTransformScaling(omMathPoint* center, double factor, omMathTransform** out)
{
  const OdGePoint3d* about = omMathPoint_o::valueOf(center);
  // Writing the test as !(factor > 0.0) also refuses NaN, which factor <= 0.0 would let through.
  // Infinity is caught by the last test.
  if (about == nullptr || !(factor > 0.0) || !std::isfinite(factor))
    return 0;
  return makeTransform(out, [&](OdGeMatrix3d& m) { m.setToScaling(factor, *about); });
}

int omMathUtility_o::CreateTransformTranslation(omMathVector* offset, omMathTransform** out)
{
  const OdGeVector3d* by = omMathVector_o::valueOf(offset);
  // An offset of no length is a failure here, not an identity transform.
  if (by == nullptr || by->isZeroLength(OdGeContext::gTol))
    return 0;
  return makeTransform(out, [&](OdGeMatrix3d& m) { m.setToTranslation(*by); });
}

int omMathUtility_o::CreatePoint(double x, double y, double z, omMathPoint** out)
{
  return make(out, [&] { return new omMathPoint_o(application(), x, y, z); });
}

int omMathUtility_o::CreateLine(double x1, double y1, double z1, double x2, double y2, double z2,
                                omMathLineType_e kind, omMathLine** out)
{
  return make(out, [&] {
    return new omMathLine_o(application(), OdGePoint3d(x1, y1, z1), OdGePoint3d(x2, y2, z2), kind);
  });
}

int omMathUtility_o::CreateVector(double x, double y, double z, omMathVector** out)
{
  return make(out, [&] { return new omMathVector_o(application(), x, y, z); });
}

int omMathUtility_o::CreateXYPlane(omMathPlane** out)
{
  // The new object holds its own copy, so later changes to it do not reach the library's constant
  // plane.
  return make(out, [] { return new omMathPlane_o(application(), OdGePlane::kXYPlane); });
}

int omMathUtility_o::CreateYZPlane(omMathPlane** out)
{
  return make(out, [] { return new omMathPlane_o(application(), OdGePlane::kYZPlane); });
}

int omMathUtility_o::CreateZXPlane(omMathPlane** out)
{
  return make(out, [] { return new omMathPlane_o(application(), OdGePlane::kZXPlane); });
}

int omMathUtility_o::CreatePlaneByNormal(omMathPoint* origin, omMathVector* normal, omMathPlane** out)
{
  const OdGePoint3d* at = omMathPoint_o::valueOf(origin);
  const OdGeVector3d* n = omMathVector_o::valueOf(normal);
  if (!allGiven({at, n}))
    return 0;
  // The plane is built inside the lambda so that an error from its constructor becomes 0.
  return make(out, [&] { return new omMathPlane_o(application(), OdGePlane(*at, *n)); });
}

int omMathUtility_o::CreatePlaneByUV(omMathPoint* origin, omMathVector* u, omMathVector* v, omMathPlane** out)
{
  const OdGePoint3d* at = omMathPoint_o::valueOf(origin);
  const OdGeVector3d* uAxis = omMathVector_o::valueOf(u);
  const OdGeVector3d* vAxis = omMathVector_o::valueOf(v);
  if (!allGiven({at, uAxis, vAxis}))
    return 0;
  return make(out, [&] { return new omMathPlane_o(application(), OdGePlane(*at, *uAxis, *vAxis)); });
}

int omMathUtility_o::Distance(omObject* first, omObject* second, omMathPoint** onFirst, omMathPoint** onSecond,
                              double* distance)
{
  // The two point slots are required even from a caller who wants the distance alone.
  if (!allGiven({first, second, onFirst, onSecond, distance}))
    return 0;
  *distance = 0.0;
  omMathPoint* firstPoint = dynamic_cast<omMathPoint*>(first);
  omMathPoint* secondPoint = dynamic_cast<omMathPoint*>(second);
  const OdGePoint3d* a = omMathPoint_o::valueOf(firstPoint);
  const OdGePoint3d* b = omMathPoint_o::valueOf(secondPoint);
  OdGePoint3d nearest;
  try
  {
    // For two points the caller's own objects come back as the closest pair. They are not copies,
    // so a change made through a result changes the argument.
    if (a != nullptr && b != nullptr)
    {
      *onFirst = firstPoint, *onSecond = secondPoint, *distance = a->distanceTo(*b);
      return 1;
    }
    if (a != nullptr || b != nullptr)
    {
      // Exactly one argument is a point here; it is measured against the other one, whichever
      // position it came in. The point (0,0,5) and the XY plane give (0,0,0) and distance 5. The
      // given point object is handed back in its own slot and the new one goes in the other.
      if (!nearestTo(a != nullptr ? second : first, a != nullptr ? *a : *b, nearest))
        return 0;
      *onFirst = a != nullptr ? firstPoint : omNewMathPoint(nearest);
      *onSecond = a != nullptr ? omNewMathPoint(nearest) : secondPoint;
      *distance = nearest.distanceTo(a != nullptr ? *a : *b);
      return 1;
    }
  }
  catch (const OdError&)
  {
    return 0;
  }
  // Neither argument is a point from here on. A plane has no curve, so a plane with a line, an arc
  // or another plane ends in 0.
  const OdGeCurve3d* one = curveOf(first);
  const OdGeCurve3d* two = curveOf(second);
  omMathPoint* onTwo = nullptr;
  omMathPoint* onOne = nullptr;
  // omClosestPair gives the point on its second curve first, so onTwo is passed before onOne;
  // swapping them would exchange the caller's results. For a crossing both points are the same and
  // the distance is 0.
  if (!allGiven({one, two}) || omClosestPair(*one, *two, &omMathCurveCrossing, &onTwo, &onOne) == 0)
    return 0;
  *onFirst = onOne, *onSecond = onTwo;
  *distance = omMathPoint_o::valueOf(onOne)->distanceTo(*omMathPoint_o::valueOf(onTwo));
  return 1;
}

int omMathUtility_o::CreateCircle(omMathPoint* center, omMathVector* normal, double radius, omMathCircArc** out)
{
  const OdGePoint3d* at = omMathPoint_o::valueOf(center);
  const OdGeVector3d* n = omMathVector_o::valueOf(normal);
  if (!allGiven({at, n}))
    return 0;
  return make(out, [&] { return new omMathCircArc_o(application(), OdGeCircArc3d(*at, *n, radius)); });
}

int omMathUtility_o::CreateCircArc(omMathPoint* center, omMathVector* normal, omMathVector* reference,
                                   double radius, double start, double end, omMathCircArc** out)
{
  const OdGePoint3d* at = omMathPoint_o::valueOf(center);
  const OdGeVector3d* n = omMathVector_o::valueOf(normal);
  const OdGeVector3d* r = omMathVector_o::valueOf(reference);
  if (!allGiven({at, n, r}))
    return 0;
  // The angles are measured from the reference vector about the normal. With center (0,0,0),
  // normal (0,0,1), reference (1,0,0), radius 2 and angles 0 to pi/2, the arc runs from (2,0,0) to
  // (0,2,0).
  return make(out, [&] {
    return new omMathCircArc_o(application(), OdGeCircArc3d(*at, *n, *r, radius, start, end));
  });
}

int omMathUtility_o::CreateLineByPointAndDirection(double x, double y, double z, omMathVector* direction,
                                                   omMathLineType_e kind, omMathLine** out)
{
  const OdGeVector3d* along = omMathVector_o::valueOf(direction);
  if (along == nullptr)
    return 0;
  // The vector's length matters for a segment: from (1,0,0) along (0,2,0), kind 1 ends at (1,2,0).
  return make(out, [&] { return omMathLine_o::along(application(), OdGePoint3d(x, y, z), *along, kind); });
}

namespace
{
// The arc from the first point through the second to the third; 0 for two
// points that coincide or three on one line.
int arcBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third, bool closed, omMathCircArc** out)
{
  const OdGePoint3d* p1 = omMathPoint_o::valueOf(first);
  const OdGePoint3d* p2 = omMathPoint_o::valueOf(second);
  const OdGePoint3d* p3 = omMathPoint_o::valueOf(third);
  if (out == nullptr || !allGiven({p1, p2, p3}))
    return 0;
  *out = nullptr;
  // Equality within a tolerance does not carry over from two pairs to the third, so all three
  // pairs are compared.
  if (p1->isEqualTo(*p2) || p2->isEqualTo(*p3) || p3->isEqualTo(*p1))
    return 0;
  OdGeCircArc3d arc;
  OdGeError status = OdGe::kOk;
  arc.set(*p1, *p2, *p3, status);
  // Points on one line show up in this status; the arc must not be used unless it is kOk.
  if (status != OdGe::kOk)
    return 0;
  // A circle is the same arc with its end moved one full turn (2 pi) past its start, so the start
  // angle found from the three points is kept.
  if (closed)
    arc.setAngles(arc.startAng(), arc.startAng() + 6.283185307179586);
  *out = new omMathCircArc_o(application(), arc);
  return 1;
}
} // namespace

int omMathUtility_o::CreateCircArcBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third,
                                            omMathCircArc** out)
{
  return arcBy3Points(first, second, third, false, out);
}

int omMathUtility_o::CreateEllipse(omMathPoint* center, omMathVector* major, omMathVector* minor, double majorRadius,
                                   double minorRadius, omMathEllipArc** out)
{
  // A whole ellipse is an elliptical arc from 0 to 2 pi, so argument checks and error handling are
  // those of CreateEllipArc.
  return CreateEllipArc(center, major, minor, majorRadius, minorRadius, 0.0, 6.283185307179586, out);
}

int omMathUtility_o::CreateEllipArc(omMathPoint* center, omMathVector* major, omMathVector* minor,
                                    double majorRadius, double minorRadius, double start, double end,
                                    omMathEllipArc** out)
{
  const OdGePoint3d* at = omMathPoint_o::valueOf(center);
  const OdGeVector3d* a = omMathVector_o::valueOf(major);
  const OdGeVector3d* b = omMathVector_o::valueOf(minor);
  if (!allGiven({at, a, b}))
    return 0;
  // Angle 0 lies on the major axis and pi/2 on the minor one: with radii 3 and 1 these points are
  // 3 and 1 away from the center.
  return make(out, [&] {
    return new omMathEllipArc_o(application(), OdGeEllipArc3d(*at, *a, *b, majorRadius, minorRadius, start, end));
  });
}

int omMathUtility_o::CreateCircleBy3Points(omMathPoint* first, omMathPoint* second, omMathPoint* third,
                                           omMathCircArc** out)
{
  return arcBy3Points(first, second, third, true, out);
}
