// Single-line texts, attribute definitions and attributes: the class tree,
// properties and refusals, styles by name, geometry, filing and undo.
#include "support/Filing.h"

#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>
#include <kit/RxDictionary.h>

#include <cmath>
#include <functional>

namespace
{
// Checks single-line texts, attribute definitions and attributes, and compares multi-line texts
// with them where class tree, styles and filing are shared. Tables of cases drive most tests, with
// the case name put in the trace. Tests that need styles, open modes or undo use the DbTextTest
// fixture and its database, while the others work on free objects. For filing, a case builds an
// entity, dxfRoundTrip passes it through each kind of filer, and the case's own comparison, the
// filed bytes and the subclass markers judge the result.
const double kPi = 3.14159265358979323846;
// Lies along no axis, so plane coordinates differ from world coordinates and a conversion left out
// on writing or reading shows up in the compared points.
const OdGeVector3d kTilted = OdGeVector3d(1, 2, 3).normalize();

// Holds the address of desc and not its result, because the table is a namespace constant built
// before the test has called odDbInitAnnotationClasses.
struct ClassCase
{
  OdRxClass* (*desc)();
  const wchar_t* name;
  const wchar_t* dxfName;
  bool isText;
};

const ClassCase kClasses[] = {
  {&OdDbText::desc, L"AcDbText", L"TEXT", true},
  {&OdDbAttributeDefinition::desc, L"AcDbAttributeDefinition", L"ATTDEF", true},
  {&OdDbAttribute::desc, L"AcDbAttribute", L"ATTRIB", true},
  {&OdDbMText::desc, L"AcDbMText", L"MTEXT", false},
};

TEST(DbAnnotationClasses, AreRegisteredEntitiesAndAttributesAreTexts)
{
  odDbInitAnnotationClasses();
  for (const ClassCase& c : kClasses)
  {
    SCOPED_TRACE(OdAnsiString(OdString(c.name)).c_str());
    OdRxClass* pClass = c.desc();
    // Compares addresses: the dictionary must hold the very object that desc returns, not just one
    // of the same name.
    EXPECT_EQ(odrxClassDictionary()->getAt(c.name).get(), static_cast<OdRxObject*>(pClass));
    EXPECT_EQ(pClass->dxfName(), OdString(c.dxfName));
    EXPECT_TRUE(pClass->isDerivedFrom(OdDbEntity::desc()));
    // Expected false for OdDbMText, which is an entity but not a kind of OdDbText, so code that
    // casts to OdDbText does not accept it.
    EXPECT_EQ(pClass->isDerivedFrom(OdDbText::desc()), c.isText);
    EXPECT_FALSE(pClass->create().isNull());
  }
  // Attribute and definition are siblings below OdDbText. A cast from one to the other fails in
  // both directions.
  EXPECT_FALSE(OdDbAttribute::desc()->isDerivedFrom(OdDbAttributeDefinition::desc()));
  EXPECT_FALSE(OdDbAttributeDefinition::desc()->isDerivedFrom(OdDbAttribute::desc()));
  EXPECT_FALSE(OdDbCurve::desc()->isDerivedFrom(OdDbText::desc()));
}

// The calls take no argument. They capture the objects of the test by reference, so they may only
// run while those objects are in scope.
struct RefusalCase
{
  const char* name;
  std::function<void()> call;
};

TEST(DbTextProperties, RefuseValuesOutsideTheirRangeAndKeepTheOldOnes)
{
  OdDbTextPtr t = OdDbText::createObject();
  OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
  OdDbAttributePtr a = OdDbAttribute::createObject();
  // All cases act on the same three objects, so the checks after the loop see the sum of all
  // refusals. NaN has its own case because every ordered comparison with it is false, and a test
  // such as height <= 0 would let it through.
  const RefusalCase cases[] = {
    {"zero height", [&] { t->setHeight(0.0); }},
    {"negative height", [&] { t->setHeight(-2.0); }},
    {"not a number height", [&] { t->setHeight(std::nan("")); }},
    {"zero width factor", [&] { t->setWidthFactor(0.0); }},
    {"oblique beyond 85 degrees", [&] { t->setOblique(86.0 * kPi / 180.0); }},
    {"horizontal mode beyond fit", [&] { t->setHorizontalMode(OdDb::TextHorzMode(6)); }},
    {"vertical mode beyond top", [&] { t->setVerticalMode(OdDb::TextVertMode(4)); }},
    {"zero normal", [&] { t->setNormal(OdGeVector3d()); }},
    {"empty definition tag", [&] { d->setTag(L""); }},
    {"definition tag with a space", [&] { d->setTag(L"PART NO"); }},
    {"empty attribute tag", [&] { a->setTag(L""); }},
  };
  for (const RefusalCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    try
    {
      c.call();
      ADD_FAILURE() << "accepted";
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), eInvalidInput);
    }
  }
  // These are the values a new text starts with, so a refused setter that stored its argument
  // anyway would be found here.
  EXPECT_EQ(t->height(), 1.0);
  EXPECT_EQ(t->widthFactor(), 1.0);
  EXPECT_EQ(t->oblique(), 0.0);
  EXPECT_EQ(t->horizontalMode(), OdDb::kTextLeft);
  EXPECT_TRUE(vectorsNear(t->normal(), OdGeVector3d::kZAxis));
  // Neither the empty tag nor the one with a space was stored, so the definition still has the
  // empty tag it was created with.
  EXPECT_TRUE(d->tag().isEmpty());
}

