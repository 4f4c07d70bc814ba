// Raster images and wipeouts: placement, clip boundary, adjustments, filing.
#include <kit/DbEntityKind.h>
#include <kit/DbLine.h>
#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>
#include <kit/OdError.h>

#include <cmath>

ODDB_DEFINE_MEMBERS(OdDbRasterImage, OdDbEntity, L"AcDbRasterImage", L"IMAGE", L"")
ODDB_DEFINE_MEMBERS(OdDbWipeout, OdDbRasterImage, L"AcDbWipeout", L"WIPEOUT", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindRasterImage(&OdDbRasterImage::desc, OdDbEntityKind::kLaterFiles);
static const OdDbEntityKind s_kindWipeout(&OdDbWipeout::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// Only memory filers (undo, copies) carry it.
enum { kHasClipModeCode = 291, kClipModeLastCode = 292 };

OdResult checkAdjustment(OdInt8 value) { return value >= 0 && value <= 100 ? eOk : eInvalidInput; }
}

OdDbRasterImage::OdDbRasterImage() = default;

double OdDbRasterImage::widthPixels() const { return m_size.x > 0.0 ? m_size.x : 1.0; }

double OdDbRasterImage::heightPixels() const { return m_size.y > 0.0 ? m_size.y : 1.0; }

const OdChar* OdDbRasterImage::fieldsMarker() const { return L"AcDbRasterImage"; }

OdDbObjectId OdDbRasterImage::imageDefId() const
{
  assertReadEnabled();
  return m_defId;
}

void OdDbRasterImage::setImageDefId(const OdDbObjectId& imageDefId)
{
  assertWriteEnabled();
  m_defId = imageDefId;
  OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(imageDefId.openObject());
  if (!def.isNull())
  {
    const OdGeVector2d size = def->size();
    if (size.x > 0.0 && size.y > 0.0)
    {
      if (m_size.x > 0.0 && m_size.y > 0.0)
        setImageSize(size);
      else
        m_size = size; // the vectors were those of one pixel
    }
  }
  if (m_clip.isEmpty())
    resetClipBoundary();
}

OdDbObjectId OdDbRasterImage::reactorId() const
{
  assertReadEnabled();
  return m_reactorId;
}

void OdDbRasterImage::setReactorId(const OdDbObjectId& reactorId)
{
  assertWriteEnabled();
  m_reactorId = reactorId;
}

bool OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& u, const OdGeVector3d& v)
{
  const double lu = u.length(), lv = v.length();
  if (!(lu > 0.0) || !(lv > 0.0) || !std::isfinite(lu) || !std::isfinite(lv) ||
      u.crossProduct(v).length() <= 1e-12 * lu * lv)
    return false;
  assertWriteEnabled();
  m_origin = origin;
  m_uPixel = u / widthPixels();
  m_vPixel = v / heightPixels();
  return true;
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& u, OdGeVector3d& v) const
{
  assertReadEnabled();
  origin = m_origin;
  u = m_uPixel * widthPixels();
  v = m_vPixel * heightPixels();
}

OdGeVector2d OdDbRasterImage::imageSize(bool getCachedValue) const
{
  assertReadEnabled();
  if (!getCachedValue && !m_defId.isNull())
  {
    OdDbRasterImageDefPtr def = OdDbRasterImageDef::cast(m_defId.openObject());
    if (!def.isNull() && def->size().x > 0.0 && def->size().y > 0.0)
      return def->size();
  }
  return m_size;
}

void OdDbRasterImage::setImageSize(const OdGeVector2d& size)
{
  if (!(size.x > 0.0) || !(size.y > 0.0) || !std::isfinite(size.x) || !std::isfinite(size.y))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  const OdGeVector3d u = m_uPixel * widthPixels(), v = m_vPixel * heightPixels();
  m_size = size;
  m_uPixel = u / widthPixels();
  m_vPixel = v / heightPixels();
}

OdResult OdDbRasterImage::setClipBoundary(ClipBoundaryType type, const OdGePoint2dArray& points)
{
  OdGePoint2dArray pts = points;
  if (type == kRect)
  {
    if (pts.size() != 2 || pts[0] == pts[1])
      return eInvalidInput;
  }
  else if (type == kPoly)
  {
    if (pts.size() < 3)
      return eInvalidInput;
    if (pts.first() != pts.last())
      pts.push_back(pts.first());
    if (pts.size() < 4)
      return eInvalidInput;
  }
  else
    return eInvalidInput;
  for (const OdGePoint2d& p : pts)
    if (!std::isfinite(p.x) || !std::isfinite(p.y))
      return eInvalidInput;
  assertWriteEnabled();
  m_clipType = OdInt16(type);
  m_clip = pts;
  return eOk;
}

