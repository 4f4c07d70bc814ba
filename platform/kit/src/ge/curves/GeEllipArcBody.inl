// Members that the 2-D and 3-D elliptical arcs share; GeEllipArc2d.cpp and
// GeEllipArc3d.cpp define the GE_ names for their own types before they include this.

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
  double s = m_startAng;
  m_startAng = -m_endAng;
  m_endAng = -s;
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
