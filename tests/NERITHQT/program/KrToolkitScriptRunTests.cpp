// LISP's snaps, text boxes, files, environment and messages in a script run
// by the built program (ombrel -nologo -b, offscreen).
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{

// Runs the script to the end; the exit code, negative when it did not end.
QString shownBy(ProgramUser& user, const QString& name)
{
  // The name picks the run and the tag picks one kind of its log entries. Joining them with line
  // breaks lets one contains() search the whole run, and gives a failed check the full text to
  // print.
  return user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
}
} // namespace

TEST(ToolkitScriptRun, OsnapFindsTheEndOfALineAndTextboxMeasuresAText)
{
  ProgramUser user;
  // The space after 100,0 enters that point, and the line break right after it is the empty answer
  // that ends LINE before the LISP begins. The first osnap point, 99,1, lies about 1.4 units from
  // the end at 100,0; the second, 50,40, is 40 units off the line and must find nothing. textbox
  // gives two opposite corners, so the height is the upper y less the lower y, which cancels the
  // 5,5 position of the second text.
  const QByteArray script = "_LINE 0,0 100,0 \n"
                            "(setq p (osnap '(99 1 0) \"_end\"))\n"
                            "(princ (strcat \"snap=\" (rtos (car p) 2 1) \",\" (rtos (cadr p) 2 1) \",\" "
                            "(rtos (caddr p) 2 1)))\n"
                            "(princ (strcat \"nothing=\" (if (osnap '(50 40 0) \"_end\") \"found\" \"nil\")))\n"
                            "(setq b (textbox '((1 . \"HEL\") (40 . 2.5))))\n"
                            "(princ (strcat \"height=\" (rtos (- (cadr (cadr b)) (cadr (car b))) 2 2)))\n"
                            "(setq c (textbox '((0 . \"TEXT\") (1 . \"HELL\") (40 . 2) (10 5 5 0))))\n"
                            "(princ (strcat \"tall=\" (rtos (- (cadr (cadr c)) (cadr (car c))) 2 2)))\n"
                            "(princ (strcat \"vport=\" (itoa (car (car (vports))))))\n"
                            "(grdraw '(0 0) '(10 10) 1)\n"
                            "(grvecs '(3 (0 0) (5 5) (5 5) (9 0)))\n"
                            "(redraw)\n"
                            "(princ \"graphics done\")\n"
                            "_SAVEAS 2018 \"" + user.path(QStringLiteral("snap.dxf")).toUtf8() + "\"\n"
                            "_EXIT\n";
  // The run must come before shownBy, which reads what it logged under the same name. The code is
  // kept in a variable so that a failed exit check can still print that log.
  const int code = runScript(user, QStringLiteral("snap"), script);
  const QString shown = shownBy(user, QStringLiteral("snap"));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("snap=100.0,0.0,0.0"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("nothing=nil"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("height=2.50"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("tall=2.00"))) << "an integer height: " << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("vport=2"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("graphics done"))) << shown.toStdString();
  // The results of grdraw, grvecs and redraw are not printed, so they are checked only by this and
  // by the text printed after them.
  EXPECT_FALSE(shown.contains(QStringLiteral("; error"))) << shown.toStdString();
}

TEST(ToolkitScriptRun, FilesAreWrittenAndReadBackLineByLine)
{
  ProgramUser user;
  // The path goes into LISP string literals as it stands, so it must hold no quote or backslash.
  const QByteArray path = user.path(QStringLiteral("lines.txt")).toUtf8();
  // write-line ends its line and write-char 65 adds a bare "A", so after read-line and read-char
  // nothing is left and the next read-line gives nil. The file is closed before it is opened again
  // for reading. The ".none/x" path lies in a folder that does not exist, so open gives nil. At
  // the end f still holds the closed file, whose type is still FILE.
  const QByteArray script = "(setq f (open \"" + path + "\" \"w\"))\n"
                            "(write-line \"first line\" f)\n"
                            "(write-char 65 f)\n"
                            "(close f)\n"
                            "(setq f (open \"" + path + "\" \"r\"))\n"
                            "(princ (strcat \"read=\" (read-line f) \"|\" (chr (read-char f))))\n"
                            "(princ (strcat \"end=\" (if (read-line f) \"more\" \"nil\")))\n"
                            "(close f)\n"
                            "(princ (strcat \"missing=\" (if (open \"" + path + ".none/x\" \"r\") \"open\" \"nil\")))\n"
                            "(princ (list \"type\" (type f)))\n"
                            "_EXIT\n";
  const int code = runScript(user, QStringLiteral("files"), script);
  const QString shown = shownBy(user, QStringLiteral("files"));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("read=first line|A"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("end=nil"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("missing=nil"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("(type FILE)"))) << shown.toStdString();
  // Opened without text conversion, so the bytes are compared exactly, including that no line
  // break follows the "A".
  QFile written(QString::fromUtf8(path));
  ASSERT_TRUE(written.open(QIODevice::ReadOnly));
  EXPECT_EQ(QByteArray("first line\nA"), written.readAll());
}

TEST(ToolkitScriptRun, EnvironmentValuesOutliveTheProgramAndAlertsDoNotWait)
{
  ProgramUser user;
  const QByteArray first = "(setenv \"TOOLKIT_SCRIPT_VALUE\" \"kept value\")\n"
                           "(princ (strcat \"env=\" (getenv \"TOOLKIT_SCRIPT_VALUE\")))\n"
                           "(princ (strcat \"sup=\" (if (getenv \"CADSUP\") \"set\" \"nil\")))\n"
                           "(alert \"an alert in a script\")\n"
                           "(princ \"after the alert\")\n"
                           "_EXIT\n";
  int code = runScript(user, QStringLiteral("env"), first);
  QString shown = shownBy(user, QStringLiteral("env"));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("env=kept value"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("sup=set"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("after the alert"))) << shown.toStdString();
  // The alert is looked up under its own tag, which shownBy does not read.
  const QString boxes = user.entries(QStringLiteral("env"), QStringLiteral("messagebox")).join(QLatin1Char('\n'));
  EXPECT_TRUE(boxes.contains(QStringLiteral("an alert in a script"))) << boxes.toStdString();

  // strcat needs a string, so again= is printed only if getenv finds the value the first run set.
  const QByteArray second = "(princ (strcat \"again=\" (getenv \"TOOLKIT_SCRIPT_VALUE\")))\n"
                            "(setenv \"TOOLKIT_SCRIPT_VALUE\" \"\")\n"
                            "(princ (strcat \"gone=\" (if (getenv \"TOOLKIT_SCRIPT_VALUE\") \"set\" \"nil\")))\n"
                            "_EXIT\n";
  // The same user with a new run name: the stored value carries over, while the log read below is
  // this run's own.
  code = runScript(user, QStringLiteral("restart"), second);
  shown = shownBy(user, QStringLiteral("restart"));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("again=kept value"))) << "kept in the fixed profile: " << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("gone=nil"))) << shown.toStdString();
}
