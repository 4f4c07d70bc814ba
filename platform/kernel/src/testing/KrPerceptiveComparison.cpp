// The run and the passes of the perceptual comparison.
#include <kernel/KrPerceptiveComparison.h>

#include <QDateTime>
#include <QDebug>
#include <QDir>

#include <algorithm>
#include <cmath>

typedef CKrPerceptiveComparison::Rgba Rgba;
typedef CKrPerceptiveComparison::ColorMatrix ColorMatrix;
typedef CKrPerceptiveComparison::GrayMatrix GrayMatrix;

// Both are shared by all comparisons in the process; nTestRun goes into the names of the debug
// pictures to keep runs apart.
int CKrPerceptiveComparison::debugLevel = 0;
int CKrPerceptiveComparison::nTestRun = 0;

struct CKrPerceptiveComparison::Pass
{
  Rgba color, inside, outside;
};

namespace
{
const int kMaxPasses = 64;

// Debug pictures: failures to save are ignored.
void saveDebug(const QImage& image, const QString& name, int pass = -1)
{
  // The run number has to be filled in first: QString::arg replaces the lowest-numbered marker, so
  // the pass number then lands in %2.
  QString path = name.arg(CKrPerceptiveComparison::nTestRun);
  if (pass >= 0)
    path = path.arg(pass);
  image.save(QDir::fromNativeSeparators(path));
}

Rgba mean(const ColorMatrix& m)
{
  Rgba sum;
  for (std::int64_t i = 0; i < m.count(); ++i)
    sum += m.data()[i];
  // An empty matrix returns the untouched sum, avoiding a division by zero.
  return m.isEmpty() ? sum : sum * (1.0f / float(m.count()));
}

float channelMean(const Rgba& c) { return 0.25f * c.sum(); }

bool refusedPicture(const QImage* picture) { return !picture || picture->width() < 2 || picture->height() < 2; }
}  // namespace

CKrPerceptiveComparison::CKrPerceptiveComparison(const CKrPerceptiveComparisonInput& input) : m_input(input) {}

// Prepares both pictures, derives coverage, background and mask from the reference, runs the
// passes at shrinking scale and hands their sums to Finish. The result says only whether the
// comparison was run: a size mismatch met during the passes is recorded in the state flags while
// this still returns true.
bool CKrPerceptiveComparison::Run(CKrPerceptiveComparisonOutput* output)
{
  if (!output)
    return false;
  // Written as a negated range so that a NaN step is refused too. A step of 1 or more would never
  // shrink the pictures.
  if (!(m_input.m_scaleStep > 0 && m_input.m_scaleStep < 1) || refusedPicture(m_input.m_pReference) ||
      refusedPicture(m_input.m_pComparison))
  {
    qWarning() << "ERROR: Comparison refused: the scale step must lie between 0 and 1 and both pictures must be at "
                  "least 2 x 2 pixels.";
    output->m_stateFlags |= kRefused;
    return false;
  }
  const qint64 started = QDateTime::currentMSecsSinceEpoch();
  if (debugLevel > 0)
    qDebug() << "Scaling pixel test started...";
  if (debugLevel > 5)
  {
    saveDebug(m_input.m_pReference->convertToFormat(QImage::Format_ARGB32), "f:\\TestResults\\ref\\%1_a.png");
    saveDebug(m_input.m_pComparison->convertToFormat(QImage::Format_ARGB32), "f:\\TestResults\\ref\\%1_b.png");
  }
  // QImage shares its data until written to, so the adjustments below work on separate pictures
  // and leave the caller's as they were.
  QImage reference = *m_input.m_pReference;
  QImage comparison = *m_input.m_pComparison;
  AdjustImageFormats(reference, comparison);
  AdjustImageSizes(reference, comparison);
  // This must come before MakeMask, which compares with m_background, and before the passes, which
  // divide by m_coverage.
  StartCoverage(reference, output);
  const GrayMatrix mask = MakeMask(reference);
  ColorMatrix accumulator(mask.width(), mask.height());
  ColorMatrix a(reference);
  ColorMatrix b(comparison);
  const double fraction = std::min(m_input.m_blurFraction, 0.5);
  // The radius is the given fraction of the mean side length, rounded, and at least 3: 1000 by 500
  // pixels at 0.02 gives 15. It is set once from the full size and stays the same for the reduced
  // passes, where it reaches over a larger part of the picture.
  m_blurRadius = std::max(3, int((a.width() * fraction + a.height() * fraction) * 0.5 + 0.5));
  Sums sums;
  const int passes = RunPasses(output, a, b, mask, accumulator, sums);
  Finish(output, passes, sums, accumulator);
  if (debugLevel > 0)
    qDebug() << "Scaling pixel test finished in" << (QDateTime::currentMSecsSinceEpoch() - started) / 1000.0 << "s";
  return true;
}

