// An ellipse or elliptical arc. The parameter is the eccentric angle from the
// major axis, counter-clockwise about the normal: P(t) = center + cos t
// majorAxis + sin t minorAxis, where the minor axis is normal x majorAxis
// scaled by the radius ratio. The angles are the true angles seen from the
// centre, measured from the major axis.
#pragma once

#include <kit/DbCurve.h>

class KIT_EXPORT OdDbEllipse : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDbEllipse);

public:
  OdGePoint3d center() const;
  void setCenter(const OdGePoint3d& center);
  OdGeVector3d normal() const;
  // The vector from the centre to the end of the major axis.
  OdGeVector3d majorAxis() const;
  OdGeVector3d minorAxis() const;
  // Minor over major radius, in [kMinRadiusRatio, 1] when set through this class.
  double radiusRatio() const;
  // The smallest ratio of a drawing's ellipse; below it the ellipse is a line
  // (the exchange format refuses such ratios).
  static constexpr double kMinRadiusRatio = 1e-6;
  // eInvalidInput for a ratio outside [kMinRadiusRatio, 1].
  OdResult setRadiusRatio(double ratio);
  double majorRadius() const;
  double minorRadius() const;
  double startAngle() const;
  double endAngle() const;
  void setStartAngle(double angle);
  void setEndAngle(double angle);
  double startParam() const;
  double endParam() const;
  void setStartParam(double param);
  void setEndParam(double param);
  double paramAtAngle(double angle) const;
  double angleAtParam(double param) const;
  // A full ellipse for equal angles. eInvalidInput for a zero normal or
  // major axis, axes not perpendicular, or a ratio outside [kMinRadiusRatio, 1].
  OdResult set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
               double radiusRatio, double startAngle = 0.0, double endAngle = 6.28318530717958647692);
  void get(OdGePoint3d& center, OdGeVector3d& unitNormal, OdGeVector3d& majorAxis, double& radiusRatio,
           double& startAngle, double& endAngle) const;
  // The whole ellipse, not an arc.
  bool isNull() const;

  bool isClosed() const override;
  bool isPeriodic() const override { return isClosed(); }

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbEllipse();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  OdGePoint3d m_center;
  OdGeVector3d m_majorAxis = OdGeVector3d::kXAxis;
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;
  double m_ratio = 1.0;
  double m_startParam = 0.0;
  double m_endParam = 6.28318530717958647692;
  void swapAxes();
};
typedef OdSmartPtr<OdDbEllipse> OdDbEllipsePtr;
