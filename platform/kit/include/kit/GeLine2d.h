// An unbounded straight line in the plane.
#pragma once

#include <kit/GeLinearEnt2d.h>

class KIT_EXPORT OdGeLine2d : public OdGeLinearEnt2d
{
public:
  // The X axis.
  OdGeLine2d();
  // A zero-length vector or two coincident points raise eDegenerateGeometry.
  OdGeLine2d(const OdGePoint2d& point, const OdGeVector2d& vect);
  OdGeLine2d(const OdGePoint2d& point1, const OdGePoint2d& point2);

  static const OdGeLine2d kXAxis;
  static const OdGeLine2d kYAxis;

  OdGeLine2d& set(const OdGePoint2d& point, const OdGeVector2d& vect);
  OdGeLine2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2);

  OdGe::EntityId type() const override { return OdGe::kLine2d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeLine2d* copy() const override { return new OdGeLine2d(*this); }
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  OdGeCurve2d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const override;
};
