/*
 * Keeps, for each registered drawing, the ids of the point entities added to it, and reaches the
 * entities through those ids. AddDatabase has to come first: Add, Show, Hide, Clear and
 * AddTempPoints do nothing for a drawing that is not in the map. Since ids are kept and not open
 * objects, an entity may be gone by the time it is wanted, so the walks skip ids that no longer
 * open as points. Show and AddTempPoints also pass points to the input point manager as tracking
 * points, found through the hit test object.
 */
#include "documents/KrInferencePointManagerImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>

#include <maker/KrInputPointManagerImpl.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDictionary.h>
#include <kit/DbLayerTable.h>
#include <kit/DbPoint.h>
#include <kit/DbRegAppTable.h>
#include <kit/ResBuf.h>

namespace
{
// The interface takes const databases, but adding a point changes the layer table, the application
// table and a block.
OdDbDatabase* writable(const OdDbDatabase* database) { return const_cast<OdDbDatabase*>(database); }

// Finds or creates the points' layer. Its state is set again on each call, so a layer that was
// frozen, switched off or unlocked in between is visible and locked once more when the next point
// is added.
OdDbObjectId pointsLayer(OdDbDatabase* database)
{
  OdDbLayerTablePtr layers = OdDbLayerTable::cast(database->getLayerTableId().safeOpenObject(OdDb::kForWrite));
  OdDbObjectId id = layers->getAt(CKrInferencePointManager::KR_POINTS_LAYER);
  OdDbLayerTableRecordPtr layer;
  if (id.isNull())
  {
    // The record gets its name before it goes into the table, which files records by name.
    layer = OdDbLayerTableRecord::createObject();
    layer->setName(CKrInferencePointManager::KR_POINTS_LAYER);
    id = layers->add(layer.get());
  }
  else
    layer = OdDbLayerTableRecord::cast(id.safeOpenObject(OdDb::kForWrite));
  layer->setIsFrozen(false);
  layer->setIsLocked(true);
  layer->setIsOff(false);
  return id;
}

// Extended data can only be attached under an application name registered in the drawing, so this
// has to run before setXData in Add.
void registerApplication(OdDbDatabase* database)
{
  OdDbRegAppTablePtr apps = OdDbRegAppTable::cast(database->getRegAppTableId().safeOpenObject(OdDb::kForWrite));
  if (apps->has(CKrInferencePointManager::KR_POINTS_XDATA_APP))
    return;
  OdDbRegAppTableRecordPtr app = OdDbRegAppTableRecord::createObject();
  app->setName(CKrInferencePointManager::KR_POINTS_XDATA_APP);
  apps->add(app.get());
}

// The hit test of the drawing's open document, null without one.
CKrHitTestInfoImpl* hitTestOf(const OdDbDatabase* database)
{
  CKrSystemServices* services = GetKrSystemServices();
  CKrDocumentManager* documents = services ? services->GetKrDocumentManager() : nullptr;
  CKrDocument* document = documents ? documents->GetKrDocument(database) : nullptr;
  auto* manager = document ? dynamic_cast<CKrInputPointManagerImpl*>(document->GetKrInputPointManager()) : nullptr;
  // The pointer leads into the input point manager and is good only as long as that manager lives.
  return manager ? &manager->GetHitTestInfo() : nullptr;
}

// Offers one point as a tracking base point; false when the view's
// coordinates cannot be had, which ends the offering.
bool offer(const OdDbPoint& point, const CKrView* view, CKrHitTestInfo* hitTest)
{
  if (!view)
    return false;
  auto* info = dynamic_cast<CKrHitTestInfoImpl*>(hitTest);
  CKrInputPointManagerImpl* manager = info ? info->GetKrInputPointManager() : nullptr;
  // A hit test without a manager does not end the walk: the point is just not offered, and Show
  // still has the other points to make visible.
  if (!manager)
    return true;
  CKrOsnapPoint snap;
  // Node is the object snap that belongs to point entities.
  snap.mode = CKrOsnapPoint::kOsModeNode;
  snap.point = point.position();
  snap.id = point.objectId();
  manager->AddOtrackBasePoint(snap, false);
  return true;
}
} // namespace

void CKrInferencePointManagerImpl::AddDatabase(const OdDbDatabase* database)
{
  if (database)
    m_points.emplace(database, std::vector<OdDbObjectId>());
}

void CKrInferencePointManagerImpl::RemoveDatabase(const OdDbDatabase* database) { m_points.erase(database); }

bool CKrInferencePointManagerImpl::GetEntities(const OdDbDatabase* database, std::vector<OdDbObjectId>** ids)
{
  // The pointer handed out is to the list in the map itself, not to a copy. It stays valid while
  // other drawings come and go, and ends with RemoveDatabase for this one.
  auto found = m_points.find(database);
  if (ids)
    *ids = found == m_points.end() ? nullptr : &found->second;
  return found != m_points.end();
}

