// What the hand-written accessors of application-level variables reach:
// the hub's services, the current profile, the active document and drawing,
// the command line and the editor's notices. Every link may be missing (no
// hub, no profile, no document); each function then answers null or does
// nothing.
#pragma once

#include "variables/KrVariableImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrString.h>

class CKrDocument;
class CKrDocumentManager;
class CKrHostAppServices;
class CKrMainFrame;
class CKrPreferencesDrafting;
class CKrProfile;
class CKrSystemFiles;
class CKrUI;
class QString;

namespace KrVariableSpecials
{
CKrHostAppServices* host();
CKrDocumentManager* documents();
int openDocuments();
CKrProfile* currentProfile();
CKrSystemFiles* currentFileLocations();
CKrPreferencesDrafting* currentDrafting();
CKrUI* ui();
CKrMainFrame* mainFrame();
// The active document's drawing; null without one.
OdSmartPtr<CKrDatabase> activeDrawing();

// One translated line on the active document's command line; %1, when the
// text has it, becomes arg.
void tell(const char* text);
void tell(const char* text, const QString& arg);

// The kit editor's notices of an application-level change (no database);
// nothing without an editor.
void fireWillChange(const CKrString& name);
void fireChanged(const CKrString& name);
}

// The heads of the definitions of the special accessors.
#define KR_SPECIAL_GET(NAME, T)                                                                                 \
  template <>                                                                                                   \
  T CKrVariableImpl::get<KrSysVarId::k##NAME, T>([[maybe_unused]] const CKrSysVariable<KrSysVarId::k##NAME, T>* holder)
#define KR_SPECIAL_SET(NAME, T)                                                                                 \
  template <>                                                                                                   \
  bool CKrVariableImpl::set<KrSysVarId::k##NAME, T>(                                                            \
      [[maybe_unused]] CKrSysVariable<KrSysVarId::k##NAME, T>* holder, [[maybe_unused]] T value,                \
      [[maybe_unused]] const CKrString& name, [[maybe_unused]] bool valid, [[maybe_unused]] T* out)
