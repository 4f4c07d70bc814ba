// DXF filing of the entities: round trips through memory filers, the groups
// other readers expect, and names kept while no table resolves them.
#include "support/Filing.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbRay.h>
#include <kit/DbSolid.h>
#include <kit/DbSpline.h>
#include <kit/DbTrace.h>
#include <kit/DbXline.h>

#include <functional>

namespace
{
const double kPi = 3.14159265358979323846;
// A unit normal off the three axes, so that plane coordinates differ from world coordinates and a
// missed conversion shows up in the comparisons.
const OdGeVector3d kTilted = OdGeVector3d(1, 2, 3).normalize();

// Every common property away from its default.
void setCommonProperties(OdDbEntity* p)
{
  OdCmColor color;
  color.setRGB(10, 200, 30);
  p->setColor(color);
  p->setLineWeight(OdDb::kLnWt050);
  p->setLinetypeScale(2.5);
  p->setVisibility(OdDb::kInvisible);
  p->setTransparency(OdCmTransparency(OdUInt8(77)));
  p->setInPaperSpace(true);
  p->setShadowFlags(OdDb::kShadowsDoesNotCast);
}

// The counterpart of setCommonProperties, with the same values: a property added there needs its
// line here, or this check will not notice its loss.
void expectCommonProperties(const OdDbEntity* p)
{
  EXPECT_TRUE(p->color().isByColor());
  EXPECT_EQ(p->color().green(), 200);
  EXPECT_EQ(p->lineWeight(), OdDb::kLnWt050);
  EXPECT_EQ(p->linetypeScale(), 2.5);
  EXPECT_EQ(p->visibility(), OdDb::kInvisible);
  EXPECT_EQ(p->transparency().alpha(), 77);
  EXPECT_TRUE(p->isInPaperSpace());
  EXPECT_EQ(p->shadowFlags(), OdDb::kShadowsDoesNotCast);
}

// One entity class for the filing tests: a factory, a comparison of the class's own fields and the
// markers it files. The common properties are set and compared by the test, so the factories leave
// them alone.
struct FilingCase
{
  const char* name;
  std::function<OdDbEntityPtr()> make;
  std::function<void(const OdDbEntity*, const OdDbEntity*)> same; // class fields of two entities equal
  // A question mark stands for the blank after an optional marker: "AcDbCurve?AcDbLine" lets the
  // entity file AcDbCurve or leave it out. FilesItsSubclassMarkersInOrder resolves it.
  const wchar_t* markers;                                        // subclass markers after AcDbEntity
};

OdDbEntityPtr makeLine()
{
  OdDbLinePtr p = OdDbLine::createObject();
  p->setStartPoint(OdGePoint3d(1, 2, 3));
  p->setEndPoint(OdGePoint3d(-4, 5.5, 6));
  p->setThickness(0.25);
  p->setNormal(kTilted);
  return p;
}

OdDbEntityPtr makeArc()
{
  OdDbArcPtr p = OdDbArc::createObject();
  p->setCenter(OdGePoint3d(3, -1, 2));
  p->setRadius(4.5);
  p->setNormal(kTilted);
  p->setStartAngle(0.3);
  p->setEndAngle(5.0);
  p->setThickness(-1.0);
  return p;
}

OdDbEntityPtr makeCircle()
{
  OdDbCirclePtr p = OdDbCircle::createObject();
  p->setCenter(OdGePoint3d(7, 8, 9));
  p->setRadius(0.125);
  p->setNormal(kTilted);
  return p;
}

OdDbEntityPtr makeEllipse()
{
  OdDbEllipsePtr p = OdDbEllipse::createObject();
  // set() refuses a major axis that is not perpendicular to the normal, so the axis is derived
  // from the normal itself.
  const OdGeVector3d major = kTilted.perpVector() * 3.0;
  EXPECT_EQ(p->set(OdGePoint3d(1, 1, 1), kTilted, major, 0.4, 0.5, 4.0), eOk);
  return p;
}

OdDbEntityPtr makePolyline()
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  // After the point come the bulge, the start and end width and the identifier. The three vertices
  // differ in bulge and widths, so values filed under the wrong vertex would show.
  p->addVertexAt(0, OdGePoint2d(0, 0), 0.5, 0.1, 0.2, 7);
  p->addVertexAt(1, OdGePoint2d(3, 0), 0.0, 0.2, 0.3);
  p->addVertexAt(2, OdGePoint2d(3, 4), -1.0, 0.0, 0.0);
  p->setClosed(true);
  p->setPlinegen(true);
  p->setElevation(2.5);
  p->setThickness(1.0);
  p->setNormal(kTilted);
  return p;
}

