// Block references and multiple inserts: the block transform, attributes
// owned and iterated, transform with the attributes, filing and undo.
#include "support/Filing.h"

#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/DbTextMeasure.h>

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.14159265358979323846;

// Steps the iterator it is given to its end, so every call needs a fresh one. The ids keep the
// iterator's order, which the tests rely on when they take the first entry or the last.
std::vector<OdDbObjectId> idsOf(const OdDbObjectIteratorPtr& it)
{
  std::vector<OdDbObjectId> ids;
  for (; !it->done(); it->step())
    ids.push_back(it->objectId());
  return ids;
}

// The attribute made here belongs to no database and no reference yet; it joins one when the
// caller hands it to appendAttribute.
OdDbAttributePtr attribute(const wchar_t* tag, const wchar_t* value, const OdGePoint3d& at)
{
  OdDbAttributePtr a = OdDbAttribute::createObject();
  a->setTag(tag);
  a->setTextString(value);
  a->setPosition(at);
  return a;
}

// Gives each test a fresh database holding one block, BOLT. The block's origin is away from zero,
// so a transform that forgets to subtract it lands one unit off in x and y and fails.
struct DbBlockReferenceTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId blockId;

  void SetUp() override
  {
    db->createDefaultSymbolTables();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"BOLT");
    block->setOrigin(OdGePoint3d(1, 1, 0));
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    blockId = table->add(block);
  }

  // A reference of BOLT with two attributes, in the database.
  OdDbObjectId addReference()
  {
    // The pointer ends with this function, so callers get the id and open the reference again in
    // the mode they need.
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setBlockTableRecord(blockId);
    r->setPosition(OdGePoint3d(10, 0, 0));
    // The returned id is null because the reference itself is not in a database yet. This has to
    // be an EXPECT: an ASSERT returns without a value, which does not compile in a function that
    // returns an id.
    EXPECT_TRUE(r->appendAttribute(attribute(L"SIZE", L"M8", OdGePoint3d(10, 1, 0))).isNull()); // waits
    r->appendAttribute(attribute(L"LENGTH", L"40", OdGePoint3d(10, 2, 0)));
    // Adding the reference brings both waiting attributes in with it; no attribute is added to the
    // database by hand.
    const OdDbObjectId id = db->addOdDbObject(r);
    return id;
  }
};

TEST(DbBlockReferenceClasses, MultipleInsertsAreBlockReferences)
{
  odDbInitAnnotationClasses();
  EXPECT_TRUE(OdDbMInsertBlock::desc()->isDerivedFrom(OdDbBlockReference::desc()));
  EXPECT_TRUE(OdDbBlockReference::desc()->isDerivedFrom(OdDbEntity::desc()));
  // Derivation holds in one direction only, so code that needs a grid must ask for the multiple
  // insert class itself.
  EXPECT_FALSE(OdDbBlockReference::desc()->isDerivedFrom(OdDbMInsertBlock::desc()));
  EXPECT_EQ(OdDbBlockReference::desc()->dxfName(), OdString(L"INSERT"));
  // Both classes share one DXF name, so the name alone does not tell a grid from a single
  // reference.
  EXPECT_EQ(OdDbMInsertBlock::desc()->dxfName(), OdString(L"INSERT"));
}

