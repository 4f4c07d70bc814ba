// Action macros in scripts run by the built program (ombrel -nologo -b,
// offscreen): recorded, written to ACTPATH, loaded by the next run, played
// on a new drawing and undone as one step; the drawings are read back with
// ezdxf. Hostile macro files in ACTPATH are told and set aside, and a long
// playback ends with a termination signal.
#include "../actionrecorder/DeepMacroFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QDomDocument>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <csignal>
#include <sys/types.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kPython = QStringLiteral("/usr/bin/python3");

const char* const kCountEntities = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
print(json.dumps({"lines": len(msp.query("LINE")), "circles": len(msp.query("CIRCLE")),
                  "starts": [[e.dxf.start.x, e.dxf.start.y] for e in msp.query("LINE")]}))
)";

int runScript(const ProgramUser& user, const QString& name, const QByteArray& script)
{
  const QString scriptPath = user.path(name + QStringLiteral(".scr"));
  QFile file(scriptPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
    return -1000;
  file.close();
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  return runToEnd(process, kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << scriptPath,
                  90000);
}

QJsonObject countsOf(const QString& path, QString& error)
{
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c") << QString::fromUtf8(kCountEntities) << path);
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
  {
    error = QString::fromUtf8(python.readAllStandardError());
    return QJsonObject();
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QDomElement rootOf(const QString& path)
{
  QFile file(path);
  QDomDocument document;
  if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
    return QDomElement();
  return document.documentElement();
}

// The "action" children of the element.
QList<QDomElement> actionsOf(const QDomElement& element)
{
  QList<QDomElement> found;
  for (QDomElement e = element.firstChildElement(QStringLiteral("action")); !e.isNull();
       e = e.nextSiblingElement(QStringLiteral("action")))
    found << e;
  return found;
}

bool holdsCommand(const QDomElement& element, const QString& name)
{
  for (const QDomElement& action : actionsOf(element))
    if (action.attribute(QStringLiteral("name")).compare(name, Qt::CaseInsensitive) == 0 || holdsCommand(action, name))
      return true;
  return false;
}

QString log(const ProgramUser& user, const QString& name)
{
  return user.log(name).join(QLatin1Char('\n'));
}

class MacroScriptRun : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!QFileInfo::exists(kPython))
      GTEST_SKIP() << "no /usr/bin/python3";
    m_actions = m_user.path(QStringLiteral("actions"));
  }
  QByteArray quoted(const QString& path) const { return "\"" + path.toUtf8() + "\""; }
  QString macroFile(const char* name) const { return m_actions + QLatin1Char('/') + QLatin1String(name) + ".am"; }

  ProgramUser m_user;
  QString m_actions;
};

// Two commands recorded, the macro file as the format gives it, and a
// second recording in the same run that does not begin with a stale stop.
TEST_F(MacroScriptRun, RecordTwiceWritesTheMacrosWithoutTheStopCommand)
{
  const QByteArray script = "ACTPATH " + m_actions.toUtf8() + "\n"
                            "_RECORDMACRO\n"
                            "LINE 0,0 10,10 \n"
                            "CIRCLE 5,5 2\n"
                            "_STOPMACRO M1\n"
                            "_RECORDMACRO\n"
                            "CIRCLE 1,1 1\n"
                            "_STOPMACRO M2\n"
                            "_EXIT N\n";
  ASSERT_EQ(0, runScript(m_user, QStringLiteral("record"), script)) << log(m_user, QStringLiteral("record")).toStdString();
  const QDomElement m1 = rootOf(macroFile("M1"));
  ASSERT_FALSE(m1.isNull()) << log(m_user, QStringLiteral("record")).toStdString();
  EXPECT_EQ(QStringLiteral("macro"), m1.tagName());
  EXPECT_EQ(QStringLiteral("M1"), m1.attribute(QStringLiteral("name")));
  const QList<QDomElement> commands = actionsOf(m1);
  ASSERT_EQ(2, commands.size());
  EXPECT_EQ(QStringLiteral("LINE"), commands[0].attribute(QStringLiteral("name")));
  EXPECT_EQ(QStringLiteral("CIRCLE"), commands[1].attribute(QStringLiteral("name")));
  for (const QDomElement& command : commands)
  {
    EXPECT_EQ(QStringLiteral("command"), command.attribute(QStringLiteral("type")));
    ASSERT_FALSE(actionsOf(command).isEmpty());
    for (const QDomElement& input : actionsOf(command))
      EXPECT_EQ(QStringLiteral("input"), input.attribute(QStringLiteral("type")));
  }
  const QDomElement first = actionsOf(commands[0]).first();
  EXPECT_EQ(QStringLiteral("0"), first.attribute(QStringLiteral("mode")));
  EXPECT_EQ(QStringLiteral("5100"), first.attribute(QStringLiteral("return_status")));
  EXPECT_EQ(QByteArray::fromHex("00001391000000000000000000000000000000000000000000000000"),
            QByteArray::fromBase64(first.attribute(QStringLiteral("result")).toLatin1()));
  EXPECT_FALSE(holdsCommand(m1, QStringLiteral("STOPMACRO")));
  EXPECT_FALSE(holdsCommand(m1, QStringLiteral("RECORDMACRO")));

  const QDomElement m2 = rootOf(macroFile("M2"));
  ASSERT_FALSE(m2.isNull());
  ASSERT_EQ(1, actionsOf(m2).size());
  EXPECT_EQ(QStringLiteral("CIRCLE"), actionsOf(m2).first().attribute(QStringLiteral("name")));
  EXPECT_FALSE(holdsCommand(m2, QStringLiteral("STOPMACRO")));
}

