// The layer wrapper's operations in one viewport of a sheet and the layer
// manager's removals of them, over the functions that take the layer's id
// (omLayerInViewport.h).
#include "omLayer_o.h"

#include "omLayerInViewport.h"

#include "base/omWrapperHome.h"

#include <kit/DbLayerTable.h>
#include <kit/OdError.h>

namespace
{
const int kColour = OdDbLayerTableRecord::kColorOverride;
const int kLinetype = OdDbLayerTableRecord::kLinetypeOverride;
const int kWeight = OdDbLayerTableRecord::kLineWeightOverride;
const int kAlpha = OdDbLayerTableRecord::kTransparencyOverride;
const int kStyle = OdDbLayerTableRecord::kPlotStyleOverride;
} // namespace

int omLayer_o::GetFrozenInViewport(omViewport* viewport, bool* out)
{
  return omLayerInViewport::GetFrozen(GetomDoc(), GetObjectId(), viewport, out);
}
int omLayer_o::SetFrozenInViewport(bool frozen, omViewport* viewport)
{
  return omLayerInViewport::SetFrozen(GetomDoc(), GetObjectId(), frozen, viewport);
}
int omLayer_o::GetColorInViewport(omViewport* viewport, bool* isOverride, omColor** out)
{
  return omLayerInViewport::GetColor(GetomDoc(), GetObjectId(), viewport, isOverride, out);
}
int omLayer_o::SetColorInViewport(omColor* colour, omViewport* viewport)
{
  return omLayerInViewport::SetColor(GetomDoc(), GetObjectId(), colour, viewport);
}
int omLayer_o::GetLineSyleInViewport(omViewport* viewport, bool* isOverride, QString* out)
{
  return omLayerInViewport::GetLineStyle(GetomDoc(), GetObjectId(), viewport, isOverride, out);
}
int omLayer_o::SetLineStyleInViewport(const QString& name, omViewport* viewport)
{
  return omLayerInViewport::SetLineStyle(GetomDoc(), GetObjectId(), name, viewport);
}
int omLayer_o::GetLineWeightInViewport(omViewport* viewport, bool* isOverride, omLineWeight_e* out)
{
  return omLayerInViewport::GetLineWeight(GetomDoc(), GetObjectId(), viewport, isOverride, out);
}
int omLayer_o::SetLineWeightInViewport(omLineWeight_e weight, omViewport* viewport)
{
  return omLayerInViewport::SetLineWeight(GetomDoc(), GetObjectId(), weight, viewport);
}
int omLayer_o::GetTranparencyInViewport(omViewport* viewport, bool* isOverride, long* out)
{
  return omLayerInViewport::GetTransparency(GetomDoc(), GetObjectId(), viewport, isOverride, out);
}
int omLayer_o::SetTranparencyInViewport(long percentage, omViewport* viewport)
{
  return omLayerInViewport::SetTransparency(GetomDoc(), GetObjectId(), percentage, viewport);
}
int omLayer_o::GetPrintStyleInViewport(omViewport* viewport, bool* isOverride, QString* out)
{
  return omLayerInViewport::GetPrintStyle(GetomDoc(), GetObjectId(), viewport, isOverride, out);
}
int omLayer_o::SetPrintStyleInViewport(const QString& name, omViewport* viewport)
{
  return omLayerInViewport::SetPrintStyle(GetomDoc(), GetObjectId(), name, viewport);
}
int omLayer_o::RemoveColorOverrides() { return omLayerInViewport::RemoveOverrides(GetomDoc(), GetObjectId(), kColour); }
int omLayer_o::RemoveColorOverride(omViewport* viewport)
{
  return omLayerInViewport::RemoveOverride(GetomDoc(), GetObjectId(), kColour, viewport);
}
int omLayer_o::RemoveLineStyleOverrides()
{
  return omLayerInViewport::RemoveOverrides(GetomDoc(), GetObjectId(), kLinetype);
}
int omLayer_o::RemoveLineStyleOverride(omViewport* viewport)
{
  return omLayerInViewport::RemoveOverride(GetomDoc(), GetObjectId(), kLinetype, viewport);
}
int omLayer_o::RemoveLineWeightOverrides() { return omLayerInViewport::RemoveOverrides(GetomDoc(), GetObjectId(), kWeight); }
int omLayer_o::RemoveLineWeightOverride(omViewport* viewport)
{
  return omLayerInViewport::RemoveOverride(GetomDoc(), GetObjectId(), kWeight, viewport);
}
int omLayer_o::RemoveTransparencyOverrides() { return omLayerInViewport::RemoveOverrides(GetomDoc(), GetObjectId(), kAlpha); }
int omLayer_o::RemoveTransparencyOverride(omViewport* viewport)
{
  return omLayerInViewport::RemoveOverride(GetomDoc(), GetObjectId(), kAlpha, viewport);
}
int omLayer_o::RemovePrintStyleOverrides() { return omLayerInViewport::RemoveOverrides(GetomDoc(), GetObjectId(), kStyle); }
int omLayer_o::RemovePrintStyleOverride(omViewport* viewport)
{
  return omLayerInViewport::RemoveOverride(GetomDoc(), GetObjectId(), kStyle, viewport);
}

