#include <maker/KrOsnapPoint.h>

#include <maker/KrEntityIndex.h>
#include <maker/KrEntityOutline.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbCircle.h>
#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbText.h>
#include <kit/GeCircArc3d.h>
#include <kit/GeCurve3d.h>
#include <kit/GeEllipArc3d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeInterval.h>
#include <kit/GeLineSeg3d.h>
#include <kit/OdError.h>

#include <QString>

#include <algorithm>
#include <cmath>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
const double kPi = 3.14159265358979323846;
const int kMaxDepth = 8;
// Entities outside the snap box that may offer an extension or a parallel.
const unsigned kReachingCount = 8;
const int kReachingModes = CKrOsnapPoint::kOsModeExtension | CKrOsnapPoint::kOsModePar | CKrOsnapPoint::kOsModeIntersec;

// What one entity offers to the snaps, in world coordinates.
struct SnapGeometry
{
  std::vector<std::unique_ptr<OdGeCurve3d>> curves;
  std::vector<OdGePoint3d> nodes;
  std::vector<OdGePoint3d> inserts;
};

void collect(const OdDbEntity* entity, const OdGeMatrix3d* xform, int depth, SnapGeometry& geometry)
{
  if (!entity || depth > kMaxDepth)
    return;
  if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity))
  {
    std::vector<std::unique_ptr<OdGeCurve3d>> spans;
    if (curve->getGeCurves(spans) == eOk)
      for (auto& span : spans)
      {
        if (xform)
          span->transformBy(*xform);
        geometry.curves.push_back(std::move(span));
      }
    return;
  }
  auto place = [xform](const OdGePoint3d& p) { return xform ? OdGePoint3d(p).transformBy(*xform) : p; };
  if (const OdDbPoint* point = dynamic_cast<const OdDbPoint*>(entity))
    return geometry.nodes.push_back(place(point->position()));
  if (const OdDbText* text = dynamic_cast<const OdDbText*>(entity))
    return geometry.inserts.push_back(place(text->position()));
  if (const OdDbMText* text = dynamic_cast<const OdDbMText*>(entity))
    return geometry.inserts.push_back(place(text->location()));
  if (const OdDbBlockReference* reference = dynamic_cast<const OdDbBlockReference*>(entity))
  {
    geometry.inserts.push_back(place(reference->position()));
    const OdGeMatrix3d inner = xform ? *xform * reference->blockTransform() : reference->blockTransform();
    try
    {
      OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
      if (!block.isNull())
        for (OdDbBlockTableRecordIteratorPtr it = block->newIterator(); !it->done(); it->step())
        {
          OdDbEntityPtr part = it->entity();
          collect(part.get(), &inner, depth + 1, geometry);
        }
    }
    catch (const OdError&)
    {
    }
  }
}

double planar(const OdGePoint3d& a, const OdGePoint3d& b) { return std::hypot(a.x - b.x, a.y - b.y); }

OdGePoint3d midOf(const OdGeCurve3d& curve)
{
  OdGeInterval interval;
  curve.getInterval(interval);
  if (curve.isKindOf(OdGe::kLineSeg3d) || curve.isKindOf(OdGe::kCircArc3d) || curve.isKindOf(OdGe::kEllipArc3d))
  {
    if (curve.isKindOf(OdGe::kEllipArc3d) && !curve.isKindOf(OdGe::kCircArc3d))
    {
      const double half = curve.length(interval.lowerBound(), interval.upperBound()) / 2.0;
      return curve.evalPoint(curve.paramAtLength(interval.lowerBound(), half));
    }
    return curve.evalPoint((interval.lowerBound() + interval.upperBound()) / 2.0);
  }
  const double half = curve.length(interval.lowerBound(), interval.upperBound()) / 2.0;
  return curve.evalPoint(curve.paramAtLength(interval.lowerBound(), half));
}

bool isClosedCurve(const OdGeCurve3d& curve)
{
  OdGePoint3d s, e;
  return curve.hasStartPoint(s) && curve.hasEndPoint(e) && s.isEqualTo(e);
}

// The quadrant points of a circular or elliptical arc that lie on it.
void quadrants(const OdGeCurve3d& curve, std::vector<OdGePoint3d>& points)
{
  if (curve.isKindOf(OdGe::kCircArc3d))
  {
    const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
    for (int k = 0; k < 4; ++k)
    {
      const OdGeVector3d d(std::cos(k * kPi / 2), std::sin(k * kPi / 2), 0.0);
      const OdGePoint3d p = arc.center() + d * arc.radius();
      double param;
      if (arc.isOn(p, param, OdGeTol(1e-9)))
        points.push_back(p);
    }
  }
  else if (curve.isKindOf(OdGe::kEllipArc3d))
  {
    const auto& ellipse = static_cast<const OdGeEllipArc3d&>(curve);
    for (int k = 0; k < 4; ++k)
    {
      const double t = k * kPi / 2;
      const OdGePoint3d p = ellipse.center() + ellipse.majorAxis() * (ellipse.majorRadius() * std::cos(t)) +
                            ellipse.minorAxis() * (ellipse.minorRadius() * std::sin(t));
      double param;
      if (ellipse.isOn(p, param, OdGeTol(1e-9)))
        points.push_back(p);
    }
  }
}

