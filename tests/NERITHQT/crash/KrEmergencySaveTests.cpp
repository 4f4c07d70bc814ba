// The emergency save: the names of the recovery copies (always DXF), one
// question per drawing, the copies written as DXF without touching the
// drawing and listed for the next start, the closing message that tells the
// truth about the copies; and the copies of changed drawings on termination.
#include "CrashFakes.h"

#include "crash/KrEmergencySave.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbLine.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
const QDate kDate(2016, 5, 3);
// A folder that exists but takes no new file, whoever runs the test.
const QString kNoFilesFolder = QStringLiteral("/proc/");

void touch(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

QByteArray readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void addLine(OdDbDatabase* db)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(0, 0, 0));
  line->setEndPoint(OdGePoint3d(10, 5, 0));
  OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().openObject(OdDb::kForWrite));
  ms->appendOdDbEntity(line);
}

// A complete DXF file holding one line.
void expectDxfWithALine(const QString& path)
{
  const QByteArray text = readAll(path);
  EXPECT_TRUE(text.trimmed().startsWith("0\nSECTION") || text.startsWith("  0\r\nSECTION")) << path.toStdString();
  EXPECT_TRUE(text.trimmed().endsWith("EOF")) << path.toStdString();
  EXPECT_TRUE(text.contains("\nLINE")) << path.toStdString();
}

class EmergencySave : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(m_dir.isValid());
    m_folder = m_dir.path() + "/drawings/";
    m_fallback = m_dir.path() + "/fallback/";
    QDir().mkpath(m_folder);
    QDir().mkpath(m_fallback);
    hub.profiles.profile.files.drawingsPath = {CKrString(m_fallback), CKrString(m_dir.path() + "/second/")};
    m_list = CKrRecoveryList(m_dir.path() + "/data/recovery.lst");
  }
  QString today(const QString& name) const
  {
    return QString(name).replace("DATE", QDate::currentDate().toString(Qt::ISODate));
  }

  QTemporaryDir m_dir;
  QString m_folder, m_fallback;
  CKrRecoveryList m_list;
  FakeHub hub;
};
}

TEST_F(EmergencySave, RecoveryNames)
{
  const struct
  {
    const char* name;
    const char* file;     // below the drawings folder, or absolute when it starts with "/"
    const char* expected; // below the drawings folder; "@" for the fallback folder
  } cases[] = {
      {"plain", "plan.dwg", "plan_recover_2016-05-03.dxf"},
      {"a DXF drawing", "plan.dxf", "plan_recover_2016-05-03.dxf"},
      {"two dots", "a.b.dwg", "a.b_recover_2016-05-03.dxf"},
      {"no suffix", "plan", "plan_recover_2016-05-03.dxf"},
      {"missing folder", "nowhere/plan.dwg", "@plan_recover_2016-05-03.dxf"},
      {"relative name", "", "@Drawing1_recover_2016-05-03.dxf"},
  };
  for (const auto& c : cases)
  {
    const QString file = *c.file ? m_folder + c.file : QStringLiteral("Drawing1.dwg");
    QString expected = QString::fromLatin1(c.expected);
    expected = expected.startsWith('@') ? m_fallback + expected.mid(1) : m_folder + expected;
    EXPECT_EQ(CKrEmergencySave::RecoveryName(file, m_fallback, kDate), expected) << c.name;
  }
  EXPECT_EQ(CKrEmergencySave::RecoveryName(m_folder + "nowhere/plan.dwg", QString(), kDate), QString());
}

TEST_F(EmergencySave, TakenNamesMoveTheCopyToTheNextCounter)
{
  for (const char* taken : {"plan_recover_2016-05-03.dxf", "plan_recover_0_2016-05-03.dxf", "plan_recover_1_2016-05-03.dxf"})
    touch(m_folder + taken);
  EXPECT_EQ(CKrEmergencySave::RecoveryName(m_folder + "plan.dwg", m_fallback, kDate),
            m_folder + "plan_recover_2_2016-05-03.dxf");
}

