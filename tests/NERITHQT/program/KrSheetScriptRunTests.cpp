// Scripts on drawings in plan and on the template's sheet, run by the built
// program (ombrel -nologo -b, offscreen); the saved drawings are read back
// with ezdxf (plan_drawing.py describe).
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kPlanDrawing = QStringLiteral(OMBREL_TEST_SOURCE_DIR "/plan_drawing.py");

// Runs plan_drawing.py; its output as JSON (empty when it failed).
QJsonObject planDrawing(const QString& action, const QString& path)
{
  QProcess process;
  process.start(kPython, QStringList() << kPlanDrawing << action << path);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return QJsonObject{{QStringLiteral("error"), QString::fromUtf8(process.readAllStandardError())}};
  return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}

bool hasEzdxf()
{
  QProcess process;
  process.start(kPython, QStringList() << QStringLiteral("-c") << QStringLiteral("import ezdxf"));
  return process.waitForFinished(30000) && process.exitCode() == 0;
}

// The script to the program's end, on the drawing when one is named.
int runScript(const ProgramUser& user, const QString& name, const QByteArray& script, const QString& drawing = QString())
{
  const QString scriptPath = user.path(name + QStringLiteral(".scr"));
  QFile file(scriptPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
    return -1000;
  file.close();
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  QStringList arguments{QStringLiteral("-nologo"), QStringLiteral("-b"), scriptPath};
  if (!drawing.isEmpty())
    arguments << drawing;
  return runToEnd(process, kProgram, arguments, 90000);
}

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }

QJsonObject entityOf(const QJsonObject& drawing, const QString& type)
{
  for (const QJsonValue& value : drawing.value(QStringLiteral("entities")).toArray())
    if (value.toObject().value(QStringLiteral("type")).toString() == type)
      return value.toObject();
  return QJsonObject();
}

QJsonArray xyz(double x, double y, double z = 0.0) { return QJsonArray{x, y, z}; }
} // namespace

// Mirrored about the Y axis, every entity keeps its +Z normal and lies where
// the mirror puts it in world coordinates; a mirrored text is marked as
// reading backwards (MIRRTEXT 1) or reads as before (MIRRTEXT 0).
TEST(SheetScriptRun, MirrorInPlanKeepsTheNormalUp)
{
  if (!hasEzdxf())
    GTEST_SKIP() << "ezdxf is not installed";
  struct Case
  {
    int mirrText;
    int textFlags;
  } cases[] = {{1, 2}, {0, 0}};
  for (const Case& c : cases)
  {
    ProgramUser user;
    const QString plan = user.path(QStringLiteral("plan.dxf"));
    ASSERT_FALSE(planDrawing(QStringLiteral("make"), plan).contains(QStringLiteral("error")));
    const QString saved = user.path(QStringLiteral("mirrored.dxf"));
    const QByteArray script = "MIRRTEXT " + QByteArray::number(c.mirrText) +
                              "\nMIRROR\nALL\n\n0,-10\n0,10\nY\n_SAVEAS\n2018\n" + quoted(saved) + "\n_EXIT\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("mirror"), script, plan)) << c.mirrText;
    const QJsonObject drawing = planDrawing(QStringLiteral("describe"), saved);
    ASSERT_FALSE(drawing.contains(QStringLiteral("error"))) << drawing.value(QStringLiteral("error")).toString().toStdString();
    ASSERT_EQ(4, drawing.value(QStringLiteral("entities")).toArray().size()) << c.mirrText;
    for (const QJsonValue& value : drawing.value(QStringLiteral("entities")).toArray())
      EXPECT_EQ(xyz(0, 0, 1), value.toObject().value(QStringLiteral("normal")).toArray())
          << value.toObject().value(QStringLiteral("type")).toString().toStdString() << " MIRRTEXT " << c.mirrText;
    EXPECT_EQ(xyz(-10, 5), entityOf(drawing, QStringLiteral("CIRCLE")).value(QStringLiteral("center")).toArray());
    const QJsonObject arc = entityOf(drawing, QStringLiteral("ARC"));
    EXPECT_EQ(xyz(-20, 0), arc.value(QStringLiteral("center")).toArray());
    EXPECT_EQ((QJsonArray{xyz(-25, 0), xyz(-20, 5)}), arc.value(QStringLiteral("ends")).toArray());
    const QJsonObject ellipse = entityOf(drawing, QStringLiteral("ELLIPSE"));
    EXPECT_EQ(xyz(-30, 0), ellipse.value(QStringLiteral("center")).toArray());
    EXPECT_EQ((QJsonArray{xyz(-34, 0), xyz(-30, 2)}), ellipse.value(QStringLiteral("ends")).toArray());
    const QJsonObject text = entityOf(drawing, QStringLiteral("TEXT"));
    EXPECT_EQ(c.textFlags, text.value(QStringLiteral("flags")).toInt()) << c.mirrText;
    if (c.mirrText == 1)
      EXPECT_EQ(xyz(-40, 0), text.value(QStringLiteral("insert")).toArray());
  }
}

