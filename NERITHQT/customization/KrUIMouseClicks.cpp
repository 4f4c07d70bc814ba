// The clicks and double clicks that the main tracker hands to the root: the
// double-click action of the one selected object, the middle-button double
// click of the groups, and the bindings of the mouse buttons per modifier set.
#include "customization/KrUIImpl.h"

#include "customization/KrUIGroupImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>

#include <maker/KrSelectionSetImpl.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDimension.h>
#include <kit/DbHatch.h>
#include <kit/OdError.h>

namespace
{
CKrHostAppServices* hostServices()
{
  // The hub may be null, so both links of the chain are tested and callers have a single pointer
  // to check.
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

int shortcutMenu()
{
  // Without host services the result is 0, which ProcessMouseClick reads as every tested bit being
  // clear.
  CKrHostAppServices* host = hostServices();
  return host ? host->getSHORTCUTMENU() : 0;
}

CKrSelectionSetImpl* mainSelection(CKrDocument* document)
{
  return document ? ss_impl(document->GetKrMainSelectionSet()) : nullptr;
}

// Runs a binding's definition through the definition's context.
void run(CKrUIItemDefinition* definition)
{
  if (!definition)
    return;
  if (CKrUIContext* context = definition->GetContext())
    context->OnCommand(definition);
}

bool hasXData(const OdDbObject* object, const wchar_t* application)
{
  // Extended data is filtered by the registered application name, so data that other applications
  // attached to the object does not count.
  return !object->xData(OdString(application)).isNull();
}

// The action of one group for the selected object, or none; cloud tells
// that it was found for a revision cloud.
CKrUIDoubleClickActionImpl* findAction(CKrUIGroupImpl* group, const OdDbObjectPtr& object, bool& cloud)
{
  CKrUIDoubleClickActionsCollectionImpl* actions = group->GetDoubleClickActionsImpl();
  CKrUIDoubleClickActionImpl* action = nullptr;
  // A title-block reference without its own action does not fall back on the class name
  // (its other names still count).
  bool barred = false;
  // The tests of a block reference run from the most specific to the most general, and each is
  // skipped once an action is found. A group that lacks an action for one test goes on to the
  // next.
  if (OdDbBlockReferencePtr reference = OdDbBlockReference::cast(object))
  {
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject());
    // Both the block name and the attachment data are required; a block that merely has this name
    // is treated like any other reference.
    if (block.get() && block->getName() == OdString(L"VNOTE") && hasXData(reference.get(), L"FILE_ATTACHMENT"))
      action = actions->GetItemImpl(L"VNOTE");
    if (!action && block.get() && hasXData(reference.get(), L"TB_S_MPD"))
    {
      action = actions->GetItemImpl(L"TB_ENTITY");
      // For example, a title-block reference with attributes still gets ATTBLOCKREF when the group
      // has no TB_ENTITY, but if no later test finds an action either, the result is null and not
      // the action for INSERT.
      barred = !action;
    }
    if (!action)
    {
      OdDbObjectIteratorPtr attributes = reference->attributeIterator();
      if (attributes.get() && !attributes->done())
        action = actions->GetItemImpl(L"ATTBLOCKREF");
    }
    if (!action && block.get() && block->isFromExternalReference())
      action = actions->GetItemImpl(L"XREF");
    // The flag is set only when the group really has a CLOUD action, so a cloud that ends up with
    // the class-name action is handled like an ordinary reference.
    if (!action && hasXData(reference.get(), L"PE_CLOUD"))
      cloud = (action = actions->GetItemImpl(L"CLOUD")) != nullptr;
  }
  else if (OdDbDimensionPtr dimension = OdDbDimension::cast(object))
  {
    // An ordinary dimension, or a constrained one without its own action in this group, goes on to
    // the class-name lookup below.
    if (dimension->isConstraintObject())
      action = actions->GetItemImpl(L"DIMENSIONCONSTRAINED");
  }
  else if (object->isKindOf(OdDbHatch::desc()))
    action = actions->GetItemImpl(L"HATCH");
  // The DXF name of the object's own class is the last resort, such as LINE for a line.
  if (!action && !barred)
    action = actions->GetItemImpl(CKrString(object->isA()->dxfName()));
  return action;
}
} // namespace

