// The outlines of the shape commands: rectangles from two corners or from a
// corner and its sides, regular polygons about a centre or on an edge.
#pragma once

#include <kit/GePoint2d.h>
#include <kit/GePoint3d.h>

#include <vector>

// The four vertices from the first corner to the opposite one, counter-clockwise
// when the opposite corner lies up and to the right: first, (opposite.x,
// first.y), opposite, (first.x, opposite.y). Empty when the corners share an
// X or a Y (no area).
std::vector<OdGePoint2d> KrRectangleVertices(const OdGePoint3d& first, const OdGePoint3d& opposite);

// The rectangle from the first corner to the opposite one in the frame
// turned by the angle about the first corner: its sides run along and
// across that direction. Empty when the corners share a side's line.
std::vector<OdGePoint2d> KrRotatedRectangleVertices(const OdGePoint3d& first, const OdGePoint3d& opposite,
                                                    double angle);

// The other side of a rectangle of the area with one side given, its
// corners cut as KrRectangleCutCorners cuts them (the cut corners' area
// made up by a longer side); the plain rectangle's when the cuts would not
// fit. Zero for an area or side not above zero.
double KrRectangleOtherSide(double area, double side, double first, double second, bool round);

// A point turned by the angle about the centre, in the XY plane (Z kept).
OdGePoint3d KrTurnedAbout(const OdGePoint3d& point, const OdGePoint3d& center, double angle);

// A polyline vertex and the bulge of the segment that starts at it.
struct CKrBulgeVertex
{
  OdGePoint2d point;
  double bulge = 0.0;
};

// The rectangle's corners cut: chamfered by first (back along the edge that
// comes in) and second (along the edge that goes out), or rounded with the
// radius first when round. The plain corners when the cuts are not above 0
// or do not fit on a side.
std::vector<CKrBulgeVertex> KrRectangleCutCorners(const std::vector<OdGePoint2d>& corners, double first,
                                                  double second, bool round);

// The corner opposite first for a rectangle of the length (along X) and width
// (along Y) on the side of first where the point lies (a point on first's X
// or Y counts as the positive side).
OdGePoint3d KrRectangleOpposite(const OdGePoint3d& first, double length, double width, const OdGePoint3d& side);

// The vertices, counter-clockwise, of the regular polygon of the sides about
// the centre: inscribed in the circle of the radius (the first vertex in the
// direction angle), or circumscribed about it (the first edge's midpoint in
// that direction). Empty for sides outside 3..1024 or a radius not above 0.
std::vector<OdGePoint2d> KrPolygonVertices(const OdGePoint3d& center, double radius, int sides, bool inscribed,
                                           double angle);

// The direction that gives a polygon about a centre a horizontal bottom edge.
double KrPolygonUprightAngle(int sides, bool inscribed);

// The vertices, counter-clockwise, of the regular polygon whose first edge
// runs from a to b. Empty for sides outside 3..1024 or a equal to b.
std::vector<OdGePoint2d> KrPolygonOnEdge(const OdGePoint3d& a, const OdGePoint3d& b, int sides);

// The range of the number of sides.
constexpr int kKrPolygonMinSides = 3;
constexpr int kKrPolygonMaxSides = 1024;
