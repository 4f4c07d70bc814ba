// What dimensions measure and draw: the block of each kind (extension lines
// at the definition points, the dimension line through its point, arrows
// at its ends, the text at the text position), rebuilding, explode,
// transforms and undo.
#include "support/Filing.h"

#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbArc.h>
#include <kit/DbArcDimension.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbSolid.h>

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.14159265358979323846;

// The pieces of a dimension's drawing.
struct Drawing
{
  // The pieces are sorted by what they are. Arcs and texts are kept through smart pointers so that
  // tests can look at them after the block is closed, while lines and arrow tips are copied out as
  // plain points.
  std::vector<std::pair<OdGePoint3d, OdGePoint3d>> lines;
  std::vector<OdGePoint3d> arrowTips;
  std::vector<OdDbArcPtr> arcs;
  std::vector<OdDbMTextPtr> texts;

  void add(const OdDbEntity* p)
  {
    // The smart pointer from the cast is gone after this condition; the raw pointer stays valid
    // because the caller holds the entity during the call.
    if (const OdDbLine* l = OdDbLine::cast(p).get())
      lines.push_back(std::make_pair(l->startPoint(), l->endPoint()));
    else if (const OdDbSolid* s = OdDbSolid::cast(p).get())
    {
      // An arrow is a solid whose first corner is its tip, so that corner alone is kept. Entities
      // of other types, such as block references, are ignored.
      OdGePoint3d tip;
      s->getPointAt(0, tip);
      arrowTips.push_back(tip);
    }
    else if (OdDbArc::cast(p).get())
      arcs.push_back(OdDbArc::cast(p));
    else if (OdDbMText::cast(p).get())
      texts.push_back(OdDbMText::cast(p));
  }

  bool hasLine(const OdGePoint3d& a, const OdGePoint3d& b) const
  {
    // A line matches in either direction, so the tests do not depend on which end was drawn first.
    for (const auto& l : lines)
      if ((l.first.distanceTo(a) < 1e-9 && l.second.distanceTo(b) < 1e-9) ||
          (l.first.distanceTo(b) < 1e-9 && l.second.distanceTo(a) < 1e-9))
        return true;
    return false;
  }

  // A dimension line from a to b with its text on it (DIMTAD 0): two pieces
  // along a to b, one from each end, that leave a gap between them.
  bool hasBrokenLine(const OdGePoint3d& a, const OdGePoint3d& b) const
  {
    // The unit vector from a to b, so a and b must be different points. Products with it give
    // distances along and across the line.
    const OdGeVector3d w = (b - a).normal();
    const double length = a.distanceTo(b);
    bool fromA = false, toB = false;
    for (const auto& l : lines)
    {
      // The length of the cross product with a unit vector is the distance from the line, so this
      // accepts pieces with both ends on it.
      const bool along = (l.first - a).crossProduct(w).length() < 1e-9 && (l.second - a).crossProduct(w).length() < 1e-9;
      // How far each end lies from a along the line. A piece may run either way, hence the min and
      // max below.
      const double s = (l.first - a).dotProduct(w), e = (l.second - a).dotProduct(w);
      if (!along || std::min(s, e) < -1e-9 || std::max(s, e) > length + 1e-9)
        continue;
      const bool whole = std::min(s, e) < 1e-9 && std::max(s, e) > length - 1e-9;
      fromA = fromA || (!whole && std::min(s, e) < 1e-9);
      toB = toB || (!whole && std::max(s, e) > length - 1e-9);
    }
    return fromA && toB;
  }

  bool hasTip(const OdGePoint3d& p) const
  {
    for (const OdGePoint3d& t : arrowTips)
      if (t.distanceTo(p) < 1e-9)
        return true;
    return false;
  }
};

// A drawing with a style of round sizes: arrows 1, extension offset 0.5
// and extension 1, text 2 high, two decimals, text on the dimension line.
struct DimensionTest : ::testing::Test
{
  // googletest builds a new fixture for each test, so no drawing or style change passes from one
  // test to the next.
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectId styleId;

  void SetUp() override
  {
    db->createDefaultSymbolTables();
    OdDbSymbolTablePtr table = OdDbSymbolTable::cast(db->getDimStyleTableId().safeOpenObject());
    styleId = table->getAt(L"Standard");
    // Without the style the setters below would have nothing to work on, so the set-up stops here.
    ASSERT_FALSE(styleId.isNull());
    OdDbDimStyleTableRecordPtr s = OdDbDimStyleTableRecord::cast(styleId.safeOpenObject(OdDb::kForWrite));
    s->setDimasz(1.0);
    // Extension lines start 0.5 from the definition point and run 1 past the dimension line. The
    // end points expected in the cases below come from these two numbers.
    s->setDimexo(0.5);
    s->setDimexe(1.0);
    s->setDimtxt(2.0);
    s->setDimgap(0.5);
    s->setDimtad(0);
    s->setDimdec(2);
    // Two decimals with zeros kept, so 10 is written as 10.00. DIMADEC 0 below gives angles no
    // decimals, as in 90%%d.
    s->setDimzin(0);
    s->setDimadec(0);
    // No centre marks, which would add lines of their own to the radial and diametric drawings.
    s->setDimcen(0.0);
    s->setDimtih(false);
  }

