// HATCH run by the built program (ombrel -nologo -b, offscreen): the saved
// drawing read back by the independent DXF reader, hatch by hatch (its
// pattern, scale, loops and their kinds).
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

// The hatches of the drawing's model space as the independent reader sees them.
const char* const kReadHatches = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
out = []
for h in doc.modelspace().query("HATCH"):
    paths = []
    for p in h.paths:
        kind = type(p).__name__
        if kind == "PolylinePath":
            paths.append({"kind": "polyline", "vertices": len(p.vertices),
                          "xs": [v[0] for v in p.vertices], "ys": [v[1] for v in p.vertices],
                          "bulges": [v[2] for v in p.vertices]})
        else:
            paths.append({"kind": "edges", "edges": [type(e).__name__ for e in p.edges]})
    out.append({"gradient": h.has_gradient_data, "pattern": h.dxf.pattern_name, "scale": h.dxf.pattern_scale, "solid": h.dxf.solid_fill,
                "associative": h.dxf.associative, "paths": paths})
print(json.dumps(out))
)PY";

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

QJsonArray hatchesOf(const QString& path)
{
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), QStringList() << QStringLiteral("-c")
                                                                 << QString::fromLatin1(kReadHatches) << path);
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
    return QJsonArray{QJsonValue(QString::fromUtf8(reader.readAllStandardError()))};
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).array();
}

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }

QString logOf(const ProgramUser& user, const QString& name) { return user.log(name).join(QLatin1Char('\n')); }
} // namespace

// Four lines forming a square with a circle inside; an internal point
// between them, pattern ANSI31 at scale 2: one hatch of two loops, the
// square outside and the circle as its island.
TEST(HatchScriptRun, SquareWithCircleIsland)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("hatch.dxf"));
  const QByteArray script = "LINE 0,0 10,0 10,10 0,10 C\n"
                            "CIRCLE 5,5 2\n"
                            "HATCH\nP\nANSI31\nS\n2\n1,1\n\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("hatch"), script)) << logOf(user, QStringLiteral("hatch")).toStdString();
  const QJsonArray hatches = hatchesOf(saved);
  ASSERT_EQ(1, hatches.size()) << QJsonDocument(hatches).toJson().toStdString()
                               << logOf(user, QStringLiteral("hatch")).toStdString();
  const QJsonObject hatch = hatches.at(0).toObject();
  EXPECT_EQ(QStringLiteral("ANSI31"), hatch.value(QStringLiteral("pattern")).toString());
  EXPECT_DOUBLE_EQ(2.0, hatch.value(QStringLiteral("scale")).toDouble());
  EXPECT_EQ(0, hatch.value(QStringLiteral("solid")).toInt());
  const QJsonArray paths = hatch.value(QStringLiteral("paths")).toArray();
  ASSERT_EQ(2, paths.size());
  // The square: corners at 0 and 10, straight; the circle: every vertex 2 from its centre, bulged.
  const QJsonObject square = paths.at(0).toObject(), island = paths.at(1).toObject();
  ASSERT_EQ(QStringLiteral("polyline"), square.value(QStringLiteral("kind")).toString());
  ASSERT_EQ(QStringLiteral("polyline"), island.value(QStringLiteral("kind")).toString());
  for (const QJsonValue x : square.value(QStringLiteral("xs")).toArray())
    EXPECT_TRUE(x.toDouble() == 0.0 || x.toDouble() == 10.0) << x.toDouble();
  for (const QJsonValue b : square.value(QStringLiteral("bulges")).toArray())
    EXPECT_EQ(0.0, b.toDouble());
  const QJsonArray xs = island.value(QStringLiteral("xs")).toArray(), ys = island.value(QStringLiteral("ys")).toArray();
  ASSERT_GE(xs.size(), 2);
  for (int i = 0; i < xs.size(); ++i)
    EXPECT_NEAR(2.0, std::hypot(xs.at(i).toDouble() - 5, ys.at(i).toDouble() - 5), 1e-9);
  for (const QJsonValue b : island.value(QStringLiteral("bulges")).toArray())
    EXPECT_NE(0.0, b.toDouble());
}

