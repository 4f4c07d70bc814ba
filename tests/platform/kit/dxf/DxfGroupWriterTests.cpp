// Writing DXF groups: ASCII and binary layouts, reals, refusals, and groups
// of every kind read back from every format.
#include "DxfTestSupport.h"

#include <charconv>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

using namespace dxftest;

namespace
{
// Feeds lists of groups to an OdDxfGroupWriter over a memory stream and compares the bytes with
// strings spelled out by hand or derived from std::to_chars. The short makers here turn plain
// values into groups. writeAll runs a list through one fresh writer, while the tests of continued
// files, refusals and points drive a writer directly. Round trips hand the bytes to a reader and
// compare the groups with the originals; such a list has to close with 0 EOF, where reading stops.
OdDxfGroup text(int code, const wchar_t* value) { return OdDxfGroup::text(code, OdString(value)); }
OdDxfGroup real(int code, double value) { return OdDxfGroup::real(code, value); }
OdDxfGroup integer(int code, OdInt64 value) { return OdDxfGroup::integer(code, value); }
OdDxfGroup chunk(int code, std::initializer_list<OdUInt8> b) { return OdDxfGroup::binary(code, OdBinaryData(b)); }

TEST(DxfGroupWriter, WritesAsciiLines)
{
  const Groups groups = {text(0, L"SECTION"), text(2, L"HEADER"), text(9, L"$EXTMIN"), real(10, 0.0), real(20, -1e-5),
                         integer(70, -3), integer(1071, 100000), integer(290, 1), OdDxfGroup::handle(105, 0x1AF),
                         chunk(310, {0x0A, 0xFF}), text(1, L""), text(-3, L"x"), text(1000, L" kept ")};
  // A group is two lines. The code is right-aligned to three columns, so 0 gives "  0", -3 gives "
  // -3" and 1071 simply runs wider; values are not padded. An empty text still gets its empty
  // line, or the pairing of code and value would shift for the rest of the file. Handles and
  // binary data come out as upper-case hex: 0x1AF as 1AF, the bytes 0x0A 0xFF as 0AFF.
  const std::string expected =
      "  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n0.0\n 20\n-1e-05\n 70\n-3\n1071\n100000\n290\n1\n105\n1AF\n"
      "310\n0AFF\n  1\n\n -3\nx\n1000\n kept \n";
  EXPECT_EQ(writeAll(groups, OdDxf::kAscii), expected);

  // No text in the list holds a line feed, so each \n in the expected string is a line end and can
  // be replaced blindly.
  std::string crlf;
  for (const char c : expected)
    crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  EXPECT_EQ(writeAll(groups, OdDxf::kAscii, OdString(), OdDxf::kCrLf), crlf);
}

TEST(DxfGroupWriter, RealsAreWrittenShortAndReadBackEqual)
{
  // The smallest positive double. One digit is enough to identify it, hence "5e-324" in the table.
  const double denormal = std::numeric_limits<double>::denorm_min();
  struct Case
  {
    double value;
    const char* text;
  } cases[] = {
    {0.0, "0.0"}, {-0.0, "-0.0"}, {1.0, "1.0"}, {100.0, "100.0"}, {0.1, "0.1"}, {-2.5, "-2.5"},
    {1.0 / 3.0, "0.3333333333333333"}, {3.141592653589793, "3.141592653589793"}, {1e20, "1e+20"},
    {123456789012345680.0, "123456789012345680.0"}, {1e-300, "1e-300"}, {denormal, "5e-324"},
    {std::numeric_limits<double>::max(), "1.7976931348623157e+308"}, {0.1 + 0.2, "0.30000000000000004"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.text);
    const std::string file = writeAll({real(40, c.value)}, OdDxf::kAscii);
    EXPECT_EQ(file, std::string(" 40\n") + c.text + "\n");
    // The end group is appended because the reader takes a file without 0 EOF as an error. It is
    // handed over as a group too, which is why two come back.
    const Groups back = readAll(file + "  0\nEOF\n");
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[0], real(40, c.value)); // bit for bit
  }
}

