/*
 * Turns one interpreter value into one result buffer and back. Both directions switch on the type
 * and handle a single item, not a chain. A value without a form gives a null pointer on the way
 * out, so callers have to test for it, while on the way in it gives nil. The trip does not keep
 * every shape: a list of two numbers leaves as a 3D point with z 0 and comes back as three
 * numbers.
 */
#include "krlisp/KrLispConvert.h"

#include "krlisp/KrLispInterpreter.h"

#include <kernel/KrAPI.h>
#include <kernel/KrSelectionSet.h>

#include <limits>

namespace KrLisp
{
OdResBufPtr ToResBuf(const Value& value)
{
  double p[3];
  switch (value.tag())
  {
  case Tag::Nil: return OdResBuf::newRb(OdResBuf::kRtNil);
  case Tag::Int:
  {
    const std::int32_t i = value.i();
    // 32767 leaves as kRtInt16 and 32768 as kRtInt32; both come back as the same integer type.
    const bool small = i >= std::numeric_limits<OdInt16>::min() && i <= std::numeric_limits<OdInt16>::max();
    return OdResBuf::newRb(small ? OdResBuf::kRtInt16 : OdResBuf::kRtInt32, OdInt32(i));
  }
  case Tag::Real: return OdResBuf::newRb(OdResBuf::kRtDouble, value.d());
  case Tag::Str: return OdResBuf::newRb(OdResBuf::kRtString, OdString(value.as<String>()->text().c_str()));
  case Tag::Sym:
    if (value.as<Symbol>()->known == Known::T)
      return OdResBuf::newRb(OdResBuf::kRtT);
    return OdResBuf::newRb(OdResBuf::kRtString, OdString(value.as<Symbol>()->name.c_str()));
  case Tag::Cons:
    // Lists that PointOf refuses, the nested ones included, have no form.
    if (PointOf(value, p))
      return OdResBuf::newRb(OdResBuf::kRtPoint3d, OdGePoint3d(p[0], p[1], p[2]));
    return OdResBufPtr();
  case Tag::Pickset:
  {
    // A set travels as itself; one that is gone has no form.
    std::uint64_t name[2];
    SelectionSetOf(value, name);
    CKrSelectionSet* set = CKrAPI::GetSSPtr(name);
    OdRxObject* object = set ? set->AsRxObject() : nullptr;
    if (!object)
      return OdResBufPtr();
    OdResBufPtr chain = OdResBuf::newRb(OdResBuf::kRtPickSet);
    chain->setPickSet(object);
    return chain;
  }
  default: return OdResBufPtr();
  }
}

Value FromResBuf(Interpreter& lisp, const OdResBuf* value)
{
  if (!value)
    return Value();
  switch (value->restype())
  {
  case OdResBuf::kRtInt16: return Value::Int(value->getInt16());
  case OdResBuf::kRtInt32: return Value::Int(value->getInt32());
  case OdResBuf::kRtDouble:
  case OdResBuf::kRtAngle:
  case OdResBuf::kRtOrient: return Value::Real(value->getDouble());
  case OdResBuf::kRtString: return MakeString(value->getString().c_str());
  case OdResBuf::kRtPoint2d:
  {
    const OdGePoint2d p = value->getPoint2d();
    return MakePoint(p.x, p.y, 0.0, false);
  }
  case OdResBuf::kRtPoint3d:
  {
    const OdGePoint3d& p = value->getPoint3d();
    return MakePoint(p.x, p.y, p.z);
  }
  case OdResBuf::kRtT: return lisp.T();
  // An unknown type reads as nil, just as kRtNil and a null buffer do.
  default: return Value();
  }
}
} // namespace KrLisp
