/*
 * Finds the earlier versions whose settings can be carried over and ports the user's changes into
 * the running version. Porting works by difference: an old file is compared with the reference
 * copy kept beside it, and the resulting patch is applied to the running version's file.
 * PortUserChanges drives the steps, from the fixed profile through the other profiles, UI files
 * and workspaces to the aliases. The choices are static, so SetMigrationSettings must be called
 * before it.
 */
#include "migration/KrMigration.h"

#include "files/KrSystemFilesImpl.h"
#include "settings/KrSettingsImpl.h"
#include "settings/KrUserDataPaths.h"

#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>

// Shared by all CKrMigration objects; the choices of the last SetMigrationSettings call apply to
// the next port.
CKrMigrationSettings CKrMigration::s_krMigSettings;
CKrMigrationUIFiles* CKrMigration::s_uiFiles = nullptr;

namespace
{
const QString kProfiles = QStringLiteral("Profiles");
const QString kFixedFile = QStringLiteral("profile_fixed.xml");
// The reference copy against which changes of the fixed profile are measured; its presence also
// marks a version as portable.
const QString kFixedCopyFile = QStringLiteral("profile_fixed_copy.xml");
const QString kProfileFile = QStringLiteral("profile.xml");
const QString kProfileCopyFile = QStringLiteral("profile_copy.xml");
// A temporary file in the old version's Profiles folder, reused for one profile after another.
const QString kPatchFile = QStringLiteral("patch.xml");

QString native(const QString& path)
{
  return QDir::toNativeSeparators(path);
}

// A file of a folder; empty when the folder is, so that an unknown folder
// never turns into a path at the root.
QString inFolder(const QString& folder, const QString& name)
{
  return folder.isEmpty() ? QString() : native(folder + QLatin1Char('/') + name);
}

// True for folders as well as files, which PortFixedProfileChanges relies on. An empty path, as
// inFolder gives for an unknown folder, counts as missing.
bool exists(const QString& path)
{
  return !path.isEmpty() && QFileInfo::exists(path);
}

// The name of the current profile that a fixed profile file records.
CKrString currentProfileOf(const QString& fixedFile)
{
  CKrSettingsImpl store(QSettings::UserScope, CKrString(fixedFile), false);
  return CKrString(store.Read<QString>(L"variables", L"CPROFILE"));
}

// Folder listings: no "." or "..", no hidden entries, by name ignoring case.
QFileInfoList subFolders(const QString& folder)
{
  return QDir(folder).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}
}

CKrMigration::CKrMigration(CKrProfileManager* manager, CKrMigrationProfiles* profiles)
    : m_pManager(manager), m_pProfiles(profiles)
{
}

void CKrMigration::SetMigrationSettings(const CKrMigrationSettings& settings)
{
  s_krMigSettings = settings;
}

CKrMigrationSettings CKrMigration::GetMigrationSettings()
{
  return s_krMigSettings;
}

void CKrMigration::SetUIFiles(CKrMigrationUIFiles* files)
{
  s_uiFiles = files;
}

bool CKrMigration::splitVersion(const QString& version, int& major, int& minor, int& build)
{
  // Empty parts are kept so that "10.0..5" has four parts and is rejected; dropping them would
  // leave a valid-looking 10.0.5.
  const QStringList parts = version.split(QLatin1Char('.'), Qt::KeepEmptyParts);
  // On a wrong number of parts the three outputs are left untouched.
  if (parts.size() != 3)
    return false;
  bool ok[3];
  major = parts[0].toInt(&ok[0], 10);
  minor = parts[1].toInt(&ok[1], 10);
  build = parts[2].toInt(&ok[2], 10);
  return ok[0] && ok[1] && ok[2];
}

int CKrMigration::versionAbsoluteValue(int major, int minor, int build)
{
  // For example 10.2.345 gives 10020345. Values sort like versions only while minor stays below
  // 100 and build below 10000.
  return major * 1000000 + minor * 10000 + build;
}

