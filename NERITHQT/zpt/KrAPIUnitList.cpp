#include "zpt/KrAPIUnitList.h"

#include <algorithm>

namespace
{
bool contains(const CKrString& list, const CKrString& name) { return !list.isEmpty() && list.find(name) >= 0; }

// The first name of a padded list, padded.
CKrString firstName(const CKrString& names)
{
  const CKrString trimmedNames = CKrString(names).trim();
  const int space = trimmedNames.find(L' ');
  return CKrUnitList::Padded(space < 0 ? trimmedNames : trimmedNames.left(space));
}

bool seen(const std::vector<CKrString>& visited, const CKrString& name)
{
  return std::find(visited.begin(), visited.end(), name) != visited.end();
}
} // namespace

CKrString CKrUnitList::Padded(const CKrString& name)
{
  if (CKrString(name).trim().isEmpty())
    return CKrString();
  CKrString upper(name);
  upper.makeUpper();
  return CKrString(L" ") + upper + L" ";
}

CKrString CKrUnitList::canonical(const CKrString& name) const
{
  for (const CKrUnitRecord& record : m_records)
  {
    if (record.kind == 'V' && contains(record.names, name))
      return firstName(record.names);
  }
  return name;
}

// Whether the record's base is the unit, also through a synonym list.
bool CKrUnitList::baseIs(const CKrUnitRecord& record, const CKrString& unit) const
{
  return contains(record.base, unit) || (!record.base.isEmpty() && canonical(record.base) == canonical(unit));
}

bool CKrUnitList::direct(CKrString& source, CKrString& target, double value, double& out) const
{
  for (const CKrUnitRecord& record : m_records)
  {
    if (record.kind == 'V')
    {
      // Both names may be synonyms of one list.
      if (contains(record.names, source))
        source = firstName(record.names);
      if (contains(record.names, target))
        target = firstName(record.names);
      continue;
    }
    if (contains(record.names, source) && contains(record.base, target))
    {
      out = value * record.factor + record.offset;
      return true;
    }
    if (contains(record.names, target) && contains(record.base, source))
    {
      out = (value - record.offset) / record.factor;
      return true;
    }
  }
  return false;
}

bool CKrUnitList::climbSource(CKrString& source, const CKrString& target, double& value) const
{
  std::vector<CKrString> visited{source};
  bool climbed = true;
  while (climbed)
  {
    climbed = false;
    for (const CKrUnitRecord& record : m_records)
    {
      if (record.kind != 'F' || !contains(record.names, source))
        continue;
      value = value * record.factor + record.offset;
      if (baseIs(record, target))
        return true;
      source = canonical(record.base);
      // A base met before closes a cycle: the walk ends there.
      if (seen(visited, source))
        return false;
      visited.push_back(source);
      climbed = true;
      break;
    }
  }
  return false;
}

bool CKrUnitList::climbTarget(const CKrString& source, CKrString target, double& value) const
{
  std::vector<const CKrUnitRecord*> chain;
  std::vector<CKrString> visited{target};
  bool climbed = true;
  while (climbed)
  {
    climbed = false;
    for (const CKrUnitRecord& record : m_records)
    {
      if (record.kind != 'F' || !contains(record.names, target))
        continue;
      chain.push_back(&record);
      if (baseIs(record, source))
      {
        // The unit nearest the source is undone first.
        for (auto it = chain.rbegin(); it != chain.rend(); ++it)
          value = (value - (*it)->offset) / (*it)->factor;
        return true;
      }
      target = canonical(record.base);
      if (seen(visited, target))
        return false;
      visited.push_back(target);
      climbed = true;
      break;
    }
  }
  return false;
}

int CKrUnitList::Convert(double value, CKrString from, CKrString to, double* out) const
{
  *out = value;
  if (from == to)
    return 5100;
  double converted = value;
  if (direct(from, to, value, converted))
  {
    *out = converted;
    return 5100;
  }
  if (from == to)
    return 5100;
  converted = value;
  const bool found = climbSource(from, to, converted) || climbTarget(from, to, converted);
  *out = converted;
  return found ? 5100 : -5001;
}
