/*
 * Stores a planar polyline as 2D vertices that share one elevation, normal and thickness, and
 * turns them into world geometry on demand. Points are kept apart from the rarer bulges, widths
 * and identifiers, which get storage only once a vertex needs them. Public methods check access
 * and index, then go through the vertex container; queries, curve geometry and explosion walk the
 * same segments, where segment i runs from vertex i to the next one and wraps round when closed.
 * Reading fills the container group by group, and writing mirrors it.
 */
#include "db/core/DbMarkerName.h"
#include "DbCurveGeometry.h"
#include "DbEntityUtil.h"
#include "DbExtentsOf.h"

#include <kit/DbEntityKind.h>
#include <kit/DbArc.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/GeLineSeg3d.h>

using namespace OdDbEntityUtil;

ODDB_DEFINE_MEMBERS(OdDbPolyline, OdDbCurve, L"AcDbPolyline", L"LWPOLYLINE", L"")

// Most of a large drawing's objects are of these classes, and malloc gives n
// bytes a chunk of n + 8 rounded up to 16: a field that takes one past this
// size costs 16 bytes an object.
static_assert(sizeof(void*) != 8 || sizeof(OdDbPolyline) <= 136, "a polyline fits a chunk of 144 bytes");

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindPolyline(&OdDbPolyline::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// The circle of a bulged segment in the plane: centre and radius.
void bulgeCircle(const OdGePoint2d& p0, const OdGePoint2d& p1, double bulge, OdGePoint2d& center, double& radius)
{
  // The chord length and the bulge are both divisors, so callers must rule out coincident ends and
  // a zero bulge, as subExplode does.
  const OdGeVector2d chord = p1 - p0;
  const double c = chord.length();
  const OdGeVector2d u = chord / c;
  const OdGeVector2d left(-u.y, u.x);
  // This is the signed distance from the middle of the chord to the centre, positive to the left.
  // From (0,0) to (2,0) with bulge 0.5 it is 0.75, so the centre is (1, 0.75) and the radius 1.25.
  // A negative bulge puts the centre on the other side, and so does a bulge beyond 1, where the
  // arc is more than half a circle.
  const double h = (c / 2.0) * ((1.0 - bulge * bulge) / (2.0 * bulge));
  center = OdGePoint2d((p0.x + p1.x) / 2.0, (p0.y + p1.y) / 2.0) + left * h;
  radius = c * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
}

// The signed area between a bulged segment and its chord (positive for
// counter-clockwise bulges).
double bulgeArea(const OdGePoint2d& p0, const OdGePoint2d& p1, double bulge)
{
  if (bulge == 0.0 || p0.isEqualTo(p1))
    return 0.0;
  // A bulge is the tangent of a quarter of the arc's angle. The area is the sector less the
  // triangle on the chord: a chord of 2 with bulge 1 gives an angle of pi, radius 1 and an area of
  // pi/2.
  const double theta = 4.0 * std::atan(std::fabs(bulge));
  const double c = p0.distanceTo(p1);
  const double r = c / (2.0 * std::sin(theta / 2.0));
  const double a = 0.5 * r * r * (theta - std::sin(theta));
  return bulge > 0.0 ? a : -a;
}
}

OdDbPolyline::OdDbPolyline() = default;

// --- The vertices ---

const OdDbPolyline::Vertex OdDbPolyline::Vertices::operator[](unsigned int i) const
{
  // The vertex is put together on the fly and returned by value, so changing the result does not
  // change the polyline; the setters do that. Without m_pRest the other fields keep the defaults
  // of a new Vertex.
  Vertex v;
  v.point = m_points[i];
  if (m_pRest)
  {
    const Rest& r = (*m_pRest)[i];
    v.bulge = r.bulge;
    v.startWidth = r.startWidth;
    v.endWidth = r.endWidth;
    v.id = r.id;
  }
  return v;
}

namespace
{
// A value the points alone cannot answer (a signed zero is kept as it is).
bool offZero(double v) { return v != 0.0 || std::signbit(v); }
}

