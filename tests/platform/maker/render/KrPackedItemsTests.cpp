// The display list's packed storage: items drawn from their packed bodies
// give the pixels the items themselves give, and a view whose list is
// mended through appends, moves, erases, undo, redo, repacking and a
// regeneration draws what a view made afresh draws.
#include "FramePixels.h"
#include "../select/SelectionDrawing.h"

#include "KrDisplayList.h"
#include "KrPackedItems.h"

#include <maker/KrDrawingView.h>
#include <maker/KrEntityIndex.h>

#include <kit/CmColor.h>

#include <cstring>
#include <functional>
#include <set>

// Named: the other view tests share batches of the unity build with these.
namespace packed_items
{
// 600 by 400 pixels looking at world (0, 0) to (300, 200): two pixels a unit.
const int kWidth = 600;
const int kHeight = 400;

// World (cx, cy) at the middle of the pixels, unitsAcross their width.
OdGeMatrix3d deviceOf(double cx, double cy, double unitsAcross)
{
  const double ppu = kWidth / unitsAcross;
  return OdGeMatrix3d::translation(OdGeVector3d(kWidth / 2.0, kHeight / 2.0, 0)) *
         OdGeMatrix3d::scaling(OdGeScale3d(ppu, -ppu, 1)) * OdGeMatrix3d::translation(OdGeVector3d(-cx, -cy, 0));
}

// Every kind the packed storage holds and some it leaves to the items,
// enough of them that the drawing threads share the bands: an even spread
// of lines, circles, arcs, bulged polylines and texts of 1 to 40 pixels
// (one turned, one large enough for outlines), a block reference and a hatch.
class Packed : public SelectionDrawing
{
public:
  void TestBody() override {}

  void SetUp() override
  {
    SelectionDrawing::SetUp();
    for (int i = 0; i < 5000; ++i)
    {
      const double x = (i * 37) % 300, y = (i * 53) % 200 + (i % 7) * 0.3, size = 1.0 + (i * 13) % 9;
      switch (i % 5)
      {
      case 0: made.push_back(line(P(x, y), P(x + size, y + size * 0.6))); break;
      case 1: made.push_back(circle(P(x, y), size * 0.5)); break;
      case 2: made.push_back(arc(P(x, y), size, 0.3, 2.5 + size * 0.3)); break;
      case 3:
        made.push_back(polyline({{OdGePoint2d(x, y), 0.4}, {OdGePoint2d(x + size, y), 0.0},
                                 {OdGePoint2d(x + size, y + size), 0.0}}));
        break;
      default: made.push_back(text(P(x, y), 0.5 + (i * 7) % 20, L"T12")); break;
      }
    }
    made.push_back(text(P(20, 150), 6.0, L"TURNED", 0.5));
    made.push_back(text(P(40, 60), 80.0, L"BIG"));
    made.push_back(blockReference(P(150, 100), 2.0));
    made.push_back(hatch(OdGePoint2d(200, 20), 30.0));
  }

  void show(CKrDrawingView& view)
  {
    view.SetDatabase(db.get());
    view.Resize(kWidth, kHeight);
    view.View().setView(OdGePoint3d(cx, cy, 1), OdGePoint3d(cx, cy, 0), OdGeVector3d::kYAxis, 300.0 / zoom,
                        200.0 / zoom);
  }
  void move(size_t which, double dx, double dy)
  {
    transform(which, OdGeMatrix3d::translation(OdGeVector3d(dx, dy, 0)));
  }
  void transform(size_t which, const OdGeMatrix3d& by)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(made[which].safeOpenObject(OdDb::kForWrite));
    entity->transformBy(by);
  }
  void recolour(size_t which, QRgb rgb) { setTrueColour(made[which], rgb); }
  static void setTrueColour(const OdDbObjectId& id, QRgb rgb)
  {
    OdCmColor colour;
    colour.setRGB(OdUInt8(qRed(rgb)), OdUInt8(qGreen(rgb)), OdUInt8(qBlue(rgb)));
    OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite))->setColor(colour);
  }

  std::vector<OdDbObjectId> made;
  double cx = 150.0, cy = 100.0, zoom = 1.0;
};

