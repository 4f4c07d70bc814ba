// What the dimension commands compute from the points and objects given:
// the measurements of the dimensions they make, the direction a linear
// dimension takes from its location, the chains, the ordinate datum, the
// alignment of ALIGN and the properties MATCHPROP gives.
#include "KrAlignPlan.h"
#include "KrDimensionGeometry.h"
#include "KrPropertyMatch.h"

#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbHeaderVars.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbText.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.14159265358979323846;

OdGePoint3d P(double x, double y, double z = 0.0) { return OdGePoint3d(x, y, z); }

double degrees(double radians) { return radians * 180.0 / kPi; }

struct MeasureCase
{
  // Printed with each failure, since the suite is instantiated without a name function and its
  // generated test names end in a plain index.
  const char* name;
  // Called inside the test body, so a maker that fails or gives null counts against its own case
  // and does not disturb the set-up of the table.
  std::function<OdDbDimensionPtr()> make;
  double expected; // drawing units, or degrees for angles
  bool angle;
};

class Measurement : public ::testing::TestWithParam<MeasureCase>
{
};

TEST_P(Measurement, IsWhatTheDimensionShows)
{
  const MeasureCase& c = GetParam();
  OdDbDimensionPtr dimension = c.make();
  // A maker can answer null, as it does for parallel lines, and the next line reads through the
  // pointer, so the test has to stop here.
  ASSERT_FALSE(dimension.isNull()) << c.name;
  // Angular dimensions measure in radians. They are turned into degrees so that the table can hold
  // round numbers such as 45 and 270.
  const double measured = c.angle ? degrees(dimension->measurement()) : dimension->measurement();
  EXPECT_NEAR(measured, c.expected, 1e-9) << c.name;
}

// Origins 100 apart across and 30 up: the location decides what is measured.
const MeasureCase kMeasureCases[] = {
    {"linear above the points measures across",
     [] { return OdDbDimensionPtr(KrMakeLinearDimension(P(0, 0), P(100, 30), P(50, 60), KrLinearAutoRotation(P(0, 0), P(100, 30), P(50, 60)))); },
     100.0, false},
    {"linear beside the points measures up",
     [] { return OdDbDimensionPtr(KrMakeLinearDimension(P(0, 0), P(100, 30), P(140, 10), KrLinearAutoRotation(P(0, 0), P(100, 30), P(140, 10)))); },
     30.0, false},
    {"linear rotated 45 degrees",
     [] { return OdDbDimensionPtr(KrMakeLinearDimension(P(0, 0), P(10, 0), P(0, 20), kPi / 4.0)); },
     10.0 / std::sqrt(2.0), false},
    {"aligned along the points",
     [] { return OdDbDimensionPtr(KrMakeAlignedDimension(P(0, 0), P(30, 40), P(-10, 10))); }, 50.0, false},
    {"radius toward the location",
     [] { return OdDbDimensionPtr(KrMakeRadialDimension(P(5, 5), 12.5, P(30, 5))); }, 12.5, false},
    {"radius with the location at the centre",
     [] { return OdDbDimensionPtr(KrMakeRadialDimension(P(5, 5), 7.0, P(5, 5))); }, 7.0, false},
    {"diameter", [] { return OdDbDimensionPtr(KrMakeDiametricDimension(P(0, 0), 20.0, P(10, 40))); }, 40.0, false},
    {"angle between lines, location in the narrow quarter",
     [] { return OdDbDimensionPtr(KrMakeLinesAngularDimension(P(0, 0), P(10, 0), P(0, 0), P(10, 10), P(8, 3))); },
     45.0, true},
    {"angle between lines, location in the wide quarter",
     [] { return OdDbDimensionPtr(KrMakeLinesAngularDimension(P(0, 0), P(10, 0), P(0, 0), P(10, 10), P(-3, 8))); },
     135.0, true},
    {"angle between lines that do not meet",
     [] { return OdDbDimensionPtr(KrMakeLinesAngularDimension(P(1, 0), P(10, 0), P(0, 1), P(0, 10), P(5, 5))); },
     90.0, true},
    {"angle by three points",
     [] { return OdDbDimensionPtr(KrMakePointsAngularDimension(P(0, 0), P(10, 0), P(0, 10), P(3, 3))); }, 90.0,
     true},
    {"angle by three points, location on the far side",
     [] { return OdDbDimensionPtr(KrMakePointsAngularDimension(P(0, 0), P(10, 0), P(0, 10), P(-3, -3))); }, 270.0,
     true},
    {"ordinate X datum", [] { return OdDbDimensionPtr(KrMakeOrdinateDimension(P(0, 0), P(40, 25), P(40, 60), true)); },
     40.0, false},
    {"ordinate Y datum from a moved origin",
     [] { return OdDbDimensionPtr(KrMakeOrdinateDimension(P(10, 5), P(40, 25), P(70, 25), false)); }, 20.0, false},
};

