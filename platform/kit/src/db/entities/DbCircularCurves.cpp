// Circles and arcs. Centres are kept in world coordinates and filed in the
// coordinate system of the normal.
#include "db/core/DbMarkerName.h"
#include "DbCurveGeometry.h"
#include "DbEntityUtil.h"
#include "DbExtentsOf.h"

#include <kit/DbEntityKind.h>
#include <kit/DbArc.h>
#include <kit/DbCircle.h>
#include <kit/GeCircArc3d.h>

using namespace OdDbEntityUtil;

// Stores, transforms and files circles and arcs. Both classes derive from OdDbCurve directly, so
// an arc is not a circle here; they share the local helpers for the radius, the circle groups and
// the plane instead. Geometry and extents each build an OdGeCircArc3d with angle zero along
// ocsXAxis of the normal, and the two must be changed together. Readers hold the centre in the
// file's coordinates until all circle groups are in, and only then move it to world; writers do
// the reverse.
ODDB_DEFINE_MEMBERS(OdDbCircle, OdDbCurve, L"AcDbCircle", L"CIRCLE", L"")
ODDB_DEFINE_MEMBERS(OdDbArc, OdDbCurve, L"AcDbArc", L"ARC", L"")

// Most of a large drawing's objects are of these classes, and malloc gives n
// bytes a chunk of n + 8 rounded up to 16: a field that takes one past this
// size costs 16 bytes an object.
static_assert(sizeof(void*) != 8 || sizeof(OdDbCircle) <= 120, "a circle fits a chunk of 128 bytes");
// 136 + 8 is exactly 144, so one byte more would round up to 160. Builds with other than 8-byte
// pointers pass without the test.
static_assert(sizeof(void*) != 8 || sizeof(OdDbArc) <= 136, "an arc fits a chunk of 144 bytes");

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindCircle(&OdDbCircle::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindArc(&OdDbArc::desc, OdDbEntityKind::kAlsoR12);

namespace
{
void checkRadius(double r)
{
  // The negated comparison also rejects NaN. Zero is allowed.
  if (!(r >= 0.0) || !std::isfinite(r))
    throw OdError(eInvalidInput);
}

// Centre, radius and normal after a transform that keeps circles circular.
OdResult transformCircle(const OdGeMatrix3d& xform, OdGePoint3d& center, double& radius, OdDbExtrusion& extrusion)
{
  // Tested before any field is touched, so a refused transform leaves the curve as it was.
  if (!xform.isUniScaledOrtho())
    return eNotApplicable;
  double stretch = 1.0;
  // Uses the old normal, so it has to run before extrusion.set. The stretch it reports scales the
  // thickness, while the radius takes the matrix's own scale.
  const OdGeVector3d n = transformNormal(xform, extrusion.normal(), &stretch);
  center.transformBy(xform);
  radius *= xform.scale();
  extrusion.set(n, extrusion.thickness() * stretch);
  return eOk;
}

// Reads the circle groups shared by circles and arcs; the centre is in the
// normal's coordinates until the end.
bool readCircleGroup(OdDbDxfFiler* pFiler, int code, OdGePoint3d& ocsCenter, double& radius, OdDbExtrusion& extrusion)
{
  // Returns false without reading the value when the code is not a circle group, which lets the
  // R12 readers hand the same group on to readCommonR12Group.
  switch (code)
  {
  case 10: pFiler->rdPoint3d(ocsCenter); return true;
  case 40: radius = pFiler->rdDouble(); return true;
  case 39: extrusion.setThickness(pFiler->rdDouble()); return true;
  case 210:
  {
    OdGeVector3d n;
    pFiler->rdVector3d(n);
    extrusion.setNormal(readNormal(n));
    return true;
  }
  default: return false;
  }
}

void writeCircleGroups(OdDbDxfFiler* pFiler, const OdGePoint3d& center, double radius, const OdDbExtrusion& extrusion)
{
  const OdGeVector3d& normal = extrusion.normal();
  wrThickness(pFiler, extrusion.thickness());
  // A copy is converted; the entity's own centre stays in world coordinates.
  OdGePoint3d c = center;
  if (usesOcs(pFiler, normal))
    c.transformBy(worldToOcs(normal));
  pFiler->wrPoint3d(10, c);
  pFiler->wrDouble(40, radius);
  wrNormal(pFiler, normal);
}

// Must be given the final normal. The centre's group 10 can come before the normal's 210, so the
// readers call this once their loop is done.
OdGePoint3d toWorld(OdDbDxfFiler* pFiler, const OdGePoint3d& ocs, const OdGeVector3d& normal)
{
  if (!usesOcs(pFiler, normal))
    return ocs;
  OdGePoint3d p = ocs;
  return p.transformBy(ocsToWorld(normal));
}

OdResult circlePlane(const OdGePoint3d& c, const OdGeVector3d& n, OdGePlane& plane, OdDb::Planarity& planarity)
{
  plane.set(c, n);
  planarity = OdDb::kPlanar;
  return eOk;
}
}

// Circle.

OdDbCircle::OdDbCircle() = default;

OdGePoint3d OdDbCircle::center() const
{
  assertReadEnabled();
  return m_center;
}

void OdDbCircle::setCenter(const OdGePoint3d& center)
{
  assertWriteEnabled();
  m_center = center;
}

double OdDbCircle::radius() const
{
  assertReadEnabled();
  return m_radius;
}

void OdDbCircle::setRadius(double radius)
{
  // Throws before write access is asked for, so a bad radius leaves the circle untouched.
  checkRadius(radius);
  assertWriteEnabled();
  m_radius = radius;
}

OdGeVector3d OdDbCircle::normal() const
{
  assertReadEnabled();
  return m_extrusion.normal();
}

// The centre stays where it is, being held in world coordinates; only the plane through it turns.
void OdDbCircle::setNormal(const OdGeVector3d& normal)
{
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_extrusion.setNormal(n);
}

double OdDbCircle::thickness() const
{
  assertReadEnabled();
  return m_extrusion.thickness();
}

void OdDbCircle::setThickness(double thickness)
{
  assertWriteEnabled();
  m_extrusion.setThickness(thickness);
}

double OdDbCircle::circumference() const
{
  assertReadEnabled();
  return kTwoPi * m_radius;
}

// The second argument goes unused, since a full circle has nothing to extend.
bool OdDbCircle::subGetGeometry(OdDbCurveGeometry& geometry, bool) const
{
  OdGeCircArc3d* pArc = new OdGeCircArc3d(m_center, m_extrusion.normal(), ocsXAxis(m_extrusion.normal()), m_radius, 0.0, kTwoPi);
  geometry.add(pArc, 0.0, kTwoPi, 0.0, kTwoPi);
  return true;
}

// Works from plain values, so extents can be had without a circle entity. A piece that cannot be
// added gives eInvalidExtents and leaves extents as the caller had it.
OdResult OdDbExtentsOf::circle(const OdGePoint3d& center, const OdGeVector3d& normal, double radius,
                               OdGeExtents3d& extents)
{
  // The piece OdDbCircle::subGetGeometry makes, on the stack.
  OdGeExtents3d gathered;
  if (!OdDbCurvePieceExtents::add(OdGeCircArc3d(center, normal, ocsXAxis(normal), radius, 0.0, kTwoPi), gathered))
    return eInvalidExtents;
  return OdDbCurvePieceExtents::settle(gathered, extents);
}

OdResult OdDbCircle::subGetGeomExtents(OdGeExtents3d& extents) const
{
  return OdDbExtentsOf::circle(m_center, m_extrusion.normal(), m_radius, extents);
}

OdResult OdDbCircle::subTransformBy(const OdGeMatrix3d& xform)
{
  return transformCircle(xform, m_center, m_radius, m_extrusion);
}

OdResult OdDbCircle::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  return circlePlane(m_center, m_extrusion.normal(), plane, planarity);
}

