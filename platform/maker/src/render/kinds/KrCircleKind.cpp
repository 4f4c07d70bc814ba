// Circles: a whole turn about their centre.
#include "KrCurveKind.h"

#include <kit/DbCircle.h>

namespace
{
class CircleKind : public KrKinds::CircularKind
{
public:
  // A tilted circle is no circle in the plan: false makes CircularKind::item() use points along
  // the curve instead.
  bool planArc(const OdDbEntity* entity, KrDisplay::Circular& arc) const override
  {
    const OdDbCircle* circle = static_cast<const OdDbCircle*>(entity);
    if (!KrDisplay::isPlanNormal(circle->normal()))
      return false;
    arc.centre = circle->center();
    arc.radius = circle->radius();
    // The start angle is free for a whole turn; zero is taken.
    arc.start = 0.0;
    arc.sweep = 2.0 * KrDisplay::kPi;
    return true;
  }
  // Holds for OdDbCircle itself, not for classes derived from it.
  bool withinExtents(const OdDbEntity* entity) const override { return entity->isA() == OdDbCircle::desc(); }
};

OdStaticRxObject<CircleKind> s_circleKind;
const KrEntityKinds::Row s_circleRow(&OdDbCircle::desc, s_circleKind);
} // namespace