// The coverage of the drawn objects and the background colour in use.
double CKrPerceptiveComparison::StartCoverage(QImage& reference, CKrPerceptiveComparisonOutput* output)
{
  double coverage = 1;
  // With a background given, detection is not run and the whole picture counts as covered.
  if (m_input.m_backgroundGiven)
    coverage = 1;
  else if (m_input.m_objectDetection)
    coverage = ComputeObjectCoverage(reference);
  else
    m_input.m_objectDetection = false;
  output->m_objectDetectionUsed = m_input.m_objectDetection;
  const unsigned int word = m_input.m_backgroundColor;
  m_background[0] = float((word >> 16) & 0xFF);
  m_background[1] = float((word >> 8) & 0xFF);
  m_background[2] = float(word & 0xFF);
  m_background[3] = float((word >> 24) & 0xFF);
  coverage *= m_input.m_coverageWeight;
  output->m_coverage = coverage;
  m_coverage = coverage;
  // The output keeps the unclipped value. Only the working copy is raised to 0.01, because it is
  // used as a divisor later; this limits the gain in RunPasses to a factor of 100.
  if (coverage < 0.01)
  {
    qWarning() << QStringLiteral("WARN: Object coverage clipped at <%1%.").arg(1.0, 0, 'f', 2);
    m_coverage = 0.01;
  }
  output->m_backgroundColor = Rgba(m_background[0], m_background[1], m_background[2], m_background[3]);
  if (debugLevel > 0)
    qDebug() << "Object coverage: " << m_coverage << ", bg. color: " << m_background[0] << m_background[1]
             << m_background[2] << m_background[3];
  return m_coverage;
}

GrayMatrix CKrPerceptiveComparison::MakeMask(const QImage& reference) const
{
  const int size = std::min(m_input.m_averagingSize, 512);
  // The mask is a square grid no finer than the shorter side of the reference, so 800 by 600
  // pixels with an averaging size of 1000 give 512 by 512 cells.
  const int s0 = std::min(std::min(reference.width(), reference.height()), size);
  const ColorMatrix structure = Average(reference, 0, reference.width() - 1, 0, reference.height() - 1, s0, s0);
  GrayMatrix mask(structure.width(), structure.height());
  for (std::int64_t i = 0; i < mask.count(); ++i)
  {
    const Rgba& c = structure.data()[i];
    // The mean channel distance from the background decides: a cell 4 off in a single channel
    // gives 1 and counts as drawn, while one 3 off gives 0.75 and counts as background.
    const float d = 0.25f * (std::fabs(c.r - m_background[0]) + std::fabs(c.g - m_background[1]) +
                             std::fabs(c.b - m_background[2]) + std::fabs(c.a - m_background[3]));
    mask.data()[i].v = d < 1.0f ? 0 : 255;
  }
  if (debugLevel > 1)
  {
    saveDebug(structure.toQImageRGB(), "f:\\TestResults\\struct\\%1struct.png");
    saveDebug(mask.toQImageRGB(), "f:\\TestResults\\struct\\%1mask.png");
  }
  return mask;
}

