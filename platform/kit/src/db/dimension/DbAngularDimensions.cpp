// Two-line and three-point angular dimensions, and arc length dimensions.
#include "DbDimensionKindsShared.h"

#include <kit/DbEntityKind.h>
#include <kit/Db2LineAngularDimension.h>
#include <kit/Db3PointAngularDimension.h>
#include <kit/DbArcDimension.h>

using namespace OdDbDimKinds;

ODDB_DEFINE_MEMBERS(OdDb2LineAngularDimension, OdDbDimension, L"AcDb2LineAngularDimension", L"DIMENSION", L"")
ODDB_DEFINE_MEMBERS(OdDb3PointAngularDimension, OdDbDimension, L"AcDb3PointAngularDimension", L"DIMENSION", L"")
ODDB_DEFINE_MEMBERS(OdDbArcDimension, OdDbDimension, L"AcDbArcDimension", L"ARC_DIMENSION", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kind2LineAngularDimension(&OdDb2LineAngularDimension::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kind3PointAngularDimension(&OdDb3PointAngularDimension::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindArcDimension(&OdDbArcDimension::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// Angles and distances in the plane of a normal.
struct PlaneFrame
{
  OdGeVector3d n, x, y;
  explicit PlaneFrame(const OdGeVector3d& normal)
    : n(normal), x(OdDbEntityUtil::ocsXAxis(normal)), y(normal.crossProduct(x))
  {
  }
  OdGeVector3d flat(const OdGeVector3d& v) const { return v - n * v.dotProduct(n); }
  double angleOf(const OdGeVector3d& v) const { return std::atan2(v.dotProduct(y), v.dotProduct(x)); }
};

// Where the two lines meet in the plane; false for parallel lines.
bool intersect(const PlaneFrame& f, const OdGePoint3d& s1, const OdGePoint3d& e1, const OdGePoint3d& s2,
               const OdGePoint3d& e2, OdGePoint3d& at)
{
  const OdGeVector3d d1 = f.flat(e1 - s1), d2 = f.flat(e2 - s2);
  const double den = d1.crossProduct(d2).dotProduct(f.n);
  if (std::fabs(den) < 1e-12 * (d1.length() * d2.length() + 1e-300))
    return false;
  const double t = f.flat(s2 - s1).crossProduct(d2).dotProduct(f.n) / den;
  at = s1 + d1 * t;
  return true;
}

// The sector about the centre from the ray through p1 to the ray through p2 that holds the arc point.
Sector pointSector(const PlaneFrame& f, const OdGePoint3d& c, const OdGePoint3d& p1, const OdGePoint3d& p2,
                   const OdGePoint3d& arcPoint)
{
  return sectorOf(f.angleOf(f.flat(p1 - c)), f.angleOf(f.flat(p2 - c)), f.angleOf(f.flat(arcPoint - c)));
}
}

// --- Two lines ---

OdDb2LineAngularDimension::OdDb2LineAngularDimension() {}

ODDB_DIM_POINT(OdDb2LineAngularDimension, xLine1Start, setXLine1Start, m_xLine1Start)
ODDB_DIM_POINT(OdDb2LineAngularDimension, xLine1End, setXLine1End, m_xLine1End)
ODDB_DIM_POINT(OdDb2LineAngularDimension, xLine2Start, setXLine2Start, m_xLine2Start)
ODDB_DIM_DEFPOINT(OdDb2LineAngularDimension, xLine2End, setXLine2End)
ODDB_DIM_POINT(OdDb2LineAngularDimension, arcPoint, setArcPoint, m_arcPoint)

OdInt16 OdDb2LineAngularDimension::dimensionType() const { return kAngular2Line; }

double OdDb2LineAngularDimension::subMeasurement() const
{
  const PlaneFrame f(normal());
  OdGePoint3d c;
  if (!intersect(f, m_xLine1Start, m_xLine1End, m_xLine2Start, defPoint(), c))
    return 0.0;
  return sectorOfLines(f.angleOf(f.flat(m_xLine1End - m_xLine1Start)), f.angleOf(f.flat(defPoint() - m_xLine2Start)),
                       f.angleOf(f.flat(m_arcPoint - c)))
    .span;
}

OdString OdDb2LineAngularDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  return OdDbDimFormat::angle(value, vars);
}

void OdDb2LineAngularDimension::subBuildGraphics(OdDbDimGraphics& g) const
{
  const PlaneFrame f(normal());
  const OdString text =
    OdDbDimFormat::compose(subMeasuredText(g.vars(), subMeasurement()), dimensionText(), g.vars().dimpost());
  OdGePoint3d c;
  if (!intersect(f, m_xLine1Start, m_xLine1End, m_xLine2Start, defPoint(), c))
  {
    g.text(g.textPosition(g.onPlane(m_arcPoint)), 0.0, text);
    return;
  }
  const Sector s = sectorOfLines(f.angleOf(f.flat(m_xLine1End - m_xLine1Start)),
                                 f.angleOf(f.flat(defPoint() - m_xLine2Start)), f.angleOf(f.flat(m_arcPoint - c)));
  const double radius = f.flat(m_arcPoint - c).length();
  // each extension line starts at the end of its line nearer the arc
  auto feature = [&](const OdGePoint3d& a, const OdGePoint3d& b, double rayAngle) {
    const OdGeVector3d w = g.direction(rayAngle);
    const double ta = f.flat(a - c).dotProduct(w), tb = f.flat(b - c).dotProduct(w);
    const double lo = std::min(ta, tb), hi = std::max(ta, tb);
    const double t = radius > hi ? hi : (radius < lo ? lo : radius);
    return c + w * t;
  };
  // the sector's rays belong to line 1 and line 2 in either order
  const double a1 = f.angleOf(f.flat(m_xLine1End - m_xLine1Start));
  const bool startOnLine1 = std::fabs(std::sin(s.start - a1)) < 1e-9;
  const OdGePoint3d f1 = startOnLine1 ? feature(m_xLine1Start, m_xLine1End, s.start)
                                      : feature(m_xLine2Start, defPoint(), s.start);
  const OdGePoint3d f2 = startOnLine1 ? feature(m_xLine2Start, defPoint(), s.end())
                                      : feature(m_xLine1Start, m_xLine1End, s.end());
  angularGraphics(g, c, s, radius, f1, f2, text, flipArrow1(), flipArrow2());
}

void OdDb2LineAngularDimension::subTransformPoints(const OdGeMatrix3d& xform)
{
  m_xLine1Start.transformBy(xform);
  m_xLine1End.transformBy(xform);
  m_xLine2Start.transformBy(xform);
  m_arcPoint.transformBy(xform);
}

OdResult OdDb2LineAngularDimension::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  if (!pFiler->atSubclassData(L"AcDb2LineAngularDimension"))
    return eBadDxfSequence;
  m_xLine1Start = m_xLine1End = m_xLine2Start = m_arcPoint = OdGePoint3d();
  while (!pFiler->atEOF())
    kindGroupInR12(pFiler, pFiler->nextItem());
  return eOk;
}

void OdDb2LineAngularDimension::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDb2LineAngularDimension");
  kindFieldsOutR12(pFiler);
}

