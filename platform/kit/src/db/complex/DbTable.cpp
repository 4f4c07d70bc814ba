// Tables: placement, rows and columns, cells and merged ranges.
#include "DbTableUtil.h"

#include <kit/DbEntityKind.h>

using namespace OdDbEntityUtil;
using namespace OdDbTableUtil;

// Keeps a table as row heights, column widths and one row-major list of cells, each cell holding
// its groups in filing order as head, value and trailing groups. Getters for layout settings
// return the table's own override when there is one and otherwise ask the table style. Edits
// change these lists and mark the anonymous block stale; the block is drawn again when the table
// closes or on a forced recompute. Whatever inserts or deletes rows and columns must leave exactly
// rows times columns cells, because all cell access computes its index from the column count.
ODDB_DEFINE_MEMBERS(OdDbTable, OdDbBlockReference, L"AcDbTable", L"ACAD_TABLE", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindTable(&OdDbTable::desc, OdDbEntityKind::kLaterFiles);

OdDbTable::OdDbTable() = default;
OdDbTable::~OdDbTable() = default;

// With 3 columns, row 2 and column 1 give index 2 * 3 + 1 = 7. The reference points into the
// vector, so it must not be kept across an insertion or deletion of rows or columns.
OdDbTable::Cell& OdDbTable::cellAt(OdUInt32 row, OdUInt32 column)
{
  if (row >= m_rowHeights.size() || column >= m_columnWidths.size())
    throw OdError(eInvalidIndex);
  return m_cells[std::size_t(row) * m_columnWidths.size() + column];
}

// Shares the bounds check and the index with the writable form, which itself modifies nothing, so
// the cast is harmless to a const table.
const OdDbTable::Cell& OdDbTable::cellAt(OdUInt32 row, OdUInt32 column) const
{
  return const_cast<OdDbTable*>(this)->cellAt(row, column);
}

// An id that does not open as a table style falls back to defaultStyle().
OdSmartPtr<OdDbTableStyle> OdDbTable::style() const
{
  OdDbTableStylePtr pStyle = OdDbTableStyle::cast(m_styleId.openObject(OdDb::kForRead));
  return pStyle.isNull() ? defaultStyle() : pStyle;
}

// Takes a non-empty mask built from the data, title and header bits. Zero, negative values and any
// other bit throw.
void OdDbTable::checkRowTypes(int rowTypes) const
{
  if (rowTypes <= 0 || (rowTypes & ~(OdDb::kDataRow | OdDb::kTitleRow | OdDb::kHeaderRow)) != 0)
    throw OdError(eInvalidInput);
}

// Only sets the flag, so a run of edits costs one redraw in subClose and not one for each call.
void OdDbTable::edited() { m_blockStale = true; }

// Style and placement.

OdDbObjectId OdDbTable::tableStyle() const
{
  assertReadEnabled();
  return m_styleId;
}

// Replaces the style id alone: the overrides stored in the table and its cells still win over the
// new style.
void OdDbTable::setTableStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
  edited();
}

OdGeVector3d OdDbTable::direction() const
{
  assertReadEnabled();
  return m_direction;
}

void OdDbTable::setDirection(const OdGeVector3d& horzVector)
{
  const OdGeVector3d n = normal();
  // Takes away the part along the normal, which leaves the direction in the table's plane. For the
  // normal Z, (1, 1, 5) becomes (1, 1, 0) and then unit length.
  OdGeVector3d d = horzVector - n * horzVector.dotProduct(n);
  d = unitNormal(d);
  assertWriteEnabled();
  m_direction = d;
  const OdGeVector3d ox = ocsXAxis(n), oy = n.crossProduct(ox);
  // The cells are placed through the block reference's transform, so the rotation has to follow
  // the direction. It is measured from the OCS X axis: (1, 1, 0) under the normal Z gives pi / 4.
  setRotation(std::atan2(d.dotProduct(oy), d.dotProduct(ox)));
  edited();
}

OdDb::FlowDirection OdDbTable::flowDirection() const
{
  assertReadEnabled();
  // A negative m_flow means that the table has no override; resetFields sets it to -1 and
  // dxfOutFields leaves it out of the file.
  return m_flow >= 0 ? OdDb::FlowDirection(m_flow) : OD_TABLE_STYLE->flowDirection();
}