// Base class data comes first, then the circle's own section; a missing marker ends the read with
// eBadDxfSequence.
OdResult OdDbCircle::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(OD_DB_MARKER(L"AcDbCircle")))
    return eBadDxfSequence;
  OdGePoint3d c;
  // Set back to defaults because a file may leave groups out: without a 39 or 210 the circle is
  // flat with the Z axis as its normal.
  m_radius = 0.0;
  m_extrusion.set(OdGeVector3d::kZAxis, 0.0);
  while (!pFiler->atEOF())
    readCircleGroup(pFiler, pFiler->nextItem(), c, m_radius, m_extrusion);
  m_center = toWorld(pFiler, c, m_extrusion.normal());
  // A negative or NaN radius in a file becomes 0 here, where setRadius would throw; one bad value
  // does not stop the read.
  if (!(m_radius >= 0.0))
    m_radius = 0.0;
  return eOk;
}

void OdDbCircle::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(OD_DB_MARKER(L"AcDbCircle"));
  writeCircleGroups(pFiler, m_center, m_radius, m_extrusion);
}

// These groups come in one run without subclass markers, so codes the circle does not know are
// passed to the common reader. Unlike dxfInFields, nothing is reset: radius, normal and thickness
// keep their values when their groups are absent.
OdResult OdDbCircle::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  OdGePoint3d c;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (!readCircleGroup(pFiler, code, c, m_radius, m_extrusion))
      readCommonR12Group(pFiler, code);
  }
  m_center = toWorld(pFiler, c, m_extrusion.normal());
  if (!(m_radius >= 0.0))
    m_radius = 0.0;
  return eOk;
}