// A point outside every closed area, and Enter without a boundary, make no
// hatch; a solid fill of a circle picked as an object does.
TEST(HatchScriptRun, NoAreaNoHatchAndASolidObjectFill)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("solid.dxf"));
  const QByteArray script = "CIRCLE 5,5 2\n"
                            "HATCH\n50,50\n\n"
                            "HATCH\nP\nSOLID\nO\n5,7\n\n\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("solid"), script)) << logOf(user, QStringLiteral("solid")).toStdString();
  const QString log = logOf(user, QStringLiteral("solid"));
  EXPECT_TRUE(log.contains(QStringLiteral("No valid boundary was found"))) << log.toStdString();
  const QJsonArray hatches = hatchesOf(saved);
  ASSERT_EQ(1, hatches.size()) << QJsonDocument(hatches).toJson().toStdString() << log.toStdString();
  const QJsonObject hatch = hatches.at(0).toObject();
  EXPECT_EQ(1, hatch.value(QStringLiteral("solid")).toInt());
  EXPECT_EQ(1, hatch.value(QStringLiteral("paths")).toArray().size());
  EXPECT_EQ(1, hatch.value(QStringLiteral("associative")).toInt());
}

// A gradient fill of a circle, then a pattern hatch of another that U takes
// back: one undo step takes the whole HATCH and nothing else.
TEST(HatchScriptRun, GradientAndOneUndoStep)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("gradient.dxf"));
  const QByteArray script = "CIRCLE 5,5 2\n"
                            "CIRCLE 20,5 2\n"
                            "HATCH\nP\nG\nCYLINDER\n1\n5\n5,5\n\n"
                            "HATCH\nP\nANSI31\n20,5\n\n"
                            "U\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("gradient"), script))
      << logOf(user, QStringLiteral("gradient")).toStdString();
  const QJsonArray hatches = hatchesOf(saved);
  ASSERT_EQ(1, hatches.size()) << QJsonDocument(hatches).toJson().toStdString()
                               << logOf(user, QStringLiteral("gradient")).toStdString();
  EXPECT_TRUE(hatches.at(0).toObject().value(QStringLiteral("gradient")).toBool());
  EXPECT_EQ(1, hatches.at(0).toObject().value(QStringLiteral("paths")).toArray().size());
}

namespace
{
// Each hatch's associativity, the handles of its source objects, and the box
// of its loops (arcs by centre and radius, as whole circles); the handle of
// every circle.
const char* const kReadAssociation = R"PY(
import sys, json, ezdxf
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
out = {"circles": [[c.dxf.handle, c.dxf.center[0], c.dxf.center[1]] for c in msp.query("CIRCLE")], "hatches": []}
for h in msp.query("HATCH"):
    xs, ys, sources = [], [], []
    for p in h.paths:
        sources += list(p.source_boundary_objects)
        if type(p).__name__ == "PolylinePath":
            xs += [v[0] for v in p.vertices]; ys += [v[1] for v in p.vertices]
        else:
            for e in p.edges:
                if type(e).__name__ == "ArcEdge":
                    xs += [e.center[0] - e.radius, e.center[0] + e.radius]
                    ys += [e.center[1] - e.radius, e.center[1] + e.radius]
                elif type(e).__name__ == "LineEdge":
                    xs += [e.start[0], e.end[0]]; ys += [e.start[1], e.end[1]]
    out["hatches"].append({"associative": h.dxf.associative, "sources": sources,
                           "box": [min(xs), min(ys), max(xs), max(ys)] if xs else []})
print(json.dumps(out))
)PY";

QJsonObject associationOf(const QString& path)
{
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), QStringList() << QStringLiteral("-c")
                                                                 << QString::fromLatin1(kReadAssociation) << path);
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
    return QJsonObject{{QStringLiteral("error"), QString::fromUtf8(reader.readAllStandardError())}};
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

