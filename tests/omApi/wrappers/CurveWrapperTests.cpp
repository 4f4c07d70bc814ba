// The circle, arc, ellipse, spline, point, ray and infinite line wrappers,
// the hyperlink value and the sketch manager's curve insertions over a real
// drawing; and the table of classes whose every operation must be built.
#include "WrapperFixture.h"

#include "omApiUnbuilt.h"
#include "omEverySlot.h"
#include "sketch/omSketchManager_o.h"
#include "curves/omCircle_o.h"
#include "curves/omEllipseArc_o.h"
#include "values/omMathCurves.h"
#include "values/omMathObjects.h"
#include "values/omMathPlane.h"
#include "values/omMathUtility_o.h"
#include "curves/omPoint_o.h"
#include "curves/omRay_o.h"
#include "curves/omSpline_o.h"
#include "object/omUtility.h"
#include "base/omWrapperLinks.h"

#include "omSheet_u.h"

#include <om/omModel.h>

#include <kit/DbArc.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbEllipse.h>
#include <kit/DbPoint.h>
#include <kit/DbRay.h>
#include <kit/DbSpline.h>
#include <kit/DbObjectIterator.h>
#include <kit/DbXline.h>

#include <kit/DbPolyline.h>

#include <QSet>
#include <QTemporaryDir>
#include <QStringList>

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.141592653589793;

// The recorder is a plain function that receives only a label, so the list it fills has to be
// reachable without an object. The test clears it before each class it checks.
QStringList& unbuiltCalls()
{
  static QStringList calls;
  return calls;
}

void recordUnbuilt(const char* label)
{
  unbuiltCalls().append(QString::fromLatin1(label));
}

// The add functions build a kit entity with known geometry, put it in the drawing and return its
// id; wrapperOf then turns that id into the wrapper under test. The expected numbers in the tests
// below rest on the geometry chosen here, so a change to a helper changes them too.
class CurveWrapperTest : public WrapperFixture
{
protected:
  // The result is null when the drawing's wrapper for the id is of another class, which is why the
  // tests assert the pointer before using it. The type that WrapperOf reports is not looked at.
  template <class T>
  T* wrapperOf(const OdDbObjectId& id)
  {
    omObjectType_e type;
    return dynamic_cast<T*>(document->WrapperOf(id, &type));
  }
  // The start angle keeps its default of 0, so this is an open quarter arc, and get_Closed has to
  // answer false for it.
  OdDbObjectId addArc(double radius)
  {
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(radius);
    arc->setEndAngle(kPi / 2);
    return addEntity(arc.get());
  }
  // The kit takes the minor radius as a ratio of the major one: (4, 2) gives 0.5. The major radius
  // must be nonzero and no smaller than the minor one. The centre (1, 1, 0) is off the origin so
  // that a lost centre shows up.
  OdDbObjectId addEllipse(double major, double minor)
  {
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(OdGePoint3d(1, 1, 0), OdGeVector3d::kZAxis, OdGeVector3d(major, 0, 0), minor / major);
    return addEntity(ellipse.get());
  }
  OdDbObjectId addSpline(bool fit)
  {
    // Six points on y = x² / 10, for example (2, 0.4) and (12, 14.4). Fit indices therefore run
    // from 0 to 5, and 6 is the first one out of range.
    OdGePoint3dArray points;
    for (double x : {0.0, 2.0, 5.0, 7.0, 9.0, 12.0})
      points.push_back(OdGePoint3d(x, x * x / 10.0, 0));
    OdDbSplinePtr spline = OdDbSpline::createObject();
    spline->setFitData(points, 3, 0.0, OdGeVector3d(), OdGeVector3d());
    // Writing the first control point back with its own value leaves the shape alone, yet the
    // spline is from then on defined by its control points only.
    if (!fit)
    {
      OdGePoint3d first;
      spline->getControlPointAt(0, first);
      spline->setControlPointAt(0, first);  // drops the fit data
    }
    return addEntity(spline.get());
  }
  // Both kinds start at the origin and have a unit direction: the infinite line along Y, the ray
  // along X. The expected through points are the base point plus that direction.
  OdDbObjectId addRay(bool infinite)
  {
    if (infinite)
    {
      OdDbXlinePtr line = OdDbXline::createObject();
      line->setUnitDir(OdGeVector3d::kYAxis);
      return addEntity(line.get());
    }
    OdDbRayPtr ray = OdDbRay::createObject();
    ray->setUnitDir(OdGeVector3d::kXAxis);
    return addEntity(ray.get());
  }
  OdDbObjectId addPoint()
  {
    OdDbPointPtr point = OdDbPoint::createObject();
    // Three different values, one of them negative, so that swapped coordinates or a lost sign are
    // noticed.
    point->setPosition(OdGePoint3d(2, -3, 5));
    return addEntity(point.get());
  }
};

// A sheet of a test: its sketch manager's parent, opening its own block.
class SheetStandIn : public omDbObjectImpl<omSheet_u, OdDbBlockTableRecord>
{
public:
  // The parent is the document and the id is that of a block table record, so the sheet stands for
  // a block the test made itself.
  SheetStandIn(omObject* parent, const OdDbObjectId& id) : omDbObjectImpl(parent, id)
  {
    setOmType(static_cast<omObjectType_e>(4));
  }
};

