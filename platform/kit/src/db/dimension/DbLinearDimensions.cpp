// Aligned, rotated and ordinate dimensions.
#include "DbDimensionKindsShared.h"

#include <kit/DbEntityKind.h>
#include <kit/DbAlignedDimension.h>
#include <kit/DbOrdinateDimension.h>
#include <kit/DbRotatedDimension.h>

using namespace OdDbDimKinds;

// Implements the dimensions that measure along a direction: between two points (aligned), along a
// fixed angle (rotated), or from an origin along one axis (ordinate). Each class supplies the
// measurement, its text, its graphics, the transform of its own points and its DXF groups. The
// drawing code composes the text from the same measurement. Aligned and rotated dimensions share
// one helper for groups 13, 14, 50 and 52, and setters that change an angle or an axis finish with
// pointsChanged().
ODDB_DEFINE_MEMBERS(OdDbAlignedDimension, OdDbDimension, L"AcDbAlignedDimension", L"DIMENSION", L"")
ODDB_DEFINE_MEMBERS(OdDbRotatedDimension, OdDbDimension, L"AcDbRotatedDimension", L"DIMENSION", L"")
ODDB_DEFINE_MEMBERS(OdDbOrdinateDimension, OdDbDimension, L"AcDbOrdinateDimension", L"DIMENSION", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindAlignedDimension(&OdDbAlignedDimension::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindRotatedDimension(&OdDbRotatedDimension::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindOrdinateDimension(&OdDbOrdinateDimension::desc, OdDbEntityKind::kAlsoR12);

namespace
{
// Throws on NaN or infinity. The setters call it before asserting write access, so a bad angle
// leaves the dimension unchanged.
double checkedAngle(double a)
{
  if (!std::isfinite(a))
    throw OdError(eInvalidInput);
  return a;
}

// The groups 13, 14, 50 and 52 of the linear kinds (rotation only for the rotated one).
struct LinearFields
{
  // These pointers borrow the fields of the dimension being filed, or local copies of them; the
  // helper owns nothing and lives for a single call.
  OdGePoint3d* p1;
  OdGePoint3d* p2;
  double* oblique;
  // Null for the aligned kind, which has no rotation.
  double* rotation;

  // Returns true when the group was consumed. On false, the value has not been read.
  bool read(OdDbDxfFiler* pFiler, int code) const
  {
    switch (code)
    {
    case 13: pFiler->rdPoint3d(*p1); return true;
    case 14: pFiler->rdPoint3d(*p2); return true;
    case 52:
    {
      // The setters refuse non-finite angles, but a stream may hold one, so it is replaced by 0
      // and the rest of the entity can still load.
      const double a = pFiler->rdAngle();
      *oblique = std::isfinite(a) ? a : 0.0;
      return true;
    }
    case 50:
      // An aligned dimension does not claim group 50.
      if (!rotation)
        return false;
      {
        const double a = pFiler->rdAngle();
        *rotation = std::isfinite(a) ? a : 0.0;
      }
      return true;
    default: return false;
    }
  }

  void write(OdDbDxfFiler* pFiler, bool memory) const
  {
    pFiler->wrPoint3d(13, *p1);
    pFiler->wrPoint3d(14, *p2);
    // Drawing files leave out zero angles, which readLinear restores by resetting both to 0 before
    // it reads. Memory filers get them regardless.
    if (rotation && (memory || *rotation != 0.0))
      pFiler->wrAngle(50, *rotation);
    if (memory || *oblique != 0.0)
      pFiler->wrAngle(52, *oblique);
  }
};

// Serves the aligned and the rotated kind, since both file their points under the aligned marker.
// The targets are cleared once the marker is found, so a wrong sequence leaves them untouched.
OdResult readLinear(OdDbDxfFiler* pFiler, const LinearFields& f)
{
  if (!pFiler->atSubclassData(L"AcDbAlignedDimension"))
    return eBadDxfSequence;
  *f.p1 = *f.p2 = OdGePoint3d();
  *f.oblique = 0.0;
  if (f.rotation)
    *f.rotation = 0.0;
  // Groups that read() does not claim are passed over.
  while (!pFiler->atEOF())
    f.read(pFiler, pFiler->nextItem());
  return eOk;
}
}

// --- Aligned ---

OdDbAlignedDimension::OdDbAlignedDimension() {}

ODDB_DIM_POINT(OdDbAlignedDimension, xLine1Point, setXLine1Point, m_xLine1)
ODDB_DIM_POINT(OdDbAlignedDimension, xLine2Point, setXLine2Point, m_xLine2)
ODDB_DIM_DEFPOINT(OdDbAlignedDimension, dimLinePoint, setDimLinePoint)

double OdDbAlignedDimension::oblique() const
{
  assertReadEnabled();
  return m_oblique;
}

void OdDbAlignedDimension::setOblique(double angle)
{
  checkedAngle(angle);
  assertWriteEnabled();
  m_oblique = angle;
  pointsChanged();
}

OdInt16 OdDbAlignedDimension::dimensionType() const { return kAligned; }

double OdDbAlignedDimension::subMeasurement() const
{
  // in the plane of the dimension
  OdGeVector3d d = m_xLine2 - m_xLine1;
  // Takes out the part along the normal, so a height difference does not count: from (0,0,0) to
  // (3,4,12) with normal Z the result is 5, not 13.
  d -= normal() * d.dotProduct(normal());
  return d.length();
}

OdString OdDbAlignedDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  return OdDbDimFormat::length(value, vars);
}

// The dimension line runs parallel to the two extension points projected onto the plane. If they
// coincide there is no direction to take, and the plane's X axis is used.
void OdDbAlignedDimension::subBuildGraphics(OdDbDimGraphics& g) const
{
  OdGeVector3d u = g.onPlane(m_xLine2) - g.onPlane(m_xLine1);
  u = u.length() > 1e-12 ? u.normal() : g.xAxis();
  linearGraphics(g, m_xLine1, m_xLine2, dimLinePoint(), u, m_oblique,
                 OdDbDimFormat::compose(subMeasuredText(g.vars(), subMeasurement()), dimensionText(), g.vars().dimpost()),
                 flipArrow1(), flipArrow2());
}

// Moves the two points this class holds. The dimension line point is not among its own fields, and
// the oblique angle stays as it is.
void OdDbAlignedDimension::subTransformPoints(const OdGeMatrix3d& xform)
{
  m_xLine1.transformBy(xform);
  m_xLine2.transformBy(xform);
}

OdResult OdDbAlignedDimension::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  return readLinear(pFiler, LinearFields{&m_xLine1, &m_xLine2, &m_oblique, nullptr});
}

void OdDbAlignedDimension::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDbAlignedDimension");
  // In a const method the members are const, while LinearFields takes non-const pointers, so
  // copies are written instead.
  double oblique = m_oblique;
  OdGePoint3d p1 = m_xLine1, p2 = m_xLine2;
  LinearFields{&p1, &p2, &oblique, nullptr}.write(pFiler, pFiler->filerType() != OdDb::kFileFiler);
}

