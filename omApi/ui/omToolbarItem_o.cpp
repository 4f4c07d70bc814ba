/*
 * Serves toolbars and the items on them with one wrapper class, whose behaviour turns on whether
 * the host item has a parent or children. The host item holds name, command and saved place, while
 * a Qt toolbar bound through SetQToolBar supplies the buttons and the real position. An event
 * filter on that toolbar copies its place into the host item, and SaveOmToolbarPosition writes it
 * from there to XML. Wrappers are found by host item through omUiHost, and changes end in a
 * refresh unless the UI is blocked.
 */
#include "omToolbarItem_o.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <QAction>
#include <QCoreApplication>
#include <QDomElement>
#include <QEvent>
#include <QMainWindow>

#include "omUIUtility.h"

namespace
{
CKrMainFrame::CKrToolBars* hostToolBars()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub != nullptr ? hub->GetMainFrame() : nullptr;
  return frame != nullptr ? frame->GetToolBars() : nullptr;
}

void refreshUi()
{
  CKrUI* ui = omUiHost::ui();
  if (ui != nullptr && !omUiHost::GetIsUIBlocked())
    ui->Update(false);
}

QString number(int value) { return QString::number(value); }
}

// Hears of the moves of a bound toolbar widget.
class omToolbarWatcher : public QObject
{
public:
  explicit omToolbarWatcher(omToolbarItem_o* owner) : m_owner(owner) {}
  bool eventFilter(QObject*, QEvent* event) override
  {
    // Show counts as well as Move, because recordPlacement ignores a hidden toolbar and the place
    // has to be taken once it appears.
    if (event->type() == QEvent::Move || event->type() == QEvent::Show)
      m_owner->recordPlacement();
    // False lets the event go on to the toolbar; the watcher only listens.
    return false;
  }

private:
  omToolbarItem_o* m_owner;
};

omToolbarItem_o::omToolbarItem_o(CKrUIToolbarItem* item) : m_item(item) {}

// The toolbar may outlive this wrapper, and the watcher holds a plain pointer back to it, so the
// reports must stop here.
omToolbarItem_o::~omToolbarItem_o()
{
  if (m_toolbar != nullptr && m_watcher != nullptr)
    m_toolbar->removeEventFilter(m_watcher.get());
}

// Moves the event filter from the old toolbar to the new one, so that only the bound toolbar
// reports its moves. Null just unbinds. The watcher is made at the first binding and used again
// after that.
void omToolbarItem_o::SetQToolBar(QToolBar* toolbar)
{
  if (m_toolbar != nullptr && m_watcher != nullptr)
    m_toolbar->removeEventFilter(m_watcher.get());
  m_toolbar = toolbar;
  if (toolbar == nullptr)
    return;
  if (m_watcher == nullptr)
    m_watcher = std::make_unique<omToolbarWatcher>(this);
  toolbar->installEventFilter(m_watcher.get());
}

int omToolbarItem_o::IsSame(omToolbar* other)
{
  auto* wrapper = dynamic_cast<omToolbarItem_o*>(other);
  // Toolbars are compared by their bound Qt widget, so one that is not bound yet equals nothing,
  // itself included. The overload for items compares host items instead.
  return wrapper != nullptr && m_toolbar != nullptr && wrapper->is_same(m_toolbar.data()) ? 1 : 0;
}

int omToolbarItem_o::IsSame(omToolbarItem* other)
{
  auto* wrapper = dynamic_cast<omToolbarItem_o*>(other);
  return wrapper != nullptr && m_item != nullptr && wrapper->m_item == m_item ? 1 : 0;
}

int omToolbarItem_o::GetType(omToolbarItemType_e* type)
{
  if (type == nullptr)
    return 0;
  *type = m_type;
  return 1;
}