// How the less plain numbers come about: (10,0) projected on a 45 degree direction is 10/sqrt(2),
// about 7.07. Between the lines at 0 and 45 degrees, the location (8,3) lies at about 21 degrees
// and picks the 45 degree quarter, while (-3,8) lies at about 111 degrees and picks the 135 beside
// it. With three points, a location at (-3,-3) takes the rest of the turn, 360 - 90 = 270. The Y
// ordinate counts from the moved origin, 25 - 5 = 20.
INSTANTIATE_TEST_SUITE_P(DimensionCommands, Measurement, ::testing::ValuesIn(kMeasureCases));

TEST(DimensionCommands, TheLinearLineStandsAtTheLocationSquareToTheSecondOrigin)
{
  // The coordinate along the dimension line comes from the second origin and the one across it
  // from the location: x = 100 from (100,30) and y = 60 from (50,60). Turned by 90 degrees the
  // roles swap, which gives x = 140 and y = 30.
  OdDbRotatedDimensionPtr horizontal = KrMakeLinearDimension(P(0, 0), P(100, 30), P(50, 60), 0.0);
  EXPECT_TRUE(horizontal->dimLinePoint().isEqualTo(P(100, 60)));
  OdDbRotatedDimensionPtr vertical = KrMakeLinearDimension(P(0, 0), P(100, 30), P(140, 10), kPi / 2.0);
  EXPECT_TRUE(vertical->dimLinePoint().isEqualTo(P(140, 30)));
}

TEST(DimensionCommands, ParallelLinesAndPointsOnTheVertexMakeNoAngle)
{
  // The second line runs from right to left, so lines of opposite direction must count as parallel
  // too.
  EXPECT_TRUE(KrMakeLinesAngularDimension(P(0, 0), P(10, 0), P(0, 5), P(-10, 5), P(5, 2)).isNull());
  // The first line has no length and therefore no direction to measure from.
  EXPECT_TRUE(KrMakeLinesAngularDimension(P(0, 0), P(0, 0), P(0, 0), P(5, 5), P(5, 2)).isNull());
  // The first point lies on the vertex (1,1), so one leg of the angle has no direction.
  EXPECT_TRUE(KrMakePointsAngularDimension(P(1, 1), P(1, 1), P(5, 5), P(3, 2)).isNull());
}

// The longer component of the way from feature to leader end decides, whatever its sign. From
// (10,10) to (12,40) the leader goes 2 across and 30 up, so it shows X; to (40,12) it goes 30
// across and 2 up, so it shows Y. The last two cases run down and to the left.
TEST(DimensionCommands, TheOrdinateDatumFollowsTheLeader)
{
  struct Case
  {
    OdGePoint3d feature, end;
    bool x;
  } const cases[] = {{P(10, 10), P(12, 40), true}, {P(10, 10), P(40, 12), false}, {P(10, 10), P(10, -5), true},
                     {P(10, 10), P(-20, 10), false}};
  for (const Case& c : cases)
    EXPECT_EQ(KrOrdinateShowsX(c.feature, c.end), c.x) << c.end.x << "," << c.end.y;
}

