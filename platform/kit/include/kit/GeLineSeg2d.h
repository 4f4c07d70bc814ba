// A bounded straight segment in the plane: start at parameter 0, end at 1.
#pragma once

#include <kit/GeLinearEnt2d.h>

// A segment may have zero length: it is then a point, with no direction.
class KIT_EXPORT OdGeLineSeg2d : public OdGeLinearEnt2d
{
public:
  OdGeLineSeg2d();
  OdGeLineSeg2d(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint);
  OdGeLineSeg2d(const OdGePoint2d& point, const OdGeVector2d& vect);

  OdGeLineSeg2d& set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint);
  OdGeLineSeg2d& set(const OdGePoint2d& point, const OdGeVector2d& vect);

  OdGePoint2d startPoint() const { return m_point; }
  OdGePoint2d endPoint() const { return m_point + m_vector; }
  OdGePoint2d midPoint() const { return m_point + m_vector * 0.5; }
  // The perpendicular bisector; a segment of zero length raises eDegenerateGeometry.
  void getBisector(OdGeLine2d& line) const;

  OdGe::EntityId type() const override { return OdGe::kLineSeg2d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeLineSeg2d* copy() const override { return new OdGeLineSeg2d(*this); }
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  bool setInterval(const OdGeInterval& interval) override;
  OdGeCurve2d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const override;
};
