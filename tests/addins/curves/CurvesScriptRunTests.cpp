// The curves add-in in a script run of the built program (offscreen, private
// XDG folders): what its calls answer, and what ezdxf reads in the drawing it
// saved, audit included.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

// The assertions guard the steps that later ones build on: files written, program ended, exit code
// 0. The trace comparison is an expectation, so the saved drawing is still checked when a line
// differs.
TEST(CurvesScriptRun, AnAddinDrawsAndChangesTheSimpleCurvesAndTheFileHoldsThem)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  // The description has to be in the private configuration folder before the program starts, as it
  // is what names the add-in's library to it.
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/curves.xml"),
                        description(QStringLiteral("Curves"), QStringLiteral(OMBREL_CURVES_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("curves.dxf"));
  const QString script = user.path(QStringLiteral("curves.scr"));
  // OMCURVES stands first because its handler also saves the drawing, which must be done before
  // _EXIT ends the program.
  ASSERT_TRUE(writeFile(script, "OMCURVES\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("curves"), false);
  env.insert(QStringLiteral("OMBREL_CURVES_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_CURVES_DRAWING"), drawing);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  // Kept as the message of the failures below, to show what the program printed on its command
  // line.
  const QString shown = user.entries(QStringLiteral("curves"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const QStringList lines = readLines(trace);
  // Joined into one string, a missing, extra or reordered line fails the comparison, and the
  // message shows the whole run at once.
  const std::string all = lines.join(QLatin1Char('|')).toStdString();
  const QStringList expected = {
    QStringLiteral("connected"),
    QStringLiteral("circle 1 radius 1 1 2.5"),
    QStringLiteral("mail 1 1 address a@b subject []"),
    QStringLiteral("arc 1 end 1 1.5708"),
    QStringLiteral("point 1"),
    QStringLiteral("ray 1"),
    QStringLiteral("xline 1"),
    QStringLiteral("ellipse 1 major 1 minor 4 ratio 0.5"),
    // a rotation of a quarter turn leaves no ellipse: the kit's refusal is a failure
    QStringLiteral("flat ellipse 0 null"),
    QStringLiteral("spline 1 fit point 1 1"),
    QStringLiteral("inverse 0 null"),
    QStringLiteral("math ellipse end 1 0"),
    QStringLiteral("saved 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), all) << shown.toStdString();

  QProcess check;
  // The script judges the drawing by its exit code; its output is read for the message when that
  // is not 0.
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_CURVES_CHECK), drawing});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}
} // namespace
