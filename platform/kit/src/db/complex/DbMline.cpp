// Multilines.
#include "../entities/DbEntityUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbLine.h>
#include <kit/DbMline.h>
#include <kit/DbMlineStyle.h>

#include <algorithm>

using namespace OdDbEntityUtil;

ODDB_DEFINE_MEMBERS(OdDbMline, OdDbEntity, L"AcDbMline", L"MLINE", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindMline(&OdDbMline::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// Bits of m_flags, which group 71 reads and writes as a whole; bits not listed here survive the
// setters.
enum Flags { kHasVertex = 1, kClosed = 2, kSuppressStart = 4, kSuppressEnd = 8 };

// Guards the division: a vector no longer than 1e-12 has no usable direction, so the caller's
// fallback is returned instead.
OdGeVector3d unitOr(const OdGeVector3d& v, const OdGeVector3d& fallback)
{
  const double len = v.length();
  return len > 1e-12 ? v / len : fallback;
}
}

OdDbMline::OdDbMline() = default;

OdDbObjectId OdDbMline::style() const
{
  assertReadEnabled();
  return m_styleId;
}

// The id is stored even when it opens no multiline style. In that case the old name stays and
// layOut works with the two default offsets.
void OdDbMline::setStyle(const OdDbObjectId& styleId)
{
  assertWriteEnabled();
  m_styleId = styleId;
  OdDbMlineStylePtr pStyle = OdDbMlineStyle::cast(styleId.openObject(OdDb::kForRead));
  if (!pStyle.isNull())
    m_styleName = pStyle->name();
  layOut();
}

Mline::MlineJustification OdDbMline::justification() const
{
  assertReadEnabled();
  return Mline::MlineJustification(m_justification);
}

void OdDbMline::setJustification(Mline::MlineJustification justification)
{
  // The range test relies on kTop being the lowest and kBottom the highest value of the
  // enumeration.
  if (justification < Mline::kTop || justification > Mline::kBottom)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_justification = OdInt16(justification);
  layOut();
}

double OdDbMline::scale() const
{
  assertReadEnabled();
  return m_scale;
}

void OdDbMline::setScale(double scale)
{
  // Only infinities and NaN are refused. Zero puts all elements on the vertices, and a negative
  // scale swaps them to the other side.
  if (!std::isfinite(scale))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_scale = scale;
  layOut();
}

OdGeVector3d OdDbMline::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbMline::setNormal(const OdGeVector3d& normal)
{
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_normal = n;
  layOut();
}

bool OdDbMline::closedMline() const
{
  assertReadEnabled();
  return (m_flags & kClosed) != 0;
}

void OdDbMline::setClosedMline(bool closed)
{
  assertWriteEnabled();
  // The flag is stored for any number of vertices, but layOut and subExplode close the line only
  // from three vertices on.
  m_flags = OdInt16(closed ? (m_flags | kClosed) : (m_flags & ~kClosed));
  layOut();
}

bool OdDbMline::supressStartCaps() const
{
  assertReadEnabled();
  return (m_flags & kSuppressStart) != 0;
}

void OdDbMline::setSupressStartCaps(bool suppress)
{
  assertWriteEnabled();
  // Caps have no part in the axes, miters or offsets, so no new layout is needed, unlike in the
  // other setters.
  m_flags = OdInt16(suppress ? (m_flags | kSuppressStart) : (m_flags & ~kSuppressStart));
}

bool OdDbMline::supressEndCaps() const
{
  assertReadEnabled();
  return (m_flags & kSuppressEnd) != 0;
}

void OdDbMline::setSupressEndCaps(bool suppress)
{
  assertWriteEnabled();
  m_flags = OdInt16(suppress ? (m_flags | kSuppressEnd) : (m_flags & ~kSuppressEnd));
}

int OdDbMline::numVertices() const
{
  assertReadEnabled();
  return int(m_vertices.size());
}

void OdDbMline::checkIndex(int index) const
{
  if (index < 0 || index >= int(m_vertices.size()))
    throw OdError(eInvalidIndex);
}

OdGePoint3d OdDbMline::vertexAt(int index) const
{
  assertReadEnabled();
  checkIndex(index);
  return m_vertices[std::size_t(index)].point;
}

void OdDbMline::moveVertexAt(int index, const OdGePoint3d& newPosition)
{
  checkIndex(index);
  assertWriteEnabled();
  m_vertices[std::size_t(index)].point = newPosition;
  // The neighbours' axes and miters depend on this point as well, so the whole line is laid out
  // again.
  layOut();
}

void OdDbMline::appendSeg(const OdGePoint3d& newVertex)
{
  assertWriteEnabled();
  Vertex v;
  v.point = newVertex;
  m_vertices.push_back(v);
  layOut();
}

// Hands the removed point back through the argument; an empty line throws before anything is
// changed.
void OdDbMline::removeLastSeg(OdGePoint3d& lastVertex)
{
  if (m_vertices.empty())
    throw OdError(eInvalidIndex);
  assertWriteEnabled();
  lastVertex = m_vertices.back().point;
  m_vertices.pop_back();
  layOut();
}

OdGeVector3d OdDbMline::axisAt(int index) const
{
  assertReadEnabled();
  checkIndex(index);
  return m_vertices[std::size_t(index)].axis;
}

OdGeVector3d OdDbMline::miterAt(int index) const
{
  assertReadEnabled();
  checkIndex(index);
  return m_vertices[std::size_t(index)].miter;
}

void OdDbMline::getParametersAt(int index, std::vector<std::vector<double>>& params) const
{
  assertReadEnabled();
  checkIndex(index);
  params = m_vertices[std::size_t(index)].params;
}

// An element has no stored points: its place is the vertex moved along the miter by the element's
// first parameter. The parameter lists, not numElements, set the valid range.
OdGePoint3d OdDbMline::elementPointAt(int index, int element) const
{
  assertReadEnabled();
  checkIndex(index);
  const Vertex& v = m_vertices[std::size_t(index)];
  if (element < 0 || element >= int(v.params.size()))
    throw OdError(eInvalidIndex);
  const std::vector<double>& p = v.params[std::size_t(element)];
  // A list read from a file with count 0 is empty; the element then lies on the vertex itself.
  return v.point + v.miter * (p.empty() ? 0.0 : p[0]);
}

int OdDbMline::numElements() const
{
  assertReadEnabled();
  return m_numElements;
}

// A style that opens but has no elements gives an empty list, not the default pair, so callers
// must allow for no offsets.
std::vector<double> OdDbMline::styleOffsets() const
{
  std::vector<double> offsets;
  OdDbMlineStylePtr pStyle = OdDbMlineStyle::cast(m_styleId.openObject(OdDb::kForRead));
  if (!pStyle.isNull())
  {
    for (int i = 0; i < pStyle->numElements(); ++i)
    {
      double offset = 0.0;
      OdCmColor color;
      OdString linetype;
      pStyle->getElementAt(i, offset, color, linetype);
      offsets.push_back(offset);
    }
    return offsets;
  }
  // the standard style's two lines
  return {0.5, -0.5};
}

// Rebuilds axes, miters and parameters from the points, style, justification, scale and normal,
// replacing whatever a file supplied. Setters that change one of these inputs must call it
// afterwards, with the object open for write.
void OdDbMline::layOut()
{
  std::vector<double> offsets = styleOffsets();
  // With no offsets, max_element and min_element would return the end, which must not be
  // dereferenced.
  if (!offsets.empty())
  {
    const double top = *std::max_element(offsets.begin(), offsets.end());
    const double bottom = *std::min_element(offsets.begin(), offsets.end());
    // The shift puts the chosen edge on the vertices. Offsets 0.5 and -0.5 at scale 20 become 0
    // and -20 for top, 20 and 0 for bottom, and 10 and -10 otherwise.
    const double shift = m_justification == Mline::kTop ? top : m_justification == Mline::kBottom ? bottom : 0.0;
    for (double& o : offsets)
      o = (o - shift) * m_scale;
  }
  m_numElements = OdInt16(offsets.size());
  m_flags = OdInt16(m_vertices.empty() ? (m_flags & ~kHasVertex) : (m_flags | kHasVertex));
  const std::size_t n = m_vertices.size();
  const bool closed = (m_flags & kClosed) != 0 && n > 2;
  const OdGeVector3d xAxis = ocsXAxis(m_normal);
  for (std::size_t i = 0; i < n; ++i)
  {
    // Each vertex takes the direction of the segment that leaves it. The last one of an open line
    // has none and reuses the segment that arrives; a single vertex keeps a zero vector.
    OdGeVector3d d;
    if (i + 1 < n)
      d = m_vertices[i + 1].point - m_vertices[i].point;
    else if (closed)
      d = m_vertices[0].point - m_vertices[i].point;
    else if (n > 1)
      d = m_vertices[i].point - m_vertices[i - 1].point;
    // directions lie in the plane of the normal
    d -= m_normal * d.dotProduct(m_normal);
    // For coinciding points the axis of the vertex before is carried on, or the x axis of the
    // object's plane at the start. This needs the loop to run in ascending order.
    m_vertices[i].axis = unitOr(d, i > 0 ? m_vertices[i - 1].axis : xAxis);
  }
  for (std::size_t i = 0; i < n; ++i)
  {
    Vertex& v = m_vertices[i];
    // With the normal along z and the axis along x, side is +y, so positive offsets lie to the
    // left of the drawing direction.
    const OdGeVector3d side = m_normal.crossProduct(v.axis);
    OdGeVector3d miter = side;
    if (i > 0 || closed)
    {
      // Needs all axes to be final, as a closed line's first vertex looks at the last one; hence
      // the second loop.
      const OdGeVector3d prevAxis = m_vertices[i > 0 ? i - 1 : n - 1].axis;
      // The sum of both sides halves the corner. If the line folds straight back, the sides cancel
      // out and the current one is used.
      miter = unitOr(m_normal.crossProduct(prevAxis) + side, side);
    }
    v.miter = miter;
    // along the miter, the lines keep their distance from the segment
    double cosine = miter.dotProduct(side);
    // Keeps the division below finite when the miter runs almost along the segment, and keeps the
    // sign of the cosine.
    if (std::fabs(cosine) < 1e-6)
      cosine = cosine < 0.0 ? -1e-6 : 1e-6;
    v.params.clear();
    v.fills.clear();
    for (double o : offsets)
    {
      // At a right-angled corner the cosine is about 0.7071, so an offset of 10 is stored as about
      // 14.14 along the miter. Only this first value places the element in the methods here.
      v.params.push_back({o / cosine, 0.0});
      v.fills.push_back({});
    }
  }
}

OdResult OdDbMline::subTransformBy(const OdGeMatrix3d& xform)
{
  // Under unequal scaling the elements would not keep one common distance factor, so such a matrix
  // is refused before any change.
  if (!xform.isUniScaledOrtho())
    return eNotApplicable;
  const double s = xform.scale();
  const OdGeVector3d n = transformNormal(xform, m_normal);
  for (Vertex& v : m_vertices)
  {
    v.point.transformBy(xform);
    // transformBy changes its object in place, so it works on a copy and the old axis remains as
    // the fallback. Taking the unit vector again removes the scale.
    v.axis = unitOr(OdGeVector3d(v.axis).transformBy(xform), v.axis);
    v.miter = unitOr(OdGeVector3d(v.miter).transformBy(xform), v.miter);
    for (std::vector<double>& p : v.params)
      for (double& x : p)
        x *= s;
    for (std::vector<double>& p : v.fills)
      for (double& x : p)
        x *= s;
  }
  m_normal = n;
  // Parameters were scaled directly, without layOut, which keeps values read from a file. The
  // scale must follow them, or the next layout would return to the old size.
  m_scale *= s;
  return eOk;
}

OdResult OdDbMline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  if (m_vertices.empty())
    return eInvalidExtents;
  OdGeExtents3d box;
  for (const Vertex& v : m_vertices)
  {
    box.addPoint(v.point);
    // Elements run straight between their points at the vertices, so these points bound them. The
    // vertices count too, even where no element passes through them; caps add nothing.
    for (const std::vector<double>& p : v.params)
      box.addPoint(v.point + v.miter * (p.empty() ? 0.0 : p[0]));
  }
  extents = box;
  return eOk;
}

