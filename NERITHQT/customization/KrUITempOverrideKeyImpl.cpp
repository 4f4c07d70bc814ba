/*
 * Moves one group's temporary override keys between XML, CUI and diff records and the live
 * objects, and runs a key's command when its shortcut fires. Loading fills a key with a key
 * sequence and two command strings; for CUI those strings are looked up in the group's item
 * definitions, which must therefore be loaded first. Saving and diffing work from the same fields,
 * with the sequence turned into text. Creation and deletion go through the root object when there
 * is one. The shortcut object keeps only a pointer to a command string and reads it at each
 * activation.
 */
#include "customization/KrUITempOverrideKeyImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIItemHelpers.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrSendCommand.h>

#include <QDomDocument>

#include <algorithm>

namespace
{
// Portable text spells keys the same in every language and on every platform, so saved files and
// diffs don't depend on the machine.
QString portable(const QKeySequence& keys) { return keys.toString(QKeySequence::PortableText); }
} // namespace

// Copies field by field, so a field added to the class has to be added here by hand.
CKrUITempOverrideKeyImpl& CKrUITempOverrideKeyImpl::operator=(const CKrUITempOverrideKeyImpl& other)
{
  m_name = other.m_name;
  m_description = other.m_description;
  m_keys = other.m_keys;
  m_keyDown = other.m_keyDown;
  m_keyUp = other.m_keyUp;
  return *this;
}

// The static_cast holds because the root's factory below creates exactly this class.
CKrUITempOverrideKeyImpl* CKrUITempOverrideKeyImpl::Make()
{
  if (CKrUIImpl* root = KrUIRoot())
    return static_cast<CKrUITempOverrideKeyImpl*>(root->CreateTempOverrideKey(CKrString()));
  return new CKrUITempOverrideKeyImpl(CKrString());
}

// Mirrors Make(): the root destroys the key while it exists, and a plain delete serves otherwise.
void CKrUITempOverrideKeyImpl::Destroy(CKrUITempOverrideKeyImpl* key)
{
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyTempOverrideKey(key);
  else
    delete key;
}

bool CKrUITempOverrideKeyImpl::LoadXML(const QDomElement& element, CKrUIGroup*)
{
  m_uid = KrAttr(element, "uid");
  m_name = KrAttr(element, "name");
  m_description = KrAttr(element, "description");
  m_keyDown = KrAttr(element, "macrodown");
  m_keyUp = KrAttr(element, "macroup");
  // A missing accelerator gives an empty string and so an empty key sequence.
  SetKeySequence(QKeySequence(element.attribute(QStringLiteral("accelerator"))));
  SetObsolete(KrObsoleteAttr(element));
  return true;
}

bool CKrUITempOverrideKeyImpl::SaveXML(QDomElement& parent) const
{
  QDomElement element = parent.ownerDocument().createElement(QStringLiteral("key"));
  element.setAttribute(QStringLiteral("uid"), m_uid.toQString());
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("description"), m_description.toQString());
  element.setAttribute(QStringLiteral("accelerator"), portable(m_keys));
  element.setAttribute(QStringLiteral("macrodown"), m_keyDown.toQString());
  element.setAttribute(QStringLiteral("macroup"), m_keyUp.toQString());
  // Written only when set; a key in use carries no such attribute.
  if (IsObsolete())
    element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
  parent.appendChild(element);
  return true;
}