void OdDbTable::setFlowDirection(OdDb::FlowDirection flow)
{
  if (flow != OdDb::kTtoB && flow != OdDb::kBtoT)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_flow = OdInt16(flow);
  edited();
}

bool OdDbTable::isTitleSuppressed() const
{
  assertReadEnabled();
  // Three states in one small integer: -1 asks the style, 0 shows the title row, 1 suppresses it.
  // The header flag works the same way.
  return m_suppressTitle >= 0 ? m_suppressTitle != 0 : OD_TABLE_STYLE->isTitleSuppressed();
}

void OdDbTable::suppressTitleRow(bool suppress)
{
  assertWriteEnabled();
  m_suppressTitle = OdInt8(suppress ? 1 : 0);
  edited();
}

bool OdDbTable::isHeaderSuppressed() const
{
  assertReadEnabled();
  return m_suppressHeader >= 0 ? m_suppressHeader != 0 : OD_TABLE_STYLE->isHeaderSuppressed();
}

void OdDbTable::suppressHeaderRow(bool suppress)
{
  assertWriteEnabled();
  m_suppressHeader = OdInt8(suppress ? 1 : 0);
  edited();
}

double OdDbTable::horzCellMargin() const
{
  assertReadEnabled();
  return m_horzMargin >= 0.0 ? m_horzMargin : OD_TABLE_STYLE->horzCellMargin();
}

void OdDbTable::setHorzCellMargin(double margin)
{
  // Negative margins are the mark for "ask the style", so they must not be stored as real ones.
  // The negated comparison also catches NaN, which a plain margin < 0.0 would let through.
  if (!(margin >= 0.0) || !std::isfinite(margin))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_horzMargin = margin;
  edited();
}

double OdDbTable::vertCellMargin() const
{
  assertReadEnabled();
  return m_vertMargin >= 0.0 ? m_vertMargin : OD_TABLE_STYLE->vertCellMargin();
}

void OdDbTable::setVertCellMargin(double margin)
{
  if (!(margin >= 0.0) || !std::isfinite(margin))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_vertMargin = margin;
  edited();
}

// Size.

OdUInt32 OdDbTable::numRows() const
{
  assertReadEnabled();
  return OdUInt32(m_rowHeights.size());
}

OdUInt32 OdDbTable::numColumns() const
{
  assertReadEnabled();
  return OdUInt32(m_columnWidths.size());
}

// Grows and shrinks at the end of the table. New rows repeat the last height, or take 1.0 in an
// empty table; going from 5 rows to 3 calls deleteRows(3, 2). An equal count changes nothing and
// leaves the block as it is.
void OdDbTable::setNumRows(OdUInt32 rows)
{
  assertWriteEnabled();
  const OdUInt32 n = OdUInt32(m_rowHeights.size());
  if (rows > n)
    insertRows(n, n ? m_rowHeights.back() : 1.0, rows - n);
  else if (rows < n)
    deleteRows(rows, n - rows);
}

void OdDbTable::setNumColumns(OdUInt32 columns)
{
  assertWriteEnabled();
  const OdUInt32 n = OdUInt32(m_columnWidths.size());
  if (columns > n)
    insertColumns(n, n ? m_columnWidths.back() : 1.0, columns - n);
  else if (columns < n)
    deleteColumns(columns, n - columns);
}


// Visits every cell but calls f only at a range's first cell, so each range is tested once, with
// inclusive bounds. It must run before cells are moved, while the bounds still match the indices.
template <class F>
void OdDbTable::unmergeWhere(F&& f)
{
  for (OdUInt32 i = 0; i < numRows(); ++i)
    for (OdUInt32 j = 0; j < numColumns(); ++j)
    {
      OdUInt32 r0, r1, c0, c1;
      if (isMergedCell(i, j, &r0, &r1, &c0, &c1) && i == r0 && j == c0 && f(r0, r1, c0, c1))
        unmergeCells(r0, r1, c0, c1);
    }
}

