/*
 * Follows a document from creation to destruction on the window side. mainWindow() and
 * windowManager() look up the frame and its drawing area anew on each call, and the handlers do
 * without them when there is none. A created document gets its window added and its canvas readied
 * without focus; activation later shows the frame, enables it and gives the canvas focus.
 * Deactivation disables the frame again, so the two handlers work as a pair. A cancelled creation
 * takes the same way out as a destroyed document.
 */
#include "documents/KrDocumentManagerReactorImpl.h"

#include "appinterface/KrApplicationHost.h"
#include "appinterface/KrStartupSwitches.h"
#include "documents/KrDocumentImpl.h"
#include "documents/KrDocumentWindowManager.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrModuleEvents.h>
#include <kernel/KrUI.h>
#include <kernel/KrSystemServices.h>

#include <QMainWindow>
#include <QSignalBlocker>
#include <QWidget>

namespace
{
// The frame that the drawing area made for the document's window.
QWidget* frameOf(CKrDocument* document)
{
  // Null for a null document or one without a window; callers test the result before they touch
  // the frame.
  QWidget* window = document ? document->GetDocumentWindow() : nullptr;
  return window ? window->parentWidget() : nullptr;
}

// The document must not be null here; both callers have checked it. The blank cursor hides the
// system's pointer over the canvas.
void showCanvas(CKrDocument* document, bool focus)
{
  QWidget* canvas = document->GetOverallWindow();
  if (!canvas)
    return;
  canvas->setEnabled(true);
  if (focus)
    canvas->setFocus(Qt::OtherFocusReason);
  canvas->setCursor(Qt::BlankCursor);
  canvas->update();
}

// A document may have no database yet, in which case there is no time to reset.
void restartTimer(CKrDocument* document)
{
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  if (!database.isNull())
    database->ResetTime();
}
} // namespace

QMainWindow* CKrDocumentManagerReactorImpl::mainWindow() const
{
  return m_pHost ? m_pHost->GetMainFrameImpl() : nullptr;
}

// The main window is itself the window manager, reached by a cross-cast. The result is null when
// there is no main window or when it does not implement that interface.
CKrDocumentWindowManager* CKrDocumentManagerReactorImpl::windowManager() const
{
  return dynamic_cast<CKrDocumentWindowManager*>(mainWindow());
}

void CKrDocumentManagerReactorImpl::DocumentCreateStarted(CKrDocument*) { GetPerformanceData()->Clear(); }

namespace
{
// The event goes out even without a document or database, and then carries a null database. The
// local smart pointer keeps the database alive while the modules handle the event.
void fireDatabaseEvent(int event, CKrDocument* document)
{
  const OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  CKrModuleEvents::Fire_Event(event, CKrModule::CKrEventData(database.get(), -1));
}
} // namespace

void CKrDocumentManagerReactorImpl::DatabaseAttached(CKrDocument* document)
{
  fireDatabaseEvent(CKrModule::kDatabaseAttached, document);
}

void CKrDocumentManagerReactorImpl::DatabaseDetached(CKrDocument* document)
{
  fireDatabaseEvent(CKrModule::kDatabaseDetached, document);
}

void CKrDocumentManagerReactorImpl::DocumentCreated(CKrDocument* document)
{
  if (!document)
    return;
  if (CKrDocumentWindowManager* manager = windowManager())
  {
    // Windows are arranged only when AddWindow reports success.
    if (QWidget* window = document->GetDocumentWindow())
      if (manager->AddWindow(window))
        if (CKrDocumentWindow* documentWindow = document->GetKrDocumentWindow())
          documentWindow->ArrangeWindows();
  }
  showCanvas(document, false);
  restartTimer(document);
}

void CKrDocumentManagerReactorImpl::DocumentDestroyed(CKrDocument* document, const CKrString&)
{
  CKrDocumentWindowManager* manager = windowManager();
  // The window is asked of the document itself, so the document must still have it when this event
  // arrives.
  QWidget* window = document ? document->GetDocumentWindow() : nullptr;
  if (manager && window)
    manager->RemoveWindow(window);
}

void CKrDocumentManagerReactorImpl::DocumentCreateCanceled(CKrDocument* document)
{
  DocumentDestroyed(document, CKrString());
}

void CKrDocumentManagerReactorImpl::DocumentToBeDeactivated(CKrDocument* document)
{
  if (!document)
    return;
  document->ShrinkMemory();
  if (QWidget* frame = frameOf(document))
    frame->setEnabled(false);
  restartTimer(document);
}

// The argument is ignored: the document that is active at this moment counts, even if it changed
// since the event was sent.
void CKrDocumentManagerReactorImpl::DocumentActivated(CKrDocument*)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (!document)
    return;
  QWidget* frame = frameOf(document);
  CKrDocumentWindowManager* manager = windowManager();
  if (mainWindow() && manager)
  {
    // Showing and selecting the window below would otherwise make the manager emit its own signals
    // during the activation; they are held back until this block ends.
    QSignalBlocker blocker(dynamic_cast<QObject*>(manager));
    // A frame already visible keeps its size and state, and a hidden start leaves it unshown.
    if (frame && !frame->isVisible() && !(m_pHost && m_pHost->GetStartupSwitches().IsHidden()))
    {
      CKrSystemServices* hub = GetKrSystemServices();
      CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
      const QWidget* active = manager->ActiveSubWindow();
      // A new frame follows the active one: with two documents and the active window at normal
      // size it opens at normal size, while a sole document or a maximized neighbour gives a
      // maximized one.
      if (manager->IsTopLevelMode())
        frame->show();
      else if ((documents && documents->GetDocumentCount() <= 1) || !active || active->isMaximized())
        frame->showMaximized();
      else
        frame->showNormal();
    }
    if (QWidget* window = document->GetDocumentWindow())
      manager->SetActiveSubWindow(window);
  }
  if (frame)
    frame->setEnabled(true);
  // Focus goes to the canvas only when there is a drawing to work in.
  if (!document->GetKrDatabase().isNull())
  {
    showCanvas(document, true);
    restartTimer(document);
  }
  CKrSystemServices* hub = GetKrSystemServices();
  if (CKrUI* ui = hub ? hub->GetKrUI() : nullptr)
    ui->SwitchViewTilesItemToolbar();
}
