// The perceptual comparison of two pictures: their difference blurred and
// averaged over passes at falling resolution, judged inside and outside the
// drawn objects, ending in a verdict between 0 and 1. Also the float colour
// matrices, the box averaging and the box-blur approximation of a Gaussian
// blur that it computes with.
#pragma once

#include <QImage>

#include <cstdint>
#include <memory>
#include <new>
#include <vector>

// The settings of a comparison that do not depend on the pictures.
struct CKrPerceptiveComparisonMethodInput
{
  CKrPerceptiveComparisonMethodInput(double coverageWeight, double scaleStep, double stopScale, double blurFraction,
                                     int averagingSize, int minimumSize)
      : m_coverageWeight(coverageWeight), m_scaleStep(scaleStep), m_stopScale(stopScale),
        m_blurFraction(blurFraction), m_averagingSize(averagingSize), m_minimumSize(minimumSize)
  {
  }
  double m_coverageWeight;
  double m_scaleStep;
  double m_stopScale;
  double m_blurFraction;
  int m_averagingSize;
  int m_minimumSize;
};

struct CKrPerceptiveComparisonInput
{
  CKrPerceptiveComparisonInput(const QImage* reference, const QImage* comparison,
                               const CKrPerceptiveComparisonMethodInput& method)
      : m_scaleStep(method.m_scaleStep), m_stopScale(method.m_stopScale), m_coverageWeight(method.m_coverageWeight),
        m_blurFraction(method.m_blurFraction), m_averagingSize(method.m_averagingSize),
        m_minimumSize(method.m_minimumSize), m_pReference(reference), m_pComparison(comparison)
  {
  }
  double m_scaleStep;
  double m_stopScale;
  double m_coverageWeight;
  double m_blurFraction;
  int m_averagingSize;
  int m_minimumSize;
  unsigned int m_backgroundColor = 0xFFFFFFFF;  // ARGB
  bool m_backgroundGiven = false;
  bool m_objectDetection = true;
  bool m_compareAlpha = false;
  const QImage* m_pReference;
  const QImage* m_pComparison;
};

struct CKrPerceptiveComparisonOutput;

class CKrPerceptiveComparison
{
public:
  template <typename T> struct TRgba
  {
    T r = 0, g = 0, b = 0, a = 0;
    TRgba() = default;
    TRgba(T red, T green, T blue, T alpha) : r(red), g(green), b(blue), a(alpha) {}
    TRgba operator+(const TRgba& o) const { return TRgba(r + o.r, g + o.g, b + o.b, a + o.a); }
    TRgba operator-(const TRgba& o) const { return TRgba(r - o.r, g - o.g, b - o.b, a - o.a); }
    TRgba operator*(T f) const { return TRgba(r * f, g * f, b * f, a * f); }
    TRgba& operator+=(const TRgba& o) { return *this = *this + o; }
    T sum() const { return r + g + b + a; }
  };
  template <typename T> struct TGray
  {
    T v = 0;
  };

  // width × height elements in row order; a matrix whose storage cannot be
  // had is 0 × 0.
  template <typename T> class TMatrix
  {
  public:
    TMatrix() = default;
    TMatrix(std::int64_t width, std::int64_t height) { allocate(width, height); }
    explicit TMatrix(const QImage& image) { *this = CKrPerceptiveComparison::FromImage(image); }
    TMatrix(const TMatrix& o) { copy(o); }
    TMatrix(TMatrix&&) noexcept = default;
    TMatrix& operator=(const TMatrix& o)
    {
      if (this != &o)
        copy(o);
      return *this;
    }
    TMatrix& operator=(TMatrix&&) noexcept = default;

    std::int64_t width() const { return m_width; }
    std::int64_t height() const { return m_height; }
    std::int64_t count() const { return m_width * m_height; }
    bool isEmpty() const { return count() == 0; }
    T* data() { return m_data.get(); }
    const T* data() const { return m_data.get(); }
    T& at(std::int64_t x, std::int64_t y) { return m_data[y * m_width + x]; }
    const T& at(std::int64_t x, std::int64_t y) const { return m_data[y * m_width + x]; }

    TMatrix abs() const { return CKrPerceptiveComparison::Abs(*this); }
    QImage toQImageRGB() const { return CKrPerceptiveComparison::ToImageRGB(*this); }
    QImage toQImageRGBA() const { return CKrPerceptiveComparison::ToImageRGBA(*this); }

  private:
    void allocate(std::int64_t width, std::int64_t height)
    {
      m_width = m_height = 0;
      m_data.reset();
      if (width <= 0 || height <= 0)
        return;
      m_data.reset(new (std::nothrow) T[static_cast<size_t>(width * height)]());
      if (m_data)
      {
        m_width = width;
        m_height = height;
      }
    }
    void copy(const TMatrix& o)
    {
      allocate(o.m_width, o.m_height);
      for (std::int64_t i = 0; i < count(); ++i)
        m_data[i] = o.m_data[i];
    }
    std::int64_t m_width = 0;
    std::int64_t m_height = 0;
    std::unique_ptr<T[]> m_data;
  };

  typedef TRgba<float> Rgba;
  typedef TGray<unsigned char> Gray;
  typedef TMatrix<Rgba> ColorMatrix;
  typedef TMatrix<Gray> GrayMatrix;

