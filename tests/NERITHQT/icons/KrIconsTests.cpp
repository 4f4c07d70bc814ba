// The program's icons as the customisation and the print preview use them:
// the shipped customisation file's commands, the icon mapping of CUI icon
// names, and how an icon is made from an image file.
#include "customization/KrUIItemDefinitionImpl.h"
#include "icons/KrIcons.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QDomDocument>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QToolButton>

#include <memory>
#include <string>

namespace
{
const int kSizes[] = {16, 24};

// The share of the picture's pixels that are not transparent.
double inked(const QIcon& icon, int size)
{
  const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
  if (image.isNull())
    return 0;
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += qAlpha(image.pixel(x, y)) > 0;
  return double(count) / (image.width() * image.height());
}

QImage pictureOf(const QIcon& icon, int size) { return icon.pixmap(size, size).toImage(); }

// Checks that the icon draws at both sizes, fills a fair part of its square
// and is not the question mark of a missing image.
void expectDrawn(const QIcon& icon, const QString& what)
{
  static const QIcon question = KrIconFromFile(QStringLiteral(":/images/icons/command/question.png"));
  ASSERT_FALSE(icon.isNull()) << what.toStdString();
  for (int size : kSizes)
  {
    EXPECT_EQ(QSize(size, size), icon.pixmap(size, size).size()) << what.toStdString() << " at " << size;
    EXPECT_GT(inked(icon, size), 0.08) << what.toStdString() << " at " << size;
    EXPECT_NE(pictureOf(question, size), pictureOf(icon, size)) << what.toStdString() << " is the question mark";
  }
}

QDomDocument readXml(const QString& path)
{
  QFile file(path);
  QDomDocument document;
  EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
  EXPECT_TRUE(document.setContent(&file)) << path.toStdString();
  return document;
}

QList<QDomElement> elementsNamed(const QDomDocument& document, const QString& tag)
{
  QList<QDomElement> found;
  const QDomNodeList nodes = document.elementsByTagName(tag);
  for (int i = 0; i < nodes.size(); ++i)
    found << nodes.at(i).toElement();
  return found;
}
} // namespace

TEST(ShippedIcons, EveryCommandOfTheShippedMenusAndToolbarsHasADrawnIcon)
{
  const QDomDocument document = readXml(QStringLiteral(OMBREL_SHIPPED_UI));
  QSet<QString> defined;
  for (const QDomElement& element : elementsNamed(document, QStringLiteral("definition")))
  {
    CKrUIItemDefinitionImpl definition(CKrString(), nullptr);
    ASSERT_TRUE(definition.LoadXML(element));
    const QString id = definition.GetId().toQString();
    defined << id;
    expectDrawn(definition.GetSmallIcon(), id + QStringLiteral(" small"));
    expectDrawn(definition.GetLargeIcon(), id + QStringLiteral(" large"));
  }
  EXPECT_GT(defined.size(), 0);
  for (const QString tag : {QStringLiteral("menu"), QStringLiteral("toolbar")})
    for (const QDomElement& item : elementsNamed(document, tag))
    {
      const QString reference = item.attribute(QStringLiteral("definition_ref"));
      EXPECT_TRUE(reference.isEmpty() || defined.contains(reference))
          << tag.toStdString() << " " << item.attribute(QStringLiteral("name")).toStdString() << " names "
          << reference.toStdString() << ", which has no definition";
    }
}

TEST(ShippedIcons, EveryRowOfTheIconMappingNamesAShippedIcon)
{
  // The mapping resource is registered by its first use.
  CKrUIItemDefinitionImpl::MapIconName(CKrString(L"RCDATA_16_LINE"));
  const QDomDocument mapping = readXml(QStringLiteral(":/mapping/iconmapping.xml"));
  const QList<QDomElement> rows = elementsNamed(mapping, QStringLiteral("map"));
  EXPECT_FALSE(rows.isEmpty());
  for (const QDomElement& row : rows)
  {
    const QString name = row.attribute(QStringLiteral("name"));
    for (const QString prefix : {QStringLiteral("RCDATA_16_"), QStringLiteral("RCDATA_32_")})
    {
      const QString mapped = CKrUIItemDefinitionImpl::MapIconName(CKrString(prefix + name)).toQString();
      EXPECT_TRUE(mapped.startsWith(QStringLiteral(":/images/"))) << (prefix + name).toStdString();
      expectDrawn(KrIconFromFile(mapped), prefix + name + QStringLiteral(" as ") + mapped);
    }
  }
}

TEST(ShippedIcons, AnIconIsMadeFromAnyReadableImageFile)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage red(8, 8, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("red.png"))));
  QFile text(folder.filePath(QStringLiteral("words.png")));
  ASSERT_TRUE(text.open(QIODevice::WriteOnly));
  text.write("not an image");
  text.close();
  QFile broken(folder.filePath(QStringLiteral("broken.svg")));
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("<svg xmlns=\"http://www.w3.org/2000/svg\"><rect width=");
  broken.close();
  const struct
  {
    QString path;
    bool drawn;
  } cases[] = {
      {QStringLiteral(":/images/icons/draw/circle.svg"), true},
      // An SVG image under another name: read by its content.
      {QStringLiteral(":/images/icons/command/question.png"), true},
      {folder.filePath(QStringLiteral("red.png")), true},
      {folder.filePath(QStringLiteral("words.png")), false},
      // Named and begun as SVG, but not well-formed.
      {folder.filePath(QStringLiteral("broken.svg")), false},
      {folder.filePath(QStringLiteral("missing.svg")), false},
      {QString(), false},
  };
  for (const auto& c : cases)
  {
    const QIcon icon = KrIconFromFile(c.path);
    EXPECT_EQ(c.drawn, !icon.isNull()) << c.path.toStdString();
    if (c.drawn)
      EXPECT_GT(inked(icon, 24), 0.08) << c.path.toStdString();
  }
}