// Whole numbers, which the writer formats without the general formatter,
// come out as the general shortest form would have them.
TEST(DxfGroupWriter, WholeNumbersAreWrittenAsTheShortestForm)
{
  // Values at the edge of plain notation, added to the whole numbers of the loop. The shortest
  // form of 1e4 is "10000", as long as "1e+04" and so kept plain; 1e5 is shorter as "1e+05". The
  // halves beside 9999 must not be taken for whole numbers.
  std::vector<double> values = {1e4, -1e4, 12345.0, 1e5, 1e15, 9999.5, -9999.5, 0.5};
  for (int i = -10000; i <= 10000; ++i)
    values.push_back(double(i));
  Groups groups;
  std::string expected;
  for (const double v : values)
  {
    groups.push_back(real(40, v));
    char text[64];
    // to_chars writes no terminating nul, so the string is built from the start of the buffer to
    // the returned end pointer.
    std::string shortest(text, std::to_chars(text, text + sizeof(text), v).ptr);
    // A real without point or exponent would look like an integer, so the writer adds ".0": 3
    // becomes "3.0", while "1e+05" stays as it is.
    if (shortest.find_first_of(".e") == std::string::npos)
      shortest += ".0";
    expected += " 40\n" + shortest + "\n";
  }
  EXPECT_EQ(writeAll(groups, OdDxf::kAscii), expected);
}

// Reals with a fraction, which the writer formats without the general
// formatter in the common range, come out as the general shortest form would
// have them: at the range's ends, half-way between two shortest candidates,
// beside powers of two, and a spread of values of every magnitude.
TEST(DxfGroupWriter, RealsWithAFractionAreWrittenAsTheShortestForm)
{
  std::vector<double> values = {0.001, 0.0011, 0.00099999999999999, 0.002, 0.01, 0.1, 0.3, 1.0 / 3.0, 2.0 / 3.0,
                                1.5, 762.0235114837326, 9007199254740991.0 / 2.0, 4503599627370495.5,
                                1125899906842624.25, 1125899906842624.75, 281474976710656.125, 1e15 + 0.5,
                                9007199254740990.0 / 3.0, 0.1 + 0.2, 123.456, 5e-3, 9.999999999999999e-4};
  // Below a power of two, doubles lie half as far apart as above it, so the room for a shortest
  // candidate is lopsided there. For e = 0 the neighbours of 1.0 are 0.9999999999999999 and
  // 1.0000000000000002.
  for (int e = -10; e < 53; ++e)
  {
    const double p = std::ldexp(1.0, e);
    values.insert(values.end(), {std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * 1.25, p * 1.75});
  }
  // a spread over the magnitudes (a fixed sequence: the same values each run)
  OdUInt64 state = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i)
  {
    // A xorshift step. The state must never be zero, since zero would only give zero again.
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    // The shift leaves 53 bits, as many as a double holds exactly; divided by 2^53 they give a
    // value from 0 up to but not including 1.
    const double unit = double(state >> 11) / 9007199254740992.0;
    // Powers from 10^-3.5 to just under 10^16.5, evenly spread over the magnitudes and running
    // past both ends of the plain range.
    values.push_back(std::pow(10.0, -3.5 + 20.0 * unit));
    // Short decimals as drawings hold them: up to eight digits divided by 10^0 to 10^10, for
    // example 12345678 / 10^4 = 1234.5678. A divisor of 1 gives whole numbers, which take the ".0"
    // below.
    values.push_back(double(OdInt64(state % 100000000)) / std::pow(10.0, double(state % 11)));
  }
  Groups groups;
  std::vector<std::string> expected;
  for (const double sign : {1.0, -1.0})
    for (const double value : values)
    {
      // Groups and expected texts are appended in step, so that index i names the same value in
      // both.
      groups.push_back(real(40, sign * value));
      char text[64];
      expected.emplace_back(text, std::to_chars(text, text + sizeof(text), sign * value).ptr);
      if (expected.back().find_first_of(".e") == std::string::npos)
        expected.back() += ".0";
    }
  // (value by value: a message of the first that differs, not of the whole file)
  std::istringstream file(writeAll(groups, OdDxf::kAscii));
  std::string code, text;
  for (size_t i = 0; i < expected.size(); ++i)
  {
    // A value takes two lines, the code and the text. The code line is read just to get past it; a
    // file that ends early fails here.
    ASSERT_TRUE(std::getline(file, code) && std::getline(file, text));
    ASSERT_EQ(text, expected[i]) << "value " << i;
  }
}

