// Trimming curves at cutting edges and extending them to boundary edges,
// with edges of every curve kind and every kind of curve changed.
#include <maker/KrTrimExtend.h>

#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/DbEllipse.h>
#include <kit/DbLine.h>
#include <kit/DbPolyline.h>
#include <kit/DbSpline.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace
{
const double kPi = 3.14159265358979323846;
// The helpers and the expected values below are written in degrees and turned into radians with
// this factor, since the kit's angles are in radians.
const double kDeg = kPi / 180.0;

// Declared first in each test, because the entities of this file are created through the kit.
// There is no matching shutdown, so entities held by a test outlive no kit of their own.
struct KitStart
{
  KitStart() { odInitialize(nullptr); }
};

OdDbEntityPtr line(double x0, double y0, double x1, double y1)
{
  OdDbLinePtr e = OdDbLine::createObject();
  e->setStartPoint(OdGePoint3d(x0, y0, 0));
  e->setEndPoint(OdGePoint3d(x1, y1, 0));
  return e;
}

// The arc runs counter-clockwise between two angles in degrees. A negative start is allowed: -90
// to 90 is the right half of a circle.
OdDbEntityPtr arc(double x, double y, double r, double from, double to)
{
  OdDbArcPtr e = OdDbArc::createObject();
  e->setCenter(OdGePoint3d(x, y, 0));
  e->setRadius(r);
  e->setStartAngle(from * kDeg);
  e->setEndAngle(to * kDeg);
  return e;
}

OdDbEntityPtr circle(double x, double y, double r)
{
  OdDbCirclePtr e = OdDbCircle::createObject();
  e->setCenter(OdGePoint3d(x, y, 0));
  e->setRadius(r);
  return e;
}

// The major axis lies along X and ratio is the minor radius divided by the major one. Without
// angles the ellipse is whole.
OdDbEntityPtr ellipse(double x, double y, double major, double ratio, double from = 0, double to = 360)
{
  OdDbEllipsePtr e = OdDbEllipse::createObject();
  e->set(OdGePoint3d(x, y, 0), OdGeVector3d::kZAxis, OdGeVector3d(major, 0, 0), ratio, from * kDeg, to * kDeg);
  return e;
}

// Each vertex is x, y and the bulge of the segment that leaves it. A bulge is the tangent of a
// quarter of the arc's angle: 0 is straight, 1 is a half circle, and a positive one runs
// counter-clockwise.
OdDbEntityPtr polyline(std::initializer_list<std::array<double, 3>> vertices, bool closed = false)
{
  OdDbPolylinePtr e = OdDbPolyline::createObject();
  unsigned int i = 0;
  for (const auto& v : vertices)
    e->addVertexAt(i++, OdGePoint2d(v[0], v[1]), v[2]);
  e->setClosed(closed);
  return e;
}

// A straight spline of degree 1 through the points.
OdDbEntityPtr spline(std::initializer_list<OdGePoint3d> points)
{
  OdDbSplinePtr e = OdDbSpline::createObject();
  OdGePoint3dArray control(points);
  // Degree 1 needs two more knots than control points, with the first and the last one doubled so
  // that the curve reaches its end points. Three points give 0, 0, 1, 2, 2.
  OdGeDoubleArray knots;
  knots.push_back(0);
  for (unsigned int i = 0; i < control.size(); ++i)
    knots.push_back(i);
  knots.push_back(control.size() - 1);
  e->setNurbsData(1, false, false, false, control, knots, OdGeDoubleArray());
  return e;
}

// The circle turned to stand upright.
OdDbEntityPtr tilted(const OdDbEntityPtr& entity)
{
  // The entity passed in is itself changed and handed back, so this is meant for one just made for
  // the case.
  OdDbCircle::cast(entity)->setNormal(OdGeVector3d::kXAxis);
  return entity;
}

// These ids point at no object and must never be opened; they serve only to tell entities apart.
// Edges are numbered from 1 and the trimmed curve gets 99 or 9, so the curve is not mistaken for
// one of its edges.
OdDbObjectId fakeId(int n) { return OdDbObjectId(reinterpret_cast<OdDbStub*>(std::uintptr_t(0x1000 + 16 * n))); }

CKrEdgeSet edgesOf(std::initializer_list<OdDbEntityPtr> entities, bool extended = false)
{
  CKrEdgeSet set(extended);
  int n = 1;
  for (const OdDbEntityPtr& e : entities)
    EXPECT_TRUE(set.add(e.get(), fakeId(n++)));
  return set;
}

void expectPoint(const OdGePoint3d& p, double x, double y, const std::string& what)
{
  EXPECT_NEAR(p.x, x, 1e-6) << what;
  EXPECT_NEAR(p.y, y, 1e-6) << what;
}

void expectLine(const OdDbEntityPtr& e, double x0, double y0, double x1, double y1, const std::string& what)
{
  OdDbLinePtr l = OdDbLine::cast(e);
  ASSERT_FALSE(l.isNull()) << what;
  expectPoint(l->startPoint(), x0, y0, what + " start");
  expectPoint(l->endPoint(), x1, y1, what + " end");
}
} // namespace

