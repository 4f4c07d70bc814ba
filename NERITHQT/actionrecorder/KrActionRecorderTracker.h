// The mark of a running recording: a red dot in the corner of the drawing.
#pragma once

#include <kernel/KrTracker.h>

class CKrActionRecorderTracker : public CKrTracker
{
public:
  void DrawTracker(CKrTrackerContext* context, const CKrHitTestInfo* info) const override;
  CKrString GetName() const override { return CKrString(L"ActionRecorder"); }
};
