// The edits add-in in a script run of the built program (offscreen, private
// XDG folders): what its calls answer, and what ezdxf reads in the drawing it
// saved, audit included.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

// The layer "Locked" is made before the lines are drawn and locked after.
const char kScript[] = "-LAYER\nM\nLocked\nS\n0\n\n"
                       "FILLETRAD\n2\n"
                       "OMEDITSDRAW\n"
                       "-LAYER\nLO\nLocked\n\n"
                       "OMEDITS\n"
                       "_EXIT\nN\n";

TEST(EditsScriptRun, AnAddinTrimsExtendsFilletsPatternsCopiesAndOrdersAndTheFileHoldsTheResult)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/edits.xml"),
                        description(QStringLiteral("Edits"), QStringLiteral(OMBREL_EDITS_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("edits.dxf"));
  const QString script = user.path(QStringLiteral("edits.scr"));
  ASSERT_TRUE(writeFile(script, kScript));
  QProcessEnvironment env = user.environment(QStringLiteral("edits"), false);
  env.insert(QStringLiteral("OMBREL_EDITS_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_EDITS_DRAWING"), drawing);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("edits"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const QStringList expected = {
    QStringLiteral("drawn 1 layer 2 group 1"),
    // a pick point that is not on the line to trim is refused
    QStringLiteral("trim 1 off the line 0"),
    QStringLiteral("extend 1"),
    // a pair on a locked layer changes nothing and answers 0
    QStringLiteral("fillet 1 locked 0"),
    // 100000 x 100000 copies are refused at once; a list holding a non-entity is refused
    QStringLiteral("circular 1 huge 0 mirror 0"),
    QStringLiteral("move 1 mirror 1 stretch 1"),
    QStringLiteral("rotate 1 scale 1 by 0 0"),
    QStringLiteral("copy 1 front 1"),
    // an empty list is refused by every list operation
    QStringLiteral("empty: rotate3d 0 explode 0 move 0"),
    QStringLiteral("saved 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), readLines(trace).join(QLatin1Char('|')).toStdString())
      << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_EDITS_CHECK), drawing});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}
} // namespace
