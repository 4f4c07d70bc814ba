// The add-ins' menus, toolbars and user commands over the real customisation
// root on a main window (offscreen): where inserted items go, what a toolbar
// wrapper does once the host deleted its widget, and the saved places file.
#include "CustomizationFixture.h"

#include "customization/KrUIMenuItemImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrToolBarsImpl.h"

#include "ui/omAppUi.h"
#include "ui/omContextMenuItem_o.h"
#include "ui/omCustomPropertyControl_o.h"
#include "ui/omMainFrameReactor.h"
#include "ui/omMenuItem_o.h"
#include "ui/omToolbarItem_o.h"
#include "ui/omToolbarPositions.h"
#include "ui/omTracker_o.h"
#include "values/omMathObjects.h"
#include "ui/omUIReactor.h"
#include "ui/omUiHost.h"
#include "ui/omUserCommand_o.h"

#include <kernel/KrUIItems.h>

#include <om/omEvents.h>

#include <QCoreApplication>
#include <QFile>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace
{
// The two identifiers differ in their first two characters, "6F" and "0B". The test with two
// add-ins builds its menu, toolbar and command names from these, so a shared prefix would make the
// names clash.
const QString kFirst = QStringLiteral("6F1C2A4E-93B7-4D0A-8E51-2B7C9D3F0A15");
const QString kSecond = QStringLiteral("0B0C9D3F-1111-4D0A-8E51-2B7C9D3F0A15");

class AddinUiTest : public CustomizationFixture
{
protected:
  // Stands in for the system services while a test runs: it answers with the user interface in ui,
  // which is null until set, and with a document manager that reports one drawing or none.
  class LiveHub : public Hub
  {
  public:
    class Documents : public FakeDocumentManager
    {
    public:
      // The count follows the active pointer, so setting or clearing that pointer is how a test
      // opens or closes "the drawing".
      OdUInt16 GetDocumentCount() override { return active ? 1 : 0; }
    };
    CKrUI* GetKrUI() override { return ui; }
    CKrDocumentManager* GetKrDocumentManager() override { return &open; }
    CKrUI* ui = nullptr;
    Documents open;
  };

  // The order matters. The base set-up comes first because profile and manager are used right
  // after it. The services, status bar factory and window connections are in place before
  // startOnWindow, and the drawing is made active before it too. The remembered toolbar states are
  // static and the positions file lives on disk, so both outlast a test and are cleared here;
  // otherwise a toolbar named "Sample" could start with the place or visibility a previous test
  // left.
  void SetUp() override
  {
    CustomizationFixture::SetUp();
    installMainFiles();
    profile->SetCurrentWorkspace(L"One");
    liveHub.manager = manager.get();
    SetKrSystemServices(&liveHub);
    KrSetStatusBarFactory([](CKrMainWindowImpl*) { return new QStatusBar; });
    CKrMainWindowConnections connections;
    connections.uiUpdate = [this] { root->DoUpdate(); };
    KrInstallMainWindow(connections);
    openDrawing();
    liveHub.open.active = &drawing;
    startOnWindow(window, liveHub);
    omUIReactor::install();
    omUiHost::m_ToolbarStates.clear();
    QFile::remove(positionsPath());
  }

  // Undoes SetUp roughly backwards: the add-in wrappers and the reactor go while the window still
  // exists. The services are pointed back to uiHub before this fixture dies, because liveHub is a
  // member of it and the global pointer would otherwise dangle in the next test.
  void TearDown() override
  {
    omUiHost::reset();
    omUIReactor::uninstall();
    stopOnWindow(window, liveHub);
    KrSetStatusBarFactory(nullptr);
    KrInstallMainWindow(CKrMainWindowConnections());
    SetKrSystemServices(&uiHub);
    CustomizationFixture::TearDown();
  }

  // Delivers the window's posted update request first, so that the widgets are built, then handles
  // whatever else is pending. processEvents does not carry out deferred deletions here, so a test
  // that needs deleteLater to take effect has to send those events itself.
  void settle()
  {
    QCoreApplication::sendPostedEvents(window.get(), CKrUIImpl::kUIUpdateEvent);
    QCoreApplication::processEvents();
  }

  static QString positionsPath() { return omToolbarPositions::GetOmToolBarPositionPath(); }

  // Returns the implementation behind the interface so that tests can reach hostItem. A failed
  // call is reported but does not stop the test; the result is then null, since a dynamic_cast of
  // null gives null.
  omMenuItem_o* addMenu(const QString& id, const QString& name, long position = 2)
  {
    omMenuItem* menu = nullptr;
    EXPECT_EQ(omAppUi::AddMenu(id, omUIStateUIDrawingOpen, position, name, &menu), 1);
    return dynamic_cast<omMenuItem_o*>(menu);
  }

  omToolbarItem_o* addToolbar(const QString& id, const QString& name)
  {
    omToolbar* toolbar = nullptr;
    EXPECT_EQ(omAppUi::AddToolbar(id, omUIStateUIDrawingOpen, name, &toolbar), 1);
    return dynamic_cast<omToolbarItem_o*>(toolbar);
  }

  // A user command "ID_<name>" of the add-in.
  void addCommand(const QString& id, const QString& name)
  {
    omCreateCommandError_e error;
    omUserCommand* command = nullptr;
    ASSERT_EQ(omAppUi::CreateUserCommand(id, name, "_LINE ", "", "", "", omUIStateUIDrawingOpen, &error, &command), 1);
  }

  // Reads the bar of the current workspace, which is what the user sees, and not the add-in's own
  // group of menus.
  QStringList barTitles() const
  {
    QStringList titles;
    CKrUIMenuItemCollection* bar = root->GetCurrentWorkspace()->GetMenus();
    for (unsigned i = 0; i < bar->GetCount(); ++i)
      titles << bar->GetItem(i)->GetName().toQString();
    return titles;
  }

  template <class Item>
  static QStringList childNames(Item* item)
  {
    QStringList names;
    auto* children = item->GetChildren();
    for (unsigned i = 0; i < children->GetCount(); ++i)
      names << children->GetItem(i)->GetName().toQString();
    return names;
  }

  // Declared before window so that it is destroyed after it: members go in reverse order, and the
  // window may still ask the hub for services while it closes.
  LiveHub liveHub;
  std::unique_ptr<CKrMainWindowImpl> window;
};

TEST_F(AddinUiTest, TopMenusTakeTheirPlaceInTheBarAndPlacesPastTheEndGoLast)
{
  const QStringList before = barTitles();
  ASSERT_EQ(before, QStringList({"&Draw", "&Extra"}));
  // Place 2 puts "Second" between the two existing menus. Place 1 does not mean the front of the
  // bar: "Appended" goes behind "&Extra", and 40, being past the end, puts "Far" behind that.
  // Place 0 is refused, and the bar is not touched.
  addMenu(kFirst, "Second", 2);
  addMenu(kFirst, "Appended", 1);
  addMenu(kFirst, "Far", 40);
  EXPECT_EQ(barTitles(), QStringList({"&Draw", "Second", "&Extra", "Appended", "Far"}));
  omMenuItem* none = nullptr;
  EXPECT_EQ(omAppUi::AddMenu(kFirst, omUIStateUIDrawingOpen, 0, "Zero", &none), 0);
  omMenuItemType_e type;
  ASSERT_EQ(addMenu(kFirst, "Typed")->GetType(&type), 1);
  EXPECT_EQ(type, omMenuItemTypeSubMenu);
}

// Each row inserts one item; the names below the context menu, the menu and
// the toolbar afterwards. Position 1 puts a menu item first and a button
// last; past the end a menu item goes first, a button last.
struct InsertStep
{
  const char* name;
  long position;
  const char* after;
  const char* menuAfter;
  const char* toolbarAfter;
};

// Each row builds on the one before. For C at 9 the three kinds part: the context menu appends it,
// the menu puts it first, the toolbar appends it. D at 3 becomes the third item in all of them. E
// at 5, with four items present, is one past the last and still counts as a valid place, so the
// menu appends it and does not move it to the front as it did with C.
const InsertStep kInserts[] = {
    {"A", 1, "A", "A", "A"},
    {"B", 1, "B A", "B A", "A B"},
    {"C", 9, "B A C", "C B A", "A B C"},
    {"D", 3, "B A D C", "C B D A", "A B D C"},
    {"E", 5, "B A D C E", "C B D A E", "A B D C E"},
};

TEST_F(AddinUiTest, ItemsGoToTheirOneBasedPlaceMenuItemsPastTheEndFirstButtonsLast)
{
  addCommand(kFirst, "DRAW");
  omMenuItem_o* menu = addMenu(kFirst, "Sample");
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  ASSERT_TRUE(menu != nullptr && toolbar != nullptr);
  // All the items share the command ID_DRAW and are accepted, so a duplicate is judged by the
  // item's name and not by its command.
  for (const InsertStep& step : kInserts) {
    omMenuItem* item = nullptr;
    EXPECT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, step.position, step.name, "ID_DRAW", &item), 1)
        << step.name;
    omToolbarItem* button = nullptr;
    EXPECT_EQ(toolbar->InsertToolbarItem(kFirst, omToolbarItemTypeButton, step.position, step.name, "ID_DRAW", &button),
              1)
        << step.name;
    EXPECT_EQ(childNames(menu->hostItem()), QString(step.menuAfter).split(' ')) << step.name;
    EXPECT_EQ(childNames(toolbar->hostItem()), QString(step.toolbarAfter).split(' ')) << step.name;
  }
}

