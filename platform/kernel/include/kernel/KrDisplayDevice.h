// The display device of a document: what the document's window shows.
#pragma once

class QImage;

class CKrDisplayDevice
{
public:
  virtual ~CKrDisplayDevice() = default;
  // Copies the device's current picture into image (at the device's size);
  // false when there is none.
  virtual bool CaptureImage(QImage& image) const = 0;
};
