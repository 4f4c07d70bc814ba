// Lines, rays and infinite lines.
#include "db/core/DbMarkerName.h"
#include "DbCurveGeometry.h"
#include "DbEntityUtil.h"
#include "DbExtentsOf.h"

#include <kit/DbEntityKind.h>
#include <kit/DbLine.h>
#include <kit/DbRay.h>
#include <kit/DbXline.h>
#include <kit/GeLine3d.h>
#include <kit/GeLineSeg3d.h>
#include <kit/GeRay3d.h>

#include <cmath>
#include <limits>

using namespace OdDbEntityUtil;

ODDB_DEFINE_MEMBERS(OdDbLine, OdDbCurve, L"AcDbLine", L"LINE", L"")
ODDB_DEFINE_MEMBERS(OdDbRay, OdDbCurve, L"AcDbRay", L"RAY", L"")
ODDB_DEFINE_MEMBERS(OdDbXline, OdDbCurve, L"AcDbXline", L"XLINE", L"")

// Most of a large drawing's objects are of these classes, and malloc gives n
// bytes a chunk of n + 8 rounded up to 16: a field that takes one past this
// size costs 16 bytes an object.
static_assert(sizeof(void*) != 8 || sizeof(OdDbLine) <= 136, "a line fits a chunk of 144 bytes");

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindLine(&OdDbLine::desc, OdDbEntityKind::kAlsoR12);
// Of the three classes, only OdDbLine has the _R12 read and write methods below, in keeping with
// these rows.
static const OdDbEntityKind s_kindRay(&OdDbRay::desc, OdDbEntityKind::kLaterFiles);
static const OdDbEntityKind s_kindXline(&OdDbXline::desc, OdDbEntityKind::kLaterFiles);

namespace
{
// The open end of a parameter range, for curves that run on without limit.
const double kInf = std::numeric_limits<double>::infinity();

// Scales a direction to length one, so (3, 0, 4) becomes (0.6, 0, 0.8). A vector with no usable
// length raises eInvalidInput, which callers rely on to stop before they change a member.
OdGeVector3d unitDirection(const OdGeVector3d& v)
{
  const double len = v.length();
  // Written as a negated comparison so that a NaN length fails it too; the second test catches an
  // infinite length.
  if (!(len > 1e-300) || !std::isfinite(len))
    throw OdError(eInvalidInput);
  return v / len;
}

// A straight line lies in endlessly many planes, so this picks one through p whose normal is
// perpendicular to dir, and reports kLinear to tell the caller that the plane is not the only one.
OdResult linePlane(const OdGePoint3d& p, const OdGeVector3d& dir, OdGePlane& plane, OdDb::Planarity& planarity)
{
  // A zero-length direction has no perpendicular to choose, so the Z axis stands in for it.
  OdGeVector3d n = dir.isZeroLength() ? OdGeVector3d::kZAxis : dir.perpVector();
  plane.set(p, n);
  planarity = OdDb::kLinear;
  return eOk;
}
}

// Line.

OdDbLine::OdDbLine() = default;

OdGePoint3d OdDbLine::startPoint() const
{
  assertReadEnabled();
  return m_start;
}

void OdDbLine::setStartPoint(const OdGePoint3d& point)
{
  // Checked before the member changes, so that a refused write leaves the point as it was. The
  // other setters keep the same order.
  assertWriteEnabled();
  m_start = point;
}

OdGePoint3d OdDbLine::endPoint() const
{
  assertReadEnabled();
  return m_end;
}

void OdDbLine::setEndPoint(const OdGePoint3d& point)
{
  assertWriteEnabled();
  m_end = point;
}

double OdDbLine::thickness() const
{
  assertReadEnabled();
  // Thickness and normal are held together in m_extrusion, so a change to one goes through the
  // same member as the other.
  return m_extrusion.thickness();
}

void OdDbLine::setThickness(double thickness)
{
  assertWriteEnabled();
  m_extrusion.setThickness(thickness);
}

