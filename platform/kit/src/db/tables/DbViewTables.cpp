/*
 * Implements the records for named views, viewports and coordinate systems: accessors guarded by
 * read and write assertions, plus reading and writing of their DXF fields. Views and viewports
 * share a base that holds the camera, size and UCS axes, and its writer and reader take a
 * viewportForm flag because the two records file these values under different group codes. Each
 * reader runs the symbol table part first, checks the subclass marker, then loops over the codes;
 * views and viewports offer a code to the shared reader before their own switch. The setUcs
 * overloads store the axes in the base and then note where those axes came from.
 */
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewportTable.h>

#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbAbstractViewTableRecord, OdDbSymbolTableRecord, L"AcDbAbstractViewTableRecord")
ODDB_DEFINE_MEMBERS(OdDbViewTableRecord, OdDbAbstractViewTableRecord, L"AcDbViewTableRecord", L"VIEW", L"")
ODDB_DEFINE_MEMBERS(OdDbViewTable, OdDbSymbolTable, L"AcDbViewTable", L"TABLE", L"")
ODDB_DEFINE_MEMBERS(OdDbViewportTableRecord, OdDbAbstractViewTableRecord, L"AcDbViewportTableRecord", L"VPORT", L"")
ODDB_DEFINE_MEMBERS(OdDbViewportTable, OdDbSymbolTable, L"AcDbViewportTable", L"TABLE", L"")
ODDB_DEFINE_MEMBERS(OdDbUCSTableRecord, OdDbSymbolTableRecord, L"AcDbUCSTableRecord", L"UCS", L"")
ODDB_DEFINE_MEMBERS(OdDbUCSTable, OdDbSymbolTable, L"AcDbUCSTable", L"TABLE", L"")

OdRxClass* OdDbViewTable::recordClass() const { return OdDbViewTableRecord::desc(); }
OdRxClass* OdDbViewportTable::recordClass() const { return OdDbViewportTableRecord::desc(); }
OdRxClass* OdDbUCSTable::recordClass() const { return OdDbUCSTableRecord::desc(); }

// --- Shared view fields ---

#define VIEW_PROPERTY(Type, getter, setter, member)                                        \
  Type OdDbAbstractViewTableRecord::getter() const { assertReadEnabled(); return member; } \
  void OdDbAbstractViewTableRecord::setter(const Type& v) { assertWriteEnabled(); member = v; }

// Differs from VIEW_PROPERTY only in that the setter takes its argument by value, which suits
// scalars. Neither macro checks ranges.
#define VIEW_VALUE(Type, getter, setter, member)                                           \
  Type OdDbAbstractViewTableRecord::getter() const { assertReadEnabled(); return member; } \
  void OdDbAbstractViewTableRecord::setter(Type v) { assertWriteEnabled(); member = v; }

// Height and width are left out of this list because their setters must refuse some values.
VIEW_PROPERTY(OdGePoint2d, centerPoint, setCenterPoint, m_center)
VIEW_PROPERTY(OdGePoint3d, target, setTarget, m_target)
VIEW_PROPERTY(OdGeVector3d, viewDirection, setViewDirection, m_direction)
VIEW_VALUE(double, viewTwist, setViewTwist, m_twist)
VIEW_VALUE(double, lensLength, setLensLength, m_lens)
VIEW_VALUE(double, frontClipDistance, setFrontClipDistance, m_front)
VIEW_VALUE(double, backClipDistance, setBackClipDistance, m_back)
VIEW_VALUE(OdInt16, viewMode, setViewMode, m_viewMode)
VIEW_VALUE(OdUInt8, renderMode, setRenderMode, m_renderMode)
VIEW_VALUE(double, elevation, setElevation, m_elevation)

