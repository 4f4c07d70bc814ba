// Work that outlives the program's end without a save, as a person meets it:
// a termination signal leaves a DXF recovery copy of each changed drawing, a
// crash the copies the person agreed to, and the automatic save a DXF copy
// every SAVETIME minutes; the next start offers each (the box logged and
// answered by the test hooks), and a copy opened or declined is not offered again.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>

#include <sys/syscall.h>
#include <unistd.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kDxfCheck = QStringLiteral(OMBREL_SHARED_DIR) + QStringLiteral("/tools/dxf-check");
// An unknown command ends the script, and its message tells that the drawing is done.
const QByteArray kDrawn = "DRAWN\n";
const QString kDrawnShown = QStringLiteral("Unrecognized command DRAWN.");

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The independent reader's count of the model's entities of that type; -1 when it could not read the file.
int modelCount(const QString& path, const QString& type)
{
  QProcess check;
  check.start(kDxfCheck, QStringList() << path);
  if (!check.waitForFinished(60000))
    return -1;
  const QJsonObject summary = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
  if (summary.isEmpty() || summary.contains(QStringLiteral("error")))
    return -1;
  return summary.value(QStringLiteral("layouts")).toObject().value(QStringLiteral("Model")).toObject().value(type).toInt();
}

// The files below the user's folders whose names match.
QStringList filesLike(const ProgramUser& user, const QString& pattern)
{
  QStringList found;
  QDirIterator it(user.path(QString()), QStringList() << pattern, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    found << it.next();
  return found;
}

bool waitForLine(const ProgramUser& user, const QString& log, const QString& text, int timeoutMs = 60000)
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs)
  {
    if (!user.entries(log, QStringLiteral("commandline")).filter(text).isEmpty())
      return true;
    QThread::msleep(50);
  }
  return false;
}

// One start of the program by the user, stopped at the end of the test.
class Start
{
public:
  Start(const ProgramUser& user, const QString& log) : m_user(user), m_log(log) {}
  ~Start()
  {
    if (m_process.state() != QProcess::NotRunning)
    {
      m_process.kill();
      m_process.waitForFinished();
    }
  }

  // Runs the script and waits until it has drawn (or the command line shows
  // the given line); false when it did not.
  bool draw(const QByteArray& script, const QString& shown = kDrawnShown)
  {
    const QString path = m_user.path(m_log + QStringLiteral(".scr"));
    if (!writeFile(path, script + kDrawn))
      return false;
    QProcessEnvironment environment = m_user.environment(m_log, false);
    if (m_workerThread)
      environment.insert(QStringLiteral("OMBREL_TEST_WORKER_THREAD"), QStringLiteral("1"));
    m_process.setProcessEnvironment(environment);
    m_process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << path);
    return m_process.waitForStarted(10000) && waitForLine(m_user, m_log, shown);
  }

  // Sends the signal; the exit code, or -1002 for a crash and -1001 for no end.
  int signal(int number)
  {
    ::kill(pid_t(m_process.processId()), number);
    return ending();
  }

  // Sends the signal to the waiting thread of the test hooks (found by its
  // name), as a crash of that thread would; the ending as for signal(), or
  // -1000 when the program has no such thread.
  int signalWorker(int number)
  {
    const qint64 pid = m_process.processId();
    const QString tasks = QStringLiteral("/proc/%1/task").arg(pid);
    for (const QString& thread : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    {
      QFile name(tasks + QLatin1Char('/') + thread + QStringLiteral("/comm"));
      if (!name.open(QIODevice::ReadOnly) || name.readAll().trimmed() != "test-worker")
        continue;
      ::syscall(SYS_tgkill, pid_t(pid), pid_t(thread.toLongLong()), number);
      return ending();
    }
    return -1000;
  }

  QString errors() { return QString::fromLocal8Bit(m_process.readAllStandardError()); }
  // The program started by draw() keeps a thread besides its main one.
  void keepWorkerThread() { m_workerThread = true; }

private:
  int ending()
  {
    if (!m_process.waitForFinished(60000))
      return -1001;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1002;
  }

  const ProgramUser& m_user;
  QString m_log;
  QProcess m_process;
  bool m_workerThread = false;
};

// A start that ends by itself once idle, the boxes answered as given; its
// "messagebox" lines and the files it opened.
struct NextStart
{
  QStringList boxes;
  QStringList opened;
};

