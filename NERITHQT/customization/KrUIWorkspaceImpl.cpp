/*
 * Reads, writes and backs up a workspace whose menus and toolbars exist twice: as reference lists
 * of group id and UID, the form kept in the file, and as collections of pointers to items that the
 * groups own. Load reads the file, merges patch files into the references and ends with Resolve,
 * which fills the collections from them. Save goes the other way: Rebuild derives the references
 * from the collections, and only then is the document built. Resolve finds items only in groups
 * already loaded below KrUIRoot(), so these have to be there first.
 */
#include "customization/KrUIWorkspaceImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIXmlFile.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrUtils.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Null for a null pointer and for a workspace of another implementation, so callers have to test
// the result.
CKrUIWorkspaceImpl* KrWorkspaceImpl(CKrUIWorkspace* workspace) { return dynamic_cast<CKrUIWorkspaceImpl*>(workspace); }

namespace
{
// Searches all depths, not just direct children, and gives a null element when the tag is absent.
// LoadXML relies on the depth, because BuildDocument puts the record one level below the root
// element.
QDomElement firstBelow(const QDomElement& element, const char* tag)
{
  return element.elementsByTagName(QString::fromLatin1(tag)).at(0).toElement();
}

// Without merge the list is replaced and repeats in the file are kept. With merge a reference is
// appended only if no held one equals it in both parts, case ignored: with ("Main", "ID1") held,
// ("main", "id1") adds nothing, while ("Main", "ID2") goes to the end.
void readReferences(const QDomElement& root, const char* tag, std::vector<CKrUIWorkspaceImpl::Reference>& refs,
                    bool merge)
{
  if (!merge)
    refs.clear();
  const QString name = QString::fromLatin1(tag);
  for (QDomElement element = root.firstChildElement(name); !element.isNull(); element = element.nextSiblingElement(name))
  {
    CKrUIWorkspaceImpl::Reference ref(KrAttr(element, "group_id"), KrAttr(element, "uid"));
    bool known = false;
    if (merge)
      for (const auto& held : refs)
        known = known || (held.first.equalNoCase(ref.first) && held.second.equalNoCase(ref.second));
    if (!known)
      refs.push_back(ref);
  }
}

// The section element is written even for an empty list.
void writeReferences(QDomDocument& document, QDomElement& record, const char* section, const char* tag,
                     const std::vector<CKrUIWorkspaceImpl::Reference>& refs)
{
  QDomElement element = document.createElement(QString::fromLatin1(section));
  record.appendChild(element);
  for (const auto& ref : refs)
  {
    QDomElement one = document.createElement(QString::fromLatin1(tag));
    one.setAttribute(QStringLiteral("group_id"), ref.first.toQString());
    one.setAttribute(QStringLiteral("uid"), ref.second.toQString());
    element.appendChild(one);
  }
}
} // namespace

CKrUIWorkspaceImpl::CKrUIWorkspaceImpl()
{
  // The collections only borrow items from the groups, so neither is tied to an owner group.
  m_menus.SetOwnerGroup(nullptr);
  m_menus.SetIsGroupMember(false);
  m_toolbars.SetOwnerGroup(nullptr);
  m_toolbars.SetIsGroupMember(false);
}

CKrUIWorkspaceImpl::CKrUIWorkspaceImpl(const CKrString& name, const CKrString& fileName) : CKrUIWorkspaceImpl()
{
  m_name = name;
  m_fileName = fileName;
}

CKrUIWorkspaceImpl::~CKrUIWorkspaceImpl()
{
  // The items belong to their groups.
  m_menus.Clear(false);
  m_toolbars.Clear(false);
}

// Synchronizes before handing the collection out; GetDockableWindowsImpl gives the same collection
// without that step.
CKrUIDockableWindowCollection* CKrUIWorkspaceImpl::GetDockableWindows()
{
  m_dockableWindows.Synchronize();
  return &m_dockableWindows;
}

