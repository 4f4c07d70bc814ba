/*
 * Lets the user open, remove or clear entries of the fixed profile's recent-file list from a menu.
 * KrAttachRecentFileContextMenus puts an event filter on the menu; a right click on a recent-file
 * entry makes the filter run a context menu and afterwards drop the entries whose paths left the
 * list. Removals change the list at once, so the filter sees their result, while opening is queued
 * through a shared relay object and happens later. KrFixedRecentFiles may return null, so every
 * use of the list tests it.
 */
#include "customization/KrUIRecentFileMenus.h"

#include "customization/KrUIMenuActions.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrSystemServices.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QPointer>

#include <algorithm>

CKrRecentFileContextMenuDummy* CKrRecentFileContextMenu::s_menuDummy = nullptr;

CKrRecentFiles* KrFixedRecentFiles()
{
  // Each link from the hub to the fixed profile may be missing, and the first null one makes the
  // whole result null.
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* fixed = profiles ? profiles->ProfileGetFixed() : nullptr;
  return fixed ? fixed->GetRecentFiles() : nullptr;
}

CKrRecentFilesClearAction::CKrRecentFilesClearAction(QObject* parent)
    : QAction(QCoreApplication::translate("CKrRecentFilesClearAction", "C&lear recent document list"), parent)
{
  setToolTip(QCoreApplication::translate("CKrRecentFilesClearAction", "Empty the recent document list"));
  connect(this, &QAction::triggered, this, &CKrRecentFilesClearAction::OnTriggered);
}

void CKrRecentFilesClearAction::OnTriggered(bool)
{
  if (CKrRecentFiles* recent = KrFixedRecentFiles())
    recent->Clear();
}

CKrRecentFileContextMenuDummy::CKrRecentFileContextMenuDummy()
{
  // A queued connection posts the call with a copy of its arguments even within one thread, so the
  // emitter returns first and the context menu can close before the slot runs.
  connect(this, &CKrRecentFileContextMenuDummy::g_OpenRecentFileSignal, this,
          &CKrRecentFileContextMenuDummy::g_OpenRecentFile, Qt::QueuedConnection);
  connect(this, &CKrRecentFileContextMenuDummy::g_RemoveRecentFileSignal, this,
          &CKrRecentFileContextMenuDummy::g_RemoveRecentFile, Qt::QueuedConnection);
  connect(this, &CKrRecentFileContextMenuDummy::g_RemoveAllRecentSignal, this,
          &CKrRecentFileContextMenuDummy::g_RemoveAllRecent, Qt::QueuedConnection);
}

void CKrRecentFileContextMenuDummy::g_OpenRecentFile(QString path) { CKrRecentFileContextMenu::s_OpenRecent(CKrString(path)); }

void CKrRecentFileContextMenuDummy::g_RemoveRecentFile(QString path)
{
  if (CKrRecentFiles* recent = KrFixedRecentFiles())
    recent->Remove(CKrString(path));
}

void CKrRecentFileContextMenuDummy::g_RemoveAllRecent()
{
  if (CKrRecentFiles* recent = KrFixedRecentFiles())
    recent->Clear();
}

CKrRecentFileContextMenu::CKrRecentFileContextMenu(QWidget* parent, int index, const CKrString& path)
    : QMenu(parent), m_path(path), m_index(index)
{
  // The first context menu creates the relay. It gets no parent, so it outlives the menu whose
  // pick it carries.
  if (!s_menuDummy)
    s_menuDummy = new CKrRecentFileContextMenuDummy;
  // Fixes the translation context, so the lookup does not depend on where the call is made.
  auto tr = [](const char* text) { return QCoreApplication::translate("CKrRecentFileContextMenu", text); };
  QAction* open = addAction(tr("&Open"));
  QAction* remove = addAction(tr("&Remove from list"));
  addSeparator();
  QAction* all = addAction(tr("&Remove all"));
  open->setData(index);
  remove->setData(index);
  // Each action triggers a signal of this class, and the connections further down lead that signal
  // to the slot that does the work; outside code can listen to the same signals.
  connect(open, &QAction::triggered, this, &CKrRecentFileContextMenu::OpenRecentFileClicked);
  connect(remove, &QAction::triggered, this, &CKrRecentFileContextMenu::RemoveRecentFileClicked);
  connect(all, &QAction::triggered, this, &CKrRecentFileContextMenu::RemoveAllRecentClicked);
  connect(this, &CKrRecentFileContextMenu::OpenRecentFileClicked, this, &CKrRecentFileContextMenu::OpenRecentFile);
  connect(this, &CKrRecentFileContextMenu::RemoveRecentFileClicked, this, &CKrRecentFileContextMenu::RemoveRecentFile);
  connect(this, &CKrRecentFileContextMenu::RemoveAllRecentClicked, this, &CKrRecentFileContextMenu::RemoveAllRecent);
}

