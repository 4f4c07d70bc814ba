// The module of the additional commands; it registers nothing of its own yet.
#include <kit/RxModule.h>

namespace
{
class CKrAuxCommandsModule : public OdRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CKrAuxCommandsModule)