OdDbEntityPtr makeSpline()
{
  OdDbSplinePtr p = OdDbSpline::createObject();
  OdGePoint3dArray ctrl;
  ctrl.push_back(OdGePoint3d(0, 0, 0));
  ctrl.push_back(OdGePoint3d(1, 2, 0));
  ctrl.push_back(OdGePoint3d(3, 2, 1));
  ctrl.push_back(OdGePoint3d(4, 0, 0));
  OdGeDoubleArray knots;
  // Four control points of degree 3 need 4 + 3 + 1 = 8 knots; four equal ones at either end tie
  // the curve to its first and last control point.
  for (double k : {0.0, 0.0, 0.0, 0.0, 1.0, 1.0, 1.0, 1.0})
    knots.push_back(k);
  OdGeDoubleArray weights;
  for (double w : {1.0, 0.5, 2.0, 1.0})
    weights.push_back(w);
  p->setNurbsData(3, true, false, false, ctrl, knots, weights);
  return p;
}

template <class T>
OdSmartPtr<T> as(const OdDbEntity* p)
{
  return OdSmartPtr<T>(p);
}

const FilingCase kCases[] = {
  {"line", makeLine,
   [](const OdDbEntity* a, const OdDbEntity* b) {
     // Line ends are filed in world coordinates even with a tilted normal, so they have to come
     // back exactly.
     EXPECT_EQ(as<OdDbLine>(a)->startPoint(), as<OdDbLine>(b)->startPoint());
     EXPECT_EQ(as<OdDbLine>(a)->endPoint(), as<OdDbLine>(b)->endPoint());
     EXPECT_EQ(as<OdDbLine>(a)->thickness(), as<OdDbLine>(b)->thickness());
     EXPECT_EQ(as<OdDbLine>(a)->normal(), as<OdDbLine>(b)->normal());
   },
   L"AcDbCurve?AcDbLine"},
  {"arc", makeArc,
   [](const OdDbEntity* a, const OdDbEntity* b) {
     // In a file the centre goes through the coordinates of the tilted plane and back, which can
     // round it; hence the tolerance.
     EXPECT_TRUE(pointsNear(as<OdDbArc>(a)->center(), as<OdDbArc>(b)->center(), 1e-12));
     EXPECT_EQ(as<OdDbArc>(a)->radius(), as<OdDbArc>(b)->radius());
     // Files hold the angles in degrees, so the radians are converted twice.
     EXPECT_NEAR(as<OdDbArc>(a)->startAngle(), as<OdDbArc>(b)->startAngle(), 1e-14);
     EXPECT_NEAR(as<OdDbArc>(a)->endAngle(), as<OdDbArc>(b)->endAngle(), 1e-14);
     EXPECT_EQ(as<OdDbArc>(a)->thickness(), as<OdDbArc>(b)->thickness());
     EXPECT_TRUE(vectorsNear(as<OdDbArc>(a)->normal(), as<OdDbArc>(b)->normal(), 1e-15));
   },
   L"AcDbCircle AcDbArc"},
  {"circle", makeCircle,
   [](const OdDbEntity* a, const OdDbEntity* b) {
     EXPECT_TRUE(pointsNear(as<OdDbCircle>(a)->center(), as<OdDbCircle>(b)->center(), 1e-12));
     EXPECT_EQ(as<OdDbCircle>(a)->radius(), as<OdDbCircle>(b)->radius());
   },
   L"AcDbCircle"},
  {"ellipse", makeEllipse,
   [](const OdDbEntity* a, const OdDbEntity* b) {
     EXPECT_EQ(as<OdDbEllipse>(a)->majorAxis(), as<OdDbEllipse>(b)->majorAxis());
     EXPECT_EQ(as<OdDbEllipse>(a)->radiusRatio(), as<OdDbEllipse>(b)->radiusRatio());
     EXPECT_EQ(as<OdDbEllipse>(a)->startParam(), as<OdDbEllipse>(b)->startParam());
     EXPECT_EQ(as<OdDbEllipse>(a)->endParam(), as<OdDbEllipse>(b)->endParam());
   },
   L"AcDbEllipse"},
  {"polyline", makePolyline,
   [](const OdDbEntity* a, const OdDbEntity* b) {
     OdDbPolylinePtr pa = as<OdDbPolyline>(a), pb = as<OdDbPolyline>(b);
     // Leaves this comparison when the counts differ; the loop below could otherwise ask pb for
     // vertices it doesn't have.
     ASSERT_EQ(pa->numVerts(), pb->numVerts());
     for (unsigned int i = 0; i < pa->numVerts(); ++i)
     {
       OdGePoint2d p, q;
       pa->getPointAt(i, p);
       pb->getPointAt(i, q);
       // The vertices are plane coordinates already, so the tilted normal adds no rounding and
       // they can be compared exactly.
       EXPECT_EQ(p, q);
       EXPECT_EQ(pa->getBulgeAt(i), pb->getBulgeAt(i));
       double s0, e0, s1, e1;
       pa->getWidthsAt(i, s0, e0);
       pb->getWidthsAt(i, s1, e1);
       EXPECT_EQ(s0, s1);
       EXPECT_EQ(e0, e1);
       EXPECT_EQ(pa->getVertexIdentifierAt(i), pb->getVertexIdentifierAt(i));
     }
     EXPECT_EQ(pa->isClosed(), pb->isClosed());
     EXPECT_EQ(pa->hasPlinegen(), pb->hasPlinegen());
     EXPECT_EQ(pa->elevation(), pb->elevation());
     EXPECT_EQ(pa->thickness(), pb->thickness());
     EXPECT_EQ(pa->normal(), pb->normal());
   },
   L"AcDbCurve?AcDbPolyline"},
  {"spline", makeSpline,
   [](const OdDbEntity* a, const OdDbEntity* b) {
     OdDbSplinePtr pa = as<OdDbSpline>(a), pb = as<OdDbSpline>(b);
     ASSERT_EQ(pa->numControlPoints(), pb->numControlPoints());
     EXPECT_TRUE(pb->isRational());
     for (int i = 0; i < pa->numControlPoints(); ++i)
     {
       OdGePoint3d p, q;
       pa->getControlPointAt(i, p);
       pb->getControlPointAt(i, q);
       EXPECT_EQ(p, q);
       EXPECT_EQ(pa->weightAt(i), pb->weightAt(i));
     }
     // Parameter 1.0 is the end of the knots, so the whole lengths are compared. Equal data goes
     // through equal arithmetic, and the results match to the last bit.
     double d0 = 0, d1 = 0;
     pa->getDistAtParam(1.0, d0);
     pb->getDistAtParam(1.0, d1);
     EXPECT_EQ(d0, d1);
   },
   L"AcDbSpline"},
};

