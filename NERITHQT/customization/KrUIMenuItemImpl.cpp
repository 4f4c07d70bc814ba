#include "customization/KrUIMenuItemImpl.h"

#include "customization/KrMenuImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIItemHelpers.h"
#include "customization/KrUIWorkspaceImpl.h"

CKrUIMenuItemImpl* KrMenuItemImpl(CKrUIMenuItem* item) { return dynamic_cast<CKrUIMenuItemImpl*>(item); }

namespace
{
void destroyMenuItem(CKrUIMenuItemImpl* item)
{
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyMenuItem(item);
  else
    delete item;
}

CKrUIMenuItemImpl* makeMenuItem(CKrUI::_MenuType type, const CKrString& dxf, const CKrString& command,
                                const CKrString& uid)
{
  if (CKrUIImpl* root = KrUIRoot())
    return KrMenuItemImpl(root->CreateMenuItem(type, dxf, command, uid));
  return new CKrUIMenuItemImpl(type, dxf, command, uid);
}
} // namespace

CKrUIMenuItemImpl::CKrUIMenuItemImpl(CKrUI::_MenuType type, const CKrString& dxfName, const CKrString& command,
                                     const CKrString& uid)
    : m_children(new CKrUIMenuItemCollectionImpl(this)), m_type(type), m_dxfName(dxfName), m_command(command)
{
  m_uid = uid;
  if (type != CKrUI::kMenuPlain && m_uid.isEmpty())
    m_uid = KrCreateUniqueID();
}

CKrUIMenuItemImpl::~CKrUIMenuItemImpl()
{
  delete m_children;
  KrSwapDefinition(m_definition, nullptr);
}

void CKrUIMenuItemImpl::TakeContent(CKrUIMenuItemImpl& other)
{
  if (this == &other)
    return;
  m_children->Clear(true);
  m_children->TakeItems(*other.m_children);
  KrSwapDefinition(m_definition, other.m_definition);
  KrSwapDefinition(other.m_definition, nullptr);
  m_name = other.m_name;
  m_type = other.m_type;
  m_dxfName = other.m_dxfName;
  m_command = other.m_command;
  m_obsolete = other.m_obsolete;
  CheckDefinitionGroup();
}

CKrUIMenuItemImpl& CKrUIMenuItemImpl::operator=(const CKrUIMenuItemImpl& other)
{
  if (this == &other)
    return *this;
  *m_children = *other.m_children;
  KrSwapDefinition(m_definition, other.m_definition);
  m_name = other.m_name;
  m_type = other.m_type;
  m_dxfName = other.m_dxfName;
  m_command = other.m_command;
  m_obsolete = other.m_obsolete;
  return *this;
}

void CKrUIMenuItemImpl::AddAlias(const CKrString& alias)
{
  if (!alias.isEmpty())
    m_aliases.push_back(alias);
}

void CKrUIMenuItemImpl::SetDefinition(CKrUIItemDefinition* definition)
{
  KrSwapDefinition(m_definition, KrDefinitionImpl(definition));
  CheckDefinitionGroup();
}

void CKrUIMenuItemImpl::CheckDefinitionGroup()
{
  if (CKrUIItemDefinitionImpl* own = KrCheckDefinitionGroup(m_definition, m_group))
    if (own != m_definition)
      KrSwapDefinition(m_definition, own);
}

CKrUIItemDefinition* CKrUIMenuItemImpl::GetDefinition() const { return m_definition; }
CKrUIMenuItem* CKrUIMenuItemImpl::GetParent() const { return m_parent; }
CKrUIMenuItemCollection* CKrUIMenuItemImpl::GetChildren() { return m_children; }
bool CKrUIMenuItemImpl::IsAction() const { return m_children->GetCount() == 0; }

void CKrUIMenuItemImpl::SetToSeparator()
{
  SetDefinition(nullptr);
  m_name.empty();
}

void CKrUIMenuItemImpl::SetOwnerGroup(CKrUIGroup* group)
{
  m_group = group;
  m_children->SetOwnerGroup(group);
  m_children->SetIsGroupMember(true);
  CheckDefinitionGroup();
}

