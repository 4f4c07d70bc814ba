// Loading around a reset of the current profile, the placeholders of help
// texts, the image beside a library and read-only descriptions.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibrary>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QCoreApplication>

#include <kernel/KrMessageBox.h>
#include <om/omInterface_x.h>

#include <map>
#include <memory>

#include "manager/omAddin.h"
#include "manager/omAddinMgr.h"
#include "manager/omAddinProfileReactor.h"
#include "stubs.h"

namespace
{
// Connects every library it is given, counting the connects by library file.
class CountingBridge : public omInterface_x
{
public:
  omApplication* getOmApplicationI() override { return nullptr; }
  void connect(omApplication*) override {}
  void disConnect() override {}
  // Answers true without opening the library, so a plain text file passes as a loaded add-in. The
  // key is the bare file name, which keeps the temporary folder out of the expected counts.
  bool ConnectCppAddinToOmbrel(QLibrary* library, int) override
  {
    ++connects[QFileInfo(library->fileName()).fileName()];
    return true;
  }
  // A library has an entry only once it has been connected; operator[] starts it at zero before
  // the increment.
  std::map<QString, int> connects;
};

class AddinLoading : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(QDir(root.path()).mkpath(QStringLiteral("user")));
    // The program folder is named but not created, so the records come from the user folder alone.
    list.setFolders(userFolder(), root.path() + QStringLiteral("/program/"));
    list.setCollectMessages(true);
    // A global pointer to a member of this fixture; it must be reset before the fixture goes.
    g_testBridge = &bridge;
  }
  void TearDown() override
  {
    // The list is cleared while the bridge is still in place, so add-ins a test left loaded can be
    // unloaded through it. Test mode is static state and would otherwise carry over into the next
    // test.
    list.clear();
    g_testBridge = nullptr;
    CKrMessageBox::setTestMode(false);
  }
  QString userFolder() const { return root.path() + QStringLiteral("/user/"); }
  QString file(const QString& name) const { return root.path() + QLatin1Char('/') + name; }
  void write(const QString& path, const QString& text, QFile::Permissions mode = QFileDevice::ReadOwner |
                                                                                QFileDevice::WriteOwner)
  {
    QFile out(path);
    // An earlier call may have left the file read-only, and opening it would then fail. For a file
    // that does not exist yet this call fails, which is why its result is not checked.
    out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(text.toUtf8());
    out.close();
    // Set last, since a read-only mode must not come before the writing.
    ASSERT_TRUE(out.setPermissions(mode));
  }
  QString read(const QString& path)
  {
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? QString::fromUtf8(in.readAll()) : QString();
  }
  // One description file holding the given "addin" elements.
  void describe(const QString& addins)
  {
    // The file name is fixed, so a second call replaces the first description and does not add to
    // it.
    write(userFolder() + QStringLiteral("addins.xml"),
          QStringLiteral("<addinmanager><ombrel version=\"\">%1</ombrel></addinmanager>").arg(addins));
  }
  // The library is <name>.so in the temporary root. "extra" goes unescaped into the addin tag, so
  // it must be complete attributes such as help="...".
  QString addin(const QString& name, const QString& startup, const QString& extra = QString())
  {
    return QStringLiteral("<addin name=\"%1\" startup=\"%2\" %3><cpp pathname=\"%4\" uuid=\"\"/></addin>")
        .arg(name, startup, extra, file(name + QStringLiteral(".so")));
  }
  // Gives nullptr for a name that is not in the list. The pointer is the list's own, not the
  // caller's.
  omAddin* record(const QString& name) const
  {
    for (omAddin* one : list.addins())
      if (one->name == name)
        return one;
    return nullptr;
  }

  // Destruction runs in reverse: the list goes first, then the bridge, then the folder.
  QTemporaryDir root;
  CountingBridge bridge;
  omAddinMgr list;
};
}

