// The corner engines and the viewport creator on drawings: what they change
// in the database, and that a refused edit changes nothing.
#include "CommandsTestSupport.h"

#include <maker/KrFilletEngine.h>
#include <maker/KrViewportCreator.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbPolyline.h>
#include <kit/DbViewport.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// A null blockId stands for model space, so most callers leave it out. The block is opened for
// writing because appending changes it, and the entity takes the drawing's defaults before it goes
// in.
OdDbObjectId append(OdDbDatabase* db, OdDbEntity* entity, OdDbObjectId blockId = OdDbObjectId::kNull)
{
  OdDbBlockTableRecordPtr block =
      OdDbBlockTableRecord::cast((blockId.isNull() ? db->getModelSpaceId() : blockId).openObject(OdDb::kForWrite));
  entity->setDatabaseDefaults(db);
  return block->appendOdDbEntity(entity);
}

// The line pointer goes out of scope on return, so callers keep only the id and open the line
// again through it to see what an engine wrote.
OdDbObjectId addLine(OdDbDatabase* db, double x0, double y0, double x1, double y1)
{
  OdDbLinePtr line = OdDbLine::createObject();
  line->setStartPoint(OdGePoint3d(x0, y0, 0));
  line->setEndPoint(OdGePoint3d(x1, y1, 0));
  return append(db, line.get());
}

// The vertices run counter-clockwise from the origin: 0 at (0,0), 1 at (w,0), 2 at (w,h), 3 at
// (0,h). Closing the polyline gives the fourth side without a fifth vertex. The tests count on
// this order when they ask for a vertex by its index after an edit.
OdDbObjectId addRectangle(OdDbDatabase* db, double w, double h, OdDbObjectId blockId = OdDbObjectId::kNull)
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->addVertexAt(0, OdGePoint2d(0, 0));
  p->addVertexAt(1, OdGePoint2d(w, 0));
  p->addVertexAt(2, OdGePoint2d(w, h));
  p->addVertexAt(3, OdGePoint2d(0, h));
  p->setClosed(true);
  return append(db, p.get(), blockId);
}

// Entities of every kind are counted, so a sheet's own viewport counts as well. Tests compare the
// number before and after an edit to prove that nothing was added or left behind.
int countIn(const OdDbObjectId& blockId)
{
  int n = 0;
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject());
  for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    ++n;
  return n;
}

// Start and end are compared separately, so a line whose ends were swapped fails too. An engine
// that trims a line therefore has to keep its direction.
void expectLine(const OdDbObjectId& id, double x0, double y0, double x1, double y1, const char* what)
{
  OdDbLinePtr line = OdDbLine::cast(id.openObject());
  EXPECT_NEAR(line->startPoint().x, x0, 1e-9) << what;
  EXPECT_NEAR(line->startPoint().y, y0, 1e-9) << what;
  EXPECT_NEAR(line->endPoint().x, x1, 1e-9) << what;
  EXPECT_NEAR(line->endPoint().y, y1, 1e-9) << what;
}

// Two lines of length 20 meet at the origin at a right angle. That keeps the expected numbers
// simple: a radius r touches the lines at (r,0) and (0,r), with its centre at (r,r). The members
// are initialised in the order they stand, so db has to stay before the lines and the lines before
// ids.
struct Corner
{
  OdDbDatabasePtr db = newDrawing();
  OdDbObjectId first = addLine(db, 0, 0, 20, 0);
  OdDbObjectId second = addLine(db, 0, 0, 0, 20);
  OdDbObjectIdArray ids{first, second};
  // Each pick belongs to the id at the same index and lies at the middle of its line. The picked
  // side is the one that stays, so the trimmed lines keep their far ends at 20.
  OdGePoint3dArray picks{OdGePoint3d(10, 0, 0), OdGePoint3d(0, 10, 0)};
};
} // namespace

