// What explode gives: a polyline's lines and arcs (bulges become arcs, widths
// go), and a block reference's entities placed by its position, scale and
// rotation, with the cases it refuses.
#include "support/Filing.h"

#include <kit/DbArc.h>
#include <kit/DbAttributeDefinition.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbHatch.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>

#include <cmath>
#include <string>
#include <vector>

namespace explode_parts
{
const double kPi = 3.14159265358979323846;

// A part as a row: a line (0, x1, y1, x2, y2), an arc (1, cx, cy, r, start,
// end), a circle (2, cx, cy, r), an attribute definition (3, x, y, height),
// a text (4, x, y, height).
typedef std::vector<double> Row;

// Turns a part into numbers that can be compared, with the kind first. Only x and y are kept, so a
// difference in z goes unseen.
Row rowOf(const OdRxObjectPtr& part)
{
  if (OdDbLine* l = dynamic_cast<OdDbLine*>(part.get()))
    return {0, l->startPoint().x, l->startPoint().y, l->endPoint().x, l->endPoint().y};
  if (OdDbArc* a = dynamic_cast<OdDbArc*>(part.get()))
    return {1, a->center().x, a->center().y, a->radius(), a->startAngle(), a->endAngle()};
  if (OdDbCircle* c = dynamic_cast<OdDbCircle*>(part.get()))
    return {2, c->center().x, c->center().y, c->radius()};
  // Must come before the test for text: an attribute definition is also a text and would be taken
  // for kind 4.
  if (OdDbAttributeDefinition* d = dynamic_cast<OdDbAttributeDefinition*>(part.get()))
    return {3, d->position().x, d->position().y, d->height()};
  if (OdDbText* t = dynamic_cast<OdDbText*>(part.get()))
    return {4, t->position().x, t->position().y, t->height()};
  // An unknown part, or a null one, gives a row of one value. That matches no expected row in
  // length, so it fails in expectRows.
  return {-1};
}

// Compares by position, so the order of the parts counts as well as their values. An ASSERT that
// fails here leaves only this helper, and the calling test goes on.
void expectRows(const std::vector<Row>& expected, const OdRxObjectPtrArray& parts)
{
  ASSERT_EQ(expected.size(), size_t(parts.size()));
  for (size_t i = 0; i < expected.size(); ++i)
  {
    const Row actual = rowOf(parts[unsigned(i)]);
    // Rows of unequal length must stop here, as the loop below indexes both by the same k.
    // Circles, definitions and texts have equal lengths and are told apart by value 0.
    ASSERT_EQ(expected[i].size(), actual.size()) << "part " << i;
    for (size_t k = 0; k < actual.size(); ++k)
      EXPECT_NEAR(actual[k], expected[i][k], 1e-9) << "part " << i << " value " << k;
  }
}

// The name becomes part of the test's name, so it may hold only letters and digits and must be
// unique in its suite. A width of 0 leaves the polyline's width unset.
struct PolylineCase
{
  const char* name;
  // A bulge belongs to the segment that starts at its vertex, so the last one of an open polyline
  // shapes nothing.
  std::vector<std::pair<OdGePoint2d, double>> vertices; // point, bulge
  bool closed;
  double width;
  std::vector<Row> parts;
};

class PolylineExplode : public ::testing::TestWithParam<PolylineCase>
{
};

TEST_P(PolylineExplode, GivesLinesAndArcsWithoutWidth)
{
  const PolylineCase& c = GetParam();
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  for (unsigned int i = 0; i < c.vertices.size(); ++i)
    p->addVertexAt(i, c.vertices[i].first, c.vertices[i].second);
  p->setClosed(c.closed);
  if (c.width > 0.0)
    p->setConstantWidth(c.width);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, p->explode(parts));
  // The rows have no place for a width; a wide polyline must give the same lines and arcs as a
  // thin one.
  expectRows(c.parts, parts);
}

