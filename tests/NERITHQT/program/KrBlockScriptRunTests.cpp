// Blocks with attributes, EXPLODE, ARRAY, PEDIT, WBLOCK and PURGE in scripts
// run by the built program (ombrel -nologo -b, offscreen); the saved DXF
// files are read back with ezdxf and the independent reader.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
// Runs command scripts through the built program as a separate process and checks the DXF files it
// saves and the text it writes to its command line. A test writes one script whose lines answer
// the prompts in order, run() starts the program, and a small Python reader turns the saved file
// into JSON, from which ofType and the expect helpers pick entities. One absent or extra empty
// line shifts the answers after it, so a script must change together with the prompts. Each script
// ends with _EXIT, because the test waits for the process to finish. Saves in mid-script keep
// states that later commands change.
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kDxfCheck = QStringLiteral(OMBREL_SHARED_DIR) + QStringLiteral("/tools/dxf-check");
const double kPi = 3.14159265358979323846;

// The drawing as {"model": [entity...], "blocks": {name: [entity...]}}.
const char* const kReadDrawing = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
def xy(p):
    return [p[0], p[1]]
def ent(e):
    t = e.dxftype()
    d = {"type": t}
    if t == "LINE":
        d["points"] = [xy(e.dxf.start), xy(e.dxf.end)]
    elif t in ("CIRCLE", "ARC"):
        d["center"] = xy(e.dxf.center)
        d["radius"] = e.dxf.radius
    elif t == "LWPOLYLINE":
        d["closed"] = bool(e.closed)
        d["width"] = e.dxf.get("const_width", 0.0)
        d["points"] = [[p[0], p[1], p[2], p[3], p[4]] for p in e.get_points("xyseb")]
    elif t == "POLYLINE":
        d["flags"] = e.dxf.flags
        d["vertices"] = [[v.dxf.location[0], v.dxf.location[1], v.dxf.bulge, v.dxf.flags] for v in e.vertices]
    elif t == "INSERT":
        d["name"] = e.dxf.name
        d["at"] = xy(e.dxf.insert)
        d["scale"] = [e.dxf.xscale, e.dxf.yscale]
        d["rotation"] = e.dxf.rotation
        d["attribs"] = {a.dxf.tag: a.dxf.text for a in e.attribs}
        d["attribflags"] = {a.dxf.tag: a.dxf.get("flags", 0) for a in e.attribs}
    elif t in ("ATTDEF", "TEXT"):
        d["tag"] = e.dxf.get("tag", "")
        d["text"] = e.dxf.text
        d["prompt"] = e.dxf.get("prompt", "")
        d["at"] = xy(e.dxf.insert)
        d["height"] = e.dxf.height
        d["flags"] = e.dxf.get("flags", 0)
    elif t == "INSERT":
        pass
    return d
blocks = {}
for b in doc.blocks:
    if not b.name.lower().startswith(("*model", "*paper")):
        blocks[b.name] = [ent(e) for e in b]
print(json.dumps({"model": [ent(e) for e in doc.modelspace()], "blocks": blocks}))
)";

