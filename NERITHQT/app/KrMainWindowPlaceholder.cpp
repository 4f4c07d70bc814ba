// The stand-in main window.
#include "app/KrMainWindowPlaceholder.h"

#include "app/KrApplication.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>

#include <QEvent>
#include <QFileInfo>
#include <QStackedWidget>

namespace
{
// Turns a hand-over message into a drawing opened later from the event loop: handleMessage parses
// the quoted arguments, picks the drawing and posts its path in an event, and event() opens it.
// The deferred start-up arrives there too, under its own event number. The document-window methods
// share one stacked widget, whose current page is the active drawing's window.
class CKrOpenEvent : public QEvent
{
public:
  explicit CKrOpenEvent(const QString& path)
      : QEvent(static_cast<QEvent::Type>(CKrMainWindowPlaceholder::kOpenHandedOverEvent)), m_path(path)
  {
  }
  QString m_path;
};

void openDrawing(const CKrString& path)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  if (!documents || path.isEmpty())
    return;
  // The request is passed as its address in an integer and lives on this stack frame, so that
  // address is valid only until OpenDocument returns.
  CKrDocumentRequest request;
  request.m_kind = 32;
  documents->OpenDocument(path, nullptr, static_cast<OdUInt64>(reinterpret_cast<uintptr_t>(&request)), OdString());
}
} // namespace

QStringList KrHandOverArguments(const QString& message)
{
  QString text = message;
  const int first = text.indexOf(QLatin1Char('"'));
  const int last = text.lastIndexOf(QLatin1Char('"'));
  if (first < 0 || last <= first)
    return QStringList();
  // Cuts off the outermost quotes, so that quote, blank, quote is left as the separator: "app"
  // "a.dwg" becomes app" "a.dwg and splits into app and a.dwg.
  text = text.mid(first + 1, last - first - 1);
  return text.split(QStringLiteral("\" \""));
}

CKrMainWindowPlaceholder::CKrMainWindowPlaceholder() : m_pDrawingArea(new QStackedWidget(this))
{
  setObjectName(QStringLiteral("MainWindow"));
  setWindowTitle(QCoreApplication::applicationName());
  setCentralWidget(m_pDrawingArea);
  resize(1024, 768);
}

QWidget* CKrMainWindowPlaceholder::AddWindow(QWidget* documentWindow)
{
  if (!documentWindow)
    return nullptr;
  m_pDrawingArea->addWidget(documentWindow);
  return m_pDrawingArea;
}

void CKrMainWindowPlaceholder::RemoveWindow(QWidget* documentWindow)
{
  // Removing a page does not delete it; the window stays a child of the stack until it is deleted
  // or given another parent.
  if (documentWindow && m_pDrawingArea->indexOf(documentWindow) >= 0)
    m_pDrawingArea->removeWidget(documentWindow);
}

void CKrMainWindowPlaceholder::SetActiveSubWindow(QWidget* documentWindow)
{
  if (!documentWindow || m_pDrawingArea->indexOf(documentWindow) < 0)
    return;
  m_pDrawingArea->setCurrentWidget(documentWindow);
  setWindowTitle(documentWindow->windowTitle());
}

QWidget* CKrMainWindowPlaceholder::ActiveSubWindow() const
{
  // As in AddWindow, the caller gets the stack itself and not the page on top.
  return m_pDrawingArea->count() > 0 ? m_pDrawingArea : nullptr;
}

void CKrMainWindowPlaceholder::handleMessage(const QString& message, bool& result)
{
  QStringList arguments = KrHandOverArguments(message);
  if (arguments.isEmpty())
    return;
  int count = arguments.size();
  CKrStartupSwitches switches(count, nullptr, arguments);
  const CKrString drawing = switches.GetDrawingFile();
  if (drawing.isEmpty())
    return;
  // Posting lets the sender's call return before the drawing opens, so a true result means
  // accepted, not opened.
  QCoreApplication::postEvent(this, new CKrOpenEvent(drawing.toQString()));
  result = true;
}

bool CKrMainWindowPlaceholder::event(QEvent* event)
{
  if (event->type() == static_cast<QEvent::Type>(kDeferredStartupEvent))
  {
    if (CKrApplication* app = GetApp())
      CKrApplication::Startup(app->GetStartupSwitches().GetDrawingFile());
    return true;
  }
  if (event->type() == static_cast<QEvent::Type>(kOpenHandedOverEvent))
  {
    openDrawing(CKrString(static_cast<CKrOpenEvent*>(event)->m_path));
    return true;
  }
  return QMainWindow::event(event);
}