// A range over rows 2 to 4 comes apart for an insertion at 3, but not at 2 or 5, where the new
// rows fall outside it. Each new cell is made by blankLike from the cell now at that row, or from
// the last row when appending.
void OdDbTable::insertRows(OdUInt32 row, double height, OdUInt32 rows)
{
  positive(height);
  if (row > m_rowHeights.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  // merged ranges that the new rows would split come apart
  unmergeWhere([&](OdUInt32 r0, OdUInt32 r1, OdUInt32, OdUInt32) { return r0 < row && row <= r1; });
  const std::size_t cols = m_columnWidths.size();
  for (OdUInt32 k = 0; k < rows; ++k)
  {
    // The new row is built apart from m_cells, because pN points into that vector and inserting
    // there may move its storage.
    std::vector<Cell> line;
    for (std::size_t j = 0; j < cols; ++j)
    {
      // Appending 2 rows to 3 copies from row 2 first; by the second pass row 3 exists, so the
      // fresh row is the model. The heights therefore have to grow together with the cells in each
      // pass.
      const std::size_t from = row < m_rowHeights.size() ? row : (row > 0 ? row - 1 : 0);
      const Cell* pN = m_rowHeights.empty() ? nullptr : &m_cells[from * cols + j];
      line.push_back(blankLike(pN));
    }
    m_cells.insert(m_cells.begin() + long(std::size_t(row) * cols), line.begin(), line.end());
    m_rowHeights.insert(m_rowHeights.begin() + row, height);
  }
  edited();
}

void OdDbTable::deleteRows(OdUInt32 row, OdUInt32 rows)
{
  // Adding in std::size_t keeps a large count from wrapping around in 32 bits and passing the
  // check.
  if (rows == 0 || std::size_t(row) + rows > m_rowHeights.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  // merged ranges that reach into the rows come apart
  unmergeWhere([&](OdUInt32 r0, OdUInt32 r1, OdUInt32, OdUInt32) { return r1 >= row && r0 < row + rows; });
  const std::size_t cols = m_columnWidths.size();
  m_cells.erase(m_cells.begin() + long(std::size_t(row) * cols),
                m_cells.begin() + long(std::size_t(row + rows) * cols));
  m_rowHeights.erase(m_rowHeights.begin() + row, m_rowHeights.begin() + row + rows);
  edited();
}

// A column's cells are spread over all the rows, so the list is rebuilt for each new column rather
// than inserted into.
void OdDbTable::insertColumns(OdUInt32 column, double width, OdUInt32 columns)
{
  positive(width);
  if (column > m_columnWidths.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  unmergeWhere([&](OdUInt32, OdUInt32, OdUInt32 c0, OdUInt32 c1) { return c0 < column && column <= c1; });
  for (OdUInt32 k = 0; k < columns; ++k)
  {
    const std::size_t cols = m_columnWidths.size();
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < m_rowHeights.size(); ++i)
    {
      // The loop runs one step past the last column so that a column can be appended: with 2
      // columns and column 2, the blank is added at j = 2, where there is no old cell left to
      // copy.
      for (std::size_t j = 0; j <= cols; ++j)
      {
        if (j == column)
        {
          const Cell* pN = cols == 0 ? nullptr : &m_cells[i * cols + (column < cols ? column : cols - 1)];
          cells.push_back(blankLike(pN));
        }
        if (j < cols)
          cells.push_back(m_cells[i * cols + j]);
      }
    }
    m_cells.swap(cells);
    // The widths grow only after the swap, and the next pass reads the column count anew, so cells
    // and widths match whenever an index is computed.
    m_columnWidths.insert(m_columnWidths.begin() + column, width);
  }
  edited();
}

void OdDbTable::deleteColumns(OdUInt32 column, OdUInt32 columns)
{
  if (columns == 0 || std::size_t(column) + columns > m_columnWidths.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  unmergeWhere([&](OdUInt32, OdUInt32, OdUInt32 c0, OdUInt32 c1) { return c1 >= column && c0 < column + columns; });
  // The old column count is needed for every index during the copy, so the widths are erased only
  // after the kept cells have been gathered.
  const std::size_t cols = m_columnWidths.size();
  std::vector<Cell> cells;
  for (std::size_t i = 0; i < m_rowHeights.size(); ++i)
    for (std::size_t j = 0; j < cols; ++j)
      if (j < column || j >= column + columns)
        cells.push_back(m_cells[i * cols + j]);
  m_cells.swap(cells);
  m_columnWidths.erase(m_columnWidths.begin() + column, m_columnWidths.begin() + column + columns);
  edited();
}

double OdDbTable::rowHeight(OdUInt32 row) const
{
  assertReadEnabled();
  if (row >= m_rowHeights.size())
    throw OdError(eInvalidIndex);
  return m_rowHeights[row];
}

void OdDbTable::setRowHeight(OdUInt32 row, double height)
{
  positive(height);
  if (row >= m_rowHeights.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_rowHeights[row] = height;
  edited();
}

void OdDbTable::setRowHeight(double height)
{
  positive(height);
  assertWriteEnabled();
  std::fill(m_rowHeights.begin(), m_rowHeights.end(), height);
  edited();
}

double OdDbTable::columnWidth(OdUInt32 column) const
{
  assertReadEnabled();
  if (column >= m_columnWidths.size())
    throw OdError(eInvalidIndex);
  return m_columnWidths[column];
}

void OdDbTable::setColumnWidth(OdUInt32 column, double width)
{
  positive(width);
  if (column >= m_columnWidths.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_columnWidths[column] = width;
  edited();
}

void OdDbTable::setColumnWidth(double width)
{
  positive(width);
  assertWriteEnabled();
  std::fill(m_columnWidths.begin(), m_columnWidths.end(), width);
  edited();
}

double OdDbTable::height() const
{
  assertReadEnabled();
  double h = 0.0;
  for (double x : m_rowHeights)
    h += x;
  return h;
}

double OdDbTable::width() const
{
  assertReadEnabled();
  double w = 0.0;
  for (double x : m_columnWidths)
    w += x;
  return w;
}

// The type follows from the position and the two suppress flags, and is not stored. With both rows
// shown, row 0 is the title, row 1 the header and the rest data; with the title suppressed, row 0
// is the header.
OdDb::RowType OdDbTable::rowType(OdUInt32 row) const
{
  assertReadEnabled();
  if (row >= m_rowHeights.size())
    throw OdError(eInvalidIndex);
  OdUInt32 next = 0;
  if (!isTitleSuppressed())
  {
    if (row == 0)
      return OdDb::kTitleRow;
    next = 1;
  }
  if (!isHeaderSuppressed() && row == next)
    return OdDb::kHeaderRow;
  return OdDb::kDataRow;
}

// Returns the largest OdUInt32 when no row has the type, for instance for an empty table, so
// callers must test for it before using the result as an index.
OdUInt32 OdDbTable::firstRowOf(OdDb::RowType type) const
{
  for (OdUInt32 i = 0; i < m_rowHeights.size(); ++i)
    if (rowType(i) == type)
      return i;
  return OdUInt32(-1);
}

// Cells.

OdDb::CellType OdDbTable::cellType(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  return OdDb::CellType(intOf(find(cellAt(row, column).head, 171)));
}

void OdDbTable::setCellType(OdUInt32 row, OdUInt32 column, OdDb::CellType type)
{
  if (type != OdDb::kTextCell && type != OdDb::kBlockCell)
    throw OdError(eInvalidInput);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  setInt(slot(c.head, 171), type);
  // Going back to text drops the block's groups from the head, among them its id (340) and scale
  // (144). The 300 removed here is the head's own; the data format sits under the same code in the
  // value list and stays.
  if (type == OdDb::kTextCell)
    for (int code : {340, 144, 179, 331, 300})
      remove(c.head, code);
  edited();
}

// Joins the pieces under group 2 in order and puts group 1 last, wherever it stands: "ab" and "cd"
// under 2 with "ef" under 1 give "abcdef". Cells without a value, as files before 2007 hold them,
// keep these groups in the head.
OdString OdDbTable::textString(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  const Cell& c = cellAt(row, column);
  const std::vector<OdResBufPtr>& items = c.hasValue ? c.value : c.head;
  OdString text, last;
  for (const OdResBufPtr& rb : items)
  {
    if (rb->restype() == 2)
      text += rb->getString();
    else if (rb->restype() == 1)
      last = rb->getString();
  }
  return text + last;
}

void OdDbTable::setTextString(OdUInt32 row, OdUInt32 column, const OdString& text)
{
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  if (cellType(row, column) != OdDb::kTextCell)
    setCellType(row, column, OdDb::kTextCell);
  // Fetched before the value list is replaced, so that new text keeps the cell's data format.
  const OdResBufPtr format = find(c.value, 300);
  std::vector<OdResBufPtr> value;
  if (text.isEmpty())
    value = emptyValue();
  else
  {
    value = {intRb(93, 2), intRb(90, 4)};
    // long texts in pieces of 250 characters, the last as group 1
    const std::wstring s = text.c_str();
    std::size_t at = 0;
    // A text of 600 characters gives pieces of 250, 250 and 100, the last as group 1. One of
    // exactly 250 skips the loop and is a single group 1.
    while (s.size() - at > 250)
    {
      value.push_back(textRb(2, OdString(s.substr(at, 250).c_str())));
      at += 250;
    }
    value.push_back(textRb(1, OdString(s.substr(at).c_str())));
    value.push_back(intRb(94, 0));
    value.push_back(textRb(300, format.isNull() ? OdString() : format->getString()));
    value.push_back(textRb(302, text));
  }
  // Text that sat in the head moves to the value. Left there, it would be filed a second time
  // beside the new text.
  if (!c.hasValue)
  {
    remove(c.head, 1);
    remove(c.head, 2);
  }
  c.hasValue = true;
  c.value = value;
  edited();
}

OdDbObjectId OdDbTable::blockTableRecordId(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = find(cellAt(row, column).head, 340);
  return rb.isNull() ? OdDbObjectId() : OdDbObjectId(rb->getObjectId(database()));
}

// Turns the cell into a block cell and replaces its text with an empty value. A scale already
// present is kept; otherwise it starts at 1.0.
void OdDbTable::setBlockTableRecordId(OdUInt32 row, OdUInt32 column, const OdDbObjectId& blockId, bool autoFit)
{
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  setInt(slot(c.head, 171), OdDb::kBlockCell);
  setInt(slot(c.head, 174), autoFit ? 1 : 0);
  slot(c.head, 340).setObjectId(blockId);
  if (find(c.head, 144).isNull())
    slot(c.head, 144).setDouble(1.0);
  c.hasValue = true;
  c.value = emptyValue();
  edited();
}

double OdDbTable::blockScale(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = find(cellAt(row, column).head, 144);
  return rb.isNull() ? 1.0 : rb->getDouble();
}

void OdDbTable::setBlockScale(OdUInt32 row, OdUInt32 column, double scale)
{
  positive(scale);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  slot(c.head, 144).setDouble(scale);
  edited();
}

bool OdDbTable::isAutoScale(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  return intOf(find(cellAt(row, column).head, 174)) != 0;
}

OdInt32 OdDbTable::dataType(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  return OdInt32(intOf(find(cellAt(row, column).value, 90)));
}

OdString OdDbTable::dataFormat(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = find(cellAt(row, column).value, 300);
  return rb.isNull() ? OdString() : rb->getString();
}

void OdDbTable::setDataFormat(OdUInt32 row, OdUInt32 column, const OdString& format)
{
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  if (!c.hasValue)
  {
    c.hasValue = true;
    c.value = emptyValue();
  }
  // The group found is the one in the list, so setting its string changes the cell and keeps the
  // group's place in the filing order.
  OdResBufPtr rb = find(c.value, 300);
  if (rb.isNull())
    c.value.push_back(textRb(300, format));
  else
    rb->setString(format);
  edited();
}

// A cell without a style of its own takes the one for its row's type, so the answer can change
// when the title or header row is suppressed or rows are inserted above.
OdString OdDbTable::cellStyle(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  const Cell& c = cellAt(row, column);
  return c.cellStyle.isEmpty() ? OD_TABLE_STYLE->cellStyleName(rowType(row)) : c.cellStyle;
}

void OdDbTable::setCellStyle(OdUInt32 row, OdUInt32 column, const OdString& cellStyle)
{
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  c.cellStyle = cellStyle;
  edited();
}