// Gives the program's exit code, or a value of its own: -1000 if the script could not be written,
// -1001 if the program did not finish in time, -1002 if it crashed. The name also selects the log
// that logOf() and written() read afterwards.
int runScript(const ProgramUser& user, const QString& name, const QByteArray& script)
{
  const QString scriptPath = user.path(name + QStringLiteral(".scr"));
  QFile file(scriptPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
    return -1000;
  // Closing writes out the buffered text, so the program finds the whole script when it starts.
  file.close();
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << scriptPath);
  // The wait is 90 seconds. A program that could not be started also ends in this branch, as
  // waitForFinished() is false then too.
  if (!process.waitForFinished(90000))
  {
    process.kill();
    // The second wait lets the killed process end before its QProcess object is destroyed.
    process.waitForFinished();
    return -1001;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

// Passes the Python text with -c, so the path arrives as sys.argv[1]. On failure the result is an
// empty object and error holds what Python wrote to its error output; on success error is left as
// it was.
QJsonObject drawingOf(const QString& path, QString& error)
{
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c") << QString::fromUtf8(kReadDrawing) << path);
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
  {
    error = QString::fromUtf8(python.readAllStandardError());
    return QJsonObject();
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The entities of the list of the type, in file order.
std::vector<QJsonObject> ofType(const QJsonArray& entities, const char* type)
{
  std::vector<QJsonObject> found;
  for (const QJsonValue& v : entities)
    if (v.toObject().value(QStringLiteral("type")).toString() == QLatin1String(type))
      found.push_back(v.toObject());
  return found;
}

void expectPoint(const QJsonValue& point, double x, double y, const char* what)
{
  const QJsonArray p = point.toArray();
  EXPECT_NEAR(p.at(0).toDouble(), x, 1e-6) << what;
  EXPECT_NEAR(p.at(1).toDouble(), y, 1e-6) << what;
}

// The circle centres, sorted by their angle about the origin.
std::vector<std::pair<double, double>> centresByAngle(const std::vector<QJsonObject>& circles)
{
  std::vector<std::pair<double, double>> centres;
  for (const QJsonObject& c : circles)
  {
    const QJsonArray p = c.value(QStringLiteral("center")).toArray();
    centres.emplace_back(p.at(0).toDouble(), p.at(1).toDouble());
  }
  auto angle = [](const std::pair<double, double>& p) {
    const double a = std::atan2(p.second, p.first);
    // atan2 gives angles from -pi to pi, so negative ones are moved up by a full turn: (5,-8.66)
    // at -60 degrees becomes 300. The small tolerance keeps a centre such as (10,-1e-16) at the
    // start, where rounding would otherwise send it to the end.
    return a < -1e-9 ? a + 2 * kPi : a;
  };
  std::sort(centres.begin(), centres.end(), [&](const auto& a, const auto& b) { return angle(a) < angle(b); });
  return centres;
}

// Expects centres on the circle of radius 10 about the origin, 60 degrees apart from (10,0): item
// 1 lies at (5, 8.66). Sorting by angle first makes the check independent of the order in the
// file.
void expectSixAround(const std::vector<QJsonObject>& circles)
{
  // A wrong count leaves this helper before centres is indexed, but the calling test goes on.
  ASSERT_EQ(circles.size(), 6u);
  const auto centres = centresByAngle(circles);
  for (int k = 0; k < 6; ++k)
  {
    EXPECT_NEAR(centres[size_t(k)].first, 10 * std::cos(k * kPi / 3), 1e-6) << "item " << k;
    EXPECT_NEAR(centres[size_t(k)].second, 10 * std::sin(k * kPi / 3), 1e-6) << "item " << k;
  }
}

QString logOf(const ProgramUser& user, const QString& name) { return user.log(name).join(QLatin1Char('\n')); }

// The quotes keep a path with spaces together as one answer. A quote inside the path is not
// escaped.
QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }

// A test gets a ProgramUser of its own, so files and logs of one test do not reach another.
class BlockScriptRun : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!QFileInfo::exists(kPython))
      GTEST_SKIP() << "no /usr/bin/python3";
  }

  // Runs the script (its saves written by the script) and reads the file back.
  QJsonObject run(const QString& name, const QByteArray& script, const QString& saved)
  {
    // These are EXPECT checks because fatal ones need a function that returns void. After a
    // failure the caller still gets an object, perhaps an empty one, and its own checks go on from
    // there.
    EXPECT_EQ(0, runScript(user, name, script)) << logOf(user, name).toStdString();
    EXPECT_TRUE(QFileInfo::exists(saved)) << logOf(user, name).toStdString();
    QString error;
    const QJsonObject drawing = drawingOf(saved, error);
    EXPECT_FALSE(drawing.isEmpty()) << error.toStdString();
    return drawing;
  }

  // Joins the command line entries of the log, the place where prompts and refusals can be found.
  QString written(const QString& name) const
  {
    return user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
  }

  ProgramUser user;
};
} // namespace

