// What filled areas share: the pen and brush, and the loops and pattern
// lines of hatches (their kinds paint them, kinds/).
#include "KrPaintState.h"

#include <kit/DbHatch.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/OdError.h>

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;
// Hatch lines beyond this many show the boundary instead.
const int kMaxPatternLines = 200000;
// Points along a full circle of a boundary curve that is neither an arc
// nor an ellipse; arcs take as many as the chord tolerance asks.
const int kArcSamples = 72;
const int kMostArcSteps = 20000;
// A quarter of a device pixel (a printer dot in a plot), the furthest a
// boundary's chord lies from its arc.
const double kChordPixels = 0.25;

using KrPaint::State;
using KrPaint::toDevice;

// The points of a polyline loop with its bulges (arcs) in plane coordinates.
// The steps of an arc of the radius and sweep so that no chord lies
// further than the tolerance from it.
int arcSteps(double radius, double sweep, double tolerance)
{
  const double turn = std::fabs(sweep) / (2.0 * kPi);
  int steps = int(std::ceil(turn * 8.0));
  if (radius > tolerance)
    steps = std::max(steps, int(std::ceil(std::fabs(sweep) / (2.0 * std::acos(1.0 - tolerance / radius)))));
  return std::max(2, std::min(kMostArcSteps, steps));
}

void addBulgedLoop(const OdGePoint2dArray& vertices, const OdGeDoubleArray& bulges, bool closed, double tolerance,
                   std::vector<OdGePoint2d>& out)
{
  const size_t count = vertices.size();
  const size_t segments = closed ? count : (count > 0 ? count - 1 : 0);
  for (size_t i = 0; i < segments; ++i)
  {
    const OdGePoint2d& a = vertices[i];
    const OdGePoint2d& b = vertices[(i + 1) % count];
    const double bulge = i < bulges.size() ? bulges[i] : 0.0;
    out.push_back(a);
    if (std::fabs(bulge) < 1e-12)
      continue;
    // The arc's sweep is four times the bulge's arc tangent.
    const double sweep = 4.0 * std::atan(bulge);
    const OdGeVector2d chord = b - a;
    const double length = chord.length();
    if (length < 1e-12)
      continue;
    const double radius = length / (2.0 * std::sin(std::fabs(sweep) / 2.0));
    const OdGeVector2d normal(-chord.y / length, chord.x / length);
    const double toCentre = radius * std::cos(std::fabs(sweep) / 2.0) * (bulge > 0.0 ? 1.0 : -1.0);
    const OdGePoint2d centre = a + chord * 0.5 + normal * toCentre;
    const double start = std::atan2(a.y - centre.y, a.x - centre.x);
    const int steps = arcSteps(radius, sweep, tolerance);
    for (int step = 1; step < steps; ++step)
    {
      const double angle = start + sweep * step / steps;
      out.push_back(OdGePoint2d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle)));
    }
  }
  if (count > 0)
    out.push_back(vertices[closed ? 0 : count - 1]);
}

// How many points an edge is sampled at: its ends for a line, by the chord
// tolerance for an arc or an ellipse (by its major radius), else a fixed count.
int edgeSamples(const OdGeCurve2d* edge, double tolerance)
{
  if (dynamic_cast<const OdGeLineSeg2d*>(edge))
    return 2;
  if (const OdGeCircArc2d* arc = dynamic_cast<const OdGeCircArc2d*>(edge))
    return arcSteps(arc->radius(), arc->endAng() - arc->startAng(), tolerance) + 1;
  if (const OdGeEllipArc2d* ellipse = dynamic_cast<const OdGeEllipArc2d*>(edge))
    return arcSteps(std::max(ellipse->majorRadius(), ellipse->minorRadius()), ellipse->endAng() - ellipse->startAng(),
                    tolerance) + 1;
  return kArcSamples / 2 + 1;
}

void addEdgeLoop(const OdDbHatch::EdgeArray& edges, double tolerance, std::vector<OdGePoint2d>& out)
{
  for (const OdGeCurve2d* edge : edges)
  {
    if (!edge)
      continue;
    OdGePoint2dArray samples;
    edge->getSamplePoints(edgeSamples(edge, tolerance), samples);
    for (const OdGePoint2d& point : samples)
      if (out.empty() || !out.back().isEqualTo(point))
        out.push_back(point);
  }
}

