/*
 * Reads and sets the geometry of rays and infinite lines through one template, as a base point and
 * a unit direction. The second point that callers see is not stored but worked out from these two,
 * and the math line operations are built on the two point pairs. Coordinates are checked for null
 * pointers or non-finite numbers before the entity is touched.
 */
#include "omRay_o.h"

#include "values/omMathObjects.h"
#include "base/omWrapperLinks.h"

template <class U, class Kit>
int omStraightCurve<U, Kit>::basePoint(double* x, double* y, double* z)
{
  if (this->anyNull({x, y, z}))
    return 0;
  OdGePoint3d base;
  // Read into a local point, so x, y and z keep their values when the read fails.
  if (this->get(&base, [](OdDbEntity* e) { return kit(e)->basePoint(); }) == 0)
    return 0;
  *x = base.x, *y = base.y, *z = base.z;
  return 1;
}

template <class U, class Kit>
int omStraightCurve<U, Kit>::setBasePoint(double x, double y, double z)
{
  if (!this->finite({x, y, z}))
    return 0;
  return this->set([&](OdDbEntity* e) {
    kit(e)->setBasePoint(OdGePoint3d(x, y, z));
    return eOk;
  });
}

// The point lies one unit from the base: base (1, 0, 0) with direction (0, 1, 0) gives (1, 1, 0).
// A point set farther out is therefore not read back as given.
template <class U, class Kit>
int omStraightCurve<U, Kit>::secondPoint(double* x, double* y, double* z)
{
  if (this->anyNull({x, y, z}))
    return 0;
  OdGePoint3d point;
  if (this->get(&point, [](OdDbEntity* e) { return kit(e)->basePoint() + kit(e)->unitDir(); }) == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

template <class U, class Kit>
int omStraightCurve<U, Kit>::setSecondPoint(double x, double y, double z)
{
  if (!this->finite({x, y, z}))
    return 0;
  return this->set([&](OdDbEntity* e) {
    // The direction is measured from the current base point, so the base must be set first: base
    // (1, 1, 0) and point (4, 1, 0) give the vector (3, 0, 0).
    kit(e)->setUnitDir(OdGePoint3d(x, y, z) - kit(e)->basePoint());
    return eOk;
  });
}

// The kind goes into the math line unchecked. On success the caller receives a newly created
// object, and out is not written when a point cannot be read.
template <class U, class Kit>
int omStraightCurve<U, Kit>::mathLine(omMathLine** out, int kind)
{
  if (out == nullptr)
    return 0;
  double x1, y1, z1, x2, y2, z2;
  if (basePoint(&x1, &y1, &z1) == 0 || secondPoint(&x2, &y2, &z2) == 0)
    return 0;
  *out = new omMathLine_o(omWrapperLinks::application(), OdGePoint3d(x1, y1, z1), OdGePoint3d(x2, y2, z2),
                          static_cast<omMathLineType_e>(kind));
  return 1;
}

// The math line's start becomes the base point and its end gives the
// direction, whatever the math line's kind.
template <class U, class Kit>
int omStraightCurve<U, Kit>::putMathLine(omMathLine* value)
{
  const omMathLine_o* line = omMathLine_o::valueOf(value);
  if (line == nullptr)
    return 0;
  const OdGePoint3d start = line->startPoint();
  const OdGePoint3d end = line->endPoint();
  // The base goes first because setSecondPoint subtracts it; in the other order the direction
  // would come from the old base.
  if (setBasePoint(start.x, start.y, start.z) == 0)
    return 0;
  return setSecondPoint(end.x, end.y, end.z);
}

template <class U, class Kit>
int omStraightCurve<U, Kit>::EvaluateAtParameter(double t, double* x, double* y, double* z, double* distance,
                                                 QList<double>* first, QList<double>* second)
{
  if (this->anyNull({x, y, z, distance, first, second}) || !this->finite({t}))
    return 0;
  OdDbCurvePtr curve = this->openCurve();
  if (curve.isNull())
    return 0;
  double start = 0.0;
  // A ray has no points before its start, so a smaller parameter is refused. An infinite line runs
  // both ways and skips this test.
  if (std::is_same<Kit, OdDbRay>::value && curve->getStartParam(start) == eOk && start > t)
    return 0;
  OdGePoint3d point;
  double d = 0.0;
  OdGeVector3d d1, d2;
  curve->getPointAtParam(t, point);
  curve->getDistAtParam(t, d);
  curve->getFirstDeriv(t, d1);
  curve->getSecondDeriv(t, d2);
  *x = point.x, *y = point.y, *z = point.z, *distance = d;
  this->append(first, d1);
  this->append(second, d2);
  return 1;
}

// The template's bodies are in this source file, so both forms must be instantiated here for other
// sources to link; a further kit type would need its own line.
template class omStraightCurve<omRay_u, OdDbRay>;
template class omStraightCurve<omInfiniteLine_u, OdDbXline>;

omRay_o::omRay_o(omObject* parent, const OdDbObjectId& id) : omStraightCurve(parent, id)
{
  setOmType(static_cast<omObjectType_e>(28));
}

omRay_o::omRay_o(omObject* parent, const OdSmartPtr<OdDbRay>& ray) : omStraightCurve(parent, OdDbObjectPtr(ray.get()))
{
  setOmType(static_cast<omObjectType_e>(28));
}

omInfiniteLine_o::omInfiniteLine_o(omObject* parent, const OdDbObjectId& id) : omStraightCurve(parent, id)
{
  setOmType(static_cast<omObjectType_e>(29));
}

omInfiniteLine_o::omInfiniteLine_o(omObject* parent, const OdSmartPtr<OdDbXline>& line)
  : omStraightCurve(parent, OdDbObjectPtr(line.get()))
{
  setOmType(static_cast<omObjectType_e>(29));
}
