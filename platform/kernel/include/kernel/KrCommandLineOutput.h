// Where the command-line output of a document goes: command processing
// installs its writer, and the service hub's output passes every text to it
// that no main window takes.
#pragma once

#include <kernel/KrString.h>

class CKrDocument;

typedef void (*KrCommandLineOutputFn)(const CKrString& text, CKrDocument* document);
// Null drops the output.
void SetKrCommandLineOutput(KrCommandLineOutputFn output);
KrCommandLineOutputFn GetKrCommandLineOutput();

// Sees every text of the command line before it is written, wherever it goes
// (test drivers log it). Null for none.
void SetKrCommandLineObserver(KrCommandLineOutputFn observer);
KrCommandLineOutputFn GetKrCommandLineObserver();
