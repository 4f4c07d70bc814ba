// A bounded straight segment in space: start at parameter 0, end at 1.
#pragma once

#include <kit/GeLinearEnt3d.h>

// A segment may have zero length: it is then a point, with no direction.
class KIT_EXPORT OdGeLineSeg3d : public OdGeLinearEnt3d
{
public:
  // From the origin to (1, 0, 0).
  OdGeLineSeg3d();
  OdGeLineSeg3d(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
  // From point to point + vect.
  OdGeLineSeg3d(const OdGePoint3d& point, const OdGeVector3d& vect);

  OdGeLineSeg3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint);
  OdGeLineSeg3d& set(const OdGePoint3d& point, const OdGeVector3d& vect);

  OdGePoint3d startPoint() const { return m_point; }
  OdGePoint3d endPoint() const { return m_point + m_vector; }
  OdGePoint3d midPoint() const { return m_point + m_vector * 0.5; }
  // The plane through the midpoint perpendicular to the segment; a segment of
  // zero length raises eDegenerateGeometry.
  void getBisector(OdGePlane& plane) const;

  OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeLineSeg3d* copy() const override { return new OdGeLineSeg3d(*this); }
  // The same start and end points.
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  // Makes the segment run from evalPoint(lower) to evalPoint(upper).
  bool setInterval(const OdGeInterval& interval) override;
  OdGeCurve3d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
};