bool CKrUIMenuItemImpl::IsContext() const
{
  const CKrUIMenuItemImpl* root = this;
  while (root->m_parent)
    root = root->m_parent;
  return root->m_type >= CKrUI::kMenuDefault && root->m_type <= CKrUI::kMenuCommandContext;
}

bool CKrUIMenuItemImpl::LoadXML(const QDomElement& element, CKrUIGroup* group, bool merge)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  m_uid = KrAttr(element, "UID");
  SetDefinition(KrFindOwnOrBaseDefinition(groupImpl, KrAttr(element, "definition_ref")));
  m_type = element.hasAttribute(QStringLiteral("type"))
               ? CKrUI::_MenuType(element.attribute(QStringLiteral("type")).toInt())
               : CKrUI::kMenuPlain;
  SetName(KrAttr(element, "name"));
  const QDomElement aliases = element.firstChildElement(QStringLiteral("aliases"));
  for (QDomElement alias = aliases.firstChildElement(QStringLiteral("alias")); !alias.isNull();
       alias = alias.nextSiblingElement(QStringLiteral("alias")))
  {
    const CKrString text = KrAttr(alias, "Alias");
    const int underscore = text.find(L'_');
    if (underscore > 0 && text.left(underscore) == L"OBJECT")
      m_dxfName = text.mid(underscore + 1);
    bool known = false;
    if (merge)
      for (const CKrString& held : m_aliases)
        known = known || held.equalNoCase(text);
    if (known)
      continue;
    AddAlias(text);
    if (!text.isEmpty())
      groupImpl->AddAlias(text, this);
  }
  SetObsolete(KrObsoleteAttr(element));
  return m_children->LoadXML(element, group, merge);
}

bool CKrUIMenuItemImpl::SaveXML(QDomElement& parent) const
{
  if (IsRuntime())
    return false;
  QDomElement element = parent.ownerDocument().createElement(QStringLiteral("menu"));
  parent.appendChild(element);
  if (!m_uid.isEmpty())
    element.setAttribute(QStringLiteral("UID"), m_uid.toQString());
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("definition_ref"), m_definition ? m_definition->GetId().toQString() : QString());
  if (m_type != CKrUI::kMenuPlain)
    element.setAttribute(QStringLiteral("type"), int(m_type));
  if (!m_aliases.empty())
  {
    QDomElement aliases = parent.ownerDocument().createElement(QStringLiteral("aliases"));
    element.appendChild(aliases);
    for (const CKrString& alias : m_aliases)
    {
      QDomElement one = parent.ownerDocument().createElement(QStringLiteral("alias"));
      one.setAttribute(QStringLiteral("Alias"), alias.toQString());
      aliases.appendChild(one);
    }
  }
  if (IsObsolete())
    element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
  m_children->SaveXML(element);
  return true;
}

// Collection.

CKrUIMenuItemCollectionImpl::~CKrUIMenuItemCollectionImpl()
{
  for (CKrUIMenuItemImpl* item : m_items)
  {
    item->SetParent(nullptr);
    if (!item->IsRuntime())
      destroyMenuItem(item);
  }
}

CKrUIMenuItemCollectionImpl& CKrUIMenuItemCollectionImpl::operator=(const CKrUIMenuItemCollectionImpl& other)
{
  if (this == &other)
    return *this;
  Clear(true);
  for (CKrUIMenuItemImpl* source : other.m_items)
  {
    CKrUIMenuItemImpl* copy = makeMenuItem(source->GetType(), source->GetDxfName(), source->GetCommand(), CKrString());
    *copy = *source;
    m_items.push_back(copy);
    copy->SetParent(m_owner);
  }
  m_groupMember = false;
  return *this;
}

bool CKrUIMenuItemCollectionImpl::InsertAfter(CKrUIMenuItem* after, CKrUIMenuItem* item)
{
  const int position = PositionAfter(m_items, after);
  return position >= 0 && InternalAdd(item, unsigned(position));
}

