// The LISP entity functions in a script run by the built program (ombrel
// -nologo -b, offscreen): a layer, a line changed with entmod, a circle, a
// polyline, a block with a reference and a text made with entmake, a text
// erased and restored, extended data of a registered application; the saved
// drawing is read back with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
// The path is fixed at build time from the source directory, so the source tree has to be there
// when the tests run, not just the built program.
const QString kReader = QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/program/entity_drawing.py");

// Gives the reader the drawing's path as its one argument and parses what it prints on standard
// output. A reader still running after 60 seconds, or output that is no JSON object, gives an
// empty object, so callers assert that the result is not empty before they compare anything in it.
QJsonObject readBack(const QString& path)
{
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), QStringList() << kReader << path);
  if (!reader.waitForFinished(60000))
    return QJsonObject();
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// A point in the form the reader prints it. The arrays are compared exactly, without a tolerance,
// so the scripts use coordinates that doubles hold exactly.
QJsonArray point(double x, double y, double z) { return QJsonArray{x, y, z}; }
} // namespace

// Checks the functions twice: by what the script prints while the program runs, and by what the
// saved drawing holds afterwards. The printed words catch wrong return values, the file catches
// changes that were reported but not stored.
TEST(EntityScriptRun, EntityFunctionsMakeChangeAndWalkADrawing)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("entities.dxf"));
  // In the LINE command the space enters 10,10 and the newline ends the command. The variable e
  // keeps naming that line to the end: its start goes from 0,0 to 5,5, its layer to WALLS, and it
  // is read again with entget before the extended data is appended, so that the list carries the
  // earlier changes. POLYLINE to SEQEND and BLOCK to ENDBLK have to stay in sequence, as each run
  // builds one object. The first entdel erases the text and the second brings it back, so both
  // answer yes.
  const QByteArray script =
      "(entmake '((0 . \"LAYER\") (100 . \"AcDbSymbolTableRecord\") (100 . \"AcDbLayerTableRecord\") "
      "(2 . \"WALLS\") (70 . 0) (62 . 1) (6 . \"Continuous\")))\n"
      "_LINE 0,0 10,10 \n"
      "(setq e (entlast))\n"
      "(setq d (entget e))\n"
      "(setq d (subst '(10 5.0 5.0 0.0) (assoc 10 d) d))\n"
      "(entmod (subst '(8 . \"WALLS\") (assoc 8 d) d))\n"
      "(entmake '((0 . \"CIRCLE\") (10 50 50 0) (40 . 12.5)))\n"
      "(entmake '((0 . \"POLYLINE\") (66 . 1) (10 0 0 0) (70 . 0)))\n"
      "(entmake '((0 . \"VERTEX\") (10 0 0 0)))\n"
      "(entmake '((0 . \"VERTEX\") (10 10 0 0)))\n"
      "(entmake '((0 . \"VERTEX\") (10 10 10 0)))\n"
      "(entmake '((0 . \"SEQEND\")))\n"
      "(entmake '((0 . \"BLOCK\") (2 . \"BOX\") (70 . 0) (10 0 0 0)))\n"
      "(entmake '((0 . \"LINE\") (10 0 0 0) (11 1 1 0)))\n"
      "(entmake '((0 . \"ENDBLK\")))\n"
      "(entmake '((0 . \"INSERT\") (2 . \"BOX\") (10 200 0 0)))\n"
      "(entmake '((0 . \"TEXT\") (10 0 -20 0) (40 . 2.5) (1 . \"hello\")))\n"
      "(setq tx (entlast) td (entget tx))\n"
      "(entmod (subst '(1 . \"moved\") (assoc 1 td) td))\n"
      "(princ (strcat \"erased=\" (if (entdel tx) \"yes\" \"no\")))\n"
      "(princ (strcat \"restored=\" (if (entdel tx) \"yes\" \"no\")))\n"
      "(regapp \"OMBREL\")\n"
      "(entmod (append (entget e) '((-3 (\"OMBREL\" (1000 . \"tag\"))))))\n"
      "(princ (strcat \"layer=\" (cdr (assoc 8 (entget e)))))\n"
      "(setq n 0 x (entnext))\n"
      "(while x (setq n (1+ n) x (entnext x)))\n"
      "(princ (strcat \"walked=\" (itoa n)))\n"
      "(princ e)\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  // The code is kept and asserted only after the command line has been read, so that a failed run
  // can show what the program said.
  const int code = runScript(user, QStringLiteral("entities"), script);
  const QString shown =
      user.entries(QStringLiteral("entities"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  // A LISP error does not stop the script or change the exit code, so a failing expression has to
  // be looked for in the output.
  EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("erased=yes"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("restored=yes"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("layer=WALLS"))) << "the cache was dropped on modify";
  // line, circle, polyline with three vertices and its sequence end, reference, text
  EXPECT_TRUE(shown.contains(QStringLiteral("walked=9"))) << shown.toStdString();
  // Only the start of the printed name is compared; the rest is left open.
  EXPECT_TRUE(shown.contains(QStringLiteral("<Entity name: "))) << shown.toStdString();

  const QJsonObject drawing = readBack(saved);
  // Without this stop a reader that failed would show up below as a wrong colour and missing
  // entities.
  ASSERT_FALSE(drawing.isEmpty());
  const QString text = QString::fromUtf8(QJsonDocument(drawing).toJson());
  EXPECT_EQ(1, drawing.value(QStringLiteral("walls_color")).toInt()) << text.toStdString();
  // The line made between BLOCK and ENDBLK belongs to BOX alone, which is why neither the walk nor
  // the model list below counts it.
  EXPECT_EQ(QJsonArray{QStringLiteral("LINE")}, drawing.value(QStringLiteral("box")).toArray());
  EXPECT_TRUE(drawing.value(QStringLiteral("appids")).toArray().contains(QStringLiteral("OMBREL")));
  // The entities stand in the order they were made: the changed line is still first and the
  // restored text still last. The nine objects walked become five here because the vertices and
  // the sequence end are part of the polyline. The extended data is a list of code and value
  // pairs.
  const QJsonArray expected{
      QJsonObject{{"type", "LINE"}, {"layer", "WALLS"}, {"start", point(5, 5, 0)}, {"end", point(10, 10, 0)},
                  {"xdata", QJsonArray{QJsonArray{1000, "tag"}}}},
      QJsonObject{{"type", "CIRCLE"}, {"layer", "0"}, {"center", point(50, 50, 0)}, {"radius", 12.5}},
      QJsonObject{{"type", "POLYLINE"},
                  {"layer", "0"},
                  {"vertices", QJsonArray{point(0, 0, 0), point(10, 0, 0), point(10, 10, 0)}}},
      QJsonObject{{"type", "INSERT"}, {"layer", "0"}, {"name", "BOX"}, {"insert", point(200, 0, 0)}},
      QJsonObject{{"type", "TEXT"}, {"layer", "0"}, {"text", "moved"}, {"insert", point(0, -20, 0)}}};
  EXPECT_EQ(expected, drawing.value(QStringLiteral("model")).toArray()) << text.toStdString();
}

// Names handed to the entity functions are outside input: garbage gives an
// error, never a crash, and the script goes on.
TEST(EntityScriptRun, BadArgumentsAreErrorsAndTheProgramLivesOn)
{
  ProgramUser user;
  // The first call needs a drawing without entities. The entmod list has no entity name, so there
  // is nothing to change, and the entmake type does not exist: both answer nil, while the string
  // given to entget raises an error. Nothing here changes the drawing, so _EXIT needs no answer
  // about saving.
  const QByteArray script = "(princ (strcat \"next=\" (if (entnext) \"some\" \"none\")))\n"
                            "(princ (strcat \"mod=\" (if (entmod '((0 . \"LINE\"))) \"yes\" \"no\")))\n"
                            "(princ (strcat \"make=\" (if (entmake '((0 . \"NO_SUCH_THING\"))) \"yes\" \"no\")))\n"
                            "(princ (strcat \"table=\" (if (tblsearch \"LAYER\" \"0\") \"found\" \"none\")))\n"
                            "(entget \"not a name\")\n"
                            "_EXIT\n";
  const int code = runScript(user, QStringLiteral("bad"), script);
  const QString shown = user.entries(QStringLiteral("bad"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("next=none"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("; error: bad argument type"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("mod=no"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("make=no"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("table=found"))) << shown.toStdString();
}

// Tables, dictionaries, handles and names from LISP.
TEST(EntityScriptRun, TablesAndDictionariesFromLisp)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("tables.dxf"));
  // The new dictionary has no owner until dictadd puts it into the named object dictionary. The
  // line is then filed under K, found by its end point (group 11), renamed to L and removed under
  // that new name, so the order of these calls matters. Removal takes away only the entry: the
  // line stays in model space, and the later calls still use ln.
  const QByteArray script =
      "(setq nod (namedobjdict))\n"
      "(entmake '((0 . \"LINE\") (10 0 0 0) (11 3 0 0)))\n"
      "(setq ln (entlast))\n"
      "(setq dct (entmakex '((0 . \"DICTIONARY\") (100 . \"AcDbDictionary\"))))\n"
      "(princ (strcat \"added=\" (if (dictadd nod \"OMB_DICT\" dct) \"yes\" \"no\")))\n"
      "(dictadd dct \"K\" ln)\n"
      "(princ (strcat \"search=\" (if (assoc 11 (dictsearch dct \"K\")) \"found\" \"none\")))\n"
      "(princ (strcat \"walk=\" (if (dictnext dct T) \"first\" \"none\")))\n"
      "(princ (strcat \"renamed=\" (dictrename dct \"K\" \"L\")))\n"
      "(princ (strcat \"removed=\" (if (equal (dictremove dct \"L\") ln) \"line\" \"other\")))\n"
      "(princ (strcat \"handent=\" (if (eq (handent (cdr (assoc 5 (entget ln)))) ln) \"same\" \"other\")))\n"
      "(princ (strcat \"objname=\" (if (tblobjname \"LAYER\" \"0\") \"yes\" \"no\")))\n"
      "(princ (strcat \"first=\" (cdr (assoc 2 (tblnext \"layer\" T)))))\n"
      "(princ (strcat \"valid=\" (if (snvalid \"A<B\") \"yes\" \"no\") (if (snvalid \"AB\") \"yes\" \"no\")))\n"
      "(princ (strcat \"kind=\" (if (eq (type ln) 'ENAME) \"ename\" \"other\")))\n"
      "(princ (strcat \"upd=\" (if (entupd ln) \"yes\" \"no\")))\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  const int code = runScript(user, QStringLiteral("tables"), script);
  const QString shown =
      user.entries(QStringLiteral("tables"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  // In "noyes" the first answer is for A<B, which is refused, and the second for AB, which is
  // accepted. In "first=0" the 0 is the name of the layer, not a count.
  for (const char* expected : {"added=yes", "search=found", "walk=first", "renamed=L", "removed=line", "handent=same",
                               "objname=yes", "first=0", "valid=noyes", "kind=ename", "upd=yes"})
    EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected << "\n" << shown.toStdString();
  // The results of dictrename and tblnext go into strcat without an if, so a nil there appears as
  // an error and not as a "no".
  EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();
}

// What an entity cannot become is refused with nil and changes nothing: a
// circle given a negative radius (by entmod or entmake), a circle turned
// into an arc, a line into a circle.
TEST(EntityScriptRun, EntmodRefusesANegativeRadiusAndAnotherType)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("refused.dxf"));
  // subst returns a new list, so cd and ld keep the original data and each attempt starts from it.
  // The angles added for the arc and the radius added for the circle complete those lists, which
  // leaves the changed type as the reason for the refusal. The last call writes the line's own
  // type in small letters, which must be accepted.
  const QByteArray script =
      "(defun said (name ok) (princ (strcat name \"=\" (if ok \"yes\" \"no\"))))\n"
      "(entmake '((0 . \"CIRCLE\") (10 50 50 0) (40 . 12.5)))\n"
      "(setq c (entlast) cd (entget c))\n"
      "(said \"negative\" (entmod (subst '(40 . -1.0) (assoc 40 cd) cd)))\n"
      "(said \"arc\" (entmod (append (subst '(0 . \"ARC\") (assoc 0 cd) cd) '((50 . 0.0) (51 . 1.0)))))\n"
      "(said \"made\" (entmake '((0 . \"CIRCLE\") (10 0 0 0) (40 . -2.0))))\n"
      "_LINE 0,0 10,10 \n"
      "(setq ld (entget (entlast)))\n"
      "(said \"circle\" (entmod (append (subst '(0 . \"CIRCLE\") (assoc 0 ld) ld) '((40 . 2.0)))))\n"
      "(said \"same\" (entmod (subst '(0 . \"line\") (assoc 0 ld) ld)))\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  const int code = runScript(user, QStringLiteral("refused"), script);
  const QString shown = user.entries(QStringLiteral("refused"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  // "same=yes" is the counterpart of the refusals: it shows that entmod does not simply turn down
  // every list.
  for (const char* expected : {"negative=no", "arc=no", "made=no", "circle=no", "same=yes"})
    EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected << "\n" << shown.toStdString();

  const QJsonObject drawing = readBack(saved);
  ASSERT_FALSE(drawing.isEmpty());
  // The circle still has its radius of 12.5, and the one refused by entmake at 0,0 is absent. A
  // line without extended data is read back with an explicit null, which has to be listed because
  // a missing key would not compare equal.
  const QJsonArray expected{
      QJsonObject{{"type", "CIRCLE"}, {"layer", "0"}, {"center", point(50, 50, 0)}, {"radius", 12.5}},
      QJsonObject{{"type", "LINE"}, {"layer", "0"}, {"start", point(0, 0, 0)}, {"end", point(10, 10, 0)},
                  {"xdata", QJsonValue::Null}}};
  EXPECT_EQ(expected, drawing.value(QStringLiteral("model")).toArray())
      << QJsonDocument(drawing).toJson().toStdString();
}
