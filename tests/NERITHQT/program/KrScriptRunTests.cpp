// Scripts run by the built program as a person runs them, ombrel -nologo -b
// script, offscreen: the drawing a script makes is saved and read back by an
// independent DXF reader, and what the command line showed is read from the
// program's test log.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextCodec>

#include <csignal>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kDxfCheck = QStringLiteral(OMBREL_SHARED_DIR) + QStringLiteral("/tools/dxf-check");

bool writeFile(const QString& path, const QByteArray& bytes)
{
  QFile file(path);
  return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The independent reader's summary of a drawing file; empty when it could not run.
QJsonObject dxfCheck(const QString& path)
{
  QProcess check;
  check.start(kDxfCheck, QStringList() << path);
  if (!check.waitForFinished(60000))
    return QJsonObject();
  return QJsonDocument::fromJson(check.readAllStandardOutput()).object();
}

QJsonObject modelCounts(const QJsonObject& summary)
{
  return summary.value(QStringLiteral("layouts")).toObject().value(QStringLiteral("Model")).toObject();
}

// A script run: the user, the script and the process, stopped at the end of the test.
class ScriptRun
{
public:
  explicit ScriptRun(const QString& name) : m_name(name) {}
  ~ScriptRun()
  {
    if (m_process.state() != QProcess::NotRunning)
    {
      m_process.kill();
      m_process.waitForFinished();
    }
  }

  QString path(const QString& file) const { return m_user.path(file); }
  QString saved() const { return path(m_name + QStringLiteral(".dxf")); }

  // Runs the script to the end of the process; the exit code, negative when it did not end.
  int runToEnd(const QByteArray& script, int timeoutMs = 60000)
  {
    if (!start(script))
      return -1000;
    if (!m_process.waitForFinished(timeoutMs))
      return -1001;
    return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -1002;
  }

  bool start(const QByteArray& script)
  {
    const QString scriptPath = path(m_name + QStringLiteral(".scr"));
    if (!writeFile(scriptPath, script))
      return false;
    m_process.setProcessEnvironment(m_user.environment(m_name, false));
    m_process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << scriptPath);
    return m_process.waitForStarted(10000);
  }

  // Waits for a command-line line of the test log that contains the text.
  bool waitForLine(const QString& text, int timeoutMs = 30000)
  {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < timeoutMs)
    {
      if (commandLine().filter(text).size() > 0)
        return true;
      QThread::msleep(20);
    }
    return false;
  }

  QStringList commandLine() const { return m_user.entries(m_name, QStringLiteral("commandline")); }
  QStringList messageBoxes() const { return m_user.entries(m_name, QStringLiteral("messagebox")); }
  QString shownText() const { return commandLine().join(QLatin1Char('\n')); }

  // Ends a program that stays running, as the window system's close would;
  // a program ended by SIGTERM exits with kTerminated.
  int terminate()
  {
    m_process.terminate();
    if (!m_process.waitForFinished(30000))
      return -1001;
    return m_process.exitCode();
  }

private:
  ProgramUser m_user;
  QString m_name;
  QProcess m_process;
};

// The exit code of a program ended by SIGTERM.
const int kTerminated = 128 + SIGTERM;

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }

// Lines (two from one LINE), a closed polyline, a circle and an arc by typed
// coordinates; a further line undone with U.
QByteArray drawingScript(const QString& saveAs, const QByteArray& comment = QByteArray())
{
  return comment + "LINE 0,0 100,0 @0,50\n\n" + comment + "PLINE 0,100 50,100 50,150 C\n" +
         "CIRCLE 200,200 25\n" + "ARC 300,0 350,50 400,0\n" + comment + "LINE 500,500 600,600\n\n" + "U\n" +
         "_SAVEAS 2018 " + quoted(saveAs) + "\n" + "_EXIT\n";
}
} // namespace

