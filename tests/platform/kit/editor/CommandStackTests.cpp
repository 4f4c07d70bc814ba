/*
 * Drives a command stack through adding, look-up, iteration, removal and execution, and checks
 * both the commands it gives back and the notices it sends out. Commands are made with settable
 * names and an optional body, so a test can throw, or change the stack, from inside a running
 * command. Two log reactors, one on the stack and one on the editor in the registry, write into
 * one shared log, which lets a test compare the exact order of notices across both. Commands are
 * compared as "group.global" strings, with "none" for a null pointer. The last two tests use no
 * fixture: they cover the process-wide stack in the registry and the data a command context keeps
 * by application name.
 */
#include "LogReactor.h"
#include "RegistryGuard.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace
{
// A command whose names and behaviour are plain fields, set by the test before it is added or run.
class TestCommand : public OdEdCommand
{
public:
  OdString group, global, local;
  std::function<void(OdEdCommandContext*)> body;
  int runs = 0;
  // Set to true by the destructor, so the bool it points to must outlive the command.
  bool* destroyed = nullptr;

  ~TestCommand() override
  {
    if (destroyed)
      *destroyed = true;
  }
  OdString groupName() const override { return group; }
  OdString globalName() const override { return global; }
  // A command without a local name answers with its global one, so a local look-up can still find
  // it.
  OdString localName() const override { return local.isEmpty() ? global : local; }
  void execute(OdEdCommandContext* pCmdCtx) override
  {
    // Counted before the body runs, so a body that throws still counts as one run.
    ++runs;
    if (body)
      body(pCmdCtx);
  }
};
typedef OdSmartPtr<TestCommand> TestCommandPtr;

// Makes a command that belongs to no stack yet; the caller's pointer holds it until a stack takes
// it.
TestCommandPtr command(const OdChar* group, const OdChar* global, const OdChar* local = L"")
{
  TestCommandPtr c = OdRxObjectImpl<TestCommand>::createObject();
  c->group = group;
  c->global = global;
  c->local = local;
  return c;
}

// A context without user input or database, enough for bodies that don't touch either.
class TestContext : public OdEdCommandContext
{
public:
  OdEdUserIO* userIO() override { return nullptr; }
  OdRxObject* baseDatabase() override { return nullptr; }
};

// Includes the group, so that commands with the same global name, such as CORE._LINE and
// EXTRA._LINE, stay distinct in comparisons.
std::string label(const OdEdCommandPtr& c) { return c.isNull() ? "none" : text(c->groupName() + L"." + c->globalName()); }

// The labels in the order the stack's own iterator gives them, which makes the order part of what
// is compared.
std::vector<std::string> allCommands(OdEdCommandStack& stack)
{
  std::vector<std::string> out;
  for (OdRxIteratorPtr it = stack.newIterator(); !it->done(); it->next())
    out.push_back(label(OdEdCommand::cast(it->object().get())));
  return out;
}

std::vector<std::string> groups(OdEdCommandStack& stack)
{
  std::vector<std::string> out;
  for (OdRxDictionaryIteratorPtr it = stack.newGroupIterator(); !it->done(); it->next())
    out.push_back(text(it->getKey()));
  return out;
}

// A fresh stack, with a fresh kit editor in the registry so that the
// editor's share of the notices can be seen: S hears them from the stack,
// E from the editor.
class CommandStack : public ::testing::Test
{
protected:
  CommandStack()
  {
    odrxSysRegistry()->putAt(ODED_EDITOR_OBJ, m_editor.get());
    m_stack->addReactor(&m_stackSide);
    // The cast picks the reactor base that the editor is to call; the stack takes its reactor as
    // it is.
    m_editor->addReactor(static_cast<OdEditorReactor*>(&m_editorSide));
    // Gives the context a name for the log: notices that carry it read "ctx", while those sent
    // without a context read "null".
    Stand::setName(static_cast<OdEdCommandContext*>(&m_context), "ctx");
  }
  // The registry may hold the editor beyond the test's reactors.
  ~CommandStack() override
  {
    m_editor->removeAllReactors();
    m_stack->removeReactor(&m_stackSide);
  }

  // Declared first, so it is built before the constructor body changes the registry, and destroyed
  // after the stack, the editor and the reactors.
  RegistryGuard m_guard{ODED_EDITOR_OBJ, ODRX_EVENT_OBJ, ODRX_COMMAND_STACK};
  // Must stand before the two reactors, which are handed this log when they are built. Sharing one
  // log is what shows whether S or E was told first.
  Log m_log;
  LogReactor m_stackSide{"S", m_log};
  LogReactor m_editorSide{"E", m_log};
  OdStaticRxObject<TestContext> m_context;
  OdEditorImplPtr m_editor = OdRxObjectImpl<OdEditorImpl>::createObject();
  OdEdCommandStackPtr m_stack = odedNewCommandStack();
};
}

