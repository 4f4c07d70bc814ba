// FILLET, CHAMFER, TRIM, EXTEND, STRETCH and MVIEW in scripts run by the
// built program (ombrel -nologo -b, offscreen); the saved DXF is read back
// with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <vector>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kPython = QStringLiteral("/usr/bin/python3");

// Every entity of every layout as {"layout": ..., "type": ..., and its geometry}.
const char* const kReadEntities = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
out = []
for layout in doc.layouts:
    for e in layout:
        t = e.dxftype()
        d = {"layout": layout.name, "type": t}
        if t == "LINE":
            d["start"] = list(e.dxf.start)[:2]
            d["end"] = list(e.dxf.end)[:2]
            d["handle"] = e.dxf.handle
            if e.has_xdata("OMMARK"):
                d["mark"] = [v for c, v in e.get_xdata("OMMARK") if c == 1000]
        elif t == "ARC":
            d["center"] = list(e.dxf.center)[:2]
            d["radius"] = e.dxf.radius
            d["start"] = e.dxf.start_angle
            d["end"] = e.dxf.end_angle
        elif t == "LWPOLYLINE":
            d["closed"] = bool(e.closed)
            d["points"] = [[p[0], p[1]] for p in e.get_points("xy")]
        elif t == "VIEWPORT":
            d["center"] = list(e.dxf.center)[:2]
            d["width"] = e.dxf.width
            d["height"] = e.dxf.height
            d["clipped"] = e.dxf.hasattr("clipping_boundary_handle")
        out.append(d)
print(json.dumps(out))
)";