TEST(ScriptRun, DrawsUndoesSavesAndExitsByItself)
{
  ScriptRun run(QStringLiteral("draw"));
  ASSERT_EQ(0, run.runToEnd(drawingScript(run.saved()))) << run.shownText().toStdString();
  ASSERT_TRUE(QFileInfo::exists(run.saved())) << run.shownText().toStdString();

  const QJsonObject summary = dxfCheck(run.saved());
  ASSERT_FALSE(summary.isEmpty());
  EXPECT_FALSE(summary.contains(QStringLiteral("error"))) << QJsonDocument(summary).toJson().toStdString();
  EXPECT_EQ(0, summary.value(QStringLiteral("audit_errors")).toInt());
  EXPECT_EQ(QStringLiteral("AC1032"), summary.value(QStringLiteral("dxfversion")).toString());
  const QJsonObject model = modelCounts(summary);
  EXPECT_EQ(2, model.value(QStringLiteral("LINE")).toInt());
  EXPECT_EQ(1, model.value(QStringLiteral("LWPOLYLINE")).toInt());
  EXPECT_EQ(1, model.value(QStringLiteral("CIRCLE")).toInt());
  EXPECT_EQ(1, model.value(QStringLiteral("ARC")).toInt());
  EXPECT_EQ(4, model.size()) << QJsonDocument(model).toJson().toStdString();
  EXPECT_TRUE(run.messageBoxes().isEmpty());
}

// The same drawing from scripts written in other ways: comments, other encodings.
TEST(ScriptRun, CommentsAndEncodingsGiveTheSameDrawing)
{
  struct Case
  {
    const char* name;
    const char* codec; // null: UTF-8 without a byte-order mark
    QByteArray comment;
  };
  const Case cases[] = {
      {"comments", nullptr, "; a comment line, with LINE 9,9 in it\n"},
      {"utf16le", "UTF-16LE", QByteArray()},
      {"utf16be", "UTF-16BE", "; comment\n"},
  };
  for (const Case& c : cases)
  {
    ScriptRun run(QString::fromLatin1(c.name));
    QByteArray script = drawingScript(run.saved(), c.comment);
    if (c.codec)
    {
      QTextCodec* codec = QTextCodec::codecForName(c.codec);
      ASSERT_NE(nullptr, codec);
      const QString text = QString::fromUtf8(script);
      QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
      const QByteArray mark = QByteArray(c.codec) == "UTF-16LE" ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
      script = mark + codec->fromUnicode(text.constData(), text.size(), &state);
    }
    ASSERT_EQ(0, run.runToEnd(script)) << c.name << ": " << run.shownText().toStdString();
    const QJsonObject model = modelCounts(dxfCheck(run.saved()));
    EXPECT_EQ(2, model.value(QStringLiteral("LINE")).toInt()) << c.name;
    EXPECT_EQ(1, model.value(QStringLiteral("LWPOLYLINE")).toInt()) << c.name;
    EXPECT_EQ(1, model.value(QStringLiteral("CIRCLE")).toInt()) << c.name;
    EXPECT_EQ(1, model.value(QStringLiteral("ARC")).toInt()) << c.name;
  }
}

// A refused value is reported and asked again; the next line answers it.
TEST(ScriptRun, ARefusedValueIsAskedAgain)
{
  ScriptRun run(QStringLiteral("refused"));
  const QByteArray script = "CIRCLE 0,0 abc 5\n_SAVEAS 2018 " + quoted(run.saved()) + "\n_EXIT\n";
  ASSERT_EQ(0, run.runToEnd(script)) << run.shownText().toStdString();
  EXPECT_EQ(1, modelCounts(dxfCheck(run.saved())).value(QStringLiteral("CIRCLE")).toInt());
  // CIRCLE's radius prompt offers Diameter, hence the keyword form of the message.
  EXPECT_TRUE(run.shownText().contains(QStringLiteral("Requires valid numeric distance or second point, or option keyword.")))
      << run.shownText().toStdString();
}

