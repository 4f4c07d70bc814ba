/*
 * Turns loose spans into a planar graph and walks its faces to find the loop round a point, with
 * its islands, or the outline of each connected group. Build does this in one go; Begin followed
 * by Grow calls adds spans step by step and cuts again only the pieces affected, and of the two
 * only Build bridges gaps. Edge e is walked as two half-edges, 2e from its start and 2e+1 back,
 * and each node's star lists the half-edges leaving it. The searches rely on stars sorted by
 * angle, pruned flags and component labels, so they come after Build or Grow.
 */
#include "KrBoundaryGraph.h"

#include "KrBoundaryCurves.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <functional>
#include <set>
#include <unordered_set>
#include <numeric>

using namespace KrBoundaryCurves;

namespace
{
// Positive when v points to the left of u.
double crossOf(const OdGeVector2d& u, const OdGeVector2d& v) { return u.x * v.y - u.y * v.x; }

// Cells left of or below the origin have negative indexes: packed as unsigned.
long long cellKey(long long x, long long y)
{
  // The mask keeps y in the low 32 bits. Without it a negative y, whose upper bits are all set,
  // would flip the bits that hold x.
  return static_cast<long long>((static_cast<unsigned long long>(x) << 32) ^ (static_cast<unsigned long long>(y) & 0xffffffffULL));
}

// The extents of a span (its ends and the axis points it passes).
void addSpanExtents(const CKrBoundarySpan& span, const Arc& arc, OdGeExtents2d& box)
{
  box.addPoint(span.a);
  box.addPoint(span.b);
  // An arc can reach beyond its ends: the half circle from (1,0) to (-1,0) with bulge 1 rises to
  // (0,1) at t = 0.5, and its ends alone would give a flat box.
  if (isStraight(span.bulge))
    return;
  std::vector<double> params;
  quadrantParams(span, arc, params);
  for (double t : params)
    box.addPoint(pointAt(span, arc, t));
}

// A span's box widened by the tolerance, and the range of grid cells it fills.
struct SpanBox
{
  double lo[2], hi[2];
  long long cells[4]; // x0, y0, x1, y1
  // Set when the box fills more than 64 cells; such a span is left out of the grid.
  bool big;
};

bool boxesMeet(const SpanBox& a, const SpanBox& b)
{
  // The comparisons are inclusive, so boxes that only touch count as meeting.
  return a.lo[0] <= b.hi[0] && b.lo[0] <= a.hi[0] && a.lo[1] <= b.hi[1] && b.lo[1] <= a.hi[1];
}

// Spans whose boxes overlap, found through a grid of cells about twice the
// mean span; spans that would fill too many cells are tried against all. A
// pair of the grid is taken in one cell only: the one holding the lower left
// corner of where their boxes overlap.
std::vector<std::pair<int, int>> overlappingPairs(const std::vector<CKrBoundarySpan>& spans,
                                                  const std::vector<Arc>& arcs, double tol)
{
  const size_t n = spans.size();
  std::vector<SpanBox> boxes(n);
  double mean = 0.0;
  for (size_t i = 0; i < n; ++i)
  {
    OdGeExtents2d box;
    addSpanExtents(spans[i], arcs[i], box);
    // Widened by half the tolerance each, two boxes overlap where boxesMeet
    // with the tolerance finds them meeting.
    boxes[i] = {{box.minPoint().x - tol / 2, box.minPoint().y - tol / 2},
                {box.maxPoint().x + tol / 2, box.maxPoint().y + tol / 2}, {0, 0, 0, 0}, false};
    mean += std::max(box.maxPoint().x - box.minPoint().x, box.maxPoint().y - box.minPoint().y);
  }
  // Spans whose larger sides are 1, 1 and 4 have a mean of 2 and so get cells of 4. The lower
  // bound keeps the cell above zero when there are no spans or they are tiny, as cellOf divides by
  // it.
  const double cell = std::max(2.0 * mean / std::max<size_t>(1, n), 1e3 * tol + 1e-12);
  auto cellOf = [cell](double v) { return (long long)std::floor(v / cell); };
  std::vector<std::pair<long long, int>> filled;
  filled.reserve(4 * n);
  std::vector<int> big;
  for (size_t i = 0; i < n; ++i)
  {
    SpanBox& box = boxes[i];
    box.cells[0] = cellOf(box.lo[0]), box.cells[1] = cellOf(box.lo[1]);
    box.cells[2] = cellOf(box.hi[0]), box.cells[3] = cellOf(box.hi[1]);
    // A box of 8 by 8 cells still goes into the grid; one of 9 by 8 counts as big.
    box.big = (box.cells[2] - box.cells[0] + 1) * (box.cells[3] - box.cells[1] + 1) > 64;
    if (box.big)
    {
      big.push_back(int(i));
      continue;
    }
    for (long long x = box.cells[0]; x <= box.cells[2]; ++x)
      for (long long y = box.cells[1]; y <= box.cells[3]; ++y)
        filled.emplace_back(cellKey(x, y), int(i));
  }
  // Sorting brings the entries of a cell together and, within it, puts span indexes in rising
  // order, so each pair comes out with its lower index first.
  std::sort(filled.begin(), filled.end());
  std::vector<std::pair<int, int>> pairs;
  for (size_t first = 0, last = 0; first < filled.size(); first = last)
  {
    while (last < filled.size() && filled[last].first == filled[first].first)
      ++last;
    for (size_t a = first; a < last; ++a)
      for (size_t b = a + 1; b < last; ++b)
      {
        // With cells of 2, boxes from x = 0 to 5 and from x = 3 to 8 in the same row share cells 1
        // and 2. Their overlap starts at x = 3, in cell 1, so the pair is taken there and passed
        // over in cell 2.
        const SpanBox &p = boxes[filled[a].second], &q = boxes[filled[b].second];
        if (boxesMeet(p, q) &&
            cellKey(cellOf(std::max(p.lo[0], q.lo[0])), cellOf(std::max(p.lo[1], q.lo[1]))) == filled[a].first)
          pairs.emplace_back(filled[a].second, filled[b].second);
      }
  }
  // A pair of two big spans turns up from both sides and is taken only from the lower index; a big
  // span and a gridded one meet only here, from the big one's side.
  for (int i : big)
    for (size_t j = 0; j < n; ++j)
      if (int(j) != i && (!boxes[j].big || int(j) > i) && boxesMeet(boxes[i], boxes[j]))
        pairs.emplace_back(std::min(i, int(j)), std::max(i, int(j)));
  return pairs;
}
} // namespace