// An attribute definition, a line and a circle made the block PART; refused
// names and a refused redefinition change nothing; an insert scaled and
// turned takes the typed attribute value, and explodes into the block's
// entities in place. Under ATTREQ 0 the default value is taken.
TEST_F(BlockScriptRun, BlockInsertWithAttributeAndExplode)
{
  const QString inserted = user.path(QStringLiteral("inserted.dxf"));
  const QString exploded = user.path(QStringLiteral("exploded.dxf"));
  // A refused answer is followed by a good one: A<B then PART, NOPE then PART, scale 0 then 2. The
  // second -BLOCK answers N to the redefinition. In the first -INSERT the empty line is the Y
  // scale, 90 the rotation and 7 the attribute value. The last -INSERT has no line for the
  // attribute; were it asked for, it would swallow the _SAVEAS line and exploded.dxf would not be
  // written.
  const QByteArray script = "ATTDEF\n\nNO\nNumber\n1\n0,0\n2.5\n0\n"
                            "LINE\n0,0\n10,0\n\n"
                            "CIRCLE\n5,5\n2\n"
                            "-BLOCK\nA<B\nPART\n0,0\nALL\n\n"
                            "-BLOCK\nPART\nN\n\n"
                            "-INSERT\nNOPE\nPART\n100,50\n0\n2\n\n90\n7\n"
                            "_SAVEAS 2018 " + quoted(inserted) + "\n"
                            "EXPLODE\nL\n\n"
                            "ATTREQ\n0\n"
                            "-INSERT\nPART\n0,0\n\n\n\n"
                            "_SAVEAS 2018 " + quoted(exploded) + "\n"
                            "_EXIT\n";
  const QJsonObject first = run(QStringLiteral("blocks"), script, inserted);
  const QJsonArray part = first.value(QStringLiteral("blocks")).toObject().value(QStringLiteral("PART")).toArray();
  ASSERT_EQ(part.size(), 3) << QJsonDocument(first).toJson().toStdString();
  const QJsonObject definition = ofType(part, "ATTDEF").at(0);
  EXPECT_EQ(definition.value(QStringLiteral("tag")).toString(), QStringLiteral("NO"));
  EXPECT_EQ(definition.value(QStringLiteral("prompt")).toString(), QStringLiteral("Number"));
  EXPECT_EQ(definition.value(QStringLiteral("text")).toString(), QStringLiteral("1"));
  EXPECT_NEAR(definition.value(QStringLiteral("height")).toDouble(), 2.5, 1e-9);
  EXPECT_EQ(ofType(part, "LINE").size(), 1u);
  EXPECT_EQ(ofType(part, "CIRCLE").size(), 1u);

  const QJsonArray model = first.value(QStringLiteral("model")).toArray();
  ASSERT_EQ(model.size(), 1) << "the block's objects were deleted: " << QJsonDocument(first).toJson().toStdString();
  const QJsonObject insert = model.at(0).toObject();
  EXPECT_EQ(insert.value(QStringLiteral("name")).toString(), QStringLiteral("PART"));
  expectPoint(insert.value(QStringLiteral("at")), 100, 50, "insertion point");
  // The Y scale was answered with Enter and takes the X value of 2.
  expectPoint(insert.value(QStringLiteral("scale")), 2, 2, "scale");
  EXPECT_NEAR(insert.value(QStringLiteral("rotation")).toDouble(), 90.0, 1e-9);
  EXPECT_EQ(insert.value(QStringLiteral("attribs")).toObject().value(QStringLiteral("NO")).toString(),
            QStringLiteral("7"));

  // Refusals leave no trace in the saved drawing, so they are looked for in the command line text.
  const QString echo = written(QStringLiteral("blocks"));
  for (const char* message : {"Invalid block name.", "Block PART already exists. Redefine it? [Yes/No] <N>:",
                              "Block NOPE not found.", "The scale factor must not be zero."})
    EXPECT_TRUE(echo.contains(QString::fromUtf8(message))) << message << "\n" << echo.toStdString();

  QString error;
  // The one run wrote both files, so the second is read without starting the program again.
  const QJsonObject second = drawingOf(exploded, error);
  const QJsonArray after = second.value(QStringLiteral("model")).toArray();
  const std::vector<QJsonObject> lines = ofType(after, "LINE"), circles = ofType(after, "CIRCLE"),
                                 definitions = ofType(after, "ATTDEF"), inserts = ofType(after, "INSERT");
  ASSERT_EQ(lines.size(), 1u) << error.toStdString() << QJsonDocument(second).toJson().toStdString();
  ASSERT_EQ(circles.size(), 1u);
  ASSERT_EQ(definitions.size(), 1u);
  // Scaled twice and turned a quarter about (100, 50).
  expectPoint(lines[0].value(QStringLiteral("points")).toArray().at(0), 100, 50, "line start");
  // (10,0) doubled is (20,0), turned a quarter is (0,20), and moved by (100,50) is (100,70).
  expectPoint(lines[0].value(QStringLiteral("points")).toArray().at(1), 100, 70, "line end");
  // (5,5) doubled is (10,10), turned is (-10,10), and moved is (90,60).
  expectPoint(circles[0].value(QStringLiteral("center")), 90, 60, "circle centre");
  EXPECT_NEAR(circles[0].value(QStringLiteral("radius")).toDouble(), 4.0, 1e-9);
  // Exploding gives the definition back, not the typed value 7, with its height doubled from 2.5
  // to 5.
  expectPoint(definitions[0].value(QStringLiteral("at")), 100, 50, "attribute definition");
  EXPECT_NEAR(definitions[0].value(QStringLiteral("height")).toDouble(), 5.0, 1e-9);
  ASSERT_EQ(inserts.size(), 1u);
  // This is the second insert, made under ATTREQ 0, so it carries the default from the definition.
  EXPECT_EQ(inserts[0].value(QStringLiteral("attribs")).toObject().value(QStringLiteral("NO")).toString(),
            QStringLiteral("1"));
}

