// Event dispatch from a wrapper to the hooks that add-ins register on client
// handles: order, equal hooks, separate handles, and hooks that change what
// the dispatch walks (their own hooks, their handles, the object the event
// is about) while it runs.
#include <gtest/gtest.h>

#include <om/omApplication_c.h>
#include <om/omCommand_c.h>
#include <om/omDocument_c.h>
#include <omi/omGenerated.h>
#include <omi/omRegistry.h>

#include "standins/omStandIns.h"

#include <QCoreApplication>
#include <QStringList>

#include <memory>

namespace
{
// What the hooks saw; the context every hook gets.
struct Seen
{
  QStringList calls;
  QList<int> answers;  // what a call through the handle handed in answered
  omApplication_c* extra = nullptr;
  std::function<void()> during;
};

void first(void* context) { static_cast<Seen*>(context)->calls << QStringLiteral("first"); }
void second(void* context) { static_cast<Seen*>(context)->calls << QStringLiteral("second"); }
void runsDuring(void* context)
{
  Seen* seen = static_cast<Seen*>(context);
  seen->calls << QStringLiteral("during");
  if (seen->during)
    seen->during();
}

void documentHook(void* context, omDocument_c* document)
{
  Seen* seen = static_cast<Seen*>(context);
  seen->calls << QStringLiteral("document");
  omString path;
  seen->answers << (document != nullptr ? document->GetPathName(&path) : -1);
  delete document;
}

void documentHookThatRuns(void* context, omDocument_c* document)
{
  Seen* seen = static_cast<Seen*>(context);
  if (seen->during)
    seen->during();
  documentHook(context, document);
}

class Dispatch : public ::testing::Test
{
protected:
  void SetUp() override
  {
    root->setOmParent(&application);
    document->setOmParent(&application);
  }
  omApplicationEvents* manager() { return omEventManagerOf(root); }
  omApplication_c* handle()
  {
    handles.emplace_back(new omApplication_c(root));
    return handles.back().get();
  }

  int argc = 1;
  char name[9] = "dispatch";
  char* argv[2] = {name, nullptr};
  QCoreApplication qt{argc, argv};
  omApplication_t application;
  omApplication* root = omNewApplicationRoot();
  omDocument_t* document = new omDocument_t;
  std::vector<std::unique_ptr<omApplication_c>> handles;
};
}

TEST_F(Dispatch, HooksRunNewestFirstAndAnEqualHookOnce)
{
  Seen seen;
  Seen other;
  omApplication_c* app = handle();
  EXPECT_EQ(app->RegisterActiveDocumentChangedNotify(&seen, &first), 1);
  EXPECT_EQ(app->RegisterActiveDocumentChangedNotify(&seen, &second), 1);
  EXPECT_EQ(app->RegisterActiveDocumentChangedNotify(&seen, &second), 1);
  EXPECT_EQ(app->RegisterActiveDocumentChangedNotify(&other, &second), 1);
  EXPECT_TRUE(manager()->ActiveDocumentChangedNotify());
  EXPECT_EQ(seen.calls, QStringList({QStringLiteral("second"), QStringLiteral("first")}));
  EXPECT_EQ(other.calls, QStringList({QStringLiteral("second")}));

  // One removal takes the hook however often it was registered; other ids see nothing.
  seen.calls.clear();
  EXPECT_EQ(app->UnRegisterActiveDocumentChangedNotify(&seen, &second), 1);
  EXPECT_EQ(app->UnRegisterActiveDocumentChangedNotify(&seen, &second), 1);
  manager()->ActiveDocumentChangedNotify();
  manager()->OnIdleNotify();
  EXPECT_EQ(seen.calls, QStringList({QStringLiteral("first")}));
}