void CKrRecentFileContextMenu::s_OpenRecent(int index)
{
  CKrRecentFiles* recent = KrFixedRecentFiles();
  // The names are held in a local vector, so the path passed on stays valid even if opening the
  // file changes the list.
  const std::vector<CKrString> files = recent ? recent->GetFileNames() : std::vector<CKrString>();
  // With three files the indices 0 to 2 open something; 3 and -1 do nothing.
  if (index >= 0 && size_t(index) < files.size())
    s_OpenRecent(files[size_t(index)]);
}

void CKrRecentFileContextMenu::s_OpenRecent(const CKrString& path) { CKrRecentFileOpenAction::Open(path); }

void CKrRecentFileContextMenu::OpenRecentFile(bool)
{
  // By path: the list may change before the queued open runs.
  emit s_menuDummy->g_OpenRecentFileSignal(m_path.toQString());
}

void CKrRecentFileContextMenu::RemoveRecentFile(bool)
{
  // Called directly and not through the relay, because the filter compares its entries with the
  // list as soon as the context menu returns; a queued removal would come too late for that.
  if (CKrRecentFiles* recent = KrFixedRecentFiles())
    recent->Remove(m_path);
}

void CKrRecentFileContextMenu::RemoveAllRecent(bool)
{
  if (CKrRecentFiles* recent = KrFixedRecentFiles())
    recent->Clear();
}

namespace
{
class CKrRecentFileMenuFilter : public QObject
{
public:
  // The menu is also the filter's parent, so the filter is deleted with it.
  explicit CKrRecentFileMenuFilter(QMenu* menu) : QObject(menu), m_menu(menu) {}

protected:
  bool eventFilter(QObject* watched, QEvent* event) override
  {
    if (watched != m_menu || event->type() != QEvent::ContextMenu)
      return false;
    auto* at = static_cast<QContextMenuEvent*>(event);
    // A click on a separator, on empty space or on another kind of action gives null here, and the
    // event goes on to its normal handling.
    auto* entry = dynamic_cast<CKrRecentFileOpenAction*>(m_menu->actionAt(at->pos()));
    if (!entry)
      return false;
    showFor(entry, at->globalPos());
    return true;
  }

private:
  void showFor(CKrRecentFileOpenAction* entry, const QPoint& where)
  {
    // Counts only the recent-file entries before the clicked one. In a menu of file A, a
    // separator, file B and file C, a click on C gives 2, not 3.
    int index = 0;
    for (QAction* action : m_menu->actions())
      if (action == entry)
        break;
      else if (dynamic_cast<CKrRecentFileOpenAction*>(action))
        ++index;
    QPointer<QMenu> menu(m_menu);
    CKrRecentFileContextMenu context(m_menu, index, entry->GetPath());
    context.exec(where);
    if (!menu)
      return;
    // The entries no longer in the list leave the open menu.
    CKrRecentFiles* recent = KrFixedRecentFiles();
    // After all files were removed, or without a list, this is empty and every recent-file entry
    // leaves the menu; actions of other kinds stay.
    const std::vector<CKrString> files = recent ? recent->GetFileNames() : std::vector<CKrString>();
    // The loop runs over the list that actions() returned by value, so removing an action from the
    // menu does not disturb it.
    for (QAction* action : menu->actions())
      if (auto* file = dynamic_cast<CKrRecentFileOpenAction*>(action))
        if (std::find(files.begin(), files.end(), file->GetPath()) == files.end())
          menu->removeAction(file);
  }

  QMenu* m_menu;
};
} // namespace

void KrAttachRecentFileContextMenus(QMenu* menu)
{
  static const char kAttached[] = "recentFileContextMenus";
  // The property marks a menu that already has its filter. A second call changes nothing;
  // otherwise one right click would pass through two filters.
  if (!menu || menu->property(kAttached).toBool())
    return;
  menu->setProperty(kAttached, true);
  menu->installEventFilter(new CKrRecentFileMenuFilter(menu));
}
