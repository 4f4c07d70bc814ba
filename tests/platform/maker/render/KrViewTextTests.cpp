// Texts in the drawing view, laid out once and drawn from glyph masks or
// outlines, against the immediate painter's picture of the same drawing:
// placement, alignment, turn, width factor, wrapped multi-line text, a
// character the face lacks, texts across the bands of rows that threads
// draw, a text that a pan brings into view, and texts whose glyphs reach
// beyond their entities' extents in a view of a small part of a large drawing.
#include "KrPaintState.h"
#include "KrTextLayout.h"

#include <maker/KrDrawingPainter.h>
#include <maker/KrDrawingView.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbDatabase.h>
#include <kit/DbLine.h>
#include <kit/DbMText.h>
#include <kit/DbPoint.h>
#include <kit/DbRotatedDimension.h>
#include <kit/DbText.h>
#include <kit/DbTextStyleTable.h>

#include <gtest/gtest.h>

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{
// 400 by 200 pixels looking at world (0, 0) to (100, 50): four pixels a unit.
const int kWidth = 400;
const int kHeight = 200;
const double kPi = 3.14159265358979323846;

class ViewText : public ::testing::Test
{
public:
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    db->createDefaultSymbolTables();
    view.reset(new CKrDrawingView);
    view->SetDatabase(db.get());
    view->Resize(kWidth, kHeight);
    view->View().setView(OdGePoint3d(50, 25, 1), OdGePoint3d(50, 25, 0), OdGeVector3d::kYAxis, 100.0, 50.0);
  }
  void TearDown() override
  {
    view.reset();
    db.release();
  }

  void add(OdDbEntity* entity)
  {
    entity->setLayer(db->getLayerZeroId());
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    block->appendOdDbEntity(entity);
  }
  OdDbTextPtr text(const wchar_t* contents, double x, double y, double height)
  {
    OdDbTextPtr entity = OdDbText::createObject();
    entity->setTextString(contents);
    entity->setPosition(OdGePoint3d(x, y, 0));
    entity->setHeight(height);
    return entity;
  }
  // The immediate painter's picture of the drawing in the view.
  QImage painted()
  {
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    CKrDrawingPainter::PaintModelSpace(painter, db.get(), view->WorldToDevice(), Qt::black);
    return image;
  }
  // Pixels of one picture with nothing of about its grey within a pixel in the other.
  static int unmatched(const QImage& from, const QImage& in)
  {
    int count = 0;
    for (int y = 0; y < from.height(); ++y)
      for (int x = 0; x < from.width(); ++x)
      {
        bool found = false;
        for (int dy = -1; dy <= 1 && !found; ++dy)
          for (int dx = -1; dx <= 1 && !found; ++dx)
            found = in.rect().contains(x + dx, y + dy) &&
                    std::abs(qGray(from.pixel(x, y)) - qGray(in.pixel(x + dx, y + dy))) <= 64;
        count += found ? 0 : 1;
      }
    return count;
  }
  static int difference(const QImage& a, const QImage& b) { return std::max(unmatched(a, b), unmatched(b, a)); }
  static int inked(const QImage& image)
  {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        count += image.pixel(x, y) != qRgb(0, 0, 0) ? 1 : 0;
    return count;
  }

  OdDbDatabasePtr db;
  std::unique_ptr<CKrDrawingView> view;
};

struct TextCase
{
  const char* name;
  std::function<void(ViewText&)> build;
};

