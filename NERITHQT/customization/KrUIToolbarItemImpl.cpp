/*
 * Keeps a tree of toolbar items in step with three other places: the XML customization, the user's
 * profile settings and the live toolbars of the main window. Loading resolves each item's
 * reference to a definition or, failing that, to a flyout, then loads the children in the same
 * way. Only top-level toolbars have an object name, a docking place and a state in the tool
 * matrix; that state comes from the profile and not from the XML. Collections own their items
 * except runtime ones, and creation and deletion go through the root object when it exists. An
 * item's owner group must be set before its definition, because the definition is checked against
 * the group.
 */
#include "customization/KrUIToolbarItemImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIWorkspaceImpl.h"

#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "mainwindow/KrToolBarsImpl.h"
#include "profiles/KrProfileManagerImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>

#include <QAction>
#include <QWidget>
#include <QWidgetAction>

// Gives null for a null item and for one of another class.
CKrUIToolbarItemImpl* KrToolbarItemImpl(CKrUIToolbarItem* item) { return dynamic_cast<CKrUIToolbarItemImpl*>(item); }

namespace
{
// Null when the profile manager or the current profile is missing; callers then leave the matrix
// state alone.
CKrSettingsImpl* currentSettings()
{
  CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl();
  CKrProfileImpl* profile = profiles ? profiles->GetCurrentProfile() : nullptr;
  return profile ? profile->GetSettingsImpl() : nullptr;
}

// UID "TB1" gives "preferences_matrixtoolbar/toolbars/TB1". The existence of this group is itself
// the record that the toolbar is in the matrix.
CKrString matrixGroup(const CKrString& uid)
{
  CKrString group(L"preferences_matrixtoolbar/toolbars/");
  group += uid;
  return group;
}

bool hasMainWindow()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub && hub->GetMainFrame();
}

// Counterpart of makeToolbarItem(); both choose the root's operation or the plain one by the same
// test.
void destroyToolbarItem(CKrUIToolbarItemImpl* item)
{
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyToolbarItem(item);
  else
    delete item;
}

CKrUIToolbarItemImpl* makeToolbarItem()
{
  if (CKrUIImpl* root = KrUIRoot())
    return KrToolbarItemImpl(root->CreateToolbarItem(CKrUI::kToolbarItem, CKrString()));
  return new CKrUIToolbarItemImpl();
}

const char* boolText(bool value) { return value ? "true" : "false"; }

// The toolbar's place in the main window's tool matrix; -1 without one.
int matrixIndexOf(const CKrString& uid)
{
  CKrSystemServices* hub = GetKrSystemServices();
  auto* window = hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
  CKrMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
  return matrix ? matrix->GetIndexOf(uid) : -1;
}
} // namespace

// The children collection is created here and lives as long as the item, which is why the methods
// use it without a null check.
CKrUIToolbarItemImpl::CKrUIToolbarItemImpl(CKrUI::_ToolbarType type, const CKrString& uid)
    : m_children(new CKrUIToolbarItemCollectionImpl(this)), m_type(type)
{
  m_uid = uid;
}

CKrUIToolbarItemImpl::~CKrUIToolbarItemImpl()
{
  // The children go first, while this item is still whole; their collection clears each child's
  // parent pointer before destroying it.
  delete m_children;
  KrSwapDefinition(m_definition, nullptr);
}

// The check comes second because it works on the new definition and may replace it with another
// that suits the item's group.
void CKrUIToolbarItemImpl::SetDefinition(CKrUIItemDefinition* definition)
{
  KrSwapDefinition(m_definition, KrDefinitionImpl(definition));
  CheckDefinitionGroup();
}

// Runs whenever the definition or the group changes, since the result depends on both. A null
// result leaves the current definition in place.
void CKrUIToolbarItemImpl::CheckDefinitionGroup()
{
  if (CKrUIItemDefinitionImpl* own = KrCheckDefinitionGroup(m_definition, m_group))
    if (own != m_definition)
      KrSwapDefinition(m_definition, own);
}

CKrUIItemDefinition* CKrUIToolbarItemImpl::GetDefinition() const { return m_definition; }
CKrUIToolbarItem* CKrUIToolbarItemImpl::GetParent() const { return m_parent; }
CKrUIToolbarItemCollection* CKrUIToolbarItemImpl::GetChildren() { return m_children; }
// Looks only at the children, so a separator, or a flyout that merely names its toolbar by ID,
// counts as an action too.
bool CKrUIToolbarItemImpl::IsAction() const { return m_children->GetCount() == 0; }

