// The vertices that polylines and meshes own: shared handling of the list
// (pending vertices, the sequence end, filing of the ids in memory filers).
#pragma once

#include <kit/DbDatabase.h>
#include <kit/DbObjectIterator.h>
#include <kit/DbVertex.h>
#include <kit/GeExtents3d.h>

#include <vector>

namespace OdDbVertexListUtil
{
// Memory filers (undo) carry the vertex list; files and copies do not.
enum { kVertexIdCode = 340, kSequenceEndCode = 341 };

// Decides for fileOut(), startFileIn() and fileIn() alike, so that what one writes the others
// expect.
inline bool filesVertexIds(OdDbDxfFiler* pFiler)
{
  return pFiler->filerType() != OdDb::kFileFiler && pFiler->filerType() != OdDb::kCopyFiler;
}
}

// The shared handling of the owned vertices.
struct OdDbPolylineVertexAccess
{
  // Pending vertices (and the sequence end) join the database of a polyline that is there.
  static void flush(OdDbEntity* pOwner, OdDbPolylineVertexList& list)
  {
    // Outside a database there is nothing to join, and the vertices go on waiting in list.pending.
    OdDbDatabase* pDb = pOwner->isDBRO() ? pOwner->database() : nullptr;
    if (!pDb)
      return;
    // Pending vertices go behind the ids already there, in their own order, with the polyline as
    // their owner.
    for (OdDbObjectPtr& p : list.pending)
      list.ids.push_back(pDb->addOdDbObject(p, pOwner->objectId()));
    list.pending.clear();
    // Made once, as soon as there is a vertex; an empty polyline gets no sequence end.
    if (list.sequenceEnd.isNull() && !list.ids.isEmpty())
    {
      OdDbSequenceEndPtr pEnd = OdDbSequenceEnd::createObject();
      pEnd->setPropertiesFrom(pOwner);
      list.sequenceEnd = pDb->addOdDbObject(pEnd, pOwner->objectId());
    }
  }

  // Refuses a null vertex, one of the wrong class for this polyline, and one that already is in a
  // database and so has an owner. Callers run it before insert(), which checks none of this.
  static void checkVertex(OdDbVertex* pVertex, const OdRxClass* pClass)
  {
    if (!pVertex)
      throw OdError(eNullObjectPointer);
    if (!pVertex->isKindOf(pClass))
      throw OdError(eIllegalEntityType);
    if (pVertex->isDBRO())
      throw OdError(eAlreadyInDb);
  }

  // An index at or past the end appends. While the polyline is outside a database the vertex waits
  // in list.pending and the returned id is null.
  static OdDbObjectId insert(OdDbEntity* pOwner, OdDbPolylineVertexList& list, unsigned int index, OdDbVertex* pVertex)
  {
    pOwner->assertWriteEnabled();
    if (!pOwner->isDBRO())
    {
      if (index >= list.pending.size())
        list.pending.push_back(OdDbObjectPtr(pVertex));
      else
        list.pending.insertAt(index, OdDbObjectPtr(pVertex));
      return OdDbObjectId();
    }
    // Pending vertices must have their ids first, or the index would count against an incomplete
    // list.
    flush(pOwner, list);
    const OdDbObjectId id = pOwner->database()->addOdDbObject(pVertex, pOwner->objectId());
    if (index >= list.ids.size())
      list.ids.push_back(id);
    else
      list.ids.insertAt(index, id);
    // The first flush makes no sequence end for an empty list, so the first vertex needs this
    // second one.
    flush(pOwner, list);
    return id;
  }

  static OdDbObjectId insertAfter(OdDbEntity* pOwner, OdDbPolylineVertexList& list, const OdDbObjectId& after,
                                  OdDbVertex* pVertex)
  {
    // A null id means "at the front". Otherwise the vertex goes one place behind the match: after
    // the id at index 2 it gets index 3. Flushing inside insert() does not shift that place, since
    // it adds at the end.
    if (after.isNull())
      return insert(pOwner, list, 0, pVertex);
    for (unsigned int i = 0; i < list.ids.size(); ++i)
    {
      if (list.ids[i] == after)
        return insert(pOwner, list, i + 1, pVertex);
    }
    throw OdError(eInvalidInput);
  }

  // The vertices that are not erased, in order.
  static std::vector<OdDbEntityPtr> live(const OdDbPolylineVertexList& list, OdDb::OpenMode mode)
  {
    std::vector<OdDbEntityPtr> out;
    for (const OdDbObjectId& id : list.ids)
    {
      // Erased vertices keep their place in list.ids and are passed over here. The rest are opened
      // in the given mode and stay referenced by the result, followed by the pending ones.
      if (id.isErased())
        continue;
      OdDbEntityPtr p = OdDbEntity::cast(id.openObject(mode));
      if (!p.isNull())
        out.push_back(p);
    }
    for (const OdDbObjectPtr& p : list.pending)
      out.push_back(OdDbEntity::cast(p));
    return out;
  }

