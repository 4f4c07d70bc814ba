/*
 * Reads and writes the end points and thickness of a line entity. Each access goes through
 * openLine, for read or for write, and answers 0 when that yields no line.
 */
#include "omLine_o.h"

omLine_o::omLine_o(omObject* parent, const OdDbObjectId& id) : omCurveImpl(parent, id)
{
  setOmType(static_cast<omObjectType_e>(21));
}

omLine_o::omLine_o(omObject* parent, const OdSmartPtr<OdDbLine>& line) : omCurveImpl(parent, OdDbObjectPtr(line.get()))
{
  setOmType(static_cast<omObjectType_e>(21));
}

// The cast gives an empty pointer when the entity is missing or is not a line, so callers need
// just one null test.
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
  // NaN and infinite coordinates are turned away before the line is opened for write.
  if (!finite({x, y, z}))
    return 0;
  OdSmartPtr<OdDbLine> line = openLine(true);
  if (line.isNull())
    return 0;
  try
  {
    // One routine serves both ends: first picks the start point, otherwise the end point moves and
    // the start stays.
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
