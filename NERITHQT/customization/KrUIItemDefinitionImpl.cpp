/*
 * Turns command definitions (id, name, command, icon names, help text) into the Qt actions and
 * property controls of menus and toolbars, and reads and writes them as XML. A collection holds a
 * group's definitions by id; loading fills or merges it, and a definition that becomes obsolete
 * while still referenced is retired instead of freed. An action carries its definition's address
 * and triggers a slot of the command window, so the definition has to outlive it. Icons are looked
 * up on first need and cached. Enabling rules read the active drawing: once for a menu action, by
 * a timer for certain toolbar buttons.
 */
#include "customization/KrUIItemDefinitionImpl.h"

#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"

#include "commandline/KrCommandWindow.h"
#include "icons/KrIcons.h"

#include <maker/KrPropertyControls.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrRefEditSettings.h>
#include <kernel/KrSystemFiles.h>

#include <functional>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <kit/DbGroup.h>

namespace
{
CKrProfile* currentProfile()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  return profiles ? profiles->ProfileGetCurrent() : nullptr;
}

QIcon iconFromFile(const QString& path) { return KrIconFromFile(path); }

bool fileExists(const QString& path) { return !path.isEmpty() && QFile::exists(path); }
} // namespace

CKrUIItemDefinitionImpl* KrDefinitionImpl(CKrUIItemDefinition* definition)
{
  return dynamic_cast<CKrUIItemDefinitionImpl*>(definition);
}

CKrUIItemDefinitionImpl& CKrUIItemDefinitionImpl::operator=(const CKrUIItemDefinitionImpl& other)
{
  // The owner group, the run-time and obsolete marks and the reference count are not assigned
  // here. The id is, and a collection keys its map by the id held when Add ran, so giving a held
  // definition a different id leaves it under the old key.
  if (this == &other)
    return *this;
  m_id = other.m_id;
  m_name = other.m_name;
  m_context = other.m_context;
  m_command = other.m_command;
  m_largeIcon = other.m_largeIcon;
  m_smallIcon = other.m_smallIcon;
  m_iconResource = other.m_iconResource;
  m_largeIconName = other.m_largeIconName;
  m_smallIconName = other.m_smallIconName;
  m_description = other.m_description;
  return *this;
}

void CKrUIItemDefinitionImpl::SetCommand(const CKrString& command)
{
  // Trailing blanks go, so "LINE " is stored as "LINE". FindByCommandName compares with this form
  // and has to be asked without them.
  m_command = command;
  m_command.trimRight();
}

void CKrUIItemDefinitionImpl::SetSmallIconInfo(const CKrString& name, const CKrString& resource)
{
  m_smallIconName = name;
  m_iconResource = resource;
  // Dropping the cached icon makes the next GetSmallIcon look up the new name. The resource name
  // is shared with the large icon, so the setter called last decides it for both.
  m_smallIcon = QIcon();
}

void CKrUIItemDefinitionImpl::SetLargeIconInfo(const CKrString& name, const CKrString& resource)
{
  m_largeIconName = name;
  m_iconResource = resource;
  m_largeIcon = QIcon();
}

