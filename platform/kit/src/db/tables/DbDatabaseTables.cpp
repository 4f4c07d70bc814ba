// The database's symbol tables and the records every drawing has.
#include "../core/DbDatabaseImpl.h"

#include <kit/DbBlockTable.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewportTable.h>
#include <kit/OdError.h>

namespace
{
// The values are indexes into m_tableIds, and the loops below run from 0 to kNumTables, which
// therefore has to stay last. A new kind also needs its case in tableClass().
enum TableKind { kBlocks, kLayers, kLinetypes, kTextStyles, kDimStyles, kViews, kUcs, kViewports, kRegApps, kNumTables };

// Each value indexes both kWellKnown and the cache m_recordIds, so the order here and the order of
// the rows below must match.
enum WellKnown
{
  kModelSpace, kPaperSpace, kByLayer, kByBlock, kContinuous, kStandardText, kStandardDim, kLayerZero, kAcadApp,
  kActiveViewport
};

struct WellKnownRecord
{
  TableKind table;
  const wchar_t* name;
};

// Row n belongs to the WellKnown value n: kLayerZero is 7, and the row at index 7 names layer "0".
// The compiler does not notice two rows swapped.
const WellKnownRecord kWellKnown[] = {
  {kBlocks, L"*Model_Space"}, {kBlocks, L"*Paper_Space"}, {kLinetypes, L"ByLayer"}, {kLinetypes, L"ByBlock"},
  {kLinetypes, L"Continuous"}, {kTextStyles, L"Standard"}, {kDimStyles, L"Standard"}, {kLayers, L"0"},
  {kRegApps, L"ACAD"}, {kViewports, L"*Active"},
};

// The default case serves kRegApps, so a kind without a case of its own would pass for the
// registered application table.
OdRxClass* tableClass(int kind)
{
  switch (kind)
  {
  case kBlocks: return OdDbBlockTable::desc();
  case kLayers: return OdDbLayerTable::desc();
  case kLinetypes: return OdDbLinetypeTable::desc();
  case kTextStyles: return OdDbTextStyleTable::desc();
  case kDimStyles: return OdDbDimStyleTable::desc();
  case kViews: return OdDbViewTable::desc();
  case kUcs: return OdDbUCSTable::desc();
  case kViewports: return OdDbViewportTable::desc();
  default: return OdDbRegAppTable::desc();
  }
}

// An erased table is reported as null, the same as one that was never made;
// createDefaultSymbolTables() relies on this to replace it.
OdDbObjectId tableId(const OdDbDatabase* pDb, int kind)
{
  const OdDbObjectId id = pDb->impl()->m_tableIds[kind];
  return id.isErased() ? OdDbObjectId() : id;
}

// Finds a standard record by name once and keeps its id in the database's cache. An erased record
// is not returned but looked up again, so a new record of the same name is found.
OdDbObjectId wellKnownId(const OdDbDatabase* pDb, WellKnown which)
{
  OdDbObjectId& cached = pDb->impl()->m_recordIds[which];
  if (!cached.isNull() && !cached.isErased())
  {
    // The paper block's name passes between sheets' blocks when sheets go
    // (and back on undo), so the record found last must still carry it.
    if (which != kPaperSpace)
      return cached;
    OdDbObjectPtr record = cached.openObject(OdDb::kForRead);
    if (!record.isNull() &&
        static_cast<OdDbSymbolTableRecord*>(record.get())->getName().iCompare(kWellKnown[which].name) == 0)
      return cached;
  }
  // The slot is emptied before the search, and each early return hands back that null. A null
  // never counts as a hit, so the next call searches again and a record added in the meantime
  // turns up.
  cached = OdDbObjectId();
  const OdDbObjectId table = tableId(pDb, kWellKnown[which].table);
  if (table.isNull())
    return cached;
  OdDbObjectPtr p = table.openObject(OdDb::kForRead);
  if (p.isNull())
    return cached;
  cached = static_cast<OdDbSymbolTable*>(p.get())->getAt(OdString(kWellKnown[which].name));
  return cached;
}

// Adds a record of the given name, or returns null if the table has one already. Callers set
// properties only on a non-null result, so records that came with a drawing keep their values. The
// table itself must exist.
template <class Record>
OdSmartPtr<Record> addRecord(OdDbDatabase* pDb, int kind, const wchar_t* name)
{
  OdDbSymbolTablePtr pTable = tableId(pDb, kind).safeOpenObject(OdDb::kForWrite);
  if (pTable->has(OdString(name)))
    return OdSmartPtr<Record>();
  OdSmartPtr<Record> p = Record::createObject();
  p->setName(name);
  pTable->add(p);
  return p;
}
}

