// The locations themselves, their store in the settings group "files" and the
// configuration folder.
#include "files/KrSystemFilesImpl.h"

#include "files/KrFilesSupport.h"

#include <kernel/KrHostAppServices.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrSettings.h>
#include <kernel/KrUtils.h>

#include <kit/OdError.h>
#include <kit/ResBuf.h>

#include <maker/KrExport.h>

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

using namespace KrFiles;

namespace
{
// Written as a constant because its table row carries no member pointer. Load and Save recognise
// the log file folder by that lack of pointers, not by comparing this key.
const wchar_t kLogFilePathKey[] = L"log_file_path";
// Shared by the table in keyedLocations() and by the comparisons in Load and Save. All three must
// use the same text, or the storage type test would no longer find its row.
const wchar_t kPrintSettingsPathKey[] = L"print_settings_path";
constexpr int kPrintSettingsStorageType = 4;

// Applies folderValue to a copy of the entries, keeping their order and number. The member itself
// keeps the text as it was set, and that raw text is what Save starts from.
std::vector<CKrString> listValue(const std::vector<CKrString>& list)
{
  std::vector<CKrString> result;
  result.reserve(list.size());
  for (const CKrString& entry : list)
    result.push_back(folderValue(entry));
  return result;
}

// The plot library decides where sheets keep their print configurations.
bool storesPrintSettings() { return CKrPlotSettingsBase::defaultStorageType() == kPrintSettingsStorageType; }
}

// The instance readers and writers below work in this group. The static ReadStringArray and
// WriteStringArray take the group as a parameter instead, so they serve other groups too.
const CKrString CKrSystemFilesImpl::s_GroupName(L"files");

// Filled by position, so the order must follow the members of Paths. All of them have the same
// type, and a swapped or inserted entry would compile and silently shift the folders after it. The
// empty seventh entry is help, which has no per-user folder.
const CKrSystemFilesImpl::Paths CKrSystemFilesImpl::s_UserPaths = {
    L"Support/",      L"UI/",        L"Fonts/",    L"Print Styles/",   L"RichLine Styles/",
    L"Linestyles/",   L"",           L"Alias/",    L"Workspace/",      L"Template/",
    L"Print Settings/", L"Drawing Components/Frames/", L"Drawing Components/Title Blocks/"};

// Same positions as s_UserPaths, so a member of one table names the source of the same member in
// the other. The names need not match: drawingBorders pairs "Drawing Components/Frames/" with
// "../Default Files/Template/Drawing Border/". Help has an entry here although its user folder is
// empty.
const CKrSystemFilesImpl::Paths CKrSystemFilesImpl::s_DefaultPaths = {
    L"../Default Files/Support/",
    L"../Default Files/UI/",
    L"../Fonts/",
    L"../Default Files/Print Styles/",
    L"../Default Files/RichLine Styles/",
    L"../Default Files/Linestyles/",
    L"../Resources/",
    L"../Default Files/Alias/",
    L"../Default Files/Workspace/",
    L"../Default Files/Template/",
    L"../Default Files/Print Settings/",
    L"../Default Files/Template/Drawing Border/",
    L"../Default Files/Template/Title Blocks/"};

// Also filled by position: text editor, main dictionary, custom dictionary, alternative font file,
// font map. A new member of Defaults needs its value at the matching place.
const CKrSystemFilesImpl::Defaults CKrSystemFilesImpl::s_DefaultValues = {L"Internal", L"enu", L"sample.cus",
                                                                          L"visimp.shx", L"fonts.fmp"};

// ---------------------------------------------------------------------------
// Getters and setters

#define KR_LIST_LOCATION(NAME, MEMBER)                                                          \
  std::vector<CKrString> CKrSystemFilesImpl::Get##NAME() const { return listValue(MEMBER); } \
  void CKrSystemFilesImpl::Set##NAME(const std::vector<CKrString>& paths) { MEMBER = paths; }

// The conversion happens on reading, not on setting. A Set followed by a Get may therefore return
// different text from what was passed in, while the member still holds the original.
#define KR_FOLDER_LOCATION(NAME, MEMBER)                                              \
  CKrString CKrSystemFilesImpl::Get##NAME() const { return folderValue(MEMBER); } \
  void CKrSystemFilesImpl::Set##NAME(const CKrString& value) { MEMBER = value; }

