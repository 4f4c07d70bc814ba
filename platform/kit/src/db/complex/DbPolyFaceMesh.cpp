// Poly-face meshes with their vertices and face records.
#include "../entities/DbEntityUtil.h"
#include "../entities/DbVertexListAccess.h"
#include "DbMeshFlags.h"

#include <kit/DbEntityKind.h>
#include <kit/DbFace.h>
#include <kit/DbPolyFaceMesh.h>

#include <cstdlib>

using namespace OdDbEntityUtil;
using namespace OdDbMeshFlags;

ODDB_DEFINE_MEMBERS(OdDbPolyFaceMesh, OdDbEntity, L"AcDbPolyFaceMesh", L"POLYLINE", L"")
ODDB_DEFINE_MEMBERS(OdDbPolyFaceMeshVertex, OdDbVertex, L"AcDbPolyFaceMeshVertex", L"VERTEX", L"")
ODDB_DEFINE_MEMBERS(OdDbFaceRecord, OdDbVertex, L"AcDbFaceRecord", L"VERTEX", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindPolyFaceMesh(&OdDbPolyFaceMesh::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindPolyFaceMeshVertex(&OdDbPolyFaceMeshVertex::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindFaceRecord(&OdDbFaceRecord::desc, OdDbEntityKind::kAlsoR12);

typedef OdDbPolylineVertexAccess Access;

namespace
{
// The mesh's own groups: all follow from the vertices, so they are read and dropped.
bool readMeshGroup(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  case 10:
  {
    OdGePoint3d p;
    pFiler->rdPoint3d(p);
    return true;
  }
  case 66:
  case 70:
  case 71:
  case 72: pFiler->rdInt16(); return true;
  default: return false;
  }
}
}

// Poly-face mesh vertex.

OdDbPolyFaceMeshVertex::OdDbPolyFaceMeshVertex() = default;

OdGePoint3d OdDbPolyFaceMeshVertex::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbPolyFaceMeshVertex::setPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

OdResult OdDbPolyFaceMeshVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  m_position.transformBy(xform);
  return eOk;
}

OdResult OdDbPolyFaceMeshVertex::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents.set(m_position, m_position);
  return eOk;
}

OdResult OdDbPolyFaceMeshVertex::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbVertex::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbPolyFaceMeshVertex"))
    return eBadDxfSequence;
  m_position = OdGePoint3d();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10: pFiler->rdPoint3d(m_position); break;
    case 70: pFiler->rdInt16(); break; // always a mesh and face vertex
    default: break;
    }
  }
  return eOk;
}

void OdDbPolyFaceMeshVertex::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbVertex::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPolyFaceMeshVertex");
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrInt16(70, OdInt16(kFaceVertex | kMeshVertex));
}

OdResult OdDbPolyFaceMeshVertex::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  m_position = OdGePoint3d();
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == 10)
      pFiler->rdPoint3d(m_position);
    else if (code == 70)
      pFiler->rdInt16();
    else
      readCommonR12Group(pFiler, code);
  }
  return eOk;
}

void OdDbPolyFaceMeshVertex::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrInt16(70, OdInt16(kFaceVertex | kMeshVertex));
}

// Face record.

OdDbFaceRecord::OdDbFaceRecord() = default;

void OdDbFaceRecord::checkIndex(OdUInt16 faceIndex)
{
  if (faceIndex > 3)
    throw OdError(eInvalidIndex);
}

OdInt16 OdDbFaceRecord::getVertexAt(OdUInt16 faceIndex) const
{
  checkIndex(faceIndex);
  assertReadEnabled();
  return m_vertices[faceIndex];
}

void OdDbFaceRecord::setVertexAt(OdUInt16 faceIndex, OdInt16 vertexIndex)
{
  checkIndex(faceIndex);
  assertWriteEnabled();
  m_vertices[faceIndex] = vertexIndex;
}

bool OdDbFaceRecord::isEdgeVisibleAt(OdUInt16 faceIndex) const
{
  checkIndex(faceIndex);
  assertReadEnabled();
  return m_vertices[faceIndex] >= 0;
}

