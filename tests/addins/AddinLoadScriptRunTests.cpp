// Add-ins that end or stop a start, and add-in libraries that may not be
// trusted, in script runs of the built program (offscreen, private XDG
// folders). A start whose add-in crashes, aborts, calls exit or never returns
// from its connect ends (the hang by SIGTERM), and so does one whose C
// add-in's kit module crashes or calls exit; the next start names the add-in,
// does not load it and runs its script to the end. A library others
// may write, or another user's, is refused before it is opened: its
// constructor does not run. A garbage description is named with its reason.
#include "AddinRunFiles.h"
#include "OtherUser.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QDirIterator>

#include <functional>

#include <sys/stat.h>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kFaulty = QStringLiteral(OMBREL_FAULTY_ADDINS) + QStringLiteral("/omFaulty_%1.so");
const QString kFaultyModule = QStringLiteral(OMBREL_FAULTY_ADDINS) + QStringLiteral("/FaultyModule_%1.tx");

QString readText(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString addinFolder(const ProgramUser& user)
{
  return user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
}

// How one start ended: its exit code (or -1002 on a crash, -1001 past the
// timeout), the signal that ended a crash, what it wrote to stderr.
struct Ending
{
  int code = -1000;
  QString errors;
};

QString shown(const ProgramUser& user, const QString& name)
{
  return user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
}

// Runs a script with the add-in trace and marker files of the user; during
// waits, whenever the trace holds the text, the program gets SIGTERM once,
// and once the command line shows triggerOn the add-ins' trigger file is made.
Ending start(ProgramUser& user, const QString& name, const QByteArray& script,
             const QString& terminateOn = QString(), const QString& triggerOn = QString())
{
  Ending ending;
  const QString path = user.path(name + QStringLiteral(".scr"));
  if (!writeFile(path, script))
    return ending;
  QProcessEnvironment env = user.environment(name, false);
  env.insert(QStringLiteral("OMBREL_SAMPLE_TRACE"), user.path(QStringLiteral("trace.txt")));
  env.insert(QStringLiteral("OMBREL_FAULTY_MARKER"), user.path(QStringLiteral("marker.txt")));
  env.insert(QStringLiteral("OMBREL_FAULTY_TRIGGER"), user.path(QStringLiteral("trigger")));
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, QStringList() << QStringLiteral("-nologo") << QStringLiteral("-b") << path);
  if (!process.waitForStarted(10000))
    return ending;
  bool terminated = terminateOn.isEmpty();
  bool triggered = triggerOn.isEmpty();
  QElapsedTimer timer;
  timer.start();
  while (!process.waitForFinished(100) && timer.elapsed() < 90000) {
    if (!terminated && readText(user.path(QStringLiteral("trace.txt"))).contains(terminateOn)) {
      process.terminate();
      terminated = true;
    }
    if (!triggered && shown(user, name).contains(triggerOn))
      triggered = writeFile(user.path(QStringLiteral("trigger")), "now");
  }
  if (process.state() != QProcess::NotRunning) {
    process.kill();
    process.waitForFinished();
    ending.code = -1001;
  } else {
    ending.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1002;
  }
  ending.errors = QString::fromLocal8Bit(process.readAllStandardError());
  return ending;
}

// The files below the user's folders whose names match.
QStringList filesLike(const ProgramUser& user, const QString& pattern)
{
  QStringList found;
  QDirIterator it(user.path(QString()), QStringList() << pattern, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    found << it.next();
  return found;
}
} // namespace

