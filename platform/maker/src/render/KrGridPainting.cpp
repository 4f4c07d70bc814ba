/*
 * Draws the drawing aids' grid with a QPainter. paintModelGrid chains the steps: gridOf reads
 * origin and spacing from the active viewport's record, the drawing's limits bound the grid, and
 * paintGrid draws it. paintGrid measures the spacing in device pixels, maps the device area back
 * to world units, cuts it to the limits and draws only the steps that fall in that part. Nothing
 * is kept between calls, so each paint reads the settings anew.
 */
#include "KrGridPainting.h"

#include <maker/KrGridTracker.h>

#include <kit/DbDatabase.h>
#include <kit/DbViewportTable.h>

#include <QPainter>
#include <QPolygonF>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace
{
// No grid is worth more lines or dots than this in one direction.
const double kMostSteps = 4000.0;

QPointF devicePoint(const OdGeMatrix3d& m, double x, double y)
{
  const OdGePoint3d p = m * OdGePoint3d(x, y, 0.0);
  return QPointF(p.x, p.y);
}

// The first and last multiples of step from base that lie within [low, high].
bool stepsWithin(double low, double high, double base, double step, double& first, double& last)
{
  // Written as negations so that a NaN in the range or the step is refused too.
  if (!(high >= low) || !(step > 0.0))
    return false;
  // The 1e-9 of a step keeps a line that rounding puts a hair outside the range. From 3 to 27 with
  // base 0 and step 10, first is 10 and last is 20.
  first = base + std::ceil((low - base) / step - 1e-9) * step;
  last = base + std::floor((high - base) / step + 1e-9) * step;
  // With no multiple in the range, last falls below first: from 11 to 19 by 10 they are 10 and 20.
  // The cap on the steps bounds the loops of the painters.
  return last >= first && (last - first) / step < kMostSteps;
}

// The limits as the device area sees them: the part of limits inside area.
OdGeExtents2d visiblePart(const QRect& area, const OdGeMatrix3d& worldToDevice, const OdGeExtents2d& limits)
{
  const OdGeMatrix3d toWorld = worldToDevice.inverse();
  OdGeExtents2d seen;
  // QRect's bottomRight is the last pixel inside the area, so one more in each direction reaches
  // its far edge.
  for (const QPointF& corner : {QPointF(area.topLeft()), QPointF(area.bottomRight() + QPoint(1, 1))})
  {
    const OdGePoint3d world = toWorld * OdGePoint3d(corner.x(), corner.y(), 0.0);
    seen.addPoint(OdGePoint2d(world.x, world.y));
  }
  const OdGePoint2d low(std::max(seen.minPoint().x, limits.minPoint().x),
                        std::max(seen.minPoint().y, limits.minPoint().y));
  const OdGePoint2d high(std::min(seen.maxPoint().x, limits.maxPoint().x),
                         std::min(seen.maxPoint().y, limits.maxPoint().y));
  // Where area and limits do not meet, the extents stay empty, which paintGrid tests before it
  // looks for steps.
  return high.x >= low.x && high.y >= low.y ? OdGeExtents2d(low, high) : OdGeExtents2d();
}

void paintLines(QPainter& painter, const OdGeMatrix3d& m, const OdGeExtents2d& limits, double x0, double x1,
                double y0, double y1, const OdGeVector2d& spacing)
{
  QVector<QLineF> lines;
  // Adding up steps gathers rounding errors; the millionth of a step keeps the last line from
  // being lost to them. Lines span the whole limits, and the clip set by paintGrid cuts them.
  for (double x = x0; x <= x1 + spacing.x * 1e-6; x += spacing.x)
    lines << QLineF(devicePoint(m, x, limits.minPoint().y), devicePoint(m, x, limits.maxPoint().y));
  for (double y = y0; y <= y1 + spacing.y * 1e-6; y += spacing.y)
    lines << QLineF(devicePoint(m, limits.minPoint().x, y), devicePoint(m, limits.maxPoint().x, y));
  painter.drawLines(lines);
}

void paintDots(QPainter& painter, const OdGeMatrix3d& m, double x0, double x1, double y0, double y1,
               const OdGeVector2d& spacing)
{
  QPolygonF dots;
  for (double y = y0; y <= y1 + spacing.y * 1e-6; y += spacing.y)
    for (double x = x0; x <= x1 + spacing.x * 1e-6; x += spacing.x)
      dots << devicePoint(m, x, y);
  painter.drawPoints(dots);
}
} // namespace

