// The CUI readers of definitions, keyboard shortcuts, menu items, toolbar
// items and workspaces, and the icon mapping of CUI icon names.
#include "customization/KrUICuiXml.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemHelpers.h"
#include "customization/KrUIWorkspaceImpl.h"

#include <QFile>
#include <QKeySequence>

#include <map>
#include <utility>

// Outside any namespace, as the resource initialiser requires.
static void KrInitIconMappingResource() { Q_INIT_RESOURCE(iconmapping); }

namespace
{
const QString kRcData = QStringLiteral("RCDATA_");

// Icon name of a CUI file -> (small icon file, large icon file).
typedef std::map<QString, std::pair<QString, QString>> IconMap;

// The table is read at the first call that succeeds and then kept for the life of the program.
// When the resource cannot be opened or parsed the table stays empty, so callers find no mapping
// and the next call tries again.
const IconMap& iconMapping()
{
  static IconMap table;
  if (!table.empty())
    return table;
  KrInitIconMappingResource();
  QFile file(QStringLiteral(":/mapping/iconmapping.xml"));
  QDomDocument document;
  if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file))
    return table;
  for (QDomElement map = document.documentElement().firstChildElement(QStringLiteral("map")); !map.isNull();
       map = map.nextSiblingElement(QStringLiteral("map")))
  {
    const QString mapped = map.attribute(QStringLiteral("mappedName"));
    // An entry without smallMappingName uses its mappedName for both sizes. Where a name is
    // repeated, the last entry in the document counts.
    const QString small = map.attribute(QStringLiteral("smallMappingName"), mapped);
    table[map.attribute(QStringLiteral("name"))] = std::make_pair(small, mapped);
  }
  return table;
}

// Looks in the group's own definitions and nowhere else, so these have to be loaded before the
// shortcuts, menu items and buttons that name them.
CKrUIItemDefinitionImpl* groupDefinition(CKrUIGroup* group, const QString& id)
{
  CKrUIGroupImpl* impl = KrGroupImpl(group);
  return impl ? impl->GetUIItemDefinitionsImpl()->FindItemImpl(CKrString(id)) : nullptr;
}

void dropMenuItem(CKrUIMenuItemImpl* item)
{
  // The children have to go while the item that holds their collection still exists.
  item->GetChildrenImpl()->Clear(true);
  KrDestroyMenuItem(item);
}
} // namespace

// Definitions.

CKrString CKrUIItemDefinitionImpl::MapIconName(const CKrString& name)
{
  // RCDATA_16_LINE, for example, leaves 16_LINE after the prefix: the leading 16 picks the small
  // icon, and LINE, the text after the underscore, is the key. The prefix matches in either case,
  // but the key must have the case used in the table. Where a step fails, the name comes back
  // unchanged, not empty.
  const QString text = name.toQString();
  if (!text.startsWith(kRcData, Qt::CaseInsensitive))
    return name;
  QString rest = text.mid(kRcData.size());
  const bool small = rest.startsWith(QLatin1String("16"));
  const int underscore = rest.indexOf(QLatin1Char('_'));
  // A name such as RCDATA_LINE has no further underscore, so nothing is left to look up and the
  // name is returned as it came.
  rest = underscore >= 0 ? rest.mid(underscore + 1) : QString();
  if (rest.isEmpty())
    return name;
  const IconMap& table = iconMapping();
  const auto found = table.find(rest);
  if (found == table.end())
    return name;
  return small ? CKrString(QStringLiteral(":/images/small_icons/") + found->second.first)
               : CKrString(QStringLiteral(":/images/icons/") + found->second.second);
}

