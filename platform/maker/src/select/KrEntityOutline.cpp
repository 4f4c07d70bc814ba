/*
 * Reduces a drawing entity to flat 2D point lists and answers pick, window, fence and polygon
 * questions against them. KrEntityOutline empties the outline and hands the entity to addEntity,
 * which chooses a handler by runtime type; block references recurse back into addEntity with an
 * accumulated transform and a depth count. Handlers append polylines to paths, and text boxes
 * additionally go to areas, whose interior counts as a hit. The query functions read only the
 * finished outline, so it must be built first, with a tolerance suited to the accuracy the queries
 * need.
 */
#include <maker/KrEntityOutline.h>

#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbObjectIterator.h>
#include <kit/DbCurve.h>
#include <kit/DbHatch.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbText.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeCurve2d.h>
#include <kit/GeCurve3d.h>
#include <kit/GeInterval.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>

namespace
{
// The top entity has depth 0 and entities at depth 16 are still drawn; deeper ones are dropped,
// which also ends a block that contains itself.
const int kMaxDepth = 16;
const double kPi = 3.14159265358979323846;

OdGePoint2d flat(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }

// Segments for a curve of the given length and (estimated) radius.
int segmentCount(double sweep, double radius, double tolerance)
{
  // The negated comparisons also catch NaN, so a degenerate radius or tolerance gives a fixed 8
  // segments and never reaches the division.
  if (!(radius > 0.0) || !(tolerance > 0.0))
    return 8;
  // Capping the ratio at 1 keeps the acos argument within 0 to 1 when the tolerance exceeds the
  // radius; the step is then at most half a turn.
  const double ratio = std::min(1.0, tolerance / radius);
  // A chord spanning angle s lies at most r(1 - cos(s/2)) from its arc; solving that for the
  // tolerance gives the step. Radius 100 and tolerance 1 give acos(0.99) * 2 = 0.283 rad, so a
  // full circle takes 23 segments.
  const double step = 2.0 * std::acos(1.0 - ratio);
  // For a minute tolerance 1 - ratio rounds to 1 and the step becomes zero, so the upper limit is
  // used directly. Clamping before the cast keeps the value within int range.
  const double n = step > 0.0 ? std::ceil(std::fabs(sweep) / step) : 4096.0;
  return static_cast<int>(std::clamp(n, 1.0, 4096.0));
}

// Serves 2D and 3D curves alike; the flatten callable turns the curve's own point type into a
// transformed plan point. An unbounded curve leaves the path empty, and callers test for that.
template <class Curve, class Point, class Flatten>
void sampleCurve(const Curve& curve, double tolerance, const OdGeMatrix3d* xform, Flatten flatten,
                 std::vector<OdGePoint2d>& path)
{
  OdGeInterval interval;
  curve.getInterval(interval);
  if (!interval.isBounded())
    return;
  const double lo = interval.lowerBound(), hi = interval.upperBound();
  int n = 1;
  if (!curve.isKindOf(OdGe::kLineSeg3d) && !curve.isKindOf(OdGe::kLineSeg2d))
  {
    // If length() throws, the length stays 0, the radius falls back to the tolerance and the
    // minimum of 32 segments applies.
    double length = 0.0;
    try
    {
      length = curve.length(lo, hi);
    }
    catch (const OdError&)
    {
    }
    // A chord of length c on radius r errs by about c^2 / 8r: taking the
    // length's circle as the radius bounds the error for arcs and is a fair
    // guide for ellipses and splines, which get at least 32 segments.
    n = segmentCount(2.0 * kPi, std::max(length / (2.0 * kPi), tolerance), tolerance);
    n = std::max(n, 32);
  }
  for (int i = 0; i <= n; ++i)
  {
    // The last sample uses hi itself, not a computed parameter, so rounding cannot leave the end
    // short of the next piece's start.
    const double t = i == n ? hi : lo + (hi - lo) * i / n;
    path.push_back(flatten(curve.evalPoint(t), xform));
  }
}

OdGePoint2d flatten3d(const OdGePoint3d& p, const OdGeMatrix3d* xform)
{
  return flat(xform ? OdGePoint3d(p).transformBy(*xform) : p);
}

void addGeCurve(const OdGeCurve3d& curve, double tolerance, const OdGeMatrix3d* xform, CKrOutline& outline)
{
  std::vector<OdGePoint2d> path;
  if (curve.isKindOf(OdGe::kCircArc3d))
  {
    // Arcs exactly by their sweep and radius.
    const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
    // The cube root of the determinant is the length scale of a uniform transform: doubling gives
    // determinant 8 and scale 2. The absolute value covers mirroring. Without it, an arc enlarged
    // by a block would be split too coarsely for the tolerance, which applies after the transform.
    double scale = 1.0;
    if (xform)
      scale = std::fabs(xform->det()) > 0.0 ? std::cbrt(std::fabs(xform->det())) : 1.0;
    const double sweep = arc.endAng() - arc.startAng();
    const int n = segmentCount(sweep, arc.radius() * scale, tolerance);
    OdGeInterval interval;
    arc.getInterval(interval);
    const double lo = interval.lowerBound(), hi = interval.upperBound();
    for (int i = 0; i <= std::max(n, 4); ++i)
    {
      const int m = std::max(n, 4);
      path.push_back(flatten3d(arc.evalPoint(i == m ? hi : lo + (hi - lo) * i / m), xform));
    }
  }
  else
    sampleCurve<OdGeCurve3d, OdGePoint3d>(curve, tolerance, xform, flatten3d, path);
  if (!path.empty())
    outline.paths.push_back(std::move(path));
}

// Each piece is sampled into a temporary outline and then appended to the current run or used to
// start a new one. A curve that cannot supply its pieces adds nothing.
void addCurve(const OdDbCurve* curve, double tolerance, const OdGeMatrix3d* xform, CKrOutline& outline)
{
  std::vector<std::unique_ptr<OdGeCurve3d>> pieces;
  if (curve->getGeCurves(pieces) != eOk)
    return;
  // Consecutive pieces join into one path.
  std::vector<OdGePoint2d> joined;
  for (const auto& piece : pieces)
  {
    CKrOutline one;
    addGeCurve(*piece, tolerance, xform, one);
    for (auto& path : one.paths)
    {
      // The comparison is made on transformed plan points. On a match the shared point is skipped
      // so it isn't stored twice; a piece that starts elsewhere, or runs the opposite way, begins
      // a new path.
      if (!joined.empty() && !path.empty() && joined.back().isEqualTo(path.front()))
        joined.insert(joined.end(), path.begin() + 1, path.end());
      else
      {
        if (!joined.empty())
          outline.paths.push_back(std::move(joined));
        joined = std::move(path);
      }
    }
  }
  if (!joined.empty())
    outline.paths.push_back(std::move(joined));
}

// A text's box in its own direction: the extents of the text turned upright,
// turned back.
OdGePoint3d anchorOf(const OdDbText* text) { return text->position(); }
// The two overloads let one template serve both text classes, whose anchor accessors differ in
// name.
OdGePoint3d anchorOf(const OdDbMText* text) { return text->location(); }

template <class Text>
void addTextBox(const Text* text, const OdGeMatrix3d* xform, CKrOutline& outline)
{
  const OdGePoint3d base = anchorOf(text);
  const double angle = text->rotation();
  OdGeExtents3d extents;
  OdDbEntityPtr upright;
  // Both turns use the same base point, so the second exactly undoes the first. Text anchored at
  // (0,0), rotated 90 degrees, with upright extents (0,0) to (10,2), ends as the corners (0,0),
  // (0,10), (-2,10), (-2,0).
  const OdGeMatrix3d turn = OdGeMatrix3d::rotation(-angle, OdGeVector3d::kZAxis, base);
  if (text->getTransformedCopy(turn, upright) != eOk || upright.isNull() || upright->getGeomExtents(extents) != eOk)
  {
    // Without a usable upright copy the box comes from the text as it lies, parallel to the axes
    // and therefore looser for slanted text.
    if (text->getGeomExtents(extents) != eOk)
      return;
  }
  else
  {
    const OdGeMatrix3d back = OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis, base);
    const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    std::vector<OdGePoint2d> box;
    // The first corner is repeated to close the ring, since paths are read as open polylines.
    for (const OdGePoint3d& c : {lo, OdGePoint3d(hi.x, lo.y, lo.z), hi, OdGePoint3d(lo.x, hi.y, lo.z), lo})
      box.push_back(flatten3d(OdGePoint3d(c).transformBy(back), xform));
    // The copy into areas must come before the move into paths, which empties the box.
    outline.areas.push_back(box);
    outline.paths.push_back(std::move(box));
    return;
  }
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  std::vector<OdGePoint2d> box;
  for (const OdGePoint3d& c : {lo, OdGePoint3d(hi.x, lo.y, lo.z), hi, OdGePoint3d(lo.x, hi.y, lo.z), lo})
    box.push_back(flatten3d(c, xform));
  outline.areas.push_back(box);
  outline.paths.push_back(std::move(box));
}

