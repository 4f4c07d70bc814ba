// The live customised toolbars of the main window: the set that shows, hides,
// records and restores them, one live toolbar per toolbar item with its
// checkable action, the toolbar widget with its close button, and the menu bar.
#pragma once

#include "mainwindow/KrMainWindowLayout.h"

#include <kernel/KrMainFrame.h>
#include <kernel/KrString.h>
#include <kernel/KrUIItems.h>

#include <QAbstractButton>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <vector>

class CKrToolBarImpl;
class CKrToolBarWidget;
class QAction;

// What the customisation gives the live toolbars about its items; installed
// by the customisation while its root exists. Without it toolbars stay empty.
class CKrToolBarContent
{
public:
  // The identifier of a group, which leads the object names of its toolbars.
  virtual CKrString GroupId(CKrUIGroup* group) = 0;
  // The object name stored on the item.
  virtual CKrString ObjectName(CKrUIToolbarItem* item) = 0;
  // The item's own placement record.
  virtual ToolBarData Data(CKrUIToolbarItem* item) = 0;
  // The button's action for the icon size, made by its definition when it has none; null without one.
  virtual QAction* ButtonAction(CKrUIToolbarItem* item, bool large) = 0;
  // A control made by the item's definition, kept by the item; null without one.
  virtual QWidget* Control(CKrUIToolbarItem* item, QWidget* parent) = 0;
  // The item forgets the actions it handed out.
  virtual void Forget(CKrUIToolbarItem* item) = 0;
  // The toolbar item that a flyout names, or null.
  virtual CKrUIToolbarItem* FlyoutTarget(CKrUIToolbarItem* flyout) = 0;
  virtual QSize IconSize() = 0;
  virtual bool LargeButtons() = 0;
  virtual void WidgetCreated(CKrUIToolbarItem* item, QToolBar* widget) = 0;
  virtual void VisibilityChanged(CKrUIToolbarItem* item, bool visible) = 0;
  virtual void ViewTilesUpdate() = 0;

protected:
  ~CKrToolBarContent() = default;
};
void KrSetToolBarContent(CKrToolBarContent* content);
CKrToolBarContent* KrToolBarContent();

class CKrToolBarsImpl : public CKrMainFrame::CKrToolBars
{
public:
  CKrToolBarsImpl() = default;
  ~CKrToolBarsImpl() override;
  CKrToolBarsImpl(const CKrToolBarsImpl&) = delete;
  CKrToolBarsImpl& operator=(const CKrToolBarsImpl&) = delete;

  bool IsVisible(CKrUIToolbarItem* item) override;
  void SetVisible(CKrUIToolbarItem* item, bool visible) override { SetVisibleImpl(item, visible, 0); }
  void SetVisible(CKrUIToolbarItemCollection* items, bool visible) override;
  void SaveState(CKrUIToolbarItem* item) override;
  int GetPlacement(CKrUIToolbarItem* item) override;
  bool SetPlacement(CKrUIToolbarItem* item, int state, int x, int y) override;
  void SetVisibleKept(CKrUIToolbarItem* item, bool visible) override;

  // The first live toolbar whose item's object name equals the name, ignoring case.
  CKrToolBarImpl* Find(const CKrString& objectName) const;
  const std::vector<CKrToolBarImpl*>& ToolBars() const { return m_toolBars; }
  static CKrString GetObjectName(CKrUIGroup* group, CKrUIToolbarItem* item);

  void SetVisibleImpl(CKrUIToolbarItem* item, bool visible, int flags);
  void SetVisibleImpl(const std::vector<CKrToolBarImpl*>& toolBars, bool visible, int flags, int layoutIndex);
  // Records the placement into the layout record of the index (see the layout's getFrom).
  void SaveState(bool fromWorkspace, int layoutIndex, bool clear, CKrToolBarWidget* closing);
  // Makes the live toolbars follow the layout record; flag 0x10 only hides.
  void RestoreState(int layoutIndex, int flags);
  // Hides the item's toolbar and deletes it when it existed before.
  void Destroy(CKrUIToolbarItem* item);