TEST(AddinLoadScriptRun, AnAddinThatEndsTheStartIsNamedAndNotLoadedAtTheNextStart)
{
  struct Case
  {
    const char* fault;
    bool module;            // a C add-in's kit module of the user's "startup.rx", else a described add-in
    int firstCode;          // -1002: a crash
    const char* errorText;  // what the first start's stderr names, if anything
  };
  const Case cases[] = {
      {"segv", false, -1002, "The program crashed while the add-in"},
      {"abort", false, -1002, "The program crashed while the add-in"},
      {"constructor_segv", false, -1002, "The program crashed while the add-in"},
      {"exit", false, 3, "ended the program while it was loading"},
      {"quick_exit", false, 1, "ended the program while it was loading"}, // _exit(0): no exit handlers, no success
      {"hang", false, 128 + 15, "was ended by signal 15 while the add-in"},
      {"segv", true, -1002, "The program crashed while the add-in"},
      {"exit", true, 3, "ended the program while it was loading"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.fault) + (c.module ? " module" : ""));
    ProgramUser user;
    QString name = QStringLiteral("Faulty-%1").arg(QLatin1String(c.fault));
    QString library = kFaulty.arg(QLatin1String(c.fault));
    if (c.module) {
      library = kFaultyModule.arg(QLatin1String(c.fault));
      name = QFileInfo(library).fileName().toUpper();
      ASSERT_TRUE(writeFile(user.path(QStringLiteral("config/Ombrel/16.2.0/Support/startup.rx")), library.toUtf8() + "\n"));
    } else {
      ASSERT_TRUE(writeFile(addinFolder(user) + QStringLiteral("/faulty.xml"), description(name, library)));
    }
    const QString trace = user.path(QStringLiteral("trace.txt"));
    const bool hangs = QLatin1String(c.fault) == QLatin1String("hang");

    const Ending first =
        start(user, QStringLiteral("first"), "_EXIT\n", hangs ? QStringLiteral("connecting") : QString());
    EXPECT_EQ(first.code, c.firstCode) << first.errors.toStdString();
    if (c.errorText != nullptr) {
      EXPECT_TRUE(first.errors.contains(QLatin1String(c.errorText))) << first.errors.toStdString();
      EXPECT_TRUE(first.errors.contains(name)) << first.errors.toStdString();
    }
    const QString reached = readText(trace);
    ASSERT_FALSE(reached.isEmpty()) << "the first start did not reach the add-in";

    // The next start and the one after it: named, not loaded, the script runs to its end.
    for (const QString& run : {QStringLiteral("second"), QStringLiteral("third")}) {
      const Ending next = start(user, run, "(princ \"script ran\")\n_EXIT\n");
      const QString line = shown(user, run);
      EXPECT_EQ(next.code, 0) << run.toStdString() << ": " << line.toStdString() << next.errors.toStdString();
      EXPECT_TRUE(line.contains(QStringLiteral("script ran"))) << line.toStdString();
      EXPECT_TRUE(line.contains(name + QStringLiteral(" (") + library + QStringLiteral(") did not finish loading")))
          << line.toStdString();
      EXPECT_EQ(readText(trace).toStdString(), reached.toStdString()) << "loaded again at the " << run.toStdString() << " start";
    }
  }
}

// The user mends an add-in that crashed a start: the next start still names
// it and does not load it, a script loads it again from the add-in list, and
// the start after that loads it with the program without a word.
TEST(AddinLoadScriptRun, ASkippedAddinLoadedAgainStartsWithTheProgramAgain)
{
  ProgramUser user;
  const QString library = user.path(QStringLiteral("libraries/omFaulty.so"));
  ASSERT_TRUE(QDir().mkpath(QFileInfo(library).absolutePath()));
  ASSERT_TRUE(QFile::copy(kFaulty.arg(QStringLiteral("segv")), library));
  ASSERT_TRUE(writeFile(addinFolder(user) + QStringLiteral("/faulty.xml"), description(QStringLiteral("Mended"), library)));
  ASSERT_EQ(start(user, QStringLiteral("crash"), "_EXIT\n").code, -1002);

  ASSERT_TRUE(QFile::remove(library));
  ASSERT_TRUE(QFile::copy(kFaulty.arg(QStringLiteral("none")), library));
  const QString unfinished = QStringLiteral("Mended (%1) did not finish loading").arg(library);
  const Ending skipped = start(user, QStringLiteral("skipped"),
                               "(princ (strcat \"again=\" (if (omapiload \"" + library.toUtf8() + "\") \"T\" \"nil\")))\n"
                               "_EXIT\n");
  const QString line = shown(user, QStringLiteral("skipped"));
  ASSERT_EQ(skipped.code, 0) << line.toStdString() << skipped.errors.toStdString();
  EXPECT_TRUE(line.contains(unfinished)) << line.toStdString();
  EXPECT_TRUE(line.contains(QStringLiteral("again=T"))) << line.toStdString();

  const Ending again = start(user, QStringLiteral("again"), "_EXIT\n");
  EXPECT_EQ(again.code, 0) << again.errors.toStdString();
  EXPECT_FALSE(shown(user, QStringLiteral("again")).contains(unfinished)) << shown(user, QStringLiteral("again")).toStdString();
  EXPECT_EQ(readText(user.path(QStringLiteral("trace.txt"))).count(QStringLiteral("faulty-none connected")), 2);
}

