// What the wrappers need of the application object, reached through two
// functions that the application object installs when it is made: the
// parent of the value objects that getters hand out, and the document
// wrapper of the host's active document.
#pragma once

class omObject;
class omWrapperHome;

namespace omWrapperLinks
{
typedef omObject* (*ApplicationFunc)();
typedef omWrapperHome* (*ActiveDocumentFunc)();

// Null functions uninstall. Without them there is no application object and
// no active document wrapper.
void install(ApplicationFunc application, ActiveDocumentFunc activeDocument);
omObject* application();
omWrapperHome* activeDocument();
} // namespace omWrapperLinks
