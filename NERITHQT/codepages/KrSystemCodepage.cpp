#include "codepages/KrSystemCodepage.h"

#include <kit/OdCharMapper.h>

#include <initializer_list>
#include <map>

OdCodePageId CKrSystemCodepage::CodepageForLanguage(int qtLanguage)
{
  // Kit identifiers of the character sets, translated to ANSI numbers in this order.
  static const int kitIds[] = {1, 37, 38, 40, 41, 28, 29, 30, 32, 33, 34, 35, 36, 44};
  std::map<int, OdUInt32> ansi;
  for (int id : kitIds)
  {
    OdUInt32 number = 0;
    OdCharMapper::acadCpToAnsiCp(static_cast<OdCodePageId>(id), number);
    ansi[id] = number;
  }

  struct Group
  {
    int kitId;
    std::initializer_list<int> languages;
  };
  static const Group groups[] = {
      {30, {1, 5, 14, 19, 24, 26, 29, 30, 31, 32, 33, 34, 36, 37, 38, 39, 40, 42, 44, 51, 57, 58, 70, 78, 85, 91, 94,
            111, 114, 134, 141, 145, 159}},
      {28, {6, 27, 28, 50, 90, 95, 100, 108, 109, 142}},
      {29, {20, 22, 74, 96, 116, 118, 126, 129, 131}},
      {32, {43}},
      {33, {12, 125}},
      {34, {48}},
      {35, {8, 89, 130}},
      {36, {71, 73}},
      {37, {120}},
      {38, {59}},
      {40, {66}},
      {41, {25}},
      {44, {132}},
      {1, {2,   3,   4,   7,   9,   10,  11,  13,  15,  16,  17,  18,  21,  23,  41,  45,  46,  47,
           49,  52,  53,  54,  55,  56,  60,  61,  62,  63,  64,  65,  67,  68,  72,  75,  76,  77,
           79,  80,  82,  83,  84,  86,  87,  88,  92,  93,  97,  99,  104, 105, 110, 112, 113, 117,
           119, 121, 122, 124, 128, 133, 135, 136, 137, 138, 139, 140, 143, 144, 146, 147, 148, 149,
           150, 151, 152, 153, 154, 155, 156, 157, 158, 160, 161, 162, 163, 164, 165, 166}},
  };
  std::map<int, OdUInt32> table;
  for (const Group& group : groups)
    for (int language : group.languages)
      table[language] = ansi[group.kitId];

  auto found = table.find(qtLanguage);
  const OdUInt32 number = found == table.end() ? 0 : found->second;
  OdCodePageId codePage = CP_UNDEFINED;
  OdCharMapper::ansiCpToAcadCp(number, codePage);
  return codePage;
}