NextStart startAgain(const ProgramUser& user, const QString& log, const QString& answers)
{
  QProcess process;
  QProcessEnvironment env = user.environment(log, true);
  env.insert(QStringLiteral("OMBREL_TEST_ANSWERS"), answers);
  process.setProcessEnvironment(env);
  const int code = runToEnd(process, kProgram, QStringList() << QStringLiteral("-nologo"));
  EXPECT_EQ(0, code) << log.toStdString();
  NextStart next;
  next.boxes = user.entries(log, QStringLiteral("messagebox"));
  for (const QString& document : user.entries(log, QStringLiteral("document")))
    if (document.startsWith(QStringLiteral("created\t")))
      next.opened << document.section(QLatin1Char('\t'), 1, 1);
  return next;
}
} // namespace

TEST(RecoveryRun, ATerminationSignalLeavesARecoveryCopyThatTheNextStartOffersOnce)
{
  const struct
  {
    const char* name;
    int signal;
    const char* answer; // to the offer at the next start
  } cases[] = {
      {"SIGTERM, opened", SIGTERM, "Yes"},
      {"SIGHUP, declined", SIGHUP, "No"},
      {"SIGINT, opened", SIGINT, "Yes"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    {
      Start first(user, QStringLiteral("first"));
      ASSERT_TRUE(first.draw("LINE 0,0 100,50\n\nCIRCLE 20,20 5\n"))
          << user.entries(QStringLiteral("first"), QStringLiteral("commandline")).join('\n').toStdString();
      EXPECT_EQ(128 + c.signal, first.signal(c.signal)) << first.errors().toStdString();
      EXPECT_TRUE(user.entries(QStringLiteral("first"), QStringLiteral("messagebox")).isEmpty()) << "nobody is asked";
    }
    const QStringList copies = filesLike(user, QStringLiteral("Drawing1_recover_*.dxf"));
    ASSERT_EQ(1, copies.size()) << filesLike(user, QStringLiteral("*")).join(' ').toStdString();
    const QString copy = copies.front();
    EXPECT_EQ(1, modelCount(copy, QStringLiteral("LINE")));
    EXPECT_EQ(1, modelCount(copy, QStringLiteral("CIRCLE")));
    EXPECT_TRUE(filesLike(user, QStringLiteral("*.tmp")).isEmpty());

    const NextStart second = startAgain(user, QStringLiteral("second"), QString::fromLatin1(c.answer));
    ASSERT_EQ(1, second.boxes.size()) << second.boxes.join('\n').toStdString();
    EXPECT_TRUE(second.boxes.front().startsWith(QStringLiteral("Drawing Recovery\tA recovery copy of Drawing1.dxf")))
        << second.boxes.front().toStdString();
    EXPECT_TRUE(second.boxes.front().contains(copy)) << second.boxes.front().toStdString();
    EXPECT_EQ(QByteArray(c.answer) == "Yes", second.opened.contains(copy)) << second.opened.join(' ').toStdString();

    const NextStart third = startAgain(user, QStringLiteral("third"), QString());
    EXPECT_TRUE(third.boxes.isEmpty()) << third.boxes.join('\n').toStdString();
    EXPECT_TRUE(QFileInfo::exists(copy)) << "the copy stays where it was written";
  }
}

// Nothing drawn, and a drawing opened and only looked at in other views
// (zooms and a pan change no drawing); one whose associative hatches hear
// their sources while the file is read.
TEST(RecoveryRun, AnUnchangedDrawingLeavesNoCopyOnASignal)
{
  const QByteArray looked = "ZOOM E\nZOOM 2X\nZOOM 0.5X\nZOOM W 0,0 10,10\nZOOM P\nPAN 0,0 5,5\n";
  const struct
  {
    const char* name;
    const char* opened; // a shared drawing, opened first
    QByteArray script;
  } cases[] = {
      {"nothing drawn", nullptr, QByteArray()},
      {"zoomed", nullptr, looked},
      {"opened and zoomed", "examples/colors.dxf", looked},
      {"opened, associative hatches", "examples/hatch_issues.dxf", QByteArray()},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    QByteArray script = c.script;
    if (c.opened)
    {
      const QString drawing = user.path(QStringLiteral("looked at.dxf"));
      ASSERT_TRUE(QFile::copy(QStringLiteral(OMBREL_SHARED_DIR "/dxf/") + QLatin1String(c.opened), drawing));
      script = "_OPEN \"" + drawing.toUtf8() + "\"\n" + script;
    }
    Start first(user, QStringLiteral("first"));
    ASSERT_TRUE(first.draw(script))
        << user.entries(QStringLiteral("first"), QStringLiteral("commandline")).join('\n').toStdString();
    EXPECT_EQ(128 + SIGTERM, first.signal(SIGTERM)) << first.errors().toStdString();
    EXPECT_TRUE(filesLike(user, QStringLiteral("*_recover_*")).isEmpty())
        << user.entries(QStringLiteral("first"), QStringLiteral("commandline")).join('\n').toStdString();
  }
}

// A termination signal while the main thread walks a drawing for long (the
// references of blocks that each insert the next one twice, 23 levels: a
// few million visits, none of which lets an event through): the copy of the
// changed drawing is still written, and the program ends with the signal's
// code within its grace.
TEST(RecoveryRun, ATerminationSignalDuringALongWalkLeavesTheCopies)
{
  QByteArray drawing = "0\nSECTION\n2\nBLOCKS\n";
  const int levels = 23;
  for (int i = 0; i < levels; ++i)
  {
    drawing += "0\nBLOCK\n8\n0\n2\nB" + QByteArray::number(i) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
    for (int k = 0; i + 1 < levels && k < 2; ++k)
      drawing += "0\nINSERT\n8\n0\n2\nB" + QByteArray::number(i + 1) + "\n10\n" + QByteArray::number(k + 1) +
                 "\n20\n0\n30\n0\n";
    if (i + 1 == levels)
      drawing += "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
    drawing += "0\nENDBLK\n8\n0\n";
  }
  drawing += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n0\n30\n0\n0\nENDSEC\n0\nEOF\n";
  ProgramUser user;
  const QString wide = user.path(QStringLiteral("wide.dxf"));
  ASSERT_TRUE(writeFile(wide, drawing));
  {
    Start first(user, QStringLiteral("first"));
    ASSERT_TRUE(first.draw("LINE 0,0 100,50\n\n(princ \"OPENING\\n\")\n_OPEN \"" + wide.toUtf8() + "\"\nZOOM E\n",
                           QStringLiteral("OPENING")))
        << user.entries(QStringLiteral("first"), QStringLiteral("commandline")).join('\n').toStdString();
    QThread::msleep(1000); // well inside the walk
    EXPECT_EQ(128 + SIGTERM, first.signal(SIGTERM)) << first.errors().toStdString();
  }
  const QStringList copies = filesLike(user, QStringLiteral("Drawing1_recover_*.dxf"));
  ASSERT_EQ(1, copies.size()) << filesLike(user, QStringLiteral("*")).join(' ').toStdString();
  EXPECT_EQ(1, modelCount(copies.front(), QStringLiteral("LINE")));
}

// A crash after drawing (the test hook raises SIGSEGV once the script is
// done): the emergency save asks for each drawing, the answer Yes writes a DXF
// copy of the drawing as it was, named or never saved, and the next start offers it.
TEST(RecoveryRun, ACrashLeavesDxfCopiesThatTheNextStartOffers)
{
  const struct
  {
    const char* name;
    QByteArray script;
    const char* copyPattern;
    int circles;
  } cases[] = {
      {"never saved", "LINE 0,0 100,50\n\n", "Drawing1_recover_*.dxf", 0},
      {"saved, changed since", "LINE 0,0 100,50\n\n_SAVEAS 2018 PLAN\nCIRCLE 20,20 5\n", "plan_recover_*.dxf", 1},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString plan = user.path(QStringLiteral("plan.dxf"));
    QByteArray script = c.script;
    script.replace("PLAN", "\"" + plan.toUtf8() + "\"");
    const QString scriptPath = user.path(QStringLiteral("crash.scr"));
    ASSERT_TRUE(writeFile(scriptPath, script + kDrawn));
    QProcess process;
    QProcessEnvironment env = user.environment(QStringLiteral("crash"), false);
    env.insert(QStringLiteral("OMBREL_TEST_CRASH_AFTER_LINE"), kDrawnShown);
    process.setProcessEnvironment(env);
    EXPECT_EQ(-1002, runToEnd(process, kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << scriptPath));
    const QStringList boxes = user.entries(QStringLiteral("crash"), QStringLiteral("messagebox"));
    ASSERT_EQ(2, boxes.size()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("The program must close."))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("Saving Completed."))) << boxes[1].toStdString();

    const QStringList copies = filesLike(user, QString::fromLatin1(c.copyPattern));
    ASSERT_EQ(1, copies.size()) << filesLike(user, QStringLiteral("*.dxf")).join(' ').toStdString();
    EXPECT_TRUE(boxes[0].contains(copies.front())) << "the question names the copy";
    EXPECT_EQ(1, modelCount(copies.front(), QStringLiteral("LINE")));
    EXPECT_EQ(c.circles, modelCount(copies.front(), QStringLiteral("CIRCLE")));

    const NextStart next = startAgain(user, QStringLiteral("next"), QStringLiteral("Yes"));
    ASSERT_EQ(1, next.boxes.size()) << next.boxes.join('\n').toStdString();
    EXPECT_TRUE(next.boxes.front().contains(copies.front()));
    EXPECT_TRUE(next.opened.contains(copies.front())) << next.opened.join(' ').toStdString();
  }
}

