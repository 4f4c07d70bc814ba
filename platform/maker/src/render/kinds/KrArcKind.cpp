// Arcs: counter-clockwise from their start angle to their end angle.
#include "KrCurveKind.h"

#include <kit/DbArc.h>

namespace
{
class ArcKind : public KrKinds::CircularKind
{
public:
  // False for a tilted arc sends CircularKind::item() to points along the curve.
  bool planArc(const OdDbEntity* entity, KrDisplay::Circular& shape) const override
  {
    const OdDbArc* arc = static_cast<const OdDbArc*>(entity);
    if (!KrDisplay::isPlanNormal(arc->normal()))
      return false;
    shape.centre = arc->center();
    shape.radius = arc->radius();
    shape.start = arc->startAngle();
    shape.sweep = arc->endAngle() - shape.start;
    // An arc across the zero angle has its end below its start: 350 to 10 degrees gives -340, then
    // 20.
    while (shape.sweep < 0.0)
      shape.sweep += 2.0 * KrDisplay::kPi;
    return true;
  }
  // An exact class test: classes derived from OdDbArc answer false.
  bool withinExtents(const OdDbEntity* entity) const override { return entity->isA() == OdDbArc::desc(); }
};

OdStaticRxObject<ArcKind> s_arcKind;
const KrEntityKinds::Row s_arcRow(&OdDbArc::desc, s_arcKind);
} // namespace
