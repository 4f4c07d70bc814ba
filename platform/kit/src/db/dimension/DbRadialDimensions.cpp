// Radial, diametric and large (jogged) radial dimensions.
#include "DbDimensionKindsShared.h"

#include <kit/DbEntityKind.h>
#include <kit/DbDiametricDimension.h>
#include <kit/DbRadialDimension.h>
#include <kit/DbRadialDimensionLarge.h>

using namespace OdDbDimKinds;

// Implements the radius, diameter and jogged radius dimensions, which all measure the distance
// from the definition point to the chord point. The definition point is the centre for the two
// radius kinds and the opposite point of the circle for the diameter. Radius and diameter share
// helpers for their two DXF groups and for drawing the leader, while the jogged kind draws its own
// bent line. Setters with a numeric value check it before asserting write access and then call
// pointsChanged().
ODDB_DEFINE_MEMBERS(OdDbRadialDimension, OdDbDimension, L"AcDbRadialDimension", L"DIMENSION", L"")
ODDB_DEFINE_MEMBERS(OdDbDiametricDimension, OdDbDimension, L"AcDbDiametricDimension", L"DIMENSION", L"")
ODDB_DEFINE_MEMBERS(OdDbRadialDimensionLarge, OdDbDimension, L"AcDbRadialDimensionLarge", L"LARGE_RADIAL_DIMENSION",
                    L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindRadialDimension(&OdDbRadialDimension::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindDiametricDimension(&OdDbDiametricDimension::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindRadialDimensionLarge(&OdDbRadialDimensionLarge::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// Throws on NaN or infinity but lets zero and negative values through. The jog angle setter uses
// it as well.
double checkedLength(double v)
{
  if (!std::isfinite(v))
    throw OdError(eInvalidInput);
  return v;
}

// The chord point and the leader length, as radial and diametric dimensions file them.
bool chordGroupIn(OdDbDxfFiler* pFiler, int code, OdGePoint3d& chordPoint, double& leaderLength)
{
  // The result says whether the code was consumed; on false, the group's value has not been read.
  switch (code)
  {
  case 15: pFiler->rdPoint3d(chordPoint); return true;
  case 40: leaderLength = pFiler->rdDouble(); return true;
  default: return false;
  }
}

// The marker is the one difference between the two callers. If it is not found, the point and the
// length keep their values; otherwise both are reset before reading, so an absent group means
// zero.
OdResult chordFieldsIn(OdDbDxfFiler* pFiler, const OdString& marker, OdGePoint3d& chordPoint, double& leaderLength)
{
  if (!pFiler->atSubclassData(marker))
    return eBadDxfSequence;
  chordPoint = OdGePoint3d();
  leaderLength = 0.0;
  while (!pFiler->atEOF())
    chordGroupIn(pFiler, pFiler->nextItem(), chordPoint, leaderLength);
  return eOk;
}

// Both groups are written regardless of their values, to memory and drawing files alike.
void chordFieldsOut(OdDbDxfFiler* pFiler, const OdGePoint3d& chordPoint, double leaderLength)
{
  pFiler->wrPoint3d(15, chordPoint);
  pFiler->wrDouble(40, leaderLength);
}

// From the point on the circle: a leader out to the text, or the line in
// from the far point (the centre, or the opposite point) when the text is inside.
void radialLeader(OdDbDimGraphics& g, const OdGePoint3d& center, const OdGePoint3d& onCircle, const OdGePoint3d& farEnd,
                  double radius, const OdString& text, bool bothArrows)
{
  // All three points are flattened first, so the directions and the comparison with the radius are
  // made within the drawing plane.
  const OdGePoint3d c = g.onPlane(center), p = g.onPlane(onCircle), f = g.onPlane(farEnd);
  OdGeVector3d w = p - c;
  // The outward direction. It also serves as the fallback for the arrows below, so it must be a
  // unit vector even when the circle has no size.
  w = w.length() > 1e-12 ? w.normal() : g.xAxis();
  const double asz = g.scaled(g.vars().dimasz()), txt = g.scaled(g.vars().dimtxt());
  // Default text position: two arrow sizes, half the estimated text width and a gap beyond the
  // circle. Arrow size 2, text height 2, four characters and a gap of 1 put it 4 + 2.8 + 1 = 7.8
  // outside.
  const OdGePoint3d outside = p + w * (2.0 * asz + 0.35 * txt * double(text.getLength()) + g.scaled(g.vars().dimgap()));
  const OdGePoint3d at = g.textPosition(outside);
  // The choice goes by where the text finally lands, not by the default position, which is
  // outside. The small tolerance counts text on the circle as inside.
  if (at.distanceTo(c) > radius + 1e-9)
  {
    g.dimLine(p, at);
    const OdGeVector3d back = at - p;
    // The direction passed to arrow() runs from the tip back along its line, here towards the
    // text. Text placed exactly on the circle point gives no direction, so w is used.
    g.arrow(p, back.length() > 1e-12 ? back.normal() : w, 1);
    if (bothArrows)
    {
      // With two arrows the line across the circle is drawn in addition to the leader, and its far
      // end gets an arrow of its own.
      g.dimLine(f, p);
      g.arrow(f, (p - f).length() > 1e-12 ? (p - f).normal() : -w, 2);
    }
  }
  else
  {
    // Text inside: one line from the far end to the circle, with the arrow's shaft lying inside
    // the circle.
    g.dimLine(f, p);
    g.arrow(p, -w, 1);
    if (bothArrows)
      g.arrow(f, w, 2);
  }
  g.text(at, g.angleOf(w), text);
}
}

// --- Radial ---

OdDbRadialDimension::OdDbRadialDimension() {}

ODDB_DIM_DEFPOINT(OdDbRadialDimension, center, setCenter)
ODDB_DIM_POINT(OdDbRadialDimension, chordPoint, setChordPoint, m_chordPoint)
ODDB_DIM_EXT_ARC(OdDbRadialDimension)

double OdDbRadialDimension::leaderLength() const
{
  assertReadEnabled();
  return m_leaderLength;
}

void OdDbRadialDimension::setLeaderLength(double value)
{
  checkedLength(value);
  assertWriteEnabled();
  m_leaderLength = value;
  pointsChanged();
}

OdInt16 OdDbRadialDimension::dimensionType() const { return kRadius; }

// The definition point is the centre, so this distance is the radius.
double OdDbRadialDimension::subMeasurement() const { return m_chordPoint.distanceTo(defPoint()); }

OdString OdDbRadialDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  return OdString(L"R") + OdDbDimFormat::length(value, vars);
}

void OdDbRadialDimension::subBuildGraphics(OdDbDimGraphics& g) const
{
  const double r = subMeasurement();
  g.centerMark(g.onPlane(defPoint()), r);
  // The centre is passed as the far end too, so a line drawn inside starts there, and a single
  // arrow sits on the circle.
  radialLeader(g, defPoint(), m_chordPoint, defPoint(), r,
               OdDbDimFormat::compose(subMeasuredText(g.vars(), r), dimensionText(), g.vars().dimpost()), false);
}

// Moves the chord point alone; the centre is the definition point, which is not a field of this
// class.
void OdDbRadialDimension::subTransformPoints(const OdGeMatrix3d& xform) { m_chordPoint.transformBy(xform); }

OdResult OdDbRadialDimension::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  return chordFieldsIn(pFiler, L"AcDbRadialDimension", m_chordPoint, m_leaderLength);
}

void OdDbRadialDimension::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDbRadialDimension");
  kindFieldsOutR12(pFiler);
}

