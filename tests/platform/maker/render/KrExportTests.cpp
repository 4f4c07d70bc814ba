// Previews and exports: the view of a drawable preview, the painting of
// drawables, and the export library's pictures and PDF files, which replace
// an existing file only when complete.
#include <kernel/KrViewDrawInfo.h>

#include <maker/KrDrawingPainter.h>
#include <maker/KrExport.h>

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbLine.h>
#include <kit/GiDrawable.h>

#include <gtest/gtest.h>

#include <cmath>

#include <QFile>
#include <QImage>
#include <QLine>
#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QTemporaryDir>

namespace
{
// One view with one world point and the pixel it must land on. The expected pixels are worked out
// by hand, not by the code under test.
struct ViewCase
{
  const char* name;
  OdGePoint3d position, target;
  OdGeVector3d up;
  double width, height;
  OdGePoint3d world;
  double x, y; // where the world point lands in a 200 x 100 image
};

TEST(ViewDrawInfo, TheFieldFillsTheImageKeptInShape)
{
  // The scale is the smaller of width and height pixels per unit. A 10 x 10 field in 200 x 100
  // gets 10 pixels a unit from the height, so a point 5 above the target lands at y 50 - 50 = 0.
  // The 40 x 10 field gets 200 / 40 = 5 from the width, so x 20 lands at 100 + 100 = 200.
  const ViewCase cases[] = {
      {"plan view, the target at the centre", {5, 5, 1}, {5, 5, 0}, {0, 1, 0}, 10, 10, {5, 5, 0}, 100, 50},
      {"plan view, the field's top edge", {5, 5, 1}, {5, 5, 0}, {0, 1, 0}, 10, 10, {5, 10, 0}, 100, 0},
      {"a wide field fills the width", {0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 40, 10, {20, 0, 0}, 200, 50},
      {"turned a quarter: up is -x", {0, 0, 1}, {0, 0, 0}, {-1, 0, 0}, 10, 10, {-5, 0, 0}, 100, 0},
      {"a front view looks along y", {0, -10, 0}, {0, 0, 0}, {0, 0, 1}, 10, 10, {0, 0, 5}, 100, 0},
  };
  for (const ViewCase& c : cases)
  {
    SCOPED_TRACE(c.name);
    CKrViewDrawInfo info;
    // The matrix below needs an accepted view, so a refusal stops the test here instead of
    // comparing pixels of no view.
    ASSERT_TRUE(info.InitializeView(c.position, c.target, c.up, c.width, c.height));
    const OdGePoint3d device = info.worldToDevice(200, 100) * c.world;
    EXPECT_NEAR(device.x, c.x, 1e-9);
    EXPECT_NEAR(device.y, c.y, 1e-9);
  }
}

TEST(ViewDrawInfo, RefusesDegenerateViews)
{
  // One object takes all the refused views in turn, so the check of hasView() below also shows
  // that none of them left a view behind.
  CKrViewDrawInfo info;
  EXPECT_FALSE(info.InitializeView({0, 0, 0}, {0, 0, 0}, {0, 1, 0}, 1, 1)) << "camera at the target";
  EXPECT_FALSE(info.InitializeView({0, 0, 1}, {0, 0, 0}, {0, 0, 1}, 1, 1)) << "up along the view";
  EXPECT_FALSE(info.InitializeView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 0, 1)) << "no width";
  // A NaN compares false with everything, so a plain test for height <= 0 would let it through.
  EXPECT_FALSE(info.InitializeView({0, 0, 1}, {0, 0, 0}, {0, 1, 0}, 1, std::nan(""))) << "no height";
  // Default extents contain no point and are not valid extents, so there is nothing to aim at.
  EXPECT_FALSE(info.InitializeViewByExtents(OdGeExtents3d()));
  EXPECT_FALSE(info.hasView());
  // The same object still takes a good view after the refusals. Its target is the middle of the
  // box, (2, 1, 0), and its field is as wide as the box, with no margin added.
  EXPECT_TRUE(info.InitializeViewByExtents(OdGeExtents3d({0, 0, 0}, {4, 2, 0})));
  EXPECT_EQ(info.fieldWidth(), 4.0);
  EXPECT_EQ(info.target(), OdGePoint3d(2, 1, 0));
}

class ExportedDrawing : public ::testing::Test
{
public:
  // Builds a drawing of a single line whose extents, 100 by 50, have the two to one shape of the
  // images used below, so the line runs from corner to corner of a fitted picture. The objects
  // opened here close when their local pointers go at the end, before a test opens them again.
  void SetUp() override
  {
    db = OdDbDatabase::createObject();
    db->createDefaultSymbolTables();
    OdDbDatabaseObjects::createStandardObjects(db, db->getModelSpaceId(), db->getPaperSpaceId());
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(OdGePoint3d(0, 0, 0));
    line->setEndPoint(OdGePoint3d(100, 50, 0));
    line->setLayer(db->getLayerZeroId());
    OdDbBlockTableRecordPtr model = OdDbBlockTableRecord::cast(db->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    lineId = model->appendOdDbEntity(line);
  }
  // Finds a layout's id by its name in the drawing's layout dictionary, "Model" being the entry
  // for model space.
  OdDbObjectId layout(const OdString& name)
  {
    OdDbDictionaryPtr layouts = OdDbDictionary::cast(db->getLayoutDictionaryId().safeOpenObject());
    return layouts->getAt(name);
  }
  // A file that can't be opened reads as empty, so a missing export fails the comparison of its
  // contents rather than needing a check of its own.
  QByteArray read(const QString& path)
  {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }

  OdDbDatabasePtr db;
  OdDbObjectId lineId;
  // Every test gets a new fixture and with it an empty folder, removed at the end. The listing of
  // files after failed exports relies on this.
  QTemporaryDir folder;
};

TEST_F(ExportedDrawing, DrawablesArePaintedWhereTheirViewPutsThem)
{
  // The array below holds bare pointers, so this smart pointer must keep the line open until the
  // painting is done.
  OdDbObjectPtr line = lineId.safeOpenObject();
  OdArray<OdGiDrawable*> drawables;
  drawables.append(odgiDrawable(line.get()));
  // A null entry must be passed over by both the extents and the painting.
  drawables.append(nullptr);
  const OdGeExtents3d extents = CKrDrawingPainter::DrawablesExtents(drawables);
  ASSERT_TRUE(extents.isValidExtents());
  EXPECT_EQ(extents.maxPoint(), OdGePoint3d(100, 50, 0));
  CKrViewDrawInfo info;
  ASSERT_TRUE(info.InitializeViewByExtents(extents));
  QImage image(200, 100, QImage::Format_ARGB32);
  image.fill(Qt::white);
  {
    // The inner scope ends the painter before the pixels are read.
    QPainter painter(&image);
    CKrDrawingPainter::PaintDrawables(painter, db, drawables, info.worldToDevice(200, 100), Qt::white);
  }
  // The mask drops the alpha byte, leaving the colour to compare with white. At 2 pixels a unit
  // the line's middle, (50, 25), lands on pixel (100, 50).
  EXPECT_NE(image.pixel(100, 50) & 0xFFFFFF, 0xFFFFFFu) << "the line crosses the centre";
  // Pixel (180, 80) is world (90, 10), while the line is at y 45 there.
  EXPECT_EQ(image.pixel(180, 80) & 0xFFFFFF, 0xFFFFFFu) << "below the line stays empty";
}

TEST_F(ExportedDrawing, PicturesTakeThePageSizeAtTheResolution)
{
  const QString path = folder.filePath(QStringLiteral("model.png"));
  CKrExportSettings settings(layout(L"Model"), nullptr, path, false);
  settings.SetDPI(96, 96);
  // The paper is given in millimetres but chosen by its pixels: 300 dots at 96 an inch are 300 /
  // 96 * 25.4 = 79.375 mm, which the export must turn back into exactly 300.
  settings.SetPaperRect_mm(CKrExportSettings::ConvertUnits(QRectF(0, 0, 300, 150), 2, 1, 96, 96));
  settings.SetPageRect_mm(settings.GetPaperRect_mm());
  QString error;
  ASSERT_TRUE(CKrExport::Export(CKrExport::ePNG, settings, &error)) << error.toStdString();
  const QImage picture(path);
  EXPECT_EQ(picture.size(), QSize(300, 150));
  // Counting ink along the whole row keeps the check free of the exact column where the line
  // crosses, which depends on how the drawing is fitted to the page.
  int ink = 0;
  for (int x = 0; x < picture.width(); ++x)
    ink += (picture.pixel(x, 75) & 0xFFFFFF) != 0xFFFFFFu ? 1 : 0;
  EXPECT_GT(ink, 0) << "the line crosses the middle row";

  const QString svg = folder.filePath(QStringLiteral("model.svg"));
  // The vector export is given neither a resolution nor a page rectangle, only the paper.
  CKrExportSettings vector(layout(L"Model"), nullptr, svg, false);
  vector.SetPaperRect_mm(settings.GetPaperRect_mm());
  ASSERT_TRUE(CKrExport::Export(CKrExport::eSVG, vector, &error)) << error.toStdString();
  EXPECT_TRUE(read(svg).contains("<svg"));
}

// A slide holds the picture's lines in dots from its lower left corner, and
// reads back; a file that is no slide is refused.
TEST_F(ExportedDrawing, ASlideHoldsThePicturesLinesAndReadsBack)
{
  const QString path = folder.filePath(QStringLiteral("model.sld"));
  CKrExportSettings settings(layout(L"Model"), nullptr, path, false);
  settings.SetDPI(96, 96);
  settings.SetPaperRect_mm(CKrExportSettings::ConvertUnits(QRectF(0, 0, 300, 150), 2, 1, 96, 96));
  settings.SetPageRect_mm(settings.GetPaperRect_mm());
  QString error;
  ASSERT_TRUE(CKrExport::Export(CKrExport::eSLD, settings, &error)) << error.toStdString();
  QSize size;
  std::vector<KrSlideVector> vectors;
  ASSERT_TRUE(KrReadSlide(path, size, vectors, &error)) << error.toStdString();
  EXPECT_EQ(size, QSize(300, 150));
  // Without vectors the loop below would report a wrong slope when the slide is in fact empty.
  ASSERT_FALSE(vectors.empty());
  // The line runs from the lower left towards the upper right of the picture.
  bool rising = false;
  // The product of the two differences is positive for a rising line whichever end it starts from,
  // as slide y runs up. A level or upright vector gives 0 and doesn't count.
  for (const KrSlideVector& v : vectors)
    rising = rising || (v.toX - v.fromX) * (v.toY - v.fromY) > 0;
  EXPECT_TRUE(rising);
  // The file to refuse is a real picture from the same library, so it exists and can be read, and
  // only its contents are wrong.
  const QString png = folder.filePath(QStringLiteral("model.png"));
  CKrExportSettings picture(layout(L"Model"), nullptr, png, false);
  picture.SetDPI(96, 96);
  picture.SetPaperRect_mm(settings.GetPaperRect_mm());
  picture.SetPageRect_mm(settings.GetPaperRect_mm());
  ASSERT_TRUE(CKrExport::Export(CKrExport::ePNG, picture, &error));
  EXPECT_FALSE(KrReadSlide(png, size, vectors, &error));
  EXPECT_FALSE(error.isEmpty());
}

// A slide keeps the colours of what is drawn and fills the areas of up to
// ten corners; a larger area keeps its outline; vectors by offsets read,
// and a fill without its end is refused.
TEST(SlideFile, FillsAndColoursReadBackAndALargeAreaKeepsItsOutline)
{
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("drawn.sld"));
  QString error;
  ASSERT_TRUE(KrWriteSlide(path, QSize(200, 100), [](QPainter& painter) {
    painter.setPen(QPen(Qt::red));
    // Painter y runs down and slide y runs up, so in 100 rows y 99 becomes 0 and y 0 becomes 99,
    // as checked below.
    painter.drawLine(QPointF(0, 99), QPointF(199, 0));
    // With no pen the areas have no outline of their own, so any vectors after the first come from
    // the area too large to fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 255, 0));
    painter.drawPolygon(QPolygonF({QPointF(10, 90), QPointF(50, 90), QPointF(30, 50)}));
    QPolygonF round;
    // Steps of 0.5236, about a twelfth of a full turn in radians, give twelve corners on a circle
    // of radius 20, two more than a fill may have.
    for (int i = 0; i < 12; ++i)
      round << QPointF(150 + 20 * std::cos(i * 0.5236), 50 + 20 * std::sin(i * 0.5236));
    painter.setBrush(QColor(0, 0, 255));
    painter.drawPolygon(round);
    return true;
  }, &error)) << error.toStdString();
  QSize size;
  std::vector<KrSlideVector> vectors;
  std::vector<KrSlideFill> fills;
  ASSERT_TRUE(KrReadSlide(path, size, vectors, fills, &error)) << error.toStdString();
  ASSERT_EQ(fills.size(), 1u);
  // The green brush comes back as colour index 3, as the red pen does as 1 and the blue brush as
  // 5.
  EXPECT_EQ(fills[0].colour, 3);
  // Each corner's y is turned over in the 100 rows: 99 - 90 = 9 and 99 - 50 = 49.
  EXPECT_EQ(fills[0].corners, (std::vector<QPoint>{QPoint(10, 9), QPoint(50, 9), QPoint(30, 49)}));
  ASSERT_EQ(vectors.size(), 13u) << "the line and the twelve sides of the larger area";
  EXPECT_EQ(vectors[0].colour, 1);
  EXPECT_EQ(vectors[0].fromY, 0);
  EXPECT_EQ(vectors[0].toY, 99);
  // The outline that stands in for the large area takes the brush's colour, there being no pen.
  EXPECT_EQ(vectors[1].colour, 5);

  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  QByteArray bytes = file.readAll();
  file.close();
  // Vectors by offsets from the last one, as other writers' slides hold them.
  QByteArray offsets = bytes;
  // The slide's end mark is its last two bytes. It comes off so that the new vectors go before it,
  // and the appended bytes close with it again.
  offsets.chop(2);
  // The length is passed because the bytes include a zero, at which a plain C string would end.
  offsets.append(QByteArray("\x05\xFB\x06\x0A\x14" "\x03\xFE\xFE" "\x00\xFC", 10));
  const QString other = folder.filePath(QStringLiteral("offsets.sld"));
  QFile more(other);
  ASSERT_TRUE(more.open(QIODevice::WriteOnly));
  more.write(offsets);
  more.close();
  ASSERT_TRUE(KrReadSlide(other, size, vectors, fills, &error)) << error.toStdString();
  // The 13 vectors of before and the two added.
  ASSERT_EQ(vectors.size(), 15u);
  const KrSlideVector last = vectors[12], offset = vectors[13], onwards = vectors[14];
  // Both ends of the first added vector are offsets from the start of the vector before it: 5 and
  // 6 for one end, 10 and 20 for the other.
  EXPECT_EQ(QLine(offset.fromX, offset.fromY, offset.toX, offset.toY),
            QLine(last.fromX + 5, last.fromY + 6, last.fromX + 10, last.fromY + 20));
  // The second gives only one pair of offsets, 3 and -2, and starts where the vector before it
  // ended.
  EXPECT_EQ(QLine(onwards.fromX, onwards.fromY, onwards.toX, onwards.toY),
            QLine(offset.toX, offset.toY, offset.toX + 3, offset.toY - 2));

