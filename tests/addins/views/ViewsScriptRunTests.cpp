// The views add-in and the C add-in that lists viewports in one script run
// of the built program (offscreen, private XDG folders), on a drawing with
// the named views T0 and T90 (a quarter turn): what the calls answer, what
// the command line shows, and what ezdxf reads in the drawing saved.
#include "AddinRunFiles.h"
#include "ProgramUser.h"
#include "UserSupportFolder.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

QString runPython(const QStringList& arguments)
{
  QProcess process;
  process.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(OMBREL_VIEWS_CHECK)} + arguments);
  if (!process.waitForFinished(60000))
    return QStringLiteral("timeout");
  return process.exitCode() == 0 ? QString()
                                 : QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError());
}

TEST(ViewsScriptRun, WindowsPreviewsTheActiveTilesSystemAndTheViewportsOfASheet)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/views.xml"),
                        description(QStringLiteral("Views"), QStringLiteral(OMBREL_VIEWS_ADDIN))));
  const QString support = userSupportFolder(user);
  ASSERT_FALSE(support.isEmpty());
  ASSERT_TRUE(writeFile(support + QStringLiteral("/startup.rx"), QByteArray(OMBREL_VIEWS_PROBE) + "\n"));
  const QString input = user.path(QStringLiteral("named.dxf"));
  ASSERT_EQ(QString(), runPython({QStringLiteral("make"), input}));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("views.dxf"));
  const QString script = user.path(QStringLiteral("views.scr"));
  ASSERT_TRUE(writeFile(script, "UCS _O 10,0\n"
                                "UCS _NA _S U1\n"
                                "(setq r (tblsearch \"VPORT\" \"*ACTIVE\"))\n"
                                "(princ (strcat \"active110=\" (rtos (car (cdr (assoc 110 r))) 2 1)))\n"
                                "OMVIEWS\n"
                                "ZPTVIEWSPROBE\n"
                                "_SAVEAS 2018 \"" + drawing.toUtf8() + "\"\n"
                                "_EXIT\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("views"), false);
  env.insert(QStringLiteral("OMBREL_VIEWS_TRACE"), trace);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script, input});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("views"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  // The line is 100 long in a field of 120: across the preview in T0, down it in T90.
  const QStringList lines = readLines(trace);
  EXPECT_TRUE(lines.contains(QStringLiteral("window 1 1 1 0"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("preview NONE 0 0 empty"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("preview of nothing 0 0"))) << lines.join('|').toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("copy 1 1 1"))) << lines.join('|').toStdString();
  const QStringList flat = lines.filter(QStringLiteral("preview T0 1 1 "));
  const QStringList turned = lines.filter(QStringLiteral("preview T90 1 1 "));
  ASSERT_EQ(flat.size(), 1) << lines.join('|').toStdString();
  ASSERT_EQ(turned.size(), 1) << lines.join('|').toStdString();
  const QStringList across = flat.first().section(QLatin1Char(' '), 4).split(QLatin1Char('x'));
  const QStringList down = turned.first().section(QLatin1Char(' '), 4).split(QLatin1Char('x'));
  ASSERT_EQ(across.size(), 2);
  ASSERT_EQ(down.size(), 2);
  EXPECT_GT(across[0].toInt(), 40) << flat.first().toStdString();
  EXPECT_LT(across[1].toInt(), 5) << flat.first().toStdString();
  EXPECT_LT(down[0].toInt(), 5) << turned.first().toStdString();
  EXPECT_GT(down[1].toInt(), 40) << turned.first().toStdString();

  // U1 is the active tile's system, and the sheet lists both its viewports.
  EXPECT_TRUE(shown.contains(QStringLiteral("active110=10.0"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral(": 10,10 110,80"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral(": 130,10 230,80"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("vports done"))) << shown.toStdString();

  EXPECT_EQ(QString(), runPython({QStringLiteral("check"), drawing}));
}
} // namespace
