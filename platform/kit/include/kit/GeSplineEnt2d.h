// Spline curves in the plane (the spline edges of hatch loops): degree, knots,
// control points.
#pragma once

#include <kit/GeCurve2d.h>
#include <kit/GeKnotVector.h>

class KIT_EXPORT OdGeSplineEnt2d : public OdGeCurve2d
{
public:
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeSplineEnt2d* copy() const override = 0;

  virtual bool isRational() const = 0;
  virtual int degree() const = 0;
  int order() const { return degree() + 1; }
  virtual const OdGeKnotVector& knots() const = 0;
  int numKnots() const { return knots().length(); }
  double knotAt(int index) const { return knots()[index]; }
  virtual int numControlPoints() const = 0;
  // Indices are checked (OdError_InvalidIndex).
  virtual OdGePoint2d controlPointAt(int index) const = 0;
  double startParam() const;
  double endParam() const;
  virtual bool hasFitData() const = 0;

protected:
  OdGeSplineEnt2d() = default;
  OdGeSplineEnt2d(const OdGeSplineEnt2d&) = default;
  OdGeSplineEnt2d& operator=(const OdGeSplineEnt2d&) = default;
};
