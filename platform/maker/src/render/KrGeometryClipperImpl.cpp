/*
 * Cuts a polyline into the runs that lie within a closed boundary, judged by x and y while z is
 * carried along. Each segment is split where it crosses the boundary's edges, and each stretch
 * between splits is kept or dropped by its middle point. Kept stretches that meet end to end are
 * joined into one run.
 */
#include <maker/KrGeometryClipperImpl.h>

#include <kit/GeClipUtils.h>

#include <algorithm>
#include <cmath>

ODRX_CONS_DEFINE_MEMBERS(CKrGeometryClipperImpl, CKrGeometryClipper, CKrGeometryClipperImpl)

namespace
{
OdGePoint2d flat(const OdGePoint3d& p) { return OdGePoint2d(p.x, p.y); }

double cross(const OdGeVector2d& a, const OdGeVector2d& b) { return a.x * b.y - a.y * b.x; }

// The parameters along a to b (0 and 1 included) where it crosses the boundary's edges.
std::vector<double> crossings(const OdGePoint2d& a, const OdGePoint2d& b, const OdGePoint2dArray& boundary)
{
  std::vector<double> at{0.0, 1.0};
  const OdGeVector2d d = b - a;
  for (unsigned i = 0; i < boundary.size(); ++i)
  {
    const OdGePoint2d& p = boundary[i];
    const OdGeVector2d e = boundary[(i + 1) % boundary.size()] - p;
    const double denominator = cross(d, e);
    // Parallel to the edge, or one of the two has no length: there is no single crossing to divide
    // out.
    if (std::fabs(denominator) < 1e-300)
      continue;
    // For a (0,0), b (10,0) and an edge from (4,-1) to (4,1), the denominator is 20, t is 8/20 =
    // 0.4 and u is 10/20 = 0.5.
    const double t = cross(p - a, e) / denominator;
    const double u = cross(p - a, d) / denominator;
    if (t > 0.0 && t < 1.0 && u >= 0.0 && u <= 1.0)
      at.push_back(t);
  }
  std::sort(at.begin(), at.end());
  return at;
}
} // namespace

bool CKrGeometryClipperImpl::Clip(const OdGePoint3dArray& polyline, std::vector<OdGePoint3dArray>& inside) const
{
  inside.clear();
  if (m_boundary.size() < 3 || polyline.size() < 2)
    return false;
  OdGePoint3dArray piece;
  auto close = [&]() {
    if (piece.size() >= 2)
      inside.push_back(piece);
    piece.clear();
  };
  for (unsigned i = 0; i + 1 < polyline.size(); ++i)
  {
    const OdGePoint3d& a = polyline[i];
    const OdGeVector3d d = polyline[i + 1] - a;
    const std::vector<double> at = crossings(flat(a), flat(polyline[i + 1]), m_boundary);
    for (size_t k = 0; k + 1 < at.size(); ++k)
    {
      // A crossing at a corner is found on both edges that share it, which leaves a stretch of no
      // length.
      if (at[k + 1] - at[k] < 1e-12)
        continue;
      const OdGePoint3d middle = a + d * ((at[k] + at[k + 1]) / 2.0);
      if (!OdGeClipUtils::isPointBelongPoly(flat(middle), m_boundary))
      {
        close();
        continue;
      }
      const OdGePoint3d from = a + d * at[k];
      if (piece.isEmpty() || !piece.last().isEqualTo(from))
      {
        close();
        piece.push_back(from);
      }
      piece.push_back(a + d * at[k + 1]);
    }
  }
  close();
  return !inside.empty();
}