// Look-up by global name, local name or both, with or without a group.
TEST_F(CommandStack, LookupByNameKindAndGroup)
{
  // The order of adding matters: CORE comes before EXTRA, and _FOO brings BAR in as a local name
  // before EXTRA adds BAR as a global one.
  for (auto c : {command(L"CORE", L"_LINE", L"LINE"), command(L"CORE", L"_CIRCLE", L"KREIS"),
                 command(L"CORE", L"_FOO", L"BAR"), command(L"EXTRA", L"_LINE", L"LINIE"),
                 command(L"EXTRA", L"BAR", L"BALKEN")})
    m_stack->addCommand(c.get());

  using F = OdEdCommandStack;
  struct Case
  {
    const OdChar* name;
    int flags;
    const OdChar* group;
    const char* expected;
  };
  // A group name narrows the search rather than setting a preference: KREIS exists in CORE, yet
  // asking for it in EXTRA gives none. Group names ignore case too, as "extra" and "Core" show.
  // With kLocalNames alone, _CIRCLE gives none, since that command's local name is KREIS.
  const Case cases[] = {
      {L"_LINE", F::kGlobalAndLocalNames, L"", "CORE._LINE"},   // the first group wins
      {L"_line", F::kGlobalAndLocalNames, L"", "CORE._LINE"},   // case does not matter
      {L"_LINE", F::kGlobalAndLocalNames, L"extra", "EXTRA._LINE"},
      {L"LINIE", F::kGlobalAndLocalNames, L"", "EXTRA._LINE"},  // by local name
      {L"LINIE", F::kGlobalNames, L"", "none"},
      {L"_CIRCLE", F::kLocalNames, L"", "none"},
      {L"kreis", F::kLocalNames, L"Core", "CORE._CIRCLE"},
      {L"KREIS", F::kGlobalAndLocalNames, L"EXTRA", "none"},
      {L"BAR", F::kGlobalAndLocalNames, L"", "EXTRA.BAR"},      // a global name beats an earlier local one
      {L"BAR", 0, L"", "EXTRA.BAR"},                            // no bits: both kinds
      {L"BAR", F::kLocalNames, L"", "CORE._FOO"},
      {L"_LINE", F::kGlobalAndLocalNames, L"MISSING", "none"},
      {L"", F::kGlobalAndLocalNames, L"", "none"},
      {L"_LIN", F::kGlobalAndLocalNames, L"", "none"},          // no prefix matching
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(text(c.name) + " in '" + text(c.group) + "'");
    EXPECT_EQ(label(m_stack->lookupCmd(c.name, c.flags, c.group)), c.expected);
  }
}

