// The customisation root on the live main window: its toolbars, the two
// window layouts it switches between as documents come and go, the saved
// UI state, and what the live toolbars ask of the items.
#include "customization/KrUIImpl.h"

#include "customization/KrMenuImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIToolbarItemImpl.h"
#include "customization/KrUIWorkspaceImpl.h"

#include "mainwindow/KrDocumentWindowManagerImpl.h"
#include "mainwindow/KrMainWindowImpl.h"
#include "mainwindow/KrMainWindowLayout.h"
#include "mainwindow/KrMainWindowSupport.h"
#include "mainwindow/KrMatrixToolbar.h"
#include "mainwindow/KrMatrixToolbarEntry.h"
#include "mainwindow/KrToolBarsImpl.h"
#include "mainwindow/KrWorkspaceImpl.h"
#include "mainwindow/KrDockWidget.h"
#include "profiles/KrProfileManagerImpl.h"
#include "settings/KrSettingsImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentWindow.h>
#include <kernel/KrIncrementalTimer.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrPreferences.h>
#include <kernel/KrReactors.h>

#include <QAction>
#include <QDir>
#include <QMenuBar>
#include <QStatusBar>

#include <algorithm>

// Joins the customisation root to the live window by turning document events into layout switches
// and toolbar requests into item lookups. The reactor calls SwitchUILayout, which moves
// m_layoutState between 0 (no document) and 1 (document); OnMainFrameCreated sets it to -1 so that
// the first switch goes through. Layout record 1 is the one captured from the window and exchanged
// with the settings, so a capture has to come before anything that hides toolbars or palettes.
// Tool matrix membership takes another path: it lives in item flags that are written to and read
// from the settings, and RestoreToolMatrix then shows or hides toolbars by those flags. The bridge
// answers for one root at a time, between KrInstallLiveToolbars and KrUninstallLiveToolbars.
class CKrUIDocumentReactor : public CKrDocumentManagerReactor
{
public:
  explicit CKrUIDocumentReactor(CKrUIImpl* root) : m_root(root) {}
  void DocumentCreateStarted(CKrDocument* document) override;
  // The second argument has no effect here, because SwitchUILayout captures only on the way to the
  // no-document layout. For a second or later drawing the state is already 1 and the call returns
  // at once.
  void DocumentCreated(CKrDocument*) override { m_root->SwitchUILayout(false, true); }
  void DocumentCreateCanceled(CKrDocument* document) override;
  void DocumentDestroyed(CKrDocument* document, const CKrString& fileName) override;
  // Reference counting does nothing: the root owns the reactor, and DetachDocumentReactor deletes
  // it.
  void addRef() override {}
  void release() override {}

private:
  CKrUIImpl* m_root;
};

namespace
{
// Null when the services are not up or the main frame is of another class, so callers test the
// result before use.
CKrMainWindowImpl* mainWindow()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
}

CKrProfileImpl* currentProfile()
{
  CKrProfileManagerImpl* profiles = GetKrProfileManagerImpl();
  return profiles ? profiles->GetCurrentProfile() : nullptr;
}

CKrSettingsImpl* currentSettings()
{
  CKrProfileImpl* profile = currentProfile();
  return profile ? profile->GetSettingsImpl() : nullptr;
}

CKrPreferencesDisplay* display()
{
  CKrProfileImpl* profile = currentProfile();
  CKrPreferences* preferences = profile ? profile->GetPreferences() : nullptr;
  return preferences ? preferences->Display() : nullptr;
}

// Small buttons are the fallback when there is no profile or no display preferences.
bool largeButtons()
{
  CKrPreferencesDisplay* preferences = display();
  return preferences && preferences->GetUseLargeToolbarsButtons();
}

CKrDocumentManager* documents()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrDocumentManager() : nullptr;
}

CKrString lower(const CKrString& text) { return CKrString(text.toQString().toLower()); }

// Every toolbar of every registered group, groups in name order.
template <class F>
void forEachGroupToolbar(const CKrUIImpl::GroupMap& groups, F call)
{
  // Walks the registered groups only; callers that also want the toolbars of m_startupGroup loop
  // over that group themselves.
  for (const auto& entry : groups)
    for (unsigned i = 0; i < entry.second->GetToolbarsImpl()->GetCount(); ++i)
      call(entry.second, entry.second->GetToolbarsImpl()->GetItemImpl(i));
}

// The settings group of one toolbar: UID "A1" gives "preferences_matrixtoolbar/toolbars/A1". The
// UID is the whole key, so a toolbar whose UID changes no longer finds its saved matrix state.
CKrString matrixGroup(const CKrString& uid)
{
  return CKrString(QStringLiteral("preferences_matrixtoolbar/toolbars/") + uid.toQString());
}

// What the live toolbars ask of the items, and the root's view of the live set.
class CKrLiveToolbarsBridge : public CKrToolBarContent, public CKrUILiveToolbars
{
public:
  // Null while no root is installed, which is why the methods that use it test it first.
  CKrUIImpl* root = nullptr;