bool centreOf(const OdGeCurve3d& curve, OdGePoint3d& centre)
{
  if (curve.isKindOf(OdGe::kCircArc3d))
    centre = static_cast<const OdGeCircArc3d&>(curve).center();
  else if (curve.isKindOf(OdGe::kEllipArc3d))
    centre = static_cast<const OdGeEllipArc3d&>(curve).center();
  else
    return false;
  return true;
}

bool onCurve(const OdGeCurve3d& curve, const OdGePoint3d& p, double tolerance)
{
  return curve.distanceTo(p) <= tolerance;
}

// The common points of two curves; analytic for lines and arcs, else by
// the crossings of their outlines refined by alternating projections.
void intersections(const OdGeCurve3d& a, const OdGeCurve3d& b, double tolerance, std::vector<OdGePoint3d>& points)
{
  const bool lineA = a.isKindOf(OdGe::kLineSeg3d), lineB = b.isKindOf(OdGe::kLineSeg3d);
  const bool arcA = a.isKindOf(OdGe::kCircArc3d), arcB = b.isKindOf(OdGe::kCircArc3d);
  std::vector<OdGePoint3d> found;
  if (lineA && lineB)
  {
    const auto& s = static_cast<const OdGeLineSeg3d&>(a);
    const auto& t = static_cast<const OdGeLineSeg3d&>(b);
    const OdGePoint3d p = s.startPoint(), q = t.startPoint();
    const OdGeVector3d r = s.endPoint() - p, u = t.endPoint() - q;
    const double d = r.x * u.y - r.y * u.x;
    if (std::fabs(d) > 1e-14 * (r.length() * u.length()))
    {
      const double k = ((q.x - p.x) * u.y - (q.y - p.y) * u.x) / d;
      found.push_back(p + r * k);
    }
  }
  else if ((lineA || lineB) && (arcB || arcA))
  {
    const auto& line = static_cast<const OdGeLineSeg3d&>(lineA ? a : b);
    const auto& arc = static_cast<const OdGeCircArc3d&>(lineA ? b : a);
    int n = 0;
    OdGePoint3d p1, p2;
    arc.intersectWith(line, n, p1, p2);
    if (n > 0)
      found.push_back(p1);
    if (n > 1)
      found.push_back(p2);
  }
  else if (arcA && arcB)
  {
    int n = 0;
    OdGePoint3d p1, p2;
    static_cast<const OdGeCircArc3d&>(a).intersectWith(static_cast<const OdGeCircArc3d&>(b), n, p1, p2);
    if (n > 0)
      found.push_back(p1);
    if (n > 1)
      found.push_back(p2);
  }
  else
  {
    // Outlines of the two curves, their crossing segments, then refined.
    auto sample = [tolerance](const OdGeCurve3d& c) {
      OdGeInterval interval;
      c.getInterval(interval);
      std::vector<OdGePoint3d> pts;
      const int n = c.isKindOf(OdGe::kLineSeg3d) ? 1 : 256;
      for (int i = 0; i <= n; ++i)
        pts.push_back(c.evalPoint(interval.lowerBound() + (interval.upperBound() - interval.lowerBound()) * i / n));
      return pts;
    };
    const std::vector<OdGePoint3d> pa = sample(a), pb = sample(b);
    for (size_t i = 1; i < pa.size(); ++i)
      for (size_t j = 1; j < pb.size(); ++j)
      {
        const OdGePoint2d a0(pa[i - 1].x, pa[i - 1].y), a1(pa[i].x, pa[i].y);
        const OdGePoint2d b0(pb[j - 1].x, pb[j - 1].y), b1(pb[j].x, pb[j].y);
        if (!KrSegmentsMeet(a0, a1, b0, b1))
          continue;
        // The chords' crossing, then alternating projections onto the curves.
        const OdGeVector2d r = a1 - a0, u = b1 - b0;
        const double d = r.x * u.y - r.y * u.x;
        OdGePoint3d p = pa[i - 1];
        if (std::fabs(d) > 0)
        {
          const double k = ((b0.x - a0.x) * u.y - (b0.y - a0.y) * u.x) / d;
          p = OdGePoint3d(a0.x + r.x * k, a0.y + r.y * k, pa[i - 1].z);
        }
        for (int step = 0; step < 60; ++step)
        {
          const OdGePoint3d onA = a.closestPointTo(p);
          const OdGePoint3d onB = b.closestPointTo(onA);
          const OdGePoint3d next = onA + (onB - onA) / 2.0;
          if (next.distanceTo(p) < 1e-13)
            break;
          p = next;
        }
        found.push_back(p);
      }
  }
  for (const OdGePoint3d& p : found)
    if (onCurve(a, p, tolerance) && onCurve(b, p, tolerance))
      points.push_back(p);
}

