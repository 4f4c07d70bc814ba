// The preparation of the pictures (formats, sizes, object coverage), the
// figures of a finished run and its verdict.
#include <kernel/KrPerceptiveComparison.h>

#include <QDebug>

#include <algorithm>
#include <map>

// Brings two pictures to a 32-bit format and a common size, and turns the sums gathered by a run
// into similarities, a slope and a verdict from 0 to 1. The coverage step picks a background
// colour from the reference or switches object detection off in m_input; Finish reads that same
// flag, so coverage has to be settled before it. Finish averages the accumulator in place, stores
// the figures in the output and lets ComputeVerdict judge them from there. The free function at
// the end runs a comparison on two image files.
typedef CKrPerceptiveComparison::Rgba Rgba;
typedef CKrPerceptiveComparison::ColorMatrix ColorMatrix;

namespace
{
// 2048 * 2048, the area of the box that AdjustImageSizes fits larger pictures into.
const qint64 kMaxPixels = 4194304;

struct Point
{
  double x, y;
};

// Piecewise linear through the points; below the first and above the last
// the given values.
double interpolate(double x, const std::vector<Point>& points, double below, double above)
{
  // The points must not be empty and must ascend in x. The first point itself already yields the
  // value below.
  if (x <= points.front().x)
    return below;
  if (x > points.back().x)
    return above;
  for (size_t i = 1; i < points.size(); ++i)
    if (x <= points[i].x)
    {
      // Here p.x < x <= q.x, so the divisor is never zero. Between {0.49, 0.0} and {0.5, 0.2}, x =
      // 0.495 gives 0.1.
      const Point& p = points[i - 1];
      const Point& q = points[i];
      return p.y + (q.y - p.y) * (x - p.x) / (q.x - p.x);
    }
  return above;
}

double channel(const Rgba& c, int k) { return k == 0 ? c.r : k == 1 ? c.g : k == 2 ? c.b : c.a; }

// The mean channel difference per pass as a share of 255, taken from 1. A sum of 51 in each
// channel over 2 passes gives 1 - 0.1 = 0.9. The caller must rule out zero passes.
double similarityOf(const Rgba& sum, int passes)
{
  const double normalized = 0.25 * (sum.r + sum.g + sum.b + sum.a) / 255.0 / passes;
  return 1 - std::min(normalized, 1.0);
}
}  // namespace

bool CKrPerceptiveComparison::IsGoodFormat(const QImage& image)
{
  switch (image.format())
  {
  case QImage::Format_RGB32:
  case QImage::Format_ARGB32:
  case QImage::Format_ARGB32_Premultiplied:
  case QImage::Format_RGBX8888:
  case QImage::Format_RGBA8888:
  case QImage::Format_RGBA8888_Premultiplied:
    return true;
  default:
    return false;
  }
}

void CKrPerceptiveComparison::AdjustImageFormat(QImage& image)
{
  if (!IsGoodFormat(image))
    image = image.convertToFormat(QImage::Format_RGB32);
}

void CKrPerceptiveComparison::AdjustImageFormats(QImage& reference, QImage& comparison) const
{
  // The warnings come before the conversion, after which both formats would pass the test.
  if (!IsGoodFormat(reference))
    qWarning() << "WARN: Reduced performance. Reference image format is not 32 bit.";
  if (!IsGoodFormat(comparison))
    qWarning() << "WARN: Reduced performance. Comparison image format is not 32 bit.";
  AdjustImageFormat(reference);
  AdjustImageFormat(comparison);
}