// Fills the references and records but not m_menus and m_toolbars, which stay as they were until
// Resolve runs. The group argument is not used.
bool CKrUIWorkspaceImpl::LoadXML(const QDomElement& element, CKrUIGroupImpl*, bool merge)
{
  m_name = CKrString(firstBelow(element, "name").attribute(QStringLiteral("workspace_name")));
  m_description = CKrString(firstBelow(element, "description").attribute(QStringLiteral("description")));
  const QDomElement status = firstBelow(element, "status_bar_visible");
  // A missing attribute means visible. A present one is read as a number, so "0" hides the bar,
  // and so does text that is not a number, because toInt then gives 0.
  SetStatusBarVisible(!status.hasAttribute(QStringLiteral("status_bar_visible")) ||
                      status.attribute(QStringLiteral("status_bar_visible")).toInt() != 0);
  readReferences(firstBelow(element, "root_menu_items"), "menu", m_menuRefs, merge);
  readReferences(firstBelow(element, "root_toolbar_items"), "toolbar", m_toolbarRefs, merge);
  m_dockableWindows.LoadXML(firstBelow(element, "dockable_windows"), merge);
  if (!m_fileName.isEmpty())
  {
    const QFileInfo info(m_fileName.toQString());
    // Only the last suffix is dropped: "/w/My.Space.xml" gives "/w/My.Space.bak" and
    // "/w/My.Space.original". Each is created only while it does not exist, so later loads leave
    // an earlier backup alone.
    const QString stem = info.absolutePath() + QLatin1Char('/') + info.completeBaseName();
    for (const char* suffix : {".bak", ".original"})
    {
      const QString backup = stem + QLatin1String(suffix);
      if (!QFile::exists(backup))
        CreateBackUp(CKrString(backup));
    }
  }
  return true;
}

// The path becomes the workspace's own file name before the read, so it stays set even when
// reading fails, and a later Save writes there.
bool CKrUIWorkspaceImpl::LoadXML(const CKrString& path, bool merge)
{
  m_fileName = path;
  QDomDocument document;
  if (!KrReadXmlFile(path.toQString(), document))
    return false;
  return LoadXML(document.documentElement(), nullptr, merge);
}

bool CKrUIWorkspaceImpl::Load(const CKrString* overrideList)
{
  const QString path = m_fileName.toQString();
  QDomDocument document;
  // A missing file fails without blocking Save, which can therefore still create it.
  if (!QFile::exists(path))
    return false;
  if (!KrReadXmlFile(path, document))
  {
    // Kept as it is: an unreadable file is never written over.
    m_saveBlocked = true;
    return false;
  }
  // This runs before any patch is merged, so backups made here by way of SaveXML hold the file's
  // own content without the patches.
  LoadXML(document.documentElement(), nullptr, false);
  if (overrideList)
  {
    CKrString version;
    if (CKrSystemServices* hub = GetKrSystemServices())
      if (CKrProfileManager* profiles = hub->GetKrProfileManager())
        version = profiles->GetUserVersion();
    // The list is computed once, with the name read from the main file; a name that a patch sets
    // does not change which patches follow.
    for (const CKrString& file : Get3PPatchFiles(*overrideList, version, m_name))
    {
      if (!QFile::exists(file.toQString()))
        continue;
      QDomDocument patch;
      if (!KrReadXmlFile(file.toQString(), patch))
        return false;
      LoadXML(patch.documentElement(), nullptr, true);
    }
  }
  Resolve();
  return true;
}

// Refills both collections in reference order. A reference whose group or item is not found is
// passed over here but stays in its list. Clear(false) drops the pointers without deleting the
// groups' items.
void CKrUIWorkspaceImpl::Resolve()
{
  CKrUIImpl* root = KrUIRoot();
  m_menus.Clear(false);
  m_toolbars.Clear(false);
  if (!root)
    return;
  for (const Reference& ref : m_menuRefs)
    if (CKrUIGroupImpl* group = root->GetGroupImplById(ref.first))
      if (CKrUIMenuItemImpl* item = group->GetMenusImpl()->FindByUID(ref.second))
        m_menus.Add(item);
  for (const Reference& ref : m_toolbarRefs)
    if (CKrUIGroupImpl* group = root->GetGroupImplById(ref.first))
      if (CKrUIToolbarItemImpl* item = group->GetToolbarsImpl()->FindByUID(ref.second))
        m_toolbars.Add(item);
}

