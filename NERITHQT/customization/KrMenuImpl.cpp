/*
 * Rebuilds a Qt menu from the children of one menu item at each showing, so a change to the item
 * tree appears the next time the menu opens. The aboutToShow signal leads to Fill, which drops the
 * earlier entries and then has each visible child add itself. Hovering, hiding and mouse moves
 * touch only the status bar. The kMenuEntryProperty mark ties filling to clearing: a marked action
 * is deleted, an unmarked one is only taken out of the menu.
 */
#include "customization/KrMenuImpl.h"

#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIMenuItemImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>

namespace
{
CKrHostAppServices* host()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

void setStatusText(const QString& text)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (CKrStatusBar* bar = frame ? frame->GetStatusBar() : nullptr)
    bar->SetText(CKrString(text), true);
}

bool isContextKind(CKrUI::_MenuType type)
{
  return type == CKrUI::kMenuDefault || type == CKrUI::kMenuEditDefault || type == CKrUI::kMenuCommandDefault ||
         type == CKrUI::kMenuCommandContext;
}

// The window-arrangement entries that DEBUGMODE 0x400000 hides.
bool isArrangeEntry(const CKrUIMenuItemImpl* item)
{
  const CKrUIItemDefinitionImpl* definition = item->GetDefinitionImpl();
  if (!definition)
    return false;
  const CKrString id = definition->GetId();
  return id.equalNoCase(L"ID_WINDOWS_CASCADE") || id.equalNoCase(L"ID_WINDOWS_TILE_HORZ") ||
         id.equalNoCase(L"ID_WINDOWS_TILE_VERT");
}
} // namespace

CKrMenuImpl::CKrMenuImpl(CKrUIMenuItemImpl* item, QWidget* parent, bool owning)
    : CKrMenu(item ? item->GetName().toQString() : QString(), parent), m_owning(owning), m_item(item)
{
  connect(this, &QMenu::aboutToShow, this, &CKrMenuImpl::OnShow);
  connect(this, &QMenu::aboutToHide, this, &CKrMenuImpl::OnHide);
  connect(this, &QMenu::hovered, this, &CKrMenuImpl::OnHover);
}

CKrMenuImpl::~CKrMenuImpl()
{
  ClearEntries(false);
  if (!m_owning || !m_item)
    return;
  CKrUIMenuItemImpl* item = m_item;
  // The member is cleared first, so GetMenuItem and GetType no longer reach the item while it is
  // being destroyed.
  m_item = nullptr;
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyMenuItem(item);
  else
    delete item;
}

CKrUI::_MenuType CKrMenuImpl::GetType() const { return m_item ? m_item->GetType() : CKrUI::kMenuPlain; }

void CKrMenuImpl::ClearEntries(bool later)
{
  // The actions() call returns a list of its own, so removing actions inside the loop does not
  // disturb the iteration.
  for (QAction* action : actions())
  {
    removeAction(action);
    // Actions that others own (a palette's show-or-hide action) stay.
    if (!action->property(kMenuEntryProperty).toBool())
      continue;
    // Deferred deletion keeps the action valid until control is back in the event loop; the
    // destructor asks for immediate deletion instead.
    later ? action->deleteLater() : delete action;
  }
}

void CKrMenuImpl::Fill()
{
  // Sub-menus of an earlier showing are children of this menu and go with their entries.
  for (QAction* action : actions())
    if (auto* sub = qobject_cast<CKrMenuImpl*>(action->menu()))
      sub->deleteLater();
  ClearEntries(true);
  if (!m_item)
    return;
  CKrHostAppServices* variables = host();
  const CKrUI::_MenuType type = m_item->GetType();
  // Any of the low three bits turns the recent input on: a mode of 2 does, a mode of 8 does not,
  // since 8 & 7 is 0.
  bool recentInput = isContextKind(type) && variables && (variables->getINPUTHISTORYMODE() & 7) != 0;
  const QString recentTitle = QCoreApplication::translate("CKrUIMenuItemImpl", "Recent Input");
  // Fired before the children are read, so what a handler changes in the item already counts for
  // this showing.
  if (CKrUIImpl* root = KrUIRoot())
    root->Fire_OnSubMenuAboutToShow(m_item);

  const bool hideArrange = variables && (variables->getDEBUGMODE() & 0x400000) != 0;
  CKrUIMenuItemCollectionImpl* children = m_item->GetChildrenImpl();
  for (unsigned i = 0; i < children->GetCount(); ++i)
  {
    CKrUIMenuItemImpl* child = children->GetItemImpl(i);
    if ((hideArrange && isArrangeEntry(child)) || child->IsObsolete())
      continue;
    // The recent input goes in once, ahead of the first separator that is not skipped: A, B,
    // separator, C becomes A, B, recent input, separator, C. Without such a separator the flag
    // stays set and the entry is added after the loop.
    if (recentInput && child->IsSeparator())
    {
      CKrUIMenuItemImpl::AddRecentInput(recentTitle, this);
      recentInput = false;
    }
    child->CreateSubMenu(this);
  }
  if (recentInput)
    CKrUIMenuItemImpl::AddRecentInput(recentTitle, this);

  if (type == CKrUI::kMenuCommandContext || type == CKrUI::kMenuCommandDefault)
  {
    CKrDocument* document = ACTIVE_DOCUMENT();
    CKrCommandContext* commands = document ? document->GetKrCommandContext() : nullptr;
    const bool busy = document && (document->IsInsideCommand() || (commands && commands->IsLISPActive()));
    // Either bit is enough: a value of 11 (8 + 2 + 1) passes, a value of 3 does not.
    if (busy && variables && (variables->getSHORTCUTMENU() & (8 | 4)) != 0)
    {
      addSeparator()->setProperty(kMenuEntryProperty, true);
      QList<QAction*> keywords;
      CKrUIImpl::AddKeywords(keywords, false);
      for (QAction* action : keywords)
      {
        // The menu takes over the keyword actions as parent and marks them, so that the next
        // ClearEntries deletes them with the other entries.
        action->setParent(this);
        action->setProperty(kMenuEntryProperty, true);
        addAction(action);
      }
    }
  }
  if (m_item->GetUID() == L"ID_MnHelp")
  {
    m_helpMenuTitle = m_item->GetName().toQString();
    QTimer::singleShot(1, this, &CKrMenuImpl::setHelpMenu);
  }
}

// The native help menu exists only on macOS; elsewhere the help menu is the
// menu bar's own entry and nothing more is to be done.
void CKrMenuImpl::setHelpMenu() {}

void CKrMenuImpl::OnHide() { setStatusText(QString()); }

void CKrMenuImpl::OnHover(QAction* action)
{
  if (action)
    setStatusText(action->statusTip());
}

void CKrMenuImpl::mouseMoveEvent(QMouseEvent* event)
{
  // Over a gap or a separator the tip of the entry hovered before would otherwise stay in the
  // status bar.
  QAction* under = actionAt(event->localPos().toPoint());
  if (!under || under->isSeparator())
    setStatusText(QString());
  QMenu::mouseMoveEvent(event);
}