// The loaded add-ins, whatever their start-up flags, are unloaded before the
// reset and loaded again after it; one the user unloaded stays unloaded.
TEST_F(AddinLoading, AProfileResetUnloadsTheLoadedAddinsAndLoadsThemAgain)
{
  // The files must exist, as a missing path would be looked for in the program's folder; their
  // content does not matter to the bridge.
  for (const char* name : {"A.so", "B.so", "C.so"})
    write(file(QLatin1String(name)), QStringLiteral("a library"));
  describe(addin(QStringLiteral("A"), QStringLiteral("1")) + addin(QStringLiteral("B"), QStringLiteral("1")) +
           addin(QStringLiteral("C"), QStringLiteral("0")));
  list.generateAddinList();
  list.loadAddins();
  // C is loaded by hand although its start-up flag is off, and B is unloaded although its flag is
  // on. Reloading by flag would give A and B; reloading what was loaded gives A and C.
  ASSERT_EQ(list.loadAddin(record(QStringLiteral("C"))), 0);
  list.unloadAddin(record(QStringLiteral("B")));
  const QString positions = file(QStringLiteral("positions.xml"));
  write(positions, QStringLiteral("<toolbars/>"));
  // The reactor gets functions instead of values, so the list and the path are asked for when a
  // reset happens.
  omAddinProfileReactor reactor([this]() { return &list; }, [&]() { return positions; });

  reactor.currentProfileWillBeReset(CKrString("Default"));
  for (omAddin* one : list.addins())
    EXPECT_FALSE(one->loaded) << one->name.toStdString();
  EXPECT_TRUE(QFileInfo::exists(positions)) << "the places go only once the profile is reset";
  reactor.currentProfileReset(CKrString("Default"));
  EXPECT_TRUE(record(QStringLiteral("A"))->loaded);
  EXPECT_FALSE(record(QStringLiteral("B"))->loaded);
  EXPECT_TRUE(record(QStringLiteral("C"))->loaded);
  // A was connected at start-up and after the reset, C by hand and after the reset, so both count
  // 2. B was connected at start-up alone.
  EXPECT_EQ(bridge.connects, (std::map<QString, int>{{"A.so", 2}, {"B.so", 1}, {"C.so", 2}}));
  EXPECT_FALSE(QFileInfo::exists(positions));

  // The remembered list is used once; a list cleared in between loads nothing.
  reactor.currentProfileReset(CKrString("Default"));
  EXPECT_EQ(bridge.connects.at("A.so"), 2);
  // Remembers A and C again. The clear() that follows removes their records, so the reset must
  // load nothing and the counts stay as they were.
  reactor.currentProfileWillBeReset(CKrString("Default"));
  list.clear();
  reactor.currentProfileReset(CKrString("Default"));
  EXPECT_EQ(bridge.connects, (std::map<QString, int>{{"A.so", 2}, {"B.so", 1}, {"C.so", 2}}));

  // No add-in list: nothing to do.
  omAddinProfileReactor without([]() { return static_cast<omAddinMgr*>(nullptr); }, []() { return QString(); });
  // Both calls must cope with a null list and an empty positions path.
  without.currentProfileWillBeReset(CKrString("Default"));
  without.currentProfileReset(CKrString("Default"));
}

// A library path that does not exist is tried as the file of that name in
// the program's folder; an existing path is loaded as it stands.
TEST_F(AddinLoading, AMissingLibraryIsLoadedFromTheProgramsFolderByItsFileName)
{
  // QTemporaryFile replaces the XXXXXX with unique characters and removes the file at the end.
  // open() has to come before fileName(), since it settles the actual name.
  QTemporaryFile beside(QCoreApplication::applicationDirPath() + QStringLiteral("/besideXXXXXX.so"));
  ASSERT_TRUE(beside.open());
  const QString name = QFileInfo(beside.fileName()).fileName();
  write(file(QStringLiteral("here.so")), QStringLiteral("a library"));
  // In turn: a missing path whose file name is found beside the program; a path that exists; one
  // found in neither place, which comes back as given; and an empty path, which stays empty.
  const struct
  {
    QString path;
    QString expected;
  } cases[] = {
      {file(QStringLiteral("gone/")) + name, QDir::toNativeSeparators(beside.fileName())},
      {file(QStringLiteral("here.so")), file(QStringLiteral("here.so"))},
      {file(QStringLiteral("nowhere.so")), file(QStringLiteral("nowhere.so"))},
      {QString(), QString()},
  };
  for (const auto& row : cases)
    EXPECT_EQ(omAddin::absoluteFilePath(row.path).toStdString(), row.expected.toStdString()) << row.path.toStdString();

  omAddin* record = list.makeAddin(file(QStringLiteral("gone/")) + name);
  std::unique_ptr<omAddin> owned(record);
  EXPECT_EQ(list.loadAddin(record), 0);
  // The bridge was given a library with the file name from the program's folder, once.
  EXPECT_EQ(bridge.connects, (std::map<QString, int>{{name, 1}}));
  // The record belongs to this test and not to the list, so its flag is reset by hand before it is
  // destroyed.
  record->loaded = false;
}

TEST_F(AddinLoading, HelpPlaceholdersAreResolvedInTheirExactCase)
{
  const struct
  {
    const char* help;
    const char* resolved;
  } cases[] = {
      {"${SYSTEM}addin.html", "/profile/help/addin.html"},
      {"${SYSTEM}${LANGUAGE}addin.html", "/profile/help//english/addin.html"},
      {"${LANGUAGE}a ${LANGUAGE}b", "/english/a /english/b"},
      {"${system}addin.html", "${system}addin.html"},
      {"${Language}addin.html", "${Language}addin.html"},
      {"plain text", "plain text"},
  };
  // Must come before the list is generated, because the help texts are resolved by then. The
  // folders are put in as plain text: "/profile/help/" followed by "/english/" leaves the double
  // slash the second case expects.
  list.setHelpFolders(QStringLiteral("/profile/help/"), QStringLiteral("/english/"));
  QString addins;
  int n = 0;
  for (const auto& c : cases)
    addins += addin(QStringLiteral("H%1").arg(n++), QStringLiteral("0"),
                    QStringLiteral("help=\"%1\"").arg(QLatin1String(c.help)));
  describe(addins);
  list.generateAddinList();
  // Counting starts again so that H0, H1 and so on meet the same cases as when they were written.
  n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.help);
    const QString name = QStringLiteral("H%1").arg(n++);
    ASSERT_NE(record(name), nullptr);
    EXPECT_EQ(record(name)->help, QLatin1String(c.resolved));
    // The static table of properties, keyed by the add-in's name, must hold the resolved text too.
    EXPECT_EQ(omAddinMgr::properties().value(name).help, QLatin1String(c.resolved));
  }
}

