/*
 * Supplies type registration for the tracker and user-IO classes, plus tracker defaults that draw
 * nothing and clear nothing.
 */
#include <kit/EdUserIO.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEdInputTracker, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEdPointTracker, OdEdInputTracker)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdEdUserIO, OdRxObject)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbUserIO, OdEdUserIO)

int OdEdInputTracker::addDrawables(OdGsView*) { return 0; }
void OdEdInputTracker::removeDrawables(OdGsView*) {}
