// Wide polyline segments meet at their corners in mitres: whole however
// sharp the turn, but for segments that turn back on themselves.
#include "kinds/KrWidePolyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

TEST(WidePolyline, SegmentsMeetInWholeMitres)
{
  const double degree = 3.14159265358979323846 / 180.0;
  const struct
  {
    double angle; // between the two segments at the corner, degrees
    double reach; // of the outline from the corner, in widths
  } cases[] = {
      {90.0, 0.5 / std::sin(45.0 * degree)},
      {20.0, 0.5 / std::sin(10.0 * degree)},
      {5.0, 0.5 / std::sin(2.5 * degree)},
      // Turned back within two degrees: the ends stay square.
      {1.0, 0.5},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.angle);
    KrKinds::PlanePolyline polyline;
    const OdGePoint2d corner(100.0, 0.0);
    const OdGePoint2d last = corner + OdGeVector2d(-std::cos(c.angle * degree), std::sin(c.angle * degree)) * 100.0;
    for (const OdGePoint2d& point : {OdGePoint2d(0.0, 0.0), corner, last})
    {
      KrKinds::PlaneVertex vertex;
      vertex.point = point;
      vertex.start = vertex.end = 1.0;
      polyline.vertices.push_back(vertex);
    }
    std::vector<std::vector<OdGePoint3d>> filled, thin;
    polyline.outlines(0.01, filled, thin);
    ASSERT_EQ(filled.size(), 2u);
    // The first segment's outline at its corner end (its start is far off).
    double reach = 0.0;
    for (const OdGePoint3d& point : filled[0])
      if (point.distanceTo(OdGePoint3d(corner.x, corner.y, 0.0)) < 50.0)
        reach = std::max(reach, point.distanceTo(OdGePoint3d(corner.x, corner.y, 0.0)));
    EXPECT_NEAR(reach, c.reach, 1e-6);
  }
}
