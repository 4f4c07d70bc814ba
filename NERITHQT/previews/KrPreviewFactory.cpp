#include "previews/KrPreviewFactory.h"

#include <kernel/KrRasterImageImpl.h>

#include <kernel/KrViewDrawInfo.h>

#include <maker/KrDrawingPainter.h>
#include <maker/KrVectorizeDevice.h>

#include <QImage>
#include <QPainter>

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

namespace
{
// The drawables' extents fill the image with a margin of a tenth on each side.
OdGeMatrix3d fitDrawables(const OdArray<OdGiDrawable*>& drawables, unsigned int width, unsigned int height)
{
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
  if (!database || width == 0 || height == 0 || width > 16384 || height > 16384)
    return OdSmartPtr<OdGiRasterImage>();
  const QColor background = drawInfo ? drawInfo->background() : QColor(Qt::white);
  QImage image(int(width), int(height), QImage::Format_ARGB32);
  if (image.isNull())
    return OdSmartPtr<OdGiRasterImage>();
  image.fill(background);
  const OdGeMatrix3d worldToDevice =
      drawInfo && drawInfo->hasView() ? drawInfo->worldToDevice(width, height) : fitDrawables(drawables, width, height);
  {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    CKrDrawingPainter::PaintDrawables(painter, database, drawables, worldToDevice, background);
  }
  OdSmartPtr<CKrRasterImageImpl> raster = OdRxObjectImpl<CKrRasterImageImpl>::createObject();
  raster->SetImage(image, 4);
  return OdSmartPtr<OdGiRasterImage>(raster.get());
}
