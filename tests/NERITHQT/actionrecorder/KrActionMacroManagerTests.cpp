// The macro manager: names, look-ups, commands, renames, copies, deletes and
// the loading of the macro folder.
#include "KitEnvironment.h"

#include "actionrecorder/KrActionMacroManagerImpl.h"
#include "actionrecorder/KrActionRecordsImpl.h"

#include <kernel/KrResultCodes.h>

#include <kit/EdCommandStack.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
const ::testing::Environment* const g_kit = ::testing::AddGlobalTestEnvironment(new recorder_test::KitEnvironment);

CKrActionRecordArray lineRecords()
{
  OdSmartPtr<CKrUserCommandImpl> line = CKrUserCommandImpl::create(L"LINE", L"LINE", false);
  OdSmartPtr<CKrUserInteractionImpl> p = CKrUserInteractionImpl::create(CKrUserInteraction::kPoint);
  p->SetReturnStatus(kKrResultNormal);
  p->SetResult(OdResBuf::newRb(5009, OdGePoint3d(1, 1, 0)), kKrResultNormal);
  line->GetNestedActions().push_back(CKrActionRecordPtr(p.get()));
  CKrActionRecordArray records;
  records.push_back(CKrActionRecordPtr(line.get()));
  return records;
}

OdEdCommand* command(const wchar_t* name)
{
  return odedRegCmds()->lookupCmd(name, OdEdCommandStack::kGlobalNames, CKrActionMacro::GroupName()).get();
}

class MacroManager : public ::testing::Test
{
protected:
  void TearDown() override
  {
    while (m_manager.GetCount() > 0)
      m_manager.DeleteActionMacro(m_manager.GetAt(0u)->GetName());
  }
  CKrActionMacroManagerImpl m_manager;
};

TEST_F(MacroManager, NamesCountUpAndLookUpsIgnoreCase)
{
  ASSERT_TRUE(m_manager.CreateActionMacro(lineRecords(), L"ActionMacro001", false));
  EXPECT_EQ(CKrString(L"ActionMacro001"), m_manager.GenerateDefaultName()) << "existing names are not consulted";
  EXPECT_EQ(CKrString(L"ActionMacro002"), m_manager.GenerateDefaultName());
  ASSERT_TRUE(m_manager.CreateActionMacro(lineRecords(), L"Walls", false));
  EXPECT_EQ(CKrString(L"ActionMacro003"), m_manager.GetNewCommandSuggestedName());
  EXPECT_EQ(m_manager.GetAt(1u), m_manager.GetAt(CKrString(L"wALLS")));
  EXPECT_EQ(nullptr, m_manager.GetAt(2u));
  EXPECT_EQ(nullptr, m_manager.GetAt(CKrString(L"Doors")));
  EXPECT_TRUE(command(L"WALLS")) << "a macro is a command of its own";
}

TEST_F(MacroManager, MacrosHoldDeepCopiesOfTheSavedKinds)
{
  CKrActionRecordArray records = lineRecords();
  records.push_back(CKrActionRecordPtr(CKrUserCommandImpl::create(L"X", L"X", false).get()));
  ASSERT_TRUE(m_manager.CreateActionMacro(records, L"Copied", false));
  CKrActionMacro* macro = m_manager.GetAt(CKrString(L"Copied"));
  ASSERT_EQ(2u, macro->GetActionCount());
  EXPECT_NE(records[0].get(), macro->GetAt(0));
  auto* line = dynamic_cast<CKrUserCommand*>(macro->GetAt(0));
  ASSERT_TRUE(line);
  ASSERT_EQ(1u, line->GetNestedActions().size()) << "nested records are copied too";
  EXPECT_NE(dynamic_cast<CKrUserCommand*>(records[0].get())->GetNestedActions()[0].get(),
            line->GetNestedActions()[0].get());
}

