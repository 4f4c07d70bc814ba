#include "documents/KrDlgLayoutMoveCopy.h"

#include "documents/KrTabBar.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSendCommand.h>

#include <kit/DbLayout.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>

namespace
{
QString translate(const char* text) { return QCoreApplication::translate("CKrDlgLayoutMoveCopyUI", text); }

OdDbDatabase* activeDatabase()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrDatabase().get() : nullptr;
}
} // namespace

void Ui::CKrDlgLayoutMoveCopyUI::setupUi(QDialog* dialog)
{
  if (dialog->objectName().isEmpty())
    dialog->setObjectName(QStringLiteral("CKrDlgLayoutMoveCopyUI"));
  dialog->resize(357, 280);
  gridLayout = new QGridLayout(dialog);
  gridLayout->setObjectName(QStringLiteral("gridLayout"));
  gridLayout->setSpacing(6);
  gridLayout->setContentsMargins(11, 11, 11, 11);
  buttonBox = new QDialogButtonBox(dialog);
  buttonBox->setObjectName(QStringLiteral("buttonBox"));
  buttonBox->setOrientation(Qt::Vertical);
  buttonBox->setStandardButtons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  gridLayout->addWidget(buttonBox, 0, 1, 3, 1);
  label_2 = new QLabel(dialog);
  label_2->setObjectName(QStringLiteral("label_2"));
  gridLayout->addWidget(label_2, 1, 0);
  listWidget = new QListWidget(dialog);
  listWidget->setObjectName(QStringLiteral("listWidget"));
  gridLayout->addWidget(listWidget, 2, 0);
  checkBox = new QCheckBox(dialog);
  checkBox->setObjectName(QStringLiteral("checkBox"));
  checkBox->setChecked(false);
  gridLayout->addWidget(checkBox, 3, 0);
  label = new QLabel(dialog);
  label->setObjectName(QStringLiteral("label"));
  gridLayout->addWidget(label, 4, 0);
  retranslateUi(dialog);
  QMetaObject::connectSlotsByName(dialog);
}

void Ui::CKrDlgLayoutMoveCopyUI::retranslateUi(QDialog* dialog)
{
  dialog->setWindowTitle(translate("Move/Copy"));
  label_2->setText(translate("Move or copy sheets before this sheet:"));
  checkBox->setText(translate("Copy sheet"));
  label->setText(QString());
}

CKrDlgLayoutMoveCopy::CKrDlgLayoutMoveCopy(const CKrString& name, QWidget* parent)
    : CKrDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_sheetName(name)
{
  setAttribute(Qt::WA_QuitOnClose, false);
  m_ui.setupUi(this);
  // The sheets as their tabs show them: sheets of equal tab order are all listed.
  OdDbDatabase* database = activeDatabase();
  const OdDbObjectId modelSpace = database ? database->getModelSpaceId() : OdDbObjectId();
  for (const OdDbObjectId& id : KrLayoutsInTabOrder(database))
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(id.openObject());
    if (!layout.isNull() && layout->getBlockTableRecordId() != modelSpace)
      m_ui.listWidget->addItem(CKrString(layout->getLayoutName()).toQString());
  }
  m_ui.listWidget->addItem(QCoreApplication::translate("CKrDlgLayoutMoveCopy", "(move to end)"));
  m_ui.listWidget->setCurrentRow(0);
}

bool CKrDlgLayoutMoveCopy::CreateCopy() const
{
  return m_ui.checkBox->checkState() == Qt::Checked;
}

void CKrDlgLayoutMoveCopy::send(const QStringList& arguments)
{
  CKrExpressionParserData options;
  options.m_bHiddenCommandAllowed = true;
  options.m_bIgnoreWhiteSpace = true;
  OdResBufPtr head = OdResBuf::newRb(OdResBuf::kRtCancel);
  OdResBufPtr last = head;
  auto append = [&last](const OdResBufPtr& value) {
    last->setNext(value.get());
    last = value;
  };
  append(OdResBuf::newRb(OdResBuf::kRtString, OdString(L"_.SHEET_CONTROL")));
  for (const QString& argument : arguments)
    append(OdResBuf::newRb(OdResBuf::kRtString, CKrString(argument).toOdString()));
  append(OdResBuf::newRb(OdResBuf::kRtNone));
  KrSendCommand(true, ACTIVE_DOCUMENT(), &options, head);
}

void CKrDlgLayoutMoveCopy::MoveLayout()
{
  const int rows = m_ui.listWidget->count();
  const int row = m_ui.listWidget->currentRow();
  int position = row == rows - 1 ? rows - 1 : row + 1;
  // A sheet moved towards the end leaves its own place first: the sheet
  // chosen is then one tab nearer, and the moved one goes just before it.
  for (int i = 0; i < row && row != rows - 1; ++i)
    if (m_ui.listWidget->item(i)->text() == m_sheetName.toQString())
      position = row;
  send({QStringLiteral("_TABORDER"), m_sheetName.toQString(), QString::number(position)});
}

void CKrDlgLayoutMoveCopy::CreateCopyLayout()
{
  OdDbDatabase* database = activeDatabase();
  QString name;
  for (int k = 1; database; ++k)
  {
    name = m_sheetName.toQString() + QStringLiteral("(%1)").arg(k);
    if (database->findLayoutNamed(CKrString(name).toOdString()).isNull())
      break;
  }
  const int rows = m_ui.listWidget->count();
  const int row = m_ui.listWidget->currentRow();
  const int position = row == rows - 1 ? rows : row + 1;
  send({QStringLiteral("_COPY"), m_sheetName.toQString(), name, QString::number(position)});
}

void CKrDlgLayoutMoveCopy::on_buttonBox_accepted()
{
  if (CreateCopy())
    CreateCopyLayout();
  else
    MoveLayout();
  accept();
}

void CKrDlgLayoutMoveCopy::on_buttonBox_rejected()
{
  reject();
}
