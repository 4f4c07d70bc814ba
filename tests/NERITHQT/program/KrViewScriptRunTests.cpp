// Views and plots as a person sees them, by scripts run with the built
// program (ombrel -nologo -b, offscreen): zooms that fit what they show
// (VIEWSIZE and VIEWCTR read back), a sheet viewport at a scale plotted and
// measured (pdftoppm), PLOT's file name, and the step U takes back after a
// query.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace
{
const QString kPython = QStringLiteral("/usr/bin/python3");

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }

// The numbers of the last command-line line that starts with the tag, as
// "(tag n n ...)" prints them with its lists flattened.
std::vector<double> printed(const ProgramUser& user, const QString& log, const QString& tag)
{
  std::vector<double> numbers;
  const QStringList lines = user.entries(log, QStringLiteral("commandline"));
  for (auto line = lines.crbegin(); line != lines.crend(); ++line)
  {
    if (!line->startsWith(QLatin1Char('(') + tag + QLatin1Char(' ')))
      continue;
    static const QRegularExpression number(QStringLiteral("-?\\d+(?:\\.\\d+)?(?:e[-+]?\\d+)?"));
    for (QRegularExpressionMatchIterator it = number.globalMatch(line->mid(tag.size() + 1)); it.hasNext();)
      numbers.push_back(it.next().captured(0).toDouble());
    break;
  }
  return numbers;
}

// A drawing made from the shipped metric template (its sheet an A4 page in
// millimetres, plotted at 1:1), writable, in the user's folder.
QString metricDrawing(const ProgramUser& user, const QString& name)
{
  const QString drawing = user.path(name);
  if (!QFile::copy(kStage + QStringLiteral("/Default Files/Template/standardiso.dwt"), drawing))
    return QString();
  QFile::setPermissions(drawing, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return drawing;
}

int runOn(ProgramUser& user, const QString& name, const QByteArray& script, const QString& drawing)
{
  const QString path = user.path(name + QStringLiteral(".scr"));
  if (!writeTestFile(path, script))
    return -1000;
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  return runToEnd(process, kStage + QStringLiteral("/bin/ombrel"),
                  {QStringLiteral("-nologo"), QStringLiteral("-b"), path, drawing}, 90000);
}

// The longest run of dark pixels along a row of the middle half of the PDF's
// page (away from a border along its edges) rendered at the resolution; -1
// when pdftoppm is missing or gives no picture.
int longestDarkRun(const ProgramUser& user, const QString& pdf, int dpi)
{
  QProcess render;
  const QString stem = user.path(QStringLiteral("page"));
  render.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
                                            QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, stem});
  if (!render.waitForFinished(60000) || render.exitCode() != 0)
    return -1;
  const QImage page(stem + QStringLiteral(".png"));
  if (page.isNull())
    return -1;
  int longest = 0;
  for (int y = page.height() / 4; y < page.height() * 3 / 4; ++y)
  {
    int run = 0;
    for (int x = 0; x < page.width(); ++x)
    {
      run = qGray(page.pixel(x, y)) < 160 ? run + 1 : 0;
      longest = std::max(longest, run);
    }
  }
  return longest;
}

