// The shared parts of the planar and spatial curves and entities.
#include "GeCurveNumerics.h"

#include <kit/GeLine2d.h>
#include <kit/GePlane.h>

namespace
{
// One body for both dimensions: CurveTraits supplies the point and vector types and
// OdGeCurveAccess reaches the curve's evaluation and length. It holds no state, and the member
// functions of the two curve classes below forward to it.
template <class C>
struct CurveCommon
{
  typedef typename odge::CurveTraits<C>::Point Point;
  typedef typename odge::CurveTraits<C>::Vector Vector;

  static bool startPoint(const C& c, Point& p)
  {
    OdGeInterval iv;
    c.getInterval(iv);
    // A curve without a lower bound has no start; p is then left as the caller had it.
    if (!iv.isBoundedBelow())
      return false;
    p = OdGeCurveAccess::evaluate(c, iv.lowerBound(), 0, nullptr);
    return true;
  }

  static bool endPoint(const C& c, Point& p)
  {
    OdGeInterval iv;
    c.getInterval(iv);
    if (!iv.isBoundedAbove())
      return false;
    p = OdGeCurveAccess::evaluate(c, iv.upperBound(), 0, nullptr);
    return true;
  }

  static bool isClosed(const C& c, const OdGeTol& tol)
  {
    Point s, e;
    // The points are compared only when both exist, so an unbounded curve is never closed.
    return startPoint(c, s) && endPoint(c, e) && s.isEqualTo(e, tol);
  }

  static double totalLength(const C& c, const OdGeTol& tol)
  {
    double lo, hi;
    odge::boundedRange(c, lo, hi);
    return OdGeCurveAccess::lengthBetween(c, lo, hi, tol.equalPoint());
  }

  // Newton on the length, kept inside a shrinking bracket by bisection.
  static double paramAtLength(const C& c, double datum, double len, bool forward, double tol)
  {
    if (!std::isfinite(len) || !std::isfinite(datum))
      throw OdError(eInvalidInput);
    // A negative length is the same distance the other way: -3 forwards is 3 backwards.
    if (len < 0.0)
    {
      len = -len;
      forward = !forward;
    }
    double lo, hi;
    odge::boundedRange(c, lo, hi);
    double end = forward ? hi : lo;
    // Returned before any range check on datum, so a datum outside the curve comes back unchanged.
    if (len == 0.0)
      return datum;
    double total = OdGeCurveAccess::lengthBetween(c, datum, end, tol);
    // A length beyond what is left stops at the end of the curve. It also ensures that total is
    // above zero in the division below, as len is positive here.
    if (len >= total)
      return end;
    // a stays on the side where the length is still short and b where it is enough; going
    // backwards, b is the lower number. The first guess assumes constant speed: datum 0, end 5,
    // total 10 and len 4 give t = 2, which is exact for a curve of constant speed.
    double a = datum, b = end, t = datum + (end - datum) * (len / total);
    // The cap bounds the work; if it is reached, the last t is returned without an error.
    for (int i = 0; i < 100; ++i)
    {
      // The length from datum to t less the one wanted, so a negative f means t has not gone far
      // enough.
      double f = OdGeCurveAccess::lengthBetween(c, datum, t, tol) - len;
      if (std::fabs(f) <= 0.01 * tol)
        break;
      if (f < 0.0)
        a = t;
      else
        b = t;
      Vector d;
      OdGeCurveAccess::evaluate(c, t, 1, &d);
      double speed = d.length();
      double step = speed > 0.0 ? f / speed : 0.0;
      // The length grows at the curve's speed as t moves away from datum, so going backwards the
      // correction has the opposite sign.
      double tn = forward ? t - step : t + step;
      // The product is negative only for a tn strictly between a and b, whichever is the larger.
      // With a = 0 and b = 5, tn = 6 gives 6 and is replaced by 2.5. The negated comparisons also
      // send a NaN and a zero speed to the midpoint.
      if (!(speed > 0.0) || !((tn - a) * (tn - b) < 0.0))
        tn = 0.5 * (a + b);
      // The step is too small to change t in double precision, so more rounds would gain nothing.
      if (tn == t)
        break;
      t = tn;
    }
    return t;
  }

