/*
 * Puts add-in entries into the host's context menus by giving each one a runtime menu item of the
 * host. The wrapper's constructor makes a helper, the helper's constructor makes the host item,
 * and a failure there shows only as a null item, which the operations on it answer with 0. Nested
 * items go into the parent's child collection and into omUiHost::m_ContextMenuItemList, the shared
 * list through which GetMenuItems and Remove find the wrappers of host items again. Remove works
 * from the children upwards and ends by deleting the wrapper, whose helper then destroys the host
 * item.
 */
#include "omContextMenuItem_o.h"

#include <kernel/KrUIItems.h>

#include <memory>

#include "base/omAddinIds.h"
#include "omUIUtility.h"
#include "omUiHost.h"

namespace
{
// The first definition of that id in the groups' iterator order.
CKrUIItemDefinition* findDefinition(CKrUI* ui, const QString& id)
{
  // The iterator is owned here and freed on either return; the definition found belongs to its
  // group.
  std::unique_ptr<CKrUIGroupIterator> groups(ui->CreateGroupIterator());
  for (; groups != nullptr && !groups->Done(); groups->Next()) {
    CKrUIGroup* group = groups->GetItem();
    CKrUIItemDefinitionCollection* definitions = group != nullptr ? group->GetUIItemDefinitions() : nullptr;
    if (CKrUIItemDefinition* found = definitions != nullptr ? definitions->FindItem(CKrString(id)) : nullptr)
      return found;
  }
  return nullptr;
}
}

// The host item is a runtime item: the host puts it into the context menus
// it composes and destroys those menus afterwards, which leaves runtime items
// standing.
omContextMenuItemHelper::omContextMenuItemHelper(omMenuItemType_e kind, const QString& name, const QString& command)
{
  CKrUI* ui = omUiHost::ui();
  if (ui == nullptr)
    return;
  CKrUIItemDefinition* definition = nullptr;
  // A command item needs its definition before anything is created: with an unknown command the
  // constructor leaves with m_item still null. Sub-menus and separators go on without one.
  if (kind != omMenuItemTypeSubMenu && kind != omMenuItemTypeSeparator) {
    definition = findDefinition(ui, command);
    if (definition == nullptr)
      return;
  }
  m_item = ui->CreateRuntimeMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString());
  if (m_item == nullptr)
    return;
  // A separator is finished here and gets neither definition nor name; a sub-menu passes on below
  // with a null definition.
  if (kind == omMenuItemTypeSeparator) {
    m_item->SetToSeparator();
    return;
  }
  m_item->SetDefinition(definition);
  m_item->SetName(CKrString(name));
}

// After forget() the pointer is null and nothing is destroyed twice. Without a UI root there is
// nobody left to ask.
omContextMenuItemHelper::~omContextMenuItemHelper()
{
  CKrUI* ui = omUiHost::ui();
  if (m_item != nullptr && ui != nullptr)
    ui->DestroyRuntimeMenuItem(m_item);
}

// m_item is read from m_helper, so the helper must stay declared before it in the class: members
// are initialised in the order of declaration, not in that of this list.
omContextMenuItem_o::omContextMenuItem_o(const QString& identifier, omMenuItemType_e kind, const QString& name,
                                         const QString& command, omContextMenuType_e context,
                                         omObjectType_e objectType, const QString& commandName)
    : m_apiId(omFixUuid(identifier)), m_commandName(commandName), m_context(context), m_objectType(objectType),
      m_helper(new omContextMenuItemHelper(kind, name, command)), m_item(m_helper->item())
{
}

// The helper goes with the item, and its host item with it.
omContextMenuItem_o::~omContextMenuItem_o() { delete m_helper; }

