/*
 * Serves two kinds of angular dimension, two-line and three-point, through one set of point
 * methods. Each public method passes readKind or writeKind a pair of kit member functions, one per
 * kind, and the helper calls the one that fits the object. A null member function means that kind
 * has no such point, and the call then returns 0. GetObjectPtr turns objects of other kinds into
 * null.
 */
#include "omTypedDimensions.h"

omAngularDimension_o::omAngularDimension_o(omObject* parent, const OdDbObjectId& id) : omTypedDimension_o(parent, id)
{
}

omAngularDimension_o::omAngularDimension_o(omObject* parent, const OdDbObjectPtr& object)
    : omTypedDimension_o(parent, object)
{
}

// Only the two angular kinds open.
OdDbObjectPtr omAngularDimension_o::GetObjectPtr(bool forWrite, bool openErased)
{
  OdDbObjectPtr object = omTypedDimension_o::GetObjectPtr(forWrite, openErased);
  // A cast of the wrong kind gives null, so two nulls mean neither kind; an object that did not
  // open ends here as well.
  if (OdDb2LineAngularDimension::cast(object.get()).isNull() && OdDb3PointAngularDimension::cast(object.get()).isNull())
    return OdDbObjectPtr();
  return object;
}

// 2 is written before the dimension is looked at, and stays on a failure.
int omAngularDimension_o::get_Type(omAngularDimensionType_e* out)
{
  if (out == nullptr)
    return 0;
  *out = static_cast<omAngularDimensionType_e>(2);
  // A two-line dimension gives 2 and a three-point one gives 1.
  return get(out, [](OdDbEntity* e) {
    return static_cast<omAngularDimensionType_e>(OdDb2LineAngularDimension::cast(e).isNull() ? 1 : 2);
  });
}

int omAngularDimension_o::readKind(double* x, double* y, double* z, OdGePoint3d (OdDb2LineAngularDimension::*two)() const,
                                   OdGePoint3d (OdDb3PointAngularDimension::*three)() const)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  // Zeros first: a point that cannot be read leaves no stale values.
  *x = *y = *z = 0.0;
  OdDbEntityPtr entity = GetEntityPtr(false);
  // The smart pointers made by the casts end with their statements; entity keeps the object alive
  // while the raw pointers are used.
  OdDb2LineAngularDimension* lines = OdDb2LineAngularDimension::cast(entity.get()).get();
  OdDb3PointAngularDimension* points = OdDb3PointAngularDimension::cast(entity.get()).get();
  // Passes only when the object's own kind has a reader, so the choice below never calls through a
  // null member pointer. A null entity fails both halves.
  if ((lines == nullptr || two == nullptr) && (points == nullptr || three == nullptr))
    return 0;
  const OdGePoint3d point = lines != nullptr ? (lines->*two)() : (points->*three)();
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omAngularDimension_o::writeKind(double x, double y, double z, void (OdDb2LineAngularDimension::*two)(const OdGePoint3d&),
                                    void (OdDb3PointAngularDimension::*three)(const OdGePoint3d&))
{
  // Opened for reading only to learn the kind, which decides whether the write can go on at all.
  OdDbObjectPtr object = GetObjectPtr(false, true);
  const bool isLines = !OdDb2LineAngularDimension::cast(object.get()).isNull();
  // Let go here so that this read access is no longer held when setPoint does its work.
  object = nullptr;
  if ((isLines && two == nullptr) || (!isLines && three == nullptr))
    return 0;
  // The static casts rely on the kind found above. The lambda captures by reference, so it is
  // valid only during this call.
  return setPoint(x, y, z, [&](OdDbEntity* e, const OdGePoint3d& p) {
    if (isLines)
      (static_cast<OdDb2LineAngularDimension*>(e)->*two)(p);
    else
      (static_cast<OdDb3PointAngularDimension*>(e)->*three)(p);
  });
}

int omAngularDimension_o::GetArcPoint(double* x, double* y, double* z)
{
  return readKind(x, y, z, &OdDb2LineAngularDimension::arcPoint, &OdDb3PointAngularDimension::arcPoint);
}

int omAngularDimension_o::SetArcPoint(double x, double y, double z)
{
  return writeKind(x, y, z, &OdDb2LineAngularDimension::setArcPoint, &OdDb3PointAngularDimension::setArcPoint);
}

int omAngularDimension_o::GetLine1Point(double* x, double* y, double* z)
{
  // Two-line dimensions answer with the start of their first line, three-point ones with the
  // single point of that extension line.
  return readKind(x, y, z, &OdDb2LineAngularDimension::xLine1Start, &OdDb3PointAngularDimension::xLine1Point);
}

int omAngularDimension_o::SetLine1Point(double x, double y, double z)
{
  return writeKind(x, y, z, &OdDb2LineAngularDimension::setXLine1Start, &OdDb3PointAngularDimension::setXLine1Point);
}

int omAngularDimension_o::GetLine2Point(double* x, double* y, double* z)
{
  return readKind(x, y, z, &OdDb2LineAngularDimension::xLine2Start, &OdDb3PointAngularDimension::xLine2Point);
}

int omAngularDimension_o::SetLine2Point(double x, double y, double z)
{
  return writeKind(x, y, z, &OdDb2LineAngularDimension::setXLine2Start, &OdDb3PointAngularDimension::setXLine2Point);
}

int omAngularDimension_o::GetLine1EndPoint(double* x, double* y, double* z)
{
  // For a three-point dimension this is the same point GetLine1Point returns, since both name
  // xLine1Point.
  return readKind(x, y, z, &OdDb2LineAngularDimension::xLine1End, &OdDb3PointAngularDimension::xLine1Point);
}

// A three-point dimension's extension line ends at its own point: set it.
int omAngularDimension_o::SetLine1EndPoint(double x, double y, double z)
{
  return writeKind(x, y, z, &OdDb2LineAngularDimension::setXLine1End, &OdDb3PointAngularDimension::setXLine1Point);
}

int omAngularDimension_o::GetLine2EndPoint(double* x, double* y, double* z)
{
  return readKind(x, y, z, &OdDb2LineAngularDimension::xLine2End, &OdDb3PointAngularDimension::xLine2Point);
}

// On a three-point dimension this and SetLine2Point move one and the same point, so the later call
// wins: SetLine2Point(0, 0, 0) followed by SetLine2EndPoint(5, 0, 0) leaves it at (5, 0, 0).
int omAngularDimension_o::SetLine2EndPoint(double x, double y, double z)
{
  return writeKind(x, y, z, &OdDb2LineAngularDimension::setXLine2End, &OdDb3PointAngularDimension::setXLine2Point);
}

// A two-line dimension has no centre of its own (the lines' crossing): 0.
int omAngularDimension_o::GetCenterPoint(double* x, double* y, double* z)
{
  // With a two-line dimension the coordinates still come back as zeros, because readKind clears
  // them before it looks at the kind.
  return readKind(x, y, z, nullptr, &OdDb3PointAngularDimension::centerPoint);
}

// A two-line dimension is refused before setPoint is reached, so nothing is written to it.
int omAngularDimension_o::SetCenterPoint(double x, double y, double z)
{
  return writeKind(x, y, z, nullptr, &OdDb3PointAngularDimension::setCenterPoint);
}