void PrintTo(const FilingCase& c, std::ostream* os) { *os << c.name; }

class EntityFiling : public ::testing::TestWithParam<FilingCase>
{
};

// For each filer type: build, set the common properties, file out, read into a second entity and
// compare. A field that a factory leaves at its default could be lost here without a failure, so a
// new field needs a value of its own in the factory.
TEST_P(EntityFiling, RoundTripsEveryFieldThroughFileAndCopyFilers)
{
  const FilingCase& c = GetParam();
  for (OdDb::FilerType type : {OdDb::kFileFiler, OdDb::kCopyFiler, OdDb::kUndoFiler})
  {
    SCOPED_TRACE(int(type));
    OdDbEntityPtr p = c.make();
    setCommonProperties(p);
    OdDbEntityPtr q = dxfRoundTrip(p, type);
    ASSERT_FALSE(q.isNull());
    expectCommonProperties(q);
    c.same(p, q);
    // memory filers restore bit for bit (files carry plane coordinates)
    if (type != OdDb::kFileFiler)
    {
      // The bytes also cover fields that the comparison above passes over, such as the circle's
      // normal.
      EXPECT_EQ(filedBytes(p, type), filedBytes(q, type));
    }
  }
}

TEST_P(EntityFiling, FilesItsSubclassMarkersInOrder)
{
  const FilingCase& c = GetParam();
  OdDbEntityPtr p = c.make();
  OdSmartPtr<OdDbDxfMemoryFiler> pFiler = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  p->dxfOutFields(pFiler);
  // Writing leaves the filer behind the last group, so reading needs a rewind first.
  pFiler->rewind();
  std::wstring markers;
  // The code -9999 marks the end of the groups. nextItem() moves on by one group and returns its
  // code; 100 is a subclass marker, and the values of other groups are passed over unread.
  while (pFiler->currentGroupCode() != -9999)
  {
    if (pFiler->nextItem() == 100)
      markers += std::wstring(markers.empty() ? L"" : L" ") + pFiler->rdString().c_str();
  }
  // the curve marker is optional in files
  std::wstring expected = std::wstring(L"AcDbEntity ") + c.markers;
  // The expectation follows what was filed. With AcDbCurve among the markers the question mark
  // becomes a blank; without it the ten characters "AcDbCurve?" are cut out, which leaves
  // "AcDbEntity AcDbLine" for the line.
  const std::size_t q = expected.find(L'?');
  if (q != std::wstring::npos)
    expected = markers.find(L"AcDbCurve") != std::wstring::npos ? expected.replace(q, 1, L" ")
                                                                  : expected.replace(expected.find(L"AcDbCurve"), 10, L"");
  EXPECT_EQ(markers, expected);
}

