// The file locations of one profile: where the system finds and keeps its
// files, loaded from and saved to the profile's settings group "files", with
// the defaults of empty or stale locations and the per-user folders they name.
#pragma once

#include <kernel/KrSystemFiles.h>

#include <QString>

#include <map>
#include <vector>

class CKrSettings;

// Most locations are members that keep the text as set or loaded; conversion and language fallback
// happen in the getters. The log file, autosave and temporary xref folders are the exception and
// live in the host application services, shared by all objects. Load overwrites members with empty
// values where the store has none, so defaults have to be filled in after it, not before.
class CKrSystemFilesImpl : public CKrSystemFiles
{
public:
  enum _PathType
  {
    // The one value GetPath accepts; for anything else it returns an empty text.
    kConfigurationPath = 0
  };

  // Relative folder names of the per-user folders (below the user data folder)
  // and of their default contents (relative to the folder of the executable).
  struct Paths
  {
    // The order of these members is part of the contract: s_UserPaths and s_DefaultPaths are
    // initialised by position. Add a new member together with an entry at the same place in both
    // tables.
    CKrString support;
    CKrString menus;
    CKrString fonts;
    CKrString printStyles;
    CKrString multilineStyles;
    CKrString linetypes;
    // Empty in s_UserPaths and set in s_DefaultPaths: help has a default folder but no folder of
    // its own per user.
    CKrString help;
    CKrString alias;
    CKrString workspace;
    CKrString templates;
    CKrString printSettings;
    CKrString drawingBorders;
    CKrString titleBlocks;
  };

  struct Defaults
  {
    // Initialised by position as well, so these five stay in the order of s_DefaultValues. The
    // values are plain names without a folder.
    CKrString textEditor;
    CKrString mainDictionary;
    CKrString customDictionary;
    CKrString altFontFile;
    CKrString fontMap;
  };

  static const CKrString s_GroupName;
  // Constant and shared by all objects; these tables hold names of folders, not the locations of a
  // profile.
  static const Paths s_UserPaths;
  static const Paths s_DefaultPaths;
  static const Defaults s_DefaultValues;

  // A new object has empty lists, texts and default tables, so until something is loaded, set or
  // built its member-backed getters have nothing to convert or fall back to.
  CKrSystemFilesImpl() = default;
  ~CKrSystemFilesImpl() override = default;