// Items take the ID of a user command; one given a command's name (or any
// ID no user command has) is not made, and a message says why.
TEST_F(AddinUiTest, AnItemGivenACommandsNameIsRefusedWithAMessageThatSaysWhy)
{
  QStringList told;
  // The sink keeps a reference to the local list told and is held statically, so it is taken out
  // again at the end of the test, before the list goes away.
  omUiHost::setMessageSink([&](const QString& text) { told << text; });
  addCommand(kFirst, "DRAW");
  omMenuItem_o* menu = addMenu(kFirst, "Sample");
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  const struct
  {
    const char* command;
    bool button;
    int result;
    const char* says;  // "" for no message
  } cases[] = {
      {"ID_DRAW", false, 1, ""},
      {"ID_DRAW", true, 1, ""},
      {"DRAW", false, 0, "The menu item \"Item\" is not made: no user command has the ID \"DRAW\". "
                         "The user command DRAW has the ID \"ID_DRAW\"."},
      {"DRAW", true, 0, "The button \"Item\" is not made: no user command has the ID \"DRAW\". "
                        "The user command DRAW has the ID \"ID_DRAW\"."},
      {"OMSOMECOMMAND", false, 0, "The menu item \"Item\" is not made: no user command has the ID \"OMSOMECOMMAND\". An item takes "
                         "the ID of a user command (\"ID_\" and the name given to CreateUserCommand), not the name "
                         "of a command."},
  };
  int position = 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    told.clear();
    // Rows that succeed get a numbered name, "Item1" and "Item2", from the position before it is
    // advanced below. Rows that are refused use the plain "Item", since the expected message
    // quotes that name.
    const QString name = c.result == 1 ? QStringLiteral("Item%1").arg(position) : QStringLiteral("Item");
    int result = 0;
    if (c.button) {
      omToolbarItem* button = nullptr;
      result = toolbar->InsertToolbarItem(kFirst, omToolbarItemTypeButton, position++, name, c.command, &button);
    } else {
      omMenuItem* item = nullptr;
      result = menu->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, position++, name, c.command, &item);
    }
    EXPECT_EQ(result, c.result);
    // Compares the whole list, so a success must be silent and a refusal must give exactly one
    // message, not several.
    EXPECT_EQ(told, *c.says ? QStringList({QLatin1String(c.says)}) : QStringList());
  }
  omUiHost::setMessageSink(nullptr);
}

