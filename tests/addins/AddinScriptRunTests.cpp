// The sample add-in in a script run of the built program (offscreen, private
// XDG folders): its description in the user's "addinConfigs" folder loads it
// at start-up; its command draws through RunCommand, its LISP function
// answers, a load of a missing library answers nil, the end disconnects it,
// and a description others may write is refused with a line in the log.
// Its append hook and its command OMSAMPLEDRAW see the drawing's lines
// through the object model's wrappers; ezdxf reads what they saved.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kDxfCheck = QStringLiteral(OMBREL_SHARED_DIR) + QStringLiteral("/tools/dxf-check");
const QString kSample = QStringLiteral(OMBREL_SAMPLE_ADDIN);

QJsonObject dxfCheck(const QString& path)
{
  QProcess check;
  check.start(kDxfCheck, QStringList() << path);
  if (!check.waitForFinished(60000))
    return QJsonObject();
  return QJsonDocument::fromJson(check.readAllStandardOutput()).object();
}

// The lines of a drawing file as sorted "layer x1,y1 x2,y2" rows, read by ezdxf.
QStringList linesOf(const QString& path)
{
  const char* script = "import ezdxf, sys\n"
                       "doc = ezdxf.readfile(sys.argv[1])\n"
                       "for e in doc.modelspace().query('LINE'):\n"
                       "    s, t = e.dxf.start, e.dxf.end\n"
                       "    print('%s %g,%g %g,%g' % (e.dxf.layer, s.x, s.y, t.x, t.y))\n";
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
    return {QStringLiteral("unreadable: ") + QString::fromLocal8Bit(reader.readAllStandardError())};
  QStringList rows = QString::fromLocal8Bit(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  rows.sort();
  return rows;
}

// The trace rows of the appended lines, their handles replaced by "H" once
// checked to be hexadecimal.
QStringList appendedLines(const QStringList& lines)
{
  static const QRegularExpression handle(QStringLiteral("^(appended a line \\d+) [0-9a-f]+ "));
  QStringList rows;
  for (QString line : lines.filter(QStringLiteral("appended"))) {
    line.replace(handle, QStringLiteral("\\1 H "));
    rows.append(line);
  }
  return rows;
}

int run(ProgramUser& user, const QString& name, const QByteArray& script, const QString& trace,
        const QString& drawing = QString(), const QString& commandText = QString())
{
  const QString path = user.path(name + QStringLiteral(".scr"));
  if (!writeFile(path, script))
    return -1000;
  QProcessEnvironment env = user.environment(name, false);
  env.insert(QStringLiteral("OMBREL_SAMPLE_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_SAMPLE_DRAWING"), drawing);
  if (!commandText.isEmpty())
    env.insert(QStringLiteral("OMBREL_SAMPLE_RUN"), commandText);
  env.insert(QStringLiteral("OMBREL_SAMPLE_FILE"), user.path(QStringLiteral("saved.dxf")));
  if (name.startsWith(QLatin1String("commands")))
    env.insert(QStringLiteral("OMBREL_SAMPLE_COMMANDS"), QStringLiteral("1"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << path);
  if (!process.waitForFinished(90000)) {
    process.kill();
    process.waitForFinished();
    return -1001;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}
} // namespace

TEST(AddinScriptRun, TheSampleAddinLoadsDrawsAnswersAndDisconnects)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sample.xml"), description(QStringLiteral("Sample"), kSample)));
  const QString open = folder + QStringLiteral("/open.xml");
  ASSERT_TRUE(writeFile(open, description(QStringLiteral("Open"), user.path(QStringLiteral("other.so")))));
  QFile::setPermissions(open, QFile::permissions(open) | QFileDevice::WriteOther);
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString saved = user.path(QStringLiteral("sample.dxf"));
  const QByteArray script = "OMSAMPLE\n"
                            "OMSAMPLEONCE\n"
                            "(princ (strcat \"sum=\" (itoa (omsample-add 1 2))))\n"
                            "(princ (strcat \"load=\" (if (omapiload \"/nonexistent.so\") \"T\" \"nil\")))\n"
                            "(princ (strcat \"again=\" (if (omapiload \"" + kSample.toUtf8() + "\") \"T\" \"nil\")))\n"
                            "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
                            "_EXIT\n";
  const int code = run(user, QStringLiteral("sample"), script, trace);
  const QString shown = user.entries(QStringLiteral("sample"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();

  const QStringList lines = readLines(trace);
  ASSERT_FALSE(lines.isEmpty()) << shown.toStdString();
  EXPECT_TRUE(lines.first().startsWith(QStringLiteral("connected "))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("OMSAMPLE drew"))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(appendedLines(lines), QStringList({QStringLiteral("appended a line 21 H 0 0,0,0 10,10,0 14.1421")}))
      << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(lines.last(), QStringLiteral("disconnected"));
  EXPECT_EQ(lines.filter(QStringLiteral("OMSAMPLEONCE")),
            QStringList({QStringLiteral("OMSAMPLEONCE removed"), QStringLiteral("OMSAMPLEONCE after, command gone")}));
  EXPECT_TRUE(shown.contains(QStringLiteral("sum=3"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("load=nil"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("again=T"))) << "the loaded sample answers T without a second connect";
  EXPECT_EQ(lines.filter(QStringLiteral("connected ")).size(), 1);
  EXPECT_TRUE(shown.contains(QStringLiteral("/nonexistent.so is not a valid add-in."))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(open + QStringLiteral(" refused"))) << shown.toStdString();
  // A menu item given the command's name instead of its user command's ID is refused, and told.
  EXPECT_TRUE(lines.contains(QStringLiteral("ui menu item 1"))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("ui menu item by name 0"))) << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("The menu item \"By name\" is not made: no user command has the ID "
                                            "\"OMSAMPLE\". The user command OMSAMPLE has the ID \"ID_OMSAMPLE\".")))
      << shown.toStdString();

  const QJsonObject summary = dxfCheck(saved);
  ASSERT_FALSE(summary.isEmpty());
  const QJsonObject model =
      summary.value(QStringLiteral("layouts")).toObject().value(QStringLiteral("Model")).toObject();
  EXPECT_EQ(1, model.value(QStringLiteral("LINE")).toInt()) << QJsonDocument(summary).toJson().toStdString();
}

// The add-in guide's minimal add-in, built from the file the guide shows and
// loaded through the description it shows (its library path put in): its
// command draws its line, and its menu item is bound without a word.
TEST(AddinScriptRun, TheReadmesMinimalAddinLoadsAndItsCommandDraws)
{
  ProgramUser user;
  QFile shownDescription(QStringLiteral(OMBREL_HELLO_DESCRIPTION));
  ASSERT_TRUE(shownDescription.open(QIODevice::ReadOnly));
  QByteArray text = shownDescription.readAll();
  static const QRegularExpression path(QStringLiteral("pathname=\"[^\"]*\""));
  text = QString::fromUtf8(text).replace(path, QStringLiteral("pathname=\"%1\"").arg(QStringLiteral(OMBREL_HELLO_ADDIN))).toUtf8();
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/hello.xml"), text));
  const QString saved = user.path(QStringLiteral("hello.dxf"));
  const QByteArray script = "HELLO\n_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n_EXIT\n";
  const int code = run(user, QStringLiteral("hello"), script, user.path(QStringLiteral("trace.txt")));
  const QString shown = user.entries(QStringLiteral("hello"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_EQ(linesOf(saved), QStringList({QStringLiteral("0 0,0 30,40")})) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("is not made"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("not a valid add-in"))) << shown.toStdString();
}

// Every command's start and end reach the add-in with its name and drawing,
// in order, also for a command run inside another.
TEST(AddinScriptRun, TheCommandNoticesComeInOrderWithTheirNames)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sample.xml"), description(QStringLiteral("Sample"), kSample)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QByteArray script = "LINE 0,0 5,5\n\n"
                            "OMSAMPLE\n"
                            "CIRCLE 1,1 3\n"
                            "LINE 1,1 2,2\n\n"
                            "_EXIT\nN\n";
  const int code = run(user, QStringLiteral("commands"), script, trace);
  const QString shown = user.entries(QStringLiteral("commands"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  const QStringList notices = readLines(trace).filter(QRegularExpression(QStringLiteral("^command ")));
  const QStringList expected = {
      QStringLiteral("command pre without a document DOCINIT"), QStringLiteral("command post DOCINIT"),
      QStringLiteral("command pre LOADSCRIPT"), QStringLiteral("command post LOADSCRIPT"),
      QStringLiteral("command pre LINE"),       QStringLiteral("command post LINE"),
      QStringLiteral("command pre OMSAMPLE"),   QStringLiteral("command pre LINE"),
      QStringLiteral("command post LINE"),      QStringLiteral("command post OMSAMPLE"),
      QStringLiteral("command pre CIRCLE"),     QStringLiteral("command post CIRCLE"),
      QStringLiteral("command pre LINE"),       QStringLiteral("command post LINE"),
      QStringLiteral("command pre EXIT"),       QStringLiteral("command post EXIT")};
  EXPECT_EQ(notices.join(QLatin1Char('|')).toStdString(), expected.join(QLatin1Char('|')).toStdString());
}

// An add-in's command text that fails is told as a cancel with its drawing;
// one that closes the last drawing leaves the program running: the drawing's
// LISP functions went with it (they were deleted twice), and the commands run
// after it are told without a document.
TEST(AddinScriptRun, AFailedTextIsACancelAndClosingTheLastDrawingEndsNothing)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sample.xml"), description(QStringLiteral("Sample"), kSample)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString missing = user.path(QStringLiteral("no-such-folder/none.dxf"));
  const QString texts = QStringLiteral("_OPEN \"%1\"\n|_CLOSE N\n|_OPEN \"%1\"\n").arg(missing);
  const int code = run(user, QStringLiteral("commands-close"), "OMSAMPLERUN\n_EXIT\n", trace, QString(), texts);
  const QString shown =
      user.entries(QStringLiteral("commands-close"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  const QStringList notices = readLines(trace).filter(QRegularExpression(QStringLiteral("^command |^OMSAMPLERUN")));
  const QStringList expected = {
      QStringLiteral("command pre OMSAMPLERUN"),
      QStringLiteral("command pre OPEN"),
      QStringLiteral("command cancel OPEN"),
      QStringLiteral("OMSAMPLERUN 0 1"),
      QStringLiteral("command pre CLOSE"),
      QStringLiteral("command post without a document CLOSE"),
      QStringLiteral("OMSAMPLERUN 1 2"),
      QStringLiteral("command pre without a document OPEN"),
      QStringLiteral("command post without a document OPEN"),
      QStringLiteral("OMSAMPLERUN 0 1"),
      QStringLiteral("command post without a document OMSAMPLERUN"),
      QStringLiteral("command pre without a document EXIT"),
      QStringLiteral("command post without a document EXIT")};
  EXPECT_EQ(notices.mid(notices.indexOf(QStringLiteral("command pre OMSAMPLERUN"))).join(QLatin1Char('|')).toStdString(),
            expected.join(QLatin1Char('|')).toStdString());
}

// A typed line reaches the append hook as a line wrapper with its handle,
// layer, box and length; OMSAMPLEDRAW draws, measures, edits and saves a
// line through the wrappers; after U a second save holds the typed line only.
TEST(AddinScriptRun, TheSampleAddinWorksOnTheDrawingThroughItsWrappers)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sample.xml"), description(QStringLiteral("Sample"), kSample)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawn = user.path(QStringLiteral("drawn.dxf"));
  const QString undone = user.path(QStringLiteral("undone.dxf"));
  const QByteArray script = "-LAYER N OMSAMPLE \"\"\n"
                            "LINE 0,0 100,50 \n"
                            "OMSAMPLEDRAW\n"
                            "U\n"
                            "_SAVEAS 2018 \"" + undone.toUtf8() + "\"\n"
                            "_EXIT\n";
  const int code = run(user, QStringLiteral("wrappers"), script, trace, drawn);
  const QString shown = user.entries(QStringLiteral("wrappers"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();

  const QStringList lines = readLines(trace);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(appendedLines(lines), QStringList({QStringLiteral("appended a line 21 H 0 0,0,0 100,50,0 111.8034"),
                                               QStringLiteral("appended a line 21 H 0 0,0,0 100,50,0 111.8034")}))
      << all;
  EXPECT_EQ(lines.filter(QStringLiteral("OMSAMPLEDRAW")),
            QStringList({QStringLiteral("OMSAMPLEDRAW length 111.8034"), QStringLiteral("OMSAMPLEDRAW step 0")}))
      << all;
  const QStringList handles = lines.filter(QStringLiteral("appended a line"));
  ASSERT_EQ(handles.size(), 2) << all;
  EXPECT_NE(handles[0].section(QLatin1Char(' '), 4, 4), handles[1].section(QLatin1Char(' '), 4, 4)) << all;

  EXPECT_EQ(linesOf(drawn), QStringList({QStringLiteral("0 0,0 100,50"), QStringLiteral("OMSAMPLE 10,10 100,50")}))
      << shown.toStdString();
  EXPECT_EQ(linesOf(undone), QStringList({QStringLiteral("0 0,0 100,50")})) << shown.toStdString();
}

// Closing a drawing whose save fails keeps it open with its line; the script
// command runs a script file and fails when the engine refuses the script,
// and RunCommand tells the two apart: a failure's 0 comes with the error 1.
TEST(AddinScriptRun, AFailedSaveKeepsTheDrawingAndARefusedScriptFails)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sample.xml"), description(QStringLiteral("Sample"), kSample)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString kept = user.path(QStringLiteral("kept.dxf"));
  // The script the runner starts takes over from this one: it saves and ends the run.
  const QString good = user.path(QStringLiteral("good.scr"));
  ASSERT_TRUE(writeFile(good, "LINE 1,1 2,2 \n_SAVEAS 2018 \"" + kept.toUtf8() + "\"\n_EXIT\n"));
  const QByteArray script = "LINE 0,0 5,5 \n"
                            "OMSAMPLECLOSE\n"
                            "OMSAMPLERUN\n";
  const QString missing = user.path(QStringLiteral("no-such-folder/none.scr"));
  const QString texts = QStringLiteral("_OMSCRIPTRUNNER %1\n|_OMSCRIPTRUNNER %2\n").arg(missing, good);
  const int code = run(user, QStringLiteral("close"), script, trace, QString(), texts);
  const QString shown = user.entries(QStringLiteral("close"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();

  const QStringList lines = readLines(trace);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();
  // A drawing never saved has no file to save to: the close answers 0 and one drawing stays.
  EXPECT_EQ(lines.filter(QStringLiteral("OMSAMPLECLOSE")), QStringList({QStringLiteral("OMSAMPLECLOSE 0 1 1")})) << all;
  EXPECT_EQ(lines.filter(QStringLiteral("OMSAMPLERUN")),
            QStringList({QStringLiteral("OMSAMPLERUN 0 1"), QStringLiteral("OMSAMPLERUN 1 0")})) << all;
  EXPECT_EQ(linesOf(kept), QStringList({QStringLiteral("0 0,0 5,5"), QStringLiteral("0 1,1 2,2")})) << shown.toStdString();
}

// A saved drawing opened without a window, a new drawing from it as a
// template, a bare template name that is not in the template folder, and
// the drawing recovered.
TEST(AddinScriptRun, DrawingsOpenWithoutAWindowComeFromTemplatesAndAreRecovered)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sample.xml"), description(QStringLiteral("Sample"), kSample)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QByteArray script = "LINE 0,0 5,5 \n"
                            "_SAVEAS 2018 \"" + user.path(QStringLiteral("saved.dxf")).toUtf8() + "\"\n"
                            "OMSAMPLEDOCS\n"
                            "_EXIT\n";
  const int code = run(user, QStringLiteral("documents"), script, trace);
  const QString shown = user.entries(QStringLiteral("documents"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  const QStringList lines = readLines(trace);
  // Held, its path answered, drawings open, new from the file, drawings open, bare name;
  // then the sound drawing recovered: its one entity, no errors, no fixes, a third drawing.
  EXPECT_EQ(lines.filter(QStringLiteral("OMSAMPLEDOCS")),
            QStringList({QStringLiteral("OMSAMPLEDOCS 1 1 1 1 2 0"), QStringLiteral("OMSAMPLEDOCS recovered 1 1 0 0 3")}))
      << lines.join(QLatin1Char('|')).toStdString();
}

// A command text whose command no command answers ends there: the rest of
// it is not run as further commands (0, the error 1), and the next text runs
// as it stands. A new drawing from a template the template folder does not
// hold is made by no command: 1, the error 1.
TEST(AddinScriptRun, ACommandTextWhoseCommandIsRefusedEndsThere)
{
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sample.xml"), description(QStringLiteral("Sample"), kSample)));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString saved = user.path(QStringLiteral("refused.dxf"));
  const QByteArray script = "OMSAMPLERUN\n"
                            "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
                            "_EXIT\n";
  const QString texts = QStringLiteral("_NOSUCHCOMMAND _LINE 0,0 7,7  |_LINE 1,1 3,3  |NEW nosuch.dwt");
  const int code = run(user, QStringLiteral("refused"), script, trace, QString(), texts);
  const QString shown = user.entries(QStringLiteral("refused"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  const QStringList lines = readLines(trace);
  EXPECT_EQ(lines.filter(QStringLiteral("OMSAMPLERUN")),
            QStringList({QStringLiteral("OMSAMPLERUN 0 1"), QStringLiteral("OMSAMPLERUN 1 0"),
                         QStringLiteral("OMSAMPLERUN 1 1")}))
      << lines.join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(linesOf(saved), QStringList({QStringLiteral("0 1,1 3,3")})) << shown.toStdString();
}
