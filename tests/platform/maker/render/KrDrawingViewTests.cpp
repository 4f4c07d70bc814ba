// The drawing view: display geometry that follows the database, the kept
// frame (kept, shifted by a pan, drawn), overlays over it, the world and
// device transforms and the level of detail.
#include <maker/KrDrawingPainter.h>
#include <maker/KrDrawingView.h>

#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbAttribute.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbDatabase.h>
#include <kit/DbFace.h>
#include <kit/DbHatch.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbOle2Frame.h>
#include <kit/DbRasterImage.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>

#include <gtest/gtest.h>

#include <QPainter>

#include <cmath>
#include <functional>

namespace
{
// 200 by 100 pixels looking at world (0, 0) to (100, 50): two pixels a unit.
const int kWidth = 200;
const int kHeight = 100;

class DrawingView : public ::testing::Test
{
public:
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    db->createDefaultSymbolTables();
    view.SetDatabase(db.get());
    view.Resize(kWidth, kHeight);
    view.View().setView(OdGePoint3d(50, 25, 1), OdGePoint3d(50, 25, 0), OdGeVector3d::kYAxis, 100.0, 50.0);
  }

  OdDbObjectId add(OdDbEntity* entity)
  {
    entity->setLayer(db->getLayerZeroId());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    return block->appendOdDbEntity(entity);
  }
  OdDbObjectId line(double x0, double y0, double x1, double y1)
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setStartPoint(OdGePoint3d(x0, y0, 0));
    entity->setEndPoint(OdGePoint3d(x1, y1, 0));
    return add(entity.get());
  }
  OdDbObjectId circle(double x, double y, double radius)
  {
    OdDbCirclePtr entity = OdDbCircle::createObject();
    entity->setCenter(OdGePoint3d(x, y, 0));
    entity->setRadius(radius);
    return add(entity.get());
  }
  OdDbObjectId lineIn(OdDbBlockTableRecord* block, double x0, double y0, double x1, double y1)
  {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setLayer(db->getLayerZeroId());
    entity->setStartPoint(OdGePoint3d(x0, y0, 0));
    entity->setEndPoint(OdGePoint3d(x1, y1, 0));
    return block->appendOdDbEntity(entity.get());
  }
  OdDbBlockTableRecordPtr newBlock(const wchar_t* name)
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(name);
    OdDbSymbolTablePtr(db->getBlockTableId().safeOpenObject(OdDb::kForWrite))->add(block.get());
    return block;
  }
  OdDbBlockReferencePtr reference(const OdDbObjectId& blockId, double x, double y, double scale, double angle)
  {
    OdDbBlockReferencePtr entity = OdDbBlockReference::createObject();
    entity->setBlockTableRecord(blockId);
    entity->setPosition(OdGePoint3d(x, y, 0));
    entity->setScaleFactors(OdGeScale3d(scale, scale, scale));
    entity->setRotation(angle);
    return entity;
  }
  static OdGePoint2dArray square(double x0, double y0, double x1, double y1)
  {
    OdGePoint2dArray points;
    points.push_back(OdGePoint2d(x0, y0));
    points.push_back(OdGePoint2d(x1, y0));
    points.push_back(OdGePoint2d(x1, y1));
    points.push_back(OdGePoint2d(x0, y1));
    return points;
  }
  // The immediate painter's picture of the drawing in the view.
  QImage painted()
  {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    CKrDrawingPainter::PaintModelSpace(painter, db.get(), view.WorldToDevice(), Qt::black);
    return image;
  }
  // The frame's first colour within a pixel of the world point that is not the background.
  QRgb inkColourAt(double x, double y)
  {
    const QImage& frame = view.Frame();
    const QPointF at = view.WorldToDevice(OdGePoint3d(x, y, 0));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
      {
        const QPoint p(int(std::floor(at.x())) + dx, int(std::floor(at.y())) + dy);
        if (frame.rect().contains(p) && frame.pixel(p) != qRgb(0, 0, 0))
          return frame.pixel(p);
      }
    return qRgb(0, 0, 0);
  }
  // Inked pixels of the frame in the world box.
  int inkIn(double x0, double y0, double x1, double y1)
  {
    const QImage& frame = view.Frame();
    const QRectF box = QRectF(view.WorldToDevice(OdGePoint3d(x0, y0, 0)), view.WorldToDevice(OdGePoint3d(x1, y1, 0)))
                           .normalized();
    return inked(frame.copy(box.toAlignedRect()));
  }
  // Whether the frame has ink within a pixel of the world point.
  bool inkAt(double x, double y)
  {
    const QImage& frame = view.Frame();
    const QPointF at = view.WorldToDevice(OdGePoint3d(x, y, 0));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
      {
        const QPoint p(int(std::floor(at.x())) + dx, int(std::floor(at.y())) + dy);
        if (frame.rect().contains(p) && frame.pixel(p) != qRgb(0, 0, 0))
          return true;
      }
    return false;
  }
  static int unmatched(const QImage& from, const QImage& in)
  {
    int count = 0;
    for (int y = 0; y < from.height(); ++y)
      for (int x = 0; x < from.width(); ++x)
      {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx)
            found = in.rect().contains(x + dx, y + dy) &&
                    std::abs(qGray(from.pixel(x, y)) - qGray(in.pixel(x + dx, y + dy))) <= 64;
        count += found ? 0 : 1;
      }
    return count;
  }
  static int inked(const QImage& image)
  {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
    return count;
  }
  void panBy(double pixelsRight, double pixelsUp)
  {
    CKrViewImpl& v = view.View();
    const OdGeVector3d delta(pixelsRight * view.PixelSize(), pixelsUp * view.PixelSize(), 0.0);
    v.setView(v.position() + delta, v.target() + delta, v.upVector(), v.fieldWidth(), v.fieldHeight());
  }
  void zoomBy(double factor)
  {
    CKrViewImpl& v = view.View();
    v.setView(v.position(), v.target(), v.upVector(), v.fieldWidth() / factor, v.fieldHeight() / factor);
  }

  OdDbDatabasePtr db;
  CKrDrawingView view;
};

