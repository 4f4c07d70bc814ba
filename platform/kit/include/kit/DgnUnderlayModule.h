// The kit's DGN underlay module ("TD_DgnUnderlay"): it works for the host
// through the host application services it is given.
#pragma once

#include <kit/RxModule.h>

class OdDbBaseHostAppServices;

class KIT_EXPORT OdDgnUnderlayModule : public OdRxModule
{
  ODRX_DECLARE_MEMBERS(OdDgnUnderlayModule);

public:
  // The module keeps no reference: the host clears it (null) before its
  // services go away; unloading the module clears it too.
  virtual void setBaseHostAppServices(OdDbBaseHostAppServices* pServices) = 0;
  virtual OdDbBaseHostAppServices* baseHostAppServices() const = 0;
};
typedef OdSmartPtr<OdDgnUnderlayModule> OdDgnUnderlayModulePtr;
