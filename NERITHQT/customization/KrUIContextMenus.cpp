// The right click in a drawing view: it completes the pending input or opens
// the context menu of the empty drawing, of the selection (with the menu of
// the selected objects' class) or of the running command, composed from the
// groups' context menus and the entries that add-ins' contexts contribute.
#include "customization/KrMenuImpl.h"
#include "customization/KrUIGroupImpl.h"
#include "customization/KrUIImpl.h"
#include "customization/KrUIItemDefinitionImpl.h"
#include "customization/KrUIMenuItemImpl.h"
#include "customization/KrUIRuntimeMenus.h"

#include <maker/KrKeywordsResolver.h>
#include <maker/KrObjectAnnotationContext.h>
#include <maker/KrSelectionSetImpl.h>

#include <kernel/KrAccessors.h>
#include <kernel/KrCommandContext.h>
#include <kernel/KrConstraintUtils.h>
#include <kernel/KrDocument.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrMainFrame.h>
#include <kernel/KrSendCommand.h>
#include <kernel/KrUserIO.h>

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbDimension.h>
#include <kit/DbHatch.h>
#include <kit/DbViewport.h>

#include <vector>

namespace
{
// Read from SHORTCUTMENU in DisplayContextMenu, which tests each bit on its own. With 11 (8 + 2 +
// 1) the default and edit menus open, and a click during a command acts as Enter unless the prompt
// has keywords.
enum ShortcutMenuBits
{
  kDefaultMenuBit = 1,
  kEditMenuBit = 2,
  kCommandMenuBit = 4,
  // Takes precedence over kCommandMenuBit: once this bit is set, bit 4 is not looked at, and a
  // prompt with keywords gets the command menu either way.
  kEnterWithoutKeywordsBit = 8
};

// Sends a text to the active document as the command line would, macro symbols honoured.
void sendInput(CKrDocument* document, const CKrString& text)
{
  KrSendCommand(false, document, nullptr, 5005, text.c_str(), 5000);
}

// Goes through the root's factory instead of the constructor; the caller has to put the result
// into a collection.
CKrUIMenuItemImpl* separator(CKrUIImpl& root)
{
  CKrUIMenuItemImpl* item = KrMenuItemImpl(root.CreateMenuItem(CKrUI::kMenuPlain, CKrString(), CKrString(), CKrString()));
  item->SetToSeparator();
  return item;
}

// The most derived class that every selected object shares; none when no object opens.
OdRxClass* commonClass(const OdDbObjectIdArray& ids)
{
  OdRxClass* common = nullptr;
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject();
    // Ids that no longer open, such as those of erased objects, have no say in the result.
    if (object.isNull())
      continue;
    OdRxClass* own = object->isA();
    if (!common)
    {
      common = own;
      continue;
    }
    // The candidate only ever moves towards the base class, so the selection order does not
    // matter. A rotated dimension followed by an aligned one climbs from OdDbRotatedDimension to
    // OdDbDimension, which then also fits every later dimension.
    while (common && !own->isDerivedFrom(common))
      common = common->myParent();
  }
  return common;
}

bool hasXData(const OdDbObject* object, const wchar_t* application)
{
  return !object->xData(OdString(application)).isNull();
}

// The class name that chooses the object menu of a block reference, or empty.
CKrString blockReferenceName(const OdDbObjectId& first)
{
  OdDbBlockReferencePtr reference = OdDbBlockReference::cast(first.openObject().get());
  if (reference.isNull())
    return CKrString();
  // The tests run in order and the first match wins: an external reference that carries attributes
  // is answered as ATTBLOCKREF, not as XREF.
  if (hasXData(reference.get(), L"PE_CLOUD"))
    return L"CLOUD";
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(reference->blockTableRecord().openObject().get());
  // Both the block name and the extended data are required; a block that merely happens to be
  // called VNOTE goes on to the tests below.
  if (!block.isNull() && block->getName() == OdString(L"VNOTE") && hasXData(reference.get(), L"FILE_ATTACHMENT"))
    return L"VNOTE";
  OdDbObjectIteratorPtr attributes = reference->attributeIterator();
  // An iterator that is done at once means a reference without attributes.
  if (!attributes.isNull() && !attributes->done())
    return L"ATTBLOCKREF";
  if (!block.isNull() && block->isFromExternalReference())
    return L"XREF";
  return CKrString();
}

