// Where the commands of a stack are filed under each name, case-blind.
#pragma once

#include <kit/OdString.h>

#include <string>
#include <unordered_map>
#include <vector>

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

  // The key under which a name is filed: equal keys for names that compare
  // equal without regard to case (as OdString::iCompare does).
  static std::wstring keyOf(const OdString& name);

  // Files a place under its global and local name, keeping each name's
  // places in stack order.
  void add(const OdString& globalName, const OdString& localName, Place place);
  void clear();

  // The places of a name in stack order; null when none.
  const std::vector<Place>* find(const OdString& name, bool global) const;

private:
  typedef std::unordered_map<std::wstring, std::vector<Place>> Map;
  static void file(Map& map, const OdString& name, Place place);
  Map m_global;
  Map m_local;
};
