/*
 * Checks the kernel's process-wide helpers: environment variables, the user name, the application
 * and working folders, the language table and the names of drawing versions. Folders and the
 * language manager are shared by the whole process, so tests that change them run on a fixture
 * that saves and restores them. Which languages count as supported follows from the application
 * folder, and it is ReloadLanguages() that brings the table up to date after a folder has changed.
 */
#include <kernel/KrLanguageManager.h>
#include <kernel/KrUtils.h>

#include <kit/OdDb.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

namespace
{
// Puts the kernel's folders back as they were.
class KernelFolders : public ::testing::Test
{
protected:
  void SetUp() override
  {
    m_dir = CKrUtils::applicationDirPath();
    m_file = CKrUtils::applicationFilePath();
    m_work = CKrUtils::workingDirPath();
  }
  // The reload comes last because it looks for translations from the application folder, which
  // must be the original one again by then.
  void TearDown() override
  {
    CKrUtils::SetApplicationDirPath(m_dir);
    CKrUtils::SetApplicationFilePath(m_file);
    CKrUtils::SetWorkingDirPath(m_work);
    CKrUtils::GetLanguageManager()->ReloadLanguages();
  }

private:
  CKrString m_dir, m_file, m_work;
};

// Sets a variable for one scope. A null value removes it, which differs from an empty string. The
// name is kept as a pointer and not copied, so it must outlive the object, as a literal does.
class ScopedEnv
{
public:
  ScopedEnv(const char* name, const char* value) : m_name(name)
  {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~ScopedEnv() { ::unsetenv(m_name); }

private:
  const char* m_name;
};
}

TEST(KrUtilsEnvironment, TellsSetUnsetAndEmptyApart)
{
  struct Case
  {
    const char* name;
    const char* value; // null: not set
    bool found;
    const wchar_t* want;
  };
  const Case cases[] = {
      {"set", "-p \"my profile\"", true, L"-p \"my profile\""},
      {"set but empty", "", true, L""},
      {"not set", nullptr, false, L""},
      {"UTF-8 value", "\xC3\xA9t\xC3\xA9", true, L"\u00E9t\u00E9"},
  };
  for (const Case& c : cases)
  {
    ScopedEnv env("OMBREL_KERNEL_TEST_VAR", c.value);
    // Starts as the opposite of the expected answer, so a call that leaves the flag unwritten
    // fails. The same is done before each of the next two calls.
    bool found = !c.found;
    EXPECT_EQ(CKrUtilsBase::getenv(CKrString(L"OMBREL_KERNEL_TEST_VAR"), &found).str(), c.want) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
    found = !c.found;
    EXPECT_EQ(CKrUtilsBase::getenvW(L"OMBREL_KERNEL_TEST_VAR", &found).str(), c.want) << c.name;
    EXPECT_EQ(found, c.found) << c.name;
    found = !c.found;
    // The narrow variant returns the UTF-8 bytes as they are, while the other two decode them to
    // wide characters.
    EXPECT_EQ(CKrUtilsBase::getenvA("OMBREL_KERNEL_TEST_VAR", &found), c.value ? c.value : "") << c.name;
    EXPECT_EQ(found, c.found) << c.name;
  }
  // Without a found flag, and with no name at all.
  EXPECT_TRUE(CKrUtilsBase::getenv(CKrString(L"OMBREL_KERNEL_SURELY_UNSET")).isEmpty());
  bool found = true;
  EXPECT_TRUE(CKrUtilsBase::getenvA(nullptr, &found).empty());
  EXPECT_FALSE(found);
}

TEST(KrUtilsEnvironment, UserNameIsTheLoginOfTheProcess)
{
  // The expected name comes from the password database for the effective user, not from an
  // environment variable that could say something else.
  const passwd* pw = ::getpwuid(::geteuid());
  ASSERT_NE(pw, nullptr);
  EXPECT_EQ(CKrUtilsBase::getUserName(), CKrString(pw->pw_name));
}

TEST_F(KernelFolders, SettersReplaceTheFolders)
{
  CKrUtils::SetApplicationDirPath(L"/opt/ombrel/bin");
  CKrUtils::SetApplicationFilePath(L"/opt/ombrel/bin/ombrel");
  CKrUtils::SetWorkingDirPath(L"/home/u/drawings");
  EXPECT_EQ(CKrUtils::applicationDirPath(), CKrString(L"/opt/ombrel/bin"));
  EXPECT_EQ(CKrUtils::applicationFilePath(), CKrString(L"/opt/ombrel/bin/ombrel"));
  EXPECT_EQ(CKrUtils::workingDirPath(), CKrString(L"/home/u/drawings"));
  // An empty path is stored like any other and does not fall back to the earlier folder.
  CKrUtils::SetWorkingDirPath(CKrString());
  EXPECT_TRUE(CKrUtils::workingDirPath().isEmpty());
}

TEST_F(KernelFolders, EveryLanguageIdHasARecord)
{
  CKrLanguageManager* manager = CKrUtils::GetLanguageManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager, CKrUtils::GetLanguageManager());
  // Ids 0 to 20 are valid. The folder must start with a slash and hold at least one more
  // character, because it is appended directly to the messages path.
  for (int id = 0; id <= 20; ++id)
  {
    const CKrLanguageInfo& info = manager->GetInfoByLangId(id);
    EXPECT_EQ(info.id, id);
    EXPECT_FALSE(info.name.isEmpty()) << id;
    ASSERT_GE(info.folder.getLength(), 2) << id;
    EXPECT_EQ(info.folder.getAt(0), L'/') << id;
  }
  // Ids outside the table still yield a usable record, with id -1, a name and no support, so
  // callers need no null check.
  for (int id : {-1, 21, 1000})
  {
    const CKrLanguageInfo& unknown = manager->GetInfoByLangId(id);
    EXPECT_EQ(unknown.id, -1);
    EXPECT_FALSE(unknown.supported);
    EXPECT_FALSE(unknown.name.isEmpty());
  }
  EXPECT_TRUE(manager->GetInfoByLangId(CKrLanguageManager::kSystemLangId).supported);
  EXPECT_TRUE(manager->GetInfoByLangId(CKrLanguageManager::kEnglishLangId).supported);
  int system = manager->GetSystemLangId();
  EXPECT_GE(system, 1);
  EXPECT_LE(system, 20);
  EXPECT_EQ(manager->GetLangIdByQtLanguage(QLocale::English), int(CKrLanguageManager::kEnglishLangId));
  EXPECT_EQ(manager->GetLangIdByQtLanguage(QLocale::Zulu), -1);
}

