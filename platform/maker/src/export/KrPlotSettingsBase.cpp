#include <maker/KrExport.h>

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

QString toQt(const OdString& text) { return QString::fromWCharArray(text.c_str(), text.getLength()); }
OdString fromQt(const QString& text) { return OdString(text.toStdWString().c_str()); }

struct PlotSettingsBase
{
  std::map<OdString, OdString> sheets;
  bool copy = true;

  PlotSettingsBase()
  {
    QSettings file(mapFile(), QSettings::IniFormat);
    file.beginGroup(QStringLiteral("Sheets"));
    for (const QString& key : file.childKeys())
      sheets[fromQt(QByteArray::fromPercentEncoding(key.toUtf8()))] = fromQt(file.value(key).toString());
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
  file.remove(QStringLiteral("Sheets"));
  file.beginGroup(QStringLiteral("Sheets"));
  // Sheet names may hold characters the format gives a meaning to.
  for (const auto& entry : base().sheets)
    file.setValue(QString::fromUtf8(toQt(entry.first).toUtf8().toPercentEncoding()), toQt(entry.second));
  file.endGroup();
  file.sync();
  return file.status() == QSettings::NoError;
}
