// The sketch manager's edits over a kit drawing without a host: patterns and
// their count checks, the clone walk that takes back a stopped edit, mirror,
// alignment, draw order, object state, temporary entities and the argument
// checks of trim, extend, fillet and chamfer; and the table of every
// operation of the manager, none left to the default base.
#include "StubHelper.h"
#include "WrapperFixture.h"

#include "sketch/omSketchEditSupport.h"
#include "sketch/omSketchManager_o.h"
#include "curves/omCircle_o.h"
#include "object/omEntityImpl.h"
#include "curves/omPoint_o.h"
#include "areas/omRichLine_o.h"
#include "values/omMathObjects.h"

#include "omSlotLists.h"

#include <om/omModel.h>

#include <kernel/KrAccessors.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDimAssoc.h>
#include <kit/DbRotatedDimension.h>
#include <kit/GeExtents3d.h>
#include <kit/DbDictionary.h>
#include <kit/DbGroup.h>
#include <kit/DbObjectIterator.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbMline.h>
#include <kit/DbPoint.h>
#include <kit/DbProxyEntity.h>
#include <kit/DbRasterImage.h>
#include <kit/DbSolid.h>
#include <kit/DbText.h>
#include <kit/DbSortentsTable.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace
{
const double kPi = 3.141592653589793;

// One row of the operation table. The name points to a string literal made by the macro below, so
// it stays valid for the whole run and needs no copy.
struct Slot
{
  const char* name;
  bool built;
};

// Each row of the slot list becomes one Slot: the operation's name is turned into text, and
// omSlotBuilt, given the class name with _u appended and the signature S, judges the member
// pointer taken from omSketchManager_o. A renamed operation therefore breaks the compilation
// instead of dropping out of the check.
#define OM_SKETCH_ROW(C, N, S) Slot{#N, omSlotBuilt<C##_u, S>(&omSketchManager_o::N)},
const Slot kSlots[] = {OM_SLOTS_omSketchManager(OM_SKETCH_ROW)};

// Operations not built yet (none now). The list may only shrink.
const std::set<std::string> kWaiting = {};

// Both directions are checked. A slot that is not built and not on the waiting list fails the
// first expectation, and a built slot still on that list fails the second, so finishing an
// operation forces its name off the list. Names are gathered first, so one run reports all
// offenders together.
TEST(SketchManagerSlots, EveryOperationIsTheManagersOwnOrWaitsForItsIssue)
{
  std::vector<std::string> unbuilt, builtWhileWaiting;
  for (const Slot& slot : kSlots)
  {
    const bool waiting = kWaiting.count(slot.name) != 0;
    if (!slot.built && !waiting)
      unbuilt.push_back(slot.name);
    if (slot.built && waiting)
      builtWhileWaiting.push_back(slot.name);
  }
  EXPECT_TRUE(unbuilt.empty()) << "left to the default base: " << ::testing::PrintToString(unbuilt);
  EXPECT_TRUE(builtWhileWaiting.empty()) << "built, take them off the waiting list: "
                                         << ::testing::PrintToString(builtWhileWaiting);
}

// A stand-in wrapper over any entity (here block references).
class AnyEntity_o : public omEntityImpl<omLine_u, OdDbEntity>
{
public:
  using omEntityImpl::omEntityImpl;
};

// Adds to the wrapper fixture what the edits are judged by: the manager as its concrete class, the
// number of entities in model space and the places of its points. The helpers read the drawing
// afresh on each call, so they see what the edit before them stored.
class SketchEditsTest : public WrapperFixture
{
protected:
  // sketch() hands out the manager through its interface; the cast reaches the concrete class,
  // whose own overrides these tests are about.
  omSketchManager_o* manager() { return dynamic_cast<omSketchManager_o*>(sketch()); }
  // Walks model space and counts entities of all kinds. Tests compare a count taken before the
  // edit with one taken after it, so whatever was already in the drawing cancels out.
  int modelCount()
  {
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    int count = 0;
    for (auto it = model->newIterator(); !it->done(); it->step())
      ++count;
    return count;
  }
  OdDbObjectId addPoint(double x, double y)
  {
    OdDbPointPtr point = OdDbPoint::createObject();
    point->setPosition(OdGePoint3d(x, y, 0));
    return addEntity(point.get());
  }
  // The positions of the model's points, as angles in whole degrees.
  std::vector<long> pointAngles()
  {
    std::vector<long> angles;
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    // Entities that are not points are skipped. Since atan2 answers from -180 to 180 degrees, 360
    // is added before rounding and the remainder is taken afterwards: -90 becomes 270, and a
    // rounding error just below 0 becomes 360 and then 0.
    for (auto it = model->newIterator(); !it->done(); it->step())
      if (OdDbPointPtr point = OdDbPoint::cast(it->objectId().openObject().get()))
        angles.push_back(std::lround(std::atan2(point->position().y, point->position().x) * 180 / kPi + 360) % 360);
    // Sorting makes the result independent of the order in which the copies were made. Duplicates
    // are kept, so two points on the same spot would show as a repeated angle.
    std::sort(angles.begin(), angles.end());
    return angles;
  }
  QList<omObject*> lineList(const OdDbObjectId& id) { return {line(id)}; }
};

// The in-place transforms through the host's helper: the list's entities
// must lie in the manager's space (Rotate3DEntities asks nothing of them but
// refuses an empty list, as every list operation of the interface does), an
// entity on a locked layer stays where it is, the rotation turns about
// (x, y, 0) and the model's Z direction, a scale needs a factor above 0.
TEST_F(SketchEditsTest, InPlaceTransformsKeepTheirRulesForSpacesLocksAndArguments)
{
  StubHelper helper;
  SetOMAPIHelper(&helper);
  addLayer(L"Locked", true);
  // The line lies at elevation 5 while the turn below is given only x and y, so the checks also
  // show that a turn about (x, y, 0) keeps the elevation.
  const OdDbObjectId free = addLine(OdGePoint3d(1, 0, 5), OdGePoint3d(2, 0, 5));
  const OdDbObjectId locked = addLine(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0), L"Locked");
  OdDbObjectId elsewhere;
  {
    // Builds a line from the origin to (1, 0, 0) in a block of its own, outside the manager's
    // space. The inner scope closes the block table, which is open for write, before the manager
    // is called.
    OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
    OdDbBlockTableRecordPtr record = OdDbBlockTableRecord::createObject();
    record->setName(L"ELSEWHERE");
    blocks->add(record);
    OdDbLinePtr part = OdDbLine::createObject();
    part->setDatabaseDefaults(db.get());
    part->setEndPoint(OdGePoint3d(1, 0, 0));
    elsewhere = record->appendOdDbEntity(part);
  }
  // Opens the entity anew for each check and closes it at the end of the expression, so no open
  // object stands in the way of the next edit.
  auto start = [&](const OdDbObjectId& id) { return OdDbLinePtr(id.safeOpenObject())->startPoint(); };
  omMathPoint_o origin(nullptr, 0, 0, 0), up(nullptr, 0, 0, 1);
  const QList<omObject*> none, both = {line(free), line(locked)}, foreign = {line(elsewhere)};

  // The other arguments of these four calls are acceptable, so the empty list alone explains the
  // 0.
  EXPECT_EQ(manager()->MoveEntities(1, 0, 0, none), 0);
  EXPECT_EQ(manager()->RotateEntities(0, 0, 1, {}, none), 0);
  EXPECT_EQ(manager()->ScaleEntities(0, 0, 0, 2, {}, none), 0);
  EXPECT_EQ(manager()->Rotate3DEntities(&origin, &up, 1, none), 0) << "refused, as the interface refuses it";
  // Here the list is good and the missing base point is the reason for the refusal.
  EXPECT_EQ(manager()->Rotate3DEntities(nullptr, &up, 1, both), 0);
  for (double factor : {0.0, -2.0})
    EXPECT_EQ(manager()->ScaleEntities(0, 0, 0, factor, {}, both), 0) << factor;
  EXPECT_EQ(manager()->MoveEntities(1, 0, 0, foreign), 0);
  EXPECT_EQ(manager()->ScaleEntities(0, 0, 0, 2, {}, foreign), 0);
  // The refused move by 1 along X would have put this start point at (1, 0, 0), so the origin
  // shows that the refusal came before any change.
  EXPECT_TRUE(start(elsewhere).isEqualTo(OdGePoint3d(0, 0, 0)));

  // The answer is 1 although one of the two entities is skipped: a locked layer does not make the
  // whole request fail.
  ASSERT_EQ(manager()->MoveEntities(0, 3, 0, both), 1);
  EXPECT_TRUE(start(free).isEqualTo(OdGePoint3d(1, 3, 5)));
  EXPECT_TRUE(start(locked).isEqualTo(OdGePoint3d(1, 0, 0))) << "a locked layer's entity stays";
  // About (1, 3, 0) by a quarter turn: the line at elevation 5 turns in its plane.
  ASSERT_EQ(manager()->RotateEntities(1, 3, kPi / 2, {}, both), 1);
  EXPECT_TRUE(start(free).isEqualTo(OdGePoint3d(1, 3, 5)));
  EXPECT_TRUE(OdDbLinePtr(free.safeOpenObject())->endPoint().isEqualTo(OdGePoint3d(1, 4, 5)));
  // The base point is the line's own start (1, 3, 5), which therefore stays. The end lies 1 away
  // from it in Y, and factor 2 takes it from (1, 4, 5) to (1, 5, 5).
  ASSERT_EQ(manager()->ScaleEntities(1, 3, 5, 2, {}, both), 1);
  EXPECT_TRUE(OdDbLinePtr(free.safeOpenObject())->endPoint().isEqualTo(OdGePoint3d(1, 5, 5)));
  // A turn about the world X axis, of an entity of another space too.
  omMathPoint_o alongX(nullptr, 1, 0, 0);
  // This line lies on the axis of the turn, so its end point must not move. The quarter turn about
  // Z that follows takes (1, 0, 0) to (0, 1, 0) and shows that an entity of this space really is
  // changed.
  ASSERT_EQ(manager()->Rotate3DEntities(&origin, &alongX, kPi / 2, foreign), 1);
  EXPECT_TRUE(OdDbLinePtr(elsewhere.safeOpenObject())->endPoint().isEqualTo(OdGePoint3d(1, 0, 0)));
  ASSERT_EQ(manager()->Rotate3DEntities(&origin, &up, kPi / 2, foreign), 1);
  EXPECT_TRUE(OdDbLinePtr(elsewhere.safeOpenObject())->endPoint().isEqualTo(OdGePoint3d(0, 1, 0)));
  SetOMAPIHelper(nullptr);
}

