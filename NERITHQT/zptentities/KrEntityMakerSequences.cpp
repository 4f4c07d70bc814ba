// The polyline and insert sequences of the entity maker, outside a block
// definition and (collected only) inside one.
#include "zptentities/KrEntityMaker.h"

#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDatabase.h>
#include <kernel/KrResultCodes.h>

#include <kit/Db2dPolyline.h>
#include <kit/Db2dVertex.h>
#include <kit/Db3dPolyline.h>
#include <kit/Db3dPolylineVertex.h>
#include <kit/DbAttribute.h>
#include <kit/DbBlockReference.h>
#include <kit/DbMInsertBlock.h>
#include <kit/DbPolyFaceMesh.h>
#include <kit/DbPolygonMesh.h>
#include <kit/DbVertex.h>
#include <kit/OdError.h>

#include <utility>

namespace
{
int flagsOf(const zpt_resbufW* list)
{
  for (const zpt_resbufW* at = list ? list->next : nullptr; at; at = at->next)
    if (at->type == 70)
      return at->value.rvShort;
  return 0;
}

OdDbEntityPtr newPolyline(int flags)
{
  if (flags & 0x40)
    return OdDbPolyFaceMesh::createObject();
  if (flags & 0x10)
    return OdDbPolygonMesh::createObject();
  if (flags & 0x08)
    return OdDb3dPolyline::createObject();
  return OdDb2dPolyline::createObject();
}

OdDbEntityPtr newVertex(int flags)
{
  if ((flags & 0x80) && (flags & 0x40))
    return OdDbPolyFaceMeshVertex::createObject();
  if (flags & 0x80)
    return OdDbFaceRecord::createObject();
  if (flags & 0x40)
    return OdDbPolygonMeshVertex::createObject();
  if (flags & 0x20)
    return OdDb3dPolylineVertex::createObject();
  return OdDb2dVertex::createObject();
}

// Appends the vertex when it fits the polyline; false when it does not.
bool appendVertex(OdDbEntity* polyline, OdDbEntity* vertex)
{
  if (OdDb2dPolyline* p2 = OdDb2dPolyline::cast(polyline).get())
    return vertex->isKindOf(OdDb2dVertex::desc()) && !p2->appendVertex(static_cast<OdDbVertex*>(vertex)).isNull();
  if (OdDb3dPolyline* p3 = OdDb3dPolyline::cast(polyline).get())
    return vertex->isKindOf(OdDb3dPolylineVertex::desc()) &&
           !p3->appendVertex(static_cast<OdDbVertex*>(vertex)).isNull();
  if (OdDbPolyFaceMesh* pf = OdDbPolyFaceMesh::cast(polyline).get())
  {
    if (OdDbFaceRecord* face = OdDbFaceRecord::cast(vertex).get())
      return !pf->appendFaceRecord(face).isNull();
    return vertex->isKindOf(OdDbPolyFaceMeshVertex::desc()) &&
           !pf->appendVertex(static_cast<OdDbPolyFaceMeshVertex*>(vertex)).isNull();
  }
  if (OdDbPolygonMesh* pm = OdDbPolygonMesh::cast(polyline).get())
    return vertex->isKindOf(OdDbPolygonMeshVertex::desc()) &&
           !pm->appendVertex(static_cast<OdDbPolygonMeshVertex*>(vertex)).isNull();
  return false;
}

// Whether the vertex record would fit the polyline record's class.
bool vertexFits(const zpt_resbufW* polyline, const zpt_resbufW* vertex)
{
  OdDbEntityPtr p = newPolyline(flagsOf(polyline));
  OdDbEntityPtr v = newVertex(flagsOf(vertex));
  if (p->isKindOf(OdDb2dPolyline::desc()))
    return v->isKindOf(OdDb2dVertex::desc());
  if (p->isKindOf(OdDb3dPolyline::desc()))
    return v->isKindOf(OdDb3dPolylineVertex::desc());
  if (p->isKindOf(OdDbPolyFaceMesh::desc()))
    return v->isKindOf(OdDbPolyFaceMeshVertex::desc()) || v->isKindOf(OdDbFaceRecord::desc());
  return v->isKindOf(OdDbPolygonMeshVertex::desc());
}

// The reference class of an INSERT record; null without a block name
// before the first group 70 or 71.
OdDbBlockReferencePtr newReference(const zpt_resbufW* list)
{
  bool named = false;
  for (const zpt_resbufW* at = list ? list->next : nullptr; at; at = at->next)
  {
    if (at->type == 2)
      named = true;
    else if (at->type == 70 || at->type == 71)
    {
      if (!named)
        return OdDbBlockReferencePtr();
      return at->value.rvShort > 1 ? OdDbBlockReferencePtr(OdDbMInsertBlock::createObject())
                                   : OdDbBlockReference::createObject();
    }
  }
  return named ? OdDbBlockReference::createObject() : OdDbBlockReferencePtr();
}
} // namespace

