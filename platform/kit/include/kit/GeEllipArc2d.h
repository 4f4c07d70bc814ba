// Ellipses and elliptical arcs in the plane (the elliptical edges of hatch loops).
#pragma once

#include <kit/GeCurve2d.h>

class OdGeCircArc2d;
class OdGeLinearEnt2d;

// P(t) = center + majorRadius cos t majorAxis + minorRadius sin t minorAxis
// for t from startAng to endAng, with the conventions of OdGeEllipArc3d. The
// arc runs clockwise when the minor axis lies clockwise of the major one.
class KIT_EXPORT OdGeEllipArc2d : public OdGeCurve2d
{
public:
  // The unit circle about the origin.
  OdGeEllipArc2d();
  explicit OdGeEllipArc2d(const OdGeCircArc2d& arc);
  OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius);
  OdGeEllipArc2d(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                 double majorRadius, double minorRadius, double startAng, double endAng);

  OdGeEllipArc2d& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                      double majorRadius, double minorRadius);
  // A zero axis or two parallel axes raise eInvalidInput; the minor axis is
  // made perpendicular to the major one (on its side).
  OdGeEllipArc2d& set(const OdGePoint2d& center, const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis,
                      double majorRadius, double minorRadius, double startAng, double endAng);
  OdGeEllipArc2d& set(const OdGeCircArc2d& arc);

  OdGePoint2d center() const { return m_center; }
  OdGeVector2d majorAxis() const { return m_majorAxis; }
  OdGeVector2d minorAxis() const { return m_minorAxis; }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  double radiusRatio() const;
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  bool isClockWise() const { return m_majorAxis.crossProduct(m_minorAxis) < 0.0; }
  OdGePoint2d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint2d endPoint() const { return evalPoint(m_endAng); }
  bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;

  OdGeEllipArc2d& setCenter(const OdGePoint2d& center);
  OdGeEllipArc2d& setMajorRadius(double radius);
  OdGeEllipArc2d& setMinorRadius(double radius);
  OdGeEllipArc2d& setAxes(const OdGeVector2d& majorAxis, const OdGeVector2d& minorAxis);
  OdGeEllipArc2d& setAngles(double startAng, double endAng);
  double paramFromAngle(double angle) const;
  double angleFromParam(double param) const;

  bool intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kEllipArc2d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEllipArc2d* copy() const override { return new OdGeEllipArc2d(*this); }
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  bool setInterval(const OdGeInterval& interval) override;
  bool isPeriodic(double& period) const override;
  OdGeCurve2d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const override;
  bool getGeomExtents(OdGeExtents2d& extents) const override;
  OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm) override;

protected:
  OdGePoint2d evaluate(double param, int numDeriv, OdGeVector2d* derivatives) const override;
  double lengthBetween(double fromParam, double toParam, double tol) const override;

private:
  // Takes the frame a transformation gave: the axes and radii, the angles
  // turned back by t0.
  void takeFrame(const OdGePoint2d& center, const OdGeVector2d& major, const OdGeVector2d& minor, double majorRadius,
                 double minorRadius, double t0);

  OdGePoint2d m_center;
  OdGeVector2d m_majorAxis;
  OdGeVector2d m_minorAxis;
  double m_majorRadius;
  double m_minorRadius;
  double m_startAng;
  double m_endAng;
};
