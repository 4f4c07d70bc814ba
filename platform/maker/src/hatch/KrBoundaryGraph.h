// The planar graph of the boundary analysis: spans (straight or circular,
// given by their ends and a bulge) split where they cross, open ends joined
// within the gap tolerance, dangling spans dropped; the face around a point
// and the islands inside it traced as closed loops.
#pragma once

#include <kit/GeExtents2d.h>
#include <kit/GePoint2d.h>
#include <kit/GeVector2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace KrBoundaryCurves
{
struct Arc;
}

// A straight span (bulge 0) or a circular arc from a to b; source is the
// index of the object it comes from, -1 for a span that closes a gap,
// kKrFrameSource for a side of the frame that bounds a search window.
const int kKrFrameSource = -2;

struct CKrBoundarySpan
{
  OdGePoint2d a;
  OdGePoint2d b;
  double bulge = 0.0;
  int source = -1;
};

// A traced loop: each vertex with the bulge of the span that starts there,
// and the sources of its spans in the order met; frame, the vertices whose
// span is a piece of the frame.
struct CKrTracedLoop
{
  std::vector<OdGePoint2d> vertices;
  std::vector<double> bulges;
  std::vector<int> sources;
  std::vector<size_t> frame;
  OdGeExtents2d box;
};

class CKrBoundaryGraph
{
public:
  // islandStyle as the kit's hatch style: 0 normal, 1 outer, 2 ignore.
  CKrBoundaryGraph(double gapTolerance, int islandStyle);
  void Build(const std::vector<CKrBoundarySpan>& spans);
  // Built as a search window grows, without a gap tolerance: Begin with the
  // size of the drawing's coordinates, then for each window Grow with the
  // spans of the entities it adds and the window's frame. Spans left
  // outside a frame drawn in stay: they lie in other areas than the
  // frame's. The graph is then as Build makes it of the same spans.
  void Begin(double size);
  void Grow(const std::vector<CKrBoundarySpan>& spans, const std::vector<CKrBoundarySpan>& frame);
  // The loop around the point first, then its islands; false when the point
  // lies in no closed area. A loop that takes in a piece of the frame comes
  // alone.
  bool FindLoops(const OdGePoint2d& point, std::vector<CKrTracedLoop>& loops) const;
  // The outside boundary of every connected part.
  std::vector<CKrTracedLoop> OuterBoundaries() const;
  int NumEdges() const { return int(m_edges.size()); }

  // The signed area a loop encloses (positive counter-clockwise).
  static double SignedArea(const CKrTracedLoop& loop);
  // Whether the point lies inside the loop.
  static bool Contains(const CKrTracedLoop& loop, const OdGePoint2d& point);

private:
  struct Edge
  {
    int from, to;
    double bulge;
    int source;
    bool alive;
    bool pruned;
  };
  bool live(int edge) const { return m_edges[edge].alive && !m_edges[edge].pruned; }
  void splitSpans(const std::vector<CKrBoundarySpan>& spans);
  void addPieces(const CKrBoundarySpan& span, const KrBoundaryCurves::Arc& arc, const std::vector<double>& cuts,
                 std::vector<int>* made);
  int nodeAt(const OdGePoint2d& point);
  void addEdge(const OdGePoint2d& a, const OdGePoint2d& b, double bulge, int source);
  void addEdge(int from, int to, double bulge, int source);
  void closeGaps();
  int aliveDegree(int node) const;
  int nearestNode(int node, int neighbour) const;
  int nearestEdge(int node, double& param) const;
  void pruneDangling();
  void orderStars();
  void orderStar(int node);
  struct Growth;
  void addGrowthSpans(const std::vector<CKrBoundarySpan>& spans, std::vector<int>& touched);
  void setFrame(const std::vector<CKrBoundarySpan>& frame, std::vector<int>& touched);
  void recut(int piece);
  void dirtyNode(int node);
  void labelComponents();
  int next(int halfEdge) const;
  bool trace(int halfEdge, CKrTracedLoop& loop) const;
  bool onFrame(int node) const;
  std::vector<std::pair<int, int>> leftmostNodes() const;
  bool outerBoundaryFrom(int leftmost, CKrTracedLoop& loop) const;
  bool faceAround(const OdGePoint2d& point, CKrTracedLoop& loop, int& component) const;
  void addIslands(int outerComponent, std::vector<CKrTracedLoop>& loops) const;

  double m_gap;
  int m_style;
  double m_tol = 1e-9;
  double m_cell = 1e-8;
  std::vector<OdGePoint2d> m_nodes;
  std::vector<std::vector<int>> m_stars; // outgoing half-edges per node, counter-clockwise
  std::vector<Edge> m_edges;
  std::vector<int> m_component; // per node
  // Nodes by cell of m_cell: the first and last of each cell, and after
  // each node the next of its cell (-1 for none).
  std::unordered_map<long long, std::pair<int, int>> m_cells;
  std::vector<int> m_nextInCell;
  std::shared_ptr<Growth> m_growth;
};
