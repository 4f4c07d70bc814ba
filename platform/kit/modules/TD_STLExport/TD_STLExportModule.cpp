// The STL export module: the triangles of 3-D faces, solids and meshes as
// binary STL (80-byte header, count, 50 bytes per facet) or text STL.
#include <kit/DbFace.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbSolid.h>
#include <kit/OdError.h>
#include <kit/StlExportModule.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace
{
struct Triangle
{
  OdGePoint3d a, b, c;
};
typedef std::vector<Triangle> Triangles;

// A quadrilateral as two triangles; a corner given twice leaves one (or none).
void addQuad(Triangles& out, const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2,
             const OdGePoint3d& p3)
{
  auto add = [&](const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) {
    if (!(b - a).crossProduct(c - a).isZeroLength())
      out.push_back({a, b, c});
  };
  add(p0, p1, p2);
  add(p0, p2, p3);
}

void faceTriangles(const OdDbFace* face, Triangles& out)
{
  OdGePoint3d p[4];
  for (OdUInt16 i = 0; i < 4; ++i)
    face->getVertexAt(i, p[i]);
  addQuad(out, p[0], p[1], p[2], p[3]);
}

// A solid's corners run 0, 1, 3, 2 around its outline.
void solidTriangles(const OdDbSolid* solid, Triangles& out)
{
  OdGePoint3d p[4];
  for (OdUInt16 i = 0; i < 4; ++i)
    solid->getPointAt(i, p[i]);
  addQuad(out, p[0], p[1], p[3], p[2]);
}

void polygonMeshTriangles(const OdDbPolygonMesh* mesh, Triangles& out)
{
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
    if (OdDbPolygonMeshVertexPtr vertex = OdDbPolygonMeshVertex::cast(it->entity()))
      points.push_back(vertex->position());
  const int m = mesh->mSize(), n = mesh->nSize();
  if (m < 2 || n < 2 || points.size() < size_t(m) * size_t(n))
    return;
  const int rows = mesh->isMClosed() ? m : m - 1;
  const int columns = mesh->isNClosed() ? n : n - 1;
  auto at = [&](int i, int j) { return points[size_t(i % m) * n + size_t(j % n)]; };
  for (int i = 0; i < rows; ++i)
    for (int j = 0; j < columns; ++j)
      addQuad(out, at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1));
}

void polyFaceMeshTriangles(const OdDbPolyFaceMesh* mesh, Triangles& out)
{
  std::vector<OdGePoint3d> points;
  for (OdDbObjectIteratorPtr it = mesh->vertexIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->entity();
    if (OdDbPolyFaceMeshVertexPtr vertex = OdDbPolyFaceMeshVertex::cast(entity))
      points.push_back(vertex->position());
    else if (OdDbFaceRecordPtr record = OdDbFaceRecord::cast(entity))
    {
      // Vertex numbers count from 1; a negative one hides the edge after it.
      std::vector<OdGePoint3d> corners;
      for (OdUInt16 k = 0; k < 4; ++k)
      {
        const int index = std::abs(int(record->getVertexAt(k)));
        if (index >= 1 && size_t(index) <= points.size())
          corners.push_back(points[size_t(index) - 1]);
      }
      if (corners.size() == 3)
        corners.push_back(corners[2]);
      if (corners.size() == 4)
        addQuad(out, corners[0], corners[1], corners[2], corners[3]);
    }
  }
}

Triangles trianglesOf(const OdDbEntity* entity)
{
  Triangles out;
  if (const OdDbFace* face = OdDbFace::cast(entity).get())
    faceTriangles(face, out);
  else if (const OdDbSolid* solid = OdDbSolid::cast(entity).get())
    solidTriangles(solid, out);
  else if (const OdDbPolygonMesh* mesh = OdDbPolygonMesh::cast(entity).get())
    polygonMeshTriangles(mesh, out);
  else if (const OdDbPolyFaceMesh* faces = OdDbPolyFaceMesh::cast(entity).get())
    polyFaceMeshTriangles(faces, out);
  return out;
}

OdGeVector3d normalOf(const Triangle& t)
{
  const OdGeVector3d n = (t.b - t.a).crossProduct(t.c - t.a);
  return n.isZeroLength() ? OdGeVector3d::kZAxis : n.normal();
}

void putFloat(std::string& out, double value)
{
  const float f = float(value);
  unsigned char bytes[4];
  std::memcpy(bytes, &f, 4); // the platform is little-endian, as STL is
  out.append(reinterpret_cast<const char*>(bytes), 4);
}

std::string binaryStl(const Triangles& triangles)
{
  std::string out(80, '\0');
  const char title[] = "binary STL";
  std::memcpy(&out[0], title, sizeof title - 1);
  const OdUInt32 count = OdUInt32(triangles.size());
  for (int i = 0; i < 4; ++i)
    out.push_back(char((count >> (8 * i)) & 0xFF));
  for (const Triangle& t : triangles)
  {
    const OdGeVector3d n = normalOf(t);
    for (double v : {n.x, n.y, n.z, t.a.x, t.a.y, t.a.z, t.b.x, t.b.y, t.b.z, t.c.x, t.c.y, t.c.z})
      putFloat(out, v);
    out.append(2, '\0');
  }
  return out;
}

std::string textStl(const Triangles& triangles)
{
  std::string out = "solid drawing\n";
  char line[256];
  for (const Triangle& t : triangles)
  {
    const OdGeVector3d n = normalOf(t);
    std::snprintf(line, sizeof line, "  facet normal %g %g %g\n    outer loop\n", n.x, n.y, n.z);
    out += line;
    for (const OdGePoint3d* p : {&t.a, &t.b, &t.c})
    {
      std::snprintf(line, sizeof line, "      vertex %.9g %.9g %.9g\n", p->x, p->y, p->z);
      out += line;
    }
    out += "    endloop\n  endfacet\n";
  }
  return out + "endsolid drawing\n";
}

class StlExportModule : public OdStlExportModule
{
public:
  void initApp() override {}
  void uninitApp() override {}

  bool isExportable(const OdDbEntity* entity) const override
  {
    return entity && (OdDbFace::cast(entity).get() || OdDbSolid::cast(entity).get() ||
                      OdDbPolygonMesh::cast(entity).get() || OdDbPolyFaceMesh::cast(entity).get());
  }

  OdResult exportStl(OdDbDatabase*, const OdArray<OdDbEntityPtr>& entities, OdStreamBuf* file, bool textMode,
                     double) override
  {
    if (!file)
      return eInvalidInput;
    Triangles triangles;
    for (const OdDbEntityPtr& entity : entities)
    {
      if (entity.isNull())
        continue;
      const Triangles some = trianglesOf(entity.get());
      triangles.insert(triangles.end(), some.begin(), some.end());
    }
    if (triangles.empty())
      return eNotApplicable;
    const std::string bytes = textMode ? textStl(triangles) : binaryStl(triangles);
    try
    {
      file->putBytes(bytes.data(), OdUInt32(bytes.size()));
    }
    catch (const OdError& e)
    {
      return e.code();
    }
    return eOk;
  }
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(StlExportModule)
