// A C add-in of the selection-set tests as a kit module: built against the
// kernel's and the kit's headers only, it reaches the host through the
// interface object the kernel designates.
#include "SelsetAddinCalls.h"

#include <kernel/KrAPI.h>
#include <kernel/KrAccessors.h>
#include <kernel/KrResultCodes.h>

#include <kit/RxModule.h>

#include <cwchar>

namespace
{
// Exports two C functions through which a caller drives the host's selection sets: each gets the
// interface object anew, builds a filter list, selects with it and releases what it made. Nothing
// is kept between calls, so they can come in any order. The module class does no work of its own
// and serves to make the library loadable by the kit.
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
  // Runs whatever the selection answered, so the caller gets all three results to judge.
  results[1] = api->zpt_remove(set);
  results[2] = api->zpt_ssfree(set);
}

extern "C" KIT_EXPORT void selsetAddinSelect(const int* codes, const wchar_t* const* texts, int count, int* result,
                                             int* errorNumber)
{
  CKrAPI* api = KRAPI();
  zpt_resbufW* filter = nullptr;
  // Goes backwards because each item is put in front: codes {0, 8} make 8 first, then 0 before it.
  // A count of 0 leaves the filter null.
  for (int k = count - 1; k >= 0; --k)
  {
    zpt_resbufW* item = api->zpt_newrbW(codes[k]);
    if (codes[k] >= 60 && codes[k] <= 99)
      item->value.rvShort = static_cast<short>(std::wcstol(texts[k], nullptr, 10));
    else
    {
      item->value.rvString = api->zpt_strmallocW(static_cast<int>(std::wcslen(texts[k])));
      std::wcscpy(item->value.rvString, texts[k]);
    }
    item->next = filter;
    filter = item;
  }
  zpt_name set = {0, 0};
  *result = api->zpt_ssgetW(L"X", nullptr, nullptr, filter, set);
  // ERRNO is read before the releases below, so they can't change it; -1 means it could not be
  // read.
  zpt_resbufW value;
  *errorNumber = api->zpt_getvarW(L"ERRNO", &value) == kKrResultNormal ? value.value.rvShort : -1;
  api->zpt_relrbW(filter);
  if (*result == kKrResultNormal)
    api->zpt_ssfree(set);
}
