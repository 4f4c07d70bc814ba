// The copies left for the next start: the list that outlives the process,
// the offer at start (only copies worth opening; a copy opened or declined
// is not offered again) and the automatic save that feeds both.
#include "CrashFakes.h"

#include "crash/KrAutosave.h"
#include "crash/KrRecoveryList.h"
#include "crash/KrRecoveryOffer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

#include <sys/stat.h>

namespace
{
// Returns void because ASSERT_TRUE leaves the function with a plain return. A failed assertion
// therefore ends only this helper, and the calling test runs on with the failure recorded. Without
// a valid time the file keeps the time of writing.
void writeStamped(const QString& path, const QByteArray& bytes, const QDateTime& modified = QDateTime())
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.flush(); // a later write would set the time again
  // Qt sets a file time only while the file is open, so this comes before the destructor closes
  // it.
  if (modified.isValid())
    ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
}

// A file that cannot be opened and an empty file both give an empty array, so callers look for
// known content in the result.
QByteArray readBytes(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The members go in reverse order of declaration: the hub first, then the list, and the temporary
// folder with its files last.
class Recovery : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    // The list can be set only here, because its path needs the temporary folder. SetUp makes the
    // folder "autosave" but not "data", so the first Add has to cope with a missing folder.
    m_list = CKrRecoveryList(path("data/recovery.lst"));
    QDir().mkpath(path("autosave"));
    hub.profiles.profile.files.autosavePath = CKrString(path("autosave") + "/");
  }
  QString path(const QString& name) const { return m_dir.path() + "/" + name; }

  QTemporaryDir m_dir;
  CKrRecoveryList m_list;
  FakeHub hub;
};
}

TEST_F(Recovery, TheListKeepsItsEntriesAcrossReadersAndDropsWhatItCannotRead)
{
  // Tab, line break and backslash are legal in a file name here, yet the list is a text file read
  // by lines and tabs. The name checks that such characters come back unchanged.
  const QString odd = path("a\ttab\nand a \\ break.dxf");
  ASSERT_TRUE(m_list.Add({CKrRecoveryList::kRecovery, path("one.dxf"), path("one.dwg")}));
  ASSERT_TRUE(m_list.Add({CKrRecoveryList::kAutosave, odd, "Drawing1.dxf"}));
  // An entry is known by its copy, not by its drawing. The new entry for one.dxf goes to the end,
  // so the odd name comes first below and one.dxf second, now with other.dwg.
  ASSERT_TRUE(m_list.Add({CKrRecoveryList::kRecovery, path("one.dxf"), path("other.dwg")})); // replaces the first

  // Written past the list object: one line without the expected form and one whose field for the
  // copy is empty. Readers must skip both and still return the good entries.
  QFile file(m_list.File());
  ASSERT_TRUE(file.open(QIODevice::Append));
  file.write("not a line of ours\nrecovery\t\tno copy\n");
  file.close();

  // A second list object on the same file has nothing in memory, so what it returns was read from
  // the disc. Three additions, one of them a replacement, and two bad lines leave 2 entries.
  const QVector<CKrRecoveryList::Entry> entries = CKrRecoveryList(m_list.File()).Entries();
  ASSERT_EQ(entries.size(), 2);
  EXPECT_EQ(entries[0].kind, CKrRecoveryList::kAutosave);
  EXPECT_EQ(entries[0].copy, odd);
  EXPECT_EQ(entries[0].drawing, "Drawing1.dxf");
  EXPECT_EQ(entries[1].copy, path("one.dxf"));
  EXPECT_EQ(entries[1].drawing, path("other.dwg"));

  // Remove takes the path of the copy. The two bad lines do not count as entries, so the file goes
  // once the last good entry is removed.
  ASSERT_TRUE(m_list.Remove(odd));
  ASSERT_TRUE(m_list.Remove(path("one.dxf")));
  EXPECT_TRUE(m_list.Entries().isEmpty());
  EXPECT_FALSE(QFile::exists(m_list.File())) << "an empty list leaves no file";
}

