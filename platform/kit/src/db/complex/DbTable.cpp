// Tables: cells, their formatting over the table style, filing that keeps
// every group in its place, and the anonymous block drawn from the cells.
#include "../annotation/DbAnnotationUtil.h"
#include "../entities/DbEntityUtil.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbSolid.h>
#include <kit/DbTable.h>
#include <kit/DbTableStyle.h>
#include <kit/DxfCode.h>

#include <algorithm>

using namespace OdDbEntityUtil;
using OdDbAnnotationUtil::findStyle;
using OdDbAnnotationUtil::recordNameOf;

ODDB_DEFINE_MEMBERS(OdDbTable, OdDbBlockReference, L"AcDbTable", L"ACAD_TABLE", L"")

struct OdDbTable::Item
{
  OdResBufPtr rb;
};

// A cell's groups: its own (from group 171 up to its value), the value
// (between "CELL_VALUE" and "ACVALUE_END"), and any that follow the value.
struct OdDbTable::Cell
{
  std::vector<OdResBufPtr> head;
  bool hasValue = false;
  std::vector<OdResBufPtr> value;
  std::vector<OdResBufPtr> after;
  // memory filers only
  OdString cellStyle;
  double margins[4] = {-1.0, -1.0, -1.0, -1.0}; // top, left, bottom, right; negative: the table's
};

namespace
{
// Cell override bits (group 91) of the formatting groups.
enum
{
  kAlignmentBit = 0x1, kBackgroundNoneBit = 0x2, kBackgroundBit = 0x4, kContentColorBit = 0x8, kTextStyleBit = 0x10,
  kTextHeightBit = 0x20
};
// The groups of a cell's edges: top, right, bottom, left.
const int kEdgeColor[4] = {69, 65, 66, 68};
const int kEdgeWeight[4] = {279, 275, 276, 278};
const int kEdgeVisible[4] = {289, 285, 286, 288};
const int kEdgeColorBit[4] = {0x40, 0x80, 0x100, 0x200};
const int kEdgeWeightBit[4] = {0x400, 0x800, 0x1000, 0x2000};
const int kEdgeVisibleBit[4] = {0x4000, 0x8000, 0x10000, 0x20000};
enum Edge { kTop = 0, kRight = 1, kBottom = 2, kLeft = 3 };

// The order of a cell's own groups, for groups a setter adds.
const int kCellOrder[] = {171, 172, 173, 174, 175, 176, 91,  178, 145, 340, 144, 179, 331, 300, 170, 63, 64,
                          283, 7,   140, 69,  65,  66,  68,  279, 275, 276, 278, 289, 285, 286, 288, 92};

int orderOf(int code)
{
  for (int i = 0; i < int(sizeof kCellOrder / sizeof kCellOrder[0]); ++i)
    if (kCellOrder[i] == code)
      return i;
  return 1000;
}

OdResBufPtr find(const std::vector<OdResBufPtr>& items, int code)
{
  for (const OdResBufPtr& rb : items)
    if (rb->restype() == code)
      return rb;
  return OdResBufPtr();
}

// The group of the code, added in its place when missing.
OdResBuf& slot(std::vector<OdResBufPtr>& items, int code)
{
  if (OdResBufPtr rb = find(items, code))
    return *rb;
  auto at = std::find_if(items.begin(), items.end(), [code](const OdResBufPtr& rb) {
    return orderOf(rb->restype()) > orderOf(code);
  });
  return **items.insert(at, OdResBuf::newRb(code));
}

void remove(std::vector<OdResBufPtr>& items, int code)
{
  items.erase(std::remove_if(items.begin(), items.end(), [code](const OdResBufPtr& rb) { return rb->restype() == code; }),
              items.end());
}

OdInt64 intOf(const OdResBuf* rb)
{
  if (!rb)
    return 0;
  switch (OdDxfCode::_getType(rb->restype()))
  {
  case OdDxfCode::Bool: return rb->getBool() ? 1 : 0;
  case OdDxfCode::Integer8: return rb->getInt8();
  case OdDxfCode::Integer16: return rb->getInt16();
  case OdDxfCode::Integer32: return rb->getInt32();
  case OdDxfCode::Integer64: return rb->getInt64();
  default: return 0;
  }
}

void setInt(OdResBuf& rb, OdInt64 v)
{
  switch (OdDxfCode::_getType(rb.restype()))
  {
  case OdDxfCode::Bool: rb.setBool(v != 0); break;
  case OdDxfCode::Integer8: rb.setInt8(OdInt8(v)); break;
  case OdDxfCode::Integer16: rb.setInt16(OdInt16(v)); break;
  case OdDxfCode::Integer64: rb.setInt64(v); break;
  default: rb.setInt32(OdInt32(v)); break;
  }
}

OdResBufPtr intRb(int code, OdInt64 v)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  setInt(*rb, v);
  return rb;
}

OdResBufPtr textRb(int code, const OdString& s)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setString(s);
  return rb;
}

OdResBufPtr realRb(int code, double d)
{
  OdResBufPtr rb = OdResBuf::newRb(code);
  rb->setDouble(d);
  return rb;
}

OdCmColor colorOf(OdInt64 index)
{
  OdCmColor c;
  c.setColorIndex(OdInt16(index));
  return c;
}

// The edges a combination of grid line types names.
std::vector<Edge> edgesOf(int gridLineTypes)
{
  if (gridLineTypes <= 0 || (gridLineTypes & ~OdDb::kAllGridLineTypes) != 0)
    throw OdError(eInvalidInput);
  std::vector<Edge> edges;
  if (gridLineTypes & (OdDb::kHorzTop | OdDb::kHorzInside))
    edges.push_back(kTop);
  if (gridLineTypes & OdDb::kHorzBottom)
    edges.push_back(kBottom);
  if (gridLineTypes & (OdDb::kVertLeft | OdDb::kVertInside))
    edges.push_back(kLeft);
  if (gridLineTypes & OdDb::kVertRight)
    edges.push_back(kRight);
  return edges;
}