// Tangent points on a circular arc seen from the point.
void tangents(const OdGeCurve3d& curve, const OdGePoint3d& from, std::vector<OdGePoint3d>& points)
{
  if (!curve.isKindOf(OdGe::kCircArc3d))
    return;
  const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
  const OdGePoint3d c = arc.center();
  const double r = arc.radius(), d = planar(c, from);
  if (d <= r)
    return;
  const double base = std::atan2(from.y - c.y, from.x - c.x), spread = std::acos(r / d);
  for (double angle : {base + spread, base - spread})
  {
    const OdGePoint3d p(c.x + r * std::cos(angle), c.y + r * std::sin(angle), c.z);
    double param;
    if (arc.isOn(p, param, OdGeTol(1e-9)))
      points.push_back(p);
  }
}

// The extension of a line or arc beyond its ends: the point of the infinite
// line or the whole circle nearest the cursor, when it lies off the curve.
bool extension(const OdGeCurve3d& curve, const OdGePoint3d& cursor, OdGePoint3d& point)
{
  if (curve.isKindOf(OdGe::kLineSeg3d))
  {
    const auto& s = static_cast<const OdGeLineSeg3d&>(curve);
    const OdGeVector3d v = s.endPoint() - s.startPoint();
    const double len2 = v.lengthSqrd();
    if (len2 <= 0.0)
      return false;
    const double t = (cursor - s.startPoint()).dotProduct(v) / len2;
    if (t >= 0.0 && t <= 1.0)
      return false;
    point = s.startPoint() + v * t;
    return true;
  }
  if (curve.isKindOf(OdGe::kCircArc3d))
  {
    const auto& arc = static_cast<const OdGeCircArc3d&>(curve);
    const OdGeVector3d d = cursor - arc.center();
    if (d.length() <= 0.0)
      return false;
    point = arc.center() + d.normal() * arc.radius();
    double param;
    return !arc.isOn(point, param, OdGeTol(1e-9));
  }
  return false;
}

// Where a candidate comes in the order of a search that looks at every
// curve and every pair: of snaps of one distance the first is chosen.
struct Rank
{
  enum Phase : unsigned
  {
    kNear,     // the entities in the box: entity, item, offer
    kFar,      // the nearest outside it: entity, curve, offer
    kCrossing, // intersections: the two spans in their order, offer
    kExtended  // extended intersections: the two lines, offer
  };
  unsigned phase = kNear;
  size_t major = 0, minor = 0, seq = 0;
  bool operator<(const Rank& other) const
  {
    return std::tie(phase, major, minor, seq) < std::tie(other.phase, other.major, other.minor, other.seq);
  }
};

struct Candidate
{
  CKrOsnapPoint snap;
  double distance;
  bool weak; // nearest, extension and parallel yield to every other mode
  Rank rank;
};

// A curve of an entity in the box, with the least distance any snap on it
// (its centre included) may lie from the cursor.
struct Look
{
  const OdGeCurve3d* curve;
  OdDbObjectId id;
  size_t entity;
  size_t item;
  double least;
  OdGeExtents3d extents;
  bool bounded; // extents valid
};

// A span of an entity's geometry that passes under the aperture.
struct Span
{
  const OdGeCurve3d* curve;
  OdDbObjectId id;
  size_t entity;
  size_t item;
  OdGeExtents3d extents;
  bool bounded;
};

using Geometries = std::vector<std::pair<OdDbObjectId, std::shared_ptr<SnapGeometry>>>;
const std::vector<std::unique_ptr<OdGeCurve3d>> kNoCurves;

// One search: the entities under the aperture (and, for the modes that reach
// beyond it, the few nearest outside), the points they offer, the best one.
// The snaps of a curve under the aperture (its midpoint, centre, quadrants,
// perpendicular foot, tangent points, nearest point) are offered wherever
// they lie; ends, nodes, insertions and intersections only within the box.
// Every snap but the weak ones lies on its curve, or is its centre: a curve
// whose extents and centre are farther than a snap found already is passed
// over, and so are the weak snaps and the entities outside the box while a
// snap of another mode is found.
class SnapSearch
{
public:
  SnapSearch(OdDbDatabase* database, const CKrOsnapQuery& query)
    : m_query(query), m_modes(query.modes), m_r(query.aperture), m_c(query.cursor.x, query.cursor.y),
      m_reach(query.aperture * std::sqrt(2.0)), m_tolerance(std::max(query.aperture * 1e-9, 1e-9)),
      m_slack(m_tolerance + m_r * 1e-9),
      m_margin(3.0 * m_slack + 1e-9 * (std::fabs(m_c.x) + std::fabs(m_c.y)))
  {
    gather(database);
  }

