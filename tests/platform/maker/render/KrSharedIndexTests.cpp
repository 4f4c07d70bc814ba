// The drawing's spatial index, shared by the view's culling and by the
// selection: after adds, moves, erases, undo and redo the index kept since
// the drawing was first shown picks and selects as one made afresh, and the
// view, which draws again only where entities changed, shows what a new
// view draws whole, without regenerating.
#include "FramePixels.h"
#include "../select/SelectionDrawing.h"

#include <maker/KrDrawingView.h>
#include <maker/KrEntityIndex.h>
#include <maker/KrSelectionSetImpl.h>

#include <functional>
#include <map>
#include <string>

namespace
{
// 200 by 100 pixels looking at world (0, 0) to (100, 50).
const int kWidth = 200;
const int kHeight = 100;

void showWhole(CKrDrawingView& view, OdDbDatabase* db)
{
  view.SetDatabase(db);
  view.Resize(kWidth, kHeight);
  view.View().setView(OdGePoint3d(50, 25, 1), OdGePoint3d(50, 25, 0), OdGeVector3d::kYAxis, 100.0, 50.0);
}

// A drawing of several kinds shown in a view; entities are named by the
// order they were made in, the same in every such drawing.
class Shown : public SelectionDrawing
{
public:
  void TestBody() override {}

  void SetUp() override
  {
    SelectionDrawing::SetUp();
    for (int i = 0; i < 6; ++i)
      made.push_back(line(P(10 + i * 8, 5), P(30 + i * 8, 40)));
    made.push_back(circle(P(50, 25), 10));
    made.push_back(arc(P(20, 30), 6, 0.0, 3.0));
    made.push_back(polyline({{OdGePoint2d(60, 5), 0.0}, {OdGePoint2d(75, 15), 0.5}, {OdGePoint2d(90, 5), 0.0}}));
    made.push_back(text(P(62, 35), 3.0, L"NOTE"));
    made.push_back(blockReference(P(85, 38), 1.0));
    showWhole(view, db.get());
    view.Frame();
  }
  void TearDown() override { view.SetDatabase(nullptr); }

  std::unique_ptr<CKrSelectionSetImplPrivate> newSet()
  {
    return std::make_unique<CKrSelectionSetImplPrivate>(nullptr, false, true, db.get());
  }
  std::string names(const OdDbObjectIdArray& ids) const
  {
    std::map<OdDbStub*, size_t> order;
    for (size_t i = 0; i < made.size(); ++i)
      order[made[i]] = i;
    std::vector<size_t> numbers;
    for (const OdDbObjectId& id : ids)
      numbers.push_back(order.count(id) ? order.at(id) : 999);
    std::sort(numbers.begin(), numbers.end());
    std::string text;
    for (size_t n : numbers)
      text += " " + std::to_string(n);
    return text;
  }
  // Picks on a grid over the view, and windows and crossings of a few areas.
  std::vector<std::string> selections()
  {
    std::vector<std::string> found;
    for (int x = 4; x < 100; x += 6)
      for (int y = 3; y < 50; y += 6)
      {
        auto set = newSet();
        set->SelectByPoint(P(x, y), 1.5, nullptr, nullptr, true);
        found.push_back("pick " + std::to_string(x) + "," + std::to_string(y) + ":" + names(set->GetIdArray()));
      }
    const OdGePoint3d areas[][2] = {{P(0, 0), P(50, 50)}, {P(20, 10), P(80, 40)}, {P(-1, -1), P(101, 51)},
                                    {P(55, 0), P(100, 20)}};
    for (const auto& area : areas)
    {
      auto window = newSet(), crossing = newSet();
      window->SelectByWindow(area[0], area[1], nullptr, nullptr);
      crossing->SelectByCrossingWindow(area[0], area[1], nullptr, nullptr);
      found.push_back("window:" + names(window->GetIdArray()));
      found.push_back("crossing:" + names(crossing->GetIdArray()));
    }
    return found;
  }
  void move(size_t which, double dx, double dy)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(made[which].safeOpenObject(OdDb::kForWrite));
    entity->transformBy(OdGeMatrix3d::translation(OdGeVector3d(dx, dy, 0)));
  }
  void erase(size_t which) { made[which].safeOpenObject(OdDb::kForWrite)->erase(); }

  CKrDrawingView view;
  std::vector<OdDbObjectId> made;
};

struct Step
{
  const char* name;
  std::function<void(Shown&)> change;
};

