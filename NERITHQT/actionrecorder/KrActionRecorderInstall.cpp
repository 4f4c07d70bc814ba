/*
 * Hands CKrDocumentImpl a factory whose lambda returns a new recorder bound to the owner passed
 * in.
 */
#include "actionrecorder/KrActionRecorderInstall.h"
#include "actionrecorder/KrActionRecorderImpl.h"

#include <documents/KrDocumentImpl.h>

void KrInstallActionRecorder()
{
  CKrDocumentImpl::SetActionRecorderFactory(
      [](CKrDocumentImpl* owner) -> CKrActionRecorder* { return new CKrActionRecorderImpl(owner); });
}
