// Finding, loading, saving and dropping the customisation files.
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "customization/KrUIXmlFile.h"

#include "profiles/KrProfileManagerImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrMessageBox.h>
#include <kernel/KrResources.h>
#include <kernel/KrUtils.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrUIImpl", text); }

CKrProfileImpl* currentProfile()
{
  CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl();
  return profiles ? profiles->GetCurrentProfile() : nullptr;
}

// An override list of the shared program-data folder, or empty: without the
// kernel's resources there is no such folder, and a list that others than its
// owner and the administrator can change is not taken.
CKrString sharedList(const char* name)
{
  CKrResources* resources = GetKrResources();
  if (!resources)
    return CKrString();
  const QString folder =
      CKrProfileManagerImpl::GetProgramDataFolder(resources->GetProgramDataName(), resources->GetProgramDataVendorName())
          .toQString();
  if (folder.isEmpty())
    return CKrString();
  const QString list = QDir::toNativeSeparators(folder + QDir::separator() + QLatin1String(name) + QStringLiteral(".xml"));
  return KrIsProtectedFile(list) ? CKrString(list) : CKrString();
}

const wchar_t* const kClassicDefault = L"Classic Default";
} // namespace

CKrString CKrUIImpl::GetLanguage(const int* languageId)
{
  // A null pointer means the host's LANGUAGE setting, and an id of 0, given or found, means the
  // system language. The folder loses its leading slashes and gains one trailing separator, so a
  // caller can append a file name directly.
  int id = 0;
  if (languageId)
    id = *languageId;
  else if (CKrSystemServices* hub = GetKrSystemServices())
    if (CKrHostAppServices* host = hub->GetHostAppServices())
      id = host->getLANGUAGE();
  CKrLanguageManager* languages = CKrUtils::GetLanguageManager();
  if (id == 0)
    id = languages->GetSystemLangId();
  QString folder = languages->GetInfoByLangId(id).folder.toQString();
  while (folder.startsWith(QLatin1Char('/')) || folder.startsWith(QLatin1Char('\\')))
    folder.remove(0, 1);
  return CKrString(folder + QDir::separator());
}

CKrString CKrUIImpl::StartupMenuPath()
{
  // The localised file wins when it exists. The English path is returned without a check, so a
  // caller has to test that the file is there, as LoadInterface does.
  const QString app = CKrUtils::applicationDirPath().toQString();
  const QString localised =
      QDir::cleanPath(app + QStringLiteral("/../Default Files/StartupMenu/") + GetLanguage().toQString() + "menu.xml");
  if (QFile::exists(localised))
    return CKrString(localised);
  // The English folder is the fall-back.
  const int english = CKrLanguageManager::kEnglishLangId;
  return CKrString(QDir::cleanPath(app + QStringLiteral("/../Default Files/StartupMenu/") +
                                   GetLanguage(&english).toQString() + "menu.xml"));
}

