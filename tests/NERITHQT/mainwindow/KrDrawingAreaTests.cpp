// The drawing-window area over a fake hub: the windows of documents in the
// area and in top-level frames, the cascade, the order of switching, the
// activation that follows the user's choice, the remembered frame geometry
// and the rules of the drawing-tab strip.
#include "mainwindow/KrDocumentWindowManagerImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"

#include "MainWindowFakes.h"

#include <maker/KrNoteEditorTracker.h>

#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include <memory>

namespace
{
// Runs the real main window, drawing area and document window manager against a fake hub that
// supplies the documents, the active document, the system variables and the top-level mode. Tests
// set the mode, the strip factory or the connections first and then call window(), which builds
// and shows the main window with what is in place by then. Drawing windows go in through
// AddWindow() and out through RemoveWindow(), and a recorder collects the commands sent, so a test
// can tell activation by the program from a choice of the user.
void settle()
{
  // Handling one event can post others, such as layout requests after a resize, so the queue is
  // run several times.
  for (int i = 0; i < 5; ++i)
    QApplication::processEvents();
}

class DrawingAreaTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odInitialize(nullptr); }
  void TearDown() override
  {
    // The window goes while the hub, the command recorder and the strip factory are still in
    // place. The factory is shared by the whole process and would otherwise reach the next test.
    m_window.reset();
    KrSetDrawingTabStripFactory(nullptr);
  }

  // The assignment builds the new window before it deletes an old one, so a test that wants a
  // second run resets m_window itself first. The hub gets a plain pointer, which is valid only as
  // long as m_window holds that window.
  CKrMainWindowImpl& window()
  {
    m_window = std::make_unique<CKrMainWindowImpl>();
    m_hub.mainFrame = m_window.get();
    m_window->show();
    settle();
    return *m_window;
  }
  void setTopLevel(bool on) { m_hub.SetTopLevelMode(on); }

  MainWindowHub m_hub;
  HubScope m_scope{&m_hub};
  CommandRecorder m_commands;
  std::unique_ptr<CKrMainWindowImpl> m_window;
};

// A strip of a fixed height and minimum width.
class FakeStrip : public CKrDrawingTabStrip
{
public:
  // The tests count on both numbers: 24 becomes the top margin of the area, and 400 is the width
  // the area has to exceed to keep the strip.
  explicit FakeStrip(QWidget* parent) : CKrDrawingTabStrip(parent)
  {
    setFixedHeight(24);
    setMinimumWidth(400);
  }
};

// A strip that counts its traversals, forward and backward.
class CountingStrip : public FakeStrip
{
public:
  using FakeStrip::FakeStrip;
  void TraverseDocument(bool forward) override { ++(forward ? forwards : backwards); }
  int forwards = 0;
  int backwards = 0;
};

// The command values expected when the user switches drawings: two cancels to end what is running,
// then the command, its _NU option and the document number. For "5" the last two values are _NU
// and 5.
QStringList switchTo(const QString& number)
{
  return QStringList{QStringLiteral("<cancel>"), QStringLiteral("<cancel>"), QStringLiteral("_SETACTIVEDOCUMENT"),
                     QStringLiteral("_NU"), number};
}
} // namespace