void OdDbCircle::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  writeCircleGroups(pFiler, m_center, m_radius, m_extrusion);
}

// Arc.

OdDbArc::OdDbArc() = default;

OdGePoint3d OdDbArc::center() const
{
  assertReadEnabled();
  return m_center;
}

void OdDbArc::setCenter(const OdGePoint3d& center)
{
  assertWriteEnabled();
  m_center = center;
}

double OdDbArc::radius() const
{
  assertReadEnabled();
  return m_radius;
}

void OdDbArc::setRadius(double radius)
{
  checkRadius(radius);
  assertWriteEnabled();
  m_radius = radius;
}

OdGeVector3d OdDbArc::normal() const
{
  assertReadEnabled();
  return m_extrusion.normal();
}

// As for circles, the centre stays put. The angles keep their numbers but are now measured from
// the X axis that belongs to the new normal.
void OdDbArc::setNormal(const OdGeVector3d& normal)
{
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_extrusion.setNormal(n);
}

double OdDbArc::thickness() const
{
  assertReadEnabled();
  return m_extrusion.thickness();
}

void OdDbArc::setThickness(double thickness)
{
  assertWriteEnabled();
  m_extrusion.setThickness(thickness);
}

double OdDbArc::startAngle() const
{
  assertReadEnabled();
  return m_startAngle;
}

// Kept normalized, so the stored end can be smaller than the start; the code that needs a sweep
// allows for that.
void OdDbArc::setStartAngle(double angle)
{
  assertWriteEnabled();
  m_startAngle = normalizeAngle(angle);
}

double OdDbArc::endAngle() const
{
  assertReadEnabled();
  return m_endAngle;
}

void OdDbArc::setEndAngle(double angle)
{
  assertWriteEnabled();
  m_endAngle = normalizeAngle(angle);
}

// The sweep runs counter-clockwise from start to end. From 270 to 90 degrees the difference is
// -180, so a full turn is added and gives 180. Equal angles give a full turn, not an empty arc.
double OdDbArc::totalAngle() const
{
  assertReadEnabled();
  const double sweep = m_endAngle - m_startAngle;
  return sweep > 0.0 ? sweep : sweep + kTwoPi;
}

double OdDbArc::length() const { return totalAngle() * radius(); }

// With extended set, the whole circle under the arc is returned and the arc's angles play no part.
bool OdDbArc::subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const
{
  const OdGeVector3d x = ocsXAxis(m_extrusion.normal());
  if (extended)
  {
    geometry.add(new OdGeCircArc3d(m_center, m_extrusion.normal(), x, m_radius, 0.0, kTwoPi), 0.0, kTwoPi, 0.0, kTwoPi);
    return true;
  }
  // The same rule as totalAngle. An arc from 270 to 90 degrees gets the parameters 270 to 450, so
  // that they rise along the curve.
  double sweep = m_endAngle - m_startAngle;
  if (sweep <= 0.0)
    sweep += kTwoPi;
  // the parameter runs from the start angle up: the end may pass 2 pi
  const double end = m_startAngle + sweep;
  geometry.add(new OdGeCircArc3d(m_center, m_extrusion.normal(), x, m_radius, m_startAngle, end), m_startAngle, end,
               m_startAngle, end);
  return true;
}

// Takes the angles as plain values and applies the same sweep rule as the arc's geometry. Equal
// angles cover the full circle.
OdResult OdDbExtentsOf::arc(const OdGePoint3d& center, const OdGeVector3d& normal, double radius, double startAngle,
                            double endAngle, OdGeExtents3d& extents)
{
  // The piece OdDbArc::subGetGeometry makes, on the stack.
  double sweep = endAngle - startAngle;
  if (sweep <= 0.0)
    sweep += kTwoPi;
  const double end = startAngle + sweep;
  // The angles come straight from the caller, so NaN and infinities are stopped before a curve is
  // built. Testing end covers endAngle as well.
  if (!std::isfinite(startAngle) || !std::isfinite(end))
    return eInvalidExtents;
  OdGeExtents3d gathered;
  if (!OdDbCurvePieceExtents::add(OdGeCircArc3d(center, normal, ocsXAxis(normal), radius, startAngle, end), gathered))
    return eInvalidExtents;
  return OdDbCurvePieceExtents::settle(gathered, extents);
}

OdResult OdDbArc::subGetGeomExtents(OdGeExtents3d& extents) const
{
  return OdDbExtentsOf::arc(m_center, m_extrusion.normal(), m_radius, m_startAngle, m_endAngle, extents);
}

