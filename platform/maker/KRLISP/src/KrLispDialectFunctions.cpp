// Functions of the dialect that LISP programs call beside the core: bit
// operations on integers, the CAR and CDR forms of three and four levels,
// the list form of functions (DEFUN-Q), the configuration values, the room
// left for extended data and the interpreter's version.
#include "krlisp/KrLispEntityLists.h"

#include <kernel/KrAPI.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrUserIO.h>

#include <cstdint>
#include <vector>

namespace KrLisp
{
namespace
{
// The integers of the arguments from the first on, folded by the operation.
template <class Operation>
Value foldIntegers(Interpreter& l, const Args& a, int first, std::int32_t none, Operation operation)
{
  if (a.n <= first)
    return Value::Int(none);
  std::int32_t result = IntArg(l, a[first]);
  for (int k = first + 1; k < a.n; ++k)
    result = operation(result, IntArg(l, a[k]));
  return Value::Int(result);
}

Value fnLogand(Interpreter& l, const Args& a)
{
  return foldIntegers(l, a, 0, 0, [](std::int32_t x, std::int32_t y) { return x & y; });
}

Value fnLogior(Interpreter& l, const Args& a)
{
  return foldIntegers(l, a, 0, 0, [](std::int32_t x, std::int32_t y) { return x | y; });
}

// (boole operator int ...): the operator's bits 1, 2, 4 and 8 give the
// result bit for the pairs of bits 1 1, 1 0, 0 1 and 0 0.
Value fnBoole(Interpreter& l, const Args& a)
{
  const std::int32_t op = IntArg(l, a[0]);
  return foldIntegers(l, a, 1, 0, [op](std::int32_t x, std::int32_t y) {
    return ((op & 1) ? (x & y) : 0) | ((op & 2) ? (x & ~y) : 0) | ((op & 4) ? (~x & y) : 0) |
           ((op & 8) ? (~x & ~y) : 0);
  });
}

// (lsh int bits): to the left for positive bits, to the right for negative
// ones, zeros shifted in; 32 bits or more shift everything out.
Value fnLsh(Interpreter& l, const Args& a)
{
  const std::uint32_t value = std::uint32_t(IntArg(l, a[0]));
  const std::int32_t bits = a.n > 1 ? IntArg(l, a[1]) : 0;
  std::uint32_t shifted = value;
  if (bits >= 32 || bits <= -32)
    shifted = 0;
  else if (bits > 0)
    shifted = value << bits;
  else if (bits < 0)
    shifted = value >> -bits;
  return Value::Int(std::int32_t(shifted));
}

Value fnNot(Interpreter& l, const Args& a) { return Value::Int(~IntArg(l, a[0])); }

// CAAAR to CDDDDR: the letters between C and R of the function's own name,
// applied from the last.
Value fnCxr(Interpreter& l, const Args& a)
{
  const std::wstring& name = l.CurrentFunction();
  Value at = a[0];
  for (size_t k = name.size() - 1; k > 1; --k)
  {
    if (!at.isList())
      l.BadArgument(L"listp", at);
    if (at.isNil())
      return Value();
    at = name[k - 1] == L'A' ? Car(at) : Cdr(at);
  }
  return at;
}

// The function of a symbol defined by DEFUN (or DEFUN-Q) as the list of its
// parameters (locals after "/") and its body.
Value fnDefunQListRef(Interpreter& l, const Args& a)
{
  if (a[0].tag() != Tag::Sym)
    l.BadArgument(L"symbolp", a[0]);
  const Symbol* symbol = a[0].as<Symbol>();
  if (!symbol->bound || symbol->value.tag() != Tag::Usubr)
    return Value();
  const Usubr* function = symbol->value.as<Usubr>();
  std::vector<Value> params;
  for (Symbol* param : function->params)
    params.push_back(Value(param));
  if (!function->locals.empty())
    params.push_back(Value(l.Intern(L"/")));
  for (Symbol* local : function->locals)
    params.push_back(Value(local));
  Value list;
  for (auto it = params.rbegin(); it != params.rend(); ++it)
    list = MakeCons(*it, list);
  return MakeCons(list, function->body);
}

// Makes the symbol's function of the list (parameters, then the body).
Value fnDefunQListSet(Interpreter& l, const Args& a)
{
  if (a[0].tag() != Tag::Sym)
    l.BadArgument(L"symbolp", a[0]);
  if (!a[1].isCons())
    l.BadArgument(L"consp", a[1]);
  Symbol* symbol = a[0].as<Symbol>();
  symbol->value = l.MakeFunction(symbol->name, Car(a[1]), Cdr(a[1]));
  symbol->bound = true;
  return a[1];
}

CKrAPI& interfaceOf(Interpreter& l) { return l.RequireInterface(); }

// (getcfg "AppData/...") and (setcfg "AppData/..." value), kept by the program.
Value fnGetcfg(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  std::vector<wchar_t> buffer(4096, L'\0');
  if (interfaceOf(l).zpt_getcfgW(name.c_str(), buffer.data(), int(buffer.size())) != kKrResultNormal)
    return Value();
  return MakeString(buffer.data());
}

Value fnSetcfg(Interpreter& l, const Args& a)
{
  const std::wstring& name = StringArg(l, a[0]);
  const std::wstring& value = StringArg(l, a[1]);
  return interfaceOf(l).zpt_setcfgW(name.c_str(), value.c_str()) == kKrResultNormal ? a[1] : Value();
}

// The bytes of extended data an object may hold.
const long kExtendedDataRoom = 16383;

// The size of extended data in entity-list form: the applications' lists,
// or the -3 group that holds them.
long extendedDataSize(Interpreter& l, CKrAPI& interface, const Value& data)
{
  const Value groups = data.isCons() && Car(data).isCons() && Car(Car(data)).isInt() &&
                               Car(Car(data)).i() == -3
                           ? MakeCons(Car(data), Value())
                           : MakeCons(MakeCons(Value::Int(-3), data), Value());
  zpt_resbufW* list = nullptr;
  Value bad;
  if (!ToEntityList(interface, groups, &list, &bad))
    l.BadArgument(L"extended data", bad.isNil() ? data : bad);
  long size = 0;
  const zpt_resbufW* applications = list && list->type == -3 ? list->next : list;
  const int result = applications ? interface.zpt_xdsizeW(applications, &size) : kKrResultNormal;
  interface.zpt_relrbW(list);
  return result == kKrResultNormal ? size : -1;
}

Value fnXdsize(Interpreter& l, const Args& a)
{
  const long size = extendedDataSize(l, interfaceOf(l), a[0]);
  return size < 0 ? Value() : Value::Int(std::int32_t(size));
}

// The room left for extended data on the entity.
Value fnXdroom(Interpreter& l, const Args& a)
{
  CKrAPI& interface = interfaceOf(l);
  zpt_name name{0, 0};
  if (!EntityNameOf(a[0], name))
    l.BadArgument(L"lentityp", a[0]);
  zpt_resbufW* all = interface.zpt_buildlistW(5005, L"*", 0);
  zpt_resbufW* list = interface.zpt_entgetxW(name, all, false);
  interface.zpt_relrbW(all);
  if (!list)
    return Value();
  const Value pairs = FromEntityList(interface, list);
  interface.zpt_relrbW(list);
  Value data;
  for (Value rest = pairs; rest.isCons(); rest = Cdr(rest))
    if (Car(rest).isCons() && Car(Car(rest)).isInt() && Car(Car(rest)).i() == -3)
      data = Cdr(Car(rest));
  const long used = data.isNil() ? 0 : extendedDataSize(l, interface, data);
  return Value::Int(std::int32_t(kExtendedDataRoom - (used < 0 ? 0 : used)));
}

Value fnVer(Interpreter&, const Args&) { return MakeString(L"KRLISP 1.0"); }
} // namespace

void DefineDialectFunctions(Interpreter& l)
{
  const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"LOGAND", fnLogand, 0, -1},         {L"LOGIOR", fnLogior, 0, -1},
      {L"BOOLE", fnBoole, 1, -1},           {L"LSH", fnLsh, 0, 2},
      {L"~", fnNot, 1, 1},                  {L"DEFUN-Q-LIST-REF", fnDefunQListRef, 1, 1},
      {L"DEFUN-Q-LIST-SET", fnDefunQListSet, 2, 2}, {L"GETCFG", fnGetcfg, 1, 1},
      {L"SETCFG", fnSetcfg, 2, 2},          {L"XDSIZE", fnXdsize, 1, 1},
      {L"XDROOM", fnXdroom, 1, 1},          {L"VER", fnVer, 0, 0},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
  // every form of three and four letters that the core lacks
  for (int length = 3; length <= 4; ++length)
    for (int bits = 0; bits < (1 << length); ++bits)
    {
      std::wstring name = L"C";
      for (int k = length - 1; k >= 0; --k)
        name += (bits >> k) & 1 ? L'D' : L'A';
      name += L'R';
      if (name != L"CADDR" && name != L"CADAR")
        l.Define(name.c_str(), fnCxr, 1, 1);
    }
}
} // namespace KrLisp
