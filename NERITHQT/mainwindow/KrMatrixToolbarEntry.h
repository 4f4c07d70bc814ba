// One toolbar inside the tool matrix. Expanded, it shows a header with the
// toolbar's name and a fold button above all its buttons; small, it shows a
// thin line above one button per group of buttons (the buttons between two
// separators), whose drop-down menu holds the whole group. A drag that
// starts on it takes the toolbar out of the matrix.
#pragma once

#include <kernel/KrUIItems.h>

#include <QFrame>
#include <QPoint>
#include <QWidget>

class QGridLayout;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QAction;

// The header text area: a click (press and release at one place) folds or unfolds.
class CKrMatrixToolbarWidgetHeader : public QFrame
{
  Q_OBJECT
public:
  explicit CKrMatrixToolbarWidgetHeader(QWidget* parent = nullptr, Qt::WindowFlags f = Qt::WindowFlags());

signals:
  void signal_HeaderPressed();

protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

private:
  QPoint m_pressPos;
};

// The entry's form.
class Ui_CKrMatrixToolbarWidget
{
public:
  QVBoxLayout* verticalLayout = nullptr;
  QFrame* frame = nullptr;
  QHBoxLayout* horizontalLayout_2 = nullptr;
  CKrMatrixToolbarWidgetHeader* textFrame = nullptr;
  QHBoxLayout* horizontalLayout = nullptr;
  QLabel* name = nullptr;
  QToolButton* toolButton = nullptr;
  QWidget* buttonWidget = nullptr;
  QWidget* separator = nullptr;
  QGridLayout* gridLayout = nullptr;
  QFrame* frame_2 = nullptr;
  QWidget* groupButtonWidget = nullptr;

  void setupUi(QWidget* entry);
  void retranslateUi(QWidget* entry);
};

class CKrMatrixToolbarWidget : public QWidget
{
  Q_OBJECT
public:
  // A wrapped entry shows no line in the small view, keeps its own folded
  // state, and a toolbar dropped on it always goes after it.
  CKrMatrixToolbarWidget(bool wrapped, QWidget* parent);
  ~CKrMatrixToolbarWidget() override;

  void setToolbarItem(CKrUIToolbarItem* item);
  CKrUIToolbarItem* toolbarItem() const { return m_toolbarItem; }
  bool isWrapped() const { return m_wrapped; }
  bool isExpanded() const { return m_expanded; }
  QWidget* getGroupButtonWidget() const;
  QWidget* getButtonWidget() const;
  int getSeparatorHeight() const { return m_groupRowSpacing - 2 * m_lineMargin; }
  // Fixes the button's size to its preferred size at the toolbar icon size;
  // small buttons are measured with a menu arrow.
  static void AdjustButtonSize(QToolButton* button, bool small);

public slots:
  void setSmallView(bool smallView);
  void syncToolbar();
  void toggleToolbar();
  void expandToolbar(bool expand);
  void expandToolbar() { expandToolbar(true); }
  void OnIconSizeChanged();

private slots:
  void changeIcon(QAction* action);

protected:
  bool event(QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

private:
  Ui_CKrMatrixToolbarWidget* m_ui;
  CKrUIToolbarItem* m_toolbarItem = nullptr;
  bool m_expanded = false;
  bool m_wrapped;
  QPoint m_dragStart;
  int m_lineMargin = 1;
  int m_groupRowSpacing = 0;
};
