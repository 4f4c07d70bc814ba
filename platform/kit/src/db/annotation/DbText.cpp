// Single-line text.
#include "db/core/DbMarkerName.h"
#include "../entities/DbEntityUtil.h"
#include "../entities/DbRareValues.h"

#include "DbAnnotationUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbText.h>
#include <kit/DbTextMeasure.h>

#include <atomic>

#include <cmath>

using namespace OdDbEntityUtil;
using namespace OdDbAnnotationUtil;

// Implements a single-line text entity: its placement, style, alignment and mirroring, its
// transformation and extents, and its DXF reading and writing. Position, rotation, height, string,
// style id and the two alignment modes are direct members, while less common values sit together
// in a Rare block behind m_pRare. Getters read that block through rare(); setters change one field
// with OdDbRareValues::set or copy the block, edit it and hand it to keepRare(). The alignment
// point is stored relative to the position's state, so code that changes m_position has to settle
// the alignment point in the same step. On reading, fields are reset first, because writing leaves
// out many groups that hold their defaults.
ODDB_DEFINE_MEMBERS(OdDbText, OdDbEntity, L"AcDbText", L"TEXT", L"")

// Most of a large drawing's objects are of these classes, and malloc gives n
// bytes a chunk of n + 8 rounded up to 16: a field that takes one past this
// size costs 16 bytes an object.
static_assert(sizeof(void*) != 8 || sizeof(OdDbText) <= 168, "a text fits a chunk of 176 bytes");

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindText(&OdDbText::desc, OdDbEntityKind::kAlsoR12);

namespace
{
// Atomic, so that one thread may install a measure while others compute extents. Null means that
// the built-in estimate is used.
std::atomic<OdDbTextMeasure> s_measure{nullptr};

const double kMaxOblique = 85.0 * 3.14159265358979323846 / 180.0;

bool finitePositive(double v) { return std::isfinite(v) && v > 0.0; }

// The point comes in by value because transformBy changes it in place. The normal must already be
// final, as it defines the coordinate system being converted from.
OdGePoint3d fileToWorld(OdDbDxfFiler* pFiler, OdGePoint3d p, const OdGeVector3d& n)
{
  return usesOcs(pFiler, n) ? p.transformBy(ocsToWorld(n)) : p;
}

OdGePoint3d worldToFile(OdDbDxfFiler* pFiler, OdGePoint3d p, const OdGeVector3d& n)
{
  return usesOcs(pFiler, n) ? p.transformBy(worldToOcs(n)) : p;
}
}

namespace
{
const OdChar kStandard[] = L"Standard";

// Exact equality, the signs of zeros included: any value off the default is kept as it is.
bool same(double a, double b) { return a == b && std::signbit(a) == std::signbit(b); }
bool same(const OdGePoint3d& a, const OdGePoint3d& b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }
bool same(const OdGeVector3d& a, const OdGeVector3d& b) { return same(a.x, b.x) && same(a.y, b.y) && same(a.z, b.z); }
}

// The values that most texts leave at their defaults. The member initialisers define those
// defaults, so resetting m_pRare and the "omit if default" tests in textFieldsOut must agree with
// them.
struct OdDbText::Rare
{
  OdGePoint3d alignment;
  bool hasAlignment = false; // else the alignment point is the position
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  double thickness = 0.0;
  double oblique = 0.0;
  double widthFactor = 1.0;
  OdInt16 genFlags = 0; // 2 mirrored in X, 4 mirrored in Y
  OdString styleName;   // empty for "Standard" (and for none, with noStyleName)
  bool noStyleName = false;

