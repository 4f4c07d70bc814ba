// Small fakes of the settings store, the host application services, the
// profile manager and the hub for the file-location tests, and a fixture that
// gives every test its own HOME, XDG folders and application folder.
#pragma once

#include "KrInterfaceStubs.h"
#include "NullHostAppServices.h"
#include "NullProfiles.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrResources.h>
#include <kernel/KrSettings.h>
#include <kernel/KrUtils.h>

#include <kit/ResBuf.h>

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <map>
#include <memory>
#include <utility>
#include <vector>

// Groups and keys in memory, matched without regard to case.
class FakeSettings : public CKrSettings
{
public:
  // Gives the lower-case form used as map key for groups and keys, so "Files" and "files" reach
  // the same entry. The first spelling is not kept anywhere, which is why GetKeys lists the folded
  // names.
  static QString fold(const CKrString& s) { return s.toQString().toLower(); }

  void SetString(const CKrString& group, const CKrString& key, const CKrString& value)
  {
    // The text is wrapped in a string buffer because that is the form Read hands out; a value put
    // in by a test therefore looks to the code under test like one it wrote itself.
    Write(group, key, OdResBuf::newRb(OdResBuf::kRtString, value.toOdString()));
  }
  CKrString GetString(const CKrString& group, const CKrString& key)
  {
    OdResBufPtr value = Read(group, key, kValueString);
    // A missing entry and an entry stored as "" both come back empty. Use HasKey where a test has
    // to tell them apart.
    return value.isNull() ? CKrString() : CKrString(value->getString());
  }

  bool HasGroup(const CKrString& group) override { return m_groups.count(fold(group)) != 0; }
  bool HasKey(const CKrString& group, const CKrString& key) override
  {
    // find is used instead of operator[], since the latter would insert the group and so change
    // what HasGroup and IsEmpty answer after a mere question.
    auto found = m_groups.find(fold(group));
    return found != m_groups.end() && found->second.count(fold(key)) != 0;
  }
  std::vector<CKrString> GetGroups(const CKrString&) override { return {}; }
  std::vector<CKrString> GetKeys(const CKrString& group) override
  {
    std::vector<CKrString> keys;
    auto found = m_groups.find(fold(group));
    if (found != m_groups.end())
      for (const auto& entry : found->second)
        keys.emplace_back(entry.first);
    return keys;
  }
  // The stored buffer is not looked at: a key that is present counts as a string, whatever kind of
  // buffer Write was given.
  ValueType GetType(const CKrString& group, const CKrString& key) override
  {
    return HasKey(group, key) ? kValueString : kValueNone;
  }
  // The requested type is ignored. A missing group or key gives a null pointer, and a hit gives
  // the stored buffer itself and not a copy, so changing it changes the store.
  OdResBufPtr Read(const CKrString& group, const CKrString& key, ValueType) override
  {
    auto found = m_groups.find(fold(group));
    if (found == m_groups.end())
      return OdResBufPtr();
    auto value = found->second.find(fold(key));
    return value == found->second.end() ? OdResBufPtr() : value->second;
  }
  void Write(const CKrString& group, const CKrString& key, OdResBufPtr value) override
  {
    // Both operator[] calls create what is missing, so the first write to a group also makes the
    // group; a second write under the same folded names replaces the value.
    m_groups[fold(group)][fold(key)] = value;
  }
  // Removing the last key leaves an empty group behind, for which HasGroup still answers true;
  // RemoveGroup is what takes the group itself out.
  void RemoveKey(const CKrString& group, const CKrString& key) override { m_groups[fold(group)].erase(fold(key)); }
  void RemoveGroup(const CKrString& group) override { m_groups.erase(fold(group)); }
  bool IsEmpty() override { return m_groups.empty(); }
  bool HasGroup(CKrString, CKrString) override { return false; }

private:
  // Folded group name to folded key to value. New code that touches this map must pass its names
  // through fold, or its entries will not be found by the other methods.
  std::map<QString, std::map<QString, OdResBufPtr>> m_groups;
};

using FakeHostAppServices = MemberHostAppServices;