TEST(KrFilletEngine, RoundsTwoLinesWithTheDrawingsRadiusAndOneNewArc)
{
  Corner corner;
  // The variable is set before the engine is constructed, since the engine has its radius right
  // after construction with no call of setRadius.
  corner.db->setFILLETRAD(5.0);
  CKrFilletEngine engine(nullptr, OdDbBlockTableRecordPtr(), corner.ids, corner.picks);
  EXPECT_DOUBLE_EQ(engine.radius(), 5.0);
  ASSERT_TRUE(engine.FilletEntities()) << engine.message().toStdString();
  EXPECT_TRUE(engine.message().isEmpty());
  // At a right angle the tangent points lie one radius from the corner, so each start moves from 0
  // to 5. The ids are the old ones: the lines are edited in place and not replaced.
  expectLine(corner.first, 5, 0, 20, 0, "first line trimmed to the arc");
  expectLine(corner.second, 0, 5, 0, 20, "second line trimmed to the arc");
  OdDbArcPtr arc = OdDbArc::cast(engine.jointId().openObject());
  ASSERT_FALSE(arc.isNull());
  // The engine was given a null block, and the arc ends up in model space, where the two lines
  // are.
  EXPECT_EQ(arc->ownerId(), corner.db->getModelSpaceId());
  EXPECT_NEAR(arc->radius(), 5.0, 1e-12);
  EXPECT_TRUE(arc->center().isEqualTo(OdGePoint3d(5, 5, 0)));
  EXPECT_EQ(countIn(corner.db->getModelSpaceId()), 3);
}

TEST(KrFilletEngine, TheArcGoesToTheBlockGiven)
{
  Corner corner;
  OdDbBlockTableRecordPtr sheet = OdDbBlockTableRecord::cast(corner.db->getPaperSpaceId().openObject());
  CKrFilletEngine engine(nullptr, sheet, corner.ids, corner.picks);
  engine.setRadius(1.0);
  ASSERT_TRUE(engine.FilletEntities()) << engine.message().toStdString();
  EXPECT_EQ(OdDbArc::cast(engine.jointId().openObject())->ownerId(), corner.db->getPaperSpaceId());
  // Only the two lines remain in model space. The arc follows the block handed to the constructor,
  // even though the lines it joins belong to another one.
  EXPECT_EQ(countIn(corner.db->getModelSpaceId()), 2);
}

TEST(KrFilletEngine, WithoutTrimmingOnlyTheArcIsAdded)
{
  Corner corner;
  CKrFilletEngine engine(nullptr, OdDbBlockTableRecordPtr(), corner.ids, corner.picks);
  engine.setRadius(2.0);
  // With trimming off the lines still run to the origin and the arc is the third object beside
  // them.
  engine.setTrim(false);
  ASSERT_TRUE(engine.FilletEntities());
  expectLine(corner.first, 0, 0, 20, 0, "first line kept");
  expectLine(corner.second, 0, 0, 0, 20, "second line kept");
  EXPECT_EQ(countIn(corner.db->getModelSpaceId()), 3);
}

TEST(KrFilletEngine, ARefusedCornerSaysWhyAndChangesNothing)
{
  // The parallel line lies 5 above the first, so there is no corner to round. For the large radius
  // the tangent points would lie 50 from the corner, past the ends of lines only 20 long. The
  // reason is matched as a part of the message, so the rest of the wording may change.
  struct
  {
    const char* what;
    double x0, y0, x1, y1; // the second line
    double radius;
    const char* reason;
  } cases[] = {
      {"parallel lines", 0, 5, 20, 5, 2, "parallel"},
      {"a radius too large", 0, 0, 0, 20, 50, "too large"},
  };
  for (const auto& c : cases)
  {
    OdDbDatabasePtr db = newDrawing();
    const OdDbObjectId first = addLine(db, 0, 0, 20, 0), second = addLine(db, c.x0, c.y0, c.x1, c.y1);
    // The second pick is the middle of the second line: (10,5) for the parallel one and (0,10) for
    // the upright one.
    CKrFilletEngine engine(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{first, second},
                           OdGePoint3dArray{OdGePoint3d(10, 0, 0), OdGePoint3d((c.x0 + c.x1) / 2, (c.y0 + c.y1) / 2, 0)});
    engine.setRadius(c.radius);
    EXPECT_FALSE(engine.FilletEntities()) << c.what;
    EXPECT_TRUE(engine.message().contains(QString::fromLatin1(c.reason))) << c.what << ": " << engine.message().toStdString();
    expectLine(first, 0, 0, 20, 0, c.what);
    expectLine(second, c.x0, c.y0, c.x1, c.y1, c.what);
    EXPECT_EQ(countIn(db->getModelSpaceId()), 2) << c.what;
    // A null joint id tells a caller that no arc was made, so it must be checked before the id is
    // opened.
    EXPECT_TRUE(engine.jointId().isNull()) << c.what;
  }
  // Not two objects, or an object of another kind.
  Corner corner;
  // Two picks come with a single id, so the refusal is about the number of objects.
  CKrFilletEngine one(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{corner.first}, corner.picks);
  EXPECT_FALSE(one.FilletEntities());
  EXPECT_FALSE(one.message().isEmpty());
  const OdDbObjectId square = addRectangle(corner.db, 10, 10);
  // The square is closed and has no free end to move to a corner with the line. An open polyline
  // can take part by its end segment, as APolylinesEndSegmentTakesPartWithALine shows.
  CKrChamferEngine mixed(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{corner.first, square}, corner.picks);
  EXPECT_FALSE(mixed.ChamferEntities());
  EXPECT_EQ(mixed.outcome(), CKrCornerOutcome::kInvalid);
}

