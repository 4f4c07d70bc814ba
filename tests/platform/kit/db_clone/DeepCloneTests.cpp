// Deep cloning within one drawing: what is copied, what the mapping holds,
// how references are translated, the events, refusals, undo and abort.
#include "CloneTestUtil.h"

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/DbObjectReactor.h>

namespace
{
class CopiedRecorder : public OdDbObjectReactor
{
public:
  // The id of the source and the bare address of its copy. Nothing here keeps the copy open, so
  // the test compares ids and does not read through the address.
  std::vector<std::pair<OdDbObjectId, const OdDbObject*>> copies;
  void copied(const OdDbObject* pObject, const OdDbObject* pNewObject) override
  {
    copies.emplace_back(pObject->objectId(), pNewObject);
  }
};

// Extended data opens with group 1001, the application name, followed by its values, here one
// string in group 1000. The application has to be registered in the drawing first.
OdResBufPtr xdataOf(const OdString& app, const OdString& text)
{
  OdResBufPtr head = OdResBuf::newRb(1001, app);
  head->setNext(OdResBuf::newRb(1000, text));
  return head;
}

// Gives a null id when the map has no pair for the source, so a wrong result shows in the
// comparison that uses it.
OdDbObjectId cloneOf(const OdDbIdMapping& map, const OdDbObjectId& id)
{
  OdDbIdPair pair(id);
  return map.compute(pair) ? pair.value() : OdDbObjectId();
}

// Each test gets a new drawing. The members are initialised in the order they are declared, so db
// has to stay first: all the others are made from it.
struct DeepCloneTest : ::testing::Test
{
  OdDbDatabasePtr db = newDrawing();
  OdDbObjectId model = db->getModelSpaceId();
  OdDbObjectId layer = addLayer(db, L"WALLS", 1);
  OdDbObjectId block = addBlock(db, L"DOOR");
  OdDbObjectId target = addBlock(db, L"TARGET");
};
}