// The library is copied into a folder of the test's; each row sets the modes
// and owners of both, and of the folder above them. The library's
// constructor writes the marker file when it is opened.
TEST(AddinLoadScriptRun, LibrariesOthersMayWriteAreRefusedBeforeTheyAreOpened)
{
  struct Case
  {
    const char* name;
    QFile::Permissions fileMode;
    QFile::Permissions folderMode;
    bool otherUser;   // file and folder given to the second user
    const char* reason;  // empty: the library loads
    mode_t parentMode = 0;    // of the folder above; 0: the user's own, 0755
    bool otherParent = false; // the folder above given to the second user
  };
  const QFile::Permissions own = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
  const QFile::Permissions readable = QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                      QFileDevice::ExeOther;
  const QFile::Permissions everyone = own | readable | QFileDevice::WriteGroup | QFileDevice::WriteOther;
  const Case cases[] = {
      {"trusted", own | readable, own | readable, false, ""},
      {"writable-file", everyone, own | readable, false, "is writable by others"},
      {"writable-folder", own | readable, everyone, false, "is writable by others"},
      {"other-user", everyone, everyone, true, "belongs to another user"},
      {"writable-parent", own | readable, own | readable, false, "is writable by others", 0777},
      {"sticky-parent", own | readable, own | readable, false, "", 01777},
      {"other-users-parent", own | readable, own | readable, false, "belongs to another user", 01777, true},
  };
  const OtherUser& other = OtherUser::instance();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if ((c.otherUser || c.otherParent) && !other.available()) {
      std::cout << "[  SKIPPED ] " << c.name << ": " << other.whyNot().toStdString() << std::endl;
      continue;
    }
    ProgramUser user;
    const QString parent = user.path(QStringLiteral("above"));
    const QString folder = parent + QStringLiteral("/libraries");
    const QString library = folder + QStringLiteral("/omFaulty_none.so");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(kFaulty.arg(QStringLiteral("none")), library));
    ASSERT_TRUE(QFile::setPermissions(library, c.fileMode));
    ASSERT_TRUE(QFile::setPermissions(folder, c.folderMode));
    if (c.otherUser) {
      ASSERT_TRUE(other.give(folder));
    }
    if (c.parentMode != 0) {
      ASSERT_EQ(::chmod(QFile::encodeName(parent).constData(), c.parentMode), 0);
    }
    if (c.otherParent) {
      ASSERT_TRUE(other.give(parent));
    }
    ASSERT_TRUE(writeFile(addinFolder(user) + QStringLiteral("/faulty.xml"), description(QStringLiteral("Faulty"), library)));

    const Ending ending = start(user, QStringLiteral("refused"),
                                "(princ (strcat \"again=\" (if (omapiload \"" + library.toUtf8() + "\") \"T\" \"nil\")))\n"
                                "_EXIT\n");
    const QString line = shown(user, QStringLiteral("refused"));
    ASSERT_EQ(ending.code, 0) << line.toStdString() << ending.errors.toStdString();
    const QString marker = readText(user.path(QStringLiteral("marker.txt")));
    if (*c.reason == '\0') {
      EXPECT_EQ(marker.toStdString(), "faulty-none opened\n");
      EXPECT_TRUE(line.contains(QStringLiteral("again=T"))) << line.toStdString();
      EXPECT_FALSE(line.contains(QStringLiteral("refused"))) << line.toStdString();
      continue;
    }
    EXPECT_EQ(marker.toStdString(), "") << "the refused library's constructor ran";
    // Refused at the start and again when a script names it.
    const QString refusal = QStringLiteral("The add-in library %1 was refused: ").arg(library);
    EXPECT_EQ(line.count(refusal), 2) << line.toStdString();
    EXPECT_TRUE(line.contains(QLatin1String(c.reason))) << line.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("again=nil"))) << line.toStdString();
  }
}

// Each garbage description is named on the command line with its reason; a
// sound one beside them still loads.
TEST(AddinLoadScriptRun, GarbageDescriptionsAreNamedWithTheirReason)
{
  ProgramUser user;
  const QString folder = addinFolder(user);
  const struct
  {
    const char* file;
    QByteArray text;
    const char* reason;
  } cases[] = {
      {"empty.xml", "", "at line"},
      {"text.xml", "not a description at all\n", "at line 1"},
      {"cut.xml", "<addinmanager><ombrel version=\"\"><addin name=\"Cut\"", "at line 1"},
      {"root.xml", "<addins><addin name=\"X\"/></addins>\n", "its root element is \"addins\""},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(writeFile(folder + QLatin1Char('/') + QLatin1String(c.file), c.text));
  }
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sound.xml"), description(QStringLiteral("Sound"), kFaulty.arg(QStringLiteral("none")))));
  const Ending ending = start(user, QStringLiteral("garbage"), "_EXIT\n");
  const QString line = shown(user, QStringLiteral("garbage"));
  ASSERT_EQ(ending.code, 0) << line.toStdString() << ending.errors.toStdString();
  for (const auto& c : cases) {
    const QString expected = QStringLiteral("Add-in description %1/%2 skipped: ").arg(folder, QLatin1String(c.file));
    const int at = line.indexOf(expected);
    ASSERT_GE(at, 0) << c.file << "\n" << line.toStdString();
    EXPECT_TRUE(line.mid(at + expected.size()).section(QLatin1Char('\n'), 0, 0).contains(QLatin1String(c.reason)))
        << c.file << "\n" << line.toStdString();
  }
  EXPECT_TRUE(readText(user.path(QStringLiteral("trace.txt"))).contains(QStringLiteral("faulty-none connected")));
}

