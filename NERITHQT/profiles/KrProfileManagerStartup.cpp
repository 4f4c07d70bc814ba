// The profiles' start-up at kit start and their shut-down at kit stop: the
// migration offer, the seeding of the profiles folder, the fixed and named
// profiles, the override patches and the current profile.
#include "profiles/KrProfileManagerImpl.h"

#include "appinterface/KrStartupSwitches.h"
#include "files/KrSystemFilesImpl.h"
#include "migration/KrDlgMigration.h"
#include "migration/KrMigration.h"
#include "profiles/KrProfilePatch.h"
#include "profiles/KrRecentFiles.h"
#include "settings/KrSettingsImpl.h"
#include "settings/KrUserDataPaths.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrReactors.h>
#include <kernel/KrResources.h>
#include <kernel/KrSystemServices.h>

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
  // A profile object is opened on the named file for the length of the call, and the patch works
  // on that object's store. Nothing happens when the profile has no store, since the patch class
  // returns at once on a null one.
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

// What the steps of the profiles' start share, from the earlier versions and
// the migration's choices to the fixed and the current profile.
struct ProfilesStart
{
  // Members are initialised in the order they are declared, not in the order written here:
  // switches must stay declared before resetProfile, which reads it.
  explicit ProfilesStart(CKrProfileManagerImpl& profiles)
      : manager(profiles), switches(profiles.GetStartupSwitches()), resetProfile(switches && switches->IsResetProfile()),
        migration(&profiles, &operations)
  {
  }

  CKrProfileManagerImpl& manager;
  CKrStartupSwitches* switches;
  const bool resetProfile;
  CKrProfileMigrationOps operations;
  CKrMigration migration;
  QList<CKrMigrationVersion> versions;
  bool found = false;
  bool newest = false;
  QString markerPath;
  bool marker = false;
  CKrResources* resources = nullptr;
  bool offer = false;
  bool migrate = false;
  CKrMigrationSettings choices;
  QString profilesFolder;
  // Stays empty unless runMigration ran; beginFixedProfile tells the two cases apart by that.
  CKrString migratedFrom;
  CKrProfileImpl* fixed = nullptr;
  CKrString currentName;
  CKrProfileImpl* current = nullptr;
  CKrPreferences* preferences = nullptr;
};

// Earlier versions and the running one; whether the running one is the
// newest and whether the migration marker is there.
void findVersions(ProfilesStart& s)
{
  CKrString programVersion;
  s.found = s.migration.GetCurrentUserVersions(s.versions, programVersion);
  CKrString newestFolder;
  s.manager.SetCurrentUserVersion(newestFolder);

  // A start that resets the profile never counts as newest. Otherwise the flag begins as true and
  // one version for which CompareVersion returns false clears it, so an empty list leaves it true.
  s.newest = !s.resetProfile;
  if (s.newest)
    for (const CKrMigrationVersion& version : s.versions)
      if (!CompareVersion(s.manager.GetUserVersion(), version.GetVersionNumber()))
        s.newest = false;
  const QString configFolder = KrUserData::ConfigurationFolder();
  // Without a configuration folder the path stays empty and the marker counts as absent, as it
  // also does at a start that resets the profile.
  s.markerPath = configFolder.isEmpty() ? QString() : QDir(configFolder).filePath(QStringLiteral(".migration"));
  s.marker = !s.resetProfile && !s.markerPath.isEmpty() && QFile::exists(s.markerPath);
}

// The offer of a migration; the marker is used up when it counts.
void decideOffer(ProfilesStart& s)
{
  // Returning here leaves offer at false and the marker file on disk, so a later start without the
  // suppression can still find it.
  s.resources = GetKrResources();
  if (s.resources && s.resources->IsMigrationOfferSuppressed())
    return;
  if (s.newest && s.found)
  {
    // The marker file goes even if the version list is empty; the offer depends on the list alone.
    // The marker flag in the shared state keeps its value, and the dialog still receives it.
    if (s.marker)
      QFile::remove(s.markerPath);
    s.offer = !s.versions.isEmpty();
  }
  else if (!s.marker || (s.switches && s.switches->IsHidden()))
    s.offer = false;
  else
  {
    QFile::remove(s.markerPath);
    s.offer = !s.versions.isEmpty();
  }
}

