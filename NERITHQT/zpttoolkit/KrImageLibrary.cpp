/*
 * Keeps a folder of image files and an index that maps each lower-case name to its stored file and
 * type code. Adding first removes any entry of the same name, then copies the file and writes the
 * index last, so the index does not list a file whose copy failed. Lookups go through the index,
 * not the folder.
 */
#include "zpttoolkit/KrImageLibrary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSettings>

namespace
{
const char* const kIndex = "images.ini";

bool isPlainName(const QString& name)
{
  return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
         !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'));
}

QString indexPath(const QString& library) { return QDir(library).filePath(QLatin1String(kIndex)); }

// Names are kept in lower case: the library finds them whatever their case.
QString key(const QString& name) { return name.toLower(); }
} // namespace

bool CKrImageLibrary::Add(const QString& library, const QString& name, const QString& imageFile, short type)
{
  if (library.isEmpty() || !isPlainName(name))
    return false;
  QImageReader reader(imageFile);
  const QByteArray format = reader.format();
  if (!reader.canRead() || format.isEmpty() || !QDir().mkpath(library))
    return false;
  // The extension comes from the format Qt detects, not from the source's name: a PNG added as
  // "Logo" is stored as "logo.png".
  const QString stored = key(name) + QLatin1Char('.') + QString::fromLatin1(format);
  const QString target = QDir(library).filePath(stored);
  // QFile::copy does not overwrite, and an earlier image of this name may have had another
  // extension.
  Remove(library, name);
  if (!QFile::copy(imageFile, target))
    return false;
  QSettings index(indexPath(library), QSettings::IniFormat);
  index.setValue(key(name) + QStringLiteral("/file"), stored);
  index.setValue(key(name) + QStringLiteral("/type"), int(type));
  index.sync();
  return index.status() == QSettings::NoError;
}

bool CKrImageLibrary::Remove(const QString& library, const QString& name)
{
  if (library.isEmpty() || !isPlainName(name) || !QFileInfo::exists(indexPath(library)))
    return false;
  QSettings index(indexPath(library), QSettings::IniFormat);
  const QString stored = index.value(key(name) + QStringLiteral("/file")).toString();
  if (stored.isEmpty())
    return false;
  QFile::remove(QDir(library).filePath(stored));
  // Drops the whole group, file and type together, even when the image file was already gone.
  index.remove(key(name));
  index.sync();
  return true;
}

short CKrImageLibrary::Type(const QString& library, const QString& name)
{
  if (library.isEmpty() || !isPlainName(name) || !QFileInfo::exists(indexPath(library)))
    return -1;
  QSettings index(indexPath(library), QSettings::IniFormat);
  const QVariant type = index.value(key(name) + QStringLiteral("/type"));
  return type.isValid() ? short(type.toInt()) : short(-1);
}
