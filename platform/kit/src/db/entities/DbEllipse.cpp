/*
 * Keeps an ellipse or elliptical arc as a centre, normal, major axis vector (its length is the
 * major radius), axis ratio and two parameters, and derives everything else from those. The
 * parameters are not angles seen from the centre; paramAtAngle and angleAtParam convert between
 * the two. The stored end may be below the start, so the extent is taken through sweepOf.
 * subGetGeometry hands the base class a single piece to answer its queries from, and both
 * subTransformBy and dxfInFields exchange the axes when the minor one turns out longer.
 */
#include "DbCurveGeometry.h"
#include "DbEntityUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbEllipse.h>
#include <kit/GeEllipArc3d.h>

using namespace OdDbEntityUtil;

ODDB_DEFINE_MEMBERS(OdDbEllipse, OdDbCurve, L"AcDbEllipse", L"ELLIPSE", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindEllipse(&OdDbEllipse::desc, OdDbEntityKind::kLaterFiles);

namespace
{
const double kHalfPi = 1.57079632679489661923;

// The sweep from start to end: (0, 2 pi], a full turn for equal parameters.
double sweepOf(double start, double end)
{
  // fmod keeps the sign, so the result lies within one turn either way and a single added turn is
  // enough. Start 6 and end 1 give -5, then about 1.283.
  double sweep = std::fmod(end - start, kTwoPi);
  if (sweep <= 1e-12)
    sweep += kTwoPi;
  return sweep;
}
}

OdDbEllipse::OdDbEllipse() = default;

OdGePoint3d OdDbEllipse::center() const
{
  assertReadEnabled();
  return m_center;
}

void OdDbEllipse::setCenter(const OdGePoint3d& center)
{
  assertWriteEnabled();
  m_center = center;
}

OdGeVector3d OdDbEllipse::normal() const
{
  assertReadEnabled();
  return m_normal;
}

OdGeVector3d OdDbEllipse::majorAxis() const
{
  assertReadEnabled();
  return m_majorAxis;
}

OdGeVector3d OdDbEllipse::minorAxis() const
{
  assertReadEnabled();
  // The normal crossed with the major axis, scaled by the ratio. This fixes the direction in which
  // parameters grow, and subGetGeometry builds its minor direction the same way.
  return m_normal.crossProduct(m_majorAxis) * m_ratio;
}

double OdDbEllipse::radiusRatio() const
{
  assertReadEnabled();
  return m_ratio;
}

OdResult OdDbEllipse::setRadiusRatio(double ratio)
{
  // Written as a negated range test so that NaN is refused too. The check precedes
  // assertWriteEnabled, so a bad value changes nothing.
  if (!(ratio >= kMinRadiusRatio && ratio <= 1.0))
    return eInvalidInput;
  assertWriteEnabled();
  m_ratio = ratio;
  return eOk;
}

double OdDbEllipse::majorRadius() const
{
  assertReadEnabled();
  return m_majorAxis.length();
}

double OdDbEllipse::minorRadius() const
{
  assertReadEnabled();
  return m_majorAxis.length() * m_ratio;
}

double OdDbEllipse::paramAtAngle(double angle) const
{
  assertReadEnabled();
  // The point at parameter t is (cos t, ratio * sin t) in units of the major radius, so the
  // angle's tangent is ratio * tan t, solved here for t. With ratio 0.5, an angle of 45 degrees is
  // parameter 63.43 degrees; atan2 keeps the quadrant.
  const double t = std::atan2(std::sin(angle), m_ratio * std::cos(angle));
  return normalizeAngle(t);
}

double OdDbEllipse::angleAtParam(double param) const
{
  assertReadEnabled();
  return normalizeAngle(std::atan2(m_ratio * std::sin(param), std::cos(param)));
}

double OdDbEllipse::startParam() const
{
  assertReadEnabled();
  return m_startParam;
}

double OdDbEllipse::endParam() const
{
  assertReadEnabled();
  return m_endParam;
}

void OdDbEllipse::setStartParam(double param)
{
  assertWriteEnabled();
  m_startParam = normalizeAngle(param);
}

void OdDbEllipse::setEndParam(double param)
{
  assertWriteEnabled();
  // Compared with the start as it stands now, so when both change, set the start first. With start
  // 1, an end of 1 is stored as 1 + 2 pi.
  const double p = normalizeAngle(param);
  // an end at the start makes the whole ellipse
  m_endParam = p <= m_startParam + 1e-12 && p >= m_startParam - 1e-12 ? m_startParam + kTwoPi : p;
}

double OdDbEllipse::startAngle() const { return angleAtParam(startParam()); }
double OdDbEllipse::endAngle() const { return angleAtParam(endParam()); }
void OdDbEllipse::setStartAngle(double angle) { setStartParam(paramAtAngle(angle)); }
// The conversion uses the current ratio. Changing the ratio later keeps the parameters, so the
// angles move.
void OdDbEllipse::setEndAngle(double angle) { setEndParam(paramAtAngle(angle)); }

OdResult OdDbEllipse::set(const OdGePoint3d& center, const OdGeVector3d& unitNormal, const OdGeVector3d& majorAxis,
                          double radiusRatio, double startAngle, double endAngle)
{
  const double nLen = unitNormal.length();
  const double aLen = majorAxis.length();
  // Everything is checked before the first member is written, so a refused call leaves the ellipse
  // as it was. The negated tests also catch NaN.
  if (!(nLen > 1e-300) || !(aLen > 1e-300) || !(radiusRatio >= kMinRadiusRatio && radiusRatio <= 1.0))
    return eInvalidInput;
  const OdGeVector3d n = unitNormal / nLen;
  // The axis must be square to the normal, to 1e-9 in the cosine, because the minor axis is
  // derived by a cross product that would otherwise come out short.
  if (std::fabs(n.dotProduct(majorAxis / aLen)) > 1e-9)
    return eInvalidInput;
  assertWriteEnabled();
  m_center = center;
  m_normal = n;
  m_majorAxis = majorAxis;
  // Must come before the two paramAtAngle calls, which read m_ratio; after them the angles would
  // be converted with the old ratio.
  m_ratio = radiusRatio;
  m_startParam = paramAtAngle(startAngle);
  const double end = paramAtAngle(endAngle);
  m_endParam = std::fabs(end - m_startParam) < 1e-12 ? m_startParam + kTwoPi : end;
  return eOk;
}

void OdDbEllipse::get(OdGePoint3d& center, OdGeVector3d& unitNormal, OdGeVector3d& majorAxis, double& radiusRatio,
                      double& startAngle, double& endAngle) const
{
  assertReadEnabled();
  center = m_center;
  unitNormal = m_normal;
  majorAxis = m_majorAxis;
  radiusRatio = m_ratio;
  // Angles, not the stored parameters, so that the values match what set takes.
  startAngle = this->startAngle();
  endAngle = this->endAngle();
}

bool OdDbEllipse::isNull() const { return isClosed(); }

bool OdDbEllipse::isClosed() const
{
  assertReadEnabled();
  // Judged by the sweep alone, without building geometry as the base class does; equal stored
  // parameters count as a full turn.
  return std::fabs(sweepOf(m_startParam, m_endParam) - kTwoPi) < 1e-12;
}

bool OdDbEllipse::subGetGeometry(OdDbCurveGeometry& geometry, bool) const
{
  const double major = m_majorAxis.length();
  // A zero-length axis gives no direction to divide out, so there is no geometry; the negated test
  // covers NaN as well.
  if (!(major > 0.0))
    return false;
  const OdGeVector3d u = m_majorAxis / major;
  const double start = m_startParam;
  // Raised above the start whatever is stored: start 6 and end 1 give the range 6 to about 7.283.
  // Entity and curve parameters are the same here, so the piece gets k = 1 and c = 0.
  const double end = start + sweepOf(m_startParam, m_endParam);
  geometry.add(new OdGeEllipArc3d(m_center, u, m_normal.crossProduct(u), major, major * m_ratio, start, end), start,
               end, start, end);
  return true;
}

OdResult OdDbEllipse::subTransformBy(const OdGeMatrix3d& xform)
{
  const double major = m_majorAxis.length();
  if (!(major > 0.0))
    return eNotApplicable;
  const OdGeVector3d u = m_majorAxis / major;
  const double start = m_startParam;
  const double end = start + sweepOf(m_startParam, m_endParam);
  // Remembered now, since it is read from the members that are overwritten below.
  const bool full = isClosed();
  OdGeEllipArc3d arc(m_center, u, m_normal.crossProduct(u), major, major * m_ratio, start, end);
  arc.transformBy(xform);
  OdGeVector3d newMajor = arc.majorAxis() * arc.majorRadius();
  double ratio = arc.radiusRatio();
  double s = arc.startAng();
  double e = arc.endAng();
  // Uneven scaling can do this: radii 1 and 0.5 with the minor direction stretched 4 times become
  // 1 and 2. The new major radius is 2, the ratio 0.5, and the old parameter 0 becomes minus a
  // quarter turn.
  if (arc.minorRadius() > arc.majorRadius())
  {
    // the minor axis became the longer one
    newMajor = arc.minorAxis() * arc.minorRadius();
    ratio = arc.majorRadius() / arc.minorRadius();
    s -= kHalfPi;
    e -= kHalfPi;
  }
  // A transform that flattens the ellipse to a line ends here, before any member has been changed.
  if (!(ratio > 0.0))
    return eDegenerateGeometry;
  m_center = arc.center();
  m_normal = arc.normal();
  m_majorAxis = newMajor;
  m_ratio = std::min(ratio, 1.0);
  m_startParam = normalizeAngle(s);
  // A full turn is stored explicitly: normalizing both ends separately could leave them apart by
  // rounding, and sweepOf would then read a sliver.
  m_endParam = full ? m_startParam + kTwoPi : normalizeAngle(e);
  return eOk;
}

OdResult OdDbEllipse::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_center, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbEllipse::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbEllipse"))
    return eBadDxfSequence;
  // Defaults first, so a group absent from the file gives a known value instead of leaving an
  // earlier one in place.
  m_center = OdGePoint3d();
  m_majorAxis = OdGeVector3d::kXAxis;
  m_normal = OdGeVector3d::kZAxis;
  m_ratio = 1.0;
  m_startParam = 0.0;
  m_endParam = kTwoPi;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10: pFiler->rdPoint3d(m_center); break;
    case 11: pFiler->rdVector3d(m_majorAxis); break;
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      m_normal = readNormal(n);
      break;
    }
    case 40: m_ratio = pFiler->rdDouble(); break;
    case 41: m_startParam = pFiler->rdDouble(); break;
    case 42: m_endParam = pFiler->rdDouble(); break;
    default: break;
    }
  }
  // Only after the loop, as the exchange needs axis, normal, ratio and both parameters, and the
  // groups may come in any order. An infinite ratio is kept out, since its inverse would be 0.
  if (m_ratio > 1.0 && std::isfinite(m_ratio))
    swapAxes();
  // Zero, negative, NaN or infinite ratios end up as a circle on the major axis.
  if (!(m_ratio > 0.0) || m_ratio > 1.0)
    m_ratio = 1.0;
  return eOk;
}

