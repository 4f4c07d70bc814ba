// The polylines add-in in a script run of the built program (offscreen,
// private XDG folders): what its calls answer, and what ezdxf reads in the
// drawings it saved, audit included.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

TEST(PolylinesScriptRun, AnAddinEditsPolylinesAndTheFilesHoldTheResults)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/polylines.xml"),
                        description(QStringLiteral("Polylines"), QStringLiteral(OMBREL_POLYLINES_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString fitted = user.path(QStringLiteral("fitted.dxf"));
  const QString drawing = user.path(QStringLiteral("polylines.dxf"));
  const QString script = user.path(QStringLiteral("polylines.scr"));
  // The layer is made unlocked for the first command and locked for the second.
  ASSERT_TRUE(writeFile(script, "-LAYER\nN\nLocked\n\nOMPOLYLINES\n-LAYER\nLO\nLocked\n\nOMPOLYLINESLOCKED\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("polylines"), false);
  // The add-in learns its paths only from these variables. Without the trace path it writes
  // nothing, and without a drawing path its save step reports 4 instead of 0.
  env.insert(QStringLiteral("OMBREL_POLYLINES_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_POLYLINES_FITTED"), fitted);
  env.insert(QStringLiteral("OMBREL_POLYLINES_DRAWING"), drawing);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  // A run still going after 90 seconds fails here, before any result is read.
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("polylines"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  // One line per step, in the order run. The joined arc spans 350 to 370 degrees, so its bulge is
  // tan(20 / 4 degrees) = 0.0875. "edit 0" is the layer call's 1 less 1. In "locked 0 0" the
  // second 0 shows that the refused move cleared a flag that started as true.
  const QStringList expected = {
    QStringLiteral("connected"),
    QStringLiteral("angles 1 1 0 0"),
    QStringLiteral("arc 1 1 bulge 0.0875"),
    QStringLiteral("split 1 1 1 piece"),
    QStringLiteral("fit 1 1 type 2 saved 0 decurve 1 1 vertices 4"),
    QStringLiteral("3d 1 vertices 4"),
    QStringLiteral("edit 0"),
    QStringLiteral("locked 0 0 saved 0"),
  };
  // Joined into one string, a missing, extra or reordered step shows in a single comparison. A
  // mismatch does not stop the test, so the saved drawings are still checked.
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), readLines(trace).join(QLatin1Char('|')).toStdString())
      << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_POLYLINES_CHECK), fitted, drawing});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}
} // namespace
