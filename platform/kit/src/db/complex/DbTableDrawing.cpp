// The anonymous block of a table, its geometry and its filing, which keeps
// every group of the cells in its place.
#include "DbTableUtil.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbSolid.h>

using namespace OdDbEntityUtil;
using namespace OdDbTableUtil;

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
  // the block's entities lie on layer "0": they show on the table's layer
  OdDbSymbolTablePtr pLayers = OdDbSymbolTable::cast(pDb->getLayerTableId().openObject());
  const OdDbObjectId layerZero = pLayers.isNull() ? OdDbObjectId() : pLayers->getAt(L"0");
  for (OdDbEntityPtr& p : entities)
  {
    const OdCmColor color = p->color();
    const OdDb::LineWeight weight = p->lineWeight();
    p->setDatabaseDefaults(pDb);
    p->setColor(color);
    p->setLineWeight(weight);
    if (!layerZero.isNull())
      p->setLayer(layerZero);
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
  resetFields();
  OdInt32 rows = 0, cols = 0;
  bool haveDirection = false;
  readTableGroups(pFiler, rows, cols, haveDirection);
  // the cells must fill the rows and columns the table names
  if (m_rowHeights.size() != std::size_t(rows) || m_columnWidths.size() != std::size_t(cols) ||
      m_cells.size() != m_rowHeights.size() * m_columnWidths.size())
  {
    m_rowHeights.clear();
    m_columnWidths.clear();
    m_cells.clear();
    m_tail.clear();
    return eBadDxfSequence;
  }
  // what memory filers carry besides
  if (pFiler->filerType() != OdDb::kFileFiler && pFiler->atSubclassData(kMemoryMarker))
    readMemoryCellFields(pFiler);
  settleDirection(haveDirection);
  // a copy draws through the original's block until it closes in a
  // database, where it makes its own
  m_blockShared = pFiler->filerType() == OdDb::kCopyFiler;
  m_blockStale = m_blockShared;
  return eOk;
}

void OdDbTable::resetFields()
{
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
}

// The table's groups, its cells' and those after them, up to the end of
// the object (or of the groups a memory filer carries for the table).
void OdDbTable::readTableGroups(OdDbDxfFiler* pFiler, OdInt32& rows, OdInt32& cols, bool& haveDirection)
{
  InPart part = InPart::kHeader;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (part == InPart::kHeader)
    {
      if (readHeaderGroup(pFiler, code, rows, cols, haveDirection))
        continue;
      part = InPart::kCellHead; // (group 171 begins the cells)
    }
    part = nextPart(part, code, rows, cols);
    if (part == InPart::kTail && readTailGroup(pFiler, code))
      continue;
    pFiler->pushBackItem();
    OdResBufPtr rb = pFiler->nextRb();
    if (rb.isNull())
      break;
    keepGroup(part, code, rb);
  }
}

// True for a group of the table before the cells (read, or left to the
// reader); false for the group 171 of the first cell.
bool OdDbTable::readHeaderGroup(OdDbDxfFiler* pFiler, int code, OdInt32& rows, OdInt32& cols, bool& haveDirection)
{
  switch (code)
  {
  case 342: m_styleId = pFiler->rdObjectId(); return true;
  case 343:
  {
    const OdDbObjectId blockId = pFiler->rdObjectId();
    if (!blockId.isNull())
      setBlockTableRecord(blockId);
    return true;
  }
  case 11:
  {
    OdGeVector3d d;
    pFiler->rdVector3d(d);
    m_direction = readNormal(d);
    haveDirection = true;
    return true;
  }
  case 90: m_valueFlag = pFiler->rdInt32(); return true;
  case 91: rows = pFiler->rdInt32(); return true;
  case 92: cols = pFiler->rdInt32(); return true;
  case 93: m_overrideFlags = pFiler->rdInt32(); return true;
  case 94: m_borderColorOverrides = pFiler->rdInt32(); return true;
  case 95: m_borderWeightOverrides = pFiler->rdInt32(); return true;
  case 96: m_borderVisibilityOverrides = pFiler->rdInt32(); return true;
  case 141: m_rowHeights.push_back(pFiler->rdDouble()); return true;
  case 142: m_columnWidths.push_back(pFiler->rdDouble()); return true;
  case 171: return false;
  default: return true; // not a table group: left to the reader
  }
}

