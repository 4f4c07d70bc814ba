// The main window over a fake hub: what it comes up with, the posted start-up
// and hand-over events, its dock palettes (adding, reusing, removing, saving
// and restoring, size pins, tab groups, the command window's close), the
// size floor and the typing that goes to the command line.
#include "mainwindow/KrCommandWindowAccess.h"
#include "mainwindow/KrDocumentWindowManagerImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"

#include "MainWindowFakes.h"

#include <kernel/KrMenu.h>
#include <kernel/KrMessageBox.h>

#include <maker/KrCommandsBase.h>
#include <maker/KrPropertiesHelper.h>
#include <maker/KrPropertiesPalette.h>

#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMdiSubWindow>
#include <QTemporaryFile>
#include <QTreeWidget>

#include <memory>

namespace
{
// Makes five passes because a handler may post events that need another pass. Unlike a timed wait
// it returns as soon as the passes are done, so it suits posted events but not timers with a real
// delay.
void settle()
{
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

// Each test gets a fresh hub and message-box state, and makes its window through window() after it
// has set the preferences and connections that the window should come up with.
class MainWindowTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odInitialize(nullptr); }
  void SetUp() override
  {
    // In test mode the boxes take the answers queued with pushAnswer() and are kept in
    // shownBoxes(), so no test stops at a question.
    CKrMessageBox::setTestMode(true);
    CKrMessageBox::clearTestState();
    m_hub.host.setLOCKUI(0);
  }
  void TearDown() override
  {
    // The window goes while the hub and the connections are still in place. Then empty connections
    // are installed, so that no callback of this test reaches the next one.
    m_window.reset();
    KrInstallMainWindow(CKrMainWindowConnections());
    CKrMessageBox::clearTestState();
    CKrMessageBox::setTestMode(false);
  }

  // Makes the window and hands it to the hub, which learns of it only after construction. A second
  // call in one test destroys the earlier window, so references and docks taken from that one must
  // not be used any more. With show false the window is built but neither shown nor given time for
  // its events.
  CKrMainWindowImpl& window(bool show = true)
  {
    m_window = std::make_unique<CKrMainWindowImpl>();
    m_hub.mainFrame = m_window.get();
    if (show)
    {
      m_window->show();
      settle();
    }
    return *m_window;
  }

  MainWindowHub m_hub;
  // Declared after the hub whose address it takes, so it is destroyed before the hub. The window
  // comes last of all and would be the first to go.
  HubScope m_scope{&m_hub};
  CommandRecorder m_commands;
  std::unique_ptr<CKrMainWindowImpl> m_window;
};

// Gives null for a null widget as well as for one that is not a dock, so the tests check the
// result before they use it.
QDockWidget* dockOf(QWidget* widget) { return qobject_cast<QDockWidget*>(widget); }
} // namespace

TEST_F(MainWindowTest, ComesUpWithTheDrawingAreaAndTheCommandWindowDockedAtTheBottom)
{
  m_hub.host.setFILETABSTATE(0);
  QWidget* registered = nullptr;
  CKrMainWindowConnections connections;
  // The callback writes to a local variable and is called again, with null, when the window is
  // destroyed. That is why this test destroys the window itself before it returns and does not
  // leave it to TearDown.
  connections.registerWindow = [&registered](QMainWindow* w) { registered = w; };
  KrInstallMainWindow(connections);

  CKrMainWindowImpl& main = window();
  EXPECT_EQ(&main, registered) << "the application knows the window from its construction";
  EXPECT_EQ(QStringLiteral("MainWindow"), main.objectName());
  EXPECT_EQ(main.GetWorkspace(), main.centralWidget());
  EXPECT_NE(nullptr, qobject_cast<CKrWorkspaceImpl*>(main.centralWidget()));
  EXPECT_FALSE(main.IsTopLevelMode());

  QDockWidget* dock = dockOf(main.GetCommandWindowDock());
  ASSERT_NE(nullptr, dock);
  EXPECT_EQ(QStringLiteral("CommandWindow"), dock->objectName());
  EXPECT_EQ(Qt::BottomDockWidgetArea, main.dockWidgetArea(dock));
  EXPECT_EQ(Qt::TopDockWidgetArea | Qt::BottomDockWidgetArea, dock->allowedAreas());
  EXPECT_EQ(main.GetCommandWindow(), dock->widget());
  EXPECT_TRUE(dock->isVisible()) << "the command window shows with the window";
  // The minimum size is asked of the palette object that GetDockWidget() finds for the dock, not
  // of the Qt dock itself.
  EXPECT_EQ(344, main.GetDockWidget(dock)->GetMinimumWidth());
  EXPECT_EQ(38, main.GetDockWidget(dock)->GetMinimumHeight());
  // The properties palette, the command window and, with it, the option
  // toolbar at the top, hidden until asked for; then the tool matrix.
  ASSERT_EQ(4u, main.GetDockWidgetList().size());
  // The list keeps the order in which the palettes were made, so the checks go by position: front,
  // 1, 2 and back for the four.
  EXPECT_EQ(CKrString(L"PropertyWindow"), main.GetDockWidgetList().front()->GetObjectName());
  EXPECT_NE(nullptr, main.GetPropertiesWindow());
  EXPECT_EQ(CKrString(L"CommandWindow"), main.GetDockWidgetList()[1]->GetObjectName());
  EXPECT_EQ(CKrString(L"OptionToolBar"), main.GetDockWidgetList()[2]->GetObjectName());
  EXPECT_EQ(CKrString(L"MatrixToolbarWindow"), main.GetDockWidgetList().back()->GetObjectName());
  QDockWidget* options = dockOf(main.GetOptionToolBarDock());
  ASSERT_NE(nullptr, options);
  EXPECT_EQ(main.GetOptionToolBar(), options->widget());
  EXPECT_EQ(Qt::TopDockWidgetArea, main.dockWidgetArea(options));
  EXPECT_FALSE(options->isVisible());

  m_window.reset();
  EXPECT_EQ(nullptr, registered) << "and forgets it when it goes";
}