TEST(PackedItems, DrawTheSamePixelsAsTheItemsThemselves)
{
  Packed d;
  d.SetUp();
  KrDisplay::DisplayList packed, unpacked;
  unpacked.setPacking(false);
  packed.regenerate(d.db.get(), Qt::black, 0.5);
  unpacked.regenerate(d.db.get(), Qt::black, 0.5);
  const struct
  {
    const char* name;
    double cx, cy, unitsAcross; // of the 600 pixels
  } views[] = {{"whole", 150, 100, 300}, {"zoomed in four times", 60, 50, 75}, {"zoomed out", 150, 100, 1200}};
  const QColor background(Qt::black);
  for (const auto& v : views)
  {
    const OdGeMatrix3d toDevice = deviceOf(v.cx, v.cy, v.unitsAcross);
    QImage a(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), b(a.size(), a.format());
    packed.draw(d.db.get(), a, a.rect(), toDevice, true, &background);
    unpacked.draw(d.db.get(), b, b.rect(), toDevice, true, &background);
    EXPECT_GT(packed.packedItems(), 4000u) << v.name;
    EXPECT_EQ(unpacked.packedItems(), 0u) << v.name;
    QImage blank(a.size(), a.format());
    blank.fill(background);
    EXPECT_GT(differingPixels(a, blank), 5000) << v.name << ": something is drawn";
    EXPECT_EQ(differingPixels(a, b), 0) << v.name;
  }
  // The whole drawing in view is walked without a list of its items; an
  // entity far out of view has them listed: the same pixels.
  const OdGeMatrix3d zoomedOut = deviceOf(150, 100, 1200);
  QImage walked(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), listed(walked.size(), walked.format());
  packed.draw(d.db.get(), walked, walked.rect(), zoomedOut, true, &background);
  packed.update(d.db.get(), d.line(P(9000, 9000), P(9001, 9000)), 2.0);
  packed.draw(d.db.get(), listed, listed.rect(), zoomedOut, true, &background);
  EXPECT_EQ(differingPixels(walked, listed), 0);
  CKrEntityIndex::Drop(d.db.get());
}

// The first frame packs the items and makes the points of the arcs it shows
// in the pool; those out of it are left out until a frame shows them.
TEST(PackedItems, ArcsOutOfTheFirstFrameAreMadeWhenFirstShown)
{
  Packed d;
  d.SetUp();
  KrDisplay::DisplayList packed, unpacked;
  unpacked.setPacking(false);
  packed.regenerate(d.db.get(), Qt::black, 0.5);
  unpacked.regenerate(d.db.get(), Qt::black, 0.5);
  const QColor background(Qt::black);
  const struct
  {
    const char* name;
    double cx, cy, unitsAcross;
  } views[] = {{"a corner first", 40, 30, 60}, {"then the whole drawing", 150, 100, 300}, {"packed again", 150, 100, 300}};
  for (const auto& v : views)
  {
    const OdGeMatrix3d toDevice = deviceOf(v.cx, v.cy, v.unitsAcross);
    QImage a(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), b(a.size(), a.format());
    packed.draw(d.db.get(), a, a.rect(), toDevice, true, &background);
    unpacked.draw(d.db.get(), b, b.rect(), toDevice, true, &background);
    EXPECT_GT(packed.packedItems(), 3000u) << v.name;
    EXPECT_EQ(differingPixels(a, b), 0) << v.name;
  }
  CKrEntityIndex::Drop(d.db.get());
}

// Items of every sort the packing meets, made alike: points of their own,
// arcs whose points the packing makes and arcs never drawn (no points, no
// pixel size), laid-out texts, gone items (one erased with its points) and
// a group, which keeps no body.
std::vector<KrDisplay::Item> sampleItems(size_t count, const KrText::Face& face)
{
  std::vector<KrDisplay::Item> items(count);
  for (size_t i = 0; i < count; ++i)
  {
    KrDisplay::Item& item = items[i];
    item.box[0] = float(i);
    item.box[2] = float(i + 1);
    item.colour = QRgb(0xff000000u + i);
    item.anchor[0] = 10.0 + i;
    item.anchor[1] = -3.0 * i;
    switch (i % 6)
    {
    case 0:
    case 4:
      item.kind = i % 6 == 0 ? KrDisplay::Kind::kPolyline : KrDisplay::Kind::kGone;
      item.count = std::uint32_t(2 + i % 5);
      item.points.reset(new float[item.count * 2]);
      for (std::uint32_t k = 0; k < item.count * 2; ++k)
        item.points[k] = float(i) + 0.25f * k;
      break;
    case 1:
      item.kind = KrDisplay::Kind::kArc;
      item.setArc(1.0f + i % 7, 0.1f * (i % 5), 1.5f + 0.01f * (i % 11));
      item.setMadeFor(i % 4 == 1 ? 0.0f : 0.01f); // the pixel size of the frame that packs
      break;
    case 2:
    {
      item.kind = KrDisplay::Kind::kText;
      item.points.setText(std::unique_ptr<KrDisplay::Text>(new KrDisplay::Text));
      item.text()->run.origin = OdGePoint3d(double(i), 1.0, 0.0);
      item.text()->run.direction = OdGeVector3d(2.0, 0.0, 0.0);
      item.text()->run.height = 0.5 + i % 3;
      item.text()->run.widthFactor = 0.75 + 0.125 * (i % 4);
      item.text()->run.lineStep = 1.5 + i % 2;
      item.text()->run.alignX = 0.5 * (i % 3);
      item.text()->run.alignY = 0.25 * (i % 5);
      item.text()->run.mirrored = i % 4 == 2;
      KrText::Layout& layout = item.text()->layout;
      layout.face = &face;
      layout.lines = 1 + i % 3;
      layout.count = std::uint32_t(2 + i % 6);
      layout.places.reset(new KrText::Place[layout.count]);
      for (std::uint32_t k = 0; k < layout.count; ++k)
        layout.places[k] = KrText::Place{quint32(i + k), 0.5f * k};
      break;
    }
    case 3: break; // nothing to show
    default:
      item.kind = KrDisplay::Kind::kGroup;
      item.points.setParts(std::unique_ptr<std::vector<KrDisplay::Item>>(new std::vector<KrDisplay::Item>(1)));
      break;
    }
  }
  return items;
}

