// The document add-in in a script run of the built program (offscreen,
// private XDG folders): after the script made layers L1 and L2 and a line on
// L1, its command sets options and units, reads the registered
// applications, cleans unused layers, copies the line with a command it
// runs (its text used up at the repeated prompt, the copy is cancelled
// there and kept) and saves twice with both save hooks; a script save fires
// the hooks once more, and 70,000 idle requests give as many idle notices,
// the last of which ends the program. The checker reads the saved drawing
// with ezdxf.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kAddin = QStringLiteral(OMBREL_DOCUMENT_ADDIN);
const QString kChecker = QStringLiteral(OMBREL_DOCUMENT_CHECKER);

int run(ProgramUser& user, const QByteArray& script, const QString& trace, const QString& drawing)
{
  const QString path = user.path(QStringLiteral("document.scr"));
  if (!writeFile(path, script))
    return -1000;
  QProcessEnvironment env = user.environment(QStringLiteral("document"), false);
  env.insert(QStringLiteral("OMBREL_DOCUMENT_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_DOCUMENT_FILE"), drawing);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << path);
  // A command that never returns would keep the run: it is ended here.
  if (!process.waitForFinished(120000)) {
    process.kill();
    process.waitForFinished();
    return -1001;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

// The trace lines before the first line that starts with the marker.
QStringList before(const QStringList& lines, const QString& marker)
{
  QStringList head;
  for (const QString& line : lines) {
    if (line.startsWith(marker))
      break;
    head << line;
  }
  return head;
}
} // namespace

TEST(AddinDocumentRun, OptionsUnitsCleanUpCopySavesAndIdleNoticesReachTheDrawing)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/document.xml"), description(QStringLiteral("Document"), kAddin)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString start = user.path(QStringLiteral("start.dxf"));
  const QString saved = user.path(QStringLiteral("document.dxf"));
  const QByteArray script = "-LAYER N L1 N L2 \"\"\n"
                            "-LAYER S L1 \"\"\n"
                            "LINE 0,0 100,0 \n"
                            "_SAVEAS 2018 \"" + start.toUtf8() + "\"\n"
                            "OMDOCUMENT\n"
                            "_QSAVE\n"
                            "OMDOCUMENTIDLE\n";
  const int code = run(user, script, trace, saved);
  const QString shown = user.entries(QStringLiteral("document"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();

  const QStringList lines = readLines(trace);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();
  for (const char* expected : {"DIMSCALE 1 1", "8-bit 300 1 4", "USERS1 1 1", "length units 1",
                               "scale unit millimetres 1", "scale unit 25 1", "scale unit read 11", "scale unit millimetres again 1", "registered ACAD", "clean 1",
                               "window state 3 1 unchanged 1", "print managers 2 same 1", "copy 1 2", "save 1 1 0", "save 2 1 0", "saved twice"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected << " in " << all;
  EXPECT_EQ(lines.filter(QStringLiteral("string option")), QStringList({QStringLiteral("string option 19")})) << all;
  const QStringList command = before(lines, QStringLiteral("saved twice"));
  EXPECT_EQ(command.filter(QStringLiteral("pre-save 25 ")).size(), 2) << all;
  EXPECT_EQ(command.filter(QStringLiteral("post-save")).size(), 2) << all;
  // The script's own save fires both hooks once more.
  EXPECT_EQ(lines.filter(QStringLiteral("pre-save")).size(), 3) << all;
  EXPECT_EQ(lines.filter(QStringLiteral("post-save")).size(), 3) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("idle requests 70000 refused 0"))) << all;
  // The notices come once the script has ended; the last one ends the program.
  EXPECT_TRUE(lines.contains(QStringLiteral("idle notices 70000"))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("exit 1"))) << all;
  EXPECT_TRUE(lines.contains(QStringLiteral("disconnected after 70000 idle notices"))) << all;

  QProcess checker;
  checker.start(QStringLiteral("/usr/bin/python3"), {kChecker, saved});
  ASSERT_TRUE(checker.waitForFinished(60000));
  EXPECT_EQ(checker.exitCode(), 0) << checker.readAllStandardOutput().toStdString()
                                   << checker.readAllStandardError().toStdString();
}

// The application's exit saves every changed drawing first, one never saved
// into the default drawing folder under its name, and then ends the program
// without a question; the script's line after it is never read.
TEST(AddinDocumentRun, TheApplicationsExitSavesAChangedDrawingFirst)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/document.xml"), description(QStringLiteral("Document"), kAddin)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawings = user.path(QStringLiteral("home/Documents/My Drawings"));
  ASSERT_TRUE(QDir().mkpath(drawings));
  const int code = run(user, "LINE 0,0 1,1\n\nOMDOCUMENTEXIT\nLINE 5,5 6,6\n\n_EXIT\nN\n", trace,
                       user.path(QStringLiteral("unused.dxf")));
  const QStringList shown = user.entries(QStringLiteral("document"), QStringLiteral("commandline"));
  ASSERT_EQ(0, code) << shown.join(QLatin1Char('\n')).toStdString();
  const QStringList lines = readLines(trace);
  EXPECT_TRUE(lines.contains(QStringLiteral("exit 1"))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(shown.filter(QStringLiteral("Save changes")).isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
  QFile saved(drawings + QStringLiteral("/Drawing1.dxf"));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << shown.join(QLatin1Char('\n')).toStdString();
  const QByteArray text = saved.readAll();
  EXPECT_EQ(text.count("\nLINE\n") + text.count("\r\nLINE\r\n"), 1) << "the line drawn after the exit is not there";
}

// LISP evaluated for an add-in hands back its value: a whole number, a real
// variable, a list and T, an atom evaluated and never typed at the command
// line (T would start a text command that takes the script's next line).
TEST(AddinDocumentRun, LispEvaluatedForAnAddinHandsBackItsValue)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/document.xml"), description(QStringLiteral("Document"), kAddin)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const int code = run(user, "LTSCALE 2.5\nOMDOCUMENTLISP\n_EXIT\nN\n", trace,
                       user.path(QStringLiteral("unused.dxf")));
  const QStringList shown = user.entries(QStringLiteral("document"), QStringLiteral("commandline"));
  ASSERT_EQ(0, code) << shown.join(QLatin1Char('\n')).toStdString();
  const QStringList lines = readLines(trace);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();
  for (const char* expected : {"lisp (+ 1 2) 1 1 3.0", "lisp (getvar \"LTSCALE\") 1 2 2.5", "lisp (list 1 2) 1 9 list 2",
                               "lisp T 1 6", "lisp (car 5) 0 0"})
    EXPECT_TRUE(lines.contains(QString::fromLatin1(expected))) << expected << " in " << all;
  EXPECT_TRUE(shown.filter(QStringLiteral("MTEXT"), Qt::CaseInsensitive).isEmpty())
      << shown.join(QLatin1Char('\n')).toStdString();
}

