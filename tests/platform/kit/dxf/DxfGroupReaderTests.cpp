// Reading DXF groups: ASCII and binary layouts, positions, errors, the end
// of the data, peek and push-back, streams.
#include "DxfTestSupport.h"

#include <kit/RxSystemServices.h>

#include <charconv>
#include <cstdio>
#include <random>

using namespace dxftest;

namespace
{
OdDxfGroup text(int code, const wchar_t* value) { return OdDxfGroup::text(code, OdString(value)); }
OdDxfGroup real(int code, double value) { return OdDxfGroup::real(code, value); }
OdDxfGroup integer(int code, OdInt64 value) { return OdDxfGroup::integer(code, value); }
OdDxfGroup chunk(int code, std::initializer_list<OdUInt8> b) { return OdDxfGroup::binary(code, OdBinaryData(b)); }
// The end counts as a group: the reader hands it out before next returns false, so expected lists
// include it.
const OdDxfGroup kEof = OdDxfGroup::text(0, OdString(L"EOF"));

struct LayoutCase
{
  const char* name;
  std::string input;
  Groups expected;
};

// --- ASCII layouts -------------------------------------------------------

TEST(DxfGroupReader, ReadsAsciiLayouts)
{
  // Text keeps its blanks while codes and numbers drop theirs, and " EOF " ends the data but is
  // delivered unchanged. A 16-bit group takes the unsigned form too: 65535 under code 62 becomes
  // 65535 - 65536 = -1. Hex data takes two digits a byte, so 00ff10 gives three bytes, and an
  // empty line gives an empty chunk. Codes without a known type, such as 2000 and -3, come as
  // text.
  const LayoutCase cases[] = {
    {"lf", "  0\nSECTION\n  2\nHEADER\n  0\nEOF\n", {text(0, L"SECTION"), text(2, L"HEADER"), kEof}},
    {"crlf", "  0\r\nSECTION\r\n 10\r\n1.5\r\n  0\r\nEOF\r\n", {text(0, L"SECTION"), real(10, 1.5), kEof}},
    {"blanks around codes", "0  \n A\n\t 70 \t\n3\n  0\nEOF\n", {text(0, L" A"), integer(70, 3), kEof}},
    {"empty text values", "  1\n\n  1\n\r\n  0\nEOF\n", {text(1, L""), text(1, L""), kEof}},
    {"text keeps its blanks", "  1\n  a b  \n  0\nEOF\n", {text(1, L"  a b  "), kEof}},
    {"blanks around numbers", " 40\n  2.5 \r\n 70\n     12\n  0\nEOF\n", {real(40, 2.5), integer(70, 12), kEof}},
    {"last line without line end", "  0\nEOF", {kEof}},
    {"eof with blanks", "  0\n EOF \n", {text(0, L" EOF "), }},
    {"byte order mark", "\xEF\xBB\xBF  0\nEOF\n", {kEof}},
    {"value kinds",
     "  5\n1A2f\n290\n1\n160\n-9000000000\n310\n00ff10\n1071\n-7\n 62\n65535\n280\n3\n1004\n\n 50\n-1.25e-3\n  0\nEOF\n",
     {text(5, L"1A2f"), integer(290, 1), integer(160, -9000000000LL), chunk(310, {0x00, 0xFF, 0x10}), integer(1071, -7),
      integer(62, -1), integer(280, 3), chunk(1004, {}), real(50, -1.25e-3), kEof}},
    {"codes of unknown type keep their text", "2000\n  x y\n -3\n1.5\n  0\nEOF\n",
     {text(2000, L"  x y"), text(-3, L"1.5"), kEof}},
  };
  for (const LayoutCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDxfGroupReader reader(c.input);
    EXPECT_EQ(reader.format(), OdDxf::kAscii);
    Groups got;
    // Reading on past an end group that was missed would raise an error, so this also proves that
    // the end was recognized.
    ASSERT_NO_THROW(got = readAll(reader));
    EXPECT_EQ(got, c.expected);
  }
}

// --- binary layouts --------------------------------------------------------

TEST(DxfGroupReader, ReadsBinaryLayouts)
{
  // Codes take two bytes, low byte first, and the code fixes the size of the value: 290 has one
  // byte, 70 and 280 two, 90 and 1071 four, 160 and a real eight. The bytes FE FF FF FF under 90
  // are -2. A 310 chunk starts with its length, 3 here, so the zero inside does not end it, while
  // text runs to its zero byte and the empty comment is that byte alone.
  const std::string wideBody = le16(0) + cstr("SECTION") + le16(10) + leDouble(-2.5) + le16(70) + le16(-2) +
                               le16(290) + bytes({1}) + le16(280) + le16(300) + le16(90) + bytes({0xFE, 0xFF, 0xFF, 0xFF}) +
                               le16(160) + bytes({1, 0, 0, 0, 0, 0, 0, 0x80}) + le16(310) + bytes({3, 0xAA, 0, 0x55}) +
                               le16(1071) + bytes({7, 0, 0, 0}) + le16(999) + cstr("") + le16(0) + cstr("EOF");
  // Codes take one byte, and 255 announces a larger code in the next two bytes, which is how 1071,
  // 1004 and 1000 are written. Values are laid out as in the 2-byte form.
  const std::string shortBody = bytes({0}) + cstr("SECTION") + bytes({10}) + leDouble(-2.5) + bytes({70}) + le16(-2) +
                                bytes({255}) + le16(1071) + bytes({7, 0, 0, 0}) + bytes({255}) + le16(1004) + bytes({1, 9}) +
                                bytes({255}) + le16(1000) + cstr("x") + bytes({0}) + cstr("EOF");
  const Groups wideGroups = {text(0, L"SECTION"), real(10, -2.5), integer(70, -2), integer(290, 1), integer(280, 300),
                             integer(90, -2), integer(160, OdInt64(0x8000000000000001ULL)), chunk(310, {0xAA, 0, 0x55}),
                             integer(1071, 7), text(999, L""), kEof};
  const Groups shortGroups = {text(0, L"SECTION"), real(10, -2.5), integer(70, -2), integer(1071, 7), chunk(1004, {9}),
                              text(1000, L"x"), kEof};
  // Both layouts open with the same sentinel, so the reader has to tell them apart by the bytes
  // after it. The comment case starts with code 999 (bytes E7 03), where no zero code helps with
  // that.
  struct Case
  {
    const char* name;
    std::string input;
    OdDxf::StreamFormat format;
    Groups expected;
  } cases[] = {
    {"2-byte codes", sentinel() + wideBody, OdDxf::kBinary, wideGroups},
    {"2-byte codes, comment first", sentinel() + le16(999) + cstr("c") + le16(0) + cstr("EOF"), OdDxf::kBinary,
     {text(999, L"c"), kEof}},
    {"1-byte codes", sentinel() + shortBody, OdDxf::kBinaryR12, shortGroups},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDxfGroupReader reader(c.input);
    EXPECT_EQ(reader.format(), c.format);
    Groups got;
    ASSERT_NO_THROW(got = readAll(reader));
    EXPECT_EQ(got, c.expected);
  }
}

// Reals in the forms files hold (shortest, fixed with up to 19 digits, with
// exponents, near the limits of 53 and 64 bits) read bit for bit as the C++
// library reads them.
TEST(DxfGroupReader, RealsReadAsTheLibraryReadsThem)
{
  std::mt19937_64 rng(20261217);
  // 9007199254740993 is 2^53 + 1 and lies halfway between two doubles, so it rounds to the even
  // one ending in 992, while the added .5 pushes it up to the one ending in 994.
  // 18446744073709551615 is 2^64 - 1, the largest 64-bit mantissa. The texts with e-324, e308 and
  // e-308 are the smallest subnormal, the largest finite and the smallest normal double.
  std::vector<std::string> texts = {"0", "-0", "0.0", "-0.0", "5.", ".5", "-.5", "9007199254740992", "9007199254740993",
                                    "9007199254740993.5", "18446744073709551615", "1844674407370955161.5",
                                    "0.1000000000000000055511151231257827", "123456789012345678.9", "1e22", "1e-300",
                                    "4.9406564584124654e-324", "1.7976931348623157e308", "2.2250738585072014e-308",
                                    // around the bounds of the usual length: 1 to 7 digits before the point, 8 to 16 after
                                    "1.23456789", "1.2345678", "1234567.8901234567", "12345678.90123456",
                                    "1.2345678901234567", "1.23456789012345678", "9999999.999999999999",
                                    "-0.0000000000000001", "0.00000000", "-99.999999999999999"};
  char buffer[64];
  for (int i = 0; i < 20000; ++i)
  {
    const double wide = std::uniform_real_distribution<double>(-1e4, 1e4)(rng);
    // to_chars writes no terminating zero, so the string is built up to the returned end pointer.
    texts.emplace_back(buffer, std::to_chars(buffer, buffer + sizeof(buffer), wide).ptr);
    // Gives 0 to 19 decimals; the longest text has 25 characters (sign, 4 digits, point, 19
    // decimals) and fits the buffer.
    std::snprintf(buffer, sizeof(buffer), "%.*f", int(rng() % 20), wide);
    texts.emplace_back(buffer);
    // Shifting by 11 leaves 53 random bits, which a double holds exactly, and ldexp then divides
    // by a power of two from 2^0 to 2^63 without rounding.
    std::snprintf(buffer, sizeof(buffer), "%.19g", std::ldexp(double(rng() >> 11), -int(rng() % 64)));
    texts.emplace_back(buffer);
    // 17 to 19 digits around a point: mantissas past 53 bits.
    const OdUInt64 digits = 10000000000000000ull + rng() % 9000000000000000000ull;
    const std::string d = std::to_string(digits);
    // At 0 the text starts with the point; the largest value is one less than the length, so a
    // digit always follows the point.
    const size_t point = rng() % d.size();
    texts.push_back(d.substr(0, point) + "." + d.substr(point));
  }
  std::string file;
  for (const std::string& t : texts)
    file += " 40\n" + t + "\n";
  file += "  0\nEOF\n";
  OdDxfGroupReader reader(file);
  OdDxfGroup g;
  for (const std::string& t : texts)
  {
    ASSERT_TRUE(reader.next(g)) << t;
    double expected = 0.0;
    std::from_chars(t.data(), t.data() + t.size(), expected);
    const double got = g.getDouble();
    // Compares bytes, because == would accept 0 for -0.
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof(double)), 0) << t << " read as " << got;
  }
}

