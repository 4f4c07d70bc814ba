#include <maker/KrHatchEngine.h>

#include "KrBoundaryCurves.h"
#include "KrBoundaryGraph.h"
#include "KrBoundarySpans.h"

#include <maker/KrEntityIndex.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>

#include <kit/DbCurve.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/DbMText.h>
#include <kit/DbText.h>
#include <kit/GeCircArc2d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeLineSeg2d.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

namespace
{
const double kGrowth = 1.8;
// Past this many windows they only grow, as a bound on the search.
const int kHuggingWindows = 64;
const double kHugMargin = 0.01;

// The entities read so far, with their spans, so that a growing window
// reads each entity once.
struct SpanCache
{
  std::map<OdDbObjectId, std::vector<CKrBoundarySpan>> spans;
  std::vector<OdDbObjectId> sources;
  int read = 0;

  void add(const OdDbObjectId& id, const OdGeMatrix3d& worldToPlane, std::vector<CKrBoundarySpan>& all)
  {
    auto found = spans.find(id);
    if (found == spans.end())
    {
      std::vector<CKrBoundarySpan> own;
      OdDbObjectPtr object = id.openObject();
      if (const OdDbEntity* entity = dynamic_cast<const OdDbEntity*>(object.get()))
      {
        ++read;
        KrAppendBoundarySpans(entity, worldToPlane, int(sources.size()), own);
        sources.push_back(id);
      }
      found = spans.emplace(id, std::move(own)).first;
    }
    all.insert(all.end(), found->second.begin(), found->second.end());
  }
};

// The loops found with the given entities (and the frame's spans); false
// when the point lies in no closed area of them.
bool analyse(const std::vector<OdDbObjectId>& ids, SpanCache& cache, const OdGeMatrix3d& worldToPlane,
             const OdGePoint2d& point, double gap, int style, std::vector<CKrTracedLoop>& loops, int& edges,
             const std::vector<CKrBoundarySpan>& frame = {})
{
  std::vector<CKrBoundarySpan> spans;
  for (const OdDbObjectId& id : ids)
    cache.add(id, worldToPlane, spans);
  spans.insert(spans.end(), frame.begin(), frame.end());
  CKrBoundaryGraph graph(gap, style);
  graph.Build(spans);
  edges = graph.NumEdges();
  return graph.FindLoops(point, loops);
}

// The analysis of a growing window's entities without a gap tolerance: one
// graph to which each window adds the spans of the entities it reads first,
// with the window's frame in place of the last one. The spans go in clipped
// to a box round the window (in a dense drawing the entities read reach far
// beyond it, and what lies outside the frame cannot cut the area inside
// it); a window that leaves the box begins the graph again in a box twice
// its size.
const double kUnclippedWindow = 4.0;
struct GrowingAnalysis
{
  int style;
  double size;
  std::unique_ptr<CKrBoundaryGraph> graph;
  OdGeExtents2d clip;
  bool clipped = false;
  // The sizes of the entities read (the larger side of their spans' ends).
  double entitySizes = 0.0;
  int entitiesSized = 0;

  GrowingAnalysis(int style, double size) : style(style), size(size) {}

