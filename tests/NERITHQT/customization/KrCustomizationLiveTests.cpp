// The customisation on the program's real main window: the menu bar, the
// toolbars with their buttons and flyout, the commands they send, workspace
// switches kept over a restart, and the hiding of floating toolbars.
#include "CustomizationFixture.h"

#include "customization/KrMenuImpl.h"
#include "customization/KrUIAcceleratorImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIToolbarItemImpl.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "mainwindow/KrFlyoutToolButton.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrToolBarsImpl.h"
#include "preferences/KrPreferencesImpl.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "settings/KrSettingsImpl.h"

#include <maker/KrNoteEditorTracker.h>

#include <kernel/KrDocumentWindow.h>
#include <kernel/KrIncrementalTimer.h>

#include <kernel/KrResources.h>

#include <QAction>
#include <algorithm>
#include <QCoreApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QShortcut>
#include <QStatusBar>
#include <QToolButton>

#include <map>
#include <memory>

namespace
{
// A toolbar's object name is its group's id, an underscore and the toolbar's own UID. The live
// widgets, the layout records and the items all go by this name, so one constant finds a toolbar
// in each of these places.
const QString kGroupId = "{11111111-0000-4000-8000-000000000000}";
const QString kDrawName = kGroupId + "_{11111111-0000-4000-8000-000000000010}";
const QString kModifyName = kGroupId + "_{11111111-0000-4000-8000-000000000020}";

// Runs a real main window with the customisation root on it. SetUp puts the services and
// connections in place and then calls start(); a test may call stop() and start() again to play a
// restart on the same profile. After a restart the window, its toolbars and its docks are new
// objects, so pointers taken before it must be looked up again.
class LiveWindowTest : public CustomizationFixture
{
protected:
  class LiveHub : public Hub
  {
  public:
    // The number of documents follows the active one: 1 while a drawing is set, 0 when it is null.
    // The reactors are kept in a list so that a test can send them document events itself.
    class Documents : public FakeDocumentManager
    {
    public:
      OdUInt16 GetDocumentCount() override { return active ? 1 : 0; }
      void AddReactor(CKrDocumentManagerReactor* reactor) override { reactors.push_back(reactor); }
      void RemoveReactor(CKrDocumentManagerReactor* reactor) override
      {
        // Takes out each entry equal to the reactor; one that was not added leaves the list as it
        // is.
        reactors.erase(std::remove(reactors.begin(), reactors.end(), reactor), reactors.end());
      }
      std::vector<CKrDocumentManagerReactor*> reactors;
    };
    CKrUI* GetKrUI() override { return ui; }
    CKrDocumentManager* GetKrDocumentManager() override { return &open; }
    CKrUI* ui = nullptr;
    Documents open;
  };

  // The workspace, the services, the status bar factory and the connections all have to stand
  // before start(), which makes the window and lets the root build on it. The drawing is made
  // active before start() too, so the window comes up with one document open.
  void SetUp() override
  {
    CustomizationFixture::SetUp();
    installMainFiles();
    profile->SetCurrentWorkspace(L"One");
    liveHub.manager = manager.get();
    SetKrSystemServices(&liveHub);
    // The status bar is made without a parent. It ends up as a direct child of the main window,
    // which is where statusBar() looks for it.
    KrSetStatusBarFactory([](CKrMainWindowImpl*) { return new QStatusBar; });
    // As the application connects the window to the root.
    CKrMainWindowConnections connections;
    // The lambdas hold the fixture and read root when they are called, so they may be installed
    // before start() and still reach the right root after a restart within a test.
    connections.uiUpdate = [this] { root->DoUpdate(); };
    connections.documentWindowAdded = [this](QWidget* documentWindow) { root->CreateShortcutsForWidget(documentWindow); };
    KrInstallMainWindow(connections);
    openDrawing();
    liveHub.open.active = &drawing;
    start();
  }

  // Undoes SetUp from the end. stop() comes first because the window still needs the hub and the
  // connections while it saves and goes. Then empty connections replace those that point to this
  // fixture, and the base fixture gets its own hub back before its own TearDown.
  void TearDown() override
  {
    stop();
    KrSetStatusBarFactory(nullptr);
    KrInstallMainWindow(CKrMainWindowConnections());
    SetKrSystemServices(&uiHub);
    CustomizationFixture::TearDown();
  }

  // The program's start: the window, then the root on it.
  void start() { startOnWindow(window, liveHub); }

  // The program's end: the window's layout saved, the files written, all gone.
  void stop()
  {
    // Without a window there is nothing to save or to take down, so the call does nothing.
    if (!window)
      return;
    // The layout is taken while the window and its toolbars still exist. The tests that restart
    // read back the workspace and the toolbar states kept here.
    window->SaveLayout();
    stopOnWindow(window, liveHub);
  }

  // Gives only a toolbar that would show with its window, so null means either hidden or not
  // there. isVisibleTo is asked instead of isVisible, so the answer does not depend on the main
  // window itself being on the screen.
  CKrToolBarWidget* toolBar(const QString& name) const
  {
    for (CKrToolBarWidget* widget : window->findChildren<CKrToolBarWidget*>())
      if (widget->objectName() == name && widget->isVisibleTo(window.get()))
        return widget;
    return nullptr;
  }

  QStatusBar* statusBar() const { return window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly); }

