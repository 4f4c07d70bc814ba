// The kernel's raster image: a kit raster image that holds a framework
// image. The hub makes them (CKrSystemServices::CreateRasterImage).
#pragma once

#include <kit/GiRasterImage.h>
#include <kit/OdArray.h>

#include <QtGui/QImage>

class CKrRasterImage : public OdGiRasterImage
{
public:
  // Takes the picture; mode 4 keeps it as given (no conversion).
  virtual void SetImage(const QImage& image, int mode) = 0;
  virtual QImage GetImage() const = 0;
  // Takes a copy of width x height pixels, rows without padding, in the
  // framework's image format (QImage::Format code); nothing for sizes that
  // the pixels do not fill.
  virtual void SetImage(const OdArray<unsigned char>& pixels, int width, int height, int format);
};
typedef OdSmartPtr<CKrRasterImage> CKrRasterImagePtr;
