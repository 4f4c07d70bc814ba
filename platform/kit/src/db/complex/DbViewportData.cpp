// The view data extension of viewports and view records, and the order of
// activity of a layout's viewports.
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayout.h>
#include <kit/DbViewTable.h>
#include <kit/DbViewport.h>

#include <algorithm>

// Gives viewports and view records one common way to set a view, and lists a layout's viewports in
// order of activity or in block order. setView finds out which kind of object it got and passes
// the values to that object's own setters. The listing functions go from a layout to its block,
// walk the block's entities and keep the viewports. No state is held between calls.
ODRX_KIT_CONS_DEFINE_MEMBERS(OdDbAbstractViewportData, OdAbstractViewPE, OdRxObjectImpl<OdDbAbstractViewportData>, L"", L"")

namespace
{
// Returns a plain pointer that keeps no reference, so it is valid just as long as the caller's
// object lives. Null means another type, which setView uses to choose its branch.
OdDbViewport* asViewport(const OdRxObject* p) { return OdDbViewport::cast(p).get(); }
OdDbAbstractViewTableRecord* asRecord(const OdRxObject* p) { return OdDbAbstractViewTableRecord::cast(p).get(); }
}

double OdDbAbstractViewportData::twist(const OdRxObject* p) const { return viewTwist(p); }

// The values go through the target's setters, so a viewport refuses a zero direction and
// normalizes the twist. An object of neither kind ends in eNotApplicable.
void OdDbAbstractViewportData::setView(OdRxObject* p, const OdGePoint3d& target, const OdGeVector3d& direction,
                                       double twist) const
{
  if (OdDbViewport* vp = asViewport(p))
  {
    vp->setViewTarget(target);
    vp->setViewDirection(direction);
    vp->setTwistAngle(twist);
    return;
  }
  if (OdDbAbstractViewTableRecord* rec = asRecord(p))
  {
    rec->setTarget(target);
    rec->setViewDirection(direction);
    rec->setViewTwist(twist);
    return;
  }
  throw OdError(eNotApplicable);
}

// The order of activity.

OdDbObjectIteratorPtr oddbNewViewportsActivityIterator(const OdDbObjectId& layoutOrBlockId)
{
  // Takes the id of a layout or of a block. Anything else leaves blockId null and ends in
  // eInvalidInput below.
  OdDbObjectPtr pObj = layoutOrBlockId.openObject(OdDb::kForRead);
  OdDbObjectId blockId;
  if (OdDbLayoutPtr pLayout = OdDbLayout::cast(pObj))
    blockId = pLayout->getBlockTableRecordId();
  else if (!OdDbBlockTableRecord::cast(pObj).isNull())
    blockId = layoutOrBlockId;
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForRead));
  if (pBlock.isNull())
    throw OdError(eInvalidInput);
  std::vector<std::pair<OdInt16, OdDbObjectId>> active;
  OdDbObjectIdArray rest;
  for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
  {
    OdDbViewportPtr pVp = OdDbViewport::cast(it->objectId().openObject(OdDb::kForRead));
    if (pVp.isNull())
      continue;
    // A viewport that is on with status -1 has no rank yet, so it goes with those that are off,
    // behind the ranked ones.
    if (pVp->isOn() && pVp->status() > 0)
      active.emplace_back(pVp->status(), pVp->objectId());
    else
      rest.push_back(pVp->objectId());
  }
  // Sorts by status; being stable, it keeps block order for equal ones. Statuses 3, -1, 1, 0 in
  // the block come out as 1, 3, -1, 0.
  std::stable_sort(active.begin(), active.end(),
                   [](const std::pair<OdInt16, OdDbObjectId>& a, const std::pair<OdInt16, OdDbObjectId>& b) {
                     return a.first < b.first;
                   });
  OdDbObjectIdArray ids;
  for (const auto& a : active)
    ids.push_back(a.second);
  for (const OdDbObjectId& id : rest)
    ids.push_back(id);
  return OdDbObjectIterator::create(ids);
}

void OdDbLayout::getViewportArray(OdDbObjectIdArray& viewportIds) const
{
  assertReadEnabled();
  // Cleared before the early returns, so a model layout or one without a block yields an empty
  // array and not the caller's old content.
  viewportIds.clear();
  if (modelType())
    return;
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(getBlockTableRecordId().openObject(OdDb::kForRead));
  if (pBlock.isNull())
    return;
  for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
    if (!OdDbViewport::cast(it->objectId().openObject(OdDb::kForRead)).isNull())
      viewportIds.push_back(it->objectId());
}

// Relies on the overall viewport being the first one in the block, whatever its number or status.
// A layout without viewports gives a null id.
OdDbObjectId OdDbLayout::overallVportId() const
{
  OdDbObjectIdArray ids;
  getViewportArray(ids);
  return ids.empty() ? OdDbObjectId() : ids[0];
}
