#include <kernel/KrMemory.h>

#include <malloc.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <string>

void krShrinkAllPools() { ::malloc_trim(0); }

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