  bool holds(const OdGeExtents2d& box) const
  {
    return !clipped || (clip.contains(box.minPoint()) && clip.contains(box.maxPoint()));
  }
  // A window that has grown past a few times the entities' size is no
  // longer clipped: the entities round it lie mostly inside it, and the
  // graph then grows with the window without being begun again.
  void begin(const OdGeExtents2d& box, const OdGeExtents2d& drawing)
  {
    graph.reset(new CKrBoundaryGraph(0.0, style));
    graph->Begin(size);
    const OdGeVector2d span = box.maxPoint() - box.minPoint();
    const double side = std::max(span.x, span.y), grow = 0.5 * side;
    clip = OdGeExtents2d(box.minPoint() - OdGeVector2d(grow, grow), box.maxPoint() + OdGeVector2d(grow, grow));
    const bool large = entitiesSized > 0 && side > kUnclippedWindow * entitySizes / entitiesSized;
    clipped = !large && !(clip.contains(drawing.minPoint()) && clip.contains(drawing.maxPoint()));
  }
  void measure(const std::vector<CKrBoundarySpan>& own)
  {
    if (own.empty())
      return;
    OdGeExtents2d box;
    for (const CKrBoundarySpan& span : own)
      box.addPoint(span.a), box.addPoint(span.b);
    const OdGeVector2d extent = box.maxPoint() - box.minPoint();
    entitySizes += std::max(extent.x, extent.y);
    ++entitiesSized;
  }
  void addClipped(const std::vector<CKrBoundarySpan>& own, const OdGeMatrix3d& worldToPlane,
                  std::vector<CKrBoundarySpan>& spans) const
  {
    if (!clipped)
    {
      spans.insert(spans.end(), own.begin(), own.end());
      return;
    }
    OdGePoint2d quad[4];
    const OdGePoint2d corners[4] = {clip.minPoint(), OdGePoint2d(clip.maxPoint().x, clip.minPoint().y),
                                    clip.maxPoint(), OdGePoint2d(clip.minPoint().x, clip.maxPoint().y)};
    for (int k = 0; k < 4; ++k)
    {
      const OdGePoint3d p = worldToPlane * OdGePoint3d(corners[k].x, corners[k].y, 0.0);
      quad[k] = OdGePoint2d(p.x, p.y);
    }
    for (const CKrBoundarySpan& span : own)
      KrBoundaryCurves::clipToQuad(span, quad, 1e-9 * std::max(1.0, size), spans);
  }
  bool analyse(const std::vector<OdDbObjectId>& ids, SpanCache& cache, const OdGeMatrix3d& worldToPlane,
               const OdGePoint2d& point, std::vector<CKrTracedLoop>& loops, int& edges,
               const std::vector<CKrBoundarySpan>& frame, const OdGeExtents2d& window, const OdGeExtents2d& drawing)
  {
    std::vector<CKrBoundarySpan> spans;
    if (!graph || !holds(window))
    {
      begin(window, drawing);
      for (const auto& read : cache.spans)
        addClipped(read.second, worldToPlane, spans);
    }
    std::vector<CKrBoundarySpan> own;
    for (const OdDbObjectId& id : ids)
      if (!cache.spans.count(id))
      {
        own.clear();
        cache.add(id, worldToPlane, own);
        measure(own);
        addClipped(own, worldToPlane, spans);
      }
    graph->Grow(spans, frame);
    edges = graph->NumEdges();
    return graph->FindLoops(point, loops);
  }
};

// A point inside the boxes of this many entities lies in a dense drawing:
// the area round it is small, and a window sized by the entities' boxes
// (lines crossing it from far) would read thousands of them.
const size_t kDenseBoxes = 8;
// The first window of a dense drawing reaches this far past the distance of
// the kNearCurves-th curve nearest the point.
const size_t kNearCurves = 4;
const double kNearCurvesReach = 1.5;

// The reach round the point of the boxes of the entities nearest it.
double nearestBoxesReach(const CKrEntityIndex& index, const OdDbObjectId& space, const OdGePoint2d& point)
{
  std::vector<OdDbObjectId> nearest;
  index.Nearest(space, point, 4, nearest);
  double reach = 0.0;
  for (const OdDbObjectId& id : nearest)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    OdGeExtents3d extents;
    if (entity.isNull() || entity->getGeomExtents(extents) != eOk)
      continue;
    reach = std::max({reach, std::fabs(extents.minPoint().x - point.x), std::fabs(extents.maxPoint().x - point.x),
                      std::fabs(extents.minPoint().y - point.y), std::fabs(extents.maxPoint().y - point.y)});
  }
  return reach;
}

// The distance from the point to the entity's curve, or to its box for an
// entity that is not one curve.
double curveDistance(const OdDbObjectId& id, const OdGePoint2d& point)
{
  OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
  if (entity.isNull())
    return HUGE_VAL;
  const OdGePoint3d at(point.x, point.y, 0.0);
  OdGePoint3d near;
  if (const OdDbCurve* curve = dynamic_cast<const OdDbCurve*>(entity.get()))
    if (curve->getClosestPointTo(at, near) == eOk)
      return std::hypot(near.x - at.x, near.y - at.y);
  OdGeExtents3d extents;
  if (entity->getGeomExtents(extents) != eOk)
    return HUGE_VAL;
  const double dx = std::max({extents.minPoint().x - point.x, point.x - extents.maxPoint().x, 0.0});
  const double dy = std::max({extents.minPoint().y - point.y, point.y - extents.maxPoint().y, 0.0});
  return std::max(dx, dy);
}

