/*
 * Binds mouse button numbers to command definitions and reads, writes and compares such bindings.
 * A button holds a counted reference to its definition, so changes go through KrSwapDefinition,
 * and a change of definition or group is followed by a check that the two belong together. The
 * collection finds buttons by number, and that number also pairs them with a base collection when
 * differences are made or applied. Buttons are created and destroyed through the root when there
 * is one, and the root's two operations for them are defined at the end.
 */
#include "customization/KrUIButtonImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIItemHelpers.h"

#include <QDomDocument>

namespace
{
const QString kClick = QStringLiteral("click");

QString definitionId(const CKrUIItemDefinition* definition)
{
  return definition ? definition->GetId().toQString() : QString();
}

// The definition named by a CUI element's first "MenuItem" and its first "MacroRef".
CKrUIItemDefinition* cuiDefinition(const QDomElement& element, CKrUIGroupImpl* group)
{
  // A missing tag gives a null element on which the next search finds nothing, so the steps need
  // no checks between them. The search covers all descendants, not just direct children.
  const QDomElement item = element.elementsByTagName(QStringLiteral("MenuItem")).at(0).toElement();
  const QDomElement macro = item.elementsByTagName(QStringLiteral("MacroRef")).at(0).toElement();
  return group->GetUIItemDefinitionsImpl()->FindItem(KrAttr(macro, "MenuMacroID"));
}
} // namespace

CKrUIButtonImpl::CKrUIButtonImpl(CKrUIItemDefinition* definition, int number, const CKrString&) : m_number(number)
{
  SetDefinition(definition);
}

// Swapping in null gives up the reference directly, without the group check that SetDefinition
// would add.
CKrUIButtonImpl::~CKrUIButtonImpl() { KrSwapDefinition(m_definition, nullptr); }

CKrUIButtonImpl& CKrUIButtonImpl::operator=(const CKrUIButtonImpl& other)
{
  if (this != &other)
  {
    // Going through SetDefinition gives this button a reference of its own and checks the
    // definition against this button's group, not the other's.
    SetDefinition(other.m_definition);
    m_name = other.m_name;
    m_number = other.m_number;
  }
  return *this;
}

CKrUIButtonImpl* CKrUIButtonImpl::Make()
{
  if (CKrUIImpl* root = KrUIRoot())
    return static_cast<CKrUIButtonImpl*>(root->CreateMouseButton(nullptr, 0, CKrString()));
  return new CKrUIButtonImpl(nullptr, 0, CKrString());
}

void CKrUIButtonImpl::Destroy(CKrUIButtonImpl* button)
{
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyMouseButton(button);
  else
    delete button;
}

void CKrUIButtonImpl::SetDefinition(CKrUIItemDefinition* definition)
{
  KrSwapDefinition(m_definition, KrDefinitionImpl(definition));
  CheckDefinitionGroup();
}

CKrUIItemDefinition* CKrUIButtonImpl::GetDefinition() const { return m_definition; }

void CKrUIButtonImpl::CheckDefinitionGroup()
{
  // A null result leaves the definition as it is.
  if (CKrUIItemDefinitionImpl* own = KrCheckDefinitionGroup(m_definition, m_group))
    KrSwapDefinition(m_definition, own);
}

void CKrUIButtonImpl::SetOwnerGroup(CKrUIGroup* group)
{
  // The group must be stored before the check, which reads it and may move the button onto another
  // definition.
  m_group = group;
  CheckDefinitionGroup();
}

bool CKrUIButtonImpl::LoadXML(const QDomElement& element, CKrUIGroup* group)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  m_uid = KrAttr(element, "UID");
  m_name = KrAttr(element, "name");
  SetDefinition(KrFindOwnOrBaseDefinition(groupImpl, KrAttr(element, "definition_ref")));
  // A missing or non-numeric attribute gives 0, because toInt reports failure that way; the load
  // still succeeds.
  m_number = element.attribute(QStringLiteral("button_num")).toInt();
  SetObsolete(KrObsoleteAttr(element));
  return true;
}

bool CKrUIButtonImpl::SaveXML(QDomElement& parent) const
{
  QDomElement element = parent.ownerDocument().createElement(kClick);
  // A button without a UID gets no such attribute, while the name, the reference and the number
  // are written in every case.
  if (!m_uid.isEmpty())
    element.setAttribute(QStringLiteral("UID"), m_uid.toQString());
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("definition_ref"), definitionId(m_definition));
  element.setAttribute(QStringLiteral("button_num"), QString::number(m_number));
  if (IsObsolete())
    element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
  parent.appendChild(element);
  return true;
}

