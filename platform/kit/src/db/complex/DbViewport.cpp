// Viewports of paper space layouts: their properties, geometry and filing.
#include "../entities/DbEntityUtil.h"
#include "DbViewportFlags.h"

#include <kit/DbEntityKind.h>
#include <kit/DbDatabase.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbViewport.h>

using namespace OdDbEntityUtil;
using namespace OdDbViewportFlags;

// Holds a viewport's frame on the sheet, its view of the model, its UCS, frozen layers and plot
// settings, and files them as DXF groups. Simple accessors come from macros; setters with a range
// or a side effect are written out. Frame height over view height is the scale, so code that
// changes that ratio either rederives m_scaleType or sets it directly. Layers frozen by name wait
// in m_frozenNames until resolveFrozenNames can turn them into ids. Reading starts with reset,
// fills the fields directly and settles the scale last.
ODDB_DEFINE_MEMBERS(OdDbViewport, OdDbEntity, L"AcDbViewport", L"VIEWPORT", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindViewport(&OdDbViewport::desc, OdDbEntityKind::kAlsoR12);

namespace
{

// Indexed by the value of StandardScaleType, so the order must follow that enum. The first two
// entries are 0.0 because those kinds have no factor of their own. The later rows divide inches by
// 12: 1/8 inch to a foot is 1/96. Some factors occur twice, such as 1/8 at indices 6 and 31, so a
// factor alone does not identify its kind.
const double kScaleFactors[] = {
  0.0, 0.0, 1.0, 1.0 / 2, 1.0 / 4, 1.0 / 5, 1.0 / 8, 1.0 / 10, 1.0 / 16, 1.0 / 20, 1.0 / 30, 1.0 / 40,
  1.0 / 50, 1.0 / 100, 2.0, 4.0, 8.0, 10.0, 100.0,
  // inches on paper to one foot of model
  1.0 / 1536, 1.0 / 768, 1.0 / 384, 1.0 / 192, 1.0 / 128, 1.0 / 96, 1.0 / 64, 1.0 / 48, 1.0 / 32, 1.0 / 24,
  1.0 / 16, 1.0 / 12, 1.0 / 8, 1.0 / 4, 1.0 / 2, 1.0};

// Guards sizes and scales before a setter touches the object, so a refused value changes nothing.
double positive(double v)
{
  // Written as !(v > 0.0) and not v <= 0.0 because a NaN fails every comparison and would slip
  // through the second form. The isfinite test then stops infinity.
  if (!(v > 0.0) || !std::isfinite(v))
    throw OdError(eInvalidInput);
  return v;
}

}

// The bits given as plain numbers have no name in DbViewportFlags.h and are kept as they are.
// reset takes its flags from a fresh object, so a change here also alters what both DXF readers
// start from.
OdDbViewport::OdDbViewport() { m_flags = 32768 | kUcsIconVisible | kUcsIconAtOrigin | 262144 | 524288; }

// Every On and Off method made by OD_VP_FLAG ends here, which is why the macro has no write check
// of its own. With flags 96 (32 + 64), clearing bit 64 leaves 32 and setting bit 256 gives 352.
void OdDbViewport::setFlag(OdInt32 bit, bool on)
{
  assertWriteEnabled();
  m_flags = on ? (m_flags | bit) : (m_flags & ~bit);
}

// Member may be an expression, not just a field: circleSides, standardScale and shadePlot pass a
// cast here to turn the stored integer into the public type.
#define OD_VP_GET(Type, Name, Member) \
  Type OdDbViewport::Name() const     \
  {                                   \
    assertReadEnabled();              \
    return Member;                    \
  }
// Stores the value without a range check and without updating other fields. A setter that must
// validate, or that affects the scale, cannot use this macro and is written out below.
#define OD_VP_SET(Type, Name, Member) \
  void OdDbViewport::Name(Type value) \
  {                                   \
    assertWriteEnabled();             \
    Member = value;                   \
  }
// Makes one getter and two setters for a bit whose set state means "on". Bits with the opposite
// sense, such as kFrontClipNotAtEye, need hand-written methods.
#define OD_VP_FLAG(Is, On, Off, Bit)             \
  bool OdDbViewport::Is() const                  \
  {                                              \
    assertReadEnabled();                         \
    return flag(Bit);                            \
  }                                              \
  void OdDbViewport::On() { setFlag(Bit, true); } \
  void OdDbViewport::Off() { setFlag(Bit, false); }

// A field listed with a getter alone, such as the height or the twist angle, either has a checking
// setter further down or is filled by the DXF readers.
OD_VP_GET(OdGePoint3d, centerPoint, m_center)
OD_VP_SET(const OdGePoint3d&, setCenterPoint, m_center)
OD_VP_GET(double, width, m_width)
OD_VP_GET(double, height, m_height)
OD_VP_GET(OdInt16, number, m_number)
OD_VP_GET(OdInt16, status, m_status)
OD_VP_SET(OdInt16, setNumber, m_number)
OD_VP_GET(OdGePoint2d, viewCenter, m_viewCenter)
OD_VP_SET(const OdGePoint2d&, setViewCenter, m_viewCenter)
OD_VP_GET(double, viewHeight, m_viewHeight)
OD_VP_GET(OdGePoint3d, viewTarget, m_target)
OD_VP_SET(const OdGePoint3d&, setViewTarget, m_target)
OD_VP_GET(OdGeVector3d, viewDirection, m_direction)
OD_VP_GET(double, twistAngle, m_twist)
OD_VP_GET(double, lensLength, m_lens)
OD_VP_GET(double, frontClipDistance, m_front)
OD_VP_SET(double, setFrontClipDistance, m_front)
OD_VP_GET(double, backClipDistance, m_back)
OD_VP_SET(double, setBackClipDistance, m_back)
OD_VP_FLAG(isPerspectiveOn, setPerspectiveOn, setPerspectiveOff, kPerspective)
OD_VP_FLAG(isFrontClipOn, setFrontClipOn, setFrontClipOff, kFrontClip)
OD_VP_FLAG(isBackClipOn, setBackClipOn, setBackClipOff, kBackClip)
OD_VP_FLAG(isLocked, setLocked, setUnlocked, kLocked)
OD_VP_FLAG(isHiddenLinesRemoved, removeHiddenLines, showHiddenLines, kHidePlot)
OD_VP_FLAG(isUcsIconVisible, setUcsIconVisible, setUcsIconInvisible, kUcsIconVisible)
OD_VP_FLAG(isSnapOn, setSnapOn, setSnapOff, kSnap)
OD_VP_FLAG(isGridOn, setGridOn, setGridOff, kGrid)
OD_VP_FLAG(isNonRectClipOn, setNonRectClipOn, setNonRectClipOff, kNonRectClip)
OD_VP_GET(OdUInt16, circleSides, OdUInt16(m_circleSides))
OD_VP_GET(OdGePoint2d, snapBasePoint, m_snapBase)
OD_VP_GET(OdGeVector2d, snapIncrement, m_snapIncrement)
OD_VP_GET(double, snapAngle, m_snapAngle)
OD_VP_GET(OdGeVector2d, gridIncrement, m_gridIncrement)
OD_VP_GET(OdInt32, statusFlags, m_flags)
OD_VP_GET(OdDbObjectId, nonRectClipEntityId, m_clipId)
OD_VP_SET(const OdDbObjectId&, setNonRectClipEntityId, m_clipId)
OD_VP_GET(bool, isUcsSavedWithViewport, m_ucsPerViewport)
OD_VP_SET(bool, setUcsPerViewport, m_ucsPerViewport)
OD_VP_GET(double, elevation, m_elevation)
OD_VP_SET(double, setElevation, m_elevation)
OD_VP_GET(OdDbObjectId, ucsName, m_ucsName)
OD_VP_SET(const OdDbObjectId&, setUcsName, m_ucsName)
OD_VP_GET(OdDbViewport::StandardScaleType, standardScale, StandardScaleType(m_scaleType))
OD_VP_GET(OdDbViewport::ShadePlotType, shadePlot, ShadePlotType(m_shadePlot))
OD_VP_GET(OdDbObjectId, shadePlotId, m_shadePlotId)
OD_VP_SET(const OdDbObjectId&, setShadePlotId, m_shadePlotId)
OD_VP_GET(OdString, plotStyleSheet, m_plotStyleSheet)
OD_VP_SET(const OdString&, setPlotStyleSheet, m_plotStyleSheet)
OD_VP_GET(OdUInt8, renderMode, m_renderMode)
OD_VP_SET(OdUInt8, setRenderMode, m_renderMode)
OD_VP_GET(OdDbObjectId, visualStyle, m_visualStyle)
OD_VP_SET(const OdDbObjectId&, setVisualStyle, m_visualStyle)
OD_VP_GET(OdDbObjectId, background, m_background)
OD_VP_SET(const OdDbObjectId&, setBackground, m_background)

bool OdDbViewport::isFrontClipAtEyeOn() const
{
  assertReadEnabled();
  // The stored bit says "not at eye", so the answer is inverted here and in both setters: flags
  // with 16 set return false.
  return !flag(kFrontClipNotAtEye);
}

// Turning the mode on clears the bit, the reverse of the setters made by OD_VP_FLAG.
void OdDbViewport::setFrontClipAtEyeOn() { setFlag(kFrontClipNotAtEye, false); }
void OdDbViewport::setFrontClipAtEyeOff() { setFlag(kFrontClipNotAtEye, true); }

bool OdDbViewport::isUcsFollowModeOn() const
{
  assertReadEnabled();
  return flag(kUcsFollow);
}

bool OdDbViewport::isUcsIconAtOrigin() const
{
  assertReadEnabled();
  return flag(kUcsIconAtOrigin);
}

bool OdDbViewport::isFastZoomOn() const
{
  assertReadEnabled();
  return flag(kFastZoom);
}

// The width takes no part in the scale, so neither the view height nor the scale type changes.
void OdDbViewport::setWidth(double width)
{
  positive(width);
  assertWriteEnabled();
  m_width = width;
}

void OdDbViewport::setHeight(double height)
{
  // Checked before the division below and before the object is opened for writing.
  positive(height);
  assertWriteEnabled();
  // the scale stays: the view grows with the viewport
  m_viewHeight *= height / m_height;
  // Must follow the view height's update, which needs the old height. From height 5 and view
  // height 40, a new height of 10 gives view height 80; the ratio stays 1/8, so the scale type
  // needs no new derivation.
  m_height = height;
}

bool OdDbViewport::isOn() const
{
  assertReadEnabled();
  // Either sign of being off is enough: the kOff bit or a zero status. A status of -1 counts as
  // on, although the viewport has no place in the order of activity yet.
  return !flag(kOff) && m_status != 0;
}

// A viewport that already has a nonzero status keeps it. setFlag runs first and does the write
// check that also covers the change of m_status.
void OdDbViewport::setOn()
{
  setFlag(kOff, false);
  if (m_status == 0)
    m_status = -1; // on, not yet in the order of activity
}

void OdDbViewport::setOff()
{
  setFlag(kOff, true);
  // The place in the order of activity is lost: a viewport with status 3 that is turned off and on
  // again comes back with -1.
  m_status = 0;
}

void OdDbViewport::setViewHeight(double height)
{
  positive(height);
  assertWriteEnabled();
  m_viewHeight = height;
  // The ratio has changed, so the stored kind of scale may no longer fit. Needs the new view
  // height in place.
  deriveStandardScale();
}

void OdDbViewport::setViewDirection(const OdGeVector3d& direction)
{
  unitNormal(direction); // refuses a zero vector
  assertWriteEnabled();
  // Stored with its own length, not as the unit vector that the check above computed, because the
  // length is the camera's distance and goes out in group 16.
  m_direction = direction;
}

void OdDbViewport::setTwistAngle(double angle)
{
  assertWriteEnabled();
  m_twist = normalizeAngle(angle);
}

void OdDbViewport::setLensLength(double length)
{
  positive(length);
  assertWriteEnabled();
  m_lens = length;
}

void OdDbViewport::setCircleSides(OdUInt16 sides)
{
  // The upper limit also keeps the value within OdInt16, so the cast below and the one back in
  // circleSides lose nothing.
  if (sides < 1 || sides > 20000)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_circleSides = OdInt16(sides);
}

// Turns layer names, read from R12 data or from a memory filer's group 4, into ids. It is called
// at the start of whatever uses m_frozen, since the layers may not be available while the viewport
// is being read. Though const, it updates both lists; the set of frozen layers they describe stays
// the same.
void OdDbViewport::resolveFrozenNames() const
{
  // Without a database there is no layer table to ask, so the names simply wait for a later call.
  if (m_frozenNames.empty() || !isDBRO() || !database())
    return;
  OdDbSymbolTablePtr pLayers = OdDbSymbolTable::cast(database()->getLayerTableId().openObject());
  if (pLayers.isNull())
    return;
  std::vector<OdString> left;
  for (const OdString& name : m_frozenNames)
  {
    const OdDbObjectId id = pLayers->getAt(name);
    // A name with no layer yet is kept for the next try. A name whose id is already in m_frozen is
    // dropped, which keeps the ids free of duplicates.
    if (id.isNull())
      left.push_back(name);
    else if (!m_frozen.contains(id))
      m_frozen.push_back(id);
  }
  m_frozenNames = left;
}

void OdDbViewport::freezeLayersInViewport(const OdDbObjectIdArray& layerIds)
{
  assertWriteEnabled();
  // Done first so that a layer still waiting as a name is found by contains and not added a second
  // time.
  resolveFrozenNames();
  for (const OdDbObjectId& id : layerIds)
    if (!id.isNull() && !m_frozen.contains(id))
      m_frozen.push_back(id);
}

// Ids that are not frozen in this viewport are ignored, and the order of the remaining ones is
// kept.
void OdDbViewport::thawLayersInViewport(const OdDbObjectIdArray& layerIds)
{
  assertWriteEnabled();
  // Without this, a layer waiting as a name would miss the thaw and turn up frozen again once its
  // name was resolved.
  resolveFrozenNames();
  OdDbObjectIdArray kept;
  for (const OdDbObjectId& id : m_frozen)
    if (!layerIds.contains(id))
      kept.push_back(id);
  m_frozen = kept;
}

void OdDbViewport::thawAllLayersInViewport()
{
  assertWriteEnabled();
  m_frozen.clear();
  // The waiting names must go as well, or the next resolveFrozenNames would freeze their layers
  // again.
  m_frozenNames.clear();
}

bool OdDbViewport::isLayerFrozenInViewport(const OdDbObjectId& layerId) const
{
  assertReadEnabled();
  resolveFrozenNames();
  return !layerId.isNull() && m_frozen.contains(layerId);
}

void OdDbViewport::getFrozenLayerList(OdDbObjectIdArray& layerIds) const
{
  assertReadEnabled();
  resolveFrozenNames();
  // Replaces the caller's array. Names that still have no layer are not reported.
  layerIds = m_frozen;
}

void OdDbViewport::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  assertReadEnabled();
  origin = m_ucsOrigin;
  xAxis = m_ucsX;
  yAxis = m_ucsY;
}