// How far the first window reaches. Where the point lies inside the boxes
// of many entities (a dense drawing), what closes round it are the curves
// nearest it: a little past the few nearest of them; else a little past the
// boxes of the entities nearest it, whose sides touch their curves.
double firstReach(const CKrEntityIndex& index, const OdDbObjectId& space, const OdGePoint2d& point, double least)
{
  std::vector<OdDbObjectId> ids;
  const OdGeVector2d half(least, least);
  index.Query(space, point - half, point + half, ids);
  if (ids.size() < kDenseBoxes)
    return std::max(1.01 * nearestBoxesReach(index, space, point), least);
  std::vector<double> distances;
  distances.reserve(ids.size());
  for (const OdDbObjectId& id : ids)
    distances.push_back(curveDistance(id, point));
  std::nth_element(distances.begin(), distances.begin() + (kNearCurves - 1), distances.end());
  return std::max(least, kNearCurvesReach * distances[kNearCurves - 1]);
}

// The margin a hatch leaves round a text, a share of the text's height (as
// a text's background mask leaves at its usual offset).
const double kTextMarginShare = 0.25;

// The whole box of a text: its glyphs, a multi-line text's box of all its
// lines, grown by the margin; false for anything else.
bool textBox(const OdDbEntity* entity, OdGeExtents3d& extents)
{
  const OdDbText* text = OdDbText::cast(entity).get();
  const OdDbMText* mtext = OdDbMText::cast(entity).get();
  if ((!text && !mtext) || entity->getGeomExtents(extents) != eOk)
    return false;
  double height = text ? text->height() : mtext->textHeight();
  if (mtext)
  {
    OdGePoint3dArray corners;
    mtext->getBoundingPoints(corners);
    for (const OdGePoint3d& corner : corners)
      extents.addPoint(corner);
  }
  if (!(height > 0.0) || !std::isfinite(height))
    height = 0.0;
  const OdGeVector3d margin(height * kTextMarginShare, height * kTextMarginShare, 0.0);
  extents.set(extents.minPoint() - margin, extents.maxPoint() + margin);
  return true;
}

// Texts inside the area, outside its islands, are islands of their whole box.
void addTextIslands(const std::vector<OdDbObjectId>& ids, const std::vector<CKrTracedLoop>& loops,
                    const OdGeMatrix3d& worldToPlane, CKrBoundaryData& data)
{
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    OdGeExtents3d extents;
    if (entity.isNull() || !textBox(entity.get(), extents))
      continue;
    const OdGePoint3d lo = extents.minPoint(), hi = extents.maxPoint();
    OdGePoint2dArray corners;
    for (const OdGePoint3d& corner : {lo, OdGePoint3d(hi.x, lo.y, lo.z), hi, OdGePoint3d(lo.x, hi.y, lo.z)})
    {
      const OdGePoint3d p = worldToPlane * corner;
      corners.push_back(OdGePoint2d(p.x, p.y));
    }
    bool inside = true;
    for (const OdGePoint2d& corner : corners)
    {
      inside = inside && loops.front().box.contains(corner) && CKrBoundaryGraph::Contains(loops.front(), corner);
      for (size_t island = 1; island < loops.size() && inside; ++island)
        inside = !(loops[island].box.contains(corner) && CKrBoundaryGraph::Contains(loops[island], corner));
    }
    if (inside)
      data.AddPolylineLoop(corners, OdGeDoubleArray{0, 0, 0, 0}, OdDbObjectIdArray{id}, true);
  }
}

// A search window in world X and Y, its sides by the order of Side, round
// the point it grows from.
struct Window
{
  enum Side { kLeft, kBottom, kRight, kTop };
  OdGePoint2d from;
  double sides[4];

