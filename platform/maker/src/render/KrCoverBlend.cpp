#include "KrCoverBlend.h"

#include <emmintrin.h>
#include <immintrin.h>

#include <cstring>

namespace
{
// x * a + y * b for each channel, a + b being 255 (as the raster engine blends).
inline QRgb interpolate(QRgb x, unsigned a, QRgb y, unsigned b)
{
  unsigned t = (x & 0xff00ff) * a + (y & 0xff00ff) * b;
  t = (t + ((t >> 8) & 0xff00ff) + 0x800080) >> 8;
  t &= 0xff00ff;
  unsigned u = ((x >> 8) & 0xff00ff) * a + ((y >> 8) & 0xff00ff) * b;
  u = (u + ((u >> 8) & 0xff00ff) + 0x800080);
  u &= 0xff00ff00;
  return u | t;
}

// The constants of blending four pixels of one colour.
struct FourSteps
{
  explicit FourSteps(QRgb colour)
      : zero(_mm_setzero_si128()), full(_mm_set1_epi16(255)), half(_mm_set1_epi16(128)),
        ink(_mm_unpacklo_epi8(_mm_set1_epi32(int(colour)), zero)), solid(_mm_set1_epi32(int(colour)))
  {
  }
  __m128i zero, full, half, ink, solid;
};

// Blends four pixels by the four coverage bytes of four.
inline void blendFour(const FourSteps& k, std::uint32_t four, QRgb* pixel)
{
  if (four == 0)
    return;
  if (four == 0xffffffffu)
  {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), k.solid);
    return;
  }
  const __m128i a16 = _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(four)), k.zero);
  const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
  const __m128i alphas[2] = {_mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs)};
  const __m128i under = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixel));
  const __m128i halves[2] = {_mm_unpacklo_epi8(under, k.zero), _mm_unpackhi_epi8(under, k.zero)};
  __m128i out[2];
  for (int j = 0; j < 2; ++j)
  {
    // (under (255 - a) + ink a) / 255, rounded as the raster engine rounds
    // and as interpolate does, (s + s / 256 + 128) / 256: a pixel comes out
    // the same whichever step blends it, wherever its row is cut.
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(halves[j], _mm_sub_epi16(k.full, alphas[j])),
                                      _mm_mullo_epi16(k.ink, alphas[j]));
    out[j] = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(sum, _mm_srli_epi16(sum, 8)), k.half), 8);
  }
  _mm_storeu_si128(reinterpret_cast<__m128i*>(pixel), _mm_packus_epi16(out[0], out[1]));
}

// The pixels after the last whole four, one at a time.
inline void blendTail(const std::uint8_t* cover, QRgb* pixel, int count, QRgb colour)
{
  for (int i = 0; i < count; ++i)
  {
    const unsigned a = cover[i];
    if (a != 0)
      pixel[i] = a == 255 ? colour : interpolate(colour, a, pixel[i], 255 - a);
  }
}

// Blends colour into count pixels by the coverage, four pixels at a time.
void blendRow(const std::uint8_t* cover, QRgb* pixel, int count, QRgb colour)
{
  const FourSteps k(colour);
  int i = 0;
  for (; i + 4 <= count; i += 4)
  {
    std::uint32_t four;
    std::memcpy(&four, cover + i, 4);
    blendFour(k, four, pixel + i);
  }
  blendTail(cover + i, pixel + i, count - i, colour);
}

// The constants of blending eight pixels of one colour.
struct EightSteps
{
  explicit EightSteps(QRgb colour) __attribute__((target("avx2")))
      : zero(_mm256_setzero_si256()), full(_mm256_set1_epi16(255)), half(_mm256_set1_epi16(128)),
        ink(_mm256_unpacklo_epi8(_mm256_set1_epi32(int(colour)), zero)),
        // Coverage bytes 0-3 and 4-7 as words beside the channels of the
        // pixels that unpacking each half of eight pixels gives (low: pixels
        // 0, 1 and 4, 5; high: 2, 3 and 6, 7).
        low(_mm256_setr_epi8(0, -1, 0, -1, 0, -1, 0, -1, 1, -1, 1, -1, 1, -1, 1, -1, 4, -1, 4, -1, 4, -1, 4, -1, 5, -1,
                             5, -1, 5, -1, 5, -1)),
        high(_mm256_setr_epi8(2, -1, 2, -1, 2, -1, 2, -1, 3, -1, 3, -1, 3, -1, 3, -1, 6, -1, 6, -1, 6, -1, 6, -1, 7, -1,
                              7, -1, 7, -1, 7, -1))
  {
  }
  __m256i zero, full, half, ink, low, high;
};

