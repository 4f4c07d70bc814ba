// A bounding block in space: an axis-aligned box, or after a rotating
// transform the parallelepiped that the box became.
#pragma once

#include <kit/GeEntity3d.h>

// base + a dir1 + b dir2 + c dir3 for a, b, c in [0, 1]. Directions of zero
// length are allowed (a flat block, as for a drawing in a plane).
class KIT_EXPORT OdGeBoundBlock3d : public OdGeEntity3d
{
public:
  // The box holding only the origin.
  OdGeBoundBlock3d();
  // The box of two corners in any order.
  OdGeBoundBlock3d(const OdGePoint3d& point1, const OdGePoint3d& point2);
  OdGeBoundBlock3d(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                   const OdGeVector3d& dir3);

  // On each axis the smaller value goes to the minimum, the larger to the maximum.
  OdGeBoundBlock3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);
  OdGeBoundBlock3d& set(const OdGePoint3d& base, const OdGeVector3d& dir1, const OdGeVector3d& dir2,
                        const OdGeVector3d& dir3);

  // The corners of the axis-aligned box that holds the block.
  void getMinMaxPoints(OdGePoint3d& minPoint, OdGePoint3d& maxPoint) const;
  OdGePoint3d minPoint() const;
  OdGePoint3d maxPoint() const;
  void get(OdGePoint3d& base, OdGeVector3d& dir1, OdGeVector3d& dir2, OdGeVector3d& dir3) const;
  OdGePoint3d center() const;

  bool isBox() const { return m_isBox; }
  // true: becomes the axis-aligned box that holds it; false: keeps the shape.
  OdGeBoundBlock3d& setToBox(bool toBox);
  // Grows to hold the point (a parallelepiped becomes its holding box first).
  OdGeBoundBlock3d& extend(const OdGePoint3d& point);
  // Moves every face outwards by distance (inwards when negative, at most to the centre).
  OdGeBoundBlock3d& swell(double distance);

  // Within tol.equalPoint() of the block.
  bool contains(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const;
  // No common point (separating axis test), tol.equalPoint() as a margin.
  bool isDisjoint(const OdGeBoundBlock3d& block, const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kBoundBlock3d; }
  OdGeBoundBlock3d* copy() const override { return new OdGeBoundBlock3d(*this); }
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  // Exact for affine transforms; an axis-aligned result stays a box.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

protected:
  bool isOnPoint(const OdGePoint3d& point, const OdGeTol& tol) const override { return contains(point, tol); }

private:
  OdGePoint3d m_base;
  OdGeVector3d m_dir[3];
  bool m_isBox;
};