TEST_F(KernelFolders, InstalledTranslationsMakeALanguageSupported)
{
  QTemporaryDir root;
  ASSERT_TRUE(root.isValid());
  QDir(root.path()).mkpath("bin");
  CKrUtils::SetApplicationDirPath(CKrString(root.path() + "/bin"));
  CKrLanguageManager* manager = CKrUtils::GetLanguageManager();
  const int german = manager->GetLangIdByQtLanguage(QLocale::German);
  ASSERT_GT(german, 0);
  // Translations sit beside the bin folder, not inside it: application folder root/bin leads to
  // root/Resources/messages.
  QString folder = root.path() + "/Resources/messages" + manager->GetInfoByLangId(german).folder.toQString();

  manager->ReloadLanguages();
  EXPECT_FALSE(manager->GetInfoByLangId(german).supported);

  // An empty folder is enough to make the language supported, and French, whose folder is absent,
  // must stay unsupported.
  ASSERT_TRUE(QDir().mkpath(folder));
  manager->ReloadLanguages();
  EXPECT_TRUE(manager->GetInfoByLangId(german).supported);
  EXPECT_FALSE(manager->GetInfoByLangId(manager->GetLangIdByQtLanguage(QLocale::French)).supported);

  ASSERT_TRUE(QDir(folder).removeRecursively());
  manager->ReloadLanguages();
  EXPECT_FALSE(manager->GetInfoByLangId(german).supported);
}

TEST(KrUtilsTest, DrawingVersionNames)
{
  // Without releaseName the result is the AC code. With it, a version that has no release name
  // falls back to its code, as kDHL_1006 does, and a number outside the known versions gives
  // Unknown.
  const struct
  {
    int version;
    bool releaseName;
    const wchar_t* expected;
  } cases[] = {
      {OdDb::kDHL_1015, false, L"AC1015"}, {OdDb::kDHL_1015, true, L"2000"},
      {OdDb::kDHL_1009, true, L"R11/R12"}, {OdDb::kDHL_1800, false, L"AC1018"},
      {OdDb::kDHL_1032, true, L"2018"},    {OdDb::kDHL_2100a, false, L"AC2100a"},
      {OdDb::kDHL_1006, true, L"AC1006"},  {OdDb::kDHL_Unknown, false, L"Unknown"},
      {-1, true, L"Unknown"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(CKrUtils::getDWGVersion(c.version, c.releaseName), CKrString(c.expected))
        << c.version << " " << c.releaseName;
}
