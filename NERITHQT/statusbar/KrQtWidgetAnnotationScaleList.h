// The list of the drawing's annotation scales that the status bar's
// annotation menu embeds; a click applies a scale to the model or to the
// viewports.
#pragma once

#include <QWidget>

class QGridLayout;
class QListWidget;
class QListWidgetItem;

class Ui_CKrQtWidgetAnnotationScaleList
{
public:
  QGridLayout* gridLayout = nullptr;
  QListWidget* listWidget = nullptr;

  void setupUi(QWidget* form);
  void retranslateUi(QWidget* form);
};

class CKrQtWidgetAnnotationScaleList : public QWidget
{
  Q_OBJECT
public:
  // The entries of the annotation menu; each action carries its value as data.
  enum AnnotationMenuActionType
  {
    ScaleListWidget = 0,
    ScaleListDialog = 1,
    ShowAllRepresentations = 2,
    CurrentScaleOnly = 3,
    AutoAddScale = 4,
    ReferenceScales = 5
  };
  Q_ENUM(AnnotationMenuActionType)

  explicit CKrQtWidgetAnnotationScaleList(QWidget* parent);
  ~CKrQtWidgetAnnotationScaleList() override;

  void initScaleList();
  // Applies the current item, when there is one.
  void setScale();
  void clearSelection();
  // True when the move left the list (the menu's entry takes over).
  bool moveSelectionAbove();
  bool moveSelectionBelow();
  bool eventFilter(QObject* watched, QEvent* event) override;

  QListWidget* listWidget() const { return m_ui.listWidget; }
  QListWidgetItem* currentItem() const { return m_pCurrentItem; }

signals:
  void signal_actionWidgetHoverd(CKrQtWidgetAnnotationScaleList::AnnotationMenuActionType actionType);
  void signal_itemclicked();
  void signal_updateScaleValue(QString str);

public slots:
  void slot_itemClicked(QListWidgetItem* item);
  void slot_itemEntered(QListWidgetItem* item);

private:
  void select(int row);

  Ui_CKrQtWidgetAnnotationScaleList m_ui;
  QListWidgetItem* m_pCurrentItem = nullptr;
};
