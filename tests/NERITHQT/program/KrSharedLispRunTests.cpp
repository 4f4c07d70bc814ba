// Small LISP programs written the way shared programs are (a fixture file
// each under lisp/), loaded and run in a script by the built program
// (ombrel -nologo -b, offscreen); each saves a drawing that the independent
// reader audits and ezdxf reads back.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <map>
#include <vector>

namespace
{
const QString kPython = QStringLiteral("/usr/bin/python3");
const QString kDxfCheck = QStringLiteral(OMBREL_SHARED_DIR) + QStringLiteral("/tools/dxf-check");
const QString kFixtures = QStringLiteral(OMBREL_TEST_SOURCE_DIR) + QStringLiteral("/lisp/");

// The model space: how many entities of each type, the texts in order of
// their height on the sheet (top first), the circles' radii.
const char* const kReadModel = R"(import ezdxf, json, sys
doc = ezdxf.readfile(sys.argv[1])
msp = doc.modelspace()
counts = {}
for e in msp:
    counts[e.dxftype()] = counts.get(e.dxftype(), 0) + 1
texts = sorted(msp.query("TEXT"), key=lambda e: -e.dxf.insert[1])
styled = sorted("%s %s %d" % (e.dxftype(), e.dxf.layer, e.dxf.get("color", 256)) for e in msp.query("LINE LWPOLYLINE"))
sheets = {name: len(doc.layouts.get(name)) for name in doc.layouts.names() if name != "Model"}
print(json.dumps({"counts": counts, "texts": [e.dxf.text for e in texts],
                  "radii": sorted(round(e.dxf.radius, 6) for e in msp.query("CIRCLE")),
                  "styled": styled, "sheets": sheets,
                  "frozen": [l.dxf.name for l in doc.layers if l.is_frozen()]}))
)";

