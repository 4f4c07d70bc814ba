// The VL- functions on lists, strings and symbols that shared programs call
// beside the first ones, TRACE and UNTRACE.
#include "krlisp/KrLispInterpreter.h"

#include <algorithm>
#include <cwctype>
#include <utility>
#include <vector>

namespace KrLisp
{
namespace ListStringFunctions
{
Value listOf(const std::vector<Value>& items, Value tail = Value())
{
  Value list = std::move(tail);
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    list = MakeCons(*it, std::move(list));
  return list;
}

// The elements of a proper list; a dotted list is a bad argument.
std::vector<Value> properItems(Interpreter& l, const Value& list)
{
  if (!list.isList())
    l.BadArgument(L"listp", list);
  std::vector<Value> items;
  Value rest = list;
  for (; rest.isCons(); rest = Cdr(rest))
  {
    l.CheckBreak();
    items.push_back(Car(rest));
  }
  if (!rest.isNil())
    l.BadArgument(L"listp", list);
  return items;
}

bool holds(Interpreter& l, const Value& test, const Value& item) { return !l.Apply(test, &item, 1).isNil(); }

Value fnRemoveIfNot(Interpreter& l, const Args& a)
{
  const Value test = FunctionArg(l, a[0]);
  std::vector<Value> kept;
  for (const Value& item : properItems(l, a[1]))
    if (holds(l, test, item))
      kept.push_back(item);
  return listOf(kept);
}

Value fnRemove(Interpreter& l, const Args& a)
{
  std::vector<Value> kept;
  for (const Value& item : properItems(l, a[1]))
    if (!EqualValues(l, a[0], item))
      kept.push_back(item);
  return listOf(kept);
}

// VL-MEMBER-IF and VL-MEMBER-IF-NOT: the tail from the first element whose
// test answers (or fails), nil when none does.
Value memberIf(Interpreter& l, const Args& a, bool wanted)
{
  const Value test = FunctionArg(l, a[0]);
  properItems(l, a[1]);
  for (Value rest = a[1]; rest.isCons(); rest = Cdr(rest))
    if (holds(l, test, Car(rest)) == wanted)
      return rest;
  return Value();
}

Value fnMemberIf(Interpreter& l, const Args& a) { return memberIf(l, a, true); }
Value fnMemberIfNot(Interpreter& l, const Args& a) { return memberIf(l, a, false); }

// VL-SOME and VL-EVERY: the test over the elements of the lists side by
// side, to the end of the shortest.
// True, with *decided the test's result, at the first element that answers.
template <class Answer>
bool overLists(Interpreter& l, const Args& a, Answer answer, Value* decided)
{
  const Value test = FunctionArg(l, a[0]);
  std::vector<std::vector<Value>> lists;
  size_t shortest = static_cast<size_t>(-1);
  for (int k = 1; k < a.n; ++k)
  {
    lists.push_back(properItems(l, a[k]));
    shortest = std::min(shortest, lists.back().size());
  }
  std::vector<Value> args(lists.size());
  for (size_t i = 0; i < shortest; ++i)
  {
    for (size_t k = 0; k < lists.size(); ++k)
      args[k] = lists[k][i];
    Value result = l.Apply(test, args.data(), int(args.size()));
    if (answer(result))
    {
      *decided = std::move(result);
      return true;
    }
  }
  return false;
}

Value fnSome(Interpreter& l, const Args& a)
{
  Value found;
  overLists(l, a, [](const Value& result) { return !result.isNil(); }, &found);
  return found;
}

Value fnEvery(Interpreter& l, const Args& a)
{
  Value failed;
  return l.Bool(!overLists(l, a, [](const Value& result) { return result.isNil(); }, &failed));
}

// VL-LIST*: the last argument is the tail of the list of the others.
Value fnListStar(Interpreter&, const Args& a)
{
  std::vector<Value> items(a.v, a.v + a.n - 1);
  return listOf(items, a[a.n - 1]);
}

Value fnConsp(Interpreter& l, const Args& a) { return l.Bool(a[0].isCons()); }
Value fnSymbolp(Interpreter& l, const Args& a) { return l.Bool(a[0].tag() == Tag::Sym); }

Value fnSymbolName(Interpreter& l, const Args& a)
{
  if (a[0].tag() != Tag::Sym)
    l.BadArgument(L"symbolp", a[0]);
  return MakeString(a[0].as<Symbol>()->name);
}

// VL-SORT-I: the indexes of the elements in the order of a stable sort.
Value fnSortI(Interpreter& l, const Args& a)
{
  const std::vector<Value> items = properItems(l, a[0]);
  const Value less = FunctionArg(l, a[1]);
  std::vector<std::int32_t> order(items.size());
  for (size_t i = 0; i < order.size(); ++i)
    order[i] = std::int32_t(i);
  std::vector<std::int32_t> merged(order.size());
  for (size_t width = 1; width < order.size(); width *= 2)
  {
    for (size_t low = 0; low < order.size(); low += 2 * width)
    {
      const size_t mid = std::min(low + width, order.size()), high = std::min(low + 2 * width, order.size());
      size_t i = low, j = mid, out = low;
      while (i < mid && j < high)
      {
        const Value args[] = {items[size_t(order[j])], items[size_t(order[i])]};
        merged[out++] = !l.Apply(less, args, 2).isNil() ? order[j++] : order[i++];
      }
      while (i < mid)
        merged[out++] = order[i++];
      while (j < high)
        merged[out++] = order[j++];
    }
    order.swap(merged);
  }
  std::vector<Value> indexes;
  for (std::int32_t index : order)
    indexes.push_back(Value::Int(index));
  return listOf(indexes);
}

// Strings as lists of character codes and back.
Value fnStringToList(Interpreter& l, const Args& a)
{
  std::vector<Value> codes;
  for (wchar_t c : StringArg(l, a[0]))
    codes.push_back(Value::Int(std::int32_t(c)));
  return listOf(codes);
}

Value fnListToString(Interpreter& l, const Args& a)
{
  std::wstring text;
  for (const Value& code : properItems(l, a[0]))
  {
    const std::int32_t c = IntArg(l, code);
    if (c <= 0 || c > 0x10FFFF)
      l.BadArgument(L"character code", code);
    text += wchar_t(c);
  }
  return MakeString(std::move(text));
}

Value fnStringLeftTrim(Interpreter& l, const Args& a)
{
  const std::wstring& set = StringArg(l, a[0]);
  const std::wstring& text = StringArg(l, a[1]);
  const size_t first = text.find_first_not_of(set);
  return MakeString(first == std::wstring::npos ? std::wstring() : text.substr(first));
}

Value fnStringRightTrim(Interpreter& l, const Args& a)
{
  const std::wstring& set = StringArg(l, a[0]);
  const std::wstring& text = StringArg(l, a[1]);
  const size_t last = text.find_last_not_of(set);
  return MakeString(last == std::wstring::npos ? std::wstring() : text.substr(0, last + 1));
}

// VL-STRING-POSITION: the first position of the character from the start,
// or with from-end the last one at or after the start; nil for none.
Value fnStringPosition(Interpreter& l, const Args& a)
{
  const wchar_t c = wchar_t(IntArg(l, a[0]));
  const std::wstring& text = StringArg(l, a[1]);
  const size_t start = PositionArg(l, a, 2);
  const bool fromEnd = a.n > 3 && !a[3].isNil();
  if (start >= text.size())
    return Value();
  const size_t found = fromEnd ? text.rfind(c) : text.find(c, start);
  if (found == std::wstring::npos || found < start)
    return Value();
  return Value::Int(std::int32_t(found));
}

// VL-STRING-TRANSLATE: each character of the source set becomes the one at
// its place in the destination set; one beyond the destination set stays.
Value fnStringTranslate(Interpreter& l, const Args& a)
{
  const std::wstring& source = StringArg(l, a[0]);
  const std::wstring& destination = StringArg(l, a[1]);
  std::wstring text = StringArg(l, a[2]);
  for (wchar_t& c : text)
  {
    const size_t at = source.find(c);
    if (at != std::wstring::npos && at < destination.size())
      c = destination[at];
  }
  return MakeString(std::move(text));
}

// VL-STRING-MISMATCH: the length of the common run of the two strings from
// their positions, the case ignored when asked.
Value fnStringMismatch(Interpreter& l, const Args& a)
{
  const std::wstring& first = StringArg(l, a[0]);
  const std::wstring& second = StringArg(l, a[1]);
  size_t i = PositionArg(l, a, 2), j = PositionArg(l, a, 3);
  const bool ignoreCase = a.n > 4 && !a[4].isNil();
  std::int32_t length = 0;
  for (; i < first.size() && j < second.size(); ++i, ++j, ++length)
  {
    const wchar_t x = ignoreCase ? wchar_t(std::towupper(first[i])) : first[i];
    const wchar_t y = ignoreCase ? wchar_t(std::towupper(second[j])) : second[j];
    if (x != y)
      break;
  }
  return Value::Int(length);
}

Value fnStringElt(Interpreter& l, const Args& a)
{
  const std::wstring& text = StringArg(l, a[0]);
  const std::int32_t position = IntArg(l, a[1]);
  if (position < 0 || size_t(position) >= text.size())
    l.Fail(L"bad argument value: position out of the string: " + Interpreter::Print(a[1], true));
  return Value::Int(std::int32_t(text[size_t(position)]));
}

// TRACE: the function of each symbol is wrapped by a built-in of its name
// that shows each call and its result; UNTRACE puts the function back.
Value fnTracedCall(Interpreter& l, const Args& a)
{
  const std::wstring name = l.CurrentFunction();
  const auto it = l.Traced().find(name);
  if (it == l.Traced().end())
    l.Fail(L"no function definition: " + name);
  const Value function = it->second;
  std::wstring call = L"(" + name;
  for (int k = 0; k < a.n; ++k)
    call += L" " + Interpreter::Print(a[k], true);
  l.Write(L"\nEntering " + call + L")");
  const Value result = l.Apply(function, a.v, a.n);
  l.Write(L"\nResult: " + Interpreter::Print(result, true));
  return result;
}

bool isTraceWrapper(const Value& value)
{
  return value.tag() == Tag::Subr && value.as<Subr>()->fn == fnTracedCall;
}

// The symbol of a function argument: the symbol given, or the one of the
// defined function's name (TRACE's arguments are evaluated: (trace fn)
// hands the function over).
Symbol* tracedSymbol(Interpreter& l, const Value& value)
{
  if (value.tag() == Tag::Sym)
    return value.as<Symbol>();
  if (value.tag() == Tag::Usubr && !value.as<Usubr>()->name.empty())
    return l.Intern(value.as<Usubr>()->name);
  if (value.tag() == Tag::Subr)
    return l.Intern(value.as<Subr>()->name);
  l.BadArgument(L"symbolp", value);
}

Value fnTrace(Interpreter& l, const Args& a)
{
  Value last;
  for (int k = 0; k < a.n; ++k)
  {
    Symbol* symbol = tracedSymbol(l, a[k]);
    last = Value(symbol);
    if (!symbol->bound || !symbol->value.isFunction() || isTraceWrapper(symbol->value))
      continue;
    l.Traced()[symbol->name] = symbol->value;
    symbol->value = Value(new Subr(symbol->name, fnTracedCall, 0, -1));
  }
  return last;
}

Value fnUntrace(Interpreter& l, const Args& a)
{
  Value last;
  for (int k = 0; k < a.n; ++k)
  {
    Symbol* symbol = tracedSymbol(l, a[k]);
    last = Value(symbol);
    const auto it = l.Traced().find(symbol->name);
    if (it == l.Traced().end())
      continue;
    if (isTraceWrapper(symbol->value))
      symbol->value = it->second;
    l.Traced().erase(it);
  }
  return last;
}
} // namespace ListStringFunctions

void DefineListStringFunctions(Interpreter& l)
{
  using namespace ListStringFunctions;
  static const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"VL-REMOVE-IF-NOT", fnRemoveIfNot, 2, 2},
      {L"VL-REMOVE", fnRemove, 2, 2},
      {L"VL-MEMBER-IF", fnMemberIf, 2, 2},
      {L"VL-MEMBER-IF-NOT", fnMemberIfNot, 2, 2},
      {L"VL-SOME", fnSome, 2, -1},
      {L"VL-EVERY", fnEvery, 2, -1},
      {L"VL-LIST*", fnListStar, 1, -1},
      {L"VL-CONSP", fnConsp, 1, 1},
      {L"VL-SYMBOLP", fnSymbolp, 1, 1},
      {L"VL-SYMBOL-NAME", fnSymbolName, 1, 1},
      {L"VL-SORT-I", fnSortI, 2, 2},
      {L"VL-STRING->LIST", fnStringToList, 1, 1},
      {L"VL-LIST->STRING", fnListToString, 1, 1},
      {L"VL-STRING-LEFT-TRIM", fnStringLeftTrim, 2, 2},
      {L"VL-STRING-RIGHT-TRIM", fnStringRightTrim, 2, 2},
      {L"VL-STRING-POSITION", fnStringPosition, 2, 4},
      {L"VL-STRING-TRANSLATE", fnStringTranslate, 3, 3},
      {L"VL-STRING-MISMATCH", fnStringMismatch, 2, 5},
      {L"VL-STRING-ELT", fnStringElt, 2, 2},
      {L"TRACE", fnTrace, 0, -1},
      {L"UNTRACE", fnUntrace, 0, -1},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
}
} // namespace KrLisp