// For values that are not treated as folders: the text goes in and comes out unchanged, with no
// check that it names anything that exists.
#define KR_TEXT_LOCATION(NAME, MEMBER)                                  \
  CKrString CKrSystemFilesImpl::Get##NAME() const { return MEMBER; } \
  void CKrSystemFilesImpl::Set##NAME(const CKrString& value) { MEMBER = value; }

// The setter normalises, unlike the other kinds. cleanPath drops doubled and trailing separators
// and resolves "..", and then one separator is added: "a//b/../c/" becomes "a/c" and is stored as
// "a/c/". Load writes the stored text directly and so skips this step.
#define KR_LANGUAGE_FOLDER(NAME, MEMBER)                                                 \
  CKrString CKrSystemFilesImpl::Get##NAME() const { return languageValue(MEMBER); }  \
  void CKrSystemFilesImpl::Set##NAME(const CKrString& value)                         \
  {                                                                                  \
    MEMBER.stored = CKrString(QDir::cleanPath(value.toQString()) + QLatin1Char('/')); \
  }

// The text is stored as given. Setting an empty text removes the override, and the getter goes
// back to the default for the current language.
#define KR_LANGUAGE_FILE(NAME, MEMBER)                                                  \
  CKrString CKrSystemFilesImpl::Get##NAME() const { return languageValue(MEMBER); } \
  void CKrSystemFilesImpl::Set##NAME(const CKrString& value) { MEMBER.stored = value; }

// The macro chosen has to fit the type of the member: a list, a plain text or a LanguageValue.
// This list only defines the accessors. A location that must survive a restart also needs a row in
// keyedLocations(), since Load and Save do not look here.
KR_LIST_LOCATION(SupportPath, m_supportPath)
KR_LIST_LOCATION(WorkspacePath, m_workspacePath)
KR_LIST_LOCATION(DriversPath, m_driversPath)
KR_LIST_LOCATION(DrawingsPath, m_drawingsPath)
KR_FOLDER_LOCATION(WBLOCKPath, m_wblockPath)
KR_LIST_LOCATION(MenusPath, m_menusPath)
KR_LANGUAGE_FILE(MenuFile, m_menuFile)
KR_TEXT_LOCATION(EnterpriseMenuFile, m_enterpriseMenuFile)
KR_FOLDER_LOCATION(CustomIconPath, m_customIconPath)
KR_LANGUAGE_FILE(HelpFile, m_helpFile)
KR_TEXT_LOCATION(DefaultInternetURL, m_defaultInternetURL)
KR_TEXT_LOCATION(TextEditor, m_textEditor)
KR_TEXT_LOCATION(MainDictionary, m_mainDictionary)
KR_TEXT_LOCATION(CustomDictionary, m_customDictionary)
KR_TEXT_LOCATION(AltFontFile, m_altFontFile)
KR_TEXT_LOCATION(FontFileMap, m_fontFileMap)
KR_TEXT_LOCATION(PlotFile, m_plotFile)
KR_TEXT_LOCATION(PrintSpoolExecutable, m_printSpoolExecutable)
KR_TEXT_LOCATION(PostScriptPrologFile, m_postScriptPrologFile)
KR_FOLDER_LOCATION(PrintSpoolerPath, m_printSpoolerPath)
KR_LIST_LOCATION(PrinterConfigPath, m_printerConfigPath)
KR_LIST_LOCATION(PrinterDescPath, m_printerDescPath)
KR_LANGUAGE_FOLDER(PlotStyleTablesPath, m_plotStyleTablesPath)
KR_LIST_LOCATION(ColorBookPath, m_colorBookPath)
KR_LANGUAGE_FOLDER(TemplateDWGPath, m_templateDWGPath)
KR_TEXT_LOCATION(VSTATemplatesPath, m_vstaTemplatesPath)
KR_TEXT_LOCATION(SmartNewTemplateFile, m_smartNewTemplateFile)
KR_TEXT_LOCATION(PageSetupOverridesTemplateFile, m_pageSetupOverridesTemplateFile)
KR_LIST_LOCATION(ToolPalettePath, m_toolPalettePath)
KR_FOLDER_LOCATION(PlotLogFilePath, m_plotLogFilePath)
KR_FOLDER_LOCATION(TempPath, m_tempPath)
KR_LIST_LOCATION(TextureMapPath, m_textureMapPath)
KR_LIST_LOCATION(FontsPath, m_fontsPath)
KR_LANGUAGE_FOLDER(MultilineStylePath, m_multilineStylePath)
KR_LANGUAGE_FOLDER(LinetypesPath, m_linetypesPath)
KR_LANGUAGE_FOLDER(AliasPath, m_aliasPath)
KR_TEXT_LOCATION(VSTAHostId, m_vstaHostId)
KR_TEXT_LOCATION(PrintFile, m_printFile)
KR_LIST_LOCATION(PrinterStyleSheetPath, m_printerStyleSheetPath)
KR_TEXT_LOCATION(AltTabletMenuFile, m_altTabletMenuFile)
KR_FOLDER_LOCATION(XRefPath, m_xrefPath)
KR_FOLDER_LOCATION(PrintSettingsPath, m_printSettingsPath)
KR_LIST_LOCATION(DrawingBorderPaths, m_drawingBorderPaths)
KR_LIST_LOCATION(TitleBlockPaths, m_titleBlockPaths)

