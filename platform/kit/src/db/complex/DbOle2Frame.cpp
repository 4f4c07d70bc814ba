// Frames of embedded and linked objects.
#include "../entities/DbEntityUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbOle2Frame.h>

#include <algorithm>

using namespace OdDbEntityUtil;

ODDB_DEFINE_MEMBERS(OdDbOle2Frame, OdDbEntity, L"AcDbOle2Frame", L"OLE2FRAME", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindOle2Frame(&OdDbOle2Frame::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// Files keep the data in chunks of at most this many bytes.
const unsigned int kChunkSize = 127;
// Only memory filers carry what files keep inside the data.
enum
{
  kCornerCode = 12,       // upper-right and lower-left corners (12, 13)
  kQualityCode = 73,
  kLockCode = 290,
  kBaseWidthCode = 140,
  kBaseHeightCode = 141,
  kLinkPathCode = 4
};

bool isMemory(OdDbDxfFiler* pFiler) { return pFiler->filerType() != OdDb::kFileFiler; }

// The unit vector from a to b, or the fallback when they meet.
OdGeVector3d along(const OdGePoint3d& a, const OdGePoint3d& b, const OdGeVector3d& fallback)
{
  const OdGeVector3d v = b - a;
  const double len = v.length();
  return len > 1e-300 ? v / len : fallback;
}

// The frame at the size, from its upper left corner along its own sides.
void resize(OdRectangle3d& rect, double width, double height)
{
  const OdGeVector3d x = along(rect.upLeft, rect.upRight, OdGeVector3d::kXAxis);
  const OdGeVector3d down = along(rect.upLeft, rect.lowLeft, -OdGeVector3d::kYAxis);
  rect.upRight = rect.upLeft + x * width;
  rect.lowLeft = rect.upLeft + down * height;
  rect.lowRight = rect.lowLeft + x * width;
}
}

OdDbOle2Frame::OdDbOle2Frame() = default;

void OdDbOle2Frame::position(OdRectangle3d& rect) const
{
  assertReadEnabled();
  rect = m_rect;
}

void OdDbOle2Frame::setPosition(const OdRectangle3d& rect)
{
  assertWriteEnabled();
  const bool first = m_baseWidth <= 0.0 || m_baseHeight <= 0.0;
  m_rect = rect;
  if (first)
  {
    m_baseWidth = m_rect.upLeft.distanceTo(m_rect.upRight);
    m_baseHeight = m_rect.upLeft.distanceTo(m_rect.lowLeft);
  }
}

OdGePoint3d OdDbOle2Frame::getLocation() const
{
  assertReadEnabled();
  return m_rect.lowLeft;
}

double OdDbOle2Frame::wcsWidth() const
{
  assertReadEnabled();
  return m_rect.upLeft.distanceTo(m_rect.upRight);
}

double OdDbOle2Frame::wcsHeight() const
{
  assertReadEnabled();
  return m_rect.upLeft.distanceTo(m_rect.lowLeft);
}

void OdDbOle2Frame::setWcsWidth(double width)
{
  if (!(width > 0.0) || !std::isfinite(width))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  const double oldWidth = m_rect.upLeft.distanceTo(m_rect.upRight);
  const double oldHeight = m_rect.upLeft.distanceTo(m_rect.lowLeft);
  resize(m_rect, width, m_lockAspect && oldWidth > 1e-300 ? oldHeight * width / oldWidth : oldHeight);
}

void OdDbOle2Frame::setWcsHeight(double height)
{
  if (!(height > 0.0) || !std::isfinite(height))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  const double oldWidth = m_rect.upLeft.distanceTo(m_rect.upRight);
  const double oldHeight = m_rect.upLeft.distanceTo(m_rect.lowLeft);
  resize(m_rect, m_lockAspect && oldHeight > 1e-300 ? oldWidth * height / oldHeight : oldWidth, height);
}

double OdDbOle2Frame::scaleWidth() const
{
  assertReadEnabled();
  return m_baseWidth > 0.0 ? wcsWidth() / m_baseWidth : 1.0;
}

void OdDbOle2Frame::setScaleWidth(double scale)
{
  setWcsWidth(scale * (m_baseWidth > 0.0 ? m_baseWidth : wcsWidth()));
}

double OdDbOle2Frame::scaleHeight() const
{
  assertReadEnabled();
  return m_baseHeight > 0.0 ? wcsHeight() / m_baseHeight : 1.0;
}

void OdDbOle2Frame::setScaleHeight(double scale)
{
  setWcsHeight(scale * (m_baseHeight > 0.0 ? m_baseHeight : wcsHeight()));
}

bool OdDbOle2Frame::lockAspect() const
{
  assertReadEnabled();
  return m_lockAspect;
}

void OdDbOle2Frame::setLockAspect(bool lock)
{
  assertWriteEnabled();
  m_lockAspect = lock;
}

OdDbOle2Frame::Type OdDbOle2Frame::getType() const
{
  assertReadEnabled();
  return Type(m_type);
}

void OdDbOle2Frame::setType(Type type)
{
  if (type < kUnknown || type > kStatic)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_type = OdInt16(type);
}

OdString OdDbOle2Frame::getUserType() const
{
  assertReadEnabled();
  return m_userType;
}

void OdDbOle2Frame::setUserType(const OdString& userType)
{
  assertWriteEnabled();
  m_userType = userType;
}

OdString OdDbOle2Frame::getLinkPath() const
{
  assertReadEnabled();
  return m_linkPath;
}

void OdDbOle2Frame::setLinkPath(const OdString& path)
{
  assertWriteEnabled();
  m_linkPath = path;
}

OdDbOle2Frame::PlotQuality OdDbOle2Frame::outputQuality() const
{
  assertReadEnabled();
  return PlotQuality(m_quality);
}

void OdDbOle2Frame::setOutputQuality(PlotQuality quality)
{
  assertWriteEnabled();
  m_quality = OdInt16(quality);
}

bool OdDbOle2Frame::isPaperSpaceFrame() const
{
  assertReadEnabled();
  return m_paperSpace;
}

OdBinaryData OdDbOle2Frame::data() const
{
  assertReadEnabled();
  OdBinaryData all;
  for (const OdBinaryData& c : m_chunks)
    for (OdUInt8 b : c)
      all.push_back(b);
  return all;
}

void OdDbOle2Frame::setData(const OdBinaryData& data)
{
  assertWriteEnabled();
  m_chunks.clear();
  for (unsigned int i = 0; i < data.size(); i += kChunkSize)
  {
    OdBinaryData c;
    for (unsigned int k = i; k < std::min<unsigned int>(data.size(), i + kChunkSize); ++k)
      c.push_back(data[k]);
    m_chunks.push_back(c);
  }
  m_baseWidth = wcsWidth();
  m_baseHeight = wcsHeight();
}

OdResult OdDbOle2Frame::subTransformBy(const OdGeMatrix3d& xform)
{
  m_rect.upLeft.transformBy(xform);
  m_rect.upRight.transformBy(xform);
  m_rect.lowLeft.transformBy(xform);
  m_rect.lowRight.transformBy(xform);
  return eOk;
}

OdResult OdDbOle2Frame::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdGeExtents3d box;
  box.addPoint(m_rect.upLeft).addPoint(m_rect.upRight).addPoint(m_rect.lowLeft).addPoint(m_rect.lowRight);
  extents = box;
  return eOk;
}

