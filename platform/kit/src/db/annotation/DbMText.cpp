// Multi-line text.
#include "../entities/DbEntityUtil.h"

#include "DbAnnotationUtil.h"
#include "dxf/file/DxfColumnTexts.h"
#include "dxf/file/DxfFileFiler.h"

#include <kit/DbEntityKind.h>
#include <kit/DbMText.h>
#include <kit/DbTextMeasure.h>
#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <algorithm>
#include <cmath>

using namespace OdDbEntityUtil;
using namespace OdDbAnnotationUtil;

// Holds a multi-line text with its direction, contents, background mask and column layout, and
// carries it through filers. Reading sets defaults, sorts the groups between the column reader and
// the text's own fields, then settles what depends on several groups: joined contents, checked
// sizes and the direction. The columns have two stored forms, embedded object data and sections in
// the "ACAD" extended data, chosen by filer and version. Each change to the column layout ends in
// syncColumnXData, so that sections already attached to the text do not contradict the fields.
ODDB_DEFINE_MEMBERS(OdDbMText, OdDbEntity, L"AcDbMText", L"MTEXT", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindMText(&OdDbMText::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// Contents longer than this go out as groups 3 of this many characters and a last group 1.
const int kChunk = 250;
// Files hold few columns; more than this are not believed.
const OdInt32 kMaxColumns = 1000;

// The finite check also keeps out NaN, which a file can hold.
bool finitePositive(double v) { return std::isfinite(v) && v > 0.0; }

// The direction made perpendicular to the normal and unit; null when it lies along it.
bool planeDirection(const OdGeVector3d& dir, const OdGeVector3d& n, OdGeVector3d& out)
{
  // Takes away the part along the normal, which must be unit for this to work: (3,0,4) with normal
  // z leaves (3,0,0) and gives (1,0,0). The work is done on a copy, so a caller may pass the same
  // vector as input and output, as setNormal does.
  OdGeVector3d d = dir - n * dir.dotProduct(n);
  const double len = d.length();
  // Written as a negation so that a NaN length fails as well. The output is left alone on failure.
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

// The direction follows the normal: it is projected into the new plane so that the two stay
// perpendicular. A direction (1,0,0) with the new normal (1,0,0) has nothing left after that, and
// the plane's own x-axis (0,1,0) takes its place.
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

// A slanted direction is projected into the text's plane, not refused; one along the normal has no
// projection and throws. Set the normal first when both change, since the direction is judged
// against the current one.
void OdDbMText::setDirection(const OdGeVector3d& direction)
{
  OdGeVector3d d;
  if (!planeDirection(direction, normal(), d))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_direction = d;
}

// The angle is not stored but measured from the direction, against the x-axis of the normal's
// plane.
double OdDbMText::rotation() const
{
  assertReadEnabled();
  const OdGeVector3d x = ocsXAxis(m_normal), y = m_normal.crossProduct(x);
  return normalizeAngle(std::atan2(m_direction.dotProduct(y), m_direction.dotProduct(x)));
}

// The reverse of rotation(). Just the direction is kept, so a later setNormal can change the angle
// that rotation() returns.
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

// Zero is allowed and means no set width; getBoundingPoints then estimates one from the longest
// line.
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

// The range test relies on the values running without a gap from top left to bottom right, as does
// the row and column arithmetic in getBoundingPoints.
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

// The test is negated so that NaN is refused too. Readers use the same range from 0.25 to 4 but
// fall back to 1 and do not throw.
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

// A backslash followed by P, the same mark that getBoundingPoints splits lines at.
OdString OdDbMText::paragraphBreak() { return OdString(L"\\P"); }

OdDbObjectId OdDbMText::textStyle() const
{
  assertReadEnabled();
  return m_styleId;
}

// The style's name is stored beside its id, for when the id no longer gives one; an id without a
// name leaves the earlier name in place.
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

// Looks the name up in the text's own database, so it works once the text is in one. Failures come
// back as results and change nothing; write access is asked for by the overload that takes the id.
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

// All checks come before the first change, so a degenerate transform leaves the text whole.
OdResult OdDbMText::subTransformBy(const OdGeMatrix3d& xform)
{
  const OdGeVector3d n = transformNormal(xform, m_normal);
  OdGeVector3d dir = m_direction;
  dir.transformBy(xform);
  // The stretch along the text's direction serves for every size, heights included. A transform
  // that doubles x alone doubles both width and height of a text running along x.
  const double scale = dir.length();
  OdGeVector3d d;
  if (!(scale > 1e-300) || !planeDirection(dir, n, d))
    return eDegenerateGeometry;
  m_location.transformBy(xform);
  m_normal = n;
  m_direction = d;
  m_width *= scale;
  m_height *= scale;
  Columns& c = m_columns;
  c.width *= scale;
  c.gutter *= scale;
  c.definedHeight *= scale;
  for (double& h : c.heights)
    h *= scale;
  // A negative extent means not known and must stay negative, since the writer then works it out
  // afresh.
  for (double& e : c.extents)
    if (e >= 0.0)
      e *= scale;
  // Comes last, so that the rewritten sections hold the scaled sizes.
  syncColumnXData();
  return eOk;
}

// Estimates the frame without font data. For the contents AB\PCDE at height 2 with no set width,
// the longest line has 3 characters, so the width is 0.7 * 2 * 3 = 4.2; two lines at factor 1 are
// 2 * (1 + 5/3), about 5.33 high. Formatting codes count as characters. The points come as top
// left, top right, bottom left, bottom right.
void OdDbMText::getBoundingPoints(OdGePoint3dArray& points) const
{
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
    // Steps over both characters of the break. A break at the very end still counts one more,
    // empty line.
    start = brk + 2;
  }
  const double w = m_width > 0.0 ? m_width : 0.7 * m_height * double(longest);
  const double h = m_height * (1.0 + double(lines - 1) * 5.0 / 3.0 * m_spacingFactor);
  // Splits the attachment into a column and a row from 0 to 2, each step being half the frame.
  // Value 5 gives column 1 and row 1, the middle, so the top left corner lies half a width back
  // and half a height up from the location.
  const int col = (m_attachment - 1) % 3, row = (m_attachment - 1) / 3;
  const OdGeVector3d up = m_normal.crossProduct(m_direction);
  const OdGePoint3d topLeft = m_location - m_direction * (w * 0.5 * col) + up * (h * 0.5 * row);
  points.clear();
  points.push_back(topLeft);
  points.push_back(topLeft + m_direction * w);
  points.push_back(topLeft - up * h);
  points.push_back(topLeft + m_direction * w - up * h);
}

// An empty text has no extents. An installed measuring function is asked first; when there is
// none, or it declines, the estimated frame is used.
OdResult OdDbMText::subGetGeomExtents(OdGeExtents3d& extents) const
{
  if (m_contents.isEmpty())
    return eInvalidExtents;
  const OdDbTextMeasure measure = odDbTextMeasure();
  if (measure && measure(this, extents))
    return eOk;
  OdGePoint3dArray corners;
  getBoundingPoints(corners);
  // Cleared again because the measuring function was given the same box and may have written to it
  // before declining.
  extents = OdGeExtents3d();
  for (const OdGePoint3d& corner : corners)
    extents.addPoint(corner);
  return eOk;
}

bool OdDbMText::backgroundFillOn() const { return (m_backgroundFlags & kBackgroundFill) != 0; }

void OdDbMText::setBackgroundFill(bool on)
{
  assertWriteEnabled();
  // The three mask settings share one field, so a change touches its own bit and keeps the other
  // two.
  m_backgroundFlags = on ? (m_backgroundFlags | kBackgroundFill) : (m_backgroundFlags & ~kBackgroundFill);
}

bool OdDbMText::useBackgroundColorOn() const { return (m_backgroundFlags & kBackgroundWindowColor) != 0; }

void OdDbMText::setUseBackgroundColor(bool on)
{
  assertWriteEnabled();
  m_backgroundFlags =
      on ? (m_backgroundFlags | kBackgroundWindowColor) : (m_backgroundFlags & ~kBackgroundWindowColor);
}

bool OdDbMText::showBorders() const { return (m_backgroundFlags & kTextFrame) != 0; }

void OdDbMText::setShowBorders(bool on)
{
  assertWriteEnabled();
  m_backgroundFlags = on ? (m_backgroundFlags | kTextFrame) : (m_backgroundFlags & ~kTextFrame);
}

OdCmColor OdDbMText::getBackgroundFillColor() const { return m_backgroundColor; }

// Keeps an index beside the colour, since writeBackground puts an index in front of a true colour.
// A colour that is not an index colour gets 7 there.
void OdDbMText::setBackgroundFillColor(const OdCmColor& color)
{
  assertWriteEnabled();
  m_backgroundColor = color;
  m_backgroundIndex = color.isByACI() ? color.colorIndex() : OdInt16(7);
}

double OdDbMText::getBackgroundScaleFactor() const { return m_backgroundScale; }

void OdDbMText::setBackgroundScaleFactor(double scale)
{
  if (!(scale >= 1.0 && scale <= 5.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_backgroundScale = scale;
}

OdUInt32 OdDbMText::backgroundTransparency() const { return m_backgroundTransparency; }

void OdDbMText::setBackgroundTransparency(OdUInt32 transparency)
{
  assertWriteEnabled();
  m_backgroundTransparency = transparency;
}

OdResult OdDbMText::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_location, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

// What one read collects but cannot settle at once: the contents arrive in pieces, and the
// direction has several possible sources and depends on a normal that may come after it.
struct OdDbMText::DxfIn
{
  bool memory = false;
  std::wstring chunks, last; // groups 3 and 1 of the contents
  OdGeVector3d dir, embeddedDir; // groups 11, and 10 of the embedded object data
  bool hasDir = false, hasEmbeddedDir = false, hasAngle = false;
  double angle = 0.0;
  // Group 101 opens the embedded object data, which repeats groups of the
  // entity with other meanings (the column layout and its frame).
  bool embedded = false, afterType = false, columnsRead = false;
};

// Each group is offered to the column reader before the text's own fields, because some codes
// change meaning after a column type or after group 101.
OdResult OdDbMText::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbMText"))
    return eBadDxfSequence;
  resetDxfFields();
  DxfIn in;
  in.memory = pFiler->filerType() != OdDb::kFileFiler;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == 101)
    {
      pFiler->rdString();
      // Embedded data counts as the column layout even if it says there are none, so the extended
      // data is not searched afterwards.
      in.embedded = in.columnsRead = true;
      continue;
    }
    // The first group 10 of the embedded data is kept as a spare direction; any later one goes to
    // readColumnGroup, which discards it.
    if (in.embedded && code == 10 && !in.hasEmbeddedDir)
    {
      pFiler->rdVector3d(in.embeddedDir);
      in.hasEmbeddedDir = true;
      continue;
    }
    if (readColumnGroup(pFiler, code, in.embedded, in.afterType))
    {
      // Group 46 alone gives a defined height, not a layout, so the earlier form in the extended
      // data is still looked for.
      in.columnsRead = in.columnsRead || code != 46;
      continue;
    }
    // Once in the embedded data, a code the column reader does not know is dropped: taken as a
    // field of the text it would overwrite a good value.
    if (!in.embedded)
      readDxfGroup(pFiler, code, in);
  }
  settleDxfFields(pFiler, in);
  return eOk;
}

// Gives each field the value its absence from the input means. The contents and direction are
// missing here because settleDxfFields sets both in every case.
void OdDbMText::resetDxfFields()
{
  m_location = OdGePoint3d();
  m_normal = OdGeVector3d::kZAxis;
  m_styleId.setNull();
  m_styleName = L"Standard";
  m_width = 0.0;
  m_height = m_spacingFactor = 1.0;
  m_attachment = kTopLeft;
  m_flow = kLtoR;
  m_spacingStyle = OdDb::kAtLeast;
  m_columns = Columns();
  m_backgroundFlags = 0;
  m_backgroundColor = OdCmColor();
  m_backgroundIndex = 7;
  m_backgroundScale = 1.5;
  m_backgroundTransparency = 0;
}

// One group of the text's own fields (not of the embedded object data).
void OdDbMText::readDxfGroup(OdDbDxfFiler* pFiler, int code, DxfIn& in)
{
  // Goes first since the mask has codes of its own that the switch below does not handle.
  if (readBackgroundGroup(pFiler, code))
    return;
  switch (code)
  {
  case 10: pFiler->rdPoint3d(m_location); break;
  case 11: pFiler->rdVector3d(in.dir); in.hasDir = true; break;
  case 40: m_height = pFiler->rdDouble(); break;
  case 41: m_width = pFiler->rdDouble(); break;
  case 71:
  {
    // A value outside the range becomes top left, so the arithmetic in getBoundingPoints can rely
    // on it.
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
  // Pieces are added in the order they come and kept apart from group 1, which settleDxfFields
  // puts at the end.
  case 3: in.chunks += pFiler->rdString().c_str(); break;
  case 1: in.last = pFiler->rdString().c_str(); break;
  case 7: m_styleName = pFiler->rdString(); break;
  // Files name the style by group 7; an id is taken from the other filers alone.
  case kStyleIdCode:
    if (in.memory)
      m_styleId = pFiler->rdObjectId();
    break;
  case 50:
    in.angle = pFiler->rdAngle();
    in.hasAngle = true;
    break;
  case 73:
  {
    const OdInt16 v = pFiler->rdInt16();
    m_spacingStyle = v == OdDb::kExactly ? v : OdInt16(OdDb::kAtLeast);
    break;
  }
  case 44:
  {
    // A factor out of range, or NaN, becomes 1.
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

// Sizes in range, the contents joined, the columns checked and the
// direction taken from the vector or the angle.
void OdDbMText::settleDxfFields(OdDbDxfFiler* pFiler, const DxfIn& in)
{
  if (!finitePositive(m_height))
    m_height = 1.0;
  if (!std::isfinite(m_width) || m_width < 0.0)
    m_width = 0.0;
  m_contents = OdString((in.chunks + in.last).c_str());
  // The earlier form is looked for when a file gave no column groups. Other filers carry the
  // layout directly.
  if (!in.columnsRead && pFiler->filerType() == OdDb::kFileFiler)
    readColumnXData(pFiler);
  // Runs after both ways of reading, so the checks cover either form.
  settleColumns();
  // the direction is a world vector, else the one the embedded object data
  // repeats, else the angle in the normal's plane; a file that gives none
  // means the world's x-axis (in the plane)
  const OdGeVector3d x = ocsXAxis(m_normal), y = m_normal.crossProduct(x);
  // A successful planeDirection call stores its result, so the tests themselves choose the
  // direction and the last branch runs when none did. The world's x-axis is tried only for a file
  // without an angle. An angle of 90 degrees with normal z gives the direction (0,1,0).
  if (in.memory && in.hasDir)
    m_direction = in.dir; // exactly as it was
  else if (!(in.hasDir && planeDirection(in.dir, m_normal, m_direction)) &&
           !(in.hasEmbeddedDir && planeDirection(in.embeddedDir, m_normal, m_direction)) &&
           (in.hasAngle || in.memory || !planeDirection(OdGeVector3d::kXAxis, m_normal, m_direction)))
  {
    const double a = normalizeAngle(in.angle);
    m_direction = x * std::cos(a) + y * std::sin(a);
  }
}

// An unknown type discards the whole layout, and an unbelievable count becomes 0. A count of 0 is
// then worked out from the total width: n columns have n - 1 gutters between them, so adding one
// gutter makes the division even. A total of 32 with width 10 and gutter 1 gives (32 + 1) / (10 +
// 1) = 3.
void OdDbMText::settleColumns()
{
  Columns& c = m_columns;
  if (c.type < kNoColumns || c.type > kDynamicColumns)
    c = Columns();
  if (c.count < 0 || c.count > kMaxColumns)
    c.count = 0;
  // the embedded form gives no count for dynamic columns of automatic height: the frame's width tells it
  if (c.type != kNoColumns && c.count == 0 && c.width > 0.0 && c.extents[0] > 0.0)
    c.count = std::min(kMaxColumns, std::max(OdInt32(1), OdInt32(std::lround((c.extents[0] + c.gutter) / (c.width + c.gutter)))));
}

// The linked column texts of the save under way, null when there are none.
static const OdDxfColumnTexts* columnTextsOf(OdDbDxfFiler* pFiler)
{
  // Other filers carry the text as it stands, so linked texts matter for files alone; a file filer
  // may have none either.
  if (pFiler->filerType() != OdDb::kFileFiler)
    return nullptr;
  const OdDxfFileFiler* file = OdDxfFileFiler::cast(pFiler).get();
  return file ? file->columnTexts() : nullptr;
}

// The contents: from release 2018 on, with those of the linked texts of the
// later columns that the drawing was read with; before, the first column's
// of a text that holds all its columns.
const OdString& OdDbMText::contentsToFile(OdDbDxfFiler* pFiler) const
{
  // The result is a reference to this text's contents or to a string held by the column texts, so
  // use it while both exist. Where there is no entry for this text, its own contents are written.
  const OdDxfColumnTexts* texts = m_columns.type == kNoColumns ? nullptr : columnTextsOf(pFiler);
  if (!texts)
    return m_contents;
  if (pFiler->dwgVersion() < OdDb::vAC32)
  {
    const OdDxfColumnTexts::Made* made = texts->madeColumns(this);
    return made ? made->first : m_contents;
  }
  const OdString* joined = texts->joinedContents(this);
  return joined ? *joined : m_contents;
}

// The text's own groups go out first and the column layout last. Once the embedded data has begun,
// the reader takes no more groups as fields of the text.
void OdDbMText::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbMText");
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  pFiler->wrPoint3d(10, m_location);
  pFiler->wrDouble(40, m_height);
  pFiler->wrDouble(41, m_width);
  if (m_columns.definedHeight != 0.0 && (memory || pFiler->dwgVersion() >= OdDb::vAC21))
    pFiler->wrDouble(46, m_columns.definedHeight);
  pFiler->wrInt16(71, m_attachment);
  pFiler->wrInt16(72, m_flow);
  const std::wstring text(contentsToFile(pFiler).c_str());
  std::size_t pos = 0;
  // The comparison is strict, so the last group 1 holds up to 250 characters: 600 go out as 250,
  // 250 and 100, while exactly 250 make a single group 1.
  while (text.size() - pos > std::size_t(kChunk))
  {
    pFiler->wrString(3, OdString(text.substr(pos, std::size_t(kChunk)).c_str()));
    pos += std::size_t(kChunk);
  }
  // Written for empty contents too.
  pFiler->wrString(1, OdString(text.substr(pos).c_str()));
  pFiler->wrString(7, textStyleName());
  if (memory && !m_styleId.isNull())
    pFiler->wrObjectId(kStyleIdCode, m_styleId);
  wrNormal(pFiler, m_normal);
  pFiler->wrVector3d(11, m_direction);
  pFiler->wrInt16(73, m_spacingStyle);
  pFiler->wrDouble(44, m_spacingFactor);
  writeBackground(pFiler);
  if (m_columns.type == kNoColumns)
    return;
  // From this version on, and for filers other than files, the layout goes out as embedded data.
  // Older versions get the extended data form, except that a text which already has "ACAD" data
  // gets none here: syncColumnXData keeps the sections in it current.
  if (memory || pFiler->dwgVersion() >= OdDb::vAC32)
    writeEmbeddedColumns(pFiler);
  else if (pFiler->dwgVersion() > OdDb::vAC12 && xData(L"ACAD").isNull())
    writeColumnXData(pFiler);
}

// --- Background mask ---

bool OdDbMText::readBackgroundGroup(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  // Bits other than the three known ones are dropped, so they are not written out again.
  case 90: m_backgroundFlags = pFiler->rdInt32() & (kBackgroundFill | kBackgroundWindowColor | kTextFrame); return true;
  case 63:
    // The index is kept on its own because a group 421 that follows replaces the colour by a true
    // one.
    m_backgroundIndex = pFiler->rdInt16();
    m_backgroundColor.setColorIndex(m_backgroundIndex);
    return true;
  case 421:
  {
    // Red, green and blue are packed from the high byte down: 0xFF8000 gives 255, 128, 0. The
    // casts drop anything above red.
    const OdUInt32 rgb = OdUInt32(pFiler->rdInt32());
    m_backgroundColor.setRGB(OdUInt8(rgb >> 16), OdUInt8(rgb >> 8), OdUInt8(rgb));
    return true;
  }
  case 45:
  {
    const double scale = pFiler->rdDouble();
    m_backgroundScale = scale >= 1.0 && scale <= 5.0 ? scale : 1.5;
    return true;
  }
  case 441: m_backgroundTransparency = OdUInt32(pFiler->rdInt32()); return true;
  default: return false;
  }
}

// The mask's groups came with the 2004 format; a text without a mask writes none.
void OdDbMText::writeBackground(OdDbDxfFiler* pFiler) const
{
  const bool memory = pFiler->filerType() != OdDb::kFileFiler;
  if (m_backgroundFlags == 0 || (!memory && pFiler->dwgVersion() < OdDb::vAC18))
    return;
  pFiler->wrInt32(90, m_backgroundFlags);
  // A true colour goes out as its index followed by the colour itself. The order matters, since
  // reading group 63 sets an index colour and would undo a group 421 that came before it.
  if (m_backgroundColor.isByColor())
  {
    pFiler->wrInt16(63, m_backgroundIndex);
    pFiler->wrInt32(421, OdInt32((OdUInt32(m_backgroundColor.red()) << 16) |
                                 (OdUInt32(m_backgroundColor.green()) << 8) | m_backgroundColor.blue()));
  }
  else
    pFiler->wrInt16(63, m_backgroundColor.isByACI() ? m_backgroundColor.colorIndex() : OdInt16(256));
  pFiler->wrDouble(45, m_backgroundScale);
  pFiler->wrInt32(441, OdInt32(m_backgroundTransparency));
}

// --- Columns ---

namespace
{
// Strings that open and close the sections of the earlier form; a section is found by them and not
// by its place in the data.
const wchar_t kColumnInfoBegin[] = L"ACAD_MTEXT_COLUMN_INFO_BEGIN";
const wchar_t kColumnInfoEnd[] = L"ACAD_MTEXT_COLUMN_INFO_END";
const wchar_t kHeightBegin[] = L"ACAD_MTEXT_DEFINED_HEIGHT_BEGIN";
const wchar_t kHeightEnd[] = L"ACAD_MTEXT_DEFINED_HEIGHT_END";

// A null item is simply not a match, so callers can pass the end of a list.
bool isString(const OdResBuf* rb, const wchar_t* text)
{
  return rb && rb->restype() == 1000 && rb->getString() == text;
}

// Takes whole numbers as well as reals, so a size written as an integer is still understood;
// anything else counts as 0.
double realOf(const OdResBuf* rb)
{
  if (!rb)
    return 0.0;
  if (rb->restype() >= 1040 && rb->restype() <= 1042)
    return rb->getDouble();
  if (rb->restype() >= 1070 && rb->restype() <= 1071)
    return double(rb->getInt32());
  return 0.0;
}

// The counterpart for whole numbers; a real is cut towards zero, so 2.9 gives 2.
OdInt32 integerOf(const OdResBuf* rb)
{
  if (!rb)
    return 0;
  if (rb->restype() >= 1070 && rb->restype() <= 1071)
    return rb->getInt32();
  if (rb->restype() >= 1040 && rb->restype() <= 1042)
    return OdInt32(rb->getDouble());
  return 0;
}

// Unlike finitePositive this lets zero pass, which is a valid gutter or an unset height.
bool finiteSize(double v) { return std::isfinite(v) && v >= 0.0; }
}

// Reads one column group and returns true when the code was taken. The two forms number their
// groups differently: 71 is the column type in embedded data but the attachment outside it, so the
// caller's flag decides which table applies.
bool OdDbMText::readColumnGroup(OdDbDxfFiler* pFiler, int code, bool embedded, bool& afterType)
{
  Columns& c = m_columns;
  if (embedded)
  {
    switch (code)
    {
    // Read to use up the value; nothing depends on it.
    case 70: pFiler->rdInt16(); return true;
    case 10:
    case 11:
    {
      OdGePoint3d unused;
      pFiler->rdPoint3d(unused); // the direction and location of the entity again
      return true;
    }
    case 40: pFiler->rdDouble(); return true;
    case 41: c.definedHeight = pFiler->rdDouble(); return true;
    case 42: c.extents[0] = pFiler->rdDouble(); return true;
    case 43: c.extents[1] = pFiler->rdDouble(); return true;
    case 71: c.type = pFiler->rdInt16(); return true;
    case 72: c.count = pFiler->rdInt16(); return true;
    case 44: c.width = pFiler->rdDouble(); return true;
    case 45: c.gutter = pFiler->rdDouble(); return true;
    case 73: c.autoHeight = pFiler->rdInt16() != 0; return true;
    case 74: c.flowReversed = pFiler->rdInt16() != 0; return true;
    // Gives the same field as group 72. The writer sends it later and with the real count, so it
    // replaces the 0 that 72 holds for dynamic columns of automatic height.
    case 90: c.count = pFiler->rdInt32(); return true;
    case 46:
      // The list stops growing at the cap, whatever the input holds.
      if (c.heights.size() < size_t(kMaxColumns))
        c.heights.push_back(pFiler->rdDouble());
      return true;
    default: return false;
    }
  }
  switch (code)
  {
  case 46: c.definedHeight = pFiler->rdDouble(); return true;
  case 75:
    // From here on group 50 is a column height and no longer the text's rotation.
    c.type = pFiler->rdInt16();
    afterType = true;
    return true;
  case 76: c.count = pFiler->rdInt16(); return true;
  case 78: c.flowReversed = pFiler->rdInt16() != 0; return true;
  case 79: c.autoHeight = pFiler->rdInt16() != 0; return true;
  case 48: c.width = pFiler->rdDouble(); return true;
  case 49: c.gutter = pFiler->rdDouble(); return true;
  case 50:
    // before the column type, 50 is the rotation
    if (!afterType)
      return false;
    if (c.heights.size() < size_t(kMaxColumns))
      c.heights.push_back(pFiler->rdDouble());
    return true;
  default: return false;
  }
}

// The earlier form: sections of the "ACAD" extended data, read ahead of the
// object's own reading of it.
void OdDbMText::readColumnXData(OdDbDxfFiler* pFiler)
{
  // The place is remembered because the object reads its extended data itself afterwards; without
  // the return the data would be lost to it.
  const OdUInt64 mark = pFiler->tell();
  OdResBufPtr head, tail;
  while (!pFiler->atEndOfObject() && !pFiler->atExtendedData())
    pFiler->nextItem();
  // Links all remaining items into a list, since the sections need a look at the item after the
  // current one.
  while (!pFiler->atEndOfObject())
  {
    OdResBufPtr rb = pFiler->nextRb();
    if (rb.isNull())
      break;
    if (head.isNull())
      head = rb;
    else
      tail->setNext(rb);
    tail = rb;
  }
  pFiler->seek(OdInt64(mark), OdDb::kSeekFromStart);
  bool inAcad = false;
  Columns& c = m_columns;
  for (OdResBufPtr rb = head; !rb.isNull(); rb = rb->next())
  {
    if (rb->restype() == 1001)
    {
      // Sections count under this application name alone; the same strings under another name are
      // ignored.
      inAcad = rb->getString() == L"ACAD";
      continue;
    }
    if (!inAcad)
      continue;
    if (isString(rb, kHeightBegin))
    {
      // Looks for the number 46 and takes the item after it as the height. The assignment in the
      // call also moves past that value, so it is not examined as a code.
      for (rb = rb->next(); !rb.isNull() && !isString(rb, kHeightEnd) && rb->restype() != 1001; rb = rb->next())
        if (rb->restype() == 1070 && integerOf(rb) == 46 && !rb->next().isNull())
          c.definedHeight = realOf(rb = rb->next());
      // The outer loop steps on from the current item, so a section that ran off the end must
      // leave here.
      if (rb.isNull())
        break;
      continue;
    }
    if (!isString(rb, kColumnInfoBegin))
      continue;
    // Items come in pairs of a code and its value. For 75 followed by 2 the type becomes 2 and the
    // walk moves on to the value, so that the 2 is never taken for a code.
    for (rb = rb->next(); !rb.isNull() && !isString(rb, kColumnInfoEnd) && rb->restype() != 1001; rb = rb->next())
    {
      OdResBufPtr value = rb->next();
      if (rb->restype() != 1070 || value.isNull())
        continue;
      switch (integerOf(rb))
      {
      case 75: c.type = OdInt16(integerOf(value)); break;
      case 76: c.count = integerOf(value); break;
      case 78: c.flowReversed = integerOf(value) != 0; break;
      case 79: c.autoHeight = integerOf(value) != 0; break;
      case 48: c.width = realOf(value); break;
      case 49: c.gutter = realOf(value); break;
      case 50:
      {
        // Code 50 is followed by a number of heights and then the heights. The loop stops at the
        // stated number, the cap or the first item that is not a real, whichever comes first, and
        // leaves value on the last height used.
        const OdInt32 n = std::min(integerOf(value), kMaxColumns);
        for (OdInt32 i = 0; i < n && !value->next().isNull() && value->next()->restype() == 1040; ++i)
        {
          value = value->next();
          c.heights.push_back(realOf(value));
        }
        break;
      }
      default: continue; // not a pair
      }
      rb = value;
    }
    if (rb.isNull())
      break;
  }
  if (c.type < kNoColumns || c.type > kDynamicColumns)
    c.type = kNoColumns;
}

// Writes the layout in the order that reading depends on: the direction must be the first group 10
// after the start mark, and the count in group 90 must follow 72.
void OdDbMText::writeEmbeddedColumns(OdDbDxfFiler* pFiler) const
{
  const Columns& c = m_columns;
  const int n = c.count > 0 ? int(c.count) : 1;
  // A known total width is kept as it was read; otherwise it is built up. Three columns of 10 with
  // gutters of 1 give 3 * 10 + 2 * 1 = 32, from which settleColumns can find the 3 again.
  const double w = c.extents[0] >= 0.0 ? c.extents[0] : n * c.width + (n - 1) * c.gutter;
  // The tallest column stands in for the total height when that is not known.
  double h = c.definedHeight;
  for (double v : c.heights)
    h = std::max(h, v);
  pFiler->wrEmbeddedObjectStart();
  pFiler->wrInt16(70, 1);
  pFiler->wrVector3d(10, m_direction);
  pFiler->wrPoint3d(11, m_location);
  pFiler->wrDouble(40, m_width);
  pFiler->wrDouble(41, c.definedHeight);
  pFiler->wrDouble(42, w);
  pFiler->wrDouble(43, c.extents[1] >= 0.0 ? c.extents[1] : h);
  pFiler->wrInt16(71, c.type);
  const bool manual = c.type == kDynamicColumns && !c.autoHeight;
  // Static columns give their count and manual ones the number of their heights. Dynamic columns
  // of automatic height give 0, and the reader works the count out from the total width.
  pFiler->wrInt16(72, OdInt16(c.type == kStaticColumns ? c.count : manual ? OdInt32(c.heights.size()) : 0));
  pFiler->wrDouble(44, c.width);
  pFiler->wrDouble(45, c.gutter);
  pFiler->wrInt16(73, OdInt16(c.autoHeight ? 1 : 0));
  pFiler->wrInt16(74, OdInt16(c.flowReversed ? 1 : 0));
  // Files get heights for manual columns alone; other filers get them in every case, so nothing is
  // lost on the way back.
  if (manual || pFiler->filerType() != OdDb::kFileFiler)
    for (double v : c.heights)
      pFiler->wrDouble(46, v);
  if (pFiler->filerType() != OdDb::kFileFiler)
    pFiler->wrInt32(90, c.count); // the count of dynamic columns too
}

namespace
{
// The sections of the earlier form for the columns.
OdResBufPtr columnSections(const OdResBufPtr& after, OdInt16 type, OdInt32 count, double width, double gutter,
                           bool autoHeight, bool reversed, const OdGeDoubleArray& heights, double definedHeight)
{
  // Adds to the end of a list that must have at least one item, and returns the new last item so
  // that a caller can go on from there.
  OdResBufPtr tail = after;
  auto add = [&tail](const OdResBufPtr& rb) {
    tail->setNext(rb);
    tail = rb;
  };
  // A pair is the group code as a whole number followed by the value, the shape that
  // readColumnXData expects.
  auto pair = [&add](int code, const OdResBufPtr& value) {
    add(OdResBuf::newRb(1070, OdInt32(code)));
    add(value);
  };
  add(OdResBuf::newRb(1000, OdString(kColumnInfoBegin)));
  pair(75, OdResBuf::newRb(1070, OdInt32(type)));
  pair(79, OdResBuf::newRb(1070, OdInt32(autoHeight ? 1 : 0)));
  pair(76, OdResBuf::newRb(1070, count));
  pair(78, OdResBuf::newRb(1070, OdInt32(reversed ? 1 : 0)));
  pair(48, OdResBuf::newRb(1040, width));
  pair(49, OdResBuf::newRb(1040, gutter));
  // The number of heights goes ahead of the heights, as the reader takes that many reals after it.
  if (type == OdDbMText::kDynamicColumns && !autoHeight && !heights.isEmpty())
  {
    pair(50, OdResBuf::newRb(1070, OdInt32(heights.size())));
    for (double v : heights)
      add(OdResBuf::newRb(1040, v));
  }
  add(OdResBuf::newRb(1000, OdString(kColumnInfoEnd)));
  // The defined height has a section of its own, left out when it is zero, which is also the value
  // after a reset.
  if (definedHeight != 0.0)
  {
    add(OdResBuf::newRb(1000, OdString(kHeightBegin)));
    pair(46, OdResBuf::newRb(1040, definedHeight));
    add(OdResBuf::newRb(1000, OdString(kHeightEnd)));
  }
  return tail;
}
}

void OdDbMText::writeColumnXData(OdDbDxfFiler* pFiler) const
{
  const Columns& c = m_columns;
  // The application name has to lead, since the reader ignores sections that do not stand under
  // it.
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ACAD"));
  columnSections(head, c.type, c.count, c.width, c.gutter, c.autoHeight, c.flowReversed, c.heights, c.definedHeight);
  pFiler->writeXDataStart();
  for (const OdResBuf* rb = head.get(); rb; rb = rb->next().get())
    pFiler->writeRb(rb);
}

// Rewrites the column sections of the "ACAD" extended data, when it has any.
void OdDbMText::syncColumnXData()
{
  OdResBufPtr old = xData(L"ACAD");
  if (old.isNull())
    return;
  // A new list is built and the old one left as it is; other items under this name are carried
  // over in their order, and the fresh sections go at the end.
  OdResBufPtr head = OdResBuf::newRb(1001, OdString(L"ACAD"));
  OdResBufPtr tail = head;
  bool had = false;
  for (OdResBufPtr rb = old->next(); !rb.isNull(); rb = rb->next())
  {
    const bool info = isString(rb, kColumnInfoBegin), height = isString(rb, kHeightBegin);
    if (info || height)
    {
      had = true;
      const wchar_t* end = info ? kColumnInfoEnd : kHeightEnd;
      // Skips to the section's end mark, or to the last item when the mark is missing; the outer
      // loop then steps past it.
      while (!rb->next().isNull() && !isString(rb, end))
        rb = rb->next();
      continue;
    }
    // Items are copied because linking the old ones into the new list would change the list being
    // walked.
    OdResBufPtr copy = OdResBuf::newRb(rb->restype());
    copy->copyFrom(rb);
    tail->setNext(copy);
    tail = copy;
  }
  // Nothing to remove and nothing to add, so the data is not written back. A text that lost its
  // columns goes on and is stored without the sections.
  if (!had && m_columns.type == kNoColumns)
    return;
  if (m_columns.type != kNoColumns)
  {
    const Columns& c = m_columns;
    columnSections(tail, c.type, c.count, c.width, c.gutter, c.autoHeight, c.flowReversed, c.heights,
                   c.definedHeight);
  }
  setXData(head);
}

OdDbMText::ColumnType OdDbMText::columnType() const
{
  assertReadEnabled();
  return ColumnType(m_columns.type);
}

// Changes the type alone; count, widths and heights stay, so they are there again if columns are
// switched back on.
void OdDbMText::setColumnType(ColumnType type)
{
  if (type < kNoColumns || type > kDynamicColumns)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_columns.type = OdInt16(type);
  syncColumnXData();
}

int OdDbMText::columnCount() const
{
  assertReadEnabled();
  return int(m_columns.count);
}

// Heights past the new count are cut off. Both total sizes become unknown, and the writer works
// them out from the columns.
void OdDbMText::setColumnCount(int count)
{
  if (count < 0 || count > kMaxColumns)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_columns.count = OdInt32(count);
  if (m_columns.heights.size() > size_t(count))
    m_columns.heights.resize(size_t(count));
  m_columns.extents[0] = m_columns.extents[1] = -1.0;
  syncColumnXData();
}

double OdDbMText::columnWidth() const
{
  assertReadEnabled();
  return m_columns.width;
}

void OdDbMText::setColumnWidth(double width)
{
  if (!finiteSize(width))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_columns.width = width;
  // The total width no longer fits the new column width; the total height is not affected.
  m_columns.extents[0] = -1.0;
  syncColumnXData();
}

double OdDbMText::columnGutterWidth() const
{
  assertReadEnabled();
  return m_columns.gutter;
}

void OdDbMText::setColumnGutterWidth(double width)
{
  if (!finiteSize(width))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_columns.gutter = width;
  m_columns.extents[0] = -1.0;
  syncColumnXData();
}

bool OdDbMText::columnAutoHeight() const
{
  assertReadEnabled();
  return m_columns.autoHeight;
}

void OdDbMText::setColumnAutoHeight(bool autoHeight)
{
  assertWriteEnabled();
  m_columns.autoHeight = autoHeight;
  // The setting also decides whether the sections list the heights, so they are rewritten even
  // though no size changed.
  syncColumnXData();
}

bool OdDbMText::columnFlowReversed() const
{
  assertReadEnabled();
  return m_columns.flowReversed;
}

void OdDbMText::setColumnFlowReversed(bool reversed)
{
  assertWriteEnabled();
  m_columns.flowReversed = reversed;
  syncColumnXData();
}

// An index is valid up to the count or the number of stored heights, whichever is larger. A column
// without a stored height gives 0.
double OdDbMText::columnHeight(int index) const
{
  assertReadEnabled();
  if (index < 0 || index >= std::max(int(m_columns.count), int(m_columns.heights.size())))
    throw OdError(eInvalidIndex);
  return size_t(index) < m_columns.heights.size() ? m_columns.heights[size_t(index)] : 0.0;
}

// The count must be set first, as it bounds the index here. With a count of 3 and no heights yet,
// setting index 2 stores 0, 0 and the height.
void OdDbMText::setColumnHeight(int index, double height)
{
  if (index < 0 || index >= int(m_columns.count))
    throw OdError(eInvalidIndex);
  if (!finiteSize(height))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  if (m_columns.heights.size() <= size_t(index))
    m_columns.heights.resize(size_t(index) + 1, 0.0);
  m_columns.heights[size_t(index)] = height;
  // The tallest column may have changed, so the total height is worked out again on writing.
  m_columns.extents[1] = -1.0;
  syncColumnXData();
}

double OdDbMText::definedHeight() const
{
  assertReadEnabled();
  return m_columns.definedHeight;
}

// Zero means no defined height and drops the section for it. The total height depends on this
// value and becomes unknown.
void OdDbMText::setDefinedHeight(double height)
{
  if (!finiteSize(height))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_columns.definedHeight = height;
  m_columns.extents[1] = -1.0;
  syncColumnXData();
}