// Takes one group at a time, because R12 entities have no subclass markers to delimit a section.
// The result tells the caller whether the code belonged to this kind.
bool OdDbAlignedDimension::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  return LinearFields{&m_xLine1, &m_xLine2, &m_oblique, nullptr}.read(pFiler, code);
}

// The same groups as in kindFieldsOut, without a marker and with a zero oblique angle left out.
void OdDbAlignedDimension::kindFieldsOutR12(OdDbDxfFiler* pFiler) const
{
  pFiler->wrPoint3d(13, m_xLine1);
  pFiler->wrPoint3d(14, m_xLine2);
  if (m_oblique != 0.0)
    pFiler->wrAngle(52, m_oblique);
}

// --- Rotated ---

OdDbRotatedDimension::OdDbRotatedDimension() {}

ODDB_DIM_POINT(OdDbRotatedDimension, xLine1Point, setXLine1Point, m_xLine1)
ODDB_DIM_POINT(OdDbRotatedDimension, xLine2Point, setXLine2Point, m_xLine2)
ODDB_DIM_DEFPOINT(OdDbRotatedDimension, dimLinePoint, setDimLinePoint)

double OdDbRotatedDimension::oblique() const
{
  assertReadEnabled();
  return m_oblique;
}

void OdDbRotatedDimension::setOblique(double angle)
{
  checkedAngle(angle);
  assertWriteEnabled();
  m_oblique = angle;
  pointsChanged();
}

double OdDbRotatedDimension::rotation() const
{
  assertReadEnabled();
  return m_rotation;
}

// The angle is in radians and measured from the X axis that belongs to the dimension's normal,
// which is how subMeasurement applies it.
void OdDbRotatedDimension::setRotation(double angle)
{
  checkedAngle(angle);
  assertWriteEnabled();
  m_rotation = angle;
  pointsChanged();
}