// An unknown command and a cancelled prompt end the script: the rest of it is
// dropped, the program stays for the person at the command line.
TEST(ScriptRun, AnUnknownCommandOrACancelEndsTheScript)
{
  struct Case
  {
    const char* name;
    QByteArray stop;
    QString shown;
  };
  const Case cases[] = {
      {"unknown", "FOO\n", QStringLiteral("Unrecognized command FOO. Press F1 for help.")},
      {"cancel", "LINE 0,0 ^C\n", QStringLiteral("*Cancel*")},
  };
  for (const Case& c : cases)
  {
    ScriptRun run(QString::fromLatin1(c.name));
    const QByteArray script = "POINT 1,1\n" + c.stop + "_SAVEAS 2018 " + quoted(run.saved()) + "\n_EXIT\n";
    ASSERT_TRUE(run.start(script));
    EXPECT_TRUE(run.waitForLine(c.shown)) << c.name << ": " << run.shownText().toStdString();
    QThread::msleep(500);
    EXPECT_FALSE(QFileInfo::exists(run.saved())) << c.name;
    EXPECT_EQ(kTerminated, run.terminate()) << c.name;
  }
}

// A script never waits for a person: "save changes?" is asked in its typed form.
TEST(ScriptRun, QuestionsAreTypedNotDialogs)
{
  ScriptRun run(QStringLiteral("questions"));
  ASSERT_EQ(0, run.runToEnd("LINE 0,0 1,1\n\n_EXIT\nN\n")) << run.shownText().toStdString();
  EXPECT_TRUE(run.messageBoxes().isEmpty()) << run.messageBoxes().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(run.shownText().contains(QStringLiteral("Save changes to Drawing1.dxf?")))
      << run.shownText().toStdString();
}

// The settings dialogs' commands exist; in a script they show no dialog,
// say so (the page number of +DRAFTINGOPTIONS still taken), and the script
// goes on to draw and save.
TEST(ScriptRun, SettingsDialogCommandsSayTheyShowNoDialogAndTheScriptGoesOn)
{
  ScriptRun run(QStringLiteral("dialogs"));
  const QByteArray script = "OPTIONS\nDSETTINGS\nTOOLBARS\nCUSTOMIZE\nLINEWEIGHT\n+DRAFTINGOPTIONS 3\nLINE 0,0 10,0\n\n"
                            "_SAVEAS 2018 " +
                            quoted(run.saved()) + "\n_EXIT\n";
  ASSERT_EQ(0, run.runToEnd(script)) << run.shownText().toStdString();
  for (const char* name : {"OPTIONS", "DSETTINGS", "TOOLBARS", "CUSTOMIZE", "LINEWEIGHT", "+DRAFTINGOPTIONS"})
    EXPECT_TRUE(run.shownText().contains(QStringLiteral("%1 opens a dialog, which a script does not show.")
                                             .arg(QString::fromLatin1(name))))
        << name << ": " << run.shownText().toStdString();
  EXPECT_FALSE(run.shownText().contains(QStringLiteral("Unrecognized command")));
  EXPECT_EQ(1, modelCounts(dxfCheck(run.saved())).value(QStringLiteral("LINE")).toInt()) << run.shownText().toStdString();
}

namespace
{
// "name:tab order" of each sheet of a DXF file, in the file's order of its layouts.
QStringList sheetsInFile(const QString& path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QStringList();
  const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
  QStringList sheets;
  for (int i = 0; i + 1 < lines.size(); i += 2)
  {
    if (lines[i].trimmed() != QLatin1String("100") || lines[i + 1].trimmed() != QLatin1String("AcDbLayout"))
      continue;
    QString name, order;
    for (int j = i + 2; j + 1 < lines.size() && lines[j].trimmed() != QLatin1String("0"); j += 2)
    {
      if (lines[j].trimmed() == QLatin1String("1"))
        name = lines[j + 1].trimmed();
      else if (lines[j].trimmed() == QLatin1String("71"))
        order = lines[j + 1].trimmed();
    }
    if (order != QLatin1String("0"))
      sheets << name + QLatin1Char(':') + order;
  }
  sheets.sort();
  return sheets;
}
} // namespace