TEST_F(MacroManager, NamesTakenAreRefused)
{
  OdStaticRxObject<recorder_test::TestCommand> other(L"TAKENNAME");
  odedRegCmds()->addCommand(&other);
  CKrString reason;
  EXPECT_FALSE(m_manager.CreateActionMacro(lineRecords(), L"takenname", false, &reason));
  EXPECT_FALSE(reason.isEmpty());
  odedRegCmds()->removeCmd(other.groupName(), other.globalName());
  ASSERT_TRUE(m_manager.CreateActionMacro(lineRecords(), L"First", false));
  EXPECT_FALSE(m_manager.CreateActionMacro(lineRecords(), L"FIRST", false)) << "another macro's name";
  EXPECT_FALSE(m_manager.CreateActionMacro(lineRecords(), L"", false));
  EXPECT_EQ(1u, m_manager.GetCount());
}

TEST_F(MacroManager, RenameRefusesAnotherMacrosNameAndKeepsTheCommand)
{
  ASSERT_TRUE(m_manager.CreateActionMacro(lineRecords(), L"Alpha", false));
  ASSERT_TRUE(m_manager.CreateActionMacro(lineRecords(), L"Beta", false));
  CKrString reason;
  EXPECT_FALSE(m_manager.RenameActionMacro(L"Alpha", L"beta", &reason));
  EXPECT_FALSE(reason.isEmpty());
  EXPECT_TRUE(command(L"ALPHA"));
  EXPECT_TRUE(command(L"BETA"));
  EXPECT_FALSE(m_manager.RenameActionMacro(L"Gamma", L"Delta"));

  ASSERT_TRUE(m_manager.RenameActionMacro(L"alpha", L"Gamma"));
  EXPECT_EQ(nullptr, command(L"ALPHA"));
  ASSERT_TRUE(command(L"GAMMA"));
  EXPECT_EQ(CKrString(L"Gamma"), m_manager.GetAt(0u)->GetName());
  EXPECT_TRUE(m_manager.RenameActionMacro(L"Gamma", L"GAMMA")) << "a change of letter case only";
  EXPECT_TRUE(command(L"GAMMA"));
}

TEST_F(MacroManager, CopyAndDelete)
{
  ASSERT_TRUE(m_manager.CreateActionMacro(lineRecords(), L"Source", false));
  EXPECT_FALSE(m_manager.CopyActionMacro(L"Nope", L"Target"));
  ASSERT_TRUE(m_manager.CopyActionMacro(L"source", L"Target"));
  ASSERT_EQ(2u, m_manager.GetCount());
  EXPECT_NE(m_manager.GetAt(0u)->GetAt(0), m_manager.GetAt(1u)->GetAt(0));
  m_manager.DeleteActionMacro(L"SOURCE");
  EXPECT_EQ(nullptr, command(L"SOURCE"));
  EXPECT_EQ(1u, m_manager.GetCount());
  m_manager.DeleteActionMacro(L"Unknown");
  EXPECT_EQ(1u, m_manager.GetCount());
}

// Without ACTPATH the working folder is listed; each file's inner name names
// its command, and files that do not load are left out.
TEST_F(MacroManager, LoadsTheFolderAndWritesNothingWithoutAPath)
{
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(QStringLiteral(ACTION_MACRO_FIXTURES "/full.am"), dir.filePath(QStringLiteral("renamed.am"))));
  QFile broken(dir.filePath(QStringLiteral("broken.am")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("<macro");
  broken.close();
  const QString previous = QDir::currentPath();
  QDir::setCurrent(dir.path());
  m_manager.Initialize();
  QDir::setCurrent(previous);
  ASSERT_EQ(1u, m_manager.GetCount());
  EXPECT_EQ(CKrString(L"M1"), m_manager.GetAt(0u)->GetName());
  EXPECT_TRUE(command(L"M1"));
  EXPECT_TRUE(m_manager.GetFilePath(L"M1").isEmpty());
  m_manager.Uninitialize();
  EXPECT_EQ(0u, m_manager.GetCount());
  QStringList files = QDir(dir.path()).entryList(QDir::Files);
  files.sort();
  EXPECT_EQ(QStringList() << QStringLiteral("broken.am") << QStringLiteral("renamed.am"), files);
  // The command stays filed after the end; take it out for the other tests.
  odedRegCmds()->removeCmd(CKrActionMacro::GroupName(), L"M1");
}
} // namespace
