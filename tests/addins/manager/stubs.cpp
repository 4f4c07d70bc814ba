// What the add-in list's files need of the module beyond themselves: no
// interface library is loaded in these tests.
#include "manager/omInterfaceLink.h"

omInterface_x* getOmInterfaceX() { return nullptr; }