namespace
{
// Each element must be a layer wrapper: one that is not stops the walk with 0
// (the layers before it keep what was done to them).
template <class Each>
int forEachLayer(const QList<omObject*>& layers, Each each)
{
  if (layers.isEmpty())
    return 0;
  for (omObject* object : layers)
  {
    omLayer_o* layer = dynamic_cast<omLayer_o*>(object);
    if (layer == nullptr || each(*layer) != 1)
      return 0;
  }
  return 1;
}
} // namespace

int omLayerManager_o::RemoveAllOverrides(const QList<omObject*>& layers)
{
  return forEachLayer(layers, [](omLayer_o& layer) {
    try
    {
      OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::cast(layer.GetObjectId().openObject(OdDb::kForWrite).get());
      if (record.isNull())
        return 0;
      record->removeViewportOverrides(OdDbObjectId(), OdDbLayerTableRecord::kAllOverrides);
      return 1;
    }
    catch (const OdError&)
    {
      return 0;
    }
  });
}

int omLayerManager_o::RemoveViewportOverrides(const QList<omObject*>& layers, omViewport* viewport)
{
  if (viewport == nullptr)
    return 0;
  return forEachLayer(layers, [&](omLayer_o& layer) {
    return omLayerInViewport::RemoveOverride(document(), layer.GetObjectId(), OdDbLayerTableRecord::kAllOverrides,
                                             viewport);
  });
}

#define OM_MANAGER_REMOVAL(All, One, kind)                                                                   \
  int omLayerManager_o::All(const QList<omObject*>& layers)                                                  \
  {                                                                                                          \
    if (document() == nullptr || document()->GetKrDatabase() == nullptr)                                    \
      return 0;                                                                                              \
    return forEachLayer(layers, [&](omLayer_o& layer) {                                                      \
      return omLayerInViewport::RemoveOverrides(document(), layer.GetObjectId(), kind);                     \
    });                                                                                                      \
  }                                                                                                          \
  int omLayerManager_o::One(const QList<omObject*>& layers, omViewport* viewport)                            \
  {                                                                                                          \
    if (viewport == nullptr)                                                                                 \
      return 0;                                                                                              \
    return forEachLayer(layers, [&](omLayer_o& layer) {                                                      \
      return omLayerInViewport::RemoveOverride(document(), layer.GetObjectId(), kind, viewport);            \
    });                                                                                                      \
  }
OM_MANAGER_REMOVAL(RemoveColorOverrides, RemoveColorOverride, kColour)
OM_MANAGER_REMOVAL(RemoveLineStyleOverrides, RemoveLineStyleOverride, kLinetype)
OM_MANAGER_REMOVAL(RemoveLineWeightOverrides, RemoveLineWeightOverride, kWeight)
OM_MANAGER_REMOVAL(RemoveTransparencyOverrides, RemoveTransparencyOverride, kAlpha)
OM_MANAGER_REMOVAL(RemovePrintStyleOverrides, RemovePrintStyleOverride, kStyle)