void askForMigration(ProfilesStart& s)
{
  if (!s.offer)
    return;
  CKrDlgMigration dialog(s.versions, s.marker, nullptr);
  const bool accepted = dialog.exec() == 1;
  s.choices = dialog.GetMigrationDetails();
  if (accepted && s.marker && !s.choices.GetKeepCurrentSettingsForUnselectedCategories())
    CKrProfileManagerImpl::RemoveConfigurationFolder(CKrProfileManagerImpl::GetPath(QSettings::SystemScope, false),
                                                     true);
  s.migrate = accepted;
}

// Seeding an empty profiles folder from the default profiles.
void seedProfilesFolder(ProfilesStart& s)
{
  s.profilesFolder = CKrProfileManagerImpl::GetPath(QSettings::UserScope, true);
  const QString& folder = s.profilesFolder;
  // Only subfolders count: loose files do not stop the seeding, while a single profile folder
  // does. Seeding comes before the migration and the listing, so both run on the seeded folder.
  if (folder.isEmpty() || !QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty())
    return;
  const QString defaults = QDir::cleanPath(KrUserData::DefaultFilesFolder() + QStringLiteral("/Profiles/"));
  CKrSystemFilesImpl::CopyFiles(defaults, folder);
  CKrProfileManagerImpl::CreateProfilesBackup(CKrProfileManagerImpl::GetUserDataPath(
      s.manager.GetUserVersion(), CKrString(CKrProfileManagerImpl::s_Paths.profilesFolder)));
}

// The migration itself, with its outcome shown.
void runMigration(ProfilesStart& s)
{
  if (!s.migrate)
    return;
  CKrMigration::SetMigrationSettings(s.choices);
  const QString title = programTitle();
  if (s.migration.PortUserChanges(s.manager.GetUserVersion()))
    CKrMessageBox::information(nullptr, title,
                               QCoreApplication::translate("CKrProfileManagerImpl", "Migration process completed."),
                               QMessageBox::Ok, QMessageBox::NoButton);
  else
    CKrMessageBox::warning(nullptr, title,
                           QCoreApplication::translate("CKrProfileManagerImpl", "Migration process failed.") +
                               QStringLiteral("\n\n") + s.migration.GetMigrationError().toQString(),
                           QMessageBox::Ok, QMessageBox::NoButton);
  s.migratedFrom = s.choices.GetMigrationVersion().GetVersionNumber();
}

// The fixed profile, loading until the named profiles are listed; it names
// the profile that was current.
void beginFixedProfile(ProfilesStart& s)
{
  s.manager.SetFixedProfile(std::make_unique<CKrProfileImpl>(CKrString(), true));
  s.fixed = s.manager.GetFixedProfile();
  s.fixed->SetName(CKrString(L"fixed"));
  // The load stays open at the end of this step; listNamedProfiles closes it with EndLoad once it
  // has looked up the names and written the current one. An early return between the two would
  // leave it open.
  CKrSettingsImpl* fixedSettings = s.fixed->BeginLoad(0);
  s.currentName = fixedSettings ? CKrString(fixedSettings->Read<QString>(L"variables", L"CPROFILE")) : CKrString();

  // Filled in when no previous version is recorded yet. Example: with 25 running as the newest, a
  // migration from 24 gives 24; without a migration, or when 25 is not the newest, the result is
  // 25.
  if (s.manager.GetPreviousUserVersion().isEmpty())
  {
    const CKrString userVersion = s.manager.GetUserVersion();
    s.manager.SetPreviousUserVersion(s.newest ? (s.migratedFrom.isEmpty() ? userVersion : s.migratedFrom)
                                              : userVersion);
  }
}