// A crash of a thread other than the main one (a fatal signal sent to it) is
// handled as one of the main thread: the question for each drawing, the copy
// of the changed drawing, the crash ending the program; the next start offers
// the copy. The main thread idle, or busy in a long evaluation (which
// allocates all the time: a report begun where it was interrupted would wait
// for the allocator's lock for ever).
TEST(RecoveryRun, ACrashOfAWorkerThreadLeavesTheCopiesAsOneOfTheMainThread)
{
  const QByteArray busy = "(princ \"LOOPING\\n\")\n(setq i 0)\n(while (< i 200000000) (setq i (1+ i)))\n";
  const struct
  {
    const char* name;
    int signal;
    QByteArray then; // after the drawing
    QString shown;   // the line that tells the main thread is there
  } cases[] = {
      {"SIGSEGV, idle", SIGSEGV, QByteArray(), kDrawnShown},
      {"SIGBUS, idle", SIGBUS, QByteArray(), kDrawnShown},
      {"SIGSEGV, a long evaluation", SIGSEGV, busy, QStringLiteral("LOOPING")},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    {
      Start first(user, QStringLiteral("first"));
      first.keepWorkerThread();
      ASSERT_TRUE(first.draw("LINE 0,0 100,50\n\nCIRCLE 20,20 5\n" + c.then, c.shown))
          << user.entries(QStringLiteral("first"), QStringLiteral("commandline")).join('\n').toStdString();
      if (!c.then.isEmpty())
        QThread::msleep(500); // well inside the loop
      EXPECT_EQ(-1002, first.signalWorker(c.signal)) << first.errors().toStdString();
    }
    const QStringList boxes = user.entries(QStringLiteral("first"), QStringLiteral("messagebox"));
    ASSERT_EQ(2, boxes.size()) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("The program must close."))) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[1].contains(QStringLiteral("Saving Completed."))) << boxes[1].toStdString();
    const QStringList copies = filesLike(user, QStringLiteral("Drawing1_recover_*.dxf"));
    ASSERT_EQ(1, copies.size()) << filesLike(user, QStringLiteral("*")).join(' ').toStdString();
    EXPECT_EQ(1, modelCount(copies.front(), QStringLiteral("LINE")));
    EXPECT_EQ(1, modelCount(copies.front(), QStringLiteral("CIRCLE")));

    const NextStart next = startAgain(user, QStringLiteral("next"), QStringLiteral("No"));
    ASSERT_EQ(1, next.boxes.size()) << next.boxes.join('\n').toStdString();
    EXPECT_TRUE(next.boxes.front().contains(copies.front())) << next.boxes.front().toStdString();
  }
}

