#include <kernel/KrMemory.h>

#include <malloc.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

void krShrinkAllPools() { ::malloc_trim(0); }

void krKeepHeapsTrimmed()
{
  // Left to itself, the allocator raises both thresholds after a large
  // mapped block is freed: the threads' heaps then keep tens of megabytes
  // free at their tops (malloc_trim does not reach those), resident after a
  // drawing was read on threads. Fixed thresholds keep it from doing so; the
  // mapping threshold is the highest it would reach, so that large
  // temporary arrays still come from the heaps.
  ::mallopt(M_TRIM_THRESHOLD, 1 << 20);
  ::mallopt(M_MMAP_THRESHOLD, 32 << 20);
}

unsigned int GetAllocatedMemory(unsigned int processId)
{
  std::ifstream status("/proc/" + std::to_string(processId) + "/status");
  std::string line;
  while (std::getline(status, line))
  {
    if (line.compare(0, 6, "VmRSS:") != 0)
      continue;
    std::istringstream fields(line.substr(6));
    unsigned long long kilobytes = 0;
    if (!(fields >> kilobytes))
      return 0;
    return kilobytes > std::numeric_limits<unsigned int>::max() ? std::numeric_limits<unsigned int>::max()
                                                                : static_cast<unsigned int>(kilobytes);
  }
  return 0;
}
