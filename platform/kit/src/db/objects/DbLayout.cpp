// OdDbLayout: name, tab, block and the sheet's drawing limits.
#include <kit/DbLayout.h>

// Stores the data of one layout on top of the plot settings it derives from: name, tab, limits,
// extents, UCS, and the ids of its block and viewport. The accessors check the open mode and then
// copy plain fields, so they touch no other object. Reading lets the base class take its part,
// resets the fields here and fills them by group code. Groups it does not know are kept and
// written back after the known ones.
ODDB_DEFINE_MEMBERS(OdDbLayout, OdDbPlotSettings, L"AcDbLayout", L"LAYOUT", L"")

OdDbLayout::OdDbLayout() { resetLayout(); }

// Shared by the constructor and dxfInFields, so a group missing from the data gives the same value
// as a new layout. A new field has to be set here too, or a second read into the same object would
// keep its old value.
void OdDbLayout::resetLayout()
{
  m_layoutName.empty();
  m_layoutFlags = 1;
  m_tabOrder = 0;
  m_tabSelected = false;
  m_limMin = OdGePoint2d(0.0, 0.0);
  // With the minimum at the origin, the default limits span 12 by 9.
  m_limMax = OdGePoint2d(12.0, 9.0);
  m_insBase = m_extMin = m_extMax = OdGePoint3d();
  m_elevation = 0.0;
  m_ucsOrigin = OdGePoint3d();
  m_ucsX = OdGeVector3d::kXAxis;
  m_ucsY = OdGeVector3d::kYAxis;
  m_orthoType = 0;
  m_blockId = m_activeViewportId = m_namedUcsId = m_baseUcsId = OdDbObjectId();
  m_preview = OdBinaryData();
  // Reading appends to this list, so without clearing it the unknown groups would pile up with
  // each read.
  m_unknownLayout.clear();
}

OdString OdDbLayout::getLayoutName() const
{
  assertReadEnabled();
  return m_layoutName;
}

// Changes the stored text alone; no dictionary key or block is renamed along with it.
void OdDbLayout::setLayoutName(const OdString& name)
{
  assertWriteEnabled();
  m_layoutName = name;
}

int OdDbLayout::getTabOrder() const
{
  assertReadEnabled();
  return m_tabOrder;
}

void OdDbLayout::setTabOrder(int order)
{
  // Refused before assertWriteEnabled, so a negative order leaves the layout unchanged. Zero is
  // accepted and is also the default.
  if (order < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_tabOrder = order;
}

bool OdDbLayout::getTabSelected() const
{
  assertReadEnabled();
  return m_tabSelected;
}

void OdDbLayout::setTabSelected(bool selected)
{
  assertWriteEnabled();
  m_tabSelected = selected;
}

OdDbObjectId OdDbLayout::getBlockTableRecordId() const
{
  assertReadEnabled();
  return m_blockId;
}

// Keeps the id only. The block is not opened, so pointing it back at this layout is up to the
// caller.
void OdDbLayout::setBlockTableRecordId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_blockId = id;
}

OdDbObjectId OdDbLayout::activeViewportId() const
{
  assertReadEnabled();
  return m_activeViewportId;
}

// Null is allowed and means that dxfOutFields leaves out group 331.
void OdDbLayout::setActiveViewportId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_activeViewportId = id;
}

OdInt16 OdDbLayout::layoutFlags() const
{
  assertReadEnabled();
  return m_layoutFlags;
}

void OdDbLayout::setLayoutFlags(OdInt16 flags)
{
  assertWriteEnabled();
  m_layoutFlags = flags;
}

void OdDbLayout::getLimits(OdGePoint2d& minPoint, OdGePoint2d& maxPoint) const
{
  assertReadEnabled();
  minPoint = m_limMin;
  maxPoint = m_limMax;
}

