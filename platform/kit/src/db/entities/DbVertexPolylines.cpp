// 2-D and 3-D polylines: the vertices they own and their geometry.
#include "DbCurveGeometry.h"
#include "DbEntityUtil.h"
#include "DbVertexListAccess.h"

#include <kit/DbEntityKind.h>
#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>

using namespace OdDbEntityUtil;

ODDB_DEFINE_MEMBERS(OdDb2dPolyline, OdDbCurve, L"AcDb2dPolyline", L"POLYLINE", L"")
ODDB_DEFINE_MEMBERS(OdDb3dPolyline, OdDbCurve, L"AcDb3dPolyline", L"POLYLINE", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kind2dPolyline(&OdDb2dPolyline::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kind3dPolyline(&OdDb3dPolyline::desc, OdDbEntityKind::kAlsoR12);

// Both polylines keep an OdDbPolylineVertexList in m_vertices and leave ownership, order and
// filing of the vertices to these helpers.
typedef OdDbPolylineVertexAccess Access;

// 2-D polyline.

OdDb2dPolyline::OdDb2dPolyline() = default;
OdDb2dPolyline::~OdDb2dPolyline() = default;

// The index 0xFFFFFFFF lies past the end of the list, which insert() takes as "append". The id
// returned is null until the polyline is in a database.
OdDbObjectId OdDb2dPolyline::appendVertex(OdDbVertex* pVertex)
{
  Access::checkVertex(pVertex, OdDb2dVertex::desc());
  return Access::insert(this, m_vertices, 0xFFFFFFFFu, pVertex);
}

// The new vertex goes behind the one named; a null id puts it at the front, and an id that is not
// in the list raises eInvalidInput.
OdDbObjectId OdDb2dPolyline::insertVertexAt(const OdDbObjectId& indexVertexId, OdDbVertex* pNewVertex)
{
  Access::checkVertex(pNewVertex, OdDb2dVertex::desc());
  return Access::insertAfter(this, m_vertices, indexVertexId, pNewVertex);
}

// A null index vertex becomes a null id and so means "at the front".
OdDbObjectId OdDb2dPolyline::insertVertexAt(const OdDbVertex* pIndexVertex, OdDbVertex* pNewVertex)
{
  return insertVertexAt(pIndexVertex ? pIndexVertex->objectId() : OdDbObjectId(), pNewVertex);
}

OdDbObjectIteratorPtr OdDb2dPolyline::vertexIterator() const
{
  assertReadEnabled();
  return Access::iterator(this, m_vertices);
}

OdDbSequenceEndPtr OdDb2dPolyline::openSequenceEnd(OdDb::OpenMode openMode) const
{
  assertReadEnabled();
  return Access::sequenceEnd(this, m_vertices, openMode);
}

// Opens the vertices to count them, so the cost grows with the polyline; keep the result rather
// than calling it in a loop. Pending vertices and spline control vertices count, erased ones do
// not.
unsigned int OdDb2dPolyline::numVertices() const
{
  assertReadEnabled();
  return unsigned(Access::live(m_vertices, OdDb::kForRead).size());
}

void OdDb2dPolyline::makeClosed()
{
  assertWriteEnabled();
  m_closed = true;
}

void OdDb2dPolyline::makeOpen()
{
  assertWriteEnabled();
  m_closed = false;
}

// The flag alone decides: a polyline whose last vertex lies on its first is still open until
// makeClosed().
bool OdDb2dPolyline::isClosed() const
{
  assertReadEnabled();
  return m_closed;
}

OdDb::Poly2dType OdDb2dPolyline::polyType() const
{
  assertReadEnabled();
  return OdDb::Poly2dType(m_polyType);
}

void OdDb2dPolyline::setPolyType(OdDb::Poly2dType type)
{
  assertWriteEnabled();
  m_polyType = OdUInt8(type);
}

double OdDb2dPolyline::elevation() const
{
  assertReadEnabled();
  return m_elevation;
}

void OdDb2dPolyline::setElevation(double elevation)
{
  assertWriteEnabled();
  m_elevation = elevation;
}

double OdDb2dPolyline::thickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void OdDb2dPolyline::setThickness(double thickness)
{
  assertWriteEnabled();
  m_thickness = thickness;
}

OdGeVector3d OdDb2dPolyline::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDb2dPolyline::setNormal(const OdGeVector3d& normal)
{
  // Normalized before the write check, so the member is assigned a ready unit vector in one step.
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_normal = n;
}

double OdDb2dPolyline::defaultStartWidth() const
{
  assertReadEnabled();
  return m_defaultStartWidth;
}

void OdDb2dPolyline::setDefaultStartWidth(double width)
{
  assertWriteEnabled();
  m_defaultStartWidth = width;
}

double OdDb2dPolyline::defaultEndWidth() const
{
  assertReadEnabled();
  return m_defaultEndWidth;
}

void OdDb2dPolyline::setDefaultEndWidth(double width)
{
  assertWriteEnabled();
  m_defaultEndWidth = width;
}

bool OdDb2dPolyline::isLinetypeGenerationOn() const
{
  assertReadEnabled();
  return m_plinegen;
}

void OdDb2dPolyline::setLinetypeGenerationOn()
{
  assertWriteEnabled();
  m_plinegen = true;
}

void OdDb2dPolyline::setLinetypeGenerationOff()
{
  assertWriteEnabled();
  m_plinegen = false;
}

// Vertex positions are held in the plane's own coordinates, and the polyline's elevation replaces
// their z. With elevation 5 and a Z normal, a vertex at (1,2,9) comes out at (1,2,5); with another
// normal the point is then turned into world coordinates.
OdGePoint3d OdDb2dPolyline::vertexPosition(const OdDb2dVertex& vertex) const
{
  assertReadEnabled();
  OdGePoint3d p = vertex.position();
  p.z = m_elevation;
  if (!isZAxis(m_normal))
    p.transformBy(ocsToWorld(m_normal));
  return p;
}

// The base class's copy does not bring the vertices, because copy filers carry no ids for them.
// The copies made here wait as pending and get ids when the clone is in a database and its list is
// flushed.
OdRxObjectPtr OdDb2dPolyline::clone() const
{
  OdRxObjectPtr pCopy = OdDbCurve::clone();
  OdDb2dPolyline* p = static_cast<OdDb2dPolyline*>(pCopy.get());
  Access::cloneInto(m_vertices, p->m_vertices);
  return pCopy;
}

// The moment when vertices appended before the polyline joined its database get their ids. It
// comes before the base class's close, while the polyline is still open.
void OdDb2dPolyline::subClose()
{
  Access::flush(this, m_vertices);
  OdDbCurve::subClose();
}

void OdDb2dPolyline::subPropagateToSubents() { Access::propagate(this, m_vertices); }

// Builds one piece for each segment between the vertices that lie on the curve; spline control
// vertices merely shape it and are skipped.
bool OdDb2dPolyline::subGetGeometry(OdDbCurveGeometry& geometry, bool) const
{
  std::vector<OdGePoint3d> pts;
  std::vector<double> bulges;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForRead))
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(p);
    if (v.isNull() || v->vertexType() == OdDb::k2dSplineCtlVertex)
      continue;
    pts.push_back(vertexPosition(*v));
    bulges.push_back(v->bulge());
  }
  if (pts.empty())
    return false;
  // A lone vertex becomes a line of no length with the parameter range 0 to 0, so the polyline
  // still has a place.
  if (pts.size() == 1)
  {
    geometry.add(new OdGeLineSeg3d(pts[0], pts[0]), 0.0, 0.0, 0.0, 1.0);
    return true;
  }
  const std::size_t n = pts.size();
  // Four vertices give three segments when open and four when closed. In the closed case the last
  // one runs from vertex 3 to (3 + 1) % 4 = 0.
  const std::size_t segs = m_closed ? n : n - 1;
  // Segment i covers the parameters i to i + 1, so 2.5 lies halfway along the third segment's
  // range. The bulge is that of the vertex where the segment starts.
  for (std::size_t i = 0; i < segs; ++i)
    geometry.addBulgeSegment(pts[i], pts[(i + 1) % n], bulges[i], m_normal, double(i), double(i + 1));
  return true;
}