// A real of the usual length (read without a loop a digit) with one byte
// that is no digit is refused, wherever that byte lies.
TEST(DxfGroupReader, RealsOfTheUsualLengthWithAStrayByteAreRefused)
{
  const std::string good = "1234.567890123456";
  // '/' and ':' are the neighbours of '0' and '9' in ASCII and catch a range test that is off by
  // one; the zero byte must not end the value early. A second point is refused too, while a point
  // put at index 4 gives the good text back and is skipped.
  for (size_t at = 0; at < good.size(); ++at)
    for (const char stray : {'/', ':', 'x', '.', '-', ' ', '\0'})
    {
      std::string bad = good;
      bad[at] = stray;
      // (still a real: a sign before it, blanks around it)
      const bool end = at == 0 || at + 1 == good.size();
      if (bad == good || (at == 0 && stray == '-') || (end && stray == ' '))
        continue;
      SCOPED_TRACE(bad);
      OdDxfGroupReader reader(" 40\n" + bad + "\n  0\nEOF\n");
      const Raised r = raised([&] {
        OdDxfGroup g;
        reader.next(g);
      });
      EXPECT_EQ(r.code, eBadDxfFile) << r.message;
    }
}

TEST(DxfGroupReader, GroupsKnowTheirLineOrOffset)
{
  const std::string ascii = "  0\r\nSECTION\r\n\t2\r\nENTITIES\r\n  0\r\nEOF\r\n";
  OdDxfGroupReader a(ascii);
  std::vector<OdUInt64> lines;
  for (const OdDxfGroup& g : readAll(a))
    lines.push_back(g.position());
  // A position is the 1-based line of the code, not of the value, so groups of two lines give 1, 3
  // and 5.
  EXPECT_EQ(lines, (std::vector<OdUInt64>{1, 3, 5}));
  EXPECT_EQ(a.location(3).toUtf8(), "line 3");

  const std::string binary = sentinel() + le16(0) + cstr("SECTION") + le16(10) + leDouble(1) + le16(0) + cstr("EOF");
  OdDxfGroupReader b(binary);
  std::vector<OdUInt64> offsets;
  for (const OdDxfGroup& g : readAll(b))
    offsets.push_back(g.position());
  // The sentinel takes 22 bytes. The first group has 2 for the code and 8 for "SECTION" with its
  // zero, so the next starts at 32; the real takes 2 + 8, which gives 42.
  EXPECT_EQ(offsets, (std::vector<OdUInt64>{22, 32, 42}));
  EXPECT_EQ(b.location(32).toUtf8(), "byte offset 32");
}