// The class name that chooses the object menu of selected dimensions, or empty.
CKrString dimensionName(const OdDbObjectIdArray& ids)
{
  CKrConstraintUtils* constraints = GetConstraintUtils();
  // An empty answer is no error: objectClassName then keeps the DXF name of the common class.
  if (!constraints || ids.isEmpty())
    return CKrString();
  // An object that does not open or is no dimension counts as unconstrained.
  auto constrained = [constraints](const OdDbObjectId& id) {
    OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject().get());
    return !dimension.isNull() && constraints->IsConstrainedDimension(dimension.get());
  };
  // The empty selection has already returned, so this is exactly one id.
  if (ids.size() < 2)
    return constrained(ids[0]) ? CKrString(L"DIMENSIONCONSTRAINED") : CKrString();
  // One unconstrained dimension is enough to fall back to the ordinary dimension menu; the
  // multiple name needs all of them constrained.
  for (const OdDbObjectId& id : ids)
    if (!constrained(id))
      return CKrString();
  return L"DIMENSIONCONSTRAINEDMULTIPLE";
}

// Viewports count 1, a viewport with a polygonal clip boundary 2 (the
// boundary is selected with it); anything else nothing.
int viewportCount(CKrSelectionSetImpl& set)
{
  int count = 0;
  for (int i = 0; i < set.GetLength(); ++i)
  {
    OdDbViewportPtr viewport = OdDbViewport::cast(set.GetId(i).openObject().get());
    if (!viewport.isNull())
      count += viewport->nonRectClipEntityId().isNull() ? 1 : 2;
  }
  return count;
}

// The name of the object menu for the selection.
CKrString objectClassName(CKrDocument* document, CKrSelectionSetImpl& set, OdRxClass* common)
{
  const OdDbObjectIdArray ids = set.GetIdArray();
  OdDbDatabase* database = document->GetKrDatabase().get();
  CKrString name(common->dxfName());
  // Only outside model tiles (TILEMODE 0) can the selection consist of layout viewports. A clipped
  // viewport picked with its boundary gives length 2 and count 2, so it still gets the viewport
  // menu although the common class of the two is a more general one.
  if (database && !database->getTILEMODE() && viewportCount(set) == set.GetLength())
    name = CKrString(OdDbViewport::desc()->dxfName());
  if (common->isDerivedFrom(OdDbBlockReference::desc()))
  {
    // The first selected reference alone decides for the whole selection.
    const CKrString special = blockReferenceName(set.GetId(0));
    return special.isEmpty() ? name : special;
  }
  if (common->isDerivedFrom(OdDbDimension::desc()))
  {
    const CKrString special = dimensionName(ids);
    return special.isEmpty() ? name : special;
  }
  // Classes derived from the hatch share its menu, whatever DXF name they have themselves.
  if (common->isDerivedFrom(OdDbHatch::desc()))
    return CKrString(OdDbHatch::desc()->dxfName());
  return name;
}

// The marks of the viewport entries: on and off, locked, shade-plot mode.
void markViewportEntries(CKrUIMenuItemImpl* item, const OdDbViewport& viewport)
{
  // An item without a definition gets no mark, but its children are still visited below.
  if (CKrUIItemDefinitionImpl* definition = item->GetDefinitionImpl())
  {
    // Indexed by the viewport's shade-plot value, so the order must stay: 0 as displayed, 1
    // wireframe, 2 hidden, 3 rendered. Any value outside 0 to 3 marks none of them.
    static const wchar_t* const shadePlotIds[] = {L"ID_-VIEWTILES_SHADEPLOT_AS_P", L"ID_-VIEWTILES_SHADEPLOT_WIREFRAME_P",
                                                  L"ID_-VIEWTILES_SHADEPLOT_HIDDEN_P",
                                                  L"ID_-VIEWTILES_SHADEPLOT_RENDERED_P"};
    const CKrString id = definition->GetId();
    const int shadePlot = int(viewport.shadePlot());
    // An unlocked viewport that is on and plots hidden (2) marks three entries: ON_P, LOCK_OFF_P
    // and SHADEPLOT_HIDDEN_P.
    const bool checked = (id == L"ID_-VIEWTILES_OFF_P" && !viewport.isOn()) ||
                         (id == L"ID_-VIEWTILES_ON_P" && viewport.isOn()) ||
                         (id == L"ID_-VIEWTILES_LOCK_OFF_P" && !viewport.isLocked()) ||
                         (id == L"ID_-VIEWTILES_LOCK_ON_P" && viewport.isLocked()) ||
                         (shadePlot >= 0 && shadePlot <= 3 && id == shadePlotIds[shadePlot]);
    if (checked)
      item->SetName(L"!." + item->GetName());
  }
  CKrUIMenuItemCollectionImpl* children = item->GetChildrenImpl();
  for (unsigned i = 0; i < children->GetCount(); ++i)
    markViewportEntries(children->GetItemImpl(i), viewport);
}