// Starts from the box of the centre line and grows it by the widths. Fitted and splined polylines
// keep the plain centre line box.
OdResult OdDb2dPolyline::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdResult result = OdDbCurve::subGetGeomExtents(extents);
  if (result != eOk || m_polyType != OdDb::k2dSimplePoly)
    return result;
  struct Corner
  {
    OdGePoint3d point;
    double bulge, start, end;
  };
  std::vector<Corner> corners;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForRead))
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(p);
    if (v.isNull() || v->vertexType() == OdDb::k2dSplineCtlVertex)
      continue;
    // A width of zero at a vertex means that the polyline's default applies, for the start and the
    // end separately.
    corners.push_back({vertexPosition(*v), v->bulge(), v->startWidth() != 0.0 ? v->startWidth() : m_defaultStartWidth,
                       v->endWidth() != 0.0 ? v->endWidth() : m_defaultEndWidth});
  }
  const std::size_t n = corners.size();
  // The test for fewer than two corners also keeps n - 1 from wrapping round when there are none,
  // as the type is unsigned.
  const std::size_t segs = n < 2 ? 0 : (m_closed ? n : n - 1);
  // One width above zero is enough, since a segment may taper to a point.
  for (std::size_t i = 0; i < segs; ++i)
    if (corners[i].start != 0.0 || corners[i].end != 0.0)
      OdDbCurvePieceExtents::addWideSegment(corners[i].point, corners[(i + 1) % n].point, corners[i].bulge,
                                            corners[i].start, corners[i].end, m_normal, extents);
  // The mitres where straight wide segments meet.
  const auto wide = [](const Corner& c) { return c.start != 0.0 || c.end != 0.0; };
  // Visits the corners where two segments meet. With four vertices an open polyline has them at 1
  // and 2; a closed one also at 3 and, with i = 4, at 4 % 4 = 0, where the last segment meets the
  // first.
  for (std::size_t i = 1; n > 2 && i < (m_closed ? n + 1 : n - 1); ++i)
  {
    const Corner &before = corners[i - 1], &at = corners[i % n], &after = corners[(i + 1) % n];
    // The mitre depends on the width with which the first segment ends and the one with which the
    // next begins. Arcs on either side are left out.
    if (before.bulge == 0.0 && at.bulge == 0.0 && wide(before) && wide(at))
      OdDbCurvePieceExtents::addWideCorner(before.point, at.point, after.point, before.end, at.start, m_normal,
                                           extents);
  }
  return eOk;
}