// A negative gap becomes 0, which turns gap closing off. Island style 2 gives no islands, 1 only
// those not inside another island, and other values give them all.
CKrBoundaryGraph::CKrBoundaryGraph(double gapTolerance, int islandStyle)
    : m_gap(std::max(0.0, gapTolerance)), m_style(islandStyle)
{
}

// Expects an empty graph, since nodes and edges are appended and nothing is cleared. The steps
// depend on each other: gaps are looked for at the open ends that splitting leaves, pruning must
// see the bridges or it would peel off spans they connect, and the components are joined only
// through spans that survive pruning.
void CKrBoundaryGraph::Build(const std::vector<CKrBoundarySpan>& spans)
{
  OdGeExtents2d all;
  for (const CKrBoundarySpan& span : spans)
  {
    all.addPoint(span.a);
    all.addPoint(span.b);
  }
  // The tolerance follows the largest coordinate, not the width of the drawing, because the
  // rounding error of a double grows with distance from the origin. Coordinates up to 500000 give
  // a tolerance of 0.0005, and below 1 it stays at 1e-9.
  double size = 1.0;
  if (all.isValidExtents())
    size = std::max({1.0, std::fabs(all.minPoint().x), std::fabs(all.minPoint().y), std::fabs(all.maxPoint().x),
                     std::fabs(all.maxPoint().y)});
  m_tol = 1e-9 * size;
  // At least 8 tolerances wide, so the merge distance of 2 tolerances reaches into few cells, and
  // at least the gap wide, so that nearestNode finds what lies within the gap in the 3 by 3 cells
  // round a node.
  m_cell = std::max(8 * m_tol, m_gap);
  m_cells.reserve(2 * spans.size());
  m_nextInCell.reserve(2 * spans.size());
  m_nodes.reserve(2 * spans.size());
  m_stars.reserve(2 * spans.size());
  m_edges.reserve(2 * spans.size());
  splitSpans(spans);
  closeGaps();
  pruneDangling();
  orderStars();
  labelComponents();
}

// Gives the index of a node within 2 tolerances of the point, the first one met and not
// necessarily the nearest, or makes a new node there. Span ends that differ only by rounding are
// joined this way.
int CKrBoundaryGraph::nodeAt(const OdGePoint2d& point)
{
  // Only the cells within the merge distance of the point can hold its node.
  const double reach = 2 * m_tol;
  auto cell = [this](double v) { return (long long)std::floor(v / m_cell); };
  const long long x0 = cell(point.x - reach), x1 = cell(point.x + reach);
  const long long y0 = cell(point.y - reach), y1 = cell(point.y + reach);
  for (long long x = x0; x <= x1; ++x)
    for (long long y = y0; y <= y1; ++y)
    {
      auto found = m_cells.find(cellKey(x, y));
      if (found == m_cells.end())
        continue;
      // The nodes of a cell form a chain: m_cells holds its first and last node, m_nextInCell the
      // link from each node to the following one, with -1 at the end.
      for (int node = found->second.first; node >= 0; node = m_nextInCell[node])
        if ((m_nodes[node] - point).lengthSqrd() <= reach * reach)
          return node;
    }
  const long long cx = (long long)std::floor(point.x / m_cell), cy = (long long)std::floor(point.y / m_cell);
  // m_nodes, m_stars and m_nextInCell share one index and must grow together.
  m_nodes.push_back(point);
  m_stars.emplace_back();
  const int node = int(m_nodes.size()) - 1;
  m_nextInCell.push_back(-1);
  // When the cell already has a chain, emplace inserts nothing and returns the existing entry; the
  // node is then linked after the chain's last one and becomes the last itself.
  auto entry = m_cells.emplace(cellKey(cx, cy), std::make_pair(node, node));
  if (!entry.second)
    m_nextInCell[entry.first->second.second] = node, entry.first->second.second = node;
  return node;
}

void CKrBoundaryGraph::addEdge(const OdGePoint2d& a, const OdGePoint2d& b, double bulge, int source)
{
  const int from = nodeAt(a);
  addEdge(from, nodeAt(b), bulge, source);
}

void CKrBoundaryGraph::addEdge(int from, int to, double bulge, int source)
{
  // A piece whose ends merged into one node has no length left to walk.
  if (from == to)
    return;
  // A span drawn twice is one edge.
  for (int half : m_stars[from])
  {
    // An odd half-edge runs backwards, so it ends at the edge's start and its bulge changes sign.
    // With an edge from A to B of bulge 0.5 present, adding B to A with bulge -0.5 is recognised
    // as the same edge. Dead edges don't count, so a piece can be made again after its old edges
    // are retired.
    const Edge& edge = m_edges[half / 2];
    const int other = half % 2 ? edge.from : edge.to;
    const double own = half % 2 ? -edge.bulge : edge.bulge;
    if (edge.alive && other == to && std::fabs(own - bulge) < 1e-9)
      return;
  }
  m_edges.push_back({from, to, bulge, source, true, false});
  // The two half-edges differ only in their lowest bit: half / 2 gives the edge and half ^ 1 the
  // opposite direction.
  const int e = int(m_edges.size()) - 1;
  m_stars[from].push_back(2 * e);
  m_stars[to].push_back(2 * e + 1);
}