// Every operation of these classes is built (the sketch manager: its curve
// insertions); a call with null pointers and empty values reaching the
// default base names the operation.
TEST_F(CurveWrapperTest, NoOperationOfTheCurvesTheMathObjectsOrTheCurveInsertionsIsLeftToTheDefaultBase)
{
  omObject* app = omWrapperLinks::application();
  const auto all = [](const char*) { return true; };
  // The sketch manager is held to these names alone; the other classes use a filter that accepts
  // every slot.
  const QSet<QString> insertions = {"InsertLine", "InsertCircle", "InsertPoint", "InsertArc", "InsertRay",
                                    "InsertInfiniteLine", "InsertEllipseDistanceToOtherAxis",
                                    "InsertEllipseRotation", "InsertEllipseArcDistanceToOtherAxis",
                                    "InsertEllipseArcRotation", "InsertSpline", "InsertPolyline2D",
                                    "InsertPolyline3D"};
  // Each row holds a function that makes its object, not the object itself, so nothing is created
  // before the row's turn. The name must match the class part of the recorded label, since it
  // becomes the search prefix.
  const struct
  {
    const char* name;
    std::function<omObject*()> make;
    std::function<bool(const char*)> wanted;
  } rows[] = {
    {"omCircle", [&] { return wrapperOf<omObject>(addCircle(OdGePoint3d(), 2)); }, all},
    {"omCircleArc", [&] { return wrapperOf<omObject>(addArc(3)); }, all},
    {"omEllipseArc", [&] { return wrapperOf<omObject>(addEllipse(4, 2)); }, all},
    {"omSpline", [&] { return wrapperOf<omObject>(addSpline(true)); }, all},
    {"omPoint", [&] { return wrapperOf<omObject>(addPoint()); }, all},
    {"omRay", [&] { return wrapperOf<omObject>(addRay(false)); }, all},
    {"omInfiniteLine", [&] { return wrapperOf<omObject>(addRay(true)); }, all},
    {"omHyperLink", [&] { return new omHyperLink_o(app, CKrString(), CKrString(), CKrString(), false); }, all},
    {"omMathPoint", [&] { return new omMathPoint_o(app, 1, 2, 3); }, all},
    {"omMathTransform", [&] { return new omMathTransform_o(app); }, all},
    {"omMathVector", [&] { return new omMathVector_o(app, 1, 0, 0); }, all},
    {"omMathLine", [&] { return new omMathLine_o(app, {0, 0, 0}, {1, 0, 0}, omMathLineTypeSegment); }, all},
    {"omMathPlane", [&] { return new omMathPlane_o(app); }, all},
    {"omMathCircArc", [&] { return new omMathCircArc_o(app, OdGeCircArc3d()); }, all},
    {"omMathEllipArc", [&] { return new omMathEllipArc_o(app, OdGeEllipArc3d()); }, all},
    {"omMathUtility", [&] { return new omMathUtility_o(app); }, all},
    {"omSketchManager", [&] { return sketch(); }, [&](const char* slot) { return insertions.contains(slot); }},
  };
  // From here on, a call that ends in the default base adds its label to the shared list.
  omApiSetUnbuiltRecorder(&recordUnbuilt);
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omObject* object = row.make();
    ASSERT_NE(object, nullptr);
    // Cleared after the object is made, so labels recorded while building it or by an earlier row
    // do not count against this one.
    unbuiltCalls().clear();
    ASSERT_TRUE(omCallEverySlot(object, row.wanted));
    // The two colons keep similar names apart: "omCircle::" does not match a label that begins
    // with "omCircleArc::". Labels of other classes met on the way are ignored by the check,
    // though the failure message prints the whole list.
    const QString prefix = QString::fromLatin1(row.name) + QStringLiteral("::");
    EXPECT_TRUE(unbuiltCalls().filter(prefix).isEmpty()) << unbuiltCalls().join(QLatin1Char(' ')).toStdString();
  }
  // The recorder is taken off again so that later tests do not write to the list.
  omApiSetUnbuiltRecorder(nullptr);
}