OdInt16 OdDbRotatedDimension::dimensionType() const { return kRotated; }

double OdDbRotatedDimension::subMeasurement() const
{
  const OdGeVector3d x = OdDbEntityUtil::ocsXAxis(normal()), y = normal().crossProduct(x);
  // The unit measuring direction in world coordinates. For points (0,0) and (3,4) with normal Z, a
  // rotation of 0 gives 3 and one of 90 degrees gives 4.
  const OdGeVector3d u = x * std::cos(m_rotation) + y * std::sin(m_rotation);
  // The absolute value makes the result independent of the order of the two points.
  return std::fabs((m_xLine2 - m_xLine1).dotProduct(u));
}

OdString OdDbRotatedDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  return OdDbDimFormat::length(value, vars);
}

void OdDbRotatedDimension::subBuildGraphics(OdDbDimGraphics& g) const
{
  // Unlike the aligned kind, the direction comes from the stored rotation, so it exists even when
  // both points coincide.
  linearGraphics(g, m_xLine1, m_xLine2, dimLinePoint(), g.direction(m_rotation), m_oblique,
                 OdDbDimFormat::compose(subMeasuredText(g.vars(), subMeasurement()), dimensionText(), g.vars().dimpost()),
                 flipArrow1(), flipArrow2());
}

// The angle depends on the X axis of the normal, so it is turned into a world vector, transformed,
// and measured again against the axes of the new normal. normal() must still be the untransformed
// one when this runs.
void OdDbRotatedDimension::subTransformPoints(const OdGeMatrix3d& xform)
{
  // the measuring direction turns with the plane
  const OdGeVector3d n = normal();
  const OdGeVector3d x = OdDbEntityUtil::ocsXAxis(n), y = n.crossProduct(x);
  OdGeVector3d u = x * std::cos(m_rotation) + y * std::sin(m_rotation);
  u.transformBy(xform);
  const OdGeVector3d n2 = OdDbEntityUtil::transformNormal(xform, n);
  const OdGeVector3d x2 = OdDbEntityUtil::ocsXAxis(n2), y2 = n2.crossProduct(x2);
  // For a quarter turn about Z, a rotation of 0 gives u = (0,1) and so 90 degrees. If the
  // transform collapses u, the old rotation stays.
  if (u.length() > 1e-300)
    m_rotation = OdDbEntityUtil::normalizeAngle(std::atan2(u.dotProduct(y2), u.dotProduct(x2)));
  m_xLine1.transformBy(xform);
  m_xLine2.transformBy(xform);
}

OdResult OdDbRotatedDimension::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  const OdResult res = readLinear(pFiler, LinearFields{&m_xLine1, &m_xLine2, &m_oblique, &m_rotation});
  // The second section is optional: without its marker, the values from the aligned section stand
  // and the result is still eOk. Any groups it holds are read into the same fields.
  if (res == eOk && pFiler->atSubclassData(L"AcDbRotatedDimension"))
  {
    while (!pFiler->atEOF())
      LinearFields{&m_xLine1, &m_xLine2, &m_oblique, &m_rotation}.read(pFiler, pFiler->nextItem());
  }
  return res;
}

void OdDbRotatedDimension::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDbAlignedDimension");
  double oblique = m_oblique, rotation = m_rotation;
  OdGePoint3d p1 = m_xLine1, p2 = m_xLine2;
  // The rotation is written in the aligned section, ahead of a second marker that has no groups of
  // its own here.
  LinearFields{&p1, &p2, &oblique, &rotation}.write(pFiler, pFiler->filerType() != OdDb::kFileFiler);
  pFiler->wrSubclassMarker(L"AcDbRotatedDimension");
}

bool OdDbRotatedDimension::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  return LinearFields{&m_xLine1, &m_xLine2, &m_oblique, &m_rotation}.read(pFiler, code);
}

void OdDbRotatedDimension::kindFieldsOutR12(OdDbDxfFiler* pFiler) const
{
  pFiler->wrPoint3d(13, m_xLine1);
  pFiler->wrPoint3d(14, m_xLine2);
  if (m_rotation != 0.0)
    pFiler->wrAngle(50, m_rotation);
  if (m_oblique != 0.0)
    pFiler->wrAngle(52, m_oblique);
}

// --- Ordinate ---

OdDbOrdinateDimension::OdDbOrdinateDimension() {}

