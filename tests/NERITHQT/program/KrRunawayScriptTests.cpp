// Scripts that would never end or would take the program down, run by the
// built program (ombrel -nologo -b, offscreen): scripts that load scripts
// end with a message, very long lines run in time, a runaway evaluation
// ends with a termination signal and the program exits normally, and a
// LISP expression may run over several lines of a script.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <sys/types.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

bool writeFile(const QString& path, const QByteArray& text)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

// The command window's lines of a run, one text.
QString shown(const ProgramUser& user, const QString& name)
{
  return user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
}

// Starts the script; the program leaves by itself when it becomes idle
// where exitWhenIdle is set (a script whose end is dropped never reaches its _EXIT).
void startScript(ProgramUser& user, const QString& name, const QString& script, bool exitWhenIdle,
                 QProcess& process)
{
  process.setProcessEnvironment(user.environment(name, exitWhenIdle));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script);
}

int waitForExit(QProcess& process, int timeoutMs)
{
  if (!process.waitForFinished(timeoutMs))
  {
    process.kill();
    process.waitForFinished();
    return -1001;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

const QString kChainMessage = QStringLiteral("Script stopped: more than 1000 scripts were loaded one from another.");
} // namespace

// Each load replaces the rest of the running script in the parser that runs
// it, so no chain nests parsers (the stack ran out after some thousands);
// an endless chain ends with a message and the program goes on.
TEST(RunawayScript, ScriptsThatLoadScriptsEndWithAMessage)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitized program runs a thousand chained scripts and a megabyte of answers too slowly for "
                  "the limits of this test; the release run covers it";
#endif
  struct Case
  {
    const char* name;
    QByteArray first, second; // the second script, when the case has one
  };
  const Case cases[] = {
      {"itself through SCRIPT", "(+ 1 2)\n_SCRIPT \"@1\"\n(princ \"never\")\n", ""},
      {"two in turn through LOADSCRIPT", "(+ 1 2)\n_LOADSCRIPT \"@2\"\n", "(+ 3 4)\n_LOADSCRIPT \"@1\"\n"},
      {"itself from a LISP expression", "(+ 1 2)\n(command \"_SCRIPT\" \"@1\")\n(princ \"never\")\n", ""},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString first = user.path(QStringLiteral("first.scr")), second = user.path(QStringLiteral("second.scr"));
    auto named = [&](QByteArray text) {
      return text.replace("@1", first.toUtf8()).replace("@2", second.toUtf8());
    };
    ASSERT_TRUE(writeFile(first, named(c.first)));
    ASSERT_TRUE(c.second.isEmpty() || writeFile(second, named(c.second)));
    const QString start = user.path(QStringLiteral("start.scr"));
    ASSERT_TRUE(writeFile(start, "_SCRIPT \"" + first.toUtf8() + "\"\n"));

    QProcess process;
    startScript(user, QStringLiteral("chain"), start, true, process);
    const int code = waitForExit(process, 120000);
    const QString text = shown(user, QStringLiteral("chain"));
    ASSERT_EQ(0, code) << "the program ended normally; last lines: " << text.right(2000).toStdString();
    EXPECT_EQ(1, text.count(kChainMessage)) << text.right(2000).toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("never"))) << "the rest of a script that loads one is dropped";
  }
}

// Both run in linear time: the 1 MB word took minutes (the echo was laid
// out again and again) and each of the point answers copied the rest of
// its line. The time limit is generous; bench/long_script_line prints the rates.
TEST(RunawayScript, VeryLongLinesRunToTheirEnd)
{
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a sanitized program runs a thousand chained scripts and a megabyte of answers too slowly for "
                  "the limits of this test; the release run covers it";
#endif
  ProgramUser user;
  // An unknown command: the script ends there and the program waits.
  const QString word = user.path(QStringLiteral("word.scr"));
  ASSERT_TRUE(writeFile(word, QByteArray(1 << 20, 'W') + "\n(princ \"never\")\n"));
  QProcess wordRun;
  startScript(user, QStringLiteral("word"), word, true, wordRun);
  const int wordCode = waitForExit(wordRun, 120000);
  const QString wordText = shown(user, QStringLiteral("word"));
  ASSERT_EQ(0, wordCode) << wordText.right(2000).toStdString();
  EXPECT_TRUE(wordText.contains(QStringLiteral("Unrecognized command WWWW"))) << wordText.right(2000).toStdString();
  EXPECT_FALSE(wordText.contains(QStringLiteral("never")));

  QByteArray points = "_LINE";
  for (int i = 0; i < 100000; ++i)
    points += ' ' + QByteArray::number(i % 1000) + ',' + QByteArray::number(i / 1000);
  const QString pointScript = user.path(QStringLiteral("points.scr"));
  ASSERT_TRUE(writeFile(pointScript, points + "\n\n(princ (strcat \"last=\" (rtos (car (getvar \"LASTPOINT\")) 2 0) \",\" "
                                              "(rtos (cadr (getvar \"LASTPOINT\")) 2 0)))\n_EXIT\nN\n"));
  QProcess pointRun;
  startScript(user, QStringLiteral("points"), pointScript, false, pointRun);
  const int code = waitForExit(pointRun, 240000);
  const QString text = shown(user, QStringLiteral("points"));
  ASSERT_EQ(0, code) << text.right(2000).toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("last=999,99"))) << "every answer was taken: " << text.right(2000).toStdString();
}

