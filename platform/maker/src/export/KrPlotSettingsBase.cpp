/*
 * Keeps a process-wide map of sheet names to strings, with a copy flag and a default storage type,
 * and stores the map in an ini file in the user's configuration folder. Whichever function first
 * reaches the shared object reads the file, once. Callers then change the map in memory through
 * the returned reference, and it reaches the disk when the save function is called.
 */
#include <maker/KrExport.h>

#include <kernel/KrString.h>

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace
{
QString mapFile()
{
  return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
         QStringLiteral("/sheetplotsettings.ini");
}

struct PlotSettingsBase
{
  std::map<OdString, OdString> sheets;
  bool copy = true;
  int storageType = 0;

  PlotSettingsBase()
  {
    QSettings file(mapFile(), QSettings::IniFormat);
    storageType = file.value(QStringLiteral("StorageType"), 0).toInt();
    file.beginGroup(QStringLiteral("Sheets"));
    // Undoes the percent-encoding done on saving: a sheet "A/B" has the key "A%2FB". A bare slash
    // would open a subgroup, and childKeys would not list it.
    for (const QString& key : file.childKeys())
      sheets[CKrString(QString::fromUtf8(QByteArray::fromPercentEncoding(key.toUtf8()))).toOdString()] =
          CKrString(file.value(key).toString()).toOdString();
  }
};

PlotSettingsBase& base()
{
  static PlotSettingsBase s_base;
  return s_base;
}
} // namespace

std::map<OdString, OdString>& CKrPlotSettingsBase_sheet2plotsettings() { return base().sheets; }

bool CKrPlotSettingsBase_isCopyPlotSettingsEnabled() { return base().copy; }

void CKrPlotSettingsBase_enableCopyPlotSettings(bool enable) { base().copy = enable; }

// The plotting reads the map when it plots and keeps no copy of it.
void CKrPlotSettingsBase_update() {}

bool CKrPlotSettingsBase_save()
{
  const QString path = mapFile();
  if (!QDir().mkpath(QFileInfo(path).absolutePath()))
    return false;
  QSettings file(path, QSettings::IniFormat);
  // Without this, sheets taken out of the map would stay in the file and return at the next start.
  file.remove(QStringLiteral("Sheets"));
  file.beginGroup(QStringLiteral("Sheets"));
  // Sheet names may hold characters the format gives a meaning to.
  for (const auto& entry : base().sheets)
    file.setValue(QString::fromUtf8(CKrString(entry.first).toQString().toUtf8().toPercentEncoding()),
                  CKrString(entry.second).toQString());
  file.endGroup();
  // Writes now, so that the status read next covers the disk access too.
  file.sync();
  return file.status() == QSettings::NoError;
}

int CKrPlotSettingsBase::defaultStorageType() { return base().storageType; }

void CKrPlotSettingsBase::setDefaultStorageType(int type) { base().storageType = type; }
