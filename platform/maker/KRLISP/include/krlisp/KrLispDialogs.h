// The dialog functions of LISP and what the interpreter hears of the
// document's dialogs.
#pragma once

namespace KrLisp
{
class Interpreter;

void DefineDialogFunctions(Interpreter& lisp);
// A dialog was made: it becomes the current one (the last made and not yet run).
void DialogCreated(Interpreter& lisp, void* dialog);
// The current dialog's run ended: the one made before it is current again.
void DialogStarted(Interpreter& lisp);
// Every dialog was ended.
void DialogsEnded(Interpreter& lisp);
// The interpreter is going: its dialogs are forgotten.
void ForgetDialogs(Interpreter& lisp);
} // namespace KrLisp