// Reads the same groups as kindFieldsIn, but one at a time and without a marker.
bool OdDbRadialDimension::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  return chordGroupIn(pFiler, code, m_chordPoint, m_leaderLength);
}

void OdDbRadialDimension::kindFieldsOutR12(OdDbDxfFiler* pFiler) const { chordFieldsOut(pFiler, m_chordPoint, m_leaderLength); }

// --- Diametric ---

OdDbDiametricDimension::OdDbDiametricDimension() {}

ODDB_DIM_POINT(OdDbDiametricDimension, chordPoint, setChordPoint, m_chordPoint)
ODDB_DIM_DEFPOINT(OdDbDiametricDimension, farChordPoint, setFarChordPoint)
ODDB_DIM_EXT_ARC(OdDbDiametricDimension)

double OdDbDiametricDimension::leaderLength() const
{
  assertReadEnabled();
  return m_leaderLength;
}

void OdDbDiametricDimension::setLeaderLength(double value)
{
  checkedLength(value);
  assertWriteEnabled();
  m_leaderLength = value;
  pointsChanged();
}

OdInt16 OdDbDiametricDimension::dimensionType() const { return kDiameter; }

// The definition point is the opposite end of the chord here, so the distance is the full
// diameter.
double OdDbDiametricDimension::subMeasurement() const { return m_chordPoint.distanceTo(defPoint()); }

