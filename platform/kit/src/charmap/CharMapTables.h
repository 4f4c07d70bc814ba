// The code-page tables as the mapper holds them, and their reader.
#pragma once

#include <kit/OdPlatform.h>

#include <array>
#include <bitset>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace charmap
{
struct CodeTable
{
  std::array<OdUInt16, 128> low{}; // code points of 0x00-0x7F
  std::vector<OdUInt16> codes;     // codes from 0x80 up, ascending
  std::vector<OdUInt16> points;    // their code points
  std::bitset<256> leadBytes;
  // code point -> the code it encodes to, by code point (one code each);
  // made when the table first encodes, not for every table as they load
  struct Reverse
  {
    std::once_flag made;
    std::vector<std::pair<OdUInt16, OdUInt16>> pairs;
  };
  std::unique_ptr<Reverse> fromPoint = std::make_unique<Reverse>();
  size_t index = 0; // in its set

  // False when the code is undefined.
  bool toPoint(OdUInt16 code, OdUInt16& point) const;
  bool toCode(OdUInt16 point, OdUInt16& code) const;
};

struct TableSet
{
  std::wstring path;
  std::vector<CodeTable> tables;
};

// Finds the marker in data and reads the tables that follow it; the first
// occurrence that carries a valid directory and valid tables wins. Null when
// none does.
std::unique_ptr<TableSet> parseTables(const std::string& data, size_t tableCount);
} // namespace charmap