TEST_F(DrawingAreaTest, ADocumentsWindowShowsInTheAreaAndFollowsActivation)
{
  CKrMainWindowImpl& main = window();
  WindowedDocument first(0), second(1);
  m_hub.list.documents = {&first, &second};
  QWidget* firstFrame = main.AddWindow(first.window.get());
  QWidget* secondFrame = main.AddWindow(second.window.get());
  auto* firstSub = qobject_cast<QMdiSubWindow*>(firstFrame);
  ASSERT_NE(nullptr, firstSub);
  EXPECT_EQ(first.window.get(), firstSub->widget());
  EXPECT_EQ(main.GetWorkspaceImpl(), firstSub->mdiArea());
  firstFrame->show();
  secondFrame->show();

  m_hub.list.active = &first;
  main.SetActiveSubWindow(first.window.get());
  EXPECT_EQ(firstFrame, main.ActiveSubWindow());
  main.SetActiveSubWindow(second.window.get());
  EXPECT_EQ(secondFrame, main.ActiveSubWindow());
  EXPECT_TRUE(m_commands.sent.empty()) << "the program's own activation sends no command";

  // The user picks the first drawing's window while the second is active.
  FakeDatabase database;
  second.setDatabase(&database);
  m_hub.list.active = &second;
  // Goes straight to the MDI area instead of through SetActiveSubWindow(), so it reaches the main
  // window the way a click on the sub-window would.
  main.GetWorkspaceImpl()->setActiveSubWindow(firstSub);
  ASSERT_EQ(1u, m_commands.sent.size());
  EXPECT_EQ(switchTo(QStringLiteral("0")), m_commands.sent.front().values);
  EXPECT_TRUE(m_commands.sent.front().plainParser);
  EXPECT_TRUE(m_commands.sent.front().options.m_bHiddenCommandAllowed);

  // The first of the two activations picks the window of the document that is active already, and
  // the second leaves a document that is inside a command. Neither may send anything, so the count
  // stays at 1.
  second.insideCommand = true;
  main.GetWorkspaceImpl()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(secondFrame));
  main.GetWorkspaceImpl()->setActiveSubWindow(firstSub);
  EXPECT_EQ(1u, m_commands.sent.size()) << "the window of the active document, then a busy document";
  // The database is a local declared after the document and is destroyed before it, so the
  // document lets go of it here.
  second.setDatabase(nullptr);

  // The other document stays in the list, so RemoveWindow() only takes the drawing window out of
  // its sub-window, and the WindowedDocument goes on owning it.
  m_hub.list.documents = {&first};
  main.RemoveWindow(second.window.get());
  settle();
  EXPECT_EQ(1, main.GetWorkspaceImpl()->subWindowList().size());
  EXPECT_EQ(nullptr, second.window->parent()) << "the drawing window leaves its sub-window";
}

TEST_F(DrawingAreaTest, RemovingTheLastWindowEndsAndEmptiesTheArea)
{
  CKrMainWindowImpl& main = window();
  WindowedDocument only(0);
  QWidget* frame = main.AddWindow(only.window.get());
  frame->show();
  settle();
  // The document has gone from the list already: its sub-window goes whole.
  m_hub.list.documents.clear();
  // The sub-window takes the drawing window with it.
  main.RemoveWindow(only.window.release());
  settle();
  EXPECT_TRUE(main.GetWorkspaceImpl()->subWindowList().isEmpty());
  QWidget stray;
  main.RemoveWindow(&stray);
  EXPECT_TRUE(main.GetWorkspaceImpl()->subWindowList().isEmpty()) << "a window of no sub-window changes nothing";
}

TEST_F(DrawingAreaTest, NewWindowsCascadeAndStartAgainAtTheTop)
{
  CKrMainWindowImpl& main = window();
  // Without the command window's dock the area fills the whole main window, which gives the exact
  // 1600 by 900 the positions below are worked out from.
  main.removeDockWidget(qobject_cast<QDockWidget*>(main.GetCommandWindowDock()));
  main.resize(1600, 900);
  settle();
  ASSERT_EQ(QSize(1600, 900), main.GetWorkspaceImpl()->size());
  std::vector<std::unique_ptr<WindowedDocument>> documents;
  std::vector<QRect> frames;
  // Eleven windows cover one full cascade of nine, from 0 to 240 in steps of 30, and two more
  // after it starts again.
  for (int i = 0; i < 11; ++i)
  {
    documents.push_back(std::make_unique<WindowedDocument>(OdUInt16(i)));
    frames.push_back(main.AddWindow(documents.back()->window.get())->geometry());
  }
  EXPECT_EQ(QRect(0, 0, 1330, 600), frames[0]);
  EXPECT_EQ(QPoint(30, 30), frames[1].topLeft());
  // At 240 the frame ends at 240 + 1330 = 1570 across and 240 + 600 = 840 down, inside the area.
  // One more step would take it to 1600 across and 870 down.
  EXPECT_EQ(QPoint(240, 240), frames[8].topLeft());
  EXPECT_EQ(QPoint(0, 0), frames[9].topLeft()) << "at 270 the bottom edge would reach the area's";
  EXPECT_EQ(QPoint(30, 30), frames[10].topLeft());
}

