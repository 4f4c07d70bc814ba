// Plane paths of straight and circular segments (a light-weight polyline's
// vertices and bulges) and the computations of the curve edits on them:
// offsets, pieces between two positions, joins end to end, lengthening and
// area and perimeter.
#pragma once

#include "KrShapeGeometry.h"

#include <kit/GePoint2d.h>

#include <vector>

// A path: each vertex with the bulge of the segment that starts at it (the
// tangent of a quarter of its swept angle, positive turning left). A closed
// path has a segment from its last vertex back to the first.
struct CKrPath
{
  std::vector<CKrBulgeVertex> vertices;
  bool closed = false;

  size_t segmentCount() const;
};

// A circular segment: its centre, radius and the start angle and signed
// sweep (positive counter-clockwise) of the bulge between two points.
struct CKrArcOfBulge
{
  OdGePoint2d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double sweep = 0.0;
};
CKrArcOfBulge KrArcOfBulge(const OdGePoint2d& start, const OdGePoint2d& end, double bulge);

// The path offset by the distance, to the left of its direction for a
// distance above zero and to the right below it. Offset neighbours are
// trimmed or extended to their intersection (joined by a straight piece
// where they have none); segments that the offset turns round or shrinks to
// nothing (arcs whose radius would not stay above zero, short segments
// between long ones) are dropped. Empty when nothing is left.
CKrPath KrOffsetPath(const CKrPath& path, double distance);

// Which side of the path a point lies on, from the segment nearest to it:
// 1 left, -1 right, 0 on the path (within the tolerance).
int KrPathSideOf(const CKrPath& path, const OdGePoint2d& point, double tolerance = 1e-9);
// The distance from the point to the nearest point of the path.
double KrPathDistanceTo(const CKrPath& path, const OdGePoint2d& point);

// Positions along a path: the index of a segment plus the fraction of it
// (of its length for a straight one, of its angle for an arc), from 0 to
// the number of segments.
OdGePoint2d KrPathPointAt(const CKrPath& path, double position);
// The position of the point of the path nearest to the point.
double KrPathPositionOf(const CKrPath& path, const OdGePoint2d& point);
// The open path from one position to a later one.
CKrPath KrSubPath(const CKrPath& path, double from, double to);

// The pieces left when the part between two positions is taken out of the
// path: for an open path the piece before and the piece after (either may be
// empty at an end); for a closed one the single open piece that runs on from
// the second position round to the first.
std::vector<CKrPath> KrBreakPath(const CKrPath& path, double first, double second);

// The path run backwards: vertices reversed, bulges negated.
CKrPath KrReversedPath(const CKrPath& path);

// Open paths chained end to end into one, each turned round where needed,
// the first in its own direction; closed when the chain ends where it began.
// False (result untouched) when a path does not meet the chain within the
// tolerance or one is closed.
bool KrJoinPaths(const std::vector<CKrPath>& paths, CKrPath& result, double tolerance = 1e-9);

// Straight pieces on one line: the piece from the two outermost of their
// ends, in the first piece's direction. False when they do not lie on one
// line within the tolerance.
bool KrJoinCollinear(const std::vector<std::pair<OdGePoint2d, OdGePoint2d>>& lines, OdGePoint2d& start,
                     OdGePoint2d& end, double tolerance = 1e-9);

// Counter-clockwise arcs of one circle as start angle and sweep: the one
// arc that covers them and the smallest gaps between them, from the start of
// the first arc after the largest gap. A sweep of 2 pi or more is the whole
// circle. False when an arc has no sweep.
bool KrJoinArcs(const std::vector<std::pair<double, double>>& arcs, double& startAngle, double& sweep);

// The area (always above or at zero) and the perimeter of a path; an open
// path is closed by the straight piece from its end to its start for the
// area, and its perimeter is its length.
double KrPathArea(const CKrPath& path);
double KrPathLength(const CKrPath& path);

// The straight piece lengthened (or shortened) at one end to the new
// length; false for a length not above zero or a piece of no length.
bool KrLengthenLine(OdGePoint2d& start, OdGePoint2d& end, bool atStart, double newLength);
// The sweep, of the arc's sign, that gives an arc of the radius the new
// length; false for a length not above zero or beyond a whole turn.
bool KrArcSweepForLength(double radius, double sweep, double newLength, double& newSweep);

// The open path lengthened (or shortened) to the new length by its segment
// at one end: a straight one along its line, an arc round its circle. False
// (path untouched) when that segment would vanish or an arc would pass a
// whole turn.
bool KrLengthenPath(CKrPath& path, bool atStart, double newLength);