TEST_F(CurveWrapperTest, CirclesAndArcsTakeTheRadiusMagnitudeAndAnyAngle)
{
  omCircle_o* circle = wrapperOf<omCircle_o>(addCircle(OdGePoint3d(1, 2, 3), 5));
  omCircleArc_o* arc = wrapperOf<omCircleArc_o>(addArc(3));
  ASSERT_TRUE(circle && arc);
  double radius = 0;
  // The sign is dropped and not refused: -2.5 is stored as 2.5, for the circle and the arc alike.
  ASSERT_EQ(circle->put_Radius(-2.5), 1);
  ASSERT_EQ(circle->get_Radius(&radius), 1);
  EXPECT_EQ(radius, 2.5);
  ASSERT_EQ(arc->put_Radius(-2.5), 1);
  ASSERT_EQ(arc->get_Radius(&radius), 1);
  EXPECT_EQ(radius, 2.5);

  double angle = -1;
  // 7 radians is more than a full turn and is still accepted. The check below compares remainders,
  // 7 - 2π or about 0.717, so it holds whether the angle is stored as given or brought into one
  // turn.
  ASSERT_EQ(arc->put_StartAngle(7.0), 1);
  ASSERT_EQ(arc->put_EndAngle(0.0), 1);  // a valid angle, not a missing one
  ASSERT_EQ(arc->get_EndAngle(&angle), 1);
  EXPECT_NEAR(angle, 0.0, 1e-12);
  ASSERT_EQ(arc->get_StartAngle(&angle), 1);
  EXPECT_NEAR(std::fmod(angle, 2 * kPi), std::fmod(7.0, 2 * kPi), 1e-12);

  double x = 9, y = 9;
  // One missing coordinate refuses the whole call, and the two valid ones must keep their 9.
  EXPECT_EQ(circle->GetCenter(&x, &y, nullptr), 0);
  EXPECT_TRUE(x == 9 && y == 9);
  // A vector of length zero has no direction to serve as a normal.
  omMathVector_o zero(nullptr, 0, 0, 0);
  EXPECT_EQ(circle->SetNormal(&zero), 0);
  EXPECT_EQ(arc->SetNormal(&zero), 0);
  // Starts as true so that the expected false must have been written by the call.
  bool closed = true;
  EXPECT_EQ(arc->get_Closed(nullptr), 0);
  ASSERT_EQ(arc->get_Closed(&closed), 1);
  EXPECT_FALSE(closed);

  // a locked layer refuses every change and answers every question
  addLayer(L"Locked", false);
  // The circle has to move to the layer before the lock is set; afterwards this change would be
  // refused like the others.
  ASSERT_EQ(circle->put_Layer(QStringLiteral("Locked")), 1);
  setLocked(L"Locked", true);
  EXPECT_EQ(circle->put_Radius(1), 0);
  EXPECT_EQ(circle->SetCenter(0, 0, 0), 0);
  EXPECT_EQ(circle->put_Thickness(1), 0);
  // Besides showing that reading still works, the 2.5 proves that the refused radius of 1 changed
  // nothing.
  ASSERT_EQ(circle->get_Radius(&radius), 1);
  EXPECT_EQ(radius, 2.5);
}

TEST_F(CurveWrapperTest, TheEllipsesMajorRadiusKeepsItsMinorRadiusAndTheKitDecidesTheRatio)
{
  // Each row starts from radii 4 and 2. Setting the major radius keeps the minor one, so 8 gives 2
  // / 8 = 0.25, while 1 would give 2 / 1 = 2, which is refused. A refused change must leave 4, 2
  // and 0.5 as they were. An end angle of 0 counts as a real value and succeeds.
  const struct
  {
    const char* name;
    std::function<int(omEllipseArc_o*)> change;
    int result;
    // The axisX column is the signed x of the kit's major axis. It is the only column that can
    // tell a radius of -8 from one of 8, because the major radius reads back as 8 in both rows.
    double major, minor, ratio, axisX;
  } rows[] = {
    {"major 8", [](omEllipseArc_o* e) { return e->put_MajorRadius(8); }, 1, 8, 2, 0.25, 8},
    {"minor 1", [](omEllipseArc_o* e) { return e->put_MinorRadius(1); }, 1, 4, 1, 0.25, 4},
    {"major -8 turns the axis", [](omEllipseArc_o* e) { return e->put_MajorRadius(-8); }, 1, 8, 2, 0.25, -8},
    {"major 1: a ratio of 2", [](omEllipseArc_o* e) { return e->put_MajorRadius(1); }, 0, 4, 2, 0.5, 4},
    {"ratio 0: refused", [](omEllipseArc_o* e) { return e->put_RadiusRatio(0); }, 0, 4, 2, 0.5, 4},
    {"end angle 0", [](omEllipseArc_o* e) { return e->put_EndAngle(0); }, 1, 4, 2, 0.5, 4},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    // A new ellipse for each row, so no row builds on the change of the one before.
    omEllipseArc_o* ellipse = wrapperOf<omEllipseArc_o>(addEllipse(4, 2));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_EQ(row.change(ellipse), row.result);
    double major = 0, minor = 0, ratio = 0, x = 0, y = 0, z = 0;
    // Each getter returns 1 on success, so a sum of 3 means that all three answered.
    ASSERT_EQ(ellipse->get_MajorRadius(&major) + ellipse->get_MinorRadius(&minor) + ellipse->get_RadiusRatio(&ratio), 3);
    EXPECT_NEAR(major, row.major, 1e-12);
    EXPECT_NEAR(minor, row.minor, 1e-12);
    EXPECT_NEAR(ratio, row.ratio, 1e-12);
    // No change of radius or angle may move the centre.
    ASSERT_EQ(ellipse->GetCenter(&x, &y, &z), 1);
    EXPECT_TRUE(OdGePoint3d(x, y, z).isEqualTo(OdGePoint3d(1, 1, 0)));
    OdDbEllipsePtr kit = OdDbEllipse::cast(ellipse->GetObjectPtr(false, true).get());
    EXPECT_NEAR(kit->majorAxis().x, row.axisX, 1e-12);
  }
  omEllipseArc_o* ellipse = wrapperOf<omEllipseArc_o>(addEllipse(4, 2));
  double x = 0;
  // Only the first coordinate is missing, and that is enough to refuse the call.
  EXPECT_EQ(ellipse->GetStartPoint(nullptr, &x, &x), 0);
  EXPECT_EQ(ellipse->GetNormal(nullptr), 0);
}

