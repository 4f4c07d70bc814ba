// Points, faces, solids and traces.
#include "DbEntityUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/DbFace.h>
#include <kit/DbPoint.h>
#include <kit/DbSolid.h>
#include <kit/DbTrace.h>

using namespace OdDbEntityUtil;

// The strings differ in use: the face's record is 3DFACE while its fields are filed under
// AcDbFace, and the solid has its own class name here although its reader and writer use the
// marker AcDbTrace.
ODDB_DEFINE_MEMBERS(OdDbPoint, OdDbEntity, L"AcDbPoint", L"POINT", L"")
ODDB_DEFINE_MEMBERS(OdDbFace, OdDbEntity, L"AcDbFace", L"3DFACE", L"")
ODDB_DEFINE_MEMBERS(OdDbSolid, OdDbEntity, L"AcDbSolid", L"SOLID", L"")
ODDB_DEFINE_MEMBERS(OdDbTrace, OdDbEntity, L"AcDbTrace", L"TRACE", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindPoint(&OdDbPoint::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindFace(&OdDbFace::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindSolid(&OdDbSolid::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kindTrace(&OdDbTrace::desc, OdDbEntityKind::kAlsoR12);

namespace
{
// Corner and edge indices run from 0 to 3. A bad one is thrown as an OdError, so callers of
// methods that return an OdResult never see eInvalidIndex as a return value from here.
void checkIndex(OdUInt16 index)
{
  // The index is unsigned, so this upper bound is the whole test; a -1 passed by a caller arrives
  // as 65535 and is refused too.
  if (index > 3)
    throw OdError(eInvalidIndex);
}

// Shared by faces, solids and traces, so points must address four corners. A triangle, whose
// fourth corner repeats the third, gets the same box as its three distinct corners.
OdResult cornersExtents(const OdGePoint3d* points, OdGeExtents3d& extents)
{
  // The box is gathered in a fresh local and then assigned, so the caller's extents are replaced
  // and not grown by what they held before.
  OdGeExtents3d ext;
  for (int i = 0; i < 4; ++i)
    ext.addPoint(points[i]);
  extents = ext;
  return eOk;
}

// The plane of the corners: planar when all four lie in one plane.
OdResult cornersPlane(const OdGePoint3d* p, OdGePlane& plane, OdDb::Planarity& planarity)
{
  // The length of this cross product is twice the area of the triangle of corners 0, 1 and 2, so a
  // tiny length means that they coincide or lie in one line. Another triangle is then tried:
  // corners (0,0,0), (0,0,0), (1,0,0), (0,1,0) give zero here, but corners 0, 2 and 3 give
  // (0,0,1).
  OdGeVector3d n = (p[1] - p[0]).crossProduct(p[2] - p[0]);
  if (n.length() < 1e-12)
    n = (p[2] - p[0]).crossProduct(p[3] - p[0]);
  // This third try is needed when corner 2 falls on corner 0, which makes both earlier products
  // zero. Corners (0,0,0), (1,0,0), (0,0,0), (0,1,0) get their normal (0,0,1) only here.
  if (n.length() < 1e-12)
    n = (p[1] - p[0]).crossProduct(p[3] - p[0]);
  // With all three products near zero, the corners do not fix a plane. One is chosen through
  // corner 0, and kLinear tells the caller that its normal was picked and not determined by the
  // corners.
  if (n.length() < 1e-12)
  {
    const OdGeVector3d d = p[0].distanceTo(p[1]) > 0.0 ? p[1] - p[0] : p[2] - p[0];
    plane.set(p[0], d.isZeroLength() ? OdGeVector3d::kZAxis : d.perpVector());
    planarity = OdDb::kLinear;
    return eOk;
  }
  // The normal must have length 1 before the loop below, because only then is the dot product a
  // distance from the plane.
  n.normalize();
  // The plane is set before the planarity is known, so a caller that gets kNonPlanar still
  // receives the plane through corner 0.
  plane.set(p[0], n);
  // The tolerance grows with the diagonal from corner 0 to corner 2, since rounding errors grow
  // with the coordinates: a diagonal of 500 allows 5e-8. Below a diagonal of 1 it stays at 1e-10
  // and shrinks no further.
  const double size = std::max(1.0, p[0].distanceTo(p[2]));
  for (int i = 0; i < 4; ++i)
  {
    // The absolute value is taken because a corner may lie on either side of the plane. One corner
    // too far off settles the answer.
    if (std::fabs((p[i] - p[0]).dotProduct(n)) > 1e-10 * size)
    {
      planarity = OdDb::kNonPlanar;
      return eOk;
    }
  }
  planarity = OdDb::kPlanar;
  return eOk;
}

// The shared parts of solids and traces: corners in world coordinates,
// filed in the coordinates of the normal.
OdResult readQuad(OdDbDxfFiler* pFiler, OdGePoint3d* points, OdGeVector3d& normal, double& thickness)
{
  // The corners are held as filed until the loop ends, because the normal that says how to convert
  // them comes in group 210, which writeQuad puts after the corners. Converting each one as it is
  // read would use the default normal.
  OdGePoint3d ocs[4];
  bool has[4] = {false, false, false, false};
  // Groups 39 and 210 may be absent, so their defaults, no thickness and the Z axis, are set
  // before reading. This also clears what the entity held before.
  normal = OdGeVector3d::kZAxis;
  thickness = 0.0;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    // Groups 10 to 13 are corners 0 to 3, so group 12 is read into ocs[2].
    if (code >= 10 && code <= 13)
    {
      pFiler->rdPoint3d(ocs[code - 10]);
      has[code - 10] = true;
    }
    else if (code == 39)
      thickness = pFiler->rdDouble();
    else if (code == 210)
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      normal = readNormal(n);
    }
  }
  // A file may give three corners for a triangle; the fourth then repeats the third. This is done
  // before the conversion so that both copies go through the same matrix and stay equal.
  if (!has[3])
    ocs[3] = ocs[2];
  const OdGeMatrix3d toWorld = ocsToWorld(normal);
  // The choice depends on both the filer and the normal. writeQuad asks the same question, so
  // corners converted on the way out are converted back on the way in; the two calls must stay in
  // step.
  const bool convert = usesOcs(pFiler, normal);
  for (int i = 0; i < 4; ++i)
  {
    points[i] = ocs[i];
    if (convert)
      points[i].transformBy(toWorld);
  }
  return eOk;
}

// The inverse of readQuad: the entity holds world corners, which are turned into the coordinates
// of the normal where usesOcs asks for it. All four corners are written, so a triangle is filed
// with group 13 equal to group 12.
void writeQuad(OdDbDxfFiler* pFiler, const OdGePoint3d* points, const OdGeVector3d& normal, double thickness)
{
  wrThickness(pFiler, thickness);
  const OdGeMatrix3d toOcs = worldToOcs(normal);
  const bool convert = usesOcs(pFiler, normal);
  for (int i = 0; i < 4; ++i)
  {
    // A copy is converted, because the caller's points are the entity's own and have to stay in
    // world coordinates.
    OdGePoint3d p = points[i];
    if (convert)
      p.transformBy(toOcs);
    pFiler->wrPoint3d(10 + i, p);
  }
  wrNormal(pFiler, normal);
}
}

// Point.

OdDbPoint::OdDbPoint() = default;

// The getters of this file check for read access before they touch a member and then give the
// value by copy, so a caller keeps no reference into the entity.
OdGePoint3d OdDbPoint::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDbPoint::setPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

double OdDbPoint::thickness() const
{
  assertReadEnabled();
  return m_thickness;
}

void OdDbPoint::setThickness(double thickness)
{
  assertWriteEnabled();
  m_thickness = thickness;
}

OdGeVector3d OdDbPoint::normal() const
{
  assertReadEnabled();
  return m_normal;
}

void OdDbPoint::setNormal(const OdGeVector3d& normal)
{
  // The unit vector is worked out before write access is checked. If unitNormal throws, the entity
  // has not been touched in any way.
  const OdGeVector3d n = unitNormal(normal);
  assertWriteEnabled();
  m_normal = n;
}

double OdDbPoint::ecsRotation() const
{
  assertReadEnabled();
  return m_ecsRotation;
}

// The angle is stored as given and is not brought into a range, so a full turn and zero stay
// different values.
void OdDbPoint::setEcsRotation(double angle)
{
  assertWriteEnabled();
  m_ecsRotation = angle;
}

OdResult OdDbPoint::subTransformBy(const OdGeMatrix3d& xform)
{
  double stretch = 1.0;
  // The new normal is derived from the old one, so this has to come before m_normal is assigned.
  // The call also reports through stretch the factor for the thickness: with 2, a thickness of 3
  // becomes 6.
  const OdGeVector3d n = transformNormal(xform, m_normal, &stretch);
  m_position.transformBy(xform);
  m_normal = n;
  m_thickness *= stretch;
  return eOk;
}

// The box has no size: its lowest and highest corners are both the position.
OdResult OdDbPoint::subGetGeomExtents(OdGeExtents3d& extents) const
{
  extents.set(m_position, m_position);
  return eOk;
}

// A single position has no plane of its own, so the stored normal supplies the direction and the
// answer is kPlanar in every case.
OdResult OdDbPoint::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  plane.set(m_position, m_normal);
  planarity = OdDb::kPlanar;
  return eOk;
}

OdResult OdDbPoint::dxfInFields(OdDbDxfFiler* pFiler)
{
  // The base class reads its part first, as the groups are filed in that order. A failure there is
  // passed on before any of the point's own fields changes.
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbPoint"))
    return eBadDxfSequence;
  // The object may already hold values, and a group missing from the file stands for the default,
  // so every field is reset before the loop.
  m_position = OdGePoint3d();
  m_normal = OdGeVector3d::kZAxis;
  m_thickness = m_ecsRotation = 0.0;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10: pFiler->rdPoint3d(m_position); break;
    case 39: m_thickness = pFiler->rdDouble(); break;
    case 50: m_ecsRotation = pFiler->rdAngle(); break;
    // The braces give the local vector its own scope; without them a jump to the default label
    // would pass its initialization, which C++ forbids.
    case 210:
    {
      OdGeVector3d n;
      pFiler->rdVector3d(n);
      m_normal = readNormal(n);
      break;
    }
    // Unknown groups are passed over, so extra data in the record does not make the read fail.
    default: break;
    }
  }
  return eOk;
}