// --- errors ------------------------------------------------------------------

TEST(DxfGroupReader, MalformedInputsNameTheirPlace)
{
  const std::string head = sentinel() + le16(0) + cstr("SECTION"); // first group at 22, next at 32
  // In ASCII an error names the line of the code or of the value, whichever is wrong; in binary it
  // names the offset where the group starts, even if the value is cut short. With 1-byte codes
  // that is 22 + 1 + 8 = 31 for the second group. A blank line is an invalid code if more groups
  // follow, but blank lines up to the end count as a missing EOF.
  struct Case
  {
    const char* name;
    std::string input;
    OdResult code;
    const char* message; // the start of the error's text
    // Groups that must still be delivered before the error; good groups are not lost to a bad one
    // after them.
    size_t groupsBefore;
  } cases[] = {
    {"non-numeric code", "  0\nSECTION\nABC\nx\n", eInvalidGroupCode, "line 3: expected a group code, found \"ABC\"", 1},
    {"code with trailing text", " 10x\n1\n", eInvalidGroupCode, "line 1: expected a group code, found \" 10x\"", 0},
    {"code out of range", "40000\nx\n", eInvalidGroupCode, "line 1: expected a group code, found \"40000\"", 0},
    {"garbage", std::string("\x00\xFF\x13", 3), eInvalidGroupCode, "line 1: expected a group code", 0},
    {"lines ended by CR alone", "  0\rSECTION\r  0\rEOF\r", eInvalidGroupCode, "line 1: expected a group code", 0},
    {"empty code line", "  0\nSECTION\n\n  0\nEOF\n", eInvalidGroupCode, "line 3: expected a group code, found an empty line", 1},
    {"truncated before a value", "  0\nSECTION\n 10\n", eEndOfFile, "line 4: the file ends before the value of group 10", 1},
    {"bad real", " 10\n1.5x\n", eBadDxfFile, "line 2: group 10 expects a real number, found \"1.5x\"", 0},
    {"real too large", " 40\n1e999\n", eBadDxfFile, "line 2: group 40 expects a real number", 0},
    {"empty real", " 40\n\n", eBadDxfFile, "line 2: group 40 expects a real number, found \"\"", 0},
    {"16-bit integer out of range", " 70\n70000\n", eBadDxfFile, "line 2: group 70 expects a 16-bit integer, found \"70000\"", 0},
    {"real for an integer", " 90\n1.0\n", eBadDxfFile, "line 2: group 90 expects a 32-bit integer", 0},
    {"boolean out of range", "290\n-1\n", eBadDxfFile, "line 2: group 290 expects a boolean", 0},
    {"odd hex digits", "310\nABC\n", eBadDxfFile, "line 2: group 310 expects hexadecimal binary data", 0},
    {"overlong value", "  1\n" + std::string((1 << 20) + 5, 'a') + "\n", eBadDxfFile, "line 2: the value of group 1 is longer", 0},
    {"missing eof", "  0\nSECTION\n  0\nENDSEC\n", eEndOfFile, "line 5: the file ends without group 0 EOF", 2},
    {"missing eof, blank lines after", "  0\nENDSEC\n\n  \n", eEndOfFile, "line 3: the file ends without group 0 EOF", 1},
    {"binary missing eof", head, eEndOfFile, "byte offset 32: the file ends without group 0 EOF", 1},
    {"binary truncated code", head + bytes({10}), eEndOfFile, "byte offset 32: the file ends inside a group code", 1},
    {"binary truncated real", head + le16(10) + "abc", eEndOfFile, "byte offset 32: the file ends inside the real value of group 10", 1},
    {"binary truncated integer", head + le16(90) + "ab", eEndOfFile, "byte offset 32: the file ends inside the integer value of group 90", 1},
    {"binary chunk past the end", head + le16(310) + bytes({200, 1, 2}), eEndOfFile,
     "byte offset 32: the binary chunk of group 310 (200 bytes) runs past the end of the file", 1},
    {"binary chunk without length", head + le16(310), eEndOfFile, "byte offset 32: the file ends before the length", 1},
    {"binary text without its zero", head + le16(1) + "abc", eEndOfFile, "byte offset 32: the text of group 1 runs to the end", 1},
    {"binary unknown code", head + le16(2000) + "abc", eInvalidGroupCode, "byte offset 32: group code 2000 has no known value type", 1},
    {"short binary escape truncated", sentinel() + bytes({0}) + cstr("SECTION") + bytes({255, 1}), eEndOfFile,
     "byte offset 31: the file ends inside a group code", 1},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDxfGroupReader reader(c.input);
    size_t delivered = 0;
    const Raised r = raised([&] {
      OdDxfGroup g;
      while (reader.next(g))
        ++delivered;
    });
    EXPECT_EQ(r.code, c.code) << r.message;
    EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << r.message;
    EXPECT_EQ(delivered, c.groupsBefore);
    // Reading on after an error only repeats that reading stopped.
    const Raised again = raised([&] {
      OdDxfGroup g;
      reader.next(g);
    });
    EXPECT_EQ(again.code, eDxfReadAborted);
    EXPECT_NE(again.message.find(c.message), std::string::npos) << again.message;
  }
}

