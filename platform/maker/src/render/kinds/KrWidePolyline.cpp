/*
 * Turns polylines into filled outlines and thin lines, for the display list and for the painter
 * alike. The planeOf functions copy a polyline's vertices into a PlanePolyline, whose points and
 * outlines methods sample each segment in plane coordinates and give back world points. Outlines
 * are built in stages: the segments are sampled, then neighbouring wide ones have their edges
 * joined, and only then are the points put out, since a join moves points of both segments.
 * wideParts and paintWide share this work, while paintPlane strokes the centre line alone.
 */
#include "KrWidePolyline.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/DbPolyline.h>

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace KrKinds
{
namespace
{
// One segment sampled along its centre line: points, unit tangents and the
// width at each.
struct Samples
{
  std::vector<OdGePoint2d> points;
  std::vector<OdGeVector2d> tangents;
  std::vector<double> widths;
  bool wide = false;
};

// The two points must lie apart, since their distance divides here; both callers skip segments
// shorter than 1e-12.
Samples sampleSegment(const PlaneVertex& from, const OdGePoint2d& to, double tolerance)
{
  Samples s;
  const double length = from.point.distanceTo(to);
  // A width at one end is enough: a taper from 0 to 2 is wide, and its outline starts in a point.
  s.wide = from.start > 0.0 || from.end > 0.0;
  if (std::fabs(from.bulge) < 1e-12)
  {
    const OdGeVector2d tangent = (to - from.point) / length;
    s.points = {from.point, to};
    s.tangents = {tangent, tangent};
    s.widths = {from.start, from.end};
    return s;
  }
  // The bulge is the tangent of a quarter of the sweep, positive for counter-clockwise. From (0,0)
  // to (2,0) with bulge 0.5 the sweep is about 1.85, the radius 2 / (2 * 0.8) = 1.25 and toCentre
  // 1.25 * 0.6 = 0.75, so the centre is (1,0.75).
  const double sweep = 4.0 * std::atan(from.bulge);
  const double radius = length / (2.0 * std::sin(std::fabs(sweep) / 2.0));
  const OdGeVector2d chord = (to - from.point) / length;
  const OdGeVector2d normal(-chord.y, chord.x);
  // Past a half circle (a bulge beyond 1 either way) the cosine is negative and puts the centre on
  // the other side of the chord.
  const double toCentre = radius * std::cos(std::fabs(sweep) / 2.0) * (from.bulge > 0.0 ? 1.0 : -1.0);
  const OdGePoint2d centre = from.point + (to - from.point) * 0.5 + normal * toCentre;
  const double start = std::atan2(from.point.y - centre.y, from.point.x - centre.x);
  const int steps = std::max(1, std::min(KrDisplay::kMaxPoints, KrDisplay::segmentsOf(radius, sweep, tolerance)));
  const double turn = sweep > 0.0 ? 1.0 : -1.0;
  for (int step = 0; step <= steps; ++step)
  {
    const double angle = start + sweep * step / steps;
    const OdGeVector2d out(std::cos(angle), std::sin(angle));
    // The ends are taken as given, not from the angle, so that neighbouring segments share their
    // corner exactly.
    s.points.push_back(step == 0 ? from.point : step == steps ? to : centre + out * radius);
    s.tangents.push_back(OdGeVector2d(-out.y, out.x) * turn);
    s.widths.push_back(from.start + (from.end - from.start) * step / steps);
  }
  return s;
}

// The two edges of a wide segment: its left side forward, its right side forward.
struct Edges
{
  std::vector<OdGePoint2d> left, right;
};

Edges edgesOf(const Samples& s)
{
  Edges edges;
  for (size_t k = 0; k < s.points.size(); ++k)
  {
    // For a tangent of (1,0) and a width of 2 at (0,0) the left point is (0,1) and the right one
    // (0,-1).
    const OdGeVector2d side = OdGeVector2d(-s.tangents[k].y, s.tangents[k].x) * (s.widths[k] / 2.0);
    edges.left.push_back(s.points[k] + side);
    edges.right.push_back(s.points[k] - side);
  }
  return edges;
}

// Where the line through a0, a1 meets the one through b0, b1; false when
// they are (nearly) parallel.
// Half a width over the sine of one degree.
const double kMitreReach = 28.7;

bool meet(const OdGePoint2d& a0, const OdGePoint2d& a1, const OdGePoint2d& b0, const OdGePoint2d& b1, OdGePoint2d& at)
{
  const OdGeVector2d u = a1 - a0, v = b1 - b0;
  const double cross = u.x * v.y - u.y * v.x;
  // This compares the sine of the angle between the lines, whatever their lengths; an edge of no
  // length gives 0 on both sides and fails too.
  if (std::fabs(cross) <= 1e-9 * u.length() * v.length())
    return false;
  const OdGeVector2d w = b0 - a0;
  // The lines go on past their points. For width 2 from (0,0) by (10,0) to (10,10), the left edges
  // meet at 90 / 100 of the first, (9,1), and the right ones at 110 / 100, (11,-1).
  at = a0 + u * ((w.x * v.y - w.y * v.x) / cross);
  return true;
}

// The last edge point of one side and the first of the next segment's moved
// to where those sides meet, the mitre whole however sharp the turn, but for
// segments that turn back within two degrees of each other (their sides
// then meet further than kMitreReach widths away).
void join(std::vector<OdGePoint2d>& before, std::vector<OdGePoint2d>& after, const OdGePoint2d& vertex, double limit)
{
  OdGePoint2d at;
  const size_t n = before.size();
  // Only the stretches next to the corner count, so an arc joins by its end chord. Without a join
  // both edges keep their square ends.
  if (n < 2 || after.size() < 2 || !meet(before[n - 2], before[n - 1], after[0], after[1], at) ||
      at.distanceTo(vertex) > limit)
    return;
  before[n - 1] = at;
  after[0] = at;
}

OdGePoint3d inWorld(const PlanePolyline& polyline, const OdGePoint2d& point)
{
  return polyline.toWorld * OdGePoint3d(point.x, point.y, 0.0);
}

QPolygonF device(const std::vector<OdGePoint3d>& points, const OdGeMatrix3d& xform)
{
  QPolygonF out;
  out.reserve(int(points.size()));
  for (const OdGePoint3d& point : points)
    out << KrPaint::toDevice(xform, point);
  return out;
}

size_t segmentCount(const PlanePolyline& polyline)
{
  const size_t count = polyline.vertices.size();
  // An empty list is caught before the subtraction, which would wrap round. Three vertices give 3
  // segments when closed, 2 when open.
  return polyline.closed ? (count > 1 ? count : 0) : (count > 0 ? count - 1 : 0);
}
} // namespace

bool PlanePolyline::wide() const
{
  return std::any_of(vertices.begin(), vertices.end(),
                     [](const PlaneVertex& v) { return v.start > 0.0 || v.end > 0.0; });
}

bool PlanePolyline::bulged() const
{
  return std::any_of(vertices.begin(), vertices.end(),
                     [](const PlaneVertex& v) { return std::fabs(v.bulge) >= 1e-12; });
}

std::vector<OdGePoint3d> PlanePolyline::points(double tolerance) const
{
  std::vector<OdGePoint3d> out;
  const size_t segments = segmentCount(*this);
  for (size_t i = 0; i < segments; ++i)
  {
    const PlaneVertex& from = vertices[i];
    const OdGePoint2d& to = vertices[(i + 1) % vertices.size()].point;
    out.push_back(inWorld(*this, from.point));
    if (from.point.distanceTo(to) < 1e-12)
      continue;
    const Samples s = sampleSegment(from, to, tolerance);
    // Only the inner samples: the start is in already, and the end comes as the next segment's
    // start or as the point added after the loop.
    for (size_t k = 1; k + 1 < s.points.size(); ++k)
      out.push_back(inWorld(*this, s.points[k]));
  }
  if (!vertices.empty())
    out.push_back(inWorld(*this, vertices[closed ? 0 : vertices.size() - 1].point));
  return out;
}

void PlanePolyline::outlines(double tolerance, std::vector<std::vector<OdGePoint3d>>& filled,
                             std::vector<std::vector<OdGePoint3d>>& thin) const
{
  // The segments with a length, sampled; the edges of the wide ones.
  std::vector<Samples> samples;
  std::vector<Edges> edges;
  const size_t segments = segmentCount(*this);
  for (size_t i = 0; i < segments; ++i)
  {
    const PlaneVertex& from = vertices[i];
    const OdGePoint2d& to = vertices[(i + 1) % vertices.size()].point;
    // The segments on either side of a dropped one become neighbours in the lists, so a doubled
    // vertex does not keep them from being joined.
    if (from.point.distanceTo(to) < 1e-12)
      continue;
    samples.push_back(sampleSegment(from, to, tolerance));
    // Thin segments get empty edges so that both lists keep the same index.
    edges.push_back(samples.back().wide ? edgesOf(samples.back()) : Edges());
  }
  // Adjacent wide segments meet at their corners (around the end when closed).
  const size_t count = samples.size();
  // With three segments an open polyline joins 0 to 1 and 1 to 2, a closed one 2 to 0 as well.
  for (size_t i = 0; i + 1 < count || (closed && count > 1 && i < count); ++i)
  {
    const size_t j = (i + 1) % count;
    if (!samples[i].wide || !samples[j].wide)
      continue;
    const double limit = kMitreReach * std::max(samples[i].widths.back(), samples[j].widths.front());
    join(edges[i].left, edges[j].left, samples[j].points.front(), limit);
    join(edges[i].right, edges[j].right, samples[j].points.front(), limit);
  }
  for (size_t i = 0; i < count; ++i)
  {
    if (samples[i].wide)
    {
      std::vector<OdGePoint3d> outline;
      for (const OdGePoint2d& point : edges[i].left)
        outline.push_back(inWorld(*this, point));
      // The right side is walked backwards so that the outline runs round without crossing: (0,1),
      // (10,1), (10,-1), (0,-1) for a segment from (0,0) to (10,0) of width 2.
      for (auto it = edges[i].right.rbegin(); it != edges[i].right.rend(); ++it)
        outline.push_back(inWorld(*this, *it));
      filled.push_back(std::move(outline));
      continue;
    }
    // Runs of segments without a width are lines.
    if (i == 0 || samples[i - 1].wide || thin.empty())
      thin.emplace_back(1, inWorld(*this, samples[i].points.front()));
    for (size_t k = 1; k < samples[i].points.size(); ++k)
      thin.back().push_back(inWorld(*this, samples[i].points[k]));
  }
}

PlanePolyline planeOf(const OdDbPolyline* polyline)
{
  PlanePolyline plane;
  plane.closed = polyline->isClosed();
  // The elevation is applied first, along the plane's own z axis, and the result is then turned
  // into the world.
  plane.toWorld = OdGeMatrix3d::planeToWorld(polyline->normal()) *
                  OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, polyline->elevation()));
  for (unsigned int i = 0; i < polyline->numVerts(); ++i)
  {
    PlaneVertex vertex;
    polyline->getPointAt(i, vertex.point);
    vertex.bulge = polyline->getBulgeAt(i);
    polyline->getWidthsAt(i, vertex.start, vertex.end);
    plane.vertices.push_back(vertex);
  }
  return plane;
}

