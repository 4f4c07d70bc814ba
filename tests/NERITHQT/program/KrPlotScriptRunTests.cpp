// PLOT run by the built program (ombrel -nologo -b, offscreen) on a drawing
// made as a person makes one: at a start without arguments or by NEW from
// the metric template. A red rectangle drawn in the model is plotted from
// the model and from the sheet; poppler's pdfinfo and pdftoppm read the PDF
// back: the page is the template's paper, landscape, and the rectangle's
// pixels span the page, centred on it. Texts and real drawings plotted to
// their extents are whole on the page. Skipped without poppler-utils.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <cmath>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <QStandardPaths>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const int kDpi = 60;

QString run(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
    return QString();
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

bool hasPoppler()
{
  return !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty() &&
         !QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty();
}

// The page size in points, empty when pdfinfo reads no page.
QSizeF pageSize(const QString& pdf)
{
  const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"))
                                           .match(run(QStringLiteral("pdfinfo"), {pdf}));
  return size.hasMatch() ? QSizeF(size.captured(1).toDouble(), size.captured(2).toDouble()) : QSizeF();
}

// The box of the red pixels of the page at kDpi, and the page's size in pixels.
QRect redBox(const QString& pdf, QSize& page)
{
  const QString base = pdf.left(pdf.size() - 4);
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QString::number(kDpi), QStringLiteral("-png"),
                                   QStringLiteral("-singlefile"), pdf, base});
  const QImage picture(base + QStringLiteral(".png"));
  page = picture.size();
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
    {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() > 150 && c.green() < 110 && c.blue() < 110)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}

bool near(const QSizeF& size, double width, double height)
{
  return std::abs(size.width() - width) < 1.0 && std::abs(size.height() - height) < 1.0;
}
} // namespace

// Each way to the plot: the model (Enter takes the current layout), the
// sheet named from the model (never visited) and the sheet made current.
TEST(PlotScriptRun, TheDrawingFillsThePaperOfTheTemplatesPage)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdfinfo and pdftoppm are not installed (poppler-utils)";
  const QByteArray made = "CECOLOR\n1\nREC 0,0 100,50\n";
  const QByteArray fromNew = "_NEW\nstandardiso.dwt\n";
  struct Case
  {
    const char* what;
    QByteArray before; // the script before PLOT
    const char* layout; // the answer to the layout to plot
    bool metric;        // the page is ISO A4, else either template's
  } cases[] = {
      {"start, the model", made, "", false},
      {"start, the sheet named", made, "Layout1", false},
      {"NEW, the model", fromNew + made, "", true},
      {"NEW, the sheet current", fromNew + made + "TILEMODE 0\n", "", true},
  };
  int index = 0;
  for (const Case& c : cases)
  {
    SCOPED_TRACE(c.what);
    ProgramUser user;
    const QString name = QStringLiteral("plot%1").arg(++index);
    const QString pdf = user.path(name + QStringLiteral(".pdf"));
    const QByteArray saved = "\"" + user.path(name + QStringLiteral(".dxf")).toUtf8() + "\"";
    const QByteArray script =
        c.before + "PLOT\n" + c.layout + "\n" + pdf.toUtf8() + "\n_SAVEAS 2018 " + saved + "\n_EXIT\n";
    const int code = runScript(user, name, script);
    const QString shown = user.entries(name, QStringLiteral("commandline")).join(QLatin1Char('\n'));
    ASSERT_EQ(0, code) << shown.toStdString();
    ASSERT_TRUE(shown.contains(QStringLiteral("Plotted to"))) << shown.toStdString();

    // The template's sheet: Letter or ISO A4, landscape.
    const QSizeF points = pageSize(pdf);
    EXPECT_TRUE(near(points, 842, 595) || (!c.metric && near(points, 792, 612))) << points.width() << " x "
                                                                                  << points.height();
    QSize page;
    const QRect box = redBox(pdf, page);
    ASSERT_FALSE(box.isEmpty()) << "nothing of the drawing is on the page";
    // The rectangle is twice as wide as high: fitted, it spans the page's
    // width and two thirds of its height, about the page's centre.
    EXPECT_GE(box.width(), page.width() * 0.9) << box.width() << " of " << page.width();
    EXPECT_GE(box.height(), page.height() * 0.55) << box.height() << " of " << page.height();
    EXPECT_NEAR(box.center().x(), page.width() / 2.0, page.width() * 0.05);
    EXPECT_NEAR(box.center().y(), page.height() / 2.0, page.height() * 0.05);
  }
}

