// Hatch geometry and loops: areas with islands by style, loops of every
// edge kind, extents, transforms of loops and patterns, undo of a change.
#include "HatchShapes.h"
#include "SampleObjects.h"
#include "support/Filing.h"

#include <kit/DbHatch.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeEllipArc2d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/GeNurbCurve2d.h>
#include <kit/GeRay2d.h>
#include <kit/OdError.h>

#include <cmath>
#include <functional>

namespace
{
// Builds small hatches whose areas and points can be worked out by hand, and compares the hatch's
// answers with them directly, after filing, after transforms and after undo. nestedSquares() gives
// polyline loops and edgeHatch() gives loops of curve edges; a table feeds both to the
// parameterized area test, and later tests reuse them. One test reads hatches from sample drawings
// instead and is skipped if there are none. Calls that a hatch refuses are tested together with
// its state afterwards.
const double kPi = 3.14159265358979323846;

// A 10 square holding a 4 square hole holding a 2 square island.
OdDbHatchPtr nestedSquares(OdDbHatch::HatchStyle style)
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  h->appendLoop(OdDbHatch::kExternal, square(0, 0, 10), OdGeDoubleArray());
  h->appendLoop(OdDbHatch::kDefault, square(3, 3, 4), OdGeDoubleArray());
  h->appendLoop(OdDbHatch::kDefault, square(4, 4, 2), OdGeDoubleArray());
  h->setHatchStyle(style);
  return h;
}

// Edge loops of one kind each, by their exact areas.
OdDbHatchPtr edgeHatch(std::function<void(OdDbHatch::EdgeArray&)> fill)
{
  OdDbHatch::EdgeArray edges;
  fill(edges);
  OdDbHatchPtr h = OdDbHatch::createObject();
  h->appendLoop(OdDbHatch::kExternal, edges);
  // The fill functions allocate the curves and this function deletes them once the loop is
  // appended, so the hatch it returns cannot lean on these objects.
  for (OdGeCurve2d* c : edges)
    delete c;
  return h;
}

struct AreaCase
{
  // This becomes part of the test's name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* name;
  std::function<OdDbHatchPtr()> make;
  double area;
};

// The nested squares have areas 100, 16 and 4. The normal style alternates between filled and
// empty and gives 88, the outer style stops at the hole and gives 84, and the ignore style gives
// the full 100.
const AreaCase kAreaCases[] = {
  {"normal_style_alternates", [] { return nestedSquares(OdDbHatch::kNormal); }, 100.0 - 16.0 + 4.0},
  {"outer_style_drops_inner_islands", [] { return nestedSquares(OdDbHatch::kOuter); }, 100.0 - 16.0},
  {"ignore_style_fills_the_outer_loop", [] { return nestedSquares(OdDbHatch::kIgnore); }, 100.0},
  {"bulged_polyline_circle",
   [] {
     OdDbHatchPtr h = OdDbHatch::createObject();
     OdGePoint2dArray pts;
     pts.push_back(OdGePoint2d(-1, 0));
     pts.push_back(OdGePoint2d(1, 0));
     OdGeDoubleArray bulges;
     // A bulge is the tangent of a quarter of the arc's angle, so 1.0 is a half circle. Two of
     // them over the segment from (-1, 0) to (1, 0) and back close a circle of radius 1, whose
     // area is pi.
     bulges.push_back(1.0);
     bulges.push_back(1.0);
     h->appendLoop(OdDbHatch::kExternal, pts, bulges);
     return h;
   },
   kPi},
  {"half_disc_of_line_and_arc",
   [] {
     return edgeHatch([](OdDbHatch::EdgeArray& e) {
       // The line ends at (2, 0), where the arc starts at angle 0, and the arc ends at (-2, 0),
       // where the line starts. Half a disc of radius 2 has the area 2 * pi.
       e.push_back(new OdGeLineSeg2d(OdGePoint2d(-2, 0), OdGePoint2d(2, 0)));
       e.push_back(new OdGeCircArc2d(OdGePoint2d(0, 0), 2.0, 0.0, kPi));
     });
   },
   2.0 * kPi},
  {"clockwise_arc_below_a_line",
   [] {
     return edgeHatch([](OdDbHatch::EdgeArray& e) {
       e.push_back(new OdGeLineSeg2d(OdGePoint2d(2, 0), OdGePoint2d(-2, 0)));
       // The arc starts at angle pi, (-2, 0), where the line ends, and stops at 2 * pi, (2, 0),
       // where the line begins. The final true marks it as clockwise.
       e.push_back(new OdGeCircArc2d(OdGePoint2d(0, 0), 2.0, kPi, 2 * kPi, OdGeVector2d::kXAxis, true));
     });
   },
   2.0 * kPi},
  {"full_ellipse",
   [] {
     return edgeHatch([](OdDbHatch::EdgeArray& e) {
       // One edge that closes on itself makes the whole loop. Its major axis points along Y, and
       // neither that nor the centre changes the area, pi * 3 * 1.5.
       e.push_back(new OdGeEllipArc2d(OdGePoint2d(5, 5), OdGeVector2d(0, 1), OdGeVector2d(-1, 0), 3.0, 1.5,
                                      0.0, 2 * kPi));
     });
   },
   kPi * 3.0 * 1.5},
  {"linear_spline_square",
   [] {
     return edgeHatch([](OdDbHatch::EdgeArray& e) {
       // A spline of degree 1 follows its control points in straight lines. The first corner is
       // repeated to close the square, which makes 5 control points, and these need 5 + 1 + 1 = 7
       // knots.
       OdGePoint2dArray ctrl = square(0, 0, 3);
       ctrl.push_back(OdGePoint2d(0, 0));
       const double knots[] = {0, 0, 1, 2, 3, 4, 4};
       e.push_back(new OdGeNurbCurve2d(1, OdGeKnotVector(7, knots), ctrl));
     });
   },
   9.0},
};