  // Update leaves its work to an event posted to the window. Sending the posted events of that one
  // type runs it at once, so the toolbars are in their new state when this returns, and other
  // queued events stay queued.
  void switchTo(const wchar_t* name)
  {
    root->SetCurrentWorkspace(root->GetWorkspace(name));
    root->Update(false);
    QCoreApplication::sendPostedEvents(window.get(), CKrUIImpl::kUIUpdateEvent);
  }

  // Declared before the window, so it is destroyed after it: the window can still reach the hub
  // while it goes.
  LiveHub liveHub;
  std::unique_ptr<CKrMainWindowImpl> window;
};


// Compares the whole text and looks only at the widget's own actions, not into submenus. That
// suits toolbar buttons; a menu entry may carry its shortcut behind the name, so the menus are
// searched with MenuEntry instead.
QAction* action(QWidget& widget, const QString& text)
{
  for (QAction* candidate : widget.actions())
    if (candidate->text() == text)
      return candidate;
  return nullptr;
}
} // namespace

TEST_F(LiveWindowTest, MenuBarHoldsTheWorkspaceMenusWithTheirStatesAndShortcutTexts)
{
  QMenuBar* bar = window->GetMenuBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(window->menuBar(), bar);
  QStringList titles;
  for (QAction* top : bar->actions())
    titles << top->text();
  EXPECT_EQ(titles, QStringList({"&Draw", "&Extra"}));
  QMenu* draw = bar->actions()[0]->menu();
  ASSERT_NE(draw, nullptr);
  // The menu is not opened here, so the signal Qt sends before a menu shows is emitted by hand;
  // the states are read after it.
  emit draw->aboutToShow();
  QAction* line = MenuEntry(*draw, "Line");
  ASSERT_NE(line, nullptr);
  // The native text of a key differs by platform, so the expected ending is made by Qt too and not
  // written out.
  EXPECT_TRUE(line->text().endsWith(QKeySequence("Ctrl+L").toString(QKeySequence::NativeText)));
  ASSERT_NE(MenuEntry(*draw, "Arc"), nullptr);
  EXPECT_FALSE(MenuEntry(*draw, "Arc")->isEnabled());
  ASSERT_NE(MenuEntry(*draw, "Circle"), nullptr);
  EXPECT_TRUE(MenuEntry(*draw, "Circle")->isChecked());
}

// Renames the second group's menu to the title of the first, so a bar that told its menus apart by
// title would lose one of the two.
TEST_F(LiveWindowTest, TopLevelMenusOfOneNameBothStandInTheLiveBarOverUpdates)
{
  root->GetGroupImpl(L"EXTRA")->GetMenusImpl()->GetItemImpl(0)->SetName(L"&Draw");
  // The first round builds the bar with the new title. The second updates a bar that already holds
  // both menus, where a match by title could drop or double one.
  for (int i = 0; i < 2; ++i)
  {
    root->Update(false);
    QCoreApplication::sendPostedEvents(window.get(), CKrUIImpl::kUIUpdateEvent);
  }
  QStringList titles;
  for (QAction* top : window->GetMenuBar()->actions())
    titles << top->text();
  EXPECT_EQ(titles, QStringList({"&Draw", "&Draw"}));
}

// The flyout button takes its commands from another toolbar: its current command is that toolbar's
// Move, and it has a strip and a menu to choose from. This holds although the other toolbar is
// itself not shown in this workspace.
TEST_F(LiveWindowTest, ToolbarShowsItsButtonsAndAFlyoutOfTheToolbarItNames)
{
  CKrToolBarWidget* draw = toolBar(kDrawName);
  ASSERT_NE(draw, nullptr);
  EXPECT_EQ(window->toolBarArea(draw), Qt::TopToolBarArea);
  EXPECT_EQ(draw->windowTitle(), QString("Draw"));
  EXPECT_NE(action(*draw, "Line"), nullptr);
  const QList<CKrFlyoutToolButton*> flyouts = draw->findChildren<CKrFlyoutToolButton*>();
  ASSERT_EQ(flyouts.size(), 1);
  CKrFlyoutToolButton* flyout = flyouts[0];
  ASSERT_NE(flyout->GetStrip(), nullptr);
  ASSERT_NE(flyout->defaultAction(), nullptr);
  EXPECT_EQ(flyout->defaultAction()->text(), QString("Move"));
  EXPECT_NE(flyout->menu(), nullptr);
  // Workspace One does not show the flyout's own toolbar.
  EXPECT_EQ(toolBar(kModifyName), nullptr);
  CKrToolBarsImpl* set = window->GetToolBarsImpl();
  ASSERT_NE(set->Find(kDrawName.toUpper()), nullptr);
  EXPECT_TRUE(set->IsVisible(set->Find(kDrawName)->GetUIToolBarItem()));
  EXPECT_TRUE(set->Find(kDrawName)->GetAction()->isChecked());
}