// Blends eight pixels by the eight coverage bytes of eight.
// The steps go by value: held in registers, not read again after each store.
__attribute__((target("avx2"), always_inline)) inline void blendEight(const EightSteps k, std::uint64_t eight,
                                                                    QRgb* pixel)
{
  __m256i* const at = reinterpret_cast<__m256i*>(pixel);
  const __m256i spread = _mm256_set1_epi64x(std::int64_t(eight));
  const __m256i alphas[2] = {_mm256_shuffle_epi8(spread, k.low), _mm256_shuffle_epi8(spread, k.high)};
  const __m256i under = _mm256_loadu_si256(at);
  const __m256i halves[2] = {_mm256_unpacklo_epi8(under, k.zero), _mm256_unpackhi_epi8(under, k.zero)};
  __m256i out[2];
  for (int j = 0; j < 2; ++j)
  {
    const __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(halves[j], _mm256_sub_epi16(k.full, alphas[j])),
                                         _mm256_mullo_epi16(k.ink, alphas[j]));
    out[j] = _mm256_srli_epi16(_mm256_add_epi16(_mm256_add_epi16(sum, _mm256_srli_epi16(sum, 8)), k.half), 8);
  }
  _mm256_storeu_si256(at, _mm256_packus_epi16(out[0], out[1]));
}

// As blendRow for rows of a mask (strides in bytes and pixels), eight pixels
// at a time where the processor has the wide steps.
__attribute__((target("avx2"), always_inline)) inline void rowsWide(const EightSteps wide, const FourSteps& k,
                                                     const std::uint8_t* cover, size_t coverStride, QRgb* pixel,
                                                     size_t pixelStride, int rows, int count, QRgb colour)
{
  for (int row = 0; row < rows; ++row, cover += coverStride, pixel += pixelStride)
  {
    int i = 0;
    for (; i + 8 <= count; i += 8)
    {
      // Without tests of the coverage: their outcome is hard to foretell,
      // and coverage 0 and 255 come out of the blend exactly.
      std::uint64_t eight;
      std::memcpy(&eight, cover + i, 8);
      blendEight(wide, eight, pixel + i);
    }
    if (i + 4 <= count)
    {
      std::uint32_t four;
      std::memcpy(&four, cover + i, 4);
      blendFour(k, four, pixel + i);
      i += 4;
    }
    blendTail(cover + i, pixel + i, count - i, colour);
  }
}

__attribute__((target("avx2"))) void blendRowsWide(const std::uint8_t* cover, size_t coverStride, QRgb* pixel,
                                                   size_t pixelStride, int rows, int count, QRgb colour)
{
  rowsWide(EightSteps(colour), FourSteps(colour), cover, coverStride, pixel, pixelStride, rows, count, colour);
}

__attribute__((target("avx2"))) void blendRunsWide(const KrText::CoverRows* runs, int count, size_t pixelStride,
                                                   QRgb colour)
{
  const EightSteps wide(colour);
  const FourSteps k(colour);
  for (int i = 0; i < count; ++i)
    rowsWide(wide, k, runs[i].cover, runs[i].coverStride, runs[i].pixel, pixelStride, runs[i].rows, runs[i].count,
             colour);
}

// Whether the processor has the wide steps (asked once).
bool hasWideSteps()
{
  static const bool wide = __builtin_cpu_supports("avx2");
  return wide;
}
} // namespace

namespace KrText
{
void blendCoverRows(const std::uint8_t* cover, size_t coverStride, QRgb* pixel, size_t pixelStride, int rows,
                    int count, QRgb colour)
{
  if (hasWideSteps())
    blendRowsWide(cover, coverStride, pixel, pixelStride, rows, count, colour);
  else
    blendCoverRowsNarrow(cover, coverStride, pixel, pixelStride, rows, count, colour);
}

void blendCoverRuns(const CoverRows* runs, int count, size_t pixelStride, QRgb colour)
{
  if (hasWideSteps())
  {
    blendRunsWide(runs, count, pixelStride, colour);
    return;
  }
  for (int i = 0; i < count; ++i)
    blendCoverRowsNarrow(runs[i].cover, runs[i].coverStride, runs[i].pixel, pixelStride, runs[i].rows, runs[i].count,
                         colour);
}

void blendCoverRowsNarrow(const std::uint8_t* cover, size_t coverStride, QRgb* pixel, size_t pixelStride, int rows,
                          int count, QRgb colour)
{
  for (int row = 0; row < rows; ++row, cover += coverStride, pixel += pixelStride)
    blendRow(cover, pixel, count, colour);
}
} // namespace KrText