namespace KrGridPainting
{
QColor faintOn(const QColor& background)
{
  // A fifth of the way from the background to its opposite, whether it is dark or light.
  const QColor opposite = background.lightness() < 128 ? QColor(Qt::white) : QColor(Qt::black);
  // Integer steps towards the opposite: black gives 0 + 255 / 5 = 51, white gives 255 - 51 = 204.
  auto mix = [](int from, int to) { return from + (to - from) / 5; };
  return QColor(mix(background.red(), opposite.red()), mix(background.green(), opposite.green()),
                mix(background.blue(), opposite.blue()));
}

bool gridOf(OdDbDatabase* database, OdGePoint2d& base, OdGeVector2d& spacing)
{
  const OdDbObjectId id = database ? database->getActiveViewportId() : OdDbObjectId();
  OdDbObjectPtr object = id.isNull() ? OdDbObjectPtr() : id.openObject();
  // The raw pointer is good only while object holds the record, so object must outlive the reads
  // below.
  const OdDbViewportTableRecord* record = OdDbViewportTableRecord::cast(object.get()).get();
  if (!record || !record->gridEnabled())
    return false;
  base = record->snapBase();
  spacing = record->gridIncrements();
  const OdGeVector2d snap = record->snapIncrements();
  // A spacing of 0 follows the snap spacing.
  if (!(spacing.x > 0.0))
    spacing.x = snap.x;
  if (!(spacing.y > 0.0))
    spacing.y = snap.y;
  // Each direction falls back by itself: a grid of 0 by 5 with a snap of 10 by 10 becomes 10 by 5.
  // On false, base and spacing may already be written and are not to be used.
  return spacing.x > 0.0 && spacing.y > 0.0;
}

bool paintGrid(QPainter& painter, const QRect& area, const OdGeMatrix3d& toDevice, const OdGeExtents2d& limits,
               const OdGePoint2d& base, const OdGeVector2d& spacing, Style style, const QColor& colour)
{
  if (!limits.isValidExtents() || !(spacing.x > 0.0) || !(spacing.y > 0.0))
    return false;
  // Measured as a length between transformed points, so a flipped y axis or a turned view does not
  // matter. A spacing of 10 at half a pixel per unit is 5 pixels.
  const double apartX = QLineF(devicePoint(toDevice, 0.0, 0.0), devicePoint(toDevice, spacing.x, 0.0)).length();
  const double apartY = QLineF(devicePoint(toDevice, 0.0, 0.0), devicePoint(toDevice, 0.0, spacing.y)).length();
  if (std::min(apartX, apartY) < CKrGridTracker::kMinimumSpacing)
    return false;
  const OdGeExtents2d seen = visiblePart(area, toDevice, limits);
  double x0 = 0.0, x1 = 0.0, y0 = 0.0, y1 = 0.0;
  if (!seen.isValidExtents() || !stepsWithin(seen.minPoint().x, seen.maxPoint().x, base.x, spacing.x, x0, x1) ||
      !stepsWithin(seen.minPoint().y, seen.maxPoint().y, base.y, spacing.y, y0, y1))
    return false;
  // All refusals come before this save, so no early return leaves the painter's state unbalanced.
  painter.save();
  // Intersecting keeps a clip the caller has already set.
  painter.setClipRect(area, Qt::IntersectClip);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // Width 0 is Qt's cosmetic pen, one pixel wide whatever the painter's transform.
  painter.setPen(QPen(colour, style == kDots ? 1.0 : 0.0));
  if (style == kLines)
    paintLines(painter, toDevice, limits, x0, x1, y0, y1, spacing);
  else
    paintDots(painter, toDevice, x0, x1, y0, y1, spacing);
  painter.restore();
  return true;
}

void paintModelGrid(QPainter& painter, const QRect& area, OdDbDatabase* database, const OdGeMatrix3d& toDevice,
                    const QColor& background)
{
  OdGePoint2d base;
  OdGeVector2d spacing;
  if (!gridOf(database, base, spacing))
    return;
  // The database is not null here: gridOf returns true only after reading a viewport record from
  // it.
  const OdGePoint2d low = database->getLIMMIN(), high = database->getLIMMAX();
  if (!(high.x > low.x) || !(high.y > low.y))
    return;
  paintGrid(painter, area, toDevice, OdGeExtents2d(low, high), base, spacing, kLines, faintOn(background));
}
} // namespace KrGridPainting