// Counts below 1, above the int range, and totals over the cap are refused
// before anything is made.
TEST_F(SketchEditsTest, ALinearPatternChecksItsCountsAndItsTotalBeforeMakingAnything)
{
  const QList<omObject*> entities = lineList(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  const long tooLarge = static_cast<long>(std::numeric_limits<int>::max()) + 1;
  // The last column is the number of new entities, not of cells: the source fills one cell, so 2 x
  // 3 makes 5 copies, and 1 x 1 succeeds while making none. For 100000 x 100000 each count is
  // acceptable alone, but the total of 10,000,000,000 is not.
  const struct
  {
    long rows, columns;
    int result, made;
  } cases[] = {
    {0, 3, 0, 0}, {3, -1, 0, 0}, {1, tooLarge, 0, 0}, {100000, 100000, 0, 0}, {1, 1, 1, 0}, {2, 3, 1, 5},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(std::to_string(c.rows) + " x " + std::to_string(c.columns));
    // Taken again for each case, because copies from an earlier successful case stay in the same
    // drawing.
    const int before = modelCount();
    EXPECT_EQ(c.result, manager()->PatternLinear(c.rows, c.columns, 2, 3, 0, {}, entities));
    EXPECT_EQ(before + c.made, modelCount());
  }
  // With every count at 1 the 3D pattern answers 0, whereas the flat pattern above accepts 1 x 1
  // and answers 1.
  EXPECT_EQ(0, manager()->Pattern3DLinear(1, 1, 1, 1, 1, 1, entities));
}

// The kind selects which two of the angle between items, the angle to fill and the number of items
// are used. The source point at angle 0 counts as the first item, so a refused request leaves just
// {0}.
TEST_F(SketchEditsTest, ACircularPatternDerivesItsItemsFromTheTwoGivenValues)
{
  // In kind 3 a fill of 0 means the full circle, so 6 items stand 360 / 6 = 60 degrees apart; a
  // half circle has items at both ends, so 5 items leave 4 gaps of 45. In kind 2 a full turn by 90
  // degrees gives 4 items with none doubled at 360, while 180 by 60 gives 3 gaps and 4 items. In
  // kind 1 six items 90 degrees apart stop at the 4 that fit one turn.
  const struct
  {
    int kind;
    double between, fill;
    long count;
    int result;
    std::vector<long> angles;
  } cases[] = {
    {3, 0, 0, 6, 1, {0, 60, 120, 180, 240, 300}},
    {3, 0, kPi, 5, 1, {0, 45, 90, 135, 180}},
    {2, kPi / 2, 2 * kPi, 0, 1, {0, 90, 180, 270}},
    {2, kPi / 3, kPi, 0, 1, {0, 60, 120, 180}},
    {1, kPi / 2, 0, 6, 1, {0, 90, 180, 270}},
    {1, kPi / 2, 0, 1, 0, {0}},
    {0, kPi / 2, 0, 0, 0, {0}},
    {0, 1e-6, 0, 2000000, 0, {0}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " count " + std::to_string(c.count));
    // Each case gets an empty drawing, since points left by the case before would mix into the
    // angles. The document is bound to the database pointer it was built with, so it is made again
    // after the database.
    db = newDrawing();
    document = std::make_unique<omDocument_o>(nullptr, db.get());
    const QList<omObject*> entities = {omDocument_o::getOmObject<omPoint_o>(addPoint(10, 0), document.get())};
    EXPECT_EQ(c.result, manager()->PatternCircular(static_cast<omBasePatternOn_e>(c.kind), c.between, c.fill,
                                                   c.count, 10, 0, 0, 0, true, {}, entities));
    // Comparing the whole list checks the number of points as well as their places, so a missing
    // or extra copy fails too.
    EXPECT_EQ(c.angles, pointAngles());
  }
}

// The clone walk of the mirror: a stopped walk takes back the copies made
// before it; the copy's walk goes on and keeps them.
TEST_F(SketchEditsTest, AStoppedCloneWalkTakesBackItsCopiesWhenAskedTo)
{
  OdDbObjectIdArray ids;
  ids.push_back(addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0)));
  ids.push_back(addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0)));
  int calls = 0;
  // Accepts the first pair of source and copy and refuses the second. The counter is captured by
  // reference and must be reset before each walk, otherwise the second walk would have its first
  // pair refused as well.
  const auto firstOnly = [&](OdDbEntity*, OdDbEntity*) { return ++calls == 1; };
  for (const bool stopAborts : {true, false})
  {
    SCOPED_TRACE(stopAborts);
    calls = 0;
    const int before = modelCount();
    // Both walks answer 0, because one callback failed in each. Only the count tells them apart:
    // the aborting walk leaves nothing new, while the other keeps both copies, even the one whose
    // callback refused it.
    EXPECT_EQ(0, omSketchEdit::cloneAndFix(db.get(), db->getModelSpaceId(), ids, firstOnly, stopAborts));
    EXPECT_EQ(before + (stopAborts ? 0 : 2), modelCount());
  }
}