// googletest finds this by overload and prints the case's name in messages, where it would
// otherwise dump the bytes of the struct.
void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.name; }

class HatchArea : public ::testing::TestWithParam<AreaCase>
{
};

TEST_P(HatchArea, IsComputedFromTheLoops)
{
  const AreaCase& c = GetParam();
  OdDbHatchPtr h = c.make();
  double area = 0.0;
  ASSERT_EQ(h->getArea(area), eOk);
  // The tolerance grows with the area: for the square of 100 it is 1e-7.
  EXPECT_NEAR(area, c.area, 1e-9 * c.area);
  // a file round trip gives the same area
  OdDbHatchPtr q = OdDbHatch::cast(dxfRoundTrip(h));
  ASSERT_EQ(q->getArea(area), eOk);
  EXPECT_NEAR(area, c.area, 1e-9 * c.area);
}

INSTANTIATE_TEST_SUITE_P(Loops, HatchArea, ::testing::ValuesIn(kAreaCases),
                         [](const ::testing::TestParamInfo<AreaCase>& info) { return std::string(info.param.name); });

TEST(HatchLoops, KeepTheirKindGeometryAndSourceObjects)
{
  OdDbHatchPtr h = edgeHatch([](OdDbHatch::EdgeArray& e) {
    e.push_back(new OdGeLineSeg2d(OdGePoint2d(-2, 0), OdGePoint2d(2, 0)));
    e.push_back(new OdGeCircArc2d(OdGePoint2d(0, 0), 2.0, 0.0, kPi));
  });
  OdGePoint2dArray pts = square(0, 0, 1);
  OdGeDoubleArray bulges(4);
  bulges.resize(4, 0.0);
  bulges[1] = 0.5;
  h->appendLoop(OdDbHatch::kDefault | OdDbHatch::kNotClosed, pts, bulges);
  ASSERT_EQ(h->numLoops(), 2);
  EXPECT_EQ(h->loopTypeAt(0), OdDbHatch::kExternal);
  // The kPolyline bit was not passed in; it comes from appending the loop by vertices. The edge
  // loop at 0 lacks it.
  EXPECT_EQ(h->loopTypeAt(1), OdDbHatch::kPolyline | OdDbHatch::kNotClosed);

  OdDbHatch::EdgeArray edges;
  h->getLoopAt(0, edges);
  ASSERT_EQ(edges.size(), 2u);
  EXPECT_EQ(edges[0]->type(), OdGe::kLineSeg2d);
  ASSERT_EQ(edges[1]->type(), OdGe::kCircArc2d);
  // The static cast relies on the type asserted just before.
  const OdGeCircArc2d* arc = static_cast<const OdGeCircArc2d*>(edges[1]);
  EXPECT_EQ(arc->center(), OdGePoint2d(0, 0));
  EXPECT_EQ(arc->radius(), 2.0);
  EXPECT_NEAR(arc->endAng() - arc->startAng(), kPi, 1e-15);
  OdGePoint2d end;
  EXPECT_TRUE(arc->hasEndPoint(end));
  EXPECT_NEAR(end.x, -2.0, 1e-12);
  // The form of getLoopAt has to match the kind of the loop: asking an edge loop for vertices
  // throws, and so does asking a polyline loop for edges.
  EXPECT_THROW(h->getLoopAt(0, pts, bulges), OdError);
  EXPECT_THROW(h->getLoopAt(1, edges), OdError);
  OdGePoint2dArray v;
  OdGeDoubleArray b;
  h->getLoopAt(1, v, b);
  EXPECT_EQ(v.size(), 4u);
  EXPECT_EQ(b[1], 0.5);

  // the open polyline and the source objects survive filing
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbObjectIdArray ids;
  // The true asks for an id to be made for a handle that has no object yet. The loop needs just
  // the identity, and filing in the same db lets the handle lead back to the same id.
  ids.push_back(db->getOdDbObjectId(OdDbHandle(0x2A), true));
  h->setAssocObjIdsAt(0, ids);
  h->setAssociative(true);
  OdDbHatchPtr q = OdDbHatch::cast(dxfRoundTrip(h, OdDb::kFileFiler, db));
  EXPECT_EQ(q->loopTypeAt(1), OdDbHatch::kPolyline | OdDbHatch::kNotClosed);
  OdDbObjectIdArray back;
  q->getAssocObjIdsAt(0, back);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back[0], ids[0]);
  EXPECT_TRUE(q->associative());

  // refusals change nothing
  OdDbHatch::EdgeArray rays;
  // A ray has no end and cannot bound an area. The other refused calls pass no edges, two bulges
  // for four vertices, a single vertex, and indices past the last loop, which is 1.
  OdGeRay2d ray(OdGePoint2d(0, 0), OdGeVector2d(1, 0));
  rays.push_back(&ray);
  EXPECT_THROW(h->appendLoop(OdDbHatch::kDefault, rays), OdError);
  EXPECT_THROW(h->appendLoop(OdDbHatch::kDefault, OdDbHatch::EdgeArray()), OdError);
  EXPECT_THROW(h->appendLoop(OdDbHatch::kDefault, square(0, 0, 1), OdGeDoubleArray{0.0, 0.0}), OdError);
  OdGePoint2dArray one;
  one.push_back(OdGePoint2d());
  EXPECT_THROW(h->appendLoop(OdDbHatch::kDefault, one, OdGeDoubleArray()), OdError);
  EXPECT_THROW(h->getLoopAt(2, edges), OdError);
  EXPECT_THROW(h->removeLoopAt(5), OdError);
  EXPECT_EQ(h->numLoops(), 2);
  // The new square goes to index 0 and pushes the half disc to 1, where the next line removes it.
  // The count is 2 again, but loop 0 is now a polyline.
  h->insertLoopAt(0, OdDbHatch::kDefault, square(5, 5, 1), OdGeDoubleArray());
  h->removeLoopAt(1);
  EXPECT_EQ(h->numLoops(), 2);
  EXPECT_TRUE(h->loopTypeAt(0) & OdDbHatch::kPolyline);
}

