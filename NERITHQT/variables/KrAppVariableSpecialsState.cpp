// Hand-written accessors of application-level variables that show or change
// the state of the application: the active document, the in-place edit of
// the active drawing, the workspace, the palettes and windows, the active
// drawing's view and action recorder. Each answers its "none" value while
// what it reads is missing.
#include "variables/KrVariableSpecialsSupport.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrActionRecorder.h>
#include <kernel/KrDisplayDevice.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHistoryStack.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrUI.h>

#include <histories/KrRefEditHistory.h>

#include <maker/KrObjectAnnotationContext.h>

#include <QWidget>

#include <memory>

using namespace KrVariableSpecials;

KR_SPECIAL_GET(ACTDB, short)
{
  CKrDocumentManager* manager = documents();
  CKrDocument* active = manager && manager->GetDocumentCount() > 0 ? manager->GetActiveDocument() : nullptr;
  return active ? short(active->GetKrNumber()) : short(-1);
}

KR_SPECIAL_SET(ACTDB, short)
{
  CKrDocumentManager* manager = documents();
  if (!manager || manager->GetDocumentCount() == 0)
    return false;
  CKrDocument* document = manager->GetDocumentByKrNumber(OdUInt16(value));
  if (!document)
    return false;
  fireWillChange(name);
  manager->SetActiveDocument(document);
  if (out)
    *out = value;
  holder->m_value = value;
  fireChanged(name);
  return true;
}

namespace
{
// The in-place edit history of the active drawing; null without one.
CKrRefEditHistory* refEditHistory()
{
  OdSmartPtr<CKrDatabase> drawing = activeDrawing();
  CKrDatabaseHistory* histories = drawing.isNull() ? nullptr : drawing->GetDatabaseHistory();
  CKrHistoryStack* stack = histories ? histories->Get(CKrString(L"REFEDIT")) : nullptr;
  return dynamic_cast<CKrRefEditHistory*>(stack);
}
}

KR_SPECIAL_GET(REFEDITNAME, OdString)
{
  CKrRefEditHistory* history = refEditHistory();
  return history ? history->GetREFEDITNAME() : OdString();
}

KR_SPECIAL_SET(REFEDITNAME, OdString)
{
  CKrRefEditHistory* history = refEditHistory();
  if (!history)
    return false;
  fireWillChange(name);
  history->SetREFEDITNAME(value);
  fireChanged(name);
  return true;
}

KR_SPECIAL_GET(BEDITNAME, OdString)
{
  CKrRefEditHistory* history = refEditHistory();
  return history ? history->GetBEDITNAME() : OdString();
}

KR_SPECIAL_SET(BEDITNAME, OdString)
{
  CKrRefEditHistory* history = refEditHistory();
  if (!history)
    return false;
  history->SetBEDITNAME(value);
  return true;
}

KR_SPECIAL_GET(WSCURRENT, OdString)
{
  CKrUI* root = ui();
  CKrUIWorkspace* current = root ? root->GetCurrentWorkspace() : nullptr;
  return current ? current->GetName().toOdString() : OdString();
}

KR_SPECIAL_SET(WSCURRENT, OdString)
{
  CKrUI* root = ui();
  CKrUIWorkspace* current = root ? root->GetCurrentWorkspace() : nullptr;
  if (!current)
    return false;
  const CKrString wanted(value);
  if (current->GetName().equalNoCase(wanted))
    return true;
  std::unique_ptr<CKrUIWorkspaceIterator> workspaces(root->CreateWorkspaceIterator());
  for (; workspaces && !workspaces->Done(); workspaces->Next())
  {
    CKrUIWorkspace* workspace = workspaces->GetItem();
    if (!workspace || !workspace->GetName().equalNoCase(wanted))
      continue;
    fireWillChange(name);
    root->SetCurrentWorkspace(workspace);
    root->Update(false);
    fireChanged(name);
    return true;
  }
  return false;
}

KR_SPECIAL_GET(CLEANSCREENSTATE, short)
{
  CKrUI* root = ui();
  return root && root->GetCleanScreenState() ? 1 : 0;
}

KR_SPECIAL_GET(DIMANNO, short)
{
  CKrDocumentManager* manager = documents();
  CKrDocument* active = manager ? manager->GetActiveDocument() : nullptr;
  OdSmartPtr<CKrDatabase> drawing = active ? active->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  if (drawing.isNull())
    return 0;
  return CKrObjectAnnotationContext::IsAnnotative(drawing->getDIMSTYLE()) ? 1 : 0;
}

namespace
{
// Shown as a window of its own (floating), or docked and on top.
bool dockShown(CKrDockWidget* dock)
{
  QWidget* widget = dock ? dock->GetQWidget() : nullptr;
  if (!widget || !widget->isVisible())
    return false;
  return widget->isWindow() || dock->IsOnTop();
}

// 1 while a dock of the design resources is shown.
short designResourcesShown()
{
  CKrMainFrame* frame = mainFrame();
  if (!frame)
    return 0;
  for (CKrDockWidget* dock : frame->GetDockWidgetList())
  {
    QWidget* widget = dock ? dock->GetQWidget() : nullptr;
    if (widget && widget->isVisible() &&
        dock->GetObjectName().toQString().compare(QLatin1String("Design Resources"), Qt::CaseInsensitive) == 0)
      return 1;
  }
  return 0;
}

CKrDisplayDevice* activeDisplayDevice()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrDisplayDevice() : nullptr;
}
}

KR_SPECIAL_GET(OPMSTATE, short)
{
  CKrMainFrame* frame = mainFrame();
  return frame && dockShown(frame->GetPropertiesDock()) ? 1 : 0;
}

KR_SPECIAL_GET(ADCSTATE, short) { return designResourcesShown(); }
KR_SPECIAL_GET(DRSTATE, short) { return designResourcesShown(); }

KR_SPECIAL_GET(CLISTATE, short)
{
  CKrMainFrame* frame = mainFrame();
  QWidget* commandLine = frame ? frame->GetCommandLine() : nullptr;
  return commandLine && commandLine->isVisible() ? 1 : 0;
}

KR_SPECIAL_GET(SCREENSIZE, OdGePoint2d)
{
  // Without an active document there is no drawing area: 0 by 0.
  CKrDisplayDevice* device = activeDisplayDevice();
  return device ? OdGePoint2d(double(device->GetWidth()), double(device->GetHeight())) : OdGePoint2d(0.0, 0.0);
}

KR_SPECIAL_GET(VPMAXIMIZEDSTATE, short)
{
  CKrDisplayDevice* device = activeDisplayDevice();
  return device && device->IsViewportMaximized() ? 1 : 0;
}

KR_SPECIAL_GET(ACTRECORDERSTATE, short)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrActionRecorder* recorder = document ? document->GetActionRecorder() : nullptr;
  if (!recorder)
    return 0;
  if (recorder->IsRecording())
    return 1;
  return recorder->IsPlaying() ? 2 : 0;
}