void OdDbViewport::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  const OdGeVector3d x = unitNormal(xAxis), y = unitNormal(yAxis);
  // For unit vectors this length is the sine of the angle between them, so parallel and opposite
  // axes are refused. Axes need not be perpendicular: (1,0,0) and (1,1,0) give about 0.707 and
  // pass. Both checks come before the write, so a refusal leaves the old UCS whole.
  if (x.crossProduct(y).length() < 1e-10)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_ucsOrigin = origin;
  m_ucsX = x;
  m_ucsY = y;
}

double OdDbViewport::standardScaleFactor(StandardScaleType scale)
{
  // Also protects the table lookup below from an index out of range. Kinds without a factor return
  // 0.0 and do not throw, so a caller must test the result before dividing by it.
  if (scale < kScaleToFit || scale > k1ft_1ft)
    throw OdError(eInvalidInput);
  return kScaleFactors[scale];
}

void OdDbViewport::setStandardScale(StandardScaleType scale)
{
  const double factor = standardScaleFactor(scale);
  assertWriteEnabled();
  m_scaleType = OdUInt8(scale);
  // The frame stays and the view adapts: height 5 at 1/8 gives view height 40. With a factor of
  // 0.0 only the kind is recorded and the view height is left alone.
  if (factor > 0.0)
    m_viewHeight = m_height / factor;
}

