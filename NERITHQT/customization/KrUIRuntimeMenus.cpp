// The entries that run-time menus gain as they show: the recent input, the
// keywords of the waiting prompt; the window menu of the open drawings and
// the menu-section pop-up of menu macros.
#include "customization/KrMenuImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIMenuActions.h"
#include "customization/KrUIRecentFileMenus.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIRuntimeMenus.h"
#include "customization/KrUIWorkspaceImpl.h"

#include "commandline/KrCommandsHistoryImpl.h"
#include "commandline/KrMacroParser.h"

#include <maker/KrKeywordsResolver.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrFileData.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrProfileManager.h>
#include <kernel/KrUserIO.h>
#include <kernel/KrUtils.h>

#include <kit/RxSystemServices.h>

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QPointer>

#include <new>

namespace
{
CKrDocumentManager* documents()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}

CKrHostAppServices* host()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

QWidget* mainWidget()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetQWidget() : nullptr;
}

CKrString trimmed(const CKrString& text)
{
  CKrString copy = text;
  copy.trim();
  return copy;
}

// The local keywords stand in when the prompt lists none: for the option
// toolbar inside a selection, or for a pending prompt whose init-get flags
// ask for the keywords to be offered.
void fallBackToLocal(std::vector<CKrString>& entries, bool optionToolbar, CKrDocument* document, CKrUserIO* io,
                     const std::vector<CKrString>& local)
{
  if (!entries.empty() || !optionToolbar)
    return;
  if (document->IsInsideSelect())
    entries = local;
  CKrHostAppServices* variables = host();
  const bool offered = (variables && variables->getINITGETFLAG() == 1) || (io->InitgetFlags() & 0x100) != 0;
  if (entries.empty() && io->IsPending() && offered)
    entries = local;
}

// A prompt that is only the "of " or "to " of an object snap counts as empty;
// leading line feeds and then blanks go.
CKrString promptForKeywords(const CKrString& prompt)
{
  QString text = prompt.toQString();
  const QString of = QLatin1Char('\n') + QCoreApplication::translate("CKrUserIOImpl", "of ");
  const QString to = QLatin1Char('\n') + QCoreApplication::translate("CKrUserIOImpl", "to ");
  if (text.compare(of, Qt::CaseInsensitive) == 0 || text.compare(to, Qt::CaseInsensitive) == 0)
    return CKrString();
  int start = 0;
  while (start < text.size() && text[start] == QLatin1Char('\n'))
    ++start;
  while (start < text.size() && text[start] == QLatin1Char(' '))
    ++start;
  return CKrString(text.mid(start));
}
} // namespace

void CKrUIMenuItemImpl::AddRecentInput(const QString& title, QMenu* menu)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  if (!document || !menu)
    return;
  auto* history = dynamic_cast<CKrCommandsHistoryImpl*>(document->GetHistory());
  if (!history)
    return;
  CKrDatabase* database = document->GetKrDatabase().get();
  CKrUnitsFormatter* formatter = database ? database->GetUnitsFormatter() : nullptr;
  QStringList texts;
  for (int i = 0; i < 10; ++i)
  {
    const OdResBufPtr entry = history->GetPrevHistory(false);
    const QString text = CKrUtils::ConvertToString(entry, formatter, 0).toQString();
    if (i == 0 && text.isEmpty())
      return;
    if (!text.isEmpty() && !texts.contains(text))
      texts << text;
  }
  QMenu* sub = menu->addMenu(title);
  sub->menuAction()->setProperty(kMenuEntryProperty, true);
  for (const QString& text : texts)
    sub->addAction(new CKrRecentInputAction(text, sub));
}

bool CKrUIImpl::AddKeywords(QList<QAction*>& actions, bool optionToolbar)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrUserIO* io = document ? document->GetKrUserIO() : nullptr;
  CKrKeywordsResolver* resolver = io ? io->GetKeywordsResolver() : nullptr;
  if (!resolver || resolver->GetKeywords().empty())
    return false;
  const std::vector<CKrString> local = resolver->GetKeywordsLocal();
  const CKrString prompt = promptForKeywords(io->GetCurrentPrompt());

  std::vector<CKrString> entries;
  resolver->GetKeywordsFromPrompt(prompt, entries, true);
  fallBackToLocal(entries, optionToolbar, document, io, local);
  if (entries.empty())
    return false;

  CKrKeywordsResolver fresh;
  fresh.SetKeywords(entries, entries);
  fresh.GetKeywordsFromPrompt(prompt, entries, false);
  fallBackToLocal(entries, optionToolbar, document, io, local);
  if (entries.empty())
    return false;

  const std::vector<CKrString> abbreviations = fresh.GetLocalAbbreviations();
  for (size_t i = 0; i < entries.size(); ++i)
  {
    const CKrString entry = trimmed(entries[i]);
    if (optionToolbar && entry.equalNoCase(L"_FENCE"))
      continue;
    // An unambiguous abbreviation answers; otherwise, and for an entry past
    // the abbreviations (a fall-back list longer than the prompt's), the entry itself.
    CKrString answer = entry;
    if (i < abbreviations.size())
    {
      CKrString found;
      std::vector<int> indices;
      if (fresh.FindKeyword(abbreviations[i], found, indices) == 1)
        answer = abbreviations[i];
    }
    if (!answer.isEmpty())
      actions.append(new CKrKeywordAction(entry.toQString(), answer));
  }
  return true;
}