// Missing elements are no error: KrCuiFirst then gives a null element, whose text is empty, and
// the field is set to an empty string. Name, HelpString and Command are searched below Macro and
// not below the whole element, so elements of the same name elsewhere are not picked up.
bool CKrUIItemDefinitionImpl::LoadCUI(const QDomElement& element)
{
  m_id = KrAttr(element, "UID");
  const QDomElement macro = KrCuiFirst(element, QStringLiteral("Macro"));
  m_name = CKrString(KrCuiFirst(macro, QStringLiteral("Name")).text());
  m_description = CKrString(KrCuiFirst(macro, QStringLiteral("HelpString")).text());
  // Stored as it stands: a CUI command keeps its trailing blanks.
  m_command = CKrString(KrCuiFirst(macro, QStringLiteral("Command")).text());

  const CKrString small = KrAttr(KrCuiFirst(element, QStringLiteral("SmallImage")), "Name");
  // Records that the small name went through MapIconName, even if it came back unchanged. The
  // large name then goes the same way.
  bool mapped = false;
  if (!small.isEmpty())
  {
    // The plain name has to be set first, because the GetSmallIcon test below asks whether that
    // name gave an image.
    SetSmallIconInfo(small, CKrString());
    // A name the program has no image for may still have a mapped one; no image at all is no failure.
    if (GetSmallIcon().isNull() || small.toQString().startsWith(kRcData, Qt::CaseInsensitive))
    {
      SetSmallIconInfo(MapIconName(small), CKrString());
      mapped = true;
    }
  }
  const CKrString large = KrAttr(KrCuiFirst(element, QStringLiteral("LargeImage")), "Name");
  if (!large.isEmpty())
    SetLargeIconInfo(mapped ? MapIconName(large) : large, CKrString());
  return true;
}

// Takes MenuMacro elements at any depth. A definition that Add refuses is given back the way it
// was made: through the root when there is one, otherwise with delete, so both choices must use
// the same root.
bool CKrUIItemDefinitionCollectionImpl::LoadCUI(const QDomElement& element)
{
  CKrUIImpl* root = KrUIRoot();
  for (const QDomElement& macro : KrCuiAll(element, QStringLiteral("MenuMacro")))
  {
    auto* definition = KrDefinitionImpl(root ? root->CreateItemDefinition(CKrString(), nullptr)
                                             : new CKrUIItemDefinitionImpl(CKrString(), nullptr));
    definition->SetOwnerGroup(m_group);
    definition->LoadCUI(macro);
    if (!Add(definition))
      root ? root->DestroyItemDefinition(definition) : delete definition;
  }
  return true;
}

// Keyboard shortcuts.

bool CKrUIAcceleratorImpl::LoadCUI(const QDomElement& element, CKrUIGroup* group)
{
  if (!group)
    return false;
  const QDomElement accelerator = KrCuiFirst(element, QStringLiteral("Accelerator"));
  const QDomElement combo = KrCuiFirst(accelerator, QStringLiteral("KeyCombo"));
  const QDomElement macroRef =
      KrCuiFirst(KrCuiFirst(accelerator, QStringLiteral("MenuItem")), QStringLiteral("MacroRef"));
  // The lookup comes before any field is written, so a shortcut whose command is unknown to the
  // group is refused unchanged.
  CKrUIItemDefinitionImpl* definition = groupDefinition(group, macroRef.attribute(QStringLiteral("MenuMacroID")));
  if (!definition)
    return false;
  m_name = definition->GetName();
  SetDefinition(definition);
  // accKeys "Ctrl" and AccelChar "S" join to "Ctrl+S", which is parsed in the platform's native
  // notation.
  SetKeySequence(QKeySequence(combo.attribute(QStringLiteral("accKeys")) + QLatin1Char('+') +
                                  combo.attribute(QStringLiteral("AccelChar")),
                              QKeySequence::NativeText));
  return true;
}

bool CKrUIAcceleratorsCollectionImpl::LoadCUI(const QDomElement& root, CKrUIGroup* group)
{
  CKrUIImpl* ui = KrUIRoot();
  bool ok = true;
  for (const QDomElement& element : KrCuiChildren(root, QStringLiteral("MenuAccelerator")))
  {
    auto* item = static_cast<CKrUIAcceleratorImpl*>(ui ? ui->CreateAccelerator(nullptr, CKrString())
                                                       : new CKrUIAcceleratorImpl(CKrString()));
    item->SetOwnerGroup(group);
    ok = item->LoadCUI(element, group);
    if (!ok || !Add(item))
    {
      // LoadCUI may already have bound a definition when Add refuses the shortcut, so it lets go
      // of that definition before it is destroyed.
      item->SetDefinition(nullptr);
      ui ? ui->DestroyAccelerator(item) : delete item;
    }
  }
  return ok;
}

// Menu items.

