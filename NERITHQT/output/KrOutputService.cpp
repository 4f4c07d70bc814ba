// The hub's output and questions to the user.
#include "output/KrOutputService.h"
#include "output/KrFileDialog.h"
#include "hostservices/KrHostHubOperations.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrExpressionParser.h>
#include <kernel/KrCommandLineOutput.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUserIO.h>

#include <QCoreApplication>
#include <QCursor>
#include <QPointer>
#include <QWidget>

#include <utility>

// The hub is kept as a reference, so it has to outlive this service. mainFrame is called anew for
// each box, dialog and write, so a main window that comes or goes is noticed. An empty function is
// allowed: the callers test it first, because calling an empty std::function throws.
CKrOutputService::CKrOutputService(CKrSystemServices& hub, std::function<CKrMainFrame*()> mainFrame)
    : m_hub(hub), m_mainFrame(std::move(mainFrame))
{
}

// ---------------------------------------------------------------------------
// Message boxes and dialogs

namespace
{
// The buttons and the default button that the low four bits of the flags choose.
void setButtons(CKrMessageBox& box, unsigned int flags)
{
  QMessageBox::StandardButtons buttons = QMessageBox::Ok;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  // The four bits are read as one number, not as separate switches: 3 is a set of its own, not
  // sets 1 and 2 together. A value without a case keeps the lone OK button and leaves the default
  // to Qt.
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
  // Overrides the default chosen by the switch. With flags 3 the set is Yes, No and Cancel: Yes
  // counts 1, No counts 2 and becomes the default. With 9, Save counts 1 and Discard 2. A lone OK
  // never reaches 2, so its default stays.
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
}

// The icon that bits 4 to 7 of the flags choose.
QMessageBox::Icon iconOf(unsigned int flags)
{
  // Compared as one value, since 48 is 16 and 32 together yet stands for a warning, not for the
  // two other icons.
  switch (flags & 0xF0)
  {
  case 16: return QMessageBox::Critical;
  case 32: return QMessageBox::Question;
  case 48: return QMessageBox::Warning;
  case 64: return QMessageBox::Information;
  default: return QMessageBox::NoIcon;
  }
}

// Turns the clicked Qt button into the hub's result codes. Save counts as Yes and Discard as No,
// so a caller that asks with button set 9 can test the same codes as with set 3.
int resultOf(QMessageBox::StandardButton button)
{
  switch (button)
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

// The active drawing's window shows the arrow while a box is open, and its
// own cursor again afterwards (unless the window went meanwhile).
class ArrowCursorWhileOpen
{
public:
  ArrowCursorWhileOpen()
  {
    CKrDocument* document = ACTIVE_DOCUMENT();
    m_window = document ? document->GetOverallWindow() : nullptr;
    if (!m_window)
      return;
    // The cursor must be read before the arrow is set, or the arrow itself would be put back
    // later.
    m_noted = m_window->cursor();
    m_window->setCursor(Qt::ArrowCursor);
  }
  ~ArrowCursorWhileOpen()
  {
    if (m_window)
      m_window->setCursor(m_noted);
  }
  ArrowCursorWhileOpen(const ArrowCursorWhileOpen&) = delete;
  ArrowCursorWhileOpen& operator=(const ArrowCursorWhileOpen&) = delete;

private:
  // QPointer turns null when the widget is deleted, which can happen while the box runs its own
  // event loop; a plain pointer would dangle in the destructor.
  QPointer<QWidget> m_window;
  QCursor m_noted;
};
}

// Runs a modal box over the main window, or without a parent when there is none, and returns once
// it is closed. setButtons and iconOf read different bits of the same flags: 49 is 48 plus 1, so
// it gives the warning icon with OK and Cancel.
int CKrOutputService::MessageBox(const CKrString& text, const CKrString& title, unsigned int flags)
{
  const QString caption =
      title.isEmpty() ? QCoreApplication::translate("CKrSystemServicesImpl", "Alert") : title.toQString();
  CKrMainFrame* frame = m_mainFrame ? m_mainFrame() : nullptr;
  CKrMessageBox box(frame ? frame->GetQWidget() : nullptr);
  box.setText(text.toQString());
  box.setWindowTitle(caption);
  setButtons(box, flags);
  box.setIcon(iconOf(flags));
  {
    // The block ends the arrow's life as soon as exec returns, so the drawing has its own cursor
    // back before the caller gets the result.
    ArrowCursorWhileOpen arrow;
    box.exec();
  }
  return resultOf(box.standardButton(box.clickedButton()));
}

// Hands the prompt to CKrFileDialog and returns its code. extra is only read here: it supplies the
// starting name, while the chosen name goes into result.
int CKrOutputService::FileDialog(CKrUserIO::_FileNameRetVal*, CKrString* result, int, CKrUserIO::_FileNameType type,
                                 const CKrString& caption, const CKrString& defaultExtension,
                                 const CKrString& filter, const CKrString& initialFolder, int* filterIndex,
                                 CKrString* extra, CKrUserIO::_FileNameFlags, OdCodePageId**)
{
  // Tested before anything is shown, so the user is not asked for a name that has nowhere to go.
  if (!result)
    return kKrResultError;
  CKrMainFrame* frame = m_mainFrame ? m_mainFrame() : nullptr;
  const CKrString name = extra ? *extra : CKrString();
  return CKrFileDialog::GetFileName(frame ? frame->GetQWidget() : nullptr, type, caption, defaultExtension, filter,
                                    initialFolder, filterIndex, name, result);
}

// Works as the overload for one name does, but a vector that the caller uses again keeps its
// earlier entries.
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
  // Unlike in Write, no active document is looked up here; with null even the observer hears
  // nothing.
  if (!document)
    return;
  // The observer comes before both outputs, so it gets the text even when the command window takes
  // it and the method returns early.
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
  // The line break goes in front, not behind: WriteLine of A and then Write of B gives a break
  // followed by AB on one line.
  ExactWrite(CKrString(L"\n") + text, document);
}

namespace
{
// Whether the parser that waits for the document's input keeps the command
// output off the command line (a command sent with its output suppressed).
bool outputSuppressed(CKrDocument* document)
{
  CKrUserIO* userIO = document ? document->GetKrUserIO() : nullptr;
  CKrExpressionParser* parser = userIO ? userIO->GetParameterParser() : nullptr;
  return parser && parser->IsCommandOutputSuppressed();
}
}

void CKrOutputService::Write(const CKrString& text, CKrDocument* document)
{
  // The document is settled before the suppression test, which has to ask the parser of the
  // drawing that will get the text. If no drawing is active either, the test says no and
  // ExactWrite drops the text.
  if (!document)
    document = ACTIVE_DOCUMENT();
  if (!outputSuppressed(document))
    ExactWrite(text, document);
}

void CKrOutputService::WriteLine(const CKrString& text, CKrDocument* document)
{
  if (!document)
    document = ACTIVE_DOCUMENT();
  if (!outputSuppressed(document))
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
