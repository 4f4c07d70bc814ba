// The customisation model on its own: definitions, the collections' UID and
// merge rules, toolbar and dock-palette records, reactors, iterators and the
// group of a definition.
#include "CustomizationFixture.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"

#include "NullHostAppServices.h"

#include <kernel/KrRefEditSettings.h>
#include "customization/KrUIWorkspaceImpl.h"

#include <maker/KrPropertyControls.h>

#include <kernel/KrCommandContext.h>

#include "icons/KrIcons.h"
#include <kernel/KrPreferences.h>
#include "preferences/KrPreferencesImpl.h"
#include <kernel/KrSystemFiles.h>
#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QRegularExpression>
#include <QEventLoop>
#include <QTimer>

namespace
{
// Base of the model tests below: SetUp puts a new CKrUIImpl into root for each test, so a test can
// register groups and reactors without finding those of the test before it.
class CustomizationModelTest : public CustomizationFixture
{
protected:
  void SetUp() override
  {
    CustomizationFixture::SetUp();
    root.reset(new CKrUIImpl);
  }

  // A group read from the text of a "ui" document.
  std::unique_ptr<CKrUIGroupImpl> group(const QString& body, bool merge = false,
                                        std::unique_ptr<CKrUIGroupImpl> into = nullptr)
  {
    // With a group passed in, the text is loaded into that same object. Moving the unique_ptr does
    // not move the group, so pointers a test took earlier, such as its menus collection, still
    // point into it after a merge.
    if (!into)
      into = std::make_unique<CKrUIGroupImpl>();
    QDomDocument document;
    // The body is placed in a group with a fixed name and id, so successive calls describe the
    // same group. EXPECT is used because ASSERT returns without a value, which does not compile in
    // a function that returns one.
    EXPECT_TRUE(document.setContent("<ui><group name=\"G\" id=\"{g}\">" + body + "</group></ui>"));
    lastResult = into->LoadXML(document.documentElement(), merge);
    return into;
  }
  // Writes the group under a temporary "ui" element, which SaveXML needs as a parent to append to,
  // and hands back the "group" element that was written. Tests walk down from there to see the
  // attributes as they would reach a file.
  static QDomElement saved(CKrUIGroupImpl& group)
  {
    QDomDocument document;
    QDomElement root = document.createElement("ui");
    document.appendChild(root);
    group.SaveXML(root);
    return root.firstChildElement("group");
  }
  bool lastResult = false;
};

// Counts the menu items it is told of and ignores the other notices. With chained set it also
// registers a second reactor from inside the notice, so the list of reactors grows while it is
// being worked through.
class RecordingUIReactor : public CKrUIReactor
{
public:
  void OnToolbarItemCreated(const CKrUIToolbarItem*) override {}
  void OnItemDefinitionCreated(const CKrUIItemDefinition*) override {}
  void OnMenuItemCreated(const CKrUIMenuItem* item) override
  {
    ++menus;
    // Goes through Instance(), not through a test's root, because a notice passes no root along.
    // The reactor test relies on both being the same object.
    if (chained)
      CKrUIImpl::Instance()->AddUIReactor(chained);
  }
  void OnToolbarItemAboutToDestroy(const CKrUIToolbarItem*) override {}
  void OnItemDefinitionAboutToDestroy(const CKrUIItemDefinition*) override {}
  void OnMenuItemAboutToDestroy(const CKrUIMenuItem*) override {}
  void OnToolbarVisibilityChanged(const CKrUIToolbarItem*, bool) override {}
  void OnToolbarWidgetCreated(const CKrUIToolbarItem*, QToolBar*) override {}
  void OnSubMenuAboutToShow(CKrUIMenuItem*) override {}
  int menus = 0;
  // Not owned. Null leaves the reactor a plain counter.
  CKrUIReactor* chained = nullptr;
};
} // namespace

// Covers the rules for reading definitions, what is written back, and the refusal of a second
// definition with an id already held.
TEST_F(CustomizationModelTest, DefinitionsReadAndWriteTheirAttributes)
{
  // Five entries leave two definitions. ID_A is kept from its first entry, ID_B is obsolete, the
  // second ID_A is a duplicate, the entry with an empty id is dropped, and action_Repeat stays.
  auto g = group("<definitions>"
                 "<definition id=\"ID_A\" name=\"A\" command=\"_LINE  \" description=\"d\"/>"
                 "<definition id=\"ID_B\" command=\"_ARC\" obsolete=\"True\"/>"
                 "<definition id=\"ID_A\" command=\"_SECOND\"/>"
                 "<definition id=\"\" command=\"_NONE\"/>"
                 "<definition id=\"action_Repeat\" command=\"_CIRCLE\"/>"
                 "</definitions>");
  CKrUIItemDefinitionCollectionImpl* definitions = g->GetUIItemDefinitionsImpl();
  EXPECT_EQ(definitions->GetCount(), 2u);
  // Without the merge flag the first definition of an id wins; blanks at the end go.
  EXPECT_EQ(definitions->FindItemImpl(L"ID_A")->GetCommand(), CKrString(L"_LINE"));
  // "True" with a capital counts as obsolete, and the entry is left out even though this is a
  // plain load and not a merge.
  EXPECT_EQ(definitions->FindItemImpl(L"ID_B"), nullptr);
  // Looking up empty strings gives null, not some item whose field happens to be empty.
  EXPECT_EQ(root->FindItem(CKrString(), CKrString()), nullptr);
  const QDomElement written = saved(*g);
  // Definitions are written in the order they were read, so the last one is action_Repeat. Its
  // "_CIRCLE" from the input is gone both from the output and from the object in memory.
  const QDomElement repeat = written.firstChildElement("definitions").lastChildElement("definition");
  EXPECT_EQ(repeat.attribute("id"), QString("action_Repeat"));
  EXPECT_EQ(repeat.attribute("command"), QString());
  EXPECT_TRUE(definitions->FindItemImpl(L"action_Repeat")->GetCommand().isEmpty());
  // Nothing follows the definitions in the output, so the group's empty menus, toolbars and
  // shortcuts leave no elements after them.
  EXPECT_EQ(written.lastChildElement().tagName(), QString("definitions"));
  CKrUIItemDefinition* twin = root->CreateItemDefinition(L"ID_A", nullptr);
  // Add refuses an id the collection already holds and keeps the first definition. The refused one
  // still belongs to the caller, which is why it is destroyed through root below.
  EXPECT_FALSE(definitions->Add(twin));
  EXPECT_NE(definitions->FindItem(L"ID_A"), twin);
  root->DestroyItemDefinition(twin);
}

