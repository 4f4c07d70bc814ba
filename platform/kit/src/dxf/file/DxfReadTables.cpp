// The TABLES section: the symbol tables and their records.
#include "DxfFileReader.h"

#include <kit/DbBlockTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbSymbolTableRecord.h>

namespace dxfread
{
namespace
{
// A row's index in kTables is also its slot in m_tables, so the two go together: LAYER, the third
// row, keeps its table's id in m_tables[2]. className is the key into classMap().byName.
struct TableKind
{
  const OdChar* name;
  const OdChar* className;
};
const TableKind kTables[] = {{L"VPORT", L"AcDbViewportTable"},   {L"LTYPE", L"AcDbLinetypeTable"},
                             {L"LAYER", L"AcDbLayerTable"},      {L"STYLE", L"AcDbTextStyleTable"},
                             {L"VIEW", L"AcDbViewTable"},        {L"UCS", L"AcDbUCSTable"},
                             {L"APPID", L"AcDbRegAppTable"},     {L"DIMSTYLE", L"AcDbDimStyleTable"},
                             {L"BLOCK_RECORD", L"AcDbBlockTable"}};
} // namespace

OdDbObjectId Reader::blockTable()
{
  OdDbObjectId id = m_pDb->getBlockTableId();
  if (!id.isNull())
    return id;
  OdDbObjectPtr table = OdDbObject::cast(classMap().byName.at(L"AcDbBlockTable")->create());
  id = m_pDb->addOdDbObject(table);
  m_pDb->setSymbolTableId(id);
  return id;
}

// Groups with a code other than 0 are passed over here, which also swallows the rest of a record
// that readStrayRecord dropped.
void Reader::readTables()
{
  while (next(m_g))
  {
    if (m_g.code() != 0)
      continue;
    const OdString what = m_g.getString();
    if (what == L"ENDSEC")
      return;
    if (what == L"TABLE")
      readTable();
    else if (what == L"EOF")
    {
      m_in.pushBack();
      return;
    }
    else
      readStrayRecord(what);
  }
}

// A record outside a table (its TABLE head missing): it goes to the table
// of its kind when that table was read or made, else it is dropped.
void Reader::readStrayRecord(const OdString& type)
{
  m_typePos = m_g.position();
  needsRecovery(OdString(L"a \"") + type + L"\" outside a table: group 0 TABLE was expected", m_typePos);
  OdDbObjectId tableId;
  // BLOCK_RECORD alone has a second source: with its slot empty it falls back on the database's
  // block table. Another type with an empty slot, or with no row here, leaves tableId null.
  for (size_t i = 0; i < sizeof(kTables) / sizeof(kTables[0]); ++i)
    if (type == kTables[i].name)
      tableId = !m_tables[i].isNull() || type != L"BLOCK_RECORD" ? m_tables[i] : m_pDb->getBlockTableId();
  OdDbSymbolTablePtr table;
  if (!tableId.isNull())
    table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite));
  if (table.isNull())
  {
    report(type, where(m_typePos) + L": record outside a table", L"dropped");
    return;
  }
  report(type, where(m_typePos) + L": record outside a table", L"read into the table " + type);
  // The type group is put back so that the loop meets the first record like those after it. With
  // two LAYER records and then ENDSEC, both are read under this one report and ENDSEC goes back
  // for readTables.
  m_in.pushBack();
  while (next(m_g))
  {
    if (m_g.code() != 0)
      continue;
    const OdString what = m_g.getString();
    if (what != type)
    {
      m_in.pushBack();
      return;
    }
    m_typePos = m_g.position();
    readObjectGroups();
    readTableRecord(table, tableId, type, type);
  }
}

// The head's groups name the table and supply its handle and data, so tableOfName has to finish
// with them before the loop gathers the groups of the first record.
void Reader::readTable()
{
  m_typePos = m_g.position();
  readObjectGroups();
  const OdString name = tableNameOfGroups();
  const OdDbObjectId tableId = tableOfName(name);
  OdDbSymbolTablePtr table;
  if (!tableId.isNull())
    table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite));
  while (next(m_g))
  {
    if (m_g.code() != 0)
      continue;
    const OdString& type = m_g.getString();
    if (type == L"ENDTAB")
      return;
    if (type == L"ENDSEC" || type == L"EOF")
    {
      m_in.pushBack();
      return;
    }
    m_typePos = m_g.position();
    readObjectGroups();
    // Under an unknown table name the records are still read through to the table's end, but none
    // is kept.
    if (!table.isNull())
      readTableRecord(table, tableId, name, type);
  }
}

// The first text group 2 wins. Without one the name is empty, which matches no row in tableOfName,
// so the table counts as unknown.
OdString Reader::tableNameOfGroups() const
{
  for (size_t i = 0; i < m_count; ++i)
    if (m_groups[i].code() == 2 && m_groups[i].storage() == OdDxfGroup::kText)
      return m_groups[i].getString();
  return OdString();
}

