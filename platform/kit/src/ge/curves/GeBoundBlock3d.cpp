/*
 * Stores a block as a base corner and three edge vectors, either as an axis-aligned box or as a
 * general parallelepiped, with m_isBox telling which. The setters reject non-finite input and keep
 * that flag in step with the edges, so the methods that change a block finish through one of them.
 * Extending or swelling goes through the minimum and maximum corners and therefore turns a skew
 * block into its bounding box. Containment uses a least-squares distance for skew blocks, and
 * disjointness looks for a separating axis.
 */
#include <kit/GeBoundBlock3d.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace
{
bool finite(const OdGeVector3d& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Solves the symmetric k x k system g x = r (k <= 3); false when singular.
bool solveSmall(int k, double g[3][3], const double r[3], double x[3])
{
  // Works on an augmented copy whose last column is the right side, so the caller's g and r stay
  // as they were.
  double a[3][4];
  for (int i = 0; i < k; ++i)
  {
    for (int j = 0; j < k; ++j)
      a[i][j] = g[i][j];
    a[i][k] = r[i];
  }
  // The largest diagonal entry sets the size of the system, which makes the singularity test
  // independent of the units of the edges.
  double scale = 0.0;
  for (int i = 0; i < k; ++i)
    scale = std::max(scale, std::fabs(g[i][i]));
  for (int c = 0; c < k; ++c)
  {
    int piv = c;
    for (int i = c + 1; i < k; ++i)
      if (std::fabs(a[i][c]) > std::fabs(a[piv][c]))
        piv = i;
    // The negated form also treats a NaN pivot and an all-zero matrix as singular.
    if (!(std::fabs(a[piv][c]) > 1e-12 * scale))
      return false;
    for (int j = 0; j <= k; ++j)
      std::swap(a[c][j], a[piv][j]);
    // Each column is cleared above and below its pivot, so the solution can be read off without
    // back substitution.
    for (int i = 0; i < k; ++i)
      if (i != c)
      {
        double f = a[i][c] / a[c][c];
        for (int j = c; j <= k; ++j)
          a[i][j] -= f * a[c][j];
      }
  }
  for (int i = 0; i < k; ++i)
    x[i] = a[i][k] / a[i][i];
  return true;
}
}

OdGeBoundBlock3d::OdGeBoundBlock3d() : m_isBox(true) {}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& point1, const OdGePoint3d& point2) : m_isBox(true)
{
  set(point1, point2);
}

