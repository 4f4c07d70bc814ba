// The dialog of STYLE: the drawing's text styles, a new one by name, and the
// font (of the system's families), height, width factor and obliquing angle
// of the style chosen; Apply stores them, Set Current makes the style current.
#pragma once

#include "KrTextStyleRecords.h"

#include <QDialog>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

class CKrTextStyleDialog : public QDialog
{
public:
  CKrTextStyleDialog(QWidget* parent, OdDbDatabase* database);

  // The style shown; false for a name the drawing lacks.
  bool selectStyle(const QString& name);
  // Makes the style of the name in the new-name field; false (and a message)
  // for an invalid or a taken name.
  bool addStyle();
  // Stores the fields into the style shown.
  void apply();
  void makeCurrent();
  QString message() const;

private:
  void showValues();
  OdDbDatabase* m_database;
  QComboBox* m_styles = nullptr;
  QLineEdit* m_newName = nullptr;
  QComboBox* m_font = nullptr;
  QDoubleSpinBox* m_height = nullptr;
  QDoubleSpinBox* m_widthFactor = nullptr;
  QDoubleSpinBox* m_oblique = nullptr;
  QLabel* m_message = nullptr;
};