// Appends the object menu's entries to the edit menu; the annotation-scaling
// entry only for one selected object, disabled when it is not annotative.
void mergeObjectMenu(CKrUIImpl& root, CKrUIMenuItemImpl* edit, CKrUIMenuItemImpl* object,
                     const OdDbObjectIdArray& ids)
{
  CKrUIMenuItemCollectionImpl* target = edit->GetChildrenImpl();
  target->Add(separator(root));
  CKrUIMenuItemCollectionImpl* children = object->GetChildrenImpl();
  // The entries are listed first because the loop below needs them after the object menu's
  // collection has been emptied.
  std::vector<CKrUIMenuItemImpl*> moved;
  for (unsigned i = 0; i < children->GetCount(); ++i)
    moved.push_back(children->GetItemImpl(i));
  // The entries live on in the edit menu, so they must outlast this clear, and the object menu
  // must no longer hold them when it is destroyed at the end.
  children->Clear(false);
  for (CKrUIMenuItemImpl* child : moved)
  {
    if (child->GetUID().equalNoCase(L"ID_CtxMn_AnnotationScaling"))
    {
      if (ids.size() != 1)
      {
        // The entry is already out of its old collection and joins no new one, so it has to be
        // destroyed here.
        root.DestroyMenuItem(child);
        continue;
      }
      if (!CKrObjectAnnotationContext::IsAnnotative(ids[0]))
        child->SetName(L"~" + child->GetName());
    }
    target->Add(child);
  }
  root.DestroyMenuItem(object);
}
} // namespace

// Builds a fresh tree for one click: first the entries of each group's matching menu, in the order
// of m_groups, then what the registered contexts add. The caller takes over the result, which is
// null when nothing was contributed.
CKrUIMenuItemImpl* CKrUIImpl::CreateContextMenu(_MenuType type, const CKrString& objectClass, const CKrString& command,
                                                const OdArray<OdDbObjectId>& ids) const
{
  // Made directly: no reactor hears of the tree itself.
  auto* result = new CKrUIMenuItemImpl(type, objectClass, command, CKrString());
  CKrUIMenuItemCollectionImpl* children = result->GetChildrenImpl();
  for (const auto& entry : m_groups)
  {
    CKrUIMenuItemImpl* menu = entry.second->GetContextMenusImpl()->GetContextMenu(type, objectClass, command);
    if (!menu)
      continue;
    CKrUIMenuItemCollectionImpl* items = menu->GetChildrenImpl();
    for (unsigned i = 0; i < items->GetCount(); ++i)
    {
      CKrUIMenuItemImpl* child = items->GetItemImpl(i);
      // The tree gets copies because mergeObjectMenu and markViewportEntries rename or destroy
      // entries, while the groups' own menus must serve the next click unchanged.
      auto* copy = new CKrUIMenuItemImpl(type, objectClass, command, CKrString());
      *copy = *child;
      // Set explicitly after the assignment, since mergeObjectMenu recognises the
      // annotation-scaling entry by its UID.
      copy->SetUID(child->GetUID());
      children->Add(copy);
    }
  }

  std::vector<CKrUIContext*> contexts;
  switch (type)
  {
  case kMenuDefault:
    contexts.assign(m_userDefaultContextMenus.begin(), m_userDefaultContextMenus.end());
    break;
  case kMenuEditDefault:
  case kMenuObjectContext:
    // Several contexts may be registered for one class, and all of them are taken, compared
    // without regard to case. DisplayContextMenu asks for the edit menu with an empty class, which
    // selects the contexts registered under an empty name.
    for (const auto& entry : m_userObjectContextMenus)
      if (entry.first.equalNoCase(objectClass))
        contexts.push_back(entry.second);
    break;
  case kMenuCommandDefault:
  {
    // At most one context is used for a command.
    auto found = m_userCommandContextMenus.find(command);
    if (found != m_userCommandContextMenus.end())
      contexts.push_back(found->second);
    break;
  }
  default:
    break;
  }
  // The separators come from the factory, so that the reactors hear of them.
  auto* self = const_cast<CKrUIImpl*>(this);
  for (CKrUIContext* context : contexts)
  {
    if (CKrUIMenuItem* item = context->GetMenuContext(objectClass, ids))
    {
      children->Add(separator(*self));
      children->Add(item);
      children->Add(separator(*self));
    }
    // Called for every chosen context, even one that gave no item, and only after its item has
    // joined the tree.
    context->OnUpdateMenu();
  }

  if (children->GetCount() == 0)
  {
    delete result;
    return nullptr;
  }
  return result;
}

