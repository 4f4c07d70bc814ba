// Dimensions, leaders and dimension styles drawn by a script run by the
// built program (ombrel -nologo -b, offscreen); the saved DXF is read back
// with ezdxf: each dimension's kind, measurement and block.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kPython = QStringLiteral("/usr/bin/python3");

// Every dimension of model space with its kind (group 70's low bits), its
// measurement as ezdxf computes it from the points, group 42, its style and
// the kinds of its block's entities; the leaders and texts; the styles.
const char* const kReadDimensions = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
dims = []
for d in msp.query("DIMENSION"):
    kind = d.dimtype & 7
    measured = d.get_measurement()
    block = doc.blocks.get(d.dxf.geometry)
    kinds = [e.dxftype() for e in block] if block is not None else []
    dims.append({"kind": kind, "measured": float(measured), "actual": d.dxf.get("actual_measurement", -1.0),
                 "style": d.dxf.dimstyle, "block": d.dxf.geometry, "count": len(kinds), "lines": kinds.count("LINE"),
                 "arrows": kinds.count("SOLID"), "texts": kinds.count("MTEXT")})
leaders = [{"vertices": len(l.vertices), "arrow": bool(l.dxf.has_arrowhead)} for l in msp.query("LEADER")]
notes = [t.text for t in msp.query("MTEXT")]
styles = [s.dxf.name for s in doc.dimstyles]
print(json.dumps({"dims": dims, "leaders": leaders, "notes": notes, "styles": styles,
                  "dimstyle": doc.header.get("$DIMSTYLE", "")}))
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

QJsonObject readBack(const QString& path, QString& error)
{
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c") << QString::fromUtf8(kReadDimensions) << path);
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
  {
    error = QString::fromUtf8(python.readAllStandardError());
    return QJsonObject();
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }

// The drawing: lines, a circle and an arc, and a dimension of each kind of
// them, with refused picks (a line for a radius, a parallel line) and a
// repeated origin on the way; each answer on a line of its own.
QByteArray drawingScript(const QString& saved)
{
  return "LINE\n0,0\n100,0\n\n"
         "LINE\n0,200\n100,200\n\n"
         "LINE\n0,200\n100,300\n\n"
         "LINE\n0,260\n100,260\n\n"
         "CIRCLE\n200,0\n25\n"
         "ARC\nC\n400,0\n430,0\n400,30\n"
         "DIMLINEAR\n0,0\n0,0\n100,0\n50,20\n"
         "DIMCONTINUE\n150,0\n\n\n"
         "DIMALIGNED\n0,50\n30,90\n-10,80\n"
         "DIMRADIUS\n50,0\n225,0\n250,30\n"
         "DIMDIAMETER\n200,25\n230,40\n"
         "DIMANGULAR\n50,200\n50,260\n50,250\n80,220\n"
         "DIMANGULAR\n430,0\n420,20\n"
         "DIMANGULAR\n\n0,0\n10,0\n0,10\n3,3\n"
         "-DIMSTYLE\nSave\nNarrow\n"
         "LEADER\n0,-20\n20,-40\n\nNote\n\n"
         "_SAVEAS\n2018\n" + quoted(saved) + "\n"
         "_EXIT\n";
}
} // namespace

