// The add-in list's description files: reading (the folders' trust, the
// sorted order, the start-up flag, relative library paths, duplicates) and
// writing (one record's flag, overrides in the user folder, file names of
// new libraries).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "manager/omAddin.h"
#include "manager/omAddinMgr.h"

namespace
{

// Puts small XML descriptions into a temporary user and program folder, lets omAddinMgr read them,
// and checks the records, the messages and the files written back. description() wraps the
// elements that cppAddin() renders, the fixture's write() puts the text on disk with a fixed mode,
// and generateAddinList() turns the files into records. The order matters: folders are set first,
// then files written, then the list generated, then loaded or stored. Tests of stored changes read
// the folders again through a second manager, so that the first one's memory cannot answer for the
// file.
QString description(const QString& addins)
{
  return QStringLiteral("<addinmanager><ombrel version=\"\">%1</ombrel></addinmanager>").arg(addins);
}

// The markers are bound by number, not by place: cppAddin("A", "/lib/a.so") gives name="A"
// startup="1" and pathname="/lib/a.so". The values go in unescaped, so a quote, an ampersand or a
// "<" in them would break the XML.
QString cppAddin(const QString& name, const QString& path, const QString& startup = QStringLiteral("1"))
{
  return QStringLiteral("<addin name=\"%1\" startup=\"%3\"><cpp pathname=\"%2\" uuid=\"\"/></addin>")
      .arg(name, path, startup);
}

// GoogleTest builds a new fixture for each test, so every test starts with empty folders and an
// empty list.
class AddinDescriptions : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(root.isValid());
    // The folders must be there before write() is called, since opening a QFile for writing does
    // not create missing directories.
    QDir(root.path()).mkpath(QStringLiteral("user"));
    QDir(root.path()).mkpath(QStringLiteral("program"));
    list.setFolders(userFolder(), programFolder());
    // With no drawing to print on, the list keeps its messages for the test.
    list.setCollectMessages(true);
  }
  QStringList messages() { return list.takePendingMessages(); }
  // Both folder paths end in a slash because the tests append the bare file name to them.
  QString userFolder() const { return root.path() + QStringLiteral("/user/"); }
  QString programFolder() const { return root.path() + QStringLiteral("/program/"); }
  // A failed assertion in here leaves this helper only; the test records the failure and runs on.
  void write(const QString& path, const QString& text)
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.toUtf8());
    file.close();
    // The mode is set outright because the umask may leave a new file writable by the group, and
    // the result of a trust check must not depend on who runs the tests.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                        QFileDevice::ReadOther);
  }
  // A file that cannot be opened gives a null string, which compares equal to the text of an empty
  // file; where the difference matters, existence is checked separately.
  QString read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
  }
  // Keeps the list's order, so a comparison with names() checks the sorting and the dropped
  // duplicates along with the names.
  QStringList names() const
  {
    QStringList all;
    for (omAddin* addin : list.addins())
      all << addin->name;
    return all;
  }

  // Declared before the list, so it is destroyed after it: the folder is still on disk while the
  // manager goes away.
  QTemporaryDir root;
  omAddinMgr list;
};
}


TEST_F(AddinDescriptions, OnlyExactlyOneStartsAnAddinAndMarksItChanged)
{
  struct Case
  {
    const char* attribute;
    bool startup;
  };
  // The attribute is compared as text, neither trimmed nor read as a boolean: " 1" and "true" both
  // leave the add-in off.
  const Case cases[] = {{"1", true}, {"0", false}, {"true", false}, {"yes", false}, {"", false}, {" 1", false}};
  QString addins;
  int n = 0;
  for (const Case& c : cases) {
    // Names and paths are numbered (A0 with /lib/a0.so, A1 with /lib/a1.so) because a second
    // record of the same library would be dropped and would shift the rows against the cases.
    addins += cppAddin(QStringLiteral("A%1").arg(n), QStringLiteral("/lib/a%1.so").arg(n),
                       QString::fromLatin1(c.attribute));
    ++n;
  }
  write(userFolder() + QStringLiteral("flags.xml"), description(addins));
  list.generateAddinList();
  // Guards the loop below, which uses one index for the records and the cases.
  ASSERT_EQ(list.addins().size(), static_cast<int>(sizeof(cases) / sizeof(cases[0])));
  for (int i = 0; i < list.addins().size(); ++i) {
    EXPECT_EQ(list.addins().at(i)->startup, cases[i].startup) << cases[i].attribute;
    // The expected value is the start-up flag itself: the "1" record counts as changed straight
    // after reading, the five others do not.
    EXPECT_EQ(list.addins().at(i)->changed, cases[i].startup) << cases[i].attribute;
  }
}