// A new drawing: QSAVE asks for its name at the command line while the
// script runs; SNAPUNIT reads the active viewport (0.5), and GRIDMODE and
// SNAPUNIT are kept there.
TEST(SheetScriptRun, QuickSaveAsksForTheNameAndTheAidsAreTheViewports)
{
  if (!hasEzdxf())
    GTEST_SKIP() << "ezdxf is not installed";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("first.dxf"));
  const QByteArray script = "(setvar \"SNAPUNIT\" (list (* 5 (car (getvar \"SNAPUNIT\"))) 1.0))\n"
                            "GRIDMODE 1\n"
                            "QSAVE\n" + quoted(saved) + "\n_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("quicksave"), script));
  const QJsonObject drawing = planDrawing(QStringLiteral("describe"), saved);
  ASSERT_FALSE(drawing.contains(QStringLiteral("error"))) << drawing.value(QStringLiteral("error")).toString().toStdString();
  EXPECT_EQ((QJsonArray{2.5, 1.0}), drawing.value(QStringLiteral("snap")).toArray());
  EXPECT_EQ(1, drawing.value(QStringLiteral("gridOn")).toInt());
}

// A drawing made from the metric template: its sheet has ISO A4 and the
// print device; TILEMODE 0 makes the sheet current and PAGESETUP changes
// its page.
TEST(SheetScriptRun, TheTemplatesSheetHasAPaperAndPageSetupChangesIt)
{
  if (!hasEzdxf())
    GTEST_SKIP() << "ezdxf is not installed";
  ProgramUser user;
  const QString drawing = user.path(QStringLiteral("fromtemplate.dxf"));
  ASSERT_TRUE(QFile::copy(kStage + QStringLiteral("/Default Files/Template/standardiso.dwt"), drawing));
  QFile::setPermissions(drawing, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString first = user.path(QStringLiteral("first.dxf"));
  const QString second = user.path(QStringLiteral("second.dxf"));
  const QByteArray script = "_SAVEAS\n2018\n" + quoted(first) + "\n"
                            "TILEMODE 0\n"
                            "PAGESETUP\nA3\nPortrait\n1:2\nExtents\n"
                            "_SAVEAS\n2018\n" + quoted(second) + "\n_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("template"), script, drawing));

  const QJsonObject before = planDrawing(QStringLiteral("describe"), first);
  ASSERT_FALSE(before.contains(QStringLiteral("error"))) << before.value(QStringLiteral("error")).toString().toStdString();
  const QJsonObject sheet = before.value(QStringLiteral("sheets")).toObject().value(QStringLiteral("Layout1")).toObject();
  EXPECT_EQ(QStringLiteral("ISO_A4_(210.00_x_297.00_MM)"), sheet.value(QStringLiteral("media")).toString());
  EXPECT_EQ((QJsonArray{210.0, 297.0}), sheet.value(QStringLiteral("paper")).toArray());
  EXPECT_EQ(1, sheet.value(QStringLiteral("units")).toInt());
  EXPECT_EQ(1, sheet.value(QStringLiteral("rotation")).toInt());
  EXPECT_EQ(QStringLiteral("PDF"), sheet.value(QStringLiteral("device")).toString());

  const QJsonObject after = planDrawing(QStringLiteral("describe"), second);
  ASSERT_FALSE(after.contains(QStringLiteral("error")));
  const QJsonObject setUp = after.value(QStringLiteral("sheets")).toObject().value(QStringLiteral("Layout1")).toObject();
  EXPECT_EQ(QStringLiteral("ISO_A3_(297.00_x_420.00_MM)"), setUp.value(QStringLiteral("media")).toString());
  EXPECT_EQ((QJsonArray{297.0, 420.0}), setUp.value(QStringLiteral("paper")).toArray());
  EXPECT_EQ(0, setUp.value(QStringLiteral("rotation")).toInt());
  EXPECT_EQ(1, setUp.value(QStringLiteral("type")).toInt());
  EXPECT_EQ((QJsonArray{1.0, 2.0}), setUp.value(QStringLiteral("scale")).toArray());
}

namespace
{
// The units of the saved drawing and the paper of its first sheet, by ezdxf.
QJsonObject unitsAndPaperOf(const QString& path)
{
  const QString code = QStringLiteral(
      "import ezdxf, json, sys\n"
      "d = ezdxf.readfile(sys.argv[1])\n"
      "s = d.layouts.get('Layout1').dxf_layout.dxf\n"
      "print(json.dumps({'measurement': d.header.get('$MEASUREMENT', 0), 'insunits': d.header.get('$INSUNITS', 0),\n"
      "  'dimtxt': d.header.get('$DIMTXT', 0), 'units': s.get('plot_paper_units', 0),\n"
      "  'width': s.get('paper_width', 0), 'height': s.get('paper_height', 0)}))\n");
  QProcess process;
  process.start(kPython, {QStringLiteral("-c"), code, path});
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return QJsonObject{{QStringLiteral("error"), QString::fromUtf8(process.readAllStandardError())}};
  return QJsonDocument::fromJson(process.readAllStandardOutput()).object();
}
} // namespace

// The extents a first drawing is saved with are those of what it holds (a
// line from 0,0 to 100,50), not the header's "nothing" (1e20 and -1e20).
TEST(SheetScriptRun, AFirstDrawingIsSavedWithItsExtents)
{
  if (!hasEzdxf())
    GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("extents.dxf"));
  ASSERT_EQ(0, runScript(user, QStringLiteral("extents"),
                         "LINE\n0,0\n100,50\n\n_SAVEAS 2018 " + quoted(saved) + "\n_EXIT\n"));
  QProcess process;
  process.start(kPython, {QStringLiteral("-c"),
                          QStringLiteral("import ezdxf, sys\nh = ezdxf.readfile(sys.argv[1]).header\n"
                                         "print(*h['$EXTMIN'][:2], *h['$EXTMAX'][:2])"),
                          saved});
  ASSERT_TRUE(process.waitForFinished(60000) && process.exitCode() == 0) << process.readAllStandardError().toStdString();
  const QStringList values = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char(' '));
  ASSERT_EQ(4, values.size());
  const double expected[] = {0.0, 0.0, 100.0, 50.0};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(expected[i], values[i].toDouble(), 1e-6) << values.join(QLatin1Char(' ')).toStdString();
}