Edge edgeOf(OdDb::GridLineType type)
{
  switch (type)
  {
  case OdDb::kHorzTop:
  case OdDb::kHorzInside: return kTop;
  case OdDb::kHorzBottom: return kBottom;
  case OdDb::kVertLeft:
  case OdDb::kVertInside: return kLeft;
  case OdDb::kVertRight: return kRight;
  default: throw OdError(eInvalidInput);
  }
}

// The grid line type of the style that an edge of a cell takes.
OdDb::GridLineType styleLineOf(Edge e, bool outer)
{
  switch (e)
  {
  case kTop: return outer ? OdDb::kHorzTop : OdDb::kHorzInside;
  case kBottom: return outer ? OdDb::kHorzBottom : OdDb::kHorzInside;
  case kLeft: return outer ? OdDb::kVertLeft : OdDb::kVertInside;
  default: return outer ? OdDb::kVertRight : OdDb::kVertInside;
  }
}

std::vector<OdResBufPtr> emptyValue()
{
  return {intRb(93, 3), intRb(90, 0), intRb(91, 0), intRb(94, 0), textRb(300, OdString()), textRb(302, OdString())};
}

std::vector<OdResBufPtr> newCellHead()
{
  return {intRb(171, OdDb::kTextCell), intRb(172, 0), intRb(173, 0), intRb(174, 0), intRb(175, 1), intRb(176, 1),
          intRb(91, 0), intRb(178, 0), realRb(145, 0.0), intRb(92, 0)};
}

double positive(double v)
{
  if (!(v > 0.0) || !std::isfinite(v))
    throw OdError(eInvalidInput);
  return v;
}

// The table style of a table without one (made once, never released: it
// may be asked for until the program ends).
OdDbTableStylePtr defaultStyle()
{
  static OdDbTableStylePtr* pStyle = [] {
    OdDbTableStylePtr* p = new OdDbTableStylePtr(OdDbTableStyle::createObject());
    (*p)->setDatabaseDefaults();
    return p;
  }();
  return *pStyle;
}

// Memory filers carry what files do not, after a marker that files never hold.
const wchar_t* const kMemoryMarker = L"OdDbTableMemoryFields";
}

OdDbTable::OdDbTable() = default;
OdDbTable::~OdDbTable() = default;

OdDbTable::Cell& OdDbTable::cellAt(OdUInt32 row, OdUInt32 column)
{
  if (row >= m_rowHeights.size() || column >= m_columnWidths.size())
    throw OdError(eInvalidIndex);
  return m_cells[std::size_t(row) * m_columnWidths.size() + column];
}

const OdDbTable::Cell& OdDbTable::cellAt(OdUInt32 row, OdUInt32 column) const
{
  return const_cast<OdDbTable*>(this)->cellAt(row, column);
}

OdSmartPtr<OdDbTableStyle> OdDbTable::style() const
{
  OdDbTableStylePtr pStyle = OdDbTableStyle::cast(m_styleId.openObject(OdDb::kForRead));
  return pStyle.isNull() ? defaultStyle() : pStyle;
}

#define OD_TABLE_STYLE style()

void OdDbTable::checkRowTypes(int rowTypes) const
{
  if (rowTypes <= 0 || (rowTypes & ~(OdDb::kDataRow | OdDb::kTitleRow | OdDb::kHeaderRow)) != 0)
    throw OdError(eInvalidInput);
}

void OdDbTable::edited() { m_blockStale = true; }

// Style and placement.

OdDbObjectId OdDbTable::tableStyle() const
{
  assertReadEnabled();
  return m_styleId;
}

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
  OdGeVector3d d = horzVector - n * horzVector.dotProduct(n);
  d = unitNormal(d);
  assertWriteEnabled();
  m_direction = d;
  const OdGeVector3d ox = ocsXAxis(n), oy = n.crossProduct(ox);
  setRotation(std::atan2(d.dotProduct(oy), d.dotProduct(ox)));
  edited();
}