QJsonObject readModel(const QString& path, QString& error)
{
  QProcess python;
  python.start(kPython, QStringList() << QStringLiteral("-c") << QString::fromUtf8(kReadModel) << path);
  if (!python.waitForFinished(60000) || python.exitCode() != 0)
  {
    error = QString::fromUtf8(python.readAllStandardError());
    return QJsonObject();
  }
  return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

QJsonObject audit(const QString& path)
{
  QProcess check;
  check.start(kDxfCheck, QStringList() << path);
  if (!check.waitForFinished(60000))
    return QJsonObject();
  return QJsonDocument::fromJson(check.readAllStandardOutput()).object();
}

QByteArray lispText(const QString& text) { return "\"" + text.toUtf8() + "\""; }

struct Program
{
  const char* fixture;
  const char* commands;                // the script after the fixture is loaded
  std::vector<const char*> shown;      // texts of the command line
  std::map<QString, int> counts;       // entities of the model by type
  std::vector<const char*> texts;      // the texts, top first
  std::vector<double> radii;           // the circles, smallest first
  // Where the reader is asked (an empty or missing one is not checked):
  std::vector<const char*> styled;     // "TYPE layer colour" of the model's lines and polylines, sorted
  const char* opened = nullptr;        // a drawing of the fixtures opened first
  std::map<QString, int> sheets;       // entities of each sheet
  std::vector<const char*> notShown;   // texts the command line must not show
};

const Program kPrograms[] = {
    {"errorhandler",
     "SQUARE\n(princ (strcat \"\\nafter square: \" (vl-princ-to-string *error*)))\n"
     // a failed command ends the script, as any failed command does: the failure is called for
     "(C:BADSQUARE)\n(princ (strcat \"\\nafter failure: \" (vl-princ-to-string *error*)))\n",
     {"after square: nil", "square failed: bad argument type for CAR: listp: 1", "after failure: nil"},
     {{"LINE", 5}},
     {},
     {}},
    {"defaults",
     "(princ (strcat \"\\nunset: \" (vl-princ-to-string *rings-radius*)))\nRINGS\n"
     "(setq *rings-radius* 1.5 *rings-count* 2)\nRINGS\n",
     {"unset: nil"},
     {{"CIRCLE", 5}},
     {},
     {1.5, 1.5, 2.5, 2.5, 2.5}},
    {"types", "KINDS\n", {}, {{"TEXT", 6}}, {"text", "integer", "real", "list", "symbol", "built-in"}, {}},
    {"undogroup",
     // one U for each command defined in LISP, one for the group around a line, ROW3 and a line
     "ROW5\nROW5\nU\nROW3\nU\n_UNDO _BE\n_LINE 0,50 10,50\n\nROW3\n_LINE 0,60 10,60\n\n_UNDO _E\nU\n",
     {},
     {{"CIRCLE", 5}},
     {},
     {2.0, 2.0, 2.0, 2.0, 2.0}},
    {"vlstrings",
     "LABELS\n",
     {},
     {{"TEXT", 8}},
     {"0:Beta", "1:delta", "2:gamma", "padded", "(1 \"a\")", "plan", "divide by zero: (/ 1 0)", "_LINE (Layout1)"},
     {}},
    {"curvearea", "AREAS\n", {}, {{"LWPOLYLINE", 1}, {"CIRCLE", 1}, {"TEXT", 2}}, {"200.00 / 60.00", "314.16 / 62.83"},
     {10.0}},
    // TEXT through COMMAND takes one line, typed in a script lines until an
    // empty one; Enter repeats the command an expression ran.
    {"textcommand",
     "NOTE\n_TEXT 0,50 2.5 0 hello\n\nCIRCLE 0,0 3\nLINE 0,-20 5,-20\n\n(command \"_CIRCLE\" '(20 0) 4)\n\n30,0 1\n",
     {},
     {{"TEXT", 3}, {"LINE", 2}, {"CIRCLE", 3}},
     {"hello", "hello", "world"},
     {1.0, 3.0, 4.0}},
    // ERASE and MOVE of entity names, entmod of a polyline's appended
    // colour and layer, MENUCMD's DIESEL, an unknown command inside COMMAND
    // reaching *error*.
    {"edits",
     "EDITS\n(progn (setq *error* (lambda (m) (princ (strcat \"\\nreached *error*: \" m)))) "
     "(command \"_CHPROPX\" \"_C\" 1 \"\") (princ \"\\nwent on\"))\n",
     {"colour changed", "layer changed", "erased: nil errno=2", "freeze: nil errno=33", "menucmd=3 year=",
      "reached *error*: unknown command or refused input for COMMAND"},
     {{"CIRCLE", 1}, {"LINE", 1}, {"LWPOLYLINE", 1}},
     {},
     {2.0},
     {"LINE X 1", "LWPOLYLINE X 1"},
     nullptr,
     {},
     {"went on"}},
    // "X" over the model and both sheets, the 410 filters, entnext's walk.
    {"sheetcount",
     "COUNTS\n",
     {},
     {{"INSERT", 2}, {"LINE", 1}, {"TEXT", 6}},
     {"inserts=4", "model=2", "sheet1=1", "sheets=3", "walk=6/6", "layout=Layout1"},
     {},
     {"LINE 0 256"},
     "sheets",
     {{"Layout1", 2}, {"Layout2", 1}}},
    {"redefine",
     "LINE\n.LINE 0,0 5,5\n\nREDEFINE LINE\nLINE 0,0 7,7\n\n",
     {"the program's LINE"},
     {{"CIRCLE", 1}, {"LINE", 2}},
     {},
     {3.0}},
    {"layoutblock",
     "REMODEL\n",
     {"block=nil errno=1", "endblk=nil", "selected=2"},
     {{"LINE", 1}, {"CIRCLE", 1}},
     {},
     {1.0}},
};
} // namespace