// A name of blanks counts as no name. An item named "  " with no definition and no flyout ID is a
// separator; give it a flyout ID and it no longer is.
bool CKrUIToolbarItemImpl::IsSeparator() const
{
  return !m_definition && m_name.toQString().trimmed().isEmpty() && m_flyoutId.isEmpty();
}

void CKrUIToolbarItemImpl::SetToSeparator()
{
  SetDefinition(nullptr);
  m_name.empty();
}

void CKrUIToolbarItemImpl::SetMovable(bool movable)
{
  if (!hasMainWindow())
    return;
  m_movable = movable;
  CKrSystemServices* hub = GetKrSystemServices();
  // The hub needs no null check here, as hasMainWindow() has just found a frame through it. If the
  // frame is of another class, the flag is stored but no live toolbar is touched.
  auto* window = dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame());
  if (CKrToolBarImpl* live = window ? window->GetToolBarsImpl()->Find(m_objectName) : nullptr)
    live->SetMovable(movable);
}

void CKrUIToolbarItemImpl::SetInMatrixToolbar(bool in)
{
  // The flags change even when no window or live toolbar exists. Entering the matrix doesn't turn
  // on visibility; leaving it turns visibility off.
  m_inMatrix = in;
  if (!in)
    m_visibleInMatrix = false;
  CKrSystemServices* hub = GetKrSystemServices();
  auto* window = hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
  CKrToolBarImpl* live = window ? window->GetToolBarsImpl()->Find(m_objectName) : nullptr;
  if (!live)
    return;
  // In the matrix the toolbar has no widget of its own.
  if (in)
  {
    live->DestroyWidget(0);
    return;
  }
  if (CKrMatrixToolbar* matrix = window->GetMatrixToolbar())
    matrix->RemoveToolbar(m_uid);
  // If some widget still shows this toolbar, its action stays checked. With no widget left nothing
  // is on screen, so the action is unchecked below to match.
  for (CKrToolBarWidget* widget : window->findChildren<CKrToolBarWidget*>())
    if (widget->GetKrToolBar() == live)
      return;
  live->GetAction()->setChecked(false);
}

void CKrUIToolbarItemImpl::ValidateMatrixToolbarVisibility()
{
  CKrSystemServices* hub = GetKrSystemServices();
  auto* window = hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
  CKrMatrixToolbar* matrix = window ? window->GetMatrixToolbar() : nullptr;
  if (matrix && m_inMatrix && !matrix->isAcceptingToolbars())
    SetInMatrixToolbar(false);
}

// A non-empty ID also turns the item into a flyout. An empty ID clears the reference but leaves
// the type as it is.
void CKrUIToolbarItemImpl::SetFlyoutID(const CKrString& id)
{
  if (!id.isEmpty())
    m_type = CKrUI::kToolbarFlyout;
  m_flyoutId = id;
}

// The group is stored before the definition check that reads it. Marking the children as group
// members makes their later removal give up the definition as well.
void CKrUIToolbarItemImpl::SetOwnerGroup(CKrUIGroup* group)
{
  m_group = group;
  m_children->SetOwnerGroup(group);
  m_children->SetIsGroupMember(true);
  CheckDefinitionGroup();
}

void CKrUIToolbarItemImpl::SetAction(QAction* action)
{
  m_action = action;
  // The tooltip starts as the item's own name; GetAction() later replaces it with the definition's
  // name.
  if (action && !m_name.isEmpty())
    action->setToolTip(m_name.toQString());
}

// Shares one pointer with the QAction overload. A widget stored here fails the QAction cast in
// GetAction(), which then returns null.
void CKrUIToolbarItemImpl::SetAction(QWidget* control) { m_action = control; }

QAction* CKrUIToolbarItemImpl::GetAction(bool large)
{
  if (m_type != CKrUI::kToolbarItem || !m_action)
    return nullptr;
  auto* action = qobject_cast<QAction*>(m_action.data());
  if (!action)
    return nullptr;
  CKrUIItemDefinitionImpl* definition = m_definition;
  // A widget action carries the address of its current definition as a number in its data, and its
  // icon and texts follow that one instead of the item's own. Code that fills the data must store
  // a CKrUIItemDefinition pointer, because the number is cast back to exactly that type.
  if (qobject_cast<QWidgetAction*>(action))
    definition = KrDefinitionImpl(reinterpret_cast<CKrUIItemDefinition*>(quintptr(action->data().toULongLong())));
  // Without a definition the action is returned as it stands.
  if (definition)
  {
    action->setIcon(large ? definition->GetLargeIcon() : definition->GetSmallIcon());
    action->setToolTip(definition->GetName().toQString());
    action->setStatusTip(definition->GetDescription().toQString());
  }
  return action;
}

