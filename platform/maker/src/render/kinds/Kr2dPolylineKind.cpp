// Old-style polylines: points along their parameter, a unit a segment.
#include "KrCurveKind.h"

#include <kit/Db2dPolyline.h>

namespace
{
OdStaticRxObject<KrKinds::CurveKind> s_2dPolylineKind(KrEntityKind::Parameter::kVertex);
const KrEntityKinds::Row s_2dPolylineRow(&OdDb2dPolyline::desc, s_2dPolylineKind);
} // namespace
