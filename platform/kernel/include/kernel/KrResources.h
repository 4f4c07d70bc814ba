// The product's names and configuration, registered by the program entry.
#pragma once

#include <kernel/KrString.h>

#include <vector>

class CKrResources
{
public:
  virtual ~CKrResources() = default;

  virtual CKrString GetResourceFolder() const = 0;

  // Names.
  virtual CKrString GetProductName() const = 0;
  virtual CKrString GetCompanyName() const = 0;
  virtual CKrString GetOrganizationName() const = 0;
  virtual CKrString GetOrganizationDomain() const = 0;
  // The folder of the user's configuration below the settings folder.
  virtual CKrString GetProductFolderName() const = 0;
  // The main customisation file name.
  virtual CKrString GetMainUIFileName() const = 0;
  // The two names of the shared program-data folder: the product's and the vendor's.
  virtual CKrString GetProgramDataName() const = 0;
  virtual CKrString GetProgramDataVendorName() const = 0;
  // The folder shared by all users below which the program-data folder lies;
  // empty for the system's default.
  virtual CKrString GetSharedDataFolder() const = 0;
  // Where users find help about graphics drivers; empty when there is none.
  virtual CKrString GetDriverHelpUrl() const = 0;
  // Texts handed to the crash reporter: the report address, the support address
  // and the privacy notice address.
  virtual CKrString GetCrashReportUrl() const = 0;
  virtual CKrString GetSupportUrl() const = 0;
  virtual CKrString GetPrivacyUrl() const = 0;
  // Release entries "release name;major.minor.build", oldest first.
  virtual std::vector<CKrString> GetReleaseEntries() const = 0;

  // Product configuration.
  // The product's own drawing format and its extension with the leading dot.
  virtual bool IsOwnFormatEnabled() const = 0;
  virtual CKrString GetOwnFormatExtension() const = 0;
  virtual bool IsDGNSupported() const = 0;
  virtual bool IsTIFFSupported() const = 0;
  virtual bool IsActiveXSupported() const = 0;
  virtual bool IsConstraintsEnabled() const = 0;
  virtual bool IsOMAPIEnabled() const = 0;
  // The script-project feature (its toolbar is offered only when it is available).
  virtual bool IsVSTASupported() const = 0;
  virtual bool IsInternetAccessAllowed() const = 0;
  // Suppresses the offer to migrate the settings of an earlier version.
  virtual bool IsMigrationOfferSuppressed() const = 0;
  // The file name of an extra kit module to load at start (with ".tx"); empty for none.
  virtual CKrString GetExtraModuleFileName() const = 0;

  // Life cycle: told whether the program runs as an ActiveX server, started
  // after the kit comes up, called once the PDF support is set up, stopped
  // before the kit goes down.
  virtual void SetActiveXMode(bool activeX) = 0;
  virtual bool IsActiveXMode() const = 0;
  virtual bool PostPDFInitialize() = 0;
  virtual void Start() = 0;
  virtual void Stop() = 0;
  virtual bool IsStarted() const = 0;
};

// The kernel's resources. Built-in values; a "product.ini" in the resource
// folder may override them (keys named like the setters without "Set",
// e.g. "ProductName=..." or "OwnFormatEnabled=false"; ReleaseEntries is a
// comma-separated list whose entries are quoted, since ';' starts a comment).
class CKrResourcesImpl : public CKrResources
{
public:
  explicit CKrResourcesImpl(const CKrString& resourceFolder);

  CKrString GetResourceFolder() const override { return m_folder; }
  CKrString GetProductName() const override { return m_productName; }
  CKrString GetCompanyName() const override { return m_companyName; }
  CKrString GetOrganizationName() const override { return m_organizationName; }
  CKrString GetOrganizationDomain() const override { return m_organizationDomain; }
  CKrString GetProductFolderName() const override { return m_productFolderName; }
  CKrString GetMainUIFileName() const override { return m_mainUIFileName; }
  CKrString GetProgramDataName() const override { return m_programDataName; }
  CKrString GetProgramDataVendorName() const override { return m_programDataVendorName; }
  CKrString GetSharedDataFolder() const override { return m_sharedDataFolder; }
  CKrString GetDriverHelpUrl() const override { return m_driverHelpUrl; }
  CKrString GetCrashReportUrl() const override { return m_crashReportUrl; }
  CKrString GetSupportUrl() const override { return m_supportUrl; }
  CKrString GetPrivacyUrl() const override { return m_privacyUrl; }
  std::vector<CKrString> GetReleaseEntries() const override { return m_releaseEntries; }
  bool IsOwnFormatEnabled() const override { return m_ownFormatEnabled; }
  CKrString GetOwnFormatExtension() const override { return m_ownFormatExtension; }
  bool IsDGNSupported() const override { return m_dgnSupported; }
  bool IsTIFFSupported() const override { return m_tiffSupported; }
  bool IsActiveXSupported() const override { return m_activeXSupported; }
  bool IsConstraintsEnabled() const override { return m_constraintsEnabled; }
  bool IsOMAPIEnabled() const override { return m_omApiEnabled; }
  bool IsVSTASupported() const override { return m_vstaSupported; }
  bool IsInternetAccessAllowed() const override { return m_internetAccessAllowed; }
  bool IsMigrationOfferSuppressed() const override { return m_migrationOfferSuppressed; }
  CKrString GetExtraModuleFileName() const override { return m_extraModuleFileName; }