std::vector<TextCase> textCases()
{
  return {
      {"left on its baseline", [](ViewText& t) { t.add(t.text(L"Wide Hamburg 42", 5, 20, 6).get()); }},
      {"small, a few pixels high", [](ViewText& t) { t.add(t.text(L"tiny text 0123456789", 5, 20, 1.2).get()); }},
      {"centred on its middle",
       [](ViewText& t) {
         OdDbTextPtr text = t.text(L"MIDDLE of it", 0, 0, 5);
         text->setHorizontalMode(OdDb::kTextMid);
         text->setAlignmentPoint(OdGePoint3d(50, 25, 0));
         t.add(text.get());
       }},
      {"right aligned",
       [](ViewText& t) {
         OdDbTextPtr text = t.text(L"ends at 95", 0, 0, 5);
         text->setHorizontalMode(OdDb::kTextRight);
         text->setAlignmentPoint(OdGePoint3d(95, 10, 0));
         t.add(text.get());
       }},
      {"turned by 30 degrees",
       [](ViewText& t) {
         OdDbTextPtr text = t.text(L"Turned text", 20, 5, 5);
         text->setRotation(kPi / 6.0);
         t.add(text.get());
       }},
      {"half as wide",
       [](ViewText& t) {
         OdDbTextPtr text = t.text(L"Narrow and wide", 5, 30, 6);
         text->setWidthFactor(0.5);
         t.add(text.get());
       }},
      {"larger than masks are made for", [](ViewText& t) { t.add(t.text(L"Big", 10, 10, 25).get()); }},
      {"multi-line, wrapped at its width",
       [](ViewText& t) {
         OdDbMTextPtr text = OdDbMText::createObject();
         text->setContents(L"several words that wrap\\Pand a second paragraph");
         text->setLocation(OdGePoint3d(50, 25, 0));
         text->setTextHeight(3.0);
         text->setWidth(40.0);
         text->setAttachment(OdDbMText::kMiddleCenter);
         t.add(text.get());
       }},
      {"a character the face lacks", [](ViewText& t) { t.add(t.text(L"Plan \x6F22\x5B57 A", 5, 20, 6).get()); }},
      // Glyphs cut by the right edge of the picture, in every row a glyph covers.
      {"cut by the right edge", [](ViewText& t) { t.add(t.text(L"Runs off mWm", 90.3, 20, 6).get()); }},
  };
}

TEST_F(ViewText, TextsShowAsThePainterShowsThem)
{
  for (const TextCase& c : textCases())
  {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    c.build(*this);
    view->Regenerate();
    const QImage drawn = view->Frame().copy();
    const QImage expected = painted();
    EXPECT_GT(inked(drawn), 30);
    EXPECT_LE(difference(drawn, expected), inked(expected) / 50 + 4);
  }
}

// Enough items that threads draw the frame in bands of rows; the texts cross
// the bands' edges and come out as they do drawn whole on one thread.
TEST_F(ViewText, TextsAcrossBandsShowWhole)
{
  for (int row = 0; row < 8; ++row)
    add(text(L"Across the bands", 5 + row * 3, 2 + row * 5.5, 4.5).get());
  const QImage whole = view->Frame().copy();
  // Dots in a corner make the items many; they are the only other ink.
  for (int i = 0; i < 5000; ++i)
  {
    OdDbPointPtr dot = OdDbPoint::createObject();
    dot->setPosition(OdGePoint3d(1 + (i % 50) * 0.01, 49, 0));
    add(dot.get());
  }
  view->Regenerate();
  const QImage banded = view->Frame().copy();
  EXPECT_GT(inked(whole), 500);
  const QRect texts(0, 10, kWidth, kHeight - 10);
  EXPECT_EQ(banded.copy(texts), whole.copy(texts));
  EXPECT_LE(difference(banded, painted()), inked(whole) / 50 + 4);
}

// A text beyond the right edge comes in with a pan: the strip drawn for it
// holds its glyphs, cut nowhere at the strip's edge.
TEST_F(ViewText, APanBringsATextIn)
{
  add(text(L"Comes in from the right", 104, 20, 5).get());
  view->Frame();
  const OdGeVector3d delta(30.0, 0.0, 0.0);
  CKrViewImpl& v = view->View();
  v.setView(v.position() + delta, v.target() + delta, v.upVector(), v.fieldWidth(), v.fieldHeight());
  const QImage drawn = view->Frame().copy();
  EXPECT_EQ(view->LastFrameKind(), CKrDrawingView::kShifted);
  const QImage expected = painted();
  EXPECT_GT(inked(expected), 100);
  EXPECT_LE(difference(drawn, expected), inked(expected) / 50 + 4);
}