// Follows the commands from a toolbar button, a flyout and a shortcut to the text that reaches the
// drawing. The list of sent commands is not cleared on the way, so each expected count is one more
// than the last, and the newest command stands at that count less one.
TEST_F(LiveWindowTest, ToolbarButtonFlyoutAndShortcutSendTheDefinitionsMacro)
{
  CKrToolBarWidget* draw = toolBar(kDrawName);
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(action(*draw, "Line"), nullptr);
  action(*draw, "Line")->trigger();
  // Lets queued work run, so that the command has been sent before the list is read.
  QCoreApplication::processEvents();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].text, QString("^C^C_LINE"));
  EXPECT_EQ(sent()[0].document, &drawing);

  // A short press and release on the flyout runs its current command.
  CKrFlyoutToolButton* flyout = draw->findChild<CKrFlyoutToolButton*>();
  ASSERT_NE(flyout, nullptr);
  const QPoint middle = flyout->rect().center();
  // As Qt reports them, the held buttons include the left one at the press and are empty at the
  // release. sendEvent delivers at once and does not take ownership, so the events may live on the
  // stack.
  QMouseEvent press(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, middle, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(flyout, &press);
  QCoreApplication::sendEvent(flyout, &release);
  QCoreApplication::processEvents();
  ASSERT_EQ(sent().size(), 2u);
  EXPECT_EQ(sent()[1].text, QString("^C^C_MOVE"));
  // Released off the button and off the strip, nothing runs.
  QMouseEvent pressAgain(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QMouseEvent away(QEvent::MouseButtonRelease, QPoint(-50, -50), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(flyout, &pressAgain);
  QCoreApplication::sendEvent(flyout, &away);
  QCoreApplication::processEvents();
  EXPECT_EQ(sent().size(), 2u);

  // A document window that joins the drawing area gets the shortcuts.
  QWidget documentWindow;
  // The window reports the added widget through the documentWindowAdded connection, and the root
  // then makes its shortcuts on it. Each shortcut has its key text as object name, which is how it
  // is found below.
  window->AddWindow(&documentWindow);
  QShortcut* shortcut = documentWindow.findChild<QShortcut*>("Ctrl+K");
  ASSERT_NE(shortcut, nullptr);
  emit shortcut->activated();
  ASSERT_EQ(sent().size(), 3u);
  EXPECT_EQ(sent()[2].text, QString("^C^C_CIRCLE"));

  // A later key change reaches the document window too: the new key runs, the old one is gone.
  CKrUIAcceleratorImpl* circle = nullptr;
  CKrUIAcceleratorsCollectionImpl* keys = root->GetBaseGroupImpl()->GetAcceleratorsImpl();
  for (unsigned i = 0; i < keys->GetCount(); ++i)
    if (keys->GetItemImpl(i)->GetKeySequence() == QKeySequence(QStringLiteral("Ctrl+K")))
      circle = keys->GetItemImpl(i);
  ASSERT_NE(circle, nullptr);
  // No update is asked for: the change itself renews the shortcuts in the windows that have them.
  // The QShortcut found for the old key is gone after this, so its pointer must not be used again.
  circle->SetKeySequence(QKeySequence(QStringLiteral("Ctrl+J")));
  EXPECT_EQ(documentWindow.findChild<QShortcut*>("Ctrl+K"), nullptr);
  QShortcut* moved = documentWindow.findChild<QShortcut*>("Ctrl+J");
  ASSERT_NE(moved, nullptr);
  emit moved->activated();
  ASSERT_EQ(sent().size(), 4u);
  EXPECT_EQ(sent()[3].text, QString("^C^C_CIRCLE"));
  // The widget lives on the stack and ends with this test, before TearDown saves the layout, so it
  // has to leave the window first.
  window->RemoveWindow(&documentWindow);
}

// While a note is edited its editor has the keys; afterwards the shortcut runs again.
TEST_F(LiveWindowTest, AShortcutRunsNothingWhileANoteIsEdited)
{
  QShortcut* shortcut = window->findChild<QShortcut*>("Ctrl+K");
  ASSERT_NE(shortcut, nullptr);
  {
    // The tracker stands for an open note editor as long as it lives; the end of the block closes
    // the editor. The shortcut's signal is emitted directly, so it is the shortcut's handler that
    // has to hold the command back, not the keyboard focus.
    CKrNoteEditorTracker editor(OdDbEntityPtr(), 0, nullptr, false, 0);
    emit shortcut->activated();
    EXPECT_TRUE(sent().empty());
  }
  emit shortcut->activated();
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].text, QString("^C^C_CIRCLE"));
}

// The profiles carry real preferences, so that the window mode is read from them.
class LiveWindowModeTest : public LiveWindowTest
{
protected:
  // The connections are set before the base SetUp because the profiles are made in there; set
  // later, they would come too late for these profiles.
  void SetUp() override
  {
    CKrProfileConnections connections;
    connections.createPreferences = [](CKrProfileImpl&) -> std::unique_ptr<CKrPreferences> {
      return std::make_unique<CKrPreferencesImpl>();
    };
    KrSetProfileConnections(connections);
    LiveWindowTest::SetUp();
  }
};

