// Folders and files of the profiles, the profile overrides and the user versions.
#include "profiles/KrProfileManagerImpl.h"

#include "files/KrSharedFolders.h"

#include "settings/KrSettingsImpl.h"
#include "settings/KrUserDataPaths.h"


#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cwchar>

#include <unistd.h>

// The values follow the member order of Paths. In user scope GetFileName turns the name Work into
// Profiles/Work/profile.xml, with the backup Profiles/Work/profile_copy.xml, and an empty name
// into Profiles/profile_fixed.xml.
const CKrProfileManagerImpl::Paths CKrProfileManagerImpl::s_Paths = {
    QStringLiteral(".xml"),     QStringLiteral("profile_fixed"), QStringLiteral("profile"),
    QStringLiteral("Profiles"), QStringLiteral("_copy"),         QStringLiteral("profile_overrides")};

namespace
{
QString native(const QString& path) { return QDir::toNativeSeparators(path); }
QString join(const QString& folder, const QString& name) { return native(folder + QLatin1Char('/') + name); }

bool isFolder(const QString& path) { return QFileInfo(path).isDir(); }

// QFile::copy carries the source's permissions over, so the copy of a read-only file could not be
// rewritten later without this.
void addOwnerWrite(const QString& path)
{
  QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner | QFileDevice::WriteUser);
}

// Reads leading digits only: 12b gives 12, and empty or non-numeric text gives 0.
long versionPart(const QString& part)
{
  const std::wstring text = part.toStdWString();
  return std::wcstol(text.c_str(), nullptr, 10);
}

// An entry of the current user passes whatever its mode. One owned by user 0 passes with mode 0644
// but not with 0664, where the group may write.
bool trustedEntry(const QFileInfo& info)
{
  if (!info.exists())
    return false;
  if (info.ownerId() == uint(::getuid()))
    return true;
  const QFile::Permissions othersWrite = QFileDevice::WriteGroup | QFileDevice::WriteOther;
  return info.ownerId() == 0 && !(info.permissions() & othersWrite);
}
}

QString CKrProfileManagerImpl::GetPath(QSettings::Scope scope, bool create)
{
  const QString version =
      CKrSystemFilesImpl::GetPath(CKrSystemFilesImpl::kConfigurationPath, true, create, false).toQString();
  if (scope == QSettings::SystemScope)
    return version;
  if (version.isEmpty())
    return QString();
  const QString profiles = join(version, s_Paths.profilesFolder);
  // The folder test comes first because mkdir answers false for a folder that already exists.
  if (isFolder(profiles) || (create && QDir(version).mkdir(s_Paths.profilesFolder)))
    return profiles;
  return QString();
}

// Creates missing folders on the way, so even a plain lookup can change the disk. Empty text means
// that no path could be formed, and callers have to test for it.
QString CKrProfileManagerImpl::GetFileName(QSettings::Scope scope, const CKrString& name, bool copy)
{
  const QString folder = GetPath(scope, true);
  if (folder.isEmpty())
    return QString();
  const QString suffix = (copy ? s_Paths.copySuffix : QString()) + s_Paths.extension;
  if (name.isEmpty())
    return join(folder, s_Paths.fixedName + suffix);
  // A profile's folder is one name inside the profiles folder, never a way out of it.
  const QString sub = name.toQString();
  // A name such as a/b is refused here, not converted. Dots inside a longer name, as in v1.2, are
  // accepted.
  if (sub == QLatin1String(".") || sub == QLatin1String("..") || sub.contains(QLatin1Char('/')) ||
      sub.contains(QLatin1Char('\\')))
    return QString();
  const QString profileFolder = join(folder, sub);
  if (!isFolder(profileFolder) && !QDir(folder).mkdir(sub))
    return QString();
  return join(profileFolder, s_Paths.profileName + suffix);
}

CKrString CKrProfileManagerImpl::GetFileName(const CKrString& name) { return KrUserData::FileSafeName(name); }