// Moves the vertices through world coordinates into the coordinate system of the new normal, then
// stores the new plane.
OdResult OdDb2dPolyline::subTransformBy(const OdGeMatrix3d& xform)
{
  std::vector<OdDbEntityPtr> vertices = Access::live(m_vertices, OdDb::kForWrite);
  bool curved = false;
  for (const OdDbEntityPtr& p : vertices)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(p);
    curved = curved || (!v.isNull() && (v->bulge() != 0.0 || v->startWidth() != 0.0 || v->endWidth() != 0.0));
  }
  // A non-uniform scale would turn arcs into ellipses and give a width that varies with direction,
  // neither of which a vertex can hold. The test comes before the first change, so a refusal
  // leaves the polyline whole.
  if (curved && !xform.isUniScaledOrtho())
    return eNotApplicable;
  double stretch = 1.0;
  const OdGeVector3d n = transformNormal(xform, m_normal, &stretch);
  const OdGeMatrix3d toOcs = worldToOcs(n);
  const double scale = xform.scale();
  // Follows a point of the plane through the transform, so that a polyline without vertices gets
  // the right elevation as well.
  OdGePoint3d origin(0, 0, m_elevation);
  if (!isZAxis(m_normal))
    origin.transformBy(ocsToWorld(m_normal));
  origin.transformBy(xform);
  double elevation = OdGePoint3d(origin).transformBy(toOcs).z;
  bool first = true;
  for (OdDbEntityPtr& p : vertices)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(p);
    if (v.isNull())
      continue;
    // Works from the old m_normal and m_elevation, so these must not be replaced until the loop is
    // done.
    OdGePoint3d w = vertexPosition(*v);
    w.transformBy(xform);
    w.transformBy(toOcs);
    // The first vertex sets the elevation. Scaling by 3 about the origin takes an elevation of 2
    // to 6 and multiplies the widths by 3 too.
    if (first)
      elevation = w.z;
    first = false;
    v->setPosition(OdGePoint3d(w.x, w.y, w.z));
    v->setStartWidth(v->startWidth() * scale);
    v->setEndWidth(v->endWidth() * scale);
  }
  m_normal = n;
  m_elevation = elevation;
  // Thickness runs along the normal, so it takes the stretch found in that direction, while widths
  // lie in the plane and take the general scale.
  m_thickness *= stretch;
  m_defaultStartWidth *= scale;
  m_defaultEndWidth *= scale;
  return eOk;
}

