/*
 * Reads and edits two kinds of mesh entity, a grid of vertices and a list of vertices with faces.
 * A sub-entity has no direct index here, so walkTo counts from the first one on each call, and a
 * loop over all vertices by index takes time that grows with the square of their number. A
 * poly-face mesh is built in a fixed order, vertices first and faces after: AddVertex refuses once
 * a face exists, and AddFace checks its numbers against the vertices present. In the edits that
 * catch OdError, the error turns into a result code or a cleared flag.
 */
#include "omMesh_o.h"

#include <kit/DbObjectIterator.h>

#include <cstdlib>

namespace
{
// The mesh's index-th sub-entity of class Sub among those that counts
// accepts, opened in mode and handed to act; false when there is none.
template <class Sub, class Mesh, class Counts, class Act>
bool walkTo(const Mesh* mesh, long index, OdDb::OpenMode mode, Counts counts, Act act)
{
  // A negative index could never equal the running count, so without this test the whole mesh
  // would be walked for nothing.
  if (index < 0)
    return false;
  long n = 0;
  OdDbObjectIteratorPtr it = mesh->vertexIterator();
  for (it->start(true, true); !it->done(); it->step(true, true))
  {
    // The walk can pass sub-entities of other classes: a poly-face mesh has vertices and face
    // records in one sequence. The cast gives null for the wrong class, and those do not move the
    // count. Every sub-entity passed on the way is opened in mode, not just the one handed to act.
    OdSmartPtr<Sub> sub = Sub::cast(it->entity(mode, false).get());
    if (sub.isNull() || !counts(sub.get()))
      continue;
    // n counts the accepted ones only. With index 1 and the vertices defining, fit, defining, the
    // fit vertex is skipped and the third one is handed to act.
    if (n++ == index)
    {
      act(sub.get());
      return true;
    }
  }
  return false;
}

// Leaves out the vertices that smoothing generates, so an index keeps its meaning when the surface
// type changes. Simple and control vertices both count.
bool defining(OdDbPolygonMeshVertex* vertex) { return vertex->vertexType() != OdDb::k3dFitVertex; }
template <class Sub>
bool any(Sub*)
{
  return true;
}

// omPolygonMeshFitSmooth_e against the kit's surface types.
const OdDb::PolyMeshType kMeshTypes[] = {OdDb::kSimpleMesh, OdDb::kQuadSurfaceMesh, OdDb::kCubicSurfaceMesh,
                                         OdDb::kBezierSurfaceMesh};
// These go into *result and say how an edit ended; the method's own return value says whether the
// call could be carried out. A refusal such as "faces exist" therefore comes with return value 1,
// and *result has meaning only then.
const int kEditAdded = 0;
const int kEditFacesExist = 1;
const int kEditInvalidVertex = 2;
} // namespace

omPolygonMesh_o::omPolygonMesh_o(omObject* parent, const OdDbObjectId& id) : omPolygonMesh_f(parent, id)
{
  // Both constructors set the code, so a wrapper made from an id and one made from an open object
  // report the same type.
  setOmType(static_cast<omObjectType_e>(69));
}

omPolygonMesh_o::omPolygonMesh_o(omObject* parent, const OdSmartPtr<OdDbPolygonMesh>& mesh)
  : omPolygonMesh_f(parent, OdDbObjectPtr(mesh.get()))
{
  setOmType(static_cast<omObjectType_e>(69));
}

int omPolygonMesh_o::put_MClosed(bool closed)
{
  return change([&](OdDbPolygonMesh* mesh) { closed ? mesh->makeMClosed() : mesh->makeMOpen(); });
}

int omPolygonMesh_o::put_NClosed(bool closed)
{
  return change([&](OdDbPolygonMesh* mesh) { closed ? mesh->makeNClosed() : mesh->makeNOpen(); });
}

int omPolygonMesh_o::put_MDensity(long density)
{
  // The cast keeps the low 16 bits: 65542 reaches the kit as 6.
  return change([&](OdDbPolygonMesh* mesh) { mesh->setMSurfaceDensity(static_cast<OdInt16>(density)); });
}

int omPolygonMesh_o::put_NDensity(long density)
{
  return change([&](OdDbPolygonMesh* mesh) { mesh->setNSurfaceDensity(static_cast<OdInt16>(density)); });
}