// Asks for the descriptor of every class used by the tables, bases first. The loop picks up a new
// table kind through tableClass(), but its record class needs a line of its own below.
void odDbInitSymbolTableClasses()
{
  OdDbSymbolTable::desc();
  OdDbSymbolTableRecord::desc();
  OdDbAbstractViewTableRecord::desc();
  for (int kind = 0; kind < kNumTables; ++kind)
    tableClass(kind);
  OdDbBlockTableRecord::desc();
  OdDbLayerTableRecord::desc();
  OdDbLinetypeTableRecord::desc();
  OdDbTextStyleTableRecord::desc();
  OdDbDimStyleTableRecord::desc();
  OdDbViewTableRecord::desc();
  OdDbUCSTableRecord::desc();
  OdDbViewportTableRecord::desc();
  OdDbRegAppTableRecord::desc();
  OdDbBlockBegin::desc();
  OdDbBlockEnd::desc();
}

OdDbObjectId OdDbDatabase::getBlockTableId() const { return tableId(this, kBlocks); }
OdDbObjectId OdDbDatabase::getLayerTableId() const { return tableId(this, kLayers); }
OdDbObjectId OdDbDatabase::getLinetypeTableId() const { return tableId(this, kLinetypes); }
OdDbObjectId OdDbDatabase::getTextStyleTableId() const { return tableId(this, kTextStyles); }
OdDbObjectId OdDbDatabase::getDimStyleTableId() const { return tableId(this, kDimStyles); }
OdDbObjectId OdDbDatabase::getViewTableId() const { return tableId(this, kViews); }
OdDbObjectId OdDbDatabase::getUCSTableId() const { return tableId(this, kUcs); }
OdDbObjectId OdDbDatabase::getViewportTableId() const { return tableId(this, kViewports); }
OdDbObjectId OdDbDatabase::getRegAppTableId() const { return tableId(this, kRegApps); }

OdDbObjectId OdDbDatabase::getModelSpaceId() const { return wellKnownId(this, kModelSpace); }
OdDbObjectId OdDbDatabase::getPaperSpaceId() const { return wellKnownId(this, kPaperSpace); }
OdDbObjectId OdDbDatabase::getLinetypeByLayerId() const { return wellKnownId(this, kByLayer); }
OdDbObjectId OdDbDatabase::getLinetypeByBlockId() const { return wellKnownId(this, kByBlock); }
OdDbObjectId OdDbDatabase::getLinetypeContinuousId() const { return wellKnownId(this, kContinuous); }
OdDbObjectId OdDbDatabase::getTextStyleStandardId() const { return wellKnownId(this, kStandardText); }
OdDbObjectId OdDbDatabase::getDimStyleStandardId() const { return wellKnownId(this, kStandardDim); }
OdDbObjectId OdDbDatabase::getLayerZeroId() const { return wellKnownId(this, kLayerZero); }
OdDbObjectId OdDbDatabase::getRegAppAcadId() const { return wellKnownId(this, kAcadApp); }
OdDbObjectId OdDbDatabase::getActiveViewportId() const { return wellKnownId(this, kActiveViewport); }

// Puts the id straight into the cache, where wellKnownId() finds it before it looks for "*Active".
// The choice lasts until the record is erased or the cache is emptied, so call this after the
// tables are set up.
void OdDbDatabase::setActiveViewportId(const OdDbObjectId& id)
{
  OdDbObjectPtr record = id.isNull() || id.database() != this ? OdDbObjectPtr() : id.openObject(OdDb::kForRead);
  if (record.isNull() || !record->isKindOf(OdDbViewportTableRecord::desc()))
    throw OdError(eWrongObjectType);
  impl()->m_recordIds[kActiveViewport] = id;
}

