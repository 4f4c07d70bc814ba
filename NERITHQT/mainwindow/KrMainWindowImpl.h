// The one main window of the application: the drawing-window area in the
// middle, the command window and the other palettes in docks around it. It
// answers the kernel's frame operations and places the documents' windows.
#pragma once

#include "documents/KrDocumentWindowManager.h"
#include "mainwindow/KrDockWidget.h"
#include "mainwindow/KrMainWindowLayout.h"
#include "mainwindow/KrToolBarsImpl.h"
#include "mainwindow/KrToolMatrixAccess.h"

#include <kernel/KrMainFrame.h>
#include <kernel/KrString.h>

#include <QMainWindow>
#include <QStringList>

#include <functional>
#include <vector>

class CKrDocumentWindowManagerImpl;
class CKrMatrixToolbar;
class CKrWorkspaceImpl;
class QDropEvent;
class QMenu;
class QStatusBar;

// What the application gives the main window; every part may stay empty.
struct CKrMainWindowConnections
{
  // Tells the application object of the window, null to forget it.
  std::function<void(QMainWindow*)> registerWindow;
  // The deferred start-up: opens the drawing of the start-up switches or a new one.
  std::function<void()> startup;
  // The saved layout: the record of a palette by its lower-case name; false when there is none.
  std::function<bool(const CKrString& name, DockWidgetData& data)> savedDockState;
  // Applies the saved layout to one new palette; without it the built-in default applies.
  std::function<void(CKrMainWindowImpl& window, CKrDockWidgetImpl& palette)> applyDockState;
  // The posted UI update (event 1285) arrived.
  std::function<void()> uiUpdate;
  // A document window joined the drawing area.
  std::function<void(QWidget* documentWindow)> documentWindowAdded;
  // The customisation's menu of the open drawing frames is to follow them.
  std::function<void()> dockMenuUpdate;
};
// Installed by the application before it makes the main window.
void KrInstallMainWindow(const CKrMainWindowConnections& connections);
// Runs the installed dock-menu update, if any.
void KrUpdateDockMenu();
// Makes the window's status bar, a QStatusBar that is the kernel's status bar
// too; without a factory the window has none.
using CKrStatusBarFactory = std::function<QStatusBar*(CKrMainWindowImpl* window)>;
void KrSetStatusBarFactory(CKrStatusBarFactory factory);

class CKrMainWindowImpl : public QMainWindow, public CKrMainFrame, public CKrDocumentWindowManager
{
  Q_OBJECT
public:
  // A drawing handed over by a second start (a path).
  static constexpr int kOpenHandedOverEvent = 1278;
  // Posted by the program entry once the start is complete.
  static constexpr int kDeferredStartupEvent = 1279;
  // Opens a set of drawings (a CKrOpenDocumentsRequest payload).
  static constexpr int kOpenDocumentsEvent = 1280;
  // Closes the event's document.
  static constexpr int kCloseDocumentEvent = 1283;
  // Asks the application to exit; the application's event filter sends "_EXIT".
  static constexpr int kExitRequestEvent = 1284;
  // Posted when a modal window has gone: open the drawings that waited.
  static constexpr int kWindowUnblockedEvent = 1286;
  // Asks for the properties palette to be brought up to date.
  static constexpr int kPropertiesUpdateEvent = 1268;
  // Posted by the customisation when it asks for a UI update.
  static constexpr int kUIUpdateEvent = 1285;
  // The smallest size the window may be made.
  static constexpr int kFloorWidth = 640;
  static constexpr int kFloorHeight = 480;