bool hasTool(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  return process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// The viewports of the saved drawing's sheet, one line each:
// "number centreX centreY width height viewHeight".
QStringList savedViewports(const QString& drawing, const QString& sheet)
{
  QProcess process;
  process.start(kPython, {QStringLiteral("-c"),
                          QStringLiteral("import ezdxf, sys\n"
                                         "d = ezdxf.readfile(sys.argv[1])\n"
                                         "for v in d.layouts.get(sys.argv[2]).query('VIEWPORT'):\n"
                                         "    print(v.dxf.id, v.dxf.center.x, v.dxf.center.y, v.dxf.width, "
                                         "v.dxf.height, v.dxf.view_height)\n"),
                          drawing, sheet});
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return {};
  return QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

// ZOOM Extents and Window fit the box in both directions of the drawing
// area: the height shown (VIEWSIZE) is the box's height, or its width over
// the area's shape when that is more; VIEWCTR is the box's centre.
TEST(ViewScriptRun, ZoomFitsTheBoxInBothDirections)
{
  struct Case
  {
    const char* name;
    QByteArray steps;
    double width, height, centreX, centreY;
  } cases[] = {
      {"a wide part, extents", "RECTANG 0,0 100,50\nZOOM E\n", 100, 50, 50, 25},
      {"a very wide part, extents", "RECTANG 0,0 1000,50\nZOOM E\n", 1000, 50, 500, 25},
      {"a tall part, extents", "RECTANG 0,0 40,300\nZOOM E\n", 40, 300, 20, 150},
      {"a window", "LINE -500,-500 500,500\n\nZOOM W 0,0 120,80\n", 120, 80, 60, 40},
      {"a window given by its corners alone", "LINE -500,-500 500,500\n\nZOOM 10,20 1210,120\n", 1200, 100, 610,
       70},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QByteArray script = c.steps + "(princ (list \"VS\" (getvar \"VIEWSIZE\") (getvar \"VIEWCTR\") "
                                        "(getvar \"SCREENSIZE\")))\n_EXIT\nN\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("zoom"), script));
    const std::vector<double> v = printed(user, QStringLiteral("zoom"), QStringLiteral("VS"));
    ASSERT_EQ(6u, v.size()) << user.shown(QStringLiteral("zoom")).toStdString();
    const double aspect = v[4] / v[5];
    const double expected = std::max(c.height, c.width / aspect);
    EXPECT_NEAR(expected, v[0], expected * 0.01) << "the height shown";
    EXPECT_NEAR(c.centreX, v[1], expected * 0.001);
    EXPECT_NEAR(c.centreY, v[2], expected * 0.001);
  }
}

// A plan's 10,000-unit wall on the metric sheet: MSPACE goes into the
// sheet's first viewport, ZOOM 0.01XP gives it 1:100, PSPACE leaves it;
// the plotted page shows the wall 100 mm long. The saved sheet keeps its own
// viewport (1, the whole paper) and the first one (2) inside the paper.
TEST(ViewScriptRun, ASheetViewportAtOneToAHundredPlotsTheWallAtItsLength)
{
  if (!hasTool(QStringLiteral("pdftoppm"), {QStringLiteral("-v")}) ||
      !hasTool(kPython, {QStringLiteral("-c"), QStringLiteral("import ezdxf")}))
    GTEST_SKIP() << "pdftoppm or ezdxf is not installed";
  ProgramUser user;
  const QString drawing = metricDrawing(user, QStringLiteral("plan.dxf"));
  ASSERT_FALSE(drawing.isEmpty());
  const QString pdf = user.path(QStringLiteral("sheet.pdf"));
  const QString saved = user.path(QStringLiteral("saved.dxf"));
  const QByteArray script = "LINE\n0,0\n10000,0\n\nTILEMODE 0\nMSPACE\n"
                            "(princ (list \"IN\" (getvar \"CVPORT\")))\n"
                            "ZOOM 0.01XP\nPSPACE\n(princ (list \"OUT\" (getvar \"CVPORT\")))\n"
                            "PLOT\nLayout1\n" + quoted(pdf) + "\n_SAVEAS\n2018\n" + quoted(saved) + "\n_EXIT\n";
  ASSERT_EQ(0, runOn(user, QStringLiteral("sheet"), script, drawing));
  EXPECT_EQ(std::vector<double>{2}, printed(user, QStringLiteral("sheet"), QStringLiteral("IN")));
  EXPECT_EQ(std::vector<double>{1}, printed(user, QStringLiteral("sheet"), QStringLiteral("OUT")));
  // 254 dots per inch: 10 pixels a millimetre.
  const int run = longestDarkRun(user, pdf, 254);
  ASSERT_GT(run, 0) << user.shown(QStringLiteral("sheet")).toStdString();
  EXPECT_NEAR(1000, run, 8) << "the wall in tenths of a millimetre";

  const QStringList viewports = savedViewports(saved, QStringLiteral("Layout1"));
  ASSERT_EQ(2, viewports.size());
  const QStringList paper = viewports[0].split(QLatin1Char(' ')), first = viewports[1].split(QLatin1Char(' '));
  EXPECT_EQ(QStringLiteral("1"), paper[0]);
  EXPECT_DOUBLE_EQ(297.0, paper[3].toDouble()) << "the sheet's own viewport covers the paper";
  EXPECT_EQ(QStringLiteral("2"), first[0]);
  EXPECT_LT(first[3].toDouble(), 297.0 - 10.0) << "the first viewport keeps off the paper's edge";
  EXPECT_LT(first[4].toDouble(), 210.0 - 10.0);
  EXPECT_NEAR(100.0, first[5].toDouble() / first[4].toDouble(), 1e-6) << "its scale is 1:100";
}

// MSPACE and PSPACE on the model say so and change nothing.
TEST(ViewScriptRun, ModelSpaceAndSheetSpaceKeepToSheets)
{
  ProgramUser user;
  const QByteArray script = "(princ (list \"BEFORE\" (getvar \"CVPORT\")))\nMSPACE\nPSPACE\n"
                            "(princ (list \"AFTER\" (getvar \"CVPORT\")))\n_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("model"), script));
  EXPECT_EQ(2, user.shown(QStringLiteral("model")).count(QStringLiteral("this works on a sheet")));
  EXPECT_EQ(printed(user, QStringLiteral("model"), QStringLiteral("BEFORE")),
            printed(user, QStringLiteral("model"), QStringLiteral("AFTER")));
}

// PLOT offers the drawing's name with ".pdf" beside it: Enter plots there,
// a folder with a space in its name included.
TEST(ViewScriptRun, PlotOffersThePdfBesideTheDrawing)
{
  ProgramUser user;
  QDir().mkpath(user.path(QStringLiteral("my plans")));
  const QString drawing = metricDrawing(user, QStringLiteral("my plans/first floor.dxf"));
  ASSERT_FALSE(drawing.isEmpty());
  const QByteArray script = "LINE\n0,0\n100,0\n\nPLOT\n\n\n_EXIT\nN\n";
  ASSERT_EQ(0, runOn(user, QStringLiteral("plot"), script, drawing));
  const QString pdf = user.path(QStringLiteral("my plans/first floor.pdf"));
  EXPECT_TRUE(user.shown(QStringLiteral("plot")).contains(QStringLiteral("PDF file name <") + pdf + QLatin1Char('>')))
      << user.shown(QStringLiteral("plot")).toStdString();
  EXPECT_TRUE(QFileInfo(pdf).size() > 0);
}

// A read-only variable typed as a command only shows its value and SAVEAS
// only writes the file: U after either takes back the line before them and
// REDO brings it back; between U and REDO neither drops the step REDO takes.
TEST(ViewScriptRun, QueriesAndSavesAreNoUndoSteps)
{
  struct Case
  {
    const char* what;
    QByteArray step;
  } cases[] = {
      {"a read-only variable", "DWGNAME\n"},
      {"another read-only variable", "VIEWSIZE\n"},
      {"SAVEAS", "_SAVEAS\n2018\n%1\n"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    ProgramUser user;
    const QByteArray step = QByteArray(c.step).replace("%1", quoted(user.path(QStringLiteral("saved.dxf"))));
    const QByteArray count = "(sslength (ssget \"X\"))";
    const QByteArray script = "LINE\n0,0\n10,0\n\nLINE\n0,5\n10,5\n\n" + step + "U\n(setq undone " + count +
                              ")\nREDO\n(setq redone " + count + ")\nU\n" + step + "REDO\n(setq again " + count +
                              ")\n(princ (list \"LEFT\" undone redone again))\n_EXIT\nN\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("undo"), script));
    EXPECT_EQ((std::vector<double>{1, 2, 2}), printed(user, QStringLiteral("undo"), QStringLiteral("LEFT")))
        << user.shown(QStringLiteral("undo")).toStdString();
  }
}
