// The groups of copied objects: given each source object and its copy, the
// groups that hold sources get groups of their copies in the copies' drawing,
// so that objects copied into another drawing stay grouped there.
#pragma once

#include <kit/DbObjectId.h>

#include <vector>

class OdDbEntity;

class CKrGroupsUpdater
{
public:
  void Add(const OdDbEntity* source, const OdDbEntity* clone);
  // For each group of the sources' drawing that holds a source, a group of
  // the copies in the order of its members: a named group keeps its name,
  // description and selectability when the copies' drawing has no group of
  // that name, and becomes an anonymous group otherwise (as anonymous ones
  // do). Copies of the same drawing as their sources join new anonymous
  // groups. Nothing without pairs.
  void Update();

private:
  std::vector<std::pair<OdDbObjectId, OdDbObjectId>> m_pairs;
};
