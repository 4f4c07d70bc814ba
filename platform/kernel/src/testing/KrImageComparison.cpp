// Pixel and text comparisons of the test utilities.
#include <kernel/KrImageComparison.h>
#include <kernel/KrTestUtils.h>

#include <QFile>
#include <QImage>
#include <QStringList>
#include <QTextStream>

#include <map>
#include <vector>

namespace KrTestComparisons
{
namespace
{
bool inside(const QImage& image, int x, int y) { return x >= 0 && y >= 0 && x < image.width() && y < image.height(); }

// Reads out of range give the image library's out-of-range value (0).
QRgb pixelAt(const QImage& image, int x, int y) { return inside(image, x, y) ? image.pixel(x, y) : 0; }

// Searches the square of side 2r + 1 centred on the pixel, itself included, for exactly the wanted
// colour. With r = 1 that is up to nine pixels; positions off the picture are skipped, so the
// out-of-range value never counts as found.
bool foundAround(const QImage& image, int x, int y, int r, QRgb wanted)
{
  for (int i = x - r; i <= x + r; ++i)
    for (int j = y - r; j <= y + r; ++j)
      if (inside(image, i, j) && image.pixel(i, j) == wanted)
        return true;
  return false;
}

// Each picture has the other's pixel within r: the pixel moved, it did not change.
bool near(const QImage& first, const QImage& second, int x, int y, int r, QRgb a, QRgb b)
{
  // Both directions are needed. If a thin line is gone from the second picture, its background
  // colour is still found around the place in the first, but the line's colour is found nowhere in
  // the second, so the pixel is not taken as moved.
  return foundAround(first, x, y, r, b) && foundAround(second, x, y, r, a);
}

// The most frequent corner colour; of equal counts the one met first.
bool cornerBackground(const QImage& image, QRgb& background)
{
  // On a null image background is left as the caller set it.
  if (image.isNull())
    return false;
  const int w = image.width() - 1;
  const int h = image.height() - 1;
  const QRgb corners[4] = {image.pixel(0, 0), image.pixel(w, 0), image.pixel(0, h), image.pixel(w, h)};
  int best = 0;
  for (int i = 0; i < 4; ++i)
  {
    // A corner also counts itself, so n is at least 1 and the first corner always sets background.
    // For white, black, black, white every count is 2, and the strict comparison below keeps
    // white.
    int n = 0;
    for (int k = 0; k < 4; ++k)
      n += corners[k] == corners[i] ? 1 : 0;
    if (n > best)
    {
      best = n;
      background = corners[i];
    }
  }
  return true;
}

// Appends the lines of a text file, trimmed at both ends, so indentation and trailing blanks do
// not affect a comparison while empty lines still do.
bool readLines(const CKrString& path, QStringList& lines)
{
  QFile file(path.toQString());
  if (!file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    return false;
  QTextStream in(&file);
  while (!in.atEnd())
    lines << in.readLine().trimmed();
  return true;
}

// Returns false in every case so that callers can report and leave in one statement; without a
// context only the report is dropped.
bool failure(IKrTestContext* context, const QString& message)
{
  if (context)
    context->ReportStatus(false, CKrString(message), CKrString(QStringLiteral("CKrTestUtils::CompareXML")), 0);
  return false;
}
}  // namespace

void CompareImages(const QImage& first, const QImage& second, QImage& difference, int tolerance, int& errors,
                   int& warnings)
{
  // The result has the size of the first picture, and only its pixels are visited. Whatever the
  // second picture has beyond that area is not counted.
  difference = QImage(first.size(), QImage::Format_RGB32);
  errors = warnings = 0;
  for (int x = 0; x < first.width(); ++x)
    for (int y = 0; y < first.height(); ++y)
    {
      const QRgb a = first.pixel(x, y);
      const QRgb b = pixelAt(second, x, y);
      if (a == b)
        difference.setPixel(x, y, kEqual);
      else if (tolerance > 0 && near(first, second, x, y, tolerance, a, b))
      {
        difference.setPixel(x, y, kShifted);
        ++warnings;
      }
      else
      {
        difference.setPixel(x, y, kError);
        ++errors;
      }
    }
}

void CompareImagesWithTolerance(const QImage& first, const QImage& second, QImage& difference, int tolerance,
                                int backgroundMode, int& errors, int& warnings, int& colorDifferences)
{
  // The radius is at least 1, so a tolerance of 0 still accepts a shift by one pixel here, whereas
  // CompareImages then looks for no shifts at all.
  const int r = tolerance > 0 ? tolerance : 1;
  QRgb background = 0;
  const bool hasBackground = backgroundMode >= 1 && cornerBackground(first, background);
  difference = QImage(first.size(), QImage::Format_RGB32);
  errors = warnings = colorDifferences = 0;
  for (int x = 0; x < first.width(); ++x)
    for (int y = 0; y < first.height(); ++y)
    {
      const QRgb a = first.pixel(x, y);
      const QRgb b = pixelAt(second, x, y);
      if (a == b)
        difference.setPixel(x, y, kEqual);
      else if (near(first, second, x, y, r, a, b))
      {
        difference.setPixel(x, y, kShifted);
        ++warnings;
      }
      else if (hasBackground && a != background && inside(second, x, y) && b != background)
      {
        difference.setPixel(x, y, kColorChange);
        ++warnings;
        ++colorDifferences;
      }
      else
      {
        difference.setPixel(x, y, kError);
        ++errors;
      }
    }
}

bool CompareTextFiles(const CKrString& reference, const CKrString& output, IKrTestContext* context)
{
  QStringList expected;
  QStringList actual;
  if (!readLines(reference, expected))
    return failure(context, QStringLiteral("Can't load reference: %1").arg(reference.toQString()));
  if (!readLines(output, actual))
    return failure(context, QStringLiteral("Can't load output: %1").arg(output.toQString()));
  // The lists must agree in number, order and content of lines; the first difference is not
  // located.
  if (expected != actual)
    return failure(context, QStringLiteral("The files are different."));
  return true;
}
}  // namespace KrTestComparisons
