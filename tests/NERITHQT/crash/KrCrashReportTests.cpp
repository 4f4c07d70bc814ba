// The crash call-back's files: the histories, the variables, one file per
// drawing and the test description, written from what the fakes hold.
#include "CrashFakes.h"

#include "crash/KrCrashReport.h"

#include <maker/KrCrashRpt.h>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QThread>
#include <QXmlStreamReader>

namespace
{
// The marker for an absent file keeps it apart from an empty one; the check for an empty history
// further down relies on that.
QString readText(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
}

// Sets the length without writing content, enough for tests that look at the size alone. A failed
// assertion leaves this helper but not the calling test.
void writeBytes(const QString& path, qint64 size)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  ASSERT_TRUE(file.resize(size));
}

// A units formatter is only handed on; the fake records do not read it.
CKrUnitsFormatter* someFormatter()
{
  // The address of a static variable serves as a pointer that is not null and stays valid. Nothing
  // may dereference it as a formatter.
  static int formatter;
  return reinterpret_cast<CKrUnitsFormatter*>(&formatter);
}

// The files the call-back registered since the mark.
std::vector<CKrCrashFile> filesSince(size_t mark)
{
  // The crash manager is shared by the whole process and its list still holds files of earlier
  // tests, so a test looks just at those behind its mark. The minimum keeps the start inside the
  // list if it is shorter than the mark.
  const std::vector<CKrCrashFile>& all = GetCrashManager()->GetFiles();
  return std::vector<CKrCrashFile>(all.begin() + std::min(mark, all.size()), all.end());
}

// Gives each test its own folders and a hub whose profile points to them. A test adds documents,
// calls run() and compares the files on disk, the newly registered files and the count of
// emergency saves.
class CrashReport : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    // These paths end with a slash because file names are appended directly; m_tmp has none, since
    // it becomes TMPDIR and its users add the separator.
    m_log = m_dir.path() + "/log/";
    m_temp = m_dir.path() + "/temp/";
    m_drawings = m_dir.path() + "/drawings/";
    m_tmp = m_dir.path() + "/tmp";
    for (const QString& folder : {m_log, m_temp, m_drawings, m_tmp})
      ASSERT_TRUE(QDir().mkpath(folder));
    // The environment belongs to the process, so the old value is kept for TearDown; otherwise
    // later tests would look for temporary files in a deleted folder.
    m_oldTmp = qgetenv("TMPDIR");
    qputenv("TMPDIR", m_tmp.toUtf8());
    hub.profiles.profile.files.logPath = CKrString(m_log);
    hub.profiles.profile.files.tempPath = CKrString(m_temp);
    m_mark = GetCrashManager()->GetFiles().size();
  }
  void TearDown() override { qputenv("TMPDIR", m_oldTmp); }

  int run(bool outOfMemory = false)
  {
    // The emergency save is replaced by a counter, so a test learns whether the questions would
    // have come without any being shown.
    return CKrCrashReport(outOfMemory, [this] { ++emergencySaves; }).Run();
  }
  bool makeTestFolder() { return QDir().mkpath(m_tmp + "/NerithATF"); }
  QString crashXml() const { return m_tmp + "/NerithATF/crash.xml"; }

  FakeHub hub;
  // Declared after the hub on purpose: members are destroyed in reverse order, so the registration
  // ends while the hub still exists.
  HubScope registered{&hub};
  int emergencySaves = 0;
  QTemporaryDir m_dir;
  QString m_log, m_temp, m_drawings, m_tmp;
  QByteArray m_oldTmp;
  size_t m_mark = 0;
};
}

