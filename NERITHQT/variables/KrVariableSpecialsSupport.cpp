/*
 * Walks from the hub down to the service, profile part or drawing that a special accessor needs.
 * The path is walked again on each call and no pointer is kept here, so a caller works with what
 * the hub answers at that moment. The file locations and the drafting preferences both start from
 * currentProfile(). An accessor reports to the user through tell and to the editor reactors
 * through the two fire functions, one before its change and one after.
 */
#include "variables/KrVariableSpecialsSupport.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <kit/EditorImpl.h>

#include <QCoreApplication>
#include <QString>

namespace KrVariableSpecials
{
CKrHostAppServices* host()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

CKrDocumentManager* documents()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}

int openDocuments()
{
  CKrDocumentManager* manager = documents();
  return manager ? manager->GetDocumentCount() : 0;
}

CKrProfile* currentProfile()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  return profiles ? profiles->ProfileGetCurrent() : nullptr;
}

CKrSystemFiles* currentFileLocations()
{
  CKrProfile* profile = currentProfile();
  return profile ? profile->GetSystemFiles() : nullptr;
}

CKrPreferencesDrafting* currentDrafting()
{
  CKrProfile* profile = currentProfile();
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Drafting() : nullptr;
}

CKrUI* ui()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrUI() : nullptr;
}

CKrMainFrame* mainFrame()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetMainFrame() : nullptr;
}

OdSmartPtr<CKrDatabase> activeDrawing()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
}

void tell(const char* text) { tell(text, QString()); }

void tell(const char* text, const QString& arg)
{
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub)
    return;
  // The lookup needs the source text with its %1 still in place; a line already filled in would
  // match no translation.
  QString line = QCoreApplication::translate("CKrVariableImpl", text);
  // QString::arg logs a warning when the text has no marker, so plain lines skip it.
  if (line.contains(QLatin1String("%1")))
    line = line.arg(arg);
  hub->WriteLine(CKrString(line), ACTIVE_DOCUMENT());
}

namespace
{
OdSmartPtr<OdRxEventImpl> editor()
{
  OdEditorPtr any = odedEditor();
  return any.isNull() ? OdSmartPtr<OdRxEventImpl>() : OdRxEventImpl::cast(any.get());
}
}

// For setters that change a value without set_impl, which sends both notices itself; using both
// ways would announce one change twice.
void fireWillChange(const CKrString& name)
{
  if (OdSmartPtr<OdRxEventImpl> events = editor())
    events->fire_sysVarWillChange(nullptr, name.toOdString());
}

void fireChanged(const CKrString& name)
{
  if (OdSmartPtr<OdRxEventImpl> events = editor())
    events->fire_sysVarChanged(nullptr, name.toOdString());
}
}