// --- the end of the data ---------------------------------------------------

TEST(DxfGroupReader, StopsAfterEofAndTellsWhatFollows)
{
  struct Case
  {
    const char* name;
    std::string input;
    // stop is the line of the EOF value in ASCII and the offset after the end group in binary, 22
    // + 2 + 4 = 28. trailing counts the bytes after that group: CR LF, two blanks with LF, and ^Z
    // make 2 + 3 + 1 = 6.
    OdUInt64 stop, trailing;
    // False when only line ends, blanks, ^Z or zero bytes follow; the size still counts them.
    bool trailingData;
  } cases[] = {
    {"nothing after", "  0\nEOF\n", 2, 0, false},
    {"blank lines and ^Z", "  0\r\nEOF\r\n\r\n  \n\x1A", 2, 6, false},
    {"trash", "  0\nEOF\nignore\n  0\nnot read\n", 2, 20, true},
    {"a second file", "  0\nEOF\n  0\nEOF\n", 2, 8, true},
    {"binary trash", sentinel() + le16(0) + cstr("EOF") + "trash", 28, 5, true},
    {"binary zero padding", sentinel() + le16(0) + cstr("EOF") + std::string(3, '\0'), 28, 3, false},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDxfGroupReader reader(c.input);
    OdDxfGroup g;
    ASSERT_TRUE(reader.next(g));
    EXPECT_TRUE(g.isEof());
    EXPECT_TRUE(reader.atEof());
    EXPECT_FALSE(reader.next(g));
    EXPECT_FALSE(reader.peek(g));
    EXPECT_EQ(reader.stopPosition(), c.stop);
    EXPECT_EQ(reader.trailingSize(), c.trailing);
    EXPECT_EQ(reader.hasTrailingData(), c.trailingData);
    EXPECT_EQ(reader.groupCount(), 1u);
  }
}

