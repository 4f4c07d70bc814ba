// Line type files: definitions read with their dashes and text elements,
// malformed lines refused with their line number, shape elements drawn from
// shape files found through the host,
// and loading into a drawing's line type table with its duplicate modes.
#include "TablesTestUtil.h"

#include <kit/DbLinetypeFile.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace
{
// Checks line type definitions from text to drawing. The first half parses strings held in memory
// and looks at the definitions, or at the error and the line it names; the second half loads
// definitions into a new drawing's line type table and looks at the records and the report.
// Parsing stops at a malformed line with an exception, while loading refuses single definitions,
// lists them with code and reason, and goes on with the rest. Styles and shape files named by an
// element are looked up at loading, so a definition can parse well and still be refused there.
// Tests that need a file write it to the temporary folder and remove it at their end.
const double kPi = 3.14159265358979323846;
// The text is handed to parse directly, so this name serves for the error messages, where the
// refusal tests look for it.
const OdString kPath(L"test.lin");

// A malformed text leaves through here as an OdError, so callers get either all the definitions or
// none.
OdArray<OdDbLinetypeDefinition> parsed(const std::string& text)
{
  OdArray<OdDbLinetypeDefinition> definitions;
  OdDbLinetypeFile::parse(text, kPath, definitions);
  return definitions;
}

// Dashes are signed: positive is drawn, negative is a gap and zero is a dot.
struct GoodCase
{
  const char* name;
  std::string text;
  const char* ltName;
  const char* description;
  std::vector<double> dashes;
};

class GoodLinetypeFile : public ::testing::TestWithParam<GoodCase>
{
};

TEST_P(GoodLinetypeFile, GivesTheNameDescriptionAndDashes)
{
  const GoodCase& c = GetParam();
  const OdArray<OdDbLinetypeDefinition> definitions = parsed(c.text);
  ASSERT_EQ(definitions.size(), 1u);
  EXPECT_EQ(narrow(definitions[0].name), c.ltName);
  EXPECT_EQ(narrow(definitions[0].description), c.description);
  ASSERT_EQ(definitions[0].dashes.size(), c.dashes.size());
  // The pattern length adds absolute values, so A,.5,-.25 is 0.75 long and not 0.25.
  double length = 0.0;
  for (size_t i = 0; i < c.dashes.size(); ++i)
  {
    EXPECT_DOUBLE_EQ(definitions[0].dashes[i].length, c.dashes[i]) << "dash " << i;
    length += std::fabs(c.dashes[i]);
  }
  EXPECT_DOUBLE_EQ(definitions[0].patternLength(), length);
  EXPECT_TRUE(definitions[0].refusal.isEmpty());
}

// The cases fix what the parser forgives: comments, blank lines, spaces around names and numbers,
// a carriage return, a byte order mark and a small letter a. Only the first comma of a header
// divides, so "*B,a, b, c" has the description "a, b, c". Twelve dashes is the most allowed. The
// case names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, GoodLinetypeFile,
    ::testing::Values(
        GoodCase{"Simple", "*DASHED,Dashed __ __\nA,.5,-.25\n", "DASHED", "Dashed __ __", {0.5, -0.25}},
        GoodCase{"CommentsBlankLinesAndSpaces", ";; a comment\n\n  *CENTER , Center  \n A, 1.25 , -.25, .25,-.25 \r\n",
                 "CENTER", "Center", {1.25, -0.25, 0.25, -0.25}},
        GoodCase{"WithoutDescription", "*DOT\nA,0,-.2\n", "DOT", "", {0.0, -0.2}},
        GoodCase{"ByteOrderMark", "\xEF\xBB\xBF*X,x\na,1,-1\n", "X", "x", {1.0, -1.0}},
        GoodCase{"TwelveDashes", "*D12,d\nA,1,-1,1,-1,1,-1,1,-1,1,-1,1,-1\n", "D12", "d",
                 {1, -1, 1, -1, 1, -1, 1, -1, 1, -1, 1, -1}},
        GoodCase{"DescriptionWithCommas", "*B,a, b, c\nA,2,-1\n", "B", "a, b, c", {2.0, -1.0}}),
    [](const ::testing::TestParamInfo<GoodCase>& info) { return std::string(info.param.name); });

