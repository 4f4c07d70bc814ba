/*
 * Answers questions about a curve entity (ends, points, parameters, distances, derivatives, area,
 * extents) from pieces that subGetGeometry builds anew for the query. A piece ties a library curve
 * to a range of entity parameters by a linear map, so a query picks the piece, converts the
 * parameter to the curve's own, evaluates there and converts the answer back. Queries by point or
 * distance go through a parameter first. The OdDbCurvePieceExtents functions work on stack curves
 * instead of pieces, and must agree with OdDbCurveGeometry::addBulgeSegment on which segments are
 * arcs.
 */
#include "DbCurveGeometry.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/GeEllipArc3d.h>

#include <kit/GeCircArc3d.h>
#include <kit/GeInterval.h>
#include <kit/GeLineSeg3d.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>
#include <limits>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbCurve, OdDbEntity, L"AcDbCurve")

namespace
{
// Relative above 1, absolute below it: pieceAt accepts parameter 5000 up to 5e-6 outside a piece.
const double kParamTol = 1e-9;
const OdGeTol kOnTol(1e-6);

bool isFiniteValue(double v) { return std::isfinite(v); }

// The piece's curve parameter of an entity parameter, and its derivatives
// scaled to the entity parameter.
OdGePoint3d evalPiece(const OdDbCurvePiece& piece, double param, int numDeriv, OdGeVector3d* derivs)
{
  // derivs needs room for numDeriv entries and may be null when that is 0. Entries the curve gives
  // no derivative for are left as they were.
  OdGeVector3dArray d;
  const OdGePoint3d p = piece.curve->evalPoint(piece.toCurve(param), numDeriv, d);
  // Chain rule: f gains one more 1/k for each order, so with k = 2 the first derivative is halved
  // and the second quartered.
  double f = 1.0;
  for (int i = 0; i < numDeriv && i < int(d.size()); ++i)
  {
    f /= piece.k;
    derivs[i] = d[OdUInt32(i)] * f;
  }
  return p;
}

// The length of a piece between two of its entity parameters.
double pieceLength(const OdDbCurvePiece& piece, double from, double to)
{
  // A negative k runs the curve backwards, so the converted ends can come out in falling order.
  // Entity 0 to 1 over curve 5 to 3 gives k = -0.5, c = 2.5 and a = 5, b = 3, which the swap puts
  // right.
  double a = piece.toCurve(from);
  double b = piece.toCurve(to);
  if (a > b)
    std::swap(a, b);
  return piece.curve->length(a, b);
}

// The vector area of a piece: the integral of P x P' over it, halved.
OdGeVector3d pieceVectorArea(const OdDbCurvePiece& piece)
{
  // Five-point Gauss-Legendre nodes and weights on [-1, 1]. The weights sum to 2, hence the factor
  // h / 2 wherever they are applied to a panel of width h.
  static const double x[5] = {-0.9061798459386640, -0.5384693101056831, 0.0, 0.5384693101056831, 0.9061798459386640};
  static const double w[5] = {0.2369268850561891, 0.4786286704993665, 0.5688888888888889, 0.4786286704993665,
                              0.2369268850561891};
  // Integrates over the curve's whole own interval, not from/to, so the interval has to be finite;
  // getArea turns unbounded curves away before it calls this.
  OdGeInterval iv;
  piece.curve->getInterval(iv);
  const double a = iv.lowerBound();
  const double b = iv.upperBound();
  const int n = 64;
  const double h = (b - a) / n;
  OdGeVector3d sum;
  for (int i = 0; i < n; ++i)
  {
    const double mid = a + (i + 0.5) * h;
    for (int j = 0; j < 5; ++j)
    {
      OdGeVector3dArray d;
      const OdGePoint3d p = piece.curve->evalPoint(mid + x[j] * h / 2, 1, d);
      sum += p.asVector().crossProduct(d[0]) * (w[j] * h / 2);
    }
  }
  return sum * 0.5;
}
}

void OdDbCurveGeometry::add(OdGeCurve3d* pCurve, double from, double to, double curveFrom, double curveTo)
{
  // Takes ownership of pCurve. Entity range [2, 3] over curve range [0, 4] gives k = 0.25 and c =
  // 2, so curve parameter 2 maps to 2.5.
  OdDbCurvePiece piece;
  piece.curve.reset(pCurve);
  const double span = curveTo - curveFrom;
  // An empty range on either side falls back to k = 1, because toCurve divides by k. An infinite
  // end would make k infinite, which is why unbounded curves go through addMapped.
  piece.k = span != 0.0 && to != from ? (to - from) / span : 1.0;
  piece.c = from - piece.k * curveFrom;
  piece.from = from;
  piece.to = to;
  pieces.push_back(std::move(piece));
}

