// The dialog in which the user chooses what to carry over from an earlier
// installed version.
#pragma once

#include "migration/KrDlgMigrationUi.h"

#include <kernel/KrDialog.h>
#include <kernel/KrProfileManager.h>

#include <QList>
#include <QObject>

class CKrDlgMigration : public CKrDialog
{
  Q_OBJECT

public:
  // The versions oldest first; the last one is offered first. The options
  // flag enables the choice between keeping and restoring unselected settings.
  CKrDlgMigration(const QList<CKrMigrationVersion>& versions, bool enableOptions, QWidget* parent = nullptr);
  ~CKrDlgMigration() override;

  CKrMigrationSettings GetMigrationDetails() const;
  int GetHelpId() const override { return 3078; }

public slots:
  void onSystemFoldersClicked();
  void Help() override;

private:
  Ui_CKrDlgMigrationClass ui;
};
