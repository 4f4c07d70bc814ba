// An associative hatch hears its source objects: a change goes to the hatch
// watcher, an erasure ends the associativity.
#include "DbHatchImpl.h"

#include <kit/DbDatabase.h>
#include <kit/DbHatchWatcherPE.h>

using namespace OdDbHatchData;

namespace
{
bool followsNotices(const OdDbHatch* hatch, const OdDbObject* source)
{
  if (!source || hatch->isErased())
    return false;
  const OdDbDatabase* db = hatch->database();
  return !(db && db->isUndoing());
}

bool isSourceOf(const std::vector<Loop>& loops, const OdDbObjectId& id)
{
  for (const Loop& l : loops)
    if (l.sourceIds.contains(id))
      return true;
  return false;
}
} // namespace

void OdDbHatch::modified(const OdDbObject* pObject)
{
  if (!m_pImpl->associative || !followsNotices(this, pObject) || !isSourceOf(m_pImpl->loops, pObject->objectId()))
    return;
  OdDbHatchWatcherPEPtr watcher = OdDbHatchWatcherPE::cast(desc()->getX(OdDbEvalWatcherPE::desc()));
  if (!watcher.isNull())
    watcher->evaluate(this, OdDbObjectIdArray{pObject->objectId()});
}

void OdDbHatch::erased(const OdDbObject* pObject, bool erasing)
{
  if (!erasing || !m_pImpl->associative || !followsNotices(this, pObject) ||
      !isSourceOf(m_pImpl->loops, pObject->objectId()))
    return;
  bool wasWritable = false;
  upgradeFromNotify(wasWritable);
  setAssociative(false);
  removeAssocObjIds();
  downgradeToNotify(wasWritable);
}