// The edges come from a function and not as a ready set, so each case builds its own just when the
// loop reaches it.
struct EdgeKindCase
{
  const char* what;
  std::function<CKrEdgeSet()> edges;
};

// The line from (-20, 0) to (20, 0) picked at its middle loses the part
// between the edges, which cross it at x = -5 and x = 5.
TEST(KrTrimExtend, TrimsALineAtEdgesOfEveryKind)
{
  KitStart kit;
  // Each set crosses the X axis at -5 and 5 by its own route. The polyline with two bulges of 1 is
  // a full circle of radius 5, and the short lines lie between y = 2 and y = 4, so they reach the
  // axis only because the set is an extended one.
  const EdgeKindCase cases[] = {
      {"two lines", [] { return edgesOf({line(-5, -10, -5, 10), line(5, -10, 5, 10)}); }},
      {"a circle", [] { return edgesOf({circle(0, 0, 5)}); }},
      {"two arcs", [] { return edgesOf({arc(0, 0, 5, 90, 270), arc(0, 0, 5, -90, 90)}); }},
      {"an ellipse", [] { return edgesOf({ellipse(0, 0, 5, 0.5)}); }},
      {"a closed polyline", [] { return edgesOf({polyline({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}, true)}); }},
      {"a polyline with arcs", [] { return edgesOf({polyline({{0, -5, 1}, {0, 5, 1}}, true)}); }},
      {"a spline", [] { return edgesOf({spline({{-5, -5, 0}, {-5, 5, 0}, {5, 5, 0}, {5, -5, 0}})}); }},
      {"short lines, extended", [] { return edgesOf({line(-5, 2, -5, 4), line(5, 2, 5, 4)}, true); }},
  };
  for (const EdgeKindCase& c : cases)
  {
    OdDbEntityPtr target = line(-20, 0, 20, 0);
    std::vector<OdDbEntityPtr> pieces;
    ASSERT_EQ(KrTrimCurve(OdDbCurve::cast(target).get(), fakeId(99), c.edges(), OdGePoint3d(1, 0, 0), pieces),
              CKrTrimOutcome::kDone)
        << c.what;
    ASSERT_EQ(pieces.size(), 2u) << c.what;
    expectLine(pieces[0], -20, 0, -5, 0, std::string(c.what) + ": left");
    expectLine(pieces[1], 5, 0, 20, 0, std::string(c.what) + ": right");
  }
}

struct TargetCase
{
  const char* what;
  std::function<OdDbEntityPtr()> target;
  OdGePoint3d pick;
  std::function<void(const std::vector<OdDbEntityPtr>&, const std::string&)> check;
};