bool OdDb2LineAngularDimension::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  case 13: pFiler->rdPoint3d(m_xLine1Start); return true;
  case 14: pFiler->rdPoint3d(m_xLine1End); return true;
  case 15: pFiler->rdPoint3d(m_xLine2Start); return true;
  case 16: pFiler->rdPoint3d(m_arcPoint); return true;
  default: return false;
  }
}

void OdDb2LineAngularDimension::kindFieldsOutR12(OdDbDxfFiler* pFiler) const
{
  pFiler->wrPoint3d(13, m_xLine1Start);
  pFiler->wrPoint3d(14, m_xLine1End);
  pFiler->wrPoint3d(15, m_xLine2Start);
  pFiler->wrPoint3d(16, m_arcPoint);
}

// --- Three points ---

OdDb3PointAngularDimension::OdDb3PointAngularDimension() {}

ODDB_DIM_POINT(OdDb3PointAngularDimension, centerPoint, setCenterPoint, m_center)
ODDB_DIM_POINT(OdDb3PointAngularDimension, xLine1Point, setXLine1Point, m_xLine1)
ODDB_DIM_POINT(OdDb3PointAngularDimension, xLine2Point, setXLine2Point, m_xLine2)
ODDB_DIM_DEFPOINT(OdDb3PointAngularDimension, arcPoint, setArcPoint)

OdInt16 OdDb3PointAngularDimension::dimensionType() const { return kAngular3Point; }

double OdDb3PointAngularDimension::subMeasurement() const
{
  return pointSector(PlaneFrame(normal()), m_center, m_xLine1, m_xLine2, defPoint()).span;
}

OdString OdDb3PointAngularDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  return OdDbDimFormat::angle(value, vars);
}