  void SetActiveXMode(bool activeX) override { m_activeXMode = activeX; }
  bool IsActiveXMode() const override { return m_activeXMode; }
  bool PostPDFInitialize() override { return true; }
  void Start() override { m_started = true; }
  void Stop() override { m_started = false; }
  bool IsStarted() const override { return m_started; }

  // Setters, for configuration and tests.
  void SetProductName(const CKrString& v) { m_productName = v; }
  void SetCompanyName(const CKrString& v) { m_companyName = v; }
  void SetOrganizationName(const CKrString& v) { m_organizationName = v; }
  void SetOrganizationDomain(const CKrString& v) { m_organizationDomain = v; }
  void SetProductFolderName(const CKrString& v) { m_productFolderName = v; }
  void SetMainUIFileName(const CKrString& v) { m_mainUIFileName = v; }
  void SetProgramDataName(const CKrString& v) { m_programDataName = v; }
  void SetProgramDataVendorName(const CKrString& v) { m_programDataVendorName = v; }
  void SetSharedDataFolder(const CKrString& v) { m_sharedDataFolder = v; }
  void SetDriverHelpUrl(const CKrString& v) { m_driverHelpUrl = v; }
  void SetCrashReportUrl(const CKrString& v) { m_crashReportUrl = v; }
  void SetSupportUrl(const CKrString& v) { m_supportUrl = v; }
  void SetPrivacyUrl(const CKrString& v) { m_privacyUrl = v; }
  void SetReleaseEntries(const std::vector<CKrString>& v) { m_releaseEntries = v; }
  void SetOwnFormatEnabled(bool v) { m_ownFormatEnabled = v; }
  void SetOwnFormatExtension(const CKrString& v) { m_ownFormatExtension = v; }
  void SetDGNSupported(bool v) { m_dgnSupported = v; }
  void SetTIFFSupported(bool v) { m_tiffSupported = v; }
  void SetActiveXSupported(bool v) { m_activeXSupported = v; }
  void SetConstraintsEnabled(bool v) { m_constraintsEnabled = v; }
  void SetOMAPIEnabled(bool v) { m_omApiEnabled = v; }
  void SetVSTASupported(bool v) { m_vstaSupported = v; }
  void SetInternetAccessAllowed(bool v) { m_internetAccessAllowed = v; }
  void SetMigrationOfferSuppressed(bool v) { m_migrationOfferSuppressed = v; }
  void SetExtraModuleFileName(const CKrString& v) { m_extraModuleFileName = v; }

private:
  void loadOverrides();

  CKrString m_folder;
  CKrString m_productName = L"Ombrel";
  CKrString m_companyName = L"Ombrel Project";
  CKrString m_organizationName = L"Ombrel Project";
  CKrString m_organizationDomain = L"ombrel.org";
  CKrString m_productFolderName = L"Ombrel";
  CKrString m_mainUIFileName = L"application.xml";
  CKrString m_programDataName = L"Ombrel";
  CKrString m_programDataVendorName = L"Ombrel Project";
  CKrString m_sharedDataFolder;
  CKrString m_driverHelpUrl;
  CKrString m_crashReportUrl = L"https://ombrel.org/crash";
  CKrString m_supportUrl = L"https://ombrel.org/support";
  CKrString m_privacyUrl = L"https://ombrel.org/privacy";
  std::vector<CKrString> m_releaseEntries = {L"2018;14.0.0", L"2018.5;14.2.0", L"2019;15.0.0",
                                             L"2019.5;15.2.0", L"2020;16.0.0", L"2020.5;16.2.0"};
  bool m_ownFormatEnabled = true;
  CKrString m_ownFormatExtension = L".flx";
  bool m_dgnSupported = false;
  bool m_tiffSupported = true;
  bool m_activeXSupported = false;
  bool m_constraintsEnabled = false;
  bool m_omApiEnabled = false;
  bool m_vstaSupported = false;
  bool m_internetAccessAllowed = true;
  bool m_migrationOfferSuppressed = false;
  CKrString m_extraModuleFileName;
  bool m_activeXMode = false;
  bool m_started = false;
};

// The registered resources object (null when none is); the caller keeps ownership.
void SetKrResources(CKrResources* resources);
CKrResources* GetKrResources();

// Conversions of resource texts for the framework's application names.
class CKrUtilsResources
{
public:
  // White space trimmed and runs of it made one blank.
  static CKrString resourceStringSimplified(const CKrString& text);
  // A web domain as the settings file names take it: no scheme, no path, no
  // "www." prefix, lower case.
  static CKrString resourceStringUrl4PList(const CKrString& domain);
};
