#include <kit/OdMessageTexts.h>
#include <kit/RxSystemServices.h>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <random>
#include <vector>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxSystemServices, OdRxObject)

namespace
{
std::string nativePath(const OdString& path) { return path.toUtf8(); }

struct LoadedLibrary
{
  void* handle = nullptr;
};

std::mutex& libraryLock()
{
  static std::mutex* m = new std::mutex;
  return *m;
}

std::map<OdRxModule*, LoadedLibrary>& libraries()
{
  static auto* m = new std::map<OdRxModule*, LoadedLibrary>;
  return *m;
}

std::mutex& folderLock()
{
  static std::mutex* m = new std::mutex;
  return *m;
}

OdStringArray& moduleFolders()
{
  static auto* a = new OdStringArray;
  return *a;
}

bool fileExists(const OdString& path)
{
  struct stat st;
  return ::stat(nativePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

OdString joinPath(const OdString& folder, const OdString& name)
{
  if (folder.isEmpty())
    return name;
  OdString f = folder;
  if (f.getAt(f.getLength() - 1) != L'/')
    f += L'/';
  return f + name;
}

OdString withModuleSuffix(const OdString& name)
{
  OdString lower = name;
  lower.makeLower();
  if (lower.getLength() > 3 && lower.right(3) == OdString(L".tx"))
    return name;
  return name + L".tx";
}

OdRxSystemServices* g_services = nullptr;
std::atomic<int> g_initCount{0};
OdAssertFuncPtr g_assertFunc = nullptr;

std::vector<OdKitStartHook>& kitStartHooks()
{
  static auto* hooks = new std::vector<OdKitStartHook>;
  return *hooks;
}

OdRxSystemServices* defaultServices()
{
  static OdRxSystemServices* s = new OdRxObjectImpl<OdRxSystemServices>();
  return s;
}
}

OdStreamBufPtr OdRxSystemServices::createFile(const OdString& fileName, Oda::FileAccessMode accessMode,
                                              Oda::FileShareMode shareMode,
                                              Oda::FileCreationDisposition creationDisposition)
{
  if (fileName.isEmpty())
    throw OdError(eNoFileName);
  OdSmartPtr<OdFileBuf> buf(new OdRxObjectImpl<OdFileBuf>(), kOdRxObjAttach);
  if (!buf->open(fileName, OdUInt32(accessMode), OdUInt32(shareMode), OdUInt32(creationDisposition)))
    throw OdError(eCantOpenFile);
  return OdStreamBufPtr(buf.get());
}

bool OdRxSystemServices::accessFile(const OdString& fileName, int accessMode)
{
  int mode = F_OK;
  if (OdUInt32(accessMode) & Oda::kFileRead)
    mode |= R_OK;
  if (OdUInt32(accessMode) & Oda::kFileWrite)
    mode |= W_OK;
  return ::access(nativePath(fileName).c_str(), mode) == 0;
}

OdInt64 OdRxSystemServices::getFileCTime(const OdString& fileName)
{
  struct stat st;
  return ::stat(nativePath(fileName).c_str(), &st) == 0 ? OdInt64(st.st_ctime) : -1;
}

OdInt64 OdRxSystemServices::getFileMTime(const OdString& fileName)
{
  struct stat st;
  return ::stat(nativePath(fileName).c_str(), &st) == 0 ? OdInt64(st.st_mtime) : -1;
}

OdInt64 OdRxSystemServices::getFileSize(const OdString& fileName)
{
  struct stat st;
  return ::stat(nativePath(fileName).c_str(), &st) == 0 ? OdInt64(st.st_size) : -1;
}

OdString OdRxSystemServices::formatMessage(unsigned int formatId, va_list* argList)
{
  const wchar_t* text = odrxMessageText(formatId);
  if (formatId >= 839)
  {
    OdString s;
    s.format(L"Unknown message (code: %d)", int(formatId));
    return s;
  }
  if (!text)
    return OdString();
  if (!argList)
    return OdString(text);
  OdString s;
  va_list copy;
  va_copy(copy, *argList);
  s.formatV(text, copy);
  va_end(copy);
  return s;
}

OdString OdRxSystemServices::formatMsg(unsigned int formatId, ...)
{
  va_list args;
  va_start(args, formatId);
  OdString s = formatMessage(formatId, reinterpret_cast<va_list*>(&args));
  va_end(args);
  return s;
}

OdCodePageId OdRxSystemServices::systemCodePage() const { return CP_ANSI_1252; }

OdString OdRxSystemServices::createGuid()
{
  static std::mutex m;
  static std::mt19937_64 rng{std::random_device{}()};
  std::lock_guard<std::mutex> g(m);
  OdUInt64 a = rng(), b = rng();
  b = (b & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull; // variant
  a = (a & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull; // version 4
  OdString s;
  s.format(L"{%08X-%04X-%04X-%04X-%012llX}", unsigned(a >> 32), unsigned((a >> 16) & 0xFFFF), unsigned(a & 0xFFFF),
           unsigned(b >> 48), (unsigned long long)(b & 0xFFFFFFFFFFFFull));
  return s;
}

OdString OdRxSystemServices::findModule(const OdString& moduleFileName)
{
  if (moduleFileName.isEmpty())
    return OdString();
  OdString file = withModuleSuffix(moduleFileName);
  if (file.find(L'/') >= 0)
    return fileExists(file) ? file : OdString();
  OdStringArray folders = odrxModuleFolders();
  folders.append(odrxApplicationFolder());
  for (const OdString& folder : folders)
  {
    OdString candidate = joinPath(folder, file);
    if (fileExists(candidate))
      return candidate;
  }
  return OdString();
}

OdRxModule* OdRxSystemServices::loadModule(const OdString& moduleFileName, bool silent)
{
  OdString path = findModule(moduleFileName);
  if (path.isEmpty())
  {
    if (silent)
      return nullptr;
    throw OdError(OdString().format(L"Module \"%ls\" was not found", moduleFileName.c_str()), eFileNotFound);
  }
  void* handle = ::dlopen(nativePath(path).c_str(), RTLD_NOW | RTLD_LOCAL);
  auto fail = [&](const OdString& why) -> OdRxModule* {
    if (handle)
      ::dlclose(handle);
    if (silent)
      return nullptr;
    throw OdError(why, eTxError);
  };
  if (!handle)
  {
    const char* err = ::dlerror();
    return fail(OdString().format(L"Module \"%ls\" cannot be loaded: %ls", path.c_str(),
                                  OdString(err ? err : "").c_str()));
  }
  auto create = reinterpret_cast<OdRxCreateModuleFn>(::dlsym(handle, "odrxCreateModuleObject"));
  auto version = reinterpret_cast<OdRxGetAPIVersionFn>(::dlsym(handle, "odrxGetAPIVersion"));
  if (!create || !version)
    return fail(OdString().format(L"\"%ls\" is not a kit module", path.c_str()));
  int major = 0, minor = 0, majorBuild = 0, minorBuild = 0;
  version(&major, &minor, &majorBuild, &minorBuild);
  if (major != kKitMajorVersion || minor != kKitMinorVersion)
    return fail(formatMsg(799, path.c_str()));
  OdRxModule* module = create(handle, moduleFileName);
  if (!module)
    return fail(OdString().format(L"Module \"%ls\" made no module object", path.c_str()));
  std::lock_guard<std::mutex> g(libraryLock());
  libraries()[module].handle = handle;
  return module;
}

void OdRxSystemServices::unloadModule(OdRxModule* pModule)
{
  if (!pModule)
    return;
  void* handle = nullptr;
  {
    std::lock_guard<std::mutex> g(libraryLock());
    auto it = libraries().find(pModule);
    if (it != libraries().end())
    {
      handle = it->second.handle;
      libraries().erase(it);
    }
  }
  pModule->deleteModule();
  if (handle)
    ::dlclose(handle);
}

void OdRxSystemServices::warning(const OdString& message) { warning(nullptr, message); }

void OdRxSystemServices::warning(const char*, const OdString& message)
{
  std::string text = message.toUtf8();
  std::fprintf(stderr, "%s\n", text.c_str());
}

OdResult OdRxSystemServices::initModelerLibrary() { return eNotImplementedYet; }
OdResult OdRxSystemServices::uninitModelerLibrary() { return eNotImplementedYet; }

// ----------------------------------------------------------------------------

void odInitialize(OdRxSystemServices* pSystemServices)
{
  if (g_initCount++ > 0)
    return;
  if (pSystemServices)
  {
    pSystemServices->addRef();
    g_services = pSystemServices;
  }
  odrxSysRegistry();
  for (OdKitStartHook hook : kitStartHooks())
    hook();
}

void odUninitialize()
{
  if (g_initCount <= 0)
    throw OdError(eNotInitializedYet);
  if (--g_initCount > 0)
    return;
  odrxDynamicLinker()->unloadAll();
  OdRxSystemServices* services = g_services;
  g_services = nullptr;
  if (services)
    services->release();
}

bool odIsInitialized() { return g_initCount > 0; }

void odrxAddKitStartHook(OdKitStartHook hook)
{
  if (hook)
    kitStartHooks().push_back(hook);
}

OdRxSystemServices* odSystemServices() { return g_services ? g_services : defaultServices(); }

void odrxAddModuleFolder(const OdString& folder)
{
  std::lock_guard<std::mutex> g(folderLock());
  if (!moduleFolders().contains(folder))
    moduleFolders().append(folder);
}

void odrxRemoveModuleFolder(const OdString& folder)
{
  std::lock_guard<std::mutex> g(folderLock());
  moduleFolders().remove(folder);
}

OdStringArray odrxModuleFolders()
{
  std::lock_guard<std::mutex> g(folderLock());
  return moduleFolders();
}

OdString odrxApplicationFolder()
{
  char buf[4096];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof(buf) - 1);
  if (n <= 0)
    return OdString();
  std::string path(buf, size_t(n));
  size_t slash = path.rfind('/');
  return OdString::fromUtf8(slash == std::string::npos ? std::string(".") : path.substr(0, slash));
}

OdAssertFuncPtr odSetAssertFunc(OdAssertFuncPtr assertFunc)
{
  OdAssertFuncPtr previous = g_assertFunc;
  g_assertFunc = assertFunc;
  return previous;
}

void odAssert(const char* expression, const char* fileName, int lineNo)
{
  if (g_assertFunc)
    g_assertFunc(expression, fileName, lineNo);
}

void* odrxAlloc(size_t size)
{
  void* p = std::malloc(size ? size : 1);
  if (!p)
    throw OdError(eOutOfMemory);
  return p;
}

void* odrxRealloc(void* p, size_t newSize, size_t)
{
  void* q = std::realloc(p, newSize ? newSize : 1);
  if (!q)
    throw OdError(eOutOfMemory);
  return q;
}

void odrxFree(void* p) { std::free(p); }