// A view of a small part of a large drawing culls through the drawing's
// spatial index, which holds the entities' extents; texts whose glyphs reach
// beyond them (wide letters, descenders) still show where their glyphs are:
// a little beyond, and far beyond (kept on the list of wide items).
TEST_F(ViewText, GlyphsBeyondTheirEntitysExtentsShowInAViewOfAPart)
{
  struct Case
  {
    const char* name;
    const wchar_t* contents;
    double x, y, height;
  };
  const Case cases[] = {
      {"wide letters a little beyond", L"WWWW", -14, 20, 5},
      {"wide letters far beyond", L"WWWWWWWWWWWW", -44, 30, 5},
      {"descenders below the view's top", L"gjpqy gjpqy", 20, 51, 8},
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    // Far corners make the drawing 2,000 units wide; the view shows 100 of it.
    for (const double at : {-1000.0, 1000.0})
    {
      OdDbLinePtr line = OdDbLine::createObject();
      line->setStartPoint(OdGePoint3d(at, at, 0));
      line->setEndPoint(OdGePoint3d(at + 1, at, 0));
      add(line.get());
    }
    add(text(c.contents, c.x, c.y, c.height).get());
    view->Regenerate();
    const QImage drawn = view->Frame().copy();
    const QImage expected = painted();
    EXPECT_GT(inked(expected), 20);
    EXPECT_LE(difference(drawn, expected), inked(expected) / 50 + 4);
  }
}
} // namespace

// Laid out from what the font gave for each character and for each pair of
// glyphs met before, a line's glyphs are placed as the font places the
// whole line: kerned pairs, a line met again, letters beyond Latin.
TEST(TextLayout, GlyphsArePlacedAsTheFontPlacesTheWholeLine)
{
  KrText::Faces faces;
  const QString lines[] = {QStringLiteral("AVATAR To WAVY LT"), QStringLiteral("T12"), QStringLiteral("Yo, Te! VA"),
                           QStringLiteral("AVATAR To WAVY LT"), QString::fromUtf8("ab\u00e9\u0416\u03a9 x")};
  for (const char* family : {"DejaVu Sans", "DejaVu Serif"})
  {
    bool kerned = false;
    for (const QString& line : lines)
    {
      KrPaint::TextRun run;
      run.lines = QStringList{line};
      run.family = QString::fromLatin1(family);
      run.height = 1.0;
      KrText::Layout layout;
      ASSERT_TRUE(faces.layOut(run, layout)) << family << ": " << line.toStdString();
      const QRawFont& raw = layout.face->raw;
      const QVector<quint32> indexes = raw.glyphIndexesForString(line);
      const QVector<QPointF> advances = raw.advancesForGlyphIndexes(indexes, QRawFont::KernedAdvances);
      const QVector<QPointF> plain = raw.advancesForGlyphIndexes(indexes);
      ASSERT_EQ(layout.count, std::uint32_t(indexes.size() + 1)) << family << ": " << line.toStdString();
      double along = 0.0;
      for (int i = 0; i < indexes.size(); ++i)
      {
        EXPECT_EQ(layout.places[size_t(i) + 1].glyph, indexes[i]) << family << ": " << line.toStdString() << " " << i;
        EXPECT_EQ(layout.places[size_t(i) + 1].x, float(along)) << family << ": " << line.toStdString() << " " << i;
        along += advances[i].x();
        kerned = kerned || advances[i] != plain[i];
      }
      EXPECT_EQ(layout.places[0].x, float(along)) << family << ": " << line.toStdString() << ": its advance";
    }
    EXPECT_TRUE(kerned) << family << ": no pair kerned, nothing shown of the pairs";
  }
}

namespace
{
// The inked pixels' bounding box and how many of them are mostly red.
struct Ink
{
  QRect box;
  int pixels = 0;
  int red = 0;
};

Ink inkOf(const QImage& image)
{
  Ink ink;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
    {
      const QRgb pixel = image.pixel(x, y);
      if (pixel == qRgb(0, 0, 0))
        continue;
      ++ink.pixels;
      ink.box |= QRect(x, y, 1, 1);
      ink.red += qRed(pixel) > 120 && qGreen(pixel) < 60 && qBlue(pixel) < 60 ? 1 : 0;
    }
  return ink;
}
} // namespace

