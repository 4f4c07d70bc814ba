// An axis-aligned box in the plane.
#pragma once

#include <kit/GePoint2d.h>

// A new box is empty: its minimum (1e20, 1e20) lies above its maximum
// (-1e20, -1e20), and adding the first point makes it that point.
class KIT_EXPORT OdGeExtents2d
{
public:
  constexpr OdGeExtents2d() : m_min(1e20, 1e20), m_max(-1e20, -1e20) {}
  constexpr OdGeExtents2d(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint) : m_min(minPoint), m_max(maxPoint) {}

  static const OdGeExtents2d kInvalid;

  const OdGePoint2d& minPoint() const { return m_min; }
  const OdGePoint2d& maxPoint() const { return m_max; }
  void set(const OdGePoint2d& minPoint, const OdGePoint2d& maxPoint);
  void comparingSet(const OdGePoint2d& p1, const OdGePoint2d& p2);

  OdGeExtents2d& addPoint(const OdGePoint2d& p);
  OdGeExtents2d& addPoints(const OdGePoint2dArray& points);
  // An empty box adds nothing.
  OdGeExtents2d& addExt(const OdGeExtents2d& ext);
  OdGeExtents2d& expandBy(const OdGeVector2d& v);
  OdGeExtents2d& translate(const OdGeVector2d& v);

  bool isValidExtents() const;
  OdGePoint2d center() const;
  OdGeVector2d diagonal() const { return m_max - m_min; }

  bool contains(const OdGePoint2d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents2d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isDisjoint(const OdGeExtents2d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersects(const OdGeExtents2d& ext, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return !isDisjoint(ext, tol);
  }
  OdGeExtents2d intersectWith(const OdGeExtents2d& ext) const;

  bool isEqualTo(const OdGeExtents2d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeExtents2d& ext) const { return isEqualTo(ext); }
  bool operator!=(const OdGeExtents2d& ext) const { return !isEqualTo(ext); }

private:
  OdGePoint2d m_min;
  OdGePoint2d m_max;
};