TEST_F(AddinDescriptions, RecordsTakeTheirNamesPathsAndEndsAsWritten)
{
  // Three add-ins with something missing or foreign: the first has no name and takes its library's
  // file name, with both dots kept; the second has neither name nor path and gets a numbered one;
  // "Later" stands under version "2" and does not reach the list.
  write(userFolder() + QStringLiteral("b.xml"),
        QStringLiteral("<addinmanager><ombrel><addin><cpp pathname=\"sub/libB.1.so\"/></addin>"
                       "<addin hidden=\"1\"><cpp pathname=\"\"/></addin></ombrel>"
                       "<ombrel version=\"2\"><addin name=\"Later\"><cpp pathname=\"/x/later.so\"/></addin></ombrel>"
                       "</addinmanager>"));
  // Two ways of not being a description: this one is well-formed XML with the wrong root, the next
  // breaks off inside a tag.
  write(userFolder() + QStringLiteral("c.xml"), QStringLiteral("<other/>"));
  write(userFolder() + QStringLiteral("d.xml"), QStringLiteral("<addinmanager><ombrel"));
  list.generateAddinList();
  ASSERT_EQ(names(), QStringList({QStringLiteral("libB.1.so"), QStringLiteral("XML Add-in 1")}));
  const omAddin* first = list.addins().at(0);
  EXPECT_TRUE(first->uiGroup.isEmpty());
  // A relative library path belongs to the description's folder, not the working folder.
  EXPECT_EQ(first->resolvedLibraryPath(), QDir::toNativeSeparators(userFolder() + QStringLiteral("sub/libB.1.so")));
  EXPECT_TRUE(list.addins().at(1)->isHidden());
  // The descriptions that are not ones are named; the other version's part is no fault.
  const QStringList lines = messages();
  // Two lines for three files, in file order: b.xml is read without a message although one of its
  // parts is passed over.
  ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("Add-in description %1c.xml skipped: ").arg(userFolder())));
  EXPECT_TRUE(lines.at(1).startsWith(QStringLiteral("Add-in description %1d.xml skipped: ").arg(userFolder())));
}

TEST_F(AddinDescriptions, FilesAreReadInSortedOrderAndTheUserFolderWins)
{
  // Written in reverse order, so a list in order of creation would start with B and fail.
  write(userFolder() + QStringLiteral("b.xml"), description(cppAddin(QStringLiteral("B"), QStringLiteral("/lib/b.so"))));
  write(userFolder() + QStringLiteral("a.xml"), description(cppAddin(QStringLiteral("A"), QStringLiteral("/lib/a.so"))));
  // "0.xml" would sort before "a.xml", but the user folder is read first. By the time "Shipped A"
  // is met, /lib/a.so is already taken by A, so C alone is added from this file.
  write(programFolder() + QStringLiteral("0.xml"),
        description(cppAddin(QStringLiteral("Shipped A"), QStringLiteral("/lib/a.so")) +
                    cppAddin(QStringLiteral("C"), QStringLiteral("/lib/c.so"))));
  list.generateAddinList();
  EXPECT_EQ(names(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));

  omAddinMgr given;
  // This overload takes the folder and the file names from the caller. They are handed over as b,
  // a and still come out with A first, so the sorting does not rely on a directory listing.
  given.generateAddinList(userFolder(), {QStringLiteral("b.xml"), QStringLiteral("a.xml")});
  ASSERT_EQ(given.addins().size(), 2);
  EXPECT_EQ(given.addins().at(0)->name, QStringLiteral("A"));
}

