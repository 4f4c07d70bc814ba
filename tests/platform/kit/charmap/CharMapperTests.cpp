// The kit's character mapper: reading tables out of a file, converting through
// them, and the names and ANSI numbers of the code pages.
#include <kit/OdCharMapper.h>

#include <gtest/gtest.h>

#include <iconv.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
// The stage directory is set when the tests are built. The tests that load the module's tables
// need the module to be in place there.
const std::string kModuleFile = std::string(OMBREL_STAGE_DIR) + "/bin/KrCharMap.tx";
// The marker is 13 characters long without its terminating zero. The number 13 in the offsets
// below is this length and has to change with it.
const char kMarker[] = "CHARMAP_BEGIN";

std::string readFile(const std::string& path)
{
  // Binary mode keeps the bytes as they are. A file that can't be opened gives an empty string,
  // not an error.
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void put16(std::string& out, unsigned v)
{
  // The low byte comes first, so 0x20AC is written as AC 20.
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

void put32(std::string& out, unsigned v)
{
  // As in put16 the low byte comes first: the offset 152 becomes 98 00 00 00.
  for (int i = 0; i < 4; ++i)
    out += char((v >> (8 * i)) & 0xFF);
}

// A table of the resource layout: 0x00-0x7F map to themselves unless overridden.
struct FakeTable
{
  // Replaces single entries of the identity range, for example 0x5C by the yen sign U+00A5.
  std::map<unsigned, unsigned> low;
  // Each pair holds a code and its character, and codes above 0xFF are double-byte codes with the
  // lead byte on top.
  std::vector<std::pair<unsigned, unsigned>> mapped; // ascending codes
};

// Marker, directory and 38 tables; tables not given map only 0x00-0x7F.
std::string makeTables(const std::map<int, FakeTable>& given)
{
  std::string body;
  std::vector<unsigned> offsets;
  for (int t = 0; t < OdCharMapper::kTableCount; ++t)
  {
    // Offsets count from the end of the marker, not from the start of the file. The directory
    // takes 4 × 38 = 152 bytes, so the first table is at 152; a table without mapped codes has 256
    // + 2 = 258 bytes, which puts the next one at 410.
    offsets.push_back(unsigned(4 * OdCharMapper::kTableCount + body.size()));
    const auto it = given.find(t);
    const FakeTable table = it == given.end() ? FakeTable() : it->second;
    for (unsigned c = 0; c < 0x80; ++c)
      put16(body, table.low.count(c) ? table.low.at(c) : c);
    // The number of codes follows the 128 fixed entries. After it come all the codes and then all
    // the characters, as two separate runs and not as pairs.
    put16(body, unsigned(table.mapped.size()));
    for (const auto& m : table.mapped)
      put16(body, m.first);
    for (const auto& m : table.mapped)
      put16(body, m.second);
  }
  std::string out = kMarker;
  for (unsigned o : offsets)
    put32(out, o);
  return out + body;
}

// The count N of each table, read straight from the resource layout.
std::vector<unsigned> tableCounts(const std::string& data)
{
  std::vector<unsigned> counts;
  // This takes the first marker in the data and checks nothing, so it suits only a file that is
  // known to hold complete tables and no earlier decoy.
  const size_t base = data.find(kMarker) + 13;
  for (int t = 0; t < OdCharMapper::kTableCount; ++t)
  {
    const size_t at = base + 4 * size_t(t);
    // The casts to uint8_t matter where char is signed: a byte such as 0x98 would otherwise be
    // widened to a negative number and spoil the higher bits of the offset.
    const size_t offset = size_t(uint8_t(data[at])) | size_t(uint8_t(data[at + 1])) << 8 |
                          size_t(uint8_t(data[at + 2])) << 16 | size_t(uint8_t(data[at + 3])) << 24;
    // The 128 fixed entries of two bytes each take 256 bytes, and the count stands right behind
    // them.
    const size_t n = base + offset + 256;
    counts.push_back(unsigned(uint8_t(data[n])) | unsigned(uint8_t(data[n + 1])) << 8);
  }
  return counts;
}

// Every test starts and ends without tables, and removes the files it made.
class CharMapperTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // The tables are static state of the mapper, so those loaded by an earlier test in the same
    // process would still be there.
    OdCharMapper::uninitialize();
    // This has to be a writable array, since mkdtemp replaces the X characters in place.
    char pattern[] = "/tmp/charmap-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
  }
  void TearDown() override
  {
    OdCharMapper::uninitialize();
    // The files have to go first, because rmdir removes only an empty directory.
    for (const std::string& f : m_files)
      std::remove(f.c_str());
    rmdir(m_dir.c_str());
  }

  std::string writeFile(const std::string& name, const std::string& data)
  {
    const std::string path = m_dir + "/" + name;
    // The stream is a temporary, so it is flushed and closed at the end of this statement and the
    // mapper can read the whole file afterwards. Writing the same name again replaces the
    // contents.
    std::ofstream(path, std::ios::binary) << data;
    m_files.push_back(path);
    return path;
  }

  // The function returns void because ASSERT_EQ leaves its function with a plain return.
  static void loadModuleTables() { ASSERT_EQ(OdCharMapper::initialize(OdString::fromUtf8(kModuleFile)), eOk); }

  std::string m_dir;
  std::vector<std::string> m_files;
};

