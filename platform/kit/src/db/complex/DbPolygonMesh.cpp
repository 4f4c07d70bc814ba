// Polygon meshes and their vertices, and the classes of the file names.
#include "../entities/DbEntityUtil.h"
#include "../entities/DbVertexListAccess.h"
#include "DbMeshFlags.h"

#include <kit/DbEntityKind.h>
#include <kit/Db2dPolyline.h>
#include <kit/Db3dPolyline.h>
#include <kit/DbFace.h>
#include <kit/DbPolyFaceMesh.h>

using namespace OdDbEntityUtil;
using namespace OdDbMeshFlags;

ODDB_DEFINE_MEMBERS(OdDbPolygonMesh, OdDbEntity, L"AcDbPolygonMesh", L"POLYLINE", L"")
ODDB_DEFINE_MEMBERS(OdDbPolygonMeshVertex, OdDbVertex, L"AcDbPolygonMeshVertex", L"VERTEX", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindPolygonMesh(&OdDbPolygonMesh::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindPolygonMeshVertex(&OdDbPolygonMeshVertex::desc, OdDbEntityKind::kAlsoR12);

typedef OdDbPolylineVertexAccess Access;

namespace
{
OdInt16 checkedDensity(OdInt16 density)
{
  if (density < 2 || density > 200)
    throw OdError(eInvalidInput);
  return density;
}

}

OdRxClass* odDbPolylineClassForFlags(OdInt16 flags)
{
  if (flags & kPolyFace)
    return OdDbPolyFaceMesh::desc();
  if (flags & kPolygonMesh)
    return OdDbPolygonMesh::desc();
  if (flags & kPoly3d)
    return OdDb3dPolyline::desc();
  return OdDb2dPolyline::desc();
}

OdRxClass* odDbVertexClassForFlags(OdInt16 flags)
{
  if ((flags & kFaceVertex) && !(flags & kMeshVertex))
    return OdDbFaceRecord::desc();
  if ((flags & kFaceVertex) && (flags & kMeshVertex))
    return OdDbPolyFaceMeshVertex::desc();
  if (flags & kMeshVertex)
    return OdDbPolygonMeshVertex::desc();
  if (flags & kVertex3d)
    return OdDb3dPolylineVertex::desc();
  return OdDb2dVertex::desc();
}

// Polygon mesh vertex.

OdDbPolygonMeshVertex::OdDbPolygonMeshVertex() = default;

OdDb::Vertex3dType OdDbPolygonMeshVertex::vertexType() const
{
  assertReadEnabled();
  return OdDb::Vertex3dType(m_type);
}

void OdDbPolygonMeshVertex::setVertexType(OdDb::Vertex3dType type)
{
  if (type < OdDb::k3dSimpleVertex || type > OdDb::k3dFitVertex)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_type = OdUInt8(type);
}

OdGePoint3d OdDbPolygonMeshVertex::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbPolygonMeshVertex::setPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

OdResult OdDbPolygonMeshVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  m_position.transformBy(xform);
  return eOk;
}

OdResult OdDbPolygonMeshVertex::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents.set(m_position, m_position);
  return eOk;
}

OdInt16 OdDbPolygonMeshVertex::flags() const
{
  return OdInt16(kMeshVertex | (m_type == OdDb::k3dControlVertex ? kControlVertex
                                : m_type == OdDb::k3dFitVertex   ? kFitVertex
                                                                 : 0));
}

void OdDbPolygonMeshVertex::setFlags(OdInt16 f)
{
  m_type = OdUInt8((f & kControlVertex) ? OdDb::k3dControlVertex
                   : (f & kFitVertex)   ? OdDb::k3dFitVertex
                                        : OdDb::k3dSimpleVertex);
}

OdResult OdDbPolygonMeshVertex::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbVertex::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbPolygonMeshVertex"))
    return eBadDxfSequence;
  m_position = OdGePoint3d();
  m_type = OdDb::k3dSimpleVertex;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10: pFiler->rdPoint3d(m_position); break;
    case 70: setFlags(pFiler->rdInt16()); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbPolygonMeshVertex::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbVertex::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPolygonMeshVertex");
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrInt16(70, flags());
}

OdResult OdDbPolygonMeshVertex::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  m_position = OdGePoint3d();
  m_type = OdDb::k3dSimpleVertex;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code == 10)
      pFiler->rdPoint3d(m_position);
    else if (code == 70)
      setFlags(pFiler->rdInt16());
    else
      readCommonR12Group(pFiler, code);
  }
  return eOk;
}

void OdDbPolygonMeshVertex::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  pFiler->wrPoint3d(10, m_position);
  pFiler->wrInt16(70, flags());
}

