// The command entry of the program: every command, answer and expression
// reaches a document through KrCommandEntry (installed behind the kernel's
// KrSendCommand), and the chains it takes are built by CreateRbCommandChain.
#pragma once

#include <kernel/KrSystemServices.h>

#include <kit/ResBuf.h>

#include <cstdarg>

class CKrDocument;
class CKrExpressionParser;

// Builds the parser over the chain and either hands it to the prompt that
// waits in the document or runs it in the active execution context. A null
// chain gives a 5000 value; input that no waiting prompt can take gives -5001.
OdResBufPtr KrCommandEntry(bool plainParser, CKrDocument* document, const CKrExpressionParserData* options,
                           const OdResBufPtr& chain);

// Pairs of type code and value (see KrCreateRbCommandChain); null when empty.
OdResBufPtr CreateRbCommandChain(int firstType, va_list args);
OdResBufPtr CreateRbCommandChain(int firstType, ...);

// The parser flags of a data record, in the order the entry sets them.
void KrApplyParserData(CKrExpressionParser* parser, const CKrExpressionParserData& data);
