/*
 * Reads and writes how a layer looks in a single viewport. Most calls go through withLayer, which
 * finds the viewport's id, opens the layer record for reading or writing and hands both to a small
 * lambda whose result becomes the answer. The frozen state takes another path, since it is asked
 * of the viewport entity and not of the layer record. Finding the id can itself change the
 * drawing, because a viewport not yet in it is entered on the way, even for a read. Getters check
 * their out pointers before that happens.
 */
#include "omLayerInViewport.h"

#include "base/omWrapperHome.h"
#include "object/omDbObject.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <om/omColor.h>
#include <om/omViewport.h>

#include <kernel/KrString.h>

#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbViewport.h>
#include <kit/OdError.h>

namespace
{
// The viewport's id; a viewport not in the drawing yet is entered in it, without an owner.
OdDbObjectId viewportIdOf(omWrapperHome* document, omViewport* viewport)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(viewport);
  OdDbViewportPtr entity =
      wrapper != nullptr ? OdDbViewport::cast(wrapper->GetObjectPtr(true, false).get()) : OdDbViewportPtr();
  if (entity.isNull())
    return OdDbObjectId();
  if (!entity->objectId().isNull())
    return entity->objectId();
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : nullptr;
  if (database == nullptr)
    return OdDbObjectId();
  const OdDbObjectId id = database->addOdDbObject(entity.get());
  // Ties the wrapper to the id its entity has just been given; a null id is not passed on.
  if (!id.isNull())
    wrapper->SetObjectId(id);
  return id;
}

OdDbLayerTableRecordPtr openLayer(const OdDbObjectId& layerId, bool forWrite)
{
  return OdDbLayerTableRecord::cast(layerId.openObject(forWrite ? OdDb::kForWrite : OdDb::kForRead).get());
}

// Resolves the viewport, opens the layer and runs the call; an error gives 0.
template <class Call>
int withLayer(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport, bool forWrite, Call call)
{
  if (viewport == nullptr)
    return 0;
  try
  {
    const OdDbObjectId viewportId = viewportIdOf(document, viewport);
    // Without a viewport id the layer is not opened at all, so a lost viewport and a missing layer
    // both end in the same 0.
    OdDbLayerTableRecordPtr layer = viewportId.isNull() ? OdDbLayerTableRecordPtr() : openLayer(layerId, forWrite);
    if (layer.isNull())
      return 0;
    return call(*layer, viewportId);
  }
  catch (const OdError&)
  {
    return 0;
  }
}
} // namespace

// Asks the viewport entity directly instead of going through viewportIdOf, so reading the frozen
// state does not enter a new viewport in the drawing. The document is not used.
int omLayerInViewport::GetFrozen(omWrapperHome*, const OdDbObjectId& layerId, omViewport* viewport, bool* out)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(viewport);
  if (wrapper == nullptr || out == nullptr)
    return 0;
  OdDbViewportPtr entity = OdDbViewport::cast(wrapper->GetObjectPtr(false, false).get());
  // The layer is opened only to prove that the id names a layer; the record is dropped at once.
  if (entity.isNull() || openLayer(layerId, false).isNull())
    return 0;
  *out = entity->isLayerFrozenInViewport(layerId);
  return 1;
}

// The current layer is neither frozen nor thawed in a viewport.
int omLayerInViewport::SetFrozen(omWrapperHome* document, const OdDbObjectId& layerId, bool frozen,
                                 omViewport* viewport)
{
  omDbObject* wrapper = dynamic_cast<omDbObject*>(viewport);
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : nullptr;
  // Comparing with the current layer needs a database; without one the comparison is skipped and
  // the call goes on.
  if (wrapper == nullptr || (database != nullptr && database->getCLAYER() == layerId))
    return 0;
  try
  {
    OdDbViewportPtr entity = OdDbViewport::cast(wrapper->GetObjectPtr(true, false).get());
    // The same proof, this time for writing: if the layer cannot be opened so, the viewport is
    // left unchanged.
    if (entity.isNull() || openLayer(layerId, true).isNull())
      return 0;
    OdDbObjectIdArray ids;
    ids.append(layerId);
    frozen ? entity->freezeLayersInViewport(ids) : entity->thawLayersInViewport(ids);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

int omLayerInViewport::GetColor(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport,
                                bool* isOverride, omColor** out)
{
  if (isOverride == nullptr || out == nullptr)
    return 0;
  *out = nullptr;
  return withLayer(document, layerId, viewport, false, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    // Created only once the viewport and the layer are found, so out stays null when either is
    // missing. The new object is handed over through out, and no pointer to it is kept here.
    omColor_o* colour = new omColor_o(omWrapperLinks::application());
    colour->SetOdColor(layer.color(id, isOverride));
    *out = colour;
    return 1;
  });
}

int omLayerInViewport::SetColor(omWrapperHome* document, const OdDbObjectId& layerId, omColor* colour,
                                omViewport* viewport)
{
  // The kit colour is read from omColor_o, so a null or another kind of colour is refused before
  // the viewport is touched.
  omColor_o* value = dynamic_cast<omColor_o*>(colour);
  if (value == nullptr)
    return 0;
  return withLayer(document, layerId, viewport, true, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    layer.setColor(value->GetOdColor(), id);
    return 1;
  });
}

int omLayerInViewport::GetLineStyle(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport,
                                    bool* isOverride, QString* out)
{
  if (isOverride == nullptr || out == nullptr)
    return 0;
  out->clear();
  return withLayer(document, layerId, viewport, false, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    // The layer gives the line style as an id, so its name takes a second opening, that of the
    // line style's own record. If that record is missing, the text stays empty.
    OdDbLinetypeTableRecordPtr linetype =
        OdDbLinetypeTableRecord::cast(layer.linetypeObjectId(id, isOverride).openObject().get());
    if (linetype.isNull())
      return 0;
    *out = CKrString(linetype->getName()).toQString();
    return 1;
  });
}