TEST(LinetypeFile, TextElementsBelongToTheDashBeforeThem)
{
  // A comma inside quotes does not divide, so the text is "G,A". The bracket is no dash of its
  // own: .5, -.2, the element and -.25 make three dashes, with the element stored on the one at
  // index 1.
  const OdArray<OdDbLinetypeDefinition> definitions =
      parsed("*GAS,Gas\nA,.5,-.2,[\"G,A\",STANDARD,S=.1,A=90,X=-0.1,Y=-.05],-.25\n"
             "*UP,Up\nA,1,-.5,[\"U\",Notes,u=30]\n");
  ASSERT_EQ(definitions.size(), 2u);
  ASSERT_EQ(definitions[0].dashes.size(), 3u);
  const OdDbLinetypeDefinition::Dash& gap = definitions[0].dashes[1];
  EXPECT_DOUBLE_EQ(gap.length, -0.2);
  EXPECT_TRUE(gap.hasText);
  EXPECT_EQ(narrow(gap.text), "G,A");
  EXPECT_EQ(narrow(gap.styleName), "STANDARD");
  EXPECT_DOUBLE_EQ(gap.scale, 0.1);
  // Angles are given in degrees and kept in radians, so A=90 becomes half of pi and u=30 a sixth
  // of it. The small u shows that the letter's case does not matter.
  EXPECT_NEAR(gap.rotation, kPi / 2.0, 1e-12);
  EXPECT_TRUE(gap.absoluteRotation);
  EXPECT_FALSE(gap.upright);
  EXPECT_DOUBLE_EQ(gap.offset.x, -0.1);
  EXPECT_DOUBLE_EQ(gap.offset.y, -0.05);
  EXPECT_FALSE(definitions[0].dashes[0].hasText);
  EXPECT_FALSE(definitions[0].dashes[2].hasText);
  const OdDbLinetypeDefinition::Dash& up = definitions[1].dashes[1];
  EXPECT_NEAR(up.rotation, kPi / 6.0, 1e-12);
  EXPECT_FALSE(up.absoluteRotation);
  EXPECT_TRUE(up.upright) << "U= is a relative rotation kept readable";
  // This element has no S=, so the scale falls back to 1.
  EXPECT_DOUBLE_EQ(up.scale, 1.0);
}

// The line counts from 1 and includes comments and blank lines, as an editor would show it.
struct BadCase
{
  const char* name;
  std::string text;
  int line;
  const char* what; // part of the message
};

class BadLinetypeFile : public ::testing::TestWithParam<BadCase>
{
};

TEST_P(BadLinetypeFile, IsRefusedNamingTheFileAndLine)
{
  const BadCase& c = GetParam();
  try
  {
    parsed(c.text);
    // Reached only when parsing did not throw; a text that is wrongly accepted must not pass
    // silently.
    FAIL() << "no error";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
    const std::string message = narrow(e.description());
    EXPECT_NE(message.find("\"test.lin\", line " + std::to_string(c.line) + ":"), std::string::npos) << message;
    EXPECT_NE(message.find(c.what), std::string::npos) << message;
  }
}

// A header without its pattern is blamed on the header's own line, even when the next header or
// the end of the text reveals it: in LastHeaderWithoutPattern the blank line counts and the answer
// is 4. Faults inside a pattern name the pattern's line. An empty place between two commas is an
// error and not a zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLinetypeFile,
    ::testing::Values(
        BadCase{"PatternBeforeHeader", ";;\nA,1,-1\n", 2, "without a line type header"},
        BadCase{"HeaderWithoutName", "*,nothing\nA,1\n", 1, "without a name"},
        BadCase{"HeaderWithoutPattern", "*A,a\n*B,b\nA,1,-1\n", 1, "without its pattern line"},
        BadCase{"LastHeaderWithoutPattern", "*A,a\nA,1,-1\n\n*B,b\n", 4, "without its pattern line"},
        BadCase{"NoAlignment", "*A,a\n1,-1\n", 2, "alignment A"},
        BadCase{"NotANumber", "*A,a\nA,1,-x\n", 2, "\"-x\" is not a number"},
        BadCase{"EmptyDash", "*A,a\nA,1,,-1\n", 2, "is not a number"},
        BadCase{"NoDashes", "*A,a\nA\n", 2, "without dashes"},
        BadCase{"ThirteenDashes", "*A,a\nA,1,-1,1,-1,1,-1,1,-1,1,-1,1,-1,1\n", 2, "more than 12"},
        BadCase{"ElementFirst", "*A,a\nA,[\"T\",STANDARD],1\n", 2, "must follow a dash"},
        BadCase{"UnclosedBracket", "*A,a\nA,1,[\"T\",STANDARD,-1\n", 2, "unclosed"},
        BadCase{"UnknownTransform", "*A,a\nA,1,[\"T\",STANDARD,Q=1],-1\n", 2, "\"Q=1\""},
        BadCase{"TransformNotANumber", "*A,a\nA,1,[\"T\",STANDARD,S=big],-1\n", 2, "\"S=big\""},
        BadCase{"TextWithoutStyle", "*A,a\nA,1,[\"T\"],-1\n", 2, "needs a text or shape"}),
    [](const ::testing::TestParamInfo<BadCase>& info) { return std::string(info.param.name); });

