#include <kernel/KrRasterImage.h>

void CKrRasterImage::SetImage(const OdArray<unsigned char>& pixels, int width, int height, int format)
{
  const QImage::Format kind = QImage::Format(format);
  if (width <= 0 || height <= 0 || kind <= QImage::Format_Invalid || kind >= QImage::NImageFormats)
    return;
  const int depth = QImage(1, 1, kind).depth();
  const qint64 bytesPerLine = (qint64(width) * depth + 7) / 8;
  if (qint64(pixels.size()) < bytesPerLine * height)
    return;
  const QImage view(pixels.getPtr(), width, height, int(bytesPerLine), kind);
  SetImage(view.copy(), 4);
}