// Vertices are added to those out already holds, so it should come in empty; on false it is left
// untouched.
bool planeOf(const OdDb2dPolyline* polyline, PlanePolyline& out)
{
  if (polyline->polyType() != OdDb::k2dSimplePoly)
    return false;
  out.closed = polyline->isClosed();
  out.toWorld = OdGeMatrix3d::planeToWorld(polyline->normal()) *
                OdGeMatrix3d::translation(OdGeVector3d(0.0, 0.0, polyline->elevation()));
  const double start = polyline->defaultStartWidth(), end = polyline->defaultEndWidth();
  for (OdDbObjectIteratorPtr it = polyline->vertexIterator(); it && !it->done(); it->step())
  {
    OdDbObjectPtr object = it->objectId().openObject();
    const OdDb2dVertex* vertex = OdDb2dVertex::cast(object.get()).get();
    if (!vertex || vertex->isErased())
      continue;
    PlaneVertex plane;
    plane.point = OdGePoint2d(vertex->position().x, vertex->position().y);
    plane.bulge = vertex->bulge();
    plane.start = vertex->startWidth() != 0.0 ? vertex->startWidth() : start;
    plane.end = vertex->endWidth() != 0.0 ? vertex->endWidth() : end;
    out.vertices.push_back(plane);
  }
  return true;
}