// A polar array of six circles (refused counts and fill first), the same as
// an associative array whose explode gives the six circles back, and a
// rectangular array of two rows and three columns.
TEST_F(BlockScriptRun, PolarAndRectangularArrays)
{
  const QString polar = user.path(QStringLiteral("polar.dxf"));
  const QString associative = user.path(QStringLiteral("associative.dxf"));
  const QString items = user.path(QStringLiteral("items.dxf"));
  // The first array answers 1 and then 6 for the count, and 0 and then Enter for the angle, where
  // Enter must give the full circle. ERASE clears the drawing before the associative array. That
  // array is saved before it is exploded, so associative.dxf holds the reference and items.dxf the
  // circles. The line is drawn after the explode so that L picks it; 2, 3, 5 and 10 are rows,
  // columns, row distance and column distance.
  const QByteArray script = "CIRCLE\n10,0\n1\n"
                            "ARRAY\nL\n\nAS\nN\nP\n0,0\n1\n6\n0\n\n\n"
                            "_SAVEAS 2018 " + quoted(polar) + "\n"
                            "ERASE\nALL\n\n"
                            "CIRCLE\n10,0\n1\n"
                            "-ARRAY\nL\n\nAS\nY\nP\n0,0\n6\n360\nN\n"
                            "_SAVEAS 2018 " + quoted(associative) + "\n"
                            "EXPLODE\nL\n\n"
                            "LINE\n0,-50\n1,-50\n\n"
                            "ARRAY\nL\n\nAS\nN\nR\n2\n3\n5\n10\n"
                            "_SAVEAS 2018 " + quoted(items) + "\n"
                            "_EXIT\n";
  const QJsonObject first = run(QStringLiteral("arrays"), script, polar);
  expectSixAround(ofType(first.value(QStringLiteral("model")).toArray(), "CIRCLE"));
  const QString echo = written(QStringLiteral("arrays"));
  EXPECT_TRUE(echo.contains(QStringLiteral("The number must be from 2 to 100000."))) << echo.toStdString();
  EXPECT_TRUE(echo.contains(QStringLiteral("The angle to fill must be from -360 to 360 and not zero.")));

  QString error;
  const QJsonObject second = drawingOf(associative, error);
  const std::vector<QJsonObject> inserts = ofType(second.value(QStringLiteral("model")).toArray(), "INSERT");
  ASSERT_EQ(inserts.size(), 1u) << error.toStdString() << QJsonDocument(second).toJson().toStdString();
  // The circles must live in the block alone, with none left loose in the model space.
  EXPECT_EQ(ofType(second.value(QStringLiteral("model")).toArray(), "CIRCLE").size(), 0u);
  const QString block = inserts[0].value(QStringLiteral("name")).toString();
  // A leading asterisk marks an unnamed block in DXF. The reader leaves out just the names
  // starting with *model and *paper, so this block is still in its output.
  EXPECT_TRUE(block.startsWith(QLatin1Char('*'))) << block.toStdString();
  expectSixAround(ofType(second.value(QStringLiteral("blocks")).toObject().value(block).toArray(), "CIRCLE"));

  const QJsonObject third = drawingOf(items, error);
  const QJsonArray model = third.value(QStringLiteral("model")).toArray();
  // The explode must put the circles back where the block showed them, and the later array of the
  // line must not touch them.
  expectSixAround(ofType(model, "CIRCLE"));
  std::vector<std::pair<double, double>> starts;
  for (const QJsonObject& line : ofType(model, "LINE"))
  {
    const QJsonArray p = line.value(QStringLiteral("points")).toArray().at(0).toArray();
    starts.emplace_back(p.at(0).toDouble(), p.at(1).toDouble());
  }
  // Pairs sort by x and then by y, so the expected points run column by column: x is 0, 10, 20,
  // and in each column y is -50 and then -45.
  std::sort(starts.begin(), starts.end());
  const std::vector<std::pair<double, double>> expected{{0, -50}, {0, -45}, {10, -50}, {10, -45}, {20, -50}, {20, -45}};
  ASSERT_EQ(starts.size(), expected.size()) << QJsonDocument(third).toJson().toStdString();
  for (size_t i = 0; i < expected.size(); ++i)
  {
    EXPECT_NEAR(starts[i].first, expected[i].first, 1e-9) << "line " << i;
    EXPECT_NEAR(starts[i].second, expected[i].second, 1e-9) << "line " << i;
  }
}

// PEDIT: Width (a negative width refused) and Close on a polyline, a line
// turned into a polyline that joins the line meeting its end, Fit on three
// vertices of a circle (a 2-D polyline of tangent arcs on that circle), and
// Spline then Decurve (the light-weight polyline as it was).
TEST_F(BlockScriptRun, PolylineEdits)
{
  const QString saved = user.path(QStringLiteral("pedit.dxf"));
  // Width -1 is refused and 0.5 taken before C closes the first polyline. The second PEDIT picks
  // the line at its middle, 25,0, Y turns it into a polyline, and J joins the line picked at 30,5.
  // The empty lines after that end the selection and then the command. The last two polylines are
  // drawn just before their PEDIT so that L finds them.
  const QByteArray script = "PLINE\n0,0\n10,0\n10,10\n\n"
                            "PEDIT\nL\n\nW\n-1\n0.5\nC\nX\n"
                            "LINE\n20,0\n30,0\n\n"
                            "LINE\n30,0\n30,10\n\n"
                            "PEDIT\n25,0\n\nY\nJ\n30,5\n\n\n"
                            "PLINE\n50,0\n60,10\n70,0\n\n"
                            "PEDIT\nL\n\nF\n\n"
                            "PLINE\n80,0\n90,10\n100,0\n\n"
                            "PEDIT\nL\n\nS\nD\n\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  const QJsonObject drawing = run(QStringLiteral("pedit"), script, saved);
  const QJsonArray model = drawing.value(QStringLiteral("model")).toArray();
  // Both lines are used up: one was converted, the other joined to it.
  EXPECT_EQ(ofType(model, "LINE").size(), 0u) << QJsonDocument(drawing).toJson().toStdString();
  const std::vector<QJsonObject> polylines = ofType(model, "LWPOLYLINE");
  // Four polylines were drawn or converted, but the fitted one is stored as the older POLYLINE
  // type and is checked on its own below.
  ASSERT_EQ(polylines.size(), 3u) << QJsonDocument(drawing).toJson().toStdString();
  struct Expected
  {
    bool closed;
    double width;
    std::vector<std::vector<double>> points; // x, y, bulge
  };
  // The rows follow the order in which the polylines were made. The joined one has three vertices,
  // as the shared point (30,0) is kept once.
  const Expected expected[] = {{true, 0.5, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}},
                               {false, 0.0, {{20, 0, 0}, {30, 0, 0}, {30, 10, 0}}},
                               {false, 0.0, {{80, 0, 0}, {90, 10, 0}, {100, 0, 0}}}};
  for (size_t i = 0; i < 3; ++i)
  {
    const QJsonObject& p = polylines[i];
    EXPECT_EQ(p.value(QStringLiteral("closed")).toBool(), expected[i].closed) << "polyline " << i;
    EXPECT_NEAR(p.value(QStringLiteral("width")).toDouble(), expected[i].width, 1e-9) << "polyline " << i;
    const QJsonArray points = p.value(QStringLiteral("points")).toArray();
    ASSERT_EQ(size_t(points.size()), expected[i].points.size()) << "polyline " << i;
    for (size_t k = 0; k < expected[i].points.size(); ++k)
    {
      const QJsonArray v = points.at(int(k)).toArray();
      EXPECT_NEAR(v.at(0).toDouble(), expected[i].points[k][0], 1e-6) << "polyline " << i << " vertex " << k;
      EXPECT_NEAR(v.at(1).toDouble(), expected[i].points[k][1], 1e-6) << "polyline " << i << " vertex " << k;
      // The reader lists a vertex as x, y, start width, end width, bulge, so the bulge is at index
      // 4.
      EXPECT_NEAR(v.at(4).toDouble(), expected[i].points[k][2], 1e-6) << "polyline " << i << " vertex " << k;
    }
  }
  // The fitted one: own vertices and curve-fit vertices (flag 1) between, all on
  // the circle about (60,0), each a clockwise eighth of a turn.
  const std::vector<QJsonObject> fitted = ofType(model, "POLYLINE");
  ASSERT_EQ(fitted.size(), 1u) << QJsonDocument(drawing).toJson().toStdString();
  // In DXF, bit 2 of the polyline flags says that curve-fit vertices were added.
  EXPECT_EQ(fitted[0].value(QStringLiteral("flags")).toInt() & 2, 2);
  const QJsonArray vertices = fitted[0].value(QStringLiteral("vertices")).toArray();
  // Three own vertices and one added in each of the two segments make five.
  ASSERT_EQ(vertices.size(), 5);
  for (int k = 0; k < 5; ++k)
  {
    const QJsonArray v = vertices.at(k).toArray();
    EXPECT_NEAR(std::hypot(v.at(0).toDouble() - 60, v.at(1).toDouble()), 10, 1e-6) << "vertex " << k;
    // A bulge is the tangent of a quarter of the arc's angle, negative when clockwise. The half
    // circle from (50,0) over (60,10) to (70,0) is split into four arcs of 45 degrees, so each
    // bulge is -tan(pi/16), about -0.199. The last vertex of an open polyline starts no arc and
    // has 0.
    EXPECT_NEAR(v.at(2).toDouble(), k == 4 ? 0.0 : -std::tan(kPi / 16), 1e-6) << "vertex " << k;
    // The added vertices are the odd ones, 1 and 3.
    EXPECT_EQ(v.at(3).toInt() & 1, k % 2) << "vertex " << k;
  }
  EXPECT_TRUE(written(QStringLiteral("pedit")).contains(QStringLiteral("The width must not be negative.")));
}

