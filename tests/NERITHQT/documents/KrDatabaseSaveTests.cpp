// Saving a drawing: the temporary file, the backup, the move into place,
// the events, the locks, and every way a save can fail without touching
// the previous file.
#include "DocumentsTestSupport.h"

#include <kernel/KrFileLockManager.h>
#include <kernel/KrLayErpHandler.h>
#include <kernel/KrUtils.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbSummaryInfo.h>

#include <maker/KrObjectAnnotationContext.h>

#include <QProcess>
#include <QRegularExpression>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/sysmacros.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <functional>

namespace
{
// Two things are needed: the script must be executable and Python must be able to import the
// module it works with. A Python that is missing or crashes gives a negative result, so only 0
// counts as present.
bool haveChecker()
{
  const QString tool = QStringLiteral(OMBREL_SHARED_DIR "/tools/dxf-check");
  if (!QFileInfo(tool).isExecutable())
    return false;
  const QStringList probe = {QStringLiteral("-c"), QStringLiteral("import ezdxf")};
  return QProcess::execute(QStringLiteral("/usr/bin/python3"), probe) == 0;
}

// The exit code of the independent checker comparing the two files.
int checkerVerdict(const QString& original, const QString& saved, QString& output)
{
  // The file names go as separate arguments with no shell between, so spaces in a path do no harm.
  // Output and errors are joined so that a failed check can show both.
  QProcess process;
  process.start(QStringLiteral(OMBREL_SHARED_DIR "/tools/dxf-check"), {original, saved});
  process.waitForFinished(120000);
  output = QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
  // A checker that crashed has no meaningful exit code; -1 keeps it from being taken for the 0
  // that means the files agree.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

class SaveTest : public DrawingTest
{
protected:
  void SetUp() override
  {
    DrawingTest::SetUp();
    ASSERT_NO_FATAL_FAILURE();
  }

  // A drawing opened from a copy of the sample as the given name, locked as an open drawing is.
  CKrDatabaseImplPtr openCopy(const char* sample, const QString& name)
  {
    // The test works on a copy, so the shared sample is never written to.
    const QString file = copyShared(sample, name);
    CKrDatabaseImplPtr db = readDrawing(file);
    EXPECT_TRUE(db->LockFile(true));
    return db;
  }
  // Builds the file data for saving under another name or in another format. Tests that save over
  // the drawing's own file pass null instead.
  static CKrFileDataPtr target(const QString& name, CKrFileData::FileType type, int version = OdDb::vAC24)
  {
    CKrFileDataPtr data = CKrFileData::Create(CKrString(name));
    data->SetFileType(type);
    data->SetDwgVersion(version);
    return data;
  }
  bool anyTemporary() const
  {
    // Hidden entries and folders are listed too, so a temporary file left under a dot name would
    // also be found.
    return !QDir(m_dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Dirs | QDir::Hidden).isEmpty();
  }
};
} // namespace

// Follows one drawing through two saves in a row: what is in the backup after each, who holds the
// lock, and which events are sent.
TEST_F(SaveTest, SavingTwiceKeepsTheDrawingAndItsBackupAndLeavesNoTemporaryFile)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  const QByteArray original = fileBytes(path(QStringLiteral("plan.dxf")));

  // Null means the drawing's own file data. The second argument turns the backup off, so false
  // asks for one.
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  const QByteArray first = fileBytes(path(QStringLiteral("plan.dxf")));
  EXPECT_FALSE(first.isEmpty());
  EXPECT_EQ(fileBytes(path(QStringLiteral("plan.bak"))), original) << "the previous file is the backup";
  EXPECT_FALSE(anyTemporary());

  // The second save moves the result of the first into plan.bak, so the sample's bytes are gone
  // from there: the backup is one save deep.
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  EXPECT_EQ(fileBytes(path(QStringLiteral("plan.bak"))), first) << "the backup is the file of the first save";
  EXPECT_FALSE(fileBytes(path(QStringLiteral("plan.dxf"))).isEmpty());
  EXPECT_FALSE(anyTemporary());
  EXPECT_TRUE(db->GetFileData()->IsLocked()) << "the drawing holds the lock of its new file";
  EXPECT_TRUE(CKrFileLockManager::Instance()->isLocked(CKrString(path(QStringLiteral("plan.dxf")))));
  EXPECT_TRUE(db->getDWGTITLED());
  EXPECT_EQ(oddbGetSummaryInfo(db)->getLastSavedBy(), CKrUtilsBase::getUserName().toOdString());

  const std::string version = std::to_string(int(db->originalFileVersion()));
  // The events of one save in their order. The number after the name is 1 for these DXF saves; a
  // DWG save logs 0 there.
  const std::vector<std::string> oneSave = {"beginSave plan.dxf", "beginSaveEx plan.dxf 1 " + version,
                                            "saveComplete plan.dxf"};
  std::vector<std::string> twoSaves = oneSave;
  twoSaves.insert(twoSaves.end(), oneSave.begin(), oneSave.end());
  // The whole log is compared, so an abort or a repeated event in either save would show: three
  // lines for each save, six in all.
  EXPECT_EQ(m_events.log, twoSaves);
  EXPECT_TRUE(m_hub.boxes.empty());
}

