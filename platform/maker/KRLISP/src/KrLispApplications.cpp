// C add-in libraries in the interpreter: the library list of the interpreter
// object and the functions XLOAD, XUNLOAD and AUTOLOAD, which load through
// the document's add-in interface as C add-ins do (zpt_xload, zpt_xunload).
#include "krlisp/KrLISPImpl.h"

#include <kernel/KrAPI.h>
#include <kernel/KrLISPKernel.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrZptApplication.h>

#include <QFileInfo>

#include <algorithm>

#include <dlfcn.h>

namespace
{
// The library file: a path as given when it names a folder, else the file
// the support path finds; empty when there is none.
std::wstring libraryPath(KrLisp::Interpreter& lisp, const std::wstring& name)
{
  const QString given = QString::fromStdWString(name);
  if (given.contains(QLatin1Char('/')))
    return QFileInfo(given).isFile() ? QFileInfo(given).absoluteFilePath().toStdWString() : std::wstring();
  const CKrString found = lisp.Host() ? lisp.Host()->FindFile(CKrString(name)) : CKrString();
  return found.isEmpty() ? std::wstring() : QFileInfo(found.toQString()).absoluteFilePath().toStdWString();
}
} // namespace

int CKrLISPImpl::LoadApplication(CKrAPI& api, const CKrString& file, bool load)
{
  const std::wstring path = libraryPath(m_lisp, file.str());
  if (path.empty())
    return kKrResultError;
  return load ? loadLibrary(api, path) : unloadLibrary(api, path);
}

int CKrLISPImpl::loadLibrary(CKrAPI& api, const std::wstring& path)
{
  for (const Library& library : m_libraries)
    if (library.path == path)
      return kKrResultNormal;
  void* handle = dlopen(QString::fromStdWString(path).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle)
    return kKrResultError;
  auto entry = reinterpret_cast<zpt_app_entry_func>(dlsym(handle, kZptAppEntryName));
  if (!entry)
  {
    dlclose(handle);
    return kKrResultError;
  }
  Library library;
  library.path = path;
  library.handle = handle;
  library.entry = reinterpret_cast<void*>(entry);
  library.notifyA = dlsym(handle, kZptAppNotifyAName);
  library.notifyW = dlsym(handle, kZptAppNotifyWName);
  m_loading = &library;
  const int answer = entry(kZptAppLoad, &api);
  m_loading = nullptr;
  if (answer != kKrResultNormal)
  {
    // Nothing of a library that refused may stay callable.
    for (const std::wstring& name : library.functions)
      UnregFunc(CKrString(name));
    dlclose(handle);
    return kKrResultError;
  }
  m_libraries.push_back(std::move(library));
  return kKrResultNormal;
}

int CKrLISPImpl::unloadLibrary(CKrAPI& api, const std::wstring& path)
{
  auto found = std::find_if(m_libraries.begin(), m_libraries.end(),
                            [&](const Library& library) { return library.path == path; });
  if (found == m_libraries.end())
    return kKrResultError;
  Library library = std::move(*found);
  m_libraries.erase(found);
  reinterpret_cast<zpt_app_entry_func>(library.entry)(kZptAppUnload, &api);
  // The functions it bound point into the library: they go before it does.
  for (const std::wstring& name : library.functions)
    UnregFunc(CKrString(name));
  dlclose(library.handle);
  return kKrResultNormal;
}

namespace KrLisp
{
namespace
{
// XLOAD and XUNLOAD: the name as given on success; a failure is an error,
// or the value of the second argument when there is one.
Value loadOrUnload(Interpreter& l, const Args& a, bool load)
{
  const std::wstring& name = StringArg(l, a[0]);
  CKrAPI& api = l.RequireInterface();
  const int answer = load ? api.zpt_xloadW(name.c_str()) : api.zpt_xunloadW(name.c_str());
  if (answer == kKrResultNormal)
    return a[0];
  if (a.n > 1)
    return a[1];
  l.Fail((load ? L"XLOAD failed: " : L"XUNLOAD failed: ") + Interpreter::Print(a[0], true));
}

Value fnXload(Interpreter& l, const Args& a) { return loadOrUnload(l, a, true); }

Value fnXunload(Interpreter& l, const Args& a) { return loadOrUnload(l, a, false); }

// AUTOLOAD: each named function loads the library at its first call.
Value fnAutoload(Interpreter& l, const Args& a)
{
  const std::wstring& library = StringArg(l, a[0]);
  if (!a[1].isList())
    l.BadArgument(L"list", a[1]);
  for (Value rest = a[1]; rest.isCons(); rest = Cdr(rest))
  {
    const std::wstring name = ToUpper(StringArg(l, Car(rest)));
    Interpreter::External& external = l.Externals()[name];
    if (external.callback)
      continue;
    external.autoload = library;
    l.Define(name.c_str(), CallExternal, 0, -1);
  }
  return Value();
}
} // namespace

void DefineApplicationFunctions(Interpreter& l)
{
  l.Define(L"XLOAD", fnXload, 1, 2);
  l.Define(L"XUNLOAD", fnXunload, 1, 2);
  l.Define(L"AUTOLOAD", fnAutoload, 2, 2);
}
} // namespace KrLisp
