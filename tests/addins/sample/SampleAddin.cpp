// A C++ add-in: exports the two entries the host calls and keeps the
// application handle it is given. Compiled with no Qt include folder.
#include <om/omApplication_c.h>
#include <om/omClients.h>

#define SAMPLE_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
omApplication_c* g_application = nullptr;
}

// Connects with the application handle, which the add-in owns from now on,
// and asks for the application's version as its first call.
SAMPLE_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_application;
  g_application = application;
  omString version;
  return g_application->GetVersion(&version) == 1;
}

// Lets the host unload the library once the handle is given back.
SAMPLE_EXPORT bool disconnectFromOmbrel()
{
  delete g_application;
  g_application = nullptr;
  return true;
}

// What a call through the kept handle answers now: 1 while the application
// lives, 2 once it is gone, -1 without a handle.
SAMPLE_EXPORT int sampleAddinProbe()
{
  if (g_application == nullptr)
    return -1;
  bool visible = false;
  return g_application->get_Visible(&visible);
}
