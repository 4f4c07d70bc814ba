// A half-line in the plane: from its origin (parameter 0) onwards.
#pragma once

#include <kit/GeLinearEnt2d.h>

class KIT_EXPORT OdGeRay2d : public OdGeLinearEnt2d
{
public:
  OdGeRay2d();
  // A zero-length vector or two coincident points raise eDegenerateGeometry.
  OdGeRay2d(const OdGePoint2d& point, const OdGeVector2d& vect);
  OdGeRay2d(const OdGePoint2d& point1, const OdGePoint2d& point2);

  OdGeRay2d& set(const OdGePoint2d& point, const OdGeVector2d& vect);
  OdGeRay2d& set(const OdGePoint2d& point1, const OdGePoint2d& point2);

  OdGe::EntityId type() const override { return OdGe::kRay2d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeRay2d* copy() const override { return new OdGeRay2d(*this); }
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  // eNotApplicable: a ray cannot run backwards from its origin.
  OdGeCurve2d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const override;
};
