// The built ombrel and the files it is given: only regular files open as
// drawings (on the command line and handed over), a flood of connections
// to the instance's socket leaves it serving, and saves that cannot be
// written leave nothing behind and say why.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QFileInfo>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kTextDrawing = QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/text.dxf");

// QFile::copy takes over the permissions of the source, so the copy is given owner read and write
// explicitly; otherwise a read-only example would give a drawing the program could not save. The
// result is the canonical path, with links resolved, and is empty when the copy does not exist.
QString copyDrawing(const ProgramUser& user, const QString& name)
{
  const QString path = user.path(name);
  QFile::copy(kTextDrawing, path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return QFileInfo(path).canonicalFilePath();
}

// Puts a path into a command script as one argument, so that spaces in it do not split it. The
// path must hold no double quote of its own, since none is doubled here.
QByteArray quoted(const QString& path) { return '"' + path.toUtf8() + '"'; }

// True only when the file opened and every byte was accepted. The local QFile closes on return, so
// a program started afterwards reads the whole content.
bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

QString shownText(const ProgramUser& user, const QString& log)
{
  // The two kinds are joined one after the other, all command-line entries before all boxes, so
  // the text says nothing about their order in time. It serves searches and failure messages.
  return (user.entries(log, QStringLiteral("commandline")) + user.entries(log, QStringLiteral("messagebox")))
      .join(QLatin1Char('\n'));
}

// Waits until a command-line line or a box of the log contains the text.
bool waitForText(const ProgramUser& user, const QString& log, const QString& text, int timeoutMs)
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs)
  {
    // The log is read again on each round, so text shown before the call counts as well and no
    // line is missed between two polls.
    if (shownText(user, log).contains(text))
      return true;
    QThread::msleep(20);
  }
  return false;
}

// Waits for the drawing of that file to become the active document.
bool waitForDocument(const ProgramUser& user, const QString& log, const QString& file, int timeoutMs)
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs)
  {
    for (const QString& entry : user.entries(log, QStringLiteral("document")))
    {
      const QStringList fields = entry.split(QLatin1Char('\t'));
      // The fields are the event, then the file. The size check passes over entries without a
      // file, and comparing QFileInfo objects lets two spellings of one path match. An earlier
      // activation counts too, even if another document has become active since.
      if (fields.size() >= 2 && fields[0] == QLatin1String("activated") && QFileInfo(fields[1]) == QFileInfo(file))
        return true;
    }
    QThread::msleep(20);
  }
  return false;
}

// An instance that stays running, at its idle loop; the shell line, when
// given, runs before it (limits for the process).
bool startInstance(const ProgramUser& user, QProcess& process, const QString& log, const QString& shell = QString())
{
  process.setProcessEnvironment(user.environment(log, false));
  // Without a shell line the program is started directly. With one, the shell applies the limits
  // and then replaces itself through exec, passing the program as $0. The process id stays the
  // same, so a signal sent to processId() reaches the program and not a shell around it.
  if (shell.isEmpty())
    process.start(kProgram, QStringList() << QStringLiteral("-nologo"));
  else
    process.start(QStringLiteral("/bin/sh"), QStringList() << QStringLiteral("-c")
                                                           << shell + QStringLiteral("; exec \"$0\" -nologo")
                                                           << kProgram);
  // The idle entry is waited for only if the process started at all: up to 10 s for the start,
  // then up to 60 s for the main loop.
  return process.waitForStarted(10000) && user.waitFor(log, QStringLiteral("idle"), 60000);
}

// A termination request ends the instance promptly and cleanly.
void expectEndsOnRequest(QProcess& process)
{
  ::kill(pid_t(process.processId()), SIGTERM);
  // A failing ASSERT leaves just this helper, not the test that called it. The tests therefore
  // call stop() afterwards, so that an instance which ignored the request does not outlive them.
  ASSERT_TRUE(process.waitForFinished(30000)) << "the instance does not end on request";
  // NormalExit means the program handled the signal and left by exiting; death by the signal
  // itself would be reported as CrashExit.
  EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
}

