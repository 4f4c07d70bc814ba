// The kit's raster services, offered by the module "RxRasterServices": they
// make the raster images that drawings and previews carry.
#pragma once

#include <kit/GiRasterImage.h>
#include <kit/RxModule.h>

class KIT_EXPORT OdRxRasterServices : public OdRxModule
{
  ODRX_DECLARE_MEMBERS(OdRxRasterServices);

public:
  // A new, empty raster image. className names a registered run-time class
  // derived from OdGiRasterImage (the host's own image class); empty asks for
  // the kit's in-memory image. pFlags is reserved and may be null. Null when
  // the class is not registered, cannot be created or makes no raster image.
  virtual OdGiRasterImagePtr createRasterImage(const OdString& className = OdString::kEmpty,
                                               const OdUInt32* pFlags = nullptr) = 0;
};
typedef OdSmartPtr<OdRxRasterServices> OdRxRasterServicesPtr;

// The kit's in-memory raster image without pixels (0 by 0, 32 bits per
// pixel). Its code is the kit library's, so it outlives the raster module.
KIT_EXPORT OdGiRasterImagePtr odgiCreateEmptyRasterImage();
