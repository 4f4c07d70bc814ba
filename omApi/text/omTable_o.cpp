/*
 * Wraps a table entity: its text, rows, columns, merging, position and flow, its formatting by row
 * type or by single cell, and its export as comma-separated text. Calls return 1 for success and 0
 * for refusal. Reads go through readTable or readCell, which open the table, check the indexes and
 * turn a thrown OdError into 0; colors pass through readColor on top of that. Writes go through
 * change, changeCell or, where a result code is needed, changeResult. The static translators from
 * interface numbers to kit enums also serve the table style wrapper, so a number added there takes
 * effect in both.
 */
#include "omTable_o.h"

#include "object/omWrapperLookup.h"
#include "omTableStyle_o.h"
#include "values/omValueObjects.h"
#include "base/omWrapperLinks.h"

#include <kernel/KrString.h>

#include <kit/DbSymbolTable.h>
#include <kit/DbTableStyle.h>
#include <kit/DbTextStyleTable.h>
#include <kit/GeMatrix3d.h>

#include <QFile>
#include <QTextStream>

omTable_o::omTable_o(omObject* parent, const OdDbObjectId& id) : omFillEntity(parent, id)
{
  setOmType(static_cast<omObjectType_e>(89));
}

// Wraps the table object itself instead of an id; the base gets its own smart pointer on it.
omTable_o::omTable_o(omObject* parent, const OdSmartPtr<OdDbTable>& table)
  : omFillEntity(parent, OdDbObjectPtr(table.get()))
{
  setOmType(static_cast<omObjectType_e>(89));
}

// Callers treat kUnknownRow as a refusal, so a new cell type has to be listed here before a getter
// or setter will take it.
OdDb::RowType omTable_o::GetRowType(omTableCellType_e type)
{
  switch (static_cast<int>(type))
  {
  case 1: return OdDb::kTitleRow;
  case 2: return OdDb::kHeaderRow;
  case 3: return OdDb::kDataRow;
  default: return OdDb::kUnknownRow;
  }
}

// Does not refuse: a number outside 2 to 9 becomes 1, so 0 and 12 both give 1 while 5 stays 5. The
// setters that use it therefore accept whatever alignment they are given.
OdDb::CellAlignment omTable_o::GetTableCellAlignment(omTableCellAlignment_e alignment)
{
  const int value = static_cast<int>(alignment);
  return static_cast<OdDb::CellAlignment>(value >= 2 && value <= 9 ? value : 1);
}

omTableCellAlignment_e omTable_o::GetTableCellAlignment(OdDb::CellAlignment alignment)
{
  const int value = static_cast<int>(alignment);
  return static_cast<omTableCellAlignment_e>(value >= 2 && value <= 9 ? value : 1);
}

OdDb::GridLineType omTable_o::GetGridLineType(omTableBordersLineType_e type)
{
  switch (static_cast<int>(type))
  {
  // The single lines are the bits 1 to 32. The rest are the accepted sums: 7 = 1 + 2 + 4, 18 = 2 +
  // 16, 45 = 1 + 4 + 8 + 32, 56 = 8 + 16 + 32 and 63, which is all six. Other sums, such as 3, are
  // refused.
  case 1: case 2: case 4: case 8: case 16: case 32: case 7: case 18: case 45: case 56: case 63:
    return static_cast<OdDb::GridLineType>(static_cast<int>(type));
  default:
    return OdDb::kInvalidGridLine;
  }
}