TEST_F(DrawingAreaTest, SwitchingGoesRoundTheDocumentsInTheirOrder)
{
  // The numbers differ from the positions 0, 1 and 2, so a result that gave the position instead
  // of the document number would fail. No window is needed, as the function is static and works
  // from the hub's list.
  WindowedDocument a(4), b(7), c(9), stranger(12);
  m_hub.list.documents = {&a, &b, &c};
  struct Case
  {
    const char* name;
    CKrDocument* active;
    bool forward;
    OdUInt16 expected;
  };
  const Case cases[] = {
      {"NextOfFirst", &a, true, 7},   {"LastWrapsToFirst", &c, true, 4}, {"FirstWrapsToLast", &a, false, 9},
      {"PreviousOfLast", &c, false, 7}, {"UnknownForward", &stranger, true, 0},
      {"UnknownBackward", &stranger, false, 9},
  };
  for (const Case& row : cases)
  {
    m_hub.list.active = row.active;
    EXPECT_EQ(row.expected, CKrDocumentWindowManagerImpl::GetDocNumberToActivate(row.forward)) << row.name;
  }
}

TEST_F(DrawingAreaTest, TopLevelFramesAreMaximizedFirstAndRememberTheLastGeometry)
{
  // Set before window() is called, because the main window is to come up in this mode, without a
  // workspace.
  setTopLevel(true);
  CKrMainWindowImpl& main = window();
  ASSERT_TRUE(main.IsTopLevelMode());
  EXPECT_EQ(nullptr, main.GetWorkspace());
  CKrDocumentWindowManagerImpl* manager = main.GetDocumentWindowManager();
  manager->LoadSettings();
  // A size of -1 by -1 stands for nothing remembered, and the first frame is then maximized.
  EXPECT_EQ(QSize(-1, -1), manager->LastSize());

  WindowedDocument first(0);
  QWidget* frame = main.AddWindow(first.window.get());
  ASSERT_NE(nullptr, qobject_cast<QMainWindow*>(frame));
  EXPECT_TRUE(frame->windowState() & Qt::WindowMaximized) << "no size is stored yet";
  EXPECT_TRUE(manager->IsManagedWindow(frame));
  // The frame has to leave the maximized state first, so that the geometry set next is the one it
  // really has when it is removed.
  frame->setWindowState(Qt::WindowNoState);
  frame->setGeometry(40, 50, 500, 400);
  // Removing the frame is what records its geometry; SaveSettings() below then stores it for the
  // next run.
  main.RemoveWindow(first.window.get());
  settle();
  EXPECT_TRUE(manager->Frames().isEmpty());
  EXPECT_EQ(QSize(500, 400), manager->LastSize());
  manager->SaveSettings();

  // A later run reads the geometry back and the next first frame reuses it.
  m_window.reset();
  CKrMainWindowImpl& next = window();
  next.GetDocumentWindowManager()->LoadSettings();
  EXPECT_EQ(QSize(500, 400), next.GetDocumentWindowManager()->LastSize());
  WindowedDocument again(1);
  QWidget* reused = next.AddWindow(again.window.get());
  EXPECT_EQ(QSize(500, 400), reused->size());
  EXPECT_FALSE(reused->windowState() & Qt::WindowMaximized);
  next.RemoveWindow(again.window.get());
  settle();
}

