// The styles add-in in a script run of the built program (offscreen, private
// XDG folders): what its calls answer, and what ezdxf reads in the drawing it
// saved after the script's U took the second group back, audit included.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

TEST(StylesScriptRun, AnAddinMakesLayersStylesRecordsAndGroupsAndTheFileHoldsThem)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/styles.xml"),
                        description(QStringLiteral("Styles"), QStringLiteral(OMBREL_STYLES_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("styles.dxf"));
  const QString script = user.path(QStringLiteral("styles.scr"));
  ASSERT_TRUE(writeFile(script, "OMSTYLES\nOMSTYLESG2\nU\nOMSTYLESSAVE\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("styles"), false);
  env.insert(QStringLiteral("OMBREL_STYLES_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_STYLES_DRAWING"), drawing);
  env.insert(QStringLiteral("OMBREL_STYLES_LINETYPES"), kStage + QStringLiteral("/Default Files/Linestyles/ombrel.lin"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("styles"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  QStringList lines = readLines(trace);
  // the removed xrecord's handle, which the drawing may not hold anywhere
  QString removedHandle;
  for (int i = 0; i < lines.size(); ++i)
    if (lines[i].startsWith(QStringLiteral("xr2 handle ")))
      removedHandle = lines.takeAt(i).mid(11);
  EXPECT_FALSE(removedHandle.isEmpty());
  const QStringList expected = {
    QStringLiteral("connected"),
    QStringLiteral("layer 1 1 colour 1 transparency 1 load 1 1 style 1 active 1 1"),
    QStringLiteral("text style 1 1 rich line style 1 1"),
    // a byte row under a 16-bit integer code is refused
    QStringLiteral("xrecord 1 rows 1 1 1 bytes 0 count 2"),
    QStringLiteral("xrecord 2 1 removed 1 has 0"),
    QStringLiteral("group G1 2"),
    QStringLiteral("group G2 2"),
    QStringLiteral("saved 1 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), lines.join(QLatin1Char('|')).toStdString())
      << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_STYLES_CHECK), drawing, removedHandle});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}
} // namespace