TEST(DxfGroupWriter, WritesBinaryLayouts)
{
  const Groups groups = {text(0, L"SECTION"), real(10, 1.5), integer(70, -2), integer(280, 7), integer(290, 1),
                         integer(90, 65536), integer(160, -1), chunk(310, {1, 2}), integer(1071, 5), text(1000, L"x"),
                         text(-1, L"A")};
  const std::string common10 = leDouble(1.5);
  // Codes take two bytes, low byte first. The width of a value follows from its code: 290 takes
  // one byte, 70 and 280 two, 90 and 1071 four, 160 and reals eight. Texts end in a nul, and a
  // chunk starts with its length in one byte. So 65536 under code 90 is the bytes 0, 0, 1, 0.
  const std::string wide = sentinel() + le16(0) + cstr("SECTION") + le16(10) + common10 + le16(70) + le16(-2) +
                           le16(280) + le16(7) + le16(290) + bytes({1}) + le16(90) + bytes({0, 0, 1, 0}) + le16(160) +
                           std::string(8, '\xFF') + le16(310) + bytes({2, 1, 2}) + le16(1071) + bytes({5, 0, 0, 0}) +
                           le16(1000) + cstr("x") + le16(-1) + cstr("A");
  // The same values with one-byte codes. A code that does not fit, or is negative, is written as
  // the byte 255 followed by the code in two bytes: 280 becomes 255, 0x18, 0x01 and -1 becomes
  // 255, 0xFF, 0xFF. The value widths do not change.
  const std::string shortCodes = sentinel() + bytes({0}) + cstr("SECTION") + bytes({10}) + common10 + bytes({70}) +
                                 le16(-2) + bytes({255}) + le16(280) + le16(7) + bytes({255}) + le16(290) + bytes({1}) +
                                 bytes({90}) + bytes({0, 0, 1, 0}) + bytes({160}) + std::string(8, '\xFF') +
                                 bytes({255}) + le16(310) + bytes({2, 1, 2}) + bytes({255}) + le16(1071) +
                                 bytes({5, 0, 0, 0}) + bytes({255}) + le16(1000) + cstr("x") + bytes({255}) + le16(-1) +
                                 cstr("A");
  EXPECT_EQ(writeAll(groups, OdDxf::kBinary), wide);
  EXPECT_EQ(writeAll(groups, OdDxf::kBinary, OdString(L"AC1015")), wide);
  // Version AC1009 turns kBinary into the layout with one-byte codes, the same bytes that
  // kBinaryR12 asks for directly.
  EXPECT_EQ(writeAll(groups, OdDxf::kBinary, OdString(L"AC1009")), shortCodes);
  EXPECT_EQ(writeAll(groups, OdDxf::kBinaryR12), shortCodes);
  EXPECT_EQ(writeAll({}, OdDxf::kBinary), ""); // the sentinel comes with the first group
}

// A file written in two parts, the second by a writer that goes on with the
// first, joins to the bytes of one writer: the layout, line ends and the
// encoding the header set are carried on, no second sentinel.
TEST(DxfGroupWriter, AWriterGoingOnWithAFileWritesWhatTheFileWriterWould)
{
  // The header names the version and the code page, but the text beyond ASCII comes in the second
  // part, so it is the second writer that has to encode it.
  const Groups head = {text(0, L"SECTION"), text(2, L"HEADER"), text(9, L"$ACADVER"), text(1, L"AC1015"),
                       text(9, L"$DWGCODEPAGE"), text(3, L"ANSI_1251"), text(0, L"ENDSEC")};
  const Groups rest = {text(0, L"TEXT"), text(1, L"\u0416 \u00e9"), real(10, 0.1), integer(70, 3),
                       OdDxfGroup::handle(5, 0x2A), text(0, L"EOF")};
  const struct
  {
    const char* name;
    OdDxf::StreamFormat format;
    OdString version;
    OdDxf::LineEnd lineEnd;
  } cases[] = {
    {"ASCII, LF", OdDxf::kAscii, OdString(), OdDxf::kLf},
    {"ASCII, CR LF", OdDxf::kAscii, OdString(), OdDxf::kCrLf},
    {"binary", OdDxf::kBinary, OdString(), OdDxf::kLf},
    {"binary of release 12", OdDxf::kBinary, OdString(L"AC1009"), OdDxf::kLf},
  };
  Groups all = head;
  all.insert(all.end(), rest.begin(), rest.end());
  for (const auto& c : cases)
  {
    OdSmartPtr<OdMemoryStream> first = memoryStream();
    OdSmartPtr<OdMemoryStream> second = memoryStream();
    OdDxfGroupWriter file(first, c.format, c.version);
    // Set on the first writer alone. The CR LF case passes only if the second writer takes the
    // line end over.
    file.setLineEnd(c.lineEnd);
    for (const OdDxfGroup& g : head)
      file.write(g);
    // Made after the whole head has gone through the first writer, when the settings of the header
    // are in it.
    OdDxfGroupWriter part(second, file);
    for (const OdDxfGroup& g : rest)
      part.write(g);
    EXPECT_EQ(first->data() + second->data(), writeAll(all, c.format, c.version, c.lineEnd)) << c.name;
  }
}

