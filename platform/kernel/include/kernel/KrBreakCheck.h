// The break check of a long computation that runs outside a LISP evaluation
// (a wildcard match of a C program or of a selection filter): the same check
// as LISP's own, the active document's LISP processor telling whether the
// user asked to break off (Esc) or the program is ending.
#pragma once

// Thrown by KrPollBreak.
struct CKrBreakOff
{
};

// Whether a break was asked for; false without an active document.
bool KrBreakRequested();
// A check for the kit's matching (odutWcMatch): throws CKrBreakOff when a
// break was asked for; the argument is not used.
void KrPollBreak(void*);
