// Values that nearly every entity has at their defaults, which the kit keeps
// out of line until one is set, and small values packed into the padding of
// the entity: each is set and cleared again, and comes back through a file,
// a copy, the clone filers and undo; polyline vertices keep their bulges,
// widths and identifiers through inserts and removals; the database an entity
// outside a database takes its defaults from stays through its life.
#include "support/Filing.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbObjectReactor.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>

#include <cmath>
#include <functional>

namespace
{
// Takes tables of small cases through entities built fresh for every row. A RareCase supplies
// functions that make an entity, set one value, clear it and ask for it; two tests on the shared
// fixture run the rows through the filers, clones, undo and redo, and compare filed bytes as well
// as answers. A VertexEdit gives a polyline edit and the values expected at each vertex
// afterwards. The other tests follow the database an entity answers before, during and after
// membership, the text alignment point, and the style name read from group 7. Rows within one
// fixture test share its database.
const OdGeVector3d kRareTilted = OdGeVector3d(1, 2, 3).normalize();

OdDbEntityPtr rareLine()
{
  OdDbLinePtr p = OdDbLine::createObject();
  p->setEndPoint(OdGePoint3d(1, 1, 0));
  return p;
}

OdDbEntityPtr rareText()
{
  OdDbTextPtr p = OdDbText::createObject();
  p->setPosition(OdGePoint3d(1, 2, 0));
  p->setTextString(L"rare");
  return p;
}

// An open path of exactly three vertices, at indices 0 to 2. The vertex rows of kRare and the
// expected arrays of kVertexEdits count on that number: one insert gives four vertices, one
// removal two.
OdDbEntityPtr rarePolyline()
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(0, 0));
  p->addVertexAt(1, OdGePoint2d(2, 0));
  p->addVertexAt(2, OdGePoint2d(2, 2));
  return p;
}

OdDbEntityPtr rareCircle()
{
  OdDbCirclePtr p = OdDbCircle::createObject();
  p->setCenter(OdGePoint3d(1, 1, 0));
  p->setRadius(2.0);
  return p;
}

OdDbEntityPtr rareArc()
{
  OdDbArcPtr p = OdDbArc::createObject();
  p->setRadius(2.0);
  p->setEndAngle(1.0);
  return p;
}

// The normal and thickness of the planar entities, through their own classes' accessors.
template <class T>
void setExtrusion(OdDbEntity* p, const OdGeVector3d& normal, double thickness)
{
  // Both values are written on each call, so a row about one of them passes the default of the
  // other: kZAxis for the normal, 0.0 for the thickness.
  T::cast(p)->setNormal(normal);
  T::cast(p)->setThickness(thickness);
}
template <class T>
bool hasExtrusion(const OdDbEntity* p, const OdGeVector3d& normal, double thickness)
{
  // The normal is compared by nearness because the components of a normalized (1, 2, 3) are not
  // exact doubles; the thickness has to be exactly the number that was set. Asking for both also
  // shows that setting one left the other alone.
  return vectorsNear(T::cast(p)->normal(), normal) && T::cast(p)->thickness() == thickness;
}

// These four casts are static and do not check the class, so they may be used just on what
// rareText() or rarePolyline() made. A row that pairs them with another make function has
// undefined behaviour.
OdDbText* text(OdDbEntity* p) { return static_cast<OdDbText*>(p); }
const OdDbText* text(const OdDbEntity* p) { return static_cast<const OdDbText*>(p); }
OdDbPolyline* pline(OdDbEntity* p) { return static_cast<OdDbPolyline*>(p); }
const OdDbPolyline* pline(const OdDbEntity* p) { return static_cast<const OdDbPolyline*>(p); }

// The three components differ, so a check of red against 10 and blue against 30 notices swapped
// channels.
OdCmColor rareNamedColor()
{
  OdCmColor c;
  c.setRGB(10, 20, 30);
  c.setNames(L"Deep", L"Book");
  return c;
}

// getWidthsAt gives both widths through its arguments; this and rareEndWidth each pick one, so
// that a width can be asked for inside an expression.
double rareStartWidth(const OdDbPolyline* p, unsigned i)
{
  double s = 0.0, e = 0.0;
  p->getWidthsAt(i, s, e);
  return s;
}
double rareEndWidth(const OdDbPolyline* p, unsigned i)
{
  double s = 0.0, e = 0.0;
  p->getWidthsAt(i, s, e);
  return e;
}