// Flyouts can refer to each other in a circle, so the list of visited items ends the recursion. If
// T1 has a flyout to T2 and T2 one back to T1, the calls visit T1, then T2, then find T1 in the
// list and return.
void CKrUIToolbarItemImpl::Forget(std::vector<const CKrUIToolbarItemImpl*>& done)
{
  for (const CKrUIToolbarItemImpl* item : done)
    if (item == this)
      return;
  done.push_back(this);
  m_action = nullptr;
  for (unsigned i = 0; i < m_children->GetCount(); ++i)
  {
    CKrUIToolbarItemImpl* child = m_children->GetItemImpl(i);
    child->m_action = nullptr;
    // A flyout holds only the UID of its toolbar, so the target is looked up in the child's own
    // group; one that isn't found there is passed over.
    if (child->m_type == CKrUI::kToolbarFlyout)
      if (CKrUIGroupImpl* group = KrGroupImpl(child->GetOwnerGroup()))
        if (CKrUIToolbarItemImpl* target = group->GetToolbarsImpl()->FindByUID(child->m_flyoutId))
          target->Forget(done);
  }
}

// Despite the name nothing is deleted: the items stay and only their pointers to live objects are
// cleared.
void CKrUIToolbarItemImpl::destroy()
{
  std::vector<const CKrUIToolbarItemImpl*> done;
  Forget(done);
}

ToolBarData CKrUIToolbarItemImpl::GetData() const
{
  ToolBarData data;
  data.m_bValid = true;
  // The stored visibility counts only inside the matrix; outside it the toolbar is reported as
  // visible.
  data.m_bVisible = m_inMatrix ? m_visibleInMatrix : true;
  data.m_bFloating = false;
  switch (m_orientation)
  {
  case CKrUI::kOrientationLeft:
  case CKrUI::kOrientationRight:
  case CKrUI::kOrientationTop:
  case CKrUI::kOrientationBottom:
    data.m_area = m_orientation;
    break;
  // Uses the default location, not m_floatingX and m_floatingY. Docked toolbars get an area and no
  // position.
  case CKrUI::kOrientationFloating:
    data.m_bFloating = true;
    data.m_x = m_defX;
    data.m_y = m_defY;
    break;
  // An unknown orientation floats too, but its position keeps whatever ToolBarData starts with.
  default:
    data.m_bFloating = true;
    break;
  }
  data.m_row = m_dockRow;
  data.m_column = m_dockColumn;
  return data;
}

bool CKrUIToolbarItemImpl::LoadXML(const QDomElement& element, CKrUIGroup* group, bool topLevel, bool merge)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  m_uid = KrAttr(element, "UID");
  const CKrString ref = KrAttr(element, "definition_ref");
  CKrUIItemDefinition* definition = groupImpl->GetUIItemDefinitionsImpl()->FindItem(ref);
  CKrUIImpl* root = KrUIRoot();
  CKrUIGroupImpl* base = root ? root->GetBaseGroupImpl() : nullptr;
  // Falls back to the base group, so a partial group can use commands it doesn't define itself.
  if (!definition && base && base != groupImpl)
    definition = base->GetUIItemDefinitionsImpl()->FindItem(ref);
  SetDefinition(definition);
  // Reset first, because a merge loads into an item that may already have another type.
  m_type = CKrUI::kToolbarItem;
  // A reference that matches no definition is taken as the UID of a flyout's toolbar.
  if (!definition && !ref.isEmpty())
    SetFlyoutID(ref);
  SetName(KrAttr(element, "name"));
  if (topLevel)
  {
    // Group "MAIN" and UID "TB1" give "MAIN_TB1". SetMovable() and SetInMatrixToolbar() find the
    // live toolbar by this name.
    m_objectName = groupImpl->GetId();
    m_objectName += L"_";
    m_objectName += m_uid;
  }
  // Nested items load with topLevel false, so they read no placement and no profile settings.
  m_children->LoadXML(element, group, false, merge);
  // Comes after SetFlyoutID() so that an explicit type overrides the one inferred from the
  // reference.
  if (element.hasAttribute(QStringLiteral("type")))
    m_type = element.attribute(QStringLiteral("type")).toInt();
  if (topLevel)
  {
    // The two flags default in opposite ways: a missing on_by_default reads as false, a missing
    // movable as true.
    m_onByDefault = element.attribute(QStringLiteral("on_by_default")) == QLatin1String("true");
    m_movable = element.attribute(QStringLiteral("movable")) != QLatin1String("false");
    if (CKrSettingsImpl* settings = currentSettings())
    {
      const CKrString key = matrixGroup(m_uid);
      m_inMatrix = settings->HasGroup(key);
      m_visibleInMatrix = m_inMatrix;
      if (m_inMatrix)
      {
        m_expanded = settings->Read<int>(key, L"expanded") != 0;
        m_matrixIndex = settings->Read<int>(key, L"index");
        // A missing "visible" key means visible. A group with expanded 0, index 3 and no "visible"
        // gives a collapsed, visible toolbar at index 3.
        if (settings->HasKey(key, L"visible"))
          m_visibleInMatrix = settings->Read<int>(key, L"visible") != 0;
      }
      else
        m_expanded = true;
    }
    const int orientation = element.attribute(QStringLiteral("orientation")).toInt();
    // A missing or zero orientation keeps the value the item already has.
    if (orientation != 0)
      m_orientation = orientation;
    m_defX = element.attribute(QStringLiteral("def_x_location")).toInt();
    m_defY = element.attribute(QStringLiteral("def_y_location")).toInt();
    m_rows = element.attribute(QStringLiteral("rows")).toInt();
    m_dockRow = element.attribute(QStringLiteral("dock_row")).toInt();
    m_dockColumn = element.attribute(QStringLiteral("dock_column")).toInt();
  }
  SetObsolete(KrObsoleteAttr(element));
  return true;
}

