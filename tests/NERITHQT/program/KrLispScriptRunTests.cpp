// LISP in a script run by the built program (ombrel -nologo -b, offscreen):
// a command defined in LISP draws with COMMAND, variables are read and set,
// and the saved drawing is read back by the independent DXF reader; the
// entity walk, selection filters, entities made with extended data and the
// clock's variables as a program meets them.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <cstdlib>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kDxfCheck = QStringLiteral(OMBREL_SHARED_DIR) + QStringLiteral("/tools/dxf-check");

// Runs the script to the end; the exit code, negative when it did not end.
int runScript(ProgramUser& user, const QString& name, const QByteArray& script, QProcess& process)
{
  QFile file(user.path(name + QStringLiteral(".scr")));
  if (!file.open(QIODevice::WriteOnly) || file.write(script) != script.size())
    return -1000;
  file.close();
  process.setProcessEnvironment(user.environment(name, false));
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << file.fileName());
  if (!process.waitForFinished(60000))
  {
    process.kill();
    process.waitForFinished();
    return -1001;
  }
  return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
}

QJsonObject dxfCheck(const QString& path)
{
  QProcess check;
  check.start(kDxfCheck, QStringList() << path);
  if (!check.waitForFinished(60000))
    return QJsonObject();
  return QJsonDocument::fromJson(check.readAllStandardOutput()).object();
}
} // namespace

TEST(LispScriptRun, ACommandDefinedInLispDrawsARowOfCircles)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("row.dxf"));
  const QByteArray script =
      "; a row of circles from a command defined in LISP\n"
      "(defun C:ROWOFCIRCLES (/ i) (setq i 0) (repeat 5 (command \"_CIRCLE\" (list (* i 20.0) 0.0) 4.0) "
      "(setq i (1+ i))) (princ))\n"
      "ROWOFCIRCLES\n"
      "(setvar \"CIRCLERAD\" 3.5)\n"
      "(command \"_CIRCLE\" '(0 50) \"\")\n"
      "(princ (strcat \"radius=\" (rtos (getvar \"CIRCLERAD\") 2 1)))\n"
      "(+ 1 2)\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  QProcess process;
  const int code = runScript(user, QStringLiteral("row"), script, process);
  const QString shown = user.entries(QStringLiteral("row"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  ASSERT_TRUE(QFileInfo::exists(saved)) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("radius=3.5"))) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();
  EXPECT_TRUE(user.entries(QStringLiteral("row"), QStringLiteral("module")).contains(QStringLiteral("libKRLISP.so")))
      << "the start-up loaded the LISP library";
  EXPECT_TRUE(shown.contains(QStringLiteral("3"))) << shown.toStdString();

  const QJsonObject summary = dxfCheck(saved);
  ASSERT_FALSE(summary.isEmpty());
  EXPECT_FALSE(summary.contains(QStringLiteral("error"))) << QJsonDocument(summary).toJson().toStdString();
  const QJsonObject model =
      summary.value(QStringLiteral("layouts")).toObject().value(QStringLiteral("Model")).toObject();
  EXPECT_EQ(6, model.value(QStringLiteral("CIRCLE")).toInt()) << QJsonDocument(summary).toJson().toStdString();
}

// Points that a program hands COMMAND are in the current coordinate system,
// as the points it reads and the ones it is given: with the origin moved to
// 10,0 a line from (0 0) starts at world 10,0.
TEST(LispScriptRun, CommandTakesItsPointsInTheCurrentCoordinateSystem)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("ucs.dxf"));
  const QByteArray script =
      "_UCS _O 10,0,0\n"
      "(command \"_LINE\" '(0 0) '(5 0) \"\")\n"
      "(princ (strcat \"START=\" (rtos (car (cdr (assoc 10 (entget (entlast))))) 2 2)))\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  QProcess process;
  const int code = runScript(user, QStringLiteral("ucs"), script, process);
  const QString shown = user.entries(QStringLiteral("ucs"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("START=10.00"))) << shown.toStdString();
  const QJsonObject model = dxfCheck(saved).value(QStringLiteral("layouts")).toObject().value(QStringLiteral("Model")).toObject();
  EXPECT_EQ(1, model.value(QStringLiteral("LINE")).toInt());
}