OdDb::FlowDirection OdDbTable::flowDirection() const
{
  assertReadEnabled();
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

namespace
{
// A new cell like a neighbour: its type and formatting, no contents, unmerged.
template <class CellT>
CellT blankLike(const CellT* pNeighbour)
{
  CellT c;
  c.head = newCellHead();
  if (pNeighbour)
  {
    for (const OdResBufPtr& rb : pNeighbour->head)
    {
      const int code = rb->restype();
      if (code == 170 || code == 63 || code == 64 || code == 283 || code == 7 || code == 140 || code == 91 ||
          (code >= 275 && code <= 289) || code == 65 || code == 66 || code == 68 || code == 69)
      {
        OdResBufPtr copy = OdResBuf::newRb(code);
        copy->copyFrom(rb);
        remove(c.head, code);
        slot(c.head, code).copyFrom(copy);
      }
    }
    c.cellStyle = pNeighbour->cellStyle;
  }
  c.hasValue = true;
  c.value = emptyValue();
  return c;
}
}

void OdDbTable::insertRows(OdUInt32 row, double height, OdUInt32 rows)
{
  positive(height);
  if (row > m_rowHeights.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  const std::size_t cols = m_columnWidths.size();
  for (OdUInt32 k = 0; k < rows; ++k)
  {
    std::vector<Cell> line;
    for (std::size_t j = 0; j < cols; ++j)
    {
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
  if (rows == 0 || std::size_t(row) + rows > m_rowHeights.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  // merged ranges that reach into the rows come apart
  for (OdUInt32 i = 0; i < numRows(); ++i)
    for (OdUInt32 j = 0; j < numColumns(); ++j)
    {
      OdUInt32 r0, r1, c0, c1;
      if (isMergedCell(i, j, &r0, &r1, &c0, &c1) && i == r0 && j == c0 && r1 >= row && r0 < row + rows)
        unmergeCells(r0, r1, c0, c1);
    }
  const std::size_t cols = m_columnWidths.size();
  m_cells.erase(m_cells.begin() + long(std::size_t(row) * cols), m_cells.begin() + long(std::size_t(row + rows) * cols));
  m_rowHeights.erase(m_rowHeights.begin() + row, m_rowHeights.begin() + row + rows);
  edited();
}

void OdDbTable::insertColumns(OdUInt32 column, double width, OdUInt32 columns)
{
  positive(width);
  if (column > m_columnWidths.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  for (OdUInt32 k = 0; k < columns; ++k)
  {
    const std::size_t cols = m_columnWidths.size();
    std::vector<Cell> cells;
    for (std::size_t i = 0; i < m_rowHeights.size(); ++i)
    {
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
    m_columnWidths.insert(m_columnWidths.begin() + column, width);
  }
  edited();
}

void OdDbTable::deleteColumns(OdUInt32 column, OdUInt32 columns)
{
  if (columns == 0 || std::size_t(column) + columns > m_columnWidths.size())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  for (OdUInt32 i = 0; i < numRows(); ++i)
    for (OdUInt32 j = 0; j < numColumns(); ++j)
    {
      OdUInt32 r0, r1, c0, c1;
      if (isMergedCell(i, j, &r0, &r1, &c0, &c1) && i == r0 && j == c0 && c1 >= column && c0 < column + columns)
        unmergeCells(r0, r1, c0, c1);
    }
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

OdUInt32 OdDbTable::firstRowOf(OdDb::RowType type) const
{
  for (OdUInt32 i = 0; i < m_rowHeights.size(); ++i)
    if (rowType(i) == type)
      return i;
  return OdUInt32(-1);
}

template <class F>
void OdDbTable::forRowCells(int rowTypes, F&& f)
{
  checkRowTypes(rowTypes);
  assertWriteEnabled();
  for (OdUInt32 i = 0; i < m_rowHeights.size(); ++i)
    if (rowType(i) & rowTypes)
      for (OdUInt32 j = 0; j < m_columnWidths.size(); ++j)
        f(i, j);
  edited();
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
  if (type == OdDb::kTextCell)
    for (int code : {340, 144, 179, 331, 300})
      remove(c.head, code);
  edited();
}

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
  OdResBufPtr rb = find(c.value, 300);
  if (rb.isNull())
    c.value.push_back(textRb(300, format));
  else
    rb->setString(format);
  edited();
}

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

// Formatting.

namespace
{
template <class CellT>
void setOverride(CellT& c, int bit)
{
  OdResBuf& flags = slot(c.head, 91);
  setInt(flags, intOf(&flags) | bit);
}
}

#define OD_TABLE_CELL_OVERRIDE(c, code, bit) (intOf(find((c).head, 91)) & (bit) ? find((c).head, code) : OdResBufPtr())

OdDb::CellAlignment OdDbTable::alignment(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), 170, kAlignmentBit);
  return rb.isNull() ? OD_TABLE_STYLE->alignment(rowType(row)) : OdDb::CellAlignment(intOf(rb));
}

void OdDbTable::setAlignment(OdUInt32 row, OdUInt32 column, OdDb::CellAlignment alignment)
{
  if (alignment < OdDb::kTopLeft || alignment > OdDb::kBottomRight)
    throw OdError(eInvalidInput);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  setInt(slot(c.head, 170), alignment);
  setOverride(c, kAlignmentBit);
  edited();
}

OdDb::CellAlignment OdDbTable::alignment(OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  return row == OdUInt32(-1) || m_columnWidths.empty() ? OD_TABLE_STYLE->alignment(rowType) : alignment(row, 0);
}

void OdDbTable::setAlignment(OdDb::CellAlignment alignment, int rowTypes)
{
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setAlignment(i, j, alignment); });
}

OdCmColor OdDbTable::backgroundColor(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), 63, kBackgroundBit);
  return rb.isNull() ? OD_TABLE_STYLE->backgroundColor(rowType(row)) : colorOf(intOf(rb));
}

void OdDbTable::setBackgroundColor(OdUInt32 row, OdUInt32 column, const OdCmColor& color)
{
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  setInt(slot(c.head, 63), color.colorIndex());
  setOverride(c, kBackgroundBit);
  setInt(slot(c.head, 283), 0);
  setOverride(c, kBackgroundNoneBit);
  edited();
}

OdCmColor OdDbTable::backgroundColor(OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  return row == OdUInt32(-1) || m_columnWidths.empty() ? OD_TABLE_STYLE->backgroundColor(rowType)
                                                        : backgroundColor(row, 0);
}

void OdDbTable::setBackgroundColor(const OdCmColor& color, int rowTypes)
{
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setBackgroundColor(i, j, color); });
}

bool OdDbTable::isBackgroundColorNone(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), 283, kBackgroundNoneBit);
  // group 283 tells whether the background is filled
  return rb.isNull() ? OD_TABLE_STYLE->isBackgroundColorNone(rowType(row)) : intOf(rb) == 0;
}

void OdDbTable::setBackgroundColorNone(OdUInt32 row, OdUInt32 column, bool none)
{
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  setInt(slot(c.head, 283), none ? 0 : 1);
  setOverride(c, kBackgroundNoneBit);
  edited();
}