// A horizontal dimension from (0,0) to (100,0), its line at y = 20.
TEST(DimensionCommands, ChainsGoOnFromTheLastDimension)
{
  OdDbRotatedDimensionPtr first = KrMakeLinearDimension(P(0, 0), P(100, 0), P(50, 20), 0.0);

  // A continued dimension starts at the second origin of the last one, (100,0), and keeps its line
  // at y = 20. The new origin lies 5 higher, but measured along the horizontal the result is still
  // 150 - 100 = 50.
  OdDbRotatedDimensionPtr continued = OdDbRotatedDimension::cast(KrMakeChainedDimension(first.get(), P(150, 5), false, 4.0));
  ASSERT_FALSE(continued.isNull());
  EXPECT_TRUE(continued->xLine1Point().isEqualTo(P(100, 0)));
  EXPECT_NEAR(continued->measurement(), 50.0, 1e-9);
  EXPECT_NEAR(continued->dimLinePoint().y, 20.0, 1e-9);

  // A baseline dimension starts at the first origin again, so it measures 150 - 0. Its line moves
  // away from the points by the step given as the last argument: 20 + 4 = 24.
  OdDbRotatedDimensionPtr baseline = OdDbRotatedDimension::cast(KrMakeChainedDimension(first.get(), P(150, 5), true, 4.0));
  ASSERT_FALSE(baseline.isNull());
  EXPECT_TRUE(baseline->xLine1Point().isEqualTo(P(0, 0)));
  EXPECT_NEAR(baseline->measurement(), 150.0, 1e-9);
  EXPECT_NEAR(baseline->dimLinePoint().y, 24.0, 1e-9);

  // Below its points a baseline steps down.
  OdDbRotatedDimensionPtr below = KrMakeLinearDimension(P(0, 0), P(100, 0), P(50, -20), 0.0);
  // The step follows the side on which the line stands: from y = -20 it goes to -24, not to -16.
  OdDbRotatedDimensionPtr lower = OdDbRotatedDimension::cast(KrMakeChainedDimension(below.get(), P(150, 0), true, 4.0));
  EXPECT_NEAR(lower->dimLinePoint().y, -24.0, 1e-9);

  // An origin square above the last one measures nothing.
  EXPECT_TRUE(KrMakeChainedDimension(first.get(), P(100, 50), false, 4.0).isNull());
  // A radius cannot be chained.
  EXPECT_TRUE(KrMakeChainedDimension(KrMakeRadialDimension(P(0, 0), 5, P(9, 0)).get(), P(1, 1), false, 4.0).isNull());
}

TEST(DimensionCommands, ChainedAnglesAndOrdinatesKeepTheirCentreAndDatum)
{
  // The legs point to 0 and 45 degrees and the location (8,3) lies between them, so this first
  // angle is 45 degrees.
  OdDb3PointAngularDimensionPtr angle = KrMakePointsAngularDimension(P(0, 0), P(10, 0), P(10, 10), P(8, 3));
  // Continuing takes the second leg, at 45 degrees, as the new first one; with the new point at 90
  // degrees the angle is 45.
  OdDbDimensionPtr next = KrMakeChainedDimension(angle.get(), P(0, 10), false, 4.0);
  ASSERT_FALSE(next.isNull());
  EXPECT_NEAR(degrees(next->measurement()), 45.0, 1e-9);
  EXPECT_TRUE(OdDb3PointAngularDimension::cast(next)->centerPoint().isEqualTo(P(0, 0)));
  // From the base the first leg at 0 degrees stays, so the same new point gives the full 90.
  OdDbDimensionPtr fromBase = KrMakeChainedDimension(angle.get(), P(0, 10), true, 4.0);
  EXPECT_NEAR(degrees(fromBase->measurement()), 90.0, 1e-9);

  OdDbOrdinateDimensionPtr ordinate = KrMakeOrdinateDimension(P(0, 0), P(40, 25), P(40, 60), true);
  // The new feature point supplies the value, 70 along X from the datum at (0,0). The leader end
  // keeps the y = 60 of the first dimension, which lines the ordinates up.
  OdDbOrdinateDimensionPtr second = OdDbOrdinateDimension::cast(KrMakeChainedDimension(ordinate.get(), P(70, 10), false, 4.0));
  ASSERT_FALSE(second.isNull());
  EXPECT_TRUE(second->isUsingXAxis());
  EXPECT_NEAR(second->measurement(), 70.0, 1e-9);
  EXPECT_NEAR(second->leaderEndPoint().y, 60.0, 1e-9);
}