// With drawings in windows of their own the palettes are windows of their own,
// and each holds the live shortcuts; in the drawing area only the main window does.
TEST_F(LiveWindowModeTest, TopLevelPalettesHoldTheShortcutsToo)
{
  // Asks the window anew on each call, because the restart below replaces the window and its
  // palettes. A missing properties palette comes out as null, which the loops then report.
  auto palettes = [this] {
    CKrDockWidget* properties = window->GetPropertiesDock();
    return std::vector<QWidget*>{window->GetCommandWindowDock(), properties ? properties->GetQWidget() : nullptr,
                                 window->GetMatrixToolbarDock()};
  };
  // findChildren also goes through nested widgets, so the parent is compared: only a shortcut that
  // belongs to the palette itself counts.
  auto ownShortcut = [](QWidget* palette) -> QShortcut* {
    for (QShortcut* shortcut : palette->findChildren<QShortcut*>("Ctrl+K"))
      if (shortcut->parentWidget() == palette)
        return shortcut;
    return nullptr;
  };
  for (QWidget* palette : palettes())
  {
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(ownShortcut(palette), nullptr);
  }
  // The mode is written between stop() and start(), so that the new window finds it when it is
  // made. It goes into the fixed profile's settings.
  stop();
  manager->ProfileGetFixed()->GetSettings()->Write(CKrString(L"mac_ui"), CKrString(L"top_mode"),
                                                   OdResBuf::newRb(OdResBuf::kRtInt32, OdInt32(1)));
  start();
  ASSERT_TRUE(window->IsTopLevelMode());
  for (QWidget* palette : palettes())
  {
    ASSERT_NE(palette, nullptr);
    QShortcut* shortcut = ownShortcut(palette);
    ASSERT_NE(shortcut, nullptr) << palette->objectName().toStdString();
    // Cleared for each palette, so that the count of one shows that this palette's own shortcut
    // sent the command.
    sent().clear();
    emit shortcut->activated();
    ASSERT_EQ(sent().size(), 1u);
    EXPECT_EQ(sent()[0].text, QString("^C^C_CIRCLE"));
  }
  // The menu bar keeps the size it has when the menus are rebuilt.
  QMenuBar* bar = window->GetMenuBar();
  ASSERT_TRUE(bar->isVisible());
  root->UpdateMenu();
  EXPECT_EQ(bar->minimumSize(), bar->size());
}

// The 3-D mouse menu stands in the bar only while the profile says that a 3-D mouse is plugged.
TEST_F(LiveWindowModeTest, TheThreeDMouseMenuShowsOnlyWithAThreeDMouse)
{
  // The item is made with the UID of the 3-D mouse menu, and the name given below serves to find
  // it in the bar. It joins the current workspace's menus like any other; whether it shows is
  // decided when the bar is built.
  CKrUIMenuItemImpl* mouse =
      KrMenuItemImpl(root->CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString(L"id_Mn3DMouse")));
  ASSERT_NE(mouse, nullptr);
  mouse->SetName(CKrString(L"Mouse3D"));
  CKrUIMenuItemCollection* menus = root->GetCurrentWorkspace()->GetMenus();
  ASSERT_TRUE(menus->Add(mouse));
  auto shown = [this] {
    for (QAction* action : window->GetMenuBar()->actions())
      if (action->text() == "Mouse3D")
        return true;
    return false;
  };
  CKrPreferencesSystem* system = profile->GetPreferences()->System();
  // The last step matters as much as the second: it shows that a rebuild takes the menu away again
  // once the mouse is unplugged.
  for (bool plugged : {false, true, false})
  {
    system->Set3DMousePlugged(plugged);
    root->UpdateMenu();
    EXPECT_EQ(shown(), plugged);
  }
  // The item leaves the workspace before it is destroyed, so that the list does not keep a dead
  // pointer. The rebuild afterwards takes the bar to the state without it.
  menus->Remove(mouse);
  root->DestroyMenuItem(mouse);
  root->UpdateMenu();
}

// Fixing a toolbar item fixes its live toolbar, and freeing it frees it again.
TEST_F(LiveWindowTest, AToolbarItemsMovableFlagReachesItsLiveToolbar)
{
  CKrToolBarWidget* draw = toolBar(kDrawName);
  ASSERT_NE(draw, nullptr);
  // The toolbar has to be movable to begin with, or the first change below would prove nothing.
  ASSERT_TRUE(draw->isMovable());
  CKrUIToolbarItemImpl* item = nullptr;
  CKrUIToolbarItemCollectionImpl* toolbars = root->GetBaseGroupImpl()->GetToolbarsImpl();
  for (unsigned i = 0; i < toolbars->GetCount(); ++i)
    if (toolbars->GetItemImpl(i)->GetObjectName().toQString() == kDrawName)
      item = toolbars->GetItemImpl(i);
  ASSERT_NE(item, nullptr);
  item->SetMovable(false);
  EXPECT_FALSE(item->GetMovable());
  EXPECT_FALSE(draw->isMovable());
  item->SetMovable(true);
  EXPECT_TRUE(draw->isMovable());
}

// Writing the group keeps each tool-matrix toolbar's place in the tool matrix.
TEST_F(LiveWindowTest, WritingTheGroupKeepsTheToolMatrixPlaces)
{
  CKrUIToolbarItemCollectionImpl* toolbars = root->GetBaseGroupImpl()->GetToolbarsImpl();
  CKrUIToolbarItemImpl* draw = nullptr;
  CKrUIToolbarItemImpl* modify = nullptr;
  for (unsigned i = 0; i < toolbars->GetCount(); ++i)
  {
    CKrUIToolbarItemImpl* item = toolbars->GetItemImpl(i);
    if (item->GetObjectName().toQString() == kDrawName)
      draw = item;
    if (item->GetObjectName().toQString() == kModifyName)
      modify = item;
  }
  ASSERT_NE(draw, nullptr);
  ASSERT_NE(modify, nullptr);
  CKrMatrixToolbar* matrix = window->GetMatrixToolbar();
  ASSERT_NE(matrix, nullptr);
  matrix->InsertToolbar(draw, 0);
  // The second toolbar is the one checked, since its index of 1 cannot be mistaken for a value
  // that was left at 0.
  matrix->InsertToolbar(modify, 1);
  ASSERT_EQ(matrix->GetIndexOf(modify->GetUID()), 1);
  // A drawing is open, so the layout state is not 0; without any drawing it is.
  ASSERT_NE(root->GetLayoutState(), 0);
  QDomDocument document;
  QDomElement element = document.createElement("root");
  document.appendChild(element);
  // The XML goes into a throwaway document. What counts is the side effect: saving the group also
  // leaves each tool-matrix toolbar's index in the profile's settings, under a group named by the
  // toolbar's UID.
  ASSERT_TRUE(root->GetBaseGroupImpl()->SaveXML(element));
  CKrSettingsImpl* settings = profile->GetSettingsImpl();
  CKrString group(L"preferences_matrixtoolbar/toolbars/");
  group += modify->GetUID();
  ASSERT_TRUE(settings->HasGroup(group));
  EXPECT_EQ(settings->Read<int>(group, L"index"), 1);
  matrix->RemoveToolbar(draw->GetUID());
  matrix->RemoveToolbar(modify->GetUID());
}

