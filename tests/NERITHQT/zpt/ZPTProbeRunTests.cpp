// A C add-in kit module loaded at start-up (named in the user's "startup.rx") whose
// command calls the entity functions of the interface; the program runs it
// from a script offscreen and lives on.
#include "ProgramUser.h"
#include "UserSupportFolder.h"

#include <QFileInfo>
#include <QThread>

#include <csignal>
#include <sys/types.h>

#include <gtest/gtest.h>

TEST(ZPTProbeRun, ACAddInModuleUsesTheEntityFunctions)
{
  ProgramUser user;
  QDir(user.path(QString())).mkdir(QStringLiteral("work"));
  const QString work = user.path(QStringLiteral("work"));
  // Start files are taken from the user's own support folder.
  const QString support = userSupportFolder(user);
  ASSERT_FALSE(support.isEmpty());
  QFile list(support + QStringLiteral("/startup.rx"));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Text));
  list.write(QByteArray(ZPT_PROBE_MODULE) + "\n");
  list.close();
  QFile script(work + QStringLiteral("/probe.scr"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  // saved, so that the end of the program asks nothing
  script.write("ZPTENTITYPROBE\n(princ \"after the probe\")\n_SAVEAS 2018 \"" +
               (work + QStringLiteral("/probe.dxf")).toUtf8() + "\"\n_EXIT\n");
  script.close();

  QProcess process;
  process.setWorkingDirectory(work);
  process.setProcessEnvironment(user.environment(QStringLiteral("probe"), false));
  const int code = runToEnd(process, kStage + QStringLiteral("/bin/ombrel"),
                            QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script.fileName(),
                            90000);
  const QString shown = user.entries(QStringLiteral("probe"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  for (const char* check : {"line", "entget", "handent", "entmod", "entmakex", "garbage", "tblsearch", "blocks"})
    EXPECT_TRUE(shown.contains(QStringLiteral("probe %1: ok").arg(QLatin1String(check)))) << check << "\n"
                                                                                            << shown.toStdString();
  EXPECT_FALSE(shown.contains(QStringLiteral("FAILED"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("after the probe"))) << "the program lives on";
}

// A second C add-in runs commands through the interface: the line it draws
// is coloured by its database hook (once), ZOOM fails while undefined and
// works again, CLAYER reads back what it set and the view and the active
// viewport change (a view index that names none is refused), a list start
// alone and an unknown selection mode are refused without a crash or a
// prompt; a number is not cut to fit a buffer, a prompt stands as written;
// ezdxf sees the colour.
TEST(ZPTProbeRun, ACAddInRunsCommandsAndHooksTheirEntities)
{
  ProgramUser user;
  QDir(user.path(QString())).mkdir(QStringLiteral("work"));
  const QString work = user.path(QStringLiteral("work"));
  // Start files are taken from the user's own support folder.
  const QString support = userSupportFolder(user);
  ASSERT_FALSE(support.isEmpty());
  QFile list(support + QStringLiteral("/startup.rx"));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Text));
  list.write(QByteArray(ZPT_COMMAND_PROBE_MODULE) + "\n");
  list.close();
  const QString saved = work + QStringLiteral("/commands.dxf");
  QFile script(work + QStringLiteral("/commands.scr"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("ZPTCOMMANDPROBE\n_SAVEAS 2018 \"" + saved.toUtf8() + "\"\n_EXIT\n");
  script.close();

  QProcess process;
  process.setWorkingDirectory(work);
  process.setProcessEnvironment(user.environment(QStringLiteral("cmdprobe"), false));
  const int code = runToEnd(process, kStage + QStringLiteral("/bin/ombrel"),
                            QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script.fileName(),
                            90000);
  const QString shown = user.entries(QStringLiteral("cmdprobe"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  for (const char* check : {"sethook", "command", "hookonce", "colour", "entname", "entmodpline", "delcmd", "actcmd",
                            "nosuchcmd", "clayer",
                            "actvport", "set3dview", "set3dviewindex", "zoomext", "openlist", "unknownmode",
                            "rtossmall", "rtosfits"})
    EXPECT_TRUE(shown.contains(QStringLiteral("cmdprobe %1: ok").arg(QLatin1String(check)))) << check << "\n"
                                                                                               << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("cmdprobe prompt: a<b c & d > e end"))) << "a prompt is plain text\n"
                                                                                    << shown.toStdString();

  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python))
    GTEST_SKIP() << "no /usr/bin/python3";
  QProcess reader;
  reader.start(python, QStringList() << QStringLiteral("-c")
                                     << QStringLiteral("import ezdxf, sys\n"
                                                       "msp = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                       "for e in msp.query('LINE'):\n"
                                                       "    print(e.dxf.color, e.dxf.start.y, e.dxf.end.y)\n"
                                                       "for e in msp.query('LWPOLYLINE'):\n"
                                                       "    print('polyline', e.dxf.color, len(e))\n")
                                     << saved);
  ASSERT_TRUE(reader.waitForFinished(60000));
  ASSERT_EQ(0, reader.exitCode()) << reader.readAllStandardError().toStdString();
  // The hooked line, the line MOVE was given (10 up), none of ERASE's, the polyline made red.
  EXPECT_EQ("3 10.0 10.0\n256 40.0 40.0\npolyline 1 3",
            QString::fromUtf8(reader.readAllStandardOutput()).trimmed().toStdString());
}

// The C add-in removes the drawing's lines through a filtered selection set
// ("X" with (0 . "LINE"), then zpt_remove) in one undo step: "_UNDO 1" in
// the script brings them back, and ezdxf finds them in the saved drawing.
TEST(ZPTProbeRun, LinesRemovedByACAddInComeBackWithUndo)
{
  ProgramUser user;
  QDir(user.path(QString())).mkdir(QStringLiteral("work"));
  const QString work = user.path(QStringLiteral("work"));
  // Start files are taken from the user's own support folder.
  const QString support = userSupportFolder(user);
  ASSERT_FALSE(support.isEmpty());
  QFile list(support + QStringLiteral("/startup.rx"));
  ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Text));
  list.write(QByteArray(ZPT_COMMAND_PROBE_MODULE) + "\n");
  list.close();
  const QString saved = work + QStringLiteral("/removed.dxf");
  QFile script(work + QStringLiteral("/remove.scr"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("LINE 0,0 10,0\n\nLINE 0,5 10,5\n\nCIRCLE 20,0 3\nZPTREMOVEPROBE\n_UNDO 1\n_SAVEAS 2018 \"" +
               saved.toUtf8() + "\"\n_EXIT\n");
  script.close();

  QProcess process;
  process.setWorkingDirectory(work);
  process.setProcessEnvironment(user.environment(QStringLiteral("removeprobe"), false));
  const int code = runToEnd(process, kStage + QStringLiteral("/bin/ombrel"),
                            QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script.fileName(),
                            90000);
  const QString shown = user.entries(QStringLiteral("removeprobe"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("removeprobe 2 lines, remove 5100, 0 left"))) << shown.toStdString();

  const QString python = QStringLiteral("/usr/bin/python3");
  if (!QFileInfo::exists(python))
    GTEST_SKIP() << "no /usr/bin/python3";
  QProcess reader;
  reader.start(python, QStringList() << QStringLiteral("-c")
                                     << QStringLiteral("import ezdxf, sys\n"
                                                       "m = ezdxf.readfile(sys.argv[1]).modelspace()\n"
                                                       "print(sorted(e.dxf.start.y for e in m.query('LINE')), "
                                                       "len(m.query('CIRCLE')))\n")
                                     << saved);
  ASSERT_TRUE(reader.waitForFinished(60000));
  ASSERT_EQ(0, reader.exitCode()) << reader.readAllStandardError().toStdString();
  EXPECT_EQ("[0.0, 5.0] 1", QString::fromUtf8(reader.readAllStandardOutput()).trimmed().toStdString());
}

// A C program's wildcard match that takes very long (text times pattern
// steps) ends with a termination signal within seconds, as LISP's does.
TEST(ZPTProbeRun, ATerminationSignalEndsALongMatchOfACProgram)
{
  ProgramUser user;
  QDir(user.path(QString())).mkdir(QStringLiteral("work"));
  const QString work = user.path(QStringLiteral("work"));
  const QString support = userSupportFolder(user);
  ASSERT_FALSE(support.isEmpty());
  ASSERT_TRUE(writeTestFile(support + QStringLiteral("/startup.rx"), QByteArray(ZPT_COMMAND_PROBE_MODULE) + "\n"));
  const QString script = work + QStringLiteral("/longmatch.scr");
  ASSERT_TRUE(writeTestFile(script, "ZPTLONGMATCHPROBE\n"));
  QProcess process;
  process.setWorkingDirectory(work);
  process.setProcessEnvironment(user.environment(QStringLiteral("longmatch"), false));
  process.start(kStage + QStringLiteral("/bin/ombrel"),
                QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << script);
  ASSERT_TRUE(process.waitForStarted(10000));
  auto shown = [&]() {
    return user.entries(QStringLiteral("longmatch"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  };
  QElapsedTimer started;
  started.start();
  while (!shown().contains(QStringLiteral("longmatch started")) && started.elapsed() < 60000 &&
         process.state() == QProcess::Running)
    QThread::msleep(20);
  QThread::msleep(300);
  ASSERT_EQ(QProcess::Running, process.state()) << "the match runs long\n" << shown().toStdString();
  ::kill(pid_t(process.processId()), SIGTERM);
  QElapsedTimer ending;
  ending.start();
  EXPECT_EQ(128 + SIGTERM, waitForEnd(process, 20000)) << shown().toStdString();
  EXPECT_LT(ending.elapsed(), 10000) << "it ended within a few seconds";
}