TEST(DimensionCommands, AnObjectGivesItsEndsOrTheNearestPolylineSegment)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(P(1, 2));
  line->setEndPoint(P(5, 2));
  OdGePoint3d a, b;
  // The pick point does not matter for a line: its own start and end come back, in that order.
  ASSERT_TRUE(KrSpanOf(line.get(), P(3, 2), a, b));
  EXPECT_TRUE(a.isEqualTo(P(1, 2)) && b.isEqualTo(P(5, 2)));

  OdDbPolylinePtr square = OdDbPolyline::createObject();
  const OdGePoint2d corners[] = {OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 10), OdGePoint2d(0, 10)};
  for (unsigned int i = 0; i < 4; ++i)
    square->addVertexAt(i, corners[i]);
  square->setClosed(true);
  // Each pick lies 0.1 or 0.2 off one side of the square, and that side must come back in drawing
  // direction. The closing side therefore starts at the last vertex (0,10) and ends at the first
  // (0,0).
  struct Case
  {
    OdGePoint3d pick, a, b;
  } const cases[] = {{P(5, 0.2), P(0, 0), P(10, 0)}, {P(9.9, 6), P(10, 0), P(10, 10)},
                     {P(0.1, 4), P(0, 10), P(0, 0)}}; // the closing segment
  for (const Case& c : cases)
  {
    ASSERT_TRUE(KrSpanOf(square.get(), c.pick, a, b));
    EXPECT_TRUE(a.isEqualTo(c.a) && b.isEqualTo(c.b)) << c.pick.x << "," << c.pick.y;
  }

  OdDbCirclePtr circle = OdDbCircle::createObject();
  // A circle has no span to give. The outputs a and b are not looked at after a refusal.
  EXPECT_FALSE(KrSpanOf(circle.get(), P(0, 0), a, b));
  OdGePoint3d center;
  double radius = 0.0;
  circle->setRadius(4.0);
  EXPECT_TRUE(KrCircleOf(circle.get(), center, radius));
  EXPECT_EQ(radius, 4.0);
  EXPECT_FALSE(KrCircleOf(line.get(), center, radius));
}

TEST(DimensionCommands, ALeaderNoteStandsOnTheSideTheLeaderRuns)
{
  // Starts as the opposite of what the first call has to answer, and the second call finds it true
  // and must clear it, so neither check can pass on a leftover value.
  bool right = false;
  // The gap of 1 is added to the leader's end in the direction of its run: 10 + 1 = 11 to the
  // right, -10 - 1 = -11 to the left. The height stays that of the end point.
  EXPECT_TRUE(KrLeaderTextLocation(P(0, 0), P(10, 10), 1.0, right).isEqualTo(P(11, 10)));
  EXPECT_TRUE(right);
  EXPECT_TRUE(KrLeaderTextLocation(P(0, 0), P(-10, 10), 1.0, right).isEqualTo(P(-11, 10)));
  EXPECT_FALSE(right);
}

// ---------------------------------------------------------------------------

struct AlignCase
{
  const char* name;
  // Paired by index: sources[i] is to go to destinations[i]. The number of pairs decides between
  // moving, turning and standing a plane up.
  std::vector<OdGePoint3d> sources, destinations;
  bool scale;
  // A point and where it lands.
  OdGePoint3d probe, landed;
};

TEST(Align, PairsOfPointsPlaceTheObjects)
{
  // With two pairs the direction +X is turned to +Y and (0,0) goes to (5,5). The probe 10 along X
  // then lands 10 above, at (5,15). With scaling the factor is 2/10, the ratio of the two
  // distances, so it lands 2 above, at (5,7). In the last case the Y axis becomes the Z axis,
  // which takes (0,2,0) to (0,0,2).
  const AlignCase cases[] = {
      {"one pair moves", {P(1, 1)}, {P(4, 5)}, false, P(2, 2), P(5, 6)},
      {"two pairs turn about the first destination", {P(0, 0), P(10, 0)}, {P(5, 5), P(5, 7)}, false, P(10, 0),
       P(5, 15)},
      {"two pairs with scale", {P(0, 0), P(10, 0)}, {P(5, 5), P(5, 7)}, true, P(10, 0), P(5, 7)},
      {"three pairs stand the plane up",
       {P(0, 0, 0), P(1, 0, 0), P(0, 1, 0)},
       {P(0, 0, 0), P(1, 0, 0), P(0, 0, 1)},
       false,
       P(0, 2, 0),
       P(0, 0, 2)},
  };
  for (const AlignCase& c : cases)
  {
    OdGeMatrix3d m;
    ASSERT_TRUE(KrAlignTransform(c.sources, c.destinations, c.scale, m)) << c.name;
    OdGePoint3d p = c.probe;
    p.transformBy(m);
    EXPECT_TRUE(p.isEqualTo(c.landed, OdGeTol(1e-9))) << c.name << ": " << p.x << "," << p.y << "," << p.z;
    // The first pair is the base of the transform: its source lands exactly on its destination in
    // each case, scaled or not.
    OdGePoint3d first = c.sources[0];
    first.transformBy(m);
    EXPECT_TRUE(first.isEqualTo(c.destinations[0], OdGeTol(1e-9))) << c.name;
  }
}

