// Table styles: the look of a table's title, header and data rows.
#pragma once

#include <kit/CmColor.h>
#include <kit/DbObject.h>
#include <kit/DbEntityEnums.h>
#include <kit/DbTableEnums.h>

#include <vector>

class KIT_EXPORT OdDbTableStyle : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbTableStyle);

public:
  // The values of a new drawing's "Standard" style.
  void setDatabaseDefaults(OdDbDatabase* pDb = nullptr);

  // The style's name is its entry's name in the table style dictionary.
  OdString getName() const;
  OdString description() const;
  void setDescription(const OdString& description);
  OdDb::FlowDirection flowDirection() const;
  void setFlowDirection(OdDb::FlowDirection direction);
  OdInt16 bitFlags() const;
  void setBitFlags(OdInt16 flags);
  bool isTitleSuppressed() const;
  void suppressTitleRow(bool suppress);
  bool isHeaderSuppressed() const;
  void suppressHeaderRow(bool suppress);

  // The name of the cell style of a row type ("_TITLE", "_HEADER", "_DATA"),
  // empty for other values.
  OdString cellStyleName(OdDb::RowType rowType) const;
  // Margins: left and right are the horizontal margin, top and bottom the
  // vertical one, for every cell style; other margins raise eInvalidInput.
  double margin(OdDb::CellMargin margin, const OdString& cellStyle = OdString()) const;
  void setMargin(OdDb::CellMargin margin, double value, const OdString& cellStyle = OdString());
  double horzCellMargin() const { return margin(OdDb::kCellMarginLeft); }
  double vertCellMargin() const { return margin(OdDb::kCellMarginTop); }

  // Per row type (the bits of the rows a setter changes may be combined; a
  // getter takes one row type). A row type of no row raises eInvalidInput.
  OdString textStyleName(OdDb::RowType rowType) const;
  void setTextStyleName(const OdString& name, int rowTypes);
  double textHeight(OdDb::RowType rowType) const;
  void setTextHeight(double height, int rowTypes);
  OdDb::CellAlignment alignment(OdDb::RowType rowType) const;
  void setAlignment(OdDb::CellAlignment alignment, int rowTypes);
  OdCmColor color(OdDb::RowType rowType) const;
  void setColor(const OdCmColor& color, int rowTypes);
  OdCmColor backgroundColor(OdDb::RowType rowType) const;
  void setBackgroundColor(const OdCmColor& color, int rowTypes);
  bool isBackgroundColorNone(OdDb::RowType rowType) const;
  void setBackgroundColorNone(bool none, int rowTypes);
  // Grid lines: a getter takes one grid line type, a setter any combination.
  OdDb::LineWeight gridLineWeight(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const;
  void setGridLineWeight(OdDb::LineWeight lineWeight, int gridLineTypes, int rowTypes);
  OdCmColor gridColor(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const;
  void setGridColor(const OdCmColor& color, int gridLineTypes, int rowTypes);
  OdDb::Visibility gridVisibility(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const;
  void setGridVisibility(OdDb::Visibility visible, int gridLineTypes, int rowTypes);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbTableStyle();

private:
  struct Grid
  {
    OdInt16 lineWeight = -2; // by block
    OdInt16 visibility = 0;
    OdCmColor color;
  };
  struct Row
  {
    OdString textStyle = L"Standard";
    double textHeight = 0.18;
    OdInt16 alignment = OdDb::kTopCenter;
    OdCmColor color;
    OdCmColor background;
    bool backgroundNone = true;
    OdInt32 dataType = 4;
    OdInt32 unitType = 0;
    OdString format;
    Grid grids[6]; // top, inside horizontal, bottom, left, inside vertical, right
  };
  void reset();
  const Row& row(OdDb::RowType rowType) const;
  template <class F>
  void forRows(int rowTypes, F&& f);
  static int gridIndex(OdDb::GridLineType gridLineType);

  bool m_hasVersion = false;
  OdInt16 m_version = 0;
  OdString m_description;
  OdInt16 m_flow = 0, m_flags = 0;
  double m_horzMargin = 0.06, m_vertMargin = 0.06;
  bool m_suppressTitle = false, m_suppressHeader = false;
  Row m_rows[3]; // data, title, header (the file's order)
  // Groups after the three rows (newer files' cell styles), kept as read.
  std::vector<OdResBufPtr> m_tail;
};
typedef OdSmartPtr<OdDbTableStyle> OdDbTableStylePtr;
