// A tracker that asks for the pick box on the drawn cursor while a point
// prompt waits: the prompt's cursor shows the crosshair and the box.
#pragma once

#include <kernel/KrTracker.h>

class CKrPickboxCursor : public CKrTracker
{
public:
  // The name the drawn cursor looks for among the prompt's trackers.
  static const wchar_t* Name() { return L"CKrPickboxCursor"; }
  CKrString GetName() const override { return CKrString(Name()); }
};
