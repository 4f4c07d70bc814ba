// Blends one colour into rows of 32-bit pixels by coverage bytes, as the
// raster engine blends a solid colour at a coverage: 0 leaves a pixel as it
// is, 255 sets it.
#pragma once

#include <QRgb>

#include <cstddef>
#include <cstdint>

namespace KrText
{
// count pixels of each of rows rows; strides in bytes of coverage and in
// pixels. Eight pixels at a time where the processor has AVX2.
void blendCoverRows(const std::uint8_t* cover, size_t coverStride, QRgb* pixel, size_t pixelStride, int rows,
                    int count, QRgb colour);
// Rows of coverage placed over rows of pixels (pixelStride apart for all).
struct CoverRows
{
  const std::uint8_t* cover;
  size_t coverStride;
  QRgb* pixel;
  int rows, count;
};
// Each of count placed rows in turn, as blendCoverRows blends them.
void blendCoverRuns(const CoverRows* runs, int count, size_t pixelStride, QRgb colour);
// The same four pixels at a time, whatever the processor has.
void blendCoverRowsNarrow(const std::uint8_t* cover, size_t coverStride, QRgb* pixel, size_t pixelStride, int rows,
                          int count, QRgb colour);
} // namespace KrText
