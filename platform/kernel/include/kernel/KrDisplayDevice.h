// The display device of a document, as far as the host drives it.
#pragma once

#include <kit/DbObjectId.h>

class QImage;
class QPoint;

class CKrView;

// Hears the display device's updates; reactors are not owned by the device.
class CKrDeviceReactor
{
public:
  virtual ~CKrDeviceReactor() = default;

  virtual void UpdateStarted() {}
  virtual void UpdateFinished() {}
};

class CKrDisplayDevice
{
public:
  virtual ~CKrDisplayDevice() = default;

  // Resets what a command left on the device (temporary graphics, overlays).
  virtual void OnCommandEnded() = 0;
  // Brings the picture up to date with what changed.
  virtual void UpdateView() = 0;
  // Regenerates the graphics with the current display settings.
  virtual void RefreshGraphics() = 0;
  // Paints the picture again from the graphics it holds.
  virtual void Redraw() {}
  // Copies the device's current picture into image (at the device's size);
  // false when the device keeps none.
  virtual bool CaptureImage(QImage& image) const;
  // The view that input and scrolling act on; null when the device has none.
  virtual CKrView* GetActiveView() { return nullptr; }
  // The background of the drawing's views, 0x00BBGGRR.
  virtual void SetBackgroundColor(unsigned int color) {}
  // The size of the device's drawing area in device pixels; 0 by 0 for a
  // device that shows nothing.
  virtual int GetWidth() const { return 0; }
  virtual int GetHeight() const { return 0; }
  // Whether one viewport of a sheet fills the device (maximized viewport).
  virtual bool IsViewportMaximized() const { return false; }
  // Whether only a turn of the wheel aborts a regeneration of the device (else
  // any mouse activity, a moved cursor or a key does).
  virtual bool AbortsRegenOnWheelOnly() const { return false; }
  virtual unsigned int GetBackgroundColor() const { return 0; }
  // Frees what the device can build again (cached graphics, fonts).
  virtual void ShrinkMemory() {}

  // The output rectangle in device pixels: y of the minimum corner is the
  // bottom, so a window of w by h pixels is (0, h) to (w, 0).
  virtual void SetDeviceRect(const QPoint& minCorner, const QPoint& maxCorner) {}
  // The layout whose views the device shows from now on.
  virtual void ShowLayout(const OdDbObjectId& layoutId) {}
  // Marks the whole picture out of date; regenerate also drops the graphics.
  virtual void Invalidate(bool regenerate) {}
  // The window took that size; redraw paints at once.
  virtual void OnSize(int width, int height, bool redraw) {}
  // The layout shown is about to be left (or the drawing detached): the
  // device lets go of its views.
  virtual void LeaveLayout() {}

  virtual void AddReactor(CKrDeviceReactor* reactor) {}
  virtual void RemoveReactor(CKrDeviceReactor* reactor) {}
};