TEST_F(Recovery, OnlyCopiesWorthOpeningAreOfferedAndNoneTwice)
{
  // One time serves for every row, so the ages between copies and drawings are exactly those of
  // the table, however long the loop takes.
  const QDateTime now = QDateTime::currentDateTime();
  // A recovery copy is offered even when its drawing is 60 seconds newer; it only has to exist. An
  // automatic save must be newer than its drawing, or have no drawing file to compare with.
  const struct
  {
    const char* name;
    CKrRecoveryList::Kind kind;
    bool copyExists;
    int drawingAge; // seconds older than the copy; negative: newer; 0: no drawing file
    bool offered;
  } cases[] = {
      {"recovery", CKrRecoveryList::kRecovery, true, -60, true},
      {"recovery gone", CKrRecoveryList::kRecovery, false, 0, false},
      {"autosave newer", CKrRecoveryList::kAutosave, true, 60, true},
      {"autosave older", CKrRecoveryList::kAutosave, true, -60, false},
      {"autosave never saved", CKrRecoveryList::kAutosave, true, 0, true},
  };
  QStringList offered;
  for (const auto& c : cases)
  {
    const QString copy = path(QString::fromLatin1(c.name) + " copy.dxf");
    // Age 0 gives a bare name without a folder, as an unnamed drawing has, and no such file is
    // written.
    const QString drawing = c.drawingAge ? path(QString::fromLatin1(c.name) + ".dxf") : QStringLiteral("Drawing1.dxf");
    if (c.copyExists)
      writeStamped(copy, "copy", now);
    // The sign turns round here: age 60 stamps the drawing at now - 60, older than the copy, and
    // age -60 stamps it at now + 60.
    if (c.drawingAge)
      writeStamped(drawing, "drawing", now.addSecs(-c.drawingAge));
    // The check below reads the entry with back(), which works because Add puts a new copy at the
    // end and each row has a copy name of its own.
    m_list.Add({c.kind, copy, drawing});
    EXPECT_EQ(CKrRecoveryOffer::IsWorthOffering(m_list.Entries().back()), c.offered) << c.name;
    if (c.offered)
      offered << copy;
  }
  // Yes to the first, No to the others.
  hub.answers = {CKrSystemServices::kIdYes};
  // The result counts the copies opened, not the boxes shown: three boxes appear, and only the
  // first is answered with Yes.
  EXPECT_EQ(CKrRecoveryOffer::Run(&hub, m_list), 1);

  // Five entries give three boxes. The missing recovery copy and the outdated automatic save are
  // passed over without a question, but they leave the list as well.
  ASSERT_EQ(hub.boxes.size(), size_t(offered.size()));
  EXPECT_EQ(hub.boxes[0].title, "Drawing Recovery");
  EXPECT_EQ(hub.boxes[0].flags, unsigned(CKrSystemServices::kMbYesNo | CKrSystemServices::kMbIconQuestion));
  EXPECT_EQ(hub.boxes[0].text, "A recovery copy of recovery.dxf was saved when the program last ended:\n\n" +
                                   offered[0] + "\n\nDo you want to open it?");
  EXPECT_EQ(hub.boxes[1].text, "An automatic save of autosave newer.dxf is newer than the drawing:\n\n" + offered[1] +
                                   "\n\nDo you want to open it?");
  EXPECT_TRUE(hub.boxes[2].text.startsWith("An automatic save of Drawing1.dxf is newer"));
  ASSERT_EQ(hub.documents.opened.size(), 1u);
  EXPECT_EQ(hub.documents.opened[0], offered[0]);

  // Opened or declined, nothing is offered again; the copies stay on the disc.
  EXPECT_TRUE(m_list.Entries().isEmpty());
  EXPECT_EQ(CKrRecoveryOffer::Run(&hub, m_list), 0);
  EXPECT_EQ(hub.boxes.size(), size_t(offered.size()));
  for (const QString& copy : offered)
    EXPECT_TRUE(QFile::exists(copy));
}

