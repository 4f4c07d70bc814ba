#include <kit/RxOverrule.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxOverrule, OdRxObject)

namespace
{
struct Registry
{
  std::recursive_mutex lock;
  std::map<const OdRxClass*, std::vector<OdRxOverrulePtr>> byClass;
  bool overruling = false;
};

Registry& registry()
{
  static Registry* r = new Registry;
  return *r;
}
}

bool OdRxOverrule::isApplicable(const OdRxObject*) const { return true; }

void OdRxOverrule::addOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule, bool bAddAtLast)
{
  if (!pClass || !pOverrule)
    throw OdError(eNullObjectPointer);
  Registry& r = registry();
  std::lock_guard<std::recursive_mutex> g(r.lock);
  auto& list = r.byClass[pClass];
  if (std::find(list.begin(), list.end(), pOverrule) != list.end())
    return;
  if (bAddAtLast)
    list.push_back(OdRxOverrulePtr(pOverrule));
  else
    list.insert(list.begin(), OdRxOverrulePtr(pOverrule));
}

void OdRxOverrule::removeOverrule(OdRxClass* pClass, OdRxOverrule* pOverrule)
{
  Registry& r = registry();
  std::lock_guard<std::recursive_mutex> g(r.lock);
  auto it = r.byClass.find(pClass);
  if (it == r.byClass.end())
    return;
  auto& list = it->second;
  list.erase(std::remove(list.begin(), list.end(), pOverrule), list.end());
  if (list.empty())
    r.byClass.erase(it);
}

void OdRxOverrule::setIsOverruling(bool bIsOverruling)
{
  Registry& r = registry();
  std::lock_guard<std::recursive_mutex> g(r.lock);
  r.overruling = bIsOverruling;
}

bool OdRxOverrule::isOverruling()
{
  Registry& r = registry();
  std::lock_guard<std::recursive_mutex> g(r.lock);
  return r.overruling;
}

OdArray<OdRxOverrule*> OdRxOverrule::overrulesFor(const OdRxObject* pSubject, const OdRxClass* pOverruleClass)
{
  OdArray<OdRxOverrule*> result;
  if (!pSubject)
    return result;
  Registry& r = registry();
  std::lock_guard<std::recursive_mutex> g(r.lock);
  if (!r.overruling)
    return result;
  for (const OdRxClass* c = pSubject->isA(); c; c = c->myParent())
  {
    auto it = r.byClass.find(c);
    if (it == r.byClass.end())
      continue;
    for (const auto& o : it->second)
      if ((!pOverruleClass || o->isKindOf(pOverruleClass)) && o->isApplicable(pSubject))
        result.append(o.get());
  }
  return result;
}

bool OdRxOverrule::hasOverrule(const OdRxObject* pSubject, const OdRxClass* pOverruleClass)
{
  return !overrulesFor(pSubject, pOverruleClass).isEmpty();
}
