// Point and polygon tests of clipping.
#pragma once

#include <kit/GePoint2d.h>

class KIT_EXPORT OdGeClipUtils
{
public:
  // The point lies inside the closed polygon (even-odd rule) or within
  // tol.equalPoint() of its boundary. The polygon closes from its last vertex
  // to its first; no vertices (or a null pointer) give false.
  static bool isPointBelongPoly(const OdGePoint2d& point, const OdGePoint2d* polygon, OdUInt32 count,
                                const OdGeTol& tol = OdGeContext::gTol);
  static bool isPointBelongPoly(const OdGePoint2d& point, const OdGePoint2dArray& polygon,
                                const OdGeTol& tol = OdGeContext::gTol);
};
