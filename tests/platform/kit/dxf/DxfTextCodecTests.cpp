// Text encoding of DXF files: code pages through the character mapper,
// UTF-8, the \U+ and \M+ escapes, and readers and writers that switch
// encoding at the header.
#include "DxfTestSupport.h"

using namespace dxftest;

namespace
{
// Checks how OdDxfTextCodec turns the bytes of a file into text and back, first alone and then
// inside readers and writers. Tables of byte and text pairs are run through decode and encode of a
// codec set up here, with caret codes switched on separately. Escapes tie the two directions
// together: what an encoding cannot hold is written as \U+XXXX and has to decode to the same text.
// The last tests use whole files, where the header groups or calls of the program change the
// encoding on the way.
OdDxfTextCodec codec(bool utf8, OdCodePageId codePage)
{
  OdDxfTextCodec c;
  c.setUtf8(utf8);
  c.setCodePage(codePage);
  return c;
}

// One pair: bytes is the form in the file, text the characters in memory. A code page is given for
// UTF-8 cases too, since bytes that are not valid UTF-8 are read in it.
struct TextCase
{
  const char* name;
  bool utf8;
  OdCodePageId codePage;
  std::string bytes;
  std::wstring text;
};

// The tests that convert through code pages use this fixture, which loads the tables before a test
// and drops them after it. The test of versions and names converts nothing and is a plain TEST; it
// needs another suite name, as googletest does not allow TEST and TEST_F in one suite.
typedef WithCodePageTables DxfTextCodecTest;

// Texts whose bytes are the one form the encoding writes.
TEST_F(DxfTextCodecTest, EncodesAndDecodesBothWays)
{
  // In code page 932 the bytes 0x83 0x5C are one character, U+30BD, although the second equals a
  // backslash; a scan byte by byte would find "\U+0041" there and read an A. A text that itself
  // holds "\U+0041" gets its backslash escaped, giving "\U+005CU+0041", and decoding does not look
  // at the result again. U+1F600 is one wchar_t here but two escapes in a code page, its
  // surrogates D83D and DE00.
  const TextCase cases[] = {
    {"1252 euro sign", false, CP_ANSI_1252, "\x80 5", L"\x20AC 5"},
    {"1252 umlauts", false, CP_ANSI_1252, "\xC4\xDC\xD6", L"\x00C4\x00DC\x00D6"},
    {"1251 cyrillic", false, CP_ANSI_1251, "\xC6", L"\x0416"},
    {"932 double-byte", false, CP_ANSI_932, "\x93\xFA\x96\x7B\x8C\xEA", L"\x65E5\x672C\x8A9E"},
    {"932 single-byte katakana", false, CP_ANSI_932, "\xB1", L"\xFF71"},
    {"932 trail byte 0x5C is no backslash", false, CP_ANSI_932, "\x83\x5CU+0041", L"\x30BDU+0041"},
    {"936", false, CP_ANSI_936, "\xD6\xD0", L"\x4E2D"},
    {"949", false, CP_ANSI_949, "\xC7\xD1", L"\xD55C"},
    {"950", false, CP_ANSI_950, "\xA4\xA4", L"\x4E2D"},
    {"\\U+4E2D where the code page lacks it", false, CP_ANSI_1252, "\\U+4E2D", L"\x4E2D"},
    {"932 holds it", false, CP_ANSI_932, "\x92\x86", L"\x4E2D"},
    {"utf-8 holds it", true, CP_ANSI_1252, "\xE4\xB8\xAD", L"\x4E2D"},
    {"beyond U+FFFF in a code page", false, CP_ANSI_1252, "\\U+D83D\\U+DE00", L"\x1F600"},
    {"beyond U+FFFF in utf-8", true, CP_ANSI_1252, "\xF0\x9F\x98\x80", L"\x1F600"},
    {"lone surrogate", true, CP_ANSI_1252, "\\U+D800x", L"\xD800x"},
    {"line ends and nul", false, CP_ANSI_1252, "a\\U+000Db\\U+000Ac\\U+0000", std::wstring(L"a\rb\nc\0", 6)},
    {"line ends in utf-8", true, CP_ANSI_1252, "\\U+000D\\U+000A", L"\r\n"},
    {"backslash that would read as an escape", false, CP_ANSI_1252, "\\U+005CU+0041 \\U+005CM+18140", L"\\U+0041 \\M+18140"},
    {"plain backslashes", true, CP_ANSI_1252, "\\P\\U+12 \\M+9 \\", L"\\P\\U+12 \\M+9 \\"},
  };
  for (const TextCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    const OdDxfTextCodec k = codec(c.utf8, c.codePage);
    EXPECT_EQ(k.decode(c.bytes).str(), c.text);
    EXPECT_EQ(k.encode(OdString(c.text)), c.bytes);
  }
}

// Forms that only reading meets.
TEST_F(DxfTextCodecTest, DecodesWhatOtherWritersWrite)
{
  // Encoding is not checked, because these texts would be written in another form: \U+00FC in a
  // UTF-8 file as two plain bytes. In "\M+18141" the digit 1 chooses the Japanese code page and
  // 8141 is the double-byte character. One bad sequence sends the whole text to the code page, so
  // ED A0 80, a surrogate in UTF-8, gives three characters of 1252. A lead byte without a valid
  // trail byte becomes U+FFFD and leaves the next byte alone.
  const TextCase cases[] = {
    {"lower-case hex digits", false, CP_ANSI_1252, "\\U+4e2d", L"\x4E2D"},
    {"escape in utf-8 text", true, CP_ANSI_1252, "\\U+00FC", L"\x00FC"},
    {"multibyte escape, Japanese", false, CP_ANSI_1252, "\\M+18141", L"\x3001"},
    {"multibyte escape, Simplified Chinese", true, CP_ANSI_1252, "\\M+5D6D0", L"\x4E2D"},
    {"multibyte escape of no character stays text", false, CP_ANSI_1252, "\\M+1FFFF", L"\\M+1FFFF"},
    {"invalid utf-8 is read in the code page", true, CP_ANSI_1252, "\xC4 \xE4\xB8", L"\x00C4 \x00E4\x00B8"},
    {"overlong utf-8", true, CP_ANSI_1252, "\xC0\xAF", L"\x00C0\x00AF"},
    {"utf-8 surrogate", true, CP_ANSI_1252, "\xED\xA0\x80", L"\x00ED\x00A0\x20AC"},
    {"undefined byte", false, CP_ANSI_1252, "\x81", L"\xFFFD"},
    {"lead byte at the end", false, CP_ANSI_932, "a\x93", L"a\xFFFD"},
    {"lead byte before an ASCII byte", false, CP_ANSI_932, "\x93 x", L"\xFFFD x"},
    {"high surrogate then no low one", false, CP_ANSI_1252, "\\U+D83D\\U+0041", L"\xD83D" L"A"},
  };
  for (const TextCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(codec(c.utf8, c.codePage).decode(c.bytes).str(), c.text);
  }
}

// Control characters in a text (of a binary file, or set by a program) are
// written to text files as they spell them, "^J" a line feed; they read back
// as the characters, so that a text holds the same from either kind of file.
TEST_F(DxfTextCodecTest, ControlCharactersAreCaretCodesInTextFiles)
{
  // A caret code is the control character plus 0x40: a line feed, 0x0A, is "^J" (0x4A), and code
  // 30 is "^^" (0x5E). Lower-case letters, "^@", "^?", digits and a blank after the caret make no
  // code and stay text.
  const TextCase cases[] = {
    {"a line feed", false, CP_ANSI_1252, "a^Jb", L"a\nb"},
    {"in utf-8", true, CP_ANSI_1252, "a^Jb", L"a\nb"},
    {"a carriage return", false, CP_ANSI_1252, "^M^J", L"\r\n"},
    {"a tab and code 1", false, CP_ANSI_1252, "a^Ib^A", L"a\tb\x0001"},
    {"code 31", false, CP_ANSI_1252, "^_", L"\x001F"},
    {"beside characters the code page lacks", false, CP_ANSI_1252, "\\U+039B^J\xC4", L"\x039B\n\x00C4"},
    {"only line feeds", true, CP_ANSI_1252, "^J^J", L"\n\n"},
    {"a caret and a blank, as stacked fractions write them", false, CP_ANSI_1252, "\\S1^ 2;", L"\\S1^ 2;"},
    {"a caret before what makes no code", false, CP_ANSI_1252, "2^3 ^a ^@ ^? ^", L"2^3 ^a ^@ ^? ^"},
    {"code 30 is two carets", false, CP_ANSI_1252, "^^", L"\x001E"},
    {"932 trail byte 0x5E is no caret", false, CP_ANSI_932, "\x83\x5E" "A", L"\x30BF" L"A"},
  };
  for (const TextCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDxfTextCodec k = codec(c.utf8, c.codePage);
    // Off in a new codec; the checks of the binary form at the end of this test rely on that.
    k.setCaretControls(true);
    EXPECT_EQ(k.encode(OdString(c.text)), c.bytes);
    EXPECT_EQ(k.decode(c.bytes).str(), c.text);
  }
  // a caret of the text before a letter of a code is written as it is and
  // reads back as the control it spells, which then stays
  OdDxfTextCodec text = codec(false, CP_ANSI_1252);
  text.setCaretControls(true);
  EXPECT_EQ(text.encode(OdString(L"row^Jrow")), "row^Jrow");
  EXPECT_EQ(text.decode(text.encode(OdString(L"row^Jrow"))).str(), L"row\nrow");
  EXPECT_EQ(text.encode(OdString(L"row\nrow")), "row^Jrow");
  // but a caret before what the writer itself escapes or writes as a caret
  // code is escaped, so that the two do not read back as one code
  const TextCase escapedCarets[] = {
    {"before a character the code page lacks", false, CP_ANSI_1252, "\\U+005E\\U+FFFD", L"^\xFFFD"},
    {"before a line feed", false, CP_ANSI_1252, "a\\U+005E^Jb", L"a^\nb"},
    {"before a control character", false, CP_ANSI_1252, "\\U+005E^A", L"^\x0001"},
    {"before a line feed in utf-8", true, CP_ANSI_1252, "\\U+005E^J", L"^\n"},
    {"before a text's own escape", false, CP_ANSI_1252, "\\U+005E\\U+005CU+0041", L"^\\U+0041"},
    {"before a character it holds", false, CP_ANSI_1252, "^\xC4^1", L"^\x00C4^1"},
  };
  // Without the escape, a caret and a line feed would come out as "^^J", which reads as code 30
  // and a J. A caret before "\U+FFFD" would likewise join the backslash as "^\", code 28. Before a
  // character that is written as a plain byte the caret can stay.
  for (const TextCase& c : escapedCarets)
  {
    SCOPED_TRACE(c.name);
    OdDxfTextCodec k = codec(c.utf8, c.codePage);
    k.setCaretControls(true);
    EXPECT_EQ(k.encode(OdString(c.text)), c.bytes);
    EXPECT_EQ(k.decode(k.encode(OdString(c.text))).str(), c.text);
  }
  // binary files hold the characters as they are, and a caret is a caret
  OdDxfTextCodec binary = codec(false, CP_ANSI_1252);
  EXPECT_EQ(binary.decode(std::string("a^Jb\tc")).str(), L"a^Jb\tc");
  EXPECT_EQ(binary.encode(OdString(L"a^Jb\tc")), "a^Jb\tc");
  // Without caret codes a line feed is still escaped, while the tab above passes as it is.
  EXPECT_EQ(binary.encode(OdString(L"a\nb")), "a\\U+000Ab");
}

TEST_F(DxfTextCodecTest, CharactersTheCodePageCannotHoldAreEscaped)
{
  const OdDxfTextCodec k = codec(false, CP_ANSI_1252);
  // Escaping works character by character: the euro sign and U+00FF keep their single bytes on
  // either side of the Greek letter.
  EXPECT_EQ(k.encode(OdString(L"\x20AC\x039B\x00FF")), "\x80\\U+039B\xFF");
  EXPECT_EQ(codec(false, CP_ANSI_1251).encode(OdString(L"\x00C4")), "\\U+00C4");
  EXPECT_EQ(codec(false, CP_ANSI_932).encode(OdString(L"\x00C4\x65E5")), "\\U+00C4\x93\xFA");
}

TEST(DxfTextCodec, VersionsAndCodePageNamesChooseTheEncoding)
{
  struct Version
  {
    const wchar_t* text;
    // Zero stands for a text that is no version: it takes upper-case AC and four digits, though
    // blanks around them are ignored. UTF-8 starts at 1021.
    int number;
    bool utf8; // after setVersion on a codec that was not UTF-8
  } versions[] = {
    {L"AC1009", 1009, false}, {L"AC1018", 1018, false}, {L"AC1021", 1021, true},
    {L"AC1032", 1032, true},  {L"AC10", 0, false},      {L"ac1021", 0, false},
    {L" AC1021 ", 1021, true},   {L"", 0, false},
  };
  for (const Version& v : versions)
  {
    SCOPED_TRACE(OdString(v.text).toUtf8());
    EXPECT_EQ(OdDxfTextCodec::versionNumber(OdString(v.text)), v.number);
    OdDxfTextCodec k;
    EXPECT_EQ(k.setVersion(OdString(v.text)), v.number != 0);
    EXPECT_EQ(k.isUtf8(), v.utf8);
  }
  OdDxfTextCodec k;
  k.setUtf8(true);
  // A refused version changes nothing, so a codec already set to UTF-8 stays there.
  EXPECT_FALSE(k.setVersion(OdString(L"AC2.10")));
  EXPECT_TRUE(k.isUtf8()); // kept

  struct Page
  {
    const wchar_t* name;
    bool known;
    OdCodePageId id;
  } pages[] = {
    {L"ANSI_1252", true, CP_ANSI_1252}, {L"ansi_932", true, CP_ANSI_932}, {L"dos932", true, CP_DOS932},
    {L"DOS850", true, CP_DOS850},       {L"UTF-8", false, CP_ANSI_1251}, {L"", false, CP_ANSI_1251},
  };
  for (const Page& p : pages)
  {
    SCOPED_TRACE(OdString(p.name).toUtf8());
    OdDxfTextCodec c;
    // Set first, so that a refused name can be seen to leave the page alone. Known names match in
    // either case, and "UTF-8" is not among them.
    c.setCodePage(CP_ANSI_1251);
    EXPECT_EQ(c.setCodePage(OdString(p.name)), p.known);
    EXPECT_EQ(c.codePage(), p.id);
  }
}

// --- whole files ------------------------------------------------------------

std::string header(const char* version, const char* codePage)
{
  // Ends right after 0 TEXT, so the caller goes on with the text group. These are ten groups,
  // indices 0 to 9.
  return std::string("  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n") + version + "\n  9\n$DWGCODEPAGE\n  3\n" +
         codePage + "\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n  0\nTEXT\n";
}

TEST_F(DxfTextCodecTest, FilesAreReadAndWrittenInTheEncodingTheirHeaderNames)
{
  // The last case names ANSI_932 but version AC1027: from AC1021 on the version decides, and E4 B8
  // AD is read as the single UTF-8 character U+4E2D.
  struct Case
  {
    const char* name;
    std::string file;
    std::wstring text;
  } cases[] = {
    {"ANSI_1252", header("AC1015", "ANSI_1252") + "  1\n\x80\\U+4E2D\n  0\nENDSEC\n  0\nEOF\n", L"\x20AC\x4E2D"},
    {"ANSI_932", header("AC1015", "ANSI_932") + "  1\n\x93\xFA\x96\x7B\x83\x5C\n  0\nENDSEC\n  0\nEOF\n",
     L"\x65E5\x672C\x30BD"},
    {"ANSI_932 names in lower case", header("AC1012", "dos932") + "  1\n\x92\x86\n  0\nENDSEC\n  0\nEOF\n", L"\x4E2D"},
    {"UTF-8 from AC1021 on", header("AC1027", "ANSI_932") + "  1\n\xE4\xB8\xAD\xE2\x82\xAC\n  0\nENDSEC\n  0\nEOF\n",
     L"\x4E2D\x20AC"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    const Groups groups = readAll(c.file);
    ASSERT_EQ(groups.size(), 13u);
    // Index 10 is the group after the ten of the header; with ENDSEC and EOF behind it the file
    // has 13.
    EXPECT_EQ(groups[10].getString().str(), c.text);
    // The writer follows the same header, so the file comes out as it went in.
    EXPECT_EQ(writeAll(groups, OdDxf::kAscii), c.file);
    const std::string binary = writeAll(groups, OdDxf::kBinary);
    EXPECT_EQ(readAll(binary), groups);
  }
}

TEST_F(DxfTextCodecTest, CallersCanSetTheEncodingThemselves)
{
  const std::string file = "  1\n\x93\xFA\n  1\n\x93\xFA\n  0\nEOF\n";
  OdDxfGroupReader reader(file);
  OdDxfGroup g;
  ASSERT_TRUE(reader.next(g));
  EXPECT_EQ(g.getString().str(), L"\x201C\x00FA"); // ANSI_1252 until told otherwise
  // Takes hold from the next group on. The same two bytes, first read as two characters of 1252,
  // are now one character of 932.
  EXPECT_TRUE(reader.setCodePage(OdString(L"ANSI_932")));
  ASSERT_TRUE(reader.next(g));
  EXPECT_EQ(g.getString().str(), L"\x65E5");

  OdSmartPtr<OdMemoryStream> out = memoryStream();
  OdDxfGroupWriter writer(out, OdDxf::kAscii, OdString(L"AC1015"));
  writer.setLineEnd(OdDxf::kLf);
  writer.setCodePage(CP_ANSI_932);
  writer.write(g);
  // Switches the writer to UTF-8 between two groups, so the same group comes out first as 93 FA
  // and then as E6 97 A5.
  writer.setVersion(OdString(L"AC1024"));
  writer.write(g);
  EXPECT_EQ(out->data(), "  1\n\x93\xFA\n  1\n\xE6\x97\xA5\n");
}
} // namespace