TEST(DbBlockReferenceProperties, RefuseZeroScalesNormalsAndGridCounts)
{
  // A multiple insert takes the setters of the plain reference as well as the grid's own, so one
  // object serves all the refusals.
  OdDbMInsertBlockPtr m = OdDbMInsertBlock::createObject();
  // Each call must throw. The NaN factor is a case of its own because NaN compares unequal to
  // zero, so a plain test for zero would let it pass.
  const std::function<void()> calls[] = {
    [&] { m->setScaleFactors(OdGeScale3d(0.0, 1.0, 1.0)); },
    [&] { m->setScaleFactors(OdGeScale3d(1.0, 1.0, std::nan(""))); },
    [&] { m->setNormal(OdGeVector3d()); },
    [&] { m->setColumns(0); },
    [&] { m->setRows(0); },
    [&] { m->appendAttribute(nullptr); },
  };
  for (const auto& call : calls)
  {
    try
    {
      call();
      // Reached only when the call came back without throwing. It records the failure and lets the
      // loop go on to the other calls.
      ADD_FAILURE() << "accepted";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
  }
  // A refused call must leave the object as it was: the x factor is still 1 after the attempt with
  // 0, and the column count is still 1.
  EXPECT_EQ(m->scaleFactors().sx, 1.0);
  EXPECT_EQ(m->columns(), 1);
  // mirrored scales are fine
  m->setScaleFactors(OdGeScale3d(-1.0, 2.0, 1.0));
  EXPECT_EQ(m->scaleFactors().sx, -1.0);
}

TEST_F(DbBlockReferenceTest, BlockTransformPlacesTheBlockOriginAtThePosition)
{
  OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
  r->setBlockTableRecord(blockId);
  EXPECT_EQ(r->blockName(), OdString(L"BOLT"));
  r->setPosition(OdGePoint3d(10, 20, 0));
  r->setRotation(kPi / 2);
  r->setScaleFactors(OdGeScale3d(2.0, 3.0, 1.0));
  const OdGeMatrix3d m = r->blockTransform();
  EXPECT_TRUE(pointsNear(OdGePoint3d(1, 1, 0).transformBy(m), OdGePoint3d(10, 20, 0)));
  // (1, 0) from the origin: scaled by 2 and turned onto +Y
  EXPECT_TRUE(pointsNear(OdGePoint3d(2, 1, 0).transformBy(m), OdGePoint3d(10, 22, 0)));
  // (0, 1) from the origin is scaled by 3 to (0, 3) and turned onto -X as (-3, 0), which gives (7,
  // 20) from the position. The unequal factors show that scaling comes before the turn.
  EXPECT_TRUE(pointsNear(OdGePoint3d(1, 2, 0).transformBy(m), OdGePoint3d(7, 20, 0)));

  // in a tilted plane the position stays a world point
  r->setNormal(OdGeVector3d(1, 1, 1));
  // The block's origin has no offset left to scale, turn or tilt, so it must land on the position
  // whatever the normal is.
  EXPECT_TRUE(pointsNear(OdGePoint3d(1, 1, 0).transformBy(r->blockTransform()), OdGePoint3d(10, 20, 0)));
}

// A multiple insert measures every copy of its grid, in the reference's
// rotated plane; one of a single copy measures as the reference.
TEST_F(DbBlockReferenceTest, AMultipleInsertMeasuresEveryCopyOfItsGrid)
{
  // The circle sits on the block's origin, so a single copy reaches 0.5 to each side of the
  // reference's position (10, 0).
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(1, 1, 0));
  circle->setRadius(0.5);
  // The record is opened through a temporary that ends with this statement, so it is not held for
  // writing while the grids are measured.
  OdDbBlockTableRecordPtr(blockId.safeOpenObject(OdDb::kForWrite))->appendOdDbEntity(circle);
  struct Case
  {
    const char* name;
    OdUInt16 columns, rows;
    double rotation;
    OdGePoint3d low, high;
  };
  // With spacings of 4 and 5, three columns end at 10 + 2 * 4 + 0.5 = 18.5 and two rows at 5 + 0.5
  // = 5.5. After a quarter turn the columns climb +Y to 8 + 0.5 = 8.5 and the rows run along -X to
  // 10 - 5 - 0.5 = 4.5.
  const Case cases[] = {
      {"one copy", 1, 1, 0.0, {9.5, -0.5, 0}, {10.5, 0.5, 0}},
      {"three columns, two rows", 3, 2, 0.0, {9.5, -0.5, 0}, {18.5, 5.5, 0}},
      {"turned a quarter", 3, 2, kPi / 2, {4.5, -0.5, 0}, {10.5, 8.5, 0}},
  };
  for (const Case& c : cases)
  {
    OdDbMInsertBlockPtr grid = OdDbMInsertBlock::createObject();
    grid->setBlockTableRecord(blockId);
    grid->setPosition(OdGePoint3d(10, 0, 0));
    grid->setRotation(c.rotation);
    grid->setColumns(c.columns);
    grid->setRows(c.rows);
    grid->setColumnSpacing(4.0);
    grid->setRowSpacing(5.0);
    db->addOdDbObject(grid);
    OdGeExtents3d box;
    ASSERT_EQ(grid->getGeomExtents(box), eOk) << c.name;
    EXPECT_TRUE(pointsNear(box.minPoint(), c.low)) << c.name;
    EXPECT_TRUE(pointsNear(box.maxPoint(), c.high)) << c.name;
  }
}