TEST_F(SketchEditsTest, AMirrorReflectsInThePlaneOfTheLineAndRefusesAListWithANonEntity)
{
  const OdDbObjectId id = addLine(OdGePoint3d(2, 3, 4), OdGePoint3d(5, 3, 4));
  const int before = modelCount();
  omModel* model = nullptr;
  ASSERT_EQ(1, document->GetModel(&model));
  // The first entry is a valid line and the second is the model itself. The unchanged count below
  // shows that the line was not mirrored on its own before the bad entry was met.
  EXPECT_EQ(0, manager()->MirrorEntities(0, 0, 0, 1, 0, 0, false, {}, {line(id), model}));
  // Both points of the mirror line coincide, so it has no direction to reflect about.
  EXPECT_EQ(0, manager()->MirrorEntities(1, 1, 1, 1, 1, 1, false, {}, lineList(id)));
  EXPECT_EQ(before, modelCount());
  // The mirror line is the X axis, so y changes from 3 to -3 while the elevation 4 is kept; a half
  // turn about that axis in space would have given -4. With the flag set, the source id itself
  // carries the result and the count does not grow.
  EXPECT_EQ(1, manager()->MirrorEntities(0, 0, 0, 1, 0, 0, true, {}, lineList(id)));
  OdDbLinePtr mirrored = id.safeOpenObject();
  EXPECT_TRUE(mirrored->startPoint().isEqualTo(OdGePoint3d(2, -3, 4)));
  EXPECT_EQ(before, modelCount());
}