// Only the help file name is read by the file locations.
class FakeSystemPreferences : public CKrPreferencesSystem
{
public:
  // From here on "return {}" yields false, 0 or an empty string according to the return type, and
  // the setters drop their argument, so a set value is not read back.
  bool GetDisplayOLEScale() const override { return {}; }
  void SetDisplayOLEScale(const bool&) override {}
  bool GetStoreSQLIndex() const override { return {}; }
  void SetStoreSQLIndex(const bool&) override {}
  bool GetTablesReadOnly() const override { return {}; }
  void SetTablesReadOnly(const bool&) override {}
  bool GetEnableStartupDialog() const override { return {}; }
  void SetEnableStartupDialog(const bool&) override {}
  bool GetBeepOnError() const override { return {}; }
  void SetBeepOnError(const bool&) override {}
  bool GetShowWarningMessages() const override { return {}; }
  void SetShowWarningMessages(const bool&) override {}
  CKrString GetHelpFileName() const override { return helpFileName; }
  void SetHelpFileName(const CKrString&) override {}
  bool GetUsePerformanceMonitor() const override { return {}; }
  void SetUsePerformanceMonitor(const bool&) override {}
  bool GetCheckBackBufferIssues() const override { return {}; }
  void SetCheckBackBufferIssues(const bool&) override {}
  bool GetCheckForKwikupUpdates() const override { return {}; }
  void SetCheckForKwikupUpdates(const bool&) override {}
  CKrString GetAdditionalSupportPaths() const override { return {}; }
  void SetAdditionalSupportPaths(const CKrString&) override {}
  int GetUseDefaultFileLocationSetting() const override { return {}; }
  bool GetLoadMFCUI() const override { return {}; }
  void SetLoadMFCUI(const bool&) override {}
  bool GetTopLevelMode() const override { return {}; }
  void SetTopLevelMode(const bool&) override {}
  bool Get3DMousePlugged() const override { return {}; }
  void Set3DMousePlugged(const bool&) override {}
  bool GetPrintDialogQuickPreview() const override { return {}; }
  void SetPrintDialogQuickPreview(const bool&) override {}
  CKrString GetScaleListFileName() const override { return {}; }
  void SetScaleListFileName(const CKrString&) override {}
  bool GetScaleListIsMetric() const override { return {}; }
  void SetScaleListIsMetric(const bool&) override {}
  bool GetScaleListRstDlgUseSystem() const override { return {}; }
  void SetScaleListRstDlgUseSystem(const bool&) override {}
  int GetOutputMaxLineCount() const override { return {}; }
  void SetOutputMaxLineCount(const int&) override {}
  int GetMaxArray() const override { return {}; }
  void SetMaxArray(const int&) override {}
  bool GetAppCastEnabled() const override { return {}; }
  void SetAppCastEnabled(const bool&) override {}
  bool GetReportMissingXRefsEnabled() const override { return {}; }
  void SetReportMissingXRefsEnabled(const bool&) override {}
  int GetSavedSystemLanguage() const override { return {}; }
  void SetSavedSystemLanguage(const int&) override {}
  void SetUseDefaultFileLocationSetting(const int&) override {}

  // Tests assign this field directly, because SetHelpFileName ignores its argument.
  CKrString helpFileName;
};

class FakePreferences : public NullPreferences
{
public:
  CKrPreferencesSystem* System() override { return &system; }

  FakeSystemPreferences system;
};

// Holds its settings and preferences by value, so the pointers it hands out are good only as long
// as the profile lives. Aliases resolve to themselves, which keeps names unchanged on their way
// through.
class FakeProfile : public NullProfile
{
public:
  CKrString GetName() const override { return L"fake"; }
  CKrSettings* GetSettings() override { return &settings; }
  CKrString ResolveAlias(const CKrString& name) const override { return name; }
  CKrPreferences* GetPreferences() override { return &preferences; }

  FakeSettings settings;
  FakePreferences preferences;
};

// Each answer is read from a public field at the time of the call, so a test can change the
// version or profile halfway through. An empty previousVersion stands for no earlier version.
class FakeProfileManager : public NullProfileManager
{
public:
  CKrProfile* ProfileGetCurrent() override { return current; }
  CKrProfile* ProfileGetFixed() override { return fixed; }
  CKrString GetUserVersion() const override { return userVersion; }
  CKrString GetPreviousUserVersion() const override { return previousVersion; }
  CKrMigrationSettings GetMigrationSettings() const override { return migration; }

  CKrString userVersion;
  CKrString previousVersion;
  CKrMigrationSettings migration;
  // Neither profile is owned here: a test that sets one must keep it alive while the hub is in
  // use. Both start as null, meaning no profile.
  CKrProfile* fixed = nullptr;
  CKrProfile* current = nullptr;
};

class FilesHub : public NullSystemServices
{
public:
  CKrHostAppServices* GetHostAppServices() override { return &host; }
  CKrProfileManager* GetKrProfileManager() override { return &profiles; }
  CKrString FindFile(const CKrString& name, bool, const OdRxObject*, int hint) override
  {
    // The call is recorded before the lookup, so names without an answer show up in findCalls too,
    // in call order and with their hint.
    findCalls.emplace_back(name, hint);
    auto found = findAnswers.find(name);
    return found == findAnswers.end() ? CKrString() : found->second;
  }
  // Only notes the folder; nothing is locked on disk.
  void LockTempFolder(const CKrString& folder) override { lockedFolders.push_back(folder); }

