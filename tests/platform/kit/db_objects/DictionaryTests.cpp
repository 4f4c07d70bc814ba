// Dictionaries: entries, ownership, renaming, iteration, undo and filing.
#include "ObjectsTestSupport.h"

#include <kit/DbDictionary.h>

namespace
{
// Checks how dictionaries file objects under names, own them, rename and release them, walk them,
// and carry all of this through undo and filing. Most steps open the shared dictionary in a
// temporary that closes at the end of the statement, which lets read and write access alternate.
// Erasing an object hides its entry from lookups, counts and walks without dropping it, so
// unerasing can bring it back. Errors arrive in two ways: some calls return a status, others
// throw, and errorCode turns the latter into a code to compare.
typedef std::vector<std::wstring> Names;

TEST_F(DbObjectsTest, SetAtOwnsTheObjectAndLookupsIgnoreCase)
{
  OdDbXrecordPtr x = OdDbXrecord::createObject();
  const OdDbObjectId id = dict(OdDb::kForWrite)->setAt(L"Alpha", x);
  // Closes the new object, so that only its id is left to reach it by.
  x.release();
  ASSERT_FALSE(id.isNull());
  EXPECT_EQ(db.get(), id.database());
  EXPECT_EQ(dictId, id.safeOpenObject()->ownerId());

  OdDbDictionaryPtr d = dict();
  for (const OdChar* key : {L"Alpha", L"ALPHA", L"alpha"})
  {
    // Starts with a value other than the expected one, which proves that the call sets the status
    // on success; the failing lookup below starts with eOk for the same reason.
    OdResult status = eNotApplicable;
    EXPECT_EQ(id, d->getAt(key, &status)) << key;
    EXPECT_EQ(eOk, status);
    EXPECT_TRUE(d->has(key));
  }
  EXPECT_EQ(OdString(L"Alpha"), d->nameAt(id)); // the spelling given
  EXPECT_TRUE(d->has(id));
  OdResult status = eOk;
  EXPECT_TRUE(d->getAt(L"Beta", &status).isNull());
  EXPECT_EQ(eKeyNotFound, status);
  OdDbObjectPtr p;
  // This form reports a missing key by its result and leaves the opened object in the second
  // argument on success.
  EXPECT_EQ(eKeyNotFound, d->getAt(L"Beta", p, OdDb::kForRead));
  EXPECT_EQ(eOk, d->getAt(L"alpha", p, OdDb::kForWrite));
  EXPECT_TRUE(p->isWriteEnabled());
}

TEST_F(DbObjectsTest, SetAtOfAnObjectAlreadyInTheDatabaseTakesOwnership)
{
  const OdDbObjectId id = addXrecord(db);
  OdDbObjectPtr x = id.safeOpenObject(); // open for read only: setAt opens it for write itself
  EXPECT_EQ(id, dict(OdDb::kForWrite)->setAt(L"k", x));
  x.release();
  EXPECT_EQ(dictId, id.safeOpenObject()->ownerId());
  // Filing it again under another name moves the entry.
  OdDbDictionaryPtr d = dict(OdDb::kForWrite);
  // An object has one name at most in a dictionary: k goes as other arrives, and the count stays
  // at 1.
  d->setAt(L"other", id.safeOpenObject());
  EXPECT_FALSE(d->has(L"k"));
  EXPECT_EQ(id, d->getAt(L"other"));
  EXPECT_EQ(1u, d->numEntries());
}

TEST_F(DbObjectsTest, SetAtRejectsBadArguments)
{
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  OdDbObjectId foreign = addXrecord(other);
  // In no database, like the xrecord offered to it below, so there is nowhere to put the new
  // object.
  OdDbDictionaryPtr loose = OdDbDictionary::createObject();
  struct Case
  {
    const char* what;
    std::function<void()> call;
    OdResult expected;
  } cases[] = {
    {"null object", [&] { dict(OdDb::kForWrite)->setAt(L"k", nullptr); }, eNullObjectPointer},
    {"empty name", [&] { dict(OdDb::kForWrite)->setAt(L"", OdDbXrecord::createObject()); }, eInvalidKey},
    {"itself", [&] { OdDbDictionaryPtr d = dict(OdDb::kForWrite); d->setAt(L"k", d); }, eIllegalReplacement},
    {"other database", [&] { dict(OdDb::kForWrite)->setAt(L"k", foreign.safeOpenObject(OdDb::kForWrite)); },
     eWrongDatabase},
    {"neither in a database", [&] { loose->setAt(L"k", OdDbXrecord::createObject()); }, eNotInDatabase},
    {"open for read", [&] { dict(OdDb::kForRead)->setAt(L"k", OdDbXrecord::createObject()); }, eNotOpenForWrite},
  };
  for (const Case& c : cases)
  {
    EXPECT_EQ(c.expected, errorCode(c.call)) << c.what;
    // A refused call must leave no entry behind; this also keeps the cases independent, as they
    // share one dictionary.
    EXPECT_EQ(0u, dict()->numEntries()) << c.what;
  }
}

TEST_F(DbObjectsTest, SetAtReplacesAnEntryAndErasesTheObjectItOwned)
{
  const OdDbObjectId first = dict(OdDb::kForWrite)->setAt(L"k", OdDbXrecord::createObject());
  // K matches the existing k, so this replaces the entry, and the new spelling takes over from the
  // old.
  const OdDbObjectId second = dict(OdDb::kForWrite)->setAt(L"K", OdDbXrecord::createObject());
  EXPECT_NE(first, second);
  EXPECT_TRUE(first.isErased());
  EXPECT_EQ(second, dict()->getAt(L"k"));
  EXPECT_EQ(1u, dict()->numEntries());
  EXPECT_EQ((Names{L"K"}), names());
  // The same object again changes nothing.
  EXPECT_EQ(second, dict(OdDb::kForWrite)->setAt(L"k", second.safeOpenObject(OdDb::kForWrite)));
  // Replacing an entry erases the object it owned, so the case where old and new object are the
  // same must be told apart, or the object would erase itself.
  EXPECT_FALSE(second.isErased());
}

TEST_F(DbObjectsTest, RemoveReleasesOwnershipAndKeepsTheObject)
{
  const OdDbObjectId a = dict(OdDb::kForWrite)->setAt(L"a", OdDbXrecord::createObject());
  const OdDbObjectId b = dict(OdDb::kForWrite)->setAt(L"b", OdDbXrecord::createObject());
  OdDbObjectId removed;
  // Unlike replacing, removing leaves the object alive; it merely has no owner afterwards.
  EXPECT_EQ(eOk, dict(OdDb::kForWrite)->remove(L"A", removed));
  EXPECT_EQ(a, removed);
  EXPECT_FALSE(a.isErased());
  EXPECT_TRUE(a.safeOpenObject()->ownerId().isNull());
  EXPECT_EQ(eKeyNotFound, dict(OdDb::kForWrite)->remove(L"a"));
  EXPECT_EQ(eKeyNotFound, dict(OdDb::kForRead)->remove(L"missing")); // a miss needs no write access

  dict(OdDb::kForWrite)->remove(b);
  EXPECT_TRUE(b.safeOpenObject()->ownerId().isNull());
  EXPECT_EQ(0u, dict()->numEntries());
  dict(OdDb::kForWrite)->remove(b); // not an entry any more: nothing
  // The entry is made through a write access that has closed before the dictionary is opened for
  // read. Removing an entry that exists needs write access, in contrast to the miss above.
  EXPECT_EQ(eNotOpenForWrite, errorCode([&] {
              const OdDbObjectId c = dict(OdDb::kForWrite)->setAt(L"c", OdDbXrecord::createObject());
              dict(OdDb::kForRead)->remove(c);
            }));
}

TEST_F(DbObjectsTest, SetNameRenamesOnlyToFreeNames)
{
  // The names afterwards are listed in walking order, with the object first filed as "one" always
  // in front. A name may change its own letter case, but not become one that another entry holds
  // in any case.
  struct Case
  {
    const OdChar* from;
    const OdChar* to;
    bool ok;
    Names after;
  } cases[] = {
    {L"one", L"three", true, {L"three", L"two"}},
    {L"ONE", L"One", true, {L"One", L"two"}}, // a change of letter case
    {L"one", L"one", true, {L"one", L"two"}},
    {L"one", L"TWO", false, {L"one", L"two"}},
    {L"missing", L"x", false, {L"one", L"two"}},
    {L"one", L"", false, {L"one", L"two"}},
  };
  for (const Case& c : cases)
  {
    // Each case starts afresh with one and two, so a rename does not affect the next case.
    OdDbDatabasePtr fresh = OdDbDatabase::createObject();
    OdDbDictionaryPtr d = OdDbDictionary::createObject();
    // The dictionary must be in a database before setAt can add new objects to it.
    fresh->addOdDbObject(d);
    const OdDbObjectId one = d->setAt(L"one", OdDbXrecord::createObject());
    d->setAt(L"two", OdDbXrecord::createObject());
    EXPECT_EQ(c.ok, d->setName(c.from, c.to)) << c.from << " -> " << c.to;
    Names after;
    for (OdDbDictionaryIteratorPtr it = d->newIterator(); !it->done(); it->next())
      after.push_back(it->name().c_str());
    EXPECT_EQ(c.after, after) << c.from << " -> " << c.to;
    // Whether or not the rename was accepted, the first entry still leads to the same object.
    EXPECT_EQ(one, d->getAt(c.after[0].c_str()));
  }
}

TEST_F(DbObjectsTest, IteratorsWalkInsertionOrNameOrderAndPassOverErasedEntries)
{
  OdDbObjectId ids[4];
  const OdChar* keys[4] = {L"beta", L"Alpha", L"delta", L"Gamma"};
  for (int i = 0; i < 4; ++i)
    ids[i] = dict(OdDb::kForWrite)->setAt(keys[i], OdDbXrecord::createObject());
  ids[2].safeOpenObject(OdDb::kForWrite)->erase();

  // The collated walk follows the order of filing; the sorted one ignores letter case, as
  // otherwise Gamma would come before beta.
  EXPECT_EQ((Names{L"beta", L"Alpha", L"Gamma"}), names(OdRx::kDictCollated));
  EXPECT_EQ((Names{L"Alpha", L"beta", L"Gamma"}), names(OdRx::kDictSorted));
  EXPECT_EQ(3u, dict()->numEntries());
  EXPECT_FALSE(dict()->has(L"delta"));
  EXPECT_FALSE(dict()->has(ids[2]));
  EXPECT_TRUE(dict()->getAt(L"delta").isNull());

  // An entry erased while walking is passed over; setPosition finds live entries only.
  OdDbDictionaryIteratorPtr it = dict()->newIterator(OdRx::kDictSorted);
  EXPECT_EQ(ids[1], it->objectId());
  // The iterator stands on Alpha and beta would come next; erasing beta now makes the step land on
  // Gamma.
  ids[0].safeOpenObject(OdDb::kForWrite)->erase();
  it->next();
  EXPECT_EQ(OdString(L"Gamma"), it->name());
  EXPECT_EQ(ids[3], it->getObject()->objectId());
  EXPECT_FALSE(it->setPosition(ids[0]));
  // Moving back to Alpha works after the walk has passed it; two steps then lead over Gamma to the
  // end, where the id is null.
  EXPECT_TRUE(it->setPosition(ids[1]));
  EXPECT_EQ(OdString(L"Alpha"), it->name());
  it->next();
  it->next();
  EXPECT_TRUE(it->done());
  EXPECT_TRUE(it->objectId().isNull());

  // Unerasing brings the entry back in its place.
  ids[2].safeOpenObject(OdDb::kForWrite, true)->erase(false);
  // delta returns between Alpha and Gamma, while beta stays erased and hidden.
  EXPECT_EQ((Names{L"Alpha", L"delta", L"Gamma"}), names(OdRx::kDictSorted));
}

TEST_F(DbObjectsTest, ReplacingAnErasedEntryTakesItsPlace)
{
  const OdDbObjectId old = dict(OdDb::kForWrite)->setAt(L"k", OdDbXrecord::createObject());
  old.safeOpenObject(OdDb::kForWrite)->erase();
  // The erased entry does not keep its name reserved, so a new object can take it.
  const OdDbObjectId fresh = dict(OdDb::kForWrite)->setAt(L"k", OdDbXrecord::createObject());
  EXPECT_EQ(fresh, dict()->getAt(L"k"));
  // Unerasing the old object does not bring back a second entry of the name.
  old.safeOpenObject(OdDb::kForWrite, true)->erase(false);
  // The old object is alive again, but its entry now belongs to the new one, so the count stays at
  // 1.
  EXPECT_EQ(1u, dict()->numEntries());
  EXPECT_EQ(fresh, dict()->getAt(L"k"));
}

TEST_F(DbObjectsTest, UndoRestoresEntriesAndOwnership)
{
  // Both entries are filed before the marks, so the undo restores them and does not remove them.
  const OdDbObjectId kept = dict(OdDb::kForWrite)->setAt(L"kept", OdDbXrecord::createObject());
  const OdDbObjectId gone = dict(OdDb::kForWrite)->setAt(L"gone", OdDbXrecord::createObject());
  db->startUndoRecord();
  db->startUndoRecord();
  {
    // The inner block closes the dictionary before the undo, which has to change it.
    OdDbDictionaryPtr d = dict(OdDb::kForWrite);
    d->setAt(L"added", OdDbXrecord::createObject());
    d->setName(L"kept", L"renamed");
    d->remove(L"gone");
    d->setTreatElementsAsHard(true);
  }
  // The renamed entry keeps its place, gone has dropped out, and the new entry comes last.
  EXPECT_EQ((Names{L"renamed", L"added"}), names());
  db->undo();
  EXPECT_EQ((Names{L"kept", L"gone"}), names());
  // Undoing the removal gives back the ownership as well as the entry.
  EXPECT_EQ(dictId, gone.safeOpenObject()->ownerId());
  EXPECT_EQ(kept, dict()->getAt(L"kept"));
  EXPECT_FALSE(dict()->isTreatElementsAsHard());
  db->redo();
  EXPECT_EQ((Names{L"renamed", L"added"}), names());
  EXPECT_TRUE(gone.safeOpenObject()->ownerId().isNull());
}

TEST_F(DbObjectsTest, FilesEntriesAsSoftOrHardOwnersAndReadsThemBack)
{
  const OdDbObjectId a = dict(OdDb::kForWrite)->setAt(L"a", OdDbXrecord::createObject());
  const OdDbObjectId b = dict(OdDb::kForWrite)->setAt(L"b", OdDbXrecord::createObject());
  const OdDbObjectId erased = dict(OdDb::kForWrite)->setAt(L"c", OdDbXrecord::createObject());
  erased.safeOpenObject(OdDb::kForWrite)->erase();

  // A file carries the live entries only; undo keeps them all.
  EXPECT_EQ((std::vector<int>{5, 330, 100, 281, 3, 350, 3, 350}), codesOf(dict()));
  // Each entry is filed as a name in group 3 and an id in group 350. The file gets two such pairs
  // for a and b, undo a third for the erased c, since the erasure might be taken back.
  EXPECT_EQ((std::vector<int>{330, 100, 281, 3, 350, 3, 350, 3, 350}), codesOf(dict(), OdDb::kUndoFiler));
  {
    OdDbDictionaryPtr d = dict(OdDb::kForWrite);
    d->setTreatElementsAsHard(true);
    d->setMergeStyle(OdDb::kDrcMangleName);
  }
  // Hard ownership adds group 280 and turns each 350 into 360; the number of entries stays the
  // same.
  EXPECT_EQ((std::vector<int>{5, 330, 100, 280, 281, 3, 360, 3, 360}), codesOf(dict()));

  OdDbDictionaryPtr copy = roundTrip<OdDbDictionary>(dict());
  EXPECT_TRUE(copy->isTreatElementsAsHard());
  EXPECT_EQ(OdDb::kDrcMangleName, copy->mergeStyle());
  EXPECT_EQ(2u, copy->numEntries());
  EXPECT_EQ(a, copy->getAt(L"A"));
  EXPECT_EQ(b, copy->getAt(L"b"));
  EXPECT_FALSE(copy->has(L"c"));

  // Reading again replaces what the dictionary held.
  OdDbDxfMemoryFilerPtr filer = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  filer->wrSubclassMarker(L"AcDbDictionary");
  filer->wrInt16(281, 1);
  filer->wrString(3, L"only");
  filer->wrObjectId(350, a);
  filer->wrObjectId(350, b); // an id without a name is passed over
  // The filer stands at the end after writing and has to go back to the start to be read.
  filer->rewind();
  EXPECT_EQ(eOk, copy->dxfIn(filer));
  EXPECT_EQ(1u, copy->numEntries());
  EXPECT_EQ(a, copy->getAt(L"only"));
  EXPECT_FALSE(copy->isTreatElementsAsHard());

  // A merge style outside the list is kept as filed and answered as the default.
  OdDbDxfMemoryFilerPtr odd = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  odd->wrSubclassMarker(L"AcDbDictionary");
  odd->wrInt16(281, 9);
  odd->rewind();
  EXPECT_EQ(eOk, copy->dxfIn(odd));
  EXPECT_EQ(OdDb::kDrcIgnore, copy->mergeStyle());
  OdDbDxfMemoryFilerPtr back = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  copy->dxfOut(back);
  back->rewind();
  // No written style is expected to be -1, so a group that never turns up would show as a mismatch
  // with 9.
  int merge = -1;
  // Goes through all items up to the end marker -9999 and picks out group 281; the value is read
  // directly after nextItem has stepped onto it.
  while (back->currentGroupCode() != -9999)
    if (back->nextItem() == 281)
      merge = back->rdInt16();
  EXPECT_EQ(9, merge) << "written back as read";

  OdDbDxfMemoryFilerPtr wrong = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  wrong->wrSubclassMarker(L"AcDbXrecord");
  wrong->rewind();
  // A record of another class is refused by the returned status, without an exception.
  EXPECT_EQ(eBadDxfSequence, OdDbDictionary::createObject()->dxfIn(wrong));
}

TEST_F(DbObjectsTest, DictionaryWithDefaultFilesItsDefault)
{
  OdDbDictionaryWithDefaultPtr d = OdDbDictionaryWithDefault::createObject();
  db->addOdDbObject(d);
  const OdDbObjectId normal = d->setAt(L"Normal", OdDbXrecord::createObject());
  d->setDefaultId(normal);
  // The groups of a plain dictionary come first, followed by a second subclass marker and the
  // default's id in group 340.
  EXPECT_EQ((std::vector<int>{5, 330, 100, 281, 3, 350, 100, 340}), codesOf(d));
  OdDbDictionaryWithDefaultPtr copy = roundTrip<OdDbDictionaryWithDefault>(d);
  EXPECT_EQ(normal, copy->defaultId());
  EXPECT_EQ(normal, copy->getAt(L"normal"));
  EXPECT_TRUE(copy->isKindOf(OdDbDictionary::desc()));
}

TEST_F(DbObjectsTest, ExtensionDictionariesAreDictionaries)
{
  const OdDbObjectId id = addXrecord(db);
  OdDbObjectPtr x = id.safeOpenObject(OdDb::kForWrite);
  x->createExtensionDictionary();
  const OdDbObjectId extId = x->extensionDictionary();
  OdDbDictionaryPtr ext = OdDbDictionary::cast(extId.safeOpenObject(OdDb::kForWrite));
  ASSERT_FALSE(ext.isNull());
  EXPECT_EQ(id, ext->ownerId());
  const OdDbObjectId entry = ext->setAt(L"data", OdDbXrecord::createObject());
  // Closes the extension dictionary, which was open for write, before its owner tries to release
  // it.
  ext.release();
  EXPECT_FALSE(x->releaseExtensionDictionary()); // not empty
  entry.safeOpenObject(OdDb::kForWrite)->erase();
  // An erased entry does not count as content, so the release now succeeds and erases the
  // dictionary too.
  EXPECT_TRUE(x->releaseExtensionDictionary()); // only an erased entry left
  EXPECT_TRUE(x->extensionDictionary().isNull());
  EXPECT_TRUE(extId.isErased());
}
}