INSTANTIATE_TEST_SUITE_P(Entities, EntityFiling, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FilingCase>& info) { return std::string(info.param.name); });

// Groups as other readers write them: a file's circle in a tilted plane
// carries its centre in the plane's coordinates.
TEST(EntityFiling, ReadsFileGroupsWithPlaneCoordinatesAndDegrees)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrString(8, L"Walls");
  f->wrString(6, L"DASHED");
  f->wrInt16(62, 1);
  f->wrSubclassMarker(L"AcDbCircle");
  f->wrPoint3d(10, OdGePoint3d(1, 2, 3));
  f->wrDouble(40, 2.0);
  // The plane's axes follow from this normal alone: X is (-1, 0, 0), Y is (0, 1, 0) and Z the
  // normal, so the filed centre (1, 2, 3) means (-1, 2, -3) in the world. The normal comes after
  // the centre, so the conversion has to wait until it is read.
  f->wrVector3d(210, OdGeVector3d(0, 0, -1));
  f->rewind();
  OdDbCirclePtr p = OdDbCircle::createObject();
  ASSERT_EQ(p->dxfInFields(f), eOk);
  // the plane of the -Z normal has its X axis along -X
  EXPECT_TRUE(pointsNear(p->center(), OdGePoint3d(-1, 2, -3)));
  EXPECT_EQ(p->layer(), OdString(L"Walls"));
  EXPECT_EQ(p->linetype(), OdString(L"DASHED"));
  // There is no database here to look the name up in, so the entity has a layer name but no layer
  // id.
  EXPECT_TRUE(p->layerId().isNull());
  EXPECT_EQ(p->colorIndex(), 1);
  // the names are filed again while no table resolves them
  const std::vector<int> codes = filedCodes(p);
  EXPECT_NE(std::find(codes.begin(), codes.end(), 6), codes.end());
  OdDbCirclePtr q = OdDbCircle::cast(dxfRoundTrip(p));
  EXPECT_EQ(q->layer(), OdString(L"Walls"));
  EXPECT_EQ(q->linetype(), OdString(L"DASHED"));
  EXPECT_TRUE(pointsNear(q->center(), p->center(), 1e-12));
}

TEST(EntityFiling, RefusesFieldsWithoutTheirSubclassMarker)
{
  OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
  f->wrSubclassMarker(L"AcDbEntity");
  f->wrString(8, L"0");
  f->wrSubclassMarker(L"AcDbCircle");
  f->wrPoint3d(10, OdGePoint3d(1, 2, 3));
  f->wrDouble(40, 2.0);
  f->rewind();
  // an arc needs its own marker after the circle's
  EXPECT_EQ(OdDbArc::createObject()->dxfInFields(f), eBadDxfSequence);
  // The arc has consumed groups, so the line needs a fresh start. It meets AcDbCircle where it
  // expects its own marker.
  f->rewind();
  EXPECT_EQ(OdDbLine::createObject()->dxfInFields(f), eBadDxfSequence);
}

