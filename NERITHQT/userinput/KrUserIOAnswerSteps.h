// The answer steps the value prompts take alike: the answers that end every
// prompt, a typed text no value is read from, and the checks of a number.
#pragma once

#include "userinput/KrUserIOValuePass.h"

template <class T>
class CKrRange;

namespace KrUserIOValues
{
// Ends the prompt on a keyword (echoed, its global name the user input), a
// cancel or an error, with its code; false for any other answer.
bool EndsOnCommonAnswer(CKrUserIOImpl& userIO, const Answer& answer, int& code);

// A typed text no value is read from: 5100 where the default answers an empty
// one, -5005 where the flags end the prompt (an empty text unless 0x01 asks
// for input, any text under 0x80), 0 where it is refused.
int UnreadTextCode(int flags, const CKrString& text, bool hasDefault);

// The message for a real outside the range.
CKrString RealRangeMessage(CKrUserIOImpl& userIO, const CKrRange<double>& range);

// Whether a read number stands: the initget flags (the message of
// calledFunction) and the range, when given, may refuse it with a message.
bool RealStands(CKrUserIOImpl& userIO, int flags, double value, int calledFunction, const CKrRange<double>* range);
bool IntegerStands(CKrUserIOImpl& userIO, int flags, int value, const CKrRange<int>* range);
} // namespace KrUserIOValues
