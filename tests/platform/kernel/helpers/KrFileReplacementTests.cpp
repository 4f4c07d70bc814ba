// A new file replacing a target: made exclusively under a unique name with
// the target's mode, moved over the target only while the target is still the
// file found at the start, the backup made without following a link; and the
// folders the program keeps its own files in.
#include <kernel/KrFileReplacement.h>
#include <kernel/KrOwnFolder.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <functional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace
{
class Replacement : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }
  QString path(const QString& name) const { return m_dir.filePath(name); }
  static bool write(const QString& file, const QByteArray& bytes)
  {
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
  }
  static QByteArray read(const QString& file)
  {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  static struct stat lstatOf(const QString& file)
  {
    struct stat st = {};
    ::lstat(QFile::encodeName(file).constData(), &st);
    return st;
  }
  static bool put(CKrFileReplacement& replacement, const QByteArray& bytes)
  {
    return replacement.Create() &&
           ::write(replacement.Descriptor(), bytes.constData(), size_t(bytes.size())) == bytes.size();
  }
  QStringList entries() const
  {
    return QDir(m_dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
  }

  QTemporaryDir m_dir;
};
} // namespace

TEST_F(Replacement, TheNewFileHasTheTargetsModeAndANameOfItsOwn)
{
  const mode_t modes[] = {0600, 0640, 0604, 0664};
  for (mode_t mode : modes)
  {
    SCOPED_TRACE(mode);
    const QString target = path(QStringLiteral("plan.dxf"));
    ASSERT_TRUE(write(target, "old"));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(target).constData(), mode));
    CKrFileReplacement first(target);
    CKrFileReplacement second(target);
    ASSERT_TRUE(put(first, "new"));
    ASSERT_TRUE(second.Create());
    EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
    EXPECT_TRUE(first.TemporaryPath().startsWith(target + QLatin1Char('.')));
    EXPECT_EQ(mode, lstatOf(first.TemporaryPath()).st_mode & 07777);
    ASSERT_EQ(CKrFileReplacement::kReplaced, first.Commit(QString()));
    EXPECT_EQ(read(target), "new");
    EXPECT_EQ(mode, lstatOf(target).st_mode & 07777);
  }
  const QString fresh = path(QStringLiteral("new.dxf"));
  const mode_t mask = ::umask(027);
  {
    CKrFileReplacement replacement(fresh);
    ASSERT_TRUE(put(replacement, "first"));
    EXPECT_EQ(CKrFileReplacement::kReplaced, replacement.Commit(QString()));
  }
  ::umask(mask);
  EXPECT_EQ(0640u, lstatOf(fresh).st_mode & 07777) << "a new name: the umask's mode";
}

