// What the C-level interface asks of the interpreter: LISP files, symbols,
// calls of LISP functions and the functions of C add-ins, with the values
// carried as the interface's lists.
#include "krlisp/KrLISPImpl.h"
#include "krlisp/KrLispEntityLists.h"
#include "krlisp/KrLispZpt.h"

#include <kernel/KrAPI.h>
#include <kernel/KrResbufWriter.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>

#include <algorithm>
#include <cstring>
#include <cwchar>
#include <limits>

namespace KrLisp
{
namespace
{
using ZptWriter = CKrResbufWriter;

// A list of two or three reals is a point.
bool isPoint(const Value& value, double point[3], int* count)
{
  int n = 0;
  Value rest = value;
  for (; rest.isCons() && n < 4; rest = Cdr(rest), ++n)
  {
    const Value& item = Car(rest);
    if (!item.isReal() || n == 3)
      return false;
    point[n] = item.d();
  }
  if (!rest.isNil() || n < 2)
    return false;
  if (n == 2)
    point[2] = 0.0;
  *count = n;
  return true;
}

bool write(ZptWriter& out, const Value& value, int depth)
{
  if (depth > 256)
    return false;
  switch (value.tag())
  {
  case Tag::Nil: return out.add(5019) != nullptr;
  case Tag::Int:
  {
    const std::int32_t i = value.i();
    if (i >= std::numeric_limits<short>::min() && i <= std::numeric_limits<short>::max())
    {
      zpt_resbufW* item = out.add(5003);
      if (item)
        item->value.rvShort = static_cast<short>(i);
      return item != nullptr;
    }
    zpt_resbufW* item = out.add(5010);
    if (item)
      item->value.rvLong = i;
    return item != nullptr;
  }
  case Tag::Real:
  {
    zpt_resbufW* item = out.add(5001);
    if (item)
      item->value.rvReal = value.d();
    return item != nullptr;
  }
  case Tag::Str: return out.addString(5005, value.as<String>()->text());
  case Tag::Sym:
    if (value.as<Symbol>()->known == Known::T)
      return out.add(5021) != nullptr;
    return out.addString(5005, value.as<Symbol>()->name);
  case Tag::Cons:
  {
    double point[3];
    int count = 0;
    if (isPoint(value, point, &count))
    {
      zpt_resbufW* item = out.add(count == 2 ? 5002 : 5009);
      if (item)
        std::memcpy(item->value.rvPoint, point, sizeof(point));
      return item != nullptr;
    }
    if (!out.add(5016))
      return false;
    Value rest = value;
    for (; rest.isCons(); rest = Cdr(rest))
      if (!write(out, Car(rest), depth + 1))
        return false;
    if (rest.isNil())
      return out.add(5017) != nullptr;
    // A dotted tail ends the list with 5018 instead of 5017.
    return write(out, rest, depth + 1) && out.add(5018) != nullptr;
  }
  case Tag::Ename:
  {
    zpt_resbufW* item = out.add(5006);
    if (item)
      std::memcpy(item->value.rvName, value.as<EntityName>()->words, sizeof(item->value.rvName));
    return item != nullptr;
  }
  case Tag::Pickset:
  {
    zpt_resbufW* item = out.add(5007);
    if (item)
      std::memcpy(item->value.rvName, value.as<SelectionSet>()->words, sizeof(item->value.rvName));
    return item != nullptr;
  }
  default: return false; // functions have no form in a list
  }
}

Value makeList(const std::vector<Value>& items, Value tail = Value())
{
  Value list = std::move(tail);
  for (auto it = items.rbegin(); it != items.rend(); ++it)
    list = MakeCons(*it, list);
  return list;
}

// The kinds of the interface's types as the interpreter holds them.
int kindOf(CKrAPI& api, int type) { return type >= 5000 ? type : api.zpt_norm_dxfcode(type); }

bool readValue(Interpreter& lisp, CKrAPI& api, const zpt_resbufW*& item, Value& value, int depth);

// A plain value of a kind; false for kinds the interpreter has no value of.
bool plainValue(int kind, const zpt_resbufW* item, Value& value)
{
  switch (kind)
  {
  case 5001:
  case 5004:
  case 5008: value = Value::Real(item->value.rvReal); return true;
  case 5003: value = Value::Int(item->value.rvShort); return true;
  case 5010: value = Value::Int(static_cast<std::int32_t>(item->value.rvLong)); return true;
  case 5005:
  case 5023: value = MakeString(item->value.rvString ? item->value.rvString : L""); return true;
  case 5002: value = MakePoint(item->value.rvPoint[0], item->value.rvPoint[1], 0.0, false); return true;
  case 5009: value = MakePoint(item->value.rvPoint[0], item->value.rvPoint[1], item->value.rvPoint[2]); return true;
  case 5006: value = MakeEntityName(item->value.rvName); return true;
  case 5007: value = MakeSelectionSet(item->value.rvName); return true;
  default: return false;
  }
}

bool readValue(Interpreter& lisp, CKrAPI& api, const zpt_resbufW*& item, Value& value, int depth)
{
  if (!item || depth > 256)
    return false;
  const int type = item->type;
  if (type == 5016)
  {
    std::vector<Value> items;
    for (item = item->next; item; )
    {
      if (item->type == 5017 || item->type == 5018)
      {
        const bool dotted = item->type == 5018;
        item = item->next;
        if (!dotted)
        {
          value = makeList(items);
          return true;
        }
        if (items.size() < 2)
          return false;
        Value tail = items.back();
        items.pop_back();
        value = makeList(items, tail);
        return true;
      }
      Value element;
      if (!readValue(lisp, api, item, element, depth + 1))
        return false;
      items.push_back(element);
    }
    return false; // the list is not closed
  }
  if (type == 5019 || type == 5014)
  {
    item = item->next;
    value = Value();
    return true;
  }
  if (type == 5021)
  {
    item = item->next;
    value = lisp.T();
    return true;
  }
  const int kind = kindOf(api, type);
  Value plain;
  if (!plainValue(kind, item, plain))
    return false;
  // An element of a group code is the pair of the code and its value.
  value = type < 5000 ? MakeCons(Value::Int(type), plain) : plain;
  item = item->next;
  return true;
}
} // namespace

bool ToZpt(CKrAPI& api, const Value* values, int count, zpt_resbufW** list)
{
  *list = nullptr;
  ZptWriter out(api);
  for (int i = 0; i < count; ++i)
    if (!write(out, values[i], 0))
      return false;
  *list = out.take();
  return true;
}

bool FromZpt(Interpreter& lisp, CKrAPI& api, const zpt_resbufW* list, std::vector<Value>& values)
{
  values.clear();
  for (const zpt_resbufW* item = list; item;)
  {
    Value value;
    if (!readValue(lisp, api, item, value, 0))
      return false;
    values.push_back(value);
  }
  return true;
}
} // namespace KrLisp

