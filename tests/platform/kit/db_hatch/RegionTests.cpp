// Regions from curves and their area properties; modeller data kept as
// filed; hatch loops from boundary entities; the hatch watcher extension.
#include "support/Filing.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbDatabase.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbHatch.h>
#include <kit/DbHatchWatcherPE.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRegion.h>
#include <kit/DbSpline.h>
#include <kit/OdError.h>

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.14159265358979323846;

// The general object pointer is returned so that a braced list can mix lines, arcs and circles in
// one array. Both ends share z, so the line runs parallel to the XY plane.
OdRxObjectPtr line(double x0, double y0, double x1, double y1, double z = 0.0)
{
  OdDbLinePtr l = OdDbLine::createObject();
  l->setStartPoint(OdGePoint3d(x0, y0, z));
  l->setEndPoint(OdGePoint3d(x1, y1, z));
  return l;
}

OdRxObjectPtr circle(const OdGePoint3d& c, double r, const OdGeVector3d& n = OdGeVector3d::kZAxis)
{
  OdDbCirclePtr p = OdDbCircle::createObject();
  p->setCenter(c);
  p->setRadius(r);
  p->setNormal(n);
  return p;
}

struct RegionCase
{
  const char* name;
  // A factory and not a ready array: the table is filled during static initialisation, before
  // main, while the curves are made only when a test calls this, fresh on each call.
  std::function<OdRxObjectPtrArray()> curves;
  unsigned int regions;
  double area;       // of the first region
  // A value of zero or less switches the length comparison off, as the ellipse row does with -1.0;
  // getPerimeter must still succeed there.
  double perimeter;  // of the first region
};

const RegionCase kRegionCases[] = {
  {"circle", [] { return OdRxObjectPtrArray{circle(OdGePoint3d(1, 1, 0), 2.0)}; }, 1, 4 * kPi, 4 * kPi},
  {"tilted_circle",
   [] { return OdRxObjectPtrArray{circle(OdGePoint3d(1, 2, 3), 1.5, OdGeVector3d(1, 1, 1).normalize())}; }, 1,
   2.25 * kPi, 3 * kPi},
  {"closed_polyline_with_a_bulge",
   [] {
     OdDbPolylinePtr p = OdDbPolyline::createObject();
     p->addVertexAt(0, OdGePoint2d(0, 0));
     // A bulge belongs to the segment that starts at its vertex, so this one bends the side from
     // (2, 0) to (2, 2). The area is 2 * 2 plus half of pi, and three straight sides of 2 plus the
     // half circle give 6 + pi.
     p->addVertexAt(1, OdGePoint2d(2, 0), 1.0); // half circle of radius 1 outwards
     p->addVertexAt(2, OdGePoint2d(2, 2));
     p->addVertexAt(3, OdGePoint2d(0, 2));
     p->setClosed(true);
     return OdRxObjectPtrArray{p};
   },
   1, 4 + kPi / 2, 6 + kPi},
  {"shuffled_reversed_lines_and_an_arc",
   [] {
     // The arc runs from (4, 4) over the top to (0, 4) and replaces the fourth side of a square.
     // The curves are out of order and the last line runs against the others, so the chain can
     // only be found by matching end points. The area is 16 plus half of pi * 2 * 2, the length 3
     // * 4 plus pi * 2.
     OdDbArcPtr arc = OdDbArc::createObject();
     arc->setCenter(OdGePoint3d(2, 4, 0));
     arc->setRadius(2.0);
     arc->setStartAngle(0.0);
     arc->setEndAngle(kPi);
     return OdRxObjectPtrArray{line(4, 0, 4, 4), line(0, 0, 4, 0), arc, line(0, 0, 0, 4)};
   },
   1, 16 + 2 * kPi, 12 + 2 * kPi},
  {"closed_ellipse",
   [] {
     OdDbEllipsePtr e = OdDbEllipse::createObject();
     // The major axis vector gives a half length of 3 and the ratio 0.5 a minor one of 1.5, hence
     // the area pi * 3 * 1.5.
     e->set(OdGePoint3d(5, 0, 0), OdGeVector3d::kZAxis, OdGeVector3d(0, 3, 0), 0.5);
     return OdRxObjectPtrArray{e};
   },
   1, kPi * 3 * 1.5, -1.0},
  {"closed_linear_spline",
   [] {
     OdDbSplinePtr s = OdDbSpline::createObject();
     OdGePoint3dArray ctrl;
     for (const OdGePoint3d& p : {OdGePoint3d(0, 0, 0), OdGePoint3d(3, 0, 0), OdGePoint3d(3, 3, 0), OdGePoint3d(0, 3, 0),
                                  OdGePoint3d(0, 0, 0)})
       ctrl.push_back(p);
     OdGeDoubleArray knots;
     // Degree 1 with five control points needs 5 + 1 + 1 = 7 knots. The curve then follows its
     // control polygon, a square of side 3, and it is the repeated first point that closes it, as
     // the flags passed are all false.
     for (double k : {0.0, 0.0, 1.0, 2.0, 3.0, 4.0, 4.0})
       knots.push_back(k);
     s->setNurbsData(1, false, false, false, ctrl, knots, OdGeDoubleArray());
     return OdRxObjectPtrArray{s};
   },
   1, 9.0, 12.0},
  {"two_circles_and_an_open_chain",
   [] {
     // The two lines meet at (1, 0) but leave (0, 0) and (1, 1) loose, so they must add no region
     // and cause no error. The expected pi and 2 * pi also fix the order: the first region comes
     // from the circle of radius 1.
     return OdRxObjectPtrArray{circle(OdGePoint3d(0, 0, 0), 1.0), line(0, 0, 1, 0), line(1, 0, 1, 1),
                               circle(OdGePoint3d(5, 0, 0), 2.0)};
   },
   2, kPi, 2 * kPi},
};

