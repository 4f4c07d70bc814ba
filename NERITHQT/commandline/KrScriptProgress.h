// The progress of a running script on the status bar: from its first second
// on, the share of its values taken, shown once per whole percent. The run
// holds the event loop; the bar paints itself as its value changes.
#pragma once

#include <kernel/KrString.h>

#include <kit/ResBuf.h>

class CKrExpressionParser;

namespace KrScriptProgress
{
// A script of these values starts to run (a run already going is kept).
void Begin(const CKrString& path, const OdResBufPtr& chain);
// A script loaded by the running one takes the place of the rest.
void Add(const OdResBufPtr& chain);
// A command of the parser is about to run; the first parser seen in a run
// is the script's, and the values left in it tell how far the script is.
void Step(const CKrExpressionParser* parser);
// The run ends: the bar goes when it was shown.
void End();
} // namespace KrScriptProgress
