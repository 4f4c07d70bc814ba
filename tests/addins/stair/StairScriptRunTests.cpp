// The stair add-in in script runs of the built program (offscreen, private
// XDG folders): what its calls answer, what the command line shows, and what
// ezdxf reads in the drawings it saves.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

struct ScriptRun
{
  int exitCode = -1;
  QStringList trace;
  QString shown;
  std::string all() const { return (trace.join(QLatin1Char('|')) + QLatin1Char('\n') + shown).toStdString(); }
};

// Runs the script in a program that starts the stair add-in, the drawing
// file given (if any) opened; a run that does not end in a minute is killed.
ScriptRun runStair(ProgramUser& user, const QByteArray& script, const QString& input = QString(),
             const QProcessEnvironment& extra = QProcessEnvironment())
{
  ScriptRun run;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  const QString path = user.path(QStringLiteral("stair.scr"));
  if (!writeFile(addins + QStringLiteral("/stair.xml"),
                 description(QStringLiteral("Stair"), QStringLiteral(OMBREL_STAIR_ADDIN))) ||
      !writeFile(path, script))
    return run;
  QProcessEnvironment env = user.environment(QStringLiteral("stair"), false);
  env.insert(QStringLiteral("OMBREL_STAIR_TRACE"), user.path(QStringLiteral("trace.txt")));
  env.insert(QStringLiteral("OMBREL_STAIR_DRAWING"), user.path(QStringLiteral("stair.dxf")));
  for (const QString& key : extra.keys())
    env.insert(key, extra.value(key));
  QStringList arguments = {QStringLiteral("-nologo"), QStringLiteral("-b"), path};
  if (!input.isEmpty())
    arguments << input;
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, arguments);
  if (!process.waitForFinished(60000)) {
    process.kill();
    process.waitForFinished(5000);
    run.exitCode = -1001;
  } else
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
  run.trace = readLines(user.path(QStringLiteral("trace.txt")));
  run.shown = user.shown(QStringLiteral("stair"));
  return run;
}

std::string check(const QStringList& arguments)
{
  QProcess process;
  process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(OMBREL_STAIR_CHECK)} + arguments);
  if (!process.waitForFinished(60000))
    return "timeout";
  return process.exitCode() == 0 ? std::string()
                                 : (process.readAllStandardOutput() + process.readAllStandardError()).toStdString();
}

// A hatch and its boundary put into a block inside the command, then saved:
// nothing at the command's end marks the drawing changed again, so a bare
// _EXIT ends the program without asking.
TEST(StairScriptRun, ASaveInsideTheCommandHoldsAfterItSoABareExitAsksNothing)
{
  ProgramUser user;
  const ScriptRun run = runStair(user, "OMSTAIRSAVE\n"
                                 "(princ (strcat \"dbmod=\" (itoa (getvar \"DBMOD\"))))\n"
                                 "_EXIT\n");
  ASSERT_EQ(0, run.exitCode) << run.all();
  EXPECT_TRUE(run.trace.contains(QStringLiteral("save 1 1 1 1"))) << run.all();
  EXPECT_TRUE(run.shown.contains(QStringLiteral("dbmod=0"))) << run.all();
  EXPECT_EQ("", check({QStringLiteral("block"), user.path(QStringLiteral("stair.dxf"))}));
}

// Enter at the point prompt is no point: the none status, and the author's
// point is left as it was; a typed point is written.
TEST(StairScriptRun, EnterAtThePointPromptAnswersNoneAndWritesNoPoint)
{
  ProgramUser user;
  const ScriptRun run = runStair(user, "OMSTAIRHEAD\n"
                                 "\n"
                                 "OMSTAIRHEAD\n"
                                 "4,5\n"
                                 "_EXIT\n");
  ASSERT_EQ(0, run.exitCode) << run.all();
  const QStringList heads = run.trace.filter(QStringLiteral("head "));
  ASSERT_EQ(2, heads.size()) << run.all();
  EXPECT_EQ("head 1 ok 0 error 1 untouched", heads[0].toStdString()) << run.all();
  EXPECT_EQ("head 1 ok 1 error 0 4,5,0", heads[1].toStdString()) << run.all();
}

// After LISP makes a sheet current, the model sheet's Activate is the whole
// switch: TILEMODE 1, a current view that saves, and a coordinate system set
// next that lands in the model (UCSORG, not PUCSORG).
TEST(StairScriptRun, TheModelSheetsActivateAfterALispSwitchToASheetIsTheWholeSwitch)
{
  ProgramUser user;
  const ScriptRun run = runStair(user, "(setvar \"CTAB\" \"Layout1\")\n"
                                 "OMSTAIRMODEL\n"
                                 "(princ (strcat \"tilemode=\" (itoa (getvar \"TILEMODE\")) \" ctab=\""
                                 " (getvar \"CTAB\") \" ucsorg=\" (rtos (car (getvar \"UCSORG\")) 2 1)"
                                 " \" pucsorg=\" (rtos (car (getvar \"PUCSORG\")) 2 1)))\n"
                                 "_EXIT\nN\n");
  ASSERT_EQ(0, run.exitCode) << run.all();
  EXPECT_TRUE(run.trace.contains(QStringLiteral("model 1 1 view 1 1 origin 1"))) << run.all();
  EXPECT_TRUE(run.shown.contains(QStringLiteral("tilemode=1 ctab=Model ucsorg=5.0 pucsorg=0.0"))) << run.all();
}