TEST(LinetypeFile, ShapeElementsAreReadWithTheirShapeAndFile)
{
  // A comment may stand between a header and its pattern. The shape file need not exist here,
  // because parsing only records the names.
  const OdArray<OdDbLinetypeDefinition> definitions =
      parsed("*FENCE,Fence\n;;\nA,.25,-.1,[CIRC1,shapes.shx,x=-.1,s=.1],-.1,1\n*PLAIN,p\nA,1,-1\n");
  ASSERT_EQ(definitions.size(), 2u);
  EXPECT_TRUE(definitions[0].refusal.isEmpty());
  const OdDbLinetypeDefinition::Dash& dash = definitions[0].dashes[1];
  EXPECT_TRUE(dash.hasShape);
  EXPECT_FALSE(dash.hasText);
  EXPECT_EQ(narrow(dash.shapeName), "CIRC1");
  EXPECT_EQ(narrow(dash.shapeFile), "shapes.shx");
  EXPECT_DOUBLE_EQ(dash.scale, 0.1);
  EXPECT_DOUBLE_EQ(dash.offset.x, -0.1);
  // An empty file name after the comma is an error of the text itself, so the whole parse throws.
  EXPECT_THROW(parsed("*A,a\nA,1,[CIRC1,],-1\n"), OdError);
}

// ---------------------------------------------------------------------------
// Loading into a drawing

class LinetypeLoading : public ::testing::Test
{
protected:
  // The five definitions are chosen for how they load. DASHED and DASHED2 share a beginning for
  // the wildcard, and GAS uses a style each new drawing has. NOTES names a style the drawing lacks
  // and FENCE a shape file that is not found, so loading everything gives three loaded and two
  // refused.
  void SetUp() override
  {
    db = newDrawing();
    definitions = parsed("*DASHED,Dashed\nA,.5,-.25\n*DASHED2,Half\nA,.25,-.125\n"
                         "*GAS,Gas\nA,.5,-.2,[\"GAS\",STANDARD,S=.1,R=10,X=-.1,Y=-.05],-.25\n"
                         "*NOTES,Notes\nA,.5,-.2,[\"N\",NOTES],-.2\n"
                         "*FENCE,Fence\nA,.25,[CIRC1,shapes.shx],-.1\n");
  }

  // The table is opened anew on each call, so the answer reflects the latest load. A name that is
  // not there gives a null pointer, which the tests use as proof of absence.
  OdDbLinetypeTableRecordPtr record(const wchar_t* name)
  {
    OdDbLinetypeTablePtr table = OdDbLinetypeTable::cast(db->getLinetypeTableId().openObject());
    return table->getAt(OdString(name), OdDb::kForRead);
  }

  OdDbDatabasePtr db;
  OdArray<OdDbLinetypeDefinition> definitions;
};