int CKrPerceptiveComparison::RunPasses(CKrPerceptiveComparisonOutput* output, ColorMatrix& a, ColorMatrix& b,
                                       const GrayMatrix& mask, ColorMatrix& accumulator, Sums& sums) const
{
  // g falls by the square of the step per pass, while Step shrinks each side by the step itself.
  // With a step of 0.5 and a stop scale of 0.01, g runs through 0.5, 0.125 and 0.03125, so at most
  // three passes are made.
  double g = m_input.m_scaleStep;
  int n = 0;
  while (g > m_input.m_stopScale)
  {
    Pass pass;
    if (!Step(output, n, a, b, mask, accumulator, pass))
    {
      // The pass that ends the run supplies only the last colour, without the coverage correction
      // below. It is not counted and does not enter the other sums, though Step may already have
      // added it to the accumulator.
      sums.last = pass.color;
      break;
    }
    if (m_input.m_objectDetection)
      pass.color = pass.color * float(1.0 / m_coverage);
    sums.inside += pass.inside;
    sums.outside += pass.outside;
    if (n == 0)
      sums.first = pass.color;
    sums.color += pass.color;
    sums.last = pass.color;
    ++n;
    g *= m_input.m_scaleStep;
    g *= m_input.m_scaleStep;
    // Bounds the loop when the step is close to 1 or the stop scale is zero or negative.
    if (n == kMaxPasses)
      break;
  }
  return n;
}

bool CKrPerceptiveComparison::Step(CKrPerceptiveComparisonOutput* output, int pass, ColorMatrix& a, ColorMatrix& b,
                                   const GrayMatrix& mask, ColorMatrix& accumulator, Pass& result) const
{
  if (debugLevel > 3)
  {
    saveDebug(a.toQImageRGBA(), "f:\\TestResults\\scaled\\%1_%2a.png", pass);
    saveDebug(b.toQImageRGBA(), "f:\\TestResults\\scaled\\%1_%2b.png", pass);
  }
  if (a.width() != b.width() || a.height() != b.height())
  {
    qCritical() << "ERROR: Image formats do not match. Comparison aborted.";
    output->m_stateFlags |= kSizeMismatch;
    return false;
  }
  ColorMatrix d(a.width(), a.height());
  for (std::int64_t i = 0; i < d.count(); ++i)
  {
    // The difference keeps its sign here, because the blur below relies on it.
    d.data()[i] = a.data()[i] - b.data()[i];
    if (!m_input.m_compareAlpha)
      d.data()[i].a = 0;
  }
  if (debugLevel > 4)
    saveDebug(d.toQImageRGB(), "f:\\TestResults\\blur\\%1_%2blur.png", pass);
  // Has to run before the blur, as these pictures show the sharp differences.
  if (pass == 0)
    FirstPassPictures(output, d);
  // Blurring the signed values first lets neighbouring differences of opposite sign cancel, so a
  // line moved by a pixel weighs little. Taking magnitudes before the blur would lose this.
  d = Blur(d, m_blurRadius).abs();
  if (debugLevel > 2)
    saveDebug(pass == 0 && output->m_pictures[5] ? *output->m_pictures[5] : d.toQImageRGB(),
              "f:\\TestResults\\diff\\%1_%2diff.png", pass);
  const int s = int(std::min<std::int64_t>(std::min(d.width(), d.height()), m_input.m_averagingSize));
  const ColorMatrix avg = Average(d, 0, int(d.width()) - 1, 0, int(d.height()) - 1, s, s);
  ComputeStructuralDiff(avg, mask, result.inside, result.outside);
  // The accumulator keeps the size of the mask, so the averages of smaller passes are resampled to
  // it before they are added cell by cell.
  const ColorMatrix& added = (avg.width() == accumulator.width() && avg.height() == accumulator.height())
                                 ? avg
                                 : Average(avg, 0, int(avg.width()) - 1, 0, int(avg.height()) - 1,
                                           int(accumulator.width()), int(accumulator.height()));
  for (std::int64_t i = 0; i < accumulator.count() && i < added.count(); ++i)
    accumulator.data()[i] += added.data()[i];
  result.color = mean(avg);
  if (debugLevel > 1)
  {
    saveDebug(avg.toQImageRGB(), "f:\\TestResults\\avg\\%1_%2avg.png", pass);
    ColorMatrix normalized(avg);
    Normalize(normalized);
    saveDebug(normalized.toQImageRGB(), "f:\\TestResults\\avg\\%1_%2avg_normalized.png", pass);
  }
  if (debugLevel > 0)
    qDebug() << "Pass: " << pass << ", size: " << QStringLiteral("%1-%2").arg(a.width()).arg(b.width())
             << ", color diff.: " << result.color.r << result.color.g << result.color.b << result.color.a
             << ", avg. diff.: " << channelMean(mean(avg)) << ", inside: " << channelMean(result.inside)
             << "%, outside: " << channelMean(result.outside) << "%.";
  const double step = m_input.m_scaleStep;
  // Checked only after all results are stored, so a false return here still leaves a complete pass
  // behind. At a width of 100, a step of 0.5 and a minimum size of 60, the next width of 50 is too
  // small and the run ends.
  if (m_input.m_minimumSize > a.width() * step || m_input.m_minimumSize > a.height() * step)
    return false;
  // Both matrices are scaled by the same step to keep their sizes equal for the check at the start
  // of the next pass.
  a = Scale(a, step);
  b = Scale(b, step);
  return true;
}

