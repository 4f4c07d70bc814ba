/*
 * Axis-aligned boxes in 3D and 2D, each kept as a minimum and a maximum corner. A box whose
 * minimum exceeds its maximum on some axis is invalid and stands for "empty": growing it starts
 * afresh from the first point, while moving or expanding it does nothing. The queries use the same
 * test, so an empty box contains nothing and is disjoint from everything.
 */
#include <kit/GeExtents2d.h>
#include <kit/GeExtents3d.h>
#include <kit/GeMatrix3d.h>

#include <algorithm>

const OdGeExtents3d OdGeExtents3d::kInvalid;
const OdGeExtents2d OdGeExtents2d::kInvalid;

// Stores the corners as given, without sorting; a swapped pair makes the box invalid. comparingSet
// sorts them.
void OdGeExtents3d::set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint)
{
  m_min = minPoint;
  m_max = maxPoint;
}

// Any two opposite corners will do: (5,1,0) and (2,4,0) give (2,1,0) to (5,4,0).
void OdGeExtents3d::comparingSet(const OdGePoint3d& p1, const OdGePoint3d& p2)
{
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y), std::min(p1.z, p2.z));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y), std::max(p1.z, p2.z));
}

OdGeExtents3d& OdGeExtents3d::addPoint(const OdGePoint3d& p)
{
  if (!isValidExtents())
  {
    // The corners of an empty box must not enter the min and max below, or they would distort the
    // result.
    m_min = m_max = p;
    return *this;
  }
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y), std::min(m_min.z, p.z));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y), std::max(m_max.z, p.z));
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addPoints(const OdGePoint3dArray& points)
{
  for (const OdGePoint3d& p : points)
    addPoint(p);
  return *this;
}

OdGeExtents3d& OdGeExtents3d::addExt(const OdGeExtents3d& ext)
{
  // An empty box has corners too, and adding them would grow this one wrongly.
  if (ext.isValidExtents())
  {
    addPoint(ext.m_min);
    addPoint(ext.m_max);
  }
  return *this;
}

// Covers the box and its copy moved by v. For 0..1 on each axis and v = (2,-3,0), x becomes 0..3,
// y becomes -3..1 and z stays.
OdGeExtents3d& OdGeExtents3d::expandBy(const OdGeVector3d& v)
{
  if (!isValidExtents())
    return *this;
  for (unsigned int i = 0; i < 3; ++i)
  {
    if (v[i] > 0.0)
      m_max[i] += v[i];
    else
      m_min[i] += v[i];
  }
  return *this;
}

// Gives the box around the transformed box, which may be larger than the shape inside needs. A
// quarter turn about Z takes x 0..2, y 0..1 to x -1..0, y 0..2.
OdGeExtents3d& OdGeExtents3d::transformBy(const OdGeMatrix3d& m)
{
  if (!isValidExtents())
    return *this;
  // Gathered apart because the loop still reads the old corners. It has to start out invalid, so
  // that the first corner replaces it.
  OdGeExtents3d result;
  for (int corner = 0; corner < 8; ++corner)
  {
    // The bits of corner choose the side: 5 is binary 101, so maximum x, minimum y, maximum z.
    OdGePoint3d p((corner & 1) ? m_max.x : m_min.x, (corner & 2) ? m_max.y : m_min.y, (corner & 4) ? m_max.z : m_min.z);
    result.addPoint(m * p);
  }
  return *this = result;
}

OdGeExtents3d& OdGeExtents3d::translate(const OdGeVector3d& v)
{
  if (isValidExtents())
  {
    m_min += v;
    m_max += v;
  }
  return *this;
}

// Equal corners are valid, so a single point is a box. A NaN coordinate makes the comparison false
// and the box invalid.
bool OdGeExtents3d::isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y && m_max.z >= m_min.z; }

// Does not check validity; for an empty box the result has no meaning.
OdGePoint3d OdGeExtents3d::center() const
{
  return OdGePoint3d((m_min.x + m_max.x) * 0.5, (m_min.y + m_max.y) * 0.5, (m_min.z + m_max.z) * 0.5);
}

bool OdGeExtents3d::contains(const OdGePoint3d& p, const OdGeTol& tol) const
{
  if (!isValidExtents())
    return false;
  double t = tol.equalPoint();
  for (unsigned int i = 0; i < 3; ++i)
    if (p[i] < m_min[i] - t || p[i] > m_max[i] + t)
      return false;
  return true;
}

// Two corners suffice because both boxes are aligned to the axes. An empty ext is not contained.
bool OdGeExtents3d::contains(const OdGeExtents3d& ext, const OdGeTol& tol) const
{
  return ext.isValidExtents() && contains(ext.m_min, tol) && contains(ext.m_max, tol);
}

bool OdGeExtents3d::isDisjoint(const OdGeExtents3d& ext, const OdGeTol& tol) const
{
  if (!isValidExtents() || !ext.isValidExtents())
    return true;
  double t = tol.equalPoint();
  // A gap on one axis is enough. Boxes that merely touch, or lie within the tolerance, are not
  // disjoint.
  for (unsigned int i = 0; i < 3; ++i)
    if (ext.m_min[i] > m_max[i] + t || ext.m_max[i] < m_min[i] - t)
      return true;
  return false;
}

