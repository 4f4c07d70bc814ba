// The selection methods of the selection set on the real geometry of each
// entity kind, the set's modes, and what its reactors hear.
#include "SelectionDrawing.h"

#include <maker/KrSelectionSetImpl.h>

#include <kit/DbSortentsTable.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{
const double kPi = 3.14159265358979323846;

class SelectionSet : public SelectionDrawing
{
public:
  std::unique_ptr<CKrSelectionSetImplPrivate> newSet()
  {
    return std::make_unique<CKrSelectionSetImplPrivate>(nullptr, false, true, db.get());
  }
  OdDbObjectIdArray pick(const OdGePoint3d& at, double size = 0.1)
  {
    auto set = newSet();
    set->SelectByPoint(at, size, nullptr, nullptr, true);
    return set->GetIdArray();
  }
  static OdDbObjectIdArray ids(std::initializer_list<OdDbObjectId> list)
  {
    OdDbObjectIdArray result;
    for (const OdDbObjectId& id : list)
      result.push_back(id);
    return result;
  }
};

// A pick on the curve finds the entity; a pick inside its extents but away
// from its geometry does not.
struct PickCase
{
  const char* name;
  std::function<OdDbObjectId(SelectionSet&)> make;
  OdGePoint3d on;
  OdGePoint3d off;
};

TEST_F(SelectionSet, APickFindsEachKindOnItsGeometryOnly)
{
  const PickCase cases[] = {
      {"Line", [](SelectionSet& s) { return s.line(P(0, 0), P(10, 10)); }, P(5, 5.05), P(8, 2)},
      {"Arc", [](SelectionSet& s) { return s.arc(P(100, 0), 10, 0, kPi); }, P(100, 10.05), P(100, 1)},
      {"Circle", [](SelectionSet& s) { return s.circle(P(200, 0), 10); }, P(209.95, 0), P(200, 0)},
      {"PolylineBulge",
       [](SelectionSet& s) { return s.polyline({{OdGePoint2d(300, 0), 1.0}, {OdGePoint2d(320, 0), 0.0}}); },
       P(310, -10.05), P(310, -5)},
      {"Ellipse", [](SelectionSet& s) { return s.ellipse(P(400, 0), OdGeVector3d(20, 0, 0), 0.5); },
       P(400, 10.05), P(400, 0)},
      {"Spline", [](SelectionSet& s) { return s.spline({P(500, 0), P(510, 10), P(520, 0), P(530, 10)}); },
       P(510, 10.02), P(510, 2)},
      {"Point", [](SelectionSet& s) { return s.point(P(600, 0)); }, P(600.05, 0), P(600.5, 0)},
      {"Text", [](SelectionSet& s) { return s.text(P(700, 0), 5.0, L"HELLO"); }, P(702, 2), P(700, 20)},
      {"RotatedText", [](SelectionSet& s) { return s.text(P(750, 0), 5.0, L"HELLO", kPi / 2); }, P(748, 2),
       P(752, 2)},
      {"BlockReference", [](SelectionSet& s) { return s.blockReference(P(800, 0), 2.0); }, P(810.05, 0),
       P(800, 0)},
      {"HatchBoundary", [](SelectionSet& s) { return s.hatch(OdGePoint2d(900, 0), 20); }, P(910, 0.05),
       P(910, 10)},
  };
  for (const PickCase& c : cases)
  {
    SetUp();
    const OdDbObjectId id = c.make(*this);
    EXPECT_EQ(ids({id}), pick(c.on)) << c.name;
    EXPECT_TRUE(pick(c.off).isEmpty()) << c.name;
  }
}

TEST_F(SelectionSet, APickTakesTheNearestOfOverlappingObjects)
{
  const OdDbObjectId near = line(P(0, 0), P(10, 0));
  line(P(0, 0.08), P(10, 0.08));
  EXPECT_EQ(ids({near}), pick(P(5, 0.02)));
  auto set = newSet();
  set->SelectByPoint(P(5, 0.02), 0.1, nullptr, nullptr, false);
  EXPECT_EQ(2, set->GetLength());
}

