// Reactors of a database: told about the events of all its objects and of
// its header. Every notice does nothing unless overridden.
#pragma once

#include <kit/DbObjectId.h>
#include <kit/RxObject.h>

class OdDbObject;

class KIT_EXPORT OdDbDatabaseReactor : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbDatabaseReactor);

public:
  // An object was added to the database.
  virtual void objectAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
  // Undo took an added object out again; redo put it back.
  virtual void objectUnAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
  virtual void objectReAppended(const OdDbDatabase* pDb, const OdDbObject* pObject);
  // An object is about to be changed for the first time since it was opened.
  virtual void objectOpenedForModify(const OdDbDatabase* pDb, const OdDbObject* pObject);
  // An object was changed; sent when it is closed.
  virtual void objectModified(const OdDbDatabase* pDb, const OdDbObject* pObject);
  // An object was erased (erased true) or unerased (false).
  virtual void objectErased(const OdDbDatabase* pDb, const OdDbObject* pObject, bool erased = true);
  virtual void headerSysVarWillChange(const OdDbDatabase* pDb, const OdString& name);
  virtual void headerSysVarChanged(const OdDbDatabase* pDb, const OdString& name);
  virtual void proxyResurrectionCompleted(const OdDbDatabase* pDb, const OdString& appName,
                                          OdDbObjectIdArray& objectIds);
  // The database is being destroyed.
  virtual void goodbye(const OdDbDatabase* pDb);
};
typedef OdSmartPtr<OdDbDatabaseReactor> OdDbDatabaseReactorPtr;
