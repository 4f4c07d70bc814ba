// The planar and 3-D polyline wrappers over a real drawing: the table of
// their operations that must all be built, vertices and segments of both
// planar kinds, fitting and the change of kind, splits and joins, and the
// layer lock on every change.
#include "WrapperFixture.h"

#include "omApiUnbuilt.h"
#include "omEverySlot.h"
#include "sketch/omSketchManager_o.h"
#include "curves/omCircle_o.h"
#include "curves/omPolyLine_o.h"
#include "base/omWrapperLinks.h"
#include "values/omMathObjects.h"

#include <kit/DbArc.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>

#include <QStringList>

#include <cmath>
#include <functional>

namespace
{
const double kPi = 3.141592653589793;

// The recorder is a plain function pointer and can capture nothing, so the labels gather in this
// shared list. It keeps its content between uses and must be cleared before each object is
// examined.
QStringList& unbuiltCalls()
{
  static QStringList calls;
  return calls;
}

void recordUnbuilt(const char* label) { unbuiltCalls().append(QString::fromLatin1(label)); }

// The add helpers build an entity, put it in the drawing and return its id. planar and spatial
// fetch the wrapper for an id, and points reads a planar wrapper back as a plain list for
// comparison with near.
class PolylineWrapperTest : public WrapperFixture
{
protected:
  // The vertices go in at indexes 0, 1, 2 and so on, in the order of the list.
  OdDbObjectId addLight(std::initializer_list<OdGePoint2d> points, bool closed = false)
  {
    OdDbPolylinePtr p = OdDbPolyline::createObject();
    unsigned int i = 0;
    for (const OdGePoint2d& q : points)
      p->addVertexAt(i++, q);
    p->setClosed(closed);
    return addEntity(p.get());
  }
  // The elevation is set on the polyline and also as z of each vertex, so that both agree from the
  // start.
  OdDbObjectId addHeavy(std::initializer_list<OdGePoint2d> points, double elevation = 0.0)
  {
    OdDb2dPolylinePtr p = OdDb2dPolyline::createObject();
    p->setElevation(elevation);
    for (const OdGePoint2d& q : points)
    {
      OdDb2dVertexPtr v = OdDb2dVertex::createObject();
      v->setPosition(OdGePoint3d(q.x, q.y, elevation));
      p->appendVertex(v.get());
    }
    return addEntity(p.get());
  }
  // Closing comes last, when the vertices are in place.
  OdDbObjectId add3d(std::initializer_list<OdGePoint3d> points, bool closed = false)
  {
    OdDb3dPolylinePtr p = OdDb3dPolyline::createObject();
    for (const OdGePoint3d& q : points)
    {
      OdDb3dPolylineVertexPtr v = OdDb3dPolylineVertex::createObject();
      v->setPosition(q);
      p->appendVertex(v.get());
    }
    if (closed)
      p->makeClosed();
    return addEntity(p.get());
  }
  // One wrapper class serves both planar kinds, which is why most tests run the same checks on a
  // light-weight and a 2-D polyline.
  omPolyLine_o* planar(const OdDbObjectId& id) { return omDocument_o::getOmObject<omPolyLine_o>(id, document.get()); }
  omPolyLine3D_o* spatial(const OdDbObjectId& id)
  {
    return omDocument_o::getOmObject<omPolyLine3D_o>(id, document.get());
  }
  // Reads through the wrapper only, so a fitted polyline gives its own vertices and not the fit
  // vertices stored between them. A failed count leaves n at 0 and gives an empty list.
  std::vector<OdGePoint2d> points(omPolyLine_o* p)
  {
    std::vector<OdGePoint2d> out;
    long n = 0;
    p->GetVerticesCount(&n);
    for (long i = 0; i < n; ++i)
    {
      double x = 0, y = 0;
      bool found = false;
      p->GetVertexCoordinate(i, &x, &y, &found);
      out.emplace_back(x, y);
    }
    return out;
  }
};

// The lists must have the same length and the same order. Each pair of points may differ by 1e-9,
// which absorbs rounding only.
bool near(const std::vector<OdGePoint2d>& a, const std::vector<OdGePoint2d>& b)
{
  if (a.size() != b.size())
    return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (!a[i].isEqualTo(b[i], OdGeTol(1e-9)))
      return false;
  return true;
}
} // namespace

// Every operation of both classes is built: a call with null pointers and
// empty values reaching the default base names the operation.
TEST_F(PolylineWrapperTest, NoOperationOfThePolylinesIsLeftToTheDefaultBase)
{
  // The filter accepts every operation name, so none is left out of the sweep.
  const auto all = [](const char*) { return true; };
  // Each row holds a function and not a finished object, so its polyline is made only when the
  // loop reaches it.
  const struct
  {
    const char* name;
    const char* prefix;
    std::function<omObject*()> make;
  } rows[] = {
    {"light-weight", "omPolyLine::", [&] { return planar(addLight({{0, 0}, {10, 0}, {10, 10}})); }},
    {"2-D", "omPolyLine::", [&] { return planar(addHeavy({{0, 0}, {10, 0}, {10, 10}})); }},
    {"3-D", "omPolyLine3D::", [&] { return spatial(add3d({{0, 0, 0}, {1, 2, 3}, {4, 5, 6}})); }},
  };
  // The recorder stays installed until it is set back to null after the loop.
  omApiSetUnbuiltRecorder(&recordUnbuilt);
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omObject* object = row.make();
    ASSERT_NE(object, nullptr);
    // Clearing after the object is made leaves only the labels recorded by the sweep itself.
    unbuiltCalls().clear();
    ASSERT_TRUE(omCallEverySlot(object, all));
    // Only labels with the row's own prefix count, so operations recorded under another class name
    // do not fail the row. The colons keep "omPolyLine::" from matching labels of omPolyLine3D.
    EXPECT_TRUE(unbuiltCalls().filter(QString::fromLatin1(row.prefix)).isEmpty())
        << unbuiltCalls().join(QLatin1Char(' ')).toStdString();
  }
  omApiSetUnbuiltRecorder(nullptr);
}

// A segment's angle is set as its bulge; a whole turn or more has none.
TEST_F(PolylineWrapperTest, SegmentAnglesUpToAWholeTurnBecomeBulges)
{
  // The bulge is the tangent of a quarter of the angle: a half turn gives tan(45 degrees) = 1, a
  // quarter turn about 0.414. A whole turn would need tan(90 degrees), which has no finite value,
  // so those rows expect a refusal and a bulge of 0.
  const struct
  {
    double angle;
    int result;
    double bulge;
  } cases[] = {{kPi, 1, 1.0}, {-kPi, 1, -1.0}, {2 * kPi, 0, 0.0}, {-2 * kPi, 0, 0.0}, {7.0, 0, 0.0},
               {kPi / 2, 1, std::tan(kPi / 8)}};
  for (bool heavy : {false, true})
  {
    for (const auto& c : cases)
    {
      SCOPED_TRACE(c.angle);
      // Every case gets a new polyline, so a refused angle must read back as the 0 of a straight
      // segment and not as the angle of the case before.
      const OdDbObjectId id = heavy ? addHeavy({{0, 0}, {10, 0}, {10, 10}}) : addLight({{0, 0}, {10, 0}, {10, 10}});
      omPolyLine_o* p = planar(id);
      bool done = true;
      EXPECT_EQ(p->SetSegmentAngle(0, c.angle, &done), c.result);
      EXPECT_EQ(done, c.result == 1);
      double angle = -1;
      bool found = false;
      ASSERT_EQ(p->GetSegmentAngle(0, &angle, &found), 1);
      // The inverse formula turns the bulge back into an angle: a bulge of 1 gives 4 * atan(1), a
      // half turn.
      EXPECT_NEAR(angle, 4 * std::atan(c.bulge), 1e-12);
    }
  }
}