QString CKrProfileManagerImpl::GetUserDataPath(const CKrString& version, const CKrString& sub)
{
  return KrUserData::UserDataPath(version, sub);
}

CKrString CKrProfileManagerImpl::GetProgramDataFolder(const CKrString& first, const CKrString& second)
{
  // The folder shared by all users, never the working folder.
  return KrGetProgramDataFolder(first, second);
}

void CKrProfileManagerImpl::CreateProfilesBackup(const QString& folder)
{
  const QString fixedCopy = join(folder, s_Paths.fixedName + s_Paths.copySuffix + s_Paths.extension);
  // QFile::copy does not overwrite, so an existing backup of the fixed profile stays as it is,
  // while the profile copies below are removed first and made anew.
  if (QFile::copy(join(folder, s_Paths.fixedName + s_Paths.extension), fixedCopy))
    addOwnerWrite(fixedCopy);

  const QString mainName = s_Paths.profileName + s_Paths.extension;
  const QString copyName = s_Paths.profileName + s_Paths.copySuffix + s_Paths.extension;
  const QStringList subFolders = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& sub : subFolders)
  {
    const QString profileFolder = join(folder, sub);
    const QString main = join(profileFolder, mainName);
    {
      // Lives in its own block, so the profile and the stores it owns are destroyed before its
      // file is copied.
      CKrProfileImpl profile(CKrString(main), false);
      profile.SetName(CKrString(sub));
      profile.BeginLoad(0);
      profile.GetSystemFilesImpl()->BuildPaths();
      profile.EndLoad();
      // Saved to the main file only: the copy is made from that file below.
      if (CKrSettingsImpl* settings = profile.GetSettingsImpl())
      {
        profile.Save(settings);
        settings->Flush();
      }
    }
    const QString copy = join(profileFolder, copyName);
    QFile::remove(copy);
    if (QFile::copy(main, copy))
      addOwnerWrite(copy);
  }
}

// Returns the listed files in document order, keeping duplicates. A list file that is missing,
// unreadable or refused by IsTrustedFile gives an empty result, the same as a list without
// matches.
std::vector<CKrString> CKrProfileManagerImpl::Get3PPatchFiles(const CKrString& path, const CKrString& userVersion)
{
  std::vector<CKrString> result;
  const QString file = path.toQString();
  if (!QFileInfo(file).isFile() || !IsTrustedFile(file))
    return result;
  QFile device(file);
  if (!device.open(QIODevice::ReadOnly | QIODevice::Text))
    return result;
  QDomDocument document;
  document.setContent(device.readAll());
  device.close();

  const QDomNodeList containers = document.elementsByTagName(QStringLiteral("profileoverrides"));
  if (containers.isEmpty())
    return result;
  // Only the first profileoverrides element counts; further ones are ignored.
  const QDomNodeList versions = containers.at(0).toElement().elementsByTagName(QStringLiteral("version"));
  for (int i = 0; i < versions.count(); ++i)
  {
    const QString build = versions.at(i).toElement().attribute(QStringLiteral("build"));
    // A build of * applies to every user version, while 2.1.0 applies only when userVersion is
    // 2.1.0.
    if (build != QLatin1String("*") && build.compare(userVersion.toQString(), Qt::CaseInsensitive) != 0)
      continue;
    for (QDomNode node = versions.at(i).firstChild(); !node.isNull(); node = node.nextSibling())
    {
      const QDomElement setting = node.toElement();
      if (setting.isNull() || setting.tagName().compare(QLatin1String("setting"), Qt::CaseInsensitive) != 0 ||
          setting.attribute(QStringLiteral("type")).compare(QLatin1String("QString"), Qt::CaseInsensitive) != 0)
        continue;
      const QString patch = native(setting.attribute(QStringLiteral("value")));
      // Each listed file has to pass the same ownership test as the list itself; one that fails is
      // left out and the others still count.
      if (!patch.isEmpty() && QFileInfo(patch).isFile() && IsTrustedFile(patch))
        result.emplace_back(patch);
    }
  }
  return result;
}

