// The spatial index follows the drawing: appended, changed, erased and
// restored entities, and entities of blocks that are no layout.
#include "SelectionDrawing.h"

#include <maker/KrEntityIndex.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <limits>
#include <future>
#include <map>
#include <random>

namespace
{
class EntityIndex : public SelectionDrawing
{
public:
  std::vector<OdDbObjectId> query(const OdGePoint3d& a, const OdGePoint3d& b)
  {
    std::vector<OdDbObjectId> ids;
    CKrEntityIndex::Of(db.get())->Query(db->getModelSpaceId(), OdGePoint2d(a.x, a.y), OdGePoint2d(b.x, b.y), ids);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  void TearDown() override { CKrEntityIndex::Drop(db.get()); }
};

TEST_F(EntityIndex, FollowsTheChangesOfTheDrawing)
{
  const OdDbObjectId before = line(P(0, 0), P(1, 1));
  EXPECT_EQ(std::vector<OdDbObjectId>{before}, query(P(-1, -1), P(2, 2)));

  // Appended after the index was built.
  const OdDbObjectId after = circle(P(50, 50), 1);
  EXPECT_EQ(std::vector<OdDbObjectId>{after}, query(P(45, 45), P(55, 55)));

  // Moved away.
  OdDbEntityPtr moved = OdDbEntity::cast(before.safeOpenObject(OdDb::kForWrite));
  moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  moved.release();
  EXPECT_TRUE(query(P(-1, -1), P(2, 2)).empty());
  EXPECT_EQ(std::vector<OdDbObjectId>{before}, query(P(99, -1), P(102, 2)));

  // Erased and restored.
  after.safeOpenObject(OdDb::kForWrite)->erase();
  EXPECT_TRUE(query(P(45, 45), P(55, 55)).empty());
  after.openObject(OdDb::kForWrite, true)->erase(false);
  EXPECT_EQ(std::vector<OdDbObjectId>{after}, query(P(45, 45), P(55, 55)));
  EXPECT_EQ(2u, CKrEntityIndex::Of(db.get())->Size());
}

// Changes of entities of two classes and of an object that is no entity,
// in turn: each entity's change is followed.
TEST_F(EntityIndex, FollowsEntitiesChangedInTurnWithOtherObjects)
{
  const OdDbObjectId a = line(P(0, 0), P(1, 1));
  const OdDbObjectId b = circle(P(0, 50), 1);
  EXPECT_EQ(std::vector<OdDbObjectId>{a}, query(P(-1, -1), P(2, 2)));
  const OdGeMatrix3d right = OdGeMatrix3d::translation(OdGeVector3d(10, 0, 0));
  for (int i = 0; i < 2; ++i)
  {
    db->getLayerZeroId().safeOpenObject(OdDb::kForWrite)->assertWriteEnabled();
    OdDbEntity::cast(a.safeOpenObject(OdDb::kForWrite))->transformBy(right);
    db->getLayerZeroId().safeOpenObject(OdDb::kForWrite)->assertWriteEnabled();
    OdDbEntity::cast(b.safeOpenObject(OdDb::kForWrite))->transformBy(right);
  }
  EXPECT_EQ(std::vector<OdDbObjectId>{a}, query(P(19, -1), P(22, 2)));
  EXPECT_EQ(std::vector<OdDbObjectId>{b}, query(P(18, 48), P(22, 52)));
  EXPECT_EQ(2u, CKrEntityIndex::Of(db.get())->Size());
}

// Queries give their entities in the order of their ids in memory, each
// once, few or many (past the count where they are sorted by their bits),
// with erased ones passed over: exactly those a walk over all of them finds.
TEST_F(EntityIndex, QueriesGiveEachEntityOnceInTheOrderOfTheirIds)
{
  std::vector<std::pair<OdDbObjectId, OdGePoint3d>> made;
  for (int i = 0; i < 6000; ++i)
  {
    const OdGePoint3d at((i * 37) % 101, (i * 53) % 97, 0.0);
    made.emplace_back(line(at, at + OdGeVector3d(0.5, 0.5, 0)), at);
  }
  for (size_t i = 0; i < made.size(); i += 7)
    made[i].first.safeOpenObject(OdDb::kForWrite)->erase();
  std::map<OdDbStub*, OdGePoint3d> where;
  for (const auto& [id, at] : made)
    where[id] = at;
  for (const double side : {3.0, 90.0})
  {
    const OdGePoint2d a(2, 2), b(2 + side, 2 + side);
    std::vector<OdDbObjectId> inside, meeting, expectInside, expectMeeting;
    CKrEntityIndex::Of(db.get())->QueryInside(db->getModelSpaceId(), a, b, inside);
    CKrEntityIndex::Of(db.get())->Query(db->getModelSpaceId(), a, b, meeting);
    for (const auto& [id, at] : made)
    {
      if (id.isErased())
        continue;
      if (at.x >= a.x && at.y >= a.y && at.x + 0.5 <= b.x && at.y + 0.5 <= b.y)
        expectInside.push_back(id);
      if (at.x + 0.5 >= a.x && at.y + 0.5 >= a.y && at.x <= b.x && at.y <= b.y)
        expectMeeting.push_back(id);
    }
    for (auto* list : {&expectInside, &expectMeeting})
      std::sort(list->begin(), list->end(), [](const OdDbObjectId& p, const OdDbObjectId& q) {
        return static_cast<OdDbStub*>(p) < static_cast<OdDbStub*>(q);
      });
    EXPECT_EQ(inside, expectInside) << side;
    EXPECT_EQ(meeting, expectMeeting) << side;
    EXPECT_GT(meeting.size(), side > 10 ? 4096u : 0u) << side;
    // With their extents: the same ids in the same order, each with its own.
    std::vector<OdDbObjectId> withExtents;
    std::vector<OdGeExtents2d> extents;
    CKrEntityIndex::Of(db.get())->Query(db->getModelSpaceId(), a, b, withExtents, extents);
    EXPECT_EQ(meeting, withExtents) << side;
    ASSERT_EQ(withExtents.size(), extents.size()) << side;
    for (size_t k = 0; k < extents.size(); ++k)
    {
      const OdGePoint3d& at = where[withExtents[k]];
      EXPECT_TRUE(extents[k].minPoint() == OdGePoint2d(at.x, at.y) &&
                  extents[k].maxPoint() == OdGePoint2d(at.x + 0.5, at.y + 0.5))
          << side << " " << k;
    }
  }
}

// An undo puts back the state before the mark: a line moved and then
// erased comes back where it was, a circle appended goes.
TEST_F(EntityIndex, UndoBringsBackWhatItRestores)
{
  const OdDbObjectId kept = line(P(0, 0), P(1, 1));
  EXPECT_EQ(1u, CKrEntityIndex::Of(db.get())->Size());
  db->startUndoRecord();
  OdDbEntityPtr moved = OdDbEntity::cast(kept.safeOpenObject(OdDb::kForWrite));
  moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(100, 0, 0)));
  moved.release();
  EXPECT_EQ(std::vector<OdDbObjectId>{kept}, query(P(99, -1), P(102, 2)));
  kept.safeOpenObject(OdDb::kForWrite)->erase();
  const OdDbObjectId added = circle(P(50, 50), 1);
  EXPECT_TRUE(query(P(99, -1), P(102, 2)).empty());
  EXPECT_EQ(std::vector<OdDbObjectId>{added}, query(P(45, 45), P(55, 55)));
  db->startUndoRecord();
  db->undo();
  EXPECT_EQ(std::vector<OdDbObjectId>{kept}, query(P(-1, -1), P(2, 2)));
  EXPECT_TRUE(query(P(99, -1), P(102, 2)).empty());
  EXPECT_TRUE(query(P(45, 45), P(55, 55)).empty());
  EXPECT_EQ(1u, CKrEntityIndex::Of(db.get())->Size());
}