  // Exact, with no tolerance: a thickness of -0.0 differs from 0.0, and a NaN in a field compared
  // through same() makes the block unequal even to itself.
  bool operator==(const Rare& r) const
  {
    return same(alignment, r.alignment) && hasAlignment == r.hasAlignment && same(normal, r.normal) &&
           same(thickness, r.thickness) && same(oblique, r.oblique) && widthFactor == r.widthFactor &&
           genFlags == r.genFlags && noStyleName == r.noStyleName && styleName == r.styleName;
  }
  OdGePoint3d alignmentAt(const OdGePoint3d& position) const { return hasAlignment ? alignment : position; }
  // Three states are told apart: a stored name is returned as it is, an empty one with noStyleName
  // unset reads as "Standard", and an empty one with noStyleName set stays empty.
  OdString style() const { return noStyleName || !styleName.isEmpty() ? styleName : OdString(kStandard); }
  // "Standard" is folded to the empty string so that it equals the default state; a really empty
  // name is remembered by the flag instead.
  void setStyle(const OdString& name)
  {
    noStyleName = name.isEmpty();
    styleName = name == kStandard ? OdString() : name;
  }
  // A point equal to the position is not stored, and alignment goes back to zero so that no stale
  // coordinates disturb operator==. The position passed must be the one the text will have
  // afterwards.
  void setAlignment(const OdGePoint3d& point, const OdGePoint3d& position)
  {
    hasAlignment = !same(point, position);
    alignment = hasAlignment ? point : OdGePoint3d();
  }
};

OdDbText::OdDbText() = default;

OdDbText::~OdDbText() = default;

const OdDbText::Rare& OdDbText::rare() const { return OdDbRareValues::valuesOf(m_pRare); }

void OdDbText::keepRare(const Rare& values) { OdDbRareValues::keep(m_pRare, values); }

void OdDbText::keepStyleName(const OdString& name)
{
  Rare values = rare();
  values.setStyle(name);
  keepRare(values);
}

// A new position that leaves the alignment point where it is.
void OdDbText::movePosition(const OdGePoint3d& position)
{
  // With no separate alignment point and an unchanged position there is nothing to store, so the
  // copy of the block is avoided.
  if (!rare().hasAlignment && same(position, m_position))
    return;
  Rare values = rare();
  // Read against the old position, before m_position changes. A text at (0,0,0) without its own
  // alignment point that moves to (5,0,0) gets an explicit one at (0,0,0); moving it back drops
  // that again.
  const OdGePoint3d alignment = values.alignmentAt(m_position);
  m_position = position;
  values.setAlignment(alignment, m_position);
  keepRare(values);
}

OdGePoint3d OdDbText::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbText::setPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  movePosition(position);
}

OdGePoint3d OdDbText::alignmentPoint() const
{
  assertReadEnabled();
  return rare().alignmentAt(m_position);
}

void OdDbText::setAlignmentPoint(const OdGePoint3d& alignment)
{
  assertWriteEnabled();
  Rare values = rare();
  values.setAlignment(alignment, m_position);
  keepRare(values);
}

bool OdDbText::isDefaultAlignment() const
{
  assertReadEnabled();
  return m_horzMode == OdDb::kTextLeft && m_vertMode == OdDb::kTextBase;
}

// Derives the position from the alignment point for the modes that need it. Since movePosition
// keeps the alignment point fixed, repeating the call gives the same position instead of drifting.
void OdDbText::adjustAlignment(const OdDbDatabase*)
{
  assertWriteEnabled();
  // Left/base text is placed by its position alone, and the align and fit modes are left as they
  // are, so their position is not recomputed here.
  if ((m_horzMode == OdDb::kTextLeft && m_vertMode == OdDb::kTextBase) || m_horzMode == OdDb::kTextAlign ||
      m_horzMode == OdDb::kTextFit)
    return;
  OdGeVector3d dir, up;
  planeAxes(rare().normal, m_rotation, dir, up);
  // An estimate of 0.7 of the height per character. With height 2, width factor 1 and 5 characters
  // the width is 7, so unrotated right-aligned text with its alignment point at (10,0,0) gets its
  // position at (3,0,0).
  const double width = 0.7 * m_height * rare().widthFactor * double(m_text.getLength());
  double along = 0.0, across = 0.0;
  switch (m_horzMode)
  {
  case OdDb::kTextCenter: along = width / 2.0; break;
  case OdDb::kTextRight: along = width; break;
  case OdDb::kTextMid: along = width / 2.0; across = m_height / 2.0; break;
  default: break;
  }
  // kTextMid has already set its own vertical offset, so the vertical mode is ignored for it.
  if (m_horzMode != OdDb::kTextMid)
  {
    // The extents have no descent: bottom and base line are one.
    if (m_vertMode == OdDb::kTextVertMid)
      across = m_height / 2.0;
    else if (m_vertMode == OdDb::kTextTop)
      across = m_height;
  }
  movePosition(rare().alignmentAt(m_position) - dir * along - up * across);
}