bool CKrUIMenuItemImpl::LoadPopItem(const QDomElement& element, CKrUIGroup* group)
{
  m_uid = KrAttr(element, "UID");
  CKrUIGroupImpl* impl = KrGroupImpl(group);
  // One pass over the direct children, so items and submenu references enter the menu in the order
  // of the document.
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
  {
    const QString name = KrCuiName(child);
    if (name == QLatin1String("Alias"))
    {
      const CKrString alias(child.text());
      AddAlias(alias);
      if (impl && !alias.isEmpty())
        impl->AddAlias(alias, this);
    }
    else if (name == QLatin1String("Name"))
      m_name = CKrString(child.text());
    else if (name == QLatin1String("PopMenuItem"))
    {
      CKrUIMenuItemImpl* item = KrMakeMenuItem();
      if (item->LoadItem(child, group))
        m_children->Add(item);
      else
        dropMenuItem(item);
    }
    else if (name == QLatin1String("PopMenuRef"))
    {
      // Just a placeholder that keeps the submenu's place and the id of the menu it stands for.
      // ResolveReferences later fills it from the pool.
      CKrUIMenuItemImpl* item = KrMakeMenuItem(KrAttr(child, "UID"));
      item->SetReferenceId(KrAttr(child, "pUID"));
      m_children->Add(item);
    }
  }
  return false;
}

bool CKrUIMenuItemImpl::LoadItem(const QDomElement& element, CKrUIGroup* group)
{
  m_uid = KrAttr(element, "UID");
  // Decided before the command lookup: a separator names no command and would otherwise be refused
  // below.
  if (element.attribute(QStringLiteral("IsSeparator")) == QLatin1String("true"))
  {
    SetToSeparator();
    return true;
  }
  m_name = CKrString(KrCuiFirst(element, QStringLiteral("NameRef")).text());
  const QDomElement macroRef = KrCuiFirst(element, QStringLiteral("MacroRef"));
  CKrUIItemDefinitionImpl* definition = groupDefinition(group, macroRef.attribute(QStringLiteral("MenuMacroID")));
  if (!definition)
    return false;
  SetDefinition(definition);
  return true;
}

// Fills the reference placeholders below this item, with a stack of its own instead of recursion.
// Direct children lie at depth 1, so maxDepth 1 fills the references of this menu and fails at the
// first one inside them that still finds a target. What was filled before a failure stays filled.
bool CKrUIMenuItemImpl::ResolveReferences(CKrMenuReferencePool& pool, int maxDepth)
{
  // Each frame: an item whose children are being looked at, the next child,
  // and how deep the item lies below this one.
  struct Frame
  {
    CKrUIMenuItemImpl* item;
    unsigned next;
    int depth;
  };
  std::vector<Frame> stack{{this, 0, 0}};
  while (!stack.empty())
  {
    Frame& frame = stack.back();
    if (frame.next >= frame.item->m_children->GetCount())
    {
      stack.pop_back();
      continue;
    }
    // The index is advanced, and the depth copied, before push_back below: that call may move the
    // stack's storage, after which frame must not be used.
    CKrUIMenuItemImpl* child = frame.item->m_children->GetItemImpl(frame.next++);
    const int depth = frame.depth + 1;
    if (!child->IsReference())
      continue;
    // A reference back to a menu already taken stays empty.
    CKrUIMenuItemImpl* target = pool.Take(child->GetReferenceId());
    if (!target)
      continue;
    if (depth > maxDepth)
      return false;
    child->TakeContent(*target);
    if (m_group)
      child->SetOwnerGroup(m_group);
    // The content just taken over may hold references too, so it is walked before the remaining
    // siblings. Take removes the entry it hands out, so menus that refer to each other in a ring
    // cannot keep the walk going.
    stack.push_back({child, 0, depth});
  }
  return true;
}

// The pool owns what was added, taken or not: Take removes an item from m_free but leaves it in
// m_items. Whoever takes one must move its content out and not keep the pointer beyond the pool's
// life.
CKrMenuReferencePool::~CKrMenuReferencePool()
{
  for (CKrUIMenuItemImpl* item : m_items)
    dropMenuItem(item);
}

void CKrMenuReferencePool::Add(CKrUIMenuItemImpl* item)
{
  if (!item)
    return;
  m_items.push_back(item);
  m_free.emplace(item->GetUID(), item);
}

