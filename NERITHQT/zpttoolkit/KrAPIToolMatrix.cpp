// The tool matrix of the interface: toolbars put into and taken out of the
// main window's tool matrix, their sections expanded or collapsed, and the
// matrix's own place.
#include "zpttoolkit/KrAPIToolkit.h"
#include "zpttoolkit/ZPTToolbarLookup.h"

#include <kernel/KrResultCodes.h>
#include <kernel/KrUIItems.h>

using namespace KrAPIToolkit;

namespace
{
// Null when there is no main window or the window gives no matrix, so one test covers both cases.
CKrMainFrame::CKrToolMatrix* toolMatrix()
{
  CKrMainFrame* frame = ZPTToolbars::MainFrame();
  return frame ? frame->GetToolMatrix() : nullptr;
}

// Visits every toolbar item of that name or id; false when none matched.
bool forEachMatch(const wchar_t* toolbar, const std::function<void(CKrUIToolbarItem*)>& visit)
{
  bool found = false;
  // A null name matches nothing, so the callers that return the found flag turn it into an error.
  if (!toolbar)
    return false;
  const CKrString name(toolbar);
  ZPTToolbars::ForEach([&](CKrUIGroup*, CKrUIToolbarItem* item) {
    if (ZPTToolbars::Matches(item, name))
    {
      found = true;
      visit(item);
    }
    // The walk goes on after a match, because several toolbars may answer to one name or id.
    return true;
  });
  return found;
}

CKrString wide(const char* text) { return text ? FromA(text) : CKrString(); }
// A null text converts to an empty string, so null is restored here to keep "no name" apart from
// an empty name. The pointer lies inside converted, which is why each caller keeps that string in
// a local until the wide call returns.
const wchar_t* orNull(const char* text, const CKrString& converted) { return text ? converted.c_str() : nullptr; }
} // namespace

