#include <kernel/KrResources.h>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>
#include <QUrl>

namespace
{
CKrResources* g_resources = nullptr;
}

void SetKrResources(CKrResources* resources) { g_resources = resources; }

CKrResources* GetKrResources() { return g_resources; }

CKrResourcesImpl::CKrResourcesImpl(const CKrString& resourceFolder) : m_folder(resourceFolder) { loadOverrides(); }

void CKrResourcesImpl::loadOverrides()
{
  if (m_folder.isEmpty())
    return;
  QString path = QDir(m_folder.toQString()).filePath("product.ini");
  if (!QFileInfo(path).isFile())
    return;
  QSettings ini(path, QSettings::IniFormat);
  auto text = [&](const char* key, CKrString& field) {
    if (ini.contains(key))
      field = ini.value(key).toString();
  };
  auto flag = [&](const char* key, bool& field) {
    if (ini.contains(key))
      field = ini.value(key).toBool();
  };
  text("ProductName", m_productName);
  text("CompanyName", m_companyName);
  text("OrganizationName", m_organizationName);
  text("OrganizationDomain", m_organizationDomain);
  text("ProductFolderName", m_productFolderName);
  text("MainUIFileName", m_mainUIFileName);
  text("ProgramDataName", m_programDataName);
  text("ProgramDataVendorName", m_programDataVendorName);
  text("SharedDataFolder", m_sharedDataFolder);
  text("DriverHelpUrl", m_driverHelpUrl);
  text("CrashReportUrl", m_crashReportUrl);
  text("SupportUrl", m_supportUrl);
  text("PrivacyUrl", m_privacyUrl);
  text("OwnFormatExtension", m_ownFormatExtension);
  text("ExtraModuleFileName", m_extraModuleFileName);
  flag("OwnFormatEnabled", m_ownFormatEnabled);
  flag("DGNSupported", m_dgnSupported);
  flag("TIFFSupported", m_tiffSupported);
  flag("ActiveXSupported", m_activeXSupported);
  flag("ConstraintsEnabled", m_constraintsEnabled);
  flag("OMAPIEnabled", m_omApiEnabled);
  flag("VSTASupported", m_vstaSupported);
  flag("InternetAccessAllowed", m_internetAccessAllowed);
  flag("MigrationOfferSuppressed", m_migrationOfferSuppressed);
  if (ini.contains("ReleaseEntries"))
  {
    m_releaseEntries.clear();
    for (const QString& entry : ini.value("ReleaseEntries").toStringList())
      m_releaseEntries.emplace_back(entry);
  }
}

CKrString CKrUtilsResources::resourceStringSimplified(const CKrString& text)
{
  return CKrString(text.toQString().simplified());
}

CKrString CKrUtilsResources::resourceStringUrl4PList(const CKrString& domain)
{
  QString s = domain.toQString().trimmed().toLower();
  int scheme = s.indexOf("://");
  if (scheme >= 0)
    s = s.mid(scheme + 3);
  int slash = s.indexOf('/');
  if (slash >= 0)
    s.truncate(slash);
  if (s.startsWith("www."))
    s = s.mid(4);
  return CKrString(s);
}