  static void samplePoints(const C& c, int numSample, OdArray<Point>& points)
  {
    // Fewer than two samples cannot include both ends, and one would divide by zero below.
    if (numSample < 2)
      throw OdError(eInvalidInput);
    double lo, hi;
    odge::boundedRange(c, lo, hi);
    points.clear();
    points.reserve(OdUInt32(numSample));
    // Samples are even in the parameter, not in length: five over 0 to 1 fall at 0, 0.25, 0.5,
    // 0.75 and 1. The last takes hi itself, so rounding cannot miss the end.
    for (int i = 0; i < numSample; ++i)
      points.append(OdGeCurveAccess::evaluate(c, i + 1 == numSample ? hi : lo + (hi - lo) * i / (numSample - 1), 0,
                                              nullptr));
  }

  // Searches the whole bounded range numerically; the closestParamTo of both curve classes falls
  // back on it.
  static double closestParam(const C& c, const Point& p)
  {
    double lo, hi;
    odge::boundedRange(c, lo, hi);
    return odge::closestParamIn(c, p, lo, hi);
  }
};

typedef CurveCommon<OdGeCurve3d> Common3d;
typedef CurveCommon<OdGeCurve2d> Common2d;
}


// ---------------------------------------------------------------------------- entities

OdGeEntity3d::~OdGeEntity3d() = default;

// Knows only the root kind and the object's own type. A class in between adds its kind and then
// asks its base, as OdGeCurve3d does below.
bool OdGeEntity3d::isKindOf(OdGe::EntityId entType) const { return entType == OdGe::kEntity3d || entType == type(); }

// Like rotateBy, mirror and scaleBy this only builds a matrix, so transformBy alone decides what a
// type accepts: a circular arc throws from there if the result is degenerate.
OdGeEntity3d& OdGeEntity3d::translateBy(const OdGeVector3d& v) { return transformBy(OdGeMatrix3d::translation(v)); }

OdGeEntity3d& OdGeEntity3d::rotateBy(double angle, const OdGeVector3d& axis, const OdGePoint3d& wrtPoint)
{
  return transformBy(OdGeMatrix3d::rotation(angle, axis, wrtPoint));
}

OdGeEntity3d& OdGeEntity3d::mirror(const OdGePlane& plane) { return transformBy(odgeMirroring(plane)); }

OdGeEntity3d& OdGeEntity3d::scaleBy(double factor, const OdGePoint3d& wrtPoint)
{
  return transformBy(OdGeMatrix3d::scaling(factor, wrtPoint));
}

OdGeEntity2d::~OdGeEntity2d() = default;

bool OdGeEntity2d::isKindOf(OdGe::EntityId entType) const { return entType == OdGe::kEntity2d || entType == type(); }

OdGeEntity2d& OdGeEntity2d::translateBy(const OdGeVector2d& v) { return transformBy(OdGeMatrix2d::translation(v)); }

OdGeEntity2d& OdGeEntity2d::rotateBy(double angle, const OdGePoint2d& wrtPoint)
{
  return transformBy(OdGeMatrix2d::rotation(angle, wrtPoint));
}

// The temporary matrix lives until the whole expression is done, so the result of setToMirroring
// can go straight into transformBy.
OdGeEntity2d& OdGeEntity2d::mirror(const OdGeLine2d& line) { return transformBy(OdGeMatrix2d().setToMirroring(line)); }

OdGeEntity2d& OdGeEntity2d::scaleBy(double factor, const OdGePoint2d& wrtPoint)
{
  return transformBy(OdGeMatrix2d::scaling(factor, wrtPoint));
}

// ---------------------------------------------------------------------------- spatial curves

OdGePoint3d OdGePointOnCurve3d::point() const
{
  // Needs a curve to have been set; the point is evaluated anew on each call from the stored
  // parameter.
  if (!m_curve)
    throw OdError(eInvalidInput);
  return m_curve->evalPoint(m_param);
}

bool OdGeCurve3d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kCurve3d || OdGeEntity3d::isKindOf(entType);
}

