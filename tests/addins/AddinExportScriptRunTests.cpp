// The sample add-in's exports in script runs of the built program
// (offscreen): a PNG preview of the saved drawing's file, a PDF of its model
// that pdftoppm turns into a page that is not blank, drawing properties set
// and read back, which ezdxf finds again in the drawing saved next, and an
// STL file of one 3-D face of the drawing.
#include "AddinRunFiles.h"
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstring>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kSample = QStringLiteral(OMBREL_SAMPLE_ADDIN);

QByteArray readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

quint32 bigEndian(const QByteArray& bytes, int at)
{
  quint32 value = 0;
  for (int i = 0; i < 4; ++i)
    value = (value << 8) | static_cast<unsigned char>(bytes.at(at + i));
  return value;
}

// The share of pixels that are not white.
double inkOf(const QImage& image)
{
  long ink = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF)
        ++ink;
  return image.isNull() ? 0.0 : double(ink) / (double(image.width()) * image.height());
}

// Runs the script with the sample add-in starting; the exit code, and the
// command line as shown in shown.
int runScript(ProgramUser& user, const QByteArray& script, const QString& out, const QString& trace, QString& shown)
{
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  const QString scriptPath = user.path(QStringLiteral("export.scr"));
  if (!writeFile(folder + QStringLiteral("/sample.xml"), description(QStringLiteral("Sample"), kSample)) || !writeFile(scriptPath, script))
    return -1000;
  QProcessEnvironment env = user.environment(QStringLiteral("export"), false);
  env.insert(QStringLiteral("OMBREL_SAMPLE_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_SAMPLE_EXPORT"), out);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), scriptPath});
  if (!process.waitForFinished(90000))
    return -1001;
  shown = user.entries(QStringLiteral("export"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  return process.exitCode();
}

QString run(const QString& program, const QStringList& arguments)
{
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(90000))
    return QStringLiteral("timeout");
  return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError()).trimmed();
}
} // namespace

TEST(AddinExportScriptRun, TheSampleAddinPreviewsExportsAndSetsDrawingProperties)
{
  ProgramUser user;
  const QString out = user.path(QStringLiteral("out"));
  QDir().mkpath(out);
  // An earlier PDF of that name is replaced by the export, not kept.
  ASSERT_TRUE(writeFile(out + QStringLiteral("/model.pdf"), "old"));
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QString plan = out + QStringLiteral("/plan.dxf");
  const QString again = out + QStringLiteral("/again.dxf");
  const QByteArray script = "LINE 0,0 100,50 \n"
                            "CIRCLE 50,25 20\n"
                            "_SAVEAS 2018 \"" + plan.toUtf8() + "\"\n"
                            "OMSAMPLEEXPORT\n"
                            "_SAVEAS 2018 \"" + again.toUtf8() + "\"\n"
                            "_EXIT\n";
  QString shown;
  ASSERT_EQ(0, runScript(user, script, out, trace, shown)) << shown.toStdString();
  const QStringList lines = QString::fromUtf8(readAll(trace)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();

  // The preview: PNG bytes of 185 x 85 pixels with the drawing on them.
  ASSERT_EQ(lines.filter(QStringLiteral("OMSAMPLEEXPORT preview 1 1 185x85")).size(), 1) << all << shown.toStdString();
  EXPECT_TRUE(lines.contains(QStringLiteral("OMSAMPLEEXPORT raw 1 1 62900 gif 3 0 0 missing 0 0 0x0"))) << all;
  const QByteArray png = readAll(out + QStringLiteral("/preview.png"));
  ASSERT_GT(png.size(), 33);
  EXPECT_EQ(png.left(8), QByteArray("\x89PNG\r\n\x1a\n", 8));
  EXPECT_EQ(png.mid(12, 4), QByteArray("IHDR"));
  EXPECT_EQ(bigEndian(png, 16), 185u);
  EXPECT_EQ(bigEndian(png, 20), 85u);
  const QImage preview = QImage::fromData(png, "PNG");
  EXPECT_GT(inkOf(preview), 0.005) << "the preview shows the line and the circle";

  // The PDF: one page, not blank.
  EXPECT_TRUE(lines.contains(QStringLiteral("OMSAMPLEEXPORT pdf 1 1"))) << all;
  const QString pdf = out + QStringLiteral("/model.pdf");
  EXPECT_TRUE(readAll(pdf).startsWith("%PDF"));
  run(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), pdf,
                                   out + QStringLiteral("/page")});
  const QStringList pages = QDir(out).entryList({QStringLiteral("page*.png")});
  ASSERT_EQ(pages.size(), 1) << pages.join(QLatin1Char(' ')).toStdString();
  const QImage page(out + QLatin1Char('/') + pages.first());
  EXPECT_GT(page.width(), page.height()) << "a landscape page of 297 x 210 mm";
  EXPECT_GT(inkOf(page), 0.001) << "the page shows the model";
  EXPECT_TRUE(QDir(out).entryList({QStringLiteral(".model*")}, QDir::Hidden | QDir::Files).isEmpty())
      << "no temporary file is left";

  // The model as a picture of the drawing area, and as an enhanced metafile
  // of the same size: its header's signature and bounds.
  EXPECT_TRUE(lines.contains(QStringLiteral("OMSAMPLEEXPORT png 1 1 emf 1 1"))) << all;
  const QImage picture(out + QStringLiteral("/model.png"));
  EXPECT_FALSE(picture.isNull());
  EXPECT_GT(inkOf(picture), 0.0005) << "the picture shows the model";
  const QByteArray emf = readAll(out + QStringLiteral("/model.emf"));
  ASSERT_GT(emf.size(), 88);
  EXPECT_EQ(emf.mid(40, 4), QByteArray(" EMF"));
  const auto little = [&emf](int at) {
    return quint32(quint8(emf[at])) | quint32(quint8(emf[at + 1])) << 8 | quint32(quint8(emf[at + 2])) << 16 |
           quint32(quint8(emf[at + 3])) << 24;
  };
  EXPECT_EQ(little(16) + 1, quint32(picture.width()));
  EXPECT_EQ(little(20) + 1, quint32(picture.height()));
  EXPECT_EQ(little(48), quint32(emf.size()));

  // The properties, read back through the add-in and then by ezdxf.
  EXPECT_TRUE(lines.contains(QStringLiteral("OMSAMPLEEXPORT properties 1 1 title=Sample plan author=Sample add-in "
                                            "count=1 Client=North lower-case found=0")))
      << all;
  const QString props = run(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral("-c"),
                             QStringLiteral("import ezdxf, sys\n"
                                            "x = ezdxf.readfile(sys.argv[1]).rootdict['DWGPROPS']\n"
                                            "print('|'.join('%d=%s' % (t.code, t.value) for t in x.tags))\n"),
                             again});
  EXPECT_TRUE(props.contains(QStringLiteral("2=Sample plan"))) << props.toStdString();
  EXPECT_TRUE(props.contains(QStringLiteral("4=Sample add-in"))) << props.toStdString();
  EXPECT_TRUE(props.contains(QStringLiteral("300=Client|301=North"))) << props.toStdString();
}

