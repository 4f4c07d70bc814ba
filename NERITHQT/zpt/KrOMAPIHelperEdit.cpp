// Fillet, chamfer and sheet viewports for the add-in object model. The
// maker's engines for them are not part of this build yet: each operation
// answers failure (false, or no viewport) and changes nothing, so that the
// object model reports the failure to its add-in.
#include "KrOMAPIHelperImpl.h"

#include <kit/DbViewport.h>

bool CKrOMAPIHelperImpl::filletEntities(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, const OdArray<OdDbObjectId>&,
                                        const OdArray<OdGePoint3d>&)
{
  return false;
}

bool CKrOMAPIHelperImpl::chamferEntities(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, const OdArray<OdDbObjectId>&,
                                         const OdArray<OdGePoint3d>&)
{
  return false;
}

bool CKrOMAPIHelperImpl::filletPolyline(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, const OdDbObjectId&)
{
  return false;
}

bool CKrOMAPIHelperImpl::chamferPolyline(CKrDocument*, OdSmartPtr<OdDbBlockTableRecord>, const OdDbObjectId&)
{
  return false;
}

OdSmartPtr<OdDbViewport> CKrOMAPIHelperImpl::CreateViewportByEntity(OdDbDatabase*, const OdDbObjectId&)
{
  return OdSmartPtr<OdDbViewport>();
}

OdSmartPtr<OdDbViewport> CKrOMAPIHelperImpl::CreateRectangularViewport(CKrDocument*, int, bool, OdGePoint3d&,
                                                                       OdGePoint3d&)
{
  return OdSmartPtr<OdDbViewport>();
}