// --- peek and push-back ----------------------------------------------------

TEST(DxfGroupReader, PeekAndPushBackDeliverEachGroupInOrder)
{
  OdDxfGroupReader reader(std::string("  0\nA\n  1\nB\n  0\nEOF\n"));
  OdDxfGroup g, p;
  EXPECT_EQ(raised([&] { reader.pushBack(); }).code, eInvalidInput); // nothing taken yet
  ASSERT_TRUE(reader.peek(p));
  EXPECT_EQ(p, text(0, L"A"));
  ASSERT_TRUE(reader.peek(p)); // peeking twice takes nothing
  ASSERT_TRUE(reader.next(g));
  EXPECT_EQ(g, text(0, L"A"));
  ASSERT_TRUE(reader.peek(p));
  EXPECT_EQ(p, text(1, L"B"));
  // A was taken and B only peeked, so A goes back in front of B and the order A, B holds.
  reader.pushBack(); // before the peeked group
  // Only one group can be put back; a second pushBack needs another next first.
  EXPECT_EQ(raised([&] { reader.pushBack(); }).code, eInvalidInput);
  ASSERT_TRUE(reader.next(g));
  EXPECT_EQ(g, text(0, L"A"));
  EXPECT_EQ(g.position(), 1u);
  ASSERT_TRUE(reader.next(g));
  EXPECT_EQ(g, text(1, L"B"));
  ASSERT_TRUE(reader.next(g));
  EXPECT_TRUE(g.isEof());
  reader.pushBack(); // even the end comes again
  EXPECT_TRUE(reader.peek(p));
  ASSERT_TRUE(reader.next(g));
  EXPECT_TRUE(g.isEof());
  EXPECT_FALSE(reader.next(g));
  // next succeeded five times, but A and the end were each delivered twice and count once.
  EXPECT_EQ(reader.groupCount(), 3u);
}

