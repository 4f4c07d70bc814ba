// Operations of the commands library that the application calls.
#pragma once

#include <kernel/KrString.h>

class CKrDocument;

// Writes the command history to the file, one record a line, formatted with
// the units formatter of the document's drawing; without a document the file
// is written empty. True when the file was written.
bool SaveHistory(CKrDocument* document, const CKrString& path);