  // Counter-clockwise from the lower left.
  OdGePoint2d corner(int k) const
  {
    return OdGePoint2d(sides[k == 0 || k == 3 ? kLeft : kRight], sides[k < 2 ? kBottom : kTop]);
  }
  // The side nearest a point on the frame.
  int sideOf(const OdGePoint2d& p) const
  {
    const double distances[4] = {std::fabs(p.x - sides[kLeft]), std::fabs(p.y - sides[kBottom]),
                                 std::fabs(p.x - sides[kRight]), std::fabs(p.y - sides[kTop])};
    return int(std::min_element(distances, distances + 4) - distances);
  }
  void grow(int side)
  {
    const double origin = side % 2 ? from.y : from.x;
    sides[side] = origin + kGrowth * (sides[side] - origin);
  }
  // The sides that do not grow drawn in to a margin round the box of the
  // area found, never out: what lies beyond them does not meet the area,
  // and the next window reads only what is round it.
  void hug(const OdGeExtents2d& box, double margin, const bool growing[4])
  {
    const double near[4] = {box.minPoint().x - margin, box.minPoint().y - margin, box.maxPoint().x + margin,
                            box.maxPoint().y + margin};
    for (int k = 0; k < 4; ++k)
      if (!growing[k])
        sides[k] = k < 2 ? std::max(sides[k], near[k]) : std::min(sides[k], near[k]);
  }
};

// What a window's analysis tells: the area lies inside it, the point is
// open to the outside of the drawing, or the window must grow.
enum class Verdict { kFound, kOpen, kGrow };

// The world point of a point in the plane.
OdGePoint2d toWorld(const OdGeMatrix3d& plane, const OdGePoint2d& p)
{
  const OdGePoint3d world = plane * OdGePoint3d(p.x, p.y, 0.0);
  return OdGePoint2d(world.x, world.y);
}

// An area whose boundary takes in a piece of the frame is open where that
// piece lies outside the drawing's entities (nothing there can close it),
// else the window grows on that piece's side. An area inside the frame is
// the point's whole area; within the gap tolerance of a side that has
// entities beyond, the window grows there first. What lies inside the frame
// away from the area cannot cut it: a hugging window draws the sides that do
// not grow in round the area's box.
Verdict judge(const CKrTracedLoop& loop, const OdGeMatrix3d& plane, const OdGeExtents2d& reach, double gap,
              bool hug, Window& window)
{
  bool grow[4] = {false, false, false, false};
  const size_t n = loop.vertices.size();
  for (size_t i : loop.frame)
  {
    const OdGePoint2d a = toWorld(plane, loop.vertices[i]), b = toWorld(plane, loop.vertices[(i + 1) % n]);
    if (!reach.contains(a) || !reach.contains(b))
      return Verdict::kOpen;
    grow[window.sideOf(a + (b - a) / 2)] = true;
  }
  OdGeExtents2d box;
  for (const OdGePoint2d& vertex : loop.vertices)
    box.addPoint(toWorld(plane, vertex));
  if (loop.frame.empty() && gap > 0)
  {
    const double* sides = window.sides;
    const OdGePoint2d &lo = box.minPoint(), &hi = box.maxPoint(), &rlo = reach.minPoint(), &rhi = reach.maxPoint();
    grow[Window::kLeft] = lo.x - gap <= sides[Window::kLeft] && sides[Window::kLeft] > rlo.x;
    grow[Window::kBottom] = lo.y - gap <= sides[Window::kBottom] && sides[Window::kBottom] > rlo.y;
    grow[Window::kRight] = hi.x + gap >= sides[Window::kRight] && sides[Window::kRight] < rhi.x;
    grow[Window::kTop] = hi.y + gap >= sides[Window::kTop] && sides[Window::kTop] < rhi.y;
  }
  // Every side the area reaches grows and the rest close in; but an area
  // that reaches all four is most often open through streets between closed
  // parts: there only the side with least drawing beyond it grows, and the
  // way out is found so without the whole drawing read.
  const double beyond[4] = {window.sides[Window::kLeft] - reach.minPoint().x,
                            window.sides[Window::kBottom] - reach.minPoint().y,
                            reach.maxPoint().x - window.sides[Window::kRight],
                            reach.maxPoint().y - window.sides[Window::kTop]};
  int side = -1;
  for (int k = 0; k < 4; ++k)
    if (grow[k] && (side < 0 || beyond[k] < beyond[side]))
      side = k;
  if (side < 0)
    return Verdict::kFound;
  if (hug)
  {
    const OdGePoint2d &lo = box.minPoint(), &hi = box.maxPoint();
    window.hug(box, gap + kHugMargin * std::max(hi.x - lo.x, hi.y - lo.y), grow);
  }
  const bool all = std::count(grow, grow + 4, true) == 4;
  for (int k = 0; k < 4; ++k)
    if (grow[k] && (k == side || !all))
      window.grow(k);
  return Verdict::kGrow;
}