TEST(DbTextProperties, KeepAnglesNormalsAndFlagsInTheirForms)
{
  OdDbTextPtr t = OdDbText::createObject();
  t->setRotation(-kPi / 2);
  // Rotation is kept between 0 and a full turn, so -pi/2 becomes 1.5 pi. The oblique angle below
  // is kept as a signed value instead, since its limit applies to both sides of zero.
  EXPECT_NEAR(t->rotation(), 1.5 * kPi, 1e-12);
  t->setOblique(2 * kPi - 0.2); // -0.2, within the limit
  EXPECT_NEAR(t->oblique(), -0.2, 1e-12);
  t->setNormal(OdGeVector3d(0, 0, 5));
  // Only the direction of the normal is kept: (0, 0, 5) is stored as (0, 0, 1).
  EXPECT_TRUE(vectorsNear(t->normal(), OdGeVector3d::kZAxis));
  EXPECT_TRUE(t->isDefaultAlignment());
  t->setVerticalMode(OdDb::kTextTop);
  // One mode other than the default is enough, as the horizontal mode is still left.
  EXPECT_FALSE(t->isDefaultAlignment());
  t->mirrorInX(true);
  t->mirrorInY(true);
  // Clearing one mirror flag must leave the other one set. The constant and preset flags of the
  // definition are tried in the same way below.
  t->mirrorInX(false);
  EXPECT_FALSE(t->isMirroredInX());
  EXPECT_TRUE(t->isMirroredInY());

  OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
  d->setConstant(true);
  d->setPreset(true);
  d->setPreset(false);
  EXPECT_TRUE(d->isConstant());
  EXPECT_FALSE(d->isPreset());
  EXPECT_FALSE(d->isInvisible());
  EXPECT_FALSE(d->isVerifiable());
}

// The test framework builds a new fixture for each test, so styles and undo records do not carry
// over from one test to another.
struct DbTextTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();

  // Runs before the test body and creates the text style table that addStyle opens.
  void SetUp() override { db->createDefaultSymbolTables(); }

  OdDbObjectId addStyle(const OdString& name)
  {
    OdDbTextStyleTableRecordPtr r = OdDbTextStyleTableRecord::createObject();
    r->setName(name);
    // The table has to be open for write to take a record. The pointers to table and record are
    // let go on return, so the caller can open them again.
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(r);
  }
};