// The program's own reader could share a mistake with its writer and not notice. Here a separate
// tool compares the saved file with the sample.
TEST_F(SaveTest, ASavedDrawingIsTheOriginalToAnIndependentReader)
{
  if (!haveChecker())
    GTEST_SKIP() << "dxf-check or python3-ezdxf is missing";
  struct Case
  {
    const char* sample;
    CKrFileData::FileType type;
  };
  const Case cases[] = {
    {"examples/text.dxf", CKrFileData::kDXF},
    {"examples/hatches_1.dxf", CKrFileData::kDXF},
    {"examples/multi_insert_with_attribs.dxf", CKrFileData::kDXF},
    {"examples/dimension_in_block.dxf", CKrFileData::kDXF},
    {"examples/acad_table_simple.dxf", CKrFileData::kDXF},
    {"samples/bin_dxf_r2000.dxf", CKrFileData::kDXFBinary},
  };
  int n = 0;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.sample);
    // The names run from drawing1.dxf to drawing6.dxf, so no case writes over the file of the case
    // before.
    const QString name = QStringLiteral("drawing%1.dxf").arg(++n);
    CKrDatabaseImplPtr db = openCopy(c.sample, name);
    // With null given to SaveFile, the format comes from the drawing's own data. It is set here so
    // that the binary sample is written as binary again.
    db->GetFileData()->SetFileType(c.type);
    ASSERT_TRUE(db->SaveFile(nullptr, true));
    QString output;
    EXPECT_EQ(checkerVerdict(sharedFile(c.sample), path(name), output), 0) << output.toStdString();
  }
}

TEST_F(SaveTest, WithoutBackupAnExistingBackupIsLeftAlone)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  // The text is recognisable and is no drawing, so any write to the backup would show.
  write(QStringLiteral("plan.bak"), "an older backup");
  ASSERT_TRUE(db->SaveFile(nullptr, true));
  EXPECT_EQ(fileBytes(path(QStringLiteral("plan.bak"))), QByteArray("an older backup"));
  EXPECT_FALSE(anyTemporary());
}

TEST_F(SaveTest, EachSaveWritesAFileOfItsOwnBesideTheTargetAndLeavesOthersFilesAlone)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  write(QStringLiteral("plan.dxf.tmp"), "left over from a crash");
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  // Exactly the planted file is left: the save's own temporary file is gone, and the stranger's
  // was not cleaned up along with it.
  EXPECT_EQ(QDir(m_dir.path()).entryList({QStringLiteral("*.tmp")}, QDir::Files | QDir::Hidden),
            QStringList{QStringLiteral("plan.dxf.tmp")});
  EXPECT_EQ(fileBytes(path(QStringLiteral("plan.dxf.tmp"))), QByteArray("left over from a crash"));
  // If the save had appended to the leftover or moved it into place, its text would turn up in the
  // drawing.
  EXPECT_FALSE(fileBytes(path(QStringLiteral("plan.dxf"))).contains("left over"));
}

// Whatever sits under the name an earlier save went through (a killed
// save's leftover, a FIFO, links another user planted) is neither used nor
// removed, and nothing is written through it.
TEST_F(SaveTest, WhateverSitsUnderAFixedTemporaryNameIsNeitherUsedNorFollowed)
{
  // This file is never created by the test. If it exists after a save, something wrote through the
  // link that points to it.
  const QString elsewhere = path(QStringLiteral("elsewhere.dxf"));
  const QString secret = write(QStringLiteral("secret.txt"), "private");
  struct Case
  {
    const char* name;
    std::function<void(const QString& temporary)> leave;
  };
  const Case cases[] = {
    {"half written and read-only",
     [this](const QString& temporary) {
       // The write helper takes a name inside the test folder, so only the last part of the path
       // is passed on.
       write(QFileInfo(temporary).fileName(), "  0\nSECTION\n  2\nHEADER\n");
       QFile::setPermissions(temporary, QFile::ReadOwner);
     }},
    {"a FIFO", [](const QString& temporary) { ASSERT_EQ(::mkfifo(QFile::encodeName(temporary).constData(), 0600), 0); }},
    {"a link to nowhere",
     [&elsewhere](const QString& temporary) { ASSERT_TRUE(QFile::link(elsewhere, temporary)); }},
    {"a link to a private file", [&secret](const QString& temporary) { ASSERT_TRUE(QFile::link(secret, temporary)); }},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
    const QString temporary = path(QStringLiteral("plan.dxf.tmp"));
    c.leave(temporary);
    struct stat left;
    // lstat describes the link itself; stat would follow it and fail for the link to nowhere.
    ASSERT_EQ(::lstat(QFile::encodeName(temporary).constData(), &left), 0);
    ASSERT_TRUE(db->SaveFile(nullptr, false));
    struct stat after;
    ASSERT_EQ(::lstat(QFile::encodeName(temporary).constData(), &after), 0) << "it stays";
    // The same inode shows that it is still the same entry, not a new one under the old name.
    EXPECT_EQ(after.st_ino, left.st_ino);
    const QFileInfo saved(path(QStringLiteral("plan.dxf")));
    EXPECT_TRUE(saved.isFile() && !saved.isSymLink());
    // EOF stands at the end of a DXF file, so finding it shows that the drawing was written to its
    // end.
    EXPECT_TRUE(fileBytes(saved.filePath()).contains("EOF"));
    EXPECT_FALSE(QFileInfo::exists(elsewhere)) << "nothing is written through a link";
    EXPECT_EQ(fileBytes(secret), QByteArray("private"));
    // The lock is released because the next case copies the sample to the same name and locks it
    // again.
    db->LockFile(false);
    QFile::setPermissions(temporary, QFile::ReadOwner | QFile::WriteOwner);
    ::unlink(QFile::encodeName(temporary).constData());
  }
}