// GoogleTest finds this overload by argument lookup and prints the case by name instead of dumping
// its bytes.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class RegionFromCurves : public ::testing::TestWithParam<RegionCase>
{
};

TEST_P(RegionFromCurves, MakesOneRegionPerClosedBoundary)
{
  const RegionCase& c = GetParam();
  OdRxObjectPtrArray regions;
  ASSERT_EQ(OdDbRegion::createFromCurves(c.curves(), regions), eOk);
  ASSERT_EQ(regions.size(), c.regions);
  OdDbRegionPtr r = OdDbRegion::cast(regions[0]);
  ASSERT_FALSE(r.isNull());
  double area = 0.0, perimeter = 0.0;
  ASSERT_EQ(r->getArea(area), eOk);
  // The tolerance is relative to the expected value: for the first circle, 4 * pi, it is about
  // 1.3e-8.
  EXPECT_NEAR(area, c.area, 1e-9 * c.area);
  ASSERT_EQ(r->getPerimeter(perimeter), eOk);
  if (c.perimeter > 0.0)
  {
    EXPECT_NEAR(perimeter, c.perimeter, 1e-6 * c.perimeter);
  }
  // copies keep the boundary
  OdDbRegionPtr copy = OdDbRegion::cast(r->clone());
  ASSERT_EQ(copy->getArea(area), eOk);
  EXPECT_NEAR(area, c.area, 1e-9 * c.area);
}

// The names become part of the test names, so each must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Curves, RegionFromCurves, ::testing::ValuesIn(kRegionCases),
                         [](const ::testing::TestParamInfo<RegionCase>& info) { return std::string(info.param.name); });

TEST(RegionFromCurves, RefusesOtherObjectsAndBentBoundaries)
{
  OdRxObjectPtrArray regions;
  // One region is placed in the output beforehand; the size of 1 at the end then shows that
  // neither refused call added to the array or emptied it.
  regions.push_back(OdDbRegion::createObject());
  OdRxObjectPtrArray withPoint{circle(OdGePoint3d(), 1.0), OdDbPoint::createObject()};
  EXPECT_EQ(OdDbRegion::createFromCurves(withPoint, regions), eInvalidInput);
  OdRxObjectPtrArray bent{line(0, 0, 1, 0), line(1, 0, 1, 1), line(1, 1, 0, 1), line(0, 1, 0.5, 0.5)};
  // The casts point at the same lines the array holds, so the edits reach it. The chain becomes
  // (0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 1) and back: its ends still meet, but the last corner
  // stands 1 above the plane of the other three.
  OdDbLinePtr(OdDbLine::cast(bent[3]))->setEndPoint(OdGePoint3d(0, 0, 0));
  OdDbLinePtr(OdDbLine::cast(bent[2]))->setEndPoint(OdGePoint3d(0, 1, 1));
  OdDbLinePtr(OdDbLine::cast(bent[3]))->setStartPoint(OdGePoint3d(0, 1, 1));
  EXPECT_EQ(OdDbRegion::createFromCurves(bent, regions), eNonCoplanarGeometry);
  EXPECT_EQ(regions.size(), 1u);
}

