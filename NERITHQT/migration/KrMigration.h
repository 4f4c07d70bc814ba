// Migration of user settings from an earlier installed version: finds the
// versions that can be migrated and ports the user's changes of profiles, UI
// customisation files, workspaces and alias files into the running version.
#pragma once

#include <kernel/KrProfileManager.h>
#include <kernel/KrString.h>

#include <QList>
#include <QString>

#include <map>
#include <memory>

class CKrProfileManager;

// What the migration needs of the profiles. The profile manager provides it.
class CKrMigrationProfiles
{
public:
  virtual ~CKrMigrationProfiles() = default;

  // Opens the profile file (as the fixed profile or an ordinary one) and
  // writes to patchFile its keys measured against copyFile, filtered by the
  // choices (null: nothing is filtered out).
  virtual void CreatePatch(const CKrString& profileFile, bool fixed, const CKrString& copyFile,
                           const CKrString& patchFile, const CKrMigrationSettings* choices) = 0;
  // Opens the profile file the same way and applies the patch file to it.
  virtual void ApplyPatch(const CKrString& profileFile, bool fixed, const CKrString& patchFile) = 0;
  // Writes the reference copies of the profiles of a Profiles folder.
  virtual void CreateProfilesBackup(const QString& folder) = 0;
  // Adds the aliases of one alias file to the map (upper case); false when
  // the file does not parse.
  virtual bool LoadAliasFile(const CKrString& path, std::map<CKrString, CKrString>& aliases) = 0;
};

// A UI customisation file or a workspace in memory, as the UI customisation
// root reads, patches and writes it.
class CKrMigrationUIFile
{
public:
  virtual ~CKrMigrationUIFile() = default;

  virtual bool LoadXML(const QString& path, bool flag) = 0;
  virtual bool SaveXML(const QString& path) = 0;
  // Writes to path the differences of this file against base (of the same kind).
  virtual bool CreatePatchFile(CKrMigrationUIFile* base, const QString& path) = 0;
  virtual bool ApplyPatchFile(const QString& path) = 0;
};

// Makes empty UI files of the two kinds; registered by the UI customisation root.
class CKrMigrationUIFiles
{
public:
  virtual ~CKrMigrationUIFiles() = default;

  virtual std::unique_ptr<CKrMigrationUIFile> CreateGroup() = 0;
  virtual std::unique_ptr<CKrMigrationUIFile> CreateWorkspace() = 0;
};

class CKrMigration
{
public:
  // Neither is owned; profiles may be null only when no port runs.
  CKrMigration(CKrProfileManager* manager, CKrMigrationProfiles* profiles);

  static void SetMigrationSettings(const CKrMigrationSettings& settings);
  static CKrMigrationSettings GetMigrationSettings();
  // The UI customisation root registers itself (null removes it); without
  // one, UI customisation files and workspaces are not ported.
  static void SetUIFiles(CKrMigrationUIFiles* files);

  // Splits "major.minor.build"; false unless there are three parts that are
  // all decimal numbers (a part that is not stores 0).
  static bool splitVersion(const QString& version, int& major, int& minor, int& build);
  static int versionAbsoluteValue(int major, int minor, int build);
  // Orders version folder names as versions: part by part, numbers as numbers.
  static bool versionLess(const QString& a, const QString& b);

  // Sets version to the installed version and appends the earlier versions
  // that can be migrated, oldest first. False when there is nothing to offer
  // or the running version's own folder is already set up.
  bool GetCurrentUserVersions(QList<CKrMigrationVersion>& versions, CKrString& version);
  bool IsPortingSupported(const CKrString& version) const;
  bool PortUserChanges(const CKrString& version);
  CKrString GetMigrationError() const { return m_error; }

  // The cleaned folder configuration folder/version/sub, native separators.
  static QString GetUserDataPath(const CKrString& version, const CKrString& sub);
  // The profile name with the characters that a file name cannot hold made "_".
  static QString GetFileSafeName(const QString& name);

  bool PortFixedProfileChanges(CKrString& oldProfile, CKrString& newProfile);
  void PortProfileChanges(const QString& oldProfile, const QString& newProfile);

  bool PortUIChanges(const QString& earlier, const QString& running);
  bool PortWorkspaceChanges(const QString& earlier, const QString& running);
  bool PortAliasChanges(const QString& earlier, const QString& running);
  bool PortUIGroup(const QString& base, const QString& current, const QString& target, const QString& patch);
  bool PortUIWorkspace(const QString& base, const QString& current, const QString& target, const QString& patch);
  bool PatchAliasFile(const QString& target, const QString& current, const QString& base);

private:
  QString displayName(int major, int minor, int build) const;
  bool portUIFile(bool workspace, const QString& base, const QString& current, const QString& target,
                  const QString& patch);
  void setError(const char* text, const QString& path);

  CKrProfileManager* m_pManager;
  CKrMigrationProfiles* m_pProfiles;
  CKrString m_fromVersion;
  CKrString m_toVersion;
  CKrString m_error;

  static CKrMigrationSettings s_krMigSettings;
  static CKrMigrationUIFiles* s_uiFiles;
};
