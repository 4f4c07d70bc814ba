// The external-reference symbols reactor: references whose first
// referencing drawings do not lead back to the drawing are detached when a
// document receives its database.
#include "KitHooksFakes.h"
#include "KitHooksTestUtil.h"

#include <kithooks/KrXrefSymbolsReactor.h>

#include <gtest/gtest.h>

namespace
{
// Attaches a database to a fake document, calls the reactor and checks which reference blocks have
// been erased. The tests add reference blocks to pDb, insert some of them and register separate
// databases as the loaded drawings, whose own insertions form the nesting. CollectUnreachable()
// shows the choice without changing anything, and DatabaseAttached() carries it out. The document
// has to hold the database before the reactor is called and lets go of it in TearDown().
class XrefSymbols : public ::testing::Test
{
protected:
  void SetUp() override { document.setDatabase(pDb); }
  void TearDown() override { document.setDatabase(OdSmartPtr<CKrDatabase>()); }

  bool erased(const OdDbObjectId& id) const { return id.isErased(); }

  XrefDrawings drawings;
  OdSmartPtr<StubKrDatabase> pDb = StubKrDatabase::create();
  OdStaticRxObject<FakeDocument> document;
  OdStaticRxObject<CKrXrefSymbolsReactor> reactor;
};
}

TEST_F(XrefSymbols, ADrawingWithoutReferencesIsLeftAlone)
{
  insertBlock(pDb, addBlock(pDb, L"Plain"));
  EXPECT_TRUE(CKrXrefSymbolsReactor::CollectUnreachable(pDb).isEmpty());
  // Switched off beforehand, so that an attach which turned recording off and on again would be
  // noticed by leaving it on.
  pDb->disableUndoRecording(true);
  reactor.DatabaseAttached(&document);
  EXPECT_TRUE(pDb->isUndoRecordingDisabled()) << "undo recording not touched";
  pDb->disableUndoRecording(false);
}

TEST_F(XrefSymbols, AnUnreferencedReferenceIsDetached)
{
  const OdDbObjectId used = addBlock(pDb, L"Used", L"used.dxf");
  const OdDbObjectId unused = addBlock(pDb, L"Unused", L"unused.dxf");
  const OdDbObjectId insertion = insertBlock(pDb, used);
  reactor.DatabaseAttached(&document);
  EXPECT_FALSE(erased(used));
  EXPECT_FALSE(erased(insertion));
  EXPECT_TRUE(erased(unused));
  // Recording was on before the attach and has to be on again after it, although the detach itself
  // is not recorded.
  EXPECT_FALSE(pDb->isUndoRecordingDisabled());
}

TEST_F(XrefSymbols, TheFirstReferencingDrawingDecides)
{
  // U (not inserted) and A (inserted) both nest C; U comes first.
  const OdDbObjectId u = addBlock(pDb, L"U", L"u.dxf");
  const OdDbObjectId a = addBlock(pDb, L"A", L"a.dxf");
  const OdDbObjectId c = addBlock(pDb, L"C", L"c.dxf");
  const OdDbObjectId d = addBlock(pDb, L"D", L"d.dxf");
  // A is the one reference inserted in the drawing itself. D leads to A and from there to the
  // drawing, so it stays; C leads first to U, which leads nowhere, so it goes.
  insertBlock(pDb, a);
  OdDbDatabasePtr pU = newDrawing();
  insertBlock(pU, addBlock(pU, L"C", L"c.dxf"));
  OdDbDatabasePtr pA = newDrawing();
  insertBlock(pA, addBlock(pA, L"C", L"c.dxf"));
  insertBlock(pA, addBlock(pA, L"D", L"d.dxf"));
  drawings.load(L"U", pU);
  drawings.load(L"A", pA);

  const OdDbObjectIdArray collected = CKrXrefSymbolsReactor::CollectUnreachable(pDb);
  ASSERT_EQ(collected.size(), 2u);
  EXPECT_EQ(collected[0], u);
  EXPECT_EQ(collected[1], c);
  reactor.DatabaseAttached(&document);
  EXPECT_TRUE(erased(u));
  EXPECT_TRUE(erased(c)) << "even though A, which the drawing inserts, nests it too";
  EXPECT_FALSE(erased(a));
  EXPECT_FALSE(erased(d));
}

TEST_F(XrefSymbols, ReferencesNestedInACircleEndTheWalk)
{
  const OdDbObjectId p = addBlock(pDb, L"P", L"p.dxf");
  const OdDbObjectId q = addBlock(pDb, L"Q", L"q.dxf");
  OdDbDatabasePtr pP = newDrawing();
  // P is nested in Q and Q in P, with neither inserted in pDb. Following the referencing drawings
  // from P gives Q and then P again, so the walk has to notice the repeat or it would never end.
  insertBlock(pP, addBlock(pP, L"Q", L"q.dxf"));
  OdDbDatabasePtr pQ = newDrawing();
  insertBlock(pQ, addBlock(pQ, L"P", L"p.dxf"));
  drawings.load(L"P", pP);
  drawings.load(L"Q", pQ);
  reactor.DatabaseAttached(&document);
  EXPECT_TRUE(erased(p));
  EXPECT_TRUE(erased(q));
}

TEST_F(XrefSymbols, UndoDoesNotBringADetachedReferenceBack)
{
  const OdDbObjectId unused = addBlock(pDb, L"Unused", L"unused.dxf");
  pDb->startUndoRecord();
  reactor.DatabaseAttached(&document);
  ASSERT_TRUE(erased(unused));
  // Closes whatever the attach might have recorded, so that hasUndo() would report it.
  pDb->startUndoRecord();
  EXPECT_FALSE(pDb->hasUndo()) << "the detach left no undo record";
  // a change recorded afterwards undoes alone
  const OdDbObjectId later = addBlock(pDb, L"Later");
  pDb->startUndoRecord();
  ASSERT_TRUE(pDb->hasUndo());
  // Takes back the adding of the later block alone. Had the detach been recorded, undoing could
  // have revived the reference while the document went on without it.
  pDb->undo();
  EXPECT_TRUE(erased(unused));
  EXPECT_TRUE(later.openObject().isNull());
}

TEST_F(XrefSymbols, ADocumentWithoutADatabase)
{
  const OdDbObjectId unused = addBlock(pDb, L"Unused", L"unused.dxf");
  // The reference would qualify for detaching, but the reactor reaches a database only through the
  // document and so finds none.
  document.setDatabase(OdSmartPtr<CKrDatabase>());
  reactor.DatabaseAttached(&document);
  reactor.DatabaseAttached(nullptr);
  EXPECT_FALSE(erased(unused));
}