// Boxes on the edge of a window, a step of a double or of a float inside
// or outside, points, and huge and tiny coordinates: a crossing and a
// window answer as the exact boxes do, and the extents given are exact,
// whether the entities came with the first fill or were appended after it.
TEST_F(EntityIndex, AnswersBoxesOnTheEdgeExactly)
{
  const double up = std::nextafter(1.0, 2.0), floatUp = 1.0 + std::numeric_limits<float>::epsilon();
  const double floatDown = 1.0 - std::numeric_limits<float>::epsilon() / 2;
  const double denormal = std::numeric_limits<double>::denorm_min();
  struct Case
  {
    const char* what;
    OdGePoint2d low, high; // the window
    OdGePoint3d from, to;  // a line
    bool meets, inside;
  };
  const OdGePoint2d o(0, 0), i(1, 1);
  const Case cases[] = {
      {"touching the right side from outside", o, i, P(1, 0.5), P(2, 0.5), true, false},
      {"a double's step right of the window", o, i, P(up, 0.5), P(2, 0.5), false, false},
      {"a float's step right of the window", o, i, P(floatUp, 0.5), P(2, 0.5), false, false},
      {"ending a float's step inside the right side", o, i, P(0.5, 0.5), P(floatDown, 0.5), true, true},
      {"ending a double's step past the right side", o, i, P(0.5, 0.5), P(up, 0.5), true, false},
      {"a point on the corner", o, i, P(1, 1), P(1, 1), true, true},
      {"a point a double's step outside the corner", o, i, P(up, 1), P(up, 1), false, false},
      {"a point a denormal below the window", o, i, P(0.5, -denormal), P(0.5, -denormal), false, false},
      {"a tiny height inside", o, i, P(0.25, 1e-300), P(0.75, 2e-300), true, true},
      {"a window of a point on a line", OdGePoint2d(0.5, 3), OdGePoint2d(0.5, 3), P(0, 3), P(1, 3), true, false},
      {"a window of a point a double's step off a line", OdGePoint2d(0.5, std::nextafter(3.0, 4.0)),
       OdGePoint2d(0.5, std::nextafter(3.0, 4.0)), P(0, 3), P(1, 3), false, false},
      {"huge, touching the window", OdGePoint2d(1e300, -1e300), OdGePoint2d(2e300, 1e300), P(2e300, 0), P(3e300, 0),
       true, false},
      {"huge, a double's step off the window", OdGePoint2d(1e300, -1e300), OdGePoint2d(2e300, 1e300),
       P(std::nextafter(2e300, 3e300), 0), P(3e300, 0), false, false},
      {"huge, across the window's height", OdGePoint2d(1e300, -1e300), OdGePoint2d(2e300, 1e300),
       P(1.5e300, -1e300), P(1.5e300, 1e300), true, true},
  };
  for (bool appended : {false, true})
  {
    if (appended)
      CKrEntityIndex::Of(db.get());
    std::vector<OdDbObjectId> made;
    for (const Case& c : cases)
      made.push_back(line(c.from, c.to));
    CKrEntityIndex* index = CKrEntityIndex::Of(db.get());
    for (size_t k = 0; k < std::size(cases); ++k)
    {
      const Case& c = cases[k];
      std::vector<OdDbObjectId> meeting, inside, withExtents;
      std::vector<OdGeExtents2d> extents;
      index->Query(db->getModelSpaceId(), c.low, c.high, meeting);
      index->QueryInside(db->getModelSpaceId(), c.high, c.low, inside); // corners in any order
      index->Query(db->getModelSpaceId(), c.low, c.high, withExtents, extents);
      const auto has = [&made, k](const std::vector<OdDbObjectId>& ids) {
        return std::find(ids.begin(), ids.end(), made[k]) != ids.end();
      };
      const char* when = appended ? " (appended)" : " (first fill)";
      EXPECT_EQ(c.meets, has(meeting)) << c.what << when;
      EXPECT_EQ(c.inside, has(inside)) << c.what << when;
      ASSERT_EQ(meeting, withExtents) << c.what << when;
      const auto at = std::find(withExtents.begin(), withExtents.end(), made[k]);
      if (at == withExtents.end())
        continue;
      const OdGeExtents2d& held = extents[size_t(at - withExtents.begin())];
      EXPECT_TRUE(held.minPoint().x == std::min(c.from.x, c.to.x) && held.minPoint().y == std::min(c.from.y, c.to.y) &&
                  held.maxPoint().x == std::max(c.from.x, c.to.x) && held.maxPoint().y == std::max(c.from.y, c.to.y))
          << c.what << when;
    }
    for (const OdDbObjectId& id : made)
      id.safeOpenObject(OdDb::kForWrite)->erase();
    CKrEntityIndex::Drop(db.get());
  }
}