TEST_F(DbTextTest, TextStyleByNameResolvesThroughTheTableOrChangesNothing)
{
  const OdDbObjectId notes = addStyle(L"Notes");
  OdDbTextPtr t = OdDbText::createObject();
  // A text outside a database has no style table to search, which is reported with a code of its
  // own, apart from an unknown name.
  EXPECT_EQ(t->setTextStyle(OdString(L"Notes")), eNoDatabase);
  const OdDbObjectId id = db->addOdDbObject(t);
  t = OdDbText::cast(id.safeOpenObject(OdDb::kForWrite));
  // No style has been set, so the id is null, yet the name reads as Standard. Code that needs to
  // know whether a style was set must look at the id.
  EXPECT_EQ(t->textStyleName(), OdString(L"Standard"));
  EXPECT_EQ(t->setTextStyle(OdString(L"Missing")), eKeyNotFound);
  // The failed lookup left the id null. The name alone would not show this, as it reads Standard
  // for a null id.
  EXPECT_TRUE(t->textStyle().isNull());
  EXPECT_EQ(t->setTextStyle(OdString(L"Notes")), eOk);
  EXPECT_EQ(t->textStyle(), notes);
  EXPECT_EQ(t->textStyleName(), OdString(L"Notes"));

  OdDbMTextPtr m = OdDbMText::createObject();
  db->addOdDbObject(m);
  EXPECT_EQ(m->setTextStyle(OdString(L"Missing")), eKeyNotFound);
  EXPECT_EQ(m->setTextStyle(OdString(L"Notes")), eOk);
  EXPECT_EQ(m->textStyle(), notes);
}

TEST_F(DbTextTest, SettersRefuseATextOpenForRead)
{
  const OdDbObjectId id = db->addOdDbObject(OdDbText::createObject());
  // Without an argument the object is opened for read. The pointer used to add it was a temporary,
  // gone by the end of the line above.
  OdDbTextPtr t = OdDbText::cast(id.safeOpenObject());
  EXPECT_THROW(t->setTextString(L"x"), OdError);
  EXPECT_THROW(t->setPosition(OdGePoint3d(1, 1, 0)), OdError);
}

TEST_F(DbTextTest, UndoRestoresAChangedTextExactly)
{
  db->startUndoRecord();
  OdDbTextPtr t = OdDbText::createObject();
  t->setTextString(L"Before");
  t->setHeight(2.5);
  const OdDbObjectId id = db->addOdDbObject(t);
  // Lets go of the text so that it is closed and can be opened again through its id.
  t.release();
  // Puts the creation and the later changes into separate undo records. In a single record, undo
  // would take back the new text as well.
  db->startUndoRecord();
  // Taken with the undo filer, whose output carries the exact values, so it can be compared byte
  // by byte after the undo.
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  {
    // The inner block ends the life of this pointer, which closes the text before the next record
    // starts and the undo runs.
    OdDbTextPtr w = OdDbText::cast(id.safeOpenObject(OdDb::kForWrite));
    w->setTextString(L"After");
    w->setHeight(7.0);
    w->setRotation(1.0);
  }
  db->startUndoRecord();
  db->undo();
  OdDbTextPtr r = OdDbText::cast(id.safeOpenObject());
  EXPECT_EQ(r->textString(), OdString(L"Before"));
  EXPECT_EQ(r->height(), 2.5);
  // Covers what the two checks above leave out, such as the rotation that was changed to 1.0.
  EXPECT_EQ(filedBytes(r, OdDb::kUndoFiler), before);
}

