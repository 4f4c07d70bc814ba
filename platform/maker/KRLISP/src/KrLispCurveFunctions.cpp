// The VLAX-CURVE- functions over the drawing's curves (lines, arcs,
// circles, ellipses, polylines, splines, rays), each through the curve
// function of the document's C-level interface; a curve or value the
// interface cannot give answers nil.
#include "krlisp/KrLispEntityLists.h"

#include <kernel/KrAPI.h>
#include <kernel/KrResultCodes.h>

namespace KrLisp
{
namespace
{
struct Curve
{
  CKrAPI& api;
  zpt_name name{0, 0};
};

Curve curveArg(Interpreter& l, const Value& value)
{
  Curve curve{l.RequireInterface()};
  if (!EntityNameOf(value, curve.name))
    l.BadArgument(L"lentityp", value);
  return curve;
}

Value pointArg(Interpreter& l, const Value& value, zpt_point point)
{
  if (!PointOf(value, point))
    l.BadArgument(L"point", value);
  return value;
}

Value real(int result, double value) { return result == kKrResultNormal ? Value::Real(value) : Value(); }
Value point(int result, const zpt_point p) { return result == kKrResultNormal ? MakePoint(p[0], p[1], p[2]) : Value(); }
Value flag(Interpreter& l, int result, int value) { return l.Bool(result == kKrResultNormal && value != 0); }

// The functions of a curve alone.
typedef int (CKrAPI::*RealOf)(const zpt_name, double*);
typedef int (CKrAPI::*PointOfCurve)(const zpt_name, zpt_point);
typedef int (CKrAPI::*FlagOf)(const zpt_name, int*);
// The functions of a curve and a number or a point.
typedef int (CKrAPI::*RealAtNumber)(const zpt_name, double, double*);
typedef int (CKrAPI::*PointAtNumber)(const zpt_name, double, zpt_point);
typedef int (CKrAPI::*RealAtPoint)(const zpt_name, const zpt_point, double*);

template <RealOf F> Value curveReal(Interpreter& l, const Args& a)
{
  Curve c = curveArg(l, a[0]);
  double value = 0.0;
  const int result = (c.api.*F)(c.name, &value);
  return real(result, value);
}

template <PointOfCurve F> Value curvePoint(Interpreter& l, const Args& a)
{
  Curve c = curveArg(l, a[0]);
  zpt_point p{0.0, 0.0, 0.0};
  return point((c.api.*F)(c.name, p), p);
}

template <FlagOf F> Value curveFlag(Interpreter& l, const Args& a)
{
  Curve c = curveArg(l, a[0]);
  int value = 0;
  const int result = (c.api.*F)(c.name, &value);
  return flag(l, result, value);
}

template <RealAtNumber F> Value realAtNumber(Interpreter& l, const Args& a)
{
  Curve c = curveArg(l, a[0]);
  double value = 0.0;
  const int result = (c.api.*F)(c.name, NumberArg(l, a[1]), &value);
  return real(result, value);
}

template <PointAtNumber F> Value pointAtNumber(Interpreter& l, const Args& a)
{
  Curve c = curveArg(l, a[0]);
  zpt_point p{0.0, 0.0, 0.0};
  return point((c.api.*F)(c.name, NumberArg(l, a[1]), p), p);
}

template <RealAtPoint F> Value realAtPoint(Interpreter& l, const Args& a)
{
  Curve c = curveArg(l, a[0]);
  zpt_point at{0.0, 0.0, 0.0};
  pointArg(l, a[1], at);
  double value = 0.0;
  const int result = (c.api.*F)(c.name, at, &value);
  return real(result, value);
}

Value fnClosestPointTo(Interpreter& l, const Args& a)
{
  Curve c = curveArg(l, a[0]);
  zpt_point at{0.0, 0.0, 0.0}, out{0.0, 0.0, 0.0};
  pointArg(l, a[1], at);
  const int extend = a.n > 2 && !a[2].isNil() ? 1 : 0;
  return point(c.api.zpt_curve_getclosestpointto(c.name, at, extend, out), out);
}

Value fnClosestPointToProjection(Interpreter& l, const Args& a)
{
  Curve c = curveArg(l, a[0]);
  zpt_point at{0.0, 0.0, 0.0}, direction{0.0, 0.0, 0.0}, out{0.0, 0.0, 0.0};
  pointArg(l, a[1], at);
  pointArg(l, a[2], direction);
  const int extend = a.n > 3 && !a[3].isNil() ? 1 : 0;
  return point(c.api.zpt_curve_getclosestpointtoprojection(c.name, at, direction, extend, out), out);
}
} // namespace

void DefineCurveFunctions(Interpreter& l)
{
  static const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"VLAX-CURVE-GETAREA", curveReal<&CKrAPI::zpt_curve_getarea>, 1, 1},
      {L"VLAX-CURVE-GETSTARTPARAM", curveReal<&CKrAPI::zpt_curve_getstartparam>, 1, 1},
      {L"VLAX-CURVE-GETENDPARAM", curveReal<&CKrAPI::zpt_curve_getendparam>, 1, 1},
      {L"VLAX-CURVE-GETSTARTPOINT", curvePoint<&CKrAPI::zpt_curve_getstartpoint>, 1, 1},
      {L"VLAX-CURVE-GETENDPOINT", curvePoint<&CKrAPI::zpt_curve_getendpoint>, 1, 1},
      {L"VLAX-CURVE-ISCLOSED", curveFlag<&CKrAPI::zpt_curve_isclosed>, 1, 1},
      {L"VLAX-CURVE-ISPERIODIC", curveFlag<&CKrAPI::zpt_curve_isperiodic>, 1, 1},
      {L"VLAX-CURVE-ISPLANAR", curveFlag<&CKrAPI::zpt_curve_isplanar>, 1, 1},
      {L"VLAX-CURVE-GETDISTATPARAM", realAtNumber<&CKrAPI::zpt_curve_getdistatparam>, 2, 2},
      {L"VLAX-CURVE-GETPARAMATDIST", realAtNumber<&CKrAPI::zpt_curve_getparamatdist>, 2, 2},
      {L"VLAX-CURVE-GETPOINTATPARAM", pointAtNumber<&CKrAPI::zpt_curve_getpointatparam>, 2, 2},
      {L"VLAX-CURVE-GETPOINTATDIST", pointAtNumber<&CKrAPI::zpt_curve_getpointatdist>, 2, 2},
      {L"VLAX-CURVE-GETFIRSTDERIV", pointAtNumber<&CKrAPI::zpt_curve_getfirstderiv>, 2, 2},
      {L"VLAX-CURVE-GETSECONDDERIV", pointAtNumber<&CKrAPI::zpt_curve_getsecondderiv>, 2, 2},
      {L"VLAX-CURVE-GETDISTATPOINT", realAtPoint<&CKrAPI::zpt_curve_getdistatpoint>, 2, 2},
      {L"VLAX-CURVE-GETPARAMATPOINT", realAtPoint<&CKrAPI::zpt_curve_getparamatpoint>, 2, 2},
      {L"VLAX-CURVE-GETCLOSESTPOINTTO", fnClosestPointTo, 2, 3},
      {L"VLAX-CURVE-GETCLOSESTPOINTTOPROJECTION", fnClosestPointToProjection, 3, 4},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
}
} // namespace KrLisp