// A laid-out text once packed: its run is gone, it borrows its glyph
// places from its body, which holds what drawing reads of the run.
void expectTextBody(const KrDisplay::PackedItems& packed, size_t i, const KrDisplay::Item& item,
                    const KrDisplay::Item& fresh)
{
  SCOPED_TRACE(testing::Message() << "text item " << i);
  const KrText::Layout& layout = fresh.text()->layout;
  const KrPaint::TextRun& run = fresh.text()->run;
  ASSERT_NE(packed.heads()[i].body, KrDisplay::Head::kNoBody);
  const KrDisplay::TextBody* body = reinterpret_cast<const KrDisplay::TextBody*>(packed.pool() + packed.heads()[i].body);
  EXPECT_FALSE(item.text());
  ASSERT_EQ(item.count, layout.count);
  ASSERT_TRUE(item.points && !item.points.owned());
  const KrText::Lines lines = body->linesOf();
  EXPECT_EQ(static_cast<const void*>(item.points.get()), static_cast<const void*>(lines.places));
  EXPECT_EQ(static_cast<const void*>(lines.places), static_cast<const void*>(body + 1));
  EXPECT_EQ(std::memcmp(lines.places, layout.places.get(), layout.count * sizeof(KrText::Place)), 0);
  const KrText::Lines painted = KrText::Lines::of(run, layout);
  EXPECT_EQ(lines.count, painted.count);
  EXPECT_EQ(lines.lines, painted.lines);
  EXPECT_EQ(lines.face, painted.face);
  EXPECT_EQ(lines.height, painted.height);
  EXPECT_EQ(lines.widthFactor, painted.widthFactor);
  EXPECT_EQ(lines.lineStep, painted.lineStep);
  EXPECT_EQ(lines.alignX, painted.alignX);
  EXPECT_EQ(lines.alignY, painted.alignY);
  EXPECT_EQ(lines.mirrored, painted.mirrored);
  EXPECT_EQ(body->origin[0], run.origin.x);
  EXPECT_EQ(body->direction[0], run.direction.x);
}

