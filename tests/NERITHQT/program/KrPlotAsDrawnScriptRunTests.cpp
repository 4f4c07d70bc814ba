// What a person draws, plotted by the built program (ombrel -nologo -b,
// offscreen) and read back as a person sees the paper: each PDF rendered by
// poppler's pdftoppm and its pixels measured. The PDFs and their pictures
// are kept under the build's tests folder as plot-as-drawn-NAME.*. Skipped
// without poppler-utils.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QStandardPaths>

namespace
{
bool hasPoppler() { return !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty(); }

// The page of the PDF at the resolution, as a picture; null when poppler reads none.
QImage pageOf(const QString& pdf, int dpi)
{
  const QString base = pdf.left(pdf.size() - 4);
  QProcess process;
  process.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"),
                                             QStringLiteral("-singlefile"), pdf, base});
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    return QImage();
  return QImage(base + QStringLiteral(".png"));
}

// Keeps the PDF and its picture beside the other tests' pictures.
void keep(const QString& pdf, const QString& name)
{
  const QString stem = QStringLiteral(OMBREL_PLOT_KEEP "/plot-as-drawn-") + name;
  for (const char* extension : {".pdf", ".png"})
  {
    QFile::remove(stem + QLatin1String(extension));
    QFile::copy(pdf.left(pdf.size() - 4) + QLatin1String(extension), stem + QLatin1String(extension));
  }
}

// Runs the script and then PLOT of the current layout to NAME.pdf; the PDF's
// path, empty (with the failure recorded) when nothing was plotted.
QString plotted(ProgramUser& user, const QString& name, const QByteArray& before)
{
  const QString pdf = user.path(name + QStringLiteral(".pdf"));
  // Saved before the end, so that EXIT asks nothing.
  const QByteArray saved = "\"" + user.path(name + QStringLiteral("-saved.dxf")).toUtf8() + "\"";
  const QByteArray script = before + "PLOT\n\n" + pdf.toUtf8() + "\n_SAVEAS 2018 " + saved + "\n_EXIT\n";
  const int code = runScript(user, name, script);
  const QString shown = user.shown(name);
  EXPECT_EQ(0, code) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QStringLiteral("Plotted to"))) << shown.toStdString();
  return QFileInfo::exists(pdf) ? pdf : QString();
}

// How much of the line colour a pixel of a line on white holds, 0 to 1: the
// red line's green and blue fall together as it covers the pixel.
double redCover(const QColor& c)
{
  if (c.red() < 200 || std::abs(c.green() - c.blue()) > 40)
    return 0.0;
  return 1.0 - c.green() / 255.0;
}

struct Circle
{
  double x = 0.0, y = 0.0, radius = 0.0;
};

// The circle through the weighted points (x^2 + y^2 + D x + E y + F = 0 by
// least squares).
Circle fitCircle(const std::vector<QPointF>& points, const std::vector<double>& weights)
{
  double m[3][4] = {};
  for (size_t i = 0; i < points.size(); ++i)
  {
    const double x = points[i].x(), y = points[i].y(), w = weights[i];
    const double row[4] = {x, y, 1.0, -(x * x + y * y)};
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        m[r][c] += w * row[r] * row[c];
  }
  for (int p = 0; p < 3; ++p)
    for (int r = p + 1; r < 3; ++r)
    {
      const double f = m[r][p] / m[p][p];
      for (int c = p; c < 4; ++c)
        m[r][c] -= f * m[p][c];
    }
  double s[3];
  for (int r = 2; r >= 0; --r)
  {
    double v = m[r][3];
    for (int c = r + 1; c < 3; ++c)
      v -= m[r][c] * s[c];
    s[r] = v / m[r][r];
  }
  Circle circle;
  circle.x = -s[0] / 2.0;
  circle.y = -s[1] / 2.0;
  circle.radius = std::sqrt(circle.x * circle.x + circle.y * circle.y - s[2]);
  return circle;
}

