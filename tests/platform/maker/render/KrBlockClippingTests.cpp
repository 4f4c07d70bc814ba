// Parts of a clipped block reference cut to its boundary: lines and
// segments to their pieces inside, outlines and areas to what they fill
// inside, texts kept or dropped whole; an inverted boundary (a loop around
// with the kept-out loop joined by a slit) keeps what lies between.
#include "KrBlockClipping.h"
#include "KrDisplayMaking.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace
{
using KrDisplay::Item;
using KrDisplay::Kind;

Item partOf(Kind kind, const std::vector<QPointF>& points)
{
  Item item;
  item.kind = kind;
  item.colour = 0xff112233u;
  item.pattern = 3;
  std::vector<OdGePoint3d> kept;
  for (const QPointF& point : points)
    kept.emplace_back(point.x(), point.y(), 0.0);
  KrDisplay::keepPoints(item, kept);
  return item;
}

std::vector<QPointF> pointsOf(const Item& item)
{
  std::vector<QPointF> points;
  for (std::uint32_t i = 0; i < item.count; ++i)
    points.emplace_back(item.anchor[0] + item.points[2 * i], item.anchor[1] + item.points[2 * i + 1]);
  return points;
}

// The square from (0, 0) to (10, 10), and the same with (4, 4)-(6, 6) kept out.
const QPolygonF kSquare({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10)});
const QPolygonF kFrame({QPointF(0, 0), QPointF(10, 0), QPointF(10, 10), QPointF(0, 10), QPointF(0, 0), QPointF(4, 4),
                        QPointF(4, 6), QPointF(6, 6), QPointF(6, 4), QPointF(4, 4)});

TEST(BlockClipping, LinesAndSegmentsKeepTheirPiecesInside)
{
  const struct
  {
    const char* what;
    QPolygonF boundary;
    Kind kind;
    std::vector<QPointF> points;
    std::vector<std::vector<QPointF>> pieces; // each a part
  } cases[] = {
      {"across", kSquare, Kind::kPolyline, {{-5, 5}, {15, 5}}, {{{0, 5}, {10, 5}}}},
      {"in, out and in again", kSquare, Kind::kPolyline, {{5, 5}, {15, 5}, {15, 8}, {5, 8}},
       {{{5, 5}, {10, 5}}, {{10, 8}, {5, 8}}}},
      {"inside, its corners kept", kSquare, Kind::kPolyline, {{1, 1}, {9, 1}, {9, 9}}, {{{1, 1}, {9, 1}, {9, 9}}}},
      {"outside", kSquare, Kind::kPolyline, {{11, 0}, {20, 20}}, {}},
      {"a point inside", kSquare, Kind::kPolyline, {{3, 3}}, {{{3, 3}}}},
      {"a point outside", kSquare, Kind::kPolyline, {{-3, 3}}, {}},
      {"across the hole", kFrame, Kind::kPolyline, {{-1, 5}, {11, 5}}, {{{0, 5}, {4, 5}}, {{6, 5}, {10, 5}}}},
      {"segments, one cut, one out", kSquare, Kind::kSegments, {{-5, 2}, {5, 2}, {20, 20}, {30, 30}},
       {{{0, 2}, {5, 2}}}},
      {"segments across the hole", kFrame, Kind::kSegments, {{5, -1}, {5, 11}},
       {{{5, 0}, {5, 4}, {5, 6}, {5, 10}}}},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.what);
    std::vector<Item> parts;
    parts.push_back(partOf(Kind::kPolyline, {{100, 100}, {200, 200}})); // before the reference: left alone
    parts.push_back(partOf(c.kind, c.points));
    KrDisplay::clipParts(parts, 1, c.boundary);
    ASSERT_EQ(parts.size(), 1 + c.pieces.size());
    EXPECT_EQ(pointsOf(parts[0]).back(), QPointF(200, 200));
    for (size_t i = 0; i < c.pieces.size(); ++i)
    {
      const Item& piece = parts[1 + i];
      EXPECT_EQ(piece.colour, 0xff112233u);
      EXPECT_EQ(piece.pattern, 3);
      const std::vector<QPointF> points = pointsOf(piece);
      ASSERT_EQ(points.size(), c.pieces[i].size()) << i;
      for (size_t k = 0; k < points.size(); ++k)
      {
        EXPECT_NEAR(points[k].x(), c.pieces[i][k].x(), 1e-5) << i << " " << k;
        EXPECT_NEAR(points[k].y(), c.pieces[i][k].y(), 1e-5) << i << " " << k;
      }
    }
  }
}

