// The prompts add-in in a script run of the built program (offscreen,
// private XDG folders): the script's lines answer the add-in command's
// prompts, LISP calls the add-in's function, XLOAD loads a C add-in library
// whose function LISP then calls, and ezdxf reads the drawing saved; a block
// placed from a drawing file, and the same placement cancelled.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QDir>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

TEST(PromptsScriptRun, ScriptLinesAnswerAnAddinsPromptsAndLispLoadsACAddin)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/prompts.xml"),
                        description(QStringLiteral("Prompts"), QStringLiteral(OMBREL_PROMPTS_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString drawing = user.path(QStringLiteral("prompts.dxf"));
  const QString script = user.path(QStringLiteral("prompts.scr"));
  const QByteArray library = QByteArrayLiteral(OMBREL_ZPT_CHECK_APP);
  ASSERT_TRUE(writeFile(script, "OMPROMPTS\n10,20\n30,40\n5\nC\nW 0,0 50,50\n\n"
                                "(omcheck-pt '(1 2 3) (/ pi 2))\n"
                                "(omcheck-ask)\n7\n(omcheck-ask)\n\n"
                                "(omcheck-note (cdr (assoc 0 (entget (omcheck-handle (entlast))))))\n"
                                "(omcheck-note (xload \"" + library + "\"))\n"
                                "(omcheck-note (zptcheck-add 2 3.5))\n"
                                "(omcheck-note (xunload \"" + library + "\"))\n"
                                "(zptcheck-add 1 1)\n"
                                "(omcheck-note (xload \"/no/such/library.so\" \"refused\"))\n"
                                "(autoload \"" + library + "\" '(\"zptcheck-add\"))\n"
                                "(omcheck-note (zptcheck-add 4 5))\n"
                                "(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 0)))\n"
                                "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"
                                "(entmake '((0 . \"ENDBLK\")))\n"
                                "OMPROMPTSBLOCK\n5,5\n2\n3\n\n90\n"
                                "OMPROMPTSSAVE\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("prompts"), false);
  env.insert(QStringLiteral("OMBREL_PROMPTS_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_PROMPTS_DRAWING"), drawing);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("prompts"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const QStringList expected = {
    QStringLiteral("connected"),
    QStringLiteral("points 10,20 30,40 radius 5 keyword Circle ok 1"),
    QStringLiteral("line 1"),
    QStringLiteral("circle 1"),
    QStringLiteral("selection 1 1 count 2 notices 1"),
    QStringLiteral("point 1,2,3"),
    QStringLiteral("angle 1.5708 1"),
    // a LISP function's prompt, answered and then left to its default
    QStringLiteral("asked 1 7 1"),
    QStringLiteral("asked 1 3 1"),
    // the last entity's handle is the circle's, and the name made from it names a circle
    QStringLiteral("handle 1 of the circle 1"),
    QStringLiteral("note CIRCLE"),
    QStringLiteral("note ") + QString::fromUtf8(library),
    QStringLiteral("note 5.5"),
    QStringLiteral("note ") + QString::fromUtf8(library),
    QStringLiteral("note refused"),
    // the first call of an autoloaded name loads the library and answers
    QStringLiteral("note 9"),
    // the destination, an X scale typed at the corner question, Y, Z by its default, and the angle
    QStringLiteral("block 1 at 5,5,0 scale 2,3,1 rotation 1.5708 type 1"),
    QStringLiteral("saved 1 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), readLines(trace).join(QLatin1Char('|')).toStdString())
      << shown.toStdString();

  // Unloading took the library's function back with it.
  EXPECT_TRUE(shown.contains(QStringLiteral("no function definition: ZPTCHECK-ADD"))) << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_PROMPTS_CHECK), drawing});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}

// The block insertion prompt takes a drawing file as a block: placed at a
// point, the add-in inserts it there; the preview is in the drawing while the
// reference point is picked, so that an object snap finds it; cancelled at
// the reference point, the drawing keeps no insert and no block of the file.
TEST(PromptsScriptRun, ABlockPlacedFromADrawingFileOrCancelled)
{
  const struct
  {
    const char* name;
    QByteArray answers;
    QString traced;
    QStringList check;
  } cases[] = {
      {"placed", "5,5\nOMPROMPTSSAVE\n_EXIT\nN\n", QStringLiteral("file block 1 type 1 at 5,5|inserted 1|saved 1 0"),
       {QStringLiteral("placed"), QStringLiteral("5"), QStringLiteral("5")}},
      // the reference point snaps to the centre of the preview's circle, (1,1)
      {"by its centre", "_referencePoint\n_CEN\n2,1\n5,5\nOMPROMPTSSAVE\n_EXIT\nN\n",
       QStringLiteral("file block 1 type 1 at 4,4|inserted 1|saved 1 0"),
       {QStringLiteral("placed"), QStringLiteral("4"), QStringLiteral("4")}},
      {"cancelled", "_referencePoint\n^C\n", QStringLiteral("file block 1 type 3 at 0,0|saved 1 0"),
       {QStringLiteral("none")}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
    ASSERT_TRUE(writeFile(addins + QStringLiteral("/prompts.xml"),
                          description(QStringLiteral("Prompts"), QStringLiteral(OMBREL_PROMPTS_ADDIN))));
    const QString folder = user.path(QStringLiteral("parts"));
    QDir().mkpath(folder);
    ASSERT_TRUE(writeFile(folder + QStringLiteral("/door.dxf"),
                          "0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n1\n20\n1\n30\n0\n40\n1\n0\nENDSEC\n0\nEOF\n"));
    const QString trace = user.path(QStringLiteral("trace.txt"));
    const QString drawing = user.path(QStringLiteral("file-block.dxf"));
    const QString script = user.path(QStringLiteral("file-block.scr"));
    ASSERT_TRUE(writeFile(script, "OMPROMPTSFILE\ndoor.dxf\n" + c.answers));
    QProcessEnvironment env = user.environment(QStringLiteral("fileblock"), true);
    env.insert(QStringLiteral("OMBREL_PROMPTS_TRACE"), trace);
    env.insert(QStringLiteral("OMBREL_PROMPTS_DRAWING"), drawing);
    QProcess process;
    process.setProcessEnvironment(env);
    process.setWorkingDirectory(folder);
    process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
    const bool finished = process.waitForFinished(90000);
    const QString shown = user.entries(QStringLiteral("fileblock"), QStringLiteral("commandline")).join('\n');
    if (!finished)
      process.kill(), process.waitForFinished(5000);
    QStringList lines = readLines(trace);
    lines.removeAll(QStringLiteral("connected"));
    EXPECT_EQ(c.traced.toStdString(), lines.join(QLatin1Char('|')).toStdString()) << shown.toStdString();

    QProcess check;
    check.start(QStringLiteral("/usr/bin/python3"), QStringList{QStringLiteral(OMBREL_FILE_BLOCK_CHECK), drawing} + c.check);
    ASSERT_TRUE(check.waitForFinished(60000));
    EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                   << check.readAllStandardError().toStdString();
  }
}
} // namespace