TEST_F(AddinUiTest, InsertRefusesDuplicatesUnknownCommandsAndBadArgumentsLeavingTheMenuAsItWas)
{
  addCommand(kFirst, "DRAW");
  omMenuItem_o* menu = addMenu(kFirst, "Sample");
  omMenuItem* item = nullptr;
  ASSERT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 1, "Line", "ID_DRAW", &item), 1);
  // Counted after the one successful insert. The four refusals that follow (duplicate name,
  // unknown command, empty add-in identifier, place 0) must leave both the children and this
  // number alone, so a refused item leaves no wrapper behind.
  const int wrappers = omUiHost::m_MenuItemList.size();
  EXPECT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 2, "Line", "ID_DRAW", &item), 0);
  EXPECT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 2, "Other", "ID_NOTHING", &item), 0);
  EXPECT_EQ(menu->InsertMenuItem("", omMenuItemTypeCommandItem, 2, "Empty id", "ID_DRAW", &item), 0);
  EXPECT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 0, "Zero", "ID_DRAW", &item), 0);
  EXPECT_EQ(childNames(menu->hostItem()), QStringList({"Line"}));
  EXPECT_EQ(omUiHost::m_MenuItemList.size(), wrappers);
  // Separators may repeat the name "-" and need no command. A submenu is accepted with an unknown
  // command ID, because the check applies to command items. With "Line" that makes four children.
  EXPECT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeSeparator, 2, "-", "", &item), 1);
  EXPECT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeSeparator, 3, "-", "", &item), 1);
  EXPECT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeSubMenu, 4, "More", "ID_NOTHING", &item), 1);
  EXPECT_EQ(menu->hostItem()->GetChildren()->GetCount(), 4u);

  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  omToolbarItem* first = nullptr;
  omToolbarItem* again = nullptr;
  ASSERT_EQ(toolbar->InsertToolbarItem(kFirst, omToolbarItemTypeButton, 1, "Line", "ID_DRAW", &first), 1);
  // A toolbar treats a repeated name differently from a menu: it answers 1 and hands back the
  // existing button, where the menu answers 0. No second button appears, as the names below
  // confirm.
  ASSERT_EQ(toolbar->InsertToolbarItem(kFirst, omToolbarItemTypeButton, 1, "Line", "ID_DRAW", &again), 1);
  EXPECT_EQ(first, again);
  EXPECT_EQ(toolbar->InsertToolbarItem(kFirst, omToolbarItemTypeButton, 2, "Gone", "ID_NOTHING", &again), 0);
  EXPECT_EQ(childNames(toolbar->hostItem()), QStringList({"Line"}));
}

TEST_F(AddinUiTest, DisablingPutsOneTildeInFrontAndEnablingTakesItAway)
{
  addCommand(kFirst, "DRAW");
  omMenuItem_o* menu = addMenu(kFirst, "Sample");
  omMenuItem* item = nullptr;
  ASSERT_EQ(menu->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 1, "Line", "ID_DRAW", &item), 1);
  QString name;
  bool enabled = true;
  // Each state is set twice in a row. Adding the tilde without looking would give "~~Line" on the
  // second pass, and removing a character without looking would give "ine" on the fourth.
  for (bool enable : {false, false, true, true}) {
    ASSERT_EQ(item->put_Enabled(enable), 1);
    ASSERT_EQ(item->get_Name(&name), 1);
    ASSERT_EQ(item->get_Enabled(&enabled), 1);
    EXPECT_EQ(name, enable ? "Line" : "~Line");
    EXPECT_EQ(enabled, enable);
  }
}

TEST_F(AddinUiTest, ToolbarWhoseWidgetTheHostDeletedAnswersZeroAndFollowsTheNextWidget)
{
  addCommand(kFirst, "DRAW");
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  omToolbarItem* button = nullptr;
  ASSERT_EQ(toolbar->InsertToolbarItem(kFirst, omToolbarItemTypeButton, 1, "Line", "ID_DRAW", &button), 1);
  // The toolbar widget does not exist until the posted update has run; without this the wrapper
  // would have nothing bound to it yet.
  settle();
  ASSERT_NE(toolbar->GetQToolBar(), nullptr);
  EXPECT_EQ(toolbar->put_Visible(true), 1);
  bool visible = false;
  EXPECT_EQ(button->get_Visible(&visible), 1);

  // Deletes the widget behind the wrapper's back, as the host may do. The wrapper must notice and
  // report null. IsSame then answers 0 even for the toolbar's own interface, and the button
  // answers 0 too, since its visibility depends on the toolbar's widget.
  delete toolbar->GetQToolBar();
  EXPECT_EQ(toolbar->GetQToolBar(), nullptr);
  EXPECT_EQ(toolbar->IsSame(toolbar->toolbarFace()), 0);
  EXPECT_EQ(button->get_Visible(&visible), 0);

  QToolBar next;
  // This reactor is not registered with the root; it is called directly to play the host
  // announcing a new widget. The binding goes by host item, so the same wrapper picks up the new
  // widget and put_Visible acts on it.
  omUIReactor reactor;
  reactor.OnToolbarWidgetCreated(toolbar->hostItem(), &next);
  EXPECT_EQ(toolbar->GetQToolBar(), &next);
  EXPECT_EQ(toolbar->put_Visible(false), 1);
  EXPECT_FALSE(next.isVisibleTo(window.get()));
}

