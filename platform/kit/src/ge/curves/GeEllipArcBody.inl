// Members that the 2-D and 3-D elliptical arcs share. GeEllipArc2d.cpp and
// GeEllipArc3d.cpp define GE_D, which names a type or kind of their own
// dimension (GE_D(OdGePoint) is OdGePoint2d or OdGePoint3d), and
// GE_DIMENSIONS before they include this.

#define GE_CIRCARC GE_D(OdGeCircArc)
#define GE_CURVE GE_D(OdGeCurve)
#define GE_ELLIPSE GE_D(OdGeEllipArc)
#define GE_ELLIPSE_KIND GE_D(OdGe::kEllipArc)
#define GE_ENTITY GE_D(OdGeEntity)
#define GE_EXTENTS GE_D(OdGeExtents)
#define GE_POINT GE_D(OdGePoint)
#define GE_VECTOR GE_D(OdGeVector)

GE_ELLIPSE::GE_ELLIPSE()
  : m_majorAxis(GE_VECTOR::kXAxis), m_minorAxis(GE_VECTOR::kYAxis), m_majorRadius(1.0), m_minorRadius(1.0),
    m_startAng(0.0), m_endAng(odge::kTwoPi)
{
}

GE_ELLIPSE::GE_ELLIPSE(const GE_CIRCARC& arc) : GE_ELLIPSE() { set(arc); }

GE_ELLIPSE::GE_ELLIPSE(const GE_POINT& center, const GE_VECTOR& majorAxis, const GE_VECTOR& minorAxis,
                       double majorRadius, double minorRadius)
  : GE_ELLIPSE()
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius);
}

GE_ELLIPSE::GE_ELLIPSE(const GE_POINT& center, const GE_VECTOR& majorAxis, const GE_VECTOR& minorAxis,
                       double majorRadius, double minorRadius, double startAng, double endAng)
  : GE_ELLIPSE()
{
  set(center, majorAxis, minorAxis, majorRadius, minorRadius, startAng, endAng);
}

GE_ELLIPSE& GE_ELLIPSE::set(const GE_POINT& center, const GE_VECTOR& majorAxis,
                            const GE_VECTOR& minorAxis, double majorRadius, double minorRadius)
{
  return set(center, majorAxis, minorAxis, majorRadius, minorRadius, 0.0, odge::kTwoPi);
}

