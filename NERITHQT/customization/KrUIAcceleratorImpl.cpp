/*
 * Binds keys to command definitions and keeps one live Qt shortcut per item on each window that
 * should react to the key. Setting a key removes the item's old shortcuts and makes new ones on
 * the accelerator windows; a pressed key then sends the definition's command to the active
 * document. Several items may hold the same key on a window, and settleKey decides which of them
 * is enabled whenever one comes or goes. The windows own the shortcuts as Qt children, while the
 * items watch them through guarded pointers, so either side may go first.
 */
#include "customization/KrUIAcceleratorImpl.h"

#include "commandline/KrUndoStep.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIItemHelpers.h"

#include "commandline/KrCommandWindow.h"
#include "mainwindow/KrMainWindowImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>

#include <maker/KrNoteEditorTracker.h>

#include <kit/OdError.h>

#include <QWidget>

#include <algorithm>

namespace
{
QString nameOf(const QKeySequence& keys) { return keys.toString(QKeySequence::PortableText); }

// Of the shortcuts of one key on a window, only the one made last is live,
// so that the last key set wins without anyone's shortcut being deleted.
void settleKey(QWidget* window, const QString& name)
{
  if (!window || name.isEmpty())
    return;
  // The object name is the portable text of the key, which is how rivals are found. With two
  // holders the first is disabled and the second enabled; once the second is deleted, another call
  // finds only the first and enables it again.
  QList<QShortcut*> holders = window->findChildren<QShortcut*>(name);
  for (int i = 0; i < holders.size(); ++i)
    holders[i]->setEnabled(i == holders.size() - 1);
}

// The command window, the properties window and the tool matrix of a main
// window whose drawings are windows of their own; none otherwise.
std::vector<QWidget*> topLevelPalettes(CKrMainFrame* frame)
{
  auto* window = dynamic_cast<CKrMainWindowImpl*>(frame);
  if (!window || !window->IsTopLevelMode())
    return {};
  // The list may hold null entries when a dock is absent, so the caller must test each one.
  CKrDockWidget* properties = window->GetPropertiesDock();
  return {window->GetCommandWindowDock(), properties ? properties->GetQWidget() : nullptr,
          window->GetMatrixToolbarDock()};
}
} // namespace

CKrShortcut::CKrShortcut(CKrUIItemDefinitionImpl* definition, const QKeySequence& keys, QWidget* parent,
                         Qt::ShortcutContext context)
    : QShortcut(keys, parent, nullptr, nullptr, context), m_definition(definition)
{
  connect(this, &QShortcut::activated, this, &CKrShortcut::OnShortcut);
  // Qt emits this signal instead of activated when several enabled shortcuts match the key;
  // connecting both makes the command run in either case.
  connect(this, &QShortcut::activatedAmbiguously, this, &CKrShortcut::OnShortcut);
}

void CKrShortcut::OnShortcut()
{
  // A note being edited takes the key: no command runs in the middle of the text.
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (CKrNoteEditorTracker::GetEditorTrackerObject(document))
    return;
  // Without a document only a definition that does not require one gets through.
  if (!m_definition || (!document && m_definition->IsDocumentRequired()))
    return;
  CKrSystemServices* hub = GetKrSystemServices();
  if (!hub || !hub->GetMainFrame() || (document && document->GetKrDatabase().isNull()))
    return;
  const CKrString command = m_definition->GetCommand();
  CKrSystemServices::CKrExpressionParserData data;
  // Under UNDO Auto the macro is one undo step.
  const CKrUndoStep step(document, command, CKrUndoStep::When::UnderUndoAuto);
  KrSendCommand(false, document, &data, 1000, command.c_str(), 5000);
}

std::vector<QWidget*> CKrUIAcceleratorImpl::GetAcceleratorWindows()
{
  std::vector<QWidget*> windows;
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  QWidget* main = frame ? frame->GetQWidget() : nullptr;
  if (!main)
    return windows;
  windows.push_back(main);
  if (CKrCommandWindow* commands = main->findChild<CKrCommandWindow*>())
    if (CKrCommandWindow* second = commands->GetSecondCommandWindow())
      windows.push_back(second);
  // A palette may be null or already listed. A window listed twice would get two shortcuts of the
  // same item from SetKeySequence.
  for (QWidget* palette : topLevelPalettes(frame))
    if (palette && std::find(windows.begin(), windows.end(), palette) == windows.end())
      windows.push_back(palette);
  // The document windows, which got the shortcuts when they came.
  if (CKrUIImpl* root = KrUIRoot())
    for (QWidget* window : root->ShortcutWindows())
      if (std::find(windows.begin(), windows.end(), window) == windows.end())
        windows.push_back(window);
  return windows;
}

CKrUIAcceleratorImpl::~CKrUIAcceleratorImpl()
{
  // The shortcuts are children of their windows and would outlive the item, still holding a plain
  // pointer to its definition.
  RemoveOwnShortcuts();
  // The collection drops the reference when it lets the item go.
  m_definition = nullptr;
}

