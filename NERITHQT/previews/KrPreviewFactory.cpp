/*
 * Makes clippers, raster images and bitmap devices through their runtime classes, and renders
 * drawables into a preview image. A preview picks a world-to-device matrix, begins a device of the
 * asked size, draws into it and wraps the resulting QImage in a raster object. What a caller gets
 * when a class or module is missing differs: clippers raise, while raster images and previews come
 * back null.
 */
#include "previews/KrPreviewFactory.h"

#include <kernel/KrGeometryClipper.h>
#include <kernel/KrRasterImageImpl.h>

#include <kernel/KrViewDrawInfo.h>

#include <maker/KrBitmapDevice.h>
#include <maker/KrDrawingPainter.h>
#include <maker/KrGeometryClipperImpl.h>
#include <maker/KrVectorizeDevice.h>

#include <QImage>
#include <QPainter>

#include <kit/GiRasterImage.h>
#include <kit/OdError.h>
#include <kit/RxModule.h>
#include <kit/RxRasterServices.h>

OdSmartPtr<CKrGeometryClipper> CKrPreviewFactory::CreateGeometryClipper()
{
  // Made through its registered class; none before the kit start or after its stop.
  OdRxClass* cls = CKrGeometryClipperImpl::desc();
  // A null class description is turned into an error here, before create() could be called through
  // it.
  if (!cls)
    throw OdError(eNotInitializedYet);
  return CKrGeometryClipper::cast(cls->create().get());
}

void CKrPreviewFactory::CreateBagFiler(OdDbDatabase*, int, zpt_resbufW*, bool)
{
  throw OdError(eNotInitializedYet);
}

OdSmartPtr<CKrVectorizeDevice> CKrPreviewFactory::GetKrGDIDevice()
{
  return OdSmartPtr<CKrVectorizeDevice>(CKrBitmapDeviceImpl::createObject().get());
}

OdSmartPtr<OdGiRasterImage> CKrPreviewFactory::CreateRasterImage()
{
  // Loading the module can raise; an OdError ends as a null image, so callers test the result
  // instead of catching.
  try
  {
    OdRxRasterServicesPtr services = OdRxRasterServices::cast(odrxDynamicLinker()->loadModule(L"RxRasterServices", false).get());
    if (!services)
      return OdSmartPtr<OdGiRasterImage>();
    // The kernel's image while its class is registered, else the kit's own.
    OdSmartPtr<OdGiRasterImage> image;
    if (OdRxClass* kernelImage = CKrRasterImageImpl::desc())
      image = services->createRasterImage(kernelImage->name());
    // This also covers a registered kernel class for which the services returned no image.
    return image.isNull() ? services->createRasterImage() : image;
  }
  catch (const OdError&)
  {
    return OdSmartPtr<OdGiRasterImage>();
  }
}

namespace
{
// The drawables' extents fill the image with a margin of a tenth on each side.
OdGeMatrix3d fitDrawables(const OdArray<OdGiDrawable*>& drawables, unsigned int width, unsigned int height)
{
  // A field 1.25 times the fitted one leaves the drawables 1 / 1.25 = 0.8 of it: a field 80 wide
  // becomes 100, with 10 free on each side. Without valid extents the world origin goes to the
  // middle of the image, (100, 50) for 200 x 100.
  CKrViewDrawInfo fit;
  OdGeExtents3d extents = CKrDrawingPainter::DrawablesExtents(drawables);
  if (!extents.isValidExtents() || !fit.InitializeViewByExtents(extents))
    return OdGeMatrix3d().setToTranslation(OdGeVector3d(width / 2.0, height / 2.0, 0.0));
  fit.InitializeView(fit.target() + OdGeVector3d::kZAxis, fit.target(), OdGeVector3d::kYAxis, fit.fieldWidth() * 1.25,
                     fit.fieldHeight() * 1.25);
  return fit.worldToDevice(width, height);
}
} // namespace

OdSmartPtr<OdGiRasterImage> CKrPreviewFactory::CreateDrawablePreview(unsigned int width, unsigned int height,
                                                                     OdDbDatabase* database,
                                                                     const OdArray<OdGiDrawable*>& drawables,
                                                                     CKrViewDrawInfo* drawInfo)
{
  // Both sides must lie in 1 to 16384; anything else gives null before a device is made.
  if (!database || width == 0 || height == 0 || width > 16384 || height > 16384)
    return OdSmartPtr<OdGiRasterImage>();
  // drawInfo may be null: the background is then white and the view is fitted to the drawables. A
  // drawInfo without a view still supplies its background.
  const QColor background = drawInfo ? drawInfo->background() : QColor(Qt::white);
  const OdGeMatrix3d worldToDevice =
      drawInfo && drawInfo->hasView() ? drawInfo->worldToDevice(width, height) : fitDrawables(drawables, width, height);
  // The hub's bitmap device renders the picture; outside the running kit a device of its own does.
  OdSmartPtr<CKrBitmapDevice> device = CKrBitmapDevice::cast(GetKrGDIDevice().get());
  // This device lives on the stack and ends with the call, so the picture is taken out as a QImage
  // and no pointer to the device leaves the function.
  OdStaticRxObject<CKrBitmapDeviceImpl> localDevice;
  CKrBitmapDevice* into = device.isNull() ? static_cast<CKrBitmapDevice*>(&localDevice) : device.get();
  if (!into->Begin(width, height, background))
    return OdSmartPtr<OdGiRasterImage>();
  // The matrix has to be set before Draw, and Image is read only after it.
  into->SetXForm(worldToDevice);
  into->Draw(database, drawables);
  const QImage image = into->Image();
  OdSmartPtr<CKrRasterImageImpl> raster = OdRxObjectImpl<CKrRasterImageImpl>::createObject();
  raster->SetImage(image, 4);
  return OdSmartPtr<OdGiRasterImage>(raster.get());
}
