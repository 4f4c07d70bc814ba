// Where the items of an array go: each item is the source objects placed by
// one transform, the first one leaving them where they are.
#pragma once

#include <kit/GeMatrix3d.h>
#include <kit/GePoint3d.h>

#include <vector>

// Rows and columns: item (row r, column c) is moved by c column spacings
// along the array's X direction and r row spacings along its Y direction,
// both turned by angle (radians) from the world X axis; row by row, the
// columns of a row in order. Empty for fewer than one row or column, or more
// than maxItems items.
std::vector<OdGeMatrix3d> KrRectangularArrayPlacements(int rows, int columns, double rowSpacing, double columnSpacing,
                                                       double angle, int maxItems = 100000);

// About a centre: count items spread over the fill angle (radians,
// counter-clockwise when positive). A full turn spaces them by fill / count,
// any other fill by fill / (count - 1), so that the last item ends on the
// fill. Turned items are rotated about the centre; the others are moved so
// that their reference point follows the circle. Empty for fewer than two
// items, more than maxItems, or a fill of zero.
std::vector<OdGeMatrix3d> KrPolarArrayPlacements(const OdGePoint3d& center, int count, double fillAngle,
                                                 bool rotateItems, const OdGePoint3d& reference,
                                                 int maxItems = 100000);

// The angle between neighbouring items of a polar array (0 when there is none).
double KrPolarArrayStep(int count, double fillAngle);