void wideParts(const PlanePolyline& polyline, KrDisplay::Builder& builder, KrDisplay::Made& made)
{
  std::vector<std::vector<OdGePoint3d>> filled, thin;
  polyline.outlines(KrDisplay::kChordTolerance * made.pixelSize, filled, thin);
  // Only set here, never cleared, so a mark made earlier stays. Straight segments do not count, as
  // their points are the same at any tolerance.
  builder.tessellated = builder.tessellated || polyline.bulged();
  const std::uint16_t pattern = builder.resolver().pattern(made.entity, made.outer, made.scale);
  for (std::vector<OdGePoint3d>& outline : filled)
  {
    for (OdGePoint3d& point : outline)
      point = made.xform * point;
    KrDisplay::keepPoints(made.part(KrDisplay::Kind::kPolygon), outline);
  }
  for (std::vector<OdGePoint3d>& line : thin)
  {
    for (OdGePoint3d& point : line)
      point = made.xform * point;
    KrDisplay::Item& item = made.part(KrDisplay::Kind::kPolyline);
    KrDisplay::keepPoints(item, line);
    item.pattern = pattern;
  }
}

void paintWide(const PlanePolyline& polyline, const OdDbEntity* entity, const OdGeMatrix3d& xform,
               KrPaint::State& state)
{
  std::vector<std::vector<OdGePoint3d>> filled, thin;
  // At 4 pixels a unit the tolerance is a quarter of kChordTolerance in drawing units; the lower
  // bound keeps a scale of 0 from dividing.
  polyline.outlines(KrDisplay::kChordTolerance / std::max(KrPaint::pixelsPerUnit(xform), 1e-300), filled, thin);
  KrPaint::usePenAndBrush(entity, state, state.fill);
  for (const std::vector<OdGePoint3d>& outline : filled)
    state.painter.drawPolygon(device(outline, xform));
  for (const std::vector<OdGePoint3d>& line : thin)
    KrPaint::strokeLine(device(line, xform), entity, xform, state);
}

void paintPlane(const PlanePolyline& polyline, const OdDbEntity* entity, const OdGeMatrix3d& xform,
                KrPaint::State& state)
{
  const double tolerance = KrDisplay::kChordTolerance / std::max(KrPaint::pixelsPerUnit(xform), 1e-300);
  KrPaint::strokeLine(device(polyline.points(tolerance), xform), entity, xform, state);
}
} // namespace KrKinds