// The angles are compared as they are stored, without bringing them to a common turn. An arc
// across angle 0 is therefore expected with a start larger than its end, such as 120 to 60.
void expectArc(const OdDbEntityPtr& e, double r, double from, double to, const std::string& what)
{
  OdDbArcPtr a = OdDbArc::cast(e);
  ASSERT_FALSE(a.isNull()) << what;
  EXPECT_NEAR(a->radius(), r, 1e-9) << what;
  EXPECT_NEAR(a->startAngle(), from * kDeg, 1e-6) << what;
  EXPECT_NEAR(a->endAngle(), to * kDeg, 1e-6) << what;
}

// Trimmed and extended polylines are expected to be open, even when the source was closed. The
// bulge of the last vertex is not compared, since no segment leaves it.
void expectVertices(const OdDbEntityPtr& e, std::initializer_list<std::array<double, 3>> expected,
                    const std::string& what)
{
  OdDbPolylinePtr p = OdDbPolyline::cast(e);
  ASSERT_FALSE(p.isNull()) << what;
  EXPECT_FALSE(p->isClosed()) << what;
  ASSERT_EQ(p->numVerts(), expected.size()) << what;
  unsigned int i = 0;
  for (const auto& v : expected)
  {
    OdGePoint2d q;
    p->getPointAt(i, q);
    EXPECT_NEAR(q.x, v[0], 1e-6) << what << " vertex " << i;
    EXPECT_NEAR(q.y, v[1], 1e-6) << what << " vertex " << i;
    if (i + 1 < expected.size())
      EXPECT_NEAR(p->getBulgeAt(i), v[2], 1e-9) << what << " bulge " << i;
    ++i;
  }
}

// Every kind of curve trimmed between the lines x = -5 and x = 5.
TEST(KrTrimExtend, TrimsEveryKindOfCurveBetweenTheEdgesAroundThePick)
{
  KitStart kit;
  const double h = std::sqrt(75.0); // where x = 5 meets the circle of radius 10
  // A circle of radius 10 meets x = 5 at 60 degrees and x = -5 at 120, since cos 60 is 5/10. Picks
  // at the top lose just that stretch, although the edges also cross the lower half of the closed
  // curves.
  const TargetCase cases[] = {
      {"an arc", [] { return arc(0, 0, 10, 0, 180); }, {0, 10, 0},
       [](const std::vector<OdDbEntityPtr>& p, const std::string& w) {
         ASSERT_EQ(p.size(), 2u) << w;
         expectArc(p[0], 10, 0, 60, w + ": first");
         expectArc(p[1], 10, 120, 180, w + ": second");
       }},
      {"a circle: the rest of it, as an arc", [] { return circle(0, 0, 10); }, {0, 10, 0},
       [](const std::vector<OdDbEntityPtr>& p, const std::string& w) {
         ASSERT_EQ(p.size(), 1u) << w;
         // The remainder runs counter-clockwise from 120 through 360 to 60 degrees, so the start
         // is the larger number.
         expectArc(p[0], 10, 120, 60, w);
       }},
      {"a whole ellipse", [] { return ellipse(0, 0, 10, 0.5); }, {0, 5, 0},
       [](const std::vector<OdDbEntityPtr>& p, const std::string& w) {
         ASSERT_EQ(p.size(), 1u) << w;
         OdDbEllipsePtr e = OdDbEllipse::cast(p[0]);
         ASSERT_FALSE(e.isNull()) << w;
         // These are parameters of the ellipse and not angles seen from its centre: x = 10 *
         // cos(t) gives 5 at t = 60 degrees, whatever the ratio.
         EXPECT_NEAR(e->startParam(), 120 * kDeg, 1e-6) << w;
         EXPECT_NEAR(e->endParam(), 60 * kDeg, 1e-6) << w;
       }},
      {"an open polyline", [] { return polyline({{-10, 0, 0}, {10, 0, 0}, {10, 10, 0}}); }, {0, 0, 0},
       [](const std::vector<OdDbEntityPtr>& p, const std::string& w) {
         ASSERT_EQ(p.size(), 2u) << w;
         expectVertices(p[0], {{-10, 0, 0}, {-5, 0, 0}}, w + ": first");
         expectVertices(p[1], {{5, 0, 0}, {10, 0, 0}, {10, 10, 0}}, w + ": second");
       }},
      {"a closed polyline: the rest, round its start", [] { return polyline({{-10, -2, 0}, {10, -2, 0}, {10, 2, 0}, {-10, 2, 0}}, true); },
       {0, 2, 0},
       [](const std::vector<OdDbEntityPtr>& p, const std::string& w) {
         ASSERT_EQ(p.size(), 1u) << w;
         // The piece starts at the cut at x = -5, passes the old first vertex (-10,-2) and ends at
         // x = 5. The vertices are renumbered from the cut, so the old closing segment becomes an
         // ordinary one.
         expectVertices(p[0], {{-5, 2, 0}, {-10, 2, 0}, {-10, -2, 0}, {10, -2, 0}, {10, 2, 0}, {5, 2, 0}}, w);
       }},
      {"a polyline arc keeps its curve in both pieces", [] { return polyline({{-10, 0, 1}, {10, 0, 0}}); }, {0, -10, 0},
       [h](const std::vector<OdDbEntityPtr>& p, const std::string& w) {
         ASSERT_EQ(p.size(), 2u) << w;
         // The half circle runs from 180 to 360 degrees through (0,-10). The edges cut it at 240
         // and 300, so each piece keeps 60 degrees, and a quarter of that is 15.
         const double b = std::tan(15 * kDeg);
         expectVertices(p[0], {{-10, 0, b}, {-5, -h, 0}}, w + ": first");
         expectVertices(p[1], {{5, -h, b}, {10, 0, 0}}, w + ": second");
       }},
  };
  for (const TargetCase& c : cases)
  {
    OdDbEntityPtr target = c.target();
    std::vector<OdDbEntityPtr> pieces;
    const CKrEdgeSet edges = edgesOf({line(-5, -20, -5, 20), line(5, -20, 5, 20)});
    ASSERT_EQ(KrTrimCurve(OdDbCurve::cast(target).get(), fakeId(99), edges, c.pick, pieces), CKrTrimOutcome::kDone)
        << c.what;
    c.check(pieces, c.what);
  }
}