OdGeVector3d OdDbLine::normal() const
{
  assertReadEnabled();
  return m_extrusion.normal();
}

void OdDbLine::setNormal(const OdGeVector3d& normal)
{
  // Normalized before the write check: a zero or non-finite vector raises eInvalidInput while the
  // line is still untouched. A normal of (0, 0, 5) is stored as (0, 0, 1).
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_extrusion.setNormal(n);
}

OdResult OdDbLine::getArea(double& area) const
{
  assertReadEnabled();
  // A line encloses nothing, so its area is zero and the call succeeds rather than reporting an
  // error.
  area = 0.0;
  return eOk;
}

// Describes the line as a curve for the geometry code: the segment itself, or the infinite line
// through it when extended is set. The curve objects are made with new and handed over to
// geometry; nothing here deletes them.
bool OdDbLine::subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const
{
  const double len = m_start.distanceTo(m_end);
  // A line of zero length has no direction to extend along, and dividing by len would fail, so it
  // falls through to the segment even when extended is asked for.
  if (extended && len > 0.0)
  {
    geometry.addMapped(new OdGeLine3d(m_start, (m_end - m_start) / len), 1.0, 0.0, -kInf, kInf);
    return true;
  }
  // The two ranges are 0 to the length and 0 to 1. A line from (0, 0, 0) to (3, 4, 0) passes 0 to
  // 5 beside 0 to 1.
  geometry.add(new OdGeLineSeg3d(m_start, m_end), 0.0, len, 0.0, 1.0);
  return true;
}

// Serves both OdDbLine and OdDbExtentsCopies::extents, so a copied line gives the same box as the
// line itself. The one distance test covers all six coordinates, since a NaN or infinite
// coordinate makes the distance non-finite; so does a distance too large for a double.
OdResult OdDbExtentsOf::line(const OdGePoint3d& start, const OdGePoint3d& end, OdGeExtents3d& extents)
{
  // The piece OdDbLine::subGetGeometry makes, on the stack.
  if (!std::isfinite(start.distanceTo(end)))
    return eInvalidExtents;
  // Gathered in a local first, so that a failure in add() leaves the caller's extents unchanged.
  OdGeExtents3d gathered;
  if (!OdDbCurvePieceExtents::add(OdGeLineSeg3d(start, end), gathered))
    return eInvalidExtents;
  return OdDbCurvePieceExtents::settle(gathered, extents);
}

OdResult OdDbLine::subGetGeomExtents(OdGeExtents3d& extents) const
{
  return OdDbExtentsOf::line(m_start, m_end, extents);
}

// Moves both ends and carries the normal and thickness along. The new normal is worked out before
// any member changes, because transformNormal raises eDegenerateGeometry when the matrix flattens
// the line's plane, and the line must then stay whole.
OdResult OdDbLine::subTransformBy(const OdGeMatrix3d& xform)
{
  double stretch = 1.0;
  const OdGeVector3d n = transformNormal(xform, m_extrusion.normal(), &stretch);
  m_start.transformBy(xform);
  m_end.transformBy(xform);
  m_extrusion.setNormal(n);
  // The stretch is signed, so the thickness can change sign. Under a mirror that negates x, a
  // normal of (0, 0, 1) becomes (0, 0, -1) with stretch -1, and thickness 3 becomes -3: the line
  // still extrudes towards the same side in the world. Scaling z by 2 turns 3 into 6.
  m_extrusion.setThickness(m_extrusion.thickness() * (stretch));
  return eOk;
}

OdResult OdDbLine::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  return linePlane(m_start, m_end - m_start, plane, planarity);
}

