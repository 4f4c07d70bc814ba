// The model of the add-in manager dialog: a group of the C++ add-ins of a
// working copy of the add-in list and a group of the host's LISP
// applications, three columns each (Active, Name, Start Up).
#pragma once

#include <QStandardItemModel>

#include <vector>

#include "omAddinItems.h"

class omAddin;
class omAddinMgr;

class omAddinModel : public QStandardItemModel
{
public:
  omAddinModel(omAddinMgr* addins, QObject* parent);

  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  void makeAddinsGroups(std::vector<omAddinGroup*>& groups, const QList<omAddin*>& addins);
  void getLispAddins();
  void makeLispAddinsGroup(std::vector<omAddinGroup*>& groups, std::vector<LispAddin>& addins);
  // Writes each LISP application's start-up choice into its load reasons.
  void UpdateLispAddinsSettings();

private:
  omAddinMgr* m_addins;
  std::vector<LispAddin> m_lispAddins;
};