// The results of the two calls are dropped, so on an unbounded side start or end keeps its old
// value; the interval tells the caller which ones count.
void OdGeCurve3d::getInterval(OdGeInterval& interval, OdGePoint3d& start, OdGePoint3d& end) const
{
  getInterval(interval);
  hasStartPoint(start);
  hasEndPoint(end);
}

bool OdGeCurve3d::hasStartPoint(OdGePoint3d& point) const { return Common3d::startPoint(*this, point); }
bool OdGeCurve3d::hasEndPoint(OdGePoint3d& point) const { return Common3d::endPoint(*this, point); }
bool OdGeCurve3d::isClosed(const OdGeTol& tol) const { return Common3d::isClosed(*this, tol); }
// The default for curves that do not repeat; period is not written, so it may be read only after a
// true result.
bool OdGeCurve3d::isPeriodic(double& /*period*/) const { return false; }

OdGePoint3d OdGeCurve3d::evalPoint(double param) const
{
  // The check sits here and not in evaluate, which the shared template code reaches directly with
  // parameters from the curve's own range.
  if (!std::isfinite(param))
    throw OdError(eInvalidInput);
  return evaluate(param, 0, nullptr);
}

OdGePoint3d OdGeCurve3d::evalPoint(double param, int numDeriv, OdGeVector3dArray& derivatives) const
{
  if (numDeriv < 0 || !std::isfinite(param))
    throw OdError(eInvalidInput);
  // Sized before the call because evaluate writes through the raw pointer. A numDeriv of 0 empties
  // the array and leaves just the point.
  derivatives.resize(OdUInt32(numDeriv));
  return evaluate(param, numDeriv, derivatives.asArrayPtr());
}

// Does not test that the point is on the curve: one off it gets the parameter of the nearest
// point. isOn makes that test.
double OdGeCurve3d::paramOf(const OdGePoint3d& point, const OdGeTol& tol) const { return closestParamTo(point, tol); }

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
  return evalPoint(closestParamTo(point, tol));
}

OdGePoint3d OdGeCurve3d::closestPointTo(const OdGeCurve3d& other, OdGePoint3d& pntOnOther, const OdGeTol& tol) const
{
  double a = 0.0, b = 0.0;
  // One search gives both parameters, a on this curve and b on the other, so the two points belong
  // together.
  closestParamsTo(other, a, b, tol);
  pntOnOther = other.evalPoint(b);
  return evalPoint(a);
}

void OdGeCurve3d::getClosestPointTo(const OdGePoint3d& point, OdGePointOnCurve3d& pntOnCrv, const OdGeTol& tol) const
{
  // Hands back the curve with the parameter, so the caller can ask for the point later without a
  // new search.
  pntOnCrv.setCurve(*this).setParameter(closestParamTo(point, tol));
}

void OdGeCurve3d::getClosestPointTo(const OdGeCurve3d& other, OdGePointOnCurve3d& pntOnThis,
                                    OdGePointOnCurve3d& pntOnOther, const OdGeTol& tol) const
{
  double a = 0.0, b = 0.0;
  closestParamsTo(other, a, b, tol);
  pntOnThis.setCurve(*this).setParameter(a);
  pntOnOther.setCurve(other).setParameter(b);
}

double OdGeCurve3d::distanceTo(const OdGePoint3d& point, const OdGeTol& tol) const
{
  // Two steps: the nearest parameter is turned into a point, then measured, so the accuracy is
  // that of closestParamTo.
  return closestPointTo(point, tol).distanceTo(point);
}

double OdGeCurve3d::distanceTo(const OdGeCurve3d& other, const OdGeTol& tol) const
{
  OdGePoint3d onOther;
  return closestPointTo(other, onOther, tol).distanceTo(onOther);
}

bool OdGeCurve3d::isOn(const OdGePoint3d& point, double& param, const OdGeTol& tol) const
{
  double t = closestParamTo(point, tol);
  // If even the nearest point is not equal within tol, no other can be. param is written only on
  // success.
  if (!evalPoint(t).isEqualTo(point, tol))
    return false;
  param = t;
  return true;
}

