// Hatch patterns: the manager reads pattern files through the host's file
// finder, refuses malformed ones with the file and line, and hatches place
// the definition lines at their scale, angle and origin.
#include "support/Filing.h"

#include <kit/DbHatch.h>
#include <kit/OdError.h>

#include <cmath>

namespace
{
const double kPi = 3.14159265358979323846;

// The finder ignores the units it is given, so English and metric patterns can differ only because
// the manager asks for different file names.
OdHatchPatternManagerPtr testManager()
{
  OdHatchPatternManagerPtr m = OdHatchPatternManager::createObject();
  m->setFileFinder([](const OdString& name, OdDb::MeasurementValue) {
    return OdString::fromUtf8(std::string(HATCH_TEST_DATA) + "/" + name.toUtf8());
  });
  return m;
}

// The kit's manager replaced for one test.
struct WithTestManager : ::testing::Test
{
  // The replacement outlives the hatch that uses it, so TearDown has to take it out again or later
  // tests would read their patterns from the test data.
  void SetUp() override { odDbSetHatchPatternManager(testManager()); }
  void TearDown() override { odDbSetHatchPatternManager(nullptr); }
};

TEST(HatchPatternManager, ReadsThePredefinedFileOfTheUnitsWithSolidFirst)
{
  OdHatchPatternManagerPtr m = testManager();
  OdStringArray names;
  EXPECT_EQ(m->getPatternNames(OdHatchPatternKind::kPreDefined, OdDb::kEnglish, names), 3u);
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], OdString(L"SOLID"));
  EXPECT_EQ(names[1], OdString(L"STRIPES"));
  EXPECT_EQ(names[2], OdString(L"DASHGRID"));

  OdHatchPattern p;
  // The name is found although its case differs from the listed DASHGRID.
  ASSERT_EQ(m->retrievePattern(OdHatchPatternKind::kPreDefined, L"dashgrid", OdDb::kEnglish, p), eOk);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_NEAR(p[1].m_dLineAngle, kPi / 2, 1e-15);
  EXPECT_EQ(p[1].m_basePoint, OdGePoint2d(0.25, 0));
  // The offset is kept in the line's own axes: (0, 0.5) is across the line although the line
  // itself stands at 90 degrees. Turning it into drawing axes is left to the hatch.
  EXPECT_EQ(p[1].m_patternOffset, OdGeVector2d(0, 0.5));
  ASSERT_EQ(p[1].m_dashes.size(), 2u);
  EXPECT_EQ(p[1].m_dashes[1], -0.25);

  // metric drawings take the other file
  ASSERT_EQ(m->retrievePattern(OdHatchPatternKind::kPreDefined, L"STRIPES", OdDb::kMetric, p), eOk);
  // The metric file has its own spacing: 3.175 is an eighth of an inch in millimetres.
  EXPECT_EQ(p[0].m_patternOffset, OdGeVector2d(0, 3.175));
  ASSERT_EQ(m->retrievePattern(OdHatchPatternKind::kPreDefined, L"SOLID", OdDb::kMetric, p), eOk);
  // p still held STRIPES before this call, so an empty result shows that SOLID clears the caller's
  // pattern.
  EXPECT_TRUE(p.isEmpty());
}

TEST(HatchPatternManager, FindsACustomPatternByItsFileAndListsIt)
{
  OdHatchPatternManagerPtr m = testManager();
  OdStringArray names;
  // Custom patterns are not searched for in advance: the list stays empty until a retrieval has
  // read the pattern's file, and keeps the pattern from then on.
  EXPECT_EQ(m->getPatternNames(OdHatchPatternKind::kCustomDefined, OdDb::kEnglish, names), 0u);
  OdHatchPattern p;
  ASSERT_EQ(m->retrievePattern(OdHatchPatternKind::kCustomDefined, L"bricks", OdDb::kEnglish, p), eOk);
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[1].m_patternOffset, OdGeVector2d(6, 6));
  m->getPatternNames(OdHatchPatternKind::kCustomDefined, OdDb::kEnglish, names);
  ASSERT_EQ(names.size(), 1u);
  EXPECT_EQ(names[0], OdString(L"BRICKS"));
}

