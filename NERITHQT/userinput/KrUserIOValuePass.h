// What the value prompts share: one wait pass with the keyword step, the
// messages and the initget checks.
#pragma once

#include "userinput/KrUserIOImpl.h"

#include <kernel/KrString.h>

#include <kit/ResBuf.h>

#include <vector>

class CKrUnitsFormatter;
class CKrTracker;

namespace KrUserIOValues
{
// The answer of one pass after the keyword step. type is the value type of
// the answer, or -5005 for a keyword (text holds its global name), or 5005
// for a text that is no keyword (text holds it without its terminator).
struct Answer
{
  int type = OdResBuf::kRtNone;
  OdResBufPtr value;
  CKrString text;
};

// Waits once and resolves a string answer against the prompt's keywords.
// A failed clarification gives an error answer, a cancelled one a cancel.
Answer Pass(CKrUserIOImpl& userIO, const CKrString& prompt, bool pressPicks, bool ignoreWhiteSpace,
            CKrTracker* tracker, std::vector<CKrTracker*>* trackers);

// Echoes what was typed.
void EchoText(CKrUserIOImpl& userIO, const CKrString& text);
// The echo of a cancel.
void EchoCancel(CKrUserIOImpl& userIO);
// A message to the command line.
void WriteMessage(CKrUserIOImpl& userIO, const CKrString& text);

CKrString Tr(const char* source);
// The message for a value the initget flags refuse: 0 integer, 1 real,
// 2 distance prompt; 5 points (the drawing's limits).
CKrString InitgetErrorPrompt(CKrUserIOImpl& userIO, int calledFunction);
// Whether the flags refuse the value (0x02 zero, 0x04 negative).
bool RefusedByFlags(int flags, double value);

// The database's formatter, or one with the default units.
const CKrUnitsFormatter& Units(CKrUserIOImpl& userIO);

// Whether the value is one of the number kinds.
bool IsNumber(int type);
bool IsPoint(int type);
// The number of a real or integer answer.
double NumberOf(const OdResBufPtr& value);
} // namespace KrUserIOValues