TEST_F(AddinUiTest, ItemsTheHostDestroysLeaveWrappersThatAnswerZero)
{
  addCommand(kFirst, "DRAW");
  omMenuItem_o* menu = addMenu(kFirst, "Sample");
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  CKrUIToolbarItem* host = toolbar->hostItem();
  // The item leaves its group's collection before it is destroyed, so that the collection is not
  // left with a pointer to a dead item. For the menu further down, the workspaces come first as
  // well, because a top menu also sits in the bar.
  root->GetGroup(CKrString(omUiHost::GetUiGroupName(kFirst)))->GetToolbars()->Remove(host);
  root->DestroyRuntimeToolbarItem(host);
  QString name;
  EXPECT_EQ(toolbar->get_Name(&name), 0);
  EXPECT_EQ(toolbar->put_Visible(true), 0);
  EXPECT_EQ(toolbar->Remove(), 0);
  CKrUIMenuItem* item = menu->hostItem();
  omUiHost::removeFromWorkspaces(item);
  root->GetGroup(CKrString(omUiHost::GetUiGroupName(kFirst)))->GetMenus()->Remove(item);
  root->DestroyRuntimeMenuItem(item);
  EXPECT_EQ(menu->get_Name(&name), 0);
  EXPECT_EQ(menu->put_Enabled(false), 0);
}

// The search for an item's collection does not go through an item that has
// no wrapper: an add-in's item below one the host made alone stays in place.
TEST_F(AddinUiTest, RemoveFailsBelowAnItemWithoutAWrapper)
{
  omMenuItem_o* menu = addMenu(kFirst, "Sample");
  // Builds the chain menu, hostOnly, leaf directly in the host, so no wrapper is made for the two
  // new items along the way.
  CKrUIMenuItem* hostOnly = root->CreateRuntimeMenuItem(CKrUI::kMenuMain, CKrString(L"ID_OMAPI_MENU"), CKrString(),
                                                         CKrString(L"ID_HOST_ONLY"));
  CKrUIMenuItem* leaf = root->CreateRuntimeMenuItem(CKrUI::kMenuPlain, CKrString(L"ID_OMAPI_MENU"), CKrString(),
                                                     CKrString(L"ID_LEAF"));
  ASSERT_TRUE(menu->hostItem()->GetChildren()->InsertAfter(nullptr, hostOnly));
  ASSERT_TRUE(hostOnly->GetChildren()->InsertAfter(nullptr, leaf));
  // With true, FindMenuItem makes a wrapper when the item has none; with false it just looks one
  // up. The new wrapper gets the add-in's identifier and state below, so that it counts as the
  // add-in's own and the missing wrapper in between is what makes Remove fail.
  omMenuItem_o* wrapped = omUiHost::FindMenuItem(leaf, true);
  ASSERT_NE(wrapped, nullptr);
  wrapped->SetApiUuid(menu->GetOmApiUuid());
  wrapped->SetOmUIState(menu->GetOmUIState());
  EXPECT_EQ(wrapped->Remove(), 0);
  EXPECT_TRUE(hostOnly->GetChildren()->Has(leaf));
  EXPECT_EQ(omUiHost::FindMenuItem(leaf, false), wrapped);
  // Once the item between has a wrapper of the add-in, the search reaches it.
  omMenuItem_o* between = omUiHost::FindMenuItem(hostOnly, true);
  ASSERT_NE(between, nullptr);
  // The identifier is enough for the item in between: its UI state is not set, and the removal
  // still succeeds.
  between->SetApiUuid(menu->GetOmApiUuid());
  EXPECT_EQ(wrapped->Remove(), 1);
  EXPECT_FALSE(hostOnly->GetChildren()->Has(leaf));
}

TEST_F(AddinUiTest, RemovingOneAddinsInterfaceLeavesTheOtherAddinsAndSavesItsToolbars)
{
  // Both menus ask for place 2, so the second add-in's menu pushes the first one's to the right.
  // After the first add-in is removed, "Menu 0B" stands alone between the two original menus.
  for (const QString& id : {kFirst, kSecond}) {
    addCommand(id, "DRAW" + id.left(2));
    addMenu(id, "Menu " + id.left(2));
    addToolbar(id, "Bar " + id.left(2));
  }
  ASSERT_EQ(omAppUi::RemoveUserInterface(kFirst), 1);
  EXPECT_EQ(barTitles(), QStringList({"&Draw", "Menu 0B", "&Extra"}));
  QList<omToolbar*> toolbars;
  ASSERT_EQ(omAppUi::GetToolbars(omUIStateUIDrawingOpen, &toolbars), 1);
  QStringList names;
  for (omToolbar* toolbar : toolbars) {
    QString name;
    if (toolbar->get_Name(&name) == 1)
      names << name;
  }
  EXPECT_TRUE(names.contains("Bar 0B"));
  EXPECT_FALSE(names.contains("Bar 6F"));
  EXPECT_EQ(omUiHost::GetItemDefinition(CKrString(L"ID_DRAW6F")), nullptr);
  EXPECT_NE(omUiHost::GetItemDefinition(CKrString(L"ID_DRAW0B")), nullptr);
  // Removing the interface writes the add-in's toolbar places before the toolbars are gone, so the
  // file holds "Bar 6F" although the toolbar itself no longer exists.
  const QDomDocument saved = omToolbarPositions::read(positionsPath());
  ASSERT_EQ(omToolbarPositions::addinElements(saved, kFirst).size(), 1);
  EXPECT_EQ(omToolbarPositions::addinElements(saved, kFirst)[0].firstChildElement("toolbar").attribute("name"),
            "Bar 6F");
}

