// A C add-in as a kit module for "startup.rx", built once per fault
// (FAULTY_FAULT): its start writes its name to the OMBREL_SAMPLE_TRACE file,
// then crashes or calls exit(3).
#include <kit/RxModule.h>

#include <cstdio>
#include <cstdlib>

#define FAULTY_SEGV 1
#define FAULTY_EXIT 4

namespace
{
class FaultyModule : public OdRxModule
{
public:
  void initApp() override
  {
    const char* path = std::getenv("OMBREL_SAMPLE_TRACE");
    if (path != nullptr && *path != '\0')
      if (std::FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s connecting\n", FAULTY_NAME);
        std::fclose(file);
      }
    if (FAULTY_FAULT == FAULTY_SEGV) {
      volatile int* nowhere = nullptr;
      *nowhere = 1;
    }
    if (FAULTY_FAULT == FAULTY_EXIT)
      std::exit(3);
  }
  void uninitApp() override {}
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(FaultyModule)