// The source pair points along X with length 1 and the destination pair along Y with length 2. So
// (1, 0, 0) turns to (0, 1, 0) and moves by (5, 5, 0) to (5, 6, 0); with scaling its distance from
// the base point doubles and it lands on (5, 7, 0).
TEST_F(SketchEditsTest, TwoPointAlignmentTurnsMovesAndOptionallyScales)
{
  omMathPoint_o s1(nullptr, 0, 0, 0), s2(nullptr, 1, 0, 0), d1(nullptr, 5, 5, 0), d2(nullptr, 5, 7, 0);
  for (const bool scale : {false, true})
  {
    SCOPED_TRACE(scale);
    const OdDbObjectId id = addLine(OdGePoint3d(1, 0, 0), OdGePoint3d(2, 0, 0));
    EXPECT_EQ(1, manager()->AlignEntities2Point(&s1, &d1, &s2, &d2, scale, lineList(id)));
    OdDbLinePtr moved = id.safeOpenObject();
    EXPECT_TRUE(moved->startPoint().isEqualTo(scale ? OdGePoint3d(5, 7, 0) : OdGePoint3d(5, 6, 0)));
    EXPECT_TRUE(moved->endPoint().isEqualTo(scale ? OdGePoint3d(5, 9, 0) : OdGePoint3d(5, 7, 0)));
  }
  EXPECT_EQ(0, manager()->AlignEntities2Point(&s1, &d1, &s1, &d2, false, {}));
}

// Three pairs turn the source triangle onto the destination one (here X to
// Y and Y to Z); a plane alignment onto the same plane leaves things where
// they are, and collinear points are refused.
TEST_F(SketchEditsTest, ThreePointAlignmentsTurnTheSourceFrameOntoTheDestination)
{
  omMathPoint_o o(nullptr, 0, 0, 0), x(nullptr, 1, 0, 0), y(nullptr, 0, 1, 0), z(nullptr, 0, 0, 1),
      far(nullptr, 2, 0, 0);
  const OdDbObjectId id = addLine(OdGePoint3d(1, 0, 0), OdGePoint3d(0, 1, 0));
  // The points are passed as pairs of source and destination: the origin onto itself, X onto Y and
  // Y onto Z.
  ASSERT_EQ(1, manager()->AlignEntities3Point(&o, &o, &x, &y, &y, &z, lineList(id)));
  OdDbLinePtr turned = id.safeOpenObject();
  EXPECT_TRUE(turned->startPoint().isEqualTo(OdGePoint3d(0, 1, 0)));
  EXPECT_TRUE(turned->endPoint().isEqualTo(OdGePoint3d(0, 0, 1)));
  // Closes the line, which is open for read, because the next alignment has to open it for write.
  turned.release();
  // This call takes its points in another order, the three source points first and the three
  // destination points after them.
  ASSERT_EQ(1, manager()->Align3DEntities(&o, &x, &y, &o, &x, &y, lineList(id)));
  OdDbLinePtr kept = id.safeOpenObject();
  EXPECT_TRUE(kept->startPoint().isEqualTo(OdGePoint3d(0, 1, 0)));
  EXPECT_TRUE(kept->endPoint().isEqualTo(OdGePoint3d(0, 0, 1)));
  kept.release();
  // The origin, (1, 0, 0) and (2, 0, 0) lie on one line and give no plane. The next call has the
  // fault in the destination, where the origin is given twice.
  EXPECT_EQ(0, manager()->Align3DEntities(&o, &x, &far, &o, &x, &y, lineList(id)));
  EXPECT_EQ(0, manager()->Align3DEntities(&o, &x, &y, &o, &o, &y, lineList(id)));
}