  void OnToolBarCreated(CKrToolBarImpl* toolBar);
  void OnToolBarDestroyed(CKrToolBarImpl* toolBar);

private:
  CKrToolBarImpl* liveOrNew(CKrUIToolbarItem* item);

  std::vector<CKrToolBarImpl*> m_toolBars;
};

// The main window's toolbar set; null without a main window.
CKrToolBarsImpl* krToolBarsImpl();

class CKrToolBarImpl : public QObject
{
  Q_OBJECT
public:
  explicit CKrToolBarImpl(CKrUIToolbarItem* item);
  ~CKrToolBarImpl() override;

  CKrUIToolbarItem* GetUIToolBarItem() const { return m_item; }
  QAction* GetAction() const { return m_action; }
  CKrToolBarWidget* GetWidget() const { return m_widget; }
  CKrString GetObjectName() const;

  // Flag 4: do not show; flag 8: do not move a floating toolbar.
  void CreateWidget(int flags);
  void DestroyWidget(int flags);
  bool CreateSubToolbar(CKrToolBarWidget* widget, CKrUIToolbarItemCollection* items);
  void UpdateWidget();
  void OnLOCKUIChanged();
  bool IsWidgetVisible() const;
  int GetArea() const;
  void SetMovable(bool movable);
  void SetDisabled(bool disabled);
  // 0 floating at (x, y), 1-4 docked left, right, top, bottom, 5 into the tool matrix.
  void SetState(int state, int x, int y);
  // Takes the toolbar out of the tool matrix as a floating widget that the
  // mouse drags on from the global position.
  bool StartDrag(const QPoint& global);

  static bool CheckItemOfViewTiles(const CKrString& uid);
  // The children of the last toolbar built that holds a view-tile item.
  static CKrUIToolbarItemCollection* m_pChildrenViewTiles;
  void SetShown(bool shown) { m_shown = shown; }

public slots:
  void OnToolBarToggled(bool checked);

private:
  void placeDocked(const ToolBarData& record);

  QPointer<CKrToolBarWidget> m_widget;
  // The widget was shown: it may wait for the main window to finish starting or to show.
  bool m_shown = false;
  CKrUIToolbarItem* m_item;
  QAction* m_action;
};

class CKrCloseButton : public QAbstractButton
{
  Q_OBJECT
public:
  explicit CKrCloseButton(QWidget* parent);
  QSize sizeHint() const override { return QSize(m_width, m_height); }

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

private:
  bool inSquare(const QPoint& point) const { return point.x() >= 0 && point.y() >= 0 && point.x() < m_width && point.y() < m_width; }
  int m_width;
  int m_height;
};

class CKrToolBarWidget : public QToolBar
{
  Q_OBJECT
public:
  CKrToolBarWidget(QWidget* parent, CKrToolBarImpl* owner);
  CKrToolBarImpl* GetKrToolBar() const { return m_owner; }
  void ForgetOwner() { m_owner = nullptr; }
  CKrCloseButton* GetCloseButton() const { return m_closeButton; }
  // Whether a drag at the global position hovers over the visible tool matrix.
  bool dragableToMatrixToolbar(const QPoint& global) const;

public slots:
  void setVisible(bool visible) override;
  void OnMovableChanged(bool) { resize(sizeHint()); }
  void OnOrientationChanged(Qt::Orientation orientation);
  void OnIconSizeChanged(QSize) { resize(sizeHint()); }
  void OnTopLevelChanged(bool) {}
  void ChangeDefaultAction(QAction* action);
  void OnCloseButtonClicked(bool);

protected:
  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

private:
  CKrCloseButton* m_closeButton;
  QAction* m_closeAction = nullptr;
  CKrToolBarImpl* m_owner;
  int m_savedAllowedAreas = -1;
};

// The main window's menu bar; the customisation fills it.
class CKrMenuBarImpl : public QMenuBar
{
  Q_OBJECT
public:
  explicit CKrMenuBarImpl(QWidget* parent = nullptr) : QMenuBar(parent) { setObjectName(QStringLiteral("MenuBar")); }
};