TEST_F(Dispatch, SeparateHandlesGetTheirOwnNewDocumentHandles)
{
  Seen one;
  Seen two;
  handle()->RegisterFileNewNotify(&one, &documentHook);
  handle()->RegisterFileNewNotify(&two, &documentHook);
  manager()->FileNewNotify(document);
  EXPECT_EQ(one.answers, QList<int>({1}));
  EXPECT_EQ(two.answers, QList<int>({1}));
  EXPECT_TRUE(omStandInCalls().contains(QStringLiteral("omDocument::GetPathName")));
}

TEST_F(Dispatch, HooksChangedDuringAnEventTakeEffectFromTheNextOne)
{
  Seen seen;
  omApplication_c* app = handle();
  app->RegisterOnIdleNotify(&seen, &first);
  app->RegisterOnIdleNotify(&seen, &runsDuring);
  seen.during = [&]() {
    app->UnRegisterOnIdleNotify(&seen, &first);
    app->RegisterOnIdleNotify(&seen, &second);
  };
  manager()->OnIdleNotify();
  EXPECT_EQ(seen.calls, QStringList({QStringLiteral("during"), QStringLiteral("first")}));
  seen.calls.clear();
  seen.during = nullptr;
  manager()->OnIdleNotify();
  EXPECT_EQ(seen.calls, QStringList({QStringLiteral("second"), QStringLiteral("during")}));
}

// A hook that makes a handle (a new proxy and sink) and hooks it hears the
// event on that sink too; a sink removed before its turn hears nothing, and
// the sinks after it are not skipped.
TEST_F(Dispatch, SinksAddedDuringAnEventHearItAndRemovedOnesDoNot)
{
  Seen seen, removed, later, added;
  std::unique_ptr<omApplication_c> made;
  handle()->RegisterOnIdleNotify(&seen, &runsDuring);
  auto* doomed = new omApplication_c(root);
  doomed->RegisterOnIdleNotify(&removed, &first);
  handle()->RegisterOnIdleNotify(&later, &first);
  seen.during = [&]() {
    made.reset(new omApplication_c(root));
    made->RegisterOnIdleNotify(&added, &second);
    delete doomed;
    seen.during = nullptr;
  };
  manager()->OnIdleNotify();
  EXPECT_EQ(seen.calls, QStringList({QStringLiteral("during")}));
  EXPECT_TRUE(removed.calls.isEmpty());
  EXPECT_EQ(later.calls, QStringList({QStringLiteral("first")}));
  EXPECT_EQ(added.calls, QStringList({QStringLiteral("second")}));
}

TEST_F(Dispatch, AHookThatDeletesItsHandleLeavesTheRestOfTheDispatchIntact)
{
  Seen seen;
  Seen later;
  auto* own = new omApplication_c(root);
  own->RegisterOnIdleNotify(&seen, &first);
  own->RegisterOnIdleNotify(&seen, &runsDuring);
  handle()->RegisterOnIdleNotify(&later, &second);
  seen.during = [&]() { delete own; };
  manager()->OnIdleNotify();
  EXPECT_EQ(seen.calls, QStringList({QStringLiteral("during"), QStringLiteral("first")}));
  EXPECT_EQ(later.calls, QStringList({QStringLiteral("second")}));
}

TEST_F(Dispatch, AHookThatClosesTheDocumentLeavesLaterHooksAHandleThatAnswersTwo)
{
  Seen seen;
  Seen later;
  omApplication_c* app = handle();
  app->RegisterFileOpenPostNotify(&seen, &documentHook);
  app->RegisterFileOpenPostNotify(&seen, &documentHookThatRuns);
  handle()->RegisterFileOpenPostNotify(&later, &documentHook);
  seen.during = [&]() {
    delete document;
    document = nullptr;
  };
  // The wrapper lives through the dispatch (the module puts its deletion
  // off); here the hook deletes it, and its interface object with it.
  omDocument_t* wrapper = document;
  manager()->FileOpenPostNotify(wrapper);
  EXPECT_EQ(seen.answers, QList<int>({2, 2}));
  EXPECT_EQ(later.answers, QList<int>({-1})) << "other sinks get no handle of a gone document";
}

