// How the dimension commands turn the points and objects a user gives into
// dimensions: which way a linear dimension measures, where the chord points
// of radii and diameters lie, the angle two lines or three points make, the
// axis of an ordinate and the next dimension of a chain. The dimensions made
// here belong to no database yet.
#pragma once

#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRotatedDimension.h>
#include <kit/GePoint3d.h>

// The rotation of a linear dimension between a and b whose line passes
// through the location: 0 (horizontal) when the location lies farther above
// or below the points' span than beside it, else pi/2 (vertical).
double KrLinearAutoRotation(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& location);

// The foot of the location on the line through the origin b at the rotation:
// the point of the dimension line square to the second extension line.
OdGePoint3d KrDimensionLineFoot(const OdGePoint3d& location, const OdGePoint3d& b, double rotation);

// A linear dimension from a to b measured along the rotation, its line
// through the location.
OdDbRotatedDimensionPtr KrMakeLinearDimension(const OdGePoint3d& a, const OdGePoint3d& b,
                                              const OdGePoint3d& location, double rotation);

// A dimension along a to b, its line parallel to them through the location.
OdDbAlignedDimensionPtr KrMakeAlignedDimension(const OdGePoint3d& a, const OdGePoint3d& b,
                                               const OdGePoint3d& location);

// The radius of the circle (centre, radius) toward the location (the
// positive X direction when the location is the centre).
OdDbRadialDimensionPtr KrMakeRadialDimension(const OdGePoint3d& center, double radius, const OdGePoint3d& location);

// The diameter of the circle through the location's direction.
OdDbDiametricDimensionPtr KrMakeDiametricDimension(const OdGePoint3d& center, double radius,
                                                   const OdGePoint3d& location);

// The angle between the lines (a1, a2) and (b1, b2) in the quarter where
// the location lies; null for parallel or degenerate lines.
OdDb2LineAngularDimensionPtr KrMakeLinesAngularDimension(const OdGePoint3d& a1, const OdGePoint3d& a2,
                                                         const OdGePoint3d& b1, const OdGePoint3d& b2,
                                                         const OdGePoint3d& location);

// The angle at the vertex from p1 to p2, on the side of the location; null
// when a point lies on the vertex.
OdDb3PointAngularDimensionPtr KrMakePointsAngularDimension(const OdGePoint3d& vertex, const OdGePoint3d& p1,
                                                           const OdGePoint3d& p2, const OdGePoint3d& location);

// Whether an ordinate from the feature to the leader end shows the X datum:
// the leader runs more up or down than across.
bool KrOrdinateShowsX(const OdGePoint3d& feature, const OdGePoint3d& leaderEnd);

// The ordinate of the feature from the origin (the drawing's origin, as
// the UCS is the world), X or Y datum, its leader to the leader end.
OdDbOrdinateDimensionPtr KrMakeOrdinateDimension(const OdGePoint3d& origin, const OdGePoint3d& feature,
                                                 const OdGePoint3d& leaderEnd, bool xDatum);

// The next dimension of a chain from the previous one (rotated, aligned,
// three-point angular or ordinate) to the next origin: continued, it starts
// at the previous second origin on the same line; as a baseline, it starts
// at the previous first origin with its line the spacing farther out. Null
// for another kind, or an origin that would give a zero dimension.
OdDbDimensionPtr KrMakeChainedDimension(const OdDbDimension* previous, const OdGePoint3d& next, bool baseline,
                                        double spacing);

// The origin a chain continues from (the previous dimension's second
// origin, or its first for a baseline).
bool KrChainOrigin(const OdDbDimension* previous, bool baseline, OdGePoint3d& origin);

class OdDbEntity;

// The two points a linear dimension of the object measures: a line's ends,
// an arc's ends, the ends of the polyline segment nearest the pick; false
// for another object (circles are measured across, see KrCircleOf).
bool KrSpanOf(const OdDbEntity* entity, const OdGePoint3d& pickedAt, OdGePoint3d& a, OdGePoint3d& b);

// A circle's or an arc's centre and radius; false for another object.
bool KrCircleOf(const OdDbEntity* entity, OdGePoint3d& center, double& radius);

// Where a leader's text goes: beside the last vertex, the gap away along the
// horizontal, to the right when the leader's last segment runs right (or
// straight up or down), else to the left; toRight tells which.
OdGePoint3d KrLeaderTextLocation(const OdGePoint3d& beforeLast, const OdGePoint3d& last, double gap, bool& toRight);