TEST_F(CurveWrapperTest, SplinePointsAreReadAndMovedByIndexWithTheirValidFlag)
{
  // Both splines come from the same six points; the second has lost its fit data and answers for
  // control points only.
  omSpline_o* fit = wrapperOf<omSpline_o>(addSpline(true));
  omSpline_o* bare = wrapperOf<omSpline_o>(addSpline(false));
  ASSERT_TRUE(fit && bare);
  // The fit count starts at -1, so the 0 expected from the spline without fit data has to be
  // written.
  long controls = 0, fits = -1;
  ASSERT_EQ(bare->GetControlPointsCount(&controls), 1);
  ASSERT_EQ(bare->GetFitPointsCount(&fits), 1);
  EXPECT_EQ(fits, 0);
  // The result column is both the expected return value and the expected valid flag. The rows run
  // in order on the same two splines: fit point 1 is first moved to (2, 1, 0), then a move onto
  // point 0 at the origin is refused, and so is index 6 of six points.
  const struct
  {
    const char* name;
    std::function<int(bool*)> call;
    int result;
  } rows[] = {
    {"last control point", [&](bool* v) { double x, y, z; return bare->GetControlPointCoordinate(controls - 1, &x, &y, &z, v); }, 1},
    {"control index = count", [&](bool* v) { double x, y, z; return bare->GetControlPointCoordinate(controls, &x, &y, &z, v); }, 0},
    {"control index -1", [&](bool* v) { double x, y, z; return bare->GetControlPointCoordinate(-1, &x, &y, &z, v); }, 0},
    {"null y", [&](bool* v) { double x, z; return bare->GetControlPointCoordinate(0, &x, nullptr, &z, v); }, 0},
    {"no fit points to move", [&](bool* v) { return bare->SetFitPointCoordinate(0, 1, 1, 1, v); }, 0},
    {"fit point moved", [&](bool* v) { return fit->SetFitPointCoordinate(1, 2, 1, 0, v); }, 1},
    {"fit point onto its neighbour", [&](bool* v) { return fit->SetFitPointCoordinate(1, 0, 0, 0, v); }, 0},
    {"fit index = count", [&](bool* v) { return fit->SetFitPointCoordinate(6, 2, 1, 0, v); }, 0},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    // The flag starts as the opposite of what is expected, so a call that does not write it fails
    // in either case.
    bool valid = !row.result;
    EXPECT_EQ(row.call(&valid), row.result);
    EXPECT_EQ(valid, row.result == 1);
  }
  double x = 0, y = 0, z = 0;
  bool valid = false;
  // The accepted move is still in place after the refused ones that followed it.
  ASSERT_EQ(fit->GetFitPointCoordinate(1, &x, &y, &z, &valid), 1);
  EXPECT_TRUE(OdGePoint3d(x, y, z).isEqualTo(OdGePoint3d(2, 1, 0)));
  // The valid flag is itself required: without it the call fails although the index and the
  // coordinates are good.
  EXPECT_EQ(fit->GetControlPointCoordinate(0, &x, &y, &z, nullptr), 0);

  double tolerance = -1;
  // Zero is a legal tolerance and must not be taken for a missing value.
  ASSERT_EQ(fit->put_FitTolerance(0.0), 1);
  ASSERT_EQ(fit->get_FitTolerance(&tolerance), 1);
  EXPECT_EQ(tolerance, 0.0);
  EXPECT_EQ(bare->put_FitTolerance(0.5), 0);  // no fit data to hold it
  // Once erased, the spline refuses a change and reports it in the flag as well, but its control
  // points can still be counted.
  erase(bare->GetObjectId());
  EXPECT_EQ(bare->SetControlPointCoordinate(0, 1, 1, 1, &valid), 0);
  EXPECT_FALSE(valid);
  ASSERT_EQ(bare->GetControlPointsCount(&controls), 1);
}

