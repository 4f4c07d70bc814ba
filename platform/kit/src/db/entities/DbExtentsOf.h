// The extents of lines, circles, arcs and light-weight polylines from their
// fields: what their getGeomExtents gives, and what OdDbExtentsCopies gives
// from the fields it copied.
#pragma once

#include "DbCurveGeometry.h"
#include "DbEntityUtil.h"

#include <kit/GeExtents3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>
#include <kit/OdResult.h>

#include <cstddef>
#include <utility>

namespace OdDbExtentsOf
{
OdResult line(const OdGePoint3d& start, const OdGePoint3d& end, OdGeExtents3d& extents);
OdResult circle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, OdGeExtents3d& extents);
OdResult arc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, double startAngle,
             double endAngle, OdGeExtents3d& extents);
// A light-weight polyline's point in the world: its vertex in its plane.
inline OdGePoint3d polylineToWorld(const OdGePoint2d& p, double elevation, const OdGeVector3d& normal)
{
  OdGePoint3d w(p.x, p.y, elevation);
  if (!OdDbEntityUtil::isZAxis(normal))
    w.transformBy(OdDbEntityUtil::ocsToWorld(normal));
  return w;
}

// The pieces a light-weight polyline makes, on the stack; point(i), bulge(i)
// and widths(i) (its start and end widths, which widen the segment as it is
// drawn) are its vertex i's.
template <class Point, class Bulge, class Widths>
OdResult polyline(unsigned count, bool closed, double elevation, const OdGeVector3d& normal, const Point& point,
                  const Bulge& bulge, const Widths& widths, OdGeExtents3d& extents)
{
  if (count == 0)
    return eInvalidExtents;
  OdGeExtents3d gathered;
  if (count == 1)
  {
    const OdGePoint3d p = polylineToWorld(point(0), elevation, normal);
    if (!OdDbCurvePieceExtents::add(OdGeLineSeg3d(p, p), gathered))
      return eInvalidExtents;
  }
  const unsigned segments = count < 2 ? 0 : (closed ? count : count - 1);
  for (unsigned i = 0; count > 1 && i < segments; ++i)
  {
    const std::pair<double, double> w = widths(i);
    if (!OdDbCurvePieceExtents::addWideSegment(polylineToWorld(point(i), elevation, normal),
                                               polylineToWorld(point((i + 1) % count), elevation, normal), bulge(i),
                                               w.first, w.second, normal, gathered))
      return eInvalidExtents;
  }
  // The mitres where straight wide segments meet.
  for (unsigned i = 1; count > 2 && i < (closed ? count + 1 : count - 1); ++i)
  {
    const unsigned before = i - 1, at = i % count, after = (i + 1) % count;
    const std::pair<double, double> w0 = widths(before), w1 = widths(at);
    if (bulge(before) == 0.0 && bulge(at) == 0.0 && (w0.first != 0.0 || w0.second != 0.0) &&
        (w1.first != 0.0 || w1.second != 0.0))
      OdDbCurvePieceExtents::addWideCorner(polylineToWorld(point(before), elevation, normal),
                                           polylineToWorld(point(at), elevation, normal),
                                           polylineToWorld(point(after), elevation, normal), w0.second, w1.first,
                                           normal, gathered);
  }
  return OdDbCurvePieceExtents::settle(gathered, extents);
}
} // namespace OdDbExtentsOf