void CKrUIAcceleratorImpl::RemoveOwnShortcuts()
{
  // The name comes from the current key, so this must run before m_keys changes; otherwise the
  // rivals of the old key would not be found and settled.
  const QString name = nameOf(m_keys);
  std::vector<QPointer<CKrShortcut>> live;
  // The member list is emptied first, so the item counts no live shortcuts while they are being
  // deleted. Entries whose window has already destroyed them are null and are skipped.
  live.swap(m_live);
  for (const QPointer<CKrShortcut>& shortcut : live)
    if (shortcut)
    {
      // The window is read before the delete, because settleKey needs it afterwards to enable a
      // remaining holder of the key.
      QWidget* window = shortcut->parentWidget();
      delete shortcut.data();
      settleKey(window, name);
    }
}

void CKrUIAcceleratorImpl::CreateShortcutFor(QWidget* window)
{
  if (!window || IsObsolete() || m_keys.isEmpty())
    return;
  auto* shortcut = new CKrShortcut(m_definition, m_keys, window, Qt::WindowShortcut);
  // The name must be set before settleKey runs, since the search goes by name; an unnamed shortcut
  // would stay enabled beside its rivals.
  shortcut->setObjectName(nameOf(m_keys));
  m_live.emplace_back(shortcut);
  settleKey(window, shortcut->objectName());
}

unsigned CKrUIAcceleratorImpl::LiveShortcutCount() const
{
  unsigned count = 0;
  // A guarded pointer turns null when its window is destroyed, so the size of the list can exceed
  // the number of live shortcuts.
  for (const QPointer<CKrShortcut>& shortcut : m_live)
    count += shortcut ? 1 : 0;
  return count;
}

void CKrUIAcceleratorImpl::SetKeySequence(const QKeySequence& keys)
{
  RemoveOwnShortcuts();
  m_keys = keys;
  for (QWidget* window : GetAcceleratorWindows())
    CreateShortcutFor(window);
}

void CKrUIAcceleratorImpl::SetObsolete(bool obsolete)
{
  // Setting the flag removes the shortcuts, but clearing it makes none: they come with the next
  // SetKeySequence or CreateShortcutFor.
  m_obsolete = obsolete;
  if (obsolete)
    RemoveOwnShortcuts();
}

void CKrUIAcceleratorImpl::SetDefinition(CKrUIItemDefinition* definition)
{
  KrSwapDefinition(m_definition, KrDefinitionImpl(definition));
  CheckDefinitionGroup();
}

void CKrUIAcceleratorImpl::CheckDefinitionGroup()
{
  if (CKrUIItemDefinitionImpl* own = KrCheckDefinitionGroup(m_definition, m_group))
    if (own != m_definition)
      KrSwapDefinition(m_definition, own);
  // Each live shortcut holds its own plain pointer to the definition, so it has to follow every
  // swap made here or in SetDefinition.
  for (const QPointer<CKrShortcut>& shortcut : m_live)
    if (shortcut)
      shortcut->SetDefinition(m_definition);
}

CKrUIItemDefinition* CKrUIAcceleratorImpl::GetDefinition() const { return m_definition; }

void CKrUIAcceleratorImpl::SetOwnerGroup(CKrUIGroup* group)
{
  // The new group is stored first because the check compares the definition against it, and may
  // exchange the definition.
  m_group = group;
  CheckDefinitionGroup();
}

bool CKrUIAcceleratorImpl::LoadXML(const QDomElement& element, CKrUIGroup* group)
{
  CKrUIGroupImpl* groupImpl = KrGroupImpl(group);
  if (!groupImpl)
    return false;
  m_uid = KrAttr(element, "uid");
  m_name = KrAttr(element, "name");
  const CKrString ref = KrAttr(element, "definition_ref");
  // The flag and the definition are set before the key, since setting the key is what makes the
  // shortcuts: an obsolete item then makes none, and the others start out with the right
  // definition.
  SetObsolete(KrObsoleteAttr(element));
  SetDefinition(KrFindOwnOrBaseDefinition(groupImpl, ref));
  SetKeySequence(QKeySequence(element.attribute(QStringLiteral("accelerator")), QKeySequence::NativeText));
  return true;
}

bool CKrUIAcceleratorImpl::SaveXML(QDomElement& parent) const
{
  QDomElement element = parent.ownerDocument().createElement(QStringLiteral("shortcut"));
  element.setAttribute(QStringLiteral("uid"), m_uid.toQString());
  element.setAttribute(QStringLiteral("definition_ref"), m_definition ? m_definition->GetId().toQString() : QString());
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("accelerator"), nameOf(m_keys));
  if (IsObsolete())
    element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
  parent.appendChild(element);
  return true;
}

// Collection.

CKrUIAcceleratorImpl* CKrUIAcceleratorImpl::Make()
{
  if (CKrUIImpl* root = KrUIRoot())
    return static_cast<CKrUIAcceleratorImpl*>(root->CreateAccelerator(nullptr, CKrString()));
  return new CKrUIAcceleratorImpl(CKrString());
}