// Last resort for cleaning up: does nothing for a process that has ended, otherwise kills it and
// waits until it is gone.
void stop(QProcess& process)
{
  if (process.state() == QProcess::NotRunning)
    return;
  process.kill();
  process.waitForFinished();
}
} // namespace

// Both inputs would hang a program that simply opened and read them: opening a FIFO for reading
// blocks until a writer appears, and /dev/zero has no end. The time limit given to runToEnd turns
// such a hang into a failure.
TEST(ProgramFiles, OnlyARegularFileOpensFromTheCommandLine)
{
  struct Case
  {
    const char* name;
    QString file; // empty: a FIFO the test makes
  };
  const Case cases[] = {
      {"a FIFO", QString()},
      {"a device without end", QStringLiteral("/dev/zero")},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    QString file = c.file;
    if (file.isEmpty())
    {
      file = user.path(QStringLiteral("pipe.dxf"));
      // The FIFO carries a drawing's extension, so the refusal has to come from the kind of file
      // and not from its name.
      ASSERT_EQ(0, ::mkfifo(QFile::encodeName(file).constData(), 0600));
    }
    QProcess process;
    process.setProcessEnvironment(user.environment(QStringLiteral("open"), true));
    const int code = runToEnd(process, kProgram, QStringList() << QStringLiteral("-nologo") << file, 60000);
    EXPECT_EQ(0, code) << "the start goes on to its end";
    const QString shown = shownText(user, QStringLiteral("open"));
    // The message must name the file as well as the reason, so either one alone does not pass.
    EXPECT_TRUE(shown.contains(file) && shown.contains(QStringLiteral("not a regular file"))) << shown.toStdString();
    // One idle entry shows that the start reached its main loop in spite of the refused file.
    EXPECT_EQ(1, user.entries(QStringLiteral("open"), QStringLiteral("idle")).size());
  }
}

TEST(ProgramFiles, AFifoHandedOverIsRefusedAndTheInstanceGoesOn)
{
  ProgramUser user;
  QProcess first;
  ASSERT_TRUE(startInstance(user, first, QStringLiteral("first")));
  const QString fifo = user.path(QStringLiteral("handed pipe.dxf"));
  ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo).constData(), 0600));

  QProcess second;
  second.setProcessEnvironment(user.environment(QStringLiteral("second"), true));
  EXPECT_EQ(0, runToEnd(second, kProgram, QStringList() << fifo, 30000));
  // The second start may end before the first has dealt with the message, so the refusal is waited
  // for in the first instance's log. The space in the file name also checks that the path arrives
  // in one piece.
  EXPECT_TRUE(waitForText(user, QStringLiteral("first"), QStringLiteral("not a regular file"), 30000))
      << shownText(user, QStringLiteral("first")).toStdString();
  EXPECT_TRUE(shownText(user, QStringLiteral("first")).contains(fifo));

  // The instance still takes hand-overs and opens what it is given.
  const QString drawing = copyDrawing(user, QStringLiteral("after the pipe.dxf"));
  QProcess third;
  third.setProcessEnvironment(user.environment(QStringLiteral("third"), true));
  EXPECT_EQ(0, runToEnd(third, kProgram, QStringList() << drawing, 30000));
  EXPECT_TRUE(waitForDocument(user, QStringLiteral("first"), drawing, 30000));
  expectEndsOnRequest(first);
  stop(first);
}

