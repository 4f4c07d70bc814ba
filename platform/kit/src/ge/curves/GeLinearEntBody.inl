// Members of the linear entity, the unbounded line, the ray and the segment
// that the 2-D and 3-D forms share. GeLinearEnt2d.cpp and GeLinearEnt3d.cpp
// define GE_D, which names a type or kind of their own dimension
// (GE_D(OdGePoint) is OdGePoint2d or OdGePoint3d), before they include this.

#define GE_CURVE GE_D(OdGeCurve)
#define GE_ENTITY GE_D(OdGeEntity)
#define GE_EXTENTS GE_D(OdGeExtents)
#define GE_LINE GE_D(OdGeLine)
#define GE_LINEAR GE_D(OdGeLinearEnt)
#define GE_LINEAR_KIND GE_D(OdGe::kLinearEnt)
#define GE_LINESEG GE_D(OdGeLineSeg)
#define GE_LINESEG_KIND GE_D(OdGe::kLineSeg)
#define GE_LINE_KIND GE_D(OdGe::kLine)
#define GE_POINT GE_D(OdGePoint)
#define GE_RAY GE_D(OdGeRay)
#define GE_RAY_KIND GE_D(OdGe::kRay)
#define GE_VECTOR GE_D(OdGeVector)

namespace
{
OdGeInterval intervalOf(const GE_CURVE& c)
{
  OdGeInterval iv;
  c.getInterval(iv);
  return iv;
}
}

bool GE_LINEAR::isKindOf(OdGe::EntityId entType) const
{
  return entType == GE_LINEAR_KIND || GE_CURVE::isKindOf(entType);
}

void GE_LINEAR::getLine(GE_LINE& line) const { line.set(m_point, checkedVector(m_vector)); }

bool GE_LINEAR::intersectWith(const GE_LINEAR& other, GE_POINT& intPnt, const OdGeTol& tol) const
{
  double s = 0.0;
  if (!odge::intersectLines(m_point, m_vector, intervalOf(*this), other.m_point, other.m_vector, intervalOf(other), tol,
                            s))
    return false;
  intPnt = m_point + m_vector * s;
  return true;
}

bool GE_LINEAR::isParallelTo(const GE_LINEAR& other, const OdGeTol& tol) const
{
  return m_vector.isParallelTo(other.m_vector, tol);
}

bool GE_LINEAR::isPerpendicularTo(const GE_LINEAR& other, const OdGeTol& tol) const
{
  return m_vector.isPerpendicularTo(other.m_vector, tol);
}

double GE_LINEAR::paramOf(const GE_POINT& point, const OdGeTol& /*tol*/) const
{
  double vv = m_vector.lengthSqrd();
  return vv == 0.0 ? 0.0 : (point - m_point).dotProduct(m_vector) / vv;
}

double GE_LINEAR::paramAtLength(double datumParam, double len, bool posParamDir, double /*tol*/) const
{
  double speed = m_vector.length();
  if (speed == 0.0 || !std::isfinite(len))
    throw OdError(eDegenerateGeometry);
  double t = datumParam + (posParamDir ? len : -len) / speed;
  OdGeInterval iv = intervalOf(*this);
  return odge::clampTo(t, iv.lowerBound(), iv.upperBound());
}

bool GE_LINEAR::getGeomExtents(GE_EXTENTS& extents) const
{
  OdGeInterval iv = intervalOf(*this);
  if (!iv.isBounded())
    return false;
  extents = GE_EXTENTS();
  extents.addPoint(evalPoint(iv.lowerBound()));
  extents.addPoint(evalPoint(iv.upperBound()));
  return true;
}

GE_POINT GE_LINEAR::evaluate(double param, int numDeriv, GE_VECTOR* derivatives) const
{
  for (int i = 0; i < numDeriv; ++i)
    derivatives[i] = i == 0 ? m_vector : GE_VECTOR::kIdentity;
  return m_point + m_vector * param;
}

double GE_LINEAR::closestParamTo(const GE_POINT& point, const OdGeTol& tol) const
{
  OdGeInterval iv = intervalOf(*this);
  return odge::clampTo(paramOf(point, tol), iv.lowerBound(), iv.upperBound());
}

void GE_LINEAR::closestParamsTo(const GE_CURVE& other, double& thisParam, double& otherParam,
                                      const OdGeTol& tol) const
{
  if (!other.isKindOf(GE_LINEAR_KIND))
  {
    GE_CURVE::closestParamsTo(other, thisParam, otherParam, tol);
    return;
  }
  const GE_LINEAR& line = static_cast<const GE_LINEAR&>(other);
  OdGeInterval a = intervalOf(*this), b = intervalOf(line);
  odge::closestOnLines(m_point, m_vector, a.lowerBound(), a.upperBound(), line.m_point, line.m_vector, b.lowerBound(),
                       b.upperBound(), thisParam, otherParam);
}

double GE_LINEAR::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return std::fabs(toParam - fromParam) * m_vector.length();
}

// ---------------------------------------------------------------------------- unbounded line

GE_LINE::GE_LINE() : GE_LINEAR(GE_POINT::kOrigin, GE_VECTOR::kXAxis) {}

GE_LINE::GE_LINE(const GE_POINT& point, const GE_VECTOR& vect) : GE_LINEAR(point, checkedVector(vect))
{
}

GE_LINE::GE_LINE(const GE_POINT& point1, const GE_POINT& point2)
  : GE_LINEAR(point1, checkedVector(point2 - point1))
{
}

GE_LINE& GE_LINE::set(const GE_POINT& point, const GE_VECTOR& vect)
{
  m_vector = checkedVector(vect);
  m_point = point;
  return *this;
}