void OdDbCurveGeometry::addMapped(OdGeCurve3d* pCurve, double k, double c, double from, double to)
{
  // Takes ownership of pCurve. k must not be zero, since toCurve and evalPiece divide by it.
  OdDbCurvePiece piece;
  piece.curve.reset(pCurve);
  piece.k = k;
  piece.c = c;
  piece.from = from;
  piece.to = to;
  pieces.push_back(std::move(piece));
}

void OdDbCurveGeometry::addBulgeSegment(const OdGePoint3d& p0, const OdGePoint3d& p1, double bulge,
                                        const OdGeVector3d& normal, double from, double to)
{
  // Coincident ends leave no chord to bend, so such a segment becomes a zero-length line whatever
  // its bulge.
  if (bulge != 0.0 && !p0.isEqualTo(p1))
  {
    try
    {
      OdGeCircArc3d* pArc = new OdGeCircArc3d();
      // set may throw, and the guard then frees the arc before the straight fallback runs. It lets
      // go only once set has succeeded, as add takes ownership.
      std::unique_ptr<OdGeCircArc3d> guard(pArc);
      pArc->set(p0, p1, bulge, normal);
      guard.release();
      add(pArc, from, to, pArc->startAng(), pArc->endAng());
      return;
    }
    catch (const OdError&)
    {
      // not in the normal's plane: a straight segment
    }
  }
  // The line's own parameter runs 0 to 1 from p0 to p1, so entity parameters between from and to
  // move evenly along it.
  add(new OdGeLineSeg3d(p0, p1), from, to, 0.0, 1.0);
}

namespace OdDbCurvePieceExtents
{
bool add(const OdGeCurve3d& piece, OdGeExtents3d& extents)
{
  // Gathered in a local first: extents stays untouched when the curve has none.
  OdGeExtents3d e;
  if (!piece.getGeomExtents(e))
    return false;
  extents.addExt(e);
  return true;
}

bool addBulgeSegment(const OdGePoint3d& p0, const OdGePoint3d& p1, double bulge, const OdGeVector3d& normal,
                     OdGeExtents3d& extents)
{
  // The same test and fallback as OdDbCurveGeometry::addBulgeSegment. If the two drift apart, the
  // extents no longer match the geometry that the queries use.
  if (bulge != 0.0 && !p0.isEqualTo(p1))
  {
    try
    {
      OdGeCircArc3d arc;
      arc.set(p0, p1, bulge, normal);
      return add(arc, extents);
    }
    catch (const OdError&)
    {
      // not in the normal's plane: a straight segment
    }
  }
  return add(OdGeLineSeg3d(p0, p1), extents);
}

// Tapered arcs are taken at this many points a side.
const int kTaperSamples = 128;

// A bulged segment's outline: each side of the arc by the half width,
// exact arcs when the width is constant, points along them when it tapers.
bool addWideArc(const OdGeCircArc3d& arc, double w0, double w1, OdGeExtents3d& extents)
{
  // Widths count by magnitude. The caller ensures r > 0, which the division by r in the tapered
  // case depends on.
  const double r = arc.radius(), h0 = 0.5 * std::fabs(w0), h1 = 0.5 * std::fabs(w1);
  if (h0 == h1)
  {
    OdGeCircArc3d side(arc);
    // Constant width: the outline is two concentric arcs. Radius 5 with width 2 gives sides of
    // radius 6 and 4 over the same angles.
    side.setRadius(r + h0);
    bool ok = add(side, extents);
    if (r != h0)
    {
      // Beyond the centre the inner side runs on the other side of it.
      side.setRadius(std::fabs(r - h0));
      // With radius 2 and half width 3 the inner side has radius 1 and lies across the centre, so
      // its angles move by half a turn; unshifted, it would be boxed on the wrong side.
      if (h0 > r)
        side.setAngles(arc.startAng() + 3.14159265358979323846, arc.endAng() + 3.14159265358979323846);
      // add stands before ok so that it runs even when the outer side failed; the other order
      // would skip it.
      ok = add(side, extents) && ok;
    }
    else
      extents.addPoint(arc.center());
    return ok;
  }
  const OdGePoint3d centre = arc.center();
  // Both ends are included, giving 129 stations of two points. The box is that of the sampled
  // points, so between stations it is approximate.
  for (int i = 0; i <= kTaperSamples; ++i)
  {
    const double t = double(i) / kTaperSamples;
    const OdGePoint3d on = arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) * t);
    // Dividing by the radius makes this a unit vector out from the centre, so half is a true
    // distance to either side.
    const OdGeVector3d radial = (on - centre) / r;
    const double half = h0 + (h1 - h0) * t;
    extents.addPoint(on + radial * half);
    extents.addPoint(on - radial * half);
  }
  return true;
}

