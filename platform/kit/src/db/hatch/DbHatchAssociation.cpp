// An associative hatch hears its source objects: a change goes to the hatch
// watcher, an erasure ends the associativity.
#include "DbHatchImpl.h"
#include "../core/DbDatabaseImpl.h"

#include <kit/DbDatabase.h>
#include <kit/DbHatchWatcherPE.h>

using namespace OdDbHatchData;

namespace
{
// Not while undo restores the sources, nor while a file is read: the hatch
// then stands as the file holds it, and the drawing is not changed by its
// open.
bool followsNotices(const OdDbHatch* hatch, const OdDbObject* source)
{
  if (!source || hatch->isErased())
    return false;
  const OdDbDatabase* db = hatch->database();
  const OdDbDatabaseImpl* impl = OdDbDatabaseImpl::get(db);
  return !(db && db->isUndoing()) && !(impl && impl->isReadingFile());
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
