// The module of the LISP extension functions; it registers nothing of its own yet.
#include <kit/RxModule.h>

namespace
{
class CKrLispFuncsModule : public OdRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CKrLispFuncsModule)