void CKrBoundaryGraph::splitSpans(const std::vector<CKrBoundarySpan>& spans)
{
  std::vector<std::vector<double>> cuts(spans.size());
  std::vector<Arc> arcs(spans.size());
  for (size_t i = 0; i < spans.size(); ++i)
  {
    arcs[i] = arcOfSpan(spans[i]);
    // Each list starts with both ends of the span and, for an arc, the points where it passes an
    // axis direction. Those cuts are kept as nodes because outerBoundaryFrom and the boxes of
    // traced loops depend on them.
    cuts[i] = {0.0, 1.0};
    quadrantParams(spans[i], arcs[i], cuts[i]);
  }
  std::vector<std::pair<double, double>> params;
  for (const std::pair<int, int>& pair : overlappingPairs(spans, arcs, m_tol + m_gap))
  {
    params.clear();
    intersect(spans[pair.first], arcs[pair.first], spans[pair.second], arcs[pair.second], m_tol, params);
    for (const std::pair<double, double>& t : params)
    {
      cuts[pair.first].push_back(t.first);
      cuts[pair.second].push_back(t.second);
    }
  }
  for (size_t i = 0; i < spans.size(); ++i)
  {
    // Crossings were appended in the order the pairs came up, while addPieces needs rising
    // parameters.
    std::sort(cuts[i].begin(), cuts[i].end());
    addPieces(spans[i], arcs[i], cuts[i], nullptr);
  }
}

// The edges of a span cut at the sorted parameters (from 0 to 1), cuts
// closer than the tolerance to the last one kept passed; the new edges'
// indexes are added to made when given.
void CKrBoundaryGraph::addPieces(const CKrBoundarySpan& span, const Arc& arc, const std::vector<double>& t,
                                 std::vector<int>* made)
{
  const double sweep = isStraight(span.bulge) ? 0.0 : 4.0 * std::atan(span.bulge);
  OdGePoint2d from = span.a;
  int fromNode = nodeAt(from);
  double fromT = 0.0;
  for (size_t k = 1; k < t.size(); ++k)
  {
    const OdGePoint2d to = pointAt(span, arc, t[k]);
    // The end of the span is never passed over, or the last piece would be missing. If 1 occurs
    // twice, the second piece starts and ends at the same node and addEdge drops it.
    if (to.distSqrdTo(from) <= 4 * m_tol * m_tol && t[k] < 1.0)
      continue;
    // A piece gets its share of the included angle: a half circle has bulge 1 and a sweep of pi,
    // and cut at t = 0.5 each piece gets tan(pi/8), about 0.414.
    const double bulge = sweep == 0.0 ? 0.0 : std::tan(sweep * (t[k] - fromT) / 4.0);
    const int toNode = nodeAt(t[k] >= 1.0 ? span.b : to);
    // addEdge may drop the piece as a duplicate or as empty, so only a grown edge list shows that
    // a new edge was made.
    const size_t before = m_edges.size();
    addEdge(fromNode, toNode, bulge, span.source);
    if (made && m_edges.size() > before)
      made->push_back(int(before));
    from = to;
    fromNode = toNode;
    fromT = t[k];
  }
}

namespace
{
// The span of a half-edge, walked from its start.
CKrBoundarySpan halfSpan(const OdGePoint2d& from, const OdGePoint2d& to, double bulge, bool reversed)
{
  CKrBoundarySpan span;
  span.a = reversed ? to : from;
  span.b = reversed ? from : to;
  span.bulge = reversed ? -bulge : bulge;
  return span;
}

// The angle a half-edge leaves its node at, and a second angle (towards a
// point a little along it) that tells apart spans leaving on one tangent,
// found only when two of a node's spans need it.
struct Leaving
{
  CKrBoundarySpan span;
  double angle;
  double along;
  int half;

  Leaving(const CKrBoundarySpan& s, int h) : span(s), along(std::nan("")), half(h)
  {
    // An arc leaves its start turned from its chord by half its sweep.
    angle = std::atan2(span.b.y - span.a.y, span.b.x - span.a.x);
    // For the half circle from (1,0) to (-1,0) with bulge 1, the chord points at pi and half the
    // sweep is pi/2, so the arc leaves at pi/2, straight up. The result is then wrapped into the
    // range from -pi to pi that atan2 gives, so that arcs and straight spans compare directly.
    if (!isStraight(span.bulge))
    {
      angle -= 2.0 * std::atan(span.bulge);
      angle = angle > kPi ? angle - 2 * kPi : angle <= -kPi ? angle + 2 * kPi : angle;
    }
  }
  // Two arcs of different bulge may leave on one tangent and part only further on, where this
  // angle differs. NaN marks it as not yet found, and the result is kept because sorting may ask
  // again.
  double second()
  {
    if (std::isnan(along))
    {
      const OdGePoint2d near = pointAt(span, 1e-4);
      along = std::atan2(near.y - span.a.y, near.x - span.a.x);
    }
    return along;
  }
};

// A unit vector tilted slightly from the x axis, so the ray doesn't run along horizontal spans or
// through corners that are exactly level with the point.
const OdGeVector2d kRay(std::cos(0.0123), std::sin(0.0123));
} // namespace

int CKrBoundaryGraph::aliveDegree(int node) const
{
  int degree = 0;
  for (int half : m_stars[node])
    degree += m_edges[half / 2].alive ? 1 : 0;
  return degree;
}