// The table of the name: the one read before (a second one's records join
// it) or the one of the groups; null for a name of no table.
OdDbObjectId Reader::tableOfName(const OdString& name)
{
  const TableKind* kind = nullptr;
  for (const TableKind& k : kTables)
    if (name == k.name)
      kind = &k;
  if (!kind)
  {
    needsRecovery(OdString(L"unknown table \"") + name + L"\"", m_typePos);
    return OdDbObjectId();
  }
  OdRxClass* cls = classMap().byName.at(kind->className);
  // A reference, so the assignments to seen below fill the slot that later tables of this name and
  // stray records look in.
  OdDbObjectId& seen = m_tables[kind - kTables];
  // (the block table may be the reader's own, made for blocks before the tables)
  OdDbObjectId tableId =
    !seen.isNull() ? seen : cls == OdDbBlockTable::desc() ? m_pDb->getBlockTableId() : OdDbObjectId();
  bool bad = false;
  const OdUInt64 handle = handleOfObject(false, bad);
  if (!seen.isNull())
  {
    needsRecovery(OdString(L"a second table ") + name, m_typePos);
    report(L"TABLE", where(m_typePos) + L": second table " + name, L"records joined to the first");
  }
  else if (!tableId.isNull())
    seen = tableId;
  else
  {
    // Reached only when neither an earlier TABLE nor the database supplied one. A block table that
    // exists already skips this and is not filed from the head's groups.
    OdDbObjectPtr p = fileIn(L"TABLE", false, cls, OdDbObjectId());
    tableId = add(p, OdDbObjectId(), handle, bad);
    m_pDb->setSymbolTableId(tableId);
    seen = tableId;
  }
  return tableId;
}

void Reader::readTableRecord(OdDbSymbolTable* pTable, const OdDbObjectId& tableId, const OdString& tableName,
                             const OdString& type)
{
  OdRxClass* recordClass = pTable->recordClass();
  if (type != recordClass->dxfName())
  {
    needsRecovery(OdString(L"a \"") + type + L"\" in the table " + tableName, m_typePos);
    report(type, where(m_typePos) + L": record of another table", L"dropped");
    return;
  }
  bool bad = false;
  // DXF keeps the handle of a DIMSTYLE record in group 105, not 5, hence the flag; group 5 can
  // hold an arrow block's name there, as noteArrowNames expects.
  const OdUInt64 handle = handleOfObject(type == L"DIMSTYLE", bad);
  OdDbObjectPtr p = fileIn(type, false, recordClass, tableId);
  OdDbSymbolTableRecordPtr record = OdDbSymbolTableRecord::cast(p);
  if (record.isNull())
    return;
  const OdString readName = record->getName();
  // Runs before pTable->add, or the search for a repeated name would find the record itself.
  const bool renamed = fixRecordName(pTable, record, type);
  const OdDbObjectId id = add(record, tableId, handle, bad);
  // The name as read is kept with the id only for a bad name that is not empty.
  if (renamed)
    m_renamedRecords.emplace_back(id, readName);
  pTable->add(record);
  if (type == L"DIMSTYLE")
    noteArrowNames(id);
}

// The arrowheads a dimension style names as blocks (groups 5, 6 and 7 of
// earlier releases), found when the blocks have been read.
void Reader::noteArrowNames(const OdDbObjectId& styleId)
{
  for (size_t i = 0; i < m_count; ++i)
  {
    const OdDxfGroup& g = m_groups[i];
    // The code less 5 gives the arrow's index: a group 6 with the text DOT is stored with index 1.
    if (g.code() >= 5 && g.code() <= 7 && g.storage() == OdDxfGroup::kText && !g.getString().isEmpty())
      m_arrowNames.push_back(ArrowName{styleId, g.code() - 5, g.getString()});
  }
}

namespace
{
// The name with its forbidden characters as "_", short enough for a
// number to follow.
std::wstring validNameBase(const OdString& name)
{
  std::wstring clean(name.c_str());
  if (clean.size() > 240)
    clean.resize(240);
  for (size_t i = 0; i < clean.size(); ++i)
  {
    wchar_t& c = clean[i];
    // An asterisk survives only in first place: *A|B becomes *A_B, and A*B becomes A_B.
    if (c < 0x20 || c == 0x7F || std::wstring(L"<>/\\\":;?,=`|").find(c) != std::wstring::npos || (c == L'*' && i))
      c = L'_';
  }
  return clean;
}
} // namespace

// A record without a name, with a bad one or one the table has is renamed.
bool Reader::fixRecordName(OdDbSymbolTable* pTable, OdDbSymbolTableRecord* pRecord, const OdString& type)
{
  OdString recName = pRecord->getName();
  const bool valid = OdDbSymbolTableRecord::isValidName(recName);
  if (OdDbSymbolTable::keepsName(pRecord) || (valid && (pTable->isRepeatableName(recName) || !pTable->has(recName))))
    return false;
  const bool missing = recName.isEmpty();
  needsRecovery(missing ? OdString(L"a record without a name") : OdString(L"a bad or repeated name \"") + recName + L"\"",
                m_typePos);
  OdString fixed;
  // Both forms share m_unnamed, the first counting after use and the second before. Starting from
  // 0, a nameless block becomes *U9000 and a layer A:B after it A_B_2.
  if (missing && pTable->recordClass() == OdDbBlockTableRecord::desc())
    fixed.format(L"*U%d", 9000 + m_unnamed++);
  else
    fixed.format(L"%ls_%d", missing ? L"UNNAMED" : validNameBase(recName).c_str(), ++m_unnamed);
  report(type, where(m_typePos) + L": name \"" + recName + L"\"", OdString(L"renamed \"") + fixed + L"\"");
  pRecord->setName(fixed);
  // False for a repeated valid name, though the record was renamed: that name still belongs to the
  // record that had it first.
  return !valid && !missing;
}
} // namespace dxfread
