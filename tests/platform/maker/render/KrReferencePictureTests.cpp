// Real drawings painted offscreen at a fixed size and compared with the
// pictures kept in reference/. Run with OMBREL_WRITE_REFERENCE=1 to write the
// pictures again (they are then compared with themselves and pass).
//
// Two pictures match when at most kMaxDifferent of their pixels differ: a
// pixel differs when no pixel of the other picture within one pixel of it
// has every channel within kChannelTolerance. Antialiasing and tessellation
// move edges by less than a pixel, which this forgives; a missing entity, a
// wrong colour, a lost line type or a wrong fill does not pass.
#include <maker/KrDrawingPainter.h>
#include <maker/KrDrawingView.h>
#include <maker/KrViewImpl.h>

#include <kit/DbDatabase.h>
#include <kit/DbLayout.h>
#include <kit/GeExtents3d.h>
#include <kit/OdError.h>
#include <kit/RxSystemServices.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace
{
const int kWidth = 480;
const int kHeight = 360;
const int kChannelTolerance = 64;
const double kMaxDifferent = 0.004; // of all pixels

// Drawings of different kinds: hatches, texts, dimensions, blocks, line
// types and weights, wipeouts, faces, R12 and binary files.
const char* const kDrawings[] = {
    "examples/3dface.dxf",
    "examples/clockwise_arcs_hatch.dxf",
    "examples/colors.dxf",
    "examples/dimension_in_block.dxf",
    "examples/dimension_in_nested_blocks.dxf",
    "examples/hatch_issues.dxf",
    "examples/hatches_1.dxf",
    "examples/hatches_2.dxf",
    "examples/insert_level_1.dxf",
    "examples/mtext_complex_inline_codes.dxf",
    "examples/multi_insert_with_attribs.dxf",
    "examples/text_alignments.dxf",
    "examples/text_oblique_rotate.dxf",
    "examples/transform_hatch_pattern.dxf",
    "examples/uncommon.dxf",
    "examples/valid_lineweights.dxf",
    "examples/visibility.dxf",
    "examples/wipeout_door.dxf",
    "examples/wipeout_random.dxf",
    "examples/acad_table_with_blk_ref.dxf",
    "samples/ASCII_R12.dxf",
    "samples/POLI-ALL210_12.DXF",
    "samples/bin_dxf_r2000.dxf",
    "samples/custom_blocks.dxf",
    "samples/groups.dxf",
    "examples/text_mirror_true_type_font.dxf",
    // Texts and attributes under a normal against the view's (mirrored);
    // multi-line texts with colour codes that no ';' ends, filled and framed
    // backgrounds and columns.
    "examples/text_negative_extrusion.dxf",
    "samples/mtext_text_frame.dxf",
    "samples/mtext_framed_columns.dxf",
    // Texts in styles of many fonts, one of them bold by its font data.
    "examples/text_fonts.dxf",
    // Texts with special codes: their signs, underlined and overlined.
    "cases/text_percent_codes.dxf",
    // Block references clipped by rectangles and polygons, moved and turned
    // since, inverted, and one whose clip is off.
    "examples/xclip.dxf",
    // Small drawings of their own, in fixtures/ here: one a kind of entity
    // or a property of it that the real ones show too little of.
    "fixtures/kinds.dxf",
    "fixtures/widths.dxf",
    "fixtures/paragraphs.dxf",
    // Complex line types: texts (upright and not) and shapes of a shape file
    // beside it (absolute rotation, an entity's own scale) along lines, an
    // arc, a bulged polyline and a circle; one whose shape file is missing
    // shows its dashes alone.
    "fixtures/linetypes.dxf",
    // Reference images over images.png beside it: whole, turned with a
    // rectangular clip, turned and skewed with a polygonal one, an inverted
    // clip, and one whose file is missing (its frame alone).
    "fixtures/images.dxf",
};

// A sample drawing, or one of the fixtures beside the tests.
std::string pathOf(const char* drawing)
{
  const std::string name(drawing);
  const std::string fixtures("fixtures/"), cases("cases/");
  if (name.compare(0, fixtures.size(), fixtures) == 0)
    return std::string(OMBREL_RENDER_FIXTURES) + "/" + name.substr(fixtures.size());
  if (name.compare(0, cases.size(), cases) == 0)
    return std::string(OMBREL_SHARED_CASES) + "/" + name.substr(cases.size());
  return std::string(OMBREL_DXF_SAMPLES) + "/" + name;
}

// Parts of drawings shown close: a picture of its own for each, of the
// window between two corners.
struct CloseUp
{
  const char* drawing;
  const char* picture;
  double x0, y0, x1, y1;
};
const CloseUp kCloseUps[] = {
    // Layer-0 and ByBlock entities of a block in references on two layers.
    {"examples/colors.dxf", "examples_colors_blocks", 60.0, 64.0, 100.0, 93.0},
    // Backwards texts: aligned, fitted and at each alignment point.
    {"examples/text_mirror_true_type_font.dxf", "examples_text_mirror_backwards", 19.0, -7.0, 31.0, 0.5},
    // Upside-down, backwards and both.
    {"examples/text.dxf", "examples_text_turned", 1000.0, 700.0, 2600.0, 1150.0},
    // Attribute definitions in the model space (tags), upside down, backwards and turned.
    {"examples/text.dxf", "examples_text_attribute_definitions", 5400.0, 1000.0, 7600.0, 2450.0},
    // Multi-line texts turned by their direction and their normal, about one corner.
    {"examples/mtext_complex_inline_codes.dxf", "examples_mtext_turned", 60.0, 225.0, 210.0, 370.0},
    // Static columns broken by their codes, dynamic ones of automatic and of manual heights.
    {"examples/mtext_columns_R2018.dxf", "examples_mtext_columns", -2.0, -102.0, 198.0, 2.0},
    // Texts under a normal against the view's: right-aligned, upside down and backwards ones.
    {"examples/text_negative_extrusion.dxf", "examples_text_negative_extrusion_close", -2500.0, 800.0, -1300.0, 1800.0},
    // Obliqued texts, turned and not, each way.
    {"examples/text_oblique_rotate.dxf", "examples_text_oblique_close", 15.0, -1.8, 27.0, 2.2},
    // Static columns with backgrounds and frames, the later ones kept as texts
    // of their own and wrapped at the column width.
    {"samples/mtext_framed_columns.dxf", "samples_mtext_framed_columns_close", -2.0, -102.0, 66.0, 2.0},
    // A multi-line text's run of five spaces between two words, kept whole.
    {"examples/text.dxf", "examples_text_spaces", 1300.0, 600.0, 2000.0, 760.0},
    // Multileaders with a framed text, along the x axis and turned by 15 degrees.
    {"fixtures/mleader_rotated.dxf", "fixtures_mleader_rotated", -15.0, -15.0, 30.0, 50.0},
    // The turned, skewed picture in its polygonal clip, close.
    {"fixtures/images.dxf", "fixtures_images_polygon", -2.0, 45.0, 58.0, 100.0},
};

// A drawing and the part of it one picture shows.
struct Fixture
{
  std::string drawing;
  QString picture;
  OdGeExtents3d window; // invalid: all of it
};

std::vector<Fixture> fixtures()
{
  std::vector<Fixture> all;
  for (const char* drawing : kDrawings)
  {
    QString name = QString::fromLatin1(drawing);
    name.replace(QLatin1Char('/'), QLatin1Char('_'));
    all.push_back({drawing, QFileInfo(name).completeBaseName(), OdGeExtents3d()});
  }
  for (const CloseUp& closeUp : kCloseUps)
    all.push_back({closeUp.drawing, QString::fromLatin1(closeUp.picture),
                   OdGeExtents3d(OdGePoint3d(closeUp.x0, closeUp.y0, 0.0), OdGePoint3d(closeUp.x1, closeUp.y1, 0.0))});
  return all;
}

QString referenceFolder() { return QStringLiteral(OMBREL_REFERENCE_PICTURES); }

OdDbDatabasePtr load(const std::string& path)
{
  OdStreamBufPtr in =
      odSystemServices()->createFile(OdString(path.c_str()), Oda::kFileRead, Oda::kShareDenyNo, Oda::kOpenExisting);
  OdDbDatabasePtr db = OdDbDatabase::createObject();
  db->readFile(in.get());
  return db;
}

// The view every picture of the drawing is taken in: its window, else all
// of it from the entities' own extents, so that only the painting differs
// between pictures.
CKrViewImpl fixedView(OdDbDatabase* db, const OdGeExtents3d& window)
{
  CKrViewImpl view;
  view.SetWorldExtents(window.isValidExtents() ? window : CKrDrawingPainter::ModelSpaceExtents(db));
  view.ZoomExtents(kWidth, kHeight);
  return view;
}

QImage immediatePicture(OdDbDatabase* db, const CKrViewImpl& view)
{
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(Qt::black);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  CKrDrawingPainter::PaintModelSpace(painter, db, view.WorldToDevice(kWidth, kHeight), Qt::black);
  return image;
}

void moveBy(CKrViewImpl& view, double pixelsRight, double pixelsUp)
{
  const double pixel = std::max(view.fieldWidth() / kWidth, view.fieldHeight() / kHeight);
  const OdGeVector3d delta = OdGeVector3d(pixelsRight * pixel, pixelsUp * pixel, 0.0);
  view.setView(view.position() + delta, view.target() + delta, view.upVector(), view.fieldWidth(),
               view.fieldHeight());
}

void zoomBy(CKrViewImpl& view, double factor)
{
  view.setView(view.position(), view.target(), view.upVector(), view.fieldWidth() / factor,
               view.fieldHeight() / factor);
}

// The drawing view; before (when given) it shows the drawing in another view
// that then changes to this one.
QImage viewPicture(OdDbDatabase* db, const CKrViewImpl& view, const std::function<void(CKrViewImpl&)>& before,
                   CKrDrawingView::FrameKind kind = CKrDrawingView::kDrawn)
{
  CKrDrawingView drawing;
  drawing.SetDatabase(db);
  drawing.Resize(kWidth, kHeight);
  drawing.View() = view;
  if (before)
  {
    before(drawing.View());
    drawing.Frame();
    drawing.View() = view;
  }
  const QImage picture = drawing.Frame().copy();
  EXPECT_EQ(drawing.LastFrameKind(), kind);
  return picture;
}

bool near(QRgb a, QRgb b)
{
  return std::abs(qRed(a) - qRed(b)) <= kChannelTolerance && std::abs(qGreen(a) - qGreen(b)) <= kChannelTolerance &&
         std::abs(qBlue(a) - qBlue(b)) <= kChannelTolerance;
}

// Pixels of one picture with nothing like them in the other nearby.
int unmatched(const QImage& from, const QImage& in)
{
  int count = 0;
  for (int y = 0; y < from.height(); ++y)
    for (int x = 0; x < from.width(); ++x)
    {
      const QRgb pixel = from.pixel(x, y);
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        for (int dx = -1; dx <= 1 && !found; ++dx)
          found = in.rect().contains(x + dx, y + dy) && near(pixel, in.pixel(x + dx, y + dy));
      count += found ? 0 : 1;
    }
  return count;
}

// The share of pixels that differ either way.
double difference(const QImage& a, const QImage& b)
{
  if (a.size() != b.size())
    return 1.0;
  const QImage left = a.convertToFormat(QImage::Format_RGB32), right = b.convertToFormat(QImage::Format_RGB32);
  return double(std::max(unmatched(left, right), unmatched(right, left))) / double(a.width() * a.height());
}

using Painting = std::function<QImage(OdDbDatabase*, const CKrViewImpl&)>;

void compareWithReferences(const char* what, const Painting& paint)
{
  const bool write = !qEnvironmentVariableIsEmpty("OMBREL_WRITE_REFERENCE");
  int compared = 0;
  for (const Fixture& fixture : fixtures())
  {
    const char* drawing = fixture.drawing.c_str();
    const std::string path = pathOf(drawing);
    if (!QFileInfo::exists(QString::fromStdString(path)))
      continue;
    OdDbDatabasePtr db;
    try
    {
      db = load(path);
    }
    catch (const OdError& e)
    {
      ADD_FAILURE() << drawing << " does not load";
      continue;
    }
    const QImage picture = paint(db.get(), fixedView(db.get(), fixture.window));
    if (write && QLatin1String(what) != QLatin1String("immediate"))
      continue;
    const QString reference = referenceFolder() + QLatin1Char('/') + fixture.picture + QStringLiteral(".png");
    if (write)
    {
      ASSERT_TRUE(picture.save(reference)) << reference.toStdString();
      continue;
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference.toStdString();
    const double share = difference(expected, picture);
    ++compared;
    if (!qEnvironmentVariableIsEmpty("OMBREL_REFERENCE_REPORT"))
      std::printf("%-10s %-45s %6.3f %% of the pixels differ\n", what, qPrintable(fixture.picture), share * 100.0);
    if (share > kMaxDifferent)
    {
      const QString out = QDir::current().absoluteFilePath(QFileInfo(reference).completeBaseName() +
                                                           QLatin1Char('.') + QLatin1String(what) +
                                                           QStringLiteral(".out.png"));
      picture.save(out);
      ADD_FAILURE() << what << ": " << fixture.picture.toStdString() << " differs from its reference in " << share * 100.0
                    << " % of the pixels; the picture is " << out.toStdString();
    }
  }
  if (!write && compared == 0)
    GTEST_SKIP() << "no sample drawings in " << OMBREL_DXF_SAMPLES;
}

TEST(ReferencePictures, ImmediatePainterMatchesTheReferences)
{
  odInitialize(nullptr);
  compareWithReferences("immediate", immediatePicture);
}

// The display geometry drawn whole; the kept frame shifted by a pan with
// its strips drawn; and points made for a pixel size four times larger made
// again after the zoom back.
TEST(ReferencePictures, DrawingViewMatchesTheReferences)
{
  odInitialize(nullptr);
  compareWithReferences("view", [](OdDbDatabase* db, const CKrViewImpl& view) { return viewPicture(db, view, {}); });
  compareWithReferences("panned", [](OdDbDatabase* db, const CKrViewImpl& view) {
    return viewPicture(db, view, [](CKrViewImpl& v) { moveBy(v, 37.0, -23.0); }, CKrDrawingView::kShifted);
  });
  compareWithReferences("rezoomed", [](OdDbDatabase* db, const CKrViewImpl& view) {
    return viewPicture(db, view, [](CKrViewImpl& v) { zoomBy(v, 0.25); });
  });
}

// Sheets of drawings painted with their viewports (as plots of them paint
// them), each a picture of its own, on black paper.
const struct
{
  const char* drawing;
  const char* layout;
  const char* picture;
} kSheets[] = {
    // Viewports onto clipped block references.
    {"examples/xclip.dxf", "Layout1", "examples_xclip_layout1"},
};

TEST(ReferencePictures, SheetsMatchTheReferences)
{
  odInitialize(nullptr);
  const bool write = !qEnvironmentVariableIsEmpty("OMBREL_WRITE_REFERENCE");
  for (const auto& sheet : kSheets)
  {
    SCOPED_TRACE(sheet.picture);
    const std::string path = pathOf(sheet.drawing);
    if (!QFileInfo::exists(QString::fromStdString(path)))
      continue;
    OdDbDatabasePtr db = load(path);
    const OdDbObjectId layoutId = db->findLayoutNamed(OdString(sheet.layout));
    ASSERT_FALSE(layoutId.isNull());
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::black);
    {
      QPainter painter(&picture);
      painter.setRenderHint(QPainter::Antialiasing, true);
      painter.setRenderHint(QPainter::TextAntialiasing, true);
      CKrDrawingPainter::PaintLayout(painter, db.get(), layoutId, QRectF(0, 0, kWidth, kHeight), Qt::black);
    }
    const QString reference = referenceFolder() + QLatin1Char('/') + QLatin1String(sheet.picture) + QStringLiteral(".png");
    if (write)
    {
      ASSERT_TRUE(picture.save(reference));
      continue;
    }
    const QImage expected(reference);
    ASSERT_FALSE(expected.isNull()) << "no reference picture " << reference.toStdString();
    const double share = difference(expected, picture);
    if (share > kMaxDifferent)
    {
      const QString out = QDir::current().absoluteFilePath(QLatin1String(sheet.picture) + QStringLiteral(".sheet.out.png"));
      picture.save(out);
      ADD_FAILURE() << sheet.picture << " differs from its reference in " << share * 100.0 << " % of the pixels; the picture is "
                    << out.toStdString();
    }
  }
}

// The drawings whose plots of the whole drawing are held against the screen.
const char* const kPlotted[] = {
    "examples/multi_insert_with_attribs.dxf", "samples/POLI-ALL210_12.DXF", "examples/colors.dxf",
    "examples/text_alignments.dxf",           "examples/text.dxf",          "examples/mtext_complex_inline_codes.dxf",
};

// The box of the pixels inked (not black) and how many of them are outside the rectangle.
QRect inkedBox(const QImage& picture, const QRectF& inside, int& outside)
{
  QRect box;
  outside = 0;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
      if (std::max({qRed(picture.pixel(x, y)), qGreen(picture.pixel(x, y)), qBlue(picture.pixel(x, y))}) > 16)
      {
        box |= QRect(x, y, 1, 1);
        outside += inside.contains(QPointF(x + 0.5, y + 0.5)) ? 0 : 1;
      }
  return box;
}

// A plot of the whole drawing frames it by the kit's extents: they are the
// extents ZOOM Extents takes on the screen (within a pixel of the picture),
// the screen draws nothing of the drawing beyond them and reaches them at
// each side (in a view a fifth larger), and the plot's painter draws in them
// what the screen draws there.
TEST(ReferencePictures, PlotExtentsFrameWhatTheScreenShows)
{
  odInitialize(nullptr);
  int compared = 0;
  for (const char* drawing : kPlotted)
  {
    SCOPED_TRACE(drawing);
    const std::string path = pathOf(drawing);
    if (!QFileInfo::exists(QString::fromStdString(path)))
      continue;
    ++compared;
    OdDbDatabasePtr db = load(path);
    const OdGeExtents3d kit = CKrDrawingPainter::ModelSpaceExtents(db.get());
    ASSERT_TRUE(kit.isValidExtents());
    CKrDrawingView screen;
    screen.SetDatabase(db.get());
    screen.Resize(kWidth, kHeight);
    const OdGeExtents3d shown = screen.Extents();
    ASSERT_TRUE(shown.isValidExtents());
    const OdGeVector3d size = kit.maxPoint() - kit.minPoint();
    const double pixel = std::max(size.x / kWidth, size.y / kHeight);
    EXPECT_NEAR(kit.minPoint().x, shown.minPoint().x, pixel);
    EXPECT_NEAR(kit.minPoint().y, shown.minPoint().y, pixel);
    EXPECT_NEAR(kit.maxPoint().x, shown.maxPoint().x, pixel);
    EXPECT_NEAR(kit.maxPoint().y, shown.maxPoint().y, pixel);

    const OdGeVector3d tenth = size * 0.1;
    const CKrViewImpl wider = fixedView(db.get(), OdGeExtents3d(kit.minPoint() - tenth, kit.maxPoint() + tenth));
    const OdGeMatrix3d toDevice = wider.WorldToDevice(kWidth, kHeight);
    const OdGePoint3d low = toDevice * kit.minPoint(), high = toDevice * kit.maxPoint();
    const QRectF framed = QRectF(QPointF(low.x, high.y), QPointF(high.x, low.y)).adjusted(-1.5, -1.5, 1.5, 1.5);
    int outside = 0;
    const QRect ink = inkedBox(viewPicture(db.get(), wider, {}), framed, outside);
    EXPECT_EQ(outside, 0);
    // It reaches them at each side (they are no larger than drawn), but for
    // texts less than a pixel high, which the picture leaves out.
    const double across = 0.03 * kWidth, up = 0.03 * kHeight;
    EXPECT_LE(ink.left() - framed.left(), across);
    EXPECT_LE(framed.right() - (ink.right() + 1), across);
    EXPECT_LE(ink.top() - framed.top(), up);
    EXPECT_LE(framed.bottom() - (ink.bottom() + 1), up);

    const CKrViewImpl plotted = fixedView(db.get(), kit);
    EXPECT_LE(difference(immediatePicture(db.get(), plotted), viewPicture(db.get(), fixedView(db.get(), shown), {})),
              kMaxDifferent);
  }
  if (compared == 0)
    GTEST_SKIP() << "no sample drawings in " << OMBREL_DXF_SAMPLES;
}

// A reference image whose file is missing shows its frame (in its colour, yellow)
// and nothing inside; one whose file is there shows its picture.
TEST(ReferencePictures, AMissingPictureShowsItsFrameAlone)
{
  odInitialize(nullptr);
  OdDbDatabasePtr db = load(pathOf("fixtures/images.dxf"));
  const CKrViewImpl view = fixedView(db.get(), OdGeExtents3d(OdGePoint3d(110, 20, 0), OdGePoint3d(170, 80, 0)));
  const OdGeMatrix3d toDevice = view.WorldToDevice(kWidth, kHeight);
  // The missing one: at (120, 30), 40 by 30, turned by 10 degrees.
  const double turn = 10.0 * 3.14159265358979323846 / 180.0;
  const OdGeVector3d u(std::cos(turn), std::sin(turn), 0.0), v(-std::sin(turn), std::cos(turn), 0.0);
  const auto at = [&](double along, double up) {
    const OdGePoint3d point = toDevice * (OdGePoint3d(120, 30, 0) + u * along + v * up);
    return QPoint(int(std::lround(point.x)), int(std::lround(point.y)));
  };
  const struct
  {
    const char* what;
    QImage picture;
  } pictures[] = {{"immediate", immediatePicture(db.get(), view)}, {"view", viewPicture(db.get(), view, {})}};
  for (const auto& taken : pictures)
  {
    SCOPED_TRACE(taken.what);
    for (const QPoint& inside : {at(20, 15), at(8, 8), at(32, 22)})
      EXPECT_EQ(taken.picture.pixel(inside) & 0xffffff, 0u) << inside.x() << "," << inside.y();
    int onFrame = 0;
    for (double along : {10.0, 20.0, 30.0})
      for (double up : {0.0, 30.0})
      {
        bool found = false;
        const QPoint near = at(along, up);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx)
          {
            const QRgb pixel = taken.picture.pixel(near + QPoint(dx, dy));
            found = found || (qRed(pixel) >= 160 && qGreen(pixel) >= 160 && qBlue(pixel) <= 64);
          }
        onFrame += found ? 1 : 0;
      }
    EXPECT_EQ(onFrame, 6);
  }
}
} // namespace
