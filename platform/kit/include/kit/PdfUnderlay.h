// What the PDF underlay module needs of the kit: the settings of the underlay
// being drawn, and the key extension through which the module hands each
// rendered page to the host before drawing it. The module asks the class of
// PDF definitions (<kit/DbUnderlayDefinition.h>) for the extension.
#pragma once

#include <kit/DbUnderlayDefinition.h>
#include <kit/GiRasterImage.h>
#include <kit/OdArray.h>
#include <kit/RxObject.h>

// The settings of the underlay being drawn that change its colours.
struct OdDbUnderlayDrawContext
{
  // 0 to 100, as the colour adjuster (<kit/ColorAdjuster.h>) takes them.
  OdUInt8 contrast = 50;
  OdUInt8 fade = 0;
  bool monochrome = false;
  // The lightness of the page is turned over on a dark background.
  bool adjustColorForBackground = false;
};

// Registered and unregistered by the host (rxInit, rxUninit) around the
// module's life.
class KIT_EXPORT OdPdfKeyPE : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdPdfKeyPE);

public:
  // data holds height rows of width pixels, 3 bytes each (blue, green,
  // red), every row padded to a multiple of 4 bytes; background is the
  // colour behind the page (red in the lowest byte). An extension that
  // takes the page puts the raster image to draw into image and returns 0.
  virtual int method2(OdArray<unsigned char>& data, int width, int height, unsigned int background,
                      OdSmartPtr<OdGiRasterImage>& image, const OdDbUnderlayDrawContext& context) = 0;
};
typedef OdSmartPtr<OdPdfKeyPE> OdPdfKeyPEPtr;
