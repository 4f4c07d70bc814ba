// LISP in a script run by the built program (ombrel -nologo -b, offscreen):
// a command defined in LISP draws with COMMAND, variables are read and set,
// and the saved drawing is read back by the independent DXF reader.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>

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
