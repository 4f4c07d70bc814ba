// Polygon meshes: the faces of their grid (of the fitted surface when they
// have one), their edges drawn.
#include "KrPiecesKind.h"

#include <kit/DbPolygonMesh.h>

namespace
{
OdStaticRxObject<KrKinds::PiecesKind> s_polygonMeshKind;
const KrEntityKinds::Row s_polygonMeshRow(&OdDbPolygonMesh::desc, s_polygonMeshKind);
} // namespace
