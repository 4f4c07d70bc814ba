// The hatch entry of the interface object.
#include "zptcore/KrAPIImpl.h"

int CKrAPIImpl::zpt_hatch(const zpt_name, const zpt_name)
{
  setERRNO(0);
  return 0;
}