int omPolygonMesh_o::get_FitSmooth(omPolygonMeshFitSmooth_e* out)
{
  int type = -1;
  if (out == nullptr || read(&type, [](OdDbPolygonMesh* mesh) { return static_cast<int>(mesh->polyMeshType()); }) == 0)
    return 0;
  // The position in kMeshTypes is the API's value, so the table's order must follow
  // omPolygonMeshFitSmooth_e, and this bound must follow its length. A kit type that is not in the
  // table gives 0 and leaves *out as it was.
  for (int value = 0; value < 4; ++value)
    if (kMeshTypes[value] == type)
    {
      *out = static_cast<omPolygonMeshFitSmooth_e>(value);
      return 1;
    }
  return 0;
}

int omPolygonMesh_o::put_FitSmooth(omPolygonMeshFitSmooth_e type)
{
  const int value = static_cast<int>(type);
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::cast(GetEntityPtr(true).get());
  // The value is used as an index into kMeshTypes below, so it must be within 0 to 3 by then.
  if (mesh.isNull() || value < 0 || value > 3)
    return 0;
  try
  {
    mesh->setPolyMeshType(kMeshTypes[value]);
    return 1;
  }
  catch (const OdError& error)
  {
    return error.code() == eInvalidInput ? 3 : 0;
  }
}

int omPolygonMesh_o::GetVerticesCount(long* out)
{
  // The grid sizes are multiplied, with no walk: 4 by 3 gives 12.
  return read(out, [](OdDbPolygonMesh* mesh) { return static_cast<long>(mesh->mSize()) * mesh->nSize(); });
}

int omPolygonMesh_o::GetVertexCoordinate(long index, double* x, double* y, double* z, bool* found)
{
  // The flag is cleared before the other arguments are tested, so each later return leaves it with
  // a definite value.
  if (found == nullptr)
    return 0;
  *found = false;
  if (x == nullptr || y == nullptr || z == nullptr)
    return 0;
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::cast(GetEntityPtr(false).get());
  if (mesh.isNull())
    return 0;
  *found = walkTo<OdDbPolygonMeshVertex>(mesh.get(), index, OdDb::kForRead, defining,
                                         [&](OdDbPolygonMeshVertex* vertex) {
                                           const OdGePoint3d p = vertex->position();
                                           *x = p.x, *y = p.y, *z = p.z;
                                         });
  return *found ? 1 : 0;
}

int omPolygonMesh_o::SetVertexCoordinate(long index, double x, double y, double z, bool* done)
{
  if (done == nullptr)
    return 0;
  *done = false;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  // The mesh is opened for read, and the write access is asked for on the sub-entities during the
  // walk. The layer lock is therefore tested here by a call of its own.
  OdDbPolygonMeshPtr mesh = OdDbPolygonMesh::cast(GetEntityPtr(false).get());
  if (mesh.isNull() || onLockedLayer(mesh.get()))
    return 0;
  try
  {
    *done = walkTo<OdDbPolygonMeshVertex>(mesh.get(), index, OdDb::kForWrite, defining,
                                          [&](OdDbPolygonMeshVertex* v) { v->setPosition(OdGePoint3d(x, y, z)); });
  }
  catch (const OdError&)
  {
    *done = false;
  }
  return *done ? 1 : 0;
}

omPolyFaceMesh_o::omPolyFaceMesh_o(omObject* parent, const OdDbObjectId& id) : omPolyFaceMesh_f(parent, id)
{
  setOmType(static_cast<omObjectType_e>(70));
}

omPolyFaceMesh_o::omPolyFaceMesh_o(omObject* parent, const OdSmartPtr<OdDbPolyFaceMesh>& mesh)
  : omPolyFaceMesh_f(parent, OdDbObjectPtr(mesh.get()))
{
  setOmType(static_cast<omObjectType_e>(70));
}

int omPolyFaceMesh_o::GetVertexCoordinate(long index, double* x, double* y, double* z, bool* found)
{
  if (index < 0 || x == nullptr || y == nullptr || z == nullptr || found == nullptr)
    return 0;
  *x = *y = *z = 0;
  *found = false;
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::cast(GetEntityPtr(false).get());
  // The upper bound is tested against the mesh's own count, so an index past the end fails before
  // any sub-entity is opened.
  if (mesh.isNull() || index >= mesh->numVertices())
    return 0;
  *found = walkTo<OdDbPolyFaceMeshVertex>(mesh.get(), index, OdDb::kForRead, any<OdDbPolyFaceMeshVertex>,
                                          [&](OdDbPolyFaceMeshVertex* vertex) {
                                            const OdGePoint3d p = vertex->position();
                                            *x = p.x, *y = p.y, *z = p.z;
                                          });
  // Unlike the polygon mesh, the walk's outcome goes into *found alone; 1 says that the index was
  // in range and the walk was made.
  return 1;
}

