/*
 * Gives the table tests an entity that reads and writes one real as group 40, and turns objects
 * into strings that can be compared with ==. stateOf opens an object and lets filedAs run its
 * dxfOut into a memory filer; addRecord and namesOf wrap adding to a table and walking through
 * one.
 */
#include "TablesTestUtil.h"

ODDB_DEFINE_MEMBERS(TablesTestEntity, OdDbEntity, L"TablesTestEntity", L"TABLESTESTENTITY", L"")

OdResult TablesTestEntity::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"TablesTestEntity"))
    return eBadDxfSequence;
  // Codes other than 40 are passed over; without a 40, m_value keeps its earlier value.
  while (!pFiler->atEOF())
    if (pFiler->nextItem() == 40)
      m_value = pFiler->rdDouble();
  return eOk;
}

void TablesTestEntity::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"TablesTestEntity");
  pFiler->wrDouble(40, m_value);
}

OdDbDatabasePtr newDrawing()
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->createDefaultSymbolTables();
  return db;
}

std::string stateOf(const OdDbObjectId& id)
{
  std::string state(1, id.isErased() ? 'E' : '-');
  // The second argument opens erased objects too, so their data follows the 'E'.
  OdDbObjectPtr p = id.openObject(OdDb::kForRead, true);
  if (p.isNull())
    return state + "<none>";
  return state + filedAs(p, OdDb::kUndoFiler, id.database());
}

std::string filedAs(const OdDbObject* pObject, OdDb::FilerType type, OdDbDatabase* pDb)
{
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(pDb, type);
  pObject->dxfOut(filer);
  return filer->data();
}

OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* pRecord, const OdString& name)
{
  OdDbSymbolTablePtr pTable = tableId.safeOpenObject(OdDb::kForWrite);
  pRecord->setName(name);
  return pTable->add(pRecord);
}

std::string narrow(const OdString& s)
{
  std::string out;
  // Each character is cut to one char, so names must be ASCII.
  for (int i = 0; i < s.getLength(); ++i)
    out += char(s.getAt(i));
  return out;
}

std::vector<std::string> namesOf(OdDbSymbolTableIterator* pIt, bool forward, bool skipDeleted)
{
  std::vector<std::string> names;
  for (pIt->start(forward, skipDeleted); !pIt->done(); pIt->step(forward, skipDeleted))
    names.push_back(narrow(pIt->getRecord(OdDb::kForRead, true)->getName()));
  return names;
}
