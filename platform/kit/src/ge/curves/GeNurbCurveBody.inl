// The definitions that the 2-D and 3-D NURBS curves share. GeNurbCurve2d.cpp and
// GeNurbCurve3d.cpp define the GE_ names for their own types, and finite(point)
// and unitX() in the anonymous namespace, before they include this.

namespace
{
// The checks every definition must pass before it is taken.
void validate(int degree, const OdGeKnotVector& knots, const GE_POINT_ARRAY& ctrl, const OdGeDoubleArray& weights)
{
  int n = int(ctrl.size());
  if (degree < 1 || n < degree + 1 || knots.length() != n + degree + 1 || !knots.isValid())
    throw OdError(eInvalidInput);
  if (!(knots[degree] < knots[n]))
    throw OdError(eInvalidInput);
  for (int i = 0; i < knots.length(); ++i)
    if (odge::nurbs::multiplicity(knots, knots[i]) > degree + 1)
      throw OdError(eInvalidInput);
  for (const GE_POINT& p : ctrl)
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

bool GE_SPLINE::isKindOf(OdGe::EntityId entType) const
{
  return entType == GE_SPLINE_KIND || GE_CURVE::isKindOf(entType);
}

double GE_SPLINE::startParam() const
{
  OdGeInterval iv;
  getInterval(iv);
  return iv.lowerBound();
}

double GE_SPLINE::endParam() const
{
  OdGeInterval iv;
  getInterval(iv);
  return iv.upperBound();
}

GE_NURB::GE_NURB() : m_degree(1), m_periodic(false)
{
  const double k[] = {0.0, 0.0, 1.0, 1.0};
  m_knots.set(4, k);
  m_controlPoints.append(GE_POINT::kOrigin);
  m_controlPoints.append(unitX());
}

GE_NURB::GE_NURB(int degree, const OdGeKnotVector& knots, const GE_POINT_ARRAY& controlPoints,
                                 bool isPeriodic)
  : GE_NURB()
{
  set(degree, knots, controlPoints, OdGeDoubleArray(), isPeriodic);
}

GE_NURB::GE_NURB(int degree, const OdGeKnotVector& knots, const GE_POINT_ARRAY& controlPoints,
                                 const OdGeDoubleArray& weights, bool isPeriodic)
  : GE_NURB()
{
  set(degree, knots, controlPoints, weights, isPeriodic);
}

GE_NURB::GE_NURB(const GE_POINT_ARRAY& fitPoints, const GE_VECTOR& startTangent,
                                 const GE_VECTOR& endTangent, bool startTangentDefined, bool endTangentDefined,
                                 const OdGeTol& fitTolerance)
  : GE_NURB()
{
  setFitData(fitPoints, startTangent, endTangent, startTangentDefined, endTangentDefined, fitTolerance);
}

GE_NURB::GE_NURB(const GE_POINT_ARRAY& fitPoints, const OdGeTol& fitTolerance) : GE_NURB()
{
  setFitData(fitPoints, GE_VECTOR::kIdentity, GE_VECTOR::kIdentity, false, false, fitTolerance);
}

GE_NURB& GE_NURB::set(int degree, const OdGeKnotVector& knots, const GE_POINT_ARRAY& controlPoints,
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

GE_NURB& GE_NURB::setFitData(const GE_POINT_ARRAY& fitPoints, const GE_VECTOR& startTangent,
                                             const GE_VECTOR& endTangent, bool startTangentDefined,
                                             bool endTangentDefined, const OdGeTol& fitTolerance)
{
  for (const GE_POINT& p : fitPoints)
    if (!finite(p))
      throw OdError(eInvalidInput);
  int degree = 0;
  OdGeKnotVector knots(m_knots.tolerance());
  GE_POINT_ARRAY ctrl;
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

void GE_NURB::getDefinitionData(int& degree, bool& rational, bool& periodic, OdGeKnotVector& knots,
                                        GE_POINT_ARRAY& controlPoints, OdGeDoubleArray& weights) const
{
  degree = m_degree;
  rational = isRational();
  periodic = m_periodic;
  knots = m_knots;
  controlPoints = m_controlPoints;
  weights = m_weights;
}

bool GE_NURB::isRational() const
{
  for (double w : m_weights)
    if (std::fabs(w - 1.0) > 1e-12)
      return true;
  return false;
}

GE_NURB& GE_NURB::setControlPointAt(int index, const GE_POINT& point)
{
  if (!finite(point))
    throw OdError(eInvalidInput);
  m_controlPoints[OdUInt32(index)] = point;
  purgeFitData();
  return *this;
}

double GE_NURB::weightAt(int index) const
{
  if (m_weights.isEmpty())
  {
    if (index < 0 || index >= numControlPoints())
      throw OdError_InvalidIndex();
    return 1.0;
  }
  return m_weights[OdUInt32(index)];
}

GE_NURB& GE_NURB::setWeightAt(int index, double weight)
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

bool GE_NURB::getFitData(GE_POINT_ARRAY& fitPoints, OdGeTol& fitTolerance, bool& startTangentDefined,
                                 GE_VECTOR& startTangent, bool& endTangentDefined, GE_VECTOR& endTangent) const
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

void GE_NURB::purgeFitData()
{
  m_fitPoints.clear();
  m_startTangent = m_endTangent = GE_VECTOR::kIdentity;
  m_startTangentDefined = m_endTangentDefined = false;
}

GE_NURB& GE_NURB::insertKnot(double param)
{
  int n = numControlPoints();
  if (!(param > m_knots[m_degree]) || !(param < m_knots[n]) || odge::nurbs::multiplicity(m_knots, param) >= m_degree)
    throw OdError(eInvalidInput);
  odge::nurbs::insertKnot(m_degree, m_knots, m_controlPoints, m_weights, param);
  purgeFitData();
  return *this;
}

bool GE_NURB::isKindOf(OdGe::EntityId entType) const
{
  return entType == GE_NURB_KIND || GE_SPLINE::isKindOf(entType);
}

bool GE_NURB::isEqualTo(const GE_ENTITY& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const GE_NURB& c = static_cast<const GE_NURB&>(other);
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

void GE_NURB::getInterval(OdGeInterval& interval) const
{
  interval.set(m_knots[m_degree], m_knots[numControlPoints()]);
}

bool GE_NURB::isPeriodic(double& period) const
{
  if (!m_periodic)
    return false;
  period = m_knots[numControlPoints()] - m_knots[m_degree];
  return true;
}

GE_CURVE& GE_NURB::reverseParam()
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

void GE_NURB::getSplitCurves(double param, GE_CURVE*& piece1, GE_CURVE*& piece2) const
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
  GE_POINT_ARRAY ctrl = m_controlPoints;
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
  GE_POINT_ARRAY c1, c2;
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
  piece1 = new GE_NURB(m_degree, k1, c1, w1, false);
  piece2 = new GE_NURB(m_degree, k2, c2, w2, false);
}


GE_POINT GE_NURB::evaluate(double param, int numDeriv, GE_VECTOR* derivatives) const
{
  return odge::nurbs::evaluate(m_degree, m_knots, m_controlPoints, m_weights, param, numDeriv, derivatives);
}

void GE_NURB::getBreakParams(OdGeDoubleArray& params) const
{
  params.clear();
  double lo = m_knots[m_degree], hi = m_knots[numControlPoints()];
  OdGeDoubleArray distinct;
  m_knots.getDistinctKnots(distinct);
  for (double k : distinct)
    if (k > lo && k < hi)
      params.append(k);
}
