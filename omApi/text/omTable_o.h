// The wrapper of a table (type code 89): its style, placement, cells,
// rows, columns, merged ranges and the formatting of row types (title,
// header, data) and of single cells.
#pragma once

#include "object/omFillEntity.h"
#include "omTable_u.h"

#include <kit/DbTable.h>

class omTable_o : public omFillEntity<omTable_u, OdDbTable>
{
public:
  omTable_o(omObject* parent, const OdDbObjectId& id);
  omTable_o(omObject* parent, const OdSmartPtr<OdDbTable>& table);

  // The kit's row type of a cell type (0 for none of title, header, data).
  static OdDb::RowType GetRowType(omTableCellType_e type);
  // An alignment from 2 to 9 as it is, any other as top left (1).
  static OdDb::CellAlignment GetTableCellAlignment(omTableCellAlignment_e alignment);
  static omTableCellAlignment_e GetTableCellAlignment(OdDb::CellAlignment alignment);
  // One of the six grid lines or their five unions, else 0.
  static OdDb::GridLineType GetGridLineType(omTableBordersLineType_e type);
  // The cell texts as comma-separated values (RFC 4180): a field holding a
  // comma, a quote or a line end is quoted, its quotes doubled.
  static QString csvField(const QString& text);

  int put_TableStyle(omTableStyle* style) override;
  int get_TableStyle(omTableStyle** out) override;
  int GetNormal(omMathVector** out) override;
  int SetNormal(omMathVector* normal) override;
  int GetText(long row, long column, QString* out) override;
  int SetText(long row, long column, const QString& text) override;
  int DeleteColumn(long column, bool* done) override;
  int DeleteRow(long row, bool* done) override;
  int TotalColumnCount(long* out) override;
  int TotalRowCount(long* out) override;
  int InsertColumn(long column, double width, bool* done) override;
  int InsertRow(long row, double height, bool* done) override;
  int GetRowHeight(long row, double* out) override;
  int SetRowHeight(double height) override;
  int SetRowHeightAt(long row, double height) override;
  int GetColumnWidth(long column, double* out) override;
  int SetColumnWidth(double width) override;
  int SetColumnWidthAt(long column, double width) override;
  // One record per row (a title row: its first cell only); 0 when the file cannot be written.
  int SaveAsCSVFile(const QString& path, bool* done) override;
  int GetPosition(double* x, double* y, double* z) override;
  int SetPosition(double x, double y, double z) override;
  int get_Direction(omTableDirection_e* out) override;
  // The table stays where it is: the insertion point moves by its height.
  int put_Direction(omTableDirection_e direction) override;
  int GetCellType(long row, long column, omTableCellType_e* out) override;
  // A negative row or column selects every row or column.
  int SetCellType(long row, long column, omTableCellType_e type) override;
  int MergeCells(long minRow, long maxRow, long minColumn, long maxColumn) override;
  int UnmergeCells(long minRow, long maxRow, long minColumn, long maxColumn) override;
  int GetAlignment(omTableCellType_e type, omTableCellAlignment_e* out) override;
  int SetAlignment(omTableCellType_e type, omTableCellAlignment_e alignment) override;
  int GetCellAlignment(long row, long column, omTableCellAlignment_e* out) override;
  int SetCellAlignment(long row, long column, omTableCellAlignment_e alignment) override;
  int GetBackgroundColor(omTableCellType_e type, omColor** out) override;
  int SetBackgroundColor(omTableCellType_e type, omColor* color) override;
  int GetCellBackgroundColor(long row, long column, omColor** out) override;
  int SetCellBackgroundColor(long row, long column, omColor* color) override;
  int GetBordersColor(omTableCellType_e type, omTableBordersLineType_e lines, omColor** out) override;
  int SetBordersColor(omTableCellType_e type, omTableBordersLineType_e lines, omColor* color) override;
  int GetCellBordersColor(long row, long column, omTableBordersLineType_e lines, omColor** out) override;
  int SetCellBordersColor(long row, long column, omTableBordersLineType_e lines, omColor* color) override;
  int GetBordersLineWeight(omTableCellType_e type, omTableBordersLineType_e lines, omLineWeight_e* out) override;
  int SetBordersLineWeight(omTableCellType_e type, omTableBordersLineType_e lines, omLineWeight_e weight) override;
  int GetCellBordersLineWeight(long row, long column, omTableBordersLineType_e lines, omLineWeight_e* out) override;
  int SetCellBordersLineWeight(long row, long column, omTableBordersLineType_e lines, omLineWeight_e weight) override;
  int GetBordersVisibility(omTableCellType_e type, omTableBordersLineType_e lines, bool* out) override;
  int SetBordersVisibility(omTableCellType_e type, omTableBordersLineType_e lines, bool visible) override;
  int GetCellBordersVisibility(long row, long column, omTableBordersLineType_e lines, bool* out) override;
  int SetCellBordersVisibility(long row, long column, omTableBordersLineType_e lines, bool visible) override;
  int GetHorizontalMargin(double* out) override;
  int SetHorizontalMargin(double margin) override;
  // The left margin of the cell.
  int GetCellHorizontalMargin(long row, long column, double* out) override;
  int SetCellHorizontalMargin(long row, long column, double margin) override;
  int GetVerticalMargin(double* out) override;
  int SetVerticalMargin(double margin) override;
  // The top margin of the cell.
  int GetCellVerticalMargin(long row, long column, double* out) override;
  int SetCellVerticalMargin(long row, long column, double margin) override;
  int GetTextColor(omTableCellType_e type, omColor** out) override;
  int SetTextColor(omTableCellType_e type, omColor* color) override;
  int GetCellTextColor(long row, long column, omColor** out) override;
  int SetCellTextColor(long row, long column, omColor* color) override;
  int GetTextHeight(omTableCellType_e type, double* out) override;
  int SetTextHeight(omTableCellType_e type, double height) override;
  int GetCellTextHeight(long row, long column, double* out) override;
  int SetCellTextHeight(long row, long column, double height) override;
  // Text styles by their names in the drawing's text style table.
  int GetTextStyle(omTableCellType_e type, QString* out) override;
  int SetTextStyle(omTableCellType_e type, const QString& name) override;
  int GetCellTextStyle(long row, long column, QString* out) override;
  int SetCellTextStyle(long row, long column, const QString& name) override;

private:
  // Reads from the table open for read (kit errors and indexes beyond the table: 0).
  template <class T, class Read>
  int readTable(T* out, Read read);
  // Reads one value of a cell that lies in the table.
  template <class T, class Read>
  int readCell(long row, long column, T* out, Read read);
  // Changes a cell that lies in the table.
  template <class Change>
  int changeCell(long row, long column, Change apply);
  // A new colour object of one colour of the table.
  template <class Read>
  int readColor(omColor** out, Read read);
  OdDbObjectId textStyleId(OdDbTable* table, const QString& name);
};
