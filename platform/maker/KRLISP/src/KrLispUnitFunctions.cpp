// The built-ins on units, patterns and coordinate systems: CVUNIT, WCMATCH
// and TRANS, the first and last through the document's C-level interface.
#include "krlisp/KrLispInterpreter.h"

#include <kernel/KrAPI.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>

#include <kit/OdWcMatch.h>

#include <cmath>

namespace KrLisp
{
namespace
{
const short kCodeType = 5003;
const short kDirectionType = 5009;

CKrAPI* api(Interpreter& l) { return &l.RequireInterface(); }

// CVUNIT: a number, or a point coordinate by coordinate; nil when the units
// file joins no two of the names or the result is beyond the reals.
Value fnCvunit(Interpreter& l, const Args& a)
{
  const std::wstring& from = StringArg(l, a[1]);
  const std::wstring& to = StringArg(l, a[2]);
  CKrAPI* interface = api(l);
  if (a[0].isNumber())
  {
    double out = 0.0;
    return interface->zpt_cvunitW(a[0].number(), from.c_str(), to.c_str(), &out) == kKrResultNormal && std::isfinite(out)
               ? Value::Real(out)
               : Value();
  }
  bool is3d = false;
  double p[3];
  if (!PointOf(a[0], p, &is3d))
    l.BadArgument(L"number or point", a[0]);
  for (int k = 0; k < (is3d ? 3 : 2); ++k)
  {
    if (interface->zpt_cvunitW(p[k], from.c_str(), to.c_str(), &p[k]) != kKrResultNormal || !std::isfinite(p[k]))
      return Value();
  }
  return MakePoint(p[0], p[1], p[2], is3d);
}

// WCMATCH: T when the string matches the pattern (commas separate
// alternatives), case counting. A long match (text times pattern steps)
// asks now and then whether to break off.
Value fnWcmatch(Interpreter& l, const Args& a)
{
  const std::wstring& text = StringArg(l, a[0]);
  const std::wstring& pattern = StringArg(l, a[1]);
  auto pollBreak = [](void* lisp) { static_cast<Interpreter*>(lisp)->PollBreak(); };
  return odutWcMatch(OdString(text.c_str()), OdString(pattern.c_str()), false, pollBreak, &l) ? l.T() : Value();
}

// A coordinate system of TRANS: a code 0 to 3 or a direction (the normal
// of an entity system).
zpt_resbufW systemOf(Interpreter& l, const Value& v)
{
  zpt_resbufW item{};
  if (v.isInt())
  {
    if (v.i() < 0 || v.i() > 3)
      l.BadArgument(L"coordinate system", v);
    item.type = kCodeType;
    item.value.rvShort = short(v.i());
    return item;
  }
  bool is3d = false;
  if (!PointOf(v, item.value.rvPoint, &is3d) || !is3d)
    l.BadArgument(L"coordinate system", v);
  item.type = kDirectionType;
  return item;
}

// TRANS: the point (or, with a fourth argument not nil, the displacement)
// in the other system; nil for a conversion that cannot be made.
Value fnTrans(Interpreter& l, const Args& a)
{
  double p[3];
  if (!PointOf(a[0], p))
    l.BadArgument(L"point", a[0]);
  const zpt_resbufW from = systemOf(l, a[1]);
  const zpt_resbufW to = systemOf(l, a[2]);
  const bool displacement = a.n > 3 && !a[3].isNil();
  // Without a drawing the user system is the world system.
  const bool worldOnly = from.type == kCodeType && to.type == kCodeType && from.value.rvShort < 2 &&
                         to.value.rvShort < 2;
  if (worldOnly && !l.Interface())
    return a[0];
  double out[3] = {0.0, 0.0, 0.0};
  if (api(l)->zpt_transW(p, &from, &to, displacement ? 1 : 0, out) != kKrResultNormal)
    return Value();
  return MakePoint(out[0], out[1], out[2]);
}
} // namespace

void DefineUnitFunctions(Interpreter& l)
{
  l.Define(L"CVUNIT", fnCvunit, 3, 3);
  l.Define(L"WCMATCH", fnWcmatch, 2, 2);
  l.Define(L"TRANS", fnTrans, 3, 4);
}
} // namespace KrLisp