int omPolyFaceMesh_o::SetVertexCoordinate(long index, double x, double y, double z, bool* done)
{
  if (index < 0 || done == nullptr)
    return 0;
  *done = false;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::cast(GetEntityPtr(true).get());
  // A mesh that is found but not open for write is refused before a vertex is touched.
  if (mesh.isNull() || !mesh->isWriteEnabled() || index >= mesh->numVertices())
    return 0;
  try
  {
    *done = walkTo<OdDbPolyFaceMeshVertex>(mesh.get(), index, OdDb::kForWrite, any<OdDbPolyFaceMeshVertex>,
                                           [&](OdDbPolyFaceMeshVertex* v) { v->setPosition(OdGePoint3d(x, y, z)); });
    return 1;
  }
  catch (const OdError&)
  {
    *done = false;
    return 0;
  }
}

int omPolyFaceMesh_o::GetFace(long index, long* first, long* second, long* third, long* fourth, bool* found)
{
  if (index < 0 || first == nullptr || second == nullptr || third == nullptr || fourth == nullptr ||
      found == nullptr)
    return 0;
  long* numbers[4] = {first, second, third, fourth};
  // Vertex numbers start at 1, so 0 can stand for "none". The caller sees four zeros when the
  // index is past the last face.
  for (long* number : numbers)
    *number = 0;
  *found = false;
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::cast(GetEntityPtr(false).get());
  if (mesh.isNull() || index >= mesh->numFaces())
    return 0;
  *found = walkTo<OdDbFaceRecord>(mesh.get(), index, OdDb::kForRead, any<OdDbFaceRecord>, [&](OdDbFaceRecord* face) {
    // Numbers are passed on as stored, sign included.
    for (OdUInt16 k = 0; k < 4; ++k)
      *numbers[k] = face->getVertexAt(k);
  });
  return 1;
}

int omPolyFaceMesh_o::AddVertex(double x, double y, double z, omPolyFaceMeshEditResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omPolyFaceMeshEditResult_e>(kEditAdded);
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z))
    return 0;
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::cast(GetEntityPtr(true).get());
  if (mesh.isNull())
    return 0;
  // Face records come after the vertices in a poly-face mesh and name them by number, so the
  // vertex list is closed once there is a face.
  if (mesh->numFaces() > 0)
  {
    *result = static_cast<omPolyFaceMeshEditResult_e>(kEditFacesExist);
    return 1;
  }
  try
  {
    OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::createObject();
    vertex->setPosition(OdGePoint3d(x, y, z));
    mesh->appendVertex(vertex.get());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}

// Works on magnitudes because the sign only carries edge visibility. With count 4, {1, -2, 3, 0}
// passes as a triangle; {1, 2, 0, 4} fails on the zero in third place, and {1, 2, 5, 0} fails
// because 5 is above 4. Repeated numbers pass.
bool omPolyFaceMesh_o::isFaceOf(long count, const long (&numbers)[4])
{
  for (int k = 0; k < 4; ++k)
  {
    const long magnitude = std::labs(numbers[k]);
    if (magnitude > count || (magnitude == 0 && k < 3))
      return false;
  }
  return true;
}

int omPolyFaceMesh_o::AddFace(long first, long second, long third, long fourth, omPolyFaceMeshEditResult_e* result)
{
  if (result == nullptr)
    return 0;
  *result = static_cast<omPolyFaceMeshEditResult_e>(kEditAdded);
  OdDbPolyFaceMeshPtr mesh = OdDbPolyFaceMesh::cast(GetEntityPtr(true).get());
  if (mesh.isNull())
    return 0;
  const long numbers[4] = {first, second, third, fourth};
  // The test runs on the long values, before they are narrowed to OdInt16. In a mesh of 4 vertices
  // 65537 is thus refused and does not turn into vertex 1.
  if (!isFaceOf(mesh->numVertices(), numbers))
  {
    *result = static_cast<omPolyFaceMeshEditResult_e>(kEditInvalidVertex);
    return 1;
  }
  try
  {
    OdDbFaceRecordPtr face = OdDbFaceRecord::createObject();
    for (OdUInt16 k = 0; k < 4; ++k)
      face->setVertexAt(k, static_cast<OdInt16>(numbers[k]));
    mesh->appendFaceRecord(face.get());
    return 1;
  }
  catch (const OdError&)
  {
    return 0;
  }
}
