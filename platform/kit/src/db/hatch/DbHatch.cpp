// The hatch's properties: plane, loops, pattern, seed points, gradient.
#include "DbHatchImpl.h"

#include <kit/DbEntityKind.h>
#include <kit/DbDatabase.h>
#include <kit/OdError.h>

#include <cmath>

using namespace OdDbHatchData;

// Keeps the state of a hatch in Impl and guards access to it: readers call assertReadEnabled(),
// and setters that check their input do so before assertWriteEnabled(), so a refused value changes
// nothing. Loops enter through edgeLoop() or polylineLoop(), which turn the caller's data into
// Loop values. Pattern lines are stored already placed, with angle, scale and origin worked in;
// later edits of these therefore either rebuild the lines from the user-defined settings or
// correct them by the difference from the old value. The origin may still sit in extended data, so
// pattern code reads it through originPoint().
ODDB_DEFINE_MEMBERS(OdDbHatch, OdDbEntity, L"AcDbHatch", L"HATCH", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindHatch(&OdDbHatch::desc, OdDbEntityKind::kLaterFiles);

namespace
{
const double kHalfPi = 1.57079632679489661923;

// Turns counterclockwise for a positive angle: (0, 1) by a quarter turn gives (-1, 0).
OdGeVector2d rotated(const OdGeVector2d& v, double angle)
{
  const double c = std::cos(angle), s = std::sin(angle);
  return OdGeVector2d(c * v.x - s * v.y, s * v.x + c * v.y);
}

void checkPositive(double value)
{
  // The negated comparison also catches NaN, for which value <= 0.0 would be false.
  if (!(value > 0.0) || !std::isfinite(value))
    throw OdError(eInvalidInput);
}

// Picks which measurement's pattern definitions are looked up. No database, a null result or a
// throwing getSysVar() all come out as English, so a hatch outside a drawing can still take a
// pattern.
OdDb::MeasurementValue measurementOf(const OdDbDatabase* pDb)
{
  if (!pDb)
    return OdDb::kEnglish;
  try
  {
    OdResBufPtr rb = pDb->getSysVar(L"MEASUREMENT");
    return !rb.isNull() && rb->getInt16() == 1 ? OdDb::kMetric : OdDb::kEnglish;
  }
  catch (const OdError&)
  {
    return OdDb::kEnglish;
  }
}

// The ACAD extended data's point, where files keep the pattern's origin.
bool originFromXData(const OdDbObject* pObj, OdGePoint2d& origin)
{
  // The first 1010 item wins and its z is dropped. If there is none, origin is left as the caller
  // had it.
  for (OdResBufPtr rb = pObj->xData(L"ACAD"); !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1010)
    {
      origin = rb->getPoint3d().convert2d();
      return true;
    }
  return false;
}
}

// Impl.

Loop& OdDbHatch::Impl::loop(int index)
{
  // The sign is tested before the cast, since a negative index would turn into a huge size_t.
  if (index < 0 || size_t(index) >= loops.size())
    throw OdError(eInvalidIndex);
  return loops[size_t(index)];
}

const Loop& OdDbHatch::Impl::loop(int index) const
{
  if (index < 0 || size_t(index) >= loops.size())
    throw OdError(eInvalidIndex);
  return loops[size_t(index)];
}

// Rebuilds the undashed lines of a user-defined pattern from angle, spacing, double flag and
// origin. Callers must store the resolved originPoint() in origin first, as this reads the field
// directly. With angle 0 and spacing 2 the line's offset is (0, 2); the double flag adds a line at
// a quarter turn with offset (-2, 0).
void OdDbHatch::Impl::makeUserLines()
{
  lines.clear();
  for (int i = 0; i < (patternDouble ? 2 : 1); ++i)
  {
    PatternLine l;
    l.angle = patternAngle + i * kHalfPi;
    l.base = origin;
    l.offset = rotated(OdGeVector2d(0.0, patternSpace), l.angle);
    lines.push_back(l);
  }
}

// Turns an unplaced definition into the stored lines. The two rotations differ on purpose: base
// points lie in the pattern's frame and turn by patternAngle alone, while offsets lie in each
// line's own frame and turn by the line's full angle. At scale 2 and pattern angle 0, a 45 degree
// line with offset (0, 1) gets about (-1.414, 1.414).
void OdDbHatch::Impl::placePattern(const OdHatchPattern& pattern)
{
  lines.clear();
  for (const OdHatchPatternLine& src : pattern)
  {
    PatternLine l;
    l.angle = src.m_dLineAngle + patternAngle;
    l.base = origin + rotated(src.m_basePoint.asVector() * patternScale, patternAngle);
    l.offset = rotated(src.m_patternOffset * patternScale, l.angle);
    for (double d : src.m_dashes)
      l.dashes.push_back(d * patternScale);
    lines.push_back(l);
  }
}

// Construction.

OdDbHatch::OdDbHatch() : m_pImpl(new Impl) {}

OdDbHatch::~OdDbHatch() = default;

// Plane.

double OdDbHatch::elevation() const
{
  assertReadEnabled();
  return m_pImpl->elevationPoint.z;
}

void OdDbHatch::setElevation(double elevation)
{
  assertWriteEnabled();
  m_pImpl->elevationPoint.z = elevation;
}

OdGeVector3d OdDbHatch::normal() const
{
  assertReadEnabled();
  return m_pImpl->normal;
}

void OdDbHatch::setNormal(const OdGeVector3d& normal)
{
  const double len = normal.length();
  // Refuses zero, nearly zero and non-finite vectors before the division below. What is stored has
  // unit length: (0, 0, 5) becomes (0, 0, 1).
  if (!(len > 1e-300) || !std::isfinite(len))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_pImpl->normal = normal / len;
}

// Loops.

int OdDbHatch::numLoops() const
{
  assertReadEnabled();
  return int(m_pImpl->loops.size());
}

// Openness of a polyline loop is held in closed and not in type, so kNotClosed is put back here
// for the caller.
OdInt32 OdDbHatch::loopTypeAt(int loopIndex) const
{
  assertReadEnabled();
  const Loop& l = m_pImpl->loop(loopIndex);
  return l.isPolyline() && !l.closed ? (l.type | kNotClosed) : l.type;
}

// Gives out the curves of an edge loop and throws for a polyline loop. The pointers belong to the
// loop's own cache: callers must not delete them or keep them past the loop.
void OdDbHatch::getLoopAt(int loopIndex, EdgeArray& edges) const
{
  assertReadEnabled();
  const Loop& l = m_pImpl->loop(loopIndex);
  if (l.isPolyline())
    throw OdError(eNotApplicable);
  // The curves are built on first request. A count that differs from the edges also shows a build
  // that threw halfway, so the next call starts over.
  if (l.curves.size() != l.edges.size())
    loopCurves(l, l.curves);
  edges.clear();
  for (const auto& c : l.curves)
    edges.push_back(c.get());
}

void OdDbHatch::getLoopAt(int loopIndex, OdInt32& loopType, EdgeArray& edges) const
{
  // This goes first because it throws on a wrong index or loop kind; loopType is then still
  // untouched.
  getLoopAt(loopIndex, edges);
  loopType = loopTypeAt(loopIndex);
}

void OdDbHatch::getLoopAt(int loopIndex, OdGePoint2dArray& vertices, OdGeDoubleArray& bulges) const
{
  assertReadEnabled();
  const Loop& l = m_pImpl->loop(loopIndex);
  if (!l.isPolyline())
    throw OdError(eNotApplicable);
  vertices = l.vertices;
  bulges = l.bulges;
}

void OdDbHatch::getLoopAt(int loopIndex, OdInt32& loopType, OdGePoint2dArray& vertices,
                          OdGeDoubleArray& bulges) const
{
  getLoopAt(loopIndex, vertices, bulges);
  loopType = loopTypeAt(loopIndex);
}

namespace
{
// Copies the geometry out of the curves, so the caller keeps ownership of them. An empty array, a
// null entry or a curve type that edgeOf() does not take throws before any hatch is touched.
Loop edgeLoop(OdInt32 loopType, const OdDbHatch::EdgeArray& edges)
{
  if (edges.isEmpty())
    throw OdError(eInvalidInput);
  Loop l;
  // The caller's flags cannot make an edge loop pass for a polyline: both bits are stripped.
  l.type = loopType & ~(OdDbHatch::kPolyline | OdDbHatch::kNotClosed);
  for (const OdGeCurve2d* c : edges)
  {
    if (!c)
      throw OdError(eInvalidInput);
    l.edges.push_back(edgeOf(*c));
  }
  return l;
}

// Needs two vertices or more, and either no bulges or one for each vertex. The kNotClosed bit
// moves into closed, from where loopTypeAt() restores it.
Loop polylineLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
  if (vertices.size() < 2 || (!bulges.isEmpty() && bulges.size() != vertices.size()))
    throw OdError(eInvalidInput);
  Loop l;
  l.type = (loopType | OdDbHatch::kPolyline) & ~OdDbHatch::kNotClosed;
  l.closed = (loopType & OdDbHatch::kNotClosed) == 0;
  l.vertices = vertices;
  l.bulges = bulges;
  // An empty bulge array is filled up with zeros, so bulges and vertices can be walked with one
  // index.
  l.bulges.resize(vertices.size(), 0.0);
  for (double b : l.bulges)
    l.hasBulges = l.hasBulges || b != 0.0;
  return l;
}
}

