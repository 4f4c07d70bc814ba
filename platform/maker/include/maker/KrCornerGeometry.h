// Plane geometry of the corner edits: rounding (fillet) and bevelling
// (chamfer) where two lines or arcs meet, and at the vertices of a path of
// straight and circular segments.
#pragma once

#include <kit/GePoint2d.h>

#include <vector>

// A straight piece from start to end, or a counter-clockwise arc of a circle
// from startAngle to endAngle; a whole circle has isCircle set (its angles
// are not used and it is never trimmed).
struct CKrCornerCurve
{
  bool isArc = false;
  bool isCircle = false;
  OdGePoint2d start, end;
  OdGePoint2d center;
  double radius = 0.0;
  double startAngle = 0.0;
  double endAngle = 0.0;

  static CKrCornerCurve line(const OdGePoint2d& start, const OdGePoint2d& end);
  static CKrCornerCurve arc(const OdGePoint2d& center, double radius, double startAngle, double endAngle);
  static CKrCornerCurve circle(const OdGePoint2d& center, double radius);
  // The arc's end points.
  OdGePoint2d arcStart() const;
  OdGePoint2d arcEnd() const;
};

enum class CKrCornerOutcome
{
  kDone,
  // Two straight pieces on parallel lines: they have no corner.
  kParallel,
  // The rounding or the bevel needs more of a piece than it has.
  kTooLarge,
  // The pieces neither meet nor come close enough for the radius.
  kNoCorner,
  // A bevel between pieces that are not both straight, a negative value, a
  // piece of no length.
  kInvalid
};

// What a corner edit makes of the two pieces: each trimmed or extended to
// the corner (when trimming), and the new piece between them (an arc for a
// rounding, a straight piece for a bevel; none for radius or distances 0).
struct CKrCornerPlan
{
  CKrCornerCurve first, second;
  bool hasJoint = false;
  CKrCornerCurve joint;
};

// Rounds the corner of the two pieces nearest to the pick points (each pick
// lies on its piece, on the part that stays) with an arc of the radius
// tangent to both. Radius 0 trims or extends both to their meeting point.
CKrCornerOutcome KrPlanFillet(const CKrCornerCurve& first, const OdGePoint2d& firstPick, const CKrCornerCurve& second,
                              const OdGePoint2d& secondPick, double radius, CKrCornerPlan& plan);

// Bevels the corner of two straight pieces, or of a line and an arc, by a
// straight piece that cuts the first one firstDistance from the corner and
// the second secondDistance (along the arc for an arc). The corner of a line
// and an arc is where they meet nearest the picks.
CKrCornerOutcome KrPlanChamfer(const CKrCornerCurve& first, const OdGePoint2d& firstPick, const CKrCornerCurve& second,
                               const OdGePoint2d& secondPick, double firstDistance, double secondDistance,
                               CKrCornerPlan& plan);
// Bevels the corner of a line and an arc (in either order) by a straight
// piece that cuts the first one firstDistance from the corner (along it) and
// leaves it at the angle to its direction towards the corner.
CKrCornerOutcome KrPlanChamferByAngle(const CKrCornerCurve& first, const OdGePoint2d& firstPick,
                                      const CKrCornerCurve& second, const OdGePoint2d& secondPick, double firstDistance,
                                      double angle, CKrCornerPlan& plan);
// The second distance of a bevel given by its first distance and its angle
// to the first piece, for pieces whose directions from the corner enclose
// the angle between; false when the bevel cannot reach the second piece.
bool KrChamferDistanceOfAngle(double firstDistance, double angle, double between, double& secondDistance);

// A vertex of a path of straight and circular segments: the point and the
// bulge of the segment that starts at it.
struct CKrCornerVertex
{
  OdGePoint2d point;
  double bulge = 0.0;
};

// The vertices of the path with every corner between two straight segments
// rounded (radius) or bevelled (both distances, firstDistance on the
// segment before the corner); corners whose segments are too short, or that
// run straight on, stay as they are. changed and tooShort count the corners.
// With onlyCorner at or above 0 only the corner at that vertex is edited.
std::vector<CKrCornerVertex> KrFilletPathCorners(const std::vector<CKrCornerVertex>& path, bool closed, double radius,
                                                 int& changed, int& tooShort, int onlyCorner = -1);
std::vector<CKrCornerVertex> KrChamferPathCorners(const std::vector<CKrCornerVertex>& path, bool closed,
                                                  double firstDistance, double secondDistance, int& changed,
                                                  int& tooShort, int onlyCorner = -1);
// The same with each bevel given by its first distance and its angle to the segment before the corner.
std::vector<CKrCornerVertex> KrChamferPathCornersByAngle(const std::vector<CKrCornerVertex>& path, bool closed,
                                                         double firstDistance, double angle, int& changed,
                                                         int& tooShort, int onlyCorner = -1);