// The window's frame as spans in the plane.
std::vector<CKrBoundarySpan> frameOf(const Window& window, const OdGeMatrix3d& worldToPlane)
{
  std::vector<CKrBoundarySpan> frame(4);
  for (int k = 0; k < 4; ++k)
  {
    const OdGePoint3d a = worldToPlane * OdGePoint3d(window.corner(k).x, window.corner(k).y, 0.0);
    const OdGePoint3d b = worldToPlane * OdGePoint3d(window.corner((k + 1) % 4).x, window.corner((k + 1) % 4).y, 0.0);
    frame[k].a = OdGePoint2d(a.x, a.y);
    frame[k].b = OdGePoint2d(b.x, b.y);
    frame[k].source = kKrFrameSource;
  }
  return frame;
}

// Whether the plane's 2D coordinates are those of world X and Y turned and
// moved (its normal along world Z): then a window in X and Y is one in it.
bool planeAlongWorld(const OdGeMatrix3d& plane)
{
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  normal.transformBy(plane);
  return std::fabs(normal.x) + std::fabs(normal.y) <= 1e-9 * normal.length();
}

// The loops round the point among the entities of a window that grows from
// the nearest entities, a side at a time where the area found meets its frame,
// until the area lies inside it, or until the area meets the frame outside
// the drawing's entities: then the point lies in no closed area.
bool analyseAround(const CKrEntityIndex* index, const OdDbObjectId& space, const OdGePoint3d& point,
                   const OdGeMatrix3d& plane, const OdGePoint2d& planePoint, double gap, int style, SpanCache& cache,
                   std::vector<CKrTracedLoop>& loops, std::vector<OdDbObjectId>& ids,
                   CKrHatchEngine::Statistics& stats)
{
  OdGePoint2d low, high;
  if (!index->Bounds(space, low, high))
    return false;
  const OdGeMatrix3d worldToPlane = plane.inverse();
  if (!planeAlongWorld(plane))
  {
    index->All(space, ids);
    stats.windows = 1;
    return analyse(ids, cache, worldToPlane, planePoint, gap, style, loops, stats.edges);
  }
  const double size = std::max({1.0, std::fabs(low.x), std::fabs(low.y), std::fabs(high.x), std::fabs(high.y)});
  const OdGeVector2d margin(gap + 1e-6 * size, gap + 1e-6 * size);
  const OdGeExtents2d reach(low - margin, high + margin);
  const OdGePoint2d at(point.x, point.y);
  // Beside every entity's box nothing can close round the point.
  if (!reach.contains(at))
    return false;
  const double first = firstReach(*index, space, at, 1e-6 * size);
  Window window{at, {at.x - first, at.y - first, at.x + first, at.y + first}};
  double planeSize = 1.0;
  for (const OdGePoint2d& corner : {reach.minPoint(), reach.maxPoint(), OdGePoint2d(reach.minPoint().x, reach.maxPoint().y),
                                    OdGePoint2d(reach.maxPoint().x, reach.minPoint().y)})
  {
    const OdGePoint3d p = worldToPlane * OdGePoint3d(corner.x, corner.y, 0.0);
    planeSize = std::max({planeSize, std::fabs(p.x), std::fabs(p.y)});
  }
  std::unique_ptr<GrowingAnalysis> growing(gap > 0 ? nullptr : new GrowingAnalysis(style, planeSize));
  for (;;)
  {
    ids.clear();
    index->Query(space, window.corner(0), window.corner(2), ids);
    ++stats.windows;
    stats.windowLow = window.corner(0);
    stats.windowHigh = window.corner(2);
    const bool closed =
        growing ? growing->analyse(ids, cache, worldToPlane, planePoint, loops, stats.edges, frameOf(window, worldToPlane),
                                   OdGeExtents2d(window.corner(0), window.corner(2)), reach)
                : analyse(ids, cache, worldToPlane, planePoint, gap, style, loops, stats.edges,
                          frameOf(window, worldToPlane));
    if (!closed)
    {
      // A side along an entity (touching a circle) can leave the graph
      // without the point's face: the sides move on until they lie beyond
      // every entity.
      bool moved = false;
      for (int side = 0; side < 4; ++side)
        if (side < 2 ? window.sides[side] > (side ? reach.minPoint().y : reach.minPoint().x)
                     : window.sides[side] < (side == 3 ? reach.maxPoint().y : reach.maxPoint().x))
          window.grow(side), moved = true;
      if (!moved)
        return false;
      continue;
    }
    const Verdict verdict = judge(loops.front(), plane, reach, gap, stats.windows < kHuggingWindows, window);
    if (verdict != Verdict::kGrow)
      return verdict == Verdict::kFound;
  }
}