void OdDbHatch::appendLoop(OdInt32 loopType, const EdgeArray& edges)
{
  // An index equal to the number of loops is valid for insertion and means the end.
  insertLoopAt(numLoops(), loopType, edges);
}

void OdDbHatch::appendLoop(OdInt32 loopType, const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges)
{
  insertLoopAt(numLoops(), loopType, vertices, bulges);
}

void OdDbHatch::insertLoopAt(int loopIndex, OdInt32 loopType, const EdgeArray& edges)
{
  // The loop is built in full before the index check and the write, so bad geometry leaves the
  // hatch unopened for change.
  Loop l = edgeLoop(loopType, edges);
  if (loopIndex < 0 || loopIndex > numLoops())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_pImpl->loops.insert(m_pImpl->loops.begin() + loopIndex, l);
}

void OdDbHatch::insertLoopAt(int loopIndex, OdInt32 loopType, const OdGePoint2dArray& vertices,
                             const OdGeDoubleArray& bulges)
{
  Loop l = polylineLoop(loopType, vertices, bulges);
  if (loopIndex < 0 || loopIndex > numLoops())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  m_pImpl->loops.insert(m_pImpl->loops.begin() + loopIndex, l);
}

void OdDbHatch::removeLoopAt(int loopIndex)
{
  assertReadEnabled();
  // Called for its index check alone, which has to come before the iterator arithmetic in erase().
  m_pImpl->loop(loopIndex);
  assertWriteEnabled();
  m_pImpl->loops.erase(m_pImpl->loops.begin() + loopIndex);
}