// Making a workspace current keeps the tool matrix's content in the profile and
// ends clean screen, giving the window its earlier state back.
TEST_F(LiveWindowTest, MakingAWorkspaceCurrentKeepsTheToolMatrixAndEndsCleanScreen)
{
  CKrUIToolbarItemCollectionImpl* toolbars = root->GetBaseGroupImpl()->GetToolbarsImpl();
  CKrUIToolbarItemImpl* draw = nullptr;
  for (unsigned i = 0; i < toolbars->GetCount(); ++i)
    if (toolbars->GetItemImpl(i)->GetObjectName().toQString() == kDrawName)
      draw = toolbars->GetItemImpl(i);
  ASSERT_NE(draw, nullptr);
  CKrMatrixToolbar* matrix = window->GetMatrixToolbar();
  ASSERT_NE(matrix, nullptr);
  matrix->InsertToolbar(draw, 0);
  CKrSettingsImpl* settings = profile->GetSettingsImpl();
  CKrString group(L"preferences_matrixtoolbar/toolbars/");
  group += draw->GetUID();
  root->SetCleanScreenState(true);
  ASSERT_TRUE(window->isFullScreen());
  // What may have been written so far is removed, so that the group found below can only come from
  // making the workspace current. Workspace One is already the current one; setting it again does
  // the whole work all the same.
  settings->RemoveGroup(group);
  root->SetCurrentWorkspace(root->GetWorkspace(L"One"));
  EXPECT_FALSE(root->GetCleanScreenState());
  EXPECT_FALSE(window->isFullScreen());
  ASSERT_TRUE(settings->HasGroup(group));
  EXPECT_EQ(settings->Read<int>(group, L"index"), 0);
  matrix->RemoveToolbar(draw->GetUID());
}

// Loading, saving, dropping, building and updating the customisation each run under a timing scope.
TEST_F(LiveWindowTest, TheLongOperationsAreTimed)
{
  CKrIncrementalTimerManager::clear();
  CKrIncrementalTimerManager::enable(true);
  // The file does not exist, and the result is not looked at: the timing scope is entered even
  // when the load comes to nothing.
  root->LoadResourceFile(CKrString(home() + "/missing/partial.xml"));
  // The restart covers several operations at once: stopping saves and drops the customisation,
  // starting loads and builds it. The update further down adds the last one, which needs its
  // posted event delivered.
  stop();
  start();
  root->Update(false);
  QCoreApplication::sendPostedEvents(window.get(), CKrUIImpl::kUIUpdateEvent);
  for (const wchar_t* name : {L"CKrUIImpl::LoadInterface", L"CKrUIImpl::LoadResourceFile", L"CKrUIImpl::SaveXMLFile",
                              L"CKrUIImpl::ClearInterface", L"CKrUIImpl::CreateMenu", L"CKrUIImpl::CreateToolBars",
                              L"CKrUIImpl::DoUpdate"})
  {
    CKrIncrementalTimer* timer = CKrIncrementalTimerManager::getTimer(CKrString(name), false, false);
    ASSERT_NE(timer, nullptr) << CKrString(name).toQString().toStdString();
    EXPECT_GE(timer->getInfo().calls, 1) << CKrString(name).toQString().toStdString();
  }
  // The timers are shared by the whole process, so they are switched off and emptied again for the
  // tests that follow.
  CKrIncrementalTimerManager::enable(false);
  CKrIncrementalTimerManager::clear();
}

// A drawing whose windows count how often they were arranged.
class ArrangedDrawing : public FakeDocument
{
public:
  class Windows : public CKrDocumentWindow
  {
  public:
    void setCurrentFile(const CKrString&, bool) override {}
    void ArrangeWindows() override { ++arranged; }
    int arranged = 0;
  };
  CKrDocumentWindow* GetKrDocumentWindow() override { return &windows; }
  Windows windows;
};