  CKrString GroupId(CKrUIGroup* group) override
  {
    auto* impl = dynamic_cast<CKrUIGroupImpl*>(group);
    return impl ? impl->GetId() : CKrString();
  }
  CKrString ObjectName(CKrUIToolbarItem* item) override
  {
    CKrUIToolbarItemImpl* impl = KrToolbarItemImpl(item);
    return impl ? impl->GetObjectName() : CKrString();
  }
  ToolBarData Data(CKrUIToolbarItem* item) override
  {
    CKrUIToolbarItemImpl* impl = KrToolbarItemImpl(item);
    return impl ? impl->GetData() : ToolBarData();
  }
  // Makes the action on first use and hands it to the item, so that later calls can get it from
  // GetAction. Null when the item has no action and no definition to make one from. The texts are
  // set again on every call, so a renamed item shows its new name the next time it is asked.
  QAction* ButtonAction(CKrUIToolbarItem* item, bool large) override
  {
    CKrUIToolbarItemImpl* impl = KrToolbarItemImpl(item);
    if (!impl)
      return nullptr;
    QAction* action = impl->GetAction(large);
    if (!action)
    {
      CKrUIItemDefinitionImpl* definition = impl->GetDefinitionImpl();
      action = definition ? definition->CreateToolbarAction() : nullptr;
      if (!action)
        return nullptr;
      impl->SetAction(action);
    }
    // The name of a run-time item can carry an expression and menu modifiers, so it is evaluated
    // and split before it becomes the icon text. The disabled modifier can only switch the action
    // off; its absence does not switch the action on again.
    if (impl->IsRuntime())
    {
      CKrString label;
      bool disabled = false;
      bool checked = false;
      CKrUIMenuItemImpl::SplitMenuModifiers(CKrUIMenuItemImpl::EvaluateLabel(impl->GetName()), label, disabled,
                                            checked);
      action->setIconText(label.toQString());
      if (disabled)
        action->setEnabled(false);
    }
    // Qt derives an action's icon text from its text only while no icon text was set, so the label
    // evaluated above for a run-time item survives this line.
    action->setText(impl->GetName().toQString());
    return action;
  }
  // Null for a definition that is not a control, and then the item keeps the action it had.
  // Otherwise the new widget takes the place of an action on the item.
  QWidget* Control(CKrUIToolbarItem* item, QWidget* parent) override
  {
    CKrUIToolbarItemImpl* impl = KrToolbarItemImpl(item);
    CKrUIItemDefinitionImpl* definition = impl ? impl->GetDefinitionImpl() : nullptr;
    QWidget* control = definition ? definition->CreateControl(parent, false) : nullptr;
    if (control)
      impl->SetAction(control);
    return control;
  }
  void Forget(CKrUIToolbarItem* item) override
  {
    if (CKrUIToolbarItemImpl* impl = KrToolbarItemImpl(item))
      impl->destroy();
  }
  // Finds the toolbar whose UID is the flyout's id. The flyout's own group is searched first, so
  // that when two groups hold the same UID the nearer toolbar wins; after that the first match in
  // group name order is taken, and null means that no registered group has it.
  CKrUIToolbarItem* FlyoutTarget(CKrUIToolbarItem* flyout) override
  {
    CKrUIToolbarItemImpl* impl = KrToolbarItemImpl(flyout);
    if (!impl || !root)
      return nullptr;
    const CKrString id = impl->GetFlyoutID();
    if (auto* own = dynamic_cast<CKrUIGroupImpl*>(impl->GetOwnerGroup()))
      for (unsigned i = 0; i < own->GetToolbarsImpl()->GetCount(); ++i)
        if (own->GetToolbarsImpl()->GetItemImpl(i)->GetUID().compare(id) == 0)
          return own->GetToolbarsImpl()->GetItemImpl(i);
    for (const auto& entry : root->Groups())
      for (unsigned i = 0; i < entry.second->GetToolbarsImpl()->GetCount(); ++i)
        if (entry.second->GetToolbarsImpl()->GetItemImpl(i)->GetUID().compare(id) == 0)
          return entry.second->GetToolbarsImpl()->GetItemImpl(i);
    return nullptr;
  }
  QSize IconSize() override { return CKrUIImpl::GetToolbarIconSize(); }
  bool LargeButtons() override { return largeButtons(); }
  void WidgetCreated(CKrUIToolbarItem* item, QToolBar* widget) override
  {
    if (root)
      root->Fire_OnToolbarWidgetCreated(item, widget);
  }
  void VisibilityChanged(CKrUIToolbarItem* item, bool visible) override
  {
    if (root)
      root->Fire_OnToolbarVisibilityChnaged(item, visible);
  }
  void ViewTilesUpdate() override
  {
    if (root)
      root->SwitchViewTilesItemToolbar();
  }

