// Texts, multi-line texts, a text style and a loaded line type in a script
// run by the built program (ombrel -nologo -b, offscreen); the saved DXF is
// read back with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kPython = QStringLiteral("/usr/bin/python3");
const double kPi = 3.14159265358979323846;

// Run with python3 -c, so the drawing's path arrives as sys.argv[1]. The raw string passes "\n" on
// as Python's own escape. Two results can be null: "align" for a text without an alignment point,
// and "dashed" when the line type table has no DASHED. Points are cut to x and y. In the pattern,
// group code 49 holds the dash and gap lengths and code 40 their total.
const char* const kReadAnnotations = R"(import ezdxf, json, math, sys
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
out = {"texts": [], "mtexts": [], "lines": [], "dashed": None}
for e in msp.query("TEXT"):
    out["texts"].append({"text": e.dxf.text, "height": e.dxf.height, "rotation": e.dxf.rotation,
                         "halign": e.dxf.halign, "valign": e.dxf.valign, "style": e.dxf.style,
                         "insert": list(e.dxf.insert)[:2],
                         "align": list(e.dxf.align_point)[:2] if e.dxf.hasattr("align_point") else None})
for e in msp.query("MTEXT"):
    out["mtexts"].append({"text": e.text, "lines": e.plain_text().split("\n"), "insert": list(e.dxf.insert)[:2],
                          "width": e.dxf.width, "height": e.dxf.char_height,
                          "attachment": e.dxf.attachment_point})
for e in msp.query("LINE"):
    out["lines"].append({"linetype": e.dxf.linetype})
if "DASHED" in doc.linetypes:
    lt = doc.linetypes.get("DASHED")
    tags = lt.pattern_tags.tags
    out["dashed"] = {"description": lt.dxf.description, "pattern": [t.value for t in tags if t.code == 49],
                     "length": [t.value for t in tags if t.code == 40][0]}
print(json.dumps(out))
)";

// Gives the program's own exit code, or a negative one for a run that gave none: -1000 when the
// script could not be written, -1001 when the program had not ended after 90 seconds, -1002 when
// it crashed. The script has to end the program itself, which is why each one closes with _EXIT.
int runScript(const ProgramUser& user, const QString& name, const QByteArray& script)
{
  const QString scriptPath = user.path(name + QStringLiteral(".scr"));
  QFile file(scriptPath);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(script) != script.size())
    return -1000;
  // Writes out what QFile still buffers; the program must find the whole script on disk.
  file.close();
  QProcess process;
  process.setProcessEnvironment(user.environment(name, false));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << scriptPath);
  if (!process.waitForFinished(90000))
  {
    process.kill();
    // Waits for the killed process to be gone before the QProcess is destroyed.
    process.waitForFinished();
    return -1001;
  }
  // After a crash exitCode() means nothing, so it is passed on for a normal exit only.
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

