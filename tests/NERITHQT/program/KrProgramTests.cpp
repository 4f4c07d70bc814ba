// The built ombrel started as a process: a run to the idle main loop and out
// through an exit request, a start without a required module, and a second
// start that hands its drawing to the first.
#include "ProgramUser.h"

#include "hub/KrSystemServicesImpl.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <memory>
#include <vector>

namespace
{
// The position of a module in the order in which the kit start loads them, -1 for others.
int loadPosition(const QString& name)
{
  // The first two rows of the table load last, so they get positions behind all the others. In a
  // table of 24 rows, index 2 gives 2 and index 23 gives 23, while index 0 gives 24 and index 1
  // gives 25. Names are compared without regard to case.
  const auto& table = CKrSystemServicesImpl::RuntimeModules();
  for (size_t i = 0; i < table.size(); ++i)
    if (name.compare(QString::fromLatin1(table[i].name), Qt::CaseInsensitive) == 0)
      return i < 2 ? int(table.size() + i) : int(i);
  return -1;
}
}

TEST(ProgramRun, StartsToTheIdleLoopLoadsTheModulesInOrderAndExits)
{
  ProgramUser user;
  QProcess process;
  process.setProcessEnvironment(user.environment(QStringLiteral("run"), true));
  const int code = runToEnd(process, kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo"));
  EXPECT_EQ(0, code) << process.readAllStandardError().toStdString();
  // One idle entry means the main loop was reached and reported once; an empty list of boxes means
  // that nothing had to be answered on the way.
  EXPECT_EQ(1, user.entries(QStringLiteral("run"), QStringLiteral("idle")).size());
  EXPECT_TRUE(user.entries(QStringLiteral("run"), QStringLiteral("messagebox")).isEmpty());

  // The user folders of the file locations below the version's configuration folder, and the files the start wrote.
  const QStringList products = QDir(user.path(QStringLiteral("config"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  // The product folder's name is taken from the disc. The check must be an ASSERT, because front()
  // on an empty list is not allowed.
  ASSERT_EQ(1, products.size());
  const QDir version(user.path(QStringLiteral("config/") + products.front() + QStringLiteral("/16.2.0")));
  for (const char* folder : {"Support", "Fonts", "Alias", "Linestyles", "Template", "UI", "Workspace", "Profiles"})
    EXPECT_TRUE(version.exists(QString::fromLatin1(folder))) << folder;
  for (const char* file : {"Support/scalelist.xml", "Profiles/profile_fixed.xml"})
    EXPECT_TRUE(QFileInfo(version.filePath(QString::fromLatin1(file))).isFile()) << file;
  EXPECT_EQ(1, QDir(version.filePath(QStringLiteral("Profiles"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size())
      << "the one shipped default profile";
  // Temporary and autosave files live in folders of the user's own.
  int ownFolders = 0;
  for (const QFileInfo& folder : QDir(user.path(QStringLiteral("cache"))).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (folder.fileName().endsWith(QLatin1String("_temp")) || folder.fileName().endsWith(QLatin1String("_autosave")))
    {
      ++ownFolders;
      // The permissions must match exactly: read, write and enter for the owner and nothing for
      // group or others, which is mode 0700. Qt reports the owner's rights a second time as those
      // of the current user, so both sets of flags are listed.
      EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner | QFileDevice::ReadUser |
                    QFileDevice::WriteUser | QFileDevice::ExeUser,
                folder.permissions())
          << folder.fileName().toStdString();
    }
  // Counting guards the loop above, which would pass without a single check if neither folder had
  // been made.
  EXPECT_EQ(2, ownFolders);

  const QStringList modules = user.entries(QStringLiteral("run"), QStringLiteral("module"));
  // The kit start loads rows 3 to 24 of the table, then the two underlay modules of rows 1 and 2.
  int last = -1;
  for (const QString& name : modules)
  {
    const int index = loadPosition(name);
    // Modules that are logged but not in the table have no place in the order and are passed over.
    if (index < 0)
      continue;
    // Strictly greater, so a module logged twice fails just like one out of order. The expected
    // run of positions is 2, 3 and so on to 23, then 24 and 25.
    EXPECT_GT(index, last) << name.toStdString() << " out of order";
    last = index;
  }
  for (const auto& module : CKrSystemServicesImpl::RuntimeModules())
  {
    if (module.required)
    {
      // Catches what the order check cannot see: with a module missing, the remaining positions
      // still rise. Unlike loadPosition(), this comparison respects case.
      EXPECT_TRUE(modules.contains(QString::fromLatin1(module.name))) << module.name;
    }
  }
}

TEST(ProgramRun, AMissingRequiredModuleEndsTheStartWithItsMessage)
{
  ProgramUser user;
  // A program tree like the built one, without "KRCurves".
  QDir tree(user.path(QStringLiteral("tree")));
  QDir().mkpath(tree.filePath(QStringLiteral("bin")));
  // Frameworks and the default files are linked, as they are used unchanged. The bin folder has to
  // be a real one so that a single file can be left out of it, and the program is copied so that
  // its own path lies in this tree and not in the built one.
  QFile::link(kStage + QStringLiteral("/Frameworks"), tree.filePath(QStringLiteral("Frameworks")));
  QFile::link(kStage + QStringLiteral("/Default Files"), tree.filePath(QStringLiteral("Default Files")));
  for (const QString& file : QDir(kStage + QStringLiteral("/bin")).entryList(QDir::Files))
    if (file != QLatin1String("KRCurves.tx"))
      QFile::copy(kStage + QStringLiteral("/bin/") + file, tree.filePath(QStringLiteral("bin/") + file));

  QProcess process;
  process.setProcessEnvironment(user.environment(QStringLiteral("missing"), true));
  const int code = runToEnd(process, tree.filePath(QStringLiteral("bin/ombrel")), QStringList() << QStringLiteral("-nologo"));
  EXPECT_NE(0, code);
  // A program that did not end by itself is told apart by codes of -1000 and below, as with the
  // -1002 for a fatal signal in the crash test. A code that is neither 0 nor in that range is the
  // program's own exit code.
  EXPECT_GT(code, -1000) << "the program ends by itself";
  const QStringList boxes = user.entries(QStringLiteral("missing"), QStringLiteral("messagebox"));
  ASSERT_EQ(1, boxes.size());
  EXPECT_TRUE(boxes.front().contains(QStringLiteral("Failed to load modules. The application will close.")));
  // The start must stop at the message; an idle entry would mean it went on without the module.
  EXPECT_TRUE(user.entries(QStringLiteral("missing"), QStringLiteral("idle")).isEmpty());
}

TEST(ProgramRun, ASecondStartHandsItsDrawingToTheFirst)
{
  ProgramUser user;
  QProcess first;
  first.setProcessEnvironment(user.environment(QStringLiteral("first"), false));
  first.start(kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo"));
  ASSERT_TRUE(first.waitForStarted(10000));
  ASSERT_TRUE(user.waitFor(QStringLiteral("first"), QStringLiteral("idle"), 60000))
      << first.readAllStandardError().toStdString();

  // No such file is made, as the test is about the text of the message. The name holds spaces,
  // double quotes and letters outside ASCII, which are the parts that quoting and encoding could
  // damage.
  const QString drawing = user.path(QStringLiteral("a plan \"v2\" Grüße.dxf"));
  QProcess second;
  second.setProcessEnvironment(user.environment(QStringLiteral("second"), true));
  const int code = runToEnd(second, kStage + QStringLiteral("/bin/ombrel"), QStringList() << drawing);
  EXPECT_EQ(0, code);
  EXPECT_TRUE(user.entries(QStringLiteral("second"), QStringLiteral("idle")).isEmpty()) << "the second start ends early";

  ASSERT_TRUE(user.waitFor(QStringLiteral("first"), QStringLiteral("handover"), 10000));
  const QString message = user.entries(QStringLiteral("first"), QStringLiteral("handover")).front();
  // Every argument quoted, a quote inside it doubled.
  QString quoted = drawing;
  // The name a plan "v2" Grüße.dxf must arrive as "a plan ""v2"" Grüße.dxf". The expected text
  // takes in the blank and the opening quote before the path, and what comes earlier in the
  // message is left open.
  quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  EXPECT_TRUE(message.endsWith(QStringLiteral(" \"") + quoted + QLatin1Char('"'))) << message.toStdString();

  // A termination request ends the first instance through its normal shutdown,
  // with the conventional code of the signal.
  ::kill(pid_t(first.processId()), SIGTERM);
  ASSERT_TRUE(first.waitForFinished(30000));
  EXPECT_EQ(QProcess::NormalExit, first.exitStatus());
  // SIGTERM is 15, so the expected code is 143. It comes with NormalExit because the program exits
  // with that number itself and is not killed by the signal.
  EXPECT_EQ(128 + SIGTERM, first.exitCode());
}

TEST(ProgramRun, ACrashWritesTheReportFiles)
{
  ProgramUser user;
  // The test-automation folder asks for "crash.xml" too.
  QDir().mkpath(user.path(QStringLiteral("tmp/NerithATF")));
  QProcess process;
  QProcessEnvironment env = user.environment(QStringLiteral("crash"), false);
  // This variable makes the program crash once it is idle. The environment is asked not to exit at
  // idle, so the crash is what ends the run.
  env.insert(QStringLiteral("OMBREL_TEST_CRASH_WHEN_IDLE"), QStringLiteral("1"));
  process.setProcessEnvironment(env);
  const int code = runToEnd(process, kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo"));
  EXPECT_EQ(-1002, code) << "the program ends with the fatal signal";
  // The idle entry places the crash after a complete start and not somewhere on the way to it.
  ASSERT_EQ(1, user.entries(QStringLiteral("crash"), QStringLiteral("idle")).size());

  // The report goes to the profile's log folder, one of the user's own.
  QStringList found;
  // The whole tree of the user is searched and only file names are collected, so the test does not
  // depend on where the log folder lies. The place of crash.xml, in contrast, is checked exactly.
  QDirIterator it(user.path(QString()), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext())
    found << QFileInfo(it.next()).fileName();
  EXPECT_TRUE(found.contains(QStringLiteral("history.txt"))) << found.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(found.contains(QStringLiteral("variables.txt"))) << found.join(QLatin1Char(' ')).toStdString();
  EXPECT_TRUE(QFileInfo::exists(user.path(QStringLiteral("tmp/NerithATF/crash.xml"))));
}

TEST(ProgramRun, ADamagedProfileFileIsReportedKeptAndReplacedByDefaults)
{
  struct Case
  {
    const char* name;
    QByteArray damage;
  };
  // Empty damage marks the case whose content is made from the real profile file further down; the
  // other two replace the file with fixed text.
  const Case cases[] = {
      {"cut in half", QByteArray()},
      {"not xml", "this is not a settings file"},
      {"a root of another kind", "<?xml version=\"1.0\"?>\n<prefs><group name=\"profile\"/></prefs>\n"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    QProcess first;
    first.setProcessEnvironment(user.environment(QStringLiteral("seed"), true));
    // The profile has to come from a real first start, so that the second start finds a complete
    // set of files with just this one damaged.
    ASSERT_EQ(0, runToEnd(first, kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo")));

    // The one profile the first start made.
    QString profileFile;
    QDirIterator it(user.path(QStringLiteral("config")), QStringList() << QStringLiteral("profile.xml"), QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
      profileFile = it.next();
    ASSERT_FALSE(profileFile.isEmpty());
    QFile file(profileFile);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QByteArray damaged = c.damage;
    // The file is read in full and cut to half its size, rounded down: 4001 bytes become 2000.
    // This leaves XML that begins correctly and breaks off.
    if (damaged.isEmpty())
      damaged = file.readAll().left(int(file.size() / 2));
    // Shortening the file to nothing also brings the position back to 0 after the read above, so
    // the damaged content starts at the beginning of the file.
    file.resize(0);
    file.write(damaged);
    file.close();

    QProcess second;
    second.setProcessEnvironment(user.environment(QStringLiteral("damaged"), true));
    EXPECT_EQ(0, runToEnd(second, kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo")))
        << "the program runs with the defaults";
    EXPECT_EQ(1, user.entries(QStringLiteral("damaged"), QStringLiteral("idle")).size());
    const QStringList boxes = user.entries(QStringLiteral("damaged"), QStringLiteral("messagebox"));
    // Exactly one box: the damage must neither pass in silence nor be reported again when the
    // profile is read later in the same start.
    ASSERT_EQ(1, boxes.size()) << "reported once";
    EXPECT_TRUE(boxes.front().contains(profileFile)) << boxes.front().toStdString();
    QFile kept(profileFile + QStringLiteral(".bad"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << "a copy is kept beside";
    // The kept copy must equal the damaged bytes exactly, so that the user can still recover
    // something from it.
    EXPECT_EQ(damaged, kept.readAll());
  }
}

#include "settings/KrSettingsImpl.h"

TEST(ProgramRun, TheProfileSwitchAndTheRememberedProfile)
{
  ProgramUser user;
  const QString program = kStage + QStringLiteral("/bin/ombrel");
  QProcess seed;
  seed.setProcessEnvironment(user.environment(QStringLiteral("seed"), true));
  ASSERT_EQ(0, runToEnd(seed, program, QStringList() << QStringLiteral("-nologo")));
  QString fixedFile;
  QDirIterator it(user.path(QStringLiteral("config")), QStringList() << QStringLiteral("profile_fixed.xml"), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    fixedFile = it.next();
  ASSERT_FALSE(fixedFile.isEmpty());

  // A second profile beside the one the first start made.
  const QString second = QFileInfo(fixedFile).absolutePath() + QStringLiteral("/Second");
  QDir().mkpath(second);
  CKrSettingsImpl::OnCreate();
  {
    // The inner block ends the life of the store before a program is started on the same folder.
    CKrSettingsImpl store(QSettings::UserScope, CKrString(second + QStringLiteral("/profile.xml")), false);
    store.Write<QString>(L"profile", L"name", QStringLiteral("Second"));
  }
  // Opens a new store at each call, so that it reads what the latest run has written and not
  // values held since an earlier call.
  auto remembered = [&fixedFile]() {
    CKrSettingsImpl store(QSettings::UserScope, CKrString(fixedFile), false);
    return store.Read<QString>(L"variables", L"CPROFILE");
  };
  const QString first = remembered();
  EXPECT_FALSE(first.isEmpty());

  struct Step
  {
    QStringList arguments;
    QString expected;
  };
  // The steps build on each other and their order matters. "second" finds the profile in spite of
  // its case, and the name is remembered as stored, "Second". A start without the switch keeps it.
  // An unknown name leaves it as it was. The last step goes back to the first start's profile,
  // which shows that the value can still change after the unknown name.
  const Step steps[] = {
      {{QStringLiteral("-nologo"), QStringLiteral("-p"), QStringLiteral("second")}, QStringLiteral("Second")},
      {{QStringLiteral("-nologo")}, QStringLiteral("Second")},
      {{QStringLiteral("-nologo"), QStringLiteral("-p"), QStringLiteral("Nobody")}, QStringLiteral("Second")},
      {{QStringLiteral("-nologo"), QStringLiteral("-p"), first}, first},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.arguments.join(QLatin1Char(' ')).toStdString());
    QProcess run;
    run.setProcessEnvironment(user.environment(QStringLiteral("run"), true));
    EXPECT_EQ(0, runToEnd(run, program, step.arguments));
    EXPECT_EQ(step.expected, remembered());
  }
}

TEST(ProgramRun, TheFirstStartSeedsTheProfilesFromTheDefaultFiles)
{
  ProgramUser user;
  // A program tree whose default files carry one profile.
  QDir tree(user.path(QStringLiteral("tree")));
  QDir().mkpath(tree.filePath(QStringLiteral("bin")));
  // Default Files is a real folder here and not a link to the built one, because a profile is
  // added to it and the built tree must stay unchanged.
  QDir().mkpath(tree.filePath(QStringLiteral("Default Files/Profiles/Alpha")));
  QFile::link(kStage + QStringLiteral("/Frameworks"), tree.filePath(QStringLiteral("Frameworks")));
  for (const QString& file : QDir(kStage + QStringLiteral("/bin")).entryList(QDir::Files))
    QFile::copy(kStage + QStringLiteral("/bin/") + file, tree.filePath(QStringLiteral("bin/") + file));
  QFile::copy(kStage + QStringLiteral("/Default Files/version.xml"), tree.filePath(QStringLiteral("Default Files/version.xml")));
  CKrSettingsImpl::OnCreate();
  {
    // The shipped profile carries nothing but its name, which is enough to recognise it after it
    // has been copied to the user's folder.
    CKrSettingsImpl store(QSettings::UserScope,
                          CKrString(tree.filePath(QStringLiteral("Default Files/Profiles/Alpha/profile.xml"))), false);
    store.Write<QString>(L"profile", L"name", QStringLiteral("Alpha"));
  }

  QProcess process;
  process.setProcessEnvironment(user.environment(QStringLiteral("seed"), true));
  ASSERT_EQ(0, runToEnd(process, tree.filePath(QStringLiteral("bin/ombrel")), QStringList() << QStringLiteral("-nologo")));
  EXPECT_TRUE(user.entries(QStringLiteral("seed"), QStringLiteral("messagebox")).isEmpty());

  QString fixedFile;
  QDirIterator it(user.path(QStringLiteral("config")), QStringList() << QStringLiteral("profile_fixed.xml"), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    fixedFile = it.next();
  ASSERT_FALSE(fixedFile.isEmpty());
  const QDir profiles(QFileInfo(fixedFile).absolutePath());
  // Comparing the whole list rules out both a missing copy and a second profile made beside it.
  EXPECT_EQ(QStringList() << QStringLiteral("Alpha"), profiles.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
      << "the default profile is copied and no unnamed one is made";
  EXPECT_TRUE(profiles.exists(QStringLiteral("Alpha/profile.xml")));
  EXPECT_TRUE(profiles.exists(QStringLiteral("Alpha/profile_copy.xml"))) << "with its backup copy";
  CKrSettingsImpl fixed(QSettings::UserScope, CKrString(fixedFile), false);
  // Copying is not enough: the copied profile must also be the one remembered as current.
  EXPECT_EQ(QStringLiteral("Alpha"), fixed.Read<QString>(L"variables", L"CPROFILE"));
}

namespace
{
const QString kTextDrawing = QStringLiteral(OMBREL_SHARED_DIR "/dxf/examples/text.dxf");

// A copy of the example drawing in the user's folder, writable by the user.
QString copyDrawing(const ProgramUser& user, const QString& name)
{
  // The folder must exist already when the name contains one, as QFile::copy makes none. Since
  // copy also takes over the source's permissions, they are set afterwards. After a failed copy
  // the canonical path is empty.
  const QString path = user.path(name);
  QFile::copy(kTextDrawing, path);
  QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
  return QFileInfo(path).canonicalFilePath();
}

// The files of the "document" lines of one event: the second field.
QStringList documentFiles(const ProgramUser& user, const QString& log, const QString& event)
{
  QStringList files;
  for (const QString& entry : user.entries(log, QStringLiteral("document")))
  {
    const QStringList fields = entry.split(QLatin1Char('\t'));
    // An existing file is brought to its canonical path, so the result can be compared directly
    // with that of copyDrawing(); a name without a file stays as logged. Order and duplicates are
    // kept, which lets callers check that a drawing was opened just once.
    if (fields.size() >= 2 && fields[0] == event)
      files << (QFileInfo::exists(fields[1]) ? QFileInfo(fields[1]).canonicalFilePath() : fields[1]);
  }
  return files;
}

// Paths are compared as text, so the file must be given in canonical form, as copyDrawing()
// returns it. An activation logged before the call counts too.
bool waitForDocument(const ProgramUser& user, const QString& log, const QString& file, int timeoutMs)
{
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < timeoutMs)
  {
    if (documentFiles(user, log, QStringLiteral("activated")).contains(file))
      return true;
    QThread::msleep(20);
  }
  return false;
}

// The document lines of the event, once there are at least count of them or
// the time is up.
QStringList waitForDocumentFiles(const ProgramUser& user, const QString& log, const QString& event, int count,
                                 int timeoutMs)
{
  QElapsedTimer timer;
  timer.start();
  // Read once before the loop, so the caller gets the present state even with no time to wait.
  // After a timeout the shorter list is returned, and the caller's comparison reports what is
  // missing.
  QStringList files = documentFiles(user, log, event);
  while (files.size() < count && timer.elapsed() < timeoutMs)
  {
    QThread::msleep(20);
    files = documentFiles(user, log, event);
  }
  return files;
}

// The first entry of the recent-files list in the fixed profile's file.
QString firstRecentFile(const ProgramUser& user)
{
  QString fixedFile;
  QDirIterator it(user.path(QStringLiteral("config")), QStringList() << QStringLiteral("profile_fixed.xml"), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    fixedFile = it.next();
  // Without a profile file there is nothing to read, and the empty result fails the comparison in
  // the caller.
  if (fixedFile.isEmpty())
    return QString();
  CKrSettingsImpl::OnCreate();
  CKrSettingsImpl store(QSettings::UserScope, CKrString(fixedFile), false);
  const QString file = store.Read<QString>(L"Recent Files", L"File 1");
  // Made canonical while the file exists, for the same comparison as in documentFiles().
  return QFileInfo::exists(file) ? QFileInfo(file).canonicalFilePath() : file;
}

void terminate(QProcess& process)
{
  ::kill(pid_t(process.processId()), SIGTERM);
  // A failing ASSERT returns from this helper only, and the calling test goes on. The process must
  // have been started, since its id is the target of the signal.
  ASSERT_TRUE(process.waitForFinished(30000));
  EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
  EXPECT_EQ(128 + SIGTERM, process.exitCode());
}
} // namespace

TEST(ProgramRun, ADrawingOnTheCommandLineOpensAsTheActiveDocumentAndIsRemembered)
{
  ProgramUser user;
  const QString drawing = copyDrawing(user, QStringLiteral("site plan.dxf"));
  ASSERT_FALSE(drawing.isEmpty());
  QProcess process;
  process.setProcessEnvironment(user.environment(QStringLiteral("open"), false));
  process.start(kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo") << drawing);
  ASSERT_TRUE(process.waitForStarted(10000));
  ASSERT_TRUE(waitForDocument(user, QStringLiteral("open"), drawing, 60000))
      << user.log(QStringLiteral("open")).join(QLatin1Char('\n')).toStdString();
  // The list must hold this one drawing and nothing else, so an additional empty drawing made by
  // the start would fail here.
  EXPECT_EQ(QStringList() << drawing, documentFiles(user, QStringLiteral("open"), QStringLiteral("created")))
      << "the drawing opens in place of a new one";
  for (const QString& entry : user.entries(QStringLiteral("open"), QStringLiteral("document")))
  {
    if (entry.startsWith(QStringLiteral("activated\t")))
    {
      // Section 2 is what follows the second tab: "activated", the path, then the title. The title
      // is compared by its beginning, so text after the file name is allowed.
      EXPECT_TRUE(entry.section(QLatin1Char('\t'), 2).startsWith(QStringLiteral("site plan.dxf"))) << "the title";
    }
  }
  EXPECT_TRUE(user.entries(QStringLiteral("open"), QStringLiteral("messagebox")).isEmpty());

  // The recent-files list is read from the profile file on disc, so the program is ended through
  // its normal shutdown first.
  terminate(process);
  EXPECT_EQ(drawing, firstRecentFile(user));
  EXPECT_EQ(QStringList() << drawing, documentFiles(user, QStringLiteral("open"), QStringLiteral("destroyed")))
      << "the shutdown closes the drawing";
}

TEST(ProgramRun, ADrawingHandedToTheRunningInstanceOpensThere)
{
  ProgramUser user;
  QProcess first;
  first.setProcessEnvironment(user.environment(QStringLiteral("first"), false));
  first.start(kStage + QStringLiteral("/bin/ombrel"), QStringList() << QStringLiteral("-nologo"));
  ASSERT_TRUE(first.waitForStarted(10000));
  ASSERT_TRUE(user.waitFor(QStringLiteral("first"), QStringLiteral("idle"), 60000));
  // The new drawing of a start without one may come just after the first idle.
  EXPECT_EQ(1, waitForDocumentFiles(user, QStringLiteral("first"), QStringLiteral("created"), 1, 30000).size())
      << "a start without a drawing makes a new one";

  const QString drawing = copyDrawing(user, QStringLiteral("handed over.dxf"));
  QProcess second;
  second.setProcessEnvironment(user.environment(QStringLiteral("second"), true));
  // The second start ends with 0 once it has handed its drawing on. The activation is therefore
  // looked for in the log of the first.
  EXPECT_EQ(0, runToEnd(second, kStage + QStringLiteral("/bin/ombrel"), QStringList() << drawing));
  EXPECT_TRUE(waitForDocument(user, QStringLiteral("first"), drawing, 30000))
      << user.log(QStringLiteral("first")).join(QLatin1Char('\n')).toStdString();

  terminate(first);
  EXPECT_EQ(drawing, firstRecentFile(user));
}

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");

// The last file of that name below the user's configuration folder.
QString configFile(const ProgramUser& user, const QString& name)
{
  QString found;
  // QDir::System is included so that links whose target is missing are listed as well. If several
  // files match, the last one found is returned; if none does, the result is empty.
  QDirIterator it(user.path(QStringLiteral("config")), QStringList() << name, QDir::Files | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    found = it.next();
  return found;
}

// A first start that makes the user's profile files.
void seedProfile(const ProgramUser& user)
{
  QProcess seed;
  seed.setProcessEnvironment(user.environment(QStringLiteral("seed"), true));
  // A failure here ends only this helper. Callers then find no profile file through configFile()
  // and stop at their own check.
  ASSERT_EQ(0, runToEnd(seed, kProgram, QStringList() << QStringLiteral("-nologo")));
}

bool readsAsSettings(const QString& path)
{
  QFile file(path);
  QMap<QString, QVariant> values;
  // A file that parses but yields no values does not count, so an empty settings file fails too.
  return file.open(QIODevice::ReadOnly) && CKrSettingsImpl::ReadXmlFile(file, values) && !values.isEmpty();
}

QByteArray contentOf(const QString& path)
{
  QFile file(path);
  // A file that cannot be opened gives the same result as an empty one. The comparisons here are
  // with text that is not empty, so a missing file fails them.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
} // namespace

TEST(ProgramRun, AProfileFileBehindALinkIsWrittenThroughOnlyWhenItIsASettingsFile)
{
  // What the link that takes the place of the profile file leads to; it decides both the
  // preparation and the expected outcome.
  enum Target
  {
    kSettingsFile,
    kDecoy,
    kNothing
  };
  struct Case
  {
    const char* name;
    Target target;
  };
  const Case cases[] = {
      {"a settings file in a dotfile folder", kSettingsFile},
      {"a file of another kind", kDecoy},
      {"nothing", kNothing},
  };
  const QByteArray decoyText = "root:x:0:0:root:/root:/bin/sh\n";
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    seedProfile(user);
    const QString profileFile = configFile(user, QStringLiteral("profile.xml"));
    ASSERT_FALSE(profileFile.isEmpty());
    const QString target = user.path(QStringLiteral("home/dotfiles/profile.xml"));
    QDir().mkpath(QFileInfo(target).absolutePath());
    // Moved or removed, the profile file leaves its name free in every case; QFile::link would
    // fail on a name that is taken. The settings file keeps its real content at the new place.
    if (c.target == kSettingsFile)
      ASSERT_TRUE(QFile::rename(profileFile, target));
    else
      ASSERT_TRUE(QFile::remove(profileFile));
    // The decoy is closed at the end of this block, so its text is on disc before the program
    // runs.
    if (c.target == kDecoy)
    {
      QFile decoy(target);
      ASSERT_TRUE(decoy.open(QIODevice::WriteOnly));
      decoy.write(decoyText);
    }
    // The link lies at the profile's usual path and points to the target. In the case of nothing,
    // the target does not exist and the link dangles.
    ASSERT_TRUE(QFile::link(target, profileFile));

    QProcess run;
    run.setProcessEnvironment(user.environment(QStringLiteral("run"), true));
    EXPECT_EQ(0, runToEnd(run, kProgram, QStringList() << QStringLiteral("-nologo")));
    EXPECT_EQ(1, user.entries(QStringLiteral("run"), QStringLiteral("idle")).size());
    const QStringList boxes = user.entries(QStringLiteral("run"), QStringLiteral("messagebox"));
    // Common to all three: after the start, the profile's usual path leads to readable settings,
    // whether through the link or as a file of its own.
    EXPECT_TRUE(readsAsSettings(profileFile));
    switch (c.target)
    {
      case kSettingsFile:
        EXPECT_TRUE(QFileInfo(profileFile).isSymLink()) << "the link stays";
        EXPECT_TRUE(readsAsSettings(target));
        EXPECT_TRUE(boxes.isEmpty());
        break;
      // The bytes are expected in two places, unchanged in the target and as a copy beside the
      // profile, and the box has to name the profile's path.
      case kDecoy:
        EXPECT_FALSE(QFileInfo(profileFile).isSymLink()) << "a file of the profile's own replaces the link";
        EXPECT_EQ(decoyText, contentOf(target)) << "the file the link pointed to is left alone";
        EXPECT_EQ(decoyText, contentOf(profileFile + QStringLiteral(".bad")));
        ASSERT_EQ(1, boxes.size());
        EXPECT_TRUE(boxes.front().contains(profileFile)) << boxes.front().toStdString();
        break;
      // A dangling link counts as a missing profile and not as a damaged one, so neither a .bad
      // file nor a box is expected.
      case kNothing:
        EXPECT_FALSE(QFileInfo(profileFile).isSymLink());
        EXPECT_FALSE(QFileInfo::exists(target)) << "nothing is made where the link pointed";
        EXPECT_FALSE(QFileInfo::exists(profileFile + QStringLiteral(".bad")));
        EXPECT_TRUE(boxes.isEmpty());
        break;
    }
  }
}

TEST(ProgramRun, ADamagedBackupCopyIsRepairedFromTheProfileOnce)
{
  ProgramUser user;
  seedProfile(user);
  const QString copyFile = configFile(user, QStringLiteral("profile_copy.xml"));
  ASSERT_FALSE(copyFile.isEmpty());
  {
    QFile copy(copyFile);
    ASSERT_TRUE(copy.open(QIODevice::WriteOnly | QIODevice::Truncate));
    copy.write("not a settings file");
  }
  // One number for each start: how many lines of its error output mention the path of the backup
  // copy.
  std::vector<int> warnings;
  // The first start has to repair the copy. The second shows that the repair lasts, since it must
  // find nothing to report.
  for (int start = 0; start < 2; ++start)
  {
    SCOPED_TRACE(start);
    QProcess run;
    run.setProcessEnvironment(user.environment(QStringLiteral("run"), true));
    EXPECT_EQ(0, runToEnd(run, kProgram, QStringList() << QStringLiteral("-nologo")));
    const QStringList lines = QString::fromLocal8Bit(run.readAllStandardError()).split(QLatin1Char('\n'));
    warnings.push_back(lines.filter(copyFile).size());
    EXPECT_TRUE(readsAsSettings(copyFile)) << "written again from the profile";
  }
  EXPECT_EQ((std::vector<int>{1, 0}), warnings) << "reported once";
  EXPECT_EQ(QByteArray("not a settings file"), contentOf(copyFile + QStringLiteral(".bad")));
  // A second kept copy would mean that the repaired file was judged damaged again.
  EXPECT_FALSE(QFileInfo::exists(copyFile + QStringLiteral(".bad.1")));
  CKrSettingsImpl::OnCreate();
  CKrSettingsImpl main(QSettings::UserScope, CKrString(configFile(user, QStringLiteral("profile.xml"))), false);
  CKrSettingsImpl copy(QSettings::UserScope, CKrString(copyFile), false);
  // The same name in both files shows that the copy was rebuilt from this profile and not merely
  // filled with some readable settings.
  EXPECT_EQ(main.Read<QString>(L"profile", L"name"), copy.Read<QString>(L"profile", L"name"));
}

TEST(ProgramRun, TheConfigurationPathBoxIsAnsweredUnderTheHooksAndASignalEndsItThroughTheShutdown)
{
  struct Case
  {
    const char* name;
    bool shown;  // shown for real, and SIGTERM sent while it is
  };
  const Case cases[] = {{"answered by the test hooks", false}, {"SIGTERM while it is shown", true}};
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    // A file where the product's configuration folder belongs blocks it for every user.
    QFile blocker(user.path(QStringLiteral("config/Ombrel")));
    // Opening for writing creates the empty file. A folder of that name can then not be made,
    // because the name is taken.
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QProcess process;
    QProcessEnvironment env = user.environment(QStringLiteral("box"), true);
    if (c.shown)
      env.insert(QStringLiteral("OMBREL_TEST_SHOW_BOXES"), QStringLiteral("1"));
    process.setProcessEnvironment(env);
    process.start(kProgram, QStringList() << QStringLiteral("-nologo"));
    ASSERT_TRUE(process.waitForStarted(10000));
    if (c.shown)
    {
      // The log entry shows that the box has been reached. An earlier signal would test the end of
      // a start that had not come to the box yet.
      ASSERT_TRUE(user.waitFor(QStringLiteral("box"), QStringLiteral("messagebox"), 60000));
      ::kill(pid_t(process.processId()), SIGTERM);
    }
    // The result is kept until a hanging program has been killed, so that a failure leaves no
    // process behind.
    const bool finished = process.waitForFinished(60000);
    if (!finished)
    {
      process.kill();
      process.waitForFinished();
    }
    ASSERT_TRUE(finished) << "the box does not wait for ever";
    EXPECT_EQ(QProcess::NormalExit, process.exitStatus());
    // The code is 1 in both cases. Even when SIGTERM ends the box, the failed start decides the
    // code and not the 143 of a signalled instance.
    EXPECT_EQ(1, process.exitCode()) << "the start cannot go on";
    const QStringList boxes = user.entries(QStringLiteral("box"), QStringLiteral("messagebox"));
    ASSERT_EQ(1, boxes.size());
    EXPECT_TRUE(boxes.front().startsWith(QStringLiteral("Configuration path error\t"))) << boxes.front().toStdString();
    EXPECT_TRUE(boxes.front().contains(blocker.fileName())) << boxes.front().toStdString();
  }
}

// One race: kStarts starts at the same moment in one home.
void raceOfStarts(int kStarts)
{
  ProgramUser user;
  QStringList drawings;
  // QProcess can be neither copied nor moved, so the vector holds pointers. Each start also writes
  // a log of its own, race0, race1 and so on, which later shows which of them opened what.
  std::vector<std::unique_ptr<QProcess>> starts;
  for (int i = 0; i < kStarts; ++i)
  {
    drawings << copyDrawing(user, QStringLiteral("race %1.dxf").arg(i));
    starts.push_back(std::make_unique<QProcess>());
    starts.back()->setProcessEnvironment(user.environment(QStringLiteral("race%1").arg(i), false));
  }
  // Each start waits at a gate that opens for all of them at once.
  const QString gate = user.path(QStringLiteral("gate"));
  // The shell gets the gate as $0, and the program with its arguments as "$@". It loops without
  // sleeping until the gate exists, so the starts follow its appearance as closely as possible,
  // and exec keeps the process id for the later signal.
  for (int i = 0; i < kStarts; ++i)
    starts[size_t(i)]->start(QStringLiteral("/bin/sh"),
                             QStringList() << QStringLiteral("-c")
                                           << QStringLiteral("while [ ! -e \"$0\" ]; do :; done; exec \"$@\"")
                                           << gate << kProgram << QStringLiteral("-nologo") << drawings[i]);
  // All shells must be running before the gate is made; a shell that came later would miss the
  // race.
  for (const auto& start : starts)
    ASSERT_TRUE(start->waitForStarted(10000));
  QFile(gate).open(QIODevice::WriteOnly);

  // Every start but one hands over and ends by itself.
  QElapsedTimer clock;
  clock.start();
  int finished = 0;
  while (clock.elapsed() < 120000)
  {
    // Counted anew on each round. A process that is still running gets up to 50 ms in
    // waitForFinished(), which also lets QProcess notice its end, so a round over six of them
    // takes at most about 300 ms. The wait ends as soon as all but one are done.
    finished = 0;
    for (const auto& start : starts)
      finished += start->state() == QProcess::NotRunning || start->waitForFinished(50) ? 1 : 0;
    if (finished >= kStarts - 1)
      break;
  }
  // Exactly one may remain. With six starts, six finished would mean that no instance stayed, and
  // fewer than five that some ran side by side.
  ASSERT_EQ(kStarts - 1, finished);
  int running = -1;
  for (int i = 0; i < kStarts; ++i)
  {
    QProcess& start = *starts[size_t(i)];
    if (start.state() != QProcess::NotRunning)
    {
      running = i;
      continue;
    }
    EXPECT_EQ(QProcess::NormalExit, start.exitStatus()) << i;
    EXPECT_EQ(0, start.exitCode()) << i;
  }
  ASSERT_GE(running, 0);
  const QString log = QStringLiteral("race%1").arg(running);
  QStringList opened = waitForDocumentFiles(user, log, QStringLiteral("created"), kStarts, 60000);
  // The order in which the drawings arrive is left to chance, so both lists are sorted. They are
  // compared whole, so a drawing opened twice shows as a difference.
  opened.sort();
  QStringList expected = drawings;
  expected.sort();
  EXPECT_EQ(expected.join(QLatin1Char('\n')).toStdString(), opened.join(QLatin1Char('\n')).toStdString())
      << "every drawing opens once, in the one instance; its log:\n"
      << user.log(log).join(QLatin1Char('\n')).toStdString();
  // The starts that ended must not have created a document themselves before handing over.
  for (int i = 0; i < kStarts; ++i)
  {
    if (i != running)
    {
      EXPECT_TRUE(documentFiles(user, QStringLiteral("race%1").arg(i), QStringLiteral("created")).isEmpty()) << i;
    }
  }

  // A start after the race hands over to the instance that stayed.
  const QString next = copyDrawing(user, QStringLiteral("after the race.dxf"));
  QProcess after;
  after.setProcessEnvironment(user.environment(QStringLiteral("after"), true));
  EXPECT_EQ(0, runToEnd(after, kProgram, QStringList() << next));
  EXPECT_TRUE(waitForDocument(user, log, next, 60000)) << user.log(log).join(QLatin1Char('\n')).toStdString();
  terminate(*starts[size_t(running)]);

  // Once it has ended, the next start claims the instance and opens its drawing itself.
  QProcess again;
  again.setProcessEnvironment(user.environment(QStringLiteral("again"), true));
  EXPECT_EQ(0, runToEnd(again, kProgram, QStringList() << QStringLiteral("-nologo") << next));
  // This start has already ended, so its log is complete and can be checked without waiting.
  EXPECT_TRUE(documentFiles(user, QStringLiteral("again"), QStringLiteral("activated")).contains(next))
      << user.log(QStringLiteral("again")).join(QLatin1Char('\n')).toStdString();
}

TEST(ProgramRun, SimultaneousStartsLeaveOneInstanceThatOpensEveryDrawingOnce)
{
  // A lost race shows only now and then: a few rounds with several starts each.
  for (int round = 0; round < 3; ++round)
  {
    SCOPED_TRACE(round);
    raceOfStarts(6);
  }
}

TEST(ProgramRun, RelativeDrawingsOfAHandOverAreTheSendersOwn)
{
  ProgramUser user;
  QDir().mkpath(user.path(QStringLiteral("running")));
  QDir().mkpath(user.path(QStringLiteral("sender/sub")));
  // plan.dxf exists beside the running instance and beside the sender, so a relative name resolved
  // in the wrong folder would still open a drawing, just not the right one.
  for (const char* name : {"running/plan.dxf", "running/only here.dxf", "sender/plan.dxf", "sender/sub/detail.dxf"})
    copyDrawing(user, QString::fromLatin1(name));

  QProcess first;
  first.setProcessEnvironment(user.environment(QStringLiteral("first"), false));
  first.setWorkingDirectory(user.path(QStringLiteral("running")));
  first.start(kProgram, QStringList() << QStringLiteral("-nologo"));
  ASSERT_TRUE(first.waitForStarted(10000));
  ASSERT_TRUE(user.waitFor(QStringLiteral("first"), QStringLiteral("idle"), 60000));

  struct Case
  {
    QStringList arguments;
    const char* expected;  // below the user's folder
  };
  // The first name exists in both folders and must give the sender's file. The second follows an
  // option and has a "." step in its path, which must be gone from the result. The third exists
  // only beside the running instance, so it must be reported under the sender's path.
  const Case cases[] = {
      {{QStringLiteral("plan.dxf")}, "sender/plan.dxf"},
      {{QStringLiteral("-d"), QStringLiteral("sub/./detail.dxf")}, "sender/sub/detail.dxf"},
      {{QStringLiteral("only here.dxf")}, "sender/only here.dxf"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
    QProcess second;
    second.setProcessEnvironment(user.environment(QStringLiteral("second"), true));
    // The working directory is what the relative names refer to, and it differs from that of the
    // first instance on purpose.
    second.setWorkingDirectory(user.path(QStringLiteral("sender")));
    EXPECT_EQ(0, runToEnd(second, kProgram, c.arguments));
    // The log of the first instance runs on through all cases. The waits below, for this case's
    // own path, are what tie the result to the case.
    ASSERT_TRUE(user.waitFor(QStringLiteral("first"), QStringLiteral("handover"), 30000));
    const QString expected = user.path(QString::fromLatin1(c.expected));
    if (QFileInfo::exists(expected))
    {
      EXPECT_TRUE(waitForDocument(user, QStringLiteral("first"), QFileInfo(expected).canonicalFilePath(), 30000))
          << user.log(QStringLiteral("first")).join(QLatin1Char('\n')).toStdString();
    }
    else
    {
      // The sender's name of a file it does not have is reported, not taken for the one beside the running instance.
      QElapsedTimer clock;
      clock.start();
      // Only a box that contains the full path below the sender's folder counts; boxes about other
      // files do not end the wait.
      while (clock.elapsed() < 30000 &&
             user.entries(QStringLiteral("first"), QStringLiteral("messagebox")).filter(expected).isEmpty())
        QThread::msleep(20);
      EXPECT_FALSE(user.entries(QStringLiteral("first"), QStringLiteral("messagebox")).filter(expected).isEmpty())
          << user.log(QStringLiteral("first")).join(QLatin1Char('\n')).toStdString();
    }
  }
  // Checked over the whole run: no document may have been created from the folder of the running
  // instance, whichever case caused it.
  for (const QString& file : documentFiles(user, QStringLiteral("first"), QStringLiteral("created")))
    EXPECT_FALSE(file.startsWith(user.path(QStringLiteral("running")))) << file.toStdString();
  terminate(first);
}
