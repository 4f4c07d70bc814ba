// Shapes.
#include "../entities/DbEntityUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbLine.h>
#include <kit/DbShape.h>
#include <kit/DbTextStyleTable.h>
#include <kit/ShapeFont.h>

using namespace OdDbEntityUtil;

// Holds a symbol taken from a shape font file, with its placement, size, slant and thickness, and
// turns it into lines when exploded. The plain and the R12 entry points share one trio for filing:
// resetFields, readField and writeFields. Exploding looks the symbol up through the text style and
// the drawing's host, then maps its strokes onto the entity's plane. The trio must agree on codes
// and defaults, because a value left out on writing comes back only through the reset.
ODDB_DEFINE_MEMBERS(OdDbShape, OdDbEntity, L"AcDbShape", L"SHAPE", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindShape(&OdDbShape::desc, OdDbEntityKind::kAlsoR12);

namespace
{
// Only memory filers carry the number and the style.
enum { kNumberCode = 90, kStyleIdCode = 340 };
// The limit is 85 degrees in radians. For the angles setOblique accepts, the tangent used by the
// extents and by exploding stays within about 11.43 either way.
const double kMaxOblique = 85.0 * 3.14159265358979323846 / 180.0;

// Every filer type but kFileFiler counts as memory. The reset, the reader and the writer all ask
// here, so that they agree on when the number and the style travel.
bool isMemory(OdDbDxfFiler* pFiler) { return pFiler->filerType() != OdDb::kFileFiler; }
}

OdDbShape::OdDbShape() = default;

OdGePoint3d OdDbShape::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbShape::setPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

double OdDbShape::size() const
{
  assertReadEnabled();
  return m_size;
}

void OdDbShape::setSize(double size)
{
  assertWriteEnabled();
  m_size = size;
}

OdString OdDbShape::name() const
{
  assertReadEnabled();
  return m_name;
}

void OdDbShape::setName(const OdString& name)
{
  assertWriteEnabled();
  m_name = name;
}

OdUInt16 OdDbShape::shapeNumber() const
{
  assertReadEnabled();
  return m_number;
}

// Zero means that no number is set: symbolOf then looks in the style's font by name.
void OdDbShape::setShapeNumber(OdUInt16 number)
{
  assertWriteEnabled();
  m_number = number;
}

OdDbObjectId OdDbShape::styleId() const
{
  assertReadEnabled();
  return m_styleId;
}

void OdDbShape::setStyleId(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
}

double OdDbShape::rotation() const
{
  assertReadEnabled();
  return m_rotation;
}

// Normalized just as readField does it, so an angle set by a caller and one read from a filer are
// held in the same form.
void OdDbShape::setRotation(double angle)
{
  assertWriteEnabled();
  m_rotation = normalizeAngle(angle);
}

double OdDbShape::widthFactor() const
{
  assertReadEnabled();
  return m_widthFactor;
}

void OdDbShape::setWidthFactor(double factor)
{
  assertWriteEnabled();
  m_widthFactor = factor;
}

double OdDbShape::oblique() const
{
  assertReadEnabled();
  return m_oblique;
}

// Folds an angle above pi by one full turn, then applies the limit: 350 degrees becomes -10 and is
// taken, 270 becomes -90 and is refused. Infinite and NaN angles are refused too. The throw comes
// before the write check, so a refused angle leaves the shape unchanged.
void OdDbShape::setOblique(double angle)
{
  // the same angle given as its positive form beyond pi
  double a = angle;
  if (std::isfinite(a) && a > 3.14159265358979323846)
    a -= kTwoPi;
  if (!std::isfinite(a) || std::fabs(a) > kMaxOblique + 1e-12)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_oblique = a;
}

double OdDbShape::thickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void OdDbShape::setThickness(double thickness)
{
  assertWriteEnabled();
  m_thickness = thickness;
}

OdGeVector3d OdDbShape::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbShape::setNormal(const OdGeVector3d& normal)
{
  // The unit vector is worked out before the write check and the store, so an exception here would
  // leave the shape as it was.
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_normal = n;
}

OdResult OdDbShape::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbPlaneFrame frame;
  // The frame is computed from the old normal and rotation, and a failure returns before any
  // member has changed.
  if (!transformPlaneFrame(xform, m_normal, m_rotation, frame))
    return eDegenerateGeometry;
  m_position.transformBy(xform);
  m_normal = frame.normal;
  m_rotation = frame.rotation;
  m_size *= frame.upScale;
  // The drawn width is size times width factor, so the factor takes only the ratio of the two
  // scales. With 3 along the direction and 2 upward, size 1 becomes 2 and factor 1 becomes 1.5,
  // which gives the width 3.
  m_widthFactor *= frame.dirScale / frame.upScale;
  m_thickness *= frame.stretch;
  return eOk;
}

