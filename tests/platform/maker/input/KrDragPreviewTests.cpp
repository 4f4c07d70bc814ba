// The preview of the editing commands: the transformation that a cursor
// point shows, and the outlines drawn where that transformation puts them.
#include "SelectionDrawing.h"
#include "TrackerImageContext.h"

#include <maker/KrDragPreview.h>

#include <QImage>
#include <QPainter>

#include <cmath>

namespace
{
class DragPreview : public SelectionDrawing
{
};

const double kPi = 3.14159265358979323846;

TEST_F(DragPreview, TheCursorChoosesTheTransformation)
{
  struct Case
  {
    const char* name;
    CKrDragPreview::Transform transform;
    OdGePoint3d cursor;
    OdGePoint3d from;
    OdGePoint3d to;
  } cases[] = {
      {"moved by the offset", CKrDragPreview::Translation(P(1, 1)), P(4, 5), P(10, 0), P(13, 4)},
      {"a quarter turn", CKrDragPreview::Rotation(P(0, 0), 0.0, false), P(0, 7), P(10, 0), P(0, 10)},
      {"turned about the base", CKrDragPreview::Rotation(P(5, 0), 0.0, false), P(0, 0), P(10, 0), P(0, 0)},
      // From ANGBASE 90 degrees a cursor straight up is no turn.
      {"from the angle base", CKrDragPreview::Rotation(P(0, 0), kPi / 2, false), P(0, 3), P(10, 0), P(10, 0)},
      // Clockwise, a cursor straight down is a quarter turn of the angle
      // prompt; the command turns counterclockwise by it.
      {"clockwise", CKrDragPreview::Rotation(P(0, 0), 0.0, true), P(0, -3), P(10, 0), P(0, 10)},
      {"cursor on the base turns nothing", CKrDragPreview::Rotation(P(2, 2), 0.0, false), P(2, 2), P(10, 0),
       P(10, 0)},
      {"scaled by the distance", CKrDragPreview::Scaling(P(1, 0)), P(1, 3), P(3, 0), P(7, 0)},
      {"cursor on the base scales nothing", CKrDragPreview::Scaling(P(1, 0)), P(1, 0), P(3, 0), P(3, 0)},
  };
  const std::vector<OdDbObjectId> ids{line(P(0, 0), P(10, 0))};
  for (const Case& c : cases)
  {
    CKrDragPreview preview(ids, c.transform);
    preview.setValue(c.cursor);
    const OdGePoint3d moved = OdGePoint3d(c.from).transformBy(preview.CurrentTransform());
    EXPECT_NEAR(moved.x, c.to.x, 1e-9) << c.name;
    EXPECT_NEAR(moved.y, c.to.y, 1e-9) << c.name;
  }
}

TEST_F(DragPreview, OutlinesAreDrawnWhereTheCursorPutsThem)
{
  const std::vector<OdDbObjectId> ids{line(P(0, 0), P(100, 0)), circle(P(50, 50), 10)};
  CKrDragPreview preview(ids, CKrDragPreview::Rotation(P(0, 0), 0.0, false));
  EXPECT_TRUE(preview.IsPreviewEnabled());
  EXPECT_FALSE(preview.OutlinesMade()) << "nothing is made before the first drawing";
  preview.setValue(P(0, 40)); // a quarter turn: the line stands on the y axis

  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::black);
  {
    QPainter painter(&image);
    TrackerImageContext context(painter);
    preview.Draw(&context);
  }
  // The dashed line covers part of any run of a few pixels along it.
  auto litAlong = [&](int x0, int y0, int dx, int dy) {
    for (int i = 0; i < 12; ++i)
      if (image.pixel(x0 + i * dx, y0 + i * dy) != qRgb(0, 0, 0))
        return true;
    return false;
  };
  EXPECT_TRUE(litAlong(20, 180 - 30, 0, -1)) << "the turned line on the y axis";
  EXPECT_FALSE(litAlong(20 + 60, 180, 1, 0)) << "nothing where the line was";
  // The circle turned about the origin: its centre at (-50, 50) is off the
  // image, so its right side at x = -40 too; nothing lit near (50, 50).
  EXPECT_FALSE(litAlong(20 + 40, 180 - 50, 1, 0));
  EXPECT_TRUE(preview.OutlinesMade());
  EXPECT_EQ(preview.ShownCount(), 2u);

  // Without a painter nothing is drawn and nothing breaks.
  class NoPainter : public CKrTrackerContext
  {
  public:
    QPainter* Painter() override { return nullptr; }
    QPointF ToDevice(const OdGePoint3d&) const override { return QPointF(); }
    CKrInputPointManager* GetInputPointManager() override { return nullptr; }
  } none;
  preview.Draw(&none);
  preview.Draw(nullptr);
}

TEST_F(DragPreview, ErasedAndLargeSelectionsShowWhatTheyCan)
{
  std::vector<OdDbObjectId> ids;
  ids.push_back(OdDbObjectId()); // no object behind it
  for (size_t i = 0; i < CKrDragPreview::kMaxShown + 5; ++i)
    ids.push_back(line(P(double(i), 0), P(double(i), 1)));
  CKrDragPreview preview(ids, CKrDragPreview::Translation(P(0, 0)));
  EXPECT_EQ(preview.ShownCount(), CKrDragPreview::kMaxShown - 1);
}
} // namespace