int runScript(const ProgramUser& user, const QString& name, const QByteArray& script)
{
  const QString scriptPath = user.path(name + QStringLiteral(".scr"));
  QFile file(scriptPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
    return -1000;
  file.close();
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << scriptPath);
  if (!process.waitForFinished(90000))
  {
    process.kill();
    process.waitForFinished();
    return -1001;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

QJsonArray entitiesOf(const QString& path, QString& error)
{
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c") << QString::fromUtf8(kReadEntities) << path);
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
  {
    error = QString::fromUtf8(python.readAllStandardError());
    return QJsonArray();
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

std::vector<QJsonObject> ofType(const QJsonArray& entities, const char* type, const char* layout = "Model")
{
  std::vector<QJsonObject> found;
  for (const QJsonValue& value : entities)
  {
    const QJsonObject e = value.toObject();
    if (e.value(QStringLiteral("type")).toString() == QLatin1String(type) &&
        e.value(QStringLiteral("layout")).toString() == QLatin1String(layout))
      found.push_back(e);
  }
  return found;
}

void expectPair(const QJsonObject& e, const char* key, double x, double y)
{
  const QJsonArray p = e.value(QLatin1String(key)).toArray();
  ASSERT_EQ(p.size(), 2) << key;
  EXPECT_NEAR(p.at(0).toDouble(), x, 1e-6) << key;
  EXPECT_NEAR(p.at(1).toDouble(), y, 1e-6) << key;
}

double number(const QJsonObject& e, const char* key) { return e.value(QLatin1String(key)).toDouble(); }

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }

// The script run and its drawing read back; the log in log.
QJsonArray runAndRead(ProgramUser& user, const QString& name, const QByteArray& body, std::string& log)
{
  const QString saved = user.path(name + QStringLiteral(".dxf"));
  const QByteArray script = body + "_SAVEAS 2018 " + quoted(saved) + "\n_EXIT\n";
  const int code = runScript(user, name, script);
  log = user.log(name).join(QLatin1Char('\n')).toStdString();
  EXPECT_EQ(0, code) << log;
  QString error;
  const QJsonArray entities = entitiesOf(saved, error);
  EXPECT_FALSE(entities.isEmpty()) << error.toStdString() << log;
  return entities;
}
} // namespace

// Two lines meeting at a corner rounded with radius 5, two more bevelled 3
// by 4: the arc is tangent to both lines, the bevel 5 long, every line
// trimmed to the new piece.
TEST(ModifyScriptRun, FilletAndChamferTwoCorners)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  std::string log;
  const QJsonArray entities = runAndRead(user, QStringLiteral("corners"),
                                         "LINE 0,0 20,0\n\nLINE 0,0 0,20\n\n"
                                         "FILLET R 5 10,0 0,10\n"
                                         "LINE 40,0 60,0\n\nLINE 40,0 40,20\n\n"
                                         "CHAMFER D 3 4 50,0 40,10\n",
                                         log);
  const auto arcs = ofType(entities, "ARC");
  ASSERT_EQ(arcs.size(), 1u) << log;
  expectPair(arcs[0], "center", 5, 5);
  EXPECT_NEAR(number(arcs[0], "radius"), 5.0, 1e-9);
  EXPECT_NEAR(number(arcs[0], "start"), 180.0, 1e-6);
  EXPECT_NEAR(number(arcs[0], "end"), 270.0, 1e-6);
  const auto lines = ofType(entities, "LINE");
  ASSERT_EQ(lines.size(), 5u) << log;
  // The filleted lines end where the arc does.
  expectPair(lines[0], "start", 5, 0);
  expectPair(lines[0], "end", 20, 0);
  expectPair(lines[1], "start", 0, 5);
  expectPair(lines[1], "end", 0, 20);
  // The chamfered lines, then the bevel from the first to the second.
  expectPair(lines[2], "start", 43, 0);
  expectPair(lines[3], "start", 40, 4);
  expectPair(lines[4], "start", 43, 0);
  expectPair(lines[4], "end", 40, 4);
}

// A line and an arc (radius 10, 0 to 90 degrees) crossing at the arc's end,
// three times: bevelled by distances 3 on the line and a sixth of a circle
// along the arc; by length and angle, then undone in one step; by length
// and angle without trimming, which only adds the bevel.
TEST(ModifyScriptRun, ChamferOfALineAndAnArc)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  std::string log;
  const QByteArray pair = "LINE %1,0 %1,20\n\nARC %2,0 %3,7.0710678 %1,10\n";
  const auto drawn = [&pair](int x) {
    return QString::fromUtf8(pair).arg(x).arg(x + 10).arg(x + 7.0710678, 0, 'f', 7).toUtf8();
  };
  const auto picks = [](int x) { return QString::fromLatin1("%1,15 %2,7.0710678\n").arg(x).arg(x + 7.0710678, 0, 'f', 7).toUtf8(); };
  const QJsonArray entities = runAndRead(user, QStringLiteral("linearc"),
                                         drawn(0) + "CHAMFER D 3 5.235987755982988 " + picks(0) + drawn(100) +
                                             "CHAMFER A 3 45 " + picks(100) + "_U\n" + drawn(200) +
                                             "CHAMFER T N " + picks(200),
                                         log);
  const auto lines = ofType(entities, "LINE");
  const auto arcs = ofType(entities, "ARC");
  ASSERT_EQ(lines.size(), 5u) << log;
  ASSERT_EQ(arcs.size(), 3u) << log;
  const double s60 = 10 * std::sin(60 * 3.14159265358979323846 / 180);
  // By distances: the line from the bevel on, the arc up to 60 degrees, the bevel between.
  expectPair(lines[0], "start", 0, 13);
  expectPair(lines[0], "end", 0, 20);
  EXPECT_NEAR(number(arcs[0], "start"), 0.0, 1e-6);
  EXPECT_NEAR(number(arcs[0], "end"), 60.0, 1e-6);
  expectPair(lines[1], "start", 0, 13);
  expectPair(lines[1], "end", 5, s60);
  // Undone: the second pair as drawn, no bevel.
  expectPair(lines[2], "start", 100, 0);
  expectPair(lines[2], "end", 100, 20);
  EXPECT_NEAR(number(arcs[1], "end"), 90.0, 1e-6);
  // Not trimmed: the pair as drawn and a bevel at 45 degrees from (200, 13) to the arc.
  expectPair(lines[3], "start", 200, 0);
  EXPECT_NEAR(number(arcs[2], "start"), 0.0, 1e-6);
  EXPECT_NEAR(number(arcs[2], "end"), 90.0, 1e-6);
  const double t = (26 - std::sqrt(124.0)) / 4;
  expectPair(lines[4], "start", 200, 13);
  expectPair(lines[4], "end", 200 + t, 13 - t);
}