  explicit CKrMainWindowImpl(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~CKrMainWindowImpl() override;

  // The kernel's frame operations.
  CKrStatusBar* GetStatusBar() override { return m_pStatusBar; }
  CKrStatusBar* GetStatusBarImpl() const { return m_pStatusBar; }
  QMenuBar* GetMenuBar() override { return m_pMenuBar; }
  WId GetWindowHandle() const override { return winId(); }
  QWidget* GetQWidget() override { return this; }
  QWidget* GetWorkspace() override;
  QWidget* GetCommandLine() override;
  WId GetCommandLineWindowHandle() override;
  WId GetCommandHistoryWindowHandle() override;
  QScrollBar* GetHorizontalScroller() override;
  QScrollBar* GetVerticalScroller() override;
  CKrString GetInput() const override;
  void SetInput(const CKrString& text) override;
  void ShowPropertiesWindow(bool show) override;
  void ShowCommandWindow(bool show) override;
  void ShowMatrixToolbarWindow(bool show) override;
  bool IsTextWindowVisible() const override;
  // The drawing-tab strip's choice of the drawing after a close.
  CKrDocument* GetNextDocument(CKrDocument* closing) override;
  void ClearCommandWindow() override;
  void ShowTextWindow(bool show) override;
  QWidget* AddDockableWidget(QWidget* widget, int area, int allowedAreas, const CKrString& title,
                             const CKrString& objectName, int minWidth, int minHeight, int maxWidth, int maxHeight,
                             int reserved1, int reserved2, bool show, bool forceVisibleOnRestart) override;
  void RemoveDockableWidget(QWidget* dock) override { DetachDockableWidget(dock); }
  int GetCommandWindowInfo(CKrCommandWindowInfo& info) const override;
  void hideApplicationWindows(bool hide) override;
  void SetTitleSuffix(const CKrString& suffix) override;
  CKrToolBars* GetToolBars() override { return &m_toolBars; }
  CKrToolBarsImpl* GetToolBarsImpl() { return &m_toolBars; }
  CKrToolMatrix* GetToolMatrix() override { return &m_toolMatrix; }
  CKrDockWidget* GetPropertiesDock() override { return GetDockWidget(m_pPropertiesDock); }
  CKrPropertiesWindow* GetPropertiesWindow() override;
  std::vector<CKrDockWidget*> GetDockWidgetList() override;
  bool AddPrompt(const CKrString& text, CKrDocument* document) override;

  // The documents' drawing area.
  QWidget* AddWindow(QWidget* documentWindow) override;
  void RemoveWindow(QWidget* documentWindow) override;
  void SetActiveSubWindow(QWidget* documentWindow) override;
  QWidget* ActiveSubWindow() const override;
  bool IsTopLevelMode() const override;

  // Takes the palette out of its dock and detaches it; false for a widget that is no palette.
  bool DetachDockableWidget(QWidget* dock);
  QWidget* GetCommandWindow() const { return m_pCommandWindow; }
  QWidget* GetCommandWindowDock() const { return m_pCommandWindowDock; }
  CKrMatrixToolbar* GetMatrixToolbar() const { return m_pMatrixToolbar; }
  QWidget* GetMatrixToolbarDock() const { return m_pMatrixToolbarDock; }
  // Null while the option toolbar sits in its own floating options window.
  QWidget* GetOptionToolBarDock() const { return m_pOptionToolBarDock; }
  // The command-option toolbar, null without the command window.
  QWidget* GetOptionToolBar() const { return m_pOptionToolBar; }
  CKrDocumentWindowManagerImpl* GetDocumentWindowManager() const { return m_pDocumentWindowManager; }
  CKrWorkspaceImpl* GetWorkspaceImpl() const;
  void ShowOptionToolbar(bool show);
  // Every palette of the window, in Qt's child order.
  std::vector<CKrDockWidgetImpl*> GetDockWidgets() const;
  // The palette of the dock, or null.
  CKrDockWidgetImpl* GetDockWidget(QWidget* dock) const;
  Qt::DockWidgetArea DockWidgetArea(CKrDockWidgetImpl* palette) const;
  bool IsSeparatorMoving() const { return m_bSeparatorMoving; }
  void SetInitialized(bool initialized) { m_bInitialized = initialized; }
  bool GetInitialized() const override { return m_bInitialized; }
  void SetPreviousFullScreenWindowState(Qt::WindowStates states) { m_previousFullScreenState = states; }
  Qt::WindowStates GetPreviousFullScreenWindowState() const { return m_previousFullScreenState; }
  // Opens the drawings that waited while a modal window was open.
  void OpenQueuedDocuments();
  const QStringList& QueuedDocuments() const { return m_queuedDocuments; }
  // The saved record of a palette, from the layout; false when none is kept.
  bool SavedDockState(const CKrString& objectName, DockWidgetData& data) const;
  // The layout record for a layout index (1 document, 0 no document, -1 the current one).
  CKrMainWindowLayout* GetLayout(int index) const { return krMainWindowLayout(index); }
  // Reads the document layout from the current profile's settings (toolbars, palettes, geometry).
  void LoadLayout();
  // Captures the live window into the document layout while it is shown, then
  // writes the layout to the current profile's settings. The window does so
  // itself when the program hides it as it ends.
  void SaveLayout();
  // True when the drag carries a file that the window opens, and no command runs.
  static bool checkForValidDDEvent(QDropEvent* event);
  // The menu of the palettes and toolbars; null while no drawing is open.
  QMenu* createPopupMenu() override;
  // A palette asked to show while the window itself is hidden shows with the window.
  void ShowWithWindow(QWidget* dock);

public slots:
  void handleMessage(const QString& message, bool& result);
  void OnFocusChanged(QWidget*, QWidget*) {}
  void OnActiveDocumentChanged(QWidget* documentWindow);
  void OnToolbarConfig();
  void OnCustomize();
  void OnLockFloatingToolbar();
  void OnLockDockingToolbar();

signals:
  void needToShow();
  void resumeOS();
  void suspendOS();

protected:
  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void inputMethodEvent(QInputMethodEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

private:
  void openDrawing(const QString& path, int flag = 0);
  void forwardToCommandLine(QEvent* event);
  // Docks the option toolbar, or puts it alone into the floating options window (mode 1).
  void placeOptionToolBar(int mode);
  void placeByDisplayPreferences();
  // The steps of event().
  bool handleOwnEvent(QEvent* event);
  bool handleWindowEvent(QEvent* event);
  void openRequestedDocuments(QEvent* event);
  void closeRequestedDocument(QEvent* event);
  void openHandedOver(QEvent* event);
  void openQueuedWhenQuiet();
  void sizeCommandWindowOnce();
  void addToolBarGroupMenus(QMenu* menu);

  CKrDocumentWindowManagerImpl* m_pDocumentWindowManager = nullptr;
  QWidget* m_pCommandWindowDock = nullptr;
  QWidget* m_pPropertiesDock = nullptr;
  QWidget* m_pPropertiesWindow = nullptr;
  QWidget* m_pOptionToolBarDock = nullptr;
  QWidget* m_pMatrixToolbarDock = nullptr;
  CKrMatrixToolbar* m_pMatrixToolbar = nullptr;
  QWidget* m_pCommandWindow = nullptr;
  CKrStatusBar* m_pStatusBar = nullptr;
  CKrMenuBarImpl* m_pMenuBar = nullptr;
  CKrToolBarsImpl m_toolBars;
  CKrToolMatrixAccess m_toolMatrix{this};
  QWidget* m_pOptionToolBar = nullptr;
  bool m_bSeparatorMoving = false;
  bool m_bInitialized = false;
  bool m_bWindowBlocked = false;
  // A handed-over drawing is opening: the next ones wait in the queue.
  bool m_openingHandedOver = false;
  QStringList m_queuedDocuments;
  std::vector<QWidget*> m_showWithWindow;
  // The command window's height to set once it is docked in the shown window; 0 when done.
  int m_commandWindowHeight = 0;
  // At a first start its height in output lines instead.
  int m_commandWindowLines = 0;
  Qt::WindowStates m_previousFullScreenState;
  int m_savedMinimumWidth = 0;
  int m_savedMinimumHeight = 0;
  bool m_bAdjustingSize = false;
};

// The arguments of a hand-over message: every argument in double quotes, a
// quote inside an argument doubled, the arguments separated by blanks. Empty
// for a message not of that form.
QStringList KrHandOverArguments(const QString& message);
