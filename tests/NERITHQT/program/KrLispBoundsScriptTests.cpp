// LISP that meets hostile input in a script run by the built program
// (ombrel -nologo -b, offscreen): patterns with many stars, units files that
// are no regular files or hold a very long chain, writes to a full device
// and a line longer than read-line takes.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QFile>

#include <csignal>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace
{
// What the run showed on the command line and in message boxes, one text.
QString shown(const ProgramUser& user, const QString& name)
{
  return (user.entries(name, QStringLiteral("commandline")) + user.entries(name, QStringLiteral("messagebox")))
      .join(QLatin1Char('\n'));
}

// Starts the script NAME.scr in the folder (where the program looks for its
// units file first).
void start(ProgramUser& user, const QString& name, const QByteArray& script, const QString& folder,
           QProcess& process)
{
  const QString path = user.path(name + QStringLiteral(".scr"));
  ASSERT_TRUE(writeTestFile(path, script));
  process.setProcessEnvironment(user.environment(name, false));
  process.setWorkingDirectory(folder);
  process.start(kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << path);
  ASSERT_TRUE(process.waitForStarted(10000));
}

// Runs the script to its _EXIT: the exit code, -1001 when it did not end.
int run(ProgramUser& user, const QString& name, const QByteArray& script, const QString& folder,
        int timeoutMs = 60000)
{
  QProcess process;
  start(user, name, script, folder, process);
  return waitForEnd(process, timeoutMs);
}

// A LISP text of `count` letters a.
QByteArray letters(int count) { return "\"" + QByteArray(count, 'a') + "\""; }

QByteArray stars(int count)
{
  QByteArray pattern = "\"";
  for (int k = 0; k < count; ++k)
    pattern += "*a";
  return pattern + "b\"";
}

// The peak resident memory of a running process, in kB (0 when unknown).
long peakMemoryKb(qint64 pid)
{
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly))
    return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:"))
      return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}
} // namespace

// Patterns with many stars answer at once (they backtracked exponentially:
// 17 stars against 64 letters took most of a minute, 30 never ended); an
// empty unit converts to nothing, and so does a conversion beyond the reals.
TEST(LispBoundsScript, ManyStarsMatchAtOnceAndAnEmptyUnitIsNil)
{
  ProgramUser user;
  const QByteArray script =
      "(princ (strcat \"a=\" (if (wcmatch " + letters(64) + " \"*a*a*a*a*a*a*a*ab\") \"T\" \"nil\")))\n"
      "(princ (strcat \"b=\" (if (wcmatch " + letters(64) + " " + stars(30) + ") \"T\" \"nil\")))\n"
      "(princ (strcat \"c=\" (if (wcmatch (strcat " + letters(64) + " \"b\") " + stars(30) + ") \"T\" \"nil\")))\n"
      "(princ (strcat \"d=\" (if (cvunit 1 \"\" \"cm\") \"T\" \"nil\") (if (cvunit 1 \"in\" \"\") \"T\" \"nil\")))\n"
      "(princ (strcat \"e=\" (rtos (cvunit 1 \"in\" \"cm\") 2 2)))\n"
      "(princ (strcat \"f=\" (vl-princ-to-string (list (cvunit 1e308 \"km\" \"mm\") (cvunit '(1e308 0) \"km\" \"mm\")))))\n"
      "_EXIT\n";
  const int code = run(user, QStringLiteral("stars"), script, user.path(QStringLiteral("home")));
  const QString text = shown(user, QStringLiteral("stars"));
  ASSERT_EQ(0, code) << text.right(2000).toStdString();
  for (const char* answer : {"a=nil", "b=nil", "c=T", "d=nilnil", "e=2.54", "f=(nil nil)"})
    EXPECT_TRUE(text.contains(QLatin1String(answer))) << answer << ": " << text.right(2000).toStdString();
}

