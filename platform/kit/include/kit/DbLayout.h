// Layouts: the model and the paper sheets of a drawing. A layout is the
// plot settings of its sheet plus its name, its place among the tabs and the
// block table record that holds its entities.
#pragma once

#include <kit/DbPlotSettings.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

class KIT_EXPORT OdDbLayout : public OdDbPlotSettings
{
  ODDB_DECLARE_MEMBERS(OdDbLayout);

public:
  OdString getLayoutName() const;
  // The layout's own name; renaming its dictionary entry too is the
  // database's renameLayout.
  void setLayoutName(const OdString& name);
  // The place of the tab: 0 is the model, the sheets follow from 1.
  int getTabOrder() const;
  void setTabOrder(int order);
  bool getTabSelected() const;
  void setTabSelected(bool selected);
  OdDbObjectId getBlockTableRecordId() const;
  void setBlockTableRecordId(const OdDbObjectId& id);
  OdDbObjectId activeViewportId() const;
  void setActiveViewportId(const OdDbObjectId& id);
  // The viewports of the sheet's block in the block's order; the first is
  // the sheet's own (overall) viewport. None for the model or a layout
  // without a block.
  void getViewportArray(OdDbObjectIdArray& viewportIds) const;
  OdDbObjectId overallVportId() const;

  // Flags of group 70: 1 line type scaling by viewport, 2 limits checking.
  OdInt16 layoutFlags() const;
  void setLayoutFlags(OdInt16 flags);
  void getLimits(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const;
  void setLimits(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);
  void getExtents(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const;
  void setExtents(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint);
  OdGePoint3d getInsBase() const;
  void setInsBase(const OdGePoint3d& point);
  double getElevation() const;
  void setElevation(double elevation);
  void getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const;
  void setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis);
  OdInt16 orthographicUcsType() const;
  void setOrthographicUcsType(OdInt16 type);

  // A preview picture of the sheet; kept in memory, not filed in drawings.
  void getPreviewImage(OdBinaryData& data) const;
  void setPreviewImage(const OdBinaryData& data);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbLayout();

private:
  void resetLayout();

  OdString m_layoutName;
  OdInt16 m_layoutFlags = 1;
  int m_tabOrder = 0;
  bool m_tabSelected = false;
  OdGePoint2d m_limMin, m_limMax;
  OdGePoint3d m_insBase, m_extMin, m_extMax;
  double m_elevation = 0.0;
  OdGePoint3d m_ucsOrigin;
  OdGeVector3d m_ucsX, m_ucsY;
  OdInt16 m_orthoType = 0;
  OdDbSoftPointerId m_blockId;
  OdDbSoftPointerId m_activeViewportId;
  OdDbSoftPointerId m_namedUcsId, m_baseUcsId;
  OdBinaryData m_preview;
  std::vector<OdResBufPtr> m_unknownLayout;
};
typedef OdSmartPtr<OdDbLayout> OdDbLayoutPtr;