  // Looks the toolbar up by object name first, so an item that has no live toolbar is passed over.
  void Destroy(CKrUIToolbarItem* item) override
  {
    if (CKrToolBarsImpl* set = krToolBarsImpl())
      if (set->Find(ObjectName(item)))
        set->Destroy(item);
  }
  // An equal object name is not enough: a live toolbar can carry the same name yet have been built
  // for a different item object, so the item pointers are compared too.
  bool IsBoundTo(CKrUIToolbarItem* item) override
  {
    CKrToolBarsImpl* set = krToolBarsImpl();
    CKrToolBarImpl* live = set && item ? set->Find(ObjectName(item)) : nullptr;
    return live && live->GetUIToolBarItem() == item;
  }
  void SetVisible(CKrUIToolbarItem* item, bool visible) override
  {
    if (CKrToolBarsImpl* set = krToolBarsImpl())
      set->SetVisible(item, visible);
  }
  bool IsVisible(CKrUIToolbarItem* item) override
  {
    CKrToolBarsImpl* set = krToolBarsImpl();
    return set && set->IsVisible(item);
  }
};

// One instance for the whole program, made on first use. Both the root and the toolbar code keep
// its address, so it must not be a temporary or belong to a window.
CKrLiveToolbarsBridge& bridge()
{
  static CKrLiveToolbarsBridge instance;
  return instance;
}
} // namespace

void KrInstallLiveToolbars(CKrUIImpl* root)
{
  // The root is set before the bridge is handed out, so a request that arrives at once already
  // finds it. Installing a second root takes the bridge away from the first.
  bridge().root = root;
  root->SetLiveToolbars(&bridge());
  KrSetToolBarContent(&bridge());
}

void KrUninstallLiveToolbars(CKrUIImpl* root)
{
  // Another root has taken over the bridge since, and the live toolbars are no longer this one's
  // to destroy.
  if (bridge().root != root)
    return;
  // The live toolbars refer to this root's items: they go first.
  if (CKrToolBarsImpl* set = krToolBarsImpl())
  {
    // A copy, so the loop does not depend on the set's own list while the toolbars are being
    // deleted.
    const std::vector<CKrToolBarImpl*> live = set->ToolBars();
    for (CKrToolBarImpl* toolBar : live)
    {
      toolBar->DestroyWidget(0);
      delete toolBar;
    }
  }
  // The links are cut after the toolbars are gone, so the bridge can still answer whatever they
  // ask while being destroyed.
  root->SetLiveToolbars(nullptr);
  KrSetToolBarContent(nullptr);
  bridge().root = nullptr;
}

// --- Toolbars -----------------------------------------------------------------

QSize CKrUIImpl::GetToolbarIconSize()
{
  // Without a profile or display preferences the result is (-1, -1), which QSize regards as
  // invalid, so callers can tell "unknown" from a real size. Otherwise the icon is square: a
  // configured size of 32 gives 32 x 32.
  if (!currentProfile())
    return QSize(-1, -1);
  CKrPreferencesDisplay* preferences = display();
  if (!preferences)
    return QSize(-1, -1);
  const int size = preferences->GetUseLargeToolbarsButtons() ? preferences->GetLargeToolbarsIconSize()
                                                             : preferences->GetSmallToolbarsIconSize();
  return QSize(size, size);
}

CKrToolBarImpl* CKrUIImpl::CreateToolbar(CKrUIGroup* group, CKrUIToolbarItem* item)
{
  CKrUIToolbarItemImpl* impl = KrToolbarItemImpl(item);
  if (!impl)
    return nullptr;
  // The name comes first because the lookup below goes by it. Without a group the item keeps the
  // name it already has.
  if (group)
    impl->SetObjectName(CKrToolBarsImpl::GetObjectName(group, impl));
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (!set)
    return nullptr;
  // A toolbar that already lives under this name is returned as it is, so calling this again for
  // the same item makes no duplicate.
  CKrToolBarImpl* live = set->Find(impl->GetObjectName());
  return live ? live : new CKrToolBarImpl(impl);
}

namespace
{
CKrMatrixToolbar* toolMatrix()
{
  CKrSystemServices* hub = GetKrSystemServices();
  auto* window = hub ? dynamic_cast<CKrMainWindowImpl*>(hub->GetMainFrame()) : nullptr;
  return window ? window->GetMatrixToolbar() : nullptr;
}
} // namespace

void CKrUIImpl::DestroyToolbar(CKrUIToolbarItem* item)
{
  if (CKrToolBarsImpl* set = krToolBarsImpl())
    set->Destroy(item);
}

bool CKrUIImpl::CreateToolBars(QMainWindow*)
{
  CKrIncrementalTimerHelper timer(L"CKrUIImpl::CreateToolBars", true, true, false);
  forEachGroupToolbar(m_groups, [this](CKrUIGroupImpl* group, CKrUIToolbarItemImpl* item) { CreateToolbar(group, item); });
  // The matrix indices are refreshed once the toolbars of the registered groups exist; those of
  // the startup group are made after that.
  if (CKrMatrixToolbar* matrix = toolMatrix())
    matrix->UpdateToolbarsIndices();
  if (m_startupGroup)
    for (unsigned i = 0; i < m_startupGroup->GetToolbarsImpl()->GetCount(); ++i)
      CreateToolbar(m_startupGroup, m_startupGroup->GetToolbarsImpl()->GetItemImpl(i));
  return true;
}

