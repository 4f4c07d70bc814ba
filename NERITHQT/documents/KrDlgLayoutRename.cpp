#include "documents/KrDlgLayoutRename.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrActionRecorder.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>

#include <maker/KrCommandsBase.h>
#include <maker/KrExport.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpacerItem>

#include <vector>

namespace
{
// The storage type of named print configurations.
const int kPrintConfigurations = 4;
// The custom action of a rename.
const int kRenameAction = 13;

QString translate(const char* text) { return QCoreApplication::translate("CKrDlgLayoutRename", text); }

OdDbDatabase* activeDatabase()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrDatabase().get() : nullptr;
}

bool recordsDetails(CKrActionRecorder* recorder)
{
  return recorder && recorder->IsRecording() && recorder->IsDetailed();
}
} // namespace

void Ui::CKrDlgLayoutRename::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CKrDlgLayoutRename"));
  dialog->resize(510, 78);
  dialog->setModal(true);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setSpacing(6);
  gridLayout->setContentsMargins(11, 11, 11, 11);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  gridLayout->addWidget(label, 0, 0);
  layoutName = new QLineEdit(dialog);
  layoutName->setObjectName(QStringLiteral("layoutName"));
  gridLayout->addWidget(layoutName, 0, 1);
  gridLayout->addItem(new QSpacerItem(5, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 2);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Vertical);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  gridLayout->addWidget(buttonBox, 0, 3, 2, 1);
  cbCopyActivePrintCfg = new QCheckBox(dialog);
  cbCopyActivePrintCfg->setObjectName(QStringLiteral("cbCopyActivePrintCfg"));
  cbCopyActivePrintCfg->setChecked(true);
  gridLayout->addWidget(cbCopyActivePrintCfg, 1, 0, 1, 2);
  retranslateUi(dialog);
  QMetaObject::connectSlotsByName(dialog);
}

void Ui::CKrDlgLayoutRename::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(translate("Rename Sheet"));
  label->setText(translate("Name:"));
  cbCopyActivePrintCfg->setText(translate("Copy active print configuration"));
}

CKrDlgLayoutRename::CKrDlgLayoutRename(const CKrString& name, QWidget* parent)
    : CKrDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_initialName(name)
{
  setAttribute(Qt::WA_QuitOnClose, false);
  m_ui.setupUi(this);
  // The choice is offered for print configurations, when the sheet has one.
  bool shown = false;
  if (CKrPlotSettingsBase::defaultStorageType() == kPrintConfigurations)
    if (OdDbDatabase* database = activeDatabase())
    {
      const CKrLayout layout(database->findLayoutNamed(name.toOdString()));
      // "none_device" is what a sheet without a configuration holds.
      const OdString device = layout.isValid() ? layout.getPlotSettings()->getPlotCfgName() : OdString();
      shown = !device.isEmpty() && device.iCompare(L"none_device") != 0;
    }
  m_ui.cbCopyActivePrintCfg->setVisible(shown);
}

void CKrDlgLayoutRename::SetLayoutName(const CKrString& name)
{
  m_ui.layoutName->setText(name.toQString());
}

CKrString CKrDlgLayoutRename::GetLayoutName() const
{
  return CKrString(m_ui.layoutName->text());
}

bool CKrDlgLayoutRename::IsCopyChoiceShown() const
{
  return !m_ui.cbCopyActivePrintCfg->isHidden();
}

void CKrDlgLayoutRename::on_buttonBox_accepted()
{
  const CKrString oldName = m_initialName;
  const CKrString newName = GetLayoutName();
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  std::vector<CKrCustomActionData> items;
  if (recordsDetails(recorder))
    items = {CKrCustomActionData(oldName), CKrCustomActionData(newName)};
  CKrPlotSettingsBase_enableCopyPlotSettings(m_ui.cbCopyActivePrintCfg->isChecked());
  if (newName == oldName)
  {
    CKrPlotSettingsBase_enableCopyPlotSettings(true);
    accept();
    return;
  }
  OdDbDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  const bool renamed =
      database && CKrLayoutControl::Rename(database, oldName.toOdString(), newName.toOdString());
  if (renamed && recordsDetails(recorder))
    recorder->OnCustomAction(kRenameAction, items);
  CKrPlotSettingsBase_enableCopyPlotSettings(true);
  if (renamed)
    accept();
}

void CKrDlgLayoutRename::on_buttonBox_rejected()
{
  reject();
}
