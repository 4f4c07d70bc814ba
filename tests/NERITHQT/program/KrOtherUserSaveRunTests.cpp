// The files beside a drawing as a second user of the machine meets them:
// links kept planted at the temporary names of a save and of a recovery copy
// are never followed, a saved drawing keeps its mode and group and its copies
// are no more readable, the autosave folder must be the user's own, and a
// lock held by another user's program does not stop the owner's save.
#include "OtherUser.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDirIterator>
#include <QFileInfo>

#include <csignal>

#include <sys/stat.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kTextDrawing = QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/text.dxf");
// An unknown command ends the script; its message says the script is over.
const QString kDone = QStringLiteral("Unrecognized command DONE.");

#define SKIP_WITHOUT_OTHER_USER()                                             \
  if (!OtherUser::instance().available())                                     \
  GTEST_SKIP() << OtherUser::instance().whyNot().toStdString()

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray quoted(const QString& path) { return '"' + path.toUtf8() + '"'; }

struct stat statOf(const QString& path)
{
  struct stat st = {};
  ::lstat(QFile::encodeName(path).constData(), &st);
  return st;
}

mode_t modeOf(const QString& path) { return statOf(path).st_mode & 07777; }

// The other user's shell command, run to its end: its exit code.
int asOther(const QString& command)
{
  return OtherUser::instance().run(QStringLiteral("/bin/sh"), QStringList() << QStringLiteral("-c") << command,
                                   QProcessEnvironment::systemEnvironment(), 30000);
}

// The program of the test's own user running the script, left at its idle
// loop when the script is over (the last line DONE); stopped at the end.
class Program
{
public:
  explicit Program(const ProgramUser& user) : m_user(user) {}
  ~Program() { stop(); }
  // Runs the script; true once the program showed `until` (by default the end of the script).
  bool run(const QByteArray& script, const QString& until = kDone)
  {
    const QString path = m_user.path(QStringLiteral("run.scr"));
    if (!writeFile(path, script + "DONE\n"))
      return false;
    m_process.setProcessEnvironment(m_user.environment(QStringLiteral("run"), false));
    m_process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << path);
    return m_process.waitForStarted(10000) && m_user.waitForShown(QStringLiteral("run"), until, 90000);
  }
  QString text() const { return m_user.shown(QStringLiteral("run")); }
  bool terminate()
  {
    ::kill(pid_t(m_process.processId()), SIGTERM);
    return m_process.waitForFinished(30000);
  }
  void stop()
  {
    if (m_process.state() == QProcess::NotRunning)
      return;
    m_process.kill();
    m_process.waitForFinished();
  }

private:
  const ProgramUser& m_user;
  QProcess m_process;
};

// The sample drawing as "plan.dxf" of the user, in a folder the other user
// may enter, with the mode given.
QString drawingOf(const ProgramUser& user, mode_t mode)
{
  ::chmod(QFile::encodeName(user.path(QString())).constData(), 0755);
  const QString drawing = user.path(QStringLiteral("plan.dxf"));
  if (!QFile::copy(kTextDrawing, drawing) || ::chmod(QFile::encodeName(drawing).constData(), mode) != 0)
    return QString();
  return drawing;
}

// A folder that everyone may write to, without the sticky bit: another user
// may put anything under any name in it.
QString sharedFolder(const ProgramUser& user)
{
  const QString folder = user.path(QStringLiteral("shared"));
  QDir().mkpath(folder);
  ::chmod(QFile::encodeName(user.path(QString())).constData(), 0755);
  ::chmod(QFile::encodeName(folder).constData(), 0777);
  return folder;
}
} // namespace

