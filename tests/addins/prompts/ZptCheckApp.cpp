// A C add-in library for the LISP engine: its entry registers the LISP
// function ZPTCHECK-ADD, which answers the sum of its two numbers, and at
// unload takes it back. Compiled against the C-level interface's header
// only; nothing of the program is linked.
#include <kernel/KrAPI.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrZptApplication.h>

#define ZPTCHECK_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
CKrAPI* g_api = nullptr;

double numberOf(const zpt_resbufW* item)
{
  if (item == nullptr)
    return 0.0;
  if (item->type == 5003)
    return item->value.rvShort;
  if (item->type == 5010)
    return static_cast<double>(item->value.rvLong);
  return item->type == 5001 ? item->value.rvReal : 0.0;
}

int add()
{
  if (g_api == nullptr)
    return kKrResultError;
  zpt_resbufW* arguments = g_api->zpt_getargsW();
  const double sum = numberOf(arguments) + numberOf(arguments != nullptr ? arguments->next : nullptr);
  g_api->zpt_relrbW(arguments);
  return g_api->zpt_retreal(sum);
}
} // namespace

ZPTCHECK_EXPORT int zptAppEntry(int message, CKrAPI* api)
{
  if (message == kZptAppLoad && api != nullptr) {
    g_api = api;
    return api->zpt_register_funcW(L"zptcheck-add", &add);
  }
  if (message == kZptAppUnload) {
    if (g_api != nullptr)
      g_api->zpt_unregisterW(L"zptcheck-add");
    g_api = nullptr;
  }
  return kKrResultNormal;
}