  bool Run(CKrOsnapPoint& result)
  {
    offerNear();
    if (m_modes & (CKrOsnapPoint::kOsModeIntersec | CKrOsnapPoint::kOsModeApint))
      offerIntersections();
    const bool strong =
        std::any_of(m_candidates.begin(), m_candidates.end(), [](const Candidate& c) { return !c.weak; });
    if (!strong)
    {
      gatherFar();
      for (size_t e = 0; e < m_farGeometries.size(); ++e)
        for (size_t k = 0; k < m_farGeometries[e].second->curves.size(); ++k)
        {
          m_rank = Rank{Rank::kFar, e, k, 0};
          offerReaching(*m_farGeometries[e].second->curves[k], m_farGeometries[e].first);
        }
    }
    if ((m_modes & CKrOsnapPoint::kOsModeIntersec) && !strong)
      offerExtendedIntersections();
    return best(result);
  }

private:
  bool wants(int mode) const { return (m_modes & mode) != 0; }
  void gather(OdDbDatabase* database);
  void gatherFar();
  void open(const std::vector<OdDbObjectId>& ids, Geometries& geometries) const;
  static std::shared_ptr<SnapGeometry> geometryOf(const OdDbObjectId& id);
  static bool withinExtents(const OdDbObjectId& id);
  void offer(CKrOsnapPoint::OsnapMode mode, const OdGePoint3d& p, const OdDbObjectId& id, bool weak,
             bool extended = false, bool anywhere = false);
  void offerNear();
  static bool later(const Look& a, const Look& b);
  static void pushLook(std::vector<Look>& heap, const Look& look);
  void openNear(size_t e, std::vector<Look>& heap);
  Look look(const OdGeCurve3d& curve, const OdDbObjectId& id, size_t entity, size_t item) const;
  double distanceTo(const OdGeExtents3d& extents) const;
  double distanceTo(const OdGeExtents2d& extents) const;
  void offerCurve(const Look& look);
  void offerOnCurve(const OdGeCurve3d& curve, const OdDbObjectId& id, const OdGePoint3d& nearest);
  void offerReaching(const OdGeCurve3d& curve, const OdDbObjectId& id);
  void offerIntersections();
  void offerIntersectionsOf(const Span& a, const Span& b);
  struct SpanBox
  {
    double x0, y0, x1, y1;
  };
  std::vector<SpanBox> spanBoxes() const;
  double nearestStrong();
  void offerExtendedIntersections();
  bool best(CKrOsnapPoint& result) const;

  const CKrOsnapQuery& m_query;
  const int m_modes;
  const double m_r;
  const OdGePoint2d m_c;
  // Every point a box snap may give lies within the box's corner distance.
  const double m_reach;
  const double m_tolerance;
  // What a common point may lie outside its spans' boxes.
  const double m_slack;
  // What a snap on a curve may lie outside the curve's extents, and more.
  const double m_margin;
  OdDbDatabase* m_pDb = nullptr;
  OdDbObjectId m_space;
  // The ids in the box, in the order gather leaves them, and their extents.
  std::vector<OdDbObjectId> m_ids;
  std::vector<OdGeExtents2d> m_extents;
  // Those in the box, one to each id (null where not opened), and outside it.
  Geometries m_geometries, m_farGeometries;
  std::vector<Span> m_spans;
  std::vector<Candidate> m_candidates;
  // Where the next candidate comes.
  Rank m_rank;
  size_t m_strongSeen = 0;
  double m_nearestStrong = HUGE_VAL;
};

void SnapSearch::gather(OdDbDatabase* database)
{
  CKrEntityIndex* index = CKrEntityIndex::Of(database);
  if (!index)
    return;
  m_pDb = database;
  m_space = m_query.space.isNull() ? database->getModelSpaceId() : m_query.space;
  index->Query(m_space, m_c - OdGeVector2d(m_r, m_r), m_c + OdGeVector2d(m_r, m_r), m_ids, m_extents);
  if (!wants(kReachingModes))
    return;
  // With the modes that reach beyond the box the entities are taken in the
  // order of their ids (the entities outside it are told from them by
  // that order): of snaps of one distance the first in it is chosen.
  std::vector<size_t> order(m_ids.size());
  for (size_t k = 0; k < order.size(); ++k)
    order[k] = k;
  std::sort(order.begin(), order.end(), [this](size_t a, size_t b) { return m_ids[a] < m_ids[b]; });
  std::vector<OdDbObjectId> ids;
  std::vector<OdGeExtents2d> extents;
  ids.reserve(order.size());
  extents.reserve(order.size());
  for (size_t k : order)
  {
    ids.push_back(m_ids[k]);
    extents.push_back(m_extents[k]);
  }
  m_ids.swap(ids);
  m_extents.swap(extents);
}

