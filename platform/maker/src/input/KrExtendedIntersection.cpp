// The curve under the cursor and the points where two curves meet once
// both are extended: lines without ends, arcs and elliptical arcs whole.
#include <maker/KrOsnapPoint.h>

#include <maker/KrEntityIndex.h>
#include <maker/KrEntityOutline.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeInterval.h>
#include <kit/GeLine3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GeMatrix3d.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
const double kTwoPi = 6.28318530717958647692;
// The entity itself is depth 0, so curves inside up to eight nested block references are found and
// the recursion always ends.
const int kMaxDepth = 8;
const int kSamples = 1024;

double planar(const OdGePoint3d& a, const OdGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

// One curve that a pick may take: an entity of the space or one nested in
// block references, as pieces in world coordinates.
struct Candidate
{
  // The entity that stands directly in the space. A curve nested in blocks carries the id of its
  // outermost reference.
  OdDbObjectId id;
  std::vector<std::shared_ptr<OdGeCurve3d>> pieces;
};

void gather(const OdDbEntity* entity, const OdDbObjectId& id, const OdGeMatrix3d* xform, int depth,
            std::vector<Candidate>& candidates)
{
  if (!entity || depth > kMaxDepth)
    return;
  if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity))
  {
    std::vector<std::unique_ptr<OdGeCurve3d>> pieces;
    // A curve that gives no geometry is left out and cannot be picked.
    if (curve->getGeCurves(pieces) != eOk || pieces.empty())
      return;
    Candidate candidate;
    candidate.id = id;
    for (auto& piece : pieces)
    {
      if (xform)
        piece->transformBy(*xform);
      candidate.pieces.emplace_back(piece.release());
    }
    candidates.push_back(std::move(candidate));
    return;
  }
  if (const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(entity))
  {
    // The reference's own transform is applied first and the outer one after it, so the product
    // must stay in this order for nested blocks to land where they are seen.
    const OdGeMatrix3d inner = xform ? *xform * reference->blockTransform() : reference->blockTransform();
    try
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
      if (!block.isNull())
        for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
        {
          OdDbEntityPtr part = it->entity();
          // The id is passed on unchanged while the depth and the transform grow with each level.
          // An OdError on the way ends this block only; candidates already gathered stay.
          gather(part.get(), id, &inner, depth + 1, candidates);
        }
    }
    catch (const OdError&)
    {
    }
  }
}

// Finds the nearest point in space but measures to it in plan, so a level line at height 50 that
// passes right over the cursor counts as distance 0.
double planarDistance(const OdGeCurve3d& piece, const OdGePoint3d& cursor)
{
  OdGePoint3d flat = cursor;
  const OdGePoint3d near = piece.closestPointTo(flat);
  return planar(near, cursor);
}

// A piece as the extended intersection sees it, flattened onto the view
// plane: an unbounded line, a whole circle, or a polyline of samples.
struct Shape
{
  enum Kind { kLine, kCircle, kSampled } kind = kSampled;
  OdGePoint2d origin; // line: a point; circle: the centre
  OdGeVector2d direction; // line: unit direction
  double radius = 0.0;
  std::vector<OdGePoint2d> samples;
  // The point in plane coordinates (z along the viewing direction) of
  // each place on the shape: for a line its 3-D point at the parameter.
  OdGePoint3d lineStart3d;
  // Scaled so that its plan part has length 1, not the whole vector. A segment along (3, 4, 5) has
  // direction (0.6, 0.8) in plan and (0.6, 0.8, 1) here, so a plan distance of 10 rises by 10.
  OdGeVector3d lineDirection3d;
  OdGePoint3d circleCentre3d;
  std::vector<OdGePoint3d> samples3d;
  // The extended curve itself, to refine a crossing found by samples.
  std::shared_ptr<OdGeCurve3d> extended;
};

OdGePoint2d flat(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }

// Sorts a piece into the simplest shape that fits it in plan, and extends it on the way. The piece
// must already be in the plane's coordinates, because z is dropped here. Lines and level circles
// get exact formulas later; the rest is sampled.
Shape shapeOf(const OdGeCurve3d& piece)
{
  Shape shape;
  if (piece.isKindOf(OdGe::kLinearEnt3d))
  {
    OdGePoint3d start, end;
    OdGeVector3d along;
    if (piece.isKindOf(OdGe::kLineSeg3d))
    {
      const auto& segment = static_cast<const OdGeLineSeg3d&>(piece);
      start = segment.startPoint();
      along = segment.endPoint() - start;
    }
    else
    {
      const auto& line = static_cast<const OdGeLinearEnt3d&>(piece);
      start = line.pointOnLine();
      along = line.direction();
    }
    const double length = std::hypot(along.x, along.y);
    // A line seen end on is a single point in plan and has no direction there, so it falls through
    // to the samples.
    if (length > 0.0)
    {
      shape.kind = Shape::kLine;
      shape.origin = flat(start);
      shape.direction = OdGeVector2d(along.x / length, along.y / length);
      shape.lineStart3d = start;
      shape.lineDirection3d = along / length;
      shape.extended = std::make_shared<OdGeLine3d>(start, along);
      return shape;
    }
  }
  if (piece.isKindOf(OdGe::kCircArc3d))
  {
    const auto& arc = static_cast<const OdGeCircArc3d&>(piece);
    const OdGeVector3d normal = arc.normal().normal();
    // Only a circle whose normal runs along z, either way up, is still a circle in plan. A tilted
    // one looks like an ellipse and goes on to the samples.
    if (std::fabs(std::fabs(normal.z) - 1.0) < 1e-12)
    {
      shape.kind = Shape::kCircle;
      shape.origin = flat(arc.center());
      shape.radius = arc.radius();
      shape.circleCentre3d = arc.center();
      auto whole = std::make_shared<OdGeCircArc3d>(arc);
      // Opens the arc to the full circle, so meetings beyond its ends count too. The copy is
      // changed, not the caller's piece.
      whole->setAngles(0.0, kTwoPi);
      shape.extended = whole;
      return shape;
    }
  }
  // Whole ellipses and circles seen at a slant, and curves with no natural
  // extension, by their samples.
  std::unique_ptr<OdGeCurve3d> whole(piece.copy());
  if (whole->isKindOf(OdGe::kCircArc3d))
    static_cast<OdGeCircArc3d&>(*whole).setAngles(0.0, kTwoPi);
  else if (whole->isKindOf(OdGe::kEllipArc3d))
    static_cast<OdGeEllipArc3d&>(*whole).setAngles(0.0, kTwoPi);
  OdGeInterval interval;
  whole->getInterval(interval);
  // The bounds are inclusive: 1025 points make 1024 segments, and the last point of a full turn
  // falls on the first, which closes the loop.
  for (int i = 0; i <= kSamples; ++i)
  {
    const OdGePoint3d p =
        whole->evalPoint(interval.lowerBound() + (interval.upperBound() - interval.lowerBound()) * i / kSamples);
    shape.samples.push_back(flat(p));
    shape.samples3d.push_back(p);
  }
  shape.extended = std::shared_ptr<OdGeCurve3d>(whole.release());
  return shape;
}

// A meeting point: in the plane, and on the first shape in 3-D.
struct Meeting
{
  OdGePoint2d at;
  OdGePoint3d onFirst;
  OdGePoint3d onSecond;
};

// Gives the point of the 3-D line that lies over p in plan. p must be on the line's projection,
// since only its distance along the direction is used.
OdGePoint3d liftLine(const Shape& s, const OdGePoint2d& p)
{
  // The planar parameter along the unit planar direction scales to 3-D.
  const double planarLength = std::hypot(s.lineDirection3d.x, s.lineDirection3d.y);
  const double t = (p - s.origin).dotProduct(s.direction) / planarLength;
  return s.lineStart3d + s.lineDirection3d * t;
}

// A circle shape is level, so all of its points share the centre's z.
OdGePoint3d liftCircle(const Shape& s, const OdGePoint2d& p)
{
  return OdGePoint3d(p.x, p.y, s.circleCentre3d.z);
}

OdGePoint3d lift(const Shape& s, const OdGePoint2d& p, size_t segment, double t)
{
  if (s.kind == Shape::kLine)
    return liftLine(s, p);
  if (s.kind == Shape::kCircle)
    return liftCircle(s, p);
  // The segment index is that of its end sample and so starts at 1; t runs from 0 to 1 between the
  // two samples. This works because samples and samples3d are filled in step.
  return s.samples3d[segment - 1] + (s.samples3d[segment] - s.samples3d[segment - 1]) * t;
}