TEST_F(DeepCloneTest, CopiesEntitiesWithWhatTheyOwnAndMapsThem)
{
  addRegApp(db, L"ACME");
  const OdDbObjectId line = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0), layer);
  {
    // The inner block lets go of the line, its dictionary and the record before the clone begins.
    OdDbEntityPtr e = line.safeOpenObject(OdDb::kForWrite);
    e->setXData(xdataOf(L"ACME", L"tag"));
    e->createExtensionDictionary();
    OdDbDictionaryPtr ext = e->extensionDictionary().safeOpenObject(OdDb::kForWrite);
    OdDbXrecordPtr rec = OdDbXrecord::createObject();
    rec->setFromRbChain(OdResBuf::newRb(1, L"payload"));
    ext->setAt(L"DATA", rec);
  }
  const OdDbObjectId ref = addReference(model, block, OdGePoint3d(5, 5, 0), {{L"SIZE", L"M8"}, {L"LEN", L"40"}});
  const OdDbObjectIdArray before = entitiesOf(model);

  OdStaticRxObject<CopiedRecorder> copied;
  // The reactor sits on the line alone, so one notice is expected although the reference is cloned
  // too.
  line.safeOpenObject()->addReactor(&copied);
  ScopedEvents events;
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // The tests further down leave this out and clone within the drawing all the same.
  map->setDestDb(db);
  db->deepCloneObjects(OdDbObjectIdArray{line, ref}, target, *map);

  EXPECT_EQ(events.recorder.events,
            (std::vector<std::string>{"beginDeepClone", "beginDeepCloneXlation", "endDeepClone"}));
  ASSERT_EQ(copied.copies.size(), 1u);
  EXPECT_EQ(copied.copies[0].first, line);
  // The reactor lives on the stack, so it is taken off the line before the test ends and destroys
  // it.
  line.safeOpenObject()->removeReactor(&copied);

  // The primaries: cloned, primary, listed by the target in order.
  const OdDbObjectId lineCopy = cloneOf(*map, line), refCopy = cloneOf(*map, ref);
  OdDbIdPair pair(line);
  ASSERT_TRUE(map->compute(pair));
  EXPECT_TRUE(pair.isCloned());
  EXPECT_TRUE(pair.isPrimary());
  // The copies follow the order of the ids passed in: first the line, then the reference.
  EXPECT_EQ(entitiesOf(target), (OdDbObjectIdArray{lineCopy, refCopy}));
  EXPECT_EQ(entitiesOf(model), before);

  // The line: same geometry and layer (records are not copied), its data and extension dictionary.
  OdDbLinePtr l = lineCopy.safeOpenObject();
  EXPECT_EQ(l->ownerId(), target);
  EXPECT_EQ(l->endPoint(), OdGePoint3d(10, 0, 0));
  // The layer is only referred to, not owned, so the copy keeps the id of the same layer.
  EXPECT_EQ(l->layerId(), layer);
  OdResBufPtr xd = l->xData(L"ACME");
  ASSERT_FALSE(xd.isNull());
  // The first item of the chain is the application name; the text is in the one after it.
  EXPECT_EQ(narrow(xd->next()->getString()), "tag");
  const OdDbObjectId extCopy = l->extensionDictionary();
  const OdDbObjectId extSource = OdDbEntityPtr(line.safeOpenObject())->extensionDictionary();
  ASSERT_FALSE(extCopy.isNull());
  EXPECT_NE(extCopy, extSource);
  // What a primary owns is mapped as well, although nobody asked for it by id.
  EXPECT_EQ(cloneOf(*map, extSource), extCopy);
  OdDbDictionaryPtr ext = extCopy.safeOpenObject();
  EXPECT_EQ(ext->ownerId(), lineCopy);
  const OdDbObjectId recCopy = ext->getAt(L"DATA");
  ASSERT_FALSE(recCopy.isNull());
  EXPECT_NE(recCopy, OdDbDictionaryPtr(extSource.safeOpenObject())->getAt(L"DATA"));
  EXPECT_EQ(OdDbObjectPtr(recCopy.safeOpenObject())->ownerId(), extCopy);
  EXPECT_EQ(narrow(OdDbXrecordPtr(recCopy.safeOpenObject())->rbChain()->getString()), "payload");
  pair = OdDbIdPair(extSource);
  ASSERT_TRUE(map->compute(pair));
  // Only objects passed in by the caller are primary. The dictionary came along because the line
  // owns it.
  EXPECT_FALSE(pair.isPrimary());

  // The reference: the same block, its own attributes owned by it.
  OdDbBlockReferencePtr r = refCopy.safeOpenObject();
  EXPECT_EQ(r->blockTableRecord(), block);
  std::vector<std::string> tags;
  std::vector<OdDbObjectId> sourceAttributes;
  for (OdDbObjectIteratorPtr it = OdDbBlockReferencePtr(ref.safeOpenObject())->attributeIterator(); !it->done(); it->step())
    sourceAttributes.push_back(it->objectId());
  for (OdDbObjectIteratorPtr it = r->attributeIterator(); !it->done(); it->step())
  {
    OdDbAttributePtr a = it->entity();
    EXPECT_EQ(a->ownerId(), refCopy);
    // No attribute may be shared: an id of the source found among those of the copy would mean
    // that both references hold the same object.
    EXPECT_EQ(std::count(sourceAttributes.begin(), sourceAttributes.end(), it->objectId()), 0);
    tags.push_back(narrow(a->tag()) + "=" + narrow(a->textString()));
  }
  EXPECT_EQ(tags, (std::vector<std::string>{"SIZE=M8", "LEN=40"}));
  EXPECT_EQ(OdDbBlockReferencePtr(ref.safeOpenObject())->numAttributes(), 2u);
  // Every copy is held by its owner.
  OdDbAuditInfo info;
  // The audit checks the links in both directions, so a copy with a wrong owner, or one its owner
  // does not list, would be counted here.
  db->auditDatabase(&info);
  EXPECT_EQ(info.numErrors(), 0);
}