// How far from round the red curve of the picture is, in pixels: about the
// circle fitted to its pixels, the mean radius of the line's ink in each
// quarter degree, its largest less its smallest (a polygon's chords fall
// inside the circle by their sagitta).
double roundness(const QImage& picture, Circle& circle)
{
  std::vector<QPointF> points;
  std::vector<double> weights;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (const double w = redCover(picture.pixelColor(x, y)))
      {
        points.emplace_back(x + 0.5, y + 0.5);
        weights.push_back(w);
      }
  if (points.size() < 100)
    return -1.0;
  circle = fitCircle(points, weights);
  const int bins = 360 * 4;
  std::vector<double> sum(bins, 0.0), weight(bins, 0.0);
  for (size_t i = 0; i < points.size(); ++i)
  {
    const double dx = points[i].x() - circle.x, dy = points[i].y() - circle.y;
    const int bin = int((std::atan2(dy, dx) + M_PI) / (2.0 * M_PI) * bins) % bins;
    sum[bin] += weights[i] * std::hypot(dx, dy);
    weight[bin] += weights[i];
  }
  double most = 0.0;
  for (double w : weight)
    most = std::max(most, w);
  double low = 1e300, high = -1e300;
  for (int bin = 0; bin < bins; ++bin)
    if (weight[bin] > most * 0.6)
    {
      low = std::min(low, sum[bin] / weight[bin]);
      high = std::max(high, sum[bin] / weight[bin]);
    }
  return high - low;
}
} // namespace

// A circle of radius 1,000 plotted in a window of its quarter, fitted to A4
// (about 2.4 printer dots a unit at 300 dpi), and an arc of that quarter:
// at 300 dpi each runs round, within a dot of a true circle (a
// polygon of 72 sides falls 2.3 dots inside it between its corners).
TEST(PlotAsDrawn, CurvesPlotRoundAtThePrintersResolution)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  const QByteArray page = "PAGESETUP\nA4\nLandscape\nFit\nPlacement\nCentre\nNo\nWindow\n0,0\n1000,1000\n";
  struct Case
  {
    const char* name;
    QByteArray drawn;
  } cases[] = {
      {"circle", "CECOLOR\n1\nCIRCLE 0,0 1000\n"},
      {"arc", "CECOLOR\n1\nARC C 0,0 1000,0 0,1000\n"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString pdf = plotted(user, QLatin1String(c.name), c.drawn + page);
    ASSERT_FALSE(pdf.isEmpty());
    const QImage picture = pageOf(pdf, 300);
    ASSERT_FALSE(picture.isNull());
    keep(pdf, QLatin1String(c.name));
    Circle circle;
    const double off = roundness(picture, circle);
    ASSERT_GE(off, 0.0) << "no red curve on the page";
    // The quarter fills the page's height: a radius of some 2,000 dots.
    EXPECT_GT(circle.radius, 1800.0);
    EXPECT_LT(off, 1.0) << "radius " << circle.radius << " dots";
  }
}

namespace
{
// The script that opens a copy of the drawing of the plot fixtures.
QByteArray opening(ProgramUser& user, const char* drawing)
{
  const QString copy = user.path(QLatin1String(drawing));
  QFile::copy(QStringLiteral(OMBREL_PLOT_FIXTURES "/") + QLatin1String(drawing), copy);
  QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return "_OPEN \"" + copy.toUtf8() + "\"\n";
}

const QByteArray kExtentsOnA4 = "PAGESETUP\nA4\nLandscape\nFit\nPlacement\nCentre\nNo\nExtents\n";

// The pixels of the picture that the test takes for a colour.
int countOf(const QImage& picture, const std::function<bool(const QColor&)>& is, const QRect& within = QRect())
{
  const QRect box = within.isNull() ? picture.rect() : within & picture.rect();
  int count = 0;
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      count += is(picture.pixelColor(x, y)) ? 1 : 0;
  return count;
}

bool isRed(const QColor& c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; }
bool isGreen(const QColor& c) { return c.green() > 150 && c.red() < 110 && c.blue() < 110; }
bool isBlue(const QColor& c) { return c.blue() > 150 && c.red() < 110 && c.green() < 110; }

// The bands of rows that hold red pixels, top first, with their boxes.
std::vector<QRect> redBands(const QImage& picture)
{
  std::vector<QRect> bands;
  bool inBand = false;
  for (int y = 0; y < picture.height(); ++y)
  {
    QRect row;
    for (int x = 0; x < picture.width(); ++x)
      if (isRed(picture.pixelColor(x, y)))
        row |= QRect(x, y, 1, 1);
    if (!row.isEmpty() && inBand)
      bands.back() |= row;
    else if (!row.isEmpty())
      bands.push_back(row);
    inBand = !row.isEmpty();
  }
  return bands;
}
} // namespace