// A LISP prompt is shown as it was written: angle brackets and ampersands
// are text, not markup of the command line.
TEST(LispScriptRun, PromptsShowTheirBracketsAsWritten)
{
  ProgramUser user;
  const QByteArray script = "(initget \"Yes No\")\n"
                            "(setq k (getkword \"Go <on>? \"))\n"
                            "Yes\n"
                            "(setq s (getstring \"Name <a & b>: \"))\n"
                            "abc\n"
                            "(princ (strcat \"got=\" k s))\n"
                            "_EXIT\n";
  QProcess process;
  const int code = runScript(user, QStringLiteral("prompts"), script, process);
  const QString shown =
      user.entries(QStringLiteral("prompts"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Go <on>? "))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Name <a & b>: "))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("got=Yesabc"))) << shown.toStdString();
}

namespace
{
// The text after "key=" in the shown lines, up to the next space; empty when none.
QString valueAfter(const QString& shown, const QString& key)
{
  const int at = shown.lastIndexOf(key + QLatin1Char('='));
  if (at < 0)
    return QString();
  const int start = at + key.size() + 1;
  int end = start;
  while (end < shown.size() && !shown.at(end).isSpace() && shown.at(end) != QLatin1Char('"'))
    ++end;
  return shown.mid(start, end - start);
}

// Runs the script and gives the command line's lines as one text.
QString shownBy(const QString& name, const QByteArray& script, int* code = nullptr)
{
  ProgramUser user;
  QProcess process;
  const int exit = runScript(user, name, script, process);
  if (code)
    *code = exit;
  return user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
}
} // namespace

// DATE is the Julian day with the fraction of the day, CDATE the real
// YYYYMMDD.HHMMSSmmm, both of the local time now.
TEST(LispScriptRun, DateAndCdateTellTheTimeNow)
{
  const QByteArray script = "(princ (strcat \"julian=\" (rtos (getvar \"DATE\") 2 8) \" calendar=\" "
                            "(rtos (getvar \"CDATE\") 2 8) \" \"))\n"
                            "_EXIT\n";
  int code = 0;
  const QString shown = shownBy(QStringLiteral("date"), script, &code);
  const QDateTime now = QDateTime::currentDateTime();
  ASSERT_EQ(0, code) << shown.toStdString();
  bool dateRead = false, cdateRead = false;
  const double date = valueAfter(shown, QStringLiteral("julian")).toDouble(&dateRead);
  const double cdate = valueAfter(shown, QStringLiteral("calendar")).toDouble(&cdateRead);
  ASSERT_TRUE(dateRead && cdateRead) << shown.toStdString();
  const double julianNow = double(now.date().toJulianDay()) + now.time().msecsSinceStartOfDay() / 86400000.0;
  EXPECT_NEAR(julianNow, date, 0.01) << shown.toStdString() << " (a quarter of an hour)";
  const long day = long(cdate);
  const long clock = std::lround((cdate - double(day)) * 1e6); // HHMMSS
  const QDateTime told(QDate(int(day / 10000), int(day / 100 % 100), int(day % 100)),
                       QTime(int(clock / 10000), int(clock / 100 % 100), int(clock % 100)));
  ASSERT_TRUE(told.isValid()) << shown.toStdString();
  EXPECT_LT(std::llabs(told.secsTo(now)), 900) << shown.toStdString();
}