// Hides each live toolbar that the collection does not hold, then shows the collection. Without a
// collection every live toolbar is hidden.
void CKrUIImpl::SwitchToolbars(CKrUIToolbarItemCollection* items)
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (!set)
    return;
  // A copy again, so that hiding toolbars cannot disturb the list being walked.
  const std::vector<CKrToolBarImpl*> live = set->ToolBars();
  for (CKrToolBarImpl* toolBar : live)
    if (!items || !items->Has(toolBar->GetUIToolBarItem()))
      set->SetVisible(toolBar->GetUIToolBarItem(), false);
  set->SetVisible(items, true);
}

// Refreshes what is on screen after the items changed. The walk only gathers the visible toolbars
// and UpdateWidget runs afterwards, which keeps the rebuilding of widgets out of the loops over
// groups and items. Obsolete items are skipped.
void CKrUIImpl::UpdateToolbarsInternals()
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (!set)
    return;
  std::vector<CKrToolBarImpl*> visible;
  auto visit = [&](CKrUIGroupImpl* group, CKrUIToolbarItemImpl* item) {
    if (!item || item->IsObsolete())
      return;
    // An item that never went through CreateToolbar may have no object name yet, and the lookup
    // below needs one.
    if (item->GetObjectName().isEmpty())
      item->SetObjectName(CKrToolBarsImpl::GetObjectName(group, item));
    // A toolbar in the matrix is refreshed through its matrix entry, not through UpdateWidget, and
    // so never joins the visible list.
    if (item->IsInMatrixToolbar())
    {
      CKrMatrixToolbar* matrix = toolMatrix();
      if (CKrMatrixToolbarWidget* entry = matrix ? matrix->GetMatrixTooBarWidget(item->GetUID()) : nullptr)
        entry->syncToolbar();
      return;
    }
    CKrToolBarImpl* live = set->Find(item->GetObjectName());
    if (live && live->IsWidgetVisible())
      visible.push_back(live);
  };
  forEachGroupToolbar(m_groups, visit);
  if (m_startupGroup)
    for (unsigned i = 0; i < m_startupGroup->GetToolbarsImpl()->GetCount(); ++i)
      visit(m_startupGroup, m_startupGroup->GetToolbarsImpl()->GetItemImpl(i));
  for (CKrToolBarImpl* toolBar : visible)
    toolBar->UpdateWidget();
  if (CKrMatrixToolbar* matrix = toolMatrix())
    matrix->UpdateToolbarsIndices();
}

// Enables four view commands when a sheet layout is active and disables them in the model layout.
// Without an active document or its database the actions keep their present state.
void CKrUIImpl::SwitchViewTilesItemToolbar()
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  CKrUIToolbarItemCollection* tiles = CKrToolBarImpl::m_pChildrenViewTiles;
  if (!set || !tiles)
    return;
  CKrDocumentManager* manager = documents();
  CKrDocument* document = manager ? manager->GetActiveDocument() : nullptr;
  if (!document)
    return;
  const OdSmartPtr<CKrDatabase> database = document->GetKrDatabase();
  if (database.isNull())
    return;
  const bool sheet = !database->IsModelLayoutActive();
  const bool large = largeButtons();
  for (unsigned i = 0; i < tiles->GetCount(); ++i)
  {
    CKrUIToolbarItemImpl* item = KrToolbarItemImpl(tiles->GetItem(i));
    CKrUIItemDefinition* definition = item ? item->GetDefinition() : nullptr;
    if (!definition)
      continue;
    const QString id = definition->GetId().toQString();
    // The whole id must match, in any letter case: "id_-viewport_ah" counts, a longer id that
    // merely starts that way does not. Only the action for the button size now in use is changed.
    for (const char* name : {"ID_-VIEWTILES_P_II", "ID_-VIEWTILES_O_II", "ID_-VIEWPORT_AH", "ID_-VIEWPORT_AV"})
      if (id.compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
        if (QAction* action = item->GetAction(large))
          action->setEnabled(sheet);
  }
}

void CKrUIImpl::OnLOCKUIChanged()
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (!set)
    return;
  forEachGroupToolbar(m_groups, [set](CKrUIGroupImpl*, CKrUIToolbarItemImpl* item) {
    if (CKrToolBarImpl* live = set->Find(item->GetObjectName()))
      live->OnLOCKUIChanged();
  });
}

