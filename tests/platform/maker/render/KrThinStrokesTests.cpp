// The drawing threads' one-pixel antialiased strokes against the raster
// engine's cosmetic pen on small images: slopes, ends at pixel centres and
// edges, strokes clipped by a tile, colours with alpha, joined and closed
// polylines; and a stroke drawn in two tiles against the same in one.
#include "KrThinStrokes.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
const int kWidth = 40, kHeight = 30;
const QRgb kBackground = 0xff305070;

enum class Shape
{
  kLine,
  kPolyline,
  kPolygon
};

struct Case
{
  const char* name;
  Shape shape;
  std::vector<QPointF> points;
  QRgb colour;
  QRect clip; // empty: the whole image
};

QImage blank(QImage::Format format)
{
  QImage image(kWidth, kHeight, format);
  image.fill(kBackground);
  return image;
}

QImage byPainter(const Case& c, QImage::Format format)
{
  QImage image = blank(format);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setPen(QPen(QColor::fromRgba(c.colour), 0));
  painter.setBrush(Qt::NoBrush);
  if (c.shape == Shape::kLine)
    painter.drawLine(QLineF(c.points[0], c.points[1]));
  else if (c.shape == Shape::kPolyline)
    painter.drawPolyline(c.points.data(), int(c.points.size()));
  else
    painter.drawPolygon(c.points.data(), int(c.points.size()));
  return image;
}

QImage byStrokes(const Case& c, QImage::Format format, const QRect& clip)
{
  QImage image = blank(format);
  KrDisplay::ThinStrokes strokes(image, clip.isEmpty() ? image.rect() : clip);
  strokes.setColour(c.colour);
  if (c.shape == Shape::kLine)
  {
    const QLineF line(c.points[0], c.points[1]);
    strokes.lines(&line, 1);
  }
  else
    strokes.polyline(c.points.data(), c.points.size(), c.shape == Shape::kPolygon);
  return image;
}

int channelDifference(QRgb a, QRgb b)
{
  return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                   std::abs(qAlpha(a) - qAlpha(b))});
}

// The largest difference of a channel within clip, and the pixel where it is.
std::string largestDifference(const QImage& a, const QImage& b, const QRect& clip, int& largest)
{
  largest = 0;
  std::string where;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
    {
      if (!clip.contains(x, y))
        continue;
      const int d = channelDifference(a.pixel(x, y), b.pixel(x, y));
      if (d > largest)
      {
        largest = d;
        where = std::to_string(x) + "," + std::to_string(y);
      }
    }
  return where;
}

// The largest difference of a channel from the painter's pixel.
const int kTolerance = 6;

const QRgb kOpaque = 0xffffe080, kHalf = 0x80ff2040;

const std::vector<Case>& cases()
{
  static const std::vector<Case> table = {
      {"horizontal at a pixel centre", Shape::kLine, {{3.5, 10.5}, {30.5, 10.5}}, kOpaque, {}},
      {"horizontal on a pixel edge", Shape::kLine, {{3.0, 10.0}, {30.0, 10.0}}, kOpaque, {}},
      {"vertical at a pixel centre", Shape::kLine, {{12.5, 2.5}, {12.5, 27.5}}, kOpaque, {}},
      {"vertical on a pixel edge", Shape::kLine, {{12.0, 2.0}, {12.0, 27.0}}, kOpaque, {}},
      {"diagonal", Shape::kLine, {{2.5, 2.5}, {27.5, 27.5}}, kOpaque, {}},
      {"shallow", Shape::kLine, {{1.2, 3.7}, {38.3, 11.1}}, kOpaque, {}},
      {"steep, drawn upwards", Shape::kLine, {{20.3, 28.6}, {14.9, 1.4}}, kOpaque, {}},
      {"short", Shape::kLine, {{10.25, 10.25}, {12.75, 11.0}}, kOpaque, {}},
      {"colour with alpha", Shape::kLine, {{1.7, 25.2}, {36.1, 4.9}}, kHalf, {}},
      {"clipped by a tile", Shape::kLine, {{-5.0, -3.0}, {45.0, 33.0}}, kOpaque, {8, 6, 20, 12}},
      {"clipped, with alpha", Shape::kLine, {{30.4, -2.0}, {5.6, 40.0}}, kHalf, {0, 10, 40, 8}},
      {"open polyline", Shape::kPolyline, {{2.5, 3.5}, {20.2, 8.7}, {25.5, 25.5}, {6.1, 20.3}}, kOpaque, {}},
      {"closed polygon", Shape::kPolygon, {{5.3, 5.3}, {34.2, 7.9}, {19.6, 26.1}}, kHalf, {}},
  };
  return table;
}
} // namespace

TEST(ThinStrokes, DrawTheRasterEnginesCosmeticLinesWithinASmallDifference)
{
  for (QImage::Format format : {QImage::Format_RGB32, QImage::Format_ARGB32_Premultiplied})
    for (const Case& c : cases())
    {
      SCOPED_TRACE(std::string(c.name) + (format == QImage::Format_RGB32 ? " (RGB32)" : " (premultiplied)"));
      // The painter draws the whole line: within the clip the same pixels.
      const QImage expected = byPainter(c, format);
      const QImage drawn = byStrokes(c, format, c.clip);
      const QRect clip = c.clip.isEmpty() ? drawn.rect() : c.clip;
      int largest = 0;
      const std::string where = largestDifference(expected, drawn, clip, largest);
      EXPECT_LE(largest, kTolerance) << "at " << where;
      // Something was drawn, and nothing outside the clip.
      EXPECT_NE(drawn, blank(format));
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
          if (!clip.contains(x, y))
          {
            ASSERT_EQ(drawn.pixel(x, y), kBackground) << x << "," << y;
          }
        }
    }
}