TEST(DxfGroupWriter, RefusesValuesTheFormatCannotHold)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case
  {
    const char* name;
    OdDxf::StreamFormat format;
    // The call is kept as a function so that it runs on a fresh writer, inside the code that
    // catches the error.
    std::function<void(OdDxfGroupWriter&)> write;
    // A value of the wrong kind for the code, a code of unknown type or a missing value gives
    // eInvalidGroupCode. A value of the right kind that the format or the range cannot take gives
    // eInvalidInput.
    OdResult code;
    const char* message;
  } cases[] = {
    {"text for a real", OdDxf::kAscii, [](OdDxfGroupWriter& w) { w.writeString(10, OdString(L"1")); }, eInvalidGroupCode,
     "group 10 takes a real, not text"},
    {"real for a name", OdDxf::kAscii, [](OdDxfGroupWriter& w) { w.writeDouble(8, 1.0); }, eInvalidGroupCode,
     "group 8 takes text, not a real"},
    {"integer for a chunk", OdDxf::kBinary, [](OdDxfGroupWriter& w) { w.writeInt(310, 1); }, eInvalidGroupCode,
     "group 310 takes binary data, not an integer"},
    {"16-bit overflow", OdDxf::kAscii, [](OdDxfGroupWriter& w) { w.writeInt(70, 65536); }, eInvalidInput,
     "group 70 takes a 16-bit integer, not 65536"},
    {"32-bit overflow", OdDxf::kBinary, [](OdDxfGroupWriter& w) { w.writeInt(90, -2147483649LL); }, eInvalidInput,
     "group 90 takes a 32-bit integer, not -2147483649"},
    {"boolean out of range", OdDxf::kAscii, [](OdDxfGroupWriter& w) { w.writeInt(290, -1); }, eInvalidInput,
     "group 290 takes a boolean"},
    {"NaN in ASCII", OdDxf::kAscii, [&](OdDxfGroupWriter& w) { w.writeDouble(40, nan); }, eInvalidInput,
     "group 40: an ASCII file cannot hold a real that is not finite"},
    {"infinity in ASCII", OdDxf::kAscii, [&](OdDxfGroupWriter& w) { w.writeDouble(40, -inf); }, eInvalidInput,
     "group 40: an ASCII file cannot hold a real that is not finite"},
    {"unknown code in binary", OdDxf::kBinary, [](OdDxfGroupWriter& w) { w.writeString(2000, OdString(L"x")); },
     eInvalidGroupCode, "group 2000: a binary file cannot hold a group code of unknown type"},
    {"group without value", OdDxf::kAscii, [](OdDxfGroupWriter& w) { w.write(OdDxfGroup()); }, eInvalidGroupCode,
     "group 0: the group has no value"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdSmartPtr<OdMemoryStream> out = memoryStream();
    OdDxfGroupWriter writer(out, c.format);
    const Raised r = raised([&] { c.write(writer); });
    EXPECT_EQ(r.code, c.code) << r.message;
    // Compares the start of the message only: rfind from position 0 can match nowhere else, so the
    // message may go on after the expected words.
    EXPECT_EQ(r.message.rfind(c.message, 0), 0u) << r.message;
    EXPECT_EQ(out->data(), ""); // nothing written, not even the sentinel
  }
}

TEST(DxfGroupWriter, BinaryChunksOver255BytesAreRefusedInBinaryOnly)
{
  // 256 bytes are one more than the single length byte of a binary chunk can count.
  OdBinaryData big;
  for (int i = 0; i < 256; ++i)
    big.append(OdUInt8(i));
  const OdDxfGroup g = OdDxfGroup::binary(310, big);
  const Raised binary = raised([&] { writeAll({g}, OdDxf::kBinary); });
  EXPECT_EQ(binary.code, eInvalidInput);
  EXPECT_EQ(binary.message, "group 310: a binary chunk of a binary file holds at most 255 bytes");
  // An ASCII chunk is a line of hex digits without a length, so all 256 bytes stay in one group;
  // the second group read back is the end.
  const Groups back = readAll(writeAll({g, text(0, L"EOF")}, OdDxf::kAscii));
  ASSERT_EQ(back.size(), 2u);
  EXPECT_EQ(back[0], g);
}