// Reads the line's own groups after the base class has read its part; a base failure is returned
// as it is, and data that does not stand at this class's marker gives eBadDxfSequence before any
// field of the line is reset.
OdResult OdDbLine::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbCurve::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(OD_DB_MARKER(L"AcDbLine")))
    return eBadDxfSequence;
  // Reset first because dxfOutFields leaves out a zero thickness and a Z axis normal. Without
  // this, a line of thickness 5 that reads data with no group 39 would keep the 5 instead of
  // getting 0.
  m_start = m_end = OdGePoint3d();
  m_extrusion.set(OdGeVector3d::kZAxis, 0.0);
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10: pFiler->rdPoint3d(m_start); break;
    case 11: pFiler->rdPoint3d(m_end); break;
    case 39: m_extrusion.setThickness(pFiler->rdDouble()); break;
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      // Unlike setNormal, reading does not raise an error for a zero or non-finite normal:
      // readNormal puts the Z axis in its place, so the rest of the line is still read.
      m_extrusion.setNormal(readNormal(n));
      break;
    }
    default: break;
    }
  }
  return eOk;
}

// Writes the base class's data, then the marker and the line's groups, the order in which
// dxfInFields expects them. The end points are written as they are held, whatever the normal:
// there is no conversion to the normal's coordinates here.
void OdDbLine::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbCurve::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(OD_DB_MARKER(L"AcDbLine"));
  wrThickness(pFiler, m_extrusion.thickness());
  pFiler->wrPoint3d(10, m_start);
  pFiler->wrPoint3d(11, m_end);
  wrNormal(pFiler, m_extrusion.normal());
}

// Reads the R12 form, which has no subclass markers: the line's groups and the common entity
// groups come in one run, so a single loop takes both. Fields are not reset first, so a group that
// is absent leaves the value the line already had.
OdResult OdDbLine::dxfInFields_R12(OdDbDxfFiler* pFiler)
{
  assertWriteEnabled();
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    switch (code)
    {
    case 10: pFiler->rdPoint3d(m_start); break;
    case 11: pFiler->rdPoint3d(m_end); break;
    case 39: m_extrusion.setThickness(pFiler->rdDouble()); break;
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      m_extrusion.setNormal(readNormal(n));
      break;
    }
    // The group code has already been taken from the filer, so it is passed on together with the
    // filer.
    default: readCommonR12Group(pFiler, code); break;
    }
  }
  return eOk;
}

// The counterpart of dxfInFields_R12: common groups first, then the line's own, with no marker
// between them. Zero thickness and a Z axis normal are left out here too.
void OdDbLine::dxfOutFields_R12(OdDbDxfFiler* pFiler) const
{
  fileCommonR12(pFiler);
  wrThickness(pFiler, m_extrusion.thickness());
  pFiler->wrPoint3d(10, m_start);
  pFiler->wrPoint3d(11, m_end);
  wrNormal(pFiler, m_extrusion.normal());
}

// Ray and infinite line: the same fields under their own marker.

