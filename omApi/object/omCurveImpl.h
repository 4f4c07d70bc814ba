// The curve level of every curve wrapper: read-only queries of length, area,
// closest point, parameters and evaluation, each answered by the kit's curve
// on an entity opened for read (erased entities admitted).
#pragma once

#include "omEntityImpl.h"

#include <kit/DbCurve.h>
#include <kit/GeTol.h>
#include <kit/GeVector3d.h>

#include <cmath>
#include <initializer_list>

// Middle layer between the entity wrapper and a concrete curve wrapper, written once for any Base
// that declares these virtuals. The queries share one order: refuse null outputs, zero the numeric
// ones, refuse non-finite input, open the curve, collect the kit's answers in locals and store
// them last. A call that returns 0 after the null test therefore leaves zeros, never half a
// result.
template <class U, class Base, class Kit>
class omCurveImplInternal : public omEntityImplInternal<U, Base, Kit>
{
public:
  using omEntityImplInternal<U, Base, Kit>::omEntityImplInternal;

  bool IsPointOnCurve(const OdGePoint3d& point) override { return this->IsPointOnCurve(point.x, point.y, point.z); }
  bool IsPointOnCurve(double x, double y, double z) override
  {
    // extend is false, so a point on the prolongation does not count. For a line from (0,0,0) to
    // (10,0,0) the point (12,0,0) has (10,0,0) as its closest point, 2 away, and the answer is
    // false. Non-finite coordinates also end as false, because the query returns 0.
    double cx = 0, cy = 0, cz = 0;
    if (this->GetClosestPointOn(x, y, z, false, &cx, &cy, &cz) == 0)
      return false;
    return OdGePoint3d(x, y, z).isEqualTo(OdGePoint3d(cx, cy, cz), OdGeContext::gTol);
  }
  int GetLength(double* length) override;
  int GetArea(double* area) override;
  int GetClosestPointOn(double x, double y, double z, double* cx, double* cy, double* cz) override
  {
    // The short form means the curve as drawn, without its prolongation; the checks are left to
    // the long form.
    return this->GetClosestPointOn(x, y, z, false, cx, cy, cz);
  }
  int GetClosestPointOn(double x, double y, double z, bool extend, double* cx, double* cy, double* cz) override;
  int GetEndParams(double* start, double* end) override;
  int EvaluateAtParameter(double t, double* x, double* y, double* z, double* distance, QList<double>* first,
                          QList<double>* second) override;
  int EvaluateAtPoint(double x, double y, double z, double* t, double* distance, QList<double>* first,
                      QList<double>* second) override;
  int EvaluateAtDistance(double d, double* x, double* y, double* z, double* t, QList<double>* first,
                         QList<double>* second) override;

protected:
  // Every query opens the curve anew and holds it only for that call. The result can be null, so
  // test isNull before using it, as the callers here do.
  OdDbCurvePtr openCurve()
  {
    // this-> is needed because the base class depends on the template parameters; without it the
    // compiler would not look for the name there.
    OdDbObjectPtr object = this->GetObjectPtr(false, false);
    return OdDbCurve::cast(object.get());
  }
  // Pointers of different types, such as double* and QList<double>*, can be mixed in one call
  // because each converts to const void*.
  static bool anyNull(std::initializer_list<const void*> pointers)
  {
    for (const void* p : pointers)
      if (p == nullptr)
        return true;
    return false;
  }
  // False as soon as one value is NaN or infinite.
  static bool finite(std::initializer_list<double> values)
  {
    for (double v : values)
      if (!std::isfinite(v))
        return false;
    return true;
  }
  // Writes through each pointer unchecked, so anyNull must have passed on the same pointers first.
  static void zero(std::initializer_list<double*> outs)
  {
    for (double* out : outs)
      *out = 0.0;
  }
  // Adds three numbers, x, y, z, behind what the list already holds; the list is not cleared.
  static void append(QList<double>* list, const OdGeVector3d& v) { *list << v.x << v.y << v.z; }
  // Whether the curve closes, the entity taken as any kit curve.
  int getClosed(bool* out)
  {
    // Unlike the queries below, this one leaves *out untouched when the curve cannot be opened.
    if (out == nullptr)
      return 0;
    OdDbCurvePtr curve = openCurve();
    if (curve.isNull())
      return 0;
    *out = curve->isClosed();
    return 1;
  }
};

// The thin companion over the internal interface omCurve.
template <class U, class Kit>
class omCurveImpl : public omCurveImplInternal<U, omCurve, Kit>
{
public:
  using omCurveImplInternal<U, omCurve, Kit>::omCurveImplInternal;
};

template <class U, class Base, class Kit>
int omCurveImplInternal<U, Base, Kit>::GetLength(double* length)
{
  if (length == nullptr)
    return 0;
  *length = 0.0;
  OdDbCurvePtr curve = openCurve();
  double end = 0.0, distance = 0.0;
  // The length is the distance along the curve at its end parameter. The order matters:
  // getEndParam fills end, which getDistAtParam then reads.
  if (curve.isNull() || curve->getEndParam(end) != eOk || curve->getDistAtParam(end, distance) != eOk)
    return 0;
  *length = distance;
  return 1;
}

