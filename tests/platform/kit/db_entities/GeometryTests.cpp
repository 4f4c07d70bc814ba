// Transforms, transformed copies, extents, planes and explode of the entities.
#include "support/Filing.h"

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbFace.h>
#include <kit/DbLine.h>
#include <kit/DbPoint.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>

#include <cmath>
#include <functional>
#include <set>

namespace
{
const double kPi = 3.14159265358979323846;

OdDbCurvePtr tiltedArc()
{
  OdDbArcPtr p = OdDbArc::createObject();
  p->setCenter(OdGePoint3d(1, 2, 3));
  p->setNormal(OdGeVector3d(0, 1, 1));
  p->setRadius(2.0);
  p->setStartAngle(0.5);
  p->setEndAngle(4.0);
  return p;
}

OdDbCurvePtr tiltedCircle()
{
  OdDbCirclePtr p = OdDbCircle::createObject();
  p->setCenter(OdGePoint3d(-1, 0, 2));
  p->setNormal(OdGeVector3d(1, 1, 1));
  p->setRadius(1.5);
  return p;
}

OdDbCurvePtr ellipseArc()
{
  OdDbEllipsePtr p = OdDbEllipse::createObject();
  p->set(OdGePoint3d(2, 0, 0), OdGeVector3d(0, 0, 1), OdGeVector3d(3, 1, 0), 0.3, 0.2, 5.0);
  return p;
}

OdDbCurvePtr lineCurve()
{
  OdDbLinePtr p = OdDbLine::createObject();
  p->setStartPoint(OdGePoint3d(1, 1, 1));
  p->setEndPoint(OdGePoint3d(4, -2, 0));
  return p;
}

OdDbCurvePtr bulgedPolyline()
{
  OdDbPolylinePtr p = OdDbPolyline::createObject();
  p->setNormal(OdGeVector3d(1, 0, 1));
  p->setElevation(1.5);
  p->addVertexAt(0, OdGePoint2d(0, 0), 0.4);
  p->addVertexAt(1, OdGePoint2d(3, 1), -0.7);
  p->addVertexAt(2, OdGePoint2d(5, -1));
  // The polyline stays open, so no segment starts at the last vertex and its bulge of 1.0 is not
  // used: there are three segments, with the bulges 0.4, -0.7 and 0.
  p->addVertexAt(3, OdGePoint2d(2, -3), 1.0);
  return p;
}

OdDbCurvePtr spline()
{
  OdDbSplinePtr p = OdDbSpline::createObject();
  OdGePoint3dArray fit;
  fit.push_back(OdGePoint3d(0, 0, 0));
  // The four fit points do not share a plane; the test of the planes expects this spline to be
  // non-planar.
  fit.push_back(OdGePoint3d(1, 2, 1));
  fit.push_back(OdGePoint3d(3, 1, -1));
  fit.push_back(OdGePoint3d(5, 3, 0));
  p->setFitData(fit, 3, 0.0, OdGeVector3d(), OdGeVector3d());
  return p;
}

struct Shape
{
  const char* name;
  std::function<OdDbCurvePtr()> make;
};

const Shape kShapes[] = {{"line", lineCurve},         {"arc", tiltedArc},   {"circle", tiltedCircle},
                         {"ellipse", ellipseArc},     {"polyline", bulgedPolyline}, {"spline", spline}};

struct Transform
{
  const char* name;
  OdGeMatrix3d matrix;
  // The factor on lengths; areas grow by its square. It exists for matrices that scale evenly, so
  // a stretch has no place in this table.
  double scale;
};

std::vector<Transform> transforms()
{
  OdGeMatrix3d rot;
  rot.setToRotation(kPi / 3, OdGeVector3d(1, 2, -1), OdGePoint3d(3, 0, 1));
  OdGeMatrix3d move;
  move.setToTranslation(OdGeVector3d(10, -20, 5));
  OdGeMatrix3d scale;
  scale.setToScaling(2.5, OdGePoint3d(1, 1, 1));
  OdGeMatrix3d mirror;
  // A mirror keeps lengths but reverses the sense of rotation, so a mirrored arc can come back
  // with its ends swapped.
  mirror.setToMirroring(OdGePlane(OdGePoint3d(1, 0, 0), OdGeVector3d(1, 1, 0)));
  return {{"rotation", rot * move, 1.0}, {"scaling", scale, 2.5}, {"mirroring", mirror, 1.0}};
}

// The box of many points of the curve.
OdGeExtents3d sampledBox(const OdDbCurve* p)
{
  double s = 0, e = 0;
  p->getStartParam(s);
  p->getEndParam(e);
  OdGeExtents3d box;
  const int n = 4000;
  // Runs to n inclusive, so that the box holds both ends of the curve. The product (e - s) * i is
  // formed before the division, which keeps i / n out of integer arithmetic.
  for (int i = 0; i <= n; ++i)
  {
    OdGePoint3d pt;
    p->getPointAtParam(s + (e - s) * i / n, pt);
    box.addPoint(pt);
  }
  return box;
}

double lengthOf(const OdDbCurve* p)
{
  double e = 0, d = 0;
  p->getEndParam(e);
  p->getDistAtParam(e, d);
  return d;
}

// Compares the copy with the original through their geometry, since the two may differ in
// parameters. The in-place transform has to come last, because it changes p, which the earlier
// comparisons need untouched.
TEST(EntityTransforms, MoveEveryPointOfEveryCurveAndScaleItsLength)
{
  for (const Shape& shape : kShapes)
  {
    for (const Transform& t : transforms())
    {
      SCOPED_TRACE(std::string(shape.name) + " " + t.name);
      OdDbCurvePtr p = shape.make();
      const std::string before = filedBytes(p, OdDb::kCopyFiler);
      OdDbEntityPtr copy;
      ASSERT_EQ(p->getTransformedCopy(t.matrix, copy), eOk);
      EXPECT_EQ(filedBytes(p, OdDb::kCopyFiler), before) << "the original changed";
      OdDbCurvePtr q = OdDbCurve::cast(copy);
      ASSERT_FALSE(q.isNull());
      const double len = lengthOf(p);
      EXPECT_NEAR(lengthOf(q), len * t.scale, 1e-7 * len);
      // every point lands on the copy: the ends (perhaps swapped by a
      // mirror) and the middle
      OdGePoint3d ps, pe, qs, qe, pm, qm;
      p->getStartPoint(ps);
      p->getEndPoint(pe);
      q->getStartPoint(qs);
      q->getEndPoint(qe);
      ps.transformBy(t.matrix);
      pe.transformBy(t.matrix);
      // (a circle starts on the X axis of its new plane)
      if (!OdDbCircle::cast(p).isNull())
      {
        // The original's start may land elsewhere on the new circle, so the check is that the copy
        // starts and ends in one point.
        EXPECT_TRUE(pointsNear(qs, qe, 1e-9));
      }
      else
      {
        EXPECT_TRUE((pointsNear(ps, qs, 1e-9) && pointsNear(pe, qe, 1e-9)) ||
                    (pointsNear(ps, qe, 1e-9) && pointsNear(pe, qs, 1e-9)));
      }
      p->getPointAtDist(len * 0.37, pm);
      pm.transformBy(t.matrix);
      OdGePoint3d onCopy;
      // Looks for the nearest point and not for the same distance, because a copy with swapped
      // ends measures its length from the other side.
      ASSERT_EQ(q->getClosestPointTo(pm, onCopy), eOk);
      EXPECT_TRUE(pointsNear(onCopy, pm, 1e-7));
      double area0 = 0, area1 = 0;
      p->getArea(area0);
      q->getArea(area1);
      // The scaling by 2.5 multiplies areas by 6.25. The tolerance grows with the area but does
      // not fall below 1e-7; a purely relative one would be zero for the line.
      EXPECT_NEAR(area1, area0 * t.scale * t.scale, 1e-7 * std::max(1.0, area0));
      // transformBy in place gives the same as the copy
      ASSERT_EQ(p->transformBy(t.matrix), eOk);
      EXPECT_EQ(filedBytes(p, OdDb::kCopyFiler), filedBytes(q, OdDb::kCopyFiler));
    }
  }
}

TEST(EntityTransforms, CirclesRefuseStretchingAndEllipsesFollowIt)
{
  OdGeMatrix3d stretch;
  stretch.setToScaling(OdGeScale3d(1, 4, 1));
  OdDbCurvePtr circle = tiltedCircle();
  const std::string before = filedBytes(circle);
  // A circle stretched in one direction is no longer a circle, so the class refuses, and the
  // refusal has to come before a field is changed.
  EXPECT_EQ(circle->transformBy(stretch), eNotApplicable);
  EXPECT_EQ(filedBytes(circle), before);
  EXPECT_EQ(tiltedArc()->transformBy(stretch), eNotApplicable);

  // the minor axis becomes the longer one
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  // Half axes of 2 along X and 1 along Y become 2 and 4, so the axes trade roles: the major radius
  // is 4 along Y, the ratio 2 / 4 = 0.5 and the area pi * 4 * 2.
  e->set(OdGePoint3d(), OdGeVector3d::kZAxis, OdGeVector3d(2, 0, 0), 0.5);
  ASSERT_EQ(e->transformBy(stretch), eOk);
  EXPECT_NEAR(e->majorRadius(), 4.0, 1e-12);
  EXPECT_NEAR(e->radiusRatio(), 0.5, 1e-12);
  EXPECT_TRUE(e->majorAxis().isParallelTo(OdGeVector3d::kYAxis));
  EXPECT_TRUE(e->isClosed());
  double area = 0;
  e->getArea(area);
  EXPECT_NEAR(area, kPi * 8, 1e-8);
}

TEST(EntityExtents, AreTheTightBoxesOfTheCurves)
{
  for (const Shape& shape : kShapes)
  {
    SCOPED_TRACE(shape.name);
    OdDbCurvePtr p = shape.make();
    OdGeExtents3d ext;
    ASSERT_EQ(p->getGeomExtents(ext), eOk);
    // Samples can miss an extreme slightly. On the circle of radius 1.5 the nearest one is within
    // pi / 4000 radians, which costs about 5e-7 at most, well under the tolerance of 2e-5.
    const OdGeExtents3d sampled = sampledBox(p);
    // the exact box holds every sample and is no bigger than they reach
    EXPECT_TRUE(pointsNear(ext.minPoint(), sampled.minPoint(), 2e-5));
    EXPECT_TRUE(pointsNear(ext.maxPoint(), sampled.maxPoint(), 2e-5));
    // The closeness above would allow a box slightly too small; this does not.
    EXPECT_TRUE(ext.contains(sampled));
  }
}

TEST(EntityExtents, OfPointsFacesAndEmptyEntities)
{
  OdDbPointPtr pt = OdDbPoint::createObject();
  pt->setPosition(OdGePoint3d(1, -2, 3));
  OdGeExtents3d ext;
  ASSERT_EQ(pt->getGeomExtents(ext), eOk);
  EXPECT_EQ(ext.minPoint(), OdGePoint3d(1, -2, 3));
  EXPECT_EQ(ext.maxPoint(), OdGePoint3d(1, -2, 3));

  OdDbFacePtr face = OdDbFace::createObject();
  face->setVertexAt(0, OdGePoint3d(0, 0, 0));
  face->setVertexAt(1, OdGePoint3d(2, 0, 1));
  face->setVertexAt(2, OdGePoint3d(2, 3, 0));
  face->setVertexAt(3, OdGePoint3d(-1, 3, 0));
  ASSERT_EQ(face->getGeomExtents(ext), eOk);
  // The coordinates are taken one by one: x = -1 comes from corner 3, and the greatest z = 1 from
  // corner 1.
  EXPECT_EQ(ext.minPoint(), OdGePoint3d(-1, 0, 0));
  EXPECT_EQ(ext.maxPoint(), OdGePoint3d(2, 3, 1));
  OdGePlane plane;
  // Starts at the opposite of the expected answer, so a call that wrote nothing would fail. Corner
  // 1 at z = 1 lies off the plane z = 0 of the other three.
  OdDb::Planarity planarity = OdDb::kPlanar;
  ASSERT_EQ(face->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kNonPlanar);

  EXPECT_EQ(OdDbPolyline::createObject()->getGeomExtents(ext), eInvalidExtents);
}

TEST(EntityPlanes, OfCurvesFollowTheirNormals)
{
  OdGePlane plane;
  OdDb::Planarity planarity = OdDb::kNonPlanar;
  ASSERT_EQ(tiltedArc()->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d(0, 1, 1)));
  ASSERT_EQ(bulgedPolyline()->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kPlanar);
  EXPECT_TRUE(plane.normal().isParallelTo(OdGeVector3d(1, 0, 1)));
  ASSERT_EQ(lineCurve()->getPlane(plane, planarity), eOk);
  // A straight line lies in endlessly many planes, so it gets an answer of its own, although the
  // call succeeds.
  EXPECT_EQ(planarity, OdDb::kLinear);
  ASSERT_EQ(spline()->getPlane(plane, planarity), eOk);
  EXPECT_EQ(planarity, OdDb::kNonPlanar);
}