TEST_F(EmergencySave, OneQuestionPerDrawingAndACopyForEachYes)
{
  hub.documents.add(m_folder + "plan.dwg");
  hub.documents.documents.push_back(FakeDocument::create(nullptr)); // no drawing: no question
  hub.documents.add(m_folder + "site.dxf");
  hub.answers = {CKrSystemServices::kIdYes, CKrSystemServices::kIdNo};
  addLine(hub.documents.databaseOf(0));

  CKrEmergencySave::SaveAll(&hub, m_list);

  ASSERT_EQ(hub.boxes.size(), 3u);
  const QString copy = today(m_folder + "plan_recover_DATE.dxf");
  EXPECT_EQ(hub.boxes[0].title, "TestCAD Alert");
  EXPECT_EQ(hub.boxes[0].flags, 20u);
  EXPECT_EQ(hub.boxes[0].text,
            "The program must close. Before the program closes, you can try to save changes in:\n\n" + copy +
                "\n\nAny changes that are saved are those prior to the last command you used.\n\n"
                "Do you want to try to save changes?");
  EXPECT_TRUE(hub.boxes[1].text.contains(today(m_folder + "site_recover_DATE.dxf")));
  EXPECT_EQ(hub.boxes[2].text, "Saving Completed. TestCAD will now create a crash report.");
  EXPECT_EQ(hub.boxes[2].flags, 16u);
  EXPECT_EQ(hub.boxes[2].title, "TestCAD Alert");

  FakeDatabase* plan = hub.documents.databaseOf(0);
  expectDxfWithALine(copy);
  EXPECT_FALSE(QFile::exists(copy + ".tmp"));
  // The drawing keeps its own name and is not saved through its own path.
  EXPECT_EQ(plan->fileData->GetFileName().toQString(), m_folder + "plan.dwg");
  EXPECT_TRUE(plan->savedNames.empty());
  EXPECT_FALSE(QFile::exists(today(m_folder + "site_recover_DATE.dxf")));

  // Only the copy written is listed for the next start.
  const QVector<CKrRecoveryList::Entry> listed = m_list.Entries();
  ASSERT_EQ(listed.size(), 1);
  EXPECT_EQ(listed[0].kind, CKrRecoveryList::kRecovery);
  EXPECT_EQ(listed[0].copy, copy);
  EXPECT_EQ(listed[0].drawing, m_folder + "plan.dwg");
}

TEST_F(EmergencySave, AnsweringNoEverywhereShowsNoConfirmation)
{
  hub.documents.add(m_folder + "plan.dwg");
  hub.documents.add(m_folder + "site.dwg");
  CKrEmergencySave::SaveAll(&hub, m_list);
  EXPECT_EQ(hub.boxes.size(), 2u);
  EXPECT_TRUE(QDir(m_folder).entryList(QDir::Files).isEmpty());
  EXPECT_TRUE(m_list.Entries().isEmpty());
}

TEST_F(EmergencySave, ACopyThatWasNotWrittenIsReportedAsSuch)
{
  hub.documents.add(m_folder + "plan.dwg");
  hub.documents.add(kNoFilesFolder + "site.dwg");
  hub.answers = {CKrSystemServices::kIdYes, CKrSystemServices::kIdYes};
  CKrEmergencySave::SaveAll(&hub, m_list);
  ASSERT_EQ(hub.boxes.size(), 3u);
  EXPECT_EQ(hub.boxes[2].text, "These recovery copies could not be saved:\n\n" +
                                   today(kNoFilesFolder + "site_recover_DATE.dxf") +
                                   "\n\nTestCAD will now create a crash report.");
  EXPECT_EQ(hub.boxes[2].flags, 16u);
}

TEST_F(EmergencySave, ANeverSavedDrawingIsCopiedAsDxfToTheFirstDrawingFolder)
{
  hub.documents.add("Drawing1.dwg");
  FakeDatabase* db = hub.documents.databaseOf(0);
  ASSERT_TRUE(db->fileData->IsNewDrawing());
  addLine(db);
  hub.answers = {CKrSystemServices::kIdYes};
  CKrEmergencySave::SaveAll(&hub, m_list);
  const QString copy = today(m_fallback + "Drawing1_recover_DATE.dxf");
  expectDxfWithALine(copy);
  ASSERT_EQ(hub.boxes.size(), 2u);
  EXPECT_EQ(hub.boxes[1].text, "Saving Completed. TestCAD will now create a crash report.");
  ASSERT_EQ(m_list.Entries().size(), 1);
  EXPECT_EQ(m_list.Entries()[0].copy, copy);
}

