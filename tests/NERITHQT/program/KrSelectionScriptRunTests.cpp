// LISP's selection sets in a script run by the built program (ombrel -nologo
// -b, offscreen): sets made by the selection modes with filters, handed to
// commands as their selection, nested picks and the description of how a
// set was selected, and the saved drawing read back with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
// OMBREL_SOURCE_DIR must expand to a string literal, because it is glued to the rest of the path
// at compile time. The reader script is therefore found in the source tree whatever folder the
// test is started from.
const QString kReader = QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/program/selection_drawing.py");

// Runs the reader script on the drawing and parses what it prints on standard output. A reader
// that does not start or finish within a minute, or that prints something other than a JSON
// object, gives an empty object, so an empty result stands for a failed read.
QJsonObject readBack(const QString& path)
{
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), QStringList() << kReader << path);
  if (!reader.waitForFinished(60000))
    return QJsonObject();
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

// The z is kept because the expected entities are compared as whole JSON values, where a missing
// coordinate would make two arrays differ.
QJsonArray point(double x, double y, double z) { return QJsonArray{x, y, z}; }
} // namespace

TEST(SelectionScriptRun, FilteredSetsSelectForCommands)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("selection.dxf"));
  // On the _LINE rows the space ends the second point and the line's end is the empty answer that
  // ends the command. The window from -1,-1 to 21,11 encloses both lines but not the circle at
  // 50,50. The filter >= 10.0 on group 40 takes the circle of exactly 10 and leaves out the arc of
  // 5. The set f has to be counted and printed before _ERASE takes its entities away.
  const QByteArray script =
      "_LINE 0,0 20,0 \n"
      "_LINE 0,10 20,10 \n"
      "(entmake '((0 . \"CIRCLE\") (10 50 50 0) (40 . 10.0)))\n"
      "(entmake '((0 . \"ARC\") (10 100 0 0) (40 . 5.0) (50 . 0.0) (51 . 3.0)))\n"
      "(princ (strcat \"lines=\" (itoa (sslength (ssget \"X\" '((0 . \"LINE\")))))))\n"
      "(princ (strcat \"window=\" (itoa (sslength (ssget \"_W\" '(-1 -1) '(21 11))))))\n"
      "(setq f (ssget \"X\" '((-4 . \"<OR\") (0 . \"CIRCLE\") (0 . \"ARC\") (-4 . \"OR>\"))))\n"
      "(princ (strcat \"curves=\" (itoa (sslength f))))\n"
      "(princ (strcat \"large=\" (itoa (sslength (ssget \"X\" '((-4 . \">=\") (40 . 10.0)))))))\n"
      "(princ f)\n"
      "(command \"_ERASE\" f \"\")\n"
      "(setq s (ssget \"X\" '((0 . \"LINE\"))))\n"
      "(command \"_MOVE\" s \"\" \"0,0\" \"0,5\")\n"
      "(princ (strcat \"member=\" (if (ssmemb (ssname s 0) s) \"T\" \"nil\")))\n"
      "(princ (strcat \"none=\" (if (ssget \"X\" '((0 . \"HATCH\"))) \"some\" \"nil\")))\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  const int code = runScript(user, QStringLiteral("selection"), script);
  const QString shown =
      user.entries(QStringLiteral("selection"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();
  // The script itself holds lines= followed by a quotation mark, so an echo of its text cannot
  // match lines=2; only the evaluated result can. The same goes for the other figures. The text
  // none=nil shows that a filter without a match gives nil and not an empty set.
  for (const char* expected : {"lines=2", "window=2", "curves=2", "large=1", "member=T", "none=nil",
                               "<Selection set: "})
    EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected << "\n" << shown.toStdString();

  const QJsonObject drawing = readBack(saved);
  ASSERT_FALSE(drawing.isEmpty());
  // The move by 0,5 takes the lines from y 0 and 10 to y 5 and 15. Comparing the whole array also
  // proves that the circle and the arc were erased, and it fixes the order of the lines.
  const QJsonArray expected{QJsonObject{{"type", "LINE"}, {"start", point(0, 5, 0)}, {"end", point(20, 5, 0)}},
                            QJsonObject{{"type", "LINE"}, {"start", point(0, 15, 0)}, {"end", point(20, 15, 0)}}};
  EXPECT_EQ(expected, drawing.value(QStringLiteral("model")).toArray())
      << QJsonDocument(drawing).toJson().toStdString();
}

// A pick through a point into nested block references names the innermost
// entity, its placement and the references innermost first; a set made by a
// window tells its method and the window's outline.
TEST(SelectionScriptRun, NestedPicksAndSelectionDescriptions)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("nested.dxf"));
  // INNER is defined before OUTER, which refers to it, and both before the insert in model space.
  // The line of INNER is raised by 5 inside OUTER and moved by 100,100 with it, so it runs from
  // 100,105 to 110,105 and the pick at 105,105 hits its middle. The window reaches to x 160 to
  // enclose the circle too, which ends at 152.
  const QByteArray script =
      "(entmake '((0 . \"BLOCK\") (2 . \"INNER\") (10 0 0 0) (70 . 0)))\n"
      "(entmake '((0 . \"LINE\") (10 0 0 0) (11 10 0 0)))\n"
      "(entmake '((0 . \"ENDBLK\")))\n"
      "(entmake '((0 . \"BLOCK\") (2 . \"OUTER\") (10 0 0 0) (70 . 0)))\n"
      "(entmake '((0 . \"INSERT\") (2 . \"INNER\") (10 0 5 0)))\n"
      "(entmake '((0 . \"CIRCLE\") (10 50 0 0) (40 . 2.0)))\n"
      "(entmake '((0 . \"ENDBLK\")))\n"
      "(entmake '((0 . \"INSERT\") (2 . \"OUTER\") (10 100 100 0)))\n"
      "(setq r (nentselp '(105 105 0)))\n"
      "(princ (strcat \"picked=\" (cdr (assoc 0 (entget (car r))))))\n"
      "(princ (mapcar '(lambda (e) (cdr (assoc 2 (entget e)))) (last r)))\n"
      "(setq m (caddr r))\n"
      "(princ (list 'origin (nth 3 (nth 0 m)) (nth 3 (nth 1 m))))\n"
      "(setq d (ssnamex (ssget \"_W\" '(90 90) '(160 120))))\n"
      "(princ (strcat \"method=\" (itoa (car (car d)))))\n"
      "(princ (mapcar 'cadr (cdr (cadr d))))\n"
      "(princ (strcat \"pick=\" (itoa (car (car (ssnamex (ssget '(105 105 0))))))))\n"
      "(princ (strcat \"pickauto=\" (itoa (getvar \"PICKAUTO\"))))\n"
      "_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n"
      "_EXIT\n";
  const int code = runScript(user, QStringLiteral("nested"), script);
  const QString shown = user.entries(QStringLiteral("nested"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();
  // The origin is the last column of the first two matrix rows: x is 0 + 100 and y is 5 + 100, the
  // sum of both insertions. The outline starts at the first corner given and goes round by 160,90.
  // The method is 2 for the window and 1 for the set made at a point.
  for (const char* expected :
       {"picked=LINE", "(INNER OUTER)", "(ORIGIN 100.0 105.0)", "method=2",
        "((90.0 90.0 0.0) (160.0 90.0 0.0) (160.0 120.0 0.0) (90.0 120.0 0.0))", "pick=1", "pickauto=1"})
    EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected << "\n" << shown.toStdString();

  const QJsonObject drawing = readBack(saved);
  // The contents of the blocks are not entities of model space, so the one reference is all that
  // is expected there.
  const QJsonArray model{QJsonObject{{"type", "INSERT"}}};
  EXPECT_EQ(model, drawing.value(QStringLiteral("model")).toArray())
      << QJsonDocument(drawing).toJson().toStdString();
}