OdString wide(const std::wstring& s) { return OdString(s); }

// --- reading the tables ------------------------------------------------------

TEST_F(CharMapperTest, InitializeRefusesFilesWithoutValidTables)
{
  const std::string valid = makeTables({});
  // The low byte of the first offset changes from 152 to 156. The first table has to start right
  // behind the directory, so even this small gap is refused.
  std::string badFirstOffset = valid;
  badFirstOffset[13] = char(156);
  std::string repeated = valid; // the sixth offset equals the fifth
  repeated.replace(13 + 4 * 5, 4, valid.substr(13 + 4 * 4, 4));
  // Byte 13 + 152 + 256 = 421 is the low byte of the first table's count. Raising it from 0 to 1
  // calls for four more bytes, a code and a character, but the second table starts right after the
  // count.
  std::string tooLong = valid;      // the first table claims more codes than its room
  tooLong[13 + 152 + 256] = char(1);

  struct Case
  {
    const char* name;
    std::string data;
    // Cutting two bytes off the valid data removes the count of the last table, so a table that
    // ends early has to be noticed even when nothing follows it.
    OdResult expected;
  } cases[] = {
      {"empty file", "", eCodepageNotFound},
      {"no marker", std::string(4096, 'x'), eCodepageNotFound},
      {"marker only", kMarker, eCodepageNotFound},
      {"directory cut short", valid.substr(0, 13 + 100), eCodepageNotFound},
      {"last table cut short", valid.substr(0, valid.size() - 2), eCodepageNotFound},
      {"first offset not after directory", badFirstOffset, eCodepageNotFound},
      {"offsets not increasing", repeated, eCodepageNotFound},
      {"table longer than its room", tooLong, eCodepageNotFound},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string path = writeFile("bad.bin", c.data);
    EXPECT_EQ(OdCharMapper::initialize(OdString::fromUtf8(path)), c.expected);
    // SetUp removed all tables, so this shows that a refused file leaves none behind, not even
    // those in front of the damaged spot.
    EXPECT_FALSE(OdCharMapper::isInitialized());
  }
}

TEST_F(CharMapperTest, InitializeRefusesMissingFiles)
{
  // The last path is the test's own directory: it exists but holds no bytes to read, and has to be
  // reported like a missing file.
  const std::string cases[] = {"", m_dir + "/missing.tx", m_dir};
  for (const std::string& path : cases)
  {
    SCOPED_TRACE(path);
    EXPECT_EQ(OdCharMapper::initialize(OdString::fromUtf8(path)), eCantOpenFile);
    EXPECT_FALSE(OdCharMapper::isInitialized());
    EXPECT_TRUE(OdCharMapper::mapFile().isEmpty());
  }
}