void OdDbFaceRecord::makeEdgeVisibleAt(OdUInt16 faceIndex)
{
  checkIndex(faceIndex);
  assertWriteEnabled();
  m_vertices[faceIndex] = OdInt16(std::abs(m_vertices[faceIndex]));
}

void OdDbFaceRecord::makeEdgeInvisibleAt(OdUInt16 faceIndex)
{
  checkIndex(faceIndex);
  assertWriteEnabled();
  m_vertices[faceIndex] = OdInt16(-std::abs(m_vertices[faceIndex]));
}

OdResult OdDbFaceRecord::subTransformBy(const OdGeMatrix3d&) { return eOk; }

OdResult OdDbFaceRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // the vertex's marker is optional before the record's own
  pFiler->atSubclassData(L"AcDbVertex");
  if (!pFiler->atSubclassData(L"AcDbFaceRecord"))
    return eBadDxfSequence;
  return dxfInFields_R12(pFiler);
}

void OdDbFaceRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbFaceRecord");
  pFiler->wrPoint3d(10, OdGePoint3d());
  pFiler->wrInt16(70, OdInt16(kFaceVertex));
  for (int i = 0; i < 4; ++i)
    if (m_vertices[i] != 0)
      pFiler->wrInt16(71 + i, m_vertices[i]);
}

OdResult OdDbFaceRecord::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  for (OdInt16& v : m_vertices)
    v = 0;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == 10)
    {
      OdGePoint3d p;
      pFiler->rdPoint3d(p);
    }
    else if (code == 70)
      pFiler->rdInt16();
    else if (code >= 71 && code <= 74)
      m_vertices[code - 71] = pFiler->rdInt16();
    else
      readCommonR12Group(pFiler, code);
  }
  return eOk;
}

void OdDbFaceRecord::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  pFiler->wrPoint3d(10, OdGePoint3d());
  pFiler->wrInt16(70, OdInt16(kFaceVertex));
  for (int i = 0; i < 4; ++i)
    if (m_vertices[i] != 0)
      pFiler->wrInt16(71 + i, m_vertices[i]);
}

// Poly-face mesh.

OdDbPolyFaceMesh::OdDbPolyFaceMesh() = default;
OdDbPolyFaceMesh::~OdDbPolyFaceMesh() = default;

void OdDbPolyFaceMesh::count(OdInt16& vertices, OdInt16& faces) const
{
  vertices = faces = 0;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForRead))
  {
    if (p->isKindOf(OdDbFaceRecord::desc()))
      ++faces;
    else if (p->isKindOf(OdDbPolyFaceMeshVertex::desc()))
      ++vertices;
  }
}

OdDbObjectId OdDbPolyFaceMesh::appendVertex(OdDbPolyFaceMeshVertex* pVertex)
{
  Access::checkVertex(pVertex, OdDbPolyFaceMeshVertex::desc());
  OdInt16 vertices = 0, faces = 0;
  count(vertices, faces);
  if (faces > 0)
    throw OdError(eInvalidInput);
  return Access::insert(this, m_vertices, 0xFFFFFFFFu, pVertex);
}

OdDbObjectId OdDbPolyFaceMesh::appendFaceRecord(OdDbFaceRecord* pFaceRecord)
{
  Access::checkVertex(pFaceRecord, OdDbFaceRecord::desc());
  return Access::insert(this, m_vertices, 0xFFFFFFFFu, pFaceRecord);
}

OdDbObjectIteratorPtr OdDbPolyFaceMesh::vertexIterator() const
{
  assertReadEnabled();
  return Access::iterator(this, m_vertices);
}

OdDbSequenceEndPtr OdDbPolyFaceMesh::openSequenceEnd(OdDb::OpenMode openMode) const
{
  assertReadEnabled();
  return Access::sequenceEnd(this, m_vertices, openMode);
}

OdInt16 OdDbPolyFaceMesh::numVertices() const
{
  assertReadEnabled();
  OdInt16 vertices = 0, faces = 0;
  count(vertices, faces);
  return vertices;
}