OdResult OdDb2dPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  // the same segments as a light-weight polyline of the defining vertices
  OdDbPolylinePtr pFlat = OdDbPolyline::createObject();
  pFlat->setPropertiesFrom(this);
  pFlat->setNormal(m_normal);
  pFlat->setElevation(m_elevation);
  pFlat->setThickness(m_thickness);
  // Counts the vertices that are kept, not those visited, so that skipping a control vertex leaves
  // no gap in the indices.
  unsigned int i = 0;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForRead))
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(p);
    if (v.isNull() || v->vertexType() == OdDb::k2dSplineCtlVertex)
      continue;
    // The vertex's own coordinates can be used as they are, because pFlat was given the same
    // normal and elevation.
    const OdGePoint3d pos = v->position();
    pFlat->addVertexAt(i++, OdGePoint2d(pos.x, pos.y), v->bulge(), v->startWidth(), v->endWidth());
  }
  // Has to be set before explode(), or the closing segment would be lost.
  pFlat->setClosed(m_closed);
  return pFlat->explode(entitySet);
}

OdResult OdDb2dPolyline::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  // The plane follows from the normal and the elevation alone, so it is known even for a polyline
  // without vertices.
  OdGePoint3d origin(0, 0, m_elevation);
  if (!isZAxis(m_normal))
    origin.transformBy(ocsToWorld(m_normal));
  plane.set(origin, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDb2dPolyline::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDb2dPolyline"))
    return eBadDxfSequence;
  // Groups that hold a default are left out on writing, so the defaults must be in place before
  // reading.
  m_normal = OdGeVector3d::kZAxis;
  m_elevation = m_thickness = m_defaultStartWidth = m_defaultEndWidth = 0.0;
  m_polyType = OdDb::k2dSimplePoly;
  m_closed = m_plinegen = false;
  // Collected in the loop and interpreted after it, because the meaning of group 75 depends on a
  // bit in group 70 and either may come first.
  OdInt16 flags = 0, smooth = 0;
  Access::startFileIn(pFiler, m_vertices);
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    // The vertex ids of memory filers are taken first; in a file the call returns false and the
    // switch sees the item.
    if (Access::fileIn(pFiler, code, m_vertices))
      continue;
    switch (code)
    {
    case 10:
    {
      OdGePoint3d p;
      pFiler->rdPoint3d(p);
      // Of this point just z matters: it carries the elevation, and dxfOutFields() writes x and y
      // as zero.
      m_elevation = p.z;
      break;
    }
    case 39: m_thickness = pFiler->rdDouble(); break;
    case 40: m_defaultStartWidth = pFiler->rdDouble(); break;
    case 41: m_defaultEndWidth = pFiler->rdDouble(); break;
    case 70: flags = pFiler->rdInt16(); break;
    case 75: smooth = pFiler->rdInt16(); break;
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
  m_closed = (flags & 1) != 0;
  m_plinegen = (flags & 128) != 0;
  // Flags of 133 (128 + 4 + 1) with a smooth value of 5 give a closed quadratic spline with
  // linetype generation on. A smooth value other than 5, or none, gives a cubic one, and the
  // spline bit wins over the fit bit.
  if (flags & 4)
    m_polyType = OdUInt8(smooth == 5 ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly);
  else if (flags & 2)
    m_polyType = OdDb::k2dFitCurvePoly;
  return eOk;
}

void OdDb2dPolyline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDb2dPolyline");
  // In a file the vertices are entities of their own after this one; memory filers get their ids
  // at the end instead.
  if (pFiler->filerType() == OdDb::kFileFiler)
    pFiler->wrInt16(66, 1); // vertices follow
  pFiler->wrPoint3d(10, OdGePoint3d(0, 0, m_elevation));
  wrThickness(pFiler, m_thickness);
  OdInt16 flags = OdInt16((m_closed ? 1 : 0) | (m_plinegen ? 128 : 0));
  // A fitted curve has its own bit; what is neither simple nor fitted is a spline, whose kind
  // group 75 then tells. A simple polyline sets neither bit.
  if (m_polyType == OdDb::k2dFitCurvePoly)
    flags |= 2;
  else if (m_polyType != OdDb::k2dSimplePoly)
    flags |= 4;
  pFiler->wrInt16(70, flags);
  if (m_defaultStartWidth != 0.0)
    pFiler->wrDouble(40, m_defaultStartWidth);
  if (m_defaultEndWidth != 0.0)
    pFiler->wrDouble(41, m_defaultEndWidth);
  // 5 stands for the quadratic spline and 6 for the cubic, the values dxfInFields() tells apart.
  if (m_polyType == OdDb::k2dQuadSplinePoly || m_polyType == OdDb::k2dCubicSplinePoly)
    pFiler->wrInt16(75, OdInt16(m_polyType == OdDb::k2dQuadSplinePoly ? 5 : 6));
  wrNormal(pFiler, m_normal);
  Access::fileOut(pFiler, m_vertices);
}

