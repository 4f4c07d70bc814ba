// Private to the meshes' sources: the flags of their file groups.
#pragma once

namespace OdDbMeshFlags
{
// Polyline flags (group 70).
enum
{
  kClosedM = 1, kSurfaceFit = 4, kPoly3d = 8, kPolygonMesh = 16, kClosedN = 32, kPolyFace = 64
};
// Vertex flags (group 70).
enum { kFitVertex = 8, kControlVertex = 16, kVertex3d = 32, kMeshVertex = 64, kFaceVertex = 128 };
}
