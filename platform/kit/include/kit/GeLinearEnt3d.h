// Straight curves in space: the common part of lines, rays and segments.
#pragma once

#include <kit/GeCurve3d.h>

class OdGeLine3d;
class OdGePlanarEnt;
class OdGePlane;

// Parametrised from the base point (parameter 0) along the vector given at
// construction: parameter 1 lies at base point + vector, so an entity built
// from two points gives back its second point at parameter 1.
class KIT_EXPORT OdGeLinearEnt3d : public OdGeCurve3d
{
public:
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeLinearEnt3d* copy() const override = 0;

  // A segment's start, a ray's origin, the point a line was built with.
  OdGePoint3d pointOnLine() const { return m_point; }
  // The unit direction; the zero vector for a segment of zero length.
  OdGeVector3d direction() const;
  // The unbounded line that carries this entity, with the same parameters.
  void getLine(OdGeLine3d& line) const;
  // The plane through point perpendicular to this entity; a degenerate
  // entity raises eDegenerateGeometry.
  void getPerpPlane(const OdGePoint3d& point, OdGePlane& plane) const;

  // The single common point of the two (bounded) entities. Parallel entities
  // have none, except collinear ones that only touch at an end.
  bool intersectWith(const OdGeLinearEnt3d& other, OdGePoint3d& intPnt, const OdGeTol& tol = OdGeContext::gTol) const;
  // The point where the entity crosses the plane; none when parallel to it.
  bool intersectWith(const OdGePlanarEnt& plane, OdGePoint3d& intPnt, const OdGeTol& tol = OdGeContext::gTol) const;

  // Direction tests; false whenever an entity is degenerate.
  bool isParallelTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGePlanarEnt& plane, const OdGeTol& tol = OdGeContext::gTol) const;
  // Parallel and on one carrier line.
  bool isColinearTo(const OdGeLinearEnt3d& other, const OdGeTol& tol = OdGeContext::gTol) const;

  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = OdGeContext::gTol.equalPoint()) const override;
  bool getGeomExtents(OdGeExtents3d& extents) const override;
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

protected:
  OdGeLinearEnt3d(const OdGePoint3d& point, const OdGeVector3d& vect) : m_point(point), m_vector(vect) {}
  OdGeLinearEnt3d(const OdGeLinearEnt3d&) = default;
  OdGeLinearEnt3d& operator=(const OdGeLinearEnt3d&) = default;

  OdGePoint3d evaluate(double param, int numDeriv, OdGeVector3d* derivatives) const override;
  double closestParamTo(const OdGePoint3d& point, const OdGeTol& tol) const override;
  void closestParamsTo(const OdGeCurve3d& other, double& thisParam, double& otherParam,
                       const OdGeTol& tol) const override;
  double lengthBetween(double fromParam, double toParam, double tol) const override;

  OdGePoint3d m_point;
  OdGeVector3d m_vector;
};
