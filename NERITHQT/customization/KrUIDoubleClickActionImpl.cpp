/*
 * Binds object class names to command definitions and moves these actions between the XML files,
 * CUI elements and difference records. Each action holds a counted reference to its definition,
 * and each change of it goes through KrSwapDefinition, which keeps the count balanced. Files store
 * the definition by id, so a group's definitions must be loaded before its actions. Actions are
 * made and destroyed through the root when there is one, else directly.
 */
#include "customization/KrUIDoubleClickActionImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIItemHelpers.h"

#include <QDomDocument>

namespace
{
// Empty for no definition, so two actions without one compare as equal in CreateDiff.
QString definitionId(const CKrUIItemDefinition* definition)
{
  return definition ? definition->GetId().toQString() : QString();
}
} // namespace

CKrUIDoubleClickActionImpl::CKrUIDoubleClickActionImpl(const CKrString& dxfClassName, const CKrString& name)
{
  if (!dxfClassName.isEmpty())
  {
    m_className = dxfClassName;
    m_name = name;
  }
}

// Gives back the counted reference; without this the definition's count would stay too high.
CKrUIDoubleClickActionImpl::~CKrUIDoubleClickActionImpl() { KrSwapDefinition(m_definition, nullptr); }

CKrUIDoubleClickActionImpl& CKrUIDoubleClickActionImpl::operator=(const CKrUIDoubleClickActionImpl& other)
{
  if (this != &other)
  {
    // This action must take its own reference: with a plain pointer copy, two destructors would
    // release a single one.
    SetDefinition(other.m_definition);
    m_name = other.m_name;
    m_className = other.m_className;
  }
  return *this;
}

CKrUIDoubleClickActionImpl* CKrUIDoubleClickActionImpl::Make()
{
  // The cast relies on the root's factory making exactly this class, as it does at the end of this
  // file.
  if (CKrUIImpl* root = KrUIRoot())
    return static_cast<CKrUIDoubleClickActionImpl*>(root->CreateDoubleClickAction(CKrString(), CKrString()));
  return new CKrUIDoubleClickActionImpl(CKrString(), CKrString());
}

void CKrUIDoubleClickActionImpl::Destroy(CKrUIDoubleClickActionImpl* action)
{
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyDoubleClickAction(action);
  else
    delete action;
}

void CKrUIDoubleClickActionImpl::SetDefinition(CKrUIItemDefinition* definition)
{
  KrSwapDefinition(m_definition, KrDefinitionImpl(definition));
}

CKrUIItemDefinition* CKrUIDoubleClickActionImpl::GetDefinition() const { return m_definition; }

bool CKrUIDoubleClickActionImpl::LoadXML(const QDomElement& element, CKrUIGroup* group)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  // Refused before a member is touched, so the action keeps its former values.
  if (!groupImpl)
    return false;
  m_uid = KrAttr(element, "uid");
  m_name = KrAttr(element, "name");
  m_className = KrAttr(element, "class");
  SetDefinition(KrFindOwnOrBaseDefinition(groupImpl, KrAttr(element, "definition_ref")));
  SetObsolete(KrObsoleteAttr(element));
  return true;
}

bool CKrUIDoubleClickActionImpl::SaveXML(QDomElement& section) const
{
  QDomElement element = section.ownerDocument().createElement(QStringLiteral("action"));
  element.setAttribute(QStringLiteral("uid"), m_uid.toQString());
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("class"), m_className.toQString());
  element.setAttribute(QStringLiteral("definition_ref"), definitionId(m_definition));
  // Written only when set; an action that is not obsolete has no such attribute.
  if (IsObsolete())
    element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
  section.appendChild(element);
  return true;
}

bool CKrUIDoubleClickActionImpl::LoadCUI(const QDomElement& element, CKrUIGroup* group)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  m_name = CKrString(element.firstChildElement(QStringLiteral("Name")).text());
  const QDomElement item = element.firstChildElement(QStringLiteral("MenuItem"));
  // Searched at any depth below the menu item. Missing elements come back as null elements, not as
  // errors, so the method still returns true and the lookup runs with whatever id the null element
  // yields.
  const QDomElement macro = item.elementsByTagName(QStringLiteral("MacroRef")).at(0).toElement();
  SetDefinition(groupImpl->GetUIItemDefinitionsImpl()->FindItem(KrAttr(macro, "MenuMacroID")));
  return true;
}

bool CKrUIDoubleClickActionImpl::CreateDiff(QDomElement& record, const CKrUIDoubleClickActionImpl& base) const
{
  bool wrote = KrPutChanged(record, "name", m_name, base.m_name);
  // The |= evaluates each call; with || the comparisons after the first change would be skipped
  // and their attributes never written.
  wrote |= KrPutChanged(record, "class", m_className, base.m_className);
  wrote |= KrPutChanged(record, "definition_ref", definitionId(m_definition), definitionId(base.m_definition));
  return wrote;
}

void CKrUIDoubleClickActionImpl::ApplyDiff(const QDomElement& record)
{
  // An absent attribute means unchanged, while a present but empty one sets the empty value.
  if (record.hasAttribute(QStringLiteral("name")))
    m_name = KrAttr(record, "name");
  if (record.hasAttribute(QStringLiteral("class")))
    m_className = KrAttr(record, "class");
  // Needs the owner group to look up the id; without one the definition stays as it was.
  if (record.hasAttribute(QStringLiteral("definition_ref")))
    if (CKrUIGroupImpl* group = KrGroupImpl(m_group))
      SetDefinition(group->GetUIItemDefinitionsImpl()->FindItem(KrAttr(record, "definition_ref")));
}

// Collection.

CKrUIDoubleClickAction* CKrUIDoubleClickActionsCollectionImpl::GetItem(const CKrString& dxfClassName) const
{
  return GetItemImpl(dxfClassName);
}

CKrUIDoubleClickActionImpl* CKrUIDoubleClickActionsCollectionImpl::GetItemImpl(const CKrString& dxfClassName) const
{
  // Actions read from CUI have no class name, so an empty name would otherwise match the first of
  // them.
  if (dxfClassName.isEmpty())
    return nullptr;
  for (CKrUIDoubleClickActionImpl* action : m_items)
    if (action->GetDxfClassName() == dxfClassName)
      return action;
  return nullptr;
}

// The root's factory and destroy operation of the kind.

CKrUIDoubleClickAction* CKrUIImpl::CreateDoubleClickAction(const CKrString& dxfClassName, const CKrString& name)
{
  // The root keeps no record of the action; the caller must hand it back through
  // DestroyDoubleClickAction.
  return new CKrUIDoubleClickActionImpl(dxfClassName, name);
}

// The destructor is virtual, so deleting through the interface also releases the definition.
void CKrUIImpl::DestroyDoubleClickAction(CKrUIDoubleClickAction* action) { delete action; }