// Hides the visible toolbars outside the matrix and later brings the same ones back. They are
// remembered by object name and not by pointer, so a toolbar destroyed in between is simply not
// found on the way back. No test for docked or floating is made here.
void CKrUIImpl::setHideFloatingToolbars(bool hide)
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (!set)
    return;
  if (hide)
  {
    // A second hide keeps the set hidden by the first one, and the profile
    // keeps the state from before the first: nothing floats now to record.
    if (m_floatingHidden)
      return;
    m_hiddenFloating.clear();
    // Has to come before the hiding below, or the captured layout would show these toolbars as
    // hidden.
    SaveState(currentSettings());
    std::vector<CKrToolBarImpl*> toolBars;
    for (CKrToolBarImpl* toolBar : set->ToolBars())
      if (toolBar->IsWidgetVisible() && !toolBar->GetUIToolBarItem()->IsInMatrixToolbar())
      {
        toolBars.push_back(toolBar);
        m_hiddenFloating.push_back(toolBar->GetObjectName());
      }
    set->SetVisibleImpl(toolBars, false, 0, -1);
    m_floatingHidden = true;
    return;
  }
  std::vector<CKrToolBarImpl*> toolBars;
  for (const CKrString& name : m_hiddenFloating)
    if (CKrToolBarImpl* toolBar = set->Find(name))
      toolBars.push_back(toolBar);
  set->SetVisibleImpl(toolBars, true, 0, -1);
  m_hiddenFloating.clear();
  m_floatingHidden = false;
}

// --- Window layouts -----------------------------------------------------------

CKrMainWindowLayout* CKrUIImpl::GetMainWindowLayout(int mode)
{
  // Modes 0 and 1 name a record directly; any other value means the record of the present state.
  // State -1, before the first switch, gives record 1.
  if (mode == 0 || mode == 1)
    return krMainWindowLayout(mode);
  return krMainWindowLayout(m_layoutState == 0 ? 0 : 1);
}

bool CKrUIImpl::IsGeometryEmpty() { return GetMainWindowLayout(1)->isGeometryEmpty(); }

// Returns true when it switched, false when the asked state is already in force or there is no
// main window. State -1 matches neither case, so the first call after start-up always gets past
// this test.
bool CKrUIImpl::SwitchUILayout(bool noDocument, bool captureFirst)
{
  if ((m_layoutState == 0 && noDocument) || (m_layoutState == 1 && !noDocument))
    return false;
  CKrMainWindowImpl* window = mainWindow();
  if (!window)
    return false;
  // Set before the layouts are applied, so code that runs during the switch and asks for the state
  // or for the current record gets the new one.
  m_layoutState = noDocument ? 0 : 1;
  KrSetMainWindowLayoutState(m_layoutState);
  bool statusBar = true;
  // Without a startup group there is nothing special to show, so the no-document state falls
  // through to the workspace settings too.
  if (noDocument && m_startupGroup)
  {
    if (captureFirst)
    {
      // The window still shows the document arrangement at this point. Captured any later, record
      // 1 would hold the startup arrangement, and the user's toolbars and palettes would be lost
      // at the next document.
      GetMainWindowLayout(1)->getFrom(window, CKrMainWindowLayout::kAll);
      SaveToolMatrixContent(currentSettings());
    }
    ApplyNoDocSettings();
    window->ShowTextWindow(false);
    statusBar = false;
  }
  else
  {
    // The status bar stays visible unless a current workspace says otherwise.
    ApplyWorkspaceSettings();
    if (m_currentWorkspace)
      statusBar = m_currentWorkspace->GetStatusBarVisible();
  }
  if (QStatusBar* bar = window->statusBar())
    bar->setVisible(statusBar);
  UpdateMenu();
  UpdateDockMenu();
  return true;
}

// Puts record 1's toolbars and palettes on the window but leaves its geometry alone, so opening a
// document does not move the window. The matrix flags are read from the settings first because
// RestoreToolMatrix acts on them.
void CKrUIImpl::ApplyWorkspaceSettings()
{
  CKrMainWindowImpl* window = mainWindow();
  if (!window)
    return;
  CKrMainWindowLayout* layout = GetMainWindowLayout(1);
  layout->applyTo(window, CKrMainWindowLayout::kToolBars, nullptr);
  layout->applyTo(window, CKrMainWindowLayout::kDockWidgets, nullptr);
  LoadToolMatrixContent(currentSettings());
  RestoreToolMatrix();
}

void CKrUIImpl::ApplyNoDocSettings()
{
  CKrMainWindowImpl* window = mainWindow();
  if (!window || !m_startupWorkspace)
    return;
  GetMainWindowLayout(0)->applyTo(window, CKrMainWindowLayout::kAll, nullptr);
  // Runs after the layout, so it also hides palettes that applying the record has just shown.
  for (CKrDockWidgetImpl* palette : window->GetDockWidgets())
    if (QWidget* dock = palette->GetQWidget())
      dock->hide();
}