TEST_F(CharMapperTest, FindsTablesInsideOtherBytesAndSkipsDecoyMarkers)
{
  // The codes left out of these tables matter as much as those given: 0x81 has no entry here and
  // must decode to U+FFFD below.
  FakeTable latin;
  latin.mapped = {{0x80, 0x20AC}, {0x9F, 0x0178}};
  FakeTable sjis;
  sjis.low = {{0x5C, 0x00A5}};
  sjis.mapped = {{0xA1, 0xFF61}, {0x82A0, 0x3042}, {0x889F, 0x4E9C}};
  // The bytes behind the first marker read as offsets of 0xFFFFFFFF, which can't be a directory,
  // so the search has to go on to the second marker. The offsets there count from that marker,
  // despite the bytes in front of it.
  const std::string data = std::string(1000, '\0') + kMarker + std::string(200, '\xFF') +
                           makeTables({{27, latin}, {34, sjis}}) + std::string(333, 'z');
  const std::string path = writeFile("module.tx", data);

  ASSERT_EQ(OdCharMapper::initialize(OdString::fromUtf8(path)), eOk);
  EXPECT_EQ(OdCharMapper::mapFile(), OdString::fromUtf8(path));
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "\x80\x9F\x81", 3), wide(L"\u20AC\u0178\uFFFD"));
  // Six bytes give four characters: 0x5C through the override, 0xA1 as a single byte, then the
  // pairs 82 A0 and 88 9F.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_932, "\\\xA1\x82\xA0\x88\x9F", 6), wide(L"\u00A5\uFF61\u3042\u4E9C"));
  // Lead bytes follow from the loaded codes: 0x82 is the high byte of 0x82A0, while 0xA1 occurs
  // only as a code of one byte. CP_DOS932 is asked here although the text above used CP_ANSI_932,
  // as both use the same table.
  EXPECT_TRUE(OdCharMapper::isLeadByte(0x82, CP_DOS932));
  EXPECT_FALSE(OdCharMapper::isLeadByte(0xA1, CP_DOS932));
}

TEST_F(CharMapperTest, FailedInitializeKeepsTheTablesInUse)
{
  loadModuleTables();
  const std::string bad = writeFile("bad.bin", "no tables here");
  EXPECT_EQ(OdCharMapper::initialize(OdString::fromUtf8(bad)), eCodepageNotFound);
  // Both ways to fail are tried in turn, one after the file was read and one before, and the file
  // name and the tables have to survive both.
  EXPECT_EQ(OdCharMapper::initialize(OdString::fromUtf8(m_dir + "/missing.tx")), eCantOpenFile);
  EXPECT_EQ(OdCharMapper::mapFile(), OdString::fromUtf8(kModuleFile));
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_1252, "\x80", 1), wide(L"\u20AC"));
}

TEST_F(CharMapperTest, WithoutTablesOnlyAsciiIsKnown)
{
  OdChar ch = 0;
  OdUInt16 code = 0;
  EXPECT_EQ(OdCharMapper::codepageToUnicode(0x41, CP_ANSI_1252, ch), eOk);
  EXPECT_EQ(ch, L'A');
  EXPECT_EQ(OdCharMapper::codepageToUnicode(0x80, CP_ANSI_1252, ch), eCharacterNotFound);
  EXPECT_EQ(OdCharMapper::unicodeToCodepage(0x20AC, CP_ANSI_1252, code), eCharacterNotFound);
  // Without tables no byte is known as a lead byte, so 82 A0 is read as two single bytes and gives
  // two replacement characters instead of one.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_932, "A\x82\xA0", 3), wide(L"A\uFFFD\uFFFD"));
  bool allMapped = true;
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_1252, wide(L"A\u00E9"), '?', &allMapped), "A?");
  EXPECT_FALSE(allMapped);
  EXPECT_FALSE(OdCharMapper::isLeadByte(0x82, CP_ANSI_932));
}

// --- converting through the module's tables -----------------------------------