// Sets error only when Python fails, for instance on a drawing ezdxf cannot read, where the
// traceback is the message. The object is then empty and its arrays read as empty, so a caller
// notices by checking a size and prints error with it.
QJsonObject annotationsOf(const QString& path, QString& error)
{
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c") << QString::fromUtf8(kReadAnnotations) << path);
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
  {
    error = QString::fromUtf8(python.readAllStandardError());
    return QJsonObject();
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

// The ASSERT leaves this helper only; the calling test goes on with its next check.
void expectPoint(const QJsonValue& value, double x, double y, const char* what)
{
  const QJsonArray p = value.toArray();
  // Comes before the coordinates are read: a null point turns into an empty array, whose missing
  // elements would read as 0 and could pass for a point at 0,0.
  ASSERT_EQ(p.size(), 2) << what;
  EXPECT_NEAR(p.at(0).toDouble(), x, 1e-6) << what;
  EXPECT_NEAR(p.at(1).toDouble(), y, 1e-6) << what;
}

QByteArray quoted(const QString& path) { return "\"" + path.toUtf8() + "\""; }
} // namespace

// A left text with a refused height first, edited by TEXTEDIT, a middle-centre text turned 30
// degrees and a second line below the first, a two-line multi-line text, and
// a line drawn in the DASHED line type loaded from the shipped file.
TEST(TextScriptRun, TextsMultiLineTextsAndALineTypeAreInTheDxf)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("texts.dxf"));
  // The order matters. TEXTEDIT L takes the last text drawn, so it stands before the second TEXT,
  // and DASHED is loaded and set current before LINE so that the line takes it. The empty lines
  // are answers too: they end a text, end a selection or accept what a prompt offers. In the first
  // TEXT, 0 is the refused height and 3.5 answers the repeated question.
  const QByteArray script = "TEXT 10,20 0 3.5 0\n"
                            "Left text\n"
                            "\n"
                            "TEXTEDIT L\n"
                            "\n"
                            "Left edited\n"
                            "TEXT J MC 50,50 2.5 30\n"
                            "Centered\n"
                            "Below\n"
                            "\n"
                            "MTEXT 0,100 100,80\n"
                            "first line\n"
                            "second line\n"
                            "\n"
                            // Metric, whichever template the start took: the metric line types.
                            "MEASUREMENT 1\n"
                            "-LINETYPE L DASHED\n"
                            "\n"
                            "S DASHED\n"
                            "\n"
                            "LINE 0,0 100,0\n"
                            "\n"
                            "_SAVEAS 2018 " + quoted(saved) + "\n"
                            "_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("texts"), script))
      << user.log(QStringLiteral("texts")).join(QLatin1Char('\n')).toStdString();
  const std::string log = user.entries(QStringLiteral("texts"), QStringLiteral("commandline"))
                              .join(QLatin1Char('\n'))
                              .toStdString();
  // Checked before Python runs, so that a failed save shows the program's log and not a traceback.
  ASSERT_TRUE(QFileInfo::exists(saved)) << log;
  // Shows that the height of 0 was refused with a message, which the saved height of 3.5 alone
  // would not tell.
  EXPECT_NE(log.find("The height must be greater than zero."), std::string::npos) << log;

  QString error;
  const QJsonObject read = annotationsOf(saved, error);
  const QJsonArray texts = read.value(QStringLiteral("texts")).toArray();
  // Each line typed into TEXT is an entity of its own: the edited one, then "Centered" and
  // "Below", in the order drawn.
  ASSERT_EQ(texts.size(), 3) << error.toStdString() << log;

  const QJsonObject left = texts.at(0).toObject();
  EXPECT_EQ(left.value(QStringLiteral("text")).toString(), QStringLiteral("Left edited"));
  EXPECT_NEAR(left.value(QStringLiteral("height")).toDouble(), 3.5, 1e-9);
  EXPECT_NEAR(left.value(QStringLiteral("rotation")).toDouble(), 0.0, 1e-9);
  // In DXF, 0 and 0 mean left on the baseline, the case where the insertion point itself places
  // the text.
  EXPECT_EQ(left.value(QStringLiteral("halign")).toInt(), 0);
  EXPECT_EQ(left.value(QStringLiteral("valign")).toInt(), 0);
  expectPoint(left.value(QStringLiteral("insert")), 10, 20, "left insert");

  const QJsonObject centered = texts.at(1).toObject();
  EXPECT_EQ(centered.value(QStringLiteral("text")).toString(), QStringLiteral("Centered"));
  EXPECT_NEAR(centered.value(QStringLiteral("height")).toDouble(), 2.5, 1e-9);
  EXPECT_NEAR(centered.value(QStringLiteral("rotation")).toDouble(), 30.0, 1e-9);
  // Horizontal 1 is centre and vertical 2 is middle. With these the point given to TEXT is the
  // alignment point, so that is compared and not the insertion point.
  EXPECT_EQ(centered.value(QStringLiteral("halign")).toInt(), 1);
  EXPECT_EQ(centered.value(QStringLiteral("valign")).toInt(), 2);
  expectPoint(centered.value(QStringLiteral("align")), 50, 50, "centred alignment point");

  // One line spacing (5/3 of the height) below, across the rotation.
  const double step = 2.5 * 5.0 / 3.0, angle = 30.0 * kPi / 180.0;
  const QJsonObject below = texts.at(2).toObject();
  EXPECT_EQ(below.value(QStringLiteral("text")).toString(), QStringLiteral("Below"));
  EXPECT_EQ(below.value(QStringLiteral("halign")).toInt(), 1);
  // The step is 2.5 * 5 / 3 = 4.1667. Down in a text turned by 30 degrees is (sin 30, -cos 30) =
  // (0.5, -0.866), so the point is about 52.083, 46.392.
  expectPoint(below.value(QStringLiteral("align")), 50 + step * std::sin(angle), 50 - step * std::cos(angle),
              "second line's alignment point");

  const QJsonArray mtexts = read.value(QStringLiteral("mtexts")).toArray();
  ASSERT_EQ(mtexts.size(), 1) << log;
  const QJsonObject mtext = mtexts.at(0).toObject();
  // The saved string holds a backslash and P, the paragraph mark of multi-line texts; plain_text()
  // turns it into the line break that "lines" is split at.
  EXPECT_EQ(mtext.value(QStringLiteral("text")).toString(), QStringLiteral("first line\\Psecond line"));
  EXPECT_EQ(mtext.value(QStringLiteral("lines")).toArray().size(), 2);
  // Attachment 1 is top left, which fits the insertion point at the first corner, 0,100. The width
  // of 100 is the distance in x to the other corner, 100,80.
  EXPECT_EQ(mtext.value(QStringLiteral("attachment")).toInt(), 1);
  EXPECT_NEAR(mtext.value(QStringLiteral("width")).toDouble(), 100.0, 1e-9);
  expectPoint(mtext.value(QStringLiteral("insert")), 0, 100, "multi-line text insert");

  const QJsonObject dashed = read.value(QStringLiteral("dashed")).toObject();
  ASSERT_FALSE(dashed.isEmpty()) << log;
  const QJsonArray pattern = dashed.value(QStringLiteral("pattern")).toArray();
  ASSERT_EQ(pattern.size(), 2) << log;
  // Positive is a dash and negative a gap; the total counts both as lengths, 15 + 5 = 20.
  EXPECT_NEAR(pattern.at(0).toDouble(), 15.0, 1e-9);
  EXPECT_NEAR(pattern.at(1).toDouble(), -5.0, 1e-9);
  EXPECT_NEAR(dashed.value(QStringLiteral("length")).toDouble(), 20.0, 1e-9);
  EXPECT_TRUE(dashed.value(QStringLiteral("description")).toString().startsWith(QStringLiteral("Dashed")));
  const QJsonArray lines = read.value(QStringLiteral("lines")).toArray();
  ASSERT_EQ(lines.size(), 1);
  // A line that had not taken the current line type would read as BYLAYER here.
  EXPECT_EQ(lines.at(0).toObject().value(QStringLiteral("linetype")).toString(), QStringLiteral("DASHED"));
}