OdGeVector3d OdDbText::normal() const
{
  assertReadEnabled();
  return rare().normal;
}

void OdDbText::setNormal(const OdGeVector3d& normal)
{
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  OdDbRareValues::set(m_pRare, &Rare::normal, n);
}

double OdDbText::thickness() const
{
  assertReadEnabled();
  return rare().thickness;
}

void OdDbText::setThickness(double thickness)
{
  assertWriteEnabled();
  OdDbRareValues::set(m_pRare, &Rare::thickness, thickness);
}

double OdDbText::oblique() const
{
  assertReadEnabled();
  return rare().oblique;
}

void OdDbText::setOblique(double angle)
{
  // Brings the angle into -180 to 180 degrees first, so 350 degrees is accepted as -10 while 90 is
  // refused. An infinite or NaN angle yields NaN and fails the finite test. The small tolerance
  // lets 85 degrees through despite rounding.
  double a = std::remainder(angle, kTwoPi);
  if (!std::isfinite(a) || std::fabs(a) > kMaxOblique + 1e-12)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  OdDbRareValues::set(m_pRare, &Rare::oblique, a);
}

double OdDbText::rotation() const
{
  assertReadEnabled();
  return m_rotation;
}

void OdDbText::setRotation(double angle)
{
  assertWriteEnabled();
  m_rotation = normalizeAngle(angle);
}

double OdDbText::height() const
{
  assertReadEnabled();
  return m_height;
}

void OdDbText::setHeight(double height)
{
  // Checked before assertWriteEnabled, so a refused height leaves the text unchanged. Zero,
  // negative, infinite and NaN heights throw.
  if (!finitePositive(height))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_height = height;
}

double OdDbText::widthFactor() const
{
  assertReadEnabled();
  return rare().widthFactor;
}

void OdDbText::setWidthFactor(double factor)
{
  if (!finitePositive(factor))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  OdDbRareValues::set(m_pRare, &Rare::widthFactor, factor);
}

OdString OdDbText::textString() const
{
  assertReadEnabled();
  return m_text;
}

void OdDbText::setTextString(const OdString& text)
{
  assertWriteEnabled();
  m_text = text;
}

OdDbObjectId OdDbText::textStyle() const
{
  assertReadEnabled();
  return m_styleId;
}

void OdDbText::setTextStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
  // The name is stored beside the id as a fallback for textStyleName(). An id that gives no name
  // leaves the earlier stored name in place.
  const OdString name = recordNameOf(styleId);
  if (!name.isEmpty())
    keepStyleName(name);
}

OdString OdDbText::textStyleName() const
{
  assertReadEnabled();
  // The name found through the id wins over the stored one, so a renamed style shows its current
  // name.
  const OdString name = recordNameOf(m_styleId);
  return name.isEmpty() ? rare().style() : name;
}

OdResult OdDbText::setTextStyle(const OdString& styleName)
{
  // Only read access is needed for the lookup; the id overload asks for write access once the
  // style is found. A failed lookup therefore changes nothing.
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

OdDb::TextHorzMode OdDbText::horizontalMode() const
{
  assertReadEnabled();
  return OdDb::TextHorzMode(m_horzMode);
}

void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode)
{
  // The range is tested before the mode is narrowed to OdUInt8, where an out-of-range value could
  // wrap into a valid one.
  if (mode < OdDb::kTextLeft || mode > OdDb::kTextFit)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_horzMode = OdUInt8(mode);
}

OdDb::TextVertMode OdDbText::verticalMode() const
{
  assertReadEnabled();
  return OdDb::TextVertMode(m_vertMode);
}

void OdDbText::setVerticalMode(OdDb::TextVertMode mode)
{
  if (mode < OdDb::kTextBase || mode > OdDb::kTextTop)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_vertMode = OdUInt8(mode);
}

bool OdDbText::isMirroredInX() const
{
  assertReadEnabled();
  return (rare().genFlags & 2) != 0;
}

void OdDbText::mirrorInX(bool mirror)
{
  assertWriteEnabled();
  const OdInt16 flags = rare().genFlags;
  // Only bit 2 changes, so the mirroring in Y survives: flags 6 become 4 when mirror is false.
  OdDbRareValues::set(m_pRare, &Rare::genFlags, OdInt16(mirror ? (flags | 2) : (flags & ~2)));
}