namespace
{
// Connections to the socket at path from several threads, each kept open
// until all are made (a refused or closed one counts too); retried while
// the socket's backlog is full. The number of connections made.
int floodOfConnections(const QString& socketPath, int count, int timeoutMs)
{
  // The address is zeroed first, which supplies the terminating NUL that the copy of the path
  // leaves out.
  const QByteArray path = QFile::encodeName(socketPath);
  sockaddr_un address = {};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
  // One slot for each connection, -1 until it is made. A slot is written only by the thread that
  // drew its index, and the slots are counted after all threads are joined, so no lock is needed.
  std::vector<int> open(size_t(count), -1);
  std::atomic<int> next{0};
  QElapsedTimer clock;
  clock.start();
  auto work = [&] {
    // The shared counter hands each index to one thread. A thread stays on its index until the
    // connection is made or the time is up, then draws the next; an index of count or more ends
    // it.
    for (int i = next++; i < count; i = next++)
      while (open[size_t(i)] < 0 && clock.elapsed() < timeoutMs)
      {
        // With SOCK_NONBLOCK, connect() on a full backlog fails at once instead of blocking, so
        // the loop gets back to its time check. A failed socket is closed and a new one is made
        // for the next try.
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
        if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0)
          open[size_t(i)] = fd;
        else if (fd >= 0)
          ::close(fd);
        if (open[size_t(i)] < 0)
          QThread::msleep(2);
      }
  };
  std::vector<std::thread> threads;
  for (int t = 0; t < 16; ++t)
    threads.emplace_back(work);
  for (std::thread& thread : threads)
    thread.join();
  int made = 0;
  for (int fd : open)
    if (fd >= 0)
    {
      // Descriptors are closed here, after the joins, which is what keeps all connections open at
      // the same time until the last one is made.
      ++made;
      ::close(fd);
    }
  return made;
}
} // namespace

TEST(ProgramFiles, AFloodOfConnectionsLeavesTheInstanceTakingHandOvers)
{
  // More than the 1024 open files the instance is given below, so it cannot hold all of these
  // connections at once.
  const int kFlood = 1500;
  rlimit files = {};
  ASSERT_EQ(0, ::getrlimit(RLIMIT_NOFILE, &files));
  // This process holds the client ends, so it needs 1500 descriptors and 200 to spare. A hard
  // limit of 1024 is below 1700 and skips the test; with one of 4096 the soft limit is raised to
  // 4096; with no hard limit it is set to 1700. The raised limit stays in force for the rest of
  // the test process and is inherited by the programs it starts, hence the explicit ulimit for the
  // instance.
  if (files.rlim_max != RLIM_INFINITY && files.rlim_max < rlim_t(kFlood + 200))
    GTEST_SKIP() << "this process may not hold " << kFlood << " connections";
  files.rlim_cur = files.rlim_max == RLIM_INFINITY ? rlim_t(kFlood + 200) : files.rlim_max;
  ASSERT_EQ(0, ::setrlimit(RLIMIT_NOFILE, &files));

  ProgramUser user;
  QProcess first;
  // The usual desktop limit of open files for the instance.
  ASSERT_TRUE(startInstance(user, first, QStringLiteral("first"), QStringLiteral("ulimit -Sn 1024")));
  const QString socketPath = user.path(QStringLiteral("runtime/CAD Application"));
  // Checked before the flood, because connecting to a missing socket would be retried until the
  // whole minute is used up.
  ASSERT_TRUE(QFileInfo::exists(socketPath));
  EXPECT_EQ(kFlood, floodOfConnections(socketPath, kFlood, 60000));

  const QString drawing = copyDrawing(user, QStringLiteral("after the flood.dxf"));
  QProcess second;
  second.setProcessEnvironment(user.environment(QStringLiteral("second"), true));
  EXPECT_EQ(0, runToEnd(second, kProgram, QStringList() << drawing, 90000));
  EXPECT_TRUE(user.entries(QStringLiteral("second"), QStringLiteral("idle")).isEmpty())
      << "the second start handed over instead of running beside";
  EXPECT_TRUE(waitForDocument(user, QStringLiteral("first"), drawing, 30000));
  expectEndsOnRequest(first);
  stop(first);
}