// A bulge is the tangent of a quarter of the arc's angle, so a quarter circle has tan(kPi / 8).
// From (10, 0) clockwise to (0, 10) about (10, 10) the way runs from 270 down to 180 degrees, and
// the arc is expected from kPi to 3 * kPi / 2. The closed case has a fourth part, from the last
// vertex back to the first. A full turn as end angle is expected as 0, not 2 * kPi.
INSTANTIATE_TEST_SUITE_P(
    Cases, PolylineExplode,
    ::testing::Values(
        PolylineCase{"OpenLinesOnly", {{{0, 0}, 0}, {{10, 0}, 0}, {{10, 5}, 0}}, false, 0.0,
                     {{0, 0, 0, 10, 0}, {0, 10, 0, 10, 5}}},
        // A bulge of 1 is a half circle to the right of the way (counter-clockwise).
        PolylineCase{"HalfCircleCounterClockwise", {{{0, 0}, 1.0}, {{10, 0}, 0}}, false, 0.0,
                     {{1, 5, 0, 5, kPi, 0}}},
        // A negative bulge runs clockwise: the arc keeps counter-clockwise
        // angles from the end to the start.
        PolylineCase{"QuarterClockwise", {{{10, 0}, -std::tan(kPi / 8)}, {{0, 10}, 0}}, false, 0.0,
                     {{1, 10, 10, 10, kPi, 3 * kPi / 2}}},
        PolylineCase{"ClosedWithAWideArc",
                     {{{0, 0}, 0}, {{10, 0}, std::tan(kPi / 8)}, {{20, 10}, 0}, {{0, 10}, 0}}, true, 2.0,
                     {{0, 0, 0, 10, 0}, {1, 10, 10, 10, 3 * kPi / 2, 0}, {0, 20, 10, 0, 10}, {0, 0, 10, 0, 0}}}),
    [](const ::testing::TestParamInfo<PolylineCase>& info) { return std::string(info.param.name); });

// A block with its origin at (1, 1): a line, a circle and an attribute definition.
struct BlockExplode : ::testing::Test
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId blockId;

  void SetUp() override
  {
    db->createDefaultSymbolTables();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName(L"PART");
    block->setOrigin(OdGePoint3d(1, 1, 0));
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
    // The record joins the table first, so the entities below are appended to a block that is
    // already in the database.
    blockId = table->add(block);
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(1, 1, 0));
    line->setEndPoint(OdGePoint3d(3, 1, 0));
    block->appendOdDbEntity(line);
    OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(OdGePoint3d(1, 2, 0));
    circle->setRadius(0.5);
    block->appendOdDbEntity(circle);
    OdDbAttributeDefinitionPtr tag = OdDbAttributeDefinition::createObject();
    tag->setTag(L"NO");
    tag->setPosition(OdGePoint3d(2, 1, 0));
    tag->setHeight(0.25);
    block->appendOdDbEntity(tag);
  }

  // Gives a reference that is not in the database yet; the caller adds it before exploding.
  OdDbBlockReferencePtr reference(const OdGePoint3d& at, const OdGeScale3d& scale, double rotation)
  {
    OdDbBlockReferencePtr r = OdDbBlockReference::createObject();
    r->setBlockTableRecord(blockId);
    r->setPosition(at);
    r->setScaleFactors(scale);
    r->setRotation(rotation);
    OdDbAttributePtr value = OdDbAttribute::createObject();
    value->setTag(L"NO");
    value->setTextString(L"7");
    // The attribute is there to be left out: if explode gave it too, there would be a fourth part
    // and the count would not match.
    r->appendAttribute(value);
    return r;
  }
};

struct ReferenceCase
{
  const char* name;
  OdGePoint3d at;
  double scale;
  double rotation;
  std::vector<Row> parts;
};

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class ReferenceExplode : public BlockExplode, public ::testing::WithParamInterface<ReferenceCase>
{
};

