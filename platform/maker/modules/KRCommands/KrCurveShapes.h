// The shapes of the curve commands: an ellipse's axes from the prompts'
// answers, a spline's fit data, a donut's outline, an angle's bisector and
// a parallel at a distance or through a point.
#pragma once

#include "KrShapeGeometry.h"

#include <kit/GePoint3d.h>
#include <kit/GeVector3d.h>

#include <vector>

class OdDbSpline;

// An ellipse in the XY plane: the first half axis given, the major half axis
// and the minor-to-major ratio, and whether the major axis is the other one.
struct CKrEllipseAxes
{
  OdGeVector3d first;
  OdGeVector3d major;
  double ratio = 1.0;
  bool swapped = false;
};

// The other half axis as a length: the longer of the two is the major one.
// False for a length not above zero or a first axis of no length.
bool KrEllipseAxesByDistance(const OdGeVector3d& first, double distance, CKrEllipseAxes& axes);
// The circle of the first axis turned about it by the angle (0 to 89.4
// degrees): the minor axis is the first's length times its cosine.
bool KrEllipseAxesByRotation(const OdGeVector3d& first, double angle, CKrEllipseAxes& axes);

// Start and end angles from the major axis, for angles given from the first
// axis; the whole ellipse (0, 2 pi) unless arc.
struct CKrEllipseAngles
{
  double start = 0.0;
  double end = 0.0;
};
CKrEllipseAngles KrEllipseArcAngles(const CKrEllipseAxes& axes, double start, double end, bool arc);

// What SPLINE asked: the fit points, closed or not, the fit tolerance and
// the end tangents (zero: free).
struct CKrSplineInput
{
  std::vector<OdGePoint3d> points;
  bool closed = false;
  double tolerance = 0.0;
  OdGeVector3d startTangent;
  OdGeVector3d endTangent;
};
// The spline through the fit points (cubic; closed by the first point
// again, with one tangent through it, the chord across it when none is
// given). Raises OdError when no spline passes through them.
void KrFillSpline(const CKrSplineInput& input, OdDbSpline* spline);

// A donut: two vertices at the middle radius of the ring, each with bulge
// 1, and the ring's width; a filled disc for an inside diameter of 0.
struct CKrDonut
{
  CKrBulgeVertex vertices[2];
  double width = 0.0;
};
CKrDonut KrDonutOutline(const OdGePoint3d& center, double inside, double outside);

// The direction halving the angle at the vertex from start to end; across
// a straight angle, the perpendicular.
OdGeVector3d KrBisector(const OdGePoint3d& vertex, const OdGePoint3d& start, const OdGePoint3d& end);

// A point of the parallel to the line (a point on it, its direction, in the
// XY plane) on the side of the point: at the distance, or through the point
// for a distance below zero. False for a point on the line.
bool KrParallelThrough(const OdGePoint3d& on, const OdGeVector3d& direction, const OdGePoint3d& side,
                       double distance, OdGePoint3d& base);