// Associativity.

bool OdDbHatch::associative() const
{
  assertReadEnabled();
  return m_pImpl->associative;
}

void OdDbHatch::setAssociative(bool associative)
{
  assertWriteEnabled();
  m_pImpl->associative = associative;
}

void OdDbHatch::getAssocObjIdsAt(int loopIndex, OdDbObjectIdArray& ids) const
{
  assertReadEnabled();
  ids = m_pImpl->loop(loopIndex).sourceIds;
}

void OdDbHatch::setAssocObjIdsAt(int loopIndex, const OdDbObjectIdArray& ids)
{
  assertReadEnabled();
  // The result is dropped: a bad index must throw before the hatch is opened for writing.
  m_pImpl->loop(loopIndex);
  assertWriteEnabled();
  m_pImpl->loop(loopIndex).sourceIds = ids;
}

// Joins the source ids loop by loop. An id that serves two loops appears twice.
void OdDbHatch::getAssocObjIds(OdDbObjectIdArray& ids) const
{
  assertReadEnabled();
  ids.clear();
  for (const Loop& l : m_pImpl->loops)
    ids.append(l.sourceIds);
}

// Clears the sources only; the associative flag has its own setter, and ending the associativity
// takes both calls.
void OdDbHatch::removeAssocObjIds()
{
  assertWriteEnabled();
  for (Loop& l : m_pImpl->loops)
    l.sourceIds.clear();
}

