// The sheets add-in in a script run of the built program (offscreen, private
// XDG folders): what its calls answer, and what ezdxf reads in the drawing it
// saved, audit included, with the page of the PDF it printed.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

TEST(SheetsScriptRun, AnAddinMakesSheetsViewportsSystemsAndViewsAndPrintsASheet)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/sheets.xml"),
                        description(QStringLiteral("Sheets"), QStringLiteral(OMBREL_SHEETS_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("sheets.dxf"));
  const QString pdf = user.path(QStringLiteral("sheets.pdf"));
  const QString script = user.path(QStringLiteral("sheets.scr"));
  ASSERT_TRUE(writeFile(script, "OMSHEETS\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("sheets"), false);
  env.insert(QStringLiteral("OMBREL_SHEETS_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_SHEETS_DRAWING"), drawing);
  env.insert(QStringLiteral("OMBREL_SHEETS_PDF"), pdf);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("sheets"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const QStringList expected = {
    QStringLiteral("connected"),
    QStringLiteral("sheets 1 1 remove 0 0"),
    QStringLiteral("listed 1,Model,Layout1,S2,S2 copy"),
    QStringLiteral("ucs 1 1 1"),
    QStringLiteral("view 1 1 background 1 1"),
    // a tile mode outside the table is refused before any tile goes
    QStringLiteral("tiles 0 0"),
    QStringLiteral("viewport 1 100 70"),
    QStringLiteral("override 1 1 1 1"),
    QStringLiteral("print style 1 ByLayer 1 0 1 Hidden"),
    QStringLiteral("line 1 1"),
    // a print range outside the table is refused; the print answers its own result
    QStringLiteral("print 0 1 1 1 1 1 1 1"),
    QStringLiteral("saved 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), readLines(trace).join(QLatin1Char('|')).toStdString())
      << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_SHEETS_CHECK), drawing, pdf});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}
} // namespace