  OdDbObjectId add(OdDbDimension* p)
  {
    // The style is set before the dimension joins model space, so its block is drawn with the
    // sizes from SetUp. The caller's pointer stays open and can go on changing the dimension.
    p->setDimensionStyle(styleId);
    OdDbBlockTableRecordPtr ms = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    return ms->appendOdDbEntity(p);
  }

  Drawing drawingOf(const OdDbObjectId& dimId)
  {
    OdDbDimensionPtr d = OdDbDimension::cast(dimId.safeOpenObject());
    Drawing out;
    // The block is opened by its id, so the dimension must have been drawn before this is called.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(d->dimBlockId().safeOpenObject());
    // Goes through the block in its drawing order, so the lists in Drawing keep that order for
    // their kind.
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
      out.add(it->entity());
    return out;
  }
};

struct GeometryCase
{
  const char* name;
  std::function<OdDbDimensionPtr()> make;
  // In drawing units for lengths and in radians for angles, while text holds the same value as it
  // is displayed: kPi / 2 and 90%%d.
  double measurement;
  const wchar_t* text;
  // Looks at the geometry particular to the kind; what the cases have in common is checked in the
  // test itself.
  std::function<void(const Drawing&)> check;
};

OdGePoint3d P(double x, double y) { return OdGePoint3d(x, y, 0); }

// The ordinate of (6, 4) from the origin (1, 1), along X or Y.
OdDbDimensionPtr ordinate(const OdGePoint3d& leaderEnd, bool alongX)
{
  // From the origin (1, 1) the point (6, 4) measures 5 along X and 3 along Y. The leader starts
  // 0.5 from the point towards its end: at (6, 4.5) for an end at (6, 9), and at (6.5, 4) for one
  // at (12, 4).
  OdDbOrdinateDimensionPtr p = OdDbOrdinateDimension::createObject();
  p->setOrigin(P(1, 1));
  p->setDefiningPoint(P(6, 4));
  p->setLeaderEndPoint(leaderEnd);
  if (alongX)
    p->useXAxis();
  else
    p->useYAxis();
  return OdDbDimensionPtr(p);
}