double areaOf(const std::vector<QPointF>& loop)
{
  double twice = 0.0;
  for (size_t i = 0; i < loop.size(); ++i)
  {
    const QPointF a = loop[i], b = loop[(i + 1) % loop.size()];
    twice += a.x() * b.y() - b.x() * a.y();
  }
  return std::fabs(twice) * 0.5;
}

TEST(BlockClipping, FilledOutlinesKeepWhatTheyFillInside)
{
  // A solid half over the square's right edge: 5 by 4 of it inside.
  std::vector<Item> parts;
  parts.push_back(partOf(Kind::kPolygon, {{5, 2}, {15, 2}, {15, 6}, {5, 6}}));
  KrDisplay::clipParts(parts, 0, kSquare);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].kind, Kind::kPolygon);
  EXPECT_NEAR(areaOf(pointsOf(parts[0])), 20.0, 1e-6);
  EXPECT_LE(parts[0].box[2], 10.0f);

  // The whole square filled under the frame: its ring alone, as one outline
  // or as an area of loops, even-odd.
  parts.clear();
  parts.push_back(partOf(Kind::kPolygon, {{-1, -1}, {11, -1}, {11, 11}, {-1, 11}}));
  KrDisplay::clipParts(parts, 0, kFrame);
  ASSERT_EQ(parts.size(), 1u);
  const auto contains = [](const Item& loop, const QPointF& point) {
    const std::vector<QPointF> points = pointsOf(loop);
    return QPolygonF(QVector<QPointF>(points.begin(), points.end())).containsPoint(point, Qt::OddEvenFill);
  };
  const auto fills = [&](const Item& item, const QPointF& point) {
    if (item.kind == Kind::kPolygon)
      return contains(item, point);
    int inside = 0;
    for (const Item& loop : *item.parts())
      inside += contains(loop, point) ? 1 : 0;
    return inside % 2 == 1;
  };
  ASSERT_TRUE(parts[0].kind == Kind::kPolygon || (parts[0].kind == Kind::kArea && parts[0].parts()));
  for (const QPointF& inRing : {QPointF(2, 2), QPointF(8, 5), QPointF(5, 9)})
    EXPECT_TRUE(fills(parts[0], inRing)) << inRing.x() << "," << inRing.y();
  for (const QPointF& out : {QPointF(5, 5), QPointF(10.5, 5), QPointF(-0.5, -0.5)})
    EXPECT_FALSE(fills(parts[0], out)) << out.x() << "," << out.y();

  // Wholly outside: gone.
  parts.clear();
  parts.push_back(partOf(Kind::kPolygon, {{20, 20}, {30, 20}, {30, 30}}));
  KrDisplay::clipParts(parts, 0, kSquare);
  EXPECT_TRUE(parts.empty());
}

TEST(BlockClipping, PartsWithoutPointsStayWhenTheMiddleOfTheirBoxIsInside)
{
  std::vector<Item> parts(2);
  for (Item& text : parts)
    text.kind = Kind::kText;
  KrDisplay::setBox(parts[0], 8, 1, 11, 2);  // its middle inside
  KrDisplay::setBox(parts[1], 9, 1, 14, 2);  // its middle outside
  KrDisplay::clipParts(parts, 0, kSquare);
  ASSERT_EQ(parts.size(), 1u);
  EXPECT_EQ(parts[0].box[2], 11.0f);
  // No boundary: nothing is cut.
  parts.resize(2);
  parts[1].kind = Kind::kText;
  KrDisplay::clipParts(parts, 0, QPolygonF());
  EXPECT_EQ(parts.size(), 2u);
}
} // namespace