TEST_F(DrawingView, FollowsTheEntitiesThroughTheReactors)
{
  const OdDbObjectId moved = line(10, 10, 40, 10);
  const OdDbObjectId erased = line(10, 40, 40, 40);
  ASSERT_TRUE(inkAt(25, 10));
  ASSERT_TRUE(inkAt(25, 40));

  OdDbLinePtr(OdDbLine::cast(moved.safeOpenObject(OdDb::kForWrite)))->setEndPoint(OdGePoint3d(40, 30, 0));
  OdDbObjectPtr(erased.safeOpenObject(OdDb::kForWrite))->erase();
  line(60, 20, 90, 20);
  EXPECT_TRUE(inkAt(25, 20)) << "the moved line where it is now";
  EXPECT_FALSE(inkAt(39, 10)) << "nor where it was";
  EXPECT_FALSE(inkAt(25, 40)) << "the erased line";
  EXPECT_TRUE(inkAt(75, 20)) << "the appended line";
  EXPECT_EQ(view.DisplayItems(), 2u);
  EXPECT_EQ(view.Regenerations(), 1) << "the changed entities were made again, nothing else";

  // A layer turned off: what is on it goes, everything is made again.
  OdDbLayerTableRecordPtr(OdDbLayerTableRecord::cast(db->getLayerZeroId().safeOpenObject(OdDb::kForWrite)))
      ->setIsOff(true);
  EXPECT_FALSE(inkAt(75, 20));
  EXPECT_EQ(view.Regenerations(), 2);

  // A system variable waits for the regeneration asked for.
  db->setFILLMODE(!db->getFILLMODE());
  view.Frame();
  EXPECT_EQ(view.Regenerations(), 2);
  view.Regenerate();
  view.Frame();
  EXPECT_EQ(view.Regenerations(), 3);

  // An entity of a layout's paper space is none of the view's; one added to
  // a block definition changes what its references show, which are made
  // again without regenerating the drawing (BlockReferencesFollowTheirBlock).
  const auto appendTo = [&](const OdDbObjectId& blockId) {
    OdDbLinePtr entity = OdDbLine::createObject();
    entity->setEndPoint(OdGePoint3d(5, 5, 0));
    OdDbBlockTableRecordPtr(OdDbBlockTableRecord::cast(blockId.safeOpenObject(OdDb::kForWrite)))
        ->appendOdDbEntity(entity.get());
    view.Frame();
  };
  ASSERT_FALSE(db->getPaperSpaceId().isNull());
  appendTo(db->getPaperSpaceId());
  EXPECT_EQ(view.Regenerations(), 3) << "paper space";
  OdDbBlockTableRecordPtr definition = OdDbBlockTableRecord::createObject();
  definition->setName(L"PART");
  OdDbBlockTablePtr(OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite)))
      ->add(definition.get());
  appendTo(definition->objectId());
  EXPECT_EQ(view.Regenerations(), 3) << "a block definition";
}