const GeometryCase kGeometry[] = {
  {"horizontal rotated",
   [] {
     OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
     p->setXLine1Point(P(0, 0));
     p->setXLine2Point(P(10, 0));
     p->setDimLinePoint(P(5, 5));
     return OdDbDimensionPtr(p);
   },
   10.0, L"10.00",
   [](const Drawing& d) {
     // From 0 + 0.5 to 5 + 1: the offset at the definition point and the extension past the
     // dimension line at y = 5.
     EXPECT_TRUE(d.hasLine(P(0, 0.5), P(0, 6)));
     EXPECT_TRUE(d.hasLine(P(10, 0.5), P(10, 6)));
     EXPECT_TRUE(d.hasBrokenLine(P(0, 5), P(10, 5))) << "broken round the text on it";
     EXPECT_TRUE(d.hasTip(P(0, 5)) && d.hasTip(P(10, 5)));
     ASSERT_EQ(d.texts.size(), 1u);
     EXPECT_TRUE(pointsNear(d.texts[0]->location(), P(5, 5)));
   }},
  {"vertical rotated",
   [] {
     OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
     p->setXLine1Point(P(0, 0));
     p->setXLine2Point(P(3, 4));
     p->setDimLinePoint(P(7, 1));
     // Turned by 90 degrees the dimension measures the difference in y, which is 4, and not the
     // distance of 5 between the points.
     p->setRotation(kPi / 2);
     return OdDbDimensionPtr(p);
   },
   4.0, L"4.00",
   [](const Drawing& d) {
     EXPECT_TRUE(d.hasLine(P(0.5, 0), P(8, 0)));
     // The second extension line starts at its own point, at 3 + 0.5, and both end at 7 + 1.
     EXPECT_TRUE(d.hasLine(P(3.5, 4), P(8, 4)));
     EXPECT_TRUE(d.hasLine(P(7, 0), P(7, 4))) << "the text takes all of the line: it stays whole";
     EXPECT_TRUE(d.hasTip(P(7, 0)) && d.hasTip(P(7, 4)));
   }},
  {"aligned",
   [] {
     OdDbAlignedDimensionPtr p = OdDbAlignedDimension::createObject();
     p->setXLine1Point(P(0, 0));
     p->setXLine2Point(P(3, 4));
     p->setDimLinePoint(P(-4, 3));
     return OdDbDimensionPtr(p);
   },
   5.0, L"5.00",
   [](const Drawing& d) {
     // The points lie along (0.6, 0.8), so the extension lines run along (-0.8, 0.6). The
     // dimension line is 5 away: 0.5 along that direction is (-0.4, 0.3), and 5 + 1 is (-4.8,
     // 3.6).
     EXPECT_TRUE(d.hasLine(P(-0.4, 0.3), P(-4.8, 3.6)));
     // The second end is (3, 4) moved by the same (-4, 3), which gives (-1, 7). The text goes to
     // the middle of the line at (-2.5, 5).
     EXPECT_TRUE(d.hasLine(P(-4, 3), P(-1, 7)));
     EXPECT_TRUE(d.hasTip(P(-4, 3)) && d.hasTip(P(-1, 7)));
     ASSERT_EQ(d.texts.size(), 1u);
     EXPECT_TRUE(pointsNear(d.texts[0]->location(), P(-2.5, 5)));
   }},
  {"radial",
   [] {
     OdDbRadialDimensionPtr p = OdDbRadialDimension::createObject();
     p->setCenter(P(0, 0));
     p->setChordPoint(P(3, 4));
     return OdDbDimensionPtr(p);
   },
   5.0, L"R5.00",
   [](const Drawing& d) {
     EXPECT_TRUE(d.hasTip(P(3, 4)));
     ASSERT_EQ(d.texts.size(), 1u);
     // the leader runs from the chord point out to the text, along the radius
     EXPECT_TRUE(d.hasLine(P(3, 4), d.texts[0]->location()));
     const OdGeVector3d out = d.texts[0]->location() - P(3, 4);
     // (0.6, 0.8) is the direction of the radius. Two unit vectors have a product of 1 when they
     // point the same way, so the text must lie outside the circle and not towards its centre.
     EXPECT_NEAR(out.normal().dotProduct(OdGeVector3d(0.6, 0.8, 0)), 1.0, 1e-12);
   }},
  {"diametric",
   [] {
     OdDbDiametricDimensionPtr p = OdDbDiametricDimension::createObject();
     p->setChordPoint(P(3, 4));
     p->setFarChordPoint(P(-3, -4));
     return OdDbDimensionPtr(p);
   },
   10.0, L"%%c10.00",
   [](const Drawing& d) {
     EXPECT_TRUE(d.hasTip(P(3, 4)) && d.hasTip(P(-3, -4)));
     EXPECT_TRUE(d.hasLine(P(-3, -4), P(3, 4)));
   }},
  {"jogged radial",
   [] {
     OdDbRadialDimensionLargePtr p = OdDbRadialDimensionLarge::createObject();
     p->setCenter(P(0, 0));
     p->setChordPoint(P(6, 8));
     p->setOverrideCenter(P(2, 1));
     p->setJogPoint(P(3, 4));
     return OdDbDimensionPtr(p);
   },
   10.0, L"R10.00",
   [](const Drawing& d) {
     EXPECT_TRUE(d.hasLine(P(2, 1), P(3, 4)));
     EXPECT_TRUE(d.hasLine(P(3, 4), P(6, 8)));
     EXPECT_TRUE(d.hasTip(P(6, 8)));
   }},
  {"two-line angular",
   [] {
     OdDb2LineAngularDimensionPtr p = OdDb2LineAngularDimension::createObject();
     p->setXLine1Start(P(0, 0));
     p->setXLine1End(P(1, 0));
     // The second line starts at (0, 1), so the two do not touch. The vertex is where they meet
     // when extended, at (0, 0), and the arc point (2, 2) puts the arc at a radius of sqrt(8).
     p->setXLine2Start(P(0, 1));
     p->setXLine2End(P(0, 5));
     p->setArcPoint(P(2, 2));
     return OdDbDimensionPtr(p);
   },
   kPi / 2, L"90%%d",
   [](const Drawing& d) {
     const double r = std::sqrt(8.0);
     ASSERT_EQ(d.arcs.size(), 1u);
     EXPECT_TRUE(pointsNear(d.arcs[0]->center(), P(0, 0)));
     EXPECT_NEAR(d.arcs[0]->radius(), r, 1e-12);
     EXPECT_NEAR(d.arcs[0]->startAngle(), 0.0, 1e-12);
     EXPECT_NEAR(d.arcs[0]->endAngle(), kPi / 2, 1e-12);
     // line 1 ends before the arc: its extension line reaches past it
     EXPECT_TRUE(d.hasLine(P(1.5, 0), P(r + 1, 0)));
     EXPECT_TRUE(d.hasTip(P(r, 0)) && d.hasTip(P(0, r)));
     ASSERT_EQ(d.texts.size(), 1u);
     EXPECT_TRUE(pointsNear(d.texts[0]->location(), P(2, 2)));
   }},
  {"reflex three-point angular",
   [] {
     OdDb3PointAngularDimensionPtr p = OdDb3PointAngularDimension::createObject();
     p->setCenterPoint(P(0, 0));
     p->setXLine1Point(P(4, 0));
     p->setXLine2Point(P(0, 4));
     // The arc point picks the angle. (-3, -3) lies outside the 90 degrees between the two points,
     // so the dimension measures the other 270.
     p->setArcPoint(P(-3, -3));
     return OdDbDimensionPtr(p);
   },
   1.5 * kPi, L"270%%d",
   [](const Drawing& d) {
     ASSERT_EQ(d.arcs.size(), 1u);
     // Arcs run counterclockwise, so the large angle goes from 90 degrees round to 0, and the
     // start is greater than the end.
     EXPECT_NEAR(d.arcs[0]->startAngle(), kPi / 2, 1e-12);
     EXPECT_NEAR(d.arcs[0]->endAngle(), 0.0, 1e-12);
     const double r = std::sqrt(18.0);
     // The definition points are 4 from the centre and the arc has a radius of about 4.24. The
     // offset of 0.5 therefore starts these lines already outside the arc, at 4.5.
     EXPECT_TRUE(d.hasLine(P(4.5, 0), P(r + 1, 0)));
     EXPECT_TRUE(d.hasLine(P(0, 4.5), P(0, r + 1)));
   }},
  {"arc length",
   [] {
     OdDbArcDimensionPtr p = OdDbArcDimension::createObject();
     p->setCenterPoint(P(0, 0));
     p->setXLine1Point(P(5, 0));
     p->setXLine2Point(P(0, 5));
     // Moves the drawn arc out to a radius of sqrt(72), but the length is measured at the radius
     // of the definition points: 5 times kPi / 2 is 7.85. The expected text is split in two
     // literals because a hex escape takes in the hex digits after it, and the 7 would become part
     // of the character.
     p->setArcPoint(P(6, 6));
     return OdDbDimensionPtr(p);
   },
   2.5 * kPi, L"\x2312" L"7.85",
   [](const Drawing& d) {
     ASSERT_EQ(d.arcs.size(), 1u);
     EXPECT_NEAR(d.arcs[0]->radius(), std::sqrt(72.0), 1e-12);
     EXPECT_TRUE(d.hasLine(P(5.5, 0), P(std::sqrt(72.0) + 1, 0)));
   }},
  {"ordinate along X", [] { return ordinate(P(6, 9), true); }, 5.0, L"5.00",
   [](const Drawing& d) { EXPECT_TRUE(d.hasLine(P(6, 4.5), P(6, 9))); }},
  {"ordinate along Y", [] { return ordinate(P(12, 4), false); }, 3.0, L"3.00",
   [](const Drawing& d) { EXPECT_TRUE(d.hasLine(P(6.5, 4), P(12, 4))); }},
};

