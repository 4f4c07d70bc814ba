#include "zptcore/ZPTTableUtils.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbGroup.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbRegAppTable.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbUCSTable.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewportTable.h>
#include <kit/DbXrecord.h>

namespace
{
OdDbObjectId appDataDictionary(OdDbDatabase* db, bool create)
{
  OdDbDictionaryPtr named = db->getNamedObjectsDictionaryId().safeOpenObject();
  const OdDbObjectId id = named->getAt(L"APPDATA");
  if (!id.isNull() || !create)
    return OdDbDictionary::cast(id.openObject()).isNull() ? OdDbObjectId() : id;
  named->upgradeOpen();
  OdDbDictionaryPtr made = OdDbDictionary::createObject();
  return named->setAt(L"APPDATA", made);
}

OdDbObjectId containerOf(OdDbDatabase* db, const CKrString& upper, bool create)
{
  const std::pair<const wchar_t*, OdDbObjectId (OdDbDatabase::*)() const> tables[] = {
      {L"BLOCK", &OdDbDatabase::getBlockTableId},       {L"LAYER", &OdDbDatabase::getLayerTableId},
      {L"LTYPE", &OdDbDatabase::getLinetypeTableId},    {L"STYLE", &OdDbDatabase::getTextStyleTableId},
      {L"CCS", &OdDbDatabase::getUCSTableId},           {L"UCS", &OdDbDatabase::getUCSTableId},
      {L"VIEW", &OdDbDatabase::getViewTableId},         {L"VPORT", &OdDbDatabase::getViewportTableId},
      {L"APPID", &OdDbDatabase::getRegAppTableId},      {L"DIMSTYLE", &OdDbDatabase::getDimStyleTableId}};
  for (const auto& row : tables)
    if (upper == CKrString(row.first))
      return (db->*row.second)();
  if (upper == CKrString(L"GROUP"))
    return db->getGroupDictionaryId(create);
  if (upper == CKrString(L"LAYOUT"))
    return db->getLayoutDictionaryId(create);
  if (upper == CKrString(L"APPDATA"))
    return appDataDictionary(db, create);
  return OdDbObjectId();
}

bool isLayoutBlock(const OdDbObjectId& id)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(id.openObject());
  return !block.isNull() && block->isLayout();
}
} // namespace

// --- Cursors ---

OdDbObjectIdArray CZptIterator::records() const
{
  OdDbObjectIdArray ids;
  OdDbObjectPtr container = m_container.openObject();
  if (OdDbSymbolTable* table = OdDbSymbolTable::cast(container).get())
  {
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
      ids.append(it->getRecordId());
  }
  else if (OdDbDictionary* dictionary = OdDbDictionary::cast(container).get())
  {
    for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(OdRx::kDictSorted); !it->done(); it->next())
      ids.append(it->objectId());
  }
  return ids;
}

void CZptIterator::rewind()
{
  const OdDbObjectIdArray ids = records();
  m_current = ids.isEmpty() ? OdDbObjectId() : ids[0];
}

void CZptIterator::step()
{
  const OdDbObjectIdArray ids = records();
  OdDbObjectId next;
  for (unsigned i = 0; !m_current.isNull() && i < ids.size(); ++i)
    if (ids[i] == m_current)
    {
      if (i + 1 < ids.size())
        next = ids[i + 1];
      break;
    }
  m_current = next;
}

// --- Table utilities ---

OdDbDatabase* CZPTTableUtils::database() const { return m_owner ? m_owner->GetKrDatabase() : nullptr; }

void CZPTTableUtils::SetDatabase(OdDbDatabase*) { Clear(); }

void CZPTTableUtils::Clear()
{
  m_symbolCursors.clear();
  m_dictionaryCursors.clear();
}

int CZPTTableUtils::GetTableByName(const CKrString& name, OdDbObjectId& id, bool create)
{
  OdDbDatabase* db = database();
  CKrString upper = name;
  upper.makeUpper();
  id = db ? containerOf(db, upper, create) : OdDbObjectId();
  return id.isNull() ? kKrResultError : kKrResultNormal;
}

int CZPTTableUtils::GetRecordClassByTableName(const CKrString& name, OdRxClass*& cls)
{
  const std::pair<const wchar_t*, OdRxClass* (*)()> classes[] = {
      {L"BLOCK", &OdDbBlockTableRecord::desc},   {L"LAYER", &OdDbLayerTableRecord::desc},
      {L"LTYPE", &OdDbLinetypeTableRecord::desc}, {L"STYLE", &OdDbTextStyleTableRecord::desc},
      {L"CCS", &OdDbUCSTableRecord::desc},       {L"UCS", &OdDbUCSTableRecord::desc},
      {L"VIEW", &OdDbViewTableRecord::desc},     {L"VPORT", &OdDbViewportTableRecord::desc},
      {L"APPID", &OdDbRegAppTableRecord::desc},  {L"DIMSTYLE", &OdDbDimStyleTableRecord::desc},
      {L"GROUP", &OdDbGroup::desc},              {L"LAYOUT", &OdDbLayout::desc},
      {L"APPDATA", &OdDbXrecord::desc}};
  cls = nullptr;
  for (const auto& row : classes)
    if (name == CKrString(row.first))
      cls = row.second();
  return cls ? kKrResultNormal : kKrResultError;
}

