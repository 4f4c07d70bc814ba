#include "EdCommandNameIndex.h"

#include <algorithm>
#include <cwctype>

wchar_t EdCommandNameIndex::foldWide(wchar_t c) { return wchar_t(std::towlower(wint_t(c))); }

std::wstring EdCommandNameIndex::keyOf(const OdString& name)
{
  std::wstring key = name.str();
  for (wchar_t& c : key)
    c = fold(c);
  return key;
}

// FNV-1a over the folded characters.
size_t EdCommandNameIndex::hashOf(const wchar_t* name, size_t length)
{
  size_t h = size_t(14695981039346656037ull);
  for (size_t i = 0; i < length; ++i)
  {
    h ^= size_t(unsigned(fold(name[i])));
    h *= size_t(1099511628211ull);
  }
  return h;
}

bool EdCommandNameIndex::sameKey(const std::wstring& key, const wchar_t* name, size_t length)
{
  if (key.size() != length)
    return false;
  for (size_t i = 0; i < length; ++i)
    if (key[i] != fold(name[i]))
      return false;
  return true;
}

void EdCommandNameIndex::file(Map& map, const OdString& name, Place place)
{
  const size_t length = size_t(name.getLength());
  std::vector<Entry>& entries = map[hashOf(name.c_str(), length)];
  auto it = std::find_if(entries.begin(), entries.end(),
                         [&](const Entry& e) { return sameKey(e.key, name.c_str(), length); });
  if (it == entries.end())
    it = entries.insert(entries.end(), Entry{keyOf(name), {}});
  it->places.insert(std::upper_bound(it->places.begin(), it->places.end(), place), place);
  if (length == 0)
    m_emptyName = true;
  else if (unsigned(it->key[0]) < 0x80)
    m_firstAscii.set(size_t(it->key[0]));
  else
    m_firstWide = true;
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
  m_firstAscii.reset();
  m_firstWide = false;
  m_emptyName = false;
}

const std::vector<EdCommandNameIndex::Place>* EdCommandNameIndex::find(const wchar_t* name, size_t length,
                                                                       bool global) const
{
  if (length == 0 ? !m_emptyName : !mayStart(name[0]))
    return nullptr;
  const Map& map = global ? m_global : m_local;
  auto it = map.find(hashOf(name, length));
  if (it == map.end())
    return nullptr;
  for (const Entry& e : it->second)
    if (sameKey(e.key, name, length))
      return &e.places;
  return nullptr;
}