// Two leaders 100 long whose arrowhead is the dot, 10 across: one by its
// dimension style, one by its own override. Each plots a dot at its tip (its
// ink as high as a tenth of its length, a dot's width in from its left end),
// not the closed arrow, a sixth of its size wide.
TEST(PlotAsDrawn, LeaderArrowheadsAreTheOnesTheirStyleNames)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  ProgramUser user;
  const QString pdf = plotted(user, QStringLiteral("leaders"), opening(user, "leader_arrows.dxf") + kExtentsOnA4);
  ASSERT_FALSE(pdf.isEmpty());
  const QImage picture = pageOf(pdf, 100);
  ASSERT_FALSE(picture.isNull());
  keep(pdf, QStringLiteral("leader-dots"));
  const std::vector<QRect> bands = redBands(picture);
  ASSERT_EQ(2u, bands.size()) << "the two leaders, one above the other";
  const char* const names[] = {"the override", "the style"};
  for (size_t i = 0; i < bands.size(); ++i)
  {
    SCOPED_TRACE(names[i]);
    const QRect& band = bands[i];
    EXPECT_GT(band.height(), band.width() * 0.08) << band.width() << " x " << band.height();
    // The column through the dot's middle.
    const int middle = band.left() + band.width() / 21;
    EXPECT_GT(countOf(picture, isRed, QRect(middle, band.top(), 1, band.height())), band.width() * 0.07);
  }
}

// Texts of the default colour whose words are coded in true colours plot in
// those colours: 255 red, 65280 green, 16711680 blue (red in the low byte).
TEST(PlotAsDrawn, TrueColourCodesColourTheTextsThatFollowThem)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  ProgramUser user;
  const QString pdf =
      plotted(user, QStringLiteral("truecolour"), opening(user, "true_colour_texts.dxf") + kExtentsOnA4);
  ASSERT_FALSE(pdf.isEmpty());
  const QImage picture = pageOf(pdf, 100);
  ASSERT_FALSE(picture.isNull());
  keep(pdf, QStringLiteral("true-colour"));
  const int third = picture.height() / 3;
  struct Row
  {
    const char* colour;
    bool (*is)(const QColor&);
  } rows[] = {{"red", isRed}, {"green", isGreen}, {"blue", isBlue}};
  for (int i = 0; i < 3; ++i)
  {
    SCOPED_TRACE(rows[i].colour);
    EXPECT_GT(countOf(picture, rows[i].is, QRect(0, third * i, picture.width(), third)), 500);
  }
}

// Lines on a layer that does not plot and on Defpoints are left out of the
// model's plot, the blue line on layer 0 is there; in the sheet the frames
// of viewports on those layers are left out while the model shows through
// them.
TEST(PlotAsDrawn, LayersThatDoNotPlotAreLeftOut)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  struct Case
  {
    const char* name;
    QByteArray before;
  } cases[] = {
      {"model", kExtentsOnA4},
      {"sheet", "TILEMODE\n0\n"},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    ProgramUser user;
    const QString pdf = plotted(user, QLatin1String(c.name), opening(user, "no_plot_layers.dxf") + c.before);
    ASSERT_FALSE(pdf.isEmpty());
    const QImage picture = pageOf(pdf, 100);
    ASSERT_FALSE(picture.isNull());
    keep(pdf, QStringLiteral("no-plot-") + QLatin1String(c.name));
    EXPECT_EQ(0, countOf(picture, isRed)) << "red lines or frames plotted";
    // The model's line, once in the model and once through each viewport.
    EXPECT_GT(countOf(picture, isBlue), 300);
  }
}