// A named profile of its folder: the name the fixed profile knows, else the
// one its own file holds, else the folder's.
std::unique_ptr<CKrProfileImpl> namedProfile(CKrProfileImpl* fixed, const QString& folder)
{
  auto profile = std::make_unique<CKrProfileImpl>(CKrString(), false);
  const CKrString known = fixed->GetName(CKrString(folder.toLower()));
  if (!known.isEmpty())
  {
    profile->SetName(known);
    return profile;
  }
  // The folder's name is set first because the store has to open on that folder's file before the
  // name within it can be read. The stored name then replaces it, and an empty one leaves the
  // folder's name.
  profile->SetName(CKrString(folder));
  CKrSettingsImpl* own = profile->BeginLoad(0);
  const QString stored = own ? own->Read<QString>(L"profile", L"name") : QString();
  profile->EndLoad();
  if (!stored.isEmpty())
    profile->SetName(CKrString(stored));
  return profile;
}

// The named profiles, one a folder; an unnamed one when there is none.
void listNamedProfiles(ProfilesStart& s)
{
  CKrProfileManagerImpl& manager = s.manager;
  QStringList folders;
  // The directory is not sorted, so which profile is listed first, and becomes the fallback below,
  // depends on the file system.
  if (!s.profilesFolder.isEmpty())
    folders = QDir(s.profilesFolder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& folder : folders)
    manager.AppendProfile(namedProfile(s.fixed, folder));
  // A remembered name is kept here even if no folder matches it; makeCurrent falls back to the
  // first listed profile in that case.
  if (!manager.GetProfiles().empty() && s.currentName.isEmpty())
  {
    s.currentName = manager.GetProfiles().front()->GetName();
    writeCurrentName(s.fixed, s.currentName);
  }
  // This step leaves the list with at least one profile, which makeCurrent relies on when it calls
  // front().
  if (manager.GetProfiles().empty())
  {
    auto unnamed = std::make_unique<CKrProfileImpl>(CKrString(), false);
    unnamed->SetName(CKrString(QCoreApplication::translate("CKrProfileManagerImpl", "<<unnamed profile>>")));
    s.currentName = unnamed->GetName();
    manager.AppendProfile(std::move(unnamed));
    writeCurrentName(s.fixed, s.currentName);
  }
  // Ends the load begun in beginFixedProfile, after the last lookup of a known name and the last
  // write of the current one.
  s.fixed->EndLoad();

  // The start-up switch wins over the remembered name, but just when the manager finds such a
  // profile. The choice is not written to CPROFILE in this step.
  if (s.switches && !s.switches->GetProfile().isEmpty() && manager.GetProfile(s.switches->GetProfile()))
    s.currentName = s.switches->GetProfile();
}

// Override patches of the shared program-data folder, for every listed profile.
void applyOverridePatches(ProfilesStart& s)
{
  const CKrString dataFolder =
      s.resources ? CKrProfileManagerImpl::GetProgramDataFolder(s.resources->GetProgramDataName(),
                                                                s.resources->GetProgramDataVendorName())
                  : CKrString();
  if (dataFolder.isEmpty())
    return;
  const CKrProfileManagerImpl::Paths& paths = CKrProfileManagerImpl::s_Paths;
  const CKrString overrides =
      QDir::toNativeSeparators(dataFolder.toQString() + QDir::separator() + paths.overridesName + paths.extension);
  const std::vector<CKrString> patches =
      CKrProfileManagerImpl::Get3PPatchFiles(overrides, s.manager.GetUserVersion());
  // Patches are applied in list order, so for a plain setting a later patch replaces an earlier
  // one's value, while path lists are merged. The step stands before makeCurrent so that the
  // profiles are loaded with the overrides in their stores.
  for (const auto& profile : s.manager.GetProfiles())
    for (const CKrString& patch : patches)
      CKrProfilePatch(profile->GetSettingsImpl()).Apply3PPatch(patch);
}