bool addWideSegment(const OdGePoint3d& p0, const OdGePoint3d& p1, double bulge, double w0, double w1,
                    const OdGeVector3d& normal, OdGeExtents3d& extents)
{
  // Without any width the outline is the segment itself, and the exact curve extents serve.
  if (w0 == 0.0 && w1 == 0.0)
    return addBulgeSegment(p0, p1, bulge, normal, extents);
  if (bulge != 0.0 && !p0.isEqualTo(p1))
  {
    try
    {
      OdGeCircArc3d arc;
      arc.set(p0, p1, bulge, normal);
      // A zero radius drops out of the arc branch to the straight case below, since addWideArc
      // divides by the radius.
      if (arc.radius() > 0.0)
        return addWideArc(arc, w0, w1, extents);
    }
    catch (const OdError&)
    {
      // not in the normal's plane: a straight segment
    }
  }
  const OdGeVector3d along = p1 - p0;
  // Coincident ends give no direction to offset the widths in, so only the point counts.
  if (along.isZeroLength())
  {
    extents.addPoint(p0);
    return true;
  }
  // Unit vector across the segment in the plane of the normal. The four corners are the ends moved
  // half their own width either way along it.
  const OdGeVector3d side = normal.crossProduct(along).normal();
  extents.addPoint(p0 + side * (0.5 * w0));
  extents.addPoint(p0 - side * (0.5 * w0));
  extents.addPoint(p1 + side * (0.5 * w1));
  extents.addPoint(p1 - side * (0.5 * w1));
  return true;
}

void addWideCorner(const OdGePoint3d& p0, const OdGePoint3d& p1, const OdGePoint3d& p2, double w1, double w2,
                   const OdGeVector3d& normal, OdGeExtents3d& extents)
{
  const OdGeVector3d a = p1 - p0, b = p2 - p1;
  // A zero-length segment has no sides to extend, and without a normal there is no plane to meet
  // in; nothing is added.
  if (a.isZeroLength() || b.isZeroLength() || normal.isZeroLength())
    return;
  // Proportional to the sine of the turn at p1. Near zero the sides are parallel and have no
  // single meeting point, and t below would divide by almost nothing.
  const double cross = normal.dotProduct(a.crossProduct(b));
  if (std::fabs(cross) <= 1e-9 * a.length() * b.length())
    return;
  // Half a width over the sine of one degree: the reach of the longest mitre drawn.
  const double reach = 28.7 * std::max(w1, w2);
  // Both side vectors are built the same way round, so one sign picks matching sides of the two
  // segments: one sign gives the inner corner, the other the outer.
  const OdGeVector3d sideA = normal.crossProduct(a).normal(), sideB = normal.crossProduct(b).normal();
  for (const double sign : {0.5, -0.5})
  {
    const OdGePoint3d onA = p1 + sideA * (sign * w1), onB = p1 + sideB * (sign * w2);
    // Solves onA + a * t on the line through onB along b. For (0,0), (10,0), (10,10) with both
    // widths 2 and the normal along Z, t is -0.1 and 0.1, and the corners are (9,1) and (11,-1).
    const double t = normal.dotProduct((onB - onA).crossProduct(b)) / cross;
    const OdGePoint3d at = onA + a * t;
    if (at.distanceTo(p1) <= reach)
      extents.addPoint(at);
  }
}

OdResult settle(const OdGeExtents3d& gathered, OdGeExtents3d& out)
{
  // out is written only on success, so a caller keeps its earlier extents when nothing was
  // gathered.
  if (!gathered.isValidExtents())
    return eInvalidExtents;
  out = gathered;
  return eOk;
}
} // namespace OdDbCurvePieceExtents