// About how many segments the pattern makes over the hatch: lines across
// its extents times dashes along them. Laying a pattern out costs as much as
// it makes, so one far too dense is told before it is laid out.
double estimatedSegments(const OdDbHatch* hatch)
{
  OdGeExtents3d extents;
  if (hatch->getGeomExtents(extents) != eOk || !extents.isValidExtents())
    return 0.0;
  const double size = extents.minPoint().distanceTo(extents.maxPoint());
  double total = 0.0;
  for (int i = 0; i < hatch->numPatternDefinitions(); ++i)
  {
    double angle = 0.0, baseX = 0.0, baseY = 0.0, offsetX = 0.0, offsetY = 0.0;
    OdGeDoubleArray dashes;
    hatch->getPatternDefinitionAt(i, angle, baseX, baseY, offsetX, offsetY, dashes);
    const double spacing = std::fabs(-std::sin(angle) * offsetX + std::cos(angle) * offsetY);
    double period = 0.0;
    for (double dash : dashes)
      period += std::fabs(dash);
    if (spacing < 1e-12 * std::max(size, 1.0))
      return HUGE_VAL;
    const double perLine = dashes.empty() ? 1.0 : (period > 0.0 ? size / period * double(dashes.size()) : HUGE_VAL);
    total += (size / spacing + 1.0) * (perLine + 1.0);
  }
  return total;
}

} // namespace

namespace KrPaint
{
void usePenAndBrush(const OdDbEntity* entity, State& state, bool filled)
{
  const QColor colour = KrPaint::colourOf(entity, state);
  state.painter.setPen(QPen(colour, KrPaint::penWidthOf(entity, state)));
  state.painter.setBrush(filled ? QBrush(colour) : QBrush(Qt::NoBrush));
}

std::vector<QPolygonF> hatchLoops(const OdDbHatch* hatch, const OdGeMatrix3d& planeTo, bool outerOnly)
{
  std::vector<QPolygonF> loops;
  const double tolerance = kChordPixels / std::max(KrPaint::pixelsPerUnit(planeTo), 1e-300);
  for (int i = 0; i < hatch->numLoops(); ++i)
  {
    const OdInt32 type = hatch->loopTypeAt(i);
    if (outerOnly && !(type & (OdDbHatch::kExternal | OdDbHatch::kOutermost)))
      continue;
    std::vector<OdGePoint2d> points;
    if (type & OdDbHatch::kPolyline)
    {
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      hatch->getLoopAt(i, vertices, bulges);
      addBulgedLoop(vertices, bulges, !(type & OdDbHatch::kNotClosed), tolerance, points);
    }
    else
    {
      OdDbHatch::EdgeArray edges;
      hatch->getLoopAt(i, edges);
      addEdgeLoop(edges, tolerance, points);
    }
    QPolygonF polygon;
    for (const OdGePoint2d& point : points)
      polygon << toDevice(planeTo, OdGePoint3d(point.x, point.y, hatch->elevation()));
    if (polygon.size() >= 2)
      loops.push_back(polygon);
  }
  return loops;
}

bool hatchPatternLines(const OdDbHatch* hatch, const OdGeMatrix3d& planeTo, QVector<QLineF>& lines,
                       QVector<QPointF>& dots)
{
  if (hatch->numPatternDefinitions() <= 0 || estimatedSegments(hatch) > kMaxPatternLines)
    return false;
  OdGePoint2dArray starts, ends;
  hatch->getHatchLinesData(starts, ends);
  lines.reserve(int(starts.size()));
  const double elevation = hatch->elevation();
  for (size_t i = 0; i < starts.size() && i < ends.size(); ++i)
  {
    const QPointF a = toDevice(planeTo, OdGePoint3d(starts[i].x, starts[i].y, elevation));
    const QPointF b = toDevice(planeTo, OdGePoint3d(ends[i].x, ends[i].y, elevation));
    if (starts[i].isEqualTo(ends[i]))
      dots << a;
    else
      lines << QLineF(a, b);
  }
  return true;
}

} // namespace KrPaint