// The sheet command typed in a script: sheets made, renamed, copied with
// their entities and moved; the saved file holds them in that tab order.
TEST(ScriptRun, SheetsAreMadeRenamedCopiedAndMoved)
{
  ScriptRun run(QStringLiteral("sheets"));
  const QByteArray script = "_.SHEET_CONTROL _NEW Plan\n"
                            "_.SHEET_CONTROL _ACTIVATE Plan\n"
                            "LINE 0,0 10,10\n\n"
                            "_.SHEET_CONTROL _ACTIVATE Model\n"
                            "CIRCLE 0,0 5\n"
                            "_.SHEET_CONTROL _RENAME Layout1 Elevation\n"
                            "_.SHEET_CONTROL _COPY Plan PlanCopy 1\n"
                            "_.SHEET_CONTROL _TABORDER Elevation 3\n"
                            "_SAVEAS 2018 " + quoted(run.saved()) + "\n_EXIT\n";
  ASSERT_EQ(0, run.runToEnd(script)) << run.shownText().toStdString();
  ASSERT_TRUE(QFileInfo::exists(run.saved())) << run.shownText().toStdString();
  EXPECT_EQ((QStringList{"Elevation:3", "Plan:2", "PlanCopy:1"}), sheetsInFile(run.saved()));

  const QJsonObject summary = dxfCheck(run.saved());
  ASSERT_FALSE(summary.isEmpty());
  EXPECT_EQ(0, summary.value(QStringLiteral("audit_errors")).toInt()) << QJsonDocument(summary).toJson().toStdString();
  const QJsonObject layouts = summary.value(QStringLiteral("layouts")).toObject();
  EXPECT_EQ((QStringList{"Elevation", "Model", "Plan", "PlanCopy"}), layouts.keys());
  EXPECT_EQ(1, layouts.value(QStringLiteral("Plan")).toObject().value(QStringLiteral("LINE")).toInt());
  EXPECT_EQ(1, layouts.value(QStringLiteral("PlanCopy")).toObject().value(QStringLiteral("LINE")).toInt());
  EXPECT_EQ(1, layouts.value(QStringLiteral("Model")).toObject().value(QStringLiteral("CIRCLE")).toInt());
}

// The usual aliases are shipped: L and C draw, and a name that is neither a
// command nor an alias is reported (which ends the script).
TEST(ScriptRun, AliasesNameTheirCommands)
{
  ScriptRun run(QStringLiteral("aliases"));
  const QByteArray script = "L 0,0 10,0\n\nc 5,5 2\n_SAVEAS 2018 " + quoted(run.saved()) + "\nQQ\n_EXIT\n";
  ASSERT_TRUE(run.start(script));
  ASSERT_TRUE(run.waitForLine(QStringLiteral("Unrecognized command QQ."))) << run.shownText().toStdString();
  const QJsonObject model = modelCounts(dxfCheck(run.saved()));
  EXPECT_EQ(1, model.value(QStringLiteral("LINE")).toInt()) << run.shownText().toStdString();
  EXPECT_EQ(1, model.value(QStringLiteral("CIRCLE")).toInt()) << run.shownText().toStdString();
  // The command reached through its alias shows its own name.
  EXPECT_TRUE(run.commandLine().contains(QStringLiteral("LINE"))) << run.shownText().toStdString();
  EXPECT_EQ(kTerminated, run.terminate());
}