TEST(DimensionScriptRun, EachDimensionMeasuresWhatWasPickedAndHasItsBlock)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("dims.dxf"));
  ASSERT_EQ(0, runScript(user, QStringLiteral("dims"), drawingScript(saved)))
      << user.log(QStringLiteral("dims")).join(QLatin1Char('\n')).toStdString();
  const QString written = user.entries(QStringLiteral("dims"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_TRUE(QFileInfo::exists(saved)) << written.toStdString();

  QString error;
  const QJsonObject drawing = readBack(saved, error);
  const QJsonArray dims = drawing.value(QStringLiteral("dims")).toArray();
  // kind, measurement
  const std::pair<int, double> expected[] = {{0, 100.0}, {0, 50.0}, {1, 50.0}, {4, 25.0},
                                             {3, 50.0},  {2, 45.0}, {5, 90.0}, {5, 90.0}};
  ASSERT_EQ(size_t(dims.size()), sizeof(expected) / sizeof(expected[0])) << error.toStdString() << written.toStdString();
  for (int i = 0; i < dims.size(); ++i)
  {
    const QJsonObject d = dims.at(i).toObject();
    SCOPED_TRACE(i);
    EXPECT_EQ(d.value(QStringLiteral("kind")).toInt(), expected[i].first);
    // An aligned one's direction is no group of the file: ezdxf measures it along X.
    const bool aligned = expected[i].first == 1;
    if (!aligned)
      EXPECT_NEAR(d.value(QStringLiteral("measured")).toDouble(), expected[i].second, 1e-6);
    // Group 42 holds angles in radians.
    const bool angular = expected[i].first == 2 || expected[i].first == 5;
    EXPECT_NEAR(d.value(QStringLiteral("actual")).toDouble(),
                angular ? expected[i].second * 3.14159265358979323846 / 180.0 : expected[i].second, 1e-6);
    EXPECT_TRUE(d.value(QStringLiteral("block")).toString().startsWith(QStringLiteral("*D")));
    EXPECT_GE(d.value(QStringLiteral("count")).toInt(), 3) << "the dimension line or arc, an arrow, the text";
    EXPECT_EQ(d.value(QStringLiteral("texts")).toInt(), 1);
  }
  // The linear one: group 42, two extension lines and the dimension line, two arrows.
  const QJsonObject linear = dims.at(0).toObject();
  EXPECT_NEAR(linear.value(QStringLiteral("actual")).toDouble(), 100.0, 1e-9);
  EXPECT_GE(linear.value(QStringLiteral("lines")).toInt(), 3);
  EXPECT_EQ(linear.value(QStringLiteral("arrows")).toInt(), 2);

  // The refused input was said and asked again.
  EXPECT_TRUE(written.contains(QStringLiteral("The second origin is the first"))) << written.toStdString();
  // A pick for a circle takes none of the other kinds.
  EXPECT_TRUE(written.contains(QStringLiteral("No object found there."))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("The lines are parallel"))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Dimension text = 100"))) << written.toStdString();
  // An angle is echoed with its degree sign, not the code that makes one.
  EXPECT_TRUE(written.contains(QStringLiteral("Dimension text = 45\u00b0"))) << written.toStdString();
  EXPECT_FALSE(written.contains(QStringLiteral("%%d"), Qt::CaseInsensitive)) << written.toStdString();

  // The saved style is current; the leader has its note.
  EXPECT_TRUE(drawing.value(QStringLiteral("styles")).toArray().contains(QStringLiteral("Narrow")));
  EXPECT_EQ(drawing.value(QStringLiteral("dimstyle")).toString(), QStringLiteral("Narrow"));
  const QJsonArray leaders = drawing.value(QStringLiteral("leaders")).toArray();
  ASSERT_EQ(leaders.size(), 1);
  EXPECT_EQ(leaders.at(0).toObject().value(QStringLiteral("vertices")).toInt(), 2);
  EXPECT_TRUE(drawing.value(QStringLiteral("notes")).toArray().contains(QStringLiteral("Note")));
}

// Typed DIM variables hold for the next dimension; U takes a dimension
// back as one step.
TEST(DimensionScriptRun, TypedDimVariablesAndUndo)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("dimvars.dxf"));
  const QByteArray script = "DIMTXT\n7\n"
                            "DIMCLRD\n1\n"
                            "DIMLINEAR\n0,0\n40,0\n20,10\n"
                            "DIMLINEAR\n0,0\n0,30\n10,15\n"
                            "U\n"
                            "_SAVEAS\n2018\n" + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("dimvars"), script))
      << user.log(QStringLiteral("dimvars")).join(QLatin1Char('\n')).toStdString();
  QString error;
  const QJsonArray dims = readBack(saved, error).value(QStringLiteral("dims")).toArray();
  ASSERT_EQ(dims.size(), 1) << error.toStdString();
  EXPECT_NEAR(dims.at(0).toObject().value(QStringLiteral("measured")).toDouble(), 40.0, 1e-9);

  // The text of the block is 7 high.
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c")
                                      << QStringLiteral("import ezdxf,sys\n"
                                                        "doc=ezdxf.readfile(sys.argv[1])\n"
                                                        "d=doc.modelspace().query('DIMENSION')[0]\n"
                                                        "print([t.dxf.char_height for t in doc.blocks.get(d.dxf.geometry) if t.dxftype()=='MTEXT'][0])\n"
                                                        "print(d.override().get('dimclrd'), doc.header.get('$DIMCLRD'))\n")
                                      << saved);
  ASSERT_TRUE(python.waitForFinished(60000));
  const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(out.size(), 2) << python.readAllStandardError().toStdString();
  EXPECT_NEAR(out.at(0).toDouble(), 7.0, 1e-9);
  // DIMCLRD, a variable of the header too: the dimension line's colour.
  EXPECT_EQ(out.at(1), QStringLiteral("1 1"));
}

