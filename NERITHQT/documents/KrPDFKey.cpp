/*
 * Supplies the extension that turns a rendered PDF page, a raster of three bytes a pixel with
 * padded rows, into a four-byte image with transparency. initPdfSupport registers the base classes
 * and has to run before Create, which files the one static instance on the PDF definition class
 * and remembers the extension it replaces. Destroy puts that one back and belongs before
 * uninitPdfSupport. The page itself goes through method2, which widens the pixels inside the
 * caller's array and adjusts their colours on the way.
 */
#include "KrPDFKey.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrRasterImage.h>
#include <kernel/KrSystemServices.h>

#include <kit/ColorAdjuster.h>
#include <kit/OdError.h>

#include <algorithm>
#include <cstddef>

ODRX_NO_CONS_DEFINE_MEMBERS(OdVI_PdfKeyPEImpl, OdPdfKeyPE)
ODRX_NO_CONS_DEFINE_MEMBERS(CKrPDFKey, OdVI_PdfKeyPEImpl)

namespace
{
const double kOneThird = 1.0 / 3.0;
const double kTwoThirds = 2.0 / 3.0;
// The QImage format whose memory order is blue, green, red, alpha.
const int kArgb32Format = 5;
// Pixels of this grey are the page's background: made transparent.
const unsigned char kTransparentGrey = 254;

// The object itself, or a protocol extension filed on the class, for a
// request of that class; null for another request.
OdRxObject* answerAs(const OdRxObject* self, const OdRxClass* cls, const OdRxClass* requested)
{
  if (!cls)
    return nullptr;
  if (requested == cls)
  {
    OdRxObject* me = const_cast<OdRxObject*>(self);
    // The caller receives a counted reference, so one is added before the bare pointer is
    // returned.
    me->addRef();
    return me;
  }
  OdRxObjectPtr extension = cls->getX(requested);
  if (extension.isNull())
    return nullptr;
  // The smart pointer gives up its own reference on return; this one is for the caller.
  extension->addRef();
  return extension.get();
}

// One channel of 128 or more is enough: 0x00FF00 is light, 0x404040 is dark.
bool isLight(unsigned int background) { return (background & 0x808080u) != 0; }
} // namespace

void initPdfSupport()
{
  OdPdfKeyPE::rxInit();
  OdVI_PdfKeyPEImpl::rxInit();
}

void uninitPdfSupport()
{
  // The derived class is unregistered before its base, the reverse of initPdfSupport.
  OdVI_PdfKeyPEImpl::rxUninit();
  OdPdfKeyPE::rxUninit();
}

OdRxObject* OdVI_PdfKeyPEImpl::queryX(const OdRxClass* pClass) const
{
  if (OdRxObject* answer = answerAs(this, desc(), pClass))
    return answer;
  return OdPdfKeyPE::queryX(pClass);
}

int OdVI_PdfKeyPEImpl::method2(OdArray<unsigned char>&, int, int, unsigned int, OdSmartPtr<OdGiRasterImage>&,
                               const OdDbUnderlayDrawContext&)
{
  return 3;
}

CKrPDFKey::~CKrPDFKey() = default;

CKrPDFKey& CKrPDFKey::Instance()
{
  // A static kit object is not deleted when its reference count falls, so smart pointers may hold
  // it freely.
  static OdStaticRxObject<CKrPDFKey> instance;
  return instance;
}

void CKrPDFKey::Create()
{
  CKrPDFKey& instance = Instance();
  rxInit();
  // addX hands back the extension filed until now, which Destroy needs.
  OdRxObjectPtr previous = OdDbPdfDefinition::desc()->addX(OdPdfKeyPE::desc(), &instance);
  if (previous.get() != instance.m_pPrevious.get())
    instance.m_pPrevious = previous;
}

void CKrPDFKey::Destroy()
{
  // The class descriptor exists only after rxInit in Create, so a Destroy without it ends here.
  if (!desc())
    throw OdError(eNotInitializedYet);
  OdRxObjectPtr removed = OdDbPdfDefinition::desc()->delX(OdPdfKeyPE::desc());
  if (!removed.isNull())
  {
    OdSmartPtr<CKrPDFKey> key(removed.get());
    if (!key->m_pPrevious.isNull())
      OdDbPdfDefinition::desc()->addX(OdPdfKeyPE::desc(), key->m_pPrevious.get());
    // The class holds the former extension again; the static instance lets go
    // of it now rather than at program exit, after the kit is gone.
    key->m_pPrevious.release();
  }
  // Comes last because the conversion to CKrPDFKey above still needs the registered class.
  rxUninit();
}

OdRxObject* CKrPDFKey::queryX(const OdRxClass* pClass) const
{
  if (OdRxObject* answer = answerAs(this, desc(), pClass))
    return answer;
  return OdVI_PdfKeyPEImpl::queryX(pClass);
}

