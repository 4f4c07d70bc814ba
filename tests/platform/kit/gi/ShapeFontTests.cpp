// The reader of compiled shape files over files of our own making: each
// shape's byte codes against the strokes they draw, the index and names, and
// files that are no shape files or end early.
#include <kit/ShapeFont.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace
{
typedef std::vector<std::uint8_t> Bytes;

// One shape as shapeFile writes it. The number is what the index lists and what a sub-shape call
// names.
struct Definition
{
  std::uint16_t number;
  std::string name;
  Bytes codes;  // the closing 0 is added
};

// Appends a 16-bit value low byte first, so 255 goes out as FF 00.
void addWord(Bytes& out, std::uint16_t value)
{
  out.push_back(static_cast<std::uint8_t>(value & 0xFF));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
}

// A shape file of the given shapes after a font description (above 8, below 2).
Bytes shapeFile(const std::vector<Definition>& shapes, const std::string& header = "test shapes 1.0\r\n\x1a")
{
  // The description goes in as shape number 0, ahead of the shapes under test. Its name is the
  // font's description and its codes carry the measures.
  std::vector<Definition> all = {{0, "our own shapes", {8, 2, 0}}};
  all.insert(all.end(), shapes.begin(), shapes.end());
  Bytes out(header.begin(), header.end());
  addWord(out, 1);
  addWord(out, 255);
  // The count includes the description, so a file of two shapes says 3 here.
  addWord(out, static_cast<std::uint16_t>(all.size()));
  // Two passes over the same list: the whole index first, then the bodies in the same order. The
  // index holds lengths but no offsets, so both loops must keep one order.
  for (const Definition& d : all)
  {
    addWord(out, d.number);
    // The length covers the name, its closing 0, the codes and their closing 0. For the
    // description that is 14 + 1 + 3 + 1 = 19.
    addWord(out, static_cast<std::uint16_t>(d.name.size() + 1 + d.codes.size() + 1));
  }
  for (const Definition& d : all)
  {
    out.insert(out.end(), d.name.begin(), d.name.end());
    out.push_back(0);
    out.insert(out.end(), d.codes.begin(), d.codes.end());
    out.push_back(0);
  }
  return out;
}

// Writes the strokes as text so that a case can be compared with one string. Points are rounded to
// three decimals, and adding 0.0 turns a negative zero into plain 0, which %g would otherwise
// print as "-0".
std::string pointsOf(const OdShapeFont::Shape& shape)
{
  std::string text;
  for (const auto& stroke : shape.strokes)
  {
    text += text.empty() ? "" : " | ";
    for (std::size_t i = 0; i < stroke.size(); ++i)
    {
      char point[64];
      std::snprintf(point, sizeof point, "%s%g,%g", i ? " " : "", std::round(stroke[i].x * 1000) / 1000 + 0.0,
                    std::round(stroke[i].y * 1000) / 1000 + 0.0);
      text += point;
    }
  }
  return text;
}

struct StrokeCase
{
  const char* name;
  // Raw codes of the case. In a plain vector the high half of the byte is the length and the low
  // half one of sixteen directions: 0x10 goes 1 east, 0x14 1 north, 0x18 1 west, 0x1C 1 south, and
  // 0x21 goes 2,1.
  Bytes codes;
  const char* strokes;  // points of each stroke, strokes between " | "
  // Where the pen must stand after the last code, compared with the shape's advance.
  double endX, endY;
};

TEST(ShapeFont, EachCodeDrawsItsStrokes)
{
  // Some rows traced: 3,2 halves the scale, so 0x20 draws 1; 4,4 then makes it 2, so 0x14 climbs 2
  // and ends at 1,2. In the single displacement the bytes are signed: 3,0xFE moves 3,-2 with the
  // pen up, then 0xFF,2 draws -1,2 and ends at 2,0. Code 14 passes over the next command together
  // with its operands, so 14,8,5,5 moves nothing. The shape that draws itself steps 1 a level and
  // ends at 17: its own run and 16 nested ones.
  const StrokeCase cases[] = {
      {"vectors in four directions", {0x10, 0x14, 0x18, 0x1C}, "0,0 1,0 1,1 0,1 0,0", 0, 0},
      {"a slope of half a step", {0x21}, "0,0 2,1", 2, 1},
      {"pen up and down", {0x10, 2, 0x10, 1, 0x10}, "0,0 1,0 | 2,0 3,0", 3, 0},
      {"scale divided and multiplied", {3, 2, 0x20, 4, 4, 0x14}, "0,0 1,0 1,2", 1, 2},
      {"a pushed place popped", {5, 0x20, 6, 0x24}, "0,0 2,0 | 0,0 0,2", 0, 2},
      {"one displacement", {2, 8, 3, 0xFE, 1, 8, 0xFF, 2}, "3,-2 2,0", 2, 0},
      {"displacements up to 0,0", {9, 1, 1, 2, 0, 0, 0}, "0,0 1,1 3,1", 3, 1},
      {"a sub-shape", {7, 100, 0x10}, "0,0 1,0 1,1 0,1 0,0 1,0", 1, 0},
      {"a sub-shape that draws itself, as deep as sub-shapes go", {0x10, 7, 9}, "", 17, 0},
      {"a vertical-only command passed over", {14, 0x14, 0x10}, "0,0 1,0", 1, 0},
      {"a vertical-only displacement passed over", {14, 8, 5, 5, 0x10}, "0,0 1,0", 1, 0},
      {"a half circle of octant arcs", {10, 1, 0x04}, "", -2, 0},
      {"a straight bulge", {12, 3, 0, 0}, "0,0 3,0", 3, 0},
      {"a half circle by bulge", {12, 2, 0, 127}, "", 2, 0},
  };
  std::vector<Definition> shapes;
  // Shapes are numbered by their place in the table, from 1. The row that draws itself calls
  // number 9 and must therefore stay ninth, and the table must stay short of 100, the number
  // SQUARE takes.
  std::uint16_t number = 1;
  for (const StrokeCase& c : cases)
    shapes.push_back({number++, c.name, c.codes});
  shapes.push_back({100, "SQUARE", {0x10, 0x14, 0x18, 0x1C}});  // the square the sub-shape case draws
  OdShapeFont font;
  OdString reason;
  ASSERT_EQ(OdShapeFont::readBytes(shapeFile(shapes), font, &reason), eOk) << reason.toUtf8();
  for (std::size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
  {
    const StrokeCase& c = cases[i];
    const OdShapeFont::Shape* shape = font.shape(static_cast<OdUInt16>(i + 1));
    ASSERT_NE(shape, nullptr) << c.name;
    // Rows without stroke text are checked by their end point alone.
    if (*c.strokes != '\0')
      EXPECT_EQ(pointsOf(*shape), c.strokes) << c.name;
    EXPECT_NEAR(shape->advance.x, c.endX, 1e-9) << c.name;
    EXPECT_NEAR(shape->advance.y, c.endY, 1e-9) << c.name;
  }
}

// The end point can't tell on which side of its chord an arc runs, so this test looks at the
// extremes. The bulge from 0,0 to 2,0 is a half circle about 1,0 with radius 1, whose lowest point
// is 1,-1. The tolerance of 1e-9 needs a drawn point practically at the middle of the arc.
TEST(ShapeFont, ArcsPassThroughTheirMiddle)
{
  // radius 1 from octant 0, four octants counter-clockwise: over the top
  // to -2,0; clockwise: under it
  OdShapeFont font;
  // Shapes 1 and 3 differ by the top bit of the last byte, which turns the same four octants
  // clockwise.
  ASSERT_EQ(OdShapeFont::readBytes(shapeFile({{1, "ARC", {10, 1, 0x04}}, {2, "BULGE", {12, 2, 0, 127}},
                                              {3, "CLOCKWISE", {10, 1, static_cast<std::uint8_t>(0x84)}}}),
                                   font),
            eOk);
  auto highest = [](const OdShapeFont::Shape* shape) {
    // Starts below any point drawn here, so a shape without strokes fails the comparison instead
    // of passing by chance.
    double y = -1e9;
    for (const auto& stroke : shape->strokes)
      for (const OdGePoint2d& p : stroke)
        y = std::max(y, p.y);
    return y;
  };
  auto lowest = [](const OdShapeFont::Shape* shape) {
    double y = 1e9;
    for (const auto& stroke : shape->strokes)
      for (const OdGePoint2d& p : stroke)
        y = std::min(y, p.y);
    return y;
  };
  EXPECT_NEAR(highest(font.shape(1)), 1.0, 1e-9);
  EXPECT_NEAR(lowest(font.shape(2)), -1.0, 1e-9);  // a positive bulge runs counter-clockwise: below a chord going east
  EXPECT_NEAR(lowest(font.shape(3)), -1.0, 1e-9);
}

// Number 0 is the description: it fills the font's measures but is neither listed among the
// numbers nor found as a shape. Look-up by name ignores case, and an unknown name or number gives
// null.
TEST(ShapeFont, TheIndexGivesNumbersNamesAndTheFontsMeasures)
{
  OdShapeFont font;
  ASSERT_EQ(OdShapeFont::readBytes(shapeFile({{65, "A", {0x10}}, {200, "Box", {0x14}}}), font), eOk);
  EXPECT_EQ(font.numbers(), (std::vector<OdUInt16>{65, 200}));
  EXPECT_EQ(font.description(), OdString(L"our own shapes"));
  EXPECT_EQ(font.above(), 8.0);
  EXPECT_EQ(font.below(), 2.0);
  ASSERT_NE(font.shape(OdString(L"box")), nullptr);
  EXPECT_EQ(font.shape(OdString(L"box"))->number, 200);
  EXPECT_EQ(font.shape(OdUInt16(0)), nullptr);
  EXPECT_EQ(font.shape(OdString(L"none")), nullptr);
  EXPECT_EQ(font.shape(OdUInt16(7)), nullptr);
}

struct BadCase
{
  const char* name;
  Bytes bytes;
  const char* reason;  // part of the reason given
};

TEST(ShapeFont, FilesThatAreNoShapeFilesOrEndEarlyAreRefusedWithAReason)
{
  // The header takes 18 bytes and the three words 6, so the index starts at byte 24 with 4 bytes
  // an entry. A cut at 30 falls in the middle of shape 1's entry. Dropping the last 2 bytes takes
  // the code and the closing 0 of shape 1. In the arc case the file is complete, but code 10 needs
  // two operands and finds just the closing 0.
  const Bytes good = shapeFile({{1, "LINE", {0x10}}});
  const BadCase cases[] = {
      {"no header", Bytes{'h', 'e', 'l', 'l', 'o'}, "no header"},
      {"another kind of file", shapeFile({}, "test pictures 1.0\r\n\x1a"), "not that of a file of shapes"},
      {"cut inside the index", Bytes(good.begin(), good.begin() + 30), "inside its index"},
      {"cut inside a shape", Bytes(good.begin(), good.end() - 2), "inside shape 1"},
      {"an arc cut short", shapeFile({{1, "CUT", {10}}}), "end inside a command"},
  };
  for (const BadCase& c : cases)
  {
    OdShapeFont font;
    OdString reason;
    EXPECT_EQ(OdShapeFont::readBytes(c.bytes, font, &reason), eInvalidInput) << c.name;
    EXPECT_NE(reason.toUtf8().find(c.reason), std::string::npos) << c.name << ": " << reason.toUtf8();
    // A refused file leaves no shapes behind, even when the cut comes after the description.
    EXPECT_TRUE(font.numbers().empty()) << c.name;
  }
  OdShapeFont font;
  OdString reason;
  // read answers with a result code, while load answers with null and names the file in the
  // reason.
  EXPECT_EQ(OdShapeFont::read(OdString(L"/nonexistent/none.shx"), font, &reason), eFileNotFound);
  EXPECT_EQ(OdShapeFont::load(OdString(L"/nonexistent/none.shx"), &reason), nullptr);
  EXPECT_NE(reason.toUtf8().find("none.shx"), std::string::npos);
}

TEST(ShapeFont, ALoadedFontIsKeptUntilItsFileChanges)
{
  const std::string path = ::testing::TempDir() + "kept.shx";
  // The stream closes when the lambda returns, so the bytes are in the file before the next load.
  // Binary mode keeps the header's line ending as it is.
  auto write = [&](const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write(shapeFile({{1, "ONE", {0x10}}}));
  auto first = OdShapeFont::load(OdString::fromUtf8(path));
  ASSERT_NE(first, nullptr);
  // The same pointer, not an equal font: the second load must hand out the one already read.
  EXPECT_EQ(OdShapeFont::load(OdString::fromUtf8(path)), first);
  // The new file is 10 bytes longer, 4 in the index and 6 in the body, so it differs from the old
  // one in size as well as in time of writing.
  write(shapeFile({{1, "ONE", {0x10}}, {2, "TWO", {0x20}}}));
  auto second = OdShapeFont::load(OdString::fromUtf8(path));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->numbers().size(), 2u);
  std::remove(path.c_str());
}
} // namespace