OdDbPolyline::Vertices::Rest& OdDbPolyline::Vertices::rest(unsigned int i)
{
  // The second array is made when first needed and is sized to the points at once, so index i
  // means the same vertex in both. Every change to the number of points must be made in both
  // arrays.
  if (!m_pRest)
  {
    m_pRest.reset(new std::vector<Rest>);
    // Room is taken for as many entries as the points have, so vertices added within that capacity
    // do not move the second array.
    m_pRest->reserve(m_points.capacity());
    m_pRest->resize(m_points.size());
  }
  return (*m_pRest)[i];
}

void OdDbPolyline::Vertices::setBulge(unsigned int i, double bulge)
{
  // A zero needs no storage while there is no second array. Once the array exists, the zero must
  // be written, or the old bulge would remain.
  if (m_pRest || offZero(bulge))
    rest(i).bulge = bulge;
}

void OdDbPolyline::Vertices::setStartWidth(unsigned int i, double width)
{
  if (m_pRest || offZero(width))
    rest(i).startWidth = width;
}

void OdDbPolyline::Vertices::setEndWidth(unsigned int i, double width)
{
  if (m_pRest || offZero(width))
    rest(i).endWidth = width;
}

void OdDbPolyline::Vertices::setId(unsigned int i, OdInt32 id)
{
  if (m_pRest || id != 0)
    rest(i).id = id;
}

void OdDbPolyline::Vertices::insertAt(unsigned int i, const Vertex& v)
{
  // The point goes in first. If a setter below then creates the second array, rest() sizes it from
  // the points, so the new vertex already has its entry.
  m_points.insert(m_points.begin() + i, v.point);
  // An array that exists gets an empty entry at the same place, which moves the later vertices'
  // values along with their points; the setters then fill it.
  if (m_pRest)
    m_pRest->insert(m_pRest->begin() + i, Rest());
  setBulge(i, v.bulge);
  setStartWidth(i, v.startWidth);
  setEndWidth(i, v.endWidth);
  setId(i, v.id);
}

// The second array stays even if the values left in it are all zero; clear() is what gives it up.
void OdDbPolyline::Vertices::removeAt(unsigned int i)
{
  m_points.erase(m_points.begin() + i);
  if (m_pRest)
    m_pRest->erase(m_pRest->begin() + i);
}

void OdDbPolyline::Vertices::resize(unsigned int n)
{
  m_points.resize(n);
  if (m_pRest)
    m_pRest->resize(n);
}

void OdDbPolyline::Vertices::clear()
{
  m_points.clear();
  m_pRest.reset();
}

void OdDbPolyline::checkVertex(unsigned int index) const
{
  // The index is unsigned, so one comparison is enough, and an empty polyline refuses every index.
  if (index >= m_vertices.size())
    throw OdError(eInvalidIndex);
}

unsigned int OdDbPolyline::numSegs() const
{
  // Fewer than two vertices make no segment, closed or not. Three vertices make two segments when
  // open and three when closed, the last one running back to vertex 0.
  const unsigned int n = m_vertices.size();
  if (n < 2)
    return 0;
  return m_closed ? n : n - 1;
}

OdGePoint3d OdDbPolyline::toWorld(const OdGePoint2d& p) const
{
  return OdDbExtentsOf::polylineToWorld(p, m_elevation, m_extrusion.normal());
}

unsigned int OdDbPolyline::numVerts() const
{
  assertReadEnabled();
  return m_vertices.size();
}

void OdDbPolyline::addVertexAt(unsigned int index, const OdGePoint2d& point, double bulge, double startWidth,
                               double endWidth, OdInt32 vertexIdentifier)
{
  assertWriteEnabled();
  Vertex v;
  v.point = point;
  v.bulge = bulge;
  // A negative width asks for the polyline's constant width; zero is a real width and is kept.
  v.startWidth = startWidth < 0.0 ? m_constantWidth : startWidth;
  v.endWidth = endWidth < 0.0 ? m_constantWidth : endWidth;
  v.id = vertexIdentifier;
  // An index at or past the end appends and is not an error, unlike in the methods that use
  // checkVertex.
  if (index >= m_vertices.size())
    m_vertices.push_back(v);
  else
    m_vertices.insertAt(index, v);
}