// SSGET with a filter that cannot be evaluated answers nil with the
// filter's error number in ERRNO; after a mode that takes no points a list
// that is no filter is an error, not a point.
TEST(LispScriptRun, SsgetRefusesAMalformedFilter)
{
  struct Case
  {
    const char* name;
    const char* filter;
    const char* expected; // the set or nil, and ERRNO
  };
  const Case cases[] = {
      {"line", "'((0 . \"LINE\"))", "set,0"},
      {"xor3", "'((-4 . \"<XOR\") (0 . \"LINE\") (8 . \"0\") (62 . 1) (-4 . \"XOR>\"))", "nil,41"},
      {"open", "'((-4 . \"<AND\") (0 . \"LINE\"))", "nil,36"},
      {"badop", "'((-4 . \"<OR\") (0 . \"LINE\") (-4 . \"AND>\"))", "nil,38"},
  };
  QByteArray script = "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"
                      "(princ (strcat \"numbers=\" (if (ssget \"X\" '(1 2 3)) \"set\" \"nil\")))\n";
  for (const Case& c : cases)
    script += QByteArray("(princ (strcat \"") + c.name + "=\" (if (ssget \"X\" " + c.filter +
              ") \"set\" \"nil\") \",\" (itoa (getvar \"ERRNO\"))))\n";
  script += "_EXIT\nN\n";
  int code = 0;
  const QString shown = shownBy(QStringLiteral("filters"), script, &code);
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("; error: bad argument type for SSGET: bad SSGET list: (1 2 3)")))
      << shown.toStdString();
  EXPECT_TRUE(valueAfter(shown, QStringLiteral("numbers")).isEmpty()) << shown.toStdString();
  for (const Case& c : cases)
    EXPECT_EQ(QString::fromLatin1(c.expected), valueAfter(shown, QString::fromLatin1(c.name)))
        << c.name << "\n" << shown.toStdString();
}

// A MINSERT made with ENTMAKE is selected as its grid lies: by "X", by a
// window round the whole grid (not one round part of it) and by a crossing
// window at its far copy, not between the copies.
TEST(LispScriptRun, AMultipleInsertIsSelectedWhereItsGridLies)
{
  const QByteArray script =
      "(entmake '((0 . \"BLOCK\") (2 . \"RING\") (70 . 0) (10 0.0 0.0 0.0)))\n"
      "(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))\n"
      "(entmake '((0 . \"ENDBLK\")))\n"
      "(entmake '((0 . \"INSERT\") (2 . \"RING\") (10 5.0 5.0 0.0) (70 . 2) (71 . 2) (44 . 3.0) (45 . 3.0)))\n"
      "(defun counted (s) (if s (sslength s) 0))\n"
      "(princ (strcat \"all=\" (itoa (counted (ssget \"X\")))"
      " \" whole=\" (itoa (counted (ssget \"_W\" '(3 3) '(10 10))))"
      " \" part=\" (itoa (counted (ssget \"_W\" '(3 3) '(7 7))))"
      " \" far=\" (itoa (counted (ssget \"_C\" '(6.9 7.9) '(7.1 8.1))))"
      " \" between=\" (itoa (counted (ssget \"_C\" '(6.4 6.4) '(6.6 6.6)))) \" \"))\n"
      "_EXIT\nN\n";
  int code = 0;
  const QString shown = shownBy(QStringLiteral("minsert"), script, &code);
  ASSERT_EQ(0, code) << shown.toStdString();
  const std::pair<const char*, const char*> expected[] = {
      {"all", "1"}, {"whole", "1"}, {"part", "0"}, {"far", "1"}, {"between", "0"}};
  for (const auto& e : expected)
    EXPECT_EQ(QString::fromLatin1(e.second), valueAfter(shown, QString::fromLatin1(e.first)))
        << e.first << "\n" << shown.toStdString();
}

