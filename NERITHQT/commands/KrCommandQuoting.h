// Texts that put a value into a LISP expression or onto the command line
// so that it arrives as one value, whatever characters it holds.
#pragma once

#include <kernel/KrString.h>

// A LISP string literal: the text in double quotes, with backslash, double
// quote, line feed, carriage return and tab written as \\ \" \n \r \t.
// Other characters (also those beyond ASCII) stay as they are.
CKrString KrQuoteLispString(const CKrString& text);

// A value the command line takes as one token. A text without blanks,
// double quotes, semicolons or control characters (and not empty) stays as
// it is; any other is put in double quotes, with the escapes of
// KrQuoteLispString inside them (a control character without a short
// escape as \xHH).
CKrString KrQuoteCommandLineValue(const CKrString& text);