// Each save goes through a file of its own: what sits under another name
// (a leftover of an earlier version's save, say) is neither used nor removed.
TEST(ProgramFiles, AStaleTemporaryFileBesideADrawingStaysAsItIsAndTheDrawingIsSaved)
{
  ProgramUser user;
  const QString drawing = copyDrawing(user, QStringLiteral("plan.dxf"));
  const QString stale = drawing + QStringLiteral(".tmp");
  QFile original(drawing);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  // Half a drawing stands in for a save that was cut off. Its bytes are kept to compare with the
  // file after the run.
  const QByteArray half = original.read(original.size() / 2);
  ASSERT_TRUE(writeFile(stale, half));
  original.close();

  const QString script = user.path(QStringLiteral("save.scr"));
  // The empty line ends LINE, so that _QSAVE is read as a command of its own. _EXIT ends the
  // program, which is why the environment below does not ask for an exit at idle.
  ASSERT_TRUE(writeFile(script, "_OPEN " + quoted(drawing) + "\nLINE 0,0 10,0\n\n_QSAVE\n_EXIT\n"));
  QProcess process;
  process.setProcessEnvironment(user.environment(QStringLiteral("save"), false));
  EXPECT_EQ(0, runToEnd(process, kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script))
      << shownText(user, QStringLiteral("save")).toStdString();
  QFile left(stale);
  ASSERT_TRUE(left.open(QIODevice::ReadOnly));
  EXPECT_EQ(left.readAll(), half);
  // Four characters, ".dxf", are cut off, so plan.dxf gives plan.bak. The backup shows that a save
  // took place and the drawing is not just the untouched copy.
  EXPECT_TRUE(QFileInfo::exists(drawing.left(drawing.size() - 4) + QStringLiteral(".bak"))) << "the drawing was saved";
  // The pattern needs something between "plan.dxf." and ".tmp", so the stale plan.dxf.tmp does not
  // match it, while a leftover such as plan.dxf.x.tmp would.
  EXPECT_TRUE(QDir(user.path(QString())).entryList(QStringList() << QStringLiteral("plan.dxf.*.tmp")).isEmpty())
      << "the save's own file went into place";
  QFile saved(drawing);
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  // EOF is the last entry of a complete DXF file, so a drawing cut short would fail here.
  EXPECT_TRUE(saved.readAll().trimmed().endsWith("EOF"));
}

