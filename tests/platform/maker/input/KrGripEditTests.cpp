// Grips and grip editing: where each kind has its grips, what Stretch does
// with each grip, the other modes' transformations and the order of the modes.
#include "SelectionDrawing.h"

#include <maker/KrGripEdit.h>
#include <maker/KrGripOverlay.h>
#include <maker/KrGripPoints.h>

#include <QApplication>

#include <algorithm>
#include <functional>

namespace
{
// Applies grip edits to entities directly, without a command or a view. The stretch table builds
// an entity, confirms that it has a grip at the given point, moves that grip and checks the
// result. The mode tests need no drawing: they step through the modes and apply each
// transformation to one probe point. The last test works on the grip overlay's static state, which
// carries over from call to call, so the order of its lines matters.
const double kHalfTurn = 3.14159265358979323846;

class GripEdit : public SelectionDrawing
{
public:
  // Opened for write because stretching changes the entity; it stays open for as long as the
  // returned pointer is held.
  OdDbEntityPtr open(const OdDbObjectId& id) { return OdDbEntity::cast(id.safeOpenObject(OdDb::kForWrite)); }
};

// Compares x and y; a difference in z goes unnoticed.
void expectPoint(const OdGePoint3d& actual, const OdGePoint3d& expected, const char* what)
{
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << what;
}

struct StretchCase
{
  const char* name;
  // Receives the fixture, so that a case can draw through its helpers when its turn comes.
  std::function<OdDbObjectId(GripEdit&)> make;
  OdGePoint3d grip;
  OdGePoint3d to;
  // Checks the entity after the stretch.
  std::function<void(OdDbEntity*)> check;
};

TEST_F(GripEdit, StretchMovesTheGripOrTheWholeObject)
{
  const StretchCase cases[] = {
      {"LineEnd", [](GripEdit& g) { return g.line(P(0, 0), P(10, 0)); }, P(10, 0), P(10, 5),
       [](OdDbEntity* e) {
         expectPoint(OdDbLine::cast(e)->startPoint(), P(0, 0), "start stays");
         expectPoint(OdDbLine::cast(e)->endPoint(), P(10, 5), "end moved");
       }},
      {"LineMidpointMovesTheLine", [](GripEdit& g) { return g.line(P(0, 0), P(10, 0)); }, P(5, 0), P(5, 3),
       [](OdDbEntity* e) { expectPoint(OdDbLine::cast(e)->startPoint(), P(0, 3), "moved whole"); }},
      {"CircleQuadrantIsTheRadius", [](GripEdit& g) { return g.circle(P(0, 0), 10); }, P(10, 0), P(0, 12),
       [](OdDbEntity* e) {
         // The radius becomes the distance from the centre to the new point, in whatever
         // direction: (0,12) gives 12, although the grip that was dragged lies at (10,0).
         EXPECT_NEAR(OdDbCircle::cast(e)->radius(), 12.0, 1e-12);
         expectPoint(OdDbCircle::cast(e)->center(), P(0, 0), "centre stays");
       }},
      {"CircleCentreMovesIt", [](GripEdit& g) { return g.circle(P(0, 0), 10); }, P(0, 0), P(3, 4),
       [](OdDbEntity* e) { EXPECT_NEAR(OdDbCircle::cast(e)->radius(), 10.0, 1e-12); }},
      // The half circle over (-10,0)..(10,0): its top pulled up to 20 makes
      // the arc through (-10,0), (0,20) and (10,0).
      {"ArcMidpoint", [](GripEdit& g) { return g.arc(P(0, 0), 10, 0, kHalfTurn); }, P(0, 10), P(0, 20),
       [](OdDbEntity* e) {
         OdDbArc* arc = OdDbArc::cast(e);
         // The centre is at (0,k) with 20 - k = sqrt(100 + k * k), so 400 - 40k = 100, k = 7.5 and
         // the radius is 12.5.
         expectPoint(arc->center(), P(0, 7.5), "centre");
         EXPECT_NEAR(arc->radius(), 12.5, 1e-9);
         OdGePoint3d start, end;
         arc->getStartPoint(start);
         arc->getEndPoint(end);
         // Arcs run counterclockwise, so the start has to stay on the right; with the ends
         // exchanged it would be the lower part of the circle.
         expectPoint(start, P(10, 0), "start");
         expectPoint(end, P(-10, 0), "end");
       }},
      {"PolylineVertex",
       [](GripEdit& g) { return g.polyline({{OdGePoint2d(0, 0), 0}, {OdGePoint2d(10, 0), 0}, {OdGePoint2d(10, 10), 0}}); },
       P(10, 0), P(12, -2),
       [](OdDbEntity* e) {
         OdGePoint3d p;
         OdDbPolyline::cast(e)->getPointAt(1, p);
         expectPoint(p, P(12, -2), "vertex");
         OdDbPolyline::cast(e)->getPointAt(2, p);
         expectPoint(p, P(10, 10), "next vertex stays");
       }},
      {"PointMoves", [](GripEdit& g) { return g.point(P(1, 1)); }, P(1, 1), P(4, 5),
       [](OdDbEntity* e) { expectPoint(OdDbPoint::cast(e)->position(), P(4, 5), "position"); }},
  };
  for (const StretchCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const OdDbObjectId id = c.make(*this);
    OdDbEntityPtr entity = open(id);
    // Asserted first, to tell a missing grip from a stretch that failed.
    ASSERT_TRUE(KrHasGripAt(entity.get(), c.grip, 1e-9));
    ASSERT_TRUE(KrStretchGrip(entity.get(), c.grip, c.to, 1e-9));
    c.check(entity.get());
  }
}

TEST_F(GripEdit, APointBesideEveryGripStretchesNothing)
{
  OdDbEntityPtr entity = open(line(P(0, 0), P(10, 0)));
  // The point lies on the line but is neither an end nor the midpoint at (5,0); being on the curve
  // is not enough.
  EXPECT_FALSE(KrHasGripAt(entity.get(), P(3, 0), 1e-6));
  EXPECT_FALSE(KrStretchGrip(entity.get(), P(3, 0), P(3, 5), 1e-6));
  expectPoint(OdDbLine::cast(entity)->endPoint(), P(10, 0), "unchanged");
  // A kind without grips has none anywhere.
  EXPECT_TRUE(KrGripPoints(nullptr).empty());
}

TEST(GripModes, EnterCyclesStretchMoveRotateScaleMirror)
{
  KrGripMode mode = KrGripMode::kStretch;
  std::string order;
  // Six steps through five modes, so that the last one shows the return to Stretch.
  for (int i = 0; i < 6; ++i, mode = KrNextGripMode(mode))
    order += std::string(KrGripModeName(mode)) + " ";
  EXPECT_EQ(order, "STRETCH MOVE ROTATE SCALE MIRROR STRETCH ");
}

struct TransformCase
{
  KrGripMode mode;
  OdGePoint3d to;
  OdGePoint3d image; // where (12,10) goes with the base at (10,10)
};

TEST(GripModes, EachModeTransformsAboutTheHotGrip)
{
  const OdGePoint3d base = P(10, 10), probe = P(12, 10);
  // With the base at (10,10) the probe lies 2 to its right. Move adds (3,4). Rotate takes the
  // direction to the point as its angle, here a quarter turn, giving (10,12). Scale takes the
  // distance as its factor, 3, giving 10 + 2 * 3 = 16. Mirror uses the line from base to point. A
  // scale of distance 0 changes nothing instead of collapsing the objects onto the base.
  const TransformCase cases[] = {
      {KrGripMode::kMove, P(13, 14), P(15, 14)},
      {KrGripMode::kRotate, P(10, 20), P(10, 12)},  // a quarter turn
      {KrGripMode::kScale, P(13, 10), P(16, 10)},   // by 3
      {KrGripMode::kMirror, P(10, 20), P(8, 10)},   // in the vertical through the base
      {KrGripMode::kStretch, P(30, 30), P(12, 10)}, // Stretch moves grips, not the selection
      {KrGripMode::kScale, P(10, 10), P(12, 10)},   // no length: nothing
  };
  for (const TransformCase& c : cases)
  {
    SCOPED_TRACE(KrGripModeName(c.mode));
    OdGePoint3d p = probe;
    p.transformBy(KrGripTransform(c.mode, base, c.to));
    expectPoint(p, c.image, "image");
  }
}
} // namespace

