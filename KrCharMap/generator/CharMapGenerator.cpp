// Build-time tool: writes the code-page table resource of KrCharMap from the
// system's iconv converters.
//
//   KrCharMapGenerator <output file>          writes the resource
//   KrCharMapGenerator --list                 prints each table's code count
//
// Layout (all numbers little-endian): "CHARMAP_BEGIN", a directory of 38
// unsigned 32-bit offsets counted from the byte after the marker, then the
// tables. A table is 16-bit values: the code points of codes 0x00-0x7F, N, the
// N codes from 0x80 up (double-byte codes as lead * 256 + trail) in ascending
// order, then their N code points. Undefined codes are absent.

#include <iconv.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace
{
struct TableSpec
{
  const char* converter; // iconv name
  bool doubleByte;
  int repeatLast;        // times the last pair is written again
};

// The table order is the resource's contract with the kit's mapper.
const TableSpec kTables[] = {
    {"ISO-8859-1", false, 0},        // 0
    {"ISO-8859-1", false, 0},        // 1
    {"ISO-8859-1", false, 0},        // 2
    {"ISO-8859-2", false, 0},        // 3
    {"ISO-8859-3", false, 0},        // 4
    {"ISO-8859-4", false, 0},        // 5
    {"ISO-8859-5", false, 0},        // 6
    {"ISO-8859-6", false, 0},        // 7
    {"ISO-8859-7", false, 0},        // 8
    {"ISO-8859-8", false, 1},        // 9
    {"ISO-8859-9", false, 2},        // 10
    {"CP437", false, 0},             // 11
    {"CP850", false, 0},             // 12
    {"CP852", false, 0},             // 13
    {"CP855", false, 1},             // 14
    {"CP857", false, 1},             // 15
    {"CP860", false, 1},             // 16
    {"CP861", false, 1},             // 17
    {"CP863", false, 1},             // 18
    {"CP864", false, 0},             // 19
    {"CP865", false, 1},             // 20
    {"CP869", false, 1},             // 21
    {"MAC-CENTRALEUROPE", false, 1}, // 22
    {"JOHAB", true, 0},              // 23
    {"CP866", false, 1},             // 24
    {"CP1250", false, 0},            // 25
    {"CP1251", false, 0},            // 26
    {"CP1252", false, 0},            // 27
    {"CP1253", false, 0},            // 28
    {"CP1254", false, 0},            // 29
    {"CP1255", false, 0},            // 30
    {"CP1256", false, 0},            // 31
    {"CP1257", false, 0},            // 32
    {"CP874", false, 0},             // 33
    {"CP932", true, 0},              // 34
    {"CP936", true, 0},              // 35
    {"CP949", true, 0},              // 36
    {"CP950", true, 0},              // 37
};
constexpr int kTableCount = int(sizeof(kTables) / sizeof(kTables[0]));
static_assert(kTableCount == 38, "the directory holds 38 tables");

const char kMarker[] = "CHARMAP_BEGIN";
constexpr size_t kMarkerLength = sizeof(kMarker) - 1;

// Decodes one byte sequence; true when it is exactly one character of the
// Basic Multilingual Plane.
class Decoder
{
public:
  explicit Decoder(const char* name) : m_cd(iconv_open("UCS-4LE", name)) {}
  ~Decoder()
  {
    if (ok())
      iconv_close(m_cd);
  }
  Decoder(const Decoder&) = delete;
  Decoder& operator=(const Decoder&) = delete;

  bool ok() const { return m_cd != reinterpret_cast<iconv_t>(-1); }

  // errno-like outcome: 0 decoded, EINVAL incomplete sequence, EILSEQ invalid.
  int decode(const unsigned char* bytes, size_t length, uint16_t& codePoint)
  {
    iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
    char in[4];
    std::memcpy(in, bytes, length);
    char out[32];
    char* inPtr = in;
    size_t inLeft = length;
    char* outPtr = out;
    size_t outLeft = sizeof(out);
    if (iconv(m_cd, &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1))
      return errno;
    // Some converters hold back a character that a following one might
    // combine with; flushing releases it.
    if (iconv(m_cd, nullptr, nullptr, &outPtr, &outLeft) == size_t(-1))
      return errno;
    if (inLeft != 0)
      return EINVAL;
    if (outPtr - out != 4)
      return EILSEQ; // no character, or a sequence of several
    const uint32_t cp = uint32_t(uint8_t(out[0])) | uint32_t(uint8_t(out[1])) << 8 |
                        uint32_t(uint8_t(out[2])) << 16 | uint32_t(uint8_t(out[3])) << 24;
    if (cp > 0xFFFF)
      return EILSEQ;
    codePoint = uint16_t(cp);
    return 0;
  }

private:
  iconv_t m_cd;
};

struct Table
{
  std::vector<uint16_t> low;                          // 128 code points of 0x00-0x7F
  std::vector<std::pair<uint16_t, uint16_t>> mapped;  // code -> code point, ascending
};

bool buildTable(const TableSpec& source, Table& table)
{
  Decoder decoder(source.converter);
  if (!decoder.ok())
  {
    std::fprintf(stderr, "KrCharMapGenerator: iconv has no converter \"%s\"\n", source.converter);
    return false;
  }
  for (int c = 0; c < 0x80; ++c)
  {
    const unsigned char byte = uint8_t(c);
    uint16_t cp = 0;
    if (decoder.decode(&byte, 1, cp) != 0)
      cp = uint16_t(c);
    table.low.push_back(cp);
  }
  // The published mappings of the double-byte code pages leave out the
  // user-defined areas (which converters map to the private use area) and the
  // C1 control codes.
  auto published = [&](uint16_t cp) {
    return !source.doubleByte || ((cp < 0xE000 || cp > 0xF8FF) && (cp < 0x80 || cp > 0x9F));
  };
  for (int lead = 0x80; lead <= 0xFF; ++lead)
  {
    const unsigned char single = uint8_t(lead);
    uint16_t cp = 0;
    if (decoder.decode(&single, 1, cp) == 0)
    {
      if (!published(cp))
        continue;
      table.mapped.emplace_back(uint16_t(lead), cp);
      continue;
    }
    if (!source.doubleByte)
      continue;
    for (int trail = 0; trail <= 0xFF; ++trail)
    {
      const unsigned char pair[2] = {uint8_t(lead), uint8_t(trail)};
      if (decoder.decode(pair, 2, cp) == 0 && published(cp))
        table.mapped.emplace_back(uint16_t(lead << 8 | trail), cp);
    }
  }
  std::sort(table.mapped.begin(), table.mapped.end());
  if (!table.mapped.empty())
    for (int i = 0; i < source.repeatLast; ++i)
      table.mapped.push_back(table.mapped.back());
  return true;
}

void put16(std::string& out, uint16_t v)
{
  out.push_back(char(v & 0xFF));
  out.push_back(char(v >> 8));
}

void put32(std::string& out, uint32_t v)
{
  for (int i = 0; i < 4; ++i)
    out.push_back(char((v >> (8 * i)) & 0xFF));
}

std::string serialize(const std::vector<Table>& tables)
{
  std::string body;
  std::vector<uint32_t> offsets;
  const uint32_t directorySize = uint32_t(4 * tables.size());
  for (const Table& t : tables)
  {
    offsets.push_back(directorySize + uint32_t(body.size()));
    for (uint16_t cp : t.low)
      put16(body, cp);
    put16(body, uint16_t(t.mapped.size()));
    for (const auto& m : t.mapped)
      put16(body, m.first);
    for (const auto& m : t.mapped)
      put16(body, m.second);
  }
  std::string out(kMarker, kMarkerLength);
  for (uint32_t o : offsets)
    put32(out, o);
  return out + body;
}
} // namespace

int main(int argc, char** argv)
{
  if (argc != 2)
  {
    std::fprintf(stderr, "usage: KrCharMapGenerator <output file> | --list\n");
    return 2;
  }
  std::vector<Table> tables(kTableCount);
  for (int i = 0; i < kTableCount; ++i)
    if (!buildTable(kTables[i], tables[i]))
      return 1;

  const std::string data = serialize(tables);
  if (std::strcmp(argv[1], "--list") == 0)
  {
    for (int i = 0; i < kTableCount; ++i)
      std::printf("%2d %-18s %zu\n", i, kTables[i].converter, tables[i].mapped.size());
    std::printf("total %zu bytes\n", data.size());
    return 0;
  }

  const std::string tmp = std::string(argv[1]) + ".tmp";
  {
    std::ofstream file(tmp, std::ios::binary | std::ios::trunc);
    file.write(data.data(), std::streamsize(data.size()));
    if (!file)
    {
      std::fprintf(stderr, "KrCharMapGenerator: cannot write %s\n", tmp.c_str());
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[1]) != 0)
  {
    std::fprintf(stderr, "KrCharMapGenerator: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
