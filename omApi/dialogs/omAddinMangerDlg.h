// The add-in manager dialog behind "_ADDINS": the C++ add-ins and LISP
// applications with whether each is loaded now and at start-up. Changes go
// to a working copy of the add-in list and take effect on OK only.
#pragma once

#include <QDialog>
#include <QItemSelection>

#include <memory>

#include "manager/omAddinMgr.h"

class QDialogButtonBox;
class QVBoxLayout;
class omAddinModel;
class omTreeView;

class Ui_omAddinMangerDlgClass
{
public:
  QVBoxLayout* verticalLayout = nullptr;
  omTreeView* treeView = nullptr;
  QDialogButtonBox* buttonBox = nullptr;
  void setupUi(QDialog* dialog);
};

class omAddinMangerDlg : public QDialog
{
public:
  omAddinMangerDlg(omAddinMgr* addins, QWidget* parent);
  ~omAddinMangerDlg() override;

  void itemClicked(const QModelIndex& index);
  void DataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
  void okPressed();
  void cancelPressed();
  void accept() override;
  void reject() override;

  omAddinModel* model() const { return m_model; }
  omTreeView* treeView() const { return m_ui.treeView; }

protected:
  void showEvent(QShowEvent* event) override;

private:
  void setUpHeader();
  // With OMBREL_TEST_LOG set, where the check boxes and OK are on the screen.
  void logPlaces() const;

  omAddinMgr* m_addins;
  omAddinMgr m_copy;
  omAddinModel* m_model;
  Ui_omAddinMangerDlgClass m_ui;
  QItemSelection m_selection;
};
