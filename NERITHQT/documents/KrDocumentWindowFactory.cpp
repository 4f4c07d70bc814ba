/*
 * Hands each document its window: a custom factory is used if one is set, otherwise the standard
 * window is created after it learns how to look up the name of a reference edited in place.
 */
#include "documents/KrDocumentWindowFactory.h"

#include "documents/KrDocumentWindowImpl.h"
#include "histories/KrRefEditHistory.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrHistoryStack.h>

namespace
{
KrDocumentWindowFactoryFn s_factory = nullptr;

// The name of the reference edited in place, from the drawing's history.
CKrString refEditName(CKrDatabase* database)
{
  CKrDatabaseHistory* history = database ? database->GetDatabaseHistory() : nullptr;
  // A history of another type makes the cast null, which gives an empty name.
  auto* refEdit = history ? dynamic_cast<CKrRefEditHistory*>(history->Get(L"REFEDIT")) : nullptr;
  return refEdit ? CKrString(refEdit->GetREFEDITNAME()) : CKrString();
}
} // namespace

void SetKrDocumentWindowFactory(KrDocumentWindowFactoryFn factory) { s_factory = factory; }

KrDocumentWindowFactoryFn GetKrDocumentWindowFactory() { return s_factory; }

CKrDocumentWindow* KrCreateDocumentWindow(CKrDocument* document)
{
  if (s_factory)
    return s_factory(document);
  // Set before Create, so the name is available to the window's first title.
  CKrDocumentWindowImpl::SetRefEditNameSource(&refEditName);
  return CKrDocumentWindowImpl::Create(document);
}