OdDbHatch::HatchStyle OdDbHatch::hatchStyle() const
{
  assertReadEnabled();
  return HatchStyle(m_pImpl->style);
}

void OdDbHatch::setHatchStyle(HatchStyle style)
{
  if (style < kNormal || style > kIgnore)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_pImpl->style = OdInt16(style);
}

// Pattern.

OdDbHatch::HatchPatternType OdDbHatch::patternType() const
{
  assertReadEnabled();
  return HatchPatternType(m_pImpl->patternType);
}

OdString OdDbHatch::patternName() const
{
  assertReadEnabled();
  return m_pImpl->patternName;
}

double OdDbHatch::patternAngle() const
{
  assertReadEnabled();
  return m_pImpl->patternAngle;
}

double OdDbHatch::patternScale() const
{
  assertReadEnabled();
  return m_pImpl->patternScale;
}

double OdDbHatch::patternSpace() const
{
  assertReadEnabled();
  return m_pImpl->patternSpace;
}

bool OdDbHatch::patternDouble() const
{
  assertReadEnabled();
  return m_pImpl->patternDouble;
}

bool OdDbHatch::isSolidFill() const
{
  assertReadEnabled();
  return m_pImpl->solidFill;
}

// Takes one of three ways: user-defined lines are computed, predefined SOLID needs no lines, and
// other names are fetched from the pattern manager and passed to the longer overload with the
// present angle, scale and origin.
void OdDbHatch::setPattern(HatchPatternType patType, const OdString& patName)
{
  if (patType < kUserDefined || patType > kCustomDefined)
    throw OdError(eInvalidInput);
  if (patType == kUserDefined)
  {
    assertWriteEnabled();
    Impl& d = *m_pImpl;
    // Must be read before hasOrigin is set: with the flag on, originPoint() no longer looks at the
    // extended data and a file's origin would be lost.
    d.origin = originPoint();
    d.hasOrigin = true;
    d.patternType = OdInt16(patType);
    d.patternName = patName;
    d.solidFill = false;
    d.makeUserLines();
    return;
  }
  // The name is compared without regard to case and stored as SOLID. The pattern manager is not
  // asked.
  if (patType == kPreDefined && OdString(patName).iCompare(L"SOLID") == 0)
  {
    assertWriteEnabled();
    m_pImpl->patternType = kPreDefined;
    m_pImpl->patternName = L"SOLID";
    m_pImpl->solidFill = true;
    m_pImpl->lines.clear();
    m_pImpl->hasPatternGroups = false;
    return;
  }
  OdHatchPattern pattern;
  const OdResult res = odDbHatchPatternManager()->retrievePattern(OdHatchPatternKind::Type(patType), patName,
                                                                  measurementOf(database()), pattern);
  // Nothing has been written yet, so an unknown name leaves the old pattern whole.
  if (res != eOk)
    throw OdError(res);
  setPattern(patType, patName, patternAngle(), patternScale(), pattern, originPoint());
}

