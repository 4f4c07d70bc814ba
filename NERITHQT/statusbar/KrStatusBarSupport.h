// What the status bar and the function keys ask of the hub: the active
// document and drawing, the application variables and the command line.
#pragma once

#include <kernel/KrDatabase.h>
#include <kernel/KrString.h>

class CKrDocument;
class CKrHostAppServices;
class CKrPreferencesDisplay;

namespace KrStatusBarSupport
{
CKrDocument* ActiveDocument();
// The active document's drawing, or null.
CKrDatabase* ActiveDatabase();
CKrHostAppServices* HostApp();
// The current profile's display preferences, or null.
CKrPreferencesDisplay* Display();
// The number of open documents.
int DocumentCount();
void Write(const CKrString& text, CKrDocument* document);
// A menu macro (one raw text) to the active document.
void SendMacro(const wchar_t* macro);
// The sheet's viewport entity with the number CVPORT, when a viewport of a sheet is active.
OdDbObjectId ActiveViewportId(CKrDatabase* database);
// On a sheet with a viewport active (CVPORT above 1).
bool SheetModelSpaceActive(CKrDatabase* database);
} // namespace KrStatusBarSupport
