// The formatting of a table's cells over the table style.
#include "DbTableUtil.h"

using namespace OdDbEntityUtil;
using namespace OdDbTableUtil;
using OdDbAnnotationUtil::findStyle;
using OdDbAnnotationUtil::recordNameOf;

// Row-type setters change every cell of those rows.
template <class F>
void OdDbTable::forRowCells(int rowTypes, F&& f)
{
  // The mask is checked first, ahead of assertWriteEnabled, so a refused row type leaves the cells
  // unchanged.
  checkRowTypes(rowTypes);
  assertWriteEnabled();
  // The heights and widths serve only as the row and column counts. f is a per-cell setter that
  // makes its own assertWriteEnabled and edited calls, so those repeat for each cell. If f throws
  // part way, the cells already visited keep their new value.
  for (OdUInt32 i = 0; i < m_rowHeights.size(); ++i)
    if (rowType(i) & rowTypes)
      for (OdUInt32 j = 0; j < m_columnWidths.size(); ++j)
        f(i, j);
  // Runs even when no row matched or the table has no columns.
  edited();
}



// A cell's own value counts only when its bit is set in group 91 and the group itself is present;
// otherwise the style answers for the row's type. With bit 0x1 set but no group 170, find returns
// null and the style's alignment is used. The other per-cell getters for formatting groups follow
// the same pattern.
OdDb::CellAlignment OdDbTable::alignment(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), 170, kAlignmentBit);
  return rb.isNull() ? OD_TABLE_STYLE->alignment(rowType(row)) : OdDb::CellAlignment(intOf(rb));
}

void OdDbTable::setAlignment(OdUInt32 row, OdUInt32 column, OdDb::CellAlignment alignment)
{
  // Checked before the cell is looked up, so a refused value changes nothing.
  if (alignment < OdDb::kTopLeft || alignment > OdDb::kBottomRight)
    throw OdError(eInvalidInput);
  // The reference is taken before assertWriteEnabled and used after it, so that call must not move
  // or reallocate the cells.
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  // Both writes are needed: without the bit in group 91 the getter ignores group 170. slot reuses
  // an existing group or inserts one in the order of kCellOrder. In a head made by newCellHead,
  // 170 lands just before 92.
  setInt(slot(c.head, 170), alignment);
  setOverride(c, kAlignmentBit);
  edited();
}

// The cell in column 0 of the first matching row stands for the whole row type, so differing cells
// further along don't show in the result. With no such row, or no columns, the style is asked
// directly.
OdDb::CellAlignment OdDbTable::alignment(OdDb::RowType rowType) const
{
  checkRowTypes(rowType);
  const OdUInt32 row = firstRowOf(rowType);
  return row == OdUInt32(-1) || m_columnWidths.empty() ? OD_TABLE_STYLE->alignment(rowType) : alignment(row, 0);
}

void OdDbTable::setAlignment(OdDb::CellAlignment alignment, int rowTypes)
{
  // The three-argument overload does the work for each cell. Nothing is stored for the row type
  // itself: on a table without a matching row the style's alignment stays in force, and rows added
  // later don't pick up this value from here.
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setAlignment(i, j, alignment); });
}

OdCmColor OdDbTable::backgroundColor(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  // Group 63 holds a colour index, which colorOf turns back into a colour.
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
  // The group is the inverse of the argument: none = true writes 0 and false writes 1. Group 63 is
  // left alone, so the colour kept there survives switching the fill off and on.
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
  // Zero, negative, NaN and infinite heights throw here, before the cell is touched.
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
  // Checked here as well as in the per-cell setter, so a bad height also throws when no cell
  // matches.
  positive(height);
  forRowCells(rowTypes, [&](OdUInt32 i, OdUInt32 j) { setTextHeight(i, j, height); });
}

OdDbObjectId OdDbTable::textStyle(OdUInt32 row, OdUInt32 column) const
{
  assertReadEnabled();
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), 7, kTextStyleBit);
  // The cell and the style both hold the text style by name, so the id is looked up again on every
  // call. A table outside a database has nowhere to look and gives a null id.
  const OdString name = rb.isNull() ? OD_TABLE_STYLE->textStyleName(rowType(row)) : rb->getString();
  OdDbDatabase* pDb = database();
  return pDb ? findStyle(pDb, name) : OdDbObjectId();
}

void OdDbTable::setTextStyle(OdUInt32 row, OdUInt32 column, const OdDbObjectId& styleId)
{
  // The name is what gets stored, so an id that yields no name is refused before the cell is
  // changed.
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
  // Repeats the per-cell check up front, so a bad id throws even if no row matches and before any
  // cell is written.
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
  // Adding to row instead of subtracting from rows avoids unsigned wrap-around when the count is
  // 0. With 3 rows, row 2 is the bottom one.
  case kBottom: return row + 1 >= rows;
  case kLeft: return column == 0;
  default: return column + 1 >= columns;
  }
}
}

