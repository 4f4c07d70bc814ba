// A frame drawn in parts (the areas of a mended frame, rows split between
// the drawing threads) shows what a frame drawn whole shows, pixel for
// pixel: the edges of the parts leave no trace.
#include "FramePixels.h"
#include "../select/SelectionDrawing.h"

#include "KrDisplayList.h"

#include <kit/DbLinetypeTable.h>

#include <maker/KrDrawingView.h>
#include <maker/KrEntityIndex.h>

#include <functional>

// Named: the other view tests share batches of the unity build with these.
namespace frame_parts
{
// 600 by 400 pixels looking at world (0, 0) to (300, 200): two pixels a unit.
const int kWidth = 600;
const int kHeight = 400;

// Enough entities for the drawing threads to share the rows, packed close:
// lines of pen widths from 2 to 8 pixels, dashed lines and arcs, hairline
// circles and arcs, texts of 1 to 40 pixels (some turned), small solid
// hatches, a hatch of pattern lines with a pen width and a text large
// enough for outlines, with line weights shown.
class Crowded : public SelectionDrawing
{
public:
  void TestBody() override {}

  void SetUp() override
  {
    SelectionDrawing::SetUp();
    db->setLWDISPLAY(true);
    const OdDbObjectId dashes = dashed(1.5);
    const OdDb::LineWeight weights[] = {OdDb::kLnWt053, OdDb::kLnWt100, OdDb::kLnWt211};
    for (int i = 0; i < 5000; ++i)
    {
      const double x = (i * 37) % 300 + (i % 3) * 0.37, y = (i * 53) % 200 + (i % 7) * 0.3, size = 1.0 + (i * 13) % 9;
      switch (i % 6)
      {
      case 0: weighted(line(P(x, y), P(x + size, y + size * 0.6)), weights[i % 3]); break;
      case 1: dashedLine(line(P(x, y), P(x + size * 2, y - size)), dashes); break;
      case 2:
        made.push_back(arc(P(x, y), size, 0.3, 2.5 + size * 0.3));
        if (i % 4 == 0)
          entity(made.back())->setLinetype(dashes);
        break;
      case 3: made.push_back(text(P(x, y), 0.5 + (i * 7) % 20, L"T12", (i % 11) == 0 ? 0.5 : 0.0)); break;
      case 4: made.push_back(solidSquare(x, y, size * 0.7)); break;
      default: weighted(circle(P(x, y), size * 0.5), i % 4 == 1 ? weights[0] : OdDb::kLnWt000); break;
      }
    }
    made.push_back(text(P(40, 60), 80.0, L"BIG"));
    OdDbHatchPtr lines = OdDbHatch::createObject();
    lines->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, square(180, 30, 240, 90), OdGeDoubleArray());
    lines->setPattern(OdDbHatch::kUserDefined, L"_USER");
    lines->setPatternSpace(4.0);
    lines->setLineWeight(OdDb::kLnWt100);
    made.push_back(add(lines.get()));
  }