void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DimensionGeometry : public DimensionTest, public ::testing::WithParamInterface<GeometryCase>
{
};

TEST_P(DimensionGeometry, MeasuresAndDrawsItsBlock)
{
  const GeometryCase& c = GetParam();
  OdDbDimensionPtr p = c.make();
  // Measured before the dimension is in a drawing, so the value must come from its points alone.
  // The text is checked after add() because it depends on the style.
  EXPECT_NEAR(p->measurement(), c.measurement, 1e-12);
  const OdDbObjectId id = add(p);
  p->recomputeDimBlock(true);
  EXPECT_EQ(p->formattedMeasurement(), OdString(c.text));
  // Closed here and opened again below, so the checks see what the drawing holds.
  p.release();

  OdDbDimensionPtr d = OdDbDimension::cast(id.safeOpenObject());
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(d->dimBlockId().safeOpenObject());
  EXPECT_TRUE(block->isAnonymous());
  EXPECT_EQ(block->getName().left(2), OdString(L"*D"));
  EXPECT_EQ(d->dimBlockName(), block->getName());
  const Drawing drawing = drawingOf(id);
  // An assertion, because the lines below and several of the case checks use texts[0].
  ASSERT_EQ(drawing.texts.size(), 1u);
  EXPECT_EQ(drawing.texts[0]->contents(), OdString(c.text));
  EXPECT_EQ(drawing.texts[0]->textHeight(), 2.0);
  // the default text position is where the text went
  EXPECT_TRUE(pointsNear(drawing.texts[0]->location(), d->textPosition()));
  // Stays last: an ASSERT that fails inside the check returns from the lambda alone and would not
  // stop lines placed after it.
  c.check(drawing);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DimensionGeometry, ::testing::ValuesIn(kGeometry),
                         [](const ::testing::TestParamInfo<GeometryCase>& info) {
                           std::string n = info.param.name;
                           for (char& ch : n)
                             if (ch == ' ' || ch == '-')
                               ch = '_';
                           return n;
                         });

TEST_F(DimensionTest, RebuildsItsOwnBlockAndPutsTheTextWhereItIsSet)
{
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  p->setXLine1Point(P(0, 0));
  p->setXLine2Point(P(10, 0));
  p->setDimLinePoint(P(5, 5));
  const OdDbObjectId id = add(p);
  p->recomputeDimBlock();
  const OdDbObjectId blockId = p->dimBlockId();
  // Four lines at this point: two extension lines and the two pieces of the dimension line on
  // either side of the text.
  const size_t live = drawingOf(id).lines.size();
  p->setTextPosition(P(20, 8));
  // The <> stands for the measurement, so the text becomes "about 10.00".
  p->setDimensionText(L"about <>");
  p->recomputeDimBlock();
  // A rebuild fills the block the dimension already has, so anything that refers to its id stays
  // valid.
  EXPECT_EQ(p->dimBlockId(), blockId);
  p.release();
  const Drawing d = drawingOf(id);
  // The old entities are gone; the text moved off the line leaves it whole.
  EXPECT_EQ(d.lines.size() + 1, live);
  ASSERT_EQ(d.texts.size(), 1u);
  EXPECT_EQ(d.texts[0]->location(), P(20, 8));
  EXPECT_EQ(d.texts[0]->contents(), OdString(L"about 10.00"));

  // a second dimension gets a block of its own; a single space hides the text
  OdDbRotatedDimensionPtr q = OdDbRotatedDimension::createObject();
  q->setXLine1Point(P(0, 0));
  q->setXLine2Point(P(4, 0));
  q->setDimLinePoint(P(2, -3));
  q->setDimensionText(L" ");
  const OdDbObjectId id2 = add(q);
  q->recomputeDimBlock();
  EXPECT_NE(q->dimBlockId(), blockId);
  q.release();
  EXPECT_TRUE(drawingOf(id2).texts.empty());
}