// --- streams -----------------------------------------------------------------

// A stream that knows no length and hands out one byte at a time, failing
// after failAt bytes when that is given.
class TrickleStream : public OdStreamBuf
{
public:
  // The default npos is a position m_pos never reaches, so such a stream does not fail.
  TrickleStream(const std::string& data, size_t failAt = std::string::npos) : m_data(data), m_failAt(failAt) {}
  // Reference counting does nothing, because the tests keep these streams on the stack, where a
  // count that drops to zero must not delete them.
  void addRef() override {}
  void release() override {}
  OdUInt8 getByte() override
  {
    if (m_pos == m_failAt)
      throw OdError(eFileAccessErr);
    if (m_pos >= m_data.size())
      throw OdError(eEndOfFile);
    return OdUInt8(m_data[m_pos++]);
  }
  bool isEof() override { return m_pos >= m_data.size(); }

private:
  std::string m_data;
  size_t m_pos = 0, m_failAt;
};

// Writes two groups a turn between the SECTION and EOF groups, so 20000 turns give 2 * 20000 + 2 =
// 40002.
std::string largeAsciiFile(size_t groups)
{
  std::string s = "  0\r\nSECTION\r\n";
  for (size_t i = 0; i < groups; ++i)
    s += " 10\r\n" + std::to_string(i) + ".25\r\n  1\r\ntext " + std::to_string(i) + "\r\n";
  return s + "  0\r\nEOF\r\n";
}

TEST(DxfGroupReader, StreamsGiveTheGroupsOfTheBuffer)
{
  const std::string ascii = largeAsciiFile(20000); // well over one chunk of the reader
  const Groups expected = readAll(ascii);
  ASSERT_EQ(expected.size(), 40002u);
  Groups binaryGroups = expected;
  const std::string binary = writeAll(expected, OdDxf::kBinary);

  for (const std::string* input : {&ascii, &binary})
  {
    // The stream stands after the 4 bytes of "junk", so a reader that went back to the start would
    // take them for a group code.
    OdSmartPtr<OdMemoryStream> memory = memoryStream("junk" + *input);
    memory->seek(4, OdDb::kSeekFromStart); // reading starts where the stream stands
    OdDxfGroupReader fromMemory(memory.get());
    EXPECT_EQ(readAll(fromMemory), expected);

    TrickleStream trickle(*input);
    OdDxfGroupReader fromTrickle(&trickle);
    EXPECT_EQ(readAll(fromTrickle), expected);
  }
}

TEST(DxfGroupReader, AStreamThatFailsAbortsReading)
{
  const std::string ascii = largeAsciiFile(20000);
  TrickleStream stream(ascii, 100000); // in the second chunk that the reader takes
  OdDxfGroupReader reader(&stream);
  OdDxfGroup g;
  size_t delivered = 0;
  const Raised r = raised([&] {
    while (reader.next(g))
      ++delivered;
  });
  EXPECT_EQ(r.code, eDxfReadAborted);
  EXPECT_NE(r.message.find(": the stream could not be read"), std::string::npos) << r.message;
  // The line of the group that was being read: its code line or its value line.
  const bool atCode = r.message.rfind("line " + std::to_string(2 * delivered + 1) + ":", 0) == 0;
  const bool atValue = r.message.rfind("line " + std::to_string(2 * delivered + 2) + ":", 0) == 0;
  EXPECT_TRUE(atCode || atValue) << r.message;
  EXPECT_GT(delivered, 1000u);
  EXPECT_EQ(raised([&] { reader.next(g); }).code, eDxfReadAborted);

  TrickleStream early(ascii, 3); // fails while the reader looks for the binary sentinel
  // The constructor already reads to find the format, so the error leaves from there and no reader
  // comes into being.
  const Raised first = raised([&] { OdDxfGroupReader failing(&early); });
  EXPECT_EQ(first.code, eDxfReadAborted);
  EXPECT_EQ(first.message.rfind("line 1: the stream could not be read", 0), 0u) << first.message;
}