TEST_F(DrawingView, KeepsTheFrameAndShiftsItForAPan)
{
  for (int i = 0; i < 40; ++i)
    line(i * 2.5, 0, 100 - i * 2.5, 50);
  circle(50, 25, 20);
  view.Frame();
  EXPECT_EQ(view.LastFrameKind(), CKrDrawingView::kDrawn);
  view.Frame();
  EXPECT_EQ(view.LastFrameKind(), CKrDrawingView::kKept);

  struct Case
  {
    const char* name;
    double right, up;
    int width, height;
    CKrDrawingView::FrameKind kind;
  };
  // The field is 100 by 50 units: a wider or taller device keeps two pixels
  // a unit (its middle moves by half the added width), a narrower one does not.
  const Case cases[] = {
      {"WholePixels", 17, -9, kWidth, kHeight, CKrDrawingView::kShifted},
      {"Sideways", -30, 0, kWidth, kHeight, CKrDrawingView::kShifted},
      {"PartOfAPixel", 0.5, 0, kWidth, kHeight, CKrDrawingView::kDrawn},
      {"FurtherThanTheFrame", 250, 0, kWidth, kHeight, CKrDrawingView::kDrawn},
      {"WiderByWholePixels", 0, 0, kWidth + 10, kHeight, CKrDrawingView::kShifted},
      {"NarrowerAgain", 0, 0, kWidth, kHeight, CKrDrawingView::kShifted},
      {"TallerByWholePixels", 0, 0, kWidth, kHeight + 20, CKrDrawingView::kShifted},
      {"ShorterAgain", 0, 0, kWidth, kHeight, CKrDrawingView::kShifted},
      {"WiderByHalfAPixel", 0, 0, kWidth + 1, kHeight, CKrDrawingView::kDrawn},
      {"NarrowerAndSoSmaller", 0, 0, kWidth - 20, kHeight, CKrDrawingView::kDrawn},
  };
  for (const Case& c : cases)
  {
    panBy(c.right, c.up);
    view.Resize(c.width, c.height);
    const QImage moved = view.Frame().copy();
    EXPECT_EQ(view.LastFrameKind(), c.kind) << c.name;
    // The same view drawn whole.
    CKrDrawingView fresh;
    fresh.SetDatabase(db.get());
    fresh.Resize(c.width, c.height);
    fresh.View() = view.View();
    const QImage whole = fresh.Frame();
    ASSERT_EQ(moved.size(), whole.size()) << c.name;
    // Lines cut at the frame's edge may step a pixel differently: a pixel
    // differs when nothing within a pixel of it in the other picture is like it.
    EXPECT_LE(unmatched(moved, whole), c.width * c.height / 500) << c.name;
    EXPECT_LE(unmatched(whole, moved), c.width * c.height / 500) << c.name;
  }
}

class Band : public CKrViewOverlay
{
public:
  OdGePoint3d corner;
  int drawn = 0;
  void DrawOverlay(QPainter& painter, const CKrDrawingView& view) override
  {
    ++drawn;
    painter.fillRect(QRectF(view.WorldToDevice(OdGePoint3d(0, 50, 0)), view.WorldToDevice(corner)), Qt::red);
  }
};

