// The sample add-in's exports in a script run of the built program
// (offscreen): a PNG preview of the saved drawing's file, a PDF of its model
// that pdftoppm turns into a page that is not blank, and drawing properties
// set and read back, which ezdxf finds again in the drawing saved next.
#include "ProgramUser.h"

#include <gtest/gtest.h>

#include <QImage>

namespace
{
const QString kProgram = kStage + QStringLiteral("/bin/ombrel");
const QString kSample = QStringLiteral(OMBREL_SAMPLE_ADDIN);

bool writeFile(const QString& path, const QByteArray& text)
{
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

QByteArray readAll(const QString& path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray description(const QString& library)
{
  return QStringLiteral("<addinmanager><ombrel version=\"\"><addin name=\"Sample\" startup=\"1\">"
                        "<button bitmap=\"\"/><cpp pathname=\"%1\" uuid=\"\"/></addin></ombrel></addinmanager>\n")
      .arg(library)
      .toUtf8();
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
  const QString folder = user.path(QStringLiteral("config/Ombrel Project/Ombrel/addinConfigs"));
  ASSERT_TRUE(writeFile(folder + QStringLiteral("/sample.xml"), description(kSample)));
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
  const QString scriptPath = user.path(QStringLiteral("export.scr"));
  ASSERT_TRUE(writeFile(scriptPath, script));
  QProcessEnvironment env = user.environment(QStringLiteral("export"), false);
  env.insert(QStringLiteral("OMBREL_SAMPLE_TRACE"), trace);
  env.insert(QStringLiteral("OMBREL_SAMPLE_EXPORT"), out);
  QProcess process;
  process.setProcessEnvironment(env);
  process.start(kProgram, {QStringLiteral("-nologo"), QStringLiteral("-b"), scriptPath});
  ASSERT_TRUE(process.waitForFinished(90000));
  const QString shown = user.entries(QStringLiteral("export"), QStringLiteral("commandline")).join(QLatin1Char('\n'));
  ASSERT_EQ(0, process.exitCode()) << shown.toStdString();
  const QStringList lines = QString::fromUtf8(readAll(trace)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const std::string all = lines.join(QLatin1Char('|')).toStdString();

  // The preview: PNG bytes of 185 x 85 pixels with the drawing on them.
  ASSERT_EQ(lines.filter(QStringLiteral("OMSAMPLEEXPORT preview 1 1 185x85")).size(), 1) << all << shown.toStdString();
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
