// A table: rows and columns of cells (text or a block) drawn through an
// anonymous block ("*T<n>") that the table makes from its cells
// (recomputeTableBlock). The table is a block reference placed at its
// upper-left corner; its horizontal direction sets the reference's rotation.
//
// Formatting comes from the table style (OdDbTableStyle) of the table's row
// types (title, header, data) unless a cell overrides it. The row-type forms
// of the setters give the value to every cell of those rows; their getters
// answer for the first such cell. Border (grid line) properties are per
// cell edge: the top, bottom, left and right edges of a cell.
//
// Filing keeps every cell group, known or not, in its place: a cell's
// unknown groups stay with the cell, the table's unknown groups after the
// cells stay there. Per-cell margins and cell style names are kept in memory
// filers (copies, undo) only.
#pragma once

#include <kit/DbBlockReference.h>
#include <kit/DbTableEnums.h>

#include <vector>

class OdDbTableStyle;

namespace OdDb
{
enum CellType { kUnknownCell = 0, kTextCell = 1, kBlockCell = 2 };
}

class KIT_EXPORT OdDbTable : public OdDbBlockReference
{
  ODDB_DECLARE_MEMBERS(OdDbTable);

public:
  ~OdDbTable() override;

  // Style and placement.
  OdDbObjectId tableStyle() const;
  void setTableStyle(const OdDbObjectId& styleId);
  // The direction of the rows (unit, in the plane of the normal); a zero
  // vector raises eInvalidInput.
  OdGeVector3d direction() const;
  void setDirection(const OdGeVector3d& horzVector);
  OdDb::FlowDirection flowDirection() const;
  void setFlowDirection(OdDb::FlowDirection flow);
  bool isTitleSuppressed() const;
  void suppressTitleRow(bool suppress);
  bool isHeaderSuppressed() const;
  void suppressHeaderRow(bool suppress);
  double horzCellMargin() const;
  void setHorzCellMargin(double margin);
  double vertCellMargin() const;
  void setVertCellMargin(double margin);

  // Size. Indexes out of range raise eInvalidIndex; heights and widths that
  // are not positive raise eInvalidInput. New rows and columns take the
  // neighbouring cells' overrides, without contents; merged ranges that they
  // split, or that lose rows or columns, come apart.
  OdUInt32 numRows() const;
  OdUInt32 numColumns() const;
  void setNumRows(OdUInt32 rows);
  void setNumColumns(OdUInt32 columns);
  void insertRows(OdUInt32 row, double height, OdUInt32 rows = 1);
  void deleteRows(OdUInt32 row, OdUInt32 rows = 1);
  void insertColumns(OdUInt32 column, double width, OdUInt32 columns = 1);
  void deleteColumns(OdUInt32 column, OdUInt32 columns = 1);
  double rowHeight(OdUInt32 row) const;
  void setRowHeight(OdUInt32 row, double height);
  void setRowHeight(double height);
  double columnWidth(OdUInt32 column) const;
  void setColumnWidth(OdUInt32 column, double width);
  void setColumnWidth(double width);
  double height() const;
  double width() const;
  // Title for the first row (unless suppressed), header for the next
  // (unless suppressed), data for the others.
  OdDb::RowType rowType(OdUInt32 row) const;