void OdDbPoint::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbPoint");
  // The position is written as held, in world coordinates, whatever the normal is. Solids and
  // traces differ here: writeQuad may convert their corners.
  pFiler->wrPoint3d(10, m_position);
  wrThickness(pFiler, m_thickness);
  wrNormal(pFiler, m_normal);
  // A zero rotation is left out, and dxfInFields starts from zero, so the value comes back
  // unchanged.
  if (m_ecsRotation != 0.0)
    pFiler->wrAngle(50, m_ecsRotation);
}

// Face.

OdDbFace::OdDbFace() = default;

OdResult OdDbFace::getVertexAt(OdUInt16 index, OdGePoint3d& point) const
{
  checkIndex(index);
  assertReadEnabled();
  point = m_points[index];
  return eOk;
}

OdResult OdDbFace::setVertexAt(OdUInt16 index, const OdGePoint3d& point)
{
  checkIndex(index);
  assertWriteEnabled();
  m_points[index] = point;
  return eOk;
}

// The mask stores hidden edges, so a set bit means not visible and a mask of 0 shows all four.
// With a mask of 5, edges 0 and 2 are hidden and edges 1 and 3 are visible.
OdResult OdDbFace::isEdgeVisibleAt(OdUInt16 index, bool& visible) const
{
  checkIndex(index);
  assertReadEnabled();
  visible = (m_invisible & (1u << index)) == 0;
  return eOk;
}

