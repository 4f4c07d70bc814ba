// The one entry through which commands reach a document, and what a command
// run through it finds in its context: the document and its input values.
#pragma once

#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

class CKrDocument;
class OdEdCommandContext;

// plainParser: macro symbols are ignored. options may be null (defaults).
// The chain ends with a value of type 5000. The result's type is the outcome:
// 5100 normal, 5000 none, -5001 error, -5002 cancel.
OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          const OdResBufPtr& chain);
// Pairs of type and value ended by 5000: -5002 has no value; 5005 takes a
// const wchar_t*, 5003 and 5010 an int, 5001 a double.
OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          int firstType, ...);

// Command processing installs its entry here; null puts back the direct one,
// which runs the chain's command through the kit's command stack: leading
// cancels are skipped, the first text names the command ("_", "." and "'"
// in front are dropped), the values after it are the command's input. A
// document without a drawing runs no command but DOCINIT.
typedef OdResBufPtr (*KrCommandEntryFn)(bool plainParser, CKrDocument* document,
                                        const CKrExpressionParserData* options, const OdResBufPtr& chain);
void SetKrCommandEntry(KrCommandEntryFn entry);
KrCommandEntryFn GetKrCommandEntry();
OdResBufPtr KrRunCommandDirectly(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                                 const OdResBufPtr& chain);

// The document a command runs in: the one the entry was given, else the active one.
CKrDocument* KrCommandDocument(OdEdCommandContext* context);
// The next input value of the running command (taken off its input), or null.
OdResBufPtr KrCommandNextValue(OdEdCommandContext* context);

// The name that the kit's command stack files for a typed command name.
OdString KrCommandGlobalName(const OdString& typedName);
