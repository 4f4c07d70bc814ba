// The kernel's raster image: a framework image offered to the kit. The hub
// registers the class, and the raster services make it by its name.
#pragma once

#include <kernel/KrRasterImage.h>

class CKrRasterImageImpl : public CKrRasterImage
{
  ODRX_DECLARE_MEMBERS(CKrRasterImageImpl);

public:
  OdUInt32 pixelWidth() const override { return OdUInt32(m_image.width()); }
  OdUInt32 pixelHeight() const override { return OdUInt32(m_image.height()); }
  OdUInt32 colorDepth() const override { return m_image.isNull() ? 32 : OdUInt32(m_image.depth()); }
  OdUInt32 scanLineSize() const override { return OdUInt32(m_bottomUp.bytesPerLine()); }
  // Bottom row first, as the kit reads rows; null without a picture.
  const OdUInt8* scanLines() const override;

  // Mode 4 keeps the picture as given; another mode converts it to 32-bit ARGB.
  void SetImage(const QImage& image, int mode) override;
  using CKrRasterImage::SetImage;
  QImage GetImage() const override { return m_image; }

private:
  QImage m_image;
  QImage m_bottomUp;
};