TEST(ProgramFiles, ASaveThatCannotBeWrittenSaysFileWriteErrorWithTheFileAndTheReason)
{
  struct Case
  {
    const char* name;
    QString shell; // run before the program
    bool readOnlyFolder;
    int reason; // errno
  };
  // The limit of 8 blocks of 512 bytes gives 4096 bytes. Going past it normally raises SIGXFSZ,
  // which ends the process; the trap ignores that signal, the setting survives exec, and the write
  // returns EFBIG instead.
  const Case cases[] = {
      // Files may not grow past 4 KB: a write beyond fails as on a full disc.
      {"a full disc", QStringLiteral("trap '' XFSZ; ulimit -f 8"), false, EFBIG},
      {"a folder without write permission", QString(), true, EACCES},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // Permission bits do not hold the superuser back, so the save would succeed. The case is
    // passed over with continue, which keeps the result of the other one.
    if (c.readOnlyFolder && ::geteuid() == 0)
    {
      std::printf("skipped \"%s\": the superuser writes into any folder\n", c.name);
      continue;
    }
    ProgramUser user;
    // The profile is made first, without the limit.
    QProcess seed;
    seed.setProcessEnvironment(user.environment(QStringLiteral("seed"), true));
    ASSERT_EQ(0, runToEnd(seed, kProgram, QStringList() << QStringLiteral("-nologo")));
    // The target gets a folder of its own, so that removing write permission touches nothing else
    // and whatever is found in it at the end comes from the save.
    QDir().mkpath(user.path(QStringLiteral("drawings")));
    const QString target = user.path(QStringLiteral("drawings/plan.dxf"));
    if (c.readOnlyFolder)
      QFile::setPermissions(user.path(QStringLiteral("drawings")), QFile::ReadOwner | QFile::ExeOwner);
    const QString script = user.path(QStringLiteral("save.scr"));
    ASSERT_TRUE(writeFile(script, "LINE 0,0 10,0\n\n_SAVEAS 2018 " + quoted(target) + "\n_EXIT\n"));

    QProcess process;
    process.setProcessEnvironment(user.environment(QStringLiteral("save"), false));
    // The program is $0 and its arguments are "$@". Where no limit is wanted, ":" fills the place
    // as a command that does nothing, so both cases take the same way through the shell.
    const QString shell = (c.shell.isEmpty() ? QStringLiteral(":") : c.shell) + QStringLiteral("; exec \"$0\" \"$@\"");
    process.start(QStringLiteral("/bin/sh"), QStringList() << QStringLiteral("-c") << shell << kProgram
                                                           << QStringLiteral("-nologo") << QStringLiteral("-b") << script);
    ASSERT_TRUE(process.waitForStarted(10000));
    EXPECT_TRUE(waitForText(user, QStringLiteral("save"), QStringLiteral("File write error"), 60000))
        << shownText(user, QStringLiteral("save")).toStdString();
    const QString shown = shownText(user, QStringLiteral("save"));
    EXPECT_TRUE(shown.contains(target)) << shown.toStdString();
    // The expected reason comes from strerror() for the errno of the case, so the program has to
    // show the system's own text for that error.
    EXPECT_TRUE(shown.contains(QString::fromLocal8Bit(std::strerror(c.reason)))) << shown.toStdString();
    // The program is ended before the folder is looked at, so nothing can change there during the
    // check. Write permission is given back afterwards so that the folder can be cleared.
    stop(process);
    QFile::setPermissions(user.path(QStringLiteral("drawings")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_TRUE(QDir(user.path(QStringLiteral("drawings"))).entryList(QDir::Files).isEmpty())
        << "nothing is left of the failed save";
  }
}

TEST(ProgramFiles, ADrawingOpenedFromTheCommandLineIsLoggedOncePaintedAfterItIsActive)
{
  ProgramUser user;
  const QString drawing = user.path(QStringLiteral("lines.dxf"));
  ASSERT_EQ(0, runScript(user, QStringLiteral("draw"),
                         "LINE\n0,0\n100,50\n\n_SAVEAS\n2018\n\"" + drawing.toUtf8() + "\"\n_EXIT\n"));
  ASSERT_TRUE(QFileInfo::exists(drawing)) << user.shown(QStringLiteral("draw")).toStdString();

  QProcess process;
  process.setProcessEnvironment(user.environment(QStringLiteral("open"), false));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << drawing);
  ASSERT_TRUE(process.waitForStarted(10000));
  // The result is kept and checked only after the program has been ended, so a missing paint entry
  // does not leave an instance running.
  const bool painted = user.waitFor(QStringLiteral("open"), QStringLiteral("painted"), 60000);
  expectEndsOnRequest(process);
  ASSERT_TRUE(painted) << user.log(QStringLiteral("open")).join(QLatin1Char('\n')).toStdString();

  const QStringList log = user.log(QStringLiteral("open"));
  int activated = -1;
  int paintedAt = -1;
  for (int i = 0; i < log.size(); ++i)
  {
    // Both searches keep the first match only; -1 stands for an entry that was not found.
    if (activated < 0 && log[i].startsWith(QStringLiteral("document\tactivated\t")) && log[i].contains(drawing))
      activated = i;
    if (paintedAt < 0 && log[i].startsWith(QStringLiteral("painted\t")))
      paintedAt = i;
  }
  // A missing activation, -1, would also count as less than a paint position, so the next check
  // demands that it was found.
  EXPECT_LT(activated, paintedAt) << "the drawing is made active before its view paints";
  EXPECT_GE(activated, 0);
  const QStringList paints = user.entries(QStringLiteral("open"), QStringLiteral("painted"));
  ASSERT_EQ(1, paints.size()) << "one line for the one view";
  EXPECT_TRUE(paints.front().startsWith(QStringLiteral("lines.dxf"))) << paints.front().toStdString();
}
