/*
 * Looks up the hub's objects for the status bar and sends text and macros to the active document.
 * The lookups test the pointers on their way and end in null, a null id or 0 when something is
 * absent, so callers check one result instead of a whole chain. Nothing is cached here, so each
 * call follows the document that is active at that moment.
 */
#include "statusbar/KrStatusBarSupport.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <kit/DbLayout.h>
#include <kit/DbViewport.h>

namespace KrStatusBarSupport
{
CKrDocument* ActiveDocument() { return GetKrSystemServices() ? ACTIVE_DOCUMENT() : nullptr; }

CKrDatabase* ActiveDatabase()
{
  CKrDocument* document = ActiveDocument();
  // The raw pointer carries no reference of its own, so it is meant for use at once and not for
  // keeping.
  return document ? document->GetKrDatabase().get() : nullptr;
}

CKrHostAppServices* HostApp()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

CKrPreferencesDisplay* Display()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles ? profiles->ProfileGetCurrent() : nullptr;
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

int DocumentCount()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr;
  return documents ? documents->GetDocumentCount() : 0;
}

void Write(const CKrString& text, CKrDocument* document)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->Write(text, document);
}

void SendMacro(const wchar_t* macro)
{
  if (CKrDocument* document = ActiveDocument())
    KrSendCommand(false, document, nullptr, OdResBuf::kRtRawText, macro, OdResBuf::kRtNone);
}

bool SheetModelSpaceActive(CKrDatabase* database)
{
  // TILEMODE is 0 on a sheet, so a drawing showing its model layout gives false here, as does a
  // null drawing.
  return database && !database->getTILEMODE() && CKrUtils::IsModelModeActive(database);
}

OdDbObjectId ActiveViewportId(CKrDatabase* database)
{
  if (!SheetModelSpaceActive(database))
    return OdDbObjectId::kNull;
  const OdInt16 number = database->getCVPORT();
  try
  {
    // Finds the entity by its number: with CVPORT at 3, the viewport of the active layout whose
    // number() is 3. No match and an OdError both give the null id.
    for (OdDbObjectIteratorPtr it = oddbNewViewportsActivityIterator(database->getActiveLayoutBTRId()); !it->done();
         it->step())
    {
      OdDbViewportPtr viewport = OdDbViewport::cast(it->objectId().openObject().get());
      if (!viewport.isNull() && viewport->number() == number)
        return it->objectId();
    }
  }
  catch (const OdError&)
  {
  }
  return OdDbObjectId::kNull;
}
} // namespace KrStatusBarSupport