// One value under test. The functions take the base entity, which lets one table cover lines,
// arcs, circles, texts and polylines. A new row has to keep two rules the tests rely on: isSet is
// false for what make returns, and clear brings back the very bytes of a fresh entity, not just a
// false isSet.
struct RareCase
{
  const char* name;
  OdDbEntityPtr (*make)();
  bool filed; // a file carries it (else only the copies and undo)
  std::function<void(OdDbEntity*, OdDbDatabase*)> set;
  std::function<void(OdDbEntity*)> clear; // back to the default
  std::function<bool(const OdDbEntity*)> isSet;
};

// set runs after the entity has joined a database. The material and plot style rows need this,
// because they borrow the entity's own objectId() as a ready id that is not null, and their isSet
// asks for such an id. Many rows also ask for a neighbouring value, to show that it kept its
// default. The minus zero row asks std::signbit, since -0.0 == 0.0 is true and a plain comparison
// could not tell the two apart.
const RareCase kRare[] = {
  {"colour names", &rareLine, true, [](OdDbEntity* p, OdDbDatabase*) { p->setColor(rareNamedColor()); },
   [](OdDbEntity* p) { p->setColor(OdCmColor()); },
   [](const OdDbEntity* p) {
     // Red is asked through color() and blue through entityColor(), so both accessors have to
     // agree with the one colour that was set.
     const OdCmColor c = p->color();
     return c.colorName() == L"Deep" && c.bookName() == L"Book" && c.red() == 10 && p->entityColor().blue() == 30;
   }},
  {"line type scale", &rareLine, true, [](OdDbEntity* p, OdDbDatabase*) { p->setLinetypeScale(0.25); },
   [](OdDbEntity* p) { p->setLinetypeScale(1.0); }, [](const OdDbEntity* p) { return p->linetypeScale() == 0.25; }},
  {"material", &rareLine, false, [](OdDbEntity* p, OdDbDatabase*) { p->setMaterial(p->objectId()); },
   [](OdDbEntity* p) { p->setMaterial(OdDbObjectId()); }, [](const OdDbEntity* p) { return !p->materialId().isNull(); }},
  {"plot style by id", &rareLine, false,
   [](OdDbEntity* p, OdDbDatabase*) { EXPECT_EQ(p->setPlotStyleName(OdDb::kPlotStyleNameById, p->objectId()), eOk); },
   [](OdDbEntity* p) { EXPECT_EQ(p->setPlotStyleName(OdDb::kPlotStyleNameByLayer), eOk); },
   [](const OdDbEntity* p) {
     // The kind and the id are both asked: the kind alone would pass with the id lost on the way.
     OdDbObjectId id;
     return p->getPlotStyleNameId(id) == OdDb::kPlotStyleNameById && !id.isNull();
   }},
  {"line normal", &rareLine, true, [](OdDbEntity* p, OdDbDatabase*) { setExtrusion<OdDbLine>(p, kRareTilted, 0.0); },
   [](OdDbEntity* p) { setExtrusion<OdDbLine>(p, OdGeVector3d::kZAxis, 0.0); },
   [](const OdDbEntity* p) { return hasExtrusion<OdDbLine>(p, kRareTilted, 0.0); }},
  {"line thickness", &rareLine, true, [](OdDbEntity* p, OdDbDatabase*) { setExtrusion<OdDbLine>(p, OdGeVector3d::kZAxis, 3.0); },
   [](OdDbEntity* p) { setExtrusion<OdDbLine>(p, OdGeVector3d::kZAxis, 0.0); },
   [](const OdDbEntity* p) { return hasExtrusion<OdDbLine>(p, OdGeVector3d::kZAxis, 3.0); }},
  {"circle normal and thickness", &rareCircle, true,
   [](OdDbEntity* p, OdDbDatabase*) { setExtrusion<OdDbCircle>(p, kRareTilted, -1.5); },
   [](OdDbEntity* p) { setExtrusion<OdDbCircle>(p, OdGeVector3d::kZAxis, 0.0); },
   [](const OdDbEntity* p) { return hasExtrusion<OdDbCircle>(p, kRareTilted, -1.5); }},
  {"arc thickness", &rareArc, true, [](OdDbEntity* p, OdDbDatabase*) { setExtrusion<OdDbArc>(p, OdGeVector3d::kZAxis, 0.5); },
   [](OdDbEntity* p) { setExtrusion<OdDbArc>(p, OdGeVector3d::kZAxis, 0.0); },
   [](const OdDbEntity* p) { return hasExtrusion<OdDbArc>(p, OdGeVector3d::kZAxis, 0.5); }},
  {"arc normal", &rareArc, true, [](OdDbEntity* p, OdDbDatabase*) { setExtrusion<OdDbArc>(p, -OdGeVector3d::kZAxis, 0.0); },
   [](OdDbEntity* p) { setExtrusion<OdDbArc>(p, OdGeVector3d::kZAxis, 0.0); },
   [](const OdDbEntity* p) { return hasExtrusion<OdDbArc>(p, -OdGeVector3d::kZAxis, 0.0); }},
  {"polyline normal and thickness", &rarePolyline, true,
   [](OdDbEntity* p, OdDbDatabase*) { setExtrusion<OdDbPolyline>(p, kRareTilted, 2.0); },
   [](OdDbEntity* p) { setExtrusion<OdDbPolyline>(p, OdGeVector3d::kZAxis, 0.0); },
   [](const OdDbEntity* p) { return hasExtrusion<OdDbPolyline>(p, kRareTilted, 2.0); }},
  {"text alignment point", &rareText, true,
   [](OdDbEntity* p, OdDbDatabase*) {
     // DXF gives the second alignment point a meaning just for texts with a justification other
     // than the default, so the mode is changed along with the point for the point to come back
     // through a file.
     text(p)->setHorizontalMode(OdDb::kTextCenter);
     text(p)->setAlignmentPoint(OdGePoint3d(5, 6, 0));
   },
   [](OdDbEntity* p) {
     // The mode has to go back together with the point, or the filed bytes would still differ from
     // those of a fresh text.
     text(p)->setHorizontalMode(OdDb::kTextLeft);
     text(p)->setAlignmentPoint(OdGePoint3d()); // where a new text has it
   },
   [](const OdDbEntity* p) { return text(p)->alignmentPoint() == OdGePoint3d(5, 6, 0); }},
  {"text normal", &rareText, true, [](OdDbEntity* p, OdDbDatabase*) { text(p)->setNormal(kRareTilted); },
   [](OdDbEntity* p) { text(p)->setNormal(OdGeVector3d::kZAxis); },
   [](const OdDbEntity* p) { return vectorsNear(text(p)->normal(), kRareTilted); }},
  {"text thickness", &rareText, true, [](OdDbEntity* p, OdDbDatabase*) { text(p)->setThickness(2.5); },
   [](OdDbEntity* p) { text(p)->setThickness(0.0); }, [](const OdDbEntity* p) { return text(p)->thickness() == 2.5; }},
  {"text oblique", &rareText, true, [](OdDbEntity* p, OdDbDatabase*) { text(p)->setOblique(0.25); },
   [](OdDbEntity* p) { text(p)->setOblique(0.0); },
   [](const OdDbEntity* p) { return std::fabs(text(p)->oblique() - 0.25) < 1e-12; }},
  {"text width factor", &rareText, true, [](OdDbEntity* p, OdDbDatabase*) { text(p)->setWidthFactor(0.75); },
   [](OdDbEntity* p) { text(p)->setWidthFactor(1.0); },
   [](const OdDbEntity* p) { return text(p)->widthFactor() == 0.75; }},
  {"text mirrored in X", &rareText, true, [](OdDbEntity* p, OdDbDatabase*) { text(p)->mirrorInX(true); },
   [](OdDbEntity* p) { text(p)->mirrorInX(false); },
   [](const OdDbEntity* p) { return text(p)->isMirroredInX() && !text(p)->isMirroredInY(); }},
  {"text mirrored in Y", &rareText, true, [](OdDbEntity* p, OdDbDatabase*) { text(p)->mirrorInY(true); },
   [](OdDbEntity* p) { text(p)->mirrorInY(false); },
   [](const OdDbEntity* p) { return text(p)->isMirroredInY() && !text(p)->isMirroredInX(); }},
  {"vertex bulge", &rarePolyline, true, [](OdDbEntity* p, OdDbDatabase*) { pline(p)->setBulgeAt(1, 0.5); },
   [](OdDbEntity* p) { pline(p)->setBulgeAt(1, 0.0); },
   [](const OdDbEntity* p) { return pline(p)->getBulgeAt(1) == 0.5 && pline(p)->getBulgeAt(0) == 0.0; }},
  {"vertex widths", &rarePolyline, true, [](OdDbEntity* p, OdDbDatabase*) { pline(p)->setWidthsAt(2, 0.5, 0.25); },
   [](OdDbEntity* p) { pline(p)->setWidthsAt(2, 0.0, 0.0); },
   [](const OdDbEntity* p) {
     // Start and end differ (0.5 and 0.25), so a swap is noticed, and vertex 1 is asked as well,
     // so widths stored one vertex off are too.
     return rareStartWidth(pline(p), 2) == 0.5 && rareEndWidth(pline(p), 2) == 0.25 && rareStartWidth(pline(p), 1) == 0.0;
   }},
  {"vertex identifier", &rarePolyline, true, [](OdDbEntity* p, OdDbDatabase*) { pline(p)->setVertexIdentifierAt(0, 7); },
   [](OdDbEntity* p) { pline(p)->setVertexIdentifierAt(0, 0); },
   [](const OdDbEntity* p) { return pline(p)->getVertexIdentifierAt(0) == 7; }},
  {"vertex width of minus zero", &rarePolyline, false,
   [](OdDbEntity* p, OdDbDatabase*) { pline(p)->setWidthsAt(1, -0.0, 0.5); },
   [](OdDbEntity* p) { pline(p)->setWidthsAt(1, 0.0, 0.0); },
   [](const OdDbEntity* p) { return std::signbit(rareStartWidth(pline(p), 1)) && rareEndWidth(pline(p), 1) == 0.5; }},
  {"constant width", &rarePolyline, true, [](OdDbEntity* p, OdDbDatabase*) { pline(p)->setConstantWidth(0.3); },
   [](OdDbEntity* p) { pline(p)->setConstantWidth(0.0); },
   [](const OdDbEntity* p) { return pline(p)->getConstantWidth() == 0.3 && rareEndWidth(pline(p), 2) == 0.3; }},
  // packed into the entity's padding
  {"polyline closed", &rarePolyline, true, [](OdDbEntity* p, OdDbDatabase*) { pline(p)->setClosed(true); },
   [](OdDbEntity* p) { pline(p)->setClosed(false); },
   [](const OdDbEntity* p) { return pline(p)->isClosed() && !pline(p)->hasPlinegen(); }},
  {"polyline line type generation", &rarePolyline, true, [](OdDbEntity* p, OdDbDatabase*) { pline(p)->setPlinegen(true); },
   [](OdDbEntity* p) { pline(p)->setPlinegen(false); },
   [](const OdDbEntity* p) { return pline(p)->hasPlinegen() && !pline(p)->isClosed(); }},
  {"text horizontal mode, the last", &rareText, true,
   [](OdDbEntity* p, OdDbDatabase*) { text(p)->setHorizontalMode(OdDb::kTextFit); },
   [](OdDbEntity* p) { text(p)->setHorizontalMode(OdDb::kTextLeft); },
   [](const OdDbEntity* p) {
     // The last mode is the largest value the packed field must hold. Asking for the vertical mode
     // as well shows that it did not spill into its neighbour.
     return text(p)->horizontalMode() == OdDb::kTextFit && text(p)->verticalMode() == OdDb::kTextBase;
   }},
  {"text vertical mode, the last", &rareText, true,
   [](OdDbEntity* p, OdDbDatabase*) { text(p)->setVerticalMode(OdDb::kTextTop); },
   [](OdDbEntity* p) { text(p)->setVerticalMode(OdDb::kTextBase); },
   [](const OdDbEntity* p) {
     return text(p)->verticalMode() == OdDb::kTextTop && text(p)->horizontalMode() == OdDb::kTextLeft;
   }},
};