// True means that the click was used up, by sent input or by an opened menu; false means that
// nothing was done with it. A running command or active LISP is handled first, then an empty
// selection, then a filled one.
bool CKrUIImpl::DisplayContextMenu()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrMainFrame* frame = hub ? hub->GetMainFrame() : nullptr;
  if (!frame)
    return false;
  CKrHostAppServices* host = hub->GetHostAppServices();
  // Without host services no bit is set, which leaves only typed input and silent commands to
  // react to the click.
  const int shortcutMenu = host ? host->getSHORTCUTMENU() : 0;
  CKrDocument* document = ACTIVE_DOCUMENT();
  CKrCommandContext* commands = document ? document->GetKrCommandContext() : nullptr;

  CKrString commandName;
  bool silent = false;
  if (CKrCommandToken* token = commands ? commands->GetActiveCommandToken() : nullptr)
    if (OdEdCommandPtr running = token->GetCommand(); !running.isNull())
    {
      commandName = CKrString(running->globalName());
      // The prompts of a silent command always offer the command menu.
      silent = (running->flags() & OdEdCommand::kSilent) != 0;
    }

  CKrUIMenuItemImpl* menu = nullptr;
  if (document && (document->IsInsideCommand() || (commands && commands->IsLISPActive())))
  {
    if (shortcutMenu & kEnterWithoutKeywordsBit)
    {
      CKrUserIO* io = document->GetKrUserIO();
      CKrKeywordsResolver* resolver = io ? io->GetKeywordsResolver() : nullptr;
      std::vector<CKrString> keywords;
      if (resolver)
        resolver->GetKeywordsFromPrompt(io->GetCurrentPrompt(), keywords, false);
      // Without a user IO or a resolver the list stays empty too, so the click then counts as
      // Enter.
      if (keywords.empty())
      {
        // In a menu macro the semicolon stands for Enter.
        sendInput(document, L";");
        return true;
      }
    }
    else if (!(shortcutMenu & kCommandMenuBit) && !silent)
      return false;
    menu = CreateContextMenu(kMenuCommandDefault, CKrString(), commandName, OdArray<OdDbObjectId>());
  }
  else
  {
    CKrSelectionSetImpl* selection = document ? ss_impl(document->GetKrMainSelectionSet()) : nullptr;
    if (!selection || selection->GetTotal() == 0)
    {
      // Typed, unsent input is finished instead.
      const CKrString typed = frame->GetInput();
      // Comes before the test of the menu bit, so typed input is finished even when the default
      // menu is switched off.
      if (!typed.isEmpty())
      {
        sendInput(document, typed + L"\n");
        return true;
      }
      if (!(shortcutMenu & kDefaultMenuBit))
        return false;
      menu = CreateContextMenu(kMenuDefault, CKrString(), CKrString(), OdArray<OdDbObjectId>());
    }
    else
    {
      if (!(shortcutMenu & kEditMenuBit))
        return false;
      const OdDbObjectIdArray ids = selection->GetIdArray();
      menu = CreateContextMenu(kMenuEditDefault, CKrString(), CKrString(), ids);
      // The object menu only extends the edit menu; without an edit menu the selected objects are
      // not even opened.
      OdRxClass* common = menu ? commonClass(ids) : nullptr;
      if (common)
      {
        const CKrString name = objectClassName(document, *selection, common);
        if (CKrUIMenuItemImpl* object = CreateContextMenu(kMenuObjectContext, name, CKrString(), ids))
        {
          // Must precede the marking below, which finds the viewport entries among the edit menu's
          // children.
          mergeObjectMenu(*this, menu, object, ids);
          // With several viewports selected, the marks show the state of the first one.
          if (common->isDerivedFrom(OdDbViewport::desc()))
            if (OdDbViewportPtr viewport = OdDbViewport::cast(selection->GetId(0).openObject().get());
                !viewport.isNull())
            {
              CKrUIMenuItemCollectionImpl* children = menu->GetChildrenImpl();
              for (unsigned i = 0; i < children->GetCount(); ++i)
                markViewportEntries(children->GetItemImpl(i), *viewport);
            }
        }
      }
    }
  }
  if (!menu)
    return false;
  KrPopUpContextMenu(menu);
  return true;
}