  // OdStaticRxObject lets the reference-counted host live as a plain member: releasing the last
  // reference does not delete it, and it goes away with the hub.
  OdStaticRxObject<FakeHostAppServices> host;
  FakeProfileManager profiles;
  std::map<CKrString, CKrString> findAnswers;
  std::vector<std::pair<CKrString, int>> findCalls;
  std::vector<CKrString> lockedFolders;
};

// A fresh HOME with its XDG folders, a registered hub with user version
// "1.0", the resources object and the application folder beside the fixture
// "Default Files". Restores all of it afterwards.
class FilesFixture : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_home.isValid());
    // Saved before anything is changed. qgetenv gives a null array for a variable that is not set,
    // and TearDown relies on that.
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME", "XDG_DATA_DIRS"})
      m_savedEnvironment.emplace_back(name, qgetenv(name));
    qputenv("HOME", m_home.path().toLocal8Bit());
    // These folders are only named, not made, so tests can check whether the code under test
    // creates them.
    qputenv("XDG_CONFIG_HOME", (m_home.path() + "/config").toLocal8Bit());
    qputenv("XDG_CACHE_HOME", (m_home.path() + "/cache").toLocal8Bit());
    qputenv("XDG_DATA_HOME", (m_home.path() + "/data").toLocal8Bit());
    qputenv("XDG_DATA_DIRS", (m_home.path() + "/system-data").toLocal8Bit());
    m_savedAppDir = CKrUtils::applicationDirPath();
    m_savedAppFile = CKrUtils::applicationFilePath();
    CKrUtils::SetApplicationDirPath(CKrString(fixtureBin()));
    CKrUtils::SetApplicationFilePath(CKrString(fixtureBin() + "/ombrel"));
    m_savedResources = GetKrResources();
    // The global registration below holds a raw pointer while m_resources owns the object, so
    // TearDown has to swap the pointer back before the fixture is destroyed.
    m_resources.reset(new CKrResourcesImpl(CKrString()));
    m_resources->SetProductFolderName(L"Ombrel");
    SetKrResources(m_resources.get());
    m_savedHub = GetKrSystemServices();
    // The version doubles as a folder name: with the product folder "Ombrel" it makes userData()
    // end in "/config/Ombrel/1.0".
    hub.profiles.userVersion = L"1.0";
    hub.host.m_LANGUAGE = 2;
    SetKrSystemServices(&hub);
  }

  void TearDown() override
  {
    // The saved pointers are put back without regard to what is registered now, so a test may
    // leave null or an object of its own in place.
    SetKrSystemServices(m_savedHub);
    SetKrResources(m_savedResources);
    CKrUtils::SetApplicationDirPath(m_savedAppDir);
    CKrUtils::SetApplicationFilePath(m_savedAppFile);
    for (const auto& saved : m_savedEnvironment)
    {
      // Null means the variable did not exist, so it is removed again; one that existed with an
      // empty value takes the other branch.
      if (saved.second.isNull())
        qunsetenv(saved.first);
      else
        qputenv(saved.first, saved.second);
    }
  }

  // The build has to define FILES_FIXTURE_DIR as a string literal, since QStringLiteral works on
  // literals only.
  static QString fixtureDir() { return QStringLiteral(FILES_FIXTURE_DIR); }
  // The application folder: "bin" beside the fixture's "Default Files".
  static QString fixtureBin() { return fixtureDir() + "/bin"; }
  QString home() const { return m_home.path(); }
  QString configFolder() const { return home() + "/config/Ombrel"; }
  QString userData() const { return configFolder() + "/1.0"; }

  // Makes the parent folders first, as QFile does not create them. A failed ASSERT_TRUE leaves
  // only this helper, marking the test as failed while its body runs on; the macro also requires
  // the void return type.
  static void writeFile(const QString& path, const QByteArray& content)
  {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  static QByteArray readFile(const QString& path)
  {
    QFile file(path);
    // A file that cannot be opened gives an empty array, which compares equal to the content of an
    // empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  FilesHub hub;

private:
  // Deletes the folder and its contents when the fixture is destroyed, which is after TearDown.
  QTemporaryDir m_home;
  // The names point at the string literals in SetUp, which live as long as the program, so storing
  // bare pointers is enough.
  std::vector<std::pair<const char*, QByteArray>> m_savedEnvironment;
  CKrString m_savedAppDir;
  CKrString m_savedAppFile;
  CKrResources* m_savedResources = nullptr;
  std::unique_ptr<CKrResourcesImpl> m_resources;
  CKrSystemServices* m_savedHub = nullptr;
};
