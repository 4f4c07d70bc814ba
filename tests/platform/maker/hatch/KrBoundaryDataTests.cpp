// Boundary records: equality by vertices and bulges within 1e-10, and copies
// that own their own edge curves.
#include <maker/KrBoundaryData.h>

#include <kit/GeLineSeg2d.h>

#include <gtest/gtest.h>

namespace
{
// Checks when two boundary records count as equal and that a copied record does not depend on its
// source. The helper builds a one-loop record whose second vertex can be shifted in x and given a
// bulge, so a test can vary one value at a time.
CKrBoundaryData square(double shift, double bulge)
{
  CKrBoundaryData data;
  OdGePoint2dArray vertices = {OdGePoint2d(0, 0), OdGePoint2d(1 + shift, 0), OdGePoint2d(1, 1), OdGePoint2d(0, 1)};
  OdGeDoubleArray bulges = {0, bulge, 0, 0};
  data.AddPolylineLoop(vertices, bulges, OdDbObjectIdArray());
  return data;
}
} // namespace

TEST(BoundaryData, EqualWithinTheTolerance)
{
  struct Row
  {
    const char* name;
    double shift, bulge;
    bool equal;
  };
  // The values lie on both sides of the 1e-10 tolerance: 5e-11 is half of it, 1e-9 ten times it.
  const Row rows[] = {
      {"same", 0, 0, true},
      {"vertexWithinTolerance", 5e-11, 0, true},
      {"vertexMoved", 1e-9, 0, false},
      {"bulgeWithinTolerance", 0, 5e-11, true},
      {"bulgeChanged", 0, 1e-9, false},
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.equal, square(0, 0) == square(row.shift, row.bulge)) << row.name;
  // The first loop matches the plain square, so only the extra loop can make the records differ.
  CKrBoundaryData twoLoops = square(0, 0);
  twoLoops.AddPolylineLoop({OdGePoint2d(0.2, 0.2), OdGePoint2d(0.4, 0.2), OdGePoint2d(0.3, 0.4)}, {0, 0, 0},
                           OdDbObjectIdArray());
  EXPECT_FALSE(square(0, 0) == twoLoops);
}

TEST(BoundaryData, CopiesOwnTheirCurves)
{
  CKrBoundaryData data;
  OdArray<OdGeCurve2d*> curves = {new OdGeLineSeg2d(OdGePoint2d(0, 0), OdGePoint2d(1, 0))};
  data.AddCurveLoop(curves, OdDbObjectIdArray());
  CKrBoundaryData copy(data);
  ASSERT_EQ(1u, copy.m_curves[0].size());
  EXPECT_NE(data.m_curves[0][0], copy.m_curves[0][0]);
  // Clearing the source first means the end point below can only come from a curve the copy holds
  // itself.
  data.Clear();
  OdGePoint2d end;
  EXPECT_TRUE(copy.m_curves[0][0]->hasEndPoint(end));
  EXPECT_DOUBLE_EQ(1.0, end.x);
  EXPECT_FALSE(copy.m_polylineFlags[0]);
}