bool CKrUIImpl::LoadInterface()
{
  // The order is fixed: start-up menu, main file, partial files, workspaces, current workspace.
  // The partial files are listed by the base group, and the workspace to make current has to be in
  // m_workspaces first. Trouble with a single file does not change the result, which is true on
  // both ways out.
  CKrIncrementalTimerHelper timer(L"CKrUIImpl::LoadInterface", true, true, false);
  // The start-up menu, for the time without drawings.
  auto* startup = new CKrUIGroupImpl();
  const CKrString startupPath = StartupMenuPath();
  if (QFile::exists(startupPath.toQString()) && startup->LoadXML(startupPath, false))
  {
    // The start-up group is not put into m_groups, so SaveXMLFile does not write it, and
    // ClearInterface has to free it and its workspace separately.
    m_startupGroup = startup;
    m_startupWorkspace = new CKrUIWorkspaceImpl(L"StartUP", CKrString());
    CopyGroupToWorkspace(m_startupGroup, m_startupWorkspace);
  }
  else
    delete startup;

  CKrProfileImpl* profile = currentProfile();
  const CKrString mainFile = profile ? profile->GetSystemFilesImpl()->GetMenuFile() : CKrString();
  // A missing profile ends here too, since it gives an empty main file; below this point profile
  // is not null.
  if (mainFile.isEmpty())
    return true;

  LoadBaseGroup(profile, mainFile);

  // Entries that loading appends are visited too; one that could not be
  // read leaves the list.
  if (m_baseGroup)
    for (unsigned i = 0; i < m_baseGroup->GetPartialFiles().size();)
    {
      // The entry is copied because LoadResourceFile may take it off the list. With a, b, c and an
      // unreadable b, index 1 then holds c and i stays at 1; if b is still in place, i goes on to
      // 2. A file that is merely missing stays listed and is passed over.
      const CKrString entry = m_baseGroup->GetPartialFiles()[i];
      LoadResourceFile(entry);
      if (i < m_baseGroup->GetPartialFiles().size() && m_baseGroup->GetPartialFiles()[i] == entry)
        ++i;
    }

  const CKrString workspaceList = sharedList("workspace_overrides");
  const bool hasWorkspaceList = !workspaceList.isEmpty();
  for (const CKrString& folderPath : profile->GetSystemFilesImpl()->GetWorkspacePath())
  {
    const QDir folder(folderPath.toQString());
    for (const QString& entry : folder.entryList({QStringLiteral("*.xml")}, QDir::Files, QDir::Name | QDir::IgnoreCase))
    {
      const CKrString path(QDir::toNativeSeparators(folder.absoluteFilePath(entry)));
      auto* workspace = KrWorkspaceImpl(CreateWorkspace(CKrString(), path));
      const bool loaded = workspace->Load(hasWorkspaceList ? &workspaceList : nullptr);
      // A file that could not be read gives no workspace: it must not shadow
      // a real one under a made-up name, and its file stays as it is.
      if (!loaded && workspace->IsSaveBlocked())
      {
        delete workspace;
        continue;
      }
      // An unnamed workspace takes the translated default name, the same one that is looked up
      // below when the profile names no current workspace.
      if (workspace->GetName().isEmpty())
        workspace->SetName(CKrString(tr("Classic Default")));
      if (!AddWorkspace(workspace))
        delete workspace;
    }
  }

  CKrString current;
  profile->GetCurrentWorkspace(current);
  if (current.isEmpty())
    current = CKrString(tr("Classic Default"));
  // The profile's choice comes first, then the first workspace in map order; only with none loaded
  // is a new one created, with no file path yet.
  if (CKrUIWorkspaceImpl* workspace = GetWorkspaceImpl(current))
    SetCurrentWorkspace(workspace);
  else if (!m_workspaces.empty())
    SetCurrentWorkspace(m_workspaces.begin()->second);
  else
  {
    auto* workspace = KrWorkspaceImpl(CreateWorkspace(kClassicDefault, CKrString()));
    AddWorkspace(workspace);
    SetCurrentWorkspace(workspace);
  }
  return true;
}

namespace
{
bool isXmlFile(const QString& path)
{
  return QFileInfo(path).suffix().compare(QLatin1String("xml"), Qt::CaseInsensitive) == 0;
}

bool samePath(const QString& a, const QString& b)
{
  // Canonical paths resolve links and dot segments, so two spellings of one file compare equal. A
  // missing file has an empty canonical path, and the test for that keeps two missing files from
  // counting as the same.
  const QString canonical = QFileInfo(a).canonicalFilePath();
  return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Moves the file to its ".bad" name (an older one goes) when the shipped
// customisation can take its place.
bool setAsideAsBad(const QString& path)
{
  // Nothing is moved when the shipped file is absent or is the unreadable file itself, for then no
  // other copy could take over.
  const QString shipped = CKrUIGroupImpl::ShippedMainFile();
  if (!QFileInfo(shipped).isFile() || samePath(path, shipped))
    return false;
  const QString bad = path + QStringLiteral(".bad");
  // QFile::rename does not overwrite, so an older .bad file would make the move fail.
  QFile::remove(bad);
  if (!QFile::rename(path, bad))
    return false;
  // The rename leaves nothing at path. The result is true only if a file stands there again after
  // CreateBackUp, which tells LoadBaseGroup that a second read is worthwhile.
  CKrUIGroupImpl::CreateBackUp(CKrString(path));
  return QFile::exists(path);
}
} // namespace

void CKrUIImpl::ReportUnreadable(const QString& path, const QString& reason, const QString& outcome)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  // Both values go in by a single arg call, so a %2 inside the path is not mistaken for the second
  // placeholder.
  QString text = tr("The customization file %1 could not be read: %2").arg(QDir::toNativeSeparators(path), reason);
  if (!outcome.isEmpty())
    text += QLatin1Char('\n') + outcome;
  CKrMessageBox box(QMessageBox::Warning, tr("Loading customization file"), text, QMessageBox::Ok,
                    frame ? frame->GetQWidget() : nullptr);
  box.exec();
}

