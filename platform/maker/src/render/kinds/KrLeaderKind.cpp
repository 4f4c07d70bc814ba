// Leaders: the pieces the kit breaks them into.
#include "KrPiecesKind.h"

#include <kit/DbLeader.h>

namespace
{
OdStaticRxObject<KrKinds::PiecesKind> s_leaderKind;
const KrEntityKinds::Row s_leaderRow(&OdDbLeader::desc, s_leaderKind);
} // namespace
