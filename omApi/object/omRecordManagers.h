// The steps the record managers share (layers, text styles, line styles,
// rich line styles, shapes, table and dimension styles): a manager is a
// child of its document and answers for the records of that document's
// drawing. Kit errors answer 0.
#pragma once

#include "omWrapperLookup.h"

#include <om/omDocument.h>

#include <kernel/KrString.h>

#include <kit/DbSymbolTable.h>

#include <QList>

namespace omRecords
{
inline omWrapperHome* documentOf(const omObject* manager)
{
  return dynamic_cast<omWrapperHome*>(const_cast<omObject*>(manager)->getOmParent());
}

inline OdDbDatabase* databaseOf(const omObject* manager)
{
  omWrapperHome* document = documentOf(manager);
  return document != nullptr ? document->GetKrDatabase() : nullptr;
}

// 1 when both managers answer for the same document.
inline int sameDocument(const omObject* manager, omObject* other)
{
  omDocument* mine = dynamic_cast<omDocument*>(const_cast<omObject*>(manager)->getOmParent());
  omDocument* theirs = other != nullptr ? dynamic_cast<omDocument*>(other->getOmParent()) : nullptr;
  return mine != nullptr && theirs != nullptr && mine->IsSame(theirs) == 1 ? 1 : 0;
}

// The drawing's symbol table that tableId names, opened in the mode; null
// when the drawing has none.
template <class Table, class TableId>
OdSmartPtr<Table> openTable(const omObject* manager, TableId tableId, OdDb::OpenMode mode)
{
  OdDbDatabase* database = databaseOf(manager);
  if (database == nullptr || tableId(database).isNull())
    return OdSmartPtr<Table>();
  return Table::cast(tableId(database).openObject(mode).get());
}

// The wrapper of the record that find opens (null: there is none, 0).
template <class Wrapper, class Out, class Find>
int wrapRecord(const omObject* manager, Out** out, Find find)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  try
  {
    auto record = find();
    if (record.isNull())
      return 0;
    *out = omWrapperLookup::getOmObject<Wrapper>(record->objectId(), documentOf(manager));
  }
  catch (const OdError&)
  {
    return 0;
  }
  return *out != nullptr ? 1 : 0;
}

// The wrapper of the drawing's current Record, the one the setting that
// current reads names.
template <class Record, class Wrapper, class Out, class Current>
int activeRecord(const omObject* manager, Out** out, Current current)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  OdDbDatabase* database = databaseOf(manager);
  if (database == nullptr)
    return 0;
  return wrapRecord<Wrapper>(manager, out, [&] { return Record::cast(current(database).openObject().get()); });
}

// The record of the name in the table that open opens for write, made
// when there is none (result: 1 made, 2 there already, 3 failed). A record
// of the name that is no Record fails.
template <class Record, class Wrapper, class Out, class Open>
int createRecord(const omObject* manager, const QString& name, Out** out, omCreateObjectResult_e* result, Open open)
{
  if (out == nullptr || result == nullptr)
    return 0;
  *result = static_cast<omCreateObjectResult_e>(3);
  *out = nullptr;
  try
  {
    auto table = open();
    if (table.isNull())
      return 0;
    const OdString kitName = CKrString(name).toOdString();
    OdDbObjectId id = table->getAt(kitName, true);
    omCreateObjectResult_e outcome = static_cast<omCreateObjectResult_e>(2);
    if (id.isNull() || id.isErased())
    {
      OdSmartPtr<Record> record = Record::createObject();
      record->setName(kitName);
      id = table->add(record);
      outcome = static_cast<omCreateObjectResult_e>(1);
    }
    else if (Record::cast(id.openObject().get()).isNull())
      return 0;
    *out = omWrapperLookup::getOmObject<Wrapper>(id, documentOf(manager));
    if (*out == nullptr)
      return 0;
    *result = outcome;
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// The wrappers of the table's records in its order, erased ones left out:
// visit(table, record) lists the record or passes it over, false fails.
template <class Out, class Open, class Visit>
int listRecords(QList<Out*>* out, Open open, Visit visit)
{
  if (out == nullptr)
    return 0;
  out->clear();
  try
  {
    auto table = open();
    if (table.isNull())
      return 0;
    for (OdDbSymbolTableIteratorPtr it = table->newIterator(true, true); !it->done(); it->step(true, true))
      if (!visit(table, it->getRecord()))
        return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  return 1;
}

// Purges the record (open for write) and erases it: false when the drawing
// still needs it or the erase fails.
inline bool purgeAndErase(OdDbDatabase* database, OdDbObject* record)
{
  OdDbObjectIdArray ids;
  ids.append(record->objectId());
  database->purge(ids);
  return !ids.isEmpty() && record->erase(true) == eOk;
}

// The removal by name: erase finds the record and takes it out (false: it
// stays).
template <class Erase>
int removeRecord(bool* removed, Erase erase)
{
  if (removed == nullptr)
    return 0;
  *removed = false;
  try
  {
    if (!erase())
      return 0;
  }
  catch (const OdError&)
  {
    return 0;
  }
  *removed = true;
  return 1;
}
} // namespace omRecords
