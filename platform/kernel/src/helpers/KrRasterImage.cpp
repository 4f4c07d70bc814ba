#include <kernel/KrRasterImage.h>

void CKrRasterImage::SetImage(const OdArray<unsigned char>& pixels, int width, int height, int format)
{
  // The range is checked on the number: an enumeration holding a value out
  // of its range is undefined.
  if (width <= 0 || height <= 0 || format <= QImage::Format_Invalid || format >= QImage::NImageFormats)
    return;
  const QImage::Format kind = QImage::Format(format);
  const int depth = QImage(1, 1, kind).depth();
  const qint64 bytesPerLine = (qint64(width) * depth + 7) / 8;
  if (qint64(pixels.size()) < bytesPerLine * height)
    return;
  const QImage view(pixels.getPtr(), width, height, int(bytesPerLine), kind);
  SetImage(view.copy(), 4);
}