TEST(SharedLispRun, ProgramsInTheSharedStyleRunAndSaveWholeDrawings)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  for (const Program& program : kPrograms)
  {
    SCOPED_TRACE(program.fixture);
    ProgramUser user;
    const QString name = QLatin1String(program.fixture);
    const QString saved = user.path(name + QStringLiteral(".dxf"));
    const QByteArray opening =
        program.opened ? "_OPEN " + lispText(kFixtures + QLatin1String(program.opened) + QStringLiteral(".dxf")) + "\n"
                       : QByteArray();
    const QByteArray script = opening + "(load " + lispText(kFixtures + name + QStringLiteral(".lsp")) + ")\n" +
                              program.commands + "_SAVEAS 2018 " + lispText(saved) + "\n_EXIT\n";
    const int code = runScript(user, name, script);
    const QString shown = user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
    ASSERT_EQ(0, code) << shown.toStdString();
    ASSERT_TRUE(QFileInfo::exists(saved)) << shown.toStdString();
    for (const char* text : program.shown)
      EXPECT_TRUE(shown.contains(QLatin1String(text))) << text << "\n" << shown.toStdString();
    for (const char* text : program.notShown)
      EXPECT_FALSE(shown.contains(QLatin1String(text))) << text << "\n" << shown.toStdString();
    EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();

    const QJsonObject summary = audit(saved);
    ASSERT_FALSE(summary.isEmpty());
    EXPECT_FALSE(summary.contains(QStringLiteral("error"))) << QJsonDocument(summary).toJson().toStdString();
    QString error;
    const QJsonObject model = readModel(saved, error);
    ASSERT_FALSE(model.isEmpty()) << error.toStdString();
    std::map<QString, int> counts;
    const QJsonObject found = model.value(QStringLiteral("counts")).toObject();
    for (auto it = found.begin(); it != found.end(); ++it)
      counts[it.key()] = it.value().toInt();
    EXPECT_EQ(program.counts, counts) << QJsonDocument(model).toJson().toStdString();
    QStringList texts, expectedTexts;
    for (const QJsonValue& text : model.value(QStringLiteral("texts")).toArray())
      texts << text.toString();
    for (const char* text : program.texts)
      expectedTexts << QString::fromUtf8(text);
    EXPECT_EQ(expectedTexts, texts);
    std::vector<double> radii;
    for (const QJsonValue& radius : model.value(QStringLiteral("radii")).toArray())
      radii.push_back(radius.toDouble());
    EXPECT_EQ(program.radii, radii);
    EXPECT_TRUE(model.value(QStringLiteral("frozen")).toArray().isEmpty());
    if (!program.styled.empty())
    {
      QStringList styled, expectedStyled;
      for (const QJsonValue& entity : model.value(QStringLiteral("styled")).toArray())
        styled << entity.toString();
      for (const char* entity : program.styled)
        expectedStyled << QString::fromUtf8(entity);
      EXPECT_EQ(expectedStyled, styled);
    }
    if (!program.sheets.empty())
    {
      std::map<QString, int> sheets;
      const QJsonObject sheetCounts = model.value(QStringLiteral("sheets")).toObject();
      for (auto it = sheetCounts.begin(); it != sheetCounts.end(); ++it)
        sheets[it.key()] = it.value().toInt();
      EXPECT_EQ(program.sheets, sheets);
    }
  }
}

