// The evaluation watcher module: keeps associative hatches on their boundary.
#include <maker/KrHatchWatcher.h>

#include <kit/RxModule.h>

namespace
{
class CKrEvalWatcherModule : public OdRxModule
{
public:
  void initApp() override { CKrHatchWatcher::Register(); }
  void uninitApp() override { CKrHatchWatcher::Unregister(); }
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CKrEvalWatcherModule)