void OdDbDatabase::setSymbolTableId(const OdDbObjectId& id)
{
  if (id.isNull() || id.database() != this)
    throw OdError(eWrongObjectType);
  OdDbObjectPtr p = id.openObject(OdDb::kForRead);
  if (p.isNull())
    throw OdError(eWrongObjectType);
  // The class must match exactly; a table of a derived class fits no kind and ends in the throw.
  for (int kind = 0; kind < kNumTables; ++kind)
    if (p->isA() == tableClass(kind))
    {
      impl()->m_tableIds[kind] = id;
      // Every cached record may belong to a table that has just been replaced, so the whole cache
      // is emptied, not only the entries of this kind.
      for (OdDbObjectId& cached : impl()->m_recordIds)
        cached = OdDbObjectId();
      return;
    }
  throw OdError(eWrongObjectType);
}

// Fills in only what is absent, so it can run on an empty database or on one that already has some
// tables and records. All tables are made before the first record, since addRecord() opens them.
void OdDbDatabase::createDefaultSymbolTables()
{
  for (int kind = 0; kind < kNumTables; ++kind)
  {
    if (!tableId(this, kind).isNull())
      continue;
    OdDbObjectPtr pTable = tableClass(kind)->create();
    impl()->m_tableIds[kind] = addOdDbObject(OdDbObject::cast(pTable.get()));
  }

  addRecord<OdDbBlockTableRecord>(this, kBlocks, L"*Model_Space");
  addRecord<OdDbBlockTableRecord>(this, kBlocks, L"*Paper_Space");

  // Linetypes come before layers and text styles before dimension styles, because the later
  // records store the ids of the earlier ones.
  if (OdDbLinetypeTableRecordPtr p = addRecord<OdDbLinetypeTableRecord>(this, kLinetypes, L"ByBlock"))
    p->setPatternLength(0.0);
  addRecord<OdDbLinetypeTableRecord>(this, kLinetypes, L"ByLayer");
  if (OdDbLinetypeTableRecordPtr p = addRecord<OdDbLinetypeTableRecord>(this, kLinetypes, L"Continuous"))
    p->setComments(L"Solid line");

  if (OdDbLayerTableRecordPtr p = addRecord<OdDbLayerTableRecord>(this, kLayers, L"0"))
  {
    OdCmColor white;
    white.setColorIndex(7);
    p->setColor(white);
    // "Continuous" exists by now, either from the lines above or from before; looking it up any
    // earlier could give a null id.
    p->setLinetypeObjectId(getLinetypeContinuousId());
  }

  if (OdDbTextStyleTableRecordPtr p = addRecord<OdDbTextStyleTableRecord>(this, kTextStyles, L"Standard"))
    p->setFileName(L"txt");
  if (OdDbDimStyleTableRecordPtr p = addRecord<OdDbDimStyleTableRecord>(this, kDimStyles, L"Standard"))
  {
    p->setDimtxsty(getTextStyleStandardId());
    // A metric drawing's style takes the metric sizes of its header: the
    // arrows, extension lines, spacing, text, gap and centre mark.
    if (getMEASUREMENT() == OdDb::kMetric)
    {
      p->setDimasz(dimasz()), p->setDimexo(dimexo()), p->setDimexe(dimexe()), p->setDimdli(dimdli());
      p->setDimtxt(dimtxt()), p->setDimgap(dimgap()), p->setDimcen(dimcen());
    }
  }
  addRecord<OdDbViewportTableRecord>(this, kViewports, L"*Active");
  addRecord<OdDbRegAppTableRecord>(this, kRegApps, L"ACAD");
  // The lookups made along the way have filled some slots. Emptying them makes later calls search
  // the finished tables, and also drops an active viewport chosen earlier.
  for (OdDbObjectId& cached : impl()->m_recordIds)
    cached = OdDbObjectId();
}