void expectBox(const QJsonObject& drawing, double x0, double y0, double x1, double y1)
{
  const QJsonArray hatches = drawing.value(QStringLiteral("hatches")).toArray();
  ASSERT_EQ(1, hatches.size()) << QJsonDocument(drawing).toJson().toStdString();
  const QJsonArray box = hatches.at(0).toObject().value(QStringLiteral("box")).toArray();
  ASSERT_EQ(4, box.size()) << QJsonDocument(drawing).toJson().toStdString();
  const double expected[4] = {x0, y0, x1, y1};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(expected[i], box.at(i).toDouble(), 1e-6) << i << QJsonDocument(drawing).toJson().toStdString();
}
} // namespace

// A circle hatched associatively and then moved: the saved hatch lies in the
// moved circle, is still associative and names the circle as its source; U
// takes the move back for both.
TEST(HatchScriptRun, AssociativeHatchFollowsItsMovedCircle)
{
  ProgramUser user;
  const QString moved = user.path(QStringLiteral("moved.dxf")), undone = user.path(QStringLiteral("undone.dxf"));
  const QByteArray script = "CIRCLE 5,5 2\n"
                            "MOVE\nL\n\n0,0\n0,0\n" // the circle becomes the previous selection
                            "HATCH\nP\nANSI31\nAS\nY\n5,5\n\n"
                            "MOVE\nP\n\n0,0\n20,3\n"
                            "_SAVEAS 2018 " + quoted(moved) + "\n"
                            "U\n" // the move (the save is no step)
                            "_SAVEAS 2018 " + quoted(undone) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("assoc"), script)) << logOf(user, QStringLiteral("assoc")).toStdString();
  const QJsonObject after = associationOf(moved);
  expectBox(after, 23, 6, 27, 10);
  const QJsonObject hatch = after.value(QStringLiteral("hatches")).toArray().at(0).toObject();
  EXPECT_EQ(1, hatch.value(QStringLiteral("associative")).toInt());
  const QJsonArray circle = after.value(QStringLiteral("circles")).toArray().at(0).toArray();
  EXPECT_NEAR(25.0, circle.at(1).toDouble(), 1e-9);
  EXPECT_EQ(QJsonArray{circle.at(0)}, hatch.value(QStringLiteral("sources")).toArray())
      << QJsonDocument(after).toJson().toStdString();
  const QJsonObject before = associationOf(undone);
  expectBox(before, 3, 3, 7, 7);
  EXPECT_NEAR(5.0, before.value(QStringLiteral("circles")).toArray().at(0).toArray().at(1).toDouble(), 1e-9)
      << logOf(user, QStringLiteral("assoc")).toStdString();
}

namespace
{
// The radius of the hatch's island (the loop about (25,25)) and the circle's,
// the hatch's associativity and its number of sources, as "assoc sources
// island circle"; "none" for a drawing without a hatch.
const char* const kReadIsland = R"PY(
import sys, ezdxf
msp = ezdxf.readfile(sys.argv[1]).modelspace()
hatches, circle = msp.query("HATCH"), msp.query("CIRCLE")[0]
if not hatches:
    print("none"); sys.exit(0)
h = hatches[0]
sources = [s for p in h.paths for s in p.source_boundary_objects]
island = [e.radius for p in h.paths if type(p).__name__ == "EdgePath" for e in p.edges]
island += [abs(v[0] - 25) for p in h.paths if type(p).__name__ == "PolylinePath" for v in p.vertices if abs(v[1] - 25) < 1e-6]
print(h.dxf.associative, len(sources), "%.4f" % island[0] if island else "-", "%.4f" % circle.dxf.radius)
)PY";

QString islandOf(const QString& path)
{
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), QStringList() << QStringLiteral("-c")
                                                                 << QString::fromLatin1(kReadIsland) << path);
  if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
    return QString::fromUtf8(reader.readAllStandardError());
  return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}
} // namespace

