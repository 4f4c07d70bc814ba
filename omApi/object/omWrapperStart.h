// The start and end of the wrappers' kit classes, called by the application
// object's constructor and destructor.
#pragma once

void omStartWrappers();
void omEndWrappers();
