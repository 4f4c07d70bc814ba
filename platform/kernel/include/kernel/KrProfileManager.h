// Profiles and the profile manager: named sets of settings, file locations
// and preferences, one of them current.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <vector>

class QDomNode;

class CKrPreferences;
class CKrProfileManagerReactor;
class CKrRecentFiles;
class CKrSettings;
class CKrSystemFiles;

// Node storage of a profile; settings live in the settings store instead.
class CKrProfileStorage
{
public:
  virtual ~CKrProfileStorage() = default;

  virtual bool CreateNode(const CKrString& path, QDomNode* node) = 0;
  virtual bool GetNode(const CKrString& path, QDomNode* node) = 0;
  virtual bool ReplaceNode(const CKrString& path, QDomNode* node) = 0;
  virtual bool DeleteNode(const CKrString& path) = 0;
  virtual bool GetStorageFile(CKrString& fileName) = 0;
  virtual bool Save() = 0;
};

class CKrProfile
{
public:
  virtual ~CKrProfile() = default;

  virtual CKrString GetName() const = 0;
  virtual CKrString GetDescription() const = 0;
  virtual CKrSettings* GetSettings() = 0;
  // Made on the first request when create is true; null otherwise until then.
  virtual CKrProfileStorage* GetStorage(bool create) = 0;
  virtual CKrSystemFiles* GetSystemFiles() = 0;
  // Null for every profile but the fixed one.
  virtual CKrRecentFiles* GetRecentFiles() = 0;
  // The command for a typed name, or the name itself.
  virtual CKrString ResolveAlias(const CKrString& name) const = 0;
  virtual void LoadAliases() = 0;
  virtual CKrPreferences* GetPreferences() = 0;
  // Saves the profile and fires the saved events.
  virtual void Flush() = 0;
};

// One earlier installed version: the text shown for it and its version
// number (major.minor.build), which is also the name of its user data folder.
class CKrMigrationVersion
{
public:
  CKrMigrationVersion() = default;
  CKrMigrationVersion(const CKrString& versionName, const CKrString& versionNumber)
      : m_versionName(versionName), m_versionNumber(versionNumber)
  {
  }

  CKrString GetVersionName() const { return m_versionName; }
  CKrString GetVersionNumber() const { return m_versionNumber; }
  void SetVersionName(const CKrString& name) { m_versionName = name; }
  void SetVersionNumber(const CKrString& number) { m_versionNumber = number; }

private:
  CKrString m_versionName;
  CKrString m_versionNumber;
};

// The user's choices of a migration: the version to migrate from (an empty
// version number: nothing to migrate) and the categories to carry over.
class CKrMigrationSettings
{
public:
  CKrMigrationVersion GetMigrationVersion() const { return m_migrationVersion; }
  void SetMigrationVersion(CKrMigrationVersion version) { m_migrationVersion = version; }

  bool GetAllProfiles() const { return m_allProfiles; }
  bool GetUserInterface() const { return m_userInterface; }
  bool GetAliasFileLocation() const { return m_aliasFileLocation; }
  bool GetDrawingSupportFolders() const { return m_drawingSupportFolders; }
  bool GetSystemFolders() const { return m_systemFolders; }
  bool GetPrintStyles() const { return m_printStyles; }
  bool GetPreferencesAndSystemVariables() const { return m_preferencesAndSystemVariables; }
  bool GetKeepCurrentSettingsForUnselectedCategories() const { return m_keepCurrentSettings; }
  void SetAllProfiles(bool value) { m_allProfiles = value; }
  void SetUserInterface(bool value) { m_userInterface = value; }
  void SetAliasFileLocation(bool value) { m_aliasFileLocation = value; }
  void SetDrawingSupportFolders(bool value) { m_drawingSupportFolders = value; }
  void SetSystemFolders(bool value) { m_systemFolders = value; }
  void SetPrintStyles(bool value) { m_printStyles = value; }
  void SetPreferencesAndSystemVariables(bool value) { m_preferencesAndSystemVariables = value; }
  void SetKeepCurrentSettingsForUnselectedCategories(bool value) { m_keepCurrentSettings = value; }

private:
  CKrMigrationVersion m_migrationVersion;
  bool m_allProfiles = false;
  bool m_userInterface = true;
  bool m_aliasFileLocation = true;
  bool m_drawingSupportFolders = true;
  bool m_systemFolders = true;
  bool m_printStyles = true;
  bool m_preferencesAndSystemVariables = true;
  bool m_keepCurrentSettings = true;
};

// The drawings most recently opened or saved, newest first, shared by all
// profiles.
class CKrRecentFiles
{
public:
  virtual ~CKrRecentFiles() = default;

  virtual void Clear() = 0;
  // Puts an existing file first; a missing file changes nothing.
  virtual void Add(const CKrString& path) = 0;
  // Removes every entry equal to the path (with native separators).
  virtual void Remove(const CKrString& path) = 0;
  virtual std::vector<CKrString> GetFileNames() const = 0;
};

class CKrProfileManager
{
public:
  virtual OdResult ProfileRegistryKey(CKrString& key, const CKrString& name) = 0;
  // The names of the listed profiles (the fixed one excluded); returns their number.
  virtual int ProfileListNames(OdArray<CKrString>& names) = 0;
  virtual OdResult ProfileExport(const CKrString& name, const CKrString& destination) = 0;
  virtual OdResult ProfileImport(const CKrString& name, const CKrString& source, const CKrString& description,
                                 bool keepFileLocations) = 0;
  virtual OdResult ProfileDelete(const CKrString& name) = 0;
  virtual OdResult ProfileReset(const CKrString& name) = 0;
  virtual OdResult ProfileSetCurrent(const CKrString& name) = 0;
  // Null before a profile has been made current.
  virtual CKrProfile* ProfileGetCurrent() = 0;
  virtual CKrProfile* ProfileGetFixed() = 0;
  // Matched without regard to case; null when there is none.
  virtual CKrProfile* ProfileGet(const CKrString& name) = 0;
  virtual OdResult ProfileCopy(const CKrString& target, const CKrString& source, const CKrString& description) = 0;
  virtual OdResult ProfileRename(const CKrString& newName, const CKrString& oldName,
                                 const CKrString& description) = 0;
  virtual OdResult ProfileSave(const CKrString& name) = 0;
  // Each reactor at most once; notified in the order added.
  virtual void addReactor(CKrProfileManagerReactor* reactor) = 0;
  virtual void removeReactor(CKrProfileManagerReactor* reactor) = 0;
  // The current user version's folder name below the configuration folder;
  // empty until the manager has set it at start-up.
  virtual CKrString GetUserVersion() const { return CKrString(); }
  // The version folder user data was migrated from; empty when there was none.
  virtual CKrString GetPreviousUserVersion() const { return CKrString(); }
  virtual CKrMigrationSettings GetMigrationSettings() const { return CKrMigrationSettings(); }

  virtual ~CKrProfileManager() = default;
};