// Turns a collection back into references, looking up the group that holds each item. An item
// found in no group is left out, and so is an old reference to a loaded group whose item is no
// longer in the collection. Without a root the references stay unchanged.
void CKrUIWorkspaceImpl::Rebuild(std::vector<Reference>& refs, bool menus)
{
  CKrUIImpl* root = KrUIRoot();
  if (!root)
    return;
  std::vector<Reference> rebuilt;
  const unsigned count = menus ? m_menus.GetCount() : m_toolbars.GetCount();
  for (unsigned i = 0; i < count; ++i)
  {
    const void* item = menus ? static_cast<const void*>(m_menus.GetItemImpl(i))
                             : static_cast<const void*>(m_toolbars.GetItemImpl(i));
    const CKrString uid = menus ? m_menus.GetItemImpl(i)->GetUID() : m_toolbars.GetItemImpl(i)->GetUID();
    for (auto& entry : root->Groups())
    {
      CKrUIGroupImpl* group = entry.second;
      const void* held = menus ? static_cast<const void*>(group->GetMenusImpl()->FindByUID(uid))
                               : static_cast<const void*>(group->GetToolbarsImpl()->FindByUID(uid));
      // Compares the item itself, not only its UID, because another group may hold a different
      // item with the same UID.
      if (held == item)
      {
        rebuilt.emplace_back(group->GetId(), uid);
        break;
      }
    }
  }
  // A reference to a group that is not loaded now (a partial file missing
  // for the moment) keeps its place, so that it resolves again later.
  for (size_t i = 0; i < refs.size(); ++i)
    if (!root->GetGroupImplById(refs[i].first))
      rebuilt.insert(rebuilt.begin() + std::min(i, rebuilt.size()), refs[i]);
  refs.swap(rebuilt);
}

QDomDocument CKrUIWorkspaceImpl::BuildDocument(bool withWarning) const
{
  QDomDocument document = KrNewXmlDocument(withWarning);
  QDomElement root = document.createElement(QStringLiteral("workspace"));
  document.appendChild(root);
  SaveXML(root, nullptr);
  return document;
}

// Writes the reference lists, not the collections, so changes to the collections appear only after
// Rebuild, which Save calls.
bool CKrUIWorkspaceImpl::SaveXML(QDomElement& parent, CKrUIGroupImpl*) const
{
  QDomDocument document = parent.ownerDocument();
  QDomElement record = document.createElement(QStringLiteral("workspace"));
  parent.appendChild(record);
  QDomElement name = document.createElement(QStringLiteral("name"));
  name.setAttribute(QStringLiteral("workspace_name"), m_name.toQString());
  record.appendChild(name);
  QDomElement description = document.createElement(QStringLiteral("description"));
  description.setAttribute(QStringLiteral("description"), m_description.toQString());
  record.appendChild(description);
  QDomElement status = document.createElement(QStringLiteral("status_bar_visible"));
  status.setAttribute(QStringLiteral("status_bar_visible"), m_statusBarVisible ? 1 : 0);
  record.appendChild(status);
  record.appendChild(document.createElement(QStringLiteral("groups")));
  writeReferences(document, record, "root_menu_items", "menu", m_menuRefs);
  writeReferences(document, record, "root_toolbar_items", "toolbar", m_toolbarRefs);
  QDomElement windows = document.createElement(QStringLiteral("dockable_windows"));
  record.appendChild(windows);
  m_dockableWindows.SaveXML(windows);
  return true;
}