TEST_F(DimensionTest, ChangedPointsRebuildTheBlockWhenTheDimensionCloses)
{
  OdDbAlignedDimensionPtr p = OdDbAlignedDimension::createObject();
  p->setXLine1Point(P(0, 0));
  p->setXLine2Point(P(10, 0));
  p->setDimLinePoint(P(0, 2));
  // made before it joins the drawing: the block comes when it is there
  p->recomputeDimBlock();
  // Outside a drawing there is no place for a block, so the call leaves the id null.
  EXPECT_TRUE(p->dimBlockId().isNull());
  const OdDbObjectId id = add(p);
  // Closing the dimension builds the block; nothing after add() asks for it.
  p.release();
  ASSERT_FALSE(OdDbDimension::cast(id.safeOpenObject())->dimBlockId().isNull());
  {
    // The inner scope closes w, and with it triggers the rebuild, before the drawing is looked at.
    OdDbAlignedDimensionPtr w = OdDbAlignedDimension::cast(id.safeOpenObject(OdDb::kForWrite));
    w->setXLine2Point(P(20, 0));
  }
  const Drawing d = drawingOf(id);
  EXPECT_TRUE(d.hasBrokenLine(P(0, 2), P(20, 2)));
  ASSERT_EQ(d.texts.size(), 1u);
  EXPECT_EQ(d.texts[0]->contents(), OdString(L"20.00"));
}

TEST_F(DimensionTest, ExplodesIntoItsDrawingInOrOutOfTheDrawing)
{
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  // The dimension is not added to the drawing in this test, but the style it refers to gives it
  // its sizes.
  p->setDimensionStyle(styleId);
  p->setXLine1Point(P(0, 0));
  p->setXLine2Point(P(10, 0));
  p->setDimLinePoint(P(5, 5));
  p->setColorIndex(5);
  // An override on this dimension; the shared style record is not changed.
  p->setDimclrt(2);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(p->explode(parts), eOk);
  Drawing d;
  for (const OdRxObjectPtr& part : parts)
  {
    OdDbEntityPtr e = OdDbEntity::cast(part);
    ASSERT_FALSE(e.isNull());
    // The parts belong to no database, so the caller may add them to one or drop them.
    EXPECT_FALSE(e->isDBRO());
    // the dimension's colour where the style says by block, the text's own colour
    EXPECT_EQ(e->colorIndex(), OdDbMText::cast(e).isNull() ? 5 : 2);
    d.add(e);
  }
  EXPECT_EQ(d.lines.size(), 4u) << "two extension lines, the dimension line in two";
  EXPECT_EQ(d.arrowTips.size(), 2u);
  EXPECT_EQ(d.texts.size(), 1u);
  OdGeExtents3d ext;
  ASSERT_EQ(p->getGeomExtents(ext), eOk);
  // The first extension line stands at x = 0, and its top is at 5 + 1 = 6, so the extents must
  // reach at least that far.
  EXPECT_LE(ext.minPoint().x, 0.0);
  EXPECT_GE(ext.maxPoint().y, 6.0);
}

TEST_F(DimensionTest, PutsTheTextAboveTheLineAndUsesArrowBlocks)
{
  OdDbBlockTableRecordPtr arrow = OdDbBlockTableRecord::createObject();
  // The block has no contents. The test looks at the references to it and not at what they show.
  arrow->setName(L"_Open");
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  const OdDbObjectId arrowId = blocks->add(arrow);
  // The block table is closed again because the rebuild further down adds the dimension's own
  // block to it.
  blocks.release();
  arrow.release();
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  p->setXLine1Point(P(0, 0));
  p->setXLine2Point(P(10, 0));
  p->setDimLinePoint(P(5, 5));
  const OdDbObjectId id = add(p);
  EXPECT_TRUE(pointsNear(p->textPosition(), P(5, 5))); // the default place, before any block
  // These three are set on the dimension itself and must win over the style, which still has the
  // text on the line.
  p->setDimtad(1);
  p->setDimblk(arrowId);
  p->setDimscale(2.0);
  p->recomputeDimBlock();
  p.release();
  OdDbDimensionPtr d = OdDbDimension::cast(id.safeOpenObject());
  // DIMGAP and half the text height above, both scaled by DIMSCALE
  EXPECT_TRUE(pointsNear(d->textPosition(), P(5, 5 + 2 * (0.5 + 1.0))));
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(d->dimBlockId().safeOpenObject());
  std::vector<OdDbBlockReferencePtr> refs;
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
  {
    OdDbBlockReferencePtr r = OdDbBlockReference::cast(it->entity());
    if (!r.isNull())
      refs.push_back(r);
  }
  ASSERT_EQ(refs.size(), 2u);
  for (const OdDbBlockReferencePtr& r : refs)
  {
    EXPECT_EQ(r->blockTableRecord(), arrowId);
    // The arrow size 1 times the DIMSCALE of 2.
    EXPECT_EQ(r->scaleFactors().sx, 2.0);
  }
  // the arrows point outwards: to -X at the first point, +X at the second
  EXPECT_TRUE(pointsNear(refs[0]->position(), P(0, 5)));
  EXPECT_NEAR(refs[0]->rotation(), kPi, 1e-12);
  EXPECT_TRUE(pointsNear(refs[1]->position(), P(10, 5)));
  EXPECT_NEAR(refs[1]->rotation(), 0.0, 1e-12);
}