TEST(DbTextGeometry, TransformMovesRotatesAndScalesTheText)
{
  OdDbTextPtr t = OdDbText::createObject();
  t->setPosition(OdGePoint3d(1, 0, 0));
  t->setAlignmentPoint(OdGePoint3d(3, 0, 0));
  t->setHeight(2.0);
  t->setWidthFactor(0.5);
  const OdGeMatrix3d xform = OdGeMatrix3d::scaling(3.0) * OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis);
  ASSERT_EQ(t->transformBy(xform), eOk);
  // The rotation is applied first: (1, 0, 0) goes to (0, 1, 0) and then to (0, 3, 0). The
  // alignment point (3, 0, 0) ends at (0, 9, 0) in the same way.
  EXPECT_TRUE(pointsNear(t->position(), OdGePoint3d(0, 3, 0)));
  EXPECT_TRUE(pointsNear(t->alignmentPoint(), OdGePoint3d(0, 9, 0)));
  EXPECT_NEAR(t->rotation(), kPi / 2, 1e-12);
  EXPECT_NEAR(t->height(), 6.0, 1e-12);
  // The factor is the ratio of width to height. Both grow by 3 here, so it stays at 0.5 while the
  // height goes from 2 to 6.
  EXPECT_NEAR(t->widthFactor(), 0.5, 1e-12);

  // a stretch along the base line widens the characters only
  OdDbTextPtr s = OdDbText::createObject();
  s->setHeight(1.0);
  OdGeMatrix3d stretch;
  stretch.setToScaling(OdGeScale3d(2.0, 1.0, 1.0));
  ASSERT_EQ(s->transformBy(stretch), eOk);
  EXPECT_NEAR(s->height(), 1.0, 1e-12);
  // The base line runs along X, so the height along Y keeps its scale of 1 and the whole stretch
  // goes into the factor: 1 x 2 = 2.
  EXPECT_NEAR(s->widthFactor(), 2.0, 1e-12);
}

TEST(DbTextGeometry, ExtentsApproximateTheStringAlongTheRotation)
{
  OdDbTextPtr t = OdDbText::createObject();
  OdGeExtents3d ext;
  EXPECT_EQ(t->getGeomExtents(ext), eInvalidExtents); // no characters
  t->setTextString(L"ABCD");
  t->setHeight(2.0);
  t->setPosition(OdGePoint3d(10, 0, 0));
  t->setRotation(kPi / 2);
  ASSERT_EQ(t->getGeomExtents(ext), eOk);
  // 4 characters of 0.7 x 2 along +Y, the height towards -X
  EXPECT_TRUE(pointsNear(ext.minPoint(), OdGePoint3d(8, 0, 0)));
  // The length is 4 characters x 0.7 x the height 2 = 5.6. The quarter turn lays it along Y, and
  // the height runs from X = 10 back to 10 - 2 = 8.
  EXPECT_TRUE(pointsNear(ext.maxPoint(), OdGePoint3d(10, 5.6, 0)));
}

TEST(DbTextGeometry, AdjustAlignmentPlacesTheExtentsAtTheAlignmentPoint)
{
  struct Case
  {
    const char* name;
    OdDb::TextHorzMode horz;
    OdDb::TextVertMode vert;
    OdGePoint3d position; // alignment point (10, 20); 4 characters: 5.6 wide, 2 high
  };
  // Center subtracts half the width, 10 - 2.8 = 7.2, and right the full width, 10 - 5.6 = 4.4.
  // Middle and vertical middle subtract half the height, 20 - 1 = 19, and top all of it, 20 - 2 =
  // 18. Bottom gives the same as base, because the extents start at the base line.
  const Case cases[] = {
    {"left, base: unchanged", OdDb::kTextLeft, OdDb::kTextBase, OdGePoint3d(1, 1, 0)},
    {"aligned: unchanged", OdDb::kTextAlign, OdDb::kTextBase, OdGePoint3d(1, 1, 0)},
    {"fitted: unchanged", OdDb::kTextFit, OdDb::kTextBase, OdGePoint3d(1, 1, 0)},
    {"center, base", OdDb::kTextCenter, OdDb::kTextBase, OdGePoint3d(7.2, 20, 0)},
    {"right, base", OdDb::kTextRight, OdDb::kTextBase, OdGePoint3d(4.4, 20, 0)},
    {"middle", OdDb::kTextMid, OdDb::kTextBase, OdGePoint3d(7.2, 19, 0)},
    {"left, top", OdDb::kTextLeft, OdDb::kTextTop, OdGePoint3d(10, 18, 0)},
    {"right, middle", OdDb::kTextRight, OdDb::kTextVertMid, OdGePoint3d(4.4, 19, 0)},
    {"center, bottom", OdDb::kTextCenter, OdDb::kTextBottom, OdGePoint3d(7.2, 20, 0)},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbTextPtr t = OdDbText::createObject();
    t->setTextString(L"ABCD");
    t->setHeight(2.0);
    t->setHorizontalMode(c.horz);
    t->setVerticalMode(c.vert);
    // A start value that no computed case yields, so a position left alone can be told from one
    // that was placed.
    t->setPosition(OdGePoint3d(1, 1, 0));
    t->setAlignmentPoint(OdGePoint3d(10, 20, 0));
    // Works from the string, height, modes and alignment point, so all of them are set before it.
    // It moves the position and leaves the alignment point where it is.
    t->adjustAlignment();
    EXPECT_TRUE(pointsNear(t->position(), c.position));
    EXPECT_TRUE(pointsNear(t->alignmentPoint(), OdGePoint3d(10, 20, 0)));
  }
}

