// Layers: the table "LAYER" and its records.
#pragma once

#include <kit/CmColor.h>
#include <kit/CmTransparency.h>
#include <kit/DbEntityEnums.h>
#include <kit/DbSymbolTable.h>

class KIT_EXPORT OdDbLayerTableRecord : public OdDbSymbolTableRecord
{
  ODDB_DECLARE_MEMBERS(OdDbLayerTableRecord);

public:
  OdCmColor color() const;
  void setColor(const OdCmColor& color);
  // The line type record; a layer read before its line type was known
  // resolves the name it read on first use; a layer given none draws with
  // "Continuous".
  OdDbObjectId linetypeObjectId() const;
  void setLinetypeObjectId(const OdDbObjectId& id);
  OdDb::LineWeight lineWeight() const;
  void setLineWeight(OdDb::LineWeight lineWeight);
  // The plot style name object (named plot styles).
  OdDbObjectId plotStyleNameId() const;
  void setPlotStyleName(const OdDbObjectId& id);
  OdDbObjectId materialId() const;
  void setMaterialId(const OdDbObjectId& id);
  bool isOff() const;
  void setIsOff(bool off);
  bool isFrozen() const;
  void setIsFrozen(bool frozen);
  bool VPDFLT() const; // frozen in new viewports
  void setVPDFLT(bool frozen);
  bool isLocked() const;
  void setIsLocked(bool locked);
  bool isPlottable() const;
  void setIsPlottable(bool plottable);
  bool isHidden() const;
  void setIsHidden(bool hidden);
  OdCmTransparency transparency() const;
  void setTransparency(const OdCmTransparency& transparency);
  OdString description() const;
  void setDescription(const OdString& description);

  // The layer as one viewport of a sheet shows it: colour, line type, line
  // weight, transparency and print style of its own there. They are kept in
  // the layer's extension dictionary as drawing files keep them (one record
  // per property, "ADSK_XREC_LAYER_COLOR_OVR" ..., each a list of viewport
  // and value); without an override of a viewport the layer's own value
  // holds. Setting the layer's own value through these is a removal.
  OdCmColor color(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  void setColor(const OdCmColor& color, const OdDbObjectId& viewportId);
  OdDbObjectId linetypeObjectId(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  void setLinetype(const OdDbObjectId& linetypeId, const OdDbObjectId& viewportId);
  OdDb::LineWeight lineWeight(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  void setLineWeight(OdDb::LineWeight lineWeight, const OdDbObjectId& viewportId);
  OdCmTransparency transparency(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  void setTransparency(const OdCmTransparency& transparency, const OdDbObjectId& viewportId);
  OdString plotStyleName(const OdDbObjectId& viewportId, bool* isOverride = nullptr) const;
  void setPlotStyleName(const OdString& name, const OdDbObjectId& viewportId);
  // The property kinds of the overrides, for their removal.
  enum ViewportOverride
  {
    kColorOverride = 1,
    kLinetypeOverride = 2,
    kLineWeightOverride = 4,
    kTransparencyOverride = 8,
    kPlotStyleOverride = 16,
    kAllOverrides = 31
  };
  // Removes the overrides of those kinds for the viewport (all viewports for a null id).
  void removeViewportOverrides(const OdDbObjectId& viewportId, int kinds = kAllOverrides);
  bool hasOverrides(const OdDbObjectId& viewportId) const;
  // Layer "0" cannot be erased (eCannotBeErasedByCaller).
  OdResult subErase(bool erasing) override;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbLayerTableRecord();
  // Layer "0" keeps its name.
  bool hasFixedName() const override;

private:
  OdCmColor m_color;
  OdInt16 m_trueColorIndex = 0; // the index a file gave with a true colour (0: none)
  OdDbObjectId m_linetypeId;
  OdString m_linetypeName; // as read, until resolved
  OdInt16 m_lineWeight = OdDb::kLnWtByLwDefault;
  OdDbObjectId m_plotStyleId;
  OdDbObjectId m_materialId;
  OdInt16 m_layerFlags = 0; // 1 frozen, 2 frozen in new viewports, 4 locked
  bool m_off = false;
  bool m_plottable = true;
  bool m_hidden = false;
  OdCmTransparency m_transparency;
  OdString m_description;
};
typedef OdSmartPtr<OdDbLayerTableRecord> OdDbLayerTableRecordPtr;

ODDB_DECLARE_SYMBOL_TABLE(OdDbLayerTable, OdDbLayerTableRecord);
