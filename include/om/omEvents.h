// Event sinks of the add-in interface. The host's wrappers hold them and call
// them when their drawing objects change; the interface library implements
// them with its event managers. Their operations, one per event and without a
// destructor slot, come with event dispatch; nobody deletes a sink through them.
#pragma once

#include <om/omExport.h>

#define OM_EVENT_SINK(name)                                                    \
  class OM_ABSTRACT_API name                                                   \
  {                                                                            \
  protected:                                                                   \
    ~name() = default;                                                         \
  }

OM_EVENT_SINK(omApplicationEvents);
OM_EVENT_SINK(omDocumentEvents);
OM_EVENT_SINK(omSelectionManagerEvents);
OM_EVENT_SINK(omCommandEvents);
OM_EVENT_SINK(omCustomPropertyControlEvents);
OM_EVENT_SINK(omTrackerEvents);
OM_EVENT_SINK(omLispFunctionEvents);

#undef OM_EVENT_SINK
