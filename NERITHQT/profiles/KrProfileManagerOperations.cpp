// Profile import, export, copy, rename, delete and reset.
#include "profiles/KrProfileManagerImpl.h"

#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>

#include <memory>

namespace
{
const char* const kContext = "CKrProfileManagerImpl";

bool sameFile(const QString& a, const QString& b)
{
  const QString left = QFileInfo(a).canonicalFilePath();
  return !left.isEmpty() && left == QFileInfo(b).canonicalFilePath();
}

// The listed profile other than skip whose folder a profile of that name
// would share; null when there is none.
CKrProfileImpl* folderOwner(const CKrProfileManagerImpl& manager, const CKrString& name, const CKrProfileImpl* skip)
{
  const CKrString folder = CKrProfileManagerImpl::GetFileName(name);
  for (const auto& listed : manager.GetProfiles())
    if (listed.get() != skip && CKrProfileManagerImpl::GetFileName(listed->GetName()) == folder)
      return listed.get();
  return nullptr;
}

// A profile renamed in letter case keeps its files: its folder takes the new
// spelling, since folder names are case-sensitive here. The stores are
// written and closed first; SetName opens them on the moved files. True when
// the folder moved.
bool moveProfileFolder(CKrProfileImpl* profile, const CKrString& newName)
{
  const QString from = CKrProfileManagerImpl::GetFileName(profile->GetName()).toQString();
  const QString to = CKrProfileManagerImpl::GetFileName(newName).toQString();
  const QString folder = CKrProfileManagerImpl::GetPath(QSettings::UserScope, false);
  if (from == to || from.compare(to, Qt::CaseInsensitive) != 0 || from.isEmpty() || from == QLatin1String(".") ||
      from == QLatin1String("..") || folder.isEmpty() || !QFileInfo(folder + QLatin1Char('/') + from).isDir() ||
      QFileInfo::exists(folder + QLatin1Char('/') + to))
    return false;
  for (CKrSettingsImpl* settings : {profile->GetSettingsImpl(), profile->GetSettingsCopyImpl()})
    if (settings)
      settings->End();
  if (QDir(folder).rename(from, to))
    return true;
  for (CKrSettingsImpl* settings : {profile->GetSettingsImpl(), profile->GetSettingsCopyImpl()})
    if (settings)
      settings->Begin();
  return false;
}

// A rename never replaces another profile; the user is told why it was refused.
void reportExistingProfile(const CKrString& name)
{
  const QString title = QCoreApplication::translate(kContext, "Rename Profile");
  const QString text =
      QCoreApplication::translate(kContext, "The profile \"%1\" already has this name. Choose another name.")
          .arg(name.toQString());
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->MessageBox(CKrString(text), CKrString(title), CKrSystemServices::kMbOk | CKrSystemServices::kMbIconWarning);
  else
    CKrMessageBox::warning(nullptr, title, text);
}
}

OdResult CKrProfileManagerImpl::ProfileExport(const CKrString& name, const CKrString& destination)
{
  CKrProfileImpl* profile = GetProfile(name);
  if (!profile)
    return eInvalidInput;
  SaveProfile(profile);
  CKrSettingsImpl* settings = profile->GetSettingsImpl();
  // Written to disk, so that the file holds what was just saved.
  if (settings)
    settings->Flush();
  if (destination.isEmpty())
    return eNoFileName;
  if (!settings)
    return eCantOpenFile;

  QString source = GetFileName(settings->GetScope(), settings->GetProfileFileName(), settings->IsBackupCopy());
  if (source.isEmpty())
    source = settings->GetFilePath();
  QFile input(source);
  if (source.isEmpty() || !input.open(QIODevice::ReadOnly))
    return eCantOpenFile;
  const QByteArray content = input.readAll();
  input.close();
  // Opening the profile's own file for writing would empty it.
  if (sameFile(source, destination.toQString()))
    return eOk;
  QFile output(destination.toQString());
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return eCantOpenFile;
  if (output.write(content) != content.size())
    return eCantOpenFile;
  return eOk;
}

OdResult CKrProfileManagerImpl::ProfileImport(const CKrString& name, const CKrString& source,
                                              const CKrString& description, bool keepFileLocations)
{
  QFile input(source.toQString());
  if (source.isEmpty() || !input.open(QIODevice::ReadOnly))
    return eCantOpenFile;
  const QByteArray content = input.readAll();
  input.close();

  QDomDocument document;
  if (!document.setContent(content) || document.documentElement().tagName() != QLatin1String("settings"))
    return eInvalidInput;

  CKrProfileImpl* profile = GetProfile(name);
  if (profile && profile == m_current)
    return OdResult(kRefusedForCurrent);
  // The fixed profile holds the shared state, never an imported profile.
  if (profile && profile == m_fixed.get())
    return eInvalidInput;
  // Another profile's files are never written over.
  if (folderOwner(*this, name, profile))
    return eDuplicateRecordName;
  std::unique_ptr<CKrProfileImpl> created;
  if (!profile)
  {
    // Named only once the file is in place, so that no folder is made before.
    created.reset(new CKrProfileImpl(CKrString(), false));
    profile = created.get();
  }

  // Pending changes of the profile's store would otherwise be written over
  // the file; a moved folder's stores are written and closed already.
  if (!created && !moveProfileFolder(profile, name))
    if (CKrSettingsImpl* settings = profile->GetSettingsImpl())
      settings->Flush();
  const QString target = GetFileName(QSettings::UserScope, GetFileName(name), false);
  if (target.isEmpty())
    return eCantOpenFile;
  QFile output(target);
  if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
    return eCantOpenFile;
  const bool written = output.write(content) == content.size();
  output.close();
  if (!written)
    return eCantOpenFile;

  profile->SetName(name);
  profile->SetIsImportPathInfo(keepFileLocations);
  LoadProfile(profile);
  profile->SetName(name);
  profile->SetDescription(description);
  profile->GetSystemFilesImpl()->BuildPaths();
  profile->SaveToCopy();
  SaveProfile(profile);
  if (created)
    AppendProfile(std::move(created));
  return eOk;
}