TEST(EntityFiling, FacesSolidsAndTracesKeepCornersAndEdges)
{
  OdDbFacePtr pFace = OdDbFace::createObject();
  for (OdUInt16 i = 0; i < 4; ++i)
    pFace->setVertexAt(i, OdGePoint3d(i, i * i, 1.0 - i));
  pFace->makeEdgeInvisibleAt(1);
  pFace->makeEdgeInvisibleAt(3);
  OdDbFacePtr qFace = OdDbFace::cast(dxfRoundTrip(pFace));
  for (OdUInt16 i = 0; i < 4; ++i)
  {
    OdGePoint3d a, b;
    // The two flags start out different, so a pair of calls that wrote neither would not pass as
    // equal.
    bool va = false, vb = true;
    pFace->getVertexAt(i, a);
    qFace->getVertexAt(i, b);
    EXPECT_EQ(a, b);
    pFace->isEdgeVisibleAt(i, va);
    qFace->isEdgeVisibleAt(i, vb);
    EXPECT_EQ(va, vb);
    // Equality of the two faces is not enough: this ties the flags to the edges 1 and 3 hidden
    // above.
    EXPECT_EQ(va, i % 2 == 0);
  }
  EXPECT_THROW(pFace->setVertexAt(4, OdGePoint3d()), OdError);

  for (bool solid : {true, false})
  {
    OdDbEntityPtr p = solid ? OdDbEntityPtr(OdDbSolid::createObject()) : OdDbEntityPtr(OdDbTrace::createObject());
    const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(kTilted);
    for (OdUInt16 i = 0; i < 4; ++i)
    {
      // The corners of a unit square at height 5 over the tilted plane, in the zigzag order of
      // solids: (0, 0), (1, 0), (0, 1), (1, 1). The matrix turns them into world coordinates,
      // which setPointAt takes.
      OdGePoint3d w = OdGePoint3d(i % 2, i / 2, 5).transformBy(toWorld);
      if (solid)
        OdDbSolid::cast(p)->setPointAt(i, w);
      else
        OdDbTrace::cast(p)->setPointAt(i, w);
    }
    if (solid)
      OdDbSolid::cast(p)->setNormal(kTilted);
    else
      OdDbTrace::cast(p)->setNormal(kTilted);
    OdDbEntityPtr q = dxfRoundTrip(p);
    for (OdUInt16 i = 0; i < 4; ++i)
    {
      OdGePoint3d a, b;
      if (solid)
      {
        OdDbSolid::cast(p)->getPointAt(i, a);
        OdDbSolid::cast(q)->getPointAt(i, b);
      }
      else
      {
        OdDbTrace::cast(p)->getPointAt(i, a);
        OdDbTrace::cast(q)->getPointAt(i, b);
      }
      EXPECT_TRUE(pointsNear(a, b, 1e-12));
    }
    // files carry the corners in the plane's coordinates, all at the elevation
    OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
    p->dxfOutFields(f);
    f->rewind();
    while (f->currentGroupCode() != -9999)
    {
      const int code = f->nextItem();
      // The codes 10 to 13 are the four corners. Read back unconverted, they show the height 5
      // that went into the matrix above.
      if (code >= 10 && code <= 13)
      {
        OdGePoint3d o;
        f->rdPoint3d(o);
        EXPECT_NEAR(o.z, 5.0, 1e-12);
      }
    }
  }
}
}

namespace
{
// Release 12 files carry the same groups without subclass markers.
TEST(EntityFiling, RoundTripsReleaseTwelveGroupsWithoutMarkers)
{
  std::vector<OdDbEntityPtr> entities;
  OdDbLinePtr line = OdDbLine::cast(makeLine());
  line->setNormal(OdGeVector3d::kZAxis);
  entities.push_back(line);
  OdDbArcPtr arc = OdDbArc::cast(makeArc());
  // With the normal along Z the plane coordinates equal the world's, so the tilted plane's
  // rounding stays out of the byte comparison at the end.
  arc->setNormal(OdGeVector3d::kZAxis);
  entities.push_back(arc);
  OdDbPointPtr point = OdDbPoint::createObject();
  point->setPosition(OdGePoint3d(1, 2, 3));
  point->setThickness(2.0);
  entities.push_back(point);
  OdDbFacePtr face = OdDbFace::createObject();
  face->setVertexAt(2, OdGePoint3d(4, 5, 6));
  face->makeEdgeInvisibleAt(2);
  entities.push_back(face);
  OdDbSolidPtr solid = OdDbSolid::createObject();
  solid->setPointAt(1, OdGePoint3d(1, 0, 0));
  solid->setPointAt(3, OdGePoint3d(1, 1, 0));
  solid->setThickness(0.5);
  entities.push_back(solid);
  for (const OdDbEntityPtr& p : entities)
  {
    SCOPED_TRACE(OdAnsiString(p->isA()->name()).c_str());
    p->setColorIndex(3);
    p->setLinetypeScale(2.0);
    OdSmartPtr<OdDbDxfMemoryFiler> f = OdDbDxfMemoryFiler::createObject(nullptr, OdDb::kFileFiler);
    p->dxfOutFields_R12(f);
    f->rewind();
    std::vector<int> codes;
    while (f->currentGroupCode() != -9999)
      codes.push_back(f->nextItem());
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 100), 0);
    EXPECT_EQ(std::count(codes.begin(), codes.end(), 8), 1);
    f->rewind();
    OdDbEntityPtr q = OdDbEntity::cast(p->isA()->create());
    ASSERT_EQ(q->dxfInFields_R12(f), eOk);
    // The comparison goes through copy filing, which keeps values bit for bit, so it also shows a
    // field that the release 12 groups dropped.
    EXPECT_EQ(filedBytes(q, OdDb::kCopyFiler), filedBytes(p, OdDb::kCopyFiler));
  }
}
}