// A match that still takes long (text times pattern steps) ends with a
// termination signal within seconds: LISP's wcmatch, and a selection filter
// on a text that long.
TEST(LispBoundsScript, ATerminationSignalEndsALongMatch)
{
  // 2^18 letters against a star and 2^17 letters and a b.
  const QByteArray texts = "(setq s \"a\")\n(repeat 17 (setq s (strcat s s)))\n(setq p (strcat \"*\" s \"b\"))\n"
                           "(setq s (strcat s s))\n";
  const struct
  {
    const char* name;
    QByteArray match;
    bool endsTheEvaluation;  // a broken-off filter selects nothing, and the evaluation may go on a step
  } cases[] = {
      {"wcmatch", "(wcmatch s p)\n", true},
      {"filter", "(ssget \"X\" (list (cons 1 p)))\n", false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString name = QLatin1String(c.name);
    const QByteArray script = texts +
                              "(entmake (list '(0 . \"TEXT\") '(10 0.0 0.0 0.0) '(40 . 1.0) (cons 1 s)))\n"
                              "(princ \"started\")\n" + c.match + "(princ \"after\")\n";
    QProcess process;
    start(user, name, script, user.path(QStringLiteral("home")), process);
    QElapsedTimer started;
    started.start();
    while (!shown(user, name).contains(QStringLiteral("started")) && started.elapsed() < 60000)
      QThread::msleep(20);
    QThread::msleep(300);
    ASSERT_EQ(QProcess::Running, process.state()) << "the match runs long\n" << shown(user, name).right(2000).toStdString();
    ::kill(pid_t(process.processId()), SIGTERM);
    QElapsedTimer ending;
    ending.start();
    // The match itself would run for years: ending within seconds shows it
    // was broken off (a loaded machine may take a while to write the
    // recovery copy and tear down).
    EXPECT_EQ(128 + SIGTERM, waitForEnd(process, 40000)) << "the program ended normally";
    EXPECT_LT(ending.elapsed(), 30000) << "it ended within seconds";
    if (c.endsTheEvaluation)
      EXPECT_FALSE(shown(user, name).contains(QStringLiteral("after")));
  }
}

// The units file is read on the first conversion: a FIFO (no writer ever
// comes) and a link to an endless device are refused with a message that
// names the file, and the conversion answers nil; a chain of a million
// units, each defined by the one before, converts in time.
TEST(LispBoundsScript, UnitsFilesThatAreNoRegularFilesAreRefusedAndLongChainsConvert)
{
  const QByteArray script = "(princ (strcat \"u=\" (if (setq v (cvunit 1 \"u1000001\" \"u0\")) (rtos v 2 1) \"nil\")))\n"
                            "(princ (strcat \"w=\" (if (setq v (cvunit 2 \"u0\" \"u1000001\")) (rtos v 2 1) \"nil\")))\n"
                            "_EXIT\n";
  ProgramUser user;
  const QString fifo = user.path(QStringLiteral("fifo")), device = user.path(QStringLiteral("device")),
                chain = user.path(QStringLiteral("chain"));
  for (const QString& folder : {fifo, device, chain})
    ASSERT_TRUE(QDir().mkpath(folder));
  ASSERT_EQ(0, ::mkfifo(QFile::encodeName(fifo + QStringLiteral("/zpcad.unt")).constData(), 0600));
  ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), device + QStringLiteral("/zpcad.unt")));
  QByteArray units;
  units.reserve(24 * 1000001);
  for (int k = 1; k <= 1000001; ++k)
    units += "$u" + QByteArray::number(k) + "\n=1 u" + QByteArray::number(k - 1) + "\n";
  ASSERT_TRUE(writeTestFile(chain + QStringLiteral("/zpcad.unt"), units));

  for (const QString& folder : {fifo, device})
  {
    SCOPED_TRACE(folder.toStdString());
    const QString name = QFileInfo(folder).fileName();
    ASSERT_EQ(0, run(user, name, script, folder)) << shown(user, name).right(2000).toStdString();
    const QString text = shown(user, name);
    EXPECT_TRUE(text.contains(QStringLiteral("u=nil"))) << text.right(2000).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("zpcad.unt")) && text.contains(QStringLiteral("not a regular file")))
        << text.right(2000).toStdString();
  }
  ASSERT_EQ(0, run(user, QStringLiteral("chain"), script, chain, 120000));
  const QString text = shown(user, QStringLiteral("chain"));
  EXPECT_TRUE(text.contains(QStringLiteral("u=1.0"))) << text.right(2000).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("w=2.0"))) << text.right(2000).toStdString();
}