TEST_F(AddinDescriptions, DescriptionsOthersMayWriteAreRefusedWithTheirReason)
{
  write(userFolder() + QStringLiteral("good.xml"), description(cppAddin(QStringLiteral("Good"), QStringLiteral("/lib/g.so"))));
  const QString open = userFolder() + QStringLiteral("open.xml");
  write(open, description(cppAddin(QStringLiteral("Open"), QStringLiteral("/lib/o.so"))));
  // Adds one bit to the mode write() has set; the content stays a valid description, so the mode
  // is the sole ground for refusal.
  QFile::setPermissions(open, QFile::permissions(open) | QFileDevice::WriteOther);
  list.generateAddinList();
  EXPECT_EQ(names(), QStringList({QStringLiteral("Good")}));
  const QStringList refused = messages();
  ASSERT_EQ(refused.size(), 1);
  EXPECT_TRUE(refused.first().contains(open)) << refused.first().toStdString();
  EXPECT_TRUE(refused.first().contains(QStringLiteral("writable by others"))) << refused.first().toStdString();

  // A folder others may write refuses every file in it.
  QFile::setPermissions(programFolder(), QFile::permissions(programFolder()) | QFileDevice::WriteGroup);
  // The file gets write()'s sound mode, which leaves the folder's group bit as the reason for the
  // refusal.
  write(programFolder() + QStringLiteral("p.xml"), description(cppAddin(QStringLiteral("P"), QStringLiteral("/lib/p.so"))));
  omAddinMgr other;
  // The user folder named here does not exist, so the result comes from the program folder alone.
  other.setFolders(root.path() + QStringLiteral("/none/"), programFolder());
  other.setCollectMessages(true);
  other.generateAddinList();
  EXPECT_TRUE(other.addins().isEmpty());
  // One line for the refused folder with its one file; the absent user folder adds none.
  EXPECT_EQ(other.takePendingMessages().size(), 1);
}

TEST_F(AddinDescriptions, AStartupChangeRewritesOnlyItsOwnRecord)
{
  const QString file = userFolder() + QStringLiteral("two.xml");
  // Both records start as "1", so a writer that changed the wrong record, or both, would show up
  // in the checks at the end.
  write(file, description(cppAddin(QStringLiteral("One"), QStringLiteral("/lib/one.so"), QStringLiteral("1")) +
                          cppAddin(QStringLiteral("Two"), QStringLiteral("/lib/two.so"), QStringLiteral("1"))));
  list.generateAddinList();
  ASSERT_EQ(list.addins().size(), 2);
  list.addins().at(1)->setStartup(false);
  list.storeAddinList();
  // The new manager has nothing but the rewritten file to go by.
  omAddinMgr again;
  again.setFolders(userFolder(), programFolder());
  again.generateAddinList();
  ASSERT_EQ(again.addins().size(), 2);
  EXPECT_TRUE(again.addins().at(0)->startup);
  EXPECT_FALSE(again.addins().at(1)->startup);
}

TEST_F(AddinDescriptions, AChangeToAShippedDescriptionIsKeptAsAnOverride)
{
  const QString shipped = programFolder() + QStringLiteral("shipped.xml");
  write(shipped, description(cppAddin(QStringLiteral("Shipped"), QStringLiteral("libs/s.so"), QStringLiteral("1"))));
  // Taken before the list is read, so the later comparison covers reading as well as storing.
  const QString before = read(shipped);
  list.generateAddinList();
  ASSERT_EQ(list.addins().size(), 1);
  list.addins().first()->setStartup(false);
  list.storeAddinList();
  EXPECT_EQ(read(shipped), before);
  // The override carries the shipped file's name, but lies in the user folder.
  ASSERT_TRUE(QFileInfo::exists(userFolder() + QStringLiteral("shipped.xml")));

  omAddinMgr again;
  again.setFolders(userFolder(), programFolder());
  // The user folder is read first, so the override's record is kept and the shipped one is dropped
  // as a duplicate: one record, with start-up off.
  again.generateAddinList();
  ASSERT_EQ(again.addins().size(), 1) << "the override and the shipped description name one library";
  EXPECT_FALSE(again.addins().first()->startup);
  // The library must still be found under the program folder. A relative "libs/s.so" copied
  // unchanged into the override would resolve to user/libs/s.so, and the two descriptions would no
  // longer name one library.
  EXPECT_EQ(again.addins().first()->resolvedLibraryPath(),
            QDir::toNativeSeparators(programFolder() + QStringLiteral("libs/s.so")));
}

TEST_F(AddinDescriptions, NewLibrariesGetADescriptionFileOfTheirOwn)
{
  // The caller owns what makeAddin() returns; the record is not in the list until its stored
  // description is read.
  std::unique_ptr<omAddin> first(list.makeAddin(QStringLiteral("/lib/libA.1.so")));
  std::unique_ptr<omAddin> second(list.makeAddin(QStringLiteral("/other/libA.2.so")));
  // The names differ only between their dots, so a description name cut at the first dot would be
  // the same for both.
  EXPECT_NE(first->descriptionFile, second->descriptionFile);
  EXPECT_TRUE(first->startup);
  EXPECT_EQ(first->name, QStringLiteral("libA.1.so"));
  ASSERT_TRUE(first->storeToXML(userFolder()));
  EXPECT_FALSE(first->storeToXML(userFolder())) << "a description that is there is never replaced";

  // The same file name in another folder: the user folder's file is taken.
  std::unique_ptr<omAddin> sameName(list.makeAddin(QStringLiteral("/elsewhere/libA.1.so")));
  EXPECT_NE(sameName->descriptionFile, first->descriptionFile);
  // The first record's file must already be stored when this one is made, because the free name is
  // chosen by what lies in the user folder.
  ASSERT_TRUE(sameName->storeToXML(userFolder()));
  list.generateAddinList();
  // Two records from three made: "second" was never stored, and the two libA.1.so in different
  // folders count as different libraries.
  EXPECT_EQ(list.addins().size(), 2);
}