TEST_F(DrawingView, OverlaysGoOverTheKeptFrameAndLeaveItAlone)
{
  line(0, 5, 100, 5);
  Band band;
  band.corner = OdGePoint3d(20, 30, 0);
  view.AddOverlay(&band);
  QImage screen(kWidth, kHeight, QImage::Format_RGB32);
  for (double x : {20.0, 40.0, 60.0})
  {
    band.corner = OdGePoint3d(x, 30, 0);
    QPainter painter(&screen);
    view.Paint(painter);
  }
  EXPECT_EQ(band.drawn, 3);
  EXPECT_EQ(view.LastFrameKind(), CKrDrawingView::kKept) << "the band moved, the drawing was not drawn again";
  EXPECT_EQ(screen.pixel(view.WorldToDevice(OdGePoint3d(50, 40, 0)).toPoint()), qRgb(255, 0, 0));
  EXPECT_NE(screen.pixel(view.WorldToDevice(OdGePoint3d(80, 5, 0)).toPoint()), qRgb(0, 0, 0)) << "the drawing beside";
  EXPECT_EQ(view.Frame().pixel(view.WorldToDevice(OdGePoint3d(50, 40, 0)).toPoint()), qRgb(0, 0, 0))
      << "the kept frame holds no overlay";
  view.RemoveOverlay(&band);
  QPainter painter(&screen);
  view.Paint(painter);
  EXPECT_EQ(band.drawn, 3);
}

TEST_F(DrawingView, TransformsWorldAndDevicePoints)
{
  const QPointF centre = view.WorldToDevice(OdGePoint3d(50, 25, 0));
  EXPECT_NEAR(centre.x(), 100.0, 1e-9);
  EXPECT_NEAR(centre.y(), 50.0, 1e-9);
  const QPointF corner = view.WorldToDevice(OdGePoint3d(0, 0, 0));
  EXPECT_NEAR(corner.x(), 0.0, 1e-9);
  EXPECT_NEAR(corner.y(), 100.0, 1e-9) << "y runs down";
  EXPECT_NEAR(view.PixelSize(), 0.5, 1e-12);
  const OdGePoint3d back = view.DeviceToWorld(QPointF(37.5, 12.25));
  const QPointF again = view.WorldToDevice(back);
  EXPECT_NEAR(again.x(), 37.5, 1e-9);
  EXPECT_NEAR(again.y(), 12.25, 1e-9);
  EXPECT_NEAR(back.z, 0.0, 1e-9) << "on the plane of the target";
}

TEST_F(DrawingView, ExtentsComeFromTheDisplayGeometry)
{
  EXPECT_FALSE(view.Extents().isValidExtents());
  circle(30, 20, 5);
  line(60, 40, 70, 45);
  const OdGeExtents3d extents = view.Extents();
  ASSERT_TRUE(extents.isValidExtents());
  EXPECT_NEAR(extents.minPoint().x, 25.0, 1e-4);
  EXPECT_NEAR(extents.minPoint().y, 15.0, 1e-4);
  EXPECT_NEAR(extents.maxPoint().x, 70.0, 1e-4);
  EXPECT_NEAR(extents.maxPoint().y, 45.0, 1e-4);
}

// A zoom to the extents shows the whole of texts, whose glyphs reach beyond
// the kit's estimate of their extents, alone and inside a block.
TEST_F(DrawingView, ZoomExtentsShowsWholeTexts)
{
  for (const bool inBlock : {false, true})
  {
    SCOPED_TRACE(inBlock ? "in a block" : "alone");
    SetUp();
    OdDbTextPtr text = OdDbText::createObject();
    text->setLayer(db->getLayerZeroId());
    text->setTextString(L"WWWWWWWWWWWW");
    text->setHeight(5.0);
    if (inBlock)
    {
      OdDbBlockTableRecordPtr block = newBlock(L"TEXTS");
      block->appendOdDbEntity(text.get());
      add(reference(block->objectId(), 0, 0, 1, 0).get());
    }
    else
      add(text.get());
    view.View().SetWorldExtents(view.Extents());
    ASSERT_TRUE(view.View().ZoomExtents(kWidth, kHeight));
    const QImage& frame = view.Frame();
    EXPECT_GT(inked(frame), 100);
    EXPECT_EQ(inked(frame.copy(0, 0, 2, kHeight)), 0);
    EXPECT_EQ(inked(frame.copy(kWidth - 2, 0, 2, kHeight)), 0);
  }
}