OdCmColor OdDbTable::gridColor(OdUInt32 row, OdUInt32 column, OdDb::GridLineType gridLineType) const
{
  assertReadEnabled();
  // A cell stores four edges only, so kHorzInside reads its top edge and kVertInside its left one.
  // edgeOf throws for a combination of types.
  const Edge e = edgeOf(gridLineType);
  OdResBufPtr rb = OD_TABLE_CELL_OVERRIDE(cellAt(row, column), kEdgeColor[e], kEdgeColorBit[e]);
  if (!rb.isNull())
    return colorOf(intOf(rb));
  // The cell's position, not the requested type, picks the style's line. Asking for kHorzTop in
  // row 1 finds the top edge off the outline, so the style's kHorzInside colour is returned.
  return OD_TABLE_STYLE->gridColor(styleLineOf(e, outerEdge(e, row, column, numRows(), numColumns())), rowType(row));
}

// Only this cell's own edges change. The neighbour sharing the line keeps separate groups: the
// bottom of row 1 and the top of row 2 are set independently.
void OdDbTable::setGridColor(OdUInt32 row, OdUInt32 column, int gridLineTypes, const OdCmColor& color)
{
  // Throws on an empty mask or unknown bits before the cell is touched. For example, kHorzInside |
  // kVertRight gives kTop and kRight, so groups 69 and 65 are written and bits 0x40 and 0x80 set.
  const std::vector<Edge> edges = edgesOf(gridLineTypes);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  setEdgeOverrides(c, edges, kEdgeColor, kEdgeColorBit, color.colorIndex());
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
  // Called only for its exception: a bad mask then fails before any write, even when no row
  // matches.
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
  // The weight is stored as its enum value, so kLnWt025 goes in as 25 and kLnWtByLayer as -1; the
  // getter casts it back.
  setEdgeOverrides(c, edges, kEdgeWeight, kEdgeWeightBit, lineWeight);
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
  // The group records hiding, not showing: non-zero means invisible. setGridVisibility writes 1
  // for kInvisible to match.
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
  setEdgeOverrides(c, edges, kEdgeVisible, kEdgeVisibleBit, visible == OdDb::kInvisible ? 1 : 0);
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
// The indexes must match the order of Cell::margins. margin() also relies on even indexes being
// the vertical margins and odd ones the horizontal. Anything but a single margin type throws.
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
  // Cells start with -1 in each margin, meaning not set. Zero is a real margin and is returned as
  // such.
  if (v >= 0.0)
    return v;
  return k % 2 == 0 ? vertCellMargin() : horzCellMargin();
}

void OdDbTable::setMargin(OdUInt32 row, OdUInt32 column, OdDb::CellMargin margin, double value)
{
  const int k = marginIndex(margin);
  // The negated comparison also catches NaN. Zero is allowed here, unlike for text heights, while
  // negatives are refused because they mark an unset margin.
  if (!(value >= 0.0) || !std::isfinite(value))
    throw OdError(eInvalidInput);
  Cell& c = cellAt(row, column);
  assertWriteEnabled();
  // Margins live in a field of the cell rather than in a group, so no override bit is set.
  c.margins[k] = value;
  edited();
}

// Merged cells.

bool OdDbTable::isMergedCell(OdUInt32 row, OdUInt32 column, OdUInt32* pMinRow, OdUInt32* pMaxRow,
                             OdUInt32* pMinColumn, OdUInt32* pMaxColumn) const
{
  assertReadEnabled();
  // The result is unused; the call leaves cellAt to deal with the requested position before the
  // scan starts.
  cellAt(row, column);
  // the range's first cell carries its size (175 columns, 176 rows)
  for (OdUInt32 i = 0; i <= row; ++i)
  {
    for (OdUInt32 j = 0; j <= column; ++j)
    {
      const Cell& c = cellAt(i, j);
      // A missing group counts as 0, because intOf takes a null pointer, and so reads as no span.
      const OdInt64 cols = intOf(find(c.head, 175)), rows = intOf(find(c.head, 176));
      if (cols <= 1 && rows <= 1)
        continue;
      // The span is raised to at least 1 before the subtraction, since a 0 in row 0 would wrap
      // round. A range starting at row 1 with 176 = 2 ends at row 2.
      const OdUInt32 maxRow = i + OdUInt32(std::max<OdInt64>(rows, 1)) - 1;
      const OdUInt32 maxColumn = j + OdUInt32(std::max<OdInt64>(cols, 1)) - 1;
      // The loops stop at the requested cell, so i <= row and j <= column already hold and only
      // the far ends need testing. The output arguments are written only on a hit.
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
  // The whole range is tested before anything is written, so a refusal leaves the table unchanged.
  // Ranges can therefore not overlap or nest; an existing one has to be unmerged first.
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
      // Merging rows 1 to 2 and columns 0 to 2 gives cell (1, 0) 173 = 0, 175 = 3 and 176 = 2, and
      // the other five 173 = 1 with both sizes 1. A range of one cell passes too, but with sizes
      // of 1 isMergedCell doesn't report it as merged.
      setInt(slot(c.head, 173), first ? 0 : 1);
      setInt(slot(c.head, 175), first ? maxColumn - minColumn + 1 : 1);
      setInt(slot(c.head, 176), first ? maxRow - minRow + 1 : 1);
    }
  }
  edited();
}

// The range should take in the first cell of each merge to undo, as that cell alone holds the size
// isMergedCell reads. Cells that aren't merged are accepted.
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
      // These are the values newCellHead gives a fresh cell.
      setInt(slot(c.head, 173), 0);
      setInt(slot(c.head, 175), 1);
      setInt(slot(c.head, 176), 1);
    }
  }
  edited();
}