TEST(RegionAreaProperties, CentroidAndMomentsInTheGivenAxes)
{
  OdRxObjectPtrArray regions;
  // A rectangle 4 wide and 2 high, kept away from the origin so that moments about the given axes
  // differ from those about the centroid.
  ASSERT_EQ(OdDbRegion::createFromCurves({line(1, 1, 5, 1), line(5, 1, 5, 3), line(5, 3, 1, 3), line(1, 3, 1, 1)},
                                         regions),
            eOk);
  OdDbRegionPtr r = OdDbRegion::cast(regions[0]);
  double perimeter, area, prod, mom[2], prin[2], radii[2];
  OdGePoint2d centroid, lo, hi;
  OdGeVector2d axes[2];
  ASSERT_EQ(r->getAreaProp(OdGePoint3d::kOrigin, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, perimeter, area,
                           centroid, mom, prod, prin, axes, radii, lo, hi),
            eOk);
  EXPECT_NEAR(area, 8.0, 1e-12);
  EXPECT_NEAR(perimeter, 12.0, 1e-12);
  EXPECT_NEAR(centroid.x, 3.0, 1e-12);
  EXPECT_NEAR(centroid.y, 2.0, 1e-12);
  // The width 4 times (3^3 - 1^3) / 3 gives 104 / 3; the next value is the height 2 times (5^3 -
  // 1^3) / 3.
  EXPECT_NEAR(mom[0], 4.0 * 26.0 / 3.0, 1e-9);  // y squared over the area
  EXPECT_NEAR(mom[1], 2.0 * 124.0 / 3.0, 1e-9); // x squared
  // The integral of x * y splits into (25 - 1) / 2 = 12 and (9 - 1) / 2 = 4, and 12 * 4 = 48.
  EXPECT_NEAR(prod, 48.0, 1e-9);
  // Principal moments are taken about the centroid, as width * height^3 / 12 = 8 / 3 and height *
  // width^3 / 12 = 32 / 3, the smaller one first.
  EXPECT_NEAR(prin[0], 4.0 * 8.0 / 12.0, 1e-9);
  EXPECT_NEAR(prin[1], 2.0 * 64.0 / 12.0, 1e-9);
  // An axis may point either way along its line, so its sign is left open.
  EXPECT_NEAR(std::fabs(axes[0].x), 1.0, 1e-9);
  EXPECT_EQ(lo, OdGePoint2d(1, 1));
  EXPECT_EQ(hi, OdGePoint2d(5, 3));
  // axes moved along their own plane move the centroid
  ASSERT_EQ(r->getAreaProp(OdGePoint3d(10, 0, 0), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, perimeter, area,
                           centroid, mom, prod, prin, axes, radii, lo, hi),
            eOk);
  // Seen from an origin at x = 10, the centroid at x = 3 lies at 3 - 10 = -7.
  EXPECT_NEAR(centroid.x, -7.0, 1e-12);
  // Raising the origin by 1 takes the axes out of the region's plane, which must be refused and
  // not projected.
  EXPECT_EQ(r->getAreaProp(OdGePoint3d(0, 0, 1), OdGeVector3d::kXAxis, OdGeVector3d::kYAxis, perimeter, area,
                           centroid, mom, prod, prin, axes, radii, lo, hi),
            eNonCoplanarGeometry);
}