// Without a bitmap path an image named as the library without its last
// extension is found beside it.
TEST_F(AddinLoading, TheImageBesideTheLibraryIsTheBitmapWhenNoneIsNamed)
{
  // Only the last extension is cut: libA.1.so looks for libA.1.png and does not accept libA.png.
  // With both images present libA.bmp comes before libA.png by name, a .gif is not considered, and
  // without the library its image is not used.
  const struct
  {
    const char* name;
    const char* library;      // created unless it ends in "missing.so"
    const char* images;       // created beside it, comma-separated
    const char* bitmap;       // the record's bitmap path
    const char* expected;     // file name in the case's folder; "" for none, "=" for the bitmap path
  } cases[] = {
      {"png", "libA.1.so", "libA.1.png", "", "libA.1.png"},
      {"only-the-short-name", "libA.1.so", "libA.png", "", ""},
      {"by-name-order", "libA.so", "libA.png,libA.bmp", "", "libA.bmp"},
      {"named-bitmap-wins", "libA.so", "libA.png", "/icons/own.png", "="},
      {"no-library", "missing.so", "missing.png", "", ""},
      {"other-extension", "libA.so", "libA.gif", "", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder of its own for each case, so that no image from another case can be found.
    const QString folder = file(QLatin1String(c.name));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString library = folder + QLatin1Char('/') + QLatin1String(c.library);
    if (!QString::fromLatin1(c.library).endsWith(QLatin1String("missing.so")))
      write(library, QStringLiteral("a library"));
    for (const QString& image : QString::fromLatin1(c.images).split(QLatin1Char(','), Qt::SkipEmptyParts))
      write(folder + QLatin1Char('/') + image, QStringLiteral("an image"));
    // makeAddin() is given the library even where the file is missing; the record is then owned
    // here.
    std::unique_ptr<omAddin> one(list.makeAddin(library));
    one->bitmap = QLatin1String(c.bitmap);
    QString expected;
    if (QLatin1String(c.expected) == QLatin1String("="))
      expected = QLatin1String(c.bitmap);
    else if (*c.expected != '\0')
      expected = folder + QLatin1Char('/') + QLatin1String(c.expected);
    // Where no image is expected both sides are empty strings.
    EXPECT_EQ(one->getBitmapPathResolved(), QDir::toNativeSeparators(expected));
  }
}

// A read-only description is written only when the user agrees to overwrite
// it; nobody to ask is a no.
TEST_F(AddinLoading, AReadOnlyDescriptionIsOverwrittenOnlyWhenTheUserAgrees)
{
  const QFile::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
  describe(addin(QStringLiteral("R"), QStringLiteral("1")));
  const QString target = QDir::toNativeSeparators(userFolder() + QStringLiteral("addins.xml"));
  const QString before = read(target);
  // Follows describe(), which needs to write the file. The list can still be generated from it, as
  // reading is all that takes.
  ASSERT_TRUE(QFile::setPermissions(target, readOnly));
  list.generateAddinList();
  omAddin* r = record(QStringLiteral("R"));
  ASSERT_NE(r, nullptr);
  r->setStartup(false);

  EXPECT_FALSE(r->updateXML(userFolder())) << "no screen and no test answers: not overwritten";
  EXPECT_EQ(read(target), before);

  // From here on the message box takes its answers from the pushed ones and records what it would
  // have shown.
  CKrMessageBox::setTestMode(true);
  CKrMessageBox::pushAnswer(QMessageBox::No);
  EXPECT_FALSE(r->updateXML(userFolder()));
  EXPECT_EQ(read(target), before);
  ASSERT_EQ(CKrMessageBox::shownBoxes().size(), 1u);
  const CKrMessageBoxRecord& box = CKrMessageBox::shownBoxes().front();
  EXPECT_EQ(box.title, QStringLiteral("Warning"));
  // The path stands in the text with native separators, as "target" was built.
  EXPECT_EQ(box.text, target + QStringLiteral(" is read-only.\nWould you like to overwrite it anyway?"));
  EXPECT_EQ(box.buttons, QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.defaultButton, QMessageBox::Yes);

  CKrMessageBox::pushAnswer(QMessageBox::Yes);
  EXPECT_TRUE(r->updateXML(userFolder()));
  EXPECT_TRUE(read(target).contains(QStringLiteral("startup=\"0\""))) << read(target).toStdString();
  // Agreeing makes the file writable for its owner again, besides storing the new flag.
  EXPECT_TRUE(QFile::permissions(target) & QFileDevice::WriteOwner);
  // The second attempt asked again: the earlier No was not remembered.
  EXPECT_EQ(CKrMessageBox::shownBoxes().size(), 2u);
}
