/*
 * Empties the pick-first set after a command that ran on its own or from LISP, unless the command
 * keeps the set. Whenever there is a set, it is left in add mode.
 */
#include "reactors/KrGripUpdateReactorImpl.h"

#include "reactors/KrEditorReactorImpl.h"

#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrSelectionSet.h>

#include <kit/EdCommand.h>

void CKrGripUpdateReactorImpl::commandEnded(OdEdCommand* pCommand, OdEdCommandContext* pCmdCtx)
{
  CKrDocument* document = CKrEditorReactorImpl::DocumentOf(pCmdCtx);
  if (!document)
    return;
  CKrSelectionSet* pickfirst = document->GetKrMainSelectionSet();
  if (!pickfirst)
    return;
  CKrCommandContext* context = document->GetKrCommandContext();
  CKrCommandToken* token = context ? context->GetActiveCommandToken() : nullptr;
  const bool keeps = pCommand && (pCommand->flags() & OdEdCommand::kKeepPickset);
  if (token && token->IsStartMarked() && !keeps && !token->IsLISPRegisteredCommand())
  {
    // At depth 1 the command stands alone. Deeper down the set is cleared only while LISP is
    // active, so a command nested in another one leaves the selection alone.
    const int depth = context->GetCommandStackDepth();
    if (depth == 1 || (depth >= 2 && context->IsLISPActive()))
      pickfirst->Clear();
  }
  pickfirst->SetRemoveMode(false);
}