#undef KR_LIST_LOCATION
#undef KR_FOLDER_LOCATION
#undef KR_TEXT_LOCATION
#undef KR_LANGUAGE_FOLDER
#undef KR_LANGUAGE_FILE

CKrString CKrSystemFilesImpl::GetConfigFile() const { return m_configFile; }

// The variable-backed locations live in the host application services.
CKrString CKrSystemFilesImpl::GetLogFilePath() const
{
  // The text is returned as the services hold it, without the folderValue step used for the
  // autosave and temporary xref folders below. Without host services the result is empty.
  CKrHostAppServices* services = hostAppServices();
  return services ? CKrString(services->getLOGFILEPATH()) : CKrString();
}

// Does nothing when there are no host services. An OdError raised by the services passes through
// to the caller; Load catches it for itself.
void CKrSystemFilesImpl::SetLogFilePath(const CKrString& value)
{
  if (CKrHostAppServices* services = hostAppServices())
    services->setLOGFILEPATH(value.toOdString());
}

CKrString CKrSystemFilesImpl::GetAutosavePath() const
{
  // No copy is kept in this object, so a change made to the variable elsewhere shows up at the
  // next call, and two objects of this class report the same folder.
  CKrHostAppServices* services = hostAppServices();
  return services ? folderValue(CKrString(services->getSAVEFILEPATH())) : CKrString();
}

void CKrSystemFilesImpl::SetAutosavePath(const CKrString& value)
{
  if (CKrHostAppServices* services = hostAppServices())
    services->setSAVEFILEPATH(value.toOdString());
}

CKrString CKrSystemFilesImpl::GetTempXRefPath() const
{
  CKrHostAppServices* services = hostAppServices();
  return services ? folderValue(CKrString(services->getXLOADPATH())) : CKrString();
}

void CKrSystemFilesImpl::SetTempXRefPath(const CKrString& value)
{
  if (CKrHostAppServices* services = hostAppServices())
    services->setXLOADPATH(value.toOdString());
}

// Project names are not supported here: the answer is empty whatever name is asked for, and the
// setter below discards both arguments.
CKrString CKrSystemFilesImpl::GetProjectFilePath(const CKrString&) const { return CKrString(); }
void CKrSystemFilesImpl::SetProjectFilePath(const CKrString&, const CKrString&) {}

CKrString CKrSystemFilesImpl::GetApplicationPath() const { return CKrUtils::applicationFilePath(); }
// Asks for the folder of the current version without creating it, so the result is empty until
// some other call has made that folder. Callers must be ready for an empty text.
CKrString CKrSystemFilesImpl::GetUserDataPath() const { return GetPath(kConfigurationPath, true, false, false); }

// Despite its name, this overload without an argument is the getter. The overload with an argument
// stores the text. It has no row in keyedLocations(), so neither Load nor Save touches it.
CKrString CKrSystemFilesImpl::SetAdditioinalSupportPaths() const { return m_additionalSupportPaths; }
void CKrSystemFilesImpl::SetAdditioinalSupportPaths(const CKrString& paths) { m_additionalSupportPaths = paths; }