int OdDbCurveGeometry::pieceAt(double param) const
{
  if (pieces.empty())
    return -1;
  const double tol = kParamTol * std::max(1.0, std::fabs(param));
  // First match wins: at a joint the earlier piece answers, so a derivative taken at a polyline
  // corner is that of the incoming segment. Ranges are expected with from not above to.
  for (std::size_t i = 0; i < pieces.size(); ++i)
  {
    if (param >= pieces[i].from - tol && param <= pieces[i].to + tol)
      return int(i);
  }
  return -1;
}

OdDbCurve::OdDbCurve() = default;

// The base class has no geometry. Until a derived class overrides this, the queries here answer
// eNotApplicable, and subGetGeomExtents eInvalidExtents.
bool OdDbCurve::subGetGeometry(OdDbCurveGeometry&, bool) const { return false; }

OdResult OdDbCurve::getGeCurves(std::vector<std::unique_ptr<OdGeCurve3d>>& curves, bool extended) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, extended) || g.isEmpty())
    return eNotApplicable;
  // Ownership moves to the caller, and the curves are appended to whatever the vector already
  // holds. Only the local geometry is left with null pointers.
  for (OdDbCurvePiece& piece : g.pieces)
    curves.push_back(std::move(piece.curve));
  return eOk;
}

namespace
{
template <class TGe>
OdResult convertSingle(const OdDbCurve* pCurve, TGe& result, bool extended)
{
  if (!pCurve)
    return eNullEntityPointer;
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  const OdResult res = pCurve->getGeCurves(curves, extended);
  if (res != eOk)
    return res;
  // Succeeds only for exactly one piece of the wanted type; several pieces or another curve type
  // give eNotApplicable, with result left as it was.
  const TGe* pGe = curves.size() == 1 ? dynamic_cast<const TGe*>(curves.front().get()) : nullptr;
  if (!pGe)
    return eNotApplicable;
  result = *pGe;
  return eOk;
}
}

OdResult geConvertToGeObject(const OdDbArc* pArc, OdGeCircArc3d& arc, bool extended)
{
  return convertSingle(static_cast<const OdDbCurve*>(pArc), arc, extended);
}
OdResult geConvertToGeObject(const OdDbCircle* pCircle, OdGeCircArc3d& circle)
{
  return convertSingle(static_cast<const OdDbCurve*>(pCircle), circle, false);
}
OdResult geConvertToGeObject(const OdDbEllipse* pEllipse, OdGeEllipArc3d& ellipse, bool extended)
{
  return convertSingle(static_cast<const OdDbCurve*>(pEllipse), ellipse, extended);
}

bool OdDbCurve::isClosed() const
{
  // Unbounded curves have no start or end point to read, so they count as open.
  OdGePoint3d s, e;
  if (getStartPoint(s) != eOk || getEndPoint(e) != eOk)
    return false;
  double s0 = 0.0, s1 = 0.0;
  getStartParam(s0);
  getEndParam(s1);
  // The range test keeps out degenerate curves: with equal start and end parameters the two points
  // coincide without the curve enclosing anything.
  return s1 > s0 && s.isEqualTo(e);
}

bool OdDbCurve::isPeriodic() const { return false; }

OdResult OdDbCurve::getStartParam(double& startParam) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  // An unbounded start is reported as an error rather than as an infinite number, which also makes
  // getStartPoint fail cleanly; startParam is not written.
  if (!isFiniteValue(g.startParam()))
    return eNotApplicable;
  startParam = g.startParam();
  return eOk;
}

OdResult OdDbCurve::getEndParam(double& endParam) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  // Checked apart from the start, as a curve can be bounded at one end only: getStartParam then
  // succeeds where this fails.
  if (!isFiniteValue(g.endParam()))
    return eNotApplicable;
  endParam = g.endParam();
  return eOk;
}

OdResult OdDbCurve::getStartPoint(OdGePoint3d& startPoint) const
{
  double p = 0.0;
  const OdResult res = getStartParam(p);
  return res != eOk ? res : getPointAtParam(p, startPoint);
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& endPoint) const
{
  double p = 0.0;
  const OdResult res = getEndParam(p);
  return res != eOk ? res : getPointAtParam(p, endPoint);
}