// WBLOCK of a block and of the whole drawing: both files read by the
// independent reader and by ezdxf; a file in place is kept when Replace is
// refused, and a file that cannot be written is reported. PURGE then takes the block out once nothing inserts it.
TEST_F(BlockScriptRun, WblockFilesAndPurge)
{
  const QString part = user.path(QStringLiteral("part.dxf"));
  const QString whole = user.path(QStringLiteral("whole.dxf"));
  const QString purged = user.path(QStringLiteral("purged.dxf"));
  // The third WBLOCK names part.dxf again and answers N to replacing it. The fourth aims into
  // /proc, where no folder can be created, not even by root. The first -PURGE runs while the
  // insert still uses PART and finds nothing; ERASE L removes that insert, and the same -PURGE
  // then deletes the block. Both WBLOCK files must be written before that point.
  const QByteArray script = "LINE\n0,0\n10,0\n\n"
                            "-BLOCK\nPART\n0,0\nL\n\n"
                            "-INSERT\nPART\n5,5\n\n\n\n"
                            "WBLOCK\n" + part.toUtf8() + "\nPART\n"
                            "WBLOCK\n" + whole.toUtf8() + "\n*\n"
                            "WBLOCK\n" + part.toUtf8() + "\nN\n\n"
                            "WBLOCK\n/proc/no-such-folder/out.dxf\nPART\n"
                            "-PURGE\nB\n*\nN\n"
                            "ERASE\nL\n\n"
                            "-PURGE\nB\n*\nN\n"
                            "_SAVEAS 2018 " + quoted(purged) + "\n"
                            "_EXIT\n";
  // The drawing checked here is the one saved after the second purge.
  const QJsonObject drawing = run(QStringLiteral("wblock"), script, purged);
  EXPECT_FALSE(drawing.value(QStringLiteral("blocks")).toObject().contains(QStringLiteral("PART")))
      << QJsonDocument(drawing).toJson().toStdString();
  const QString echo = written(QStringLiteral("wblock"));
  EXPECT_TRUE(echo.contains(QStringLiteral("No unreferenced blocks found."))) << echo.toStdString();
  EXPECT_TRUE(echo.contains(QStringLiteral("Deleting block \"PART\"."))) << echo.toStdString();
  EXPECT_TRUE(echo.contains(QStringLiteral("File write error: /proc/no-such-folder/out.dxf"))) << echo.toStdString();

  // The check follows the whole run, so part.dxf is examined as the refused replacement left it.
  for (const QString& file : {part, whole})
  {
    QProcess check;
    check.start(kDxfCheck, QStringList() << file);
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(check.exitCode(), 0) << file.toStdString() << check.readAllStandardError().toStdString();
  }
  QString error;
  const QJsonObject block = drawingOf(part, error);
  // The file made from a block holds the block's own entities in its model space, not a reference
  // to it.
  const std::vector<QJsonObject> lines = ofType(block.value(QStringLiteral("model")).toArray(), "LINE");
  ASSERT_EQ(lines.size(), 1u) << error.toStdString();
  expectPoint(lines[0].value(QStringLiteral("points")).toArray().at(1), 10, 0, "line end");
  // The file of the whole drawing keeps the reference, as it was written before ERASE.
  const std::vector<QJsonObject> inserts =
      ofType(drawingOf(whole, error).value(QStringLiteral("model")).toArray(), "INSERT");
  ASSERT_EQ(inserts.size(), 1u) << error.toStdString();
  expectPoint(inserts[0].value(QStringLiteral("at")), 5, 5, "insertion point");
}

