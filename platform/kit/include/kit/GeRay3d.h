// A half-line in space: from its origin (parameter 0) onwards.
#pragma once

#include <kit/GeLinearEnt3d.h>

class KIT_EXPORT OdGeRay3d : public OdGeLinearEnt3d
{
public:
  // From the origin along the X axis.
  OdGeRay3d();
  // A zero-length vector or two coincident points raise eDegenerateGeometry.
  OdGeRay3d(const OdGePoint3d& point, const OdGeVector3d& vect);
  OdGeRay3d(const OdGePoint3d& point1, const OdGePoint3d& point2);

  OdGeRay3d& set(const OdGePoint3d& point, const OdGeVector3d& vect);
  OdGeRay3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

  OdGe::EntityId type() const override { return OdGe::kRay3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeRay3d* copy() const override { return new OdGeRay3d(*this); }
  // Same origin and same direction.
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  // A ray cannot run backwards from its origin: eNotApplicable.
  OdGeCurve3d& reverseParam() override;
  // A segment up to param and a ray from there.
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
};