OdResult OdDbCurve::getPointAtParam(double param, OdGePoint3d& pointOnCurve) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  const int i = g.pieceAt(param);
  // Outside the range by more than the tolerance is an error, not a clamp. Within it the parameter
  // is evaluated as given, so the point may lie a hair past the end.
  if (i < 0)
    return eInvalidInput;
  pointOnCurve = evalPiece(g.pieces[std::size_t(i)], param, 0, nullptr);
  return eOk;
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d& pointOnCurve, double& param) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  // Pieces are tried in order and the first within kOnTol answers. A point at a joint therefore
  // gets the end of the earlier piece, and where a curve crosses itself the lower parameter is the
  // one found.
  for (const OdDbCurvePiece& piece : g.pieces)
  {
    double cp = 0.0;
    if (piece.curve->isOn(pointOnCurve, cp, kOnTol))
    {
      double p = piece.toEntity(cp);
      // keep within the piece (periodic curves answer in any turn)
      if (p < piece.from && isFiniteValue(piece.from))
        p = piece.from;
      if (p > piece.to && isFiniteValue(piece.to))
        p = piece.to;
      param = p;
      return eOk;
    }
  }
  return ePointNotOnEntity;
}

OdResult OdDbCurve::getDistAtParam(double param, double& dist) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  if (!isFiniteValue(g.startParam()))
  {
    // an infinite line: distances from its base point
    const OdDbCurvePiece& piece = g.pieces.front();
    // Length of one curve unit over |k| is the length of one entity unit: with 2 and k = 4,
    // parameter 6 lies at distance 3. Negative parameters give negative distances.
    dist = param * (piece.curve->length(0.0, 1.0) / std::fabs(piece.k));
    return eOk;
  }
  const int index = g.pieceAt(param);
  if (index < 0)
    return eInvalidInput;
  double sum = 0.0;
  // Whole pieces before the one holding param count in full. With straight pieces of lengths 3 and
  // 4, a parameter halfway along the second gives 3 + 2 = 5.
  for (int i = 0; i < index; ++i)
    sum += pieceLength(g.pieces[std::size_t(i)], g.pieces[std::size_t(i)].from, g.pieces[std::size_t(i)].to);
  const OdDbCurvePiece& piece = g.pieces[std::size_t(index)];
  // pieceAt lets param stray past the piece by its tolerance; clamping keeps that stray bit out of
  // the measured length.
  sum += pieceLength(piece, piece.from, std::max(piece.from, std::min(param, piece.to)));
  dist = sum;
  return eOk;
}

OdResult OdDbCurve::getParamAtDist(double dist, double& param) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  if (!isFiniteValue(g.startParam()))
  {
    // Inverse of the unbounded case in getDistAtParam, so negative distances are valid here
    // although they are refused for bounded curves.
    const OdDbCurvePiece& piece = g.pieces.front();
    param = dist / (piece.curve->length(0.0, 1.0) / std::fabs(piece.k));
    return eOk;
  }
  // Absorbs rounding in distances the caller summed itself: a hair below zero counts as the start,
  // a hair past the total as the end.
  const double tol = 1e-9 * std::max(1.0, std::fabs(dist));
  if (dist < -tol)
    return eInvalidInput;
  double left = std::max(dist, 0.0);
  for (const OdDbCurvePiece& piece : g.pieces)
  {
    // A piece without an end takes in whatever distance is left; measuring it would mean
    // converting an infinite parameter.
    const double len = isFiniteValue(piece.to) ? pieceLength(piece, piece.from, piece.to)
                                        : std::numeric_limits<double>::infinity();
    if (left <= len + tol)
    {
      // Answers the exact end parameter instead of a computed one. A distance that falls on a
      // joint gives the end of the earlier piece.
      if (left >= len)
      {
        param = piece.to;
        return eOk;
      }
      const double start = piece.toCurve(piece.from);
      // The direction flag follows the sign of k, because along a reversed piece growing distance
      // means a falling curve parameter.
      const double cp = piece.curve->paramAtLength(start, left, piece.k > 0.0);
      param = piece.toEntity(cp);
      return eOk;
    }
    // What remains is measured from the next piece's start: distance 5 over lengths 3 and 4 leaves
    // 2 to find in the second.
    left -= len;
  }
  return eInvalidInput;
}

OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& pointOnCurve, double& dist) const
{
  // The point has to lie on the curve within kOnTol; otherwise the error from getParamAtPoint
  // comes back and dist is not written.
  double param = 0.0;
  const OdResult res = getParamAtPoint(pointOnCurve, param);
  return res != eOk ? res : getDistAtParam(param, dist);
}