TEST_F(AddinUiTest, SavedPlaceComesBackWhenTheAddinMakesItsToolbarAgain)
{
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  settle();
  ASSERT_NE(toolbar->GetQToolBar(), nullptr);
  // The user docks it at the bottom.
  window->addToolBar(Qt::BottomToolBarArea, toolbar->GetQToolBar());
  // The row and column are set on the host item, but the orientation is not: the bottom place read
  // back later has to come from where the window really holds the widget at the moment of saving.
  toolbar->hostItem()->SetDockRow(5);
  toolbar->hostItem()->SetDockColumn(2);
  ASSERT_EQ(omAppUi::RemoveUserInterface(kFirst), 1);
  // The old wrapper pointer must not be used once the add-in's interface is removed, so it is
  // replaced by the new toolbar, which looks up its saved place by add-in identifier and name.
  toolbar = addToolbar(kFirst, "Sample");
  EXPECT_EQ(toolbar->hostItem()->GetOrientation(), CKrUI::kOrientationBottom);
  EXPECT_EQ(toolbar->hostItem()->GetDockRow(), 5);
  EXPECT_EQ(toolbar->hostItem()->GetDockColumn(), 2);
}

// A file written by hand; what the toolbar "Sample" of the first add-in reads back.
struct SavedCase
{
  const char* content;
  CKrUI::_Orientation orientation;
  int dockRow;
  bool shown;
};

// In each row %1 stands for the first add-in's identifier. Orientation 8 reads back as bottom, 1
// as left and 3 as floating, with the dock row kept. Leaving out on_by_default means hidden. The
// last two rows do not match the toolbar, so their row 7 is ignored and the defaults apply: top,
// row 3, shown.
const SavedCase kSaved[] = {
    {"<root><addin API_UUID='%1'><toolbar UID='Sample' orientation='8' dock_row='4' on_by_default='1'/></addin></root>",
     CKrUI::kOrientationBottom, 4, true},
    {"<root><addin API_UUID='%1'><toolbar UID='Sample' orientation='3' dock_row='4' on_by_default='1'/></addin></root>",
     CKrUI::kOrientationFloating, 4, true},
    {"<root><addin API_UUID='%1'><toolbar UID='Sample' orientation='1' dock_row='2'/></addin></root>",
     CKrUI::kOrientationLeft, 2, false},
    // No identifier: the element is nobody's.
    {"<root><addin><toolbar UID='Sample' orientation='8' dock_row='7' on_by_default='0'/></addin></root>",
     CKrUI::kOrientationTop, 3, true},
    {"<root><addin API_UUID='%1'><toolbar UID='Other' orientation='8' dock_row='7'/></addin></root>",
     CKrUI::kOrientationTop, 3, true},
};