// Changes a default held by the plot library, not by this object. It decides whether Load and Save
// handle the print settings folder, so it has to be set before they run.
void CKrSystemFilesImpl::SetPlotSettingsStorageType(int type) { CKrPlotSettingsBase::setDefaultStorageType(type); }
int CKrSystemFilesImpl::GetPlotSettingsStorageType() { return CKrPlotSettingsBase::defaultStorageType(); }

// Three steps, first match wins: the stored text, the default for the current language, the
// default under key 0. With defaults for 0 and 9 and nothing stored, language 9 gives its own
// entry and language 12 gives the entry of 0. With no match at all the result is empty.
CKrString CKrSystemFilesImpl::languageValue(const LanguageValue& value) const
{
  if (!value.stored.isEmpty())
    return value.stored;
  if (CKrHostAppServices* services = hostAppServices())
  {
    auto found = value.defaults.find(services->getLANGUAGE());
    if (found != value.defaults.end())
      return found->second;
  }
  // Also reached when there are no host services and the language is unknown.
  auto system = value.defaults.find(0);
  return system != value.defaults.end() ? system->second : CKrString();
}

// ---------------------------------------------------------------------------
// The settings group "files"

// One keyed location: a list or a single value; the log file folder has neither.
struct CKrSystemFilesImpl::KeyedLocation
{
  // Not owned: the rows point to string literals or to the constants at the top, which live as
  // long as the program.
  const wchar_t* key;
  std::vector<CKrString>* list;
  CKrString* text;
};

// The one table behind both Load and Save, which keeps their keys in step. The keys are the stored
// format, so renaming one orphans the values already saved under it. The pointers lead into this
// object's members and must not outlive it. Language values expose just their stored part; their
// default tables are not saved.
std::vector<CKrSystemFilesImpl::KeyedLocation> CKrSystemFilesImpl::keyedLocations()
{
  return {
      {L"support_paths", &m_supportPath, nullptr},
      {L"workspace_path", &m_workspacePath, nullptr},
      {L"drivers_path", &m_driversPath, nullptr},
      {L"drawings_paths", &m_drawingsPath, nullptr},
      {L"wblock_path", nullptr, &m_wblockPath},
      {L"menus_paths", &m_menusPath, nullptr},
      {L"menu_file", nullptr, &m_menuFile.stored},
      {L"enterprise_menu_file", nullptr, &m_enterpriseMenuFile},
      {L"custom_icon_path", nullptr, &m_customIconPath},
      {L"help_file", nullptr, &m_helpFile.stored},
      {L"default_internet_url", nullptr, &m_defaultInternetURL},
      {L"config_file", nullptr, &m_configFile},
      {L"text_editor", nullptr, &m_textEditor},
      {L"main_dictionary", nullptr, &m_mainDictionary},
      {L"custom_dictionary", nullptr, &m_customDictionary},
      {L"alt_font_file", nullptr, &m_altFontFile},
      {L"font_file_map", nullptr, &m_fontFileMap},
      {L"plot_file", nullptr, &m_plotFile},
      {L"print_spool_executable", nullptr, &m_printSpoolExecutable},
      {L"post_script_prolog_file", nullptr, &m_postScriptPrologFile},
      {L"print_spooler_path", nullptr, &m_printSpoolerPath},
      {L"printer_config_path", &m_printerConfigPath, nullptr},
      {L"printer_desc_path", &m_printerDescPath, nullptr},
      {L"plot_style_tables_path", nullptr, &m_plotStyleTablesPath.stored},
      {L"color_book_path", &m_colorBookPath, nullptr},
      {L"template_dwg_path", nullptr, &m_templateDWGPath.stored},
      {L"vsta_templates", nullptr, &m_vstaTemplatesPath},
      {L"smartnew_template_file", nullptr, &m_smartNewTemplateFile},
      {L"page_setup_overrides_template_path", nullptr, &m_pageSetupOverridesTemplateFile},
      {L"tool_palette_path", &m_toolPalettePath, nullptr},
      {kLogFilePathKey, nullptr, nullptr},
      {L"plot_log_file_path", nullptr, &m_plotLogFilePath},
      {L"temp_path", nullptr, &m_tempPath},
      {L"texture_map_path", &m_textureMapPath, nullptr},
      {L"fonts_paths", &m_fontsPath, nullptr},
      {L"multiline_style_path", nullptr, &m_multilineStylePath.stored},
      {L"linetypes_path", nullptr, &m_linetypesPath.stored},
      {L"alias_path", nullptr, &m_aliasPath.stored},
      {L"vsta_hostid", nullptr, &m_vstaHostId},
      {L"print_file", nullptr, &m_printFile},
      {L"printer_style_sheet_path", &m_printerStyleSheetPath, nullptr},
      {L"alt_tablet_menu_file", nullptr, &m_altTabletMenuFile},
      {L"xref_path", nullptr, &m_xrefPath},
      {kPrintSettingsPathKey, nullptr, &m_printSettingsPath},
      {L"drawing_border_paths", &m_drawingBorderPaths, nullptr},
      {L"title_block_paths", &m_titleBlockPaths, nullptr},
  };
}