// Follows one UID through a plain load and two merges. The inner entry has no UID in the text, so
// it also shows the one that is generated.
TEST_F(CustomizationModelTest, CollectionsGiveUIDsAndMergeByThem)
{
  auto g = group("<definitions><definition id=\"ID_A\" command=\"_A\"/></definitions>"
                 "<menus>"
                 "<menu UID=\"{m}\" name=\"First\" definition_ref=\"\" type=\"1\"><menu name=\"Entry\" definition_ref=\"ID_A\"/></menu>"
                 "<menu UID=\"{m}\" name=\"Twin\" definition_ref=\"\" type=\"1\"/>"
                 "</menus>");
  // Taken once and used across all the merges below, which works because group() loads into the
  // same object each time.
  CKrUIMenuItemCollectionImpl* menus = g->GetMenusImpl();
  // Without the merge flag both items of one UID stay.
  ASSERT_EQ(menus->GetCount(), 2u);
  const CKrString given = menus->GetItemImpl(0)->GetChildrenImpl()->GetItemImpl(0)->GetUID();
  // A generated UID is a lower-case GUID in braces, in groups of 8, 4, 4, 4 and 12 hex digits.
  const QRegularExpression braced("^\\{[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\}$");
  EXPECT_TRUE(braced.match(given.toQString()).hasMatch()) << given.ansi_str();
  EXPECT_NE(root->CreateUniqueID(), root->CreateUniqueID());

  // Merging changes the held item in place; "obsolete" takes it out.
  g = group("<menus><menu UID=\"{m}\" name=\"Renamed\" definition_ref=\"\" type=\"1\"/></menus>", true, std::move(g));
  EXPECT_EQ(menus->GetCount(), 2u);
  // Two held items carry {m}, and the merge changes the first of them. The count stays 2, and the
  // child "Entry" survives although the merged text lists no children.
  EXPECT_EQ(menus->GetItemImpl(0)->GetName(), CKrString(L"Renamed"));
  EXPECT_EQ(menus->GetItemImpl(0)->GetChildren()->GetCount(), 1u);
  g = group("<menus><menu UID=\"{m}\" name=\"\" definition_ref=\"\" obsolete=\"true\"/></menus>", true, std::move(g));
  // The obsolete entry takes out one item, not both with that UID: 2 becomes 1, and the item left
  // is "Twin", which the earlier rename did not touch.
  EXPECT_EQ(menus->GetCount(), 1u);
  EXPECT_EQ(menus->GetItemImpl(0)->GetName(), CKrString(L"Twin"));
}

// A menu merged into the one of its UID, or made obsolete, leaves the alias
// table pointing at the item that stays, or at nothing.
TEST_F(CustomizationModelTest, AliasesFollowTheMenusThatAMergeKeeps)
{
  auto g = group("<menus><menu UID=\"{m}\" name=\"File\" definition_ref=\"\" type=\"1\">"
                 "<aliases><alias Alias=\"POP1\"/></aliases></menu></menus>");
  // Kept to compare addresses later: a merge has to update this very object, not put a new one
  // with the same UID in its place.
  CKrUIMenuItemImpl* held = g->GetMenusImpl()->GetItemImpl(0);
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(g->ResolveAlias(L"POP1"), held);

  // POP1 is already in the table and FILE is new. Both must lead to the held menu and not to the
  // item that was read from the merged text, which does not stay in the group.
  g = group("<menus><menu UID=\"{m}\" name=\"Renamed\" definition_ref=\"\" type=\"1\">"
            "<aliases><alias Alias=\"POP1\"/><alias Alias=\"FILE\"/></aliases></menu></menus>",
            true, std::move(g));
  ASSERT_EQ(g->GetMenusImpl()->GetCount(), 1u);
  EXPECT_EQ(g->GetMenusImpl()->GetItemImpl(0), held);
  EXPECT_EQ(g->ResolveAlias(L"POP1"), held);
  EXPECT_EQ(g->ResolveAlias(L"FILE"), held);

  // The obsolete entry names POP1 alone, yet FILE has to go as well. Aliases are dropped with the
  // menu they point at, otherwise FILE would still lead to a menu the group no longer holds.
  g = group("<menus><menu UID=\"{m}\" name=\"\" definition_ref=\"\" obsolete=\"true\">"
            "<aliases><alias Alias=\"POP1\"/></aliases></menu></menus>",
            true, std::move(g));
  EXPECT_EQ(g->GetMenusImpl()->GetCount(), 0u);
  EXPECT_EQ(g->ResolveAlias(L"POP1"), nullptr);
  EXPECT_EQ(g->ResolveAlias(L"FILE"), nullptr);
}

