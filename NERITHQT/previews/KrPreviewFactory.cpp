#include "previews/KrPreviewFactory.h"

#include <kernel/KrRasterImageImpl.h>

#include <maker/KrVectorizeDevice.h>

#include <kit/GiRasterImage.h>
#include <kit/OdError.h>
#include <kit/RxModule.h>
#include <kit/RxRasterServices.h>

void CKrPreviewFactory::CreateGeometryClipper()
{
  throw OdError(eNotInitializedYet);
}

void CKrPreviewFactory::CreateBagFiler(OdDbDatabase*, int, zpt_resbufW*, bool)
{
  throw OdError(eNotInitializedYet);
}

OdSmartPtr<CKrVectorizeDevice> CKrPreviewFactory::GetKrGDIDevice() { return OdSmartPtr<CKrVectorizeDevice>(); }

OdSmartPtr<OdGiRasterImage> CKrPreviewFactory::CreateRasterImage()
{
  try
  {
    OdRxRasterServicesPtr services = OdRxRasterServices::cast(odrxDynamicLinker()->loadModule(L"RxRasterServices", false).get());
    if (!services)
      return OdSmartPtr<OdGiRasterImage>();
    // The kernel's image while its class is registered, else the kit's own.
    OdSmartPtr<OdGiRasterImage> image;
    if (OdRxClass* kernelImage = CKrRasterImageImpl::desc())
      image = services->createRasterImage(kernelImage->name());
    return image.isNull() ? services->createRasterImage() : image;
  }
  catch (const OdError&)
  {
    return OdSmartPtr<OdGiRasterImage>();
  }
}

OdSmartPtr<OdGiRasterImage> CKrPreviewFactory::CreateDrawablePreview(unsigned int, unsigned int, OdDbDatabase*,
                                                                     const OdArray<OdGiDrawable*>&,
                                                                     CKrViewDrawInfo*)
{
  return OdSmartPtr<OdGiRasterImage>();
}
