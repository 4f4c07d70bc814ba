// Raster images, their definitions and wipeouts: the samples' objects come
// back group for group.
#include "SampleObjects.h"

#include <kit/DbRasterImage.h>
#include <kit/DbRasterImageDef.h>

#include <functional>

namespace
{
struct SampleClass
{
  const char* type;
  // A factory rather than an object, because each sample is read into a fresh instance and nothing
  // carries over from the one before.
  std::function<OdDbObjectPtr()> make;
  const char* marker;  // where the class's own groups start
  // The fewest samples that must have been compared, so that a shrunken sample set cannot pass
  // unnoticed.
  int atLeast;
};

// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the raw bytes of the struct.
void PrintTo(const SampleClass& c, std::ostream* os) { *os << c.type; }

class RasterSamples : public ::testing::TestWithParam<SampleClass>
{
};

TEST_P(RasterSamples, ComeBackWithTheSameGroups)
{
  const SampleClass& c = GetParam();
  const std::vector<SampleObject> objects = sampleObjects(c.type, allSampleFiles());
  if (objects.empty())
    GTEST_SKIP() << "no sample drawings at " << OMBREL_DXF_SAMPLES;
  int checked = 0;
  for (const SampleObject& s : objects)
  {
    OdDbDatabasePtr db = OdDbDatabase::createObject();
    OdDbObjectPtr object = c.make();
    ASSERT_EQ(readSample(s, object, db, {}), eOk) << s.where();
    // An empty text means no difference. Otherwise it describes the mismatch and becomes the
    // failure message, and the loop goes on to the next sample.
    const std::string diff = compareWithSample(s, object, db, {}, c.marker);
    EXPECT_TRUE(diff.empty()) << diff;
    ++checked;
  }
  EXPECT_GE(checked, c.atLeast);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, RasterSamples,
    ::testing::Values(
        SampleClass{"IMAGE", [] { return OdDbObjectPtr(OdDbRasterImage::createObject()); }, "AcDbRasterImage", 60},
        SampleClass{"IMAGEDEF", [] { return OdDbObjectPtr(OdDbRasterImageDef::createObject()); }, "", 5},
        SampleClass{"IMAGEDEF_REACTOR", [] { return OdDbObjectPtr(OdDbRasterImageDefReactor::createObject()); }, "",
                    60},
        SampleClass{"WIPEOUT", [] { return OdDbObjectPtr(OdDbWipeout::createObject()); }, "AcDbWipeout", 3}),
    [](const ::testing::TestParamInfo<SampleClass>& info) { return std::string(info.param.type); });
}
