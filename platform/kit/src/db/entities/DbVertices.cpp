// Vertices, sequence ends and the iterator over a polyline's vertices.
#include "DbEntityUtil.h"

#include <kit/DbEntityKind.h>
#include <kit/Db2dVertex.h>
#include <kit/Db3dPolylineVertex.h>
#include <kit/DbObjectIterator.h>

using namespace OdDbEntityUtil;

// Walks a polyline's vertices by index over a list of object ids, and holds and files the vertex
// and sequence-end entities such a list can name. A single signed position drives the iterator: it
// may rest just outside either end of the list, and that state is what ends a walk. Filing runs up
// the class chain, where the base class reads or writes first and the derived class then handles
// its own subclass section. The kind of a vertex is a small enum value in memory and becomes bits
// of group 70 in a file.
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbObjectIterator, OdRxObject)
ODDB_NO_CONS_DEFINE_MEMBERS(OdDbVertex, OdDbEntity, L"AcDbVertex")
ODDB_DEFINE_MEMBERS(OdDbSequenceEnd, OdDbEntity, L"AcDbSequenceEnd", L"SEQEND", L"")
ODDB_DEFINE_MEMBERS(OdDb2dVertex, OdDbVertex, L"AcDb2dVertex", L"VERTEX", L"")
ODDB_DEFINE_MEMBERS(OdDb3dPolylineVertex, OdDbVertex, L"AcDb3dPolylineVertex", L"VERTEX", L"")

// The kinds' rows: registered at the kit's start, and which of them R12 files hold.
static const OdDbEntityKind s_kindSequenceEnd(&OdDbSequenceEnd::desc, OdDbEntityKind::kAlsoR12);
// Both vertex classes carry the DXF name VERTEX, so the class descriptor is what tells this row
// from the next.
static const OdDbEntityKind s_kind2dVertex(&OdDb2dVertex::desc, OdDbEntityKind::kAlsoR12);
static const OdDbEntityKind s_kind3dPolylineVertex(&OdDb3dPolylineVertex::desc, OdDbEntityKind::kAlsoR12);

// Iterator.

OdDbObjectIteratorPtr OdDbObjectIterator::create(const OdDbObjectIdArray& ids, bool atBeginning, bool skipErased)
{
  OdSmartPtr<OdDbObjectIterator> p = OdRxObjectImpl<OdDbObjectIterator>::createObject();
  p->m_ids = ids;
  // The ids must be in place first, because start takes the list's size to find the last position.
  p->start(atBeginning, skipErased);
  return p;
}

// Moves off erased entries in the direction of travel and stays put when the current one is live.
// With entries 1 and 2 of four erased, position 1 becomes 3 going forward and 0 going backward.
void OdDbObjectIterator::skip(bool forward, bool skipErased)
{
  if (!skipErased)
    return;
  // The range tests come first because the position can be -1 or the list's size, neither of which
  // may be used as an index.
  while (m_pos >= 0 && m_pos < int(m_ids.size()) && m_ids[OdUInt32(m_pos)].isErased())
    m_pos += forward ? 1 : -1;
}

void OdDbObjectIterator::start(bool atBeginning, bool skipErased)
{
  // The size becomes an int before the subtraction, so an empty list gives -1, which done()
  // recognises, and not a huge unsigned number.
  m_pos = atBeginning ? 0 : int(m_ids.size()) - 1;
  skip(atBeginning, skipErased);
}

bool OdDbObjectIterator::done() const { return m_pos < 0 || m_pos >= int(m_ids.size()); }

void OdDbObjectIterator::step(bool forward, bool skipErased)
{
  // A finished walk stays finished: stepping the other way does not re-enter the list, only start
  // or a successful seek does.
  if (done())
    return;
  m_pos += forward ? 1 : -1;
  skip(forward, skipErased);
}

// Linear search for the first match. It accepts an erased entry, and leaves the position unchanged
// when the id is absent.
bool OdDbObjectIterator::seek(const OdDbObjectId& id)
{
  for (unsigned int i = 0; i < m_ids.size(); ++i)
  {
    if (m_ids[i] == id)
    {
      m_pos = int(i);
      return true;
    }
  }
  return false;
}

