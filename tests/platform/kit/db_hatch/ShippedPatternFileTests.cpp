// The hatch pattern files the program ships: both read with the kit's reader
// and hold the same patterns, the metric ones at millimetre sizes.
#include <kit/HatchPatternManager.h>
#include <kit/OdError.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{
// The arrays run in parallel: names[i] belongs to patterns[i].
struct Shipped
{
  OdStringArray names;
  OdArray<OdHatchPattern> patterns;
};

Shipped readShipped(const char* file)
{
  const std::string path = std::string(OMBREL_DEFAULT_FILES_SOURCE) + "/Support/" + file;
  std::ifstream in(path, std::ios::binary);
  // EXPECT is used because ASSERT returns without a value and cannot stand in a function that
  // returns one. The path is printed on failure.
  EXPECT_TRUE(bool(in)) << path;
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Shipped shipped;
  OdHatchPatternManager::parsePatternFile(text, OdString::fromUtf8(path), shipped.names, shipped.patterns);
  return shipped;
}

int indexOf(const Shipped& shipped, const wchar_t* name)
{
  for (unsigned int i = 0; i < shipped.names.size(); ++i)
    if (shipped.names[i] == OdString(name))
      return int(i);
  return -1;
}

TEST(ShippedPatternFiles, HoldTheSamePatternsInBothUnits)
{
  const Shipped imperial = readShipped("ombrel.pat");
  const Shipped metric = readShipped("ombreliso.pat");
  ASSERT_EQ(imperial.names.size(), metric.names.size());
  for (const wchar_t* name : {L"SOLID", L"LINES45", L"CROSS", L"BRICKS", L"DOTS"})
  {
    EXPECT_GE(indexOf(imperial, name), 0) << OdString(name).toUtf8();
    EXPECT_GE(indexOf(metric, name), 0) << OdString(name).toUtf8();
  }
  // A solid fill has no line families, so its pattern is an empty list.
  EXPECT_TRUE(imperial.patterns[indexOf(imperial, L"SOLID")].isEmpty());
  for (unsigned int i = 0; i < imperial.names.size(); ++i)
  {
    // Equal indices must mean equal names, as the patterns are then paired by index alone. This
    // and the size checks stop the test before a mismatched index is used.
    ASSERT_EQ(imperial.names[i], metric.names[i]);
    const OdHatchPattern& inch = imperial.patterns[i];
    const OdHatchPattern& mm = metric.patterns[i];
    ASSERT_EQ(inch.size(), mm.size()) << imperial.names[i].toUtf8();
    for (unsigned int j = 0; j < inch.size(); ++j)
    {
      // Angles do not depend on the unit, so they are compared unscaled.
      EXPECT_DOUBLE_EQ(inch[j].m_dLineAngle, mm[j].m_dLineAngle);
      // Across the lines the families are spaced, never on top of each other.
      EXPECT_GT(inch[j].m_patternOffset.y, 0.0) << imperial.names[i].toUtf8() << " line " << j;
      // The factor is 25, not 25.4: a spacing of 0.125 has to appear as 3.125. Dash lengths follow
      // the same factor and keep their sign.
      EXPECT_NEAR(mm[j].m_patternOffset.y, 25.0 * inch[j].m_patternOffset.y, 1e-9);
      ASSERT_EQ(inch[j].m_dashes.size(), mm[j].m_dashes.size());
      for (unsigned int k = 0; k < inch[j].m_dashes.size(); ++k)
        EXPECT_NEAR(mm[j].m_dashes[k], 25.0 * inch[j].m_dashes[k], 1e-9);
    }
  }
}
} // namespace