// The runs that threads pack side by side, a slice of the items at a time
// (each slice's own arrays freed before the next), give what one thread
// packing all at once gives: the same heads, and every item borrowing the
// same values as it held (an arc's points as they are made for it).
TEST(PackedItems, PackedOverThreadsAndSlicesAsOnOne)
{
  const KrText::Face face;
  const size_t count = 1001; // runs of unequal length
  const double pixelSize = 0.01;
  const std::vector<KrDisplay::Item> fresh = sampleItems(count, face);
  const struct
  {
    unsigned threads;
    size_t slice;
  } cases[] = {{2, count}, {3, count}, {8, count}, {1, 100}, {3, 250}, {8, 7}, {8, 1}, {3, 1000}};
  for (const auto& [threads, slice] : cases)
  {
    SCOPED_TRACE(testing::Message() << threads << " threads, slices of " << slice);
    std::vector<KrDisplay::Item> one = sampleItems(count, face), many = sampleItems(count, face);
    KrDisplay::PackedItems byOne, byMany;
    byOne.reset(one);
    byMany.reset(many, threads);
    ASSERT_EQ(byMany.size(), count);
    EXPECT_EQ(std::memcmp(byOne.heads(), byMany.heads(), count * sizeof(KrDisplay::Head)), 0) << threads;
    byOne.pack(one, 1, pixelSize, count);
    byMany.pack(many, threads, pixelSize, slice);
    EXPECT_EQ(byOne.bytes(), byMany.bytes()) << threads;
    EXPECT_EQ(std::memcmp(byOne.heads(), byMany.heads(), count * sizeof(KrDisplay::Head)), 0) << threads;
    EXPECT_FALSE(byMany.worthPacking()) << threads;
    for (size_t i = 0; i < count; ++i)
    {
      const KrDisplay::Item& item = many[i];
      const bool body = item.kind != KrDisplay::Kind::kGroup && (item.count > 0 || item.text());
      ASSERT_EQ(byMany.heads()[i].body != KrDisplay::Head::kNoBody, body) << threads << " item " << i;
      std::vector<float> expected;
      if (item.kind == KrDisplay::Kind::kArc && item.madeFor() > 0.0f)
      {
        // Its body is its centre, radius and angles, and so many points to make.
        ASSERT_EQ(item.count, KrDisplay::arcPointCount(item, pixelSize)) << threads << " item " << i;
        const KrDisplay::ArcBody* packed =
            reinterpret_cast<const KrDisplay::ArcBody*>(byMany.pool() + byMany.heads()[i].body);
        ASSERT_TRUE(item.points && !item.points.owned()) << threads << " item " << i;
        EXPECT_EQ(static_cast<const void*>(item.points.get()), static_cast<const void*>(packed));
        EXPECT_EQ(packed->count, item.count);
        EXPECT_EQ(packed->anchor[0], fresh[i].anchor[0]);
        EXPECT_EQ(packed->anchor[1], fresh[i].anchor[1]);
        EXPECT_EQ(std::memcmp(packed->arc, fresh[i].arc(), sizeof(packed->arc)), 0) << threads << " item " << i;
        EXPECT_EQ(item.madeFor(), fresh[i].madeFor()) << threads << " item " << i;
      }
      else if (item.kind == KrDisplay::Kind::kArc)
      {
        // It keeps its own shaping alone.
        EXPECT_FALSE(item.count > 0 || body) << threads << " item " << i << ": never drawn";
        EXPECT_TRUE(item.points.owned()) << threads << " item " << i;
        EXPECT_EQ(std::memcmp(item.arc(), fresh[i].arc(), 3 * sizeof(float)), 0) << threads << " item " << i;
      }
      else if (fresh[i].points)
        expected.assign(fresh[i].points.get(), fresh[i].points.get() + item.count * 2);
      if (!expected.empty())
      {
        ASSERT_TRUE(item.points && !item.points.owned()) << threads << " item " << i;
        EXPECT_EQ(std::memcmp(item.points.get(), expected.data(), expected.size() * sizeof(float)), 0)
            << threads << " item " << i;
        const KrDisplay::PointsBody* packed = reinterpret_cast<const KrDisplay::PointsBody*>(
            byMany.pool() + byMany.heads()[i].body);
        EXPECT_EQ(packed->points(), item.points.get()) << threads << " item " << i;
        EXPECT_EQ(packed->count, item.count);
        EXPECT_EQ(packed->anchor[0], item.anchor[0]);
      }
      if (fresh[i].text())
        expectTextBody(byMany, i, item, fresh[i]);
    }
    // Packed again, each text's body is copied from the pool it leaves.
    byMany.pack(many, threads, pixelSize, slice);
    for (size_t i = 0; i < count; ++i)
      if (fresh[i].text())
        expectTextBody(byMany, i, many[i], fresh[i]);
  }
}

struct Step
{
  const char* name;
  std::function<void(Packed&, CKrDrawingView&)> change;
};

void moveEvery(Packed& d, size_t every, double dx)
{
  d.db->startUndoRecord();
  for (size_t i = 0; i < d.made.size(); i += every)
    d.move(i, dx, 0);
}