TEST_F(SelectionSet, WindowsSelectEnclosedAndCrossingsAlsoTouchedObjects)
{
  const OdDbObjectId inside = line(P(1, 1), P(4, 4));
  const OdDbObjectId across = line(P(5, 5), P(15, 5));
  // Its extents meet the window, its curve does not.
  const OdDbObjectId arcAround = arc(P(0, 0), 15, 0.1, kPi / 2 - 0.1);
  circle(P(30, 30), 1);

  struct BoxCase
  {
    const char* name;
    OdGePoint3d first, second;
    OdDbObjectIdArray expected;
  };
  const BoxCase cases[] = {
      {"LeftToRightIsAWindow", P(0, 0), P(10, 10), ids({inside})},
      {"RightToLeftIsACrossing", P(10, 10), P(0, 0), ids({inside, across})},
      {"UpwardsRightToLeft", P(10, 0), P(0, 10), ids({inside, across})},
  };
  for (const BoxCase& c : cases)
  {
    auto set = newSet();
    set->SelectByBox(c.first, c.second, nullptr, nullptr);
    EXPECT_EQ(c.expected, set->GetIdArray()) << c.name;
  }
  auto crossing = newSet();
  crossing->SelectByCrossingWindow(P(0, 0), P(10, 10), nullptr, nullptr);
  EXPECT_FALSE(crossing->Contains(arcAround));
}

TEST_F(SelectionSet, FencesAndPolygonsFollowTheirOutline)
{
  const OdDbObjectId a = line(P(0, 0), P(0, 10));
  const OdDbObjectId b = line(P(5, 0), P(5, 10));
  const OdDbObjectId c = circle(P(20, 5), 2);
  const OdDbObjectId notch = line(P(8, 4), P(8, 6));

  OdArray<OdGePoint3d> fence;
  fence.push_back(P(-1, 5));
  fence.push_back(P(6, 5));
  auto byFence = newSet();
  byFence->SelectByFence(fence, nullptr, nullptr);
  EXPECT_EQ(ids({a, b}), byFence->GetIdArray());

  // A polygon with a slit at y = 5 from x = 7: the short line has both ends
  // inside but crosses the slit, as does the circle.
  OdArray<OdGePoint3d> slit;
  for (const OdGePoint3d& p : {P(-1, -1), P(25, -1), P(25, 4.9), P(7, 4.9), P(7, 5.1), P(25, 5.1), P(25, 11), P(-1, 11)})
    slit.push_back(p);
  auto windowPolygon = newSet();
  windowPolygon->SelectByPolygon(slit, nullptr, nullptr);
  EXPECT_EQ(ids({a, b}), windowPolygon->GetIdArray());

  // A triangle holding the circle and crossing the line b.
  OdArray<OdGePoint3d> triangle;
  for (const OdGePoint3d& p : {P(4, 5), P(30, -5), P(30, 15)})
    triangle.push_back(p);
  auto inside = newSet();
  inside->SelectByPolygon(triangle, nullptr, nullptr);
  EXPECT_EQ(ids({c, notch}), inside->GetIdArray());
  auto crossing = newSet();
  crossing->SelectByCrossingPolygon(triangle, nullptr, nullptr);
  EXPECT_EQ(ids({b, c, notch}), crossing->GetIdArray());
}

TEST_F(SelectionSet, RemoveToggleAndDuplicates)
{
  const OdDbObjectId a = line(P(0, 0), P(10, 0));
  const OdDbObjectId b = line(P(0, 5), P(10, 5));
  auto set = newSet();
  set->SelectAll(nullptr);
  EXPECT_EQ(ids({a, b}), set->GetIdArray());
  set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(1, set->GetFound());
  EXPECT_EQ(2, set->GetLength());

  set->SetRemoveMode(true);
  set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({b}), set->GetIdArray());
  EXPECT_EQ(ids({a}), set->GetRemoveInfo());

  set->SetRemoveMode(false);
  set->SetToggleMode(true);
  set->SelectByPoint(P(5, 5), 0.1, nullptr, nullptr, true);
  EXPECT_TRUE(set->IsEmpty());
  set->SelectByPoint(P(5, 5), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({b}), set->GetIdArray());
}

