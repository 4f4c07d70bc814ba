// Old-style polylines: a simple one by its vertices, bulges by the chord
// tolerance in the plan and widths as a filled outline of each wide
// segment; fitted forms as points along their parameter, a unit a segment.
#include "KrCurveKind.h"
#include "KrWidePolyline.h"

#include <kit/Db2dPolyline.h>

namespace
{
class Polyline2dKind : public KrKinds::CurveKind
{
public:
  Polyline2dKind() : CurveKind(Parameter::kVertex) {}

  void item(KrDisplay::ItemMaking& making) const override
  {
    KrKinds::PlanePolyline plane;
    if (planeOf(making.entity, plane) && plane.wide())
      making.group();
    else
      CurveKind::item(making);
  }

  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    KrKinds::PlanePolyline plane;
    if (planeOf(made.entity, plane) && plane.wide())
      KrKinds::wideParts(plane, builder, made);
    else
      builder.curve(made, *this);
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int depth) const override
  {
    KrKinds::PlanePolyline plane;
    if (!planeOf(entity, plane))
      CurveKind::paint(entity, xform, state, depth);
    else if (plane.wide())
      KrKinds::paintWide(plane, entity, xform, state);
    else
      KrKinds::paintPlane(plane, entity, xform, state);
  }

  bool bulgedPoints(const OdDbEntity* entity, double tolerance, std::vector<OdGePoint3d>& out) const override
  {
    KrKinds::PlanePolyline plane;
    if (!planeOf(entity, plane) || !plane.bulged() ||
        !KrDisplay::isPlanNormal(static_cast<const OdDb2dPolyline*>(entity)->normal()))
      return false;
    out = plane.points(tolerance);
    return true;
  }

private:
  static bool planeOf(const OdDbEntity* entity, KrKinds::PlanePolyline& plane)
  {
    return KrKinds::planeOf(static_cast<const OdDb2dPolyline*>(entity), plane);
  }
};

OdStaticRxObject<Polyline2dKind> s_2dPolylineKind;
const KrEntityKinds::Row s_2dPolylineRow(&OdDb2dPolyline::desc, s_2dPolylineKind);
} // namespace
