// What the main window offers the UI customisation over a fake hub: its menu
// bar, its toolbar set, the posted UI update and new document windows.
#include "mainwindow/KrMFCUIImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrToolBarsImpl.h"
#include "mainwindow/KrUIMenuMacNative.h"

#include "MainWindowFakes.h"

#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <memory>

namespace
{
// TearDown destroys the window while the hub and its scope still exist. The callbacks installed in
// SetUp write into updates and added, so both outlive the window as well.
class MainWindowCustomizationTest : public ::testing::Test
{
protected:
  static void SetUpTestSuite() { odInitialize(nullptr); }
  void SetUp() override
  {
    // The callbacks capture the fixture, so TearDown has to swap them for an empty set before this
    // object goes away.
    CKrMainWindowConnections connections;
    connections.uiUpdate = [this] { ++updates; };
    connections.documentWindowAdded = [this](QWidget* window) { added.push_back(window); };
    KrInstallMainWindow(connections);
    m_window = std::make_unique<CKrMainWindowImpl>();
    m_hub.mainFrame = m_window.get();
  }
  void TearDown() override
  {
    m_window.reset();
    KrInstallMainWindow(CKrMainWindowConnections());
  }

  MainWindowHub m_hub;
  HubScope m_scope{&m_hub};
  std::unique_ptr<CKrMainWindowImpl> m_window;
  int updates = 0;
  std::vector<QWidget*> added;
};
} // namespace

TEST_F(MainWindowCustomizationTest, MenuBarAndToolbarSetAreTheWindowsOwn)
{
  ASSERT_NE(m_window->GetMenuBar(), nullptr);
  EXPECT_EQ(m_window->GetMenuBar(), m_window->menuBar());
  EXPECT_EQ(m_window->GetToolBars(), m_window->GetToolBarsImpl());
  EXPECT_EQ(krToolBarsImpl(), m_window->GetToolBarsImpl());
  EXPECT_TRUE(m_window->GetToolBarsImpl()->ToolBars().empty());
  EXPECT_EQ(CKrToolBarsImpl::GetObjectName(nullptr, nullptr), CKrString(L"_"));
}

TEST_F(MainWindowCustomizationTest, PostedUpdatesAndNewDocumentWindowsReachTheCustomisation)
{
  // Qt does not merge posted events of a custom type, so two posts must give two updates. Sending
  // just this window's events of this type delivers them at once without running an event loop.
  for (int i = 0; i < 2; ++i)
    QCoreApplication::postEvent(m_window.get(), new QEvent(QEvent::Type(CKrMainWindowImpl::kUIUpdateEvent)));
  QCoreApplication::sendPostedEvents(m_window.get(), CKrMainWindowImpl::kUIUpdateEvent);
  EXPECT_EQ(updates, 2);
  QWidget drawing;
  m_window->AddWindow(&drawing);
  ASSERT_EQ(added.size(), 1u);
  EXPECT_EQ(added[0], &drawing);
  // The widget lives on the stack and dies before TearDown drops the window, so it is taken out
  // while both still exist.
  m_window->RemoveWindow(&drawing);
}

// Without an application menu bar the native glue changes nothing: the bar
// has no height, a floating toolbar may go anywhere, and the host-UI module
// answers with its fixed results.
TEST_F(MainWindowCustomizationTest, WithoutAnApplicationMenuBarTheNativeGlueAndTheHostUIModuleAreInert)
{
  CKrUIMenuMacNative* glue = CKrUIMenuMacNative::instance();
  EXPECT_EQ(glue, CKrUIMenuMacNative::instance());
  EXPECT_EQ(0, glue->menuBarHeight());
  EXPECT_EQ(0, glue->menuBarHeight()) << "nothing measured, nothing kept";
  // Whether the test application is active depends on the platform plugin, so the expectation
  // follows the application state instead of a fixed value.
  EXPECT_EQ(QGuiApplication::applicationState() == Qt::ApplicationActive, glue->isMacMenuVisible());
  QMenu shadow(QStringLiteral("Window"));
  glue->setMenuShadow(&shadow);
  glue->hideMenuShadow(true);
  glue->setHelpMenu(QStringLiteral("&Help"));
  EXPECT_EQ(&shadow, glue->menuShadow());
  // The glue is one shared instance that outlives this test, while the menu is a local, so the
  // pointer is cleared before the menu dies.
  glue->setMenuShadow(nullptr);

  QMainWindow frame;
  frame.resize(300, 200);
  glue->fullscreen(frame, true);
  EXPECT_FALSE(frame.isFullScreen());

  CKrToolBarWidget toolbar(m_window.get(), nullptr);
  m_window->addToolBar(&toolbar);
  // The window flags turn the toolbar into a floating window of its own. At y = -30 it begins
  // above the top edge, and processing events gives any correction of the position a chance to run
  // before it is read.
  toolbar.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
  toolbar.move(40, -30);
  QCoreApplication::processEvents();
  EXPECT_EQ(QPoint(40, -30), toolbar.pos()) << "a floating toolbar may sit above the first screen";
  m_window->removeToolBar(&toolbar);

  CKrMFCUIImpl module;
  EXPECT_TRUE(module.Load());
  module.Initialize();
  // Load succeeds and Initialize may be called, yet the module stays uninitialised and has no UI
  // object to hand out.
  EXPECT_FALSE(module.IsInitialized());
  EXPECT_EQ(nullptr, module.GetKrMFCUI());
  void* message = nullptr;
  EXPECT_EQ(nullptr, module.SetResourceHandle(&message));
  EXPECT_FALSE(module.PreTranslateMessage(&message));
  EXPECT_EQ(0, module.OnIdle(3));
  EXPECT_FALSE(module.IsIdleMessage(&message));
  module.Uninitialize();
  module.Unload();
}