TEST_F(CurveWrapperTest, PointsRaysAndInfiniteLinesKeepTheirPointsAndEvaluateUnbounded)
{
  omPoint_o* point = wrapperOf<omPoint_o>(addPoint());
  omRay_o* ray = wrapperOf<omRay_o>(addRay(false));
  omInfiniteLine_o* line = wrapperOf<omInfiniteLine_o>(addRay(true));
  ASSERT_TRUE(point && ray && line);
  omMathPoint *first = nullptr, *second = nullptr;
  // Each call hands out a new math point that belongs to the caller, hence the two owning pointers
  // and the check that the addresses differ.
  ASSERT_EQ(point->get_MathPoint(&first) + point->get_MathPoint(&second), 2);
  std::unique_ptr<omMathPoint> a(first), b(second);
  EXPECT_NE(first, second);
  EXPECT_EQ(first->getOmParent(), omWrapperLinks::application());
  EXPECT_TRUE(omMathPoint_o::valueOf(first)->isEqualTo(OdGePoint3d(2, -3, 5)));
  EXPECT_EQ(point->put_MathPoint(nullptr), 0);
  double y = 7, z = 7;
  EXPECT_EQ(point->GetPosition(nullptr, &y, &z), 0);
  EXPECT_TRUE(y == 7 && z == 7);
  omMathVector_o zero(nullptr, 0, 0, 0);
  omMathVector* normal = nullptr;
  // A zero vector is refused as a normal, and the read that follows must still find the default Z
  // axis.
  EXPECT_EQ(point->SetNormal(&zero), 0);
  ASSERT_EQ(point->GetNormal(&normal), 1);
  std::unique_ptr<omMathVector> keptNormal(normal);
  EXPECT_TRUE(omMathVector_o::valueOf(normal)->isEqualTo(OdGeVector3d::kZAxis));

  double x = 0;
  y = 0, z = 0;
  // Moving the base point keeps the direction: (0, 2, 0) plus the unit X direction gives the
  // through point (1, 2, 0).
  ASSERT_EQ(ray->SetBasePoint(0, 2, 0), 1);
  ASSERT_EQ(ray->GetThroughPoint(&x, &y, &z), 1);
  EXPECT_TRUE(OdGePoint3d(x, y, z).isEqualTo(OdGePoint3d(1, 2, 0)));
  // Only the direction towards the second point is kept, not its distance. From a base at the
  // origin, (10, 0, 0) reads back as (1, 0, 0).
  ASSERT_EQ(line->SetSecondPoint(10, 0, 0), 1);
  ASSERT_EQ(line->GetSecondPoint(&x, &y, &z), 1);
  EXPECT_TRUE(OdGePoint3d(x, y, z).isEqualTo(OdGePoint3d(1, 0, 0)));
  EXPECT_EQ(line->SetSecondPoint(0, 0, 0), 0);  // no direction

  // The list starts with one number: the refused call leaves the size at 1, and the next one adds
  // three and makes it 4.
  QList<double> d1 = {7}, d2;
  double distance = 0;
  // A ray has no points behind its base, so -1 is refused while a parameter as large as 1e9 is
  // fine. The infinite line below also accepts -1e9.
  EXPECT_EQ(ray->EvaluateAtParameter(-1, &x, &y, &z, &distance, &d1, &d2), 0);
  EXPECT_EQ(d1.size(), 1);
  EXPECT_EQ(ray->EvaluateAtParameter(1e9, &x, &y, &z, &distance, &d1, &d2), 1);
  EXPECT_EQ(d1.size(), 4);
  EXPECT_EQ(line->EvaluateAtParameter(-1e9, &x, &y, &z, &distance, &d1, &d2), 1);

  // The segment is three units long and points up, but the entity keeps only its base and
  // direction. What comes back is of the infinite type and ends one unit along, at (0, 0, 1).
  omMathLine_o up(nullptr, {0, 0, 0}, {0, 0, 3}, omMathLineTypeSegment);
  ASSERT_EQ(line->put_MathLine(&up), 1);
  omMathLine* math = nullptr;
  ASSERT_EQ(line->get_MathLine(&math), 1);
  std::unique_ptr<omMathLine> kept(math);
  omMathLineType_e kind;
  math->GetType(&kind);
  EXPECT_EQ(kind, omMathLineTypeInfinite);
  EXPECT_TRUE(omMathLine_o::valueOf(math)->endPoint().isEqualTo(OdGePoint3d(0, 0, 1)));
  // Erased only now because the checks above need a live line; the same math line that was
  // accepted before is refused afterwards.
  erase(line->GetObjectId());
  EXPECT_EQ(line->put_MathLine(&up), 0);

  // An erased point still answers, and takes nothing.
  erase(point->GetObjectId());
  // This point differs from (2, -3, 5) in each coordinate, so the final read would reveal a write
  // that got through.
  omMathPoint_o elsewhere(nullptr, OdGePoint3d(1, 1, 1));
  EXPECT_EQ(point->put_MathPoint(&elsewhere), 0);
  EXPECT_EQ(point->SetPosition(1, 1, 1), 0);
  ASSERT_EQ(point->GetPosition(&x, &y, &z), 1);
  EXPECT_TRUE(OdGePoint3d(x, y, z).isEqualTo(OdGePoint3d(2, -3, 5)));
}

TEST_F(CurveWrapperTest, AHyperlinksSubjectComesOnlyFromItsSubjectParameter)
{
  omHyperLink_o link(nullptr, CKrString(), CKrString(), CKrString(), false);
  // The target goes in as a plain web address, so the test can hand the email reader text that
  // SetEmailAddress might never build. Only a parameter named subject fills the subject, wherever
  // it stands in the query. Without a question mark, or with the scheme in upper case, the text is
  // not taken as an email address.
  const struct
  {
    const char* name;
    QString target;
    bool ok;
    QString address, subject;
  } rows[] = {
    {"another parameter", "mailto:a@b?cc=x", true, "a@b", ""},
    {"a long other parameter", "mailto:a@b?cc=xxxxxxxxxy", true, "a@b", ""},
    {"the subject after another", "mailto:a@b?cc=x&subject=Hi", true, "a@b", "Hi"},
    {"as set", "mailto:a@b?subject=", true, "a@b", ""},
    {"no query", "mailto:a@b", false, "", ""},
    {"upper case is a web page", "MAILTO:a@b?subject=x", false, "", ""},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    link.SetFileOrWebPage(row.target, QString());
    QString address, subject;
    // Starts as the opposite of the expected value. The call returns 1 in both cases; this flag
    // alone tells whether the link is an email address.
    bool ok = !row.ok;
    ASSERT_EQ(link.GetAsEmailAddress(&address, &subject, &ok), 1);
    EXPECT_EQ(ok, row.ok);
    EXPECT_EQ(address, row.address);
    EXPECT_EQ(subject, row.subject);
  }
  omHyperLinkType_e type;
  ASSERT_EQ(link.SetFileOrWebPage(QStringLiteral("file.dwg"), QStringLiteral("View")), 1);
  QString name, place, description;
  link.GetRawData(&name, &place, &description);
  // The raw data holds the place with a comma in front, and the getter further down takes it off
  // again.
  EXPECT_EQ(place, QStringLiteral(",View"));
  bool ok = false;
  ASSERT_EQ(link.GetAsFileOrWebPage(&name, &place, &ok), 1);
  EXPECT_TRUE(ok);
  EXPECT_EQ(place, QStringLiteral("View"));
  // An empty place also drops the file name set above, so the link falls back to type 0, that of
  // an empty one.
  ASSERT_EQ(link.SetPlaceInThisDrawing(QString()), 1);
  link.GetType(&type);
  EXPECT_EQ(static_cast<int>(type), 0);
  omHyperLink_o twin(nullptr, CKrString(), CKrString(), CKrString(), false);
  EXPECT_EQ(link.IsSame(&twin), 0);
  EXPECT_EQ(link.IsSame(&link), 1);
}