TEST_F(DimensionTest, TakesTheDrawingsCurrentStyleAsItsDefault)
{
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  p->setDatabaseDefaults(db);
  EXPECT_EQ(p->dimensionStyle(), db->getDIMSTYLE());
  EXPECT_FALSE(p->dimensionStyle().isNull());
  // SetUp changed the Standard style to 2.0, and no override was set here, so the value must come
  // through the style.
  EXPECT_EQ(p->dimtxt(), 2.0);
  // the block comes with the drawing it is made for
  p->setXLine2Point(P(3, 0));
  // The dimension was not added to a block, but it knows its database from setDatabaseDefaults,
  // and that is enough to make the drawing block.
  p->recomputeDimBlock();
  EXPECT_FALSE(p->dimBlockId().isNull());
}

TEST_F(DimensionTest, ADimensionReadFromAFileKeepsTheBlockItCameWith)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(db, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrString(8, L"0");
  f->wrSubclassMarker(L"AcDbDimension");
  // The block table has no *D9, so the dimension has nothing but the name from the file to keep.
  f->wrString(2, L"*D9");
  f->wrPoint3d(10, P(5, 5));
  // 32 is type 0, rotated, which agrees with the second marker AcDbRotatedDimension below.
  f->wrInt16(70, 32);
  f->wrString(3, L"Standard");
  f->wrSubclassMarker(L"AcDbAlignedDimension");
  f->wrPoint3d(13, P(0, 0));
  f->wrPoint3d(14, P(10, 0));
  f->wrSubclassMarker(L"AcDbRotatedDimension");
  f->rewind();
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  const OdDbObjectId id = db->addOdDbObject(p);
  ASSERT_EQ(p->dxfInFields(f), eOk);
  EXPECT_EQ(p->dimensionStyle(), styleId); // found by name
  p->setDimensionStyle(styleId);           // as a reader resolves it
  // Closing rebuilds the block of a dimension whose points changed. Here it must not, even though
  // fields were read and the style was set again; otherwise a new *D block would turn up in the
  // loop below.
  p.release();
  OdDbDimensionPtr d = OdDbDimension::cast(id.safeOpenObject());
  EXPECT_EQ(d->dimBlockName(), OdString(L"*D9"));
  OdDbSymbolTablePtr blocks = OdDbSymbolTable::cast(db->getBlockTableId().safeOpenObject());
  for (OdDbSymbolTableIteratorPtr it = blocks->newIterator(); !it->done(); it->step())
    EXPECT_NE(it->getRecord()->getName().left(2), OdString(L"*D"));
}

TEST_F(DimensionTest, CopiesDrawThemselvesWithABlockOfTheirOwn)
{
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  p->setXLine1Point(P(0, 0));
  p->setXLine2Point(P(10, 0));
  p->setDimLinePoint(P(5, 5));
  const OdDbObjectId id = add(p);
  p->recomputeDimBlock();
  const OdDbObjectId blockId = p->dimBlockId();
  OdDbRotatedDimensionPtr copy = OdDbRotatedDimension::cast(p->clone());
  p.release();
  ASSERT_FALSE(copy.isNull());
  // The copy does not take over the block id. If the two shared a block, redrawing one would
  // change the other.
  EXPECT_TRUE(copy->dimBlockId().isNull());
  copy->transformBy(OdGeMatrix3d::translation(OdGeVector3d(0, 20, 0)));
  const OdDbObjectId copyId = add(copy);
  // The copy is drawn as it closes, from its moved points: the line at y = 5 goes to 5 + 20 = 25.
  copy.release();
  OdDbDimensionPtr c = OdDbDimension::cast(copyId.safeOpenObject());
  ASSERT_FALSE(c->dimBlockId().isNull());
  EXPECT_NE(c->dimBlockId(), blockId);
  c.release();
  // the original still draws where it is
  EXPECT_TRUE(drawingOf(id).hasBrokenLine(P(0, 5), P(10, 5)));
  EXPECT_TRUE(drawingOf(copyId).hasBrokenLine(P(0, 25), P(10, 25)));
}

TEST(DimensionTransform, MovesItsPointsAndKeepsOrScalesTheMeasurement)
{
  struct Case
  {
    const char* name;
    OdGeMatrix3d xform;
    // What the transform does to lengths; angles are left out of it further down.
    double factor;
  };
  const Case cases[] = {
    {"move", OdGeMatrix3d::translation(OdGeVector3d(10, -3, 2)), 1.0},
    {"turn", OdGeMatrix3d::rotation(kPi / 3, OdGeVector3d::kZAxis, OdGePoint3d(1, 1, 0)), 1.0},
    {"scale", OdGeMatrix3d::scaling(2.0, OdGePoint3d(0, 0, 0)), 2.0},
    {"mirror", OdGeMatrix3d::mirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis)), 1.0},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    // transformBy changes the dimension itself, so each transform starts from newly made ones.
    std::vector<OdDbDimensionPtr> dims;
    for (const GeometryCase& g : kGeometry)
      dims.push_back(g.make());
    for (OdDbDimensionPtr& p : dims)
    {
      SCOPED_TRACE(OdAnsiString(p->isA()->name()).c_str());
      // angles do not scale; ordinates are taken along the plane's axes, which do not turn
      const bool angle = p->isKindOf(OdDb2LineAngularDimension::desc()) || p->isKindOf(OdDb3PointAngularDimension::desc());
      if (p->isKindOf(OdDbOrdinateDimension::desc()) && std::string(c.name) == "turn")
        continue;
      // Set explicitly so that the position is a stored point that must move with the transform,
      // and not a default worked out again from the other points.
      p->setTextPosition(P(1, 2));
      const double before = p->measurement();
      const OdGePoint3d text = p->textPosition();
      ASSERT_EQ(p->transformBy(c.xform), eOk);
      EXPECT_NEAR(p->measurement(), before * (angle ? 1.0 : c.factor), 1e-9);
      // transformBy on a point changes it in place, so a copy is transformed and text stays as it
      // was.
      EXPECT_TRUE(pointsNear(p->textPosition(), OdGePoint3d(text).transformBy(c.xform)));
    }
  }
  OdDbRotatedDimensionPtr r = OdDbRotatedDimension::createObject();
  r->setXLine1Point(P(0, 0));
  r->setXLine2Point(P(3, 4));
  r->setDimLinePoint(P(0, 6));
  // The dimension measures 3 along X. After the quarter turn its points are 4 apart in x and 3
  // apart in y, so the measurement stays 3 only if the rotation turns from 0 to kPi / 2 along with
  // the points.
  ASSERT_EQ(r->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis)), eOk);
  EXPECT_NEAR(r->rotation(), kPi / 2, 1e-12);
  EXPECT_TRUE(pointsNear(r->xLine2Point(), P(-4, 3)));
  EXPECT_NEAR(r->measurement(), 3.0, 1e-12);
}