// The polyline joins the owner first, then each vertex that fits it, each
// filed from its own list: a vertex that is dropped takes its list with it.
int CKrEntityMaker::makePolylineInto(const zpt_resbufW* header, const std::vector<zpt_resbufW*>& vertices,
                                     const OdDbObjectId& owner, OdDbObjectId& made)
{
  made = OdDbObjectId();
  if (vertices.empty())
    return kKrResultError;
  OdDbEntityPtr polyline = newPolyline(flagsOf(header));
  polyline->setDatabaseDefaults(database(), false);
  OdDbBlockTableRecordPtr block = owner.safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = block->appendOdDbEntity(polyline);
  block.release();
  int joined = 0;
  for (const zpt_resbufW* list : vertices)
  {
    OdDbEntityPtr vertex = newVertex(flagsOf(list));
    vertex->setDatabaseDefaults(database(), false);
    try
    {
      if (!appendVertex(polyline, vertex))
        continue;
    }
    catch (const OdError&)
    {
      continue;
    }
    ++joined;
    if (ModifyEntityW(list, vertex, false, m_api) != kKrResultNormal)
    {
      polyline->erase();
      return kKrResultError;
    }
  }
  if (joined == 0 || ModifyEntityW(header->next, polyline, false, m_api) != kKrResultNormal)
  {
    polyline->erase();
    return kKrResultError;
  }
  made = id;
  return kKrResultNormal;
}

int CKrEntityMaker::DoPolylineBegin()
{
  CKrString name;
  const int named = m_api->GetDXFName(m_makeList, name);
  if (named != kKrResultNormal)
    return named;
  zpt_resbufW* copy = copyOf(m_makeList);
  if (!copy)
    return kKrResultError;
  auto record = std::make_unique<CKrBlockEntity>(m_api, CKrBlockEntity::kPolyline, copy);
  if (m_mode & kBlockOpen)
    m_blockPolyline = std::move(record);
  else
    m_polyline = std::move(record);
  return kKrResultNormal;
}

int CKrEntityMaker::DoPolylineVertex()
{
  CKrString name;
  const int named = m_api->GetDXFName(m_makeList, name);
  if (named != kKrResultNormal)
    return named;
  CKrBlockEntity* polyline = (m_mode & kBlockOpen) ? m_blockPolyline.get() : m_polyline.get();
  if (!polyline)
    return kKrResultError;
  // a vertex of another kind than the polyline's is dropped with its list
  if (!vertexFits(polyline->GetList(), m_makeList))
    return kKrResultNormal;
  zpt_resbufW* copy = copyOf(m_makeList);
  if (!copy)
    return kKrResultError;
  polyline->AddSubList(copy);
  return kKrResultNormal;
}

int CKrEntityMaker::DoPolylineEnd()
{
  if (m_mode & kBlockOpen)
  {
    if (!m_blockPolyline)
      return kKrResultError;
    m_blockEntities.push_back(*m_blockPolyline);
    m_blockPolyline.reset();
    return kKrResultNormal;
  }
  m_api->StartUndo();
  if (!m_polyline)
    return kKrResultError;
  std::unique_ptr<CKrBlockEntity> record = std::move(m_polyline);
  OdDbObjectId made;
  const int result = makePolylineInto(record->GetList(), record->GetSubLists(), currentSpace(), made);
  m_made = made;
  return result;
}