TEST(KrTrimExtend, TrimsOnlyWhereAnEdgeCrosses)
{
  KitStart kit;
  std::vector<OdDbEntityPtr> pieces;
  OdDbEntityPtr target = line(-20, 0, 20, 0);
  const OdDbCurvePtr curve = OdDbCurve::cast(target);
  // One edge: the part from the pick to the far end goes.
  ASSERT_EQ(KrTrimCurve(curve.get(), fakeId(99), edgesOf({line(5, -5, 5, 5)}), OdGePoint3d(10, 0, 0), pieces),
            CKrTrimOutcome::kDone);
  ASSERT_EQ(pieces.size(), 1u);
  expectLine(pieces[0], -20, 0, 5, 0, "the part before the edge");

  // The line that starts at the circle's centre crosses it only at (10,0). A single crossing cuts
  // an open curve in two but leaves no bounded part on a closed one.
  struct
  {
    const char* what;
    CKrEdgeSet edges;
    OdDbEntityPtr target;
    CKrTrimOutcome outcome;
  } refusals[] = {
      {"edges that miss the line", edgesOf({line(-5, 2, -5, 4), line(5, 2, 5, 4)}), line(-20, 0, 20, 0),
       CKrTrimOutcome::kNoEdge},
      {"an edge touching only the line's end", edgesOf({line(20, -5, 20, 5)}), line(-20, 0, 20, 0),
       CKrTrimOutcome::kNoEdge},
      {"a circle crossed once", edgesOf({line(0, 0, 20, 0)}), circle(0, 0, 10), CKrTrimOutcome::kNoEdge},
      {"a circle not in the XY plane", edgesOf({line(0, -5, 0, 5)}), tilted(circle(0, 0, 10)),
       CKrTrimOutcome::kNotSupported},
  };
  for (auto& c : refusals)
  {
    // The list still holds the piece of the trim above, so it is emptied for the check that a
    // refusal adds nothing.
    pieces.clear();
    EXPECT_EQ(KrTrimCurve(OdDbCurve::cast(c.target).get(), fakeId(99), c.edges, OdGePoint3d(1, 1, 0), pieces),
              c.outcome)
        << c.what;
    EXPECT_TRUE(pieces.empty()) << c.what;
  }
  // The curve itself among the edges does not cut itself.
  CKrEdgeSet withSelf;
  // The edge is stored under 99, the same id that is passed for the curve below, which is how a
  // selection holding both would look.
  withSelf.add(target.get(), fakeId(99));
  EXPECT_EQ(KrTrimCurve(curve.get(), fakeId(99), withSelf, OdGePoint3d(1, 0, 0), pieces), CKrTrimOutcome::kNoEdge);
}