OdString OdDbDiametricDimension::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  // %%c is the text control code for the diameter sign.
  return OdString(L"%%c") + OdDbDimFormat::length(value, vars);
}

void OdDbDiametricDimension::subBuildGraphics(OdDbDimGraphics& g) const
{
  const double d = subMeasurement();
  // The centre is not stored; it is the midpoint of the two chord points. With (0,0) and (10,0), d
  // is 10, the centre is (5,0), and the helpers receive the radius 5.
  const OdGePoint3d c = defPoint() + (m_chordPoint - defPoint()) / 2.0;
  g.centerMark(g.onPlane(c), d / 2.0);
  // The definition point is the far end, and true asks for an arrow at both ends.
  radialLeader(g, c, m_chordPoint, defPoint(), d / 2.0,
               OdDbDimFormat::compose(subMeasuredText(g.vars(), d), dimensionText(), g.vars().dimpost()), true);
}

void OdDbDiametricDimension::subTransformPoints(const OdGeMatrix3d& xform) { m_chordPoint.transformBy(xform); }

OdResult OdDbDiametricDimension::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  return chordFieldsIn(pFiler, L"AcDbDiametricDimension", m_chordPoint, m_leaderLength);
}

void OdDbDiametricDimension::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDbDiametricDimension");
  kindFieldsOutR12(pFiler);
}

bool OdDbDiametricDimension::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  return chordGroupIn(pFiler, code, m_chordPoint, m_leaderLength);
}

void OdDbDiametricDimension::kindFieldsOutR12(OdDbDxfFiler* pFiler) const { chordFieldsOut(pFiler, m_chordPoint, m_leaderLength); }

// --- Large radial ---

OdDbRadialDimensionLarge::OdDbRadialDimensionLarge() {}

ODDB_DIM_DEFPOINT(OdDbRadialDimensionLarge, center, setCenter)
ODDB_DIM_POINT(OdDbRadialDimensionLarge, chordPoint, setChordPoint, m_chordPoint)
ODDB_DIM_POINT(OdDbRadialDimensionLarge, overrideCenter, setOverrideCenter, m_overrideCenter)
ODDB_DIM_POINT(OdDbRadialDimensionLarge, jogPoint, setJogPoint, m_jogPoint)
ODDB_DIM_EXT_ARC(OdDbRadialDimensionLarge)

double OdDbRadialDimensionLarge::jogAngle() const
{
  assertReadEnabled();
  return m_jogAngle;
}

void OdDbRadialDimensionLarge::setJogAngle(double value)
{
  checkedLength(value);
  assertWriteEnabled();
  m_jogAngle = value;
  pointsChanged();
}

// Files give the jogged kind the code 9.
OdInt16 OdDbRadialDimensionLarge::dimensionType() const { return 9; }

