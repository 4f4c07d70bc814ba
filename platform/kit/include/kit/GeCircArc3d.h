// Circles and circular arcs in space.
#pragma once

#include <kit/GeCurve3d.h>

class OdGeLinearEnt3d;
class OdGePlanarEnt;
class OdGePlane;

// P(t) = center + radius (cos t refVec + sin t (normal x refVec)) for t from
// startAng to endAng: the parameter is the angle from the reference vector,
// counter-clockwise about the normal. The normal and the reference vector are
// kept unit and perpendicular; 0 <= endAng - startAng <= 2 pi. A radius of 0
// is allowed (the arc is its centre); a negative one raises eInvalidInput.
class KIT_EXPORT OdGeCircArc3d : public OdGeCurve3d
{
public:
  // The unit circle about the origin in the XY plane.
  OdGeCircArc3d();
  // The full circle; the reference vector follows the arbitrary axis rule.
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  OdGeCircArc3d(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                double startAng, double endAng);
  // The arc from p1 through p2 to p3.
  OdGeCircArc3d(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);

  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, double radius);
  // A zero normal or a reference vector parallel to it raises eInvalidInput.
  OdGeCircArc3d& set(const OdGePoint3d& center, const OdGeVector3d& normal, const OdGeVector3d& refVec, double radius,
                     double startAng, double endAng);
  // The arc from p1 through p2 to p3, starting at angle 0 at p1. Coincident
  // points raise eInvalidInput, collinear ones eDegenerateGeometry.
  OdGeCircArc3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3);
  // As above, reporting the failure in status (kEqualArg1Arg2, kEqualArg1Arg3,
  // kEqualArg2Arg3, kLinearlyDependentArg1Arg2Arg3) and leaving the arc as it was.
  OdGeCircArc3d& set(const OdGePoint3d& p1, const OdGePoint3d& p2, const OdGePoint3d& p3, OdGeError& status);
  // The arc from startPoint to endPoint with the bulge (tan of a quarter of
  // the included angle; positive: counter-clockwise about normal). Both points
  // must lie in one plane perpendicular to normal. Coincident points, a zero
  // normal or a point off that plane raise eInvalidInput, a zero bulge (a
  // straight segment) eDegenerateGeometry.
  OdGeCircArc3d& set(const OdGePoint3d& startPoint, const OdGePoint3d& endPoint, double bulge,
                     const OdGeVector3d& normal = OdGeVector3d::kZAxis);

  OdGePoint3d center() const { return m_center; }
  OdGeVector3d normal() const { return m_normal; }
  OdGeVector3d refVec() const { return m_refVec; }
  double radius() const { return m_radius; }
  double startAng() const { return m_startAng; }
  double endAng() const { return m_endAng; }
  OdGePoint3d startPoint() const { return evalPoint(m_startAng); }
  OdGePoint3d endPoint() const { return evalPoint(m_endAng); }

  OdGeCircArc3d& setCenter(const OdGePoint3d& center);
  OdGeCircArc3d& setRadius(double radius);
  // An end below the start moves up by whole turns; more than a turn is cut to one.
  OdGeCircArc3d& setAngles(double startAng, double endAng);
  // The reference vector is made perpendicular to the normal.
  OdGeCircArc3d& setAxes(const OdGeVector3d& normal, const OdGeVector3d& refVec);
  // The arc's plane: origin the centre, axes refVec and normal x refVec.
  void getPlane(OdGePlane& plane) const;

  // Common points (none, one or two) within tol.equalPoint(); false when
  // there are none. Two coplanar coincident circles have no countable
  // intersection: false with numInt 0.
  bool intersectWith(const OdGeLinearEnt3d& line, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  bool intersectWith(const OdGeCircArc3d& arc, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // An arc lying in the plane has no countable intersection: false, numInt 0.
  bool intersectWith(const OdGePlanarEnt& plane, int& numInt, OdGePoint3d& p1, OdGePoint3d& p2,
                     const OdGeTol& tol = OdGeContext::gTol) const;
  // The arc's point nearest the plane (a crossing point when the arc meets
  // it); pointOnPlane receives its foot on the plane.
  OdGePoint3d closestPointToPlane(const OdGePlanarEnt& plane, OdGePoint3d& pointOnPlane,
                                  const OdGeTol& tol = OdGeContext::gTol) const;

  OdGe::EntityId type() const override { return OdGe::kCircArc3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeCircArc3d* copy() const override { return new OdGeCircArc3d(*this); }
  // Same centre, radius, normal sense, end points and sweep.
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  bool setInterval(const OdGeInterval& interval) override;
  // A full circle repeats every 2 pi.
  bool isPeriodic(double& period) const override;
  double paramOf(const OdGePoint3d& point, const OdGeTol& tol = OdGeContext::gTol) const override;
  double paramAtLength(double datumParam, double length, bool posParamDir = true,
                       double tol = OdGeContext::gTol.equalPoint()) const override;
  // Runs the same points backwards: normal negated, angles [-endAng, -startAng].
  OdGeCurve3d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
  bool getGeomExtents(OdGeExtents3d& extents) const override;
  // Transforms that do not keep circles circular (non-uniform scaling) raise
  // eNotApplicable; flattening ones eDegenerateGeometry.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

protected:
  OdGePoint3d evaluate(double param, int numDeriv, OdGeVector3d* derivatives) const override;
  double closestParamTo(const OdGePoint3d& point, const OdGeTol& tol) const override;
  double lengthBetween(double fromParam, double toParam, double tol) const override;

private:
  OdGeVector3d perpVec() const { return m_normal.crossProduct(m_refVec); }
  // The angle of a point about the centre and whether it lies in the sweep.
  double angleOf(const OdGePoint3d& point, const OdGeTol& tol, bool& within) const;
  // Of n candidate points, those on the sweeps of this arc and of arc, as an
  // intersectWith's outputs.
  bool keepOnBoth(const OdGeCircArc3d& arc, const OdGePoint3d* candidates, int n, const OdGeTol& tol, int& numInt,
                  OdGePoint3d& p1, OdGePoint3d& p2) const;

  OdGePoint3d m_center;
  OdGeVector3d m_normal;
  OdGeVector3d m_refVec;
  double m_radius;
  double m_startAng;
  double m_endAng;
};
