// Reactors of a database's transactions. Every notice does nothing unless overridden.
#pragma once

#include <kit/RxObject.h>

class OdDbDatabase;
class OdDbObject;

class KIT_EXPORT OdDbTransactionReactor : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbTransactionReactor);

public:
  virtual void transactionAboutToStart(OdDbDatabase* pDb);
  virtual void transactionStarted(OdDbDatabase* pDb);
  virtual void transactionAboutToEnd(OdDbDatabase* pDb);
  virtual void transactionEnded(OdDbDatabase* pDb);
  virtual void transactionAboutToAbort(OdDbDatabase* pDb);
  virtual void transactionAborted(OdDbDatabase* pDb);
  // endTransaction was called on the outermost transaction (before it ends).
  virtual void endCalledOnOutermostTransaction(OdDbDatabase* pDb);
  // Two objects exchanged their ids (swapIdWith): each now has the other's id.
  virtual void objectIdSwapped(const OdDbObject* pTransResObject, const OdDbObject* pOtherObject, OdDbDatabase* pDb);
};
typedef OdSmartPtr<OdDbTransactionReactor> OdDbTransactionReactorPtr;