// A runaway script ends with a termination signal: the evaluation or the
// answers stop, the rest of the script is dropped and control gets back to
// the event loop, which ends the program normally.
TEST(RunawayScript, ATerminationSignalEndsARunawayScript)
{
  struct Case
  {
    const char* name;
    int signal;
    QByteArray script; // prints "started" when it runs away
  };
  QByteArray points = "_LINE";
  for (int i = 0; i < 2000; ++i)
    points += ' ' + QByteArray::number(i % 100) + ',' + QByteArray::number(i / 100);
  const Case cases[] = {
      {"an endless loop, SIGTERM", SIGTERM, "(princ \"started\")\n(while t)\n(princ \"after\")\n"},
      {"an endless loop with work, SIGINT", SIGINT,
       "(princ \"started\")\n(setq i 0)\n(while t (setq i (1+ i)))\n(princ \"after\")\n"},
      {"endless point answers, SIGHUP", SIGHUP, "(princ \"started\")\n" + points + "\n\n_ERASE _ALL \n\n_RSCRIPT\n"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString script = user.path(QStringLiteral("runaway.scr"));
    ASSERT_TRUE(writeFile(script, c.script));
    QProcess process;
    startScript(user, QStringLiteral("runaway"), script, false, process);
    ASSERT_TRUE(process.waitForStarted(10000));
    ASSERT_TRUE(user.waitFor(QStringLiteral("runaway"), QStringLiteral("commandline"), 60000));
    QElapsedTimer started;
    started.start();
    while (!shown(user, QStringLiteral("runaway")).contains(QStringLiteral("started")) && started.elapsed() < 60000)
      QThread::msleep(20);
    QThread::msleep(300);
    ASSERT_EQ(QProcess::Running, process.state()) << "the script runs away";
    ::kill(pid_t(process.processId()), c.signal);
    QElapsedTimer ending;
    ending.start();
    const int code = waitForExit(process, 20000);
    // the normal shutdown, with the code of an end by that signal
    EXPECT_EQ(128 + c.signal, code) << "the program ended normally";
    EXPECT_LT(ending.elapsed(), 10000) << "it ended within a few seconds";
    EXPECT_FALSE(shown(user, QStringLiteral("runaway")).contains(QStringLiteral("after")));
  }
}

// An expression whose parentheses are open at the end of a line goes on
// over the next lines (comments and strings with parentheses and escaped
// quotes included); the line after it runs as a command again.
TEST(RunawayScript, ALispExpressionRunsOverSeveralLines)
{
  ProgramUser user;
  const QString script = user.path(QStringLiteral("lines.scr"));
  ASSERT_TRUE(writeFile(script, "(defun C:TWOCIRCLES ()\n"
                                "  (command \"_CIRCLE\" '(0 0) 5) ; a comment with a ( in it\n"
                                "  (command \"_CIRCLE\" '(20 0) 5)\n"
                                "  (princ \"drawn \\\"(two)\\\"\"))\n"
                                "TWOCIRCLES\n"
                                "(princ (strcat \"sum=\"\n"
                                "  (itoa (+ 40\n"
                                "           2))))\n"
                                "_EXIT\n"
                                "N\n"));
  QProcess process;
  startScript(user, QStringLiteral("lines"), script, false, process);
  const int code = waitForExit(process, 60000);
  const QString text = shown(user, QStringLiteral("lines"));
  ASSERT_EQ(0, code) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("malformed"))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Unrecognized command"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("drawn \"(two)\""))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("sum=42"))) << text.toStdString();
  EXPECT_EQ(2, text.count(QStringLiteral("Specify radius of circle"))) << text.toStdString();
}