bool CKrUIWorkspaceImpl::SaveXML(const CKrString& path) const
{
  return KrWriteXmlFile(path.toQString(), BuildDocument(false));
}

bool CKrUIWorkspaceImpl::Save()
{
  // Returns true here as well, so success does not tell that a file was written.
  if (m_fileName.isEmpty() || m_saveBlocked)
    return true;
  Rebuild(m_menuRefs, true);
  Rebuild(m_toolbarRefs, false);
  return KrWriteXmlFile(m_fileName.toQString(), BuildDocument(true));
}

// Prefers the default file of the same name, case ignored, from the application's folder, and
// writes the current state only when there is none.
void CKrUIWorkspaceImpl::CreateBackUp(const CKrString& path) const
{
  const QString fileName = QFileInfo(QDir::toNativeSeparators(m_fileName.toQString())).fileName();
  const QString shipped =
      QDir::cleanPath(CKrUtils::applicationDirPath().toQString() + QStringLiteral("/../Default Files/Workspace/"));
  QDir folder(shipped);
  if (folder.exists())
    for (const QFileInfo& file : folder.entryInfoList({QStringLiteral("*.xml")}, QDir::Files, QDir::Unsorted))
      if (file.fileName().compare(fileName, Qt::CaseInsensitive) == 0)
      {
        // The copy takes over the source's permissions, which may be read-only, so write access
        // for the owner is added.
        if (QFile::copy(file.filePath(), path.toQString()))
          QFile::setPermissions(path.toQString(), QFile::permissions(path.toQString()) | QFile::WriteOwner |
                                                       QFile::WriteUser);
        return;
      }
  SaveXML(path);
}

void CKrUIWorkspaceImpl::DeleteWorkspaceFile()
{
  if (!m_fileName.isEmpty() && QFile::exists(m_fileName.toQString()))
    QFile::remove(m_fileName.toQString());
}

// Gives the existing files in list order. A "*" matches every build or every workspace name, other
// values match without regard to case, and a workspace entry without a name is skipped. A file
// listed under both "*" and the exact build is returned twice; merging it again adds no second
// reference.
std::vector<CKrString> CKrUIWorkspaceImpl::Get3PPatchFiles(const CKrString& listPath, const CKrString& version,
                                                         const CKrString& workspaceName)
{
  std::vector<CKrString> files;
  QDomDocument document;
  if (!QFile::exists(listPath.toQString()) || !KrReadXmlFile(listPath.toQString(), document))
    return files;
  const QDomElement root = document.elementsByTagName(QStringLiteral("workspaceoverrides")).at(0).toElement();
  const QDomNodeList versions = root.elementsByTagName(QStringLiteral("version"));
  for (int v = 0; v < versions.count(); ++v)
  {
    const QString build = versions.at(v).toElement().attribute(QStringLiteral("build"));
    if (build != QLatin1String("*") && build.compare(version.toQString(), Qt::CaseInsensitive) != 0)
      continue;
    for (QDomElement workspace = versions.at(v).firstChildElement(QStringLiteral("workspace")); !workspace.isNull();
         workspace = workspace.nextSiblingElement(QStringLiteral("workspace")))
    {
      const QString name = workspace.attribute(QStringLiteral("name"));
      if (name.isEmpty() || (name != QLatin1String("*") && name.compare(workspaceName.toQString(), Qt::CaseInsensitive) != 0))
        continue;
      for (QDomElement setting = workspace.firstChildElement(QStringLiteral("setting")); !setting.isNull();
           setting = setting.nextSiblingElement(QStringLiteral("setting")))
      {
        if (setting.attribute(QStringLiteral("type")).compare(QLatin1String("QString"), Qt::CaseInsensitive) != 0)
          continue;
        const QString value = QDir::toNativeSeparators(setting.attribute(QStringLiteral("value")));
        if (!value.isEmpty() && QFile::exists(value))
          files.emplace_back(value);
      }
    }
  }
  return files;
}
