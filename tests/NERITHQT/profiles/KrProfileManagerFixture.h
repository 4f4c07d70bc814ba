// A fresh HOME with its XDG folders, an application folder whose default
// files name the running version, a hub that hands out a real profile
// manager, and a reactor that records every notice it gets.
#pragma once

#include "KrInterfaceStubs.h"

#include "profiles/KrProfileManagerImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrResources.h>
#include <kernel/KrUtils.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// Overrides a single service, so a request for the profile manager gets the real one while the
// other services keep the behaviour of the null base class.
class ProfilesHub : public NullSystemServices
{
public:
  CKrProfileManager* GetKrProfileManager() override { return manager; }
  // Borrowed, not owned: SetUp points it at the object held by the fixture's unique_ptr.
  CKrProfileManager* manager = nullptr;
};

// Each notice as "callback:name", and whether settings came with it.
class RecordingReactor : public CKrProfileManagerReactor
{
public:
  void currentProfileWillChange(const CKrString& n) override { add("currentProfileWillChange", n); }
  void currentProfileChanged(const CKrString& n) override { add("currentProfileChanged", n); }
  void currentProfileWillBeReset(const CKrString& n) override { add("currentProfileWillBeReset", n); }
  void currentProfileReset(const CKrString& n) override { add("currentProfileReset", n); }
  void currentProfileWillBeSaved(const CKrString& n, CKrSettings* s) override
  {
    add("currentProfileWillBeSaved", n, s);
  }
  void currentProfileWillBeLoaded(const CKrString& n, CKrSettings* s) override
  {
    add("currentProfileWillBeLoaded", n, s);
  }
  void currentProfileSaved(const CKrString& n) override { add("currentProfileSaved", n); }
  void currentProfileLoaded(const CKrString& n) override { add("currentProfileLoaded", n); }
  void profileWillReset(const CKrString& n) override { add("profileWillReset", n); }
  void profileReset(const CKrString& n) override { add("profileReset", n); }
  void profileWillBeSaved(const CKrString& n, CKrSettings* s) override { add("profileWillBeSaved", n, s); }
  void profileWillBeLoaded(const CKrString& n, CKrSettings* s) override { add("profileWillBeLoaded", n, s); }
  void profileSaved(const CKrString& n) override { add("profileSaved", n); }
  void profileLoaded(const CKrString& n) override { add("profileLoaded", n); }

  // Callbacks append here in the order they arrive, for example "profileSaved:Other", so comparing
  // the whole vector checks order as well as presence.
  std::vector<std::string> events;
  // Holds non-null settings only, so its indices do not line up with those of events: a save
  // notice followed by a saved notice gives two events but one entry here.
  std::vector<CKrSettings*> settings;

private:
  void add(const char* callback, const CKrString& name, CKrSettings* s = nullptr)
  {
    events.push_back(std::string(callback) + ":" + name.toQString().toStdString());
    if (s)
      settings.push_back(s);
  }
};