namespace
{
struct VlCase
{
  const char* expression;
  const char* answer; // as PRIN1 prints it, or "error: ..."
};
const VlCase kVlCases[] = {
    {"(vl-remove-if-not 'numberp '(1 \"a\" 2.5 b))", "(1 2.5)"},
    {"(vl-remove-if-not 'numberp '(1 . 2))", "error: bad argument type for VL-REMOVE-IF-NOT: listp: (1 . 2)"},
    {"(vl-remove 2 '(1 2 3 2))", "(1 3)"},
    {"(vl-member-if 'minusp '(1 -2 3))", "(-2 3)"},
    {"(vl-member-if-not 'numberp '(1 a 2))", "(A 2)"},
    {"(vl-some '= '(1 2 3) '(3 2 1))", "T"},
    {"(vl-some 'minusp '(1 2))", "nil"},
    {"(vl-every '< '(1 2) '(2 3 0))", "T"},
    {"(vl-every 'numberp '(1 a))", "nil"},
    {"(vl-list* 1 2 '(3))", "(1 2 3)"},
    {"(vl-list* 1 2)", "(1 . 2)"},
    {"(list (vl-consp '(1)) (vl-consp nil) (vl-symbolp 'a) (vl-symbolp \"a\"))", "(T nil T nil)"},
    {"(vl-symbol-name 'abc)", "\"ABC\""},
    {"(vl-symbol-name \"abc\")", "error: bad argument type for VL-SYMBOL-NAME: symbolp: \"abc\""},
    {"(vl-sort-i '(3 1 2 1) '<)", "(1 3 2 0)"},
    {"(vl-sort '(3 . 4) '<)", "error: bad argument type for VL-SORT: listp: (3 . 4)"},
    {"(vl-string->list \"AZ\")", "(65 90)"},
    {"(vl-list->string '(104 105))", "\"hi\""},
    {"(vl-list->string '(104 \"i\"))", "error: bad argument type for VL-LIST->STRING: fixnump: \"i\""},
    {"(vl-string-left-trim \" *\" \" * a b *\")", "\"a b *\""},
    {"(vl-string-right-trim \" *\" \" * a b *\")", "\" * a b\""},
    {"(list (vl-string-position 47 \"a/b/c\") (vl-string-position 47 \"a/b/c\" nil T) (vl-string-position 120 \"abc\"))",
     "(1 3 nil)"},
    {"(vl-string-translate \"abc\" \"xyz\" \"aabbcc d\")", "\"xxyyzz d\""},
    {"(list (vl-string-mismatch \"plan-01\" \"plan-02\") (vl-string-mismatch \"VL-FUN\" \"vl-fun\" 0 0 T))", "(6 6)"},
    {"(vl-string-elt \"ABC\" 1)", "66"},
    {"(vl-string-elt \"ABC\" 3)", "error: bad argument value: position out of the string: 3"},
    {"(list (vl-filename-extension \"/a/plan.v2.dwg\") (vl-filename-extension \"/a/.hidden\"))", "(\".dwg\" nil)"},
    {"(list (vl-filename-base \"C:\\\\work\\\\plan.dwg\") (vl-filename-directory \"/a/b/plan.dwg\"))",
     "(\"plan\" \"/a/b\")"},
    {"(vl-filename-base (vl-filename-mktemp \"note.txt\" dir))", "\"note001\""},
    {"(list (vl-mkdir (strcat dir \"/sub\")) (vl-mkdir (strcat dir \"/sub\")))", "(T nil)"},
    {"(progn (setq f (open (strcat dir \"/a.txt\") \"w\")) (write-line \"hello\" f) (close f) "
     "(vl-file-size (strcat dir \"/a.txt\")))",
     "6"},
    {"(list (vl-file-size (strcat dir \"/sub\")) (vl-file-size (strcat dir \"/none\")))", "(0 nil)"},
    {"(list (vl-file-copy (strcat dir \"/a.txt\") (strcat dir \"/b.txt\")) "
     "(vl-file-copy (strcat dir \"/a.txt\") (strcat dir \"/b.txt\")) "
     "(vl-file-copy (strcat dir \"/a.txt\") (strcat dir \"/b.txt\") T) (vl-file-size (strcat dir \"/b.txt\")))",
     "(6 nil 6 12)"},
    {"(list (vl-file-rename (strcat dir \"/b.txt\") (strcat dir \"/a.txt\")) "
     "(vl-file-rename (strcat dir \"/b.txt\") (strcat dir \"/c.txt\")))",
     "(nil T)"},
    {"(list (vl-directory-files dir \"*.txt\" 1) (vl-directory-files dir nil -1) (vl-directory-files (strcat dir "
     "\"/none\")))",
     "((\"a.txt\" \"c.txt\") (\".\" \"..\" \"sub\") nil)"},
    {"(list (vl-file-delete (strcat dir \"/c.txt\")) (vl-file-delete (strcat dir \"/sub\")) (findfile (strcat dir "
     "\"/c.txt\")))",
     "(T nil nil)"},
    {"(list (vl-cmdf \"_.CIRCLE\" '(0 -100) 1) (vl-cmdf \"_.CIRCLE\" '(0 -100) '(\"bad\")))", "(T nil)"},
    {"(list (vl-catch-all-error-p (vl-catch-all-apply '+ '(1 2))) "
     "(vl-catch-all-error-message (vl-catch-all-apply '/ '(1 0))))",
     "(nil \"divide by zero: (/ 1 0)\")"},
    {"(progn (defun sq (x) (* x x)) (list (trace sq) (sq 3) (untrace sq) (sq 4)))", "(SQ 9 SQ 16)"},
    {"(list (setfunhelp \"c:vlcases\" \"vl.chm\" \"cases\") (setfunhelp \"c:nosuch\" \"x.chm\" \"t\"))",
     "(\"c:vlcases\" nil)"},
};
} // namespace

