// Traces: a filled outline of their four corners.
#include "KrQuadKind.h"

#include <kit/DbTrace.h>

namespace
{
OdStaticRxObject<KrKinds::QuadKind<OdDbTrace>> s_traceKind;
const KrEntityKinds::Row s_traceRow(&OdDbTrace::desc, s_traceKind);
} // namespace