void CKrSystemFilesImpl::Load(CKrSettings* settings)
{
  // Without a store the members keep their values, unlike a store that lacks the group, which
  // empties them.
  if (!settings)
    return;
  for (const KeyedLocation& location : keyedLocations())
  {
    const CKrString key(location.key);
    // CKrString compares the text here, not the pointer. For other storage types the member keeps
    // what it held before, rather than being emptied.
    if (key == kPrintSettingsPathKey && !storesPrintSettings())
      continue;
    // The old list is replaced, not extended. A missing key gives an empty list, so nothing from
    // an earlier profile remains.
    if (location.list)
    {
      *location.list = ReadArray(settings, key);
      continue;
    }
    const CKrString value = ReadString(settings, key);
    if (location.text)
    {
      *location.text = value;
      continue;
    }
    // The log file folder is kept only when it exists or can be made; an
    // empty value names the working folder, which exists.
    const QString folder = value.toQString();
    // The existence test comes first, so mkpath runs just for a missing folder and makes its
    // parents as well. If that fails, the variable is left alone. A missing key arrives here as
    // empty text and is passed on too.
    if (QDir(folder).exists() || QDir().mkpath(folder))
    {
      // Letting the error out would end the loop and leave the rows after this one, from
      // "plot_log_file_path" on, unloaded.
      try
      {
        SetLogFilePath(value);
      }
      catch (const OdError&)
      {
        // A refused value leaves the variable as it was.
      }
    }
  }
}

// Writes the raw members instead of the getter results. A language value without a stored text is
// therefore saved from its empty text, not from the default currently shown, and can follow a
// later change of language.
void CKrSystemFilesImpl::Save(CKrSettings* settings)
{
  if (!settings)
    return;
  for (const KeyedLocation& location : keyedLocations())
  {
    const CKrString key(location.key);
    // The key is left out altogether, so a value saved earlier under it stays in the store.
    if (key == kPrintSettingsPathKey && !storesPrintSettings())
      continue;
    if (location.list)
    {
      // The native form is built in a separate list; saving does not alter the members.
      std::vector<CKrString> entries;
      entries.reserve(location.list->size());
      for (const CKrString& entry : *location.list)
        entries.push_back(native(entry));
      WriteArray(settings, key, entries);
    }
    else
    {
      // A row with neither pointer is the log file folder, whose value has to be fetched from the
      // host services.
      WriteString(settings, key, native(location.text ? *location.text : GetLogFilePath()));
    }
  }
}

std::vector<CKrString> CKrSystemFilesImpl::ReadArray(CKrSettings* settings, const CKrString& key) const
{
  std::vector<CKrString> list;
  if (settings && settings->HasGroup(s_GroupName))
    ReadStringArray(settings, s_GroupName, key, list);
  return list;
}

// Gives empty text for a null store, a missing group, a missing value and a value that is not a
// string. Callers cannot tell these cases from a stored empty text.
CKrString CKrSystemFilesImpl::ReadString(CKrSettings* settings, const CKrString& key) const
{
  if (!settings || !settings->HasGroup(s_GroupName))
    return CKrString();
  OdResBufPtr value = settings->Read(s_GroupName, key, CKrSettings::kValueString);
  // The null test must come first, as restype() is called through the same pointer.
  if (value.isNull() || value->restype() != OdResBuf::kRtString)
    return CKrString();
  return CKrString(value->getString());
}

