// The DGN import module; it registers nothing of its own yet.
#include <kit/RxModule.h>

namespace
{
class CKrDgnInModule : public OdRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CKrDgnInModule)
