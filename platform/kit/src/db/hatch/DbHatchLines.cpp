// Pattern evaluation: the pattern's lines cut by the filled area into dashes.
#include "DbHatchImpl.h"

#include <kit/GeExtents2d.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>

using namespace OdDbHatchData;

namespace
{
// A straight boundary edge from a to b; curved loops reach this form through samplePoints, so
// dashes end on the sampled polygon and not on the true curve.
struct Segment
{
  OdGePoint2d a, b;
};

// The boundary edges of the filled area: the loops the style fills from,
// as polygons (even-odd inside them).
std::vector<Segment> fillEdges(const OdDbHatch::Impl& d, OdGeExtents2d& box)
{
  std::vector<OdGePoint2dArray> polys;
  std::vector<double> areas;
  for (const Loop& l : d.loops)
  {
    OdGePoint2dArray pts;
    try
    {
      samplePoints(l, pts);
    }
    catch (const OdError&)
    {
      continue; // a degenerate loop bounds nothing
    }
    double a = 0.0;
    for (unsigned int i = 0; i < pts.size(); ++i)
    {
      const OdGePoint2d& p = pts[i];
      const OdGePoint2d& q = pts[(i + 1) % pts.size()];
      // Shoelace sum, twice the signed area: the unit square gives 2 or -2 by its direction, and
      // the absolute half below is 1 either way.
      a += p.x * q.y - q.x * p.y;
    }
    polys.push_back(pts);
    // Pushed together with polys, so a skipped loop leaves no hole and depths[i] below belongs to
    // polys[i].
    areas.push_back(std::fabs(a) / 2);
  }
  const std::vector<int> depths = loopDepths(polys, areas);
  std::vector<Segment> edges;
  for (size_t i = 0; i < polys.size(); ++i)
  {
    // kIgnore keeps only depth 0, kOuter keeps depths 0 and 1, and other styles keep every loop; a
    // dropped loop does not widen the box either.
    if ((d.style == OdDbHatch::kIgnore && depths[i] > 0) || (d.style == OdDbHatch::kOuter && depths[i] > 1))
      continue;
    const OdGePoint2dArray& pts = polys[i];
    for (unsigned int k = 0; k < pts.size(); ++k)
    {
      const OdGePoint2d& p = pts[k];
      const OdGePoint2d& q = pts[(k + 1) % pts.size()];
      if (p != q)
        edges.push_back(Segment{p, q});
      box.addPoint(p);
    }
  }
  return edges;
}

// Calls sink(start, end) for every dash; stops when the sink says so.
template <class Sink>
void evaluate(const OdDbHatch::Impl& d, Sink&& sink)
{
  if (d.solidFill || d.lines.empty())
    return;
  OdGeExtents2d box;
  const std::vector<Segment> edges = fillEdges(d, box);
  if (edges.empty())
    return;
  const OdGePoint2d lo = box.minPoint(), hi = box.maxPoint();
  const double size = std::max(1e-300, lo.distanceTo(hi));
  std::vector<double> ts;
  for (const PatternLine& line : d.lines)
  {
    const OdGeVector2d u(std::cos(line.angle), std::sin(line.angle));
    const OdGeVector2d n = u.perpVector();
    // Signed distance from one line to the next. For angle 0 and offset (0.5, 2) it is 2, and the
    // 0.5 only shifts the dashes along the line. The sign divides out, since all positions below
    // are measured in units of spacing.
    const double spacing = line.offset.dotProduct(n);
    if (!(std::fabs(spacing) > 1e-12 * size) || !std::isfinite(spacing))
      continue; // lines on top of each other fill nothing
    double smin = 1e300, smax = -1e300;
    for (const OdGePoint2d& c : {lo, hi, OdGePoint2d(lo.x, hi.y), OdGePoint2d(hi.x, lo.y)})
    {
      const double s = (c - line.base).dotProduct(n) / spacing;
      smin = std::min(smin, s);
      smax = std::max(smax, s);
    }
    const double kmin = std::ceil(smin), kmax = std::floor(smax);
    if (kmax - kmin > double(OdDbHatch::kMaxHatchLines))
    {
      sink(OdGePoint2d(), OdGePoint2d(), true);
      return;
    }
    double period = 0.0;
    // No dashes at all means a continuous line; the period then stays 0, which the sweep tests
    // before it divides by it.
    bool draws = line.dashes.isEmpty();
    for (double dash : line.dashes)
    {
      period += std::fabs(dash);
      draws = draws || dash >= 0.0;
    }
    if (!draws)
      continue; // gaps only
    // the edges by the first line they may cross; the lines swept in order
    struct Span
    {
      double first, last;
      const Segment* e;
    };
    std::vector<Span> spans;
    for (const Segment& e : edges)
    {
      const double sa = (e.a - line.base).dotProduct(n) / spacing, sb = (e.b - line.base).dotProduct(n) / spacing;
      spans.push_back(Span{std::floor(std::min(sa, sb)), std::ceil(std::max(sa, sb)), &e});
    }
    std::sort(spans.begin(), spans.end(), [](const Span& x, const Span& y) { return x.first < y.first; });
    // Points into spans, which must not grow or be reordered from here on.
    std::vector<const Span*> active;
    size_t next = 0;
    for (double k = kmin; k <= kmax; k += 1.0)
    {
      while (next < spans.size() && spans[next].first <= k)
        active.push_back(&spans[next++]);
      // k only rises, so an edge that ended below it can be dropped for good.
      active.erase(std::remove_if(active.begin(), active.end(), [&](const Span* sp) { return sp->last < k; }),
                   active.end());
      const OdGePoint2d q = line.base + line.offset * k;
      ts.clear();
      for (const Span* sp : active)
      {
        const Segment& e = *sp->e;
        const double da = (e.a - q).dotProduct(n), db = (e.b - q).dotProduct(n);
        // An end exactly on the line counts as not above it. A vertex where the boundary passes
        // through is thus counted once, one where it only touches counts twice or not at all, and
        // an edge lying on the line adds nothing, which keeps the crossings of closed polygons
        // even. The differing sides also keep da - db from being zero.
        if ((da > 0.0) != (db > 0.0))
          ts.push_back((e.a - q).dotProduct(u) + (e.b - e.a).dotProduct(u) * da / (da - db));
      }
      std::sort(ts.begin(), ts.end());
      // Even-odd rule: the line is inside between crossings 0 and 1, 2 and 3, and so on.
      for (size_t i = 0; i + 1 < ts.size(); i += 2)
      {
        const double t0 = ts[i], t1 = ts[i + 1];
        if (!(period > 0.0))
        {
          if (!sink(q + u * t0, q + u * t1, false))
            return;
          continue;
        }
        // Dashes are counted from q and not from the boundary, so separate stretches of one line
        // stay in step. With dashes 2, -1 and a stretch from 1 to 4, pos starts at 0: the first
        // dash is clipped to 1..2, the gap takes 2..3 and the next dash is clipped to 3..4.
        double pos = std::floor(t0 / period) * period;
        for (size_t j = 0; pos <= t1; j = (j + 1) % line.dashes.size())
        {
          const double dash = line.dashes[j], end = pos + std::fabs(dash);
          const double a = std::max(pos, t0), b = std::min(end, t1);
          // A positive dash needs some length left after clipping, a zero one is a dot sent with
          // equal ends, and a negative one only moves pos on.
          if (dash > 0.0 ? b > a : (dash == 0.0 && pos >= t0 && pos <= t1))
          {
            if (!sink(q + u * a, q + u * b, false))
              return;
          }
          pos = end;
        }
      }
    }
  }
}
}