TEST_F(AddinUiTest, SavedPlacesAreReadAsWrittenAndUnknownOrAnonymousElementsGiveTheDefault)
{
  for (const SavedCase& row : kSaved) {
    // The file has to be written and closed before addToolbar, because the saved place is read
    // when the toolbar is made.
    QFile file(positionsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(QString(row.content).replace("%1", kFirst).toUtf8());
    file.close();
    omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
    EXPECT_EQ(toolbar->hostItem()->GetOrientation(), row.orientation) << row.content;
    EXPECT_EQ(toolbar->hostItem()->GetDockRow(), row.dockRow) << row.content;
    EXPECT_EQ(window->GetToolBars()->IsVisible(toolbar->hostItem()), row.shown) << row.content;
    QFile::remove(positionsPath());
    // Gives the next row a fresh toolbar to place. It also saves the places again, which does no
    // harm, since the next row truncates the file before writing its own content.
    ASSERT_EQ(omAppUi::RemoveUserInterface(kFirst), 1);
  }
}

TEST_F(AddinUiTest, UnreadablePositionsFileIsKeptAsBadAndAWriteReplacesTheFileWhole)
{
  QFile::remove(positionsPath() + ".bad");
  {
    QFile file(positionsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<root><addin");
  }
  addToolbar(kFirst, "Sample");
  QFile bad(positionsPath() + ".bad");
  ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
  EXPECT_EQ(bad.readAll(), QByteArray("<root><addin"));

  // A reader that holds the old file open still reads the old content: the
  // new one is a file of its own that took the old one's place.
  QFile old(positionsPath());
  omAppUi::SaveOmApiToolbars(kFirst);
  ASSERT_TRUE(old.open(QIODevice::ReadOnly));
  const QByteArray first = old.readAll();
  addToolbar(kFirst, "Second");
  omAppUi::SaveOmApiToolbars(kFirst);
  old.seek(0);
  EXPECT_EQ(old.readAll(), first);
  const QDomDocument saved = omToolbarPositions::read(positionsPath());
  EXPECT_EQ(saved.documentElement().elementsByTagName("toolbar").size(), 2);
}

TEST_F(AddinUiTest, HostVisibilityChangesAreRememberedUnlessBlocked)
{
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  omUIReactor reactor;
  // Making the toolbar has already stored true under its name, so the false read next is a change
  // brought by this call.
  reactor.OnToolbarVisibilityChanged(toolbar->hostItem(), false);
  EXPECT_FALSE(omUiHost::m_ToolbarStates.value("Sample"));
  // While this flag is set, visibility changes are not recorded, so the true reported below is
  // dropped and false stays. The flag is static and must be cleared again, or later changes would
  // be lost too.
  omUiHost::m_bBlockToolbarStateUpdate = true;
  reactor.OnToolbarVisibilityChanged(toolbar->hostItem(), true);
  omUiHost::m_bBlockToolbarStateUpdate = false;
  EXPECT_FALSE(omUiHost::m_ToolbarStates.value("Sample"));
  omAppUi::SaveOmApiToolbars(kFirst);
  const QDomDocument saved = omToolbarPositions::read(positionsPath());
  EXPECT_EQ(saved.documentElement().elementsByTagName("toolbar").at(0).toElement().attribute("on_by_default"), "0");
}

// Once the main window goes, the host's hiding of its toolbars is no longer
// remembered as the add-ins' choice: the UI reactor has been withdrawn.
TEST_F(AddinUiTest, TheMainWindowGoingWithdrawsTheUiReactor)
{
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  ASSERT_TRUE(omUiHost::m_ToolbarStates.value("Sample"));
  // Goes through the root, so it reaches the installed reactor and not one called by hand. The
  // state is then set back to true, so that a false heard after the window has gone would show up.
  root->Fire_OnToolbarVisibilityChnaged(toolbar->hostItem(), false);
  ASSERT_FALSE(omUiHost::m_ToolbarStates.value("Sample")) << "the installed reactor hears the host";
  root->Fire_OnToolbarVisibilityChnaged(toolbar->hostItem(), true);
  omMainFrameReactor frame;
  // Only the notice is given here; the window itself lives until TearDown, which calls uninstall
  // once more on a reactor that is already withdrawn.
  frame.mainFrameDestroyed(window.get());
  root->Fire_OnToolbarVisibilityChnaged(toolbar->hostItem(), false);
  EXPECT_TRUE(omUiHost::m_ToolbarStates.value("Sample"));
}

// The last drawing closed: the add-in's toolbar goes from the screen but is
// still remembered as shown, so that the next drawing brings it back.
TEST_F(AddinUiTest, HidingTheAddinToolbarsKeepsTheirRememberedVisibility)
{
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  settle();
  ASSERT_TRUE(window->GetToolBars()->IsVisible(toolbar->hostItem()));
  ASSERT_TRUE(omUiHost::m_ToolbarStates.value("Sample"));
  // Hides the widgets with the recording blocked, so the remembered state stays true. The block
  // must be lifted before the call returns, or the user's own changes would no longer be
  // remembered.
  omAppUi::HideAddinToolbars();
  settle();
  EXPECT_FALSE(window->GetToolBars()->IsVisible(toolbar->hostItem()));
  EXPECT_TRUE(omUiHost::m_ToolbarStates.value("Sample"));
  EXPECT_FALSE(omUiHost::m_bBlockToolbarStateUpdate);
}
} // namespace

namespace
{
// Answers null on a refusal without failing the test, because one test expects a refusal. Object
// and command menus need the object type or the command name respectively; the defaults suit the
// menu shown without either.
omContextMenuItem_o* addContext(const QString& id, omContextMenuType_e context, const QString& name,
                                omObjectType_e objectType = static_cast<omObjectType_e>(0),
                                const QString& commandName = QString())
{
  omContextMenuItem* item = nullptr;
  if (omAppUi::AddContextMenu(id, omMenuItemTypeSubMenu, name, "", context, objectType, commandName, &item) != 1)
    return nullptr;
  return dynamic_cast<omContextMenuItem_o*>(item);
}

const omContextMenuType_e kDefaultMenu = static_cast<omContextMenuType_e>(0);
const omContextMenuType_e kObjectMenu = static_cast<omContextMenuType_e>(1);
const omContextMenuType_e kCommandMenu = static_cast<omContextMenuType_e>(2);

TEST_F(AddinUiTest, ContextItemsGoToTheirPlaceAndRefuseDuplicateNames)
{
  addCommand(kFirst, "DRAW");
  omContextMenuItem_o* top = addContext(kFirst, kDefaultMenu, "Sample");
  ASSERT_NE(top, nullptr);
  for (const InsertStep& step : kInserts) {
    omContextMenuItem* item = nullptr;
    EXPECT_EQ(top->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, step.position, step.name, "ID_DRAW", &item), 1)
        << step.name;
    EXPECT_EQ(childNames(top->hostItem()), QString(step.after).split(' ')) << step.name;
  }
  omContextMenuItem* item = nullptr;
  // A duplicate name, an unknown command and a separator with an empty name are refused, while "-"
  // may be used twice. Five items from the table and two separators make the seven children
  // counted below.
  EXPECT_EQ(top->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 1, "A", "ID_DRAW", &item), 0);
  EXPECT_EQ(top->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 1, "Z", "ID_NOTHING", &item), 0);
  EXPECT_EQ(top->InsertMenuItem(kFirst, omMenuItemTypeSeparator, 1, "", "", &item), 0);
  EXPECT_EQ(top->InsertMenuItem(kFirst, omMenuItemTypeSeparator, 1, "-", "", &item), 1);
  EXPECT_EQ(top->InsertMenuItem(kFirst, omMenuItemTypeSeparator, 1, "-", "", &item), 1);
  QList<omContextMenuItem*> children;
  ASSERT_EQ(top->GetMenuItems(&children), 1);
  EXPECT_EQ(children.size(), 7);
  ASSERT_EQ(item->put_Enabled(true), 1);
}