TEST(DxfGroupReader, MessagesNameTheFile)
{
  // mkstemp writes the chosen name over the X's, so this has to be a writable array and not a
  // pointer to a literal.
  char path[] = "/tmp/dxf-reader-XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  const std::string data = "  0\nSECTION\n  8\nLayer\n 62\nred\n  0\nEOF\n";
  ASSERT_EQ(write(fd, data.data(), data.size()), ssize_t(data.size()));
  close(fd);
  OdStreamBufPtr file = odSystemServices()->createFile(OdString::fromUtf8(path));
  ASSERT_FALSE(file.isNull());
  OdDxfGroupReader reader(file.get());
  OdDxfGroup g;
  ASSERT_TRUE(reader.next(g));
  ASSERT_TRUE(reader.next(g));
  const Raised bad = raised([&] { reader.next(g); });
  const Raised own = raised([&] { reader.raise(eBadDxfSequence, OdString(L"layer not expected here"), g); });
  file = nullptr;
  std::remove(path);
  EXPECT_EQ(bad.message, std::string(path) + ": line 6: group 62 expects a 16-bit integer, found \"red\"");
  EXPECT_EQ(own.code, eBadDxfSequence);
  EXPECT_EQ(own.message, std::string(path) + ": line 3: layer not expected here");
}

// --- encoding from the header -------------------------------------------------

TEST(DxfGroupReader, HeaderVersionSwitchesTextToUtf8)
{
  // "\xC3\xBC" is u-umlaut in UTF-8; as 8-bit text (no code-page tables
  // loaded here) it is two unknown characters.
  const std::string file = "  1\n\xC3\xBC\n  9\n$ACADVER\n  1\nAC1021\n  1\n\xC3\xBC\n  1\n\\U+00FC\n  0\nEOF\n";
  struct Case
  {
    const char* name;
    bool follow;
    std::wstring before, after;
  } cases[] = {
    {"following the header", true, L"\xFFFD\xFFFD", L"\x00FC"},
    {"left to the caller", false, L"\xFFFD\xFFFD", L"\xFFFD\xFFFD"},
  };
  // Drops code-page tables that may be loaded, since with them the two bytes could read as
  // characters of a code page and not as U+FFFD.
  OdCharMapper::uninitialize();
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDxfGroupReader reader(file);
    // Has to be set before reading, as the switch happens when the $ACADVER value comes by.
    reader.setFollowHeader(c.follow);
    const Groups g = readAll(reader);
    ASSERT_EQ(g.size(), 6u);
    EXPECT_EQ(g[0].getString().str(), c.before);
    // g[0] and g[3] hold the same two bytes, one before and one after the version group, g[2].
    EXPECT_EQ(g[3].getString().str(), c.after);
    EXPECT_EQ(g[4].getString().str(), L"\x00FC"); // escapes read in either encoding
    EXPECT_EQ(reader.codec().isUtf8(), c.follow);
  }
}

TEST(DxfGroupReader, TextIsDecodedWhenDeliveredNotWhenReadAhead)
{
  OdDxfGroupReader reader(std::string("  1\nA\n  1\n\xC3\xBC\n  0\nEOF\n"));
  OdDxfGroup g, p;
  ASSERT_TRUE(reader.next(g));
  ASSERT_TRUE(reader.peek(p));
  EXPECT_EQ(p.getString().str(), L"\xFFFD\xFFFD");
  reader.setVersion(OdString(L"AC1024"));
  // The same group is decoded afresh under the version set since the peek, so the two bytes now
  // give one character.
  ASSERT_TRUE(reader.next(g));
  EXPECT_EQ(g.getString().str(), L"\x00FC");
}
} // namespace