double OdDbViewport::customScale() const
{
  assertReadEnabled();
  // A view height that is zero or negative has no usable ratio, and 1.0 is returned to avoid the
  // division.
  return m_viewHeight > 0.0 ? m_height / m_viewHeight : 1.0;
}

void OdDbViewport::setCustomScale(double scale)
{
  positive(scale);
  assertWriteEnabled();
  m_viewHeight = m_height / scale;
  // Stays custom even if the number equals a standard factor, as deriveStandardScale is not called
  // here. A later setViewHeight or transform may still turn it into a standard kind.
  m_scaleType = kCustomScale;
}

void OdDbViewport::deriveStandardScale()
{
  // Scale to fit is a choice that cannot be read off the ratio, so it survives changes of size and
  // view.
  if (m_scaleType == kScaleToFit)
    return;
  const double factor = m_viewHeight > 0.0 ? m_height / m_viewHeight : 0.0;
  m_scaleType = kCustomScale;
  // Takes the first match, with a relative tolerance so that 1/100 and 100 are judged alike.
  // Height 5 over view height 40 gives 0.125, which becomes index 6 and not the equal factor at
  // index 31. A zero view height gives 0.0, matches nothing and leaves the scale custom.
  for (int t = k1_1; t <= k1ft_1ft; ++t)
  {
    if (std::fabs(factor - kScaleFactors[t]) <= 1e-9 * kScaleFactors[t])
    {
      m_scaleType = OdUInt8(t);
      return;
    }
  }
}

