// The tablet's calibration and the compiling of font files: neither exists
// here, so the interface refuses them.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrResultCodes.h>

int CKrAPIImpl::zpt_tabletinfoA(zpt_resbufA*)
{
  ResetZPCERRNO();
  return kKrResultError;
}

int CKrAPIImpl::zpt_tabletinfoW(zpt_resbufW*)
{
  ResetZPCERRNO();
  return kKrResultError;
}

int CKrAPIImpl::zpt_compfontA(const char* source, const char* target)
{
  ResetZPCERRNO();
  const CKrString wideSource = Conv(source ? source : "");
  const CKrString wideTarget = Conv(target ? target : "");
  return zpt_compfontW(wideSource.c_str(), wideTarget.c_str());
}

int CKrAPIImpl::zpt_compfontW(const wchar_t*, const wchar_t*)
{
  ResetZPCERRNO();
  return kKrResultError;
}