// Moving an entity inside the extents keeps them; moving or erasing one at
// their edge makes them again from what is left.
TEST_F(DrawingView, ExtentsFollowMovedAndErasedEntities)
{
  line(0, 0, 10, 10);
  const OdDbObjectId high = line(40, 20, 50, 30);
  const OdDbObjectId inner = line(20, 10, 25, 15);
  ASSERT_TRUE(view.Extents().isValidExtents());
  const auto move = [&](const OdDbObjectId& id, double x0, double y0, double x1, double y1) {
    OdDbLinePtr entity = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite));
    entity->setStartPoint(OdGePoint3d(x0, y0, 0));
    entity->setEndPoint(OdGePoint3d(x1, y1, 0));
  };
  struct Step
  {
    const char* what;
    std::function<void()> change;
    double minX, minY, maxX, maxY;
  };
  const Step steps[] = {
      {"inner moved inside", [&] { move(inner, 30, 12, 35, 18); }, 0, 0, 50, 30},
      {"inner moved beyond", [&] { move(inner, 60, 0, 70, 5); }, 0, 0, 70, 30},
      {"edge erased", [&] { high.safeOpenObject(OdDb::kForWrite)->erase(); }, 0, 0, 70, 10},
      {"edge moved inside", [&] { move(inner, 5, 2, 8, 4); }, 0, 0, 10, 10},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.what);
    step.change();
    const OdGeExtents3d extents = view.Extents();
    ASSERT_TRUE(extents.isValidExtents());
    EXPECT_NEAR(extents.minPoint().x, step.minX, 1e-4);
    EXPECT_NEAR(extents.minPoint().y, step.minY, 1e-4);
    EXPECT_NEAR(extents.maxPoint().x, step.maxX, 1e-4);
    EXPECT_NEAR(extents.maxPoint().y, step.maxY, 1e-4);
  }
}

// Hundreds of entities keep their extents in blocks of items: a change at
// the edge makes again only the block it is in, and the extents still span
// every other block, the items appended since and nothing that has gone.
TEST_F(DrawingView, ExtentsOfManyEntitiesFollowChangesInEveryBlock)
{
  std::vector<OdDbObjectId> lines;
  for (int i = 0; i < 600; ++i)
    lines.push_back(line(i, i, i + 0.5, i + 0.5));
  ASSERT_TRUE(view.Extents().isValidExtents());
  const auto move = [&](const OdDbObjectId& id, double x0, double y0, double x1, double y1) {
    OdDbLinePtr entity = OdDbLine::cast(id.safeOpenObject(OdDb::kForWrite));
    entity->setStartPoint(OdGePoint3d(x0, y0, 0));
    entity->setEndPoint(OdGePoint3d(x1, y1, 0));
  };
  struct Step
  {
    const char* what;
    std::function<void()> change;
    double minX, minY, maxX, maxY;
  };
  const Step steps[] = {
      {"last moved inside", [&] { move(lines[599], 10, 10, 11, 11); }, 0, 0, 598.5, 598.5},
      {"first erased", [&] { lines[0].safeOpenObject(OdDb::kForWrite)->erase(); }, 1, 1, 598.5, 598.5},
      {"first restored", [&] { lines[0].safeOpenObject(OdDb::kForWrite, true)->erase(false); }, 0, 0, 598.5, 598.5},
      {"appended beyond", [&] { lines.push_back(line(700, 650, 710, 660)); }, 0, 0, 710, 660},
      {"middle moved below", [&] { move(lines[300], -20, -30, -10, -5); }, -20, -30, 710, 660},
      {"appended erased", [&] { lines.back().safeOpenObject(OdDb::kForWrite)->erase(); }, -20, -30, 598.5, 598.5},
      {"middle moved back", [&] { move(lines[300], 300, 300, 300.5, 300.5); }, 0, 0, 598.5, 598.5},
  };
  for (const Step& step : steps)
  {
    SCOPED_TRACE(step.what);
    step.change();
    const OdGeExtents3d extents = view.Extents();
    ASSERT_TRUE(extents.isValidExtents());
    EXPECT_NEAR(extents.minPoint().x, step.minX, 1e-4);
    EXPECT_NEAR(extents.minPoint().y, step.minY, 1e-4);
    EXPECT_NEAR(extents.maxPoint().x, step.maxX, 1e-4);
    EXPECT_NEAR(extents.maxPoint().y, step.maxY, 1e-4);
  }
}