// Each change is a mark of its own; undo and redo step through them.
const Step kSteps[] = {
    {"Appended",
     [](Packed& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       for (int i = 0; i < 20; ++i)
       {
         d.made.push_back(d.line(P(5 + i * 10, 190), P(10 + i * 10, 170)));
         d.made.push_back(d.text(P(5 + i * 10, 10), 4.0, L"NEW"));
       }
     }},
    {"Moved",
     [](Packed& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       for (size_t i = 0; i < 10; ++i)
         d.move(i * 97, 12, -7);
     }},
    {"ErasedByWindow",
     [](Packed& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       std::vector<OdDbObjectId> inside;
       CKrEntityIndex::Of(d.db.get())->Query(d.db->getModelSpaceId(), OdGePoint2d(0, 0), OdGePoint2d(150, 100),
                                             inside);
       for (const OdDbObjectId& id : inside)
         id.safeOpenObject(OdDb::kForWrite)->erase();
     }},
    {"WholeDrawingInViewWithoutTheErased", [](Packed& d, CKrDrawingView&) { d.zoom = 0.25; }},
    {"EraseUndoneInTheWholeView", [](Packed& d, CKrDrawingView&) { d.db->undo(); }},
    {"SmallerStillTheArcsMadeAgain", [](Packed& d, CKrDrawingView&) { d.zoom = 0.0625; }},
    {"BackToTheFirstView", [](Packed& d, CKrDrawingView&) { d.zoom = 1.0; }},
    {"EraseRedone", [](Packed& d, CKrDrawingView&) { d.db->redo(); }},
    {"EraseUndoneAgain", [](Packed& d, CKrDrawingView&) { d.db->undo(); }},
    {"AThirdMovedAndPackedAgain", [](Packed& d, CKrDrawingView&) { moveEvery(d, 3, 4.0); }},
    {"MoveUndone", [](Packed& d, CKrDrawingView&) { d.db->undo(); }},
    {"ZoomedInByFour",
     [](Packed& d, CKrDrawingView&) {
       d.cx = 80;
       d.cy = 60;
       d.zoom = 4.0;
     }},
    {"ZoomedOutAgainTheArcsMadeAgain", [](Packed& d, CKrDrawingView&) { d.cx = 150, d.cy = 100, d.zoom = 1.0; }},
    {"Regenerated", [](Packed&, CKrDrawingView& view) { view.Regenerate(); }},
    // Made 1 and 2 are a circle and an arc: changed once packed, made again
    // for another pixel size from themselves, packed again from there, then
    // the circle erased while it borrows its body and restored.
    {"ACircleAndAnArcTurnedAndGrownOncePacked",
     [](Packed& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       const OdGePoint3d about(50, 70, 0);
       for (size_t which : {1, 2})
         d.transform(which, OdGeMatrix3d::rotation(0.4, OdGeVector3d::kZAxis, about) *
                                OdGeMatrix3d::scaling(1.5 + 0.25 * which, about));
     }},
    {"ZoomedOutTheChangedArcsMadeAgain", [](Packed& d, CKrDrawingView&) { d.zoom = 0.2; }},
    {"ZoomedBackTheChangedArcsPackedAgain",
     [](Packed& d, CKrDrawingView&) {
       d.zoom = 1.0;
       moveEvery(d, 3, -2.0); // the circle and the arc not among them
     }},
    {"TheChangedCircleErased",
     [](Packed& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       d.made[1].safeOpenObject(OdDb::kForWrite)->erase();
     }},
    {"ZoomedInWhereTheCircleWas", [](Packed& d, CKrDrawingView&) { d.cx = 40, d.cy = 34, d.zoom = 3.0; }},
    {"TheChangedCircleRestoredThere", [](Packed& d, CKrDrawingView&) { d.db->undo(); }},
    {"TheRestoredCircleZoomedOut", [](Packed& d, CKrDrawingView&) { d.cx = 150, d.cy = 100, d.zoom = 0.3; }},
    {"ColoursNewToTheListBroughtByAChange",
     [](Packed& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       for (size_t i = 0; i < 24; ++i)
         d.recolour(i * 41, qRgb(40 + int(i) * 8, 200, 90));
     }},
    {"AThirdRecolouredAndPackedAgainTheirColoursGone",
     [](Packed& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       for (size_t i = 0; i < d.made.size(); i += 3)
         d.recolour(i, qRgb(250, 120, 10));
     }},
    {"RecolourUndone", [](Packed& d, CKrDrawingView&) { d.db->undo(); }},
};

TEST(PackedItems, AMendedListDrawsWhatAFreshOneDrawsThroughEveryChange)
{
  Packed d;
  d.SetUp();
  CKrDrawingView kept;
  d.show(kept);
  kept.Frame();
  ASSERT_GT(kept.DisplayPackedItems(), kept.DisplayItems() * 9 / 10) << "the first frame packed the items";
  for (const Step& step : kSteps)
  {
    step.change(d, kept);
    d.show(kept);
    const QImage mended = kept.Frame(); // the list and the kept frame mended
    // Drawn whole from the mended list too: the storage on its own.
    kept.Invalidate();
    const QImage& drawn = kept.Frame();
    CKrDrawingView whole;
    d.show(whole);
    EXPECT_EQ(differingPixels(drawn, whole.Frame()), 0) << step.name;
    EXPECT_EQ(differingPixels(mended, whole.Frame()), 0) << step.name << ": the kept frame";
    // Changed items are drawn from themselves until an eighth of them
    // are: a frame then packs them all again.
    const size_t items = kept.DisplayItems();
    EXPECT_GT(kept.DisplayPackedItems() + std::max<size_t>(512, items / 8), items) << step.name;
    whole.SetDatabase(nullptr);
  }
  kept.SetDatabase(nullptr);
  CKrEntityIndex::Drop(d.db.get());
}

