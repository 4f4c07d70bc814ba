// A crash of a real process: the child program raises a fatal signal, and
// its report files, the recovery copies and the signal it ended with are
// checked here.
#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace
{
// A file that cannot be opened yields a marker text, so a failed comparison shows that the file
// was absent instead of an empty string.
QString readText(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// What is left of the child after it ended. When QProcess reports CrashExit on Unix, the code is
// the number of the signal that killed it, so the tests can compare it with SIGSEGV or SIGABRT.
struct Crash
{
  QProcess::ExitStatus status;
  int code;
  QString output;
};

// Prepares the folders and one drawing, starts the child with them and collects its end and its
// standard output. The mode, such as "segv", "abort" or "thread-segv", goes to the child as its
// last argument.
Crash crashChild(const QTemporaryDir& dir, const QString& how, bool withTestFolder)
{
  const QString tmp = dir.path() + "/tmp";
  QDir().mkpath(tmp);
  // The test description crash.xml is expected just when this folder exists beforehand, so its
  // presence is a choice of the caller.
  if (withTestFolder)
    QDir().mkpath(tmp + "/NerithATF");
  for (const char* folder : {"/log", "/temp", "/drawings"})
    QDir().mkpath(dir.path() + folder);
  QFile drawing(dir.path() + "/drawings/plan.dxf");
  drawing.open(QIODevice::WriteOnly);
  drawing.write("0\nEOF\n");
  drawing.close();

  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  // Home, temporary and data folders all point below the test's own directory, so the child leaves
  // the user's files alone and its results are found at known paths.
  env.insert("HOME", dir.path());
  env.insert("TMPDIR", tmp);
  env.insert("XDG_DATA_HOME", dir.path() + "/data");
  child.setProcessEnvironment(env);
  // The order of the arguments matters: log, temp and drawings folder, then the mode. The folders
  // end with a slash, as the profile paths of the other crash tests do.
  child.start(CRASH_CHILD, {dir.path() + "/log/", dir.path() + "/temp/", dir.path() + "/drawings/", how});
  child.waitForFinished(30000);
  // Read after the wait, when the message boxes that the child printed have all arrived.
  return {child.exitStatus(), child.exitCode(), QString::fromUtf8(child.readAllStandardOutput())};
}
}

TEST(CrashProcess, ASegmentationFaultWritesTheReportAndOffersTheRecoveryCopies)
{
  QTemporaryDir dir;
  const Crash crash = crashChild(dir, "segv", true);
  EXPECT_EQ(crash.status, QProcess::CrashExit);
  EXPECT_EQ(crash.code, SIGSEGV);

  // The whole text is compared, so a second record or a missing line end would fail here.
  EXPECT_EQ(readText(dir.path() + "/log/history.txt"), "LINE 0,0 1,1\n");
  EXPECT_TRUE(readText(dir.path() + "/log/variables.txt").startsWith("System locale: "));
  EXPECT_TRUE(readText(dir.path() + "/temp/plan.txt").startsWith("File Name : plan\n"));
  EXPECT_TRUE(readText(dir.path() + "/temp/site.txt").contains("Was Active : False\n"));
  const QString xml = readText(dir.path() + "/tmp/NerithATF/crash.xml");
  // The command contains characters that have a meaning in XML: <LINE & "x"> has to appear with
  // entities in their place.
  EXPECT_TRUE(xml.contains("\n<active_command>&lt;LINE &amp; &quot;x&quot;&gt;</active_command>\n")) << xml.toStdString();

  // The copy's name carries the day in ISO form: on 3 May 2016 it would be
  // plan_recover_2016-05-03.dxf.
  const QString date = QDate::currentDate().toString(Qt::ISODate);
  const QString copy = dir.path() + "/drawings/plan_recover_" + date + ".dxf";
  // The number in front of the text is the flags value of the box: 20 for the question, 16 for the
  // closing message.
  EXPECT_TRUE(crash.output.contains("box 20: The program must close.")) << crash.output.toStdString();
  EXPECT_TRUE(crash.output.contains(copy)) << crash.output.toStdString();
  EXPECT_TRUE(crash.output.contains("box 16: Saving Completed. TestCAD will now create a crash report."))
      << crash.output.toStdString();
  EXPECT_TRUE(QFile::exists(copy));

  const QString summary = readText(dir.path() + "/temp/crash_report.txt");
  // The space after the number keeps a longer number beginning with 11 from matching.
  EXPECT_TRUE(summary.contains("Reason: signal 11 ")) << summary.toStdString();
  EXPECT_TRUE(summary.contains("Application's command history: " + dir.path() + "/log/history.txt"));
  EXPECT_TRUE(summary.contains("Application's variables: " + dir.path() + "/log/variables.txt"));
}

TEST(CrashProcess, AnAbortWritesTheReportWithoutTheTestDescriptionWhenItsFolderIsMissing)
{
  QTemporaryDir dir;
  const Crash crash = crashChild(dir, "abort", false);
  EXPECT_EQ(crash.status, QProcess::CrashExit);
  EXPECT_EQ(crash.code, SIGABRT);
  EXPECT_TRUE(QFile::exists(dir.path() + "/log/history.txt"));
  EXPECT_TRUE(QFile::exists(dir.path() + "/log/variables.txt"));
  EXPECT_FALSE(QFile::exists(dir.path() + "/tmp/NerithATF/crash.xml"));
  // The report must not create the folder either, since its existence is what asks for the
  // description.
  EXPECT_FALSE(QDir(dir.path() + "/tmp").exists("NerithATF"));
}

// A worker thread's crash: the main thread reports it as its own, with the
// questions of the emergency save and the recovery copies they agree to.
TEST(CrashProcess, AWorkerThreadsCrashAsksAndWritesTheRecoveryCopiesOnTheMainThread)
{
  QTemporaryDir dir;
  const Crash crash = crashChild(dir, "thread-segv", false);
  EXPECT_EQ(crash.status, QProcess::CrashExit);
  EXPECT_EQ(crash.code, SIGSEGV);
  const QString date = QDate::currentDate().toString(Qt::ISODate);
  const QString copy = dir.path() + "/drawings/plan_recover_" + date + ".dxf";
  EXPECT_TRUE(crash.output.contains("box 20: The program must close.")) << crash.output.toStdString();
  EXPECT_TRUE(crash.output.contains("box 16: Saving Completed.")) << crash.output.toStdString();
  EXPECT_TRUE(QFile::exists(copy)) << crash.output.toStdString();
  EXPECT_EQ(readText(dir.path() + "/log/history.txt"), "LINE 0,0 1,1\n");
  const QString summary = readText(dir.path() + "/temp/crash_report.txt");
  EXPECT_TRUE(summary.contains("Reason: signal 11 ")) << summary.toStdString();
  // The report is written by the main thread, yet the summary must still say that the crash
  // happened elsewhere.
  EXPECT_TRUE(summary.contains(", not the main thread\n")) << summary.toStdString();
}