// Edges that files give chain end to start; clockwise arcs included.
TEST(HatchLoops, SampleEdgeLoopsAreContinuous)
{
  const std::vector<SampleObject> hatches =
      sampleObjects("HATCH", {"examples/clockwise_arcs_hatch.dxf", "examples/hatches_2.dxf", "examples/hatch_issues.dxf"});
  if (hatches.empty())
    GTEST_SKIP() << "no sample drawings at " << OMBREL_DXF_SAMPLES;
  int edgesChecked = 0;
  for (const SampleObject& s : hatches)
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbHatchPtr h = OdDbHatch::createObject();
    ASSERT_EQ(readSample(s, h, db, {50, 51, 52, 53}), eOk);
    for (int i = 0; i < h->numLoops(); ++i)
    {
      // Polyline loops have no edge curves to give, and getLoopAt would throw for them.
      if (h->loopTypeAt(i) & OdDbHatch::kPolyline)
        continue;
      OdDbHatch::EdgeArray edges;
      h->getLoopAt(i, edges);
      for (unsigned int k = 0; k < edges.size(); ++k)
      {
        OdGePoint2d end, start;
        ASSERT_TRUE(edges[k]->hasEndPoint(end));
        // The remainder wraps the last edge round to the first, so the closing joint is checked
        // like the others, and a loop of one edge is compared with itself.
        ASSERT_TRUE(edges[(k + 1) % edges.size()]->hasStartPoint(start));
        // The allowed gap grows with the distance from the origin, as rounding in large
        // coordinates does: 1e-6 up to a distance of 1, and 1e-3 at 1000.
        EXPECT_LT(end.distanceTo(start), 1e-6 * std::max(1.0, end.asVector().length()))
            << s.where() << " loop " << i << " edge " << k;
        ++edgesChecked;
      }
    }
    double area = 0.0;
    EXPECT_EQ(h->getArea(area), eOk);
    EXPECT_GT(area, 0.0) << s.where();
  }
  // Without this the test would pass even if each loop had been skipped as a polyline.
  EXPECT_GT(edgesChecked, 20);
}