TEST_F(CrashReport, WritesTheHistoriesTheVariablesAndOneFilePerDrawing)
{
  // 1572864 bytes divided by 1048576 give the 1.5 MB expected below. The name has two dots to show
  // where it is cut: "plan" ends at the first, the extension "dxf" starts after the last.
  writeBytes(m_drawings + "plan.v2.dxf", 1572864);
  FakeHistory history;
  history.records.push_back(std::make_unique<FakeRecord>("LINE 0,0 10,10"));
  history.records.push_back(std::make_unique<FakeRecord>("CIRCLE 5,5 2"));
  FakeDocument* plan = hub.documents.add(m_drawings + "plan.v2.dxf");
  plan->history = &history;
  hub.documents.databaseOf(0)->formatter = someFormatter();
  // This file does not exist on disk, which must give a size of 0 MB and not stop the report.
  hub.documents.add(m_drawings + "missing.dwg");
  hub.host.language = 3;
  hub.host.debugMode = 16;
  hub.host.displayOptions = 65536;
  // A negative value checks that the variable is printed with its sign.
  hub.host.devOptions = -1;

  EXPECT_EQ(run(), 1);

  EXPECT_EQ(readText(m_log + "history.txt"), "LINE 0,0 10,10\nCIRCLE 5,5 2\n");
  EXPECT_EQ(readText(m_log + "variables.txt"), QStringLiteral("System locale: %1\nLANGUAGE = 3\nDEBUGMODE = 16\n"
                                                              "DISPLAYOPTIONS = 65536\nDEVOPTIONS = -1\n")
                                                   .arg(QLocale::system().name()));
  EXPECT_EQ(readText(m_temp + "plan.txt"), "File Name : plan\n"
                                           "File Path : " + m_drawings + "plan.v2.dxf\n"
                                           "File Extension : dxf\n"
                                           "File Version: AC1032\n"
                                           "File SavedByVersion: AC1032\n"
                                           "File Size : 1.5 MB\n"
                                           "Was Active : True\n"
                                           "History : \n"
                                           "LINE 0,0 10,10\nCIRCLE 5,5 2\n");
  // No units formatter: the file ends after the history line.
  EXPECT_EQ(readText(m_temp + "missing.txt"), "File Name : missing\n"
                                              "File Path : " + m_drawings + "missing.dwg\n"
                                              "File Extension : dwg\n"
                                              "File Version: AC1032\n"
                                              "File SavedByVersion: AC1032\n"
                                              "File Size : 0 MB\n"
                                              "Was Active : False\n"
                                              "History : \n");
  const std::vector<CKrCrashFile> files = filesSince(m_mark);
  // One history, two drawings and the variables, registered in that order; the indices below
  // depend on it.
  ASSERT_EQ(files.size(), 4u);
  EXPECT_EQ(files[0].path.toQString(), m_log + "history.txt");
  EXPECT_EQ(files[0].description, L"Application's command history");
  EXPECT_EQ(files[1].path.toQString(), m_temp + "plan.txt");
  EXPECT_EQ(files[1].description, L"command history");
  EXPECT_EQ(files[2].path.toQString(), m_temp + "missing.txt");
  EXPECT_EQ(files[3].path.toQString(), m_log + "variables.txt");
  EXPECT_EQ(files[3].description, L"Application's variables");
  EXPECT_EQ(emergencySaves, 1);
  // The test did not create the NerithATF folder, so no description may appear.
  EXPECT_FALSE(QFile::exists(crashXml()));
}

TEST_F(CrashReport, DrawingsOfTheSameBaseNameShareOneFileTheLaterWins)
{
  QDir().mkpath(m_drawings + "a");
  QDir().mkpath(m_drawings + "b");
  hub.documents.add(m_drawings + "a/plan.dwg");
  hub.documents.add(m_drawings + "b/plan.dxf");
  // A document without a drawing adds neither a file nor an entry, so the count below stays at
  // four.
  hub.documents.documents.push_back(FakeDocument::create(nullptr)); // no drawing: skipped
  run();
  EXPECT_TRUE(readText(m_temp + "plan.txt").contains("File Path : " + m_drawings + "b/plan.dxf\n"));
  const std::vector<CKrCrashFile> files = filesSince(m_mark);
  ASSERT_EQ(files.size(), 4u);
  // Both drawings are registered although they share plan.txt, so the list names the same path
  // twice while the file holds the second drawing.
  EXPECT_EQ(files[1].path, files[2].path);
}