  static OdGePoint2dArray square(double x0, double y0, double x1, double y1)
  {
    OdGePoint2dArray corners;
    corners.push_back(OdGePoint2d(x0, y0));
    corners.push_back(OdGePoint2d(x1, y0));
    corners.push_back(OdGePoint2d(x1, y1));
    corners.push_back(OdGePoint2d(x0, y1));
    return corners;
  }
  OdDbObjectId solidSquare(double x, double y, double side)
  {
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, square(x, y, x + side, y + side),
                      OdGeDoubleArray());
    hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
    return add(hatch.get());
  }
  // A line type of one dash and one gap, each of the length.
  OdDbObjectId dashed(double length)
  {
    OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName(L"HALVES");
    record->setNumDashes(2);
    record->setDashLengthAt(0, length);
    record->setDashLengthAt(1, -length);
    record->setPatternLength(2 * length);
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite));
    return table->add(record.get());
  }
  OdDbEntityPtr entity(const OdDbObjectId& id) { return OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite)); }
  void weighted(const OdDbObjectId& id, OdDb::LineWeight weight)
  {
    made.push_back(id);
    entity(id)->setLineWeight(weight);
  }
  void dashedLine(const OdDbObjectId& id, const OdDbObjectId& dashes)
  {
    made.push_back(id);
    entity(id)->setLinetype(dashes);
  }

  void show(CKrDrawingView& view)
  {
    view.SetDatabase(db.get());
    view.Resize(kWidth, kHeight);
    view.View().setView(OdGePoint3d(150, 100, 1), OdGePoint3d(150, 100, 0), OdGeVector3d::kYAxis, 300.0, 200.0);
  }
  void move(size_t which, double dx, double dy)
  {
    entity(made[which])->transformBy(OdGeMatrix3d::translation(OdGeVector3d(dx, dy, 0)));
  }
  void eraseWithin(double x0, double y0, double x1, double y1)
  {
    std::vector<OdDbObjectId> inside;
    CKrEntityIndex::Of(db.get())->Query(db->getModelSpaceId(), OdGePoint2d(x0, y0), OdGePoint2d(x1, y1), inside);
    for (const OdDbObjectId& id : inside)
      id.safeOpenObject(OdDb::kForWrite)->erase();
  }

  std::vector<OdDbObjectId> made;
};

// The kept frame mended after the change against a view that draws the
// drawing afresh. The changes take areas of many rows, crossing the rows the
// threads share out, and small ones.
struct Change
{
  const char* name;
  std::function<void(Crowded&, CKrDrawingView&)> make;
};

const Change kChanges[] = {
    {"ErasedInAWindow",
     [](Crowded& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       d.eraseWithin(20, 15, 170, 130);
     }},
    {"OneErased",
     [](Crowded& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       d.made[600].safeOpenObject(OdDb::kForWrite)->erase();
     }},
    {"ScatteredOnesMoved",
     [](Crowded& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       for (size_t i = 0; i < 12; ++i)
         d.move(i * 397 + 5, 7.3, -4.1);
     }},
    {"Appended",
     [](Crowded& d, CKrDrawingView&) {
       d.db->startUndoRecord();
       for (int i = 0; i < 20; ++i)
       {
         d.weighted(d.line(P(5 + i * 14, 190), P(12 + i * 14, 120)), OdDb::kLnWt100);
         d.made.push_back(d.text(P(5 + i * 14, 10), 4.0, L"NEW"));
         d.made.push_back(d.solidSquare(8 + i * 14, 60, 3.0));
       }
     }},
    {"EraseUndone",
     [](Crowded& d, CKrDrawingView& view) {
       d.db->startUndoRecord();
       d.eraseWithin(60, 40, 260, 170);
       view.Frame();
       d.db->undo();
     }},
    {"MoveUndone",
     [](Crowded& d, CKrDrawingView& view) {
       d.db->startUndoRecord();
       for (size_t i = 0; i < d.made.size(); i += 41)
         d.move(i, 3.7, 2.2);
       view.Frame();
       d.db->undo();
     }},
};

TEST(FrameParts, AMendedFrameShowsWhatAFrameDrawnWholeShows)
{
  for (const Change& change : kChanges)
  {
    Crowded d;
    d.SetUp();
    CKrDrawingView kept;
    d.show(kept);
    kept.Frame();
    change.make(d, kept);
    const QImage& mended = kept.Frame();
    EXPECT_EQ(kept.LastFrameKind(), CKrDrawingView::kMended) << change.name;
    CKrDrawingView whole;
    d.show(whole);
    EXPECT_EQ(differingPixels(mended, whole.Frame()), 0) << change.name;
    whole.SetDatabase(nullptr);
    kept.SetDatabase(nullptr);
    CKrEntityIndex::Drop(d.db.get());
  }
}

