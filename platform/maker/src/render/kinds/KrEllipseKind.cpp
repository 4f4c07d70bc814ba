// Ellipses (and elliptical arcs): points along their parameter, an angle.
#include "KrCurveKind.h"

#include <kit/DbEllipse.h>

namespace
{
OdStaticRxObject<KrKinds::CurveKind> s_ellipseKind(KrEntityKind::Parameter::kAngle);
const KrEntityKinds::Row s_ellipseRow(&OdDbEllipse::desc, s_ellipseKind);
} // namespace
