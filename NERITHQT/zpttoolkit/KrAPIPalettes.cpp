// The palettes of the interface: the toolbars that the customisation groups
// define, listed, loaded, unloaded, shown and hidden through the kernel's
// customisation root and the main window's toolbars.
#include "zpttoolkit/KrAPIToolkit.h"
#include "zpttoolkit/ZPTToolbarLookup.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrSystemServices.h>
#include <kernel/KrUI.h>
#include <kernel/KrUIItems.h>

#include <QDir>

#include <algorithm>
#include <functional>
#include <memory>

using namespace KrAPIToolkit;

namespace
{
CKrUI* customisation()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetKrUI() : nullptr;
}

CKrMainFrame::CKrToolBars* toolBars()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  return frame ? frame->GetToolBars() : nullptr;
}

bool matches(const CKrUIToolbarItem* item, const CKrString& name)
{
  return item && (item->GetName().equalNoCase(name) || item->GetUID().equalNoCase(name));
}

// Every toolbar item of every group, in the root's order, until visit answers false.
void forEachToolbar(const std::function<bool(CKrUIGroup*, CKrUIToolbarItem*)>& visit)
{
  CKrUI* ui = customisation();
  if (!ui)
    return;
  std::unique_ptr<CKrUIGroupIterator> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next())
  {
    CKrUIGroup* group = groups->GetItem();
    CKrUIToolbarItemCollection* toolbars = group ? group->GetToolbars() : nullptr;
    for (unsigned k = 0; toolbars && k < toolbars->GetCount(); ++k)
      if (!visit(group, toolbars->GetItem(k)))
        return;
  }
}

CKrUIToolbarItem* findToolbar(const CKrString& name)
{
  CKrUIToolbarItem* found = nullptr;
  forEachToolbar([&](CKrUIGroup*, CKrUIToolbarItem* item) {
    if (matches(item, name))
      found = item;
    return !found;
  });
  return found;
}

// The nested list (5016, unique id, name, group name, 5017) of each toolbar
// that the filter takes, behind the caller's list.
int namesList(CKrAPIImpl& api, zpt_resbufW** out, const std::function<bool(CKrUIToolbarItem*)>& take)
{
  if (!out)
    return kKrResultError;
  zpt_resbufW* result = nullptr;
  forEachToolbar([&](CKrUIGroup* group, CKrUIToolbarItem* item) {
    if (item && take(item))
    {
      Append(&result, api.zpt_newrbW(5016));
      Append(&result, NewText(api, item->GetUID()));
      Append(&result, NewText(api, item->GetName()));
      Append(&result, NewText(api, group->GetName()));
      Append(&result, api.zpt_newrbW(5017));
    }
    return true;
  });
  Append(out, result);
  return kKrResultNormal;
}

int toCharList(CKrAPIImpl& api, zpt_resbufA** out, const std::function<int(zpt_resbufW**)>& wideCall)
{
  if (!out)
    return kKrResultError;
  zpt_resbufW* wide = nullptr;
  const int code = wideCall(&wide);
  zpt_resbufA* converted = nullptr;
  if (wide)
    api.ConvertToA(wide, &converted);
  api.zpt_relrbW(wide);
  if (converted)
    *out = converted;
  return code;
}

bool removeFrom(CKrUIToolbarItemCollection* toolbars, const CKrString& name)
{
  for (unsigned k = 0; toolbars && k < toolbars->GetCount(); ++k)
    if (matches(toolbars->GetItem(k), name))
      return toolbars->Remove(toolbars->GetItem(k));
  return false;
}
} // namespace

bool ZPTToolbars::Matches(const CKrUIToolbarItem* item, const CKrString& name) { return matches(item, name); }

void ZPTToolbars::ForEach(const std::function<bool(CKrUIGroup*, CKrUIToolbarItem*)>& visit) { forEachToolbar(visit); }

CKrMainFrame* ZPTToolbars::MainFrame()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetMainFrame() : nullptr;
}

CKrMainFrame::CKrToolBars* ZPTToolbars::ToolBars() { return toolBars(); }