// An item's one word holds its points (its own, alone or after a shaping,
// or lent), a text's run or a group's parts: each reads back as itself
// alone, whatever it replaced, and moves whole into another item.
TEST(PackedItems, AnItemHoldsItsPointsOrItsRunOrItsPartsAlone)
{
  alignas(8) float lent[4] = {1.0f, 2.0f, 3.0f, 4.0f}; // as the pool's words are
  enum Held
  {
    kNothing,
    kOwnedPoints,
    kShapedPoints,
    kLentPoints,
    kText,
    kParts
  };
  const float shaped[4] = {11.0f, 12.0f, 13.0f, 14.0f};
  const auto hold = [&](KrDisplay::Item& item, Held held) {
    switch (held)
    {
    case kNothing: item.points.reset(); break;
    case kOwnedPoints: item.points.reset(new float[4]{5.0f, 6.0f, 7.0f, 8.0f}); break;
    case kShapedPoints:
      item.points.shape(2, shaped);
      *item.points.shaping() = KrDisplay::Shaping{{1.0f, 2.0f, 3.0f}, 0.5f};
      break;
    case kLentPoints: item.points.lend(lent); break;
    case kText: item.points.setText(std::unique_ptr<KrDisplay::Text>(new KrDisplay::Text)); break;
    case kParts:
      item.points.setParts(std::unique_ptr<std::vector<KrDisplay::Item>>(new std::vector<KrDisplay::Item>(2)));
      (*item.parts())[1].points.reset(new float[2]{9.0f, 10.0f});
      break;
    }
  };
  const auto expectHolds = [&](const KrDisplay::Item& item, Held held) {
    EXPECT_EQ(bool(item.points), held == kOwnedPoints || held == kShapedPoints || held == kLentPoints);
    EXPECT_EQ(item.points.owned(), held == kOwnedPoints || held == kShapedPoints);
    EXPECT_EQ(item.points.shaping() != nullptr, held == kShapedPoints);
    EXPECT_EQ(item.text() != nullptr, held == kText);
    EXPECT_EQ(item.parts() != nullptr, held == kParts);
    if (held == kOwnedPoints)
    {
      EXPECT_EQ(item.points[3], 8.0f);
    }
    if (held == kShapedPoints)
    {
      EXPECT_EQ(std::memcmp(item.points.get(), shaped, sizeof shaped), 0);
      EXPECT_EQ(item.points.shaping()->arc[2], 3.0f);
      EXPECT_EQ(item.points.shaping()->madeFor, 0.5f);
    }
    if (held == kLentPoints)
    {
      EXPECT_EQ(item.points.get(), lent);
    }
    if (held == kParts)
    {
      EXPECT_EQ((*item.parts())[1].points[1], 10.0f);
    }
  };
  const Held all[] = {kNothing, kOwnedPoints, kShapedPoints, kLentPoints, kText, kParts};
  for (Held before : all)
    for (Held after : all)
    {
      SCOPED_TRACE(testing::Message() << "held " << before << " then " << after);
      KrDisplay::Item item;
      hold(item, before);
      expectHolds(item, before);
      hold(item, after);
      expectHolds(item, after);
      KrDisplay::Item moved(std::move(item));
      expectHolds(moved, after);
      expectHolds(item, kNothing);
    }
  EXPECT_EQ(lent[3], 4.0f);
}

// Polylines of two points, each in its ink.
void setInk(KrDisplay::Item& item, const KrDisplay::Ink& ink)
{
  item.colour = ink.colour;
  item.weight = ink.weight;
  item.pattern = ink.pattern;
}

std::vector<KrDisplay::Item> inkedItems(const std::vector<KrDisplay::Ink>& inks)
{
  std::vector<KrDisplay::Item> items(inks.size());
  for (size_t i = 0; i < items.size(); ++i)
  {
    KrDisplay::Item& item = items[i];
    item.kind = KrDisplay::Kind::kPolyline;
    item.box[0] = float(i);
    item.box[2] = float(i + 1);
    setInk(item, inks[i]);
    item.count = 2;
    item.points.reset(new float[4]{0.0f, 0.0f, 1.0f, float(i)});
  }
  return items;
}

std::set<std::uint64_t> inkKeys(const KrDisplay::Ink* inks, size_t count)
{
  std::set<std::uint64_t> keys;
  for (size_t k = 0; k < count; ++k)
    keys.insert(inks[k].key());
  return keys;
}