// 3-D polyline.

OdDb3dPolyline::OdDb3dPolyline() = default;
OdDb3dPolyline::~OdDb3dPolyline() = default;

// Takes just the 3-D vertex class, which is what lets the geometry and the transform read world
// positions directly.
OdDbObjectId OdDb3dPolyline::appendVertex(OdDbVertex* pVertex)
{
  Access::checkVertex(pVertex, OdDb3dPolylineVertex::desc());
  return Access::insert(this, m_vertices, 0xFFFFFFFFu, pVertex);
}

// Same placing as for the 2-D polyline: behind the named vertex, or at the front for a null id.
OdDbObjectId OdDb3dPolyline::insertVertexAt(const OdDbObjectId& indexVertexId, OdDbVertex* pNewVertex)
{
  Access::checkVertex(pNewVertex, OdDb3dPolylineVertex::desc());
  return Access::insertAfter(this, m_vertices, indexVertexId, pNewVertex);
}

OdDbObjectId OdDb3dPolyline::insertVertexAt(const OdDbVertex* pIndexVertex, OdDbVertex* pNewVertex)
{
  return insertVertexAt(pIndexVertex ? pIndexVertex->objectId() : OdDbObjectId(), pNewVertex);
}

OdDbObjectIteratorPtr OdDb3dPolyline::vertexIterator() const
{
  assertReadEnabled();
  return Access::iterator(this, m_vertices);
}

OdDbSequenceEndPtr OdDb3dPolyline::openSequenceEnd(OdDb::OpenMode openMode) const
{
  assertReadEnabled();
  return Access::sequenceEnd(this, m_vertices, openMode);
}