TEST(DxfGroupWriter, PointsAreWrittenAsCoordinateGroups)
{
  OdSmartPtr<OdMemoryStream> out = memoryStream();
  OdDxfGroupWriter writer(out, OdDxf::kAscii);
  writer.setLineEnd(OdDxf::kLf);
  // The code goes up by 10 from one coordinate to the next: 10, 20, 30 for three and 1011, 1021
  // for two.
  writer.writePoint(10, OdGePoint3d(1, 2, 3));
  writer.writePoint(1011, OdGePoint2d(4, 5));
  writer.writeEof();
  EXPECT_EQ(out->data(), " 10\n1.0\n 20\n2.0\n 30\n3.0\n1011\n4.0\n1021\n5.0\n  0\nEOF\n");
  // Coordinates count one by one, and so does the end group: 3 + 2 + 1 = 6.
  EXPECT_EQ(writer.groupCount(), 6u);
}

// Groups of every kind, with the edges of their ranges, read back equal
// from every format.
TEST(DxfGroupWriter, EveryKindOfGroupReadsBackFromEveryFormat)
{
  // The bytes 0 to 254, which make 255 of them: the longest chunk that the binary formats accept.
  OdBinaryData allBytes;
  for (int i = 0; i < 255; ++i)
    allBytes.append(OdUInt8(i));
  // The length 19 given with the text of line ends keeps the nul and the three letters after it,
  // where a plain literal would end. The list holds values that every format can take, and 0 EOF
  // has to stay last, since the reader stops there.
  const Groups groups = {
    text(0, L"SECTION"), text(1, L""), text(1, L"  blanks  "), text(1, L"back\\slash \\P mtext"),
    OdDxfGroup::text(1, OdString(std::wstring(L"line\nbreak\r\nand\0nul", 19))), text(2, L"\\U+0041 literally"), text(8, L"ASCII only"),
    OdDxfGroup::handle(5, 0), OdDxfGroup::handle(330, 0xFFFFFFFFFFFFFFFFULL), text(999, L"comment"),
    real(10, -0.0), real(20, 5e-324), real(30, 1.7976931348623157e308), real(50, 359.99999999999994),
    integer(62, -32768), integer(62, 32767), integer(280, -32768), integer(290, 0), integer(290, 255),
    integer(90, -2147483647 - 1), integer(90, 2147483647), integer(160, std::numeric_limits<OdInt64>::min()),
    integer(160, std::numeric_limits<OdInt64>::max()), integer(1071, -1), OdDxfGroup::binary(310, allBytes),
    OdDxfGroup::binary(1004, OdBinaryData()), text(1000, L"xdata"), real(1040, 0.1), integer(1070, 7),
    text(0, L"EOF")};
  struct Case
  {
    const char* name;
    OdDxf::StreamFormat format;
    const wchar_t* version;
    OdDxf::LineEnd lineEnd;
  } cases[] = {
    {"ascii lf", OdDxf::kAscii, L"", OdDxf::kLf},
    {"ascii crlf", OdDxf::kAscii, L"AC1015", OdDxf::kCrLf},
    {"ascii utf-8", OdDxf::kAscii, L"AC1032", OdDxf::kLf},
    {"binary", OdDxf::kBinary, L"AC1018", OdDxf::kLf},
    {"binary, 1-byte codes", OdDxf::kBinary, L"AC1009", OdDxf::kLf},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const std::string file = writeAll(groups, c.format, OdString(c.version), c.lineEnd);
    OdDxfGroupReader reader(file);
    // The list has no $ACADVER group from which the reader could learn the version, so the caller
    // passes it on.
    if (*c.version)
      reader.setVersion(OdString(c.version));
    // The AC1009 case asks the writer for kBinary but gets one-byte codes through its version, and
    // the reader reports that layout as kBinaryR12.
    EXPECT_EQ(reader.format(), std::wstring(c.version) == L"AC1009" ? OdDxf::kBinaryR12 : c.format);
    Groups back;
    ASSERT_NO_THROW(back = readAll(reader));
    // a text file spells the line feeds "^J" and reads them back as line feeds
    EXPECT_EQ(back, groups);
  }
}
} // namespace