TEST_F(CommandStack, UndefinedCommandsAreFoundOnlyWhenAskedFor)
{
  // Kept in a variable because the test undefines and restores this command while it stays on the
  // stack. The two commands share the global name _ZOOM but differ in local name, so only the
  // global name leads on to EXTRA once CORE's command is undefined.
  TestCommandPtr zoom = command(L"CORE", L"_ZOOM", L"ZOOM");
  m_stack->addCommand(zoom.get());
  m_stack->addCommand(command(L"EXTRA", L"_ZOOM", L"ZOOMX").get());
  zoom->undefine(true);

  using F = OdEdCommandStack;
  struct Case
  {
    const OdChar* name;
    int flags;
    const char* expected;
  };
  // ZOOM as a local name gives none without kUndefinedToo, because EXTRA's local name is ZOOMX.
  // With that flag the undefined command takes its place again, ahead of EXTRA.
  const Case cases[] = {
      {L"_ZOOM", F::kGlobalAndLocalNames, "EXTRA._ZOOM"}, // the undefined one is passed by
      {L"ZOOM", F::kLocalNames, "none"},
      {L"ZOOM", F::kLocalNames | F::kUndefinedToo, "CORE._ZOOM"},
      {L"_ZOOM", F::kGlobalAndLocalNames | F::kUndefinedToo, "CORE._ZOOM"},
      {L"ZOOM", F::kUndefinedToo, "CORE._ZOOM"}, // no name bits: both kinds
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(text(c.name) + " with flags " + std::to_string(c.flags));
    EXPECT_EQ(label(m_stack->lookupCmd(c.name, c.flags)), c.expected);
  }
  // Taking the mark back is enough to make the command found again; it isn't added a second time,
  // and the count of two below confirms it.
  zoom->undefine(false);
  EXPECT_EQ(label(m_stack->lookupCmd(L"ZOOM")), "CORE._ZOOM");
  EXPECT_EQ(2u, allCommands(*m_stack).size()) << "undefining files nothing anew";
}

