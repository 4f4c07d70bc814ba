// The geometry behind a curve entity: pieces of the geometry library's
// curves, each with the map from its own parameter to the entity's.
#pragma once

#include <kit/DbCurve.h>
#include <kit/GeCurve3d.h>

#include <memory>
#include <vector>

struct OdDbCurvePiece
{
  std::unique_ptr<OdGeCurve3d> curve;
  // entity parameter = k * curve parameter + c
  double k = 1.0;
  double c = 0.0;
  // The piece's range of entity parameters (infinite for unbounded ends).
  double from = 0.0;
  double to = 0.0;

  double toCurve(double param) const { return (param - c) / k; }
  double toEntity(double curveParam) const { return k * curveParam + c; }
};

class OdDbCurveGeometry
{
public:
  std::vector<OdDbCurvePiece> pieces;

  // A piece whose entity parameters run over [from, to] while the curve's
  // run over [curveFrom, curveTo] (a linear map).
  void add(OdGeCurve3d* pCurve, double from, double to, double curveFrom, double curveTo);
  // A piece with the map given (for unbounded curves).
  void addMapped(OdGeCurve3d* pCurve, double k, double c, double from, double to);
  // A straight or circular piece of a polyline from p0 to p1 with the bulge,
  // in the plane of the normal, over [from, to].
  void addBulgeSegment(const OdGePoint3d& p0, const OdGePoint3d& p1, double bulge, const OdGeVector3d& normal,
                       double from, double to);

  bool isEmpty() const { return pieces.empty(); }
  double startParam() const { return pieces.front().from; }
  double endParam() const { return pieces.back().to; }
  // The piece holding the parameter (within a small tolerance), or -1.
  int pieceAt(double param) const;
};

// The extents of the pieces the curve classes make, added to extents
// without making the pieces on the heap (the index and the views ask for
// every entity's extents); false where the piece has none.
namespace OdDbCurvePieceExtents
{
bool add(const OdGeCurve3d& piece, OdGeExtents3d& extents);
// A piece as addBulgeSegment makes it.
bool addBulgeSegment(const OdGePoint3d& p0, const OdGePoint3d& p1, double bulge, const OdGeVector3d& normal,
                     OdGeExtents3d& extents);
// A segment with the widths at its ends: the outline of its sides (a
// straight one's four corners, a bulged one's arcs each side).
bool addWideSegment(const OdGePoint3d& p0, const OdGePoint3d& p1, double bulge, double w0, double w1,
                    const OdGeVector3d& normal, OdGeExtents3d& extents);
// Where the sides of two straight wide segments (p0 to p1 ending w1 wide,
// p1 to p2 starting w2 wide) meet in their mitre at p1, as the view draws
// it: not for segments that turn back within two degrees.
void addWideCorner(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, double w1, double w2,
                   const OdGeVector3d& normal, OdGeExtents3d& extents);
// The extents gathered, when valid, into out; else eInvalidExtents.
OdResult settle(const OdGeExtents3d& gathered, OdGeExtents3d& out);
} // namespace OdDbCurvePieceExtents
