// Purge: which of the given ids nothing refers to.
//
// Every live object of the database is filed through a reference collector;
// a hard pointer to a candidate keeps it, and so does hard ownership by an
// object that is not the candidate's owner (a container's list of its
// entries does not). Soft references never keep anything. The records every
// drawing needs, the layouts' blocks and the records the header variables
// name are kept as well. What an erased owner holds refers to nothing.
// Last, the installed database hook takes out the ids that the host protects.
#include "DbCloneEngine.h"
#include "DbHeaderRecords.h"

#include "../core/DbDatabaseImpl.h"

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDictionary.h>
#include <kit/KrExtensions.h>

#include <set>

void OdDbDatabase::purge(OdDbObjectIdArray& objectIds) const
{
  for (const OdDbObjectId& id : objectIds)
    if (!id.isNull() && id.database() != this)
      throw OdError(eWrongDatabase);
  std::set<OdDbObjectId> candidates;
  for (const OdDbObjectId& id : objectIds)
    if (!id.isNull() && !id.isErased())
      candidates.insert(id);

  std::set<OdDbObjectId> kept;
  auto keep = [&](const OdDbObjectId& id) {
    if (candidates.count(id))
      kept.insert(id);
  };
  for (const OdDbObjectId& id :
       {getLayerZeroId(), getLinetypeByLayerId(), getLinetypeByBlockId(), getLinetypeContinuousId(),
        getTextStyleStandardId(), getDimStyleStandardId(), getRegAppAcadId(), getModelSpaceId(), getPaperSpaceId(),
        getActiveViewportId()})
    keep(id);
  for (const OdDbClone::HeaderRecord& h : OdDbClone::headerRecords(this))
    keep(h.id);

  if (!candidates.empty())
  {
    std::vector<OdDbObjectId> live;
    for (OdDbStub& stub : impl()->m_stubs)
      if (stub.m_pObject && !stub.isErased())
        live.push_back(OdDbObjectId(&stub));
    for (const OdDbObjectId& id : live)
    {
      if (kept.size() == candidates.size())
        break;
      OdDbObjectPtr pObject = id.openObject();
      if (pObject.isNull() || OdDbClone::isInsideErased(pObject))
        continue;
      if (candidates.count(id))
      {
        // Layouts' blocks, and the named-objects dictionary (the dictionary without owner).
        OdDbBlockTableRecord* pBlock = OdDbBlockTableRecord::cast(pObject).get();
        if ((pBlock && pBlock->isLayout()) || (pObject->ownerId().isNull() && pObject->isKindOf(OdDbDictionary::desc())))
          keep(id);
      }
      for (const OdDbClone::Reference& ref : OdDbClone::referencesOf(pObject, OdDb::kPurgeFiler))
      {
        if (ref.id == id || !candidates.count(ref.id) || kept.count(ref.id))
          continue;
        if (ref.kind == OdDbClone::Reference::kHardPointer)
          keep(ref.id);
        else if (ref.kind == OdDbClone::Reference::kHardOwnership)
        {
          OdDbObjectPtr pOwned = ref.id.openObject();
          if (!pOwned.isNull() && pOwned->ownerId() != id)
            keep(ref.id);
        }
      }
    }
  }

  OdDbObjectIdArray result;
  for (const OdDbObjectId& id : objectIds)
    if (candidates.count(id) && !kept.count(id))
      result.push_back(id);
  objectIds = result;
  // The host keeps what it protects.
  if (CKrDbExtension* pHook = GetKrDbExtension())
    pHook->purge(const_cast<OdDbDatabase*>(this), objectIds);
}