// The look-up files names as commands come and go: a removal shifts the
// places of the commands behind it, a command added again under another
// name is found under that name only, and a group added again comes last.
TEST_F(CommandStack, LookupFollowsRemovalsAndRenames)
{
  TestCommandPtr first = command(L"CORE", L"_FIRST"), line = command(L"CORE", L"_LINE", L"LINE");
  m_stack->addCommand(first.get());
  m_stack->addCommand(line.get());
  m_stack->addCommand(command(L"EXTRA", L"_LINE", L"LINIE").get());
  m_stack->addCommand(command(L"LAST", L"_ARC").get());
  // A look-up ahead of the changes, so that those after the removals can't rely on names being
  // filed for the first time.
  EXPECT_EQ(label(m_stack->lookupCmd(L"_LINE")), "CORE._LINE");

  // _LINE moves from second to first place in CORE; both it and _ARC, in a later group, must still
  // be found.
  m_stack->removeCmd(L"CORE", L"_FIRST");
  EXPECT_EQ(label(m_stack->lookupCmd(L"line")), "CORE._LINE");
  EXPECT_EQ(label(m_stack->lookupCmd(L"_ARC")), "LAST._ARC");

  // With CORE's _LINE gone, the global name falls to EXTRA, but LINE was CORE's local name alone
  // and now finds nothing.
  m_stack->removeCmd(L"CORE", L"_LINE");
  EXPECT_EQ(label(m_stack->lookupCmd(L"_LINE")), "EXTRA._LINE");
  EXPECT_EQ(label(m_stack->lookupCmd(L"LINE")), "none");

  // The names are changed while the command is off the stack, between its removal and its new
  // adding.
  line->global = L"_STRAIGHT";
  line->local = L"GERADE";
  m_stack->addCommand(line.get());
  struct Case
  {
    const OdChar* name;
    const char* expected;
  };
  // The old names must not lead to the renamed command: _LINE still means EXTRA's, and LINE stays
  // unknown.
  const Case cases[] = {
      {L"_straight", "CORE._STRAIGHT"}, {L"GERADE", "CORE._STRAIGHT"}, {L"_LINE", "EXTRA._LINE"},
      {L"LINE", "none"},                {L"_FIRST", "none"},             {L"_ARC", "LAST._ARC"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(text(c.name));
    EXPECT_EQ(label(m_stack->lookupCmd(c.name)), c.expected);
  }

  // The whole group goes, and comes back behind the others.
  m_stack->removeGroup(L"CORE");
  m_stack->addCommand(command(L"CORE", L"_LINE").get());
  // CORE was the first group at the start, but now stands behind EXTRA, so an open search finds
  // EXTRA's _LINE. Naming the group still reaches CORE's.
  EXPECT_EQ(label(m_stack->lookupCmd(L"_LINE")), "EXTRA._LINE");
  EXPECT_EQ(label(m_stack->lookupCmd(L"_LINE", OdEdCommandStack::kGlobalNames, L"core")), "CORE._LINE");
}

// A name whose first character begins no command's name is turned away at
// once; the first characters follow the commands added and removed, and
// digits, signs and non-ASCII letters are found like any other.
TEST_F(CommandStack, FirstCharactersFollowTheCommandsAddedAndRemoved)
{
  m_stack->addCommand(command(L"CORE", L"_LINE", L"LINE").get());
  EXPECT_EQ(label(m_stack->lookupCmd(L"LINE")), "CORE._LINE") << "the index is made";
  struct Case
  {
    const OdChar* name;
    const char* expected;
  };
  // Only _LINE and LINE are on the stack, so known names begin with an underscore or L; none of
  // these four does.
  const Case absent[] = {{L"3DORBIT", "none"}, {L"0,0", "none"}, {L"\u00c4NDERN", "none"}, {L"-LAYER", "none"}};
  for (const Case& c : absent)
    EXPECT_EQ(label(m_stack->lookupCmd(c.name)), c.expected) << text(c.name);

  m_stack->addCommand(command(L"CORE", L"_3DORBIT", L"3DORBIT").get());
  m_stack->addCommand(command(L"CORE", L"_CHANGE", L"\u00c4NDERN").get());
  m_stack->addCommand(command(L"EXTRA", L"-LAYER").get());
  // Adding commands after a look-up must let their first characters in. 3DORBITS now passes on its
  // first character but still finds nothing, because the whole name has to match; 0,0 still has no
  // command that starts like it.
  const Case present[] = {{L"3dorbit", "CORE._3DORBIT"}, {L"\u00c4ndern", "CORE._CHANGE"},
                          {L"-layer", "EXTRA.-LAYER"},   {L"0,0", "none"},
                          {L"3DORBITS", "none"},          {L"line", "CORE._LINE"}};
  for (const Case& c : present)
    EXPECT_EQ(label(m_stack->lookupCmd(c.name)), c.expected) << text(c.name);

  // Removing one command takes its digit away without losing the names that begin with other
  // characters.
  m_stack->removeCmd(L"CORE", L"_3DORBIT");
  EXPECT_EQ(label(m_stack->lookupCmd(L"3DORBIT")), "none");
  EXPECT_EQ(label(m_stack->lookupCmd(L"\u00c4ndern", OdEdCommandStack::kLocalNames)), "CORE._CHANGE");
  EXPECT_EQ(label(m_stack->lookupCmd(L"-LAYER")), "EXTRA.-LAYER");
}

// A refused command raises an error, changes nothing on the stack and sends no notice.
TEST_F(CommandStack, RefusedCommandsLeaveTheStackAsItWas)
{
  m_stack->addCommand(command(L"CORE", L"_LINE").get());
  // Drops the notices of the first, accepted command, so that an entry found later must come from
  // a refused one.
  m_log.clear();
  struct Case
  {
    const char* label;
    TestCommandPtr command;
    OdResult code;
  };
  // The last case differs from _LINE in case and has another local name, yet is a duplicate: the
  // global name decides within a group, whatever its case.
  const Case cases[] = {
      {"null", TestCommandPtr(), eNullObjectPointer},
      {"empty global name", command(L"CORE", L""), eInvalidInput},
      {"global name taken in the group", command(L"CORE", L"_line", L"OTHER"), eDuplicateKey},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    try
    {
      m_stack->addCommand(c.command.get());
      // Reached only when addCommand returns without throwing.
      ADD_FAILURE() << "accepted";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), c.code);
    }
    EXPECT_EQ(allCommands(*m_stack), (std::vector<std::string>{"CORE._LINE"}));
    EXPECT_TRUE(m_log.empty());
  }
  // The same global name in another group is another command.
  m_stack->addCommand(command(L"EXTRA", L"_LINE").get());
  // Uniqueness holds per group, so both _LINE commands stand side by side.
  EXPECT_EQ(allCommands(*m_stack), (std::vector<std::string>{"CORE._LINE", "EXTRA._LINE"}));
}