ODDB_DIM_DEFPOINT(OdDbOrdinateDimension, origin, setOrigin)
ODDB_DIM_POINT(OdDbOrdinateDimension, definingPoint, setDefiningPoint, m_feature)
ODDB_DIM_POINT(OdDbOrdinateDimension, leaderEndPoint, setLeaderEndPoint, m_leaderEnd)

bool OdDbOrdinateDimension::isUsingXAxis() const { return (dimensionFlags() & kOrdinateX) != 0; }

// Derived from the X flag alone, so exactly one of the two axes is in use at any time.
bool OdDbOrdinateDimension::isUsingYAxis() const { return !isUsingXAxis(); }

// The choice is kept as a bit in the dimension flags, not in a field of this class.
// pointsChanged() follows because the measured value depends on it.
void OdDbOrdinateDimension::useXAxis()
{
  setDimensionFlag(kOrdinateX, true);
  pointsChanged();
}

void OdDbOrdinateDimension::useYAxis()
{
  setDimensionFlag(kOrdinateX, false);
  pointsChanged();
}

OdInt16 OdDbOrdinateDimension::dimensionType() const { return kOrdinate; }

double OdDbOrdinateDimension::subMeasurement() const
{
  const OdGeVector3d x = OdDbEntityUtil::ocsXAxis(normal());
  // Across the plane's X axis lies its Y axis, the cross product of normal and X. With the origin
  // at (0,0) and the feature at (3,-4), the X kind measures 3 and the Y kind 4.
  const OdGeVector3d axis = (dimensionFlags() & kOrdinateX) ? x : normal().crossProduct(x);
  return std::fabs((m_feature - defPoint()).dotProduct(axis));
}

OdString OdDbOrdinateDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  return OdDbDimFormat::length(value, vars);
}

void OdDbOrdinateDimension::subBuildGraphics(OdDbDimGraphics& g) const
{
  const OdGePoint3d f = g.onPlane(m_feature), l = g.onPlane(m_leaderEnd);
  const OdGeVector3d d = l - f;
  // When the leader has no length, an X ordinate falls back to a leader direction along Y, and a Y
  // ordinate to one along X.
  const OdGeVector3d w = d.length() > 1e-12 ? d.normal() : ((dimensionFlags() & kOrdinateX) ? g.yAxis() : g.xAxis());
  // the leader from the feature (DIMEXO away) to its end
  const double exo = g.scaled(g.vars().dimexo());
  // A leader no longer than the offset is not drawn, as it would start beyond its own end. With an
  // offset of 0.5, a leader from (0,0) to (0,10) starts at (0,0.5).
  if (d.length() > exo)
    g.dimLine(f + w * exo, l);
  const OdString text =
    OdDbDimFormat::compose(subMeasuredText(g.vars(), subMeasurement()), dimensionText(), g.vars().dimpost());
  // Half the estimated text width, at 0.7 of the text height per character. Four characters of
  // height 2 give 2.8; with a gap of 1 the text point lies 3.8 beyond the leader's end.
  const double half = 0.35 * g.scaled(g.vars().dimtxt()) * double(text.getLength());
  const OdGePoint3d at = l + w * (g.scaled(g.vars().dimgap()) + half);
  g.text(g.textPosition(at), g.angleOf(w), text);
}

void OdDbOrdinateDimension::subTransformPoints(const OdGeMatrix3d& xform)
{
  m_feature.transformBy(xform);
  m_leaderEnd.transformBy(xform);
}

// Clears both points, then reads through kindGroupInR12, since the groups are the same in both
// formats.
OdResult OdDbOrdinateDimension::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  if (!pFiler->atSubclassData(L"AcDbOrdinateDimension"))
    return eBadDxfSequence;
  m_feature = m_leaderEnd = OdGePoint3d();
  while (!pFiler->atEOF())
    kindGroupInR12(pFiler, pFiler->nextItem());
  return eOk;
}

void OdDbOrdinateDimension::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDbOrdinateDimension");
  // Adds the marker and leaves the groups to the R12 writer, so a group added there appears in
  // both formats.
  kindFieldsOutR12(pFiler);
}

bool OdDbOrdinateDimension::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  case 13: pFiler->rdPoint3d(m_feature); return true;
  case 14: pFiler->rdPoint3d(m_leaderEnd); return true;
  default: return false;
  }
}

void OdDbOrdinateDimension::kindFieldsOutR12(OdDbDxfFiler* pFiler) const
{
  pFiler->wrPoint3d(13, m_feature);
  pFiler->wrPoint3d(14, m_leaderEnd);
}