// Each change is a mark of its own; undo and redo step through them.
const Step kSteps[] = {
    {"Appended",
     [](Shown& d) {
       d.db->startUndoRecord();
       d.made.push_back(d.line(P(5, 45), P(30, 45)));
       d.made.push_back(d.circle(P(70, 40), 4));
     }},
    {"Moved",
     [](Shown& d) {
       d.db->startUndoRecord();
       d.move(6, 15, 5);
       d.move(0, 0, 3);
     }},
    {"ErasedByWindow",
     [](Shown& d) {
       d.db->startUndoRecord();
       auto set = d.newSet();
       set->SelectByWindow(P(0, 0), P(50, 50), nullptr, nullptr);
       for (const OdDbObjectId& id : set->GetIdArray())
         id.safeOpenObject(OdDb::kForWrite)->erase();
     }},
    {"EraseUndone", [](Shown& d) { d.db->undo(); }},
    {"MoveUndone", [](Shown& d) { d.db->undo(); }},
    {"MoveRedone", [](Shown& d) { d.db->redo(); }},
    {"ErasedAndAppendedInOneMark",
     [](Shown& d) {
       d.db->startUndoRecord();
       d.erase(9);
       d.erase(1);
       d.made.push_back(d.line(P(40, 2), P(95, 48)));
     }},
    {"MovedThenErasedInOneMark",
     [](Shown& d) {
       d.db->startUndoRecord();
       d.move(2, 40, 0);
       d.erase(2);
       d.move(7, 50, 10);
     }},
    {"BothUndone",
     [](Shown& d) {
       d.db->undo();
       d.db->undo();
     }},
    {"BothRedone",
     [](Shown& d) {
       d.db->redo();
       d.db->redo();
     }},
};

TEST(SharedIndex, AnswersAfterEachChangeAsOneMadeAfreshAndTheViewFollows)
{
  // The same steps on two drawings: one index kept through all of them, and
  // one made again after each.
  Shown kept, fresh;
  kept.SetUp();
  fresh.SetUp();
  ASSERT_NE(CKrEntityIndex::Find(kept.db.get()), nullptr) << "the view made the index";
  const std::vector<std::string> before = kept.selections();
  for (const Step& step : kSteps)
  {
    step.change(kept);
    step.change(fresh);
    kept.view.Frame();
    CKrEntityIndex::Drop(fresh.db.get());
    EXPECT_EQ(kept.selections(), fresh.selections()) << step.name;

    CKrDrawingView whole;
    showWhole(whole, kept.db.get());
    const QImage& mended = kept.view.Frame();
    EXPECT_EQ(differingPixels(mended, whole.Frame()), 0) << step.name;
    EXPECT_EQ(kept.view.Regenerations(), 1) << step.name;
  }
  EXPECT_NE(kept.selections(), before) << "the steps changed what is selected";
  kept.TearDown();
  fresh.TearDown();
  CKrEntityIndex::Drop(kept.db.get());
  CKrEntityIndex::Drop(fresh.db.get());
}

// Erasing and restoring many entities puts their display geometry aside and
// back: the kept frame is mended where they are, nothing is regenerated, and
// the extents come back as they were (a crossing that takes the drawing's
// left edge, and a window inside it).
TEST(SharedIndex, AnEraseAndItsUndoMendTheKeptFrame)
{
  const struct
  {
    const char* name;
    OdGePoint3d from; // of 200 lines side by side
    OdGePoint3d a, b;
    bool crossing;
  } cases[] = {{"crossing at the edge", P(0, 0), P(0, 0), P(49, 22), true},
               {"window inside", P(20, 10), P(19, 9), P(41, 21), false}};
  for (const auto& c : cases)
  {
    Shown d;
    d.SetUp();
    for (int i = 0; i < 200; ++i)
      d.line(c.from + OdGeVector3d(i * 0.1, 0, 0), c.from + OdGeVector3d(i * 0.1, 10, 0));
    const QImage first = d.view.Frame().copy();
    const OdGeExtents3d extents = d.view.Extents();
    const int regenerations = d.view.Regenerations();
    d.db->startUndoRecord();
    auto set = d.newSet();
    if (c.crossing)
      set->SelectByCrossingWindow(c.a, c.b, nullptr, nullptr);
    else
      set->SelectByWindow(c.a, c.b, nullptr, nullptr);
    ASSERT_GT(set->GetLength(), 100) << c.name;
    for (const OdDbObjectId& id : set->GetIdArray())
      id.safeOpenObject(OdDb::kForWrite)->erase();
    const QImage erased = d.view.Frame().copy();
    EXPECT_EQ(d.view.LastFrameKind(), CKrDrawingView::kMended) << c.name;
    EXPECT_GT(differingPixels(first, erased), 500) << c.name;
    if (c.crossing)
      EXPECT_NE(d.view.Extents().minPoint().x, extents.minPoint().x) << c.name;
    d.db->undo();
    EXPECT_EQ(differingPixels(first, d.view.Frame()), 0) << c.name << ": the lines came back as they were";
    EXPECT_EQ(d.view.LastFrameKind(), CKrDrawingView::kMended) << c.name;
    EXPECT_EQ(d.view.Regenerations(), regenerations) << c.name;
    // Within a pixel: extents taken again from the items' boxes may differ
    // a little from those of the geometry at the regeneration.
    const OdGeExtents3d restored = d.view.Extents();
    EXPECT_NEAR(restored.minPoint().x, extents.minPoint().x, 0.1) << c.name;
    EXPECT_NEAR(restored.minPoint().y, extents.minPoint().y, 0.1) << c.name;
    EXPECT_NEAR(restored.maxPoint().x, extents.maxPoint().x, 0.1) << c.name;
    EXPECT_NEAR(restored.maxPoint().y, extents.maxPoint().y, 0.1) << c.name;
    d.TearDown();
    CKrEntityIndex::Drop(d.db.get());
  }
}
} // namespace