// Measured from the true centre, so moving the override centre or the jog point changes the
// drawing but not the value.
double OdDbRadialDimensionLarge::subMeasurement() const { return m_chordPoint.distanceTo(defPoint()); }

OdString OdDbRadialDimensionLarge::subMeasuredText(const OdDbDimStyleTableRecord& vars, double value) const
{
  return OdString(L"R") + OdDbDimFormat::length(value, vars);
}

void OdDbRadialDimensionLarge::subBuildGraphics(OdDbDimGraphics& g) const
{
  // from the override centre to the jog, then on to the chord point
  const OdGePoint3d o = g.onPlane(m_overrideCenter), j = g.onPlane(m_jogPoint), p = g.onPlane(m_chordPoint);
  g.dimLine(o, j);
  g.dimLine(j, p);
  const OdGeVector3d back = j - p;
  // The arrow's tip is at the chord point and its shaft runs back to the jog. If the two coincide,
  // the plane's X axis is used.
  g.arrow(p, back.length() > 1e-12 ? back.normal() : g.xAxis(), 1);
  const OdString text =
    OdDbDimFormat::compose(subMeasuredText(g.vars(), subMeasurement()), dimensionText(), g.vars().dimpost());
  const OdGeVector3d w = back.length() > 1e-12 ? back.normal() : g.xAxis();
  // The text goes beside the middle of the segment between the jog and the chord point, and is
  // turned to that segment's direction.
  const OdGePoint3d at = g.textPosition(textBeside(g, j + (p - j) / 2.0, w));
  g.text(at, g.angleOf(w), text);
}

void OdDbRadialDimensionLarge::subTransformPoints(const OdGeMatrix3d& xform)
{
  m_chordPoint.transformBy(xform);
  m_overrideCenter.transformBy(xform);
  m_jogPoint.transformBy(xform);
}

OdResult OdDbRadialDimensionLarge::kindFieldsIn(OdDbDxfFiler* pFiler)
{
  if (!pFiler->atSubclassData(L"AcDbRadialDimensionLarge"))
    return eBadDxfSequence;
  m_chordPoint = m_overrideCenter = m_jogPoint = OdGePoint3d();
  m_jogAngle = 0.0;
  // The section's groups are decoded by kindGroupInR12, so that method has to recognize all four
  // groups written by kindFieldsOut.
  while (!pFiler->atEOF())
    kindGroupInR12(pFiler, pFiler->nextItem());
  return eOk;
}

// Writes its groups itself, unlike the other two kinds, because the R12 form drops the override
// centre, the jog point and the jog angle.
void OdDbRadialDimensionLarge::kindFieldsOut(OdDbDxfFiler* pFiler) const
{
  pFiler->wrSubclassMarker(L"AcDbRadialDimensionLarge");
  pFiler->wrPoint3d(13, m_overrideCenter);
  pFiler->wrPoint3d(14, m_jogPoint);
  pFiler->wrPoint3d(15, m_chordPoint);
  pFiler->wrDouble(40, m_jogAngle);
}

bool OdDbRadialDimensionLarge::kindGroupInR12(OdDbDxfFiler* pFiler, int code)
{
  switch (code)
  {
  case 13: pFiler->rdPoint3d(m_overrideCenter); return true;
  case 14: pFiler->rdPoint3d(m_jogPoint); return true;
  case 15: pFiler->rdPoint3d(m_chordPoint); return true;
  case 40: m_jogAngle = pFiler->rdDouble(); return true;
  default: return false;
  }
}

// Release 12 has no jogged kind: it is filed as a radial dimension.
void OdDbRadialDimensionLarge::kindFieldsOutR12(OdDbDxfFiler* pFiler) const
{
  pFiler->wrPoint3d(15, m_chordPoint);
  // In a radial dimension group 40 is the leader length, not the jog angle, so zero is written
  // here and the angle is not carried over.
  pFiler->wrDouble(40, 0.0);
}
