// The sketch manager of a model or a sheet wrapper, made by the sketch
// folder above the wrappers: it installs its maker when the module loads, as
// the application object installs the wrapper links.
#pragma once

class omObject;
class omSketchManager;

namespace omSketchLink
{
typedef omSketchManager* (*MakeFunc)(omObject* space);

// A null function uninstalls.
void install(MakeFunc make);
// A new sketch manager, a child of the space; null while no maker is installed.
omSketchManager* make(omObject* space);
} // namespace omSketchLink