OdResult OdDbShape::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdGeVector3d dir, up;
  planeAxes(m_normal, m_rotation, dir, up);
  const OdGeVector3d across = dir * (m_size * m_widthFactor);
  // The slant moves the top edge along the direction by the tangent of the oblique angle for each
  // unit of height.
  const OdGeVector3d high = (up + dir * std::tan(m_oblique)) * m_size;
  OdGeExtents3d box;
  for (const OdGeVector3d& v : {OdGeVector3d(), across, high, across + high})
  {
    // Each corner is added twice, on the plane and raised by the thickness along the normal, so
    // the box covers the extruded body. With zero thickness the two points coincide.
    box.addPoint(m_position + v);
    box.addPoint(m_position + v + m_normal * m_thickness);
  }
  extents = box;
  return eOk;
}

namespace
{
// The font of a shape-file style, found through the drawing's host.
std::shared_ptr<const OdShapeFont> fontOf(const OdDbTextStyleTableRecord* style, OdDbDatabase* pDb)
{
  // One shared plain host serves the drawings that have no services of their own.
  static OdSmartPtr<OdDbHostAppServices> plain = OdRxObjectImpl<OdDbHostAppServices>::createObject();
  OdDbHostAppServices* services = pDb->appServices() != nullptr ? pDb->appServices() : plain.get();
  const OdString path = services->findFile(style->fileName(), pDb, OdDbBaseHostAppServices::kCompiledShapeFile);
  return path.isEmpty() ? nullptr : OdShapeFont::load(path);
}

// The symbol of the shape: by number in its style's file, else by name in
// the first of the drawing's shape files that has it.
const OdShapeFont::Shape* symbolOf(const OdDbObjectId& styleId, OdUInt16 number, const OdString& name,
                                   OdDbDatabase* pDb, std::shared_ptr<const OdShapeFont>& font)
{
  // The font is handed back beside the raw shape pointer, and the caller must hold it while using
  // the shape. A number that the style's font lacks does not end the search: the name is still
  // tried in the table's shape files.
  if (pDb == nullptr)
    return nullptr;
  OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(styleId.openObject().get());
  if (!style.isNull() && (font = fontOf(style.get(), pDb)))
    if (const OdShapeFont::Shape* shape = number != 0 ? font->shape(number) : font->shape(name))
      return shape;
  OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(pDb->getTextStyleTableId().openObject().get());
  // Without a name there is nothing to match in the other fonts, so the walk over the styles is
  // skipped.
  if (styles.isNull() || name.isEmpty())
    return nullptr;
  for (OdDbSymbolTableIteratorPtr it = styles->newIterator(); !it->done(); it->step())
  {
    OdDbTextStyleTableRecordPtr each = OdDbTextStyleTableRecord::cast(it->getRecord().get());
    if (each.isNull() || !each->isShapeFile() || !(font = fontOf(each.get(), pDb)))
      continue;
    if (const OdShapeFont::Shape* shape = font->shape(name))
      return shape;
  }
  return nullptr;
}
} // namespace

OdResult OdDbShape::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  std::shared_ptr<const OdShapeFont> font;
  const OdShapeFont::Shape* shape = symbolOf(m_styleId, m_number, m_name, database(), font);
  if (shape == nullptr)
    return eFileNotFound;
  OdGeVector3d dir, up;
  planeAxes(m_normal, m_rotation, dir, up);
  // The font's height above the baseline maps to the entity's size: with above 10 and size 5 the
  // scale is 0.5, and a font point 10 high lands 5 up. A font whose value is not positive is
  // scaled by the size alone, which avoids a division by zero.
  const double scale = m_size / (font->above() > 0.0 ? font->above() : 1.0);
  const double slant = std::tan(m_oblique);
  auto place = [&](const OdGePoint2d& p) {
    return m_position + dir * ((p.x + p.y * slant) * scale * m_widthFactor) + up * (p.y * scale);
  };
  // A stroke is a chain of points, so n points give n - 1 lines and a single point gives none.
  for (const std::vector<OdGePoint2d>& stroke : shape->strokes)
    for (std::size_t i = 1; i < stroke.size(); ++i)
    {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setPropertiesFrom(this);
      line->setStartPoint(place(stroke[i - 1]));
      line->setEndPoint(place(stroke[i]));
      line->setNormal(m_normal);
      line->setThickness(m_thickness);
      entitySet.push_back(OdRxObjectPtr(line));
    }
  return eOk;
}