// Overwrites the toolbars and palettes of record 1 with those of the workspace.
void CKrUIImpl::RestoreCurrentWorkspace()
{
  CKrMainWindowImpl* window = mainWindow();
  if (!window)
    return;
  CKrMainWindowLayout* layout = GetMainWindowLayout(1);
  layout->getFromWorkspace(CKrMainWindowLayout::kToolBars, false);
  layout->getFromWorkspace(CKrMainWindowLayout::kDockWidgets, false);
  // In clean screen mode only the record changes. The window follows when the mode ends, because
  // RestoreLayout then applies the whole of record 1.
  if (!m_cleanScreen)
  {
    layout->applyTo(window, CKrMainWindowLayout::kToolBars, nullptr);
    layout->applyTo(window, CKrMainWindowLayout::kDockWidgets, nullptr);
  }
  LoadToolMatrixContent(currentSettings());
  RestoreToolMatrix();
}

void CKrUIImpl::SaveToolBarLayout(CKrSettingsImpl* settings, const CKrString&)
{
  if (settings)
    GetMainWindowLayout(1)->save(settings, CKrMainWindowLayout::kToolBars);
}

void CKrUIImpl::LoadToolBarLayout(CKrSettingsImpl* settings, const CKrString& menuFile)
{
  if (!settings)
    return;
  // An empty name stands for the profile's menu file; with no profile it stays empty. The path is
  // passed on in native form: on Windows "C:/a/b.cui" becomes "C:\a\b.cui".
  CKrString file = menuFile;
  if (file.isEmpty())
    if (CKrProfileImpl* profile = currentProfile())
      file = profile->GetSystemFilesImpl()->GetMenuFile();
  GetMainWindowLayout(1)->load(settings, CKrMainWindowLayout::kToolBars,
                               CKrString(QDir::toNativeSeparators(file.toQString())));
}

// Writes record 1 as it stands and captures nothing from the window, so SaveState or SaveLayout
// must run first for the settings to get the present arrangement.
void CKrUIImpl::Save(CKrSettingsImpl* settings)
{
  if (!settings)
    return;
  SaveToolBarLayout(settings, CKrString());
  GetMainWindowLayout(1)->save(settings, CKrMainWindowLayout::kGeometry);
  GetMainWindowLayout(1)->save(settings, CKrMainWindowLayout::kDockWidgets);
  // In the other states the matrix records already in the settings are left alone.
  if (m_layoutState == 1)
    SaveToolMatrixContent(settings);
}

// Fills record 1 and the items' matrix flags only. The window does not change until the record is
// applied.
void CKrUIImpl::Load(CKrSettingsImpl* settings)
{
  if (!settings)
    return;
  LoadToolBarLayout(settings, CKrString());
  GetMainWindowLayout(1)->load(settings, CKrMainWindowLayout::kDockWidgets, CKrString());
  GetMainWindowLayout(1)->load(settings, CKrMainWindowLayout::kGeometry, CKrString());
  LoadToolMatrixContent(settings);
}

void CKrUIImpl::SaveState(CKrSettings* settings)
{
  CKrMainWindowImpl* window = mainWindow();
  // In clean screen mode the window is full screen with its toolbars hidden, and capturing that
  // would replace the arrangement to return to.
  if (m_cleanScreen || !window)
    return;
  // Toolbars and palettes are captured only with the document layout in force, since record 1 must
  // not pick up the no-document arrangement. The geometry below is taken in either state, because
  // record 1 is where it is kept for both.
  if (m_layoutState == 1 &&
      (window->isVisible() || (KrMainWindowSupport::TopLevelModePreference() && window->GetInitialized())))
    SaveLayout(dynamic_cast<CKrSettingsImpl*>(settings));
  GetMainWindowLayout(1)->getFrom(window, CKrMainWindowLayout::kGeometry);
}

void CKrUIImpl::RestoreState()
{
  CKrMainWindowImpl* window = mainWindow();
  if (!window)
    return;
  GetMainWindowLayout(1)->applyTo(window, CKrMainWindowLayout::kGeometry, nullptr);
  RestoreLayout();
}

void CKrUIImpl::SaveLayout(CKrSettingsImpl* settings)
{
  CKrMainWindowImpl* window = mainWindow();
  if (!window)
    return;
  // When the window is not ready or clean screen is on, record 1 keeps its earlier content, but
  // the matrix content is still saved below.
  if ((window->isVisible() || (window->IsTopLevelMode() && window->GetInitialized())) && !m_cleanScreen)
    GetMainWindowLayout(1)->getFrom(window, CKrMainWindowLayout::kAll);
  SaveToolMatrixContent(settings);
}

void CKrUIImpl::RestoreLayout()
{
  CKrMainWindowImpl* window = mainWindow();
  if (!window)
    return;
  // The matrix is emptied before the layout is applied, then filled again from the flags that the
  // settings give.
  if (CKrMatrixToolbar* matrix = window->GetMatrixToolbar())
    matrix->RemoveAll();
  GetMainWindowLayout(1)->applyTo(window, m_cleanScreen ? 3 : CKrMainWindowLayout::kAll, nullptr);
  LoadToolMatrixContent(currentSettings());
  RestoreToolMatrix();
}