bool CKrMigration::versionLess(const QString& a, const QString& b)
{
  const QStringList left = a.split(QLatin1Char('.'));
  const QStringList right = b.split(QLatin1Char('.'));
  // Compares only the parts both names have: 9.2.1 comes before 10.0.5 because 9 is less than 10,
  // where a text comparison would put it after. If either part is not a number, the two are
  // compared as text.
  for (int i = 0; i < left.size() && i < right.size(); ++i)
  {
    bool leftNumber = false;
    bool rightNumber = false;
    const qlonglong l = left[i].toLongLong(&leftNumber, 10);
    const qlonglong r = right[i].toLongLong(&rightNumber, 10);
    if (leftNumber && rightNumber)
    {
      if (l != r)
        return l < r;
    }
    else if (left[i] != right[i])
      return left[i] < right[i];
  }
  if (left.size() != right.size())
    return left.size() < right.size();
  // Reached when the parts are equal as numbers, as in 9.01.1 and 9.1.1; comparing the text keeps
  // two different names from counting as equal.
  return a < b;
}

QString CKrMigration::GetUserDataPath(const CKrString& version, const CKrString& sub)
{
  // An empty version gives an empty path, which inFolder passes on and exists rejects.
  return version.isEmpty() ? QString() : KrUserData::UserDataPath(version, sub);
}

QString CKrMigration::GetFileSafeName(const QString& name)
{
  return KrUserData::FileSafeName(CKrString(name)).toQString();
}

bool CKrMigration::IsPortingSupported(const CKrString& version) const
{
  // Without the reference copy there is nothing to measure the user's changes against.
  return exists(inFolder(GetUserDataPath(version, kProfiles), kFixedCopyFile));
}

QString CKrMigration::displayName(int major, int minor, int build) const
{
  const CKrResources* resources = GetKrResources();
  const QString product = resources ? resources->GetProductName().toQString() : QString();
  const int value = versionAbsoluteValue(major, minor, build);
  if (resources)
  {
    // Each entry has the form name;major.minor.build, and the first one at or above the version
    // supplies the name, so the result depends on the entries being in ascending order. With
    // "A;10.1.50" and "B;10.2.70", version 10.2.10 passes over A and is shown as B.
    for (const CKrString& entry : resources->GetReleaseEntries())
    {
      const QStringList parts = entry.toQString().split(QLatin1Char(';'), Qt::KeepEmptyParts);
      int entryMajor = 0, entryMinor = 0, entryBuild = 0;
      // A malformed entry is passed over and does not end the search.
      if (parts.size() != 2 || !splitVersion(parts[1], entryMajor, entryMinor, entryBuild))
        continue;
      if (versionAbsoluteValue(entryMajor, entryMinor, entryBuild) >= value)
        return product + QStringLiteral(" %1").arg(parts[0]);
    }
  }
  // Without a matching entry the name comes from the number: 10.2 gives 2014.5 and 10.1 gives
  // 2014.0.
  return product + QStringLiteral(" %1.%2").arg(major + 2004).arg(minor >= 2 ? 5 : 0);
}