GE_LINE& GE_LINE::set(const GE_POINT& point1, const GE_POINT& point2) { return set(point1, point2 - point1); }

bool GE_LINE::isKindOf(OdGe::EntityId entType) const
{
  return entType == GE_LINE_KIND || GE_LINEAR::isKindOf(entType);
}

bool GE_LINE::isEqualTo(const GE_ENTITY& other, const OdGeTol& tol) const
{
  return other.type() == type() && isColinearTo(static_cast<const GE_LINE&>(other), tol);
}

void GE_LINE::getInterval(OdGeInterval& interval) const { interval.set(); }

GE_CURVE& GE_LINE::reverseParam()
{
  m_vector.negate();
  return *this;
}

void GE_LINE::getSplitCurves(double param, GE_CURVE*& piece1, GE_CURVE*& piece2) const
{
  GE_POINT p = evalPoint(param);
  piece1 = new GE_RAY(p, -m_vector);
  piece2 = new GE_RAY(p, m_vector);
}

// ---------------------------------------------------------------------------- ray

GE_RAY::GE_RAY() : GE_LINEAR(GE_POINT::kOrigin, GE_VECTOR::kXAxis) {}

GE_RAY::GE_RAY(const GE_POINT& point, const GE_VECTOR& vect) : GE_LINEAR(point, checkedVector(vect)) {}

GE_RAY::GE_RAY(const GE_POINT& point1, const GE_POINT& point2)
  : GE_LINEAR(point1, checkedVector(point2 - point1))
{
}

GE_RAY& GE_RAY::set(const GE_POINT& point, const GE_VECTOR& vect)
{
  m_vector = checkedVector(vect);
  m_point = point;
  return *this;
}

GE_RAY& GE_RAY::set(const GE_POINT& point1, const GE_POINT& point2) { return set(point1, point2 - point1); }

bool GE_RAY::isKindOf(OdGe::EntityId entType) const
{
  return entType == GE_RAY_KIND || GE_LINEAR::isKindOf(entType);
}

bool GE_RAY::isEqualTo(const GE_ENTITY& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const GE_RAY& ray = static_cast<const GE_RAY&>(other);
  return m_point.isEqualTo(ray.m_point, tol) && m_vector.isCodirectionalTo(ray.m_vector, tol);
}

void GE_RAY::getInterval(OdGeInterval& interval) const { interval.set(true, 0.0); }

GE_CURVE& GE_RAY::reverseParam() { throw OdError(eNotApplicable); }

void GE_RAY::getSplitCurves(double param, GE_CURVE*& piece1, GE_CURVE*& piece2) const
{
  piece1 = piece2 = nullptr;
  if (param <= 0.0)
  {
    piece2 = copy();
    return;
  }
  GE_POINT p = evalPoint(param);
  piece1 = new GE_LINESEG(m_point, p);
  piece2 = new GE_RAY(p, m_vector);
}

// ---------------------------------------------------------------------------- segment

GE_LINESEG::GE_LINESEG() : GE_LINEAR(GE_POINT::kOrigin, GE_VECTOR::kXAxis) {}

GE_LINESEG::GE_LINESEG(const GE_POINT& startPoint, const GE_POINT& endPoint)
  : GE_LINEAR(startPoint, endPoint - startPoint)
{
}

GE_LINESEG::GE_LINESEG(const GE_POINT& point, const GE_VECTOR& vect) : GE_LINEAR(point, vect) {}

GE_LINESEG& GE_LINESEG::set(const GE_POINT& startPoint, const GE_POINT& endPoint)
{
  m_point = startPoint;
  m_vector = endPoint - startPoint;
  return *this;
}

GE_LINESEG& GE_LINESEG::set(const GE_POINT& point, const GE_VECTOR& vect)
{
  m_point = point;
  m_vector = vect;
  return *this;
}

bool GE_LINESEG::isKindOf(OdGe::EntityId entType) const
{
  return entType == GE_LINESEG_KIND || GE_LINEAR::isKindOf(entType);
}

bool GE_LINESEG::isEqualTo(const GE_ENTITY& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const GE_LINESEG& seg = static_cast<const GE_LINESEG&>(other);
  return startPoint().isEqualTo(seg.startPoint(), tol) && endPoint().isEqualTo(seg.endPoint(), tol);
}

void GE_LINESEG::getInterval(OdGeInterval& interval) const { interval.set(0.0, 1.0); }

bool GE_LINESEG::setInterval(const OdGeInterval& interval)
{
  if (!interval.isBounded())
    return false;
  set(evalPoint(interval.lowerBound()), evalPoint(interval.upperBound()));
  return true;
}

GE_CURVE& GE_LINESEG::reverseParam()
{
  m_point += m_vector;
  m_vector.negate();
  return *this;
}

void GE_LINESEG::getSplitCurves(double param, GE_CURVE*& piece1, GE_CURVE*& piece2) const
{
  piece1 = piece2 = nullptr;
  if (param <= 0.0)
    piece2 = copy();
  else if (param >= 1.0)
    piece1 = copy();
  else
  {
    GE_POINT p = evalPoint(param);
    piece1 = new GE_LINESEG(m_point, p);
    piece2 = new GE_LINESEG(p, endPoint());
  }
}

#undef GE_CURVE
#undef GE_ENTITY
#undef GE_EXTENTS
#undef GE_LINE
#undef GE_LINEAR
#undef GE_LINEAR_KIND
#undef GE_LINESEG
#undef GE_LINESEG_KIND
#undef GE_LINE_KIND
#undef GE_POINT
#undef GE_RAY
#undef GE_RAY_KIND
#undef GE_VECTOR