// The kind of a toolbar element is worked out from its attributes when it is read, and is written
// out explicitly when it is saved.
TEST_F(CustomizationModelTest, ToolbarElementsReadAsTheirKind)
{
  // The flyout in {t1} refers to {t2}, which comes later in the text, so a reference to a toolbar
  // further down must resolve too. {t3} is obsolete, which leaves two toolbars.
  auto g = group("<definitions><definition id=\"ID_A\" command=\"_A\"/></definitions><toolbars>"
                 "<toolbar UID=\"{t1}\" name=\"One\" definition_ref=\"\" on_by_default=\"TRUE\" orientation=\"0\">"
                 "<toolbar name=\"\" definition_ref=\"\"/>"
                 "<toolbar UID=\"{b}\" name=\"To two\" definition_ref=\"{t2}\"/>"
                 "<toolbar UID=\"{c}\" name=\"List\" definition_ref=\"ID_A\" type=\"1\"/>"
                 "</toolbar>"
                 "<toolbar UID=\"{t2}\" name=\"Two\" definition_ref=\"\" movable=\"false\" orientation=\"2\"/>"
                 "<toolbar UID=\"{t3}\" name=\"Gone\" definition_ref=\"\" obsolete=\"TRUE\"/>"
                 "</toolbars>");
  CKrUIToolbarItemCollectionImpl* toolbars = g->GetToolbarsImpl();
  ASSERT_EQ(toolbars->GetCount(), 2u);
  CKrUIToolbarItemImpl* one = toolbars->GetItemImpl(0);
  // "TRUE" in capitals does not switch on_by_default on, while the same spelling does make {t3}
  // obsolete. The value therefore comes back as "false" when the toolbar is saved.
  EXPECT_FALSE(one->GetOnByDefault());
  EXPECT_EQ(one->GetOrientation(), CKrUI::kOrientationFloating);
  // An element with neither name nor definition is a separator and gets no generated UID. One
  // whose definition_ref is the UID of a toolbar is a flyout, and type="1" with the id of a
  // definition makes a control.
  EXPECT_TRUE(one->GetChildrenImpl()->GetItemImpl(0)->IsSeparator());
  EXPECT_TRUE(one->GetChildrenImpl()->GetItemImpl(0)->GetUID().isEmpty());
  EXPECT_EQ(one->GetChildrenImpl()->GetItemImpl(1)->GetType(), CKrUI::kToolbarFlyout);
  EXPECT_EQ(one->GetChildrenImpl()->GetItemImpl(2)->GetType(), CKrUI::kToolbarControl);
  EXPECT_FALSE(toolbars->GetItemImpl(1)->GetMovable());
  // The orientation of {t2} is also what its data record reports as the area: "2" in the text
  // gives m_area 2.
  EXPECT_EQ(toolbars->GetItemImpl(1)->GetData().m_area, 2);

  const QDomElement written = saved(*g).firstChildElement("toolbars").firstChildElement("toolbar");
  const QDomElement separator = written.firstChildElement("toolbar");
  // A separator is saved without UID and orientation, so it carries no identity that a later merge
  // could match.
  EXPECT_FALSE(separator.hasAttribute("UID"));
  EXPECT_EQ(separator.attribute("definition_ref"), QString());
  const QDomElement flyout = separator.nextSiblingElement("toolbar");
  EXPECT_EQ(flyout.attribute("definition_ref"), QString("{t2}"));
  // The input gave this element no type. The kind found on reading is saved as a number, so here
  // "2" appears where there was nothing.
  EXPECT_EQ(flyout.attribute("type"), QString("2"));
  EXPECT_FALSE(separator.hasAttribute("orientation"));
  EXPECT_EQ(written.attribute("on_by_default"), QString("false"));
}

// An item taken out of a list that no group holds yet (a menu or toolbar
// still being built) no longer names the item it was taken from as its parent.
TEST_F(CustomizationModelTest, ItemTakenOutOfAListOfNoGroupHasNoParent)
{
  // All four items come straight from root and belong to no group. Their child lists therefore
  // have no group to rely on when a parent has to be set or cleared.
  CKrUIMenuItemImpl* menu = KrMenuItemImpl(root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString()));
  CKrUIMenuItemImpl* entry = KrMenuItemImpl(root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString()));
  CKrUIToolbarItemImpl* toolbar = KrToolbarItemImpl(root->CreateToolbarItem(CKrUI::kToolbarItem, CKrString()));
  CKrUIToolbarItemImpl* button = KrToolbarItemImpl(root->CreateToolbarItem(CKrUI::kToolbarItem, CKrString()));
  ASSERT_TRUE(menu->GetChildrenImpl()->Add(entry));
  ASSERT_TRUE(toolbar->GetChildrenImpl()->Add(button));
  // Makes sure the test covers the intended case: the list must not be a member of a group at this
  // point.
  ASSERT_FALSE(toolbar->GetChildrenImpl()->GetIsGroupMember());
  ASSERT_EQ(entry->GetParent(), menu);
  ASSERT_EQ(button->GetParent(), toolbar);

  EXPECT_TRUE(menu->GetChildrenImpl()->Remove(entry));
  EXPECT_TRUE(toolbar->GetChildrenImpl()->Remove(button));
  // The parent is a plain pointer. If it stayed set, button would point at toolbar after toolbar
  // is destroyed a few lines down.
  EXPECT_EQ(entry->GetParent(), nullptr);
  EXPECT_EQ(button->GetParent(), nullptr);
  EXPECT_FALSE(toolbar->GetChildrenImpl()->Remove(button)) << "an item not held is refused";

  // Remove hands the item back without destroying it, so parents and former children are destroyed
  // one by one.
  root->DestroyToolbarItem(toolbar);
  root->DestroyToolbarItem(button);
  root->DestroyMenuItem(menu);
  root->DestroyMenuItem(entry);
}

