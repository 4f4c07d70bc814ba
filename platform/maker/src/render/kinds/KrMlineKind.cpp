// Multilines: each line of their style along the chain of vertices.
#include "KrPiecesKind.h"

#include <kit/DbMline.h>

namespace
{
OdStaticRxObject<KrKinds::PiecesKind> s_mlineKind;
const KrEntityKinds::Row s_mlineRow(&OdDbMline::desc, s_mlineKind);
} // namespace