// The line from (0, 0) to (3, 0), picked near its end, runs on to the
// nearest boundary ahead: each kind of edge is first met at x = 15.
TEST(KrTrimExtend, ExtendsALineToEdgesOfEveryKind)
{
  KitStart kit;
  // The first case has a second line at x = 30 to show that the nearer one wins. The circle, the
  // arc and the ellipse are centred at x = 20 with a reach of 5, so their near side is at 15 and
  // their far side must not be taken.
  const EdgeKindCase cases[] = {
      {"a line", [] { return edgesOf({line(15, -5, 15, 5), line(30, -5, 30, 5)}); }},
      {"a circle", [] { return edgesOf({circle(20, 0, 5)}); }},
      {"an arc", [] { return edgesOf({arc(20, 0, 5, 90, 270)}); }},
      {"an ellipse", [] { return edgesOf({ellipse(20, 0, 5, 0.4)}); }},
      {"a polyline", [] { return edgesOf({polyline({{15, -5, 0}, {25, -5, 0}, {25, 5, 0}, {15, 5, 0}}, true)}); }},
      {"a spline", [] { return edgesOf({spline({{15, -5, 0}, {15, 5, 0}, {25, 5, 0}})}); }},
      {"a short line, extended", [] { return edgesOf({line(15, 2, 15, 4)}, true); }},
      {"an edge behind the start does not count", [] { return edgesOf({line(-5, -5, -5, 5), line(15, -5, 15, 5)}); }},
  };
  for (const EdgeKindCase& c : cases)
  {
    OdDbEntityPtr target = line(0, 0, 3, 0);
    ASSERT_EQ(KrExtendCurve(OdDbCurve::cast(target).get(), fakeId(99), c.edges(), OdGePoint3d(2.5, 0, 0)),
              CKrTrimOutcome::kDone)
        << c.what;
    // Extending changes the target itself, whereas trimming hands its result back as new pieces.
    expectLine(target, 0, 0, 15, 0, c.what);
  }
}

struct ExtendCase
{
  const char* what;
  std::function<OdDbEntityPtr()> target;
  OdDbEntityPtr edge;
  OdGePoint3d pick;
  std::function<void(const OdDbEntityPtr&, const std::string&)> check;
};

