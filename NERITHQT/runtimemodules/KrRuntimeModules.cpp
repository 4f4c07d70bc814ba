/*
 * Loads the kit's runtime modules in groups and notes which required ones failed. LoadGroups walks
 * a list from CoreGroups or CommandGroups, asks IsWanted about each group and passes the names to
 * Load. Load and LoadExtra add to one failure list, which grows until ClearFailures, so a caller
 * can run several lists and then look at Failed once.
 */
#include "runtimemodules/KrRuntimeModules.h"

#include <kernel/KrResources.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

const std::vector<CKrRuntimeModules::Module>& CKrRuntimeModules::Table()
{
  // This table loads nothing by itself. LoadGroups goes by the groups below, which repeat the name
  // and the required flag, so a module listed only here, such as ThreadPool, is not loaded by
  // them.
  static const std::vector<Module> modules = {
      {"PdfModuleVI", false},   {"TD_DgnUnderlay", false}, {"KrAuxCommands", false},  {"KRGripPoints", true},
      {"KRProperties", true},   {"KRCurves", true},        {"TD_DynBlocks", true},    {"KREvalWatcher", true},
      {"KrCIP", false},         {"KrConstraints", false},  {"KRCommandsPro", false},  {"omApi", false},
      {"KRCommands", true},     {"KRDimCommands", true},   {"KrDgnIn", false},        {"KrBonusTools", false},
      {"KrLispFuncs", false},   {"KrBentText", false},     {"KrStandards", false},    {"KrDesignResources", false},
      {"KrCharMap", true},      {"ThreadPool", false},     {"RxRasterServices", false}};
  return modules;
}

const std::vector<CKrRuntimeModules::Group>& CKrRuntimeModules::CoreGroups()
{
  static const std::vector<Group> groups = {
      {LoadWhen::Always, true, {L"KRGripPoints", L"KRProperties", L"KRCurves", L"TD_DynBlocks", L"KREvalWatcher"}}};
  return groups;
}

const std::vector<CKrRuntimeModules::Group>& CKrRuntimeModules::CommandGroups()
{
  static const std::vector<Group> groups = {
      {LoadWhen::ConstraintsEnabled, false, {L"KrConstraints"}},
      {LoadWhen::CommandsProShipped, false, {L"KRCommandsPro"}},
      {LoadWhen::OmApiEnabled, false, {L"omApi"}},
      {LoadWhen::Always, true, {L"KRCommands", L"KRDimCommands"}},
      {LoadWhen::NotExiting, false, {L"KrDgnIn"}},
      {LoadWhen::NotExiting, false, {L"KrBonusTools", L"KrLispFuncs", L"KrBentText"}},
      {LoadWhen::Always, false, {L"KrStandards"}},
      {LoadWhen::NotExiting, false, {L"KrDesignResources"}},
      {LoadWhen::Always, true, {L"KrCharMap"}}};
  return groups;
}

CKrRuntimeModules::CKrRuntimeModules(std::function<bool()> isExiting) : m_isExiting(std::move(isExiting)) {}

OdRxModulePtr CKrRuntimeModules::Load(const CKrString& name, bool required, bool asApp)
{
  OdRxDynamicLinker* linker = odrxDynamicLinker();
  // The result replaces the last module even when it is null, so after a failed load Last answers
  // null and not the module before it.
  m_last = asApp ? linker->loadApp(name, true) : linker->loadModule(name, true);
  if (!m_last && required)
    m_failed.push_back(name);
  return m_last;
}

void CKrRuntimeModules::LoadExtra(CKrResources* resources)
{
  const CKrString extra = resources ? resources->GetExtraModuleFileName() : CKrString();
  if (extra.isEmpty())
    return;
  const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(extra.toQString());
  // The file is looked for under its full name, but the linker gets the path without its last
  // three characters: "Extra.tx" is loaded as "Extra".
  if (!QFile::exists(path))
    m_failed.push_back(extra);
  else
    Load(CKrString(path.left(path.size() - 3)), true);
}

bool CKrRuntimeModules::IsWanted(LoadWhen when, CKrResources* resources) const
{
  // Without a callback the program counts as not exiting. The question is put anew for each group,
  // so an exit that begins during the loading stops the later groups that depend on it.
  const bool exiting = m_isExiting && m_isExiting();
  switch (when)
  {
  case LoadWhen::Always: return true;
  case LoadWhen::NotExiting: return !exiting;
  case LoadWhen::ConstraintsEnabled: return resources && resources->IsConstraintsEnabled();
  case LoadWhen::CommandsProShipped:
    return QFile::exists(QCoreApplication::applicationDirPath() + QStringLiteral("/KRCommandsPro.tx")) && !exiting;
  case LoadWhen::OmApiEnabled: return resources && resources->IsOMAPIEnabled();
  }
  return false;
}

void CKrRuntimeModules::LoadGroups(const std::vector<Group>& groups, CKrResources* resources)
{
  // A module that fails does not stop the ones after it.
  for (const Group& group : groups)
    if (IsWanted(group.when, resources))
      for (const wchar_t* name : group.names)
        Load(name, group.required);
}
