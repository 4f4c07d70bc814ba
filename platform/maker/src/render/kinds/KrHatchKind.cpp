// Hatches: solid fills as areas of their loops, patterns as segments, and
// their boundary where the pattern cannot be laid out.
#include "../KrDisplayMaking.h"

#include <kit/DbHatch.h>
#include <kit/OdError.h>

#include <QPainter>
#include <QPainterPath>

namespace
{
// Both outputs choose in the same order: a filled area for a solid or gradient hatch when filling
// is on, pattern lines for a hatch that is not solid, and the boundary for what remains.
class HatchKind : public KrEntityKind
{
public:
  void parts(KrDisplay::Builder& builder, KrDisplay::Made& made) const override
  {
    hatchParts(static_cast<const OdDbHatch*>(made.entity), builder.fill(), made);
  }

  void paint(const OdDbEntity* entity, const OdGeMatrix3d& xform, KrPaint::State& state, int) const override
  {
    paintHatch(static_cast<const OdDbHatch*>(entity), xform, state);
  }

private:
  static void hatchParts(const OdDbHatch* hatch, bool fill, KrDisplay::Made& made)
  {
    // Loops and patterns are laid out in the hatch's plane; this takes them through the world to
    // the space of the made parts.
    const OdGeMatrix3d planeTo = made.xform * OdGeMatrix3d::planeToWorld(hatch->normal());
    const bool solid = hatch->isSolidFill() || hatch->isGradient();
    // Turns each loop into a polyline item. The points arrive already transformed, so their z is
    // simply zero.
    auto loopParts = [&](const std::vector<QPolygonF>& loops, std::vector<KrDisplay::Item>& into) {
      for (const QPolygonF& loop : loops)
      {
        std::vector<OdGePoint3d> points;
        points.reserve(size_t(loop.size()));
        for (const QPointF& point : loop)
          points.push_back(OdGePoint3d(point.x(), point.y(), 0.0));
        into.emplace_back();
        keepPoints(into.back(), points);
        into.back().kind = KrDisplay::Kind::kPolyline;
      }
    };
    if (solid && fill)
    {
      const bool ignoreIslands = hatch->hatchStyle() == OdDbHatch::kIgnore;
      std::vector<QPolygonF> loops = KrPaint::hatchLoops(hatch, planeTo, ignoreIslands);
      // When leaving out the islands leaves no loop at all, the loops are taken again with the
      // islands.
      if (loops.empty() && ignoreIslands)
        loops = KrPaint::hatchLoops(hatch, planeTo, false);
      if (loops.empty())
        return;
      KrDisplay::Item& area = made.part(KrDisplay::Kind::kArea);
      // The area owns its loops as nested items. The list must be set before parts() is
      // dereferenced below.
      area.points.setParts(std::unique_ptr<std::vector<KrDisplay::Item>>(new std::vector<KrDisplay::Item>));
      loopParts(loops, *area.parts());
      // The area's box starts empty and grows over each loop, since the area has no points of its
      // own to measure.
      emptyBox(area);
      for (const KrDisplay::Item& loop : *area.parts())
        growBox(area, loop);
      return;
    }
    if (!solid)
    {
      try
      {
        // Lines and dots are gathered locally and a part is made once the layout has succeeded, so
        // a throw from the layout leaves no half pattern beside the boundary.
        QVector<QLineF> lines;
        QVector<QPointF> dots;
        if (KrPaint::hatchPatternLines(hatch, planeTo, lines, dots))
        {
          std::vector<OdGePoint3d> points;
          // Two points make a segment, and a dot is a segment whose ends coincide: 3 lines and 2
          // dots give 10 points.
          points.reserve(size_t(lines.size() + dots.size()) * 2);
          for (const QLineF& line : lines)
          {
            points.push_back(OdGePoint3d(line.x1(), line.y1(), 0.0));
            points.push_back(OdGePoint3d(line.x2(), line.y2(), 0.0));
          }
          for (const QPointF& dot : dots)
          {
            points.push_back(OdGePoint3d(dot.x(), dot.y(), 0.0));
            points.push_back(OdGePoint3d(dot.x(), dot.y(), 0.0));
          }
          // A pattern that was laid out but has no lines or dots adds nothing, and returns without
          // falling back to the boundary.
          if (!points.empty())
          {
            KrDisplay::Item& segments = made.part(KrDisplay::Kind::kSegments);
            keepPoints(segments, points);
          }
          return;
        }
      }
      catch (const OdError&)
      {
        // A pattern the kit cannot lay out shows its boundary.
      }
    }
    // Reached by a solid hatch with filling off and by a pattern that gave no layout. The loops
    // are built aside, then their points, count, anchor and box are carried into parts from
    // made.part(), whose other fields stay as it set them.
    std::vector<KrDisplay::Item> loops;
    loopParts(KrPaint::hatchLoops(hatch, planeTo, false), loops);
    for (KrDisplay::Item& loop : loops)
    {
      KrDisplay::Item& outline = made.part(KrDisplay::Kind::kPolyline);
      outline.points = std::move(loop.points);
      outline.count = loop.count;
      outline.anchor[0] = loop.anchor[0];
      outline.anchor[1] = loop.anchor[1];
      std::copy(loop.box, loop.box + 4, outline.box);
    }
  }

