/*
 * Reads and moves single control or fit points of a spline by index. The public methods in the
 * header choose the kind of point with the control flag, and getPoint and setPoint open the
 * entity, check the index against that kind's count and call the kit. A 0 result comes with valid
 * false, unless valid itself was null.
 */
#include "omSpline_o.h"

omSpline_o::omSpline_o(omObject* parent, const OdDbObjectId& id) : omSpline_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(66));
}

omSpline_o::omSpline_o(omObject* parent, const OdSmartPtr<OdDbSpline>& spline)
  : omSpline_f(parent, OdDbObjectPtr(spline.get()))
{
  setOmType(static_cast<omObjectType_e>(66));
}

int omSpline_o::getPoint(long index, double* x, double* y, double* z, bool* valid, bool control)
{
  if (valid == nullptr)
    return 0;
  *valid = false;
  if (anyNull({x, y, z}))
    return 0;
  OdDbEntityPtr entity = GetEntityPtr(false);
  if (entity.isNull())
    return 0;
  OdDbSpline* spline = kit(entity.get());
  const long count = control ? spline->numControlPoints() : spline->numFitPoints();
  // With 4 control points the indexes 0 to 3 pass; with no fit points each index is refused.
  if (index < 0 || index >= count)
    return 0;
  OdGePoint3d point;
  // Narrowed only after the range check, so a large long cannot wrap into a valid index.
  const int at = static_cast<int>(index);
  if ((control ? spline->getControlPointAt(at, point) : spline->getFitPointAt(at, point)) != eOk)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  *valid = true;
  return 1;
}

int omSpline_o::setPoint(long index, double x, double y, double z, bool* valid, bool control)
{
  if (valid == nullptr)
    return 0;
  *valid = false;
  // Checked before the entity is opened for writing.
  if (!finite({x, y, z}))
    return 0;
  OdDbEntityPtr entity = GetEntityPtr(true);
  if (entity.isNull())
    return 0;
  OdDbSpline* spline = kit(entity.get());
  const long count = control ? spline->numControlPoints() : spline->numFitPoints();
  if (index < 0 || index >= count)
    return 0;
  const int at = static_cast<int>(index);
  const OdGePoint3d point(x, y, z);
  try
  {
    if ((control ? spline->setControlPointAt(at, point) : spline->setFitPointAt(at, point)) != eOk)
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  *valid = true;
  return 1;
}