void OdDbPolyline::removeVertexAt(unsigned int index)
{
  // The index is checked before write access is asked for, so a bad index throws before the object
  // is touched. The setters below keep the same order.
  checkVertex(index);
  assertWriteEnabled();
  m_vertices.removeAt(index);
}

// Without reuse all vertices go. With reuse the first numVerts stay and the list never grows: from
// five vertices, reset(true, 3) leaves three and reset(true, 8) leaves five.
void OdDbPolyline::reset(bool reuse, unsigned int numVerts)
{
  assertWriteEnabled();
  if (!reuse)
    m_vertices.clear();
  else if (numVerts < m_vertices.size())
    m_vertices.resize(numVerts);
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint2d& point) const
{
  assertReadEnabled();
  checkVertex(index);
  point = m_vertices.point(index);
}

void OdDbPolyline::getPointAt(unsigned int index, OdGePoint3d& point) const
{
  assertReadEnabled();
  checkVertex(index);
  // The 3D form lifts the stored point by the elevation and turns it by the normal; the 2D form
  // gives it as stored.
  point = toWorld(m_vertices.point(index));
}

void OdDbPolyline::setPointAt(unsigned int index, const OdGePoint2d& point)
{
  checkVertex(index);
  assertWriteEnabled();
  m_vertices.setPoint(index, point);
}

double OdDbPolyline::getBulgeAt(unsigned int index) const
{
  assertReadEnabled();
  checkVertex(index);
  return m_vertices.bulge(index);
}

void OdDbPolyline::setBulgeAt(unsigned int index, double bulge)
{
  checkVertex(index);
  assertWriteEnabled();
  m_vertices.setBulge(index, bulge);
}

void OdDbPolyline::getWidthsAt(unsigned int index, double& startWidth, double& endWidth) const
{
  assertReadEnabled();
  checkVertex(index);
  startWidth = m_vertices[index].startWidth;
  endWidth = m_vertices[index].endWidth;
}

void OdDbPolyline::setWidthsAt(unsigned int index, double startWidth, double endWidth)
{
  checkVertex(index);
  assertWriteEnabled();
  m_vertices.setStartWidth(index, startWidth);
  m_vertices.setEndWidth(index, endWidth);
  // The vertices may now differ in width, so the constant width is dropped. A vertex added later
  // with a negative width then gets 0.
  m_constantWidth = 0.0;
}

OdInt32 OdDbPolyline::getVertexIdentifierAt(unsigned int index) const
{
  assertReadEnabled();
  checkVertex(index);
  return m_vertices[index].id;
}

void OdDbPolyline::setVertexIdentifierAt(unsigned int index, OdInt32 vertexIdentifier)
{
  checkVertex(index);
  assertWriteEnabled();
  m_vertices.setId(index, vertexIdentifier);
}

OdDbPolyline::SegType OdDbPolyline::segType(unsigned int index) const
{
  assertReadEnabled();
  const unsigned int n = m_vertices.size();
  // The number of vertices is looked at before the index, so an empty polyline gives kEmpty and a
  // single vertex gives kPoint for any index.
  if (n == 0)
    return kEmpty;
  if (n == 1)
    return kPoint;
  if (index >= numSegs())
    return kEmpty;
  const Vertex& a = m_vertices[index];
  // The remainder wraps the closing segment round: with four vertices, segment 3 ends at vertex 0.
  const Vertex& b = m_vertices[(index + 1) % n];
  // Coincident ends are tested before the bulge, because a bulge on a chord of no length describes
  // no arc. getArcSegAt relies on this to refuse such segments.
  if (a.point.isEqualTo(b.point))
    return kCoincident;
  return a.bulge != 0.0 ? kArc : kLine;
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg3d& segment) const
{
  assertReadEnabled();
  if (index >= numSegs())
    return eInvalidIndex;
  const unsigned int n = m_vertices.size();
  // Both ends are converted with the same elevation and normal, so the segment lies in the
  // polyline's plane.
  segment.set(toWorld(m_vertices.point(index)), toWorld(m_vertices.point((index + 1) % n)));
  return eOk;
}