TEST_F(DrawingAreaTest, ClosingTheActiveFrameActivatesTheOneThatTookItsPlace)
{
  setTopLevel(true);
  CKrMainWindowImpl& main = window();
  WindowedDocument a(0), b(1), c(2);
  for (WindowedDocument* d : {&a, &b, &c})
    main.AddWindow(d->window.get())->show();
  main.SetActiveSubWindow(b.window.get());
  // The frame of the third drawing is looked up while all three exist, to be compared with what
  // the manager lists afterwards.
  QWidget* third = c.window->parentWidget();
  main.RemoveWindow(b.window.get());
  EXPECT_EQ(nullptr, main.ActiveSubWindow());
  EXPECT_EQ(2, main.GetDocumentWindowManager()->Frames().size());
  // The list was a, b, c; with b gone, c moves from index 2 to index 1.
  EXPECT_EQ(third, main.GetDocumentWindowManager()->Frames().at(1)) << "the next frame is the one at its index";
  main.RemoveWindow(a.window.get());
  main.RemoveWindow(c.window.get());
  settle();
}

TEST_F(DrawingAreaTest, TheStripFollowsFileTabStateAndTheAreaWidth)
{
  // Installed before window(), because the area asks for its strip while the main window is being
  // set up.
  KrSetDrawingTabStripFactory([](CKrWorkspaceImpl* area) { return new FakeStrip(area); });
  m_hub.host.setFILETABSTATE(1);
  CKrMainWindowImpl& main = window();
  main.resize(1000, 700);
  settle();
  CKrWorkspaceImpl* area = main.GetWorkspaceImpl();
  ASSERT_NE(nullptr, area->GetDrawingTabCtrl());
  area->SetViewportMargins(1);
  EXPECT_EQ(QMargins(0, 24, 0, 0), area->GetViewportMargins());

  // Changing the variable does nothing to the area by itself; it looks at the value again when
  // sysVarChanged() names the variable, so each change here takes both calls.
  m_hub.host.setFILETABSTATE(0);
  area->sysVarChanged(OdString(L"FILETABSTATE"));
  EXPECT_EQ(nullptr, area->GetDrawingTabCtrl());
  EXPECT_EQ(QMargins(), area->GetViewportMargins());

  m_hub.host.setFILETABSTATE(1);
  area->sysVarChanged(OdString(L"FILETABSTATE"));
  ASSERT_NE(nullptr, area->GetDrawingTabCtrl());
  EXPECT_EQ(QMargins(0, 24, 0, 0), area->GetViewportMargins());
  area->sysVarChanged(OdString(L"GRIDMODE"));
  EXPECT_NE(nullptr, area->GetDrawingTabCtrl()) << "other variables change nothing";

  // Full screen takes the strip away; a change meanwhile only decides whether it comes back.
  area->OnChangeFullScreenState(true);
  EXPECT_EQ(nullptr, area->GetDrawingTabCtrl());
  EXPECT_EQ(QMargins(), area->GetViewportMargins());
  // Off and on again during full screen: the strip stays away for both, and the last value, 1, is
  // what brings it back at the end.
  m_hub.host.setFILETABSTATE(0);
  area->sysVarChanged(OdString(L"FILETABSTATE"));
  EXPECT_EQ(nullptr, area->GetDrawingTabCtrl());
  m_hub.host.setFILETABSTATE(1);
  area->sysVarChanged(OdString(L"FILETABSTATE"));
  area->OnChangeFullScreenState(false);
  ASSERT_NE(nullptr, area->GetDrawingTabCtrl());
  EXPECT_EQ(QMargins(0, 24, 0, 0), area->GetViewportMargins());

  // In-place bars hold the margins until they let go.
  area->AdjustInplaceOLEControlBars(QMargins(5, 6, 7, 8));
  EXPECT_EQ(nullptr, area->GetDrawingTabCtrl());
  EXPECT_EQ(QMargins(5, 6, 7, 8), area->GetViewportMargins());
  area->AdjustInplaceOLEControlBars(QMargins());
  ASSERT_NE(nullptr, area->GetDrawingTabCtrl());
  EXPECT_EQ(QMargins(0, 24, 0, 0), area->GetViewportMargins());
}