namespace
{
// Files written by this process may not grow past the limit while it lives:
// a write beyond it fails as on a full disc, whoever runs the test.
class FileSizeLimit
{
public:
  explicit FileSizeLimit(rlim_t bytes)
  {
    // By default this signal ends the process. Ignored, it lets the write fail with EFBIG instead,
    // so it has to be set before the limit is lowered.
    m_handler = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &m_old);
    rlimit limit = m_old;
    // Only the soft limit changes. A process may raise that again up to the hard limit without
    // special rights, which the destructor relies on.
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit()
  {
    // The limit goes back first and the handler second, so there is no moment with the low limit
    // and a signal that ends the process.
    setrlimit(RLIMIT_FSIZE, &m_old);
    std::signal(SIGXFSZ, m_handler);
  }
  // A copy would put the old limit and handler back a second time, possibly under another limit
  // still in use.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit m_old{};
  void (*m_handler)(int);
};
} // namespace

TEST_F(SaveTest, AWriteCutShortSaysFileWriteErrorWithTheFileAndTheReason)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  const QByteArray before = fileBytes(path(QStringLiteral("plan.dxf")));
  // The sample has to be well above the limit of 1024 bytes, otherwise the save could succeed.
  ASSERT_GT(before.size(), 4096);
  {
    // The limit holds for everything the process writes, so the block ends it before the checks
    // that may print.
    const FileSizeLimit full(1024);
    EXPECT_FALSE(db->SaveFile(nullptr, false));
  }
  ASSERT_EQ(m_hub.boxes.size(), 1u);
  const QString text = m_hub.boxes[0].text;
  // The message names the drawing's file, not the temporary one the write really failed on.
  EXPECT_TRUE(text.contains(QStringLiteral("File write error: ") + path(QStringLiteral("plan.dxf")))) << text.toStdString();
  // The reason is the system's own text for EFBIG, so errno has to reach the message unchanged by
  // the cleanup in between.
  EXPECT_TRUE(text.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << text.toStdString();
  EXPECT_EQ(fileBytes(path(QStringLiteral("plan.dxf"))), before);
  EXPECT_FALSE(anyTemporary());
  db->LockFile(false);
}

// For plan.bak the name of the backup is the name of the drawing. Moving the previous file there
// after the new one is in place would overwrite the new drawing with the old.
TEST_F(SaveTest, ADrawingNamedLikeItsBackupIsNotLost)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.bak"));
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  EXPECT_TRUE(fileBytes(path(QStringLiteral("plan.bak"))).contains("SECTION"));
  EXPECT_FALSE(anyTemporary());
}

TEST_F(SaveTest, AnOldVersionIsWrittenInTheDefaultVersionAndReportedAsAsked)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  // The version asked for differs from the one written: the file carries AC1027, while the event
  // still reports the version the caller gave.
  CKrFileDataPtr as = target(path(QStringLiteral("old.dxf")), CKrFileData::kDXF, OdDb::kDHL_1004);
  ASSERT_TRUE(db->SaveFile(as, false));
  EXPECT_TRUE(fileBytes(path(QStringLiteral("old.dxf"))).contains("AC1027"));
  // Entry 1 is the second event of the save; entry 0 is beginSave.
  EXPECT_EQ(m_events.log[1], "beginSaveEx old.dxf 1 " + std::to_string(int(OdDb::kDHL_1004)));
}

// After a save under a new name, three things have to agree on it: the drawing's file data, the
// name the kit holds, and the lock.
TEST_F(SaveTest, SavingUnderAnotherNameMovesTheDrawingAndItsLock)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  const CKrString oldName(path(QStringLiteral("plan.dxf")));
  const CKrString newName(path(QStringLiteral("copy.dxf")));
  ASSERT_TRUE(db->SaveFile(target(newName.toQString(), CKrFileData::kDXF), false));
  EXPECT_EQ(db->GetFileData()->GetFileName(), newName);
  EXPECT_EQ(db->OdDbDatabase::getFilename(), newName.toOdString()) << "the kit names the new file, not the temporary one";
  EXPECT_TRUE(db->GetFileData()->IsLocked());
  // The lock manager is asked as well as the file data, since the two keep their state separately
  // and could disagree.
  EXPECT_TRUE(CKrFileLockManager::Instance()->isLocked(newName));
  EXPECT_FALSE(CKrFileLockManager::Instance()->isLocked(oldName)) << "the old file is let go";
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("copy.bak")))) << "a new file has no previous file";
}

// The drawing's own file is recognised by more than equal text: PLAN.DXF and ./plan.dxf are
// refused as well, although a file system that tells letter case apart would see PLAN.DXF as
// another file.
TEST_F(SaveTest, AReadOnlyDrawingIsNotSavedUnderItsOwnNameInAnyLetterCase)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  // A read-only drawing holds no lock, so the one openCopy took is given back first.
  db->LockFile(false);
  db->GetFileData()->SetReadOnly(true);
  const QByteArray before = fileBytes(path(QStringLiteral("plan.dxf")));
  EXPECT_FALSE(db->SaveFile(nullptr, false));
  EXPECT_FALSE(db->SaveFile(target(path(QStringLiteral("PLAN.DXF")), CKrFileData::kDXF), false));
  EXPECT_FALSE(db->SaveFile(target(path(QStringLiteral("./plan.dxf")), CKrFileData::kDXF), false));
  // The refusal comes before beginSave, so neither an abort event nor a message follows.
  EXPECT_TRUE(m_events.log.empty()) << "nothing happens";
  EXPECT_TRUE(m_hub.boxes.empty());
  EXPECT_EQ(fileBytes(path(QStringLiteral("plan.dxf"))), before);

  // A really different name is accepted, and from then on the drawing is writable and locked like
  // any other.
  ASSERT_TRUE(db->SaveFile(target(path(QStringLiteral("mine.dxf")), CKrFileData::kDXF), false));
  EXPECT_EQ(db->GetFileData()->GetFileName(), CKrString(path(QStringLiteral("mine.dxf"))));
  EXPECT_FALSE(db->GetFileData()->IsReadOnly());
  EXPECT_TRUE(db->GetFileData()->IsLocked());
}

