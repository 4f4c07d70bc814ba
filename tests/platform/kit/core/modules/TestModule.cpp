// A kit module for the loader tests. It records its initApp and uninitApp
// calls in the dictionary that the test puts under "KitTestEvents" in the
// system registry (an object of the kit, so it outlives the module).
#include <kit/RxModule.h>

namespace
{
void record(const wchar_t* event)
{
  OdRxDictionaryPtr events = OdRxDictionary::cast(odrxSysRegistry()->getAt(OdString(L"KitTestEvents")).get());
  if (events.isNull())
    return;
  OdString key;
  key.format(L"%ls %u", event, unsigned(events->numEntries()));
  events->putAt(key, odrxCreateRxDictionary().get());
}
}

class KitTestModule : public OdRxModule
{
public:
  void initApp() override
  {
#ifdef TEST_MODULE_FAILS_INIT
    throw OdError(eNotApplicable);
#endif
    record(L"initApp");
  }
  void uninitApp() override { record(L"uninitApp"); }
};

#ifndef TEST_MODULE_OLD_VERSION
ODRX_DEFINE_DYNAMIC_MODULE(KitTestModule)
#else
static KitTestModule* g_module = nullptr;
extern "C" KIT_EXPORT OdRxModule* odrxCreateModuleObject(void* sysData, const OdString& name)
{
  if (!g_module)
    g_module = new OdRxMacModule<KitTestModule>(sysData, name, &g_module);
  return g_module;
}
extern "C" KIT_EXPORT void odrxGetAPIVersion(int* a, int* b, int* c, int* d)
{
  *a = 2;
  *b = 1;
  *c = 0;
  *d = 0;
}
#endif