void CKrSystemFilesImpl::WriteArray(CKrSettings* settings, const CKrString& key, const std::vector<CKrString>& list)
{
  WriteStringArray(settings, s_GroupName, key, list);
}

void CKrSystemFilesImpl::WriteString(CKrSettings* settings, const CKrString& key, const CKrString& text)
{
  if (settings)
    settings->Write(s_GroupName, key, OdResBuf::newRb(OdResBuf::kRtString, text.toOdString()));
}

void CKrSystemFilesImpl::ReadStringArray(CKrSettings* settings, const CKrString& group, const CKrString& key,
                                         std::vector<CKrString>& list)
{
  // Cleared before any test, so a failed read leaves an empty list and not the caller's old
  // entries.
  list.clear();
  if (!settings)
    return;
  OdResBufPtr value = settings->Read(group, key, CKrSettings::kValueString);
  if (value.isNull() || value->restype() != OdResBuf::kRtString)
    return;
  QStringList kept;
  // Empty parts are skipped, so an empty text gives no entries instead of one empty entry.
  // "A;;b;a" splits into A, b and a, and the loop below then drops the last because it matches A
  // but for case. The first spelling and the original order are kept.
  const QStringList parts = CKrString(value->getString()).toQString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
  for (const QString& part : parts)
    if (!kept.contains(part, Qt::CaseInsensitive))
      kept << part;
  for (const QString& part : kept)
    list.emplace_back(part);
}

// The counterpart of ReadStringArray. An entry must not contain ";" itself, since reading would
// split it in two. An empty list is written as empty text, which reads back as an empty list.
void CKrSystemFilesImpl::WriteStringArray(CKrSettings* settings, const CKrString& group, const CKrString& key,
                                          const std::vector<CKrString>& list)
{
  if (!settings)
    return;
  QStringList parts;
  for (const CKrString& entry : list)
    parts << entry.toQString();
  settings->Write(group, key,
                  OdResBuf::newRb(OdResBuf::kRtString, CKrString(parts.join(QLatin1Char(';'))).toOdString()));
}

// ---------------------------------------------------------------------------
// The configuration folder

CKrString CKrSystemFilesImpl::GetPath(_PathType type, bool perVersion, bool create, bool previousVersion)
{
  if (type != kConfigurationPath)
    return CKrString();
  // The user's configuration folder of the platform (XDG_CONFIG_HOME).
  const QString settingsFolder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  const CKrResources* resources = GetKrResources();
  const QString product = resources ? resources->GetProductFolderName().toQString() : QString();
  // The product name is tested before it becomes part of a path. Without resources it is empty at
  // this point.
  if (settingsFolder.isEmpty() || !isPlainName(product))
    return CKrString();
  QDir base(settingsFolder);
  // mkdir makes a single level and fails when the parent is missing, which is why mkpath runs
  // first. When perVersion is false, the path is returned below without a test that the folder
  // exists.
  if (create && !isFolder(base.filePath(product)))
  {
    // On this platform the user's settings folder itself may still be missing.
    QDir().mkpath(settingsFolder);
    base.mkdir(product);
  }
  // With "/cfg" and a product "Prod" the path is "/cfg/Prod". Version "5" would extend it to
  // "/cfg/Prod/5".
  QString path = native(settingsFolder + QLatin1Char('/') + product);
  if (perVersion)
  {
    CKrProfileManager* profiles = profileManager();
    QString version;
    if (profiles)
    {
      version = profiles->GetUserVersion().toQString();
      if (previousVersion)
      {
        // When no previous version is known, the current one stays in place, so a request for the
        // previous folder can return the current one.
        const QString previous = profiles->GetPreviousUserVersion().toQString();
        if (!previous.isEmpty())
          version = previous;
      }
    }
    // Without a profile manager the version is still empty when it is tested here.
    if (!isPlainName(version))
      return CKrString();
    QDir folder(path);
    // An existing folder passes at once. A missing one is an error unless create is set and mkdir
    // succeeds. The product folder must exist by now, as mkdir does not make parents.
    if (!isFolder(folder.filePath(version)) && (!create || !folder.mkdir(version)))
      return CKrString();
    path = native(path + QLatin1Char('/') + version);
  }
  return CKrString(path);
}