// Counts spline control vertices as well, so for a splined polyline the number can exceed the
// points in its geometry.
unsigned int OdDb3dPolyline::numVertices() const
{
  assertReadEnabled();
  return unsigned(Access::live(m_vertices, OdDb::kForRead).size());
}

void OdDb3dPolyline::makeClosed()
{
  assertWriteEnabled();
  m_closed = true;
}

void OdDb3dPolyline::makeOpen()
{
  assertWriteEnabled();
  m_closed = false;
}

bool OdDb3dPolyline::isClosed() const
{
  assertReadEnabled();
  return m_closed;
}

OdDb::Poly3dType OdDb3dPolyline::polyType() const
{
  assertReadEnabled();
  return OdDb::Poly3dType(m_polyType);
}

void OdDb3dPolyline::setPolyType(OdDb::Poly3dType type)
{
  assertWriteEnabled();
  m_polyType = OdUInt8(type);
}

// The vertices are cloned apart from the polyline and wait as pending in the copy, so the two
// share none.
OdRxObjectPtr OdDb3dPolyline::clone() const
{
  OdRxObjectPtr pCopy = OdDbCurve::clone();
  OdDb3dPolyline* p = static_cast<OdDb3dPolyline*>(pCopy.get());
  Access::cloneInto(m_vertices, p->m_vertices);
  return pCopy;
}

// Pending vertices join the database before the base class closes the polyline.
void OdDb3dPolyline::subClose()
{
  Access::flush(this, m_vertices);
  OdDbCurve::subClose();
}

void OdDb3dPolyline::subPropagateToSubents() { Access::propagate(this, m_vertices); }

// Straight pieces between the vertices on the curve. Positions are world points already, so no
// normal or elevation takes part.
bool OdDb3dPolyline::subGetGeometry(OdDbCurveGeometry& geometry, bool) const
{
  std::vector<OdGePoint3d> pts;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForRead))
  {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(p);
    if (!v.isNull() && v->vertexType() != OdDb::k3dControlVertex)
      pts.push_back(v->position());
  }
  if (pts.empty())
    return false;
  // subExplode() relies on this empty parameter range to recognise a polyline of one vertex.
  if (pts.size() == 1)
  {
    geometry.add(new OdGeLineSeg3d(pts[0], pts[0]), 0.0, 0.0, 0.0, 1.0);
    return true;
  }
  const std::size_t n = pts.size();
  const std::size_t segs = m_closed ? n : n - 1;
  // The polyline's parameters i to i + 1 map to 0 to 1 on the line. When closed, the modulo leads
  // the last segment back to the first vertex.
  for (std::size_t i = 0; i < segs; ++i)
    geometry.add(new OdGeLineSeg3d(pts[i], pts[(i + 1) % n]), double(i), double(i + 1), 0.0, 1.0);
  return true;
}

OdResult OdDb3dPolyline::subTransformBy(const OdGeMatrix3d& xform)
{
  // Straight segments stay straight under a non-uniform scale too, so no transform is refused here
  // as it is for the 2-D polyline. Control vertices move along with the others.
  for (OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForWrite))
  {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(p);
    if (!v.isNull())
      v->setPosition(v->position().transformBy(xform));
  }
  return eOk;
}

OdResult OdDb3dPolyline::subExplode(OdRxObjectPtrArray& entitySet) const
{
  OdDbCurveGeometry g;
  // No vertices means nothing to explode, which counts as success with entitySet unchanged.
  if (!subGetGeometry(g, false))
    return eOk;
  for (const OdDbCurvePiece& piece : g.pieces)
  {
    // The cast holds because subGetGeometry() above adds nothing but OdGeLineSeg3d pieces; another
    // kind of curve there would need a change here.
    const OdGeLineSeg3d* pSeg = static_cast<const OdGeLineSeg3d*>(piece.curve.get());
    // Skips the lone vertex, which would give a line of no length.
    if (piece.from == piece.to)
      continue;
    OdDbLinePtr pLine = OdDbLine::createObject();
    pLine->setPropertiesFrom(this);
    pLine->setStartPoint(pSeg->startPoint());
    pLine->setEndPoint(pSeg->endPoint());
    entitySet.push_back(OdRxObjectPtr(pLine.get()));
  }
  return eOk;
}