// The steps build on each other: the square rounded at one corner is the one whose remaining
// corners are rounded later, so their order and the vertex counts belong together.
TEST(KrFilletEngine, PolylinesRoundOneCornerOrAll)
{
  OdDbDatabasePtr db = newDrawing();
  const OdDbObjectId square = addRectangle(db, 10, 10);
  // Two adjacent segments of the one polyline: the corner between them.
  CKrFilletEngine corner(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{square, square},
                         OdGePoint3dArray{OdGePoint3d(5, 0, 0), OdGePoint3d(10, 5, 0)});
  corner.setRadius(2.0);
  ASSERT_TRUE(corner.FilletEntities()) << corner.message().toStdString();
  OdDbPolylinePtr polyline = OdDbPolyline::cast(square.openObject());
  // The corner at (10,0) gives way to the two ends of the arc, (8,0) and (10,2), so four vertices
  // become five.
  ASSERT_EQ(polyline->numVerts(), 5u);
  OdGePoint2d p;
  polyline->getPointAt(1, p);
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(8, 0)));
  // A bulge is the tangent of a quarter of the arc's angle. The arc turns by 90 degrees, which
  // gives tan(pi/8), positive because it runs counter-clockwise like the square.
  EXPECT_NEAR(polyline->getBulgeAt(1), std::tan(3.14159265358979323846 / 8), 1e-12);
  // The polyline is let go here because the next engines work on the same object.
  polyline.release();
  // Segments that do not meet.
  CKrFilletEngine apart(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{square, square},
                        OdGePoint3dArray{OdGePoint3d(5, 0, 0), OdGePoint3d(5, 10, 0)});
  // The picks lie on the bottom and the top side, which are parallel and share no vertex.
  EXPECT_FALSE(apart.FilletEntities());
  // The whole polyline: the three corners still straight.
  CKrFilletEngine all(nullptr, OdDbBlockTableRecordPtr(), square);
  all.setRadius(1.0);
  ASSERT_TRUE(all.FilletPolyline());
  // The corner rounded before is now an arc between two straight segments and is passed over. Each
  // of the other three gains one vertex, so 5 + 3 = 8.
  EXPECT_EQ(all.changedCorners(), 3);
  EXPECT_EQ(OdDbPolyline::cast(square.openObject())->numVerts(), 8u);
  // Chamfers of a fresh square, every corner 1 by 2.
  const OdDbObjectId other = addRectangle(db, 10, 10);
  CKrChamferEngine bevel(nullptr, OdDbBlockTableRecordPtr(), other);
  bevel.setDistances(1.0, 2.0);
  ASSERT_TRUE(bevel.ChamferPolyline());
  EXPECT_EQ(bevel.changedCorners(), 4);
  OdDbPolylinePtr bevelled = OdDbPolyline::cast(other.openObject());
  ASSERT_EQ(bevelled->numVerts(), 8u);
  bevelled->getPointAt(0, p);
  // Vertex 0 was the corner at the origin, where the left side arrives and the bottom side leaves.
  // The first distance, 1, is measured back along the arriving side to (0,1); the second, 2, runs
  // on along the leaving side.
  EXPECT_TRUE(p.isEqualTo(OdGePoint2d(0, 1))) << p.x << "," << p.y;
  // Radius 0 on a whole polyline is refused.
  CKrFilletEngine none(nullptr, OdDbBlockTableRecordPtr(), other);
  // The bevelled polyline still has eight straight corners, so the refusal comes from the radius
  // and not from a lack of corners.
  none.setRadius(0.0);
  EXPECT_FALSE(none.FilletPolyline());
}