TEST_F(CharMapperTest, KnownCodesOfEachKindOfCodePage)
{
  loadModuleTables();
  // The entries for CP_DOS864 and CP_JOHAB show that codes below 0x80 are not always ASCII: 0x25
  // is U+066A in one and 0x5C is U+20A9 in the other. CP_UNDEFINED and CP_ASCII map their upper
  // codes to the same numbers.
  struct Case
  {
    OdCodePageId cp;
    OdUInt16 code;
    OdChar expected;
  } cases[] = {
      {CP_ANSI_1252, 0x80, 0x20AC},  {CP_ANSI_1252, 0x41, 0x0041}, {CP_8859_1, 0xE9, 0x00E9},
      {CP_UNDEFINED, 0xFF, 0x00FF},  {CP_ASCII, 0xA4, 0x00A4},     {CP_8859_5, 0xB0, 0x0410},
      {CP_8859_7, 0xC1, 0x0391},     {CP_DOS437, 0x80, 0x00C7},    {CP_DOS864, 0x25, 0x066A},
      {CP_DOS866, 0x80, 0x0410},     {CP_MACINTOSH, 0x80, 0x00C4}, {CP_ANSI_1251, 0xC0, 0x0410},
      {CP_ANSI_1255, 0xE0, 0x05D0},  {CP_ANSI_1256, 0xC7, 0x0627}, {CP_ANSI_874, 0xA1, 0x0E01},
      {CP_JOHAB, 0x5C, 0x20A9},      {CP_ANSI_1361, 0x8861, 0xAC00}, {CP_ANSI_932, 0x82A0, 0x3042},
      {CP_DOS932, 0x889F, 0x4E9C},   {CP_ANSI_932, 0xB1, 0xFF71},  {CP_ANSI_936, 0x80, 0x20AC},
      {CP_GB2312, 0xB0A1, 0x554A},   {CP_ANSI_949, 0xB0A1, 0xAC00}, {CP_KSC5601, 0xA2E6, 0x20AC},
      {CP_ANSI_950, 0xA440, 0x4E00}, {CP_BIG5, 0xA451, 0x5341},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "code page " << c.cp << " code 0x" << std::hex << c.code);
    OdChar ch = 0;
    EXPECT_EQ(OdCharMapper::codepageToUnicode(c.code, c.cp, ch), eOk);
    EXPECT_EQ(ch, c.expected);
    OdUInt16 back = 0;
    EXPECT_EQ(OdCharMapper::unicodeToCodepage(c.expected, c.cp, back), eOk);
    // The code has to come back exactly, so a new case must use the code that encoding prefers if
    // its character has several.
    EXPECT_EQ(back, c.code);
  }
}

TEST_F(CharMapperTest, UndefinedCodesAndUnmappableCharacters)
{
  loadModuleTables();
  // 0x8140 - 1 has a valid lead byte but a trail byte just below the range, and 0xA3 + 0x100 is a
  // two-byte code in a code page of single bytes. U+0025 and U+005C are missing where another
  // character has taken their ASCII code.
  struct Case
  {
    OdCodePageId cp;
    OdUInt16 code; // undefined in the code page
    OdChar ch;     // not in the code page
  } cases[] = {
      {CP_ANSI_1252, 0x81, 0x0410}, {CP_8859_3, 0xA5, 0x20AC}, {CP_ANSI_932, 0x8140 - 1, 0x00E9},
      {CP_DOS864, 0xA3 + 0x100, 0x0025}, {CP_JOHAB, 0xFFFF, 0x005C}, {CP_ANSI_1258, 0x80, 0x00E9},
      {CP_ANSI_1200, 0x80, 0x00E9},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "code page " << c.cp);
    OdChar ch = 0;
    OdUInt16 code = 0;
    EXPECT_EQ(OdCharMapper::codepageToUnicode(c.code, c.cp, ch), eCharacterNotFound);
    EXPECT_EQ(OdCharMapper::unicodeToCodepage(c.ch, c.cp, code), eCharacterNotFound);
  }
  OdUInt16 code = 0;
  // The character needs more than 16 bits. Cut down to 16 it would become U+F600, so the lookup
  // has to use the full value.
  EXPECT_EQ(OdCharMapper::unicodeToCodepage(OdChar(0x1F600), CP_ANSI_936, code), eCharacterNotFound);
}