// A multi-line text's format codes show in the view as in the painter's
// picture: bold is heavier, a height taller, a colour its colour, a line
// under the text as wide as the text, a stack narrower than its parts in a row;
// the codes themselves never show as characters.
TEST_F(ViewText, FormatCodesShowAsTheyFormat)
{
  struct Case
  {
    const char* name;
    const wchar_t* formatted;
    const wchar_t* plain;
    std::function<void(const Ink& formatted, const Ink& plain)> check;
  };
  const Case cases[] = {
      {"bold", L"{\\fDejaVu Sans|b1;Heavy}", L"Heavy",
       [](const Ink& f, const Ink& p) { EXPECT_GT(f.pixels, p.pixels * 11 / 10); }},
      {"height", L"{\\H6;Tall}", L"Tall",
       [](const Ink& f, const Ink& p) { EXPECT_GT(f.box.height(), p.box.height() * 17 / 10); }},
      {"relative height", L"{\\H0.5x;Half}", L"Half",
       [](const Ink& f, const Ink& p) { EXPECT_LT(f.box.height(), p.box.height() * 7 / 10); }},
      {"colour", L"{\\C1;Red}", L"Red",
       [](const Ink& f, const Ink& p) {
         EXPECT_GT(f.red, f.pixels / 3);
         EXPECT_EQ(p.red, 0);
       }},
      {"underline", L"\\LUnder\\l", L"Under",
       [](const Ink& f, const Ink& p) {
         EXPECT_GE(f.box.bottom(), p.box.bottom());
         EXPECT_GE(f.pixels, p.pixels + p.box.width() / 2); // a line as wide as the word
       }},
      {"stack", L"\\S12/34;", L"12/34",
       [](const Ink& f, const Ink& p) { EXPECT_LT(f.box.width(), p.box.width() * 7 / 10); }},
      {"codes alone", L"{\\C1;\\H3;\\fDejaVu Sans;A}", L"A",
       [](const Ink& f, const Ink& p) { EXPECT_LT(f.box.width(), p.box.width() * 3 / 2); }},
  };
  const auto drawn = [&](const wchar_t* contents, QImage* expected) {
    TearDown();
    SetUp();
    OdDbMTextPtr text = OdDbMText::createObject();
    text->setContents(contents);
    text->setLocation(OdGePoint3d(10, 40, 0));
    text->setTextHeight(3.0);
    add(text.get());
    view->Regenerate();
    if (expected)
      *expected = painted();
    return view->Frame().copy();
  };
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.name);
    QImage expected;
    const QImage formatted = drawn(c.formatted, &expected);
    const QImage plain = drawn(c.plain, nullptr);
    c.check(inkOf(formatted), inkOf(plain));
    EXPECT_LE(difference(formatted, expected), inked(expected) / 50 + 4);
  }
}

// A text whose formatted pieces stand far taller than its own height shows
// where those pieces reach, though its insertion point is out of the view.
TEST_F(ViewText, TallFormattedPiecesShowBeyondTheTextsOwnHeight)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(L"{\\H20;WWWW}");
  text->setLocation(OdGePoint3d(-30, 45, 0));
  text->setTextHeight(2.0);
  add(text.get());
  view->Regenerate();
  const QImage drawn = view->Frame().copy();
  const QImage expected = painted();
  EXPECT_GT(inked(expected), 200);
  EXPECT_LE(difference(drawn, expected), inked(expected) / 50 + 4);
}

