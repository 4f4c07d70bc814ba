// Defaults of empty or stale file locations and the per-language default tables.
#include "files/KrSystemFilesImpl.h"

#include "files/KrFilesSupport.h"
#include "files/KrSharedFolders.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrAppDataProgress.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSettings.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>

using namespace KrFiles;

namespace
{
constexpr int kFirstLanguageId = 1;
constexpr int kLastLanguageId = 20;
constexpr int kFallbackLanguageId = 2;
constexpr int kNoLanguageId = -1;
constexpr int kFindAnyFile = 0;
constexpr int kFindFontMap = 8;

bool isStale(const std::vector<CKrString>& list, const CKrSystemFilesImpl& files)
{
  return list.empty() || !files.CheckPathsExist(list);
}

bool isStale(const CKrString& folder) { return !isFolder(folder); }

void append(std::vector<CKrString>& list, const CKrString& entry)
{
  // A folder that could not be computed (no configuration folder) is not
  // listed. Entries are kept in the getters' form, so that a default appended
  // again by a later run repeats an earlier entry exactly and is dropped when
  // the list is read back.
  if (!entry.isEmpty())
    list.push_back(folderValue(entry));
}

QString productFolderName()
{
  const CKrResources* resources = GetKrResources();
  return resources ? resources->GetProductFolderName().toQString() : QString();
}

// A folder of the user's own below the user's cache folder, made when missing
// and readable by the user only: temporary and autosave files never go to a
// folder that other users can write to.
CKrString userTempFolder(const QString& suffix)
{
  const QString name = productFolderName() + QLatin1Char('_') + CKrUtilsBase::getUserName().toQString() + suffix;
  return native(KrUserTempRoot() + QLatin1Char('/') + name);
}

void makeOwnFolder(const CKrString& folder)
{
  const QString path = folder.toQString();
  if (path.isEmpty() || isFolder(path) || !QDir().mkpath(path))
    return;
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

CKrString findFile(const wchar_t* name, int hint)
{
  CKrString found;
  if (CKrSystemServices* hub = GetKrSystemServices())
    found = hub->FindFile(name, false, nullptr, hint);
  return found.isEmpty() ? CKrString(name) : found;
}

CKrString hostText(OdString (CKrHostAppServices::*getter)() const)
{
  CKrHostAppServices* services = hostAppServices();
  return services ? CKrString((services->*getter)()) : CKrString();
}

// A variable that refuses a default keeps its value; nothing is reported.
template <class Assignment>
void assignVariable(Assignment assignment)
{
  try
  {
    assignment();
  }
  catch (const OdError&)
  {
  }
}

CKrMigrationSettings migrationSettings()
{
  CKrProfileManager* profiles = profileManager();
  return profiles ? profiles->GetMigrationSettings() : CKrMigrationSettings();
}

class ProgressSteps
{
public:
  explicit ProgressSteps(int steps) : m_progress(GetKrAppDataProgress())
  {
    if (!m_progress)
      return;
    m_progress->setSteps(steps);
    m_progress->startManager();
  }
  ~ProgressSteps()
  {
    if (m_progress)
      m_progress->finishManager();
  }
  void step()
  {
    if (m_progress)
      m_progress->updateProgressbar();
  }

private:
  CKrAppDataProgress* m_progress;
};
}

bool CKrSystemFilesImpl::CheckPathsExist(const std::vector<CKrString>& folders) const
{
  for (const CKrString& folder : folders)
    if (!isFolder(folder))
      return false;
  return true;
}

void CKrSystemFilesImpl::ResolveRelativePath(const CKrString& path, CKrString& result) const
{
  QString text = path.toQString();
  if (QDir::isRelativePath(text))
    text = clean(applicationDir() + QLatin1Char('/') + text);
  result = native(CKrString(text));
}

CKrString CKrSystemFilesImpl::BuildLanguagePath(const CKrString& userFolder, int languageId, bool previousVersion)
{
  const CKrString base = GetPath(kConfigurationPath, true, true, previousVersion);
  if (base.isEmpty())
    return CKrString();
  const QString folder = native(base.toQString() + QLatin1Char('/') + userFolder.toQString());
  if (!isFolder(folder))
    return CKrString();
  for (int id : {languageId, kFallbackLanguageId})
  {
    const QString candidate =
        native(clean(folder + QLatin1Char('/') + languageFolder(&id).toQString()) + QLatin1Char('/'));
    if (isFolder(candidate))
      return CKrString(candidate);
  }
  return CKrString(folder);
}

CKrString CKrSystemFilesImpl::BuildHelpFilePath(const CKrString& folder, int languageId)
{
  QString path = folder.toQString();
  if (languageId != kNoLanguageId)
    path += languageFolder(&languageId).toQString();
  path = native(path);
  if (!isFolder(path))
    return CKrString();
  const QDir dir(path);
  const QStringList names = dir.entryList(QStringList() << QStringLiteral("*.qhc"),
                                          QDir::Files | QDir::NoSymLinks, QDir::NoSort);
  if (names.isEmpty())
    return CKrString();
  return native(CKrString(dir.absolutePath() + QLatin1Char('/') + names.first()));
}

void CKrSystemFilesImpl::buildLanguageTable(LanguageValue& value, const CKrString& first,
                                            const CKrString& userFolder, bool previousVersion)
{
  value.defaults[0] = first;
  for (int id = kFirstLanguageId; id <= kLastLanguageId; ++id)
  {
    const CKrString candidate = BuildLanguagePath(userFolder, id, previousVersion);
    if (candidate != first)
      value.defaults[id] = candidate;
  }
}

void CKrSystemFilesImpl::buildTempPath(bool changed)
{
  const CKrString current = GetTempPath();
  if (current.isEmpty() || !isFolder(current) || changed)
    SetTempPath(userTempFolder(QStringLiteral("_temp")));
  makeOwnFolder(GetTempPath());
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->LockTempFolder(GetTempPath());
}

void CKrSystemFilesImpl::buildHelpFile()
{
  const CKrString current = GetHelpFile();
  if (!current.isEmpty() && !isFile(current))
    SetHelpFile(CKrString());
  const QString resources = clean(applicationDir() + QStringLiteral("/../Resources/"));
  CKrString chosen;
  if (CKrProfileManager* profiles = profileManager())
    if (CKrProfile* profile = profiles->ProfileGetCurrent())
      if (CKrPreferences* preferences = profile->GetPreferences())
        if (CKrPreferencesSystem* system = preferences->System())
          chosen = system->GetHelpFileName();
  if (!chosen.isEmpty())
  {
    SetHelpFile(native(CKrString(resources + QLatin1Char('/') + chosen.toQString())));
    return;
  }
  CKrString first = BuildHelpFilePath(resources, 0);
  if (first.isEmpty())
    first = BuildHelpFilePath(resources, kFallbackLanguageId);
  if (first.isEmpty())
    first = BuildHelpFilePath(resources, kNoLanguageId);
  m_helpFile.defaults[0] = first;
  for (int id = kFirstLanguageId; id <= kLastLanguageId; ++id)
  {
    const CKrString candidate = BuildHelpFilePath(resources, id);
    if (candidate.isEmpty())
      continue;
    if (first.isEmpty())
    {
      first = candidate;
      m_helpFile.defaults[id] = candidate;
    }
    else if (candidate != first)
    {
      m_helpFile.defaults[id] = candidate;
    }
  }
}

void CKrSystemFilesImpl::buildMenuFileTable()
{
  const QString menus = BuildPath(s_UserPaths.menus, s_DefaultPaths.menus, true, false, true).toQString();
  const QString mainFile = GetKrResources() ? GetKrResources()->GetMainUIFileName().toQString() : QString();
  const int system = 0;
  const int fallback = kFallbackLanguageId;
  const QString primary = menus + QLatin1Char('/') + languageFolder(&system).toQString();
  const QString secondary = menus + QLatin1Char('/') + languageFolder(&fallback).toQString();
  const QString folder = isFolder(primary) ? primary : secondary;
  const CKrString first(clean(native(folder + QLatin1Char('/') + mainFile)));
  m_menuFile.defaults[0] = first;
  for (int id = kFirstLanguageId; id <= kLastLanguageId; ++id)
  {
    const CKrString candidate =
        native(CKrString(BuildLanguagePath(s_UserPaths.menus, id, false).toQString() + mainFile));
    if (candidate != first)
      m_menuFile.defaults[id] = candidate;
  }
}

void CKrSystemFilesImpl::buildTemplateTable(bool previousVersion)
{
  const CKrString templates =
      BuildPath(s_UserPaths.templates, s_DefaultPaths.templates, true, previousVersion, true);
  QString language = languageFolder(nullptr).toQString();
  while (language.startsWith(QLatin1Char('\\')))
    language.remove(0, 1);
  while (language.startsWith(QLatin1Char('/')))
    language.remove(0, 1);
  const QString localised = templates.toQString() + language;
  m_templateDWGPath.defaults[0] = !localised.isEmpty() && isFolder(localised) ? CKrString(localised) : templates;
  for (int id = kFirstLanguageId; id <= kLastLanguageId; ++id)
  {
    const CKrString candidate = BuildLanguagePath(s_UserPaths.templates, id, previousVersion);
    if (candidate != templates)
      m_templateDWGPath.defaults[id] = candidate;
  }
}

void CKrSystemFilesImpl::fillEmptyLocations()
{
  const CKrString userData = BuildPath(CKrString(), CKrString(), false, false, true);
  if (userData.isEmpty())
    return;
  const std::vector<CKrString> userDataList{userData};
  if (m_driversPath.empty())
    SetDriversPath(userDataList);
  struct TextLocation
  {
    CKrString (CKrSystemFilesImpl::*get)() const;
    void (CKrSystemFilesImpl::*set)(const CKrString&);
  };
  const TextLocation texts[] = {
      {&CKrSystemFilesImpl::GetMenuFile, &CKrSystemFilesImpl::SetMenuFile},
      {&CKrSystemFilesImpl::GetCustomIconPath, &CKrSystemFilesImpl::SetCustomIconPath},
      {&CKrSystemFilesImpl::GetDefaultInternetURL, &CKrSystemFilesImpl::SetDefaultInternetURL},
      {&CKrSystemFilesImpl::GetTextEditor, &CKrSystemFilesImpl::SetTextEditor},
      {&CKrSystemFilesImpl::GetMainDictionary, &CKrSystemFilesImpl::SetMainDictionary},
      {&CKrSystemFilesImpl::GetCustomDictionary, &CKrSystemFilesImpl::SetCustomDictionary},
      {&CKrSystemFilesImpl::GetAltFontFile, &CKrSystemFilesImpl::SetAltFontFile},
      {&CKrSystemFilesImpl::GetFontFileMap, &CKrSystemFilesImpl::SetFontFileMap},
      {&CKrSystemFilesImpl::GetPrintFile, &CKrSystemFilesImpl::SetPrintFile},
      {&CKrSystemFilesImpl::GetPrintSpoolExecutable, &CKrSystemFilesImpl::SetPrintSpoolExecutable},
      {&CKrSystemFilesImpl::GetPostScriptPrologFile, &CKrSystemFilesImpl::SetPostScriptPrologFile},
      {&CKrSystemFilesImpl::GetPrintSpoolerPath, &CKrSystemFilesImpl::SetPrintSpoolerPath},
  };
  for (const TextLocation& location : texts)
    if ((this->*location.get)().isEmpty())
      (this->*location.set)(userData);
  for (std::vector<CKrString>* list : {&m_printerConfigPath, &m_printerDescPath, &m_printerStyleSheetPath,
                                       &m_colorBookPath})
    if (list->empty())
      *list = userDataList;
  if (GetPageSetupOverridesTemplateFile().isEmpty())
    SetPageSetupOverridesTemplateFile(userData);
  if (m_toolPalettePath.empty())
    SetToolPalettePath(userDataList);
  if (GetLogFilePath().isEmpty())
    assignVariable([&] { SetLogFilePath(userData); });
  if (GetPlotLogFilePath().isEmpty())
    SetPlotLogFilePath(userData);
}

void CKrSystemFilesImpl::BuildPaths()
{
  const bool withPrintSettings = GetPlotSettingsStorageType() == 4;
  ProgressSteps progress(withPrintSettings ? 29 : 28);
  const CKrMigrationSettings migration = migrationSettings();
  const bool drawingSupport = migration.GetDrawingSupportFolders();
  const bool systemFolders = migration.GetSystemFolders();
  const bool printStyles = migration.GetPrintStyles();
  const QString appDir = applicationDir();

  // 1. Support folders.
  if (isStale(GetSupportPath(), *this))
  {
    std::vector<CKrString> list = GetSupportPath();
    append(list, BuildPath(s_UserPaths.support, s_DefaultPaths.support, true, systemFolders, true));
    append(list, native(CKrString(clean(appDir + QLatin1Char('/') + s_DefaultPaths.support.toQString()))));
    for (const QString& part :
         m_additionalSupportPaths.toQString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
    {
      CKrString resolved;
      ResolveRelativePath(native(CKrString(clean(part + QLatin1Char('/')))), resolved);
      append(list, resolved);
    }
    SetSupportPath(list);
  }
  progress.step();

  // 2-5. Drawing borders, title blocks, menus and fonts.
  if (isStale(GetDrawingBorderPaths(), *this))
  {
    std::vector<CKrString> list = GetDrawingBorderPaths();
    append(list, BuildPath(s_UserPaths.drawingBorders, s_DefaultPaths.drawingBorders, true, systemFolders, false));
    SetDrawingBorderPaths(list);
  }
  progress.step();
  if (isStale(GetTitleBlockPaths(), *this))
  {
    std::vector<CKrString> list = GetTitleBlockPaths();
    append(list, BuildPath(s_UserPaths.titleBlocks, s_DefaultPaths.titleBlocks, true, systemFolders, false));
    SetTitleBlockPaths(list);
  }
  progress.step();
  if (isStale(GetMenusPath(), *this))
  {
    std::vector<CKrString> list = GetMenusPath();
    append(list, BuildPath(s_UserPaths.menus, s_DefaultPaths.menus, false, false, true));
    SetMenusPath(list);
  }
  progress.step();
  if (isStale(GetFontsPath(), *this))
  {
    std::vector<CKrString> list = GetFontsPath();
    append(list, native(CKrString(clean(appDir + QLatin1Char('/') + s_DefaultPaths.fonts.toQString()) +
                                  QLatin1Char('/'))));
    append(list, BuildPath(s_UserPaths.fonts, s_DefaultPaths.fonts, false, systemFolders, true));
    SetFontsPath(list);
  }
  progress.step();

  // 6-8. Print styles, multiline styles and line styles.
  if (isStale(GetPlotStyleTablesPath()))
    buildLanguageTable(m_plotStyleTablesPath,
                       BuildPath(s_UserPaths.printStyles, s_DefaultPaths.printStyles, true, printStyles, true),
                       s_UserPaths.printStyles, printStyles);
  progress.step();
  if (isStale(GetMultilineStylePath()))
    buildLanguageTable(
        m_multilineStylePath,
        BuildPath(s_UserPaths.multilineStyles, s_DefaultPaths.multilineStyles, true, drawingSupport, true),
        s_UserPaths.multilineStyles, drawingSupport);
  progress.step();
  if (isStale(GetLinetypesPath()))
    buildLanguageTable(m_linetypesPath,
                       BuildPath(s_UserPaths.linetypes, s_DefaultPaths.linetypes, true, drawingSupport, true),
                       s_UserPaths.linetypes, drawingSupport);
  progress.step();

  // 9. Drawing folders, below the user's documents folder.
  if (isStale(GetDrawingsPath(), *this))
  {
    QString documents = hostText(&CKrHostAppServices::getMYDOCUMENTSPREFIX).toQString();
    if (documents.isEmpty())
      documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty())
    {
      const QString folder = native(QStringLiteral("%1/My Drawings/").arg(documents));
      if (!isFolder(folder))
        QDir().mkpath(folder);
      std::vector<CKrString> list = GetDrawingsPath();
      list.emplace_back(folder);
      SetDrawingsPath(list);
    }
  }
  progress.step();

  // 10. Whether the system's temporary folder moved since the last start.
  bool tempChanged = false;
  const QString systemTemp = KrUserTempRoot();
  if (CKrProfileManager* profiles = profileManager())
    if (CKrProfile* fixed = profiles->ProfileGetFixed())
      if (CKrSettings* settings = fixed->GetSettings())
      {
        const CKrString group(L"system");
        const CKrString key(L"previous_temppath");
        QString previous;
        OdResBufPtr value = settings->Read(group, key, CKrSettings::kValueString);
        if (!value.isNull() && value->restype() == OdResBuf::kRtString)
          previous = CKrString(value->getString()).toQString();
        settings->Write(group, key, OdResBuf::newRb(OdResBuf::kRtString, CKrString(systemTemp).toOdString()));
        tempChanged = previous.compare(systemTemp, Qt::CaseInsensitive) != 0;
      }
  progress.step();

  // 11. Temporary folder.
  buildTempPath(tempChanged);
  progress.step();

  // 12. Help file.
  buildHelpFile();
  progress.step();

  // 13-14. Plot file and block-write folder, in the first drawing folder.
  const std::vector<CKrString> drawings = GetDrawingsPath();
  if ((GetPlotFile().isEmpty() || !QFileInfo::exists(GetPlotFile().toQString())) && !drawings.empty())
    SetPlotFile(drawings.front() + L".");
  progress.step();
  if (isStale(GetWBLOCKPath()) && !drawings.empty())
    SetWBLOCKPath(drawings.front());
  progress.step();

  // 15. Autosave folder.
  const CKrString autosave = GetAutosavePath();
  if (!autosave.isEmpty() && isFolder(autosave))
  {
    assignVariable([&] { SetAutosavePath(autosave); });
  }
  else
  {
    const CKrString folder = userTempFolder(QStringLiteral("_autosave"));
    makeOwnFolder(folder);
    assignVariable([&] { SetAutosavePath(folder); });
  }
  progress.step();

  // 16-17. Alias and workspace folders.
  if (isStale(GetAliasPath()))
    buildLanguageTable(m_aliasPath, BuildPath(s_UserPaths.alias, s_DefaultPaths.alias, true, false, true),
                       s_UserPaths.alias, false);
  progress.step();
  if (isStale(GetWorkspacePath(), *this))
  {
    std::vector<CKrString> list = GetWorkspacePath();
    append(list, BuildPath(s_UserPaths.workspace, s_DefaultPaths.workspace, true, false, true));
    SetWorkspacePath(list);
  }
  progress.step();

  // 18-22. Editor, dictionaries and fonts.
  if (GetTextEditor().isEmpty())
    SetTextEditor(s_DefaultValues.textEditor);
  progress.step();
  if (GetMainDictionary().isEmpty())
    SetMainDictionary(s_DefaultValues.mainDictionary);
  progress.step();
  if (GetCustomDictionary().isEmpty())
    SetCustomDictionary(findFile(s_DefaultValues.customDictionary.c_str(), kFindAnyFile));
  progress.step();
  if (GetAltFontFile().isEmpty())
    SetAltFontFile(s_DefaultValues.altFontFile);
  progress.step();
  if (!isFile(GetFontFileMap()))
    SetFontFileMap(CKrString());
  if (GetFontFileMap().isEmpty())
    SetFontFileMap(findFile(s_DefaultValues.fontMap.c_str(), kFindFontMap));
  progress.step();

  // 23-25. Menu file table, enterprise menu file and the remaining empty locations.
  buildMenuFileTable();
  progress.step();
  if (GetEnterpriseMenuFile().isEmpty())
    SetEnterpriseMenuFile(L".");
  progress.step();
  fillEmptyLocations();
  progress.step();

  // 26. Template folder.
  if (isStale(GetTemplateDWGPath()))
    buildTemplateTable(drawingSupport);
  progress.step();

  // 27-29. Reference, texture and tablet locations, programming templates, references.
  const CKrString userData = BuildPath(CKrString(), CKrString(), false, false, true);
  if (!userData.isEmpty())
  {
    if (GetTempXRefPath().isEmpty())
      assignVariable([&] { SetTempXRefPath(userData); });
    if (m_textureMapPath.empty())
      SetTextureMapPath({userData});
    if (GetAltTabletMenuFile().isEmpty())
      SetAltTabletMenuFile(userData);
  }
  progress.step();
  if (GetVSTATemplatesPath().isEmpty() || !isFolder(GetVSTATemplatesPath()))
    SetVSTATemplatesPath(CKrString(clean(appDir + QStringLiteral("/../VSTATemplates"))));
  progress.step();
  if (isStale(GetXRefPath()) && !drawings.empty())
    SetXRefPath(drawings.front());
  progress.step();

  // 30. Print settings folder.
  if (withPrintSettings)
  {
    if (isStale(GetPrintSettingsPath()))
      SetPrintSettingsPath(
          BuildPath(s_UserPaths.printSettings, s_DefaultPaths.printSettings, true, drawingSupport, true));
    progress.step();
  }
}

void CKrSystemFilesImpl::PostBuildPaths()
{
  if (GetSmartNewTemplateFile().isEmpty())
  {
    const QString path =
        GetTemplateDWGPath().toQString() + hostText(&CKrHostAppServices::getZPCTEMPLATE).toQString();
    if (QFileInfo(path).isFile())
      SetSmartNewTemplateFile(CKrString(native(path)));
  }
  if (GetFontFileMap() == s_DefaultValues.fontMap)
  {
    const QString path = native(clean(applicationDir() + QStringLiteral("/../Fonts/")) + QLatin1Char('/') +
                                s_DefaultValues.fontMap.toQString());
    if (QFileInfo(path).isFile())
      SetFontFileMap(CKrString(path));
  }
}