OdResult OdDbPolyline::getLineSegAt(unsigned int index, OdGeLineSeg2d& segment) const
{
  assertReadEnabled();
  if (index >= numSegs())
    return eInvalidIndex;
  const unsigned int n = m_vertices.size();
  segment.set(m_vertices.point(index), m_vertices.point((index + 1) % n));
  return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc3d& arc) const
{
  assertReadEnabled();
  if (index >= numSegs())
    return eInvalidIndex;
  // A valid index may still belong to a line or to coincident points; eNotApplicable tells that
  // apart from eInvalidIndex.
  if (segType(index) != kArc)
    return eNotApplicable;
  const unsigned int n = m_vertices.size();
  arc.set(toWorld(m_vertices.point(index)), toWorld(m_vertices.point((index + 1) % n)), m_vertices.bulge(index),
          m_extrusion.normal());
  return eOk;
}

OdResult OdDbPolyline::getArcSegAt(unsigned int index, OdGeCircArc2d& arc) const
{
  assertReadEnabled();
  if (index >= numSegs())
    return eInvalidIndex;
  if (segType(index) != kArc)
    return eNotApplicable;
  const unsigned int n = m_vertices.size();
  arc.set(m_vertices.point(index), m_vertices.point((index + 1) % n), m_vertices.bulge(index));
  return eOk;
}

bool OdDbPolyline::onSegAt(unsigned int index, const OdGePoint2d& point, double& param) const
{
  assertReadEnabled();
  if (index >= numSegs())
    return false;
  OdDbCurveGeometry g;
  const unsigned int n = m_vertices.size();
  // One segment is built with the parameters index to index + 1, as subGetGeometry numbers them,
  // so the result is a parameter of the whole polyline. For segment 2, values run from 2 to 3.
  g.addBulgeSegment(toWorld(m_vertices.point(index)), toWorld(m_vertices.point((index + 1) % n)),
                    m_vertices.bulge(index), m_extrusion.normal(), index, index + 1.0);
  double cp = 0.0;
  // The test is made in world coordinates. On a miss param is left as the caller had it.
  if (!g.pieces[0].curve->isOn(toWorld(point), cp, OdGeTol(1e-9)))
    return false;
  param = g.pieces[0].toEntity(cp);
  return true;
}

bool OdDbPolyline::isOnlyLines() const
{
  assertReadEnabled();
  // Only bulges that shape a segment count. On an open polyline the last vertex starts no segment,
  // so its bulge is not looked at here, whereas hasBulges looks at every vertex.
  for (unsigned int i = 0; i < numSegs(); ++i)
  {
    if (m_vertices.bulge(i) != 0.0)
      return false;
  }
  return true;
}

void OdDbPolyline::setClosed(bool closed)
{
  assertWriteEnabled();
  m_closed = closed;
}

bool OdDbPolyline::isClosed() const
{
  assertReadEnabled();
  return m_closed;
}

bool OdDbPolyline::hasPlinegen() const
{
  assertReadEnabled();
  return m_plinegen;
}

void OdDbPolyline::setPlinegen(bool plinegen)
{
  assertWriteEnabled();
  m_plinegen = plinegen;
}

double OdDbPolyline::getConstantWidth() const
{
  assertReadEnabled();
  // The stored width answers only for an empty polyline. Otherwise the vertices decide: it is
  // their common width, or 0 as soon as one start or end differs, so 0 can mean either no width or
  // mixed widths.
  if (m_vertices.isEmpty())
    return m_constantWidth;
  const double w = m_vertices[0].startWidth;
  for (const Vertex& v : m_vertices)
  {
    if (v.startWidth != w || v.endWidth != w)
      return 0.0;
  }
  return w;
}

void OdDbPolyline::setConstantWidth(double width)
{
  assertWriteEnabled();
  // The value is kept as the default for vertices added later and is also copied to the existing
  // ones, so both sources agree.
  m_constantWidth = width;
  for (unsigned int i = 0; i < m_vertices.size(); ++i)
  {
    m_vertices.setStartWidth(i, width);
    m_vertices.setEndWidth(i, width);
  }
}

double OdDbPolyline::elevation() const
{
  assertReadEnabled();
  return m_elevation;
}

void OdDbPolyline::setElevation(double elevation)
{
  assertWriteEnabled();
  m_elevation = elevation;
}

