// Multi-line text.
#include "../entities/DbEntityUtil.h"

#include "DbAnnotationUtil.h"

#include <kit/DbMText.h>

#include <algorithm>
#include <cmath>

using namespace OdDbEntityUtil;
using namespace OdDbAnnotationUtil;

ODDB_DEFINE_MEMBERS(OdDbMText, OdDbEntity, L"AcDbMText", L"MTEXT", L"")

namespace
{
// Contents longer than this go out as groups 3 of this many characters and a last group 1.
const int kChunk = 250;

bool finitePositive(double v) { return std::isfinite(v) && v > 0.0; }

// The direction made perpendicular to the normal and unit; null when it lies along it.
bool planeDirection(const OdGeVector3d& dir, const OdGeVector3d& n, OdGeVector3d& out)
{
  OdGeVector3d d = dir - n * dir.dotProduct(n);
  const double len = d.length();
  if (!(len > 1e-12) || !std::isfinite(len))
    return false;
  out = d / len;
  return true;
}
}

OdDbMText::OdDbMText() : m_styleName(L"Standard") {}

OdGePoint3d OdDbMText::location() const
{
  assertReadEnabled();
  return m_location;
}

void OdDbMText::setLocation(const OdGePoint3d& location)
{
  assertWriteEnabled();
  m_location = location;
}

OdGeVector3d OdDbMText::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbMText::setNormal(const OdGeVector3d& normal)
{
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_normal = n;
  if (!planeDirection(m_direction, n, m_direction))
    m_direction = ocsXAxis(n);
}

OdGeVector3d OdDbMText::direction() const
{
  assertReadEnabled();
  return m_direction;
}

void OdDbMText::setDirection(const OdGeVector3d& direction)
{
  OdGeVector3d d;
  if (!planeDirection(direction, normal(), d))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_direction = d;
}

double OdDbMText::rotation() const
{
  assertReadEnabled();
  const OdGeVector3d x = ocsXAxis(m_normal), y = m_normal.crossProduct(x);
  return normalizeAngle(std::atan2(m_direction.dotProduct(y), m_direction.dotProduct(x)));
}

void OdDbMText::setRotation(double angle)
{
  assertWriteEnabled();
  const double a = normalizeAngle(angle);
  const OdGeVector3d x = ocsXAxis(m_normal), y = m_normal.crossProduct(x);
  m_direction = x * std::cos(a) + y * std::sin(a);
}

double OdDbMText::width() const
{
  assertReadEnabled();
  return m_width;
}

