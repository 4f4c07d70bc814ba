// Reading the code-page tables out of a file's bytes.
#include "charmap/CharMapTables.h"

#include <algorithm>
#include <cstring>

namespace charmap
{
namespace
{
const char kMarker[] = "CHARMAP_BEGIN";
constexpr size_t kMarkerLength = sizeof(kMarker) - 1;
constexpr size_t kLowCount = 128;

OdUInt16 read16(const std::string& data, size_t at)
{
  return OdUInt16(OdUInt8(data[at]) | OdUInt8(data[at + 1]) << 8);
}

OdUInt32 read32(const std::string& data, size_t at)
{
  return OdUInt32(OdUInt8(data[at])) | OdUInt32(OdUInt8(data[at + 1])) << 8 |
         OdUInt32(OdUInt8(data[at + 2])) << 16 | OdUInt32(OdUInt8(data[at + 3])) << 24;
}

// Reads one table of length bytes at begin (length 0: the last table, whose
// length follows from its count). False when it is damaged.
bool readTable(const std::string& data, size_t begin, size_t length, CodeTable& table)
{
  const size_t headerBytes = 2 * (kLowCount + 1);
  if (begin > data.size() || data.size() - begin < headerBytes)
    return false;
  const size_t n = read16(data, begin + 2 * kLowCount);
  const size_t bytes = 2 * (kLowCount + 1 + 2 * n);
  if (data.size() - begin < bytes || (length != 0 && length != bytes))
    return false;

  for (size_t i = 0; i < kLowCount; ++i)
    table.low[i] = read16(data, begin + 2 * i);
  table.codes.resize(n);
  table.points.resize(n);
  const size_t codesAt = begin + headerBytes;
  const size_t pointsAt = codesAt + 2 * n;
  for (size_t i = 0; i < n; ++i)
  {
    table.codes[i] = read16(data, codesAt + 2 * i);
    table.points[i] = read16(data, pointsAt + 2 * i);
    if (table.codes[i] < 0x80 || (i > 0 && table.codes[i] < table.codes[i - 1]))
      return false;
    // A repeated pair must repeat its mapping as well.
    if (i > 0 && table.codes[i] == table.codes[i - 1] && table.points[i] != table.points[i - 1])
      return false;
  }

  for (size_t i = 0; i < n; ++i)
    if (table.codes[i] > 0xFF)
      table.leadBytes.set(table.codes[i] >> 8);
  return true;
}

// Codes that encoding gives a character only when it has no other code: the
// second copy of the extension block in Shift JIS (lead bytes 0xED, 0xEE), and
// the two Big5 numerals that repeat ideographs of the main block.
struct AvoidedCodes
{
  size_t table;
  OdUInt16 first, last;
};
const AvoidedCodes kAvoided[] = {{34, 0xED40, 0xEEFC}, {37, 0xA2CC, 0xA2CC}, {37, 0xA2CE, 0xA2CE}};

bool isAvoided(size_t tableIndex, OdUInt16 code)
{
  for (const AvoidedCodes& a : kAvoided)
    if (a.table == tableIndex && code >= a.first && code <= a.last)
      return true;
  return false;
}

// A character with several codes encodes to its 0x00-0x7F code, else to its
// lowest code that is not avoided, else to its lowest code.
void buildReverse(size_t tableIndex, const CodeTable& table)
{
  // the pairs in the order of preference; sorted by point with that order
  // kept among equal points, the first of each point is the one
  auto& pairs = table.fromPoint->pairs;
  pairs.clear();
  pairs.reserve(kLowCount + table.codes.size());
  for (size_t i = 0; i < kLowCount; ++i)
    pairs.emplace_back(table.low[i], OdUInt16(i));
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 0; i < table.codes.size(); ++i)
      if (isAvoided(tableIndex, table.codes[i]) == (pass == 1))
        pairs.emplace_back(table.points[i], table.codes[i]);
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const std::pair<OdUInt16, OdUInt16>& a, const std::pair<OdUInt16, OdUInt16>& b) {
                     return a.first < b.first;
                   });
  pairs.erase(std::unique(pairs.begin(), pairs.end(),
                          [](const std::pair<OdUInt16, OdUInt16>& a, const std::pair<OdUInt16, OdUInt16>& b) {
                            return a.first == b.first;
                          }),
              pairs.end());
}

std::unique_ptr<TableSet> parseAt(const std::string& data, size_t markerAt, size_t tableCount)
{
  const size_t base = markerAt + kMarkerLength;
  const size_t directoryBytes = 4 * tableCount;
  if (data.size() - base < directoryBytes)
    return nullptr;
  std::vector<OdUInt32> offsets(tableCount);
  for (size_t i = 0; i < tableCount; ++i)
  {
    offsets[i] = read32(data, base + 4 * i);
    if (i > 0 && offsets[i] <= offsets[i - 1])
      return nullptr;
  }
  if (offsets.front() != directoryBytes)
    return nullptr;

  auto set = std::make_unique<TableSet>();
  set->tables.resize(tableCount);
  for (size_t i = 0; i < tableCount; ++i)
  {
    const size_t length = i + 1 < tableCount ? offsets[i + 1] - offsets[i] : 0;
    if (!readTable(data, base + offsets[i], length, set->tables[i]))
      return nullptr;
    set->tables[i].index = i;
  }
  return set;
}
} // namespace

bool CodeTable::toPoint(OdUInt16 code, OdUInt16& point) const
{
  if (code < kLowCount)
  {
    point = low[code];
    return true;
  }
  const auto it = std::lower_bound(codes.begin(), codes.end(), code);
  if (it == codes.end() || *it != code)
    return false;
  point = points[size_t(it - codes.begin())];
  return true;
}

bool CodeTable::toCode(OdUInt16 point, OdUInt16& code) const
{
  std::call_once(fromPoint->made, [this] { buildReverse(index, *this); });
  const auto& pairs = fromPoint->pairs;
  const auto it = std::lower_bound(
      pairs.begin(), pairs.end(), point,
      [](const std::pair<OdUInt16, OdUInt16>& pair, OdUInt16 p) { return pair.first < p; });
  if (it == pairs.end() || it->first != point)
    return false;
  code = it->second;
  return true;
}

std::unique_ptr<TableSet> parseTables(const std::string& data, size_t tableCount)
{
  if (tableCount == 0)
    return nullptr;
  for (size_t at = data.find(kMarker, 0, kMarkerLength); at != std::string::npos;
       at = data.find(kMarker, at + 1, kMarkerLength))
  {
    if (auto set = parseAt(data, at, tableCount))
      return set;
  }
  return nullptr;
}
} // namespace charmap
