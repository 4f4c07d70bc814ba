// Helpers of the symbol-table tests: a plain entity and state snapshots.
#pragma once

#include <kit/DbBlockTable.h>
#include <kit/DbDatabase.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbEntity.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbMemoryFiler.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewportTable.h>

#include <string>
#include <vector>

// An entity with one value of its own.
class TablesTestEntity : public OdDbEntity
{
public:
  ODDB_DECLARE_MEMBERS(TablesTestEntity);
  double value() const { assertReadEnabled(); return m_value; }
  void setValue(double v) { assertWriteEnabled(); m_value = v; }
  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  TablesTestEntity() = default;

private:
  double m_value = 0.0;
};
typedef OdSmartPtr<TablesTestEntity> TablesTestEntityPtr;

// A new database with the content of a new drawing.
OdDbDatabasePtr newDrawing();
// The whole state of an object (erased flag and its filing for undo).
std::string stateOf(const OdDbObjectId& id);
// The state of an object not in a database, filed as the given filer type.
std::string filedAs(const OdDbObject* pObject, OdDb::FilerType type, OdDbDatabase* pDb = nullptr);
// Adds a record of the name to the table and returns its id.
OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* pRecord, const OdString& name);
// The names of the records an iterator visits.
std::vector<std::string> namesOf(OdDbSymbolTableIterator* pIt, bool forward = true, bool skipDeleted = true);
std::string narrow(const OdString& s);