TEST_F(LinetypeLoading, PutsTheMatchingDefinitionsIntoTheTable)
{
  OdDbLinetypeFile::Report report;
  // The wildcard ignores case: "dashed*" takes DASHED and DASHED2 and leaves GAS out of the table.
  OdDbLinetypeFile::load(db.get(), definitions, OdString(L"dashed*"), OdDb::kDltNotApplicable, report);
  ASSERT_EQ(report.loaded.size(), 2u);
  EXPECT_TRUE(report.refused.isEmpty());
  OdDbLinetypeTableRecordPtr dashed = record(L"DASHED");
  ASSERT_FALSE(dashed.isNull());
  EXPECT_EQ(narrow(dashed->comments()), "Dashed");
  ASSERT_EQ(dashed->numDashes(), 2);
  EXPECT_DOUBLE_EQ(dashed->dashLengthAt(0), 0.5);
  EXPECT_DOUBLE_EQ(dashed->dashLengthAt(1), -0.25);
  EXPECT_DOUBLE_EQ(dashed->patternLength(), 0.75);
  EXPECT_TRUE(record(L"GAS").isNull());
}

TEST_F(LinetypeLoading, TextElementsTakeTheirStyleFromTheDrawing)
{
  OdDbLinetypeFile::Report report;
  OdDbLinetypeFile::load(db.get(), definitions, OdString(L"*"), OdDb::kDltNotApplicable, report);
  EXPECT_EQ(report.loaded.size(), 3u);
  // The refused names, codes and reasons run in parallel, one index for each definition, in the
  // order of the file. The size is asserted first because the lines below index into them.
  ASSERT_EQ(report.refused.size(), 2u);
  EXPECT_EQ(narrow(report.refused[0]), "NOTES");
  EXPECT_NE(narrow(report.reasons[0]).find("\"NOTES\""), std::string::npos);
  EXPECT_EQ(report.codes[0], eKeyNotFound);
  EXPECT_EQ(narrow(report.refused[1]), "FENCE");  // no shapes.shx to be found
  EXPECT_EQ(report.codes[1], eKeyNotFound);
  EXPECT_NE(narrow(report.reasons[1]).find("\"shapes.shx\""), std::string::npos);
  EXPECT_TRUE(record(L"NOTES").isNull());
  EXPECT_TRUE(record(L"FENCE").isNull());

  OdDbLinetypeTableRecordPtr gas = record(L"GAS");
  ASSERT_FALSE(gas.isNull());
  EXPECT_EQ(narrow(gas->textAt(1)), "GAS");
  // The file says STANDARD and the drawing's record is named Standard; the style is found without
  // regard to case.
  EXPECT_EQ(gas->shapeStyleAt(1), db->getTextStyleStandardId());
  EXPECT_DOUBLE_EQ(gas->shapeScaleAt(1), 0.1);
  // R=10 is in degrees in the file and in radians in the record.
  EXPECT_NEAR(gas->shapeRotationAt(1), 10.0 * kPi / 180.0, 1e-12);
  EXPECT_DOUBLE_EQ(gas->shapeOffsetAt(1).x, -0.1);
  // The first dash of GAS carries no element, so its style is null.
  EXPECT_TRUE(gas->shapeStyleAt(0).isNull());
}

TEST_F(LinetypeLoading, DuplicatesAreRefusedKeptOrReplacedByTheMode)
{
  // The same name with another description and other dashes, so that the record tells which
  // definition won.
  const OdArray<OdDbLinetypeDefinition> changed = parsed("*DASHED,Changed\nA,2,-1\n");
  OdDbLinetypeFile::Report first;
  OdDbLinetypeFile::load(db.get(), definitions, OdString(L"DASHED"), OdDb::kDltNotApplicable, first);
  ASSERT_EQ(first.loaded.size(), 1u);

  // A report for each load keeps the counts of the three modes apart.
  OdDbLinetypeFile::Report refused, kept, replaced;
  OdDbLinetypeFile::load(db.get(), changed, OdString(L"DASHED"), OdDb::kDltNotApplicable, refused);
  EXPECT_EQ(refused.refused.size(), 1u);
  // Ignoring a duplicate is neither a load nor a refusal: the name goes to the kept list and the
  // old description stays. Replacing counts as loaded and changes description and dashes.
  OdDbLinetypeFile::load(db.get(), changed, OdString(L"DASHED"), OdDb::kDltIgnore, kept);
  EXPECT_EQ(kept.kept.size(), 1u);
  EXPECT_EQ(narrow(record(L"DASHED")->comments()), "Dashed");
  OdDbLinetypeFile::load(db.get(), changed, OdString(L"DASHED"), OdDb::kDltReplace, replaced);
  EXPECT_EQ(replaced.loaded.size(), 1u);
  EXPECT_EQ(narrow(record(L"DASHED")->comments()), "Changed");
  EXPECT_DOUBLE_EQ(record(L"DASHED")->dashLengthAt(0), 2.0);
}

