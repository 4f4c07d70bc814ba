// Shapes: the strokes of their symbol, the lines the kit breaks them into.
#include "KrPiecesKind.h"

#include <kit/DbShape.h>

namespace
{
OdStaticRxObject<KrKinds::PiecesKind> s_shapeKind;
const KrEntityKinds::Row s_shapeRow(&OdDbShape::desc, s_shapeKind);
} // namespace
