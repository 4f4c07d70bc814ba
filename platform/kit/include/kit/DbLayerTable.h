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