bool CKrUIMenuItemCollectionImpl::InternalAdd(CKrUIMenuItem* item, unsigned index)
{
  return InsertItem(m_items, KrMenuItemImpl(item), index, m_groupMember, m_owner);
}

void CKrUIMenuItemCollectionImpl::TakeItems(CKrUIMenuItemCollectionImpl& other)
{
  if (this == &other)
    return;
  std::vector<CKrUIMenuItemImpl*> items;
  items.swap(other.m_items);
  for (CKrUIMenuItemImpl* item : items)
  {
    item->SetParent(m_owner);
    m_items.push_back(item);
  }
}

bool CKrUIMenuItemCollectionImpl::Remove(CKrUIMenuItem* item)
{
  CKrUIMenuItemImpl* held = TakeOut(m_items, item);
  if (!held)
    return false;
  held->SetParent(nullptr);
  if (m_groupMember)
    KrRemoveFromWorkspaces(item, &CKrUIWorkspaceImpl::GetMenus);
  return true;
}

void CKrUIMenuItemCollectionImpl::Clear(bool destroy)
{
  std::vector<CKrUIMenuItemImpl*> items;
  items.swap(m_items);
  for (CKrUIMenuItemImpl* item : items)
  {
    item->SetParent(nullptr);
    if (destroy && !item->IsRuntime())
    {
      item->SetDefinition(nullptr);
      destroyMenuItem(item);
    }
  }
}

bool CKrUIMenuItemCollectionImpl::Has(const CKrUIMenuItem* item) const { return Holds(m_items, item); }

void CKrUIMenuItemCollectionImpl::SetOwnerGroup(CKrUIGroup* group) { SetOwnerGroupOf(m_items, group); }

CKrUIMenuItemImpl* CKrUIMenuItemCollectionImpl::Find(const CKrString& name) const
{
  for (CKrUIMenuItemImpl* item : m_items)
    if (item->GetName() == name)
      return item;
  return nullptr;
}

CKrUIMenuItemImpl* CKrUIMenuItemCollectionImpl::FindByUID(const CKrString& uid) const { return ItemOfUID(m_items, uid); }

CKrUIMenuItemImpl* CKrUIMenuItemCollectionImpl::GetContextMenu(CKrUI::_MenuType type, const CKrString& objectClass,
                                                               const CKrString& command) const
{
  if ((type == CKrUI::kMenuObjectContext && objectClass.isEmpty()) ||
      (type == CKrUI::kMenuCommandContext && command.isEmpty()))
    return nullptr;
  for (CKrUIMenuItemImpl* item : m_items)
  {
    if (item->GetType() != type)
      continue;
    if (type == CKrUI::kMenuObjectContext && !item->GetDxfName().equalNoCase(objectClass))
      continue;
    return item;
  }
  return nullptr;
}

bool CKrUIMenuItemCollectionImpl::LoadXML(const QDomElement& section, CKrUIGroup* group, bool merge)
{
  bool ok = true;
  for (QDomElement element = section.firstChildElement(QStringLiteral("menu")); !element.isNull();
       element = element.nextSiblingElement(QStringLiteral("menu")))
  {
    CKrUIMenuItemImpl* item = makeMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString());
    item->SetOwnerGroup(group);
    if (!ok)
    {
      destroyMenuItem(item);
      continue;
    }
    ok = item->LoadXML(element, group, merge);
    if (!ok)
    {
      destroyMenuItem(item);
      continue;
    }
    CKrUIMenuItemImpl* held = merge ? FindByUID(item->GetUID()) : nullptr;
    if (held)
    {
      destroyMenuItem(item);
      ok = held->LoadXML(element, group, true);
      if (held->IsObsolete())
      {
        Remove(held);
        destroyMenuItem(held);
      }
      continue;
    }
    if (item->IsObsolete() || !Add(item))
      destroyMenuItem(item);
  }
  return ok;
}

bool CKrUIMenuItemCollectionImpl::SaveXML(QDomElement& section) const
{
  for (CKrUIMenuItemImpl* item : m_items)
    item->SaveXML(section);
  return true;
}
