#include "icons/KrIcons.h"

#include "icons/KrSvgIconEngine.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QPixmap>

// Outside any namespace, as the resource initialiser requires.
static void KrInitIconsResource() { Q_INIT_RESOURCE(icons); }

void KrInitIcons()
{
  static const bool registered = (KrInitIconsResource(), true);
  (void)registered;
}

QIcon KrIconFromFile(const QString& path)
{
  KrInitIcons();
  if (path.isEmpty() || !QFile::exists(path))
    return QIcon();
  QImageReader reader(path);
  reader.setDecideFormatFromContent(true);
  // The scalable icon engine goes by the name: an SVG image under another
  // name becomes one picture of its own size, like any other image. The
  // program's own ".svg" files are SVG images (its tests read each one by
  // its content), so only other files are looked into for their format.
  const bool svgName = path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
  const bool shipped = path.startsWith(QLatin1String(":/images/"));
  if (svgName && (shipped || reader.format() == QByteArray("svg")))
  {
    // Parsed once and kept, where the framework's engine parses the file
    // twice when the icon is made and again for each picture it draws.
    if (CKrSvgIconEngine* engine = CKrSvgIconEngine::FromFile(path))
      return QIcon(engine);
    return QIcon(path);
  }
  const QImage image = reader.read();
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QIcon KrPlainIconFromFile(const QString& path)
{
  KrInitIcons();
  // The framework picks the icon's engine by the suffix, and by the file's
  // type where there is none.
  const QString suffix = QFileInfo(path).suffix();
  if (suffix.isEmpty() || QFile::exists(path))
    return QIcon(path);
  // Kept to the end of the process, past the application's objects.
  static auto* missing = new QHash<QString, QIcon>;
  auto found = missing->constFind(suffix);
  if (found == missing->constEnd())
    found = missing->insert(suffix, QIcon(QStringLiteral(":/images/missing-icon-file.") + suffix));
  return *found;
}
