// 3-D polylines: points along their parameter, a unit a segment.
#include "KrCurveKind.h"

#include <kit/Db3dPolyline.h>

namespace
{
OdStaticRxObject<KrKinds::CurveKind> s_3dPolylineKind(KrEntityKind::Parameter::kVertex);
const KrEntityKinds::Row s_3dPolylineRow(&OdDb3dPolyline::desc, s_3dPolylineKind);
} // namespace
