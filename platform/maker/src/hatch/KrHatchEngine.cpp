#include <maker/KrHatchEngine.h>

#include "KrBoundaryCurves.h"
#include "KrBoundaryGraph.h"
#include "KrBoundarySpans.h"

#include <maker/KrEntityIndex.h>

#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>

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

namespace
{
const double kGrowth = 4.0;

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

// The loops found with the given entities; false when the point lies in no
// closed area of them.
bool analyse(const std::vector<OdDbObjectId>& ids, SpanCache& cache, const OdGeMatrix3d& worldToPlane,
             const OdGePoint2d& point, double gap, int style, std::vector<CKrTracedLoop>& loops, int& edges)
{
  std::vector<CKrBoundarySpan> spans;
  for (const OdDbObjectId& id : ids)
    cache.add(id, worldToPlane, spans);
  CKrBoundaryGraph graph(gap, style);
  graph.Build(spans);
  edges = graph.NumEdges();
  return graph.FindLoops(point, loops);
}

// The box (world X and Y) of the outer loop.
OdGeExtents2d worldBox(const CKrTracedLoop& loop, const OdGeMatrix3d& plane)
{
  OdGeExtents2d box;
  for (const OdGePoint2d& vertex : loop.vertices)
  {
    const OdGePoint3d world = plane * OdGePoint3d(vertex.x, vertex.y, 0.0);
    box.addPoint(OdGePoint2d(world.x, world.y));
  }
  return box;
}

// How far the first window reaches: round the entities nearest the point.
double firstReach(const CKrEntityIndex& index, const OdDbObjectId& space, const OdGePoint2d& point)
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

// Texts inside the area, outside its islands, are islands of their box.
void addTextIslands(const std::vector<OdDbObjectId>& ids, const std::vector<CKrTracedLoop>& loops,
                    const OdGeMatrix3d& worldToPlane, CKrBoundaryData& data)
{
  for (const OdDbObjectId& id : ids)
  {
    OdDbEntityPtr entity = OdDbEntity::cast(id.openObject());
    OdGeExtents3d extents;
    if (entity.isNull() || !(OdDbText::cast(entity).get() || OdDbMText::cast(entity).get()) ||
        entity->getGeomExtents(extents) != eOk)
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
      inside = inside && CKrBoundaryGraph::Contains(loops.front(), corner);
      for (size_t island = 1; island < loops.size() && inside; ++island)
        inside = !CKrBoundaryGraph::Contains(loops[island], corner);
    }
    if (inside)
      data.AddPolylineLoop(corners, OdGeDoubleArray{0, 0, 0, 0}, OdDbObjectIdArray{id}, true);
  }
}

// Whether the ray the analysis casts from the point meets any span of the
// space: without one the point lies in no closed area.
bool rayMeetsAnything(const CKrEntityIndex& index, const OdDbObjectId& space, const OdGeExtents2d& bounds,
                      const OdGePoint3d& point, const OdGeMatrix3d& plane, const OdGePoint2d& planePoint,
                      SpanCache& cache)
{
  const OdGePoint2d at(point.x, point.y);
  const double reach = bounds.minPoint().distanceTo(bounds.maxPoint()) + at.distanceTo(bounds.minPoint()) +
                       at.distanceTo(bounds.maxPoint());
  const OdGeVector2d ray = CKrBoundaryGraph::RayDirection();
  const OdGePoint3d end = plane * OdGePoint3d(planePoint.x + ray.x * reach, planePoint.y + ray.y * reach, 0.0);
  std::vector<OdDbObjectId> ids;
  index.Query(space, at, OdGePoint2d(end.x, end.y), ids);
  std::vector<CKrBoundarySpan> spans;
  for (const OdDbObjectId& id : ids)
    cache.add(id, plane.inverse(), spans);
  return CKrBoundaryGraph::RayMeets(spans, planePoint);
}

// The loops round the point among the entities of a window that grows from
// the nearest entities until the area found lies inside it, or until it
// holds the whole space.
bool analyseAround(const CKrEntityIndex* index, const OdDbObjectId& space, const OdGePoint3d& point,
                   const OdGeMatrix3d& plane, const OdGePoint2d& planePoint, double gap, int style, SpanCache& cache,
                   std::vector<CKrTracedLoop>& loops, std::vector<OdDbObjectId>& ids,
                   CKrHatchEngine::Statistics& stats)
{
  OdGePoint2d low, high;
  if (!index->Bounds(space, low, high))
    return false;
  const OdGeExtents2d bounds(low, high);
  const OdGeMatrix3d worldToPlane = plane.inverse();
  bool rayChecked = false;
  const OdGePoint2d at(point.x, point.y);
  for (double reach = firstReach(*index, space, at); reach > 0; reach *= kGrowth)
  {
    ids.clear();
    const OdGeVector2d half(reach, reach);
    index->Query(space, at - half, at + half, ids);
    ++stats.windows;
    const OdGeExtents2d window(at - half, at + half);
    const bool everything = window.contains(bounds.minPoint()) && window.contains(bounds.maxPoint());
    if (analyse(ids, cache, worldToPlane, planePoint, gap, style, loops, stats.edges))
    {
      // Whatever could cut the area or lie in it meets the window when the
      // area's box lies inside it.
      const OdGeExtents2d box = worldBox(loops.front(), plane);
      const OdGeExtents2d inner(at - half + OdGeVector2d(gap, gap), at + half - OdGeVector2d(gap, gap));
      if (everything || (inner.contains(box.minPoint()) && inner.contains(box.maxPoint())))
        return true;
    }
    if (everything)
      return false;
    // Before the window grows past its first entities: a point whose ray
    // meets nothing lies in no closed area, however far the window grew.
    if (!rayChecked && !rayMeetsAnything(*index, space, bounds, point, plane, planePoint, cache))
      return false;
    rayChecked = true;
  }
  return false;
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