TEST_F(DimensionTest, UndoRestoresAChangedDimensionExactly)
{
  db->startUndoRecord();
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  p->setXLine1Point(P(0, 0));
  p->setXLine2Point(P(10, 0));
  p->setDimLinePoint(P(5, 5));
  const OdDbObjectId id = add(p);
  p->recomputeDimBlock();
  p.release();
  // The creation stays in the first undo record, so the undo below takes back the change and not
  // the dimension itself.
  db->startUndoRecord();
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  {
    OdDbRotatedDimensionPtr w = OdDbRotatedDimension::cast(id.safeOpenObject(OdDb::kForWrite));
    w->setXLine2Point(P(30, 0));
    w->setDimensionText(L"<> long");
    // A new override. After the undo it must be gone, so that dimtxt() gives the 2.0 of the style
    // again.
    w->setDimtxt(7.0);
    w->setTextRotation(0.5);
  }
  EXPECT_EQ(OdDbDimension::cast(id.safeOpenObject())->measurement(), 30.0);
  // Starts another record after the change, which ends the one that undo() is to take back.
  db->startUndoRecord();
  db->undo();
  OdDbRotatedDimensionPtr r = OdDbRotatedDimension::cast(id.safeOpenObject());
  EXPECT_EQ(r->xLine2Point(), P(10, 0));
  EXPECT_EQ(r->measurement(), 10.0);
  EXPECT_EQ(r->dimtxt(), 2.0);
  // Covers what the undo filer files, beyond the three values checked above.
  EXPECT_EQ(filedBytes(r, OdDb::kUndoFiler), before);
  r.release();
  // the block was rebuilt with the change and is back as it was too
  const Drawing d = drawingOf(id);
  ASSERT_EQ(d.texts.size(), 1u);
  EXPECT_EQ(d.texts[0]->contents(), OdString(L"10.00"));
}

TEST(DimensionProperties, RefuseBadValuesAndKeepTheOldOnes)
{
  OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
  // A vector of length zero has no direction. Each refused value throws before it is stored, and
  // the checks below find the normal and the spacing factor at their initial values.
  EXPECT_THROW(p->setNormal(OdGeVector3d()), OdError);
  EXPECT_THROW(p->setTextLineSpacingFactor(10.0), OdError);
  EXPECT_THROW(p->setTextRotation(std::nan("")), OdError);
  EXPECT_THROW(p->setRotation(INFINITY), OdError);
  EXPECT_EQ(p->normal(), OdGeVector3d::kZAxis);
  EXPECT_EQ(p->textLineSpacingFactor(), 1.0);
  EXPECT_FALSE(p->isConstraintObject());
  // Finding a style by name needs a database. This is reported as a result and not thrown, unlike
  // the bad values above.
  EXPECT_EQ(p->setDimensionStyle(OdString(L"Standard")), eNoDatabase);
  // features above the plane are drawn on it; the elevation moves it
  p->setXLine1Point(OdGePoint3d(0, 0, 7));
  p->setXLine2Point(OdGePoint3d(10, 0, 7));
  // The point on the dimension line gives the elevation, here 2, although the measured points lie
  // at 7.
  p->setDimLinePoint(OdGePoint3d(5, 5, 2));
  EXPECT_EQ(p->elevation(), 2.0);
  EXPECT_EQ(p->textPosition().z, 2.0);
  p->setElevation(4.0);
  EXPECT_EQ(p->elevation(), 4.0);
  EXPECT_EQ(p->dimLinePoint(), OdGePoint3d(5, 5, 4));
  EXPECT_EQ(p->textPosition(), OdGePoint3d(5, 5, 4));
  // The heights 7 and 4 play no part: the measurement is taken in the plane of the dimension.
  EXPECT_EQ(p->measurement(), 10.0);
}
}