OdGeBoundBlock3d::OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                                   const OdGeVector3d& dir3)
  : m_isBox(false)
{
  set(base, dir1, dir2, dir3);
}

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& point1, const OdGePoint3d& point2)
{
  if (!finite(point1.asVector()) || !finite(point2.asVector()))
    throw OdError(eInvalidInput);
  OdGePoint3d lo(std::min(point1.x, point2.x), std::min(point1.y, point2.y), std::min(point1.z, point2.z));
  OdGePoint3d hi(std::max(point1.x, point2.x), std::max(point1.y, point2.y), std::max(point1.z, point2.z));
  // A box is kept as its lowest corner with non-negative edges in x, y, z order, whatever corners
  // were given: (3, 0, 1) and (1, 2, 5) give base (1, 0, 1) and edge lengths 2, 2, 4.
  m_base = lo;
  m_dir[0].set(hi.x - lo.x, 0.0, 0.0);
  m_dir[1].set(0.0, hi.y - lo.y, 0.0);
  m_dir[2].set(0.0, 0.0, hi.z - lo.z);
  m_isBox = true;
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::set(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                                        const OdGeVector3d& dir3)
{
  // Checked before anything is stored, so a throw leaves the block unchanged.
  if (!finite(base.asVector()) || !finite(dir1) || !finite(dir2) || !finite(dir3))
    throw OdError(eInvalidInput);
  m_base = base;
  m_dir[0] = dir1;
  m_dir[1] = dir2;
  m_dir[2] = dir3;
  m_isBox = false;
  // Axis-aligned directions make a box after all.
  bool used[3] = {false, false, false};
  bool aligned = true;
  for (const OdGeVector3d& d : m_dir)
  {
    // An aligned edge has at most one non-zero component, and no two edges may share an axis. Zero
    // edges pass, so flat or point-like blocks can be boxes too.
    int nonZero = 0, axis = -1;
    for (unsigned k = 0; k < 3; ++k)
      if (d[k] != 0.0)
      {
        ++nonZero;
        axis = int(k);
      }
    if (nonZero > 1 || (axis >= 0 && used[axis]))
      aligned = false;
    else if (axis >= 0)
      used[axis] = true;
  }
  if (aligned)
  {
    // The edges may be negative or in another order, so the box is rebuilt from its extreme
    // corners, which also sets m_isBox again.
    OdGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    set(lo, hi);
  }
  return *this;
}

void OdGeBoundBlock3d::getMinMaxPoints(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const
{
  // Each coordinate reaches its minimum by taking just the edges that lower it, and its maximum by
  // taking those that raise it. This gives the exact bounds of a skew block without visiting its
  // eight corners.
  minPoint = maxPoint = m_base;
  for (const OdGeVector3d& d : m_dir)
    for (unsigned k = 0; k < 3; ++k)
    {
      if (d[k] < 0.0)
        minPoint[k] += d[k];
      else
        maxPoint[k] += d[k];
    }
}

OdGePoint3d OdGeBoundBlock3d::minPoint() const
{
  OdGePoint3d lo, hi;
  getMinMaxPoints(lo, hi);
  return lo;
}

OdGePoint3d OdGeBoundBlock3d::maxPoint() const
{
  OdGePoint3d lo, hi;
  getMinMaxPoints(lo, hi);
  return hi;
}

void OdGeBoundBlock3d::get(OdGePoint3d& base, OdGeVector3d& dir1, OdGeVector3d& dir2, OdGeVector3d& dir3) const
{
  base = m_base;
  dir1 = m_dir[0];
  dir2 = m_dir[1];
  dir3 = m_dir[2];
}

OdGePoint3d OdGeBoundBlock3d::center() const { return m_base + (m_dir[0] + m_dir[1] + m_dir[2]) * 0.5; }

OdGeBoundBlock3d& OdGeBoundBlock3d::setToBox(bool toBox)
{
  // Passing false changes nothing: a skew block's edges cannot be recovered from a box.
  if (toBox && !m_isBox)
  {
    OdGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    set(lo, hi);
  }
  return *this;
}

OdGeBoundBlock3d& OdGeBoundBlock3d::extend(const OdGePoint3d& point)
{
  OdGePoint3d lo, hi;
  getMinMaxPoints(lo, hi);
  for (unsigned k = 0; k < 3; ++k)
  {
    lo[k] = std::min(lo[k], point[k]);
    hi[k] = std::max(hi[k], point[k]);
  }
  return set(lo, hi);
}

OdGeBoundBlock3d& OdGeBoundBlock3d::swell(double distance)
{
  if (!std::isfinite(distance))
    throw OdError(eInvalidInput);
  OdGePoint3d lo, hi;
  getMinMaxPoints(lo, hi);
  for (unsigned k = 0; k < 3; ++k)
  {
    double c = 0.5 * (lo[k] + hi[k]);
    // Clamping at the centre stops a negative distance from turning the box inside out: 0 to 4
    // swelled by -3 collapses to 2 to 2.
    lo[k] = std::min(c, lo[k] - distance);
    hi[k] = std::max(c, hi[k] + distance);
  }
  return set(lo, hi);
}

bool OdGeBoundBlock3d::contains(const OdGePoint3d& point, const OdGeTol& tol) const
{
  if (m_isBox)
  {
    OdGePoint3d lo, hi;
    getMinMaxPoints(lo, hi);
    for (unsigned k = 0; k < 3; ++k)
      if (point[k] < lo[k] - tol.equalPoint() || point[k] > hi[k] + tol.equalPoint())
        return false;
    return true;
  }
  // The distance to the parallelepiped: the least-squares minimum over each
  // face of the parameter cube (free parameters solved, the others at 0 or 1).
  OdGeVector3d w = point - m_base;
  double best = std::numeric_limits<double>::infinity();
  // freeMask picks the edges whose parameter is solved for, boundMask those fixed at 1; the rest
  // are 0. Skipping overlaps leaves 27 cases: the interior, 6 faces, 12 edges and 8 corners.
  for (int freeMask = 0; freeMask < 8; ++freeMask)
    for (int boundMask = 0; boundMask < 8; ++boundMask)
    {
      if (boundMask & freeMask)
        continue;
      int idx[3], k = 0;
      OdGeVector3d r = w;
      for (int i = 0; i < 3; ++i)
      {
        if (freeMask & (1 << i))
          idx[k++] = i;
        else if (boundMask & (1 << i))
          r -= m_dir[i];
      }
      double t[3] = {0.0, 0.0, 0.0};
      if (k > 0)
      {
        double g[3][3], rhs[3];
        for (int a = 0; a < k; ++a)
        {
          rhs[a] = m_dir[idx[a]].dotProduct(r);
          for (int b = 0; b < k; ++b)
            g[a][b] = m_dir[idx[a]].dotProduct(m_dir[idx[b]]);
        }
        // Singular means dependent edges, as in a flat block. The case can be skipped because the
        // same minimum is reached with fewer free parameters.
        if (!solveSmall(k, g, rhs, t))
          continue;
        // A solution outside 0 to 1 is a point beyond the block; the nearest real point then
        // belongs to another case.
        bool feasible = true;
        for (int a = 0; a < k; ++a)
          feasible = feasible && t[a] >= 0.0 && t[a] <= 1.0;
        if (!feasible)
          continue;
      }
      OdGeVector3d e = r;
      for (int a = 0; a < k; ++a)
        e -= m_dir[idx[a]] * t[a];
      best = std::min(best, e.length());
    }
  return best <= tol.equalPoint();
}

bool OdGeBoundBlock3d::isDisjoint(const OdGeBoundBlock3d& block, const OdGeTol& tol) const
{
  std::vector<OdGeVector3d> edges, axes;
  for (const OdGeVector3d& d : m_dir)
    edges.push_back(d);
  for (const OdGeVector3d& d : block.m_dir)
    edges.push_back(d);
  // Pairs within one block give its face normals, and pairs across the blocks give the
  // edge-against-edge axes that skew solids need.
  for (size_t i = 0; i < edges.size(); ++i)
  {
    axes.push_back(edges[i]);
    for (size_t j = i + 1; j < edges.size(); ++j)
      axes.push_back(edges[i].crossProduct(edges[j]));
  }
  // Directions in the plane of a flat block, across its edges.
  size_t crossCount = axes.size();
  // The count is fixed beforehand because the loop appends to the same vector; without it, the
  // loop would also run over its own results.
  for (size_t a = 0; a < crossCount; ++a)
    for (const OdGeVector3d& e : edges)
      axes.push_back(axes[a].crossProduct(e));
  // When every edge of both blocks is zero, all axes above vanish, and these three still separate
  // the two points.
  axes.push_back(OdGeVector3d::kXAxis);
  axes.push_back(OdGeVector3d::kYAxis);
  axes.push_back(OdGeVector3d::kZAxis);
  auto project = [](const OdGeBoundBlock3d& b, const OdGeVector3d& u, double& lo, double& hi) {
    lo = hi = b.m_base.asVector().dotProduct(u);
    for (const OdGeVector3d& d : b.m_dir)
    {
      double s = d.dotProduct(u);
      if (s < 0.0)
        lo += s;
      else
        hi += s;
    }
  };
  for (const OdGeVector3d& axis : axes)
  {
    double len = axis.length();
    // Parallel edges give a zero cross product, which has no direction to project on.
    if (!(len > 1e-12))
      continue;
    OdGeVector3d u = axis / len;
    double lo1, hi1, lo2, hi2;
    project(*this, u, lo1, hi1);
    project(block, u, lo2, hi2);
    // One axis with a gap wider than the tolerance proves separation. Blocks that merely touch,
    // such as 0 to 1 and 1 to 2, do not count as disjoint.
    if (hi1 < lo2 - tol.equalPoint() || hi2 < lo1 - tol.equalPoint())
      return true;
  }
  return false;
}

bool OdGeBoundBlock3d::isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeBoundBlock3d& b = static_cast<const OdGeBoundBlock3d&>(other);
  // Edges are compared in stored order, so the same skew solid with its directions listed
  // differently is not equal.
  if (m_isBox != b.m_isBox || !m_base.isEqualTo(b.m_base, tol))
    return false;
  for (int i = 0; i < 3; ++i)
    if (!(m_base + m_dir[i]).isEqualTo(b.m_base + b.m_dir[i], tol))
      return false;
  return true;
}

OdGeEntity3d& OdGeBoundBlock3d::transformBy(const OdGeMatrix3d& xfm)
{
  // Subtracting the transformed base cancels the translation in the edges. Going through set()
  // then decides afresh whether the result is a box.
  OdGePoint3d base = xfm * m_base;
  OdGeVector3d d[3];
  for (int i = 0; i < 3; ++i)
    d[i] = xfm * (m_base + m_dir[i]) - base;
  set(base, d[0], d[1], d[2]);
  return *this;
}