TEST(RegionGeometry, TransformsItsBoundaryAndUndoRestoresIt)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdRxObjectPtrArray regions;
  ASSERT_EQ(OdDbRegion::createFromCurves({circle(OdGePoint3d(1, 0, 0), 1.0)}, regions), eOk);
  db->startUndoRecord();
  const OdDbObjectId id = db->addOdDbObject(OdDbRegion::cast(regions[0]));
  regions.clear();
  // A second record separates the transform from the adding of the region, so that one undo takes
  // back the transform and leaves the object in the database for the final comparison.
  db->startUndoRecord();
  const std::string before = filedBytes(id.safeOpenObject(), OdDb::kUndoFiler);
  {
    OdDbRegionPtr w = OdDbRegion::cast(id.safeOpenObject(OdDb::kForWrite));
    // The right factor acts first: scaling moves the centre to (2, 0, 0) and doubles the radius to
    // 2, then the quarter turn about X carries +Z to -Y. That gives the area 4 * pi, the normal -Y
    // and extents of 0 to 4 in x and -2 to 2 in z.
    ASSERT_EQ(w->transformBy(OdGeMatrix3d::rotation(kPi / 2, OdGeVector3d::kXAxis) * OdGeMatrix3d::scaling(2.0)),
              eOk);
    double area = 0.0;
    ASSERT_EQ(w->getArea(area), eOk);
    EXPECT_NEAR(area, 4 * kPi, 1e-9);
    OdGeVector3d n;
    ASSERT_EQ(w->getNormal(n), eOk);
    EXPECT_TRUE(vectorsNear(n, -OdGeVector3d::kYAxis, 1e-12));
    OdGeExtents3d ext;
    ASSERT_EQ(w->getGeomExtents(ext), eOk);
    EXPECT_TRUE(pointsNear(ext.minPoint(), OdGePoint3d(0, 0, -2)));
    EXPECT_TRUE(pointsNear(ext.maxPoint(), OdGePoint3d(4, 0, 2)));
    OdGeMatrix3d stretch;
    stretch.setToScaling(OdGeScale3d(3.0, 1.0, 1.0)); // along the region's plane
    // Unequal scaling within the plane would turn the circle into an ellipse; the call must report
    // that it does not apply.
    EXPECT_EQ(w->transformBy(stretch), eNotApplicable);
  }
  db->startUndoRecord();
  db->undo();
  EXPECT_EQ(filedBytes(id.safeOpenObject(), OdDb::kUndoFiler), before);
}

// A region as files give it: the modeller data's lines, kept and given back.
TEST(RegionFiling, KeepsTheModellerDataAsFiled)
{
  // The first pass files the data as text lines under codes 1 and 3, the second as a flag and an
  // identifier string. Both must survive without being understood.
  for (int form = 0; form < 2; ++form)
  {
    OdDbDxfMemoryFilerPtr f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
    f->wrSubclassMarker(L"AcDbEntity");
    f->wrString(8, L"0");
    f->wrSubclassMarker(L"AcDbModelerGeometry");
    if (form == 0)
    {
      f->wrInt16(70, 1);
      f->wrString(1, L"mnl kpl l lmnk");
      f->wrString(1, L"o nmk ol ^ 8 \x5e*");
      f->wrString(3, L"continued text of the long line");
      f->wrString(1, L"End-of-data");
    }
    else
    {
      f->wrBool(290, true);
      f->wrString(2, L"{00000000-1111-2222-3333-444444444444}");
    }
    const std::string in = f->data();
    f->rewind();
    OdDbRegionPtr r = OdDbRegion::createObject();
    ASSERT_EQ(r->dxfInFields(f), eOk);
    EXPECT_FALSE(r->hasBoundary());
    OdDbDxfMemoryFilerPtr out = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
    r->dxfOutFields(out);
    const std::string written = out->data();
    // This guards the subtraction below: sizes are unsigned, so a shorter output would wrap round
    // to a huge offset.
    ASSERT_GE(written.size(), in.size());
    // Only the tail is compared, which leaves room for groups that dxfOutFields writes ahead of
    // the ones read.
    EXPECT_EQ(written.substr(written.size() - in.size()), in);
    double area = 0.0;
    // Kept data gives no boundary to compute with, so area and transform are refused, even for a
    // plain translation.
    EXPECT_EQ(r->getArea(area), eNotApplicable);
    EXPECT_EQ(r->transformBy(OdGeMatrix3d::translation(OdGeVector3d(1, 0, 0))), eNotApplicable);
    OdDbRegionPtr copy = OdDbRegion::cast(r->clone());
    EXPECT_EQ(filedBytes(copy), filedBytes(r));
  }
}

OdDbObjectId addEntity(OdDbDatabase* db, const OdRxObjectPtr& p) { return db->addOdDbObject(OdDbObject::cast(p)); }

