// The display device of a document, as far as the host drives it.
#pragma once

class QImage;

class CKrView;

class CKrDisplayDevice
{
public:
  virtual ~CKrDisplayDevice() = default;

  // Resets what a command left on the device (temporary graphics, overlays).
  virtual void OnCommandEnded() = 0;
  virtual void UpdateView() = 0;
  // Redraws the graphics with the current display settings.
  virtual void RefreshGraphics() = 0;
  // Copies the device's current picture into image (at the device's size);
  // false when the device keeps none.
  virtual bool CaptureImage(QImage& image) const;
  // The view that input and scrolling act on; null when the device has none.
  virtual CKrView* GetActiveView() { return nullptr; }
  // The background of the drawing's views, 0x00BBGGRR; nothing by default.
  virtual void SetBackgroundColor(unsigned int color) {}
  // The size of the device's drawing area in device pixels; 0 by 0 for a
  // device that shows nothing.
  virtual int GetWidth() const { return 0; }
  virtual int GetHeight() const { return 0; }
  // Whether one viewport of a sheet fills the device (maximized viewport).
  virtual bool IsViewportMaximized() const { return false; }
};
