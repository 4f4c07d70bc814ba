// What infinite lines and rays share: a line from the base point along the
// direction, both ways or one. The painter clips it to the device; the
// display list keeps a segment reaching far beyond any view at the pixel
// size it was made for (made again when that changes), left out of the
// extents.
#pragma once

#include "../KrDisplayMaking.h"

#include <QPainter>
#include <QPaintDevice>

#include <algorithm>
#include <cmath>

namespace KrKinds
{
// Pixels the display list's segment reaches from the base point each way.
const double kInfiniteReach = 65536.0;

// The part of the line p + t d (t from low) inside the rectangle, grown by
// a pixel; false when it misses it.
bool clipLine(const QPointF& p, const QPointF& d, double low, const QRectF& rect, QPointF& from, QPointF& to);

template <class Line>
class InfiniteLineKind : public KrEntityKind
{
public:
  explicit InfiniteLineKind(bool bothWays) : m_bothWays(bothWays) {}

  void item(KrDisplay::ItemMaking& making) const override
  {
    KrDisplay::makeGroup(making.resolver, making.entity, making.pixelSize, making.fill, making.item, nullptr);
    if (making.item.kind == KrDisplay::Kind::kGone)
      return;
    const float everywhere = KrDisplay::kEverywhere;
    KrDisplay::setBox(making.item, -everywhere, -everywhere, everywhere, everywhere);
  }

  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    const Line* line = static_cast<const Line*>(made.entity);
    const OdGeVector3d reach = line->unitDir() * (kInfiniteReach * made.pixelSize);
    const OdGePoint3d base = line->basePoint();
    KrDisplay::Item& item = made.part(KrDisplay::Kind::kPolyline);
    KrDisplay::keepPoints(item, {made.xform * (m_bothWays ? base - reach : base), made.xform * (base + reach)});
    item.pattern = builder.resolver().pattern(made.entity, made.outer, made.scale);
    builder.tessellated = true;
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    const Line* line = static_cast<const Line*>(entity);
    const QPointF p = KrPaint::toDevice(xform, line->basePoint());
    const QPointF d = KrPaint::toDevice(xform, line->basePoint() + line->unitDir()) - p;
    QPainter& painter = state.painter;
    // The device in the painter's own coordinates (a plot may scale them), within its clip.
    QRectF rect = painter.combinedTransform().inverted().mapRect(
        QRectF(0, 0, painter.device()->width(), painter.device()->height()));
    if (painter.hasClipping())
      rect = rect.intersected(painter.clipBoundingRect());
    QPointF from, to;
    if (clipLine(p, d, m_bothWays ? -HUGE_VAL : 0.0, rect, from, to))
      KrPaint::strokeLine(QVector<QPointF>{from, to}, entity, xform, state);
  }

private:
  bool m_bothWays;
};
} // namespace KrKinds