OdResult OdDbCurve::getPointAtDist(double dist, OdGePoint3d& pointOnCurve) const
{
  double param = 0.0;
  const OdResult res = getParamAtDist(dist, param);
  return res != eOk ? res : getPointAtParam(param, pointOnCurve);
}

OdResult OdDbCurve::getFirstDeriv(double param, OdGeVector3d& firstDeriv) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  const int i = g.pieceAt(param);
  if (i < 0)
    return eInvalidInput;
  // Per unit of entity parameter, not of the curve's own: evalPiece has already divided by k.
  OdGeVector3d d[1];
  evalPiece(g.pieces[std::size_t(i)], param, 1, d);
  firstDeriv = d[0];
  return eOk;
}

OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& pointOnCurve, OdGeVector3d& firstDeriv) const
{
  double param = 0.0;
  const OdResult res = getParamAtPoint(pointOnCurve, param);
  return res != eOk ? res : getFirstDeriv(param, firstDeriv);
}

OdResult OdDbCurve::getSecondDeriv(double param, OdGeVector3d& secondDeriv) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  const int i = g.pieceAt(param);
  if (i < 0)
    return eInvalidInput;
  // Room for both orders, since evalPiece fills the first derivative on the way to the second.
  OdGeVector3d d[2];
  evalPiece(g.pieces[std::size_t(i)], param, 2, d);
  secondDeriv = d[1];
  return eOk;
}

OdResult OdDbCurve::getSecondDeriv(const OdGePoint3d& pointOnCurve, OdGeVector3d& secondDeriv) const
{
  double param = 0.0;
  const OdResult res = getParamAtPoint(pointOnCurve, param);
  return res != eOk ? res : getSecondDeriv(param, secondDeriv);
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& givenPoint, OdGePoint3d& pointOnCurve, bool extend) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, extend) || g.isEmpty())
    return eNotApplicable;
  // Each piece gives its own nearest point and the nearest of those wins. On a tie the earlier
  // piece stays, as the comparison is strict.
  double best = std::numeric_limits<double>::infinity();
  for (const OdDbCurvePiece& piece : g.pieces)
  {
    const OdGePoint3d p = piece.curve->closestPointTo(givenPoint);
    const double d = p.distanceTo(givenPoint);
    if (d < best)
    {
      best = d;
      pointOnCurve = p;
    }
  }
  return eOk;
}

OdResult OdDbCurve::getArea(double& area) const
{
  assertReadEnabled();
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eNotApplicable;
  // An unbounded curve encloses nothing and reports 0 with eOk, so callers see no error.
  if (!isFiniteValue(g.startParam()) || !isFiniteValue(g.endParam()))
  {
    area = 0.0;
    return eOk;
  }
  // Vector areas are summed before the length is taken, so pieces on opposite sides of the origin
  // cancel properly. The straight path (0,0), (2,0), (2,2) gives 0 + 2, the chord adds 0, and the
  // area is 2.
  OdGeVector3d sum;
  for (const OdDbCurvePiece& piece : g.pieces)
    sum += pieceVectorArea(piece);
  // the closing chord
  const OdGePoint3d s = evalPiece(g.pieces.front(), g.startParam(), 0, nullptr);
  const OdGePoint3d e = evalPiece(g.pieces.back(), g.endParam(), 0, nullptr);
  // Closing the path makes the sum independent of where the origin lies; for a closed curve the
  // chord vanishes.
  sum += e.asVector().crossProduct(s.asVector()) * 0.5;
  area = sum.length();
  return eOk;
}

OdResult OdDbCurve::subGetGeomExtents(OdGeExtents3d& extents) const
{
  OdDbCurveGeometry g;
  if (!subGetGeometry(g, false) || g.isEmpty())
    return eInvalidExtents;
  if (!isFiniteValue(g.startParam()) || !isFiniteValue(g.endParam()))
    return eInvalidExtents;
  OdGeExtents3d ext;
  for (const OdDbCurvePiece& piece : g.pieces)
  {
    OdGeExtents3d e;
    // One piece without extents fails the whole query rather than yielding a box that is too
    // small; extents is written only at the end.
    if (!piece.curve->getGeomExtents(e))
      return eInvalidExtents;
    ext.addExt(e);
  }
  if (!ext.isValidExtents())
    return eInvalidExtents;
  extents = ext;
  return eOk;
}