// Fails only without a group. The UID is not read here and keeps the value the key was created
// with.
bool CKrUITempOverrideKeyImpl::LoadCUI(const QDomElement& element, CKrUIGroup* group)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  m_name = CKrString(element.firstChildElement(QStringLiteral("Name")).text());
  bool isNumber = false;
  const int code =
      element.firstChildElement(QStringLiteral("Key")).attribute(QStringLiteral("Code")).toInt(&isNumber, 16);
  // Text that is not hexadecimal and a code of 0 both give an empty sequence. For example, "41"
  // parses to 65, which is Qt::Key_A.
  SetKeySequence(isNumber && code ? QKeySequence(code) : QKeySequence());
  m_description = CKrString(element.firstChildElement(QStringLiteral("Description")).text());
  for (QDomElement item = element.firstChildElement(QStringLiteral("OverrideItem")); !item.isNull();
       item = item.nextSiblingElement(QStringLiteral("OverrideItem")))
  {
    const QString state = item.attribute(QStringLiteral("KeyState"));
    const QDomElement macro =
        item.firstChildElement(QStringLiteral("MenuItem")).firstChildElement(QStringLiteral("MacroRef"));
    // An item whose macro is not among the group's definitions is skipped, and the command for
    // that state stays as it was. If two items share a state, the later one wins.
    CKrUIItemDefinition* definition = groupImpl->GetUIItemDefinitionsImpl()->FindItem(KrAttr(macro, "MenuMacroID"));
    if (!definition)
      continue;
    if (state == QLatin1String("down"))
      m_keyDown = definition->GetCommand();
    else if (state == QLatin1String("up"))
      m_keyUp = definition->GetCommand();
  }
  return true;
}

bool CKrUITempOverrideKeyImpl::CreateDiff(QDomElement& record, const CKrUITempOverrideKeyImpl& base) const
{
  // The results are joined with |= and not ||, because a short circuit would stop writing
  // attributes after the first change.
  bool wrote = KrPutChanged(record, "name", m_name, base.m_name);
  wrote |= KrPutChanged(record, "description", m_description, base.m_description);
  // Compared in the same text form that SaveXML writes.
  wrote |= KrPutChanged(record, "accelerator", portable(m_keys), portable(base.m_keys));
  wrote |= KrPutChanged(record, "macrodown", m_keyDown, base.m_keyDown);
  wrote |= KrPutChanged(record, "macroup", m_keyUp, base.m_keyUp);
  return wrote;
}

// An absent attribute means unchanged, while a present but empty one still overwrites. A record
// holding only a name therefore leaves the sequence and both commands alone.
void CKrUITempOverrideKeyImpl::ApplyDiff(const QDomElement& record)
{
  if (record.hasAttribute(QStringLiteral("name")))
    m_name = KrAttr(record, "name");
  if (record.hasAttribute(QStringLiteral("description")))
    m_description = KrAttr(record, "description");
  if (record.hasAttribute(QStringLiteral("macrodown")))
    m_keyDown = KrAttr(record, "macrodown");
  if (record.hasAttribute(QStringLiteral("macroup")))
    m_keyUp = KrAttr(record, "macroup");
  if (record.hasAttribute(QStringLiteral("accelerator")))
    SetKeySequence(QKeySequence(record.attribute(QStringLiteral("accelerator"))));
}

// Collection.

bool CKrUITempOverrideKeysCollectionImpl::Remove(CKrUITempOverrideKey* item)
{
  // Matches by address, not by UID or sequence. The key is not deleted, so the caller still has to
  // destroy it.
  auto found = std::find(m_items.begin(), m_items.end(), item);
  if (found != m_items.end())
    m_items.erase(found);
  return true;
}

// An empty sequence is compared like any other and finds the first key that has none.
CKrUITempOverrideKey* CKrUITempOverrideKeysCollectionImpl::GetItem(const QKeySequence& keys) const
{
  for (CKrUITempOverrideKeyImpl* key : m_items)
    if (key->GetKeySequence() == keys)
      return key;
  return nullptr;
}

// The shortcut object.

CKrTempOverrideKey::CKrTempOverrideKey(const QKeySequence& keys, QWidget* parent, const CKrString* command)
    : QShortcut(keys, parent), m_command(command)
{
  connect(this, &QShortcut::activated, this, &CKrTempOverrideKey::OnShortcut);
}

void CKrTempOverrideKey::OnShortcut()
{
  // The document is looked up at each activation, so the command goes to the drawing that is
  // active then, not to the one active when the shortcut was made.
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (!document || !m_command)
    return;
  CKrSystemServices::CKrExpressionParserData data;
  KrSendCommand(false, document, &data, 1000, m_command->c_str(), 5000);
}

// The root's factory and destroy operation of the kind.

CKrUITempOverrideKey* CKrUIImpl::CreateTempOverrideKey(const CKrString& uid)
{
  return new CKrUITempOverrideKeyImpl(uid);
}

void CKrUIImpl::DestroyTempOverrideKey(CKrUITempOverrideKey* key) { delete key; }