TEST_F(SaveTest, ATargetOpenElsewhereIsNotReplaced)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  const QString other = write(QStringLiteral("theirs.dxf"), "held by another session");
  // Another open file description holds the lock, as another process would.
  const int fd = ::open(QFile::encodeName(other).constData(), O_RDONLY);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes the call return at once if the lock is taken, so the test fails instead of
  // hanging.
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);

  EXPECT_FALSE(db->SaveFile(target(other, CKrFileData::kDXF), false));
  ::close(fd);
  ASSERT_EQ(m_hub.boxes.size(), 1u);
  EXPECT_EQ(m_hub.boxes[0].text, other + QStringLiteral(" exists and is open\nfor editing in another session or by "
                                                         "another user\nand cannot be replaced."));
  EXPECT_EQ(m_hub.boxes[0].title, CKrString(m_services->program()).toQString());
  EXPECT_EQ(m_hub.boxes[0].flags, 0x40u);
  EXPECT_EQ(fileBytes(other), QByteArray("held by another session"));
  // Although the target was refused, the drawing still has to hold the lock of plan.dxf, or
  // another session could open it for editing.
  EXPECT_TRUE(db->GetFileData()->IsLocked()) << "the drawing's own lock is back";
  // The target's lock is tried before the events are sent, so this failure leaves no abortSave,
  // unlike those that come later in a save.
  EXPECT_TRUE(m_events.log.empty());
}

// Another program saves to the same name while this save writes: its file
// stays, and this save says that it failed.
TEST_F(SaveTest, ATargetReplacedDuringTheSaveIsLeftAsItIsAndTheSaveFails)
{
  const struct
  {
    const char* name;
    bool existed;
  } cases[] = {{"over a file", true}, {"to a new name", false}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.boxes.clear();
    CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
    const QString to = path(QStringLiteral("copy.dxf"));
    // Both cases use the same name. Without this, the second would find the file the first one
    // left and would not be a save to a new name.
    QFile::remove(to);
    if (c.existed)
      write(QStringLiteral("copy.dxf"), "the file before");
    // The hook runs inside the save. Renaming a finished file onto the name replaces the directory
    // entry in one step, as a careful program would, so the target becomes a different file and
    // not the same one with new content.
    m_events.duringSave = [this] {
      write(QStringLiteral("theirs.dxf"), "another program's drawing");
      ::rename(QFile::encodeName(path(QStringLiteral("theirs.dxf"))).constData(),
               QFile::encodeName(path(QStringLiteral("copy.dxf"))).constData());
    };
    EXPECT_FALSE(db->SaveFile(target(to, CKrFileData::kDXF), false));
    m_events.duringSave = nullptr;
    EXPECT_EQ(fileBytes(to), QByteArray("another program's drawing"));
    ASSERT_EQ(m_hub.boxes.size(), 1u);
    EXPECT_TRUE(m_hub.boxes[0].text.contains(QStringLiteral("was replaced or opened by another program")))
        << m_hub.boxes[0].text.toStdString();
    EXPECT_FALSE(anyTemporary());
    // The stranger's file must not have been moved aside as a backup either.
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("copy.bak"))));
    // The failed save does not rename the drawing: it still belongs to plan.dxf.
    EXPECT_EQ(db->GetFileData()->GetFileName(), CKrString(path(QStringLiteral("plan.dxf"))));
    db->LockFile(false);
  }
}