TEST_F(Recovery, TheAutomaticSaveCopiesChangedDrawingsBesideNothingAndLetsGoOfThemWhenNotNeeded)
{
  QDir().mkpath(path("drawings"));
  const QString named = path("drawings/plan.dxf");
  // This text is no valid drawing, so any write over the named file would show at once in the
  // comparison further down.
  writeStamped(named, "the drawing as saved");
  hub.documents.add(named);
  hub.documents.add("Drawing1.dxf");
  hub.documents.add(path("drawings/site.dxf")); // not changed
  // Any value other than zero marks a drawing as changed; 1 and 4 stand for two such values, and
  // the third drawing is left alone so that it gets no copy.
  hub.documents.databaseOf(0)->dbmod = 1;
  hub.documents.databaseOf(1)->dbmod = 4;

  // Held by a pointer so that the test can end it in the middle with reset(). The saves are asked
  // for directly, without waiting for the interval.
  auto autosave = std::make_unique<CKrAutosave>(&hub, m_list, 60000);
  EXPECT_EQ(autosave->Folder(), path("autosave"));
  EXPECT_EQ(autosave->SaveChanged(), 2);
  CKrDocument* plan = hub.documents.documents[0].get();
  CKrDocument* unnamed = hub.documents.documents[1].get();
  const QString planCopy = autosave->CopyOf(plan);
  const QString unnamedCopy = autosave->CopyOf(unnamed);
  const qint64 pid = QCoreApplication::applicationPid();
  // The name is made of the drawing's base name, the process id and a serial: plan.dxf in process
  // 4321 gives plan_autosave_4321-1.dxf. The process id keeps two running programs from using one
  // name.
  EXPECT_EQ(planCopy, CKrAutosave::CopyName(path("autosave"), named, pid, 1));
  EXPECT_EQ(planCopy, path("autosave") + QStringLiteral("/plan_autosave_%1-1.dxf").arg(pid));
  // A DXF file ends with EOF, so finding it shows that the copy was written to its end.
  EXPECT_TRUE(readBytes(planCopy).contains("EOF"));
  EXPECT_TRUE(readBytes(unnamedCopy).contains("EOF"));
  EXPECT_TRUE(autosave->CopyOf(hub.documents.documents[2].get()).isEmpty());
  EXPECT_EQ(readBytes(named), "the drawing as saved") << "never over the drawing itself";
  // The copy is written under a temporary name and then moved into place; after a good save
  // nothing of that name may remain.
  EXPECT_FALSE(QFile::exists(planCopy + ".tmp"));
  QVector<CKrRecoveryList::Entry> listed = m_list.Entries();
  ASSERT_EQ(listed.size(), 2);
  EXPECT_EQ(listed[0].kind, CKrRecoveryList::kAutosave);
  // The entry holds the drawing's full path, which the offer at the next start needs to compare
  // the two file times.
  EXPECT_EQ(listed[0].drawing, named);

  // The next save of the same drawing replaces its copy.
  EXPECT_EQ(autosave->SaveChanged(), 2);
  EXPECT_EQ(autosave->CopyOf(plan), planCopy);
  // An automatic save leaves dbmod as it was, so both drawings were saved again above. Two files
  // in the folder show that neither an old copy nor a temporary file stayed behind.
  EXPECT_EQ(QDir(path("autosave")).entryList(QDir::Files).size(), 2);

  // Saved by the user: its copy goes at the next check.
  hub.documents.databaseOf(0)->dbmod = 0;
  autosave->Check();
  EXPECT_FALSE(QFile::exists(planCopy));
  EXPECT_TRUE(QFile::exists(unnamedCopy));
  // The program ends normally: every copy goes, and the list with it.
  autosave.reset();
  EXPECT_FALSE(QFile::exists(unnamedCopy));
  EXPECT_TRUE(m_list.Entries().isEmpty());
}