// The next run of the program loads the macro from ACTPATH and plays it as a
// command on a new drawing; undone, everything it drew goes at once.
TEST_F(MacroScriptRun, PlayedOnANewDrawingAndUndoneAsOneStep)
{
  const QByteArray record = "ACTPATH " + m_actions.toUtf8() + "\n_RECORDMACRO\nLINE 0,0 10,10 \nCIRCLE 5,5 2\n"
                            "_STOPMACRO M1\n_EXIT N\n";
  ASSERT_EQ(0, runScript(m_user, QStringLiteral("record"), record)) << log(m_user, QStringLiteral("record")).toStdString();
  ASSERT_TRUE(QFileInfo::exists(macroFile("M1")));
  struct Case
  {
    const char* name;
    const char* undo;
    int lines, circles;
  };
  for (const Case& c : {Case{"play", "", 1, 1}, Case{"undo", "_UNDO 1\n", 0, 0}})
  {
    const QString saved = m_user.path(QLatin1String(c.name) + QStringLiteral(".dxf"));
    const QByteArray script = QByteArray("M1\n") + c.undo + "_SAVEAS 2018 " + quoted(saved) + "\n_EXIT N\n";
    ASSERT_EQ(0, runScript(m_user, QLatin1String(c.name), script)) << log(m_user, QLatin1String(c.name)).toStdString();
    const QString written = m_user.entries(QLatin1String(c.name), QStringLiteral("commandline")).join(QLatin1Char('\n'));
    EXPECT_TRUE(written.contains(QStringLiteral("** Play of \"M1\" macro completed. **"))) << written.toStdString();
    QString error;
    const QJsonObject counts = countsOf(saved, error);
    ASSERT_FALSE(counts.isEmpty()) << c.name << " " << error.toStdString() << written.toStdString();
    EXPECT_EQ(c.lines, counts.value(QStringLiteral("lines")).toInt()) << c.name;
    EXPECT_EQ(c.circles, counts.value(QStringLiteral("circles")).toInt()) << c.name;
  }
}

// A window selection is recorded with its two corners and plays on the next
// drawing: only the line inside the window goes.
TEST_F(MacroScriptRun, AWindowSelectionIsRecordedAndPlayed)
{
  const QByteArray record = "ACTPATH " + m_actions.toUtf8() + "\nLINE 0,0 10,0 \n_RECORDMACRO\n"
                            "ERASE W -1,-1 20,20 \n_STOPMACRO E1\n_EXIT N\n";
  ASSERT_EQ(0, runScript(m_user, QStringLiteral("record"), record)) << log(m_user, QStringLiteral("record")).toStdString();
  const QDomElement e1 = rootOf(macroFile("E1"));
  ASSERT_EQ(1, actionsOf(e1).size());
  const QDomElement selection = actionsOf(actionsOf(e1).first()).value(0);
  EXPECT_EQ(QStringLiteral("selection"), selection.attribute(QStringLiteral("type")));
  const QDomElement step = selection.firstChildElement(QStringLiteral("interaction"));
  EXPECT_EQ(QStringLiteral("2"), step.attribute(QStringLiteral("mode")));
  EXPECT_EQ(2, step.elementsByTagName(QStringLiteral("point")).size());

  const QString saved = m_user.path(QStringLiteral("erased.dxf"));
  const QByteArray play = "LINE 0,0 10,0 \nLINE 100,100 110,100 \nE1\n_SAVEAS 2018 " + quoted(saved) + "\n_EXIT N\n";
  ASSERT_EQ(0, runScript(m_user, QStringLiteral("play"), play)) << log(m_user, QStringLiteral("play")).toStdString();
  QString error;
  const QJsonObject counts = countsOf(saved, error);
  ASSERT_FALSE(counts.isEmpty()) << error.toStdString();
  ASSERT_EQ(1, counts.value(QStringLiteral("lines")).toInt());
  EXPECT_EQ(100.0, counts.value(QStringLiteral("starts")).toArray().at(0).toArray().at(0).toDouble());
}

using deep_macros::fileDepth;
using deep_macros::nestedMacro;
using deep_macros::writeFile;

// A first run sets ACTPATH, which the next runs read their macros from.
class MacroFolderRun : public MacroScriptRun
{
protected:
  void SetUp() override
  {
    MacroScriptRun::SetUp();
    if (IsSkipped())
      return;
    ASSERT_EQ(0, runScript(m_user, QStringLiteral("actpath"), "ACTPATH " + m_actions.toUtf8() + "\n_EXIT N\n"))
        << log(m_user, QStringLiteral("actpath")).toStdString();
    ASSERT_TRUE(QDir().mkpath(m_actions));
  }
};