void OdDbViewport::setShadePlot(ShadePlotType type)
{
  if (type < kAsDisplayed || type > kRenderPreset)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_shadePlot = OdInt16(type);
}

// On the sheet a viewport moves and scales; it does not turn.
OdResult OdDbViewport::subTransformBy(const OdGeMatrix3d& xform)
{
  // Uniform scaling lets one factor, taken from the X axis, serve for both width and height.
  if (!xform.isUniScaledOrtho())
    return eNotApplicable;
  OdGeVector3d x = OdGeVector3d::kXAxis, y = OdGeVector3d::kYAxis;
  x.transformBy(xform);
  y.transformBy(xform);
  // The sheet's axes may flip (a mirror in a line along one of them keeps
  // the frame a rectangle of the same size) but not turn; the view stays.
  const double s = x.length();
  // Tests the transformed axes for parts off their own line, relative to their length. An X axis
  // sent to (-2,0,0) passes with s = 2, while a quarter turn sends it to (0,1,0) and is refused.
  // Nothing has been changed yet at this point.
  if (!(s > 1e-300) || std::fabs(x.y) > 1e-10 * s || std::fabs(x.z) > 1e-10 * s || std::fabs(y.x) > 1e-10 * s ||
      std::fabs(y.z) > 1e-10 * s)
    return eNotApplicable;
  m_center.transformBy(xform);
  m_width *= s;
  m_height *= s;
  // The view height is untouched, so the ratio moves with the frame: doubling a frame of height 5
  // over view height 40 takes the scale from 1/8 to 1/4.
  deriveStandardScale();
  return eOk;
}