TEST_F(DrawingView, CurvesFollowThePixelAndTinyEntitiesAreOnePixel)
{
  // Made for a view sixteen times further out, the circle is made again
  // when it shows large: its ink lies on the true circle, not on long chords.
  circle(50, 25, 20);
  zoomBy(1.0 / 16.0);
  view.Frame();
  zoomBy(16.0);
  for (double degrees = 0; degrees < 360; degrees += 7.5)
  {
    const double angle = degrees * 3.14159265358979323846 / 180.0;
    EXPECT_TRUE(inkAt(50 + 20 * std::cos(angle), 25 + 20 * std::sin(angle))) << degrees << " degrees";
  }

  // Smaller than a pixel: one pixel in the entity's colour; a text less than
  // a pixel high shows nothing.
  SetUp();
  circle(50.1, 25.1, 0.1);
  OdDbTextPtr text = OdDbText::createObject();
  text->setPosition(OdGePoint3d(20, 20, 0));
  text->setHeight(0.2);
  text->setTextString(L"tiny");
  add(text.get());
  const QImage& frame = view.Frame();
  EXPECT_EQ(inked(frame), 1);
  EXPECT_EQ(frame.pixel(100, 49), qRgb(255, 255, 255));
}
} // namespace

namespace
{
// Each kind the view turns into display geometry: built in a drawing, drawn
// by the view as the immediate painter paints it, with ink where it shows
// and none where it must not.
struct KindCase
{
  const char* name;
  std::function<void(DrawingView&)> build;
  std::vector<OdGePoint2d> ink;
  std::vector<OdGePoint2d> clear;
};

const std::vector<KindCase>& kindCases()
{
  static const std::vector<KindCase> cases = {
      {"nested block references, scaled and turned",
       [](DrawingView& t) {
         OdDbBlockTableRecordPtr inner = t.newBlock(L"Inner");
         t.lineIn(inner.get(), 0, 0, 10, 0);
         OdDbBlockTableRecordPtr outer = t.newBlock(L"Outer");
         OdDbBlockReferencePtr nested = t.reference(inner->objectId(), 0, 0, 2.0, 0.0);
         nested->setLayer(t.db->getLayerZeroId());
         outer->appendOdDbEntity(nested.get());
         // Outer at (20, 10), turned a quarter: the line runs up from there for 20 units.
         OdDbBlockReferencePtr placed = t.reference(outer->objectId(), 20, 10, 1.0, 3.14159265358979323846 / 2);
         t.add(placed.get());
       },
       {{20, 15}, {20, 28}},
       {{30, 10}, {20, 35}}},
      {"a dashed line, LTSCALE times its own scale",
       [](DrawingView& t) {
         OdDbLinetypeTableRecordPtr dashed = OdDbLinetypeTableRecord::createObject();
         dashed->setName(L"Dashed");
         dashed->setNumDashes(2);
         dashed->setDashLengthAt(0, 2.5);
         dashed->setDashLengthAt(1, -2.5);
         dashed->setPatternLength(5.0);
         const OdDbObjectId id =
             OdDbSymbolTablePtr(t.db->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(dashed.get());
         t.db->setLTSCALE(2.0);
         OdDbLinePtr line = OdDbLine::createObject();
         line->setStartPoint(OdGePoint3d(10, 25, 0));
         line->setEndPoint(OdGePoint3d(90, 25, 0));
         t.add(line.get());
         line->setLinetype(id);
         line->setLinetypeScale(2.0); // dashes and gaps of 10 units
       },
       {{15, 25}, {35, 25}},
       {{25, 25}, {45, 25}}},
      {"a solid hatch with a hole",
       [](DrawingView& t) {
         OdDbHatchPtr hatch = OdDbHatch::createObject();
         hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, DrawingView::square(10, 10, 50, 40), OdGeDoubleArray());
         hatch->appendLoop(OdDbHatch::kPolyline, DrawingView::square(20, 20, 30, 30), OdGeDoubleArray());
         hatch->setPattern(OdDbHatch::kPreDefined, L"SOLID");
         t.add(hatch.get());
       },
       {{15, 15}, {45, 35}, {35, 25}},
       {{25, 25}, {60, 25}}},
      {"the lines of a hatch pattern",
       [](DrawingView& t) {
         OdDbHatchPtr hatch = OdDbHatch::createObject();
         hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, DrawingView::square(60, 12, 90, 38), OdGeDoubleArray());
         hatch->setPattern(OdDbHatch::kUserDefined, L"_USER");
         hatch->setPatternSpace(5.0);
         t.add(hatch.get());
       },
       {{75, 20}, {65, 30}},
       {{75, 22.5}, {75, 42}}},
      {"a face without its top edge",
       [](DrawingView& t) {
         OdDbFacePtr face = OdDbFace::createObject();
         face->setVertexAt(0, OdGePoint3d(10, 10, 0));
         face->setVertexAt(1, OdGePoint3d(40, 10, 0));
         face->setVertexAt(2, OdGePoint3d(40, 40, 0));
         face->setVertexAt(3, OdGePoint3d(10, 40, 0));
         face->makeEdgeInvisibleAt(2);
         t.add(face.get());
       },
       {{25, 10}, {40, 25}, {10, 25}},
       {{25, 40}, {25, 25}}},
      {"a wipeout over a line",
       [](DrawingView& t) {
         t.line(10, 25, 90, 25);
         OdDbWipeoutPtr wipeout = OdDbWipeout::createObject();
         wipeout->setOrientation(OdGePoint3d(40, 15, 0), OdGeVector3d(20, 0, 0), OdGeVector3d(0, 20, 0));
         t.add(wipeout.get());
       },
       {{20, 25}, {80, 25}},
       {{50, 25}}},
      {"the frame of an embedded object",
       [](DrawingView& t) {
         OdDbOle2FramePtr frame = OdDbOle2Frame::createObject();
         frame->setPosition(OdRectangle3d{OdGePoint3d(20, 40, 0), OdGePoint3d(80, 40, 0), OdGePoint3d(20, 10, 0),
                                          OdGePoint3d(80, 10, 0)});
         t.add(frame.get());
       },
       {{50, 40}, {20, 25}, {80, 25}},
       {{50, 25}}},
      {"an image whose picture does not load",
       [](DrawingView& t) {
         OdDbRasterImagePtr image = OdDbRasterImage::createObject();
         image->setOrientation(OdGePoint3d(20, 10, 0), OdGeVector3d(60, 0, 0), OdGeVector3d(0, 30, 0));
         image->setDisplayOpt(OdDbRasterImage::kShow, true);
         t.add(image.get());
       },
       {{50, 40}, {20, 25}, {80, 25}},
       {{50, 25}}},
  };
  return cases;
}
} // namespace