// Extensions, parallels and extended intersections reach beyond the box:
// the few entities nearest the cursor outside it offer only those.
void SnapSearch::gatherFar()
{
  if (!m_pDb || !wants(kReachingModes))
    return;
  std::vector<OdDbObjectId> far;
  CKrEntityIndex::Of(m_pDb)->Nearest(m_space, m_c, static_cast<unsigned>(m_ids.size()) + kReachingCount, far);
  // The ids in the box are in their order (gather).
  auto inBox = [this](const OdDbObjectId& id) { return std::binary_search(m_ids.begin(), m_ids.end(), id); };
  far.erase(std::remove_if(far.begin(), far.end(), inBox), far.end());
  open(far, m_farGeometries);
}

void SnapSearch::open(const std::vector<OdDbObjectId>& ids, Geometries& geometries) const
{
  for (const OdDbObjectId& id : ids)
    if (std::shared_ptr<SnapGeometry> geometry = geometryOf(id))
      geometries.emplace_back(id, geometry);
}

// What the entity offers; null when it cannot be opened.
std::shared_ptr<SnapGeometry> SnapSearch::geometryOf(const OdDbObjectId& id)
{
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject().get());
  if (entity.isNull())
    return nullptr;
  auto geometry = std::make_shared<SnapGeometry>();
  collect(entity.get(), nullptr, 0, *geometry);
  return geometry;
}

// Entities every snap of which (weak ones aside) lies within their extents:
// no centre off the curve, no insertion point outside the text.
bool SnapSearch::withinExtents(const OdDbObjectId& id)
{
  const OdRxClass* kind = id.objectClass();
  return kind && (kind == OdDbLine::desc() || kind == OdDbCircle::desc() || kind == OdDbPoint::desc() ||
                  kind == OdDbText::desc());
}

void SnapSearch::offer(CKrOsnapPoint::OsnapMode mode, const OdGePoint3d& p, const OdDbObjectId& id, bool weak,
                       bool extended, bool anywhere)
{
  if (!wants(mode))
    return;
  const double d = planar(p, m_query.cursor);
  if (!anywhere && d > m_reach)
    return;
  Candidate candidate;
  candidate.snap.mode = mode;
  candidate.snap.point = p;
  candidate.snap.id = id;
  candidate.snap.extended = extended;
  candidate.distance = d;
  candidate.weak = weak;
  candidate.rank = m_rank;
  ++m_rank.seq;
  m_candidates.push_back(candidate);
}

// The entities in the box and their curves, nearest first, as far as one
// may still give a snap as near as the nearest found: each curve by the
// least distance a snap of it may lie at, the entities whose snaps lie
// within their extents by those (opened only then), the others at once.
void SnapSearch::offerNear()
{
  std::vector<Look> heap;
  m_geometries.resize(m_ids.size());
  for (size_t e = 0; e < m_ids.size(); ++e)
  {
    m_geometries[e].first = m_ids[e];
    if (!m_query.everyPair && withinExtents(m_ids[e]))
      pushLook(heap, Look{nullptr, m_ids[e], e, 0, distanceTo(m_extents[e]), OdGeExtents3d(), false});
    else
      openNear(e, heap);
  }
  while (!heap.empty())
  {
    std::pop_heap(heap.begin(), heap.end(), later);
    const Look next = heap.back();
    heap.pop_back();
    if (!m_query.everyPair && next.least > nearestStrong() + m_margin)
      break;
    if (!next.curve)
    {
      openNear(next.entity, heap);
      continue;
    }
    m_rank = Rank{Rank::kNear, next.entity, next.item, 0};
    offerCurve(next);
  }
}

bool SnapSearch::later(const Look& a, const Look& b)
{
  return std::tie(a.least, a.entity, a.item) > std::tie(b.least, b.entity, b.item);
}

void SnapSearch::pushLook(std::vector<Look>& heap, const Look& look)
{
  heap.push_back(look);
  std::push_heap(heap.begin(), heap.end(), later);
}

// An entity in the box opened: its nodes and insertions offered, its
// curves to be looked at.
void SnapSearch::openNear(size_t e, std::vector<Look>& heap)
{
  const OdDbObjectId& id = m_ids[e];
  m_geometries[e].second = geometryOf(id);
  const SnapGeometry* geometry = m_geometries[e].second.get();
  if (!geometry)
    return;
  size_t item = 0;
  for (const OdGePoint3d& p : geometry->nodes)
  {
    m_rank = Rank{Rank::kNear, e, item++, 0};
    offer(CKrOsnapPoint::kOsModeNode, p, id, false);
  }
  for (const OdGePoint3d& p : geometry->inserts)
  {
    m_rank = Rank{Rank::kNear, e, item++, 0};
    offer(CKrOsnapPoint::kOsModeIns, p, id, false);
  }
  for (const auto& curve : geometry->curves)
    pushLook(heap, look(*curve, id, e, item++));
}