// googletest builds a new fixture object for each test, so entities added by one test are not in
// the database of another.
struct DbRareValuesTest : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
};

TEST_F(DbRareValuesTest, EachSetValueIsAnsweredFiledCopiedAndClearedAgain)
{
  for (const RareCase& c : kRare)
  {
    SCOPED_TRACE(c.name);
    OdDbEntityPtr p = c.make();
    // The entity joins the database before the fresh bytes are taken, so all later comparisons are
    // between states of a resident entity, and set finds an object id to use.
    db->addOdDbObject(p);
    const std::string freshFile = filedBytes(p), freshCopy = filedBytes(p, OdDb::kCopyFiler);
    c.set(p, db);
    EXPECT_TRUE(c.isSet(p));
    // A value that answers correctly from memory could still be missed by the copy filer; the
    // bytes have to change too.
    EXPECT_NE(filedBytes(p, OdDb::kCopyFiler), freshCopy);
    OdDbEntityPtr copy = OdDbEntity::cast(p->clone());
    db->addOdDbObject(copy);
    EXPECT_TRUE(c.isSet(copy));
    // Equal bytes show that the clone took the whole state, not just the value that isSet asks
    // for.
    EXPECT_EQ(filedBytes(copy, OdDb::kCopyFiler), filedBytes(p, OdDb::kCopyFiler));
    for (OdDb::FilerType type : {OdDb::kDeepCloneFiler, OdDb::kWblockCloneFiler})
      EXPECT_TRUE(c.isSet(dxfRoundTrip(p, type, db))) << "clone filer " << type;
    // Three rows are left out here: material, plot style by id and the width of minus zero. After
    // clear, their file bytes are still compared with the fresh ones like those of the other rows.
    if (c.filed)
    {
      EXPECT_TRUE(c.isSet(dxfRoundTrip(p, OdDb::kFileFiler, db)));
      EXPECT_NE(filedBytes(p), freshFile);
    }
    c.clear(p);
    EXPECT_FALSE(c.isSet(p));
    // Clearing has to leave no trace in either form, for example a group still written although
    // its value is the default again.
    EXPECT_EQ(filedBytes(p), freshFile);
    EXPECT_EQ(filedBytes(p, OdDb::kCopyFiler), freshCopy);
    EXPECT_TRUE(c.isSet(copy)); // the copy holds a block of its own
  }
}