QIcon CKrUIItemDefinitionImpl::LoadIcon(CKrString& storedName) const
{
  // The first hit wins: the name as given, the custom folder, the support folders, the name
  // without quotes, beside the group's file, and last the bare file name in the custom folder. An
  // empty name gives a null icon, as does a missing profile once the name as given has failed; a
  // name found nowhere gives the question mark.
  if (!m_iconResource.isEmpty())
    if (CKrUIImpl* root = KrUIRoot())
      root->AddDynamicResource(m_iconResource.toQString());
  const QString name = storedName.toQString();
  if (name.isEmpty())
    return QIcon();
  if (fileExists(name))
    return iconFromFile(name);
  CKrProfile* profile = currentProfile();
  if (!profile)
    return QIcon();
  CKrSystemFiles* files = profile->GetSystemFiles();
  const QString custom = files ? files->GetCustomIconPath().toQString() : QString();
  QStringList candidates;
  if (!custom.isEmpty())
    candidates << QDir::cleanPath(custom + QLatin1Char('/') + name);
  if (files)
    for (const CKrString& folder : files->GetSupportPath())
      candidates << QDir::cleanPath(folder.toQString() + QLatin1Char('/') + name);
  for (const QString& candidate : candidates)
    if (fileExists(candidate))
      return iconFromFile(candidate);
  QString unquoted = name;
  unquoted.remove(QLatin1Char('"'));
  if (fileExists(unquoted))
  {
    // The reference leads to the caller's name member, so a quoted name that works is stored, and
    // later saved, without its quotes.
    storedName = CKrString(unquoted);
    return iconFromFile(unquoted);
  }
  QString plain = unquoted;
  if (plain.startsWith(QLatin1Char('~')))
    plain.remove(QLatin1Char('~'));
  if (CKrUIGroup* group = GetOwnerGroup())
  {
    // With the group file D:/menus/main.xml, the name ~tools.png is looked for as
    // D:/menus/tools.png.
    const QString beside = QFileInfo(group->GetFileName().toQString()).absolutePath() + QLatin1Char('/') + plain;
    if (fileExists(beside))
      return iconFromFile(beside);
  }
  // Folders in the name are dropped: old/set/line.png is looked for as line.png in the custom
  // folder. With no custom folder this path would point at the root, hence the test on custom
  // below.
  const QString inCustom = QDir::cleanPath(custom + QLatin1Char('/') + QFileInfo(name).fileName());
  if (!custom.isEmpty() && fileExists(inCustom))
    return iconFromFile(inCustom);
  if (name.startsWith(QCoreApplication::translate("definitions", "No Icon"), Qt::CaseInsensitive))
    return QIcon();
  return KrIconFromFile(QStringLiteral(":/images/icons/command/question.png"));
}

QIcon CKrUIItemDefinitionImpl::GetSmallIcon()
{
  // A null result is not remembered, so the lookup runs again at the next call. The large icon
  // serves as fall-back only if it is already loaded; a caller that wants it looked up has to call
  // GetLargeIcon, as CreateMenuAction does.
  if (m_smallIcon.isNull())
    m_smallIcon = LoadIcon(m_smallIconName);
  return m_smallIcon.isNull() ? m_largeIcon : m_smallIcon;
}

QIcon CKrUIItemDefinitionImpl::GetLargeIcon()
{
  if (m_largeIcon.isNull())
    m_largeIcon = LoadIcon(m_largeIconName);
  return m_largeIcon.isNull() ? m_smallIcon : m_largeIcon;
}

bool CKrUIItemDefinitionImpl::IsDocumentRequired() const
{
  // These ids work with no drawing open. Any other id does so only in the start-up group; without
  // a root or an owner group the answer is that a drawing is required.
  static const wchar_t* const kFree[] = {L"ID_OPEN",    L"ID_NEW",   L"ID_RNEW", L"ID_RECOVER",  L"ID_HELP",
                                         L"ID_TOOLBAR", L"ID_ABOUT", L"ID_QUIT", L"ID_REPORTBUG"};
  for (const wchar_t* id : kFree)
    if (m_id == id)
      return false;
  CKrUIImpl* root = KrUIRoot();
  return !(root && GetOwnerGroup() && GetOwnerGroup() == root->GetStartUpGroup());
}

bool CKrUIItemDefinitionImpl::LoadXML(const QDomElement& element)
{
  m_id = KrAttr(element, "id");
  m_name = KrAttr(element, "name");
  SetCommand(KrAttr(element, "command"));
  // The files spell this attribute iconRecource. SaveXML writes the same spelling, and changing
  // one side alone would lose the stored resource names.
  const CKrString resource = KrAttr(element, "iconRecource");
  SetLargeIconInfo(KrAttr(element, "iconName"), resource);
  SetSmallIconInfo(KrAttr(element, "smallIconName"), resource);
  m_description = KrAttr(element, "description");
  SetObsolete(KrObsoleteAttr(element));
  return true;
}