  // Lists are returned by value. Changing the result does not change the location; the edited list
  // has to be passed back through the setter.
  std::vector<CKrString> GetSupportPath() const override;
  // Replaces the whole list. Neither duplicates nor missing folders are removed here; entries that
  // repeat are dropped when a saved list is read back.
  void SetSupportPath(const std::vector<CKrString>& paths) override;
  std::vector<CKrString> GetDrawingsPath() const override;
  void SetDrawingsPath(const std::vector<CKrString>& paths) override;
  std::vector<CKrString> GetMenusPath() const override;
  void SetMenusPath(const std::vector<CKrString>& paths) override;
  std::vector<CKrString> GetFontsPath() const override;
  void SetFontsPath(const std::vector<CKrString>& paths) override;
  CKrString GetTempPath() const override;
  void SetTempPath(const CKrString& value) override;
  // A stored file wins over the default for the current language. Setting an empty text returns to
  // that default; the menu file works in the same way.
  CKrString GetHelpFile() const override;
  void SetHelpFile(const CKrString& value) override;
  CKrString GetPlotFile() const override;
  void SetPlotFile(const CKrString& value) override;
  CKrString GetPlotStyleTablesPath() const override;
  // The folder is cleaned and ends in one separator afterwards. The template, multiline style,
  // linetype and alias folders share this behaviour.
  void SetPlotStyleTablesPath(const CKrString& value) override;
  CKrString GetWBLOCKPath() const override;
  void SetWBLOCKPath(const CKrString& value) override;
  CKrString GetMultilineStylePath() const override;
  void SetMultilineStylePath(const CKrString& value) override;
  CKrString GetLinetypesPath() const override;
  void SetLinetypesPath(const CKrString& value) override;
  // Read from the host application services, so it is empty while there are none, and the setter
  // then has no effect.
  CKrString GetAutosavePath() const override;
  void SetAutosavePath(const CKrString& value) override;
  CKrString GetAliasPath() const override;
  void SetAliasPath(const CKrString& value) override;
  // Returns empty text for any name, and the setter ignores its arguments.
  CKrString GetProjectFilePath(const CKrString& name) const override;
  void SetProjectFilePath(const CKrString& name, const CKrString& path) override;
  std::vector<CKrString> GetWorkspacePath() const override;
  void SetWorkspacePath(const std::vector<CKrString>& paths) override;
  std::vector<CKrString> GetDriversPath() const override;
  void SetDriversPath(const std::vector<CKrString>& paths) override;
  CKrString GetMenuFile() const override;
  void SetMenuFile(const CKrString& value) override;
  CKrString GetEnterpriseMenuFile() const override;
  void SetEnterpriseMenuFile(const CKrString& value) override;
  CKrString GetCustomIconPath() const override;
  void SetCustomIconPath(const CKrString& value) override;
  CKrString GetDefaultInternetURL() const override;
  void SetDefaultInternetURL(const CKrString& value) override;
  // The one keyed location without a setter; Load fills it and Save writes it back.
  CKrString GetConfigFile() const override;
  CKrString GetTextEditor() const override;
  void SetTextEditor(const CKrString& value) override;
  CKrString GetMainDictionary() const override;
  void SetMainDictionary(const CKrString& value) override;
  CKrString GetCustomDictionary() const override;
  void SetCustomDictionary(const CKrString& value) override;
  CKrString GetAltFontFile() const override;
  void SetAltFontFile(const CKrString& value) override;
  CKrString GetFontFileMap() const override;
  void SetFontFileMap(const CKrString& value) override;
  CKrString GetPrintFile() const override;
  void SetPrintFile(const CKrString& value) override;
  CKrString GetPrintSpoolExecutable() const override;
  void SetPrintSpoolExecutable(const CKrString& value) override;
  CKrString GetPostScriptPrologFile() const override;
  void SetPostScriptPrologFile(const CKrString& value) override;
  CKrString GetPrintSpoolerPath() const override;
  void SetPrintSpoolerPath(const CKrString& value) override;
  std::vector<CKrString> GetPrinterConfigPath() const override;
  void SetPrinterConfigPath(const std::vector<CKrString>& paths) override;
  std::vector<CKrString> GetPrinterDescPath() const override;
  void SetPrinterDescPath(const std::vector<CKrString>& paths) override;
  std::vector<CKrString> GetPrinterStyleSheetPath() const override;
  void SetPrinterStyleSheetPath(const std::vector<CKrString>& paths) override;
  std::vector<CKrString> GetColorBookPath() const override;
  void SetColorBookPath(const std::vector<CKrString>& paths) override;
  CKrString GetSmartNewTemplateFile() const override;
  void SetSmartNewTemplateFile(const CKrString& value) override;
  CKrString GetPageSetupOverridesTemplateFile() const override;
  void SetPageSetupOverridesTemplateFile(const CKrString& value) override;
  std::vector<CKrString> GetToolPalettePath() const override;
  void SetToolPalettePath(const std::vector<CKrString>& paths) override;
  CKrString GetLogFilePath() const override;
  // May let an OdError through when the services refuse the value. Load tests that the folder
  // exists or can be made before it calls this; other callers get no such test.
  void SetLogFilePath(const CKrString& value) override;
  CKrString GetPlotLogFilePath() const override;
  void SetPlotLogFilePath(const CKrString& value) override;
  CKrString GetTemplateDWGPath() const override;
  void SetTemplateDWGPath(const CKrString& value) override;
  // Backed by the host services like the autosave folder. It is separate from GetXRefPath, which
  // reads a member of this object and is saved with the profile.
  CKrString GetTempXRefPath() const override;
  void SetTempXRefPath(const CKrString& value) override;
  std::vector<CKrString> GetTextureMapPath() const override;
  void SetTextureMapPath(const std::vector<CKrString>& paths) override;
  CKrString GetAltTabletMenuFile() const override;
  void SetAltTabletMenuFile(const CKrString& value) override;
  CKrString GetVSTATemplatesPath() const override;
  void SetVSTATemplatesPath(const CKrString& value) override;
  CKrString GetVSTAHostId() const override;
  void SetVSTAHostId(const CKrString& value) override;
  CKrString GetXRefPath() const override;
  void SetXRefPath(const CKrString& value) override;
  // The accessors work for any storage type. Just loading and saving depend on the type, so with
  // another type a value set here lasts no longer than the object.
  CKrString GetPrintSettingsPath() const override;
  void SetPrintSettingsPath(const CKrString& value) override;
  CKrString GetApplicationPath() const override;
  // Empty when the folder of the current version does not exist, because this call does not create
  // it.
  CKrString GetUserDataPath() const override;
  std::vector<CKrString> GetDrawingBorderPaths() const override;
  void SetDrawingBorderPaths(const std::vector<CKrString>& paths) override;
  std::vector<CKrString> GetTitleBlockPaths() const override;
  void SetTitleBlockPaths(const std::vector<CKrString>& paths) override;