template <class U, class Base, class Kit>
int omCurveImplInternal<U, Base, Kit>::GetArea(double* area)
{
  if (area == nullptr)
    return 0;
  *area = 0.0;
  OdDbCurvePtr curve = openCurve();
  double value = 0.0;
  // The kit may have no area for a curve; its refusal becomes 0, with *area left at 0.0.
  if (curve.isNull() || curve->getArea(value) != eOk)
    return 0;
  *area = value;
  return 1;
}

template <class U, class Base, class Kit>
int omCurveImplInternal<U, Base, Kit>::GetClosestPointOn(double x, double y, double z, bool extend, double* cx,
                                                         double* cy, double* cz)
{
  if (anyNull({cx, cy, cz}))
    return 0;
  // Clearing the outputs cannot spoil the input, since x, y and z came by value: a caller may pass
  // the addresses of the same variables it passed as the point.
  zero({cx, cy, cz});
  if (!finite({x, y, z}))
    return 0;
  OdDbCurvePtr curve = openCurve();
  OdGePoint3d closest;
  if (curve.isNull() || curve->getClosestPointTo(OdGePoint3d(x, y, z), closest, extend) != eOk)
    return 0;
  *cx = closest.x, *cy = closest.y, *cz = closest.z;
  return 1;
}

template <class U, class Base, class Kit>
int omCurveImplInternal<U, Base, Kit>::GetEndParams(double* start, double* end)
{
  if (anyNull({start, end}))
    return 0;
  zero({start, end});
  OdDbCurvePtr curve = openCurve();
  double s = 0.0, e = 0.0;
  // Both parameters must be had before either is stored, so a failure at the end does not leave a
  // lone start value.
  if (curve.isNull() || curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk)
    return 0;
  *start = s, *end = e;
  return 1;
}

template <class U, class Base, class Kit>
int omCurveImplInternal<U, Base, Kit>::EvaluateAtParameter(double t, double* x, double* y, double* z,
                                                           double* distance, QList<double>* first,
                                                           QList<double>* second)
{
  if (anyNull({x, y, z, distance, first, second}))
    return 0;
  zero({x, y, z, distance});
  // This must come before the range test below: NaN compares false with both ends, so s > t || t >
  // e would let it through.
  if (!finite({t}))
    return 0;
  OdDbCurvePtr curve = openCurve();
  double s = 0.0, e = 0.0, d = 0.0;
  OdGePoint3d point;
  OdGeVector3d d1, d2;
  // Both ends belong to the range. With s = 0 and e = 10, t = 10 is evaluated and t = 10.5 returns
  // 0.
  if (curve.isNull() || curve->getStartParam(s) != eOk || curve->getEndParam(e) != eOk || s > t || t > e)
    return 0;
  if (curve->getPointAtParam(t, point) != eOk || curve->getDistAtParam(t, d) != eOk ||
      curve->getFirstDeriv(t, d1) != eOk || curve->getSecondDeriv(t, d2) != eOk)
    return 0;
  *x = point.x, *y = point.y, *z = point.z, *distance = d;
  // The lists are touched only after all kit calls have succeeded, so a failed call adds nothing
  // to them. A success adds three numbers to each.
  append(first, d1);
  append(second, d2);
  return 1;
}

template <class U, class Base, class Kit>
int omCurveImplInternal<U, Base, Kit>::EvaluateAtPoint(double x, double y, double z, double* t, double* distance,
                                                       QList<double>* first, QList<double>* second)
{
  if (anyNull({t, distance, first, second}))
    return 0;
  zero({t, distance});
  if (!finite({x, y, z}))
    return 0;
  OdDbCurvePtr curve = openCurve();
  const OdGePoint3d point(x, y, z);
  double param = 0.0, d = 0.0;
  OdGeVector3d d1, d2;
  // No range or distance test is made here: whether the point can be evaluated is the kit's
  // decision, and any refusal gives 0. The derivatives are asked for at the point itself, not at
  // param.
  if (curve.isNull() || curve->getParamAtPoint(point, param) != eOk || curve->getDistAtPoint(point, d) != eOk ||
      curve->getFirstDeriv(point, d1) != eOk || curve->getSecondDeriv(point, d2) != eOk)
    return 0;
  *t = param, *distance = d;
  append(first, d1);
  append(second, d2);
  return 1;
}

template <class U, class Base, class Kit>
int omCurveImplInternal<U, Base, Kit>::EvaluateAtDistance(double d, double* x, double* y, double* z, double* t,
                                                          QList<double>* first, QList<double>* second)
{
  if (anyNull({x, y, z, t, first, second}))
    return 0;
  zero({t, x, y, z});
  if (!finite({d}))
    return 0;
  OdDbCurvePtr curve = openCurve();
  double param = 0.0;
  OdGePoint3d point;
  OdGeVector3d d1, d2;
  // getParamAtDist has to run first, because both derivatives are taken at the param it yields;
  // only the point is asked for by distance.
  if (curve.isNull() || curve->getParamAtDist(d, param) != eOk || curve->getPointAtDist(d, point) != eOk ||
      curve->getFirstDeriv(param, d1) != eOk || curve->getSecondDeriv(param, d2) != eOk)
    return 0;
  *t = param, *x = point.x, *y = point.y, *z = point.z;
  append(first, d1);
  append(second, d2);
  return 1;
}