int CKrAPIImpl::zpt_toolbarmatrixtoolbaraddW(const wchar_t* toolbar, int index)
{
  ResetZPCERRNO();
  // Without a main window no toolbar is found.
  if (!ZPTToolbars::MainFrame())
    return kKrResultError;
  CKrMainFrame::CKrToolMatrix* matrix = toolMatrix();
  CKrMainFrame::CKrToolBars* bars = ZPTToolbars::ToolBars();
  // The matrix and the toolbars are tested inside the visitor: without them nothing changes, yet a
  // match still counts as found.
  const bool found = forEachMatch(toolbar, [&](CKrUIToolbarItem* item) {
    if (!matrix || !bars)
      return;
    // one already there moves to the new index
    if (item->IsInMatrixToolbar())
      matrix->RemoveSection(item->GetUID());
    // By now any old section has been taken out, while the item still carried its former index.
    // The new flag and index are in place before the toolbar is shown.
    item->SetInMatrixToolbar(true);
    item->SetMatrixToolbarIndex(index);
    bars->SetVisible(item, true);
  });
  return found ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_toolbarmatrixtoolbaraddA(const char* toolbar, int index)
{
  const CKrString name = wide(toolbar);
  return zpt_toolbarmatrixtoolbaraddW(orNull(toolbar, name), index);
}

int CKrAPIImpl::zpt_toolbarmatrixtoolbarremoveW(const wchar_t* toolbar)
{
  ResetZPCERRNO();
  // Without a main window no toolbar is found.
  if (!ZPTToolbars::MainFrame())
    return kKrResultError;
  CKrMainFrame::CKrToolMatrix* matrix = toolMatrix();
  CKrMainFrame::CKrToolBars* bars = ZPTToolbars::ToolBars();
  const bool found = forEachMatch(toolbar, [&](CKrUIToolbarItem* item) {
    if (!matrix || !bars)
      return;
    // Runs opposite to adding: the toolbar is hidden first, then its section goes, and the flag is
    // cleared last.
    bars->SetVisible(item, false);
    matrix->RemoveSection(item->GetUID());
    item->SetInMatrixToolbar(false);
  });
  return found ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_toolbarmatrixtoolbarremoveA(const char* toolbar)
{
  const CKrString name = wide(toolbar);
  return zpt_toolbarmatrixtoolbarremoveW(orNull(toolbar, name));
}

int CKrAPIImpl::zpt_toolbarmatrixtoolbarstategetW(const wchar_t* toolbar, int* state)
{
  ResetZPCERRNO();
  // Past this test the answer starts as -1, which is what stays for an unknown toolbar, a hidden
  // one, or one outside the matrix.
  if (!state)
    return kKrResultError;
  *state = -1;
  CKrMainFrame::CKrToolMatrix* matrix = toolMatrix();
  CKrMainFrame::CKrToolBars* bars = ZPTToolbars::ToolBars();
  const bool found = forEachMatch(toolbar, [&](CKrUIToolbarItem* item) {
    // Section states above zero read as 1 and the rest as 0, so 2 gives 1 and -1 gives 0. If
    // several toolbars match, the last one visible in the matrix decides.
    if (matrix && bars && item->IsInMatrixToolbar() && bars->IsVisible(item))
      *state = matrix->GetSectionState(item->GetUID()) > 0 ? 1 : 0;
  });
  // Normal means only that the name matched; a toolbar outside the matrix returns normal with -1.
  return found ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_toolbarmatrixtoolbarstategetA(const char* toolbar, int* state)
{
  const CKrString name = wide(toolbar);
  return zpt_toolbarmatrixtoolbarstategetW(orNull(toolbar, name), state);
}

int CKrAPIImpl::zpt_toolbarmatrixtoolbarstatesetW(const wchar_t* toolbar, int state)
{
  ResetZPCERRNO();
  CKrMainFrame::CKrToolMatrix* matrix = toolMatrix();
  CKrMainFrame::CKrToolBars* bars = ZPTToolbars::ToolBars();
  if (!matrix || !bars)
    return kKrResultError;
  // the small view has no sections to open or close
  if (matrix->IsSmallView())
    return kKrResultNormal;
  // Success here means that at least one section accepted the change, not merely that the name
  // matched, so a hidden toolbar ends in an error.
  bool changed = false;
  forEachMatch(toolbar, [&](CKrUIToolbarItem* item) {
    // The tests run left to right, so a section is touched only for a visible toolbar in the
    // matrix. A state of 1 or more expands it; 0 or less collapses it.
    if (item->IsInMatrixToolbar() && bars->IsVisible(item) && matrix->ExpandSection(item->GetUID(), state > 0))
      changed = true;
  });
  return changed ? kKrResultNormal : kKrResultError;
}

int CKrAPIImpl::zpt_toolbarmatrixtoolbarstatesetA(const char* toolbar, int state)
{
  const CKrString name = wide(toolbar);
  return zpt_toolbarmatrixtoolbarstatesetW(orNull(toolbar, name), state);
}

int CKrAPIImpl::zpt_toolbarmatrixstategetW(int* position)
{
  ResetZPCERRNO();
  // Set before the matrix is looked up, so a caller without a main window reads -1 along with the
  // error.
  if (position)
    *position = -1;
  CKrMainFrame::CKrToolMatrix* matrix = toolMatrix();
  if (!matrix || !position)
    return kKrResultError;
  *position = matrix->GetPosition();
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_toolbarmatrixstategetA(int* position) { return zpt_toolbarmatrixstategetW(position); }

int CKrAPIImpl::zpt_toolbarmatrixstatesetW(int position)
{
  ResetZPCERRNO();
  CKrMainFrame::CKrToolMatrix* matrix = toolMatrix();
  if (!matrix)
    return kKrResultError;
  matrix->SetPosition(position);
  // Normal says that a matrix was there to take the position; the outcome of setting it is not
  // reported.
  return kKrResultNormal;
}

int CKrAPIImpl::zpt_toolbarmatrixstatesetA(int position) { return zpt_toolbarmatrixstatesetW(position); }