TEST_F(MainWindowTest, TheDeferredStartUpAndAHandedOverDrawing)
{
  int startups = 0;
  CKrMainWindowConnections connections;
  connections.startup = [&startups] { ++startups; };
  KrInstallMainWindow(connections);
  CKrMainWindowImpl& main = window();

  // postEvent() takes ownership of the event, hence the new. Nothing runs until settle() delivers
  // it, and one event must give exactly one start-up.
  QCoreApplication::postEvent(&main, new QEvent(QEvent::Type(CKrMainWindowImpl::kDeferredStartupEvent)));
  settle();
  EXPECT_EQ(1, startups);

  // The blank in the name tests the quoting of the message too. The file must be opened before
  // fileName() is used, since opening replaces the XXXXXX with the unique part.
  QTemporaryFile drawing(QDir::tempPath() + QStringLiteral("/handed XXXXXX.dxf"));
  ASSERT_TRUE(drawing.open());
  int shown = 0;
  QObject::connect(&main, &CKrMainWindowImpl::needToShow, [&shown] { ++shown; });
  bool handled = false;
  // The message is a command line with each argument in quotes and followed by a blank: the
  // program first, then the drawing. The drawing is looked for in the opened list only after
  // settle() has run the events.
  main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1\" ").arg(drawing.fileName()), handled);
  settle();
  EXPECT_TRUE(handled);
  EXPECT_EQ(QStringList() << drawing.fileName(), m_hub.list.opened);
  ASSERT_EQ(1u, m_hub.list.openKinds.size());
  EXPECT_EQ(32, m_hub.list.openKinds.front());
  EXPECT_EQ(1, shown);

  // Set to true beforehand, so that the false below proves that handleMessage() writes the flag
  // and does not just leave it alone.
  handled = true;
  main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"-nologo\" "), handled);
  EXPECT_FALSE(handled) << "a command line without a drawing is not handled";
  // Still the one drawing from the first message.
  EXPECT_EQ(1, m_hub.list.opened.size());
}

TEST_F(MainWindowTest, DrawingsHandedOverWhileAModalWindowIsOpenWaitAndOpenOnce)
{
  CKrMainWindowImpl& main = window();
  QTemporaryFile drawing(QDir::tempPath() + QStringLiteral("/queued XXXXXX.dwg"));
  ASSERT_TRUE(drawing.open());
  // Qt sends this event to a window that a modal one blocks. Sending it directly puts the main
  // window in that state without a dialog that would have to be run and closed.
  QEvent blocked(QEvent::WindowBlocked);
  QCoreApplication::sendEvent(&main, &blocked);
  bool handled = false;
  // The same drawing is handed over twice. Both requests are queued, giving two entries, and the
  // duplicate is dropped only when the queue is worked off.
  main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1\" ").arg(drawing.fileName()), handled);
  main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1\" ").arg(drawing.fileName()), handled);
  settle();
  EXPECT_TRUE(m_hub.list.opened.isEmpty());
  EXPECT_EQ(2, main.QueuedDocuments().size());

  // The first open makes the drawing known; the second request finds it open.
  WindowedDocument document(0);
  m_hub.list.active = &document;
  m_hub.list.documents = {&document};
  // Ends the blocked state. The two queued requests then lead to a single entry in the opened list
  // and an empty queue.
  QEvent unblocked(QEvent::WindowUnblocked);
  QCoreApplication::sendEvent(&main, &unblocked);
  settle();
  EXPECT_EQ(QStringList() << drawing.fileName(), m_hub.list.opened) << "opened once the dialog has gone";
  EXPECT_TRUE(main.QueuedDocuments().isEmpty());
}