// The window menu.

namespace
{
CKrUIImplDockMenu* s_dockMenu = nullptr;
} // namespace

CKrUIImplDockMenu* CKrUIImplDockMenu::instance()
{
  if (!s_dockMenu)
  {
    void* memory = odrxAlloc(sizeof(CKrUIImplDockMenu));
    if (!memory)
      throw std::bad_alloc();
    s_dockMenu = new (memory) CKrUIImplDockMenu;
  }
  // The manager keeps a reactor once; a later manager (a new hub) gets it too.
  if (CKrDocumentManager* manager = documents())
    manager->AddReactor(s_dockMenu);
  return s_dockMenu;
}

CKrUIImplDockMenu* CKrUIImplDockMenu::existing() { return s_dockMenu; }

CKrUIImplDockMenu::CKrUIImplDockMenu() : m_menu(new QMenu) {}

void CKrUIImplDockMenu::Forget(CKrUIImpl* root)
{
  if (m_root != root)
    return;
  m_root = nullptr;
  ClearEntries();
}

void CKrUIImplDockMenu::ClearEntries()
{
  for (QAction* action : m_menu->actions())
  {
    m_menu->removeAction(action);
    // The sub-menu of the recent files goes with its action.
    if (QMenu* sub = action->menu())
      sub->deleteLater();
    else
      action->deleteLater();
  }
}

void CKrUIImplDockMenu::update(CKrUIImpl* root)
{
  CKrUIWorkspace* workspace = root ? root->GetCurrentWorkspace() : nullptr;
  CKrUIMenuItemCollection* menus = workspace ? workspace->GetMenus() : nullptr;
  if (!menus || menus->GetCount() == 0)
    return;
  m_root = root;

  QAction* newAction = nullptr;
  QAction* openAction = nullptr;
  for (unsigned i = 0; i < menus->GetCount(); ++i)
  {
    CKrUIMenuItemImpl* file = KrMenuItemImpl(menus->GetItem(i));
    if (!file || file->GetUID() != L"ID_MnFile")
      continue;
    CKrUIMenuItemCollectionImpl* children = file->GetChildrenImpl();
    for (unsigned j = 0; j < children->GetCount(); ++j)
    {
      CKrUIMenuItemImpl* child = children->GetItemImpl(j);
      CKrUIItemDefinitionImpl* definition = child->GetDefinitionImpl();
      QAction** slot = !definition                         ? nullptr
                       : definition->GetId() == L"ID_NEW"  ? &newAction
                       : definition->GetId() == L"ID_OPEN" ? &openAction
                                                           : nullptr;
      if (!slot)
        continue;
      delete *slot;
      *slot = definition->CreateMenuAction();
      if ((*slot)->text().isEmpty())
        (*slot)->setText(child->GetName().toQString());
    }
    break;
  }

  ClearEntries();
  if (CKrDocumentManager* manager = documents())
  {
    CKrDocument* active = manager->GetActiveDocument();
    for (CKrDocumentIteratorPtr it = manager->CreateDocumentIterator(); it.get() && !it->Done(); it->Step())
    {
      CKrDocument* document = it->Document();
      CKrDatabase* database = document ? document->GetKrDatabase().get() : nullptr;
      // A drawing still being made ends the update here.
      if (!database)
      {
        delete newAction;
        delete openAction;
        return;
      }
      CKrFileData* data = database->GetFileData();
      QString text = data ? data->GetFileName().toQString() : QString();
      text = text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
      if (data && data->IsReadOnly())
        text += QCoreApplication::translate("CKrUIMenuItemImpl", " - Read Only");
      auto* action = new CKrOpenedDocumentAction(text, document, m_menu);
      if (QWidget* window = document->GetDocumentWindow())
      {
        action->setCheckable(true);
        action->setChecked(!window->isMinimized() && document == active);
      }
      m_menu->addAction(action);
    }
    if (!m_menu->isEmpty())
      m_menu->addSeparator();
  }
  for (QAction* action : {newAction, openAction})
    if (action)
    {
      action->setParent(m_menu);
      m_menu->addAction(action);
    }

  CKrSystemServices* hub = GetKrSystemServices();
  CKrProfileManager* profiles = hub ? hub->GetKrProfileManager() : nullptr;
  CKrProfile* fixed = profiles ? profiles->ProfileGetFixed() : nullptr;
  CKrRecentFiles* recent = fixed ? fixed->GetRecentFiles() : nullptr;
  const std::vector<CKrString> paths = recent ? recent->GetFileNames() : std::vector<CKrString>();
  if (!paths.empty())
  {
    QMenu* sub = m_menu->addMenu(QCoreApplication::translate("QObject", "Open Recent"));
    for (const CKrString& path : paths)
      sub->addAction(new CKrRecentFileOpenAction(QDir::toNativeSeparators(path.toQString()), path, sub));
    KrAttachRecentFileContextMenus(sub);
  }
  place();
}

