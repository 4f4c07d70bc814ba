// MOVE on a started hub while its second point is awaited: the prompt's
// trackers hold the command's preview, and drawing them draws the moved
// outline (a script's answers, taken at once, make no preview at all).
#include "KrStartedHub.h"
#include "TrackerImageContext.h"

#include <maker/KrDragPreview.h>
#include <maker/KrUserIOTracker.h>

#include <QImage>
#include <QPainter>
#include <QTimer>

namespace
{
class EditDrag : public KrStartedHub
{
protected:
  void SetUp() override
  {
    KrStartedHub::SetUp();
    ASSERT_NE(nullptr, newDrawing());
  }
  // The band of the waiting point prompt and the preview it carries.
  static CKrUserIOLineTracker* waitingBand(CKrDocument* document)
  {
    auto* io = dynamic_cast<CKrUserIOImpl*>(document->GetKrUserIO());
    if (io)
      for (CKrTracker* tracker : io->GetTrackers())
        if (auto* band = dynamic_cast<CKrUserIOLineTracker*>(tracker))
          return band;
    return nullptr;
  }
};

TEST_F(EditDrag, TheAwaitedSecondPointDrawsTheMovedOutline)
{
  macro(L"_LINE 0,0 100,0  ");
  bool found = false, madeBeforeDrawing = true, madeAfterDrawing = false;
  QImage image(300, 200, QImage::Format_RGB32);
  image.fill(Qt::black);
  QTimer::singleShot(0, [&] {
    CKrUserIOLineTracker* band = waitingBand(m_document);
    auto* preview = band ? dynamic_cast<CKrDragPreview*>(band->GetUserTracker()) : nullptr;
    if (preview)
    {
      found = true;
      madeBeforeDrawing = preview->OutlinesMade();
      preview->setValue(OdGePoint3d(50, 40, 0)); // 40 up from the base point
      QPainter painter(&image);
      TrackerImageContext context(painter);
      band->DrawTracker(&context, nullptr);
      madeAfterDrawing = preview->OutlinesMade();
    }
    cancel();
  });
  macro(L"_MOVE 50,0  50,0 ");
  ASSERT_TRUE(found) << "no preview among the waiting prompt's trackers";
  EXPECT_FALSE(madeBeforeDrawing);
  EXPECT_TRUE(madeAfterDrawing);
  // The dashed outline covers part of any run of a few pixels along it.
  auto litAlong = [&](int x0, int y) {
    for (int x = x0; x < x0 + 12; ++x)
      if (image.pixel(x, y) != qRgb(0, 0, 0))
        return true;
    return false;
  };
  EXPECT_TRUE(litAlong(20 + 20, 180 - 40)) << "the outline 40 units up";
  EXPECT_TRUE(litAlong(20 + 80, 180 - 40));
  EXPECT_FALSE(litAlong(20 + 10, 180)) << "nothing drawn where the line is";
}
} // namespace