  // (the fill's last part, and what follows it, cut off)
  const int end = bytes.lastIndexOf(QByteArray("\x00\xFD\x00\x00\xFF\xFF", 6));
  // A search that finds nothing returns -1, which fails here too, before the bytes are cut.
  ASSERT_GT(end, 31);
  bytes.truncate(end);
  // The end mark is put back, so the unfinished fill is the only thing wrong with the file.
  bytes.append(QByteArray("\x00\xFC", 2));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
  file.close();
  EXPECT_FALSE(KrReadSlide(path, size, vectors, fills, &error));
  EXPECT_FALSE(error.isEmpty());
}

namespace
{
// Reads four bytes with the lowest first, starting from the highest: 01 02 00 00 gives 513. The
// cast to quint8 keeps a byte above 127 from spreading its sign over the word. The caller sees to
// it that at + 3 is inside the array.
quint32 word32(const QByteArray& bytes, int at)
{
  quint32 word = 0;
  for (int k = 3; k >= 0; --k)
    word = word << 8 | quint8(bytes[at + k]);
  return word;
}

// An enhanced metafile's records as the format lays them out: a type and a
// size (a multiple of four) each, the header first.
struct EmfRecord
{
  quint32 type;
  // The whole record, its type and size included, so offsets into it count from the record's
  // start.
  QByteArray bytes;
};

// Walks the file from size to size. A record that breaks the layout gives an empty list, which the
// caller's check on the count of records then catches.
std::vector<EmfRecord> emfRecords(const QByteArray& file)
{
  std::vector<EmfRecord> records;
  for (int at = 0; at + 8 <= file.size();)
  {
    const quint32 size = word32(file, at + 4);
    // A size under 8 can't hold the type and size themselves, and a size of 0 would keep the loop
    // in place for ever.
    if (size < 8 || size % 4 || at + int(size) > file.size())
      return {};
    records.push_back({word32(file, at), file.mid(at, int(size))});
    at += int(size);
  }
  return records;
}
} // namespace

// An EMF picture of the model: the header with its signature at byte 40,
// the file's size and its count of records, a polyline of the line rising
// from the lower left, and the end record last.
TEST_F(ExportedDrawing, AnEmfHoldsThePicturesLineBetweenItsHeaderAndItsEnd)
{
  const QString path = folder.filePath(QStringLiteral("model.emf"));
  CKrExportSettings settings(layout(L"Model"), nullptr, path, false);
  settings.SetDPI(96, 96);
  settings.SetPaperRect_mm(CKrExportSettings::ConvertUnits(QRectF(0, 0, 300, 150), 2, 1, 96, 96));
  settings.SetPageRect_mm(settings.GetPaperRect_mm());
  QString error;
  ASSERT_TRUE(CKrExport::Export(CKrExport::eEMF, settings, &error)) << error.toStdString();
  const QByteArray file = read(path);
  const std::vector<EmfRecord> records = emfRecords(file);
  // At least the header, something drawn and the end record. It also keeps front() and back() off
  // an empty list.
  ASSERT_GE(records.size(), 3u);
  const QByteArray& header = records.front().bytes;
  EXPECT_EQ(1u, records.front().type);
  ASSERT_GE(header.size(), 88);
  EXPECT_EQ(QByteArray(" EMF"), header.mid(40, 4));
  EXPECT_EQ(quint32(file.size()), word32(header, 48));
  EXPECT_EQ(quint32(records.size()), word32(header, 52));
  EXPECT_EQ(299u, word32(header, 16)) << "bounds: the picture's last pixel column";
  EXPECT_EQ(14u, records.back().type);
  bool rising = false;
  for (const EmfRecord& record : records)
  {
    // Type 4 is the polyline record looked for. Its count of points is at byte 24 and the points
    // start at 28, so a shorter record is passed over before the count is read.
    if (record.type != 4 || record.bytes.size() < 28)
      continue;
    const quint32 count = word32(record.bytes, 24);
    // Each point takes two words, so two points make 28 + 16 = 44 bytes. Once this holds, the
    // reads of points below stay inside the record.
    ASSERT_EQ(quint32(record.bytes.size()), 28 + 8 * count);
    for (quint32 i = 1; i < count; ++i)
    {
      // Coordinates are signed, so the word is converted before differences are taken.
      const auto x = [&](quint32 k) { return qint32(word32(record.bytes, 28 + 8 * k)); };
      const auto y = [&](quint32 k) { return qint32(word32(record.bytes, 32 + 8 * k)); };
      // The sign is the opposite of the slide's: from (0, 149) to (299, 0) x grows while y
      // shrinks, and the product is negative.
      rising = rising || (x(i) - x(i - 1)) * (y(i) - y(i - 1)) < 0;
    }
  }
  EXPECT_TRUE(rising) << "a polyline from the lower left up to the right (device y runs down)";
}

// A format that is not written, no layout or a layout of no drawing: false,
// and the file there before is kept as it was.
TEST_F(ExportedDrawing, AFailedExportKeepsTheFileThatWasThere)
{
  const QString path = folder.filePath(QStringLiteral("kept.pdf"));
  QFile old(path);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier");
  old.close();
  // The layout and the paper are good here, so the format alone causes the refusal.
  CKrExportSettings unknown(layout(L"Model"), nullptr, path, false);
  unknown.SetPaperRect_mm(QRectF(0, 0, 100, 100));
  QString error;
  EXPECT_FALSE(CKrExport::Export(CKrExport::_ExportFormat(2), unknown, &error));
  EXPECT_FALSE(error.isEmpty());
  // A PDF takes its pages from the array of layouts, so the layout given to the constructor
  // doesn't count as one.
  CKrExportSettings none(layout(L"Model"), nullptr, path, false);
  EXPECT_FALSE(CKrExport::Export(CKrExport::ePDF, none, &error)) << "no layouts to export";
  // The format comes from the argument and not from the file's ending, so a PNG may aim at the
  // same kept file.
  CKrExportSettings missing(OdDbObjectId(), nullptr, path, false);
  missing.SetPaperRect_mm(QRectF(0, 0, 100, 100));
  EXPECT_FALSE(CKrExport::Export(CKrExport::ePNG, missing, &error));
  EXPECT_EQ(read(path), QByteArray("earlier"));
  // Hidden files are listed too, so that a partly written file left beside the kept one would
  // show.
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList({QStringLiteral("kept.pdf")}));
}

TEST_F(ExportedDrawing, APdfHasAPagePerLayoutInTheirOrder)
{
  const QString path = folder.filePath(QStringLiteral("sheets.pdf"));
  CKrExportSettings settings(layout(L"Model"), nullptr, path, false);
  settings.SetPaperRect_mm(QRectF(0, 0, 297, 210));
  settings.SetPaperOverride(1);
  OdArray<OdDbObjectId> layouts;
  layouts.append(layout(L"Model"));
  layouts.append(layout(L"Layout1"));
  // A drawing without this layout stops the test here rather than passing a null id to the export.
  ASSERT_FALSE(layouts[1].isNull());
  settings.SetLayoutIdArray(layouts);
  QString error;
  ASSERT_TRUE(CKrExport::Export(CKrExport::ePDF, settings, &error)) << error.toStdString();
  const QByteArray pdf = read(path);
  EXPECT_TRUE(pdf.startsWith("%PDF"));
  // The character after the name matters: the page tree's "/Type /Pages" begins with the same text
  // and would be counted as a page.
  EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page\r") + pdf.count("/Type /Page>>") +
                pdf.count("/Type /Page "),
            2)
      << "two pages";
}
} // namespace