// The other user keeps planting links at the names that saves and recovery
// copies went through; the program saves again and again and is ended by a
// signal with changes: no private file is written through a link, and the
// drawing and its copy stay files of their own.
TEST(OtherUserSaves, LinksPlantedAtTemporaryNamesAreNeverFollowed)
{
  SKIP_WITHOUT_OTHER_USER();
  ProgramUser user;
  const QString folder = sharedFolder(user);
  const QString drawing = folder + QStringLiteral("/plan.dxf");
  ASSERT_TRUE(QFile::copy(kTextDrawing, drawing));
  const QString secret = user.path(QStringLiteral("secret.txt"));
  ASSERT_TRUE(writeFile(secret, "private"));
  ::chmod(QFile::encodeName(secret).constData(), 0600);
  const QString copy = folder + QStringLiteral("/plan_recover_") + QDate::currentDate().toString(Qt::ISODate) +
                       QStringLiteral(".dxf");
  QProcess planter;
  OtherUser::instance().start(planter, QStringLiteral("/bin/sh"),
                              QStringList() << QStringLiteral("-c")
                                            << QStringLiteral("while :; do ln -sfn \"$0\" \"$1\"; ln -sfn \"$0\" \"$2\"; done")
                                            << secret << drawing + QStringLiteral(".tmp") << copy + QStringLiteral(".tmp"),
                              QProcessEnvironment::systemEnvironment());
  ASSERT_TRUE(planter.waitForStarted(10000));
  QByteArray script = "_OPEN " + quoted(drawing) + "\n";
  for (int i = 0; i < 20; ++i)
    script += "LINE 0," + QByteArray::number(i) + " 10," + QByteArray::number(i) + "\n\n_QSAVE\n";
  script += "CIRCLE 5,5 2\n";
  Program program(user);
  const bool ran = program.run(script);
  const bool ended = ran && program.terminate();
  planter.kill();
  planter.waitForFinished();
  ASSERT_TRUE(ran) << program.text().toStdString();
  ASSERT_TRUE(ended);

  EXPECT_EQ(readFile(secret), "private") << "nothing is written through a link";
  for (const QString& file : {drawing, copy})
  {
    SCOPED_TRACE(file.toStdString());
    EXPECT_TRUE(S_ISREG(statOf(file).st_mode)) << "a file of its own, not a link";
    EXPECT_TRUE(readFile(file).trimmed().endsWith("EOF"));
  }
  EXPECT_TRUE(QFileInfo(drawing + QStringLiteral(".tmp")).isSymLink()) << "what others put there stays theirs";
}

// A saved drawing keeps its mode and group; its backup and the recovery copy a
// signal leaves are no more readable. The other user reads exactly what the
// mode lets them.
TEST(OtherUserSaves, ASavedDrawingKeepsItsModeAndGroupAndItsCopiesAreNoMoreReadable)
{
  SKIP_WITHOUT_OTHER_USER();
  const struct
  {
    const char* name;
    mode_t mode;
    bool otherGroup; // the drawing's group is the other user's
    bool otherReads;
  } cases[] = {
      {"600", 0600, false, false},
      {"640, the other user's group", 0640, true, true},
      {"644", 0644, false, true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString drawing = drawingOf(user, c.mode);
    ASSERT_FALSE(drawing.isEmpty());
    const gid_t group = c.otherGroup ? OtherUser::instance().gid() : ::getegid();
    ASSERT_EQ(0, ::chown(QFile::encodeName(drawing).constData(), uid_t(-1), group));

    Program program(user);
    ASSERT_TRUE(program.run("_OPEN " + quoted(drawing) + "\nLINE 0,0 10,0\n\n_QSAVE\nCIRCLE 5,5 2\n"))
        << program.text().toStdString();
    ASSERT_TRUE(program.terminate());
    const QString backup = user.path(QStringLiteral("plan.bak"));
    QString copy;
    QDirIterator found(user.path(QString()), QStringList() << QStringLiteral("plan_recover_*.dxf"), QDir::Files);
    if (found.hasNext())
      copy = found.next();
    ASSERT_FALSE(copy.isEmpty()) << "the signal left no recovery copy";

    EXPECT_EQ(c.mode, modeOf(drawing));
    EXPECT_EQ(group, statOf(drawing).st_gid);
    EXPECT_EQ(c.mode, modeOf(backup));
    EXPECT_EQ(0u, modeOf(copy) & ~c.mode) << std::oct << modeOf(copy);
    EXPECT_TRUE(modeOf(copy) & S_IRUSR);
    EXPECT_EQ(group, statOf(copy).st_gid);
    for (const QString& file : {drawing, backup, copy})
      EXPECT_EQ(c.otherReads, asOther(QStringLiteral("cat \"$0\" >/dev/null 2>&1 || exit 1; exit 0").replace(
                                  QStringLiteral("$0"), file)) == 0)
          << file.toStdString();
  }
}

// SAVEFILEPATH set while running takes only a folder of the user's own that
// is no link and that others cannot write to; anything else is refused with
// the reason at the command line and the value stays.
TEST(OtherUserSaves, TheAutosaveFolderSetWhileRunningMustBeTheUsersOwn)
{
  SKIP_WITHOUT_OTHER_USER();
  ProgramUser user;
  ::chmod(QFile::encodeName(user.path(QString())).constData(), 0755);
  const QString own = user.path(QStringLiteral("own"));
  QDir().mkpath(own);
  ::chmod(QFile::encodeName(own).constData(), 0700);
  const QString others = user.path(QStringLiteral("others"));
  QDir().mkpath(others);
  ASSERT_TRUE(OtherUser::instance().give(others));
  const QString open = user.path(QStringLiteral("open"));
  QDir().mkpath(open);
  ::chmod(QFile::encodeName(open).constData(), 0777);
  const QString link = user.path(QStringLiteral("link"));
  ASSERT_TRUE(QFile::link(own, link));
  const struct
  {
    QString folder;
    const char* reason; // empty: taken
  } cases[] = {
      {own, ""},
      {others, "belongs to another user"},
      {open, "can be written by other users"},
      {link, "is a link"},
  };
  QByteArray script = "(setvar \"SAVEFILEPATH\" " + quoted(own) + ")\n";
  for (const auto& c : cases)
    script += "(setvar \"SAVEFILEPATH\" " + quoted(c.folder) + ")\n(princ (strcat \"now:\" (getvar \"SAVEFILEPATH\")))\n";
  Program program(user);
  ASSERT_TRUE(program.run(script)) << program.text().toStdString();
  const QString text = program.text();
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.folder.toStdString());
    if (*c.reason)
      EXPECT_TRUE(text.contains(QStringLiteral("SAVEFILEPATH refused: %1 %2").arg(c.folder, QLatin1String(c.reason))))
          << text.toStdString();
    else
      EXPECT_FALSE(text.contains(QStringLiteral("SAVEFILEPATH refused: %1 ").arg(c.folder))) << text.toStdString();
  }
  EXPECT_EQ(4, user.entries(QStringLiteral("run"), QStringLiteral("commandline")).count(QStringLiteral("now:") + own))
      << text.toStdString();
}

