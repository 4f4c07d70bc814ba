/*
 * Cuts display items to a block reference's clip boundary. The boundary is read in block
 * coordinates, placed by a matrix, and then clipParts sends each item to the routine for its kind.
 * Lines are cut at parameters along their segments, filled shapes by intersecting painter paths,
 * and other kinds are kept or dropped whole. The boundary has to be in the same coordinates as the
 * items' anchors and points, and inside is even-odd throughout.
 */
#include "KrBlockClipping.h"

#include "KrDisplayMaking.h"

#include <kit/DbBlockClip.h>

#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace KrDisplay
{
std::vector<OdGePoint3d> clipBoundaryOf(const OdDbBlockReference* reference)
{
  OdDbBlockClip clip;
  // A clip that exists but is switched off counts as no clip.
  if (!odDbBlockClipOf(reference, clip) || !clip.enabled)
    return {};
  std::vector<OdGePoint3d> boundary = clip.boundaryInBlock();
  // Fewer than three points enclose nothing; the empty result makes clipParts leave the parts
  // uncut.
  if (boundary.size() < 3)
    boundary.clear();
  return boundary;
}

QPolygonF placedBoundary(const std::vector<OdGePoint3d>& boundary, const OdGeMatrix3d& blockToWorld)
{
  QPolygonF placed;
  for (const OdGePoint3d& point : boundary)
  {
    // The whole matrix applies before z is dropped, so a tilted block gives its outline as seen in
    // plan.
    const OdGePoint3d at = blockToWorld * point;
    placed << QPointF(at.x, at.y);
  }
  return placed;
}

namespace
{
std::vector<QPointF> worldPoints(const Item& item)
{
  std::vector<QPointF> points;
  if (!item.points)
    return points;
  points.reserve(item.count);
  // Points are x, y pairs relative to the anchor: anchor (100, 50) with 1, 2, 3, 4 gives (101, 52)
  // and (103, 54).
  for (std::uint32_t i = 0; i < item.count; ++i)
    points.emplace_back(item.anchor[0] + item.points[2 * i], item.anchor[1] + item.points[2 * i + 1]);
  return points;
}

// A part like model (its colour, weight, pattern) of the points.
Item likeOf(const Item& model, Kind kind, const std::vector<QPointF>& points)
{
  Item item;
  item.kind = kind;
  item.id = model.id;
  item.colour = model.colour;
  item.weight = model.weight;
  item.pattern = model.pattern;
  item.blank = model.blank;
  std::vector<OdGePoint3d> kept;
  kept.reserve(points.size());
  for (const QPointF& point : points)
    kept.emplace_back(point.x(), point.y(), 0.0);
  // Takes world points, the reverse of worldPoints; z is 0 since clipping works in plan only.
  keepPoints(item, kept);
  return item;
}

// The pieces of the segment from a to b inside the boundary, as parameters
// along it, in order.
std::vector<std::pair<double, double>> insideOf(const QPointF& a, const QPointF& b, const QPolygonF& boundary)
{
  // The ends and the crossings split the segment into stretches, each tested at its middle. From
  // (0, 0) to (10, 0) against a box spanning x 2 to 6 across it, the cuts are 0, 0.2, 0.6 and 1,
  // the middles fall at x 1, 4 and 8, and only 0.2 to 0.6 is kept.
  std::vector<double> cuts{0.0, 1.0};
  const QPointF d = b - a;
  for (int i = 0; i < boundary.size(); ++i)
  {
    const QPointF p = boundary[i], e = boundary[(i + 1) % boundary.size()] - p;
    const double denominator = d.x() * e.y() - d.y() * e.x();
    // A parallel edge has no single crossing, and neither has the edge of no length that a
    // repeated closing point makes.
    if (std::fabs(denominator) < 1e-300)
      continue;
    const QPointF w = p - a;
    const double t = (w.x() * e.y() - w.y() * e.x()) / denominator;
    const double s = (w.x() * d.y() - w.y() * d.x()) / denominator;
    if (t > 0.0 && t < 1.0 && s >= 0.0 && s <= 1.0)
      cuts.push_back(t);
  }
  std::sort(cuts.begin(), cuts.end());
  std::vector<std::pair<double, double>> pieces;
  for (size_t i = 0; i + 1 < cuts.size(); ++i)
  {
    // A segment through a corner of the boundary can be cut by both edges there, which leaves a
    // stretch of no length.
    if (cuts[i + 1] - cuts[i] <= 0.0)
      continue;
    const double middle = (cuts[i] + cuts[i + 1]) * 0.5;
    if (!boundary.containsPoint(a + d * middle, Qt::OddEvenFill))
      continue;
    // Neighbouring stretches that are both inside become one piece. The exact comparison holds
    // because both values are copied from the same cuts.
    if (!pieces.empty() && pieces.back().second == cuts[i])
      pieces.back().second = cuts[i + 1];
    else
      pieces.emplace_back(cuts[i], cuts[i + 1]);
  }
  return pieces;
}

// The runs of the polyline inside the boundary, each a polyline of its own.
void clipPolyline(const Item& part, const QPolygonF& boundary, std::vector<Item>& out)
{
  const std::vector<QPointF> points = worldPoints(part);
  // A lone point has no segment for the loop below, so it is tested by itself and keeps its kind.
  if (points.size() == 1)
  {
    if (boundary.containsPoint(points[0], Qt::OddEvenFill))
      out.push_back(likeOf(part, part.kind, points));
    return;
  }
  std::vector<QPointF> run;
  const auto finish = [&] {
    if (run.size() >= 2)
      out.push_back(likeOf(part, Kind::kPolyline, run));
    run.clear();
  };
  for (size_t i = 0; i + 1 < points.size(); ++i)
  {
    const QPointF a = points[i], d = points[i + 1] - a;
    for (const std::pair<double, double>& piece : insideOf(a, points[i + 1], boundary))
    {
      const QPointF from = a + d * piece.first, to = a + d * piece.second;
      // A piece starting at 0 carries on the run that reached this vertex, so a bend inside the
      // boundary stays in one polyline. A later start opens a new run.
      if (piece.first > 0.0 || run.empty())
      {
        finish();
        run.push_back(from);
      }
      run.push_back(to);
      // The piece stops before the segment's end, so the next one must not be joined to it.
      if (piece.second < 1.0)
        finish();
    }
  }
  finish();
}

void clipSegments(const Item& part, const QPolygonF& boundary, std::vector<Item>& out)
{
  const std::vector<QPointF> points = worldPoints(part);
  std::vector<QPointF> kept;
  // Points pair up two by two, and a last one without a partner is left out. The pieces go into
  // one item, unlike the separate runs of clipPolyline.
  for (size_t i = 0; i + 1 < points.size(); i += 2)
  {
    const QPointF a = points[i], d = points[i + 1] - a;
    if (d.isNull())
    {
      if (boundary.containsPoint(a, Qt::OddEvenFill))
        kept.insert(kept.end(), {a, a});
      continue;
    }
    for (const std::pair<double, double>& piece : insideOf(a, points[i + 1], boundary))
      kept.insert(kept.end(), {a + d * piece.first, a + d * piece.second});
  }
  if (!kept.empty())
    out.push_back(likeOf(part, Kind::kSegments, kept));
}

// What an outline or an area fills inside the boundary: one outline, or an
// area of the loops it falls into.
void clipFilled(const Item& part, const QPainterPath& boundary, std::vector<Item>& out)
{
  QPainterPath filled;
  // Loops share one even-odd path, so one within another is a hole: a 10 by 10 square around a 4
  // by 4 one fills 84.
  filled.setFillRule(Qt::OddEvenFill);
  const auto addLoop = [&](const Item& loop) {
    const std::vector<QPointF> points = worldPoints(loop);
    if (points.size() >= 3)
      filled.addPolygon(QPolygonF(QVector<QPointF>(points.begin(), points.end())));
    filled.closeSubpath();
  };
  if (part.kind == Kind::kArea && part.parts())
    for (const Item& loop : *part.parts())
      addLoop(loop);
  else
    addLoop(part);
  const QList<QPolygonF> loops = filled.intersected(boundary).toSubpathPolygons();
  if (loops.isEmpty())
    return;
  // An outline cut into several loops, as a U shape can be, no longer fits one polygon and becomes
  // an area; an area stays an area even with one loop left.
  if (loops.size() == 1 && part.kind == Kind::kPolygon)
  {
    out.push_back(likeOf(part, Kind::kPolygon, std::vector<QPointF>(loops[0].begin(), loops[0].end())));
    return;
  }
  Item area = likeOf(part, Kind::kArea, {});
  area.points.reset();
  // The box must start empty, so that growing it by each loop gives the bounds of what is left.
  emptyBox(area);
  std::unique_ptr<std::vector<Item>> parts(new std::vector<Item>);
  for (const QPolygonF& loop : loops)
  {
    parts->push_back(likeOf(part, Kind::kPolyline, std::vector<QPointF>(loop.begin(), loop.end())));
    growBox(area, parts->back());
  }
  area.points.setParts(std::move(parts));
  out.push_back(std::move(area));
}
} // namespace

void clipParts(std::vector<Item>& parts, size_t from, const QPolygonF& boundary)
{
  if (boundary.size() < 3 || from >= parts.size())
    return;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  path.addPolygon(boundary);
  path.closeSubpath();
  std::vector<Item> clipped;
  // Results are gathered apart because a part can give none, one or several; their order follows
  // that of the parts.
  for (size_t i = from; i < parts.size(); ++i)
  {
    Item& part = parts[i];
    switch (part.kind)
    {
    case Kind::kPolyline: clipPolyline(part, boundary, clipped); break;
    case Kind::kSegments: clipSegments(part, boundary, clipped); break;
    case Kind::kPolygon:
    case Kind::kArea: clipFilled(part, path, clipped); break;
    case Kind::kGone: break;
    default:
    {
      const QPointF middle((part.box[0] + part.box[2]) * 0.5, (part.box[1] + part.box[3]) * 0.5);
      if (boundary.containsPoint(middle, Qt::OddEvenFill))
        clipped.push_back(std::move(part));
      break;
    }
    }
  }
  // Parts before from are untouched; those after it, some already moved from, give way to the
  // clipped ones.
  parts.resize(from);
  for (Item& part : clipped)
    parts.push_back(std::move(part));
}
} // namespace KrDisplay