int omToolbarItem_o::GetToolbarItems(QList<omToolbarItem*>* items)
{
  if (items == nullptr || m_item == nullptr)
    return 0;
  items->clear();
  CKrUIToolbarItemCollection* children = m_item->GetChildren();
  for (unsigned i = 0; children != nullptr && i < children->GetCount(); ++i) {
    omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(children->GetItem(i), true);
    // One child without a wrapper fails the whole call; the list then holds the children before
    // it.
    if (wrapper == nullptr)
      return 0;
    wrapper->SetUiState(m_state);
    items->append(wrapper->itemFace());
  }
  return 1;
}

// An existing child that the same insert made before, or null.
omToolbarItem* omToolbarItem_o::reusable(const QString& identifier, omToolbarItemType_e type, long position,
                                         const QString& name)
{
  CKrUIToolbarItemCollection* children = m_item->GetChildren();
  for (unsigned i = 0; children != nullptr && i < children->GetCount(); ++i) {
    CKrUIToolbarItem* child = children->GetItem(i);
    // A toolbar can hold many separators, so only the child at the asked place counts: position 3
    // looks at index 2 alone. For a button the position is ignored, and a repeated insert finds it
    // wherever it stands.
    if (child == nullptr || (type == omToolbarItemTypeSeparator && long(i) != position - 1))
      continue;
    omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(child, false);
    if (wrapper != nullptr && child->GetName().toQString() == name && wrapper->m_apiId == identifier)
      return wrapper->itemFace();
  }
  return nullptr;
}

int omToolbarItem_o::InsertToolbarItem(const QString& identifier, omToolbarItemType_e type, long position,
                                       const QString& name, const QString& command, omToolbarItem** item)
{
  if (item == nullptr || position < 1 || m_item == nullptr || m_item->GetChildren() == nullptr)
    return 0;
  // Makes the insert repeatable: an add-in that sets up its toolbar again gets its existing button
  // and no second one. The existing item is neither moved nor bound to a new command.
  if (omToolbarItem* existing = reusable(identifier, type, position, name)) {
    *item = existing;
    return 1;
  }
  CKrUI* ui = omUiHost::ui();
  CKrUIToolbarItem* child = ui != nullptr ? ui->CreateRuntimeToolbarItem(CKrUI::kToolbarItem) : nullptr;
  if (child == nullptr)
    return 0;
  CKrUIToolbarItemCollection* children = m_item->GetChildren();
  // The index is the number of items that stay in front of the child; 2 inserts after the child at
  // index 1, and 0 has no predecessor.
  const unsigned index = omToolbarInsertIndex(position, children->GetCount());
  if (index == 0)
    children->InsertAfter(nullptr, child);
  else
    children->InsertAfter(children->GetItem(index - 1), child);
  if (type == omToolbarItemTypeSeparator) {
    child->SetToSeparator();
  } else {
    child->SetName(CKrString(name));
    CKrUIItemDefinition* definition =
        omUiHost::GetItemDefinitionOrTell(command, QCoreApplication::translate("omUiHost", "button"), name);
    // A button without a known command cannot stand. It leaves the collection before it is
    // destroyed, and as its wrapper is made only further down, there is none to drop.
    if (definition == nullptr) {
      children->Remove(child);
      ui->DestroyRuntimeToolbarItem(child);
      return 0;
    }
    child->SetDefinition(definition);
  }
  omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(child, true);
  wrapper->SetOmApiUuid(identifier);
  wrapper->SetOmToolbarType(type);
  // The child inherits the toolbar's UI state, which its own Remove passes on to find the right
  // group.
  wrapper->SetUiState(m_state);
  refreshUi();
  *item = wrapper->itemFace();
  return 1;
}

int omToolbarItem_o::get_Name(QString* name)
{
  if (name == nullptr || m_item == nullptr)
    return 0;
  *name = m_item->GetName().toQString();
  return 1;
}

int omToolbarItem_o::put_Name(const QString& name)
{
  if (m_item == nullptr)
    return 0;
  m_item->SetName(CKrString(name));
  CKrUI* ui = omUiHost::ui();
  if (ui == nullptr)
    return 0;
  ui->Update(false);
  return 1;
}

