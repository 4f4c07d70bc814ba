// Ellipses and elliptical arcs in space.
#pragma once

#include <kit/GeCurve3d.h>

class OdGeCircArc3d;
class OdGeLinearEnt3d;
class OdGePlanarEnt;
class OdGePlane;

// P(t) = center + majorRadius cos t majorAxis + minorRadius sin t minorAxis
// for t from startAng to endAng. The angles are these parameters (eccentric
// angles, counter-clockwise about normal = majorAxis x minorAxis); they equal
// the true angles from the major axis only on a circle, paramFromAngle and
// angleFromParam convert. The axes are kept unit and perpendicular; radii may
// be 0 but not negative (eInvalidInput); 0 <= endAng - startAng <= 2 pi.
class KIT_EXPORT OdGeEllipArc3d : public OdGeCurve3d
{
public:
  // The unit circle about the origin in the XY plane.
  OdGeEllipArc3d();
  explicit OdGeEllipArc3d(const OdGeCircArc3d& arc);
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius);
  OdGeEllipArc3d(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                 double majorRadius, double minorRadius, double startAng, double endAng);

  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius);
  // A zero axis or two parallel axes raise eInvalidInput; the minor axis is
  // made perpendicular to the major one.
  OdGeEllipArc3d& set(const OdGePoint3d& center, const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis,
                      double majorRadius, double minorRadius, double startAng, double endAng);
  OdGeEllipArc3d& set(const OdGeCircArc3d& arc);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d majorAxis() const { return m_majorAxis; }
  OdGeVector3d minorAxis() const { return m_minorAxis; }
  OdGeVector3d normal() const { return m_majorAxis.crossProduct(m_minorAxis); }
  double majorRadius() const { return m_majorRadius; }
  double minorRadius() const { return m_minorRadius; }
  // minorRadius / majorRadius (0 when the major radius is 0).
  double radiusRatio() const;
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint3d endPoint() const { return evalPoint(m_endAng); }
  bool isCircular(const OdGeTol& tol = OdGeContext::gTol) const;

  OdGeEllipArc3d& setCenter(const OdGePoint3d& center);
  OdGeEllipArc3d& setMajorRadius(double radius);
  OdGeEllipArc3d& setMinorRadius(double radius);
  OdGeEllipArc3d& setAxes(const OdGeVector3d& majorAxis, const OdGeVector3d& minorAxis);
  // An end below the start moves up by whole turns; more than a turn is cut to one.
  OdGeEllipArc3d& setAngles(double startAng, double endAng);
  // The parameter of the point seen at the true angle from the major axis,
  // and back; both keep the turn the angle is in.
  double paramFromAngle(double angle) const;
  double angleFromParam(double param) const;
  // Origin the centre, axes the major and the minor axis.
  void getPlane(OdGePlane& plane) const;

  // Common points (none, one or two) within tol.equalPoint(); false when
  // there are none. A flat ellipse (a radius of 0) and an ellipse lying in the
  // plane have no countable intersection: false, numInt 0.
  bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // The arc's point nearest the plane; pointOnPlane receives its foot.
  OdGePoint3d closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                  const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kEllipArc3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeEllipArc3d* copy() const override { return new OdGeEllipArc3d(*this); }
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  bool setInterval(const OdGeInterval& interval) override;
  bool isPeriodic(double& period) const override;
  // Runs the same points backwards: minor axis negated, angles [-endAng, -startAng].
  OdGeCurve3d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
  bool getGeomExtents(OdGeExtents3d& extents) const override;
  // Any affine transform keeps an ellipse an ellipse: the new axes are found
  // from the transformed conjugate diameters and the angles follow them, so
  // the arc keeps its end points. A flattening transform raises eDegenerateGeometry.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

protected:
  OdGePoint3d evaluate(double param, int numDeriv, OdGeVector3d* derivatives) const override;
  // By the incomplete elliptic integral of the second kind.
  double lengthBetween(double fromParam, double toParam, double tol) const override;

private:
  // The parameter of a point in the ellipse's frame and whether it lies in the sweep.
  double paramOfLocal(const OdGePoint3d& point, const OdGeTol& tol, bool& within) const;

  // Takes the frame a transformation gave: the axes and radii, the angles
  // turned back by t0.
  void takeFrame(const OdGePoint3d& center, const OdGeVector3d& major, const OdGeVector3d& minor, double majorRadius,
                 double minorRadius, double t0);

  OdGePoint3d m_center;
  OdGeVector3d m_majorAxis;
  OdGeVector3d m_minorAxis;
  double m_majorRadius;
  double m_minorRadius;
  double m_startAng;
  double m_endAng;
};