void lineLine(const Shape& a, const Shape& b, std::vector<Meeting>& out)
{
  const double d = a.direction.x * b.direction.y - a.direction.y * b.direction.x;
  // Both directions have unit length, so d is the sine of the angle between them. Parallel lines,
  // including coincident ones, give no point.
  if (std::fabs(d) <= 1e-12)
    return;
  const OdGeVector2d w = b.origin - a.origin;
  // The distance along the first line. With a along x from (0, 0) and b along y from (3, -2), w is
  // (3, -2), d is 1 and k is 3, so they meet at (3, 0).
  const double k = (w.x * b.direction.y - w.y * b.direction.x) / d;
  const OdGePoint2d p = a.origin + a.direction * k;
  out.push_back({p, liftLine(a, p), liftLine(b, p)});
}

void lineCircle(const Shape& line, const Shape& circle, bool lineFirst, std::vector<Meeting>& out)
{
  const OdGeVector2d w = line.origin - circle.origin;
  // Putting the line into the circle's equation gives t * t + 2 * b * t + c = 0. From (-5, 0)
  // along x against radius 3 at the origin, b is -5, c is 16 and disc is 9, so t is 2 and 8: the
  // points (-3, 0) and (3, 0).
  const double b = w.dotProduct(line.direction);
  const double c = w.dotProduct(w) - circle.radius * circle.radius;
  const double disc = b * b - c;
  // A tangent line may come out slightly negative through rounding. That still counts as touching,
  // and the root below is then taken as zero.
  if (disc < -1e-12 * std::max(1.0, circle.radius * circle.radius))
    return;
  const double root = std::sqrt(std::max(disc, 0.0));
  std::vector<double> ts{-b - root};
  // At a tangent both solutions are the same point, so it is added once.
  if (root > 1e-12 * std::max(1.0, circle.radius))
    ts.push_back(-b + root);
  for (double t : ts)
  {
    const OdGePoint2d p = line.origin + line.direction * t;
    const OdGePoint3d onLine = liftLine(line, p), onCircle = liftCircle(circle, p);
    // onFirst must belong to the caller's first curve, whichever of the two is the line; the final
    // point is taken from it.
    out.push_back(lineFirst ? Meeting{p, onLine, onCircle} : Meeting{p, onCircle, onLine});
  }
}

void circleCircle(const Shape& a, const Shape& b, std::vector<Meeting>& out)
{
  const OdGeVector2d between = b.origin - a.origin;
  const double d = between.length();
  // No meeting for circles with a common centre, too far apart, or one inside the other. The small
  // margin lets circles that just touch through.
  if (d <= 1e-12 || d > a.radius + b.radius + 1e-12 || d < std::fabs(a.radius - b.radius) - 1e-12)
    return;
  // The distance from a's centre to the line through both meeting points; h is the half-length
  // between those points. Two radii of 5 with centres 8 apart give along 4 and h 3.
  const double along = (d * d + a.radius * a.radius - b.radius * b.radius) / (2.0 * d);
  const double h = std::sqrt(std::max(a.radius * a.radius - along * along, 0.0));
  const OdGeVector2d u = between / d;
  const OdGePoint2d foot = a.origin + u * along;
  const OdGeVector2d across(-u.y * h, u.x * h);
  out.push_back({foot + across, liftCircle(a, foot + across), liftCircle(b, foot + across)});
  if (h > 1e-12 * std::max(1.0, a.radius))
    out.push_back({foot - across, liftCircle(a, foot - across), liftCircle(b, foot - across)});
}

