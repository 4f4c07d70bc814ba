// User profiles and their manager: the fixed profile with the machine-wide
// state, the named profiles with their preferences, file locations and
// command aliases, the current profile, the reactors told of every change,
// the folders and files of the profiles and the user versions.
#pragma once

#include "files/KrSystemFilesImpl.h"

#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrReactors.h>
#include <kernel/KrString.h>

#include <QSettings>
#include <QString>
#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class CKrDocumentManager;
class CKrProfileImpl;
class CKrProfileManagerImpl;
class CKrStartupSwitches;
class CKrSettingsImpl;
class QDomDocument;

// The user interface as profiles see it: the workspace, the toolbar layout,
// the window state and the menus. Every operation does nothing here; the
// UI root overrides them.
class CKrProfileUI
{
public:
  virtual ~CKrProfileUI() = default;

  // Makes the workspace of that exact name current when it exists and is not
  // current yet.
  virtual void ResetWorkspace(const CKrString& name) {}
  virtual bool HasCurrentWorkspace() { return false; }
  virtual void Load(CKrSettingsImpl* settings) {}
  virtual void Save(CKrSettingsImpl* settings) {}
  virtual void LoadToolBarLayout(CKrSettingsImpl* settings, const CKrString& menuFile) {}
  virtual void SaveToolBarLayout(CKrSettingsImpl* settings, const CKrString& menuFile) {}
  // Refreshes the main-window layout records of layout 1 from the workspace.
  virtual void RefreshLayoutRecords() {}
  virtual void SaveState(CKrSettingsImpl* settings) {}
  virtual void RestoreState() {}
  virtual void Update(bool full) {}
  virtual void SetCleanScreenState(bool on) {}
  // Activates the overall window of the active drawing, when there is one.
  virtual void ActivateDocumentWindow() {}
};

// What a profile needs of the areas around it. Every member may be left
// empty; an empty one makes nothing and does nothing. The application fills
// them once at start-up.
struct CKrProfileConnections
{
  std::function<std::unique_ptr<CKrPreferences>(CKrProfileImpl&)> createPreferences;
  std::function<void(CKrPreferences&, CKrSettings*)> loadPreferences;
  std::function<void(CKrPreferences&, CKrSettings*)> savePreferences;
  std::function<void(CKrPreferences&)> applyPreferences;
  // The recent-files list of the fixed profile; the maker's deleter goes with it.
  std::function<std::shared_ptr<CKrRecentFiles>(CKrProfileImpl&)> createRecentFiles;
  std::function<void(CKrRecentFiles&, CKrSettings*)> loadRecentFiles;
  std::function<void(CKrRecentFiles&, CKrSettings*)> saveRecentFiles;
  // The application-level system variables, group "variables" of a store.
  std::function<void(CKrSettings*)> loadVariables;
  std::function<void(CKrSettings*)> saveVariables;
  CKrProfileUI* ui = nullptr;
};

void KrSetProfileConnections(const CKrProfileConnections& connections);
const CKrProfileConnections& KrProfileConnections();

// Node storage of a profile; every operation does nothing and answers false.
class CKrProfileStorageImpl : public CKrProfileStorage
{
public:
  bool CreateNode(const CKrString&, QDomNode*) override { return false; }
  bool GetNode(const CKrString&, QDomNode*) override { return false; }
  bool ReplaceNode(const CKrString&, QDomNode*) override { return false; }
  bool DeleteNode(const CKrString&) override { return false; }
  bool GetStorageFile(CKrString&) override { return false; }
  bool Save() override { return false; }
};

class CKrProfileImpl : public CKrProfile
{
public:
  // A name (or the path of a file) and whether this is the fixed profile.
  CKrProfileImpl(const CKrString& name, bool isFixed);
  ~CKrProfileImpl() override;
  CKrProfileImpl(const CKrProfileImpl&) = delete;
  CKrProfileImpl& operator=(const CKrProfileImpl&) = delete;

  CKrString GetName() const override { return m_name; }
  CKrString GetDescription() const override { return m_description; }
  CKrSettings* GetSettings() override;
  CKrProfileStorage* GetStorage(bool create) override { return GetStorageImpl(create); }
  CKrSystemFiles* GetSystemFiles() override { return &m_systemFiles; }
  CKrRecentFiles* GetRecentFiles() override;
  CKrString ResolveAlias(const CKrString& name) const override;
  void LoadAliases() override;
  CKrPreferences* GetPreferences() override { return m_preferences.get(); }
  void Flush() override;

  // Renames the profile and reopens its stores on the files of the new name.
  void SetName(const CKrString& name);
  void SetDescription(const CKrString& description) { m_description = description; }

  // The fixed profile's table of profile file names and display names.
  CKrString GetName(const CKrString& fileName) const;
  void SetName(const CKrString& fileName, const CKrString& displayName);
  void RemoveProfileName(const CKrString& fileName);