// Both kinds answer in the polyline's own plane and keep its elevation.
TEST_F(PolylineWrapperTest, TwoDVerticesStayInThePlaneAtTheElevation)
{
  const OdDbObjectId id = addHeavy({{0, 0}, {10, 0}, {10, 10}}, 5.0);
  omPolyLine_o* p = planar(id);
  bool done = false;
  // The call takes only x and y. The z of the moved vertex has to come from the polyline's
  // elevation of 5.
  ASSERT_EQ(p->SetVertexCoordinate(1, 20, 1, &done), 1);
  // Index 2 is the last of three vertices, so the new one is appended.
  ASSERT_EQ(p->AddVertexAfter(2, 30, 30, &done), 1);
  EXPECT_TRUE(near(points(p), {{0, 0}, {20, 1}, {10, 10}, {30, 30}}));
  OdDb2dPolylinePtr kit = OdDb2dPolyline::cast(id.safeOpenObject());
  // This walk goes over the stored vertices directly and covers the moved and the appended one,
  // since planar coordinates alone would not show a lost elevation.
  for (OdDbObjectIteratorPtr it = kit->vertexIterator(); !it->done(); it->step())
    EXPECT_EQ(OdDb2dVertex::cast(it->entity())->position().z, 5.0);
  double x = 0, y = 0;
  bool found = true;
  EXPECT_EQ(p->GetVertexCoordinate(-1, &x, &y, &found), 0);
  // After the insertion there are four vertices, so 0 to 3 are valid and 4 is the first index past
  // the end.
  EXPECT_EQ(p->GetVertexCoordinate(4, &x, &y, &found), 0);
  EXPECT_FALSE(found);
}

