// Non-uniform rational B-spline curves in space.
#pragma once

#include <kit/GeSplineEnt3d.h>

// Defined by degree p, n control points (with positive weights when
// rational) and n + p + 1 non-decreasing knots; the curve runs over
// [knot p, knot n]. Evaluation follows de Boor with the rational quotient
// rule for derivatives; closest points are found by sampling each knot span
// and Newton refinement, lengths by adaptive quadrature per span.
//
// A curve made from fit points interpolates them with a cubic (lower for
// fewer points) through chord-length parameters, so that the parameter runs
// roughly along the arc length; given end tangents fix the end directions.
// The fit data is kept until the control points change.
//
// Invalid definitions (degree below 1, too few control points, wrong knot
// count, decreasing knots, non-positive weights, coincident consecutive fit
// points) raise eInvalidInput and leave the curve as it was.
class KIT_EXPORT OdGeNurbCurve3d : public OdGeSplineEnt3d
{
public:
  // The straight degree-1 curve from the origin to (1, 0, 0).
  OdGeNurbCurve3d();
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                  bool isPeriodic = false);
  OdGeNurbCurve3d(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                  const OdGeDoubleArray& weights, bool isPeriodic = false);
  OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent, const OdGeVector3d& endTangent,
                  bool startTangentDefined = true, bool endTangentDefined = true,
                  const OdGeTol& fitTolerance = OdGeContext::gTol);
  explicit OdGeNurbCurve3d(const OdGePoint3dArray& fitPoints, const OdGeTol& fitTolerance = OdGeContext::gTol);

  // An empty weight array makes the curve non-rational.
  OdGeNurbCurve3d& set(int degree, const OdGeKnotVector& knots, const OdGePoint3dArray& controlPoints,
                       const OdGeDoubleArray& weights, bool isPeriodic = false);
  OdGeNurbCurve3d& setFitData(const OdGePoint3dArray& fitPoints, const OdGeVector3d& startTangent,
                              const OdGeVector3d& endTangent, bool startTangentDefined = true,
                              bool endTangentDefined = true, const OdGeTol& fitTolerance = OdGeContext::gTol);
  void getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                         OdGePoint3dArray& controlPoints, OdGeDoubleArray& weights) const;

  bool isRational() const override;
  int degree() const override { return m_degree; }
  const OdGeKnotVector& knots() const override { return m_knots; }
  int numControlPoints() const override { return int(m_controlPoints.size()); }
  OdGePoint3d controlPointAt(int index) const override { return m_controlPoints[OdUInt32(index)]; }
  // Changing a control point or weight drops the fit data.
  OdGeNurbCurve3d& setControlPointAt(int index, const OdGePoint3d& point);
  // Weights read 1 on a non-rational curve.
  int numWeights() const { return int(m_weights.size()); }
  double weightAt(int index) const;
  OdGeNurbCurve3d& setWeightAt(int index, double weight);

  bool hasFitData() const override { return !m_fitPoints.isEmpty(); }
  int numFitPoints() const { return int(m_fitPoints.size()); }
  OdGePoint3d fitPointAt(int index) const { return m_fitPoints[OdUInt32(index)]; }
  bool getFitData(OdGePoint3dArray& fitPoints, OdGeTol& fitTolerance, bool& startTangentDefined,
                  OdGeVector3d& startTangent, bool& endTangentDefined, OdGeVector3d& endTangent) const;
  void purgeFitData();

  // Inserts the knot once (the shape stays); a parameter outside the curve's
  // range or a knot already of full multiplicity raises eInvalidInput.
  OdGeNurbCurve3d& insertKnot(double param);

  OdGe::EntityId type() const override { return OdGe::kNurbCurve3d; }
  bool isKindOf(OdGe::EntityId entType) const override;
  OdGeNurbCurve3d* copy() const override { return new OdGeNurbCurve3d(*this); }
  bool isEqualTo(const OdGeEntity3d& other, const OdGeTol& tol = OdGeContext::gTol) const override;
  void getInterval(OdGeInterval& interval) const override;
  // The periodic flag of the definition (the curve is evaluated as given);
  // period is the length of the parameter range.
  bool isPeriodic(double& period) const override;
  OdGeCurve3d& reverseParam() override;
  void getSplitCurves(double param, OdGeCurve3d*& piece1, OdGeCurve3d*& piece2) const override;
  // Perspective transforms raise eNotApplicable.
  OdGeEntity3d& transformBy(const OdGeMatrix3d& xfm) override;

protected:
  OdGePoint3d evaluate(double param, int numDeriv, OdGeVector3d* derivatives) const override;
  void getBreakParams(OdGeDoubleArray& params) const override;

private:
  int m_degree;
  OdGeKnotVector m_knots;
  OdGePoint3dArray m_controlPoints;
  OdGeDoubleArray m_weights;
  bool m_periodic;
  OdGePoint3dArray m_fitPoints;
  OdGeVector3d m_startTangent, m_endTangent;
  bool m_startTangentDefined = false, m_endTangentDefined = false;
  OdGeTol m_fitTolerance;
};
