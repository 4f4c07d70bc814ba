/*
 * Converts between the kernel's linked chains of typed groups and LISP lists of (code . value)
 * pairs. Both directions let zpt_norm_dxfcode pick the value's kind, so valueOf and writeGroup
 * have to agree on which field holds it. A -3 element switches to a nested form, one list per
 * application, read by applicationsOf and written by writeApplications. Reading turns an unknown
 * kind into nil, while writing stops at the first element it refuses and reports it.
 */
#include "krlisp/KrLispEntityLists.h"

#include <kernel/KrAPI.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResbufWriter.h>

#include <cstdio>
#include <cstring>
#include <cwchar>
#include <string>

namespace KrLisp
{
namespace
{
using ListWriter = CKrResbufWriter;

Value valueOf(CKrAPI& api, const zpt_resbufW* item)
{
  const zpt_u_valW& v = item->value;
  switch (api.zpt_norm_dxfcode(item->type))
  {
  case 5002:
  case 5009: return MakePoint(v.rvPoint[0], v.rvPoint[1], v.rvPoint[2]);
  case 5001:
  case 5004:
  case 5008: return Value::Real(v.rvReal);
  case 5003: return Value::Int(v.rvShort);
  case 5010: return Value::Int(std::int32_t(v.rvLong));
  case 5005:
  case 5023: return MakeString(v.rvString ? v.rvString : L"");
  case 5006: return MakeEntityName(v.rvName);
  case 5007: return MakeSelectionSet(v.rvName);
  case 5022:
  {
    // Two hex digits per byte, so bytes 0x0A 0xFF give "0AFF". The cast to unsigned char keeps a
    // byte above 0x7F from sign-extending into more digits than the buffer holds. Null data gives
    // an empty string.
    std::wstring hex;
    for (int i = 0; v.rvBinary.data && i < v.rvBinary.length; ++i)
    {
      wchar_t digits[3];
      std::swprintf(digits, 3, L"%02X", unsigned(static_cast<unsigned char>(v.rvBinary.data[i])));
      hex += digits;
    }
    return MakeString(hex);
  }
  default: return Value();
  }
}

// Builds a list in order.
struct ValueList
{
  Value head;
  // Borrowed pointer to the last cell, which stays alive through the chain that starts at head.
  Cons* tail = nullptr;
  void add(Value item)
  {
    Value cell = MakeCons(std::move(item), Value());
    Cons* made = cell.as<Cons>();
    made->atomsOnly = false; // its cdr is set later
    if (tail)
      tail->cdr = cell;
    else
      head = cell;
    tail = made;
  }
};

// The extended data after a -3 element: one list per application.
Value applicationsOf(CKrAPI& api, const zpt_resbufW* item)
{
  // Groups 1001 "A", 1000 "x", 1001 "B" become (("A" (1000 . "x")) ("B")). Groups ahead of the
  // first 1001 belong to no application and are dropped.
  ValueList apps;
  ValueList current;
  bool open = false;
  for (; item; item = item->next)
  {
    if (item->type == 1001)
    {
      if (open)
        apps.add(current.head);
      current = ValueList();
      current.add(MakeString(item->value.rvString ? item->value.rvString : L""));
      open = true;
    }
    else if (open)
      current.add(MakeCons(Value::Int(item->type), valueOf(api, item)));
  }
  // No further 1001 follows the last application, so it is closed here.
  if (open)
    apps.add(current.head);
  return apps.head;
}

// Takes a proper list of two or three numbers: (1 2) gives 1, 2, 0, while (1), (1 2 3 4) and a
// dotted tail are refused. On false, point may be partly filled.
bool numbersOf(const Value& value, double point[3])
{
  int n = 0;
  Value rest = value;
  for (; rest.isCons() && n < 3; rest = Cdr(rest), ++n)
  {
    if (!Car(rest).isNumber())
      return false;
    point[n] = Car(rest).number();
  }
  if (!rest.isNil() || n < 2)
    return false;
  if (n == 2)
    point[2] = 0.0;
  return true;
}

// One group: the value as its code's kind asks.
bool writeGroup(CKrAPI& api, ListWriter& out, int code, const Value& value)
{
  // Each case checks the value before out.add, so a refused value leaves no half-filled group in
  // the chain.
  zpt_resbufW* item = nullptr;
  switch (api.zpt_norm_dxfcode(code))
  {
  case 5002:
  case 5009:
  {
    double point[3];
    if (!numbersOf(value, point) || !(item = out.add(code)))
      return false;
    std::memcpy(item->value.rvPoint, point, sizeof(point));
    return true;
  }
  case 5001:
  case 5004:
  case 5008:
    if (!value.isNumber() || !(item = out.add(code)))
      return false;
    item->value.rvReal = value.number();
    return true;
  case 5003:
  case 5010:
    if (!value.isInt() || !(item = out.add(code)))
      return false;
    if (api.zpt_norm_dxfcode(code) == 5003)
      item->value.rvShort = short(value.i());
    else
      item->value.rvLong = value.i();
    return true;
  case 5005:
  case 5023: return value.tag() == Tag::Str && out.addString(code, value.as<String>()->text());
  case 5006:
  {
    std::uint64_t name[2];
    if (!EntityNameOf(value, name) || !(item = out.add(code)))
      return false;
    item->value.rvName[0] = name[0];
    item->value.rvName[1] = name[1];
    return true;
  }
  // Kinds 5007 and 5022 end here too: valueOf reads them, but they cannot be written back.
  default: return false;
  }
}

bool writeApplications(CKrAPI& api, ListWriter& out, const Value& apps, Value* bad)
{
  // If the marker itself cannot be added, *bad keeps the whole -3 pair that ToEntityList stored;
  // later failures narrow it to the group or pair at fault.
  if (!out.add(-3))
    return false;
  for (Value app = apps; app.isCons(); app = Cdr(app))
  {
    const Value& group = Car(app);
    if (!group.isCons() || Car(group).tag() != Tag::Str || !out.addString(1001, Car(group).as<String>()->text()))
    {
      *bad = group;
      return false;
    }
    for (Value pair = Cdr(group); pair.isCons(); pair = Cdr(pair))
    {
      const Value& p = Car(pair);
      if (!p.isCons() || !Car(p).isInt() || !writeGroup(api, out, Car(p).i(), Cdr(p)))
      {
        *bad = p;
        return false;
      }
    }
  }
  return true;
}
} // namespace

Value MakeEntityName(const std::uint64_t name[2]) { return Value(new EntityName(name[0], name[1])); }

bool EntityNameOf(const Value& value, std::uint64_t name[2])
{
  if (value.tag() != Tag::Ename)
    return false;
  name[0] = value.as<EntityName>()->words[0];
  name[1] = value.as<EntityName>()->words[1];
  return true;
}

Value FromEntityList(CKrAPI& api, const zpt_resbufW* list)
{
  ValueList pairs;
  for (const zpt_resbufW* item = list; item; item = item->next)
  {
    if (item->type == -3)
    {
      // applicationsOf consumes the rest of the chain, so going on would list the same groups
      // twice.
      pairs.add(MakeCons(Value::Int(-3), applicationsOf(api, item->next)));
      break;
    }
    pairs.add(MakeCons(Value::Int(item->type), valueOf(api, item)));
  }
  return pairs.head;
}

// On failure *list stays null and *bad holds the refused element; on success *bad is nil.
bool ToEntityList(CKrAPI& api, const Value& pairs, zpt_resbufW** list, Value* bad)
{
  *list = nullptr;
  ListWriter out(api);
  for (Value rest = pairs; rest.isCons(); rest = Cdr(rest))
  {
    const Value& pair = Car(rest);
    *bad = pair;
    if (!pair.isCons() || !Car(pair).isInt())
      return false;
    const int code = Car(pair).i();
    if (code == -3 ? !writeApplications(api, out, Cdr(pair), bad) : !writeGroup(api, out, code, Cdr(pair)))
      return false;
  }
  *bad = Value();
  *list = out.take();
  return true;
}
void ReleaseKeepingErrno(Interpreter& l, CKrAPI& api, std::initializer_list<zpt_resbufW*> lists)
{
  CKrLISPKernel* host = l.Host();
  // Read before the releases, which may change it, and put back only when nonzero.
  const int kept = host ? host->GetZPCERRNO() : 0;
  for (zpt_resbufW* list : lists)
    api.zpt_relrbW(list);
  if (host && kept)
    host->SetZPCERRNO(kept);
}
} // namespace KrLisp