TEST(DbTextGeometry, AttributeTakesItsDefinitionPlacedByTheBlockTransform)
{
  OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
  d->setTag(L"PARTNO");
  d->setPrompt(L"Part number");
  d->setTextString(L"000");
  d->setPosition(OdGePoint3d(1, 1, 0));
  d->setHeight(0.5);
  d->setVerifiable(true);
  d->setFieldLength(8);
  d->setLockPositionInBlock(true);
  OdDbAttributePtr a = OdDbAttribute::createObject();
  // The scaling is applied first: (1, 1) goes to (2, 2) and then to (12, 22). With the factors
  // swapped the result would be (22, 42).
  a->setAttributeFromBlock(d, OdGeMatrix3d::translation(OdGeVector3d(10, 20, 0)) * OdGeMatrix3d::scaling(2.0));
  EXPECT_EQ(a->tag(), OdString(L"PARTNO"));
  EXPECT_EQ(a->textString(), OdString(L"000"));
  EXPECT_TRUE(pointsNear(a->position(), OdGePoint3d(12, 22, 0)));
  EXPECT_NEAR(a->height(), 1.0, 1e-12);
  EXPECT_TRUE(a->isVerifiable());
  EXPECT_FALSE(a->isConstant());
  EXPECT_EQ(a->fieldLength(), 8);
  EXPECT_TRUE(a->lockPositionInBlock());
  // A null definition is refused with an exception, not taken as an empty one.
  EXPECT_THROW(a->setAttributeFromBlock(nullptr, OdGeMatrix3d()), OdError);
}

// Filing.

void setTextFields(OdDbText* t)
{
  // Fills the part that text, definition and attribute share, with values unlike those of a new
  // text, so a field dropped in filing does not pass by chance. Only one mirror flag is set, which
  // shows up a swap of the two, and the string holds a character outside ASCII.
  t->setPosition(OdGePoint3d(1, 2, 3));
  t->setAlignmentPoint(OdGePoint3d(4, 5, 6));
  t->setNormal(kTilted);
  t->setThickness(0.25);
  t->setOblique(0.3);
  t->setRotation(1.2);
  t->setHeight(2.5);
  t->setWidthFactor(0.8);
  t->setTextString(L"Nut \u00e9 M8");
  t->setHorizontalMode(OdDb::kTextCenter);
  t->setVerticalMode(OdDb::kTextVertMid);
  t->mirrorInY(true);
}