// SAVETIME 1 and the program idle: the copy comes within the minute (and a
// check), complete each time it is seen (it goes through a temporary file);
// after a kill the next start offers it.
TEST(RecoveryRun, AnAutomaticSaveComesEverySaveTimeMinutesAndTheNextStartOffersIt)
{
  ProgramUser user;
  Start first(user, QStringLiteral("first"));
  ASSERT_TRUE(first.draw("SAVETIME 1\nLINE 0,0 100,50\n\n"));

  QElapsedTimer timer;
  timer.start();
  QString copy;
  while (copy.isEmpty() && timer.elapsed() < 70000)
  {
    for (const QString& found : filesLike(user, QStringLiteral("*_autosave_*.dxf")))
    {
      QFile file(found);
      ASSERT_TRUE(file.open(QIODevice::ReadOnly));
      ASSERT_TRUE(file.readAll().trimmed().endsWith("EOF")) << "a complete file under the copy's name";
      copy = found;
    }
    QThread::msleep(500);
  }
  ASSERT_FALSE(copy.isEmpty()) << "no automatic save within 70 s";
  EXPECT_TRUE(QFileInfo(copy).fileName().startsWith(QStringLiteral("Drawing1_autosave_")));
  EXPECT_EQ(1, modelCount(copy, QStringLiteral("LINE")));
  EXPECT_TRUE(filesLike(user, QStringLiteral("Drawing1.dxf")).isEmpty()) << "the drawing itself is not written";

  EXPECT_EQ(-1002, first.signal(SIGKILL));
  const NextStart next = startAgain(user, QStringLiteral("next"), QStringLiteral("Yes"));
  ASSERT_EQ(1, next.boxes.size()) << next.boxes.join('\n').toStdString();
  EXPECT_TRUE(next.boxes.front().startsWith(
      QStringLiteral("Drawing Recovery\tAn automatic save of Drawing1.dxf is newer than the drawing")))
      << next.boxes.front().toStdString();
  EXPECT_TRUE(next.opened.contains(copy)) << next.opened.join(' ').toStdString();
}