void CKrPerceptiveComparison::AdjustImageSizes(QImage& reference, QImage& comparison) const
{
  auto target = [](const QImage& image) {
    const QSize size = image.size();
    // The limit is on area, not on a side: 8192 x 512 stays as it is, 4096 x 2048 becomes 2048 x
    // 1024. The 64-bit product keeps large sizes from overflowing.
    return qint64(size.width()) * size.height() > kMaxPixels ? size.scaled(2048, 2048, Qt::KeepAspectRatio) : size;
  };
  const QSize first = target(reference);
  QSize second = target(comparison);
  if (first != second)
  {
    qWarning() << "WARN: Reduced performance. Reference and comparison image aspects vary.";
    // The reference decides the size; the comparison is stretched to it even if its proportions
    // change.
    second = first;
  }
  if (reference.size() != first)
    reference = reference.scaled(first, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  if (comparison.size() != second)
    comparison = comparison.scaled(second, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The share of the picture's pixels that differ from the background colour, which is voted for by
// the corners of the reference. Each exit that returns 0 also clears m_objectDetection.
double CKrPerceptiveComparison::ComputeObjectCoverage(QImage& picture)
{
  const QImage& original = *m_input.m_pReference;
  const int w = original.width();
  const int h = original.height();
  // Samples reach 14 pixels in from each corner, so this bound keeps their coordinates inside the
  // image.
  if (w < 17 || h < 17)
  {
    qWarning() << "WARN: Disabling object detection, as reference image is too small.";
    m_input.m_objectDetection = false;
    return 0;
  }
  std::map<QRgb, int> counts;
  // Eight samples run diagonally inwards from each corner, 32 in all.
  for (int k = 0; k < 8; ++k)
  {
    ++counts[original.pixel(2 * k, 2 * k)];
    ++counts[original.pixel(w - 1 - 2 * k, 2 * k)];
    ++counts[original.pixel(2 * k, h - 1 - 2 * k)];
    ++counts[original.pixel(w - 1 - 2 * k, h - 1 - 2 * k)];
  }
  auto top = std::max_element(counts.begin(), counts.end(),
                              [](const std::pair<const QRgb, int>& a, const std::pair<const QRgb, int>& b) {
                                return a.second < b.second;
                              });
  // 24 of 32 is 75%. Two colours cannot both reach it, so a tie for the maximum never gets past
  // this test.
  if (top->second < 24)
  {
    qWarning() << "WARN: Disabling object detection, as less than 75% of edges share a color.";
    m_input.m_objectDetection = false;
    return 0;
  }
  m_input.m_backgroundColor = top->first;
  qint64 background = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      background += picture.pixel(x, y) == top->first ? 1 : 0;
  const double coverage = 1.0 - double(background) / (double(picture.width()) * picture.height());
  // In a picture of 4194304 pixels this rejects an object of 4 pixels or fewer.
  if (coverage < 0.000001)
  {
    qWarning() << "WARN: Disabling object detection, as it's too small.";
    m_input.m_objectDetection = false;
    return 0;
  }
  return coverage;
}

// Without a counted pass there is nothing to judge: the verdict is 0 and the
// output says so.
void CKrPerceptiveComparison::Finish(CKrPerceptiveComparisonOutput* output, int passes, const Sums& sums,
                                     ColorMatrix& accumulator)
{
  if (passes == 0)
  {
    output->m_similarity = output->m_similarityInside = output->m_similarityOutside = 0;
    output->m_slope = output->m_verdict = 0;
    output->m_colorDiffSum = output->m_meanColorDiff = Rgba();
    output->m_stateFlags |= kNoPassCounted;
  }
  else
  {
    for (std::int64_t i = 0; i < accumulator.count(); ++i)
      accumulator.data()[i] = accumulator.data()[i] * float(1.0 / passes);
    double slope = 0;
    for (int k = 0; k < 4; ++k)
    {
      const double sum = channel(sums.color, k);
      // The change from first to last relative to the channel's sum: 4 falling to 1 with a sum of
      // 10 gives -0.3. A channel with almost no difference counts as 0, which avoids dividing by
      // zero.
      slope += 0.25 * (sum < 0.00000001 ? 0 : (channel(sums.last, k) - channel(sums.first, k)) / sum);
    }
    output->m_slope = slope;
    output->m_similarity = similarityOf(sums.color, passes);
    // Without object detection both parts are 1 and leave the product in ComputeVerdict unchanged.
    output->m_similarityInside = m_input.m_objectDetection ? similarityOf(sums.inside, passes) : 1;
    output->m_similarityOutside = m_input.m_objectDetection ? similarityOf(sums.outside, passes) : 1;
    output->m_colorDiffSum = sums.color;
    output->m_meanColorDiff = sums.color * float(1.0 / passes);
    if (debugLevel > 0)
      qDebug() << "avg. diff.: " << 0.25 * sums.color.sum() / passes << ", slope: " << slope
               << ", similarity: " << output->m_similarity * 100 << "%, sim. inside: "
               << output->m_similarityInside * 100 << "%. sim. outside: " << output->m_similarityOutside * 100
               << "%.";
    // Reads the slope and similarities from the output, so they must be stored first.
    output->m_verdict = ComputeVerdict(output);
  }
  QImage** pictures = output->m_pictures;
  // The averaged pictures are taken before Normalize changes the accumulator.
  if (pictures[1])
    *pictures[1] = accumulator.toQImageRGB();
  if (pictures[0])
    *pictures[0] = accumulator.toQImageRGBA();
  if (pictures[2] || pictures[3])
  {
    Normalize(accumulator);
    if (pictures[2])
      *pictures[2] = accumulator.toQImageRGBA();
    if (pictures[3])
      *pictures[3] = accumulator.toQImageRGB();
  }
  ++nTestRun;
  output->m_stateFlags |= kFinished;
}

double CKrPerceptiveComparison::ComputeVerdict(const CKrPerceptiveComparisonOutput* output) const
{
  // Differences that shrink over the run raise the similarity: a slope of -0.25 multiplies it by
  // 1.1, a slope of 0 or more leaves it alone.
  const double slopeFactor =
      interpolate(output->m_slope, {{-1.0, 2.5}, {-0.25, 1.1}, {-0.1, 1.01}, {-0.01, 1.0}, {0.0, 1.0}}, 2.5, 1.0);
  // A product of 0.9 gives about 0.733. The curve climbs steeply from 0.8 to 0.951 just above 0.95
  // and then follows the product, with anything over 1 giving 1.
  const double base = interpolate(slopeFactor * output->m_similarity,
                                  {{0.49, 0.0}, {0.5, 0.2}, {0.7, 0.3}, {0.8, 0.6}, {0.95, 0.8}, {0.951, 0.951},
                                   {1.0, 1.0}},
                                  0.0, 1.0);
  const double inside = interpolate(output->m_similarityInside, {{0.0, 0.0}, {1.0, 1.0}}, 0.0, 1.0);
  // Stricter than inside: 0.9 counts as 0.5, and 0.8 or less brings the whole verdict to 0.
  const double outside = interpolate(output->m_similarityOutside, {{0.8, 0.0}, {1.0, 1.0}}, 0.0, 1.0);
  const double verdict = base * inside * outside;
  if (debugLevel > 0)
    qDebug() << QStringLiteral("VERDICT: %1%").arg(verdict * 100, 0, 'f', 4);
  return std::max(0.0, std::min(verdict, 1.0));
}

// The result tells whether both files loaded, not how alike they are; the verdict stays in the
// local output.
bool RunScalingTestBenchWith(const QString& reference, const QString& comparison, QImage* accumulated,
                             QImage* normalized, QImage* firstPass)
{
  QImage first(reference);
  QImage second(comparison);
  if (first.isNull() || second.isNull())
    return false;
  const CKrPerceptiveComparisonMethodInput method(1.0, 0.8, 0.002, 0.001, 256, 8);
  const CKrPerceptiveComparisonInput input(&first, &second, method);
  CKrPerceptiveComparisonOutput output(nullptr, accumulated, nullptr, normalized, nullptr, firstPass);
  CKrPerceptiveComparison(input).Run(&output);
  return true;
}
