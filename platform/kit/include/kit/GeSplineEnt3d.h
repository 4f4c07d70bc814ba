// Spline curves in space: degree, knots and control points.
#pragma once

#include <kit/GeCurve3d.h>
#include <kit/GeKnotVector.h>

class KIT_EXPORT OdGeSplineEnt3d : public OdGeCurve3d
{
public:
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeSplineEnt3d* copy() const override = 0;

  virtual bool isRational() const = 0;
  virtual int degree() const = 0;
  int order() const { return degree() + 1; }
  virtual const OdGeKnotVector& knots() const = 0;
  int numKnots() const { return knots().length(); }
  double knotAt(int index) const { return knots()[index]; }
  virtual int numControlPoints() const = 0;
  // Indices are checked (OdError_InvalidIndex).
  virtual OdGePoint3d controlPointAt(int index) const = 0;
  double startParam() const;
  double endParam() const;
  virtual bool hasFitData() const = 0;

protected:
  OdGeSplineEnt3d() = default;
  OdGeSplineEnt3d(const OdGeSplineEnt3d&) = default;
  OdGeSplineEnt3d& operator=(const OdGeSplineEnt3d&) = default;
};