int OdDbHatch::numHatchLines() const
{
  assertReadEnabled();
  int count = 0;
  evaluate(*m_pImpl, [&](const OdGePoint2d&, const OdGePoint2d&, bool tooMany) {
    // Counting ends one past the limit, so kMaxHatchLines + 1 stands for too many lines, however
    // many there would be.
    count = tooMany ? kMaxHatchLines + 1 : count + 1;
    return count <= kMaxHatchLines;
  });
  return count;
}

void OdDbHatch::getHatchLinesData(OdGePoint2dArray& startPts, OdGePoint2dArray& endPts) const
{
  assertReadEnabled();
  // Gathered locally, so the caller's arrays keep their contents when the limit is passed and this
  // throws.
  OdGePoint2dArray starts, ends;
  bool tooMany = false;
  evaluate(*m_pImpl, [&](const OdGePoint2d& a, const OdGePoint2d& b, bool over) {
    tooMany = over || starts.size() >= unsigned(kMaxHatchLines);
    if (tooMany)
      return false;
    starts.push_back(a);
    ends.push_back(b);
    return true;
  });
  if (tooMany)
    throw OdError(eInvalidInput);
  startPts = starts;
  endPts = ends;
}

void OdDbHatch::getHatchLineDataAt(int index, OdGePoint2d& startPt, OdGePoint2d& endPt) const
{
  assertReadEnabled();
  if (index < 0)
    throw OdError(eInvalidIndex);
  int at = 0;
  bool found = false;
  // The pattern is evaluated from its first dash on each call and stopped at the wanted one, so
  // fetching all lines one by one costs far more than getHatchLinesData.
  evaluate(*m_pImpl, [&](const OdGePoint2d& a, const OdGePoint2d& b, bool over) {
    if (over || at > index)
      return false;
    if (at++ == index)
    {
      startPt = a;
      endPt = b;
      found = true;
      return false;
    }
    return true;
  });
  if (!found)
    throw OdError(eInvalidIndex);
}