// Expects an unplaced definition, since placePattern() applies angle, scale and base point itself.
// The scale must be positive and finite.
void OdDbHatch::setPattern(HatchPatternType patType, const OdString& patName, double angle, double scale,
                           const OdHatchPattern& pattern, const OdGePoint2d& basePoint)
{
  if (patType < kUserDefined || patType > kCustomDefined)
    throw OdError(eInvalidInput);
  checkPositive(scale);
  assertWriteEnabled();
  Impl& d = *m_pImpl;
  d.patternType = OdInt16(patType);
  d.patternName = patName;
  d.patternAngle = angle;
  d.patternScale = scale;
  d.origin = basePoint;
  d.hasOrigin = true;
  d.solidFill = patType == kPreDefined && OdString(patName).iCompare(L"SOLID") == 0;
  d.hasPatternGroups = false;
  // A user-defined type with an empty pattern is drawn from the spacing settings; with lines
  // given, those are placed like the lines of other types.
  if (d.solidFill)
    d.lines.clear();
  else if (patType == kUserDefined && pattern.isEmpty())
    d.makeUserLines();
  else
    d.placePattern(pattern);
}

// The original definition is not kept, so existing lines are turned by the change alone: going
// from 30 to 45 degrees turns them by 15. User-defined lines are rebuilt instead.
void OdDbHatch::setPatternAngle(double angle)
{
  if (!std::isfinite(angle))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  Impl& d = *m_pImpl;
  // Taken before patternAngle is overwritten, or the difference would be zero.
  const double turn = angle - d.patternAngle;
  d.patternAngle = angle;
  if (d.patternType == kUserDefined)
  {
    d.origin = originPoint();
    d.makeUserLines();
    return;
  }
  const OdGePoint2d o = originPoint();
  for (PatternLine& l : d.lines)
  {
    l.angle += turn;
    // The base turns about the pattern's origin, so that point stays fixed, while the offset is a
    // plain direction and turns without a centre.
    l.base = o + rotated(l.base - o, turn);
    l.offset = rotated(l.offset, turn);
  }
}

// Multiplies placed lines by the ratio of new to old scale: from 2 to 5 the factor is 2.5.
// User-defined patterns take their size from patternSpace, so for them the value is just recorded.
void OdDbHatch::setPatternScale(double scale)
{
  checkPositive(scale);
  assertWriteEnabled();
  Impl& d = *m_pImpl;
  const double old = d.patternScale;
  d.patternScale = scale;
  // An old scale that is not positive gives no usable ratio; the lines then keep their size.
  if (d.patternType == kUserDefined || !(old > 0.0))
    return;
  const double f = scale / old;
  const OdGePoint2d o = originPoint();
  for (PatternLine& l : d.lines)
  {
    l.base = o + (l.base - o) * f;
    l.offset *= f;
    // The factor is positive here, so dash signs survive the scaling.
    for (double& dash : l.dashes)
      dash *= f;
  }
}

void OdDbHatch::setPatternSpace(double space)
{
  checkPositive(space);
  assertWriteEnabled();
  m_pImpl->patternSpace = space;
  // For other pattern types the spacing is stored without any effect on the lines.
  if (m_pImpl->patternType == kUserDefined)
  {
    m_pImpl->origin = originPoint();
    m_pImpl->makeUserLines();
  }
}

void OdDbHatch::setPatternDouble(bool isDouble)
{
  assertWriteEnabled();
  m_pImpl->patternDouble = isDouble;
  if (m_pImpl->patternType == kUserDefined)
  {
    m_pImpl->origin = originPoint();
    m_pImpl->makeUserLines();
  }
}

int OdDbHatch::numPatternDefinitions() const
{
  assertReadEnabled();
  return int(m_pImpl->lines.size());
}

void OdDbHatch::getPatternDefinitionAt(int index, double& angle, double& baseX, double& baseY, double& offsetX,
                                       double& offsetY, OdGeDoubleArray& dashes) const
{
  assertReadEnabled();
  if (index < 0 || size_t(index) >= m_pImpl->lines.size())
    throw OdError(eInvalidIndex);
  const PatternLine& l = m_pImpl->lines[size_t(index)];
  angle = l.angle;
  baseX = l.base.x;
  baseY = l.base.y;
  offsetX = l.offset.x;
  offsetY = l.offset.y;
  dashes = l.dashes;
}