TEST_F(CrashReport, TheTestDescriptionNamesTheActiveCommandEscaped)
{
  ASSERT_TRUE(makeTestFolder());
  FakeCommandContext context;
  // Covers the five characters XML reserves and a control character that XML 1.0 does not allow
  // even as an entity. That one has to be replaced, here by U+FFFD, which is EF BF BD in UTF-8.
  context.command = L"<LINE & \"ARC\" 'x'>\x01";
  hub.documents.add(m_drawings + "a.dwg")->context = &context;
  run();
  const QString xml = readText(crashXml());
  // Start and end are compared exactly, leaving out just the time, which differs from run to run.
  EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<crash_report written_by=\"CKrApplication::CrashCallback()\">\n<time>"))
      << xml.toStdString();
  EXPECT_TRUE(xml.endsWith("</time>\n<active_command>&lt;LINE &amp; &quot;ARC&quot; &apos;x&apos;&gt;\xEF\xBF\xBD"
                           "</active_command>\n</crash_report>\n"))
      << xml.toStdString();

  // Parsing the text again proves that it is well formed and that the escaping can be undone: the
  // reader must return the command as it was set, apart from the replaced character.
  QXmlStreamReader reader(xml);
  QString command, time;
  while (!reader.atEnd())
  {
    if (reader.readNext() != QXmlStreamReader::StartElement)
      continue;
    if (reader.name() == QLatin1String("active_command"))
      command = reader.readElementText();
    else if (reader.name() == QLatin1String("time"))
      time = reader.readElementText();
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_EQ(command, QStringLiteral("<LINE & \"ARC\" 'x'>") + QChar(0xFFFD));
  EXPECT_TRUE(QDateTime::fromString(time, "yyyy-MM-dd hh:mm:ss.zzz").isValid()) << time.toStdString();
}

TEST_F(CrashReport, TheActiveCommandElementFollowsTheActiveDocumentAndItsContext)
{
  ASSERT_TRUE(makeTestFolder());
  FakeCommandContext idle;
  // No active document: no element, and an empty history.
  hub.documents.add(m_drawings + "a.dwg")->context = &idle;
  // add() has made the document active, so this has to be undone to get the first case.
  hub.documents.active = nullptr;
  run();
  EXPECT_FALSE(readText(crashXml()).contains("active_command"));
  // The history file is still written, just empty; a file that was not written would read as the
  // marker text.
  EXPECT_EQ(readText(m_log + "history.txt"), "");
  // Active, no command running: an empty element.
  hub.documents.active = hub.documents.documents[0].get();
  // The reports of one test write to the same path, so each check sees the result of the latest
  // run.
  run();
  EXPECT_TRUE(readText(crashXml()).contains("\n<active_command></active_command>\n"));
  // Active without a command context: no element.
  hub.documents.documents[0]->context = nullptr;
  run();
  EXPECT_FALSE(readText(crashXml()).contains("active_command"));
}

TEST_F(CrashReport, ATestFolderThatIsNoFolderGetsNoDescription)
{
  // First case: the name is taken by an ordinary file, which must still be one after the report.
  QFile plain(m_tmp + "/NerithATF");
  ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
  plain.close();
  run();
  EXPECT_TRUE(QFileInfo(m_tmp + "/NerithATF").isFile());
  ASSERT_TRUE(QFile::remove(m_tmp + "/NerithATF"));
  // Second case: a link to a real folder. It could be written through, so the check looks for
  // crash.xml in the folder it points to. The plain file had to go first, as a link cannot take an
  // existing name.
  ASSERT_TRUE(QFile::link(m_temp, m_tmp + "/NerithATF"));
  run();
  EXPECT_FALSE(QFile::exists(m_temp + "crash.xml"));
}

TEST_F(CrashReport, OutOfMemoryReleasesMemoryFirstAndAsksNothing)
{
  FakeGsModel model;
  hub.documents.add(m_drawings + "a.dwg");
  hub.documents.databaseOf(0)->gsModel = &model;
  // This drawing has no graphics model and the next document has no drawing; releasing memory has
  // to pass over both.
  hub.documents.add(m_drawings + "b.dwg");
  hub.documents.documents.push_back(FakeDocument::create(nullptr));
  hub.host.rasterPreview = true;
  run(true);
  // The preview is switched off for the report and put back afterwards, which takes exactly two
  // settings.
  EXPECT_EQ(hub.host.rasterPreviewSettings, (std::vector<bool>{false, true}));
  EXPECT_TRUE(hub.host.rasterPreview);
  EXPECT_EQ(model.releases, 1);
  EXPECT_EQ(emergencySaves, 0);
  EXPECT_TRUE(QFile::exists(m_log + "history.txt"));
  EXPECT_TRUE(QFile::exists(m_temp + "a.txt"));
}

