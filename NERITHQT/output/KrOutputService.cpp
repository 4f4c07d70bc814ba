// The hub's output and questions to the user.
#include "output/KrOutputService.h"
#include "output/KrFileDialog.h"
#include "hostservices/KrHostHubOperations.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandLineOutput.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>

#include <utility>

CKrOutputService::CKrOutputService(CKrSystemServices& hub, std::function<CKrMainFrame*()> mainFrame)
    : m_hub(hub), m_mainFrame(std::move(mainFrame))
{
}

// ---------------------------------------------------------------------------
// Message boxes and dialogs

int CKrOutputService::MessageBox(const CKrString& text, const CKrString& title, unsigned int flags)
{
  const QString caption =
      title.isEmpty() ? QCoreApplication::translate("CKrSystemServicesImpl", "Alert") : title.toQString();
  CKrMainFrame* frame = m_mainFrame ? m_mainFrame() : nullptr;
  CKrMessageBox box(frame ? frame->GetQWidget() : nullptr);
  box.setText(text.toQString());
  box.setWindowTitle(caption);

  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  switch (flags & 0x0F)
  {
  case 0:
    defaultButton = QMessageBox::Ok;
    break;
  case 1:
    buttons = QMessageBox::Ok | QMessageBox::Cancel;
    defaultButton = QMessageBox::Ok;
    break;
  case 2:
    buttons = QMessageBox::Abort | QMessageBox::Retry | QMessageBox::Ignore;
    defaultButton = QMessageBox::Retry;
    break;
  case 3:
    buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    defaultButton = QMessageBox::Yes;
    break;
  case 4:
    buttons = QMessageBox::Yes | QMessageBox::No;
    defaultButton = QMessageBox::Yes;
    break;
  case 9:
    buttons = QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel;
    defaultButton = QMessageBox::Save;
    break;
  default:
    break;
  }
  box.setStandardButtons(buttons);
  if (flags & CKrSystemServices::kMbDefaultSecond)
  {
    // The second of the buttons in the order they were named above.
    static const QMessageBox::StandardButton kOrder[] = {QMessageBox::Ok,    QMessageBox::Save,  QMessageBox::Yes,
                                                         QMessageBox::No,    QMessageBox::Abort, QMessageBox::Retry,
                                                         QMessageBox::Ignore, QMessageBox::Discard, QMessageBox::Cancel};
    int seen = 0;
    for (QMessageBox::StandardButton button : kOrder)
      if ((buttons & button) && ++seen == 2)
        defaultButton = button;
  }
  if (defaultButton != QMessageBox::NoButton)
    box.setDefaultButton(defaultButton);
  switch (flags & 0xF0)
  {
  case 16:
    box.setIcon(QMessageBox::Critical);
    break;
  case 32:
    box.setIcon(QMessageBox::Question);
    break;
  case 48:
    box.setIcon(QMessageBox::Warning);
    break;
  case 64:
    box.setIcon(QMessageBox::Information);
    break;
  default:
    box.setIcon(QMessageBox::NoIcon);
    break;
  }

  box.exec();
  switch (box.standardButton(box.clickedButton()))
  {
  case QMessageBox::Yes:
  case QMessageBox::Save:
    return CKrSystemServices::kIdYes;
  case QMessageBox::No:
  case QMessageBox::Discard:
    return CKrSystemServices::kIdNo;
  case QMessageBox::Retry:
    return CKrSystemServices::kIdRetry;
  case QMessageBox::Cancel:
    return CKrSystemServices::kIdCancel;
  default:
    return CKrSystemServices::kIdOk;
  }
}

int CKrOutputService::FileDialog(CKrUserIO::_FileNameRetVal*, CKrString* result, int, CKrUserIO::_FileNameType type,
                                 const CKrString& caption, const CKrString& defaultExtension,
                                 const CKrString& filter, const CKrString& initialFolder, int* filterIndex,
                                 CKrString* extra, CKrUserIO::_FileNameFlags, OdCodePageId**)
{
  if (!result)
    return kKrResultError;
  CKrMainFrame* frame = m_mainFrame ? m_mainFrame() : nullptr;
  const CKrString name = extra ? *extra : CKrString();
  return CKrFileDialog::GetFileName(frame ? frame->GetQWidget() : nullptr, type, caption, defaultExtension, filter,
                                    initialFolder, filterIndex, name, result);
}

int CKrOutputService::FileDialog(CKrUserIO::_FileNameRetVal*, std::vector<CKrString>* results, int,
                                 CKrUserIO::_FileNameType type, const CKrString& caption,
                                 const CKrString& defaultExtension, const CKrString& filter,
                                 const CKrString& initialFolder, int* filterIndex, CKrString* extra,
                                 CKrUserIO::_FileNameFlags, OdCodePageId**)
{
  if (!results)
    return kKrResultError;
  CKrMainFrame* frame = m_mainFrame ? m_mainFrame() : nullptr;
  const CKrString name = extra ? *extra : CKrString();
  return CKrFileDialog::GetFileNames(frame ? frame->GetQWidget() : nullptr, type, caption, defaultExtension, filter,
                                     initialFolder, filterIndex, name, results);
}

void CKrOutputService::Help(const CKrString&) {}

// ---------------------------------------------------------------------------
// Command-line output

void CKrOutputService::ExactWrite(const CKrString& text, CKrDocument* document)
{
  if (!document)
    return;
  if (KrCommandLineOutputFn observer = GetKrCommandLineObserver())
    observer(text, document);
  // The main window's command window first; without one the installed
  // writer puts the lines into the document's output content.
  CKrMainFrame* frame = m_mainFrame ? m_mainFrame() : nullptr;
  if (frame && frame->AddPrompt(text, document))
    return;
  if (KrCommandLineOutputFn output = GetKrCommandLineOutput())
    output(text, document);
}

void CKrOutputService::ExactWriteLine(const CKrString& text, CKrDocument* document)
{
  ExactWrite(CKrString(L"\n") + text, document);
}

void CKrOutputService::Write(const CKrString& text, CKrDocument* document)
{
  if (!document)
    document = ACTIVE_DOCUMENT();
  ExactWrite(text, document);
}

void CKrOutputService::WriteLine(const CKrString& text, CKrDocument* document)
{
  if (!document)
    document = ACTIVE_DOCUMENT();
  ExactWriteLine(text, document);
}

// ---------------------------------------------------------------------------
// Questions of the drawing kit

bool CKrOutputService::GetPassword(const CKrString& drawingName, bool isXref, CKrString& password)
{
  return CKrHostHubOperations::GetPassword(drawingName, isXref, password);
}

void CKrOutputService::AuditPrintReport(OdDbAuditInfo* auditInfo, const CKrString& text)
{
  CKrHostHubOperations::AuditPrintReport(m_hub, auditInfo, text);
}