// MATCHPROP gives a dimension the style of another and a note the height
// of another; ALIGN with two pairs and scaling turns and stretches a line.
TEST(DimensionScriptRun, MatchPropAndAlign)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("match.dxf"));
  const QByteArray script = "DIMLINEAR\n0,0\n40,0\n20,10\n"
                            "DIMTXT\n5\n"
                            "-DIMSTYLE\nSave\nBig\n"
                            "DIMLINEAR\n0,100\n40,100\n20,110\n"
                            "LEADER\n200,0\n220,20\n\nSmall\n\n"
                            "-DIMSTYLE\nRestore\nStandard\n"
                            "LEADER\n200,100\n220,120\n\nLarge\n\n"
                            "MATCHPROP\n0,10\n0,110\n\n"
                            "MATCHPROP\n223,20\nW\n215,110\n260,130\n\n"
                            "LINE\n500,0\n510,0\n\n"
                            "ALIGN\n505,0\n\n500,0\n600,100\n510,0\n600,120\n\nYes\n"
                            "_SAVEAS\n2018\n" + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("match"), script))
      << user.log(QStringLiteral("match")).join(QLatin1Char('\n')).toStdString();
  const QString written = user.entries(QStringLiteral("match"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c")
                                      << QStringLiteral("import ezdxf,sys,json\n"
                                                        "doc=ezdxf.readfile(sys.argv[1]); m=doc.modelspace()\n"
                                                        "print(json.dumps({'styles':[d.dxf.dimstyle for d in m.query('DIMENSION')],\n"
                                                        " 'heights':[t.dxf.char_height for t in m.query('MTEXT')],\n"
                                                        " 'line':[list(l.dxf.start)[:2]+list(l.dxf.end)[:2] for l in m.query('LINE')]}))\n")
                                      << saved);
  ASSERT_TRUE(python.waitForFinished(60000));
  const QJsonObject read = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
  const QJsonArray styles = read.value(QStringLiteral("styles")).toArray();
  ASSERT_EQ(styles.size(), 2) << python.readAllStandardError().toStdString() << written.toStdString();
  EXPECT_EQ(styles.at(0).toString(), QStringLiteral("Standard"));
  EXPECT_EQ(styles.at(1).toString(), QStringLiteral("Standard")) << written.toStdString();
  const QJsonArray heights = read.value(QStringLiteral("heights")).toArray();
  ASSERT_EQ(heights.size(), 2);
  EXPECT_NEAR(heights.at(1).toDouble(), heights.at(0).toDouble(), 1e-9) << written.toStdString();
  const QJsonArray line = read.value(QStringLiteral("line")).toArray();
  ASSERT_EQ(line.size(), 1);
  const double expected[] = {600, 100, 600, 120};
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(line.at(0).toArray().at(i).toDouble(), expected[i], 1e-9) << i << written.toStdString();
}