void CKrUIImpl::LoadBaseGroup(CKrProfileImpl* profile, const CKrString& mainFile)
{
  // At most two reads take place: the profile's file, then one replacement. If there is no
  // replacement, or it fails as well, the unread group is still offered as the base group.
  const CKrString applicationList = sharedList("application_overrides");
  const CKrString* list = applicationList.isEmpty() ? nullptr : &applicationList;
  CKrString file = mainFile;
  auto* base = new CKrUIGroupImpl(CKrString(), file);
  bool loaded = base->Load(file, list);
  if (!loaded && !base->GetLoadError().isEmpty())
  {
    // The file is set aside, so that the next start does not meet it again.
    const QString path = mainFile.toQString();
    QString outcome = tr("It is left as it is.");
    CKrString next;
    if (!isXmlFile(path))
    {
      // Emptying the entry and reading it back lets the profile name the file to try next; the
      // unreadable file is not renamed in this case.
      profile->GetSystemFilesImpl()->SetMenuFile(CKrString());
      next = profile->GetSystemFilesImpl()->GetMenuFile();
      outcome = tr("It is no longer the main customization file: %1 is read instead.").arg(next.toQString());
    }
    else if (setAsideAsBad(path))
    {
      next = mainFile;
      outcome = tr("It was kept as %1 and the shipped customization is used.").arg(path + QStringLiteral(".bad"));
    }
    // The report needs the error text held by base, so it has to come before the delete below.
    ReportUnreadable(path, base->GetLoadError(), outcome);
    if (!next.isEmpty() && QFile::exists(next.toQString()))
    {
      delete base;
      file = next;
      base = new CKrUIGroupImpl(CKrString(), file);
      loaded = base->Load(file, list);
      if (!loaded && !base->GetLoadError().isEmpty())
        ReportUnreadable(file.toQString(), base->GetLoadError(), tr("It is left as it is."));
    }
  }
  // An imported main file (a menu source or a CUI) is kept as its derived XML
  // file; the profile names that file from now on, so that the next start
  // reads the group back instead of refusing to import over it.
  if (loaded && base->GetFileName() != file)
    profile->GetSystemFilesImpl()->SetMenuFile(base->GetFileName());
  SetBaseGroup(base);
  if (!AddGroup(base))
  {
    // SetBaseGroup came first, so a group that AddGroup refuses must not stay behind as the base;
    // LoadInterface then skips the partial files.
    m_baseGroup = nullptr;
    delete base;
  }
}

