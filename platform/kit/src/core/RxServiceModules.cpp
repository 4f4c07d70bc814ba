// Run-time classes of the services that the kit's own modules offer, and the
// kit's empty raster image.
#include <kit/DgnUnderlayModule.h>
#include <kit/RxRasterServices.h>
#include <kit/RxThreadPoolService.h>
#include <kit/StlExportModule.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxThreadPoolService, OdRxModule)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdRxRasterServices, OdRxModule)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDgnUnderlayModule, OdRxModule)
ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdStlExportModule, OdRxModule)

namespace
{
class EmptyRasterImage : public OdGiRasterImage
{
public:
  OdUInt32 pixelWidth() const override { return 0; }
  OdUInt32 pixelHeight() const override { return 0; }
  OdUInt32 colorDepth() const override { return 32; }
};
} // namespace

OdGiRasterImagePtr odgiCreateEmptyRasterImage() { return OdRxObjectImpl<EmptyRasterImage, OdGiRasterImage>::createObject(); }