// Looks the type up in a fixed table and splits the entry at blanks, so omType_PolyLine gives two
// names, AcDbPolyline and AcDb2dPolyline. A type without a row gives an empty list, which
// unregister reports as failure.
QStringList omContextMenuItem_o::getObjectTypeStrings(omObjectType_e type)
{
  static const struct
  {
    omObjectType_e type;
    const char* names;
  } kClasses[] = {
      {omType_Line, "AcDbLine"},
      {omType_Circle, "AcDbCircle"},
      {omType_CircleArc, "AcDbArc"},
      {omType_SimpleNote, "AcDbText"},
      {omType_Note, "AcDbMText"},
      {omType_Point, "AcDbPoint"},
      {omType_EllipseArc, "AcDbEllipse"},
      {omType_PolyLine, "AcDbPolyline AcDb2dPolyline"},
      {omType_Ray, "AcDbRay"},
      {omType_InfiniteLine, "AcDbXline"},
      {omType_BlockInstance, "AcDbBlockReference"},
      {omType_Spline, "AcDbSpline"},
      {omType_Hatch, "AcDbHatch"},
  };
  for (const auto& row : kClasses)
    if (row.type == type)
      return QString::fromLatin1(row.names).split(QLatin1Char(' '));
  return QStringList();
}

// Two wrappers are the same when they stand for one host item; a wrapper without a host item
// equals nothing, itself included.
int omContextMenuItem_o::IsSame(omContextMenuItem* other)
{
  auto* item = dynamic_cast<omContextMenuItem_o*>(other);
  return item != nullptr && m_item != nullptr && item->m_item == m_item ? 1 : 0;
}

int omContextMenuItem_o::GetID(QString* id)
{
  if (id == nullptr || m_item == nullptr)
    return 0;
  // The bound command's identifier comes first; an item without a definition, such as a separator,
  // answers with its own UID.
  CKrUIItemDefinition* definition = m_item->GetDefinition();
  *id = definition != nullptr ? definition->GetId().toQString() : m_item->GetUID().toQString();
  return 1;
}

int omContextMenuItem_o::GetType(omMenuItemType_e* type)
{
  if (type == nullptr || m_item == nullptr)
    return 0;
  // The type is read back from the host item, not from the kind given at creation, and the
  // separator test has to come before the other two.
  if (m_item->IsSeparator())
    *type = omMenuItemTypeSeparator;
  else
    *type = m_item->GetType() == CKrUI::kMenuMain ? omMenuItemTypeSubMenu : omMenuItemTypeCommandItem;
  return 1;
}

int omContextMenuItem_o::GetContextType(omContextMenuType_e* type)
{
  if (type == nullptr || m_item == nullptr)
    return 0;
  *type = m_context;
  return 1;
}

int omContextMenuItem_o::GetObjectType(omObjectType_e* type)
{
  if (type == nullptr || m_item == nullptr)
    return 0;
  *type = m_objectType;
  return 1;
}

int omContextMenuItem_o::GetCommand(QString* command)
{
  if (command == nullptr || m_item == nullptr)
    return 0;
  *command = m_commandName;
  return 1;
}

int omContextMenuItem_o::GetApiID(QString* id)
{
  if (id == nullptr)
    return 0;
  *id = m_apiId;
  return 1;
}

int omContextMenuItem_o::InsertMenuItem(const QString& identifier, omMenuItemType_e kind, long position,
                                        const QString& name, const QString& command, omContextMenuItem** item)
{
  // Positions count from 1, and a name is required even for a separator, which does not show it.
  if (identifier.isEmpty() || position < 1 || item == nullptr || name.isEmpty())
    return 0;
  *item = nullptr;
  if (omUiHost::ui() == nullptr || m_item == nullptr)
    return 0;
  // The child shares the parent's context but has no object type or command name of its own. Until
  // it is released below, each early return deletes the wrapper and with it the helper and the
  // host item.
  auto made = std::make_unique<omContextMenuItem_o>(identifier, kind, name, command, m_context,
                                                    static_cast<omObjectType_e>(0), QString());
  CKrUIMenuItemCollection* children = m_item->GetChildren();
  if (made->m_item == nullptr || children == nullptr)
    return 0;
  // Names are unique among siblings, compared exactly; separators are exempt and may repeat.
  for (unsigned i = 0; kind != omMenuItemTypeSeparator && i < children->GetCount(); ++i)
    if (children->GetItem(i) != nullptr && children->GetItem(i)->GetName().toQString() == name)
      return 0;
  // The index is the number of items that stay in front: 0 passes null as the predecessor, 2
  // passes the item at index 1.
  const unsigned index = omInsertIndex(position, children->GetCount());
  children->InsertAfter(index == 0 ? nullptr : children->GetItem(index - 1), made->m_item);
  // A parent marks the item as nested, so Remove takes it out of the parent's collection and does
  // not unregister it as a top-level item.
  made->m_parent = m_item;
  omContextMenuItem_o* added = made.release();
  if (!omUiHost::m_ContextMenuItemList.contains(added))
    omUiHost::m_ContextMenuItemList.append(added);
  *item = added;
  return 1;
}

