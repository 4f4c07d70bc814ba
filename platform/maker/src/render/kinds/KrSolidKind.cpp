// Solids: a filled outline of their four corners.
#include "KrQuadKind.h"

#include <kit/DbSolid.h>

namespace
{
OdStaticRxObject<KrKinds::QuadKind<OdDbSolid>> s_solidKind;
const KrEntityKinds::Row s_solidRow(&OdDbSolid::desc, s_solidKind);
} // namespace