TEST(ThinStrokes, ALineInTwoTilesIsTheLineInOne)
{
  for (const Case& c : cases())
  {
    SCOPED_TRACE(c.name);
    const QImage whole = byStrokes(c, QImage::Format_RGB32, {});
    QImage halves = blank(QImage::Format_RGB32);
    for (const QRect& tile : {QRect(0, 0, kWidth, 13), QRect(0, 13, kWidth, kHeight - 13)})
    {
      const QImage part = byStrokes(c, QImage::Format_RGB32, tile);
      QPainter(&halves).drawImage(tile, part, tile);
    }
    if (c.clip.isEmpty())
    {
      EXPECT_EQ(halves, whole);
    }
  }
}

TEST(ThinStrokes, KeepToTheClipWithLinesOutsideFarReachingOrUnbounded)
{
  QImage image = blank(QImage::Format_RGB32);
  KrDisplay::ThinStrokes strokes(image, QRect(10, 10, 10, 10));
  strokes.setColour(kOpaque);
  const QLineF lines[] = {{0.5, 0.5, 39.5, 0.5}, {0.5, 0.5, 5.5, 29.5}, {1e300, 5.0, -1e300, 5.0},
                          {qInf(), 12.0, 15.0, 12.0}, {15.0, qQNaN(), 15.0, 14.0}};
  strokes.lines(lines, sizeof lines / sizeof lines[0]);
  EXPECT_EQ(image, blank(QImage::Format_RGB32));
  // A line of a far greater reach than the image through the clip still
  // draws only there.
  const QLineF across(-1e15, -1e15, 1e15, 1e15);
  strokes.lines(&across, 1);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
    {
      if (!QRect(10, 10, 10, 10).contains(x, y))
      {
        ASSERT_EQ(image.pixel(x, y), kBackground) << x << "," << y;
      }
    }
  EXPECT_NE(image.pixel(15, 15), kBackground);
}

// Segments whose pixels all lie within the clip are walked without the
// clip's checks: the same pixels as segments drawn one by one through the
// checked walk, at the least distance from the clip's edges and well inside
// it, and none beyond the clip.
TEST(ThinStrokes, PolylinesWellInsideTheClipAreTheSegmentsDrawnOneByOne)
{
  const QRect clip(4, 4, 32, 22); // pixels 4 to 35 across, 4 to 25 down
  const std::vector<std::vector<QPointF>> polylines = {
      {{7.0, 7.0}, {32.0, 7.0}, {32.0, 22.0}, {7.0, 22.0}},      // at the least distance
      {{7.0, 7.0}, {32.0, 22.0}, {32.0, 7.0}, {7.0, 22.0}},      // diagonals to the corners
      {{10.3, 10.7}, {12.9, 11.4}, {13.6, 14.1}, {11.2, 15.8}},  // short steps, as of a small circle
      {{20.25, 7.5}, {21.0, 21.75}, {7.5, 8.25}, {31.1, 20.9}},  // steep, shallow and back
      {{7.5, 14.5}, {7.6, 14.5}},                                // shorter than a pixel
      {{4.2, 4.2}, {35.0, 4.4}, {35.0, 25.0}},                   // along the clip's edges: checked
      {{9.5, 9.5}, {20.3, 12.1}, {30.7, 17.2}, {38.0, 28.5}},    // well inside, then out of the clip
  };
  for (const std::vector<QPointF>& points : polylines)
    for (bool closed : {false, true})
    {
      SCOPED_TRACE(std::to_string(points[1].x()) + (closed ? " closed" : " open"));
      QImage joined = blank(QImage::Format_RGB32), apart = blank(QImage::Format_RGB32);
      KrDisplay::ThinStrokes a(joined, clip), b(apart, clip);
      a.setColour(kHalf);
      b.setColour(kHalf);
      a.polyline(points.data(), points.size(), closed);
      for (size_t i = 0; i + 1 < points.size(); ++i)
        b.line(points[i], points[i + 1], !closed && i == 0, !closed && i + 2 == points.size());
      if (closed)
        b.line(points.back(), points.front(), false, false);
      EXPECT_EQ(joined, apart);
      EXPECT_NE(joined, blank(QImage::Format_RGB32));
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
        {
          if (!clip.contains(x, y))
          {
            ASSERT_EQ(joined.pixel(x, y), kBackground) << x << "," << y;
          }
        }
    }
}

// The inks of a few colours are kept from item to item: more colours in
// turn than are kept draw as each colour drawn on its own.
TEST(ThinStrokes, ColoursInTurnDrawAsEachColourOnItsOwn)
{
  const int kColours = 40;
  const auto colourOf = [](int i) { return qRgba(40 + i * 5, 255 - i * 3, (i * 37) % 256, i % 3 == 0 ? 128 : 255); };
  const auto lineOf = [](int i) { return QLineF(1.3 + i * 0.9, 2.2, 4.7 + i * 0.8, 27.6); };
  QImage inTurn = blank(QImage::Format_ARGB32_Premultiplied), apart = inTurn;
  KrDisplay::ThinStrokes strokes(inTurn, inTurn.rect());
  for (int round = 0; round < 2; ++round)
    for (int i = 0; i < kColours; ++i)
    {
      strokes.setColour(colourOf(i));
      const QLineF line = lineOf(i);
      strokes.lines(&line, 1);
      KrDisplay::ThinStrokes one(apart, apart.rect());
      one.setColour(colourOf(i));
      one.lines(&line, 1);
    }
  EXPECT_EQ(inTurn, apart);
}