TEST_F(CharMapperTest, TextConversionsBothWays)
{
  loadModuleTables();
  struct Case
  {
    const char* name;
    OdCodePageId cp;
    // Some literals are split, as in "\x80" "5", because a hex escape takes in every hex digit
    // that follows it and would swallow the 5.
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"western", CP_ANSI_1252, "Caf\xE9 \x80" "5", L"Caf\u00E9 \u20AC5"},
      {"cyrillic", CP_ANSI_1251, "\xCF\xF0\xE8\xE2\xE5\xF2", L"\u041F\u0440\u0438\u0432\u0435\u0442"},
      {"arabic dos", CP_DOS864, "5\x25", L"5\u066A"},
      {"shift jis with kana and ascii", CP_ANSI_932, "A\x82\xA0\xB1\x93\xFA", L"A\u3042\uFF71\u65E5"},
      {"big5", CP_BIG5, "\xA4\xA4\xA4\xE5 1", L"\u4E2D\u6587 1"},
      {"gbk", CP_ANSI_936, "\xD6\xD0\xCE\xC4\x80", L"\u4E2D\u6587\u20AC"},
      {"uhc", CP_ANSI_949, "\xC7\xD1\xB1\xDB", L"\uD55C\uAE00"},
      {"johab", CP_JOHAB, "\xD0\x65\x8B\x69\x5C", L"\uD55C\uAE00\u20A9"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OdCharMapper::toUnicode(c.cp, c.bytes.data(), int(c.bytes.size())), wide(c.text));
    // Starting from false shows that the call itself sets the flag when every character was
    // mapped.
    bool allMapped = false;
    EXPECT_EQ(OdCharMapper::fromUnicode(c.cp, wide(c.text), '?', &allMapped), c.bytes);
    EXPECT_TRUE(allMapped);
    // The free functions and OdAnsiString have to give the same result as the mapper, so a change
    // to one path that misses the others shows up here.
    EXPECT_EQ(odrxConvertToUnicode(c.cp, c.bytes), c.text);
    EXPECT_EQ(odrxConvertFromUnicode(c.cp, c.text), c.bytes);
    EXPECT_EQ(OdAnsiString(OdString(c.text), c.cp).str(), c.bytes);
  }
}

TEST_F(CharMapperTest, DamagedDoubleByteInput)
{
  loadModuleTables();
  // A lead byte that forms no valid pair gives one U+FFFD and uses up only itself; the next byte
  // is then read afresh. So 82 7F 41 becomes U+FFFD, U+007F and A, and no readable character after
  // the damage is lost.
  struct Case
  {
    const char* name;
    std::string bytes;
    std::wstring text;
  } cases[] = {
      {"lead byte at the end", "A\x82", L"A\uFFFD"},
      {"lead byte before a non-trail", "\x82 B", L"\uFFFD B"},
      {"lead byte before an undefined trail", "\x82\x7F" "A", L"\uFFFD\u007FA"},
      {"undefined single byte", "\xA0" "A", L"\uFFFDA"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_932, c.bytes.data(), int(c.bytes.size())), wide(c.text));
  }
  // A null pointer has to give an empty string even with a length of 5, without any byte being
  // read.
  EXPECT_EQ(OdCharMapper::toUnicode(CP_ANSI_932, nullptr, 5), OdString());
}

TEST_F(CharMapperTest, UnmappableCharactersBecomeTheReplacement)
{
  loadModuleTables();
  bool allMapped = true;
  // The character beyond 16 bits is replaced once, like the Cyrillic letter, so four characters
  // give four bytes. The flag starts as true here and has to be cleared.
  EXPECT_EQ(OdCharMapper::fromUnicode(CP_ANSI_1252, wide(L"a\u0410b\U0001F600"), '_', &allMapped), "a_b_");
  EXPECT_FALSE(allMapped);
  // In CP_JOHAB the code 0x5C belongs to the won sign, so a backslash has no code there and turns
  // into the question mark that this function uses by itself.
  EXPECT_EQ(odrxConvertFromUnicode(CP_JOHAB, L"C:\\x"), "C:?x");
}