// Loops go to paths only, so a point within the fill is measured to the nearest loop edge.
// Polyline loops are expanded here; other loops yield a separate path per edge.
void addHatch(const OdDbHatch* hatch, double tolerance, const OdGeMatrix3d* xform, CKrOutline& outline)
{
  const double z = hatch->elevation();
  // Loop points are 2D; they get the hatch's elevation back before the transform, because a tilted
  // transform lets z shift the plan position.
  auto to3d = [z](const OdGePoint2d& p) { return OdGePoint3d(p.x, p.y, z); };
  for (int i = 0; i < hatch->numLoops(); ++i)
  {
    const OdInt32 type = hatch->loopTypeAt(i);
    if (type & OdDbHatch::kPolyline)
    {
      OdGePoint2dArray vertices;
      OdGeDoubleArray bulges;
      hatch->getLoopAt(i, vertices, bulges);
      const unsigned n = vertices.size();
      std::vector<OdGePoint2d> path;
      // A closed loop has as many edges as vertices, the last wrapping to vertex 0 through the
      // modulo; an open one has one fewer. The n > 0 test keeps the unsigned subtraction from
      // wrapping.
      const unsigned edgeCount = (type & OdDbHatch::kNotClosed) && n > 0 ? n - 1 : n;
      for (unsigned k = 0; k < edgeCount; ++k)
      {
        const OdGePoint2d a = vertices[k], b = vertices[(k + 1) % n];
        // The bulge list may be shorter than the vertex list; edges without an entry are straight.
        const double bulge = k < bulges.size() ? bulges[k] : 0.0;
        if (path.empty())
          path.push_back(flatten3d(to3d(a), xform));
        if (std::fabs(bulge) < 1e-12)
          path.push_back(flatten3d(to3d(b), xform));
        else
        {
          // The arc of a bulge: sweep 4 atan(bulge) over the chord.
          const double sweep = 4.0 * std::atan(bulge);
          // From (0,0) to (2,0) with bulge 1: sweep pi, chord 2, radius 1, centre (1,0), start
          // angle pi, so the arc passes through (1,-1). A negative bulge reverses the sweep and
          // puts the centre on the other side of the chord.
          const double chord = a.distanceTo(b);
          const double radius = chord * (1.0 + bulge * bulge) / (4.0 * std::fabs(bulge));
          const OdGeVector2d d = (b - a) / chord;
          const OdGeVector2d nrm(-d.y, d.x);
          const OdGePoint2d c = a + (b - a) / 2.0 + nrm * (chord * (1.0 - bulge * bulge) / (4.0 * bulge));
          const double a0 = std::atan2(a.y - c.y, a.x - c.x);
          const int m = std::max(segmentCount(sweep, radius, tolerance), 4);
          for (int s = 1; s <= m; ++s)
          {
            const double t = a0 + sweep * s / m;
            // The final step emits b itself, so the next edge continues from the exact vertex.
            path.push_back(flatten3d(to3d(s == m ? b : OdGePoint2d(c.x + radius * std::cos(t), c.y + radius * std::sin(t))), xform));
          }
        }
      }
      outline.paths.push_back(std::move(path));
      continue;
    }
    OdDbHatch::EdgeArray edges;
    hatch->getLoopAt(i, edges);
    for (OdGeCurve2d* edge : edges)
    {
      if (!edge)
        continue;
      std::vector<OdGePoint2d> path;
      auto flatten2d = [&to3d](const OdGePoint2d& p, const OdGeMatrix3d* m) { return flatten3d(to3d(p), m); };
      sampleCurve<OdGeCurve2d, OdGePoint2d>(*edge, tolerance, xform, flatten2d, path);
      if (!path.empty())
        outline.paths.push_back(std::move(path));
    }
  }
}

