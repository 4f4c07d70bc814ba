/*
 * Carries toolbar places between the profile's XML file and the host's toolbar items. The path
 * leads to read(), whose document addinElements() searches by add-in identifier; apply() then
 * copies a saved element onto an item, and applyDefault() serves one with no saved place. write()
 * puts a changed document back. Nothing is cached here, so the caller holds the document between
 * these steps.
 */
#include "omToolbarPositions.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemFiles.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

namespace omToolbarPositions
{
QString GetOmToolBarPositionPath()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub != nullptr ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* profile = profiles != nullptr ? profiles->ProfileGetCurrent() : nullptr;
  CKrSystemFiles* files = profile != nullptr ? profile->GetSystemFiles() : nullptr;
  if (files == nullptr)
    return QString();
  const QString folder = files->GetUserDataPath().toQString();
  return folder.isEmpty() ? QString() : folder + QStringLiteral("/omApiToolbarsPosition.xml");
}

// A missing or unopenable file gives an empty document and stays where it is; only content that
// was read and rejected is moved aside. A file without a root element counts as rejected.
QDomDocument read(const QString& path)
{
  QDomDocument document;
  QFile file(path);
  if (path.isEmpty() || !file.exists() || !file.open(QIODevice::ReadOnly | QIODevice::Text))
    return document;
  const bool parsed = document.setContent(&file) && !document.documentElement().isNull();
  // Closed before the rename below, since some platforms refuse to rename an open file.
  file.close();
  if (parsed)
    return document;
  const QString kept = path + QStringLiteral(".bad");
  // QFile::rename does not overwrite, so an earlier ".bad" must go first; only the latest rejected
  // file is kept.
  QFile::remove(kept);
  QFile::rename(path, kept);
  return QDomDocument();
}

bool write(const QString& path, const QDomDocument& document)
{
  if (path.isEmpty())
    return false;
  QDir().mkpath(QFileInfo(path).absolutePath());
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  QTextStream stream(&file);
  // Without an encoding declaration an XML reader assumes UTF-8, so the locale's codec could
  // garble names.
  stream.setCodec("UTF-8");
  document.save(stream, 4);
  // The stream buffers, so its text must reach the file before the status is checked and commit()
  // replaces the old file. Without a commit the old file stays.
  stream.flush();
  return stream.status() == QTextStream::Ok && file.commit();
}

QList<QDomElement> addinElements(const QDomDocument& document, const QString& identifier)
{
  QList<QDomElement> elements;
  // attribute() gives an empty string when API_UUID is absent, so an empty identifier would match
  // elements that carry none.
  if (identifier.isEmpty())
    return elements;
  const QDomNodeList nodes = document.documentElement().elementsByTagName(QStringLiteral("addin"));
  for (int i = 0; i < nodes.size(); ++i) {
    const QDomElement element = nodes.at(i).toElement();
    if (element.attribute(QStringLiteral("API_UUID")) == identifier)
      elements.append(element);
  }
  return elements;
}

namespace
{
// A missing or non-numeric attribute reads as 0.
int integer(const QDomElement& element, const char* name)
{
  return element.attribute(QLatin1String(name)).toInt();
}
}

bool apply(const QDomElement& element, CKrUIToolbarItem* item)
{
  bool read = false;
  // Read as hexadecimal. Only 1, 2, 4 and 8 pass: "8" stays 8, while "3", "10" (hexadecimal for
  // 16) and unreadable text all end as 16.
  int orientation = element.attribute(QStringLiteral("orientation")).toInt(&read, 16);
  if (!read || (orientation != 1 && orientation != 2 && orientation != 4 && orientation != 8))
    orientation = 16;
  item->SetOrientation(static_cast<CKrUI::_Orientation>(orientation));
  item->SetDefXLocation(integer(element, "def_x_location"));
  item->SetDefYLocation(integer(element, "def_y_location"));
  item->SetRows(integer(element, "rows"));
  item->SetDockRow(integer(element, "dock_row"));
  item->SetDockColumn(integer(element, "dock_column"));
  item->SetInMatrixToolbar(integer(element, "is_in_matrix") != 0);
  item->SetMatrixToolbarIndex(integer(element, "matrix_index"));
  return integer(element, "on_by_default") != 0;
}

// Also sets movability and on-by-default, which apply() leaves untouched.
void applyDefault(CKrUIToolbarItem* item)
{
  item->SetMovable(true);
  item->SetOrientation(CKrUI::kOrientationTop);
  item->SetDefXLocation(0);
  item->SetDefYLocation(0);
  item->SetRows(1);
  item->SetDockRow(3);
  item->SetDockColumn(0);
  item->SetOnByDefault(true);
  item->SetInMatrixToolbar(false);
  item->SetMatrixToolbarIndex(0);
}
}
