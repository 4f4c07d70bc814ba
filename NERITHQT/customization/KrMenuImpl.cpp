#include "customization/KrMenuImpl.h"

#include "customization/KrUIImpl.h"
#include "customization/KrUIMenuItemImpl.h"

CKrMenuImpl::CKrMenuImpl(CKrUIMenuItemImpl* item, QWidget* parent) : CKrMenu(parent), m_item(item)
{
  connect(this, &QMenu::aboutToShow, this, &CKrMenuImpl::OnAboutToShow);
}

CKrMenuImpl::~CKrMenuImpl() { ClearEntries(false); }

void CKrMenuImpl::ClearEntries(bool later)
{
  for (QAction* action : actions())
  {
    removeAction(action);
    // Actions that others own (a palette's show-or-hide action) stay.
    if (!action->property(kMenuEntryProperty).toBool())
      continue;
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
  if (CKrUIImpl* root = KrUIRoot())
    root->Fire_OnSubMenuAboutToShow(m_item);
  CKrUIMenuItemCollectionImpl* children = m_item->GetChildrenImpl();
  for (unsigned i = 0; i < children->GetCount(); ++i)
    children->GetItemImpl(i)->CreateSubMenu(this);
}