// The kinds a hyperlink value tells, and what each getter answers of the
// others: ok false with the strings untouched; the comma rule of places.
TEST_F(CurveWrapperTest, AHyperlinkTellsItsKindAndAnswersOnlyForIt)
{
  // The rows use four type numbers: 0 for nothing, 1 for a file or page, 2 for a place in the
  // drawing and 3 for an email address. At most one of the three flags is true in a row. A place
  // given as ",View" must read back as "View", so the setter may not put a second comma before it.
  const struct
  {
    const char* name;
    std::function<void(omHyperLink_o&)> set;
    int type;
    bool file, place, mail;
    const char* subject;
  } rows[] = {
    {"nothing", [](omHyperLink_o&) {}, 0, false, false, false, ""},
    {"a place with a comma", [](omHyperLink_o& l) { l.SetFileOrWebPage(QStringLiteral("a.dwg"), QStringLiteral(",View")); }, 1, true, false, false, ""},
    {"a place only", [](omHyperLink_o& l) { l.SetFileOrWebPage(QString(), QStringLiteral("View")); }, 2, false, true, false, ""},
    {"an empty place", [](omHyperLink_o& l) { l.SetPlaceInThisDrawing(QString()); }, 0, false, false, false, ""},
    {"an address without subject", [](omHyperLink_o& l) { l.SetEmailAddress(QStringLiteral("a@b"), QString()); }, 3, false, false, true, ""},
    {"a subject with a question mark", [](omHyperLink_o& l) { l.SetEmailAddress(QStringLiteral("a@b"), QStringLiteral("why?")); }, 3, false, false, true, "why?"},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omHyperLink_o link(nullptr, CKrString(), CKrString(), CKrString(), false);
    row.set(link);
    // 9 is not among the types the rows expect, so the getter has to overwrite it.
    omHyperLinkType_e type = static_cast<omHyperLinkType_e>(9);
    ASSERT_EQ(link.GetType(&type), 1);
    EXPECT_EQ(static_cast<int>(type), row.type);
    // The marker text shows whether a getter that does not apply to the link's kind left the
    // strings alone.
    QString first = QStringLiteral("kept"), second = QStringLiteral("kept");
    bool ok = !row.file;
    ASSERT_EQ(link.GetAsFileOrWebPage(&first, &second, &ok), 1);
    EXPECT_EQ(ok, row.file);
    if (row.file)
      EXPECT_EQ(second, QStringLiteral("View")) << "one comma taken off";
    else
      EXPECT_EQ(first, QStringLiteral("kept"));
    ok = !row.place;
    ASSERT_EQ(link.GetAsPlaceInThisDrawing(&second, &ok), 1);
    EXPECT_EQ(ok, row.place);
    // Set back to the marker because the two getters before may have filled the strings for a link
    // of their own kind.
    first = second = QStringLiteral("kept");
    ok = !row.mail;
    ASSERT_EQ(link.GetAsEmailAddress(&first, &second, &ok), 1);
    EXPECT_EQ(ok, row.mail);
    EXPECT_EQ(first, row.mail ? QStringLiteral("a@b") : QStringLiteral("kept"));
    if (row.mail)
      EXPECT_EQ(second, QString::fromLatin1(row.subject));
  }
  omHyperLink_o link(nullptr, CKrString(), CKrString(), CKrString(), false);
  // The order matters: the email address is set over a link that already has a file and a place.
  // It replaces the file name only, so the old place is still there in the raw data.
  link.SetFileOrWebPage(QStringLiteral("a.dwg"), QStringLiteral("View"));
  link.SetEmailAddress(QStringLiteral("a@b"), QStringLiteral("Hi"));
  QString name, place, description;
  ASSERT_EQ(link.GetRawData(&name, &place, &description), 1);
  EXPECT_EQ(name, QStringLiteral("mailto:a@b?subject=Hi"));
  EXPECT_EQ(place, QStringLiteral(",View")) << "an address leaves the place";
  EXPECT_EQ(link.GetRawData(&name, nullptr, &description), 0);
}