TEST_F(DbRareValuesTest, UndoTakesEachSetValueBackAndRedoSetsItAgain)
{
  for (const RareCase& c : kRare)
  {
    SCOPED_TRACE(c.name);
    // The addition gets a record of its own. If it shared one with the change, undo would take the
    // entity away as well, and there would be nothing left to ask.
    db->startUndoRecord();
    const OdDbObjectId id = db->addOdDbObject(c.make());
    db->startUndoRecord();
    const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
    // The write pointer is a temporary that goes at the end of this statement, before the next
    // line opens the object again to read it.
    c.set(OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite)), db);
    const std::string after = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
    // With this mark the change stands alone between two record starts when undo() runs.
    db->startUndoRecord();
    db->undo();
    EXPECT_FALSE(c.isSet(OdDbEntity::cast(id.safeOpenObject())));
    // The undo filer's bytes are compared besides the answer, so a side effect of set that undo
    // forgot would show.
    EXPECT_EQ(filedBytes(id.safeOpenObject(), OdDb::kUndoFiler), before);
    db->redo();
    EXPECT_TRUE(c.isSet(OdDbEntity::cast(id.safeOpenObject())));
    EXPECT_EQ(filedBytes(id.safeOpenObject(), OdDb::kUndoFiler), after);
  }
}