// The modes of attribute definitions: an invisible one, a constant one (in
// the block, never asked), a preset one (its default taken unasked) and a
// verified one (asked twice, the second answer kept); a zero height is
// asked again.
TEST_F(BlockScriptRun, AttributeModesDecideWhatInsertsAsk)
{
  const QString saved = user.path(QStringLiteral("modes.dxf"));
  const QByteArray script = "ATTDEF\nI\n\nA\nFirst\nx\n0,0\n0\n1\n0\n"
                            "ATTDEF\nI\nC\n\nB\nK\n0,2\n1\n0\n"
                            "ATTDEF\nC\nP\n\nC\nThird\nD\n0,4\n1\n0\n"
                            "ATTDEF\nP\nV\n\nE\nFifth\ne\n0,6\n1\n0\n"
                            "-BLOCK\nTAGS\n0,0\nALL\n\n"
                            "-INSERT\nTAGS\n10,10\n\n\n\nfirst value\nfifth\nfifth checked\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  const QJsonObject drawing = run(QStringLiteral("modes"), script, saved);
  const QJsonArray block = drawing.value(QStringLiteral("blocks")).toObject().value(QStringLiteral("TAGS")).toArray();
  const std::vector<QJsonObject> definitions = ofType(block, "ATTDEF");
  ASSERT_EQ(definitions.size(), 4u) << QJsonDocument(drawing).toJson().toStdString();
  // In DXF 1 is invisible, 2 constant, 4 verified and 8 preset. The exact values show that no mode
  // was left on from the definition before.
  const int flags[] = {1, 2, 8, 4};
  for (size_t i = 0; i < 4; ++i)
    EXPECT_EQ(definitions[i].value(QStringLiteral("flags")).toInt(), flags[i]) << "definition " << i;

  const std::vector<QJsonObject> inserts = ofType(drawing.value(QStringLiteral("model")).toArray(), "INSERT");
  ASSERT_EQ(inserts.size(), 1u);
  const QJsonObject values = inserts[0].value(QStringLiteral("attribs")).toObject();
  // The constant B stays in the block and gives the insert no attribute, which leaves A, C and E.
  EXPECT_EQ(values.size(), 3) << QJsonDocument(values).toJson().toStdString();
  EXPECT_EQ(values.value(QStringLiteral("A")).toString(), QStringLiteral("first value"));
  EXPECT_EQ(values.value(QStringLiteral("C")).toString(), QStringLiteral("D"));
  EXPECT_EQ(values.value(QStringLiteral("E")).toString(), QStringLiteral("fifth checked"));
  // The attribute on the insert takes over the invisible mode of its definition.
  EXPECT_EQ(inserts[0].value(QStringLiteral("attribflags")).toObject().value(QStringLiteral("A")).toInt() & 1, 1);
  const QString echo = written(QStringLiteral("modes"));
  // The second question offers the answer just typed as its default, not the definition's own
  // default e.
  EXPECT_TRUE(echo.contains(QStringLiteral("Verify attribute value <fifth>:"))) << echo.toStdString();
  EXPECT_FALSE(echo.contains(QStringLiteral("Third <D>:"))) << "a preset value was asked for";
  EXPECT_TRUE(echo.contains(QStringLiteral("The text height must be greater than zero.")));
}