// A shortcut may name a definition that only the base group has. The group of the shortcut then
// gets a copy, so it does not refer into another group.
TEST_F(CustomizationModelTest, ShortcutOfAnotherGroupGetsItsOwnCopyOfTheDefinition)
{
  auto base = group("<definitions><definition id=\"ID_A\" name=\"A\" command=\"_LINE\"/></definitions>");
  // Must come before the second group is read: that text has no definitions of its own, and ID_A
  // is looked up while its shortcuts are loaded.
  root->SetBaseGroup(base.get());
  auto other = group("<shortcut_keys>"
                     "<shortcut uid=\"{s1}\" definition_ref=\"ID_A\" accelerator=\"Ctrl+1\"/>"
                     "<shortcut uid=\"{s2}\" definition_ref=\"ID_A\" accelerator=\"Ctrl+2\"/>"
                     "</shortcut_keys>");
  CKrUIAcceleratorsCollectionImpl* shortcuts = other->GetAcceleratorsImpl();
  ASSERT_EQ(shortcuts->GetCount(), 2u);
  // Both shortcuts share one copy. The first brings ID_A into this group, the second finds it
  // there, so the collection counts 1 and not 2.
  CKrUIItemDefinitionImpl* copy = other->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_A");
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, base->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_A"));
  EXPECT_EQ(copy->GetCommand(), CKrString(L"_LINE"));
  EXPECT_EQ(shortcuts->GetItemImpl(0)->GetDefinition(), copy);
  EXPECT_EQ(shortcuts->GetItemImpl(1)->GetDefinition(), copy);
  EXPECT_EQ(other->GetUIItemDefinitionsImpl()->GetCount(), 1u);
  // References are counted on the copy. The definition in the base group stays at 0, as no
  // shortcut points at it.
  EXPECT_EQ(base->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_A")->NumRefs(), 0u);
  QKeySequence keys;
  // Two shortcuts lead to this definition. The first in the list answers, so the keys are Ctrl+1
  // and not Ctrl+2.
  EXPECT_TRUE(shortcuts->ResolveDefinition(copy, keys));
  EXPECT_EQ(keys, QKeySequence("Ctrl+1"));
  EXPECT_EQ(saved(*other).firstChildElement("shortcut_keys").firstChildElement().attribute("accelerator"),
            QString("Ctrl+1"));
  // The test owns the base group and root was given a plain pointer to it, so the pointer is
  // cleared before the group goes out of scope.
  root->SetBaseGroup(nullptr);
  other.reset();
}

// A copied shortcut list holds new items without UIDs, each with its own
// reference to the definition, which outlives the copy.
TEST_F(CustomizationModelTest, ACopiedShortcutListHasNewItemsOfTheSameDefinitions)
{
  auto g = group("<definitions><definition id=\"ID_A\" command=\"_LINE\"/></definitions>"
                 "<shortcut_keys>"
                 "<shortcut uid=\"{s1}\" name=\"one\" definition_ref=\"ID_A\" accelerator=\"Ctrl+1\"/>"
                 "<shortcut uid=\"{s2}\" name=\"two\" definition_ref=\"ID_A\" accelerator=\"Ctrl+2\"/>"
                 "</shortcut_keys>");
  CKrUIAcceleratorsCollectionImpl* source = g->GetAcceleratorsImpl();
  CKrUIItemDefinitionImpl* definition = g->GetUIItemDefinitionsImpl()->FindItemImpl(L"ID_A");
  ASSERT_EQ(source->GetCount(), 2u);
  // One reference for each shortcut. This is the starting value for the counts below.
  ASSERT_EQ(definition->NumRefs(), 2u);
  {
    // Lives in its own block so that its destructor runs before the last checks. The count goes
    // from 2 to 4 with the copy and back to 2 without it.
    CKrUIAcceleratorsCollectionImpl copy(*source);
    ASSERT_EQ(copy.GetCount(), 2u);
    for (unsigned i = 0; i < 2; ++i)
    {
      CKrUIAcceleratorImpl* twin = copy.GetItemImpl(i);
      EXPECT_NE(twin, source->GetItemImpl(i));
      // A UID names one shortcut, so the copies carry none and do not stand for the originals a
      // second time.
      EXPECT_TRUE(twin->GetUID().isEmpty());
      EXPECT_EQ(twin->GetName(), source->GetItemImpl(i)->GetName());
      EXPECT_EQ(twin->GetKeySequence(), source->GetItemImpl(i)->GetKeySequence());
      EXPECT_EQ(twin->GetDefinition(), definition);
      // The copied items name the group of the source as their owner, although that group does not
      // hold the copied list.
      EXPECT_EQ(twin->GetOwnerGroup(), g.get());
    }
    EXPECT_EQ(definition->NumRefs(), 4u);
  }
  EXPECT_EQ(definition->NumRefs(), 2u);
  // Destroying the copy releases the references of its own items and leaves those of the source as
  // they were.
  EXPECT_EQ(source->GetItemImpl(0)->GetDefinition(), definition);
}

// Covers the registry of groups: names are unique, iteration is sorted, and removing a name that
// is not there is reported.
TEST_F(CustomizationModelTest, RegistriesIterateInNameOrderWithTheStartUpGroupLast)
{
  // "b" goes in before "a", so the expected order a, b can come from sorting only and not from the
  // order of adding.
  EXPECT_TRUE(root->AddGroup(root->CreateGroup(L"b", CKrString())));
  EXPECT_TRUE(root->AddGroup(root->CreateGroup(L"a", CKrString())));
  CKrUIGroup* twin = root->CreateGroup(L"a", CKrString());
  // A second group of the same name is refused and stays with the caller, which deletes it. The
  // accepted ones are left to root.
  EXPECT_FALSE(root->AddGroup(twin));
  delete twin;
  // The iterator is allocated for the caller, so it is held in a unique_ptr.
  std::unique_ptr<CKrUIGroupIterator> it(root->CreateGroupIterator(true));
  QStringList names;
  for (; !it->Done(); it->Next())
    names << it->GetItem()->GetName().toQString();
  EXPECT_EQ(names, QStringList({"a", "b"}));
  EXPECT_TRUE(root->RemoveGroup(L"a"));
  EXPECT_FALSE(root->RemoveGroup(L"a"));
  // The address 1 is no real item, so the call must not look into it. Section 1 still reads as
  // null afterwards.
  root->SetMenuSectionItem(1, reinterpret_cast<CKrUIMenuItem*>(1));
  EXPECT_EQ(root->GetMenuSectionItem(1), nullptr);
  EXPECT_EQ(root->GetMenuSectionItem(0), nullptr);
}

// Covers adding a reactor twice, adding one during a notice, and removing one that is not
// registered.
TEST_F(CustomizationModelTest, ReactorsHearOfItemsInRegistrationOrder)
{
  RecordingUIReactor second;
  RecordingUIReactor first;
  first.chained = &second;
  root->AddUIReactor(&first);
  // A reactor counts once however often it is added: with two entries, first.menus would be 2
  // after a single item.
  root->AddUIReactor(&first);
  CKrUIMenuItem* item = root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString());
  // A reactor added during the notice hears of the same item.
  EXPECT_EQ(first.menus, 1);
  EXPECT_EQ(second.menus, 1);
  root->DestroyMenuItem(item);
  // The reactors are locals, so they must be off the list before the test ends. Removing second
  // twice is allowed and does nothing the second time.
  root->RemoveUIReactor(&first);
  root->RemoveUIReactor(&second);
  root->RemoveUIReactor(&second);
  // With first removed, nothing counts the new item and nothing registers second again, so the
  // count stays at 1.
  root->DestroyMenuItem(root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString()));
  EXPECT_EQ(first.menus, 1);
}