bool CKrUIButtonImpl::LoadCUI(const QDomElement& element, CKrUIGroup* group, int number)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  m_number = number;
  // The definition must exist in the group, since it also supplies the name; without it the load
  // fails and the collection destroys the button.
  CKrUIItemDefinition* definition = cuiDefinition(element, groupImpl);
  if (!definition)
    return false;
  m_name = definition->GetName();
  SetDefinition(definition);
  return true;
}

bool CKrUIButtonImpl::CreateDiff(QDomElement& record, const CKrUIButtonImpl& base) const
{
  bool wrote = KrPutChanged(record, "button_num", QString::number(m_number), QString::number(base.m_number));
  // The |= operator evaluates its right side even when wrote is already true, so all three fields
  // are compared. A short-circuiting || would stop at the first change and lose the later ones.
  wrote |= KrPutChanged(record, "name", m_name, base.m_name);
  wrote |= KrPutChanged(record, "definition_ref", definitionId(m_definition), definitionId(base.m_definition));
  return wrote;
}

void CKrUIButtonImpl::ApplyDiff(const QDomElement& record)
{
  // An absent attribute means the field did not change, so it keeps its value. For example, a
  // record with only a name leaves the number and the definition alone.
  if (record.hasAttribute(QStringLiteral("button_num")))
    m_number = record.attribute(QStringLiteral("button_num")).toInt();
  if (record.hasAttribute(QStringLiteral("name")))
    m_name = KrAttr(record, "name");
  if (record.hasAttribute(QStringLiteral("definition_ref")))
    if (CKrUIGroupImpl* group = KrGroupImpl(m_group))
      SetDefinition(group->GetUIItemDefinitionsImpl()->FindItem(KrAttr(record, "definition_ref")));
}

// Collection.

void CKrUIButtonsCollectionImpl::SetOwnerGorup(CKrUIGroup* group)
{
  m_group = group;
  // Each button may exchange its definition here, as its own SetOwnerGroup runs the group check.
  for (CKrUIButtonImpl* button : m_items)
    button->SetOwnerGroup(group);
}

CKrUIButtonImpl* CKrUIButtonsCollectionImpl::GetButton(int number) const
{
  for (CKrUIButtonImpl* button : m_items)
    if (button->GetButtonNumber() == number)
      return button;
  return nullptr;
}

bool CKrUIButtonsCollectionImpl::LoadCUI(const QDomElement& element, CKrUIGroup* group)
{
  bool ok = true;
  int number = 2;
  for (QDomElement item = element.firstChildElement(QStringLiteral("ButtonItem")); !item.isNull();
       item = item.nextSiblingElement(QStringLiteral("ButtonItem")))
  {
    CKrUIButtonImpl* button = CKrUIButtonImpl::Make();
    ok = button->LoadCUI(item, group, number);
    if (!ok)
    {
      CKrUIButtonImpl::Destroy(button);
      continue;
    }
    if (!Add(button))
      CKrUIButtonImpl::Destroy(button);
    // A failed load skips this step and hands its number on: of three items with the second
    // unreadable, the first gets 2 and the third gets 3. A button that Add refuses still uses up
    // its number.
    ++number;
  }
  return ok;
}

bool CKrUIButtonsCollectionImpl::CreateDiff(QDomElement& diff, const CKrUIButtonsCollectionImpl& base)
{
  // The first function finds a button's counterpart in the base by number, the second supplies the
  // key under which its record is stored.
  return CreateDiffBy(
      diff, base, "button_number",
      [&base](const CKrUIButtonImpl* button) { return base.GetButton(button->GetButtonNumber()); },
      [](const CKrUIButtonImpl* button) { return QString::number(button->GetButtonNumber()); });
}

void CKrUIButtonsCollectionImpl::ApplyDiff(const QDomElement& diff)
{
  // The key button_number selects the button to change, while button_num in the same record is a
  // field that the button's own ApplyDiff assigns. An unknown number selects no button.
  ApplyDiffBy(diff, "click", [this](const QDomElement& record) {
    return GetButton(record.attribute(QStringLiteral("button_number")).toInt());
  });
}

// The root's factory and destroy operation of the kind.

CKrUIButton* CKrUIImpl::CreateMouseButton(CKrUIItemDefinition* definition, int number, const CKrString& name)
{
  // CKrUIButtonImpl::Make casts the result statically to CKrUIButtonImpl, so this must go on
  // returning that type.
  return new CKrUIButtonImpl(definition, number, name);
}

// The destructor is virtual, so deleting through the interface also releases the button's
// definition.
void CKrUIImpl::DestroyMouseButton(CKrUIButton* button) { delete button; }
