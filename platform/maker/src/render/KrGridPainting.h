// The drawing aids' grid on the screen (GRIDMODE): lines in the model, dots
// on a sheet's paper, GRIDUNIT apart (SNAPUNIT where GRIDUNIT is 0) from
// SNAPBASE, within the limits (LIMMIN and LIMMAX, a sheet's its paper), and
// none when they would stand closer than CKrGridTracker::kMinimumSpacing
// pixels.
#pragma once

#include <kit/GeExtents2d.h>
#include <kit/GeMatrix3d.h>

#include <QColor>
#include <QRect>

class OdDbDatabase;
class QPainter;

namespace KrGridPainting
{
enum Style
{
  kLines,
  kDots,
};

// The grid's colour on a background: faint, on dark and light alike.
QColor faintOn(const QColor& background);

// The grid's settings of the drawing's active viewport; false when the grid is off.
bool gridOf(OdDbDatabase* database, OdGePoint2d& base, OdGeVector2d& spacing);

// Paints the grid inside limits over area (device pixels) for toDevice;
// false when nothing was painted (no spacing, too dense, nothing in area).
bool paintGrid(QPainter& painter, const QRect& area, const OdGeMatrix3d& toDevice, const OdGeExtents2d& limits,
               const OdGePoint2d& base, const OdGeVector2d& spacing, Style style, const QColor& colour);

// The grid of the drawing's model space (when GRIDMODE is on) within its limits.
void paintModelGrid(QPainter& painter, const QRect& area, OdDbDatabase* database, const OdGeMatrix3d& toDevice,
                    const QColor& background);
} // namespace KrGridPainting