OdResult OdDbViewport::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // The frame on the sheet alone gives the extents; the model shown inside it and a clipping
  // entity play no part.
  const OdGeVector3d half(m_width / 2.0, m_height / 2.0, 0.0);
  extents.set(m_center - half, m_center + half);
  return eOk;
}

OdResult OdDbViewport::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_center, OdGeVector3d::kZAxis);
  planarity = OdDb::kPlanar;
  return eOk;
}

// Puts the filed fields back to their defaults before a read, so that a group absent from the
// input does not leave an old value behind. Values come from a fresh object or are set by hand
// below. A newly filed field has to be added here too.
void OdDbViewport::reset()
{
  OdDbViewportPtr pFresh = OdDbViewport::createObject();
  const OdDbViewport& f = *pFresh;
  m_center = f.m_center;
  m_width = f.m_width;
  m_height = f.m_height;
  m_status = f.m_status;
  m_number = f.m_number;
  m_viewCenter = f.m_viewCenter;
  m_snapBase = f.m_snapBase;
  m_snapIncrement = f.m_snapIncrement;
  m_gridIncrement = f.m_gridIncrement;
  m_direction = f.m_direction;
  m_target = f.m_target;
  m_lens = f.m_lens;
  m_front = f.m_front;
  m_back = f.m_back;
  m_viewHeight = f.m_viewHeight;
  m_snapAngle = f.m_snapAngle;
  m_twist = f.m_twist;
  m_circleSides = f.m_circleSides;
  // The readers append to both lists, so they must start empty or a second read would double the
  // entries.
  m_frozen.clear();
  m_frozenNames.clear();
  m_flags = f.m_flags;
  m_clipId.setNull();
  m_plotStyleSheet.empty();
  m_renderMode = 0;
  m_ucsPerViewport = true;
  m_ucsIcon = 0;
  m_ucsOrigin = OdGePoint3d();
  m_ucsX = OdGeVector3d::kXAxis;
  m_ucsY = OdGeVector3d::kYAxis;
  m_ucsName.setNull();
  m_ucsBase.setNull();
  m_orthoType = 0;
  m_elevation = 0.0;
  m_shadePlot = kAsDisplayed;
  m_majorGrid = 5;
  m_background.setNull();
  m_shadePlotId.setNull();
  m_visualStyle.setNull();
  // Must not be scale to fit: deriveStandardScale returns at once for that kind, and the readers
  // call it after loading.
  m_scaleType = kCustomScale;
}