TEST_F(SelectionSet, LastIsTheNewestObjectAndErasedOnesAreNotSelected)
{
  line(P(0, 0), P(10, 0));
  const OdDbObjectId second = line(P(0, 5), P(10, 5));
  auto set = newSet();
  EXPECT_TRUE(set->SelectLast(nullptr));
  EXPECT_EQ(ids({second}), set->GetIdArray());

  second.safeOpenObject(OdDb::kForWrite)->erase();
  auto all = newSet();
  all->SelectAll(nullptr);
  EXPECT_EQ(1, all->GetLength());
  set->Remove(0x10, nullptr, false);
  EXPECT_TRUE(set->IsEmpty());
}

TEST_F(SelectionSet, AnEmptyDrawingSelectsNothing)
{
  auto set = newSet();
  EXPECT_FALSE(set->SelectByPoint(P(0, 0), 1, nullptr, nullptr, true));
  set->SelectByWindow(P(-10, -10), P(10, 10), nullptr, nullptr);
  set->SelectAll(nullptr);
  EXPECT_FALSE(set->SelectLast(nullptr));
  EXPECT_TRUE(set->IsEmpty());
  // Too few points for a polygon or a fence.
  OdArray<OdGePoint3d> two;
  two.push_back(P(0, 0));
  two.push_back(P(1, 1));
  set->SelectByPolygon(two, nullptr, nullptr);
  two.resize(1);
  set->SelectByFence(two, nullptr, nullptr);
  EXPECT_TRUE(set->IsEmpty());
}
} // namespace

namespace
{
// Each member keeps how it joined: the method and its points, also after
// others left the set or another set took it over.
TEST_F(SelectionSet, MembersKeepTheMethodAndPointsOfTheirSelection)
{
  const OdDbObjectId a = line(P(0, 0), P(10, 0));
  const OdDbObjectId b = line(P(0, 5), P(10, 5));
  const OdArray<OdGePoint3d> fence{P(5, -1), P(5, 6)};
  const OdArray<OdGePoint3d> polygon{P(-1, -1), P(11, -1), P(11, 6), P(-1, 6)};
  const struct
  {
    const char* name;
    std::function<void(CKrSelectionSetImplPrivate&)> select;
    CKrSelectionRecord::Method method;
    OdArray<OdGePoint3d> points;
  } cases[] = {
      {"pick", [](CKrSelectionSetImplPrivate& s) { s.SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, false); },
       CKrSelectionRecord::kPick, {P(5, 0)}},
      {"window", [](CKrSelectionSetImplPrivate& s) { s.SelectByWindow(P(-1, -1), P(11, 6), nullptr, nullptr); },
       CKrSelectionRecord::kWindow, polygon},
      {"box right to left is a crossing",
       [](CKrSelectionSetImplPrivate& s) { s.SelectByBox(P(11, 6), P(-1, -1), nullptr, nullptr); },
       CKrSelectionRecord::kCrossing, {P(11, 6), P(-1, 6), P(-1, -1), P(11, -1)}},
      {"window polygon", [&](CKrSelectionSetImplPrivate& s) { s.SelectByPolygon(polygon, nullptr, nullptr); },
       CKrSelectionRecord::kWindow, polygon},
      {"crossing polygon", [&](CKrSelectionSetImplPrivate& s) { s.SelectByCrossingPolygon(polygon, nullptr, nullptr); },
       CKrSelectionRecord::kCrossing, polygon},
      {"fence", [&](CKrSelectionSetImplPrivate& s) { s.SelectByFence(fence, nullptr, nullptr); },
       CKrSelectionRecord::kFence, fence},
      {"all", [](CKrSelectionSetImplPrivate& s) { s.SelectAll(nullptr); }, CKrSelectionRecord::kOther, {}},
  };
  for (const auto& c : cases)
  {
    auto set = newSet();
    c.select(*set);
    ASSERT_FALSE(set->IsEmpty()) << c.name;
    const CKrSelectionRecord* record = set->GetEntityData(0);
    if (c.method == CKrSelectionRecord::kOther)
    {
      EXPECT_EQ(nullptr, record) << c.name;
      continue;
    }
    ASSERT_NE(nullptr, record) << c.name;
    EXPECT_EQ(c.method, record->method) << c.name;
    EXPECT_EQ(c.points, record->points) << c.name;
  }

