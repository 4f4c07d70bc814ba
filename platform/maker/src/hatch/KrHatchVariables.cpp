#include <maker/KrHatchVariables.h>

#include <kit/DbDatabase.h>
#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>
#include <kit/SysVarInfo.h>

namespace
{
OdResBufPtr valueOf(OdDbDatabase* database, const wchar_t* name)
{
  try
  {
    if (OdSysVarInfoPtr info = odSysVarLookup(OdString(name)))
      return info->getValue(database);
  }
  catch (const OdError&)
  {
  }
  return OdResBufPtr();
}

bool store(OdDbDatabase* database, const wchar_t* name, const OdResBufPtr& value)
{
  try
  {
    OdSysVarInfoPtr info = odSysVarLookup(OdString(name));
    if (info.isNull() || info->isReadOnly())
      return false;
    info->setValue(database, value.get());
    return true;
  }
  catch (const OdError&)
  {
    return false;
  }
}
} // namespace

double KrHatchVarReal(OdDbDatabase* database, const wchar_t* name, double fallback)
{
  OdResBufPtr value = valueOf(database, name);
  if (value.isNull())
    return fallback;
  switch (value->restype())
  {
  case OdResBuf::kRtDouble: return value->getDouble();
  case OdResBuf::kRtInt16: return value->getInt16();
  case OdResBuf::kRtInt32: return value->getInt32();
  default: return fallback;
  }
}

int KrHatchVarInt(OdDbDatabase* database, const wchar_t* name, int fallback)
{
  OdResBufPtr value = valueOf(database, name);
  if (value.isNull())
    return fallback;
  switch (value->restype())
  {
  case OdResBuf::kRtInt16: return value->getInt16();
  case OdResBuf::kRtInt32: return value->getInt32();
  case OdResBuf::kRtDouble: return int(value->getDouble());
  default: return fallback;
  }
}

OdString KrHatchVarString(OdDbDatabase* database, const wchar_t* name, const OdString& fallback)
{
  OdResBufPtr value = valueOf(database, name);
  return !value.isNull() && value->restype() == OdResBuf::kRtString ? value->getString() : fallback;
}

OdGePoint2d KrHatchVarPoint(OdDbDatabase* database, const wchar_t* name, const OdGePoint2d& fallback)
{
  OdResBufPtr value = valueOf(database, name);
  if (value.isNull())
    return fallback;
  if (value->restype() == OdResBuf::kRtPoint2d)
    return value->getPoint2d();
  if (value->restype() == OdResBuf::kRtPoint3d)
    return OdGePoint2d(value->getPoint3d().x, value->getPoint3d().y);
  return fallback;
}

bool KrHatchSetReal(OdDbDatabase* database, const wchar_t* name, double value)
{
  return store(database, name, OdResBuf::newRb(OdResBuf::kRtDouble, value));
}

bool KrHatchSetString(OdDbDatabase* database, const wchar_t* name, const OdString& value)
{
  return store(database, name, OdResBuf::newRb(OdResBuf::kRtString, value));
}

OdGeMatrix3d KrHatchWorkingPlane(OdDbDatabase* database)
{
  OdGeMatrix3d plane;
  if (!database)
    return plane;
  const OdGeVector3d x = database->getUCSXDIR(), y = database->getUCSYDIR();
  if (!x.isZeroLength() && !y.isZeroLength() && !x.isParallelTo(y))
    plane.setCoordSystem(database->getUCSORG(), x, y, x.crossProduct(y));
  return plane;
}