Look SnapSearch::look(const OdGeCurve3d& curve, const OdDbObjectId& id, size_t entity, size_t item) const
{
  Look look{&curve, id, entity, item, 0.0, OdGeExtents3d(), false};
  look.bounded = curve.getGeomExtents(look.extents) && look.extents.isValidExtents();
  if (look.bounded)
    look.least = distanceTo(look.extents);
  OdGePoint3d centre;
  if (centreOf(curve, centre))
    look.least = std::min(look.least, planar(centre, m_query.cursor));
  return look;
}

// The planar distance from the cursor to the extents.
double SnapSearch::distanceTo(const OdGeExtents3d& extents) const
{
  const OdGePoint3d& lo = extents.minPoint();
  const OdGePoint3d& hi = extents.maxPoint();
  return distanceTo(OdGeExtents2d(OdGePoint2d(lo.x, lo.y), OdGePoint2d(hi.x, hi.y)));
}

double SnapSearch::distanceTo(const OdGeExtents2d& extents) const
{
  const OdGePoint2d& lo = extents.minPoint();
  const OdGePoint2d& hi = extents.maxPoint();
  const double dx = std::max({0.0, lo.x - m_c.x, m_c.x - hi.x}), dy = std::max({0.0, lo.y - m_c.y, m_c.y - hi.y});
  return std::hypot(dx, dy);
}

// A curve of an entity in the box: its centre near the cursor and its
// extensions always; the rest only when the curve passes under the aperture.
void SnapSearch::offerCurve(const Look& look)
{
  const OdGeCurve3d& curve = *look.curve;
  OdGePoint3d centre;
  const OdGePoint3d nearest = curve.closestPointTo(m_query.cursor);
  const bool under = planar(nearest, m_query.cursor) <= m_reach;
  if (centreOf(curve, centre))
    offer(CKrOsnapPoint::kOsModeCen, centre, look.id, false, false, under);
  offerReaching(curve, look.id);
  if (!under)
    return;
  m_spans.push_back({look.curve, look.id, look.entity, look.item, look.extents, look.bounded});
  offerOnCurve(curve, look.id, nearest);
}

void SnapSearch::offerOnCurve(const OdGeCurve3d& curve, const OdDbObjectId& id, const OdGePoint3d& nearest)
{
  OdGePoint3d p;
  if (!isClosedCurve(curve))
  {
    if (curve.hasStartPoint(p))
      offer(CKrOsnapPoint::kOsModeEnd, p, id, false);
    if (curve.hasEndPoint(p))
      offer(CKrOsnapPoint::kOsModeEnd, p, id, false);
    if (wants(CKrOsnapPoint::kOsModeMid))
      offer(CKrOsnapPoint::kOsModeMid, midOf(curve), id, false, false, true);
  }
  if (wants(CKrOsnapPoint::kOsModeQuad))
  {
    std::vector<OdGePoint3d> quads;
    quadrants(curve, quads);
    for (const OdGePoint3d& q : quads)
      offer(CKrOsnapPoint::kOsModeQuad, q, id, false, false, true);
  }
  if (m_query.basePoint && wants(CKrOsnapPoint::kOsModePerp))
  {
    // The foot of the perpendicular from the base point.
    const OdGePoint3d foot = curve.closestPointTo(*m_query.basePoint);
    if (!foot.isEqualTo(*m_query.basePoint))
      offer(CKrOsnapPoint::kOsModePerp, foot, id, false, false, true);
  }
  if (m_query.basePoint && wants(CKrOsnapPoint::kOsModeTan))
  {
    std::vector<OdGePoint3d> points;
    tangents(curve, *m_query.basePoint, points);
    for (const OdGePoint3d& t : points)
      offer(CKrOsnapPoint::kOsModeTan, t, id, false, false, true);
  }
  if (wants(CKrOsnapPoint::kOsModeNear))
    offer(CKrOsnapPoint::kOsModeNear, nearest, id, true);
}

// The extension and the parallel of a curve.
void SnapSearch::offerReaching(const OdGeCurve3d& curve, const OdDbObjectId& id)
{
  OdGePoint3d p;
  if (wants(CKrOsnapPoint::kOsModeExtension) && extension(curve, m_query.cursor, p))
    offer(CKrOsnapPoint::kOsModeExtension, p, id, true, true);
  if (m_query.basePoint && wants(CKrOsnapPoint::kOsModePar) && curve.isKindOf(OdGe::kLineSeg3d))
  {
    // On the line through the base point parallel to this one.
    const auto& s = static_cast<const OdGeLineSeg3d&>(curve);
    const OdGeVector3d v = (s.endPoint() - s.startPoint()).normal();
    const OdGePoint3d q = *m_query.basePoint + v * (m_query.cursor - *m_query.basePoint).dotProduct(v);
    if (!q.isEqualTo(*m_query.basePoint))
      offer(CKrOsnapPoint::kOsModePar, q, id, true, true);
  }
}