// The documents coming and going: a drawing being made while no drawing is open
// arranges its windows; once the last drawing is gone, the next window starts
// the cascade at the top left again.
TEST_F(LiveWindowTest, DrawingsComingAndGoingArrangeAndRestartTheCascade)
{
  // Every reactor of the documents hears of them, the root's among them.
  auto destroyed = [this] {
    // Goes over a copy of the list, because a reactor may add or remove reactors while it is
    // called, which would invalidate the iterators of the list itself.
    for (CKrDocumentManagerReactor* reactor : std::vector<CKrDocumentManagerReactor*>(liveHub.open.reactors))
      reactor->DocumentDestroyed(&drawing, CKrString());
  };
  ASSERT_FALSE(liveHub.open.reactors.empty());
  // With the active drawing null the document count is 0, so the reactors find no drawing left
  // when they are told of the one destroyed.
  liveHub.open.active = nullptr;
  destroyed();
  ASSERT_EQ(root->GetLayoutState(), 0);
  ArrangedDrawing made;
  for (CKrDocumentManagerReactor* reactor : std::vector<CKrDocumentManagerReactor*>(liveHub.open.reactors))
    reactor->DocumentCreateStarted(&made);
  EXPECT_EQ(made.windows.arranged, 1);

  QWidget first;
  QWidget second;
  window->AddWindow(&first);
  window->AddWindow(&second);
  ASSERT_NE(second.parentWidget(), nullptr);
  // The second window has to stand away from the corner. Otherwise the third one at (0, 0) would
  // not show that the cascade began again.
  ASSERT_NE(second.parentWidget()->pos(), QPoint(0, 0));
  window->RemoveWindow(&first);
  window->RemoveWindow(&second);
  destroyed();
  QWidget third;
  window->AddWindow(&third);
  ASSERT_NE(third.parentWidget(), nullptr);
  EXPECT_EQ(third.parentWidget()->pos(), QPoint(0, 0));
  window->RemoveWindow(&third);
  // The drawing is active again before TearDown stops the window, as it was at the start.
  liveHub.open.active = &drawing;
}

// A run-time toolbar of a named group is named "ID_TbRuntime" and its name and gets
// no live toolbar; one of the base group gets the toolbar set's name and is shown.
// Both go by their object names.
TEST_F(LiveWindowTest, RunTimeToolbarsTakeTheirObjectNamesAndGoByThem)
{
  CKrUIGroupImpl* base = root->GetBaseGroupImpl();
  CKrUIToolbarItemCollectionImpl* toolbars = base->GetToolbarsImpl();
  // The number held before is also the index at which the next toolbar is added, which is used
  // below to get at the new item. After each destroy the count has to be back at this number.
  const unsigned held = toolbars->GetCount();
  CKrUIToolbarItem* tools = root->CreateRuntimeToolbar(CKrString(L"Tools"), base->GetName());
  ASSERT_NE(tools, nullptr);
  EXPECT_TRUE(tools->IsRuntime());
  EXPECT_EQ(KrToolbarItemImpl(tools)->GetObjectName(), CKrString(L"ID_TbRuntimeTools"));
  EXPECT_TRUE(toolbars->Has(tools));
  EXPECT_EQ(window->GetToolBarsImpl()->Find(CKrString(L"ID_TbRuntimeTools")), nullptr);
  EXPECT_EQ(root->CreateRuntimeToolbar(CKrString(L"Tools"), CKrString(L"NO SUCH GROUP")), nullptr);
  root->DestroyRuntimeToolbar(CKrString(L"ID_TbRuntimeTools"));
  EXPECT_EQ(toolbars->GetCount(), held);

  // This form takes no group: the toolbar goes to the base group, and the object name is returned
  // instead of the item. The expected name is put together from the group's id and the UID of the
  // newest item.
  const CKrString name = root->CreateRuntimeToolbar(CKrString(L"Live"));
  ASSERT_EQ(name, CKrString(base->GetId() + L"_" + toolbars->GetItemImpl(held)->GetUID()));
  CKrToolBarImpl* live = window->GetToolBarsImpl()->Find(name);
  ASSERT_NE(live, nullptr);
  EXPECT_TRUE(live->IsWidgetVisible());
  root->DestroyRuntimeToolbar(name);
  EXPECT_EQ(toolbars->GetCount(), held);
  EXPECT_EQ(window->GetToolBarsImpl()->Find(name), nullptr);
}

TEST_F(LiveWindowTest, SwitchedWorkspaceItsToolbarsAndStatusBarAreKeptOverARestart)
{
  ASSERT_NE(statusBar(), nullptr);
  EXPECT_TRUE(statusBar()->isVisibleTo(window.get()));
  switchTo(L"Two");
  EXPECT_NE(toolBar(kDrawName), nullptr);
  CKrToolBarWidget* modify = toolBar(kModifyName);
  ASSERT_NE(modify, nullptr);
  EXPECT_TRUE(modify->isFloating());
  EXPECT_FALSE(statusBar()->isVisibleTo(window.get()));

  // Nothing sets the workspace again on a restart, since SetUp's choice of One was made once.
  // Finding Two as current therefore means that the switch was kept in the profile.
  stop();
  start();
  ASSERT_NE(root->GetCurrentWorkspace(), nullptr);
  EXPECT_EQ(root->GetCurrentWorkspace()->GetName(), CKrString(L"Two"));
  EXPECT_NE(toolBar(kDrawName), nullptr);
  EXPECT_NE(toolBar(kModifyName), nullptr);
  EXPECT_FALSE(statusBar()->isVisibleTo(window.get()));

  // Back to One: the toolbar that One does not name goes.
  switchTo(L"One");
  EXPECT_NE(toolBar(kDrawName), nullptr);
  EXPECT_EQ(toolBar(kModifyName), nullptr);
  EXPECT_TRUE(statusBar()->isVisibleTo(window.get()));
}