void OdDbRasterImage::resetClipBoundary()
{
  const OdGeVector2d size = imageSize();
  const double w = size.x > 0.0 ? size.x : 1.0, h = size.y > 0.0 ? size.y : 1.0;
  assertWriteEnabled();
  m_clipType = kRect;
  m_clip.clear();
  m_clip.push_back(OdGePoint2d(-0.5, -0.5));
  m_clip.push_back(OdGePoint2d(w - 0.5, h - 0.5));
}

const OdGePoint2dArray& OdDbRasterImage::clipBoundary() const
{
  assertReadEnabled();
  return m_clip;
}

OdDbRasterImage::ClipBoundaryType OdDbRasterImage::clipBoundaryType() const
{
  assertReadEnabled();
  return m_clipType == kRect || m_clipType == kPoly ? ClipBoundaryType(m_clipType) : kInvalid;
}

bool OdDbRasterImage::isClipped() const
{
  assertReadEnabled();
  return m_clipped;
}

void OdDbRasterImage::setClipped(bool clipped)
{
  assertWriteEnabled();
  m_clipped = clipped;
}

bool OdDbRasterImage::isClipInverted() const
{
  assertReadEnabled();
  return m_clipInverted;
}

void OdDbRasterImage::setClipInverted(bool inverted)
{
  assertWriteEnabled();
  m_clipInverted = inverted;
  m_hasClipMode = true;
}

bool OdDbRasterImage::isSetDisplayOpt(ImageDisplayOpt option) const
{
  assertReadEnabled();
  return (m_display & option) != 0;
}

void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool value)
{
  assertWriteEnabled();
  m_display = OdInt16(value ? (m_display | option) : (m_display & ~option));
}

OdInt8 OdDbRasterImage::brightness() const
{
  assertReadEnabled();
  return m_brightness;
}

OdResult OdDbRasterImage::setBrightness(OdInt8 value)
{
  if (checkAdjustment(value) != eOk)
    return eInvalidInput;
  assertWriteEnabled();
  m_brightness = value;
  return eOk;
}

OdInt8 OdDbRasterImage::contrast() const
{
  assertReadEnabled();
  return m_contrast;
}

OdResult OdDbRasterImage::setContrast(OdInt8 value)
{
  if (checkAdjustment(value) != eOk)
    return eInvalidInput;
  assertWriteEnabled();
  m_contrast = value;
  return eOk;
}

OdInt8 OdDbRasterImage::fade() const
{
  assertReadEnabled();
  return m_fade;
}

OdResult OdDbRasterImage::setFade(OdInt8 value)
{
  if (checkAdjustment(value) != eOk)
    return eInvalidInput;
  assertWriteEnabled();
  m_fade = value;
  return eOk;
}

OdGePoint3d OdDbRasterImage::pixelToWorld(const OdGePoint2d& pixel) const
{
  assertReadEnabled();
  return m_origin + m_uPixel * (pixel.x + 0.5) + m_vPixel * (heightPixels() - 0.5 - pixel.y);
}

void OdDbRasterImage::getVertices(OdGePoint3dArray& vertices) const
{
  assertReadEnabled();
  vertices.clear();
  if (m_clipped && m_clipType == kRect && m_clip.size() == 2)
  {
    const OdGePoint2d& a = m_clip[0];
    const OdGePoint2d& b = m_clip[1];
    for (const OdGePoint2d& p : {a, OdGePoint2d(b.x, a.y), b, OdGePoint2d(a.x, b.y), a})
      vertices.push_back(pixelToWorld(p));
    return;
  }
  if (m_clipped && m_clipType == kPoly && m_clip.size() >= 3)
  {
    for (const OdGePoint2d& p : m_clip)
      vertices.push_back(pixelToWorld(p));
    return;
  }
  const OdGeVector3d u = m_uPixel * widthPixels(), v = m_vPixel * heightPixels();
  for (const OdGePoint3d& p : {m_origin, m_origin + u, m_origin + u + v, m_origin + v, m_origin})
    vertices.push_back(p);
}

OdResult OdDbRasterImage::subTransformBy(const OdGeMatrix3d& xform)
{
  OdGeVector3d u = m_uPixel, v = m_vPixel;
  u.transformBy(xform);
  v.transformBy(xform);
  if (u.crossProduct(v).length() <= 1e-12 * u.length() * v.length())
    return eDegenerateGeometry;
  m_origin.transformBy(xform);
  m_uPixel = u;
  m_vPixel = v;
  return eOk;
}

OdResult OdDbRasterImage::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdGePoint3dArray vertices;
  getVertices(vertices);
  OdGeExtents3d ext;
  for (const OdGePoint3d& p : vertices)
    ext.addPoint(p);
  extents = ext;
  return eOk;
}

