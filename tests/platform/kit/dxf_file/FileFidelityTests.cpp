// What a drawing read and written keeps: handles, the groups of kept data
// (no growth from one round trip to the next), texts, header variables and
// names; what damaged input becomes; what the converter counts.
#include "DxfFileTestSupport.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLine.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>

#include <algorithm>
#include <cstdio>

using namespace dxffile;

namespace
{
// Initialising this namespace-scope pointer is what makes the call run, before main starts the
// tests. GoogleTest takes ownership of the environment, so nothing here may delete it.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new KitEnvironment);

// One APPID table with handle 9 holding the record APP with handle 12. Extended data in the cases
// below opens with 1001 APP and so refers to this record, and the recovery test looks up handle 12
// by name.
const char kAppIds[] = "  0\nTABLE\n  2\nAPPID\n  5\n9\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
                       "  0\nAPPID\n  5\n12\n330\n9\n100\nAcDbSymbolTableRecord\n100\nAcDbRegAppTableRecord\n"
                       "  2\nAPP\n 70\n0\n  0\nENDTAB\n";

// A drawing of the version from its parts (each a run of groups); the root
// dictionary C opens the objects, its entries in dictionaryEntries.
std::string drawing(const std::string& version, const std::string& header, const std::string& tables,
                    const std::string& entities, const std::string& dictionaryEntries = "",
                    const std::string& objects = "")
{
  return "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\n" + version + "\n" + header +
         "  9\n$HANDSEED\n  5\n100\n  0\nENDSEC\n"
         "  0\nSECTION\n  2\nTABLES\n" + tables + "  0\nENDSEC\n"
         "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n"
         "  0\nSECTION\n  2\nOBJECTS\n  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n" +
         dictionaryEntries + objects + "  0\nENDSEC\n  0\nEOF\n";
}

// The groups of the object with the handle in DXF bytes (from its type to the next object).
std::vector<OdDxfGroup> objectGroups(const std::string& bytes, const std::string& handle)
{
  // The handle is compared as text, so callers give it as the file spells it: upper case
  // hexadecimal without leading zeros, such as 3F.
  const std::vector<OdDxfGroup> all = groupsOf(bytes);
  for (size_t i = 0; i + 1 < all.size(); ++i)
  {
    // A match needs the handle in the group right after the type, under code 5, or 105 as
    // dimension styles have it. The loop stops one short of the end so that i + 1 can be read,
    // which also covers an empty list.
    if (all[i].code() != 0 || (all[i + 1].code() != 5 && all[i + 1].code() != 105) ||
        all[i + 1].getString().toUtf8() != handle)
      continue;
    // The scan starts after the type group, because that group has code 0 itself and would end the
    // run at once.
    size_t end = i + 1;
    while (end < all.size() && all[end].code() != 0)
      ++end;
    return std::vector<OdDxfGroup>(all.begin() + long(i), all.begin() + long(end));
  }
  // An empty result means no object has the handle. Callers check for it before they index element
  // 0.
  return {};
}

// The value of the group as a file spells it.
std::string textOf(const OdDxfGroup& g)
{
  // The expected strings in the tests are written in this spelling, so a change here changes what
  // they must say.
  switch (g.storage())
  {
  case OdDxfGroup::kText: return g.getString().toUtf8();
  case OdDxfGroup::kInteger: return std::to_string(g.getInt64());
  case OdDxfGroup::kReal:
  {
    // With %g a real loses its trailing zeros and keeps six significant digits: 1.0 becomes "1",
    // which is why the tests expect "10=1" and not "10=1.0".
    char text[32];
    std::snprintf(text, sizeof text, "%g", g.getDouble());
    return text;
  }
  default: return g.toString().toUtf8();
  }
}

// "code=value" of each group from the first of the code on, up to the end
// (or count of them).
std::vector<std::string> groupTexts(const std::vector<OdDxfGroup>& groups, int fromCode, size_t count = 1000)
{
  std::vector<std::string> out;
  bool on = false;
  for (const OdDxfGroup& g : groups)
  {
    // Once the code has been seen the switch stays on, so later groups are taken whatever their
    // code. For the xrecord 60 with 5, 330, 100, 280, 1 and 70, starting from 1 skips the handle,
    // owner and subclass groups and gives "1=kept", "70=7".
    on = on || g.code() == fromCode;
    if (on && out.size() < count)
      out.push_back(std::to_string(g.code()) + "=" + textOf(g));
  }
  return out;
}

std::string valueOf(const std::vector<OdDxfGroup>& groups, int code)
{
  // The first group of the code wins, so asking a LINE for 10 gives the x of its start point. A
  // missing group gives "(none)", which keeps it apart from a group that is present with an empty
  // text; the text style test relies on that difference.
  for (const OdDxfGroup& g : groups)
    if (g.code() == code)
      return textOf(g);
  return "(none)";
}

// The groups after "9 NAME" in the header, up to the next variable.
std::vector<std::string> headerVariable(const std::string& bytes, const std::string& name)
{
  const std::vector<OdDxfGroup> all = groupsOf(bytes);
  std::vector<std::string> out;
  for (size_t i = 0; i < all.size(); ++i)
  {
    // Both the code and the name have to match, since code 9 introduces every header variable and
    // only the name tells them apart.
    if (all[i].code() != 9 || all[i].getString().toUtf8() != name)
      continue;
    // The run ends at the next variable (9) or at the end of the section (0). The result is empty
    // both for a variable that is absent and for one that has no groups.
    for (size_t k = i + 1; k < all.size() && all[k].code() != 9 && all[k].code() != 0; ++k)
      out.push_back(std::to_string(all[k].code()) + "=" + textOf(all[k]));
    break;
  }
  return out;
}

OdDbDatabasePtr recover(const std::string& bytes, OdDbAuditInfo& audit)
{
  // Passing an audit object is what selects recovery in these tests; plain reading passes none.
  // The caller owns the object and can look at its counts afterwards.
  audit.setFixErrors(true);
  return readDrawing(bytes, &audit, OdString(L"damaged.dxf"));
}

// --- handles ---

const char kR12WithHandles[] =
  "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$HANDLING\n 70\n1\n  9\n$HANDSEED\n  5\n100\n"
  "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n"
  "  0\nTABLE\n  2\nLAYER\n  5\n2\n 70\n1\n  0\nLAYER\n  5\n2A\n  2\nWALLS\n 70\n0\n 62\n1\n  6\nCONTINUOUS\n"
  "  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n"
  "  0\nLINE\n  5\n3F\n  8\nWALLS\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n"
  "  0\nCIRCLE\n  5\n4E\n  8\nWALLS\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n2.0\n"
  "  0\nENDSEC\n  0\nEOF\n";

// A layer pointing at a plot style (placeholder F) and a material (40).
std::string layerWithPlotStyleAndMaterial()
{
  // The layer 2A refers to the placeholder by 390 and to the material by 347. Both objects are
  // also entries of the root dictionary C, which is their owner by 330, so the references lead to
  // objects the drawing really holds.
  return drawing("AC1015", "",
                 "  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
                 "  0\nLAYER\n  5\n2A\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
                 "  2\nWALLS\n 70\n0\n 62\n1\n  6\nContinuous\n370\n-3\n390\nF\n347\n40\n  0\nENDTAB\n",
                 "  0\nLINE\n  5\n3F\n100\nAcDbEntity\n  8\nWALLS\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                 " 11\n1.0\n 21\n1.0\n 31\n0.0\n",
                 "  3\nPLACEHOLDER\n350\nF\n  3\nMATERIAL\n350\n40\n",
                 "  0\nACDBPLACEHOLDER\n  5\nF\n330\nC\n"
                 "  0\nMATERIAL\n  5\n40\n330\nC\n100\nAcDbMaterial\n  1\nBrick\n");
}

TEST(DxfFileFidelity, EntitiesAndRecordsKeepTheirHandlesInEveryVersion)
{
  const struct
  {
    const char* name;
    std::string bytes;
    std::vector<std::pair<std::string, std::string>> objects; // handle, type
  } drawings[] = {
    {"R12 with handles", kR12WithHandles, {{"2A", "LAYER"}, {"3F", "LINE"}, {"4E", "CIRCLE"}}},
    {"2000", layerWithPlotStyleAndMaterial(), {{"2A", "LAYER"}, {"3F", "LINE"}, {"F", "ACDBPLACEHOLDER"}, {"40", "MATERIAL"}}},
  };
  // One database is written in all these versions in ascending order, so a write that changed
  // handles in memory would show up in the versions after it, not just in its own.
  const OdDb::DwgVersion versions[] = {OdDb::vAC09, OdDb::vAC14, OdDb::vAC15, OdDb::vAC18, OdDb::vAC21, OdDb::vAC32};
  for (const auto& d : drawings)
  {
    OdDbDatabasePtr db = readDrawing(d.bytes);
    for (OdDb::DwgVersion version : versions)
    {
      const std::string written = writeDrawing(db, version);
      for (const auto& object : d.objects)
      {
        if (version <= OdDb::vAC12 && object.second != "LINE" && object.second != "CIRCLE" && object.second != "LAYER")
          continue; // (release 12 files hold no objects)
        const std::vector<OdDxfGroup> groups = objectGroups(written, object.first);
        ASSERT_FALSE(groups.empty()) << d.name << " as " << int(version) << ": no object " << object.first;
        // The type is compared as well, since finding the handle is not enough: it could have been
        // given to some other object.
        EXPECT_EQ(groups[0].getString().toUtf8(), object.second) << d.name << " as " << int(version);
      }
      // what a record points at keeps its handle too
      // (release 14 layers have no plot style: no group of it, not even a null one)
      if (version == OdDb::vAC14)
        EXPECT_EQ(valueOf(objectGroups(written, "2A"), 390), "(none)") << d.name;
      // The count of four picks the drawing with the plot style and the material; the R12 drawing
      // lists three objects. Adding a fourth object to that list would send it through these
      // checks too.
      if (version >= OdDb::vAC15 && d.objects.size() == 4)
      {
        const std::vector<OdDxfGroup> layer = objectGroups(written, "2A");
        EXPECT_EQ(valueOf(layer, 390), "F") << int(version);
        if (version >= OdDb::vAC21)
          EXPECT_EQ(valueOf(layer, 347), "40") << int(version);
      }
      // and the file reads back to the same handles
      OdDbDatabasePtr again = readDrawing(written);
      // The handles are hexadecimal text, so they are parsed with base 16: "3F" becomes 63. In the
      // release 12 pass this covers the line and the layer, while the circle is covered by the
      // check of the written groups above.
      for (const auto& object : d.objects)
        if (version > OdDb::vAC12 || object.second == "LINE" || object.second == "LAYER")
          EXPECT_FALSE(again->getOdDbObjectId(OdDbHandle(std::stoull(object.first, nullptr, 16))).isNull())
              << d.name << " as " << int(version) << ": " << object.first;
    }
  }
}

TEST(DxfFileFidelity, RecoveryGivesNewHandlesOnlyToObjectsWithoutOneOrWithARepeatedOne)
{
  // Two lines share handle 3F and start at x 0 and x 5, a third line has no handle and starts at x
  // 7, and the circle 4E is undisturbed. The different x values tell which line ended up with
  // which handle.
  const std::string bytes =
    drawing("AC1015", "", kAppIds,
            "  0\nLINE\n  5\n3F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
            " 11\n1.0\n 21\n1.0\n 31\n0.0\n"
            "  0\nLINE\n  5\n3F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n5.0\n 20\n0.0\n 30\n0.0\n"
            " 11\n6.0\n 21\n1.0\n 31\n0.0\n"
            "  0\nLINE\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n7.0\n 20\n0.0\n 30\n0.0\n"
            " 11\n8.0\n 21\n1.0\n 31\n0.0\n"
            "  0\nCIRCLE\n  5\n4E\n100\nAcDbEntity\n  8\n0\n100\nAcDbCircle\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
            " 40\n2.0\n");
  OdDbAuditInfo audit;
  OdDbDatabasePtr db = recover(bytes, audit);
  const std::string written = writeDrawing(db, OdDb::vAC15);
  // the first of the repeated handle and the single ones stay
  EXPECT_EQ(valueOf(objectGroups(written, "3F"), 10), "0");
  // The emptiness test comes first because element 0 of an empty list must not be read; a lost
  // circle then fails the comparison instead of crashing the test.
  EXPECT_EQ(objectGroups(written, "4E").empty() ? "" : objectGroups(written, "4E")[0].getString().toUtf8(), "CIRCLE");
  EXPECT_EQ(valueOf(objectGroups(written, "12"), 2), "APP");
  // All three lines must still be there, which shows that the repeated and the missing handle led
  // to new handles and not to dropped entities.
  int lines = 0;
  const std::vector<OdDxfGroup> all = groupsOf(written);
  for (const OdDxfGroup& g : all)
    lines += g.code() == 0 && g.getString() == L"LINE" ? 1 : 0;
  EXPECT_EQ(lines, 3);
}

// --- no growth ---

TEST(DxfFileFidelity, ASecondRoundTripWritesTheSameGroupsAsTheFirst)
{
  const struct
  {
    const char* name;
    std::string bytes;
    std::string handle;    // the object whose groups are compared with the input's
    // Starting at a given code leaves out what comes ahead of the kept data, such as owner and
    // subclass groups, so the comparison with the input looks at the kept groups alone.
    int fromCode;          // from its first group of the code on
  } cases[] = {
    {"groups of another application in an xrecord",
     drawing("AC1018", "", kAppIds, "", "  3\nSCHEMA\n350\n60\n",
             "  0\nXRECORD\n  5\n60\n330\nC\n100\nAcDbXrecord\n280\n1\n  1\nThumbnail_Schema\n"
             "102\n{ATTRRECORD\n  2\nLegacy\n280\n1\n291\n1\n102\nATTRRECORD}\n"
             "102\n{ATTRRECORD\n  2\nIndexable\n280\n1\n291\n1\n102\nATTRRECORD}\n"
             "  2\nThumbnail_Data\n280\n15\n 91\n0\n"),
     "60", 1},
    {"a y and z of extended data without their x",
     drawing("AC1015", "", kAppIds,
             "  0\nLINE\n  5\n3F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
             " 11\n1.0\n 21\n1.0\n 31\n0.0\n1001\nAPP\n1010\n1.0\n1020\n2.0\n1030\n3.0\n1021\n4.0\n1031\n5.0\n"),
     "3F", 1001},
    {"a z of extended data alone",
     drawing("AC1015", "", kAppIds,
             "  0\nLINE\n  5\n3F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
             " 11\n1.0\n 21\n1.0\n 31\n0.0\n1001\nAPP\n1000\nx\n1032\n6.0\n1040\n7.0\n"),
     "3F", 1001},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = readDrawing(c.bytes);
    // Writing in the version the drawing came in keeps a conversion between versions from causing
    // differences of its own.
    const std::string first = writeDrawing(db, db->originalFileVersion());
    OdDbDatabasePtr again = readDrawing(first);
    const std::string second = writeDrawing(again, again->originalFileVersion());
    // Comparing the two written files catches growth between trips. It would miss a group lost or
    // doubled on the first trip and stable from then on, so the groups of the object are also
    // compared with those of the input.
    EXPECT_TRUE(sameGroups(first, second));
    const std::vector<std::string> read = groupTexts(objectGroups(c.bytes, c.handle), c.fromCode);
    EXPECT_EQ(groupTexts(objectGroups(first, c.handle), c.fromCode), read);
    EXPECT_EQ(groupTexts(objectGroups(second, c.handle), c.fromCode), read);
  }
}

// --- texts ---

TEST(DxfFileFidelity, ALineFeedOfABinaryFileIsWrittenToTextAsCaretJAndReadBackAsALineFeed)
{
  // The text "placeholder" is just a value to replace: each case sets its own string on the entity
  // 3F before writing.
  const std::string bytes = drawing(
    "AC1015", "", kAppIds,
    "  0\nTEXT\n  5\n3F\n100\nAcDbEntity\n  8\n0\n100\nAcDbText\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 40\n1.0\n"
    "  1\nplaceholder\n100\nAcDbText\n");
  const struct
  {
    const char* name;
    const wchar_t* text;
    const char* written;
  } cases[] = {
    {"one line feed", L"one\ntwo", "one^Jtwo"},
    {"line feeds at both ends", L"\nmid\n", "^Jmid^J"},
    {"two line feeds", L"a\n\nb", "a^J^Jb"},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = readDrawing(bytes);
    OdDbTextPtr text = OdDbText::cast(db->getOdDbObjectId(OdDbHandle(0x3F)).openObject(OdDb::kForWrite));
    ASSERT_FALSE(text.isNull());
    text->setTextString(OdString(c.text));
    // Letting go of the pointer closes the text, which was open for writing, before the drawing is
    // written.
    text = nullptr;
    // a binary file of another program holds the line feed as it is
    std::string binary = writeDrawing(db, OdDb::vAC15, true);
    // The writer spells a line feed in a binary file as \U+000A, so the test builds that spelling
    // in order to find it in the bytes. The search can restart at the same position because the
    // replacement holds no line feed: "a\n\nb" takes two turns and then ends.
    std::string escaped = OdString(c.text).toUtf8();
    for (size_t at = escaped.find('\n'); at != std::string::npos; at = escaped.find('\n', at))
      escaped.replace(at, 1, "\\U+000A");
    // The closing zero byte is part of the search, so a longer string that merely starts the same
    // way does not match.
    const size_t at = binary.find(escaped + '\0');
    ASSERT_NE(at, std::string::npos);
    // Strings in a binary file end at a zero byte and carry no length, so the bytes can shrink
    // without any other change. For "one\ntwo" 13 bytes become 7.
    binary.replace(at, escaped.size(), OdString(c.text).toUtf8());
    OdDbDatabasePtr fromBinary = readDrawing(binary);
    OdDbTextPtr read = OdDbText::cast(fromBinary->getOdDbObjectId(OdDbHandle(0x3F)).openObject());
    ASSERT_FALSE(read.isNull());
    EXPECT_EQ(std::wstring(read->textString().c_str()), std::wstring(c.text));
    read = nullptr;
    const std::string ascii = writeDrawing(fromBinary, OdDb::vAC15);
    // The text must fill a whole line, so it is anchored by a line feed before it and a line end
    // after it. Both line endings are accepted: first a carriage return is tried, then a bare line
    // feed.
    const size_t line = ascii.find(std::string("\n") + c.written + "\r");
    EXPECT_NE(line == std::string::npos ? ascii.find(std::string("\n") + c.written + "\n") : line, std::string::npos);
    // the text file gives the same text as the binary one
    EXPECT_EQ(valueOf(objectGroups(ascii, "3F"), 1), OdString(c.text).toUtf8());
  }
}

// --- header variables and names ---

TEST(DxfFileFidelity, HeaderVariablesKeepTheDrawingsValuesAndSpelling)
{
  const struct
  {
    const char* name;
    std::string version;
    std::string header;
    std::string variable;
    // The expected groups include the code, so a value written under another code fails as well,
    // for example 70=105 where 90=105 is wanted.
    std::vector<std::string> written;
  } cases[] = {
    {"maintenance version", "AC1032", "  9\n$ACADMAINTVER\n 90\n105\n", "$ACADMAINTVER", {"90=105"}},
    {"maintenance version of 2000", "AC1015", "  9\n$ACADMAINTVER\n 70\n20\n", "$ACADMAINTVER", {"70=20"}},
    {"code page of a 2000 drawing", "AC1015", "  9\n$DWGCODEPAGE\n  3\nANSI_1251\n", "$DWGCODEPAGE", {"3=ANSI_1251"}},
    {"code page of a 2007 drawing", "AC1021", "  9\n$DWGCODEPAGE\n  3\nANSI_1256\n", "$DWGCODEPAGE", {"3=ANSI_1256"}},
    {"line type in capitals", "AC1015", "  9\n$CELTYPE\n  6\nBYLAYER\n", "$CELTYPE", {"6=BYLAYER"}},
    {"line type by block", "AC1015", "  9\n$CELTYPE\n  6\nByBlock\n", "$CELTYPE", {"6=ByBlock"}},
    {"handles on, said by a number other than 1", "AC1012", "  9\n$HANDLING\n 70\n10241\n", "$HANDLING", {"70=10241"}},
    {"handles of release 14 without $HANDLING", "AC1014", "", "$HANDLING", {"70=1"}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    // The header part of the last case is empty, so there the variable in the output comes from
    // the writer and not from the input.
    OdDbDatabasePtr db = readDrawing(drawing(c.version, c.header, kAppIds, ""));
    const std::string first = writeDrawing(db, db->originalFileVersion());
    EXPECT_EQ(headerVariable(first, c.variable), c.written);
    // The second trip starts from the first output alone, so a value that survived only in the
    // memory of the first database would be lost here. The version is still taken from the first
    // database, because the one read in between is not kept.
    const std::string second = writeDrawing(readDrawing(first), db->originalFileVersion());
    EXPECT_EQ(headerVariable(second, c.variable), c.written);
  }
}

// The texts of an R12 file in a code page the caller gives, not the one the
// file names: its layer name reads in that code page, and the drawing
// written again names it and holds the same bytes.
TEST(DxfFileFidelity, AGivenCodePageReplacesTheOneAnOlderFileNames)
{
  const std::string layer = "\xd1\xeb\xee\xe9";  // "Слой" in ANSI_1251, "Ñëîé" in ANSI_1252
  // This drawing is built by hand and not by the helper above, because an R12 file here has
  // neither handles nor subclass markers nor an OBJECTS section.
  const std::string bytes = "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1009\n  9\n$DWGCODEPAGE\n  3\nANSI_1252\n"
                            "  0\nENDSEC\n  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n 70\n1\n"
                            "  0\nLAYER\n  2\n" + layer + "\n 70\n0\n 62\n1\n  6\nCONTINUOUS\n  0\nENDTAB\n"
                            "  0\nENDSEC\n  0\nEOF\n";
  const struct
  {
    const char* name;
    OdCodePageId given;
    const wchar_t* read;
    std::vector<std::string> written;
  } cases[] = {
    {"the file's own", CP_UNDEFINED, L"\u00d1\u00eb\u00ee\u00e9", {"3=ANSI_1252"}},
    {"given", CP_ANSI_1251, L"\u0421\u043b\u043e\u0439", {"3=ANSI_1251"}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    // The file is read directly into a new database because the code page the caller gives is the
    // last argument of this call. CP_UNDEFINED leaves the choice to the file.
    db->readFile(memoryStream(bytes), false, nullptr, OdString(), false, c.given);
    OdDbLayerTablePtr layers = db->getLayerTableId().safeOpenObject();
    // This is the check that tells the cases apart: the same four bytes make different names in
    // the two code pages, and the layer is found only under the right one.
    EXPECT_TRUE(layers->has(OdString(c.read)));
    const std::string written = writeDrawing(db, OdDb::vAC09);
    EXPECT_EQ(headerVariable(written, "$DWGCODEPAGE"), c.written);
    // The bytes come out unchanged only if reading and writing used the same code page. A name
    // read as Cyrillic and written in ANSI_1252 could not give D1 EB EE E9 again.
    EXPECT_NE(written.find(layer), std::string::npos);
  }
}

TEST(DxfFileFidelity, TextStylesOfShapeFilesKeepTheirEmptyNames)
{
  // Two of the three styles have an empty name and the flag 70 = 1, which marks a shape file. They
  // differ in handle and file name, so they must not be merged or renamed for having the same
  // name.
  const std::string styles =
    "  0\nTABLE\n  2\nSTYLE\n  5\n3\n330\n0\n100\nAcDbSymbolTable\n 70\n3\n"
    "  0\nSTYLE\n  5\n11\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\nStandard\n"
    " 70\n0\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n2.5\n  3\ntxt\n  4\n\n"
    "  0\nSTYLE\n  5\n279\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\n\n"
    " 70\n1\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n0.25\n  3\nltypeshp.shx\n  4\n\n"
    "  0\nSTYLE\n  5\n27A\n330\n3\n100\nAcDbSymbolTableRecord\n100\nAcDbTextStyleTableRecord\n  2\n\n"
    " 70\n1\n 40\n0.0\n 41\n1.0\n 50\n0.0\n 71\n0\n 42\n0.25\n  3\nsymbols.shx\n  4\n\n"
    "  0\nENDTAB\n";
  const std::string bytes = drawing("AC1015", "", std::string(kAppIds) + styles, "");
  for (bool recovering : {false, true})
  {
    SCOPED_TRACE(recovering ? "recovered" : "read");
    OdDbAuditInfo audit;
    OdDbDatabasePtr db = recovering ? recover(bytes, audit) : readDrawing(bytes);
    if (recovering)
    {
      // Empty names of shape file styles are not errors, so recovery followed by an audit must
      // leave the count at zero.
      db->auditDatabase(&audit);
      EXPECT_EQ(audit.numErrors(), 0);
    }
    const std::string written = writeDrawing(db, OdDb::vAC15);
    for (const char* handle : {"279", "27A"})
    {
      const std::vector<OdDxfGroup> style = objectGroups(written, handle);
      ASSERT_FALSE(style.empty()) << handle;
      // An empty string means the name group is present and blank; had the group been left out,
      // the value would be "(none)".
      EXPECT_EQ(valueOf(style, 2), "") << handle;
      EXPECT_EQ(valueOf(style, 70), "1") << handle;
    }
    EXPECT_EQ(valueOf(objectGroups(written, "11"), 2), "Standard");
  }
  // a style of fonts needs its name
  OdDbTextStyleTableRecordPtr fonts = OdDbTextStyleTableRecord::createObject();
  // This part needs a table opened for writing, so it reads the drawing afresh. The new record has
  // neither a name nor the shape file flag, and adding it has to throw.
  OdDbDatabasePtr db = readDrawing(bytes);
  OdDbTextStyleTablePtr table = db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite);
  EXPECT_THROW(table->add(fonts), OdError);
}

// --- damaged input ---

TEST(DxfFileFidelity, DamagedInputIsRepairedOrRefusedWithItsLine)
{
  const std::string tables = kAppIds;
  const std::string entities =
    "  0\nLINE\n  5\n3F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    " 11\n1.0\n 21\n1.0\n 31\n0.0\n";
  // The xrecord 60 hangs on the dictionary entry DATA; its groups 1 and 70 are the payload that is
  // looked for after recovery.
  const std::string objects = "  0\nSECTION\n  2\nOBJECTS\n"
                              "  0\nDICTIONARY\n  5\nC\n330\n0\n100\nAcDbDictionary\n  3\nDATA\n350\n60\n"
                              "  0\nXRECORD\n  5\n60\n330\nC\n100\nAcDbXrecord\n280\n1\n  1\nkept\n 70\n7\n"
                              "  0\nENDSEC\n";
  const std::string late = "  0\nSECTION\n  2\nTABLES\n" + tables + "  0\nENDSEC\n"
                           "  0\nSECTION\n  2\nENTITIES\n" + entities + "  0\nENDSEC\n" + objects +
                           "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\n100\n"
                           "  0\nENDSEC\n  0\nEOF\n";
  const struct
  {
    const char* name;
    std::string bytes;
    const char* refusal;       // what plain reading says (with the line), or null when it reads it
    const char* variable;      // a header variable to look at in what is written, or null
    std::vector<std::string> written; // its groups
  } cases[] = {
    {"a header after the objects", late, "line 97: the HEADER section follows", "$ACADVER", {"1=AC1015"}},
    {"a header point with a repeated 30", drawing("AC1015", "  9\n$INSBASE\n 10\n1.0\n 20\n2.0\n 30\n3.0\n 30\n4.0\n",
                                                  tables, entities),
     "line 17: a coordinate of $INSBASE", "$INSBASE", {"10=1", "20=2", "30=3"}},
    {"a header variable without its $", drawing("AC1015", "  9\nINSBASE\n 10\n1.0\n 20\n2.0\n 30\n3.0\n", tables,
                                                entities),
     "line 9: the header variable name \"INSBASE\"", "INSBASE", {}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    try
    {
      // The name given here has no file behind it; it is there so that the message can be checked
      // for it.
      readDrawing(c.bytes, nullptr, OdString(L"damaged.dxf"));
      EXPECT_EQ(c.refusal, nullptr) << "read without recovery";
    }
    catch (const OdError& e)
    {
      const std::string text = e.description().toUtf8();
      ASSERT_NE(c.refusal, nullptr) << text;
      EXPECT_NE(text.find("damaged.dxf"), std::string::npos) << text;
      EXPECT_NE(text.find(c.refusal), std::string::npos) << text;
    }
    OdDbAuditInfo audit;
    OdDbDatabasePtr db = recover(c.bytes, audit);
    const std::string written = writeDrawing(db, OdDb::vAC15);
    // The pointer is declared outside the assertion because the database is used again after it.
    // What recovery wrote must read without recovery and give the same groups when written once
    // more, so the repair is complete after one pass.
    OdDbDatabasePtr again;
    ASSERT_NO_THROW(again = readDrawing(written)) << written.substr(0, 2000);
    EXPECT_TRUE(sameGroups(written, writeDrawing(again, OdDb::vAC15)));
    // For the repeated 30 the expected z is 3, so the first value is kept and the 4 is dropped.
    // The empty list of the last case means the name without its $ must not be written.
    EXPECT_EQ(headerVariable(written, c.variable), c.written);
    if (std::string(c.variable) == "INSBASE") // read as the variable it names
      EXPECT_EQ(headerVariable(written, "$INSBASE"), (std::vector<std::string>{"10=1", "20=2", "30=3"}));
    EXPECT_GT(audit.numFixes(), 0);
    // the objects keep their data
    if (c.bytes == late)
    {
      const std::vector<std::string> data = {"1=kept", "70=7"};
      EXPECT_EQ(groupTexts(objectGroups(written, "60"), 1), data);
    }
  }
}

// --- the converter ---

TEST(DxfFileFidelity, TheConverterCountsWhatTheDatabaseHoldsHoweverLargeItsHandles)
{
  // The handle FFFFFFFFF0 is 2^40 - 16, or 1,099,511,627,760. Counting by trying each handle value
  // up to the seed would not finish in a usable time, so the count has to come from the objects
  // that exist.
  const std::string bytes =
    "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1015\n  9\n$HANDSEED\n  5\nFFFFFFFFFF\n  0\nENDSEC\n"
    "  0\nSECTION\n  2\nENTITIES\n"
    "  0\nLINE\n  5\nFFFFFFFFF0\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
    " 11\n1.0\n 21\n1.0\n 31\n0.0\n  0\nENDSEC\n  0\nEOF\n";
  const std::string in = tempDir() + "/far-handles.dxf", out = tempDir() + "/far-handles-out.dxf";
  writeBytes(in, bytes);
  std::string printed, err;
  // The paths are in single quotes because the command is one string, and a blank in a directory
  // name would otherwise split an argument.
  ASSERT_EQ(run("'" + std::string(OMBREL_STAGE_DIR) + "/bin/dxfconvert' '" + in + "' '" + out + "'", printed, err), 0)
      << err;
  OdDbDatabasePtr db = readDrawing(bytes);
  // The expected count comes from reading the same bytes in this process, so the number of objects
  // the library adds by itself need not be written here. The whole output is compared, down to the
  // line feed.
  EXPECT_EQ(printed, std::to_string(db->numObjects()) + " objects, 1 entities\n");
  EXPECT_FALSE(db->getOdDbObjectId(OdDbHandle(0xFFFFFFFFF0ull)).isNull());
}

// --- names and blocks that other programs cannot have ---

std::string block(const std::string& name, const std::string& handle, const std::string& entities)
{
  // The name goes into both group 2 and group 3, and the entities stand between BLOCK and ENDBLK,
  // which is what makes them the contents of the block. The handle belongs to the BLOCK entity.
  return "  0\nBLOCK\n  5\n" + handle + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockBegin\n  2\n" + name +
         "\n 70\n0\n 10\n0.0\n 20\n0.0\n 30\n0.0\n  3\n" + name + "\n" + entities +
         "  0\nENDBLK\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockEnd\n";
}

std::string insert(const std::string& handle, const std::string& name)
{
  // The block is referred to by name and not by handle, so a block can insert one that is defined
  // later in the file; the rings below need that.
  return "  0\nINSERT\n  5\n" + handle + "\n100\nAcDbEntity\n  8\n0\n100\nAcDbBlockReference\n  2\n" + name +
         "\n 10\n0.0\n 20\n0.0\n 30\n0.0\n";
}

// A drawing with blocks in a BLOCKS section between the tables and the entities.
std::string withBlocks(const std::string& blocks, const std::string& entities)
{
  std::string bytes = drawing("AC1015", "", kAppIds, entities);
  // The place is found by the exact start of the ENTITIES section, so the spelling here must stay
  // the same as in the drawing helper. If it were not found, the insert would throw.
  const size_t at = bytes.find("  0\nSECTION\n  2\nENTITIES\n");
  return bytes.insert(at, "  0\nSECTION\n  2\nBLOCKS\n" + blocks + "  0\nENDSEC\n");
}

TEST(DxfFileFidelity, ARecordNameTooLongIsRenamedByRecoveryAndTheDrawingOpens)
{
  // The layer and the line both use the 300-character name, so a rename has to be carried over to
  // the reference of the line as well.
  const std::string longName(300, 'L');
  const std::string bytes = drawing(
    "AC1015", "",
    std::string(kAppIds) + "  0\nTABLE\n  2\nLAYER\n  5\n2\n330\n0\n100\nAcDbSymbolTable\n 70\n1\n"
                           "  0\nLAYER\n  5\n2A\n330\n2\n100\nAcDbSymbolTableRecord\n100\nAcDbLayerTableRecord\n"
                           "  2\n" + longName + "\n 70\n0\n 62\n3\n  6\nContinuous\n  0\nENDTAB\n",
    "  0\nLINE\n  5\n3F\n100\nAcDbEntity\n  8\n" + longName +
      "\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n 11\n1.0\n 21\n1.0\n 31\n0.0\n");
  try
  {
    readDrawing(bytes, nullptr, OdString(L"long.dxf"));
    // A failure recorded this way does not end the test, so the recovery below is still tried.
    ADD_FAILURE() << "read without recovery";
  }
  catch (const OdError& e)
  {
    EXPECT_NE(e.description().toUtf8().find("long.dxf: line "), std::string::npos) << e.description().toUtf8();
  }
  OdDbAuditInfo audit;
  OdDbDatabasePtr db;
  ASSERT_NO_THROW(db = recover(bytes, audit));
  OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(db->getOdDbObjectId(OdDbHandle(0x2A)).openObject());
  ASSERT_FALSE(layer.isNull());
  const OdString name = layer->getName();
  EXPECT_TRUE(OdDbSymbolTableRecord::isValidName(name)) << name.toUtf8();
  // The new name must keep the start of the old one, and with it the link to what the user called
  // the layer; the colour 3 shows that the rest of the record survived too.
  EXPECT_EQ(name.left(10), OdString(L"LLLLLLLLLL"));
  EXPECT_EQ(layer->color().colorIndex(), 3);
  // the line stays on it, and the drawing writes and reads back
  OdDbEntityPtr line = OdDbEntity::cast(db->getOdDbObjectId(OdDbHandle(0x3F)).openObject());
  ASSERT_FALSE(line.isNull());
  // The line names its layer by text in the file. Equal ids show that it followed the renamed
  // record and did not fall back to another layer.
  EXPECT_EQ(line->layerId(), layer->objectId());
  EXPECT_NO_THROW(readDrawing(writeDrawing(db, OdDb::vAC15)));
}

TEST(DxfFileFidelity, TheAuditFindsAndBreaksEveryCycleOfBlocks)
{
  const struct
  {
    const char* name;
    std::string bytes;
    // The number counts rings, not blocks or references. A to B to C to A is one, and the
    // reference from C to D beside it adds nothing. A block inserted twice without a way back
    // gives zero.
    int cycles;
  } cases[] = {
    {"a block inserting itself", withBlocks(block("SELF", "20", insert("21", "SELF")), insert("50", "SELF")), 1},
    {"two blocks inserting each other",
     withBlocks(block("A", "20", insert("21", "B")) + block("B", "30", insert("31", "A")), insert("50", "A")), 1},
    {"three blocks in a ring and one beside it",
     withBlocks(block("A", "20", insert("21", "B")) + block("B", "30", insert("31", "C")) +
                  block("C", "40", insert("41", "A") + insert("42", "D")) + block("D", "60", ""),
                insert("50", "A") + insert("51", "D")),
     1},
    {"two rings", withBlocks(block("A", "20", insert("21", "A")) + block("B", "30", insert("31", "C")) +
                               block("C", "40", insert("41", "B")),
                             ""),
     2},
    {"no ring: a block inserted twice", withBlocks(block("A", "20", insert("21", "D") + insert("22", "D")) +
                                                     block("D", "30", ""),
                                                   insert("50", "A")),
     0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbDatabasePtr db;
    // Whether plain reading accepts a ring is left open here: if it refuses, recovery has to
    // deliver the database, and the message of the refusal is shown should that fail as well.
    try
    {
      db = readDrawing(c.bytes);
    }
    catch (const OdError& e)
    {
      OdDbAuditInfo audit;
      ASSERT_NO_THROW(db = recover(c.bytes, audit)) << e.description().toUtf8();
    }
    // The three audits work in order on one database. The first only counts and must leave the
    // rings in place, since the second has to find and break the same number; the third must then
    // find none.
    OdDbAuditInfo check;
    check.setFixErrors(false);
    db->auditDatabase(&check);
    EXPECT_EQ(check.numErrors(), c.cycles);
    OdDbAuditInfo fix;
    fix.setFixErrors(true);
    db->auditDatabase(&fix);
    EXPECT_EQ(fix.numFixes(), c.cycles);
    OdDbAuditInfo again;
    again.setFixErrors(false);
    db->auditDatabase(&again);
    EXPECT_EQ(again.numErrors(), 0);
    // every reference left can be measured and exploded
    OdDbBlockTableRecordPtr model = db->getModelSpaceId().openObject();
    // Measuring and exploding go down into the referenced blocks, so a ring left over could keep
    // them from ending. The drawing with two rings has nothing in model space, and the loop does
    // no work for it.
    for (OdDbBlockTableRecordIteratorPtr it = model->newIterator(); !it->done(); it->step())
    {
      OdDbBlockReferencePtr ref = OdDbBlockReference::cast(it->objectId().openObject());
      if (ref.isNull())
        continue;
      OdGeExtents3d extents;
      ref->getGeomExtents(extents);
      OdRxObjectPtrArray parts;
      ref->explode(parts);
    }
  }
}
// --- refusals ---

TEST(DxfFileFidelity, EveryRefusalNamesTheFileThePlaceAndWhatWasExpected)
{
  const std::string line = "  0\nLINE\n  5\n3F\n100\nAcDbEntity\n  8\n0\n100\nAcDbLine\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
                           " 11\n1.0\n 21\n1.0\n 31\n0.0\n";
  // the standard dictionaries named, the file cut short before them
  std::string cut = drawing("AC1015", "", kAppIds, line, "  3\nACAD_LAYOUT\n350\n1A\n  3\nACAD_GROUP\n350\n1B\n");
  // The cut falls at the closing ENDSEC and EOF, the only place where the two follow each other.
  // The file then stops after the entry for 1B, with neither the dictionaries 1A and 1B nor an end
  // mark.
  cut = cut.substr(0, cut.find("  0\nENDSEC\n  0\nEOF\n"));
  std::string binary = writeDrawing(readDrawing(drawing("AC1015", "", kAppIds, line)), OdDb::vAC15, true);
  const size_t lineAt = binary.find(std::string("LINE") + '\0');
  ASSERT_NE(lineAt, std::string::npos);
  // The zero byte that ends LINE is at offset 4, so the next group code takes offsets 5 and 6, low
  // byte first. Two bytes of 3F give 63 * 256 + 63 = 16191. The length stays the same, so nothing
  // else in the file moves.
  binary[lineAt + 5] = '\x3F'; // the code of the handle that follows: 16191, a code of no type
  binary[lineAt + 6] = '\x3F';
  const std::string notNumber = drawing("AC1015", "", kAppIds, "  0\nLINE\n 10\nnot a number\n");
  // The number is that of the value line, not of its code line: one more than the line feeds
  // before the text, here 56. The string needs its own variable because the case below keeps only
  // a pointer to its characters.
  const std::string notNumberLine =
    "damaged.dxf: line " +
    std::to_string(1 + std::count(notNumber.begin(), notNumber.begin() + notNumber.find("not a number"), '\n'));
  const struct
  {
    const char* name;
    std::string bytes;
    const char* place;
    // Checked apart from the place, so the wording between the two can change without breaking the
    // test.
    const char* expected; // what the message says was expected (or found)
    bool recovers;
  } cases[] = {
    {"cut short before the standard dictionaries", cut, "damaged.dxf: line ", "0 EOF", true},
    {"a code of no type in a binary file", binary, "damaged.dxf: byte offset ", "group code", true},
    {"a real that is no number", notNumber, notNumberLine.c_str(), "number", true},
    {"a table of no kind", drawing("AC1015", "", "  0\nTABLE\n  2\nNOSUCH\n  0\nENDTAB\n", ""),
     "damaged.dxf: line ", "NOSUCH", true},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    try
    {
      readDrawing(c.bytes, nullptr, OdString(L"damaged.dxf"));
      ADD_FAILURE() << "read without recovery";
    }
    catch (const OdError& e)
    {
      const std::string text = e.description().toUtf8();
      EXPECT_NE(text.find(c.place), std::string::npos) << text;
      EXPECT_NE(text.find(c.expected), std::string::npos) << text;
    }
    if (!c.recovers)
      continue;
    OdDbAuditInfo audit;
    OdDbDatabasePtr db;
    ASSERT_NO_THROW(db = recover(c.bytes, audit));
    // A recovered drawing must also be writable, and what it writes must read without recovery;
    // otherwise the damage would only have been moved into the new file.
    EXPECT_NO_THROW(readDrawing(writeDrawing(db, OdDb::vAC15)));
  }
}
} // namespace