  // Output state flags.
  enum
  {
    kFinished = 0x1,
    kSizeMismatch = 0x2,
    kNoPassCounted = 0x4,  // no pass was counted: the verdict is 0
    kRefused = 0x8         // the input was refused: bad scale step, picture below 2 × 2
  };

  static int debugLevel;
  static int nTestRun;

  explicit CKrPerceptiveComparison(const CKrPerceptiveComparisonInput& input);
  // False (and the refused flag set) when the input cannot be compared.
  bool Run(CKrPerceptiveComparisonOutput* output);
  double ComputeVerdict(const CKrPerceptiveComparisonOutput* output) const;

  static bool IsGoodFormat(const QImage& image);
  static void AdjustImageFormat(QImage& image);

  // Matrices and images.
  static ColorMatrix FromImage(const QImage& image);
  static ColorMatrix Abs(const ColorMatrix& m);
  static QImage ToImageRGB(const ColorMatrix& m);
  static QImage ToImageRGBA(const ColorMatrix& m);
  static QImage ToImageRGB(const GrayMatrix& m);
  // Box averaging of the range x0..x1, y0..y1 to an outW × outH grid.
  static ColorMatrix Average(const QImage& source, int x0, int x1, int y0, int y1, int outW, int outH);
  static ColorMatrix Average(const ColorMatrix& source, int x0, int x1, int y0, int y1, int outW, int outH);
  static GrayMatrix Average(const GrayMatrix& source, int x0, int x1, int y0, int y1, int outW, int outH);
  static ColorMatrix Blur(const ColorMatrix& m, int radius);
  static QImage Scale(const QImage& image, double factor);
  static ColorMatrix Scale(const ColorMatrix& m, double factor);
  // Scales the matrix so that its largest cell channel is 255 (pictures only).
  static void Normalize(ColorMatrix& m);

private:
  void AdjustImageFormats(QImage& reference, QImage& comparison) const;
  void AdjustImageSizes(QImage& reference, QImage& comparison) const;
  double ComputeObjectCoverage(QImage& picture);
  double StartCoverage(QImage& reference, CKrPerceptiveComparisonOutput* output);
  struct Pass;
  // The sums of all passes (the run's and its verdict's sources both read them).
  struct Sums
  {
    Rgba color, inside, outside, first, last;
  };
  bool Step(CKrPerceptiveComparisonOutput* output, int pass, ColorMatrix& a, ColorMatrix& b,
            const GrayMatrix& mask, ColorMatrix& accumulator, Pass& result) const;
  void FirstPassPictures(CKrPerceptiveComparisonOutput* output, const ColorMatrix& d) const;
  void ComputeStructuralDiff(const ColorMatrix& avg, const GrayMatrix& mask, Rgba& inside, Rgba& outside) const;
  GrayMatrix MakeMask(const QImage& reference) const;
  int RunPasses(CKrPerceptiveComparisonOutput* output, ColorMatrix& a, ColorMatrix& b, const GrayMatrix& mask,
                ColorMatrix& accumulator, Sums& sums) const;
  void Finish(CKrPerceptiveComparisonOutput* output, int passes, const Sums& sums, ColorMatrix& accumulator);

  CKrPerceptiveComparisonInput m_input;
  float m_background[4] = {0, 0, 0, 0};
  int m_blurRadius = 3;
  double m_coverage = 1;
};

struct CKrPerceptiveComparisonOutput
{
  typedef CKrPerceptiveComparison::Rgba Rgba;
  // The slots in order: accumulated difference with alpha, opaque,
  // normalized with alpha, normalized opaque, then the same four of the
  // first pass.
  explicit CKrPerceptiveComparisonOutput(QImage* p1 = nullptr, QImage* p2 = nullptr, QImage* p3 = nullptr,
                                         QImage* p4 = nullptr, QImage* p5 = nullptr, QImage* p6 = nullptr,
                                         QImage* p7 = nullptr, QImage* p8 = nullptr)
      : m_pictures{p1, p2, p3, p4, p5, p6, p7, p8}
  {
  }
  QImage* m_pictures[8];
  double m_coverage = 0;
  double m_similarity = 0;
  double m_similarityInside = 0;
  double m_similarityOutside = 0;
  double m_slope = 0;
  double m_verdict = 0;
  Rgba m_colorDiffSum;
  Rgba m_meanColorDiff;
  Rgba m_backgroundColor;
  bool m_objectDetectionUsed = false;
  int m_stateFlags = 0;
};

// The box widths of n box blurs that together approximate a Gaussian of sigma.
std::vector<int> boxesForGauss(int sigma, int n);
// The target receives the blur; the source is overwritten.
void gaussBlur_4(CKrPerceptiveComparison::Rgba* source, CKrPerceptiveComparison::Rgba* target, int width,
                 int height, int radius);
void boxBlurH_4(const CKrPerceptiveComparison::Rgba* source, CKrPerceptiveComparison::Rgba* target, int width,
                int height, int radius);
void boxBlurT_4(const CKrPerceptiveComparison::Rgba* source, CKrPerceptiveComparison::Rgba* target, int width,
                int height, int radius);

// Loads both pictures and runs one comparison with the bench settings;
// false when a picture cannot be loaded.
bool RunScalingTestBenchWith(const QString& reference, const QString& comparison, QImage* accumulated,
                             QImage* normalized, QImage* firstPass);