int CZPTTableUtils::FindRecord(const OdDbObjectId& container, const CKrString& name, OdDbObjectId& id, bool setNext)
{
  id = OdDbObjectId();
  OdDbObjectPtr open = container.openObject();
  if (open.isNull())
    return kKrResultError;
  const bool table = open->isKindOf(OdDbSymbolTable::desc());
  if (table)
    id = OdDbSymbolTable::cast(open)->getAt(OdString(name.c_str()));
  else if (OdDbDictionary* dictionary = OdDbDictionary::cast(open).get())
    id = dictionary->getAt(OdString(name.c_str()));
  else
    return kKrResultError;
  if (table && !id.isNull() && isLayoutBlock(id))
    id = OdDbObjectId();
  if (setNext)
    (table ? m_symbolCursors : m_dictionaryCursors)[container] = CZptIterator(container, id);
  return id.isNull() ? kKrResultError : kKrResultNormal;
}

OdDbObjectId CZPTTableUtils::next(std::map<OdDbObjectId, CZptIterator>& cursors, const OdDbObjectId& container,
                                  int rewind, bool skipLayouts)
{
  auto it = cursors.find(container);
  if (it == cursors.end())
  {
    it = cursors.emplace(container, CZptIterator(container, OdDbObjectId())).first;
    rewind = 1;
  }
  CZptIterator& cursor = it->second;
  rewind > 0 ? cursor.rewind() : cursor.step();
  while (skipLayouts && !cursor.current().isNull() && isLayoutBlock(cursor.current()))
    cursor.step();
  return cursor.current();
}

OdDbObjectId CZPTTableUtils::FindNextSymbolRecord(const OdDbObjectId& table, int rewind)
{
  const bool blocks = database() && table == database()->getBlockTableId();
  return next(m_symbolCursors, table, rewind, blocks);
}

OdDbObjectId CZPTTableUtils::FindNextDictionaryRecord(const OdDbObjectId& dictionary, int rewind)
{
  return next(m_dictionaryCursors, dictionary, rewind, false);
}

int CZPTTableUtils::CreateRecord(const OdDbObjectId& container, const CKrString& tableName,
                                 const CKrString& recordName, OdDbObjectId& id)
{
  id = OdDbObjectId();
  OdDbObjectPtr open = container.openObject(OdDb::kForWrite);
  OdRxClass* cls = nullptr;
  if (open.isNull() || GetRecordClassByTableName(tableName, cls) != kKrResultNormal)
    return kKrResultError;
  OdDbObjectPtr record = OdDbObject::cast(cls->create());
  if (record.isNull())
    return kKrResultError;
  if (OdDbSymbolTable* table = OdDbSymbolTable::cast(open).get())
  {
    OdDbSymbolTableRecord* symbol = OdDbSymbolTableRecord::cast(record).get();
    if (!symbol)
      return kKrResultError;
    symbol->setName(OdString(recordName.c_str()));
    id = table->add(symbol);
  }
  else if (OdDbDictionary* dictionary = OdDbDictionary::cast(open).get())
    id = dictionary->setAt(OdString(recordName.c_str()), record);
  return id.isNull() ? kKrResultError : kKrResultNormal;
}

int CZPTTableUtils::AddDictionaryRecord(const OdDbObjectId& dictionaryId, const CKrString& key,
                                        const OdDbObjectId& id)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite));
  OdDbObjectPtr object = id.openObject(OdDb::kForWrite);
  if (dictionary.isNull() || object.isNull() || dictionary->has(OdString(key.c_str())))
    return kKrResultError;
  return dictionary->setAt(OdString(key.c_str()), object).isNull() ? kKrResultError : kKrResultNormal;
}

int CZPTTableUtils::DeleteDictionaryRecord(const OdDbObjectId& dictionaryId, const CKrString& key,
                                           OdDbObjectId& removed)
{
  removed = OdDbObjectId();
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite));
  if (dictionary.isNull())
    return kKrResultError;
  return dictionary->remove(OdString(key.c_str()), removed) == eOk ? kKrResultNormal : kKrResultError;
}

int CZPTTableUtils::RenameRecord(const OdDbObjectId& dictionaryId, const CKrString& oldKey, const CKrString& newKey)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForWrite));
  if (dictionary.isNull())
    return kKrResultError;
  dictionary->setName(OdString(oldKey.c_str()), OdString(newKey.c_str()));
  return kKrResultNormal;
}

int CZPTTableUtils::GetTableRecords(const OdDbObjectId& tableId, OdDbObjectIdArray& ids)
{
  ids.clear();
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject());
  if (table.isNull())
    return kKrResultError;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
    ids.append(it->getRecordId());
  return kKrResultNormal;
}

int CZPTTableUtils::GetNamedDictionaryId(OdDbObjectId& id)
{
  OdDbDatabase* db = database();
  id = db ? db->getNamedObjectsDictionaryId() : OdDbObjectId();
  return id.isNull() ? kKrResultError : kKrResultNormal;
}