// Intersections of every two curves near the cursor (of one entity too,
// where they do not merely join). A common point lies in both spans' boxes:
// the pairs are taken nearest first and stop where no point of theirs can
// come nearer than a snap found already (a later one of equal distance
// would not be chosen either); spans farther than that take no part.
void SnapSearch::offerIntersections()
{
  // The spans in the order the entities and their curves came.
  std::sort(m_spans.begin(), m_spans.end(), [](const Span& a, const Span& b) {
    return a.entity < b.entity || (a.entity == b.entity && a.item < b.item);
  });
  const std::vector<SpanBox> boxes = spanBoxes();
  const double slack = m_slack;
  const double bound = m_query.everyPair ? HUGE_VAL : nearestStrong() + slack;
  auto reachOf = [this](double x0, double y0, double x1, double y1) {
    const double dx = std::max({0.0, x0 - m_c.x, m_c.x - x1}), dy = std::max({0.0, y0 - m_c.y, m_c.y - y1});
    return std::hypot(dx, dy);
  };
  std::vector<size_t> near;
  for (size_t i = 0; i < boxes.size(); ++i)
    if (reachOf(boxes[i].x0 - slack, boxes[i].y0 - slack, boxes[i].x1 + slack, boxes[i].y1 + slack) <= bound)
      near.push_back(i);
  struct Pair
  {
    double reach;
    size_t i, j;
  };
  std::vector<Pair> pairs;
  for (size_t n = 0; n < near.size(); ++n)
    for (size_t m = n + 1; m < near.size(); ++m)
    {
      const SpanBox& a = boxes[near[n]];
      const SpanBox& b = boxes[near[m]];
      const double x0 = std::max(a.x0, b.x0) - slack, x1 = std::min(a.x1, b.x1) + slack;
      const double y0 = std::max(a.y0, b.y0) - slack, y1 = std::min(a.y1, b.y1) + slack;
      if (x0 > x1 || y0 > y1)
        continue;
      const double reach = reachOf(x0, y0, x1, y1);
      if (reach <= bound)
        pairs.push_back({reach, near[n], near[m]});
    }
  std::sort(pairs.begin(), pairs.end(), [](const Pair& a, const Pair& b) {
    return a.reach < b.reach || (a.reach == b.reach && (a.i < b.i || (a.i == b.i && a.j < b.j)));
  });
  for (const Pair& pair : pairs)
  {
    if (!m_query.everyPair && pair.reach > nearestStrong() + slack)
      break;
    m_rank = Rank{Rank::kCrossing, pair.i, pair.j, 0};
    offerIntersectionsOf(m_spans[pair.i], m_spans[pair.j]);
  }
}

// Each span's box cut to the square the snap may lie in.
std::vector<SnapSearch::SpanBox> SnapSearch::spanBoxes() const
{
  std::vector<SpanBox> boxes;
  boxes.reserve(m_spans.size());
  for (const Span& span : m_spans)
  {
    SpanBox box{m_c.x - m_reach, m_c.y - m_reach, m_c.x + m_reach, m_c.y + m_reach};
    if (span.bounded)
    {
      const OdGeExtents3d& extents = span.extents;
      box = SpanBox{std::max(box.x0, extents.minPoint().x), std::max(box.y0, extents.minPoint().y),
                    std::min(box.x1, extents.maxPoint().x), std::min(box.y1, extents.maxPoint().y)};
    }
    boxes.push_back(box);
  }
  return boxes;
}

// The distance of the nearest snap offered so far that is not weak.
double SnapSearch::nearestStrong()
{
  for (; m_strongSeen < m_candidates.size(); ++m_strongSeen)
    if (!m_candidates[m_strongSeen].weak)
      m_nearestStrong = std::min(m_nearestStrong, m_candidates[m_strongSeen].distance);
  return m_nearestStrong;
}

void SnapSearch::offerIntersectionsOf(const Span& a, const Span& b)
{
  std::vector<OdGePoint3d> points;
  intersections(*a.curve, *b.curve, m_tolerance + m_r * 1e-12, points);
  for (const OdGePoint3d& p : points)
  {
    if (a.entity == b.entity)
    {
      // Joints of one polyline are endpoints, not intersections.
      OdGePoint3d s, e;
      bool joint = false;
      for (const OdGeCurve3d* span : {a.curve, b.curve})
        joint = joint || (span->hasStartPoint(s) && s.isEqualTo(p)) || (span->hasEndPoint(e) && e.isEqualTo(p));
      if (joint)
        continue;
    }
    offer(CKrOsnapPoint::kOsModeIntersec, p, a.id, false);
    offer(CKrOsnapPoint::kOsModeApint, p, a.id, false);
  }
}