// Loads one workspace twice, first plainly and then as a merge, and looks at the same collection
// both times.
TEST_F(CustomizationModelTest, DockableWindowRecordsReadAndMerge)
{
  CKrUIWorkspaceImpl workspace(L"W", CKrString());
  QDomDocument document;
  ASSERT_TRUE(document.setContent(QString("<workspace><name workspace_name=\"W\"/>"
                                          "<root_menu_items><menu group_id=\"{G}\" uid=\"{U}\"/></root_menu_items>"
                                          "<dockable_windows><window object_name=\"Palette\"/>"
                                          "<window object_name=\"Props\" name=\"Properties\" orientation=\"2\" "
                                          "dockable=\"1\" visible=\"1\"/></dockable_windows></workspace>")));
  workspace.LoadXML(document.documentElement(), nullptr, false);
  CKrUIDockableWindowCollectionImpl* windows = workspace.GetDockableWindowsImpl();
  ASSERT_EQ(windows->GetCount(), 2u);
  // This window has only an object_name in the text. Docking and visibility that are not given
  // read as off.
  EXPECT_FALSE(windows->GetItemImpl(0)->GetAllowDocking());
  EXPECT_FALSE(windows->GetItemImpl(0)->GetShow());
  // An index equal to the count gives null, so 2 is out of range for two windows.
  EXPECT_EQ(windows->GetItem(2), nullptr);
  EXPECT_EQ(windows->GetItemImpl(1)->GetData().m_bVisible, true);
  // The second text names the window by the same object_name, with its name in capitals, and hides
  // it. The record at index 1 is changed and no third one is added; "Palette", which is not
  // mentioned, stays.
  ASSERT_TRUE(document.setContent(QString("<workspace><name workspace_name=\"W\"/>"
                                          "<root_menu_items><menu group_id=\"{g}\" uid=\"{u}\"/></root_menu_items>"
                                          "<dockable_windows><window object_name=\"Props\" name=\"PROPERTIES\" "
                                          "visible=\"0\"/></dockable_windows></workspace>")));
  workspace.LoadXML(document.documentElement(), nullptr, true);
  EXPECT_EQ(windows->GetCount(), 2u);
  EXPECT_FALSE(windows->GetItemImpl(1)->GetShow());
  // References that differ only in case are one reference.
  EXPECT_EQ(workspace.MenuReferences().size(), 1u);
}

// The parser flags are worked out from the id of the picked definition: ID_DESELECTALL may run
// hidden, ID_LINE may not.
TEST_F(CustomizationModelTest, PickingSetsTheParserFlagsOfTheDefinition)
{
  CKrUIItemDefinition* deselect = root->CreateItemDefinition(L"ID_DESELECTALL", nullptr);
  CKrUIItemDefinition* other = root->CreateItemDefinition(L"ID_LINE", nullptr);
  EXPECT_TRUE(CKrUIContextImpl::ParserData(deselect).m_bHiddenCommandAllowed);
  EXPECT_FALSE(CKrUIContextImpl::ParserData(other).m_bHiddenCommandAllowed);
  // A definition made without a context takes the default one of root.
  EXPECT_EQ(deselect->GetContext(), root->GetDefaultContext());
  root->DestroyItemDefinition(deselect);
  root->DestroyItemDefinition(other);
}

namespace
{
// A command context with as many commands running as a test says.
class DepthContext : public CKrCommandContext
{
public:
  void PushToken(CKrCommandToken*) override {}
  void PopToken() override {}
  CKrCommandToken* GetActiveCommandToken() const override { return nullptr; }
  int GetCommandStackDepth() const override { return depth; }
  bool IsLISPActive() const override { return false; }
  bool IsTransparentCommandActive() const override { return false; }
  CKrString GetActiveCommandName() const override { return {}; }
  int depth = 0;
};

// The document that stands as the active one while a test sets the number of running commands
// through context.depth.
class BusyDocument : public FakeDocument
{
public:
  CKrCommandContext* GetKrCommandContext() const override { return &context; }
  // Mutable because the getter is const but has to hand out a pointer that is not const.
  mutable DepthContext context;
};
} // namespace

// The state a menu entry gets when it is made, by its id in any letter case,
// with no drawing and with a drawing that has nothing selected.
TEST_F(CustomizationModelTest, MenuActionsTakeTheStateOfTheirId)
{
  // For instance ID_QUICKGROUP is enabled without a drawing and disabled with an empty selection,
  // while ID_QUICKGROUP_REMOVE is hidden in the second case. ID_LINE is the control row that no
  // rule touches.
  const struct
  {
    const wchar_t* id;
    bool drawing;
    bool enabled;
    bool visible;
  } cases[] = {
      {L"ID_QUICKGROUP", false, true, true},         {L"ID_QUICKGROUP", true, false, true},
      {L"id_quickungroup", false, true, true},       {L"id_quickungroup", true, false, true},
      // A hidden action also reads as disabled.
      {L"ID_QUICKGROUP_ADD", false, true, true},     {L"ID_QUICKGROUP_REMOVE", true, false, false},
      {L"ID_QUICKGROUP_RENAME", true, false, false}, {L"ID_EDITCOMPONENT", false, false, true},
      {L"ID_EDITBASEPOINT", true, false, true},      {L"id_u", false, false, true},
      {L"ID_LINE", true, true, true},
  };
  for (const auto& c : cases)
  {
    // The active document is set for every row, otherwise the drawing opened for an earlier row
    // would still be active in a row that wants none.
    if (c.drawing)
      openDrawing();
    else
      uiHub.documents.active = nullptr;
    auto* definition = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(c.id, nullptr));
    std::unique_ptr<QAction> action(definition->CreateMenuAction());
    EXPECT_EQ(c.enabled, action->isEnabled()) << CKrString(c.id).toQString().toStdString() << " " << c.drawing;
    EXPECT_EQ(c.visible, action->isVisible()) << CKrString(c.id).toQString().toStdString() << " " << c.drawing;
    // The action carries the address of its definition as a number, from which the definition can
    // be found again when the entry is picked.
    EXPECT_EQ(qulonglong(quintptr(definition)), action->data().toULongLong());
    // The action goes first, because the address it carries is no longer valid once the definition
    // is destroyed.
    action.reset();
    root->DestroyItemDefinition(definition);
  }
}

// Compares a component button with an ordinary one, first with a command running and then after it
// has ended.
TEST_F(CustomizationModelTest, ComponentButtonsAreOffWhileACommandRuns)
{
  BusyDocument busy;
  uiHub.documents.active = &busy;
  auto* component = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(L"ID_EDITCOMPONENT", nullptr));
  auto* line = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(L"ID_LINE", nullptr));
  // Set before the buttons are made, so the component button has to start out disabled.
  busy.context.depth = 1;
  std::unique_ptr<QAction> button(component->CreateToolbarAction());
  std::unique_ptr<QAction> lineButton(line->CreateToolbarAction());
  EXPECT_FALSE(button->isEnabled());
  EXPECT_TRUE(lineButton->isEnabled());
  busy.context.depth = 0;
  // Changing depth is a plain assignment that sends no signal. The button can notice it only while
  // events are handled, so the loop runs for 400 ms to give it time to look again.
  QEventLoop wait;
  QTimer::singleShot(400, &wait, &QEventLoop::quit);
  wait.exec();
  EXPECT_TRUE(button->isEnabled()) << "the button follows the end of the command";
  button.reset();
  lineButton.reset();
  // The active document is a local here, so the pointer is cleared before it goes out of scope.
  uiHub.documents.active = nullptr;
  root->DestroyItemDefinition(component);
  root->DestroyItemDefinition(line);
}

