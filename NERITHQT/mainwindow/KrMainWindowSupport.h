// What the main window and its parts ask of the hub: the documents, the
// current profile's preferences and settings, the application variables,
// and the command lists that switch or close drawings.
#pragma once

#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

class CKrDocument;
class CKrDocumentManager;
class CKrHostAppServices;
class CKrPreferences;
class CKrSettings;

namespace KrMainWindowSupport
{
CKrDocumentManager* Documents();
CKrDocument* ActiveDocument();
CKrHostAppServices* HostApp();
CKrPreferences* Preferences();
CKrSettings* Settings();
// The system preference for top-level drawing windows; false without a profile.
bool TopLevelModePreference();
// The display preference for the option toolbar: 1 puts it alone into a floating window; 0 without a profile.
int OptionsToolbarModePreference();
// The display preferences of the docked command window's height in lines
// (at least 1) and of showing the option toolbar.
int DockedVisibleLinesPreference();
bool DisplayOptionToolbarPreference();
// FILETABSTATE, 0 without the host services.
short FileTabState();
// The active document is not busy: no command, no modeless operation.
bool IsQuiescent(CKrDocument* document);
// Cancel, cancel, "_SETACTIVEDOCUMENT", "_NU" and the number, to the active document.
void SendSwitchCommand(OdUInt16 number);
// Cancel, cancel, "_CLOSE", to the active document.
void SendCloseCommand();
// Writes the text to the command line of the active document.
void Write(const CKrString& text);
} // namespace KrMainWindowSupport