TEST_F(EntityIndex, HoldsOnlyTheEntitiesOfLayouts)
{
  const OdDbObjectId reference = blockReference(P(0, 0), 1.0);
  // The block's own circle is no entity of model space.
  EXPECT_EQ(std::vector<OdDbObjectId>{reference}, query(P(-10, -10), P(10, 10)));
  std::vector<OdDbObjectId> inside;
  CKrEntityIndex::Of(db.get())->QueryInside(db->getModelSpaceId(), OdGePoint2d(-4, -4), OdGePoint2d(4, 4), inside);
  EXPECT_TRUE(inside.empty());
}
} // namespace

namespace
{
// What the index holds of the model space: every entity in the index's own
// order with the extents it holds for it.
std::vector<std::pair<OdDbObjectId, std::vector<double>>> heldBy(OdDbDatabase* db)
{
  CKrEntityIndex* index = CKrEntityIndex::Find(db);
  std::vector<OdDbObjectId> all, ids;
  std::vector<OdGeExtents2d> extents;
  index->All(db->getModelSpaceId(), all);
  index->Query(db->getModelSpaceId(), OdGePoint2d(-1e6, -1e6), OdGePoint2d(1e6, 1e6), ids, extents);
  std::vector<std::pair<OdDbObjectId, std::vector<double>>> held;
  for (const OdDbObjectId& id : all)
    held.emplace_back(id, std::vector<double>());
  for (size_t i = 0; i < ids.size(); ++i)
    held.emplace_back(ids[i], std::vector<double>{extents[i].minPoint().x, extents[i].minPoint().y,
                                                  extents[i].maxPoint().x, extents[i].maxPoint().y});
  return held;
}

// The model space's entities gathered in the order of the block, all or
// leaving the first out.
void gather(OdDbDatabase* db, CKrEntityIndex::Gathering& gathering, bool leaveOneOut)
{
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  bool first = true;
  for (OdDbBlockTableRecordIteratorPtr e = space->newIterator(true, false); !e->done(); e->step(), first = false)
  {
    if (leaveOneOut && first)
      continue;
    OdDbObjectPtr object = e->objectId().openObject();
    gathering.Add(e->objectId(), OdDbEntity::cast(object.get()).get());
  }
}
} // namespace