// The simple properties answer for both kinds alike; a 2-D polyline's
// global width goes to every vertex, fit vertices included.
TEST_F(PolylineWrapperTest, TheSimplePropertiesAnswerForBothKinds)
{
  const OdDbObjectId heavyId = addHeavy({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  omPolyLine_o* heavy = planar(heavyId);
  bool done = false;
  // The 2-D polyline is fitted before the loop so that it holds fit vertices when the global width
  // is set.
  ASSERT_EQ(heavy->Fit(&done), 1);
  omPolyLine_o* light = planar(addLight({{0, 0}, {10, 0}, {10, 10}}));
  for (omPolyLine_o* p : {light, heavy})
  {
    SCOPED_TRACE(p == light ? "light-weight" : "2-D");
    double value = 0;
    ASSERT_EQ(p->put_GlobalWidth(2.5), 1);
    ASSERT_EQ(p->get_GlobalWidth(&value), 1);
    EXPECT_EQ(value, 2.5);
    bool flag = false;
    // The order true, then false leaves both polylines open again for the checks that follow.
    for (bool closed : {true, false})
    {
      ASSERT_EQ(p->put_Closed(closed), 1);
      ASSERT_EQ(p->get_Closed(&flag), 1);
      EXPECT_EQ(flag, closed);
    }
    ASSERT_EQ(p->put_LineStyleGeneration(true), 1);
    ASSERT_EQ(p->get_LineStyleGeneration(&flag), 1);
    EXPECT_TRUE(flag);
    // Negative values are valid for the elevation and, below, for the thickness. They must come
    // back with their sign.
    ASSERT_EQ(p->put_Elevation(-3), 1);
    ASSERT_EQ(p->get_Elevation(&value), 1);
    EXPECT_EQ(value, -3.0);
    ASSERT_EQ(p->put_Thickness(-1.5), 1);
    ASSERT_EQ(p->get_Thickness(&value), 1);
    EXPECT_EQ(value, -1.5);
    omMathVector_o zero(nullptr, 0, 0, 0);
    EXPECT_EQ(p->SetNormal(&zero), 0);
    EXPECT_EQ(p->GetNormal(nullptr), 0);
    omMathVector *first = nullptr, *second = nullptr;
    // The sum 2 means that both calls returned 1. Each call makes a new vector owned by the
    // caller, so the two pointers differ and each gets its own unique_ptr.
    ASSERT_EQ(p->GetNormal(&first) + p->GetNormal(&second), 2);
    std::unique_ptr<omMathVector> a(first), b(second);
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getOmParent(), omWrapperLinks::application());
    EXPECT_TRUE(omMathVector_o::valueOf(first)->isEqualTo(OdGeVector3d::kZAxis));
  }
  OdDb2dPolylinePtr kit = OdDb2dPolyline::cast(heavyId.safeOpenObject());
  int vertices = 0, fitted = 0;
  // The walk over the stored vertices includes the fit vertices, which the wrapper's count leaves
  // out.
  OdDbObjectIteratorPtr it = kit->vertexIterator();
  for (it->start(); !it->done(); it->step())
  {
    OdDb2dVertexPtr v = OdDb2dVertex::cast(it->entity());
    ++vertices;
    fitted += v->vertexType() == OdDb::k2dCurveFitVertex ? 1 : 0;
    EXPECT_EQ(v->startWidth(), 2.5);
    EXPECT_EQ(v->endWidth(), 2.5);
  }
  // Without these two checks the width test could pass on a polyline with no fit vertices. More
  // than four vertices means that some lie between the four corners.
  EXPECT_GT(fitted, 0);
  EXPECT_GT(vertices, 4);
}

// The planar vertex edits by row on both kinds of A, B, C, D: an insertion
// after the last vertex appends, removals and straightening count every
// vertex, and a refused edit changes nothing.
TEST_F(PolylineWrapperTest, PlanarVertexEditsTakeTheirIndexesByRow)
{
  const OdGePoint2d a(0, 0), b(10, 0), c(10, 10), d(0, 10), q(5, 5);
  // Straighten removes the vertices strictly between its two indexes, in either order: 1 and 3
  // drop c. With nothing between them, as for 1 and 2, it is refused. A second index equal to the
  // count, here 4, stands for a place after the last vertex, so c and d both go.
  const struct
  {
    const char* name;
    // Edits without a success flag of their own set it from the result inside the lambda, so every
    // row can be checked the same way.
    std::function<int(omPolyLine_o*, bool*)> edit;
    int result;
    std::vector<OdGePoint2d> after;
  } rows[] = {
    {"insert after the last", [](omPolyLine_o* p, bool* f) { return p->AddVertexAfter(3, 5, 5, f); }, 1, {a, b, c, d, q}},
    {"insert after the count", [](omPolyLine_o* p, bool* f) { return p->AddVertexAfter(4, 5, 5, f); }, 0, {a, b, c, d}},
    {"insert after -1", [](omPolyLine_o* p, bool* f) { return p->AddVertexAfter(-1, 5, 5, f); }, 0, {a, b, c, d}},
    {"remove 1", [](omPolyLine_o* p, bool* f) { return *f = p->RemoveVertex(1) == 1; }, 1, {a, c, d}},
    {"remove 4", [](omPolyLine_o* p, bool* f) { return *f = p->RemoveVertex(4) == 1; }, 0, {a, b, c, d}},
    {"remove -1", [](omPolyLine_o* p, bool* f) { return *f = p->RemoveVertex(-1) == 1; }, 0, {a, b, c, d}},
    {"straighten 3 to 1", [](omPolyLine_o* p, bool* f) { return *f = p->Straighten(3, 1) == 1; }, 1, {a, b, d}},
    {"straighten 1 to 3", [](omPolyLine_o* p, bool* f) { return *f = p->Straighten(1, 3) == 1; }, 1, {a, b, d}},
    {"straighten 1 to 2", [](omPolyLine_o* p, bool* f) { return *f = p->Straighten(1, 2) == 1; }, 0, {a, b, c, d}},
    {"straighten 2 to 2", [](omPolyLine_o* p, bool* f) { return *f = p->Straighten(2, 2) == 1; }, 0, {a, b, c, d}},
    {"straighten 1 to the count", [](omPolyLine_o* p, bool* f) { return *f = p->Straighten(1, 4) == 1; }, 1, {a, b}},
    {"straighten 1 past the count", [](omPolyLine_o* p, bool* f) { return *f = p->Straighten(1, 5) == 1; }, 0, {a, b, c, d}},
  };
  for (bool heavy : {false, true})
  {
    for (const auto& row : rows)
    {
      SCOPED_TRACE(std::string(heavy ? "2-D: " : "light-weight: ") + row.name);
      // Each row starts from a new polyline, so the indexes refer to a, b, c, d whatever the row
      // before did.
      omPolyLine_o* p = planar(heavy ? addHeavy({a, b, c, d}) : addLight({a, b, c, d}));
      // The flag starts as the opposite of what is expected, so it must be written on success and
      // on refusal alike.
      bool done = row.result == 0;
      EXPECT_EQ(row.edit(p, &done), row.result);
      EXPECT_EQ(done, row.result == 1);
      EXPECT_TRUE(near(points(p), row.after));
    }
  }
}

// Segment kinds come from a light-weight polyline only; an angle asked past
// the last vertex stays 0.
TEST_F(PolylineWrapperTest, SegmentKindsAndAnglesOutsideThePolylineAreRefused)
{
  omPolyLine_o* light = planar(addLight({{0, 0}, {10, 0}, {10, 10}}));
  omPolyLine_o* heavy = planar(addHeavy({{0, 0}, {10, 0}, {10, 10}}));
  bool done = false;
  // The first segment becomes a half circle and the second stays straight, which gives the table
  // one segment of each kind.
  ASSERT_EQ(light->SetSegmentAngle(0, kPi, &done), 1);
  // A refused row also expects its output to be written, with 4. The 2-D polyline is refused even
  // at index 0, which would be valid on the light-weight one.
  const struct
  {
    const char* name;
    omPolyLine_o* polyline;
    long index;
    int result, type;
  } rows[] = {
    {"an arc", light, 0, 1, 1},
    {"a line", light, 1, 1, 0},
    {"past the last vertex", light, 3, 0, 4},
    {"a negative index", light, -1, 0, 4},
    {"a 2-D polyline", heavy, 0, 0, 4},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    // The starting value 2 is expected by no row, so an unwritten output cannot pass.
    omPolyLineSegmentType_e type = static_cast<omPolyLineSegmentType_e>(2);
    EXPECT_EQ(row.polyline->GetSegmentType(row.index, &type), row.result);
    EXPECT_EQ(static_cast<int>(type), row.type);
  }
  EXPECT_EQ(light->GetSegmentType(0, nullptr), 0);
  for (omPolyLine_o* p : {light, heavy})
  {
    // Starting at 9 and true shows that the refused call overwrites both outputs, with 0 and
    // false.
    double angle = 9;
    bool found = true;
    EXPECT_EQ(p->GetSegmentAngle(3, &angle, &found), 0);
    EXPECT_EQ(angle, 0.0);
    EXPECT_FALSE(found);
  }
}

// Every change of either kind, vertices included, is refused on a locked layer.
TEST_F(PolylineWrapperTest, ALockedLayerRefusesEveryChange)
{
  // The layer has to be unlocked while the polylines move onto it. Locking comes after the
  // put_Layer calls, which would otherwise be refused as well.
  addLayer(L"Locked", false);
  omPolyLine_o* light = planar(addLight({{0, 0}, {10, 0}, {10, 10}}));
  omPolyLine_o* heavy = planar(addHeavy({{0, 0}, {10, 0}, {10, 10}}));
  omPolyLine3D_o* spatialOne = spatial(add3d({{0, 0, 0}, {1, 2, 3}, {4, 5, 6}}));
  for (omPolyLine_o* p : {light, heavy})
    ASSERT_EQ(p->put_Layer(QStringLiteral("Locked")), 1);
  ASSERT_EQ(spatialOne->put_Layer(QStringLiteral("Locked")), 1);
  setLocked(L"Locked", true);
  for (omPolyLine_o* p : {light, heavy})
  {
    // Several calls share this flag, and it is checked once after the last of them.
    bool done = true;
    EXPECT_EQ(p->SetVertexCoordinate(1, 5, 5, &done), 0);
    EXPECT_EQ(p->SetSegmentAngle(0, 1.0, &done), 0);
    EXPECT_EQ(p->SetSegmentStartWidth(0, 1.0, &done), 0);
    EXPECT_EQ(p->put_GlobalWidth(2.0), 0);
    EXPECT_EQ(p->Fit(&done), 0);
    EXPECT_EQ(p->Spline(&done), 0);
    EXPECT_EQ(p->RemoveVertex(1), 0);
    EXPECT_FALSE(done);
    // Reading still works on the locked layer and shows the original vertices, so none of the
    // refused calls changed one on the way.
    EXPECT_TRUE(near(points(p), {{0, 0}, {10, 0}, {10, 10}}));
  }
  bool done = true;
  EXPECT_EQ(spatialOne->SetVertexCoordinate(1, 9, 9, 9, &done), 0);
  EXPECT_EQ(spatialOne->RemoveVertex(1), 0);
  EXPECT_EQ(spatialOne->Spline(&done), 0);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(spatialOne->GetVertexCoordinate(1, &x, &y, &z, &done), 1);
  // The middle vertex keeps its own coordinates and not the refused 9, 9, 9.
  EXPECT_TRUE(x == 1 && y == 2 && z == 3);
}

// Fit and Spline turn a light-weight polyline into a 2-D one, Decurve back,
// under the same id and wrapper.
TEST_F(PolylineWrapperTest, FittingChangesTheKindUnderTheSameWrapper)
{
  const OdDbObjectId id = addLight({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  omPolyLine_o* p = planar(id);
  bool done = false;
  omPolyLine2DType_e type;
  ASSERT_EQ(p->Fit(&done), 1);
  ASSERT_TRUE(done);
  ASSERT_EQ(p->get_Type(&type), 1);
  // An unfitted 2-D polyline also reports 2, as the join test below shows, so the next check asks
  // the stored polyline itself whether it is curve-fitted.
  EXPECT_EQ(static_cast<int>(type), 2);
  EXPECT_EQ(OdDb2dPolyline::cast(id.safeOpenObject())->polyType(), OdDb::k2dFitCurvePoly);
  // The object under the id is now of another class, yet the document must still give the same
  // wrapper. Pointers held by callers stay valid only because of this.
  EXPECT_EQ(planar(id), p);
  // The fit vertices are not among the points, so the four corners come back unchanged.
  EXPECT_TRUE(near(points(p), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  // Spline is applied directly to the curve-fitted polyline, with no Decurve between.
  ASSERT_EQ(p->Spline(&done), 1);
  ASSERT_EQ(p->get_Type(&type), 1);
  EXPECT_EQ(static_cast<int>(type), 3);
  ASSERT_EQ(p->Decurve(&done), 1);
  ASSERT_EQ(p->get_Type(&type), 1);
  EXPECT_EQ(static_cast<int>(type), 1);
  // The cast gives null for any other class, so this shows that the stored object is light-weight
  // again.
  EXPECT_FALSE(OdDbPolyline::cast(id.safeOpenObject()).isNull());
  EXPECT_EQ(planar(id), p);
  EXPECT_TRUE(near(points(p), {{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
  // A light-weight polyline has no curve to remove, so a second Decurve is refused and clears the
  // flag.
  EXPECT_EQ(p->Decurve(&done), 0);
  EXPECT_FALSE(done);
}

// An arc from 350 to 10 degrees sweeps 20 degrees, forwards or backwards.
TEST_F(PolylineWrapperTest, AJoinedArcSweepsFromItsStartToItsEndAngle)
{
  // s and e are the arc's two ends, at about (9.848, -1.736) and (9.848, 1.736).
  const OdGePoint3d s(10 * std::cos(350 * kPi / 180), 10 * std::sin(350 * kPi / 180), 0);
  const OdGePoint3d e(10 * std::cos(10 * kPi / 180), 10 * std::sin(10 * kPi / 180), 0);
  // The end angle minus the start angle is 10 - 350 = -340 degrees, and a full turn more gives the
  // sweep of 20. The bulge is then tan(5 degrees), about 0.087.
  const double bulge = std::tan(20 * kPi / 180 / 4);
  // The arc runs counter-clockwise from s to e. A polyline ending at s follows it forwards, so
  // vertex 1 takes a positive bulge; one ending at e follows it backwards and the sign turns.
  // Joined at the polyline's start, the arc's far end becomes the new vertex 0, which then carries
  // the bulge.
  const struct
  {
    const char* name;
    OdGePoint2d first, last;
    unsigned int vertex;  // that takes the arc's bulge
    double sign;
  } cases[] = {
    {"end at the start", {0, 0}, {s.x, s.y}, 1, 1},
    {"end at the end", {0, 0}, {e.x, e.y}, 1, -1},
    {"start at the start", {s.x, s.y}, {0, 0}, 0, -1},
    {"start at the end", {e.x, e.y}, {0, 0}, 0, 1},
  };
  for (bool heavy : {false, true})
  {
    for (const auto& c : cases)
    {
      SCOPED_TRACE(c.name);
      OdDbArcPtr arc = OdDbArc::createObject();
      arc->setRadius(10);
      arc->setStartAngle(350 * kPi / 180);
      arc->setEndAngle(10 * kPi / 180);
      const OdDbObjectId arcId = addEntity(arc.get());
      const OdDbObjectId id = heavy ? addHeavy({c.first, c.last}) : addLight({c.first, c.last});
      omPolyLine_o* p = planar(id);
      bool done = false;
      ASSERT_EQ(p->JoinCircleArc(omDocument_o::getOmObject<omCircleArc_o>(arcId, document.get()), &done), 1);
      EXPECT_TRUE(done);
      // A successful join uses the arc up: its shape is now a segment of the polyline and the arc
      // itself is erased.
      EXPECT_TRUE(arcId.isErased());
      double angle = 0;
      ASSERT_EQ(p->GetSegmentAngle(c.vertex, &angle, &done), 1);
      // The tangent of a quarter of the angle gives the bulge back, with its sign.
      EXPECT_NEAR(std::tan(angle / 4), c.sign * bulge, 1e-12);
      long n = 0;
      p->GetVerticesCount(&n);
      // Two vertices and one arc make three: the shared end is not stored twice.
      EXPECT_EQ(n, 3);
    }
  }
}

// An arc's ends are computed from its centre and angles: an end a hair off
// the polyline's end still meets it, a visible gap does not.
TEST_F(PolylineWrapperTest, AnArcJoinsAtAnEndWithinThePointToleranceOnly)
{
  const OdGePoint3d s(10 * std::cos(350 * kPi / 180), 10 * std::sin(350 * kPi / 180), 0);
  // The tolerance lies somewhere between 1e-7, which still joins, and 1e-3, which does not.
  const struct
  {
    const char* name;
    double gap;
    int result;
  } cases[] = {{"1e-9 apart", 1e-9, 1}, {"1e-7 apart", 1e-7, 1}, {"1e-3 apart", 1e-3, 0}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(10);
    arc->setStartAngle(350 * kPi / 180);
    arc->setEndAngle(10 * kPi / 180);
    const OdDbObjectId arcId = addEntity(arc.get());
    // Only x of the polyline's last vertex is moved, so its distance from the arc's start is
    // exactly the gap of the row, up to rounding.
    omPolyLine_o* p = planar(addLight({{0, 0}, {s.x + c.gap, s.y}}));
    bool done = false;
    EXPECT_EQ(p->JoinCircleArc(omDocument_o::getOmObject<omCircleArc_o>(arcId, document.get()), &done), c.result);
    EXPECT_EQ(done, c.result == 1);
    // A refused join must leave the arc in the drawing.
    EXPECT_EQ(arcId.isErased(), c.result == 1);
  }
}

// Polylines join only where their ends meet; a 2-D one is converted only then.
TEST_F(PolylineWrapperTest, PolylinesJoinWhereTheyMeetAndAreConvertedOnlyThen)
{
  omPolyLine_o* a = planar(addHeavy({{0, 0}, {10, 0}}));
  const OdDbObjectId bId = addHeavy({{20, 5}, {30, 5}});
  omPolyLine_o* b = planar(bId);
  bool done = true;
  // a ends at (10, 0) and b starts at (20, 5), and no other pair of ends meets either.
  EXPECT_EQ(a->JoinPolyLine(b, &done), 0);
  EXPECT_FALSE(done);
  omPolyLine2DType_e type;
  // Both must still report the 2-D type, because converting them before the ends are compared
  // would change the drawing for a join that is then refused.
  for (omPolyLine_o* p : {a, b})
  {
    ASSERT_EQ(p->get_Type(&type), 1);
    EXPECT_EQ(static_cast<int>(type), 2);
  }
  // This polyline runs towards a: its last vertex meets a's last vertex, so it has to be taken
  // over in reverse.
  const OdDbObjectId cId = addLight({{20, 0}, {10, 0}});
  OdDbPolylinePtr c = OdDbPolyline::cast(cId.safeOpenObject(OdDb::kForWrite));
  c->setBulgeAt(0, 0.5);
  // The polyline is closed here so that the join can open it for itself.
  c = nullptr;
  ASSERT_EQ(a->JoinPolyLine(planar(cId), &done), 1);
  EXPECT_TRUE(cId.isErased());
  ASSERT_EQ(a->get_Type(&type), 1);
  // The successful join has turned a into a light-weight polyline, under the same wrapper.
  EXPECT_EQ(static_cast<int>(type), 1);
  EXPECT_TRUE(near(points(a), {{0, 0}, {10, 0}, {20, 0}}));
  double angle = 0;
  ASSERT_EQ(a->GetSegmentAngle(1, &angle, &done), 1);
  // The bulge was 0.5 on the way from (20, 0) to (10, 0). Walked the other way, the same curve has
  // the bulge -0.5.
  EXPECT_NEAR(std::tan(angle / 4), -0.5, 1e-12);
  // A polyline cannot be joined to itself, although its ends trivially meet its own.
  EXPECT_EQ(a->JoinPolyLine(a, &done), 0);
}

// Joined polylines of different constant widths keep each segment's own:
// A's segments width 1, B's taken over with width 2.
TEST_F(PolylineWrapperTest, JoinedPolylinesOfOtherConstantWidthsKeepTheirSegmentsWidths)
{
  const OdDbObjectId aId = addLight({{0, 0}, {10, 0}});
  const OdDbObjectId bId = addLight({{10, 0}, {20, 0}, {20, 10}});
  // The opened polyline is a temporary, so it is closed again at the end of each pass, before the
  // join.
  for (const auto& [id, width] : {std::make_pair(aId, 1.0), std::make_pair(bId, 2.0)})
    OdDbPolyline::cast(id.safeOpenObject(OdDb::kForWrite))->setConstantWidth(width);
  omPolyLine_o* a = planar(aId);
  bool done = false;
  ASSERT_EQ(a->JoinPolyLine(planar(bId), &done), 1);
  EXPECT_TRUE(done && bId.isErased());
  EXPECT_TRUE(near(points(a), {{0, 0}, {10, 0}, {20, 0}, {20, 10}}));
  double constant = -1;
  ASSERT_EQ(a->get_GlobalWidth(&constant), 1);
  // With mixed widths there is no global one. The call still succeeds and answers 0.
  EXPECT_EQ(constant, 0.0);
  for (long v = 0; v < 3; ++v)
  {
    double s = 0, e = 0;
    // The sum 2 means that both reads succeeded. Segment 0 comes from A with width 1, segments 1
    // and 2 from B with width 2.
    ASSERT_EQ(a->GetSegmentStartWidth(v, &s, &done) + a->GetSegmentEndWidth(v, &e, &done), 2);
    EXPECT_EQ(s, v == 0 ? 1.0 : 2.0) << v;
    EXPECT_EQ(e, v == 0 ? 1.0 : 2.0) << v;
  }
}

// The piece of a split goes to the block that holds the polyline.
TEST_F(PolylineWrapperTest, SplitPiecesStayInTheSourcesBlock)
{
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(L"B");
  OdDbBlockTablePtr table = OdDbBlockTable::cast(db->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  // The block enters the table before the polyline is appended to it, so the polyline belongs to a
  // block that is in the database.
  const OdDbObjectId blockId = table->add(block);
  table = nullptr;
  OdDbPolylinePtr kit = OdDbPolyline::createObject();
  unsigned int i = 0;
  for (const OdGePoint2d& q : {OdGePoint2d(0, 0), OdGePoint2d(1, 0), OdGePoint2d(2, 1), OdGePoint2d(3, 0)})
    kit->addVertexAt(i++, q);
  kit->setClosed(true);
  const OdDbObjectId id = block->appendOdDbEntity(kit.get());
  kit = nullptr;
  // The polyline, the block and the table are all closed before the wrapper works, because the
  // split has to write to the polyline and to its block.
  block = nullptr;
  omPolyLine_o* p = planar(id);
  omPolyLine* piece = nullptr;
  bool done = false;
  // Splitting at the first or the last vertex is refused, even though the polyline is closed.
  EXPECT_EQ(p->Split(0, &piece, &done), 0);
  EXPECT_EQ(p->Split(3, &piece, &done), 0);
  ASSERT_EQ(p->Split(1, &piece, &done), 1);
  ASSERT_TRUE(done && piece != nullptr);
  omPolyLine_o* second = dynamic_cast<omPolyLine_o*>(piece);
  ASSERT_NE(second, nullptr);
  // The owner must be block B. A piece put in model space would pass the other checks.
  EXPECT_EQ(second->GetObjectId().safeOpenObject()->ownerId(), blockId);
  EXPECT_TRUE(near(points(p), {{0, 0}, {1, 0}}));
  // The piece repeats the split vertex (1, 0) and ends at (0, 0), so the closing segment from (3,
  // 0) to (0, 0) is kept as an ordinary one.
  EXPECT_TRUE(near(points(second), {{1, 0}, {2, 1}, {3, 0}, {0, 0}}));
  bool closed = true;
  ASSERT_EQ(p->get_Closed(&closed), 1);
  // Both parts together replace the closed outline, so the source must be open afterwards.
  EXPECT_FALSE(closed);
}

// The 3-D polyline: position numbers skip fit vertices; the fit follows the
// drawing's settings; a split of a closed one ends at its first vertex.
TEST_F(PolylineWrapperTest, ThreeDPolylinesFitSplitAndCountTheirOwnVertices)
{
  const OdDbObjectId id = add3d({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, 1, 3}}, true);
  omPolyLine3D_o* p = spatial(id);
  // The value 3 is refused and 2 is accepted. The later checks expect 2 to be kept by the polyline
  // and its piece.
  ASSERT_EQ(p->put_FitSmooth(static_cast<omPolyLine3DFitSmooth_e>(3)), 0);
  ASSERT_EQ(p->put_FitSmooth(static_cast<omPolyLine3DFitSmooth_e>(2)), 1);
  omPolyLine3DFitSmooth_e fit;
  ASSERT_EQ(p->get_FitSmooth(&fit), 1);
  EXPECT_EQ(static_cast<int>(fit), 2);
  long count = 0;
  ASSERT_EQ(p->GetVerticesCount(&count), 1);
  // The curve adds vertices of its own, but the count stays at the four that were given.
  EXPECT_EQ(count, 4);
  bool done = false;
  // An index below zero inserts after the first vertex, so the new point gets index 1 and the
  // polyline has five own vertices, 0 to 4.
  ASSERT_EQ(p->AddVertexAfter(-5, 0.5, 0.5, 0.5, &done), 1);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(p->GetVertexCoordinate(1, &x, &y, &z, &done), 1);
  EXPECT_TRUE(x == 0.5 && y == 0.5 && z == 0.5);
  omPolyLine3D* piece = nullptr;
  // Index 4 is now the last own vertex and no place to split. Index 2 is (1, 1, 1).
  EXPECT_EQ(p->Split(4, &piece, &done), 0);
  ASSERT_EQ(p->Split(2, &piece, &done), 1);
  omPolyLine3D_o* second = dynamic_cast<omPolyLine3D_o*>(piece);
  ASSERT_NE(second, nullptr);
  ASSERT_EQ(second->GetVerticesCount(&count), 1);
  EXPECT_EQ(count, 4);  // (1,1,1), (2,0,2), (3,1,3) and the first again
  ASSERT_EQ(second->GetVertexCoordinate(3, &x, &y, &z, &done), 1);
  EXPECT_TRUE(x == 0 && y == 0 && z == 0);
  // The piece is made with the same fit as its source.
  ASSERT_EQ(second->get_FitSmooth(&fit), 1);
  EXPECT_EQ(static_cast<int>(fit), 2);
  ASSERT_EQ(p->GetVerticesCount(&count), 1);
  // The source keeps the vertices 0 to 2: (0, 0, 0), the inserted point and (1, 1, 1).
  EXPECT_EQ(count, 3);
  // Straighten counts the fit vertices too. Only after Decurve do 0 and 2 mean the first and the
  // last own vertex, so that the one between them is removed and two remain.
  ASSERT_EQ(p->Decurve(&done), 1);
  ASSERT_EQ(p->get_FitSmooth(&fit), 1);
  EXPECT_EQ(static_cast<int>(fit), 0);
  EXPECT_EQ(p->Straighten(0, 2), 1);
  ASSERT_EQ(p->GetVerticesCount(&count), 1);
  EXPECT_EQ(count, 2);
}

// The vertex edits of a 3-D polyline A, B, C, D by row: inserts count own
// vertices (an index of zero or less inserts after the first), removals and
// straightening count the walk; a refused edit changes nothing.
TEST_F(PolylineWrapperTest, ThreeDVertexEditsTakeTheirIndexesByRow)
{
  const OdGePoint3d a(0, 0, 0), b(1, 0, 1), c(2, 1, 2), d(3, 0, 3), q(9, 9, 9);
  // Unlike the planar wrapper, which refuses to insert after -1, this one takes an index of -5 and
  // inserts after the first vertex. Past the end both refuse.
  const struct
  {
    const char* name;
    std::function<int(omPolyLine3D_o*, bool*)> edit;
    int result;
    std::vector<OdGePoint3d> after;
  } rows[] = {
    {"insert after 1", [&](omPolyLine3D_o* p, bool* f) { return p->AddVertexAfter(1, 9, 9, 9, f); }, 1, {a, b, q, c, d}},
    {"insert after -5", [&](omPolyLine3D_o* p, bool* f) { return p->AddVertexAfter(-5, 9, 9, 9, f); }, 1, {a, q, b, c, d}},
    {"insert after 4", [&](omPolyLine3D_o* p, bool* f) { return p->AddVertexAfter(4, 9, 9, 9, f); }, 0, {a, b, c, d}},
    {"remove 1", [](omPolyLine3D_o* p, bool* f) { return *f = p->RemoveVertex(1) == 1; }, 1, {a, c, d}},
    {"remove 4", [](omPolyLine3D_o* p, bool* f) { return *f = p->RemoveVertex(4) == 1; }, 0, {a, b, c, d}},
    {"remove -1", [](omPolyLine3D_o* p, bool* f) { return *f = p->RemoveVertex(-1) == 1; }, 0, {a, b, c, d}},
    {"straighten 0 to 3", [](omPolyLine3D_o* p, bool* f) { return *f = p->Straighten(0, 3) == 1; }, 1, {a, d}},
    {"straighten 3 to 0", [](omPolyLine3D_o* p, bool* f) { return *f = p->Straighten(3, 0) == 1; }, 1, {a, d}},
    {"straighten 1 to 2", [](omPolyLine3D_o* p, bool* f) { return *f = p->Straighten(1, 2) == 1; }, 0, {a, b, c, d}},
    {"straighten 2 to 2", [](omPolyLine3D_o* p, bool* f) { return *f = p->Straighten(2, 2) == 1; }, 0, {a, b, c, d}},
    {"straighten 1 to the count", [](omPolyLine3D_o* p, bool* f) { return *f = p->Straighten(1, 4) == 1; }, 1, {a, b}},
    {"straighten 1 past the count", [](omPolyLine3D_o* p, bool* f) { return *f = p->Straighten(1, 5) == 1; }, 0, {a, b, c, d}},
  };
  for (const auto& row : rows)
  {
    SCOPED_TRACE(row.name);
    omPolyLine3D_o* p = spatial(add3d({a, b, c, d}));
    // The flag starts as the opposite of the expected answer, so a call that does not write it
    // fails the row.
    bool done = row.result == 0;
    EXPECT_EQ(row.edit(p, &done), row.result);
    EXPECT_EQ(done, row.result == 1);
    long count = 0;
    ASSERT_EQ(p->GetVerticesCount(&count), 1);
    // This has to stop the test on a wrong count, because the loop below uses i as an index into
    // row.after.
    ASSERT_EQ(count, static_cast<long>(row.after.size()));
    for (long i = 0; i < count; ++i)
    {
      double x = 0, y = 0, z = 0;
      bool found = false;
      ASSERT_EQ(p->GetVertexCoordinate(i, &x, &y, &z, &found), 1);
      EXPECT_TRUE(found && OdGePoint3d(x, y, z).isEqualTo(row.after[static_cast<size_t>(i)])) << i;
    }
    // A refused read clears the flag but leaves the three coordinates as the caller set them.
    double x = 7, y = 7, z = 7;
    bool found = true;
    EXPECT_EQ(p->GetVertexCoordinate(count, &x, &y, &z, &found), 0);
    EXPECT_FALSE(found);
    EXPECT_TRUE(x == 7 && y == 7 && z == 7);
  }
}

// An open 3-D polyline splits at an own vertex into the part up to it and a
// piece from it on, with the source's layer and colour; the first vertex is
// no place to cut.
TEST_F(PolylineWrapperTest, AnOpenThreeDPolylineSplitsIntoAPieceWithItsProperties)
{
  addLayer(L"Parts", false);
  omPolyLine3D_o* p = spatial(add3d({{0, 0, 0}, {1, 0, 1}, {2, 1, 2}, {3, 0, 3}}));
  ASSERT_EQ(p->put_Layer(QStringLiteral("Parts")), 1);
  // The colour is set on the stored entity directly, which is then closed so that the split can
  // open it for writing.
  OdDbEntityPtr source = OdDbEntity::cast(p->GetObjectId().safeOpenObject(OdDb::kForWrite));
  source->setColorIndex(3);
  source = nullptr;
  // The pointer starts as something other than null, is not used as an object, and shows that the
  // refused split resets it.
  omPolyLine3D* piece = reinterpret_cast<omPolyLine3D*>(p);
  bool done = true;
  EXPECT_EQ(p->Split(0, &piece, &done), 0);
  EXPECT_TRUE(piece == nullptr && !done);
  ASSERT_EQ(p->Split(2, &piece, &done), 1);
  ASSERT_TRUE(done);
  omPolyLine3D_o* second = dynamic_cast<omPolyLine3D_o*>(piece);
  ASSERT_NE(second, nullptr);
  long count = 0;
  ASSERT_EQ(p->GetVerticesCount(&count), 1);
  // The cut vertex (2, 1, 2) belongs to both parts: three vertices stay in the source and two go
  // to the piece, five from the original four.
  EXPECT_EQ(count, 3);
  ASSERT_EQ(second->GetVerticesCount(&count), 1);
  ASSERT_EQ(count, 2);
  double x = 0, y = 0, z = 0;
  ASSERT_EQ(second->GetVertexCoordinate(0, &x, &y, &z, &done), 1);
  EXPECT_TRUE(OdGePoint3d(x, y, z).isEqualTo(OdGePoint3d(2, 1, 2)));
  ASSERT_EQ(second->GetVertexCoordinate(1, &x, &y, &z, &done), 1);
  EXPECT_TRUE(OdGePoint3d(x, y, z).isEqualTo(OdGePoint3d(3, 0, 3)));
  bool closed = true;
  ASSERT_EQ(second->get_Closed(&closed), 1);
  EXPECT_FALSE(closed);
  QString layer;
  ASSERT_EQ(second->get_Layer(&layer), 1);
  EXPECT_EQ(layer, QStringLiteral("Parts"));
  OdDbEntityPtr made = OdDbEntity::cast(second->GetObjectId().safeOpenObject());
  EXPECT_EQ(made->colorIndex(), 3);
  // The piece is placed in the source's own space, which is model space here.
  EXPECT_EQ(made->ownerId(), db->getModelSpaceId());
}

// A line joins at whichever end it meets, on both kinds; one that meets
// neither end, or a closed polyline, is left alone.
TEST_F(PolylineWrapperTest, LinesJoinAtTheEndTheyMeet)
{
  // The names give the polyline's end first and the line's end second. The line's other end
  // becomes the new vertex: appended after (10, 0), or put before (0, 0) as the new first vertex.
  const struct
  {
    const char* name;
    OdGePoint3d from, to;
    int result;
    std::vector<OdGePoint2d> after;
  } cases[] = {
    {"end to start", {10, 0, 0}, {10, 5, 0}, 1, {{0, 0}, {10, 0}, {10, 5}}},
    {"end to end", {10, 5, 0}, {10, 0, 0}, 1, {{0, 0}, {10, 0}, {10, 5}}},
    {"start to start", {0, 0, 0}, {-5, 0, 0}, 1, {{-5, 0}, {0, 0}, {10, 0}}},
    {"start to end", {-5, 0, 0}, {0, 0, 0}, 1, {{-5, 0}, {0, 0}, {10, 0}}},
    {"apart", {20, 0, 0}, {30, 0, 0}, 0, {{0, 0}, {10, 0}}},
  };
  for (bool heavy : {false, true})
  {
    for (const auto& c : cases)
    {
      SCOPED_TRACE(std::string(c.name) + (heavy ? " 2-D" : ""));
      omPolyLine_o* p = planar(heavy ? addHeavy({{0, 0}, {10, 0}}) : addLight({{0, 0}, {10, 0}}));
      const OdDbObjectId lineId = addLine(c.from, c.to);
      // The flag starts opposite to the expected result, as in the other tables.
      bool done = !c.result;
      EXPECT_EQ(p->JoinLine(line(lineId), &done), c.result);
      EXPECT_EQ(done, c.result == 1);
      // The line is erased when it has become part of the polyline, and must stay when the join is
      // refused.
      EXPECT_EQ(lineId.isErased(), c.result == 1);
      EXPECT_TRUE(near(points(p), c.after));
    }
  }
  omPolyLine_o* closed = planar(addLight({{0, 0}, {10, 0}, {10, 10}}, true));
  // This line starts exactly at the last vertex (10, 10), so the refusal comes from the polyline
  // being closed and not from a gap.
  const OdDbObjectId lineId = addLine({10, 10, 0}, {20, 20, 0});
  bool done = true;
  EXPECT_EQ(closed->JoinLine(line(lineId), &done), 0);
  EXPECT_FALSE(lineId.isErased());
}

// A curve-fitted 2-D polyline splits at its own vertices and both pieces are fitted again.
TEST_F(PolylineWrapperTest, AFittedPolylineSplitsAtItsFrame)
{
  const OdDbObjectId id = addHeavy({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  omPolyLine_o* p = planar(id);
  bool done = false;
  ASSERT_EQ(p->Fit(&done), 1);
  omPolyLine* piece = nullptr;
  // Index 1 counts own vertices, so it means (10, 0) although a fit vertex is stored before it.
  ASSERT_EQ(p->Split(1, &piece, &done), 1);
  omPolyLine_o* second = dynamic_cast<omPolyLine_o*>(piece);
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(near(points(p), {{0, 0}, {10, 0}}));
  EXPECT_TRUE(near(points(second), {{10, 0}, {10, 10}, {0, 10}}));
  for (const OdDbObjectId& each : {id, second->GetObjectId()})
  {
    OdDb2dPolylinePtr kit = OdDb2dPolyline::cast(each.safeOpenObject());
    ASSERT_FALSE(kit.isNull());
    EXPECT_EQ(kit->polyType(), OdDb::k2dFitCurvePoly);
    int fits = 0, own = 0;
    for (OdDbObjectIteratorPtr it = kit->vertexIterator(); !it->done(); it->step())
      (OdDb2dVertex::cast(it->entity())->vertexType() == OdDb::k2dCurveFitVertex ? fits : own)++;
    // An open fitted polyline has one fit vertex in each segment: two own vertices give one, three
    // give two. A part that kept old fit vertices or was not fitted again would miss this.
    EXPECT_EQ(fits, own - 1);
  }
  long count = 0;
  ASSERT_EQ(second->GetVerticesCount(&count), 1);
  EXPECT_EQ(count, 3);
  // The stored order is own, fit, own, fit, own. Index 1 therefore removes a fit vertex, and the
  // count of own vertices checked below stays 3.
  EXPECT_EQ(second->RemoveVertex(1), 1);  // the walk counts the fit vertex after the first
  ASSERT_EQ(second->GetVerticesCount(&count), 1);
  EXPECT_EQ(count, 3);
}

// An open light-weight polyline splits into P0, P1 and a piece P1 to P3 that
// takes over the later segments' widths and bulges and the polyline's plane.
TEST_F(PolylineWrapperTest, AnOpenPolylineSplitsIntoAPieceWithItsSegmentsAndPlane)
{
  OdDbPolylinePtr kit = OdDbPolyline::createObject();
  const OdGePoint2d p0(0, 0), p1(10, 0), p2(10, 10), p3(0, 10);
  unsigned int i = 0;
  for (const OdGePoint2d& q : {p0, p1, p2, p3})
    kit->addVertexAt(i++, q);
  // Segment v gets the widths v + 1 and v + 1.5. They differ in every segment and at both ends, so
  // a shift or a swap shows up.
  for (unsigned int v = 0; v < 3; ++v)
    kit->setWidthsAt(v, v + 1.0, v + 1.5);
  kit->setBulgeAt(2, 0.5);
  kit->setElevation(4.0);
  const OdDbObjectId id = addEntity(kit.get());
  // The polyline is closed before the wrapper changes it.
  kit = nullptr;
  omPolyLine_o* p = planar(id);
  omPolyLine* piece = nullptr;
  bool done = true;
  EXPECT_EQ(p->Split(3, &piece, &done), 0);  // the last vertex
  EXPECT_TRUE(piece == nullptr && !done);
  // With two vertices there is no inner one: index 1 is already the last, so nothing can be split.
  omPolyLine_o* two = planar(addLight({{0, 0}, {1, 0}}));
  EXPECT_EQ(two->Split(1, &piece, &done), 0);
  ASSERT_EQ(p->Split(1, &piece, &done), 1);
  omPolyLine_o* second = dynamic_cast<omPolyLine_o*>(piece);
  ASSERT_TRUE(done && second != nullptr);
  EXPECT_TRUE(near(points(p), {p0, p1}));
  EXPECT_TRUE(near(points(second), {p1, p2, p3}));
  // Segments 0 and 1 of the piece are segments 1 and 2 of the source, with the widths 2 to 2.5 and
  // 3 to 3.5.
  const double widths[][2] = {{2.0, 2.5}, {3.0, 3.5}};
  for (long v = 0; v < 2; ++v)
  {
    double s = 0, e = 0;
    ASSERT_EQ(second->GetSegmentStartWidth(v, &s, &done) + second->GetSegmentEndWidth(v, &e, &done), 2);
    EXPECT_EQ(s, widths[v][0]) << v;
    EXPECT_EQ(e, widths[v][1]) << v;
  }
  double angle = 0;
  // The bulge was set at source vertex 2, which is vertex 1 of the piece. A bulge of 0.5 is an
  // angle of 4 * atan(0.5), about 1.854.
  ASSERT_EQ(second->GetSegmentAngle(1, &angle, &done), 1);
  EXPECT_NEAR(angle, 4 * std::atan(0.5), 1e-12);
  double elevation = 0;
  ASSERT_EQ(second->get_Elevation(&elevation), 1);
  EXPECT_EQ(elevation, 4.0);
  for (omPolyLine_o* each : {p, second})
  {
    bool closed = true;
    ASSERT_EQ(each->get_Closed(&closed), 1);
    EXPECT_FALSE(closed);
  }
}

// The first start width of a polyline of constant width spreads that width over every vertex.
TEST_F(PolylineWrapperTest, AStartWidthOnAConstantWidthKeepsTheOthers)
{
  const OdDbObjectId id = addLight({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  omPolyLine_o* p = planar(id);
  ASSERT_EQ(p->put_GlobalWidth(1.0), 1);
  bool done = false;
  // The end width is set first, while the polyline has one constant width, and the start width of
  // the same segment follows.
  ASSERT_EQ(p->SetSegmentEndWidth(1, 3.0, &done), 1);
  double width = 0;
  ASSERT_EQ(p->get_GlobalWidth(&width), 1);
  ASSERT_EQ(p->SetSegmentStartWidth(1, 3.0, &done), 1);
  ASSERT_EQ(p->get_GlobalWidth(&width), 1);
  // The widths now differ between the segments, so the global width reads 0.
  EXPECT_EQ(width, 0.0);
  for (long i = 0; i < 4; ++i)
  {
    double s = 0, e = 0;
    ASSERT_EQ(p->GetSegmentStartWidth(i, &s, &done), 1);
    ASSERT_EQ(p->GetSegmentEndWidth(i, &e, &done), 1);
    // Only segment 1 has changed. The others must still have 1, which was held as the constant
    // width before and would be lost if it were not written to each vertex.
    EXPECT_EQ(s, i == 1 ? 3.0 : 1.0) << i;
    EXPECT_EQ(e, i == 1 ? 3.0 : 1.0) << i;
  }
}

// The sketch manager's polylines: flat lists of coordinates, no THICKNESS.
TEST_F(PolylineWrapperTest, InsertedPolylinesTakeTheirPointsAndNoThickness)
{
  // The drawing's default thickness is set to 2 so that the 0 expected below shows that the
  // default is not applied.
  db->setTHICKNESS(2.0);
  omPolyLine* flat = nullptr;
  // Six numbers make three x, y pairs, and the flag closes the polyline without repeating the
  // first point.
  ASSERT_EQ(sketch()->InsertPolyline2D({0, 0, 10, 0, 10, 10}, true, &flat), 1);
  omPolyLine_o* p = dynamic_cast<omPolyLine_o*>(flat);
  ASSERT_NE(p, nullptr);
  double thickness = -1;
  bool closed = false;
  ASSERT_EQ(p->get_Thickness(&thickness), 1);
  EXPECT_EQ(thickness, 0.0);
  ASSERT_EQ(p->get_Closed(&closed), 1);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(near(points(p), {{0, 0}, {10, 0}, {10, 10}}));
  // The pointer starts as a live object. Three numbers do not divide into pairs, so the call is
  // refused and the pointer is set to null.
  omPolyLine* none = flat;
  EXPECT_EQ(sketch()->InsertPolyline2D({0, 0, 10}, false, &none), 0);
  EXPECT_EQ(none, nullptr);
  omPolyLine3D* spatialOne = nullptr;
  ASSERT_EQ(sketch()->InsertPolyline3D({0, 0, 0, 1, 2, 3}, false, &spatialOne), 1);
  long count = 0;
  ASSERT_EQ(spatialOne->GetVerticesCount(&count), 1);
  EXPECT_EQ(count, 2);
  omPolyLine3D* none3d = spatialOne;
  // Seven numbers do not divide into x, y, z triples. The six above gave two vertices.
  EXPECT_EQ(sketch()->InsertPolyline3D({0, 0, 0, 1, 2, 3, 4}, false, &none3d), 0);
  EXPECT_EQ(none3d, nullptr);
}

// Moving or adding an own vertex of a fitted polyline fits it again: the
// curve ends at the moved end.
TEST_F(PolylineWrapperTest, AFittedPolylineFollowsItsMovedVertices)
{
  const OdDbObjectId spatialId = add3d({{0, 0, 0}, {1, 1, 1}, {2, 0, 2}, {3, 1, 3}});
  omPolyLine3D_o* spatialOne = spatial(spatialId);
  ASSERT_EQ(spatialOne->put_FitSmooth(static_cast<omPolyLine3DFitSmooth_e>(2)), 1);
  bool done = false;
  // Index 3 is the last own vertex, so the curve has to end at its new place.
  ASSERT_EQ(spatialOne->SetVertexCoordinate(3, 9, 9, 9, &done), 1);
  OdGePoint3d end;
  // The end is asked of the stored polyline, whose curve would still end at the old point if it
  // were not fitted again.
  ASSERT_EQ(OdDb3dPolyline::cast(spatialId.safeOpenObject())->getEndPoint(end), eOk);
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(9, 9, 9)));
  // Inserting after the last vertex moves the end once more, so this checks the new fit after an
  // addition as well as after a move.
  ASSERT_EQ(spatialOne->AddVertexAfter(3, 12, 0, 0, &done), 1);
  ASSERT_EQ(OdDb3dPolyline::cast(spatialId.safeOpenObject())->getEndPoint(end), eOk);
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(12, 0, 0)));

  const OdDbObjectId planarId = addHeavy({{0, 0}, {10, 0}, {10, 10}});
  omPolyLine_o* p = planar(planarId);
  ASSERT_EQ(p->Spline(&done), 1);
  ASSERT_EQ(p->SetVertexCoordinate(2, 20, 20, &done), 1);
  ASSERT_EQ(OdDb2dPolyline::cast(planarId.safeOpenObject())->getEndPoint(end), eOk);
  EXPECT_TRUE(end.isEqualTo(OdGePoint3d(20, 20, 0)));
  long count = 0;
  ASSERT_EQ(p->GetVerticesCount(&count), 1);
  // The spline's extra vertices are not counted, so the three own vertices remain after the move.
  EXPECT_EQ(count, 3);
}
