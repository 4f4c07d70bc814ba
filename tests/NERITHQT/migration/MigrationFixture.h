// A fresh HOME with its XDG folders, an application folder with its
// "Default Files" beside it, the resources object, and small fakes of the
// profile manager and of the profile operations the migration uses.
#pragma once

#include "migration/KrMigration.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrProfileManager.h>
#include <kernel/KrResources.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrUtils.h>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QVariant>

#include <map>
#include <memory>
#include <utility>
#include <vector>

class FakeProfileManager : public CKrProfileManager
{
public:
  OdResult ProfileRegistryKey(CKrString&, const CKrString&) override { return eNotApplicable; }
  int ProfileListNames(OdArray<CKrString>&) override { return 0; }
  OdResult ProfileExport(const CKrString&, const CKrString&) override { return eNotApplicable; }
  OdResult ProfileImport(const CKrString&, const CKrString&, const CKrString&, bool) override { return eNotApplicable; }
  OdResult ProfileDelete(const CKrString&) override { return eNotApplicable; }
  OdResult ProfileReset(const CKrString&) override { return eNotApplicable; }
  OdResult ProfileSetCurrent(const CKrString&) override { return eNotApplicable; }
  CKrProfile* ProfileGetCurrent() override { return nullptr; }
  CKrProfile* ProfileGetFixed() override { return nullptr; }
  CKrProfile* ProfileGet(const CKrString&) override { return nullptr; }
  OdResult ProfileCopy(const CKrString&, const CKrString&, const CKrString&) override { return eNotApplicable; }
  OdResult ProfileRename(const CKrString&, const CKrString&, const CKrString&) override { return eNotApplicable; }
  OdResult ProfileSave(const CKrString&) override { return eNotApplicable; }
  void addReactor(CKrProfileManagerReactor*) override {}
  void removeReactor(CKrProfileManagerReactor*) override {}
  CKrString GetUserVersion() const override { return userVersion; }

  CKrString userVersion;
};

// Settings XML files as maps of "group/key" to value.
inline QMap<QString, QVariant> readSettingsFile(const QString& path)
{
  QMap<QString, QVariant> map;
  QFile file(path);
  if (file.open(QIODevice::ReadOnly))
    CKrSettingsImpl::ReadXmlFile(file, map);
  return map;
}

inline void writeSettingsFile(const QString& path, const QMap<QString, QVariant>& map)
{
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  ASSERT_TRUE(CKrSettingsImpl::WriteXmlFile(file, map));
}

// Records the calls and patches in the plainest way: every key of the profile
// that differs from the reference copy is "changed"; keys under "files/" are
// left out when the choices keep no folder category.
class FakeMigrationProfiles : public CKrMigrationProfiles
{
public:
  struct PatchCall
  {
    QString profile;
    bool fixed;
    QString copy;
    QString patch;
    bool withChoices;
  };

  void CreatePatch(const CKrString& profileFile, bool fixed, const CKrString& copyFile, const CKrString& patchFile,
                   const CKrMigrationSettings* choices) override
  {
    created.push_back({profileFile.toQString(), fixed, copyFile.toQString(), patchFile.toQString(), choices != nullptr});
    const QMap<QString, QVariant> current = readSettingsFile(profileFile.toQString());
    const QMap<QString, QVariant> copy = readSettingsFile(copyFile.toQString());
    const bool folders = !choices || choices->GetDrawingSupportFolders() || choices->GetSystemFolders();
    QMap<QString, QVariant> patch;
    for (auto entry = current.begin(); entry != current.end(); ++entry)
      if (copy.value(entry.key()) != entry.value() && (folders || !entry.key().startsWith("files/")))
        patch.insert("changed/" + entry.key(), entry.value());
    writeSettingsFile(patchFile.toQString(), patch);
  }

  void ApplyPatch(const CKrString& profileFile, bool fixed, const CKrString& patchFile) override
  {
    applied.push_back({profileFile.toQString(), fixed, QString(), patchFile.toQString(), false});
    patchExisted.push_back(QFileInfo::exists(patchFile.toQString()));
    QMap<QString, QVariant> current = readSettingsFile(profileFile.toQString());
    const QMap<QString, QVariant> patch = readSettingsFile(patchFile.toQString());
    for (auto entry = patch.begin(); entry != patch.end(); ++entry)
      current.insert(entry.key().mid(8), entry.value());
    writeSettingsFile(profileFile.toQString(), current);
  }

  void CreateProfilesBackup(const QString& folder) override { backups.push_back(folder); }

  bool LoadAliasFile(const CKrString& path, std::map<CKrString, CKrString>& aliases) override
  {
    QFile file(path.toQString());
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file, true))
      return false;
    for (QDomElement record = document.documentElement().firstChildElement("record"); !record.isNull();
         record = record.nextSiblingElement("record"))
      aliases[CKrString(record.attribute("alias").toUpper())] = CKrString(record.attribute("command").toUpper());
    return true;
  }

  std::vector<PatchCall> created;
  std::vector<PatchCall> applied;
  std::vector<bool> patchExisted;
  std::vector<QString> backups;
};

class MigrationFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
      m_savedEnvironment.emplace_back(name, qgetenv(name));
    qputenv("HOME", home().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home() + "/config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home() + "/cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home() + "/data").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (home() + "/system-data").toLocal8Bit());
    QDir().mkpath(home() + "/app/bin");
    m_savedAppDir = CKrUtils::applicationDirPath();
    CKrUtils::SetApplicationDirPath(CKrString(home() + "/app/bin"));
    m_savedResources = GetKrResources();
    m_resources.reset(new CKrResourcesImpl(CKrString()));
    m_resources->SetProductName(L"Ombrel");
    m_resources->SetProductFolderName(L"Ombrel");
    SetKrResources(m_resources.get());
    m_savedHub = GetKrSystemServices();
    SetKrSystemServices(nullptr);
    CKrSettingsImpl::OnCreate();
    m_savedSettings = CKrMigration::GetMigrationSettings();
  }

  void TearDown() override
  {
    CKrMigration::SetMigrationSettings(m_savedSettings);
    CKrMigration::SetUIFiles(nullptr);
    SetKrSystemServices(m_savedHub);
    SetKrResources(m_savedResources);
    CKrUtils::SetApplicationDirPath(m_savedAppDir);
    for (const auto& saved : m_savedEnvironment)
    {
      if (saved.second.isNull())
        qunsetenv(saved.first);
      else
        qputenv(saved.first, saved.second);
    }
  }

  QString home() const { return m_home.path(); }
  QString configFolder() const { return home() + "/config/Ombrel"; }
  QString defaultFiles() const { return home() + "/app/Default Files"; }
  QString versionFolder(const QString& version) const { return configFolder() + "/" + version; }

  void setInstalledVersion(const QString& version)
  {
    writeSettingsFile(defaultFiles() + "/version.xml", {{"Product/version", version}});
  }
  // A version folder that can be migrated: its Profiles folder holds the
  // reference copy of the fixed profile.
  void makePortable(const QString& version)
  {
    writeFile(versionFolder(version) + "/Profiles/profile_fixed_copy.xml", "<settings/>");
  }

  static void writeFile(const QString& path, const QByteArray& content)
  {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  }
  static QByteArray readFile(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  CKrResourcesImpl& resources() { return *m_resources; }

private:
  QTemporaryDir m_home;
  std::vector<std::pair<const char*, QByteArray>> m_savedEnvironment;
  CKrString m_savedAppDir;
  CKrResources* m_savedResources = nullptr;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  CKrSystemServices* m_savedHub = nullptr;
  CKrMigrationSettings m_savedSettings;
};