namespace
{
// The box of the pixels clearly inked (antialiased edges left out).
QRect inkedBox(const QImage& image)
{
  QRect box;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (qGray(image.pixel(x, y)) > 60)
        box |= QRect(x, y, 1, 1);
  return box;
}

OdDbTextPtr placedText(const wchar_t* contents, double height, const std::function<void(OdDbText&)>& place)
{
  OdDbTextPtr text = OdDbText::createObject();
  text->setTextString(contents);
  text->setHeight(height);
  place(*text);
  return text;
}

// A text placed at its alignment point by the modes, and one between two points.
OdDbTextPtr alignedText(const wchar_t* contents, double height, OdDb::TextHorzMode horizontal,
                        OdDb::TextVertMode vertical, const OdGePoint3d& at)
{
  return placedText(contents, height, [&](OdDbText& t) {
    t.setHorizontalMode(horizontal);
    t.setVerticalMode(vertical);
    t.setAlignmentPoint(at);
  });
}
OdDbTextPtr twoPointText(const wchar_t* contents, double height, OdDb::TextHorzMode mode, const OdGePoint3d& from,
                         const OdGePoint3d& to)
{
  return placedText(contents, height, [&](OdDbText& t) {
    t.setHorizontalMode(mode);
    t.setPosition(from);
    t.setAlignmentPoint(to);
  });
}

OdDbMTextPtr placedMText(const wchar_t* contents, double x, double y, double height,
                         const std::function<void(OdDbMText&)>& place)
{
  OdDbMTextPtr text = OdDbMText::createObject();
  text->setContents(contents);
  text->setLocation(OdGePoint3d(x, y, 0));
  text->setTextHeight(height);
  place(*text);
  return text;
}

struct ExtentsCase
{
  const char* name;
  std::function<OdDbEntityPtr()> make;
  double beyond = 2.0; // pixels the extents may reach beyond the ink
};

// Single-line ones: each alignment, fitted, wide, backwards, upside down, turned.
std::vector<ExtentsCase> singleLineExtentsCases()
{
  return {
      {"left on its baseline",
       [] { return placedText(L"WWWW Extents", 5, [](OdDbText& t) { t.setPosition(OdGePoint3d(5, 20, 0)); }); }},
      {"right aligned",
       [] { return alignedText(L"ends at 95", 5, OdDb::kTextRight, OdDb::kTextBase, OdGePoint3d(95, 10, 0)); }},
      {"middle", [] { return alignedText(L"MIDDLE of it", 5, OdDb::kTextMid, OdDb::kTextBase, OdGePoint3d(50, 25, 0)); }},
      {"centre top",
       [] { return alignedText(L"Hanging", 4, OdDb::kTextCenter, OdDb::kTextTop, OdGePoint3d(50, 45, 0)); }},
      {"fitted between two points",
       [] { return twoPointText(L"Fit", 5, OdDb::kTextFit, OdGePoint3d(10, 10, 0), OdGePoint3d(60, 10, 0)); }},
      {"aligned between two points",
       [] { return twoPointText(L"Aligned", 3, OdDb::kTextAlign, OdGePoint3d(10, 20, 0), OdGePoint3d(80, 20, 0)); }},
      {"twice as wide",
       [] {
         return placedText(L"Wide", 4, [](OdDbText& t) {
           t.setPosition(OdGePoint3d(10, 20, 0));
           t.setWidthFactor(2.0);
         });
       }},
      {"backwards",
       [] {
         return placedText(L"Backwards", 5, [](OdDbText& t) {
           t.setPosition(OdGePoint3d(80, 20, 0));
           t.mirrorInX(true);
         });
       }},
      {"upside down",
       [] {
         return placedText(L"Upside down", 5, [](OdDbText& t) {
           t.setPosition(OdGePoint3d(10, 40, 0));
           t.mirrorInY(true);
         });
       }},
      {"turned by 30 degrees",
       [] {
         return placedText(L"Turned text", 5, [](OdDbText& t) {
           t.setPosition(OdGePoint3d(20, 5, 0));
           t.setRotation(kPi / 6.0);
         });
       },
       // The plan's box of the turned box of the glyphs.
       6.0},
  };
}

// The multi-line ones: wrapped, placed by a corner, formatted and in columns.
std::vector<ExtentsCase> multiLineExtentsCases()
{
  return {
      {"multi-line, wrapped at its width",
       [] {
         return placedMText(L"several words that wrap at the width\\Pand a second paragraph", 50, 25, 3,
                            [](OdDbMText& t) {
                              t.setWidth(30.0);
                              t.setAttachment(OdDbMText::kMiddleCenter);
                            });
       }},
      {"multi-line, bottom right",
       [] {
         return placedMText(L"WWW\\Pbottom right", 90, 5, 4,
                            [](OdDbMText& t) { t.setAttachment(OdDbMText::kBottomRight); });
       }},
      {"multi-line with format codes",
       [] { return placedMText(L"small {\\H3x;TALL} {\\W2;wide}", 5, 40, 3, [](OdDbMText&) {}); }},
      {"multi-line in two columns",
       [] {
         return placedMText(L"the first column\\Nthe second column", 5, 40, 3, [](OdDbMText& t) {
           t.setWidth(30.0);
           t.setColumnType(OdDbMText::kStaticColumns);
           t.setColumnCount(2);
           t.setColumnWidth(30.0);
           t.setColumnGutterWidth(5.0);
           t.setDefinedHeight(20.0);
         });
       }},
  };
}
} // namespace

