// The one entry through which commands reach a document, and what a command
// run through it finds in its context: the document and its input values.
#pragma once

#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

#include <cstdarg>

class CKrDocument;
class OdEdCommandContext;

// plainParser: macro symbols are ignored. options may be null (defaults).
// The chain ends with a value of type 5000. The result's type is the outcome:
// 5100 normal, 5000 none, -5001 error, -5002 cancel.
OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          const OdResBufPtr& chain);
// Pairs of type and value as KrCreateRbCommandChain reads them.
OdResBufPtr KrSendCommand(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                          int firstType, ...);

// A chain from pairs of type code and value, ended by 0 or 5000; null when
// the list is empty. -5002 takes no value; 1000 and 5005 a const wchar_t*;
// 5003 an int (its low 16 bits are kept) and 5010 an int; 5001 a double;
// 5006 a const OdDbObjectId*; 5007 an OdRxObject* selection set; 5009 a
// const OdGePoint3d*. Any other code adds nothing and takes no value.
OdResBufPtr KrCreateRbCommandChain(int firstType, va_list args);

// Command processing installs its entry here; null puts back the direct one,
// which runs the chain's command through the kit's command stack: leading
// cancels are skipped, the first text names the command ("_", "." and "'"
// in front are dropped), the values after it are the command's input. A
// document without a drawing runs no command but DOCINIT.
typedef OdResBufPtr (*KrCommandEntryFn)(bool plainParser, CKrDocument* document,
                                        const CKrExpressionParserData* options, const OdResBufPtr& chain);
void SetKrCommandEntry(KrCommandEntryFn entry);

// While one lives, a command text sent to run now is all the input its run
// gets: the caller waits for the run and can type nothing, so a prompt that
// finds the text used up is cancelled instead of waiting.
class KrWholeInputScope
{
public:
  KrWholeInputScope();
  ~KrWholeInputScope();
  KrWholeInputScope(const KrWholeInputScope&) = delete;
  KrWholeInputScope& operator=(const KrWholeInputScope&) = delete;
  static bool IsActive();
};
KrCommandEntryFn GetKrCommandEntry();
OdResBufPtr KrRunCommandDirectly(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                                 const OdResBufPtr& chain);

// The document a command runs in: the one the entry was given, else the active one.
CKrDocument* KrCommandDocument(OdEdCommandContext* context);
// The next input value of the running command (taken off its input), or null.
OdResBufPtr KrCommandNextValue(OdEdCommandContext* context);
// The input values that KrCommandNextValue hands out (null: none), and what is left of them.
void KrSetCommandInput(OdEdCommandContext* context, const OdResBufPtr& input);
OdResBufPtr KrGetCommandInput(OdEdCommandContext* context);

// The name that the kit's command stack files for a typed command name.
OdString KrCommandGlobalName(const OdString& typedName);
