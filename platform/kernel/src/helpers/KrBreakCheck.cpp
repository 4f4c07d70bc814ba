/*
 * Tells long-running work whether the user has asked to stop, as a result or as an exception.
 */
#include <kernel/KrBreakCheck.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrLISPKernel.h>

bool KrBreakRequested()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  // Without a document or LISP processor, no break is reported.
  CKrLISPKernel* lisp = document != nullptr ? document->GetLISPProcessor() : nullptr;
  return lisp != nullptr && lisp->UserBreak();
}

void KrPollBreak(void*)
{
  if (KrBreakRequested())
    throw CKrBreakOff();
}