bool OdGeCurve3d::isOnPoint(const OdGePoint3d& point, const OdGeTol& tol) const
{
  double t = 0.0;
  return isOn(point, t, tol);
}

double OdGeCurve3d::length(double fromParam, double toParam, double tol) const
{
  if (!std::isfinite(fromParam) || !std::isfinite(toParam))
    throw OdError(eInvalidInput);
  // Either order of the parameters is passed on as given; only non-finite ones are refused here.
  return lengthBetween(fromParam, toParam, tol);
}

double OdGeCurve3d::length(const OdGeTol& tol) const { return Common3d::totalLength(*this, tol); }

double OdGeCurve3d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  return Common3d::paramAtLength(*this, datumParam, len, posParamDir, tol);
}

// The base refuses to be trimmed; false says that the curve is unchanged.
bool OdGeCurve3d::setInterval(const OdGeInterval& /*interval*/) { return false; }

void OdGeCurve3d::getSamplePoints(int numSample, OdGePoint3dArray& points) const
{
  Common3d::samplePoints(*this, numSample, points);
}

bool OdGeCurve3d::getGeomExtents(OdGeExtents3d& extents) const
{
  OdGeInterval iv;
  getInterval(iv);
  // An unbounded curve has no finite box, so extents stays untouched. Otherwise the assignment
  // below replaces what it held and does not extend it.
  if (!iv.isBounded())
    return false;
  extents = odge::extentsNumeric<OdGeCurve3d>(*this);
  return true;
}

// The general search, for curves with no direct answer; the circular arc overrides it with one
// from the angle of the point. tol has no effect here.
double OdGeCurve3d::closestParamTo(const OdGePoint3d& point, const OdGeTol& /*tol*/) const
{
  return Common3d::closestParam(*this, point);
}

void OdGeCurve3d::closestParamsTo(const OdGeCurve3d& other, double& thisParam, double& otherParam,
                                  const OdGeTol& /*tol*/) const
{
  // Writes this curve's parameter first and the other's second, in the order the callers above
  // read them.
  odge::closestParamsNumeric<OdGeCurve3d>(*this, other, thisParam, otherParam);
}

// The tolerance is ignored, so for a curve that keeps this version the tol of paramAtLength
// governs only when its iteration stops.
double OdGeCurve3d::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return odge::arcLengthNumeric<OdGeCurve3d>(*this, fromParam, toParam);
}

// No breaks by default; clearing makes sure nothing from an earlier use of the array remains.
void OdGeCurve3d::getBreakParams(OdGeDoubleArray& params) const { params.clear(); }

// ---------------------------------------------------------------------------- planar curves

bool OdGeCurve2d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kCurve2d || OdGeEntity2d::isKindOf(entType);
}

void OdGeCurve2d::getInterval(OdGeInterval& interval, OdGePoint2d& start, OdGePoint2d& end) const
{
  // Fills the interval first; an end point is set only where that interval is bounded.
  getInterval(interval);
  hasStartPoint(start);
  hasEndPoint(end);
}

bool OdGeCurve2d::hasStartPoint(OdGePoint2d& point) const { return Common2d::startPoint(*this, point); }
bool OdGeCurve2d::hasEndPoint(OdGePoint2d& point) const { return Common2d::endPoint(*this, point); }
bool OdGeCurve2d::isClosed(const OdGeTol& tol) const { return Common2d::isClosed(*this, tol); }
bool OdGeCurve2d::isPeriodic(double& /*period*/) const { return false; }

OdGePoint2d OdGeCurve2d::evalPoint(double param) const
{
  if (!std::isfinite(param))
    throw OdError(eInvalidInput);
  return evaluate(param, 0, nullptr);
}

OdGePoint2d OdGeCurve2d::evalPoint(double param, int numDeriv, OdGeVector2dArray& derivatives) const
{
  // A negative count has to be refused before the cast to unsigned below, which would turn it into
  // a huge size.
  if (numDeriv < 0 || !std::isfinite(param))
    throw OdError(eInvalidInput);
  derivatives.resize(OdUInt32(numDeriv));
  return evaluate(param, numDeriv, derivatives.asArrayPtr());
}