// The menu belongs to the application's icon where the platform offers one
// (the macOS Dock); elsewhere it is kept up to date without a place of its own.
void CKrUIImplDockMenu::place()
{
#ifdef Q_OS_MACOS
  m_menu->setAsDockMenu();
#endif
}

void CKrUIImplDockMenu::DocumentCreated(CKrDocument*) { update(m_root); }
void CKrUIImplDockMenu::DocumentDestroyed(CKrDocument* document, const CKrString&)
{
  update(m_root);
  // Without workspace menus nothing was rebuilt: no entry may lead to the gone drawing.
  for (QAction* action : m_menu->actions())
    if (auto* opened = qobject_cast<CKrOpenedDocumentAction*>(action); opened && opened->GetDocument() == document)
    {
      m_menu->removeAction(opened);
      opened->deleteLater();
    }
}
void CKrUIImplDockMenu::DocumentActivated(CKrDocument*) { update(m_root); }

void CKrUIImpl::UpdateDockMenu() { CKrUIImplDockMenu::instance()->update(this); }

// The pop-ups: context menus and the menu-section menu of menu macros.

namespace
{
// Made anew for every pop-up; the one shown before goes then.
QPointer<CKrMenuImpl> s_sectionMenu;
QPointer<CKrMenuImpl> s_contextMenu;
} // namespace

CKrMenuImpl* KrPopUpContextMenu(CKrUIMenuItemImpl* tree)
{
  QWidget* parent = mainWidget();
  if (!tree || !parent)
  {
    if (CKrUIImpl* root = KrUIRoot(); root && tree)
      root->DestroyMenuItem(tree);
    else
      delete tree;
    return nullptr;
  }
  // A closed context menu stays hidden until the next one replaces it: its
  // picked entry may still be at work.
  if (s_contextMenu)
    s_contextMenu->deleteLater();
  s_contextMenu = new CKrMenuImpl(tree, parent, true);
  s_contextMenu->popup(QCursor::pos());
  return s_contextMenu;
}

CKrMenuImpl* KrLastContextMenu() { return s_contextMenu; }

void KrShowMenuSection(int section, const CKrString& value)
{
  CKrUIImpl* root = KrUIRoot();
  if (!root)
    return;
  if (value == L"*")
  {
    CKrUIMenuItemImpl* item = KrMenuItemImpl(root->GetMenuSectionItem(section));
    QWidget* parent = mainWidget();
    if (!item || !parent)
      return;
    if (s_sectionMenu)
      s_sectionMenu->deleteLater();
    s_sectionMenu = new CKrMenuImpl(item, parent, false);
    s_sectionMenu->popup(QCursor::pos());
    return;
  }
  CKrUIMenuItem* found = nullptr;
  for (auto& entry : root->Groups())
    if ((found = entry.second->ResolveAlias(value)))
      break;
  root->SetMenuSectionItem(section, found);
}

void KrInstallRuntimeMenus(CKrUIImpl*) { CKrMacroParser::MenuSectionHandler() = &KrShowMenuSection; }

void KrUninstallRuntimeMenus(CKrUIImpl* root)
{
  // The pop-ups show items of the root's groups.
  delete s_sectionMenu.data();
  delete s_contextMenu.data();
  if (CKrUIImpl::Instance() == root)
    CKrMacroParser::MenuSectionHandler() = nullptr;
  if (CKrUIImplDockMenu* menu = CKrUIImplDockMenu::existing())
    menu->Forget(root);
}