OdDbObjectId OdDbObjectIterator::objectId() const { return done() ? OdDbObjectId() : m_ids[OdUInt32(m_pos)]; }

// Null when the walk is done or the object opened is not an entity. A walk that does not skip
// erased entries needs openErased to open them.
OdDbEntityPtr OdDbObjectIterator::entity(OdDb::OpenMode openMode, bool openErased) const
{
  if (done())
    return OdDbEntityPtr();
  return OdDbEntity::cast(m_ids[OdUInt32(m_pos)].openObject(openMode, openErased));
}

// Vertex and sequence end.

OdDbVertex::OdDbVertex() = default;

OdResult OdDbVertex::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  // The base class has consumed its own groups by now, so the next thing must be this marker;
  // derived readers pass the error on.
  return pFiler->atSubclassData(L"AcDbVertex") ? eOk : eBadDxfSequence;
}

void OdDbVertex::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbVertex");
}

OdDbSequenceEnd::OdDbSequenceEnd() = default;

// 2-D vertex.

namespace
{
// The vertex flags of files (group 70) and the kinds.
OdInt16 flagsOf2d(OdDb::Vertex2dType type, bool tangentUsed)
{
  // The tangent bit is independent of the kind bits: a spline control vertex with a tangent gives
  // 2 | 16 = 18.
  OdInt16 f = tangentUsed ? 2 : 0;
  switch (type)
  {
  case OdDb::k2dCurveFitVertex: f |= 1; break;
  case OdDb::k2dSplineFitVertex: f |= 8; break;
  case OdDb::k2dSplineCtlVertex: f |= 16; break;
  default: break;
  }
  return f;
}

// When several kind bits are set the highest one tested wins, so 24 reads as a control vertex.
// Other bits are ignored, so 18 does too.
OdDb::Vertex2dType typeOf2d(OdInt16 f)
{
  if (f & 16)
    return OdDb::k2dSplineCtlVertex;
  if (f & 8)
    return OdDb::k2dSplineFitVertex;
  if (f & 1)
    return OdDb::k2dCurveFitVertex;
  return OdDb::k2dVertex;
}
}

OdDb2dVertex::OdDb2dVertex() = default;

OdDb::Vertex2dType OdDb2dVertex::vertexType() const
{
  assertReadEnabled();
  return OdDb::Vertex2dType(m_type);
}

void OdDb2dVertex::setVertexType(OdDb::Vertex2dType type)
{
  // Precedes the assignment here and in the other setters, so that a vertex not open for writing
  // is refused before its value changes.
  assertWriteEnabled();
  m_type = OdUInt8(type);
}

OdGePoint3d OdDb2dVertex::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDb2dVertex::setPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

double OdDb2dVertex::startWidth() const
{
  assertReadEnabled();
  return m_startWidth;
}

void OdDb2dVertex::setStartWidth(double width)
{
  assertWriteEnabled();
  m_startWidth = width;
}

double OdDb2dVertex::endWidth() const
{
  assertReadEnabled();
  return m_endWidth;
}

void OdDb2dVertex::setEndWidth(double width)
{
  assertWriteEnabled();
  m_endWidth = width;
}

double OdDb2dVertex::bulge() const
{
  assertReadEnabled();
  return m_bulge;
}

void OdDb2dVertex::setBulge(double bulge)
{
  assertWriteEnabled();
  m_bulge = bulge;
}

bool OdDb2dVertex::isTangentUsed() const
{
  assertReadEnabled();
  return m_tangentUsed;
}

void OdDb2dVertex::useTangent()
{
  assertWriteEnabled();
  m_tangentUsed = true;
}

// Clears only the flag. The angle stays, so useTangent brings the same direction back.
void OdDb2dVertex::ignoreTangent()
{
  assertWriteEnabled();
  m_tangentUsed = false;
}

double OdDb2dVertex::tangent() const
{
  assertReadEnabled();
  return m_tangent;
}

void OdDb2dVertex::setTangent(double angle)
{
  assertWriteEnabled();
  m_tangent = angle;
}

OdInt32 OdDb2dVertex::vertexIdentifier() const
{
  assertReadEnabled();
  return m_id;
}