// A line across two parallels loses its middle; a short line runs on to a
// boundary; the right half of a closed rectangle is stretched.
TEST(ModifyScriptRun, TrimExtendAndStretch)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  std::string log;
  const QJsonArray entities = runAndRead(user, QStringLiteral("cuts"),
                                         "LINE 0,0 0,20\n\nLINE 10,0 10,20\n\nLINE -10,10 20,10\n\n"
                                         "TRIM 0,5 10,5\n\n5,10\n\n"
                                         "LINE 30,0 30,20\n\nLINE 20,5 25,5\n\n"
                                         "EXTEND 30,15\n\n24,5\n\n"
                                         "PLINE 50,0 60,0 60,10 50,10 C\n"
                                         "STRETCH 55,-5 65,15  0,0 5,0\n",
                                         log);
  const auto lines = ofType(entities, "LINE");
  ASSERT_EQ(lines.size(), 6u) << log;
  // The parallels stay; the crossing line is left in its two outer parts.
  expectPair(lines[2], "start", -10, 10);
  expectPair(lines[2], "end", 0, 10);
  expectPair(lines[3], "start", 10, 10);
  expectPair(lines[3], "end", 20, 10);
  // The short line's end lies on the boundary.
  expectPair(lines[5], "start", 20, 5);
  expectPair(lines[5], "end", 30, 5);
  const auto polylines = ofType(entities, "LWPOLYLINE");
  ASSERT_EQ(polylines.size(), 1u) << log;
  EXPECT_TRUE(polylines[0].value(QStringLiteral("closed")).toBool());
  const QJsonArray points = polylines[0].value(QStringLiteral("points")).toArray();
  ASSERT_EQ(points.size(), 4);
  const double expected[4][2] = {{50, 0}, {65, 0}, {65, 10}, {50, 10}};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_NEAR(points.at(i).toArray().at(0).toDouble(), expected[i][0], 1e-9) << "vertex " << i;
    EXPECT_NEAR(points.at(i).toArray().at(1).toDouble(), expected[i][1], 1e-9) << "vertex " << i;
  }
}

// A trimmed line whose one piece remains stays the same object: its handle
// and extended data (which name the handle it had) are the piece's; the
// other piece of a line cut in two is a new object.
TEST(ModifyScriptRun, ATrimmedLineKeepsItsHandleAndExtendedData)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  std::string log;
  const QByteArray mark = "(regapp \"OMMARK\")\n"
                          "(setq e (entget (entlast)) h (cdr (assoc 5 e)))\n"
                          "(entmod (append e (list (list -3 (list \"OMMARK\" (cons 1000 h))))))\n";
  const QJsonArray entities = runAndRead(user, QStringLiteral("kept"),
                                         "LINE 0,0 0,20\n\nLINE 10,0 10,20\n\n"
                                         "LINE -10,5 20,5\n\n" + mark +
                                         "TRIM 0,0 10,0\n\n15,5\n\n"
                                         "LINE -10,15 20,15\n\n" + mark +
                                         "TRIM 0,0 10,0\n\n5,15\n\n",
                                         log);
  const auto lines = ofType(entities, "LINE");
  ASSERT_EQ(lines.size(), 5u) << log;
  std::vector<QJsonObject> marked;
  for (const QJsonObject& line : lines)
    if (line.contains(QStringLiteral("mark")))
      marked.push_back(line);
  // One piece of each trimmed line carries the mark: the piece that is the line.
  ASSERT_EQ(marked.size(), 2u) << log;
  for (const QJsonObject& line : marked)
    EXPECT_EQ(line.value(QStringLiteral("mark")).toArray().at(0).toString(),
              line.value(QStringLiteral("handle")).toString())
        << log;
  expectPair(marked[0], "start", -10, 5);
  expectPair(marked[0], "end", 10, 5);
  expectPair(marked[1], "start", -10, 15);
  expectPair(marked[1], "end", 0, 15);
}

