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

// The steps of BuildPaths, one location (or one small family) each, and what
// they share: the migrated categories and whether the system's temporary
// folder moved, which one step finds and the next uses.
struct CKrSystemFilesImpl::PathDefaults
{
  typedef CKrSystemFilesImpl F;
  typedef void (*Step)(PathDefaults&);

  F& files;
  const Paths& user;
  const Paths& shipped;
  const bool drawingSupport;
  const bool systemFolders;
  const bool printStyles;
  const QString appDir;
  bool tempChanged = false;

  PathDefaults(F& target, const CKrMigrationSettings& migration)
      : files(target), user(s_UserPaths), shipped(s_DefaultPaths),
        drawingSupport(migration.GetDrawingSupportFolders()), systemFolders(migration.GetSystemFolders()),
        printStyles(migration.GetPrintStyles()), appDir(applicationDir())
  {
  }

  // Search folders.
  static void supportPath(PathDefaults& s)
  {
    appendWhenStale(s.files, &F::GetSupportPath, &F::SetSupportPath, [&] {
      std::vector<CKrString> entries{
          s.files.BuildPath(s.user.support, s.shipped.support, true, s.systemFolders, true),
          native(CKrString(clean(s.appDir + QLatin1Char('/') + s.shipped.support.toQString())))};
      for (const CKrString& folder : additionalSupportFolders(s.files))
        entries.push_back(folder);
      return entries;
    });
  }
  static void drawingBorderPaths(PathDefaults& s)
  {
    appendWhenStale(s.files, &F::GetDrawingBorderPaths, &F::SetDrawingBorderPaths, [&] {
      return std::vector<CKrString>{
          s.files.BuildPath(s.user.drawingBorders, s.shipped.drawingBorders, true, s.systemFolders, false)};
    });
  }
  static void titleBlockPaths(PathDefaults& s)
  {
    appendWhenStale(s.files, &F::GetTitleBlockPaths, &F::SetTitleBlockPaths, [&] {
      return std::vector<CKrString>{
          s.files.BuildPath(s.user.titleBlocks, s.shipped.titleBlocks, true, s.systemFolders, false)};
    });
  }
  static void menusPath(PathDefaults& s)
  {
    appendWhenStale(s.files, &F::GetMenusPath, &F::SetMenusPath, [&] {
      return std::vector<CKrString>{s.files.BuildPath(s.user.menus, s.shipped.menus, false, false, true)};
    });
  }
  static void fontsPath(PathDefaults& s)
  {
    appendWhenStale(s.files, &F::GetFontsPath, &F::SetFontsPath, [&] {
      return std::vector<CKrString>{
          native(CKrString(clean(s.appDir + QLatin1Char('/') + s.shipped.fonts.toQString()) + QLatin1Char('/'))),
          s.files.BuildPath(s.user.fonts, s.shipped.fonts, false, s.systemFolders, true)};
    });
  }

  // Style folders with their language tables.
  static void languageTable(PathDefaults& s, LanguageValue& value, const CKrString& userFolder,
                            const CKrString& shippedFolder, bool previousVersion)
  {
    s.files.buildLanguageTable(value, s.files.BuildPath(userFolder, shippedFolder, true, previousVersion, true),
                               userFolder, previousVersion);
  }
  static void plotStyleTablesPath(PathDefaults& s)
  {
    if (isStale(s.files.GetPlotStyleTablesPath()))
      languageTable(s, s.files.m_plotStyleTablesPath, s.user.printStyles, s.shipped.printStyles, s.printStyles);
  }
  static void multilineStylePath(PathDefaults& s)
  {
    if (isStale(s.files.GetMultilineStylePath()))
      languageTable(s, s.files.m_multilineStylePath, s.user.multilineStyles, s.shipped.multilineStyles,
                    s.drawingSupport);
  }
  static void linetypesPath(PathDefaults& s)
  {
    if (isStale(s.files.GetLinetypesPath()))
      languageTable(s, s.files.m_linetypesPath, s.user.linetypes, s.shipped.linetypes, s.drawingSupport);
  }
  static void drawingsPath(PathDefaults& s)
  {
    appendWhenStale(s.files, &F::GetDrawingsPath, &F::SetDrawingsPath,
                    [] { return std::vector<CKrString>{defaultDrawingFolder()}; });
  }

  // Temporary folder and help file.
  static void systemTempFolder(PathDefaults& s) { s.tempChanged = systemTempFolderChanged(); }
  static void tempPath(PathDefaults& s) { s.files.buildTempPath(s.tempChanged); }
  static void helpFile(PathDefaults& s) { s.files.buildHelpFile(); }