// ENTMAKE keeps the extended data of every kind of entity, those filed
// without subclass markers among them, and ENTGET gives it back.
TEST(LispScriptRun, EntmakeKeepsExtendedDataOfEveryKind)
{
  const std::pair<const char*, const char*> kinds[] = {
      {"LINE", "(10 0.0 0.0 0.0) (11 1.0 0.0 0.0)"},
      {"POINT", "(10 1.0 2.0 0.0)"},
      {"TEXT", "(10 1.0 2.0 0.0) (40 . 1.0) (1 . \"hi\")"},
      {"SOLID", "(10 0.0 0.0 0.0) (11 1.0 0.0 0.0) (12 0.0 1.0 0.0) (13 1.0 1.0 0.0)"},
      {"TRACE", "(10 0.0 0.0 0.0) (11 1.0 0.0 0.0) (12 0.0 1.0 0.0) (13 1.0 1.0 0.0)"},
  };
  QByteArray script = "(regapp \"OMB_TAGS\")\n";
  for (const auto& kind : kinds)
    script += QByteArray("(princ (strcat \"") + kind.first + "=\" (if (entmake '((0 . \"" + kind.first + "\") " +
              kind.second + " (-3 (\"OMB_TAGS\" (1000 . \"kept\"))))) \"made\" \"nil\") \",\" "
              "(if (equal (assoc -3 (entget (entlast) '(\"OMB_TAGS\"))) '(-3 (\"OMB_TAGS\" (1000 . \"kept\")))) "
              "\"read\" \"lost\") \",\" (itoa (getvar \"ERRNO\"))))\n";
  script += "_EXIT\nN\n";
  int code = 0;
  const QString shown = shownBy(QStringLiteral("xdata"), script, &code);
  ASSERT_EQ(0, code) << shown.toStdString();
  for (const auto& kind : kinds)
    EXPECT_EQ(QStringLiteral("made,read,0"), valueAfter(shown, QString::fromLatin1(kind.first)))
        << kind.first << "\n" << shown.toStdString();
}

// ENTNEXT from a block definition's first entity walks the rest of that
// block and ends with its last entity; the drawing's walk does not enter it.
TEST(LispScriptRun, EntnextWalksABlockDefinitionFromItsFirstEntity)
{
  const QByteArray script =
      "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"
      "(entmake '((0 . \"BLOCK\") (2 . \"PARTS\") (70 . 0) (10 0.0 0.0 0.0)))\n"
      "(entmake '((0 . \"POINT\") (10 0.0 0.0 0.0)))\n"
      "(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))\n"
      "(entmake '((0 . \"ARC\") (10 0.0 0.0 0.0) (40 . 1.0) (50 . 0.0) (51 . 1.0)))\n"
      "(entmake '((0 . \"ENDBLK\")))\n"
      "(defun kinds (e / s) (setq s \"\") (while e (setq s (strcat s (cdr (assoc 0 (entget e))) \";\") e (entnext e))) s)\n"
      "(princ (strcat \"block=\" (kinds (cdr (assoc -2 (tblsearch \"BLOCK\" \"PARTS\")))) \" drawing=\" (kinds (entnext)) \" \"))\n"
      "_EXIT\nN\n";
  int code = 0;
  const QString shown = shownBy(QStringLiteral("blockwalk"), script, &code);
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_EQ(QStringLiteral("POINT;CIRCLE;ARC;"), valueAfter(shown, QStringLiteral("block"))) << shown.toStdString();
  EXPECT_EQ(QStringLiteral("LINE;"), valueAfter(shown, QStringLiteral("drawing"))) << shown.toStdString();
}