TEST(KrTrimExtend, ExtendsTheEndNearestThePick)
{
  KitStart kit;
  // The coordinate of the point at 45 degrees on a circle of radius 10, about 7.07, where the arcs
  // below end.
  const double c45 = std::sqrt(0.5) * 10;
  // The pick chooses the end that moves. An arc from 0 to 45 degrees grows to 90 at its end, or
  // back to -90 at its start, which is stored as 270. For the polyline arc the same moves make the
  // sweep 90 or 135 degrees, so the bulge of the lengthened segment has to be worked out anew, as
  // tan(pi/8) or tan(135/4 degrees).
  const ExtendCase cases[] = {
      {"a line at its start", [] { return line(0, 0, 3, 0); }, line(-10, -5, -10, 5), {0.5, 0, 0},
       [](const OdDbEntityPtr& e, const std::string& w) { expectLine(e, -10, 0, 3, 0, w); }},
      {"an arc at its end", [] { return arc(0, 0, 10, 0, 45); }, line(0, 0, 0, 20), {c45, c45, 0},
       [](const OdDbEntityPtr& e, const std::string& w) { expectArc(e, 10, 0, 90, w); }},
      {"an arc at its start", [] { return arc(0, 0, 10, 0, 45); }, line(0, 0, 0, -20), {10, 0.5, 0},
       [](const OdDbEntityPtr& e, const std::string& w) { expectArc(e, 10, 270, 45, w); }},
      {"a polyline's straight end", [] { return polyline({{0, 5, 0}, {0, 0, 0}, {3, 0, 0}}); }, line(10, -5, 10, 5),
       {2.5, 0, 0}, [](const OdDbEntityPtr& e, const std::string& w) { expectVertices(e, {{0, 5, 0}, {0, 0, 0}, {10, 0, 0}}, w); }},
      {"a polyline's arc end", [c45] { return polyline({{10, 0, std::tan(45 * kDeg / 4)}, {c45, c45, 0}}); },
       line(0, 0, 0, 20), {c45, c45, 0},
       [](const OdDbEntityPtr& e, const std::string& w) { expectVertices(e, {{10, 0, std::tan(kPi / 8)}, {0, 10, 0}}, w); }},
      {"a polyline's arc start, turning back", [c45] { return polyline({{10, 0, std::tan(45 * kDeg / 4)}, {c45, c45, 0}}); },
       line(0, 0, 0, -20), {10, 0.5, 0},
       [c45](const OdDbEntityPtr& e, const std::string& w) { expectVertices(e, {{0, -10, std::tan(135 * kDeg / 4)}, {c45, c45, 0}}, w); }},
  };
  for (const ExtendCase& c : cases)
  {
    OdDbEntityPtr target = c.target();
    // The edge was built with the case, while the target is made fresh here, because the call
    // changes it.
    ASSERT_EQ(KrExtendCurve(OdDbCurve::cast(target).get(), fakeId(99), edgesOf({c.edge}), c.pick), CKrTrimOutcome::kDone)
        << c.what;
    c.check(target, c.what);
  }
}

TEST(KrTrimExtend, NothingChangesWithoutAnEdgeAhead)
{
  KitStart kit;
  // The first two edges lie beside or behind the ray that leaves the line's end. The arc's full
  // circle reaches only x = 1, so no lengthening gets it to x = 5. The circle gives a different
  // outcome, since it has no end to extend at all.
  struct
  {
    const char* what;
    OdDbEntityPtr target;
    CKrEdgeSet edges;
    CKrTrimOutcome outcome;
  } cases[] = {
      {"an edge beside the line's path", line(0, 0, 3, 0), edgesOf({line(10, 2, 10, 4)}), CKrTrimOutcome::kNoEdge},
      {"an edge only behind", line(0, 0, 3, 0), edgesOf({line(-10, -5, -10, 5)}), CKrTrimOutcome::kNoEdge},
      {"an arc whose circle misses the edge", arc(0, 0, 1, 0, 90), edgesOf({line(5, -5, 5, 5)}), CKrTrimOutcome::kNoEdge},
      {"a circle has no end", circle(0, 0, 1), edgesOf({line(5, -5, 5, 5)}), CKrTrimOutcome::kNotSupported},
  };
  for (auto& c : cases)
  {
    OdGePoint3d before;
    // The end point is read before and after, so a refusal that had already moved the end would
    // show up. The pick lies near that end for the lines.
    OdDbCurve::cast(c.target)->getEndPoint(before);
    EXPECT_EQ(KrExtendCurve(OdDbCurve::cast(c.target).get(), fakeId(99), c.edges, OdGePoint3d(2.9, 0, 0)), c.outcome)
        << c.what;
    OdGePoint3d after;
    OdDbCurve::cast(c.target)->getEndPoint(after);
    EXPECT_TRUE(after.isEqualTo(before)) << c.what;
  }
}

