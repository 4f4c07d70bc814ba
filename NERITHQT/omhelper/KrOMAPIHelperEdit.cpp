// Fillet, chamfer and sheet viewports for the add-in object model: thin
// adapters onto the maker's corner engines and viewport creator. A refused
// edit answers false (or no viewport) and leaves the drawing unchanged.
#include "KrOMAPIHelperImpl.h"

#include <maker/KrFilletEngine.h>
#include <maker/KrViewportCreator.h>

#include <kit/DbViewport.h>

// The engine is a temporary built for this one call and gone when it returns, so the helper holds
// no engine between edits.
bool CKrOMAPIHelperImpl::filletEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                        const OdArray<OdDbObjectId>& ids, const OdArray<OdGePoint3d>& points)
{
  return CKrFilletEngine(document, blockRecord, ids, points).FilletEntities();
}

// Takes the same arguments in the same order as filletEntities; only the engine differs.
bool CKrOMAPIHelperImpl::chamferEntities(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                         const OdArray<OdDbObjectId>& ids, const OdArray<OdGePoint3d>& points)
{
  return CKrChamferEngine(document, blockRecord, ids, points).ChamferEntities();
}

// A single polyline id in place of ids and points picks the engine's other constructor, which
// belongs with FilletPolyline.
bool CKrOMAPIHelperImpl::filletPolyline(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                        const OdDbObjectId& polylineId)
{
  return CKrFilletEngine(document, blockRecord, polylineId).FilletPolyline();
}

bool CKrOMAPIHelperImpl::chamferPolyline(CKrDocument* document, OdSmartPtr<OdDbBlockTableRecord> blockRecord,
                                         const OdDbObjectId& polylineId)
{
  return CKrChamferEngine(document, blockRecord, polylineId).ChamferPolyline();
}

// Needs only a database, where the rectangular form needs the document.
OdSmartPtr<OdDbViewport> CKrOMAPIHelperImpl::CreateViewportByEntity(OdDbDatabase* database, const OdDbObjectId& entityId)
{
  return CKrViewportCreator(false).CreateViewportByEntity(database, entityId);
}

// Both points go on to the creator as references it can write to, so a caller must pass variables
// and not count on their keeping their values.
OdSmartPtr<OdDbViewport> CKrOMAPIHelperImpl::CreateRectangularViewport(CKrDocument* document, int standardViewport,
                                                                       bool flag, OdGePoint3d& first,
                                                                       OdGePoint3d& second)
{
  return CKrViewportCreator(false).CreateRectangularViewport(document, standardViewport, flag, first, second);
}