// The current profile, its file locations, then every other profile.
void makeCurrent(ProfilesStart& s)
{
  CKrProfileManagerImpl& manager = s.manager;
  // The found profile's own name is passed on, since the requested name may be spelled
  // differently. Without a match the first listed profile is taken.
  if (CKrProfileImpl* wanted = manager.GetProfile(s.currentName))
    manager.ProfileSetCurrent(wanted->GetName());
  else
    manager.ProfileSetCurrent(manager.GetProfiles().front().get());
  s.current = manager.GetCurrentProfile();

  s.preferences = s.current ? s.current->GetPreferences() : nullptr;
  if (s.migrate && s.preferences && s.preferences->OpenSave())
    s.preferences->OpenSave()->SetForceOpenWithCodepage(1);
  if (s.current)
    s.current->GetSystemFilesImpl()->PostBuildPaths();

  for (const auto& profile : manager.GetProfiles())
    if (profile.get() != s.current)
      manager.LoadProfile(profile.get());
}

// The recent-files list follows the documents and the kit's editor.
void followRecentFiles(ProfilesStart& s)
{
  CKrRecentFilesImpl* recent = recentFilesOf(s.fixed);
  if (!recent)
    return;
  CKrSystemServices* hub = GetKrSystemServices();
  if (CKrDocumentManager* documents = hub ? hub->GetKrDocumentManager() : nullptr)
    documents->AddReactor(recent);
  // The cast picks the editor-reactor base explicitly. The shut-down uses the same cast, so it
  // removes the same pointer that is added here.
  if (OdEditorPtr editor = odedEditor())
    editor->addReactor(static_cast<OdEditorReactor*>(recent));
}

// After a migration the back-buffer check runs again, the render engine is 2
// and tables show their row and column indicator.
void afterMigration(ProfilesStart& s)
{
  if (!s.migrate)
    return;
  if (s.preferences && s.preferences->System())
    s.preferences->System()->SetCheckBackBufferIssues(true);
  CKrSystemServices* hub = GetKrSystemServices();
  if (CKrHostAppServices* host = hub ? hub->GetHostAppServices() : nullptr)
  {
    host->setRENDERENGINE(2);
    host->setTABLEINDICATOR(1);
  }
}
}

void CKrProfileManagerImpl::OnDWGDirectInitialized()
{
  // Comes before any profile opens its store; OnDestroy is its counterpart at the end of the
  // shut-down.
  CKrSettingsImpl::OnCreate();
  // The order of the steps below is binding: seeding precedes listing, the fixed profile is begun
  // before the listing uses it and ends its load, and makeCurrent sets the preferences that
  // afterMigration changes.
  ProfilesStart start(*this);
  // Every step runs; each decides from the shared state whether it has work.
  for (void (*step)(ProfilesStart&) :
       {findVersions, decideOffer, askForMigration, seedProfilesFolder, runMigration, beginFixedProfile,
        listNamedProfiles, applyOverridePatches, makeCurrent, followRecentFiles, afterMigration})
    step(start);
}

void CKrProfileManagerImpl::OnDWGDirectUninitialized()
{
  if (CKrProfileImpl* fixed = GetFixedProfile())
  {
    // The recent-files list belongs to the fixed profile, so it is taken off both reactor lists
    // before ReleaseProfiles; otherwise they would keep pointers to a destroyed object.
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
  // Pending changes are written while the profiles still exist. ReleaseProfiles follows, and
  // OnDestroy comes last because the profiles' stores depend on what OnCreate set up.
  for (const auto& profile : GetProfiles())
    profile->Flush();
  ReleaseProfiles();
  CKrSettingsImpl::OnDestroy();
}
