// Rays: from their base point along their direction, clipped to the view.
#include "KrInfiniteLineKind.h"

#include <kit/DbRay.h>

namespace
{
OdStaticRxObject<KrKinds::InfiniteLineKind<OdDbRay>> s_rayKind(false);
const KrEntityKinds::Row s_rayRow(&OdDbRay::desc, s_rayKind);
} // namespace
