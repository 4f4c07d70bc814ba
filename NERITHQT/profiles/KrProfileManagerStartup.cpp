// The profiles' start-up at kit start and their shut-down at kit stop: the
// migration offer, the seeding of the profiles folder, the fixed and named
// profiles, the override patches and the current profile.
#include "profiles/KrProfileManagerImpl.h"

#include "app/KrApplication.h"
#include "files/KrSystemFilesImpl.h"
#include "migration/KrDlgMigration.h"
#include "migration/KrMigration.h"
#include "profiles/KrProfilePatch.h"
#include "profiles/KrRecentFiles.h"
#include "profiles/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrReactors.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUtils.h>

#include <kit/Editor.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>

namespace
{
// The profile operations the migration needs, on profile files it names.
class CKrProfileMigrationOps : public CKrMigrationProfiles
{
public:
  void CreatePatch(const CKrString& profileFile, bool fixed, const CKrString& copyFile, const CKrString& patchFile,
                   const CKrMigrationSettings* choices) override
  {
    CKrProfileImpl profile(profileFile, fixed);
    CKrProfilePatch(profile.GetSettingsImpl()).CreatePatch(copyFile, patchFile, choices);
  }
  void ApplyPatch(const CKrString& profileFile, bool fixed, const CKrString& patchFile) override
  {
    CKrProfileImpl profile(profileFile, fixed);
    CKrProfilePatch(profile.GetSettingsImpl()).ApplyPatch(patchFile);
  }
  void CreateProfilesBackup(const QString& folder) override { CKrProfileManagerImpl::CreateProfilesBackup(folder); }
  bool LoadAliasFile(const CKrString& path, std::map<CKrString, CKrString>& aliases) override
  {
    return CKrProfileImpl::LoadAliasFile(path, aliases);
  }
};

CKrStartupSwitches* startupSwitches()
{
  CKrApplication* app = GetApp();
  return app ? &app->GetStartupSwitches() : nullptr;
}

QString programTitle()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr;
  return host ? QString::fromStdWString(OdString(host->program()).str()) : QCoreApplication::applicationName();
}

void writeCurrentName(CKrProfileImpl* fixed, const CKrString& name)
{
  if (CKrSettingsImpl* settings = fixed ? fixed->GetSettingsImpl() : nullptr)
    settings->Write<QString>(L"variables", L"CPROFILE", name.toQString());
}

CKrRecentFilesImpl* recentFilesOf(CKrProfileImpl* fixed)
{
  return fixed ? dynamic_cast<CKrRecentFilesImpl*>(fixed->GetRecentFiles()) : nullptr;
}
}