// Samples of a line or circle long enough to meet a sampled shape.
std::vector<OdGePoint2d> sampled(const Shape& s, const Shape& other, std::vector<OdGePoint2d>& scratch)
{
  if (s.kind == Shape::kSampled)
    return s.samples;
  scratch.clear();
  if (s.kind == Shape::kCircle)
  {
    for (int i = 0; i <= kSamples; ++i)
    {
      const double angle = kTwoPi * i / kSamples;
      scratch.push_back(s.origin + OdGeVector2d(std::cos(angle), std::sin(angle)) * s.radius);
    }
    return scratch;
  }
  // A line: the stretch that spans the other shape's box, with room.
  double reach = 0.0;
  // Needs the other shape to have samples. That holds because crossings is called only when at
  // least one of the two shapes is sampled.
  for (const OdGePoint2d& p : other.samples)
    reach = std::max(reach, (p - s.origin).length());
  // No sample projects further from the origin than reach, so this stretch covers them all: a
  // farthest sample at 10 gives a line from -21 to 21. The extra 1 keeps it from shrinking to a
  // point when reach is 0.
  scratch.push_back(s.origin - s.direction * (2.0 * reach + 1.0));
  scratch.push_back(s.origin + s.direction * (2.0 * reach + 1.0));
  return scratch;
}

// Finds meetings that have no closed formula here: both shapes become polylines, each pair of
// segments is tested, and every hit is refined on the extended curves. Two sampled shapes cost
// about a million segment tests.
void crossings(const Shape& a, const Shape& b, std::vector<Meeting>& out)
{
  std::vector<OdGePoint2d> scratchA, scratchB;
  const std::vector<OdGePoint2d> pa = sampled(a, b, scratchA);
  const std::vector<OdGePoint2d> pb = sampled(b, a, scratchB);
  for (size_t i = 1; i < pa.size(); ++i)
    for (size_t j = 1; j < pb.size(); ++j)
    {
      if (!KrSegmentsMeet(pa[i - 1], pa[i], pb[j - 1], pb[j]))
        continue;
      const OdGeVector2d r = pa[i] - pa[i - 1], u = pb[j] - pb[j - 1];
      const double d = r.x * u.y - r.y * u.x;
      // Segments that overlap on one line can pass the test above, and d would then be a division
      // by zero.
      if (std::fabs(d) <= 0.0)
        continue;
      const OdGeVector2d w = pb[j - 1] - pa[i - 1];
      // k and m are the places of the crossing along the two segments, from 0 at the start to 1 at
      // the end. lift uses them to interpolate the heights.
      const double k = (w.x * u.y - w.y * u.x) / d;
      const double m = (w.x * r.y - w.y * r.x) / d;
      OdGePoint2d p = pa[i - 1] + r * k;
      OdGePoint3d onA = lift(a, p, i, k), onB = lift(b, p, j, m);
      // Alternating projections onto the two curves close in on the point.
      for (int step = 0; step < 60 && a.extended && b.extended; ++step)
      {
        // Each round starts midway between the two points, projects that onto a, and projects the
        // result onto b. It stops once neither point moves by 1e-13, or after 60 rounds.
        const OdGePoint3d mid = onA + (onB - onA) / 2.0;
        const OdGePoint3d nextA = a.extended->closestPointTo(mid), nextB = b.extended->closestPointTo(nextA);
        const bool settled = nextA.distanceTo(onA) < 1e-13 && nextB.distanceTo(onB) < 1e-13;
        onA = nextA;
        onB = nextB;
        if (settled)
          break;
      }
      if (onA.distanceTo(onB) < (pa[i] - pa[i - 1]).length() + (pb[j] - pb[j - 1]).length())
        p = flat(onA);
      else
        onA = lift(a, p, i, k), onB = lift(b, p, j, m);
      // A crossing right at a sample is found by both segments that share it, so points closer
      // than 1e-9 in plan are kept once.
      const auto near = [&out, &p](const Meeting& seen) { return (seen.at - p).length() < 1e-9; };
      if (std::any_of(out.begin(), out.end(), near))
        continue;
      out.push_back({p, onA, onB});
    }
}
} // namespace

