// The dialog that edits the list of annotation and viewport scales: the
// scales in order, the fields of the chosen one, and Add, Delete and Reset.
#pragma once

#include <maker/KrScaleList.h>

#include <QDialog>

class QDialogButtonBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

class CKrScaleListDialog : public QDialog
{
  Q_OBJECT
public:
  explicit CKrScaleListDialog(const CKrScaleList& list, QWidget* parent = nullptr);

  // The list as edited so far.
  const CKrScaleList& list() const { return m_list; }

  QListWidget* scales() const { return m_scales; }
  QLineEdit* nameEdit() const { return m_name; }
  QDoubleSpinBox* paperEdit() const { return m_paper; }
  QDoubleSpinBox* drawingEdit() const { return m_drawing; }
  QLabel* problem() const { return m_problem; }

  // A new scale after the chosen one, with a name not in use.
  void addScale();
  void deleteScale();
  void resetScales();

  // Refused (the dialog stays) while the fields of the chosen scale are not valid.
  void accept() override;

private:
  void build();
  void fillList(int current);
  void showScale(int row);
  void takeFields();

  CKrScaleList m_list;
  QListWidget* m_scales = nullptr;
  QLineEdit* m_name = nullptr;
  QDoubleSpinBox* m_paper = nullptr;
  QDoubleSpinBox* m_drawing = nullptr;
  QLabel* m_problem = nullptr;
  QPushButton* m_delete = nullptr;
  QDialogButtonBox* m_buttons = nullptr;
  bool m_showing = false;
};