OdResult OdDbViewport::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The viewport's own groups start behind this marker. Without it the read ends before reset,
  // leaving the viewport's own fields as they were.
  if (!pFiler->atSubclassData(L"AcDbViewport"))
    return eBadDxfSequence;
  reset();
  // Tells memory filers from files; groups 75 and 4 are accepted from memory filers alone,
  // matching the last block of dxfOutFields.
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  bool haveScale = false;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    switch (code)
    {
    // The fields are filled directly, not through the setters. setHeight, for one, would rescale a
    // view height that had already been read, making the result depend on the order of groups.
    case 10: pFiler->rdPoint3d(m_center); break;
    case 40: m_width = pFiler->rdDouble(); break;
    case 41: m_height = pFiler->rdDouble(); break;
    case 68: m_status = pFiler->rdInt16(); break;
    case 69: m_number = pFiler->rdInt16(); break;
    case 12: pFiler->rdPoint2d(m_viewCenter); break;
    case 13: pFiler->rdPoint2d(m_snapBase); break;
    case 14: pFiler->rdVector2d(m_snapIncrement); break;
    case 15: pFiler->rdVector2d(m_gridIncrement); break;
    case 16:
    {
      // its length is the camera's distance: kept as it is
      OdGeVector3d d;
      pFiler->rdVector3d(d);
      // A zero direction gives no view, so the Z axis, a view from straight above, takes its
      // place.
      m_direction = d.length() > 1e-300 ? d : OdGeVector3d::kZAxis;
      break;
    }
    case 17: pFiler->rdPoint3d(m_target); break;
    case 42: m_lens = pFiler->rdDouble(); break;
    case 43: m_front = pFiler->rdDouble(); break;
    case 44: m_back = pFiler->rdDouble(); break;
    case 45: m_viewHeight = pFiler->rdDouble(); break;
    case 50: m_snapAngle = pFiler->rdAngle(); break;
    case 51: m_twist = pFiler->rdAngle(); break;
    case 72: m_circleSides = pFiler->rdInt16(); break;
    // Comes once per frozen layer, so each one appends.
    case 331: m_frozen.push_back(pFiler->rdObjectId()); break;
    case 90: m_flags = pFiler->rdInt32(); break;
    case 340: m_clipId = pFiler->rdObjectId(); break;
    case 1: m_plotStyleSheet = pFiler->rdString(); break;
    case 281: m_renderMode = OdUInt8(pFiler->rdInt8()); break;
    case 71: m_ucsPerViewport = pFiler->rdInt16() != 0; break;
    case 74: m_ucsIcon = pFiler->rdInt16(); break;
    case 110: pFiler->rdPoint3d(m_ucsOrigin); break;
    case 111: pFiler->rdVector3d(m_ucsX); break;
    case 112: pFiler->rdVector3d(m_ucsY); break;
    case 345: m_ucsName = pFiler->rdObjectId(); break;
    case 346: m_ucsBase = pFiler->rdObjectId(); break;
    case 79: m_orthoType = pFiler->rdInt16(); break;
    case 146: m_elevation = pFiler->rdDouble(); break;
    case 170: m_shadePlot = pFiler->rdInt16(); break;
    case 61: m_majorGrid = pFiler->rdInt16(); break;
    case 332: m_background = pFiler->rdObjectId(); break;
    case 333: m_shadePlotId = pFiler->rdObjectId(); break;
    case 348: m_visualStyle = pFiler->rdObjectId(); break;
    case 75: // the kind of scale, in memory filers
      if (!memory)
        break;
      // Passed on because the ratio cannot restore it: the kind at index 31 would be derived as
      // index 6, and scale to fit as something else.
      m_scaleType = OdUInt8(pFiler->rdInt16());
      haveScale = true;
      break;
    case 4: // frozen layers known by name only, in memory filers
      if (memory)
        m_frozenNames.push_back(pFiler->rdString());
      break;
    default: break;
    }
  }
  // Has to wait for the end of the loop, since both height (41) and view height (45) are needed.
  if (!haveScale)
    deriveStandardScale();
  return eOk;
}

