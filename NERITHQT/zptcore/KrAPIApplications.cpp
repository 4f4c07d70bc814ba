// The functions through which C add-ins and the LISP engine work together:
// external functions, loading, arguments and return values, calls of LISP
// and its symbols. Each forwards to the interface object's LISP operations.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrApplications.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <cstring>

namespace
{
// Converts a char list for the length of a call and releases it afterwards.
class WideList
{
public:
  WideList(CKrAPI& api, const zpt_resbufA* list) : m_api(api) { m_ok = api.ConvertToW(list, &m_list) == kKrResultNormal; }
  ~WideList() { m_api.zpt_relrbW(m_list); }
  bool ok() const { return m_ok; }
  zpt_resbufW* get() const { return m_list; }

private:
  CKrAPI& m_api;
  zpt_resbufW* m_list = nullptr;
  bool m_ok = false;
};

// A wide list as a new char list; the wide list is released.
zpt_resbufA* toChar(CKrAPI& api, zpt_resbufW* list)
{
  zpt_resbufA* converted = nullptr;
  api.ConvertToA(list, &converted);
  api.zpt_relrbW(list);
  return converted;
}

// The value kinds that a returned list keeps.
bool keptInReturnList(int type)
{
  return (type >= 5001 && type <= 5010) || type == 5016 || type == 5017 || type == 5018 || type == 5019 ||
         type == 5021;
}
} // namespace

int CKrAPIImpl::zpt_registerA(const char* name, const char* second)
{
  ResetZPCERRNO();
  return zpt_registerW(Conv(name).c_str(), Conv(second).c_str());
}

int CKrAPIImpl::zpt_registerW(const wchar_t* name, const wchar_t* second)
{
  ResetZPCERRNO();
  return Register(name, second, nullptr);
}

int CKrAPIImpl::zpt_register_paramA(const char* name, const char* second, unsigned long parameter)
{
  ResetZPCERRNO();
  return zpt_register_paramW(Conv(name).c_str(), Conv(second).c_str(), parameter);
}

int CKrAPIImpl::zpt_register_paramW(const wchar_t* name, const wchar_t* second, unsigned long parameter)
{
  ResetZPCERRNO();
  const OdUInt64 copy = parameter;
  return Register(name, second, &copy);
}

int CKrAPIImpl::zpt_register_funcA(const char* name, int (*function)())
{
  ResetZPCERRNO();
  return zpt_register_funcW(Conv(name).c_str(), function);
}

int CKrAPIImpl::zpt_register_funcW(const wchar_t* name, int (*function)())
{
  ResetZPCERRNO();
  return RegFunc(name, function);
}

int CKrAPIImpl::zpt_unregisterA(const char* name)
{
  ResetZPCERRNO();
  return zpt_unregisterW(Conv(name).c_str());
}

int CKrAPIImpl::zpt_unregisterW(const wchar_t* name)
{
  ResetZPCERRNO();
  return UnregFunc(name);
}

int CKrAPIImpl::zpt_loadA(const char* lispFile)
{
  ResetZPCERRNO();
  return zpt_loadW(Conv(lispFile).c_str());
}

int CKrAPIImpl::zpt_loadW(const wchar_t* lispFile)
{
  ResetZPCERRNO();
  return LoadLisp(lispFile);
}

int CKrAPIImpl::zpt_xloadA(const char* appFile)
{
  ResetZPCERRNO();
  return zpt_xloadW(Conv(appFile).c_str());
}

int CKrAPIImpl::zpt_xloadW(const wchar_t* appFile)
{
  ResetZPCERRNO();
  return Load(appFile, true);
}

int CKrAPIImpl::zpt_xunloadA(const char* appFile)
{
  ResetZPCERRNO();
  return zpt_xunloadW(Conv(appFile).c_str());
}

int CKrAPIImpl::zpt_xunloadW(const wchar_t* appFile)
{
  ResetZPCERRNO();
  return Load(appFile, false);
}

namespace
{
CKrApplications* applicationList()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrApplications() : nullptr;
}
} // namespace

int CKrAPIImpl::zpt_drxloadA(const char* moduleName)
{
  ResetZPCERRNO();
  return zpt_drxloadW(Conv(moduleName).c_str());
}

