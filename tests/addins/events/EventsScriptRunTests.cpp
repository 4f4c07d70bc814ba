// The events add-in in a script run of the built program (offscreen, private
// XDG folders): the notices of a drawing about to open before the one of its
// opening, a sheet switch, the selection changes of a host command's window
// selection, the parts of an exploded insertion as the last selection, and
// an R12 drawing whose layer name is in ANSI_1251 while it names ANSI_1252,
// opened with the encoding ANSI_1251 and saved: ezdxf reads the Cyrillic name.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

// An R12 drawing that says its texts are ANSI_1252, with one line on the layer.
QByteArray r12Drawing(const QByteArray& layer)
{
  return QByteArrayLiteral("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
                           "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n2\n"
                           "  0\nLAYER\n  2\n0\n 70\n0\n 62\n7\n  6\nCONTINUOUS\n  0\nLAYER\n  2\n") +
         layer +
         QByteArrayLiteral("\n 70\n0\n 62\n1\n  6\nCONTINUOUS\n  0\nENDTAB\n  0\nENDSEC\n"
                           "  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n  8\n") +
         layer +
         QByteArrayLiteral("\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n10.0\n 21\n0.0\n 31\n0.0\n  0\nENDSEC\n  0\nEOF\n");
}

TEST(EventsScriptRun, AnAddinHearsOpensSheetsAndSelectionsAndOpensADrawingInAnEncoding)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/events.xml"),
                        description(QStringLiteral("Events"), QStringLiteral(OMBREL_EVENTS_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString plain = user.path(QStringLiteral("plain.dxf"));
  const QString cyrillic = user.path(QStringLiteral("cyrillic.dxf"));
  const QString copy = user.path(QStringLiteral("copy.dxf"));
  const QString script = user.path(QStringLiteral("events.scr"));
  ASSERT_TRUE(writeFile(plain, r12Drawing("PLAIN")));
  // "Слой" in ANSI_1251
  ASSERT_TRUE(writeFile(cyrillic, r12Drawing("\xd1\xeb\xee\xe9")));
  ASSERT_TRUE(writeFile(script, "LINE 0,0 10,10\n\nCIRCLE 5,5 2\nERASE W -1,-1 20,20\n\n"
                                "(entmake '((0 . \"BLOCK\") (2 . \"B\") (10 0.0 0.0 0.0) (70 . 0)))\n"
                                "(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))\n"
                                "(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))\n"
                                "(entmake '((0 . \"ENDBLK\")))\n"
                                "OMEVENTSEXPLODE\n"
                                "OPEN " + plain.toUtf8() + "\n"
                                "SHEET_CONTROL _ACTIVATE Layout1\n"
                                "(omapiaddins)\n"
                                "OMEVENTSCODEPAGE\n_EXIT\nN\nN\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("events"), false);
  env.insert(QStringLiteral("OMBREL_EVENTS_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_EVENTS_CP1251"), cyrillic);
  env.insert(QStringLiteral("OMBREL_EVENTS_COPY"), copy);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("events"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();

  const QStringList expected = {
    QStringLiteral("connected"),
    // each object the window takes into the prompt's set
    QStringLiteral("selection changed 1"),
    QStringLiteral("selection changed 2"),
    // the line and the circle of B, as lines and circles
    QStringLiteral("explode 1 1 last 2 types 21 22"),
    QStringLiteral("opening plain.dxf 0"),
    QStringLiteral("opened plain.dxf"),
    QStringLiteral("sheet Layout1"),
    // a code page given: the encoding option, though the file may be written
    QStringLiteral("opening cyrillic.dxf 2"),
    QStringLiteral("opened cyrillic.dxf"),
    QStringLiteral("code page open 1 saved 1 0"),
  };
  EXPECT_EQ(expected.join(QLatin1Char('|')).toStdString(), readLines(trace).join(QLatin1Char('|')).toStdString())
      << shown.toStdString();
  // The drawing opened by the script has the add-in interface's LISP functions.
  EXPECT_TRUE(shown.contains(QStringLiteral("(\"") + QStringLiteral(OMBREL_EVENTS_ADDIN) + QStringLiteral("\")")))
      << shown.toStdString();

  QProcess check;
  check.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral(OMBREL_EVENTS_CHECK), copy});
  ASSERT_TRUE(check.waitForFinished(60000));
  EXPECT_EQ(0, check.exitCode()) << check.readAllStandardOutput().toStdString()
                                 << check.readAllStandardError().toStdString();
}

// The drawing tells its first change once, before the changes go on; a save
// starts the next passage, whose first change tells it again.
TEST(EventsScriptRun, TheFirstChangeAfterEachSaveTellsTheDrawingOnce)
{
  ProgramUser user;
  const QString addins = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(addins + QStringLiteral("/events.xml"),
                        description(QStringLiteral("Events"), QStringLiteral(OMBREL_EVENTS_ADDIN))));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString script = user.path(QStringLiteral("modify.scr"));
  const QByteArray saved = user.path(QStringLiteral("saved.dxf")).toUtf8();
  ASSERT_TRUE(writeFile(script, "LINE 0,0 10,10\n\nLINE 0,0 5,0\n\n"
                                "_SAVEAS 2018 \"" + saved + "\"\n"
                                "LINE 1,1 2,2\n\nLINE 3,3 4,4\n\n_EXIT\nN\n"));
  QProcessEnvironment env = user.environment(QStringLiteral("modify"), false);
  env.insert(QStringLiteral("OMBREL_EVENTS_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_EVENTS_MODIFY"), QStringLiteral("1"));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), script});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("modify"), QStringLiteral("commandline")).join('\n');
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();
  EXPECT_EQ(readLines(trace).filter(QStringLiteral("drawing modified")).size(), 2)
      << readLines(trace).join(QLatin1Char('|')).toStdString() << shown.toStdString();
}
} // namespace