  // The settings group "files" of a profile's store.
  void Load(CKrSettings* settings);
  // Not const, since it shares with Load a table of pointers to changeable members, but it changes
  // none of them. A null store is ignored.
  void Save(CKrSettings* settings);
  // An absent group or key gives an empty list, the same as a stored empty one.
  std::vector<CKrString> ReadArray(CKrSettings* settings, const CKrString& key) const;
  // A value of another type than string counts as absent and gives empty text.
  CKrString ReadString(CKrSettings* settings, const CKrString& key) const;
  // Writes the entries as they are; the conversion to native form is done by Save before the call.
  void WriteArray(CKrSettings* settings, const CKrString& key, const std::vector<CKrString>& list);
  void WriteString(CKrSettings* settings, const CKrString& key, const CKrString& text);
  // A list is one text joined by ";"; read back without empty parts and without
  // parts that repeat an earlier one but for case.
  static void ReadStringArray(CKrSettings* settings, const CKrString& group, const CKrString& key,
                              std::vector<CKrString>& list);
  static void WriteStringArray(CKrSettings* settings, const CKrString& group, const CKrString& key,
                               const std::vector<CKrString>& list);

  // The configuration folder and, per version, its sub-folder of the current
  // (or previous) user version; no trailing separator. Empty on every failure.
  static CKrString GetPath(_PathType type, bool perVersion, bool create, bool previousVersion);

  // The additional support folders, one text separated by ';'.
  CKrString SetAdditioinalSupportPaths() const;
  // One text, not a list: it is neither split nor checked here, and it is not part of the saved
  // group.
  void SetAdditioinalSupportPaths(const CKrString& paths);

  // Kit start and stop hooks; nothing to do.
  static void OnDWGDirectInitialized() {}
  // Empty, so calls to the two hooks may come in any order or number.
  static void OnDWGDirectUninitialized() {}

  // Defaults of every empty or stale location.
  void BuildPaths();
  // The two values that need the running kit.
  void PostBuildPaths();
  static CKrString BuildLanguagePath(const CKrString& userFolder, int languageId, bool previousVersion);
  static CKrString BuildHelpFilePath(const CKrString& folder, int languageId);
  bool CheckPathsExist(const std::vector<CKrString>& folders) const;
  void ResolveRelativePath(const CKrString& path, CKrString& result) const;

  // The per-user folder below the user data folder, created when asked and
  // seeded with the default files while it holds no files.
  CKrString BuildPath(const CKrString& userFolder, const CKrString& defaultFolder, bool copy, bool previousVersion,
                      bool create) const;
  // Copies a folder tree; existing files are never overwritten.
  static void CopyFiles(const QString& source, const QString& target);