// Each row makes the save fail at a different point, and the same state is expected after all of
// them: the old bytes, the old name, the lock still held, and abortSave as the last event.
TEST_F(SaveTest, AFailedSaveLeavesThePreviousFileTheLocksAndNoTemporaryFile)
{
  // A plain file used as a folder in a path gives the system error whose text the first case looks
  // for.
  write(QStringLiteral("blocker"), "a file where a folder should be");
  // The folder has something in it, so it cannot be taken for an empty one and replaced; the check
  // below looks for that content.
  QDir().mkpath(path(QStringLiteral("folder.dxf/inside")));
  struct Case
  {
    const char* name;
    QString target; // empty: the drawing's own file
    CKrFileData::FileType type;
    bool veto;
    const char* reason; // part of the message; null: no message
  };
  // The first four rows show a message and the last two are silent: a veto and an unknown type
  // send only the abort.
  const Case cases[] = {
    {"no folder to write in", path(QStringLiteral("blocker/plan.dxf")), CKrFileData::kDXF, false, "Not a directory"},
    {"a folder in the way", path(QStringLiteral("folder.dxf")), CKrFileData::kDXF, false, "directory"},
    {"the DWG format", path(QStringLiteral("new.dwg")), CKrFileData::kDWG, false, "DWG format is not available"},
    {"a template", QString(), CKrFileData::kDWT, false, "DWG format is not available"},
    {"a veto", QString(), CKrFileData::kDXF, true, nullptr},
    {"an unknown type", QString(), CKrFileData::FileType(8), false, nullptr},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.boxes.clear();
    m_events.log.clear();
    m_events.vetoSave = c.veto;
    CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
    const QByteArray before = fileBytes(path(QStringLiteral("plan.dxf")));
    QFile::remove(path(QStringLiteral("plan.bak")));
    CKrFileDataPtr as;
    // Rows without a target change the type in the drawing's own data and save with null; the
    // others leave that data alone and pass separate data.
    if (c.target.isEmpty())
      db->GetFileData()->SetFileType(c.type);
    else
      as = target(c.target, c.type);

    EXPECT_FALSE(db->SaveFile(as.get(), false));
    EXPECT_EQ(fileBytes(path(QStringLiteral("plan.dxf"))), before);
    EXPECT_FALSE(anyTemporary());
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("new.dwg")))) << "no file is made for a failed save";
    EXPECT_TRUE(QFileInfo(path(QStringLiteral("folder.dxf/inside"))).isDir());
    EXPECT_EQ(db->GetFileData()->GetFileName(), CKrString(path(QStringLiteral("plan.dxf"))));
    EXPECT_TRUE(db->GetFileData()->IsLocked());
    ASSERT_FALSE(m_events.log.empty());
    // All these failures happen after the events have begun, so listeners that prepared for a save
    // are told that it is over.
    EXPECT_EQ(m_events.log.back(), "abortSave");
    // Exactly one message is expected, so a failure may not be reported a second time further up.
    if (c.reason)
    {
      ASSERT_EQ(m_hub.boxes.size(), 1u);
      EXPECT_TRUE(m_hub.boxes[0].text.contains(QLatin1String(c.reason))) << m_hub.boxes[0].text.toStdString();
      EXPECT_EQ(m_hub.boxes[0].title, CKrString(m_services->program()).toQString());
    }
    else
      EXPECT_TRUE(m_hub.boxes.empty());
    db->LockFile(false);
  }
  m_events.vetoSave = false;
}