OdInt16 OdDbPolyFaceMesh::numFaces() const
{
  assertReadEnabled();
  OdInt16 vertices = 0, faces = 0;
  count(vertices, faces);
  return faces;
}

OdRxObjectPtr OdDbPolyFaceMesh::clone() const
{
  OdRxObjectPtr pCopy = OdDbEntity::clone();
  Access::cloneInto(m_vertices, static_cast<OdDbPolyFaceMesh*>(pCopy.get())->m_vertices);
  return pCopy;
}

void OdDbPolyFaceMesh::subClose()
{
  Access::flush(this, m_vertices);
  OdDbEntity::subClose();
}

void OdDbPolyFaceMesh::subPropagateToSubents() { Access::propagate(this, m_vertices); }

OdResult OdDbPolyFaceMesh::subTransformBy(const OdGeMatrix3d& xform) { return Access::transformAll(m_vertices, xform); }

OdResult OdDbPolyFaceMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  return Access::positionExtents<OdDbPolyFaceMeshVertex>(m_vertices, extents);
}

// Each face as a 3-D face; hidden edges stay hidden. A face that names a
// vertex the mesh does not have is passed over (files may hold such faces).
OdResult OdDbPolyFaceMesh::subExplode(OdRxObjectPtrArray& entitySet) const
{
  std::vector<OdGePoint3d> points;
  std::vector<OdDbFaceRecordPtr> faces;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForRead))
  {
    OdDbPolyFaceMeshVertexPtr v = OdDbPolyFaceMeshVertex::cast(p);
    if (!v.isNull())
      points.push_back(v->position());
    OdDbFaceRecordPtr f = OdDbFaceRecord::cast(p);
    if (!f.isNull())
      faces.push_back(f);
  }
  for (const OdDbFaceRecordPtr& f : faces)
  {
    int corners[4];
    bool ok = true;
    for (OdUInt16 i = 0; i < 4; ++i)
    {
      corners[i] = std::abs(f->getVertexAt(i));
      ok = ok && corners[i] <= int(points.size()) && (corners[i] > 0 || i == 3);
    }
    if (!ok)
      continue;
    OdDbFacePtr pFace = OdDbFace::createObject();
    pFace->setPropertiesFrom(this);
    for (OdUInt16 i = 0; i < 4; ++i)
    {
      const int k = corners[i] > 0 ? corners[i] : corners[2];
      pFace->setVertexAt(i, points[std::size_t(k - 1)]);
      if (!f->isEdgeVisibleAt(i))
        pFace->makeEdgeInvisibleAt(i);
    }
    entitySet.push_back(OdRxObjectPtr(pFace));
  }
  return eOk;
}

void OdDbPolyFaceMesh::writeFields(OdDbDxfFiler* pFiler) const
{
  if (pFiler->filerType() == OdDb::kFileFiler)
    pFiler->wrInt16(66, 1);
  pFiler->wrPoint3d(10, OdGePoint3d());
  pFiler->wrInt16(70, OdInt16(kPolyFace));
  OdInt16 vertices = 0, faces = 0;
  count(vertices, faces);
  pFiler->wrInt16(71, vertices);
  if (faces != 0)
    pFiler->wrInt16(72, faces);
}

OdResult OdDbPolyFaceMesh::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbPolyFaceMesh"))
    return eBadDxfSequence;
  Access::startFileIn(pFiler, m_vertices);
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (!Access::fileIn(pFiler, code, m_vertices))
      readMeshGroup(pFiler, code);
  }
  return eOk;
}

void OdDbPolyFaceMesh::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPolyFaceMesh");
  writeFields(pFiler);
  Access::fileOut(pFiler, m_vertices);
}

OdResult OdDbPolyFaceMesh::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (!readMeshGroup(pFiler, code))
      readCommonR12Group(pFiler, code);
  }
  return eOk;
}

void OdDbPolyFaceMesh::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  writeFields(pFiler);
}