// A circle island changed by LISP at the command prompt: the saved hatch
// follows it, still associative to the square and the circle; U takes back
// the change alone (the hatch stays, with its old island), REDO brings it.
TEST(HatchScriptRun, AnIslandChangedByLispIsFollowedAndIsAnUndoStepOfItsOwn)
{
  ProgramUser user;
  const QString changed = user.path(QStringLiteral("changed.dxf")), undone = user.path(QStringLiteral("undone.dxf"));
  const QByteArray script = "RECTANG 0,0 50,50\n"
                            "CIRCLE 25,25 10\n"
                            "HATCH\nP\nANSI31\n25,5\n\n"
                            "(setq c (entget (ssname (ssget \"X\" '((0 . \"CIRCLE\"))) 0)))\n"
                            "(entmod (subst (cons 40 12.0) (assoc 40 c) c))\n"
                            "U\nREDO\n"
                            "_SAVEAS 2018 " + quoted(changed) + "\n"
                            "U\n" // the change (the save is no step)
                            "_SAVEAS 2018 " + quoted(undone) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("island"), script)) << logOf(user, QStringLiteral("island")).toStdString();
  EXPECT_EQ(islandOf(changed).toStdString(), "1 2 12.0000 12.0000") << logOf(user, QStringLiteral("island")).toStdString();
  EXPECT_EQ(islandOf(undone).toStdString(), "1 2 10.0000 10.0000") << logOf(user, QStringLiteral("island")).toStdString();
}

// Cut from a dense drawing round one point: the point's area is closed
// with and without an arc passing just beside it, and a pattern that draws
// no line in so small an area still makes the hatch of its boundary.
TEST(HatchScriptRun, APointOfADenseDrawingHatches)
{
  for (const char* name : {"hatch_dense_point", "hatch_dense_point_arc"})
  {
    SCOPED_TRACE(name);
    ProgramUser user;
    const QString saved = user.path(QStringLiteral("dense.dxf"));
    const QString drawing = QStringLiteral(OMBREL_SHARED_DIR "/cases/") + QLatin1String(name) + QStringLiteral(".dxf");
    const QByteArray script = "_OPEN " + quoted(drawing) + "\n"
                              "HATCH\nP\nANSI31\nS\n1\n437.7671,767.2801\n\n"
                              "_SAVEAS 2018 " + quoted(saved) + "\n"
                              "_EXIT\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("dense"), script)) << logOf(user, QStringLiteral("dense")).toStdString();
    const QJsonArray hatches = hatchesOf(saved);
    ASSERT_EQ(1, hatches.size()) << QJsonDocument(hatches).toJson().toStdString()
                                 << logOf(user, QStringLiteral("dense")).toStdString();
    EXPECT_EQ(1, hatches.at(0).toObject().value(QStringLiteral("paths")).toArray().size());
  }
}

