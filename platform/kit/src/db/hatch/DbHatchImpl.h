// The data of a hatch, kept as the file groups give it so that filing is
// exact; the OdGe curves of the loops are made from it on demand.
#pragma once

#include <kit/DbHatch.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeNurbCurve2d.h>

#include <memory>
#include <vector>

namespace OdDbHatchData
{
// One edge of an edge loop. Angles in radians, in the arc's own sense (for
// clockwise arcs measured clockwise): from the X axis for circular arcs,
// from the major axis for elliptical ones (true angles, not parameters).
struct Edge
{
  int type = OdDbHatch::kLine;
  OdGePoint2d p1;          // line start; arc and ellipse centre
  OdGePoint2d p2;          // line end
  OdGeVector2d majorAxis;  // ellipse: centre to the end of the major axis
  double radius = 0.0;     // arc radius; ellipse minor to major ratio
  double startAngle = 0.0;
  double endAngle = 0.0;
  bool ccw = true;
  // spline
  int degree = 3;
  bool rational = false;
  bool periodic = false;
  OdGeDoubleArray knots;
  OdGePoint2dArray controlPoints;
  OdGeDoubleArray weights;
  bool hasFitData = false;  // group 97 filed
  OdGePoint2dArray fitPoints;
  bool hasStartTangent = false;
  bool hasEndTangent = false;
  OdGeVector2d startTangent;
  OdGeVector2d endTangent;
};

struct Loop
{
  OdInt32 type = 0;  // as filed (group 92)
  bool isPolyline() const { return (type & OdDbHatch::kPolyline) != 0; }
  // polyline loops
  bool hasBulges = false;
  bool closed = true;
  OdGePoint2dArray vertices;
  OdGeDoubleArray bulges;  // one per vertex
  // edge loops
  std::vector<Edge> edges;
  OdDbObjectIdArray sourceIds;
  // the curves made from the edges, dropped on change
  mutable std::vector<std::shared_ptr<OdGeCurve2d>> curves;
};

struct Color
{
  double value = 0.0;
  OdInt16 aci = 0;
  bool hasAci = true;
  OdInt32 rgb = 0;
  bool hasRgb = false;
};

struct PatternLine
{
  double angle = 0.0;
  OdGePoint2d base;
  OdGeVector2d offset;
  OdGeDoubleArray dashes;
};

// The curve of an edge; raises OdError for degenerate data.
OdGeCurve2d* makeCurve(const Edge& e);
// The edge of a curve; eInvalidInput for unbounded or unknown curves.
Edge edgeOf(const OdGeCurve2d& curve);
// The curves of a loop: its edges, or a polyline's segments.
void loopCurves(const Loop& loop, std::vector<std::shared_ptr<OdGeCurve2d>>& curves);
// The world box of the loops' curves on the plane of the normal at the
// elevation; loops that make no curves are passed over.
OdResult loopsExtents(const std::vector<Loop>& loops, const OdGeVector3d& normal, double elevation,
                      OdGeExtents3d& extents);
// Points along a loop, in order (for containment and extents).
void samplePoints(const Loop& loop, OdGePoint2dArray& points);
// Signed area of a closed loop (counter-clockwise positive).
double signedArea(const Loop& loop);

// How many larger loops hold each loop (by most of its sample points).
std::vector<int> loopDepths(const std::vector<OdGePoint2dArray>& polygons, const std::vector<double>& areas);
bool insidePolygon(const OdGePoint2dArray& polygon, const OdGePoint2d& point);

// The area integrals of a closed loop (counter-clockwise positive): area,
// first moments about the axes (of x, of y) and second ones (x x, y y, x y).
struct Moments
{
  double area = 0.0, mx = 0.0, my = 0.0, mxx = 0.0, myy = 0.0, mxy = 0.0;
};
Moments loopMoments(const Loop& loop);

// A plane affine map p -> (a p.x + b p.y + tx, c p.x + d p.y + ty).
struct Affine
{
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  OdGePoint2d apply(const OdGePoint2d& p) const { return OdGePoint2d(a * p.x + b * p.y + tx, c * p.x + d * p.y + ty); }
  OdGeVector2d apply(const OdGeVector2d& v) const { return OdGeVector2d(a * v.x + b * v.y, c * v.x + d * v.y); }
  double det() const { return a * d - b * c; }
  // The uniform scale factor, or 0 when the map is not a similarity.
  double similarityScale() const;
};
void transformEdge(Edge& e, const Affine& m);
void transformLoop(Loop& l, const Affine& m);
// The loops' groups as hatches file them, and back (count loops, as far as
// their groups go).
void writeLoops(OdDbDxfFiler* pFiler, const std::vector<Loop>& loops);
void readLoops(OdDbDxfFiler* pFiler, OdInt32 count, std::vector<Loop>& loops);
// The map of plane coordinates that xform makes of the plane of normal at
// elevation, with the new normal and elevation.
Affine planeMap(const OdGeMatrix3d& xform, const OdGeVector3d& normal, double elevation, OdGeVector3d& newNormal,
                double& newElevation);
}

struct OdDbHatch::Impl
{
  OdGePoint3d elevationPoint;  // group 10: (0, 0, elevation) in files
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  OdString patternName = L"SOLID";
  bool solidFill = true;
  bool associative = false;
  std::vector<OdDbHatchData::Loop> loops;
  OdInt16 style = OdDbHatch::kNormal;
  OdInt16 patternType = OdDbHatch::kPreDefined;
  double patternAngle = 0.0;
  double patternScale = 1.0;
  double patternSpace = 1.0;
  bool patternDouble = false;
  std::vector<OdDbHatchData::PatternLine> lines;
  bool hasPatternGroups = false;  // a solid fill read with pattern groups
  bool hasPixelSize = false;
  double pixelSize = 0.0;
  OdGePoint2dArray seeds;
  // the origin: set, or (for hatches read from files) the ACAD extended data's point
  bool hasOrigin = false;
  OdGePoint2d origin;
  // gradient
  bool hasGradientGroups = false;
  OdInt32 objectType = OdDbHatch::kHatchObject;
  OdInt32 gradientReserved = 0;  // group 451
  OdInt32 gradientType = OdDbHatch::kPreDefinedGradient;
  double gradientAngle = 0.0;
  double gradientShift = 0.0;
  bool oneColor = false;
  double tint = 0.0;
  std::vector<OdDbHatchData::Color> colors;
  OdString gradientName = L"LINEAR";

  OdDbHatchData::Loop& loop(int index);
  const OdDbHatchData::Loop& loop(int index) const;
  // The user-defined lines from angle, space and double.
  void makeUserLines();
  // The lines of a pattern as the hatch draws it.
  void placePattern(const OdHatchPattern& pattern);
};