int omLayerInViewport::SetLineStyle(omWrapperHome* document, const OdDbObjectId& layerId, const QString& name,
                                    omViewport* viewport)
{
  // Without a document the drawing is taken from the layer's id; a document that has no drawing
  // gets no such fallback.
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : layerId.database();
  OdDbLinetypeTablePtr table =
      database != nullptr ? OdDbLinetypeTable::cast(database->getLinetypeTableId().openObject().get())
                          : OdDbLinetypeTablePtr();
  // The name must already be in the drawing's linetype table, as nothing is loaded here. Looking
  // it up first means that an unknown name answers 0 before a new viewport could be entered.
  const OdDbObjectId linetype = table.isNull() ? OdDbObjectId() : table->getAt(CKrString(name).toOdString());
  if (linetype.isNull())
    return 0;
  return withLayer(document, layerId, viewport, true, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    layer.setLinetype(linetype, id);
    return 1;
  });
}

int omLayerInViewport::GetLineWeight(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport,
                                     bool* isOverride, omLineWeight_e* out)
{
  if (isOverride == nullptr || out == nullptr)
    return 0;
  // The kit's number is taken over unchanged, so omLineWeight_e and the kit's enumeration must
  // agree value by value.
  return withLayer(document, layerId, viewport, false, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    *out = static_cast<omLineWeight_e>(layer.lineWeight(id, isOverride));
    return 1;
  });
}

int omLayerInViewport::SetLineWeight(omWrapperHome* document, const OdDbObjectId& layerId, omLineWeight_e weight,
                                     omViewport* viewport)
{
  return withLayer(document, layerId, viewport, true, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    layer.setLineWeight(static_cast<OdDb::LineWeight>(weight), id);
    return 1;
  });
}

int omLayerInViewport::GetTransparency(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport,
                                       bool* isOverride, long* out)
{
  if (isOverride == nullptr || out == nullptr)
    return 0;
  *out = 0;
  return withLayer(document, layerId, viewport, false, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    const OdCmTransparency alpha = layer.transparency(id, isOverride);
    // Only a transparency given as an alpha value can be told in percent; other kinds answer 0,
    // with out left at 0.
    if (!alpha.isByAlpha())
      return 0;
    *out = OdCmTransparency::transparencyPercentFromAlpha(alpha.alpha());
    return 1;
  });
}

int omLayerInViewport::SetTransparency(omWrapperHome* document, const OdDbObjectId& layerId, long percentage,
                                       omViewport* viewport)
{
  return withLayer(document, layerId, viewport, true, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    // As an unsigned number a negative value turns huge, so one comparison guards both ends: 0 and
    // 90 pass, 91 and -1 are refused.
    if (static_cast<unsigned long>(percentage) > 90)
      return 0;
    // Callers speak in percent while the kit takes alpha, so the value is converted here and
    // converted back in GetTransparency.
    layer.setTransparency(OdCmTransparency(OdCmTransparency::alphaFromTransparencyPercent(double(percentage))), id);
    return 1;
  });
}

int omLayerInViewport::GetPrintStyle(omWrapperHome* document, const OdDbObjectId& layerId, omViewport* viewport,
                                     bool* isOverride, QString* out)
{
  if (isOverride == nullptr || out == nullptr)
    return 0;
  out->clear();
  return withLayer(document, layerId, viewport, false, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    *out = CKrString(layer.plotStyleName(id, isOverride)).toQString();
    return 1;
  });
}

int omLayerInViewport::SetPrintStyle(omWrapperHome* document, const OdDbObjectId& layerId, const QString& name,
                                     omViewport* viewport)
{
  return withLayer(document, layerId, viewport, true, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    layer.setPlotStyleName(CKrString(name).toOdString(), id);
    return 1;
  });
}

int omLayerInViewport::RemoveOverride(omWrapperHome* document, const OdDbObjectId& layerId, int kinds,
                                      omViewport* viewport)
{
  return withLayer(document, layerId, viewport, true, [&](OdDbLayerTableRecord& layer, const OdDbObjectId& id) {
    layer.removeViewportOverrides(id, kinds);
    return 1;
  });
}

// The viewports of the sheets (never the model's) lose the overrides of those kinds.
int omLayerInViewport::RemoveOverrides(omWrapperHome* document, const OdDbObjectId& layerId, int kinds)
{
  OdDbDatabase* database = document != nullptr ? document->GetKrDatabase() : nullptr;
  if (database == nullptr)
    return 0;
  try
  {
    // If the dictionary cannot be had, the iterator is null and the loop does not run; the answer
    // is still 1 when the layer opens.
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(database->getLayoutDictionaryId(true).openObject().get());
    OdDbObjectIdArray viewports;
    for (OdDbDictionaryIteratorPtr it = layouts.isNull() ? OdDbDictionaryIteratorPtr() : layouts->newIterator();
         !it.isNull() && !it->done(); it->next())
    {
      OdDbLayoutPtr layout = OdDbLayout::cast(it->getObject().get());
      if (layout.isNull() || layout->getBlockTableRecordId() == database->getModelSpaceId())
        continue;
      OdDbObjectIdArray ids;
      layout->getViewportArray(ids);
      viewports.append(ids);
    }
    // Opened after the walk through the layouts, so an error while collecting the viewports leaves
    // the layer untouched.
    OdDbLayerTableRecordPtr layer = openLayer(layerId, true);
    if (layer.isNull())
      return 0;
    for (const OdDbObjectId& id : viewports)
      layer->removeViewportOverrides(id, kinds);
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}
