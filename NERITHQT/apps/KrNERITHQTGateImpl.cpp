#include "apps/KrNERITHQTGateImpl.h"

#include "reactors/KrEditorReactorImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>
#include <kernel/KrUserIO.h>

namespace
{
// Made during static initialisation, before main.
CKrNERITHQTGateImpl g_gate;

CKrUI* ui()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrUI() : nullptr;
}
}

CKrNERITHQTGateImpl::CKrNERITHQTGateImpl()
{
  SetKrNERITHQTGate(this);
}

CKrNERITHQTGateImpl& CKrNERITHQTGateImpl::Instance()
{
  return g_gate;
}

int CKrNERITHQTGateImpl::GetNoteEditor(OdEdCommandContext* context, OdSmartPtr<OdDbEntity>& note, int a, int b,
                                       const CKrString& text, std::vector<CKrTracker*>* trackers,
                                       const OdGePlane* plane, bool flag)
{
  CKrDocument* document = CKrEditorReactorImpl::DocumentOf(context);
  CKrUserIO* userIO = document ? document->GetKrUserIO() : nullptr;
  if (!userIO)
    return kKrResultError;
  return userIO->GetNoteEditor(note, a, b, text, trackers, plane, flag);
}

void CKrNERITHQTGateImpl::RestoreCurrentWorkspace()
{
  if (CKrUI* root = ui())
    root->RestoreCurrentWorkspace();
}

void CKrNERITHQTGateImpl::SaveState()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrUI* root = ui();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  // Without a current profile there is no store to save into.
  if (root && profile && profile->GetSettings())
    root->SaveState(profile->GetSettings());
}

int CKrNERITHQTGateImpl::GetImageMenuColumns(const CKrUIImageItem* item)
{
  return item ? item->GetColumns() : 0;
}

int CKrNERITHQTGateImpl::GetImageMenuRows(const CKrUIImageItem* item)
{
  return item ? item->GetRows() : 0;
}