OdCmColor OdDbTable::contentColor(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), 64, kContentColorBit);
  return rb.isNull() ? OD_TABLE_STYLE->color(rowType(row)) : colorOf(intOf(rb));
}

void OdDbTable::setContentColor(OdUInt32 row, OdUInt32 column, const OdCmColor& color)
{
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  setInt(slot(c.head, 64), color.colorIndex());
  setOverride(c, kContentColorBit);
  edited();
}

OdCmColor OdDbTable::contentColor(OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  return row == OdUInt32(-1) || m_columnWidths.empty() ? OD_TABLE_STYLE->color(rowType) : contentColor(row, 0);
}

void OdDbTable::setContentColor(const OdCmColor& color, int rowTypes)
{
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setContentColor(i, j, color); });
}

double OdDbTable::textHeight(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), 140, kTextHeightBit);
  return rb.isNull() ? OD_TABLE_STYLE->textHeight(rowType(row)) : rb->getDouble();
}

void OdDbTable::setTextHeight(OdUInt32 row, OdUInt32 column, double height)
{
  positive(height);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  slot(c.head, 140).setDouble(height);
  setOverride(c, kTextHeightBit);
  edited();
}

double OdDbTable::textHeight(OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  return row == OdUInt32(-1) || m_columnWidths.empty() ? OD_TABLE_STYLE->textHeight(rowType) : textHeight(row, 0);
}

void OdDbTable::setTextHeight(double height, int rowTypes)
{
  positive(height);
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setTextHeight(i, j, height); });
}

OdDbObjectId OdDbTable::textStyle(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), 7, kTextStyleBit);
  const OdString name = rb.isNull() ? OD_TABLE_STYLE->textStyleName(rowType(row)) : rb->getString();
  OdDbDatabase* pDb = database();
  return pDb ? findStyle(pDb, name) : OdDbObjectId();
}

void OdDbTable::setTextStyle(OdUInt32 row, OdUInt32 column, const OdDbObjectId& styleId)
{
  const OdString name = recordNameOf(styleId);
  if (name.isEmpty())
    throw OdError(eInvalidInput);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  slot(c.head, 7).setString(name);
  setOverride(c, kTextStyleBit);
  edited();
}

OdDbObjectId OdDbTable::textStyle(OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  if (row == OdUInt32(-1) || m_columnWidths.empty())
  {
    OdDbDatabase* pDb = database();
    return pDb ? findStyle(pDb, OD_TABLE_STYLE->textStyleName(rowType)) : OdDbObjectId();
  }
  return textStyle(row, 0);
}

void OdDbTable::setTextStyle(const OdDbObjectId& styleId, int rowTypes)
{
  if (recordNameOf(styleId).isEmpty())
    throw OdError(eInvalidInput);
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setTextStyle(i, j, styleId); });
}

// Grid lines.

namespace
{
// Whether an edge of the cell is on the table's outline.
bool outerEdge(Edge e, OdUInt32 row, OdUInt32 column, OdUInt32 rows, OdUInt32 columns)
{
  switch (e)
  {
  case kTop: return row == 0;
  case kBottom: return row + 1 >= rows;
  case kLeft: return column == 0;
  default: return column + 1 >= columns;
  }
}
}

OdCmColor OdDbTable::gridColor(OdUInt32 row, OdUInt32 column, OdDb::GridLineType gridLineType) const
{
  assertReadEnabled();
  const Edge e = edgeOf(gridLineType);
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), kEdgeColor[e], kEdgeColorBit[e]);
  if (!rb.isNull())
    return colorOf(intOf(rb));
  return OD_TABLE_STYLE->gridColor(styleLineOf(e, outerEdge(e, row, column, numRows(), numColumns())), rowType(row));
}

void OdDbTable::setGridColor(OdUInt32 row, OdUInt32 column, int gridLineTypes, const OdCmColor& color)
{
  const std::vector<Edge> edges = edgesOf(gridLineTypes);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  for (Edge e : edges)
  {
    setInt(slot(c.head, kEdgeColor[e]), color.colorIndex());
    setOverride(c, kEdgeColorBit[e]);
  }
  edited();
}

OdCmColor OdDbTable::gridColor(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  return row == OdUInt32(-1) || m_columnWidths.empty() ? OD_TABLE_STYLE->gridColor(gridLineType, rowType)
                                                        : gridColor(row, 0, gridLineType);
}

void OdDbTable::setGridColor(const OdCmColor& color, int gridLineTypes, int rowTypes)
{
  edgesOf(gridLineTypes);
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setGridColor(i, j, gridLineTypes, color); });
}

OdDb::LineWeight OdDbTable::gridLineWeight(OdUInt32 row, OdUInt32 column, OdDb::GridLineType gridLineType) const
{
  assertReadEnabled();
  const Edge e = edgeOf(gridLineType);
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), kEdgeWeight[e], kEdgeWeightBit[e]);
  if (!rb.isNull())
    return OdDb::LineWeight(intOf(rb));
  return OD_TABLE_STYLE->gridLineWeight(styleLineOf(e, outerEdge(e, row, column, numRows(), numColumns())),
                                        rowType(row));
}

void OdDbTable::setGridLineWeight(OdUInt32 row, OdUInt32 column, int gridLineTypes, OdDb::LineWeight lineWeight)
{
  const std::vector<Edge> edges = edgesOf(gridLineTypes);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  for (Edge e : edges)
  {
    setInt(slot(c.head, kEdgeWeight[e]), lineWeight);
    setOverride(c, kEdgeWeightBit[e]);
  }
  edited();
}

OdDb::LineWeight OdDbTable::gridLineWeight(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  return row == OdUInt32(-1) || m_columnWidths.empty() ? OD_TABLE_STYLE->gridLineWeight(gridLineType, rowType)
                                                        : gridLineWeight(row, 0, gridLineType);
}