TEST_F(DrawingAreaTest, AStripWiderThanTheAreaGoesAndComesBackOnlyWhenTheAreaIsWider)
{
  KrSetDrawingTabStripFactory([](CKrWorkspaceImpl* area) { return new FakeStrip(area); });
  m_hub.host.setFILETABSTATE(1);
  CKrMainWindowImpl& main = window();
  CKrWorkspaceImpl* area = main.GetWorkspaceImpl();
  // With the dock gone and the area taken out of the main window, no layout decides its size, and
  // the widths set below hold to the pixel.
  main.removeDockWidget(qobject_cast<QDockWidget*>(main.GetCommandWindowDock()));
  main.setCentralWidget(nullptr);
  area->setParent(nullptr);
  std::unique_ptr<CKrWorkspaceImpl> owned(area);
  area->resize(800, 300);
  area->show();
  settle();
  ASSERT_NE(nullptr, area->GetDrawingTabCtrl());
  area->GetDrawingTabCtrl()->show();
  // The strip needs 400 pixels. It goes at 399, stays away at 400 because the area has to be
  // strictly wider, and returns at 401.
  area->resize(399, 300);
  settle();
  EXPECT_EQ(nullptr, area->GetDrawingTabCtrl()) << "narrower than the strip";
  area->resize(400, 300);
  settle();
  EXPECT_EQ(nullptr, area->GetDrawingTabCtrl()) << "exactly the strip's width";
  area->resize(401, 300);
  settle();
  EXPECT_NE(nullptr, area->GetDrawingTabCtrl()) << "one pixel more";
  owned.reset();
}

// The area's keys on a drawing's sub-window: traversal through the strip on
// the release, switching and closing on the press while the drawing is free,
// and a click on a disabled sub-window that activates its drawing.
TEST_F(DrawingAreaTest, KeysAndClicksOnASubWindowSwitchAndCloseOnlyWhileTheDrawingIsFree)
{
  KrSetDrawingTabStripFactory([](CKrWorkspaceImpl* area) { return new CountingStrip(area); });
  m_hub.host.setFILETABSTATE(1);
  CKrMainWindowImpl& main = window();
  WindowedDocument first(3), second(5);
  m_hub.list.documents = {&first, &second};
  m_hub.list.active = &first;
  auto* sub = qobject_cast<QMdiSubWindow*>(main.AddWindow(first.window.get()));
  auto* other = qobject_cast<QMdiSubWindow*>(main.AddWindow(second.window.get()));
  ASSERT_NE(nullptr, sub);
  auto* strip = dynamic_cast<CountingStrip*>(main.GetWorkspaceImpl()->GetDrawingTabCtrl());
  ASSERT_NE(nullptr, strip);
  // A key counts as consumed only if the target handled the event and left it accepted.
  const auto send = [](QWidget* target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers) {
    QKeyEvent event(type, key, modifiers);
    return QCoreApplication::sendEvent(target, &event) && event.isAccepted();
  };

  // Strip traversal belongs to the release of the key, while the commands further down belong to
  // the press, so one stroke sets off both in turn.
  EXPECT_TRUE(send(sub, QEvent::KeyRelease, Qt::Key_Tab, Qt::MetaModifier));
  EXPECT_TRUE(send(sub, QEvent::KeyRelease, Qt::Key_Backtab, Qt::MetaModifier | Qt::ShiftModifier));
  EXPECT_EQ(1, strip->forwards);
  EXPECT_EQ(1, strip->backwards);
  {
    // Its lifetime marks a note as being edited; the end of the block ends the editing, before the
    // key presses below are tried.
    CKrNoteEditorTracker editing(OdDbEntityPtr(), 0, nullptr, false, 0);
    send(sub, QEvent::KeyRelease, Qt::Key_Tab, Qt::MetaModifier);
    EXPECT_EQ(1, strip->forwards) << "a note being edited keeps its keys";
  }
  m_commands.sent.clear();

  struct Case
  {
    const char* name;
    int key;
    Qt::KeyboardModifiers modifiers;
    bool busy;
    // An empty list means that no command at all may be sent.
    QStringList expected;
  };
  const QStringList close{QStringLiteral("<cancel>"), QStringLiteral("<cancel>"), QStringLiteral("_CLOSE")};
  // With only the documents 3 and 5, going forward and going back from 3 both lead to 5, the
  // latter by wrapping round.
  const Case cases[] = {
      {"NextDrawing", Qt::Key_Tab, Qt::MetaModifier, false, switchTo(QStringLiteral("5"))},
      {"PreviousDrawing", Qt::Key_Backtab, Qt::MetaModifier | Qt::ShiftModifier, false, switchTo(QStringLiteral("5"))},
      {"BusyNoSwitch", Qt::Key_Tab, Qt::MetaModifier, true, {}},
      {"Close", Qt::Key_W, Qt::MetaModifier, false, close},
      {"BusyNoClose", Qt::Key_W, Qt::MetaModifier, true, {}},
  };
  for (const Case& row : cases)
  {
    m_commands.sent.clear();
    // The first document is the active one, so its state decides whether the keys may act.
    first.insideCommand = row.busy;
    EXPECT_TRUE(send(sub, QEvent::KeyPress, row.key, row.modifiers)) << row.name << ": consumed either way";
    // The whole list is compared, so a second command sent by the same key would fail the row too.
    std::vector<QStringList> sent;
    for (const auto& command : m_commands.sent)
      sent.push_back(command.values);
    EXPECT_EQ(row.expected.isEmpty() ? std::vector<QStringList>() : std::vector<QStringList>{row.expected}, sent)
        << row.name;
  }
  first.insideCommand = false;
  m_commands.sent.clear();
  EXPECT_FALSE(send(sub, QEvent::KeyPress, Qt::Key_A, Qt::MetaModifier)) << "other keys go on";

  // A click on the disabled sub-window of another drawing activates it, unless the active one is busy.
  other->setEnabled(false);
  // The same press is sent twice, first while the active drawing is busy and then while it is
  // free; only the second may enable the sub-window and send the command.
  first.insideCommand = true;
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(other, &press);
  EXPECT_FALSE(other->isEnabled());
  EXPECT_TRUE(m_commands.sent.empty());
  first.insideCommand = false;
  QCoreApplication::sendEvent(other, &press);
  EXPECT_TRUE(other->isEnabled());
  ASSERT_EQ(1u, m_commands.sent.size());
  EXPECT_EQ(switchTo(QStringLiteral("5")), m_commands.sent.front().values);
  // Both documents are still listed, so their windows leave the sub-windows undeleted and the two
  // locals can free them.
  main.RemoveWindow(first.window.get());
  main.RemoveWindow(second.window.get());
  settle();
}

