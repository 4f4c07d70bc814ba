// A second add-in beside the sample for the add-in manager's checks: it
// connects, writes "second connected" to the OMBREL_SAMPLE_TRACE file and
// gives its handle back when disconnected. Compiled with no Qt include folder.
#include <om/omApplication_c.h>

#include <cstdio>
#include <cstdlib>

#define SECOND_EXPORT extern "C" __attribute__((visibility("default")))

namespace
{
omApplication_c* g_second = nullptr;

void note(const char* text)
{
  const char* path = std::getenv("OMBREL_SAMPLE_TRACE");
  if (path == nullptr || *path == '\0')
    return;
  if (std::FILE* file = std::fopen(path, "a")) {
    std::fprintf(file, "%s\n", text);
    std::fclose(file);
  }
}
} // namespace

SECOND_EXPORT bool connectToOmbrel(bool connect, omApplication_c* application)
{
  if (!connect || application == nullptr)
    return false;
  delete g_second;
  g_second = application;
  note("second connected");
  return true;
}

SECOND_EXPORT bool disconnectFromOmbrel()
{
  note("second disconnected");
  delete g_second;
  g_second = nullptr;
  return true;
}