// An edit that leaves a text as it was is no undo step: U after it takes back
// the text drawn before. An edit that changes the text is one.
TEST(TextScriptRun, AnEditThatChangesNothingIsNoUndoStep)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  const struct
  {
    const char* name;
    // Has to leave the program at the command prompt, since "U" follows directly; an answer too
    // few would make U the text typed.
    const char* edit;
    // Counts TEXT entities only. Two are drawn first, so 1 means that U took back the second, and
    // 2 that it took back the MTEXT or the edit.
    int texts;        // after U
    const char* last; // the last text's string after U
    const char* undone;
  } cases[] = {
      {"DDEDIT with an empty answer", "DDEDIT L\n\n\n", 1, "First", "Undo TEXT"},
      {"DDEDIT with the same text", "DDEDIT L\n\nSecond\n", 1, "First", "Undo TEXT"},
      {"TEXTEDIT with the same text", "TEXTEDIT L\n\nSecond\n", 1, "First", "Undo TEXT"},
      {"DDEDIT of a multi-line text typed the same", "MTEXT 0,100 100,80\nSecond\n\nDDEDIT L\n\nSecond\n\n", 2,
       "Second", "Undo MTEXT"},
      {"DDEDIT that changes the text", "DDEDIT L\n\nOther\n", 2, "Second", "Undo DDEDIT"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // A new user for each case, as the cases share the names of script, log and drawing.
    ProgramUser user;
    const QString saved = user.path(QStringLiteral("unchanged.dxf"));
    // U comes before the save, so the file holds the state after the undo. The first literal is
    // made a QByteArray because two plain character pointers cannot be added.
    const QByteArray script = QByteArray("TEXT 10,20 3.5 0\nFirst\n\nTEXT 10,40 3.5 0\nSecond\n\n") + c.edit +
                              "U\n_SAVEAS 2018 " + quoted(saved) + "\n_EXIT\n";
    ASSERT_EQ(0, runScript(user, QStringLiteral("unchanged"), script))
        << user.log(QStringLiteral("unchanged")).join(QLatin1Char('\n')).toStdString();
    const QString shown = user.shown(QStringLiteral("unchanged"));
    const std::string log = shown.toStdString();
    // Names the command that U took back. In the last case this tells an undone edit from one that
    // never happened, as both leave "Second".
    EXPECT_TRUE(shown.contains(QString::fromLatin1(c.undone))) << log;
    QString error;
    const QJsonObject read = annotationsOf(saved, error);
    const QJsonArray texts = read.value(QStringLiteral("texts")).toArray();
    ASSERT_EQ(texts.size(), c.texts) << error.toStdString() << log;
    // Matters for the multi-line case: U must have removed the MTEXT itself, not an edit of it.
    EXPECT_EQ(read.value(QStringLiteral("mtexts")).toArray().size(), 0) << log;
    EXPECT_EQ(texts.at(texts.size() - 1).toObject().value(QStringLiteral("text")).toString(),
              QString::fromLatin1(c.last));
  }
}

// A new drawing's Standard style names the font "txt", which is not shipped:
// drawing and showing its texts says nothing of a missing file.
TEST(TextScriptRun, AStyleFontThatIsNotShippedIsNoMissingFileMessage)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("txt.dxf"));
  // Shows the text twice, in the new drawing and again after opening the saved one, so the style
  // is covered both as created and as read from DXF.
  const QByteArray script = "TEXT 0,0 2.5 0\nhello\n\nZOOM E\nREGEN\n_SAVEAS 2018 " + quoted(saved) +
                            "\nOPEN " + quoted(saved) + "\nZOOM E\n_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("txt"), script))
      << user.log(QStringLiteral("txt")).join(QLatin1Char('\n')).toStdString();
  const QString shown = user.shown(QStringLiteral("txt"));
  // Without a saved file the script did not get through its drawing steps, and the absence of a
  // message below would prove nothing.
  ASSERT_TRUE(QFileInfo::exists(saved)) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("File not found"))) << shown.toStdString();
}