namespace
{
// Points all in one place, or not numbers at all, as damaged files give them:
// measuring and drawing give a value or a kit error, never a crash.
// DIMTFILL 2 puts a solid of DIMTFILLCLR under the text, the gap beyond its
// box; none and the drawing's background draw nothing of their own.
TEST_F(DimensionTest, DrawsTheTextFillUnderTheText)
{
  const struct
  {
    const char* label;
    // styleFill goes into the style, ownFill onto the dimension. The last two cases set them
    // against each other, once to add a fill and once to take one away.
    OdInt16 styleFill, ownFill; // ownFill -1: no override
    bool drawn;
  } cases[] = {
    {"style's fill colour", 2, -1, true},
    {"none", 0, -1, false},
    {"the drawing's background", 1, -1, false},
    {"the dimension's own fill", 0, 2, true},
    {"the dimension's own none", 2, 0, false},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.label);
    {
      // The style record is opened in a scope of its own, so that it is closed before a dimension
      // is drawn with it.
      OdDbDimStyleTableRecordPtr s = OdDbDimStyleTableRecord::cast(styleId.safeOpenObject(OdDb::kForWrite));
      s->setDimtfill(c.styleFill);
      s->setDimtfillclr(3);
    }
    OdDbRotatedDimensionPtr p = OdDbRotatedDimension::createObject();
    p->setXLine1Point(P(0, 0));
    p->setXLine2Point(P(10, 0));
    p->setDimLinePoint(P(5, 5));
    const OdDbObjectId id = add(p);
    // Skipped for -1, since setting any value, even 0, makes an override that hides the style's.
    if (c.ownFill >= 0)
      p->setDimtfill(c.ownFill);
    p->recomputeDimBlock();
    p.release();
    OdDbDimensionPtr d = OdDbDimension::cast(id.safeOpenObject());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(d->dimBlockId().safeOpenObject());
    std::vector<OdDbEntityPtr> fills;
    bool textSeen = false, fillAfterText = false;
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr e = it->entity();
      textSeen = textSeen || !OdDbMText::cast(e).isNull();
      // The arrows are solids too. Colour 3, given to DIMTFILLCLR above, is what tells the fill
      // from them.
      if (!OdDbSolid::cast(e).isNull() && e->colorIndex() == 3)
      {
        fills.push_back(e);
        // Set when a fill comes after a text in the block. Later entities are drawn over earlier
        // ones, so such a fill would hide the text.
        fillAfterText = fillAfterText || textSeen;
      }
    }
    ASSERT_EQ(fills.size(), c.drawn ? 1u : 0u);
    if (!c.drawn)
      continue;
    EXPECT_FALSE(fillAfterText); // drawn first, so under the text
    // "10.00" 2 high at (5, 5): the box of the text grown by the gap 0.5
    OdGeExtents3d box;
    ASSERT_EQ(fills[0]->getGeomExtents(box), eOk);
    // Half the text height and the gap on each side: from 3.5 to 6.5.
    EXPECT_NEAR(box.minPoint().y, 5.0 - 1.0 - 0.5, 1e-9);
    EXPECT_NEAR(box.maxPoint().y, 5.0 + 1.0 + 0.5, 1e-9);
    // The box must reach equally far left and right of the text at x = 5.
    EXPECT_NEAR(box.maxPoint().x - 5.0, 5.0 - box.minPoint().x, 1e-9);
    // The gaps add 0.5 on each side, so a width above 5 means that the text itself is wider than
    // twice its height.
    EXPECT_GT(box.maxPoint().x - box.minPoint().x, 2.0 * 2.0 + 1.0);
  }
}

TEST_F(DimensionTest, DegeneratePointsMeasureAndDrawWithoutFailing)
{
  for (const double v : {0.0, std::nan(""), double(INFINITY)})
  {
    SCOPED_TRACE(v);
    for (const GeometryCase& c : kGeometry)
    {
      SCOPED_TRACE(c.name);
      OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
      OdDbDimensionPtr p = c.make();
      p->dxfOutFields(f);
      // every point of the filing replaced
      OdSmartPtr<OdDbDxfMemoryFiler> g = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
      f->rewind();
      while (f->currentGroupCode() != -9999)
      {
        const int code = f->nextItem();
        // Group 210 is the normal. It is a direction and not a position, so it is copied as it
        // stands and the dimension keeps a valid plane.
        if (f->currentKind() == OdDbDxfMemoryFiler::kPoint3d && code != 210)
        {
          // The value is not used, but it has to be read to move the filer on to the next item.
          OdGePoint3d ignored;
          f->rdPoint3d(ignored);
          g->wrPoint3d(code, OdGePoint3d(v, v, v));
        }
        else
          f->copyItem(g);
      }
      g->rewind();
      OdDbDimensionPtr q = OdDbDimension::cast(p->isA()->create());
      // Reading must accept even infinite and not-a-number coordinates; the refusal allowed below
      // may come only from measuring or drawing.
      ASSERT_EQ(q->dxfInFields(g), eOk);
      const OdDbObjectId id = add(q);
      try
      {
        const double m = q->measurement();
        // Points in one place must measure 0, for angles as well as lengths. For the other two
        // values no result is laid down, and the call just has to come back or throw an OdError.
        if (v == 0.0)
        {
          EXPECT_EQ(m, 0.0);
        }
        q->recomputeDimBlock();
        OdRxObjectPtrArray parts;
        // The result code is ignored because a dimension like this may have nothing to explode
        // into.
        q->explode(parts);
      }
      catch (const OdError&)
      {
        // a clear refusal is fine
      }
      q.release();
      EXPECT_FALSE(id.isNull());
    }
  }
}
}