// The functions of the dialect beside the core, each expression's value as
// PRIN1 prints it.
TEST(LispScriptRun, DialectFunctionsGiveTheirValues)
{
  struct Case
  {
    const char* expression;
    const char* printed;
    const char* before = ""; // a line of the script before the expression
  };
  const Case cases[] = {
      {"(logand 7 12 13)", "4"},
      {"(logand)", "0"},
      {"(logior 1 4 16)", "21"},
      {"(boole 1 12 5)", "4"},
      {"(boole 6 6 5)", "3"},
      {"(boole 7 1 2 4)", "7"},
      {"(boole 8 0 0)", "-1"},
      {"(lsh 2 1)", "4"},
      {"(lsh 40 -1)", "20"},
      {"(lsh -1 -28)", "15"},
      {"(lsh 16384 17)", "-2147483648"},
      {"(lsh 1 32)", "0"},
      {"(~ 5)", "-6"},
      {"(~ -1)", "0"},
      {"(caaar '(((a b) c) d))", "A"},
      {"(cdadr '(1 (2 3) 4))", "(3)"},
      {"(cdddr '(1 2 3 4 5))", "(4 5)"},
      {"(cadddr '(1 2 3 4 5))", "4"},
      {"(cddddr '(1 2 3 4 5))", "(5)"},
      {"(caaddr '(1 2 (3 4)))", "3"},
      {"(cadddr '(1 2))", "nil"},
      {"(command-s)", "nil"}, // nothing to run: the script goes on
      {"(progn (defun-q sq (x / y) (setq y (* x x)) y) (sq 4))", "16"},
      {"(defun-q-list-ref 'sq)", "((X / Y) (SETQ Y (* X X)) Y)"},
      {"(progn (defun-q-list-set 'sq '((x) (* x 10))) (sq 4))", "40"},
      {"(type (ver))", "STR"},
      {"(list (setcfg \"AppData/Checks/Key\" \"one\") (getcfg \"AppData/Checks/Key\"))", "(\"one\" \"one\")"},
      {"(getcfg \"AppData/Checks/None\")", "nil"},
      {"(xdsize '((-3 (\"OMB_ROOM\" (1000 . \"abc\")))))", "18"},
      {"(progn (regapp \"OMB_ROOM\") (entmake '((0 . \"POINT\") (10 0.0 0.0 0.0) (-3 (\"OMB_ROOM\" (1000 . \"abc\"))))) "
       "(- 16383 (xdroom (entlast))))",
       "18"},
      {"(cdr (assoc 11 (entget (entlast))))", "(5.0 5.0 0.0)", "(command-s \"_LINE\" '(0 0) '(5 5) \"\")\n"},
  };
  QByteArray script;
  int k = 0;
  for (const Case& c : cases)
    script += QByteArray(c.before) + "(progn (princ \"\\nf" + QByteArray::number(k++) + "=\") (prin1 " +
              c.expression + ") (princ \"|\") (princ))\n";
  script += "_EXIT\nN\n";
  int code = 0;
  const QString shown = shownBy(QStringLiteral("dialect"), script, &code);
  ASSERT_EQ(0, code) << shown.toStdString();
  k = 0;
  for (const Case& c : cases)
  {
    const QString expected = QStringLiteral("f%1=\n%2\n|").arg(k++).arg(QString::fromLatin1(c.printed));
    EXPECT_TRUE(shown.contains(expected)) << c.expression << " should print " << c.printed << "\n"
                                          << shown.toStdString();
  }
}

// GETORIENT gives the angle typed from east whatever ANGBASE says; GETANGLE
// from ANGBASE.
TEST(LispScriptRun, GetorientMeasuresFromEast)
{
  const QByteArray script = "(setvar \"ANGBASE\" (/ pi 2))\n"
                            "(setq a (getangle \"Angle: \"))\n0\n"
                            "(setq o (getorient \"Orientation: \"))\n0\n"
                            "(princ (strcat \"angle=\" (rtos a 2 4) \" orient=\" (rtos o 2 4) \" \"))\n"
                            "_EXIT\nN\n";
  int code = 0;
  const QString shown = shownBy(QStringLiteral("orient"), script, &code);
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_EQ(QStringLiteral("0.0000"), valueAfter(shown, QStringLiteral("angle"))) << shown.toStdString();
  EXPECT_EQ(QStringLiteral("1.5708"), valueAfter(shown, QStringLiteral("orient"))) << shown.toStdString();
}