// Numbers are compared with a tolerance because a file filer converts points to plane coordinates
// and back, which can cost the last digits. Styles are compared by name, as these texts have no
// database in which an id could be found.
void expectSameText(const OdDbText* a, const OdDbText* b)
{
  EXPECT_TRUE(pointsNear(a->position(), b->position()));
  EXPECT_TRUE(pointsNear(a->alignmentPoint(), b->alignmentPoint()));
  EXPECT_TRUE(vectorsNear(a->normal(), b->normal()));
  EXPECT_NEAR(a->thickness(), b->thickness(), 1e-12);
  EXPECT_NEAR(a->oblique(), b->oblique(), 1e-12);
  EXPECT_NEAR(a->rotation(), b->rotation(), 1e-12);
  EXPECT_NEAR(a->height(), b->height(), 1e-12);
  EXPECT_NEAR(a->widthFactor(), b->widthFactor(), 1e-12);
  EXPECT_EQ(a->textString(), b->textString());
  EXPECT_EQ(a->textStyleName(), b->textStyleName());
  EXPECT_EQ(a->horizontalMode(), b->horizontalMode());
  EXPECT_EQ(a->verticalMode(), b->verticalMode());
  EXPECT_EQ(a->isMirroredInX(), b->isMirroredInX());
  EXPECT_EQ(a->isMirroredInY(), b->isMirroredInY());
}

// make returns a new entity, same receives the original first and the copy second, and markers
// lists the subclass markers in the order a file has them, repeats included.
struct FilingCase
{
  const char* name;
  std::function<OdDbEntityPtr()> make;
  std::function<void(const OdDbEntity*, const OdDbEntity*)> same;
  std::vector<OdString> markers;
};

std::vector<FilingCase> filingCases()
{
  return {
    {"text",
     [] {
       // A plain text has its marker twice, with the vertical mode under the second one. The
       // attribute classes have their own marker in that place.
       OdDbTextPtr t = OdDbText::createObject();
       setTextFields(t);
       return OdDbEntityPtr(t);
     },
     [](const OdDbEntity* a, const OdDbEntity* b) { expectSameText(OdDbText::cast(a), OdDbText::cast(b)); },
     {L"AcDbEntity", L"AcDbText", L"AcDbText"}},
    {"attribute definition",
     [] {
       OdDbAttributeDefinitionPtr d = OdDbAttributeDefinition::createObject();
       setTextFields(d);
       d->setTag(L"TAG1");
       d->setPrompt(L"Enter it");
       d->setInvisible(true);
       // Constant stays off while invisible and preset are on, so bits that were mixed up in
       // filing would show in the comparison.
       d->setPreset(true);
       d->setFieldLength(12);
       d->setLockPositionInBlock(true);
       return OdDbEntityPtr(d);
     },
     [](const OdDbEntity* a, const OdDbEntity* b) {
       OdDbAttributeDefinitionPtr x = OdDbAttributeDefinition::cast(a), y = OdDbAttributeDefinition::cast(b);
       expectSameText(x, y);
       EXPECT_EQ(x->tag(), y->tag());
       EXPECT_EQ(x->prompt(), y->prompt());
       EXPECT_EQ(x->isInvisible(), y->isInvisible());
       EXPECT_EQ(x->isPreset(), y->isPreset());
       EXPECT_EQ(x->isConstant(), y->isConstant());
       EXPECT_EQ(x->fieldLength(), y->fieldLength());
       EXPECT_EQ(x->lockPositionInBlock(), y->lockPositionInBlock());
     },
     {L"AcDbEntity", L"AcDbText", L"AcDbAttributeDefinition"}},
    {"attribute",
     [] {
       OdDbAttributePtr t = OdDbAttribute::createObject();
       setTextFields(t);
       t->setTag(L"TAG2");
       t->setInvisible(true);
       t->setLockPositionInBlock(true);
       return OdDbEntityPtr(t);
     },
     [](const OdDbEntity* a, const OdDbEntity* b) {
       OdDbAttributePtr x = OdDbAttribute::cast(a), y = OdDbAttribute::cast(b);
       expectSameText(x, y);
       EXPECT_EQ(x->tag(), y->tag());
       EXPECT_EQ(x->isInvisible(), y->isInvisible());
       EXPECT_EQ(x->lockPositionInBlock(), y->lockPositionInBlock());
     },
     {L"AcDbEntity", L"AcDbText", L"AcDbAttribute"}},
    {"multi-line text",
     [] {
       OdDbMTextPtr m = OdDbMText::createObject();
       // Set before the rotation, because a change of normal can turn the direction and with it
       // the angle.
       m->setNormal(kTilted);
       m->setLocation(OdGePoint3d(1, -2, 3));
       m->setRotation(0.7);
       m->setWidth(40.0);
       m->setTextHeight(3.5);
       m->setAttachment(OdDbMText::kMiddleCenter);
       m->setFlowDirection(OdDbMText::kByStyle);
       m->setLineSpacingStyle(OdDb::kExactly);
       m->setLineSpacingFactor(1.5);
       // Each double backslash is a single one in the string. The format codes have to come back
       // unchanged, as contents is compared with its codes and not as plain text.
       m->setContents(L"{\\fArial|b1;Bold}\\PSecond line \\S1/2;");
       return OdDbEntityPtr(m);
     },
     [](const OdDbEntity* a, const OdDbEntity* b) {
       OdDbMTextPtr x = OdDbMText::cast(a), y = OdDbMText::cast(b);
       EXPECT_TRUE(pointsNear(x->location(), y->location()));
       EXPECT_TRUE(vectorsNear(x->normal(), y->normal()));
       EXPECT_TRUE(vectorsNear(x->direction(), y->direction()));
       EXPECT_NEAR(x->rotation(), y->rotation(), 1e-12);
       EXPECT_EQ(x->width(), y->width());
       EXPECT_EQ(x->textHeight(), y->textHeight());
       EXPECT_EQ(x->attachment(), y->attachment());
       EXPECT_EQ(x->flowDirection(), y->flowDirection());
       EXPECT_EQ(x->lineSpacingStyle(), y->lineSpacingStyle());
       EXPECT_EQ(x->lineSpacingFactor(), y->lineSpacingFactor());
       EXPECT_EQ(x->contents(), y->contents());
       EXPECT_EQ(x->textStyleName(), y->textStyleName());
     },
     {L"AcDbEntity", L"AcDbMText"}},
  };
}

