#include <kit/RxModule.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <mutex>
#include <vector>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxModule, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxDynamicLinker, OdRxObject)

bool OdRxModule::isValidToUnload() const { return numRefs() <= 1; }

namespace
{
// The key of a module: its name without folders and without ".tx", case kept.
OdString moduleKey(const OdString& name)
{
  OdString key = name;
  int slash = key.reverseFind(L'/');
  if (slash >= 0)
    key = key.mid(slash + 1);
  OdString lower = key;
  lower.makeLower();
  if (lower.getLength() > 3 && lower.right(3) == OdString(L".tx"))
    key = key.left(key.getLength() - 3);
  return key;
}

class DynamicLinker : public OdRxDynamicLinker
{
public:
  void addReactor(OdRxDLinkerReactor* pReactor) override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (pReactor && std::find(m_reactors.begin(), m_reactors.end(), pReactor) == m_reactors.end())
      m_reactors.push_back(pReactor);
  }

  void removeReactor(OdRxDLinkerReactor* pReactor) override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_reactors.erase(std::remove(m_reactors.begin(), m_reactors.end(), pReactor), m_reactors.end());
  }

  OdRxModulePtr loadModule(const OdString& moduleName, bool silent) override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    OdString key = moduleKey(moduleName);
    if (OdRxModulePtr loaded = getModule(key))
      return loaded;
    for (auto* r : reactors())
      r->rxAppWillBeLoaded(moduleName);
    OdRxModule* module = nullptr;
    try
    {
      module = odSystemServices()->loadModule(moduleName, silent);
    }
    catch (...)
    {
      for (auto* r : reactors())
        r->rxAppLoadAborted(moduleName);
      throw;
    }
    if (!module)
    {
      for (auto* r : reactors())
        r->rxAppLoadAborted(moduleName);
      return OdRxModulePtr();
    }
    m_modules.push_back(Loaded{key, OdRxModulePtr(module)});
    try
    {
      module->initApp();
    }
    catch (...)
    {
      m_modules.pop_back();
      odSystemServices()->unloadModule(module);
      for (auto* r : reactors())
        r->rxAppLoadAborted(moduleName);
      if (silent)
        return OdRxModulePtr();
      throw;
    }
    for (auto* r : reactors())
      r->rxAppLoaded(module);
    return OdRxModulePtr(module);
  }

  OdRxModulePtr loadApp(const OdString& appName, bool silent) override { return loadModule(appName, silent); }

  bool unloadModule(const OdString& moduleName) override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = find(moduleKey(moduleName));
    if (it == m_modules.end())
      return false;
    return unload(it);
  }

  bool unloadUnreferenced() override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    bool any = false;
    for (size_t i = m_modules.size(); i-- > 0;)
      if (m_modules[i].module->isValidToUnload())
        any = unload(m_modules.begin() + long(i)) || any;
    return any;
  }

  OdRxModulePtr getModule(const OdString& moduleName) const override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    auto it = const_cast<DynamicLinker*>(this)->find(moduleKey(moduleName));
    return it == m_modules.end() ? OdRxModulePtr() : it->module;
  }

  OdUInt32 getModuleCount() const override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return OdUInt32(m_modules.size());
  }

  OdRxModulePtr getModuleAt(OdUInt32 index) const override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    return index < m_modules.size() ? m_modules[index].module : OdRxModulePtr();
  }

  void unloadAll() override
  {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    while (!m_modules.empty())
    {
      auto last = m_modules.end() - 1;
      if (!unload(last, true))
        m_modules.erase(last);
    }
  }

private:
  struct Loaded
  {
    OdString key;
    OdRxModulePtr module;
  };

  std::vector<Loaded>::iterator find(const OdString& key)
  {
    return std::find_if(m_modules.begin(), m_modules.end(),
                        [&](const Loaded& l) { return l.key.iCompare(key) == 0; });
  }

  std::vector<OdRxDLinkerReactor*> reactors() const { return m_reactors; }

  // A module that others still hold is not unloaded unless forced.
  bool unload(std::vector<Loaded>::iterator it, bool force = false)
  {
    OdRxModule* module = it->module.get();
    if (!force && module->numRefs() > 1)
    {
      for (auto* r : reactors())
        r->rxAppUnloadAborted(module);
      return false;
    }
    OdString name = module->moduleName();
    for (auto* r : reactors())
      r->rxAppWillBeUnloaded(module);
    module->uninitApp();
    // The object is deleted by unloadModule; the list's reference goes with it.
    it->module.detach();
    m_modules.erase(it);
    odSystemServices()->unloadModule(module);
    for (auto* r : reactors())
      r->rxAppUnloaded(name);
    return true;
  }

  mutable std::recursive_mutex m_lock;
  std::vector<Loaded> m_modules;
  std::vector<OdRxDLinkerReactor*> m_reactors;
};
}

OdRxDynamicLinker* odrxDynamicLinker()
{
  static OdRxDynamicLinker* s = [] {
    OdRxDynamicLinker* d = new OdRxObjectImpl<DynamicLinker>();
    odrxSysRegistry()->putAt(OdString(ODRX_DYNAMIC_LINKER), d);
    return d;
  }();
  return s;
}