// An index filled from what the view gathered (lines, circles, arcs and
// light-weight polylines copied and worked out on threads, the other kinds'
// extents taken as they came) holds what one that opens every entity holds,
// in the same order; a gathering that misses an entity is not used.
TEST_F(EntityIndex, FilledFromAGatheringAsFromTheDrawing)
{
  line(P(0, 0), P(10, 5));
  circle(P(20, 20), 3);
  arc(P(-5, 7), 2, 0.3, 4.0);
  arc(P(40, -3), 1.5, 5.5, 0.5); // through the angle 0
  polyline({{OdGePoint2d(0, 0), 0.0}, {OdGePoint2d(5, 0), 1.0}, {OdGePoint2d(5, 5), -0.4}}, true);
  polyline({{OdGePoint2d(7, 7), 0.0}});
  // Its widths widen a polyline's extents, which its copy does not keep.
  const OdDbObjectId wide = polyline({{OdGePoint2d(100, 0), 0.0}, {OdGePoint2d(110, 0), 0.0}});
  OdDbPolyline::cast(wide.safeOpenObject(OdDb::kForWrite))->setConstantWidth(4);
  const OdDbObjectId tilted = circle(P(60, 60), 4);
  OdDbCircle::cast(tilted.safeOpenObject(OdDb::kForWrite))->setNormal(OdGeVector3d(1, 1, 1));
  text(P(30, 30), 2.5, L"words");
  spline({P(0, 50), P(5, 55), P(10, 50)});
  line(P(70, 0), P(75, 1)).safeOpenObject(OdDb::kForWrite)->erase();
  // More than a chunk of copies worked out on a thread of its own.
  const int many = 70000;
  for (int i = 0; i < many; ++i)
    (i % 2 ? line(P(i, -i), P(i + 3, -i + 1)) : circle(P(-i, i), 0.5 + i % 7));

  CKrEntityIndex::Drop(db.get());
  CKrEntityIndex::Of(db.get());
  const auto opened = heldBy(db.get());
  ASSERT_EQ(2u * (many + 10u), opened.size());
  for (bool leaveOneOut : {false, true})
  {
    CKrEntityIndex::Drop(db.get());
    CKrEntityIndex::Gathering gathering(0);
    gather(db.get(), gathering, leaveOneOut);
    CKrEntityIndex::Of(db.get(), gathering);
    EXPECT_EQ(opened, heldBy(db.get())) << (leaveOneOut ? "one left out" : "all gathered");
  }
  // Changes after the fill are followed as before.
  OdDbEntityPtr moved = OdDbEntity::cast(tilted.safeOpenObject(OdDb::kForWrite));
  moved->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1000, 0, 0)));
  moved.release();
  EXPECT_EQ(std::vector<OdDbObjectId>{tilted}, query(P(990, 50), P(1100, 70)));
  EXPECT_EQ(many + 10u, CKrEntityIndex::Of(db.get())->Size());
}

