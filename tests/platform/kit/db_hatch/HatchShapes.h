// Loops the hatch tests fill.
#pragma once

#include <kit/GePoint2d.h>

// The corners of the axis-aligned square with its lower left corner at
// (x0, y0), counterclockwise.
inline OdGePoint2dArray square(double x0, double y0, double size)
{
  OdGePoint2dArray pts;
  pts.push_back(OdGePoint2d(x0, y0));
  pts.push_back(OdGePoint2d(x0 + size, y0));
  pts.push_back(OdGePoint2d(x0 + size, y0 + size));
  pts.push_back(OdGePoint2d(x0, y0 + size));
  return pts;
}