  static bool paintPatternLines(const OdDbHatch* hatch, const OdGeMatrix3d& planeToDevice, KrPaint::State& state)
  {
    QVector<QLineF> lines;
    QVector<QPointF> dots;
    // Returns before the pen is set or anything is drawn, so the caller can still draw the
    // boundary.
    if (!KrPaint::hatchPatternLines(hatch, planeToDevice, lines, dots))
      return false;
    KrPaint::usePenAndBrush(hatch, state, false);
    state.painter.drawLines(lines);
    state.painter.drawPoints(dots.constData(), dots.size());
    return true;
  }

  static void paintHatch(const OdDbHatch* hatch, const OdGeMatrix3d& xform, KrPaint::State& state)
  {
    const OdGeMatrix3d planeToDevice = xform * OdGeMatrix3d::planeToWorld(hatch->normal());
    const bool solid = hatch->isSolidFill() || hatch->isGradient();
    if (solid && state.fill)
    {
      const bool ignoreIslands = hatch->hatchStyle() == OdDbHatch::kIgnore;
      std::vector<QPolygonF> loops = KrPaint::hatchLoops(hatch, planeToDevice, ignoreIslands);
      if (loops.empty() && ignoreIslands)
        loops = KrPaint::hatchLoops(hatch, planeToDevice, false);
      // Nested loops alternate between fill and hole.
      QPainterPath area;
      // A loop inside another is a hole and one inside that is filled again: a point within three
      // loops is filled, within two it is not.
      area.setFillRule(Qt::OddEvenFill);
      for (const QPolygonF& loop : loops)
        area.addPolygon(loop);
      area.closeSubpath();
      const QColor colour = KrPaint::colourOf(hatch, state);
      state.painter.fillPath(area, colour);
      return;
    }
    if (!solid)
    {
      try
      {
        if (paintPatternLines(hatch, planeToDevice, state))
          return;
      }
      catch (const OdError&)
      {
        // A pattern the kit cannot lay out shows its boundary.
      }
    }
    // The outline for a solid hatch with filling off, or for a pattern without a layout.
    KrPaint::usePenAndBrush(hatch, state, false);
    for (const QPolygonF& loop : KrPaint::hatchLoops(hatch, planeToDevice, false))
      state.painter.drawPolyline(loop);
  }
};

OdStaticRxObject<HatchKind> s_hatchKind;
const KrEntityKinds::Row s_hatchRow(&OdDbHatch::desc, s_hatchKind);
} // namespace