  // Cells.
  OdDb::CellType cellType(OdUInt32 row, OdUInt32 column) const;
  void setCellType(OdUInt32 row, OdUInt32 column, OdDb::CellType type);
  OdString textString(OdUInt32 row, OdUInt32 column) const;
  void setTextString(OdUInt32 row, OdUInt32 column, const OdString& text);
  OdDbObjectId blockTableRecordId(OdUInt32 row, OdUInt32 column) const;
  // Makes the cell a block cell.
  void setBlockTableRecordId(OdUInt32 row, OdUInt32 column, const OdDbObjectId& blockId, bool autoFit = false);
  double blockScale(OdUInt32 row, OdUInt32 column) const;
  void setBlockScale(OdUInt32 row, OdUInt32 column, double scale);
  bool isAutoScale(OdUInt32 row, OdUInt32 column) const;
  // The value's data type (group 90: 4 text) and its format text (300).
  OdInt32 dataType(OdUInt32 row, OdUInt32 column) const;
  OdString dataFormat(OdUInt32 row, OdUInt32 column) const;
  void setDataFormat(OdUInt32 row, OdUInt32 column, const OdString& format);
  // The name of the cell's cell style: the row type's ("_TITLE", "_HEADER",
  // "_DATA") unless one was set.
  OdString cellStyle(OdUInt32 row, OdUInt32 column) const;
  void setCellStyle(OdUInt32 row, OdUInt32 column, const OdString& cellStyle);

  // Formatting of a cell and of row types (rowTypes: RowType bits).
  OdDb::CellAlignment alignment(OdUInt32 row, OdUInt32 column) const;
  void setAlignment(OdUInt32 row, OdUInt32 column, OdDb::CellAlignment alignment);
  OdDb::CellAlignment alignment(OdDb::RowType rowType) const;
  void setAlignment(OdDb::CellAlignment alignment, int rowTypes);
  OdCmColor backgroundColor(OdUInt32 row, OdUInt32 column) const;
  void setBackgroundColor(OdUInt32 row, OdUInt32 column, const OdCmColor& color);
  OdCmColor backgroundColor(OdDb::RowType rowType) const;
  void setBackgroundColor(const OdCmColor& color, int rowTypes);
  bool isBackgroundColorNone(OdUInt32 row, OdUInt32 column) const;
  void setBackgroundColorNone(OdUInt32 row, OdUInt32 column, bool none);
  OdCmColor contentColor(OdUInt32 row, OdUInt32 column) const;
  void setContentColor(OdUInt32 row, OdUInt32 column, const OdCmColor& color);
  OdCmColor contentColor(OdDb::RowType rowType) const;
  void setContentColor(const OdCmColor& color, int rowTypes);
  double textHeight(OdUInt32 row, OdUInt32 column) const;
  void setTextHeight(OdUInt32 row, OdUInt32 column, double height);
  double textHeight(OdDb::RowType rowType) const;
  void setTextHeight(double height, int rowTypes);
  // Text style record ids (cells file the style's name).
  OdDbObjectId textStyle(OdUInt32 row, OdUInt32 column) const;
  void setTextStyle(OdUInt32 row, OdUInt32 column, const OdDbObjectId& styleId);
  OdDbObjectId textStyle(OdDb::RowType rowType) const;
  void setTextStyle(const OdDbObjectId& styleId, int rowTypes);