TEST_F(CurveWrapperTest, TheCurveInsertionsCheckTheirArgumentsAndAKitRefusalIsAFailure)
{
  omSketchManager* manager = sketch();
  // A circle needs a radius above 1e-10, whereas an arc accepts 0 and refuses only the negative
  // one. For the ellipse over an axis of length 10, half the axis against 0.04 is 5 / 0.04 = 125,
  // which is refused; a quarter turn gives a ratio of cos(π/2), practically 0. Two equal spline
  // points count as one. Flat polylines take numbers in pairs, 3-D polylines and splines in
  // threes, so 3 and 7 numbers do not divide evenly.
  const struct
  {
    const char* name;
    // One signature for all rows: the casts let a single generic pointer receive whichever curve
    // type the insertion returns.
    std::function<int(omObject**)> insert;
    int result;
  } rows[] = {
    {"circle r 2.5", [&](omObject** o) { return manager->InsertCircle(0, 0, 0, 2.5, reinterpret_cast<omCircle**>(o)); }, 1},
    {"circle r 1e-10", [&](omObject** o) { return manager->InsertCircle(0, 0, 0, 1e-10, reinterpret_cast<omCircle**>(o)); }, 0},
    {"circle r -1", [&](omObject** o) { return manager->InsertCircle(0, 0, 0, -1, reinterpret_cast<omCircle**>(o)); }, 0},
    {"arc r 0", [&](omObject** o) { return manager->InsertArc(0, 0, 0, 0, 0, 1, reinterpret_cast<omCircleArc**>(o)); }, 1},
    {"arc r -1", [&](omObject** o) { return manager->InsertArc(0, 0, 0, -1, 0, 1, reinterpret_cast<omCircleArc**>(o)); }, 0},
    {"ray of no direction", [&](omObject** o) { return manager->InsertRay(1, 1, 1, 1, 1, 1, reinterpret_cast<omRay**>(o)); }, 0},
    {"ellipse P1 = P2", [&](omObject** o) { return manager->InsertEllipseDistanceToOtherAxis(1, 1, 1, 1, 2, reinterpret_cast<omEllipseArc**>(o)); }, 0},
    {"ellipse r 125", [&](omObject** o) { return manager->InsertEllipseDistanceToOtherAxis(0, 0, 10, 0, 0.04, reinterpret_cast<omEllipseArc**>(o)); }, 0},
    {"ellipse turned a quarter", [&](omObject** o) { return manager->InsertEllipseRotation(0, 0, 10, 0, kPi / 2, reinterpret_cast<omEllipseArc**>(o)); }, 0},
    {"spline of one point", [&](omObject** o) { return manager->InsertSpline({1, 1, 1, 1, 1, 1}, false, 0, 0, 0, 0, 0, 0, reinterpret_cast<omSpline**>(o)); }, 0},
    {"polyline of one vertex", [&](omObject** o) { return manager->InsertPolyline2D({1, 1}, false, reinterpret_cast<omPolyLine**>(o)); }, 1},
    {"polyline of no vertex", [&](omObject** o) { return manager->InsertPolyline2D({}, false, reinterpret_cast<omPolyLine**>(o)); }, 0},
    {"polyline of 3 numbers", [&](omObject** o) { return manager->InsertPolyline2D({1, 1, 1}, false, reinterpret_cast<omPolyLine**>(o)); }, 0},
    {"3-D polyline of 7 numbers", [&](omObject** o) { return manager->InsertPolyline3D({0, 0, 0, 1, 1, 1, 2}, false, reinterpret_cast<omPolyLine3D**>(o)); }, 0},
    {"closed 3-D polyline", [&](omObject** o) { return manager->InsertPolyline3D({0, 0, 0, 1, 1, 1, 2, 0, 0}, true, reinterpret_cast<omPolyLine3D**>(o)); }, 1},
    {"spline of 7 numbers", [&](omObject** o) { return manager->InsertSpline({0, 0, 0, 1, 1, 1, 2}, false, 0, 0, 0, 0, 0, 0, reinterpret_cast<omSpline**>(o)); }, 0},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    // The pointer starts with its own address, a non-null value that is never followed. A failed
    // insertion must therefore set it to null, and leaving it untouched is not enough.
    omObject* made = reinterpret_cast<omObject*>(&made);
    EXPECT_EQ(row.insert(&made), row.result);
    EXPECT_EQ(made != nullptr, row.result == 1);
  }
  // only what succeeded is in the drawing
  OdDbBlockTableRecordPtr model = db->getModelSpaceId().safeOpenObject();
  int count = 0;
  for (auto it = model->newIterator(); !it->done(); it->step())
    ++count;
  // The four are the circle, the arc of radius 0, the one-vertex polyline and the closed 3-D
  // polyline. A refused insertion that left its entity behind would raise the count.
  EXPECT_EQ(count, 4);
  // The one-vertex polyline is written and read back as it is.
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("one.dxf"));
  omDocumentSaveError_e saved = omDocumentSaveError_e(7);
  ASSERT_EQ(document->SaveAs(path, omDocumentSaveAsOption_e(25), &saved), 1);
  // The file is read into a second database, so the check below sees what was written and not what
  // is still in memory.
  OdDbDatabasePtr read = db->appServices()->readFile(OdString(path.toStdWString().c_str()));
  ASSERT_FALSE(read.isNull());
  int single = 0;
  OdDbBlockTableRecordPtr readModel = read->getModelSpaceId().safeOpenObject();
  // The cast gives null for the circle, the arc and the 3-D polyline, so only flat polylines are
  // looked at, and of those only one with exactly one vertex counts.
  for (auto it = readModel->newIterator(); !it->done(); it->step())
    if (OdDbPolylinePtr polyline = OdDbPolyline::cast(it->objectId().openObject().get()))
      single += polyline->numVerts() == 1 ? 1 : 0;
  EXPECT_EQ(single, 1);
}