// A spline is trimmed like the other curves: the part around the pick
// between the crossing edges goes, the pieces keep the spline's shape.
TEST(KrTrimExtend, TrimsASplineBetweenTheEdgesAroundThePick)
{
  KitStart start;
  // The three control points lie on one line, so the cuts at -5 and 5 fall inside the first and
  // the second span and not on a knot.
  const OdDbEntityPtr target = spline({OdGePoint3d(-20, 0, 0), OdGePoint3d(0, 0, 0), OdGePoint3d(20, 0, 0)});
  const CKrEdgeSet edges = edgesOf({line(-5, -5, -5, 5), line(5, -5, 5, 5)});
  std::vector<OdDbEntityPtr> pieces;
  ASSERT_EQ(CKrTrimOutcome::kDone,
            KrTrimCurve(OdDbCurve::cast(target).get(), fakeId(9), edges, OdGePoint3d(1, 0, 0), pieces));
  ASSERT_EQ(2u, pieces.size());
  const double ends[2][2] = {{-20, -5}, {5, 20}};
  for (int i = 0; i < 2; ++i)
  {
    OdDbSplinePtr piece = OdDbSpline::cast(pieces[i]);
    ASSERT_FALSE(piece.isNull());
    OdGePoint3d a, b;
    piece->getStartPoint(a);
    piece->getEndPoint(b);
    expectPoint(a, ends[i][0], 0, "piece " + std::to_string(i) + " start");
    expectPoint(b, ends[i][1], 0, "piece " + std::to_string(i) + " end");
  }
  // Picked at an end part with one edge on its side only: one piece stays.
  ASSERT_EQ(CKrTrimOutcome::kDone,
            KrTrimCurve(OdDbCurve::cast(target).get(), fakeId(9), edges, OdGePoint3d(-10, 0, 0), pieces));
  // The target was not changed by the first trim, so it can be cut again. From the pick at -10 the
  // part reaches back to the curve's start and on to the edge at -5; what stays runs from -5 to
  // 20. The list still held two pieces before the call, so a size of one also shows that it is
  // filled anew.
  ASSERT_EQ(1u, pieces.size());
}

// An edge above the curve meets it only in projection: without a direction
// nothing is cut, along Z the curve is cut where the edge lies over it.
TEST(KrTrimExtend, AProjectionLetsAnEdgeAboveTheCurveCutIt)
{
  KitStart start;
  // The edge crosses over the target at x = 5 but lies 5 above it, so the two never touch in
  // space.
  OdDbLinePtr above = OdDbLine::createObject();
  above->setStartPoint(OdGePoint3d(5, -5, 5));
  above->setEndPoint(OdGePoint3d(5, 5, 5));
  const OdDbEntityPtr target = line(-20, 0, 20, 0);
  std::vector<OdDbEntityPtr> pieces;
  CKrEdgeSet inSpace = edgesOf({OdDbEntityPtr(above.get())});
  EXPECT_EQ(CKrTrimOutcome::kNoEdge,
            KrTrimCurve(OdDbCurve::cast(target).get(), fakeId(9), inSpace, OdGePoint3d(10, 0, 0), pieces));
  CKrEdgeSet projected = edgesOf({OdDbEntityPtr(above.get())});
  // Looking along Z drops the height difference, and the edge now cuts at x = 5. The pick at 10
  // lies beyond it, so the part from 5 to 20 goes and the line's first part stays.
  projected.setProjection(OdGeVector3d::kZAxis);
  ASSERT_EQ(CKrTrimOutcome::kDone,
            KrTrimCurve(OdDbCurve::cast(target).get(), fakeId(9), projected, OdGePoint3d(10, 0, 0), pieces));
  ASSERT_EQ(1u, pieces.size());
  expectLine(pieces[0], -20, 0, 5, 0, "the part before the projected edge");
}