void OdDb3PointAngularDimension::subBuildGraphics(OdDbDimGraphics& g) const
{
  const PlaneFrame f(normal());
  const Sector s = pointSector(f, m_center, m_xLine1, m_xLine2, defPoint());
  angularGraphics(g, m_center, s, f.flat(defPoint() - m_center).length(), m_xLine1, m_xLine2,
                  OdDbDimFormat::compose(subMeasuredText(g.vars(), s.span), dimensionText(), g.vars().dimpost()),
                  flipArrow1(), flipArrow2());
}

void OdDb3PointAngularDimension::subTransformPoints(const OdGeMatrix3d& xform)
{
  m_center.transformBy(xform);
  m_xLine1.transformBy(xform);
  m_xLine2.transformBy(xform);
}

OdResult OdDb3PointAngularDimension::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  if (!pFiler->atSubclassData(L"AcDb3PointAngularDimension"))
    return eBadDxfSequence;
  m_center = m_xLine1 = m_xLine2 = OdGePoint3d();
  while (!pFiler->atEOF())
    kindGroupInR12(pFiler, pFiler->nextItem());
  return eOk;
}

void OdDb3PointAngularDimension::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDb3PointAngularDimension");
  kindFieldsOutR12(pFiler);
}

bool OdDb3PointAngularDimension::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  case 13: pFiler->rdPoint3d(m_xLine1); return true;
  case 14: pFiler->rdPoint3d(m_xLine2); return true;
  case 15: pFiler->rdPoint3d(m_center); return true;
  default: return false;
  }
}

void OdDb3PointAngularDimension::kindFieldsOutR12(OdDbDxfFiler* pFiler) const
{
  pFiler->wrPoint3d(13, m_xLine1);
  pFiler->wrPoint3d(14, m_xLine2);
  pFiler->wrPoint3d(15, m_center);
}

// --- Arc length ---

OdDbArcDimension::OdDbArcDimension() {}

ODDB_DIM_DEFPOINT(OdDbArcDimension, arcPoint, setArcPoint)

OdGePoint3d OdDbArcDimension::centerPoint() const
{
  assertReadEnabled();
  return m_center;
}

OdGePoint3d OdDbArcDimension::xLine1Point() const
{
  assertReadEnabled();
  return m_xLine1;
}

OdGePoint3d OdDbArcDimension::xLine2Point() const
{
  assertReadEnabled();
  return m_xLine2;
}

namespace
{
// The ends of the whole measured arc follow its points; a partial
// dimension keeps the arc it was given.
void arcEnds(const OdGeVector3d& n, const OdGePoint3d& c, const OdGePoint3d& p1, const OdGePoint3d& p2, bool partial,
             double& start, double& end)
{
  if (partial)
    return;
  const PlaneFrame f(n);
  if (f.flat(p1 - c).length() > 1e-12)
    start = norm(f.angleOf(f.flat(p1 - c)));
  if (f.flat(p2 - c).length() > 1e-12)
    end = norm(f.angleOf(f.flat(p2 - c)));
}
}

void OdDbArcDimension::setCenterPoint(const OdGePoint3d& point)
{
  assertWriteEnabled();
  m_center = point;
  arcEnds(normal(), m_center, m_xLine1, m_xLine2, m_partial, m_arcStart, m_arcEnd);
  pointsChanged();
}

void OdDbArcDimension::setXLine1Point(const OdGePoint3d& point)
{
  assertWriteEnabled();
  m_xLine1 = point;
  arcEnds(normal(), m_center, m_xLine1, m_xLine2, m_partial, m_arcStart, m_arcEnd);
  pointsChanged();
}

void OdDbArcDimension::setXLine2Point(const OdGePoint3d& point)
{
  assertWriteEnabled();
  m_xLine2 = point;
  arcEnds(normal(), m_center, m_xLine1, m_xLine2, m_partial, m_arcStart, m_arcEnd);
  pointsChanged();
}
ODDB_DIM_POINT(OdDbArcDimension, leader1Point, setLeader1Point, m_leader1)
ODDB_DIM_POINT(OdDbArcDimension, leader2Point, setLeader2Point, m_leader2)

double OdDbArcDimension::arcStartParam() const
{
  assertReadEnabled();
  return m_arcStart;
}

void OdDbArcDimension::setArcStartParam(double value)
{
  if (!std::isfinite(value))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_arcStart = value;
}

double OdDbArcDimension::arcEndParam() const
{
  assertReadEnabled();
  return m_arcEnd;
}

void OdDbArcDimension::setArcEndParam(double value)
{
  if (!std::isfinite(value))
    throw OdError(eInvalidInput);
  assertWriteEnabled();
  m_arcEnd = value;
}

