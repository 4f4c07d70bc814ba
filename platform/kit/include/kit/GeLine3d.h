// An unbounded straight line in space.
#pragma once

#include <kit/GeLinearEnt3d.h>

class KIT_EXPORT OdGeLine3d : public OdGeLinearEnt3d
{
public:
  // The X axis.
  OdGeLine3d();
  // A zero-length vector or two coincident points raise eDegenerateGeometry.
  OdGeLine3d(const OdGePoint3d& point, const OdGeVector3d& vect);
  OdGeLine3d(const OdGePoint3d& point1, const OdGePoint3d& point2);

  static const OdGeLine3d kXAxis;
  static const OdGeLine3d kYAxis;
  static const OdGeLine3d kZAxis;

  OdGeLine3d& set(const OdGePoint3d& point, const OdGeVector3d& vect);
  OdGeLine3d& set(const OdGePoint3d& point1, const OdGePoint3d& point2);

  OdGe::EntityId type() const override { return OdGe::kLine3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeLine3d* copy() const override { return new OdGeLine3d(*this); }
  // The same carrier line.
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  OdGeCurve3d& reverseParam() override;
  // Two rays from the point at param, the first pointing backwards.
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
};

// The reflection in the line (a half turn about it).
KIT_EXPORT OdGeMatrix3d odgeMirroring(const OdGeLinearEnt3d& line);