// Under DIMASSOC 2 the commands link their dimensions: a radius and a
// linear dimension of a line's ends follow a MOVE of the circle and of the
// line, and keep their place after U of the move. With DIMASSOC 1 they stay.
TEST(DimensionScriptRun, LinkedDimensionsFollowTheirObjectsThroughMoveAndUndo)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  struct Case
  {
    const char* assoc;
    const char* moves;
    double centerX, lineEndX;
  } const kCases[] = {
      {"2", "MOVE\n225,0\n\n0,0\n10,0\nMOVE\n50,0\n\n0,0\n0,5\n", 210.0, 100.0},
      {"2", "MOVE\n225,0\n\n0,0\n10,0\nU\n", 200.0, 100.0},
      {"1", "MOVE\n225,0\n\n0,0\n10,0\n", 200.0, 100.0},
  };
  for (const Case& c : kCases)
  {
    SCOPED_TRACE(c.moves);
    ProgramUser user;
    const QString saved = user.path(QStringLiteral("linked.dxf"));
    const QByteArray script = QByteArray("DIMASSOC\n") + c.assoc + "\n" +
                              "LINE\n0,0\n100,0\n\n"
                              "CIRCLE\n200,0\n25\n"
                              "DIMRADIUS\n225,0\n250,30\n"
                              "DIMLINEAR\n0,0\n100,0\n50,-20\n" +
                              c.moves + "_SAVEAS\n2018\n" + quoted(saved) + "\n_EXIT\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("linked"), script));
    QProcess python;
    python.start(kPython, QStringList() << QStringLiteral("-c")
                                        << QStringLiteral("import ezdxf,sys\n"
                                                          "msp=ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                          "r=[d for d in msp.query('DIMENSION') if d.dimtype&7==4][0]\n"
                                                          "l=[d for d in msp.query('DIMENSION') if d.dimtype&7==0][0]\n"
                                                          "print(r.dxf.defpoint[0], l.dxf.defpoint3[0], l.dxf.defpoint3[1],"
                                                          " r.has_extension_dict)\n")
                                        << saved);
    ASSERT_TRUE(python.waitForFinished(60000));
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char(' '));
    ASSERT_EQ(out.size(), 4) << python.readAllStandardError().toStdString();
    EXPECT_NEAR(out.at(0).toDouble(), c.centerX, 1e-9) << "the radius's centre";
    EXPECT_NEAR(out.at(1).toDouble(), c.lineEndX, 1e-9) << "the linear dimension's second origin";
    const bool moved = QByteArray(c.moves).count("MOVE") == 2;
    EXPECT_NEAR(out.at(2).toDouble(), moved ? 5.0 : 0.0, 1e-9) << "the line moved up by 5";
    EXPECT_EQ(out.at(3).trimmed(), QString::fromLatin1(QByteArray(c.assoc) == "2" ? "True" : "False"));
  }
}