TEST(HatchGeometry, ExtentsLieInThePlaneAtTheElevation)
{
  OdDbHatchPtr h = nestedSquares(OdDbHatch::kNormal);
  h->setElevation(5.0);
  OdGeExtents3d ext;
  ASSERT_EQ(h->getGeomExtents(ext), eOk);
  EXPECT_TRUE(pointsNear(ext.minPoint(), OdGePoint3d(0, 0, 5)));
  EXPECT_TRUE(pointsNear(ext.maxPoint(), OdGePoint3d(10, 10, 5)));
  // A hatch without loops has no extents and says so by its result.
  EXPECT_EQ(OdDbHatch::createObject()->getGeomExtents(ext), eInvalidExtents);

  // a tilted plane: every corner of the box is on the plane's side of the elevation
  const OdGeVector3d n = OdGeVector3d(1, 1, 1).normalize();
  h->setNormal(n);
  ASSERT_EQ(h->getGeomExtents(ext), eOk);
  OdGePlane plane;
  OdDb::Planarity planarity;
  ASSERT_EQ(h->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
  // Two unit vectors have the product 1 just when they point the same way; a plane turned over
  // would give -1.
  EXPECT_NEAR(plane.normal().dotProduct(n), 1.0, 1e-12);
  EXPECT_NEAR((ext.minPoint() - OdGePoint3d::kOrigin).dotProduct(n), 5.0, 10.0);
}

TEST(HatchGeometry, TransformMovesLoopsSeedsAndPattern)
{
  OdDbHatchPtr h = nestedSquares(OdDbHatch::kNormal);
  h->setPattern(OdDbHatch::kUserDefined, L"_USER");
  h->setPatternSpace(1.0);
  h->appendSeedPoint(OdGePoint2d(1, 1));
  // The factors apply from right to left: scale by 2, turn by a quarter, then move. The corner
  // (10, 0) becomes (20, 0), then (0, 20), then (100, 20). The seed (1, 1) becomes (2, 2), then
  // (-2, 2), then (98, 2).
  const OdGeMatrix3d xform = OdGeMatrix3d::translation(OdGeVector3d(100, 0, 3)) *
                             OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2.0);
  OdDbEntityPtr copy;
  ASSERT_EQ(h->getTransformedCopy(xform, copy), eOk);
  OdDbHatchPtr t = OdDbHatch::cast(copy);
  ASSERT_FALSE(t.isNull());
  double area = 0.0;
  ASSERT_EQ(t->getArea(area), eOk);
  // The normal style gives 88, and doubling the lengths multiplies that by 4.
  EXPECT_NEAR(area, 4.0 * 88.0, 1e-9);
  EXPECT_NEAR(t->elevation(), 3.0, 1e-12);
  OdGePoint2dArray v;
  OdGeDoubleArray b;
  t->getLoopAt(0, v, b);
  EXPECT_NEAR(v[1].x, 100.0, 1e-12);
  EXPECT_NEAR(v[1].y, 20.0, 1e-12);
  EXPECT_NEAR(t->getSeedPointAt(0).x, 98.0, 1e-12);
  EXPECT_NEAR(t->patternAngle(), kPi / 2, 1e-12);
  EXPECT_NEAR(t->patternSpace(), 2.0, 1e-12);
  double angle, bx, by, ox, oy;
  OdGeDoubleArray dashes;
  t->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes);
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
  // The offset from one pattern line to the next turns with the pattern, so its length is checked
  // and not its parts; the spacing of 1 has doubled.
  EXPECT_NEAR(std::hypot(ox, oy), 2.0, 1e-12);
  EXPECT_TRUE(pointsNear(OdGePoint3d(t->originPoint().x, t->originPoint().y, 0), OdGePoint3d(100, 0, 0)));
  // the source is unchanged
  h->getLoopAt(0, v, b);
  EXPECT_EQ(v[1], OdGePoint2d(10, 0));

  // a mirror turns the plane over and keeps the area
  OdGeMatrix3d mirror;
  // Mirroring across the plane x = 0 sends the outer square from 0..10 to -10..0 in x, which is
  // the corner expected below.
  mirror.setToMirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kXAxis));
  ASSERT_EQ(h->transformBy(mirror), eOk);
  EXPECT_TRUE(vectorsNear(h->normal(), -OdGeVector3d::kZAxis));
  ASSERT_EQ(h->getArea(area), eOk);
  EXPECT_NEAR(area, 88.0, 1e-9);
  OdGeExtents3d ext;
  ASSERT_EQ(h->getGeomExtents(ext), eOk);
  EXPECT_TRUE(pointsNear(ext.minPoint(), OdGePoint3d(-10, 0, 0)));

  // a distortion is refused and changes nothing
  OdGeMatrix3d stretch;
  // Scaling x alone would turn arcs into something other than arcs, unlike the even scaling above.
  stretch.setToScaling(OdGeScale3d(2.0, 1.0, 1.0));
  // The bytes are taken before the call, so a change made ahead of the refusal would show.
  const std::string before = filedBytes(h, OdDb::kCopyFiler);
  EXPECT_EQ(h->transformBy(stretch), eNotApplicable);
  EXPECT_EQ(filedBytes(h, OdDb::kCopyFiler), before);
}