TEST_F(DrawingView, DrawsEveryKindFromItsDisplayGeometryAsThePainterDoes)
{
  for (const KindCase& c : kindCases())
  {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.build(*this);
    view.Regenerate();
    for (const OdGePoint2d& p : c.ink)
      EXPECT_TRUE(inkAt(p.x, p.y)) << "no ink at " << p.x << ", " << p.y;
    for (const OdGePoint2d& p : c.clear)
      EXPECT_FALSE(inkAt(p.x, p.y)) << "ink at " << p.x << ", " << p.y;
    const QImage drawn = view.Frame().copy();
    const QImage expected = painted();
    EXPECT_GT(inked(drawn), 20);
    EXPECT_LE(std::max(unmatched(drawn, expected), unmatched(expected, drawn)), 6);
    // Made again for a pixel size four times larger and back: the same picture.
    zoomBy(0.25);
    view.Frame();
    zoomBy(4.0);
    EXPECT_LE(std::max(unmatched(view.Frame(), expected), unmatched(expected, view.Frame())), 6);
  }
}

// ByBlock inside a reference takes the reference's colour; a change to the
// block's contents shows in every reference of it.
TEST_F(DrawingView, BlockReferencesFollowTheirBlock)
{
  OdDbBlockTableRecordPtr block = newBlock(L"Mark");
  const OdDbObjectId inside = lineIn(block.get(), 0, 0, 10, 0);
  OdDbEntityPtr(inside.safeOpenObject(OdDb::kForWrite))->setColorIndex(0); // ByBlock
  OdDbBlockReferencePtr red = reference(block->objectId(), 10, 10, 1.0, 0.0);
  red->setColorIndex(1);
  add(red.get());
  OdDbBlockReferencePtr plain = reference(block->objectId(), 10, 40, 1.0, 0.0);
  add(plain.get());
  block.release();
  red.release();
  plain.release();

  const QRgb byRed = inkColourAt(15, 10), byDefault = inkColourAt(15, 40);
  EXPECT_GT(qRed(byRed), 100);
  EXPECT_EQ(qGreen(byRed), 0);
  EXPECT_GT(qGreen(byDefault), 100);
  EXPECT_EQ(qRed(byDefault), qGreen(byDefault));
  EXPECT_FALSE(inkAt(10, 20));

  const int regenerations = view.Regenerations();
  OdDbLinePtr(OdDbLine::cast(inside.safeOpenObject(OdDb::kForWrite)))->setEndPoint(OdGePoint3d(0, 8, 0));
  EXPECT_TRUE(inkAt(10, 16));
  EXPECT_EQ(view.Regenerations(), regenerations); // the references made again, not the drawing
  EXPECT_TRUE(inkAt(10, 46));
  EXPECT_FALSE(inkAt(18, 10));
  EXPECT_FALSE(inkAt(18, 40));
}