OdResult OdDbFace::makeEdgeVisibleAt(OdUInt16 index)
{
  checkIndex(index);
  assertWriteEnabled();
  // Only the bit of this edge is cleared: mask 5 with index 2 becomes 1. The operators work on
  // wider integers, hence the cast back to 16 bits.
  m_invisible = OdUInt16(m_invisible & ~(1u << index));
  return eOk;
}

OdResult OdDbFace::makeEdgeInvisibleAt(OdUInt16 index)
{
  checkIndex(index);
  assertWriteEnabled();
  // Setting a bit that is already set changes nothing, so hiding an edge twice is harmless: mask 1
  // with index 3 becomes 9, and stays 9 on a second call.
  m_invisible = OdUInt16(m_invisible | (1u << index));
  return eOk;
}

// A face keeps no normal or thickness, so moving the corners is all there is to do; subGetPlane
// works out the plane from them when asked.
OdResult OdDbFace::subTransformBy(const OdGeMatrix3d& xform)
{
  for (OdGePoint3d& p : m_points)
    p.transformBy(xform);
  return eOk;
}

OdResult OdDbFace::subGetGeomExtents(OdGeExtents3d& extents) const { return cornersExtents(m_points, extents); }

// The corners of a face can be set freely, so unlike the other entities here it can answer kLinear
// or kNonPlanar.
OdResult OdDbFace::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
  return cornersPlane(m_points, plane, planarity);
}

OdResult OdDbFace::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbFace"))
    return eBadDxfSequence;
  // A flag records that corner 3 was read. Comparing the corner with the origin would not do,
  // since the origin is a valid corner.
  bool has3 = false;
  for (OdGePoint3d& p : m_points)
    p = OdGePoint3d();
  // No edge is hidden unless group 70 says so. Its value is cut to the low four bits, one for each
  // edge, so that 21 is stored as 5.
  m_invisible = 0;
  while (!pFiler->atEOF())
  {
    const int code = pFiler->nextItem();
    if (code >= 10 && code <= 13)
    {
      pFiler->rdPoint3d(m_points[code - 10]);
      has3 = has3 || code == 13;
    }
    else if (code == 70)
      m_invisible = OdUInt16(pFiler->rdInt16() & 15);
  }
  // A face filed with three corners becomes a triangle whose fourth corner repeats the third. This
  // waits until the loop ends, when corner 2 has its final value.
  if (!has3)
    m_points[3] = m_points[2];
  return eOk;
}