// Writes the entity as a file would and keeps only the strings of group 100. Other groups are
// passed over by nextItem without reading their values.
std::vector<OdString> markersOf(const OdDbEntity* p)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  p->dxfOutFields(f);
  f->rewind();
  std::vector<OdString> markers;
  while (f->currentGroupCode() != -9999)
    if (f->nextItem() == 100)
      markers.push_back(f->rdString());
  return markers;
}

TEST(DbAnnotationFiling, RoundTripsEveryFieldThroughFileCopyAndUndoFilers)
{
  for (const FilingCase& c : filingCases())
  {
    // One original serves all three filers, so writing it must not change it.
    const OdDbEntityPtr p = c.make();
    for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
    {
      SCOPED_TRACE(std::string(c.name) + " filer " + std::to_string(int(type)));
      const OdDbEntityPtr q = dxfRoundTrip(p, type);
      // Fatal, since the comparison below would follow a null pointer.
      ASSERT_FALSE(q.isNull());
      c.same(p, q);
      if (type != OdDb::kFileFiler) // files carry plane coordinates, memory filers the exact values
      {
        // Also covers fields that the comparison function of the case does not look at.
        EXPECT_EQ(filedBytes(q, type), filedBytes(p, type));
      }
    }
    SCOPED_TRACE(c.name);
    EXPECT_EQ(markersOf(p), c.markers);
  }
}

