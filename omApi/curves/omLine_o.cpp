/*
 * Reads and writes a line's end points, thickness and normal. Each call opens the line anew
 * through openLine, for read or for write, and gives it up when the smart pointer goes out of
 * scope. The setters check their input before opening for write, so a refused value never touches
 * the line, and they turn a kit error thrown by the change into 0.
 */
#include "omLine_o.h"

#include "values/omMathObjects.h"

omLine_o::omLine_o(omObject* parent, const OdDbObjectId& id) : omCurveImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(21));
}

omLine_o::omLine_o(omObject* parent, const OdSmartPtr<OdDbLine>& line) : omCurveImpl(parent, OdDbObjectPtr(line.get()))
{
  setOmType(static_cast<omObjectType_e>(21));
}

// The cast gives null both for an entity that did not open and for one that is no line, so callers
// need a single isNull test.
OdSmartPtr<OdDbLine> omLine_o::openLine(bool forWrite)
{
  OdDbEntityPtr entity = GetEntityPtr(forWrite);
  return OdDbLine::cast(entity.get());
}

int omLine_o::getPoint(double* x, double* y, double* z, bool first)
{
  if (anyNull({x, y, z}))
    return 0;
  OdSmartPtr<OdDbLine> line = openLine(false);
  if (line.isNull())
    return 0;
  OdGePoint3d point;
  if (first)
    line->getStartPoint(point);
  else
    line->getEndPoint(point);
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omLine_o::setPoint(double x, double y, double z, bool first)
{
  if (!finite({x, y, z}))
    return 0;
  OdSmartPtr<OdDbLine> line = openLine(true);
  if (line.isNull())
    return 0;
  try
  {
    if (first)
      line->setStartPoint(OdGePoint3d(x, y, z));
    else
      line->setEndPoint(OdGePoint3d(x, y, z));
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

int omLine_o::get_Thickness(double* out)
{
  if (out == nullptr)
    return 0;
  OdSmartPtr<OdDbLine> line = openLine(false);
  if (line.isNull())
    return 0;
  *out = line->thickness();
  return 1;
}

int omLine_o::put_Thickness(double thickness)
{
  if (!finite({thickness}))
    return 0;
  OdSmartPtr<OdDbLine> line = openLine(true);
  if (line.isNull())
    return 0;
  try
  {
    line->setThickness(thickness);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// The caller gets a new object on each call, built from two points read here; later changes to the
// line do not reach it.
int omLine_o::get_MathLine(omMathLine** out)
{
  if (out == nullptr)
    return 0;
  OdSmartPtr<OdDbLine> line = openLine(false);
  if (line.isNull())
    return 0;
  OdGePoint3d start, end;
  line->getStartPoint(start);
  line->getEndPoint(end);
  *out = new omMathLine_o(omWrapperLinks::application(), start, end, omMathLineTypeSegment);
  return 1;
}

// The math line's start and end become the line's, whatever its kind.
int omLine_o::put_MathLine(omMathLine* value)
{
  // The cast gives null for a null argument as well as for another implementation of the
  // interface, so one test refuses both.
  omMathLine_o* math = dynamic_cast<omMathLine_o*>(value);
  if (math == nullptr)
    return 0;
  const OdGePoint3d start = math->geometry().pointOnLine();
  // The point at parameter 1.0 serves as the second end, the base point as the first.
  const OdGePoint3d end = math->geometry().evalPoint(1.0);
  // All six coordinates are checked before the line is opened, so a bad end point cannot leave
  // only one end moved.
  if (!finite({start.x, start.y, start.z, end.x, end.y, end.z}))
    return 0;
  OdSmartPtr<OdDbLine> line = openLine(true);
  if (line.isNull())
    return 0;
  try
  {
    line->setStartPoint(start);
    line->setEndPoint(end);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// The result is cleared before the line is opened, so a failed open leaves null there and not an
// old pointer.
int omLine_o::GetNormal(omMathVector** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdSmartPtr<OdDbLine> line = openLine(false);
  if (line.isNull())
    return 0;
  *out = new omMathVector_o(omWrapperLinks::application(), line->normal());
  return 1;
}

int omLine_o::SetNormal(omMathVector* value)
{
  omMathVector_o* normal = dynamic_cast<omMathVector_o*>(value);
  if (normal == nullptr)
    return 0;
  const OdGeVector3d& vector = normal->vector();
  // A vector of no length within the kit's tolerance, such as (0, 0, 0), has no direction to serve
  // as a normal.
  if (!finite({vector.x, vector.y, vector.z}) || vector.isZeroLength(OdGeContext::gTol))
    return 0;
  OdSmartPtr<OdDbLine> line = openLine(true);
  if (line.isNull())
    return 0;
  try
  {
    line->setNormal(vector);
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
