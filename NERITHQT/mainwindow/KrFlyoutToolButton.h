// A layout of equal cells in rows, and the flyout button of a toolbar with
// its popup strip: the button runs the last command picked from the strip.
#pragma once

#include <kernel/KrString.h>
#include <kernel/KrUIItems.h>

#include <QBasicTimer>
#include <QLayout>
#include <QList>
#include <QToolBar>
#include <QToolButton>

// Keeps a list of items in the order they are added and arranges them in cells, with a height that
// depends on the width on offer. The button holds a pointer to a strip, null until one is set, and
// a timer whose ticks reach it through timerEvent(). The strip holds two pointers that change with
// the mouse or through its setter: the hovered widget and the chosen action. The button can read
// the choice back with ChosenAction(), and reset() clears both pointers together.
class CKrFlowLayout : public QLayout
{
public:
  CKrFlowLayout(QWidget* parent, int margin, int hSpacing, int vSpacing, int cellSize);
  ~CKrFlowLayout() override;

  void addItem(QLayoutItem* item) override { m_items.append(item); }
  int count() const override { return m_items.size(); }
  // An index out of range gives null, which is how Qt finds the end when it walks a layout from 0
  // upwards.
  QLayoutItem* itemAt(int index) const override { return index >= 0 && index < m_items.size() ? m_items[index] : nullptr; }
  // The caller owns the item taken. Later items move down one index, so a loop that empties the
  // layout takes index 0 until null comes back.
  QLayoutItem* takeAt(int index) override { return index >= 0 && index < m_items.size() ? m_items.takeAt(index) : nullptr; }
  Qt::Orientations expandingDirections() const override { return Qt::Orientations(); }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

  int rowCount(int width) const;
  int columnCount(int width) const;
  int getVisibleItemCount() const;
  QSize itemSizeHint() const;
  int doLayout(const QRect& rect) const;
  // Without a cell size, cells as wide as the widest button (for buttons
  // that show their text) instead of an icon button's size.
  void setCellsFitWidest(bool fit) { m_fitWidest = fit; }

private:
  bool m_fitWidest = false;
  int m_margin;
  int m_hSpacing;
  int m_vSpacing;
  int m_cellSize;
  QList<QLayoutItem*> m_items;
};

class CKrFlyoutToolBar;

class CKrFlyoutToolButton : public QToolButton
{
  Q_OBJECT
public:
  CKrFlyoutToolButton(CKrUIToolbarItem* item, bool large, QWidget* parent);
  ~CKrFlyoutToolButton() override;

  const CKrString& GetFlyoutID() const { return m_flyoutId; }
  CKrFlyoutToolBar* GetStrip() const { return m_strip; }
  bool isAlreadyReferenced(const CKrString& id) const;

public slots:
  void showMenu();
  void hideMenu();
  void showFlyout();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void timerEvent(QTimerEvent* event) override;

private:
  CKrString m_flyoutId;
  CKrFlyoutToolBar* m_strip = nullptr;
  QBasicTimer m_holdTimer;
};

class CKrFlyoutToolBar : public QToolBar
{
  Q_OBJECT
public:
  explicit CKrFlyoutToolBar(QWidget* owner);
  void reset()
  {
    m_hovered = nullptr;
    m_chosen = nullptr;
  }
  QAction* ChosenAction() const { return m_chosen; }
  void SetChosenAction(QAction* action) { m_chosen = action; }

protected:
  bool event(QEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QWidget* m_hovered = nullptr;
  QAction* m_chosen = nullptr;
};
