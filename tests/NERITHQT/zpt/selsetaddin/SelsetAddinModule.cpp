// A C add-in of the selection-set tests as a kit module: built against the
// kernel's and the kit's headers only, it reaches the host through the
// interface object the kernel designates.
#include "SelsetAddinCalls.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>

#include <kit/RxModule.h>

namespace
{
class SelsetAddinModule : public OdRxModule
{
public:
  void initApp() override {}
  void uninitApp() override {}
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(SelsetAddinModule)

extern "C" KIT_EXPORT void selsetAddinErase(const wchar_t* type, int* results, long* count)
{
  CKrAPI* api = KRAPI();
  zpt_resbufW* filter = api->zpt_buildlistW(5020, type, 0);
  zpt_name set = {0, 0};
  results[0] = api->zpt_ssgetW(L"X", nullptr, nullptr, filter, set);
  api->zpt_relrbW(filter);
  *count = 0;
  api->zpt_sslength(set, count);
  results[1] = api->zpt_remove(set);
  results[2] = api->zpt_ssfree(set);
}