TEST_F(SaveTest, AFolderWithoutWritePermissionRefusesTheSaveWithAMessage)
{
  // Permission bits do not hold the superuser back, so the save would succeed and the test would
  // prove nothing.
  if (::geteuid() == 0)
    GTEST_SKIP() << "the superuser writes into any folder";
  QDir().mkpath(path(QStringLiteral("locked")));
  const QString file = path(QStringLiteral("locked/plan.dxf"));
  ASSERT_TRUE(QFile::copy(sharedFile("examples/text.dxf"), file));
  // QFile::copy takes over the sample's permissions. Making the file itself writable leaves the
  // folder as the only reason for the refusal.
  QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
  CKrDatabaseImplPtr db = readDrawing(file);
  // The folder is locked only after the file has been copied and read. Without write permission no
  // new file can be made in it, while the existing one stays readable.
  QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::ExeOwner);
  const QByteArray before = fileBytes(file);
  EXPECT_FALSE(db->SaveFile(nullptr, false));
  // The permissions come back before the first check, so the folder can be cleaned up even if an
  // assertion ends the test early.
  QFile::setPermissions(path(QStringLiteral("locked")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_EQ(fileBytes(file), before);
  ASSERT_EQ(m_hub.boxes.size(), 1u);
  EXPECT_TRUE(m_hub.boxes[0].text.contains(QStringLiteral("File write error: ") + file)) << m_hub.boxes[0].text.toStdString();
  EXPECT_TRUE(m_hub.boxes[0].text.contains(QString::fromLocal8Bit(std::strerror(EACCES))));
  EXPECT_EQ(m_events.log.back(), "abortSave");
}

// For these formats the drawing writes nothing itself: it hands the temporary name to the hub's
// file IO, then checks and moves the result like any other save.
TEST_F(SaveTest, OtherFormatsAreWrittenByTheHubsFileIOUnderTheTemporaryName)
{
  struct Case
  {
    const char* name;
    CKrFileData::FileType type;
    bool ioWrites;
    bool saved;
    const char* call;
  };
  // The number at the end of each call is the FLX version. The loop sets 14 for all rows, but only
  // the FLX row passes it on; the others show 0.
  const Case cases[] = {
    {"shapes.shp", CKrFileData::kSHP, true, true, "write shp shapes.shp.tmp 0"},
    {"plan.dwf", CKrFileData::kDWF, true, true, "write dwf plan.dwf.tmp 0"},
    {"own.flx", CKrFileData::kFLX, true, true, "write flx own.flx.tmp 14"},
    // The writer answers true but leaves no file: nothing is moved into place.
    {"empty.shp", CKrFileData::kSHP, false, false, "write shp empty.shp.tmp 0"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    m_hub.files.calls.clear();
    m_hub.files.writeFiles = c.ioWrites;
    m_events.log.clear();
    CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
    CKrFileDataPtr as = target(path(QLatin1String(c.name)), c.type);
    as->SetFlxVersion(14);
    EXPECT_EQ(db->SaveFile(as, true), c.saved);
    // The writer is given the save's own file, "<target>.<random>-<pid>.tmp".
    ASSERT_EQ(m_hub.files.calls.size(), 1u);
    // The random part and the process id change from run to run and are cut out before comparing:
    // plan.dwf, a dot, twelve characters, a dash, the id and .tmp become plan.dwf.tmp.
    EXPECT_EQ(QString::fromStdString(m_hub.files.calls[0]).replace(QRegularExpression(QStringLiteral("\\.[A-Za-z0-9]{12}-%1\\.tmp ").arg(::getpid())),
                                                                   QStringLiteral(".tmp ")),
              QLatin1String(c.call));
    EXPECT_EQ(QFileInfo::exists(path(QLatin1String(c.name))), c.saved);
    // An answer of true from the writer is not enough for saveComplete; the missing file turns it
    // into abortSave.
    EXPECT_EQ(m_events.log.back(), c.saved ? std::string("saveComplete ") + c.name : std::string("abortSave"));
    EXPECT_FALSE(anyTemporary());
    db->LockFile(false);
  }
}

namespace
{
// Logs the two calls a save makes to the layer state handler and reports two items, so there is
// something to prepare.
class CountingLayerStates : public CKrLayErpHandler
{
public:
  // This points at the log of the events, so both kinds of entries land in one list and their
  // order can be compared.
  std::vector<std::string>* log = nullptr;

protected:
  int ItemsCount(OdDbDatabase*) override { return 2; }
  void BeginSave(OdDbDatabase*) override { log->push_back("layer states begin"); }
  void EndSave(OdDbDatabase*) override { log->push_back("layer states end"); }
};
} // namespace

TEST_F(SaveTest, LayerStatesArePreparedAroundEverySaveThatGetsToItsEvents)
{
  CountingLayerStates states;
  states.log = &m_events.log;
  // The handler is shared by the whole program and points at a local object, so it has to be taken
  // back before the test returns.
  CKrLayErpHandler::SetHandler(&states);
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  // The results are only stored here and checked after the handler is gone, so no failing check
  // can leave it installed.
  const bool saved = db->SaveFile(nullptr, false);
  db->GetFileData()->SetFileType(CKrFileData::kDWG);
  const bool refused = db->SaveFile(nullptr, false);
  CKrLayErpHandler::SetHandler(nullptr);
  EXPECT_TRUE(saved);
  EXPECT_FALSE(refused);
  const std::string version = std::to_string(int(db->originalFileVersion()));
  // The first save completes and the second, as DWG, aborts. In both, the layer states begin
  // before beginSave and end after the closing event, so a refused save does not leave them
  // prepared.
  EXPECT_EQ(m_events.log, (std::vector<std::string>{"layer states begin", "beginSave plan.dxf",
                                                    "beginSaveEx plan.dxf 1 " + version, "saveComplete plan.dxf",
                                                    "layer states end", "layer states begin", "beginSave plan.dxf",
                                                    "beginSaveEx plan.dxf 0 " + version, "abortSave",
                                                    "layer states end"}));
}

// The saver's name goes into the file and comes back with it; to an
// independent reader the file is still the drawing it was.
TEST_F(SaveTest, TheLastSaverIsWrittenIntoTheFileAndReadBack)
{
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  const OdString user = CKrUtilsBase::getUserName().toOdString();
  ASSERT_FALSE(user.isEmpty());
  // If the sample already carried this user's name, finding it in the saved file would prove
  // nothing.
  ASSERT_NE(oddbGetSummaryInfo(db)->getLastSavedBy(), user) << "the sample was saved by someone else";
  ASSERT_TRUE(db->SaveFile(nullptr, true));

  const QByteArray saved = fileBytes(path(QStringLiteral("plan.dxf")));
  EXPECT_EQ(saved.count("$LASTSAVEDBY"), 1);
  // A header variable takes three lines: its name, the group code and the value. Eighty bytes from
  // the name are cut out and the first three lines kept; trimming removes the padding of the code
  // and any carriage return.
  QList<QByteArray> lines = saved.mid(saved.indexOf("$LASTSAVEDBY"), 80).split('\n').mid(0, 3);
  for (QByteArray& line : lines)
    line = line.trimmed();
  EXPECT_EQ(lines, QList<QByteArray>({"$LASTSAVEDBY", "1", user.toUtf8().c_str()}));
  // Reading into a second drawing shows what is in the file, not what the first drawing still has
  // in memory.
  CKrDatabaseImplPtr again = readDrawing(path(QStringLiteral("plan.dxf")));
  EXPECT_EQ(oddbGetSummaryInfo(again)->getLastSavedBy(), user);

  // Only the comparison below is skipped; the checks above have already been made and count.
  if (!haveChecker())
    GTEST_SKIP() << "dxf-check or python3-ezdxf is missing";
  QString output;
  EXPECT_EQ(checkerVerdict(sharedFile("examples/text.dxf"), path(QStringLiteral("plan.dxf")), output), 0)
      << output.toStdString();
  // The checker reports this once for each of the two files, so the text has to appear twice.
  EXPECT_EQ(output.count(QStringLiteral("\"audit_errors\": 0")), 2) << "both files are sound: " << output.toStdString();
}

// Before writing, the save makes the drawing's annotative flag agree with
// what the drawing holds; the file gets the mended flag.
TEST_F(SaveTest, TheSaveMendsTheAnnotativeFlagOfADrawingWithAnnotativeObjects)
{
  struct Case
  {
    bool annotativeLine;
    const wchar_t* saved;
  };
  // Both drawings start with the variable at 1. Without annotative objects it stays 1; with one,
  // the save turns it to 0.
  const Case cases[] = {{false, L"1"}, {true, L"0"}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.annotativeLine ? "with an annotative line" : "without annotative objects");
    const QString name = QStringLiteral("plan%1.dxf").arg(int(c.annotativeLine));
    CKrDatabaseImplPtr db = openCopy("examples/text.dxf", name);
    OdDbDatabaseObjects::setVariable(db, CKrObjectAnnotationContext::kAnnotativeDrawing, L"1");
    if (c.annotativeLine)
    {
      // The first entity of the model space is made annotative. The sample must have one, which
      // the assertion on the iterator makes sure of.
      OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
      OdDbBlockTableRecordIteratorPtr it = model->newIterator();
      ASSERT_FALSE(it->done());
      CKrObjectAnnotationContext::SetAnnotative(it->entity(OdDb::kForWrite), true);
    }
    ASSERT_TRUE(db->SaveFile(nullptr, true));
    CKrDatabaseImplPtr again = readDrawing(path(name));
    // The value comes from the file read again, so it shows that the flag was mended before the
    // writing and not after.
    OdString value;
    EXPECT_TRUE(OdDbDatabaseObjects::getVariable(again, CKrObjectAnnotationContext::kAnnotativeDrawing, value));
    EXPECT_EQ(value, OdString(c.saved));
  }
}

// A drawing opened through a link of the user's is saved into the file the
// link names: the link stays, that file keeps its mode, and the backup is a
// copy of the previous file beside it, whatever the link's form.
TEST_F(SaveTest, ASaveThroughALinkKeepsTheLinkTheTargetsModeAndTheBackupBesideTheTarget)
{
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("real"))));
  ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("work"))));
  const QString target = path(QStringLiteral("real/site.dxf"));
  const QString link = path(QStringLiteral("work/plan.dxf"));
  const QString hop = path(QStringLiteral("work/hop.dxf"));
  const struct
  {
    const char* name;
    QString points;  // what the drawing's link holds
    QString between; // a link on the way, when not empty
  } cases[] = {
      {"absolute", target, QString()},
      {"relative", QStringLiteral("../real/site.dxf"), QString()},
      {"a chain", QStringLiteral("hop.dxf"), QStringLiteral("../real/site.dxf")},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The cases share their names, and creating a link fails where something already exists.
    // Removing a link takes away the link, not the file behind it.
    for (const QString& file : {target, link, hop, path(QStringLiteral("real/site.bak"))})
      QFile::remove(file);
    copyShared("examples/text.dxf", QStringLiteral("real/site.dxf"));
    const QByteArray original = fileBytes(target);
    if (!c.between.isEmpty())
      ASSERT_EQ(::symlink(QFile::encodeName(c.between).constData(), QFile::encodeName(hop).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(c.points).constData(), QFile::encodeName(link).constData()), 0);
    CKrDatabaseImplPtr db = readDrawing(link);

    ASSERT_TRUE(db->SaveFile(nullptr, false)) << (m_hub.boxes.empty() ? "" : m_hub.boxes[0].text.toStdString());
    EXPECT_TRUE(QFileInfo(link).isSymLink()) << "the link stays";
    EXPECT_EQ(QFileInfo(link).canonicalFilePath(), QFileInfo(target).canonicalFilePath());
    struct stat st;
    // lstat shows that the target itself is a regular file and was not replaced by a link.
    ASSERT_EQ(::lstat(QFile::encodeName(target).constData(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "the target keeps its mode";
    EXPECT_NE(fileBytes(target), original) << "the file the link names holds the drawing";
    const QString backup = path(QStringLiteral("real/site.bak"));
    ASSERT_EQ(::lstat(QFile::encodeName(backup).constData(), &st), 0) << "the backup is beside the target";
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(fileBytes(backup), original);
    // The folder of the link may hold nothing but links: a backup or temporary file made beside
    // the link instead of the target would show up here.
    EXPECT_EQ(QDir(path(QStringLiteral("work"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
              c.between.isEmpty() ? QStringList{QStringLiteral("plan.dxf")}
                                  : (QStringList{QStringLiteral("hop.dxf"), QStringLiteral("plan.dxf")}));
    EXPECT_EQ(QDir(path(QStringLiteral("real"))).entryList(QDir::Files | QDir::Hidden | QDir::System),
              (QStringList{QStringLiteral("site.bak"), QStringLiteral("site.dxf")}));
    EXPECT_TRUE(m_hub.boxes.empty());
    db->LockFile(false);
  }
}

// A save onto a name that ends in no regular file (a FIFO, a device node,
// directly or through a link of the user's) is refused with a message, and
// what the name ends in stays what it was.
TEST_F(SaveTest, ASaveOntoAFifoOrADeviceIsRefusedAndLeavesItAsItWas)
{
  // One drawing serves all cases, since a refused save leaves it as it was and still bound to
  // plan.dxf.
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  const struct
  {
    const char* name;
    mode_t kind;
    bool throughLink;
  } cases[] = {
      {"a FIFO", S_IFIFO, false},
      {"a link to a FIFO", S_IFIFO, true},
      {"a link to a device node", S_IFCHR, true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString node = path(QStringLiteral("node"));
    // Without a link the save is aimed at the node itself, so both names are the same path.
    const QString name = c.throughLink ? path(QStringLiteral("link.dxf")) : node;
    QFile::remove(node);
    QFile::remove(name);
    // (a device node of the null device's numbers, made only where the test may)
    const int made = ::mknod(QFile::encodeName(node).constData(), c.kind | 0600, c.kind == S_IFCHR ? makedev(1, 3) : 0);
    // Making a device node needs special rights, and without them that row is left out. A FIFO can
    // be made by any user, so a failure there is a real one.
    if (made != 0 && c.kind == S_IFCHR)
      continue;
    ASSERT_EQ(made, 0);
    if (c.throughLink)
      ASSERT_EQ(::symlink(QFile::encodeName(node).constData(), QFile::encodeName(name).constData()), 0);
    m_hub.boxes.clear();
    EXPECT_FALSE(db->SaveFile(target(name, CKrFileData::kDXF), true));
    struct stat st;
    ASSERT_EQ(::lstat(QFile::encodeName(node).constData(), &st), 0);
    // The mask keeps only the bits for the kind of file, so a node replaced by a regular file
    // would be noticed.
    EXPECT_EQ(st.st_mode & S_IFMT, c.kind) << "the node stays";
    ASSERT_FALSE(m_hub.boxes.empty());
    EXPECT_TRUE(m_hub.boxes[0].text.contains(QStringLiteral("is not a regular file"))) << m_hub.boxes[0].text.toStdString();
    EXPECT_FALSE(anyTemporary());
    QFile::remove(node);
    QFile::remove(name);
  }
}

// Through a link of another user, the link itself is replaced (what it names
// stays): the new file takes the mode of the file the chain ends in, and no
// backup is made of the link.
TEST_F(SaveTest, ASaveThroughAnotherUsersLinkReplacesTheLinkWithTheModeOfTheFileItNamed)
{
  if (::geteuid() != 0)
    GTEST_SKIP() << "a link of another user is made by the administrator only";
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  const QString named = copyShared("examples/text.dxf", QStringLiteral("theirs.dxf"));
  // The mode is set to a known value, because the new file that replaces the link is expected to
  // take it over.
  ASSERT_EQ(::chmod(QFile::encodeName(named).constData(), 0600), 0);
  const QByteArray original = fileBytes(named);
  const QString link = path(QStringLiteral("shared.dxf"));
  ASSERT_EQ(::symlink(QFile::encodeName(named).constData(), QFile::encodeName(link).constData()), 0);
  // lchown changes the owner of the link and not of the file it names. The number only has to
  // differ from the user running the test.
  ASSERT_EQ(::lchown(QFile::encodeName(link).constData(), 4321, 4321), 0);
  ASSERT_TRUE(db->SaveFile(target(link, CKrFileData::kDXF), false))
      << (m_hub.boxes.empty() ? "" : m_hub.boxes[0].text.toStdString());
  struct stat st;
  ASSERT_EQ(::lstat(QFile::encodeName(link).constData(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode)) << "the link is replaced";
  // The mode comes from the file at the end of the chain. A link's own mode bits say nothing
  // useful, and the default for new files could open a private drawing to others.
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_EQ(fileBytes(named), original) << "the file it named stays";
  EXPECT_FALSE(QFileInfo(path(QStringLiteral("shared.bak"))).isSymLink());
  EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("shared.bak"))));
  db->LockFile(false);
}

// A killed save leaves its new file behind; the next save of that drawing
// removes those whose process is gone, and nothing else.
TEST_F(SaveTest, TheNextSaveRemovesTheTemporaryFilesOfSavesWhoseProcessIsGone)
{
  // The child exists only to supply a process id that was in use and no longer is. It leaves
  // through _exit, so it does not run the test program's exit handlers or flush its buffers a
  // second time.
  const pid_t child = ::fork();
  if (child == 0)
    ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);
  const QString gone = QString::number(child);
  // The parent of the test program keeps running while the test does, which gives an id that is
  // surely alive.
  const QString live = QString::number(::getppid());
  CKrDatabaseImplPtr db = openCopy("examples/text.dxf", QStringLiteral("plan.dxf"));
  // Only a leftover that meets all conditions is removed: it is named after this drawing or its
  // backup, carries a process id that is gone, and belongs to this user. Each row marked false
  // breaks one of them.
  const struct
  {
    const char* name;
    QString file;
    bool removed;
    bool otherUsers = false; // given to another user where the test may
  } cases[] = {
      {"its process is gone", QStringLiteral("plan.dxf.abcdefABCDEF-") + gone + QStringLiteral(".tmp"), true},
      {"the backup's, its process gone", QStringLiteral("plan.bak.abcdefABCDEF-") + gone + QStringLiteral(".tmp"),
       true},
      {"its process lives", QStringLiteral("plan.dxf.abcdefABCDEF-") + live + QStringLiteral(".tmp"), false},
      {"another drawing's", QStringLiteral("site.dxf.abcdefABCDEF-") + gone + QStringLiteral(".tmp"), false},
      {"no process named", QStringLiteral("plan.dxf.abcdefABCDEF.tmp"), false},
      {"a fixed name", QStringLiteral("plan.dxf.tmp"), false},
      {"another user's", QStringLiteral("plan.dxf.abcdefABCDEG-") + gone + QStringLiteral(".tmp"), false, true},
  };
  for (const auto& c : cases)
  {
    // Without administrator rights a file cannot be given to another user, so the row is neither
    // created here nor checked below.
    if (c.otherUsers && ::geteuid() != 0)
      continue;
    write(c.file, "left over");
    if (c.otherUsers)
      ASSERT_EQ(::chown(QFile::encodeName(path(c.file)).constData(), 65534, 65534), 0);
  }
  ASSERT_TRUE(db->SaveFile(nullptr, false));
  for (const auto& c : cases)
    if (!c.otherUsers || ::geteuid() == 0)
      EXPECT_EQ(!c.removed, QFileInfo::exists(path(c.file))) << c.name;
  db->LockFile(false);
}