// Gives one line for each element on each segment: three vertices with two elements yield 4 lines
// when open and 6 when closed. Caps and fills produce no entities.
OdResult OdDbMline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const std::size_t n = m_vertices.size();
  if (n < 2)
    return eNotApplicable;
  const bool closed = (m_flags & kClosed) != 0 && n > 2;
  const std::size_t segs = closed ? n : n - 1;
  const std::size_t elements = m_vertices[0].params.size();
  for (std::size_t e = 0; e < elements; ++e)
  {
    for (std::size_t i = 0; i < segs; ++i)
    {
      const Vertex& a = m_vertices[i];
      // The remainder leads the last segment of a closed line back to vertex 0.
      const Vertex& b = m_vertices[(i + 1) % n];
      // Lists read from a file can differ in length between vertices; an element missing at either
      // end gets no line there.
      if (e >= a.params.size() || e >= b.params.size())
        continue;
      OdDbLinePtr pLine = OdDbLine::createObject();
      pLine->setPropertiesFrom(this);
      pLine->setStartPoint(a.point + a.miter * (a.params[e].empty() ? 0.0 : a.params[e][0]));
      pLine->setEndPoint(b.point + b.miter * (b.params[e].empty() ? 0.0 : b.params[e][0]));
      entitySet.push_back(OdRxObjectPtr(pLine));
    }
  }
  return eOk;
}

