// Circles and circular arcs in the plane (the arc edges of hatch loops).
#pragma once

#include <kit/GeCurve2d.h>

class OdGeLinearEnt2d;

// P(t) = center + radius (cos t refVec + sin t perp) for t from startAng to
// endAng, where perp is refVec turned a quarter turn counter-clockwise, or
// clockwise for a clockwise arc: angles are measured from the reference
// vector in the arc's own sense. 0 <= endAng - startAng <= 2 pi.
class KIT_EXPORT OdGeCircArc2d : public OdGeCurve2d
{
public:
  // The unit circle about the origin.
  OdGeCircArc2d();
  OdGeCircArc2d(const OdGePoint2d& center, double radius);
  OdGeCircArc2d(const OdGePoint2d& center, double radius, double startAng, double endAng,
                const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  OdGeCircArc2d(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3);

  OdGeCircArc2d& set(const OdGePoint2d& center, double radius);
  // A negative radius or a zero reference vector raise eInvalidInput.
  OdGeCircArc2d& set(const OdGePoint2d& center, double radius, double startAng, double endAng,
                     const OdGeVector2d& refVec = OdGeVector2d::kXAxis, bool isClockWise = false);
  // The arc from p1 through p2 to p3 (clockwise when they turn clockwise).
  // Coincident points raise eInvalidInput, collinear ones eDegenerateGeometry.
  OdGeCircArc2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3);
  OdGeCircArc2d& set(const OdGePoint2d& p1, const OdGePoint2d& p2, const OdGePoint2d& p3, OdGeError& status);
  // The arc from startPoint to endPoint with the bulge (negative: clockwise).
  // Coincident points raise eInvalidInput, a zero bulge eDegenerateGeometry.
  OdGeCircArc2d& set(const OdGePoint2d& startPoint, const OdGePoint2d& endPoint, double bulge);

  OdGePoint2d center() const { return m_center; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGeVector2d refVec() const { return m_refVec; }
  bool isClockWise() const { return m_clockWise; }
  OdGePoint2d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint2d endPoint() const { return evalPoint(m_endAng); }

  OdGeCircArc2d& setCenter(const OdGePoint2d& center);
  OdGeCircArc2d& setRadius(double radius);
  OdGeCircArc2d& setAngles(double startAng, double endAng);
  OdGeCircArc2d& setRefVec(const OdGeVector2d& refVec);
  // Strictly inside the circle (beyond tol.equalPoint() from it).
  bool isInside(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const;

  bool intersectWith(const OdGeLinearEnt2d& line, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // Coincident circles have no countable intersection: false, numInt 0.
  bool intersectWith(const OdGeCircArc2d& arc, int& numInt, OdGePoint2d& p1, OdGePoint2d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc2d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeCircArc2d* copy() const override { return new OdGeCircArc2d(*this); }
  bool isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  bool setInterval(const OdGeInterval& interval) override;
  bool isPeriodic(double& period) const override;
  double paramOf(const OdGePoint2d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = OdGeContext::gTol.equalPoint()) const override;
  OdGeCurve2d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const override;
  bool getGeomExtents(OdGeExtents2d& extents) const override;
  // A mirroring transform turns the arc's sense; non-uniform scaling raises eNotApplicable.
  OdGeEntity2d& transformBy(const OdGeMatrix2d& xfm) override;

protected:
  OdGePoint2d evaluate(double param, int numDeriv, OdGeVector2d* derivatives) const override;
  double closestParamTo(const OdGePoint2d& point, const OdGeTol& tol) const override;
  double lengthBetween(double fromParam, double toParam, double tol) const override;

private:
  OdGeVector2d perpVec() const { return m_clockWise ? -m_refVec.perpVector() : m_refVec.perpVector(); }
  double angleOf(const OdGePoint2d& point, const OdGeTol& tol, bool& within) const;
  // Of n candidate points, those on the sweeps of this arc and of arc, as an
  // intersectWith's outputs.
  bool keepOnBoth(const OdGeCircArc2d& arc, const OdGePoint2d* candidates, int n, const OdGeTol& tol, int& numInt,
                  OdGePoint2d& p1, OdGePoint2d& p2) const;

  OdGePoint2d m_center;
  double m_radius;
  double m_startAng;
  double m_endAng;
  OdGeVector2d m_refVec;
  bool m_clockWise;
};