// Goes through the host's children in their order and picks the matching wrappers from the shared
// list. A child without a wrapper there is left out.
int omContextMenuItem_o::GetMenuItems(QList<omContextMenuItem*>* items)
{
  if (items == nullptr || m_item == nullptr)
    return 0;
  items->clear();
  CKrUIMenuItemCollection* children = m_item->GetChildren();
  for (unsigned i = 0; children != nullptr && i < children->GetCount(); ++i) {
    CKrUIMenuItem* child = children->GetItem(i);
    for (int j = omUiHost::m_ContextMenuItemList.size() - 1; j >= 0; --j)
      if (omUiHost::m_ContextMenuItemList.at(j)->is_same(child))
        items->append(omUiHost::m_ContextMenuItemList.at(j));
  }
  return 1;
}

int omContextMenuItem_o::get_Name(QString* name)
{
  if (name == nullptr || m_item == nullptr)
    return 0;
  *name = m_item->GetName().toQString();
  return 1;
}

int omContextMenuItem_o::put_Name(const QString& name)
{
  if (m_item == nullptr)
    return 0;
  m_item->SetName(CKrString(name));
  return 1;
}

// The state is read from the host item's name: "~Copy" counts as disabled, "Copy" as enabled. A
// name set through put_Name with a leading tilde therefore reads as disabled too.
int omContextMenuItem_o::get_Enabled(bool* enabled)
{
  if (enabled == nullptr || m_item == nullptr)
    return 0;
  *enabled = !m_item->GetName().toQString().startsWith(QLatin1Char('~'));
  return 1;
}

int omContextMenuItem_o::put_Enabled(bool enabled)
{
  if (m_item == nullptr)
    return 0;
  omUIUtility::EnableKrUIItem(m_item, enabled);
  return 1;
}

// Takes a top-level item out of the host's context menus.
bool omContextMenuItem_o::unregister(CKrUI* ui)
{
  // An item for objects is withdrawn once for each class name of its type, twice for a polyline. A
  // type without class names gives false, and Remove then answers 0 and keeps the item.
  if (m_context == 1) {
    const QStringList names = getObjectTypeStrings(m_objectType);
    for (const QString& name : names)
      ui->RemoveUserObjectContextMenu(CKrString(name), m_helper);
    return !names.isEmpty();
  }
  if (m_context == 0) {
    ui->RemoveUserDefaultContextMenu(m_helper);
  } else {
    ui->RemoveUserCommandContextMenu(CKrString(m_commandName), m_helper);
    // The name is the key of the removal above, so it may be cleared only afterwards.
    m_commandName.clear();
  }
  return true;
}

int omContextMenuItem_o::Remove()
{
  CKrUI* ui = omUiHost::ui();
  if (ui == nullptr || m_item == nullptr)
    return 0;
  // The children are copied into a local list first, because each child's Remove changes the
  // shared list and the host's collection and deletes the child.
  QList<omContextMenuItem*> children;
  GetMenuItems(&children);
  for (omContextMenuItem* child : children)
    child->Remove();
  // The host's menus or the parent's collection must let go of the item before the delete below
  // destroys it, or they would keep a dangling pointer.
  if (m_parent == nullptr) {
    if (!unregister(ui))
      return 0;
  } else if (CKrUIMenuItemCollection* siblings = m_parent->GetChildren()) {
    if (siblings->Has(m_item))
      siblings->Remove(m_item);
  } else {
    return 0;
  }
  // Runs backwards so that removeAt does not shift entries still to be visited.
  for (int i = omUiHost::m_ContextMenuItemList.size() - 1; i >= 0; --i) {
    omContextMenuItem_o* wrapper = omUiHost::m_ContextMenuItemList.at(i);
    if (wrapper != this && wrapper->is_same(m_item)) {
      omUiHost::m_ContextMenuItemList.removeAt(i);
      delete wrapper;
    }
  }
  omUiHost::m_ContextMenuItemList.removeAll(this);
  // The wrapper deletes itself, so after an answer of 1 the caller's pointer must not be used
  // again.
  delete this;
  return 1;
}
