// A raster image of the kernel's kind that keeps the picture it is given.
#pragma once

#include <kernel/KrRasterImage.h>

#include <QImage>

class KeptImage : public CKrRasterImage
{
public:
  OdUInt32 pixelWidth() const override { return OdUInt32(image.width()); }
  OdUInt32 pixelHeight() const override { return OdUInt32(image.height()); }
  OdUInt32 colorDepth() const override { return 32; }
  void SetImage(const QImage& picture, int) override { image = picture; }
  using CKrRasterImage::SetImage;
  QImage GetImage() const override { return image; }
  QImage image;
};