OdResult OdDbShape::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_position, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

void OdDbShape::resetFields(OdDbDxfFiler* pFiler)
{
  m_position = OdGePoint3d();
  m_size = 1.0;
  m_name.empty();
  // File filers do not carry these two, so a read from a file must leave the values already held;
  // only a memory filer will supply them again.
  if (isMemory(pFiler))
  {
    m_number = 0;
    m_styleId.setNull();
  }
  m_rotation = m_oblique = m_thickness = 0.0;
  m_widthFactor = 1.0;
  m_normal = OdGeVector3d::kZAxis;
}

// Returns false with the value still unread when the code is not the shape's own, which lets the
// R12 reader pass that group on to the common ones.
bool OdDbShape::readField(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  case 2: m_name = pFiler->rdString(); return true;
  case 10: pFiler->rdPoint3d(m_position); return true;
  case 39: m_thickness = pFiler->rdDouble(); return true;
  case 40: m_size = pFiler->rdDouble(); return true;
  case 41: m_widthFactor = pFiler->rdDouble(); return true;
  case 50: m_rotation = normalizeAngle(pFiler->rdAngle()); return true;
  case 51:
  {
    double a = pFiler->rdAngle();
    // Undoes the positive form that writeFields gives to negative angles: 350 degrees comes back
    // as -10.
    if (a > 3.14159265358979323846)
      a -= kTwoPi;
    m_oblique = a;
    return true;
  }
  case 210:
  {
    OdGeVector3d n;
    pFiler->rdVector3d(n);
    m_normal = readNormal(n);
    return true;
  }
  case kNumberCode:
    if (!isMemory(pFiler))
      return false;
    m_number = OdUInt16(pFiler->rdInt32());
    return true;
  case kStyleIdCode:
    if (!isMemory(pFiler))
      return false;
    m_styleId = pFiler->rdObjectId();
    return true;
  default: return false;
  }
}

void OdDbShape::writeFields(OdDbDxfFiler* pFiler) const
{
  wrThickness(pFiler, m_thickness);
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrDouble(40, m_size);
  pFiler->wrString(2, m_name);
  // Rotation 0, width factor 1 and oblique 0 are left out because resetFields sets just these
  // before a read. A change to a default there must be matched here.
  if (m_rotation != 0.0)
    pFiler->wrAngle(50, m_rotation);
  if (m_widthFactor != 1.0)
    pFiler->wrDouble(41, m_widthFactor);
  if (m_oblique != 0.0)
    pFiler->wrAngle(51, m_oblique < 0.0 ? m_oblique + kTwoPi : m_oblique);
  wrNormal(pFiler, m_normal);
  if (isMemory(pFiler))
  {
    pFiler->wrInt32(kNumberCode, m_number);
    if (!m_styleId.isNull())
      pFiler->wrObjectId(kStyleIdCode, m_styleId);
  }
}

OdResult OdDbShape::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbShape"))
    return eBadDxfSequence;
  // The reset must come before the loop, or a reused object would keep old values for the groups
  // that the filer leaves out.
  resetFields(pFiler);
  while (!pFiler->atEOF())
    readField(pFiler, pFiler->nextItem());
  return eOk;
}

void OdDbShape::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbShape");
  writeFields(pFiler);
}

OdResult OdDbShape::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  resetFields(pFiler);
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    // R12 data has no subclass markers, so the shape's groups and the common entity groups arrive
    // in one run and are sorted code by code.
    if (!readField(pFiler, code))
      readCommonR12Group(pFiler, code);
  }
  return eOk;
}

void OdDbShape::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  writeFields(pFiler);
}