// Lets OdGeCircArc3d carry out the transform, then reads the fields back. This is more than
// transformCircle does, because the angles depend on where the X axis of the new normal falls.
OdResult OdDbArc::subTransformBy(const OdGeMatrix3d& xform)
{
  if (!xform.isUniScaledOrtho())
    return eNotApplicable;
  OdGeCircArc3d arc(m_center, m_extrusion.normal(), ocsXAxis(m_extrusion.normal()), m_radius, m_startAngle, m_startAngle + totalAngle());
  double stretch = 1.0;
  // Taken from the old normal before it is replaced; n0 shows below whether the arc's own normal
  // ended up on the other side.
  const OdGeVector3d n0 = transformNormal(xform, m_extrusion.normal(), &stretch);
  arc.transformBy(xform);
  // the arc keeps running counter-clockwise about its own normal
  const OdGeVector3d n = arc.normal();
  const OdGeVector3d x = ocsXAxis(n);
  // The arc counts its angles from its reference vector, the entity from ocsXAxis of the normal,
  // and offset is the angle between them. A 0 to 90 degree arc turned by 90 about Z has its
  // reference on Y, so offset is 90 and the stored angles become 90 and 180.
  const double offset = x.angleTo(arc.refVec(), n);
  m_center = arc.center();
  m_radius = arc.radius();
  m_extrusion.setNormal(n);
  // Thickness is measured along the normal. Where the arc's normal points against n0, the sign is
  // flipped so that the extrusion still goes the same way in space.
  m_extrusion.setThickness(m_extrusion.thickness() * (n0.dotProduct(n) >= 0.0 ? stretch : -stretch));
  m_startAngle = normalizeAngle(arc.startAng() + offset);
  m_endAngle = normalizeAngle(arc.endAng() + offset);
  return eOk;
}

OdResult OdDbArc::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  return circlePlane(m_center, m_extrusion.normal(), plane, planarity);
}

// Reads two sections in a fixed order, the circle's groups and then the arc's angles. Either
// marker missing gives eBadDxfSequence; if it is the second, the circle fields have already been
// replaced.
OdResult OdDbArc::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(OD_DB_MARKER(L"AcDbCircle")))
    return eBadDxfSequence;
  OdGePoint3d c;
  m_radius = 0.0;
  m_extrusion.set(OdGeVector3d::kZAxis, 0.0);
  // With neither angle in the file both stay 0, which the sweep rule takes as a full circle.
  m_startAngle = m_endAngle = 0.0;
  while (!pFiler->atEOF())
    readCircleGroup(pFiler, pFiler->nextItem(), c, m_radius, m_extrusion);
  m_center = toWorld(pFiler, c, m_extrusion.normal());
  if (!(m_radius >= 0.0))
    m_radius = 0.0;
  if (!pFiler->atSubclassData(OD_DB_MARKER(L"AcDbArc")))
    return eBadDxfSequence;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 50: m_startAngle = normalizeAngle(pFiler->rdAngle()); break;
    case 51: m_endAngle = normalizeAngle(pFiler->rdAngle()); break;
    default: break;
    }
  }
  return eOk;
}

// Writes the circle section ahead of the arc section, the order dxfInFields asks for.
void OdDbArc::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(OD_DB_MARKER(L"AcDbCircle"));
  writeCircleGroups(pFiler, m_center, m_radius, m_extrusion);
  pFiler->wrSubclassMarker(OD_DB_MARKER(L"AcDbArc"));
  pFiler->wrAngle(50, m_startAngle);
  pFiler->wrAngle(51, m_endAngle);
}

// All groups come in one run here: circle groups are tried first, then the two angles, and the
// rest goes to the common reader. Fields whose groups are absent keep the values they had.
OdResult OdDbArc::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  OdGePoint3d c;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (readCircleGroup(pFiler, code, c, m_radius, m_extrusion))
      continue;
    if (code == 50)
      m_startAngle = normalizeAngle(pFiler->rdAngle());
    else if (code == 51)
      m_endAngle = normalizeAngle(pFiler->rdAngle());
    else
      readCommonR12Group(pFiler, code);
  }
  // Done after the loop, when the normal is final; converting at group 10 could use a normal that
  // a later 210 replaces.
  m_center = toWorld(pFiler, c, m_extrusion.normal());
  if (!(m_radius >= 0.0))
    m_radius = 0.0;
  return eOk;
}

// The angles follow the circle groups directly, with no subclass markers between them.
void OdDbArc::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  writeCircleGroups(pFiler, m_center, m_radius, m_extrusion);
  pFiler->wrAngle(50, m_startAngle);
  pFiler->wrAngle(51, m_endAngle);
}