bool OdDbText::isMirroredInY() const
{
  assertReadEnabled();
  return (rare().genFlags & 4) != 0;
}

void OdDbText::mirrorInY(bool mirror)
{
  assertWriteEnabled();
  const OdInt16 flags = rare().genFlags;
  OdDbRareValues::set(m_pRare, &Rare::genFlags, OdInt16(mirror ? (flags | 4) : (flags & ~4)));
}

OdResult OdDbText::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbPlaneFrame frame;
  // Returns before any member is touched, so a transformation that flattens the text leaves it
  // whole.
  if (!transformPlaneFrame(xform, rare().normal, m_rotation, frame))
    return eDegenerateGeometry;
  Rare values = rare();
  // Taken before m_position is transformed, since without its own alignment point the text answers
  // with its position, which would otherwise be transformed twice.
  OdGePoint3d alignment = values.alignmentAt(m_position);
  m_position.transformBy(xform);
  values.setAlignment(alignment.transformBy(xform), m_position);
  values.normal = frame.normal;
  m_rotation = frame.rotation;
  m_height *= frame.upScale;
  // The height takes the scale across the line, so the width factor takes only the ratio. Scales
  // of 3 along and 2 up turn height 1 into 2 and width factor 1 into 1.5, and the estimated width
  // grows by 3.
  values.widthFactor *= frame.dirScale / frame.upScale;
  values.thickness *= frame.stretch;
  keepRare(values);
  return eOk;
}

void odDbSetTextMeasure(OdDbTextMeasure measure) { s_measure.store(measure); }

OdDbTextMeasure odDbTextMeasure() { return s_measure.load(); }

OdResult OdDbText::subGetGeomExtents(OdGeExtents3d& extents) const
{
  if (m_text.isEmpty())
    return eInvalidExtents;
  // Loaded once, so the null test and the call use the same pointer even if another thread
  // replaces the measure. If it returns false, the box is estimated instead.
  const OdDbTextMeasure measure = s_measure.load();
  if (measure && measure(this, extents))
    return eOk;
  OdGeVector3d dir, up;
  planeAxes(rare().normal, m_rotation, dir, up);
  const double width = 0.7 * m_height * rare().widthFactor * double(m_text.getLength());
  // Starts from fresh extents, dropping whatever the caller or a failed measure left there. The
  // four corners cover rotated text too; the oblique angle is not considered.
  extents = OdGeExtents3d();
  extents.addPoint(m_position);
  extents.addPoint(m_position + dir * width);
  extents.addPoint(m_position + up * m_height);
  extents.addPoint(m_position + dir * width + up * m_height);
  return eOk;
}

OdResult OdDbText::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_position, rare().normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

void OdDbText::resetTextFields()
{
  m_position = OdGePoint3d();
  m_pRare.reset();
  m_styleId.setNull();
  m_text.empty();
  m_rotation = 0.0;
  m_height = 1.0;
  m_horzMode = OdDb::kTextLeft;
  m_vertMode = OdDb::kTextBase;
}