void OdDbViewport::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbViewport");
  pFiler->wrPoint3d(10, m_center);
  pFiler->wrDouble(40, m_width);
  pFiler->wrDouble(41, m_height);
  // A set kOff bit overrides the stored status, so a reader that looks at group 68 alone also sees
  // the viewport as off.
  pFiler->wrInt16(68, flag(kOff) ? OdInt16(0) : m_status);
  pFiler->wrInt16(69, m_number);
  pFiler->wrPoint2d(12, m_viewCenter);
  pFiler->wrPoint2d(13, m_snapBase);
  pFiler->wrVector2d(14, m_snapIncrement);
  pFiler->wrVector2d(15, m_gridIncrement);
  pFiler->wrVector3d(16, m_direction);
  pFiler->wrPoint3d(17, m_target);
  pFiler->wrDouble(42, m_lens);
  pFiler->wrDouble(43, m_front);
  pFiler->wrDouble(44, m_back);
  pFiler->wrDouble(45, m_viewHeight);
  pFiler->wrAngle(50, m_snapAngle);
  pFiler->wrAngle(51, m_twist);
  pFiler->wrInt16(72, m_circleSides);
  // Run before the loop so that names which can be resolved by now go out as ids in group 331.
  resolveFrozenNames();
  for (const OdDbObjectId& id : m_frozen)
    pFiler->wrObjectId(331, id);
  pFiler->wrInt32(90, m_flags);
  // Null ids are left out here and below; on reading, reset has already made them null.
  if (!m_clipId.isNull())
    pFiler->wrObjectId(340, m_clipId);
  pFiler->wrString(1, m_plotStyleSheet);
  pFiler->wrInt8(281, OdInt8(m_renderMode));
  pFiler->wrInt16(71, OdInt16(m_ucsPerViewport ? 1 : 0));
  pFiler->wrInt16(74, m_ucsIcon);
  pFiler->wrPoint3d(110, m_ucsOrigin);
  pFiler->wrVector3d(111, m_ucsX);
  pFiler->wrVector3d(112, m_ucsY);
  if (!m_ucsName.isNull())
    pFiler->wrObjectId(345, m_ucsName);
  if (!m_ucsBase.isNull())
    pFiler->wrObjectId(346, m_ucsBase);
  pFiler->wrInt16(79, m_orthoType);
  pFiler->wrDouble(146, m_elevation);
  pFiler->wrInt16(170, m_shadePlot);
  pFiler->wrInt16(61, m_majorGrid);
  if (!m_background.isNull())
    pFiler->wrObjectId(332, m_background);
  if (!m_shadePlotId.isNull())
    pFiler->wrObjectId(333, m_shadePlotId);
  if (!m_visualStyle.isNull())
    pFiler->wrObjectId(348, m_visualStyle);
  // What a file does not carry: the exact kind of scale and the layer names still without an id.
  // The reader accepts both groups under the same condition, so the two must change together.
  if (pFiler->filerType() != OdDb::kFileFiler)
  {
    pFiler->wrInt16(75, OdInt16(m_scaleType));
    for (const OdString& name : m_frozenNames)
      pFiler->wrString(4, name);
  }
}
