// Associative hatches following their boundary objects through the hatch
// watcher: moved, stretched and erased boundaries, changes inside a command
// (remade once at its end), undo, the watcher switch and a DXF round trip.
#include "HatchDrawing.h"

#include <maker/KrGripEdit.h>
#include <maker/KrHatchWatcher.h>

#include <kit/DbDatabaseReactor.h>
#include <kit/DbHatch.h>
#include <kit/EditorImpl.h>
#include <kit/OdStreamBuf.h>

#include <functional>

namespace
{
// An associative hatch of one loop per group of sources, linked to them.
OdDbObjectId makeHatch(HatchDrawing& d, const std::vector<OdDbObjectIdArray>& loops)
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  h->setAssociative(true);
  h->setPattern(OdDbHatch::kUserDefined, L"_USER");
  for (const OdDbObjectIdArray& sources : loops)
    h->appendLoop(OdDbHatch::kExternal, sources);
  const OdDbObjectId id = d.add(h.get());
  CKrHatchWatcher::LinkSources(h.get());
  return id;
}

void moveBy(const OdDbObjectId& id, double dx, double dy)
{
  OdDbEntityPtr e = OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite));
  e->transformBy(OdGeMatrix3d::translation(OdGeVector3d(dx, dy, 0)));
}

// The extents of the hatch's loops in its plane.
OdGeExtents2d loopBox(const OdDbObjectId& id, int loop = -1)
{
  OdDbHatchPtr h = OdDbHatch::cast(id.safeOpenObject());
  OdGeExtents2d box;
  for (int i = 0; i < h->numLoops(); ++i)
  {
    if (loop >= 0 && i != loop)
      continue;
    if (h->loopTypeAt(i) & OdDbHatch::kPolyline)
    {
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      h->getLoopAt(i, vertices, bulges);
      for (const OdGePoint2d& p : vertices)
        box.addPoint(p);
      continue;
    }
    OdDbHatch::EdgeArray edges;
    h->getLoopAt(i, edges);
    for (OdGeCurve2d* e : edges)
      for (int k = 0; k <= 16; ++k)
      {
        OdGeInterval range;
        e->getInterval(range);
        box.addPoint(e->evalPoint(range.lowerBound() + (range.upperBound() - range.lowerBound()) * k / 16));
      }
  }
  return box;
}

bool associative(const OdDbObjectId& id) { return OdDbHatch::cast(id.safeOpenObject())->associative(); }

void expectBox(const OdGeExtents2d& box, double x0, double y0, double x1, double y1)
{
  EXPECT_NEAR(box.minPoint().x, x0, 1e-9);
  EXPECT_NEAR(box.minPoint().y, y0, 1e-9);
  EXPECT_NEAR(box.maxPoint().x, x1, 1e-9);
  EXPECT_NEAR(box.maxPoint().y, y1, 1e-9);
}

// A drawing with the watcher registered, and hatches made associative to
// boundary objects.
class Watched : public ::testing::Test
{
protected:
  void SetUp() override { CKrHatchWatcher::Register(); }
  void TearDown() override
  {
    CKrHatchWatcher::Registered()->setEnabled(true);
    CKrHatchWatcher::Unregister();
  }

  HatchDrawing d;
};

struct FollowCase
{
  const char* name;
  // Draws the boundary, makes the hatch and changes the boundary; gives the hatch.
  std::function<OdDbObjectId(HatchDrawing&)> run;
  bool associativeAfter;
  double box[4];
};

// A square with a circle island: only the island's loop changes.
std::vector<FollowCase> islandCases()
{
  return {
      {"IslandMoved",
       [](HatchDrawing& d) {
         const OdDbObjectId p = d.polyline({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}, {{0, 10}, 0}}, true);
         const OdDbObjectId c = d.circle(5, 5, 2);
         const OdDbObjectId h = makeHatch(d, {{p}, {c}});
         moveBy(c, 1, 1);
         expectBox(loopBox(h, 1), 4, 4, 8, 8);
         return h;
       },
       true, {0, 0, 10, 10}},
      // The island's quadrant grip stretched in the grip edit's command:
      // the island takes the new radius when the command ends.
      {"IslandStretchedByItsGrip",
       [](HatchDrawing& d) {
         const OdDbObjectId p = d.polyline({{{0, 0}, 0}, {{10, 0}, 0}, {{10, 10}, 0}, {{0, 10}, 0}}, true);
         const OdDbObjectId c = d.circle(5, 5, 2);
         const OdDbObjectId h = makeHatch(d, {{p}, {c}});
         CKrHatchWatcher::Registered()->BeginCommand();
         KrStretchGrip(OdDbEntity::cast(c.safeOpenObject(OdDb::kForWrite)).get(), OdGePoint3d(7, 5, 0),
                       OdGePoint3d(8, 5, 0), 1e-9);
         CKrHatchWatcher::Registered()->EndCommand();
         expectBox(loopBox(h, 1), 2, 2, 8, 8);
         return h;
       },
       true, {0, 0, 10, 10}},
  };
}