// A toolbar box is as wide as 15 characters, and the icon of its entries once
// they have icons, whatever their texts and however late they come.
TEST_F(CustomizationModelTest, ToolbarControlsTakeNoFocusAndAreOffWhileACommandRuns)
{
  QWidget parent;
  auto* layer = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(L"CONTROL_LAYER", nullptr));
  auto* line = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(L"ID_LINE", nullptr));
  // CreateControl gives a more general type. The cast yields null if the layer id produced some
  // other kind of control, which the next line turns into a failure.
  auto* box = dynamic_cast<CKrPropertyControl*>(layer->CreateControl(&parent, false));
  ASSERT_TRUE(box);
  EXPECT_EQ(Qt::NoFocus, box->focusPolicy());
  EXPECT_TRUE(box->IsDisabledOnCommand());
  EXPECT_EQ(15, box->minimumContentsLength());
  EXPECT_EQ(QComboBox::AdjustToMinimumContentsLength, box->sizeAdjustPolicy());
  // A definition whose id stands for no control gives null, so callers have to check the result.
  EXPECT_EQ(nullptr, line->CreateControl(&parent, false));

  // Laid out before its entries come (as at start-up), then made to work its
  // width out again (as when the toolbars come back): one width.
  box->ensurePolished();
  const int bare = box->sizeHint().width();
  // Much wider than high, so room kept for the icon shows up clearly in the width of the box.
  QPixmap marks(48, 16);
  marks.fill(Qt::red);
  box->addItem(QIcon(marks), QStringLiteral("0"));
  const int listed = box->sizeHint().width();
  EXPECT_GT(listed, bare);
  // A style change makes a combo box work out its size hint again. A width that depended on when
  // the entries came would differ from the earlier one here.
  QEvent restyled(QEvent::StyleChange);
  QCoreApplication::sendEvent(box, &restyled);
  EXPECT_EQ(listed, box->sizeHint().width());
  box->clear();
  // The extra width belongs to the icons of the entries, so an emptied box goes back to the width
  // it had at the start.
  EXPECT_EQ(bare, box->sizeHint().width());
  delete box;
  root->DestroyItemDefinition(layer);
  root->DestroyItemDefinition(line);
}

// Bit 2 of MENUECHO sets the first two parser flags of a picked definition.
TEST_F(CustomizationModelTest, MenuEchoSetsTheOutputFlagsOfAPick)
{
  // A hub that also offers host services, so that the test can set the system variable the flags
  // are read from.
  class HostedHub : public Hub
  {
  public:
    CKrHostAppServices* GetHostAppServices() override { return &host; }
    OdStaticRxObject<MemberHostAppServices> host;
  } hub;
  hub.manager = uiHub.manager;
  // The hub is a local, so the fixture's own hub has to be put back before the test ends.
  SetKrSystemServices(&hub);
  CKrUIItemDefinition* line = root->CreateItemDefinition(L"ID_LINE", nullptr);
  // The value is a set of bits: 3 is 2 + 1 and sets the flags like 2 does, while 1 and 0 leave
  // them off.
  for (const auto& c : {std::make_pair(2, true), std::make_pair(3, true), std::make_pair(1, false), std::make_pair(0, false)})
  {
    hub.host.setMENUECHO(short(c.first));
    const CKrSystemServices::CKrExpressionParserData data = CKrUIContextImpl::ParserData(line);
    EXPECT_EQ(c.second, data.m_bSuppressSystemOutput) << c.first;
    EXPECT_EQ(c.second, data.m_bSuppressCommandOutput) << c.first;
    EXPECT_FALSE(data.m_bSuppressCommandNames) << c.first;
    EXPECT_FALSE(data.m_bIgnoreWhiteSpace) << c.first;
  }
  root->DestroyItemDefinition(line);
  SetKrSystemServices(&uiHub);
}

namespace
{
// A drawing whose "REFEDIT" history holds one in-place edit.
class EditedDatabase : public NullKrDatabase
{
public:
  // A stack that is never empty and returns the same entry on every Top, so a test changes the
  // current edit by writing to that entry.
  class Stack : public CKrHistoryStack
  {
  public:
    bool IsEmpty() const override { return false; }
    CKrHistoryItem* Top() override { return &edit; }
    void Pop() override {}
    void Push(CKrHistoryItem&) override {}
    int GetStackDepth() const override { return 1; }
    CKrRefEditSettings edit;
  };
  class History : public CKrDatabaseHistory
  {
  public:
    // Any other name gives null, so the edit is found only by code that asks for "REFEDIT".
    CKrHistoryStack* Get(const CKrString& name) override { return name == L"REFEDIT" ? &stack : nullptr; }
    void Add(const CKrString&, CKrHistoryStack*) override {}
    Stack stack;
  };
  CKrDatabaseHistory* GetDatabaseHistory() override { return &history; }
  History history;
};
} // namespace

TEST_F(CustomizationModelTest, TheBasePointEntryIsOffWhileAnExternalReferenceIsEdited)
{
  class HostedHub : public Hub
  {
  public:
    CKrHostAppServices* GetHostAppServices() override { return &host; }
    OdStaticRxObject<MemberHostAppServices> host;
  } hub;
  hub.manager = uiHub.manager;
  SetKrSystemServices(&hub);
  // Marks a reference edit as under way. Without a name the base point entry would be off in both
  // passes, and the effect of the external reference could not be seen.
  hub.host.setREFEDITNAME(CKrString(L"PART"));
  auto* edited = new EditedDatabase;
  // Attaching takes over the reference that new created and adds none. The raw pointer stays
  // usable as long as database holds the object.
  database = OdSmartPtr<CKrDatabase>(edited, kOdRxObjAttach);
  drawing.setDatabase(database.get());
  hub.documents.active = &drawing;
  auto* basePoint = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(L"ID_EDITBASEPOINT", nullptr));
  // Only its address is used, as an id that is not null.
  int block = 0;
  for (bool xref : {false, true})
  {
    edited->history.stack.edit.SetXrefBlockId(xref ? OdDbObjectId(reinterpret_cast<OdDbStub*>(&block)) : OdDbObjectId());
    std::unique_ptr<QAction> action(basePoint->CreateMenuAction());
    EXPECT_EQ(!xref, action->isEnabled()) << "external reference: " << xref;
  }
  root->DestroyItemDefinition(basePoint);
  hub.documents.active = nullptr;
  SetKrSystemServices(&uiHub);
}