// A room of four walls that run past its corners (its boundary traced from
// pieces of them) with a text and a multi-line text inside, hatched: a
// change that is no geometry (a colour) keeps the hatch associative, as
// does a change that keeps the room closed; a wall moved away ends it and
// the command line says so.
TEST(HatchScriptRun, AssociativityEndsOnlyWhenTheBoundaryNoLongerEncloses)
{
  const QByteArray room = "LINE\n-10,0\n110,0\n\nLINE\n100,-10\n100,110\n\nLINE\n110,100\n-10,100\n\n"
                          "LINE\n0,110\n0,-10\n\nTEXT\n20,60\n5\n0\nRoom\nMTEXT\n60,30\n90,20\nHall\n\n"
                          "HATCH\nP\nANSI31\n10,10\n\n(setq h (entlast))\n";
  auto change = [](const char* type, const char* pair) {
    return QByteArray("(setq e (ssname (ssget \"X\" '((0 . \"") + type + "\"))) 0))\n(entmod (append (entget e) '(" +
           pair + ")))\n";
  };
  struct Case
  {
    const char* what;
    QByteArray step;
    int associative;
  } cases[] = {
      {"the text's colour", change("TEXT", "(62 . 1)"), 1},
      {"the multi-line text's colour", change("MTEXT", "(62 . 3)"), 1},
      {"the text moved within the room", change("TEXT", "(10 25.0 65.0 0.0)"), 1},
      {"a wall moved away", "(setq w (ssname (ssget \"X\" '((0 . \"LINE\") (10 100.0 -10.0 0.0))) 0))\n"
                            "(entmod (subst '(11 300.0 110.0 0.0) (assoc 11 (entget w)) "
                            "(subst '(10 300.0 -10.0 0.0) (assoc 10 (entget w)) (entget w))))\n",
       0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    ProgramUser user;
    const QByteArray script = room + "(princ (list \"BEFORE\" (cdr (assoc 71 (entget h)))))\n" + c.step +
                              "(princ (list \"AFTER\" (cdr (assoc 71 (entget h)))))\n_EXIT\nN\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("room"), script));
    const QStringList lines = user.entries(QStringLiteral("room"), QStringLiteral("commandline"));
    const QString shown = lines.join(QLatin1Char('\n'));
    ASSERT_TRUE(lines.contains(QStringLiteral("(BEFORE 1)"))) << shown.toStdString();
    EXPECT_TRUE(lines.contains(QStringLiteral("(AFTER %1)").arg(c.associative))) << shown.toStdString();
    EXPECT_EQ(c.associative == 0, shown.contains(QStringLiteral("The hatch is no longer associative")));
  }
}

// A hatch round a text leaves out the text's whole box with a margin of a
// quarter of its height: a TEXT of capitals 10 high on the baseline y 30 and
// an MTEXT of two lines 5 high whose top is at y 70 (its last line ends
// 13.3 below); the text's loop reaches the margin below the baseline (or
// the last line) and above the capitals (or the top).
TEST(HatchScriptRun, TheHoleRoundATextIsItsWholeBoxWithAMargin)
{
  struct Case
  {
    const char* what;
    QByteArray text;
    double bottom, top; // the text's box
    double height;
  } cases[] = {
      {"TEXT", "TEXT 10,30 10 0\nHELLO\n\n", 30.0, 40.0, 10.0},
      {"MTEXT", "(entmake '((0 . \"MTEXT\") (100 . \"AcDbEntity\") (100 . \"AcDbMText\") (10 10.0 70.0 0.0) "
                "(40 . 5.0) (41 . 40.0) (71 . 1) (1 . \"ABCD\\\\PEFGH\")))\n",
       70.0 - 5.0 * (1.0 + 5.0 / 3.0), 70.0, 5.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    ProgramUser user;
    const QString saved = user.path(QStringLiteral("texthole.dxf"));
    const QByteArray script = "LINE 0,0 150,0 150,100 0,100 C\n" + c.text +
                              "HATCH\nP\nANSI31\nS\n1\n2,2\n\n"
                              "_SAVEAS 2018 " + quoted(saved) + "\n_EXIT\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("texthole"), script)) << logOf(user, QStringLiteral("texthole")).toStdString();
    const QJsonArray hatches = hatchesOf(saved);
    ASSERT_EQ(1, hatches.size()) << QJsonDocument(hatches).toJson().toStdString();
    const QJsonArray paths = hatches.at(0).toObject().value(QStringLiteral("paths")).toArray();
    ASSERT_EQ(2, paths.size()) << "the outline and the text's hole";
    const QJsonArray ys = paths.at(1).toObject().value(QStringLiteral("ys")).toArray();
    ASSERT_FALSE(ys.isEmpty());
    double low = 1e300, high = -1e300;
    for (const QJsonValue y : ys)
    {
      low = std::min(low, y.toDouble());
      high = std::max(high, y.toDouble());
    }
    const double margin = c.height * 0.25;
    EXPECT_LE(low, c.bottom - margin + 1e-6) << "the hole ends at " << low;
    EXPECT_GE(high, c.top + margin - 1e-6) << "the hole ends at " << high;
  }
}