  // A window took a and b, a pick takes a out again: b keeps its window.
  auto set = newSet();
  set->SelectByWindow(P(-1, -1), P(11, 6), nullptr, nullptr);
  set->SetRemoveMode(true);
  set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
  set->SetRemoveMode(false);
  set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
  ASSERT_EQ(ids({b, a}), set->GetIdArray());
  EXPECT_EQ(CKrSelectionRecord::kWindow, set->GetEntityData(0)->method);
  EXPECT_EQ(CKrSelectionRecord::kPick, set->GetEntityData(1)->method);
  EXPECT_EQ(nullptr, set->GetEntityData(2));
  // The records travel with members merged into another set.
  auto other = newSet();
  other->MergeImpl(*set);
  ASSERT_EQ(ids({b, a}), other->GetIdArray());
  EXPECT_EQ(polygon, other->GetEntityData(0)->points);
  EXPECT_EQ(CKrSelectionRecord::kPick, other->GetEntityData(1)->method);
  // Content set by ids alone has no records.
  other->SetIdArray_obsolete(ids({a}), false, true);
  EXPECT_EQ(nullptr, other->GetEntityData(0));
}
} // namespace

// Two rectangles sharing an edge and a circle whose quadrant touches it: a
// pick on the shared edge takes the last drawn, a pick again at the spot
// the next (the one the pick before took goes), round after the last; a
// pick elsewhere starts again at the top. Shift+Space does the same as a
// pick again, and an emptied set starts at the top.
TEST_F(SelectionSet, APickAgainAtTheSpotTakesTheNextObjectUnderIt)
{
  const OdDbObjectId left = polyline({{OdGePoint2d(0, 0), 0}, {OdGePoint2d(10, 0), 0}, {OdGePoint2d(10, 10), 0},
                                      {OdGePoint2d(0, 10), 0}},
                                     true);
  const OdDbObjectId right = polyline({{OdGePoint2d(10, 0), 0}, {OdGePoint2d(20, 0), 0}, {OdGePoint2d(20, 10), 0},
                                       {OdGePoint2d(10, 10), 0}},
                                      true);
  const OdDbObjectId round = circle(P(15, 5), 5);
  auto set = newSet();
  const OdDbObjectId expected[] = {round, right, left, round};
  for (const OdDbObjectId& id : expected)
  {
    set->SelectByPoint(P(10.01, 5), 0.1, nullptr, nullptr, true);
    EXPECT_EQ(ids({id}), set->GetIdArray());
  }
  // Elsewhere, then back at the spot: the top again, beside what was taken.
  set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
  set->SelectByPoint(P(10.01, 5), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({round, left}), set->GetIdArray());

  set->Clear();
  set->SelectByPoint(P(10.01, 5), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({round}), set->GetIdArray());
  ASSERT_TRUE(set->CyclePick());
  EXPECT_EQ(ids({right}), set->GetIdArray());
  ASSERT_TRUE(set->CyclePick());
  EXPECT_EQ(ids({left}), set->GetIdArray());

  // Another set's pick, and a probe's, leave this set's cycle alone only
  // for the probe: the other set starts at the top.
  auto probe = newSet();
  probe->SetPickCycling(false);
  probe->SelectByPoint(P(10.01, 5), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({round}), probe->GetIdArray());
  ASSERT_TRUE(set->CyclePick());
  EXPECT_EQ(ids({round}), set->GetIdArray());
  auto other = newSet();
  other->SelectByPoint(P(10.01, 5), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({round}), other->GetIdArray());
  EXPECT_FALSE(set->CyclePick());
}