OdResult OdDbRasterImage::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_origin, m_uPixel.crossProduct(m_vPixel).normal());
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbRasterImage::subExplode(OdRxObjectPtrArray& entitySet) const
{
  OdGePoint3dArray vertices;
  getVertices(vertices);
  for (unsigned int i = 0; i + 1 < vertices.size(); ++i)
  {
    if (vertices[i] == vertices[i + 1])
      continue;
    OdDbLinePtr line = OdDbLine::createObject();
    line->setPropertiesFrom(this);
    line->setStartPoint(vertices[i]);
    line->setEndPoint(vertices[i + 1]);
    entitySet.push_back(line);
  }
  return eOk;
}

OdResult OdDbRasterImage::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(fieldsMarker()))
    return eBadDxfSequence;
  m_version = 0;
  m_origin = OdGePoint3d();
  m_uPixel = OdGeVector3d::kXAxis;
  m_vPixel = OdGeVector3d::kYAxis;
  m_size = OdGeVector2d();
  m_defId = OdDbObjectId();
  m_reactorId = OdDbObjectId();
  m_display = 0;
  m_clipped = false;
  m_brightness = 50;
  m_contrast = 50;
  m_fade = 0;
  m_hasClipMode = m_clipInverted = false;
  m_clipType = kRect;
  m_clip.clear();
  m_clipModeLast = false;
  bool afterReactor = false;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 90: m_version = pFiler->rdInt32(); break;
    case 10: pFiler->rdPoint3d(m_origin); break;
    case 11: pFiler->rdVector3d(m_uPixel); break;
    case 12: pFiler->rdVector3d(m_vPixel); break;
    case 13:
    {
      OdGePoint2d p;
      pFiler->rdPoint2d(p);
      m_size = p.asVector();
      break;
    }
    case 340: m_defId = pFiler->rdObjectId(); break;
    case 70: m_display = pFiler->rdInt16(); break;
    case 280: m_clipped = pFiler->rdInt8() != 0; break;
    case 281: m_brightness = pFiler->rdInt8(); break;
    case 282: m_contrast = pFiler->rdInt8(); break;
    case 283: m_fade = pFiler->rdInt8(); break;
    case 290:
      m_clipInverted = pFiler->rdBool();
      m_hasClipMode = true;
      m_clipModeLast = afterReactor;
      break;
    case kHasClipModeCode: m_hasClipMode = pFiler->rdBool(); break;
    case kClipModeLastCode: m_clipModeLast = pFiler->rdBool(); break;
    case 360:
      m_reactorId = pFiler->rdObjectId();
      afterReactor = true;
      break;
    case 71: m_clipType = pFiler->rdInt16(); break;
    case 91: pFiler->rdInt32(); break; // the count: the vertices follow
    case 14:
    {
      OdGePoint2d p;
      pFiler->rdPoint2d(p);
      m_clip.push_back(p);
      break;
    }
    default: break;
    }
  }
  return eOk;
}

void OdDbRasterImage::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  const bool file = pFiler->filerType() == OdDb::kFileFiler;
  pFiler->wrSubclassMarker(fieldsMarker());
  pFiler->wrInt32(90, m_version);
  pFiler->wrPoint3d(10, m_origin);
  pFiler->wrVector3d(11, m_uPixel);
  pFiler->wrVector3d(12, m_vPixel);
  pFiler->wrPoint2d(13, OdGePoint2d(m_size.x, m_size.y));
  pFiler->wrObjectId(340, m_defId);
  pFiler->wrInt16(70, m_display);
  pFiler->wrInt8(280, m_clipped ? 1 : 0);
  pFiler->wrInt8(281, m_brightness);
  pFiler->wrInt8(282, m_contrast);
  pFiler->wrInt8(283, m_fade);
  // the clip mode came with the 2010 format; files have it here or last, or not at all
  const bool clipMode = !file || (m_hasClipMode && pFiler->dwgVersion() >= OdDb::vAC24);
  if (clipMode && !m_clipModeLast)
    pFiler->wrBool(290, m_clipInverted);
  pFiler->wrObjectId(360, m_reactorId);
  pFiler->wrInt16(71, m_clipType);
  pFiler->wrInt32(91, OdInt32(m_clip.size()));
  for (const OdGePoint2d& p : m_clip)
    pFiler->wrPoint2d(14, p);
  if (clipMode && m_clipModeLast)
    pFiler->wrBool(290, m_clipInverted);
  if (!file)
  {
    pFiler->wrBool(kHasClipModeCode, m_hasClipMode);
    pFiler->wrBool(kClipModeLastCode, m_clipModeLast);
  }
}

// Wipeout.

OdDbWipeout::OdDbWipeout()
{
  setImageSize(OdGeVector2d(1.0, 1.0));
  setClipped(true);
  setDisplayOpt(kClip, true);
}

const OdChar* OdDbWipeout::fieldsMarker() const { return L"AcDbWipeout"; }
