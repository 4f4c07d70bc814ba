// -LAYER in a script run by the built program (ombrel -nologo -b,
// offscreen); the saved DXF is read back with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kPython = QStringLiteral("/usr/bin/python3");

// The layers by name with colour, line type and states, and the lines with their layer.
const char* const kReadLayers = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
layers = {}
for l in doc.layers:
    layers[l.dxf.name] = {"color": l.color, "linetype": l.dxf.linetype, "frozen": l.is_frozen(),
                          "off": l.is_off(), "locked": l.is_locked()}
lines = [e.dxf.layer for e in doc.modelspace().query("LINE")]
print(json.dumps({"layers": layers, "lines": lines, "clayer": doc.header.get("$CLAYER", "")}))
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

QJsonObject layersOf(const QString& path, QString& error)
{
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c") << QString::fromUtf8(kReadLayers) << path);
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
  {
    error = QString::fromUtf8(python.readAllStandardError());
    return QJsonObject();
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }
} // namespace

// A layer made with its colour and line type, a line drawn on it, the layer
// frozen once 0 is current again; setting the frozen layer current is
// refused, a bad name is refused, and the saved drawing keeps all of it.
TEST(LayerScriptRun, MadeColouredFrozenLayerAndItsLineReachTheDxf)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("layers.dxf"));
  const QByteArray script = "-LAYER M WALLS C 1 WALLS L DASHED WALLS \"\"\n"
                            "LINE 0,0 10,0 \n"
                            "-LAYER S 0 F WALLS \"\"\n"
                            "-LAYER S WALLS \"\"\n"
                            "-LAYER N BAD<NAME \"\"\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("layers"), script))
      << user.log(QStringLiteral("layers")).join(QLatin1Char('\n')).toStdString();
  const QString written = user.entries(QStringLiteral("layers"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_TRUE(QFileInfo::exists(saved)) << written.toStdString();

  QString error;
  const QJsonObject read = layersOf(saved, error);
  ASSERT_FALSE(read.isEmpty()) << error.toStdString();
  const QJsonObject walls = read.value(QStringLiteral("layers")).toObject().value(QStringLiteral("WALLS")).toObject();
  ASSERT_FALSE(walls.isEmpty()) << QJsonDocument(read).toJson().toStdString();
  EXPECT_EQ(walls.value(QStringLiteral("color")).toInt(), 1);
  EXPECT_EQ(walls.value(QStringLiteral("linetype")).toString(), QStringLiteral("DASHED"));
  EXPECT_TRUE(walls.value(QStringLiteral("frozen")).toBool());
  EXPECT_FALSE(walls.value(QStringLiteral("off")).toBool());
  const QJsonArray lines = read.value(QStringLiteral("lines")).toArray();
  ASSERT_EQ(lines.size(), 1);
  EXPECT_EQ(lines.at(0).toString(), QStringLiteral("WALLS"));
  EXPECT_EQ(read.value(QStringLiteral("clayer")).toString(), QStringLiteral("0"));
  EXPECT_FALSE(read.value(QStringLiteral("layers")).toObject().contains(QStringLiteral("BAD<NAME")));

  EXPECT_TRUE(written.contains(QStringLiteral("Cannot set frozen layer \"WALLS\" current."))) << written.toStdString();
  EXPECT_TRUE(written.contains(QStringLiteral("must not contain any of"))) << written.toStdString();
}

// Layer 0's record changed with entmod: to an empty name (with every flag
// bit) and to another name, both answer nil and change nothing; another
// layer is refused a name that is no symbol name or that 0 has, and takes a
// good one. The saved drawing needs no recovery, audits clean and has 0.
TEST(LayerScriptRun, LayerZeroKeepsItsNameThroughEntmod)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("zero.dxf"));
  const QByteArray script =
      "(setq z (tblobjname \"LAYER\" \"0\") zd (entget z))\n"
      "(defun try (name d new) (princ (strcat name \"=\" (if (entmod (subst (cons 2 new) (assoc 2 d) d)) \"yes\" \"no\"))))\n"
      "(try \"empty\" (subst '(70 . 119) (assoc 70 zd) zd) \"\")\n"
      "(try \"other\" zd \"X\")\n"
      "(princ (strcat \"zero=\" (cdr (assoc 2 (entget z))) \",\" (itoa (cdr (assoc 70 (entget z))))))\n"
      "(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
      "(2 . \"WALLS\") (70 . 0)))\n"
      "(setq wd (entget (tblobjname \"LAYER\" \"WALLS\")))\n"
      "(try \"invalid\" wd \"A<B\")\n"
      "(try \"taken\" wd \"0\")\n"
      "(try \"good\" wd \"ROOMS\")\n"
      "_SAVEAS 2018 " + quoted(saved) + "\n"
      "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("zero"), script))
      << user.log(QStringLiteral("zero")).join(QLatin1Char('\n')).toStdString();
  const QString written = user.entries(QStringLiteral("zero"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  for (const char* expected : {"empty=no", "other=no", "zero=0,0", "invalid=no", "taken=no", "good=yes"})
    EXPECT_TRUE(written.contains(QLatin1String(expected))) << expected << "\n" << written.toStdString();

  QProcess check;
  check.start(QStringLiteral(OMBREL_SHARED_DIR "/tools/dxf-check"), QStringList() << saved);
  ASSERT_TRUE(check.waitForFinished(60000));
  const QJsonObject summary = QJsonDocument::fromJson(check.readAllStandardOutput()).object();
  const QString shown = QString::fromUtf8(QJsonDocument(summary).toJson());
  ASSERT_FALSE(summary.isEmpty()) << check.readAllStandardError().toStdString();
  EXPECT_FALSE(summary.value(QStringLiteral("needed_recover")).toBool()) << shown.toStdString();
  EXPECT_EQ(0, summary.value(QStringLiteral("audit_errors")).toInt()) << shown.toStdString();
  EXPECT_EQ(0, summary.value(QStringLiteral("audit_fixes")).toInt()) << shown.toStdString();
  const QJsonArray layers = summary.value(QStringLiteral("layers")).toArray();
  EXPECT_TRUE(layers.contains(QStringLiteral("0"))) << shown.toStdString();
  EXPECT_TRUE(layers.contains(QStringLiteral("ROOMS"))) << shown.toStdString();
  EXPECT_FALSE(layers.contains(QStringLiteral("X"))) << shown.toStdString();
  EXPECT_FALSE(layers.contains(QStringLiteral("WALLS"))) << shown.toStdString();
}