  // Output in the first drawing folder.
  static void plotFile(PathDefaults& s)
  {
    const CKrString plotFile = s.files.GetPlotFile();
    const CKrString drawings = firstDrawingFolder(s.files);
    if ((plotFile.isEmpty() || !QFileInfo::exists(plotFile.toQString())) && !drawings.isEmpty())
      s.files.SetPlotFile(drawings + L".");
  }
  static void wblockPath(PathDefaults& s)
  {
    if (isStale(s.files.GetWBLOCKPath()) && !firstDrawingFolder(s.files).isEmpty())
      s.files.SetWBLOCKPath(firstDrawingFolder(s.files));
  }
  static void autosavePath(PathDefaults& s) { buildAutosavePath(s.files); }
  static void aliasPath(PathDefaults& s)
  {
    if (isStale(s.files.GetAliasPath()))
      languageTable(s, s.files.m_aliasPath, s.user.alias, s.shipped.alias, false);
  }
  static void workspacePath(PathDefaults& s)
  {
    appendWhenStale(s.files, &F::GetWorkspacePath, &F::SetWorkspacePath, [&] {
      return std::vector<CKrString>{s.files.BuildPath(s.user.workspace, s.shipped.workspace, true, false, true)};
    });
  }

  // Editor, dictionaries and fonts.
  static void textEditor(PathDefaults& s)
  {
    setWhenEmpty(s.files, &F::GetTextEditor, &F::SetTextEditor, s_DefaultValues.textEditor);
  }
  static void mainDictionary(PathDefaults& s)
  {
    setWhenEmpty(s.files, &F::GetMainDictionary, &F::SetMainDictionary, s_DefaultValues.mainDictionary);
  }
  static void customDictionary(PathDefaults& s)
  {
    if (s.files.GetCustomDictionary().isEmpty())
      s.files.SetCustomDictionary(findFile(s_DefaultValues.customDictionary.c_str(), kFindAnyFile));
  }
  static void altFontFile(PathDefaults& s)
  {
    setWhenEmpty(s.files, &F::GetAltFontFile, &F::SetAltFontFile, s_DefaultValues.altFontFile);
  }
  static void fontMap(PathDefaults& s) { buildFontMap(s.files); }

  // Menu files and whatever is still empty.
  static void menuFileTable(PathDefaults& s) { s.files.buildMenuFileTable(); }
  static void enterpriseMenuFile(PathDefaults& s)
  {
    setWhenEmpty(s.files, &F::GetEnterpriseMenuFile, &F::SetEnterpriseMenuFile, L".");
  }
  static void emptyLocations(PathDefaults& s) { s.files.fillEmptyLocations(); }
  static void templatePath(PathDefaults& s)
  {
    if (isStale(s.files.GetTemplateDWGPath()))
      s.files.buildTemplateTable(s.drawingSupport);
  }
  static void userDataLocations(PathDefaults& s)
  {
    const CKrString userData = s.files.BuildPath(CKrString(), CKrString(), false, false, true);
    if (userData.isEmpty())
      return;
    if (s.files.GetTempXRefPath().isEmpty())
      assignVariable([&] { s.files.SetTempXRefPath(userData); });
    if (s.files.m_textureMapPath.empty())
      s.files.SetTextureMapPath({userData});
    setWhenEmpty(s.files, &F::GetAltTabletMenuFile, &F::SetAltTabletMenuFile, userData);
  }
  static void vstaTemplatesPath(PathDefaults& s)
  {
    if (!isFolder(s.files.GetVSTATemplatesPath()))
      s.files.SetVSTATemplatesPath(CKrString(clean(s.appDir + QStringLiteral("/../VSTATemplates"))));
  }
  static void xrefPath(PathDefaults& s)
  {
    if (isStale(s.files.GetXRefPath()) && !firstDrawingFolder(s.files).isEmpty())
      s.files.SetXRefPath(firstDrawingFolder(s.files));
  }
  // Only for the plot library's storage type 4.
  static void printSettingsPath(PathDefaults& s)
  {
    if (isStale(s.files.GetPrintSettingsPath()))
      s.files.SetPrintSettingsPath(
          s.files.BuildPath(s.user.printSettings, s.shipped.printSettings, true, s.drawingSupport, true));
  }

  // Every step in its order; each advances the progress bar by one.
  static const std::vector<Step>& steps()
  {
    static const std::vector<Step> table = {
        // Search folders, style folders and drawings.
        supportPath, drawingBorderPaths, titleBlockPaths, menusPath, fontsPath, plotStyleTablesPath,
        multilineStylePath, linetypesPath, drawingsPath,
        // Temporary folder, help file, output folders, alias and workspace.
        systemTempFolder, tempPath, helpFile, plotFile, wblockPath, autosavePath, aliasPath, workspacePath,
        // Editor, dictionaries and fonts.
        textEditor, mainDictionary, customDictionary, altFontFile, fontMap,
        // Menu files and whatever is still empty.
        menuFileTable, enterpriseMenuFile, emptyLocations, templatePath, userDataLocations, vstaTemplatesPath,
        xrefPath};
    return table;
  }
};

void CKrSystemFilesImpl::BuildPaths()
{
  const bool withPrintSettings = GetPlotSettingsStorageType() == 4;
  ProgressSteps progress(withPrintSettings ? 29 : 28);
  PathDefaults state(*this, migrationSettings());
  std::vector<PathDefaults::Step> steps = PathDefaults::steps();
  if (withPrintSettings)
    steps.push_back(&PathDefaults::printSettingsPath);
  for (PathDefaults::Step step : steps)
  {
    step(state);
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
