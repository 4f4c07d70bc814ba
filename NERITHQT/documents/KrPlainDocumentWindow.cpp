#include "documents/KrPlainDocumentWindow.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrFileData.h>

#include <QCoreApplication>
#include <QFileInfo>

CKrPlainDocumentWindow::CKrPlainDocumentWindow(CKrDocument* document) : m_pDocument(document)
{
  setObjectName(QStringLiteral("DocumentWindow"));
}

void CKrPlainDocumentWindow::setCurrentFile(const CKrString& fileName, bool readOnly)
{
  QString title = QFileInfo(fileName.toQString()).fileName() + QStringLiteral("[*]");
  if (readOnly)
    title += QCoreApplication::translate("CKrDocumentWindow", "- Read Only");
  setWindowTitle(title);
}

void CKrPlainDocumentWindow::UpdateLayoutTabs()
{
  const OdSmartPtr<CKrDatabase> database = m_pDocument ? m_pDocument->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  if (const CKrFileData* fileData = database.isNull() ? nullptr : database->GetFileData())
    setCurrentFile(fileData->GetFileName(), fileData->IsReadOnly());
}