// The hint shares the object's block of seldom used parts (reactors, extended
// data): it is answered beside them, kept while the object is in a database,
// and answered again once the object leaves it; copies do not take it.
TEST_F(DbRareValuesTest, TheDatabaseHintOfAnEntityOutsideADatabaseLastsThroughItsLife)
{
  // A second database makes the replacement of a hint visible: the entity first answers other and
  // then, after the second call, db.
  OdDbDatabasePtr other = OdDbDatabase::createObject();
  OdDbEntityPtr p = rareLine();
  EXPECT_EQ(p->database(), nullptr);
  p->setDatabaseDefaults(other);
  EXPECT_EQ(p->database(), other.get());
  p->setDatabaseDefaults(db);
  EXPECT_EQ(p->database(), db.get());
  OdStaticRxObject<OdDbObjectReactor> reactor;
  // Adding and then removing the one reactor takes the block through a moment when no reactor
  // needs it any more; the hint has to outlast that.
  p->addReactor(&reactor);
  p->removeReactor(&reactor);
  EXPECT_EQ(p->database(), db.get());
  EXPECT_EQ(OdDbEntity::cast(p->clone())->database(), nullptr);

  db->addOdDbObject(p);
  EXPECT_EQ(p->database(), db.get());
  // An erased entity can still be cloned. Its copy belongs to no database, yet files the same
  // bytes through the copy filer, so the erased state does not leak into the copy.
  EXPECT_EQ(p->erase(), eOk);
  OdDbEntityPtr copy = OdDbEntity::cast(p->clone());
  EXPECT_EQ(copy->database(), nullptr);
  EXPECT_FALSE(copy->isDBRO());
  EXPECT_EQ(filedBytes(copy, OdDb::kCopyFiler), filedBytes(p, OdDb::kCopyFiler));
  // The entity is brought back from erasure before it is handed over below.
  EXPECT_EQ(p->erase(false), eOk);

  // handed over, the entity answers its hint again; one appended without a hint answers none
  OdDbEntityPtr unhinted = rareLine();
  db->addOdDbObject(unhinted);
  for (OdDbEntity* old : {p.get(), unhinted.get()})
  {
    OdDbEntityPtr heir = rareLine();
    // The heir takes the old entity's place in the database: it answers db although it never had a
    // hint itself, and the old one is no longer resident.
    old->handOverTo(heir);
    EXPECT_EQ(heir->database(), db.get());
    EXPECT_FALSE(old->isDBRO());
  }
  EXPECT_EQ(p->database(), db.get());
  EXPECT_EQ(unhinted->database(), nullptr);
}

