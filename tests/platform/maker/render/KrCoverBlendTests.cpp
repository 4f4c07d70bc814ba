// Glyph coverage blended into rows of pixels, eight at a time where the
// processor has the wide steps and four at a time otherwise, against the
// blend of each pixel on its own: row lengths that are and are not whole
// fours and eights, coverage none, full and in part, pixels past the rows
// left alone; and rows placed as runs against the same rows one by one.
#include "KrCoverBlend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace
{
const int kRows = 3, kStride = 24; // pixels a row, beyond the longest count
const QRgb kUnder = 0xff3a6b9c, kPast = 0xff010203;

// The coverage of pixel i of a row: runs of none and full among parts.
std::uint8_t coverAt(int row, int i)
{
  static const std::uint8_t pattern[] = {0, 0, 0, 0, 255, 255, 255, 255, 17, 128, 0, 255, 1, 254, 77, 200,
                                         0, 0, 0, 0, 0, 0, 0, 0,       90,  255, 255, 3};
  return pattern[(i + row * 5) % sizeof pattern];
}

// Each channel as the raster engine mixes it, to within one level.
QRgb mixed(QRgb ink, unsigned a, QRgb under)
{
  auto mix = [a](int x, int y) { return (int(a) * x + (255 - int(a)) * y + 127) / 255; };
  return qRgba(mix(qRed(ink), qRed(under)), mix(qGreen(ink), qGreen(under)), mix(qBlue(ink), qBlue(under)),
               mix(qAlpha(ink), qAlpha(under)));
}

struct Rows
{
  std::vector<std::uint8_t> cover = std::vector<std::uint8_t>(size_t(kRows * kStride));
  std::vector<QRgb> pixels = std::vector<QRgb>(size_t(kRows * kStride));
  explicit Rows(int count, QRgb under = kUnder)
  {
    for (int r = 0; r < kRows; ++r)
      for (int i = 0; i < kStride; ++i)
      {
        cover[size_t(r * kStride + i)] = i < count ? coverAt(r, i) : 255; // past the count: must stay
        pixels[size_t(r * kStride + i)] = i < count ? under : kPast;
      }
  }
};
} // namespace

TEST(CoverBlend, WideAndNarrowBlendAsEachPixelOnItsOwn)
{
  for (QRgb ink : {QRgb(0xffffe080), QRgb(0xff000000), QRgb(0xffffffff)})
    for (int count = 1; count <= 20; ++count)
    {
      SCOPED_TRACE(testing::Message() << "count " << count << " ink " << std::hex << ink);
      Rows wide(count), narrow(count);
      KrText::blendCoverRows(wide.cover.data(), kStride, wide.pixels.data(), kStride, kRows, count, ink);
      KrText::blendCoverRowsNarrow(narrow.cover.data(), kStride, narrow.pixels.data(), kStride, kRows, count, ink);
      EXPECT_EQ(wide.pixels, narrow.pixels);
      for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < kStride; ++i)
        {
          const QRgb got = wide.pixels[size_t(r * kStride + i)];
          if (i >= count)
          {
            ASSERT_EQ(got, kPast) << r << "," << i;
            continue;
          }
          const QRgb want = mixed(ink, coverAt(r, i), kUnder);
          for (int shift : {0, 8, 16, 24})
            ASSERT_LE(std::abs(int((got >> shift) & 0xff) - int((want >> shift) & 0xff)), 1)
                << r << "," << i << " cover " << int(coverAt(r, i));
        }
    }
}

// A row cut short (at a clip's edge) blends its pixels as the whole row
// does: the pixels left after the last four or eight round as those before
// (the pixel under is one whose channels round apart at coverage 77, 128
// and 254 when the two ways of rounding differ).
TEST(CoverBlend, APixelBlendsTheSameWhereverItsRowIsCut)
{
  const QRgb under = 0xff65fe80;
  for (QRgb ink : {QRgb(0xffffe080), QRgb(0xff000000), QRgb(0xffffffff)})
  {
    Rows whole(20, under), wholeNarrow(20, under);
    KrText::blendCoverRows(whole.cover.data(), kStride, whole.pixels.data(), kStride, kRows, 20, ink);
    KrText::blendCoverRowsNarrow(wholeNarrow.cover.data(), kStride, wholeNarrow.pixels.data(), kStride, kRows, 20,
                                 ink);
    ASSERT_EQ(whole.pixels, wholeNarrow.pixels);
    for (int count = 1; count < 20; ++count)
    {
      SCOPED_TRACE(testing::Message() << "count " << count << " ink " << std::hex << ink);
      Rows cut(count, under);
      KrText::blendCoverRows(cut.cover.data(), kStride, cut.pixels.data(), kStride, kRows, count, ink);
      for (int r = 0; r < kRows; ++r)
        for (int i = 0; i < count; ++i)
          ASSERT_EQ(cut.pixels[size_t(r * kStride + i)], whole.pixels[size_t(r * kStride + i)])
              << r << "," << i << " cover " << int(coverAt(r, i));
    }
  }
}

// Placed rows blended as runs come out as each placement blended in turn,
// where they overlap too.
TEST(CoverBlend, RunsBlendAsTheirRowsInTurn)
{
  const QRgb ink = 0xffffe080;
  Rows runs(kStride), oneByOne(kStride);
  const int places[][3] = {{0, 3, 8}, {5, 2, 11}, {9, 3, 4}, {12, 1, 9}, {2, 3, 1}}; // column, rows, count
  std::vector<KrText::CoverRows> placed;
  for (const auto& place : places)
  {
    const size_t at = size_t(place[0]);
    placed.push_back({runs.cover.data() + at, kStride, runs.pixels.data() + at, place[1], place[2]});
    KrText::blendCoverRows(oneByOne.cover.data() + at, kStride, oneByOne.pixels.data() + at, kStride, place[1],
                           place[2], ink);
  }
  KrText::blendCoverRuns(placed.data(), int(placed.size()), kStride, ink);
  EXPECT_EQ(runs.pixels, oneByOne.pixels);
  EXPECT_NE(runs.pixels, Rows(kStride).pixels);
}