// A reference shows its attributes (where they were placed, in its colour
// for ByBlock) and not the attribute definitions of its block.
TEST_F(DrawingView, BlockReferencesShowTheirAttributes)
{
  OdDbBlockTableRecordPtr block = newBlock(L"Tagged");
  lineIn(block.get(), 0, 0, 10, 0);
  OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
  definition->setLayer(db->getLayerZeroId());
  definition->setTag(L"NAME");
  definition->setTextString(L"DEF");
  definition->setPosition(OdGePoint3d(0, 10, 0));
  definition->setHeight(8.0);
  block->appendOdDbEntity(definition.get());
  OdDbBlockReferencePtr placed = reference(block->objectId(), 20, 10, 1.0, 0.0);
  add(placed.get());
  OdDbAttributePtr attribute = OdDbAttribute::createObject();
  attribute->setLayer(db->getLayerZeroId());
  attribute->setTag(L"NAME");
  attribute->setTextString(L"HH");
  attribute->setPosition(OdGePoint3d(60, 20, 0));
  attribute->setHeight(10.0);
  placed->appendAttribute(attribute.get());
  block.release();
  definition.release();
  placed.release();
  attribute.release();

  EXPECT_TRUE(inkAt(25, 10));
  EXPECT_GT(inkIn(60, 20, 80, 30), 20) << "the attribute";
  EXPECT_EQ(inkIn(19, 19, 45, 30), 0) << "the definition";
  EXPECT_LE(std::max(unmatched(view.Frame(), painted()), unmatched(painted(), view.Frame())), 6);
}

namespace
{
// The columns of a frame between the first and the last inked column of the
// rows from top to bottom, and the widest run of empty columns inside them.
struct InkSpan
{
  int first = -1, last = -1, widestGap = 0;
};
InkSpan inkSpan(const QImage& image, int top, int bottom)
{
  InkSpan span;
  int gap = 0;
  for (int x = 0; x < image.width(); ++x)
  {
    bool ink = false;
    for (int y = std::max(top, 0); y < std::min(bottom, image.height()) && !ink; ++y)
      ink = image.pixel(x, y) != qRgb(0, 0, 0);
    if (!ink)
    {
      ++gap;
      continue;
    }
    if (span.first >= 0)
      span.widestGap = std::max(span.widestGap, gap);
    else
      span.first = x;
    span.last = x;
    gap = 0;
  }
  return span;
}
} // namespace

// A run of blanks inside a paragraph keeps its width on the screen and in the
// immediate picture: five blanks are five times as wide as one.
TEST_F(DrawingView, ARunOfBlanksInAParagraphKeepsItsWidth)
{
  auto gapOf = [&](const wchar_t* contents, bool frame) {
    SetUp();
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setLocation(OdGePoint3d(5, 40, 0));
    text->setTextHeight(5.0);
    text->setWidth(90.0);
    text->setContents(contents);
    add(text.get());
    const QImage image = frame ? view.Frame().copy() : painted();
    return inkSpan(image, 18, 32).widestGap;
  };
  for (bool frame : {true, false})
  {
    SCOPED_TRACE(frame ? "the screen's frame" : "the immediate picture");
    const int one = gapOf(L"aaa bbb", frame);
    const int five = gapOf(L"aaa     bbb", frame);
    const int code = gapOf(L"\\fArial|b0|i0;aaa     bbb", frame);
    ASSERT_GT(one, 0);
    EXPECT_GT(five, one + 3 * (one - 2)) << one << " " << five;
    EXPECT_GT(code, one + 3 * (one - 2)) << one << " " << code;
  }
}
