// Previews of drawables: entities, and block records standing for their
// entities, painted as the drawing painter paints the model.
#include "KrPaintState.h"

#include <maker/KrDrawingPainter.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/DbObject.h>
#include <kit/GiDrawable.h>
#include <kit/OdError.h>

#include <QPainter>

#include <functional>

namespace
{
// Calls visit for every entity a drawable stands for, in order.
void forEachEntity(const OdArray<OdGiDrawable*>& drawables, const std::function<void(const OdDbEntity*)>& visit)
{
  for (OdGiDrawable* drawable : drawables)
  {
    OdDbObject* object = oddbObjectOf(drawable);
    if (const OdDbEntity* entity = OdDbEntity::cast(object).get())
    {
      visit(entity);
      continue;
    }
    const OdDbBlockTableRecord* block = OdDbBlockTableRecord::cast(object).get();
    if (!block)
      continue;
    // Members are visited in the record's own order, not that of a draw-order table, and a block
    // reference among them counts as one entity.
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      // This pointer keeps the member open during the visit, so visit must not store the raw
      // entity pointer it gets.
      OdDbObjectPtr member = it->objectId().openObject();
      if (const OdDbEntity* entity = OdDbEntity::cast(member.get()).get())
        visit(entity);
    }
  }
}
} // namespace

// Unites the extents of the shown entities; the result stays invalid when none contributes, so
// callers should test isValidExtents().
OdGeExtents3d CKrDrawingPainter::DrawablesExtents(const OdArray<OdGiDrawable*>& drawables)
{
  OdGeExtents3d extents;
  forEachEntity(drawables, [&](const OdDbEntity* entity) {
    if (!KrPaint::isShown(entity))
      return;
    // Caught per entity, so that one which throws does not cost the others their extents.
    try
    {
      OdGeExtents3d one;
      if (entity->getGeomExtents(one) == eOk && one.isValidExtents())
        extents.addExt(one);
    }
    catch (const OdError&)
    {
    }
  });
  return extents;
}

void CKrDrawingPainter::PaintDrawables(QPainter& painter, OdDbDatabase* database,
                                       const OdArray<OdGiDrawable*>& drawables, const OdGeMatrix3d& worldToDevice,
                                       const QColor& background)
{
  // modelSpaceState reads settings through the database at once, so null has to stop here.
  if (!database)
    return;
  KrPaint::State state = KrPaint::modelSpaceState(painter, database, background);
  // paintEntity catches OdError itself and starts at depth 0; a block's members are painted in
  // block coordinates, with no insertion transform.
  forEachEntity(drawables, [&](const OdDbEntity* entity) { KrPaint::paintEntity(entity, worldToDevice, state); });
}