namespace
{
// A grip pressed and released: the release is the edit's point only after a
// drag, only once, and never after the edit has ended.
TEST(GripDrag, OnlyAReleaseAfterADragFromTheGripIsTheEditsPoint)
{
  const QPoint pressed(100, 100);
  // Beyond the platform's drag distance, and at least 2 pixels where that distance is 0.
  const int far = std::max(1, QApplication::startDragDistance()) + 1;
  CKrGripOverlay::ArmDrag(pressed);
  // Even a refused release uses up the press: the next one is far enough away and still refused.
  EXPECT_FALSE(CKrGripOverlay::TakeDragRelease(pressed)) << "a click on the grip";
  EXPECT_FALSE(CKrGripOverlay::TakeDragRelease(pressed + QPoint(far, 0))) << "a second release without a press";
  CKrGripOverlay::ArmDrag(pressed);
  EXPECT_TRUE(CKrGripOverlay::TakeDragRelease(pressed + QPoint(far, 0)));
  EXPECT_FALSE(CKrGripOverlay::TakeDragRelease(pressed + QPoint(far, 0))) << "the drag was taken";
  const OdGePoint3d grip(1, 2, 0);
  CKrGripOverlay::SetHot(&grip);
  CKrGripOverlay::ArmDrag(pressed);
  // Clearing the hot grip must also disarm the press. The release below is far enough for a drag,
  // so the ended edit is the reason it is refused.
  CKrGripOverlay::SetHot(nullptr);
  EXPECT_FALSE(CKrGripOverlay::TakeDragRelease(pressed + QPoint(0, far))) << "the edit ended before the release";
}
} // namespace