bool CKrUIToolbarItemImpl::SaveXML(QDomElement& parent, bool topLevel) const
{
  if (IsRuntime())
    return false;
  QDomElement element = parent.ownerDocument().createElement(QStringLiteral("toolbar"));
  // Appending before the attributes are set works because a QDomElement is a handle to the shared
  // node.
  parent.appendChild(element);
  if (!m_uid.isEmpty())
    element.setAttribute(QStringLiteral("UID"), m_uid.toQString());
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  // Definition and flyout share one attribute, which LoadXML tells apart by looking for a
  // definition first.
  element.setAttribute(QStringLiteral("definition_ref"),
                       m_definition ? m_definition->GetId().toQString() : m_flyoutId.toQString());
  if (m_type != CKrUI::kToolbarItem)
    element.setAttribute(QStringLiteral("type"), m_type);
  if (topLevel)
  {
    element.setAttribute(QStringLiteral("on_by_default"), QLatin1String(boolText(m_onByDefault)));
    element.setAttribute(QStringLiteral("movable"), QLatin1String(boolText(m_movable)));
    if (CKrSettingsImpl* settings = currentSettings())
    {
      const CKrString key = matrixGroup(m_uid);
      CKrUIImpl* root = KrUIRoot();
      // Saving the XML also updates the profile: a toolbar outside the matrix loses its settings
      // group, so the next load finds it outside too.
      if (!m_inMatrix)
        settings->RemoveGroup(key);
      else if (root && root->GetLayoutState() != 0)
      {
        // Written only with a nonzero layout state; otherwise the stored values stay untouched.
        // The index comes from the live matrix and not from m_matrixIndex.
        settings->Write<int>(key, L"expanded", m_expanded ? 1 : 0);
        settings->Write<int>(key, L"index", matrixIndexOf(m_uid));
      }
    }
    element.setAttribute(QStringLiteral("orientation"), m_orientation);
    element.setAttribute(QStringLiteral("def_x_location"), m_defX);
    element.setAttribute(QStringLiteral("def_y_location"), m_defY);
    element.setAttribute(QStringLiteral("rows"), m_rows);
    element.setAttribute(QStringLiteral("dock_row"), m_dockRow);
    element.setAttribute(QStringLiteral("dock_column"), m_dockColumn);
  }
  if (IsObsolete())
    element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
  m_children->SaveXML(element, false);
  return true;
}

// Collection.

CKrUIToolbarItemCollectionImpl::~CKrUIToolbarItemCollectionImpl()
{
  // Runs whether or not the list belongs to a group, so a list that merely points at another's
  // toolbars has to be emptied with Clear(false) beforehand. Runtime items are only detached.
  for (CKrUIToolbarItemImpl* item : m_items)
  {
    item->SetParent(nullptr);
    if (!item->IsRuntime())
      destroyToolbarItem(item);
  }
}

