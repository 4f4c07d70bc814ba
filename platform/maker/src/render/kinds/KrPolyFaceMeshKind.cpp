// Poly-face meshes: their faces, the edges they do not hide drawn.
#include "KrPiecesKind.h"

#include <kit/DbPolyFaceMesh.h>

namespace
{
OdStaticRxObject<KrKinds::PiecesKind> s_polyFaceMeshKind;
const KrEntityKinds::Row s_polyFaceMeshRow(&OdDbPolyFaceMesh::desc, s_polyFaceMeshKind);
} // namespace