TEST(HatchBoundaryObjects, LoopsFromEntitiesLieInTheHatchPlane)
{
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  OdDbHatchPtr h = OdDbHatch::createObject();
  // The triangle's lines are drawn at z = 2 to match this elevation; its area is 4 * 3 / 2 = 6.
  h->setElevation(2.0);
  // a triangle of lines, one of them backwards
  OdDbObjectIdArray tri{addEntity(db, line(0, 0, 4, 0, 2)), addEntity(db, line(4, 0, 0, 3, 2)),
                        addEntity(db, line(0, 3, 0, 0, 2))};
  h->appendLoop(OdDbHatch::kExternal, tri);
  // a closed polyline with a bulge stays a polyline loop
  OdDbPolylinePtr pl = OdDbPolyline::createObject();
  pl->addVertexAt(0, OdGePoint2d(10, 0));
  // The bulge turns the side from (12, 0) to (12, 2) into a half circle of radius 1, so the loop
  // has the triangle's 2 * 2 / 2 plus half of pi.
  pl->addVertexAt(1, OdGePoint2d(12, 0), 1.0);
  pl->addVertexAt(2, OdGePoint2d(12, 2));
  pl->setClosed(true);
  h->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{db->addOdDbObject(pl)});
  // a face counts by its extents
  OdDbFacePtr face = OdDbFace::createObject();
  // Corner 0 keeps its default value, and the expected area of 1 * 2 holds only while that default
  // lies within the box of the other three.
  face->setVertexAt(1, OdGePoint3d(1, 0, 0));
  face->setVertexAt(2, OdGePoint3d(1, 2, 0));
  face->setVertexAt(3, OdGePoint3d(0, 2, 0));
  h->appendLoop(OdDbHatch::kTextbox, OdDbObjectIdArray{db->addOdDbObject(face)});
  ASSERT_EQ(h->numLoops(), 3);
  double a0 = 0, a1 = 0, a2 = 0;
  ASSERT_EQ(h->getLoopArea(0, a0), eOk);
  ASSERT_EQ(h->getLoopArea(1, a1), eOk);
  ASSERT_EQ(h->getLoopArea(2, a2), eOk);
  EXPECT_NEAR(a0, 6.0, 1e-12);
  EXPECT_NEAR(a1, 2.0 + kPi / 2, 1e-9);
  EXPECT_NEAR(a2, 2.0, 1e-12);
  EXPECT_TRUE(h->loopTypeAt(1) & OdDbHatch::kPolyline);
  OdDbObjectIdArray src;
  h->getAssocObjIdsAt(0, src);
  EXPECT_EQ(src.size(), 3u);
  // A null id and an empty list both throw, and the loop count checked afterwards shows that no
  // partly built loop stays behind.
  EXPECT_THROW(h->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{OdDbObjectId()}), OdError);
  EXPECT_THROW(h->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray()), OdError);
  EXPECT_EQ(h->numLoops(), 3);
}

struct CountingWatcher : OdDbHatchWatcherPE
{
  int calls = 0;
  // The two weights tell the cases apart: a total of 1 can only mean a single call with an empty
  // list.
  void evaluate(OdDbHatch*, const OdDbObjectIdArray& ids) override { calls += ids.isEmpty() ? 1 : 100; }
};

TEST(HatchWatcher, IsFoundThroughTheWatcherClassOfTheHatch)
{
  // Declared first so that it is destroyed last, after the smart pointers that refer to it. It
  // lives on the stack, so it must also be taken off the class before the test ends.
  OdStaticRxObject<CountingWatcher> watcher;
  OdDbHatch::desc()->addX(OdDbEvalWatcherPE::desc(), &watcher);
  OdDbHatchPtr h = OdDbHatch::createObject();
  // The attach flag makes the smart pointer take over the reference queryX returned instead of
  // adding another.
  OdDbHatchWatcherPEPtr pe = OdDbHatchWatcherPE::cast(OdRxObjectPtr(h->queryX(OdDbEvalWatcherPE::desc()), kOdRxObjAttach));
  ASSERT_FALSE(pe.isNull());
  pe->evaluate(h, OdDbObjectIdArray());
  EXPECT_EQ(watcher.calls, 1);
  OdDbHatch::desc()->delX(OdDbEvalWatcherPE::desc());
  EXPECT_EQ(h->queryX(OdDbEvalWatcherPE::desc()), nullptr);
}
}