TEST_F(MainWindowTest, ADrawingHandedOverWhileAnotherOpensWaitsForItAndOpens)
{
  CKrMainWindowImpl& main = window();
  QTemporaryFile first(QDir::tempPath() + QStringLiteral("/first XXXXXX.dxf"));
  QTemporaryFile second(QDir::tempPath() + QStringLiteral("/second XXXXXX.dxf"));
  ASSERT_TRUE(first.open());
  ASSERT_TRUE(second.open());
  // The first drawing's start-up runs the events, and the second start's
  // message arrives then.
  bool handedOver = false;
  // Called by the fake list while a drawing is being opened. The path check and the flag let the
  // hand-over happen once, for the first drawing only; the call for the second drawing returns at
  // once.
  m_hub.list.whileOpening = [&](const QString& path) {
    if (path != first.fileName() || handedOver)
      return;
    handedOver = true;
    bool handled = false;
    main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1\" ").arg(second.fileName()), handled);
    // Runs the events while the first open is still in progress, which gives the window every
    // chance to start the second one too early.
    settle();
    EXPECT_TRUE(handled);
  };
  bool handled = false;
  main.handleMessage(QStringLiteral("\"/opt/ombrel\" \"%1\" ").arg(first.fileName()), handled);
  settle();
  EXPECT_EQ((QStringList{first.fileName(), second.fileName()}), m_hub.list.opened);
  // An open started inside another would raise this to 2.
  EXPECT_EQ(1, m_hub.list.maxOpening) << "the second opens after the first, not inside it";
  EXPECT_TRUE(main.QueuedDocuments().isEmpty());
}