OdResult OdDbMline::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_vertices.empty() ? OdGePoint3d() : m_vertices[0].point, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

// Puts the fields back to defaults first, so groups absent from the file leave no old values. It
// does not call layOut: axes, miters and parameters stay as the file gives them until a setter
// rebuilds them.
OdResult OdDbMline::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbMline"))
    return eBadDxfSequence;
  m_styleId.setNull();
  m_styleName = L"STANDARD";
  m_scale = 1.0;
  m_justification = Mline::kTop;
  m_flags = kHasVertex;
  m_numElements = 0;
  m_normal = OdGeVector3d::kZAxis;
  m_vertices.clear();
  // the element lists of the current vertex: 74 and 75 give their counts
  int element = -1, paramsLeft = 0, fillsLeft = 0;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    // Fetched again for each item, because adding a vertex may move the vector's storage and leave
    // an older pointer dangling.
    Vertex* pV = m_vertices.empty() ? nullptr : &m_vertices.back();
    switch (code)
    {
    case 2: m_styleName = pFiler->rdString(); break;
    case 340: m_styleId = pFiler->rdObjectId(); break;
    case 40: m_scale = pFiler->rdDouble(); break;
    case 70: m_justification = pFiler->rdInt16(); break;
    case 71: m_flags = pFiler->rdInt16(); break;
    case 72: pFiler->rdInt16(); break; // counts follow from the lists
    case 73: m_numElements = pFiler->rdInt16(); break;
    case 10:
    {
      OdGePoint3d p;
      pFiler->rdPoint3d(p); // the first vertex again
      break;
    }
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      m_normal = readNormal(n);
      break;
    }
    case 11:
    {
      Vertex v;
      pFiler->rdPoint3d(v.point);
      m_vertices.push_back(v);
      // Marks that no element is open yet. The counts left from the previous vertex are not
      // cleared, so this is what keeps stray values out of empty lists.
      element = -1;
      break;
    }
    case 12:
      if (pV)
        pFiler->rdVector3d(pV->axis);
      break;
    case 13:
      if (pV)
        pFiler->rdVector3d(pV->miter);
      break;
    case 74:
      if (!pV)
        break;
      // A negative count is treated as 0, so the values after it are ignored.
      paramsLeft = std::max<int>(0, pFiler->rdInt16());
      ++element;
      // Both lists grow together here, so they stay equally long even if group 75 never follows.
      pV->params.emplace_back();
      pV->fills.emplace_back();
      break;
    case 41:
      // Values beyond the announced count are dropped: after a 74 of 2, a third 41 is ignored.
      if (!pV || element < 0 || paramsLeft <= 0)
        break;
      pV->params.back().push_back(pFiler->rdDouble());
      --paramsLeft;
      break;
    case 75:
      if (!pV || element < 0)
        break;
      fillsLeft = std::max<int>(0, pFiler->rdInt16());
      break;
    case 42:
      if (!pV || element < 0 || fillsLeft <= 0)
        break;
      pV->fills.back().push_back(pFiler->rdDouble());
      --fillsLeft;
      break;
    default: break;
    }
  }
  return eOk;
}