// Succeeds only when exactly one curve lies within the aperture of the cursor. picked is cleared
// first, so a false return leaves no earlier pick in it.
bool KrCurveUnderCursor(OdDbDatabase* database, const CKrOsnapQuery& query, CKrPickedCurve& picked)
{
  picked = CKrPickedCurve();
  CKrEntityIndex* index = database ? CKrEntityIndex::Of(database) : nullptr;
  if (!index)
    return false;
  const OdDbObjectId space = query.space.isNull() ? database->getModelSpaceId() : query.space;
  const double r = query.aperture;
  const OdGePoint2d c(query.cursor.x, query.cursor.y);
  std::vector<OdDbObjectId> ids;
  // The square window only narrows the choice; the distance of each curve's pieces is tested
  // below.
  index->Query(space, c - OdGeVector2d(r, r), c + OdGeVector2d(r, r), ids);
  std::sort(ids.begin(), ids.end());
  std::vector<Candidate> hits;
  for (const OdDbObjectId& id : ids)
  {
    std::vector<Candidate> candidates;
    try
    {
      OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
      gather(entity.get(), id, nullptr, 0, candidates);
    }
    catch (const OdError&)
    {
      // An entity that cannot be read is passed over and does not spoil the pick of another.
      continue;
    }
    for (Candidate& candidate : candidates)
    {
      // The pieces of one curve count together, so a cursor on the corner of two polyline segments
      // is still one hit. Two curves inside the same block reference are two.
      const bool under = std::any_of(candidate.pieces.begin(), candidate.pieces.end(),
                                     [&](const auto& piece) { return planarDistance(*piece, query.cursor) <= r; });
      if (!under)
        continue;
      hits.push_back(std::move(candidate));
      // Two curves under the cursor: the pick is ambiguous and takes neither.
      if (hits.size() > 1)
        return false;
    }
  }
  if (hits.empty())
    return false;
  // The piece under the cursor: the segment of a polyline the pick is on.
  const Candidate& hit = hits.front();
  // When two pieces are equally near, as at a shared corner, the first one wins.
  auto nearest = std::min_element(hit.pieces.begin(), hit.pieces.end(), [&](const auto& x, const auto& y) {
    return planarDistance(*x, query.cursor) < planarDistance(*y, query.cursor);
  });
  picked.id = hit.id;
  // The piece stays as long as it is drawn. Extending it is left to KrExtendedIntersections.
  picked.piece = *nearest;
  return true;
}

void KrExtendedIntersections(const OdGeCurve3d& first, const OdGeCurve3d& second, const OdGeVector3d* viewDirection,
                             std::vector<OdGePoint3d>& points)
{
  // In the view's plane coordinates the viewing direction is z, so the
  // projection along it is dropping z.
  OdGeMatrix3d toPlane, toWorld;
  // Without a usable direction the curves must truly meet in space; with one they need only appear
  // to meet when seen along it.
  const bool project = viewDirection && !viewDirection->isZeroLength();
  if (project)
  {
    toPlane.setToWorldToPlane(*viewDirection);
    toWorld = toPlane.inverse();
  }
  // Works on copies, because the projection changes the curves in place and the caller's must stay
  // as they are.
  std::unique_ptr<OdGeCurve3d> a(first.copy()), b(second.copy());
  if (project)
  {
    a->transformBy(toPlane);
    b->transformBy(toPlane);
  }
  const Shape sa = shapeOf(*a), sb = shapeOf(*b);
  std::vector<Meeting> meetings;
  if (sa.kind == Shape::kLine && sb.kind == Shape::kLine)
    lineLine(sa, sb, meetings);
  else if (sa.kind == Shape::kLine && sb.kind == Shape::kCircle)
    lineCircle(sa, sb, true, meetings);
  else if (sa.kind == Shape::kCircle && sb.kind == Shape::kLine)
    lineCircle(sb, sa, false, meetings);
  else if (sa.kind == Shape::kCircle && sb.kind == Shape::kCircle)
    circleCircle(sa, sb, meetings);
  else
    crossings(sa, sb, meetings);
  for (const Meeting& meeting : meetings)
  {
    // A true intersection needs the curves to meet in space, not only in plan.
    const double scale = std::max({1.0, std::fabs(meeting.onFirst.x), std::fabs(meeting.onFirst.y)});
    // The gap allowed grows with the coordinates: 1e-6 near the origin, but 0.001 at x = 1000.
    if (!project && meeting.onFirst.distanceTo(meeting.onSecond) > 1e-6 * scale)
      continue;
    // Appends to points without clearing it. In a projected view the two curves may be at
    // different depths, and the result is the point on the first one, turned back to world
    // coordinates.
    points.push_back(project ? OdGePoint3d(meeting.onFirst).transformBy(toWorld) : meeting.onFirst);
  }
}