double OdGeCurve2d::paramOf(const OdGePoint2d& point, const OdGeTol& tol) const { return closestParamTo(point, tol); }

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
  return evalPoint(closestParamTo(point, tol));
}

OdGePoint2d OdGeCurve2d::closestPointTo(const OdGeCurve2d& other, OdGePoint2d& pntOnOther, const OdGeTol& tol) const
{
  double a = 0.0, b = 0.0;
  // Both parameters start at 0 and are set by the search; the point on the other curve goes out
  // through pntOnOther and the one on this curve is returned.
  closestParamsTo(other, a, b, tol);
  pntOnOther = other.evalPoint(b);
  return evalPoint(a);
}

double OdGeCurve2d::distanceTo(const OdGePoint2d& point, const OdGeTol& tol) const
{
  return closestPointTo(point, tol).distanceTo(point);
}

double OdGeCurve2d::distanceTo(const OdGeCurve2d& other, const OdGeTol& tol) const
{
  OdGePoint2d onOther;
  // Evaluates the nearest pair once and measures between them, with no second search from the
  // other curve.
  return closestPointTo(other, onOther, tol).distanceTo(onOther);
}

bool OdGeCurve2d::isOn(const OdGePoint2d& point, double& param, const OdGeTol& tol) const
{
  double t = closestParamTo(point, tol);
  // The tolerance applies to the distance between points, not to the parameter.
  if (!evalPoint(t).isEqualTo(point, tol))
    return false;
  param = t;
  return true;
}

bool OdGeCurve2d::isOnPoint(const OdGePoint2d& point, const OdGeTol& tol) const
{
  // t only satisfies the signature of isOn and is dropped.
  double t = 0.0;
  return isOn(point, t, tol);
}

double OdGeCurve2d::length(double fromParam, double toParam, double tol) const
{
  if (!std::isfinite(fromParam) || !std::isfinite(toParam))
    throw OdError(eInvalidInput);
  return lengthBetween(fromParam, toParam, tol);
}

// Runs over the whole curve, whereas the overload above takes a part of it and a plain length
// tolerance.
double OdGeCurve2d::length(const OdGeTol& tol) const { return Common2d::totalLength(*this, tol); }

double OdGeCurve2d::paramAtLength(double datumParam, double len, bool posParamDir, double tol) const
{
  // Shares the sign rule and the clamping of the spatial version: a negative len reverses
  // posParamDir.
  return Common2d::paramAtLength(*this, datumParam, len, posParamDir, tol);
}

bool OdGeCurve2d::setInterval(const OdGeInterval& /*interval*/) { return false; }

void OdGeCurve2d::getSamplePoints(int numSample, OdGePoint2dArray& points) const
{
  Common2d::samplePoints(*this, numSample, points);
}

bool OdGeCurve2d::getGeomExtents(OdGeExtents2d& extents) const
{
  OdGeInterval iv;
  getInterval(iv);
  // Checked before the numeric box is built, as that needs a finite range.
  if (!iv.isBounded())
    return false;
  extents = odge::extentsNumeric<OdGeCurve2d>(*this);
  return true;
}

// A derived curve that can solve this directly should override it, since paramOf, isOn,
// closestPointTo and distanceTo to a point all rest on it.
double OdGeCurve2d::closestParamTo(const OdGePoint2d& point, const OdGeTol& /*tol*/) const
{
  return Common2d::closestParam(*this, point);
}

void OdGeCurve2d::closestParamsTo(const OdGeCurve2d& other, double& thisParam, double& otherParam,
                                  const OdGeTol& /*tol*/) const
{
  odge::closestParamsNumeric<OdGeCurve2d>(*this, other, thisParam, otherParam);
}

// Integrates numerically between the parameters; both length overloads and paramAtLength end up
// here unless the curve overrides it.
double OdGeCurve2d::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return odge::arcLengthNumeric<OdGeCurve2d>(*this, fromParam, toParam);
}

void OdGeCurve2d::getBreakParams(OdGeDoubleArray& params) const { params.clear(); }
