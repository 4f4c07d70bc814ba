// Pattern evaluation: the hatch lines inside the filled area, cut by
// islands and dashes, and patterns too dense to draw.
#include "HatchShapes.h"
#include "SampleObjects.h"

#include <kit/DbHatch.h>
#include <kit/GeExtents2d.h>
#include <kit/OdError.h>

#include <chrono>
#include <cmath>

namespace
{
OdDbHatchPtr userHatch(double space)
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  // The edges sit at 0.5 and 10.5, so at a space of 1 the lines run at y = 1 to 10 and none falls
  // on an edge, where the count would hang on rounding.
  h->appendLoop(OdDbHatch::kExternal, square(0.5, 0.5, 10), OdGeDoubleArray());
  h->setPattern(OdDbHatch::kUserDefined, L"_USER");
  h->setPatternSpace(space);
  return h;
}

TEST(HatchLines, FillTheAreaAndLeaveHolesOpen)
{
  OdDbHatchPtr h = userHatch(1.0);
  ASSERT_EQ(h->numHatchLines(), 10);
  OdGePoint2dArray starts, ends;
  h->getHatchLinesData(starts, ends);
  ASSERT_EQ(starts.size(), 10u);
  for (unsigned int i = 0; i < starts.size(); ++i)
  {
    // Only the length counts here: which end of a line comes first is left open.
    EXPECT_NEAR(std::fabs(ends[i].x - starts[i].x), 10.0, 1e-12);
    EXPECT_NEAR(starts[i].y, ends[i].y, 1e-12);
  }
  OdGePoint2d a, b;
  h->getHatchLineDataAt(3, a, b);
  EXPECT_EQ(a, starts[3]);
  // Valid indices are 0 to 9, so 10 is the first one past the end.
  EXPECT_THROW(h->getHatchLineDataAt(10, a, b), OdError);

  // a hole cuts the lines through it in two; the ignore style fills it
  h->appendLoop(OdDbHatch::kDefault, square(3.2, 3.2, 4), OdGeDoubleArray());
  // The hole spans y = 3.2 to 7.2, so the lines at 4, 5, 6 and 7 each become two pieces.
  EXPECT_EQ(h->numHatchLines(), 10 + 4);
  h->setHatchStyle(OdDbHatch::kIgnore);
  EXPECT_EQ(h->numHatchLines(), 10);

  // double lines cross
  h->setHatchStyle(OdDbHatch::kNormal);
  h->setPatternDouble(true);
  // Square and hole measure the same in x and y, so the crossing family gives another 14 pieces.
  EXPECT_EQ(h->numHatchLines(), 2 * (10 + 4));
  h->setPattern(OdDbHatch::kPreDefined, L"SOLID");
  EXPECT_EQ(h->numHatchLines(), 0);
}

TEST(HatchLines, DashesRepeatAlongTheLines)
{
  OdDbHatchPtr h = OdDbHatch::createObject();
  // Starting at x = 0 puts the left edge at the start of a dash. A period of 2 then fits five
  // times into the width of 10, with no dash cut short.
  h->appendLoop(OdDbHatch::kExternal, square(0, 0.5, 10), OdGeDoubleArray());
  // The 1 reserves room and adds no line, so the line pushed below is pattern[0].
  OdHatchPattern pattern(1);
  OdHatchPatternLine line;
  line.m_patternOffset = OdGeVector2d(0, 1);
  line.m_dashes.push_back(1.0);
  line.m_dashes.push_back(-1.0);
  pattern.push_back(line);
  h->setPattern(OdDbHatch::kCustomDefined, L"DASHES", 0.0, 1.0, pattern);
  OdGePoint2dArray starts, ends;
  h->getHatchLinesData(starts, ends);
  ASSERT_EQ(starts.size(), 10u * 5u);
  for (unsigned int i = 0; i < starts.size(); ++i)
    EXPECT_NEAR(ends[i].x - starts[i].x, 1.0, 1e-12);
  // gaps only draw nothing
  pattern[0].m_dashes[0] = -0.5;
  // The dashes are now -0.5 and -1.0. Negative lengths are gaps, so no piece is left.
  h->setPattern(OdDbHatch::kCustomDefined, L"GAPS", 0.0, 1.0, pattern);
  EXPECT_EQ(h->numHatchLines(), 0);
}

TEST(HatchLines, TooDensePatternsAreToldQuickly)
{
  const auto start = std::chrono::steady_clock::now();
  OdDbHatchPtr h = userHatch(1e-9);
  // One more than the limit is the answer for "too many"; asking for the lines themselves throws
  // instead.
  EXPECT_EQ(h->numHatchLines(), OdDbHatch::kMaxHatchLines + 1);
  OdGePoint2dArray starts, ends;
  EXPECT_THROW(h->getHatchLinesData(starts, ends), OdError);
  // dashes far too short for the lines
  OdDbHatchPtr d = OdDbHatch::createObject();
  d->appendLoop(OdDbHatch::kExternal, square(0, 0.5, 1e6), OdGeDoubleArray());
  OdHatchPattern pattern;
  OdHatchPatternLine line;
  line.m_patternOffset = OdGeVector2d(0, 1e5);
  line.m_dashes.push_back(1e-12);
  line.m_dashes.push_back(-1e-12);
  pattern.push_back(line);
  d->setPattern(OdDbHatch::kCustomDefined, L"DUST", 0.0, 1.0, pattern);
  EXPECT_EQ(d->numHatchLines(), OdDbHatch::kMaxHatchLines + 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30)); // bounded, not measured
}

TEST(HatchLines, SamplePatternsDrawInsideTheirBoundaries)
{
  const std::vector<SampleObject> hatches = sampleObjects("HATCH", {"examples/transform_hatch_pattern.dxf"});
  if (hatches.empty())
    GTEST_SKIP() << "no sample drawings at " << OMBREL_DXF_SAMPLES;
  int drawn = 0;
  for (const SampleObject& s : hatches)
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbHatchPtr h = OdDbHatch::createObject();
    ASSERT_EQ(readSample(s, h, db, {50, 51, 52, 53}), eOk);
    if (h->isSolidFill())
      continue;
    // some patterns are larger than the sample's small squares and draw nothing there
    OdGePoint2dArray starts, ends;
    h->getHatchLinesData(starts, ends);
    EXPECT_EQ(int(starts.size()), h->numHatchLines());
    drawn += starts.isEmpty() ? 0 : 1;
    OdGeExtents3d ext;
    ASSERT_EQ(h->getGeomExtents(ext), eOk);
    for (unsigned int i = 0; i < starts.size(); ++i)
      for (const OdGePoint2d& p : {starts[i], ends[i]})
      {
        EXPECT_GE(p.x, ext.minPoint().x - 1e-6);
        EXPECT_LE(p.x, ext.maxPoint().x + 1e-6);
        EXPECT_GE(p.y, ext.minPoint().y - 1e-6);
        EXPECT_LE(p.y, ext.maxPoint().y + 1e-6);
      }
  }
  // Guards against a run in which the bounds above had hardly any lines to check.
  EXPECT_GE(drawn, 5);
}
}
