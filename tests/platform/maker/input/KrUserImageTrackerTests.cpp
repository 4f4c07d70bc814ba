// The image size of a user image tracker for the view it is drawn in, and
// its document forgotten when that document goes.
#include <maker/KrUserImageTracker.h>
#include <maker/KrViewImpl.h>

#include <kit/GeMatrix3d.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Device pixels of a 400 by 300 device showing the view.
class ViewContext : public CKrTrackerContext
{
public:
  // The context keeps only a reference, so the view has to be declared before it and outlive it,
  // as it does in the tests below.
  explicit ViewContext(const CKrViewImpl& view) : m_view(view) {}
  QPainter* Painter() override { return nullptr; }
  QPointF ToDevice(const OdGePoint3d& point) const override
  {
    // The matrix is asked for at every call, so a change to the view shows in the next point
    // converted.
    const OdGePoint3d p = m_view.WorldToDevice(400, 300) * point;
    return QPointF(p.x, p.y);
  }
  CKrInputPointManager* GetInputPointManager() override { return nullptr; }

private:
  const CKrViewImpl& m_view;
};

TEST(UserImageTracker, TheImageIsTheRectanglesPixelsWhenItStandsUprightInTheView)
{
  const double twist = 3.14159265358979323846 / 6;
  const struct
  {
    const char* name;
    OdGePoint3d first, second;
    // Neither vector need have unit length: up is normalised before use, and direction only sets
    // which side of the target the eye stands on.
    OdGeVector3d direction, up;
    int width, height;
  } cases[] = {
      // 4 pixels a unit.
      {"plan view", {0, 0, 0}, {125, 75, 0}, {0, 0, 1}, {0, 1, 0}, 500, 300},
      {"corners the other way round", {125, 75, 3}, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 500, 300},
      {"a side past 2048 pixels", {0, 0, 0}, {1250, 75, 0}, {0, 0, 1}, {0, 1, 0}, 2048, 300},
      {"a side under 10 pixels", {0, 0, 0}, {125, 2.25, 0}, {0, 0, 1}, {0, 1, 0}, -1, -1},
      {"a twisted view", {0, 0, 0}, {125, 75, 0}, {0, 0, 1}, {-std::sin(twist), std::cos(twist), 0}, -1, -1},
      {"a 3-D view", {0, 0, 0}, {125, 75, 0}, {1, -1, 1}, {-1, 1, 2}, -1, -1},
  };
  for (const auto& c : cases)
  {
    CKrViewImpl view;
    // The target is the middle of a field 100 by 75 units, so 400 / 100 = 300 / 75 = 4 pixels a
    // unit. A side of 2.25 units then comes to 9 pixels, just under the limit of 10, and one of
    // 1250 units to 5000, which is cut to 2048 while the height stays 300.
    view.setView(OdGePoint3d(50, 37.5, 0) + c.direction, OdGePoint3d(50, 37.5, 0), c.up.normal(), 100, 75);
    ViewContext context(view);
    CKrUserImageTracker tracker(nullptr);
    tracker.SetCorners(c.first, c.second);
    tracker.CalculateImageSize(&context, view);
    EXPECT_EQ(c.width, tracker.ImageWidth()) << c.name;
    EXPECT_EQ(c.height, tracker.ImageHeight()) << c.name;
  }
  // Without a document there is no view: no size.
  CKrUserImageTracker tracker(nullptr);
  // These corners gave 500 by 300 in the plan view above, so the -1 comes from the missing view
  // and not from the rectangle.
  tracker.SetCorners(OdGePoint3d(0, 0, 0), OdGePoint3d(125, 75, 0));
  CKrViewImpl view;
  ViewContext context(view);
  tracker.CalculateImageSize(&context);
  EXPECT_EQ(-1, tracker.ImageWidth());
}

TEST(UserImageTracker, ForgetsItsDocumentWhenItGoesAndOnlyThen)
{
  // No document exists at these addresses. They serve as two distinct values to compare, so the
  // test holds only while the tracker never reads through the pointer.
  auto* mine = reinterpret_cast<CKrDocument*>(0x10);
  auto* other = reinterpret_cast<CKrDocument*>(0x20);
  CKrUserImageTracker tracker(mine);
  tracker.SetAttached(true);
  // The other document goes first, while the tracker still has something to lose.
  tracker.DocumentToBeDestroyed(other);
  EXPECT_EQ(mine, tracker.GetDocument());
  EXPECT_TRUE(tracker.IsAttached());
  tracker.DocumentToBeDestroyed(mine);
  EXPECT_EQ(nullptr, tracker.GetDocument());
  EXPECT_FALSE(tracker.IsAttached());
}
} // namespace