// Polygon mesh.

OdDbPolygonMesh::OdDbPolygonMesh() = default;
OdDbPolygonMesh::~OdDbPolygonMesh() = default;

OdDb::PolyMeshType OdDbPolygonMesh::polyMeshType() const
{
  assertReadEnabled();
  return OdDb::PolyMeshType(m_type);
}

void OdDbPolygonMesh::setPolyMeshType(OdDb::PolyMeshType type)
{
  if (type != OdDb::kSimpleMesh && type != OdDb::kQuadSurfaceMesh && type != OdDb::kCubicSurfaceMesh &&
      type != OdDb::kBezierSurfaceMesh)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_type = OdUInt8(type);
}

OdInt16 OdDbPolygonMesh::mSize() const
{
  assertReadEnabled();
  return m_mSize;
}

void OdDbPolygonMesh::setMSize(OdInt16 size)
{
  if (size < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_mSize = size;
}

OdInt16 OdDbPolygonMesh::nSize() const
{
  assertReadEnabled();
  return m_nSize;
}

void OdDbPolygonMesh::setNSize(OdInt16 size)
{
  if (size < 0)
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_nSize = size;
}

bool OdDbPolygonMesh::isMClosed() const
{
  assertReadEnabled();
  return m_mClosed;
}

void OdDbPolygonMesh::makeMClosed()
{
  assertWriteEnabled();
  m_mClosed = true;
}

void OdDbPolygonMesh::makeMOpen()
{
  assertWriteEnabled();
  m_mClosed = false;
}

bool OdDbPolygonMesh::isNClosed() const
{
  assertReadEnabled();
  return m_nClosed;
}

void OdDbPolygonMesh::makeNClosed()
{
  assertWriteEnabled();
  m_nClosed = true;
}

void OdDbPolygonMesh::makeNOpen()
{
  assertWriteEnabled();
  m_nClosed = false;
}

OdInt16 OdDbPolygonMesh::mSurfaceDensity() const
{
  assertReadEnabled();
  return m_mDensity;
}

void OdDbPolygonMesh::setMSurfaceDensity(OdInt16 density)
{
  checkedDensity(density);
  assertWriteEnabled();
  m_mDensity = density;
}

OdInt16 OdDbPolygonMesh::nSurfaceDensity() const
{
  assertReadEnabled();
  return m_nDensity;
}

void OdDbPolygonMesh::setNSurfaceDensity(OdInt16 density)
{
  checkedDensity(density);
  assertWriteEnabled();
  m_nDensity = density;
}

OdDbObjectId OdDbPolygonMesh::appendVertex(OdDbPolygonMeshVertex* pVertex)
{
  Access::checkVertex(pVertex, OdDbPolygonMeshVertex::desc());
  return Access::insert(this, m_vertices, 0xFFFFFFFFu, pVertex);
}

OdDbObjectIteratorPtr OdDbPolygonMesh::vertexIterator() const
{
  assertReadEnabled();
  return Access::iterator(this, m_vertices);
}

OdDbSequenceEndPtr OdDbPolygonMesh::openSequenceEnd(OdDb::OpenMode openMode) const
{
  assertReadEnabled();
  return Access::sequenceEnd(this, m_vertices, openMode);
}

unsigned int OdDbPolygonMesh::numVertices() const
{
  assertReadEnabled();
  return unsigned(Access::live(m_vertices, OdDb::kForRead).size());
}

OdRxObjectPtr OdDbPolygonMesh::clone() const
{
  OdRxObjectPtr pCopy = OdDbEntity::clone();
  Access::cloneInto(m_vertices, static_cast<OdDbPolygonMesh*>(pCopy.get())->m_vertices);
  return pCopy;
}

void OdDbPolygonMesh::subClose()
{
  Access::flush(this, m_vertices);
  OdDbEntity::subClose();
}

void OdDbPolygonMesh::subPropagateToSubents() { Access::propagate(this, m_vertices); }

OdResult OdDbPolygonMesh::subTransformBy(const OdGeMatrix3d& xform) { return Access::transformAll(m_vertices, xform); }

OdResult OdDbPolygonMesh::subGetGeomExtents(OdGeExtents3d& extents) const
{
  return Access::positionExtents<OdDbPolygonMeshVertex>(m_vertices, extents);
}

// The grid's faces, as 3-D faces (of the fit vertices for a smoothed mesh).
OdResult OdDbPolygonMesh::subExplode(OdRxObjectPtrArray& entitySet) const
{
  std::vector<OdGePoint3d> control, fit;
  for (const OdDbEntityPtr& p : Access::live(m_vertices, OdDb::kForRead))
  {
    OdDbPolygonMeshVertexPtr v = OdDbPolygonMeshVertex::cast(p);
    if (v.isNull())
      continue;
    (v->vertexType() == OdDb::k3dFitVertex ? fit : control).push_back(v->position());
  }
  int m = m_mSize, n = m_nSize;
  const std::vector<OdGePoint3d>* pts = &control;
  if (m_type != OdDb::kSimpleMesh && !fit.empty())
  {
    if (std::size_t(m_mDensity) * std::size_t(m_nDensity) == fit.size())
    {
      m = m_mDensity;
      n = m_nDensity;
      pts = &fit;
    }
  }
  if (m < 1 || n < 1 || std::size_t(m) * std::size_t(n) > pts->size())
    return eDegenerateGeometry;
  const int rows = m_mClosed ? m : m - 1, cols = m_nClosed ? n : n - 1;
  for (int i = 0; i < rows; ++i)
  {
    for (int j = 0; j < cols; ++j)
    {
      auto at = [&](int a, int b) { return (*pts)[std::size_t((a % m) * n + (b % n))]; };
      OdDbFacePtr pFace = OdDbFace::createObject();
      pFace->setPropertiesFrom(this);
      pFace->setVertexAt(0, at(i, j));
      pFace->setVertexAt(1, at(i, j + 1));
      pFace->setVertexAt(2, at(i + 1, j + 1));
      pFace->setVertexAt(3, at(i + 1, j));
      entitySet.push_back(OdRxObjectPtr(pFace));
    }
  }
  return eOk;
}

bool OdDbPolygonMesh::readField(OdDbDxfFiler* pFiler, int code, OdInt16& flags)
{
  switch (code)
  {
  case 10:
  {
    OdGePoint3d p;
    pFiler->rdPoint3d(p);
    return true;
  }
  case 66: pFiler->rdInt16(); return true; // vertices follow
  case 70: flags = pFiler->rdInt16(); return true;
  case 71: m_mSize = pFiler->rdInt16(); return true;
  case 72: m_nSize = pFiler->rdInt16(); return true;
  case 73: m_mDensity = pFiler->rdInt16(); return true;
  case 74: m_nDensity = pFiler->rdInt16(); return true;
  case 75:
  {
    const OdInt16 t = pFiler->rdInt16();
    m_type = OdUInt8(t == 5 || t == 6 || t == 8 ? t : 0);
    return true;
  }
  default: return false;
  }
}

void OdDbPolygonMesh::writeFields(OdDbDxfFiler* pFiler) const
{
  if (pFiler->filerType() == OdDb::kFileFiler)
    pFiler->wrInt16(66, 1);
  pFiler->wrPoint3d(10, OdGePoint3d());
  pFiler->wrInt16(70, OdInt16(kPolygonMesh | (m_mClosed ? kClosedM : 0) | (m_nClosed ? kClosedN : 0) |
                              (m_type != OdDb::kSimpleMesh ? kSurfaceFit : 0)));
  pFiler->wrInt16(71, m_mSize);
  pFiler->wrInt16(72, m_nSize);
  pFiler->wrInt16(73, m_mDensity);
  pFiler->wrInt16(74, m_nDensity);
  pFiler->wrInt16(75, OdInt16(m_type));
}

OdResult OdDbPolygonMesh::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbPolygonMesh"))
    return eBadDxfSequence;
  m_mSize = m_nSize = 0;
  m_mDensity = m_nDensity = 0;
  m_type = OdDb::kSimpleMesh;
  OdInt16 flags = 0;
  Access::startFileIn(pFiler, m_vertices);
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (!Access::fileIn(pFiler, code, m_vertices))
      readField(pFiler, code, flags);
  }
  m_mClosed = (flags & kClosedM) != 0;
  m_nClosed = (flags & kClosedN) != 0;
  return eOk;
}

void OdDbPolygonMesh::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPolygonMesh");
  writeFields(pFiler);
  Access::fileOut(pFiler, m_vertices);
}

OdResult OdDbPolygonMesh::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  m_mSize = m_nSize = 0;
  m_mDensity = m_nDensity = 0;
  m_type = OdDb::kSimpleMesh;
  OdInt16 flags = 0;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (!readField(pFiler, code, flags))
      readCommonR12Group(pFiler, code);
  }
  m_mClosed = (flags & kClosedM) != 0;
  m_nClosed = (flags & kClosedN) != 0;
  return eOk;
}

void OdDbPolygonMesh::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  writeFields(pFiler);
}
