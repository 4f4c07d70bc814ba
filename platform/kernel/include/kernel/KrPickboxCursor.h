// Trackers that ask the drawn cursor for a shape while a point prompt waits:
// the pick box (the crosshair and the box) and the big cross (a crosshair
// across the whole view, without the box).
#pragma once

#include <kernel/KrTracker.h>

class CKrPickboxCursor : public CKrTracker
{
public:
  // The name the drawn cursor looks for among the prompt's trackers.
  static const wchar_t* Name() { return L"CKrPickboxCursor"; }
  CKrString GetName() const override { return CKrString(Name()); }
};

class CKrBigCrossCursor : public CKrTracker
{
public:
  static const wchar_t* Name() { return L"CKrBigCrossCursor"; }
  CKrString GetName() const override { return CKrString(Name()); }
};