TEST_F(SketchEditsTest, DrawOrderMovesOnlyUnlockedEntitiesAndNeedsItsReferences)
{
  addLayer(L"L", false);
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0), L"L");
  const OdDbObjectId c = addLine(OdGePoint3d(0, 2, 0), OdGePoint3d(1, 2, 0));
  // An order relative to other entities needs at least one of them, so an empty reference list is
  // refused.
  EXPECT_EQ(0, manager()->BringAboveEntities(lineList(a), {}));
  EXPECT_EQ(1, manager()->BringToFrontEntities(lineList(a)));
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  OdDbObjectIdArray order;
  // The list runs from the back to the front, so the entity brought to the front is the last of
  // the three.
  model->getSortentsTable()->getFullDrawOrder(order);
  ASSERT_EQ(3u, order.size());
  EXPECT_EQ(a, order[2]);
  setLocked(L"L", true);
  // With its layer locked, b keeps its place, yet the call answers 1. The order stays b, c, a, and
  // sending a under c then gives b, a, c.
  EXPECT_EQ(1, manager()->BringToFrontEntities(lineList(b)));
  EXPECT_EQ(1, manager()->SendToUnderEntities(lineList(a), lineList(c)));
  model->getSortentsTable()->getFullDrawOrder(order);
  EXPECT_EQ((std::vector<OdDbObjectId>{b, a, c}), std::vector<OdDbObjectId>(order.begin(), order.end()));
}

TEST_F(SketchEditsTest, ObjectStateReadsAndChangesErasedLayerAndVisibility)
{
  const OdDbObjectId id = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  omModel* model = nullptr;
  ASSERT_EQ(1, document->GetModel(&model));
  // The text is filled beforehand so that the empty result proves the failed call cleared it. The
  // model is an object without a layer, hence the 0.
  QString layer = QStringLiteral("x");
  EXPECT_EQ(0, manager()->GetObjectLayer(model, &layer));
  EXPECT_TRUE(layer.isEmpty());
  EXPECT_EQ(0, manager()->SetObjectLayer(line(id), QStringLiteral("missing")));
  // Both flags start with the opposite of the expected answer, so a call that succeeds without
  // writing its result would be noticed.
  bool visible = true, erased = false;
  EXPECT_EQ(1, manager()->SetObjectVisible(line(id), false));
  EXPECT_EQ(1, manager()->IsObjectVisible(line(id), &visible));
  EXPECT_FALSE(visible);
  EXPECT_EQ(1, manager()->SetObjectErased(line(id), true));
  // Erasing an entity that is already erased counts as success, and its state can still be read
  // through the wrapper afterwards.
  EXPECT_EQ(1, manager()->SetObjectErased(line(id), true));
  EXPECT_EQ(1, manager()->IsObjectErased(line(id), &erased));
  EXPECT_TRUE(erased);
}

TEST_F(SketchEditsTest, ATemporaryEntityIsAddedOnceToTheModel)
{
  // The mode is on only while the line is made, and the count is taken after that, so the growth
  // by one belongs to AddTemporaryEntity alone. The second call finds the line already in the
  // drawing and is refused.
  setTemporaryEntityMode(true);
  omLine* temporary = nullptr;
  ASSERT_EQ(1, sketch()->InsertLine(0, 0, 0, 1, 1, 0, &temporary));
  setTemporaryEntityMode(false);
  const int before = modelCount();
  EXPECT_EQ(1, manager()->AddTemporaryEntity(temporary));
  EXPECT_EQ(before + 1, modelCount());
  EXPECT_EQ(0, manager()->AddTemporaryEntity(temporary));
  EXPECT_EQ(before + 1, modelCount());
  delete temporary;
}

// Refusals before any host command runs: each target takes its own pick
// point, which must lie on it; fillet pairs agree in count and kind, and
// pairs on locked layers change nothing, which answers 0.
TEST_F(SketchEditsTest, TrimExtendAndFilletRefuseUnpairedOrUnsuitableRequests)
{
  // The layer is open while the two lines are added to it and is locked afterwards.
  addLayer(L"Locked", false);
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 10, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(0, 10, 0), OdGePoint3d(10, 0, 0));
  const OdDbObjectId l1 = addLine(OdGePoint3d(40, 0, 0), OdGePoint3d(50, 0, 0), L"Locked");
  const OdDbObjectId l2 = addLine(OdGePoint3d(50, 0, 0), OdGePoint3d(50, 10, 0), L"Locked");
  setLocked(L"Locked", true);
  omSketchManager_o* m = manager();
  // Two targets come with a single pick point. The next call has one point for one target, but (8,
  // 7, 0) is off the diagonal, and the third has four numbers, which do not divide into points of
  // three.
  EXPECT_EQ(0, m->TrimEntities(lineList(b), {line(a), line(b)}, {8, 8, 0}));
  EXPECT_EQ(0, m->TrimEntities(lineList(b), lineList(a), {8, 7, 0}));
  EXPECT_EQ(0, m->TrimEntities(lineList(b), lineList(a), {8, 8, 0, 1}));
  // The pick point lies on the target here; the refusal comes from the target's locked layer.
  EXPECT_EQ(0, m->ExtendEntities(lineList(b), lineList(l1), {45, 0, 0}));
  // Two points are given for one entity on the first side. The call after it names the same line
  // on both sides, which leaves no pair to round.
  EXPECT_EQ(0, m->FilletEntities({1, 1, 0, 2, 2, 0}, lineList(a), {9, 1, 0}, lineList(b)));
  EXPECT_EQ(0, m->FilletEntities({1, 1, 0}, lineList(a), {2, 2, 0}, lineList(a)));
  EXPECT_EQ(0, m->FilletEntities({45, 0, 0}, lineList(l1), {50, 5, 0}, lineList(l2)));
  // The second point has to lie on b, where x = 1 goes with y = 9, so (1, 1, 0) misses it.
  EXPECT_EQ(0, m->ChamferEntities({1, 1, 0}, lineList(a), {1, 1, 0}, lineList(b)));
}