// Writes that fail (a full device) are errors the program sees through
// *error*, and each is shown at the command line; the same writes to a
// regular file are in it when it is closed.
TEST(LispBoundsScript, WritesToAFullDeviceAreErrors)
{
  ProgramUser user;
  const QString written = user.path(QStringLiteral("written.txt"));
  const QByteArray script = "(setq f (open \"" + written.toUtf8() + "\" \"w\"))\n"
                            "(write-line \"a line\" f)\n(write-char 65 f)\n(princ \"text\" f)\n(prin1 \"text\" f)\n"
                            "(princ (strcat \"first closed=\" (if (close f) \"T\" \"nil\")))\n"
                            "(defun *error* (msg) (princ (strcat \"\\ncaught: \" msg)))\n"
                            "(setq f (open \"/dev/full\" \"w\"))\n"
                            "(princ (strcat \"opened=\" (if f \"T\" \"nil\")))\n"
                            "(progn (write-line \"a line\" f) (princ \"line written\"))\n"
                            "(progn (write-char 65 f) (princ \"char written\"))\n"
                            "(progn (princ \"text\" f) (princ \"text written\"))\n"
                            "(princ (strcat \"closed=\" (if (close f) \"T\" \"nil\")))\n"
                            "_EXIT\n";
  ASSERT_EQ(0, run(user, QStringLiteral("full"), script, user.path(QStringLiteral("home"))));
  const QString text = shown(user, QStringLiteral("full"));
  EXPECT_TRUE(text.contains(QStringLiteral("opened=T"))) << text.toStdString();
  EXPECT_EQ(3, text.count(QStringLiteral("caught: "))) << text.toStdString();
  EXPECT_EQ(3, text.count(QStringLiteral("No space left on device"))) << text.toStdString();
  for (const char* never : {"line written", "char written", "text written"})
    EXPECT_FALSE(text.contains(QLatin1String(never))) << never << ": " << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("first closed=nil"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("\nclosed=nil"))) << text.toStdString();
  QFile file(written);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("a line\nAtext\"text\""), file.readAll());
}

// read-line takes lines of some megabytes whole (with characters beyond
// 16 bits and a carriage return before the line end) and refuses a line
// longer than its bound with an error that says so, without gigabytes of
// memory (it took 28 bytes a character).
TEST(LispBoundsScript, ReadLineTakesLongLinesAndRefusesOneOverItsBound)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitized program's memory is no measure of the reader's";
#endif
  ProgramUser user;
  const QString lines = user.path(QStringLiteral("lines.txt")), huge = user.path(QStringLiteral("huge.txt"));
  ASSERT_TRUE(writeTestFile(lines, "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\r\n" + QByteArray(3 << 20, 'y') + "\nlast"));
  {
    QFile file(huge);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray block(1 << 20, 'x');
    for (int k = 0; k < 65; ++k)
      ASSERT_EQ(block.size(), file.write(block));
  }
  const QByteArray script = "(setq f (open \"" + lines.toUtf8() + "\" \"r\"))\n"
                            "(princ (strcat \"first=\" (itoa (strlen (read-line f)))))\n"
                            "(princ (strcat \"second=\" (itoa (strlen (read-line f)))))\n"
                            "(princ (strcat \"third=\" (read-line f) (if (read-line f) \"more\" \"\")))\n"
                            "(close f)\n"
                            "(setq g (open \"" + huge.toUtf8() + "\" \"r\"))\n"
                            "(setq s (read-line g))\n"
                            "(princ \"done\")\n";
  QProcess process;
  start(user, QStringLiteral("huge"), script, user.path(QStringLiteral("home")), process);
  QElapsedTimer waited;
  waited.start();
  while (!shown(user, QStringLiteral("huge")).contains(QStringLiteral("done")) && waited.elapsed() < 60000 &&
         process.state() == QProcess::Running)
    QThread::msleep(50);
  const long peakKb = peakMemoryKb(process.processId());
  ::kill(pid_t(process.processId()), SIGTERM);
  waitForEnd(process, 20000);
  const QString text = shown(user, QStringLiteral("huge"));
  EXPECT_TRUE(text.contains(QStringLiteral("first=3"))) << text.right(2000).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("second=%1").arg(3 << 20))) << text.right(2000).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("third=last")) && !text.contains(QStringLiteral("third=lastmore")))
      << text.right(2000).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("; error: a line longer than 67108864 characters in ")))
      << text.right(2000).toStdString();
  EXPECT_GT(peakKb, 0);
  EXPECT_LT(peakKb, 1024L * 1024L) << "the peak memory stays below a gigabyte";
}