TEST(HatchGeometry, TransformKeepsArcEdgesOnTheirEnds)
{
  OdDbHatchPtr h = edgeHatch([](OdDbHatch::EdgeArray& e) {
    e.push_back(new OdGeLineSeg2d(OdGePoint2d(2, 0), OdGePoint2d(-2, 0)));
    e.push_back(new OdGeCircArc2d(OdGePoint2d(0, 0), 2.0, kPi, 2 * kPi, OdGeVector2d::kXAxis, true));
    // arc ended at (2, 0) going clockwise below the line
  });
  OdGeMatrix3d mirror;
  mirror.setToMirroring(OdGePlane(OdGePoint3d(0, 0, 0), OdGeVector3d::kYAxis));
  // The mirror applies first and then the rotation. The mirror reverses the sense in which the arc
  // runs, so its direction and angles have to change together for the edges still to meet end to
  // start.
  const OdGeMatrix3d xform = OdGeMatrix3d::rotation(0.7, OdGeVector3d::kZAxis) * mirror;
  ASSERT_EQ(h->transformBy(xform), eOk);
  OdDbHatch::EdgeArray edges;
  h->getLoopAt(0, edges);
  OdGePoint2d lineEnd, arcStart, arcEnd, lineStart;
  edges[0]->hasEndPoint(lineEnd);
  edges[1]->hasStartPoint(arcStart);
  edges[1]->hasEndPoint(arcEnd);
  edges[0]->hasStartPoint(lineStart);
  EXPECT_LT(lineEnd.distanceTo(arcStart), 1e-12);
  EXPECT_LT(arcEnd.distanceTo(lineStart), 1e-12);
  double area = 0.0;
  ASSERT_EQ(h->getArea(area), eOk);
  // A mirror and a rotation keep lengths, so the half disc still measures 2 * pi.
  EXPECT_NEAR(area, 2.0 * kPi, 1e-9);
}