// An empty list is refused, as the interface refuses it.
TEST_F(SketchEditsTest, ExplodingNothingIsRefusedAndAnEmbeddedObjectIsNeverMade)
{
  EXPECT_EQ(0, manager()->ExplodeEntities({}));
  // Any pointer that is not null would do here: the check below must see the call itself set the
  // output to null. The pointer is not used as an object in this test.
  omEmbeddedObject* out = reinterpret_cast<omEmbeddedObject*>(this);
  EXPECT_EQ(0, manager()->InsertEmbeddedObjectFromFile(QStringLiteral("a.doc"), false, false, &out));
  EXPECT_EQ(nullptr, out);
}

// A rich line explodes into its lines, a note into its pieces without the
// background fill; a proxy is left alone; the sources of the parts go.
TEST_F(SketchEditsTest, RichLinesAndNotesExplodeIntoTheirPiecesAndAProxyStays)
{
  omRichLine* rich = nullptr;
  ASSERT_EQ(1, manager()->InsertRichLine({0, 0, 0, 10, 0, 0, 10, 5, 0}, omRichLineJustificationZero, 1,
                                         QStringLiteral("STANDARD"), false, &rich));
  // The id is taken before the explosion, so that the erased state can be checked afterwards
  // without going through the wrapper.
  const OdDbObjectId richId = dynamic_cast<omDbObject*>(rich)->GetObjectId();
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(L"one\\Ptwo");
  text->setTextHeight(2.5);
  text->setBackgroundFill(true);
  const OdDbObjectId noteId = addEntity(text.get());
  // Releasing the pointer closes the new object, so the manager can open it for write later. The
  // proxy and the wipeout are released for the same reason.
  text = nullptr;
  OdDbProxyEntityPtr proxy = OdDbProxyEntity::createObject();
  const OdDbObjectId proxyId = addEntity(proxy.get());
  proxy = nullptr;
  // A wipeout over the square 20..30 becomes its four frame lines.
  OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
  wipeout->setOrientation(OdGePoint3d(20, 0, 0), OdGeVector3d(10, 0, 0), OdGeVector3d(0, 10, 0));
  wipeout->setImageSize(OdGeVector2d(1, 1));
  const OdDbObjectId wipeoutId = addEntity(wipeout.get());
  wipeout = nullptr;
  // Counts by kind, so classes derived from the given one are included. Each call walks model
  // space again.
  const auto count = [&](OdRxClass* kind) {
    int n = 0;
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
      n += it->entity()->isKindOf(kind) ? 1 : 0;
    return n;
  };
  AnyEntity_o noteWrapper(nullptr, noteId), proxyWrapper(nullptr, proxyId), wipeoutWrapper(nullptr, wipeoutId);
  // The wipeout is exploded in a call of its own and measured as a difference, so its four lines
  // are not mixed with those of the rich line.
  const int linesBefore = count(OdDbLine::desc());
  ASSERT_EQ(1, manager()->ExplodeEntities({&wipeoutWrapper}));
  EXPECT_TRUE(wipeoutId.isErased());
  EXPECT_EQ(count(OdDbLine::desc()) - linesBefore, 4) << "the wipeout's frame, lines only";
  // The call answers 1 although the proxy in the list is left as it was: an entity that cannot be
  // exploded does not fail the others.
  ASSERT_EQ(1, manager()->ExplodeEntities({rich, &noteWrapper, &proxyWrapper}));
  EXPECT_TRUE(richId.isErased());
  EXPECT_TRUE(noteId.isErased());
  EXPECT_FALSE(proxyId.isErased());
  EXPECT_GE(count(OdDbLine::desc()), 4) << "two lines for each of the rich line's two segments";
  EXPECT_EQ(count(OdDbSolid::desc()), 0) << "no background fill";
  EXPECT_GE(count(OdDbText::desc()), 2) << "one text a line of the note";
  EXPECT_EQ(count(OdDbMline::desc()), 0);
}