// The end's own neighbour is left out, otherwise a span shorter than the gap would be closed onto
// itself. Nodes on the frame are passed as well, and -1 means that nothing lies within the gap.
int CKrBoundaryGraph::nearestNode(int node, int neighbour) const
{
  const OdGePoint2d& p = m_nodes[node];
  const long long cx = (long long)std::floor(p.x / m_cell), cy = (long long)std::floor(p.y / m_cell);
  int best = -1;
  double bestDistance = m_gap;
  for (long long dx = -1; dx <= 1; ++dx)
    for (long long dy = -1; dy <= 1; ++dy)
    {
      auto found = m_cells.find(cellKey(cx + dx, cy + dy));
      if (found == m_cells.end())
        continue;
      for (int other = found->second.first; other >= 0; other = m_nextInCell[other])
      {
        const double distance = m_nodes[other].distanceTo(p);
        if (other != node && other != neighbour && distance <= bestDistance && !onFrame(other))
          best = other, bestDistance = distance;
      }
    }
  return best;
}

// The span nearest an open end within the gap tolerance (its parameter
// there), not counting the end's own span; -1 for none.
int CKrBoundaryGraph::nearestEdge(int node, double& param) const
{
  const OdGePoint2d& p = m_nodes[node];
  int best = -1;
  double bestDistance = m_gap;
  for (size_t e = 0; e < m_edges.size(); ++e)
  {
    const Edge& edge = m_edges[e];
    if (!edge.alive || edge.from == node || edge.to == node || edge.source == kKrFrameSource)
      continue;
    const CKrBoundarySpan span = halfSpan(m_nodes[edge.from], m_nodes[edge.to], edge.bulge, false);
    double t = 0;
    // On a straight span the projection is clamped to the ends. On an arc the point is moved along
    // its radius onto the circle and the span is skipped if it lands off the arc; a point exactly
    // at the centre has no such direction.
    if (isStraight(span.bulge))
      t = std::min(1.0, std::max(0.0, paramOf(span, p)));
    else
    {
      const Arc arc = arcOf(span.a, span.b, span.bulge);
      const double d = p.distanceTo(arc.centre);
      if (d <= 0)
        continue;
      t = arcParam(arc, OdGePoint2d(arc.centre.x + (p.x - arc.centre.x) * arc.radius / d,
                                     arc.centre.y + (p.y - arc.centre.y) * arc.radius / d));
      if (t < 0 || t > 1)
        continue;
    }
    const double distance = pointAt(span, t).distanceTo(p);
    if (distance <= bestDistance)
      best = int(e), bestDistance = distance, param = t;
  }
  return best;
}

void CKrBoundaryGraph::closeGaps()
{
  if (m_gap <= 0)
    return;
  // Counted before bridging, so nodes created by cuts below are not visited.
  const int count = int(m_nodes.size());
  for (int node = 0; node < count; ++node)
  {
    // The degree is read afresh for each node: once end A is bridged to end B, B has two edges and
    // isn't bridged a second time.
    if (aliveDegree(node) != 1)
      continue;
    int own = -1;
    for (int half : m_stars[node])
      if (m_edges[half / 2].alive)
        own = half / 2;
    const int neighbour = m_edges[own].from == node ? m_edges[own].to : m_edges[own].from;
    const int partner = nearestNode(node, neighbour);
    if (partner >= 0)
    {
      // A bridge carries source -1, which trace leaves out of the loop's sources.
      addEdge(m_nodes[node], m_nodes[partner], 0.0, -1);
      continue;
    }
    // An end short of a span: the span is cut there and the gap bridged.
    double t = 0;
    const int target = nearestEdge(node, t);
    if (target < 0)
      continue;
    // Copied, not referenced, because the addEdge calls below can reallocate m_edges.
    const Edge edge = m_edges[target];
    const CKrBoundarySpan span = halfSpan(m_nodes[edge.from], m_nodes[edge.to], edge.bulge, false);
    const OdGePoint2d cut = pointAt(span, t);
    const double sweep = isStraight(edge.bulge) ? 0.0 : 4.0 * std::atan(edge.bulge);
    // Near an end of the span no cut is needed: the bridge joins the node already there. Otherwise
    // the old edge is retired and two pieces replace it, which for a half circle cut at t = 0.25
    // have bulges tan(pi/16) and tan(3*pi/16), about 0.199 and 0.668.
    if (cut.distanceTo(span.a) > 2 * m_tol && cut.distanceTo(span.b) > 2 * m_tol)
    {
      m_edges[target].alive = false;
      addEdge(span.a, cut, sweep == 0.0 ? 0.0 : std::tan(sweep * t / 4.0), edge.source);
      addEdge(cut, span.b, sweep == 0.0 ? 0.0 : std::tan(sweep * (1.0 - t) / 4.0), edge.source);
    }
    addEdge(m_nodes[node], cut, 0.0, -1);
  }
}

// Peels off spans with a free end until none is left, as they can't bound an area. With a tail
// C-D-E on the triangle A-B-C, E goes first, which frees D; C then drops from 3 to 2 and the
// peeling stops. A span linking two closed shapes stays, since neither of its ends is free.
void CKrBoundaryGraph::pruneDangling()
{
  // The flags are cleared first because Grow runs this again and a new span may have closed a
  // former dead end.
  for (Edge& edge : m_edges)
    edge.pruned = false;
  std::vector<int> degree(m_nodes.size(), 0);
  for (size_t node = 0; node < m_nodes.size(); ++node)
    degree[node] = aliveDegree(int(node));
  std::deque<int> queue;
  for (size_t node = 0; node < m_nodes.size(); ++node)
    if (degree[node] == 1)
      queue.push_back(int(node));
  while (!queue.empty())
  {
    const int node = queue.front();
    queue.pop_front();
    // A node's degree can fall to 0 while it waits: both ends of a lone span are queued, and
    // handling the first uses up the span.
    if (degree[node] != 1)
      continue;
    for (int half : m_stars[node])
    {
      Edge& edge = m_edges[half / 2];
      if (!edge.alive || edge.pruned)
        continue;
      edge.pruned = true;
      degree[node] = 0;
      const int other = edge.from == node ? edge.to : edge.from;
      if (--degree[other] == 1)
        queue.push_back(other);
      // A node of degree 1 has just one span left to prune, so the search ends here.
      break;
    }
  }
}