// Text without a comma, quote or line break goes out unchanged; other text is put in quotes.
QString omTable_o::csvField(const QString& text)
{
  if (!text.contains(QLatin1Char(',')) && !text.contains(QLatin1Char('"')) && !text.contains(QLatin1Char('\n')) &&
      !text.contains(QLatin1Char('\r')))
    return text;
  QString quoted = text;
  // Inner quotes are doubled before the outer ones are added, or the outer ones would be doubled
  // too. The field 5" pipe becomes "5"" pipe".
  quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
  return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// The entity is cast with a type check, so a wrapper whose entity is gone or is no table gives 0.
// If read throws, the assignment does not happen and out keeps its value.
template <class T, class Read>
int omTable_o::readTable(T* out, Read read)
{
  OdDbTablePtr table = OdDbTable::cast(GetEntityPtr(false).get());
  if (out == nullptr || table.isNull())
    return 0;
  try
  {
    *out = read(table.get());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// Like readTable for one cell. The read function gets indexes that are already checked and
// converted to the kit's unsigned type.
template <class T, class Read>
int omTable_o::readCell(long row, long column, T* out, Read read)
{
  // Negative indexes are turned away before they meet the unsigned counts or are cast to OdUInt32.
  if (row < 0 || column < 0)
    return 0;
  OdDbTablePtr table = OdDbTable::cast(GetEntityPtr(false).get());
  if (out == nullptr || table.isNull() || row >= table->numRows() || column >= table->numColumns())
    return 0;
  try
  {
    *out = read(table.get(), static_cast<OdUInt32>(row), static_cast<OdUInt32>(column));
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

template <class Change>
int omTable_o::changeCell(long row, long column, Change apply)
{
  if (row < 0 || column < 0)
    return 0;
  return change([&](OdDbTable* table) {
    // The upper bounds can be tested only once the table is open. The throw leaves the function
    // before apply runs, so a bad index writes nothing.
    if (row >= table->numRows() || column >= table->numColumns())
      throw OdError(eInvalidIndex);
    apply(table, static_cast<OdUInt32>(row), static_cast<OdUInt32>(column));
  });
}

// The given reader fills a kit color and returns 1 or 0. The color object is created only after a
// successful read, so a failed one leaves nothing to release.
template <class Read>
int omTable_o::readColor(omColor** out, Read read)
{
  if (out == nullptr)
    return 0;
  OdCmColor color;
  if (read(&color) == 0)
    return 0;
  omColor_o* value = new omColor_o(omWrapperLinks::application());
  value->SetOdColor(color);
  *out = value;
  return 1;
}

int omTable_o::put_TableStyle(omTableStyle* style)
{
  omDbObject* object = dynamic_cast<omDbObject*>(style);
  bool erased = false;
  // Refuses an object that is no omDbObject, which includes null, a style known to be erased, and
  // one without an id, since the table refers to its style by id.
  if (object == nullptr || (object->get_Erased(&erased) == 1 && erased) || object->GetObjectId().isNull())
    return 0;
  const OdDbObjectId id = object->GetObjectId();
  return change([&](OdDbTable* table) { table->setTableStyle(id); });
}

int omTable_o::get_TableStyle(omTableStyle** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbObjectId id;
  if (readTable(&id, [](OdDbTable* table) { return table->tableStyle(); }) == 0 || id.isNull())
    return 0;
  *out = omWrapperLookup::getOmObject<omTableStyle_o>(id, GetomDoc());
  return *out != nullptr ? 1 : 0;
}

int omTable_o::GetNormal(omMathVector** out)
{
  return getVector(out, [](OdDbEntity* e) { return kit(e)->normal(); });
}

int omTable_o::SetNormal(omMathVector* value)
{
  const OdGeVector3d* normal = omUsableNormal(value);
  if (normal == nullptr)
    return 0;
  // Copies the vector, so the change does not depend on the caller's object.
  const OdGeVector3d vector = *normal;
  return change([&](OdDbTable* table) { table->setNormal(vector); });
}

int omTable_o::GetText(long row, long column, QString* out)
{
  return readCell(row, column, out, [](OdDbTable* t, OdUInt32 r, OdUInt32 c) {
    return CKrString(t->textString(r, c)).toQString();
  });
}

int omTable_o::SetText(long row, long column, const QString& text)
{
  const OdString value = CKrString(text).toOdString();
  return changeCell(row, column, [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) { t->setTextString(r, c, value); });
}

// done repeats the return value: it is true exactly when the call gives 1. Just the negative index
// is caught here; the upper end is left to the kit. DeleteRow, InsertColumn and InsertRow follow
// the same pattern.
int omTable_o::DeleteColumn(long column, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (column < 0 || change([&](OdDbTable* t) { t->deleteColumns(static_cast<OdUInt32>(column)); }) == 0)
    return 0;
  *done = true;
  return 1;
}

int omTable_o::DeleteRow(long row, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (row < 0 || change([&](OdDbTable* t) { t->deleteRows(static_cast<OdUInt32>(row)); }) == 0)
    return 0;
  *done = true;
  return 1;
}

int omTable_o::TotalColumnCount(long* out)
{
  return readTable(out, [](OdDbTable* t) { return static_cast<long>(t->numColumns()); });
}

int omTable_o::TotalRowCount(long* out)
{
  return readTable(out, [](OdDbTable* t) { return static_cast<long>(t->numRows()); });
}

int omTable_o::InsertColumn(long column, double width, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  // Written as a negation so that NaN is refused together with zero and negative widths.
  if (column < 0 || !(width > 0) ||
      change([&](OdDbTable* t) { t->insertColumns(static_cast<OdUInt32>(column), width); }) == 0)
    return 0;
  *done = true;
  return 1;
}

int omTable_o::InsertRow(long row, double height, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (row < 0 || !(height > 0) || change([&](OdDbTable* t) { t->insertRows(static_cast<OdUInt32>(row), height); }) == 0)
    return 0;
  *done = true;
  return 1;
}

int omTable_o::GetRowHeight(long row, double* out)
{
  if (row < 0 || out == nullptr)
    return 0;
  *out = 0;
  // Reads through column 0 to get the row check of readCell, so a table without columns gives 0 as
  // well.
  return readCell(row, 0, out, [](OdDbTable* t, OdUInt32 r, OdUInt32) { return t->rowHeight(r); });
}

int omTable_o::SetRowHeight(double height)
{
  if (!(height > 0) || !std::isfinite(height))
    return 0;
  // The kit overload without an index sets the height for the table as a whole; SetRowHeightAt
  // addresses one row.
  return change([&](OdDbTable* t) { t->setRowHeight(height); });
}

int omTable_o::SetRowHeightAt(long row, double height)
{
  if (row < 0 || !(height > 0) || !std::isfinite(height))
    return 0;
  return change([&](OdDbTable* t) { t->setRowHeight(static_cast<OdUInt32>(row), height); });
}

int omTable_o::GetColumnWidth(long column, double* out)
{
  if (column < 0 || out == nullptr)
    return 0;
  *out = 0;
  // The mirror of GetRowHeight: row 0 stands in so that readCell checks the column, and a table
  // without rows gives 0.
  return readCell(0, column, out, [](OdDbTable* t, OdUInt32, OdUInt32 c) { return t->columnWidth(c); });
}

int omTable_o::SetColumnWidth(double width)
{
  if (!(width > 0) || !std::isfinite(width))
    return 0;
  return change([&](OdDbTable* t) { t->setColumnWidth(width); });
}

int omTable_o::SetColumnWidthAt(long column, double width)
{
  if (column < 0 || !(width > 0) || !std::isfinite(width))
    return 0;
  return change([&](OdDbTable* t) { t->setColumnWidth(static_cast<OdUInt32>(column), width); });
}

int omTable_o::SaveAsCSVFile(const QString& path, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  QStringList records;
  // The whole table is turned into lines before the file is touched. A failed read or an empty
  // table thus returns 0 without truncating a file that already exists at the path.
  if (readTable(&records, [](OdDbTable* t) {
        QStringList lines;
        for (OdUInt32 r = 0; r < t->numRows(); ++r)
        {
          QStringList fields;
          // A title row contributes its first cell alone: in a table of three columns it becomes
          // one field, while header and data rows give three. qMin keeps the count at 0 for a
          // table without columns.
          const OdUInt32 columns = t->rowType(r) == OdDb::kTitleRow ? qMin<OdUInt32>(1, t->numColumns()) : t->numColumns();
          for (OdUInt32 c = 0; c < columns; ++c)
            fields.append(csvField(CKrString(t->textString(r, c)).toQString()));
          lines.append(fields.join(QLatin1Char(',')));
        }
        return lines;
      }) == 0 ||
      records.isEmpty())
    return 0;
  QFile file(path);
  // Opened without the Text flag, so the "\r\n" written below reaches the file as it is on every
  // platform and is not translated a second time.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return 0;
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  for (const QString& record : records)
    stream << record << "\r\n";
  // The stream buffers its output, so a write error such as a full disk may show in file.error()
  // only after the flush.
  stream.flush();
  if (file.error() != QFileDevice::NoError)
    return 0;
  *done = true;
  return 1;
}

int omTable_o::GetPosition(double* x, double* y, double* z)
{
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  *x = *y = *z = 0;
  // x, y and z are already zero by now, so a failed read leaves zeros and not the caller's old
  // values.
  OdGePoint3d point;
  if (readTable(&point, [](OdDbTable* t) { return t->position(); }) == 0)
    return 0;
  *x = point.x, *y = point.y, *z = point.z;
  return 1;
}

int omTable_o::SetPosition(double x, double y, double z)
{
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  return change([&](OdDbTable* t) { t->setPosition(OdGePoint3d(x, y, z)); });
}

int omTable_o::get_Direction(omTableDirection_e* out)
{
  // Starts at -1, a value outside the accepted range. Unlike the header orientation of a table
  // style, the direction is passed through without adding 1.
  int flow = -1;
  if (out == nullptr || readTable(&flow, [](OdDbTable* t) { return static_cast<int>(t->flowDirection()); }) == 0)
    return 0;
  if (flow != 0 && flow != 1)
    return 0;
  *out = static_cast<omTableDirection_e>(flow);
  return 1;
}

// Turns the flow around while the table keeps covering the same area. The position marks the edge
// from which the rows run, so it has to move to the opposite edge.
int omTable_o::put_Direction(omTableDirection_e direction)
{
  const int wanted = static_cast<int>(direction);
  if (wanted != 0 && wanted != 1)
    return 0;
  return change([&](OdDbTable* t) {
    // Without this return, setting the direction the table already has would still shift it by its
    // height.
    if (static_cast<int>(t->flowDirection()) == wanted)
      return;
    // The table's own upward direction, which follows its rotation and plane. With normal Z and
    // direction X the product is Y. It is normalized so that multiplying by the height gives
    // exactly that distance.
    OdGeVector3d up = t->normal().crossProduct(t->direction());
    up.normalize(OdGeContext::gTol);
    // Taken before the flow changes, so the shift uses the height of the table as it stood.
    const double height = t->height();
    t->setFlowDirection(static_cast<OdDb::FlowDirection>(wanted));
    // A table of height 40 at y = 100 that runs down covers 60 to 100. Switched to 1 it moves to y
    // = 60 and runs up over the same range; switching back to 0 adds the 40 again.
    t->setPosition(t->position() + up * (wanted == 0 ? height : -height));
  });
}

int omTable_o::GetCellType(long row, long column, omTableCellType_e* out)
{
  OdString style;
  if (out == nullptr ||
      readCell(row, column, &style, [](OdDbTable* t, OdUInt32 r, OdUInt32 c) { return t->cellStyle(r, c); }) == 0)
    return 0;
  // In the order of the cell type numbers, so index plus 1 is the answer and agrees with
  // GetRowType. Case is ignored; a cell with another style name gives 0 and leaves out untouched.
  const wchar_t* const names[] = {L"_TITLE", L"_HEADER", L"_DATA"};
  for (int k = 0; k < 3; ++k)
    if (style.iCompare(names[k]) == 0)
    {
      *out = static_cast<omTableCellType_e>(k + 1);
      return 1;
    }
  return 0;
}

// A negative row or column means the whole range. In a table of 5 rows and 3 columns, row 1 with
// column -1 sets three cells, and -1 for both sets all fifteen.
int omTable_o::SetCellType(long row, long column, omTableCellType_e type)
{
  if (GetRowType(type) == OdDb::kUnknownRow)
    return 0;
  return changeResult([&](OdDbTable* t) {
    OdDbTableStylePtr style = OdDbTableStyle::cast(t->tableStyle().openObject(OdDb::kForRead).get());
    if (style.isNull())
      return eNotApplicable;
    // The name comes from the table's own style and is not one of the fixed names that GetCellType
    // compares with.
    const OdString name = style->cellStyleName(GetRowType(type));
    // Closes the style before the cells are changed.
    style = nullptr;
    const OdUInt32 rows = t->numRows(), columns = t->numColumns();
    // Checked ahead of the loops, so a bad index is reported before a single cell has been
    // changed.
    if ((row >= 0 && row >= rows) || (column >= 0 && column >= columns))
      return eInvalidIndex;
    for (OdUInt32 r = 0; r < rows; ++r)
      for (OdUInt32 c = 0; c < columns; ++c)
        if ((row < 0 || r == static_cast<OdUInt32>(row)) && (column < 0 || c == static_cast<OdUInt32>(column)))
          t->setCellStyle(r, c, name);
    return eOk;
  });
}

// The limits come as both rows first and then both columns, the order the kit call takes. Negative
// values are refused because the casts would turn them into huge indexes; the upper limits are
// left to the kit.
int omTable_o::MergeCells(long minRow, long maxRow, long minColumn, long maxColumn)
{
  if (minRow < 0 || maxRow < 0 || minColumn < 0 || maxColumn < 0)
    return 0;
  return change([&](OdDbTable* t) {
    t->mergeCells(static_cast<OdUInt32>(minRow), static_cast<OdUInt32>(maxRow), static_cast<OdUInt32>(minColumn),
                  static_cast<OdUInt32>(maxColumn));
  });
}

int omTable_o::UnmergeCells(long minRow, long maxRow, long minColumn, long maxColumn)
{
  if (minRow < 0 || maxRow < 0 || minColumn < 0 || maxColumn < 0)
    return 0;
  return change([&](OdDbTable* t) {
    t->unmergeCells(static_cast<OdUInt32>(minRow), static_cast<OdUInt32>(maxRow), static_cast<OdUInt32>(minColumn),
                    static_cast<OdUInt32>(maxColumn));
  });
}

int omTable_o::GetAlignment(omTableCellType_e type, omTableCellAlignment_e* out)
{
  const OdDb::RowType rows = GetRowType(type);
  if (rows == OdDb::kUnknownRow)
    return 0;
  // The overload chosen here takes the kit's alignment, so a kit value outside 2 to 9 is reported
  // as 1 and the read still succeeds.
  return readTable(out, [&](OdDbTable* t) { return GetTableCellAlignment(t->alignment(rows)); });
}

int omTable_o::SetAlignment(omTableCellType_e type, omTableCellAlignment_e alignment)
{
  const OdDb::RowType rows = GetRowType(type);
  if (rows == OdDb::kUnknownRow)
    return 0;
  // Applies to the rows of the given type; SetCellAlignment below does the same for one cell. An
  // alignment out of range is stored as 1, whereas omTableStyle_o::SetAlignment refuses it.
  return change([&](OdDbTable* t) { t->setAlignment(GetTableCellAlignment(alignment), rows); });
}

int omTable_o::GetCellAlignment(long row, long column, omTableCellAlignment_e* out)
{
  return readCell(row, column, out, [](OdDbTable* t, OdUInt32 r, OdUInt32 c) {
    return GetTableCellAlignment(t->alignment(r, c));
  });
}

int omTable_o::SetCellAlignment(long row, long column, omTableCellAlignment_e alignment)
{
  return changeCell(row, column, [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) {
    t->setAlignment(r, c, GetTableCellAlignment(alignment));
  });
}

int omTable_o::GetBackgroundColor(omTableCellType_e type, omColor** out)
{
  const OdDb::RowType rows = GetRowType(type);
  if (out == nullptr || rows == OdDb::kUnknownRow)
    return 0;
  *out = nullptr;
  // Two layers: readTable fetches the kit color or fails with 0, and readColor makes the color
  // object from it. out is null from the start, so it stays null on failure.
  return readColor(out, [&](OdCmColor* c) { return readTable(c, [&](OdDbTable* t) { return t->backgroundColor(rows); }); });
}

int omTable_o::SetBackgroundColor(omTableCellType_e type, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  const OdDb::RowType rows = GetRowType(type);
  if (value == nullptr || rows == OdDb::kUnknownRow)
    return 0;
  return change([&](OdDbTable* t) { t->setBackgroundColor(value->GetOdColor(), rows); });
}

int omTable_o::GetCellBackgroundColor(long row, long column, omColor** out)
{
  if (out == nullptr || row < 0 || column < 0)
    return 0;
  *out = nullptr;
  return readColor(out, [&](OdCmColor* c) {
    // The column parameter is called k because c already names the color being filled.
    return readCell(row, column, c, [](OdDbTable* t, OdUInt32 r, OdUInt32 k) { return t->backgroundColor(r, k); });
  });
}

int omTable_o::SetCellBackgroundColor(long row, long column, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  if (value == nullptr)
    return 0;
  return changeCell(row, column,
                    [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) { t->setBackgroundColor(r, c, value->GetOdColor()); });
}

int omTable_o::GetBordersColor(omTableCellType_e type, omTableBordersLineType_e lines, omColor** out)
{
  const OdDb::RowType rows = GetRowType(type);
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (out == nullptr || rows == OdDb::kUnknownRow || grid == OdDb::kInvalidGridLine)
    return 0;
  *out = nullptr;
  return readColor(out, [&](OdCmColor* c) { return readTable(c, [&](OdDbTable* t) { return t->gridColor(grid, rows); }); });
}

int omTable_o::SetBordersColor(omTableCellType_e type, omTableBordersLineType_e lines, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  const OdDb::RowType rows = GetRowType(type);
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (value == nullptr || rows == OdDb::kUnknownRow || grid == OdDb::kInvalidGridLine)
    return 0;
  // The kit's row type calls take the grid line before the row type, while its cell calls take row
  // and column first and the grid line after them. The line weight and visibility methods follow
  // the same two orders.
  return change([&](OdDbTable* t) { t->setGridColor(value->GetOdColor(), grid, rows); });
}

int omTable_o::GetCellBordersColor(long row, long column, omTableBordersLineType_e lines, omColor** out)
{
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (out == nullptr || row < 0 || column < 0 || grid == OdDb::kInvalidGridLine)
    return 0;
  *out = nullptr;
  return readColor(out, [&](OdCmColor* c) {
    return readCell(row, column, c, [&](OdDbTable* t, OdUInt32 r, OdUInt32 k) { return t->gridColor(r, k, grid); });
  });
}

int omTable_o::SetCellBordersColor(long row, long column, omTableBordersLineType_e lines, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  const OdDb::GridLineType grid = GetGridLineType(lines);
  // Color and grid line are checked here; the cell indexes are left to changeCell.
  if (value == nullptr || grid == OdDb::kInvalidGridLine)
    return 0;
  return changeCell(row, column,
                    [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) { t->setGridColor(r, c, grid, value->GetOdColor()); });
}

int omTable_o::GetBordersLineWeight(omTableCellType_e type, omTableBordersLineType_e lines, omLineWeight_e* out)
{
  const OdDb::RowType rows = GetRowType(type);
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (rows == OdDb::kUnknownRow || grid == OdDb::kInvalidGridLine)
    return 0;
  // The line weight is cast straight across, so the interface and the kit have to use the same
  // numbers. The setter relies on this too.
  return readTable(out, [&](OdDbTable* t) { return static_cast<omLineWeight_e>(t->gridLineWeight(grid, rows)); });
}

int omTable_o::SetBordersLineWeight(omTableCellType_e type, omTableBordersLineType_e lines, omLineWeight_e weight)
{
  const OdDb::RowType rows = GetRowType(type);
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (rows == OdDb::kUnknownRow || grid == OdDb::kInvalidGridLine)
    return 0;
  return change([&](OdDbTable* t) { t->setGridLineWeight(static_cast<OdDb::LineWeight>(weight), grid, rows); });
}

int omTable_o::GetCellBordersLineWeight(long row, long column, omTableBordersLineType_e lines, omLineWeight_e* out)
{
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (grid == OdDb::kInvalidGridLine)
    return 0;
  return readCell(row, column, out, [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) {
    return static_cast<omLineWeight_e>(t->gridLineWeight(r, c, grid));
  });
}

int omTable_o::SetCellBordersLineWeight(long row, long column, omTableBordersLineType_e lines, omLineWeight_e weight)
{
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (grid == OdDb::kInvalidGridLine)
    return 0;
  return changeCell(row, column, [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) {
    t->setGridLineWeight(r, c, grid, static_cast<OdDb::LineWeight>(weight));
  });
}

int omTable_o::GetBordersVisibility(omTableCellType_e type, omTableBordersLineType_e lines, bool* out)
{
  const OdDb::RowType rows = GetRowType(type);
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (rows == OdDb::kUnknownRow || grid == OdDb::kInvalidGridLine)
    return 0;
  // The kit's two-valued visibility is reduced to a bool: a value other than kVisible reads as
  // false.
  return readTable(out, [&](OdDbTable* t) { return t->gridVisibility(grid, rows) == OdDb::kVisible; });
}

int omTable_o::SetBordersVisibility(omTableCellType_e type, omTableBordersLineType_e lines, bool visible)
{
  const OdDb::RowType rows = GetRowType(type);
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (rows == OdDb::kUnknownRow || grid == OdDb::kInvalidGridLine)
    return 0;
  return change([&](OdDbTable* t) { t->setGridVisibility(visible ? OdDb::kVisible : OdDb::kInvisible, grid, rows); });
}

int omTable_o::GetCellBordersVisibility(long row, long column, omTableBordersLineType_e lines, bool* out)
{
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (grid == OdDb::kInvalidGridLine)
    return 0;
  return readCell(row, column, out, [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) {
    return t->gridVisibility(r, c, grid) == OdDb::kVisible;
  });
}

int omTable_o::SetCellBordersVisibility(long row, long column, omTableBordersLineType_e lines, bool visible)
{
  const OdDb::GridLineType grid = GetGridLineType(lines);
  if (grid == OdDb::kInvalidGridLine)
    return 0;
  return changeCell(row, column, [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) {
    t->setGridVisibility(r, c, grid, visible ? OdDb::kVisible : OdDb::kInvisible);
  });
}

// Reads one horizontal margin for the table as a whole. GetCellHorizontalMargin reads a single
// cell's left margin instead.
int omTable_o::GetHorizontalMargin(double* out)
{
  return readTable(out, [](OdDbTable* t) { return t->horzCellMargin(); });
}

int omTable_o::SetHorizontalMargin(double margin)
{
  if (!std::isfinite(margin))
    return 0;
  return change([&](OdDbTable* t) { t->setHorzCellMargin(margin); });
}

int omTable_o::GetCellHorizontalMargin(long row, long column, double* out)
{
  return readCell(row, column, out,
                  [](OdDbTable* t, OdUInt32 r, OdUInt32 c) { return t->margin(r, c, OdDb::kCellMarginLeft); });
}

int omTable_o::SetCellHorizontalMargin(long row, long column, double margin)
{
  if (!std::isfinite(margin))
    return 0;
  // The left margin is the one written, matching what GetCellHorizontalMargin reads.
  return changeCell(row, column,
                    [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) { t->setMargin(r, c, OdDb::kCellMarginLeft, margin); });
}

int omTable_o::GetVerticalMargin(double* out)
{
  return readTable(out, [](OdDbTable* t) { return t->vertCellMargin(); });
}

int omTable_o::SetVerticalMargin(double margin)
{
  if (!std::isfinite(margin))
    return 0;
  return change([&](OdDbTable* t) { t->setVertCellMargin(margin); });
}

int omTable_o::GetCellVerticalMargin(long row, long column, double* out)
{
  // For a single cell the top margin is the one read, and SetCellVerticalMargin writes the same
  // one.
  return readCell(row, column, out,
                  [](OdDbTable* t, OdUInt32 r, OdUInt32 c) { return t->margin(r, c, OdDb::kCellMarginTop); });
}

int omTable_o::SetCellVerticalMargin(long row, long column, double margin)
{
  if (!std::isfinite(margin))
    return 0;
  return changeCell(row, column,
                    [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) { t->setMargin(r, c, OdDb::kCellMarginTop, margin); });
}

int omTable_o::GetTextColor(omTableCellType_e type, omColor** out)
{
  const OdDb::RowType rows = GetRowType(type);
  if (out == nullptr || rows == OdDb::kUnknownRow)
    return 0;
  *out = nullptr;
  return readColor(out, [&](OdCmColor* c) { return readTable(c, [&](OdDbTable* t) { return t->contentColor(rows); }); });
}

// What the interface calls text color is the content color in the kit, here for a row type and in
// SetCellTextColor for one cell.
int omTable_o::SetTextColor(omTableCellType_e type, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  const OdDb::RowType rows = GetRowType(type);
  if (value == nullptr || rows == OdDb::kUnknownRow)
    return 0;
  return change([&](OdDbTable* t) { t->setContentColor(value->GetOdColor(), rows); });
}

int omTable_o::GetCellTextColor(long row, long column, omColor** out)
{
  if (out == nullptr || row < 0 || column < 0)
    return 0;
  *out = nullptr;
  return readColor(out, [&](OdCmColor* c) {
    return readCell(row, column, c, [](OdDbTable* t, OdUInt32 r, OdUInt32 k) { return t->contentColor(r, k); });
  });
}

int omTable_o::SetCellTextColor(long row, long column, omColor* color)
{
  omColor_o* value = dynamic_cast<omColor_o*>(color);
  if (value == nullptr)
    return 0;
  return changeCell(row, column,
                    [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) { t->setContentColor(r, c, value->GetOdColor()); });
}

int omTable_o::GetTextHeight(omTableCellType_e type, double* out)
{
  const OdDb::RowType rows = GetRowType(type);
  if (out == nullptr || rows == OdDb::kUnknownRow)
    return 0;
  *out = 0;
  return readTable(out, [&](OdDbTable* t) { return t->textHeight(rows); });
}

int omTable_o::SetTextHeight(omTableCellType_e type, double height)
{
  const OdDb::RowType rows = GetRowType(type);
  // Stops NaN and infinity before the table is opened; the size of the height is left to the kit.
  if (rows == OdDb::kUnknownRow || !std::isfinite(height))
    return 0;
  return change([&](OdDbTable* t) { t->setTextHeight(height, rows); });
}

int omTable_o::GetCellTextHeight(long row, long column, double* out)
{
  if (out == nullptr || row < 0 || column < 0)
    return 0;
  *out = 0;
  return readCell(row, column, out, [](OdDbTable* t, OdUInt32 r, OdUInt32 c) { return t->textHeight(r, c); });
}

int omTable_o::SetCellTextHeight(long row, long column, double height)
{
  if (!std::isfinite(height))
    return 0;
  return changeCell(row, column, [&](OdDbTable* t, OdUInt32 r, OdUInt32 c) { t->setTextHeight(r, c, height); });
}

// The record of that name in the table's drawing (null when there is none).
OdDbObjectId omTable_o::textStyleId(OdDbTable* table, const QString& name)
{
  // A table that has not been added to a drawing has no database of its own, so the wrapper's
  // database is used in its place.
  OdDbDatabase* database = table->database() != nullptr ? table->database() : GetKrDatabase();
  if (database == nullptr)
    return OdDbObjectId();
  OdDbSymbolTablePtr styles =
      OdDbSymbolTable::cast(database->getTextStyleTableId().openObject(OdDb::kForRead).get());
  return styles.isNull() ? OdDbObjectId() : styles->getAt(CKrString(name).toOdString());
}

namespace
{
// Throws instead of returning an empty name, so that the catch in readTable or readCell turns a
// missing record into 0. It must therefore be called from inside those two.
QString styleName(const OdDbObjectId& id)
{
  OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(id.openObject(OdDb::kForRead).get());
  if (record.isNull())
    throw OdError(eNullObjectId);
  return CKrString(record->getName()).toQString();
}
} // namespace

int omTable_o::GetTextStyle(omTableCellType_e type, QString* out)
{
  const OdDb::RowType rows = GetRowType(type);
  if (out == nullptr || rows == OdDb::kUnknownRow)
    return 0;
  *out = QString();
  return readTable(out, [&](OdDbTable* t) { return styleName(t->textStyle(rows)); });
}

int omTable_o::SetTextStyle(omTableCellType_e type, const QString& name)
{
  const OdDb::RowType rows = GetRowType(type);
  if (rows == OdDb::kUnknownRow)
    return 0;
  // changeResult is used because the lookup needs the open table and an unknown name has to come
  // back as an error code. Nothing has been written when that happens.
  return changeResult([&](OdDbTable* t) {
    const OdDbObjectId id = textStyleId(t, name);
    if (id.isNull())
      return eKeyNotFound;
    t->setTextStyle(id, rows);
    return eOk;
  });
}

int omTable_o::GetCellTextStyle(long row, long column, QString* out)
{
  if (out == nullptr)
    return 0;
  *out = QString();
  return readCell(row, column, out, [](OdDbTable* t, OdUInt32 r, OdUInt32 c) { return styleName(t->textStyle(r, c)); });
}

int omTable_o::SetCellTextStyle(long row, long column, const QString& name)
{
  if (row < 0 || column < 0)
    return 0;
  // Does its own bounds check instead of using changeCell, whose function returns nothing and so
  // could not hand back eKeyNotFound. The name is looked up first, so an unknown style is reported
  // even when the index is bad as well.
  return changeResult([&](OdDbTable* t) {
    const OdDbObjectId id = textStyleId(t, name);
    if (id.isNull())
      return eKeyNotFound;
    if (row >= t->numRows() || column >= t->numColumns())
      return eInvalidIndex;
    t->setTextStyle(static_cast<OdUInt32>(row), static_cast<OdUInt32>(column), id);
    return eOk;
  });
}