// The corners are stored as given, neither sorted nor compared, so the caller passes the smaller
// one first.
void OdDbLayout::setLimits(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
{
  assertWriteEnabled();
  m_limMin = minPoint;
  m_limMax = maxPoint;
}

void OdDbLayout::getExtents(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const
{
  assertReadEnabled();
  minPoint = m_extMin;
  maxPoint = m_extMax;
}

// Stores what the caller measured; nothing is computed from the block's contents.
void OdDbLayout::setExtents(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
{
  assertWriteEnabled();
  m_extMin = minPoint;
  m_extMax = maxPoint;
}

OdGePoint3d OdDbLayout::getInsBase() const
{
  assertReadEnabled();
  return m_insBase;
}

void OdDbLayout::setInsBase(const OdGePoint3d& point)
{
  assertWriteEnabled();
  m_insBase = point;
}

double OdDbLayout::getElevation() const
{
  assertReadEnabled();
  return m_elevation;
}

void OdDbLayout::setElevation(double elevation)
{
  assertWriteEnabled();
  m_elevation = elevation;
}

void OdDbLayout::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  assertReadEnabled();
  origin = m_ucsOrigin;
  xAxis = m_ucsX;
  yAxis = m_ucsY;
}

// The axes are kept as passed, without being normalized or tested for a right angle.
void OdDbLayout::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  assertWriteEnabled();
  m_ucsOrigin = origin;
  m_ucsX = xAxis;
  m_ucsY = yAxis;
}

OdInt16 OdDbLayout::orthographicUcsType() const
{
  assertReadEnabled();
  return m_orthoType;
}

void OdDbLayout::setOrthographicUcsType(OdInt16 type)
{
  assertWriteEnabled();
  m_orthoType = type;
}

void OdDbLayout::getPreviewImage(OdBinaryData& data) const
{
  assertReadEnabled();
  data = m_preview;
}

void OdDbLayout::setPreviewImage(const OdBinaryData& data)
{
  assertWriteEnabled();
  m_preview = data;
}

OdResult OdDbLayout::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbPlotSettings::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // Tested before the reset, so a missing marker leaves the layout fields as they were, although
  // the plot settings have been read by then.
  if (!pFiler->atSubclassData(L"AcDbLayout"))
    return eBadDxfSequence;
  resetLayout();
  while (!pFiler->atEOF())
  {
    // The codes must match those in dxfOutFields, which also serves undo and copying; a code
    // changed on one side alone would lose the field there.
    const int code = pFiler->nextItem();
    switch (code)
    {
    case 1: m_layoutName = pFiler->rdString(); break;
    case 70: m_layoutFlags = pFiler->rdInt16(); break;
    case 71: m_tabOrder = pFiler->rdInt16(); break;
    case 10: pFiler->rdPoint2d(m_limMin); break;
    case 11: pFiler->rdPoint2d(m_limMax); break;
    case 12: pFiler->rdPoint3d(m_insBase); break;
    case 14: pFiler->rdPoint3d(m_extMin); break;
    case 15: pFiler->rdPoint3d(m_extMax); break;
    case 146: m_elevation = pFiler->rdDouble(); break;
    case 13: pFiler->rdPoint3d(m_ucsOrigin); break;
    case 16: pFiler->rdVector3d(m_ucsX); break;
    case 17: pFiler->rdVector3d(m_ucsY); break;
    case 76: m_orthoType = pFiler->rdInt16(); break;
    case 330: m_blockId = pFiler->rdObjectId(); break;
    case 331: m_activeViewportId = pFiler->rdObjectId(); break;
    case 345: m_namedUcsId = pFiler->rdObjectId(); break;
    case 346: m_baseUcsId = pFiler->rdObjectId(); break;
    case 290: m_tabSelected = pFiler->rdBool(); break;
    case 310: pFiler->rdBinaryChunk(m_preview); break;
    default:
      // nextItem has already taken the group code. Pushing it back lets nextRb return the whole
      // group, code and value, for writing out later.
      pFiler->pushBackItem();
      m_unknownLayout.push_back(pFiler->nextRb());
      break;
    }
  }
  return eOk;
}

void OdDbLayout::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbPlotSettings::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbLayout");
  // True for every filer except the one for files, so undo and copying are both included.
  const bool inMemory = pFiler->filerType() != OdDb::kFileFiler;
  pFiler->wrString(1, m_layoutName);
  pFiler->wrInt16(70, m_layoutFlags);
  pFiler->wrInt16(71, OdInt16(m_tabOrder));
  pFiler->wrPoint2d(10, m_limMin);
  pFiler->wrPoint2d(11, m_limMax);
  pFiler->wrPoint3d(12, m_insBase);
  pFiler->wrPoint3d(14, m_extMin);
  pFiler->wrPoint3d(15, m_extMax);
  pFiler->wrDouble(146, m_elevation);
  pFiler->wrPoint3d(13, m_ucsOrigin);
  pFiler->wrVector3d(16, m_ucsX);
  pFiler->wrVector3d(17, m_ucsY);
  pFiler->wrInt16(76, m_orthoType);
  // Written even when null, while the three ids after it appear only when set. Their absence reads
  // back as null because of the reset.
  pFiler->wrObjectId(330, m_blockId);
  if (!m_activeViewportId.isNull())
    pFiler->wrObjectId(331, m_activeViewportId);
  if (!m_namedUcsId.isNull())
    pFiler->wrObjectId(345, m_namedUcsId);
  if (!m_baseUcsId.isNull())
    pFiler->wrObjectId(346, m_baseUcsId);
  // The tab selection and the preview are kept through undo and copying but are not written to
  // files. dxfInFields accepts their groups from any filer.
  if (inMemory)
  {
    pFiler->wrBool(290, m_tabSelected);
    if (m_preview.size() > 0)
      pFiler->wrBinaryChunk(310, m_preview);
  }
  // These keep their order among themselves but come after all known groups, wherever they stood
  // when read.
  for (const OdResBufPtr& rb : m_unknownLayout)
    pFiler->writeRb(rb);
}