// A group 171 begins a cell until all are read; the first group after the
// last cell's value begins the tail.
OdDbTable::InPart OdDbTable::nextPart(InPart part, int code, OdInt32 rows, OdInt32 cols)
{
  const bool allCells = rows > 0 && cols > 0 && m_cells.size() >= std::size_t(rows) * std::size_t(cols);
  if (code == 171 && part != InPart::kCellValue && !(allCells && part != InPart::kCellHead))
  {
    m_cells.emplace_back();
    return InPart::kCellHead;
  }
  if (part == InPart::kCellAfter && allCells)
    return InPart::kTail;
  return part;
}

// True for a table-wide value after the cells, read.
bool OdDbTable::readTailGroup(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  case 70: m_flow = pFiler->rdInt16(); return true;
  case 40: m_horzMargin = pFiler->rdDouble(); return true;
  case 41: m_vertMargin = pFiler->rdDouble(); return true;
  case 280: m_suppressTitle = OdInt8(pFiler->rdInt8() != 0 ? 1 : 0); return true;
  case 281: m_suppressHeader = OdInt8(pFiler->rdInt8() != 0 ? 1 : 0); return true;
  default: return false;
  }
}

// Keeps the group in its place: the tail, or the current cell's head,
// value or groups after the value.
void OdDbTable::keepGroup(InPart& part, int code, const OdResBufPtr& rb)
{
  if (part == InPart::kTail)
  {
    m_tail.push_back(Item{rb});
    return;
  }
  Cell& c = m_cells.back();
  if (part == InPart::kCellHead && code == 301 && rb->getString() == L"CELL_VALUE")
  {
    c.hasValue = true;
    part = InPart::kCellValue;
  }
  else if (part == InPart::kCellValue && code == 304 && rb->getString() == L"ACVALUE_END")
    part = InPart::kCellAfter;
  else if (part == InPart::kCellHead)
    c.head.push_back(rb);
  else if (part == InPart::kCellValue)
    c.value.push_back(rb);
  else
    c.after.push_back(rb);
}

// The cells' styles and margins, which memory filers carry besides.
void OdDbTable::readMemoryCellFields(OdDbDxfFiler* pFiler)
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

// The direction (in the plane of the normal) sets the rotation; without
// one the rotation gives the direction.
void OdDbTable::settleDirection(bool haveDirection)
{
  const OdGeVector3d n = normal(), ox = ocsXAxis(n), oy = n.crossProduct(ox);
  const OdGeVector3d inPlane = m_direction - n * m_direction.dotProduct(n);
  if (haveDirection && inPlane.length() > 1e-12)
    setRotation(std::atan2(inPlane.dotProduct(oy), inPlane.dotProduct(ox)));
  else
    m_direction = ox * std::cos(rotation()) + oy * std::sin(rotation());
}

void OdDbTable::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbBlockReference::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbTable");
  if (!m_styleId.isNull())
    pFiler->wrObjectId(342, m_styleId);
  if (!blockTableRecord().isNull())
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
  // files before 2007 hold a cell's text itself, not its value
  const bool values = pFiler->filerType() != OdDb::kFileFiler || pFiler->dwgVersion() >= OdDb::vAC21;
  for (const Cell& c : m_cells)
  {
    for (const OdResBufPtr& rb : c.head)
      pFiler->writeRb(rb);
    if (c.hasValue && !values)
    {
      for (const OdResBufPtr& rb : c.value)
        if (rb->restype() == 1 || rb->restype() == 2)
          pFiler->writeRb(rb);
    }
    else if (c.hasValue)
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