OdResult OdDb3dPolyline::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  std::vector<OdGePoint3d> pts;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForRead))
  {
    OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::cast(p);
    if (!v.isNull())
      pts.push_back(v->position());
  }
  // The early returns below rely on this answer: fewer than two vertices, or a vertex off the
  // plane, gives kNonPlanar together with eOk.
  planarity = OdDb::kNonPlanar;
  if (pts.size() < 2)
    return eOk;
  OdGeVector3d n;
  // Looks for the first two neighbouring vertices that form a triangle with vertex 0, which fixes
  // the plane to test.
  for (std::size_t i = 1; i + 1 < pts.size() && n.length() < 1e-12; ++i)
    n = (pts[i] - pts[0]).crossProduct(pts[i + 1] - pts[0]);
  if (n.length() < 1e-12)
  {
    const OdGeVector3d d = pts.back() - pts.front();
    // A straight run lies in many planes; one that holds its direction is chosen, or the one with
    // the Z normal when both ends coincide.
    plane.set(pts[0], d.isZeroLength() ? OdGeVector3d::kZAxis : d.perpVector());
    planarity = OdDb::kLinear;
    return eOk;
  }
  n.normalize();
  for (const OdGePoint3d& p : pts)
  {
    // The tolerance belongs to the single vertex: one 1000 away from the first may be 1e-7 off the
    // plane, a near one 1e-10.
    if (std::fabs((p - pts[0]).dotProduct(n)) > 1e-10 * std::max(1.0, p.distanceTo(pts[0])))
      return eOk;
  }
  plane.set(pts[0], n);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDb3dPolyline::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDb3dPolyline"))
    return eBadDxfSequence;
  // Both start at zero, so a polyline without these groups reads as open and simple.
  OdInt16 flags = 0, smooth = 0;
  Access::startFileIn(pFiler, m_vertices);
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (Access::fileIn(pFiler, code, m_vertices))
      continue;
    if (code == 70)
      flags = pFiler->rdInt16();
    else if (code == 75)
      smooth = pFiler->rdInt16();
  }
  // Interpreted after the loop, whatever the order of the groups. Without bit 4 the smooth value
  // is ignored; with it, 5 gives the quadratic spline and other values the cubic.
  m_closed = (flags & 1) != 0;
  m_polyType = OdUInt8((flags & 4) ? (smooth == 5 ? OdDb::k3dQuadSplinePoly : OdDb::k3dCubicSplinePoly)
                                   : OdDb::k3dSimplePoly);
  return eOk;
}

void OdDb3dPolyline::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDb3dPolyline");
  if (pFiler->filerType() == OdDb::kFileFiler)
    pFiler->wrInt16(66, 1); // vertices follow
  // A 3-D polyline has no elevation, so the point is zero, and dxfInFields() passes over it.
  pFiler->wrPoint3d(10, OdGePoint3d());
  // Bit 8 marks the 3-D kind, as both classes go by the name POLYLINE. A closed cubic spline gives
  // 8 + 1 + 4 = 13, with 6 in group 75.
  pFiler->wrInt16(70, OdInt16(8 | (m_closed ? 1 : 0) | (m_polyType != OdDb::k3dSimplePoly ? 4 : 0)));
  if (m_polyType != OdDb::k3dSimplePoly)
    pFiler->wrInt16(75, OdInt16(m_polyType == OdDb::k3dQuadSplinePoly ? 5 : 6));
  Access::fileOut(pFiler, m_vertices);
}

// Conversions of the light-weight polyline.