TEST_F(CommandStack, AddAndRemoveTellTheReactors)
{
  TestCommandPtr line = command(L"CORE", L"_LINE"), circle = command(L"CORE", L"_CIRCLE");
  m_stack->addCommand(line.get());
  m_stack->addCommand(circle.get());
  m_stack->addCommand(command(L"EXTRA", L"_A").get());
  m_stack->addCommand(command(L"EXTRA", L"_B").get());
  // For each command the stack's reactor is told before the editor's.
  EXPECT_EQ(m_log, (Log{"S.commandAdded(_LINE)", "E.commandAdded(_LINE)", "S.commandAdded(_CIRCLE)",
                        "E.commandAdded(_CIRCLE)", "S.commandAdded(_A)", "E.commandAdded(_A)", "S.commandAdded(_B)",
                        "E.commandAdded(_B)"}));

  // While it is told, the command is still there.
  bool foundWhileTold = false;
  // The callback runs on S's notice and looks the command up again from inside it, so the stack
  // must allow a look-up in the middle of a removal.
  m_stackSide.onNotice = [&](const std::string&) { foundWhileTold = !m_stack->lookupCmd(L"_LINE").isNull(); };
  m_log.clear();
  m_stack->removeCmd(L"core", L"_line");
  // Taken off at once, since the callback would otherwise run on later notices and overwrite the
  // flag.
  m_stackSide.onNotice = nullptr;
  EXPECT_TRUE(foundWhileTold);
  EXPECT_EQ(m_log, (Log{"S.commandWillBeRemoved(_LINE)", "E.commandWillBeRemoved(_LINE)"}));
  EXPECT_TRUE(m_stack->lookupCmd(L"_LINE").isNull());

  // Names that the group does not hold change nothing.
  m_log.clear();
  // _LINE is already gone here, and the other two calls name a group that never existed; none of
  // them throws or tells a reactor.
  m_stack->removeCmd(L"CORE", L"_LINE");
  m_stack->removeCmd(L"NOGROUP", L"_CIRCLE");
  m_stack->removeGroup(L"NOGROUP");
  EXPECT_TRUE(m_log.empty());

  // A group goes with its last command.
  m_stack->removeCmd(L"CORE", L"_CIRCLE");
  // _LINE and _CIRCLE were CORE's two commands, so the second removal leaves the group empty and
  // it vanishes from the iterator.
  EXPECT_EQ(groups(*m_stack), (std::vector<std::string>{"EXTRA"}));

  m_log.clear();
  m_stack->removeGroup(L"extra");
  // Removing a group announces each of its commands in the order they were added; no separate
  // notice for the group is expected.
  EXPECT_EQ(m_log, (Log{"S.commandWillBeRemoved(_A)", "E.commandWillBeRemoved(_A)", "S.commandWillBeRemoved(_B)",
                        "E.commandWillBeRemoved(_B)"}));
  EXPECT_TRUE(allCommands(*m_stack).empty());
  EXPECT_TRUE(groups(*m_stack).empty());
}