double OdDbPolyline::thickness() const
{
  assertReadEnabled();
  return m_extrusion.thickness();
}

void OdDbPolyline::setThickness(double thickness)
{
  assertWriteEnabled();
  m_extrusion.setThickness(thickness);
}

OdGeVector3d OdDbPolyline::normal() const
{
  assertReadEnabled();
  return m_extrusion.normal();
}

void OdDbPolyline::setNormal(const OdGeVector3d& normal)
{
  // The unit vector is made before write access is checked, so if unitNormal throws, the polyline
  // is unchanged.
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_extrusion.setNormal(n);
}

bool OdDbPolyline::hasWidth() const
{
  assertReadEnabled();
  for (const Vertex& v : m_vertices)
  {
    if (v.startWidth != 0.0 || v.endWidth != 0.0)
      return true;
  }
  return false;
}

bool OdDbPolyline::hasBulges() const
{
  assertReadEnabled();
  for (const Vertex& v : m_vertices)
  {
    if (v.bulge != 0.0)
      return true;
  }
  return false;
}

OdResult OdDbPolyline::getArea(double& area) const
{
  assertReadEnabled();
  const unsigned int n = m_vertices.size();
  double sum = 0.0;
  // The loop covers every vertex and wraps round, so the area of an open polyline is measured as
  // if a straight line closed it. With no vertices the area is 0.
  for (unsigned int i = 0; i < n; ++i)
  {
    const OdGePoint2d& a = m_vertices.point(i);
    const OdGePoint2d& b = m_vertices.point((i + 1) % n);
    sum += (a.x * b.y - b.x * a.y) / 2.0;
    // The bulge's area is added only for real segments; the line that closes an open polyline is
    // straight. Vertices (0,0) and (2,0), closed, both with bulge 1, give 0 from the corners and
    // pi/2 twice, the area of a circle of radius 1.
    if (i < numSegs())
      sum += bulgeArea(a, b, m_vertices.bulge(i));
  }
  // Clockwise outlines sum to a negative value. The sign is dropped only at the end, since the
  // bulge areas need it to add to or take from the polygon.
  area = std::fabs(sum);
  return eOk;
}

bool OdDbPolyline::subGetGeometry(OdDbCurveGeometry& geometry, bool) const
{
  const unsigned int n = m_vertices.size();
  if (n == 0)
    return false;
  // A single vertex has no segment but still has a place, so a line of no length stands for it.
  if (n == 1)
  {
    const OdGePoint3d p = toWorld(m_vertices.point(0));
    geometry.add(new OdGeLineSeg3d(p, p), 0.0, 0.0, 0.0, 1.0);
    return true;
  }
  // Each segment spans one unit of parameter, so vertex i lies at parameter i.
  for (unsigned int i = 0; i < numSegs(); ++i)
    geometry.addBulgeSegment(toWorld(m_vertices.point(i)), toWorld(m_vertices.point((i + 1) % n)),
                             m_vertices.bulge(i), m_extrusion.normal(), i, i + 1.0);
  return true;
}

OdResult OdDbPolyline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  // The vertices are handed over through callbacks, so the shared routine needs no knowledge of
  // how they are stored.
  return OdDbExtentsOf::polyline(
      m_vertices.size(), m_closed, m_elevation, m_extrusion.normal(), [this](unsigned i) { return m_vertices.point(i); },
      [this](unsigned i) { return m_vertices.bulge(i); },
      [this](unsigned i) { return std::make_pair(m_vertices[i].startWidth, m_vertices[i].endWidth); }, extents);
}

