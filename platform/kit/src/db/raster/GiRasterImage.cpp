// The defaults of pictures in memory.
#include <kit/GiRasterImage.h>
#include <kit/OdError.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdGiRasterImage, OdRxObject)

OdUInt32 OdGiRasterImage::scanLineSize() const { return ((pixelWidth() * colorDepth() + 31) / 32) * 4; }

const OdUInt8* OdGiRasterImage::scanLines() const { return nullptr; }

OdGiRasterImage::Units OdGiRasterImage::defaultResolution(double& xPelsPerUnit, double& yPelsPerUnit) const
{
  xPelsPerUnit = yPelsPerUnit = 0.0;
  return kNone;
}
