// What the polyline kinds share for the segments of their plane: bulges as
// arcs by a chord tolerance, and widths (constant, tapered or a segment's
// own) as filled outlines, adjacent straight edges meeting at their
// corners.
#pragma once

#include "../KrDisplayMaking.h"

#include <kit/GeMatrix3d.h>
#include <kit/GePoint2d.h>

#include <vector>

class OdDb2dPolyline;

namespace KrKinds
{
// A vertex in the polyline's plane with the bulge and the widths of the
// segment that starts at it.
struct PlaneVertex
{
  OdGePoint2d point;
  double bulge = 0.0;
  double start = 0.0, end = 0.0;
};

struct PlanePolyline
{
  std::vector<PlaneVertex> vertices;
  bool closed = false;
  OdGeMatrix3d toWorld; // plane coordinates (at the elevation) to world

  bool wide() const;
  bool bulged() const;
  // Its points along the segments in world coordinates, each bulge by the
  // tolerance (plane units).
  std::vector<OdGePoint3d> points(double tolerance) const;
  // The outline of each segment with a width, and the points of each run of
  // segments without one, in world coordinates.
  void outlines(double tolerance, std::vector<std::vector<OdGePoint3d>>& filled,
                std::vector<std::vector<OdGePoint3d>>& thin) const;
};

// A light-weight polyline's vertices (its widths as they are stored).
PlanePolyline planeOf(const OdDbPolyline* polyline);
// An old-style polyline's vertices when it is a simple one (no fitted form;
// false else): a vertex's width of 0 takes the polyline's default width,
// as a file that leaves the vertex's width out means.
bool planeOf(const OdDb2dPolyline* polyline, PlanePolyline& out);

// The display list's parts of a wide polyline, by the chord tolerance of
// the pixel size.
void wideParts(const PlanePolyline& polyline, KrDisplay::Builder& builder, KrDisplay::Made& made);
// The painter's: outlines filled unless FILLMODE is off, the rest stroked.
void paintWide(const PlanePolyline& polyline, const OdDbEntity* entity, const OdGeMatrix3d& xform,
               KrPaint::State& state);
// The painter's line of a polyline without widths, its bulges by the chord
// tolerance of the device.
void paintPlane(const PlanePolyline& polyline, const OdDbEntity* entity, const OdGeMatrix3d& xform,
                KrPaint::State& state);
} // namespace KrKinds