TEST_F(DbBlockReferenceTest, AttributesJoinTheDatabaseWithTheReferenceAndEndInASequenceEnd)
{
  const OdDbObjectId id = addReference();
  OdDbBlockReferencePtr r = OdDbBlockReference::cast(id.safeOpenObject());
  const std::vector<OdDbObjectId> ids = idsOf(r->attributeIterator());
  ASSERT_EQ(ids.size(), 2u);
  EXPECT_EQ(r->numAttributes(), 2u);
  std::vector<OdString> tags;
  for (const OdDbObjectId& a : ids)
  {
    OdDbAttributePtr p = OdDbAttribute::cast(a.safeOpenObject());
    ASSERT_FALSE(p.isNull());
    EXPECT_EQ(p->ownerId(), id);
    tags.push_back(p->tag());
  }
  // The iterator gives the attributes in the order they were appended.
  EXPECT_EQ(tags, (std::vector<OdString>{L"SIZE", L"LENGTH"}));
  OdDbSequenceEndPtr end = r->openSequenceEnd();
  ASSERT_FALSE(end.isNull());
  EXPECT_EQ(end->ownerId(), id);

  // one appended to a reference in the database gets its id at once
  r->upgradeOpen();
  // The reference was opened for reading, so the upgrade above has to come before this change.
  const OdDbObjectId added = r->appendAttribute(attribute(L"GRADE", L"8.8", OdGePoint3d()));
  EXPECT_FALSE(added.isNull());
  EXPECT_EQ(idsOf(r->attributeIterator()).back(), added);
  // Appending keeps the sequence end that is already there; it is not replaced by a new one.
  EXPECT_EQ(r->openSequenceEnd()->objectId(), end->objectId());
  OdDbAttributePtr inDb = OdDbAttribute::cast(added.safeOpenObject());
  // An attribute that already lives in the database is refused, even by the reference that owns
  // it.
  EXPECT_THROW(r->appendAttribute(inDb), OdError);
}

TEST_F(DbBlockReferenceTest, TransformMovesTheAttributesWithTheReference)
{
  const OdDbObjectId id = addReference();
  {
    // The pointer for writing lives only in this inner scope; the checks after it open the
    // reference afresh and see what was stored.
    OdDbBlockReferencePtr r = OdDbBlockReference::cast(id.safeOpenObject(OdDb::kForWrite));
    ASSERT_EQ(r->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0)),
              eOk);
    // Scaling takes (10, 0) to (20, 0), and the quarter turn takes that to (0, 20).
    EXPECT_TRUE(pointsNear(r->position(), OdGePoint3d(0, 20, 0)));
    EXPECT_NEAR(r->rotation(), kPi / 2, 1e-12);
    EXPECT_NEAR(r->scaleFactors().sx, 2.0, 1e-12);
    EXPECT_NEAR(r->scaleFactors().sy, 2.0, 1e-12);
  }
  OdDbBlockReferencePtr r = OdDbBlockReference::cast(id.safeOpenObject());
  OdDbAttributePtr first = OdDbAttribute::cast(idsOf(r->attributeIterator())[0].safeOpenObject());
  // SIZE stood at (10, 1): doubled it is (20, 2), and turned a quarter it is (-2, 20).
  EXPECT_TRUE(pointsNear(first->position(), OdGePoint3d(-2, 20, 0)));
  EXPECT_NEAR(first->rotation(), kPi / 2, 1e-12);
}

