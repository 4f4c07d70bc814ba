// The pixel comparisons of two pictures (counters and difference colours,
// with and without tolerance, the background of the corners) and the
// line-by-line comparison of two text files.
#include <kernel/KrImageComparison.h>
#include <kernel/KrTestUtils.h>

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <vector>

namespace
{
using namespace KrTestComparisons;

const QRgb kWhite = 0xFFFFFFFF;
const QRgb kBlack = 0xFF000000;
const QRgb kRed = 0xFFFF0000;
const QRgb kBlue = 0xFF0000FF;

QImage blank(int w = 12, int h = 10, QRgb fill = kWhite)
{
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(fill);
  return image;
}

// A vertical line at column x from row 2 to row 7.
QImage line(int x, QRgb colour = kBlack)
{
  QImage image = blank();
  for (int y = 2; y < 8; ++y)
    image.setPixel(x, y, colour);
  return image;
}

int count(const QImage& difference, QRgb colour)
{
  int n = 0;
  for (int y = 0; y < difference.height(); ++y)
    for (int x = 0; x < difference.width(); ++x)
      n += difference.pixel(x, y) == colour ? 1 : 0;
  return n;
}

struct PixelCase
{
  const char* name;
  QImage first, second;
  int tolerance;
  int errors, warnings;
  QRgb marked;  // the colour of the differing pixels
};

TEST(KrImageComparison, CountsAndColoursOfDifferingPixels)
{
  const PixelCase cases[] = {
      {"equal", line(4), line(4), 0, 0, 0, kEqual},
      {"equal with tolerance", line(4), line(4), 2, 0, 0, kEqual},
      {"one-pixel shift, tolerance 1", line(4), line(5), 1, 0, 12, kShifted},
      {"one-pixel shift, tolerance 0", line(4), line(5), 0, 12, 0, kError},
      {"two-pixel shift, tolerance 1", line(4), line(6), 1, 12, 0, kError},
      {"colour change, tolerance 3", line(4), line(4, kRed), 3, 6, 0, kError},
  };
  for (const PixelCase& c : cases)
  {
    QImage difference(1, 1, QImage::Format_Mono);
    int errors = -1, warnings = -1;
    CompareImages(c.first, c.second, difference, c.tolerance, errors, warnings);
    EXPECT_EQ(c.errors, errors) << c.name;
    EXPECT_EQ(c.warnings, warnings) << c.name;
    EXPECT_EQ(c.first.size(), difference.size()) << c.name;
    EXPECT_EQ(QImage::Format_RGB32, difference.format()) << c.name;
    EXPECT_EQ(c.errors + c.warnings, count(difference, c.marked == kEqual ? kError : c.marked)) << c.name;
    EXPECT_EQ(120 - c.errors - c.warnings, count(difference, kEqual)) << c.name;
  }
}

struct ToleranceCase
{
  const char* name;
  QImage first, second;
  int tolerance, background;
  int errors, warnings, colours;
};

TEST(KrImageComparison, ToleranceComparisonSeparatesColourChanges)
{
  const ToleranceCase cases[] = {
      {"tolerance 0 behaves as 1", line(4), line(5), 0, 1, 0, 12, 0},
      {"negative tolerance behaves as 1", line(4), line(5), -4, 0, 0, 12, 0},
      {"red and blue line, white corners", line(4, kRed), line(4, kBlue), 1, 1, 0, 6, 6},
      {"red and blue line without a background", line(4, kRed), line(4, kBlue), 1, 0, 6, 0, 0},
      {"a line in one picture only", line(4), blank(), 1, 1, 6, 0, 0},
      // Pixels beyond the second picture are never colour changes.
      {"a second picture too small", line(8, kRed), blank(6, 10, kBlue), 1, 1, 120, 0, 0},
      {"a second picture too small, inside it", line(4, kRed), blank(6, 10, kBlue), 1, 1, 114, 6, 6},
  };
  for (const ToleranceCase& c : cases)
  {
    QImage difference;
    int errors = -1, warnings = -1, colours = -1;
    CompareImagesWithTolerance(c.first, c.second, difference, c.tolerance, c.background, errors, warnings, colours);
    EXPECT_EQ(c.errors, errors) << c.name;
    EXPECT_EQ(c.warnings, warnings) << c.name;
    EXPECT_EQ(c.colours, colours) << c.name;
    EXPECT_EQ(c.errors, count(difference, kError)) << c.name;
    EXPECT_EQ(c.colours, count(difference, kColorChange)) << c.name;
  }
}

// The background is the most frequent corner colour, of equal counts the
// first of top left, top right, bottom left, bottom right: a red pixel
// becoming blue is a colour change unless one of them is the background.
TEST(KrImageComparison, BackgroundFromTheCorners)
{
  struct CornerCase
  {
    const char* name;
    std::vector<QRgb> corners;  // top left, top right, bottom left, bottom right
    QRgb background;
  } cases[] = {
      {"three white, one black", {kWhite, kWhite, kBlack, kWhite}, kWhite},
      {"two and two: the top left wins", {kBlack, kWhite, kWhite, kBlack}, kBlack},
      {"two and two, white first", {kWhite, kBlack, kBlack, kWhite}, kWhite},
      {"all differ: the top left", {kBlue, kWhite, kBlack, kRed}, kBlue},
  };
  for (const CornerCase& c : cases)
  {
    QImage first = blank(12, 10, 0xFF808080);
    const int w = first.width() - 1, h = first.height() - 1;
    first.setPixel(0, 0, c.corners[0]);
    first.setPixel(w, 0, c.corners[1]);
    first.setPixel(0, h, c.corners[2]);
    first.setPixel(w, h, c.corners[3]);
    QImage second = first;
    // Centre pixels: one of the background colour to red, one grey to red.
    first.setPixel(5, 5, c.background);
    second.setPixel(5, 5, 0xFF123456);
    second.setPixel(7, 5, 0xFF123456);
    QImage difference;
    int errors = 0, warnings = 0, colours = 0;
    CompareImagesWithTolerance(first, second, difference, 1, 1, errors, warnings, colours);
    EXPECT_EQ(kError, difference.pixel(5, 5)) << c.name << ": the background pixel changed";
    EXPECT_EQ(kColorChange, difference.pixel(7, 5)) << c.name << ": drawn content changed colour";
    EXPECT_EQ(1, errors) << c.name;
    EXPECT_EQ(1, colours) << c.name;
  }
}

class RecordingContext : public IKrTestContext
{
public:
  CKrDocument* GetKrDocument() const override { return nullptr; }
  void ReportStatus(bool success, const CKrString& message, const CKrString& origin, unsigned long code) override
  {
    reports.push_back((success ? "ok " : "failed ") + message.toQString() + " @" + origin.toQString());
  }
  const CKrString& GetSourceFolder() const override { return m_folder; }
  const CKrString& GetDestinationFolder() const override { return m_folder; }
  std::vector<QString> reports;

private:
  CKrString m_folder;
};

TEST(KrTextComparison, LinesAreComparedTrimmed)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  auto write = [&dir](const char* name, const QByteArray& text) {
    QFile file(dir.filePath(name));
    file.open(QIODevice::WriteOnly);
    file.write(text);
    return CKrString(dir.filePath(name));
  };
  const CKrString reference = write("ref.xml", "<a>\n  <b x=\"1\"/>\n</a>\n");
  struct TextCase
  {
    const char* name;
    QByteArray output;
    bool same;
  } cases[] = {
      {"identical", "<a>\n  <b x=\"1\"/>\n</a>\n", true},
      {"other spaces at both ends", "  <a>\t\n<b x=\"1\"/>   \n</a>", true},
      {"CR LF line ends", "<a>\r\n  <b x=\"1\"/>\r\n</a>\r\n", true},
      {"a space inside a line", "<a>\n  <b  x=\"1\"/>\n</a>\n", false},
      {"case differs", "<A>\n  <b x=\"1\"/>\n</a>\n", false},
      {"last line missing", "<a>\n  <b x=\"1\"/>\n", false},
      {"a line more", "<a>\n  <b x=\"1\"/>\n</a>\nx\n", false},
  };
  for (const TextCase& c : cases)
  {
    RecordingContext context;
    EXPECT_EQ(c.same, CompareTextFiles(reference, write("out.xml", c.output), &context)) << c.name;
    const std::vector<QString> expected =
        c.same ? std::vector<QString>{} : std::vector<QString>{"failed The files are different. @CKrTestUtils::CompareXML"};
    EXPECT_EQ(expected, context.reports) << c.name;
    EXPECT_EQ(c.same, CompareTextFiles(reference, write("out.xml", c.output), nullptr)) << c.name << " without a context";
  }

  RecordingContext context;
  const CKrString missing(dir.filePath("missing.xml"));
  EXPECT_FALSE(CompareTextFiles(missing, reference, &context));
  EXPECT_FALSE(CompareTextFiles(reference, missing, &context));
  EXPECT_FALSE(CompareTextFiles(missing, reference, nullptr));
  ASSERT_EQ(2u, context.reports.size());
  EXPECT_EQ("failed Can't load reference: " + missing.toQString() + " @CKrTestUtils::CompareXML", context.reports[0]);
  EXPECT_EQ("failed Can't load output: " + missing.toQString() + " @CKrTestUtils::CompareXML", context.reports[1]);
}
}  // namespace