TEST_F(DeepCloneTest, ErasedAttributesAreNotCopied)
{
  const OdDbObjectId ref = addReference(model, block, OdGePoint3d(), {{L"A", L"1"}, {L"B", L"2"}});
  OdDbObjectIteratorPtr it = OdDbBlockReferencePtr(ref.safeOpenObject())->attributeIterator();
  // The iterator stands on the first attribute, A, so B is the one that is left.
  OdDbObjectPtr(it->objectId().safeOpenObject(OdDb::kForWrite))->erase();
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  db->deepCloneObjects(OdDbObjectIdArray{ref}, target, *map);
  OdDbBlockReferencePtr copy = cloneOf(*map, ref).safeOpenObject();
  std::vector<std::string> tags;
  // Erased attributes are not skipped in this walk, and they are opened too. A copy made and then
  // erased would therefore also be seen.
  for (OdDbObjectIteratorPtr a = copy->attributeIterator(); !a->done(); a->step(true, false))
    tags.push_back(narrow(OdDbAttributePtr(a->entity(OdDb::kForRead, true))->tag()));
  EXPECT_EQ(tags, (std::vector<std::string>{"B"}));
}

TEST_F(DeepCloneTest, TranslatesReferencesAmongTheCopiesOnly)
{
  // a answers to b (persistent reactor) and names b's handle in its extended data.
  addRegApp(db, L"LINK");
  const OdDbObjectId a = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = addLine(model, OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  {
    OdDbObjectPtr pa = a.safeOpenObject(OdDb::kForWrite);
    // The link to b is made in two forms, as an object id here and as a handle in the extended
    // data below. The translation has to change both.
    pa->addPersistentReactor(b);
    OdResBufPtr xd = OdResBuf::newRb(1001, L"LINK");
    OdResBufPtr h = OdResBuf::newRb(1005);
    h->setHandle(b.getHandle());
    xd->setNext(h);
    pa->setXData(xd);
  }
  // Reads both forms of the link back: the first persistent reactor, or a null id if there is
  // none, and the handle that follows the application name.
  auto linked = [](const OdDbObjectId& id) {
    OdDbObjectPtr p = id.safeOpenObject();
    const OdDbObjectIdArray reactors = p->getPersistentReactors();
    return std::make_pair(reactors.isEmpty() ? OdDbObjectId() : reactors[0], p->xData(L"LINK")->next()->getHandle());
  };

  // Both copied: the copy of a points at the copy of b.
  OdDbIdMappingPtr both = OdDbIdMapping::createObject();
  db->deepCloneObjects(OdDbObjectIdArray{a, b}, target, *both);
  const auto copied = linked(cloneOf(*both, a));
  EXPECT_EQ(copied.first, cloneOf(*both, b));
  EXPECT_EQ(copied.second, OdUInt64(cloneOf(*both, b).getHandle()));

  // Only a copied: the reference stays with b.
  OdDbIdMappingPtr one = OdDbIdMapping::createObject();
  // A new map, so b has no pair in it and there is nothing to translate the links to.
  db->deepCloneObjects(OdDbObjectIdArray{a}, target, *one);
  const auto kept = linked(cloneOf(*one, a));
  EXPECT_EQ(kept.first, b);
  EXPECT_EQ(kept.second, OdUInt64(b.getHandle()));
  // The sources are as they were.
  EXPECT_EQ(linked(a).first, b);
}

TEST_F(DeepCloneTest, DeferredTranslationWaitsForTheLastCall)
{
  const OdDbObjectId a = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = addLine(model, OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  OdDbObjectPtr(a.safeOpenObject(OdDb::kForWrite))->addPersistentReactor(b);
  ScopedEvents events;
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // The last argument puts off the translation, so the clone stays open after the call and no
  // event beyond the first is sent.
  db->deepCloneObjects(OdDbObjectIdArray{a}, target, *map, true);
  EXPECT_EQ(events.recorder.events, (std::vector<std::string>{"beginDeepClone"}));
  // The copy still points at the source b, since at this point b has not been cloned.
  EXPECT_EQ(OdDbObjectPtr(cloneOf(*map, a).safeOpenObject())->getPersistentReactors()[0], b);
  // The second call has to get the same map, as that is where the copy of a is remembered. With
  // false it translates for both calls and ends the clone.
  db->deepCloneObjects(OdDbObjectIdArray{b}, target, *map, false);
  EXPECT_EQ(OdDbObjectPtr(cloneOf(*map, a).safeOpenObject())->getPersistentReactors()[0], cloneOf(*map, b));
  EXPECT_EQ(events.recorder.events.back(), "endDeepClone");
  EXPECT_EQ(entitiesOf(target).size(), 2u);
}

TEST_F(DeepCloneTest, CopiesWithinTheirOwnBlock)
{
  const OdDbObjectId a = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), layer);
  const OdDbObjectId b = addReference(model, block, OdGePoint3d(2, 2, 0), {{L"T", L"v"}});
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // The owner is the block the sources are in, so the list being read for the sources is also the
  // one that grows.
  db->deepCloneObjects(OdDbObjectIdArray{a, b}, model, *map);
  // The copies are added after everything already there, and the sources keep their places.
  EXPECT_EQ(entitiesOf(model), (OdDbObjectIdArray{a, b, cloneOf(*map, a), cloneOf(*map, b)}));
  EXPECT_EQ(OdDbEntityPtr(cloneOf(*map, a).safeOpenObject())->layerId(), layer);
  OdDbAuditInfo info;
  db->auditDatabase(&info);
  EXPECT_EQ(info.numErrors(), 0);
}