void CKrBoundaryGraph::orderStars()
{
  for (size_t node = 0; node < m_nodes.size(); ++node)
    orderStar(int(node));
}

// Drops the half-edges of retired edges and sorts the others counter-clockwise by the angle they
// leave at, from -pi to pi. next and outerBoundaryFrom depend on this order.
void CKrBoundaryGraph::orderStar(int node)
{
  std::vector<int>& star = m_stars[node];
  star.erase(std::remove_if(star.begin(), star.end(), [this](int half) { return !m_edges[half / 2].alive; }),
             star.end());
  if (star.size() < 2)
    return;
  static thread_local std::vector<Leaving> keyed;
  keyed.clear();
  for (int half : star)
  {
    const Edge& edge = m_edges[half / 2];
    keyed.emplace_back(halfSpan(m_nodes[edge.from], m_nodes[edge.to], edge.bulge, half % 2), half);
  }
  // Angles within 1e-9 count as one tangent and are told apart by second(), which stores its
  // result; that is why the arguments aren't const.
  std::sort(keyed.begin(), keyed.end(), [](Leaving& l, Leaving& r) {
    if (std::fabs(l.angle - r.angle) > 1e-9)
      return l.angle < r.angle;
    return l.second() < r.second();
  });
  for (size_t i = 0; i < keyed.size(); ++i)
    star[i] = keyed[i].half;
}

// A span kept for building as the window grows: its arc, box and cuts (by
// other spans, and by the frame apart), and the edges made of it.
struct CKrBoundaryGraph::Growth
{
  struct Piece
  {
    CKrBoundarySpan span;
    Arc arc;
    SpanBox box;
    // Cuts made by the frame are held apart so that setFrame can discard them when the frame moves
    // and keep the crossings with other spans.
    std::vector<double> cuts, frameCuts;
    // Indexes into m_edges, valid for good because retired edges stay in the list.
    std::vector<int> edges;
  };
  std::vector<Piece> pieces, frame;
  std::unordered_map<long long, std::vector<int>> grid; // pieces by cell
  // Set from the first spans added and then left alone, as the keys in grid depend on it.
  double cell = 0.0;
  std::vector<int> big; // pieces in too many cells, tried against all
  std::vector<int> framed; // pieces the frame cuts
  std::vector<char> dirty; // nodes whose stars changed
  std::vector<int> dirtyNodes;

  Piece piece(const CKrBoundarySpan& span, double tol) const
  {
    Piece piece;
    piece.span = span;
    piece.arc = arcOfSpan(span);
    OdGeExtents2d box;
    addSpanExtents(span, piece.arc, box);
    // The cells stay zero here, since the cell size may not be known yet; addGrowthSpans fills
    // them in.
    piece.box = {{box.minPoint().x - tol / 2, box.minPoint().y - tol / 2},
                 {box.maxPoint().x + tol / 2, box.maxPoint().y + tol / 2}, {0, 0, 0, 0}, false};
    piece.cuts = {0.0, 1.0};
    quadrantParams(span, piece.arc, piece.cuts);
    return piece;
  }
  long long cellOf(double v) const { return (long long)std::floor(v / cell); }
  // Where two pieces whose boxes meet cross, each crossing's parameter added
  // to the cut list of its piece; answers whether they cross.
  static bool cut(const Piece& p, std::vector<double>& pCuts, const Piece& q, std::vector<double>& qCuts, double tol,
                  std::vector<std::pair<double, double>>& params)
  {
    if (!boxesMeet(p.box, q.box))
      return false;
    params.clear();
    intersect(p.span, p.arc, q.span, q.arc, tol, params);
    for (const std::pair<double, double>& t : params)
      pCuts.push_back(t.first), qCuts.push_back(t.second);
    return !params.empty();
  }
};

// Must come before the first Grow, which uses m_growth. The tolerance is set here from the
// expected size, so it stays the same for spans that arrive later.
void CKrBoundaryGraph::Begin(double size)
{
  m_tol = 1e-9 * std::max(1.0, size);
  m_cell = std::max(8 * m_tol, m_gap);
  m_growth = std::make_shared<Growth>();
}

void CKrBoundaryGraph::dirtyNode(int node)
{
  Growth& g = *m_growth;
  // Makes room for half as many nodes again, so that the list isn't resized for each new node: 100
  // nodes give 166 flags.
  if (g.dirty.size() < m_nodes.size())
    g.dirty.resize(m_nodes.size() + m_nodes.size() / 2 + 16, 0);
  if (!g.dirty[node])
    g.dirty[node] = 1, g.dirtyNodes.push_back(node);
}

// The piece's edges made again from its cuts.
void CKrBoundaryGraph::recut(int index)
{
  // Frame sides are addressed by negative numbers: -1 is side 0, -2 is side 1.
  Growth::Piece& piece = index >= 0 ? m_growth->pieces[index] : m_growth->frame[-1 - index];
  for (int e : piece.edges)
  {
    // The old edges are retired before new ones are made; otherwise addEdge would take an
    // unchanged piece for a duplicate and skip it. The nodes at their ends are noted because their
    // stars still hold the retired half-edges.
    m_edges[e].alive = false;
    dirtyNode(m_edges[e].from);
    dirtyNode(m_edges[e].to);
  }
  piece.edges.clear();
  static thread_local std::vector<double> cuts;
  // piece.cuts supplies the 0 and 1 that addPieces expects at the ends of the list, so the frame's
  // cuts need only be merged in and sorted.
  cuts.assign(piece.cuts.begin(), piece.cuts.end());
  cuts.insert(cuts.end(), piece.frameCuts.begin(), piece.frameCuts.end());
  std::sort(cuts.begin(), cuts.end());
  addPieces(piece.span, piece.arc, cuts, &piece.edges);
  for (int e : piece.edges)
  {
    dirtyNode(m_edges[e].from);
    dirtyNode(m_edges[e].to);
  }
}