void OdDbTable::setGridLineWeight(OdDb::LineWeight lineWeight, int gridLineTypes, int rowTypes)
{
  edgesOf(gridLineTypes);
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setGridLineWeight(i, j, gridLineTypes, lineWeight); });
}

OdDb::Visibility OdDbTable::gridVisibility(OdUInt32 row, OdUInt32 column, OdDb::GridLineType gridLineType) const
{
  assertReadEnabled();
  const Edge e = edgeOf(gridLineType);
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), kEdgeVisible[e], kEdgeVisibleBit[e]);
  if (!rb.isNull())
    return intOf(rb) ? OdDb::kInvisible : OdDb::kVisible;
  return OD_TABLE_STYLE->gridVisibility(styleLineOf(e, outerEdge(e, row, column, numRows(), numColumns())),
                                        rowType(row));
}

void OdDbTable::setGridVisibility(OdUInt32 row, OdUInt32 column, int gridLineTypes, OdDb::Visibility visible)
{
  if (visible != OdDb::kVisible && visible != OdDb::kInvisible)
    throw OdError(eInvalidInput);
  const std::vector<Edge> edges = edgesOf(gridLineTypes);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  for (Edge e : edges)
  {
    setInt(slot(c.head, kEdgeVisible[e]), visible == OdDb::kInvisible ? 1 : 0);
    setOverride(c, kEdgeVisibleBit[e]);
  }
  edited();
}

OdDb::Visibility OdDbTable::gridVisibility(OdDb::GridLineType gridLineType, OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  return row == OdUInt32(-1) || m_columnWidths.empty() ? OD_TABLE_STYLE->gridVisibility(gridLineType, rowType)
                                                        : gridVisibility(row, 0, gridLineType);
}

void OdDbTable::setGridVisibility(OdDb::Visibility visible, int gridLineTypes, int rowTypes)
{
  edgesOf(gridLineTypes);
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setGridVisibility(i, j, gridLineTypes, visible); });
}

// Margins.

namespace
{
int marginIndex(OdDb::CellMargin margin)
{
  switch (margin)
  {
  case OdDb::kCellMarginTop: return 0;
  case OdDb::kCellMarginLeft: return 1;
  case OdDb::kCellMarginBottom: return 2;
  case OdDb::kCellMarginRight: return 3;
  default: throw OdError(eInvalidInput);
  }
}
}

double OdDbTable::margin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin margin) const
{
  const int k = marginIndex(margin);
  assertReadEnabled();
  const double v = cellAt(row, column).margins[k];
  if (v >= 0.0)
    return v;
  return k % 2 == 0 ? vertCellMargin() : horzCellMargin();
}

void OdDbTable::setMargin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin margin, double value)
{
  const int k = marginIndex(margin);
  if (!(value >= 0.0) || !std::isfinite(value))
    throw OdError(eInvalidInput);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  c.margins[k] = value;
  edited();
}

// Merged cells.

bool OdDbTable::isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* pMinRow, OdUInt32* pMaxRow,
                             OdUInt32* pMinColumn, OdUInt32* pMaxColumn) const
{
  assertReadEnabled();
  cellAt(row, column);
  // the range's first cell carries its size (175 columns, 176 rows)
  for (OdUInt32 i = 0; i <= row; ++i)
  {
    for (OdUInt32 j = 0; j <= column; ++j)
    {
      const Cell& c = cellAt(i, j);
      const OdInt64 cols = intOf(find(c.head, 175)), rows = intOf(find(c.head, 176));
      if (cols <= 1 && rows <= 1)
        continue;
      const OdUInt32 maxRow = i + OdUInt32(std::max<OdInt64>(rows, 1)) - 1;
      const OdUInt32 maxColumn = j + OdUInt32(std::max<OdInt64>(cols, 1)) - 1;
      if (row <= maxRow && column <= maxColumn)
      {
        if (pMinRow)
          *pMinRow = i;
        if (pMaxRow)
          *pMaxRow = maxRow;
        if (pMinColumn)
          *pMinColumn = j;
        if (pMaxColumn)
          *pMaxColumn = maxColumn;
        return true;
      }
    }
  }
  return false;
}

void OdDbTable::mergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn)
{
  if (minRow > maxRow || minColumn > maxColumn || maxRow >= m_rowHeights.size() || maxColumn >= m_columnWidths.size())
    throw OdError(eInvalidInput);
  for (OdUInt32 i = minRow; i <= maxRow; ++i)
    for (OdUInt32 j = minColumn; j <= maxColumn; ++j)
      if (isMergedCell(i, j))
        throw OdError(eInvalidInput);
  assertWriteEnabled();
  for (OdUInt32 i = minRow; i <= maxRow; ++i)
  {
    for (OdUInt32 j = minColumn; j <= maxColumn; ++j)
    {
      Cell& c = cellAt(i, j);
      const bool first = i == minRow && j == minColumn;
      setInt(slot(c.head, 173), first ? 0 : 1);
      setInt(slot(c.head, 175), first ? maxColumn - minColumn + 1 : 1);
      setInt(slot(c.head, 176), first ? maxRow - minRow + 1 : 1);
    }
  }
  edited();
}

void OdDbTable::unmergeCells(OdUInt32 minRow, OdUInt32 maxRow, OdUInt32 minColumn, OdUInt32 maxColumn)
{
  if (minRow > maxRow || minColumn > maxColumn || maxRow >= m_rowHeights.size() || maxColumn >= m_columnWidths.size())
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  for (OdUInt32 i = minRow; i <= maxRow; ++i)
  {
    for (OdUInt32 j = minColumn; j <= maxColumn; ++j)
    {
      Cell& c = cellAt(i, j);
      setInt(slot(c.head, 173), 0);
      setInt(slot(c.head, 175), 1);
      setInt(slot(c.head, 176), 1);
    }
  }
  edited();
}