int CKrPDFKey::method2(OdArray<unsigned char>& data, int width, int height, unsigned int background,
                       OdSmartPtr<OdGiRasterImage>& image, const OdDbUnderlayDrawContext& context)
{
  const OdColorAdjuster adjuster(context.monochrome, context.contrast, context.fade, background);
  const bool compute = adjuster.isNeedToCompute();
  const bool invert = !isLight(background) && context.adjustColorForBackground;

  const std::size_t w = std::size_t(std::max(width, 0));
  const std::size_t h = std::size_t(std::max(height, 0));
  // Input rows are filled up to a multiple of four bytes. For 5 by 2 pixels a row is 15 bytes and
  // 1 of padding, so the input is 32 bytes and the output 40.
  const std::size_t padding = (4 - (3 * w) % 4) % 4;
  const std::size_t inputSize = (3 * w + padding) * h;
  const std::size_t outputSize = 4 * w * h;
  // A raster shorter than its size says is left as it is: nothing is read beyond it.
  const bool convert = outputSize != 0 && data.size() >= inputSize;
  if (convert)
  {
    if (data.size() < outputSize)
      data.resize(unsigned(outputSize));
    unsigned char* bytes = data.asArrayPtr();
    std::size_t in = inputSize - padding - 3;
    std::size_t out = outputSize - 4;
    // Runs from the last pixel to the first because input and output share the array. An output
    // pixel never starts before its input pixel, so only bytes already read are overwritten; in
    // the 5 by 2 case the walk starts with in = 28 and out = 36.
    for (std::size_t row = h; row-- > 0;)
    {
      for (std::size_t column = w; column-- > 0;)
      {
        unsigned char* pixel = bytes + out;
        // Copied out first, since in narrow rasters and at the first pixel both offsets are the
        // same.
        const unsigned char b = bytes[in], g = bytes[in + 1], r = bytes[in + 2];
        pixel[0] = b;
        pixel[1] = g;
        pixel[2] = r;
        // Tested on the page's own colour, before inversion or shading changes it.
        pixel[3] = (b == kTransparentGrey && g == kTransparentGrey && r == kTransparentGrey) ? 0 : 255;
        if (invert)
        {
          // Only the lightness changes, so the byte order does not matter.
          double hsl[3];
          RGBToHSL(pixel, hsl);
          hsl[2] = 1.0 - hsl[2];
          HSLToRGB(hsl, pixel);
        }
        // The arguments go in as red, green, blue, the reverse of the order in memory.
        if (compute)
          adjuster.computeShadedColorRGB(pixel[2], pixel[1], pixel[0]);
        // The offsets are unsigned and would wrap below zero after the first pixel.
        if (row == 0 && column == 0)
          break;
        out -= 4;
        in -= 3;
        // Steps over the padding at the end of the row before.
        if (column == 0)
          in -= padding;
      }
    }
  }

  CKrSystemServices* hub = GetKrSystemServices();
  // An image is created even when nothing was converted; it then gets no pixels, and the result is
  // still 0.
  image = hub ? hub->CreateRasterImage() : OdSmartPtr<OdGiRasterImage>();
  if (convert)
    if (CKrRasterImage* krImage = dynamic_cast<CKrRasterImage*>(image.get()))
      krImage->SetImage(data, width, height, kArgb32Format);
  return 0;
}

void CKrPDFKey::RGBToHSL(const unsigned char* rgb, double* hsl)
{
  const double r = rgb[0] / 255.0, g = rgb[1] / 255.0, b = rgb[2] / 255.0;
  const double lo = std::min(r, std::min(g, b));
  const double hi = std::max(r, std::max(g, b));
  const double delta = hi - lo;
  hsl[2] = 0.5 * (lo + hi);
  // Greys have no hue, and the divisions by delta below would fail.
  if (delta == 0.0)
  {
    hsl[0] = 0.0;
    hsl[1] = 0.0;
    return;
  }
  hsl[1] = hsl[2] < 0.5 ? delta / (lo + hi) : delta / (2.0 - hi - lo);
  // Each value runs from 1/2 for the strongest channel to 2/3 for the weakest. Pure green gives dR
  // = dB = 2/3, so its hue is 1/3.
  const double dR = ((hi - r) / 6.0 + delta / 2.0) / delta;
  const double dG = ((hi - g) / 6.0 + delta / 2.0) / delta;
  const double dB = ((hi - b) / 6.0 + delta / 2.0) / delta;
  double hue = 0.0;
  if (r == hi)
    hue = dB - dG;
  else if (g == hi)
    hue = dR + kOneThird - dB;
  else
    hue = dG + kTwoThirds - dR;
  // Hue is a circle from 0 to 1: a red leaning to blue comes out slightly negative and is moved to
  // just below 1.
  if (hue < 0.0)
    hue += 1.0;
  if (hue > 1.0)
    hue -= 1.0;
  hsl[0] = hue;
}

double CKrPDFKey::HueToRGB(double p, double q, double h)
{
  if (h < 0.0)
    h += 1.0;
  if (h > 1.0)
    h -= 1.0;
  // Over the circle a channel climbs from p to q in the first sixth, holds q up to one half, falls
  // back to p by two thirds and stays there.
  if (6.0 * h < 1.0)
    return p + (q - p) * 6.0 * h;
  if (2.0 * h < 1.0)
    return q;
  if (3.0 * h < 2.0)
    return p + (q - p) * (kTwoThirds - h) * 6.0;
  return p;
}

void CKrPDFKey::HSLToRGB(const double* hsl, unsigned char* rgb)
{
  const double hue = hsl[0], saturation = hsl[1], lightness = hsl[2];
  if (saturation == 0.0)
  {
    // The cast cuts off the fraction: a lightness of 0.5 gives 127.
    rgb[0] = rgb[1] = rgb[2] = (unsigned char)(lightness * 255.0);
    return;
  }
  // Hue 0, saturation 1 and lightness 0.5 give q = 1 and p = 0, and the three calls, a third of
  // the circle apart, yield 255, 0, 0.
  const double q = lightness < 0.5 ? lightness * (1.0 + saturation) : (lightness + saturation) - saturation * lightness;
  const double p = 2.0 * lightness - q;
  rgb[0] = (unsigned char)(HueToRGB(p, q, hue + kOneThird) * 255.0);
  rgb[1] = (unsigned char)(HueToRGB(p, q, hue) * 255.0);
  rgb[2] = (unsigned char)(HueToRGB(p, q, hue - kOneThird) * 255.0);
}