// New pieces cut by those already there and by each other; touched, the
// pieces to cut again.
void CKrBoundaryGraph::addGrowthSpans(const std::vector<CKrBoundarySpan>& spans, std::vector<int>& touched)
{
  Growth& g = *m_growth;
  // Pieces below this index were there before the call, those from it on are new.
  const int first = int(g.pieces.size());
  double mean = 0.0;
  for (const CKrBoundarySpan& span : spans)
  {
    g.pieces.push_back(g.piece(span, m_tol + m_gap));
    const SpanBox& box = g.pieces.back().box;
    mean += std::max(box.hi[0] - box.lo[0], box.hi[1] - box.lo[1]);
  }
  if (g.cell <= 0.0 && !spans.empty())
    g.cell = std::max(2.0 * mean / double(spans.size()), 1e3 * m_tol + 1e-12);
  const int count = int(g.pieces.size());
  for (int i = first; i < count; ++i)
  {
    SpanBox& box = g.pieces[i].box;
    box.cells[0] = g.cellOf(box.lo[0]), box.cells[1] = g.cellOf(box.lo[1]);
    box.cells[2] = g.cellOf(box.hi[0]), box.cells[3] = g.cellOf(box.hi[1]);
    box.big = (box.cells[2] - box.cells[0] + 1) * (box.cells[3] - box.cells[1] + 1) > 64;
    if (box.big)
      g.big.push_back(i);
    else
      for (long long x = box.cells[0]; x <= box.cells[2]; ++x)
        for (long long y = box.cells[1]; y <= box.cells[3]; ++y)
          g.grid[cellKey(x, y)].push_back(i);
  }
  std::vector<std::pair<double, double>> params;
  // Adds the crossings of both pieces to their cut lists. Only an older piece is reported here, as
  // the new ones are all reported at the end.
  auto meet = [&](int j, int i) {
    Growth::Piece &p = g.pieces[j], &q = g.pieces[i];
    if (Growth::cut(p, p.cuts, q, q.cuts, m_tol, params) && j < first)
      touched.push_back(j);
  };
  for (int i = first; i < count; ++i)
  {
    const SpanBox& box = g.pieces[i].box;
    // Taking only j below i tries each pair once, from its later piece. Big pieces are covered
    // here, so a big piece i has only the gridded ones left to try below.
    for (int j : g.big)
      if (j < i)
        meet(j, i);
    if (box.big)
    {
      for (int j = 0; j < i; ++j)
        if (!g.pieces[j].box.big)
          meet(j, i);
      continue;
    }
    for (long long x = box.cells[0]; x <= box.cells[2]; ++x)
      for (long long y = box.cells[1]; y <= box.cells[3]; ++y)
      {
        // The lookup can't fail, since piece i was entered in each of these cells above. As in
        // overlappingPairs, a pair is taken only in the cell with the lower left corner of the
        // overlap.
        const auto cellPieces = g.grid.find(cellKey(x, y));
        for (int j : cellPieces->second)
        {
          const SpanBox& other = g.pieces[j].box;
          if (j < i && !other.big && g.cellOf(std::max(box.lo[0], other.lo[0])) == x &&
              g.cellOf(std::max(box.lo[1], other.lo[1])) == y)
            meet(j, i);
        }
      }
  }
  // A new piece needs its edges made even if nothing crosses it.
  for (int i = first; i < count; ++i)
    touched.push_back(i);
}

// The frame's sides in place of the last ones: the pieces they cut (now or
// before) are to be cut again.
void CKrBoundaryGraph::setFrame(const std::vector<CKrBoundarySpan>& frame, std::vector<int>& touched)
{
  Growth& g = *m_growth;
  // Done before the sides are cleared, as their edge lists are the only record of which edges to
  // retire.
  for (Growth::Piece& side : g.frame)
    for (int e : side.edges)
    {
      m_edges[e].alive = false;
      dirtyNode(m_edges[e].from);
      dirtyNode(m_edges[e].to);
    }
  // Pieces cut by the former frame lose those cuts and must be made again, even if the new frame
  // misses them.
  for (int i : g.framed)
  {
    g.pieces[i].frameCuts.clear();
    touched.push_back(i);
  }
  g.framed.clear();
  g.frame.clear();
  std::vector<std::pair<double, double>> params;
  for (const CKrBoundarySpan& span : frame)
  {
    g.frame.push_back(g.piece(span, m_tol + m_gap));
    Growth::Piece& side = g.frame.back();
    // Each side is tried against all pieces, but not against the other sides.
    for (size_t i = 0; i < g.pieces.size(); ++i)
    {
      Growth::Piece& piece = g.pieces[i];
      if (Growth::cut(piece, piece.frameCuts, side, side.cuts, m_tol, params))
        g.framed.push_back(int(i)), touched.push_back(int(i));
    }
  }
}

void CKrBoundaryGraph::Grow(const std::vector<CKrBoundarySpan>& spans, const std::vector<CKrBoundarySpan>& frame)
{
  Growth& g = *m_growth;
  std::vector<int> touched;
  // New spans come before the frame so that it cuts them too, and edges are made only once all
  // cuts are known. A piece may have been touched several times; sorting and removing repeats has
  // it cut again just once.
  addGrowthSpans(spans, touched);
  setFrame(frame, touched);
  std::sort(touched.begin(), touched.end());
  touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
  for (int i : touched)
    recut(i);
  for (size_t k = 0; k < g.frame.size(); ++k)
    recut(-1 - int(k));
  // Only stars with changed edges need sorting again, while pruning and labelling run over the
  // whole graph, since one new span can close or join parts far from it.
  for (int node : g.dirtyNodes)
  {
    g.dirty[node] = 0;
    orderStar(node);
  }
  g.dirtyNodes.clear();
  pruneDangling();
  labelComponents();
}