namespace KrLisp
{
Value CallExternal(Interpreter& lisp, const Args& args)
{
  const std::wstring& name = lisp.CurrentFunction();
  auto found = lisp.Externals().find(name);
  // A function of AUTOLOAD: its library binds it now.
  if (found != lisp.Externals().end() && !found->second.callback && !found->second.autoload.empty()) {
    const std::wstring library = found->second.autoload;
    CKrAPI& api = lisp.RequireInterface();
    if (api.zpt_xloadW(library.c_str()) != kKrResultNormal)
      lisp.Fail(L"AUTOLOAD failed: " + library);
    found = lisp.Externals().find(name);
  }
  if (found == lisp.Externals().end() || !found->second.callback)
    lisp.Fail(L"no function definition: " + name);
  int (*callback)() = found->second.callback;
  std::vector<Interpreter::ExternalCall>& calls = lisp.ExternalCalls();
  calls.push_back({std::vector<Value>(args.v, args.v + args.n), Value(), name});
  struct Pop
  {
    std::vector<Interpreter::ExternalCall>& calls;
    ~Pop() { calls.pop_back(); }
  } pop{calls};
  const int outcome = callback();
  const Value result = calls.back().result;
  if (outcome == kKrResultCancel)
    Interpreter::Cancel();
  if (outcome == kKrResultError)
    lisp.Fail(L"the function of " + name + L" failed");
  return result;
}
} // namespace KrLisp

// ---------------------------------------------------------------------------
// The interpreter object's side

namespace
{
int outcomeOf(KrLisp::Error::Kind failed)
{
  switch (failed)
  {
  case KrLisp::Error::kNone: return kKrResultNormal;
  case KrLisp::Error::kCancel: return kKrResultCancel;
  default: return kKrResultError;
  }
}

KrLisp::Value oneValue(std::vector<KrLisp::Value>& values)
{
  if (values.empty())
    return KrLisp::Value();
  if (values.size() == 1)
    return values.front();
  KrLisp::Value list;
  for (auto it = values.rbegin(); it != values.rend(); ++it)
    list = KrLisp::MakeCons(*it, list);
  return list;
}
} // namespace