double OdDbAbstractViewTableRecord::height() const { assertReadEnabled(); return m_height; }
void OdDbAbstractViewTableRecord::setHeight(double v)
{
  // Written as a negated comparison so that NaN is refused along with zero and negative numbers; a
  // test for v <= 0.0 would let NaN through.
  if (!(v > 0.0))
    throw OdError(eInvalidInput);
  // Write access is asserted only after the value has passed, so a refused value leaves the record
  // untouched.
  assertWriteEnabled();
  m_height = v;
}
double OdDbAbstractViewTableRecord::width() const { assertReadEnabled(); return m_width; }
void OdDbAbstractViewTableRecord::setWidth(double v)
{
  // Zero, negative and NaN widths are refused, as for the height; viewports file the quotient of
  // the two.
  if (!(v > 0.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_width = v;
}

// Only two axes are kept. A caller that needs the third takes the cross product of X and Y.
void OdDbAbstractViewTableRecord::getUcs(OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis) const
{
  assertReadEnabled();
  origin = m_ucsOrigin;
  xAxis = m_ucsX;
  yAxis = m_ucsY;
}

// Stores the axes as given, without normalising them or testing that they are perpendicular. The
// setUcs overloads of views and viewports call this first, so its write assertion also covers the
// association fields they change afterwards.
void OdDbAbstractViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  assertWriteEnabled();
  m_ucsOrigin = origin;
  m_ucsX = xAxis;
  m_ucsY = yAxis;
}

// Views file their size as height (40) and width (41); viewports as height
// (40) and aspect ratio (41), with twist in 51 (50 is the snap angle).
void OdDbAbstractViewTableRecord::writeViewFields(OdDbDxfFiler* pFiler, bool viewportForm) const
{
  // The camera codes differ because a viewport uses 10 and 11 for its screen corners. A view has
  // centre 10, direction 11 and target 12; a viewport has centre 12, direction 16 and target 17.
  // Any change here needs the same change in readViewField.
  if (!viewportForm)
  {
    pFiler->wrDouble(40, m_height);
    pFiler->wrPoint2d(10, m_center);
    pFiler->wrDouble(41, m_width);
    pFiler->wrVector3d(11, m_direction);
    pFiler->wrPoint3d(12, m_target);
  }
  else
  {
    pFiler->wrPoint2d(12, m_center);
    pFiler->wrVector3d(16, m_direction);
    pFiler->wrPoint3d(17, m_target);
    // Must stay ahead of 41, since the reader multiplies the ratio by the height it already holds.
    pFiler->wrDouble(40, m_height);
    // A width of 16 and a height of 10 are filed as 1.6. A height that is not positive, which a
    // file can bring in past setHeight, gives 1.0 instead of a division by zero.
    pFiler->wrDouble(41, m_height > 0.0 ? m_width / m_height : 1.0);
    // Dividing and multiplying again can change the last bits of the width. Code 45 follows 41, so
    // on reading the exact value replaces the product.
    if (keepsWholeState(pFiler))
      pFiler->wrDouble(45, m_width); // exactly, not through the ratio
  }
  pFiler->wrDouble(42, m_lens);
  pFiler->wrDouble(43, m_front);
  pFiler->wrDouble(44, m_back);
  pFiler->wrAngle(viewportForm ? 51 : 50, m_twist);
  pFiler->wrInt16(71, m_viewMode);
  pFiler->wrInt16(281, OdInt16(m_renderMode));
  // Left out for viewports, where 72 carries the number of circle sides.
  if (!viewportForm)
    pFiler->wrInt16(72, OdInt16(m_ucsAssociated ? 1 : 0));
  // The axes are written even for a view without an associated UCS; code 72 tells the reader
  // whether they count as associated.
  pFiler->wrPoint3d(110, m_ucsOrigin);
  pFiler->wrVector3d(111, m_ucsX);
  pFiler->wrVector3d(112, m_ucsY);
  pFiler->wrDouble(146, m_elevation);
}

// Returns true only when the code belongs to the shared fields and its value has been read. On
// false the value is still unread, so the caller's own switch can take it. Values go straight into
// the members, past the checks of the setters.
bool OdDbAbstractViewTableRecord::readViewField(OdDbDxfFiler* pFiler, int code, bool viewportForm)
{
  OdGePoint3d p;
  switch (code)
  {
  case 40: m_height = pFiler->rdDouble(); return true;
  // For a viewport with height 10 and ratio 1.6 this yields a width of 16; for a view the value is
  // the width itself.
  case 41:
    if (viewportForm)
      m_width = pFiler->rdDouble() * m_height; // height comes first
    else
      m_width = pFiler->rdDouble();
    return true;
  case 45:
    if (!viewportForm)
      return false;
    m_width = pFiler->rdDouble();
    return true;
  case 42: m_lens = pFiler->rdDouble(); return true;
  case 43: m_front = pFiler->rdDouble(); return true;
  case 44: m_back = pFiler->rdDouble(); return true;
  case 71: m_viewMode = pFiler->rdInt16(); return true;
  case 281: m_renderMode = OdUInt8(pFiler->rdInt16()); return true;
  case 110: pFiler->rdPoint3d(m_ucsOrigin); return true;
  case 111: pFiler->rdVector3d(m_ucsX); return true;
  case 112: pFiler->rdVector3d(m_ucsY); return true;
  case 146: m_elevation = pFiler->rdDouble(); return true;
  default: break;
  }
  // The codes from here on depend on the form, and case labels must be constants, so they are
  // compared outside the switch. In viewport form 50 matches nothing here and goes back to the
  // caller as the snap angle.
  if (code == (viewportForm ? 51 : 50))
  {
    m_twist = pFiler->rdAngle();
    return true;
  }
  // Code 12 is the centre in a viewport but the target in a view. Both tests use the same flag, so
  // one code cannot match twice.
  if (code == (viewportForm ? 12 : 10))
  {
    pFiler->rdPoint2d(m_center);
    return true;
  }
  if (code == (viewportForm ? 16 : 11))
  {
    pFiler->rdVector3d(m_direction);
    return true;
  }
  if (code == (viewportForm ? 17 : 12))
  {
    pFiler->rdPoint3d(m_target);
    return true;
  }
  return false;
}

// --- Views ---

bool OdDbViewTableRecord::isPaperspaceView() const { assertReadEnabled(); return m_paperspace; }
void OdDbViewTableRecord::setIsPaperspaceView(bool on) { assertWriteEnabled(); m_paperspace = on; }
OdString OdDbViewTableRecord::getCategoryName() const { assertReadEnabled(); return m_category; }
void OdDbViewTableRecord::setCategoryName(const OdString& v) { assertWriteEnabled(); m_category = v; }

// A failure in the symbol table part or a missing subclass marker returns before any view field is
// changed.
OdResult OdDbViewTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbViewTableRecord"))
    return eBadDxfSequence;
  // The writer leaves out 340 when there is no live layout, so its absence has to mean none.
  // Without this reset a record that is read again would keep its earlier layout.
  m_layout.setNull();
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (readViewField(pFiler, code, false))
      continue;
    switch (code)
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70:
    {
      // Read once into a variable because the value serves two purposes: the flags common to
      // symbol table records, and bit 1, which marks a paper space view.
      const OdInt16 f = pFiler->rdInt16();
      setSharedFlagsFrom(f);
      m_paperspace = (f & 1) != 0;
      break;
    }
    case 300: m_category = pFiler->rdString(); break;
    case 72: m_ucsAssociated = pFiler->rdInt16() != 0; break;
    case 79: m_orthoView = pFiler->rdInt16(); break;
    case 345: m_ucsName = pFiler->rdObjectId(); break;
    case 332: m_background = pFiler->rdObjectId(); break;
    case 340: m_layout = pFiler->rdObjectId(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbViewTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbViewTableRecord");
  // Bit 1 goes out here and is picked up again under code 70 in dxfInFields.
  writeNameAndFlags(pFiler, OdInt16(m_paperspace ? 1 : 0));
  writeViewFields(pFiler, false);
  // The shared fields have already written the association flag as 72. The orthographic number and
  // the UCS id mean something only when that flag is set.
  if (m_ucsAssociated)
  {
    pFiler->wrInt16(79, m_orthoView);
    // The id is null for an orthographic or freely given UCS; the axes and code 79 then describe
    // it alone.
    if (!m_ucsName.isNull())
      pFiler->wrObjectId(345, m_ucsName);
  }
  if (!m_background.isNull())
    pFiler->wrObjectId(332, m_background);
  // the layout of the view, as a block record links its layout
  if (!m_layout.isNull() && !m_layout.isErased())
    pFiler->wrObjectId(340, m_layout);
  if (!m_category.isEmpty())
    pFiler->wrString(300, m_category);
}

OdDbObjectId OdDbViewTableRecord::getLayout() const { assertReadEnabled(); return m_layout; }
void OdDbViewTableRecord::setLayout(const OdDbObjectId& id) { assertWriteEnabled(); m_layout = id; }
OdDbObjectId OdDbViewTableRecord::background() const { assertReadEnabled(); return m_background; }
void OdDbViewTableRecord::setBackground(const OdDbObjectId& id) { assertWriteEnabled(); m_background = id; }
bool OdDbViewTableRecord::isUcsAssociatedToView() const { assertReadEnabled(); return m_ucsAssociated; }
// Gives a null id while no UCS is associated, even if a file supplied an id under 345.
OdDbObjectId OdDbViewTableRecord::ucsName() const { assertReadEnabled(); return m_ucsAssociated ? m_ucsName : OdDbObjectId(); }

bool OdDbViewTableRecord::isUcsOrthographic(OdInt16* orthographicView) const
{
  assertReadEnabled();
  // The number can come unchecked from a file, so the range is tested here: a stored 7 reports
  // false and hands back 0. The output pointer may be null.
  const bool ortho = m_ucsAssociated && m_orthoView >= 1 && m_orthoView <= 6;
  if (orthographicView != nullptr)
    *orthographicView = ortho ? m_orthoView : 0;
  return ortho;
}

// Copies the origin and axes as they are now. Later edits to the UCS record do not reach the view
// until this is called again.
void OdDbViewTableRecord::setUcs(const OdDbObjectId& ucsId)
{
  OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(ucsId.openObject());
  // An id that does not lead to a UCS record is refused before the view has changed.
  if (record.isNull())
    throw OdError(eInvalidInput);
  OdDbAbstractViewTableRecord::setUcs(record->origin(), record->xAxis(), record->yAxis());
  m_ucsAssociated = true, m_ucsName = ucsId, m_orthoView = 0;
}

void OdDbViewTableRecord::setUcs(OdInt16 orthographicView)
{
  // Entry n - 1 belongs to orthographic view n. View 3 has X (1,0,0) and Y (0,0,1), whose cross
  // product is (0,-1,0); over the six entries that normal runs +Z, -Z, -Y, +Y, -X, +X.
  static const OdGeVector3d kX[] = {{1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  static const OdGeVector3d kY[] = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  // Guards the table lookups below. Zero is refused as well; an association is removed through
  // disassociateUcsFromView.
  if (orthographicView < 1 || orthographicView > 6)
    throw OdError(eInvalidInput);
  OdDbAbstractViewTableRecord::setUcs(OdGePoint3d::kOrigin, kX[orthographicView - 1], kY[orthographicView - 1]);
  m_ucsAssociated = true, m_ucsName.setNull(), m_orthoView = orthographicView;
}

void OdDbViewTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  // The class qualifier is essential: an unqualified call would pick this same overload and
  // recurse without end.
  OdDbAbstractViewTableRecord::setUcs(origin, xAxis, yAxis);
  m_ucsAssociated = true, m_ucsName.setNull(), m_orthoView = 0;
}

// Drops only the association. The stored origin and axes stay, so getUcs still returns them and
// they are still written.
void OdDbViewTableRecord::disassociateUcsFromView()
{
  assertWriteEnabled();
  m_ucsAssociated = false, m_ucsName.setNull(), m_orthoView = 0;
}

// --- Viewports ---

OdDbViewportTableRecord::OdDbViewportTableRecord()
{
  // Equal height and width give a new viewport an aspect ratio of 1.
  m_height = 9.0;
  m_width = 9.0;
  m_center = OdGePoint2d(0.0, 0.0);
}

#define VPORT_PROPERTY(Type, getter, setter, member)                                   \
  Type OdDbViewportTableRecord::getter() const { assertReadEnabled(); return member; } \
  void OdDbViewportTableRecord::setter(const Type& v) { assertWriteEnabled(); member = v; }
#define VPORT_VALUE(Type, getter, setter, member)                                      \
  Type OdDbViewportTableRecord::getter() const { assertReadEnabled(); return member; } \
  void OdDbViewportTableRecord::setter(Type v) { assertWriteEnabled(); member = v; }

VPORT_PROPERTY(OdGePoint2d, lowerLeftCorner, setLowerLeftCorner, m_lowerLeft)
VPORT_PROPERTY(OdGePoint2d, upperRightCorner, setUpperRightCorner, m_upperRight)
VPORT_PROPERTY(OdGePoint2d, snapBase, setSnapBase, m_snapBase)
VPORT_PROPERTY(OdGeVector2d, snapIncrements, setSnapIncrements, m_snapIncr)
VPORT_PROPERTY(OdGeVector2d, gridIncrements, setGridIncrements, m_gridIncr)
VPORT_VALUE(bool, snapEnabled, setSnapEnabled, m_snap)
VPORT_VALUE(double, snapAngle, setSnapAngle, m_snapAngle)
VPORT_VALUE(bool, isometricSnapEnabled, setIsometricSnapEnabled, m_isoSnap)
VPORT_VALUE(OdInt16, snapPair, setSnapPair, m_snapPair)
VPORT_VALUE(bool, gridEnabled, setGridEnabled, m_grid)
VPORT_VALUE(OdUInt16, circleSides, setCircleSides, m_circleSides)
VPORT_VALUE(bool, fastZoomsEnabled, setFastZoomsEnabled, m_fastZoom)
VPORT_VALUE(bool, isUcsSavedWithViewport, setUcsPerViewport, m_ucsPerViewport)

bool OdDbViewportTableRecord::iconEnabled() const { assertReadEnabled(); return (m_ucsIcon & 1) != 0; }
void OdDbViewportTableRecord::setIconEnabled(bool on)
{
  assertWriteEnabled();
  // The icon state is one bit field: bit 1 shows the icon, bit 2 places it at the origin. Each
  // setter touches its own bit, so switching the icon off turns 3 into 2 and keeps the placement.
  // The cast is needed because the bit operators promote to int.
  m_ucsIcon = OdInt16(on ? (m_ucsIcon | 1) : (m_ucsIcon & ~1));
}
bool OdDbViewportTableRecord::iconAtOrigin() const { assertReadEnabled(); return (m_ucsIcon & 2) != 0; }
void OdDbViewportTableRecord::setIconAtOrigin(bool on)
{
  assertWriteEnabled();
  m_ucsIcon = OdInt16(on ? (m_ucsIcon | 2) : (m_ucsIcon & ~2));
}

OdResult OdDbViewportTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbViewportTableRecord"))
    return eBadDxfSequence;
  // Snap and grid increments are vectors but are filed as points, so they pass through this
  // temporary.
  OdGePoint2d p;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    // In viewport form the shared reader declines 10, 11 and 50, which arrive below as the two
    // corners and the snap angle.
    if (readViewField(pFiler, code, true))
      continue;
    switch (code)
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setSharedFlagsFrom(pFiler->rdInt16()); break;
    case 10: pFiler->rdPoint2d(m_lowerLeft); break;
    case 11: pFiler->rdPoint2d(m_upperRight); break;
    case 13: pFiler->rdPoint2d(m_snapBase); break;
    case 14: pFiler->rdPoint2d(p); m_snapIncr = OdGeVector2d(p.x, p.y); break;
    case 15: pFiler->rdPoint2d(p); m_gridIncr = OdGeVector2d(p.x, p.y); break;
    case 50: m_snapAngle = pFiler->rdAngle(); break;
    // The count is unsigned but travels as a signed 16-bit value. The casts on both sides cancel
    // out: 40000 is filed as -25536 and comes back as 40000.
    case 72: m_circleSides = OdUInt16(pFiler->rdInt16()); break;
    case 73: m_fastZoom = pFiler->rdInt16() != 0; break;
    case 74: m_ucsIcon = pFiler->rdInt16(); break;
    case 75: m_snap = pFiler->rdInt16() != 0; break;
    case 76: m_grid = pFiler->rdInt16() != 0; break;
    case 77: m_isoSnap = pFiler->rdInt16() != 0; break;
    case 78: m_snapPair = pFiler->rdInt16(); break;
    case 65: m_ucsPerViewport = pFiler->rdInt16() != 0; break;
    case 79: m_orthoView = pFiler->rdInt16(); break;
    case 345: m_ucsName = pFiler->rdObjectId(); break;
    case 346: m_ucsBase = pFiler->rdObjectId(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbViewportTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbViewportTableRecord");
  writeNameAndFlags(pFiler, 0);
  pFiler->wrPoint2d(10, m_lowerLeft);
  pFiler->wrPoint2d(11, m_upperRight);
  pFiler->wrPoint2d(13, m_snapBase);
  pFiler->wrPoint2d(14, OdGePoint2d(m_snapIncr.x, m_snapIncr.y));
  pFiler->wrPoint2d(15, OdGePoint2d(m_gridIncr.x, m_gridIncr.y));
  // The corners under 10 and 11 have just been written; the flag keeps the camera off those codes.
  writeViewFields(pFiler, true);
  pFiler->wrAngle(50, m_snapAngle);
  pFiler->wrInt16(72, OdInt16(m_circleSides));
  pFiler->wrInt16(73, OdInt16(m_fastZoom ? 1 : 0));
  pFiler->wrInt16(74, m_ucsIcon);
  pFiler->wrInt16(75, OdInt16(m_snap ? 1 : 0));
  pFiler->wrInt16(76, OdInt16(m_grid ? 1 : 0));
  pFiler->wrInt16(77, OdInt16(m_isoSnap ? 1 : 0));
  pFiler->wrInt16(78, m_snapPair);
  pFiler->wrInt16(65, OdInt16(m_ucsPerViewport ? 1 : 0));
  pFiler->wrInt16(79, m_orthoView);
  // A UCS can be erased after the viewport was set to it, so ids of erased records are left out
  // and the file does not point at them.
  if (!m_ucsName.isNull() && !m_ucsName.isErased())
    pFiler->wrObjectId(345, m_ucsName);
  if (!m_ucsBase.isNull() && !m_ucsBase.isErased())
    pFiler->wrObjectId(346, m_ucsBase);
}

OdDbObjectId OdDbViewportTableRecord::ucsName() const
{
  assertReadEnabled();
  // The field itself keeps the id, so the name shows again if the erasure is undone.
  return m_ucsName.isErased() ? OdDbObjectId() : m_ucsName;
}
OdDbObjectId OdDbViewportTableRecord::ucsBase() const
{
  assertReadEnabled();
  return m_ucsBase.isErased() ? OdDbObjectId() : m_ucsBase;
}

bool OdDbViewportTableRecord::isUcsOrthographic(OdInt16* orthographicView) const
{
  assertReadEnabled();
  // Viewports carry no association flag, so the number alone decides, unlike in a view.
  const bool ortho = m_orthoView >= 1 && m_orthoView <= 6;
  if (orthographicView != nullptr)
    *orthographicView = ortho ? m_orthoView : 0;
  return ortho;
}

void OdDbViewportTableRecord::setUcs(const OdDbObjectId& ucsId)
{
  OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::cast(ucsId.openObject());
  if (record.isNull())
    throw OdError(eInvalidInput);
  OdDbAbstractViewTableRecord::setUcs(record->origin(), record->xAxis(), record->yAxis());
  // Name, base and orthographic number describe the source of the axes together, so each overload
  // sets all three; a leftover from an earlier call would contradict the new axes.
  m_ucsName = ucsId, m_ucsBase.setNull(), m_orthoView = 0;
}

// The orthographic axes turned into the base system (the world without one).
void OdDbViewportTableRecord::setUcs(OdInt16 orthographicView, const OdDbObjectId& baseUcsId)
{
  // The same axes in the same order as in the view's overload; the two pairs of tables have to
  // stay in step.
  static const OdGeVector3d kX[] = {{1, 0, 0}, {-1, 0, 0}, {1, 0, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 1, 0}};
  static const OdGeVector3d kY[] = {{0, 1, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}, {0, 0, 1}};
  if (orthographicView < 1 || orthographicView > 6)
    throw OdError(eInvalidInput);
  OdGeMatrix3d toBase;
  if (!baseUcsId.isNull())
  {
    OdDbUCSTableRecordPtr base = OdDbUCSTableRecord::cast(baseUcsId.openObject());
    if (base.isNull())
      throw OdError(eInvalidInput);
    // The UCS record stores no Z axis, so it is derived here. With a base at (10,0,0), X (0,1,0)
    // and Y (-1,0,0), Z is (0,0,1), and view 3 ends with origin (10,0,0), X (0,1,0) and Y (0,0,1).
    toBase.setCoordSystem(base->origin(), base->xAxis(), base->yAxis(), base->xAxis().crossProduct(base->yAxis()));
  }
  OdGePoint3d origin = OdGePoint3d::kOrigin;
  // Working copies, because transformBy changes the object it is called on while the tables are
  // constant and shared by all calls.
  OdGeVector3d x = kX[orthographicView - 1], y = kY[orthographicView - 1];
  OdDbAbstractViewTableRecord::setUcs(origin.transformBy(toBase), x.transformBy(toBase), y.transformBy(toBase));
  // The base id is kept so that the number can be read relative to it; a null base stands for the
  // world system.
  m_ucsName.setNull(), m_ucsBase = baseUcsId, m_orthoView = orthographicView;
}

void OdDbViewportTableRecord::setUcs(const OdGePoint3d& origin, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
  OdDbAbstractViewTableRecord::setUcs(origin, xAxis, yAxis);
  m_ucsName.setNull(), m_ucsBase.setNull(), m_orthoView = 0;
}

// --- Coordinate systems ---

OdGePoint3d OdDbUCSTableRecord::origin() const { assertReadEnabled(); return m_origin; }
void OdDbUCSTableRecord::setOrigin(const OdGePoint3d& v) { assertWriteEnabled(); m_origin = v; }
OdGeVector3d OdDbUCSTableRecord::xAxis() const { assertReadEnabled(); return m_xAxis; }
// Each axis is stored by itself and never adjusted to the other, so a caller that turns the system
// has to set both.
void OdDbUCSTableRecord::setXAxis(const OdGeVector3d& v) { assertWriteEnabled(); m_xAxis = v; }
OdGeVector3d OdDbUCSTableRecord::yAxis() const { assertReadEnabled(); return m_yAxis; }
void OdDbUCSTableRecord::setYAxis(const OdGeVector3d& v) { assertWriteEnabled(); m_yAxis = v; }
double OdDbUCSTableRecord::elevation() const { assertReadEnabled(); return m_elevation; }
void OdDbUCSTableRecord::setElevation(double v) { assertWriteEnabled(); m_elevation = v; }

OdResult OdDbUCSTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbUCSTableRecord"))
    return eBadDxfSequence;
  while (!pFiler->atEOF())
  {
    // Codes 10, 11 and 12 are the origin, X axis and Y axis here, unrelated to their meaning in
    // views and viewports.
    switch (pFiler->nextItem())
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70: setSharedFlagsFrom(pFiler->rdInt16()); break;
    case 10: pFiler->rdPoint3d(m_origin); break;
    case 11: pFiler->rdVector3d(m_xAxis); break;
    case 12: pFiler->rdVector3d(m_yAxis); break;
    case 146: m_elevation = pFiler->rdDouble(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbUCSTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbUCSTableRecord");
  writeNameAndFlags(pFiler, 0);
  pFiler->wrPoint3d(10, m_origin);
  pFiler->wrVector3d(11, m_xAxis);
  pFiler->wrVector3d(12, m_yAxis);
  // A constant: the record holds no value for this code, and the reader above passes over it.
  pFiler->wrInt16(79, 0);
  pFiler->wrDouble(146, m_elevation);
}