// The plain icon of a file answers as the framework's own icon of that file,
// for a missing file too (which a tool button still keeps room for, its text
// not shown), asked after another missing file of the same suffix.
TEST(ShippedIcons, APlainIconAnswersAsTheFrameworksIconOfTheFile)
{
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  QImage red(8, 8, QImage::Format_ARGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(folder.filePath(QStringLiteral("red.png"))));
  const QString paths[] = {QStringLiteral(":/images/no-such-icon.png"),
                           QStringLiteral(":/images/icons/command/no-such-icon.png"),
                           folder.filePath(QStringLiteral("missing.svg")),
                           folder.filePath(QStringLiteral("missing")),
                           folder.filePath(QStringLiteral("red.png")),
                           QStringLiteral(":/images/icons/draw/circle.svg"),
                           QString()};
  for (const QString& path : paths)
  {
    const QIcon ours = KrPlainIconFromFile(path);
    const QIcon theirs(path);
    const std::string what = path.toStdString();
    EXPECT_EQ(theirs.isNull(), ours.isNull()) << what;
    EXPECT_EQ(theirs.availableSizes(), ours.availableSizes()) << what;
    EXPECT_EQ(theirs.actualSize(QSize(16, 16)), ours.actualSize(QSize(16, 16))) << what;
    EXPECT_EQ(pictureOf(theirs, 16), pictureOf(ours, 16)) << what;
    QToolButton withOurs, withTheirs;
    for (QToolButton* button : {&withOurs, &withTheirs})
    {
      button->setText(QStringLiteral("Help"));
      button->setToolButtonStyle(Qt::ToolButtonFollowStyle);
    }
    withOurs.setIcon(ours);
    withTheirs.setIcon(theirs);
    EXPECT_EQ(withTheirs.sizeHint(), withOurs.sizeHint()) << what;
    for (QToolButton* button : {&withOurs, &withTheirs})
      button->resize(button->sizeHint());
    EXPECT_EQ(withTheirs.grab().toImage(), withOurs.grab().toImage()) << what;
  }
}

// The icons take a shipped ".svg" file for an SVG image without reading its
// format from its content: each one is such an image by its content.
TEST(ShippedIcons, EveryShippedSvgFileIsAnSvgImageByItsContent)
{
  KrInitIcons();
  int count = 0;
  QDirIterator files(QStringLiteral(":/images"), {QStringLiteral("*.svg"), QStringLiteral("*.SVG")}, QDir::Files,
                     QDirIterator::Subdirectories);
  while (files.hasNext())
  {
    const QString path = files.next();
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    EXPECT_EQ(QByteArray("svg"), reader.format()) << path.toStdString();
    ++count;
  }
  EXPECT_GT(count, 100);
}

TEST(ShippedIcons, AnSvgIconIsDrawnAnewAtEverySize)
{
  // An icon of one picture never grows past the picture's size; a drawing
  // fills any size asked for, as large toolbar buttons need.
  for (const QString path : {QStringLiteral(":/images/icons/draw/line.svg"), QStringLiteral(":/images/plot/print.svg")})
    for (int size : {16, 24, 32, 48})
      EXPECT_EQ(QSize(size, size), KrIconFromFile(path).pixmap(size, size).size()) << path.toStdString() << " at " << size;
}

TEST(ShippedIcons, AnSvgIconParsedOnceDrawsAsTheFrameworksOwnIcon)
{
  // The kept drawing gives the framework's pictures in every mode and state,
  // drawn again and again, at square sizes and at others (a wide image keeps
  // its shape), through pixmap() and paint().
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  const QString wide = folder.filePath(QStringLiteral("wide.svg"));
  QFile file(wide);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"40\" height=\"20\" viewBox=\"0 0 40 20\">"
             "<rect x=\"1\" y=\"1\" width=\"20\" height=\"18\" fill=\"#3070c0\" stroke=\"#000\"/>"
             "<circle cx=\"30\" cy=\"10\" r=\"8\" fill=\"none\" stroke=\"#c03030\" stroke-width=\"2\"/></svg>");
  file.close();
  const QSize sizes[] = {{16, 16}, {24, 24}, {32, 32}, {24, 16}, {13, 40}};
  for (const QString& path : {QStringLiteral(":/images/icons/draw/circle.svg"), QStringLiteral(":/images/plot/print.svg"), wide})
  {
    const QIcon ours = KrIconFromFile(path);
    const QIcon framework(path);
    ASSERT_FALSE(ours.isNull()) << path.toStdString();
    for (int pass = 0; pass < 2; ++pass)
      for (const QSize& size : sizes)
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected})
          for (QIcon::State state : {QIcon::Off, QIcon::On})
          {
            const std::string what = path.toStdString() + " at " + std::to_string(size.width()) + "x" +
                                     std::to_string(size.height()) + " mode " + std::to_string(mode) + " state " +
                                     std::to_string(state);
            EXPECT_EQ(framework.actualSize(size, mode, state), ours.actualSize(size, mode, state)) << what;
            EXPECT_EQ(framework.pixmap(size, mode, state).toImage(), ours.pixmap(size, mode, state).toImage()) << what;
            QImage painted[2];
            for (int i = 0; i < 2; ++i)
            {
              painted[i] = QImage(QSize(48, 48), QImage::Format_ARGB32_Premultiplied);
              painted[i].fill(Qt::white);
              QPainter painter(&painted[i]);
              (i ? ours : framework).paint(&painter, QRect(QPoint(3, 5), size), Qt::AlignCenter, mode, state);
            }
            EXPECT_EQ(painted[0], painted[1]) << what << " painted";
          }
  }
}
