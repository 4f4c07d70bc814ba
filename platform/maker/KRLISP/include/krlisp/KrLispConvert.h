// LISP values and the kit's result buffers, both ways.
#pragma once

#include "krlisp/KrLispValue.h"

#include <kit/ResBuf.h>

namespace KrLisp
{
class Interpreter;

// A value as the command entry and the prompts take it: integers as 16-bit
// (32-bit when larger), reals, strings, points of two or three numbers as
// 3-D points, nil and T; null for what has no such form.
OdResBufPtr ToResBuf(const Value& value);
Value FromResBuf(Interpreter& lisp, const OdResBuf* value);
} // namespace KrLisp