// A space whose stubs lie in memory out of the order of its block (a block
// of stubs made in room freed below the earlier ones): each entity is still
// found by its id for a change, whether the index was filled from a
// gathering or from its own walk.
TEST_F(EntityIndex, FindsEntitiesWhoseIdsAreOutOfTheBlocksOrder)
{
  // Room below the stubs to come, freed from the top down as they are made.
  std::vector<std::unique_ptr<char[]>> below;
  for (int i = 0; i < 30; ++i)
  {
    below.emplace_back(new char[120 * 1024]);
    below.emplace_back(new char[64]);
  }
  const int count = 3000;
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < count; ++i)
  {
    if (i % 100 == 0 && !below.empty())
      below.resize(below.size() - 2);
    ids.push_back(i % 2 ? line(P(i, 0), P(i + 0.5, 1)) : circle(P(i, 0.5), 0.25));
  }
  if (std::is_sorted(ids.begin(), ids.end(), [](const OdDbObjectId& a, const OdDbObjectId& b) {
        return static_cast<OdDbStub*>(a) < static_cast<OdDbStub*>(b);
      }))
    GTEST_SKIP() << "the stubs came in the order of the block";
  size_t movedBefore = 0;
  for (bool gathered : {true, false})
  {
    CKrEntityIndex::Drop(db.get());
    CKrEntityIndex::Gathering gathering(0);
    if (gathered)
      gather(db.get(), gathering, false);
    CKrEntityIndex::Of(db.get(), gathering);
    // Every 7th moved away, from each part of the block.
    const double away = gathered ? 1000 : 2000;
    std::vector<OdDbObjectId> moved;
    for (int i = gathered ? 0 : 3; i < count; i += 7)
    {
      OdDbEntityPtr entity = OdDbEntity::cast(ids[i].safeOpenObject(OdDb::kForWrite));
      entity->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, away, 0)));
      moved.push_back(ids[i]);
    }
    std::sort(moved.begin(), moved.end());
    EXPECT_EQ(moved, query(P(-1, away - 1), P(count + 1, away + 2))) << (gathered ? "gathered" : "walked");
    const std::vector<OdDbObjectId> stayed = query(P(-1, -1), P(count + 1, 2));
    movedBefore += moved.size();
    EXPECT_EQ(size_t(count) - movedBefore, stayed.size()) << (gathered ? "gathered" : "walked");
    EXPECT_EQ(size_t(count), CKrEntityIndex::Of(db.get())->Size());
  }
}

namespace
{
// Holds the packing thread until released.
std::promise<void>* g_release = nullptr;
void holdPacking() { g_release->get_future().wait(); }
} // namespace