TEST(DbRareTextValues, TheAlignmentPointStaysWhereItIsWhenThePositionMoves)
{
  // a text read without an alignment point has it at its position
  OdDbTextPtr p = OdDbText::cast(dxfRoundTrip(rareText()));
  EXPECT_EQ(p->alignmentPoint(), OdGePoint3d(1, 2, 0));
  p->setPosition(OdGePoint3d(4, 4, 0));
  EXPECT_EQ(p->alignmentPoint(), OdGePoint3d(1, 2, 0));
  // Both points now stand at (4, 4, 0), so the move by (1, 0, 0) has to bring each of them to (5,
  // 4, 0). A transform that moved one and left the other would fail one of the two checks.
  p->setAlignmentPoint(OdGePoint3d(4, 4, 0));
  p->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0)));
  EXPECT_EQ(p->position(), OdGePoint3d(5, 4, 0));
  EXPECT_EQ(p->alignmentPoint(), OdGePoint3d(5, 4, 0));
  p->setHorizontalMode(OdDb::kTextRight);
  p->adjustAlignment(nullptr); // the position moves, the alignment point stays
  EXPECT_EQ(p->alignmentPoint(), OdGePoint3d(5, 4, 0));
  // A right aligned text ends at its alignment point, so its start lies left of x = 5. How far
  // left depends on the width of the letters, so just the side is checked.
  EXPECT_LT(p->position().x, 5.0);
}

// One edit of the polyline from rarePolyline() and what each vertex holds afterwards. The three
// arrays need the same length: the size of bulges is the expected vertex count, and the same index
// then reads the other two.
struct VertexEdit
{
  const char* name;
  std::function<void(OdDbPolyline*)> edit;
  std::vector<double> bulges; // afterwards, one a vertex
  std::vector<double> startWidths;
  std::vector<OdInt32> ids;
};