#define OD_DB_LINEAR_MEMBERS(ClassName, Marker, StartParam)                               \
  ClassName::ClassName() = default;                                                       \
  OdGePoint3d ClassName::basePoint() const                                                \
  {                                                                                       \
    assertReadEnabled();                                                                  \
    return m_base;                                                                        \
  }                                                                                       \
  void ClassName::setBasePoint(const OdGePoint3d& point)                                  \
  {                                                                                       \
    assertWriteEnabled();                                                                 \
    m_base = point;                                                                       \
  }                                                                                       \
  OdGeVector3d ClassName::unitDir() const                                                 \
  {                                                                                       \
    assertReadEnabled();                                                                  \
    return m_dir;                                                                         \
  }                                                                                       \
  void ClassName::setUnitDir(const OdGeVector3d& direction)                               \
  {                                                                                       \
    const OdGeVector3d d = unitDirection(direction);                                      \
    assertWriteEnabled();                                                                 \
    m_dir = d;                                                                            \
  }                                                                                       \
  OdGePoint3d ClassName::secondPoint() const                                              \
  {                                                                                       \
    assertReadEnabled();                                                                  \
    return m_base + m_dir;                                                                \
  }                                                                                       \
  void ClassName::setSecondPoint(const OdGePoint3d& point) { setUnitDir(point - basePoint()); } \
  OdResult ClassName::getArea(double& area) const                                         \
  {                                                                                       \
    assertReadEnabled();                                                                  \
    area = 0.0;                                                                           \
    return eOk;                                                                           \
  }                                                                                       \
  OdResult ClassName::subTransformBy(const OdGeMatrix3d& xform)                           \
  {                                                                                       \
    OdGeVector3d d = m_dir;                                                               \
    d.transformBy(xform);                                                                 \
    d = unitDirection(d);                                                                 \
    m_base.transformBy(xform);                                                            \
    m_dir = d;                                                                            \
    return eOk;                                                                           \
  }                                                                                       \
  OdResult ClassName::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const     \
  {                                                                                       \
    return linePlane(m_base, m_dir, plane, planarity);                                    \
  }                                                                                       \
  OdResult ClassName::dxfInFields(OdDbDxfFiler* pFiler)                                   \
  {                                                                                       \
    const OdResult res = OdDbCurve::dxfInFields(pFiler);                                  \
    if (res != eOk)                                                                       \
      return res;                                                                         \
    if (!pFiler->atSubclassData(Marker))                                                  \
      return eBadDxfSequence;                                                             \
    m_base = OdGePoint3d();                                                               \
    m_dir = OdGeVector3d::kXAxis;                                                         \
    while (!pFiler->atEOF())                                                              \
    {                                                                                     \
      switch (pFiler->nextItem())                                                         \
      {                                                                                   \
      case 10: pFiler->rdPoint3d(m_base); break;                                          \
      case 11:                                                                            \
      {                                                                                   \
        OdGeVector3d d;                                                                   \
        pFiler->rdVector3d(d);                                                            \
        if (d.length() > 1e-300 && std::isfinite(d.length()))                             \
          m_dir = d / d.length();                                                         \
        break;                                                                            \
      }                                                                                   \
      default: break;                                                                     \
      }                                                                                   \
    }                                                                                     \
    return eOk;                                                                           \
  }                                                                                       \
  void ClassName::dxfOutFields(OdDbDxfFiler* pFiler) const                                \
  {                                                                                       \
    OdDbCurve::dxfOutFields(pFiler);                                                      \
    pFiler->wrSubclassMarker(Marker);                                                     \
    pFiler->wrPoint3d(10, m_base);                                                        \
    pFiler->wrVector3d(11, m_dir);                                                        \
  }

// Both classes keep m_dir at unit length. So setSecondPoint keeps only the direction: with base
// (1, 0, 0) and second point (1, 5, 0), m_dir is (0, 1, 0) and secondPoint() gives (1, 1, 0). A
// second point equal to the base raises eInvalidInput. subTransformBy normalizes the moved
// direction before it touches m_base, so a matrix that collapses it changes nothing. When reading,
// a zero or non-finite group 11 is ignored and the X axis set beforehand stays.
OD_DB_LINEAR_MEMBERS(OdDbRay, L"AcDbRay", 0.0)
OD_DB_LINEAR_MEMBERS(OdDbXline, L"AcDbXline", -kInf)

bool OdDbRay::subGetGeometry(OdDbCurveGeometry& geometry, bool extended) const
{
  // Both forms share the base and direction and differ only in where the range begins: at 0 for
  // the ray, at minus infinity for the line that extends it backwards. As m_dir is a unit vector,
  // distances along either curve need no scaling. With base (1, 0, 0) along X, the point (-1, 0,
  // 0) lies on the extended form only.
  if (extended)
    geometry.addMapped(new OdGeLine3d(m_base, m_dir), 1.0, 0.0, -kInf, kInf);
  else
    geometry.addMapped(new OdGeRay3d(m_base, m_dir), 1.0, 0.0, 0.0, kInf);
  return true;
}

// The extended flag is ignored because an infinite line already runs without limit both ways; the
// result equals that of an extended ray with the same base and direction.
bool OdDbXline::subGetGeometry(OdDbCurveGeometry& geometry, bool) const
{
  geometry.addMapped(new OdGeLine3d(m_base, m_dir), 1.0, 0.0, -kInf, kInf);
  return true;
}