TEST_F(LinetypeLoading, TheDatabaseLoadsFromAFileAndReportsWhatFails)
{
  const std::string path = testing::TempDir() + "/kit_linetypes.lin";
  {
    // Binary mode writes the line ends as they stand. The inner block ends with the file closed,
    // so the text is on disk before the database reads it.
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    const std::string text = "*DASHED,Dashed\nA,.5,-.25\n*FENCE,Fence\nA,.25,[CIRC1,shapes.shx],-.1\n";
    std::fwrite(text.data(), 1, text.size(), f);
    std::fclose(f);
  }
  const OdString file = OdString::fromUtf8(path);
  // This call has no report, so a failure comes out as an exception. Passing without one is part
  // of the check.
  db->loadLineTypeFile(OdString(L"dashed"), file);
  EXPECT_FALSE(record(L"DASHED").isNull());

  struct Failure
  {
    const wchar_t* name;
    OdString file;
    OdResult code;
  };
  // The first case depends on the load above: DASHED is now in the table, and without a mode a
  // duplicate is refused. FENCE and NONE share a code for different reasons, a shape file that is
  // not found and a name the file does not define.
  const Failure failures[] = {
      {L"DASHED", file, eDuplicateRecordName},
      {L"FENCE", file, eKeyNotFound},
      {L"NONE", file, eKeyNotFound},
      {L"DASHED", OdString::fromUtf8(path + ".missing"), eFileNotFound},
  };
  // The try is inside the loop, so one case does not keep the others from running.
  for (const Failure& f : failures)
    try
    {
      db->loadLineTypeFile(OdString(f.name), f.file);
      ADD_FAILURE() << "no error for " << narrow(OdString(f.name));
    }
    catch (const OdError& e)
    {
      EXPECT_EQ(e.code(), f.code) << narrow(OdString(f.name)) << ": " << narrow(e.description());
    }
  // The very load that failed as a duplicate must now return quietly, since an exception would
  // fail the test.
  db->loadLineTypeFile(OdString(L"DASHED"), file, OdDb::kDltIgnore);
  std::remove(path.c_str());
}

// A compiled shape file of the shapes BOX (number 3) and TICK (number 9).
void writeShapeFile(const std::string& path)
{
  std::string bytes = "own shapes 1.0\r\n\x1a";
  // Writes a number as two bytes, low byte first, whatever the byte order of the machine: 9
  // becomes 09 00.
  auto word = [&](int value) { bytes += char(value & 0xFF), bytes += char(value >> 8); };
  // The lengths are given because the data holds zero bytes. Without one, a string would end at
  // the first zero, and TICK would be 4 bytes in place of 7.
  const std::vector<std::pair<int, std::string>> shapes = {
      {0, std::string("ours\0\x08\x02\x00\x00", 8)}, {3, std::string("BOX\0\x10\x14\x18\x1c\0", 9)},
      {9, std::string("TICK\0\x12\0", 7)}};
  word(3), word(9), word(3);
  // The numbers and sizes of all shapes come before any data, and the data follows in the same
  // order. With sizes 8, 9 and 7, TICK begins 17 bytes into the data.
  for (const auto& shape : shapes)
    word(shape.first), word(int(shape.second.size()));
  for (const auto& shape : shapes)
    bytes += shape.second;
  std::FILE* f = std::fopen(path.c_str(), "wb");
  ASSERT_NE(f, nullptr);
  std::fwrite(bytes.data(), 1, bytes.size(), f);
  std::fclose(f);
}

