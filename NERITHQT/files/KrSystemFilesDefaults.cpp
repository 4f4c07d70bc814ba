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

#include <functional>

#include <unistd.h>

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

// An existing folder that belongs to the user and that others cannot write to.
bool isOwnFolder(const CKrString& folder)
{
  const QFileInfo info(folder.toQString());
  return isFolder(folder) && info.ownerId() == ::geteuid() && !(info.permissions() & QFileDevice::WriteOther);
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
  // A folder that others can write to or that is not the user's is replaced too.
  const CKrString current = GetTempPath();
  if (!isOwnFolder(current) || changed)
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

namespace
{
typedef std::vector<CKrString> (CKrSystemFilesImpl::*ListGetter)() const;
typedef void (CKrSystemFilesImpl::*ListSetter)(const std::vector<CKrString>&);

// A stale list keeps its entries and gains the defaults after them; the
// defaults are made (folders created and seeded) only then.
template <class MakeDefaults>
void appendWhenStale(CKrSystemFilesImpl& files, ListGetter get, ListSetter set, MakeDefaults makeDefaults)
{
  std::vector<CKrString> list = (files.*get)();
  if (!isStale(list, files))
    return;
  for (const CKrString& entry : makeDefaults())
    append(list, entry);
  (files.*set)(list);
}

std::vector<CKrString> additionalSupportFolders(const CKrSystemFilesImpl& files)
{
  std::vector<CKrString> folders;
  for (const QString& part : files.SetAdditioinalSupportPaths().toQString().split(QLatin1Char(';'), Qt::SkipEmptyParts))
  {
    CKrString resolved;
    files.ResolveRelativePath(native(CKrString(clean(part + QLatin1Char('/')))), resolved);
    folders.push_back(resolved);
  }
  return folders;
}

// "My Drawings" below the user's documents folder.
CKrString defaultDrawingFolder()
{
  QString documents = hostText(&CKrHostAppServices::getMYDOCUMENTSPREFIX).toQString();
  if (documents.isEmpty())
    documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (documents.isEmpty())
    return CKrString();
  const QString folder = native(QStringLiteral("%1/My Drawings/").arg(documents));
  if (!isFolder(folder))
    QDir().mkpath(folder);
  return CKrString(folder);
}

// Notes the system's temporary folder in the fixed profile and tells whether
// it differs from the one noted at the last start.
bool systemTempFolderChanged()
{
  CKrProfileManager* profiles = profileManager();
  CKrProfile* fixed = profiles ? profiles->ProfileGetFixed() : nullptr;
  CKrSettings* settings = fixed ? fixed->GetSettings() : nullptr;
  if (!settings)
    return false;
  const CKrString group(L"system");
  const CKrString key(L"previous_temppath");
  const QString current = KrUserTempRoot();
  QString previous;
  OdResBufPtr value = settings->Read(group, key, CKrSettings::kValueString);
  if (!value.isNull() && value->restype() == OdResBuf::kRtString)
    previous = CKrString(value->getString()).toQString();
  settings->Write(group, key, OdResBuf::newRb(OdResBuf::kRtString, CKrString(current).toOdString()));
  return previous.compare(current, Qt::CaseInsensitive) != 0;
}

void buildAutosavePath(CKrSystemFilesImpl& files)
{
  const CKrString current = files.GetAutosavePath();
  if (isOwnFolder(current))
  {
    // Written back so that the variable ends in exactly one separator.
    assignVariable([&] { files.SetAutosavePath(current); });
    return;
  }
  const CKrString folder = userTempFolder(QStringLiteral("_autosave"));
  makeOwnFolder(folder);
  assignVariable([&] { files.SetAutosavePath(folder); });
}

void buildFontMap(CKrSystemFilesImpl& files)
{
  if (!isFile(files.GetFontFileMap()))
    files.SetFontFileMap(CKrString());
  if (files.GetFontFileMap().isEmpty())
    files.SetFontFileMap(findFile(CKrSystemFilesImpl::s_DefaultValues.fontMap.c_str(), kFindFontMap));
}

void setWhenEmpty(CKrSystemFilesImpl& files, CKrString (CKrSystemFilesImpl::*get)() const,
                  void (CKrSystemFilesImpl::*set)(const CKrString&), const CKrString& value)
{
  if ((files.*get)().isEmpty())
    (files.*set)(value);
}

// The first drawing folder (with its separator), or empty when there is none.
CKrString firstDrawingFolder(const CKrSystemFilesImpl& files)
{
  const std::vector<CKrString> drawings = files.GetDrawingsPath();
  return drawings.empty() ? CKrString() : drawings.front();
}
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
  const Paths& user = s_UserPaths;
  const Paths& shipped = s_DefaultPaths;
  bool tempChanged = false;
  typedef CKrSystemFilesImpl F;

  const std::vector<std::function<void()>> groups = {
      // Search folders.
      [&] {
        appendWhenStale(*this, &F::GetSupportPath, &F::SetSupportPath, [&] {
          std::vector<CKrString> entries{
              BuildPath(user.support, shipped.support, true, systemFolders, true),
              native(CKrString(clean(appDir + QLatin1Char('/') + shipped.support.toQString())))};
          for (const CKrString& folder : additionalSupportFolders(*this))
            entries.push_back(folder);
          return entries;
        });
      },
      [&] {
        appendWhenStale(*this, &F::GetDrawingBorderPaths, &F::SetDrawingBorderPaths, [&] {
          return std::vector<CKrString>{
              BuildPath(user.drawingBorders, shipped.drawingBorders, true, systemFolders, false)};
        });
      },
      [&] {
        appendWhenStale(*this, &F::GetTitleBlockPaths, &F::SetTitleBlockPaths, [&] {
          return std::vector<CKrString>{BuildPath(user.titleBlocks, shipped.titleBlocks, true, systemFolders, false)};
        });
      },
      [&] {
        appendWhenStale(*this, &F::GetMenusPath, &F::SetMenusPath, [&] {
          return std::vector<CKrString>{BuildPath(user.menus, shipped.menus, false, false, true)};
        });
      },
      [&] {
        appendWhenStale(*this, &F::GetFontsPath, &F::SetFontsPath, [&] {
          return std::vector<CKrString>{
              native(CKrString(clean(appDir + QLatin1Char('/') + shipped.fonts.toQString()) + QLatin1Char('/'))),
              BuildPath(user.fonts, shipped.fonts, false, systemFolders, true)};
        });
      },
      // Style folders with their language tables.
      [&] {
        if (isStale(GetPlotStyleTablesPath()))
          buildLanguageTable(m_plotStyleTablesPath,
                             BuildPath(user.printStyles, shipped.printStyles, true, printStyles, true),
                             user.printStyles, printStyles);
      },
      [&] {
        if (isStale(GetMultilineStylePath()))
          buildLanguageTable(m_multilineStylePath,
                             BuildPath(user.multilineStyles, shipped.multilineStyles, true, drawingSupport, true),
                             user.multilineStyles, drawingSupport);
      },
      [&] {
        if (isStale(GetLinetypesPath()))
          buildLanguageTable(m_linetypesPath,
                             BuildPath(user.linetypes, shipped.linetypes, true, drawingSupport, true),
                             user.linetypes, drawingSupport);
      },
      [&] {
        appendWhenStale(*this, &F::GetDrawingsPath, &F::SetDrawingsPath,
                        [] { return std::vector<CKrString>{defaultDrawingFolder()}; });
      },
      // Temporary folder and help file.
      [&] { tempChanged = systemTempFolderChanged(); },
      [&] { buildTempPath(tempChanged); },
      [&] { buildHelpFile(); },
      // Output in the first drawing folder.
      [&] {
        const CKrString plotFile = GetPlotFile();
        const CKrString drawings = firstDrawingFolder(*this);
        if ((plotFile.isEmpty() || !QFileInfo::exists(plotFile.toQString())) && !drawings.isEmpty())
          SetPlotFile(drawings + L".");
      },
      [&] {
        if (isStale(GetWBLOCKPath()) && !firstDrawingFolder(*this).isEmpty())
          SetWBLOCKPath(firstDrawingFolder(*this));
      },
      [&] { buildAutosavePath(*this); },
      [&] {
        if (isStale(GetAliasPath()))
          buildLanguageTable(m_aliasPath, BuildPath(user.alias, shipped.alias, true, false, true), user.alias,
                             false);
      },
      [&] {
        appendWhenStale(*this, &F::GetWorkspacePath, &F::SetWorkspacePath, [&] {
          return std::vector<CKrString>{BuildPath(user.workspace, shipped.workspace, true, false, true)};
        });
      },
      // Editor, dictionaries and fonts.
      [&] { setWhenEmpty(*this, &F::GetTextEditor, &F::SetTextEditor, s_DefaultValues.textEditor); },
      [&] { setWhenEmpty(*this, &F::GetMainDictionary, &F::SetMainDictionary, s_DefaultValues.mainDictionary); },
      [&] {
        if (GetCustomDictionary().isEmpty())
          SetCustomDictionary(findFile(s_DefaultValues.customDictionary.c_str(), kFindAnyFile));
      },
      [&] { setWhenEmpty(*this, &F::GetAltFontFile, &F::SetAltFontFile, s_DefaultValues.altFontFile); },
      [&] { buildFontMap(*this); },
      // Menu files and whatever is still empty.
      [&] { buildMenuFileTable(); },
      [&] { setWhenEmpty(*this, &F::GetEnterpriseMenuFile, &F::SetEnterpriseMenuFile, L"."); },
      [&] { fillEmptyLocations(); },
      [&] {
        if (isStale(GetTemplateDWGPath()))
          buildTemplateTable(drawingSupport);
      },
      [&] {
        const CKrString userData = BuildPath(CKrString(), CKrString(), false, false, true);
        if (userData.isEmpty())
          return;
        if (GetTempXRefPath().isEmpty())
          assignVariable([&] { SetTempXRefPath(userData); });
        if (m_textureMapPath.empty())
          SetTextureMapPath({userData});
        setWhenEmpty(*this, &F::GetAltTabletMenuFile, &F::SetAltTabletMenuFile, userData);
      },
      [&] {
        if (!isFolder(GetVSTATemplatesPath()))
          SetVSTATemplatesPath(CKrString(clean(appDir + QStringLiteral("/../VSTATemplates"))));
      },
      [&] {
        if (isStale(GetXRefPath()) && !firstDrawingFolder(*this).isEmpty())
          SetXRefPath(firstDrawingFolder(*this));
      },
  };
  for (const std::function<void()>& group : groups)
  {
    group();
    progress.step();
  }
  if (withPrintSettings)
  {
    if (isStale(GetPrintSettingsPath()))
      SetPrintSettingsPath(BuildPath(user.printSettings, shipped.printSettings, true, drawingSupport, true));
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
