// The tool matrix: a palette of the main window that holds customised
// toolbars. Expanded, it lists them one below the other; small, it packs
// them into columns two buttons wide, further columns lying beside the dock.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrUIItems.h>
#include <maker/KrUIControl.h>

#include <QList>
#include <QPoint>
#include <QWidget>

class CKrMatrixToolbarWidget;
class CKrToolBarImpl;
class CKrToolMatrixColumn;
class QFrame;
class QMainWindow;
class QScrollArea;
class QStyleOptionToolBar;
class QToolButton;
class QVBoxLayout;

class CKrMatrixToolbar : public QWidget, public CKrUIControl
{
  Q_OBJECT
public:
  explicit CKrMatrixToolbar(QWidget* parent);
  ~CKrMatrixToolbar() override;

  // Puts the item's toolbar at the matrix index (negative: at the end); false
  // when the matrix already holds it.
  bool InsertToolbar(CKrUIToolbarItem* item, int index);
  bool HasToolbar(const CKrString& uid) const { return GetMatrixTooBarWidget(uid) != nullptr; }
  int GetIndexOf(const CKrString& uid) const;
  CKrMatrixToolbarWidget* GetMatrixTooBarWidget(const CKrString& uid) const;
  void RemoveToolbar(const CKrString& uid);
  void RemoveToolbar(CKrMatrixToolbarWidget* entry);
  void RemoveAll();
  void InvalidateToolbar(const CKrString& uid);
  void setToolbarVisible(const CKrString& uid, bool visible);
  // Drops the null placeholders and renumbers the items.
  void UpdateToolbarsIndices();
  void UpdateLayout();
  bool isSmallView() const { return m_smallView; }
  bool isAcceptingToolbars() const;

  // Dragging a toolbar over the matrix, with global positions.
  bool isMouseOverToolbar(const QPoint& global) const;
  bool dragToolbar(const QPoint& global, CKrToolBarImpl* toolbar);
  bool dropToolbar(const QPoint& global, CKrToolBarImpl* toolbar);
  void endDragToolbar() { hideDropIndicator(); }
  void hideDropIndicator();

  CKrToolMatrixColumn* GetNextColumn(CKrToolMatrixColumn* column) const;
  void SetColumnsVisibility(CKrToolMatrixColumn* column, bool visible);
  const QList<CKrToolMatrixColumn*>& GetColumns() const { return m_columns; }
  const QList<CKrMatrixToolbarWidget*>& GetToolbars() const { return m_toolbars; }
  QToolButton* GetSwitchButton() const { return m_switchButton; }
  QFrame* GetDropIndicator() const { return m_dropIndicator; }
  QScrollArea* GetScrollArea() const { return m_scrollArea; }
  bool isLayoutEnabled() const { return m_layoutEnabled; }
  int GetPreferredColumnCount() const { return m_preferredColumnCount; }

  void AdjustSize();
  static int getSmallMinWidth();
  static int getLargeMinWidth();

  // CKrUIControl
  void DocumentCreated(CKrDocument* document) override;
  void DocumentToBeDestroyed(CKrDocument* document) override;
  void Update() override {}
  void UpdateInternal() override {}
  QObject* GetQObject() override { return this; }

public slots:
  void onDockWidgetTopLevel(bool toplevel);
  void onDockWidgetTabified(bool tabified);
  void visibilityChanged(bool visible);
  void setSmallView(bool smallView);
  void toggleSmallView();
  void OnContextMenuRequested(const QPoint& pos);
  void positionChanged(QPoint fromPos, QPoint toPos);

protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

private:
  void InitializeLayout();
  void EnableLayout();
  void LayoutSmallMode(CKrMatrixToolbarWidget* entry, int index);
  void LayoutExpandedMode(CKrMatrixToolbarWidget* entry, int index);
  CKrToolMatrixColumn* FindTargetColumn(int index) const;
  CKrToolMatrixColumn* AddColumn();
  void RemoveColumn(CKrToolMatrixColumn* column);
  void ShiftItemsLeft(CKrToolMatrixColumn* from, CKrToolMatrixColumn* into);
  void ShiftItemsRight(CKrToolMatrixColumn* column);
  void AdjustColumns();
  void SetColumnPosition(CKrToolMatrixColumn* column);
  void Clear();
  bool lookup(const QPoint& global, CKrMatrixToolbarWidget*& entry, bool& before) const;
  bool showDropIndicator(const QPoint& global);
  void updateSwitchButton();
  CKrToolMatrixColumn* GetLastColumn() const { return m_columns.isEmpty() ? nullptr : m_columns.last(); }
  void DeleteLayout();
  void PlaceAll();
  void initStyleOption(QStyleOptionToolBar* option) const;

  bool isDocked() const;
  bool isDockedRight() const;
  int columnHeight() const;

  bool m_adjustingSize = false;
  bool m_layoutEnabled = false;
  bool m_smallView = false;
  bool m_onlyExpandedView = false;
  bool m_preferredSmallView = false;
  QList<CKrMatrixToolbarWidget*> m_toolbars;
  QToolButton* m_switchButton = nullptr;
  QFrame* m_separator = nullptr;
  QFrame* m_dropIndicator = nullptr;
  QScrollArea* m_scrollArea = nullptr;
  QList<CKrToolMatrixColumn*> m_columns;
  int m_preferredColumnCount = 1;
  QVBoxLayout* m_expandedLayout = nullptr;
};

// Lets a dock palette move beyond its maximum width: while a move event is
// handled the widget's maximum width is lifted, and put back afterwards.
class CKrToolMatrixSizeHelper
{
public:
  CKrToolMatrixSizeHelper(QWidget* widget, QEvent* event);
  ~CKrToolMatrixSizeHelper();
  CKrToolMatrixSizeHelper(const CKrToolMatrixSizeHelper&) = delete;
  CKrToolMatrixSizeHelper& operator=(const CKrToolMatrixSizeHelper&) = delete;

private:
  QWidget* m_widget;
  bool m_active = false;
  int m_maxWidth = 0;
};