void addEntity(const OdDbEntity* entity, double tolerance, const OdGeMatrix3d* xform, int depth,
               CKrOutline& outline);

// The block's entities placed by the reference, and its attributes.
void addReference(const OdDbBlockReference* reference, double tolerance, const OdGeMatrix3d* xform, int depth,
                  CKrOutline& outline)
{
  // The block's own placement is applied first and the enclosing transform after it; swapping the
  // factors would misplace nested blocks.
  const OdGeMatrix3d inner = xform ? *xform * reference->blockTransform() : reference->blockTransform();
  try
  {
    // An OdError while opening or walking the block ends this reference only; whatever was already
    // added stays in the outline.
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
    if (block.isNull())
      return;
    for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
    {
      OdDbEntityPtr part = it->entity();
      addEntity(part.get(), tolerance, &inner, depth + 1, outline);
    }
    // The reference's own attributes lie where the reference lies.
    for (OdDbObjectIteratorPtr it = reference->attributeIterator(); !it.isNull() && !it->done(); it->step())
    {
      OdDbAttributePtr attribute = OdDbAttribute::cast(it->objectId().openObject().get());
      if (!attribute.isNull() && !attribute->isInvisible())
        addEntity(attribute.get(), tolerance, xform, depth + 1, outline);
    }
  }
  catch (const OdError&)
  {
  }
}