TEST_F(CommandStack, IteratorsWalkGroupsAndCommandsInOrder)
{
  for (auto c : {command(L"B", L"_ONE"), command(L"A", L"_TWO"), command(L"B", L"_THREE")})
    m_stack->addCommand(c.get());
  // Groups keep the order of their first command and commands the order within their group, so
  // _THREE comes before _TWO although it was added after it.
  EXPECT_EQ(allCommands(*m_stack), (std::vector<std::string>{"B._ONE", "B._THREE", "A._TWO"}));
  EXPECT_EQ(groups(*m_stack), (std::vector<std::string>{"B", "A"}));

  OdRxDictionaryIteratorPtr g = m_stack->newGroupIterator();
  // What the group iterator yields is itself a dictionary of that group's commands, keyed by
  // global name without regard to case.
  OdRxDictionaryPtr first = OdRxDictionary::cast(g->object().get());
  ASSERT_FALSE(first.isNull());
  EXPECT_EQ(first->numEntries(), 2u);
  EXPECT_EQ(label(OdEdCommand::cast(first->getAt(L"_three").get())), "B._THREE");

  // Commands and groups removed after the iterator was made are passed over.
  OdRxIteratorPtr it = m_stack->newIterator();
  // Both iterators are made while B is the first group, so each starts on something that the
  // removals below take away.
  OdRxDictionaryIteratorPtr groupIt = m_stack->newGroupIterator();
  m_stack->removeCmd(L"B", L"_THREE");
  m_stack->removeGroup(L"B");
  std::vector<std::string> seen;
  for (; !it->done(); it->next())
    seen.push_back(label(OdEdCommand::cast(it->object().get())));
  // Of the three commands present when the iterator was made, both of B's are skipped and only A's
  // is left.
  EXPECT_EQ(seen, (std::vector<std::string>{"A._TWO"}));
  ASSERT_FALSE(groupIt->done());
  EXPECT_EQ(text(groupIt->getKey()), "A");
  // next() answers false when it runs off the end; A was the last group left.
  EXPECT_FALSE(groupIt->next());
}

// A command that returns is reported as ended, a cancel as cancelled, and the other exceptions
// here as failed; the exception itself still reaches the caller.
TEST_F(CommandStack, ExecuteTellsHowTheCommandEndedAndPassesTheErrorOn)
{
  enum class Raised { none, cancel, kitError, otherError };
  struct Case
  {
    const char* label;
    std::function<void(OdEdCommandContext*)> body;
    const char* ending;
    Raised raised;
  };
  const Case cases[] = {
      {"ends", nullptr, "commandEnded", Raised::none},
      {"cancelled", [](OdEdCommandContext*) { throw OdEdCancel(); }, "commandCancelled", Raised::cancel},
      {"kit error", [](OdEdCommandContext*) { throw OdError(eInvalidInput); }, "commandFailed", Raised::kitError},
      {"keyword answer", [](OdEdCommandContext*) { throw OdEdKeyword(0, L"Undo"); }, "commandFailed",
       Raised::kitError},
      {"other exception", [](OdEdCommandContext*) { throw std::runtime_error("x"); }, "commandFailed",
       Raised::otherError},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    // This command is never added to the stack: executeCommand runs the object it is given. A new
    // one for each case keeps the run count at one.
    TestCommandPtr cmd = command(L"CORE", L"_RUN");
    cmd->body = c.body;
    m_log.clear();
    Raised raised = Raised::none;
    try
    {
      m_stack->executeCommand(cmd.get(), &m_context);
    }
    catch (const OdEdCancel&)
    {
      raised = Raised::cancel;
    }
    catch (const OdError& e)
    {
      // The keyword answer is expected to arrive as an OdError, with one of these two codes.
      // Another code counts as otherError and so fails the comparison for the kit error cases.
      raised = e.code() == eInvalidInput || e.code() == eNotApplicable ? Raised::kitError : Raised::otherError;
    }
    catch (const std::runtime_error&)
    {
      raised = Raised::otherError;
    }
    EXPECT_EQ(raised, c.raised);
    EXPECT_EQ(cmd->runs, 1);
    const std::string end = std::string(c.ending) + "(_RUN,ctx)";
    // Exactly one start and one ending, S before E in each; a second ending notice would make the
    // logs differ.
    EXPECT_EQ(m_log, (Log{"S.commandWillStart(_RUN,ctx)", "E.commandWillStart(_RUN,ctx)", "S." + end, "E." + end}));
  }
  EXPECT_THROW(m_stack->executeCommand(nullptr, &m_context), OdError);
}

