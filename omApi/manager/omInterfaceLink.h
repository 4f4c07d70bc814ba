// The module's hold on the interface library, which it does not link: loaded
// by path from the program's frameworks folder on first need.
#pragma once

class omInterface_x;

// The bridge object, loading the library when none is held; null when the
// library is missing, lacks its entry, or the interface was shut down.
omInterface_x* getOmInterfaceX();
// Hands the application object to the bridge (it hangs its root under it).
void connectToInterface();
// Destroys the bridge; nothing reaches it afterwards.
void disconnectInterface();
// For tests: the library file to load instead of the staged one.
void omSetInterfaceLibraryPath(const char* path);
