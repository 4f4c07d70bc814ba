// The help window and the command catalogue behind it, over a command stack
// of a few commands and an alias table like a profile's.
#include "help/KrCommandCatalog.h"
#include "help/KrHelpWindow.h"

#include <kernel/KrDialog.h>

#include <kit/EdCommandStack.h>

#include <gtest/gtest.h>

#include <QLineEdit>

namespace
{
// localName falls back to the global name when no local one is set, so LINE reports LINE while
// CIRCLE reports KREIS. execute does nothing, as the tests only read what a command says of
// itself.
class TestCommand : public OdEdCommand
{
public:
  OdString group, global, local;
  OdUInt32 bits = 0;
  OdString groupName() const override { return group; }
  OdString globalName() const override { return global; }
  OdString localName() const override { return local.isEmpty() ? global : local; }
  OdUInt32 flags() const override { return bits; }
  void execute(OdEdCommandContext*) override {}
};

class HelpTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    add(L"DRAW", L"LINE", L"", 0);
    add(L"DRAW", L"CIRCLE", L"KREIS", 0);
    add(L"VIEW", L"ZOOM", L"", OdEdCommand::kTransparent | OdEdCommand::kViewCommand);
    add(L"FILE", L"NEW", L"", OdEdCommand::kNoDocument | OdEdCommand::kNoUndoRecord);
    // The aliases name their commands in different ways: plainly, with a leading underscore, with
    // a leading apostrophe, and in lower case. Each of these has to reach its command. X points to
    // a name that is not on the stack and must turn up under no entry.
    aliases = {{CKrString(L"L"), CKrString(L"LINE")},
               {CKrString(L"C"), CKrString(L"_CIRCLE")},
               {CKrString(L"Z"), CKrString(L"'zoom")},
               {CKrString(L"LL"), CKrString(L"line")},
               {CKrString(L"X"), CKrString(L"NOSUCHCOMMAND")}};
  }
  void add(const OdChar* group, const OdChar* global, const OdChar* local, OdUInt32 bits)
  {
    // The local pointer gives up its reference when add returns, so from then on the command lives
    // through the stack.
    OdSmartPtr<TestCommand> command = OdRxObjectImpl<TestCommand>::createObject();
    command->group = group;
    command->global = global;
    command->local = local;
    command->bits = bits;
    stack->addCommand(command.get());
  }
  // The result refers into the vector passed in, so that vector has to outlive it. A missing name
  // records a failure without stopping the test, and the caller goes on with an empty entry.
  const CKrCommandEntry& entry(const std::vector<CKrCommandEntry>& entries, const QString& name)
  {
    for (const CKrCommandEntry& e : entries)
      if (e.globalName == name)
        return e;
    // It is static because a reference to it is returned; an ordinary local would be gone by then.
    static CKrCommandEntry none;
    ADD_FAILURE() << "no entry " << name.toStdString();
    return none;
  }

  OdEdCommandStackPtr stack = odedNewCommandStack();
  std::map<CKrString, CKrString> aliases;
};
} // namespace

TEST_F(HelpTest, TheCatalogueListsEveryCommandByNameWithItsAliases)
{
  const std::vector<CKrCommandEntry> entries = CKrCommandCatalog::Gather(stack.get(), aliases);
  QStringList names;
  for (const CKrCommandEntry& e : entries)
    names << e.globalName;
  // The commands were added as LINE, CIRCLE, ZOOM, NEW, so this order shows that Gather sorts by
  // global name.
  EXPECT_EQ(QStringList({"CIRCLE", "LINE", "NEW", "ZOOM"}), names);
  const struct
  {
    const char* command;
    const char* local;
    QStringList aliases;
  } cases[] = {
      {"LINE", "LINE", {"L", "LL"}},
      {"CIRCLE", "KREIS", {"C"}},
      // A transparent alias stands for its command too.
      {"ZOOM", "ZOOM", {"Z"}},
      {"NEW", "NEW", {}},
  };
  for (const auto& c : cases)
  {
    const CKrCommandEntry& e = entry(entries, c.command);
    EXPECT_EQ(QString(c.local), e.localName) << c.command;
    EXPECT_EQ(c.aliases, e.aliases) << c.command;
  }
  // Without a stack the catalogue is empty, even though aliases are given.
  EXPECT_TRUE(CKrCommandCatalog::Gather(nullptr, aliases).empty());
}