// Returns the lines as placed, with angle, scale and origin already in them. Passing the result
// back to setPattern() would rotate the offsets again.
OdHatchPattern OdDbHatch::getPattern() const
{
  assertReadEnabled();
  OdHatchPattern pattern;
  for (const PatternLine& l : m_pImpl->lines)
  {
    OdHatchPatternLine p;
    p.m_dLineAngle = l.angle;
    p.m_basePoint = l.base;
    p.m_patternOffset = l.offset;
    p.m_dashes = l.dashes;
    pattern.push_back(p);
  }
  return pattern;
}

// An origin set on the hatch wins, then the one in the extended data, then the stored default.
// Nothing is cached here, so methods that call makeUserLines() copy the result into origin
// themselves.
OdGePoint2d OdDbHatch::originPoint() const
{
  assertReadEnabled();
  OdGePoint2d o;
  if (m_pImpl->hasOrigin || !originFromXData(this, o))
    return m_pImpl->origin;
  return o;
}

void OdDbHatch::setOriginPoint(const OdGePoint2d& origin)
{
  // Has to be resolved before the fields change, because the lines were placed from this point.
  const OdGePoint2d old = originPoint();
  assertWriteEnabled();
  // Placed lines are shifted and not rebuilt: from (1, 1) to (4, 3) each base moves by (3, 2).
  const OdGeVector2d move = origin - old;
  for (PatternLine& l : m_pImpl->lines)
    l.base += move;
  m_pImpl->origin = origin;
  m_pImpl->hasOrigin = true;
  // the file's copy of the origin follows
  OdResBufPtr xd = xData(L"ACAD");
  // Just the first 1010 item is updated, the same one originFromXData() reads, and its z is kept.
  // Without such an item no extended data is created.
  bool changed = false;
  for (OdResBufPtr rb = xd; !rb.isNull(); rb = rb->next())
    if (rb->restype() == 1010)
    {
      rb->setPoint3d(OdGePoint3d(origin.x, origin.y, rb->getPoint3d().z));
      changed = true;
      break;
    }
  if (changed)
    setXData(xd);
}

double OdDbHatch::pixelSize() const
{
  assertReadEnabled();
  return m_pImpl->pixelSize;
}

void OdDbHatch::setPixelSize(double size)
{
  assertWriteEnabled();
  m_pImpl->pixelSize = size;
  m_pImpl->hasPixelSize = true;
}

// Seed points.

int OdDbHatch::numSeedPoints() const
{
  assertReadEnabled();
  return int(m_pImpl->seeds.size());
}

OdGePoint2d OdDbHatch::getSeedPointAt(int index) const
{
  assertReadEnabled();
  if (index < 0 || unsigned(index) >= m_pImpl->seeds.size())
    throw OdError(eInvalidIndex);
  return m_pImpl->seeds[unsigned(index)];
}

void OdDbHatch::setSeedPointAt(int index, const OdGePoint2d& point)
{
  // Used as the range check, so it must run before the write and the unchecked access below.
  getSeedPointAt(index);
  assertWriteEnabled();
  m_pImpl->seeds[unsigned(index)] = point;
}

void OdDbHatch::appendSeedPoint(const OdGePoint2d& point)
{
  assertWriteEnabled();
  m_pImpl->seeds.push_back(point);
}

void OdDbHatch::removeSeedPointAt(int index)
{
  getSeedPointAt(index);
  assertWriteEnabled();
  m_pImpl->seeds.removeAt(unsigned(index));
}

// Gradient.

OdDbHatch::HatchObjectType OdDbHatch::hatchObjectType() const
{
  assertReadEnabled();
  return HatchObjectType(m_pImpl->objectType);
}

// Changing back to kHatchObject leaves hasGradientGroups and the gradient values as they are.
void OdDbHatch::setHatchObjectType(HatchObjectType type)
{
  if (type != kHatchObject && type != kGradientObject)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_pImpl->objectType = type;
  if (type == kGradientObject)
    m_pImpl->hasGradientGroups = true;
}

bool OdDbHatch::isGradient() const { return hatchObjectType() == kGradientObject; }

