// Notifications to the C add-in libraries that the document's LISP engine
// has loaded: the host tells them of its events by code.
#include "zptcore/KrAPIImpl.h"

#include <kernel/KrDocument.h>
#include <kernel/KrLISP.h>
#include <kernel/KrResultCodes.h>

int CKrAPIImpl::zpti_notify(int code, const wchar_t* text)
{
  ResetZPCERRNO();
  if (!text)
  {
    CallNotify(code, nullptr);
    return kKrResultNormal;
  }
  // A text that cannot be stored reaches nobody.
  const int kEnd = 0;
  if (zpt_resbufW* value = zpt_buildlistW(5005, text, kEnd))
  {
    CallNotify(code, value);
    zpt_relrbW(value);
  }
  return kKrResultNormal;
}

int CKrAPIImpl::zpti_notify_short(int code, short value)
{
  ResetZPCERRNO();
  const int kEnd = 0;
  zpt_resbufW* list = zpt_buildlistW(5003, int(value), kEnd);
  CallNotify(code, list);
  zpt_relrbW(list);
  return kKrResultNormal;
}

int CKrAPIImpl::CallNotify(int code, const zpt_resbufW* value)
{
  CKrDocument* document = GetKrDocument();
  CKrLISP* lisp = document ? document->GetKrLISP() : nullptr;
  if (!lisp)
    return kKrResultNormal;
  zpt_resbufW* applications = nullptr;
  if (lisp->GetApplicationList(*this, &applications) != kKrResultNormal || !applications)
  {
    zpt_relrbW(applications);
    return kKrResultNormal;
  }
  // Two elements per library; the second holds its notification functions.
  for (zpt_resbufW* first = applications; first && first->next; first = first->next->next)
  {
    const zpt_resbufW* functions = first->next;
    auto charFunction = reinterpret_cast<zpt_notify_funcA>(functions->value.rvName[0]);
    auto wideFunction = reinterpret_cast<zpt_notify_funcW>(functions->value.rvName[1]);
    if (charFunction)
    {
      zpt_resbufA* converted = nullptr;
      ConvertToA(value, &converted);
      charFunction(code, converted);
      zpt_relrbA(converted);
    }
    else if (wideFunction)
      wideFunction(code, value);
  }
  zpt_relrbW(applications);
  return kKrResultNormal;
}

int CKrAPIImpl::GetZPTDllInfo(zpt_resbufW** list)
{
  if (list)
    *list = nullptr;
  CKrDocument* document = GetKrDocument();
  CKrLISP* lisp = document ? document->GetKrLISP() : nullptr;
  return lisp && list ? lisp->GetApplicationList(*this, list) : kKrResultError;
}
