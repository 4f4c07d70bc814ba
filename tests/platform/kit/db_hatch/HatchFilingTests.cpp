// Filing of hatches: the sample drawings' hatches come back group for
// group, memory filers restore every field, gradients keep to their format.
#include "SampleObjects.h"
#include "support/Filing.h"

#include <kit/DbHatch.h>
#include <kit/ResBuf.h>

namespace
{
const std::set<int> kHatchAngles = {50, 51, 52, 53};

TEST(HatchFiling, SampleHatchesComeBackWithTheSameGroups)
{
  const std::vector<SampleObject> hatches = sampleObjects("HATCH", allSampleFiles());
  if (hatches.empty())
    GTEST_SKIP() << "no sample drawings at " << OMBREL_DXF_SAMPLES;
  int checked = 0;
  for (const SampleObject& s : hatches)
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbHatchPtr h = OdDbHatch::createObject();
    ASSERT_EQ(readSample(s, h, db, kHatchAngles), eOk) << s.where();
    const std::string diff = compareWithSample(s, h, db, kHatchAngles);
    EXPECT_TRUE(diff.empty()) << diff;
    ++checked;
  }
  EXPECT_GE(checked, 30);
}
}

namespace
{
// Files keep a hatch's pattern origin in its ACAD extended data.
TEST(HatchFiling, TheOriginComesFromTheExtendedDataAndGoesBackThere)
{
  const std::vector<SampleObject> hatches = sampleObjects("HATCH", {"examples/hatch_issues.dxf"});
  if (hatches.empty())
    GTEST_SKIP() << "no sample drawings at " << OMBREL_DXF_SAMPLES;
  int checked = 0;
  for (const SampleObject& s : hatches)
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbHatchPtr h = OdDbHatch::createObject();
    ASSERT_EQ(readSample(s, h, db, kHatchAngles), eOk);
    if (h->patternName() != L"ANSI31")
      continue;
    // the pattern's first line starts at its origin
    double angle, bx, by, ox, oy;
    OdGeDoubleArray dashes;
    h->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes);
    EXPECT_EQ(h->originPoint(), OdGePoint2d(bx, by)) << s.where();
    h->setOriginPoint(OdGePoint2d(bx + 1, by + 2));
    h->getPatternDefinitionAt(0, angle, bx, by, ox, oy, dashes);
    EXPECT_EQ(h->originPoint(), OdGePoint2d(bx, by));
    OdResBufPtr xd = h->xData(L"ACAD");
    bool found = false;
    for (OdResBufPtr rb = xd; !rb.isNull(); rb = rb->next())
      if (rb->restype() == 1010)
      {
        EXPECT_EQ(rb->getPoint3d().convert2d(), OdGePoint2d(bx, by));
        found = true;
      }
    EXPECT_TRUE(found);
    ++checked;
  }
  EXPECT_GT(checked, 0);
}
}
