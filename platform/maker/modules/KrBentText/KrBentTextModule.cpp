// The module of text along arcs; it registers nothing of its own yet.
#include <kit/RxModule.h>

namespace
{
class CKrBentTextModule : public OdRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CKrBentTextModule)
