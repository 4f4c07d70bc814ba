// The reactor interfaces: every notice does nothing unless overridden.
#include <kit/DbDatabaseReactor.h>
#include <kit/DbObjectReactor.h>
#include <kit/DbTransaction.h>

// Run-time type members for the three interfaces, each a direct child of OdRxObject.
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbObjectReactor, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbDatabaseReactor, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbTransactionReactor, OdRxObject)

void OdDbObjectReactor::cancelled(const OdDbObject*) {}
// The empty bodies leave an override nothing to pass on to the base. When OdDbObjectImpl::notify
// sends a notice, a handler may add or remove reactors: the loop runs over a copy of the list, so
// one added meanwhile misses this notice and one removed is skipped.
void OdDbObjectReactor::copied(const OdDbObject*, const OdDbObject*) {}
void OdDbObjectReactor::erased(const OdDbObject*, bool) {}
void OdDbObjectReactor::goodbye(const OdDbObject*) {}
void OdDbObjectReactor::openedForModify(const OdDbObject*) {}
void OdDbObjectReactor::modified(const OdDbObject*) {}
void OdDbObjectReactor::modifiedGraphics(const OdDbObject*) {}
void OdDbObjectReactor::subObjModified(const OdDbObject*, const OdDbObject*) {}
void OdDbObjectReactor::modifyUndone(const OdDbObject*) {}
void OdDbObjectReactor::modifiedXData(const OdDbObject*) {}
void OdDbObjectReactor::unappended(const OdDbObject*) {}
void OdDbObjectReactor::reappended(const OdDbObject*) {}
// Gets the id and not the object, so a handler that wants the object has to open it.
void OdDbObjectReactor::objectClosed(const OdDbObjectId&) {}

// The database comes first in these notices, so one reactor can serve several databases and tell
// them apart.
void OdDbDatabaseReactor::objectAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectUnAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectReAppended(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectOpenedForModify(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectModified(const OdDbDatabase*, const OdDbObject*) {}
void OdDbDatabaseReactor::objectErased(const OdDbDatabase*, const OdDbObject*, bool) {}
// The name is the only detail passed: a handler that needs the old value has to read it here,
// before the change.
void OdDbDatabaseReactor::headerSysVarWillChange(const OdDbDatabase*, const OdString&) {}
void OdDbDatabaseReactor::headerSysVarChanged(const OdDbDatabase*, const OdString&) {}
// The id array is not const, so an override can alter the caller's list.
void OdDbDatabaseReactor::proxyResurrectionCompleted(const OdDbDatabase*, const OdString&, OdDbObjectIdArray&) {}
void OdDbDatabaseReactor::goodbye(const OdDbDatabase*) {}

void OdDbTransactionReactor::transactionAboutToStart(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionStarted(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionAboutToEnd(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionEnded(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionAboutToAbort(OdDbDatabase*) {}
void OdDbTransactionReactor::transactionAborted(OdDbDatabase*) {}
void OdDbTransactionReactor::endCalledOnOutermostTransaction(OdDbDatabase*) {}
// Unlike the database notices, this one takes the database last.
void OdDbTransactionReactor::objectIdSwapped(const OdDbObject*, const OdDbObject*, OdDbDatabase*) {}
