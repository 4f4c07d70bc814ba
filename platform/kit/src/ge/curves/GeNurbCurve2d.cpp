#include "GeCurveNumerics.h"
#include "NurbsCore.h"

#include <kit/GeNurbCurve2d.h>

namespace
{
bool finite(const OdGePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

// The checks every definition must pass before it is taken.
void validate(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& ctrl, const OdGeDoubleArray& weights)
{
  int n = int(ctrl.size());
  if (degree < 1 || n < degree + 1 || knots.length() != n + degree + 1 || !knots.isValid())
    throw OdError(eInvalidInput);
  if (!(knots[degree] < knots[n]))
    throw OdError(eInvalidInput);
  for (int i = 0; i < knots.length(); ++i)
    if (odge::nurbs::multiplicity(knots, knots[i]) > degree + 1)
      throw OdError(eInvalidInput);
  for (const OdGePoint2d& p : ctrl)
    if (!finite(p))
      throw OdError(eInvalidInput);
  if (!weights.isEmpty())
  {
    if (int(weights.size()) != n)
      throw OdError(eInvalidInput);
    for (double w : weights)
      if (!(w > 0.0) || !std::isfinite(w))
        throw OdError(eInvalidInput);
  }
}
}

bool OdGeSplineEnt2d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kSplineEnt2d || OdGeCurve2d::isKindOf(entType);
}

double OdGeSplineEnt2d::startParam() const
{
  OdGeInterval iv;
  getInterval(iv);
  return iv.lowerBound();
}

double OdGeSplineEnt2d::endParam() const
{
  OdGeInterval iv;
  getInterval(iv);
  return iv.upperBound();
}

OdGeNurbCurve2d::OdGeNurbCurve2d() : m_degree(1), m_periodic(false)
{
  const double k[] = {0.0, 0.0, 1.0, 1.0};
  m_knots.set(4, k);
  m_controlPoints.append(OdGePoint2d::kOrigin);
  m_controlPoints.append(OdGePoint2d(1.0, 0.0));
}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                 bool isPeriodic)
  : OdGeNurbCurve2d()
{
  set(degree, knots, controlPoints, OdGeDoubleArray(), isPeriodic);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic)
  : OdGeNurbCurve2d()
{
  set(degree, knots, controlPoints, weights, isPeriodic);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                 const OdGeVector2d& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 const OdGeTol& fitTolerance)
  : OdGeNurbCurve2d()
{
  setFitData(fitPoints, startTangent, endTangent, startTangentDefined, endTangentDefined, fitTolerance);
}

OdGeNurbCurve2d::OdGeNurbCurve2d(const OdGePoint2dArray& fitPoints, const OdGeTol& fitTolerance) : OdGeNurbCurve2d()
{
  setFitData(fitPoints, OdGeVector2d::kIdentity, OdGeVector2d::kIdentity, false, false, fitTolerance);
}

OdGeNurbCurve2d& OdGeNurbCurve2d::set(int degree, const OdGeKnotVector& knots, const OdGePoint2dArray& controlPoints,
                                      const OdGeDoubleArray& weights, bool isPeriodic)
{
  validate(degree, knots, controlPoints, weights);
  m_degree = degree;
  m_knots = knots;
  m_controlPoints = controlPoints;
  m_weights = weights;
  m_periodic = isPeriodic;
  purgeFitData();
  return *this;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setFitData(const OdGePoint2dArray& fitPoints, const OdGeVector2d& startTangent,
                                             const OdGeVector2d& endTangent, bool startTangentDefined,
                                             bool endTangentDefined, const OdGeTol& fitTolerance)
{
  for (const OdGePoint2d& p : fitPoints)
    if (!finite(p))
      throw OdError(eInvalidInput);
  int degree = 0;
  OdGeKnotVector knots(m_knots.tolerance());
  OdGePoint2dArray ctrl;
  odge::nurbs::interpolate(fitPoints, startTangentDefined ? &startTangent : nullptr,
                           endTangentDefined ? &endTangent : nullptr, degree, knots, ctrl);
  m_degree = degree;
  m_knots = knots;
  m_controlPoints = ctrl;
  m_weights.clear();
  m_periodic = false;
  m_fitPoints = fitPoints;
  m_startTangent = startTangent;
  m_endTangent = endTangent;
  m_startTangentDefined = startTangentDefined;
  m_endTangentDefined = endTangentDefined;
  m_fitTolerance = fitTolerance;
  return *this;
}

void OdGeNurbCurve2d::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        OdGePoint2dArray& controlPoints, OdGeDoubleArray& weights) const
{
  degree = m_degree;
  rational = isRational();
  periodic = m_periodic;
  knots = m_knots;
  controlPoints = m_controlPoints;
  weights = m_weights;
}

