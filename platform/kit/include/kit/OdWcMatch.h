// Wildcard matching with a check of a long match, and the steps of one
// alternative for matchers whose elements differ from the kit's.
#pragma once

#include <kit/OdString.h>

// The match of odutWcMatch (noCase: of odutWcMatchNoCase) in at most text
// times pattern steps: check(context) is called every some thousand steps,
// and may throw to end the match.
KIT_EXPORT bool odutWcMatch(const OdString& text, const OdString& pattern, bool noCase, void (*check)(void*),
                            void* context);

// One element of a wildcard pattern (anything but '*'): whether the element
// at p takes the character c; *next is set to the element after it.
typedef bool (*OdWcElementTest)(const wchar_t* p, const wchar_t* pEnd, wchar_t c, bool noCase, const wchar_t** next);

// Matches the whole text against one alternative [p, pEnd) of a pattern in
// which '*' takes any run of characters and every other element, as the test
// tells, one; in at most text times pattern steps, with the check as above.
KIT_EXPORT bool odutWcMatchAlternative(const wchar_t* text, const wchar_t* p, const wchar_t* pEnd,
                                       OdWcElementTest takes, bool noCase, void (*check)(void*) = nullptr,
                                       void* context = nullptr);