// A successful save of the add-in clears the changed mark as the program's
// own save does: the script's exit after it asks nothing. The save-as option
// of the program's default format writes that format.
TEST(AddinDocumentRun, AnAddinsSaveLeavesNothingForTheExitToAsk)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/document.xml"), description(QStringLiteral("Document"), kAddin)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString saved = user.path(QStringLiteral("saved.dxf"));
  // On a question, the line after the exit would answer it.
  const int code = run(user, "LINE 0,0 1,1\n\nOMDOCUMENTSAVEEXIT\n_EXIT\nN\n", trace, saved);
  const QStringList shown = user.entries(QStringLiteral("document"), QStringLiteral("commandline"));
  ASSERT_EQ(0, code) << shown.join(QLatin1Char('\n')).toStdString();
  const QStringList lines = readLines(trace);
  EXPECT_TRUE(lines.contains(QStringLiteral("dirty before 1"))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("saved 1 0 dirty 0"))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("default format 1 0"))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(shown.filter(QStringLiteral("Save changes")).isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(QFileInfo::exists(saved));
  EXPECT_TRUE(QFileInfo::exists(saved + QStringLiteral(".default.dxf")));
}

// CTAB, the current layout by name, through the document, LISP and a
// typed variable: read, set to a sheet and back, a name of no layout refused.
TEST(AddinDocumentRun, TheCurrentLayoutIsReadAndSetByNameEverywhere)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/document.xml"), description(QStringLiteral("Document"), kAddin)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QByteArray script = "OMDOCUMENTCTAB\n"
                            "(princ (strcat \"\\nlisp ctab \" (getvar \"CTAB\")))\n"
                            "(setvar \"CTAB\" \"Layout1\")\n"
                            "(princ (strcat \"\\nlisp ctab \" (getvar \"CTAB\")))\n"
                            "CTAB\nModel\n"
                            "(princ (strcat \"\\nlisp ctab \" (getvar \"CTAB\")))\n"
                            "_EXIT\nN\n";
  const int code = run(user, script, trace, user.path(QStringLiteral("unused.dxf")));
  const QStringList shown = user.entries(QStringLiteral("document"), QStringLiteral("commandline"));
  const std::string all = shown.join(QLatin1Char('\n')).toStdString();
  ASSERT_EQ(0, code) << all;
  const QStringList lines = readLines(trace);
  EXPECT_EQ(lines.filter(QStringLiteral("ctab")),
            QStringList({QStringLiteral("ctab first 1 1 Model"), QStringLiteral("ctab set Layout1 1 1"),
                         QStringLiteral("ctab then 1 1 Layout1"), QStringLiteral("ctab set No such layout 1 4"),
                         QStringLiteral("ctab then 1 1 Layout1"), QStringLiteral("ctab set Model 1 1"),
                         QStringLiteral("ctab then 1 1 Model")}))
      << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(shown.filter(QRegularExpression(QStringLiteral("^lisp ctab"))),
            QStringList({QStringLiteral("lisp ctab Model"), QStringLiteral("lisp ctab Layout1"),
                         QStringLiteral("lisp ctab Model")}))
      << all;
}

// A recovery reads a drawing once into a new document of its own and hands
// out the check's counts and messages; a standards file is not read.
TEST(AddinDocumentRun, ARecoveryTakesDrawingsOnly)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/document.xml"), description(QStringLiteral("Document"), kAddin)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("recovered.dxf"));
  const QByteArray script = "LINE 0,0 1,1\n\n_SAVEAS 2018 \"" + drawing.toUtf8() + "\"\n"
                            "OMDOCUMENTRECOVER\n_EXIT\nN\n";
  const int code = run(user, script, trace, drawing);
  const QStringList shown = user.entries(QStringLiteral("document"), QStringLiteral("commandline"));
  ASSERT_EQ(0, code) << shown.join(QLatin1Char('\n')).toStdString();
  const QStringList lines = readLines(trace);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();
  const QStringList recovered = lines.filter(QRegularExpression(QStringLiteral("^recover ")));
  ASSERT_EQ(recovered.size(), 1) << all;
  EXPECT_TRUE(recovered.front().startsWith(QStringLiteral("recover 1 1 0 0 messages "))) << all;
  EXPECT_TRUE(recovered.front().endsWith(QStringLiteral(" documents 2"))) << all;
  EXPECT_TRUE(lines.filter(QStringLiteral("recover.dws")).value(0).startsWith(QStringLiteral("recover.dws 0 "))) << all;
  EXPECT_TRUE(lines.filter(QStringLiteral("recover.dws")).value(0).endsWith(QStringLiteral(" documents 2"))) << all;
}