void CKrProfileManagerImpl::OnDWGDirectInitialized()
{
  CKrSettingsImpl::OnCreate();
  CKrStartupSwitches* switches = startupSwitches();
  const bool resetProfile = switches && switches->IsResetProfile();

  // Earlier versions and the running one.
  CKrProfileMigrationOps operations;
  CKrMigration migration(this, &operations);
  QList<CKrMigrationVersion> versions;
  CKrString programVersion;
  const bool found = migration.GetCurrentUserVersions(versions, programVersion);
  CKrString newestFolder;
  SetCurrentUserVersion(newestFolder);

  bool newest = !resetProfile;
  if (newest)
    for (const CKrMigrationVersion& version : versions)
      if (!CompareVersion(m_userVersion, version.GetVersionNumber()))
        newest = false;
  const QString configFolder =
      CKrSystemFilesImpl::GetPath(CKrSystemFilesImpl::kConfigurationPath, false, false, false).toQString();
  const QString markerPath = configFolder.isEmpty() ? QString() : QDir(configFolder).filePath(QStringLiteral(".migration"));
  const bool marker = !resetProfile && !markerPath.isEmpty() && QFile::exists(markerPath);

  // The offer of a migration.
  bool offer = false;
  CKrResources* resources = GetKrResources();
  if (!(resources && resources->IsMigrationOfferSuppressed()))
  {
    if (newest && found)
    {
      if (marker)
        QFile::remove(markerPath);
      offer = !versions.isEmpty();
    }
    else if (!marker || (switches && switches->IsHidden()))
      offer = false;
    else
    {
      QFile::remove(markerPath);
      offer = !versions.isEmpty();
    }
  }
  bool migrate = false;
  CKrMigrationSettings choices;
  if (offer)
  {
    CKrDlgMigration dialog(versions, marker, nullptr);
    const bool accepted = dialog.exec() == 1;
    choices = dialog.GetMigrationDetails();
    if (accepted && marker && !choices.GetKeepCurrentSettingsForUnselectedCategories())
      RemoveConfigurationFolder(GetPath(QSettings::SystemScope, false), true);
    migrate = accepted;
  }

  // Seeding an empty profiles folder from the default profiles.
  const QString profilesFolder = GetPath(QSettings::UserScope, true);
  auto hasProfileFolders = [&profilesFolder]() {
    return !profilesFolder.isEmpty() &&
           !QDir(profilesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty();
  };
  if (!profilesFolder.isEmpty() && !hasProfileFolders())
  {
    const QString defaults = QDir::cleanPath(CKrUtils::applicationDirPath().toQString() +
                                             QStringLiteral("/../Default Files/Profiles/"));
    CKrSystemFilesImpl::CopyFiles(defaults, profilesFolder);
    CreateProfilesBackup(GetUserDataPath(m_userVersion, CKrString(s_Paths.profilesFolder)));
  }

  // The migration itself.
  CKrString migratedFrom;
  if (migrate)
  {
    CKrMigration::SetMigrationSettings(choices);
    const QString title = programTitle();
    if (migration.PortUserChanges(m_userVersion))
      CKrMessageBox::information(nullptr, title,
                                 QCoreApplication::translate("CKrProfileManagerImpl", "Migration process completed."),
                                 QMessageBox::Ok, QMessageBox::NoButton);
    else
      CKrMessageBox::warning(nullptr, title,
                             QCoreApplication::translate("CKrProfileManagerImpl", "Migration process failed.") +
                                 QStringLiteral("\n\n") + migration.GetMigrationError().toQString(),
                             QMessageBox::Ok, QMessageBox::NoButton);
    migratedFrom = choices.GetMigrationVersion().GetVersionNumber();
  }

  // The fixed profile.
  SetFixedProfile(std::make_unique<CKrProfileImpl>(CKrString(), true));
  CKrProfileImpl* fixed = GetFixedProfile();
  fixed->SetName(CKrString(L"fixed"));
  CKrSettingsImpl* fixedSettings = fixed->BeginLoad(0);
  CKrString currentName =
      fixedSettings ? CKrString(fixedSettings->Read<QString>(L"variables", L"CPROFILE")) : CKrString();

  if (m_previousUserVersion.isEmpty())
    m_previousUserVersion = newest ? (migratedFrom.isEmpty() ? m_userVersion : migratedFrom) : m_userVersion;

  // The named profiles, one a folder.
  const QStringList folders = profilesFolder.isEmpty()
                                  ? QStringList()
                                  : QDir(profilesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& folder : folders)
  {
    auto profile = std::make_unique<CKrProfileImpl>(CKrString(), false);
    const CKrString known = fixed->GetName(CKrString(folder.toLower()));
    if (!known.isEmpty())
      profile->SetName(known);
    else
    {
      profile->SetName(CKrString(folder));
      CKrSettingsImpl* own = profile->BeginLoad(0);
      const QString stored = own ? own->Read<QString>(L"profile", L"name") : QString();
      profile->EndLoad();
      if (!stored.isEmpty())
        profile->SetName(CKrString(stored));
    }
    AppendProfile(std::move(profile));
  }
  if (!GetProfiles().empty() && currentName.isEmpty())
  {
    currentName = GetProfiles().front()->GetName();
    writeCurrentName(fixed, currentName);
  }
  if (GetProfiles().empty())
  {
    auto unnamed = std::make_unique<CKrProfileImpl>(CKrString(), false);
    unnamed->SetName(CKrString(QCoreApplication::translate("CKrProfileManagerImpl", "<<unnamed profile>>")));
    currentName = unnamed->GetName();
    AppendProfile(std::move(unnamed));
    writeCurrentName(fixed, currentName);
  }
  fixed->EndLoad();

  if (switches && !switches->GetProfile().isEmpty() && GetProfile(switches->GetProfile()))
    currentName = switches->GetProfile();

  // Override patches of the shared program-data folder, for every listed profile.
  const CKrString dataFolder =
      resources ? GetProgramDataFolder(resources->GetProgramDataName(), resources->GetProgramDataVendorName())
                : CKrString();
  if (!dataFolder.isEmpty())
  {
    const CKrString overrides = QDir::toNativeSeparators(dataFolder.toQString() + QDir::separator() +
                                                         s_Paths.overridesName + s_Paths.extension);
    const std::vector<CKrString> patches = Get3PPatchFiles(overrides, m_userVersion);
    for (const auto& profile : GetProfiles())
      for (const CKrString& patch : patches)
        CKrProfilePatch(profile->GetSettingsImpl()).Apply3PPatch(patch);
  }

  // The current profile.
  if (CKrProfileImpl* wanted = GetProfile(currentName))
    ProfileSetCurrent(wanted->GetName());
  else
    ProfileSetCurrent(GetProfiles().front().get());
  CKrProfileImpl* current = GetCurrentProfile();

  CKrPreferences* preferences = current ? current->GetPreferences() : nullptr;
  if (migrate && preferences && preferences->OpenSave())
    preferences->OpenSave()->SetForceOpenWithCodepage(1);
  if (current)
    current->GetSystemFilesImpl()->PostBuildPaths();

  for (const auto& profile : GetProfiles())
    if (profile.get() != current)
      LoadProfile(profile.get());

  // The recent-files list follows the documents and the kit's editor.
  if (CKrRecentFilesImpl* recent = recentFilesOf(fixed))
  {
    CKrSystemServices* hub = GetKrSystemServices();
    if (CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr)
      documents->AddReactor(recent);
    if (OdEditorPtr editor = odedEditor())
      editor->addReactor(static_cast<OdEditorReactor*>(recent));
  }

  if (migrate)
  {
    if (preferences && preferences->System())
      preferences->System()->SetCheckBackBufferIssues(true);
    CKrSystemServices* hub = GetKrSystemServices();
    if (CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr)
      host->setRENDERENGINE(2);
  }
}

void CKrProfileManagerImpl::OnDWGDirectUninitialized()
{
  if (CKrProfileImpl* fixed = GetFixedProfile())
  {
    if (CKrRecentFilesImpl* recent = recentFilesOf(fixed))
    {
      if (m_pDocuments)
        m_pDocuments->RemoveReactor(recent);
      if (OdEditorPtr editor = odedEditor())
        editor->removeReactor(static_cast<OdEditorReactor*>(recent));
    }
    fixed->Flush();
    ProfileSetCurrent(static_cast<CKrProfileImpl*>(nullptr));
  }
  for (const auto& profile : GetProfiles())
    profile->Flush();
  ReleaseProfiles();
  CKrSettingsImpl::OnDestroy();
}