// The drawing of the cells.

// Grid lines, backgrounds, texts and blocks in the table's own coordinates:
// the upper-left corner at the origin, rows along X, columns down -Y (up
// for a bottom-to-top table).
void OdDbTable::buildEntities(std::vector<OdDbEntityPtr>& entities) const
{
  const OdUInt32 rows = OdUInt32(m_rowHeights.size()), cols = OdUInt32(m_columnWidths.size());
  const double sign = flowDirection() == OdDb::kBtoT ? 1.0 : -1.0;
  std::vector<double> xs(1, 0.0), ys(1, 0.0);
  for (double w : m_columnWidths)
    xs.push_back(xs.back() + w);
  for (double h : m_rowHeights)
    ys.push_back(ys.back() + sign * h);
  OdDbDatabase* pDb = database();
  auto line = [&](const OdGePoint3d& a, const OdGePoint3d& b, const OdCmColor& color, OdDb::LineWeight weight) {
    OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setStartPoint(a);
    pLine->setEndPoint(b);
    pLine->setColor(color);
    pLine->setLineWeight(weight);
    entities.push_back(OdDbEntityPtr(pLine));
  };
  for (OdUInt32 i = 0; i < rows; ++i)
  {
    for (OdUInt32 j = 0; j < cols; ++j)
    {
      OdUInt32 r0 = i, r1 = i, c0 = j, c1 = j;
      if (isMergedCell(i, j, &r0, &r1, &c0, &c1) && (r0 != i || c0 != j))
        continue; // drawn by the range's first cell
      const double left = xs[c0], right = xs[c1 + 1], top = ys[r0], bottom = ys[r1 + 1];
      const OdGePoint3d tl(left, top, 0), tr(right, top, 0), bl(left, bottom, 0), br(right, bottom, 0);
      if (!isBackgroundColorNone(i, j))
      {
        OdDbSolidPtr pFill = OdDbSolid::createObject();
        pFill->setPointAt(0, tl);
        pFill->setPointAt(1, tr);
        pFill->setPointAt(2, bl);
        pFill->setPointAt(3, br);
        pFill->setColor(backgroundColor(i, j));
        entities.push_back(OdDbEntityPtr(pFill));
      }
      // each cell draws its top and left edges, the last ones also the others
      struct
      {
        OdDb::GridLineType type;
        bool draw;
        OdGePoint3d a, b;
      } edges[] = {{OdDb::kHorzTop, true, tl, tr},
                   {OdDb::kVertLeft, true, tl, bl},
                   {OdDb::kHorzBottom, r1 + 1 == rows, bl, br},
                   {OdDb::kVertRight, c1 + 1 == cols, tr, br}};
      for (const auto& e : edges)
        if (e.draw && gridVisibility(i, j, e.type) == OdDb::kVisible)
          line(e.a, e.b, gridColor(i, j, e.type), gridLineWeight(i, j, e.type));

      const double hMargin = margin(i, j, OdDb::kCellMarginLeft), vMargin = margin(i, j, OdDb::kCellMarginTop);
      const OdDb::CellAlignment align = alignment(i, j);
      const int col = (int(align) - 1) % 3, row = (int(align) - 1) / 3;
      const double hi = std::max(top, bottom), lo = std::min(top, bottom);
      const double x = col == 0 ? left + hMargin : col == 1 ? (left + right) / 2.0 : right - hMargin;
      const double y = row == 0 ? hi - vMargin : row == 1 ? (hi + lo) / 2.0 : lo + vMargin;
      if (cellType(i, j) == OdDb::kBlockCell)
      {
        const OdDbObjectId blockId = blockTableRecordId(i, j);
        if (blockId.isNull())
          continue;
        OdDbBlockReferencePtr pRef = OdDbBlockReference::createObject();
        pRef->setBlockTableRecord(blockId);
        pRef->setPosition(OdGePoint3d(x, y, 0));
        const double s = blockScale(i, j);
        pRef->setScaleFactors(OdGeScale3d(s, s, s));
        entities.push_back(OdDbEntityPtr(pRef));
        continue;
      }
      const OdString text = textString(i, j);
      if (text.isEmpty())
        continue;
      OdDbMTextPtr pText = OdDbMText::createObject();
      pText->setLocation(OdGePoint3d(x, y, 0));
      pText->setAttachment(OdDbMText::AttachmentPoint(int(align)));
      pText->setWidth(std::max(right - left - 2.0 * hMargin, 0.0));
      pText->setTextHeight(textHeight(i, j));
      if (pDb)
      {
        const OdDbObjectId styleId = textStyle(i, j);
        if (!styleId.isNull())
          pText->setTextStyle(styleId);
      }
      pText->setColor(contentColor(i, j));
      pText->setContents(text);
      entities.push_back(OdDbEntityPtr(pText));
    }
  }
}

void OdDbTable::recomputeTableBlock(bool forceUpdate)
{
  assertWriteEnabled();
  if (!isDBRO() || !database())
    throw OdError(eNotInDatabase);
  if (forceUpdate || m_blockStale || m_blockShared)
    makeBlock();
}