// Returns true only when an action was found and the caller should do nothing more. A running
// command, DBLCLKEDIT at 0 or a selection of any size but one leaves the click to the caller.
bool CKrUIImpl::ProcessDoubleClick(CKrHitTestInfo*)
{
  CKrHostAppServices* host = hostServices();
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrSelectionSetImpl* selection = mainSelection(document);
  if (!host || host->getDBLCLKEDIT() == 0 || !document || document->IsInsideCommand() || !selection ||
      selection->GetTotal() != 1)
    return false;
  OdDbObjectPtr object;
  // An object that cannot be opened, whether that shows as an exception or as a null pointer,
  // leaves the click unhandled.
  try
  {
    object = selection->GetId(0).openObject();
  }
  catch (const OdError&)
  {
    return false;
  }
  if (object.isNull())
    return false;
  // The first group that yields an action decides; later groups are not asked, even if they hold a
  // more specific one.
  for (auto& entry : m_groups)
  {
    bool cloud = false;
    CKrUIDoubleClickActionImpl* action = findAction(entry.second, object, cloud);
    if (!action)
      continue;
    // The caller goes on with its own handling after a revision cloud's command.
    object.release();
    // The object was released first, so this function no longer holds it open when the command
    // starts.
    run(action->GetDefinition());
    return !cloud;
  }
  return false;
}

void CKrUIImpl::ProcessMiddleButtonDoubleClick()
{
  // Groups without a middle-button definition are passed over, and only the first definition found
  // runs.
  for (auto& entry : m_groups)
    if (CKrUIItemDefinition* definition = entry.second->GetMiddleButtonDefinition())
    {
      run(definition);
      return;
    }
}

void CKrUIImpl::ProcessMouseClick(int button, _ButtonType type)
{
  CKrDocument* document = ACTIVE_DOCUMENT();
  // A click without modifiers may stand for finishing the input instead of running a binding;
  // clicks with Shift or Ctrl go straight to the bindings.
  if (type == kButtonPlain)
  {
    const int menu = shortcutMenu();
    CKrCommandContext* commands = document ? document->GetKrCommandContext() : nullptr;
    bool finish = false;
    // An active LISP routine counts as a running command, and either of the bits 4 and 8 is enough
    // to keep the bindings in use.
    if (document && (document->IsInsideCommand() || (commands && commands->IsLISPActive())))
      finish = (menu & (4 | 8)) == 0;
    else
    {
      CKrSelectionSetImpl* selection = mainSelection(document);
      // With a value of 2 and no command running, a click with objects selected goes to the
      // bindings (2 & 2 is not 0), while one with nothing selected finishes the input (2 & 1 is
      // 0).
      finish = selection && selection->GetLength() != 0 ? (menu & 2) == 0 : (menu & 1) == 0;
    }
    if (finish)
    {
      CKrSystemServices* hub = GetKrSystemServices();
      CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
      // What was typed so far is kept and a blank added, so "LINE" is sent as "LINE "; with
      // nothing typed, or no main frame, the blank goes alone.
      const CKrString text = (frame ? frame->GetInput() : CKrString()) + CKrString(L" ");
      KrSendCommand(true, document, nullptr, 1000, text.c_str(), 5000);
      return;
    }
  }
  for (auto& entry : m_groups)
  {
    CKrUIButtonsCollectionImpl* buttons = nullptr;
    switch (type)
    {
    case kButtonPlain:
      buttons = entry.second->GetMouseClicksImpl();
      break;
    case kButtonShift:
      buttons = entry.second->GetMouseShiftClicksImpl();
      break;
    case kButtonCtrl:
      buttons = entry.second->GetMouseCtrlClicksImpl();
      break;
    case kButtonCtrlShift:
      buttons = entry.second->GetMouseCtrlShiftClicksImpl();
      break;
    }
    // No other modifier set has bindings.
    if (!buttons)
      return;
    if (CKrUIButtonImpl* found = buttons->GetButton(button))
    {
      // An obsolete binding runs nothing but still ends the search, so it hides a binding of the
      // same button in a later group.
      if (!found->IsObsolete())
        run(found->GetDefinition());
      return;
    }
  }
}
