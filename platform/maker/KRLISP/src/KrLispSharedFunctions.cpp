// The functions shared LISP programs open with: the VL- list, string, file
// and error-catching functions, the curve functions over the drawing's
// curves (through the document's C-level interface) and the small ones on
// the program's screens, sheets, commands and symbols.
#include "krlisp/KrLispEntityLists.h"

#include <kernel/KrAPI.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbDatabaseObjects.h>
#include <kit/EdCommandStack.h>

#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <utility>
#include <vector>

namespace KrLisp
{
namespace
{
const Value& listArg(Interpreter& l, const Value& v)
{
  if (!v.isList())
    l.BadArgument(L"listp", v);
  return v;
}

Value listOf(const std::vector<Value>& items)
{
  Value list;
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    list = MakeCons(*it, std::move(list));
  return list;
}

// The elements of a proper list; a dotted list is a bad argument.
std::vector<Value> itemsOf(Interpreter& l, const Value& list)
{
  std::vector<Value> items;
  Value rest = listArg(l, list);
  for (; rest.isCons(); rest = Cdr(rest))
  {
    l.CheckBreak();
    items.push_back(Car(rest));
  }
  if (!rest.isNil())
    l.BadArgument(L"listp", list);
  return items;
}

bool holds(Interpreter& l, const Value& function, const Value& a, const Value& b)
{
  const Value args[] = {a, b};
  return !l.Apply(function, args, 2).isNil();
}

// VL-SORT: a stable merge sort, so that any answer of the comparison (even
// one that contradicts itself) ends with every element kept once.
Value fnVlSort(Interpreter& l, const Args& a)
{
  std::vector<Value> items = itemsOf(l, a[0]);
  const Value less = FunctionArg(l, a[1]);
  std::vector<Value> merged(items.size());
  for (size_t width = 1; width < items.size(); width *= 2)
  {
    for (size_t low = 0; low < items.size(); low += 2 * width)
    {
      const size_t mid = std::min(low + width, items.size()), high = std::min(low + 2 * width, items.size());
      size_t i = low, j = mid, out = low;
      while (i < mid && j < high)
        merged[out++] = holds(l, less, items[j], items[i]) ? items[j++] : items[i++];
      while (i < mid)
        merged[out++] = items[i++];
      while (j < high)
        merged[out++] = items[j++];
    }
    items.swap(merged);
  }
  return listOf(items);
}

Value fnVlRemoveIf(Interpreter& l, const Args& a)
{
  const Value test = FunctionArg(l, a[0]);
  std::vector<Value> kept;
  for (const Value& item : itemsOf(l, a[1]))
    if (l.Apply(test, &item, 1).isNil())
      kept.push_back(item);
  return listOf(kept);
}

Value fnVlPosition(Interpreter& l, const Args& a)
{
  std::int32_t index = 0;
  for (Value rest = listArg(l, a[1]); rest.isCons(); rest = Cdr(rest), ++index)
    if (EqualValues(l, a[0], Car(rest)))
      return Value::Int(index);
  return Value();
}

Value fnVlStringSearch(Interpreter& l, const Args& a)
{
  const std::wstring& pattern = StringArg(l, a[0]);
  const std::wstring& text = StringArg(l, a[1]);
  const size_t start = PositionArg(l, a, 2);
  const size_t found = start > text.size() ? std::wstring::npos : text.find(pattern, start);
  return found == std::wstring::npos ? Value() : Value::Int(std::int32_t(found));
}

Value fnVlStringSubst(Interpreter& l, const Args& a)
{
  const std::wstring& replacement = StringArg(l, a[0]);
  const std::wstring& pattern = StringArg(l, a[1]);
  std::wstring text = StringArg(l, a[2]);
  const size_t start = PositionArg(l, a, 3);
  const size_t found = start > text.size() ? std::wstring::npos : text.find(pattern, start);
  if (found != std::wstring::npos)
    text.replace(found, pattern.size(), replacement);
  return MakeString(std::move(text));
}

Value fnVlStringTrim(Interpreter& l, const Args& a)
{
  const std::wstring& set = StringArg(l, a[0]);
  const std::wstring& text = StringArg(l, a[1]);
  const size_t first = text.find_first_not_of(set);
  if (first == std::wstring::npos)
    return MakeString(std::wstring());
  return MakeString(text.substr(first, text.find_last_not_of(set) - first + 1));
}

Value fnVlPrincToString(Interpreter&, const Args& a) { return MakeString(Interpreter::Print(a[0], false)); }
Value fnVlPrin1ToString(Interpreter&, const Args& a) { return MakeString(Interpreter::Print(a[0], true)); }

// Both separators count: names typed for another system come with back slashes.
size_t lastSeparator(const std::wstring& path) { return path.find_last_of(L"/\\"); }

Value fnVlFilenameBase(Interpreter& l, const Args& a)
{
  const std::wstring& path = StringArg(l, a[0]);
  const size_t slash = lastSeparator(path);
  std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos && dot > 0)
    name.resize(dot);
  return MakeString(std::move(name));
}

Value fnVlFilenameDirectory(Interpreter& l, const Args& a)
{
  const std::wstring& path = StringArg(l, a[0]);
  const size_t slash = lastSeparator(path);
  if (slash == std::wstring::npos)
    return MakeString(std::wstring());
  return MakeString(path.substr(0, slash == 0 ? 1 : slash));
}

// VL-FILE-DELETE: a file only (never a folder); T when it went.
Value fnVlFileDelete(Interpreter& l, const Args& a)
{
  const QFileInfo file(QString::fromStdWString(StringArg(l, a[0])));
  if (!file.exists() || file.isDir())
    return Value();
  return l.Bool(QFile::remove(file.absoluteFilePath()));
}

// VL-CATCH-ALL-APPLY: the function's value, or the error it raised as a
// value of its own; a cancel and EXIT still end the evaluation.
Value fnVlCatchAllApply(Interpreter& l, const Args& a)
{
  const Value function = FunctionArg(l, a[0]);
  const std::vector<Value> args = itemsOf(l, a[1]);
  try
  {
    return l.Apply(function, args.data(), int(args.size()));
  }
  catch (const Error& error)
  {
    if (error.kind != Error::kError)
      throw;
    return Value(new CaughtError(error.message));
  }
}

Value fnVlCatchAllErrorP(Interpreter& l, const Args& a) { return l.Bool(a[0].tag() == Tag::Caught); }

Value fnVlCatchAllErrorMessage(Interpreter& l, const Args& a)
{
  if (a[0].tag() != Tag::Caught)
    l.BadArgument(L"catch-all-apply error", a[0]);
  return MakeString(a[0].as<CaughtError>()->message);
}

Value fnNothing(Interpreter&, const Args&) { return Value(); }

// ATOMS-FAMILY: the symbols that hold a value (by name), as symbols or, with
// format 1, as their names; with a list of names, each name's symbol or nil.
Value fnAtomsFamily(Interpreter& l, const Args& a)
{
  const bool asText = IntArg(l, a[0]) == 1;
  auto answer = [&](const Symbol* symbol) {
    return asText ? MakeString(symbol->name) : Value(const_cast<Symbol*>(symbol));
  };
  std::vector<Value> found;
  if (a.n > 1 && !a[1].isNil())
  {
    for (const Value& name : itemsOf(l, a[1]))
    {
      const std::wstring key = ToUpper(StringArg(l, name));
      auto it = l.Symbols().find(key);
      found.push_back(it != l.Symbols().end() && !it->second->value.isNil() ? answer(it->second) : Value());
    }
    return listOf(found);
  }
  std::vector<const Symbol*> bound;
  for (const auto& entry : l.Symbols())
    if (!entry.second->value.isNil())
      bound.push_back(entry.second);
  std::sort(bound.begin(), bound.end(), [](const Symbol* x, const Symbol* y) { return x->name < y->name; });
  for (const Symbol* symbol : bound)
    found.push_back(answer(symbol));
  return listOf(found);
}

// GETCNAME: the command's name in the other language ("_LINE" for "LINE",
// "LINE" for "_LINE"); nil for a name that is no command.
Value fnGetcname(Interpreter& l, const Args& a)
{
  std::wstring name = StringArg(l, a[0]);
  const bool global = !name.empty() && name[0] == L'_';
  if (global)
    name.erase(0, 1);
  if (name.empty())
    return Value();
  OdEdCommandStackPtr stack = odedRegCmds();
  const OdEdCommandPtr command = stack.isNull() ? OdEdCommandPtr() : stack->lookupCmd(OdString(name.c_str()));
  if (command.isNull())
    return Value();
  return MakeString(global ? std::wstring(command->localName().c_str())
                           : L"_" + std::wstring(command->globalName().c_str()));
}

// STARTAPP: starts the program with the file as its one argument, never
// through a shell; 33 when it started, nil otherwise.
Value fnStartapp(Interpreter& l, const Args& a)
{
  const QString program = QString::fromStdWString(StringArg(l, a[0]));
  QStringList arguments;
  if (a.n > 1 && !a[1].isNil())
    arguments << QString::fromStdWString(StringArg(l, a[1]));
  if (program.trimmed().isEmpty())
    return Value();
  return QProcess::startDetached(program, arguments) ? Value::Int(33) : Value();
}

// The value of the last group of the code in an entity list of the
// interface (a layout's own name follows its plot settings' name); nil for
// none.
Value groupOf(const Value& pairs, std::int32_t code)
{
  Value found;
  for (Value rest = pairs; rest.isCons(); rest = Cdr(rest))
  {
    const Value& pair = Car(rest);
    if (pair.isCons() && Car(pair).isInt() && Car(pair).i() == code)
      found = Cdr(pair);
  }
  return found;
}

// LAYOUTLIST: the names of the sheets in their tab order.
Value fnLayoutlist(Interpreter& l, const Args&)
{
  CKrAPI& api = l.RequireInterface();
  zpt_name root{0, 0};
  if (api.zpt_namedobjdict(root) != kKrResultNormal)
    return Value();
  zpt_resbufW* found = api.zpt_dictionary_searchW(root, OdDbStandardDictionaries::kLayouts, 0);
  const Value dictionary = groupOf(FromEntityList(api, found), -1);
  api.zpt_relrbW(found);
  zpt_name layouts{0, 0};
  if (!EntityNameOf(dictionary, layouts))
    return Value();
  std::vector<std::pair<std::int32_t, Value>> sheets;
  for (int rewind = 1;; rewind = 0)
  {
    zpt_resbufW* next = api.zpt_dictionary_nextW(layouts, rewind);
    if (!next)
      break;
    const Value layout = FromEntityList(api, next);
    api.zpt_relrbW(next);
    const Value name = groupOf(layout, 1), order = groupOf(layout, 71);
    if (name.tag() == Tag::Str && order.isInt() && order.i() > 0)
      sheets.emplace_back(order.i(), name);
  }
  std::stable_sort(sheets.begin(), sheets.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
  std::vector<Value> names;
  for (const auto& sheet : sheets)
    names.push_back(sheet.second);
  return listOf(names);
}
} // namespace

void DefineSharedFunctions(Interpreter& l)
{
  static const struct
  {
    const wchar_t* name;
    SubrFn fn;
    int least, most;
  } table[] = {
      {L"VL-LOAD-COM", fnNothing, 0, 0},
      {L"VL-SORT", fnVlSort, 2, 2},
      {L"VL-REMOVE-IF", fnVlRemoveIf, 2, 2},
      {L"VL-POSITION", fnVlPosition, 2, 2},
      {L"VL-STRING-SEARCH", fnVlStringSearch, 2, 3},
      {L"VL-STRING-SUBST", fnVlStringSubst, 3, 4},
      {L"VL-STRING-TRIM", fnVlStringTrim, 2, 2},
      {L"VL-PRINC-TO-STRING", fnVlPrincToString, 1, 1},
      {L"VL-PRIN1-TO-STRING", fnVlPrin1ToString, 1, 1},
      {L"VL-FILENAME-BASE", fnVlFilenameBase, 1, 1},
      {L"VL-FILENAME-DIRECTORY", fnVlFilenameDirectory, 1, 1},
      {L"VL-FILE-DELETE", fnVlFileDelete, 1, 1},
      {L"VL-CATCH-ALL-APPLY", fnVlCatchAllApply, 2, 2},
      {L"VL-CATCH-ALL-ERROR-P", fnVlCatchAllErrorP, 1, 1},
      {L"VL-CATCH-ALL-ERROR-MESSAGE", fnVlCatchAllErrorMessage, 1, 1},
      {L"TEXTSCR", fnNothing, 0, 0},
      {L"GRAPHSCR", fnNothing, 0, 0},
      {L"INITDIA", fnNothing, 0, 1},
      {L"ATOMS-FAMILY", fnAtomsFamily, 1, 2},
      {L"GETCNAME", fnGetcname, 1, 1},
      {L"STARTAPP", fnStartapp, 1, 2},
      {L"LAYOUTLIST", fnLayoutlist, 0, 0},
  };
  for (const auto& entry : table)
    l.Define(entry.name, entry.fn, entry.least, entry.most);
  DefineCurveFunctions(l);
}
} // namespace KrLisp