// Extended intersections: where the lines through two straight spans
// near the cursor meet beyond the end of one of them at least. They yield
// to every snap on the curves themselves, so they are sought only without one.
void SnapSearch::offerExtendedIntersections()
{
  std::vector<std::pair<const OdGeLineSeg3d*, OdDbObjectId>> lines;
  for (const auto* list : {&m_geometries, &m_farGeometries})
    for (const auto& [id, geometry] : *list)
      for (const auto& curve : geometry ? geometry->curves : kNoCurves)
        if (curve->isKindOf(OdGe::kLineSeg3d))
        {
          // Only lines whose extension passes the cursor within the reach.
          const auto* line = static_cast<const OdGeLineSeg3d*>(curve.get());
          const OdGeVector3d along = line->endPoint() - line->startPoint();
          const double length = std::hypot(along.x, along.y);
          const OdGeVector3d to = m_query.cursor - line->startPoint();
          if (length > 0.0 && std::fabs(along.x * to.y - along.y * to.x) / length <= m_reach)
            lines.emplace_back(line, id);
        }
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t j = i + 1; j < lines.size(); ++j)
    {
      const OdGePoint3d p = lines[i].first->startPoint(), q = lines[j].first->startPoint();
      const OdGeVector3d u = lines[i].first->endPoint() - p, v = lines[j].first->endPoint() - q;
      const double d = u.x * v.y - u.y * v.x;
      if (std::fabs(d) <= 1e-12 * u.length() * v.length())
        continue;
      const double k = ((q.x - p.x) * v.y - (q.y - p.y) * v.x) / d;
      const double m = ((q.x - p.x) * u.y - (q.y - p.y) * u.x) / d;
      const bool onBoth = k >= -1e-12 && k <= 1 + 1e-12 && m >= -1e-12 && m <= 1 + 1e-12;
      m_rank = Rank{Rank::kExtended, i, j, 0};
      if (!onBoth)
        offer(CKrOsnapPoint::kOsModeIntersec, p + u * k, lines[i].second, true, true);
    }
}

bool SnapSearch::best(CKrOsnapPoint& result) const
{
  if (m_candidates.empty())
    return false;
  // Of snaps of one distance the one that comes first.
  auto better = [](const Candidate& a, const Candidate& b) {
    if (a.weak != b.weak)
      return !a.weak;
    if (a.distance < b.distance || b.distance < a.distance)
      return a.distance < b.distance;
    return a.rank < b.rank;
  };
  result = std::min_element(m_candidates.begin(), m_candidates.end(), better)->snap;
  return true;
}
} // namespace

bool KrFindOsnap(OdDbDatabase* database, const CKrOsnapQuery& query, CKrOsnapPoint& result)
{
  if (!database || (query.modes & 0x4000) || !(query.modes & CKrOsnapPoint::kOsModeAll))
    return false;
  if (!CKrEntityIndex::Of(database))
    return false;
  SnapSearch search(database, query);
  return search.Run(result);
}

int KrOsnapModeOfKeyword(const wchar_t* keyword)
{
  // Every keyword starts with a letter (after blanks and underscores).
  const wchar_t* first = keyword ? keyword : L"";
  while (*first == L' ' || *first == L'\t' || *first == L'_')
    ++first;
  if (!((*first >= L'A' && *first <= L'Z') || (*first >= L'a' && *first <= L'z') || *first >= 0x80))
    return 0;
  QString word = QString::fromWCharArray(keyword).trimmed().toUpper();
  while (word.startsWith(QLatin1Char('_')))
    word.remove(0, 1);
  // The capitals are the least that must be typed; any longer start of the
  // word names it too.
  struct Entry
  {
    const char* word;
    int mode;
  };
  static const Entry kWords[] = {
      {"ENDpoint", CKrOsnapPoint::kOsModeEnd},      {"MIDpoint", CKrOsnapPoint::kOsModeMid},
      {"INTersection", CKrOsnapPoint::kOsModeIntersec}, {"EXTension", CKrOsnapPoint::kOsModeExtension},
      {"APPint", CKrOsnapPoint::kOsModeApint},      {"CENter", CKrOsnapPoint::kOsModeCen},
      {"NODe", CKrOsnapPoint::kOsModeNode},         {"QUAdrant", CKrOsnapPoint::kOsModeQuad},
      {"INSert", CKrOsnapPoint::kOsModeIns},        {"PERpendicular", CKrOsnapPoint::kOsModePerp},
      {"TANgent", CKrOsnapPoint::kOsModeTan},       {"NEArest", CKrOsnapPoint::kOsModeNear},
      {"PARallel", CKrOsnapPoint::kOsModePar},      {"NONe", CKrOsnapPoint::kOsModeOff},
  };
  for (const Entry& entry : kWords)
  {
    const QString full = QString::fromLatin1(entry.word);
    int least = 0;
    while (least < full.size() && full[least].isUpper())
      ++least;
    if (word.size() >= least && full.toUpper().startsWith(word))
      return entry.mode;
  }
  return 0;
}