// The name of the style that opens takes precedence over the stored one, which serves only when
// the id leads to no style.
void OdDbMline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbMline");
  OdString name = m_styleName;
  OdDbMlineStylePtr pStyle = OdDbMlineStyle::cast(m_styleId.openObject(OdDb::kForRead));
  if (!pStyle.isNull())
    name = pStyle->name();
  pFiler->wrString(2, name);
  if (!m_styleId.isNull())
    pFiler->wrObjectId(340, m_styleId);
  pFiler->wrDouble(40, m_scale);
  pFiler->wrInt16(70, m_justification);
  pFiler->wrInt16(71, m_flags);
  pFiler->wrInt16(72, OdInt16(m_vertices.size()));
  pFiler->wrInt16(73, m_numElements);
  pFiler->wrPoint3d(10, m_vertices.empty() ? OdGePoint3d() : m_vertices[0].point);
  pFiler->wrVector3d(210, m_normal);
  for (const Vertex& v : m_vertices)
  {
    pFiler->wrPoint3d(11, v.point);
    pFiler->wrVector3d(12, v.axis);
    pFiler->wrVector3d(13, v.miter);
    // The order matters to dxfInFields: 74 opens an element, and its 41, 75 and 42 groups are then
    // added to that element.
    for (std::size_t e = 0; e < v.params.size(); ++e)
    {
      pFiler->wrInt16(74, OdInt16(v.params[e].size()));
      for (double x : v.params[e])
        pFiler->wrDouble(41, x);
      const std::vector<double> none;
      const std::vector<double>& fills = e < v.fills.size() ? v.fills[e] : none;
      pFiler->wrInt16(75, OdInt16(fills.size()));
      for (double x : fills)
        pFiler->wrDouble(42, x);
    }
  }
}
