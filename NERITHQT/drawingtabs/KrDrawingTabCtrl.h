// The strip over the top of the drawing-window area: the drawing tabs, a
// new-drawing button and, when the tabs do not all fit, arrows and a button
// that lists all open drawings.
#pragma once

#include "mainwindow/KrWorkspaceImpl.h"

#include <QListWidget>
#include <QMenu>
#include <QToolButton>

class CKrDocument;
class CKrDocumentTabBar;
class QWidgetAction;

// Entering the button hides the drawing preview.
class CKrQNewButton : public QToolButton
{
  Q_OBJECT
public:
  using QToolButton::QToolButton;

protected:
  void enterEvent(QEvent* event) override;
};

class CKrHalfSpinButton : public QToolButton
{
  Q_OBJECT
public:
  using QToolButton::QToolButton;

protected:
  void enterEvent(QEvent* event) override;
};

class CKrDocumentList : public QListWidget
{
  Q_OBJECT
public:
  using QListWidget::QListWidget;
};

// The menu that holds the list; it passes the pointer on to the preview over it.
class CKrDocumentListMenu : public QMenu
{
  Q_OBJECT
public:
  using QMenu::QMenu;
  bool IsCursorInside() const;

protected:
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
};

class CKrDrawingTabCtrl : public CKrDrawingTabStrip
{
  Q_OBJECT

public:
  explicit CKrDrawingTabCtrl(QWidget* parent);
  ~CKrDrawingTabCtrl() override;

  // CKrDrawingTabStrip
  void Show() override { show(); }
  void Update() override;
  void TraverseDocument(bool forward) override;
  CKrDocument* GetNextDocument(CKrDocument* closing) override;
  void HidePreview() override;

  // Hides the strip and ends it.
  void Hide();
  QSize sizeHint() const override { return size(); }
  bool IsCursorInside() const;
  void HideDrawingPreview();
  void HideDrawingLayoutList();

  CKrDocumentTabBar* TabBar() const { return m_pTabBar; }
  QToolButton* NewButton() const { return m_pNewButton; }
  QToolButton* LeftArrow() const { return m_pLeftArrow; }
  QToolButton* RightArrow() const { return m_pRightArrow; }
  QToolButton* ExpansionButton() const { return m_pExpansionButton; }
  CKrDocumentList* DocumentList() const { return m_pDocumentList; }
  CKrDocumentListMenu* ListMenu() const { return m_pListMenu; }
  bool IsListShown() const { return m_bListShown; }

private slots:
  void ShowDocumentList();
  void OnNewDocumentTab();
  void displaySmallContextMenu();
  void OnExpansionMenuHovered(QListWidgetItem* itemUnderCursor);
  void OnExpansionMenuTriggered(QListWidgetItem* itemUnderCursor);
  void OnExpansionBtnMenuLeave();
  void OnSpin1();
  void OnSpin2();

protected:
  void contextMenuEvent(QContextMenuEvent* event) override;
  void leaveEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent*) override {}

private:
  void Init();
  QAction* CreateAction(const QIcon& icon, const QString& text, QObject* parent);
  CKrWorkspaceImpl* area() const;

  CKrDocumentTabBar* m_pTabBar = nullptr;
  CKrQNewButton* m_pNewButton = nullptr;
  CKrHalfSpinButton* m_pLeftArrow = nullptr;
  CKrHalfSpinButton* m_pRightArrow = nullptr;
  QToolButton* m_pExpansionButton = nullptr;
  CKrDocumentList* m_pDocumentList = nullptr;
  CKrDocumentListMenu* m_pListMenu = nullptr;
  QWidgetAction* m_pWidgetAction = nullptr;
  bool m_bListShown = false;
};

// Makes the strip of every drawing-window area from now on.
void KrInstallDrawingTabs();
void KrUninstallDrawingTabs();