TEST_P(ReferenceExplode, PlacesTheBlockEntitiesAndLeavesTheAttributesOut)
{
  const ReferenceCase& c = GetParam();
  // The single factor is used for all three axes, so circles stay circles in each of these cases.
  OdDbBlockReferencePtr r = reference(c.at, OdGeScale3d(c.scale), c.rotation);
  db->addOdDbObject(r);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, r->explode(parts));
  expectRows(c.parts, parts);
}

// In the turned case the line's end (3, 1) is (2, 0) from the origin, (4, 0) when scaled, (0, 4)
// when turned and (10, 24) when placed. The circle's centre goes the same way from (0, 1) over (0,
// 2) and (-2, 0) to (8, 20), and its radius doubles to 1. With the factor -1 the points change
// sides, but the radius and the height stay positive.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceExplode,
    ::testing::Values(ReferenceCase{"Moved", {10, 20, 0}, 1.0, 0.0,
                                    {{0, 10, 20, 12, 20}, {2, 10, 21, 0.5}, {3, 11, 20, 0.25}}},
                      ReferenceCase{"ScaledTwiceAndTurnedAQuarter", {10, 20, 0}, 2.0, kPi / 2,
                                    {{0, 10, 20, 10, 24}, {2, 8, 20, 1.0}, {3, 10, 22, 0.5}}},
                      ReferenceCase{"MirroredByANegativeScale", {0, 0, 0}, -1.0, 0.0,
                                    {{0, 0, 0, -2, 0}, {2, 0, -1, 0.5}, {3, -1, 0, 0.25}}}),
    [](const ::testing::TestParamInfo<ReferenceCase>& info) { return std::string(info.param.name); });

TEST_F(BlockExplode, UnevenScaleOfACircleAndUnexplodableBlocksGiveNoParts)
{
  // Twice the height at the same width would make the circle an ellipse.
  OdDbBlockReferencePtr uneven = reference(OdGePoint3d(), OdGeScale3d(1, 2, 1), 0.0);
  db->addOdDbObject(uneven);
  OdRxObjectPtrArray parts;
  EXPECT_NE(eOk, uneven->explode(parts));
  // The line stands before the circle in the block and could be placed, yet it must not be left in
  // the array when the whole is refused.
  EXPECT_TRUE(parts.isEmpty());

  // The flag belongs to the block and so holds for every reference to it. The next reference is
  // evenly scaled, which leaves the flag as the only ground for refusal.
  OdDbBlockTableRecord::cast(blockId.safeOpenObject(OdDb::kForWrite))->setExplodable(false);
  OdDbBlockReferencePtr plain = reference(OdGePoint3d(), OdGeScale3d(1.0), 0.0);
  db->addOdDbObject(plain);
  EXPECT_EQ(eNotApplicable, plain->explode(parts));
  EXPECT_TRUE(parts.isEmpty());
}

