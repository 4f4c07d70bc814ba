// The objects the hub makes for drawing and previewing: geometry clippers,
// raster images, drawable previews, the vectorizing device and bag filers.
#pragma once

#include <kit/OdArray.h>
#include <kit/RxObject.h>

class CKrGeometryClipper;
class CKrVectorizeDevice;
class CKrViewDrawInfo;
class OdDbDatabase;
class OdGiDrawable;
class OdGiRasterImage;
struct zpt_resbufW;

class CKrPreviewFactory
{
public:
  // A new clipper through its registered class; eNotInitializedYet outside the running kit.
  OdSmartPtr<CKrGeometryClipper> CreateGeometryClipper();
  // The kernel's image while its class is registered, else the raster services' own; null without them.
  OdSmartPtr<OdGiRasterImage> CreateRasterImage();
  OdSmartPtr<OdGiRasterImage> CreateDrawablePreview(unsigned int width, unsigned int height, OdDbDatabase* database,
                                                    const OdArray<OdGiDrawable*>& drawables,
                                                    CKrViewDrawInfo* drawInfo);
  // A new bitmap device (CKrBitmapDeviceImpl); null outside the running kit. The
  // drawable previews render through it.
  OdSmartPtr<CKrVectorizeDevice> GetKrGDIDevice();
  // There is no bag filer class yet: always raises eNotInitializedYet.
  [[noreturn]] void CreateBagFiler(OdDbDatabase* database, int dwgVersion, zpt_resbufW* list,
                                   bool includeDefaultValues);
};