// A ratio above 1 names the minor axis major: the same ellipse has the
// other axis as its major, the inverse ratio, and its parameters a quarter
// turn back.
void OdDbEllipse::swapAxes()
{
  const double span = m_endParam - m_startParam;
  // Uses the old ratio, so it has to precede the inversion. Axis (1,0,0) with ratio 2 and normal Z
  // becomes (0,2,0) with ratio 0.5, and the point at parameter pi/2 moves to parameter 0.
  m_majorAxis = m_normal.crossProduct(m_majorAxis) * m_ratio;
  m_ratio = 1.0 / m_ratio;
  if (std::fabs(span - kTwoPi) < 1e-9)
    return; // a whole ellipse keeps its parameters
  m_startParam = normalizeAngle(m_startParam - kTwoPi / 4.0);
  // Rebuilt from the span rather than normalized, so the arc keeps its sweep after the start has
  // been wrapped.
  m_endParam = m_startParam + span;
}

void OdDbEllipse::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbEllipse");
  pFiler->wrPoint3d(10, m_center);
  pFiler->wrVector3d(11, m_majorAxis);
  wrNormal(pFiler, m_normal, true);
  // Parameters go out as stored, not as angles, under the codes dxfInFields reads them from; a
  // whole ellipse made by the setters ends at its start plus 2 pi.
  pFiler->wrDouble(40, m_ratio);
  pFiler->wrDouble(41, m_startParam);
  pFiler->wrDouble(42, m_endParam);
}