// An object already selected stays when a pick again at the spot moves on:
// only what the pick itself added goes. A single object under the pick
// box is taken again and again.
TEST_F(SelectionSet, APickAgainKeepsWhatWasSelectedBeforeIt)
{
  const OdDbObjectId a = line(P(0, 0), P(10, 0));
  const OdDbObjectId b = line(P(0, 0), P(10, 0));
  const OdDbObjectId alone = line(P(0, 5), P(10, 5));
  auto set = newSet();
  set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({b}), set->GetIdArray()) << "the last drawn first";
  set->Clear();
  set->SelectAll(nullptr);
  set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
  set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({a, b, alone}), set->GetIdArray());
  set->Clear();
  for (int i = 0; i < 3; ++i)
    set->SelectByPoint(P(5, 5), 0.1, nullptr, nullptr, true);
  EXPECT_EQ(ids({alone}), set->GetIdArray());
  EXPECT_TRUE(set->GetRemoveInfo().isEmpty());
}

// The space's draw-order table decides which of as near objects is on top:
// one moved to the top is taken first, the others after it.
TEST_F(SelectionSet, APickFollowsTheDrawOrderTable)
{
  const OdDbObjectId first = line(P(0, 0), P(10, 0));
  const OdDbObjectId second = line(P(0, 0), P(10, 0));
  const OdDbObjectId third = line(P(0, 0), P(10, 0));
  OdDbSortentsTablePtr order = odDbGetSortentsTable(db->getModelSpaceId(), OdDb::kForWrite, true);
  ASSERT_FALSE(order.isNull());
  order->moveToTop(ids({first}));
  order.release();
  auto set = newSet();
  for (const OdDbObjectId& id : {first, third, second})
  {
    set->SelectByPoint(P(5, 0), 0.1, nullptr, nullptr, true);
    EXPECT_EQ(ids({id}), set->GetIdArray());
  }
}

namespace
{
// What a watcher of a set hears, one word a call.
class HeardReactor : public CKrSelectionSetReactor
{
public:
  void OnSelectionStarted() override { heard.push_back("started"); }
  void OnSelectionEnded() override { heard.push_back("ended"); }
  void OnObjectAppended(const OdDbObjectId&) override { heard.push_back("appended"); }
  void OnObjectRemoved(const OdDbObjectId&) override { heard.push_back("removed"); }
  void OnClearStarted() override { heard.push_back("clear"); }
  void OnClearEnded() override { heard.push_back("cleared"); }
  std::vector<std::string> heard;
};

// A window step, a clear and a removal as the set's reactors hear them; a
// reactor taken out hears nothing more, and one is added only once.
TEST_F(SelectionSet, ReactorsHearEachStepEachMemberAndEachClear)
{
  const OdDbObjectId first = line(P(0, 0), P(1, 1));
  line(P(2, 2), P(3, 3));
  auto set = newSet();
  HeardReactor reactor;
  set->AddReactor(&reactor);
  set->AddReactor(&reactor);
  set->SelectByWindow(P(-1, -1), P(4, 4), nullptr, nullptr);
  EXPECT_EQ(reactor.heard, (std::vector<std::string>{"started", "appended", "appended", "ended"}));
  reactor.heard.clear();
  set->Clear();
  EXPECT_EQ(reactor.heard, (std::vector<std::string>{"clear", "removed", "removed", "ended", "cleared"}));
  reactor.heard.clear();
  set->Append(first, false);
  set->RemoveReactor(&reactor);
  set->Clear();
  EXPECT_EQ(reactor.heard, (std::vector<std::string>{"started", "appended", "ended"}));
}
} // namespace