// Answers from the wrapper's own flag, as put_Enabled last set it, and not from the host item's
// name.
int omToolbarItem_o::get_Enabled(bool* enabled)
{
  if (enabled == nullptr || m_item == nullptr)
    return 0;
  *enabled = m_enabled;
  return 1;
}

// An item with children passes the state on to each child that has a wrapper, through this same
// method; an item without children changes its own host item.
int omToolbarItem_o::put_Enabled(bool enabled)
{
  if (m_item == nullptr)
    return 0;
  m_enabled = enabled;
  CKrUIToolbarItemCollection* children = m_item->GetChildren();
  if (children != nullptr && children->GetCount() > 0) {
    const bool wasBlocked = omUiHost::GetIsUIBlocked();
    // Blocking holds back the refresh of each child, so a toolbar of five buttons is updated once
    // and not five times. The former state is put back, not simply false, because a caller may
    // have blocked the UI already.
    omUiHost::setUIBlocked(true);
    for (unsigned i = 0; i < children->GetCount(); ++i) {
      if (omToolbarItem_o* wrapper = omUiHost::FindToolbarItem(children->GetItem(i), false))
        wrapper->put_Enabled(enabled);
    }
    omUiHost::setUIBlocked(wasBlocked);
    refreshUi();
    return 1;
  }
  if (omUIUtility::EnableKrUIItem(m_item, enabled))
    refreshUi();
  return 1;
}

int omToolbarItem_o::Remove()
{
  QString name;
  if (get_Name(&name) != 1 ||
      !omUIUtility::RemoveFromGroup(m_item, m_apiId, m_state == omUIStateStartUpUI, &CKrUIGroup::GetToolbars))
    return 0;
  // The item has left its group by now. Only the free function refreshUi follows, which needs
  // nothing of this wrapper.
  omUiHost::RemoveToolbar(this);
  refreshUi();
  return 1;
}

int omToolbarItem_o::GetApiID(QString* id)
{
  if (id == nullptr)
    return 0;
  *id = m_apiId;
  return 1;
}

// Finds the button by its place: the host child at index 2 belongs to the toolbar's action at
// index 2. This holds only while both lists run in the same order. Null comes back when the parent
// has no wrapper or no bound toolbar, or when the toolbar has fewer actions than the index needs.
QAction* omToolbarItem_o::action() const
{
  CKrUIToolbarItem* parent = m_item != nullptr ? m_item->GetParent() : nullptr;
  omToolbarItem_o* owner = parent != nullptr ? omUiHost::FindToolbarItem(parent, false) : nullptr;
  CKrUIToolbarItemCollection* siblings = parent != nullptr ? parent->GetChildren() : nullptr;
  if (owner == nullptr || siblings == nullptr || owner->GetQToolBar() == nullptr)
    return nullptr;
  const QList<QAction*> actions = owner->GetQToolBar()->actions();
  for (unsigned i = 0; i < siblings->GetCount(); ++i) {
    if (siblings->GetItem(i) == m_item)
      return int(i) < actions.size() ? actions.at(int(i)) : nullptr;
  }
  return nullptr;
}

int omToolbarItem_o::get_Visible(bool* visible)
{
  if (visible == nullptr || m_item == nullptr)
    return 0;
  CKrMainFrame::CKrToolBars* toolbars = hostToolBars();
  *visible = toolbars != nullptr && toolbars->IsVisible(m_item);
  // For an item with children the host's answer stands; one without children is taken as a button,
  // and its action decides.
  if (m_item->GetChildren() != nullptr && m_item->GetChildren()->GetCount() > 0)
    return 1;
  QAction* button = action();
  if (button == nullptr)
    return 0;
  *visible = button->isVisible();
  return 1;
}