// The VL- functions programs call, one case a row, evaluated in turn by a
// LISP command (each answer, or its error, written as a text and read back
// by the independent reader); the file functions work in a folder of the
// user's own.
TEST(SharedLispRun, TheVlFunctionsAnswerAsProgramsRelyOn)
{
  if (!QFileInfo::exists(kPython))
    GTEST_SKIP() << "no /usr/bin/python3";
  ProgramUser user;
  const QString folder = user.path(QStringLiteral("files"));
  ASSERT_TRUE(QDir().mkpath(folder));
  QByteArray program = "(setq dir " + lispText(folder) + ")\n(setq *cases* '(\n";
  for (const VlCase& c : kVlCases)
    program += QByteArray(c.expression) + "\n";
  program += "))\n"
             "(defun C:VLCASES (/ y r)\n"
             "  (setq y 0.0)\n"
             "  (foreach c *cases*\n"
             "    (setq r (vl-catch-all-apply 'eval (list c)))\n"
             "    (entmake (list '(0 . \"TEXT\") (list 10 0.0 y 0.0) '(40 . 1.0)\n"
             "      (cons 1 (if (vl-catch-all-error-p r) (strcat \"error: \" (vl-catch-all-error-message r))\n"
             "                  (vl-prin1-to-string r)))))\n"
             "    (setq y (- y 2.0)))\n"
             "  (princ))\n";
  const QString lisp = user.path(QStringLiteral("vlcases.lsp"));
  ASSERT_TRUE(writeTestFile(lisp, program));
  const QString saved = user.path(QStringLiteral("vlcases.dxf"));
  const QByteArray script = "(load " + lispText(lisp) + ")\nVLCASES\n_SAVEAS 2018 " + lispText(saved) + "\n_EXIT\n";
  ASSERT_EQ(0, runScript(user, QStringLiteral("vlcases"), script));
  const QString shown = user.entries(QStringLiteral("vlcases"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  EXPECT_TRUE(shown.contains(QStringLiteral("Entering (SQ 3)"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Result: 9"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("Entering (SQ 4)"))) << shown.toStdString();
  EXPECT_FALSE(audit(saved).contains(QStringLiteral("error")));
  QString error;
  const QJsonObject model = readModel(saved, error);
  ASSERT_FALSE(model.isEmpty()) << error.toStdString();
  const QJsonArray texts = model.value(QStringLiteral("texts")).toArray();
  ASSERT_EQ(int(std::size(kVlCases)), texts.size());
  for (int k = 0; k < texts.size(); ++k)
    EXPECT_EQ(QString::fromUtf8(kVlCases[k].answer), texts[k].toString()) << kVlCases[k].expression;
  // The one circle the first VL-CMDF drew; the refused one drew nothing.
  EXPECT_EQ(1, model.value(QStringLiteral("counts")).toObject().value(QStringLiteral("CIRCLE")).toInt());
  EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("/c.txt")));
}
