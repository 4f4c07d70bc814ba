// RECTANG, POLYGON and the curve commands in scripts run by the built
// program (ombrel -nologo -b, offscreen); the saved DXF is read back with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>
#include <cmath>
#include <vector>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
// A fixed path, not looked up through PATH. The tests that read a drawing back check that it
// exists and are skipped without it.
const QString kPython = QStringLiteral("/usr/bin/python3");

// Every light-weight polyline of model space as {"closed": bool, "points": [[x, y], ...]}.
const char* const kReadPolylines = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
out = []
for e in doc.modelspace().query("LWPOLYLINE"):
    out.append({"closed": bool(e.closed), "points": [[p[0], p[1]] for p in e.get_points("xy")]})
print(json.dumps(out))
)";

// Writes the script into the user's folder, runs the program on it and returns its exit code. The
// values -1000 (script not written), -1001 (not started or not finished in time) and -1002
// (crashed) tell failures of the run apart from an exit code, and each fails a comparison with 0.
int runScript(const ProgramUser& user, const QString& name, const QByteArray& script)
{
  const QString scriptPath = user.path(name + QStringLiteral(".scr"));
  QFile file(scriptPath);
  // The number of bytes written is compared too, so a script cut short is reported here and not
  // run as a shorter one.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
    return -1000;
  // Closing flushes the buffered text; the program opens the same file by its path and must find
  // it whole.
  file.close();
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << scriptPath);
  if (!process.waitForFinished(90000))
  {
    // After the kill the process is waited for, so that it has ended before the QProcess is
    // destroyed on return.
    process.kill();
    process.waitForFinished();
    return -1001;
  }
  // The exit code means something only after a normal exit, so a crash gets a value of its own.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

// The Python text is passed with -c, so the drawing's path arrives as sys.argv[1]. An empty array
// can mean a drawing without polylines as well as a failed read; in the second case error takes
// what Python wrote to its error stream, which callers add to their failure message.
QJsonArray polylinesOf(const QString& path, QString& error)
{
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c") << QString::fromUtf8(kReadPolylines) << path);
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
  {
    error = QString::fromUtf8(python.readAllStandardError());
    return QJsonArray();
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).array();
}

// Vertices in the order they are stored; the first one is not repeated at the end, as closing is a
// flag of the polyline.
typedef std::vector<std::pair<double, double>> Outline;

// Compares vertex by vertex from the first one, so the same shape started at another corner or run
// the other way round does not match.
void expectClosedOutline(const QJsonObject& polyline, const Outline& expected)
{
  EXPECT_TRUE(polyline.value(QStringLiteral("closed")).toBool());
  const QJsonArray points = polyline.value(QStringLiteral("points")).toArray();
  // Guards the loop against reading past the stored points. A failed ASSERT leaves only this
  // helper; the calling test goes on with its next check.
  ASSERT_EQ(size_t(points.size()), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    const QJsonArray p = points.at(int(i)).toArray();
    EXPECT_NEAR(p.at(0).toDouble(), expected[i].first, 1e-6) << "vertex " << i;
    EXPECT_NEAR(p.at(1).toDouble(), expected[i].second, 1e-6) << "vertex " << i;
  }
}

// Every entity of model space as {"type": ..., and its geometry}.
const char* const kReadEntities = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
out = []
for e in doc.modelspace():
    t = e.dxftype()
    d = {"type": t}
    if t == "LWPOLYLINE":
        d["closed"] = bool(e.closed)
        d["points"] = [[p[0], p[1], p[2]] for p in e.get_points("xyb")]
        d["width"] = e.dxf.const_width
    elif t == "ELLIPSE":
        d["center"] = list(e.dxf.center)[:2]
        d["major"] = list(e.dxf.major_axis)[:2]
        d["ratio"] = e.dxf.ratio
        d["start"] = e.dxf.start_param
        d["end"] = e.dxf.end_param
    elif t == "SPLINE":
        d["fit"] = [list(p)[:2] for p in e.fit_points]
        d["control"] = len(e.control_points)
        d["closed"] = bool(e.closed)
    elif t in ("XLINE", "RAY"):
        d["base"] = list(e.dxf.start)[:2]
        d["dir"] = list(e.dxf.unit_vector)[:2]
    elif t == "LINE":
        d["start"] = list(e.dxf.start)[:2]
        d["end"] = list(e.dxf.end)[:2]
    elif t == "ARC":
        d["center"] = list(e.dxf.center)[:2]
        d["radius"] = e.dxf.radius
        d["start"] = e.dxf.start_angle
        d["end"] = e.dxf.end_angle
    elif t == "CIRCLE":
        d["center"] = list(e.dxf.center)[:2]
        d["radius"] = e.dxf.radius
    out.append(d)
