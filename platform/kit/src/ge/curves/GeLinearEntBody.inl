// Members of the unbounded line, the ray and the segment that the 2-D and 3-D
// forms share; GeLinearEnt2d.cpp and GeLinearEnt3d.cpp define the GE_ names for
// their own types before they include this.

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
