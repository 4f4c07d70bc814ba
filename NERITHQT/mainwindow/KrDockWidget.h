// The dock palettes of the main window: the shared part that keeps the name,
// the size limits and pins and saves and restores the state, a dock widget
// for drawings in one area, and a tool window for top-level drawings.
#pragma once

#include <kernel/KrMainFrame.h>
#include <kernel/KrString.h>

#include <QDockWidget>
#include <QMainWindow>
#include <QPoint>

class CKrMainWindowImpl;
class QAction;

// The saved state of one palette.
struct DockWidgetData
{
  bool m_bFloating = true;
  bool m_bVisible = false;
  OdInt32 m_x = 0;
  OdInt32 m_y = 0;
  OdInt32 m_width = 0;
  OdInt32 m_height = 0;
  // Qt::DockWidgetArea of a docked palette; -1 for a palette that is no dock widget.
  OdInt32 m_area = 1;
  bool m_bOnTop = false;
};

class CKrDockWidgetImpl : public CKrDockWidget
{
public:
  // Posted to a palette's widget: release the size pins of all palettes; repaint this one.
  static constexpr int kReleasePinsEvent = 1273;
  static constexpr int kRepaintEvent = 1274;
  static constexpr int kLargestSize = 16777215;

  CKrDockWidgetImpl();
  ~CKrDockWidgetImpl() override;

  virtual void setVisible(bool visible) = 0;
  QWidget* GetQWidget() override = 0;
  virtual void SetInternalWidget(QWidget* widget) = 0;
  virtual QWidget* GetInternalWidget() const = 0;
  virtual QAction* GetToggleViewAction() const = 0;

  // Called by the concrete palettes' handlers in the order they document.
  virtual void hideEvent(QHideEvent* event);
  virtual void closeEvent(QCloseEvent* event);
  virtual void resizeEvent(QResizeEvent* event);
  virtual void keyPressEvent(QKeyEvent* event);
  // True when the event was consumed.
  virtual bool event(QEvent* event);
  virtual void OnTopLevelChanged(bool floating) {}
  virtual void OnVisibilityChanged(bool visible);
  virtual void UpdateDynamicInputFocus() {}

  // Negative values are ignored.
  void SetMinimumSize(int width, int height);
  void SetMaximumSize(int width, int height);
  // Resizes and pins the widget to that size until the main window has laid out.
  void Resize(int width, int height);

  void SetObjectName(const CKrString& name);
  CKrString GetObjectName() const override { return m_objectName; }

  DockWidgetData SaveState();
  void RestoreState(const DockWidgetData& data);

  bool IsOnTop() const override { return m_bOnTop; }
  void SetForceVisible(bool force) override { m_bForceVisible = force; }
  bool GetForceVisible() const { return m_bForceVisible; }
  void SetForceVisibleRestart(bool force) { m_bForceVisibleRestart = force; }
  bool GetForceVisibleRestart() const { return m_bForceVisibleRestart; }

  int GetMinimumWidth() const { return m_minWidth; }
  int GetMinimumHeight() const { return m_minHeight; }
  int GetRememberedWidth() const { return m_width; }
  int GetRememberedHeight() const { return m_height; }

protected:
  // The main window the palette belongs to, or null.
  CKrMainWindowImpl* MainWindow() const;
  // Pins the widget to its size: minimum and maximum are both set to it.
  static void Pin(QWidget* widget, int width, int height);
  void ReleasePins();

  CKrString m_objectName;
  int m_minHeight = 0;
  int m_maxHeight = kLargestSize;
  int m_minWidth = 0;
  int m_maxWidth = kLargestSize;
  int m_width = -1;
  int m_height = -1;
  int m_floatingWidth = -1;
  int m_floatingHeight = -1;
  bool m_bForceVisible = false;
  bool m_bOnTop = false;
  bool m_bRestoring = false;
  bool m_bForceVisibleRestart = true;
  bool m_bFloatOnRelease = false;
};

// A palette that docks into the main window, floats, and groups as tabs.
class CKrDockWidgetWin : public QDockWidget, public CKrDockWidgetImpl
{
  Q_OBJECT
public:
  explicit CKrDockWidgetWin(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

  void setVisible(bool visible) override;
  QWidget* GetQWidget() override { return this; }
  void SetInternalWidget(QWidget* widget) override { setWidget(widget); }
  QWidget* GetInternalWidget() const override { return widget(); }
  QAction* GetToggleViewAction() const override { return toggleViewAction(); }

  // Groups the palette with a visible palette docked in the same area.
  void Tabify();

  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

signals:
  void tabified(bool bTabified);
  void positionChanged(QPoint fromPos, QPoint toPos);

public slots:
  void OnToggleViewAction();
  void OnTopLevelChanged(bool bFloating) override;
  void OnVisibilityChanged(bool bVisible) override;

protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

private:
  // The other palettes docked and visible in this palette's area.
  std::vector<CKrDockWidgetWin*> DockedNeighbours() const;

  QWidget* m_pTitleBarWidget = nullptr;
};

// A palette as a tool window of its own, for top-level drawing windows.
class CKrDockWidgetMac : public QMainWindow, public CKrDockWidgetImpl
{
  Q_OBJECT
public:
  explicit CKrDockWidgetMac(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
  ~CKrDockWidgetMac() override;

  void setVisible(bool visible) override;
  QWidget* GetQWidget() override { return this; }
  void SetInternalWidget(QWidget* widget) override { setCentralWidget(widget); }
  QWidget* GetInternalWidget() const override { return centralWidget(); }
  QAction* GetToggleViewAction() const override;

  void hideEvent(QHideEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool event(QEvent* event) override;

signals:
  void topLevelChanged(bool);
  void visibilityChanged(bool);
  void dockLocationChanged(Qt::DockWidgetArea);
  void tabified(bool bTabified);
  void positionChanged(QPoint fromPos, QPoint toPos);

public slots:
  void OnToggleViewAction();
  void OnTopLevelChanged(bool) override {}
  void OnVisibilityChanged(bool bVisible) override;

protected:
  void moveEvent(QMoveEvent* event) override;

private:
  QAction* m_pToggleAction;
};
