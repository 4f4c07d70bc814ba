#include <maker/KrNestedPick.h>

#include <maker/KrEntityOutline.h>

#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbObjectIterator.h>
#include <kit/OdError.h>

#include <algorithm>

namespace
{
const int kMaxNesting = 16;

struct NearestPart
{
  OdDbObjectId id;
  double distance = 1e300;
};

// Takes the entity when it lies within size of the point and no farther than the best so far.
void consider(const OdDbEntity* entity, const OdGeMatrix3d& xform, const OdGePoint2d& point, double size,
              NearestPart& nearest)
{
  if (!entity)
    return;
  CKrOutline outline;
  KrEntityOutline(entity, std::max(size / 8.0, 1e-12), &xform, outline);
  const double d = KrOutlineDistance(outline, point);
  if (d <= size && d <= nearest.distance)
    nearest = {entity->objectId(), d};
}

// The entity of the reference's block, or one of its attributes, nearest the
// point; outer places the reference, inner its block's entities.
OdDbObjectId nearestInside(const OdDbBlockReference& reference, const OdGeMatrix3d& outer, const OdGeMatrix3d& inner,
                           const OdGePoint2d& point, double size)
{
  NearestPart nearest;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference.blockTableRecord().openObject().get());
  if (!block.isNull())
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr part = it->entity();
      // The reference shows its own attributes, not the definitions.
      OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::cast(part.get());
      if (!definition.isNull() && !definition->isConstant())
        continue;
      consider(part.get(), inner, point, size, nearest);
    }
  for (OdDbObjectIteratorPtr it = reference.attributeIterator(); !it.isNull() && !it->done(); it->step())
  {
    OdDbAttributePtr attribute = OdDbAttribute::cast(it->objectId().openObject().get());
    if (!attribute.isNull() && !attribute->isInvisible())
      consider(attribute.get(), outer, point, size, nearest);
  }
  return nearest.id;
}
} // namespace

OdDbObjectIdArray KrNestedPickPath(const OdDbObjectId& picked, const OdGePoint2d& point, double size)
{
  OdDbObjectIdArray path;
  if (picked.isNull())
    return path;
  path.push_back(picked);
  OdGeMatrix3d outer;
  try
  {
    for (int depth = 0; depth < kMaxNesting; ++depth)
    {
      OdDbBlockReferencePtr reference = OdDbBlockReference::cast(path.last().openObject().get());
      if (reference.isNull())
        break;
      const OdGeMatrix3d inner = outer * reference->blockTransform();
      const OdDbObjectId next = nearestInside(*reference, outer, inner, point, size);
      if (next.isNull())
        break;
      path.push_back(next);
      if (!OdDbAttribute::cast(next.openObject().get()).isNull())
        break;
      outer = inner;
    }
  }
  catch (const OdError&)
  {
  }
  return path;
}

OdGeMatrix3d KrNestedPathTransform(const OdDbObjectIdArray& path)
{
  OdGeMatrix3d transform;
  if (path.size() < 2)
    return transform;
  unsigned references = path.size() - 1;
  if (!OdDbAttribute::cast(path.last().openObject().get()).isNull())
    --references;
  for (unsigned k = 0; k < references; ++k)
  {
    OdDbBlockReferencePtr reference = OdDbBlockReference::cast(path[k].openObject().get());
    if (!reference.isNull())
      transform = transform * reference->blockTransform();
  }
  return transform;
}