QString CKrProfileManagerImpl::getEnv(const QString& name)
{
  const QByteArray key = name.toLocal8Bit();
  if (!qEnvironmentVariableIsSet(key.constData()))
    return QString();
  return QString::fromLocal8Bit(qgetenv(key.constData()));
}

// The folder is tested too, because whoever can write to a folder can replace a file in it,
// whatever the file's own mode.
bool CKrProfileManagerImpl::IsTrustedFile(const QString& path)
{
  const QFileInfo info(path);
  return trustedEntry(info) && trustedEntry(QFileInfo(info.absolutePath()));
}

bool CKrProfileManagerImpl::RemoveConfigurationFolder(const QString& path, bool recursive)
{
  const QString config = KrUserData::ConfigurationFolder();
  if (path.isEmpty() || config.isEmpty())
    return false;
  // Canonical paths have links and .. parts resolved, so the prefix test below compares real
  // locations. A path that does not exist resolves to empty text and is refused.
  const QString target = QFileInfo(path).canonicalFilePath();
  const QString root = QFileInfo(config).canonicalFilePath();
  // The added slash keeps out the root itself and its neighbours: with root /c/app, /c/app/2.1.0
  // passes but /c/app-old does not.
  if (target.isEmpty() || root.isEmpty() || !target.startsWith(root + QLatin1Char('/')) ||
      !QFileInfo(target).isDir())
    return false;
  QDir folder(target);
  // rmdir removes empty folders only, so a non-recursive call on a filled one returns false.
  return recursive ? folder.removeRecursively() : QDir().rmdir(target);
}

// The first differing part decides: 10.2 is newer than 9.8. Extra parts are not looked at, so
// 2.1.5 against 2.1 is false in both directions.
bool CompareVersion(const CKrString& a, const CKrString& b)
{
  const QStringList left = a.toQString().split(QLatin1Char('.'));
  const QStringList right = b.toQString().split(QLatin1Char('.'));
  for (int i = 0; i < left.size() && i < right.size(); ++i)
  {
    const long x = versionPart(left[i]);
    const long y = versionPart(right[i]);
    if (x != y)
      return x > y;
  }
  return false;
}

CKrString CKrProfileManagerImpl::ReadProgramVersion() { return KrUserData::ProgramVersion(); }

bool CKrProfileManagerImpl::SetCurrentUserVersion(CKrString& newest)
{
  // Set before the early return, so the user version is filled even without a configuration
  // folder.
  m_userVersion = ReadProgramVersion();
  const QString config = KrUserData::ConfigurationFolder();
  if (config.isEmpty() || !isFolder(config))
    return false;
  const QStringList folders =
      QDir(config).entryList(QStringList(QStringLiteral("[0123456789]*.[0123456789]*.[0123456789]*")),
                             QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
  CKrString candidate;
  // Scans the whole list because sorting by name puts 2.10.0 ahead of 2.9.0, so the last entry
  // need not be the newest.
  for (const QString& name : folders)
  {
    if (candidate.isEmpty())
      candidate = L"0.0.0";
    if (CompareVersion(CKrString(name), candidate))
      candidate = CKrString(name);
  }
  // Without a version folder the caller's text stays untouched.
  if (!candidate.isEmpty())
    newest = candidate;
  // Running 2.1.0 with folders 2.0.0 and 2.1.0 gives false; with 2.0.0 alone, or with 2.2.0 also
  // there, it gives true.
  return folders.isEmpty() || !candidate.equalNoCase(m_userVersion);
}

// Looks for the backup of the fixed profile, the file CreateProfilesBackup makes, in that
// version's profiles folder. The main file alone is not enough.
bool CKrProfileManagerImpl::IsPortingSupported(const CKrString& version)
{
  const QString profiles = GetUserDataPath(version, CKrString(s_Paths.profilesFolder));
  if (profiles.isEmpty())
    return false;
  return QFileInfo(join(profiles, s_Paths.fixedName + s_Paths.copySuffix + s_Paths.extension)).isFile();
}