// A module of the application list loaded into this drawing: kKrResultNormal unless its
// record ends in an error or a failed load.
int CKrAPIImpl::zpt_drxloadW(const wchar_t* moduleName)
{
  ResetZPCERRNO();
  CKrApplications* list = applicationList();
  CKrDocument* document = GetKrDocument();
  if (!list || !document || !moduleName || !*moduleName)
    return kKrResultError;
  const CKrAppInfo* app = list->LoadApplication(document, CKrString(moduleName));
  const bool loaded = app && app->GetStatus() != CKrAppInfo::kStatusError && app->GetStatus() != CKrAppInfo::kStatusLoadFailed;
  return loaded ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_drxunloadA(const char* moduleName)
{
  ResetZPCERRNO();
  return zpt_drxunloadW(Conv(moduleName).c_str());
}

int CKrAPIImpl::zpt_drxunloadW(const wchar_t* moduleName)
{
  ResetZPCERRNO();
  CKrApplications* list = applicationList();
  CKrDocument* document = GetKrDocument();
  if (!list || !document || !moduleName || !*moduleName)
    return kKrResultError;
  return list->UnloadApplication(document, CKrString(moduleName)) ? kKrResultNormal : kKrResultError;
}

zpt_resbufA* CKrAPIImpl::zpt_getargsA()
{
  ResetZPCERRNO();
  return toChar(*this, zpt_getargsW());
}

zpt_resbufW* CKrAPIImpl::zpt_getargsW()
{
  ResetZPCERRNO();
  return GetArguments();
}

zpt_resbufA* CKrAPIImpl::zpt_loadedA()
{
  ResetZPCERRNO();
  return toChar(*this, zpt_loadedW());
}

zpt_resbufW* CKrAPIImpl::zpt_loadedW()
{
  ResetZPCERRNO();
  return Loaded();
}

// ---------------------------------------------------------------------------
// Return values: one element (or a list) handed to the engine, which keeps it.

namespace
{
// Hands a list to the engine and releases it: the engine keeps a value of its own.
int handOver(CKrAPIImpl& api, zpt_resbufW* list)
{
  if (!list)
    return kKrResultNoMemory;
  const int result = api.SetReturnResBuf(list);
  api.zpt_relrbW(list);
  return result;
}
} // namespace

int CKrAPIImpl::zpt_retint(int value)
{
  ResetZPCERRNO();
  zpt_resbufW* item = zpt_newrbW(5003);
  if (item)
    item->value.rvShort = static_cast<short>(value);
  return handOver(*this, item);
}

int CKrAPIImpl::zpt_retreal(double value)
{
  ResetZPCERRNO();
  zpt_resbufW* item = zpt_newrbW(5001);
  if (item)
    item->value.rvReal = value;
  return handOver(*this, item);
}

int CKrAPIImpl::zpt_retpoint(const zpt_point point)
{
  ResetZPCERRNO();
  if (!point)
    return kKrResultError;
  zpt_resbufW* item = zpt_newrbW(5009);
  if (item)
    std::memcpy(item->value.rvPoint, point, sizeof(item->value.rvPoint));
  return handOver(*this, item);
}

int CKrAPIImpl::zpt_retnil()
{
  ResetZPCERRNO();
  return handOver(*this, zpt_newrbW(5019));
}

int CKrAPIImpl::zpt_rett()
{
  ResetZPCERRNO();
  return handOver(*this, zpt_newrbW(5021));
}

int CKrAPIImpl::zpt_retvoid()
{
  ResetZPCERRNO();
  return handOver(*this, zpt_newrbW(5014));
}

int CKrAPIImpl::zpt_retstrA(const char* text)
{
  ResetZPCERRNO();
  const CKrString wide = CKrString::from_ansi_str(text ? text : "");
  return zpt_retstrW(wide.c_str());
}

int CKrAPIImpl::zpt_retstrW(const wchar_t* text)
{
  ResetZPCERRNO();
  zpt_resbufW* item = zpt_newrbW(5005);
  if (!item)
    return kKrResultNoMemory;
  item->value.rvString = string_duplicateW(text ? text : L"");
  if (!item->value.rvString)
  {
    zpt_relrbW(item);
    return kKrResultNoMemory;
  }
  return handOver(*this, item);
}

int CKrAPIImpl::zpt_retname(const zpt_name name, int)
{
  ResetZPCERRNO();
  if (!name)
    return kKrResultError;
  zpt_resbufW* item = zpt_newrbW(5006);
  if (item)
  {
    item->value.rvName[0] = name[0];
    item->value.rvName[1] = name[1];
  }
  return handOver(*this, item);
}

int CKrAPIImpl::zpt_retlistA(const zpt_resbufA* list)
{
  ResetZPCERRNO();
  WideList wide(*this, list);
  return wide.ok() ? zpt_retlistW(wide.get()) : kKrResultNoMemory;
}

int CKrAPIImpl::zpt_retlistW(const zpt_resbufW* list)
{
  ResetZPCERRNO();
  if (!list)
    return zpt_retnil();
  // The values of the list between a list begin and a list end; group-code elements are left out.
  zpt_resbufW* begin = zpt_newrbW(5016);
  if (!begin)
    return kKrResultNoMemory;
  zpt_resbufW* last = begin;
  for (const zpt_resbufW* item = list; item; item = item->next)
  {
    if (!keptInReturnList(item->type))
      continue;
    zpt_resbufW* copy = zpt_newrbW(item->type);
    if (!copy)
    {
      zpt_relrbW(begin);
      return kKrResultNoMemory;
    }
    last->next = copy;
    last = copy;
    if (item->type == 5005)
    {
      if (item->value.rvString && !(copy->value.rvString = string_duplicateW(item->value.rvString)))
      {
        zpt_relrbW(begin);
        return kKrResultNoMemory;
      }
    }
    else
      copy->value = item->value;
  }
  zpt_resbufW* end = zpt_newrbW(5017);
  if (!end)
  {
    zpt_relrbW(begin);
    return kKrResultNoMemory;
  }
  last->next = end;
  return handOver(*this, begin);
}

int CKrAPIImpl::zpt_retvalA(const zpt_resbufA* value)
{
  ResetZPCERRNO();
  if (!value)
    return kKrResultError;
  WideList wide(*this, value);
  return wide.ok() ? zpt_retvalW(wide.get()) : kKrResultNoMemory;
}

int CKrAPIImpl::zpt_retvalW(const zpt_resbufW* value)
{
  ResetZPCERRNO();
  if (!value)
    return kKrResultError;
  zpt_resbufW* copy = nullptr;
  const int copied = zpt_copyresbufW(value, &copy);
  if (copied != kKrResultNormal)
    return kKrResultNoMemory;
  return handOver(*this, copy);
}

// ---------------------------------------------------------------------------
// Calls of LISP and its symbols

int CKrAPIImpl::zpt_invokeA(const zpt_resbufA* args, zpt_resbufA** result)
{
  ResetZPCERRNO();
  if (result)
    *result = nullptr;
  WideList wide(*this, args);
  if (!wide.ok())
    return kKrResultNoMemory;
  zpt_resbufW* reply = nullptr;
  const int answer = zpt_invokeW(wide.get(), &reply);
  zpt_resbufA* converted = toChar(*this, reply);
  if (result)
    *result = converted;
  else
    zpt_relrbA(converted);
  return answer;
}

int CKrAPIImpl::zpt_invokeW(const zpt_resbufW* args, zpt_resbufW** result)
{
  ResetZPCERRNO();
  return Invoke(args, result);
}

int CKrAPIImpl::zpt_invoke_lispA(const char* expression, zpt_resbufA** result)
{
  ResetZPCERRNO();
  if (result)
    *result = nullptr;
  zpt_resbufW* reply = nullptr;
  const int answer = zpt_invoke_lispW(Conv(expression).c_str(), &reply);
  zpt_resbufA* converted = toChar(*this, reply);
  if (result)
    *result = converted;
  else
    zpt_relrbA(converted);
  return answer;
}

int CKrAPIImpl::zpt_invoke_lispW(const wchar_t* expression, zpt_resbufW** result)
{
  // One evaluation at a time, for the whole program: a nested call fails.
  static short s_depth = 0;
  ResetZPCERRNO();
  if (s_depth != 0)
    return kKrResultError;
  if (result)
    *result = nullptr;
  s_depth = 1;
  struct Leave
  {
    ~Leave() { s_depth = 0; }
  } leave;
  const short answer = static_cast<short>(Invoke(expression, result));
  return answer == 0 ? kKrResultNormal : answer == -20 ? kKrResultCancel : kKrResultError;
}

int CKrAPIImpl::zpt_getsymA(const char* symbol, zpt_resbufA** value)
{
  ResetZPCERRNO();
  if (value)
    *value = nullptr;
  zpt_resbufW* wide = nullptr;
  const int answer = zpt_getsymW(Conv(symbol).c_str(), &wide);
  zpt_resbufA* converted = toChar(*this, wide);
  if (value)
    *value = converted;
  else
    zpt_relrbA(converted);
  return answer;
}

int CKrAPIImpl::zpt_getsymW(const wchar_t* symbol, zpt_resbufW** value)
{
  ResetZPCERRNO();
  return GetSym(symbol, value);
}

int CKrAPIImpl::zpt_putsymA(const char* symbol, zpt_resbufA* value)
{
  ResetZPCERRNO();
  WideList wide(*this, value);
  if (!wide.ok())
    return kKrResultNoMemory;
  return zpt_putsymW(Conv(symbol).c_str(), wide.get());
}

int CKrAPIImpl::zpt_putsymW(const wchar_t* symbol, zpt_resbufW* value)
{
  ResetZPCERRNO();
  return SetSym(symbol, value);
}
