// Every other curve (splines, rays, infinite lines and the curves of hosts):
// points along its parameter.
#include "KrCurveKind.h"

namespace
{
OdStaticRxObject<KrKinds::CurveKind> s_curveKind;
const KrEntityKinds::Row s_curveRow(&OdDbCurve::desc, s_curveKind);
} // namespace
