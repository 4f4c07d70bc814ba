// The managers of the document and its window.
#include "omDocument_o.h"

#include "omDocumentManagers.h"
#include "base/omOMWindow_o.h"

#include <kernel/KrDocument.h>
#include <kernel/KrUserIO.h>

namespace
{
// The one manager of its class: made on first request, the same ever after.
template <class M, class Out>
int handOut(omDocument_o* document, omObject*& field, Out** out)
{
  // Tested before the slot is touched, so a call without an out pointer creates no manager.
  if (out == nullptr)
    return 0;
  // The field is a reference to the document's own slot, so the assignment is what makes the next
  // request find this same object.
  if (field == nullptr)
    field = new M(document);
  *out = dynamic_cast<Out*>(field);
  // The cast fails when the object in the slot does not implement the requested interface. The
  // caller then gets null and 0, while the object stays in its slot.
  return *out != nullptr ? 1 : 0;
}
} // namespace

int omDocument_o::GetLayerManager(omLayerManager** out)
{
  // The slot index and the class must stay paired: a slot shared by two classes would give the
  // second request the first one's object, and the cast would answer 0.
  return handOut<omLayerManager_o>(this, m_managers[kLayers], out);
}

int omDocument_o::GetTextStyleManager(omTextStyleManager** out)
{
  return handOut<omTextStyleManager_o>(this, m_managers[kTextStyles], out);
}

int omDocument_o::GetDimensionStyleManager(omDimensionStyleManager** out)
{
  return handOut<omDimensionStyleManager_o>(this, m_managers[kDimensionStyles], out);
}

int omDocument_o::GetRichLineStyleManager(omRichLineStyleManager** out)
{
  return handOut<omRichLineStyleManager_o>(this, m_managers[kRichLineStyles], out);
}

int omDocument_o::GetTableStyleManager(omTableStyleManager** out)
{
  return handOut<omTableStyleManager_o>(this, m_managers[kTableStyles], out);
}

int omDocument_o::GetLineStyleManager(omLineStyleManager** out)
{
  return handOut<omLineStyleManager_o>(this, m_managers[kLineStyles], out);
}

int omDocument_o::GetShapeManager(omShapeManager** out)
{
  return handOut<omShapeManager_o>(this, m_managers[kShapes], out);
}

int omDocument_o::GetCustomCoordinateSystemManager(omCustomCoordinateSystemManager** out)
{
  return handOut<omCustomCoordinateSystemManager_o>(this, m_managers[kCoordinateSystems], out);
}

int omDocument_o::GetViewManager(omViewManager** out)
{
  return handOut<omViewManager_o>(this, m_managers[kViews], out);
}

// Over the host document's own selection: none without a host.
int omDocument_o::GetSelectionManager(omSelectionManager** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  // The host is tested on each call, so a manager made earlier is not handed out while there is no
  // host.
  if (m_host == nullptr)
    return 0;
  return handOut<omSelectionManager_o>(this, m_managers[kSelection], out);
}

// Makes the parts the host's previous selection, then brings the document's selection manager in
// line with it.
void omDocument_o::SelectParts(const OdDbObjectIdArray& parts)
{
  CKrUserIO* io = m_host != nullptr ? m_host->GetKrUserIO() : nullptr;
  if (io == nullptr)
    return;
  // Must come before the loop below, which reads the set back from the host.
  io->SetPreviousSelectionSet(parts);
  omSelectionManager* manager = nullptr;
  // May create the manager, if this is its first use. The cast back to the concrete class is
  // needed to reach UpdateSelection.
  omSelectionManager_o* own = GetSelectionManager(&manager) == 1 ? dynamic_cast<omSelectionManager_o*>(manager) : nullptr;
  if (own == nullptr)
    return;
  QList<OdDbObjectId> ids;
  // Taken from the host and not from parts, so the manager holds the set as the host reports it.
  for (const OdDbObjectId& id : io->GetPreviousSelectionSet())
    ids.append(id);
  own->UpdateSelection(ids);
}

// A new window object over the frame of the host document's window.
int omDocument_o::GetWindow(omOMWindow** out)
{
  if (out == nullptr)
    return 0;
  *out = nullptr;
  QWidget* window = m_host != nullptr ? m_host->GetDocumentWindow() : nullptr;
  // The frame is the parent widget of the document window; a missing host, window or parent ends
  // in 0 with out already null.
  QWidget* frame = window != nullptr ? window->parentWidget() : nullptr;
  if (frame == nullptr)
    return 0;
  *out = new omOMWindow_o(this, frame);
  return 1;
}