// Dispatches on the first matching type, so the order of the tests matters wherever one class
// derives from another.
void addEntity(const OdDbEntity* entity, double tolerance, const OdGeMatrix3d* xform, int depth,
               CKrOutline& outline)
{
  if (!entity || depth > kMaxDepth)
    return;
  if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity))
    return addCurve(curve, tolerance, xform, outline);
  if (const OdDbPoint* point = dynamic_cast<const OdDbPoint*>(entity))
  {
    const OdGePoint2d p = flatten3d(point->position(), xform);
    // The point is stored twice as a zero-length segment, which the segment tests handle like any
    // other.
    outline.paths.push_back({p, p});
    return;
  }
  if (const OdDbText* text = dynamic_cast<const OdDbText*>(entity))
    return addTextBox(text, xform, outline);
  if (const OdDbMText* text = dynamic_cast<const OdDbMText*>(entity))
    return addTextBox(text, xform, outline);
  if (const OdDbHatch* hatch = dynamic_cast<const OdDbHatch*>(entity))
    return addHatch(hatch, tolerance, xform, outline);
  // A grid is itself a block reference, so this test must precede the general one or only a single
  // copy would be drawn.
  if (const OdDbMInsertBlock* grid = dynamic_cast<const OdDbMInsertBlock*>(entity))
  {
    // every copy of the grid, each displaced from the reference
    for (OdUInt16 row = 0; row < grid->rows(); ++row)
      for (OdUInt16 column = 0; column < grid->columns(); ++column)
      {
        const OdGeMatrix3d shift = OdGeMatrix3d::translation(grid->gridOffset(column, row));
        // The shift acts after the block transform that addReference multiplies in, and it moves
        // the attributes with each copy. Depth is passed unchanged because the grid adds no
        // nesting of its own.
        const OdGeMatrix3d placed = xform ? *xform * shift : shift;
        addReference(grid, tolerance, &placed, depth, outline);
      }
    return;
  }
  if (const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(entity))
    return addReference(reference, tolerance, xform, depth, outline);
  // Anything else by its extents.
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) != eOk || !extents.isValidExtents())
    return;
  const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
  std::vector<OdGePoint2d> box;
  for (const OdGePoint3d& c : {lo, OdGePoint3d(hi.x, lo.y, lo.z), hi, OdGePoint3d(lo.x, hi.y, lo.z), lo})
    box.push_back(flatten3d(c, xform));
  outline.paths.push_back(std::move(box));
}