void OdDb2dVertex::setVertexIdentifier(OdInt32 id)
{
  assertWriteEnabled();
  m_id = id;
}

OdResult OdDb2dVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  m_position.transformBy(xform);
  return eOk;
}

OdResult OdDb2dVertex::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbVertex::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDb2dVertex"))
    return eBadDxfSequence;
  // The writer leaves out zero values, so the fields are reset before reading; otherwise an object
  // read a second time would keep its old widths or bulge.
  m_position = OdGePoint3d();
  m_startWidth = m_endWidth = m_bulge = m_tangent = 0.0;
  m_id = 0;
  m_type = OdDb::k2dVertex;
  m_tangentUsed = false;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10: pFiler->rdPoint3d(m_position); break;
    case 40: m_startWidth = pFiler->rdDouble(); break;
    case 41: m_endWidth = pFiler->rdDouble(); break;
    case 42: m_bulge = pFiler->rdDouble(); break;
    case 50: m_tangent = pFiler->rdAngle(); break;
    case 70:
    {
      const OdInt16 f = pFiler->rdInt16();
      m_type = OdUInt8(typeOf2d(f));
      m_tangentUsed = (f & 2) != 0;
      break;
    }
    case 91: m_id = pFiler->rdInt32(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDb2dVertex::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbVertex::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDb2dVertex");
  pFiler->wrPoint3d(10, m_position);
  if (m_startWidth != 0.0)
    pFiler->wrDouble(40, m_startWidth);
  if (m_endWidth != 0.0)
    pFiler->wrDouble(41, m_endWidth);
  if (m_bulge != 0.0)
    pFiler->wrDouble(42, m_bulge);
  pFiler->wrInt16(70, flagsOf2d(OdDb::Vertex2dType(m_type), m_tangentUsed));
  // A used tangent is written even at angle 0, and an unused one when its angle is not 0, so
  // neither state is lost on reading back.
  if (m_tangentUsed || m_tangent != 0.0)
    pFiler->wrAngle(50, m_tangent);
  if (m_id != 0)
    pFiler->wrInt32(91, m_id);
}

// 3-D vertex.

OdDb3dPolylineVertex::OdDb3dPolylineVertex() = default;

OdDb::Vertex3dType OdDb3dPolylineVertex::vertexType() const
{
  assertReadEnabled();
  return OdDb::Vertex3dType(m_type);
}

void OdDb3dPolylineVertex::setVertexType(OdDb::Vertex3dType type)
{
  assertWriteEnabled();
  m_type = OdUInt8(type);
}

OdGePoint3d OdDb3dPolylineVertex::position() const
{
  assertReadEnabled();
  return m_position;
}

void OdDb3dPolylineVertex::setPosition(const OdGePoint3d& position)
{
  assertWriteEnabled();
  m_position = position;
}

OdResult OdDb3dPolylineVertex::subTransformBy(const OdGeMatrix3d& xform)
{
  m_position.transformBy(xform);
  return eOk;
}

OdResult OdDb3dPolylineVertex::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbVertex::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDb3dPolylineVertex"))
    return eBadDxfSequence;
  // Reset only after the marker matched, so a failed read leaves the former position and kind.
  m_position = OdGePoint3d();
  m_type = OdDb::k3dSimpleVertex;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 10: pFiler->rdPoint3d(m_position); break;
    case 70:
    {
      const OdInt16 f = pFiler->rdInt16();
      // The control bit outranks the fit bit: 48 gives a control vertex, 40 a fit vertex and 32 a
      // simple one.
      m_type = OdUInt8((f & 16) ? OdDb::k3dControlVertex : (f & 8) ? OdDb::k3dFitVertex : OdDb::k3dSimpleVertex);
      break;
    }
    default: break;
    }
  }
  return eOk;
}

void OdDb3dPolylineVertex::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbVertex::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDb3dPolylineVertex");
  pFiler->wrPoint3d(10, m_position);
  // Bit 32 marks a 3-D polyline vertex and is always set, so a fit vertex is written as 32 | 8 =
  // 40.
  const OdInt16 f = OdInt16(32 | (m_type == OdDb::k3dControlVertex ? 16 : m_type == OdDb::k3dFitVertex ? 8 : 0));
  pFiler->wrInt16(70, f);
}