TEST_F(LiveWindowTest, ToolbarTurnedOffByTheUserStaysOffOverARestart)
{
  CKrToolBarImpl* draw = window->GetToolBarsImpl()->Find(kDrawName);
  ASSERT_NE(draw, nullptr);
  draw->GetAction()->trigger();
  EXPECT_EQ(toolBar(kDrawName), nullptr);
  // The record changes with the user's choice at once, not just when the window is closed.
  const ToolBarData* record = krMainWindowLayout(1)->toolBarData(kDrawName, false);
  ASSERT_NE(record, nullptr);
  EXPECT_FALSE(record->m_bVisible);
  stop();
  start();
  EXPECT_EQ(toolBar(kDrawName), nullptr);
  // Looked up again, because the pointer from before the restart belonged to the former window.
  // The hidden toolbar is still in the set, so its action can bring it back.
  window->GetToolBarsImpl()->Find(kDrawName)->GetAction()->trigger();
  EXPECT_NE(toolBar(kDrawName), nullptr);
}

TEST_F(LiveWindowTest, SecondHideOfFloatingToolbarsKeepsTheFirstSetAndItsRecord)
{
  switchTo(L"Two");
  ASSERT_NE(toolBar(kModifyName), nullptr);
  root->setHideFloatingToolbars(true);
  EXPECT_EQ(toolBar(kModifyName), nullptr);
  EXPECT_EQ(toolBar(kDrawName), nullptr);
  // At this point no toolbar is visible. If the second call gathered the visible ones afresh, it
  // would replace the remembered set with an empty one, and the showing below would bring nothing
  // back.
  root->setHideFloatingToolbars(true);
  // What is kept for the profile still shows the toolbars.
  const ToolBarData* record = krMainWindowLayout(1)->toolBarData(kModifyName, false);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->m_bVisible);
  root->setHideFloatingToolbars(false);
  EXPECT_NE(toolBar(kModifyName), nullptr);
  EXPECT_NE(toolBar(kDrawName), nullptr);
}

TEST_F(LiveWindowTest, CaptureRecordsRowsAndColumnsAndRestoreWithBit10OnlyHides)
{
  switchTo(L"Two");
  CKrToolBarsImpl* set = window->GetToolBarsImpl();
  CKrToolBarWidget* draw = toolBar(kDrawName);
  ASSERT_NE(draw, nullptr);
  // Dock the floating toolbar on a line of its own below the first one.
  set->Find(kModifyName)->SetState(3, 0, 0);
  CKrToolBarWidget* modify = toolBar(kModifyName);
  ASSERT_NE(modify, nullptr);
  // The break puts the toolbar on a new line, which is why row 1 and column 0 are expected.
  // Without it the toolbar could stand beside the first one, in row 0.
  window->insertToolBarBreak(modify);
  // Rows and columns are captured from where the toolbars stand, so the layout is brought up to
  // date and pending events are run first.
  window->layout()->activate();
  QCoreApplication::processEvents();
  set->SaveState(false, 1, false, nullptr);
  const ToolBarData* first = krMainWindowLayout(1)->toolBarData(kDrawName, false);
  const ToolBarData* second = krMainWindowLayout(1)->toolBarData(kModifyName, false);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->m_area, int(Qt::TopToolBarArea));
  EXPECT_EQ(first->m_row, 0);
  EXPECT_EQ(first->m_column, 0);
  EXPECT_FALSE(second->m_bFloating);
  EXPECT_EQ(second->m_row, 1);
  EXPECT_EQ(second->m_column, 0);

  // The captured records are dropped, so the restore has no recorded places to work from; what
  // remains to be seen is that both toolbars get hidden.
  krMainWindowLayout(1)->toolBarsState().clear();
  set->RestoreState(1, 0x10);
  EXPECT_EQ(toolBar(kDrawName), nullptr);
  EXPECT_EQ(toolBar(kModifyName), nullptr);
}

// The submenus of the palettes' popup menu: one per group with live toolbars,
// their actions by name; obsolete ones and the script-project toolbar without
// its feature are left out.
TEST_F(LiveWindowTest, PopupMenuOffersEachGroupsLiveToolbarsByName)
{
  switchTo(L"Two");
  // Builds the popup menu afresh on each call and owns it, as Qt leaves the menu to the caller.
  // The result maps each submenu's title to the texts of its actions; the submenu for locking is
  // not a group and is passed over.
  const auto groupMenus = [this] {
    std::unique_ptr<QMenu> menu(window->createPopupMenu());
    std::map<QString, QStringList> menus;
    for (QAction* entry : menu ? menu->actions() : QList<QAction*>())
      if (entry->menu() && entry->text() != QStringLiteral("Lock Location"))
        for (QAction* toolBarAction : entry->menu()->actions())
          menus[entry->text()] << toolBarAction->text();
    return menus;
  };
  using Menus = std::map<QString, QStringList>;
  CKrToolBarsImpl* set = window->GetToolBarsImpl();
  ASSERT_NE(set->Find(kModifyName), nullptr);
  CKrUIToolbarItem* modify = set->Find(kModifyName)->GetUIToolBarItem();
  CKrUIToolbarItem* draw = set->Find(kDrawName)->GetUIToolBarItem();
  EXPECT_EQ(groupMenus(), (Menus{{"TEST", {"Draw", "Modify"}}})) << "EXTRA has no toolbars";

  // The UID is kept to be put back at the end. The items are fetched before it changes, because
  // the object name they are looked up by contains it.
  const CKrString uid = modify->GetUID();
  modify->SetUID(L"id_tbvsta");
  EXPECT_EQ(groupMenus(), (Menus{{"TEST", {"Draw"}}})) << "no script projects";
  CKrResources* previous = GetKrResources();
  // The resources live on the stack, so the previous ones have to be set again before this
  // function ends. With script projects supported, the same toolbar is offered again under its
  // unchanged name.
  CKrResourcesImpl resources(L"");
  resources.SetVSTASupported(true);
  SetKrResources(&resources);
  EXPECT_EQ(groupMenus(), (Menus{{"TEST", {"Draw", "Modify"}}}));
  SetKrResources(previous);
  modify->SetUID(uid);

  draw->SetObsolete(true);
  modify->SetObsolete(true);
  EXPECT_EQ(groupMenus(), Menus()) << "a group of obsolete toolbars has no submenu";
  draw->SetObsolete(false);
  modify->SetObsolete(false);
}