// Uses no tolerance: 0..2 and 1..3 give 1..2, touching boxes give a flat valid box, and 0..1 with
// 2..3 gives 2..1, returned as an empty box.
OdGeExtents3d OdGeExtents3d::intersectWith(const OdGeExtents3d& ext) const
{
  if (!isValidExtents() || !ext.isValidExtents())
    return OdGeExtents3d();
  OdGeExtents3d result(OdGePoint3d(std::max(m_min.x, ext.m_min.x), std::max(m_min.y, ext.m_min.y), std::max(m_min.z, ext.m_min.z)),
                       OdGePoint3d(std::min(m_max.x, ext.m_max.x), std::min(m_max.y, ext.m_max.y), std::min(m_max.z, ext.m_max.z)));
  return result.isValidExtents() ? result : OdGeExtents3d();
}

bool OdGeExtents3d::isEqualTo(const OdGeExtents3d& ext, const OdGeTol& tol) const
{
  // Two empty boxes are equal whatever their corners hold; an empty and a valid one are not.
  if (!isValidExtents() || !ext.isValidExtents())
    return isValidExtents() == ext.isValidExtents();
  return m_min.isEqualTo(ext.m_min, tol) && m_max.isEqualTo(ext.m_max, tol);
}

// ----------------------------------------------------------------------------

void OdGeExtents2d::set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint)
{
  m_min = minPoint;
  m_max = maxPoint;
}

void OdGeExtents2d::comparingSet(const OdGePoint2d& p1, const OdGePoint2d& p2)
{
  m_min.set(std::min(p1.x, p2.x), std::min(p1.y, p2.y));
  m_max.set(std::max(p1.x, p2.x), std::max(p1.y, p2.y));
}

OdGeExtents2d& OdGeExtents2d::addPoint(const OdGePoint2d& p)
{
  if (!isValidExtents())
  {
    m_min = m_max = p;
    return *this;
  }
  m_min.set(std::min(m_min.x, p.x), std::min(m_min.y, p.y));
  m_max.set(std::max(m_max.x, p.x), std::max(m_max.y, p.y));
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addPoints(const OdGePoint2dArray& points)
{
  for (const OdGePoint2d& p : points)
    addPoint(p);
  return *this;
}

OdGeExtents2d& OdGeExtents2d::addExt(const OdGeExtents2d& ext)
{
  if (ext.isValidExtents())
  {
    addPoint(ext.m_min);
    addPoint(ext.m_max);
  }
  return *this;
}

// With v = (-1,4), the minimum x drops by 1 and the maximum y rises by 4.
OdGeExtents2d& OdGeExtents2d::expandBy(const OdGeVector2d& v)
{
  if (!isValidExtents())
    return *this;
  for (unsigned int i = 0; i < 2; ++i)
  {
    if (v[i] > 0.0)
      m_max[i] += v[i];
    else
      m_min[i] += v[i];
  }
  return *this;
}

OdGeExtents2d& OdGeExtents2d::translate(const OdGeVector2d& v)
{
  if (isValidExtents())
  {
    m_min += v;
    m_max += v;
  }
  return *this;
}

bool OdGeExtents2d::isValidExtents() const { return m_max.x >= m_min.x && m_max.y >= m_min.y; }

OdGePoint2d OdGeExtents2d::center() const { return OdGePoint2d((m_min.x + m_max.x) * 0.5, (m_min.y + m_max.y) * 0.5); }

bool OdGeExtents2d::contains(const OdGePoint2d& p, const OdGeTol& tol) const
{
  if (!isValidExtents())
    return false;
  double t = tol.equalPoint();
  // The tolerance widens the box on all four sides, so points on an edge are inside.
  return p.x >= m_min.x - t && p.x <= m_max.x + t && p.y >= m_min.y - t && p.y <= m_max.y + t;
}

bool OdGeExtents2d::contains(const OdGeExtents2d& ext, const OdGeTol& tol) const
{
  return ext.isValidExtents() && contains(ext.m_min, tol) && contains(ext.m_max, tol);
}

bool OdGeExtents2d::isDisjoint(const OdGeExtents2d& ext, const OdGeTol& tol) const
{
  if (!isValidExtents() || !ext.isValidExtents())
    return true;
  double t = tol.equalPoint();
  return ext.m_min.x > m_max.x + t || ext.m_max.x < m_min.x - t || ext.m_min.y > m_max.y + t || ext.m_max.y < m_min.y - t;
}

OdGeExtents2d OdGeExtents2d::intersectWith(const OdGeExtents2d& ext) const
{
  if (!isValidExtents() || !ext.isValidExtents())
    return OdGeExtents2d();
  OdGeExtents2d result(OdGePoint2d(std::max(m_min.x, ext.m_min.x), std::max(m_min.y, ext.m_min.y)),
                       OdGePoint2d(std::min(m_max.x, ext.m_max.x), std::min(m_max.y, ext.m_max.y)));
  // An overlap missing on one axis alone makes the whole result empty.
  return result.isValidExtents() ? result : OdGeExtents2d();
}

bool OdGeExtents2d::isEqualTo(const OdGeExtents2d& ext, const OdGeTol& tol) const
{
  if (!isValidExtents() || !ext.isValidExtents())
    return isValidExtents() == ext.isValidExtents();
  return m_min.isEqualTo(ext.m_min, tol) && m_max.isEqualTo(ext.m_max, tol);
}