// The expected arrays follow the vertices after the edit, so values behind an insert move up by
// one and those behind a removal move down. The append row passes index 9 to a polyline of three
// vertices, and the new vertex lands at index 3.
const VertexEdit kVertexEdits[] = {
  {"insert with a bulge into a plain polyline",
   [](OdDbPolyline* p) { p->addVertexAt(1, OdGePoint2d(1, -1), 0.5); }, {0, 0.5, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}},
  {"insert a plain vertex before one with values",
   [](OdDbPolyline* p) {
     // The insert at 1 pushes the old vertices 1 and 2 to 2 and 3: the bulge 0.25 is then expected
     // at 2, the identifier 9 at 3, and zeros at the new vertex.
     p->setBulgeAt(1, 0.25);
     p->setVertexIdentifierAt(2, 9);
     p->addVertexAt(1, OdGePoint2d(1, -1));
   },
   {0, 0, 0.25, 0}, {0, 0, 0, 0}, {0, 0, 0, 9}},
  {"remove a vertex before one with values",
   [](OdDbPolyline* p) {
     // With vertex 0 gone, the width set at 2 is expected at 1.
     p->setWidthsAt(2, 0.5, 0.5);
     p->removeVertexAt(0);
   },
   {0, 0}, {0, 0.5}, {0, 0}},
  {"append at the end", [](OdDbPolyline* p) { p->addVertexAt(9, OdGePoint2d(0, 2), 0.0, 0.1, 0.1, 3); },
   {0, 0, 0, 0}, {0, 0, 0, 0.1}, {0, 0, 0, 3}},
  {"reset keeping two", [](OdDbPolyline* p) {
     // reset(true, 2) keeps vertices 0 and 1. The bulge 0.75 stays with vertex 0, while 0.5 goes
     // away with vertex 2.
     p->setBulgeAt(0, 0.75);
     p->setBulgeAt(2, 0.5);
     p->reset(true, 2);
   },
   {0.75, 0}, {0, 0}, {0, 0}},
  {"reset to none and add again", [](OdDbPolyline* p) {
     // The vertex added after the reset takes index 0 again and must not pick up the 0.75 that an
     // earlier vertex had there.
     p->setBulgeAt(0, 0.75);
     p->reset(false, 0);
     p->addVertexAt(0, OdGePoint2d(3, 3));
   },
   {0}, {0}, {0}},
};

TEST(DbRarePolylineVertices, KeepTheirValuesThroughInsertsAndRemovals)
{
  for (const VertexEdit& c : kVertexEdits)
  {
    SCOPED_TRACE(c.name);
    OdDbPolylinePtr p = OdDbPolyline::cast(rarePolyline());
    c.edit(p);
    // This has to stop the test on a mismatch, because the loop below indexes the expected arrays
    // by the polyline's own vertex count.
    ASSERT_EQ(p->numVerts(), c.bulges.size());
    for (unsigned i = 0; i < p->numVerts(); ++i)
    {
      SCOPED_TRACE(i);
      EXPECT_EQ(p->getBulgeAt(i), c.bulges[i]);
      EXPECT_EQ(rareStartWidth(p, i), c.startWidths[i]);
      EXPECT_EQ(p->getVertexIdentifierAt(i), c.ids[i]);
    }
    // A round trip with equal bytes shows that the values are filed with the right vertices after
    // the edit, not just answered so.
    EXPECT_EQ(filedBytes(dxfRoundTrip(p)), filedBytes(p));
  }
}
}

namespace
{
struct StyleNameCase
{
  const wchar_t* read; // group 7 as a file has it
};

// The two spellings of Standard are separate rows, so a reader that folds case or puts in a
// preferred spelling fails.
const StyleNameCase kStyleNames[] = {{L""}, {L"Standard"}, {L"STANDARD"}, {L"Other"}};

// A text read from groups whose style name (7) is the case's.
OdDbTextPtr textWithStyleName(const OdString& name)
{
  // The fields of a plain text go into one memory filer and are copied group by group into a
  // second, with the name exchanged on the way. This relies on dxfOutFields writing a group 7.
  OdSmartPtr<OdDbDxfMemoryFiler> out = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  rareText()->dxfOutFields(out);
  out->rewind();
  OdSmartPtr<OdDbDxfMemoryFiler> in = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  while (out->currentGroupCode() != -9999)
  {
    if (out->nextItem() == 7)
    {
      // The old name is read off and dropped, and the new one is written in its place, so the
      // groups keep their order.
      out->rdString();
      in->wrString(7, name);
    }
    else
      out->copyItem(in);
  }
  in->rewind();
  OdDbTextPtr p = OdDbText::createObject();
  EXPECT_EQ(p->dxfInFields(in), eOk);
  return p;
}
}

TEST(DbRareTextValues, AStyleNameReadIsAnsweredAsReadThroughFilesAndCopies)
{
  for (const StyleNameCase& c : kStyleNames)
  {
    SCOPED_TRACE(OdAnsiString(OdString(c.read)).c_str());
    OdDbTextPtr p = textWithStyleName(c.read);
    // The comparison is by exact string, here and again after a second trip through a file and
    // after a clone.
    EXPECT_EQ(p->textStyleName(), OdString(c.read));
    EXPECT_EQ(OdDbText::cast(dxfRoundTrip(p))->textStyleName(), OdString(c.read));
    EXPECT_EQ(OdDbText::cast(p->clone())->textStyleName(), OdString(c.read));
  }
}