TEST(KrChamferEngine, BevelsTwoLinesByDistancesOrLengthAndAngle)
{
  Corner corner;
  // As with the fillet radius, the distances come from the drawing when no setter is called, so
  // they are set before the engine is built.
  corner.db->setCHAMFERA(3.0);
  corner.db->setCHAMFERB(4.0);
  CKrChamferEngine engine(nullptr, OdDbBlockTableRecordPtr(), corner.ids, corner.picks);
  ASSERT_TRUE(engine.ChamferEntities()) << engine.message().toStdString();
  // The first distance belongs to the object given first: 3 along the X axis and 4 along the Y
  // axis. The bevel is then the long side of a 3-4-5 triangle.
  expectLine(corner.first, 3, 0, 20, 0, "first");
  expectLine(corner.second, 0, 4, 0, 20, "second");
  OdDbLinePtr bevel = OdDbLine::cast(engine.jointId().openObject());
  ASSERT_FALSE(bevel.isNull());
  EXPECT_NEAR(bevel->startPoint().distanceTo(bevel->endPoint()), 5.0, 1e-12);

  // A fresh corner is needed, since the first one has already been cut back from the origin.
  Corner angled;
  CKrChamferEngine byAngle(nullptr, OdDbBlockTableRecordPtr(), angled.ids, angled.picks);
  // The length 2 is measured on the first line. The second line loses 2 * tan(45 degrees), which
  // is 2 as well.
  byAngle.setLengthAndAngle(2.0, 3.14159265358979323846 / 4);
  ASSERT_TRUE(byAngle.ChamferEntities());
  expectLine(angled.first, 2, 0, 20, 0, "first, by angle");
  expectLine(angled.second, 0, 2, 0, 20, "second, by angle");
}

// A line and an arc: the arc's end angle is written back; a circle or two
// arcs are refused with a message and nothing changes.
TEST(KrChamferEngine, BevelsALineAndAnArcAndRefusesCircles)
{
  const double kPi = 3.14159265358979323846;
  OdDbDatabasePtr db = newDrawing();
  // The line starts at the arc's centre and crosses the arc's end at (0,10). The pick at (0,15)
  // keeps the part above that point, so the piece inside the arc goes too.
  const OdDbObjectId line = addLine(db, 0, 0, 0, 20);
  OdDbArcPtr arc = OdDbArc::createObject();
  arc->setCenter(OdGePoint3d(0, 0, 0));
  arc->setRadius(10);
  arc->setStartAngle(0);
  arc->setEndAngle(kPi / 2);
  const OdDbObjectId arcId = append(db, arc.get());
  arc.release();
  CKrChamferEngine engine(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{line, arcId},
                          OdGePoint3dArray{OdGePoint3d(0, 15, 0), OdGePoint3d(7, 7, 0)});
  // On an arc the distance is measured along the curve. 10 * pi / 6 on a radius of 10 is 30
  // degrees, so the end angle drops from 90 to 60 degrees and the bevel ends at (5, 8.66).
  engine.setDistances(3, 10 * kPi / 6);
  ASSERT_TRUE(engine.ChamferEntities()) << engine.message().toStdString();
  expectLine(line, 0, 13, 0, 20, "line");
  EXPECT_NEAR(OdDbArcPtr(OdDbArc::cast(arcId.openObject()))->endAngle(), kPi / 3, 1e-9);
  expectLine(engine.jointId(), 0, 13, 5, 10 * std::sin(kPi / 3), "bevel");

  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(0, 0, 0));
  circle->setRadius(15);
  const OdDbObjectId circleId = append(db, circle.get());
  circle.release();
  OdDbArcPtr other = OdDbArc::createObject();
  other->setCenter(OdGePoint3d(0, 20, 0));
  other->setRadius(15);
  other->setStartAngle(kPi);
  other->setEndAngle(2 * kPi);
  const OdDbObjectId otherId = append(db, other.get());
  other.release();
  // The count is taken after the circle and the second arc are in, so any difference later could
  // only come from the refused engines.
  const int before = countIn(db->getModelSpaceId());
  // Both pairs really cross: the circle meets the line at (0,15), and the arcs meet near (7.26,
  // 6.88). The refusals are therefore about the kinds of object and not about a missing corner.
  const struct
  {
    OdDbObjectId first, second;
    OdGePoint3d firstPick, secondPick;
  } refusals[] = {{line, circleId, OdGePoint3d(0, 18, 0), OdGePoint3d(15, 0, 0)},
                  {arcId, otherId, OdGePoint3d(10, 0, 0), OdGePoint3d(15, 20, 0)}};
  for (const auto& r : refusals)
  {
    CKrChamferEngine refused(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{r.first, r.second},
                             OdGePoint3dArray{r.firstPick, r.secondPick});
    EXPECT_FALSE(refused.ChamferEntities());
    EXPECT_EQ(refused.outcome(), CKrCornerOutcome::kInvalid);
    EXPECT_FALSE(refused.message().isEmpty());
  }
  EXPECT_EQ(before, countIn(db->getModelSpaceId()));
  expectLine(line, 0, 13, 0, 20, "the line after the refusals");
}