// Fills the table's anonymous block, made first when the table has none of
// its own. Changes nothing of the table but its block, so that it also
// serves while the table closes.
void OdDbTable::makeBlock()
{
  OdDbDatabase* pDb = database();
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockTableRecord().openObject(OdDb::kForWrite));
  if (pBlock.isNull() || !pBlock->isAnonymous() || m_blockShared)
  {
    // a new anonymous block: the first free "*T<n>"
    OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite));
    if (pTable.isNull())
      throw OdError(eNotInDatabase);
    int n = 1;
    while (pTable->has(OdString(L"*T") + OdString(std::to_wstring(n).c_str())))
      ++n;
    pBlock = OdDbBlockTableRecord::createObject();
    pBlock->setName(OdString(L"*T") + OdString(std::to_wstring(n).c_str()));
    setBlockTableRecordOnClose(pTable->add(pBlock));
    m_blockShared = false;
  }
  else
  {
    for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
    {
      OdDbObjectPtr pOld = it->objectId().openObject(OdDb::kForWrite);
      if (!pOld.isNull())
        pOld->erase();
    }
  }
  std::vector<OdDbEntityPtr> entities;
  buildEntities(entities);
  for (OdDbEntityPtr& p : entities)
  {
    p->setDatabaseDefaults(pDb);
    p->setLayer(OdString(L"0"));
    pBlock->appendOdDbEntity(p);
  }
  m_blockStale = false;
}

void OdDbTable::subClose()
{
  if (m_blockStale && isDBRO() && database() && !isErased() && !m_rowHeights.empty())
  {
    try
    {
      makeBlock();
    }
    catch (const OdError&)
    {
      // the block is made again at the next change
    }
  }
  OdDbBlockReference::subClose();
}

OdResult OdDbTable::subTransformBy(const OdGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho())
    return eNotApplicable;
  const double s = xform.scale();
  const OdResult res = OdDbBlockReference::subTransformBy(xform);
  if (res != eOk)
    return res;
  // the sizes scale, the reference itself stays unscaled
  setScaleFactors(OdGeScale3d(1.0, 1.0, 1.0));
  for (double& h : m_rowHeights)
    h *= s;
  for (double& w : m_columnWidths)
    w *= s;
  if (s != 1.0)
    for (OdUInt32 i = 0; i < m_rowHeights.size(); ++i)
      for (OdUInt32 j = 0; j < m_columnWidths.size(); ++j)
      {
        Cell& c = cellAt(i, j);
        const double h = textHeight(i, j) * s;
        slot(c.head, 140).setDouble(h);
        setOverride(c, kTextHeightBit);
      }
  const OdGeVector3d n = normal(), ox = ocsXAxis(n), oy = n.crossProduct(ox);
  m_direction = ox * std::cos(rotation()) + oy * std::sin(rotation());
  edited();
  return eOk;
}

OdResult OdDbTable::subGetGeomExtents(OdGeExtents3d& extents) const
{
  if (m_rowHeights.empty() || m_columnWidths.empty())
    return eInvalidExtents;
  const double w = width(), h = height() * (flowDirection() == OdDb::kBtoT ? 1.0 : -1.0);
  const OdGeMatrix3d toWorld = blockTransform();
  OdGeExtents3d box;
  for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(w, 0, 0), OdGePoint3d(0, h, 0), OdGePoint3d(w, h, 0)})
    box.addPoint(OdGePoint3d(p).transformBy(toWorld));
  extents = box;
  return eOk;
}

OdResult OdDbTable::subExplode(OdRxObjectPtrArray& entitySet) const
{
  std::vector<OdDbEntityPtr> entities;
  buildEntities(entities);
  const OdGeMatrix3d toWorld = blockTransform();
  for (OdDbEntityPtr& p : entities)
  {
    p->setPropertiesFrom(this);
    const OdResult res = p->transformBy(toWorld);
    if (res != eOk)
      return res;
    entitySet.push_back(OdRxObjectPtr(p));
  }
  return eOk;
}

// Filing.