class ProfilesFixture : public ::testing::Test
{
protected:
  // The order matters: the old environment is recorded before it is overwritten, and the folders,
  // application path and resources are in place before the manager is created, so whatever it
  // reads from them belongs to this test.
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    // The names are string literals, so the stored pointers stay valid until TearDown. An unset
    // variable yields a null QByteArray, which TearDown tells apart from an empty value.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_HOME", "XDG_CACHE_HOME"})
      m_savedEnvironment.emplace_back(name, qgetenv(name));
    qputenv("HOME", home().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (home() + "/config").toLocal8Bit());
    qputenv("XDG_CONFIG_DIRS", (home() + "/etc-xdg").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (home() + "/data").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (home() + "/cache").toLocal8Bit());
    QDir().mkpath(home() + "/app/bin");
    m_savedAppDir = CKrUtils::applicationDirPath();
    CKrUtils::SetApplicationDirPath(CKrString(home() + "/app/bin"));
    m_savedResources = GetKrResources();
    m_resources.reset(new CKrResourcesImpl(CKrString()));
    m_resources->SetProductFolderName(L"Ombrel");
    // Only the raw pointer is handed out; the fixture keeps ownership and puts the previous
    // resources back in TearDown.
    SetKrResources(m_resources.get());
    m_savedHub = GetKrSystemServices();
    manager.reset(new CKrProfileManagerImpl);
    hub.manager = manager.get();
    SetKrSystemServices(&hub);
    setProgramVersion("1.0.0");
  }

  void TearDown() override
  {
    // Profiles go first, then the manager, while the hub, resources and environment they were
    // created under are still installed.
    manager->ReleaseProfiles();
    manager.reset();
    // Derived fixtures install callbacks that capture this and a pointer to their ui member. An
    // empty set replaces them before those members are destroyed.
    KrSetProfileConnections(CKrProfileConnections());
    SetKrSystemServices(m_savedHub);
    SetKrResources(m_savedResources);
    CKrUtils::SetApplicationDirPath(m_savedAppDir);
    for (const auto& saved : m_savedEnvironment)
    {
      // A variable that did not exist must be removed again, since writing back an empty value
      // would leave it defined.
      if (saved.second.isNull())
        qunsetenv(saved.first);
      else
        qputenv(saved.first, saved.second);
    }
  }

  // Writes the default files' version and makes the manager read it.
  void setProgramVersion(const QString& version)
  {
    const QString folder = home() + "/app/Default Files";
    QDir().mkpath(folder);
    {
      // The inner block destroys the settings object before the manager looks at the version, so
      // anything it writes on destruction is already on disk.
      CKrSettingsImpl settings(QSettings::SystemScope, CKrString(folder + "/version.xml"), false);
      settings.Write<QString>(L"Product", L"version", version);
    }
    CKrString newest;
    manager->SetCurrentUserVersion(newest);
    // Later paths are built from this version, so a mismatch is reported here and not as a wrong
    // folder further on.
    ASSERT_EQ(manager->GetUserVersion().toQString(), version);
  }

  QString home() const { return m_home.path(); }
  QString configFolder() const { return home() + "/config/Ombrel"; }
  // With version 1.0.0 this gives <home>/config/Ombrel/1.0.0/Profiles. It asks the manager each
  // time, so the result follows a later setProgramVersion.
  QString profilesFolder() const { return configFolder() + "/" + manager->GetUserVersion().toQString() + "/Profiles"; }

  static void writeFile(const QString& path, const QByteArray& content)
  {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
  }
  // A file that cannot be opened gives the same empty result as an empty file, so a test that
  // needs the difference must check existence itself.
  static QByteArray readFile(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  // A named profile in the manager's list.
  CKrProfileImpl* addProfile(const CKrString& name)
  {
    // The name is set before the profile joins the list. The manager then owns it, and the
    // returned pointer is valid only while the manager keeps the profile.
    std::unique_ptr<CKrProfileImpl> profile(new CKrProfileImpl(CKrString(), false));
    profile->SetName(name);
    return manager->AppendProfile(std::move(profile));
  }
  CKrProfileImpl* addFixed()
  {
    std::unique_ptr<CKrProfileImpl> fixed(new CKrProfileImpl(CKrString(), true));
    fixed->SetName(L"fixed");
    // Taken before the move, because fixed is null once ownership has passed to the manager.
    CKrProfileImpl* result = fixed.get();
    manager->SetFixedProfile(std::move(fixed));
    return result;
  }

  std::unique_ptr<CKrProfileManagerImpl> manager;
  ProfilesHub hub;

private:
  // Deletes the folder with its contents on destruction, which comes after TearDown has released
  // the manager.
  QTemporaryDir m_home;
  std::vector<std::pair<const char*, QByteArray>> m_savedEnvironment;
  CKrString m_savedAppDir;
  CKrResources* m_savedResources = nullptr;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  CKrSystemServices* m_savedHub = nullptr;
};
