// A picture in memory, as raster services give it: its size in pixels, its
// colour depth, its rows of pixels and the resolution it was made for.
#pragma once

#include <kit/RxObject.h>

class KIT_EXPORT OdGiRasterImage : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdGiRasterImage);

public:
  enum Units
  {
    kNone = 0,
    kMillimeter,
    kCentimeter,
    kMeter,
    kKilometer,
    kInch,
    kFoot,
    kYard,
    kMile,
    kMicroinches,
    kMils
  };

  virtual OdUInt32 pixelWidth() const = 0;
  virtual OdUInt32 pixelHeight() const = 0;
  // Bits per pixel.
  virtual OdUInt32 colorDepth() const = 0;
  // Bytes of one row (rows are padded to 32 bits).
  virtual OdUInt32 scanLineSize() const;
  // The rows, bottom row first, or null when the picture keeps none in memory.
  virtual const OdUInt8* scanLines() const;
  // Pixels per unit in x and y, with the unit; kNone (and zeros) by default.
  virtual Units defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const;
};
typedef OdSmartPtr<OdGiRasterImage> OdGiRasterImagePtr;