OdResult OdDbTable::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbBlockReference::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbTable"))
    return eBadDxfSequence;
  m_styleId.setNull();
  m_direction = OdGeVector3d::kXAxis;
  m_valueFlag = 22;
  m_overrideFlags = m_borderColorOverrides = m_borderWeightOverrides = m_borderVisibilityOverrides = 0;
  m_rowHeights.clear();
  m_columnWidths.clear();
  m_cells.clear();
  m_flow = -1;
  m_suppressTitle = m_suppressHeader = -1;
  m_horzMargin = m_vertMargin = -1.0;
  m_tail.clear();
  OdInt32 rows = 0, cols = 0;
  enum { kHeader, kCellHead, kCellValue, kCellAfter, kTail } state = kHeader;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (state == kHeader)
    {
      switch (code)
      {
      case 342: m_styleId = pFiler->rdObjectId(); continue;
      case 343:
      {
        const OdDbObjectId blockId = pFiler->rdObjectId();
        if (!blockId.isNull())
          setBlockTableRecord(blockId);
        continue;
      }
      case 11:
      {
        OdGeVector3d d;
        pFiler->rdVector3d(d);
        m_direction = readNormal(d);
        continue;
      }
      case 90: m_valueFlag = pFiler->rdInt32(); continue;
      case 91: rows = pFiler->rdInt32(); continue;
      case 92: cols = pFiler->rdInt32(); continue;
      case 93: m_overrideFlags = pFiler->rdInt32(); continue;
      case 94: m_borderColorOverrides = pFiler->rdInt32(); continue;
      case 95: m_borderWeightOverrides = pFiler->rdInt32(); continue;
      case 96: m_borderVisibilityOverrides = pFiler->rdInt32(); continue;
      case 141: m_rowHeights.push_back(pFiler->rdDouble()); continue;
      case 142: m_columnWidths.push_back(pFiler->rdDouble()); continue;
      case 171: state = kCellHead; break;
      default: continue; // not a table group: left to the reader
      }
    }
    const bool allCells = rows > 0 && cols > 0 && m_cells.size() >= std::size_t(rows) * std::size_t(cols);
    if (code == 171 && state != kCellValue && !(allCells && state != kCellHead))
    {
      m_cells.emplace_back();
      state = kCellHead;
    }
    else if (state == kCellAfter && allCells)
      state = kTail;
    if (state == kTail)
    {
      switch (code)
      {
      case 70: m_flow = pFiler->rdInt16(); continue;
      case 40: m_horzMargin = pFiler->rdDouble(); continue;
      case 41: m_vertMargin = pFiler->rdDouble(); continue;
      case 280: m_suppressTitle = OdInt8(pFiler->rdInt8() != 0 ? 1 : 0); continue;
      case 281: m_suppressHeader = OdInt8(pFiler->rdInt8() != 0 ? 1 : 0); continue;
      default: break;
      }
    }
    pFiler->pushBackItem();
    OdResBufPtr rb = pFiler->nextRb();
    if (rb.isNull())
      break;
    if (state == kTail)
    {
      m_tail.push_back(Item{rb});
      continue;
    }
    Cell& c = m_cells.back();
    if (state == kCellHead && code == 301 && rb->getString() == L"CELL_VALUE")
    {
      c.hasValue = true;
      state = kCellValue;
    }
    else if (state == kCellValue && code == 304 && rb->getString() == L"ACVALUE_END")
      state = kCellAfter;
    else if (state == kCellHead)
      c.head.push_back(rb);
    else if (state == kCellValue)
      c.value.push_back(rb);
    else
      c.after.push_back(rb);
  }
  // a table of fewer cells than rows and columns gets blank ones
  const std::size_t want = m_rowHeights.size() * m_columnWidths.size();
  while (m_cells.size() < want)
    m_cells.push_back(blankLike<Cell>(nullptr));
  if (m_cells.size() > want)
    m_cells.resize(want);
  // what memory filers carry besides
  if (pFiler->filerType() != OdDb::kFileFiler && pFiler->atSubclassData(kMemoryMarker))
  {
    Cell* pCell = nullptr;
    int margin = 0;
    while (!pFiler->atEOF())
    {
      switch (pFiler->nextItem())
      {
      case 90:
      {
        const OdInt32 k = pFiler->rdInt32();
        pCell = k >= 0 && std::size_t(k) < m_cells.size() ? &m_cells[std::size_t(k)] : nullptr;
        margin = 0;
        break;
      }
      case 4:
      {
        const OdString name = pFiler->rdString();
        if (pCell)
          pCell->cellStyle = name;
        break;
      }
      case 46:
      {
        const double v = pFiler->rdDouble();
        if (pCell && margin < 4)
          pCell->margins[margin++] = v;
        break;
      }
      default: break;
      }
    }
  }
  const OdGeVector3d n = normal(), ox = ocsXAxis(n), oy = n.crossProduct(ox);
  if (m_direction.dotProduct(n) == 0.0 && (m_direction.x != 1.0 || rotation() == 0.0))
    setRotation(std::atan2(m_direction.dotProduct(oy), m_direction.dotProduct(ox)));
  // a copy draws through the original's block until it closes in a
  // database, where it makes its own
  m_blockShared = pFiler->filerType() == OdDb::kCopyFiler;
  m_blockStale = m_blockShared;
  return eOk;
}

void OdDbTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBlockReference::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTable");
  pFiler->wrObjectId(342, m_styleId);
  pFiler->wrObjectId(343, blockTableRecord());
  pFiler->wrVector3d(11, m_direction);
  pFiler->wrInt32(90, m_valueFlag);
  pFiler->wrInt32(91, OdInt32(m_rowHeights.size()));
  pFiler->wrInt32(92, OdInt32(m_columnWidths.size()));
  pFiler->wrInt32(93, m_overrideFlags);
  pFiler->wrInt32(94, m_borderColorOverrides);
  pFiler->wrInt32(95, m_borderWeightOverrides);
  pFiler->wrInt32(96, m_borderVisibilityOverrides);
  for (double h : m_rowHeights)
    pFiler->wrDouble(141, h);
  for (double w : m_columnWidths)
    pFiler->wrDouble(142, w);
  for (const Cell& c : m_cells)
  {
    for (const OdResBufPtr& rb : c.head)
      pFiler->writeRb(rb);
    if (c.hasValue)
    {
      pFiler->wrString(301, L"CELL_VALUE");
      for (const OdResBufPtr& rb : c.value)
        pFiler->writeRb(rb);
      pFiler->wrString(304, L"ACVALUE_END");
    }
    for (const OdResBufPtr& rb : c.after)
      pFiler->writeRb(rb);
  }
  if (m_suppressTitle >= 0)
    pFiler->wrInt8(280, m_suppressTitle);
  if (m_suppressHeader >= 0)
    pFiler->wrInt8(281, m_suppressHeader);
  if (m_flow >= 0)
    pFiler->wrInt16(70, m_flow);
  if (m_horzMargin >= 0.0)
    pFiler->wrDouble(40, m_horzMargin);
  if (m_vertMargin >= 0.0)
    pFiler->wrDouble(41, m_vertMargin);
  for (const Item& item : m_tail)
    pFiler->writeRb(item.rb);
  if (pFiler->filerType() == OdDb::kFileFiler)
    return;
  pFiler->wrSubclassMarker(kMemoryMarker);
  for (std::size_t k = 0; k < m_cells.size(); ++k)
  {
    const Cell& c = m_cells[k];
    if (c.cellStyle.isEmpty() && c.margins[0] < 0.0 && c.margins[1] < 0.0 && c.margins[2] < 0.0 && c.margins[3] < 0.0)
      continue;
    pFiler->wrInt32(90, OdInt32(k));
    pFiler->wrString(4, c.cellStyle);
    for (double m : c.margins)
      pFiler->wrDouble(46, m);
  }
}
