// The raster services module: makes new raster images, of the kit's own kind
// or of a run-time class that the host registered.
#include <kit/RxRasterServices.h>

namespace
{
class RasterServicesModule : public OdRxRasterServices
{
public:
  void initApp() override {}
  void uninitApp() override {}

  OdGiRasterImagePtr createRasterImage(const OdString& className, const OdUInt32*) override
  {
    if (className.isEmpty())
      return odgiCreateEmptyRasterImage();
    try
    {
      // An object of another class is dropped at once.
      OdRxObjectPtr object = odrxCreateObject(className);
      return OdGiRasterImage::cast(object.get());
    }
    catch (const OdError&)
    {
      // The class's constructor failed.
      return OdGiRasterImagePtr();
    }
  }
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(RasterServicesModule)