print(json.dumps(out))
)";

// Works as polylinesOf does, with the script that describes every type of entity. The keys of an
// object depend on its type, and a type the script has no branch for carries its type alone.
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

// The entities of one type, in drawing order.
std::vector<QJsonObject> ofType(const QJsonArray& entities, const char* type)
{
  // The order of the input is kept, which lets the tests name an entity by its index among those
  // of its type.
  std::vector<QJsonObject> found;
  for (const QJsonValue& value : entities)
    if (value.toObject().value(QStringLiteral("type")).toString() == QLatin1String(type))
      found.push_back(value.toObject());
  return found;
}

void expectPair(const QJsonObject& entity, const char* key, double x, double y)
{
  const QJsonArray pair = entity.value(QLatin1String(key)).toArray();
  // A missing key reads as an empty array and stops here, before its absent coordinates could pass
  // for zeros.
  ASSERT_EQ(2, pair.size()) << key;
  EXPECT_NEAR(x, pair.at(0).toDouble(), 1e-6) << key;
  EXPECT_NEAR(y, pair.at(1).toDouble(), 1e-6) << key;
}

// A key that is missing or holds no number reads as 0.0.
double number(const QJsonObject& entity, const char* key) { return entity.value(QLatin1String(key)).toDouble(); }

// Vertices as x, y and bulge.
void expectBulgedOutline(const QJsonObject& polyline, const std::vector<std::array<double, 3>>& expected)
{
  EXPECT_TRUE(polyline.value(QStringLiteral("closed")).toBool());
  const QJsonArray points = polyline.value(QStringLiteral("points")).toArray();
  ASSERT_EQ(size_t(points.size()), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    const QJsonArray p = points.at(int(i)).toArray();
    // The third value is the bulge of the segment that starts at this vertex: the tangent of a
    // quarter of the arc's angle. It is 0 for a straight segment, about 0.4142 for a quarter
    // circle and 1 for a half circle.
    for (int k = 0; k < 3; ++k)
      EXPECT_NEAR(p.at(k).toDouble(), expected[i][size_t(k)], 1e-6) << "vertex " << i << " value " << k;
  }
}

// In a script a space ends an answer, so a path is put in quotation marks to be taken as one.
QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }
} // namespace