TEST_F(AddinUiTest, ContextItemsRegisterWithTheirContextAndRemovingTakesThemAndTheirChildrenAway)
{
  addCommand(kFirst, "DRAW");
  // A layer is not accepted as an object type for a context menu, so nothing is registered. A line
  // is, and its menu is found under the class name AcDbLine. The command name is given as "line"
  // and found as "LINE", so it is stored in upper case.
  EXPECT_EQ(addContext(kFirst, kObjectMenu, "Nothing", omType_Layer), nullptr);
  EXPECT_EQ(root->UserObjectContextMenu(L"AcDbLine"), nullptr);
  omContextMenuItem_o* lines = addContext(kFirst, kObjectMenu, "Lines", omType_Line);
  ASSERT_NE(lines, nullptr);
  EXPECT_EQ(root->UserObjectContextMenu(L"AcDbLine"), lines->helper());
  omContextMenuItem_o* command = addContext(kFirst, kCommandMenu, "While LINE", omType_None, "line");
  ASSERT_NE(command, nullptr);
  EXPECT_EQ(root->UserCommandContextMenu(L"LINE"), command->helper());
  omContextMenuItem* child = nullptr;
  ASSERT_EQ(command->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 1, "Draw", "ID_DRAW", &child), 1);
  omContextMenuItem_o* other = addContext(kSecond, kDefaultMenu, "Other's");
  ASSERT_NE(other, nullptr);

  ASSERT_EQ(command->Remove(), 1);
  EXPECT_EQ(root->UserCommandContextMenu(L"LINE"), nullptr);
  // Four wrappers existed: "Lines", "While LINE", its child "Draw" and the second add-in's item.
  // Removing the command menu takes its child along, which leaves two.
  EXPECT_EQ(omUiHost::m_ContextMenuItemList.size(), 2);
  ASSERT_EQ(omAppUi::RemoveUserInterface(kFirst), 1);
  EXPECT_EQ(root->UserObjectContextMenu(L"AcDbLine"), nullptr);
  QList<omContextMenuItem*> left;
  ASSERT_EQ(omAppUi::GetContextMenuItems(&left), 1);
  ASSERT_EQ(left.size(), 1);
  EXPECT_EQ(left[0], other);
}

// Counts the size notices. A test has to unregister it before it goes out of scope, as the control
// keeps calling it until then.
struct SizeSink : omCustomPropertyControlEvents
{
  bool SizeChangedNotify() override
  {
    ++calls;
    return true;
  }
  int calls = 0;
};

TEST_F(AddinUiTest, PropertyControlDocksReportsItsSizeAndAfterDestroyAnswersZero)
{
  std::unique_ptr<omCustomPropertyControl_o> control(omCustomPropertyControl_o::create(kFirst, "Sample panel", 2, 3));
  ASSERT_NE(control, nullptr);
  QString name;
  ASSERT_EQ(control->get_Name(&name), 1);
  EXPECT_EQ(name, "Sample panel");
  SizeSink sink;
  ASSERT_EQ(control->RegisterEvents(&sink), 1);
  ASSERT_EQ(control->put_Visible(true), 1);
  control->widget()->resize(300, 200);
  settle();
  EXPECT_GT(sink.calls, 0);
  long width = 0;
  long height = 0;
  ASSERT_EQ(control->GetSize(&width, &height), 1);
  EXPECT_EQ(width, control->widget()->width());
  // The 0 is not a sign of failure here: the resize that follows leaves the count unchanged, so
  // the sink really was taken off.
  EXPECT_EQ(control->UnRegisterEvents(&sink), 0);
  const int calls = sink.calls;
  control->widget()->resize(320, 220);
  settle();
  EXPECT_EQ(sink.calls, calls);

  // Destroy ends the panel but not the wrapper, which the unique_ptr still owns. That is why it
  // can be asked afterwards and must answer 0 to each call, a second Destroy included.
  ASSERT_EQ(control->Destroy(), 1);
  bool visible = true;
  long window = 0;
  EXPECT_EQ(control->get_Name(&name), 0);
  EXPECT_EQ(control->GetHWND(&window), 0);
  EXPECT_EQ(control->get_Visible(&visible), 0);
  EXPECT_EQ(control->put_Visible(true), 0);
  EXPECT_EQ(control->GetSize(&width, &height), 0);
  EXPECT_EQ(control->Destroy(), 0);
}
} // namespace

