// Points: one pixel at their position.
#include "../KrDisplayMaking.h"

#include <kit/DbPoint.h>

#include <QPainter>
#include <QPen>

namespace
{
class PointKind : public KrEntityKind
{
public:
  // Points draw no line type.
  void item(KrDisplay::ItemMaking& making) const override { making.linesOrCurve(false); }

  void parts(KrDisplay::Builder&, KrDisplay::Made& made) const override
  {
    KrDisplay::Item& item = made.part(KrDisplay::Kind::kPolyline);
    // The part is a polyline of a single point, moved by made.xform before it is kept.
    KrDisplay::keepPoints(item, {made.xform * static_cast<const OdDbPoint*>(made.entity)->position()});
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide whatever the painter's
    // transform, so a point doesn't grow with the zoom.
    state.painter.setPen(QPen(KrPaint::colourOf(entity, state), 0));
    state.painter.drawPoint(KrPaint::toDevice(xform, static_cast<const OdDbPoint*>(entity)->position()));
  }

  bool vertices(const OdDbEntity* entity, std::vector<OdGePoint3d>& points) const override
  {
    points.push_back(static_cast<const OdDbPoint*>(entity)->position());
    return true;
  }
  // This agrees with vertices, which gives exactly one point; a minimum above 1 could never be met
  // by a point.
  size_t fewestVertices() const override { return 1; }
};

OdStaticRxObject<PointKind> s_pointKind;
const KrEntityKinds::Row s_pointRow(&OdDbPoint::desc, s_pointKind);
} // namespace