CKrUIMenuItemImpl* CKrMenuReferencePool::Take(const CKrString& uid)
{
  // The first of equal keys, in the order they were added.
  const auto found = m_free.lower_bound(uid);
  // lower_bound gives the first key not less than uid. If uid is less than that key, the key is a
  // larger one and there is no match.
  if (found == m_free.end() || uid < found->first)
    return nullptr;
  CKrUIMenuItemImpl* item = found->second;
  m_free.erase(found);
  return item;
}

// Toolbar items.

bool CKrUIToolbarItemImpl::LoadToolbar(const QDomElement& element, CKrUIGroup* group)
{
  m_uid = KrAttr(element, "UID");
  for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
  {
    const QString name = KrCuiName(child);
    if (name == QLatin1String("Alias"))
      m_aliases.emplace_back(child.text());
    else if (name == QLatin1String("Name"))
      SetName(CKrString(child.text()));
    else if (name == QLatin1String("ToolbarButton") || name == QLatin1String("ToolbarFlyout"))
    {
      CKrUIToolbarItemImpl* item = KrMakeToolbarItem();
      if (name == QLatin1String("ToolbarFlyout") && child.hasAttribute(QStringLiteral("pTargetAlias")))
        item->SetFlyoutID(KrAttr(child, "pTargetAlias"));
      // LoadButton ends by testing the item's type, so whatever concerns the flyout has to be set
      // before this call.
      if (item->LoadButton(child, group))
        m_children->Add(item);
      else
        KrDestroyToolbarItem(item);
    }
  }
  if (CKrUIGroupImpl* impl = KrGroupImpl(group))
    m_objectName = CKrString(impl->GetId().toQString() + QLatin1Char('_') + m_uid.toQString());
  return false;
}

bool CKrUIToolbarItemImpl::LoadButton(const QDomElement& element, CKrUIGroup* group)
{
  if (!group)
    return false;
  m_uid = KrAttr(element, "UID");
  if (element.attribute(QStringLiteral("IsSeparator")) == QLatin1String("true"))
  {
    SetToSeparator();
    return true;
  }
  SetName(CKrString(KrCuiFirst(element, QStringLiteral("Name")).text()));
  const QDomElement macroRef = KrCuiFirst(element, QStringLiteral("MacroRef"));
  if (CKrUIItemDefinitionImpl* definition =
          groupDefinition(group, macroRef.attribute(QStringLiteral("MenuMacroID"))))
  {
    SetDefinition(definition);
    return true;
  }
  // A flyout may stand without a command of its own. Another button without a known command is
  // refused, and LoadToolbar destroys it.
  return m_type == CKrUI::kToolbarFlyout;
}

// Workspaces.

bool CKrUIWorkspaceImpl::LoadCUI(const QDomElement& element)
{
  // Menus and toolbars are not created here but looked up in the groups the root knows, so those
  // must be loaded before the workspace. A reference to an unknown group or UID is passed over.
  // Without a root nothing is added, yet the result is true.
  CKrUIImpl* root = KrUIRoot();
  if (!root)
    return true;
  // Reads the first container of that name among the direct children; with none, the list is empty
  // and the loops below do nothing.
  auto references = [&](const char* rootName, const char* name) {
    const std::vector<QDomElement> roots = KrCuiChildren(element, QString::fromLatin1(rootName));
    return roots.empty() ? std::vector<QDomElement>() : KrCuiChildren(roots.front(), QString::fromLatin1(name));
  };
  for (const QDomElement& reference : references("WSPopRoot", "WSPop"))
    if (CKrUIGroupImpl* group = root->GetGroupImpl(KrAttr(reference, "MenuGroup")))
      if (CKrUIMenuItemImpl* menu = group->GetMenusImpl()->FindByUID(KrAttr(reference, "pUID")))
        m_menus.Add(menu);
  for (const QDomElement& reference : references("WSToolbarRoot", "WSToolbar"))
    if (CKrUIGroupImpl* group = root->GetGroupImpl(KrAttr(reference, "MenuGroup")))
      if (CKrUIToolbarItemImpl* toolbar = group->GetToolbarsImpl()->FindByUID(KrAttr(reference, "pUID")))
        m_toolbars.Add(toolbar);
  return true;
}