TEST_F(SketchEditsTest, ArcsByPointsRunCounterClockwiseAndRefuseDegeneratePoints)
{
  omMathPoint_o a(nullptr, 1, 0, 0), b(nullptr, 0, 1, 0), c(nullptr, -1, 0, 0), d(nullptr, 2, 0, 0);
  // Both directions must give the same upper half circle through (0, 1, 0), from 0 to 180 degrees.
  // Given from c to a, the ends are therefore swapped so that the arc still runs counter-clockwise
  // through the middle point.
  for (const bool reversed : {false, true})
  {
    omCircleArc* arc = nullptr;
    ASSERT_EQ(1, sketch()->InsertArcBy3Points(reversed ? &c : &a, &b, reversed ? &a : &c, &arc));
    OdDbArcPtr made = dynamic_cast<omCircleArc_o*>(arc)->GetEntityPtr(false);
    EXPECT_TRUE(made->center().isEqualTo(OdGePoint3d::kOrigin));
    EXPECT_NEAR(0, made->startAngle(), 1e-12);
    EXPECT_NEAR(kPi, made->endAngle(), 1e-12);
  }
  omCircleArc* arc = nullptr;
  omCircle* circle = nullptr;
  // The first and last points coincide here, and in the circle after it the three points lie on
  // the X axis; neither set fixes a circle.
  EXPECT_EQ(0, sketch()->InsertArcBy3Points(&a, &d, &a, &arc));
  EXPECT_EQ(0, sketch()->InsertCircleBy3Points(&a, &d, &c, &circle));
  omMathPoint_o origin(nullptr, 0, 0, 0), end(nullptr, 0, 5, 0);
  // The centre is also the start point, which would give a radius of 0.
  EXPECT_EQ(0, sketch()->InsertArcByCenter2Points2(&origin, &origin, &end, &arc));
  // The start point sets the radius, 2, and the end point gives only a direction: (0, 5, 0) is
  // farther out, yet the arc ends at 90 degrees on the same radius.
  ASSERT_EQ(1, sketch()->InsertArcByCenter2Points2(&origin, &d, &end, &arc));
  OdDbArcPtr quarter = dynamic_cast<omCircleArc_o*>(arc)->GetEntityPtr(false);
  EXPECT_NEAR(2, quarter->radius(), 1e-12);
  EXPECT_NEAR(kPi / 2, quarter->endAngle(), 1e-12);
  // The centre has two coordinates instead of three. The next call fails on size, as a diameter of
  // 2e-10 leaves a radius of 1e-10.
  EXPECT_EQ(0, sketch()->InsertArcByCenter2Points({0, 0}, {2, 0, 0}, {0, 5, 0}, &arc));
  EXPECT_EQ(0, sketch()->InsertCircleByDiameter(0, 0, 0, 2e-10, &circle));
  ASSERT_EQ(1, sketch()->InsertCircleByDiameter(0, 0, 0, 5, &circle));
  EXPECT_NEAR(2.5, OdDbCirclePtr(dynamic_cast<omCircle_o*>(circle)->GetEntityPtr(false))->radius(), 1e-12);
}

// Copies of grouped entities form one new anonymous group per source group
// (an entity of two groups is copied into both); the source groups keep
// their members only.
TEST_F(SketchEditsTest, CopiesOfGroupedEntitiesFormNewAnonymousGroups)
{
  // The three lines differ in their height, 0, 1 and 2, and the copy lifts them by 10, so the y of
  // a start point tells which line a group member is and whether it is a copy.
  const OdDbObjectId a = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0));
  const OdDbObjectId b = addLine(OdGePoint3d(0, 1, 0), OdGePoint3d(1, 1, 0));
  const OdDbObjectId c = addLine(OdGePoint3d(0, 2, 0), OdGePoint3d(1, 2, 0));
  omGroup* first = nullptr;
  omGroup* second = nullptr;
  ASSERT_EQ(1, document->CreateGroup(QStringLiteral("G1"), false, QString(), {line(a), line(b)}, &first));
  ASSERT_EQ(1, document->CreateGroup(QStringLiteral("G2"), false, QString(), {line(b), line(c)}, &second));
  ASSERT_EQ(1, manager()->CopyEntities(0, 10, 0, {}, {line(a), line(b), line(c)}));
  OdDbDictionaryPtr groups = db->getGroupDictionaryId().safeOpenObject();
  std::vector<std::vector<double>> anonymous;
  int named = 0;
  for (OdDbDictionaryIteratorPtr it = groups->newIterator(); !it->done(); it->next())
  {
    OdDbGroupPtr group = it->objectId().safeOpenObject();
    OdDbObjectIdArray members;
    group->allEntityIds(members);
    std::vector<double> heights;
    for (const OdDbObjectId& id : members)
      heights.push_back(OdDbLinePtr(id.safeOpenObject())->startPoint().y);
    // The order of members within a group is not what is tested, so the heights are sorted before
    // they are compared.
    std::sort(heights.begin(), heights.end());
    if (group->isAnonymous())
      anonymous.push_back(heights);
    else
    {
      ++named;
      // G1 must still hold heights 0 and 1, and G2 heights 1 and 2. A copy that slipped into a
      // source group would add a value of 10 or more.
      EXPECT_EQ((std::vector<double>{group->name() == L"G1" ? 0.0 : 1.0, group->name() == L"G1" ? 1.0 : 2.0}),
                heights);
    }
  }
  // The order in which the dictionary lists the new groups should not matter either. The copy of
  // b, at height 11, is expected in both of them.
  std::sort(anonymous.begin(), anonymous.end());
  EXPECT_EQ((std::vector<std::vector<double>>{{10, 11}, {11, 12}}), anonymous);
  EXPECT_EQ(2, named);
}