// Projects p onto the line and clamps to the ends: for (13,4) against (0,0)-(10,0), t is 1.3,
// clamped to 1, and the distance is 5. A zero-length segment measures to a.
double segmentDistance(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  double t = len2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Positive when b lies left of the direction o to a, negative when right, zero when the three are
// collinear.
double cross(const OdGePoint2d& o, const OdGePoint2d& a, const OdGePoint2d& b)
{
  return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Checks the bounding box only, so it is valid just for a p already known to be collinear with a
// and b.
bool onSegment(const OdGePoint2d& p, const OdGePoint2d& a, const OdGePoint2d& b)
{
  return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
         p.y <= std::max(a.y, b.y);
}

// Stops at the first segment for which visit returns true. A single-point path is offered as a
// zero-length segment so it isn't skipped.
template <class Visit>
bool anySegment(const CKrOutline& outline, Visit visit)
{
  for (const auto& path : outline.paths)
  {
    if (path.size() == 1 && visit(path[0], path[0]))
      return true;
    for (size_t i = 1; i < path.size(); ++i)
      if (visit(path[i - 1], path[i]))
        return true;
  }
  return false;
}

template <class Test>
bool allVertices(const CKrOutline& outline, Test test)
{
  // An empty outline must not pass as wholly inside something merely because it has no vertex to
  // fail.
  if (outline.isEmpty())
    return false;
  for (const auto& path : outline.paths)
    for (const OdGePoint2d& p : path)
      if (!test(p))
        return false;
  return true;
}
} // namespace

void KrEntityOutline(const OdDbEntity* entity, double tolerance, CKrOutline& outline)
{
  KrEntityOutline(entity, tolerance, nullptr, outline);
}

// Clears earlier contents, so one outline object can be reused for many entities; an entity that
// cannot be drawn leaves it empty.
void KrEntityOutline(const OdDbEntity* entity, double tolerance, const OdGeMatrix3d* xform, CKrOutline& outline)
{
  outline.paths.clear();
  outline.areas.clear();
  addEntity(entity, tolerance, xform, 0, outline);
}

double KrOutlineDistance(const CKrOutline& outline, const OdGePoint2d& point)
{
  for (const auto& area : outline.areas)
    if (KrPointInPolygon(point, area))
      return 0.0;
  // This value is returned when the outline has no segments, so it compares as farther than a
  // realistic pick distance. The visitor returns false throughout so that every segment is
  // measured.
  double best = 1e300;
  anySegment(outline, [&](const OdGePoint2d& a, const OdGePoint2d& b) {
    best = std::min(best, segmentDistance(point, a, b));
    return false;
  });
  return best;
}

// Strictly opposite signs on both segments mean a proper crossing. The zero cases add touching
// ends and collinear overlap: (0,0)-(4,0) and (2,0)-(6,0) meet because (4,0) lies on the second.
bool KrSegmentsMeet(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2d& c, const OdGePoint2d& d)
{
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
    return true;
  return (d1 == 0 && onSegment(a, c, d)) || (d2 == 0 && onSegment(b, c, d)) || (d3 == 0 && onSegment(c, a, b)) ||
         (d4 == 0 && onSegment(d, a, b));
}

// Even-odd count of edges crossed by a ray towards +x. The half-open y test counts a shared vertex
// once and skips horizontal edges, so the division never sees zero; a repeated closing point is
// harmless too. Points on the border can go either way: in a square from 0 to 4, (0,2) is inside
// and (4,2) is not.
bool KrPointInPolygon(const OdGePoint2d& point, const std::vector<OdGePoint2d>& polygon)
{
  bool inside = false;
  const size_t n = polygon.size();
  for (size_t i = 0, j = n - 1; i < n; j = i++)
  {
    const OdGePoint2d& a = polygon[i];
    const OdGePoint2d& b = polygon[j];
    if ((a.y > point.y) != (b.y > point.y) && point.x < (b.x - a.x) * (point.y - a.y) / (b.y - a.y) + a.x)
      inside = !inside;
  }
  return inside;
}

// Testing vertices is enough because a rectangle is convex; points on its border count as inside.
// The corners may come in any order.
bool KrOutlineInsideRect(const CKrOutline& outline, const OdGePoint2d& a, const OdGePoint2d& b)
{
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  return allVertices(outline, [&](const OdGePoint2d& p) { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; });
}

bool KrOutlineTouchesRect(const CKrOutline& outline, const OdGePoint2d& a, const OdGePoint2d& b)
{
  const double x0 = std::min(a.x, b.x), x1 = std::max(a.x, b.x), y0 = std::min(a.y, b.y), y1 = std::max(a.y, b.y);
  const OdGePoint2d c[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  auto inside = [&](const OdGePoint2d& p) { return x0 <= p.x && p.x <= x1 && y0 <= p.y && p.y <= y1; };
  // Catches a rectangle lying entirely within a text box, where no edges meet. One corner
  // suffices, since a partial overlap is found through the box's edges, which are in paths as
  // well.
  for (const auto& area : outline.areas)
    if (KrPointInPolygon(c[0], area))
      return true;
  return anySegment(outline, [&](const OdGePoint2d& p, const OdGePoint2d& q) {
    if (inside(p) || inside(q))
      return true;
    // A segment can pass right through the rectangle with both ends outside, so the four sides are
    // tested too.
    for (int i = 0; i < 4; ++i)
      if (KrSegmentsMeet(p, q, c[i], c[(i + 1) % 4]))
        return true;
    return false;
  });
}

// The fence is taken as open; callers that want a closed ring must repeat the first point. Fewer
// than two points never cross anything.
bool KrOutlineCrossesPolyline(const CKrOutline& outline, const std::vector<OdGePoint2d>& fence)
{
  return anySegment(outline, [&](const OdGePoint2d& p, const OdGePoint2d& q) {
    for (size_t i = 1; i < fence.size(); ++i)
      if (KrSegmentsMeet(p, q, fence[i - 1], fence[i]))
        return true;
    return false;
  });
}

bool KrOutlineInsidePolygon(const CKrOutline& outline, const std::vector<OdGePoint2d>& polygon)
{
  if (polygon.size() < 3)
    return false;
  if (!allVertices(outline, [&](const OdGePoint2d& p) { return KrPointInPolygon(p, polygon); }))
    return false;
  // A concave polygon may cut a segment whose ends both lie inside.
  std::vector<OdGePoint2d> ring(polygon);
  ring.push_back(polygon.front());
  // Touching counts as crossing here, so an outline that reaches the polygon's border is not
  // inside it.
  return !KrOutlineCrossesPolyline(outline, ring);
}

bool KrOutlineTouchesPolygon(const CKrOutline& outline, const std::vector<OdGePoint2d>& polygon)
{
  if (polygon.size() < 3)
    return false;
  std::vector<OdGePoint2d> ring(polygon);
  ring.push_back(polygon.front());
  if (KrOutlineCrossesPolyline(outline, ring))
    return true;
  // With no crossing left, the polygon may still lie wholly within a text box, and its first
  // vertex decides that.
  for (const auto& area : outline.areas)
    if (KrPointInPolygon(polygon.front(), area))
      return true;
  // Once crossings are ruled out, a segment lies entirely inside or outside, so its start point is
  // enough; a single path inside makes the whole outline touch.
  return anySegment(outline, [&](const OdGePoint2d& p, const OdGePoint2d&) { return KrPointInPolygon(p, polygon); });
}