void OdDbText::textFieldsIn(OdDbDxfFiler* pFiler)
{
  const bool memory = pFiler->filerType() != OdDb::kFileFiler && pFiler->filerType() != OdDb::kBagFiler;
  // Both points stay in file coordinates until the loop ends, because the normal in group 210 may
  // come after them.
  OdGePoint3d position, alignment;
  bool hasAlignment = false;
  Rare values = rare();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10: pFiler->rdPoint3d(position); break;
    case 11: pFiler->rdPoint3d(alignment); hasAlignment = true; break;
    case 39: values.thickness = pFiler->rdDouble(); break;
    case 40: m_height = pFiler->rdDouble(); break;
    case 1: m_text = pFiler->rdString(); break;
    case 50: m_rotation = normalizeAngle(pFiler->rdAngle()); break;
    case 41: values.widthFactor = pFiler->rdDouble(); break;
    case 51:
    {
      const double a = std::remainder(pFiler->rdAngle(), kTwoPi);
      // Unlike setOblique, reading does not throw: an angle out of range becomes 0. Bad heights,
      // width factors and modes likewise fall back to defaults.
      values.oblique = std::isfinite(a) && std::fabs(a) <= kMaxOblique + 1e-12 ? a : 0.0;
      break;
    }
    case 7: values.setStyle(pFiler->rdString()); break;
    case kStyleIdCode:
      // Object ids are taken only from filers that are neither file nor bag; with those two the
      // style travels by name in group 7.
      if (memory)
        m_styleId = pFiler->rdObjectId();
      break;
    // Keeps just the two mirror bits, so a value of 7 is stored as 6.
    case 71: values.genFlags = OdInt16(pFiler->rdInt16() & 6); break;
    case 72:
    {
      const OdInt16 mode = pFiler->rdInt16();
      m_horzMode = OdUInt8(mode >= OdDb::kTextLeft && mode <= OdDb::kTextFit ? mode : OdInt16(OdDb::kTextLeft));
      break;
    }
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      values.normal = readNormal(n);
      break;
    }
    default: break;
    }
  }
  if (!finitePositive(m_height))
    m_height = 1.0;
  if (!finitePositive(values.widthFactor))
    values.widthFactor = 1.0;
  m_position = fileToWorld(pFiler, position, values.normal);
  // Without group 11 the alignment point is the position. m_position must be set first, as
  // setAlignment compares with it.
  values.setAlignment(hasAlignment ? fileToWorld(pFiler, alignment, values.normal) : m_position, m_position);
  keepRare(values);
}

void OdDbText::textFieldsOut(OdDbDxfFiler* pFiler) const
{
  const bool memory = pFiler->filerType() != OdDb::kFileFiler && pFiler->filerType() != OdDb::kBagFiler;
  // with the defaults, the groups show the subclass they belong to (release 12 files have no markers)
  const bool all = pFiler->includesDefaultValues();
  const Rare& values = rare();
  if (all || values.thickness != 0.0)
    pFiler->wrDouble(39, values.thickness);
  pFiler->wrPoint3d(10, worldToFile(pFiler, m_position, values.normal));
  pFiler->wrDouble(40, m_height);
  pFiler->wrString(1, m_text);
  if (all || m_rotation != 0.0)
    pFiler->wrAngle(50, m_rotation);
  if (all || values.widthFactor != 1.0)
    pFiler->wrDouble(41, values.widthFactor);
  if (all || values.oblique != 0.0)
    pFiler->wrAngle(51, values.oblique);
  pFiler->wrString(7, textStyleName());
  if (memory && !m_styleId.isNull())
    pFiler->wrObjectId(kStyleIdCode, m_styleId);
  if (all || values.genFlags)
    pFiler->wrInt16(71, values.genFlags);
  if (all || m_horzMode != OdDb::kTextLeft)
    pFiler->wrInt16(72, OdInt16(m_horzMode));
  // Memory filers get the alignment point in every case, so a point set on left/base text is
  // carried over; other filers without default values omit it there.
  if (all || memory || m_horzMode != OdDb::kTextLeft || m_vertMode != OdDb::kTextBase)
    pFiler->wrPoint3d(11, worldToFile(pFiler, values.alignmentAt(m_position), values.normal));
  wrNormal(pFiler, values.normal, all);
}

OdResult OdDbText::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(OD_DB_MARKER(L"AcDbText")))
    return eBadDxfSequence;
  // Groups absent from the input must read as defaults, not as values left from before.
  resetTextFields();
  textFieldsIn(pFiler);
  // The same marker occurs twice, and the vertical mode follows the second. If that is absent, the
  // mode stays at base line from the reset.
  if (pFiler->atSubclassData(OD_DB_MARKER(L"AcDbText")))
  {
    while (!pFiler->atEOF())
    {
      if (pFiler->nextItem() == 73)
      {
        const OdInt16 mode = pFiler->rdInt16();
        m_vertMode = OdUInt8(mode >= OdDb::kTextBase && mode <= OdDb::kTextTop ? mode : OdInt16(OdDb::kTextBase));
      }
    }
  }
  return eOk;
}

void OdDbText::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(OD_DB_MARKER(L"AcDbText"));
  textFieldsOut(pFiler);
  // Written even when no group 73 follows, matching the two sections that dxfInFields looks for.
  pFiler->wrSubclassMarker(OD_DB_MARKER(L"AcDbText"));
  if (m_vertMode != OdDb::kTextBase)
    pFiler->wrInt16(73, OdInt16(m_vertMode));
}
