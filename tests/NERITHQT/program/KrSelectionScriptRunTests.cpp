// LISP's selection sets in a script run by the built program (ombrel -nologo
// -b, offscreen): sets made by the selection modes with filters, handed to
// commands as their selection, and the saved drawing read back with ezdxf.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace
{
const QString kReader = QStringLiteral(OMBREL_SOURCE_DIR "/tests/NERITHQT/program/selection_drawing.py");

QJsonObject readBack(const QString& path)
{
  QProcess reader;
  reader.start(QStringLiteral("/usr/bin/python3"), QStringList() << kReader << path);
  if (!reader.waitForFinished(60000))
    return QJsonObject();
  return QJsonDocument::fromJson(reader.readAllStandardOutput()).object();
}

QJsonArray point(double x, double y, double z) { return QJsonArray{x, y, z}; }
} // namespace

TEST(SelectionScriptRun, FilteredSetsSelectForCommands)
{
  ProgramUser user;
  const QString saved = user.path(QStringLiteral("selection.dxf"));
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
  for (const char* expected : {"lines=2", "window=2", "curves=2", "large=1", "member=T", "none=nil",
                               "<Selection set: "})
    EXPECT_TRUE(shown.contains(QLatin1String(expected))) << expected << "\n" << shown.toStdString();

  const QJsonObject drawing = readBack(saved);
  ASSERT_FALSE(drawing.isEmpty());
  const QJsonArray expected{QJsonObject{{"type", "LINE"}, {"start", point(0, 5, 0)}, {"end", point(20, 5, 0)}},
                            QJsonObject{{"type", "LINE"}, {"start", point(0, 15, 0)}, {"end", point(20, 15, 0)}}};
  EXPECT_EQ(expected, drawing.value(QStringLiteral("model")).toArray())
      << QJsonDocument(drawing).toJson().toStdString();
}