// A block reference is replaced by its parts; one of a block that may not
// be exploded stays.
TEST_F(SketchEditsTest, ExplodingABlockReferenceLeavesItsPartsUnlessTheBlockForbidsIt)
{
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  // Defines a block with one line starting at its origin and places a reference to it at (5, 5,
  // 0). After an explosion the line must therefore start at (5, 5, 0) in model space, which shows
  // that the reference's placement was applied.
  const auto makeReference = [&](const wchar_t* name, bool explodable) {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    block->setExplodable(explodable);
    const OdDbObjectId blockId = blocks->add(block);
    OdDbLinePtr part = OdDbLine::createObject();
    part->setEndPoint(OdGePoint3d(1, 0, 0));
    block->appendOdDbEntity(part);
    OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(blockId);
    reference->setPosition(OdGePoint3d(5, 5, 0));
    return addEntity(reference.get());
  };
  const OdDbObjectId kept = makeReference(L"KEPT", false);
  const OdDbObjectId exploded = makeReference(L"PARTS", true);
  AnyEntity_o keptWrapper(nullptr, kept), explodedWrapper(nullptr, exploded);
  // The reference that may not be exploded does not fail the request; it is passed over and the
  // other one is still replaced.
  ASSERT_EQ(1, manager()->ExplodeEntities({&keptWrapper, &explodedWrapper}));
  EXPECT_FALSE(kept.isErased());
  EXPECT_TRUE(exploded.isErased());
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  int lines = 0;
  for (auto it = model->newIterator(); !it->done(); it->step())
    if (OdDbLinePtr part = OdDbLine::cast(it->objectId().openObject().get()))
    {
      ++lines;
      EXPECT_TRUE(part->startPoint().isEqualTo(OdGePoint3d(5, 5, 0)));
    }
  // Only the exploded reference contributes a line. The line of the kept one stays inside its
  // block, which this walk does not enter.
  EXPECT_EQ(1, lines);
}

// An associative dimension copied with the line it measures follows the
// copied line: its association names the copy, and the copied line answers
// to the copied association, not the source's.
TEST_F(SketchEditsTest, ACopiedAssociativeDimensionFollowsTheCopiedLine)
{
  const OdDbObjectId measured = addLine(OdGePoint3d(0, 0, 0), OdGePoint3d(10, 0, 0));
  OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
  dimension->setXLine1Point(OdGePoint3d(0, 0, 0));
  dimension->setXLine2Point(OdGePoint3d(10, 0, 0));
  dimension->setDimLinePoint(OdGePoint3d(5, 5, 0));
  const OdDbObjectId dimensionId = addEntity(dimension.get());
  // The dimension now has an id in the drawing, which the association needs to name it. It is
  // opened again for write to receive its extension dictionary and its reactor.
  dimension = dimensionId.safeOpenObject(OdDb::kForWrite);
  dimension->createExtensionDictionary();
  OdDbDictionaryPtr extension = dimension->extensionDictionary().safeOpenObject(OdDb::kForWrite);
  OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
  // Storing the association in the dictionary gives it the id that both reactors below refer to.
  const OdDbObjectId associationId = extension->setAt(L"ACAD_DIMASSOC", association);
  association->setDimObjId(dimensionId);
  OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
  reference->mainEntity().objectIds().push_back(measured);
  association->setPointRef(0, reference.get());
  // The link is built both ways: the association names the dimension and the line, and each of
  // them lists the association as a persistent reactor, which is how a change of the line reaches
  // it.
  dimension->addPersistentReactor(associationId);
  OdDbObjectPtr(measured.safeOpenObject(OdDb::kForWrite))->addPersistentReactor(associationId);
  // These objects are still open for write, so they are closed before the copy has to read them.
  association = nullptr;
  extension = nullptr;
  dimension = nullptr;

  const int before = modelCount();
  omObjectType_e type;
  ASSERT_EQ(1, manager()->CopyEntities(0, 20, 0, {}, {line(measured), document->WrapperOf(dimensionId, &type)}));
  ASSERT_EQ(before + 2, modelCount());
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  OdDbObjectId copiedLine, copiedDimension;
  for (auto it = model->newIterator(); !it->done(); it->step())
  {
    OdDbEntityPtr entity = it->objectId().safeOpenObject();
    OdGeExtents3d extents;
    entity->getGeomExtents(extents);
    // The sources start near y = 0 and the copies were lifted by 20, so a limit of 19 separates
    // them with a little room to spare. What remains is the copied line and, as the one that is
    // not a line, the copied dimension.
    if (extents.minPoint().y < 19)
      continue;
    (OdDbLine::cast(entity.get()).isNull() ? copiedDimension : copiedLine) = it->objectId();
  }
  ASSERT_FALSE(copiedLine.isNull());
  ASSERT_FALSE(copiedDimension.isNull());
  OdDbDimAssocPtr copiedAssociation;
  // The association is reached from the dimension's reactors, the same way it was attached above.
  // Reactors of other kinds are passed over by the cast.
  for (const OdDbObjectId& id : OdDbObjectPtr(copiedDimension.safeOpenObject())->getPersistentReactors())
    if (OdDbDimAssocPtr found = OdDbDimAssoc::cast(id.openObject().get()))
      copiedAssociation = found;
  ASSERT_FALSE(copiedAssociation.isNull());
  // A different id shows that the association was copied too, and that the new dimension does not
  // share the source's.
  ASSERT_NE(associationId, copiedAssociation->objectId());
  ASSERT_NE(nullptr, copiedAssociation->pointRef(0));
  EXPECT_EQ(copiedLine, copiedAssociation->pointRef(0)->mainEntity().objectIds()[0]);
  // The reverse link is checked as well: the copied line must list the new association and must
  // have dropped the old one, otherwise changing the copy would still notify the source's
  // dimension.
  const OdDbObjectIdArray reactors = OdDbObjectPtr(copiedLine.safeOpenObject())->getPersistentReactors();
  EXPECT_NE(reactors.end(), std::find(reactors.begin(), reactors.end(), copiedAssociation->objectId()));
  EXPECT_EQ(reactors.end(), std::find(reactors.begin(), reactors.end(), associationId));
}
} // namespace
