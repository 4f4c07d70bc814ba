// The pixel-by-pixel comparisons of two pictures and the line-by-line
// comparison of two text files that the test utilities offer.
#pragma once

#include <kernel/KrString.h>

class QImage;
class IKrTestContext;

namespace KrTestComparisons
{
// The colours of the difference picture.
enum : unsigned int
{
  kEqual = 0xFFFFFFFF,
  kShifted = 0xFF00FF00,
  kColorChange = 0xFF0000FF,
  kError = 0xFFFF0000
};

// Each differing pixel is a warning when it is near (tolerance above 0) and
// an error otherwise.
void CompareImages(const QImage& first, const QImage& second, QImage& difference, int tolerance, int& errors,
                   int& warnings);
// Tolerance 0 or below behaves as 1; with a background mode of 1 or more a
// change of colour of drawn content (neither pixel the background) is a
// colour difference.
void CompareImagesWithTolerance(const QImage& first, const QImage& second, QImage& difference, int tolerance,
                                int backgroundMode, int& errors, int& warnings, int& colorDifferences);
// True when both files have the same lines, each trimmed; a failure is
// reported to the context when there is one.
bool CompareTextFiles(const CKrString& reference, const CKrString& output, IKrTestContext* context);
}  // namespace KrTestComparisons