OdResult OdDbPolyline::subTransformBy(const OdGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho())
  {
    // arcs and widths do not survive a stretch
    if (hasBulges() || hasWidth())
      return eNotApplicable;
  }
  double stretch = 1.0;
  const OdGeVector3d n = transformNormal(xform, m_extrusion.normal(), &stretch);
  const OdGeMatrix3d toOcs = worldToOcs(n);
  // The new vertices are built aside, because toWorld below still needs the old elevation and
  // normal. Assigning those members before the loop ends would convert the remaining points
  // wrongly.
  Vertices vertices;
  vertices.reserve(m_vertices.size());
  for (const Vertex& v : m_vertices)
    vertices.push_back(v);
  double elevation = m_elevation;
  for (unsigned int i = 0; i < vertices.size(); ++i)
  {
    OdGePoint3d p = toWorld(vertices.point(i));
    p.transformBy(xform);
    p.transformBy(toOcs);
    vertices.setPoint(i, OdGePoint2d(p.x, p.y));
    // All vertices share one plane, and the new coordinates follow its new normal, so the first
    // vertex's height serves for all.
    if (i == 0)
      elevation = p.z;
  }
  // Without vertices there is no point to take the height from, so the plane's own origin is
  // carried through the same steps.
  if (vertices.isEmpty())
  {
    OdGePoint3d p = toWorld(OdGePoint2d());
    p.transformBy(xform);
    elevation = p.transformBy(toOcs).z;
  }
  // Widths are lengths in the plane and grow with the scale: a width of 2 under a scale of 3
  // becomes 6. After a stretch that is not uniform there are only zero widths to multiply.
  const double scale = xform.scale();
  for (unsigned int i = 0; i < vertices.size(); ++i)
  {
    const Vertex v = vertices[i];
    vertices.setStartWidth(i, v.startWidth * scale);
    vertices.setEndWidth(i, v.endWidth * scale);
  }
  m_vertices = std::move(vertices);
  m_elevation = elevation;
  m_extrusion.setNormal(n);
  m_extrusion.setThickness(m_extrusion.thickness() * (stretch));
  m_constantWidth *= scale;
  return eOk;
}

OdResult OdDbPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  const unsigned int n = m_vertices.size();
  for (unsigned int i = 0; i < numSegs(); ++i)
  {
    const OdGePoint2d& a = m_vertices.point(i);
    const OdGePoint2d& b = m_vertices.point((i + 1) % n);
    const double bulge = m_vertices.bulge(i);
    // bulgeCircle divides by the bulge and by the chord length, so straight segments and those
    // with coincident ends become lines.
    if (bulge != 0.0 && !a.isEqualTo(b))
    {
      OdGePoint2d c;
      double r = 0.0;
      bulgeCircle(a, b, bulge, c, r);
      const double angA = std::atan2(a.y - c.y, a.x - c.x);
      const double angB = std::atan2(b.y - c.y, b.x - c.x);
      OdDbArcPtr pArc = OdDbArc::createObject();
      pArc->setPropertiesFrom(this);
      pArc->setNormal(m_extrusion.normal());
      pArc->setCenter(toWorld(c));
      pArc->setRadius(r);
      pArc->setThickness(m_extrusion.thickness());
      // An arc runs counter-clockwise from start to end, so a negative bulge swaps the angles.
      // From (0,0) to (2,0) the centre is (1,0) for bulge 1 or -1: bulge 1 runs from pi to 0 below
      // the chord, and bulge -1 from 0 to pi above it.
      pArc->setStartAngle(bulge > 0.0 ? angA : angB);
      pArc->setEndAngle(bulge > 0.0 ? angB : angA);
      // The pieces are appended in segment order, and what the caller's array already held stays.
      entitySet.push_back(OdRxObjectPtr(pArc.get()));
    }
    else
    {
      OdDbLinePtr pLine = OdDbLine::createObject();
      pLine->setPropertiesFrom(this);
      pLine->setNormal(m_extrusion.normal());
      pLine->setStartPoint(toWorld(a));
      pLine->setEndPoint(toWorld(b));
      pLine->setThickness(m_extrusion.thickness());
      entitySet.push_back(OdRxObjectPtr(pLine.get()));
    }
  }
  return eOk;
}