// STRETCH by a crossing polygon moves the vertices inside it and a picked
// object whole; TRIM's Erase takes objects away.
TEST(ModifyScriptRun, StretchByPolygonAndPickAndTrimErases)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  std::string log;
  const QJsonArray entities = runAndRead(user, QStringLiteral("polygon"),
                                         "PLINE 0,0 10,0 10,10 0,10 C\n"
                                         "LINE 20,0 25,0\n\n"
                                         "STRETCH CP 5,-5 15,-5 15,15 5,15  22,0  0,0 3,0\n"
                                         "LINE 40,0 50,0\n\nLINE 40,5 50,5\n\n"
                                         "TRIM 45,0\n\nR 45,5\n\n\n",
                                         log);
  const auto polylines = ofType(entities, "LWPOLYLINE");
  ASSERT_EQ(polylines.size(), 1u) << log;
  const QJsonArray points = polylines[0].value(QStringLiteral("points")).toArray();
  ASSERT_EQ(points.size(), 4) << log;
  const double expected[4][2] = {{0, 0}, {13, 0}, {13, 10}, {0, 10}};
  for (int i = 0; i < 4; ++i)
  {
    EXPECT_NEAR(points.at(i).toArray().at(0).toDouble(), expected[i][0], 1e-9) << "vertex " << i << log;
    EXPECT_NEAR(points.at(i).toArray().at(1).toDouble(), expected[i][1], 1e-9) << "vertex " << i;
  }
  const auto lines = ofType(entities, "LINE");
  ASSERT_EQ(lines.size(), 2u) << log;
  expectPair(lines[0], "start", 23, 0);
  expectPair(lines[0], "end", 28, 0);
  expectPair(lines[1], "start", 40, 0);
}