TEST(DbAnnotationFiling, ReadsFileGroupsInPlaneCoordinatesDegreesAndStyleNames)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrString(8, L"0");
  f->wrSubclassMarker(L"AcDbText");
  f->wrPoint3d(10, OdGePoint3d(1, 2, 3));
  f->wrDouble(40, 50.0);
  f->wrString(1, L"Top");
  f->wrAngle(50, 90.0 * kPi / 180.0);
  // The text has no database, so the name cannot be resolved to an id. It is kept as text, read
  // back by textStyleName while the id stays null, and written out again under the same name.
  f->wrString(7, L"Simplex_100");
  f->wrInt16(72, 2);
  f->wrPoint3d(11, OdGePoint3d(4, 5, 3));
  // The normal comes after both points, so they can be turned into world coordinates only once it
  // is known. Converting each point as it is read would use the wrong plane.
  f->wrVector3d(210, OdGeVector3d(0, 0, -1));
  f->wrSubclassMarker(L"AcDbText");
  // The vertical mode stands under the second marker, so reading has to go on past the first
  // AcDbText part.
  f->wrInt16(73, 3);
  f->rewind();
  OdDbTextPtr t = OdDbText::createObject();
  ASSERT_EQ(t->dxfInFields(f), eOk);
  // the plane of the -Z normal has its X axis along -X
  EXPECT_TRUE(pointsNear(t->position(), OdGePoint3d(-1, 2, -3)));
  // In the plane of -Z, X is reversed, Y is kept and the elevation runs along -Z, so (4, 5, 3)
  // becomes (-4, 5, -3).
  EXPECT_TRUE(pointsNear(t->alignmentPoint(), OdGePoint3d(-4, 5, -3)));
  EXPECT_NEAR(t->rotation(), kPi / 2, 1e-12);
  EXPECT_EQ(t->height(), 50.0);
  EXPECT_EQ(t->horizontalMode(), OdDb::kTextRight);
  EXPECT_EQ(t->verticalMode(), OdDb::kTextTop);
  EXPECT_EQ(t->textStyleName(), OdString(L"Simplex_100"));
  EXPECT_TRUE(t->textStyle().isNull());
  EXPECT_EQ(OdDbText::cast(dxfRoundTrip(t))->textStyleName(), OdString(L"Simplex_100"));
}

TEST(DbAnnotationFiling, RefusesTextFieldsWithoutTheirMarker)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrSubclassMarker(L"AcDbText");
  f->wrString(1, L"no attribute part");
  f->rewind();
  // The stream ends after the AcDbText part. An attribute also needs its own part and reports a
  // sequence error, not a text with an empty tag.
  EXPECT_EQ(OdDbAttribute::createObject()->dxfInFields(f), eBadDxfSequence);
}
}

namespace
{
TEST(DbAnnotationFiling, ReadsAnAttributeWhoseVersionPrecedesItsTag)
{
  struct LockCase
  {
    bool lockAfterTag;
    bool locked;
  };
  // Group 280 has two meanings, told apart by whether it stands before or after the tag in group
  // 2. The first case has only the one before and must stay unlocked, the second adds one after
  // and must be locked.
  for (const LockCase c : {LockCase{false, false}, LockCase{true, true}})
  {
    SCOPED_TRACE(c.lockAfterTag);
    OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
    f->wrSubclassMarker(L"AcDbEntity");
    f->wrSubclassMarker(L"AcDbText");
    f->wrPoint3d(10, OdGePoint3d(0.5, -0.25, 0));
    f->wrDouble(40, 0.5);
    f->wrString(1, L"Flag");
    f->wrSubclassMarker(L"AcDbAttribute");
    f->wrInt16(280, 1); // the version, not the lock
    f->wrString(2, L"NAME");
    // The value is 17. Bit 1 sets invisible, and bit 16 is dropped without an error and without
    // touching the other flags.
    f->wrInt16(70, 1 | 16); // invisible, and a bit the kit does not keep
    if (c.lockAfterTag)
      f->wrInt16(280, 1);
    f->rewind();
    OdDbAttributePtr a = OdDbAttribute::createObject();
    ASSERT_EQ(a->dxfInFields(f), eOk);
    EXPECT_EQ(a->tag(), OdString(L"NAME"));
    EXPECT_EQ(a->textString(), OdString(L"Flag"));
    EXPECT_TRUE(a->isInvisible());
    EXPECT_FALSE(a->isConstant());
    EXPECT_EQ(a->lockPositionInBlock(), c.locked);
    // With no group 11 in the file, the alignment point takes over the position (0.5, -0.25, 0)
    // and does not stay at the origin.
    EXPECT_TRUE(pointsNear(a->alignmentPoint(), a->position())); // none given
  }
}
}