namespace
{
// The widget the wrapper acts on is one the window still holds, or none.
bool boundToLiveWidget(omToolbarItem_o* toolbar, QWidget* window)
{
  QToolBar* bound = toolbar->GetQToolBar();
  // The bound pointer is compared with the window's toolbars and not dereferenced, so the check
  // holds even if the wrapper kept a pointer to a deleted widget.
  return bound == nullptr || window->findChildren<QToolBar*>().contains(bound);
}

TEST_F(AddinUiTest, ToolbarOverWorkspaceSwitchesAndReloadsActsOnlyOnLiveWidgets)
{
  addCommand(kFirst, "DRAW");
  omToolbarItem_o* toolbar = addToolbar(kFirst, "Sample");
  omToolbarItem* button = nullptr;
  ASSERT_EQ(toolbar->InsertToolbarItem(kFirst, omToolbarItemTypeButton, 1, "Line", "ID_DRAW", &button), 1);
  settle();
  for (const wchar_t* workspace : {L"Two", L"One"}) {
    root->SetCurrentWorkspace(root->GetWorkspace(workspace));
    root->Update(false);
    settle();
    EXPECT_TRUE(boundToLiveWidget(toolbar, window.get()));
    // Showing it again builds a widget when there is none, and binds it.
    EXPECT_EQ(toolbar->put_Visible(true), 1);
    EXPECT_NE(toolbar->GetQToolBar(), nullptr);
    EXPECT_TRUE(boundToLiveWidget(toolbar, window.get()));
  }
  root->Update(true);
  settle();
  // Toolbars the reload gave up through deleteLater are really deleted here, because settle does
  // not do that. A wrapper still bound to one would now fail the check below.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(boundToLiveWidget(toolbar, window.get()));
  bool visible = false;
  // Whether a widget exists after the reload is left open, so both answers are accepted. What
  // counts is that the calls return properly and do not touch a deleted widget.
  const int answer = toolbar->get_Visible(&visible);
  EXPECT_TRUE(answer == 0 || answer == 1);
  toolbar->put_Visible(false);
}
} // namespace

namespace
{
// Records which menu items the root destroys.
struct DestroyedItems : omUIReactor
{
  // The pointers are kept for comparison alone; the items behind them are gone by the time the
  // test looks.
  void OnMenuItemAboutToDestroy(const CKrUIMenuItem* item) override { destroyed.push_back(item); }
  std::vector<const CKrUIMenuItem*> destroyed;
};

TEST_F(AddinUiTest, ContextItemOutlivesTheContextMenusTheHostComposesFromIt)
{
  addCommand(kFirst, "DRAW");
  omContextMenuItem_o* top = addContext(kFirst, kDefaultMenu, "Sample");
  ASSERT_NE(top, nullptr);
  omContextMenuItem* child = nullptr;
  ASSERT_EQ(top->InsertMenuItem(kFirst, omMenuItemTypeCommandItem, 1, "Line", "ID_DRAW", &child), 1);
  DestroyedItems reactor;
  root->AddUIReactor(&reactor);
  // Done twice, because the first delete could have taken the add-in's item with it and the second
  // menu would then be built from a dead item. The composed menu holds the item itself and not a
  // copy, so deleting that menu must leave the item and its child "Line" alone.
  for (int shown = 0; shown < 2; ++shown) {
    CKrUIMenuItemImpl* composed = root->CreateContextMenu(CKrUI::kMenuDefault, CKrString(), CKrString(), {});
    ASSERT_NE(composed, nullptr);
    EXPECT_TRUE(composed->GetChildren()->Has(top->hostItem()));
    delete composed;
  }
  // The reactor is a local object, so the root must let go of it before the test ends.
  root->RemoveUIReactor(&reactor);
  for (const CKrUIMenuItem* item : reactor.destroyed)
    EXPECT_NE(item, top->hostItem());
  QString name;
  ASSERT_EQ(top->get_Name(&name), 1);
  EXPECT_EQ(name, "Sample");
  EXPECT_EQ(childNames(top->hostItem()), QStringList({"Line"}));
}
} // namespace

namespace
{
struct PointSink : omTrackerEvents
{
  bool UpdateNotify(omMathPoint* point) override
  {
    points.push_back(point);
    return true;
  }
  std::vector<omMathPoint*> points;
};

TEST(Tracker, FollowsTheCursorTellsItsSinkUntilUnregisteredAndTakesOnlyTemporaryEntities)
{
  int asked = 0;
  // Agrees to everything and counts the questions, so a refusal below must come from the tracker's
  // own check, and a count of 0 shows that this test was not reached.
  omTracker_o tracker([&asked](omObject*) {
    ++asked;
    return true;
  });
  double x = 0, y = 0, z = 0;
  tracker.SetValue(OdGePoint3d(1, 2, 3));
  ASSERT_EQ(tracker.point()->GetPosition(&x, &y, &z), 1);
  EXPECT_EQ(OdGePoint3d(x, y, z), OdGePoint3d(1, 2, 3));

  PointSink sink;
  ASSERT_EQ(tracker.RegisterEvents(&sink), 1);
  // The sink hears of this move but not of the earlier one: registering does not replay the
  // current position. It receives the tracker's own point object, so a stored pointer shows later
  // positions too.
  tracker.SetValue(OdGePoint3d(4, 5, 6));
  ASSERT_EQ(sink.points.size(), 1u);
  EXPECT_EQ(sink.points[0], tracker.point());
  // Answers 0 although it takes effect, as the next move shows by leaving the sink's list at one
  // entry.
  EXPECT_EQ(tracker.UnRegisterEvents(&sink), 0);
  tracker.SetValue(OdGePoint3d(7, 8, 9));
  EXPECT_EQ(sink.points.size(), 1u);

  // A point is no entity: refused before the temporary test is asked.
  omMathPoint_o notAnEntity(nullptr);
  EXPECT_EQ(tracker.AddTemporaryEntity(&notAnEntity), 0);
  EXPECT_EQ(tracker.AddTemporaryEntity(nullptr), 0);
  EXPECT_EQ(tracker.RemoveTemporaryEntity(&notAnEntity), 0);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(tracker.IsSame(&tracker), 1);
}
} // namespace