// The display list drawn into the parts of a frame in turn (each over the
// background, the image filled with another colour first) against the frame
// drawn at once, antialiased and not.
TEST(FrameParts, AFrameDrawnInPartsShowsWhatAFrameDrawnWholeShows)
{
  const struct
  {
    const char* name;
    std::vector<QRect> parts;
    bool antialiased;
  } cases[] = {
      {"two bands", {QRect(0, 0, kWidth, 200), QRect(0, 200, kWidth, 200)}, true},
      {"three bands of odd heights", {QRect(0, 0, kWidth, 133), QRect(0, 133, kWidth, 134), QRect(0, 267, kWidth, 133)},
       true},
      {"two columns over a band", {QRect(0, 0, 455, 231), QRect(455, 0, 145, 231), QRect(0, 231, kWidth, 169)}, true},
      {"two columns over a band, not antialiased",
       {QRect(0, 0, 455, 231), QRect(455, 0, 145, 231), QRect(0, 231, kWidth, 169)},
       false},
  };
  Crowded d;
  d.SetUp();
  KrDisplay::DisplayList list;
  list.regenerate(d.db.get(), Qt::black, 0.5);
  // Two pixels a unit, world (0, 200) at the top left.
  const OdGeMatrix3d toDevice = OdGeMatrix3d::translation(OdGeVector3d(0, kHeight, 0)) *
                                OdGeMatrix3d::scaling(OdGeScale3d(2.0, -2.0, 1.0));
  const QColor background(Qt::black);
  QImage blank(kWidth, kHeight, QImage::Format_RGB32);
  blank.fill(background);
  for (const auto& c : cases)
  {
    QImage whole(blank.size(), blank.format());
    list.draw(d.db.get(), whole, whole.rect(), toDevice, c.antialiased, &background);
    ASSERT_GT(differingPixels(whole, blank), 40000) << c.name << ": the drawing shows";
    QImage parted(whole.size(), whole.format());
    parted.fill(Qt::red);
    for (const QRect& part : c.parts)
      list.draw(d.db.get(), parted, part, toDevice, c.antialiased, &background);
    EXPECT_EQ(differingPixels(parted, whole), 0) << c.name;
  }
  CKrEntityIndex::Drop(d.db.get());
}
// The drawing threads share the rows by where the items are: a drawing
// that takes a few rows of the frame gets bands of a few rows there, and
// shows what strips too low for bands (drawn on the calling thread) show.
TEST(FrameParts, BandsSharedByWhereTheItemsAreShowWhatStripsOnOneThreadShow)
{
  Crowded d;
  d.SetUp();
  KrDisplay::DisplayList list;
  list.regenerate(d.db.get(), Qt::black, 0.5);
  const QColor background(Qt::black);
  QImage blank(kWidth, kHeight, QImage::Format_RGB32);
  blank.fill(background);
  // Pixels a unit: the whole frame, 100 rows of it and 40.
  for (double scale : {2.0, 0.5, 0.2})
  {
    const OdGeMatrix3d toDevice =
        OdGeMatrix3d::translation(OdGeVector3d(kWidth / 2 - 150 * scale, kHeight / 2 + 100 * scale, 0)) *
        OdGeMatrix3d::scaling(OdGeScale3d(scale, -scale, 1.0));
    QImage whole(blank.size(), blank.format());
    list.draw(d.db.get(), whole, whole.rect(), toDevice, true, &background);
    ASSERT_GT(differingPixels(whole, blank), 1000) << scale << ": the drawing shows";
    QImage strips(whole.size(), whole.format());
    strips.fill(Qt::red);
    for (int top = 0; top < kHeight; top += 40)
      list.draw(d.db.get(), strips, QRect(0, top, kWidth, 40), toDevice, true, &background);
    EXPECT_EQ(differingPixels(strips, whole), 0) << scale;
  }
  CKrEntityIndex::Drop(d.db.get());
}
} // namespace frame_parts
