// The one entry through which commands reach a document.
#pragma once

#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

class CKrDocument;

// plainParser: macro symbols are ignored. options may be null (defaults).
// The chain ends with a value of type 5000. The result's type is the outcome:
// 5100 normal, 5000 none, -5001 error (also when nothing took the command),
// -5002 cancel.
OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          const OdResBufPtr& chain);
// Pairs of type and value ended by 5000: -5002 has no value; 5005 takes a
// const wchar_t*, 5003 and 5010 an int, 5001 a double. Another type fails
// with -5001.
OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          int firstType, ...);

// Command processing installs its entry here; without one the chain goes to
// the hub's SendStringToExecute for the document.
typedef OdResBufPtr (*KrCommandEntryFn)(bool plainParser, CKrDocument* document,
                                        const CKrExpressionParserData* options, const OdResBufPtr& chain);
void SetKrCommandEntry(KrCommandEntryFn entry);
KrCommandEntryFn GetKrCommandEntry();