// On a termination signal nobody answers: each changed drawing, named or
// not, gets its copy without a question; an unchanged one gets none.
TEST_F(EmergencySave, OnTerminationEveryChangedDrawingIsCopiedWithoutAQuestion)
{
  hub.documents.add("Drawing1.dwg");
  hub.documents.add(m_folder + "plan.dwg");
  hub.documents.add(m_folder + "site.dwg");
  hub.documents.add(kNoFilesFolder + "blocked.dwg");
  for (size_t i : {0u, 1u, 3u})
  {
    hub.documents.databaseOf(i)->dbmod = 1;
    addLine(hub.documents.databaseOf(i));
  }
  // Where the copy cannot be written beside the drawing, it goes to the first drawing folder.
  int failures = -1;
  const QStringList saved = CKrEmergencySave::SaveChanged(&hub, m_list, &failures);
  EXPECT_EQ(failures, 0);

  const QStringList expected = {today(m_fallback + "Drawing1_recover_DATE.dxf"), today(m_folder + "plan_recover_DATE.dxf"),
                                today(m_fallback + "blocked_recover_DATE.dxf")};
  EXPECT_EQ(saved, expected);
  for (const QString& copy : expected)
    expectDxfWithALine(copy);
  EXPECT_FALSE(QFile::exists(today(m_folder + "site_recover_DATE.dxf")));
  EXPECT_TRUE(hub.boxes.empty());
  ASSERT_EQ(m_list.Entries().size(), 3);
  EXPECT_EQ(m_list.Entries()[1].drawing, m_folder + "plan.dwg");
}

TEST_F(EmergencySave, WithoutAKnownFolderTheDrawingIsSkipped)
{
  hub.profiles.profile.files.drawingsPath.clear();
  hub.documents.add(m_folder + "gone/plan.dwg");
  hub.answers = {CKrSystemServices::kIdYes};
  CKrEmergencySave::SaveAll(&hub, m_list);
  EXPECT_TRUE(hub.boxes.empty());
}

TEST_F(EmergencySave, RunsOncePerProcessAndNotAtAllWithoutDocuments)
{
  CKrEmergencySave::SaveAll(&hub);
  EXPECT_TRUE(hub.boxes.empty());
  hub.documents.add(m_folder + "plan.dwg");
  CKrEmergencySave::Run(&hub);
  EXPECT_EQ(hub.boxes.size(), 1u);
  CKrEmergencySave::Run(&hub);
  EXPECT_EQ(hub.boxes.size(), 1u);
}

TEST_F(EmergencySave, OnTerminationACopyWrittenNowhereIsCounted)
{
  hub.profiles.profile.files.drawingsPath.clear();
  hub.documents.add(kNoFilesFolder + "plan.dwg");
  hub.documents.databaseOf(0)->dbmod = 1;
  int failures = 0;
  EXPECT_TRUE(CKrEmergencySave::SaveChanged(&hub, m_list, &failures).isEmpty());
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(m_list.Entries().isEmpty());
}

// A drawing opened through a link of the user's: its recovery copy is made
// beside the file the link names, no more readable than that file, whether
// the link is absolute, relative or one of a chain.
TEST_F(EmergencySave, ACopyOfADrawingOpenedThroughALinkGoesBesideTheFileItNamesWithItsMode)
{
  const QString real = m_dir.path() + "/real/";
  QDir().mkpath(real);
  const QString target = real + "plan.dxf";
  touch(target);
  ASSERT_TRUE(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner));
  const struct
  {
    const char* name;
    QString link;    // what the drawing's name, below the drawings folder, points to
    QString between; // a second link on the way, when not empty
  } cases[] = {
      {"absolute", target, QString()},
      {"relative", "../real/plan.dxf", QString()},
      {"a chain", "hop.dxf", target},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    FakeHub local;
    local.profiles.profile.files.drawingsPath = {CKrString(m_fallback)};
    const QString drawing = m_folder + "plan.dxf";
    QFile::remove(drawing);
    QFile::remove(m_folder + "hop.dxf");
    if (!c.between.isEmpty())
      ASSERT_TRUE(QFile::link(c.between, m_folder + "hop.dxf"));
    ASSERT_EQ(::symlink(QFile::encodeName(c.link).constData(), QFile::encodeName(drawing).constData()), 0);
    local.documents.add(drawing);
    local.documents.databaseOf(0)->dbmod = 1;
    addLine(local.documents.databaseOf(0));

    const QStringList saved = CKrEmergencySave::SaveChanged(&local, m_list);
    const QString copy = today(real + "plan_recover_DATE.dxf");
    ASSERT_EQ(saved, QStringList{copy});
    expectDxfWithALine(copy);
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(copy).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(QDir(m_folder).entryList({"*_recover_*"}, QDir::AllEntries | QDir::System).isEmpty());
    EXPECT_TRUE(QFileInfo(drawing).isSymLink()) << "the link stays";
    QFile::remove(copy);
  }
}
