// The program's key extension of PDF underlays: before the PDF underlay
// module draws a rendered page it hands the raster here, which turns it
// into a 32-bit image with the page's white made transparent, inverts its
// lightness on a dark background when the underlay asks for it and applies
// the underlay's contrast, fade and monochrome settings.
#pragma once

#include <kit/PdfUnderlay.h>

// Registers the kit's key class, then the program's base implementation.
void initPdfSupport();
// The reverse; unregistered classes raise OdError 254.
void uninitPdfSupport();

class OdVI_PdfKeyPEImpl : public OdPdfKeyPE
{
  ODRX_DECLARE_MEMBERS(OdVI_PdfKeyPEImpl);

public:
  OdRxObject* queryX(const OdRxClass* pClass) const override;
  // Takes no page: returns 3 and changes nothing.
  int method2(OdArray<unsigned char>& data, int width, int height, unsigned int background,
              OdSmartPtr<OdGiRasterImage>& image, const OdDbUnderlayDrawContext& context) override;
};

class CKrPDFKey : public OdVI_PdfKeyPEImpl
{
  ODRX_DECLARE_MEMBERS(CKrPDFKey);

public:
  ~CKrPDFKey() override;

  // Registers the class and attaches the one instance to the PDF definition
  // class, keeping the extension that was there; twice without Destroy
  // raises OdError 313.
  static void Create();
  // Detaches the instance, puts the former extension back and unregisters
  // the class; without Create raises OdError 254.
  static void Destroy();

  OdRxObject* queryX(const OdRxClass* pClass) const override;
  // Returns 0 with the adjusted image in image (null when the hub makes
  // none). Pixels 254, 254, 254 become transparent.
  int method2(OdArray<unsigned char>& data, int width, int height, unsigned int background,
              OdSmartPtr<OdGiRasterImage>& image, const OdDbUnderlayDrawContext& context) override;

  // Conversions between three bytes (red, green, blue) and hue, saturation
  // and lightness, each from 0 to 1; bytes are truncated toward zero.
  static void RGBToHSL(const unsigned char* rgb, double* hsl);
  static double HueToRGB(double p, double q, double h);
  static void HSLToRGB(const double* hsl, unsigned char* rgb);

  // The one instance (made on first use).
  static CKrPDFKey& Instance();

private:
  // The extension attached to the PDF definition class before this one.
  OdRxObjectPtr m_pPrevious;
};