GE_ELLIPSE& GE_ELLIPSE::set(const GE_POINT& center, const GE_VECTOR& majorAxis,
                            const GE_VECTOR& minorAxis, double majorRadius, double minorRadius,
                            double startAng, double endAng)
{
  odge::checkArcRadius(majorRadius);
  odge::checkArcRadius(minorRadius);
  GE_VECTOR major, minor;
  unitAxes(majorAxis, minorAxis, major, minor);
  odge::normalizeSweep(startAng, endAng);
  if (!finite(center.asVector()))
    throw OdError(eInvalidInput);
  m_center = center;
  m_majorAxis = major;
  m_minorAxis = minor;
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

double GE_ELLIPSE::radiusRatio() const { return m_majorRadius > 0.0 ? m_minorRadius / m_majorRadius : 0.0; }

bool GE_ELLIPSE::isCircular(const OdGeTol& tol) const
{
  return std::fabs(m_majorRadius - m_minorRadius) <= tol.equalPoint();
}

GE_ELLIPSE& GE_ELLIPSE::setCenter(const GE_POINT& center)
{
  if (!finite(center.asVector()))
    throw OdError(eInvalidInput);
  m_center = center;
  return *this;
}

GE_ELLIPSE& GE_ELLIPSE::setMajorRadius(double radius)
{
  odge::checkArcRadius(radius);
  m_majorRadius = radius;
  return *this;
}

GE_ELLIPSE& GE_ELLIPSE::setMinorRadius(double radius)
{
  odge::checkArcRadius(radius);
  m_minorRadius = radius;
  return *this;
}

GE_ELLIPSE& GE_ELLIPSE::setAxes(const GE_VECTOR& majorAxis, const GE_VECTOR& minorAxis)
{
  GE_VECTOR major, minor;
  unitAxes(majorAxis, minorAxis, major, minor);
  m_majorAxis = major;
  m_minorAxis = minor;
  return *this;
}

GE_ELLIPSE& GE_ELLIPSE::setAngles(double startAng, double endAng)
{
  odge::normalizeSweep(startAng, endAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

double GE_ELLIPSE::paramFromAngle(double angle) const
{
  return odge::paramFromTrueAngle(m_majorRadius, m_minorRadius, angle);
}

double GE_ELLIPSE::angleFromParam(double param) const
{
  return odge::trueAngleFromParam(m_majorRadius, m_minorRadius, param);
}

bool GE_ELLIPSE::isKindOf(OdGe::EntityId entType) const
{
  return entType == GE_ELLIPSE_KIND || GE_CURVE::isKindOf(entType);
}

bool GE_ELLIPSE::isEqualTo(const GE_ENTITY& other, const OdGeTol& tol) const
{
  if (other.type() != type())
    return false;
  const GE_ELLIPSE& e = static_cast<const GE_ELLIPSE&>(other);
  return m_center.isEqualTo(e.m_center, tol) && std::fabs(m_majorRadius - e.m_majorRadius) <= tol.equalPoint() &&
         std::fabs(m_minorRadius - e.m_minorRadius) <= tol.equalPoint() &&
         m_majorAxis.isCodirectionalTo(e.m_majorAxis, tol) && m_minorAxis.isCodirectionalTo(e.m_minorAxis, tol) &&
         startPoint().isEqualTo(e.startPoint(), tol) && endPoint().isEqualTo(e.endPoint(), tol) &&
         std::fabs((m_endAng - m_startAng) - (e.m_endAng - e.m_startAng)) <= tol.equalVector();
}

void GE_ELLIPSE::getInterval(OdGeInterval& interval) const { interval.set(m_startAng, m_endAng); }

bool GE_ELLIPSE::setInterval(const OdGeInterval& interval)
{
  if (!interval.isBounded())
    return false;
  setAngles(interval.lowerBound(), interval.upperBound());
  return true;
}

bool GE_ELLIPSE::isPeriodic(double& period) const
{
  if (m_endAng - m_startAng < odge::kTwoPi - 1e-12)
    return false;
  period = odge::kTwoPi;
  return true;
}

GE_CURVE& GE_ELLIPSE::reverseParam()
{
  m_minorAxis.negate();
  odge::negateSweep(m_startAng, m_endAng);
  return *this;
}

void GE_ELLIPSE::getSplitCurves(double param, GE_CURVE*& piece1, GE_CURVE*& piece2) const
{
  piece1 = piece2 = nullptr;
  if (param <= m_startAng)
    piece2 = copy();
  else if (param >= m_endAng)
    piece1 = copy();
  else
  {
    GE_ELLIPSE* a = copy();
    a->m_endAng = param;
    GE_ELLIPSE* b = copy();
    b->m_startAng = param;
    piece1 = a;
    piece2 = b;
  }
}

bool GE_ELLIPSE::getGeomExtents(GE_EXTENTS& extents) const
{
  extents = GE_EXTENTS();
  extents.addPoint(startPoint());
  extents.addPoint(endPoint());
  for (unsigned k = 0; k < GE_DIMENSIONS; ++k)
  {
    double phi = std::atan2(m_minorRadius * m_minorAxis[k], m_majorRadius * m_majorAxis[k]);
    for (double t : {phi, phi + odge::kPi})
    {
      bool within = false;
      double a = odge::angleOnArc(t, m_startAng, m_endAng, 0.0, within);
      if (within)
        extents.addPoint(evalPoint(a));
    }
  }
  return true;
}

void GE_ELLIPSE::takeFrame(const GE_POINT& center, const GE_VECTOR& major, const GE_VECTOR& minor, double majorRadius,
                           double minorRadius, double t0)
{
  m_center = center;
  m_majorAxis = major;
  m_minorAxis = minor;
  m_majorRadius = majorRadius;
  m_minorRadius = minorRadius;
  m_startAng -= t0;
  m_endAng -= t0;
}

GE_POINT GE_ELLIPSE::evaluate(double param, int numDeriv, GE_VECTOR* derivatives) const
{
  GE_VECTOR u = m_majorAxis * m_majorRadius, v = m_minorAxis * m_minorRadius;
  for (int i = 1; i <= numDeriv; ++i)
  {
    double t = param + i * odge::kPi / 2;
    derivatives[i - 1] = u * std::cos(t) + v * std::sin(t);
  }
  return m_center + u * std::cos(param) + v * std::sin(param);
}

double GE_ELLIPSE::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return odge::ellipseArcLength(m_majorRadius, m_minorRadius, fromParam, toParam);
}

#undef GE_CIRCARC
#undef GE_CURVE
#undef GE_ELLIPSE
#undef GE_ELLIPSE_KIND
#undef GE_ENTITY
#undef GE_EXTENTS
#undef GE_POINT
#undef GE_VECTOR
