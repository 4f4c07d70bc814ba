// The dynamic-blocks module. Drawings read and write their dynamic-block data
// with the kit's own objects; the module registers nothing of its own.
#include <kit/RxModule.h>

namespace
{
class DynBlocksModule : public OdRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(DynBlocksModule)