bool CKrMigration::GetCurrentUserVersions(QList<CKrMigrationVersion>& versions, CKrString& version)
{
  // Set before the checks, so the caller gets the running version even when the result is false.
  version = KrUserData::ProgramVersion();
  int major = 0, minor = 0, build = 0;
  if (!splitVersion(version.toQString(), major, minor, build))
    return false;
  const QString config = KrUserData::ConfigurationFolder();
  if (config.isEmpty() || !QFileInfo(config).isDir())
    return false;
  // A coarse filter: each part must begin with a digit, but the stars also let through names such
  // as 10.0.5x, which splitVersion rejects later.
  QStringList folders =
      QDir(config).entryList(QStringList(QStringLiteral("[0123456789]*.[0123456789]*.[0123456789]*")),
                             QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  if (folders.isEmpty())
    return false;
  // As versions, so that 9.x comes before 10.x and the scan below stops at
  // the running version with every earlier one seen.
  std::stable_sort(folders.begin(), folders.end(), &CKrMigration::versionLess);

  // Must be computed before the loop, which reuses major, minor and build for the folder names.
  const int current = versionAbsoluteValue(major, minor, build);
  bool result = false;
  for (const QString& name : folders)
  {
    if (!IsPortingSupported(CKrString(name)))
      continue;
    QString shown;
    if (splitVersion(name, major, minor, build))
    {
      const int value = versionAbsoluteValue(major, minor, build);
      // The list is sorted, so nothing from here on is earlier than the running version. If 10.0.5
      // runs and the folders are 9.2.1 and 10.0.5, the result is false although 9.2.1 is already
      // in the list; with 9.2.1 and 10.1.3 it stays true.
      if (value >= current)
      {
        if (value == current)
          result = false;
        break;
      }
      shown = displayName(major, minor, build);
    }
    versions.append(CKrMigrationVersion(CKrString(shown), CKrString(name)));
    result = true;
  }
  return result;
}

void CKrMigration::setError(const char* text, const QString& path)
{
  // The text is translated before the path goes in, so callers pass the literal with its %1,
  // marked for translation in the same context.
  m_error = CKrString(QCoreApplication::translate("CKrMigration", text).arg(path));
}

bool CKrMigration::PortUserChanges(const CKrString& version)
{
  m_fromVersion = s_krMigSettings.GetMigrationVersion().GetVersionNumber();
  m_toVersion = version;
  // No earlier version was chosen, which counts as success with nothing to do.
  if (m_fromVersion.isEmpty())
    return true;
  if (m_toVersion.isEmpty())
    return false;
  {
    // The file locations of the choices now in force, with their folders.
    CKrSystemFilesImpl files;
    files.BuildPaths();
  }
  CKrString oldProfile;
  CKrString newProfile;
  // Runs first because it finds the two current profile names that the next step needs; its
  // failure ends the port.
  if (!PortFixedProfileChanges(oldProfile, newProfile))
    return false;
  // Returns no result, so a profile that cannot be ported does not stop the steps below.
  PortProfileChanges(oldProfile.toQString(), newProfile.toQString());
  if (s_krMigSettings.GetUserInterface() && s_uiFiles)
  {
    // A failure here or below ends the port, but what has been ported up to then stays in place.
    if (!PortUIChanges(GetUserDataPath(m_fromVersion, L"UI"), GetUserDataPath(m_toVersion, L"UI")))
      return false;
    if (!PortWorkspaceChanges(GetUserDataPath(m_fromVersion, L"Workspace"),
                              GetUserDataPath(m_toVersion, L"Workspace")))
      return false;
  }
  if (s_krMigSettings.GetAliasFileLocation())
    return PortAliasChanges(GetUserDataPath(m_fromVersion, L"Alias"), GetUserDataPath(m_toVersion, L"Alias"));
  return true;
}

bool CKrMigration::PortFixedProfileChanges(CKrString& oldProfile, CKrString& newProfile)
{
  const QString oldFolder = GetUserDataPath(m_fromVersion, kProfiles);
  const QString newFolder = GetUserDataPath(m_toVersion, kProfiles);
  const QString oldFixed = inFolder(oldFolder, kFixedFile);
  if (!exists(oldFixed))
  {
    // When not even the folder is known, the message shows the version number in place of a path.
    setError(QT_TRANSLATE_NOOP("CKrMigration", "Profile: File not found\nLocation: %1"),
             oldFixed.isEmpty() ? m_fromVersion.toQString() : oldFixed);
    return false;
  }
  if (!m_pProfiles || newFolder.isEmpty())
  {
    setError(QT_TRANSLATE_NOOP("CKrMigration", "Profile: The profiles cannot be ported\nLocation: %1"), newFolder);
    return false;
  }
  const QString newFixed = inFolder(newFolder, kFixedFile);
  // Both names are read before the patch is applied to newFixed, so newProfile is the running
  // version's name from before the port.
  oldProfile = currentProfileOf(oldFixed);
  newProfile = currentProfileOf(newFixed);

  int major = 0, minor = 0, build = 0;
  // 11009999 is the value of 11.0.9999, so this covers every version up to 11.0; 11.1.0 gives
  // 11010000 and is left out.
  if (splitVersion(m_fromVersion.toQString(), major, minor, build) &&
      versionAbsoluteValue(major, minor, build) <= 11009999)
  {
    // Early versions named their first profile so; take the running
    // version's name when it has the same folder in both versions.
    const QString unnamed = QStringLiteral("<<unnamed profile>>");
    QString folder = newProfile.toQString();
    // Turns the name into its folder form, for example "<<unnamed profile>>" into "__unnamed
    // profile__".
    folder.replace(QStringLiteral("<<"), QStringLiteral("__")).replace(QStringLiteral(">>"), QStringLiteral("__"));
    if (exists(inFolder(oldFolder, folder)) && exists(inFolder(newFolder, folder)) &&
        oldProfile.toQString() == unnamed && newProfile.toQString() != unnamed)
      oldProfile = newProfile;
  }

  const QString patch = inFolder(oldFolder, kPatchFile);
  // Comparing the old file with its own copy, not with the new file, limits the patch to what
  // changed in the old version.
  m_pProfiles->CreatePatch(CKrString(oldFixed), true, CKrString(inFolder(oldFolder, kFixedCopyFile)),
                           CKrString(patch), nullptr);
  m_pProfiles->ApplyPatch(CKrString(newFixed), true, CKrString(patch));
  QFile::remove(patch);
  return true;
}

void CKrMigration::PortProfileChanges(const QString& oldProfile, const QString& newProfile)
{
  const QString oldFolder = GetUserDataPath(m_fromVersion, kProfiles);
  const QString newFolder = GetUserDataPath(m_toVersion, kProfiles);
  if (!m_pProfiles || oldFolder.isEmpty() || newFolder.isEmpty())
    return;
  const QString safeOld = GetFileSafeName(oldProfile);
  const QString safeNew = GetFileSafeName(newProfile);
  // The manager's user version decides which Profiles folder gets new reference copies; the target
  // version stands in when there is no manager or it has none.
  const CKrString userVersion = m_pManager && !m_pManager->GetUserVersion().isEmpty() ? m_pManager->GetUserVersion()
                                                                                      : m_toVersion;
  const QString patch = inFolder(oldFolder, kPatchFile);
  for (const QFileInfo& folder : subFolders(oldFolder))
  {
    // The part of the folder name before the first dot, so "Sales.2" counts as "Sales".
    const QString base = folder.fileName().section(QLatin1Char('.'), 0, 0);
    // Unless all profiles were chosen, only the old version's current profile is ported.
    if (base != safeOld && !s_krMigSettings.GetAllProfiles())
      continue;
    const QString targetFolder = inFolder(newFolder, GetFileSafeName(base));
    // Creates missing parent folders too and succeeds if the folder is already there; a failure
    // skips this profile only.
    if (!QDir().mkpath(targetFolder))
      continue;
    const QString target = inFolder(targetFolder, kProfileFile);
    // A profile with another name than the running one first gets the default files of the running
    // profile as a base to patch. The reference copies are written before ApplyPatch, so the
    // ported values are not in them and still count as the user's changes later.
    if (newProfile != base)
    {
      CKrSystemFilesImpl::CopyFiles(
          QDir::cleanPath(KrUserData::DefaultFilesFolder() + QStringLiteral("/Profiles/") + safeNew), targetFolder);
      m_pProfiles->CreateProfilesBackup(GetUserDataPath(userVersion, kProfiles));
    }
    const QString current = folder.absoluteFilePath();
    // Unlike the fixed profile, this patch is filtered by the user's choices.
    m_pProfiles->CreatePatch(CKrString(inFolder(current, kProfileFile)), false,
                             CKrString(inFolder(current, kProfileCopyFile)), CKrString(patch), &s_krMigSettings);
    m_pProfiles->ApplyPatch(CKrString(target), false, CKrString(patch));
    // Removed on each turn so that one profile's patch cannot be applied to the next.
    QFile::remove(patch);
  }
}
