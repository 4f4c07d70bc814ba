// The fix-ups after the sketch manager's copies: copies of grouped entities
// go into new anonymous groups (one per source group), and copied
// associative dimensions follow the copied geometry.
#pragma once

#include <kit/DbEntity.h>
#include <kit/DbObjectId.h>

#include <map>
#include <vector>

class omGroupsUpdater
{
public:
  virtual ~omGroupsUpdater() = default;
  // Notes the copy under each group of the source and takes the copy out of
  // the groups the clone gave it.
  void Add(const OdDbEntity* source, OdDbEntity* copy);
  // One new anonymous group per source group noted.
  void Update();

private:
  std::map<OdDbObjectId, std::vector<OdDbObjectId>> m_groups;
};

class omDimAssocUpdater
{
public:
  virtual ~omDimAssocUpdater() = default;
  void addCopy(const OdDbObjectPtr& source, const OdDbObjectPtr& copy);
  // The copies' associations point at the copied geometry where it was
  // copied too; a copy left without any reference loses its association.
  void updateDimAssocs();

private:
  std::map<OdDbObjectId, OdDbObjectPtr> m_copies;
};