TEST_F(HelpTest, WhatIsKnownOfACommandsOptionsComesFromItsFlagsAndNames)
{
  const std::vector<CKrCommandEntry> entries = CKrCommandCatalog::Gather(stack.get(), aliases);
  // Each row gives phrases the description must contain and phrases it must not. CIRCLE has a
  // local name that differs from its global one, so the _CIRCLE form is mentioned; for LINE the
  // two are the same and "any language" must not appear.
  const struct
  {
    const char* command;
    QStringList says;
    QStringList doesNotSay;
  } cases[] = {
      {"ZOOM", {"Transparent", "Changes only the view"}, {"without an open drawing"}},
      {"NEW", {"without an open drawing", "no step to undo"}, {"Transparent"}},
      {"LINE", {"Typed also as: L, LL", "Options:", "Undo:", "Close:"}, {"Transparent", "any language"}},
      {"CIRCLE", {"Typed in any language as _CIRCLE", "Typed also as: C", "Diameter:", "3P:", "2P:"}, {}},
      // the prompts' own options, from the commands' table
      {"ZOOM", {"Extents:", "Previous:"}, {"Its prompts name"}},
  };
  for (const auto& c : cases)
  {
    // The lines are joined into one text, so a phrase counts whichever line it stands in.
    const QString text = CKrCommandCatalog::DescribeOptions(entry(entries, c.command)).join('\n');
    for (const QString& said : c.says)
      EXPECT_TRUE(text.contains(said)) << c.command << ": " << text.toStdString();
    for (const QString& unsaid : c.doesNotSay)
      EXPECT_FALSE(text.contains(unsaid)) << c.command << ": " << text.toStdString();
  }
}

TEST_F(HelpTest, TheSearchNarrowsTheListByNameLocalNameAndAlias)
{
  CKrHelpWindow window;
  window.SetCommands(CKrCommandCatalog::Gather(stack.get(), aliases));
  // The typed text matches any part of a name, whatever its case, and blanks around it are
  // ignored. For example "e" keeps CIRCLE, LINE and NEW but drops ZOOM, "kreis" finds CIRCLE by
  // its local name, and "LL" finds LINE by its alias.
  const struct
  {
    const char* typed;
    QStringList shown;
  } cases[] = {
      {"", {"CIRCLE", "LINE", "NEW", "ZOOM"}},
      {"circ", {"CIRCLE"}},
      {"kreis", {"CIRCLE"}},
      {"LL", {"LINE"}},
      {"  z ", {"ZOOM"}},
      {"e", {"CIRCLE", "LINE", "NEW"}},
      {"nothing", {}},
  };
  for (const auto& c : cases)
  {
    // One window serves all rows, so each text replaces the one before. The last row leaves the
    // list empty, which the check after the loop relies on.
    window.SearchLine()->setText(QString::fromLatin1(c.typed));
    EXPECT_EQ(c.shown, window.ShownNames()) << "typed '" << c.typed << "'";
  }
  EXPECT_TRUE(window.ChosenText().contains("No command matches"));
  window.SearchLine()->clear();
  // Choose takes a name in any case and, as KREIS shows below, a local name too. The search is
  // cleared first because only commands in the narrowed list can be chosen.
  EXPECT_TRUE(window.Choose("zoom"));
  EXPECT_TRUE(window.ChosenText().contains("Transparent")) << window.ChosenText().toStdString();
  EXPECT_TRUE(window.Choose("KREIS"));
  EXPECT_TRUE(window.ChosenText().contains("CIRCLE")) << window.ChosenText().toStdString();
  window.SearchLine()->setText("LINE");
  // ZOOM is still in the catalogue, but the search for LINE has hidden it, so the choice fails.
  EXPECT_FALSE(window.Choose("ZOOM"));
}

TEST_F(HelpTest, TheHelpCallOpensOneWindowOverTheProcesssCommands)
{
  // The process's own stack, as HELP and F1 see it.
  OdEdCommandStackPtr own = odedRegCmds();
  // These commands go onto a stack shared by the whole process. Their own group lets the end of
  // the test take both off with one removeGroup call.
  OdSmartPtr<TestCommand> line = OdRxObjectImpl<TestCommand>::createObject();
  line->group = L"HELP_TEST";
  line->global = L"LINE";
  own->addCommand(line.get());
  OdSmartPtr<TestCommand> circle = OdRxObjectImpl<TestCommand>::createObject();
  circle->group = L"HELP_TEST";
  circle->global = L"CIRCLE";
  own->addCommand(circle.get());

  int openings = 0;
  QStringList listed;
  // The observer runs at each opening, including one that only raises the existing window. It
  // captures openings and listed by reference, so it has to be cleared before they go out of
  // scope.
  CKrHelpWindow::SetObserver([&](CKrHelpWindow& window) {
    ++openings;
    listed = window.ShownNames();
  });
  CKrHelpWindow::InstallAsViewer();
  ASSERT_TRUE(CKrHelp::HasViewer());
  CKrHelp::Help(QString(), 0, nullptr);
  CKrHelpWindow* first = CKrHelpWindow::Current();
  ASSERT_NE(nullptr, first);
  EXPECT_TRUE(first->isVisible());
  // Only the two names are looked for, since the process's stack may hold other commands as well.
  EXPECT_TRUE(listed.contains("LINE") && listed.contains("CIRCLE")) << listed.join(',').toStdString();
  // A second call raises the same window.
  CKrHelp::Help(QString(), 0, nullptr);
  EXPECT_EQ(first, CKrHelpWindow::Current());
  EXPECT_EQ(2, openings);

  // The viewer and the observer are taken off before the window is deleted, so neither can be
  // called during or after its destruction. The window outlives the help call, which is why the
  // test deletes it.
  CKrHelp::SetViewer(nullptr);
  CKrHelpWindow::SetObserver(nullptr);
  delete first;
  own->removeGroup(L"HELP_TEST");
}