TEST(KrViewportCreator, DividesARectangleOfTheCurrentSheet)
{
  // The sheet's paper comes from the kit's media: the kit is started here,
  // whatever ran before in the program.
  odInitialize(nullptr);
  OdDbDatabasePtr db = newDrawing();
  CKrViewportCreator creator(false);
  // The model is current: no viewport.
  EXPECT_TRUE(CKrViewportCreator::currentSheetBlock(db).isNull());
  db->setCurrentLayout(L"Layout1");
  ASSERT_EQ(CKrViewportCreator::currentSheetBlock(db), db->getPaperSpaceId());

  // The rectangle is 100 by 50. Two viewports side by side are 50 wide with the first on the left;
  // stacked, they are 25 high with the first on top. Three make columns of 100/3, and four make a
  // grid of two by two that starts at the upper left.
  struct
  {
    int choice;
    bool stacked;
    int count;
    double cx, cy, w, h; // the first viewport
  } cases[] = {
      {1, false, 1, 50, 25, 100, 50},
      {2, false, 2, 25, 25, 50, 50},
      {2, true, 2, 50, 37.5, 100, 25},
      {3, false, 3, 100.0 / 6, 25, 100.0 / 3, 50},
      {4, false, 4, 25, 37.5, 50, 25},
  };
  for (const auto& c : cases)
  {
    // Each case gets its own drawing, so the viewports of one case do not change the count or the
    // numbering of the next.
    OdDbDatabasePtr sheet = newDrawing();
    sheet->setCurrentLayout(L"Layout1");
    const OdDbObjectId blockId = CKrViewportCreator::currentSheetBlock(sheet);
    const int before = countIn(blockId);
    // The upper right corner is given first, so the result must not depend on which of the two
    // opposite corners comes first.
    OdGePoint3d a(100, 50, 0), b(0, 0, 0);
    OdDbViewportPtr first = creator.CreateRectangularViewportIn(sheet, c.choice, c.stacked, a, b);
    ASSERT_FALSE(first.isNull()) << c.choice << " " << creator.message().toStdString();
    EXPECT_EQ(int(creator.createdIds().size()), c.count);
    // A sheet without a viewport first gets its own (number 1).
    EXPECT_EQ(countIn(blockId), before + c.count + (before == 0 ? 1 : 0));
    if (before == 0)
      EXPECT_EQ(first->number(), 2) << "numbered after the sheet's own";
    EXPECT_NEAR(first->centerPoint().x, c.cx, 1e-9) << c.choice;
    EXPECT_NEAR(first->centerPoint().y, c.cy, 1e-9) << c.choice;
    EXPECT_NEAR(first->width(), c.w, 1e-9) << c.choice;
    EXPECT_NEAR(first->height(), c.h, 1e-9) << c.choice;
    EXPECT_TRUE(first->isOn());
  }
  // The points a and flat share the same y, so the rectangle between them has a width of 100 and
  // no height.
  OdGePoint3d a(0, 0, 0), b(100, 50, 0), flat(100, 0, 0);
  EXPECT_TRUE(creator.CreateRectangularViewportIn(db, 5, false, a, b).isNull()) << "an unknown choice";
  EXPECT_TRUE(creator.CreateRectangularViewportIn(db, 1, false, a, flat).isNull()) << "no area";
  EXPECT_FALSE(creator.message().isEmpty());
  db->setCurrentLayout(L"Model");
  EXPECT_TRUE(creator.CreateRectangularViewportIn(db, 1, false, a, b).isNull()) << "the model";
}

