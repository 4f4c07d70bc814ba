// The toolbars of the customisation as the palette and tool-matrix
// functions find them: by name or unique id, without regard to case, over
// the toolbar items of every group.
#pragma once

#include <kernel/KrMainFrame.h>
#include <kernel/KrString.h>

#include <functional>

class CKrUIGroup;
class CKrUIToolbarItem;

namespace ZPTToolbars
{
bool Matches(const CKrUIToolbarItem* item, const CKrString& name);
// Every toolbar item of every group, in the root's order, until visit answers false.
void ForEach(const std::function<bool(CKrUIGroup*, CKrUIToolbarItem*)>& visit);
// The main window and its toolbars; null without them.
CKrMainFrame* MainFrame();
CKrMainFrame::CKrToolBars* ToolBars();
} // namespace ZPTToolbars