// Every defined code of every table decodes, and its character encodes to a
// code that decodes to the same character (the same code unless the character
// has several codes); the number of codes agrees with the resource.
TEST_F(CharMapperTest, EveryCodeRoundTrips)
{
  loadModuleTables();
  const std::vector<unsigned> counts = tableCounts(readFile(kModuleFile));
  for (int id = CP_UNDEFINED; id < CP_CNT; ++id)
  {
    const OdCodePageId cp = OdCodePageId(id);
    const int table = OdCharMapper::tableIndex(cp);
    // A negative index means that the code page has no table, so there is nothing to go through.
    if (table < 0)
      continue;
    SCOPED_TRACE(testing::Message() << "code page " << id << " table " << table);
    // Codes below 0x80 are counted here too, so a character with one ASCII code and one higher
    // code counts as having several.
    std::map<OdChar, int> codesOfChar;
    std::vector<std::pair<OdUInt16, OdChar>> defined;
    // The counter is wider than 16 bits on purpose: an OdUInt16 would wrap from 0xFFFF to 0 and
    // the loop would never end.
    for (unsigned code = 0; code <= 0xFFFF; ++code)
    {
      OdChar ch = 0;
      if (OdCharMapper::codepageToUnicode(OdUInt16(code), cp, ch) == eOk)
      {
        ++codesOfChar[ch];
        // The count in the file covers only the listed codes, not the 128 fixed entries, so the
        // latter stay out of the comparison of sizes.
        if (code < 0x80)
          continue;
        defined.emplace_back(OdUInt16(code), ch);
        if (code > 0xFF)
        {
          EXPECT_TRUE(OdCharMapper::isLeadByte(OdUInt8(code >> 8), cp));
        }
      }
    }
    // The loop finds each code once, while the file's count is higher by one in the ten tables
    // named here and by two in table 10. For the other tables both numbers have to agree exactly.
    size_t repeats = 0;
    for (int t : {9, 14, 15, 16, 17, 18, 20, 21, 22, 24})
      repeats += t == table;
    repeats += table == 10 ? 2 : 0;
    EXPECT_EQ(defined.size() + repeats, counts[size_t(table)]);
    int failures = 0;
    for (const auto& d : defined)
    {
      OdUInt16 back = 0;
      OdChar again = 0;
      // Encoding may return another code only if the character has more than one, and even then
      // that code has to decode to the same character.
      const bool ok = OdCharMapper::unicodeToCodepage(d.second, cp, back) == eOk &&
                      OdCharMapper::codepageToUnicode(back, cp, again) == eOk && again == d.second &&
                      (back == d.first || codesOfChar[d.second] > 1);
      // Only the first five failures of a code page are reported, so a broken table doesn't flood
      // the output with thousands of lines.
      if (!ok && ++failures <= 5)
        ADD_FAILURE() << "code 0x" << std::hex << d.first << " -> U+" << int(d.second) << " -> 0x" << back;
    }
  }
}

// Where a character has several codes, encoding picks the one that the
// system's own converter picks.
TEST_F(CharMapperTest, CharactersWithSeveralCodesEncodeAsTheSystemConverter)
{
  loadModuleTables();
  const struct
  {
    OdCodePageId cp;
    const char* converter;
  } cases[] = {{CP_ANSI_932, "CP932"}, {CP_ANSI_950, "CP950"}};
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.converter);
    std::map<OdChar, int> codesOfChar;
    for (unsigned code = 0; code <= 0xFFFF; ++code)
    {
      OdChar ch = 0;
      if (OdCharMapper::codepageToUnicode(OdUInt16(code), c.cp, ch) == eOk)
        ++codesOfChar[ch];
    }
    // iconv_open takes the target encoding first and the source second.
    iconv_t cd = iconv_open(c.converter, "UTF-32LE");
    ASSERT_NE(cd, iconv_t(-1));
    int checked = 0;
    for (const auto& entry : codesOfChar)
    {
      if (entry.second < 2)
        continue;
      // The character is laid out low byte first, as UTF-32LE demands. The upper two bytes can be
      // 0 because the tables store characters in 16 bits.
      char in[4] = {char(entry.first & 0xFF), char((entry.first >> 8) & 0xFF), 0, 0};
      char out[8];
      // iconv moves these pointers and lowers the counts as it works, so they are set up anew for
      // each character.
      char* inPtr = in;
      char* outPtr = out;
      size_t inLeft = sizeof(in), outLeft = sizeof(out);
      // Called without buffers, iconv returns to its initial state, so nothing carries over from
      // the character before.
      iconv(cd, nullptr, nullptr, nullptr, nullptr);
      ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), size_t(-1));
      // The distance that outPtr has moved is the number of bytes written.
      const std::string expected(out, size_t(outPtr - out));
      EXPECT_EQ(OdCharMapper::fromUnicode(c.cp, OdString(std::wstring(1, entry.first))), expected)
          << "U+" << std::hex << int(entry.first);
      ++checked;
    }
    iconv_close(cd);
    // Without this the test would pass without comparing anything if no character had several
    // codes.
    EXPECT_GT(checked, 0);
  }
}