CKrAPI* CKrLISPImpl::api() const { return m_lisp.Interface(); }

int CKrLISPImpl::LoadLisp(const CKrString& fileName)
{
  KrLisp::Error::Kind failed = KrLisp::Error::kNone;
  std::wstring path;
  m_lisp.Run([&] { return KrLisp::LoadFile(m_lisp, fileName.str(), &path); }, &failed);
  if (failed == KrLisp::Error::kNone && std::find(m_loaded.begin(), m_loaded.end(), path) == m_loaded.end())
    m_loaded.push_back(path);
  return outcomeOf(failed);
}

zpt_resbufW* CKrLISPImpl::Loaded(CKrAPI& api)
{
  std::vector<KrLisp::Value> names;
  for (const std::wstring& path : m_loaded)
    names.push_back(KrLisp::MakeString(path));
  zpt_resbufW* list = nullptr;
  KrLisp::ToZpt(api, names.data(), int(names.size()), &list);
  return list;
}

int CKrLISPImpl::GetSym(CKrAPI& api, const CKrString& symbol, zpt_resbufW** value)
{
  if (!value)
    return kKrResultError;
  *value = nullptr;
  if (symbol.isEmpty())
    return kKrResultError;
  KrLisp::Symbol* found = m_lisp.Intern(symbol.str());
  const KrLisp::Value bound = found->bound ? found->value : KrLisp::Value();
  return KrLisp::ToZpt(api, &bound, 1, value) ? kKrResultNormal : kKrResultError;
}

int CKrLISPImpl::SetSym(const CKrString& symbol, const zpt_resbufW* value)
{
  CKrAPI* interface = api();
  if (symbol.isEmpty() || !interface)
    return kKrResultError;
  KrLisp::Symbol* target = m_lisp.Intern(symbol.str());
  if (target->known == KrLisp::Known::T || target->special != KrLisp::Special::None)
    return kKrResultError;
  std::vector<KrLisp::Value> values;
  if (!KrLisp::FromZpt(m_lisp, *interface, value, values))
    return kKrResultError;
  target->value = oneValue(values);
  target->bound = true;
  return kKrResultNormal;
}

int CKrLISPImpl::Invoke(CKrAPI& api, const zpt_resbufW* call, zpt_resbufW** result)
{
  if (result)
    *result = nullptr;
  if (!call || call->type != 5005 || !call->value.rvString)
    return kKrResultError;
  KrLisp::Symbol* symbol = m_lisp.Intern(call->value.rvString);
  if (!symbol->bound || !symbol->value.isFunction())
    return kKrResultError;
  std::vector<KrLisp::Value> args;
  if (!KrLisp::FromZpt(m_lisp, api, call->next, args))
    return kKrResultError;
  const KrLisp::Value function = symbol->value;
  KrLisp::Error::Kind failed = KrLisp::Error::kNone;
  const KrLisp::Value value =
      m_lisp.Run([&] { return m_lisp.Apply(function, args.data(), int(args.size())); }, &failed);
  if (failed != KrLisp::Error::kNone)
    return outcomeOf(failed);
  zpt_resbufW* list = nullptr;
  if (!KrLisp::ToZpt(api, &value, 1, &list))
    return kKrResultError;
  if (result)
    *result = list;
  else
    api.zpt_relrbW(list);
  return kKrResultNormal;
}

bool CKrLISPImpl::IsFunction(const CKrString& name) const
{
  // Interning a name that is not there yet binds nothing.
  KrLisp::Symbol* symbol = const_cast<KrLisp::Interpreter&>(m_lisp).Intern(name.str());
  return symbol->bound && symbol->value.isFunction();
}

int CKrLISPImpl::Register(const CKrString& function, const CKrString& appName, const OdUInt64* parameter)
{
  const std::wstring name = KrLisp::ToUpper(CKrString(function).trim().str());
  if (name.empty())
    return kKrResultError;
  KrLisp::Symbol* symbol = m_lisp.Intern(name);
  if (symbol->known == KrLisp::Known::T || symbol->special != KrLisp::Special::None)
    return kKrResultError;
  KrLisp::Interpreter::External& external = m_lisp.Externals()[name];
  external.appName = appName.str();
  external.hasParameter = parameter != nullptr;
  external.parameter = parameter ? *parameter : 0;
  m_lisp.Define(name.c_str(), KrLisp::CallExternal, 0, -1);
  // A name C:NAME is the command NAME as well, as a DEFUN of it is.
  if (name.size() > 2 && name.compare(0, 2, L"C:") == 0 && m_lisp.Host())
    m_lisp.Host()->ZPCCO_RegisterCmd(name.c_str() + 2, 0);
  return kKrResultNormal;
}