bool OdDbArcDimension::isPartial() const
{
  assertReadEnabled();
  return m_partial;
}

void OdDbArcDimension::setIsPartial(bool partial)
{
  assertWriteEnabled();
  m_partial = partial;
  pointsChanged();
}

bool OdDbArcDimension::hasLeader() const
{
  assertReadEnabled();
  return m_leader;
}

void OdDbArcDimension::setHasLeader(bool leader)
{
  assertWriteEnabled();
  m_leader = leader;
  pointsChanged();
}

OdInt16 OdDbArcDimension::arcSymbolType() const { return dimarcsym(); }

void OdDbArcDimension::setArcSymbolType(OdInt16 type) { setDimarcsym(type); }

OdInt16 OdDbArcDimension::dimensionType() const { return kAngular3Point; }

double OdDbArcDimension::subMeasurement() const
{
  const PlaneFrame f(normal());
  return pointSector(f, m_center, m_xLine1, m_xLine2, defPoint()).span * f.flat(m_xLine1 - m_center).length();
}

OdString OdDbArcDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  const OdString length = OdDbDimFormat::length(value, vars);
  switch (vars.dimarcsym())
  {
  case 0: return OdString(L"\x2312") + length;
  case 1: return OdString(L"\x2312\\P") + length;
  default: return length;
  }
}

void OdDbArcDimension::subBuildGraphics(OdDbDimGraphics& g) const
{
  const PlaneFrame f(normal());
  const Sector s = pointSector(f, m_center, m_xLine1, m_xLine2, defPoint());
  angularGraphics(g, m_center, s, f.flat(defPoint() - m_center).length(), m_xLine1, m_xLine2,
                  OdDbDimFormat::compose(subMeasuredText(g.vars(), subMeasurement()), dimensionText(),
                                         g.vars().dimpost()),
                  flipArrow1(), flipArrow2());
  if (m_leader)
    g.dimLine(g.onPlane(m_leader1), g.chosenTextPosition());
}

void OdDbArcDimension::subTransformPoints(const OdGeMatrix3d& xform)
{
  m_center.transformBy(xform);
  m_xLine1.transformBy(xform);
  m_xLine2.transformBy(xform);
  m_leader1.transformBy(xform);
  m_leader2.transformBy(xform);
}

OdResult OdDbArcDimension::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  if (!pFiler->atSubclassData(L"AcDbArcDimension"))
    return eBadDxfSequence;
  m_center = m_xLine1 = m_xLine2 = m_leader1 = m_leader2 = OdGePoint3d();
  m_arcStart = m_arcEnd = 0.0;
  m_partial = m_leader = false;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    switch (code)
    {
    case 70: m_partial = pFiler->rdInt16() != 0; break;
    case 71: m_leader = pFiler->rdInt16() != 0; break;
    case 40: m_arcStart = pFiler->rdDouble(); break;
    case 41: m_arcEnd = pFiler->rdDouble(); break;
    case 16: pFiler->rdPoint3d(m_leader1); break;
    case 17: pFiler->rdPoint3d(m_leader2); break;
    default: kindGroupInR12(pFiler, code); break;
    }
  }
  return eOk;
}

void OdDbArcDimension::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDbArcDimension");
  pFiler->wrPoint3d(13, m_xLine1);
  pFiler->wrPoint3d(14, m_xLine2);
  pFiler->wrPoint3d(15, m_center);
  pFiler->wrInt16(70, OdInt16(m_partial ? 1 : 0));
  pFiler->wrDouble(40, m_arcStart);
  pFiler->wrDouble(41, m_arcEnd);
  pFiler->wrInt16(71, OdInt16(m_leader ? 1 : 0));
  pFiler->wrPoint3d(16, m_leader1);
  pFiler->wrPoint3d(17, m_leader2);
}

bool OdDbArcDimension::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  case 13: pFiler->rdPoint3d(m_xLine1); return true;
  case 14: pFiler->rdPoint3d(m_xLine2); return true;
  case 15: pFiler->rdPoint3d(m_center); return true;
  default: return false;
  }
}

// Release 12 has no arc length kind: it is filed as the three-point angle of the arc.
void OdDbArcDimension::kindFieldsOutR12(OdDbDxfFiler* pFiler) const
{
  pFiler->wrPoint3d(13, m_xLine1);
  pFiler->wrPoint3d(14, m_xLine2);
  pFiler->wrPoint3d(15, m_center);
}