// --- names and ANSI numbers -----------------------------------------------------

TEST(CodePageNames, KnownNamesAndNumbers)
{
  // The way back from an ANSI number isn't always to the same identifier: CP_DOS932 and
  // CP_ANSI_932 share 932, and the number gives CP_ANSI_932. CP_BIG5, CP_KSC5601, CP_JOHAB and
  // CP_GB2312 likewise lead to their ANSI counterparts.
  struct Case
  {
    OdCodePageId id;
    const wchar_t* desc;
    OdUInt32 ansi;
    OdCodePageId fromAnsi;
  } cases[] = {
      {CP_ASCII, L"ASCII", 20127, CP_ASCII},
      {CP_8859_1, L"ISO8859-1", 28591, CP_8859_1},
      {CP_8859_9, L"ISO8859-9", 28599, CP_8859_9},
      {CP_DOS437, L"DOS437", 437, CP_DOS437},
      {CP_DOS866, L"DOS866", 866, CP_DOS866},
      {CP_DOS932, L"DOS932", 932, CP_ANSI_932},
      {CP_MACINTOSH, L"MACINTOSH", 10029, CP_MACINTOSH},
      {CP_BIG5, L"BIG5", 950, CP_ANSI_950},
      {CP_KSC5601, L"KSC5601", 949, CP_ANSI_949},
      {CP_JOHAB, L"JOHAB", 1361, CP_ANSI_1361},
      {CP_GB2312, L"GB2312", 936, CP_ANSI_936},
      {CP_ANSI_1250, L"ANSI_1250", 1250, CP_ANSI_1250},
      {CP_ANSI_1252, L"ANSI_1252", 1252, CP_ANSI_1252},
      {CP_ANSI_874, L"ANSI_874", 874, CP_ANSI_874},
      {CP_ANSI_1200, L"ANSI_1200", 1200, CP_ANSI_1200},
      {CP_ANSI_1258, L"ANSI_1258", 1258, CP_ANSI_1258},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(testing::Message() << "code page " << c.id);
    OdString desc;
    EXPECT_EQ(OdCharMapper::codepageIdToDesc(c.id, desc), eOk);
    EXPECT_EQ(desc, OdString(c.desc));
    OdUInt32 ansi = 0;
    EXPECT_EQ(OdCharMapper::acadCpToAnsiCp(c.id, ansi), eOk);
    EXPECT_EQ(ansi, c.ansi);
    OdCodePageId id = CP_UNDEFINED;
    EXPECT_EQ(OdCharMapper::ansiCpToAcadCp(c.ansi, id), eOk);
    EXPECT_EQ(id, c.fromAnsi);
  }
}

// The identifiers that the system code page is chosen among come back unchanged.
TEST(CodePageNames, SystemCodePageCandidatesRoundTrip)
{
  const OdCodePageId ids[] = {CP_ASCII,     CP_ANSI_874,  CP_ANSI_932,  CP_ANSI_949,  CP_ANSI_950,
                              CP_ANSI_1250, CP_ANSI_1251, CP_ANSI_1252, CP_ANSI_1253, CP_ANSI_1254,
                              CP_ANSI_1255, CP_ANSI_1256, CP_ANSI_1257, CP_ANSI_1258};
  for (OdCodePageId id : ids)
  {
    OdUInt32 ansi = 0;
    // CP_UNDEFINED is not in the list, so a call that left the result untouched would fail the
    // comparison.
    OdCodePageId back = CP_UNDEFINED;
    EXPECT_EQ(OdCharMapper::acadCpToAnsiCp(id, ansi), eOk) << id;
    EXPECT_EQ(OdCharMapper::ansiCpToAcadCp(ansi, back), eOk) << id;
    EXPECT_EQ(back, id);
  }
}

