// The dimensions add-in in a script run of the built program (offscreen,
// private XDG folders): what its calls answer, a MOVE of the measured circle
// and arc and a ROTATE of a measured line between its two commands, and what
// ezdxf reads in the saved drawing.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

TEST(DimensionsScriptRun, AnAddinMakesDimensionsAStyleAndALeaderAndTheRadiusFollowsItsMovedCircle)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/dimensions.xml"),
                        description(QStringLiteral("Dimensions"), QStringLiteral(OMBREL_DIMENSIONS_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("dimensions.dxf"));
  const QString script = user.path(QStringLiteral("dimensions.scr"));
  // the circle of radius 4 at (30, 0) is picked on its left side and moved by (10, 0), the arc A at its middle
  // likewise; the line L2 is turned by 15 degrees about its start
  ASSERT_TRUE(writeFile(script, "OMDIMS\n_MOVE\n26,0\n\n0,0\n10,0\n_MOVE\n63.5355,33.5355\n\n0,0\n10,0\n"
                                "_ROTATE\n65,-35\n\n60,-40\n15\nOMDIMSAVE\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("dimensions"), false);
  env.insert(QStringLiteral("OMBREL_DIMS_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_DIMS_DRAWING"), drawing);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("dimensions"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const QStringList expected = {
    QStringLiteral("connected"),
    QStringLiteral("style 1 1"),
    QStringLiteral("arrow size 1"),
    // a text style the drawing lacks is refused
    QStringLiteral("missing text style 0"),
    QStringLiteral("tolerance trailing 1"),
    QStringLiteral("linear leading 1"),
    QStringLiteral("dual suffix mm prefix 1"),
    // a jog angle below 5 degrees is refused
    QStringLiteral("fill 1 jog 1 refused 0"),
    QStringLiteral("dimassoc 1 1"),
    QStringLiteral("aligned 1"),
    QStringLiteral("line scale 1 1 3"),
    QStringLiteral("radial 1"),
    QStringLiteral("diameter 1"),
    QStringLiteral("defining points 1 1"),
    QStringLiteral("arc length 1 arc angle 1"),
    QStringLiteral("line angle 1 of a circle 0 none"),
    QStringLiteral("leader 1"),
    QStringLiteral("saved 1 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), readLines(trace).join(QLatin1Char('|')).toStdString())
      << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_DIMENSIONS_CHECK), drawing});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}
} // namespace
