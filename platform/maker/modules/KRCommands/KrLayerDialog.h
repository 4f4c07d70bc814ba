// The layer dialog: the drawing's layers with their name, on, freeze, lock,
// colour, line type, line weight and plot settings; new, delete unused, set
// current and rename (by editing the name). Every change is one undo step
// and a refused change is told in the dialog and changes nothing.
#pragma once

#include <kit/DbDatabase.h>

#include <QDialog>

#include <functional>

class CKrLayerTable;
class QLabel;
class QTableWidget;
class QTableWidgetItem;

class CKrLayerDialog : public QDialog
{
public:
  enum Column
  {
    kName, kOn, kFreeze, kLock, kColor, kLinetype, kLineWeight, kPlot, kColumns
  };

  CKrLayerDialog(QWidget* parent, OdDbDatabase* database);

  QTableWidget* Table() const { return m_table; }
  // The last refusal, empty when the last change was taken.
  QString Message() const;
  // The row of the layer, -1 when it is not listed.
  int RowOf(const QString& name) const;

  void NewLayer();
  void DeleteLayer();
  void SetCurrent();
  void Refresh();

private:
  void OnItemChanged(QTableWidgetItem* item);
  // Applies the change as one undo step; false (and the reason shown) when refused.
  bool step(const std::function<bool(CKrLayerTable&, QString&)>& change);
  void fillRow(int row, const struct CKrLayerState& state);
  QString selectedName() const;

  OdDbDatabase* m_database;
  QTableWidget* m_table;
  QLabel* m_current;
  QLabel* m_message;
  bool m_filling = false;
};