void CKrInferencePointManagerImpl::Add(const OdDbDatabase* database, const OdGePoint3d& position)
{
  auto found = m_points.find(database);
  if (found == m_points.end())
    return;
  OdDbDatabase* db = writable(database);
  const OdDbObjectId layer = pointsLayer(db);
  registerApplication(db);
  OdDbPointPtr point = OdDbPoint::createObject();
  // The defaults come first because they set the current layer too, which setLayer then replaces.
  point->setDatabaseDefaults(db, false);
  point->setLayer(layer, true, false);
  point->setPosition(position);
  // The mark: the application and one group, since an application without
  // groups keeps no data at all.
  OdResBufPtr mark = OdResBuf::newRb(1001, OdString(KR_POINTS_XDATA_APP));
  mark->setNext(OdResBuf::newRb(1070, OdInt16(1)).get());
  point->setXData(mark.get());
  // The point goes into the block of the active layout, so one added while a sheet is active lies
  // on that sheet and not in the model. The id can be kept only now, as the entity gets it on
  // being appended.
  OdDbBlockTableRecordPtr space = OdDbBlockTableRecord::cast(db->getActiveLayoutBTRId().safeOpenObject(OdDb::kForWrite));
  found->second.push_back(space->appendOdDbEntity(point.get()));
}

void CKrInferencePointManagerImpl::AddTempPoints(const OdDbDatabase* database, const CKrView* view,
                                                 CKrHitTestInfo* hitTest)
{
  auto found = m_points.find(database);
  if (found == m_points.end())
    return;
  // The walk goes over a copy, so it holds even if offering a point leads to a change of the list.
  const std::vector<OdDbObjectId> ids = found->second;
  for (const OdDbObjectId& id : ids)
  {
    OdDbPointPtr point = OdDbPoint::cast(id.openObject(OdDb::kForRead).get());
    // Points put away by Hide are not offered for tracking until Show brings them back.
    if (point.isNull() || point->visibility() == OdDb::kInvisible || !hitTest)
      continue;
    if (!offer(*point, view, hitTest))
      break;
  }
}

void CKrInferencePointManagerImpl::Show(const OdDbDatabase* database, const CKrView* view)
{
  auto found = m_points.find(database);
  if (found == m_points.end())
    return;
  CKrHitTestInfoImpl* hitTest = hitTestOf(database);
  const std::vector<OdDbObjectId> ids = found->second;
  for (const OdDbObjectId& id : ids)
  {
    OdDbPointPtr point = OdDbPoint::cast(id.openObject(OdDb::kForWrite).get());
    if (point.isNull())
      continue;
    // Made visible before the offer, so a point is shown whether or not it can be tracked to.
    point->setVisibility(OdDb::kVisible, true);
    if (hitTest && !offer(*point, view, hitTest))
      break;
  }
}

void CKrInferencePointManagerImpl::Hide(const OdDbDatabase* database)
{
  auto found = m_points.find(database);
  if (found == m_points.end())
    return;
  // The ids stay in the list, which is what lets Show find the same points again.
  for (const OdDbObjectId& id : found->second)
  {
    OdDbPointPtr point = OdDbPoint::cast(id.openObject(OdDb::kForWrite).get());
    if (!point.isNull())
      point->setVisibility(OdDb::kInvisible, true);
  }
}

void CKrInferencePointManagerImpl::Clear(const OdDbDatabase* database)
{
  auto found = m_points.find(database);
  if (found == m_points.end())
    return;
  for (const OdDbObjectId& id : found->second)
  {
    OdDbPointPtr point = OdDbPoint::cast(id.openObject(OdDb::kForWrite).get());
    if (!point.isNull())
      point->erase();
  }
  // The list is emptied but the drawing stays registered, so Add works again at once.
  found->second.clear();
  Erase(database);
}

void CKrInferencePointManagerImpl::Erase(const OdDbDatabase* database)
{
  if (!database)
    return;
  OdDbDictionaryPtr named = OdDbDictionary::cast(database->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite).get());
  if (named.isNull())
    return;
  OdDbDictionaryPtr points = OdDbDictionary::cast(named->getAt(KR_INFERENCE_POINTS, OdDb::kForWrite).get());
  if (points.isNull())
    return;
  // Names are gathered first and removed after the walk, since removing an entry while the
  // iterator stands in the dictionary would upset the iteration.
  std::vector<OdString> names;
  for (OdDbDictionaryIteratorPtr it = points->newIterator(); !it->done(); it->next())
  {
    OdDbObjectPtr entry = it->getObject(OdDb::kForWrite);
    if (!entry.isNull())
      entry->erase();
    names.push_back(it->name());
  }
  for (const OdString& name : names)
    points->remove(name);
  // The dictionary itself goes last, when its entries are erased and unlisted.
  points->erase();
}