TEST_F(DeepCloneTest, CopiesVerticesOfPolylines)
{
  OdDb2dPolylinePtr pl = OdDb2dPolyline::createObject();
  pl->setDatabaseDefaults(db);
  for (int i = 0; i < 3; ++i)
  {
    OdDb2dVertexPtr v = OdDb2dVertex::createObject();
    // With i running to 2, y is 0, 1 and 4. All differ, so a lost, doubled or swapped vertex
    // changes the list compared at the end.
    v->setPosition(OdGePoint3d(i, i * i, 0));
    pl->appendVertex(v);
  }
  const OdDbObjectId id = OdDbBlockTableRecordPtr(model.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(pl);
  pl = nullptr;
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  db->deepCloneObjects(OdDbObjectIdArray{id}, target, *map);
  const OdDbObjectId copyId = cloneOf(*map, id);
  OdDb2dPolylinePtr copy = copyId.safeOpenObject();
  std::vector<double> ys;
  for (OdDbObjectIteratorPtr it = copy->vertexIterator(); !it->done(); it->step())
  {
    OdDb2dVertexPtr v = it->entity();
    // Each vertex has to belong to the new polyline, not to the source.
    EXPECT_EQ(v->ownerId(), copyId);
    ys.push_back(v->position().y);
  }
  EXPECT_EQ(ys, (std::vector<double>{0, 1, 4}));
}

TEST_F(DeepCloneTest, CopiesObjectsIntoADictionaryUnderAFreeName)
{
  OdDbObjectId dictId, recId;
  {
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    OdDbDictionaryPtr dict = OdDbDictionary::createObject();
    // The dictionary enters the drawing while still empty and is filled through the same pointer
    // afterwards.
    dictId = nod->setAt(L"MYDATA", dict);
    OdDbXrecordPtr rec = OdDbXrecord::createObject();
    rec->setFromRbChain(OdResBuf::newRb(1, L"x"));
    recId = dict->setAt(L"ITEM", rec);
  }
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // The record is copied into the dictionary it is already in, where the name ITEM is taken. So
  // the copy is listed as $0$ITEM and the source keeps its entry.
  db->deepCloneObjects(OdDbObjectIdArray{recId}, dictId, *map);
  OdDbDictionaryPtr dict = dictId.safeOpenObject();
  EXPECT_EQ(dict->numEntries(), 2u);
  EXPECT_EQ(dict->getAt(L"$0$ITEM"), cloneOf(*map, recId));
  EXPECT_EQ(dict->getAt(L"ITEM"), recId);
}

TEST_F(DeepCloneTest, RefusesBadArgumentsBeforeChangingAnything)
{
  const OdDbObjectId line = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId erased = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(2, 0, 0));
  OdDbObjectPtr(erased.safeOpenObject(OdDb::kForWrite))->erase();
  OdDbDatabasePtr other = newDrawing();
  const OdDbObjectId foreign = addLine(other->getModelSpaceId(), OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  // A function called on the spot, so the named objects dictionary is released once the id is
  // known.
  const OdDbObjectId xrec = [&] {
    OdDbDictionaryPtr nod = db->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    return nod->setAt(L"X", OdDbXrecord::createObject());
  }();
  // One refused call: its ids and owner, and the error expected. Each row has one thing wrong, so
  // the code can only come from that.
  struct Case
  {
    const char* what;
    OdDbObjectIdArray ids;
    OdDbObjectId owner;
    OdResult expected;
  } cases[] = {
      {"null owner", {line}, OdDbObjectId(), eNullObjectId},
      {"owner of another drawing", {line}, other->getModelSpaceId(), eWrongDatabase},
      {"owner that is a layer", {line}, layer, eWrongObjectType},
      {"null id", {OdDbObjectId()}, target, eNullObjectId},
      {"erased id", {erased}, target, eWasErased},
      {"id of another drawing", {foreign}, target, eWrongDatabase},
      {"object that is no entity into a block", {xrec}, target, eIllegalEntityType},
  };
  for (const Case& c : cases)
  {
    // Each row gets a new map, so nothing from a refused call reaches the next one.
    OdDbIdMappingPtr map = OdDbIdMapping::createObject();
    EXPECT_EQ(errorCode([&] { db->deepCloneObjects(c.ids, c.owner, *map); }), c.expected) << c.what;
    EXPECT_TRUE(entitiesOf(target).empty()) << c.what;
  }
  // A failure on the way ends the clone with its abort event.
  {
    ScopedEvents events;
    OdDbIdMappingPtr map = OdDbIdMapping::createObject();
    // The wrong kind of object is found only after the clone has begun. A listener that saw the
    // begin event therefore gets the abort event, and no end event.
    EXPECT_EQ(errorCode([&] { db->deepCloneObjects(OdDbObjectIdArray{xrec}, target, *map); }), eIllegalEntityType);
    EXPECT_EQ(events.recorder.events, (std::vector<std::string>{"beginDeepClone", "abortDeepClone"}));
  }
  // No ids: nothing to do.
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  // An empty list is no error; the map stays empty.
  db->deepCloneObjects(OdDbObjectIdArray(), target, *map);
  EXPECT_EQ(map->numPairs(), 0u);
}

TEST_F(DeepCloneTest, UndoTakesTheCopiesOutAndRedoPutsThemBack)
{
  const OdDbObjectId ref = addReference(model, block, OdGePoint3d(1, 2, 0), {{L"A", L"1"}});
  // The clone lies between this mark and the next, so the undo below takes back the copy, its
  // attribute and its place in the block in one step.
  db->startUndoRecord();
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  db->deepCloneObjects(OdDbObjectIdArray{ref}, target, *map);
  const OdDbObjectId copy = cloneOf(*map, ref);
  ASSERT_EQ(entitiesOf(target).size(), 1u);
  db->startUndoRecord();
  db->undo();
  EXPECT_TRUE(entitiesOf(target).empty());
  // The id outlives the undo and only reports its object as erased, which is why it can be
  // compared again after the redo.
  EXPECT_TRUE(copy.isErased());
  EXPECT_EQ(entitiesOf(model), (OdDbObjectIdArray{ref}));
  db->redo();
  // The redo brings back the same object under the same id and makes no new copy.
  EXPECT_EQ(entitiesOf(target), (OdDbObjectIdArray{copy}));
  // The attribute returns with its reference, although it was never named in the call.
  EXPECT_EQ(OdDbBlockReferencePtr(copy.safeOpenObject())->numAttributes(), 1u);
}

TEST_F(DeepCloneTest, AbortedTransactionLeavesNoCopies)
{
  const OdDbObjectId line = addLine(model, OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdUInt32 idsBefore = db->numObjectIds();
  db->startTransaction();
  OdDbIdMappingPtr map = OdDbIdMapping::createObject();
  db->deepCloneObjects(OdDbObjectIdArray{line}, target, *map);
  // Inside the transaction the copy is already visible; only the abort takes it away.
  EXPECT_EQ(entitiesOf(target).size(), 1u);
  db->abortTransaction();
  EXPECT_TRUE(entitiesOf(target).empty());
  // The map is not rolled back: it still has the pair, but the id in it now stands for an erased
  // object. After an abort its values must not be used as live copies.
  EXPECT_TRUE(cloneOf(*map, line).isErased());
  // Not a test for equality: the number of ids may stay higher, since the id of the dropped copy
  // still exists. It just must not fall below what was there before.
  EXPECT_GE(db->numObjectIds(), idsBefore);
}