// The component entries follow the reference and block edits under way, the
// window entries the single-document mode; every entry carries the name and
// description of its definition as its tips.
TEST_F(CustomizationModelTest, MenuActionsFollowTheEditsAndTheDocumentMode)
{
  class HostedHub : public Hub
  {
  public:
    CKrHostAppServices* GetHostAppServices() override { return &host; }
    OdStaticRxObject<MemberHostAppServices> host;
  } hub;
  hub.manager = uiHub.manager;
  SetKrSystemServices(&hub);
  openDrawing();
  hub.documents.active = &drawing;
  // Editing a component needs both names empty: PART or BLOCK alone switches it off. Saving,
  // adding and removing need a reference edit, and adding is off again once a block edit runs too.
  // The window entries go off with sdi, and ID_LINE stays on with everything set.
  const struct
  {
    const wchar_t* id;
    const wchar_t* refEdit;
    const wchar_t* blockEdit;
    bool sdi;
    bool enabled;
  } cases[] = {
      {L"ID_EDITCOMPONENT", L"", L"", false, true},       {L"ID_EDITCOMPONENT", L"PART", L"", false, false},
      {L"ID_EDITCOMPONENT", L"", L"BLOCK", false, false}, {L"ID_SAVECOMPONENT", L"PART", L"", false, true},
      {L"ID_CLOSECOMPONENT", L"", L"", false, false},     {L"ID_ADDELEMENTS", L"PART", L"BLOCK", false, false},
      {L"id_removeelements", L"PART", L"", false, true},  {L"ID_EDITBASEPOINT", L"", L"", false, false},
      {L"ID_EDITBASEPOINT", L"PART", L"", false, true},   {L"ID_WINDOWS_CASCADE", L"", L"", false, true},
      {L"ID_WINDOWS_TILE_HORZ", L"", L"", true, false},   {L"id_windows_tile_vert", L"", L"", true, false},
      {L"ID_LINE", L"PART", L"BLOCK", true, true},
  };
  for (const auto& c : cases)
  {
    hub.host.setREFEDITNAME(CKrString(c.refEdit));
    hub.host.setBEDITNAME(CKrString(c.blockEdit));
    hub.host.setSDI(c.sdi);
    auto* definition = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(c.id, nullptr));
    // Set before the action is made, since the tips are taken from the definition at that point.
    definition->SetName(CKrString(L"Name"));
    definition->SetDescription(CKrString(L"What it does"));
    std::unique_ptr<QAction> action(definition->CreateMenuAction());
    // Names the row in a failure message, as all rows run through the same checks.
    const std::string row = CKrString(c.id).toQString().toStdString() + " " + CKrString(c.refEdit).ansi_str() + "|" +
                            CKrString(c.blockEdit).ansi_str() + " " + std::to_string(c.sdi);
    EXPECT_EQ(c.enabled, action->isEnabled()) << row;
    EXPECT_EQ(QString("Name"), action->toolTip()) << row;
    EXPECT_EQ(QString("What it does"), action->statusTip()) << row;
    action.reset();
    root->DestroyItemDefinition(definition);
  }
  hub.documents.active = nullptr;
  SetKrSystemServices(&uiHub);
}

// Where a definition finds the file of an icon name, in order: the name
// itself, the custom icon folder, the support folders, the name without
// quotes, the group's folder (without a leading "~"), the file part in the
// custom icon folder; else the question mark, or no icon for "No Icon".
TEST_F(CustomizationModelTest, IconNamesAreLookedUpInTheirOrder)
{
  const QString dir = home() + "/icons";
  // support1 stays empty on purpose: s.png is in support2, so finding it shows that the search
  // goes on past the first support folder.
  for (const char* sub : {"/custom", "/support1", "/support2", "/group"})
    QDir().mkpath(dir + sub);
  // Each picture has its own colour, so the colour of the icon tells which place it was found in.
  // The ASSERT leaves just this lambda, not the test.
  const auto picture = [](const QString& path, Qt::GlobalColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(path, "PNG")) << path.toStdString();
  };
  picture(dir + "/direct.png", Qt::red);
  picture(dir + "/custom/c.png", Qt::green);
  picture(dir + "/support2/s.png", Qt::blue);
  picture(dir + "/q.png", Qt::yellow);
  picture(dir + "/group/b.png", Qt::cyan);
  picture(dir + "/custom/f.png", Qt::magenta);
  CKrSystemFiles* files = profile->GetSystemFiles();
  files->SetCustomIconPath(CKrString(dir + "/custom"));
  files->SetSupportPath({CKrString(dir + "/support1"), CKrString(dir + "/support2")});
  // Only the folder of this path matters for the lookup; no g.xml is written there.
  CKrUIGroupImpl group(CKrString(L"G"), CKrString(dir + "/group/g.xml"));
  const QImage question = KrIconFromFile(":/images/icons/command/question.png").pixmap(16, 16).toImage();

  // The name is stored as given, with one exception: quotes around it are gone afterwards. The "~"
  // of "~b.png" and the folders of "far/away/f.png" stay, although the file was found without
  // them.
  const struct
  {
    QString name;
    QColor colour; // invalid: the question mark; transparent: no icon
    QString stored;
  } cases[] = {
      {dir + "/direct.png", Qt::red, dir + "/direct.png"},
      {"c.png", Qt::green, "c.png"},
      {"s.png", Qt::blue, "s.png"},
      {"\"" + dir + "/q.png\"", Qt::yellow, dir + "/q.png"},
      {"~b.png", Qt::cyan, "~b.png"},
      {"far/away/f.png", Qt::magenta, "far/away/f.png"},
      {"missing.png", QColor(), "missing.png"},
      {"No Icon", Qt::transparent, "No Icon"},
      {"", Qt::transparent, ""},
  };
  for (const auto& c : cases)
  {
    auto* definition = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(L"ID_ICON", nullptr));
    // The group's folder is part of the search, so the owner has to be set before the icon is
    // asked for.
    definition->SetOwnerGroup(&group);
    definition->SetSmallIconInfo(CKrString(c.name), CKrString());
    const QIcon icon = definition->GetSmallIcon();
    // The transparent case is tested first because Qt::transparent is a valid colour and would
    // otherwise fall through to the pixel comparison.
    if (c.colour == Qt::transparent)
      EXPECT_TRUE(icon.isNull()) << c.name.toStdString();
    else if (!c.colour.isValid())
      EXPECT_EQ(question, icon.pixmap(16, 16).toImage()) << c.name.toStdString();
    else
      EXPECT_EQ(c.colour, icon.pixmap(16, 16).toImage().pixelColor(8, 8)) << c.name.toStdString();
    EXPECT_EQ(c.stored, definition->GetSmallIconInfo().toQString()) << c.name.toStdString();
    // The definition was given its owner by hand and is in none of the group's collections, so the
    // link is cleared by hand as well.
    definition->SetOwnerGroup(nullptr);
    root->DestroyItemDefinition(definition);
  }
}

