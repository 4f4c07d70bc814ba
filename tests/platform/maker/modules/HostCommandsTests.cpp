// The commands module files the application's own commands while it is
// loaded; EXIT ends the application, LOADSCRIPT queues a script's lines.
#include "FakeHub.h"
#include "ModuleFolder.h"

#include <kernel/KrResultCodes.h>

#include <kit/EdCommandStack.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace
{
const OdString kGroup(L"KRCommands");
const OdChar* const kCommands[] = {L"EXIT", L"LOADSCRIPT"};

class HostCommands : public StagedModules
{
protected:
  void SetUp() override
  {
    StagedModules::SetUp();
    m_module = load(OdString(L"KRCommands"));
    ASSERT_FALSE(m_module.isNull());
  }
  void TearDown() override
  {
    m_module.release();
    StagedModules::TearDown();
  }

  static OdEdCommandPtr command(const OdChar* name)
  {
    return odedRegCmds()->lookupCmd(OdString(name), OdEdCommandStack::kGlobalNames, kGroup);
  }
  static void run(const OdChar* name)
  {
    OdEdCommandPtr cmd = command(name);
    ASSERT_FALSE(cmd.isNull()) << OdString(name).toUtf8();
    odedRegCmds()->executeCommand(cmd.get(), nullptr);
  }

  OdRxModulePtr m_module;
};

TEST_F(HostCommands, FiledWhileLoadedAndGoneAfterUnload)
{
  for (const OdChar* name : kCommands)
  {
    OdEdCommandPtr cmd = command(name);
    ASSERT_FALSE(cmd.isNull()) << OdString(name).toUtf8();
    EXPECT_EQ(cmd->groupName(), kGroup);
    EXPECT_EQ(cmd->module(), m_module.get());
  }
  m_module.release();
  ASSERT_TRUE(odrxDynamicLinker()->unloadModule(OdString(L"KRCommands")));
  for (const OdChar* name : kCommands)
    EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(name)).isNull()) << OdString(name).toUtf8();
  OdRxDictionaryIteratorPtr groups = odedRegCmds()->newGroupIterator();
  for (; !groups->done(); groups->next())
    EXPECT_NE(groups->getKey(), kGroup);
}

TEST_F(HostCommands, UnloadLeavesACommandOfTheSameNameInAnotherGroup)
{
  struct OtherExit : OdEdCommand
  {
    OdString groupName() const override { return L"Other"; }
    OdString globalName() const override { return L"EXIT"; }
    void execute(OdEdCommandContext*) override {}
  };
  OdStaticRxObject<OtherExit> other;
  odedRegCmds()->addCommand(&other);
  m_module.release();
  odrxDynamicLinker()->unloadModule(OdString(L"KRCommands"));
  EXPECT_EQ(odedRegCmds()->lookupCmd(OdString(L"EXIT")).get(), &other);
  odedRegCmds()->removeCmd(OdString(L"Other"), OdString(L"EXIT"));
}

using CommandsModule = StagedModules;

TEST_F(CommandsModule, ATakenNameFailsTheLoadAndLeavesNoCommandBehind)
{
  struct TakenLoadScript : OdEdCommand
  {
    OdString groupName() const override { return kGroup; }
    OdString globalName() const override { return L"LOADSCRIPT"; }
    void execute(OdEdCommandContext*) override {}
  };
  OdStaticRxObject<TakenLoadScript> taken;
  odedRegCmds()->addCommand(&taken);
  EXPECT_TRUE(load(OdString(L"KRCommands")).isNull());
  EXPECT_TRUE(odrxDynamicLinker()->getModule(OdString(L"KRCommands")).isNull());
  EXPECT_TRUE(odedRegCmds()->lookupCmd(OdString(L"EXIT")).isNull());
  EXPECT_EQ(odedRegCmds()->lookupCmd(OdString(L"LOADSCRIPT")).get(), &taken);
  odedRegCmds()->removeCmd(kGroup, OdString(L"LOADSCRIPT"));
}

TEST_F(HostCommands, ExitAsksTheHubToEndTheApplication)
{
  FakeHub hub;
  HubScope registration(&hub);
  run(L"EXIT");
  EXPECT_EQ(hub.exitCodes, std::vector<int>{0});
  EXPECT_TRUE(command(L"EXIT")->flags() & OdEdCommand::kNoDocument);
}

TEST_F(HostCommands, WithoutTheHubBothCommandsRaiseNotInitialized)
{
  for (const OdChar* name : kCommands)
  {
    try
    {
      run(name);
      ADD_FAILURE() << OdString(name).toUtf8() << " did not raise";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eNotInitializedYet) << OdString(name).toUtf8();
    }
  }
}