// A block that holds a reference of itself is not inserted, and a
// redefinition that would make a block hold itself is refused; the drawing
// keeps what it had.
TEST_F(BlockScriptRun, ABlockThatWouldInsertItselfIsRefused)
{
  const QString looped = user.path(QStringLiteral("looped.dxf"));
  const QString saved = user.path(QStringLiteral("refused.dxf"));
  QProcess python;
  // The looped block is written with ezdxf, since the program itself refuses to make one. The file
  // must be complete before the script opens it.
  python.start(kPython, QStringList() << QStringLiteral("-c")
                                      << QStringLiteral("import ezdxf, sys\n"
                                                        "doc = ezdxf.new('R2018')\n"
                                                        "b = doc.blocks.new('SELF')\n"
                                                        "b.add_line((0, 0), (1, 0))\n"
                                                        "b.add_blockref('SELF', (5, 0))\n"
                                                        "doc.modelspace().add_line((0, 0), (2, 2))\n"
                                                        "doc.saveas(sys.argv[1])\n")
                                      << looped);
  ASSERT_TRUE(python.waitForFinished(60000));
  ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
  // SELF is refused and the empty line ends that command. The new line goes into OUTER, which is
  // inserted at 20,0. L then picks that very insert as the content for redefining OUTER, so
  // accepting it would make OUTER hold itself.
  const QByteArray script = "_OPEN " + quoted(looped) + "\n"
                            "-INSERT\nSELF\n\n"
                            "LINE\n0,0\n0,10\n\n"
                            "-BLOCK\nOUTER\n0,0\nL\n\n"
                            "-INSERT\nOUTER\n20,0\n\n\n\n"
                            "-BLOCK\nOUTER\nY\n0,0\nL\n\n\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  const QJsonObject drawing = run(QStringLiteral("looped"), script, saved);
  const QString echo = written(QStringLiteral("looped"));
  EXPECT_TRUE(echo.contains(QStringLiteral("Block SELF references itself."))) << echo.toStdString();
  EXPECT_TRUE(echo.contains(QStringLiteral("Block OUTER references itself."))) << echo.toStdString();
  const QJsonArray model = drawing.value(QStringLiteral("model")).toArray();
  // This is the line that came with the opened file; the one drawn by the script went into OUTER.
  EXPECT_EQ(ofType(model, "LINE").size(), 1u) << QJsonDocument(drawing).toJson().toStdString();
  const std::vector<QJsonObject> inserts = ofType(model, "INSERT");
  ASSERT_EQ(inserts.size(), 1u);
  EXPECT_EQ(inserts[0].value(QStringLiteral("name")).toString(), QStringLiteral("OUTER"));
  const QJsonArray outer = drawing.value(QStringLiteral("blocks")).toObject().value(QStringLiteral("OUTER")).toArray();
  // After the refused redefinition OUTER still holds its line and not the insert.
  ASSERT_EQ(outer.size(), 1);
  EXPECT_EQ(outer.at(0).toObject().value(QStringLiteral("type")).toString(), QStringLiteral("LINE"));
}

// Each command is one undo step: U after BLOCK brings the objects back
// without the block, U after EXPLODE and ARRAY gives the reference and the
// one circle back, U after PEDIT the polyline as it was.
TEST_F(BlockScriptRun, UndoTakesEachCommandBackWhole)
{
  const QString saved = user.path(QStringLiteral("undone.dxf"));
  // After the first U both objects are back and L picks the circle, which goes into KEPT. With a
  // single row the array asks for the column distance alone, so its answers are 1, 4 and 5. The
  // last PEDIT sets a width and closes the polyline, and one U has to take back both.
  const QByteArray script = "LINE\n0,0\n10,0\n\n"
                            "CIRCLE\n5,5\n1\n"
                            "-BLOCK\nGONE\n0,0\nALL\n\n"
                            "U\n"
                            "-BLOCK\nKEPT\n0,0\nL\n\n"
                            "-INSERT\nKEPT\n50,0\n\n\n\n"
                            "EXPLODE\nL\n\n"
                            "U\n"
                            "CIRCLE\n100,0\n1\n"
                            "ARRAY\nL\n\nAS\nN\nR\n1\n4\n5\n"
                            "U\n"
                            "PLINE\n0,20\n10,20\n\n"
                            "PEDIT\nL\n\nW\n2\nC\n\n"
                            "U\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  const QJsonObject drawing = run(QStringLiteral("undone"), script, saved);
  const QJsonObject blocks = drawing.value(QStringLiteral("blocks")).toObject();
  // Undoing the command must take the block definition away too, not just restore its objects.
  EXPECT_FALSE(blocks.contains(QStringLiteral("GONE"))) << QJsonDocument(drawing).toJson().toStdString();
  EXPECT_TRUE(blocks.contains(QStringLiteral("KEPT")));
  const QJsonArray model = drawing.value(QStringLiteral("model")).toArray();
  EXPECT_EQ(ofType(model, "LINE").size(), 1u) << QJsonDocument(drawing).toJson().toStdString();
  // The first circle is inside KEPT, so this is the one at 100,0 after its array was undone.
  EXPECT_EQ(ofType(model, "CIRCLE").size(), 1u);
  EXPECT_EQ(ofType(model, "INSERT").size(), 1u);
  const std::vector<QJsonObject> polylines = ofType(model, "LWPOLYLINE");
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_FALSE(polylines[0].value(QStringLiteral("closed")).toBool());
  EXPECT_NEAR(polylines[0].value(QStringLiteral("width")).toDouble(), 0.0, 1e-9);
}

// The height of an attribute definition is the next one's default: two
// ATTDEFs, the first 3.5 high, the second taking the default with Enter.
TEST_F(BlockScriptRun, AnAttributeDefinitionsHeightIsTheNextOnesDefault)
{
  const QString saved = user.path(QStringLiteral("attdefs.dxf"));
  // In the second ATTDEF the empty line after 0,10 is the answer to the height, and the 0 after it
  // is the rotation.
  const QByteArray script = "ATTDEF\n\nA\nFirst\na\n0,0\n3.5\n0\n"
                            "ATTDEF\n\nB\nSecond\nb\n0,10\n\n0\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n_EXIT\n";
  const QJsonObject drawing = run(QStringLiteral("attdefs"), script, saved);
  const std::vector<QJsonObject> definitions = ofType(drawing.value(QStringLiteral("model")).toArray(), "ATTDEF");
  ASSERT_EQ(definitions.size(), 2u) << QJsonDocument(drawing).toJson().toStdString();
  for (const QJsonObject& definition : definitions)
    EXPECT_NEAR(definition.value(QStringLiteral("height")).toDouble(), 3.5, 1e-9)
        << definition.value(QStringLiteral("tag")).toString().toStdString();
}