// Joins the ends of the remaining spans into sets, each named by one of its nodes. The last loop
// points each node straight at that root, so two nodes are connected exactly when their labels are
// equal. A node without such spans is a component of its own.
void CKrBoundaryGraph::labelComponents()
{
  m_component.resize(m_nodes.size());
  std::iota(m_component.begin(), m_component.end(), 0);
  auto root = [this](int n) {
    // Each step also links the node to its grandparent, which shortens the path for later lookups.
    while (m_component[n] != n)
      n = m_component[n] = m_component[m_component[n]];
    return n;
  };
  for (const Edge& edge : m_edges)
    if (edge.alive && !edge.pruned)
      m_component[root(edge.from)] = root(edge.to);
  for (size_t node = 0; node < m_nodes.size(); ++node)
    m_component[node] = root(int(node));
}

// Turning to the half-edge just before the twin keeps the face on the left. Arriving at a corner
// from the west, the twin points at pi; with others leaving at 0 and pi/2, the one at pi/2 is
// taken, the sharpest left turn. If nothing else is left, the count comes round to the twin and
// the walk turns back.
int CKrBoundaryGraph::next(int half) const
{
  const Edge& edge = m_edges[half / 2];
  const int end = half % 2 ? edge.from : edge.to;
  const std::vector<int>& star = m_stars[end];
  const int twin = half ^ 1;
  const int n = int(star.size());
  for (int i = 0; i < n; ++i)
    if (star[i] == twin)
    {
      // The one before it, passing the spans pruned away.
      for (int k = 1; k <= n; ++k)
        if (live(star[(i - k + n) % n] / 2))
          return star[(i - k + n) % n];
      return -1;
    }
  return -1;
}

bool CKrBoundaryGraph::trace(int start, CKrTracedLoop& loop) const
{
  loop = CKrTracedLoop();
  int half = start;
  // A closed walk uses each half-edge at most once, so this bound is reached only by a walk that
  // never returns to its start.
  for (size_t steps = 0; steps <= 2 * m_edges.size() + 2; ++steps)
  {
    const Edge& edge = m_edges[half / 2];
    const OdGePoint2d& from = m_nodes[half % 2 ? edge.to : edge.from];
    loop.vertices.push_back(from);
    // Bulge i belongs to the span from vertex i to the following vertex, the last one leading back
    // to vertex 0.
    loop.bulges.push_back(half % 2 ? -edge.bulge : edge.bulge);
    // The vertices are enough for the box, because arcs have been cut where they pass an axis
    // direction.
    loop.box.addPoint(from);
    if (edge.source == kKrFrameSource)
      loop.frame.push_back(loop.vertices.size() - 1);
    if (edge.source >= 0 && std::find(loop.sources.begin(), loop.sources.end(), edge.source) == loop.sources.end())
      loop.sources.push_back(edge.source);
    half = next(half);
    if (half < 0)
      return false;
    if (half == start)
      return true;
  }
  return false;
}

bool CKrBoundaryGraph::faceAround(const OdGePoint2d& point, CKrTracedLoop& loop, int& component) const
{
  struct Crossing
  {
    double distance;
    int edge;
    double t;
  };
  std::vector<Crossing> crossings;
  std::vector<std::pair<double, double>> hits;
  for (size_t e = 0; e < m_edges.size(); ++e)
  {
    const Edge& edge = m_edges[e];
    if (!live(int(e)))
      continue;
    hits.clear();
    rayCrossings(halfSpan(m_nodes[edge.from], m_nodes[edge.to], edge.bulge, false), point, kRay, hits);
    for (const std::pair<double, double>& hit : hits)
      crossings.push_back({hit.first, int(e), hit.second});
  }
  std::sort(crossings.begin(), crossings.end(),
            [](const Crossing& l, const Crossing& r) { return l.distance < r.distance; });
  // The first span the ray meets bounds the point's face; when that face
  // is the outside of its span's component, the point lies outside it.
  std::set<int> outside;
  for (const Crossing& crossing : crossings)
  {
    const Edge& edge = m_edges[crossing.edge];
    const int own = m_component[edge.from];
    // Once the point is known to lie outside a component, its further crossings say nothing new; a
    // component that encloses the point may still follow along the ray.
    if (outside.count(own))
      continue;
    const OdGeVector2d tangent =
        tangentAt(halfSpan(m_nodes[edge.from], m_nodes[edge.to], edge.bulge, false), crossing.t);
    // The face to trace is on the side the ray came from. For a span running up at x = 1 and a
    // point at the origin, the cross product is about 1, so the point is on the left and the
    // forward half-edge is used.
    const bool pointOnLeft = crossOf(tangent, OdGeVector2d(-kRay.x, -kRay.y)) > 0;
    // Traced with the face on the left, a bounded face runs counter-clockwise and has positive
    // area, while the outside of a component comes out clockwise and negative.
    if (trace(2 * crossing.edge + (pointOnLeft ? 0 : 1), loop) && SignedArea(loop) > 0)
    {
      component = own;
      return true;
    }
    outside.insert(own);
  }
  return false;
}

bool CKrBoundaryGraph::onFrame(int node) const
{
  for (int half : m_stars[node])
    if (m_edges[half / 2].source == kKrFrameSource)
      return true;
  return false;
}