int CKrAPIImpl::zpt_palgetnameslistW(zpt_resbufW** names)
{
  ResetZPCERRNO();
  return namesList(*this, names, [](CKrUIToolbarItem*) { return true; });
}

int CKrAPIImpl::zpt_palgetnameslistA(zpt_resbufA** names)
{
  return toCharList(*this, names, [this](zpt_resbufW** wide) { return zpt_palgetnameslistW(wide); });
}

int CKrAPIImpl::zpt_toolbarmatrixgetnameslistW(zpt_resbufW** names)
{
  ResetZPCERRNO();
  return namesList(*this, names, [](CKrUIToolbarItem* item) { return item->IsInMatrixToolbar(); });
}

int CKrAPIImpl::zpt_toolbarmatrixgetnameslistA(zpt_resbufA** names)
{
  return toCharList(*this, names, [this](zpt_resbufW** wide) { return zpt_toolbarmatrixgetnameslistW(wide); });
}

int CKrAPIImpl::zpt_palloadW(const wchar_t* fileName)
{
  ResetZPCERRNO();
  CKrUI* ui = customisation();
  CKrUIGroup* group = nullptr;
  if (!fileName || !*fileName || !ui ||
      !ui->LoadResourceFile(CKrString(QDir::toNativeSeparators(ToQ(fileName))), &group) || !group)
    return kKrResultError;
  CKrUIWorkspace* workspace = ui->GetCurrentWorkspace();
  CKrUIToolbarItemCollection* loaded = group->GetToolbars();
  for (unsigned k = 0; workspace && loaded && k < loaded->GetCount(); ++k)
    workspace->GetToolbars()->Add(loaded->GetItem(k));
  ui->Update(false);
  if (CKrMainFrame::CKrToolBars* bars = toolBars())
    for (unsigned k = 0; loaded && k < loaded->GetCount(); ++k)
      bars->SetVisible(loaded->GetItem(k), false);
  ui->SaveInterface();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_palloadA(const char* fileName)
{
  return zpt_palloadW(fileName ? FromA(fileName).c_str() : nullptr);
}

int CKrAPIImpl::zpt_palunloadW(const wchar_t* palette)
{
  ResetZPCERRNO();
  CKrUI* ui = customisation();
  if (!palette || !*palette || !ui)
    return kKrResultError;
  const CKrString name(palette);
  std::unique_ptr<CKrUIWorkspaceIterator> workspaces(ui->CreateWorkspaceIterator());
  for (; workspaces && !workspaces->Done(); workspaces->Next())
    if (CKrUIWorkspace* workspace = workspaces->GetItem())
      removeFrom(workspace->GetToolbars(), name);
  if (CKrUIWorkspace* startUp = ui->GetStartUpWorkspace())
    removeFrom(startUp->GetToolbars(), name);
  bool removed = false;
  CKrString emptyGroup;
  std::unique_ptr<CKrUIGroupIterator> groups(ui->CreateGroupIterator());
  for (; groups && !groups->Done(); groups->Next())
  {
    CKrUIGroup* group = groups->GetItem();
    if (group && removeFrom(group->GetToolbars(), name))
      removed = true;
    if (group && group->GetName().equalNoCase(name) && group->GetToolbars()->GetCount() == 0 &&
        group->GetMenus()->GetCount() == 0)
    {
      emptyGroup = group->GetName();
      break;
    }
  }
  if (!emptyGroup.isEmpty() && ui->RemoveGroup(emptyGroup))
    removed = true;
  ui->Update(false);
  ui->SaveInterface();
  return removed ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_palunloadA(const char* palette)
{
  return zpt_palunloadW(palette ? FromA(palette).c_str() : nullptr);
}

int CKrAPIImpl::palSetVisible(const wchar_t* palette, bool visible)
{
  CKrUIToolbarItem* item = palette ? findToolbar(CKrString(palette)) : nullptr;
  CKrMainFrame::CKrToolBars* bars = toolBars();
  if (!item || !bars)
    return kKrResultError;
  if (!visible)
    bars->SaveState(item);
  bars->SetVisible(item, visible);
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_palshowW(const wchar_t* palette)
{
  ResetZPCERRNO();
  return palSetVisible(palette, true);
}

int CKrAPIImpl::zpt_palshowA(const char* palette) { return zpt_palshowW(palette ? FromA(palette).c_str() : nullptr); }

int CKrAPIImpl::zpt_palhideW(const wchar_t* palette)
{
  ResetZPCERRNO();
  return palSetVisible(palette, false);
}

int CKrAPIImpl::zpt_palhideA(const char* palette) { return zpt_palhideW(palette ? FromA(palette).c_str() : nullptr); }

int CKrAPIImpl::zpt_palopendlg()
{
  ResetZPCERRNO();
  zpt_resbufW* list = NewText(*this, CKrString(L"_TBCONFIG"));
  if (!list)
    return kKrResultError;
  const int code = zpt_cmdW(list);
  zpt_relrbW(list);
  return code;
}

int CKrAPIImpl::zpt_all_toolbars_visibleW(bool show)
{
  ResetZPCERRNO();
  CKrMainFrame::CKrToolBars* bars = toolBars();
  if (!bars)
    return kKrResultNormal;
  forEachToolbar([&](CKrUIGroup*, CKrUIToolbarItem* item) {
    if (item)
      bars->SetVisible(item, show);
    return true;
  });
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_all_toolbars_visibleA(bool show) { return zpt_all_toolbars_visibleW(show); }

int CKrAPIImpl::zpt_toolbar_existsW(const wchar_t* toolbar, bool* exists)
{
  ResetZPCERRNO();
  // Without a main window no toolbar is found.
  if (exists)
    *exists = toolbar && ZPTToolbars::MainFrame() && findToolbar(CKrString(toolbar));
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_toolbar_existsA(const char* toolbar, bool* exists)
{
  return zpt_toolbar_existsW(toolbar ? FromA(toolbar).c_str() : nullptr, exists);
}

// Every matching toolbar counts as found; the state is that of the last one shown.
int CKrAPIImpl::zpt_toolbarstategetW(const wchar_t* toolbar, int* state)
{
  ResetZPCERRNO();
  if (!state)
    return kKrResultError;
  *state = -1;
  if (!ZPTToolbars::MainFrame())
    return kKrResultError;
  CKrMainFrame::CKrToolBars* bars = toolBars();
  bool found = false;
  forEachToolbar([&](CKrUIGroup*, CKrUIToolbarItem* item) {
    if (!toolbar || !matches(item, CKrString(toolbar)))
      return true;
    found = true;
    if (bars && bars->IsVisible(item))
      *state = item->IsInMatrixToolbar() ? 5 : std::max(bars->GetPlacement(item), 0);
    return true;
  });
  return found ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_toolbarstategetA(const char* toolbar, int* state)
{
  return zpt_toolbarstategetW(toolbar ? FromA(toolbar).c_str() : nullptr, state);
}

int CKrAPIImpl::zpt_toolbarstateW(const wchar_t* toolbar, int state, int x, int y, int, int)
{
  ResetZPCERRNO();
  if (!ZPTToolbars::MainFrame())
    return kKrResultError;
  CKrMainFrame::CKrToolBars* bars = toolBars();
  bool found = false;
  forEachToolbar([&](CKrUIGroup*, CKrUIToolbarItem* item) {
    if (toolbar && matches(item, CKrString(toolbar)))
    {
      found = true;
      if (bars && state >= 0 && state <= 5)
        bars->SetPlacement(item, state, x, y);
    }
    return true;
  });
  return found ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_toolbarstateA(const char* toolbar, int state, int x, int y, int reserved1, int reserved2)
{
  return zpt_toolbarstateW(toolbar ? FromA(toolbar).c_str() : nullptr, state, x, y, reserved1, reserved2);
}

int CKrAPIImpl::zpt_toolbarstatesetW(const wchar_t* toolbar, int state)
{
  return zpt_toolbarstateW(toolbar, state, 0, 0, 1, -1);
}

int CKrAPIImpl::zpt_toolbarstatesetA(const char* toolbar, int state)
{
  return zpt_toolbarstateW(toolbar ? FromA(toolbar).c_str() : nullptr, state, 0, 0, 1, -1);
}