// Each head is drawn in its item's ink; the table holds each ink once, and
// an item keeps its own ink only when the table is full without it.
void expectInksOfItems(const KrDisplay::PackedItems& packed, const std::vector<KrDisplay::Item>& items)
{
  const std::set<std::uint64_t> keys = inkKeys(packed.inks(), packed.inkCount());
  ASSERT_EQ(keys.size(), packed.inkCount()) << "each ink once";
  ASSERT_EQ(packed.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i)
  {
    const KrDisplay::Head& head = packed.heads()[i];
    const std::uint64_t key = KrDisplay::Ink::of(items[i]).key();
    ASSERT_EQ(KrDisplay::inkOf(head, packed.inks(), items[i]).key(), key) << "item " << i;
    if (head.ink == KrDisplay::Head::kOwnInk)
    {
      ASSERT_EQ(packed.inkCount(), KrDisplay::PackedItems::kMostInks) << "item " << i;
      ASSERT_EQ(keys.count(key), 0u) << "item " << i;
    }
    else
    {
      ASSERT_LT(head.ink, packed.inkCount()) << "item " << i;
    }
  }
}

// The inks numbered as a list made afresh from items of these inks numbers
// them: in the order of first use.
void expectInksAsFresh(const KrDisplay::PackedItems& packed, const std::vector<KrDisplay::Ink>& inks)
{
  std::vector<KrDisplay::Item> items = inkedItems(inks);
  KrDisplay::PackedItems fresh;
  fresh.reset(items);
  ASSERT_EQ(packed.inkCount(), fresh.inkCount());
  EXPECT_EQ(std::memcmp(packed.inks(), fresh.inks(), fresh.inkCount() * sizeof(KrDisplay::Ink)), 0);
  for (size_t i = 0; i < items.size(); ++i)
    ASSERT_EQ(packed.heads()[i].ink, fresh.heads()[i].ink) << "item " << i;
}

size_t ownInks(const KrDisplay::PackedItems& packed)
{
  return size_t(std::count_if(packed.heads(), packed.heads() + packed.size(),
                              [](const KrDisplay::Head& head) { return head.ink == KrDisplay::Head::kOwnInk; }));
}

// A few colours in runs, some in a weight or a line type of their own; more
// true colours than the table numbers; and a later run of the threads' that
// meets more inks than the table holds before those of the first run again
// (which the table numbers).
struct InkedDrawing
{
  const char* name;
  std::vector<KrDisplay::Ink> inks;
};

std::vector<InkedDrawing> inkedDrawings()
{
  std::vector<InkedDrawing> drawings{{"a few inks in runs", {}}, {"70,000 true colours", {}},
                                     {"a later run past the table meets the first run's inks", {}}};
  const QRgb few[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(255, 255, 255), qRgb(0, 0, 255), qRgb(9, 9, 9)};
  for (size_t i = 0; i < 1000; ++i)
    drawings[0].inks.push_back(
        KrDisplay::Ink{few[i / 200], std::int16_t(i % 7 == 3 ? 50 : 0), std::uint16_t(i % 11 == 5 ? 1 : 0)});
  for (size_t i = 0; i < 70000; ++i)
    drawings[1].inks.push_back(KrDisplay::Ink{0xff000000u | QRgb(i), 0, 0});
  drawings[2].inks = drawings[1].inks;
  for (size_t j = 0; j < 70000; ++j)
    drawings[2].inks.push_back(KrDisplay::Ink{0xff000000u | QRgb(j < 66000 ? 100000 + j : j - 66000), 0, 0});
  return drawings;
}

