/*
 * Converts a value between units with a list of records, where kind 'V' lists synonyms and the
 * others tie unit names to a base by a factor and an offset. Convert first tries a single record,
 * a pass that also replaces both names by the first name of their synonym list. It then climbs
 * from the source through base after base, and finally from the target down to where the source
 * climb ended. Names are matched in upper case with a blank on each side. The const lookups extend
 * an index and reuse a key buffer kept in the object.
 */
#include "zptcore/KrAPIUnitList.h"

#include <algorithm>

#include <kernel/KrUserIO.h>

namespace
{
// The blanks round the name keep the match to whole names: " M " is not found in " MM ".
bool contains(const CKrString& list, const CKrString& name) { return !list.isEmpty() && list.find(name) >= 0; }

// The first name of a padded list, padded.
CKrString firstName(const CKrString& names)
{
  const CKrString trimmedNames = CKrString(names).trim();
  // With " M METER " the blank after M ends the first name and the result is " M "; without a
  // blank the whole text is the name.
  const int space = trimmedNames.find(L' ');
  return CKrUnitList::Padded(space < 0 ? trimmedNames : trimmedNames.left(space));
}

// The name of a padded single name (" NAME "), or false for anything else
// (more names, more blanks), which is looked for as text.
bool singleName(const CKrString& padded, std::wstring& name)
{
  // " MM " gives MM. " A B " has a blank before its last character and is refused.
  const std::wstring& text = padded.str();
  if (text.size() < 3 || text.front() != L' ' || text.back() != L' ' ||
      text.find(L' ', 1) != text.size() - 1)
    return false;
  name.assign(text, 1, text.size() - 2);
  return true;
}

// Whether a walk of steps records should stop: asked every 4,096 steps.
bool stopped(bool (*stop)(), size_t steps) { return stop && steps % 4096 == 0 && stop(); }

// Notes the record under each of its names that has none yet.
void indexNames(const CKrString& names, size_t record, std::unordered_map<std::wstring, size_t>& index)
{
  const std::wstring& text = names.str();
  size_t start = 0;
  while (start < text.size())
  {
    // A last name without a closing blank ends at the end of the text.
    const size_t end = std::min(text.find(L' ', start), text.size());
    if (end > start)
      index.emplace(text.substr(start, end - start), record);
    start = end + 1;
  }
}
} // namespace

void CKrUnitList::index() const
{
  // Only records added since the last call are indexed, so records must be appended and not
  // changed or removed once they have been looked up.
  if (m_indexed == m_records.size())
    return;
  m_units.reserve(m_records.size());
  for (; m_indexed < m_records.size(); ++m_indexed)
  {
    const CKrUnitRecord& record = m_records[m_indexed];
    indexNames(record.names, m_indexed, record.kind == 'V' ? m_synonyms : m_units);
  }
}

const CKrUnitRecord* CKrUnitList::firstHolding(char kind, const CKrString& name) const
{
  // A single name is looked up in the index, which holds the earliest record for each name, as the
  // scan below would find it. The returned pointer leads into m_records and lasts only as long as
  // that vector is unchanged.
  if (singleName(name, m_key))
  {
    index();
    const auto& names = kind == 'V' ? m_synonyms : m_units;
    if (names.empty())
      return nullptr;
    const auto it = names.find(m_key);
    return it == names.end() ? nullptr : &m_records[it->second];
  }
  for (const CKrUnitRecord& record : m_records)
    if (record.kind == kind && contains(record.names, name))
      return &record;
  return nullptr;
}

CKrString CKrUnitList::Padded(const CKrString& name)
{
  // A blank name becomes an empty string, which Convert refuses.
  if (CKrString(name).trim().isEmpty())
    return CKrString();
  CKrString upper(name);
  upper.makeUpper();
  return CKrString(L" ") + upper + L" ";
}

CKrString CKrUnitList::canonical(const CKrString& name) const
{
  // A name in no synonym list is returned as it is.
  const CKrUnitRecord* synonyms = firstHolding('V', name);
  return synonyms ? firstName(synonyms->names) : name;
}

// Whether the record's base is the unit, also through a synonym list.
bool CKrUnitList::baseIs(const CKrUnitRecord& record, const CKrString& unit) const
{
  return contains(record.base, unit) || (!record.base.isEmpty() && canonical(record.base) == canonical(unit));
}

bool CKrUnitList::direct(CKrString& source, CKrString& target, double value, double& out) const
{
  // The order of records matters, since a synonym list changes the names only for the records
  // behind it. The changed names go back to the caller even without a match, and the climbs start
  // from them.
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
    // With names " C ", base " K ", factor 1 and offset 273.15, 20 becomes 293.15; the reverse
    // case below subtracts the offset first and then divides.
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

// Source and value move up together, so after a failure they still describe the same quantity, in
// the last unit reached.
bool CKrUnitList::climbSource(CKrString& source, const CKrString& target, double& value, bool (*stop)()) const
{
  // A record met again closes a cycle: the walk ends there.
  std::vector<bool> passed(m_records.size(), false);
  for (size_t steps = 1; const CKrUnitRecord* record = firstHolding('F', source); ++steps)
  {
    if (passed[size_t(record - m_records.data())] || stopped(stop, steps))
      return false;
    passed[size_t(record - m_records.data())] = true;
    value = value * record->factor + record->offset;
    if (baseIs(*record, target))
      return true;
    source = canonical(record->base);
  }
  return false;
}

bool CKrUnitList::climbTarget(const CKrString& source, CKrString target, double& value, bool (*stop)()) const
{
  // The climb runs against the direction of conversion, so the records are collected first and the
  // value stays untouched until the source is found.
  std::vector<const CKrUnitRecord*> chain;
  std::vector<bool> passed(m_records.size(), false);
  for (size_t steps = 1; const CKrUnitRecord* record = firstHolding('F', target); ++steps)
  {
    if (passed[size_t(record - m_records.data())] || stopped(stop, steps))
      return false;
    passed[size_t(record - m_records.data())] = true;
    chain.push_back(record);
    if (baseIs(*record, source))
    {
      // The unit nearest the source is undone first.
      for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        value = (value - (*it)->offset) / (*it)->factor;
      return true;
    }
    target = canonical(record->base);
  }
  return false;
}

int CKrUnitList::Convert(double value, CKrString from, CKrString to, double* out, bool (*stop)()) const
{
  *out = value;
  // An empty name is no unit.
  if (from.isEmpty() || to.isEmpty())
    return kKrResultError;
  if (from == to)
    return kKrResultNormal;
  double converted = value;
  if (direct(from, to, value, converted))
  {
    *out = converted;
    return kKrResultNormal;
  }
  // Two synonyms of one list have become the same name in direct, and the value needs no change.
  if (from == to)
    return kKrResultNormal;
  converted = value;
  // The order matters, as the second climb starts where the first ended. From IN (0.0254 M) to FT
  // (0.3048 M), 1 becomes 0.0254 in M, then 0.0254 / 0.3048, about 0.0833. When both fail, *out
  // receives the value as far as it was converted.
  const bool found = climbSource(from, to, converted, stop) || climbTarget(from, to, converted, stop);
  *out = converted;
  return found ? kKrResultNormal : kKrResultError;
}