namespace
{
// The lengths in pixels of the runs of dark pixels along the row, between
// the columns.
std::vector<int> darkRuns(const QImage& picture, int row, int from, int to)
{
  std::vector<int> runs;
  int run = 0;
  for (int x = from; x <= to; ++x)
  {
    const bool dark = qGray(picture.pixel(x, row)) < 160;
    if (dark)
      ++run;
    if ((!dark || x == to) && run > 0)
    {
      runs.push_back(run);
      run = 0;
    }
  }
  return runs;
}

// The row of the band that holds the most dark pixels between the columns.
int darkestRow(const QImage& picture, int top, int bottom, int from, int to)
{
  int best = top, most = -1;
  for (int y = top; y <= bottom; ++y)
  {
    int count = 0;
    for (int x = from; x <= to; ++x)
      count += qGray(picture.pixel(x, y)) < 160 ? 1 : 0;
    if (count > most)
      most = count, best = y;
  }
  return best;
}
} // namespace

// PSLTSCALE 1: a DASHED line (dashes 5.08 mm at LTSCALE 4) seen through a
// viewport at 1:50 and one at 1:100 of an A4 sheet plotted at 1:1 has
// dashes 5.08 mm long on the paper in both (not a fiftieth and a hundredth
// of a millimetre, which prints solid).
TEST(PlotAsDrawn, DashesHaveOnePaperLengthInEveryViewport)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  ProgramUser user;
  const QString pdf = plotted(user, QStringLiteral("dashes"), opening(user, "sheet_dashes.dxf") + "TILEMODE\n0\n");
  ASSERT_FALSE(pdf.isEmpty());
  const int dpi = 200;
  const QImage picture = pageOf(pdf, dpi);
  ASSERT_FALSE(picture.isNull());
  keep(pdf, QStringLiteral("sheet-dashes"));
  const double perMillimetre = dpi / 25.4;
  // Each viewport spans 120 mm about its centre at 80 and 220 mm; the line runs
  // through their middles, 105 mm from the page's top.
  for (const double centre : {80.0, 220.0})
  {
    SCOPED_TRACE(centre);
    const int from = int((centre - 50.0) * perMillimetre), to = int((centre + 50.0) * perMillimetre);
    const int row = darkestRow(picture, int(95 * perMillimetre), int(115 * perMillimetre), from, to);
    std::vector<int> runs = darkRuns(picture, row, from, to);
    ASSERT_GE(runs.size(), 5u) << "the line has no dashes in this viewport (" << runs.size() << " runs)";
    std::nth_element(runs.begin(), runs.begin() + runs.size() / 2, runs.end());
    EXPECT_NEAR(5.08, runs[runs.size() / 2] / perMillimetre, 0.4);
  }
}

// Two red squares filled, the right one half transparent: on the plotted
// page the left one is full red, the right one red half over the white
// paper (its green and blue about 127), not the same red.
TEST(PlotAsDrawn, TransparencyIsPlotted)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdftoppm is not installed (poppler-utils)";
  ProgramUser user;
  const QString pdf =
      plotted(user, QStringLiteral("transparent"), opening(user, "transparent.dxf") + kExtentsOnA4);
  ASSERT_FALSE(pdf.isEmpty());
  const QImage picture = pageOf(pdf, 50);
  ASSERT_FALSE(picture.isNull());
  keep(pdf, QStringLiteral("transparent"));
  // The squares' middles: the drawing (250 wide) is centred on the page.
  const int y = picture.height() / 2;
  const QColor opaque = picture.pixelColor(picture.width() / 2 - picture.width() * 3 / 10, y);
  const QColor half = picture.pixelColor(picture.width() / 2 + picture.width() * 3 / 10, y);
  EXPECT_GT(opaque.red(), 200);
  EXPECT_LT(opaque.green(), 40) << "the opaque square";
  EXPECT_GT(half.red(), 200);
  EXPECT_NEAR(127, half.green(), 30) << "the transparent square";
  EXPECT_NEAR(127, half.blue(), 30) << "the transparent square";
}