// Every identifier has a name of its own that gives it back; identifiers that
// share an ANSI number share a table.
TEST(CodePageNames, EveryIdentifierRoundTrips)
{
  std::map<std::wstring, int> names;
  for (int i = CP_UNDEFINED; i < CP_CNT; ++i)
  {
    const OdCodePageId id = OdCodePageId(i);
    SCOPED_TRACE(testing::Message() << "code page " << i);
    OdString desc;
    ASSERT_EQ(OdCharMapper::codepageIdToDesc(id, desc), eOk);
    // emplace doesn't insert a name that is already there and returns false in second, which
    // reveals two identifiers with one name.
    EXPECT_TRUE(names.emplace(desc.str(), i).second) << "name used twice";
    // CP_CNT lies just past the identifiers of the loop, so an untouched result can't pass for the
    // right one.
    OdCodePageId back = CP_CNT;
    EXPECT_EQ(OdCharMapper::codepageDescToId(desc, back), eOk);
    EXPECT_EQ(back, id);
    OdUInt32 ansi = 0;
    // Identifiers without an ANSI number, such as CP_UNDEFINED, are left out of this part.
    if (OdCharMapper::acadCpToAnsiCp(id, ansi) == eOk)
    {
      EXPECT_EQ(OdCharMapper::ansiCpToAcadCp(ansi, back), eOk);
      // The identifier itself may differ, as CP_BIG5 comes back as CP_ANSI_950, but both have to
      // convert through one table.
      EXPECT_EQ(OdCharMapper::tableIndex(back), OdCharMapper::tableIndex(id));
    }
  }
}

TEST(CodePageNames, NamesMatchIgnoringCaseOnly)
{
  // Only case is forgiven: a trailing space, a missing last digit and an extra hyphen are each
  // refused.
  struct Case
  {
    const wchar_t* desc;
    OdResult result;
    OdCodePageId id;
  } cases[] = {
      {L"ansi_1252", eOk, CP_ANSI_1252},       {L"Big5", eOk, CP_BIG5},
      {L"iso8859-2", eOk, CP_8859_2},          {L"Johab", eOk, CP_JOHAB},
      {L"ANSI_1252 ", eCodepageNotFound, CP_UNDEFINED}, {L"ANSI_125", eCodepageNotFound, CP_UNDEFINED},
      {L"ISO-8859-1", eCodepageNotFound, CP_UNDEFINED}, {L"", eCodepageNotFound, CP_UNDEFINED},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(OdString(c.desc).toUtf8());
    // No case expects CP_ANSI_1251, so the refused names show that the result is reset to
    // CP_UNDEFINED and not left as it was.
    OdCodePageId id = CP_ANSI_1251;
    EXPECT_EQ(OdCharMapper::codepageDescToId(OdString(c.desc), id), c.result);
    EXPECT_EQ(id, c.id);
  }
}

TEST(CodePageNames, UnknownIdentifiersAndNumbers)
{
  // The text starts out filled so that the check below shows that a failed call empties it.
  OdString desc(L"x");
  EXPECT_EQ(OdCharMapper::codepageIdToDesc(CP_CNT, desc), eCodepageNotFound);
  EXPECT_TRUE(desc.isEmpty());
  EXPECT_EQ(OdCharMapper::codepageIdToDesc(OdCodePageId(-1), desc), eCodepageNotFound);

  // The 7 serves the same purpose: a failed lookup has to set the number to 0.
  OdUInt32 ansi = 7;
  EXPECT_EQ(OdCharMapper::acadCpToAnsiCp(CP_UNDEFINED, ansi), eCodepageNotFound);
  EXPECT_EQ(ansi, 0u);
  EXPECT_EQ(OdCharMapper::acadCpToAnsiCp(CP_CNT, ansi), eCodepageNotFound);

  // 10000 is refused although CP_MACINTOSH has a number, since that number is 10029; a close or
  // related number is not enough.
  for (OdUInt32 number : {0u, 1u, 10000u, 65001u})
  {
    OdCodePageId id = CP_ANSI_1252;
    EXPECT_EQ(OdCharMapper::ansiCpToAcadCp(number, id), eCodepageNotFound) << number;
    EXPECT_EQ(id, CP_UNDEFINED);
  }
}
} // namespace