// A top-level frame's state change and the activation of the active frame
// bring the customisation's menu of drawing frames up to date.
TEST_F(DrawingAreaTest, TopLevelFrameChangesUpdateTheDockMenu)
{
  int updates = 0;
  CKrMainWindowConnections connections;
  connections.dockMenuUpdate = [&updates] { ++updates; };
  // Installed before the window is built. The connections outlast this test unless replaced, and
  // the callback refers to the local counter, so empty ones are put in at the end.
  KrInstallMainWindow(connections);
  setTopLevel(true);
  CKrMainWindowImpl& main = window();
  WindowedDocument first(0), second(1);
  QWidget* frame = main.AddWindow(first.window.get());
  QWidget* other = main.AddWindow(second.window.get());
  main.SetActiveSubWindow(first.window.get());
  // Adding and activating the frames may already have called the callback, so counting starts
  // here.
  updates = 0;
  // The event is sent by hand and the frame's real state does not change, so exactly one
  // notification is expected.
  QWindowStateChangeEvent change(Qt::WindowNoState);
  QCoreApplication::sendEvent(frame, &change);
  EXPECT_EQ(1, updates);
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(frame, &activate);
  EXPECT_EQ(2, updates) << "the active frame";
  QCoreApplication::sendEvent(other, &activate);
  EXPECT_EQ(2, updates) << "another frame is activated through its drawing instead";
  main.RemoveWindow(first.window.get());
  main.RemoveWindow(second.window.get());
  settle();
  KrInstallMainWindow(CKrMainWindowConnections());
}
