/*
 * Multiplies block transforms along a path of ids, the first outermost; ids that are no block
 * reference are skipped, and an empty path gives identity.
 */
#include <kernel/KrGeomUtils.h>

#include <kit/DbBlockReference.h>

OdGeMatrix3d CKrGeomUtilsImpl::GetTransform(const OdDbObjectIdArray& path) const
{
  OdGeMatrix3d transform;
  for (const OdDbObjectId& id : path)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(id.openObject(OdDb::kForRead));
    if (!reference.isNull())
      transform = transform * reference->blockTransform();
  }
  return transform;
}
