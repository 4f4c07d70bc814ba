// Members that the planar and the spatial circular arcs share. GeCircArc2d.cpp
// and GeCircArc3d.cpp define GE_D, which names a type or kind of their own
// dimension (GE_D(OdGePoint) is OdGePoint2d or OdGePoint3d), and
// GE_DIMENSIONS before they include this.

#define GE_ARC GE_D(OdGeCircArc)
#define GE_ARC_KIND GE_D(OdGe::kCircArc)
#define GE_CURVE GE_D(OdGeCurve)
#define GE_ENTITY GE_D(OdGeEntity)
#define GE_EXTENTS GE_D(OdGeExtents)
#define GE_POINT GE_D(OdGePoint)
#define GE_VECTOR GE_D(OdGeVector)

GE_ARC::GE_ARC(const GE_POINT& p1, const GE_POINT& p2, const GE_POINT& p3) : GE_ARC()
{
  set(p1, p2, p3);
}

GE_ARC& GE_ARC::set(const GE_POINT& p1, const GE_POINT& p2, const GE_POINT& p3)
{
  OdGeError status = OdGe::kOk;
  set(p1, p2, p3, status);
  if (status == OdGe::kLinearlyDependentArg1Arg2Arg3)
    throw OdError(eDegenerateGeometry);
  if (status != OdGe::kOk)
    throw OdError(eInvalidInput);
  return *this;
}

GE_ARC& GE_ARC::setCenter(const GE_POINT& center)
{
  if (!finite(center.asVector()))
    throw OdError(eInvalidInput);
  m_center = center;
  return *this;
}

GE_ARC& GE_ARC::setRadius(double radius)
{
  odge::checkArcRadius(radius);
  m_radius = radius;
  return *this;
}

GE_ARC& GE_ARC::setAngles(double startAng, double endAng)
{
  odge::normalizeSweep(startAng, endAng);
  m_startAng = startAng;
  m_endAng = endAng;
  return *this;
}

double GE_ARC::angleOf(const GE_POINT& point, const OdGeTol& tol, bool& within) const
{
  return odge::arcAngleOf(point, m_center, m_refVec, perpVec(), m_radius, m_startAng, m_endAng, tol, within);
}

bool GE_ARC::keepOnBoth(const GE_ARC& arc, const GE_POINT* candidates, int n, const OdGeTol& tol, int& numInt,
                        GE_POINT& p1, GE_POINT& p2) const
{
  odge::Hits<GE_POINT> hits;
  for (int i = 0; i < n; ++i)
  {
    bool onThis = false, onOther = false;
    angleOf(candidates[i], tol, onThis);
    arc.angleOf(candidates[i], tol, onOther);
    hits.keep(candidates[i], onThis && onOther);
  }
  return hits.take(numInt, p1, p2);
}

bool GE_ARC::isKindOf(OdGe::EntityId entType) const
{
  return entType == GE_ARC_KIND || GE_CURVE::isKindOf(entType);
}

void GE_ARC::getInterval(OdGeInterval& interval) const { interval.set(m_startAng, m_endAng); }

bool GE_ARC::setInterval(const OdGeInterval& interval)
{
  if (!interval.isBounded())
    return false;
  setAngles(interval.lowerBound(), interval.upperBound());
  return true;
}

bool GE_ARC::isPeriodic(double& period) const { return odge::arcIsPeriodic(m_startAng, m_endAng, period); }

double GE_ARC::paramOf(const GE_POINT& point, const OdGeTol& tol) const
{
  bool within = false;
  return angleOf(point, tol, within);
}

double GE_ARC::paramAtLength(double datumParam, double len, bool posParamDir, double /*tol*/) const
{
  return odge::arcParamAtLength(m_radius, m_startAng, m_endAng, datumParam, len, posParamDir);
}

void GE_ARC::getSplitCurves(double param, GE_CURVE*& piece1, GE_CURVE*& piece2) const
{
  piece1 = piece2 = nullptr;
  if (param <= m_startAng)
    piece2 = copy();
  else if (param >= m_endAng)
    piece1 = copy();
  else
  {
    GE_ARC* a = copy();
    a->m_endAng = param;
    GE_ARC* b = copy();
    b->m_startAng = param;
    piece1 = a;
    piece2 = b;
  }
}

bool GE_ARC::getGeomExtents(GE_EXTENTS& extents) const
{
  extents = GE_EXTENTS();
  odge::addArcExtents(*this, m_refVec, perpVec(), GE_DIMENSIONS, extents);
  return true;
}

GE_POINT GE_ARC::evaluate(double param, int numDeriv, GE_VECTOR* derivatives) const
{
  return odge::arcPoint(m_center, m_refVec, perpVec(), m_radius, param, numDeriv, derivatives);
}

double GE_ARC::lengthBetween(double fromParam, double toParam, double /*tol*/) const
{
  return m_radius * std::fabs(toParam - fromParam);
}

#undef GE_ARC
#undef GE_ARC_KIND
#undef GE_CURVE
#undef GE_ENTITY
#undef GE_EXTENTS
#undef GE_POINT
#undef GE_VECTOR