bool CKrUIImpl::LoadResourceFile(const CKrString& path, CKrUIGroup** out)
{
  // The path is tried as given, then through the kernel's file search, then beside the main file:
  // with C:/cad/main.xml as main file, tools/a.xml becomes C:/cad/tools/a.xml. On success the
  // group is kept and out receives it; on failure out stays null and a group already made is
  // freed.
  CKrIncrementalTimerHelper timer(L"CKrUIImpl::LoadResourceFile", true, true, false);
  if (out)
    *out = nullptr;
  CKrProfileImpl* profile = currentProfile();
  const QString mainFile =
      profile ? QDir::toNativeSeparators(profile->GetSystemFilesImpl()->GetMenuFile().toQString()) : QString();
  QString resolved = path.toQString();
  if (!QFile::exists(resolved))
  {
    CKrSystemServices* hub = GetKrSystemServices();
    const CKrString found = hub ? hub->FindFile(path, false, nullptr, 0) : CKrString();
    if (!found.isEmpty() && QFile::exists(found.toQString()))
      resolved = found.toQString();
    else
      resolved = QDir::cleanPath(QFileInfo(mainFile).absolutePath() + QLatin1Char('/') + path.toQString());
  }
  if (!QFile::exists(resolved))
    return false;
  resolved = QDir::toNativeSeparators(resolved);
  auto* group = new CKrUIGroupImpl(CKrString(), path);
  const bool loaded = group->Load(CKrString(resolved));
  // A match in either name or id is enough to refuse the file. It is not taken off the partial
  // list here, unlike a file that cannot be read.
  if (m_baseGroup && (group->GetName() == m_baseGroup->GetName() || group->GetId() == m_baseGroup->GetId()))
  {
    CKrSystemServices* hub = GetKrSystemServices();
    CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
    CKrMessageBox box(QMessageBox::Information, tr("Loading customization file"),
                      tr("Partial customization file cannot be the same as the main customization file"),
                      QMessageBox::Ok, frame ? frame->GetQWidget() : nullptr);
    box.setDefaultButton(QMessageBox::Ok);
    box.exec();
    delete group;
    return false;
  }
  if (!loaded && !group->GetLoadError().isEmpty())
  {
    // A listed file that cannot be read leaves the list.
    const bool listed = m_baseGroup && m_baseGroup->HasPartialFile(path);
    if (listed)
      m_baseGroup->RemovePartialFile(path);
    ReportUnreadable(resolved, group->GetLoadError(),
                     listed ? tr("It was taken off the partial customization files.") : QString());
  }
  if (!loaded || !AddGroup(group))
  {
    delete group;
    return false;
  }
  if (out)
    *out = group;
  // An archive brings its workspaces too.
  if (QFileInfo(resolved).suffix().compare(QLatin1String("cuix"), Qt::CaseInsensitive) == 0)
    GetWorkspaceFromCUIXFile(CKrString(resolved));
  return true;
}

bool CKrUIImpl::SaveXMLFile()
{
  // One failure does not stop the rest: each save call stands left of the &&, so it runs whatever
  // ok holds. If the first of three groups fails, the other two are still written and the result
  // is false. Skipped groups do not count as failures.
  CKrIncrementalTimerHelper timer(L"CKrUIImpl::SaveXMLFile", true, true, false);
  bool ok = true;
  for (auto& entry : m_groups)
  {
    CKrUIGroupImpl* group = entry.second;
    // A run-time group is never saved, nor a file that could not be read.
    if (group->IsRuntimeGroup() || group->IsSaveBlocked() || group->GetSavePath().isEmpty())
      continue;
    ok = group->SaveXML(group->SaveTarget()) && ok;
  }
  for (auto& entry : m_workspaces)
    ok = entry.second->Save() && ok;
  return ok;
}

void CKrUIImpl::DestroyWorkspaces()
{
  // Dropped workspaces are freed here as well, and the current pointer is cleared because it may
  // refer to one of the freed objects.
  for (auto& entry : m_workspaces)
    delete entry.second;
  m_workspaces.clear();
  for (CKrUIWorkspaceImpl* workspace : m_droppedWorkspaces)
    delete workspace;
  m_droppedWorkspaces.clear();
  m_currentWorkspace = nullptr;
}

void CKrUIImpl::ClearInterface()
{
  CKrIncrementalTimerHelper timer(L"CKrUIImpl::ClearInterface", true, true, false);
  delete m_startupWorkspace;
  m_startupWorkspace = nullptr;
  if (m_startupGroup)
  {
    // This group is deleted at once, unlike those in m_groups, so live toolbars made from its
    // items have to be destroyed while the items still exist.
    if (m_liveToolbars)
      for (unsigned i = 0; i < m_startupGroup->GetToolbarsImpl()->GetCount(); ++i)
        m_liveToolbars->Destroy(m_startupGroup->GetToolbarsImpl()->GetItem(i));
    delete m_startupGroup;
    m_startupGroup = nullptr;
  }
  DestroyWorkspaces();
  // Live menus and toolbars may still refer to the items: the groups go with the root.
  for (auto& entry : m_groups)
    m_droppedGroups.push_back(entry.second);
  // Only the map is emptied; the groups are now held by m_droppedGroups. The base group was one of
  // them, so its pointer is reset without a delete.
  m_groups.clear();
  m_baseGroup = nullptr;
  m_menuSections.clear();
  FreeDynamicResources();
}