  static OdDbObjectIteratorPtr iterator(const OdDbEntity* pOwner, const OdDbPolylineVertexList& list)
  {
    // The iterator walks the ids alone, so pending vertices have to join first. That is why a read
    // changes the list through the const_cast.
    flush(const_cast<OdDbEntity*>(pOwner), const_cast<OdDbPolylineVertexList&>(list));
    return OdDbObjectIterator::create(list.ids);
  }

  // Copies of the vertices wait in the clone's list.
  static void cloneInto(const OdDbPolylineVertexList& from, OdDbPolylineVertexList& to)
  {
    // The clone starts from an empty list: with the source's ids two polylines would claim the
    // same vertices. Erased vertices are not copied.
    to = OdDbPolylineVertexList();
    for (const OdDbEntityPtr& p : live(from, OdDb::kForRead))
      to.pending.push_back(OdDbObjectPtr(p->clone()));
  }

  static void fileOut(OdDbDxfFiler* pFiler, const OdDbPolylineVertexList& list)
  {
    if (!OdDbVertexListUtil::filesVertexIds(pFiler))
      return;
    for (const OdDbObjectId& id : list.ids)
      pFiler->wrObjectId(OdDbVertexListUtil::kVertexIdCode, id);
    if (!list.sequenceEnd.isNull())
      pFiler->wrObjectId(OdDbVertexListUtil::kSequenceEndCode, list.sequenceEnd);
  }

  // Memory filers carry the whole list: it replaces the one held.
  static void startFileIn(OdDbDxfFiler* pFiler, OdDbPolylineVertexList& list)
  {
    // Without the clearing, ids read by fileIn() would be added to those held, and each undo would
    // lengthen the list.
    if (!OdDbVertexListUtil::filesVertexIds(pFiler))
      return;
    list.ids.clear();
    list.sequenceEnd.setNull();
  }

  // True means that the item was read and the caller goes on to the next; false leaves it unread
  // for the caller's own codes.
  static bool fileIn(OdDbDxfFiler* pFiler, int code, OdDbPolylineVertexList& list)
  {
    using namespace OdDbVertexListUtil;
    if (!filesVertexIds(pFiler) || (code != kVertexIdCode && code != kSequenceEndCode))
      return false;
    if (code == OdDbVertexListUtil::kVertexIdCode)
      list.ids.push_back(pFiler->rdObjectId());
    else
      list.sequenceEnd = pFiler->rdObjectId();
    return true;
  }

  static void propagate(OdDbEntity* pOwner, OdDbPolylineVertexList& list)
  {
    // Brings the vertices and the sequence end in line with the owner's properties; erased
    // vertices are left out.
    for (OdDbEntityPtr& p : live(list, OdDb::kForWrite))
      p->setPropertiesFrom(pOwner, false);
    if (!list.sequenceEnd.isNull())
    {
      OdDbEntityPtr pEnd = OdDbEntity::cast(list.sequenceEnd.openObject(OdDb::kForWrite));
      if (!pEnd.isNull())
        pEnd->setPropertiesFrom(pOwner, false);
    }
  }

  // Every vertex moved; the first failure stops it.
  static OdResult transformAll(OdDbPolylineVertexList& list, const OdGeMatrix3d& xform)
  {
    // Vertices before the failing one stay moved.
    for (OdDbEntityPtr& p : live(list, OdDb::kForWrite))
    {
      const OdResult res = p->transformBy(xform);
      if (res != eOk)
        return res;
    }
    return eOk;
  }

  // The box of the positions of the vertices of the class.
  template <class Vertex>
  static OdResult positionExtents(const OdDbPolylineVertexList& list, OdGeExtents3d& extents)
  {
    // Collected in a box of its own, so extents keeps its old value when no vertex of the class is
    // found.
    OdGeExtents3d box;
    for (const OdDbEntityPtr& p : live(list, OdDb::kForRead))
    {
      OdSmartPtr<Vertex> v = Vertex::cast(p);
      if (!v.isNull())
        box.addPoint(v->position());
    }
    if (!box.isValidExtents())
      return eInvalidExtents;
    extents = box;
    return eOk;
  }

  static OdDbSequenceEndPtr sequenceEnd(const OdDbEntity* pOwner, const OdDbPolylineVertexList& list,
                                        OdDb::OpenMode mode)
  {
    // A polyline whose vertices still wait has no sequence end yet; the flush makes it.
    flush(const_cast<OdDbEntity*>(pOwner), const_cast<OdDbPolylineVertexList&>(list));
    return OdDbSequenceEnd::cast(list.sequenceEnd.openObject(mode));
  }
};