OdResult OdDbPolyline::convertTo(OdDb2dPolyline* pDest, bool transferId)
{
  // Fills a polyline that is not in a database yet; a null or resident destination is refused
  // before anything is changed.
  if (!pDest)
    return eNullEntityPointer;
  assertReadEnabled();
  if (pDest->isDBRO())
    return eAlreadyInDb;
  pDest->setPropertiesFrom(this, false);
  pDest->setPolyType(OdDb::k2dSimplePoly);
  pDest->setNormal(m_extrusion.normal());
  pDest->setElevation(m_elevation);
  pDest->setThickness(m_extrusion.thickness());
  if (m_closed)
    pDest->makeClosed();
  else
    pDest->makeOpen();
  if (m_plinegen)
    pDest->setLinetypeGenerationOn();
  else
    pDest->setLinetypeGenerationOff();
  for (const Vertex& v : m_vertices)
  {
    OdDb2dVertexPtr pV = OdDb2dVertex::createObject();
    pV->setPropertiesFrom(this, false);
    // The z repeats the elevation given to pDest, so vertex and polyline agree.
    pV->setPosition(OdGePoint3d(v.point.x, v.point.y, m_elevation));
    pV->setBulge(v.bulge);
    pV->setStartWidth(v.startWidth);
    pV->setEndWidth(v.endWidth);
    pV->setVertexIdentifier(v.id);
    // pDest is outside a database, so the vertices wait in its pending list until it has joined
    // one and is flushed.
    pDest->appendVertex(pV);
  }
  if (transferId && isDBRO())
  {
    // Up to here this polyline was merely read; handing over its place needs it open for write.
    upgradeOpen();
    handOverTo(pDest);
  }
  return eOk;
}

OdResult OdDbPolyline::convertFrom(OdDbEntity* pSource, bool transferId)
{
  // A null or foreign source fails the cast. Fitted and splined polylines are refused next, since
  // their extra vertices and type have no place here.
  OdDb2dPolylinePtr pPoly = OdDb2dPolyline::cast(pSource);
  if (pPoly.isNull())
    return eIllegalEntityType;
  if (pPoly->polyType() != OdDb::k2dSimplePoly)
    return eNotApplicable;
  // This polyline has to be outside a database, because it may take over the source's place below.
  // The refusals all come before the first change.
  if (isDBRO())
    return eAlreadyInDb;
  assertWriteEnabled();
  setPropertiesFrom(pPoly, false);
  m_vertices.clear();
  m_extrusion.set(pPoly->normal(), pPoly->thickness());
  m_elevation = pPoly->elevation();
  m_closed = pPoly->isClosed();
  m_plinegen = pPoly->isLinetypeGenerationOn();
  // Widths come with the vertices, so a constant width left from before must not remain.
  m_constantWidth = 0.0;
  std::vector<OdDbObjectId> owned;
  for (const OdDbEntityPtr& p : Access::live(pPoly->m_vertices, OdDb::kForRead))
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(p);
    if (v.isNull())
      continue;
    const OdGePoint3d pos = v->position();
    // The current size as index appends, which keeps the source's order.
    addVertexAt(m_vertices.size(), OdGePoint2d(pos.x, pos.y), v->bulge(), v->startWidth(), v->endWidth(),
                v->vertexIdentifier());
  }
  if (transferId && pPoly->isDBRO())
  {
    // the vertices and the sequence end go with the old polyline
    for (const OdDbObjectId& id : pPoly->m_vertices.ids)
    {
      // The vertices are objects of their own in the database, so replacing the polyline would
      // leave them behind.
      OdDbObjectPtr pV = id.openObject(OdDb::kForWrite);
      if (!pV.isNull())
        pV->erase();
    }
    OdDbObjectPtr pEnd = pPoly->m_vertices.sequenceEnd.openObject(OdDb::kForWrite);
    if (!pEnd.isNull())
      pEnd->erase();
    // Comes last, when the old list of vertices has been worked through and is no longer needed.
    pPoly->upgradeOpen();
    pPoly->handOverTo(this);
  }
  return eOk;
}
