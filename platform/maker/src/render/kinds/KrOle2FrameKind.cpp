// Embedded-object frames: the outline of their rectangle (the object of
// the other program is not drawn here).
#include "../KrDisplayMaking.h"

#include <kit/DbOle2Frame.h>

#include <QPainter>
#include <QPolygonF>

namespace
{
// The first corner is repeated at the end, so the five points already close the rectangle. Both
// callers draw an open polyline and add no closing side, so without the repeat the left side would
// be missing.
std::vector<OdGePoint3d> cornersOf(const OdDbEntity* entity)
{
  OdRectangle3d rectangle;
  static_cast<const OdDbOle2Frame*>(entity)->position(rectangle);
  return {rectangle.upLeft, rectangle.upRight, rectangle.lowRight, rectangle.lowLeft, rectangle.upLeft};
}

class Ole2FrameKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder&, KrDisplay::Made& made) const override
  {
    // This is a copy of its own, so the points can be moved by made.xform in place; paint leaves
    // them as they are because toDevice takes the transform.
    std::vector<OdGePoint3d> points = cornersOf(made.entity);
    for (OdGePoint3d& point : points)
      point = made.xform * point;
    KrDisplay::keepPoints(made.part(KrDisplay::Kind::kPolyline), points);
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    QPolygonF polygon;
    for (const OdGePoint3d& point : cornersOf(entity))
      polygon << KrPaint::toDevice(xform, point);
    KrPaint::usePenAndBrush(entity, state, false);
    state.painter.drawPolyline(polygon);
  }
};

OdStaticRxObject<Ole2FrameKind> s_ole2FrameKind;
const KrEntityKinds::Row s_ole2FrameRow(&OdDbOle2Frame::desc, s_ole2FrameKind);
} // namespace