// The other user's program holds a lock on a drawing it can read: the
// owner's drawing opens for editing, and its save goes on and says so. A
// lock of the owner's own session still opens it read-only, so that a
// save asks for another name and the file stays.
TEST(OtherUserSaves, AnotherUsersLockDoesNotStopTheOwnersSave)
{
  SKIP_WITHOUT_OTHER_USER();
  const struct
  {
    const char* name;
    bool byOther;
  } cases[] = {
      {"locked by the other user", true},
      {"locked by the owner's own session", false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString drawing = drawingOf(user, 0644);
    ASSERT_FALSE(drawing.isEmpty());
    const QByteArray before = readFile(drawing);
    QProcess holder;
    const QStringList hold = QStringList() << QStringLiteral("-c") << QStringLiteral("exec flock \"$0\" sleep 120")
                                           << drawing;
    if (c.byOther)
      OtherUser::instance().start(holder, QStringLiteral("/bin/sh"), hold, QProcessEnvironment::systemEnvironment());
    else
      holder.start(QStringLiteral("/bin/sh"), hold);
    ASSERT_TRUE(holder.waitForStarted(10000));
    QThread::msleep(500); // the lock is taken

    Program program(user);
    const QString asked = QStringLiteral("Save drawing as: ");
    // Read-only, the save asks for a name: the drawing's own is refused.
    const QByteArray name = c.byOther ? QByteArray() : quoted(drawing) + "\n";
    const bool ran = program.run("_OPEN " + quoted(drawing) + "\nLINE 0,0 10,0\n\n_QSAVE\n" + name,
                                 c.byOther ? kDone : asked);
    QThread::msleep(c.byOther ? 0 : 1000); // a save that should not come
    holder.kill();
    holder.waitForFinished();
    ASSERT_TRUE(ran) << program.text().toStdString();
    const QString text = program.text();
    EXPECT_EQ(c.byOther, readFile(drawing) != before) << text.toStdString();
    EXPECT_EQ(c.byOther, text.contains(QStringLiteral("is locked by another user; it is saved all the same")))
        << text.toStdString();
    EXPECT_EQ(!c.byOther, text.contains(asked)) << text.toStdString();
  }
}