bool CKrUIItemDefinitionImpl::SaveXML(QDomElement& parent)
{
  if (IsRuntime())
    return false;
  // The repeat action's command is set while the program runs.
  if (m_id == L"action_Repeat")
    m_command.empty();
  QDomElement element = parent.ownerDocument().createElement(QStringLiteral("definition"));
  element.setAttribute(QStringLiteral("id"), m_id.toQString());
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("command"), m_command.toQString());
  element.setAttribute(QStringLiteral("iconRecource"), m_iconResource.toQString());
  element.setAttribute(QStringLiteral("iconName"), m_largeIconName.toQString());
  element.setAttribute(QStringLiteral("smallIconName"), m_smallIconName.toQString());
  element.setAttribute(QStringLiteral("description"), m_description.toQString());
  if (IsObsolete())
    element.setAttribute(QStringLiteral("obsolete"), QStringLiteral("true"));
  parent.appendChild(element);
  return true;
}

// Actions.

namespace
{
QObject* commandWindow()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  QWidget* window = frame ? frame->GetQWidget() : nullptr;
  if (!window)
    return nullptr;
  return window->findChild<CKrCommandWindow*>();
}

CKrHostAppServices* hostServices()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

OdDbDatabase* activeDatabase()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  return document ? document->GetKrDatabase().get() : nullptr;
}

// Undo (or redo) can be picked: a drawing with no command running has a step to take back (or again).
bool undoRedoEnabled(bool redo)
{
  // A drawing without a command context counts as quiet. No drawing at all gives false, whereas
  // noCommandRuns gives true for it.
  OdDbDatabase* database = activeDatabase();
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrCommandContext* context = document ? document->GetKrCommandContext() : nullptr;
  const bool quiet = database && (!context || context->IsQuiescent());
  return quiet && (redo ? database->hasRedo() : database->hasUndo());
}

// No command runs in the active drawing (or there is none).
bool noCommandRuns()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrCommandContext* context = document ? document->GetKrCommandContext() : nullptr;
  return !context || context->IsQuiescent();
}

// A toolbar button that follows the state of the active drawing, checked a few times a second.
void followState(QAction* action, std::function<bool()> enabledNow)
{
  // The state is set at once because the first tick comes only after 250 ms. The timer is a child
  // of the action, so it ends with it. A state set elsewhere is overruled at the next tick, and
  // enabledNow outlives this call, so it must not refer to a caller's local variables.
  action->setEnabled(enabledNow());
  auto* timer = new QTimer(action);
  timer->setInterval(250);
  QObject::connect(timer, &QTimer::timeout, action, [action, enabledNow] {
    const bool enabled = enabledNow();
    if (action->isEnabled() != enabled)
      action->setEnabled(enabled);
  });
  timer->start();
}

OdDbObjectIdArray selectedIds()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  auto* set = dynamic_cast<CKrSelectionSetImpl*>(document ? document->GetKrMainSelectionSet() : nullptr);
  return set ? set->GetIdArray() : OdDbObjectIdArray();
}

// Objects are selected that a new group can take.
bool canGroup() { return !selectedIds().isEmpty(); }

// A selected object belongs to a group.
bool canUngroup()
{
  // A group is a persistent reactor of its members, so the reactors of the selected objects are
  // opened until one proves to be an OdDbGroup. If none is, the whole selection gets opened, which
  // takes time when it is large.
  for (const OdDbObjectId& id : selectedIds())
  {
    OdDbObjectPtr object = id.openObject();
    if (object.isNull())
      continue;
    for (const OdDbObjectId& reactor : object->getPersistentReactors())
    {
      OdDbObjectPtr owner = reactor.openObject();
      if (dynamic_cast<OdDbGroup*>(owner.get()))
        return true;
    }
  }
  return false;
}

// The in-place edit under way is of an external reference.
bool editingXref()
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  OdSmartPtr<CKrDatabase> database = document ? document->GetKrDatabase() : OdSmartPtr<CKrDatabase>();
  CKrDatabaseHistory* histories = database.isNull() ? nullptr : database->GetDatabaseHistory();
  CKrHistoryStack* stack = histories ? histories->Get(CKrString(L"REFEDIT")) : nullptr;
  auto* settings = stack ? dynamic_cast<CKrRefEditSettings*>(stack->Top()) : nullptr;
  return settings && settings->IsXref();
}