OdDbHatch::GradientPatternType OdDbHatch::gradientType() const
{
  assertReadEnabled();
  return GradientPatternType(m_pImpl->gradientType);
}

OdString OdDbHatch::gradientName() const
{
  assertReadEnabled();
  return m_pImpl->gradientName;
}

void OdDbHatch::setGradient(GradientPatternType gradType, const OdString& gradName)
{
  if (gradType != kPreDefinedGradient && gradType != kUserDefinedGradient)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_pImpl->gradientType = gradType;
  m_pImpl->gradientName = gradName;
  m_pImpl->hasGradientGroups = true;
}

double OdDbHatch::gradientAngle() const
{
  assertReadEnabled();
  return m_pImpl->gradientAngle;
}

void OdDbHatch::setGradientAngle(double angle)
{
  if (!std::isfinite(angle))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_pImpl->gradientAngle = angle;
  m_pImpl->hasGradientGroups = true;
}

double OdDbHatch::gradientShift() const
{
  assertReadEnabled();
  return m_pImpl->gradientShift;
}

void OdDbHatch::setGradientShift(double shift)
{
  if (!std::isfinite(shift))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_pImpl->gradientShift = shift;
  m_pImpl->hasGradientGroups = true;
}

bool OdDbHatch::getGradientOneColorMode() const
{
  assertReadEnabled();
  return m_pImpl->oneColor;
}

void OdDbHatch::setGradientOneColorMode(bool oneColorMode)
{
  assertWriteEnabled();
  m_pImpl->oneColor = oneColorMode;
  m_pImpl->hasGradientGroups = true;
}

double OdDbHatch::getShadeTintValue() const
{
  assertReadEnabled();
  return m_pImpl->tint;
}

void OdDbHatch::setShadeTintValue(double value)
{
  // Written as a negated range so that NaN is refused too; both 0 and 1 are allowed.
  if (!(value >= 0.0 && value <= 1.0))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_pImpl->tint = value;
  m_pImpl->hasGradientGroups = true;
}

// Fills two parallel arrays. An rgb of 0xFF8000 unpacks to red 255, green 128 and blue 0; entries
// without rgb come back as colour indexes.
void OdDbHatch::getGradientColors(OdCmColorArray& colors, OdGeDoubleArray& values) const
{
  assertReadEnabled();
  colors.clear();
  values.clear();
  for (const Color& c : m_pImpl->colors)
  {
    OdCmColor color;
    if (c.hasRgb)
      color.setRGB(OdUInt8((c.rgb >> 16) & 0xFF), OdUInt8((c.rgb >> 8) & 0xFF), OdUInt8(c.rgb & 0xFF));
    else
      color.setColorIndex(c.aci);
    colors.push_back(color);
    values.push_back(c.value);
  }
}

// Replaces the whole list; a count of 0 empties it. The new list is built aside, so a null colors
// pointer with a positive count throws with the old colours in place.
void OdDbHatch::setGradientColors(unsigned int count, const OdCmColor* colors, const double* values)
{
  if (count > 0 && !colors)
    throw OdError(eInvalidInput);
  std::vector<Color> list;
  for (unsigned int i = 0; i < count; ++i)
  {
    Color c;
    // Without values the colours are spread evenly: three get 0, 0.5 and 1. A single colour gets
    // 0, which also avoids dividing by zero.
    c.value = values ? values[i] : (count > 1 ? double(i) / (count - 1) : 0.0);
    if (colors[i].isByColor())
    {
      c.hasRgb = true;
      c.rgb = (OdInt32(colors[i].red()) << 16) | (OdInt32(colors[i].green()) << 8) | colors[i].blue();
      // An index is kept beside the rgb value, though getGradientColors() prefers the rgb.
      c.aci = OdInt16(OdCmEntityColor::lookUpACI(colors[i].red(), colors[i].green(), colors[i].blue()));
    }
    else
      c.aci = colors[i].colorIndex();
    list.push_back(c);
  }
  assertWriteEnabled();
  m_pImpl->colors = list;
  m_pImpl->hasGradientGroups = true;
}