OdResult OdDbPolyline::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  // The plane passes through the polyline's own origin lifted by the elevation, so this works
  // without vertices too.
  plane.set(toWorld(OdGePoint2d()), m_extrusion.normal());
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbPolyline::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(OD_DB_MARKER(L"AcDbPolyline")))
    return eBadDxfSequence;
  // The object may hold earlier data, and absent groups mean defaults, so everything is reset
  // before the first group is read.
  m_vertices.clear();
  m_extrusion.set(OdGeVector3d::kZAxis, 0.0);
  m_elevation = m_constantWidth = 0.0;
  m_closed = m_plinegen = false;
  bool hasConstant = false;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 90:
    {
      const OdInt32 count = pFiler->rdInt32();
      // The count only reserves room; the vertices themselves come from the groups 10. The limits
      // keep a damaged count from asking for a huge block, and a wrong count does no other harm.
      if (count > 0 && count < 10000000)
        m_vertices.reserve(OdUInt32(count));
      break;
    }
    case 70:
    {
      const OdInt16 flags = pFiler->rdInt16();
      m_closed = (flags & 1) != 0;
      m_plinegen = (flags & 128) != 0;
      break;
    }
    case 43: m_constantWidth = pFiler->rdDouble(); hasConstant = true; break;
    case 38: m_elevation = pFiler->rdDouble(); break;
    case 39: m_extrusion.setThickness(pFiler->rdDouble()); break;
    case 10:
    {
      Vertex v;
      OdGePoint2d p;
      pFiler->rdPoint2d(p);
      v.point = p;
      // A new vertex starts with the constant width read so far, so group 43 must come before the
      // vertices to reach them; dxfOutFields writes it there. Groups 40 and 41 then override it.
      v.startWidth = v.endWidth = m_constantWidth;
      m_vertices.push_back(v);
      break;
    }
    case 40:
      // Groups 40, 41, 42 and 91 belong to the latest group 10. Before the first vertex there is
      // nothing to set, and index size - 1 would wrap round, so they are passed over.
      if (!m_vertices.isEmpty())
        m_vertices.setStartWidth(m_vertices.size() - 1, pFiler->rdDouble());
      break;
    case 41:
      if (!m_vertices.isEmpty())
        m_vertices.setEndWidth(m_vertices.size() - 1, pFiler->rdDouble());
      break;
    case 42:
      if (!m_vertices.isEmpty())
        m_vertices.setBulge(m_vertices.size() - 1, pFiler->rdDouble());
      break;
    case 91:
      if (!m_vertices.isEmpty())
        m_vertices.setId(m_vertices.size() - 1, pFiler->rdInt32());
      break;
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      m_extrusion.setNormal(readNormal(n));
      break;
    }
    default: break;
    }
  }
  if (!hasConstant)
    m_constantWidth = 0.0;
  return eOk;
}

void OdDbPolyline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(OD_DB_MARKER(L"AcDbPolyline"));
  pFiler->wrInt32(90, OdInt32(m_vertices.size()));
  // Bit 1 is closed and bit 128 is the linetype generation flag, so both together are written as
  // 129.
  pFiler->wrInt16(70, OdInt16((m_closed ? 1 : 0) | (m_plinegen ? 128 : 0)));
  bool uniform = true;
  // Every width is compared with the stored constant and not just with the others: a constant of 0
  // with all widths at 2 is not uniform, so the widths go out vertex by vertex.
  for (const Vertex& v : m_vertices)
    uniform = uniform && v.startWidth == m_constantWidth && v.endWidth == m_constantWidth;
  // A constant that is not zero is written even when the widths differ. The groups 40 and 41 that
  // follow each vertex then take precedence on reading.
  if (uniform || m_constantWidth != 0.0)
    pFiler->wrDouble(43, m_constantWidth);
  if (m_elevation != 0.0)
    pFiler->wrDouble(38, m_elevation);
  wrThickness(pFiler, m_extrusion.thickness());
  const bool writeWidths = !uniform;
  for (const Vertex& v : m_vertices)
  {
    // The point has to come before its widths, bulge and identifier, since the reader gives those
    // groups to the last vertex it has added.
    pFiler->wrPoint2d(10, v.point);
    if (writeWidths)
    {
      pFiler->wrDouble(40, v.startWidth);
      pFiler->wrDouble(41, v.endWidth);
    }
    // Zero bulges and identifiers are left out; a vertex starts without them on reading.
    if (v.bulge != 0.0)
      pFiler->wrDouble(42, v.bulge);
    if (v.id != 0)
      pFiler->wrInt32(91, v.id);
  }
  wrNormal(pFiler, m_extrusion.normal());
}