TEST_F(CurveWrapperTest, EllipsesAndSplinesAreInsertedAsTheirAxesAndPointsSay)
{
  omSketchManager* manager = sketch();
  // The first two points span one axis, from (0, 0) to (10, 0), so the centre is (5, 0) and the
  // half axis 5. A distance of 2 gives 2 / 5 = 0.4. A distance of 10 exceeds 5, so the other axis
  // becomes the major one, (0, -10, 0), with 5 / 10 = 0.5. The arc has its major axis reversed
  // compared with the full ellipse. A rotation of π/3 gives cos(π/3) = 0.5.
  const struct
  {
    const char* name;
    std::function<int(omEllipseArc**)> insert;
    OdGePoint3d center;
    OdGeVector3d major;
    double ratio;
  } rows[] = {
    {"distance 2", [&](omEllipseArc** e) { return manager->InsertEllipseDistanceToOtherAxis(0, 0, 10, 0, 2, e); }, {5, 0, 0}, {5, 0, 0}, 0.4},
    {"distance 10", [&](omEllipseArc** e) { return manager->InsertEllipseDistanceToOtherAxis(0, 0, 10, 0, 10, e); }, {5, 0, 0}, {0, -10, 0}, 0.5},
    {"arc, distance 2", [&](omEllipseArc** e) { return manager->InsertEllipseArcDistanceToOtherAxis(0, 0, 10, 0, 2, 0, kPi, e); }, {5, 0, 0}, {-5, 0, 0}, 0.4},
    {"rotation pi/3", [&](omEllipseArc** e) { return manager->InsertEllipseRotation(0, 0, 10, 0, kPi / 3, e); }, {5, 0, 0}, {5, 0, 0}, 0.5},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omEllipseArc* made = nullptr;
    ASSERT_EQ(row.insert(&made), 1);
    // The insertion returns the interface type, while the kit entity is reached through the
    // implementing class, hence the cast.
    OdDbEllipsePtr kit = OdDbEllipse::cast(dynamic_cast<omEllipseArc_o*>(made)->GetObjectPtr(false, true).get());
    EXPECT_TRUE(kit->center().isEqualTo(row.center));
    EXPECT_TRUE(kit->majorAxis().isEqualTo(row.major));
    EXPECT_NEAR(kit->radiusRatio(), row.ratio, 1e-12);
  }
  omSpline* spline = nullptr;
  // The first point is given twice in a row and is kept once: three triples make two fit points.
  ASSERT_EQ(manager->InsertSpline({0, 0, 0, 0, 0, 0, 5, 5, 0}, false, 0, 0, 0, 0, 0, 0, &spline), 1);
  long fits = 0;
  spline->GetFitPointsCount(&fits);
  EXPECT_EQ(fits, 2);
  // Closing appends the first point again at the end, so three different points make four fit
  // points.
  ASSERT_EQ(manager->InsertSpline({0, 0, 0, 5, 5, 0, 10, 0, 0}, true, 0, 0, 0, 0, 0, 0, &spline), 1);
  spline->GetFitPointsCount(&fits);
  EXPECT_EQ(fits, 4);
  bool closed = false;
  ASSERT_EQ(spline->get_Closed(&closed), 1);
  EXPECT_TRUE(closed);
}

TEST_F(CurveWrapperTest, ASheetsSketchManagerDrawsInTheSheetsOwnBlock)
{
  OdDbBlockTablePtr blocks = db->getBlockTableId().safeOpenObject(OdDb::kForWrite);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"SheetOfTheTest");
  const OdDbObjectId blockId = blocks->add(block);
  // Both objects are let go before the sketch manager needs the same block; a pointer still held
  // would keep the record open for writing.
  blocks = nullptr;
  block = nullptr;
  SheetStandIn sheet(document.get(), blockId);
  omSketchManager_o manager(&sheet);
  omPoint* point = nullptr;
  ASSERT_EQ(manager.InsertPoint(1, 2, 3, &point), 1);
  OdDbEntityPtr entity = OdDbEntity::cast(dynamic_cast<omPoint_o*>(point)->GetObjectPtr(false, true).get());
  // The new point must belong to the sheet's block, whose id differs from those of model and paper
  // space.
  EXPECT_EQ(entity->blockId(), blockId);
  OdDbBlockTableRecordPtr paper = db->getPaperSpaceId().safeOpenObject();
  // Paper space stays empty, so the manager followed its parent sheet and did not fall back to the
  // drawing's own layout block.
  EXPECT_TRUE(paper->newIterator()->done());
}
TEST(OmUtility, ABitNumberCountsFromOneAndNamesABitOfTheValue)
{
  // Bit n has the value 1 << (n - 1). 5 is 101 in binary, so bits 1 and 3 are set and bit 2 is
  // not. In -1 all 32 bits are set, which makes 32 the last valid number, and 1 << 30 is bit 31.
  // Using -1 for the out-of-range rows matters: with every real bit set, a wrongly wrapped shift
  // would answer true.
  const struct
  {
    int value, bit;
    bool set;
  } rows[] = {
    {5, 3, true}, {5, 2, false}, {5, 1, true}, {-1, 32, true}, {1 << 30, 31, true},
    // no bit: below 1 or beyond the value's bits
    {-1, 0, false}, {0, 0, false}, {-1, -3, false}, {-1, 33, false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(omUtility::isBitSet(row.value, row.bit), row.set) << row.value << " bit " << row.bit;
}
} // namespace
