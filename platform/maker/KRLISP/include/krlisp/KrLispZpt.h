// LISP values and the C-level interface's lists, both ways.
#pragma once

#include "krlisp/KrLispInterpreter.h"

#include <vector>

class CKrAPI;
struct zpt_resbufW;

namespace KrLisp
{
// The values one after another as one list made with the interface's
// allocator: nil 5019, T 5021, integers 5003 (5010 beyond 16 bits), reals
// 5001, strings and symbols 5005, entity names 5006, lists of two or three
// reals points (5002, 5009), other lists between 5016 and 5017 (a dotted
// tail ends with 5018).
// False for a value without such a form (a function) or without memory;
// *list is then null.
bool ToZpt(CKrAPI& api, const Value* values, int count, zpt_resbufW** list);
// The values of a list, read back the same way; an element of a group code
// becomes the pair of the code and its value. False for an element the
// interpreter holds no value of (selection sets, binary chunks) or for an
// unclosed list.
bool FromZpt(Interpreter& lisp, CKrAPI& api, const zpt_resbufW* list, std::vector<Value>& values);
} // namespace KrLisp