// A multi-line text and a dimension's text take their style's width factor
// and slant, in the view as in the painter's picture: a style half as wide
// draws them half as wide, a slanted one wider by its lean.
TEST_F(ViewText, MultiLineAndDimensionTextsTakeTheirStylesWidthAndSlant)
{
  const auto drawn = [&](bool dimension, double widthFactor, double oblique) {
    TearDown();
    SetUp();
    OdDbTextStyleTablePtr styles = OdDbTextStyleTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
    OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName(L"Shaped");
    style->setXScale(widthFactor);
    style->setObliquingAngle(oblique);
    const OdDbObjectId styleId = styles->add(style);
    style.release();
    styles.release();
    if (dimension)
    {
      // Its lines and arrows dark blue, below the grey that counts as ink.
      OdDbDimStyleTableRecordPtr dimStyle =
          OdDbDimStyleTableRecord::cast(db->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite));
      dimStyle->setDimtxsty(styleId);
      dimStyle->setDimtxt(5.0);
      dimStyle->setDimclrd(5);
      dimStyle->setDimclre(5);
      dimStyle.release();
      OdDbRotatedDimensionPtr dim = OdDbRotatedDimension::createObject();
      dim->setDimensionStyle(db->getDimStyleStandardId());
      dim->setXLine1Point(OdGePoint3d(10, 20, 0));
      dim->setXLine2Point(OdGePoint3d(90, 20, 0));
      dim->setDimLinePoint(OdGePoint3d(50, 25, 0));
      dim->setDimensionText(L"8888 8888");
      add(dim.get());
    }
    else
    {
      OdDbMTextPtr text = OdDbMText::createObject();
      text->setContents(L"8888 8888");
      text->setLocation(OdGePoint3d(20, 30, 0));
      text->setTextHeight(5.0);
      text->setTextStyle(styleId);
      add(text.get());
    }
    view->Regenerate();
    const QImage frame = view->Frame().copy();
    EXPECT_LE(difference(frame, painted()), inked(frame) / 50 + 4);
    return inkedBox(frame);
  };
  for (bool dimension : {false, true})
  {
    SCOPED_TRACE(dimension ? "a dimension's text" : "a multi-line text");
    const QRect plain = drawn(dimension, 1.0, 0.0);
    const QRect narrow = drawn(dimension, 0.5, 0.0);
    const QRect slanted = drawn(dimension, 1.0, 0.4);
    ASSERT_GT(plain.width(), 40);
    EXPECT_NEAR(double(narrow.width()) / plain.width(), 0.5, 0.08);
    EXPECT_NEAR(narrow.height(), plain.height(), 1);
    // Glyphs 20 pixels high leaning by tan(0.4): some pixels wider.
    EXPECT_GT(slanted.width(), plain.width() + 3);
  }
}

// What a single-line text's run shows: its special codes as signs (an
// underline makes it formatted), turned over under a normal against the
// view's (its direction the plane's x axis seen from above), its slant, and
// nothing between two points that coincide.
TEST_F(ViewText, TextRunsShowWhatTheirTextsSay)
{
  const double degree = 3.14159265358979323846 / 180.0;
  const struct
  {
    const char* name;
    std::function<OdDbTextPtr()> make;
    const char* line; // UTF-8; null: no line
    bool formatted, mirrored;
    double directionX, oblique;
  } cases[] = {
      {"signs", [] { return placedText(L"%%c50 %%p0.1 30%%d 5%%%", 5, [](OdDbText&) {}); },
       "\xe2\x8c\x80" "50 \xc2\xb1" "0.1 30\xc2\xb0 5%", false, false, 1.0, 0.0},
      {"underlined", [] { return placedText(L"%%uR%%u1", 5, [](OdDbText&) {}); }, "R1", true, false, 1.0, 0.0},
      {"under a normal down",
       [] { return placedText(L"Top", 5, [](OdDbText& t) { t.setNormal(OdGeVector3d(0, 0, -1)); }); }, "Top", false,
       true, -1.0, 0.0},
      {"under a normal down, turned by 60",
       [&] {
         return placedText(L"Top", 5, [&](OdDbText& t) {
           t.setNormal(OdGeVector3d(0, 0, -1));
           t.setRotation(60 * degree);
         });
       },
       "Top", false, true, -0.5, 0.0},
      {"obliqued", [&] { return placedText(L"Slant", 5, [&](OdDbText& t) { t.setOblique(15 * degree); }); },
       "Slant", false, false, 1.0, 15 * degree},
      {"fitted between one point twice",
       [] { return twoPointText(L"Fit", 5, OdDb::kTextFit, OdGePoint3d(10, 10, 0), OdGePoint3d(10, 10, 0)); },
       nullptr, false, false, 1.0, 0.0},
  };
  for (const auto& c : cases)
  {
    SCOPED_TRACE(c.name);
    OdDbTextPtr text = c.make();
    KrPaint::TextRun run;
    ASSERT_TRUE(KrPaint::textRunOf(text.get(), run));
    if (c.line)
    {
      ASSERT_EQ(run.lines.size(), 1);
      EXPECT_EQ(run.lines[0], QString::fromUtf8(c.line));
    }
    else
      EXPECT_TRUE(run.lines.isEmpty());
    EXPECT_EQ(!run.formatted.isEmpty(), c.formatted);
    EXPECT_EQ(run.mirrored, c.mirrored);
    EXPECT_NEAR(run.direction.x, c.directionX, 1e-9);
    EXPECT_NEAR(run.oblique, c.oblique, 1e-9);
  }
}

