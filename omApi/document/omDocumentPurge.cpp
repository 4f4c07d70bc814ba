/*
 * Gathers the ids of a drawing's named records by keyword and erases those that the kit finds
 * unreferenced. Collect turns the keyword into a table or dictionary, and the helpers append its
 * entries to the caller's array, leaving out standard records that must survive. The array is all
 * that links the two steps: Collect may run several times on it before PurgeCollected hands it to
 * the kit, which cuts it down in place. Only that last step opens records for write.
 */
#include "omDocumentPurge.h"

#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbSymbolTable.h>
#include <kit/DbTextStyleTable.h>

namespace
{
enum class Mode
{
  kNamed,    // every record with a name
  kShapes,   // the text styles of shape files
  kTextStyles // the text styles that are no shape files
};

// Removes a single occurrence, which is enough because a table lists each record once. A null id
// means there is nothing to keep.
void takeOut(OdDbObjectIdArray& ids, const OdDbObjectId& kept)
{
  if (kept.isNull())
    return;
  for (unsigned int i = 0; i < ids.size(); ++i)
    if (ids[i] == kept)
    {
      ids.removeAt(i);
      return;
    }
}

// Records are opened for read only: collecting renames nothing.
void fromTable(const OdDbObjectId& tableId, Mode mode, const OdDbObjectId& kept1, const OdDbObjectId& kept2,
               OdDbObjectIdArray& ids)
{
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForRead).get());
  if (table.isNull())
    return;
  for (OdDbSymbolTableIteratorPtr it = table->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr record = it->getRecord();
    if (record.isNull())
      continue;
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::cast(record.get());
    // The cast gives null for records of other tables, so these count as no shape file.
    const bool shape = !style.isNull() && style->isShapeFile();
    // For the two text style modes the comparison splits the table: a shape file is wanted by
    // kShapes (true == true) and not by kTextStyles (false == true), any other style the reverse.
    // The name is not tested there, so a shape file record without one is still collected.
    const bool wanted = mode == Mode::kNamed ? !record->getName().isEmpty() : (mode == Mode::kShapes) == shape;
    if (wanted)
      ids.append(it->getRecordId());
  }
  takeOut(ids, kept1);
  takeOut(ids, kept2);
}

void fromDictionary(const OdDbObjectId& dictionaryId, const OdDbObjectId& kept1, const OdDbObjectId& kept2,
                    OdDbObjectIdArray& ids)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
  if (dictionary.isNull())
    return;
  // Kept entries are skipped while walking; a null kept id matches no entry.
  for (OdDbDictionaryIteratorPtr it = dictionary->newIterator(); !it->done(); it->next())
    if (it->objectId() != kept1 && it->objectId() != kept2)
      ids.append(it->objectId());
}

OdDbObjectId standardOf(const OdDbObjectId& dictionaryId)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dictionaryId.openObject(OdDb::kForRead).get());
  // A null id here means that fromDictionary leaves nothing out.
  return dictionary.isNull() ? OdDbObjectId() : dictionary->getAt(L"STANDARD");
}

// This dictionary is reached by its key in the named objects dictionary, where the others have an
// id getter of their own.
OdDbObjectId plotStyleNames(OdDbDatabase* database)
{
  OdDbDictionaryPtr named = OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject().get());
  return named.isNull() ? OdDbObjectId() : named->getAt(OdDbStandardDictionaries::kPlotStyleNames);
}

// Compares the whole keyword, ignoring case: "_layers" matches "_LAYERS", "_LAYER" does not.
bool is(const OdString& keyword, const wchar_t* name) { return keyword.iCompare(name) == 0; }
} // namespace

void omCommandPurge::Collect(OdDbDatabase* database, const OdString& keyword, OdDbObjectIdArray& ids)
{
  const OdDbObjectId none;
  if (database == nullptr)
    return;
  if (is(keyword, L"_ALL"))
  {
    // Each keyword goes through Collect again, so it keeps its own exceptions. Registered
    // applications are not in this list and are collected only by their own keyword.
    for (const wchar_t* each : {L"_BLOCKS", L"_DIMSTYLES", L"_LAYERS", L"_LTYPES", L"_PLOTSTYLES", L"_SHAPES",
                                L"_TEXTSTYLES", L"_MLINESTYLES", L"_TABLESTYLES"})
      Collect(database, each, ids);
  }
  else if (is(keyword, L"_BLOCKS"))
    fromTable(database->getBlockTableId(), Mode::kNamed, none, none, ids);
  else if (is(keyword, L"_DIMSTYLES"))
    fromTable(database->getDimStyleTableId(), Mode::kNamed, database->getDimStyleStandardId(), none, ids);
  else if (is(keyword, L"_LAYERS"))
    fromTable(database->getLayerTableId(), Mode::kNamed, database->getLayerZeroId(), none, ids);
  else if (is(keyword, L"_LTYPES") || is(keyword, L"_LineStyles"))
    fromTable(database->getLinetypeTableId(), Mode::kNamed, database->getLinetypeContinuousId(), none, ids);
  else if (is(keyword, L"_PLOTSTYLES"))
    fromDictionary(plotStyleNames(database), none, none, ids);
  else if (is(keyword, L"_SHAPES"))
    fromTable(database->getTextStyleTableId(), Mode::kShapes, none, none, ids);
  else if (is(keyword, L"_TEXTSTYLES"))
    fromTable(database->getTextStyleTableId(), Mode::kTextStyles, database->getTextStyleStandardId(), none, ids);
  else if (is(keyword, L"_MLINESTYLES") || is(keyword, L"_RIchline"))
    fromDictionary(database->getMLStyleDictionaryId(), standardOf(database->getMLStyleDictionaryId()), none, ids);
  else if (is(keyword, L"_TABLESTYLES"))
    fromDictionary(database->getTableStyleDictionaryId(), standardOf(database->getTableStyleDictionaryId()),
                   database->tablestyle(), ids);
  else if (is(keyword, L"_REGAPPS") || is(keyword, L"_REgistered"))
    fromTable(database->getRegAppTableId(), Mode::kNamed, database->getRegAppAcadId(), none, ids);
}

bool omCommandPurge::PurgeCollected(OdDbDatabase* database, OdDbObjectIdArray& ids)
{
  // With no candidates the database is not touched at all.
  if (ids.isEmpty())
    return true;
  // Takes the ids still in use out of the array, so what remains afterwards can be erased.
  database->purge(ids);
  if (ids.isEmpty())
    return true;
  for (unsigned int i = 0; i < ids.size(); ++i)
  {
    // A record that does not open for write is passed over, and the answer is still false. The
    // array keeps its ids after the call, so it should be emptied before another round of
    // collecting.
    OdDbObjectPtr object = ids[i].openObject(OdDb::kForWrite);
    if (!object.isNull())
      object->erase(true);
  }
  return false;
}