const std::vector<FollowCase>& followCases()
{
  static const std::vector<FollowCase> table = [] {
    std::vector<FollowCase> cases = {
      {"MovedCircle",
       [](HatchDrawing& d) {
         const OdDbObjectId c = d.circle(5, 5, 2);
         const OdDbObjectId h = makeHatch(d, {{c}});
         moveBy(c, 10, 1);
         return h;
       },
       true, {13, 4, 17, 8}},
      {"StretchedPolyline",
       [](HatchDrawing& d) {
         const OdDbObjectId p = d.polyline({{{0, 0}, 0}, {{4, 0}, 0}, {{4, 4}, 0}, {{0, 4}, 0}}, true);
         const OdDbObjectId h = makeHatch(d, {{p}});
         OdDbPolylinePtr pl = OdDbPolyline::cast(p.safeOpenObject(OdDb::kForWrite));
         pl->setPointAt(1, OdGePoint2d(9, 0));
         pl->setPointAt(2, OdGePoint2d(9, 4));
         return h;
       },
       true, {0, 0, 9, 4}},
      // One side of four lines moved on its own opens the loop: the hatch
      // keeps its loop and is no longer associative.
      {"OneOfFourLinesMovedAway",
       [](HatchDrawing& d) {
         OdDbObjectIdArray sides{d.line(0, 0, 4, 0), d.line(4, 0, 4, 4), d.line(4, 4, 0, 4), d.line(0, 4, 0, 0)};
         const OdDbObjectId h = makeHatch(d, {sides});
         moveBy(sides[1], 3, 0);
         return h;
       },
       false, {0, 0, 4, 4}},
      // The four moved within one command are remade once, at its end.
      {"FourLinesMovedInOneCommand",
       [](HatchDrawing& d) {
         OdDbObjectIdArray sides{d.line(0, 0, 4, 0), d.line(4, 0, 4, 4), d.line(4, 4, 0, 4), d.line(0, 4, 0, 0)};
         const OdDbObjectId h = makeHatch(d, {sides});
         CKrHatchWatcher::Registered()->BeginCommand();
         for (const OdDbObjectId& side : sides)
           moveBy(side, 0, 6);
         CKrHatchWatcher::Registered()->EndCommand();
         return h;
       },
       true, {0, 6, 4, 10}},
      // Moved together with its circle in one command: placed once, from the circle.
      {"HatchMovedWithItsCircle",
       [](HatchDrawing& d) {
         const OdDbObjectId c = d.circle(5, 5, 2);
         const OdDbObjectId h = makeHatch(d, {{c}});
         CKrHatchWatcher::Registered()->BeginCommand();
         moveBy(c, 10, 0);
         moveBy(h, 10, 0);
         CKrHatchWatcher::Registered()->EndCommand();
         return h;
       },
       true, {13, 3, 17, 7}},
      {"ErasedBoundary",
       [](HatchDrawing& d) {
         const OdDbObjectId c = d.circle(5, 5, 2);
         const OdDbObjectId h = makeHatch(d, {{c}});
         c.safeOpenObject(OdDb::kForWrite)->erase();
         return h;
       },
       false, {3, 3, 7, 7}},
      {"WatcherSwitchedOff",
       [](HatchDrawing& d) {
         const OdDbObjectId c = d.circle(5, 5, 2);
         const OdDbObjectId h = makeHatch(d, {{c}});
         CKrHatchWatcher::Registered()->setEnabled(false);
         moveBy(c, 10, 0);
         return h;
       },
       true, {3, 3, 7, 7}},
    };
    for (const FollowCase& c : islandCases())
      cases.push_back(c);
    return cases;
  }();
  return table;
}

