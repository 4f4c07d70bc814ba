// Notices of LISP evaluations, heard by the editor's reactors that answer it.
#pragma once

#include <kit/RxObject.h>

class OdEdCommandContext;

// Every notice does nothing unless overridden.
class KIT_EXPORT OdEdLispEngineReactor : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdEdLispEngineReactor);

public:
  virtual void lispWillStart(OdEdCommandContext* pCmdCtx, const OdString& expression);
  virtual void lispEnded(OdEdCommandContext* pCmdCtx);
  virtual void lispCancelled(OdEdCommandContext* pCmdCtx);
};
typedef OdSmartPtr<OdEdLispEngineReactor> OdEdLispEngineReactorPtr;
