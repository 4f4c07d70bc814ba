// What the audit's checks share.
#pragma once

#include <kit/DbObject.h>

#include <map>
#include <set>

class OdDbAuditInfo;
class OdDbSymbolTable;

namespace OdDbAuditUtil
{
// While a database audit runs: what each container lists, filed once.
class Session
{
public:
  Session();
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;
  static Session* active();
  std::map<OdDbObjectId, std::set<OdDbObjectId>> m_listed;

private:
  Session* m_previous;
};

// The id for a report: its handle, marked when erased or without object.
OdString describe(const OdDbObjectId& id);
// The id names an object of the database that is not erased (of the class).
bool isLive(const OdDbObjectId& id, const OdDbDatabase* pDb);
bool isLiveOf(const OdDbObjectId& id, const OdDbDatabase* pDb, OdRxClass* pClass);
// One finding on the object.
void report(OdDbAuditInfo* pInfo, const OdDbObject* pObject, const OdString& value, const OdString& validation,
            const OdString& defaultValue, bool fixed);
// The symbol tables and the named-objects dictionary have no owner.
bool isRoot(const OdDbObject* pObject);
// The owner holds the id in its list of what it owns.
bool ownerLists(const OdDbObject* pOwner, const OdDbObjectId& id);
void noteListed(const OdDbObjectId& ownerId, const OdDbObjectId& id);
// The database's table for records of the record's class.
OdDbObjectId tableOfRecord(const OdDbObject* pRecord);
// base, or base$1, base$2, ...: a name the table does not give to another record.
OdString freeName(const OdString& base, const OdDbSymbolTable* pTable, const OdDbObjectId& self);
}