// Without 3-D geometry nothing is written. With two 3-D faces made by LISP
// and the second one the previous selection, only that one is written, as
// a binary STL of its two triangles.
TEST(AddinExportScriptRun, TheSampleAddinExportsOneThreeDFaceAsSTL)
{
  ProgramUser user;
  const QString out = user.path(QStringLiteral("out"));
  QDir().mkpath(out);
  const QString trace = user.path(QStringLiteral("trace.txt"));
  const QByteArray script = "LINE 0,0 100,50 \n"
                            "OMSAMPLESTL\n"
                            "(entmake '((0 . \"3DFACE\") (10 0 0 0) (11 10 0 0) (12 10 10 5) (13 0 10 5)))\n"
                            "(entmake '((0 . \"3DFACE\") (10 0 0 0) (11 10 0 0) (12 10 10 7) (13 0 10 7)))\n"
                            "_MOVE L  0,0 0,0\n"
                            "OMSAMPLESTL\n"
                            "_SAVEAS 2018 \"" + out.toUtf8() + "/faces.dxf\"\n"
                            "_EXIT\n";
  QString shown;
  runScript(user, script, out, trace, shown);
  const QStringList lines =
      QString::fromUtf8(readAll(trace)).split(QLatin1Char('\n'), Qt::SkipEmptyParts).filter(QStringLiteral("OMSAMPLESTL"));
  ASSERT_EQ(lines, QStringList({QStringLiteral("OMSAMPLESTL 0 0"), QStringLiteral("OMSAMPLESTL 1 1")}))
      << shown.toStdString();
  const QByteArray stl = readAll(out + QStringLiteral("/model.stl"));
  ASSERT_EQ(stl.size(), 84 + 2 * 50) << "one face, not both";
  EXPECT_EQ(static_cast<unsigned char>(stl.at(80)), 2u) << "two triangles";
  float z = 0;
  std::memcpy(&z, stl.constData() + 84 + 12 + 2 * 12 + 8, 4);
  EXPECT_FLOAT_EQ(z, 7.0f) << "the third corner of the previously selected face";
}
