#include "SampleGroups.h"

std::vector<EntityGroups> entitiesOf(const Groups& all) { return itemsOf(all, {"ENTITIES", "BLOCKS"}); }

Groups written(OdDbDxfMemoryFiler* pFiler, const std::set<int>& drop)
{
  return fromSubclass(drain(pFiler, Digits::kPrinted), drop);
}

Groups expected(const Groups& source, const std::set<int>& drop)
{
  return fromSubclass(normal(source, Digits::kPrinted), drop);
}
