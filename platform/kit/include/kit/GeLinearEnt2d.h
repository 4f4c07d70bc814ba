// Straight curves in the plane: the common part of lines, rays and segments.
#pragma once

#include <kit/GeCurve2d.h>

class OdGeLine2d;

// Parametrised like OdGeLinearEnt3d: parameter 1 lies at base point + vector.
class KIT_EXPORT OdGeLinearEnt2d : public OdGeCurve2d
{
public:
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeLinearEnt2d* copy() const override = 0;

  OdGePoint2d pointOnLine() const { return m_point; }
  // The unit direction; the zero vector for a segment of zero length.
  OdGeVector2d direction() const;
  void getLine(OdGeLine2d& line) const;
  // The line through point perpendicular to this entity; a degenerate entity
  // raises eDegenerateGeometry.
  void getPerpLine(const OdGePoint2d& point, OdGeLine2d& line) const;

  // The single common point of the two (bounded) entities; parallel ones have
  // none, except collinear ones that only touch at an end.
  bool intersectWith(const OdGeLinearEnt2d& other, OdGePoint2d& intPnt, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isParallelTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isPerpendicularTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeContext::gTol) const;
  bool isColinearTo(const OdGeLinearEnt2d& other, const OdGeTol& tol = OdGeContext::gTol) const;

  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = OdGeContext::gTol.equalPoint()) const override;
  bool getGeomExtents(OdGeExtents2d& extents) const override;
  OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm) override;

protected:
  OdGeLinearEnt2d(const OdGePoint2d& point, const OdGeVector2d& vect) : m_point(point), m_vector(vect) {}
  OdGeLinearEnt2d(const OdGeLinearEnt2d&) = default;
  OdGeLinearEnt2d& operator=(const OdGeLinearEnt2d&) = default;

  OdGePoint2d evaluate(double param, int numDeriv, OdGeVector2d* derivatives) const override;
  double closestParamTo(const OdGePoint2d& point, const OdGeTol& tol) const override;
  void closestParamsTo(const OdGeCurve2d& other, double& thisParam, double& otherParam,
                       const OdGeTol& tol) const override;
  double lengthBetween(double fromParam, double toParam, double tol) const override;

  OdGePoint2d m_point;
  OdGeVector2d m_vector;
};