TEST(Align, CoincidentOrCollinearPointsAreRefused)
{
  OdGeMatrix3d m;
  // Refused in turn: no pairs at all, unequal numbers of points, two equal sources, two equal
  // destinations, and three sources on one line, which span no plane.
  EXPECT_FALSE(KrAlignTransform({}, {}, false, m));
  EXPECT_FALSE(KrAlignTransform({P(0, 0)}, {P(0, 0), P(1, 1)}, false, m));
  EXPECT_FALSE(KrAlignTransform({P(2, 2), P(2, 2)}, {P(0, 0), P(1, 1)}, false, m));
  EXPECT_FALSE(KrAlignTransform({P(0, 0), P(1, 1)}, {P(3, 3), P(3, 3)}, true, m));
  EXPECT_FALSE(KrAlignTransform({P(0, 0), P(1, 0), P(2, 0)}, {P(0, 0), P(1, 0), P(0, 1)}, false, m));
}

// ---------------------------------------------------------------------------

class MatchProperties : public ::testing::Test
{
protected:
  void SetUp() override
  {
    odDbRegisterHeaderVars();
    database = OdDbDatabase::createObject();
    database->createDefaultSymbolTables();
    // A record needs its name before it goes into the table. The id that add returns is what the
    // tests compare with.
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::createObject();
    layer->setName(OdString(L"Walls"));
    layerId = OdDbLayerTable::cast(database->getLayerTableId().openObject(OdDb::kForWrite))->add(layer.get());
  }

  OdDbDatabasePtr database;
  OdDbObjectId layerId;
};

TEST_F(MatchProperties, TheSettingsChooseWhatIsTaken)
{
  OdDbLinePtr source = OdDbLine::createObject();
  source->setDatabaseDefaults(database.get());
  source->setColorIndex(1);
  source->setLayer(layerId);
  source->setLinetypeScale(2.5);
  source->setThickness(3.0);

  // The target is a circle while the source is a line, so the properties matched here are those
  // that both kinds of entity have.
  OdDbCirclePtr all = OdDbCircle::createObject();
  all->setDatabaseDefaults(database.get());
  KrMatchProperties(source.get(), all.get(), CKrMatchSettings());
  EXPECT_EQ(all->colorIndex(), 1);
  EXPECT_EQ(all->layerId(), layerId);
  EXPECT_EQ(all->linetypeScale(), 2.5);
  EXPECT_EQ(all->thickness(), 3.0);

  CKrMatchSettings noColorNoLayer;
  // Just these two settings are switched off. The linetype scale checked at the end shows that the
  // others still work.
  noColorNoLayer.color = noColorNoLayer.layer = false;
  OdDbCirclePtr some = OdDbCircle::createObject();
  some->setDatabaseDefaults(database.get());
  // The target's own values are read before the match, so the test does not depend on what the
  // database defaults are.
  const OdInt16 color = some->colorIndex();
  const OdDbObjectId layer = some->layerId();
  KrMatchProperties(source.get(), some.get(), noColorNoLayer);
  EXPECT_EQ(some->colorIndex(), color);
  EXPECT_EQ(some->layerId(), layer);
  EXPECT_EQ(some->linetypeScale(), 2.5);
}

TEST_F(MatchProperties, TextsTakeTheHeightOnlyFromTexts)
{
  OdDbTextPtr source = OdDbText::createObject();
  source->setDatabaseDefaults(database.get());
  source->setHeight(7.0);
  OdDbTextPtr text = OdDbText::createObject();
  text->setDatabaseDefaults(database.get());
  text->setHeight(1.0);
  KrMatchProperties(source.get(), text.get(), CKrMatchSettings());
  EXPECT_EQ(text->height(), 7.0);

  OdDbLinePtr line = OdDbLine::createObject();
  line->setDatabaseDefaults(database.get());
  // The first match left the height at 7, so it is put back to 1. A line has no text height to
  // give, and the 1 has to survive.
  text->setHeight(1.0);
  KrMatchProperties(line.get(), text.get(), CKrMatchSettings());
  EXPECT_EQ(text->height(), 1.0);
}
} // namespace
