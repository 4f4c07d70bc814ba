// What the add-in list's files need of the module beyond themselves: no
// interface library is loaded and no application object exists in these
// tests; a test may put a bridge of its own in the library's place.
#include "app/omApplication_o.h"
#include "manager/omInterfaceLink.h"

#include "stubs.h"

omInterface_x* g_testBridge = nullptr;

omInterface_x* getOmInterfaceX() { return g_testBridge; }

omApplication_o* omApplication_o::GetOmApplication() { return nullptr; }
int omApplication_o::addinLoadingStarted() { return 1; }
int omApplication_o::addinLoadingFinished() { return 1; }
int omApplication_o::GetCommandMessage(omCommandMessage**) { return 0; }
void omApplication_o::RemoveAddinObjects(const QString&) {}