void CKrUIImpl::SetCleanScreenState(bool on)
{
  CKrMainWindowImpl* window = mainWindow();
  // A repeated request for the same state stops here. Going on would capture the already stripped
  // window over the saved layout.
  if (!window || on == m_cleanScreen)
    return;
  if (CKrWorkspaceImpl* workspace = window->GetWorkspaceImpl())
    workspace->OnChangeFullScreenState(on);
  if (on)
  {
    // Must run while m_cleanScreen is still false and the toolbars are still visible: SaveLayout
    // skips the capture once the flag is set, and leaving the mode restores what is captured here.
    SaveLayout(currentSettings());
    if (CKrToolBarsImpl* set = krToolBarsImpl())
      set->SetVisibleImpl(std::vector<CKrToolBarImpl*>(set->ToolBars()), false, 0, -1);
    for (CKrDockWidgetImpl* palette : window->GetDockWidgets())
      if (QWidget* dock = palette->GetQWidget())
        if (dock->objectName() != QLatin1String("CommandWindow"))
          dock->hide();
    // Read before the two state changes below, so that leaving the mode can bring back, for
    // example, a maximised window.
    window->SetPreviousFullScreenWindowState(window->windowState());
    window->setWindowState(Qt::WindowNoState);
    window->setWindowState(Qt::WindowFullScreen);
    m_cleanScreen = true;
  }
  else
  {
    window->setWindowState(window->GetPreviousFullScreenWindowState());
    // The layout applies whole only once the state is off.
    m_cleanScreen = false;
    RestoreLayout();
  }
  UpdateMenu();
}

// Which toolbars the tool matrix holds, kept in the profile's settings.
void CKrUIImpl::SaveToolMatrixContent(CKrSettingsImpl* settings)
{
  if (!settings)
    return;
  CKrSettingsImpl* current = currentSettings();
  forEachGroupToolbar(m_groups, [&](CKrUIGroupImpl*, CKrUIToolbarItemImpl* item) {
    const CKrString group = matrixGroup(item->GetUID());
    // The presence of the settings group is itself the record of membership, as
    // LoadToolMatrixContent reads it. That is why a toolbar that left the matrix has its group
    // removed and not just a value changed.
    if (item->IsInMatrixToolbar())
    {
      settings->Write<int>(group, CKrString(L"expanded"), item->IsExpanded() ? 1 : 0);
      settings->Write<int>(group, CKrString(L"index"), item->GetMatrixToolbarIndex());
      settings->Write<int>(group, CKrString(L"visible"), item->IsVisibleInMatrixToolbar() ? 1 : 0);
    }
    else if (current && current->HasGroup(group))
      settings->RemoveGroup(group);
  });
}

void CKrUIImpl::LoadToolMatrixContent(CKrSettingsImpl* settings)
{
  if (!settings)
    return;
  forEachGroupToolbar(m_groups, [&](CKrUIGroupImpl*, CKrUIToolbarItemImpl* item) {
    const CKrString group = matrixGroup(item->GetUID());
    if (!settings->HasGroup(group))
    {
      // Only the membership flag is cleared; the index and the expanded state keep their old
      // values, which do not count outside the matrix.
      item->SetInMatrixToolbar(false);
      return;
    }
    item->SetInMatrixToolbar(true);
    item->SetMatrixToolbarIndex(settings->Read<int>(group, CKrString(L"index")));
    item->SetExpanded(settings->Read<int>(group, CKrString(L"expanded")) != 0);
    // A record without the "visible" key counts as visible, so only a stored 0 hides the toolbar.
    item->SetVisibleInMatrixToolbar(!settings->HasKey(group, CKrString(L"visible")) ||
                                    settings->Read<int>(group, CKrString(L"visible")) != 0);
  });
}

// Acts on the flags alone, so LoadToolMatrixContent must have run before. Toolbars outside the
// matrix are not touched, items without a live toolbar are passed over, and the matrix is laid out
// last, once visibility is settled.
void CKrUIImpl::RestoreToolMatrix()
{
  CKrToolBarsImpl* set = krToolBarsImpl();
  if (!set)
    return;
  std::vector<CKrToolBarImpl*> hide;
  std::vector<CKrToolBarImpl*> show;
  forEachGroupToolbar(m_groups, [&](CKrUIGroupImpl*, CKrUIToolbarItemImpl* item) {
    if (!item->IsInMatrixToolbar())
      return;
    if (CKrToolBarImpl* live = set->Find(item->GetObjectName()))
      (item->IsVisibleInMatrixToolbar() ? show : hide).push_back(live);
  });
  set->SetVisibleImpl(hide, false, 0, -1);
  set->SetVisibleImpl(show, true, 0, -1);
  if (CKrMatrixToolbar* matrix = toolMatrix())
    matrix->UpdateLayout();
}

// --- The main window comes and goes -------------------------------------------