// A capture never records the toolbar named "Main" from its widget.
TEST_F(LiveWindowTest, CaptureLeavesOutTheToolbarNamedMain)
{
  CKrToolBarsImpl* set = window->GetToolBarsImpl();
  ASSERT_NE(toolBar(kDrawName), nullptr);
  CKrUIToolbarItem* draw = set->Find(kDrawName)->GetUIToolBarItem();
  const CKrString name = draw->GetName();
  // The first name is the control: it shows that this capture does record the toolbar. The second
  // shows that the name is compared without regard to case. The records are cleared in each round,
  // so a record of the first cannot answer for the second.
  for (const wchar_t* main : {L"Draw", L"mAIN"})
  {
    draw->SetName(main);
    krMainWindowLayout(1)->toolBarsState().clear();
    set->SaveState(false, 1, false, nullptr);
    EXPECT_EQ(krMainWindowLayout(1)->toolBarData(kDrawName, false) != nullptr, main == std::wstring(L"Draw"))
        << QString::fromWCharArray(main).toStdString();
  }
  draw->SetName(name);
}

TEST(FlowLayoutTest, ColumnsRowsAndHeightFollowTheWidth)
{
  QWidget parent;
  auto* layout = new CKrFlowLayout(&parent, 1, 1, 2, 24);
  std::vector<QWidget*> cells;
  for (int i = 0; i < 9; ++i)
  {
    cells.push_back(new QWidget(&parent));
    layout->addWidget(cells.back());
  }
  struct Case
  {
    int width;
    int visible;
    int columns;
    int rows;
  };
  // With a margin of 1, a gap of 1 and cells of 24, four columns need 2 + 4 * 24 + 3 = 101. A
  // width of 100 is one short and gives three. Nine cells in four columns take three rows, eight
  // take two.
  for (const Case& c : {Case{100, 9, 3, 3}, Case{101, 9, 4, 3}, Case{101, 8, 4, 2}})
  {
    for (int i = 0; i < 9; ++i)
      cells[i]->setVisible(i < c.visible);
    EXPECT_EQ(layout->columnCount(c.width), c.columns) << c.width;
    EXPECT_EQ(layout->rowCount(c.width), c.rows) << c.width << " " << c.visible;
    // Rows of 24 with gaps of 2 and a margin of 1 above and below: three rows make 72 + 4 + 2 =
    // 78, two make 48 + 2 + 2 = 52.
    EXPECT_EQ(layout->heightForWidth(c.width), c.rows * 24 + (c.rows - 1) * 2 + 2);
  }
  // Hidden items take no cell: the ninth item moves up into the gap.
  cells[0]->hide();
  layout->doLayout(QRect(0, 0, 100, 200));
  // The second item now stands in the first cell, at the margin of 1 from the left and the top.
  EXPECT_EQ(cells[1]->geometry(), QRect(1, 1, 24, 24));
  EXPECT_EQ(layout->itemAt(9), nullptr);
  CKrFlowLayout empty(nullptr, 1, 1, 1, 24);
  // An empty layout has no height at all, not even its margins. The sum used above would give 0 -
  // 1 + 2 = 1 for no rows, so this case needs its own answer.
  EXPECT_EQ(empty.heightForWidth(100), 0);
}

TEST(FlowLayoutTest, ButtonsThatShowTheirTextGetCellsWideEnoughForTheWidest)
{
  QWidget parent;
  auto* layout = new CKrFlowLayout(&parent, 0, 2, 2, -1);
  layout->setCellsFitWidest(true);
  std::vector<QToolButton*> buttons;
  // The widest text stands in the middle. If each cell had its own button's width, the step after
  // "Polyline" would be larger than the step after "Line", and the last check would notice.
  for (const char* text : {"Line", "Polyline", "Arc"})
  {
    buttons.push_back(new QToolButton(&parent));
    buttons.back()->setText(QString::fromLatin1(text));
    buttons.back()->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(buttons.back());
  }
  // The width leaves ample room for three short texts in one row, which the comparison of the
  // steps relies on.
  layout->doLayout(QRect(0, 0, 1000, 200));
  for (size_t i = 0; i < buttons.size(); ++i)
  {
    EXPECT_GE(buttons[i]->width(), buttons[i]->sizeHint().width()) << i;
    if (i > 0)
      EXPECT_FALSE(buttons[i]->geometry().intersects(buttons[i - 1]->geometry())) << i;
  }
  // Equal cells: the buttons stand at equal steps.
  EXPECT_EQ(buttons[1]->x() - buttons[0]->x(), buttons[2]->x() - buttons[1]->x());
}