TEST(EntityExplode, SplitsAPolylineIntoLinesAndArcsWithItsProperties)
{
  OdDbCurvePtr p = bulgedPolyline();
  p->setColorIndex(3);
  OdRxObjectPtrArray parts;
  ASSERT_EQ(p->explode(parts), eOk);
  // Asserted because the loop below indexes kinds, which has three entries.
  ASSERT_EQ(parts.size(), 3u);
  const char* kinds[] = {"arc", "arc", "line"};
  double total = 0.0;
  for (unsigned int i = 0; i < parts.size(); ++i)
  {
    SCOPED_TRACE(i);
    OdDbCurvePtr part = OdDbCurve::cast(parts[i]);
    ASSERT_FALSE(part.isNull());
    EXPECT_EQ(std::string(OdDbArc::cast(part).isNull() ? "line" : "arc"), kinds[i]);
    EXPECT_EQ(part->colorIndex(), 3);
    // each piece joins the polyline's vertices i and i + 1 (either way round)
    OdGePoint3d a, b, s, e;
    OdDbPolyline::cast(p)->getPointAt(i, a);
    OdDbPolyline::cast(p)->getPointAt(i + 1, b);
    part->getStartPoint(s);
    part->getEndPoint(e);
    // The second bulge is negative and runs clockwise, while an arc runs counterclockwise about
    // its normal, so that piece can come out with its ends swapped.
    EXPECT_TRUE((pointsNear(s, a) && pointsNear(e, b)) || (pointsNear(s, b) && pointsNear(e, a)));
    total += lengthOf(part);
  }
  EXPECT_NEAR(total, lengthOf(p), 1e-9);
  EXPECT_EQ(tiltedCircle()->explode(parts), eNotApplicable);
}
}