void CKrUIAcceleratorImpl::Destroy(CKrUIAcceleratorImpl* item)
{
  item->SetDefinition(nullptr);
  if (CKrUIImpl* root = KrUIRoot())
    root->DestroyAccelerator(item);
  else
    delete item;
}

CKrUIAcceleratorsCollectionImpl::CKrUIAcceleratorsCollectionImpl(const CKrUIAcceleratorsCollectionImpl& other)
{
  for (CKrUIAcceleratorImpl* source : other.m_items)
  {
    CKrUIAcceleratorImpl* copy = CKrUIAcceleratorImpl::Make();
    copy->SetOwnerGroup(source->GetOwnerGroup());
    copy->SetObsolete(source->IsObsolete());
    copy->SetRuntime(source->IsRuntime());
    copy->SetName(source->GetName());
    copy->SetDefinition(source->GetDefinition());
    // The key comes last for the same reason as in LoadXML: the copy gets live shortcuts of its
    // own here, and they need its definition and obsolete flag.
    copy->SetKeySequence(source->GetKeySequence());
    m_items.push_back(copy);
  }
}

CKrUIAcceleratorsCollectionImpl::~CKrUIAcceleratorsCollectionImpl()
{
  for (CKrUIAcceleratorImpl* item : m_items)
    if (!item->IsRuntime())
      CKrUIAcceleratorImpl::Destroy(item);
}

bool CKrUIAcceleratorsCollectionImpl::Add(CKrUIAccelerator* item)
{
  auto* impl = dynamic_cast<CKrUIAcceleratorImpl*>(item);
  if (!impl)
    return false;
  // An item that already has a group keeps it; only one without a group takes the collection's.
  if (!impl->GetOwnerGroup() && m_group)
    impl->SetOwnerGroup(m_group);
  CheckItemUID(impl, m_items);
  m_items.push_back(impl);
  return true;
}

bool CKrUIAcceleratorsCollectionImpl::Remove(CKrUIAccelerator* item)
{
  // The item is taken out but not deleted. The caller still has to destroy it, as the merge in
  // LoadXML does.
  CKrUIAcceleratorImpl* impl = TakeOut(m_items, item);
  if (!impl)
    return false;
  impl->SetDefinition(nullptr);
  // Its live shortcuts go; a shortcut it had displaced is live again.
  impl->RemoveOwnShortcuts();
  return true;
}

CKrUIAccelerator* CKrUIAcceleratorsCollectionImpl::GetItem(unsigned int index) const
{
  if (index >= m_items.size())
    throw OdError(eInvalidIndex);
  return m_items[index];
}

bool CKrUIAcceleratorsCollectionImpl::ResolveDefinition(const CKrUIItemDefinition* definition,
                                                        QKeySequence& keys) const
{
  // The first match wins when several items share the definition; when none matches, keys is left
  // untouched.
  for (CKrUIAcceleratorImpl* item : m_items)
    if (item->GetDefinition() == definition)
    {
      keys = item->GetKeySequence();
      return true;
    }
  return false;
}

bool CKrUIAcceleratorsCollectionImpl::LoadXML(const QDomElement& section, CKrUIGroup* group, bool merge)
{
  bool ok = true;
  for (QDomElement element = section.firstChildElement(QStringLiteral("shortcut")); !element.isNull();
       element = element.nextSiblingElement(QStringLiteral("shortcut")))
  {
    CKrUIAcceleratorImpl* item = CKrUIAcceleratorImpl::Make();
    item->SetOwnerGroup(group);
    // After the first failure ok stays false, so the remaining elements are not read and their
    // fresh items are destroyed. Items added before the failure stay.
    if (!ok || !(ok = item->LoadXML(element, group)))
    {
      CKrUIAcceleratorImpl::Destroy(item);
      continue;
    }
    CKrUIAcceleratorImpl* held = nullptr;
    if (merge)
      for (CKrUIAcceleratorImpl* candidate : m_items)
        if (candidate->GetUID() == item->GetUID())
        {
          held = candidate;
          break;
        }
    if (held)
    {
      // The fresh item was loaded to learn its UID. It goes before the held item reads the same
      // element, so the held item keeps its place and its address.
      CKrUIAcceleratorImpl::Destroy(item);
      ok = held->LoadXML(element, group);
      // A merged record marked obsolete deletes the held item: Remove takes it out of the list,
      // then Destroy ends it.
      if (held->IsObsolete())
      {
        Remove(held);
        CKrUIAcceleratorImpl::Destroy(held);
      }
      continue;
    }
    // An obsolete record with no held counterpart leaves nothing behind.
    if (item->IsObsolete() || !Add(item))
      CKrUIAcceleratorImpl::Destroy(item);
  }
  return ok;
}

bool CKrUIAcceleratorsCollectionImpl::SaveXML(QDomElement& section) const
{
  for (CKrUIAcceleratorImpl* item : m_items)
    item->SaveXML(section);
  return true;
}