OdResult OdDbOle2Frame::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbOle2Frame"))
    return eBadDxfSequence;
  const bool memory = isMemory(pFiler);
  m_rect = OdRectangle3d();
  m_version = 2;
  m_type = kEmbedded;
  m_paperSpace = false;
  m_userType.empty();
  m_chunks.clear();
  if (memory)
  {
    m_linkPath.empty();
    m_quality = kLowGraphics;
    m_lockAspect = true;
    m_baseWidth = m_baseHeight = 0.0;
  }
  bool haveCorners = false;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    switch (code)
    {
    case 70: m_version = pFiler->rdInt16(); break;
    case 3: m_userType = pFiler->rdString(); break;
    case 10: pFiler->rdPoint3d(m_rect.upLeft); break;
    case 11: pFiler->rdPoint3d(m_rect.lowRight); break;
    case 71: m_type = pFiler->rdInt16(); break;
    case 72: m_paperSpace = pFiler->rdInt16() != 0; break;
    case 90: pFiler->rdInt32(); break; // the length follows from the chunks
    case 310:
    {
      OdBinaryData c;
      pFiler->rdBinaryChunk(c);
      m_chunks.push_back(c);
      break;
    }
    case 1: pFiler->rdString(); break; // the end of the data ("OLE")
    default:
      if (!memory)
        break;
      switch (code)
      {
      case kCornerCode: pFiler->rdPoint3d(m_rect.upRight); haveCorners = true; break;
      case kCornerCode + 1: pFiler->rdPoint3d(m_rect.lowLeft); break;
      case kQualityCode: m_quality = pFiler->rdInt16(); break;
      case kLockCode: m_lockAspect = pFiler->rdBool(); break;
      case kBaseWidthCode: m_baseWidth = pFiler->rdDouble(); break;
      case kBaseHeightCode: m_baseHeight = pFiler->rdDouble(); break;
      case kLinkPathCode: m_linkPath = pFiler->rdString(); break;
      default: break;
      }
      break;
    }
  }
  if (!haveCorners)
  {
    // upright in the plane of the two corners' heights
    m_rect.upRight = OdGePoint3d(m_rect.lowRight.x, m_rect.upLeft.y, m_rect.upLeft.z);
    m_rect.lowLeft = OdGePoint3d(m_rect.upLeft.x, m_rect.lowRight.y, m_rect.lowRight.z);
  }
  if (!memory)
  {
    m_baseWidth = m_rect.upLeft.distanceTo(m_rect.upRight);
    m_baseHeight = m_rect.upLeft.distanceTo(m_rect.lowLeft);
  }
  return eOk;
}

void OdDbOle2Frame::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbOle2Frame");
  pFiler->wrInt16(70, m_version);
  pFiler->wrString(3, m_userType);
  pFiler->wrPoint3d(10, m_rect.upLeft);
  pFiler->wrPoint3d(11, m_rect.lowRight);
  pFiler->wrInt16(71, m_type);
  pFiler->wrInt16(72, OdInt16(m_paperSpace ? 1 : 0));
  OdUInt32 length = 0;
  for (const OdBinaryData& c : m_chunks)
    length += c.size();
  pFiler->wrInt32(90, OdInt32(length));
  for (const OdBinaryData& c : m_chunks)
    pFiler->wrBinaryChunk(310, c);
  pFiler->wrString(1, L"OLE");
  if (isMemory(pFiler))
  {
    pFiler->wrPoint3d(kCornerCode, m_rect.upRight);
    pFiler->wrPoint3d(kCornerCode + 1, m_rect.lowLeft);
    pFiler->wrInt16(kQualityCode, m_quality);
    pFiler->wrBool(kLockCode, m_lockAspect);
    pFiler->wrDouble(kBaseWidthCode, m_baseWidth);
    pFiler->wrDouble(kBaseHeightCode, m_baseHeight);
    pFiler->wrString(kLinkPathCode, m_linkPath);
  }
}