// SCRIPT runs another script in the place of the rest of this one; RSCRIPT
// runs the last script again from its start (here until LISP ends the program).
TEST(ScriptRun, ScriptAndRscriptRunScriptFiles)
{
  ScriptRun run(QStringLiteral("rscript"));
  const QString loop = run.path(QStringLiteral("loop.scr"));
  const QByteArray loopText = "(setq n (1+ n))\nCIRCLE 0,0 5\n"
                              "(if (= n 3) (progn (command \"_SAVEAS\" \"2018\" " +
                              quoted(run.saved()) + ") (command \"_EXIT\")))\nRSCRIPT\n";
  ASSERT_TRUE(writeFile(loop, loopText));
  const QByteArray script = "(setq n 0)\nSCRIPT " + quoted(loop) + "\nLINE 0,0 1,1\n\n";
  ASSERT_EQ(0, run.runToEnd(script)) << run.shownText().toStdString();
  const QJsonObject model = modelCounts(dxfCheck(run.saved()));
  EXPECT_EQ(3, model.value(QStringLiteral("CIRCLE")).toInt()) << run.shownText().toStdString();
  EXPECT_EQ(0, model.value(QStringLiteral("LINE")).toInt()) << "the rest of the first script was dropped";
}

// A drawing opened by a script goes on with the script: its commands draw in
// the opened drawing, files named in quotes are saved without dialogs, and an
// unknown command still ends the script.
TEST(ScriptRun, AnOpenedDrawingGoesOnWithTheScript)
{
  ScriptRun first(QStringLiteral("first"));
  const QString opened = first.path(QStringLiteral("opened drawing.dxf"));
  ASSERT_EQ(0, first.runToEnd("LINE 0,0 10,0\n\n_SAVEAS 2018 " + quoted(opened) + "\n_EXIT\n"))
      << first.shownText().toStdString();

  ScriptRun run(QStringLiteral("open"));
  const QByteArray open = "_OPEN " + quoted(opened) + "\nCIRCLE 0,0 5\n";
  ASSERT_EQ(0, run.runToEnd(open + "_SAVEAS 2018 " + quoted(run.saved()) + "\n_EXIT\n"))
      << run.shownText().toStdString();
  const QJsonObject model = modelCounts(dxfCheck(run.saved()));
  EXPECT_EQ(1, model.value(QStringLiteral("LINE")).toInt()) << run.shownText().toStdString();
  EXPECT_EQ(1, model.value(QStringLiteral("CIRCLE")).toInt()) << run.shownText().toStdString();
  EXPECT_TRUE(run.messageBoxes().isEmpty()) << run.messageBoxes().join(QLatin1Char('\n')).toStdString();

  ScriptRun stops(QStringLiteral("stops"));
  ASSERT_TRUE(stops.start(open + "FOO\n_SAVEAS 2018 " + quoted(stops.saved()) + "\n_EXIT\n"));
  EXPECT_TRUE(stops.waitForLine(QStringLiteral("Unrecognized command FOO."))) << stops.shownText().toStdString();
  QThread::msleep(500);
  EXPECT_FALSE(QFileInfo::exists(stops.saved())) << "the script ended at the unknown command";
  EXPECT_EQ(kTerminated, stops.terminate());
}

// _REPEAT sends each finished command again until a cancel: the script's ^C
// ends the repetition and the script; a program repeating a command that
// never waits ends on SIGTERM.
TEST(ScriptRun, RepetitionEndsAtACancelAndAtTermination)
{
  ScriptRun cancelled(QStringLiteral("repeatcancel"));
  ASSERT_TRUE(cancelled.start("_REPEAT\nLINE 0,0 10,0\n\n^C\n"));
  ASSERT_TRUE(cancelled.waitForLine(QStringLiteral("*Cancel*"))) << cancelled.shownText().toStdString();
  QThread::msleep(500);
  const int shown = cancelled.commandLine().size();
  QThread::msleep(500);
  EXPECT_EQ(shown, cancelled.commandLine().size()) << "nothing runs after the cancel";
  EXPECT_EQ(kTerminated, cancelled.terminate()) << cancelled.shownText().right(2000).toStdString();

  ScriptRun endless(QStringLiteral("repeatregen"));
  ASSERT_TRUE(endless.start("_REPEAT\nREGEN\n"));
  ASSERT_TRUE(endless.waitForLine(QStringLiteral("REGEN"))) << endless.shownText().toStdString();
  QThread::msleep(300);
  EXPECT_EQ(kTerminated, endless.terminate());
}