  // Grid lines. A getter takes one edge (kHorzTop, kHorzBottom, kVertLeft,
  // kVertRight; the inside kinds name the edges between cells: top for
  // horizontal, left for vertical); a setter takes any combination. Other
  // values raise eInvalidInput.
  OdCmColor gridColor(OdUInt32 row, OdUInt32 column, OdDb::GridLineType gridLineType) const;
  void setGridColor(OdUInt32 row, OdUInt32 column, int gridLineTypes, const OdCmColor& color);
  OdCmColor gridColor(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const;
  void setGridColor(const OdCmColor& color, int gridLineTypes, int rowTypes);
  OdDb::LineWeight gridLineWeight(OdUInt32 row, OdUInt32 column, OdDb::GridLineType gridLineType) const;
  void setGridLineWeight(OdUInt32 row, OdUInt32 column, int gridLineTypes, OdDb::LineWeight lineWeight);
  OdDb::LineWeight gridLineWeight(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const;
  void setGridLineWeight(OdDb::LineWeight lineWeight, int gridLineTypes, int rowTypes);
  OdDb::Visibility gridVisibility(OdUInt32 row, OdUInt32 column, OdDb::GridLineType gridLineType) const;
  void setGridVisibility(OdUInt32 row, OdUInt32 column, int gridLineTypes, OdDb::Visibility visible);
  OdDb::Visibility gridVisibility(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const;
  void setGridVisibility(OdDb::Visibility visible, int gridLineTypes, int rowTypes);

  // Margins of a cell: kCellMarginLeft and kCellMarginRight are its
  // horizontal margin, kCellMarginTop and kCellMarginBottom its vertical one
  // (the table's unless set); other values raise eInvalidInput.
  double margin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin margin) const;
  void setMargin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin margin, double value);

  // Merged cells: the range's first cell shows the contents. Ranges that
  // overlap a merged range, or lie outside the table, raise eInvalidInput.
  void mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn);
  void unmergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn);
  bool isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* pMinRow = nullptr, OdUInt32* pMaxRow = nullptr,
                    OdUInt32* pMinColumn = nullptr, OdUInt32* pMaxColumn = nullptr) const;

  // Makes (or remakes) the anonymous block from the cells: grid lines,
  // texts and block references. The table must be in a database
  // (eNotInDatabase); a table whose block is up to date is left as it is
  // unless forced. A changed table in a database also does this when it
  // closes.
  void recomputeTableBlock(bool forceUpdate = true);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbTable();
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetGeomExtents(OdGeExtents3d& extents) const override;
  OdResult subExplode(OdRxObjectPtrArray& entitySet) const override;

private:
  struct Cell;
  struct Item;
  Cell& cellAt(OdUInt32 row, OdUInt32 column);
  const Cell& cellAt(OdUInt32 row, OdUInt32 column) const;
  OdSmartPtr<OdDbTableStyle> style() const;
  void checkRowTypes(int rowTypes) const;
  template <class F>
  void forRowCells(int rowTypes, F&& f);
  template <class F>
  void unmergeWhere(F&& f);
  OdUInt32 firstRowOf(OdDb::RowType rowType) const;
  void edited();
  void buildEntities(std::vector<OdDbEntityPtr>& entities) const;
  void makeBlock();
  void subClose() override;
  // dxfInFields by steps: the table's groups, then its cells', then the tail.
  enum class InPart { kHeader, kCellHead, kCellValue, kCellAfter, kTail };
  void resetFields();
  void readTableGroups(OdDbDxfFiler* pFiler, OdInt32& rows, OdInt32& cols, bool& haveDirection);
  bool readHeaderGroup(OdDbDxfFiler* pFiler, int code, OdInt32& rows, OdInt32& cols, bool& haveDirection);
  InPart nextPart(InPart part, int code, OdInt32 rows, OdInt32 cols);
  bool readTailGroup(OdDbDxfFiler* pFiler, int code);
  void keepGroup(InPart& part, int code, const OdResBufPtr& rb);
  void readMemoryCellFields(OdDbDxfFiler* pFiler);
  void settleDirection(bool haveDirection);

  OdDbHardPointerId m_styleId;
  OdGeVector3d m_direction = OdGeVector3d::kXAxis;
  OdInt32 m_valueFlag = 22;
  OdInt32 m_overrideFlags = 0, m_borderColorOverrides = 0, m_borderWeightOverrides = 0,
          m_borderVisibilityOverrides = 0;
  std::vector<double> m_rowHeights, m_columnWidths;
  std::vector<Cell> m_cells; // row by row
  // Table-wide values that override the style (unset: the style's).
  OdInt16 m_flow = -1;
  OdInt8 m_suppressTitle = -1, m_suppressHeader = -1;
  double m_horzMargin = -1.0, m_vertMargin = -1.0;
  std::vector<Item> m_tail; // groups after the cells, kept as read
  bool m_blockStale = true;
  bool m_blockShared = false; // a copy draws through its original's block until it makes its own
};
typedef OdSmartPtr<OdDbTable> OdDbTablePtr;