TEST_F(Recovery, AClosedDrawingGivesUpItsAutomaticSave)
{
  hub.documents.add("Drawing1.dxf");
  hub.documents.add("Drawing2.dxf");
  hub.documents.databaseOf(0)->dbmod = 1;
  hub.documents.databaseOf(1)->dbmod = 1;
  CKrAutosave autosave(&hub, m_list, 60000);
  ASSERT_EQ(autosave.SaveChanged(), 2);
  // CopyOf needs the document, so the path is read before the drawing is closed. No Check()
  // follows the close: the closing itself must remove the copy and its entry.
  const QString first = autosave.CopyOf(hub.documents.documents[0].get());
  hub.documents.close(0);
  EXPECT_FALSE(QFile::exists(first));
  ASSERT_EQ(m_list.Entries().size(), 1);
  EXPECT_EQ(m_list.Entries()[0].drawing, "Drawing2.dxf");
}

// An end that could not write every recovery copy keeps the automatic saves for the next start.
TEST_F(Recovery, KeptAutomaticSavesOutliveTheProgramsEnd)
{
  hub.documents.add("Drawing1.dxf");
  hub.documents.databaseOf(0)->dbmod = 1;
  // Declared outside the block, as the path is needed after the autosave object is gone.
  QString copy;
  {
    CKrAutosave autosave(&hub, m_list, 60000);
    ASSERT_EQ(autosave.SaveChanged(), 1);
    copy = autosave.CopyOf(hub.documents.documents[0].get());
    // Changes what the destructor does: without this call it deletes the copies and takes their
    // entries off the list.
    autosave.KeepCopies();
  }
  EXPECT_TRUE(QFile::exists(copy));
  ASSERT_EQ(m_list.Entries().size(), 1);
  EXPECT_EQ(m_list.Entries()[0].copy, copy);
}