TEST_F(AddinDescriptions, IdentifiersAndDuplicateClassIds)
{
  // X and Y carry the same class id, once in braces and lower case, once bare and in upper case.
  // Both reduce to the bare upper-case form, so Y is dropped as a duplicate of X.
  write(userFolder() + QStringLiteral("com.xml"),
        description(QStringLiteral("<addin name=\"X\"><com clsid=\"{6f1c2a4e-93b7-4d0a-8e51-2b7c9d3f0a15}\"/></addin>"
                                   "<addin name=\"Y\"><com clsid=\"6F1C2A4E-93B7-4D0A-8E51-2B7C9D3F0A15\"/></addin>"
                                   "<addin name=\"Z\"><cpp pathname=\"/lib/z.so\" uuid=\"plain name\"/></addin>")));
  list.generateAddinList();
  ASSERT_EQ(names(), QStringList({QStringLiteral("X"), QStringLiteral("Z")}));
  EXPECT_EQ(list.addins().at(0)->identifier, QStringLiteral("6F1C2A4E-93B7-4D0A-8E51-2B7C9D3F0A15"));
  // An identifier that is not a class id is kept as it is written.
  EXPECT_EQ(list.addins().at(1)->identifier, QStringLiteral("plain name"));
}

TEST_F(AddinDescriptions, ALibraryTheUserDeclinesIsNeitherLoadedNorWritten)
{
  QString asked;
  // The callback holds a reference to the local "asked", while the list outlives this test body;
  // it is replaced further down.
  list.confirmNewAddin = [&](const omAddin& addin) {
    asked = addin.libraryPath;
    return false;
  };
  // No such file is created. The question is put all the same, so it comes before any attempt to
  // load.
  const QString library = root.path() + QStringLiteral("/libDeclined.so");
  EXPECT_TRUE(list.openDllFile(library)) << "a declined library is no failure";
  EXPECT_EQ(asked, library);
  EXPECT_TRUE(list.addins().isEmpty());
  EXPECT_TRUE(QDir(userFolder()).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(messages().isEmpty()) << "a declined load is no failure to report";

  // Accepted but not loadable: reported once, nothing kept.
  list.confirmNewAddin = [](const omAddin&) { return true; };
  EXPECT_FALSE(list.openDllFile(library));
  // The whole list is compared, so a second message about the same failure would fail here.
  EXPECT_EQ(messages(), QStringList({library + QStringLiteral(" is not a valid add-in.")}));
  EXPECT_TRUE(list.addins().isEmpty());
  EXPECT_TRUE(QDir(userFolder()).entryList(QDir::Files).isEmpty());
}

TEST_F(AddinDescriptions, EachFailedStartupLoadLeavesOneLine)
{
  // Three records but two load attempts: "Off" has start-up "0" and must leave no line, which is
  // why the size is checked before the two lines are looked at.
  write(userFolder() + QStringLiteral("start.xml"),
        description(cppAddin(QStringLiteral("Missing"), QStringLiteral("/nowhere/missing.so")) +
                    cppAddin(QStringLiteral("Off"), QStringLiteral("/nowhere/off.so"), QStringLiteral("0")) +
                    cppAddin(QStringLiteral("Relative"), QStringLiteral("gone.so"))));
  list.generateAddinList();
  list.loadAddins();
  const QStringList lines = messages();
  ASSERT_EQ(lines.size(), 2) << lines.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(lines.at(0).contains(QStringLiteral("/nowhere/missing.so")));
  // Not replaced by a file of that name elsewhere: the path stays the description folder's.
  EXPECT_TRUE(lines.at(1).contains(QDir::toNativeSeparators(userFolder() + QStringLiteral("gone.so"))));
  for (omAddin* addin : list.addins())
    EXPECT_FALSE(addin->loaded);
}

// A library is checked before it is opened: a file others may write, one in a
// folder others may write, and a link (in a sound folder) to either are
// refused with their reason, once per start-up load; a sound library is not
// refused (here it fails only for want of the interface library).
TEST_F(AddinDescriptions, LibrariesOthersMayWriteAreRefusedWithTheirReason)
{
  // The same modes serve files and folders. The execute bit is there for the folders: without it
  // the owner could not reach the library inside.
  const QFile::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  const QFile::Permissions shared = own | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
  struct Case
  {
    const char* name;
    QFile::Permissions fileMode;
    QFile::Permissions folderMode;
    bool throughLink;  // named by a link in a sound folder
    const char* reason;  // empty: not refused
  };
  const Case cases[] = {
      {"sound", own, own, false, ""},
      {"writable-file", shared, own, false, "is writable by others"},
      {"writable-folder", own, shared, false, "is writable by others"},
      {"link-to-writable-folder", own, shared, true, "is writable by others"},
      {"link-to-sound", own, own, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A folder for each case keeps one case's mode from affecting the next.
    const QString folder = root.path() + QLatin1Char('/') + QLatin1String(c.name);
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString library = folder + QStringLiteral("/lib.so");
    write(library, QStringLiteral("not opened"));
    // Must follow write(), which sets a mode of its own and would undo this one.
    ASSERT_TRUE(QFile::setPermissions(library, c.fileMode));
    ASSERT_TRUE(QFile::setPermissions(folder, c.folderMode));
    QString named = library;
    if (c.throughLink) {
      // The link lies in the temporary root, not beside its target, so in
      // "link-to-writable-folder" the bad mode can be found only by following the link.
      named = root.path() + QStringLiteral("/%1.so").arg(QLatin1String(c.name));
      ASSERT_TRUE(QFile::link(library, named));
    }
    // A fresh manager for each case, so that the count of one below is not mixed with earlier
    // lines; lib.xml is overwritten each time round.
    omAddinMgr one;
    one.setFolders(userFolder(), programFolder());
    one.setCollectMessages(true);
    write(userFolder() + QStringLiteral("lib.xml"), description(cppAddin(QStringLiteral("Lib"), named)));
    one.generateAddinList();
    one.loadAddins();
    const QStringList lines = one.takePendingMessages();
    ASSERT_EQ(lines.size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    if (*c.reason == '\0') {
      // The message names the path as the description gives it, so for "link-to-sound" it shows
      // the link and not its target.
      EXPECT_EQ(lines.first(), QStringLiteral("The add-in Lib (%1) could not be loaded.").arg(named));
      continue;
    }
    EXPECT_TRUE(lines.first().startsWith(QStringLiteral("The add-in library %1 was refused: ").arg(named)))
        << lines.first().toStdString();
    EXPECT_TRUE(lines.first().contains(QLatin1String(c.reason))) << lines.first().toStdString();
  }
}

// A description that is not one is named with its reason; the sound file
// beside it is read.
TEST_F(AddinDescriptions, GarbageDescriptionsAreNamedWithTheirReason)
{
  const struct
  {
    const char* file;
    const char* text;
    const char* reason;
  } cases[] = {
      {"a-empty.xml", "", "at line 1"},
      {"b-cut.xml", "<addinmanager><ombrel version=\"\"><addin name=\"Cut\"", "at line 1"},
      {"c-root.xml", "<addins/>", "its root element is \"addins\""},
  };
  // The prefixes a- to d- fix the reading order, which lets message i be compared with case i
  // below.
  for (const auto& c : cases)
    write(userFolder() + QLatin1String(c.file), QString::fromLatin1(c.text));
  write(userFolder() + QStringLiteral("d-good.xml"), description(cppAddin(QStringLiteral("Good"), QStringLiteral("/lib/g.so"))));
  list.generateAddinList();
  EXPECT_EQ(names(), QStringList({QStringLiteral("Good")}));
  const QStringList lines = messages();
  ASSERT_EQ(lines.size(), 3) << lines.join(QLatin1Char('\n')).toStdString();
  for (int i = 0; i < 3; ++i) {
    const QString expected = QStringLiteral("Add-in description %1 skipped: ").arg(userFolder() + QLatin1String(cases[i].file));
    EXPECT_TRUE(lines.at(i).startsWith(expected)) << lines.at(i).toStdString();
    // The first two are faults of the XML itself and give a line number; c-root.xml is well-formed
    // and is named by its root element instead.
    EXPECT_TRUE(lines.at(i).contains(QLatin1String(cases[i].reason))) << lines.at(i).toStdString();
  }
}
