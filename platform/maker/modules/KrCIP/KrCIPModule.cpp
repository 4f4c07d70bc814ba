// The usage-recording module: offers the usage-statistics service through the
// kernel (GetKrCIP) while it is loaded.
#include "KrCIPService.h"

#include <kernel/KrAccessors.h>
#include <kit/RxModule.h>

#include <memory>

namespace
{
class CKrCIPModule : public OdRxModule
{
public:
  void initApp() override
  {
    m_service = std::make_unique<CKrCIPService>();
    SetKrCIP(m_service.get());
  }

  void uninitApp() override
  {
    // Recorders that outlive the module find no service from here on.
    if (GetKrCIP() == m_service.get())
      SetKrCIP(nullptr);
    m_service.reset();
  }

private:
  std::unique_ptr<CKrCIPService> m_service;
};
} // namespace

ODRX_DEFINE_DYNAMIC_MODULE(CKrCIPModule)