TEST_F(DbBlockReferenceTest, UndoTakesAnAppendedAttributeAndAChangeOutAgain)
{
  // The record marks keep the adding of the reference apart from the later change, so that one
  // undo takes back the change and leaves the reference in place.
  db->startUndoRecord();
  const OdDbObjectId id = addReference();
  db->startUndoRecord();
  // The filed bytes cover more of the state than the two properties checked by name at the end.
  // They are taken before the change and must match exactly after the undo.
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  {
    OdDbBlockReferencePtr r = OdDbBlockReference::cast(id.safeOpenObject(OdDb::kForWrite));
    r->appendAttribute(attribute(L"GRADE", L"8.8", OdGePoint3d()));
    r->setRotation(1.0);
  }
  db->startUndoRecord();
  db->undo();
  OdDbBlockReferencePtr r = OdDbBlockReference::cast(id.safeOpenObject());
  EXPECT_EQ(r->numAttributes(), 2u);
  EXPECT_EQ(r->rotation(), 0.0);
  EXPECT_EQ(filedBytes(r, OdDb::kUndoFiler), before);
}

TEST_F(DbBlockReferenceTest, CloneCopiesTheAttributesToWaitForTheDatabase)
{
  const OdDbObjectId id = addReference();
  OdDbBlockReferencePtr copy = OdDbBlockReference::cast(id.safeOpenObject()->clone());
  // The count includes attributes that still wait, while the iterator lists only those that have
  // an id.
  EXPECT_EQ(copy->numAttributes(), 2u);
  EXPECT_TRUE(idsOf(copy->attributeIterator()).empty()); // not in the database yet
  const OdDbObjectId copyId = db->addOdDbObject(copy);
  const std::vector<OdDbObjectId> ids = idsOf(copy->attributeIterator());
  ASSERT_EQ(ids.size(), 2u);
  // The copied attribute must belong to the copy and not to the reference it was cloned from.
  EXPECT_EQ(ids[0].safeOpenObject()->ownerId(), copyId);
}

TEST(DbBlockReferenceFiling, RoundTripsThroughFileCopyAndUndoFilers)
{
  // The values differ from one another and from the defaults, so a swapped or dropped field shows
  // up. The negative row spacing checks that the sign is kept.
  OdDbMInsertBlockPtr m = OdDbMInsertBlock::createObject();
  m->setPosition(OdGePoint3d(1, 2, 3));
  m->setNormal(OdGeVector3d(0, 0, -1));
  m->setRotation(0.5);
  m->setScaleFactors(OdGeScale3d(2, 3, 4));
  m->setColumns(3);
  m->setRows(2);
  m->setColumnSpacing(5.0);
  m->setRowSpacing(-6.0);
  OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
  r->setPosition(OdGePoint3d(7, 8, 9));
  r->setScaleFactors(OdGeScale3d(-1, 1, 1));
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbMInsertBlockPtr q = OdDbMInsertBlock::cast(dxfRoundTrip(m, type));
    // A null here means that the object came back as a plain reference, which the shared DXF name
    // makes possible.
    ASSERT_FALSE(q.isNull());
    EXPECT_TRUE(pointsNear(q->position(), m->position()));
    EXPECT_TRUE(vectorsNear(q->normal(), m->normal()));
    EXPECT_NEAR(q->rotation(), 0.5, 1e-12);
    EXPECT_EQ(q->scaleFactors().sz, 4.0);
    EXPECT_EQ(q->columns(), 3);
    EXPECT_EQ(q->rows(), 2);
    EXPECT_EQ(q->columnSpacing(), 5.0);
    EXPECT_EQ(q->rowSpacing(), -6.0);
    OdDbBlockReferencePtr s = OdDbBlockReference::cast(dxfRoundTrip(r, type));
    EXPECT_TRUE(pointsNear(s->position(), r->position()));
    EXPECT_EQ(s->scaleFactors().sx, -1.0);
  }
}