bool CKrUIToolbarItemCollectionImpl::InsertAfter(CKrUIToolbarItem* after, CKrUIToolbarItem* item)
{
  // A negative position means there is no place to insert, and nothing is added.
  const int position = PositionAfter(m_items, after);
  return position >= 0 && InternalAdd(item, unsigned(position));
}

bool CKrUIToolbarItemCollectionImpl::InternalAdd(CKrUIToolbarItem* item, unsigned index)
{
  return InsertItem(m_items, KrToolbarItemImpl(item), index, m_groupMember, m_owner);
}

// A toolbar taken out of a group's list gives up its definition as well (a
// menu keeps its own); a workspace's list only points at a group's toolbar,
// so taking it out there leaves the definition to the group.
bool CKrUIToolbarItemCollectionImpl::Remove(CKrUIToolbarItem* item)
{
  // Only takes the pointer out of the list; destroying the item is left to the caller.
  CKrUIToolbarItemImpl* held = TakeOut(m_items, item);
  if (!held)
    return false;
  held->SetParent(nullptr);
  if (m_groupMember)
  {
    held->SetDefinition(nullptr);
    // Workspaces point at the group's toolbars, so their entries must go before the caller
    // destroys the item.
    KrRemoveFromWorkspaces(item, &CKrUIWorkspaceImpl::GetToolbars);
  }
  return true;
}

void CKrUIToolbarItemCollectionImpl::Clear(bool destroy)
{
  std::vector<CKrUIToolbarItemImpl*> items;
  // Swapping first means the collection is already empty while its items are detached and
  // destroyed.
  items.swap(m_items);
  for (CKrUIToolbarItemImpl* item : items)
  {
    // A workspace's list cleared without destroying leaves the parent pointers alone, since the
    // items still belong elsewhere.
    if (m_groupMember || destroy)
      item->SetParent(nullptr);
    if (destroy && !item->IsRuntime())
    {
      item->SetDefinition(nullptr);
      destroyToolbarItem(item);
    }
  }
}

bool CKrUIToolbarItemCollectionImpl::Has(const CKrUIToolbarItem* item) const { return Holds(m_items, item); }

void CKrUIToolbarItemCollectionImpl::SetOwnerGroup(CKrUIGroup* group) { SetOwnerGroupOf(m_items, group); }

CKrUIToolbarItemImpl* CKrUIToolbarItemCollectionImpl::FindByName(const CKrString& name) const
{
  for (CKrUIToolbarItemImpl* item : m_items)
    if (item->GetName() == name)
      return item;
  return nullptr;
}

CKrUIToolbarItemImpl* CKrUIToolbarItemCollectionImpl::FindByUID(const CKrString& uid) const { return ItemOfUID(m_items, uid); }

bool CKrUIToolbarItemCollectionImpl::LoadXML(const QDomElement& section, CKrUIGroup* group, bool topLevel,
                                             bool merge)
{
  bool ok = true;
  for (QDomElement element = section.firstChildElement(QStringLiteral("toolbar")); !element.isNull();
       element = element.nextSiblingElement(QStringLiteral("toolbar")))
  {
    CKrUIToolbarItemImpl* item = makeToolbarItem();
    // Must precede LoadXML, which checks the item's definition against this group.
    item->SetOwnerGroup(group);
    // After the first failure ok stays false, and each later element is dropped without being
    // read.
    if (!ok || !(ok = item->LoadXML(element, group, topLevel, merge)))
    {
      destroyToolbarItem(item);
      continue;
    }
    // In a merge the new item serves only to learn the UID. When that UID is already held, the
    // element is loaded again into the held item, so pointers to it stay valid.
    CKrUIToolbarItemImpl* held = merge && !item->GetUID().isEmpty() ? FindByUID(item->GetUID()) : nullptr;
    if (held)
    {
      destroyToolbarItem(item);
      ok = held->LoadXML(element, group, topLevel, true);
      // An obsolete record deletes the held toolbar; Remove() comes first so that no list still
      // points at it.
      if (held->IsObsolete())
      {
        Remove(held);
        destroyToolbarItem(held);
      }
      continue;
    }
    // An item that is obsolete or that Add() refuses has no owner and is destroyed here.
    if (item->IsObsolete() || !Add(item))
      destroyToolbarItem(item);
  }
  return ok;
}

bool CKrUIToolbarItemCollectionImpl::SaveXML(QDomElement& parent, bool topLevel) const
{
  // The result is ignored because false only means a runtime item, which is not saved.
  for (CKrUIToolbarItemImpl* item : m_items)
    item->SaveXML(parent, topLevel);
  return true;
}