OdResult CKrProfileManagerImpl::ProfileCopy(const CKrString& target, const CKrString& source,
                                            const CKrString& description)
{
  CKrProfileImpl* from = GetProfile(source);
  if (!from)
    return OdResult(kNoSuchProfile);
  CKrProfileImpl* profile = GetProfile(target);
  if (profile && profile == m_current)
  {
    if (!target.equalNoCase(source))
      return OdResult(kRefusedForCurrent);
    profile->SetDescription(description);
  }
  // The fixed profile's shared state is neither copied into a named profile
  // nor replaced by one.
  if (from == m_fixed.get() || (profile && profile == m_fixed.get()))
    return eInvalidInput;
  if (folderOwner(*this, target, profile))
    return eDuplicateRecordName;
  if (!profile)
  {
    std::unique_ptr<CKrProfileImpl> created(new CKrProfileImpl(CKrString(), false));
    created->SetName(target);
    profile = AppendProfile(std::move(created));
  }

  SaveProfile(from);
  // A profile copied onto itself (its name in other letter case) only takes
  // the new name and description.
  if (profile != from)
  {
    // The copy reads the source's backup copy from disk.
    if (CKrSettingsImpl* copy = from->GetSettingsCopyImpl())
      copy->Flush();
    if (!profile->CopyFrom(from))
      return OdResult(kProfileFileFailed);
  }
  moveProfileFolder(profile, target);
  profile->SetName(target);
  profile->SetDescription(description);

  const bool current = profile == m_current;
  CKrSettingsImpl* settings = profile->BeginSave();
  if (current)
    FireEvent(kCurrentProfileWillBeSaved, target, settings);
  else
  {
    // The copy takes the running user interface with it.
    if (CKrProfileUI* ui = KrProfileConnections().ui)
    {
      ui->SaveState(settings);
      ui->Save(settings);
      CKrSystemFiles* files = profile->GetSystemFiles();
      ui->SaveToolBarLayout(settings, files ? files->GetMenuFile() : CKrString());
    }
    FireEvent(kProfileWillBeSaved, target, settings);
  }
  profile->EndSave();
  FireEvent(current ? kCurrentProfileSaved : kProfileSaved, profile->GetName(), nullptr);
  return eOk;
}

OdResult CKrProfileManagerImpl::ProfileRename(const CKrString& newName, const CKrString& oldName,
                                              const CKrString& description)
{
  CKrProfileImpl* current = m_current;
  CKrProfileImpl* old = GetProfile(oldName);
  if (!old)
    return OdResult(kNoSuchProfile);
  CKrProfileImpl* existing = GetProfile(newName);
  if (!existing || existing == old)
    existing = folderOwner(*this, newName, old);
  if (existing && existing != old)
  {
    reportExistingProfile(existing->GetName());
    return eDuplicateRecordName;
  }

  const OdResult result = ProfileCopy(newName, oldName, description);
  if (result != eOk)
    return result;
  if (current && current == old)
    ProfileSetCurrent(newName);
  if (newName.equalNoCase(oldName))
    return eOk;
  // The old profile by its own spelling, which the deletion matches exactly.
  return ProfileDelete(old->GetName());
}

OdResult CKrProfileManagerImpl::ProfileDelete(const CKrString& name)
{
  CKrProfileImpl* profile = GetProfile(name);
  if (!profile)
    return OdResult(kNoSuchProfile);
  if (CKrSettingsImpl* settings = profile->GetSettingsImpl())
    settings->Flush();
  if (profile == m_current)
    return OdResult(kRefusedForCurrent);

  // Only a listed profile of exactly this name goes.
  CKrProfileImpl* exact = nullptr;
  for (const auto& listed : m_profiles)
    if (listed->GetName() == name)
    {
      exact = listed.get();
      break;
    }
  if (exact && exact == m_current)
    return OdResult(kRefusedForCurrent);
  std::unique_ptr<CKrProfileImpl> removed = TakeProfile(exact);
  if (!removed)
    return eNotApplicable;
  // The name table keeps the entries of the profiles that remain.
  if (m_fixed)
    m_fixed->RemoveProfileName(GetFileName(name));
  if (!removed->Delete())
    return OdResult(kProfileFileFailed);
  return eOk;
}

OdResult CKrProfileManagerImpl::ProfileReset(const CKrString& name)
{
  CKrProfileImpl* profile = GetProfile(name);
  if (!profile)
    return OdResult(kNoSuchProfile);
  const bool current = profile == m_current;
  const CKrString ownName = profile->GetName();
  FireEvent(current ? kCurrentProfileWillBeReset : kProfileWillReset, name, nullptr);
  if (!profile->Reset())
    return OdResult(kProfileFileFailed);
  if (current)
  {
    FireEvent(kCurrentProfileReset, name, nullptr);
    // The backup copy may carry an older name; the profile keeps its own.
    profile->SetName(ownName);
  }
  else
  {
    // The notice also recomputes the current profile's file locations.
    FireEvent(kProfileReset, name, nullptr);
  }
  return eOk;
}