// What another program does while the new file is written: the target is
// left as that program left it, the new file goes, and nothing else stays.
TEST_F(Replacement, ATargetChangedMeanwhileIsNotReplaced)
{
  const struct
  {
    const char* name;
    bool existed;
    std::function<void(const QString& target)> change;
    const char* left; // the target's bytes at the end; null: no target
  } cases[] = {
      {"replaced by another file", true,
       [](const QString& target) {
         ASSERT_TRUE(write(target + QStringLiteral(".theirs"), "theirs"));
         ASSERT_EQ(0, ::rename(QFile::encodeName(target + QStringLiteral(".theirs")).constData(),
                               QFile::encodeName(target).constData()));
       },
       "theirs"},
      {"removed", true, [](const QString& target) { ASSERT_TRUE(QFile::remove(target)); }, nullptr},
      {"made while it was absent", false, [](const QString& target) { ASSERT_TRUE(write(target, "theirs")); },
       "theirs"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString target = path(QStringLiteral("plan.dxf"));
    QFile::remove(target);
    if (c.existed)
      ASSERT_TRUE(write(target, "old"));
    {
      CKrFileReplacement replacement(target);
      ASSERT_TRUE(put(replacement, "mine"));
      c.change(target);
      EXPECT_EQ(CKrFileReplacement::kTargetChanged, replacement.Commit(path(QStringLiteral("plan.bak"))));
    }
    EXPECT_EQ(c.left ? QByteArray(c.left) : QByteArray(), read(target));
    EXPECT_EQ(c.left ? QStringList{QStringLiteral("plan.dxf")} : QStringList(), entries()) << "no backup, no new file";
  }
}

TEST_F(Replacement, ANewFileSwappedForALinkIsNotMovedIntoPlace)
{
  const QString target = path(QStringLiteral("plan.dxf"));
  const QString secret = path(QStringLiteral("secret"));
  ASSERT_TRUE(write(target, "old"));
  ASSERT_TRUE(write(secret, "private"));
  CKrFileReplacement replacement(target);
  ASSERT_TRUE(put(replacement, "mine"));
  ASSERT_TRUE(QFile::remove(replacement.TemporaryPath()));
  ASSERT_TRUE(QFile::link(secret, replacement.TemporaryPath()));
  EXPECT_EQ(CKrFileReplacement::kNewFileChanged, replacement.Commit(QString()));
  replacement.Discard();
  EXPECT_EQ(read(target), "old");
  EXPECT_TRUE(S_ISREG(lstatOf(target).st_mode));
  EXPECT_TRUE(S_ISLNK(lstatOf(replacement.TemporaryPath()).st_mode)) << "what is not ours is not removed";
  EXPECT_EQ(read(secret), "private");
}

// The backup is the previous file under the backup name, whatever stood
// there: a link is replaced, not written through.
TEST_F(Replacement, TheBackupReplacesALinkUnderItsNameWithoutFollowingIt)
{
  const QString target = path(QStringLiteral("plan.dxf"));
  const QString backup = path(QStringLiteral("plan.bak"));
  const QString secret = path(QStringLiteral("secret"));
  ASSERT_TRUE(write(target, "old"));
  ASSERT_TRUE(write(secret, "private"));
  ASSERT_TRUE(QFile::link(secret, backup));
  CKrFileReplacement replacement(target);
  ASSERT_TRUE(put(replacement, "new"));
  ASSERT_EQ(CKrFileReplacement::kReplaced, replacement.Commit(backup));
  replacement.Release();
  EXPECT_EQ(read(target), "new");
  EXPECT_TRUE(S_ISREG(lstatOf(backup).st_mode));
  EXPECT_EQ(read(backup), "old");
  EXPECT_EQ(read(secret), "private");
  EXPECT_EQ((QStringList{QStringLiteral("plan.bak"), QStringLiteral("plan.dxf"), QStringLiteral("secret")}), entries());
}

TEST_F(Replacement, OnlyAFolderOfTheUsersOwnThatOthersCannotWriteIsOwn)
{
  const QString own = path(QStringLiteral("own"));
  ASSERT_TRUE(KrMakeOwnFolder(own));
  EXPECT_EQ(0700u, lstatOf(own).st_mode & 07777);
  const QString open = path(QStringLiteral("open"));
  ASSERT_TRUE(QDir().mkdir(open));
  ASSERT_EQ(0, ::chmod(QFile::encodeName(open).constData(), 0777));
  ASSERT_TRUE(QFile::link(own, path(QStringLiteral("link"))));
  ASSERT_TRUE(write(path(QStringLiteral("file")), "x"));
  const struct
  {
    const char* name;
    const char* reason; // empty: own
  } cases[] = {
      {"own", ""},
      {"own/", ""},
      {"open", "can be written by other users"},
      {"link", "is a link"},
      {"link/", "is a link"},
      {"file", "is not a folder"},
      {"missing", "No such file or directory"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    QString why;
    EXPECT_EQ(!*c.reason, KrIsOwnFolder(path(QLatin1String(c.name)), &why));
    EXPECT_TRUE(why.contains(QLatin1String(c.reason))) << why.toStdString();
  }
  if (::geteuid() == 0)
  {
    ASSERT_EQ(0, ::chown(QFile::encodeName(open).constData(), 65534, 65534));
    ASSERT_EQ(0, ::chmod(QFile::encodeName(open).constData(), 0700));
    QString why;
    EXPECT_FALSE(KrIsOwnFolder(open, &why));
    EXPECT_TRUE(why.contains(QStringLiteral("belongs to another user"))) << why.toStdString();
  }
}

// The lock that keeps two replacements in one folder apart is a file of the
// user's own folder: a process that merely reads the target's folder and
// locks it makes no replacement wait, while a replacement of the user's that
// holds the folder does.
TEST_F(Replacement, OnlyTheUsersOwnReplacementsMakeAReplacementInTheFolderWait)
{
  const QString locks = CKrFileReplacement::LockFolder();
  ASSERT_FALSE(locks.isEmpty());
  EXPECT_EQ(lstatOf(locks).st_uid, ::geteuid());
  EXPECT_EQ(lstatOf(locks).st_mode & 07777, 0700u);

  const QString target = path(QStringLiteral("plan.dxf"));
  ASSERT_TRUE(write(target, "old"));
  // Anyone who can read the folder can take this lock; it is not the one that counts.
  const int folder = ::open(QFile::encodeName(m_dir.path()).constData(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(folder, 0);
  ASSERT_EQ(::flock(folder, LOCK_EX | LOCK_NB), 0);
  const pid_t child = ::fork();
  if (child == 0)
  {
    CKrFileReplacement replacement(target);
    const bool done = put(replacement, "new") && replacement.Commit(QString()) == CKrFileReplacement::kReplaced;
    ::_exit(done ? 0 : 1);
  }
  QElapsedTimer waited;
  waited.start();
  int status = -1;
  ::waitpid(child, &status, 0);
  // A replacement that waited for the lock above would take ten seconds.
  EXPECT_LT(waited.elapsed(), 5000);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read(target), "new");
  ::close(folder);

  // A replacement of the user's that holds the folder keeps the next one from committing until it lets go.
  CKrFileReplacement holding(target);
  ASSERT_TRUE(put(holding, "first"));
  ASSERT_EQ(holding.Commit(QString()), CKrFileReplacement::kReplaced);
  const pid_t second = ::fork();
  if (second == 0)
  {
    CKrFileReplacement replacement(target);
    const bool done = put(replacement, "second") && replacement.Commit(QString()) == CKrFileReplacement::kReplaced;
    ::_exit(done ? 0 : 1);
  }
  QThread::msleep(500);
  EXPECT_EQ(read(target), "first") << "the second replacement waits";
  holding.Release();
  ::waitpid(second, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(read(target), "second");
}

// Another user who takes the lock folder's name first (a folder of theirs,
// or a link planted there) does not switch the lock off: the user's own
// folder below the home takes the locks, private, and the same each time.
TEST_F(Replacement, ALockFolderNameTakenByAnotherUserGivesWayToTheUsersOwn)
{
  const struct
  {
    const char* name;
    bool otherUser; // a folder of another user, else a link to the user's own folder
  } cases[] = {
      {"a link planted at the name", false},
      {"another user's folder", true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    if (c.otherUser && ::geteuid() != 0)
      continue;
    const QString base = path(QStringLiteral("base-%1").arg(int(c.otherUser)));
    const QString home = path(QStringLiteral("home-%1").arg(int(c.otherUser)));
    ASSERT_TRUE(QDir().mkpath(base));
    const QString taken = QStringLiteral("%1/.ombrel-saves-%2").arg(base).arg(qulonglong(::geteuid()));
    if (c.otherUser)
    {
      ASSERT_TRUE(QDir().mkpath(taken));
      ASSERT_EQ(0, ::chown(QFile::encodeName(taken).constData(), 65534, 65534));
    }
    else
    {
      ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("elsewhere"))));
      ASSERT_EQ(0, ::symlink(QFile::encodeName(path(QStringLiteral("elsewhere"))).constData(),
                             QFile::encodeName(taken).constData()));
    }
    const QString locks = CKrFileReplacement::LockFolderIn(base, home);
    EXPECT_EQ(locks, home + QStringLiteral("/.cache/ombrel-saves"));
    EXPECT_EQ(lstatOf(locks).st_uid, ::geteuid());
    EXPECT_EQ(lstatOf(locks).st_mode & 07777, 0700u);
    EXPECT_EQ(CKrFileReplacement::LockFolderIn(base, home), locks) << "every session meets there";
    EXPECT_TRUE(CKrFileReplacement::LockFolderIn(base, QString()).isEmpty()) << "no folder to be had";
  }
}