// Right after the fill, while the trees are still packed on their thread, a
// window, a crossing with extents and a pick answer from the lists, and an
// erase does not wait; once packed, the trees take the erase in.
TEST_F(EntityIndex, AnswersWhileTheTreesArePacked)
{
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 50; ++i)
    ids.push_back(i % 2 ? line(P(10 * i, 0), P(10 * i + 5, 5)) : circle(P(10 * i, 20), 2));
  std::promise<void> release;
  g_release = &release;
  CKrEntityIndex::SetBeforePacking(&holdPacking);
  CKrEntityIndex::Gathering gathering(0);
  gather(db.get(), gathering, false);
  CKrEntityIndex* index = CKrEntityIndex::Of(db.get(), gathering);

  const auto during = std::async(std::launch::async, [&] {
    std::vector<OdDbObjectId> window, crossing, picked;
    std::vector<OdGeExtents2d> extents;
    index->QueryInside(db->getModelSpaceId(), OdGePoint2d(-1, -1), OdGePoint2d(36, 6), window);
    index->Query(db->getModelSpaceId(), OdGePoint2d(38, 18), OdGePoint2d(1000, 19), crossing, extents);
    index->Query(db->getModelSpaceId(), OdGePoint2d(12, 3), OdGePoint2d(12, 3), picked);
    ids[1].safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_EQ((std::vector<OdDbObjectId>{ids[1], ids[3]}), window);
    ASSERT_EQ(23u, crossing.size()); // the circles from x = 40 on
    ASSERT_EQ(crossing.size(), extents.size());
    // The answer is in the order of the ids in memory, which the stub
    // store's blocks need not keep: each id is checked with its extents.
    for (size_t k = 0; k < crossing.size(); ++k)
    {
      const auto at = std::find(ids.begin(), ids.end(), crossing[k]);
      ASSERT_NE(ids.end(), at);
      const double x = 10.0 * double(at - ids.begin());
      EXPECT_EQ(OdGePoint2d(x - 2, 18), extents[k].minPoint()) << "circle at " << x;
    }
    EXPECT_EQ(std::vector<OdDbObjectId>{ids[1]}, picked);
  });
  EXPECT_EQ(std::future_status::ready, during.wait_for(std::chrono::seconds(10)))
      << "a query or the erase waited for the trees";
  release.set_value();
  during.wait();
  EXPECT_TRUE(query(P(9, -1), P(16, 6)).empty());
  CKrEntityIndex::SetBeforePacking(nullptr);
  EXPECT_EQ(49u, index->Size());
}

namespace
{
// The live entities of the model space and their extents, found without
// the index.
std::vector<std::pair<OdDbObjectId, OdGeExtents3d>> liveExtents(OdDbDatabase* db)
{
  std::vector<std::pair<OdDbObjectId, OdGeExtents3d>> found;
  OdDbBlockTableRecordPtr space = db->getModelSpaceId().safeOpenObject();
  for (OdDbBlockTableRecordIteratorPtr e = space->newIterator(); !e->done(); e->step())
  {
    OdGeExtents3d extents;
    if (e->entity()->getGeomExtents(extents) == eOk)
      found.emplace_back(e->objectId(), extents);
  }
  return found;
}

double boxDistance(const OdGeExtents3d& box, const OdGePoint2d& p)
{
  const double dx = std::max({box.minPoint().x - p.x, p.x - box.maxPoint().x, 0.0});
  const double dy = std::max({box.minPoint().y - p.y, p.y - box.maxPoint().y, 0.0});
  return std::hypot(dx, dy);
}

// Every kind of query of the index against the drawing as it is: windows
// and crossings, their extents, the four nearest entities (by distance:
// equal ones may come in either order) and the bounds.
void expectAnswersAsTheDrawing(OdDbDatabase* db, const std::string& when)
{
  CKrEntityIndex* index = CKrEntityIndex::Find(db);
  const auto live = liveExtents(db);
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-50, 1050), size(0, 60);
  for (int k = 0; k < 12; ++k)
  {
    const OdGePoint2d a(place(random), place(random));
    const OdGePoint2d b = a + OdGeVector2d(size(random), size(random));
    std::vector<OdDbObjectId> meeting, inside, crossing, expectMeeting, expectInside;
    std::vector<OdGeExtents2d> extents;
    for (const auto& [id, box] : live)
    {
      if (box.minPoint().x <= b.x && box.maxPoint().x >= a.x && box.minPoint().y <= b.y && box.maxPoint().y >= a.y)
        expectMeeting.push_back(id);
      if (box.minPoint().x >= a.x && box.maxPoint().x <= b.x && box.minPoint().y >= a.y && box.maxPoint().y <= b.y)
        expectInside.push_back(id);
    }
    index->Query(db->getModelSpaceId(), a, b, meeting);
    index->QueryInside(db->getModelSpaceId(), b, a, inside);
    index->Query(db->getModelSpaceId(), a, b, crossing, extents);
    for (auto* ids : {&meeting, &inside, &expectMeeting, &expectInside, &crossing})
      std::sort(ids->begin(), ids->end());
    EXPECT_EQ(expectMeeting, meeting) << when << ", window " << k;
    EXPECT_EQ(expectInside, inside) << when << ", window " << k;
    EXPECT_EQ(expectMeeting, crossing) << when << ", window " << k;

    std::vector<OdDbObjectId> nearest;
    index->Nearest(db->getModelSpaceId(), a, 4, nearest);
    std::vector<double> distances, expected;
    for (const auto& [id, box] : live)
    {
      expected.push_back(boxDistance(box, a));
      if (std::find(nearest.begin(), nearest.end(), id) != nearest.end())
        distances.push_back(boxDistance(box, a));
    }
    std::sort(expected.begin(), expected.end());
    std::sort(distances.begin(), distances.end());
    expected.resize(4);
    EXPECT_EQ(expected, distances) << when << ", nearest to " << a.x << "," << a.y;
  }
  OdGePoint2d low, high;
  ASSERT_TRUE(index->Bounds(db->getModelSpaceId(), low, high)) << when;
  for (const auto& [id, box] : live)
    EXPECT_TRUE(low.x <= box.minPoint().x && low.y <= box.minPoint().y && high.x >= box.maxPoint().x &&
                high.y >= box.maxPoint().y)
        << when;
}
} // namespace

