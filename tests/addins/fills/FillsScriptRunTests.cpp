// The fills add-in in a script run of the built program (offscreen, private
// XDG folders): what its calls answer, and what ezdxf reads in the drawing it
// saved, audit included, and Python's csv module in the table it saved.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <QImage>

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

TEST(FillsScriptRun, AnAddinHatchesFillsATableAndMakesSurfacesAndTheFilesHoldThem)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/fills.xml"),
                        description(QStringLiteral("Fills"), QStringLiteral(OMBREL_FILLS_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("fills.dxf"));
  const QString csv = user.path(QStringLiteral("table.csv"));
  const QString picture = user.path(QStringLiteral("picture.png"));
  QImage image(200, 100, QImage::Format_RGB32);
  image.fill(Qt::darkCyan);
  ASSERT_TRUE(image.save(picture));
  const QString script = user.path(QStringLiteral("fills.scr"));
  ASSERT_TRUE(writeFile(script, "OMFILLS\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("fills"), false);
  env.insert(QStringLiteral("OMBREL_FILLS_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_FILLS_DRAWING"), drawing);
  env.insert(QStringLiteral("OMBREL_FILLS_CSV"), csv);
  env.insert(QStringLiteral("OMBREL_FILLS_PICTURE"), picture);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("fills"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const std::string all = readLines(trace).join(QLatin1Char('|')).toStdString();
  const QStringList expected = {
    QStringLiteral("connected"),
    QStringLiteral("hatch 1 1 ANSI31 45 2"),
    // one bulge per vertex, the zero ones included
    QStringLiteral("loop 1 1 1 bulges 0,0.5,0"),
    QStringLiteral("gradient 1 1 style 9 0 style 1"),
    QStringLiteral("table 3x3 11 outside 0 csv 11"),
    // a face of the vertex -5 of a mesh of three is refused
    QStringLiteral("mesh 1 face 1 result 2 faces 0"),
    QStringLiteral("surfaces 111 65,4"),
    // the region of the square 0..10 has the square's area
    QStringLiteral("region 1 1 area 100"),
    // the refused hatches leave no boundary behind; the extents run to the
    // trace's corner (65, 4) and the region's square (0..10, 100..110)
    QStringLiteral("refused hatch 0 flat 0 entities 0 box 1 0,0 65,110"),
    // a list of dimensions alone is no boundary
    QStringLiteral("circle hatch 1 dimension alone 0 1"),
    QStringLiteral("rich line 1 layer 1 scale 0 2"),
    QStringLiteral("picture 1 clip 1 49.5,79.5,149.5,19.5"),
    QStringLiteral("saved 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), all) << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_FILLS_CHECK), drawing, csv, trace});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}
} // namespace
