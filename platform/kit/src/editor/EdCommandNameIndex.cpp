#include "EdCommandNameIndex.h"

#include <algorithm>
#include <cwctype>

std::wstring EdCommandNameIndex::keyOf(const OdString& name)
{
  std::wstring key = name.str();
  for (wchar_t& c : key)
  {
    if (wint_t(c) < 0x80)
      c = c >= L'A' && c <= L'Z' ? wchar_t(c + 32) : c;
    else
      c = wchar_t(std::towlower(wint_t(c)));
  }
  return key;
}

void EdCommandNameIndex::file(Map& map, const OdString& name, Place place)
{
  std::vector<Place>& places = map[keyOf(name)];
  places.insert(std::upper_bound(places.begin(), places.end(), place), place);
}

void EdCommandNameIndex::add(const OdString& globalName, const OdString& localName, Place place)
{
  file(m_global, globalName, place);
  file(m_local, localName, place);
}

void EdCommandNameIndex::clear()
{
  m_global.clear();
  m_local.clear();
}

const std::vector<EdCommandNameIndex::Place>* EdCommandNameIndex::find(const OdString& name, bool global) const
{
  const Map& map = global ? m_global : m_local;
  auto it = map.find(keyOf(name));
  return it == map.end() ? nullptr : &it->second;
}