// The leftmost node (lowest of those) of each component with spans, in one
// walk over the nodes.
std::vector<std::pair<int, int>> CKrBoundaryGraph::leftmostNodes() const
{
  // By component (its root node), then gathered in the order of the roots.
  std::vector<int> best(m_nodes.size(), -1);
  for (size_t node = 0; node < m_nodes.size(); ++node)
  {
    // Nodes whose spans were all retired or pruned would otherwise show up as components.
    if (std::none_of(m_stars[node].begin(), m_stars[node].end(), [this](int half) { return live(half / 2); }))
      continue;
    int& found = best[m_component[node]];
    if (found < 0)
      found = int(node);
    const OdGePoint2d &p = m_nodes[node], &other = m_nodes[found];
    if (p.x < other.x || (p.x == other.x && p.y < other.y))
      found = int(node);
  }
  std::vector<std::pair<int, int>> leftmost;
  for (size_t root = 0; root < best.size(); ++root)
    if (best[root] >= 0)
      leftmost.emplace_back(int(root), best[root]);
  return leftmost;
}

bool CKrBoundaryGraph::outerBoundaryFrom(int leftmost, CKrTracedLoop& loop) const
{
  // Every span leaves the leftmost node rightwards (arcs are cut at their
  // axis points): the outside lies counter-clockwise after the last one.
  const std::vector<int>& star = m_stars[leftmost];
  // In a square from (0,0) to (1,1), the star of (0,0) has angles 0 and pi/2. The walk starts with
  // the last, straight up, with the outside on its left, so the loop is clockwise and its signed
  // area negative.
  for (auto half = star.rbegin(); half != star.rend(); ++half)
    if (live(*half / 2))
      return trace(*half, loop);
  return false;
}

void CKrBoundaryGraph::addIslands(int outerComponent, std::vector<CKrTracedLoop>& loops) const
{
  if (m_style == 2)
    return;
  // Refers into loops, so it must not be used after the push_back calls below, which may move the
  // elements.
  const OdGeExtents2d& box = loops[0].box;
  std::vector<std::pair<int, int>> candidates;
  for (const std::pair<int, int>& entry : leftmostNodes())
    if (entry.first != outerComponent && box.contains(m_nodes[entry.second]))
      candidates.push_back(entry);
  std::sort(candidates.begin(), candidates.end());
  std::vector<CKrTracedLoop> islands;
  for (const std::pair<int, int>& candidate : candidates)
  {
    CKrTracedLoop island;
    // The box was only a quick first test; this one decides. One vertex is enough, because spans
    // that cross share a node and so belong to one component.
    if (outerBoundaryFrom(candidate.second, island) && !island.vertices.empty() &&
        Contains(loops[0], island.vertices[0]))
      islands.push_back(island);
  }
  for (size_t i = 0; i < islands.size(); ++i)
  {
    bool nested = false;
    // Runs only for style 1, where an island inside another is left out.
    for (size_t j = 0; j < islands.size() && m_style == 1 && !nested; ++j)
      nested = j != i && islands[j].box.contains(islands[i].vertices[0]) &&
               Contains(islands[j], islands[i].vertices[0]);
    if (!nested)
      loops.push_back(islands[i]);
  }
}

bool CKrBoundaryGraph::FindLoops(const OdGePoint2d& point, std::vector<CKrTracedLoop>& loops) const
{
  loops.clear();
  CKrTracedLoop outer;
  int component = -1;
  if (!faceAround(point, outer, component))
    return false;
  // The outer loop always comes first, and addIslands reads it from there. A loop that runs along
  // the frame gets no islands.
  loops.push_back(outer);
  if (outer.frame.empty())
    addIslands(component, loops);
  return true;
}

double CKrBoundaryGraph::SignedArea(const CKrTracedLoop& loop)
{
  double area = 0.0;
  const size_t n = loop.vertices.size();
  for (size_t i = 0; i < n; ++i)
  {
    const OdGePoint2d &a = loop.vertices[i], &b = loop.vertices[(i + 1) % n];
    // The chord polygon gives the first part of the area and each arc adds the signed segment
    // between it and its chord. For a unit circle of two half circles the polygon gives 0 and each
    // arc pi/2, pi in all.
    area += 0.5 * (a.x * b.y - b.x * a.y);
    const double bulge = loop.bulges[i];
    if (!isStraight(bulge))
    {
      const Arc arc = arcOf(a, b, bulge);
      area += 0.5 * arc.radius * arc.radius * (arc.sweep - std::sin(arc.sweep));
    }
  }
  return area;
}

bool CKrBoundaryGraph::Contains(const CKrTracedLoop& loop, const OdGePoint2d& point)
{
  int count = 0;
  std::vector<std::pair<double, double>> hits;
  const size_t n = loop.vertices.size();
  for (size_t i = 0; i < n; ++i)
  {
    hits.clear();
    CKrBoundarySpan span;
    span.a = loop.vertices[i];
    span.b = loop.vertices[(i + 1) % n];
    span.bulge = loop.bulges[i];
    rayCrossings(span, point, kRay, hits);
    count += int(hits.size());
  }
  // An odd number of crossings means inside. A crossing at a shared vertex counts once, because
  // rayCrossings takes a span's start but not its end.
  return count % 2 == 1;
}

// One clockwise loop for each component, including those lying inside another; components that
// can't be traced to a close are left out.
std::vector<CKrTracedLoop> CKrBoundaryGraph::OuterBoundaries() const
{
  std::vector<std::pair<int, int>> components;
  for (const std::pair<int, int>& entry : leftmostNodes())
    components.push_back(entry);
  std::sort(components.begin(), components.end());
  std::vector<CKrTracedLoop> loops;
  for (const std::pair<int, int>& component : components)
  {
    CKrTracedLoop loop;
    if (outerBoundaryFrom(component.second, loop))
      loops.push_back(loop);
  }
  return loops;
}
