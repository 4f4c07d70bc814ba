/*
 * Turns the editor's notices about changed variables into typed option events for an application
 * sink. The object registers itself as an editor reactor on construction; from then on each change
 * passes through sysVarChanged, which filters it, looks up its option and calls the notice of that
 * option's family.
 */
#include "omOptionEvents.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDatabase.h>
#include <kernel/KrDocument.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrSystemServices.h>

#include <om/omEvents.h>

#include "base/omDispatchGuard.h"
#include "omApplicationOptions_o.h"

namespace
{
bool belongsToDocument(OdDbDatabase* database)
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* manager = hub != nullptr ? hub->GetKrDocumentManager() : nullptr;
  // A null database counts as belonging to no document, so its changes are treated as application
  // changes. The same holds when there is no document manager.
  if (database == nullptr || manager == nullptr)
    return false;
  for (int i = 0; i < manager->GetDocumentCount(); ++i) {
    CKrDocument* document = manager->GetDocumentByIndex(static_cast<OdUInt16>(i));
    if (document != nullptr && document->GetKrDatabase().get() == database)
      return true;
  }
  return false;
}
}

omOptionEvents::omOptionEvents(SinkFunc sink) : m_sink(std::move(sink))
{
  // The editor may be absent at this point. The flag records whether the reactor was really added,
  // so the destructor removes only what was registered.
  if (OdEditorPtr editor = odedEditor()) {
    editor->addReactor(this);
    m_registered = true;
  }
}

omOptionEvents::~omOptionEvents()
{
  if (!m_registered)
    return;
  // The editor is fetched again instead of being kept, because it may be gone by now. If it is
  // still there, it must drop this reactor before the object's memory is released.
  if (OdEditorPtr editor = odedEditor())
    editor->removeReactor(this);
}

void omOptionEvents::sysVarChanged(OdDbDatabase* database, const OdString& name)
{
  // The sink is asked for at each change, so the owner can replace or withdraw it without
  // registering again.
  omApplicationEvents* sink = m_sink ? m_sink() : nullptr;
  omApplicationOptions_o::Family family = omApplicationOptions_o::kBool;
  int option = 0;
  // The cheap test for a sink comes first, so the walk over the open documents is skipped when
  // nobody listens. optionOf fills in family and option; their starting values are never sent,
  // since a name without an option returns here.
  if (sink == nullptr || belongsToDocument(database) ||
      !omApplicationOptions_o::optionOf(name.c_str(), &family, &option))
    return;
  // Lives until the method returns, so it covers whichever notice is sent, and it is not created
  // for changes that were filtered out.
  omDispatchGuard dispatch;
  switch (family) {
  case omApplicationOptions_o::kBool:
    sink->ApplicationOptionBoolChangeNotify(static_cast<omApplicationOptionBool_e>(option));
    break;
  case omApplicationOptions_o::kInt16:
    sink->ApplicationOptionInt16ChangeNotify(static_cast<omApplicationOptionInt16_e>(option));
    break;
  case omApplicationOptions_o::kInt32:
    sink->ApplicationOptionInt32ChangeNotify(static_cast<omApplicationOptionInt32_e>(option));
    break;
  case omApplicationOptions_o::kDouble:
    sink->ApplicationOptionDoubleChangeNotify(static_cast<omApplicationOptionDouble_e>(option));
    break;
  case omApplicationOptions_o::kString:
    sink->ApplicationOptionStringChangeNotify(static_cast<omApplicationOptionString_e>(option));
    break;
  }
}