class HatchFollows : public Watched, public ::testing::WithParamInterface<FollowCase>
{
};

TEST_P(HatchFollows, ItsBoundary)
{
  const FollowCase& c = GetParam();
  const OdDbObjectId h = c.run(d);
  EXPECT_EQ(c.associativeAfter, associative(h));
  expectBox(loopBox(h), c.box[0], c.box[1], c.box[2], c.box[3]);
}

INSTANTIATE_TEST_SUITE_P(Watcher, HatchFollows, ::testing::ValuesIn(followCases()),
                         [](const ::testing::TestParamInfo<FollowCase>& info) { return info.param.name; });

// The change and the remade loop are one undo step: undo brings both back,
// and nothing is remade while undoing.
TEST_F(Watched, UndoBringsTheBoundaryAndTheHatchBack)
{
  const OdDbObjectId c = d.circle(5, 5, 2);
  const OdDbObjectId h = makeHatch(d, {{c}});
  d.db->startUndoRecord();
  CKrHatchWatcher::Registered()->BeginCommand();
  moveBy(c, 10, 0);
  CKrHatchWatcher::Registered()->EndCommand();
  expectBox(loopBox(h), 13, 3, 17, 7);
  d.db->undo();
  expectBox(loopBox(h), 3, 3, 7, 7);
  EXPECT_NEAR(OdDbCircle::cast(c.safeOpenObject())->center().x, 5.0, 1e-12);
  EXPECT_TRUE(associative(h));
}

// Written to DXF and read back, the hatch keeps its associativity and its
// sources, the circle names the hatch among its reactors, and the hatch
// still follows the circle.
TEST_F(Watched, AssociativityOutlivesADxfRoundTrip)
{
  d.circle(40, 40, 1); // not a source
  const OdDbObjectId c = d.circle(5, 5, 2);
  makeHatch(d, {{c}});
  OdSmartPtr<OdMemoryStream> out(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
  d.db->writeFile(out, OdDb::kDxf, OdDb::vAC32);
  OdSmartPtr<OdMemoryStream> in(new OdRxObjectImpl<OdMemoryStream>(), kOdRxObjAttach);
  in->setData(out->data());
  OdDbDatabasePtr read = OdDbDatabase::createObject();
  read->readFile(in);
  OdDbObjectId hatchId, circleId;
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(read->getModelSpaceId().safeOpenObject());
  for (OdDbBlockTableRecordIteratorPtr it = space->newIterator(); !it->done(); it->step())
    if (it->entity()->isKindOf(OdDbHatch::desc()))
      hatchId = it->objectId();
  ASSERT_FALSE(hatchId.isNull());
  OdDbObjectIdArray sources;
  OdDbHatch::cast(hatchId.safeOpenObject())->getAssocObjIds(sources);
  ASSERT_EQ(1u, sources.size());
  circleId = sources[0];
  EXPECT_TRUE(associative(hatchId));
  EXPECT_NEAR(OdDbCircle::cast(circleId.safeOpenObject())->center().x, 5.0, 1e-12);
  EXPECT_TRUE(circleId.safeOpenObject()->hasPersistentReactor(hatchId));
  moveBy(circleId, 0, 20);
  expectBox(loopBox(hatchId), 3, 23, 7, 27);
}
} // namespace

namespace
{
// Linking a new hatch to its sources changes the sources only: loops found
// from an internal point keep their polyline (in a command and outside).
TEST_F(Watched, LinkingLeavesTheLoopsAsMade)
{
  for (bool inCommand : {false, true})
  {
    SCOPED_TRACE(inCommand);
    const OdDbObjectIdArray sides{d.line(0, 0, 4, 0), d.line(4, 0, 4, 4), d.line(4, 4, 0, 4), d.line(0, 4, 0, 0)};
    OdDbHatchPtr h = OdDbHatch::createObject();
    h->setAssociative(true);
    h->setPattern(OdDbHatch::kUserDefined, L"_USER");
    h->appendLoop(OdDbHatch::kExternal | OdDbHatch::kDerived, OdGePoint2dArray{{0, 0}, {4, 0}, {4, 4}, {0, 4}},
                  OdGeDoubleArray());
    h->setAssocObjIdsAt(0, sides);
    if (inCommand)
      CKrHatchWatcher::Registered()->BeginCommand();
    const OdDbObjectId id = d.add(h.get());
    CKrHatchWatcher::LinkSources(h.get());
    h.release();
    if (inCommand)
      CKrHatchWatcher::Registered()->EndCommand();
    EXPECT_NE(0, OdDbHatch::cast(id.safeOpenObject())->loopTypeAt(0) & OdDbHatch::kPolyline);
    EXPECT_TRUE(sides[2].safeOpenObject()->hasPersistentReactor(id));
    EXPECT_TRUE(CKrHatchWatcher::Registered()->isEnabled());
  }
}
} // namespace