namespace
{
// A drawing whose blocks each insert the next one, `fan` times, the last one
// holding a line; the model space inserts the first beside a circle.
QByteArray nestedBlocks(int levels, int fan)
{
  // DXF text is a run of pairs, a group code on one line and its value on the next, so each piece
  // added here has to hold an even number of lines.
  QByteArray text = "0\nSECTION\n2\nBLOCKS\n";
  for (int i = 0; i < levels; ++i)
  {
    text += "0\nBLOCK\n8\n0\n2\nB" + QByteArray::number(i) + "\n70\n0\n10\n0\n20\n0\n30\n0\n";
    // The last block gets no insert, which ends the nesting. The text grows with levels times fan,
    // but the lines reached by following the references grow as fan to the power of levels - 1: 3
    // levels with a fan of 2 reach 4.
    for (int k = 0; i + 1 < levels && k < fan; ++k)
      text += "0\nINSERT\n8\n0\n2\nB" + QByteArray::number(i + 1) + "\n10\n" + QByteArray::number(k + 1) +
              "\n20\n0\n30\n0\n";
    if (i + 1 == levels)
      text += "0\nLINE\n8\n0\n10\n0\n20\n0\n30\n0\n11\n1\n21\n1\n31\n0\n";
    text += "0\nENDBLK\n8\n0\n";
  }
  return text + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nB0\n10\n0\n20\n0\n30\n0\n"
                "0\nCIRCLE\n8\n0\n10\n0\n20\n0\n30\n0\n40\n5\n0\nENDSEC\n0\nEOF\n";
}
// The block definitions named B<n> in a DXF file (read as text: the
// independent reader gives up on a thousand levels).
int blocksNamedB(const QString& path)
{
  QFile file(path);
  // -1 equals no expected count, so an unreadable file fails the check.
  if (!file.open(QIODevice::ReadOnly))
    return -1;
  const QList<QByteArray> lines = file.readAll().split('\n');
  int count = 0;
  // Stepping by two stays on the group codes, so a value that happens to be 0 is not taken for the
  // start of an entity.
  for (int i = 0; i + 1 < lines.size(); i += 2)
  {
    // Trimming removes the padding before codes and the carriage returns that a DXF file may have.
    if (lines[i].trimmed() != "0" || lines[i + 1].trimmed() != "BLOCK")
      continue;
    // The name is the value of code 2 within the BLOCK entry. The search ends at the next code 0,
    // where another entry starts, and stops at the first name so that a block counts once. Layout
    // blocks begin with an asterisk and are not counted.
    for (int j = i + 2; j + 1 < lines.size() && lines[j].trimmed() != "0"; j += 2)
      if (lines[j].trimmed() == "2")
      {
        count += lines[j + 1].trimmed().startsWith('B') ? 1 : 0;
        break;
      }
  }
  return count;
}
} // namespace

// References nested past the depth the program follows (34 levels, a shared
// drawing that once never finished its first regeneration, and 1,000): the
// drawing opens, its extents, a crossing selection, a regeneration and a
// save go through, the depth is told once, and the saved file keeps every block.
TEST_F(BlockScriptRun, DeeplyNestedBlocksOpenAndSaveWhole)
{
  const struct
  {
    const char* name;
    QByteArray drawing; // empty: the shared one
    int blocks;
  } cases[] = {
      {"34 levels, shared", QByteArray(), 34},
      {"1,000 levels", nestedBlocks(1000, 1), 1000},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    const QString opened = user.path(QStringLiteral("nested.dxf"));
    // QFile::copy() does not overwrite, and both cases use the same name.
    QFile::remove(opened);
    if (c.drawing.isEmpty())
      ASSERT_TRUE(QFile::copy(QStringLiteral(OMBREL_SHARED_DIR "/cases/nested_blocks_34.dxf"), opened));
    else
    {
      // The file lives in this branch alone, so it is closed before the program opens it.
      QFile file(opened);
      ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(c.drawing) == c.drawing.size());
    }
    const QString saved = user.path(QStringLiteral("nested saved.dxf"));
    // Without this a failed save in the second case would be judged by the first case's file.
    QFile::remove(saved);
    // ZOOM E needs the extents and ssget makes the crossing selection, so together with REGEN and
    // the save the nested references are gone through several times in one run.
    const QByteArray script = "_OPEN " + quoted(opened) + "\nZOOM E\n(ssget \"C\" '(-10 -10) '(10 10))\nREGEN\n_SAVEAS 2018 " +
                              quoted(saved) + "\n(princ \"WALKED\")\n_EXIT\n";
    EXPECT_EQ(0, runScript(user, QStringLiteral("nested"), script, 60000)) << logOf(user, QStringLiteral("nested")).toStdString();
    EXPECT_TRUE(written(QStringLiteral("nested")).contains(QStringLiteral("WALKED")));
    // The count must be exactly 1: the message may not come again with each command that meets the
    // depth. The number in it is the real depth of the drawing, not the limit the program follows.
    EXPECT_EQ(written(QStringLiteral("nested")).count(QStringLiteral("Block references are nested %1 levels deep").arg(c.blocks)), 1)
        << "the depth told once: " << written(QStringLiteral("nested")).toStdString();
    // Blocks below the followed depth must be in the saved file too.
    EXPECT_EQ(blocksNamedB(saved), c.blocks) << saved.toStdString();
  }
}
