// A non-uniform rational B-spline: degree, knots, control points and
// weights, and the fit points it was made from (kept until the control data
// changes). The parameter is the spline's own, from the first to the last
// effective knot.
#pragma once

#include <kit/DbCurve.h>
#include <kit/GeKnotVector.h>

class KIT_EXPORT OdDbSpline : public OdDbCurve
{
  ODDB_DECLARE_MEMBERS(OdDbSpline);

public:
  // Raises eInvalidInput (nothing changes) for data the geometry library
  // cannot build a curve from.
  void setNurbsData(int degree, bool rational, bool closed, bool periodic, const OdGePoint3dArray& controlPoints,
                    const OdGeDoubleArray& knots, const OdGeDoubleArray& weights, double controlPtTol = 1e-10,
                    double knotTol = 1e-10);
  void getNurbsData(int& degree, bool& rational, bool& closed, bool& periodic, OdGePoint3dArray& controlPoints,
                    OdGeDoubleArray& knots, OdGeDoubleArray& weights, double& controlPtTol, double& knotTol) const;
  // Interpolates the points (cubic, or lower for fewer points); zero
  // tangents leave the ends free.
  void setFitData(const OdGePoint3dArray& fitPoints, int degree, double fitTolerance,
                  const OdGeVector3d& startTangent, const OdGeVector3d& endTangent);
  OdResult getFitData(OdGePoint3dArray& fitPoints, int& degree, double& fitTolerance, bool& tangentsExist,
                      OdGeVector3d& startTangent, OdGeVector3d& endTangent) const;
  bool hasFitData() const;
  void purgeFitData();

  int degree() const;
  bool isRational() const;
  bool isPeriodic() const override;
  bool isClosed() const override;
  int numControlPoints() const;
  OdResult getControlPointAt(int index, OdGePoint3d& point) const;
  OdResult setControlPointAt(int index, const OdGePoint3d& point);
  int numFitPoints() const;
  OdResult getFitPointAt(int index, OdGePoint3d& point) const;
  // Moves one fit point and interpolates the spline again: eInvalidIndex for
  // an index outside the fit points (none kept), eInvalidInput when the point
  // would coincide with a neighbour; nothing changes on an error.
  OdResult setFitPointAt(int index, const OdGePoint3d& point);
  // The fit tolerance of the fit data (0 without fit data).
  double fitTolerance() const;
  // eNotApplicable without fit data, eInvalidInput for a negative or
  // non-finite tolerance; otherwise the spline is interpolated again.
  OdResult setFitTol(double tolerance);
  double weightAt(int index) const;
  bool isPlanar() const;

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbSpline();
  bool subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const override;
  OdResult subTransformBy(const OdGeMatrix3d& xform) override;
  OdResult subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;

private:
  void rebuildFromFit();

  int m_degree = 3;
  bool m_rational = false;
  bool m_closed = false;
  bool m_periodic = false;
  OdInt16 m_otherFlags = 0; // flag bits 8 and up as read (planar, linear, fit method ...)
  OdGePoint3dArray m_controlPoints;
  OdGeDoubleArray m_knots;
  OdGeDoubleArray m_weights;
  double m_controlTol = 1e-10;
  double m_knotTol = 1e-10;
  OdGePoint3dArray m_fitPoints;
  double m_fitTol = 0.0;
  OdGeVector3d m_startTangent;
  OdGeVector3d m_endTangent;
  OdGeVector3d m_normal; // zero unless the spline lies in a plane
};
typedef OdSmartPtr<OdDbSpline> OdDbSplinePtr;
