/*
 * Builds small drawings for the tests, reads them back as plain values and records the events of a
 * clone. A drawing comes from newDrawing; records then go into their tables through addRecord, and
 * entities are set up and appended to a block. Each of these helpers returns the id of what it
 * made, which later calls take as layer, style, block or space, so records come before the
 * entities that use them. The helpers keep no state; only the recorder does, and it is registered
 * for as long as its ScopedEvents lives.
 */
#include "CloneTestUtil.h"

OdDbDatabasePtr newDrawing()
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  // The tables come first, because the ids of model and paper space passed on the next line are
  // read from the drawing they are made in.
  db->createDefaultSymbolTables();
  OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
  return db;
}

namespace
{
OdDbObjectId addRecord(const OdDbObjectId& tableId, OdDbSymbolTableRecord* pRecord, const OdString& name)
{
  // The name is set before the record is added, so the table never gets a record without one.
  pRecord->setName(name);
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.safeOpenObject(OdDb::kForWrite));
  return table->add(pRecord);
}
}

OdDbObjectId addLayer(OdDbDatabase* pDb, const OdString& name, OdInt16 colorIndex, const OdDbObjectId& linetypeId)
{
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
  OdCmColor color;
  color.setColorIndex(colorIndex);
  layer->setColor(color);
  // Without a line type the record keeps the one it was created with.
  if (!linetypeId.isNull())
    layer->setLinetypeObjectId(linetypeId);
  return addRecord(pDb->getLayerTableId(), layer, name);
}

OdDbObjectId addLinetype(OdDbDatabase* pDb, const OdString& name)
{
  return addRecord(pDb->getLinetypeTableId(), OdDbLinetypeTableRecord::createObject(), name);
}

OdDbObjectId addTextStyle(OdDbDatabase* pDb, const OdString& name)
{
  return addRecord(pDb->getTextStyleTableId(), OdDbTextStyleTableRecord::createObject(), name);
}

OdDbObjectId addRegApp(OdDbDatabase* pDb, const OdString& name)
{
  return addRecord(pDb->getRegAppTableId(), OdDbRegAppTableRecord::createObject(), name);
}

OdDbObjectId addBlock(OdDbDatabase* pDb, const OdString& name, const OdGePoint3d& origin)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setOrigin(origin);
  return addRecord(pDb->getBlockTableId(), block, name);
}

OdDbObjectId addLine(const OdDbObjectId& blockId, const OdGePoint3d& from, const OdGePoint3d& to,
                     const OdDbObjectId& layerId)
{
  OdDbLinePtr line = OdDbLine::createObject();
  // The defaults go in first, so that a layer given by the caller replaces the default one. The
  // drawing is taken from the block id.
  line->setDatabaseDefaults(blockId.database());
  line->setStartPoint(from);
  line->setEndPoint(to);
  if (!layerId.isNull())
    line->setLayer(layerId);
  return OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(line);
}

OdDbObjectId addText(const OdDbObjectId& blockId, const OdString& text, const OdDbObjectId& styleId)
{
  OdDbTextPtr t = OdDbText::createObject();
  t->setDatabaseDefaults(blockId.database());
  t->setTextString(text);
  // Set as given, with no test for null as addLine has for its layer.
  t->setTextStyle(styleId);
  return OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(t);
}

OdDbObjectId addReference(const OdDbObjectId& spaceId, const OdDbObjectId& blockId, const OdGePoint3d& at,
                          const std::vector<std::pair<OdString, OdString>>& attributes)
{
  OdDbBlockReferencePtr ref = OdDbBlockReference::createObject();
  ref->setDatabaseDefaults(spaceId.database());
  ref->setBlockTableRecord(blockId);
  ref->setPosition(at);
  for (const auto& a : attributes)
  {
    OdDbAttributePtr att = OdDbAttribute::createObject();
    att->setDatabaseDefaults(spaceId.database());
    att->setTag(a.first);
    att->setTextString(a.second);
    // The attributes are appended while the reference is still outside the drawing, in the order
    // of the list.
    ref->appendAttribute(att);
  }
  return OdDbBlockTableRecordPtr(spaceId.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(ref);
}

OdDbObjectIdArray entitiesOf(const OdDbObjectId& blockId)
{
  OdDbObjectIdArray ids;
  OdDbBlockTableRecordPtr block = blockId.safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

OdString nameOf(const OdDbObjectId& recordId)
{
  // The true also opens erased records, so a name can be read after its record is gone.
  return OdDbSymbolTableRecordPtr(recordId.safeOpenObject(OdDb::kForRead, true))->getName();
}

OdInt16 layerColor(const OdDbObjectId& layerId)
{
  return OdDbLayerTableRecordPtr(layerId.safeOpenObject())->color().colorIndex();
}

std::string narrow(const OdString& s)
{
  std::string out;
  for (int i = 0; i < s.getLength(); ++i)
    out += char(s.getAt(i));
  return out;
}

void EventRecorder::endDeepClone(OdDbIdMapping& idMap)
{
  events.push_back("endDeepClone");
  // Only the pairs start afresh with each clone; the events and the count of unopened copies go on
  // adding up.
  pairsAtEnd.clear();
  OdDbIdMappingIterPtr it = idMap.newIterator();
  for (it->start(); !it->done(); it->next())
  {
    OdDbIdPair pair;
    it->getMap(pair);
    pairsAtEnd.push_back(pair);
    // A pair counts once if its copy or its source does not open. Pairs that were mapped but not
    // cloned are left out.
    if (pair.isCloned() && (pair.value().openObject().isNull() || pair.key().openObject().isNull()))
      ++unopenedAtEnd;
  }
}

ScopedEvents::ScopedEvents() { odrxEvent()->addReactor(&recorder); }
// The event object was given the address of the recorder, so it has to be taken out before the
// recorder is destroyed.
ScopedEvents::~ScopedEvents() { odrxEvent()->removeReactor(&recorder); }
