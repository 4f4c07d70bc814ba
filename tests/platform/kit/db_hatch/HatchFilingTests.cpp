// Filing of hatches: the sample drawings' hatches come back group for
// group, memory filers restore every field, gradients keep to their format.
#include "SampleObjects.h"
#include "../db_entities/EntityTestUtil.h"

#include <kit/DbHatch.h>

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
