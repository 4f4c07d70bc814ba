// The progress window shown while application data (default files, user
// folders) is being prepared.
#pragma once

class CKrAppDataProgress
{
public:
  virtual ~CKrAppDataProgress() = default;

  // The number of steps of the next run.
  virtual void setSteps(int steps) = 0;
  virtual void startManager() = 0;
  // One step done.
  virtual void updateProgressbar() = 0;
  virtual void finishManager() = 0;
};

// The one progress window, registered by the main window's subsystem; null
// until then (the preparation then runs without one).
void SetKrAppDataProgress(CKrAppDataProgress* progress);
CKrAppDataProgress* GetKrAppDataProgress();