void OdDbFace::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbFace");
  // The corners are filed in world coordinates with no conversion, and dxfInFields takes them back
  // the same way.
  for (int i = 0; i < 4; ++i)
    pFiler->wrPoint3d(10 + i, m_points[i]);
  if (m_invisible != 0)
    pFiler->wrInt16(70, OdInt16(m_invisible));
}

// Solid and trace: the same fields under the marker both are filed with.

#define OD_DB_QUAD_MEMBERS(ClassName)                                                       \
  ClassName::ClassName() = default;                                                         \
  OdResult ClassName::getPointAt(OdUInt16 index, OdGePoint3d& point) const                  \
  {                                                                                         \
    checkIndex(index);                                                                      \
    assertReadEnabled();                                                                    \
    point = m_points[index];                                                                \
    return eOk;                                                                             \
  }                                                                                         \
  OdResult ClassName::setPointAt(OdUInt16 index, const OdGePoint3d& point)                  \
  {                                                                                         \
    checkIndex(index);                                                                      \
    assertWriteEnabled();                                                                   \
    m_points[index] = point;                                                                \
    return eOk;                                                                             \
  }                                                                                         \
  double ClassName::thickness() const                                                       \
  {                                                                                         \
    assertReadEnabled();                                                                    \
    return m_thickness;                                                                     \
  }                                                                                         \
  void ClassName::setThickness(double thickness)                                            \
  {                                                                                         \
    assertWriteEnabled();                                                                   \
    m_thickness = thickness;                                                                \
  }                                                                                         \
  OdGeVector3d ClassName::normal() const                                                    \
  {                                                                                         \
    assertReadEnabled();                                                                    \
    return m_normal;                                                                        \
  }                                                                                         \
  void ClassName::setNormal(const OdGeVector3d& normal)                                     \
  {                                                                                         \
    const OdGeVector3d n = unitNormal(normal);                                              \
    assertWriteEnabled();                                                                   \
    m_normal = n;                                                                           \
  }                                                                                         \
  OdResult ClassName::subTransformBy(const OdGeMatrix3d& xform)                             \
  {                                                                                         \
    double stretch = 1.0;                                                                   \
    const OdGeVector3d n = transformNormal(xform, m_normal, &stretch);                      \
    for (OdGePoint3d& p : m_points)                                                         \
      p.transformBy(xform);                                                                 \
    m_normal = n;                                                                           \
    m_thickness *= stretch;                                                                 \
    return eOk;                                                                             \
  }                                                                                         \
  OdResult ClassName::subGetGeomExtents(OdGeExtents3d& extents) const                       \
  {                                                                                         \
    return cornersExtents(m_points, extents);                                               \
  }                                                                                         \
  OdResult ClassName::subGetPlane(OdGePlane& plane, OdDb::Planarity& planarity) const       \
  {                                                                                         \
    plane.set(m_points[0], m_normal);                                                       \
    planarity = OdDb::kPlanar;                                                              \
    return eOk;                                                                             \
  }                                                                                         \
  OdResult ClassName::dxfInFields(OdDbDxfFiler* pFiler)                                     \
  {                                                                                         \
    const OdResult res = OdDbEntity::dxfInFields(pFiler);                                   \
    if (res != eOk)                                                                         \
      return res;                                                                           \
    if (!pFiler->atSubclassData(L"AcDbTrace"))                                              \
      return eBadDxfSequence;                                                               \
    return readQuad(pFiler, m_points, m_normal, m_thickness);                               \
  }                                                                                         \
  void ClassName::dxfOutFields(OdDbDxfFiler* pFiler) const                                  \
  {                                                                                         \
    OdDbEntity::dxfOutFields(pFiler);                                                       \
    pFiler->wrSubclassMarker(L"AcDbTrace");                                                 \
    writeQuad(pFiler, m_points, m_normal, m_thickness);                                     \
  }

// Both classes read and write the marker AcDbTrace; changing it in only one direction would make
// their own output unreadable to them. Their corners are in world coordinates and the normal is
// stored beside them, so subTransformBy has to update corners, normal and thickness together.
// subGetPlane trusts the stored normal and does not test the corners against it, whereas a face
// derives its plane from the corners.
OD_DB_QUAD_MEMBERS(OdDbSolid)
OD_DB_QUAD_MEMBERS(OdDbTrace)
