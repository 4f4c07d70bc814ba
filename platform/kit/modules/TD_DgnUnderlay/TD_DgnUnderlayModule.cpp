// The DGN underlay module: it keeps the host application services that the
// host hands it when it loads the module.
#include <kit/DgnUnderlayModule.h>

#include <atomic>

namespace
{
class DgnUnderlayModule : public OdDgnUnderlayModule
{
public:
  void initApp() override {}
  void uninitApp() override { m_pServices = nullptr; }
  void setBaseHostAppServices(OdDbBaseHostAppServices* pServices) override { m_pServices = pServices; }
  OdDbBaseHostAppServices* baseHostAppServices() const override { return m_pServices; }

private:
  std::atomic<OdDbBaseHostAppServices*> m_pServices{nullptr};
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(DgnUnderlayModule)