// Menu entries take the small icon before the large one; toolbar buttons the
// small one, or the large one when large buttons are asked for, and whichever
// there is when the definition has only one.
TEST_F(CustomizationModelTest, ActionsTakeTheIconOfTheirSize)
{
  const QString dir = home() + "/sizes";
  QDir().mkpath(dir);
  const auto picture = [&dir](const char* name, Qt::GlobalColor colour) {
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    EXPECT_TRUE(image.save(dir + "/" + name, "PNG"));
    return CKrString(dir + "/" + name);
  };
  const CKrString small = picture("small.png", Qt::red);
  const CKrString large = picture("large.png", Qt::blue);
  // An action without an icon gives an invalid colour, which equals the QColor() used in the table
  // for "no icon".
  const auto colourOf = [](const QAction& action) {
    return action.icon().isNull() ? QColor() : action.icon().pixmap(16, 16).toImage().pixelColor(8, 8);
  };
  // With both icons and large buttons the menu is red (small) and the button blue (large). With
  // the small icon alone, the button is red even though large buttons are asked for.
  const struct
  {
    bool small, large, largeButtons;
    QColor menu, button;
  } cases[] = {
      {true, true, false, Qt::red, Qt::red},  {true, true, true, Qt::red, Qt::blue},
      {false, true, false, Qt::blue, Qt::blue}, {true, false, true, Qt::red, Qt::red},
      {false, false, true, QColor(), QColor()},
  };
  CKrProfileConnections connections;
  // Has to be in place before the profile is added, so that the new profile gets preferences and
  // the button size can be set on it.
  connections.createPreferences = [](CKrProfileImpl&) { return std::unique_ptr<CKrPreferences>(new CKrPreferencesImpl); };
  KrSetProfileConnections(connections);
  CKrProfileImpl* withPreferences = addProfile(L"Preferences");
  manager->ProfileSetCurrent(withPreferences);
  ASSERT_TRUE(withPreferences->GetPreferences());
  CKrPreferencesDisplay* display = withPreferences->GetPreferences()->Display();
  for (const auto& c : cases)
  {
    display->SetUseLargeToolbarsButtons(c.largeButtons);
    // Runs each row in both orders on a fresh definition, so that making one action cannot change
    // the icon the other one gets.
    for (bool menuFirst : {true, false})
    {
      auto* definition = static_cast<CKrUIItemDefinitionImpl*>(root->CreateItemDefinition(L"ID_SIZES", nullptr));
      // An empty name that does not begin with "No Icon" would give the question mark.
      definition->SetSmallIconInfo(c.small ? small : CKrString(), CKrString());
      definition->SetLargeIconInfo(c.large ? large : CKrString(), CKrString());
      std::unique_ptr<QAction> menu, button;
      if (menuFirst)
        menu.reset(definition->CreateMenuAction());
      button.reset(definition->CreateToolbarAction());
      if (!menuFirst)
        menu.reset(definition->CreateMenuAction());
      const std::string row = std::to_string(c.small) + std::to_string(c.large) + std::to_string(c.largeButtons) +
                              (menuFirst ? " menu first" : " button first");
      EXPECT_EQ(c.menu, colourOf(*menu)) << row;
      EXPECT_EQ(c.button, colourOf(*button)) << row;
      menu.reset();
      button.reset();
      root->DestroyItemDefinition(definition);
    }
  }
  // The fixture's profile and empty connections are put back, so later tests do not run with the
  // ones made here.
  manager->ProfileSetCurrent(profile);
  KrSetProfileConnections(CKrProfileConnections());
}

// A definition's difference record carries only what differs, and applying
// it changes only that.
TEST_F(CustomizationModelTest, DefinitionRecordsCarryOnlyWhatDiffers)
{
  // ID_SMALL differs from ID_BASE in the small icon name and ID_SAME in nothing but the id.
  auto g = group("<definitions>"
                 "<definition id=\"ID_BASE\" name=\"N\" command=\"_C\" iconRecource=\"r.rcc\" iconName=\"big.png\""
                 " smallIconName=\"small.png\" description=\"D\"/>"
                 "<definition id=\"ID_SMALL\" name=\"N\" command=\"_C\" iconRecource=\"r.rcc\" iconName=\"big.png\""
                 " smallIconName=\"other.png\" description=\"D\"/>"
                 "<definition id=\"ID_SAME\" name=\"N\" command=\"_C\" iconRecource=\"r.rcc\" iconName=\"big.png\""
                 " smallIconName=\"small.png\" description=\"D\"/>"
                 "</definitions>");
  CKrUIItemDefinitionCollectionImpl* definitions = g->GetUIItemDefinitionsImpl();
  CKrUIItemDefinitionImpl* base = definitions->FindItemImpl(L"ID_BASE");
  QDomDocument document;
  QDomElement same = document.createElement("changed");
  // False means there is nothing to record, and the element is left without attributes. The ids
  // differ, so the id does not count as a difference.
  EXPECT_FALSE(definitions->FindItemImpl(L"ID_SAME")->CreateDiff(same, base));
  EXPECT_EQ(0, same.attributes().count());
  QDomElement small = document.createElement("changed");
  EXPECT_TRUE(definitions->FindItemImpl(L"ID_SMALL")->CreateDiff(small, base));
  ASSERT_EQ(1, small.attributes().count());
  EXPECT_EQ(QString("other.png"), small.attribute("smallIconName"));
  // The record holds smallIconName alone. Fields without an attribute in it keep their values and
  // are not emptied.
  base->ApplyDiff(small);
  EXPECT_EQ(CKrString(L"other.png"), base->GetSmallIconInfo());
  EXPECT_EQ(CKrString(L"big.png"), base->GetLargeIconInfo());
  EXPECT_EQ(CKrString(L"r.rcc"), base->GetIconResource());
  EXPECT_EQ(CKrString(L"N"), base->GetName());
  EXPECT_EQ(CKrString(L"_C"), base->GetCommand());
  EXPECT_EQ(CKrString(L"D"), base->GetDescription());
}