// A dense drawing (short lines and small circles over 1,000 units square,
// a few long lines across it) gathered by the view: while the packing
// thread is held before the trees are packed, and again once the first of
// the entries were moved into the leaves' order, entities are moved,
// erased, appended and an append undone without waiting for the trees, and
// every query answers as the drawing is; then the same once packed.
TEST_F(EntityIndex, AnswersAsTheDrawingIsWhileTheTreesAreMade)
{
  std::mt19937 random(106);
  std::uniform_real_distribution<double> place(0, 1000), turn(0, 2 * M_PI), reach(1, 20);
  std::vector<OdDbObjectId> ids;
  for (int i = 0; i < 20000; ++i)
  {
    const OdGePoint3d at = P(place(random), place(random));
    const double angle = turn(random), length = i % 500 == 0 ? 900 : 2.5 * reach(random);
    ids.push_back(i % 2 ? circle(at, reach(random))
                        : line(at, at + OdGeVector3d(length * std::cos(angle), length * std::sin(angle), 0)));
  }
  const std::pair<const char*, void (*)(void (*)())> holds[] = {{"before packing", &CKrEntityIndex::SetBeforePacking},
                                                                {"while moving", &CKrEntityIndex::SetWhileMoving}};
  int round = 0;
  for (const auto& [when, setHook] : holds)
  {
    ++round;
    CKrEntityIndex::Drop(db.get());
    std::promise<void> release;
    g_release = &release;
    setHook(&holdPacking);
    CKrEntityIndex::Gathering gathering(ids.size());
    gather(db.get(), gathering, false);
    CKrEntityIndex::Of(db.get(), gathering);
    const auto during = std::async(std::launch::async, [&, when = std::string(when)] {
      expectAnswersAsTheDrawing(db.get(), when + ", as filled");
      for (int i = round; i < 400; i += 8)
      {
        OdDbEntityPtr entity = OdDbEntity::cast(ids[i].safeOpenObject(OdDb::kForWrite));
        if (i % 3 == 0)
          entity->erase();
        else
          entity->transformBy(OdGeMatrix3d::translation(OdGeVector3d(i % 3 == 1 ? 30 : 3000, 7, 0)));
      }
      for (int i = 0; i < 30; ++i)
        ids.push_back(circle(P(place(random), place(random)), reach(random)));
      db->startUndoRecord();
      for (int i = 0; i < 5; ++i)
        line(P(500 + i, 500), P(520 + i, 530));
      db->startUndoRecord();
      db->undo();
      expectAnswersAsTheDrawing(db.get(), when + ", changed");
    });
    EXPECT_EQ(std::future_status::ready, during.wait_for(std::chrono::seconds(60)))
        << when << ": a query or a change waited for the trees";
    release.set_value();
    during.wait();
    CKrEntityIndex::Find(db.get())->Size(); // (the trees packed)
    setHook(nullptr);
    expectAnswersAsTheDrawing(db.get(), std::string(when) + ", packed");
  }
}