TEST(HatchFilingFields, MemoryFilersRestoreEveryFieldAndGradientsKeepToTheirFormat)
{
  OdDbHatchPtr h = nestedSquares(OdDbHatch::kOuter);
  h->setHatchObjectType(OdDbHatch::kGradientObject);
  h->setGradient(OdDbHatch::kPreDefinedGradient, L"CYLINDER");
  OdCmColor colors[2];
  // One colour is given by index and the other by RGB, so the trip through a file has to keep the
  // two kinds apart.
  colors[0].setColorIndex(5);
  colors[1].setRGB(255, 255, 0);
  const double values[2] = {0.0, 1.0};
  h->setGradientColors(2, colors, values);
  h->setGradientAngle(0.25);
  h->setGradientShift(1.0);
  h->setOriginPoint(OdGePoint2d(3, 4));
  for (OdDb::FilerType type : {OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    OdDbHatchPtr q = OdDbHatch::cast(dxfRoundTrip(h, type));
    // Memory filers are held to equal bytes, while the file form below is checked field by field.
    EXPECT_EQ(filedBytes(q, type), filedBytes(h, type));
    EXPECT_EQ(q->originPoint(), OdGePoint2d(3, 4));
  }
  OdDbHatchPtr q = OdDbHatch::cast(dxfRoundTrip(h));
  EXPECT_TRUE(q->isGradient());
  EXPECT_EQ(q->gradientName(), OdString(L"CYLINDER"));
  EXPECT_EQ(q->gradientAngle(), 0.25);
  EXPECT_EQ(q->gradientShift(), 1.0);
  OdCmColorArray back;
  OdGeDoubleArray at;
  q->getGradientColors(back, at);
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0].colorIndex(), 5);
  EXPECT_TRUE(back[1].isByColor());
  EXPECT_EQ(back[1].blue(), 0);
  EXPECT_EQ(at[1], 1.0);
  EXPECT_EQ(q->hatchStyle(), OdDbHatch::kOuter);

  // a 2000 file has no gradient groups
  OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->setDwgVersion(OdDb::vAC15);
  h->dxfOutFields(f);
  f->rewind();
  // 450 is the group that opens the gradient data of a hatch in DXF, so its absence is looked for
  // through all the groups.
  while (f->currentGroupCode() != -9999)
    EXPECT_NE(f->nextItem(), 450);
}

TEST(HatchUndo, UndoRestoresAChangedHatchExactly)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->startUndoRecord();
  const OdDbObjectId id = db->addOdDbObject(nestedSquares(OdDbHatch::kNormal));
  db->startUndoRecord();
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  {
    OdDbHatchPtr w = OdDbHatch::cast(id.safeOpenObject(OdDb::kForWrite));
    w->removeLoopAt(2);
    w->setPattern(OdDbHatch::kUserDefined, L"_USER");
    w->setPatternAngle(1.0);
    w->transformBy(OdGeMatrix3d::translation(OdGeVector3d(5, 5, 0)));
  }
  db->startUndoRecord();
  db->undo();
  OdDbHatchPtr r = OdDbHatch::cast(id.safeOpenObject());
  EXPECT_EQ(r->numLoops(), 3);
  // setPattern had replaced the solid fill that a new hatch starts with, so this shows that the
  // pattern came back as well as the loop.
  EXPECT_TRUE(r->isSolidFill());
  EXPECT_EQ(filedBytes(r, OdDb::kUndoFiler), before);
  // r was opened without kForWrite, so a setter has to throw.
  EXPECT_THROW(r->setElevation(1.0), OdError);
}
}