int CKrEntityMaker::makeInsertInto(const zpt_resbufW* list, const std::vector<zpt_resbufW*>& attributes,
                                   const OdDbObjectId& owner, OdDbObjectId& made)
{
  made = OdDbObjectId();
  OdDbBlockReferencePtr reference = newReference(list);
  if (reference.isNull())
    return kKrResultError;
  reference->setDatabaseDefaults(database(), false);
  OdDbBlockTableRecordPtr block = owner.safeOpenObject(OdDb::kForWrite);
  const OdDbObjectId id = block->appendOdDbEntity(reference);
  block.release();
  if (ModifyEntityW(list->next, reference, false, m_api) != kKrResultNormal)
  {
    reference->erase();
    return kKrResultError;
  }
  for (const zpt_resbufW* attribute : attributes)
  {
    OdDbAttributePtr made = OdDbAttribute::createObject();
    made->setDatabaseDefaults(database(), false);
    reference->appendAttribute(made);
    if (ModifyEntityW(attribute->next, made, false, m_api) != kKrResultNormal)
    {
      reference->erase();
      return kKrResultError;
    }
  }
  made = id;
  return kKrResultNormal;
}

int CKrEntityMaker::DoInsertBegin()
{
  zpt_resbufW* copy = nullptr;
  if (m_mode & kBlockOpen)
  {
    if (!(copy = copyOf(m_makeList)))
      return kKrResultError;
    m_blockInsert = std::make_unique<CKrBlockEntity>(m_api, CKrBlockEntity::kInsert, copy);
    return kKrResultNormal;
  }
  m_api->StartUndo();
  m_insertId = OdDbObjectId();
  OdDbObjectId made;
  const int result = makeInsertInto(m_makeList, {}, currentSpace(), made);
  m_insertId = made;
  m_made = made;
  return result;
}

int CKrEntityMaker::DoInsertAttribute()
{
  zpt_resbufW* copy = copyOf(m_makeList);
  if (!copy)
    return kKrResultError;
  if (m_mode & kBlockOpen)
  {
    if (!m_blockInsert)
      return kKrResultError;
    m_blockInsert->AddSubList(copy);
  }
  else
    m_attributes.push_back(copy);
  return kKrResultNormal;
}

// The kept attributes join the reference; a refused attribute or sequence
// end fails the record (and the sequence, with its reference, is abandoned).
int CKrEntityMaker::DoInsertEnd()
{
  if (m_mode & kBlockOpen)
  {
    if (m_blockInsert)
      m_blockEntities.push_back(*m_blockInsert);
    m_blockInsert.reset();
    return kKrResultNormal;
  }
  if (m_insertId.isNull())
    return kKrResultError;
  m_api->StartUndo();
  OdDbBlockReferencePtr reference = m_insertId.safeOpenObject(OdDb::kForWrite);
  for (const zpt_resbufW* list : m_attributes)
  {
    // an attribute whose list cannot be filed is refused before it joins the reference
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setDatabaseDefaults(database(), false);
    if (ModifyEntityW(list->next, attribute, false, m_api) != kKrResultNormal)
      return kKrResultError;
    reference->appendAttribute(attribute);
  }
  zpt_resbufW* end = copyOf(m_makeList);
  OdDbSequenceEndPtr sequenceEnd = reference->openSequenceEnd(OdDb::kForWrite);
  const bool filed = !end || sequenceEnd.isNull() || ModifyEntityW(end->next, sequenceEnd, false, m_api) == kKrResultNormal;
  m_api->zpt_relrbW(end);
  if (!filed)
    return kKrResultError;
  m_made = m_insertId;
  for (zpt_resbufW* list : m_attributes)
    m_api->zpt_relrbW(list);
  m_attributes.clear();
  m_insertId = OdDbObjectId();
  return kKrResultNormal;
}
