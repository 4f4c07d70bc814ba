// What the sketch manager's edit operations share: reading their arguments,
// judging the elements of a wrapper list, and the deep clone with its
// fix-ups inside one transaction.
#pragma once

#include "omCopyUpdaters.h"
#include "object/omUtility.h"

#include <om/omAbstractBase.h>

#include <kit/DbDatabase.h>
#include <kit/DbIdMapping.h>
#include <kit/DbViewport.h>
#include <kit/OdError.h>

#include <QList>

class omDocument_o;
class omEntity;
class omMathPoint;

namespace omSketchEdit
{
// The most copies one pattern call may make; larger requests are refused
// before anything is made.
constexpr double kMaxPatternCopies = 1.0e6;

omEntity* entityOf(omObject* element);
bool inTemporaryEntityMode();
// An entity wrapper whose entity opens and whose layer is not locked; with
// the viewport rule, no viewport clipped by an entity.
bool editable(omObject* element, omDocument_o* document, bool viewportRule);
// The math point's position; false for a null point.
bool positionOf(omMathPoint* point, OdGePoint3d& position);
// A point of three values; false for any other count.
bool pointOf(const QList<double>& values, int index, OdGePoint3d& point);
inline void throwOnError(OdResult result)
{
  if (result != eOk)
    throw OdError(result);
}

// Deep-clones the ids into the block and calls fix(source, copy) for each
// pair in list order, the copy open for write; groups, associative
// dimensions and the layer overrides of copied viewports are fixed up after
// the walk. A source without a
// copy, or a fix answering false, makes the result 0: with stopAborts the
// walk stops and the transaction is aborted (nothing stays), without it the
// walk goes on and the copies made stay. A kit error aborts and gives 0.
template <class Fix>
int cloneAndFix(OdDbDatabase* database, const OdDbObjectId& block, const OdDbObjectIdArray& ids, Fix fix,
                bool stopAborts = false)
{
  database->startTransaction();
  try
  {
    OdDbIdMappingPtr mapping = OdDbIdMapping::createObject();
    mapping->setDestDb(database);
    database->deepCloneObjects(ids, block, *mapping, false);
    omGroupsUpdater groups;
    omDimAssocUpdater associations;
    std::vector<std::pair<OdDbObjectId, OdDbObjectId>> viewports;
    int result = 1;
    for (const OdDbObjectId& id : ids)
    {
      OdDbEntityPtr source = OdDbEntity::cast(id.openObject(OdDb::kForWrite).get());
      OdDbIdPair pair(id);
      OdDbEntityPtr copy;
      if (!source.isNull() && mapping->compute(pair) && !pair.value().isNull())
        copy = OdDbEntity::cast(pair.value().openObject(OdDb::kForWrite).get());
      if (copy.isNull() || !fix(source.get(), copy.get()))
      {
        result = 0;
        if (stopAborts)
        {
          database->abortTransaction();
          return 0;
        }
        continue;
      }
      if (source->isKindOf(OdDbViewport::desc()))
        viewports.emplace_back(id, copy->objectId());
      groups.Add(source.get(), copy.get());
      associations.addCopy(OdDbObjectPtr(source.get()), OdDbObjectPtr(copy.get()));
    }
    associations.updateDimAssocs();
    groups.Update();
    omUtility::cloneLayerVPOverrides(database, viewports);
    database->endTransaction();
    return result;
  }
  catch (const OdError&)
  {
    database->abortTransaction();
    return 0;
  }
}
} // namespace omSketchEdit
