#include "preferences/KrPreferencesDisplayImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>

KR_PREFERENCE_GROUP_DEFINE(CKrPreferencesDisplayImpl, KR_PREFERENCES_DISPLAY, "preferences_display")

namespace
{
CKrMainFrame* mainFrame()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetMainFrame() : nullptr;
}

// Calls the action on the window of every open drawing; the count is asked
// again after each drawing.
template <class Action>
void forEachDrawingWindow(Action action)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  if (!documents)
    return;
  for (OdUInt16 i = 0; i < documents->GetDocumentCount(); ++i)
  {
    CKrDocument* document = documents->GetDocumentByIndex(i);
    if (CKrDocumentWindow* window = document ? document->GetKrDocumentWindow() : nullptr)
      action(*window);
  }
}
}

void CKrPreferencesDisplayImpl::Apply()
{
  ApplyUseLargeToolbarsButtons();
  restyleCommandWindow();
}

void CKrPreferencesDisplayImpl::ApplyUseLargeToolbarsButtons()
{
  if (!mainFrame())
    return;
  if (CKrUI* ui = GetKrSystemServices()->GetKrUI())
    ui->UpdateToolbarsInternals();
}

void CKrPreferencesDisplayImpl::restyleCommandWindow()
{
  if (CKrMainFrame* frame = mainFrame())
    frame->UpdateCommandWindowPreferences();
}

void CKrPreferencesDisplayImpl::OnChanged(int index, bool changed)
{
  switch (index)
  {
    case kDisplayScrollBars:
    {
      const bool on = GetDisplayScrollBars();
      forEachDrawingWindow([on](CKrDocumentWindow& window) { window.ShowScrollBars(on); });
      break;
    }
    case kDisplayLayoutTabs:
    {
      const bool on = GetDisplayLayoutTabs();
      forEachDrawingWindow([on](CKrDocumentWindow& window) { window.ShowTabBar(on); });
      // The status bar shows its layout buttons exactly while the tabs are hidden.
      if (CKrMainFrame* frame = mainFrame())
        if (CKrStatusBar* statusBar = frame->GetStatusBar())
          statusBar->ShowLayoutButtons(!on);
      break;
    }
    case kUseLargeToolbarsButtons:
      if (changed)
        ApplyUseLargeToolbarsButtons();
      break;
    case kTextWinBackgrndColor:
    case kTextWinTextColor:
    case kTextFont:
    case kTextFontSize:
      if (changed)
        restyleCommandWindow();
      break;
    default: break;
  }
}