void OdDbMText::setWidth(double width)
{
  if (!std::isfinite(width) || width < 0.0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_width = width;
}

double OdDbMText::textHeight() const
{
  assertReadEnabled();
  return m_height;
}

void OdDbMText::setTextHeight(double height)
{
  if (!finitePositive(height))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_height = height;
}

OdDbMText::AttachmentPoint OdDbMText::attachment() const
{
  assertReadEnabled();
  return AttachmentPoint(m_attachment);
}

void OdDbMText::setAttachment(AttachmentPoint attachment)
{
  if (attachment < kTopLeft || attachment > kBottomRight)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_attachment = OdInt16(attachment);
}

OdDbMText::FlowDirection OdDbMText::flowDirection() const
{
  assertReadEnabled();
  return FlowDirection(m_flow);
}

void OdDbMText::setFlowDirection(FlowDirection direction)
{
  if (direction < kLtoR || direction > kByStyle)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_flow = OdInt16(direction);
}

OdDb::LineSpacingStyle OdDbMText::lineSpacingStyle() const
{
  assertReadEnabled();
  return OdDb::LineSpacingStyle(m_spacingStyle);
}

void OdDbMText::setLineSpacingStyle(OdDb::LineSpacingStyle style)
{
  if (style != OdDb::kAtLeast && style != OdDb::kExactly)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_spacingStyle = OdInt16(style);
}

double OdDbMText::lineSpacingFactor() const
{
  assertReadEnabled();
  return m_spacingFactor;
}

void OdDbMText::setLineSpacingFactor(double factor)
{
  if (!(factor >= 0.25 && factor <= 4.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_spacingFactor = factor;
}

OdString OdDbMText::contents() const
{
  assertReadEnabled();
  return m_contents;
}

void OdDbMText::setContents(const OdString& contents)
{
  assertWriteEnabled();
  m_contents = contents;
}

OdString OdDbMText::paragraphBreak() { return OdString(L"\\P"); }

OdDbObjectId OdDbMText::textStyle() const
{
  assertReadEnabled();
  return m_styleId;
}

void OdDbMText::setTextStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
  const OdString name = recordNameOf(styleId);
  if (!name.isEmpty())
    m_styleName = name;
}

OdString OdDbMText::textStyleName() const
{
  assertReadEnabled();
  const OdString name = recordNameOf(m_styleId);
  return name.isEmpty() ? m_styleName : name;
}

OdResult OdDbMText::setTextStyle(const OdString& styleName)
{
  assertReadEnabled();
  OdDbDatabase* pDb = database();
  if (!pDb)
    return eNoDatabase;
  const OdDbObjectId id = findStyle(pDb, styleName);
  if (id.isNull())
    return eKeyNotFound;
  setTextStyle(id);
  return eOk;
}

OdResult OdDbMText::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdGeVector3d n = transformNormal(xform, m_normal);
  OdGeVector3d dir = m_direction;
  dir.transformBy(xform);
  const double scale = dir.length();
  OdGeVector3d d;
  if (!(scale > 1e-300) || !planeDirection(dir, n, d))
    return eDegenerateGeometry;
  m_location.transformBy(xform);
  m_normal = n;
  m_direction = d;
  m_width *= scale;
  m_height *= scale;
  return eOk;
}

OdResult OdDbMText::subGetGeomExtents(OdGeExtents3d& extents) const
{
  if (m_contents.isEmpty())
    return eInvalidExtents;
  const std::wstring text(m_contents.c_str());
  std::size_t lines = 1, longest = 0, start = 0;
  for (;;)
  {
    const std::size_t brk = text.find(L"\\P", start);
    const std::size_t end = brk == std::wstring::npos ? text.size() : brk;
    longest = std::max(longest, end - start);
    if (brk == std::wstring::npos)
      break;
    ++lines;
    start = brk + 2;
  }
  const double w = m_width > 0.0 ? m_width : 0.7 * m_height * double(longest);
  const double h = m_height * (1.0 + double(lines - 1) * 5.0 / 3.0 * m_spacingFactor);
  const int col = (m_attachment - 1) % 3, row = (m_attachment - 1) / 3;
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  // the top left corner
  const OdGePoint3d topLeft = m_location - m_direction * (w * 0.5 * col) + up * (h * 0.5 * row);
  extents = OdGeExtents3d();
  extents.addPoint(topLeft);
  extents.addPoint(topLeft + m_direction * w);
  extents.addPoint(topLeft - up * h);
  extents.addPoint(topLeft + m_direction * w - up * h);
  return eOk;
}

OdResult OdDbMText::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_location, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbMText::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbMText"))
    return eBadDxfSequence;
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  m_location = OdGePoint3d();
  m_normal = OdGeVector3d::kZAxis;
  m_styleId.setNull();
  m_styleName = L"Standard";
  m_width = 0.0;
  m_height = m_spacingFactor = 1.0;
  m_attachment = kTopLeft;
  m_flow = kLtoR;
  m_spacingStyle = OdDb::kAtLeast;
  std::wstring chunks, last;
  OdGeVector3d dir;
  bool hasDir = false;
  double angle = 0.0;
  // Group 101 opens the embedded object data, which repeats groups of the
  // entity with other meanings (column sizes, the frame); it is not read.
  bool embedded = false;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == 101)
      embedded = true;
    if (embedded)
      continue;
    switch (code)
    {
    case 10: pFiler->rdPoint3d(m_location); break;
    case 11: pFiler->rdVector3d(dir); hasDir = true; break;
    case 40: m_height = pFiler->rdDouble(); break;
    case 41: m_width = pFiler->rdDouble(); break;
    case 71:
    {
      const OdInt16 v = pFiler->rdInt16();
      m_attachment = v >= kTopLeft && v <= kBottomRight ? v : OdInt16(kTopLeft);
      break;
    }
    case 72:
    {
      const OdInt16 v = pFiler->rdInt16();
      m_flow = v >= kLtoR && v <= kByStyle ? v : OdInt16(kLtoR);
      break;
    }
    case 3: chunks += pFiler->rdString().c_str(); break;
    case 1: last = pFiler->rdString().c_str(); break;
    case 7: m_styleName = pFiler->rdString(); break;
    case kStyleIdCode:
      if (memory)
        m_styleId = pFiler->rdObjectId();
      break;
    case 50: angle = pFiler->rdAngle(); break;
    case 73:
    {
      const OdInt16 v = pFiler->rdInt16();
      m_spacingStyle = v == OdDb::kExactly ? v : OdInt16(OdDb::kAtLeast);
      break;
    }
    case 44:
    {
      const double f = pFiler->rdDouble();
      m_spacingFactor = f >= 0.25 && f <= 4.0 ? f : 1.0;
      break;
    }
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      m_normal = readNormal(n);
      break;
    }
    default: break;
    }
  }
  if (!finitePositive(m_height))
    m_height = 1.0;
  if (!std::isfinite(m_width) || m_width < 0.0)
    m_width = 0.0;
  m_contents = OdString((chunks + last).c_str());
  // the direction is a world vector; without one, the angle in the normal's plane
  const OdGeVector3d x = ocsXAxis(m_normal), y = m_normal.crossProduct(x);
  if (memory && hasDir)
    m_direction = dir; // exactly as it was
  else if (!hasDir || !planeDirection(dir, m_normal, m_direction))
  {
    const double a = normalizeAngle(angle);
    m_direction = x * std::cos(a) + y * std::sin(a);
  }
  return eOk;
}

void OdDbMText::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbMText");
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  pFiler->wrPoint3d(10, m_location);
  pFiler->wrDouble(40, m_height);
  pFiler->wrDouble(41, m_width);
  pFiler->wrInt16(71, m_attachment);
  pFiler->wrInt16(72, m_flow);
  const std::wstring text(m_contents.c_str());
  std::size_t pos = 0;
  while (text.size() - pos > std::size_t(kChunk))
  {
    pFiler->wrString(3, OdString(text.substr(pos, std::size_t(kChunk)).c_str()));
    pos += std::size_t(kChunk);
  }
  pFiler->wrString(1, OdString(text.substr(pos).c_str()));
  pFiler->wrString(7, textStyleName());
  if (memory && !m_styleId.isNull())
    pFiler->wrObjectId(kStyleIdCode, m_styleId);
  wrNormal(pFiler, m_normal);
  pFiler->wrVector3d(11, m_direction);
  pFiler->wrInt16(73, m_spacingStyle);
  pFiler->wrDouble(44, m_spacingFactor);
}