// The command must survive its own removal until it has finished running.
TEST_F(CommandStack, CommandThatRemovesItselfWhileRunning)
{
  // destroyedWhileRunning starts as true, so the test also fails if the body never runs.
  bool destroyed = false, destroyedWhileRunning = true;
  {
    TestCommandPtr cmd = command(L"CORE", L"_ONCE");
    cmd->destroyed = &destroyed;
    cmd->body = [&](OdEdCommandContext*) {
      m_stack->removeCmd(L"CORE", L"_ONCE");
      destroyedWhileRunning = destroyed;
    };
    m_stack->addCommand(cmd.get());
  } // the stack holds the only reference
  m_log.clear();
  // The pointer returned by the look-up lives until the end of this statement and keeps the
  // command alive once the stack has dropped it. The body therefore sees destroyed as false, and
  // the flag turns true when that pointer goes.
  m_stack->executeCommand(m_stack->lookupCmd(L"_ONCE").get(), nullptr);
  EXPECT_FALSE(destroyedWhileRunning);
  EXPECT_TRUE(destroyed);
  // The removal notices fall between start and end, and the ending is still reported for a command
  // that is no longer on the stack.
  EXPECT_EQ(m_log, (Log{"S.commandWillStart(_ONCE,null)", "E.commandWillStart(_ONCE,null)",
                        "S.commandWillBeRemoved(_ONCE)", "E.commandWillBeRemoved(_ONCE)",
                        "S.commandEnded(_ONCE,null)", "E.commandEnded(_ONCE,null)"}));
}

TEST_F(CommandStack, FailingStartNoticeKeepsTheCommandFromRunning)
{
  TestCommandPtr cmd = command(L"CORE", L"_RUN");
  // Throws on the start notice only, so the failure notice that follows can pass through the same
  // reactor.
  m_stackSide.onNotice = [](const std::string& entry) {
    if (entry.find("commandWillStart") != std::string::npos)
      throw OdError(eNotApplicable);
  };
  EXPECT_THROW(m_stack->executeCommand(cmd.get(), nullptr), OdError);
  EXPECT_EQ(cmd->runs, 0);
  // S throws before E hears of the start, yet both are told of the failure; E thus gets an ending
  // without a start.
  EXPECT_EQ(m_log, (Log{"S.commandWillStart(_RUN,null)", "S.commandFailed(_RUN,null)", "E.commandFailed(_RUN,null)"}));
}