namespace
{
mode_t modeOf(const QString& path)
{
  // Zeroed, so a path that lstat cannot read gives mode 0, which matches none of the modes the
  // tests expect.
  struct stat st = {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  // Drops the file type bits and keeps the permissions together with the set-id and sticky bits,
  // so an unexpected special bit fails the comparison too.
  return st.st_mode & 07777;
}
} // namespace

// Each failure at the command line; a box only for the first since the last
// automatic save that succeeded.
TEST_F(Recovery, AFailedAutomaticSaveIsReportedAtTheCommandLineEachTimeAndInABoxOnce)
{
  const qint64 pid = QCoreApplication::applicationPid();
  const QString autosaveFolder = path("autosave");
  // The copy's name taken by a folder: the copy cannot be moved into place.
  auto block = [](const QString& copy) { ASSERT_TRUE(QDir().mkpath(copy + "/inside")); };
  // Each row spoils one condition, can undo it, and names a piece of the reason that the message
  // must contain. A row's spoil runs twice, so it has to work a second time.
  const struct
  {
    const char* name;
    std::function<void()> spoil;
    std::function<void()> mend;
    const char* reason;
  } cases[] = {
      {"the copy cannot be written",
       [&] {
         // Two saves are tried while the row is spoiled, and each failed try uses up a serial, so
         // the names for 1 and 2 are both taken.
         for (int serial = 1; serial <= 2; ++serial)
           block(CKrAutosave::CopyName(autosaveFolder, "Drawing1.dxf", pid, serial));
       },
       [&] {
         for (int serial = 1; serial <= 2; ++serial)
         {
           const QString copy = CKrAutosave::CopyName(autosaveFolder, "Drawing1.dxf", pid, serial);
           // rmdir removes only empty folders, so the inner one has to go first.
           QDir().rmdir(copy + "/inside");
           QDir().rmdir(copy);
         }
       },
       "Is a directory"},
      {"the folder is a link",
       [this] {
         // The link leads to the good folder, so being a link is the only thing wrong with it. On
         // the second spoil the link exists already, the call fails and the old link serves.
         QFile::link(path("autosave"), path("link"));
         hub.profiles.profile.files.autosavePath = CKrString(path("link") + "/");
       },
       [this] { hub.profiles.profile.files.autosavePath = CKrString(path("autosave") + "/"); }, "is a link"},
      {"others may write to the folder",
       [this] { ::chmod(QFile::encodeName(path("autosave")).constData(), 0777); },
       [this] { ::chmod(QFile::encodeName(path("autosave")).constData(), 0700); }, "can be written by other users"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    hub.documents.documents.clear();
    hub.lines.clear();
    hub.boxes.clear();
    hub.documents.add("Drawing1.dxf");
    hub.documents.databaseOf(0)->dbmod = 1;
    c.spoil();
    CKrAutosave autosave(&hub, m_list, 60000);
    EXPECT_EQ(autosave.SaveChanged(), 0);
    EXPECT_EQ(autosave.SaveChanged(), 0);
    ASSERT_EQ(hub.lines.size(), 2u);
    for (const QString& line : hub.lines)
      EXPECT_TRUE(line.contains(QLatin1String(c.reason))) << line.toStdString();
    ASSERT_EQ(hub.boxes.size(), 1u) << "one box for a run of failures";
    // The box begins with the same words as the first line at the command line.
    EXPECT_TRUE(hub.boxes[0].text.startsWith(hub.lines[0])) << hub.boxes[0].text.toStdString();

    c.mend();
    // The same object succeeds once the cause is gone, so the folder is examined at each save and
    // not only at construction. This success also ends the run of failures, and the next failure
    // may show a box again.
    EXPECT_EQ(autosave.SaveChanged(), 1);
    const QString copy = autosave.CopyOf(hub.documents.documents[0].get());
    ASSERT_TRUE(copy.startsWith(autosaveFolder + "/")) << copy.toStdString();
    c.spoil();
    QFile::remove(copy);
    // After two failures the good copy has a later serial than the names spoil() takes, so its own
    // name must be blocked as well.
    block(copy); // the next copy goes under the same name
    EXPECT_EQ(autosave.SaveChanged(), 0);
    EXPECT_EQ(hub.boxes.size(), 2u) << "a new run of failures has its box";
    c.mend();
    ASSERT_TRUE(QDir().rmdir(copy + "/inside") && QDir().rmdir(copy));
    autosave.KeepCopies();
  }
}

TEST_F(Recovery, WithoutAFolderSetAutomaticSavesGoToAFolderOfTheUsersOwnBelowTheCacheFolder)
{
  const QByteArray before = qgetenv("XDG_CACHE_HOME");
  qputenv("XDG_CACHE_HOME", QFile::encodeName(path("cache")));
  hub.profiles.profile.files.autosavePath = CKrString();
  CKrAutosave autosave(&hub, m_list, 60000);
  const QString folder = autosave.Folder();
  // A null value means the variable was not set, an empty one that it was set to nothing. Putting
  // back an empty value in the first case would change the environment for later tests.
  if (before.isNull())
    qunsetenv("XDG_CACHE_HOME");
  else
    qputenv("XDG_CACHE_HOME", before);
  EXPECT_EQ(folder, path("cache") + "/" + QCoreApplication::applicationName() + "_autosave");
  // No save has run, so the folder must have been made, with access for its owner only, by the
  // time Folder() returned.
  EXPECT_EQ(modeOf(folder), 0700u);
}

// The copy of a drawing that others may not read is not readable by them either.
TEST_F(Recovery, AnAutomaticSaveIsNoMoreReadableThanItsDrawing)
{
  QDir().mkpath(path("drawings"));
  // The copy must have exactly the drawing's mode: 0600 shuts out the group, and 0640 must keep
  // the group's right to read.
  const mode_t modes[] = {0600, 0640};
  for (mode_t mode : modes)
  {
    SCOPED_TRACE(mode);
    const QString named = path("drawings/plan.dxf");
    writeStamped(named, "the drawing as saved");
    ::chmod(QFile::encodeName(named).constData(), mode);
    hub.documents.documents.clear();
    hub.documents.add(named);
    hub.documents.databaseOf(0)->dbmod = 1;
    CKrAutosave autosave(&hub, m_list, 60000);
    ASSERT_EQ(autosave.SaveChanged(), 1);
    EXPECT_EQ(modeOf(autosave.CopyOf(hub.documents.documents[0].get())), mode);
  }
}