void CKrPerceptiveComparison::FirstPassPictures(CKrPerceptiveComparisonOutput* output, const ColorMatrix& d) const
{
  QImage** pictures = output->m_pictures;
  // A null slot means the picture is not wanted; the work is skipped when all four are null.
  if (!pictures[4] && !pictures[5] && !pictures[6] && !pictures[7])
    return;
  // Magnitudes are needed because the conversion to bytes would wrap negative values into bright
  // ones.
  const ColorMatrix magnitude = d.abs();
  ColorMatrix normalized(magnitude);
  Normalize(normalized);
  if (pictures[5])
    *pictures[5] = magnitude.toQImageRGB();
  if (pictures[4])
    *pictures[4] = magnitude.toQImageRGBA();
  if (pictures[7])
    *pictures[7] = normalized.toQImageRGB();
  if (pictures[6])
    *pictures[6] = normalized.toQImageRGBA();
}

// A weight whose share of the picture is empty adds nothing (a coverage of
// exactly 1 leaves no background to divide by).
void CKrPerceptiveComparison::ComputeStructuralDiff(const ColorMatrix& avg, const GrayMatrix& mask, Rgba& inside,
                                                    Rgba& outside) const
{
  const GrayMatrix* used = &mask;
  GrayMatrix resized;
  if (mask.width() != avg.width() || mask.height() != avg.height())
  {
    if (debugLevel > 0)
      qDebug() << "WARN: Reduced performance - 'mask' and 'diff' sizes do not match.";
    // The mask is brought to the grid of the averages so that both can be walked with one index.
    resized = Average(mask, 0, int(mask.width()) - 1, 0, int(mask.height()) - 1, int(avg.width()),
                      int(avg.height()));
    used = &resized;
  }
  const double n = double(avg.count());
  // The divisors are the cell counts expected from the coverage, not those found in the mask. With
  // 100 cells and a coverage of 0.25, each inside cell is weighted 1/25 and each outside cell
  // 1/75.
  const double in = n * m_coverage;
  const double out = n * (1 - m_coverage);
  for (std::int64_t i = 0; i < avg.count() && i < used->count(); ++i)
  {
    if (used->data()[i].v != 0)
    {
      if (in > 0)
        inside += avg.data()[i] * float(1.0 / in);
    }
    else if (out > 0)
      outside += avg.data()[i] * float(1.0 / out);
  }
}
