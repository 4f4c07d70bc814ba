// The selection-set and entity-selection functions: each goes through the
// document's C-level add-in interface, which registers the sets it makes.
#include "krlisp/KrLispEntityLists.h"
#include "krlisp/KrLispZpt.h"

#include <kernel/KrAPI.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>

#include <cstring>
#include <cwchar>
#include <vector>

namespace KrLisp
{
namespace
{
CKrAPI& api(Interpreter& l) { return l.RequireInterface(); }

// A zpt_name is an array and can't be returned from a function; the struct lets setArg() and
// entityArg() hand one back by value. It starts as two zeros.
struct Name
{
  zpt_name words{0, 0};
};

Name setArg(Interpreter& l, const Value& value)
{
  Name name;
  if (!SelectionSetOf(value, name.words))
    l.BadArgument(L"lselsetp", value);
  return name;
}

Name entityArg(Interpreter& l, const Value& value)
{
  Name name;
  if (!EntityNameOf(value, name.words))
    l.BadArgument(L"lentityp", value);
  return name;
}

// A filter or a list of points: a list whose elements are lists.
bool isListOfLists(const Value& value) { return value.isCons() && Car(value).isCons(); }

// The points of a list as a list of 3-D point elements of the interface.
zpt_resbufW* pointList(Interpreter& l, CKrAPI& interface, const Value& points)
{
  // tail points at the link to fill next, first head itself and then each item's next, so the
  // points keep their order without a special case for the first.
  zpt_resbufW* head = nullptr;
  zpt_resbufW** tail = &head;
  for (Value rest = points; rest.isCons(); rest = Cdr(rest))
  {
    double p[3];
    if (!PointOf(Car(rest), p))
    {
      // The part built so far is released first, because BadArgument doesn't come back here.
      interface.zpt_relrbW(head);
      l.BadArgument(L"point", Car(rest));
    }
    zpt_resbufW* item = interface.zpt_newrbW(5009);
    if (!item)
      break;
    item->next = nullptr;
    std::memcpy(item->value.rvPoint, p, sizeof(p));
    *tail = item;
    tail = &item->next;
  }
  return head;
}

// The arguments of SSGET taken apart: the mode text, the points, the filter.
struct SSGetArgs
{
  // points and filter are lists made by the interface; fnSsget gives them back after the selection
  // call. A null one means that the argument wasn't given.
  std::wstring mode;
  bool hasPoint1 = false, hasPoint2 = false;
  double point1[3] = {0, 0, 0}, point2[3] = {0, 0, 0};
  zpt_resbufW* points = nullptr;
  zpt_resbufW* filter = nullptr;
};

bool polygonMode(const std::wstring& mode)
{
  // The letters may stand anywhere in the mode and in either case, so "_wp" and "CP" both count.
  const std::wstring upper = ToUpper(mode);
  return upper.find(L"CP") != std::wstring::npos || upper.find(L"WP") != std::wstring::npos ||
         upper.find(L"F") != std::wstring::npos;
}

// A mode that takes no points ("X", "A", "L", "P", "I", with or without the
// underscore): the list after it is the filter, whatever it looks like.
bool modeWithoutPoints(const std::wstring& mode)
{
  std::wstring upper = ToUpper(mode);
  // One leading underscore is dropped, and the rest must match as a whole, unlike the search in
  // polygonMode().
  if (!upper.empty() && upper[0] == L'_')
    upper.erase(0, 1);
  return upper == L"X" || upper == L"A" || upper == L"L" || upper == L"P" || upper == L"I";
}

void readSSGetArgs(Interpreter& l, CKrAPI& interface, const Args& a, SSGetArgs& out)
{
  // k is the next argument not yet used. Each step takes its argument only if it fits and then
  // moves k on, so the order of mode, points and filter is fixed though each may be left out.
  int k = 0;
  if (k < a.n && a[k].tag() == Tag::Str)
    out.mode = a[k++].as<String>()->text();
  // point1 is only scratch space for the test here: hasPoint1 stays false, and fnSsget looks at
  // the point list first.
  if (k < a.n && polygonMode(out.mode) && isListOfLists(a[k]) && PointOf(Car(a[k]), out.point1))
    out.points = pointList(l, interface, a[k++]);
  const bool takesPoints = !modeWithoutPoints(out.mode);
  // Both rounds look at the same a[k] until one is taken, so a second point is never set without a
  // first. After the mode "X" the list (1 2 3) is not taken as a point and ends as a bad filter.
  for (double* p : {out.point1, out.point2})
    if (!out.points && takesPoints && k < a.n && PointOf(a[k], p))
    {
      (p == out.point1 ? out.hasPoint1 : out.hasPoint2) = true;
      ++k;
    }
  if (k < a.n && !a[k].isNil())
  {
    // bad stays nil when the shape test fails before ToEntityList runs; the error then names the
    // whole argument.
    Value bad;
    if (!isListOfLists(a[k]) || !ToEntityList(interface, a[k], &out.filter, &bad))
      l.BadArgument(L"bad SSGET list", bad.isNil() ? a[k] : bad);
    ++k;
  }
  if (k < a.n)
    l.BadArgument(L"bad SSGET argument", a[k]);
}

Value fnSsget(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  SSGetArgs args;
  readSSGetArgs(l, interface, a, args);
  // The same parameter carries either a list of points or the three coordinates of one point,
  // which is why it is passed as an untyped pointer.
  const void* pt1 = args.points ? static_cast<const void*>(args.points)
                                : args.hasPoint1 ? static_cast<const void*>(args.point1) : nullptr;
  const void* pt2 = args.hasPoint2 ? args.point2 : nullptr;
  zpt_name set = {0, 0};
  const int result =
      interface.zpt_ssgetW(args.mode.empty() ? nullptr : args.mode.c_str(), pt1, pt2, args.filter, set);
  // The lists are released before the result is examined, since Cancel leaves the function.
  ReleaseKeepingErrno(l, interface, {args.points, args.filter});
  if (result == kKrResultCancel)
    Interpreter::Cancel();
  return result == kKrResultNormal ? MakeSelectionSet(set) : Value();
}

Value fnSsadd(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  // The names are kept in locals so that the pointers passed below stay valid during the call. An
  // argument left out or nil goes to the interface as a null pointer, not as a zero name.
  const Name entity = a.n > 0 && !a[0].isNil() ? entityArg(l, a[0]) : Name();
  const Name set = a.n > 1 && !a[1].isNil() ? setArg(l, a[1]) : Name();
  zpt_name result = {0, 0};
  const int code = interface.zpt_ssadd(a.n > 0 && !a[0].isNil() ? entity.words : nullptr,
                                        a.n > 1 && !a[1].isNil() ? set.words : nullptr, result);
  return code == kKrResultNormal ? MakeSelectionSet(result) : Value();
}

Value fnSsdel(Interpreter& l, const Args& a)
{
  const Name entity = entityArg(l, a[0]);
  const Name set = setArg(l, a[1]);
  // On success the caller gets back the set value it passed, not a new one.
  return api(l).zpt_ssdel(entity.words, set.words) == kKrResultNormal ? a[1] : Value();
}

Value fnSsname(Interpreter& l, const Args& a)
{
  const Name set = setArg(l, a[0]);
  // A real index is cut toward zero, so 2.9 asks for member 2.
  const long index = a[1].isReal() ? long(a[1].d()) : long(IntArg(l, a[1]));
  zpt_name entity = {0, 0};
  return api(l).zpt_ssname(set.words, index, entity) == kKrResultNormal ? MakeEntityName(entity) : Value();
}

// The description of how the members joined the set: all of them, or the one at the index.
Value fnSsnamex(Interpreter& l, const Args& a)
{
  CKrAPI& interface = api(l);
  const Name set = setArg(l, a[0]);
  // -1 stands for all members and is chosen when the index is missing or nil.
  const long index = a.n < 2 || a[1].isNil() ? -1 : a[1].isReal() ? long(a[1].d()) : long(IntArg(l, a[1]));
  // A negative index from the program is turned away here; passed on, -1 would describe the whole
  // set instead of one member.
  if (a.n >= 2 && !a[1].isNil() && index < 0)
    return Value();
  zpt_resbufW* list = nullptr;
  const int result = interface.zpt_ssnamexW(&list, set.words, index, 0);
  std::vector<Value> items;
  // The list is turned into values before it is released, and the release is reached whether or
  // not the call and the conversion succeeded.
  const bool read = result == kKrResultNormal && FromZpt(l, interface, list, items);
  interface.zpt_relrbW(list);
  if (!read)
    return Value();
  Value described;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    described = MakeCons(*it, described);
  return described;
}

Value fnSslength(Interpreter& l, const Args& a)
{
  const Name set = setArg(l, a[0]);
  long count = 0;
  return api(l).zpt_sslength(set.words, &count) == kKrResultNormal ? Value::Int(std::int32_t(count)) : Value();
}

Value fnSsmemb(Interpreter& l, const Args& a)
{
  const Name entity = entityArg(l, a[0]);
  const Name set = setArg(l, a[1]);
  // Any result other than the normal one counts as not a member.
  return l.Bool(api(l).zpt_ssmemb(entity.words, set.words) == kKrResultNormal);
}

Value fnSssetfirst(Interpreter& l, const Args& a)
{
  // A nil argument is passed as a name of two zeros, where fnSsadd passes a null pointer. The
  // answer is the list of the two arguments as given.
  const Name grip = a[0].isNil() ? Name() : setArg(l, a[0]);
  const Name pick = a.n > 1 && !a[1].isNil() ? setArg(l, a[1]) : Name();
  api(l).zpt_sssetfirst(grip.words, pick.words);
  return MakeCons(a[0], MakeCons(a.n > 1 ? a[1] : Value(), Value()));
}

Value fnSsgetfirst(Interpreter& l, const Args&)
{
  CKrAPI& interface = api(l);
  zpt_resbufW* gripped = nullptr;
  zpt_resbufW* pickfirst = nullptr;
  interface.zpt_ssgetfirstW(&gripped, &pickfirst);
  // The name is read out of the list before the list is released; no list means nil.
  Value pick = pickfirst ? MakeSelectionSet(pickfirst->value.rvName) : Value();
  interface.zpt_relrbW(gripped);
  interface.zpt_relrbW(pickfirst);
  return MakeCons(Value(), MakeCons(pick, Value()));
}

std::wstring promptArg(Interpreter& l, const Args& a, int index)
{
  // A missing or nil prompt becomes an empty string, so callers can pass c_str() on without a
  // test.
  return a.n > index && !a[index].isNil() ? StringArg(l, a[index]) : std::wstring();
}

Value fnEntsel(Interpreter& l, const Args& a)
{
  zpt_name entity = {0, 0};
  zpt_point point = {0, 0, 0};
  // The temporary prompt string lives until the end of this whole statement, long enough for the
  // call to use its characters.
  const int result = api(l).zpt_entselW(promptArg(l, a, 0).c_str(), entity, point);
  if (result == kKrResultCancel)
    Interpreter::Cancel();
  if (result != kKrResultNormal)
    return Value();
  return MakeCons(MakeEntityName(entity), MakeCons(MakePoint(point[0], point[1], point[2]), Value()));
}

// The matrix rows as lists (four rows of three for NENTSEL, 4 x 4 for NENTSELP).
Value matrixValue(const zpt_matrix m, bool columns)
{
  std::vector<Value> rows;
  for (int r = 0; r < 4; ++r)
  {
    // Cells are added from the last to the first. With columns set, row r is m[0][r], m[1][r],
    // m[2][r], so the fourth row is m[0][3], m[1][3], m[2][3]; otherwise row r is the four cells
    // of m[r].
    Value row;
    for (int c = columns ? 2 : 3; c >= 0; --c)
      row = MakeCons(Value::Real(columns ? m[c][r] : m[r][c]), row);
    rows.push_back(row);
  }
  Value list;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    list = MakeCons(*it, list);
  return list;
}

// point is an array parameter, so the interface works on the caller's own array, and the
// coordinates in the answer are read from it after the call.
Value nestedPick(Interpreter& l, const std::wstring& prompt, zpt_point point, int usePoint, bool nentselp)
{
  CKrAPI& interface = api(l);
  zpt_name entity = {0, 0};
  zpt_matrix matrix;
  zpt_resbufW* containers = nullptr;
  const int result = interface.zpt_nentselpW(prompt.c_str(), entity, point, usePoint, matrix, &containers);
  if (result == kKrResultCancel)
    Interpreter::Cancel();
  // A normal result with a name of two zeros is also treated as nothing picked.
  if (result != kKrResultNormal || (entity[0] == 0 && entity[1] == 0))
  {
    interface.zpt_relrbW(containers);
    return Value();
  }
  Value names;
  // The names are copied out first so that the interface's list can be released before the answer
  // is built; their order is kept.
  std::vector<Value> found;
  for (const zpt_resbufW* item = containers; item; item = item->next)
    found.push_back(MakeEntityName(item->value.rvName));
  interface.zpt_relrbW(containers);
  for (auto it = found.rbegin(); it != found.rend(); ++it)
    names = MakeCons(*it, names);
  // The matrix and the container names are added only if containers were found. A pick outside any
  // container gives just the entity and the point, and matrix is not read.
  Value tail = found.empty() ? Value() : MakeCons(matrixValue(matrix, !nentselp), MakeCons(names, Value()));
  return MakeCons(MakeEntityName(entity), MakeCons(MakePoint(point[0], point[1], point[2]), tail));
}

Value fnNentsel(Interpreter& l, const Args& a)
{
  zpt_point point = {0, 0, 0};
  return nestedPick(l, promptArg(l, a, 0), point, 0, false);
}

Value fnNentselp(Interpreter& l, const Args& a)
{
  zpt_point point = {0, 0, 0};
  std::wstring prompt;
  bool usePoint = false;
  // The arguments are told apart by type, not by position, so the prompt and the point may come in
  // either order. A nil is skipped, and anything else that isn't a point is an error.
  for (int k = 0; k < a.n; ++k)
    if (a[k].tag() == Tag::Str)
      prompt = a[k].as<String>()->text();
    else if (!a[k].isNil())
    {
      if (!PointOf(a[k], point))
        l.BadArgument(L"point", a[k]);
      usePoint = true;
    }
  // Without a point argument the interface is told not to use the zero coordinates.
  return nestedPick(l, prompt, point, usePoint ? 1 : 0, true);
}
} // namespace

// Ties each LISP name to its function with the fewest and most arguments. The functions count on
// these numbers: fnSsdel reads a[1] without looking at a.n, while fnSsadd, which may get none,
// tests a.n first. A lower minimum therefore needs such a test in the function too.
void DefineSelectionFunctions(Interpreter& l)
{
  const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"SSGET", fnSsget, 0, 4},         {L"SSADD", fnSsadd, 0, 2},           {L"SSDEL", fnSsdel, 2, 2},
      {L"SSNAME", fnSsname, 2, 2},       {L"SSLENGTH", fnSslength, 1, 1},     {L"SSMEMB", fnSsmemb, 2, 2},
      {L"SSSETFIRST", fnSssetfirst, 1, 2}, {L"SSGETFIRST", fnSsgetfirst, 0, 0}, {L"ENTSEL", fnEntsel, 0, 1},
      {L"NENTSEL", fnNentsel, 0, 1},     {L"NENTSELP", fnNentselp, 0, 2},     {L"SSNAMEX", fnSsnamex, 1, 2},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
}
} // namespace KrLisp