  bool IsFixed() const { return m_isFixed; }
  bool IsImportPathInfo() const { return m_importPathInfo; }
  void SetIsImportPathInfo(bool value) { m_importPathInfo = value; }
  void GetCurrentWorkspace(CKrString& name) const { name = m_currentWorkspace; }
  void SetCurrentWorkspace(const CKrString& name) { m_currentWorkspace = name; }

  // The main store; the backup copy while the profile resets from it.
  CKrSettingsImpl* GetSettingsImpl() { return m_mainOverride ? m_mainOverride : m_settings.get(); }
  CKrSettingsImpl* GetSettingsCopyImpl() { return m_settingsCopy.get(); }
  const CKrSettingsImpl* GetSettingsCopyImpl() const { return m_settingsCopy.get(); }
  CKrProfileStorageImpl* GetStorageImpl(bool create);
  CKrSystemFilesImpl* GetSystemFilesImpl() { return &m_systemFiles; }
  CKrPreferences* GetPreferencesImpl() { return m_preferences.get(); }
  const std::map<CKrString, CKrString>& GetAliases() const { return m_aliases; }

  CKrSettingsImpl* BeginLoad(int flags);
  // Bit 0 of flags refreshes the main-window layout records.
  void Load(CKrSettingsImpl* settings, int flags);
  void EndLoad() {}
  CKrSettingsImpl* BeginSave();
  void Save(CKrSettingsImpl* settings);
  void EndSave() {}

  bool Delete();
  bool CopyFrom(const CKrProfileImpl* other);
  bool SaveDefaultCopy(const CKrProfileImpl* other);
  bool Reset();
  bool SaveToCopy();

  // Adds one alias file's records to the map; false when it is not XML.
  static bool LoadAliasFile(const CKrString& path, std::map<CKrString, CKrString>& aliases);

private:
  void openStores(const CKrString& name);
  bool isCurrent() const;

  CKrString m_name;
  CKrString m_description;
  bool m_importPathInfo = true;
  CKrString m_currentWorkspace;
  std::unique_ptr<CKrSettingsImpl> m_settings;
  std::unique_ptr<CKrSettingsImpl> m_settingsCopy;
  std::unique_ptr<CKrProfileStorageImpl> m_storage;
  CKrSystemFilesImpl m_systemFiles;
  std::unique_ptr<CKrPreferences> m_preferences;
  bool m_isFixed = false;
  std::shared_ptr<CKrRecentFiles> m_recentFiles;
  std::map<CKrString, CKrString> m_aliases;
  std::map<CKrString, CKrString> m_profileNames;
  // Stands in for the main store while the profile loads from its copy.
  CKrSettingsImpl* m_mainOverride = nullptr;
};

// Writes a document to a file as UTF-8 with an XML declaration, indent 4.
bool CreateBackUp(const QDomDocument& document, const CKrString& path);

// True when version a is newer than b, comparing the parts between the dots
// as numbers, as far as both have parts.
bool CompareVersion(const CKrString& a, const CKrString& b);

class CKrProfileManagerImpl : public CKrProfileManager
{
public:
  // Result codes beyond the kit's own.
  enum
  {
    kNoSuchProfile = 359,
    kRefusedForCurrent = 363,
    kProfileFileFailed = 366
  };

  enum _ReactorEvent
  {
    kCurrentProfileChanged = 0,
    kCurrentProfileReset,
    kCurrentProfileSaved,
    kCurrentProfileLoaded,
    kCurrentProfileWillBeReset,
    kCurrentProfileWillBeSaved,
    kCurrentProfileWillBeLoaded,
    kCurrentProfileWillChange,
    kProfileReset,
    kProfileSaved,
    kProfileLoaded,
    kProfileWillBeSaved,
    kProfileWillBeLoaded,
    kProfileWillReset
  };

  struct Paths
  {
    QString extension;
    QString fixedName;
    QString profileName;
    QString profilesFolder;
    QString copySuffix;
    QString overridesName;
  };
  static const Paths s_Paths;

  // Installs the profile file rule of the settings store.
  CKrProfileManagerImpl();
  ~CKrProfileManagerImpl() override;
  CKrProfileManagerImpl(const CKrProfileManagerImpl&) = delete;
  CKrProfileManagerImpl& operator=(const CKrProfileManagerImpl&) = delete;

