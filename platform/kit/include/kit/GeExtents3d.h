// An axis-aligned box in space.
#pragma once

#include <kit/GePoint3d.h>

// A new box is empty: its minimum (1e20, 1e20, 1e20) lies above its maximum
// (-1e20, -1e20, -1e20), and adding the first point makes it that point.
class KIT_EXPORT OdGeExtents3d
{
public:
  constexpr OdGeExtents3d() : m_min(1e20, 1e20, 1e20), m_max(-1e20, -1e20, -1e20) {}
  // Takes the corners as given (a minimum above the maximum is an empty box).
  constexpr OdGeExtents3d(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint) : m_min(minPoint), m_max(maxPoint) {}

  static const OdGeExtents3d kInvalid;

  const OdGePoint3d& minPoint() const { return m_min; }
  const OdGePoint3d& maxPoint() const { return m_max; }
  void set(const OdGePoint3d& minPoint, const OdGePoint3d& maxPoint);
  // The box of two corner points given in any order.
  void comparingSet(const OdGePoint3d& p1, const OdGePoint3d& p2);

  OdGeExtents3d& addPoint(const OdGePoint3d& p);
  OdGeExtents3d& addPoints(const OdGePoint3dArray& points);
  // An empty box adds nothing.
  OdGeExtents3d& addExt(const OdGeExtents3d& ext);
  // Grows the box by the vector's components (toward the vector's direction
  // on each axis).
  OdGeExtents3d& expandBy(const OdGeVector3d& v);
  // The box of the transformed eight corners; an empty box stays empty.
  OdGeExtents3d& transformBy(const OdGeMatrix3d& m);
  OdGeExtents3d& translate(const OdGeVector3d& v);

  // The maximum is at least the minimum on each axis.
  bool isValidExtents() const;
  OdGePoint3d center() const;
  OdGeVector3d diagonal() const { return m_max - m_min; }

  // Containment and overlap count tol.equalPoint() as a margin on every
  // bound; an empty box contains and touches nothing.
  bool contains(const OdGePoint3d& p, const OdGeTol& tol = OdGeContext::gTol) const;
  bool contains(const OdGeExtents3d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isDisjoint(const OdGeExtents3d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersects(const OdGeExtents3d& ext, const OdGeTol& tol = OdGeContext::gTol) const
  {
    return !isDisjoint(ext, tol);
  }
  // The common part; an empty box when the two do not overlap.
  OdGeExtents3d intersectWith(const OdGeExtents3d& ext) const;

  bool isEqualTo(const OdGeExtents3d& ext, const OdGeTol& tol = OdGeContext::gTol) const;
  bool operator==(const OdGeExtents3d& ext) const { return isEqualTo(ext); }
  bool operator!=(const OdGeExtents3d& ext) const { return !isEqualTo(ext); }

private:
  OdGePoint3d m_min;
  OdGePoint3d m_max;
};
