/*
 * Looks up the services the main window needs and sends commands to the active drawing. Each
 * lookup starts again at the hub and keeps nothing between calls, so a changed profile or document
 * is seen at once. A null link in the chain ends it with null or with a neutral value, so callers
 * can ask before any document or profile exists. The preference readers build on Preferences(),
 * and the command senders and Write on ActiveDocument().
 */
#include "mainwindow/KrMainWindowSupport.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

#include <algorithm>

namespace KrMainWindowSupport
{
namespace
{
// Preferences() and Settings() both start here, so they refer to the same profile when called
// together; null without a hub, manager or current profile.
CKrProfile* currentProfile()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  return profiles ? profiles->ProfileGetCurrent() : nullptr;
}
} // namespace

CKrDocumentManager* Documents()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}

CKrDocument* ActiveDocument()
{
  CKrDocumentManager* documents = Documents();
  return documents ? documents->GetActiveDocument() : nullptr;
}

CKrHostAppServices* HostApp()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

CKrPreferences* Preferences()
{
  CKrProfile* profile = currentProfile();
  return profile ? profile->GetPreferences() : nullptr;
}

CKrSettings* Settings()
{
  CKrProfile* profile = currentProfile();
  return profile ? profile->GetSettings() : nullptr;
}

bool TopLevelModePreference()
{
  CKrPreferences* preferences = Preferences();
  CKrPreferencesSystem* system = preferences ? preferences->System() : nullptr;
  return system && system->GetTopLevelMode();
}

int OptionsToolbarModePreference()
{
  CKrPreferences* preferences = Preferences();
  CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  return display ? display->GetOptionsToolbarMode() : 0;
}

// The fallback is 3 lines, and the outer max raises a stored 0 or negative value to 1, so callers
// can multiply by the result.
int DockedVisibleLinesPreference()
{
  CKrPreferences* preferences = Preferences();
  CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  return std::max(1, display ? display->GetDockedVisibleLines() : 3);
}

bool DisplayOptionToolbarPreference()
{
  CKrPreferences* preferences = Preferences();
  CKrPreferencesDisplay* display = preferences ? preferences->Display() : nullptr;
  return display && display->GetDisplayOptionToolbar();
}

short FileTabState()
{
  CKrHostAppServices* host = HostApp();
  return host ? host->getFILETABSTATE() : 0;
}

// A null document counts as busy. With a command context its own answer decides; without one,
// being inside a command does. A modeless operation makes the document busy in both cases.
bool IsQuiescent(CKrDocument* document)
{
  if (!document)
    return false;
  CKrCommandContext* context = document->GetKrCommandContext();
  const bool idle = context ? context->IsQuiescent() : !document->IsInsideCommand();
  return idle && !document->IsInsideModelessOperation();
}

void SendSwitchCommand(OdUInt16 number)
{
  CKrDocument* active = ActiveDocument();
  if (!active)
    return;
  CKrSystemServices::CKrExpressionParserData options;
  options.m_bHiddenCommandAllowed = true;
  // The string needs a name of its own: the argument list takes only its character pointer, which
  // must stay valid until the call returns.
  const CKrString text = CKrString().format(L"%i", int(number));
  KrSendCommand(true, active, &options, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString,
                L"_SETACTIVEDOCUMENT", OdResBuf::kRtString, L"_NU", OdResBuf::kRtString, text.c_str(),
                OdResBuf::kRtNone);
}

void SendCloseCommand()
{
  // Without an active document nothing is sent.
  if (CKrDocument* active = ActiveDocument())
    KrSendCommand(true, active, nullptr, OdResBuf::kRtCancel, OdResBuf::kRtCancel, OdResBuf::kRtString, L"_CLOSE",
                  OdResBuf::kRtNone);
}

void Write(const CKrString& text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->Write(text, ActiveDocument());
}
} // namespace KrMainWindowSupport