TEST_F(CrashReport, FilesThatCannotBeOpenedAreLeftOutAndTheRestIsWritten)
{
  // The folder is missing and is not created, so both files meant for it, the history and the
  // variables, drop out and the drawing's file alone is registered.
  hub.profiles.profile.files.logPath = CKrString(m_dir.path() + "/no such folder/");
  hub.documents.add(m_drawings + "a.dwg");
  run();
  EXPECT_TRUE(QFile::exists(m_temp + "a.txt"));
  const std::vector<CKrCrashFile> files = filesSince(m_mark);
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].path.toQString(), m_temp + "a.txt");
  EXPECT_EQ(emergencySaves, 1);
}

TEST_F(CrashReport, WithoutAProfileTheFilesGoToTheUsersOwnCrashFolder)
{
  const QByteArray oldData = qgetenv("XDG_DATA_HOME");
  // Moves the user's data folder below the test directory before the report asks for it, so the
  // fallback folder is not created in the real one.
  qputenv("XDG_DATA_HOME", (m_dir.path() + "/data").toUtf8());
  hub.hasProfiles = false;
  hub.hasHost = false;
  run();
  const QString folder = CKrCrashManager::FallbackFolder().toQString();
  EXPECT_TRUE(folder.startsWith(m_dir.path() + "/data/")) << folder.toStdString();
  EXPECT_TRUE(folder.endsWith("/CrashReports/")) << folder.toStdString();
  // The mask selects read access for the group and for others; zero means neither may read the
  // reports.
  EXPECT_EQ(QFileInfo(folder).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);
  EXPECT_TRUE(QFile::exists(folder + "history.txt"));
  // The variables are not known without the host application services.
  EXPECT_EQ(readText(folder + "variables.txt"), QStringLiteral("System locale: %1\n").arg(QLocale::system().name()));
  qputenv("XDG_DATA_HOME", oldData);
}

// The questions of the emergency save are dialogs, which need the GUI thread:
// a crash of another thread writes the files and asks nothing.
TEST_F(CrashReport, ACrashOfAnotherThreadWritesTheFilesAndAsksNothing)
{
  hub.documents.add(m_drawings + "a.dwg");
  std::unique_ptr<QThread> thread(QThread::create([this] { run(); }));
  thread->start();
  // Waiting ends the thread before its files and the counter are read, so neither needs a lock.
  thread->wait();
  EXPECT_TRUE(QFile::exists(m_log + "history.txt"));
  EXPECT_TRUE(QFile::exists(m_temp + "a.txt"));
  EXPECT_EQ(emergencySaves, 0);
}

// Where the main thread never took the report up, the thread that crashed
// writes the copies that ask nothing; on the GUI thread the questions come.
TEST_F(CrashReport, OffTheGuiThreadTheSaveThatAsksNothingRuns)
{
  int unattended = 0;
  auto report = [this, &unattended] {
    // The third argument is the save that asks nothing. Both saves are counted separately, so the
    // test sees which one was chosen.
    return CKrCrashReport(false, [this] { ++emergencySaves; }, [&unattended] { ++unattended; }).Run();
  };
  std::unique_ptr<QThread> thread(QThread::create(report));
  thread->start();
  thread->wait();
  EXPECT_EQ(emergencySaves, 0);
  EXPECT_EQ(unattended, 1);
  // The same report on the main thread takes the other path: the save with questions goes from 0
  // to 1 and the unattended count stays at 1.
  report();
  EXPECT_EQ(emergencySaves, 1);
  EXPECT_EQ(unattended, 1);
}

TEST(CrashReportTexts, FileSizesInMegabytes)
{
  const struct
  {
    qint64 bytes;
    // Results have six significant digits: 3000000000 / 1048576 = 2861.0229 becomes 2861.02, and a
    // single byte falls into exponent form. A size of -1 is passed on as it is; dividing it would
    // give -9.53674e-07.
    const char* text;
  } cases[] = {{0, "0"}, {1572864, "1.5"}, {1048576, "1"}, {1, "9.53674e-07"}, {3000000000LL, "2861.02"}, {-1, "-1"}};
  for (const auto& c : cases)
    EXPECT_EQ(CKrCrashReport::FileSizeText(c.bytes), QString::fromLatin1(c.text)) << c.bytes;
}
