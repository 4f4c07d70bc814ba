// Where the commands of a stack are filed under each name, case-blind.
#pragma once

#include <kit/OdString.h>

#include <bitset>
#include <string>
#include <unordered_map>
#include <vector>

// Names are folded and hashed when they are filed; a look-up folds the
// asked name on the fly, as it hashes and compares it, and copies nothing.
// A name whose first character starts no filed name is turned away at once.
class EdCommandNameIndex
{
public:
  // A command's place: its group's position in the stack and its own in the group.
  struct Place
  {
    size_t group;
    size_t entry;
    bool operator<(const Place& o) const { return group != o.group ? group < o.group : entry < o.entry; }
  };

  // The character as names are compared: equal for characters that compare
  // equal without regard to case (as OdString::iCompare does).
  static wchar_t fold(wchar_t c)
  {
    return unsigned(c) < 0x80 ? (c >= L'A' && c <= L'Z' ? wchar_t(c + 32) : c) : foldWide(c);
  }
  // The key under which a name is filed.
  static std::wstring keyOf(const OdString& name);

  // Files a place under its global and local name, keeping each name's
  // places in stack order.
  void add(const OdString& globalName, const OdString& localName, Place place);
  void clear();

  // The places of a name in stack order; null when none.
  const std::vector<Place>* find(const OdString& name, bool global) const
  {
    return find(name.c_str(), size_t(name.getLength()), global);
  }
  const std::vector<Place>* find(const wchar_t* name, size_t length, bool global) const;

private:
  struct Entry
  {
    std::wstring key; // folded
    std::vector<Place> places;
  };
  // Entries by the hash of their key; names of one hash share the list.
  typedef std::unordered_map<size_t, std::vector<Entry>> Map;

  // Whether some filed name (global or local) may begin with the character.
  bool mayStart(wchar_t first) const
  {
    const wchar_t c = fold(first);
    return unsigned(c) < 0x80 ? m_firstAscii.test(size_t(c)) : m_firstWide;
  }
  static wchar_t foldWide(wchar_t c);
  static size_t hashOf(const wchar_t* name, size_t length);
  static bool sameKey(const std::wstring& key, const wchar_t* name, size_t length);
  void file(Map& map, const OdString& name, Place place);

  Map m_global;
  Map m_local;
  std::bitset<128> m_firstAscii;
  bool m_firstWide = false;
  bool m_emptyName = false;
};