// Under DIMASSOC 2 DIMARC and DIMANGULAR link their dimensions: an arc's
// length and angle follow a MOVE of the arc, the angle of two lines a
// ROTATE of one of them; with DIMASSOC 1 they stay.
TEST(DimensionScriptRun, ArcAndAngleCommandsLinkTheirDimensions)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  const struct
  {
    const char* assoc;
    double centerX, angle;
    int references;
  } kCases[] = {{"2", 410.0, 60.0, 3}, {"1", 400.0, 45.0, 0}};
  for (const auto& c : kCases)
  {
    SCOPED_TRACE(c.assoc);
    ProgramUser user;
    const QString saved = user.path(QStringLiteral("angles.dxf"));
    const QByteArray script = QByteArray("DIMASSOC\n") + c.assoc + "\n" +
                              "ARC\nC\n400,0\n430,0\n400,30\n"
                              "LINE\n0,0\n100,0\n\n"
                              "LINE\n0,0\n100,100\n\n"
                              "DIMANGULAR\n421.2132,21.2132\n440,60\n"
                              "DIMARC\n421.2132,21.2132\n440,40\n"
                              "DIMANGULAR\n50,0\n50,50\n80,30\n"
                              "MOVE\n421.2132,21.2132\n\n0,0\n10,0\n"
                              "ROTATE\n20,20\n\n0,0\n15\n"
                              "_SAVEAS\n2018\n" + quoted(saved) + "\n_EXIT\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("angles"), script));
    QProcess python;
    python.start(kPython, QStringList() << QStringLiteral("-c")
                                        << QStringLiteral("import ezdxf,sys,math\n"
                                                          "doc=ezdxf.readfile(sys.argv[1])\n"
                                                          "msp=doc.modelspace()\n"
                                                          "refs={}\n"
                                                          "for a in doc.objects.query('DIMASSOC'):\n"
                                                          "    tags=[t for s in a.xtags.subclasses for t in s]\n"
                                                          "    refs[[t.value for t in tags if t.code==330][-1]]="
                                                          "sum(1 for t in tags if t.code==1)\n"
                                                          "l=msp.query('ARC_DIMENSION')[0]\n"
                                                          "t=[d for d in msp.query('DIMENSION') if d.dimtype&7==5][0]\n"
                                                          "w=[d for d in msp.query('DIMENSION') if d.dimtype&7==2][0]\n"
                                                          "print(l.dxf.defpoint4[0], t.dxf.defpoint4[0],"
                                                          " math.degrees(w.dxf.actual_measurement),"
                                                          " refs.get(l.dxf.handle,0), refs.get(t.dxf.handle,0),"
                                                          " refs.get(w.dxf.handle,0))\n")
                                        << saved);
    ASSERT_TRUE(python.waitForFinished(60000));
    const QStringList out = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QLatin1Char(' '));
    ASSERT_EQ(out.size(), 6) << python.readAllStandardError().toStdString();
    EXPECT_NEAR(out.at(0).toDouble(), c.centerX, 1e-9) << "the arc length's centre";
    EXPECT_NEAR(out.at(1).toDouble(), c.centerX, 1e-9) << "the arc angle's centre";
    EXPECT_NEAR(out.at(2).toDouble(), c.angle, 1e-9) << "the angle of the lines";
    EXPECT_EQ(out.at(3).toInt(), c.references);
    EXPECT_EQ(out.at(4).toInt(), c.references);
    EXPECT_EQ(out.at(5).toInt(), c.references == 0 ? 0 : 4);
  }
}

// DIMARC measures an arc's length (its whole arc, or the part between two
// points); DIMJOGGED a radius drawn from an overriding centre through a jog.
TEST(DimensionScriptRun, ArcLengthAndJoggedDimensions)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("arcs.dxf"));
  const QByteArray script = "ARC\nC\n400,0\n430,0\n400,30\n"
                            "CIRCLE\n0,0\n20\n"
                            "DIMARC\n421.2132,21.2132\n440,40\n"
                            "DIMARC\n421.2132,21.2132\nP\n430,0\n400,30\n450,50\n"
                            "DIMJOGGED\n20,0\n60,-40\n30,10\n40,0\n"
                            "_SAVEAS\n2018\n" + quoted(saved) + "\n_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("arcs"), script))
      << user.log(QStringLiteral("arcs")).join(QLatin1Char('\n')).toStdString();
  const QString written = user.entries(QStringLiteral("arcs"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c")
                                      << QStringLiteral("import ezdxf,sys\n"
                                                        "msp=ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                        "for e in msp:\n"
                                                        "    if 'DIMENSION' in e.dxftype():\n"
                                                        "        print(e.dxftype(), round(e.dxf.get('actual_measurement', -1), 6))\n")
                                      << saved);
  ASSERT_TRUE(python.waitForFinished(60000));
  const QString out = QString::fromUtf8(python.readAllStandardOutput()).trimmed();
  const QStringList lines = out.split(QLatin1Char('\n'));
  ASSERT_EQ(lines.size(), 3) << out.toStdString() << python.readAllStandardError().toStdString() << written.toStdString();
  // a quarter of a circle of radius 30, twice, then the radius 20
  EXPECT_TRUE(lines.at(0).endsWith(QStringLiteral(" 47.12389"))) << lines.at(0).toStdString();
  EXPECT_TRUE(lines.at(1).endsWith(QStringLiteral(" 47.12389"))) << lines.at(1).toStdString();
  EXPECT_TRUE(lines.at(2).endsWith(QStringLiteral(" 20.0"))) << lines.at(2).toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Specify jog location"))) << written.toStdString();
}

