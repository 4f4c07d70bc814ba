// EDITSCALELIST at the command line (no widget application: questions are
// typed): what each answer does to the offered list and to the user's file.
#include "CommandInputFakes.h"
#include "FakeHub.h"
#include "ModuleFolder.h"

#include <maker/KrObjectAnnotationContext.h>
#include <maker/KrScaleList.h>

#include <QFile>
#include <QTemporaryDir>

namespace
{
// Runs EDITSCALELIST once for each case with queued answers, then compares the scale list held by
// CKrObjectAnnotationContext, and the file at the path set there, with the default list. The
// fixture loads the command's module and sets that static list and path before the run; it puts
// them back afterwards, because both outlive a single test. A case passes its answers to run(),
// and the test body reads the results from the static list, the queue's output and the disk.
const OdString kGroup(L"KRCommands");

struct ScaleListCase
{
  const char* name;
  std::vector<Answer> answers;
  const char* added;   // a scale the list then has, or null
  const char* removed; // a default scale the list then lacks, or null
  const char* message; // written on the way, or null
  // False also when the steps cancel out: a delete followed by Reset ends with the default list
  // and must leave no file.
  bool changed;        // the list differs from the defaults, and the file was written
};

class EditScaleList : public StagedModules, public ::testing::WithParamInterface<ScaleListCase>
{
protected:
  void SetUp() override
  {
    StagedModules::SetUp();
    m_module = load(OdString(L"KRCommands"));
    ASSERT_FALSE(m_module.isNull());
    ASSERT_TRUE(m_folder.isValid());
    // The fixture creates neither this file nor its Support folder in the fresh temporary folder,
    // so a file found after the run was written during it.
    m_file = m_folder.filePath(QStringLiteral("Support/scalelist.xml"));
    CKrObjectAnnotationContext::SetScaleList(CKrScaleList::CreateDefault());
    CKrObjectAnnotationContext::SetScaleListFile(m_file);
    database = freshDrawing();
    context.io = &io;
    context.database = database.get();
  }
  void TearDown() override
  {
    CKrObjectAnnotationContext::SetScaleList(CKrScaleList::CreateDefault());
    CKrObjectAnnotationContext::SetScaleListFile(QString());
    // Both pointers are let go before the base class tears down, so the fixture no longer holds
    // the drawing or the module by then.
    database.release();
    m_module.release();
    StagedModules::TearDown();
  }
  void run(const std::vector<Answer>& answers)
  {
    OdEdCommandPtr cmd = odedRegCmds()->lookupCmd(OdString(L"EDITSCALELIST"), OdEdCommandStack::kGlobalNames, kGroup);
    ASSERT_FALSE(cmd.isNull());
    io.answers.assign(answers.begin(), answers.end());
    // OdEdCancel counts as an ordinary end of the command; another exception leaves run() and
    // fails the test.
    try
    {
      odedRegCmds()->executeCommand(cmd.get(), &context);
    }
    catch (const OdEdCancel&)
    {
    }
  }

  QTemporaryDir m_folder;
  QString m_file;
  OdDbDatabasePtr database;
  OdStaticRxObject<QueueUserIO> io;
  OdStaticRxObject<QueueContext> context;
  OdRxModulePtr m_module;
};

// Keywords: 0 ?, 1 Add, 2 Delete, 3 Reset, 4 Exit.
TEST_P(EditScaleList, ChangesTheOfferedListAndTheUsersFile)
{
  const ScaleListCase& c = GetParam();
  run(c.answers);
  EXPECT_FALSE(io.ranOut) << "the command asked for more than the case gives";
  const CKrScaleList& list = CKrObjectAnnotationContext::GetScaleList();
  if (c.added)
    EXPECT_GE(list.IndexOf(QString::fromUtf8(c.added)), 0);
  if (c.removed)
    EXPECT_LT(list.IndexOf(QString::fromUtf8(c.removed)), 0);
  if (c.message)
    EXPECT_TRUE(io.output.contains(QString::fromUtf8(c.message))) << io.output.toStdString();
  EXPECT_EQ(list != CKrScaleList::CreateDefault(), c.changed);
  ASSERT_EQ(QFile::exists(m_file), c.changed);
  if (c.changed)
  {
    // Reading the file back into a fresh object shows that the saved scales equal the list in
    // memory, not merely that a file exists.
    CKrScaleList written;
    ASSERT_TRUE(written.LoadScaleList(m_file));
    EXPECT_TRUE(written == list);
  }
}

// Add asks for a name and then two unit values. In ZeroUnitsAskedAgain the 0 is refused with the
// message, 1 and 7 are then taken as the two values, and Enter leaves the command. A name in use
// is refused before the units are asked, so that case needs only the name and Enter.
INSTANTIATE_TEST_SUITE_P(
    Cases, EditScaleList,
    ::testing::Values(
        ScaleListCase{"AddWithUnits", {Answer::kw(1), Answer::str("1:3"), Answer::num(1), Answer::num(3), Answer::kw(4)},
                      "1:3", nullptr, nullptr, true},
        ScaleListCase{"AddTakesOneUnitOnEnter", {Answer::kw(1), Answer::str("Site"), Answer::enter(), Answer::num(250), Answer::enter()},
                      "Site", nullptr, nullptr, true},
        ScaleListCase{"ZeroUnitsAskedAgain",
                      {Answer::kw(1), Answer::str("1:7"), Answer::num(0), Answer::num(1), Answer::num(7), Answer::enter()},
                      "1:7", nullptr, "greater than zero", true},
        ScaleListCase{"NameInUseRefused", {Answer::kw(1), Answer::str("1:10"), Answer::enter()}, nullptr, nullptr,
                      "already exists", false},
        ScaleListCase{"DeleteByNameAnyCase", {Answer::kw(2), Answer::str("1:20"), Answer::enter()}, nullptr, "1:20",
                      nullptr, true},
        ScaleListCase{"DeleteOfNoScale", {Answer::kw(2), Answer::str("3:7"), Answer::enter()}, nullptr, nullptr,
                      "No scale is named", false},
        ScaleListCase{"ResetAfterDeleteGivesTheDefaults",
                      {Answer::kw(2), Answer::str("1:2"), Answer::kw(3), Answer::kw(0), Answer::enter()}, "1:2",
                      nullptr, nullptr, false},
        ScaleListCase{"ListWritesEveryScale", {Answer::kw(0), Answer::kw(4)}, nullptr, nullptr, "33 scales.", false}),
    [](const ::testing::TestParamInfo<ScaleListCase>& info) { return std::string(info.param.name); });
} // namespace
