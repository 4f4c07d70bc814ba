// The hub's own answers: versions, the code page of a language, message boxes,
// clean file names and the temporary-folder lock.
#include "hub/KrSystemServicesImpl.h"

#include <kernel/KrMessageBox.h>
#include <kernel/KrTTFDatabase.h>

#include <kit/OdCharMapper.h>

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

// Checks the answers the hub gives without starting the drawing kit, then the start-up helpers
// that reset a profile folder and mark a migration. The tests make their own hub or program tree
// and compare plain values or files on disk. The message boxes, the font database and the
// application folder are static, so a test that changes one puts it back before it ends. The
// version tests work through ProgramTree, which points the application folder at a temporary tree.
TEST(KrProductVersion, NumbersAndTextOfTheBuiltInVersion)
{
  CKrSystemServicesImpl hub;
  int major = -1, minor = -1, revision = -1, build = -1;
  EXPECT_TRUE(hub.GetVersion(&major, &minor, &revision, &build));
  EXPECT_EQ(16, major);
  EXPECT_EQ(2, minor);
  EXPECT_EQ(1, revision);
  EXPECT_EQ(3056, build);
  // The numbers are optional: null pointers are accepted and the call still succeeds.
  EXPECT_TRUE(hub.GetVersion(nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(QStringLiteral("16.2.1.3056"), hub.GetVersion().toQString());

  EXPECT_TRUE(hub.GetOEMVersion().isEmpty());
  hub.SetOEMVersion(L"7.1");
  // The second value replaces the first; nothing is kept from the earlier one.
  hub.SetOEMVersion(L"7.2");
  EXPECT_EQ(QStringLiteral("7.2"), hub.GetOEMVersion().toQString());
}

TEST(KrSystemCodepage, LanguagesMapToTheirCharacterSet)
{
  OdCodePageId unknown = CP_UNDEFINED;
  // Asks the kit what it makes of code page 0. A language without an ANSI code page is expected to
  // give that same value, whatever it is, so the table does not fix it.
  OdCharMapper::ansiCpToAcadCp(0, unknown);
  struct Case
  {
    QLocale::Language language;
    OdCodePageId expected;
  };
  // Two kinds of languages have no ANSI set here: Kazakh and Mongolian give CP_ASCII, while
  // Sinhala, Lao and AnyLanguage give the value looked up above.
  const Case cases[] = {
      {QLocale::English, CP_ANSI_1252},   {QLocale::German, CP_ANSI_1252},  {QLocale::French, CP_ANSI_1252},
      {QLocale::Russian, CP_ANSI_1251},   {QLocale::Ukrainian, CP_ANSI_1251}, {QLocale::Polish, CP_ANSI_1250},
      {QLocale::Czech, CP_ANSI_1250},     {QLocale::Serbian, CP_ANSI_1250}, {QLocale::Chinese, CP_ANSI_950},
      {QLocale::Japanese, CP_ANSI_932},   {QLocale::Korean, CP_ANSI_949},   {QLocale::Greek, CP_ANSI_1253},
      {QLocale::Turkish, CP_ANSI_1254},   {QLocale::Hebrew, CP_ANSI_1255},  {QLocale::Arabic, CP_ANSI_1256},
      {QLocale::Lithuanian, CP_ANSI_1257}, {QLocale::Thai, CP_ANSI_874},    {QLocale::Vietnamese, CP_ANSI_1258},
      {QLocale::Kazakh, CP_ASCII},        {QLocale::Mongolian, CP_ASCII},   {QLocale::Sinhala, unknown},
      {QLocale::Lao, unknown},            {QLocale::AnyLanguage, unknown},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.expected, CKrSystemServicesImpl::CodepageForLanguage(int(c.language)))
        << QLocale::languageToString(c.language).toStdString();

  CKrSystemServicesImpl hub;
  // A new hub starts from the language of the system, so the expected value is worked out on the
  // machine that runs the test.
  EXPECT_EQ(CKrSystemServicesImpl::CodepageForLanguage(int(QLocale::system().language())), hub.GetSystemCodepage());
  // A value set by hand wins over the one from the system language.
  hub.SetSystemCodepage(CP_ANSI_1253);
  EXPECT_EQ(CP_ANSI_1253, hub.GetSystemCodepage());
}

TEST(KrHubMessageBox, FlagsChooseButtonsIconAndAnswer)
{
  CKrMessageBox::setTestMode(true);
  struct Case
  {
    // The lowest digit chooses the buttons, the steps of 16 the icon, and 256 makes the second
    // button the default. So 4 | 32 | 256 is Yes and No, a question icon, and No as the default.
    unsigned flags;
    QMessageBox::StandardButtons buttons;
    // Button kinds 5 and 12 fall back to a lone Ok with no default named.
    QMessageBox::StandardButton defaultButton;
    QMessageBox::Icon icon;
    // NoButton stands for a box closed without a choice: the result is then that of the default
    // button, as in 4 | 32 | 256, where No gives 7.
    QMessageBox::StandardButton answer;
    // Discard shares 7 with No, and Save shares 6 with Yes.
    int result;
  };
  using B = QMessageBox;
  const Case cases[] = {
      {0, B::Ok, B::Ok, B::NoIcon, B::Ok, 1},
      {1 | 48, B::Ok | B::Cancel, B::Ok, B::Warning, B::Cancel, 2},
      {2, B::Abort | B::Retry | B::Ignore, B::Retry, B::NoIcon, B::Retry, 4},
      {2, B::Abort | B::Retry | B::Ignore, B::Retry, B::NoIcon, B::Abort, 1},
      {3 | 32, B::Yes | B::No | B::Cancel, B::Yes, B::Question, B::No, 7},
      {4 | 16, B::Yes | B::No, B::Yes, B::Critical, B::Yes, 6},
      {5, B::Ok, B::NoButton, B::NoIcon, B::Ok, 1},
      {9 | 64, B::Save | B::Discard | B::Cancel, B::Save, B::Information, B::Discard, 7},
      {9, B::Save | B::Discard | B::Cancel, B::Save, B::NoIcon, B::Save, 6},
      {12 | 80, B::Ok, B::NoButton, B::NoIcon, B::Ok, 1},
      // The second button as the default: what a question whose Yes is risky asks for.
      {4 | 32 | 256, B::Yes | B::No, B::No, B::Question, B::NoButton, 7},
      {3 | 256, B::Yes | B::No | B::Cancel, B::No, B::NoIcon, B::NoButton, 7},
      {1 | 256, B::Ok | B::Cancel, B::Cancel, B::NoIcon, B::NoButton, 2},
      {9 | 256, B::Save | B::Discard | B::Cancel, B::Discard, B::NoIcon, B::NoButton, 7},
  };
  CKrSystemServicesImpl hub;
  for (const Case& c : cases)
  {
    // Without this the boxes of earlier cases would still be counted and the check for one box
    // would fail from the second case on.
    CKrMessageBox::clearTestState();
    CKrMessageBox::pushAnswer(c.answer);
    EXPECT_EQ(c.result, hub.MessageBox(L"text", L"", c.flags)) << c.flags;
    ASSERT_EQ(1u, CKrMessageBox::shownBoxes().size());
    const CKrMessageBoxRecord& shown = CKrMessageBox::shownBoxes().front();
    EXPECT_EQ(c.buttons, shown.buttons) << c.flags;
    EXPECT_EQ(c.defaultButton, shown.defaultButton) << c.flags;
    EXPECT_EQ(c.icon, shown.icon) << c.flags;
    // The hub was given an empty title and supplies this one itself.
    EXPECT_EQ(QStringLiteral("Alert"), shown.title);
  }
  CKrMessageBox::setTestMode(false);
}

namespace
{
// Two installed families, in the database's own order.
class TwoFamilies : public CKrTTFDatabase
{
public:
  bool loadFontConfig() override { return true; }
  std::vector<CKrString> getFamilyNames() const override
  {
    // Deliberately not in alphabetical order, so that a sorted list would show up in the
    // comparison.
    return {CKrString(L"Zeta Sans"), CKrString(L"Alpha Serif")};
  }
  std::vector<const CKrTTFStyle*> getFamily(const CKrString&) const override { return {}; }
  const CKrTTFStyle* findByDescriptor(const OdTtfDescriptor&, bool) const override { return nullptr; }
};
}

TEST(KrHubServices, AvailableFontsListTheFontDatabasesFamiliesByType)
{
  TwoFamilies families;
  // The database keeps a pointer to a local object, so the instance is set back to null at the end
  // of the test.
  CKrTTFDatabase::setInstance(&families);
  CKrSystemServicesImpl hub;
  const std::vector<CKrString> expected{CKrString(L"Zeta Sans"), CKrString(L"Alpha Serif")};
  EXPECT_EQ(expected, hub.GetAvailableFonts(CKrSystemServices::kFontTrueType));
  EXPECT_EQ(expected, hub.GetAvailableFonts(CKrSystemServices::kFontAll)) << "no current profile: the families only";
  EXPECT_TRUE(hub.GetAvailableFonts(CKrSystemServices::kFontShape).empty());
  // A font type outside the named ones gives an empty list, not an error.
  EXPECT_TRUE(hub.GetAvailableFonts(CKrSystemServices::_FontType(3)).empty());
  CKrTTFDatabase::setInstance(nullptr);
}

TEST(KrHubServices, CleanFileNamesAndDefaults)
{
  // Only the last part of the path is kept, in capitals: the folders, with their "..", drop out
  // and plan.dwg becomes PLAN.DWG.
  EXPECT_EQ(QStringLiteral("PLAN.DWG"), CKrSystemServicesImpl::GetCleanFileName(L"/a/b/../c/plan.dwg").toQString());
  EXPECT_EQ(QStringLiteral("X.DXF"), CKrSystemServicesImpl::GetCleanFileName(L"x.dxf").toQString());

  CKrSystemServicesImpl hub;
  EXPECT_FALSE(hub.DotNetInstalled());
  // Asked twice to see that the answer does not change after the first call.
  EXPECT_FALSE(hub.DotNetInstalled());
  EXPECT_TRUE(hub.GetAvailableFonts(CKrSystemServices::_FontType(3)).empty());
  EXPECT_TRUE(hub.GetAvailableFonts(CKrSystemServices::kFontShape).empty()) << "no current profile";
  EXPECT_EQ(nullptr, hub.GetIApplication());
  EXPECT_EQ(nullptr, hub.GetKrExtendedApi());
  EXPECT_EQ(nullptr, hub.GetHostAppServices());
  EXPECT_FALSE(hub.IsApplicationExiting());

  CKrString unchanged(L"keep");
  // With no profile to take a folder from, the caller's string is left untouched.
  hub.GetInitialDirPath(CKrSystemServices::kInitialDirSave, unchanged, nullptr);
  EXPECT_EQ(QStringLiteral("keep"), unchanged.toQString());

  CKrString name;
  EXPECT_EQ(kKrResultError, hub.FileDialog(nullptr, static_cast<CKrString*>(nullptr), 0, CKrUserIO::_FileNameType(0), L"", L"",
                                  L"", L"", nullptr, nullptr, CKrUserIO::_FileNameFlags(0), nullptr));
}

TEST(KrHubServices, OneTemporaryFolderLockAtATime)
{
  QTemporaryDir first, second;
  // Declared outside the inner block, so the path can still be checked after the hub is destroyed.
  QString firstLock;
  {
    CKrSystemServicesImpl hub;
    hub.LockTempFolder(first.path());
    firstLock = hub.TempFolderLockPath();
    ASSERT_FALSE(firstLock.isEmpty());
    EXPECT_TRUE(QFileInfo(firstLock).exists());
    // Canonical paths on both sides, because the temporary folder may be reached through a
    // symbolic link.
    EXPECT_EQ(QFileInfo(first.path()).canonicalFilePath(), QFileInfo(firstLock).canonicalPath());
    EXPECT_TRUE(firstLock.endsWith(QLatin1String(".tmp")));

    hub.LockTempFolder(second.path());
    EXPECT_FALSE(QFileInfo(firstLock).exists()) << "the earlier lock is removed";
    // From here the variable holds the lock in the second folder, the one the destructor has to
    // remove.
    firstLock = hub.TempFolderLockPath();
    EXPECT_TRUE(QFileInfo(firstLock).exists());
  }
  EXPECT_FALSE(QFileInfo(firstLock).exists()) << "the hub removes its lock when it goes";
}

#include "settings/KrSettingsImpl.h"
#include "startup/KrConfigFolder.h"

#include <kernel/KrResultCodes.h>
#include <kernel/KrUtils.h>

#include <QDir>

namespace
{
// A program tree with "bin" and "Default Files" beside it.
class ProgramTree
{
public:
  // The earlier application folder is remembered before it is replaced, and the destructor
  // restores it. "Default Files" lies beside bin because the version is looked up relative to the
  // application folder.
  ProgramTree()
  {
    QDir root(m_dir.path());
    root.mkpath(QStringLiteral("bin"));
    root.mkpath(QStringLiteral("Default Files"));
    m_previous = CKrUtils::applicationDirPath();
    CKrUtils::SetApplicationDirPath(root.filePath(QStringLiteral("bin")));
    CKrSettingsImpl::OnCreate();
  }
  ~ProgramTree() { CKrUtils::SetApplicationDirPath(m_previous); }

  void writeVersion(const QString& version)
  {
    // Writes version.xml through the settings class itself, so the file has the form the reading
    // side expects.
    CKrSettingsImpl settings(QSettings::SystemScope, QDir(m_dir.path()).filePath(QStringLiteral("Default Files/version.xml")), false);
    settings.Write<QString>(L"Product", L"version", version);
  }
  QString path(const QString& sub) const { return QDir(m_dir.path()).filePath(sub); }

private:
  QTemporaryDir m_dir;
  CKrString m_previous;
};
}

TEST(KrAppDataVersion, ReadFromTheDefaultFiles)
{
  ProgramTree tree;
  CKrSystemServicesImpl hub;
  // The same hub is asked again after the file is written, so an empty answer must not be
  // remembered.
  EXPECT_TRUE(hub.GetAppDataVersion().isEmpty()) << "no version.xml";
  tree.writeVersion(QStringLiteral("16.2.0"));
  EXPECT_EQ(QStringLiteral("16.2.0"), hub.GetAppDataVersion().toQString());
}

TEST(KrResetProfile, RemovesOnlyTheFolderOfTheVersion)
{
  ProgramTree tree;
  const QString config = tree.path(QStringLiteral("config"));
  // The version's folder gets a subfolder, so the reset has to remove a whole tree; the two others
  // must survive.
  for (const char* sub : {"16.2.0/Support", "15.1.0", "other"})
    QDir().mkpath(config + QLatin1Char('/') + QString::fromLatin1(sub));

  KrResetProfileFolder(config);
  EXPECT_TRUE(QDir(config + QStringLiteral("/16.2.0")).exists()) << "without version.xml nothing goes";

  // A text that is not a version number must not be used as a folder name, so again nothing is
  // removed.
  tree.writeVersion(QStringLiteral("not a version"));
  KrResetProfileFolder(config);
  EXPECT_TRUE(QDir(config + QStringLiteral("/16.2.0")).exists());

  tree.writeVersion(QStringLiteral("16.2.0"));
  KrResetProfileFolder(config);
  EXPECT_FALSE(QDir(config + QStringLiteral("/16.2.0")).exists());
  EXPECT_TRUE(QDir(config + QStringLiteral("/15.1.0")).exists());
  EXPECT_TRUE(QDir(config + QStringLiteral("/other")).exists());
}

TEST(KrMigrationMarker, MadeOnceAndAnExistingOneStays)
{
  ProgramTree tree;
  const QString config = tree.path(QStringLiteral("config"));
  // The config folder does not exist yet; ProgramTree makes only bin and "Default Files".
  KrCreateMigrationMarker(config);
  QFile marker(config + QStringLiteral("/.migration"));
  ASSERT_TRUE(marker.exists()) << "the folder is made with it";
  EXPECT_EQ(0, marker.size());

  ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
  // Four bytes as a trace: had the second call made the marker anew, its size would be 0 again.
  marker.write("kept");
  // Closed so that the bytes are on disk before the size is read.
  marker.close();
  KrCreateMigrationMarker(config);
  EXPECT_EQ(4, QFileInfo(marker.fileName()).size()) << "an existing marker is left as it is";
}