bool OdGeNurbCurve2d::isRational() const
{
  for (double w : m_weights)
    if (std::fabs(w - 1.0) > 1e-12)
      return true;
  return false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setControlPointAt(int index, const OdGePoint2d& point)
{
  if (!finite(point))
    throw OdError(eInvalidInput);
  m_controlPoints[OdUInt32(index)] = point;
  purgeFitData();
  return *this;
}

double OdGeNurbCurve2d::weightAt(int index) const
{
  if (m_weights.isEmpty())
  {
    if (index < 0 || index >= numControlPoints())
      throw OdError_InvalidIndex();
    return 1.0;
  }
  return m_weights[OdUInt32(index)];
}

OdGeNurbCurve2d& OdGeNurbCurve2d::setWeightAt(int index, double weight)
{
  if (index < 0 || index >= numControlPoints())
    throw OdError_InvalidIndex();
  if (!(weight > 0.0) || !std::isfinite(weight))
    throw OdError(eInvalidInput);
  if (m_weights.isEmpty())
    m_weights.resize(m_controlPoints.size(), 1.0);
  m_weights[OdUInt32(index)] = weight;
  purgeFitData();
  return *this;
}

bool OdGeNurbCurve2d::getFitData(OdGePoint2dArray& fitPoints, OdGeTol& fitTolerance, bool& startTangentDefined,
                                 OdGeVector2d& startTangent, bool& endTangentDefined, OdGeVector2d& endTangent) const
{
  if (!hasFitData())
    return false;
  fitPoints = m_fitPoints;
  fitTolerance = m_fitTolerance;
  startTangentDefined = m_startTangentDefined;
  startTangent = m_startTangent;
  endTangentDefined = m_endTangentDefined;
  endTangent = m_endTangent;
  return true;
}

void OdGeNurbCurve2d::purgeFitData()
{
  m_fitPoints.clear();
  m_startTangent = m_endTangent = OdGeVector2d::kIdentity;
  m_startTangentDefined = m_endTangentDefined = false;
}

OdGeNurbCurve2d& OdGeNurbCurve2d::insertKnot(double param)
{
  int n = numControlPoints();
  if (!(param > m_knots[m_degree]) || !(param < m_knots[n]) || odge::nurbs::multiplicity(m_knots, param) >= m_degree)
    throw OdError(eInvalidInput);
  odge::nurbs::insertKnot(m_degree, m_knots, m_controlPoints, m_weights, param);
  purgeFitData();
  return *this;
}

bool OdGeNurbCurve2d::isKindOf(OdGe::EntityId entType) const
{
  return entType == OdGe::kNurbCurve2d || OdGeSplineEnt2d::isKindOf(entType);
}

bool OdGeNurbCurve2d::isEqualTo(const OdGeEntity2d& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const OdGeNurbCurve2d& c = static_cast<const OdGeNurbCurve2d&>(other);
  if (m_degree != c.m_degree || m_periodic != c.m_periodic || numControlPoints() != c.numControlPoints() ||
      m_knots.length() != c.m_knots.length())
    return false;
  for (int i = 0; i < m_knots.length(); ++i)
    if (std::fabs(m_knots[i] - c.m_knots[i]) > tol.equalVector())
      return false;
  for (int i = 0; i < numControlPoints(); ++i)
    if (!controlPointAt(i).isEqualTo(c.controlPointAt(i), tol) || std::fabs(weightAt(i) - c.weightAt(i)) > tol.equalVector())
      return false;
  return true;
}

void OdGeNurbCurve2d::getInterval(OdGeInterval& interval) const
{
  interval.set(m_knots[m_degree], m_knots[numControlPoints()]);
}

bool OdGeNurbCurve2d::isPeriodic(double& period) const
{
  if (!m_periodic)
    return false;
  period = m_knots[numControlPoints()] - m_knots[m_degree];
  return true;
}

OdGeCurve2d& OdGeNurbCurve2d::reverseParam()
{
  m_knots.reverse();
  m_controlPoints.reverse();
  m_weights.reverse();
  if (hasFitData())
  {
    m_fitPoints.reverse();
    std::swap(m_startTangent, m_endTangent);
    std::swap(m_startTangentDefined, m_endTangentDefined);
    m_startTangent.negate();
    m_endTangent.negate();
  }
  return *this;
}

void OdGeNurbCurve2d::getSplitCurves(double param, OdGeCurve2d*& piece1, OdGeCurve2d*& piece2) const
{
  piece1 = piece2 = nullptr;
  double lo = m_knots[m_degree], hi = m_knots[numControlPoints()];
  if (param <= lo)
  {
    piece2 = copy();
    return;
  }
  if (param >= hi)
  {
    piece1 = copy();
    return;
  }
  // Raise the knot to multiplicity p: the curve then passes through one
  // control point there, which both pieces share.
  OdGeKnotVector knots = m_knots;
  OdGePoint2dArray ctrl = m_controlPoints;
  OdGeDoubleArray weights = m_weights;
  while (odge::nurbs::multiplicity(knots, param) < m_degree)
    odge::nurbs::insertKnot(m_degree, knots, ctrl, weights, param);
  int r0 = 0;
  while (knots[r0] != param)
    ++r0;
  OdGeKnotVector k1(knots.tolerance()), k2(knots.tolerance());
  for (int i = 0; i < r0 + m_degree; ++i)
    k1.append(knots[i]);
  k1.append(param);
  k2.append(param);
  for (int i = r0; i < knots.length(); ++i)
    k2.append(knots[i]);
  OdGePoint2dArray c1, c2;
  OdGeDoubleArray w1, w2;
  for (int i = 0; i < int(ctrl.size()); ++i)
  {
    if (i < r0)
    {
      c1.append(ctrl[OdUInt32(i)]);
      if (!weights.isEmpty())
        w1.append(weights[OdUInt32(i)]);
    }
    if (i >= r0 - 1)
    {
      c2.append(ctrl[OdUInt32(i)]);
      if (!weights.isEmpty())
        w2.append(weights[OdUInt32(i)]);
    }
  }
  piece1 = new OdGeNurbCurve2d(m_degree, k1, c1, w1, false);
  piece2 = new OdGeNurbCurve2d(m_degree, k2, c2, w2, false);
}

OdGeEntity2d& OdGeNurbCurve2d::transformBy(const OdGeMatrix2d& xfm)
{
  OdGePoint2dArray ctrl = m_controlPoints, fit = m_fitPoints;
  for (OdGePoint2d& p : ctrl)
    p = xfm * p;
  for (OdGePoint2d& p : fit)
    p = xfm * p;
  for (const OdGePoint2d& p : ctrl)
    if (!finite(p))
      throw OdError(eInvalidInput);
  m_controlPoints = ctrl;
  m_fitPoints = fit;
  m_startTangent = xfm * m_startTangent;
  m_endTangent = xfm * m_endTangent;
  return *this;
}

OdGePoint2d OdGeNurbCurve2d::evaluate(double param, int numDeriv, OdGeVector2d* derivatives) const
{
  return odge::nurbs::evaluate(m_degree, m_knots, m_controlPoints, m_weights, param, numDeriv, derivatives);
}

void OdGeNurbCurve2d::getBreakParams(OdGeDoubleArray& params) const
{
  params.clear();
  double lo = m_knots[m_degree], hi = m_knots[numControlPoints()];
  OdGeDoubleArray distinct;
  m_knots.getDistinctKnots(distinct);
  for (double k : distinct)
    if (k > lo && k < hi)
      params.append(k);
}