TEST(KrHandOverArguments, QuotedArgumentsKeepBlanksAndEmptyParts)
{
  struct Case
  {
    const char* name;
    QString message;
    QStringList arguments;
  };
  // Only text between quotes counts as an argument. In the second case the empty pair gives an
  // empty argument between the two others, three in all, while a bare word without quotes gives an
  // empty list.
  const Case cases[] = {
      {"PathWithBlank", QStringLiteral("\"/bin/ombrel\" \"/a b/c.dwg\" "),
       QStringList{QStringLiteral("/bin/ombrel"), QStringLiteral("/a b/c.dwg")}},
      {"EmptyArgument", QStringLiteral("\"/bin/ombrel\" \"\" \"x\""),
       QStringList{QStringLiteral("/bin/ombrel"), QString(), QStringLiteral("x")}},
      {"NoQuotes", QStringLiteral("ombrel"), QStringList()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.arguments, KrHandOverArguments(c.message)) << c.name;
}

TEST_F(MainWindowTest, APaletteNameInUseReusesItsPaletteAndLaterPalettesGetLargerIndexes)
{
  CKrMainWindowImpl& main = window();
  auto* first = new QLabel(QStringLiteral("first"));
  // The last two arguments say whether the palette is shown at once and whether its saved state is
  // forced to visible, as the test of SaveState() below uses them.
  QWidget* dock = main.AddDockableWidget(first, Qt::LeftDockWidgetArea, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea,
                                         CKrString(L"Layers"), CKrString(L"LayerPalette"), 100, 50, -1, -1, -1, -1,
                                         true, false);
  ASSERT_NE(nullptr, dockOf(dock));
  EXPECT_TRUE(dock->isVisible());
  EXPECT_EQ(Qt::LeftDockWidgetArea, main.dockWidgetArea(dockOf(dock)));
  EXPECT_GT(dock->property("index").toInt(), main.GetCommandWindowDock()->property("index").toInt());

  auto* second = new QLabel(QStringLiteral("second"));
  // Same object name, but another widget, title and area. The widget, the title and the allowed
  // areas are taken over; the position is not, so the dock stays at the left although only the
  // right is allowed from now on.
  QWidget* again = main.AddDockableWidget(second, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
                                          CKrString(L"Layers 2"), CKrString(L"LayerPalette"), -1, -1, -1, -1, -1, -1,
                                          true, false);
  EXPECT_EQ(dock, again);
  // The window's own four palettes and this one.
  EXPECT_EQ(5u, main.GetDockWidgets().size()) << "no second palette of that name";
  EXPECT_EQ(second, dockOf(dock)->widget());
  EXPECT_EQ(QStringLiteral("Layers 2"), dock->windowTitle());
  EXPECT_EQ(Qt::LeftDockWidgetArea, main.dockWidgetArea(dockOf(dock))) << "it keeps its place";
  EXPECT_EQ(Qt::RightDockWidgetArea, dockOf(dock)->allowedAreas());
  // The dock holds the second label now, and the first is left to the caller. If reuse deleted the
  // replaced widget, this would delete it twice.
  delete first;

  // No box may have come up so far, so the single one counted below belongs to the nameless
  // palette.
  EXPECT_TRUE(m_hub.boxes.isEmpty());
  QWidget* nameless = main.AddDockableWidget(new QLabel, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
                                             CKrString(L"Anonymous"), CKrString(), -1, -1, -1, -1, -1, -1, false,
                                             false);
  EXPECT_NE(nullptr, nameless) << "a nameless palette is made anyway";
  ASSERT_EQ(1, m_hub.boxes.size());
  EXPECT_EQ(QStringLiteral("Object name is empty for Anonymous Docking Widget"), m_hub.boxes.front());
  EXPECT_EQ(0x30u, m_hub.boxFlags.front());
}

TEST_F(MainWindowTest, RemovingAPaletteDetachesItAndRefusesOtherWidgets)
{
  CKrMainWindowImpl& main = window();
  auto* panel = new QLabel;
  QWidget* dock = main.AddDockableWidget(panel, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea, CKrString(L"P"),
                                         CKrString(L"Panel"), -1, -1, -1, -1, -1, -1, true, false);
  // A widget that was never added as a palette is refused with false, and so is null. Neither
  // changes the list.
  QLabel notAPalette;
  EXPECT_FALSE(main.DetachDockableWidget(&notAPalette));
  EXPECT_FALSE(main.DetachDockableWidget(nullptr));
  // Detaching hands both parts back to the caller: the dock has no parent and the panel is no
  // longer inside it. Each must then be deleted on its own, the dock by the unique_ptr and the
  // panel at the end.
  ASSERT_TRUE(main.DetachDockableWidget(dock));
  std::unique_ptr<QWidget> owned(dock);
  EXPECT_EQ(nullptr, dock->parent());
  EXPECT_EQ(nullptr, dockOf(dock)->widget());
  EXPECT_EQ(4u, main.GetDockWidgets().size())
      << "the properties palette, the command window, the option toolbar and the tool matrix";
  delete panel;
}

// The commands library reaches the image-transform calculator through the
// helper the main window registers; installing and taking it out go through it.
TEST_F(MainWindowTest, TheMainWindowRegistersTheImageTransformHelper)
{
  // The helper is global and may remain from an earlier test. Cleared first, it can be non-null
  // below only because the window registered one.
  SetCustomImageTransformHelper(nullptr);
  window();
  CKrCustomImageTransformHelper* helper = GetCustomImageTransformHelper();
  ASSERT_NE(nullptr, helper) << "the main window registers its helper";
  // The calculator's class is opaque here: any address stands for one.
  static char placeholder;
  // The pointer is only stored and compared, never dereferenced, so the address of a single char
  // will do.
  auto* calculator = reinterpret_cast<CKrCustomImageTransformCalculator*>(&placeholder);
  helper->installCustomImageTransformCalculator(calculator);
  // Fetched again through the global getter, so the check covers the registered helper and not
  // just the local pointer.
  EXPECT_EQ(calculator, GetCustomImageTransformHelper()->getCustomImageTransformCalculator());
  helper->uninstallCustomImageTransformCalculator();
  EXPECT_EQ(nullptr, GetCustomImageTransformHelper()->getCustomImageTransformCalculator());
}

// The commands library's custom widgets go through the helper that the main
// window installs to its properties palette, and off it again.
TEST_F(MainWindowTest, ACustomWidgetAddedThroughThePropertiesHelperShowsOnThePaletteTillRemoved)
{
  // Cleared so that a helper left by an earlier window cannot satisfy the check below.
  SetPropertiesHelper(nullptr);
  CKrMainWindowImpl& main = window();
  CKrPropertiesHelper* helper = GetPropertiesHelper();
  ASSERT_NE(nullptr, helper) << "the main window installs its helper";
  auto* palette = dynamic_cast<CKrPropertiesPalette*>(main.GetPropertiesWindow());
  ASSERT_NE(nullptr, palette);
  // A child widget counts as visible only while its parents are, so the palette must be shown
  // before isVisible() is checked on the custom widgets.
  main.ShowPropertiesWindow(true);
  settle();
  // The test owns the widgets throughout. The palette becomes their parent while they are shown,
  // but gives up that role on removal and forgets a widget that its owner deletes.
  auto first = std::make_unique<CKrCustomPropertiesWidget>();
  auto second = std::make_unique<CKrCustomPropertiesWidget>();
  helper->addCustomWidget(first.get());
  helper->addCustomWidget(second.get());
  helper->addCustomWidget(first.get()); // (once only)
  settle();
  EXPECT_EQ(palette->CustomWidgets(), (QList<CKrCustomPropertiesWidget*>{first.get(), second.get()}));
  EXPECT_EQ(palette, first->parentWidget());
  EXPECT_TRUE(first->isVisible()) << "shown on the palette";
  EXPECT_LT(palette->Tree()->geometry().bottom(), second->geometry().top()) << "below the properties";

  helper->removeCustomWidget(first.get());
  helper->removeCustomWidget(first.get()); // (not shown: nothing)
  settle();
  EXPECT_EQ(palette->CustomWidgets(), (QList<CKrCustomPropertiesWidget*>{second.get()}));
  EXPECT_EQ(nullptr, first->parentWidget()) << "the caller's again";
  EXPECT_FALSE(first->isVisible());
  // The palette must notice the deletion by itself, or its list would keep a pointer to a widget
  // that is gone.
  second.reset(); // deleted by its owner while shown
  EXPECT_TRUE(palette->CustomWidgets().isEmpty());

  // Without a main frame the helper does nothing.
  m_hub.mainFrame = nullptr;
  helper->addCustomWidget(first.get());
  EXPECT_EQ(nullptr, first->parentWidget());
  m_hub.mainFrame = &main;
}

TEST_F(MainWindowTest, APaletteSavesItsStateAsThePreferenceAndItsFlagsSay)
{
  struct Case
  {
    const char* name;
    bool topLevelPreference;
    bool forceVisibleOnRestart;
    bool floating;
    int area;
    bool visible;
    bool onTop;
  };
  // Every palette is hidden before its state is saved. The first case records just that, with the
  // right area; the forced one is saved as visible and on top all the same; under the top-level
  // preference the record says floating, area 1 and hidden, whatever the dock's real place.
  const Case cases[] = {
      {"DockedHiddenPalette", false, false, false, int(Qt::RightDockWidgetArea), false, false},
      {"ForcedVisibleWhileHidden", false, true, false, int(Qt::RightDockWidgetArea), true, true},
      {"TopLevelPreferenceKeepsTheDefaults", true, false, true, 1, false, false},
  };
  for (const Case& c : cases)
  {
    // A new window for each case, so the name "Panel" is free again and no dock is reused from the
    // case before.
    CKrMainWindowImpl& main = window();
    QWidget* dock = main.AddDockableWidget(new QLabel, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
                                           CKrString(L"P"), CKrString(L"Panel"), -1, -1, -1, -1, -1, -1, true,
                                           c.forceVisibleOnRestart);
    dock->hide();
    // The preference is on only around SaveState(). The window was made without it, so the saved
    // record follows the preference at the time of saving and not the mode the window started in.
    m_hub.SetTopLevelMode(c.topLevelPreference);
    const DockWidgetData data = main.GetDockWidget(dock)->SaveState();
    m_hub.SetTopLevelMode(false);
    EXPECT_EQ(c.floating, data.m_bFloating) << c.name;
    EXPECT_EQ(c.area, data.m_area) << c.name;
    EXPECT_EQ(c.visible, data.m_bVisible) << c.name;
    EXPECT_EQ(c.onTop, data.m_bOnTop) << c.name;
  }
}

TEST_F(MainWindowTest, ASavedRecordStartsTheStateAndRestoringMovesThePaletteToItsArea)
{
  DockWidgetData kept;
  kept.m_width = 333;
  CKrMainWindowConnections connections;
  // Only the name "panel" has a record. For any other name the callback returns false and leaves
  // the data as it came in.
  connections.savedDockState = [&kept](const CKrString& name, DockWidgetData& data) {
    if (name != CKrString(L"panel"))
      return false;
    data = kept;
    return true;
  };
  KrInstallMainWindow(connections);
  m_hub.SetTopLevelMode(true);
  CKrMainWindowImpl& main = window();
  QWidget* dock = main.AddDockableWidget(new QLabel, Qt::RightDockWidgetArea,
                                         Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, CKrString(L"P"),
                                         CKrString(L"Panel"), -1, -1, -1, -1, -1, -1, true, false);
  ASSERT_TRUE(main.IsTopLevelMode()) << "the mode is read when the window is made";
  // The first window goes before the preference is switched back, and its dock goes with it, so
  // dock is assigned anew from the second window.
  m_window.reset();
  m_hub.SetTopLevelMode(false);

  CKrMainWindowImpl& mdi = window();
  dock = mdi.AddDockableWidget(new QLabel, Qt::RightDockWidgetArea, Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea,
                               CKrString(L"P"), CKrString(L"Panel"), -1, -1, -1, -1, -1, -1, true, false);
  CKrDockWidgetImpl* palette = mdi.GetDockWidget(dock);
  // The palette was added at the right, and the record says left, so the restored area shows as a
  // move.
  DockWidgetData record;
  record.m_bFloating = false;
  record.m_area = int(Qt::LeftDockWidgetArea);
  record.m_width = 200;
  record.m_height = 150;
  record.m_bVisible = true;
  record.m_bOnTop = true;
  palette->RestoreState(record);
  EXPECT_EQ(Qt::LeftDockWidgetArea, mdi.dockWidgetArea(dockOf(dock)));
  EXPECT_EQ(3, dock->property("visibility_flag").toInt());
  // Must be checked before settle(): the maximum is 200 right after the restore, and the events
  // then lift it to kLargestSize.
  EXPECT_EQ(200, dock->maximumWidth()) << "pinned to the restored size";
  settle();
  EXPECT_EQ(CKrDockWidgetImpl::kLargestSize, dock->maximumWidth()) << "until the pins are released";

  // The rest of the record is unchanged, so only the area could move the palette, and 0 names
  // none.
  record.m_area = 0;
  palette->RestoreState(record);
  EXPECT_EQ(Qt::LeftDockWidgetArea, mdi.dockWidgetArea(dockOf(dock))) << "area 0 leaves the area";
}

TEST_F(MainWindowTest, ReleasedPinsKeepASmallMinimumOnlyForDockedSidePalettes)
{
  CKrMainWindowImpl& main = window();
  QWidget* dock = main.AddDockableWidget(new QLabel, Qt::LeftDockWidgetArea,
                                         Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea, CKrString(L"P"),
                                         CKrString(L"Side"), 80, 250, -1, -1, -1, -1, true, false);
  CKrDockWidgetImpl* palette = main.GetDockWidget(dock);
  // The palette was added with a minimum of 80 by 250. Once the events have released the pins of
  // the 120 by 300 size, the docked side palette keeps the 80 in width, but its panel's minimum
  // height is 100 and not 250.
  palette->Resize(120, 300);
  settle();
  QWidget* panel = palette->GetInternalWidget();
  EXPECT_EQ(100, panel->minimumHeight()) << "docked at the side";
  EXPECT_EQ(80, dock->minimumWidth());

  // The same resize on a floating palette brings back the full minimum height of 250, for the
  // panel and for the dock.
  dockOf(dock)->setFloating(true);
  palette->Resize(120, 300);
  settle();
  EXPECT_EQ(250, panel->minimumHeight()) << "floating";
  EXPECT_EQ(250, dock->minimumHeight());

  // The width remembered from the last valid call, 120, must remain.
  palette->Resize(-1, 10);
  EXPECT_EQ(120, palette->GetRememberedWidth()) << "a negative size is ignored";
}

TEST_F(MainWindowTest, ShowingAPaletteBesideAVisibleOneMakesATabGroup)
{
  WindowedDocument document(0);
  m_hub.list.documents = {&document};
  CKrMainWindowImpl& main = window();
  QWidget* first = main.AddDockableWidget(new QLabel, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
                                          CKrString(L"A"), CKrString(L"A"), -1, -1, -1, -1, -1, -1, true, false);
  // Added hidden, so there is no tab group yet. It forms when show() is called below.
  QWidget* second = main.AddDockableWidget(new QLabel, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea,
                                           CKrString(L"B"), CKrString(L"B"), -1, -1, -1, -1, -1, -1, false, false);
  settle();
  std::vector<bool> firstTabified, secondTabified;
  // Connected after both palettes exist, so the lists hold only the changes that this test causes.
  QObject::connect(qobject_cast<CKrDockWidgetWin*>(first), &CKrDockWidgetWin::tabified,
                   [&firstTabified](bool b) { firstTabified.push_back(b); });
  QObject::connect(qobject_cast<CKrDockWidgetWin*>(second), &CKrDockWidgetWin::tabified,
                   [&secondTabified](bool b) { secondTabified.push_back(b); });
  second->show();
  settle();
  // Qt lists the other docks of the group and leaves out the one asked about, so the second
  // palette's list holds just the first.
  EXPECT_EQ(QList<QDockWidget*>{dockOf(first)}, main.tabifiedDockWidgets(dockOf(second)));
  EXPECT_EQ(std::vector<bool>{true}, firstTabified);
  EXPECT_EQ(std::vector<bool>{true}, secondTabified);

  // Hiding one of two breaks up the group, and both palettes report false. There is no settle()
  // here, so the signals must come during hide() itself.
  second->hide();
  EXPECT_EQ((std::vector<bool>{true, false}), firstTabified);
  EXPECT_EQ((std::vector<bool>{true, false}), secondTabified);
}

TEST_F(MainWindowTest, ClosingTheCommandWindowAsksWhileADrawingIsOpen)
{
  struct Case
  {
    const char* name;
    bool document;
    QMessageBox::StandardButton answer;
    bool asked;
    bool closed;
  };
  // NoButton means that no answer is queued, as no question is expected. In the cancelled case one
  // box is shown, the dock stays visible and nothing is written to the command line.
  const Case cases[] = {
      {"NoDrawingNoQuestion", false, QMessageBox::NoButton, false, true},
      {"Confirmed", true, QMessageBox::Ok, true, true},
      {"Cancelled", true, QMessageBox::Cancel, true, false},
  };
  for (const Case& c : cases)
  {
    WindowedDocument document(0);
    m_hub.list.active = c.document ? &document : nullptr;
    m_hub.written.clear();
    // The state is cleared before the answer is queued, so the count of boxes starts at zero for
    // each case and the new answer is not lost.
    CKrMessageBox::clearTestState();
    if (c.answer != QMessageBox::NoButton)
      CKrMessageBox::pushAnswer(c.answer);
    CKrMainWindowImpl& main = window();
    QWidget* dock = main.GetCommandWindowDock();
    ASSERT_TRUE(dock->isVisible()) << c.name;
    // Read before the close. The message names the command window's own title, or the dock's title
    // if that one is empty.
    const QString title =
        main.GetCommandWindow()->windowTitle().isEmpty() ? dock->windowTitle() : main.GetCommandWindow()->windowTitle();
    dock->close();
    EXPECT_EQ(c.asked ? 1u : 0u, CKrMessageBox::shownBoxes().size()) << c.name;
    if (c.asked && !CKrMessageBox::shownBoxes().empty())
      EXPECT_EQ(QStringLiteral("Close Command Window"), CKrMessageBox::shownBoxes().front().title) << c.name;
    EXPECT_EQ(c.closed, !dock->isVisible()) << c.name;
    // A completed close writes exactly one line, the title in quotes and then the words with a
    // blank at the end. A cancelled one writes none.
    EXPECT_EQ(c.closed ? QStringList{QLatin1Char('"') + title + QStringLiteral("\" palette closed ")} : QStringList(),
              m_hub.written)
        << c.name;
    // The document ends with this pass of the loop, so the hub must not keep pointing at it.
    m_hub.list.active = nullptr;
  }
}

TEST_F(MainWindowTest, AWindowBelowTheFloorGetsAMinimumSizeThatGoesOnceItGrowsAgain)
{
  CKrMainWindowImpl& main = window();
  // The window's own minimum lies below the floor of 640 by 480, so the window can be made smaller
  // than the floor at all.
  main.setMinimumSize(300, 200);
  // Only the width is too small here, and that is enough: the minimum becomes the whole floor, 640
  // by 480. At 700 by 500 both sides are large enough again and the window's own 300 by 200 comes
  // back.
  main.resize(600, 500);
  settle();
  EXPECT_EQ(QSize(640, 480), main.minimumSize());
  main.resize(700, 500);
  settle();
  EXPECT_EQ(QSize(300, 200), main.minimumSize());
  main.resize(640, 480);
  settle();
  EXPECT_EQ(QSize(300, 200), main.minimumSize()) << "exactly the floor changes nothing";
}

TEST_F(MainWindowTest, HidingApplicationWindowsHidesFloatingPalettesOnTopAndShowsExactlyThoseAgain)
{
  CKrMainWindowImpl& main = window();
  QDockWidget* command = dockOf(main.GetCommandWindowDock());
  // Asking to show again when nothing was hidden must leave the command window as it is.
  main.hideApplicationWindows(false);
  EXPECT_TRUE(command->isVisible()) << "nothing to restore";

  main.hideApplicationWindows(true);
  EXPECT_TRUE(command->isVisible()) << "a docked palette stays";
  // The same dock, now floating, is hidden by the call that left it alone while docked, and the
  // next call with false brings it back.
  command->setFloating(true);
  settle();
  ASSERT_TRUE(command->isVisible());
  main.hideApplicationWindows(true);
  EXPECT_FALSE(command->isVisible());
  main.hideApplicationWindows(false);
  EXPECT_TRUE(command->isVisible());
}

TEST_F(MainWindowTest, ThePopupMenuListsThePalettesInCreationOrderOnceADrawingIsOpen)
{
  CKrMainWindowImpl& main = window();
  main.AddDockableWidget(new QLabel, Qt::RightDockWidgetArea, Qt::RightDockWidgetArea, CKrString(L"Zeta"),
                         CKrString(L"Zeta"), -1, -1, -1, -1, -1, -1, true, false);
  EXPECT_EQ(nullptr, main.createPopupMenu()) << "no drawing open";
  WindowedDocument document(0);
  m_hub.list.documents = {&document};
  // The caller owns the menu, so the unique_ptr deletes it.
  std::unique_ptr<QMenu> menu(main.createPopupMenu());
  ASSERT_NE(nullptr, menu);
  EXPECT_NE(nullptr, dynamic_cast<CKrMenu*>(menu.get())) << "the kernel's menu class";
  const QList<QAction*> actions = menu->actions();
  // The menu may have further entries after the palettes, so only the first five are checked: the
  // window's own four and then the added one.
  ASSERT_GE(actions.size(), 5);
  EXPECT_EQ(QStringLiteral("Properties"), actions.at(0)->text());
  EXPECT_EQ(QStringLiteral("Command window"), actions.at(1)->text());
  EXPECT_EQ(QStringLiteral("Options Toolbar"), actions.at(2)->text());
  EXPECT_EQ(QStringLiteral("Tool Matrix"), actions.at(3)->text());
  EXPECT_EQ(QStringLiteral("Zeta"), actions.at(4)->text());
  // The check marks follow what is shown: the command window is visible, the option toolbar still
  // hidden.
  EXPECT_TRUE(actions.at(1)->isChecked());
  EXPECT_FALSE(actions.at(2)->isChecked());
}

TEST_F(MainWindowTest, TheWindowInstallsTheCommandsLibrarysHelpers)
{
  SetPropertiesHelper(nullptr);
  SetCustomImageTransformHelper(nullptr);
  // The window is never shown, so the helpers must have been installed by its construction.
  window(false);
  EXPECT_NE(nullptr, GetPropertiesHelper());
  CKrCustomImageTransformHelper* helper = GetCustomImageTransformHelper();
  ASSERT_NE(nullptr, helper);
  EXPECT_EQ(nullptr, helper->getCustomImageTransformCalculator()) << "it starts empty";
}

TEST_F(MainWindowTest, ThePropertiesUpdatePostedToTheWindowIsTakenThere)
{
  CKrMainWindowImpl& main = window(false);
  ASSERT_NE(nullptr, dynamic_cast<CKrPropertiesPalette*>(main.GetPropertiesWindow()));
  // sendEvent() does not take ownership, so the event can live on the stack. It returns what the
  // window's handler returned, and true means that the window took the event.
  QEvent update(QEvent::Type(CKrMainWindowImpl::kPropertiesUpdateEvent));
  EXPECT_TRUE(QCoreApplication::sendEvent(&main, &update));
}

TEST_F(MainWindowTest, TypingThatNoWidgetTakesGoesToTheCommandLine)
{
  if (!KrCommandWindowAccess::IsAvailable())
    GTEST_SKIP() << "the build has no command window yet";
  CKrMainWindowImpl& main = window();
  QWidget* commandLine = main.GetCommandLine();
  ASSERT_NE(nullptr, commandLine);
  // What reaches the command line, seen before the line handles it.
  class KeyWatch : public QObject
  {
  public:
    // A filter sees an event before the widget does. Returning false passes it on, so the command
    // line still handles each key that is recorded here.
    bool eventFilter(QObject*, QEvent* event) override
    {
      if (event->type() == QEvent::KeyPress)
        texts << static_cast<QKeyEvent*>(event)->text();
      return false;
    }
    QStringList texts;
  } watch;
  commandLine->installEventFilter(&watch);
  // The command window takes input while a document is current.
  main.GetCommandWindow()->setEnabled(true);
  // Sent straight to the main window, which is where a key press ends up when the focused widget
  // and its parents ignore it.
  QKeyEvent key(QEvent::KeyPress, Qt::Key_L, Qt::NoModifier, QStringLiteral("l"));
  QCoreApplication::sendEvent(&main, &key);
  EXPECT_EQ(QStringList{QStringLiteral("l")}, watch.texts);
  // An arrow key has no text, so its arrival shows as an empty string. The lone Control key adds
  // nothing, which leaves two entries.
  QKeyEvent arrow(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
  QCoreApplication::sendEvent(&main, &arrow);
  QKeyEvent control(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
  QCoreApplication::sendEvent(&main, &control);
  EXPECT_EQ((QStringList{QStringLiteral("l"), QString()}), watch.texts) << "arrows go too, a lone modifier does not";
  commandLine->setEnabled(false);
  // The filter would see a key even on a disabled widget, so the unchanged count shows that the
  // main window did not send it.
  QCoreApplication::sendEvent(&main, &key);
  EXPECT_EQ(2, watch.texts.size()) << "not to a disabled command line";
  // The watch is a local that ends before the window does, so it is taken off the command line
  // first.
  commandLine->removeEventFilter(&watch);
}
