// The host's progress meter: the status bar's progress display.
#pragma once

#include <kit/DbBaseHostAppServices.h>

class CKrStatusBar;

class CKrProgressor : public OdDbHostAppProgressMeter
{
public:
  CKrProgressor() = default;
  ~CKrProgressor() override;

  // Each acts on the GUI thread only, and only while the hub has a main
  // frame with a status bar.
  void start(const OdString& displayString = OdString()) override;
  void stop() override;
  // One step; from one second after start the whole percentage is shown
  // whenever it changes.
  void meterProgress() override;
  // The number of steps (100 at first); the count starts again.
  void setLimit(int max) override;

protected:
  // Seconds on a steady clock.
  virtual double nowSeconds() const;

private:
  static CKrStatusBar* statusBar();

  double m_started = 0.0;
  int m_limit = 100;
  int m_count = 0;
  int m_shown = -1;
};