// The heads' inks through a reset over any number of threads, a packing
// over slices, a change that brings a new ink (with the table full: the
// item's own), an appended item and a change that leaves inks unused,
// which the next packing drops.
TEST(PackedItems, InksNumberedOnceAsTheItemsFirstUseThemThroughEveryChange)
{
  const KrDisplay::Ink new1{qRgb(201, 2, 3), 0, 0}, new2{qRgb(204, 5, 6), 25, 0}; // in none of the drawings
  for (InkedDrawing& drawing : inkedDrawings())
  {
    SCOPED_TRACE(drawing.name);
    std::vector<KrDisplay::Ink>& inks = drawing.inks;
    const size_t distinct = inkKeys(inks.data(), inks.size()).size();
    const size_t numbered = std::min(distinct, KrDisplay::PackedItems::kMostInks);
    std::vector<KrDisplay::Item> items = inkedItems(inks);
    KrDisplay::PackedItems one;
    one.reset(items);
    expectInksOfItems(one, items);
    ASSERT_EQ(one.inkCount(), numbered);
    EXPECT_EQ(ownInks(one) > 0, distinct > numbered) << "the items past the table keep their own";
    for (unsigned threads : {2u, 3u, 8u})
    {
      std::vector<KrDisplay::Item> again = inkedItems(inks);
      KrDisplay::PackedItems many;
      many.reset(again, threads);
      ASSERT_EQ(many.inkCount(), one.inkCount()) << threads << " threads";
      EXPECT_EQ(std::memcmp(many.inks(), one.inks(), one.inkCount() * sizeof(KrDisplay::Ink)), 0) << threads;
      EXPECT_EQ(std::memcmp(many.heads(), one.heads(), one.size() * sizeof(KrDisplay::Head)), 0) << threads;
    }
    one.pack(items, 3, 1.0, 1000);
    expectInksAsFresh(one, inks);

    // A new ink on a changed item, one appended: numbered while there is room.
    setInk(items[5], inks[5] = new1);
    one.mend(5, items[5]);
    items.emplace_back();
    inks.push_back(new2);
    setInk(items.back(), new2);
    one.mend(std::uint32_t(items.size() - 1), items.back());
    expectInksOfItems(one, items);
    const bool full = numbered == KrDisplay::PackedItems::kMostInks;
    EXPECT_EQ(one.inkCount(), full ? numbered : numbered + 2);
    EXPECT_EQ(one.heads()[5].ink == KrDisplay::Head::kOwnInk, full);

    // A quarter of the items in the last one's ink: the inks only they
    // used go from the table when packed again.
    for (size_t i = 0; i < items.size() / 4; ++i)
    {
      setInk(items[i], inks[i] = new2);
      one.mend(std::uint32_t(i), items[i]);
    }
    one.pack(items, 8, 1.0, 777);
    expectInksOfItems(one, items);
    expectInksAsFresh(one, inks);
    EXPECT_EQ(one.inkCount(), std::min(inkKeys(inks.data(), inks.size()).size(), KrDisplay::PackedItems::kMostInks));
    EXPECT_EQ(inkKeys(one.inks(), one.inkCount()).count(new1.key()), 0u) << "the ink no item uses";
  }
}

// More true colours than the table numbers: a packed list draws the items
// past it in their own colours, as the items themselves are drawn, through
// a change into yet another colour and one that frees room in the table.
TEST(PackedItems, MoreTrueColoursThanTheTableHoldsDrawTheItemsOwn)
{
  struct Lines : SelectionDrawing
  {
    void TestBody() override {}
  } d;
  d.SetUp();
  std::vector<OdDbObjectId> lines;
  const size_t count = 70000;
  for (size_t i = 0; i < count; ++i)
  {
    const double x = double(i % 350), y = double(i / 350);
    lines.push_back(d.line(P(x, y), P(x + 0.6, y + 0.3)));
    Packed::setTrueColour(lines.back(), qRgb(int(i & 0xff), int((i >> 8) & 0xff), 0x40 + int(i >> 16)));
  }
  KrDisplay::DisplayList packed, unpacked;
  unpacked.setPacking(false);
  packed.regenerate(d.db.get(), Qt::black, 0.5);
  unpacked.regenerate(d.db.get(), Qt::black, 0.5);
  const QColor background(Qt::black);
  const OdGeMatrix3d toDevice = deviceOf(175, 100, 350);
  const auto expectSamePixels = [&](const char* when) {
    QImage a(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied), b(a.size(), a.format());
    packed.draw(d.db.get(), a, a.rect(), toDevice, true, &background);
    unpacked.draw(d.db.get(), b, b.rect(), toDevice, true, &background);
    EXPECT_GT(packed.packedItems(), count * 7 / 8) << when;
    EXPECT_EQ(differingPixels(a, b), 0) << when;
  };
  expectSamePixels("made");
  EXPECT_EQ(packed.packed().inkCount(), KrDisplay::PackedItems::kMostInks);
  EXPECT_EQ(ownInks(packed.packed()), count - KrDisplay::PackedItems::kMostInks);
  const auto recolour = [&](size_t i, QRgb rgb) {
    Packed::setTrueColour(lines[i], rgb);
    packed.update(d.db.get(), lines[i], 0.5);
    unpacked.update(d.db.get(), lines[i], 0.5);
  };
  recolour(3, qRgb(255, 255, 254));
  expectSamePixels("a change into a colour the full table lacks");
  EXPECT_EQ(ownInks(packed.packed()), count - KrDisplay::PackedItems::kMostInks + 1);
  for (size_t i = 0; i < 20000; ++i)
    recolour(i, qRgb(200, 30, 30));
  expectSamePixels("a share of the colours gone, packed again");
  EXPECT_EQ(packed.packed().inkCount(), count - 20000 + 1);
  EXPECT_EQ(ownInks(packed.packed()), 0u);
  CKrEntityIndex::Drop(d.db.get());
}
} // namespace packed_items