// Two rectangles (by corners, refused equal corners first, and by Dimensions),
// a hexagon about a centre (a refused side count first) and a triangle on an
// edge; the inquiries between them leave the drawing alone.
TEST(ShapeScriptRun, RectanglesAndPolygonsAreClosedPolylinesInTheDxf)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("shapes.dxf"));
  // Each refused answer is followed by a good one for the same prompt: 30,20 after the equal
  // corner 0,0, and 6 after 2 sides. With Dimensions the last point, 50,10, only tells on which
  // side of 40,0 the 5 by 3 rectangle lies. LIST L has to come before the polygons, as L takes the
  // last object drawn, and the empty line after it ends the selection.
  const QByteArray script = "RECTANG 0,0 0,0 30,20\n"
                            "RECTANG 40,0 D 5 3 50,10\n"
                            "DIST 0,0 3,4\n"
                            "ID 1,2\n"
                            "LIST L\n\n"
                            "POLYGON 2 6 100,100 C 10\n"
                            "POLYGON 3 E 0,50 10,50\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("shapes"), script))
      << user.log(QStringLiteral("shapes")).join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(QFileInfo::exists(saved)) << user.log(QStringLiteral("shapes")).join(QLatin1Char('\n')).toStdString();

  QString error;
  const QJsonArray polylines = polylinesOf(saved, error);
  // Two rectangles and two polygons: neither a refused answer nor DIST, ID or LIST may have added
  // one.
  ASSERT_EQ(polylines.size(), 4) << error.toStdString()
                                 << user.log(QStringLiteral("shapes")).join(QLatin1Char('\n')).toStdString();
  expectClosedOutline(polylines.at(0).toObject(), {{0, 0}, {30, 0}, {30, 20}, {0, 20}});
  expectClosedOutline(polylines.at(1).toObject(), {{40, 0}, {45, 0}, {45, 3}, {40, 3}});
  // Circumscribed about a circle of 10: the bottom edge 10 below the centre.
  const double r = 10.0 / std::cos(3.14159265358979323846 / 6.0), h = r / 2.0;
  // The corner radius r is 10 / cos 30° = 11.547, and h = 5.774 is half a side, since a hexagon's
  // side equals its corner radius. The outline starts at the left end of the bottom edge and runs
  // counterclockwise.
  expectClosedOutline(polylines.at(2).toObject(),
                      {{100 - h, 90}, {100 + h, 90}, {100 + r, 100}, {100 + h, 110}, {100 - h, 110}, {100 - r, 100}});
  // The third corner lies to the left of the edge from 0,50 to 10,50, at a height of 5 times the
  // root of 3, so at about 5,58.66.
  expectClosedOutline(polylines.at(3).toObject(), {{0, 50}, {10, 50}, {5, 50 + 5 * std::sqrt(3.0)}});

  // LIST described the last object, the rectangle by Dimensions.
  const QString written = user.entries(QStringLiteral("shapes"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_TRUE(written.contains(QStringLiteral("LWPOLYLINE"))) << written.toStdString();
  // The 5 by 3 rectangle has an area of 15 and a perimeter of 2 * (5 + 3) = 16, which shows that L
  // did not take the first rectangle, 30 by 20.
  EXPECT_TRUE(written.contains(QStringLiteral("Area = 15.0000"))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Length = 16.0000"))) << written.toStdString();
}

// DIST and ID write their figures and leave a fresh drawing unmodified: EXIT
// ends without asking to save.
TEST(ShapeScriptRun, InquiriesLeaveTheDrawingUnmodified)
{
  ProgramUser user;
  // Nothing follows _EXIT to answer a question about saving. Python is not needed here, as the
  // test looks at the written text alone.
  const QByteArray script = "DIST 0,0 3,4\n"
                            "ID 1,2\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("inquiry"), script))
      << user.log(QStringLiteral("inquiry")).join(QLatin1Char('\n')).toStdString();
  const QString written = user.entries(QStringLiteral("inquiry"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_TRUE(written.contains(QStringLiteral("Distance = 5.0000"))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Delta Y = 4.0000"))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("X = 1.0000"))) << written.toStdString();
  EXPECT_FALSE(written.contains(QStringLiteral("Save changes"))) << written.toStdString();
}

// A rounded rectangle offset outwards by 5 keeps its bulges on larger
// arcs; ellipses (by an axis, by Center with the longer other axis, an arc),
// a spline, donuts, construction lines and a ray read back as drawn. Refused
// answers on the way (an axis without length, a negative diameter) are
// asked again and change nothing.
TEST(ShapeScriptRun, CurvesAndAnOffsetPolylineReadBackAsDrawn)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("curves.dxf"));
  // OFFSET picks the lower edge at 15,0 and takes 15,-1 as the outer side. F 0 sets the corner
  // radius back before the small square is drawn. The second 0,100 of the first ellipse and the -1
  // of DONUT are the refused answers, and the value after each answers the same prompt. The empty
  // lines end commands that would go on asking, and SPLINE takes three of them. AREA only measures
  // its four points.
  const QByteArray script = "RECTANG F 2 0,0 30,20\n"
                            "RECTANG F 0 100,0 101,1\n"
                            "OFFSET 5 15,0 15,-1\n\n"
                            "ELLIPSE 0,100 0,100 10,100 3\n"
                            "ELLIPSE C 50,100 50,102 5\n"
                            "ELLIPSE A 0,150 10,150 3 0 90\n"
                            "SPLINE 0,200 5,205 10,200\n\n\n\n"
                            "DONUT -1 2 4 0,300 10,300\n\n"
                            "XLINE 0,400 1,401\n\n"
                            "XLINE H 0,410\n\n"
                            "RAY 0,500 0,510\n\n"
                            "AREA 0,600 10,600 10,610 0,610\n\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("curves"), script))
      << user.log(QStringLiteral("curves")).join(QLatin1Char('\n')).toStdString();
  ASSERT_TRUE(QFileInfo::exists(saved)) << user.log(QStringLiteral("curves")).join(QLatin1Char('\n')).toStdString();

  QString error;
  const QJsonArray entities = entitiesOf(saved, error);
  const std::string log = user.log(QStringLiteral("curves")).join(QLatin1Char('\n')).toStdString();
  ASSERT_FALSE(entities.isEmpty()) << error.toStdString() << log;

  // The bulge of a quarter circle: a quarter of 90° is 22.5°, whose tangent is about 0.4142.
  const double t = std::tan(3.14159265358979323846 / 8.0);
  const auto polylines = ofType(entities, "LWPOLYLINE");
  // In drawing order: the rounded rectangle, the small square, the offset copy and the two donuts.
  // A refused answer that still drew something would shift the indexes used below.
  ASSERT_EQ(5u, polylines.size()) << log;
  // Each rounded corner has two vertices, the first of them with the bulge. The arc of radius 2
  // from 0,2 to 2,0 stands in for the corner at 0,0.
  expectBulgedOutline(polylines[0], {{0, 2, t}, {2, 0, 0}, {28, 0, t}, {30, 2, 0}, {30, 18, t}, {28, 20, 0},
                                     {2, 20, t}, {0, 18, 0}});
  // The arcs keep their centres and grow from radius 2 to 7, so the one about 2,2 now runs from
  // -5,2 to 2,-5. It is still a quarter circle, which is why the bulge stays the same. The
  // straight parts move out by 5 and keep their length.
  expectBulgedOutline(polylines[2], {{-5, 2, t}, {2, -5, 0}, {28, -5, t}, {35, 2, 0}, {35, 18, t}, {28, 25, 0},
                                     {2, 25, t}, {-5, 18, 0}});
  // Diameters of 2 and 4 are radii of 1 and 2. The polyline runs midway between them at 1.5, as
  // two half circles of bulge 1, and its width of 1 fills the ring.
  expectBulgedOutline(polylines[3], {{-1.5, 300, 1}, {1.5, 300, 1}});
  expectBulgedOutline(polylines[4], {{8.5, 300, 1}, {11.5, 300, 1}});
  EXPECT_NEAR(1.0, number(polylines[3], "width"), 1e-9);

  const auto ellipses = ofType(entities, "ELLIPSE");
  ASSERT_EQ(3u, ellipses.size()) << log;
  expectPair(ellipses[0], "center", 5, 100);
  // The axis from 0,100 to 10,100 gives the centre 5,100 and a half axis of 5; the other half axis
  // of 3 makes the ratio 3 / 5 = 0.6.
  expectPair(ellipses[0], "major", 5, 0);
  EXPECT_NEAR(0.6, number(ellipses[0], "ratio"), 1e-9);
  expectPair(ellipses[1], "center", 50, 100);
  // The point 50,102 gives a half axis of only 2 upwards, and the other one is 5. The major axis
  // has to be the longer, so the axes change places: the new one is the first turned a quarter
  // counterclockwise, which points to -x, and the ratio is 2 / 5 = 0.4.
  expectPair(ellipses[1], "major", -5, 0);
  EXPECT_NEAR(0.4, number(ellipses[1], "ratio"), 1e-9);
  EXPECT_NEAR(0.0, number(ellipses[2], "start"), 1e-9);
  // The arc was given in degrees, while the DXF keeps the ellipse's parameter in radians. At 0 and
  // 90 degrees angle and parameter agree whatever the ratio, so the end is half of pi.
  EXPECT_NEAR(3.14159265358979323846 / 2, number(ellipses[2], "end"), 1e-9);

  const auto splines = ofType(entities, "SPLINE");
  ASSERT_EQ(1u, splines.size()) << log;
  const QJsonArray fit = splines[0].value(QStringLiteral("fit")).toArray();
  ASSERT_EQ(3, fit.size());
  // The middle fit point, 5,205, is where the curve bends, so it shows that the points were kept
  // as given.
  EXPECT_NEAR(5.0, fit.at(1).toArray().at(0).toDouble(), 1e-9);
  EXPECT_NEAR(205.0, fit.at(1).toArray().at(1).toDouble(), 1e-9);
  // Only a lower bound, so the check does not depend on how many control points the fit through
  // three points yields.
  EXPECT_GE(number(splines[0], "control"), 3.0);

  const auto xlines = ofType(entities, "XLINE");
  ASSERT_EQ(2u, xlines.size()) << log;
  expectPair(xlines[0], "base", 0, 400);
  // The direction is stored with length 1: from 0,400 to 1,401 it is 1,1 divided by the root of 2,
  // about 0.7071 each way.
  expectPair(xlines[0], "dir", std::sqrt(0.5), std::sqrt(0.5));
  expectPair(xlines[1], "base", 0, 410);
  expectPair(xlines[1], "dir", 1, 0);
  const auto rays = ofType(entities, "RAY");
  ASSERT_EQ(1u, rays.size()) << log;
  expectPair(rays[0], "base", 0, 500);
  // The second point lies 10 above the base, and only its direction is kept, as 0,1.
  expectPair(rays[0], "dir", 0, 1);

  const QString written = user.entries(QStringLiteral("curves"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  // These messages show that the bad answers were refused aloud; the entities above show that the
  // command then went on. The area is that of the 10 by 10 square typed to AREA.
  EXPECT_TRUE(written.contains(QStringLiteral("The axis must have a length."))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("The inside diameter must not be negative."))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Area = 100.0000, Perimeter = 40.0000"))) << written.toStdString();
  // The history shows each prompt as its command wrote it: a text in angle
  // brackets is not taken for markup, and no prompt ends in a bare "or".
  const QStringList prompts = user.entries(QStringLiteral("curves"), QStringLiteral("prompt"));
  EXPECT_TRUE(prompts.contains(QStringLiteral("Select object to offset or <exit>: "))) << log;
  // The prompts are trimmed first, so that the space after a colon cannot hide an ending. A prompt
  // that is nothing but a colon is refused as well.
  for (const QString& prompt : prompts)
    EXPECT_FALSE(prompt.trimmed().endsWith(QLatin1String(" or :")) || prompt.trimmed() == QLatin1String(":"))
        << prompt.toStdString();
}

// BREAK, JOIN and LENGTHEN on lines picked by typed points; the drawing read back.
TEST(ShapeScriptRun, CurveEditsOnPickedLines)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("edits.dxf"));
  // BREAK takes the point that picks the line, 2,0, as the first break point, so the piece from 2
  // to 5 goes. The two lines from 20 to 30 and 30 to 40 share an end and are picked at their
  // middles for JOIN. LENGTHEN must come after JOIN, since its total of 25 is meant for the joined
  // line. It is picked at 39,0, near the right end, and so that end moves.
  const QByteArray script = "LINE 0,0 10,0\n\n"
                            "BREAK 2,0 5,0\n"
                            "LINE 20,0 30,0\n\n"
                            "LINE 30,0 40,0\n\n"
                            "JOIN 25,0 35,0\n\n"
                            "LENGTHEN T 25 39,0\n\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("edits"), script))
      << user.log(QStringLiteral("edits")).join(QLatin1Char('\n')).toStdString();
  QString error;
  const QJsonArray entities = entitiesOf(saved, error);
  const std::string log = user.log(QStringLiteral("edits")).join(QLatin1Char('\n')).toStdString();
  const auto lines = ofType(entities, "LINE");
  // Three lines are drawn, BREAK makes them four and JOIN brings them back to three.
  ASSERT_EQ(3u, lines.size()) << error.toStdString() << log;
  expectPair(lines[0], "start", 0, 0);
  expectPair(lines[0], "end", 2, 0);
  expectPair(lines[1], "start", 5, 0);
  expectPair(lines[1], "end", 10, 0);
  // Joined from 20 to 40, then lengthened at the picked end to 25 long.
  expectPair(lines[2], "start", 20, 0);
  // The start stays at 20 and the total length is 25, so the end goes from 40 to 45.
  expectPair(lines[2], "end", 45, 0);
}