namespace
{
// A change outside a command (the properties palette's, LISP's, an
// add-in's) in an undo step of its own: the hatch follows at once, undo
// brings the boundary and the hatch back, redo takes both on again.
TEST_F(Watched, AChangeOutsideACommandIsOneUndoStepWithTheHatch)
{
  const OdDbObjectId p = d.polyline({{{0, 0}, 0}, {{50, 0}, 0}, {{50, 50}, 0}, {{0, 50}, 0}}, true);
  const OdDbObjectId c = d.circle(25, 25, 10);
  const OdDbObjectId h = makeHatch(d, {{p}, {c}});
  d.db->startUndoRecord();
  OdDbCircle::cast(c.safeOpenObject(OdDb::kForWrite))->setRadius(12);
  d.db->startUndoRecord();
  expectBox(loopBox(h, 1), 13, 13, 37, 37);
  d.db->undo();
  EXPECT_NEAR(OdDbCircle::cast(c.safeOpenObject())->radius(), 10.0, 1e-12);
  expectBox(loopBox(h, 1), 15, 15, 35, 35);
  d.db->redo();
  EXPECT_NEAR(OdDbCircle::cast(c.safeOpenObject())->radius(), 12.0, 1e-12);
  expectBox(loopBox(h, 1), 13, 13, 37, 37);
  EXPECT_TRUE(associative(h));
}
} // namespace

namespace
{
// Counts the closes of one object that changed it.
class ChangeCounter : public OdDbDatabaseReactor
{
public:
  OdDbObjectId watched;
  int changes = 0;
  void objectModified(const OdDbDatabase*, const OdDbObject* pObject) override
  {
    changes += pObject->objectId() == watched ? 1 : 0;
  }
};

// A source changed in a command without a change of its geometry (its
// colour) leaves the hatch alone at the command's end: the hatch is not even
// opened for write, which alone would mark a saved drawing changed.
TEST_F(Watched, ASourceChangedButNotMovedLeavesTheHatchUntouchedAtTheCommandsEnd)
{
  const OdDbObjectId c = d.circle(5, 5, 2);
  const OdDbObjectId h = makeHatch(d, {{c}});
  OdSmartPtr<ChangeCounter> counter(new OdRxObjectImpl<ChangeCounter>(), kOdRxObjAttach);
  counter->watched = h;
  d.db->addReactor(counter.get());
  CKrHatchWatcher::Registered()->BeginCommand();
  OdDbCircle::cast(c.safeOpenObject(OdDb::kForWrite))->setColorIndex(3);
  CKrHatchWatcher::Registered()->EndCommand();
  d.db->removeReactor(counter.get());
  EXPECT_EQ(0, counter->changes);
  expectBox(loopBox(h), 3, 3, 7, 7);
}

// A save inside a command (the editor's save notice) takes the hatches
// waiting for the command's end with it: the hatch follows its moved source
// before the drawing is written.
TEST_F(Watched, ASaveInsideACommandRemakesTheWaitingHatchesFirst)
{
  const OdDbObjectId c = d.circle(5, 5, 2);
  const OdDbObjectId h = makeHatch(d, {{c}});
  CKrHatchWatcher::Registered()->BeginCommand();
  moveBy(c, 10, 0);
  expectBox(loopBox(h), 3, 3, 7, 7);
  OdRxEventImpl* events = dynamic_cast<OdRxEventImpl*>(odedEditor().get());
  ASSERT_NE(nullptr, events);
  events->fire_beginSave(d.db.get(), L"saved.dxf");
  expectBox(loopBox(h), 13, 3, 17, 7);
  CKrHatchWatcher::Registered()->EndCommand();
  expectBox(loopBox(h), 13, 3, 17, 7);
}
} // namespace