TEST(HatchPatternManager, ReportsMissingPatternsAndFiles)
{
  OdHatchPatternManagerPtr m = testManager();
  OdHatchPattern p;
  // The predefined file exists but lacks the name, hence a missing key. A custom pattern is looked
  // up in a file of its own name, so there the file is what is missing. User-defined patterns have
  // no file to read.
  EXPECT_EQ(m->retrievePattern(OdHatchPatternKind::kPreDefined, L"NOSUCH", OdDb::kEnglish, p), eKeyNotFound);
  EXPECT_EQ(m->retrievePattern(OdHatchPatternKind::kCustomDefined, L"nosuch", OdDb::kEnglish, p), eFileNotFound);
  EXPECT_EQ(m->retrievePattern(OdHatchPatternKind::kUserDefined, L"STRIPES", OdDb::kEnglish, p), eInvalidInput);
  // without a finder only SOLID is known
  OdHatchPatternManagerPtr bare = OdHatchPatternManager::createObject();
  bare->setFileFinder([](const OdString&, OdDb::MeasurementValue) { return OdString(); });
  EXPECT_EQ(bare->retrievePattern(OdHatchPatternKind::kPreDefined, L"STRIPES", OdDb::kEnglish, p), eFileNotFound);
  EXPECT_EQ(bare->retrievePattern(OdHatchPatternKind::kPreDefined, L"solid", OdDb::kEnglish, p), eOk);
}

struct MalformedCase
{
  // Serves as the pattern asked for, the file name without its extension and the name of the test
  // case.
  const char* name;
  int line;
  // A fragment of the expected message, not the whole text.
  const char* what;
};

class MalformedPatternFile : public ::testing::TestWithParam<MalformedCase>
{
};

TEST_P(MalformedPatternFile, RaisesAnErrorNamingTheFileAndLine)
{
  const MalformedCase& c = GetParam();
  OdHatchPatternManagerPtr m = testManager();
  OdHatchPattern p;
  try
  {
    // Malformed content raises an exception, while a missing file or pattern comes back as a
    // result code, so reaching the next line is already a failure.
    m->retrievePattern(OdHatchPatternKind::kCustomDefined, c.name, OdDb::kEnglish, p);
    ADD_FAILURE() << "no error";
  }
  catch (const OdError& e)
  {
    EXPECT_EQ(e.code(), eInvalidInput);
    const std::string msg = e.description().toUtf8();
    EXPECT_NE(msg.find(std::string(c.name) + ".pat\", line " + std::to_string(c.line)), std::string::npos) << msg;
    EXPECT_NE(msg.find(c.what), std::string::npos) << msg;
  }
  // nothing of the file was kept
  OdStringArray names;
  // Reading is all or nothing: lines parsed before the bad one must not leave a pattern in the
  // list.
  EXPECT_EQ(m->getPatternNames(OdHatchPatternKind::kCustomDefined, OdDb::kEnglish, names), 0u);
}

INSTANTIATE_TEST_SUITE_P(Files, MalformedPatternFile,
                         ::testing::Values(MalformedCase{"broken_value", 3, "not a number"},
                                           MalformedCase{"broken_short", 3, "fewer than five"},
                                           MalformedCase{"broken_order", 1, "before the first pattern header"},
                                           MalformedCase{"broken_empty", 1, "without lines"}),
                         [](const ::testing::TestParamInfo<MalformedCase>& info) {
                           // GoogleTest needs these names to be unique and free of spaces and
                           // punctuation, which the file names already are.
                           return std::string(info.param.name);
                         });