  OdResult ProfileRegistryKey(CKrString& key, const CKrString& name) override;
  int ProfileListNames(OdArray<CKrString>& names) override;
  OdResult ProfileExport(const CKrString& name, const CKrString& destination) override;
  OdResult ProfileImport(const CKrString& name, const CKrString& source, const CKrString& description,
                         bool keepFileLocations) override;
  OdResult ProfileDelete(const CKrString& name) override;
  OdResult ProfileReset(const CKrString& name) override;
  OdResult ProfileSetCurrent(const CKrString& name) override;
  CKrProfile* ProfileGetCurrent() override { return m_current; }
  CKrProfile* ProfileGetFixed() override { return m_fixed.get(); }
  CKrProfile* ProfileGet(const CKrString& name) override { return GetProfile(name); }
  OdResult ProfileCopy(const CKrString& target, const CKrString& source, const CKrString& description) override;
  OdResult ProfileRename(const CKrString& newName, const CKrString& oldName, const CKrString& description) override;
  OdResult ProfileSave(const CKrString& name) override;
  void addReactor(CKrProfileManagerReactor* reactor) override;
  void removeReactor(CKrProfileManagerReactor* reactor) override;
  CKrString GetUserVersion() const override { return m_userVersion; }
  CKrString GetPreviousUserVersion() const override { return m_previousUserVersion; }

  // Null leaves no profile current.
  virtual OdResult ProfileSetCurrent(CKrProfileImpl* profile);
  // Kit start and stop, and the main window's life.
  virtual void OnDWGDirectInitialized();
  virtual void OnDWGDirectUninitialized();
  virtual void OnMainFrameCreated() {}
  virtual void OnMainFrameAboutToDestroy() {}
  // The documents the recent-files list leaves at kit stop; handed once by the owner.
  void SetDocumentManager(CKrDocumentManager* documents) { m_pDocuments = documents; }

  // The listed profile of that name (letter case ignored), else the fixed
  // profile when the name is its own, else null.
  CKrProfileImpl* GetProfile(const CKrString& name) const;
  CKrProfileImpl* GetCurrentProfile() const { return m_current; }
  CKrProfileImpl* GetFixedProfile() const { return m_fixed.get(); }
  const std::vector<std::unique_ptr<CKrProfileImpl>>& GetProfiles() const { return m_profiles; }
  void SetFixedProfile(std::unique_ptr<CKrProfileImpl> profile);
  CKrProfileImpl* AppendProfile(std::unique_ptr<CKrProfileImpl> profile);
  // Takes a profile out of the list; the current profile is not taken out.
  std::unique_ptr<CKrProfileImpl> TakeProfile(CKrProfileImpl* profile);
  // Destroys the fixed profile and every listed one; none stays current.
  void ReleaseProfiles();

  // The save and load sequences with their notices.
  void SaveProfile(CKrProfileImpl* profile);
  void LoadProfile(CKrProfileImpl* profile);
  // Tells every reactor of one event; 4 for a value outside the table.
  OdResult FireEvent(int event, const CKrString& name, CKrSettings* settings);

  void SetPreviousUserVersion(const CKrString& version) { m_previousUserVersion = version; }
  // Reads the running version into the user version and puts the newest
  // version folder's name into newest. True when the running version has no
  // folder yet or a newer one exists.
  bool SetCurrentUserVersion(CKrString& newest);
  static bool IsPortingSupported(const CKrString& version);
  // The running program's version from the default files; empty when unreadable.
  static CKrString ReadProgramVersion();

  // Folders and files of the profiles; empty text where a folder is missing.
  static QString GetPath(QSettings::Scope scope, bool create);
  static QString GetFileName(QSettings::Scope scope, const CKrString& name, bool copy);
  // The file-safe form of a profile name.
  static CKrString GetFileName(const CKrString& name);
  static QString GetUserDataPath(const CKrString& version, const CKrString& sub);
  static CKrString GetProgramDataFolder(const CKrString& first, const CKrString& second);
  static void CreateProfilesBackup(const QString& folder);
  static std::vector<CKrString> Get3PPatchFiles(const CKrString& path, const CKrString& userVersion);
  static QString getEnv(const QString& name);
  // Whether a file of patches may be read: owned by the user, or owned by the
  // administrator and writable by nobody else; the same for its folder.
  static bool IsTrustedFile(const QString& path);
  // Removes a folder (with its content when recursive) only when its path is
  // not empty and lies strictly inside the configuration folder.
  static bool RemoveConfigurationFolder(const QString& path, bool recursive);

  // The start-up switches of the program, handed down by the hub that owns
  // the manager; null while there are none.
  void SetStartupSwitches(CKrStartupSwitches* switches) { m_pStartupSwitches = switches; }
  CKrStartupSwitches* GetStartupSwitches() const { return m_pStartupSwitches; }

private:
  CKrStartupSwitches* m_pStartupSwitches = nullptr;
  std::unique_ptr<CKrProfileImpl> m_fixed;
  std::vector<std::unique_ptr<CKrProfileImpl>> m_profiles;
  CKrProfileImpl* m_current = nullptr;
  std::vector<CKrProfileManagerReactor*> m_reactors;
  CKrString m_userVersion;
  CKrString m_previousUserVersion;
  CKrDocumentManager* m_pDocuments = nullptr;
};

// The hub's profile manager as its class; null without a hub or manager.
CKrProfileManagerImpl* GetKrProfileManagerImpl();