int omToolbarItem_o::put_Visible(bool visible)
{
  if (m_item == nullptr)
    return 0;
  // The host is told first, with a separate call for top-level toolbars, and the Qt object
  // follows. The answer is 1 only when there was a button or a bound toolbar to change.
  if (CKrMainFrame::CKrToolBars* toolbars = hostToolBars()) {
    if (m_item->GetParent() == nullptr)
      toolbars->SetVisibleKept(m_item, visible);
    else
      toolbars->SetVisible(m_item, visible);
  }
  if (m_item->GetChildren() == nullptr || m_item->GetChildren()->GetCount() == 0) {
    QAction* button = action();
    if (button == nullptr)
      return 0;
    button->setVisible(visible);
    return 1;
  }
  if (m_toolbar == nullptr)
    return 0;
  m_toolbar->setVisible(visible);
  return 1;
}

void omToolbarItem_o::recordPlacement()
{
  QToolBar* toolbar = m_toolbar.data();
  auto* window = toolbar != nullptr ? qobject_cast<QMainWindow*>(toolbar->parentWidget()) : nullptr;
  // A hidden toolbar keeps the place recorded last, and one whose parent is no main window has no
  // docking area to read.
  if (window == nullptr || m_item == nullptr || !toolbar->isVisible())
    return;
  // The coordinates are taken only while floating, so a toolbar docked later still remembers where
  // it last floated.
  if (toolbar->isFloating()) {
    m_item->SetOrientation(CKrUI::kOrientationFloating);
    m_item->SetDefXLocation(toolbar->x());
    m_item->SetDefYLocation(toolbar->y());
    return;
  }
  // These are Qt's areas for left, right, top and bottom, so a toolbar docked at the top is
  // recorded as 4. The cast relies on the host's orientations having the same numbers. No area, 0,
  // leaves the orientation as it was.
  const int area = int(window->toolBarArea(toolbar));
  if (area == 1 || area == 2 || area == 4 || area == 8)
    m_item->SetOrientation(static_cast<CKrUI::_Orientation>(area));
}

void omToolbarItem_o::SaveOmToolbarPosition(QDomElement& parent)
{
  if (m_item == nullptr)
    return;
  // Brings the host item up to date first, as the attributes below are read from it and not from
  // the toolbar.
  recordPlacement();
  const QString name = m_item->GetName().toQString();
  QDomElement element;
  // The search covers all levels below the parent and ends at the first match, whose attributes
  // are then overwritten; a new element is appended directly to the parent.
  const QDomNodeList toolbars = parent.elementsByTagName(QStringLiteral("toolbar"));
  for (int i = 0; i < toolbars.size() && element.isNull(); ++i) {
    const QDomElement candidate = toolbars.at(i).toElement();
    if (candidate.attribute(QStringLiteral("UID"), name) == name)
      element = candidate;
  }
  if (element.isNull()) {
    element = parent.ownerDocument().createElement(QStringLiteral("toolbar"));
    parent.appendChild(element);
  }
  if (!m_item->GetUID().isEmpty())
    element.setAttribute(QStringLiteral("UID"), name);
  element.setAttribute(QStringLiteral("orientation"), number(int(m_item->GetOrientation())));
  element.setAttribute(QStringLiteral("name"), name);
  // Written only for a toolbar whose state is known; otherwise an element found above keeps the
  // value it had.
  if (omUiHost::m_ToolbarStates.contains(name))
    element.setAttribute(QStringLiteral("on_by_default"), omUiHost::m_ToolbarStates.value(name) ? 1 : 0);
  element.setAttribute(QStringLiteral("def_x_location"), number(m_item->GetDefXLocation()));
  element.setAttribute(QStringLiteral("def_y_location"), number(m_item->GetDefYLocation()));
  element.setAttribute(QStringLiteral("rows"), number(m_item->GetRows()));
  element.setAttribute(QStringLiteral("dock_row"), number(m_item->GetDockRow()));
  element.setAttribute(QStringLiteral("dock_column"), number(m_item->GetDockColumn()));
  element.setAttribute(QStringLiteral("is_in_matrix"), m_item->IsInMatrixToolbar() ? 1 : 0);
  element.setAttribute(QStringLiteral("matrix_index"), number(m_item->GetMatrixToolbarIndex()));
}
