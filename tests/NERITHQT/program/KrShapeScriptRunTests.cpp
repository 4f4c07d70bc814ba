// RECTANG and POLYGON in a script run by the built program (ombrel -nologo
// -b, offscreen); the saved DXF is read back with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <vector>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kPython = QStringLiteral("/usr/bin/python3");

// Every light-weight polyline of model space as {"closed": bool, "points": [[x, y], ...]}.
const char* const kReadPolylines = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
out = []
for e in doc.modelspace().query("LWPOLYLINE"):
    out.append({"closed": bool(e.closed), "points": [[p[0], p[1]] for p in e.get_points("xy")]})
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

typedef std::vector<std::pair<double, double>> Outline;

void expectClosedOutline(const QJsonObject& polyline, const Outline& expected)
{
  EXPECT_TRUE(polyline.value(QStringLiteral("closed")).toBool());
  const QJsonArray points = polyline.value(QStringLiteral("points")).toArray();
  ASSERT_EQ(size_t(points.size()), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
  {
    const QJsonArray p = points.at(int(i)).toArray();
    EXPECT_NEAR(p.at(0).toDouble(), expected[i].first, 1e-6) << "vertex " << i;
    EXPECT_NEAR(p.at(1).toDouble(), expected[i].second, 1e-6) << "vertex " << i;
  }
}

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
  ASSERT_EQ(polylines.size(), 4) << error.toStdString()
                                 << user.log(QStringLiteral("shapes")).join(QLatin1Char('\n')).toStdString();
  expectClosedOutline(polylines.at(0).toObject(), {{0, 0}, {30, 0}, {30, 20}, {0, 20}});
  expectClosedOutline(polylines.at(1).toObject(), {{40, 0}, {45, 0}, {45, 3}, {40, 3}});
  // Circumscribed about a circle of 10: the bottom edge 10 below the centre.
  const double r = 10.0 / std::cos(3.14159265358979323846 / 6.0), h = r / 2.0;
  expectClosedOutline(polylines.at(2).toObject(),
                      {{100 - h, 90}, {100 + h, 90}, {100 + r, 100}, {100 + h, 110}, {100 - h, 110}, {100 - r, 100}});
  expectClosedOutline(polylines.at(3).toObject(), {{0, 50}, {10, 50}, {5, 50 + 5 * std::sqrt(3.0)}});

  // LIST described the last object, the rectangle by Dimensions.
  const QString written = user.entries(QStringLiteral("shapes"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_TRUE(written.contains(QStringLiteral("LWPOLYLINE"))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Area = 15.0000"))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("Length = 16.0000"))) << written.toStdString();
}

// DIST and ID write their figures and leave a fresh drawing unmodified: EXIT
// ends without asking to save.
TEST(ShapeScriptRun, InquiriesLeaveTheDrawingUnmodified)
{
  ProgramUser user;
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