TEST_F(CommandStack, UnknownCommandTakesTheFirstOffer)
{
  // Joins the stack after S, so it is asked second. It is a local object and has to be removed
  // from the stack before the test ends.
  LogReactor second("T", m_log);
  m_stack->addReactor(&second);
  OdEdCommandPtr fromS = command(L"DEMAND", L"_S"), fromT = command(L"DEMAND", L"_T"),
                 fromE = command(L"DEMAND", L"_E");
  struct Case
  {
    const char* label;
    bool sOffers, tOffers, eOffers;
    const char* expected;
    Log asked;
  };
  // Reactors are asked in turn until one offers a command. In the third case E has an offer too,
  // but T answers first and E is never asked.
  const Case cases[] = {
      {"nobody offers", false, false, false, "none", {"S", "T", "E"}},
      {"the first stack reactor offers", true, true, true, "DEMAND._S", {"S"}},
      {"the second stack reactor offers", false, true, true, "DEMAND._T", {"S", "T"}},
      {"only the editor's reactor offers", false, false, true, "DEMAND._E", {"S", "T", "E"}},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.label);
    m_stackSide.offer = c.sOffers ? fromS : OdEdCommandPtr();
    second.offer = c.tOffers ? fromT : OdEdCommandPtr();
    m_editorSide.offer = c.eOffers ? fromE : OdEdCommandPtr();
    m_log.clear();
    EXPECT_EQ(label(odedFireUnknownCommand(m_stack.get(), L"FROB", &m_context)), c.expected);
    Log asked;
    for (const std::string& entry : m_log)
    {
      // Splits an entry such as "S.unknownCommand(FROB,ctx)" after its first character, which
      // works because the reactors' names are one letter long.
      EXPECT_EQ(entry.substr(1), ".unknownCommand(FROB,ctx)");
      asked.push_back(entry.substr(0, 1));
    }
    EXPECT_EQ(asked, c.asked);
  }
  m_stack->removeReactor(&second);

  // Without a stack the process's stack is asked.
  odrxSysRegistry()->putAt(ODRX_COMMAND_STACK, m_stack.get());
  // S now offers again, so its answer shows that the null stack led to the one just put in the
  // registry.
  m_stackSide.offer = fromS;
  EXPECT_EQ(label(odedFireUnknownCommand(nullptr, L"FROB", nullptr)), "DEMAND._S");
}

TEST(CommandStackRegistry, ProcessStackIsMadeOnceAndCanBeReplaced)
{
  RegistryGuard guard{ODRX_COMMAND_STACK};
  // Empties the entry first, so that odedRegCmds has to make a stack instead of finding one left
  // by an earlier test.
  guard.clear();
  OdEdCommandStackPtr stack = odedRegCmds();
  ASSERT_FALSE(stack.isNull());
  EXPECT_EQ(odedRegCmds().get(), stack.get());
  // The stack that was made is filed in the registry, which is why the second call returned the
  // same object.
  EXPECT_EQ(odrxSysRegistry()->getAt(ODRX_COMMAND_STACK).get(), static_cast<OdRxObject*>(stack.get()));

  OdEdCommandStackPtr other = odedNewCommandStack();
  EXPECT_NE(other.get(), stack.get());
  odrxSysRegistry()->putAt(ODRX_COMMAND_STACK, other.get());
  // odedRegCmds follows the registry entry and doesn't hold on to the stack it made before.
  EXPECT_EQ(odedRegCmds().get(), other.get());
}

TEST(CommandContext, ArbitraryDataByApplicationName)
{
  OdStaticRxObject<TestContext> context;
  // The dictionaries serve merely as two distinct counted objects; nothing is read from them.
  OdRxObjectPtr first = odrxCreateRxDictionary(), second = odrxCreateRxDictionary();
  EXPECT_TRUE(context.arbitraryData(L"APP").isNull());
  context.setArbitraryData(L"APP", first.get());
  context.setArbitraryData(L"OTHER", second.get());
  EXPECT_EQ(context.arbitraryData(L"APP").get(), first.get());
  EXPECT_TRUE(context.arbitraryData(L"app").isNull()); // names are exact
  context.setArbitraryData(L"APP", second.get());
  EXPECT_EQ(context.arbitraryData(L"APP").get(), second.get());
  // Replacing the value gave up the context's reference, so the local pointer holds the only one
  // left.
  EXPECT_EQ(first->numRefs(), 1);
  // Setting null clears the entry for this name and leaves the one for OTHER in place.
  context.setArbitraryData(L"APP", nullptr);
  EXPECT_TRUE(context.arbitraryData(L"APP").isNull());
  EXPECT_EQ(context.arbitraryData(L"OTHER").get(), second.get());
}
