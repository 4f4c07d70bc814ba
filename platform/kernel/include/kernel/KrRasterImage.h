// The kernel's raster image: a kit raster image that holds a framework
// image. The hub makes them (CKrSystemServices::CreateRasterImage).
#pragma once

#include <kit/GiRasterImage.h>

#include <QtGui/QImage>

class CKrRasterImage : public OdGiRasterImage
{
public:
  // Takes the picture; mode 4 keeps it as given (no conversion).
  virtual void SetImage(const QImage& image, int mode) = 0;
  virtual QImage GetImage() const = 0;
};
typedef OdSmartPtr<CKrRasterImage> CKrRasterImagePtr;
