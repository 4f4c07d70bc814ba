// Wipeouts: an area of the background over what was drawn before them.
#include "../KrDisplayMaking.h"

#include <kit/DbRasterImage.h>

#include <QPainter>
#include <QPolygonF>

namespace
{
// Both ways of drawing take the same vertices and make nothing of fewer than three, which enclose
// no area.
class WipeoutKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder&, KrDisplay::Made& made) const override
  {
    OdGePoint3dArray vertices;
    static_cast<const OdDbWipeout*>(made.entity)->getVertices(vertices);
    // Tested before the part is made, so that no empty item is left behind.
    if (vertices.size() < 3)
      return;
    std::vector<OdGePoint3d> points;
    for (const OdGePoint3d& point : vertices)
      points.push_back(made.xform * point);
    KrDisplay::Item& item = made.part(KrDisplay::Kind::kPolygon);
    KrDisplay::keepPoints(item, points);
    // The item carries this mark instead of a colour; paint takes the background's brush itself.
    item.blank = true;
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    OdGePoint3dArray vertices;
    static_cast<const OdDbWipeout*>(entity)->getVertices(vertices);
    QPolygonF polygon;
    for (const OdGePoint3d& point : vertices)
      polygon << KrPaint::toDevice(xform, point);
    if (polygon.size() < 3)
      return;
    // What was drawn before goes behind the area.
    state.painter.setPen(Qt::NoPen);
    // Filled without a pen, so that no outline is stroked beyond the area's edge.
    state.painter.setBrush(state.background);
    state.painter.drawPolygon(polygon);
  }
};

// The kind stands before its row, which takes it when constructed: statics of one source file are
// initialised in the order they are written.
OdStaticRxObject<WipeoutKind> s_wipeoutKind;
const KrEntityKinds::Row s_wipeoutRow(&OdDbWipeout::desc, s_wipeoutKind);
} // namespace