TEST(KrViewportCreator, ClipsAViewportByAClosedObjectOfASheet)
{
  OdDbDatabasePtr db = newDrawing();
  CKrViewportCreator creator(false);
  OdDbCirclePtr circle = OdDbCircle::createObject();
  circle->setCenter(OdGePoint3d(40, 30, 0));
  circle->setRadius(10);
  const OdDbObjectId circleId = append(db, circle.get(), db->getPaperSpaceId());
  OdDbViewportPtr viewport = creator.CreateViewportByEntity(db, circleId);
  ASSERT_FALSE(viewport.isNull()) << creator.message().toStdString();
  EXPECT_EQ(viewport->nonRectClipEntityId(), circleId);
  EXPECT_TRUE(viewport->isNonRectClipOn());
  // The viewport takes the circle's extents: its centre, and twice the radius of 10 as the width.
  EXPECT_TRUE(viewport->centerPoint().isEqualTo(OdGePoint3d(40, 30, 0)));
  EXPECT_NEAR(viewport->width(), 20, 1e-9);
  EXPECT_EQ(viewport->ownerId(), db->getPaperSpaceId());

  OdDbLinePtr open = OdDbLine::createObject();
  open->setEndPoint(OdGePoint3d(5, 5, 0));
  // Counted before the open line is appended, so the expected difference of one at the end is that
  // line itself and no viewport.
  const int before = countIn(db->getPaperSpaceId());
  EXPECT_TRUE(creator.CreateViewportByEntity(db, append(db, open.get(), db->getPaperSpaceId())).isNull()) << "open";
  // The rectangle is closed and would do as a boundary, but it was added to model space, where no
  // block id was given.
  EXPECT_TRUE(creator.CreateViewportByEntity(db, addRectangle(db, 5, 5)).isNull()) << "in the model";
  EXPECT_EQ(countIn(db->getPaperSpaceId()), before + 1);
}

// A straight end segment of an open polyline takes part with another
// object: its free end moves, its inner vertex stays; a corner that would
// move the inner vertex is refused and nothing changes.
TEST(KrFilletEngine, APolylinesEndSegmentTakesPartWithALine)
{
  OdDbDatabasePtr db = newDrawing();
  OdDbPolylinePtr path = OdDbPolyline::createObject();
  path->addVertexAt(0, OdGePoint2d(0, 10));
  path->addVertexAt(1, OdGePoint2d(0, 0));
  path->addVertexAt(2, OdGePoint2d(20, 0));
  const OdDbObjectId polyline = append(db, path.get());
  const OdDbObjectId line = addLine(db, 30, 0, 30, 20);
  // The pick at (10,0) chooses the second segment, whose free end is vertex 2 at (20,0). Carried
  // on, it meets the line at (30,0). A radius of 2 puts the tangent points at (28,0) and (30,2),
  // so the polyline grows from 20 to 28 while the line is cut.
  CKrFilletEngine engine(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{polyline, line},
                         OdGePoint3dArray{OdGePoint3d(10, 0, 0), OdGePoint3d(30, 10, 0)});
  engine.setRadius(2.0);
  ASSERT_TRUE(engine.FilletEntities()) << engine.message().toStdString();
  OdDbPolylinePtr edited = OdDbPolyline::cast(polyline.openObject());
  OdGePoint2d inner, end;
  edited->getPointAt(1, inner);
  edited->getPointAt(2, end);
  EXPECT_TRUE(inner.isEqualTo(OdGePoint2d(0, 0)));
  EXPECT_TRUE(end.isEqualTo(OdGePoint2d(28, 0)));
  expectLine(line, 30, 2, 30, 20, "the line trimmed to the arc");
  EXPECT_TRUE(OdDbArc::cast(engine.jointId().openObject())->center().isEqualTo(OdGePoint3d(28, 2, 0)));

  // A line beyond the inner vertex: the corner would move it.
  const OdDbObjectId behind = addLine(db, -5, -10, -5, 20);
  CKrChamferEngine chamfer(nullptr, OdDbBlockTableRecordPtr(), OdDbObjectIdArray{polyline, behind},
                           OdGePoint3dArray{OdGePoint3d(10, 0, 0), OdGePoint3d(-5, 10, 0)});
  EXPECT_FALSE(chamfer.ChamferEntities());
  edited = OdDbPolyline::cast(polyline.openObject());
  edited->getPointAt(1, inner);
  EXPECT_TRUE(inner.isEqualTo(OdGePoint2d(0, 0)));
  expectLine(behind, -5, -10, -5, 20, "the line left");
}