// tblsearch reads the active tile's origin as the UCS command left it, and
// as the object model left it after a switch to a sheet and back.
TEST(StairScriptRun, TheActiveTilesRecordFollowsTheUcsCommandAndTheObjectModel)
{
  ProgramUser user;
  const ScriptRun run = runStair(user, "_UCS _O 7,8,0\n"
                                 "OMSTAIRACTIVE\n"
                                 "(setvar \"CTAB\" \"Layout1\")\n"
                                 "OMSTAIRMODEL\n"
                                 "OMSTAIRUCS\n"
                                 "OMSTAIRACTIVE\n"
                                 "_EXIT\nN\n");
  ASSERT_EQ(0, run.exitCode) << run.all();
  const QStringList active = run.trace.filter(QStringLiteral("active "));
  ASSERT_EQ(2, active.size()) << run.all();
  EXPECT_EQ("active 7,8,0", active[0].toStdString()) << run.all();
  EXPECT_EQ("active 3,4,0", active[1].toStdString()) << run.all();
}

int redPixels(const QString& path)
{
  QImage image(path);
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      count += c.red() > 200 && c.green() < 60 && c.blue() < 60 ? 1 : 0;
    }
  return count;
}

// The model view FLIGHT applied to the sheet's current viewport is what the
// viewport shows: its target, centre, height and twist in the file, and the
// red square it looks at filling the viewport in the sheet's picture.
TEST(StairScriptRun, ANamedViewAppliedToASheetViewportIsWhatItShows)
{
  ProgramUser user;
  const QString input = user.path(QStringLiteral("sheet.dxf"));
  ASSERT_EQ("", check({QStringLiteral("make"), input}));
  QProcessEnvironment pictures;
  pictures.insert(QStringLiteral("OMBREL_STAIR_BEFORE"), user.path(QStringLiteral("before.png")));
  pictures.insert(QStringLiteral("OMBREL_STAIR_AFTER"), user.path(QStringLiteral("after.png")));
  const ScriptRun run = runStair(user, "OMSTAIRAIM\n_EXIT\n", input, pictures);
  ASSERT_EQ(0, run.exitCode) << run.all();
  const QStringList aim = run.trace.filter(QStringLiteral("aim "));
  ASSERT_EQ(1, aim.size()) << run.all();
  EXPECT_TRUE(aim[0].startsWith(QStringLiteral("aim 1 1 viewport 1 150,100 150 applied 1 1 saved 1"))) << run.all();
  const int before = redPixels(user.path(QStringLiteral("before.png")));
  const int after = redPixels(user.path(QStringLiteral("after.png")));
  EXPECT_GT(after, 20 * std::max(before, 1)) << "before " << before << " after " << after;
  EXPECT_EQ("", check({QStringLiteral("aim"), user.path(QStringLiteral("stair.dxf"))}));
}

// With DIMASSOC 2, an aligned and a rotated dimension between vertices of a
// light-weight polyline follow it at both of their points when it moves.
TEST(StairScriptRun, DimensionsOnPolylineVerticesFollowThePolylineAtBothPoints)
{
  ProgramUser user;
  const ScriptRun run = runStair(user, "(setvar \"DIMASSOC\" 2)\nOMSTAIRDIMS\n_EXIT\n");
  ASSERT_EQ(0, run.exitCode) << run.all();
  EXPECT_TRUE(run.trace.contains(QStringLiteral("dims 1 1 moved 1 saved 1"))) << run.all();
  EXPECT_EQ("", check({QStringLiteral("dims"), user.path(QStringLiteral("stair.dxf"))}));
}
// A part that references the drawing it is attached to is refused, and the
// command line names the file that closes the loop.
TEST(StairScriptRun, AReferenceThatNestsItsHostIsRefusedNamingTheFileThatClosesTheLoop)
{
  ProgramUser user;
  const QString host = user.path(QStringLiteral("host.dxf"));
  const QString part = user.path(QStringLiteral("part.dxf"));
  ASSERT_EQ("", check({QStringLiteral("loop"), host, part}));
  QProcessEnvironment env;
  env.insert(QStringLiteral("OMBREL_STAIR_PART"), part);
  const ScriptRun run = runStair(user, "OMSTAIRREF\n_EXIT\nN\n", host, env);
  ASSERT_EQ(0, run.exitCode) << run.all();
  EXPECT_TRUE(run.trace.contains(QStringLiteral("ref 0 0"))) << run.all();
  EXPECT_TRUE(run.shown.contains(QStringLiteral("part.dxf"))) << run.all();
}
} // namespace