TEST(DbBlockReferenceFiling, ReadsTheBlockNameAndFilesItAgainWhileUnresolved)
{
  // The filer has no database, so the block name read from it cannot be resolved to a record.
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrSubclassMarker(L"AcDbBlockReference");
  f->wrInt16(66, 1);
  f->wrString(2, L"DOOR");
  f->wrPoint3d(10, OdGePoint3d(1, 2, 0));
  f->wrDouble(41, 0.0); // a zero factor read as 1
  f->wrAngle(50, kPi);
  // Reading starts where the filer stands, so it must go back to the first group after the
  // writing.
  f->rewind();
  OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
  ASSERT_EQ(r->dxfInFields(f), eOk);
  EXPECT_EQ(r->blockName(), OdString(L"DOOR"));
  // The id stays null while the name is kept, so filing the reference again still writes DOOR.
  EXPECT_TRUE(r->blockTableRecord().isNull());
  EXPECT_EQ(r->scaleFactors().sx, 1.0);
  EXPECT_NEAR(r->rotation(), kPi, 1e-12);
  EXPECT_EQ(OdDbBlockReference::cast(dxfRoundTrip(r))->blockName(), OdString(L"DOOR"));
  // without attributes no group 66 goes out
  const std::vector<int> codes = filedCodes(r);
  EXPECT_EQ(std::find(codes.begin(), codes.end(), 66), codes.end());
}
}

namespace
{
// A measure that gives each text a box of 1 about the point it stands at.
bool unitBoxes(const OdDbEntity* entity, OdGeExtents3d& extents)
{
  // The raw pointers below outlive the temporary smart pointers they come from, so they rest on
  // the caller holding the entity during the call.
  OdGePoint3d at;
  // Attributes pass this cast too, as they are a kind of text; multi-line text needs the branch of
  // its own.
  if (const OdDbText* text = OdDbText::cast(entity).get())
    at = text->position();
  else if (const OdDbMText* mtext = OdDbMText::cast(entity).get())
    at = mtext->location();
  else
    return false;
  extents = OdGeExtents3d(at - OdGeVector3d(1, 1, 0), at + OdGeVector3d(1, 1, 0));
  return true;
}
} // namespace

// The registered text measure gives the extents of texts, attributes and
// multi-line texts, and through them of the references that hold them;
// without one (or where it cannot tell) the kit's estimate stands.
TEST_F(DbBlockReferenceTest, TheTextMeasureGivesTheExtentsOfTextsAndWhatHoldsThem)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.safeOpenObject(OdDb::kForWrite));
  OdDbTextPtr inside = OdDbText::createObject();
  inside->setTextString(L"WWWWWWWW");
  inside->setHeight(1.0);
  inside->setPosition(OdGePoint3d(1, 1, 0)); // the block's origin
  block->appendOdDbEntity(inside);
  // Lets go of the record, opened for writing, before references to it are measured.
  block.release();
  const OdDbObjectId id = addReference();
  OdDbMTextPtr mtext = OdDbMText::createObject();
  mtext->setContents(L"a\\Pb");
  mtext->setLocation(OdGePoint3d(5, 5, 0));

  // Stays registered until the call with nullptr further down, so both measurements in between go
  // through it.
  odDbSetTextMeasure(&unitBoxes);
  OdGeExtents3d extents;
  ASSERT_EQ(mtext->getGeomExtents(extents), eOk);
  EXPECT_TRUE(pointsNear(extents.minPoint(), OdGePoint3d(4, 4, 0)));
  EXPECT_TRUE(pointsNear(extents.maxPoint(), OdGePoint3d(6, 6, 0)));
  // The text at the reference's position (10, 0), the attributes at (10, 1) and (10, 2).
  ASSERT_EQ(OdDbEntity::cast(id.safeOpenObject())->getGeomExtents(extents), eOk);
  // The three boxes span x from 9 to 11, and y from -1 to 1, 0 to 2 and 1 to 3; together they
  // reach from (9, -1) to (11, 3).
  EXPECT_TRUE(pointsNear(extents.minPoint(), OdGePoint3d(9, -1, 0)));
  EXPECT_TRUE(pointsNear(extents.maxPoint(), OdGePoint3d(11, 3, 0)));

  odDbSetTextMeasure(nullptr);
  ASSERT_EQ(OdDbEntity::cast(id.safeOpenObject())->getGeomExtents(extents), eOk);
  // The estimate takes 0.7 of the height for each letter, so the eight letters of the inner text
  // end at 10 + 5.6 = 15.6. The top of 3 comes from the attribute at (10, 2).
  EXPECT_TRUE(pointsNear(extents.maxPoint(), OdGePoint3d(10 + 8 * 0.7, 3, 0))) << extents.maxPoint().x;
}