// Nesting that crashed every start (30,000 levels) and every exit (10,000),
// a 60 MB file that made each start slow and large, and a file cut short:
// the start goes on, each is named at the command line with its reason and
// kept as ".bad", so that the next start is clean. The deepest macro the
// limits allow is a command and is written back whole at the exit.
TEST_F(MacroFolderRun, HostileMacroFilesAreToldAndSetAside)
{
  struct Case
  {
    const char* file;
    QByteArray text;
    qint64 size; // the file's size when it is made larger than its text
    const char* reason;
  };
  const Case cases[] = {
      {"deep30000.am", nestedMacro("Deep30000", 30000), 0, "nested deeper than 256 levels"},
      {"deep10000.am", nestedMacro("Deep10000", 10000), 0, "nested deeper than 256 levels"},
      {"large.am", "<macro name=\"Large\">", 60 * 1024 * 1024, "larger than 16 MB"},
      {"cut.am", "<macro name=\"Cut\"><action type=\"command\" name=\"LINE\">", 0, "Premature end of document"},
  };
  for (const Case& c : cases)
  {
    const QString path = m_actions + QLatin1Char('/') + QLatin1String(c.file);
    ASSERT_TRUE(writeFile(path, c.text));
    ASSERT_TRUE(c.size == 0 || QFile::resize(path, c.size));
  }
  const QString deepest = macroFile("Deepest");
  ASSERT_TRUE(writeFile(deepest, nestedMacro("Deepest", 255)));

  ASSERT_EQ(0, runScript(m_user, QStringLiteral("start"), "(princ \"ready\")\n_EXIT N\n"))
      << "the start and the exit survive: " << log(m_user, QStringLiteral("start")).toStdString();
  const QString shown = m_user.entries(QStringLiteral("start"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.file);
    const QString path = m_actions + QLatin1Char('/') + QLatin1String(c.file);
    const QString told = QStringLiteral("The action macro file \"%1\" was not read: ").arg(path);
    const int at = shown.indexOf(told);
    ASSERT_GE(at, 0) << shown.toStdString();
    const QString line = shown.mid(at).section(QLatin1Char('\n'), 0, 0);
    EXPECT_TRUE(line.contains(QLatin1String(c.reason))) << line.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("It was kept as \"%1.bad\".").arg(path))) << shown.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path));
    EXPECT_TRUE(QFileInfo::exists(path + QStringLiteral(".bad")));
  }
  EXPECT_EQ(256, fileDepth(deepest)) << "written back whole at the exit";

  ASSERT_EQ(0, runScript(m_user, QStringLiteral("next"), "Deepest\n_EXIT N\n"))
      << log(m_user, QStringLiteral("next")).toStdString();
  const QString next = m_user.entries(QStringLiteral("next"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_FALSE(next.contains(QStringLiteral("was not read"))) << "the next start is clean: " << next.toStdString();
  EXPECT_TRUE(next.contains(QStringLiteral("** Play of \"Deepest\" macro completed. **"))) << next.toStdString();
}

// A macro that plays for minutes ends with a termination signal: playback
// stops at the next record and the program ends through its normal shutdown.
TEST_F(MacroFolderRun, ATerminationSignalEndsALongPlayback)
{
  QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<macro name=\"Long\">\n";
  for (int i = 0; i < 200000; ++i)
    text += "<action type=\"command\" name=\"REDRAW\"/>\n";
  ASSERT_TRUE(writeFile(macroFile("Long"), text + "</macro>\n"));
  const QString script = m_user.path(QStringLiteral("long.scr"));
  ASSERT_TRUE(writeFile(script, "Long\n(princ \"after\")\n_EXIT N\n"));
  QProcess process;
  process.setProcessEnvironment(m_user.environment(QStringLiteral("long"), false));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script);
  ASSERT_TRUE(process.waitForStarted(10000));
  // Playing: the command line has shown some hundreds of the records.
  QElapsedTimer started;
  started.start();
  while (m_user.entries(QStringLiteral("long"), QStringLiteral("commandline")).size() < 500 && started.elapsed() < 60000)
    QThread::msleep(50);
  ASSERT_EQ(QProcess::Running, process.state()) << "the macro plays";
  ::kill(pid_t(process.processId()), SIGTERM);
  QElapsedTimer ending;
  ending.start();
  const bool ended = process.waitForFinished(30000);
  if (!ended)
  {
    process.kill();
    process.waitForFinished();
  }
  ASSERT_TRUE(ended) << "a termination signal ends the playback";
  EXPECT_LT(ending.elapsed(), 10000) << "within a few seconds";
  EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
  EXPECT_EQ(128 + SIGTERM, process.exitCode()) << "the normal shutdown, with the code of an end by that signal";
  const QString shown = m_user.entries(QStringLiteral("long"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_FALSE(shown.contains(QStringLiteral("macro completed"))) << shown.right(1000).toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("after"))) << "the rest of the script is dropped";
}
} // namespace
