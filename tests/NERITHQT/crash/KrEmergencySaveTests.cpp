// The emergency save: the names of the recovery copies, one question per
// drawing, the copies written through a record of their own, and the
// closing message that tells the truth about the copies.
#include "CrashFakes.h"

#include "crash/KrEmergencySave.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
const QDate kDate(2016, 5, 3);

void touch(const QString& path)
{
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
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
  }
  QString today(const QString& name) const
  {
    return QString(name).replace("DATE", QDate::currentDate().toString(Qt::ISODate));
  }

  QTemporaryDir m_dir;
  QString m_folder, m_fallback;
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
      {"plain", "plan.dwg", "plan_recover_2016-05-03.dwg"},
      {"two dots", "a.b.dwg", "a.b_recover_2016-05-03.b.dwg"},
      {"no suffix", "plan", "plan_recover_2016-05-03."},
      {"missing folder", "nowhere/plan.dwg", "@plan_recover_2016-05-03.dwg"},
      {"relative name", "", "@Drawing1_recover_2016-05-03.dwg"},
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
  for (const char* taken : {"plan_recover_2016-05-03.dwg", "plan_recover_0_2016-05-03.dwg", "plan_recover_1_2016-05-03.dwg"})
    touch(m_folder + taken);
  EXPECT_EQ(CKrEmergencySave::RecoveryName(m_folder + "plan.dwg", m_fallback, kDate),
            m_folder + "plan_recover_2_2016-05-03.dwg");
}

TEST_F(EmergencySave, OneQuestionPerDrawingAndACopyForEachYes)
{
  hub.documents.add(m_folder + "plan.dwg");
  hub.documents.documents.push_back(FakeDocument::create(nullptr)); // no drawing: no question
  hub.documents.add(m_folder + "site.dxf");
  hub.answers = {CKrSystemServices::kIdYes, CKrSystemServices::kIdNo};

  CKrEmergencySave::SaveAll(&hub);

  ASSERT_EQ(hub.boxes.size(), 3u);
  const QString copy = today(m_folder + "plan_recover_DATE.dwg");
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
  ASSERT_EQ(plan->savedNames.size(), 1u);
  EXPECT_EQ(plan->savedNames[0].toQString(), copy);
  EXPECT_TRUE(QFile::exists(copy));
  // The drawing keeps its own name.
  EXPECT_EQ(plan->fileData->GetFileName().toQString(), m_folder + "plan.dwg");
  EXPECT_TRUE(hub.documents.databaseOf(2)->savedNames.empty());
}

TEST_F(EmergencySave, AnsweringNoEverywhereShowsNoConfirmation)
{
  hub.documents.add(m_folder + "plan.dwg");
  hub.documents.add(m_folder + "site.dwg");
  CKrEmergencySave::SaveAll(&hub);
  EXPECT_EQ(hub.boxes.size(), 2u);
  EXPECT_TRUE(hub.documents.databaseOf(0)->savedNames.empty());
}

TEST_F(EmergencySave, ACopyThatWasNotWrittenIsReportedAsSuch)
{
  hub.documents.add(m_folder + "plan.dwg");
  hub.documents.add(m_folder + "site.dwg");
  hub.documents.databaseOf(1)->saveFails = true;
  hub.answers = {CKrSystemServices::kIdYes, CKrSystemServices::kIdYes};
  CKrEmergencySave::SaveAll(&hub);
  ASSERT_EQ(hub.boxes.size(), 3u);
  EXPECT_EQ(hub.boxes[2].text, "These recovery copies could not be saved:\n\n" +
                                   today(m_folder + "site_recover_DATE.dwg") +
                                   "\n\nTestCAD will now create a crash report.");
  EXPECT_EQ(hub.boxes[2].flags, 16u);
}

TEST_F(EmergencySave, ANeverSavedDrawingIsCopiedAsADrawingOfTheCurrentFormat)
{
  hub.documents.add("Drawing1.dwg");
  FakeDatabase* db = hub.documents.databaseOf(0);
  ASSERT_TRUE(db->fileData->IsNewDrawing());
  hub.answers = {CKrSystemServices::kIdYes};
  CKrEmergencySave::SaveAll(&hub);
  ASSERT_EQ(db->savedTypes.size(), 1u);
  EXPECT_EQ(db->savedTypes[0], CKrFileData::kDWG);
  EXPECT_EQ(db->savedNames[0].toQString(), today(m_fallback + "Drawing1_recover_DATE.dwg"));
}

TEST_F(EmergencySave, WithoutAKnownFolderTheDrawingIsSkipped)
{
  hub.profiles.profile.files.drawingsPath.clear();
  hub.documents.add(m_folder + "gone/plan.dwg");
  hub.answers = {CKrSystemServices::kIdYes};
  CKrEmergencySave::SaveAll(&hub);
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