namespace
{
// The first dimension's block: its text's height and the X of its middle,
// and the pieces of its dimension line (the lines along X at the line's
// height), as "height x | from to | from to ...".
const char* const kReadDimensionLine = R"(import ezdxf, sys
doc = ezdxf.readfile(sys.argv[1])
d = doc.modelspace().query("DIMENSION")[0]
block = doc.blocks.get(d.dxf.geometry)
text = block.query("MTEXT")[0]
x = text.dxf.insert[0]
pieces = sorted((min(l.dxf.start[0], l.dxf.end[0]), max(l.dxf.start[0], l.dxf.end[0])) for l in block.query("LINE")
                if abs(l.dxf.start[1] - l.dxf.end[1]) < 1e-9 and abs(l.dxf.start[1] - (-20.0)) < 1e-6)
print("%.4f %.4f" % (text.dxf.char_height, x), "|", " | ".join("%.4f %.4f" % p for p in pieces))
)";
} // namespace

// A dimension on the metric template: its text is as high as the template's
// style says in millimetres (2.5), above the line (DIMTAD 1); with DIMTAD 0
// the text sits on the line and the line is broken round it, clear of it.
TEST(DimensionScriptRun, TheLineKeepsClearOfItsTextAndTheTemplateFitsItsUnits)
{
  struct Case
  {
    const char* what;
    const char* before;
    int pieces;
  } cases[] = {{"the template's style", "", 1}, {"DIMTAD 0", "DIMTAD\n0\n", 2}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    ProgramUser user;
    const QString saved = user.path(QStringLiteral("dimension.dxf"));
    const QByteArray script = QByteArray("_NEW\nstandardiso.dwt\n") + c.before +
                              "DIMLINEAR\n0,0\n100,0\n50,-20\n_SAVEAS\n2018\n" + quoted(saved) + "\n_EXIT\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("dimline"), script));
    QProcess python;
    python.start(kPython, {QStringLiteral("-c"), QString::fromUtf8(kReadDimensionLine), saved});
    ASSERT_TRUE(python.waitForFinished(60000) && python.exitCode() == 0)
        << python.readAllStandardError().toStdString() << user.shown(QStringLiteral("dimline")).toStdString();
    const QStringList parts = QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(QStringLiteral(" | "));
    ASSERT_EQ(c.pieces + 1, parts.size()) << parts.join(QStringLiteral(" | ")).toStdString();
    const QStringList text = parts[0].split(QLatin1Char(' '));
    EXPECT_NEAR(2.5, text[0].toDouble(), 1e-9) << "the text's height";
    if (c.pieces == 2)
    {
      // Three digits 2.5 high take more than 2 units either side of their middle.
      EXPECT_LT(parts[1].split(QLatin1Char(' '))[1].toDouble(), text[1].toDouble() - 2.0) << "the left piece";
      EXPECT_GT(parts[2].split(QLatin1Char(' '))[0].toDouble(), text[1].toDouble() + 2.0) << "the right piece";
    }
  }
}
