// Kit modules (".tx" shared libraries) and the dynamic linker that loads them.
#pragma once

#include <kit/RxDictionary.h>

class KIT_EXPORT OdRxModule : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdRxModule);

public:
  virtual void* sysData() = 0;
  virtual void initApp() = 0;
  virtual void uninitApp() = 0;
  virtual bool isValidToUnload() const;
  virtual OdString moduleName() const = 0;
  virtual void deleteModule() = 0;
};
typedef OdSmartPtr<OdRxModule> OdRxModulePtr;

// The module definition that a ".tx" exports: reference counting on an atomic
// counter (it never deletes), the system data and the name given at creation,
// and deleteModule, which clears the module's pointer and deletes the object.
template <class T>
class OdRxMacModule : public T
{
public:
  OdRxMacModule(void* sysData, const OdString& name, T** slot) : m_sysData(sysData), m_name(name), m_slot(slot) {}
  void addRef() override { ++m_refs; }
  void release() override { --m_refs; }
  long numRefs() const override { return m_refs; }
  void* sysData() override { return m_sysData; }
  OdString moduleName() const override { return m_name; }
  void deleteModule() override
  {
    if (m_slot && *m_slot == this)
      *m_slot = nullptr;
    delete this;
  }

private:
  std::atomic<long> m_refs{0};
  void* m_sysData;
  OdString m_name;
  T** m_slot;
};

// Defines the entry points of a module: odrxCreateModuleObject (one object per
// process), odrxGetAPIVersion and deleteModuleObject.
#define ODRX_DEFINE_DYNAMIC_MODULE(ModuleClass)                                                   \
  static ModuleClass* g_pModuleObject_##ModuleClass = nullptr;                                    \
  extern "C" KIT_EXPORT OdRxModule* odrxCreateModuleObject(void* sysData, const OdString& name)   \
  {                                                                                               \
    if (!g_pModuleObject_##ModuleClass)                                                           \
      g_pModuleObject_##ModuleClass =                                                             \
          new OdRxMacModule<ModuleClass>(sysData, name, &g_pModuleObject_##ModuleClass);           \
    return g_pModuleObject_##ModuleClass;                                                         \
  }                                                                                               \
  extern "C" KIT_EXPORT void odrxGetAPIVersion(int* nMajorVersion, int* nMinorVersion,           \
                                                int* nMajorBuildVersion, int* nMinorBuildVersion) \
  {                                                                                               \
    *nMajorVersion = kKitMajorVersion;                                                            \
    *nMinorVersion = kKitMinorVersion;                                                            \
    *nMajorBuildVersion = kKitMajorBuild;                                                         \
    *nMinorBuildVersion = kKitMinorBuild;                                                         \
  }                                                                                               \
  extern "C" KIT_EXPORT void deleteModuleObject() { g_pModuleObject_##ModuleClass = nullptr; }

typedef OdRxModule* (*OdRxCreateModuleFn)(void* sysData, const OdString& name);
typedef void (*OdRxGetAPIVersionFn)(int*, int*, int*, int*);

class KIT_EXPORT OdRxDLinkerReactor : public OdRxObject
{
public:
  virtual void rxAppWillBeLoaded(const OdString& moduleName) {}
  virtual void rxAppLoaded(OdRxModule* pModule) {}
  virtual void rxAppLoadAborted(const OdString& moduleName) {}
  virtual void rxAppWillBeUnloaded(OdRxModule* pModule) {}
  virtual void rxAppUnloaded(const OdString& moduleName) {}
  virtual void rxAppUnloadAborted(OdRxModule* pModule) {}
};

// Loads modules by name. A module is loaded once: a second load answers the
// same module. Silent loads answer null where a loud one raises the error.
class KIT_EXPORT OdRxDynamicLinker : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdRxDynamicLinker);

public:
  virtual void addReactor(OdRxDLinkerReactor* pReactor) = 0;
  virtual void removeReactor(OdRxDLinkerReactor* pReactor) = 0;
  virtual OdRxModulePtr loadModule(const OdString& moduleName, bool silent = true) = 0;
  virtual OdRxModulePtr loadApp(const OdString& appName, bool silent = true) = 0;
  virtual bool unloadModule(const OdString& moduleName) = 0;
  virtual bool unloadUnreferenced() = 0;
  virtual OdRxModulePtr getModule(const OdString& moduleName) const = 0;
  virtual OdUInt32 getModuleCount() const = 0;
  virtual OdRxModulePtr getModuleAt(OdUInt32 index) const = 0;
  // Removes every module (at kit stop), last loaded first.
  virtual void unloadAll() = 0;
};
typedef OdSmartPtr<OdRxDynamicLinker> OdRxDynamicLinkerPtr;

KIT_EXPORT OdRxDynamicLinker* odrxDynamicLinker();

// Folders that findModule searches before the application folder.
KIT_EXPORT void odrxAddModuleFolder(const OdString& folder);
KIT_EXPORT void odrxRemoveModuleFolder(const OdString& folder);
KIT_EXPORT OdStringArray odrxModuleFolders();
// The folder of the running program.
KIT_EXPORT OdString odrxApplicationFolder();