// An add-in's own thread crashes once the add-in is connected and a drawing
// was changed, by a bad access or by running out of its stack: the crash is
// handled as one of the main thread (the question, the recovery copy the
// answer agrees to), the add-in is named, and the next start names it again
// and does not load it.
TEST(AddinLoadScriptRun, AnAddinWhoseThreadCrashesIsNamedAndSkippedAndTheDrawingIsKept)
{
  for (const char* fault : {"thread_segv", "thread_overflow"}) {
    SCOPED_TRACE(fault);
    ProgramUser user;
    const QString name = QStringLiteral("Faulty-thread");
    const QString library = kFaulty.arg(QLatin1String(fault));
    ASSERT_TRUE(writeFile(addinFolder(user) + QStringLiteral("/faulty.xml"), description(name, library)));
    const QString drawn = QStringLiteral("Unrecognized command DRAWN.");
    const Ending first = start(user, QStringLiteral("first"), "LINE 0,0 100,50\n\nDRAWN\n", QString(), drawn);
    EXPECT_EQ(first.code, -1002) << shown(user, QStringLiteral("first")).toStdString() << first.errors.toStdString();
    EXPECT_TRUE(readText(user.path(QStringLiteral("trace.txt"))).contains(QStringLiteral("thread crashing")));
    EXPECT_TRUE(first.errors.contains(QStringLiteral("crashed in the code of the add-in ") + name))
        << first.errors.toStdString();
    const QStringList boxes = user.entries(QStringLiteral("first"), QStringLiteral("messagebox"));
    ASSERT_FALSE(boxes.isEmpty());
    EXPECT_TRUE(boxes.front().contains(QStringLiteral("The program must close."))) << boxes.join('\n').toStdString();
    EXPECT_EQ(filesLike(user, QStringLiteral("Drawing1_recover_*.dxf")).size(), 1)
        << filesLike(user, QStringLiteral("*")).join(' ').toStdString();

    const Ending next = start(user, QStringLiteral("next"), "(princ \"script ran\")\n_EXIT\n");
    const QString line = shown(user, QStringLiteral("next"));
    EXPECT_EQ(next.code, 0) << line.toStdString() << next.errors.toStdString();
    EXPECT_TRUE(line.contains(QStringLiteral("script ran"))) << line.toStdString();
    EXPECT_TRUE(line.contains(name + QStringLiteral(" (") + library + QStringLiteral(") crashed the program when it last ran")))
        << line.toStdString();
    EXPECT_EQ(readText(user.path(QStringLiteral("trace.txt"))).count(QStringLiteral("faulty-") + QLatin1String(fault) +
                                                                     QStringLiteral(" connected")),
              1);
  }
}

// An add-in crashes in its disconnect at the end of the program: the
// settings changed during the run are kept, the crash names the add-in, and
// the next start names it and does not load it.
TEST(AddinLoadScriptRun, AnAddinThatCrashesWhenUnloadedIsNamedAndTheSettingsAreKept)
{
  ProgramUser user;
  const QString name = QStringLiteral("Faulty-unload");
  const QString library = kFaulty.arg(QStringLiteral("unload_segv"));
  ASSERT_TRUE(writeFile(addinFolder(user) + QStringLiteral("/faulty.xml"), description(name, library)));
  const Ending first = start(user, QStringLiteral("first"), "SAVETIME 37\n_EXIT\n");
  EXPECT_EQ(first.code, -1002) << shown(user, QStringLiteral("first")).toStdString() << first.errors.toStdString();
  EXPECT_TRUE(readText(user.path(QStringLiteral("trace.txt"))).contains(QStringLiteral("faulty-unload_segv disconnecting")));
  EXPECT_TRUE(first.errors.contains(QStringLiteral("while the add-in ") + name + QStringLiteral(" was unloading")))
      << first.errors.toStdString();

  const Ending next = start(user, QStringLiteral("next"), "(princ (strcat \"savetime=\" (itoa (getvar \"SAVETIME\"))))\n_EXIT\n");
  const QString line = shown(user, QStringLiteral("next"));
  EXPECT_EQ(next.code, 0) << line.toStdString() << next.errors.toStdString();
  EXPECT_TRUE(line.contains(QStringLiteral("savetime=37"))) << line.toStdString();
  EXPECT_TRUE(line.contains(name + QStringLiteral(" (") + library + QStringLiteral(") did not finish unloading")))
      << line.toStdString();
  EXPECT_EQ(readText(user.path(QStringLiteral("trace.txt"))).count(QStringLiteral("faulty-unload_segv connected")), 1);
}