// A first day: the first start (a new user, no profile) of a British and of
// an American user makes the first drawing in millimetres and in inches by
// the locale's measurement system (the dimension text 2.5 mm or 0.18 in
// high); on either, PAGESETUP of A3 gives the sheet a paper in millimetres,
// 420 by 297.
TEST(SheetScriptRun, AFirstStartFollowsTheLocalesUnitsAndAMetricPaperIsInMillimetres)
{
  if (!hasEzdxf())
    GTEST_SKIP() << "ezdxf is not installed for /usr/bin/python3";
  struct Case
  {
    const char* locale;
    int measurement, insunits;
    double dimtxt;
  } cases[] = {
      {"en_GB.UTF-8", 1, 4, 2.5},
      {"en_US.UTF-8", 0, 1, 0.18},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.locale);
    ProgramUser user;
    const QString saved = user.path(QStringLiteral("first.dxf"));
    const QByteArray script = "TILEMODE\n0\nPAGESETUP\nA3\nLandscape\n1:1\nLayout\n_SAVEAS 2018 " + quoted(saved) +
                              "\n_EXIT\n";
    const QString scriptPath = user.path(QStringLiteral("first.scr"));
    ASSERT_TRUE(writeTestFile(scriptPath, script));
    QProcessEnvironment environment = user.environment(QStringLiteral("first"), false);
    environment.insert(QStringLiteral("LANG"), QLatin1String(c.locale));
    environment.insert(QStringLiteral("LC_ALL"), QLatin1String(c.locale));
    QProcess process;
    process.setProcessEnvironment(environment);
    ASSERT_EQ(0, runToEnd(process, kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), scriptPath}, 90000))
        << user.shown(QStringLiteral("first")).toStdString();
    const QJsonObject drawing = unitsAndPaperOf(saved);
    ASSERT_FALSE(drawing.contains(QStringLiteral("error"))) << drawing.value(QStringLiteral("error")).toString().toStdString();
    EXPECT_EQ(c.measurement, drawing.value(QStringLiteral("measurement")).toInt());
    EXPECT_EQ(c.insunits, drawing.value(QStringLiteral("insunits")).toInt());
    EXPECT_NEAR(c.dimtxt, drawing.value(QStringLiteral("dimtxt")).toDouble(), 1e-9);
    EXPECT_EQ(1, drawing.value(QStringLiteral("units")).toInt()) << "the A3 sheet's paper is not in millimetres";
    EXPECT_NEAR(420.0, std::max(drawing.value(QStringLiteral("width")).toDouble(),
                                drawing.value(QStringLiteral("height")).toDouble()), 0.5);
  }
}