struct ScriptCase
{
  const char* name;
  const char* file;    // relative to the temporary folder; null: no file
  const char* content; // of the file
  const char* answer;  // typed at the prompt; %1 is the temporary folder
  int resultCode;      // of the prompt
  const char* queued;  // the raw text queued; null: nothing
  const char* message; // written on the command line; %1 as above; null: nothing
};

const ScriptCase kScriptCases[] = {
    {"LinesEndInLineFeeds", "run.scr", "LINE 0,0 1,1\r\n\r\nZOOM E", "%1/run.scr", kKrResultNormal, "LINE 0,0 1,1\n\nZOOM E\n",
     nullptr},
    {"QuotedPathWithBlanks", "my scripts/a b.scr", "REDRAW\n", " \"%1/my scripts/a b.scr\" ", kKrResultNormal, "REDRAW\n",
     nullptr},
    {"FoundThroughFileFinding", "found.scr", "REGEN\n", "found.scr", kKrResultNormal, "REGEN\n", nullptr},
    {"MissingFile", nullptr, nullptr, "%1/none.scr", kKrResultNormal, nullptr, "Cannot find script %1/none.scr"},
    {"FolderInsteadOfFile", "sub/x.scr", "X\n", "%1/sub", kKrResultNormal, nullptr, "Cannot find script %1/sub"},
    {"PromptCancelled", "run.scr", "LINE\n", "%1/run.scr", kKrResultCancel, nullptr, nullptr},
    {"EmptyAnswer", nullptr, nullptr, "  ", kKrResultNormal, nullptr, nullptr},
    {"BlankFile", "blank.scr", " \n\n", "%1/blank.scr", kKrResultNormal, nullptr, nullptr},
};

class LoadScript : public HostCommands, public ::testing::WithParamInterface<ScriptCase>
{
};

TEST_P(LoadScript, QueuesTheScriptOrReports)
{
  const ScriptCase& c = GetParam();
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto expand = [&](const char* text) { return QString::fromUtf8(text).replace("%1", dir.path()); };
  FakeHub hub;
  OdStaticRxObject<FakeDocument> document(7);
  hub.documents.active = &document;
  if (c.file)
  {
    const QString path = dir.filePath(c.file);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(c.content);
    hub.found[QString::fromUtf8(c.file)] = path;
  }
  document.io.answer = CKrString(expand(c.answer));
  document.io.resultCode = c.resultCode;
  HubScope registration(&hub);

  run(L"LOADSCRIPT");

  EXPECT_EQ(document.io.prompts, 1);
  if (c.queued)
  {
    ASSERT_EQ(hub.queued.size(), 1u);
    OdResBufPtr chain = hub.queued.front();
    EXPECT_EQ(chain->restype(), OdResBuf::kRtRawText);
    EXPECT_EQ(QString::fromStdWString(chain->getString().c_str()), QString::fromUtf8(c.queued));
    ASSERT_FALSE(chain->next().isNull());
    EXPECT_EQ(chain->next()->restype(), OdResBuf::kRtNone);
    EXPECT_TRUE(chain->next()->next().isNull());
  }
  else
    EXPECT_TRUE(hub.queued.empty());
  if (c.message)
  {
    ASSERT_EQ(hub.lines.size(), 1u);
    EXPECT_EQ(hub.lines.front(), expand(c.message));
    EXPECT_EQ(hub.lineDocuments.front(), &document);
  }
  else
    EXPECT_TRUE(hub.lines.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, LoadScript, ::testing::ValuesIn(kScriptCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& info) { return std::string(info.param.name); });

TEST_F(HostCommands, AnUnreadableScriptIsReported)
{
  QTemporaryDir dir;
  const QString path = dir.filePath("locked.scr");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("LINE\n");
  file.close();
  ASSERT_TRUE(file.setPermissions(QFileDevice::Permissions()));
  if (file.open(QIODevice::ReadOnly))
    GTEST_SKIP() << "the user reads files regardless of their permissions";
  FakeHub hub;
  OdStaticRxObject<FakeDocument> document(1);
  hub.documents.active = &document;
  document.io.answer = CKrString(path);
  HubScope registration(&hub);
  run(L"LOADSCRIPT");
  EXPECT_EQ(hub.lines, std::vector<QString>{"Cannot read script " + path});
  EXPECT_TRUE(hub.queued.empty());
}

TEST_F(HostCommands, LoadScriptWithoutADrawingReports)
{
  FakeHub hub;
  HubScope registration(&hub);
  run(L"LOADSCRIPT");
  EXPECT_EQ(hub.lines, std::vector<QString>{"A script needs an open drawing."});
  EXPECT_TRUE(hub.queued.empty());
}
} // namespace