// A hatch's boundary: a polyline loop's segments, a line and an arc edge, and
// a whole-circle edge as two half circles.
TEST(HatchExplode, GivesTheBoundaryLoopsAsLinesAndArcs)
{
  OdDbHatchPtr hatch = OdDbHatch::createObject();
  OdGePoint2dArray square;
  for (const OdGePoint2d& p : {OdGePoint2d(0, 0), OdGePoint2d(4, 0), OdGePoint2d(4, 4), OdGePoint2d(0, 4)})
    square.push_back(p);
  OdGeDoubleArray bulges;
  // The second bulge shapes the side from (4, 0) to (4, 4): a half circle about (4, 2) with radius
  // 2, running from 270 to 90 degrees.
  for (double b : {0.0, 1.0, 0.0, 0.0})
    bulges.push_back(b);
  hatch->appendLoop(OdDbHatch::kExternal, square, bulges);
  OdDbHatch::EdgeArray edges;
  OdGeLineSeg2d line(OdGePoint2d(10, 0), OdGePoint2d(20, 0));
  OdGeCircArc2d arc(OdGePoint2d(15, 0), 5, 0, kPi);
  // The array holds the addresses of these local curves, so they must still exist when appendLoop
  // is called.
  edges.push_back(&line);
  edges.push_back(&arc);
  hatch->appendLoop(OdDbHatch::kDefault, edges);
  OdDbHatch::EdgeArray round;
  OdGeCircArc2d circle(OdGePoint2d(30, 0), 2, 0, 2 * kPi);
  round.push_back(&circle);
  hatch->appendLoop(OdDbHatch::kDefault, round);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, hatch->explode(parts));
  // The parts follow the order of the loops: four from the square, two from the edges and two from
  // the circle. The second half circle ends at 0, not at 2 * kPi.
  expectRows({{0, 0, 0, 4, 0},
              {1, 4, 2, 2, 3 * kPi / 2, kPi / 2},
              {0, 4, 4, 0, 4},
              {0, 0, 4, 0, 0},
              {0, 10, 0, 20, 0},
              {1, 15, 0, 5, 0, kPi},
              {1, 30, 0, 2, 0, kPi},
              {1, 30, 0, 2, kPi, 0}},
             parts);
  // A hatch without loops has nothing to give. The array still holds the earlier parts, so only
  // the code is checked.
  EXPECT_EQ(eNotApplicable, OdDbHatch::createObject()->explode(parts));
}

// The strings and the rows run in parallel, one of each for every line of the text.
struct MTextCase
{
  const char* name;
  const wchar_t* contents;
  OdDbMText::AttachmentPoint attachment;
  std::vector<std::wstring> texts;
  std::vector<Row> parts;
};

class MTextExplode : public ::testing::TestWithParam<MTextCase>
{
};

// Height 3 and spacing factor 1 (5 apart) at (0, 20).
TEST_P(MTextExplode, GivesOneTextPerLineWithoutFormatCodes)
{
  const MTextCase& c = GetParam();
  OdDbMTextPtr m = OdDbMText::createObject();
  m->setLocation(OdGePoint3d(0, 20, 0));
  m->setTextHeight(3.0);
  m->setAttachment(c.attachment);
  m->setContents(c.contents);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(eOk, m->explode(parts));
  // The count must match before the loop below indexes the parts by the expected lines.
  ASSERT_EQ(parts.size(), c.texts.size());
  for (size_t i = 0; i < c.texts.size(); ++i)
    EXPECT_EQ(std::wstring(OdDbText::cast(parts[unsigned(i)])->textString().c_str()), c.texts[i]) << "line " << i;
  expectRows(c.parts, parts);
}

// Top left puts the first baseline one height below the point, at 20 - 3 = 17, and the next 5
// lower at 12. Bottom left puts the last baseline on the point, at 20, and the one before it at
// 25. A single middle line sits half a height below, at 20 - 1.5 = 18.5. Font and underline codes
// vanish, a stack keeps its text as 1/2, and escaped braces and backslashes come out as plain
// characters.
INSTANTIATE_TEST_SUITE_P(
    Cases, MTextExplode,
    ::testing::Values(MTextCase{"TopLeftLines", L"One\\PTwo{\\fArial|b1;Three}", OdDbMText::kTopLeft,
                                {L"One", L"TwoThree"}, {{4, 0, 17, 3}, {4, 0, 12, 3}}},
                      MTextCase{"BottomLeftStacksAndEscapes", L"\\S1/2;\\P\\{a\\}\\~b\\\\", OdDbMText::kBottomLeft,
                                {L"1/2", L"{a} b\\"}, {{4, 0, 25, 3}, {4, 0, 20, 3}}},
                      MTextCase{"MiddleLeftSingleLine", L"\\LUnder\\l", OdDbMText::kMiddleLeft, {L"Under"},
                                {{4, 0, 18.5, 3}}}),
    [](const ::testing::TestParamInfo<MTextCase>& info) { return std::string(info.param.name); });
} // namespace explode_parts