// The state of a menu entry with an enabling rule of its own.
void applyMenuRule(QAction* action, const QString& id)
{
  // The rules are worked out once, when the menu action is made, so an action that is kept does
  // not follow later changes. Ids without a rule stay as they are. With no drawing open the group
  // entries stay enabled, while undo, redo and the component entries are off.
  auto is = [&](const char* name) { return id.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
  OdDbDatabase* database = activeDatabase();
  CKrHostAppServices* host = hostServices();
  // A non-empty name means that such an edit is under way. In a drawing with REFEDITNAME set and
  // BEDITNAME empty, ID_SAVECOMPONENT is enabled and ID_EDITCOMPONENT is not; with both empty it
  // is the other way round.
  const bool refEdit = host && !host->getREFEDITNAME().isEmpty();
  const bool blockEdit = host && !host->getBEDITNAME().isEmpty();
  if (is("ID_U") || is("ID_REDO"))
    action->setEnabled(undoRedoEnabled(is("ID_REDO")));
  else if (is("ID_EDITCOMPONENT"))
    action->setEnabled(database && !refEdit && !blockEdit);
  else if (is("ID_SAVECOMPONENT") || is("ID_CLOSECOMPONENT") || is("ID_ADDELEMENTS") || is("ID_REMOVEELEMENTS"))
    action->setEnabled(database && refEdit && !blockEdit);
  else if (is("ID_EDITBASEPOINT"))
    action->setEnabled(database && refEdit && !editingXref());
  else if (is("ID_QUICKGROUP"))
    action->setEnabled(!database || canGroup());
  else if (is("ID_QUICKUNGROUP"))
    action->setEnabled(!database || canUngroup());
  else if (is("ID_QUICKGROUP_ADD") || is("ID_QUICKGROUP_REMOVE") || is("ID_QUICKGROUP_RENAME"))
  {
    if (database)
      action->setVisible(canUngroup());
  }
  else if (is("ID_WINDOWS_CASCADE") || is("ID_WINDOWS_TILE_HORZ") || is("ID_WINDOWS_TILE_VERT"))
    action->setEnabled(!(host && host->getSDI()));
}

bool isComponentId(const QString& id)
{
  // The same six ids have finer rules in applyMenuRule; on a toolbar they only follow
  // noCommandRuns.
  for (const char* name : {"ID_EDITCOMPONENT", "ID_SAVECOMPONENT", "ID_CLOSECOMPONENT", "ID_ADDELEMENTS",
                           "ID_REMOVEELEMENTS", "ID_EDITBASEPOINT"})
    if (id.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}
} // namespace

QAction* CKrUIItemDefinitionImpl::MakeAction(bool queued)
{
  // The application is the parent, so closing a menu or toolbar does not by itself free the
  // action; unless it is deleted, it stays until the program ends.
  auto* action = new QAction(QCoreApplication::instance());
  // The pointer is cast to CKrUIItemDefinition before it becomes a number, and a reader has to
  // turn it back into that same type, since a base part may lie at a different address than the
  // whole object.
  action->setData(QVariant(qulonglong(quintptr(static_cast<CKrUIItemDefinition*>(this)))));
  // A queued slot runs once control is back in the event loop, not inside the button's own click
  // handling. The slot is matched by name at run time, so renaming OnAcceleratorAction breaks the
  // link without a compile error.
  if (QObject* target = commandWindow())
    QObject::connect(action, SIGNAL(triggered()), target, SLOT(OnAcceleratorAction()),
                     queued ? Qt::QueuedConnection : Qt::AutoConnection);
  action->setToolTip(m_name.toQString());
  action->setStatusTip(m_description.toQString());
  return action;
}

QAction* CKrUIItemDefinitionImpl::CreateAction()
{
  QAction* action = MakeAction(false);
  // Only an icon that is already loaded is used; nothing is looked up here, unlike in the menu and
  // toolbar variants.
  if (!m_largeIcon.isNull())
    action->setIcon(m_largeIcon);
  return action;
}

QAction* CKrUIItemDefinitionImpl::CreateMenuAction()
{
  QAction* action = MakeAction(false);
  const QIcon small = GetSmallIcon();
  if (!small.isNull())
    action->setIcon(small);
  else if (!GetLargeIcon().isNull())
    action->setIcon(GetLargeIcon());

  applyMenuRule(action, m_id.toQString());
  return action;
}

QAction* CKrUIItemDefinitionImpl::CreateToolbarAction()
{
  // Undo and redo follow the drawing's steps; the component buttons are off while a command runs.
  QAction* action = MakeAction(true);
  const QString id = m_id.toQString();
  if (id.compare(QLatin1String("ID_U"), Qt::CaseInsensitive) == 0)
    followState(action, [] { return undoRedoEnabled(false); });
  else if (id.compare(QLatin1String("ID_REDO"), Qt::CaseInsensitive) == 0)
    followState(action, [] { return undoRedoEnabled(true); });
  else if (isComponentId(id))
    followState(action, noCommandRuns);
  bool large = false;
  if (CKrProfile* profile = currentProfile())
    if (CKrPreferences* preferences = profile->GetPreferences())
      if (CKrPreferencesDisplay* display = preferences->Display())
        large = display->GetUseLargeToolbarsButtons();
  // A button with only a small icon shows it also when large buttons are asked for.
  if (large)
    action->setIcon(!GetLargeIcon().isNull() ? GetLargeIcon() : GetSmallIcon());
  else if (!GetSmallIcon().isNull())
    action->setIcon(GetSmallIcon());
  else if (!GetLargeIcon().isNull())
    action->setIcon(GetLargeIcon());
  return action;
}

// Collection.

CKrUIItemDefinitionCollectionImpl::~CKrUIItemDefinitionCollectionImpl()
{
  // Run-time definitions are left alone, as the collection does not free them. Retired ones are
  // freed here, so menus and toolbars that refer to them have to be gone by now.
  CKrUIImpl* root = KrUIRoot();
  for (auto& entry : m_map)
    if (!entry.second->IsRuntime())
    {
      if (root)
        root->DestroyItemDefinition(entry.second);
      else
        delete entry.second;
    }
  for (CKrUIItemDefinitionImpl* definition : m_retired)
  {
    if (root)
      root->DestroyItemDefinition(definition);
    else
      delete definition;
  }
}

bool CKrUIItemDefinitionCollectionImpl::Add(CKrUIItemDefinition* definition)
{
  // Null, an object of another class, an empty id and an id already held are refused, so the first
  // definition of an id wins. After false the caller still has to free the definition, as LoadXML
  // does. An owner group set earlier is kept.
  CKrUIItemDefinitionImpl* impl = KrDefinitionImpl(definition);
  if (!impl || impl->GetId().isEmpty() || m_map.count(impl->GetId()))
    return false;
  if (!impl->GetOwnerGroup() && m_group)
    impl->SetOwnerGroup(m_group);
  m_map[impl->GetId()] = impl;
  return true;
}

CKrUIItemDefinitionIterator* CKrUIItemDefinitionCollectionImpl::CreateIterator()
{
  return new CKrUIIteratorImpl<CKrUIItemDefinition, Map>(m_map);
}

CKrUIItemDefinitionImpl* CKrUIItemDefinitionCollectionImpl::FindItemImpl(const CKrString& id) const
{
  auto found = m_map.find(id);
  return found == m_map.end() ? nullptr : found->second;
}

CKrUIItemDefinition* CKrUIItemDefinitionCollectionImpl::FindItem(const CKrString& id) const { return FindItemImpl(id); }

bool CKrUIItemDefinitionCollectionImpl::Has(const CKrUIItemDefinition* definition) const
{
  // Addresses are compared, so another definition with the same id does not count; Remove goes by
  // id instead.
  for (auto& entry : m_map)
    if (entry.second == definition)
      return true;
  return false;
}

bool CKrUIItemDefinitionCollectionImpl::Remove(CKrUIItemDefinition* definition)
{
  if (!definition)
    return false;
  // The object is not freed: the caller has to pass it to Retire or destroy it afterwards.
  return m_map.erase(definition->GetId()) != 0;
}

CKrUIItemDefinition* CKrUIItemDefinitionCollectionImpl::FindByCommandName(const CKrString& command) const
{
  for (auto& entry : m_map)
    if (entry.second->GetCommand() == command)
      return entry.second;
  return nullptr;
}

void CKrUIItemDefinitionCollectionImpl::Retire(CKrUIItemDefinitionImpl* definition)
{
  // The definition has to be out of m_map before this call. Otherwise the map would keep a freed
  // object, or the destructor would meet a retired one twice, in the map and in m_retired.
  CKrUIImpl* root = KrUIRoot();
  if (definition->NumRefs() == 0)
  {
    if (root)
      root->DestroyItemDefinition(definition);
    else
      delete definition;
    return;
  }
  // Menus and toolbars still point to it: it leaves the collection but lives
  // as long as the group, so that they never hold a dangling definition.
  m_retired.push_back(definition);
}

bool CKrUIItemDefinitionCollectionImpl::LoadXML(const QDomElement& section, bool merge)
{
  CKrUIImpl* root = KrUIRoot();
  bool ok = true;
  const QDomNodeList elements = section.elementsByTagName(QStringLiteral("definition"));
  for (int i = 0; i < elements.count(); ++i)
  {
    const QDomElement element = elements.at(i).toElement();
    auto* definition = KrDefinitionImpl(root ? root->CreateItemDefinition(CKrString(), nullptr)
                                             : new CKrUIItemDefinitionImpl(CKrString(), nullptr));
    definition->SetOwnerGroup(m_group);
    definition->LoadXML(element);
    // Without merge, Add refuses a second definition of an id and the first stays. With merge, the
    // held object takes the new data and keeps its address, so actions that carry it stay valid: a
    // held definition with command A, met by an element of the same id with command B, ends as the
    // same object with B.
    CKrUIItemDefinitionImpl* held = merge ? FindItemImpl(definition->GetId()) : nullptr;
    if (held)
    {
      root ? root->DestroyItemDefinition(definition) : delete definition;
      ok = held->LoadXML(element) && ok;
      if (held->IsObsolete())
      {
        Remove(held);
        Retire(held);
      }
      continue;
    }
    // Obsolete entries, empty ids and duplicates are dropped without turning the result to false.
    if (definition->IsObsolete() || !Add(definition))
      root ? root->DestroyItemDefinition(definition) : delete definition;
  }
  return ok;
}

bool CKrUIItemDefinitionCollectionImpl::SaveXML(QDomElement& groupElement)
{
  // The section is written even when it is empty. Retired definitions have left the map and are
  // not saved; the false that a run-time definition returns is not treated as a failure.
  QDomElement section = groupElement.ownerDocument().createElement(QStringLiteral("definitions"));
  groupElement.appendChild(section);
  for (auto& entry : m_map)
    entry.second->SaveXML(section);
  return true;
}

QWidget* CKrUIItemDefinitionImpl::CreateControl(QWidget* parent, bool)
{
  auto* control = qobject_cast<CKrPropertyControl*>(KrCreatePropertyControl(m_id, parent));
  if (!control)
    return nullptr;
  control->setMinimumContentsLength(15);
  control->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLength);
  // The box counts an entry's icon in its width only when it works the width
  // out; it does so again whenever its entries change, so that its width does
  // not depend on whether it was first laid out before or after its entries.
  const auto rework = [control] {
    // Setting 15 again would do nothing, as QComboBox ignores an unchanged value; the step through
    // 0 forces the width to be worked out anew.
    control->setMinimumContentsLength(0);
    control->setMinimumContentsLength(15);
  };
  // These connections belong to the model the box has now and end with the box; a model set later
  // would not be followed.
  QObject::connect(control->model(), &QAbstractItemModel::rowsInserted, control, rework);
  QObject::connect(control->model(), &QAbstractItemModel::rowsRemoved, control, rework);
  QObject::connect(control->model(), &QAbstractItemModel::modelReset, control, rework);
  control->SetDisabledOnCommand(true);
  // A click on the box leaves the keyboard focus where it was, so typing does not land in it.
  control->setFocusPolicy(Qt::NoFocus);
  return control;
}