TEST_F(WithTestManager, HatchPlacesThePatternAtItsScaleAngleAndOrigin)
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  // Scale, angle and origin are set before there is a pattern, so setPattern has to apply the
  // values the hatch already holds.
  h->setPatternScale(2.0);
  h->setPatternAngle(kPi / 2);
  h->setOriginPoint(OdGePoint2d(10, 20));
  h->setPattern(OdDbHatch::kPreDefined, L"DASHGRID");
  EXPECT_FALSE(h->isSolidFill());
  EXPECT_EQ(h->patternName(), OdString(L"DASHGRID"));
  ASSERT_EQ(h->numPatternDefinitions(), 2);
  double angle, bx, by, ox, oy;
  OdGeDoubleArray dashes;
  // second line: 90 degrees + 90, base (.25, 0) * 2 turned a quarter, offset (0, .5) * 2 turned half
  h->getPatternDefinitionAt(1, angle, bx, by, ox, oy, dashes);
  EXPECT_NEAR(angle, kPi, 1e-12);
  // The base (0.5, 0) turns to (0, 0.5), and the origin (10, 20) is added last, unscaled and
  // unturned. The offset is a direction, so the origin does not enter it.
  EXPECT_NEAR(bx, 10.0, 1e-12);
  EXPECT_NEAR(by, 20.5, 1e-12);
  EXPECT_NEAR(ox, 0.0, 1e-12);
  EXPECT_NEAR(oy, -1.0, 1e-12);
  ASSERT_EQ(dashes.size(), 2u);
  // Dashes take the scale alone: 0.25 * 2 = 0.5.
  EXPECT_NEAR(dashes[0], 0.5, 1e-15);

  // the lines follow later changes
  h->setPatternScale(4.0);
  h->setPatternAngle(0.0);
  h->setOriginPoint(OdGePoint2d(0, 0));
  // The result must come from the stored definition, not from the lines placed before: the gap is
  // -0.25 * 4 = -1, where scaling the placed one again would give -2. The offset (0, 0.5) becomes
  // (0, 2) and turns with the line's own 90 degrees to (-2, 0).
  h->getPatternDefinitionAt(1, angle, bx, by, ox, oy, dashes);
  EXPECT_NEAR(angle, kPi / 2, 1e-12);
  EXPECT_NEAR(bx, 1.0, 1e-12);
  EXPECT_NEAR(by, 0.0, 1e-12);
  EXPECT_NEAR(ox, -2.0, 1e-12);
  EXPECT_NEAR(oy, 0.0, 1e-12);
  EXPECT_NEAR(dashes[1], -1.0, 1e-12);

  // A refused call must leave the hatch as it was, so the old name and, below, the old scale are
  // read back.
  EXPECT_THROW(h->setPattern(OdDbHatch::kPreDefined, L"NOSUCH"), OdError);
  EXPECT_EQ(h->patternName(), OdString(L"DASHGRID"));
  EXPECT_THROW(h->setPatternScale(0.0), OdError);
  EXPECT_EQ(h->patternScale(), 4.0);

  h->setPattern(OdDbHatch::kPreDefined, L"solid");
  EXPECT_TRUE(h->isSolidFill());
  // Switching to solid drops the two DASHGRID lines.
  EXPECT_EQ(h->numPatternDefinitions(), 0);
}

TEST(HatchPattern, UserDefinedLinesFollowSpaceAngleAndDouble)
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  h->setPattern(OdDbHatch::kUserDefined, L"_USER");
  h->setPatternSpace(0.5);
  h->setPatternAngle(kPi / 6);
  EXPECT_EQ(h->numPatternDefinitions(), 1);
  h->setPatternDouble(true);
  ASSERT_EQ(h->numPatternDefinitions(), 2);
  double angle, bx, by, ox, oy;
  OdGeDoubleArray dashes;
  h->getPatternDefinitionAt(1, angle, bx, by, ox, oy, dashes);
  // The second family stands at a right angle to the first: 30 + 90 = 120 degrees.
  EXPECT_NEAR(angle, kPi / 6 + kPi / 2, 1e-12);
  EXPECT_NEAR(std::hypot(ox, oy), 0.5, 1e-12);
  // The offset is the space laid across the line, 0.5 * (-sin, cos) of its angle. At 120 degrees x
  // is about -0.433; the check of the length alone would let a wrong direction pass.
  EXPECT_NEAR(ox, -0.5 * std::sin(angle), 1e-12);
  EXPECT_TRUE(dashes.isEmpty());
  EXPECT_THROW(h->setPatternSpace(-1.0), OdError);
  // user-defined hatches file the space as their scale group
  OdDbHatchPtr q = OdDbHatch::cast(dxfRoundTrip(h));
  EXPECT_EQ(q->patternType(), OdDbHatch::kUserDefined);
  EXPECT_EQ(q->patternSpace(), 0.5);
  EXPECT_TRUE(q->patternDouble());
}
}
