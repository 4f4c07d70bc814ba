// The runtime modules of the kit start: their table in load order, the groups
// the start loads under a condition, their loading through the kit's dynamic
// linker and the record of the required ones that failed.
#pragma once

#include <kernel/KrString.h>

#include <kit/RxModule.h>

#include <functional>
#include <vector>

class CKrResources;

class CKrRuntimeModules
{
public:
  // A runtime module of the kit start, and whether the start needs it.
  struct Module
  {
    const char* name;
    bool required;
  };
  // Every runtime module in load order.
  static const std::vector<Module>& Table();

  // When a group of runtime modules is loaded.
  enum class LoadWhen
  {
    Always,
    NotExiting,
    ConstraintsEnabled,
    // The module's file is there and the program is not exiting.
    CommandsProShipped,
    OmApiEnabled
  };
  // Runtime modules loaded one after the other when the group's condition,
  // asked once before the first of them, holds.
  struct Group
  {
    LoadWhen when;
    bool required;
    std::vector<const wchar_t*> names;
  };
  // The modules every start needs, before the profiles start.
  static const std::vector<Group>& CoreGroups();
  // The command modules, after the profiles and the reactors.
  static const std::vector<Group>& CommandGroups();

  // isExiting tells whether the program has begun to exit.
  explicit CKrRuntimeModules(std::function<bool()> isExiting);

  // Loads a module (as an application, or as a plain module) through the
  // dynamic linker, silently; records a failure of a required one. The module
  // is also kept as the last one loaded until ReleaseLast.
  OdRxModulePtr Load(const CKrString& name, bool required, bool asApp = true);
  // The extra module of the product configuration; a missing file counts as a
  // failed required module.
  void LoadExtra(CKrResources* resources);
  void LoadGroups(const std::vector<Group>& groups, CKrResources* resources);

  OdRxModule* Last() const { return m_last.get(); }
  void ReleaseLast() { m_last.release(); }
  // The names of the required modules that failed since the last ClearFailures.
  const std::vector<CKrString>& Failed() const { return m_failed; }
  void ClearFailures() { m_failed.clear(); }

private:
  bool IsWanted(LoadWhen when, CKrResources* resources) const;

  std::function<bool()> m_isExiting;
  OdRxModulePtr m_last;
  std::vector<CKrString> m_failed;
};