// A style whose font data says bold or italic draws its texts so, in the
// view and in the painter: a bold one is heavier than the same text in a
// plain style of that font, an italic one leans (its top row of ink lies
// right of its bottom row).
TEST_F(ViewText, AStylesBoldAndItalicShow)
{
  const struct
  {
    const char* name;
    bool bold, italic;
  } styles[] = {{"Plain", false, false}, {"Heavy", true, false}, {"Leaning", false, true}};
  std::vector<QRect> boxes;
  std::vector<int> inked[2];
  for (const auto& style : styles)
  {
    TearDown();
    SetUp();
    OdDbTextStyleTablePtr table = OdDbTextStyleTable::cast(db->getTextStyleTableId().safeOpenObject(OdDb::kForWrite));
    OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
    record->setName(OdString(QString::fromLatin1(style.name).toStdWString().c_str()));
    record->setFont(L"DejaVu Sans", style.bold, style.italic, 0, 0);
    const OdDbObjectId id = table->add(record);
    OdDbTextPtr line = text(L"IIIIIIII", 10, 20, 8);
    line->setTextStyle(id);
    add(line.get());
    const QImage pictures[] = {painted(), view->Frame().copy()};
    for (int k = 0; k < 2; ++k)
    {
      int count = 0;
      for (int y = 0; y < pictures[k].height(); ++y)
        for (int x = 0; x < pictures[k].width(); ++x)
          count += qGray(pictures[k].pixel(x, y)) > 128 ? 1 : 0;
      inked[k].push_back(count);
    }
    // The leftmost ink of its top and bottom rows, in the painter's picture.
    const QRect box = inkedBox(pictures[0]);
    const auto leftmost = [&](int y) {
      for (int x = box.left(); x <= box.right(); ++x)
        if (qGray(pictures[0].pixel(x, y)) > 128)
          return x;
      return box.right();
    };
    boxes.push_back(QRect(QPoint(leftmost(box.top() + 1), 0), QPoint(leftmost(box.bottom() - 1), 0)));
  }
  for (int k = 0; k < 2; ++k)
  {
    SCOPED_TRACE(k == 0 ? "painter" : "view");
    EXPECT_GT(inked[k][1], inked[k][0] * 1.2);
  }
  EXPECT_LE(boxes[0].left() - boxes[0].right(), 1) << "the plain text stands upright";
  EXPECT_GE(boxes[2].left() - boxes[2].right(), 3) << "the italic text leans";
}

// The kit's extents of texts and multi-line texts are the box of what the
// painter draws of them, within the antialiasing of the picture, however
// they align, fit, turn, wrap or stand in columns.
TEST_F(ViewText, KitExtentsAreTheDrawnTextsBox)
{
  std::vector<ExtentsCase> cases = singleLineExtentsCases();
  for (ExtentsCase& c : multiLineExtentsCases())
    cases.push_back(std::move(c));
  for (const ExtentsCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    TearDown();
    SetUp();
    OdDbEntityPtr entity = c.make();
    add(entity.get());
    OdGeExtents3d extents;
    ASSERT_EQ(entity->getGeomExtents(extents), eOk);
    const QRect ink = inkedBox(painted());
    ASSERT_FALSE(ink.isEmpty());
    const QPointF low = view->WorldToDevice(extents.minPoint()), high = view->WorldToDevice(extents.maxPoint());
    // Pixels at four a unit: the ink within two of the extents' edges, which
    // reach no further beyond it than the case allows.
    const double inside[] = {ink.left() - low.x(), high.x() - (ink.right() + 1), ink.top() - high.y(),
                             low.y() - (ink.bottom() + 1)};
    for (const double margin : inside)
    {
      EXPECT_GE(margin, -2.0);
      EXPECT_LE(margin, c.beyond);
    }
  }
}