void fillData(const std::vector<CKrTracedLoop>& loops, const SpanCache& cache, CKrBoundaryData& data)
{
  for (const CKrTracedLoop& loop : loops)
  {
    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    OdDbObjectIdArray ids;
    for (size_t i = 0; i < loop.vertices.size(); ++i)
    {
      vertices.push_back(loop.vertices[i]);
      bulges.push_back(loop.bulges[i]);
    }
    for (int source : loop.sources)
      ids.push_back(cache.sources[source]);
    data.AddPolylineLoop(vertices, bulges, ids);
  }
}
} // namespace

bool CKrHatchEngine::CalculateBoundaryData(OdDbDatabase* database, const OdDbObjectId& space,
                                           const OdGePoint3d& point, const OdDbObjectIdArray& boundarySet,
                                           const OdGeMatrix3d& plane, IslandStyle style, double gapTolerance,
                                           CKrBoundaryData& data, Statistics* statistics)
{
  data.Clear();
  Statistics local;
  Statistics& stats = statistics ? *statistics : local;
  stats = Statistics();
  if (!database)
    return false;
  const OdGeMatrix3d worldToPlane = plane.inverse();
  const OdGePoint3d inPlane = worldToPlane * point;
  const OdGePoint2d planePoint(inPlane.x, inPlane.y);
  SpanCache cache;
  std::vector<CKrTracedLoop> loops;
  std::vector<OdDbObjectId> ids;
  bool found = false;
  if (!boundarySet.isEmpty())
  {
    ids.assign(boundarySet.begin(), boundarySet.end());
    stats.windows = 1;
    found = analyse(ids, cache, worldToPlane, planePoint, gapTolerance, style, loops, stats.edges);
  }
  else
    found = analyseAround(CKrEntityIndex::Of(database), space, point, plane, planePoint, gapTolerance, style, cache,
                          loops, ids, stats);
  stats.entitiesRead = cache.read;
  if (found)
  {
    fillData(loops, cache, data);
    if (style != kIgnore)
      addTextIslands(ids, loops, worldToPlane, data);
  }
  return found;
}

bool CKrHatchEngine::CalculateBoundaryData(CKrDocument* document, const OdGePoint3d& point,
                                           const OdDbObjectIdArray& boundarySet, const OdGeMatrix3d& plane,
                                           bool detectIslands, double gapTolerance, CKrBoundaryData& data)
{
  OdDbDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
  if (!database)
    return false;
  OdDbObjectId space = database->getActiveLayoutBTRId();
  if (space.isNull())
    space = database->getModelSpaceId();
  return CalculateBoundaryData(database, space, point, boundarySet, plane, detectIslands ? kNormal : kIgnore,
                               gapTolerance, data);
}

std::vector<OdArray<OdGeCurve2d*>> CKrHatchEngine::createEdgesArraysForBlkRef(const OdDbEntity* entity,
                                                                               const OdGeMatrix3d& worldToPlane)
{
  std::vector<OdArray<OdGeCurve2d*>> arrays;
  std::vector<CKrBoundarySpan> spans;
  if (!entity || !KrAppendBoundarySpans(entity, worldToPlane, 0, spans))
    return arrays;
  // Every closed area of the entity's own spans: the outer boundary of
  // each of its parts.
  CKrBoundaryGraph graph(0.0, kNormal);
  graph.Build(spans);
  for (const CKrTracedLoop& loop : graph.OuterBoundaries())
  {
    OdArray<OdGeCurve2d*> curves;
    const size_t n = loop.vertices.size();
    for (size_t i = 0; i < n; ++i)
    {
      const OdGePoint2d &a = loop.vertices[i], &b = loop.vertices[(i + 1) % n];
      if (std::fabs(loop.bulges[i]) < 1e-12)
        curves.push_back(new OdGeLineSeg2d(a, b));
      else
      {
        CKrBoundarySpan span;
        span.a = a;
        span.b = b;
        span.bulge = loop.bulges[i];
        curves.push_back(new OdGeCircArc2d(a, KrBoundaryCurves::pointAt(span, 0.5), b));
      }
    }
    arrays.push_back(curves);
  }
  return arrays;
}