  // The plot library's default storage type of plot settings; the print
  // settings folder is handled only for type 4. 0 until the library sets it.
  static void SetPlotSettingsStorageType(int type);
  // Static like its setter, because the value belongs to the plot library and is common to all
  // objects and profiles.
  static int GetPlotSettingsStorageType();

private:
  // Keyed by language id. Key 0 holds the entry used when the current language has none or cannot
  // be asked for.
  typedef std::map<int, CKrString> LanguageTable;
  // Keeps the user's choice apart from the defaults, so that a default is not mistaken for a
  // choice and saved.
  struct LanguageValue
  {
    // Empty means no choice was made. Load and Save handle this part alone.
    CKrString stored;
    // Not saved with the profile, so it has to be built again for each new object.
    LanguageTable defaults;
  };
  // Defined in the source file; the vector returned by keyedLocations() can be declared with the
  // type still incomplete.
  struct KeyedLocation;
  struct PathDefaults;

  // The rows point into this object, so use the result at once and do not keep it beyond the
  // object's life.
  std::vector<KeyedLocation> keyedLocations();
  // Looks the language up at each call, so a change of language takes effect without a reload.
  CKrString languageValue(const LanguageValue& value) const;
  void buildLanguageTable(LanguageValue& value, const CKrString& first, const CKrString& userFolder,
                          bool previousVersion);
  void buildTempPath(bool changed);
  void buildHelpFile();
  void buildMenuFileTable();
  void buildTemplateTable(bool previousVersion);
  void fillEmptyLocations();

  // The members from here on hold raw text, before folderValue or the language fallback. Code that
  // needs a usable folder should go through the getter. A member added here also needs a row in
  // keyedLocations() if it is to be saved.
  std::vector<CKrString> m_supportPath;
  std::vector<CKrString> m_workspacePath;
  std::vector<CKrString> m_driversPath;
  std::vector<CKrString> m_drawingsPath;
  CKrString m_wblockPath;
  std::vector<CKrString> m_menusPath;
  LanguageValue m_menuFile;
  CKrString m_enterpriseMenuFile;
  CKrString m_customIconPath;
  LanguageValue m_helpFile;
  CKrString m_defaultInternetURL;
  CKrString m_configFile;
  CKrString m_textEditor;
  CKrString m_mainDictionary;
  CKrString m_customDictionary;
  CKrString m_altFontFile;
  CKrString m_fontFileMap;
  CKrString m_plotFile;
  CKrString m_printSpoolExecutable;
  CKrString m_postScriptPrologFile;
  CKrString m_printSpoolerPath;
  std::vector<CKrString> m_printerConfigPath;
  std::vector<CKrString> m_printerDescPath;
  // Ends in a separator when set through the setter, but holds the text exactly as stored after a
  // Load.
  LanguageValue m_plotStyleTablesPath;
  std::vector<CKrString> m_colorBookPath;
  LanguageValue m_templateDWGPath;
  CKrString m_vstaTemplatesPath;
  CKrString m_smartNewTemplateFile;
  CKrString m_pageSetupOverridesTemplateFile;
  std::vector<CKrString> m_toolPalettePath;
  CKrString m_plotLogFilePath;
  CKrString m_tempPath;
  std::vector<CKrString> m_textureMapPath;
  std::vector<CKrString> m_fontsPath;
  LanguageValue m_multilineStylePath;
  LanguageValue m_linetypesPath;
  LanguageValue m_aliasPath;
  CKrString m_vstaHostId;
  CKrString m_printFile;
  std::vector<CKrString> m_printerStyleSheetPath;
  CKrString m_altTabletMenuFile;
  CKrString m_xrefPath;
  // Untouched by Load and Save unless the plot library's storage type is 4, so an earlier value
  // can remain after another profile is loaded.
  CKrString m_printSettingsPath;
  std::vector<CKrString> m_drawingBorderPaths;
  std::vector<CKrString> m_titleBlockPaths;
  // Not keyed, so it outlasts a Load and is lost with the object.
  CKrString m_additionalSupportPaths;
};