TEST_F(Dispatch, AManagerThatDiesDuringItsDispatchStops)
{
  omObject* documentI = omGetOmObjectI(static_cast<omObjectType_e>(2), document);
  ASSERT_NE(documentI, nullptr);
  Seen seen;
  Seen later;
  auto one = std::make_unique<omDocument_c>(documentI);
  auto two = std::make_unique<omDocument_c>(documentI);
  one->RegisterModifyNotify(&seen, &runsDuring);
  two->RegisterModifyNotify(&later, &first);
  seen.during = [&]() {
    delete document;
    document = nullptr;
  };
  omEventManagerOf(dynamic_cast<omDocument*>(documentI))->ModifyNotify();
  EXPECT_EQ(seen.calls, QStringList({QStringLiteral("during")}));
  EXPECT_TRUE(later.calls.isEmpty());
  EXPECT_EQ(one->RegisterModifyNotify(&seen, &first), 2);
}

TEST_F(Dispatch, HandlesOfAGoneApplicationRegisterNothing)
{
  Seen seen;
  omApplication_c* app = handle();
  delete root;
  root = nullptr;
  EXPECT_EQ(app->RegisterOnIdleNotify(&seen, &first), 2);
  EXPECT_EQ(app->UnRegisterOnIdleNotify(&seen, &first), 2);
}

namespace
{
// The hooks of a command's event and what their handles answered.
struct CommandHooks
{
  omCommand_c* handle = nullptr;
  QStringList calls;
  QList<int> answers;
  std::function<void()> removeCommand;
};

void removesItsCommand(void* context)
{
  CommandHooks* hooks = static_cast<CommandHooks*>(context);
  hooks->calls << QStringLiteral("removes");
  hooks->removeCommand();
  omString name;
  hooks->answers << hooks->handle->GetName(&name);
}

void asksTheCommand(void* context)
{
  CommandHooks* hooks = static_cast<CommandHooks*>(context);
  hooks->calls << QStringLiteral("asks");
  omString name;
  hooks->answers << hooks->handle->GetName(&name);
}
} // namespace

// The module deletes a removed command's interface objects at once: the
// handles of the hooks still to run answer 2 and nothing reaches the
// command's wrapper.
TEST_F(Dispatch, AHookThatRemovesItsOwnCommandLeavesTheOtherHooksAHandleThatAnswersTwo)
{
  auto* command = new omCommand_t;
  command->setOmParent(&application);
  omObject* commandI = omGetOmObjectI(static_cast<omObjectType_e>(15), command);
  ASSERT_NE(commandI, nullptr);
  auto own = std::make_unique<omCommand_c>(commandI);
  auto other = std::make_unique<omCommand_c>(commandI);
  CommandHooks mine, theirs;
  mine.handle = own.get();
  theirs.handle = other.get();
  mine.removeCommand = [&]() {
    delete command;
    command = nullptr;
  };
  ASSERT_EQ(own->RegisterExecuteNotify(&mine, &asksTheCommand), 1);
  ASSERT_EQ(own->RegisterExecuteNotify(&mine, &removesItsCommand), 1);
  ASSERT_EQ(other->RegisterExecuteNotify(&theirs, &asksTheCommand), 1);
  omStandInCalls().clear();
  omEventManagerOf(dynamic_cast<omCommand*>(commandI))->ExecuteNotify();
  EXPECT_EQ(mine.calls.value(0), QStringLiteral("removes"));
  for (int answer : mine.answers + theirs.answers)
    EXPECT_EQ(answer, 2);
  EXPECT_FALSE(omStandInCalls().contains(QStringLiteral("omCommand::GetName")));
  EXPECT_EQ(own->RegisterExecuteNotify(&mine, &asksTheCommand), 2);
}
