// Entity lists: LISP association lists of group codes and values, and the
// flat group-coded lists of the C-level interface, both ways. Points are
// (code x y z), names entity-name values, extended data one -3 element
// holding the applications: (-3 ("APP" (1000 . "text") ...) ...).
#pragma once

#include "krlisp/KrLispInterpreter.h"

#include <initializer_list>

class CKrAPI;
struct zpt_resbufW;

namespace KrLisp
{
Value MakeEntityName(const std::uint64_t name[2]);
// The two words of an entity-name value; false for another value.
bool EntityNameOf(const Value& value, std::uint64_t name[2]);

// The pairs of a flat list; nil for a null list.
Value FromEntityList(CKrAPI& api, const zpt_resbufW* list);
// A flat list of the pairs, each value taken as the kind of its code asks
// (an integer where a real is due, two coordinates for a point). False, with
// *bad the offending pair, for a value that does not fit its code, a
// malformed pair or no memory; *list is null then.
bool ToEntityList(CKrAPI& api, const Value& pairs, zpt_resbufW** list, Value* bad);
// Releases the lists given to a call of the interface and keeps the error
// number (ERRNO) the call left, which the interface's release sets to 0.
void ReleaseKeepingErrno(Interpreter& l, CKrAPI& api, std::initializer_list<zpt_resbufW*> lists);
} // namespace KrLisp