void CKrUIImpl::OnMainFrameCreated(QMainWindow* window)
{
  auto* main = qobject_cast<CKrMainWindowImpl*>(window);
  // Comes first because the menu, the toolbars and both layout records below are built from the
  // groups and workspaces it loads.
  LoadInterface();
  if (main)
    CreateMenu(main->GetMenuBar());
  CreateToolBars(window);
  // Both records start from the workspace, and the saved settings are then loaded over record 1.
  GetMainWindowLayout(1)->getFromWorkspace(255, false);
  GetMainWindowLayout(0)->getFromWorkspace(255, false);
  CKrSettingsImpl* settings = currentSettings();
  Load(settings);
  if (CKrProfileImpl* profile = currentProfile())
    LoadToolBarLayout(settings, profile->GetSystemFilesImpl()->GetMenuFile());
  // Settings without toolbar or palette records (a first start) leave the workspace's own.
  for (int record : {1, 0})
  {
    if (GetMainWindowLayout(record)->toolBarsState().empty())
      GetMainWindowLayout(record)->getFromWorkspace(CKrMainWindowLayout::kToolBars, false);
    if (GetMainWindowLayout(record)->dockWidgetsState().empty())
      GetMainWindowLayout(record)->getFromWorkspace(CKrMainWindowLayout::kDockWidgets, false);
  }
  if (window)
    GetMainWindowLayout(1)->applyTo(window, CKrMainWindowLayout::kGeometry, nullptr);
  // Made once: if the main frame is created again while a reactor exists, no second one is
  // registered, which would handle each document event twice.
  if (!m_documentReactor)
  {
    m_documentReactor = new CKrUIDocumentReactor(this);
    if (CKrDocumentManager* manager = documents())
      manager->AddReactor(m_documentReactor);
  }
  // Forces the switch below to apply a layout whichever state was in force before.
  m_layoutState = -1;
  CKrDocumentManager* manager = documents();
  // No manager or a count of 0 means no document; a count of 2 selects the document layout.
  // Nothing is captured first, because the window does not show the loaded arrangement yet and a
  // capture would overwrite it.
  SwitchUILayout(!(manager && manager->GetDocumentCount() > 0), false);
}

void CKrUIImpl::DetachDocumentReactor()
{
  if (!m_documentReactor)
    return;
  // Removed from the manager before it is deleted, so the manager is not left with a dangling
  // pointer. A second call finds the member null and does nothing.
  if (CKrDocumentManager* manager = documents())
    manager->RemoveReactor(m_documentReactor);
  delete m_documentReactor;
  m_documentReactor = nullptr;
}

void CKrUIImpl::OnMainFrameAboutToDestroy()
{
  // The reactor goes first, so documents that close during shutdown no longer switch layouts. The
  // XML file is saved before ClearInterface, while there is still content to write.
  DetachDocumentReactor();
  SaveXMLFile();
  ClearInterface();
}

// --- Document events ----------------------------------------------------------

void CKrUIDocumentReactor::DocumentCreateStarted(CKrDocument* document)
{
  // Matters only when the first document opens from the no-document layout. The document window's
  // parent takes the size of the workspace before the windows are arranged, so they are placed in
  // the full area. In top-level mode the resize is skipped but the arranging is still done.
  if (m_root->GetLayoutState() != 0 || !document)
    return;
  CKrMainWindowImpl* window = mainWindow();
  QWidget* documentWindow = document->GetDocumentWindow();
  if (documentWindow && documentWindow->parentWidget() && window && !window->IsTopLevelMode() && window->GetWorkspace())
    documentWindow->parentWidget()->resize(window->GetWorkspace()->size());
  if (CKrDocumentWindow* own = document->GetKrDocumentWindow())
    own->ArrangeWindows();
}

void CKrUIDocumentReactor::DocumentCreateCanceled(CKrDocument* document)
{
  CKrDocumentManager* manager = documents();
  // Goes back only when the cancelled document is the active one and the document layout is in
  // force; otherwise another drawing is in use and the layout stays.
  if (m_root->GetLayoutState() != 1 || !manager || manager->GetActiveDocument() != document)
    return;
  // The next drawing's window starts the cascade again.
  if (CKrMainWindowImpl* window = mainWindow())
    window->GetDocumentWindowManager()->Reset();
  m_root->SwitchUILayout(true, true);
}

void CKrUIDocumentReactor::DocumentDestroyed(CKrDocument*, const CKrString&)
{
  CKrDocumentManager* manager = documents();
  // While another drawing is open nothing changes: with a count of 1 the document layout stays.
  // Without a manager it is taken that no document is left.
  if (manager && manager->GetDocumentCount() != 0)
    return;
  CKrMainWindowImpl* window = mainWindow();
  if (window && !window->IsTopLevelMode())
    window->GetDocumentWindowManager()->Reset();
  // Captures the document arrangement before leaving it. If the no-document layout is already in
  // force, the call returns without capturing.
  m_root->SwitchUILayout(true, true);
}