// A shape element takes its shape's number and a shape-file style of its
// file, made once; a shape the file lacks refuses the line type.
TEST_F(LinetypeLoading, ShapeElementsTakeTheirShapeFromTheShapeFile)
{
  const std::string path = testing::TempDir() + "kit_linetype_shapes.shx";
  writeShapeFile(path);
  // FENCE asks for TICK and BOXES for box, which must match BOX in spite of its case. LOST asks
  // for a shape the file lacks, so two are loaded and one is refused.
  const OdArray<OdDbLinetypeDefinition> fence =
      parsed("*FENCE,Fence\nA,.25,[TICK," + path + ",s=.2],-.1\n*BOXES,Boxes\nA,.5,[box," + path +
             "],-.2\n*LOST,Lost\nA,.5,[CIRC1," + path + "],-.2\n");
  OdDbLinetypeFile::Report report;
  OdDbLinetypeFile::load(db.get(), fence, OdString(L"*"), OdDb::kDltNotApplicable, report);
  EXPECT_EQ(report.loaded.size(), 2u);
  ASSERT_EQ(report.refused.size(), 1u);
  EXPECT_EQ(report.codes[0], eKeyNotFound);
  EXPECT_NE(narrow(report.reasons[0]).find("\"CIRC1\""), std::string::npos) << narrow(report.reasons[0]);

  OdDbLinetypeTableRecordPtr ticks = record(L"FENCE");
  OdDbLinetypeTableRecordPtr boxes = record(L"BOXES");
  ASSERT_FALSE(ticks.isNull());
  ASSERT_FALSE(boxes.isNull());
  // The records keep the numbers from the file, 9 for TICK and 3 for BOX, and not the shape names.
  EXPECT_EQ(ticks->shapeNumberAt(0), 9);
  EXPECT_EQ(boxes->shapeNumberAt(0), 3);
  EXPECT_DOUBLE_EQ(ticks->shapeScaleAt(0), 0.2);
  // Both line types use the same file, so the second must reuse the style made for the first.
  EXPECT_EQ(ticks->shapeStyleAt(0), boxes->shapeStyleAt(0));
  OdDbTextStyleTableRecordPtr style = ticks->shapeStyleAt(0).safeOpenObject();
  EXPECT_TRUE(style->isShapeFile());
  // The style keeps the full path as its file but only the last part of it as its name.
  EXPECT_EQ(narrow(style->fileName()), path);
  EXPECT_EQ(narrow(style->getName()), "kit_linetype_shapes.shx");
  std::remove(path.c_str());
}

// The files the program ships read without error and hold the line types
// every drawing is expected to find.
TEST(ShippedLinetypeFiles, HoldTheStandardLineTypesInBothUnits)
{
  for (const char* file : {"ombrel.lin", "ombreliso.lin"})
  {
    OdArray<OdDbLinetypeDefinition> definitions;
    // The folder comes from a string macro that the build has to define.
    const OdString path = OdString::fromUtf8(std::string(OMBREL_DEFAULT_FILES_SOURCE) + "/Linestyles/" + file);
    // Reading a file reports by result code. The assertion ends the test here, since everything
    // below needs the definitions.
    ASSERT_EQ(OdDbLinetypeFile::read(path, definitions), eOk) << file;
    std::vector<std::string> names;
    for (const OdDbLinetypeDefinition& d : definitions)
    {
      names.push_back(narrow(d.name));
      EXPECT_TRUE(d.refusal.isEmpty()) << file << " " << narrow(d.name);
      // A pattern whose length is zero has nothing to repeat along a line.
      EXPECT_GT(d.patternLength(), 0.0) << file << " " << narrow(d.name);
    }
    // Eight names with three endings make 24 to look for in each file, such as DASHED, DASHED2 and
    // DASHEDX2.
    for (const char* base : {"DASHED", "HIDDEN", "CENTER", "PHANTOM", "DOT", "DASHDOT", "BORDER", "DIVIDE"})
      for (const char* suffix : {"", "2", "X2"})
      {
        const std::string name = std::string(base) + suffix;
        EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << file << " lacks " << name;
      }
    EXPECT_NE(std::find(names.begin(), names.end(), "GAS_LINE"), names.end()) << file;
    // Each file gets a drawing of its own, because both hold the same names and the second load
    // would otherwise be refused as duplicates. Equal counts at the end mean that every definition
    // found the styles and shapes it names.
    OdDbDatabasePtr db = newDrawing();
    OdDbLinetypeFile::Report report;
    OdDbLinetypeFile::load(db.get(), definitions, OdString(L"*"), OdDb::kDltNotApplicable, report);
    EXPECT_EQ(report.loaded.size(), definitions.size()) << file;
  }
}
} // namespace