// What cannot be done says why and changes nothing: a fillet of parallel
// lines, a radius too large, a trim without a crossing, an extend without a
// boundary ahead. A fillet taken back with U is one step.
TEST(ModifyScriptRun, RefusedEditsChangeNothingAndOneUndoTakesAFilletBack)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  std::string log;
  const QJsonArray entities = runAndRead(user, QStringLiteral("refusals"),
                                         "LINE 0,0 20,0\n\nLINE 0,5 20,5\n\n"
                                         "FILLET R 1 10,0 10,5\n"
                                         "LINE 100,0 110,0\n\nLINE 100,0 100,10\n\n"
                                         "FILLET R 50 105,0 100,5\n"
                                         "TRIM 0,5\n\n10,0\n\n"
                                         "EXTEND 0,5\n\n19,0\n\n"
                                         "FILLET R 2 105,0 100,5\n"
                                         "U\n",
                                         log);
  const QString written = user.entries(QStringLiteral("refusals"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  for (const char* message : {"The lines are parallel: they have no corner.", "The radius is too large for those objects.",
                              "The object does not cross a cutting edge.", "The object does not meet a boundary edge."})
    EXPECT_TRUE(written.contains(QLatin1String(message))) << message << "\n" << written.toStdString();
  EXPECT_TRUE(ofType(entities, "ARC").empty()) << log;
  const auto lines = ofType(entities, "LINE");
  ASSERT_EQ(lines.size(), 4u) << log;
  const double expected[4][4] = {{0, 0, 20, 0}, {0, 5, 20, 5}, {100, 0, 110, 0}, {100, 0, 100, 10}};
  for (int i = 0; i < 4; ++i)
  {
    expectPair(lines[size_t(i)], "start", expected[i][0], expected[i][1]);
    expectPair(lines[size_t(i)], "end", expected[i][2], expected[i][3]);
  }
}

// On a sheet: four viewports in a rectangle, two stacked ones, and one
// clipped by a circle; in the model MVIEW only says where it works.
TEST(ModifyScriptRun, MviewMakesViewportsOnTheSheet)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  std::string log;
  const QJsonArray entities = runAndRead(user, QStringLiteral("viewports"),
                                         "LINE 0,0 100,50\n\n"
                                         "MVIEW\n"
                                         "TILEMODE 0\n"
                                         "MVIEW 4 10,10 210,110\n"
                                         "MVIEW 2 H 220,10 300,110\n"
                                         "CIRCLE 350,60 30\n"
                                         "MVIEW O 380,60\n",
                                         log);
  const QString written = user.entries(QStringLiteral("viewports"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_TRUE(written.contains(QStringLiteral("MVIEW works on a sheet: make one current first."))) << written.toStdString();
  // The first two are those the sheet's first visit made: its own over its
  // paper and the first onto the model.
  const std::vector<QJsonObject> all = ofType(entities, "VIEWPORT", "Layout1");
  ASSERT_GT(all.size(), 2u) << log;
  const std::vector<QJsonObject> made(all.begin() + 2, all.end());
  ASSERT_EQ(made.size(), 7u) << log;
  const double expected[7][4] = {{60, 85, 100, 50}, {160, 85, 100, 50}, {60, 35, 100, 50}, {160, 35, 100, 50},
                                 {260, 85, 80, 50}, {260, 35, 80, 50},  {350, 60, 60, 60}};
  for (size_t i = 0; i < made.size(); ++i)
  {
    expectPair(made[i], "center", expected[i][0], expected[i][1]);
    EXPECT_NEAR(number(made[i], "width"), expected[i][2], 1e-9) << i;
    EXPECT_NEAR(number(made[i], "height"), expected[i][3], 1e-9) << i;
    EXPECT_EQ(made[i].value(QStringLiteral("clipped")).toBool(), i == 6) << i;
  }
}

// The options at the prompts: a whole polyline rounded, Multiple corners in
// one command, trimming by Fence and by Crossing, and an arc run on round
// its circle to a boundary.
TEST(ModifyScriptRun, OptionsAtThePrompts)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  std::string log;
  const QJsonArray entities = runAndRead(user, QStringLiteral("options"),
                                         "PLINE 0,0 10,0 10,10 0,10 C\n"
                                         "FILLET R 2 P 5,0\n"
                                         "LINE 50,-10 50,10\n\nLINE 40,0 60,0\n\nLINE 40,5 60,5\n\n"
                                         "TRIM 50,-5\n\nF 55,-2 55,7\n\n\n"
                                         "LINE 50,15 50,30\n\nLINE 40,20 60,20\n\nLINE 40,25 60,25\n\n"
                                         "TRIM 50,16\n\nC 41,18 44,27\n\n"
                                         "LINE 100,0 120,0\n\nLINE 100,0 100,20\n\n"
                                         "LINE 130,0 150,0\n\nLINE 130,0 130,20\n\n"
                                         "FILLET M R 1 110,0 100,10 140,0 130,10\n\n"
                                         "ARC C 200,0 210,0 190,0\n"
                                         "LINE 180,-5 220,-5\n\n"
                                         "EXTEND 190,-5\n\n209.848078,1.736482\n\n",
                                         log);
  const auto polylines = ofType(entities, "LWPOLYLINE");
  ASSERT_EQ(polylines.size(), 1u) << log;
  const QJsonArray points = polylines[0].value(QStringLiteral("points")).toArray();
  ASSERT_EQ(points.size(), 8) << "each corner of the square became two vertices";
  expectPair(QJsonObject{{QStringLiteral("p"), points.at(0)}}, "p", 0, 2);
  expectPair(QJsonObject{{QStringLiteral("p"), points.at(1)}}, "p", 2, 0);

  const auto lines = ofType(entities, "LINE");
  ASSERT_EQ(lines.size(), 11u) << log;
  // The fence took the right parts, the crossing window the left ones.
  const double cut[4][4] = {{40, 0, 50, 0}, {40, 5, 50, 5}, {50, 20, 60, 20}, {50, 25, 60, 25}};
  const size_t cutAt[4] = {1, 2, 4, 5};
  for (int i = 0; i < 4; ++i)
  {
    expectPair(lines[cutAt[i]], "start", cut[i][0], cut[i][1]);
    expectPair(lines[cutAt[i]], "end", cut[i][2], cut[i][3]);
  }
  // Two corners of Multiple, each with an arc of radius 1.
  const auto arcs = ofType(entities, "ARC");
  ASSERT_EQ(arcs.size(), 3u) << log;
  expectPair(arcs[0], "center", 101, 1);
  expectPair(arcs[1], "center", 131, 1);
  EXPECT_NEAR(number(arcs[1], "radius"), 1.0, 1e-9);
  // The arc's start ran back clockwise to y = -5.
  EXPECT_NEAR(number(arcs[2], "start"), 330.0, 1e-6) << log;
  EXPECT_NEAR(number(arcs[2], "end"), 180.0, 1e-6);
}
