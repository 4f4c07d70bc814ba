// Patch files of a workspace: its differences against a base workspace and
// their application to another workspace.
#include "customization/KrUIDifferences.h"
#include "customization/KrUIWorkspaceImpl.h"
#include "customization/KrUIXmlFile.h"

#include <QFile>

#include <algorithm>
#include <map>

namespace
{
typedef CKrUIWorkspaceImpl::Reference Reference;

// Compares with ==, unlike the merge in readReferences, which ignores case explicitly.
bool samePair(const Reference& a, const Reference& b) { return a.first == b.first && a.second == b.second; }

// Patch records keep the UID under "item_id", where workspace files use "uid".
Reference recordPair(const QDomElement& record)
{
  return Reference(KrAttr(record, "group_id"), KrAttr(record, "item_id"));
}

QDomElement pairRecord(QDomElement& element, const char* tag, const Reference& ref)
{
  QDomElement record = KrAppendRecord(element, tag);
  record.setAttribute(QStringLiteral("group_id"), ref.first.toQString());
  record.setAttribute(QStringLiteral("item_id"), ref.second.toQString());
  return record;
}

// A missing or unreadable position reads 0.
int position(const QDomElement& record, const char* name)
{
  return record.attribute(QString::fromLatin1(name)).toInt();
}
} // namespace

// Writes the records that lead from base to changed and tells whether there were any. From [A, B,
// C] to [A, C, D], C is moved to 1, D is added at 2 and B is removed. Places are compared as plain
// indexes, so removing A from [A, B, C] also records B and C as moved, to 0 and 1.
bool CKrUIWorkspaceImpl::CreateCollectionDiff(QDomElement& element, const std::vector<Reference>& changed,
                                              const std::vector<Reference>& base)
{
  // Each match uses up one entry, so surplus repeats count as removed: from [A, A] to [A] one
  // "removed" record is written.
  std::vector<Reference> unmatched(base);
  bool wrote = false;
  for (size_t i = 0; i < changed.size(); ++i)
  {
    auto found = std::find_if(base.begin(), base.end(), [&](const Reference& ref) { return samePair(ref, changed[i]); });
    if (found == base.end())
    {
      pairRecord(element, "added", changed[i]).setAttribute(QStringLiteral("index"), int(i));
      wrote = true;
      continue;
    }
    auto left = std::find_if(unmatched.begin(), unmatched.end(),
                             [&](const Reference& ref) { return samePair(ref, changed[i]); });
    if (left != unmatched.end())
      unmatched.erase(left);
    if (size_t(found - base.begin()) != i)
    {
      pairRecord(element, "moved", changed[i]).setAttribute(QStringLiteral("new_index"), int(i));
      wrote = true;
    }
  }
  for (const Reference& ref : unmatched)
  {
    pairRecord(element, "removed", ref);
    wrote = true;
  }
  return wrote;
}

// Replays the records on a list that may differ from the base. With the example of
// CreateCollectionDiff, [A, B, C] first loses B, then C is set at 1 and D at 2, giving [A, C, D].
void CKrUIWorkspaceImpl::ApplyCollectionDiff(const QDomElement& element, std::vector<Reference>& refs)
{
  auto find = [&refs](const Reference& ref) {
    return std::find_if(refs.begin(), refs.end(), [&](const Reference& held) { return samePair(held, ref); });
  };
  // Removals come first because the recorded indexes refer to the final list, which no longer has
  // these entries.
  for (const QDomElement& record : KrDiffRecords(element, "removed"))
  {
    auto held = find(recordPair(record));
    if (held != refs.end())
      refs.erase(held);
  }
  // The map orders the insertions by position, so lower places are filled first and later
  // insertions do not shift them.
  std::map<int, Reference> insertions;
  for (const QDomElement& record : KrDiffRecords(element, "added"))
    insertions[position(record, "index")] = recordPair(record);
  for (const QDomElement& record : KrDiffRecords(element, "moved"))
  {
    const Reference ref = recordPair(record);
    // A move applies only to a reference the target still holds; it does not bring back one that
    // is gone.
    if (find(ref) != refs.end())
      insertions[position(record, "new_index")] = ref;
  }
  for (const auto& insertion : insertions)
  {
    // Taking the held entry out first keeps a moved reference, or an added one already present,
    // from appearing twice.
    auto held = find(insertion.second);
    if (held != refs.end())
      refs.erase(held);
    // A place beyond the end appends: a reference the user added or moved
    // is not lost because the target's list is shorter than the base's.
    if (insertion.first >= 0)
      refs.insert(refs.begin() + std::min(size_t(insertion.first), refs.size()), insertion.second);
  }
}

// Records only what differs from base, which must not be null. The reference lists are compared,
// so changes made in the menu and toolbar collections count only once Save has rebuilt the lists.
// Without differences the file holds just the empty root element.
void CKrUIWorkspaceImpl::CreatePatchFile(CKrUIWorkspaceImpl* base, const CKrString& path)
{
  QDomDocument document = KrNewXmlDocument(false);
  QDomElement root = document.createElement(QStringLiteral("ovverides"));
  document.appendChild(root);
  if (!(m_name == base->m_name))
    root.setAttribute(QStringLiteral("name"), m_name.toQString());
  if (!(m_description == base->m_description))
    root.setAttribute(QStringLiteral("description"), m_description.toQString());
  if (m_statusBarVisible != base->m_statusBarVisible)
    root.setAttribute(QStringLiteral("status_bar"), m_statusBarVisible ? 1 : 0);

  QDomElement windows = document.createElement(QStringLiteral("windows"));
  if (m_dockableWindows.CreateDiff(windows, &base->m_dockableWindows))
    root.appendChild(windows);
  QDomElement menus = document.createElement(QStringLiteral("menus"));
  if (CreateCollectionDiff(menus, m_menuRefs, base->m_menuRefs))
    root.appendChild(menus);
  QDomElement toolbars = document.createElement(QStringLiteral("toolbars"));
  if (CreateCollectionDiff(toolbars, m_toolbarRefs, base->m_toolbarRefs))
    root.appendChild(toolbars);

  // With the old file gone first, a failed write leaves no earlier patch behind at this path.
  QFile::remove(path.toQString());
  KrWriteXmlFile(path.toQString(), document);
}

// Changes only the references and records; the collections follow at the next Resolve. That has to
// come before Save, which would otherwise rebuild the references from the old collections. An
// unreadable patch changes nothing.
void CKrUIWorkspaceImpl::ApplyPatchFile(const CKrString& path)
{
  QDomDocument document;
  if (!KrReadPatchFile(path.toQString(), document))
    return;
  const QDomElement root = document.documentElement();
  // Presence decides, not content: an empty attribute clears the value, an absent one leaves it as
  // it is.
  if (root.hasAttribute(QStringLiteral("name")))
    m_name = KrAttr(root, "name");
  if (root.hasAttribute(QStringLiteral("description")))
    m_description = KrAttr(root, "description");
  if (root.hasAttribute(QStringLiteral("status_bar")))
    SetStatusBarVisible(position(root, "status_bar") != 0);
  auto first = [&root](const char* tag) {
    return root.elementsByTagName(QString::fromLatin1(tag)).at(0).toElement();
  };
  m_dockableWindows.ApplyDiff(first("windows"));
  ApplyCollectionDiff(first("menus"), m_menuRefs);
  ApplyCollectionDiff(first("toolbars"), m_toolbarRefs);
}
