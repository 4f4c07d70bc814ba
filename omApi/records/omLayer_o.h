// The wrapper of a layer (type code 31) and the layer manager of a document
// (33). The per-viewport overrides of a layer and the manager's removals of
// them are defined in omLayerViewportSlots.cpp, over omLayerInViewport.h.
#pragma once

#include "omLayerManager_u.h"
#include "omLayer_f.h"
#include "omLayer_u.h"
#include "object/omRecordImpl.h"

#include <kit/DbLayerTable.h>

class omLayer_o : public omLayer_f<omRecordImpl<omLayer_u, OdDbLayerTableRecord>>
{
public:
  omLayer_o(omObject* parent, const OdDbObjectId& id);

  int get_Name(QString* out) override;
  int get_Shown(bool* out) override;
  int put_Shown(bool shown) override;
  // The current layer is neither frozen nor thawed.
  int put_Frozen(bool frozen) override;
  int get_LineStyle(QString* out) override;
  int put_LineStyle(const QString& name) override;
  int put_LineWeight(omLineWeight_e weight) override;
  // A print style is an entry of the drawing's dictionary of print style names.
  int get_PrintStyle(QString* out) override;
  int put_PrintStyle(const QString& name) override;
  int Rename(const QString& name, omCreateObjectResult_e* result) override;
  int Activate(bool* done) override;
  int get_Color(omColor** out) override;
  int put_Color(omColor* colour) override;
  int get_Transparency(long* out) override;
  int put_Transparency(long percentage) override;
  int put_FrozenInNewViewport(bool frozen) override;

  // Whether this layer is the drawing's current layer.
  bool GetIsActive();

  // The layer in one viewport of a sheet (omLayerViewportSlots.cpp).
  int GetFrozenInViewport(omViewport* viewport, bool* out) override;
  int SetFrozenInViewport(bool frozen, omViewport* viewport) override;
  int GetColorInViewport(omViewport* viewport, bool* isOverride, omColor** out) override;
  int SetColorInViewport(omColor* colour, omViewport* viewport) override;
  int GetLineSyleInViewport(omViewport* viewport, bool* isOverride, QString* out) override;
  int SetLineStyleInViewport(const QString& name, omViewport* viewport) override;
  int GetLineWeightInViewport(omViewport* viewport, bool* isOverride, omLineWeight_e* out) override;
  int SetLineWeightInViewport(omLineWeight_e weight, omViewport* viewport) override;
  int GetTranparencyInViewport(omViewport* viewport, bool* isOverride, long* out) override;
  int SetTranparencyInViewport(long percentage, omViewport* viewport) override;
  int GetPrintStyleInViewport(omViewport* viewport, bool* isOverride, QString* out) override;
  int SetPrintStyleInViewport(const QString& name, omViewport* viewport) override;
  int RemoveColorOverrides() override;
  int RemoveColorOverride(omViewport* viewport) override;
  int RemoveLineStyleOverrides() override;
  int RemoveLineStyleOverride(omViewport* viewport) override;
  int RemoveLineWeightOverrides() override;
  int RemoveLineWeightOverride(omViewport* viewport) override;
  int RemoveTransparencyOverrides() override;
  int RemoveTransparencyOverride(omViewport* viewport) override;
  int RemovePrintStyleOverrides() override;
  int RemovePrintStyleOverride(omViewport* viewport) override;

private:
  OdDbObjectId printStyleDictionary() const;
};

class omLayerManager_o : public omLayerManager_u
{
public:
  explicit omLayerManager_o(omObject* document);

  int IsSame(omLayerManager* other) override;
  int CreateLayer(const QString& name, omLayer** out, omCreateObjectResult_e* result) override;
  int GetLayer(const QString& name, omLayer** out) override;
  int GetActiveLayer(omLayer** out) override;
  int GetLayers(QList<omLayer*>* out) override;
  int RemoveLayer(const QString& name, bool* removed) override;

  // The overrides of a list of layers, removed (omLayerViewportSlots.cpp).
  int RemoveAllOverrides(const QList<omObject*>& layers) override;
  int RemoveViewportOverrides(const QList<omObject*>& layers, omViewport* viewport) override;
  int RemoveColorOverrides(const QList<omObject*>& layers) override;
  int RemoveColorOverride(const QList<omObject*>& layers, omViewport* viewport) override;
  int RemoveLineStyleOverrides(const QList<omObject*>& layers) override;
  int RemoveLineStyleOverride(const QList<omObject*>& layers, omViewport* viewport) override;
  int RemoveLineWeightOverrides(const QList<omObject*>& layers) override;
  int RemoveLineWeightOverride(const QList<omObject*>& layers, omViewport* viewport) override;
  int RemoveTransparencyOverrides(const QList<omObject*>& layers) override;
  int RemoveTransparencyOverride(const QList<omObject*>& layers, omViewport* viewport) override;
  int RemovePrintStyleOverrides(const QList<omObject*>& layers) override;
  int RemovePrintStyleOverride(const QList<omObject*>& layers, omViewport* viewport) override;

private:
  omWrapperHome* document() const;
  OdDbLayerTablePtr table(OdDb::OpenMode mode) const;
};