int CKrLISPImpl::RegFunc(const CKrString& function, int (*callback)())
{
  const std::wstring name = KrLisp::ToUpper(CKrString(function).trim().str());
  // Add-ins bind a function without registering its name first: binding registers it.
  if (m_lisp.Externals().find(name) == m_lisp.Externals().end() &&
      Register(function, CKrString(), nullptr) != kKrResultNormal)
    return kKrResultError;
  auto found = m_lisp.Externals().find(name);
  if (found == m_lisp.Externals().end())
    return kKrResultError;
  found->second.callback = callback;
  found->second.autoload.clear();
  if (m_loading != nullptr &&
      std::find(m_loading->functions.begin(), m_loading->functions.end(), name) == m_loading->functions.end())
    m_loading->functions.push_back(name);
  return kKrResultNormal;
}

int CKrLISPImpl::UnregFunc(const CKrString& function)
{
  const std::wstring name = KrLisp::ToUpper(CKrString(function).trim().str());
  auto found = m_lisp.Externals().find(name);
  if (found == m_lisp.Externals().end())
    return kKrResultError;
  m_lisp.Externals().erase(found);
  KrLisp::Symbol* symbol = m_lisp.Intern(name);
  symbol->value = KrLisp::Value();
  symbol->bound = false;
  if (name.size() > 2 && name.compare(0, 2, L"C:") == 0 && m_lisp.Host())
    m_lisp.Host()->ZPCCO_UnregisterCmd(name.c_str() + 2);
  return kKrResultNormal;
}

zpt_resbufW* CKrLISPImpl::GetArguments(CKrAPI& api)
{
  std::vector<KrLisp::Interpreter::ExternalCall>& calls = m_lisp.ExternalCalls();
  if (calls.empty())
    return nullptr;
  const std::vector<KrLisp::Value>& args = calls.back().args;
  zpt_resbufW* list = nullptr;
  KrLisp::ToZpt(api, args.data(), int(args.size()), &list);
  return list;
}

CKrString CKrLISPImpl::GetCallingFunctionName() const
{
  const std::vector<KrLisp::Interpreter::ExternalCall>& calls =
      const_cast<KrLisp::Interpreter&>(m_lisp).ExternalCalls();
  return calls.empty() ? CKrString() : CKrString(calls.back().name);
}

int CKrLISPImpl::SetReturnResBuf(const zpt_resbufW* value)
{
  std::vector<KrLisp::Interpreter::ExternalCall>& calls = m_lisp.ExternalCalls();
  CKrAPI* interface = api();
  if (calls.empty() || !interface)
    return kKrResultError;
  std::vector<KrLisp::Value> values;
  if (!KrLisp::FromZpt(m_lisp, *interface, value, values))
    return kKrResultError;
  calls.back().result = oneValue(values);
  return kKrResultNormal;
}

int CKrLISPImpl::GetApplicationList(CKrAPI& api, zpt_resbufW** list)
{
  if (!list)
    return kKrResultError;
  *list = nullptr;
  zpt_resbufW* last = nullptr;
  for (const Library& library : m_libraries)
  {
    zpt_resbufW* path = api.zpt_newrbW(5005);
    zpt_resbufW* functions = api.zpt_newrbW(5006);
    wchar_t* text = path ? api.zpt_strmallocW(int(library.path.size())) : nullptr;
    if (!path || !functions || !text)
    {
      api.zpt_relrbW(path);
      api.zpt_relrbW(functions);
      api.zpt_relrbW(*list);
      *list = nullptr;
      return kKrResultError;
    }
    std::wcscpy(text, library.path.c_str());
    path->value.rvString = text;
    functions->value.rvName[0] = reinterpret_cast<OdUInt64>(library.notifyA);
    functions->value.rvName[1] = reinterpret_cast<OdUInt64>(library.notifyW);
    path->next = functions;
    (last ? last->next : *list) = path;
    last = functions;
  }
  return kKrResultNormal;
}
