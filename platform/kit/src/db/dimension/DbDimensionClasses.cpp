// The classes of this folder by name, and the class of a file's DIMENSION.
#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArcDimension.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbFcf.h>
#include <kit/DbLeader.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>

// Calls desc() on the classes of this folder and picks the class a DIMENSION is to be read as. The
// first function discards what desc() returns, so only the act of calling it counts there.
// classForDxf trusts the subclass marker first and falls back on the type in the flags when the
// marker is empty or the generic one. A null result means that no class fits, so callers have to
// test for it.
void odDbInitDimensionClasses()
{
  OdDbDimension::desc();
  OdDbAlignedDimension::desc();
  OdDbRotatedDimension::desc();
  OdDbRadialDimension::desc();
  OdDbDiametricDimension::desc();
  OdDbRadialDimensionLarge::desc();
  OdDb2LineAngularDimension::desc();
  OdDb3PointAngularDimension::desc();
  OdDbArcDimension::desc();
  OdDbOrdinateDimension::desc();
  OdDbLeader::desc();
  OdDbFcf::desc();
  OdDbDimAssoc::desc();
}

OdRxClass* OdDbDimension::classForDxf(const OdString& marker, OdInt16 flags)
{
  // The type is in the low four bits and the rest is dropped: flags of 0x29 give type 9.
  const int type = flags & 0x0F;
  // Neither marker settles the kind alone; the type does, and anything but kAligned becomes
  // rotated.
  if (marker == L"AcDbAlignedDimension" || marker == L"AcDbRotatedDimension")
    return type == kAligned ? OdDbAlignedDimension::desc() : OdDbRotatedDimension::desc();
  if (marker == L"AcDbRadialDimension")
    return OdDbRadialDimension::desc();
  if (marker == L"AcDbDiametricDimension")
    return OdDbDiametricDimension::desc();
  if (marker == L"AcDbRadialDimensionLarge")
    return OdDbRadialDimensionLarge::desc();
  if (marker == L"AcDb2LineAngularDimension")
    return OdDb2LineAngularDimension::desc();
  if (marker == L"AcDb3PointAngularDimension")
    return OdDb3PointAngularDimension::desc();
  if (marker == L"AcDbArcDimension")
    return OdDbArcDimension::desc();
  if (marker == L"AcDbOrdinateDimension")
    return OdDbOrdinateDimension::desc();
  if (!marker.isEmpty() && marker != L"AcDbDimension")
    return nullptr;
  // There is no case for arc dimensions, which are reached only through their marker.
  switch (type)
  {
  case kRotated: return OdDbRotatedDimension::desc();
  case kAligned: return OdDbAlignedDimension::desc();
  case kAngular2Line: return OdDb2LineAngularDimension::desc();
  case kDiameter: return OdDbDiametricDimension::desc();
  case kRadius: return OdDbRadialDimension::desc();
  case kAngular3Point: return OdDb3PointAngularDimension::desc();
  case kOrdinate: return OdDbOrdinateDimension::desc();
  case 9: return OdDbRadialDimensionLarge::desc();
  default: return nullptr;
  }
}