// The drawing of complex line types opened and plotted: the texts of its
// dashes come out as texts of the PDF, one "GAS" at each repetition along
// its lines, its arc, its bulged polyline and its ellipse.
TEST(PlotScriptRun, TheTextsOfComplexLineTypesArePlottedAlongTheirLines)
{
  if (!hasPoppler() || QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
    GTEST_SKIP() << "pdfinfo, pdftoppm and pdftotext are not installed (poppler-utils)";
  ProgramUser user;
  const QString fixtures = QString::fromUtf8(OMBREL_RENDER_FIXTURES);
  for (const char* file : {"linetypes.dxf", "linetypes.shx"})
    ASSERT_TRUE(QFile::copy(fixtures + QLatin1Char('/') + QLatin1String(file), user.path(QLatin1String(file))));
  const QString pdf = user.path(QStringLiteral("linetypes.pdf"));
  const QByteArray script = "_OPEN \"" + user.path(QStringLiteral("linetypes.dxf")).toUtf8() + "\"\nPLOT\n\n" +
                            pdf.toUtf8() + "\n_EXIT\n";
  const int code = runScript(user, QStringLiteral("linetypes"), script);
  const QString shown = user.entries(QStringLiteral("linetypes"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  ASSERT_TRUE(shown.contains(QStringLiteral("Plotted to"))) << shown.toStdString();
  const QString text = run(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  EXPECT_GE(text.count(QStringLiteral("GAS")), 20) << text.toStdString();
  QSize page;
  EXPECT_FALSE(redBox(pdf, page).isEmpty()) << "the red lines and their texts";
}

namespace
{
// The red pixels of the column of the picture.
int redInColumn(const QImage& picture, int x)
{
  int count = 0;
  for (int y = 0; y < picture.height(); ++y)
  {
    const QColor c = picture.pixelColor(x, y);
    count += c.red() > 150 && c.green() < 110 && c.blue() < 110 ? 1 : 0;
  }
  return count;
}
} // namespace

// A drawing whose two ends are the stems of a text's first and last letters,
// with wide letters between them: plotted to its extents and fitted, the
// text is whole on the page, each stem the full height of the ink inside
// the page's edges (a text framed by extents shorter than drawn is cut in a
// letter before its last).
TEST(PlotScriptRun, TheExtentsOfTextsFrameTheirWholeGlyphs)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdfinfo and pdftoppm are not installed (poppler-utils)";
  ProgramUser user;
  const QString pdf = user.path(QStringLiteral("texts.pdf"));
  const QByteArray saved = "\"" + user.path(QStringLiteral("texts.dxf")).toUtf8() + "\"";
  const QByteArray script = "CECOLOR\n1\nTEXT 0,0 10 0\nIWWWWWWWWWWWWI\n\n"
                            "PLOT\n\n" + pdf.toUtf8() + "\n_SAVEAS 2018 " + saved + "\n_EXIT\n";
  const int code = runScript(user, QStringLiteral("texts"), script);
  const QString shown = user.entries(QStringLiteral("texts"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, code) << shown.toStdString();
  ASSERT_TRUE(shown.contains(QStringLiteral("Plotted to"))) << shown.toStdString();
  QSize page;
  const QRect box = redBox(pdf, page);
  ASSERT_FALSE(box.isEmpty()) << "nothing of the drawing is on the page";
  EXPECT_GE(box.width(), page.width() * 0.8) << box.width() << " of " << page.width();
  const QImage picture(pdf.left(pdf.size() - 4) + QStringLiteral(".png"));
  for (const int x : {box.left(), box.left() + 1, box.right() - 1, box.right()})
    EXPECT_GE(std::max(redInColumn(picture, x), redInColumn(picture, x + (x < box.center().x() ? 1 : -1))),
              box.height() * 8 / 10)
        << "column " << x << " of " << box.left() << ".." << box.right();
}

namespace
{
// The box of the pixels of the page that are not white.
QRect inkBox(const QImage& picture)
{
  QRect box;
  for (int y = 0; y < picture.height(); ++y)
    for (int x = 0; x < picture.width(); ++x)
    {
      const QColor c = picture.pixelColor(x, y);
      if (c.red() + c.green() + c.blue() < 600)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}
} // namespace

// Real drawings of texts, attributes, multiple inserts, wide polylines and
// blocks, each opened and plotted to its extents, fitted and centred: the
// ink is centred on the page (a drawing cut at one end by extents shorter
// than drawn is not).
TEST(PlotScriptRun, RealDrawingsPlotToTheirExtentsWhole)
{
  if (!hasPoppler())
    GTEST_SKIP() << "pdfinfo and pdftoppm are not installed (poppler-utils)";
  const char* const drawings[] = {
      "examples/multi_insert_with_attribs.dxf", "samples/POLI-ALL210_12.DXF", "examples/colors.dxf",
      "examples/text_alignments.dxf",           "examples/text.dxf",          "examples/mtext_complex_inline_codes.dxf",
  };
  int plotted = 0;
  for (const char* drawing : drawings)
  {
    SCOPED_TRACE(drawing);
    const QString source = QStringLiteral(OMBREL_DXF_SAMPLES "/") + QLatin1String(drawing);
    if (!QFileInfo::exists(source))
      continue;
    ++plotted;
    ProgramUser user;
    const QString copy = user.path(QStringLiteral("drawing.dxf"));
    ASSERT_TRUE(QFile::copy(source, copy));
    QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString pdf = user.path(QStringLiteral("drawing.pdf"));
    const QByteArray saved = "\"" + user.path(QStringLiteral("saved.dxf")).toUtf8() + "\"";
    const QByteArray script = "PAGESETUP\nA4\nLandscape\nFit\nPlacement\nCentre\nNo\nExtents\n"
                              "PLOT\n\n" + pdf.toUtf8() + "\n_SAVEAS 2018 " + saved + "\n_EXIT\n";
    QFile file(user.path(QStringLiteral("plot.scr")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(script) == script.size());
    file.close();
    QProcess process;
    process.setProcessEnvironment(user.environment(QStringLiteral("plot"), false));
    const int code =
        runToEnd(process, kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), file.fileName(), copy}, 90000);
    const QString shown = user.entries(QStringLiteral("plot"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
    ASSERT_EQ(0, code) << shown.toStdString();
    ASSERT_TRUE(shown.contains(QStringLiteral("Plotted to"))) << shown.toStdString();
    QSize page;
    redBox(pdf, page);
    const QRect box = inkBox(QImage(pdf.left(pdf.size() - 4) + QStringLiteral(".png")));
    ASSERT_FALSE(box.isEmpty()) << "nothing of the drawing is on the page";
    EXPECT_NEAR(box.left() + box.width() / 2.0, page.width() / 2.0, page.width() * 0.015);
    EXPECT_NEAR(box.top() + box.height() / 2.0, page.height() / 2.0, page.height() * 0.015);
  }
  if (plotted == 0)
    GTEST_SKIP() << "no sample drawings in " << OMBREL_DXF_SAMPLES;
}
