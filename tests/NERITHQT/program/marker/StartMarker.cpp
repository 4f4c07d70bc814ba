// A kit module that leaves a mark the moment it is loaded, before anything
// asks it for an entry point, as a module of someone else's would run its
// code: one line appended to the file named by OMBREL_TEST_MARKER.
#include <cstdio>
#include <cstdlib>

namespace
{
__attribute__((constructor)) void leaveMark()
{
  const char* path = std::getenv("OMBREL_TEST_MARKER");
  if (!path)
    return;
  if (std::FILE* file = std::fopen(path, "a"))
  {
    std::fputs("loaded\n", file);
    std::fclose(file);
  }
}
} // namespace
