// Hand-written accessors of application-level variables that act on modes
// (SDI, FILETABSTATE) or stand for other variables (UOSNAP, TEXTED). Every
// refusal reaches the caller as false, which the host setter raises.
#include "variables/KrVariableImpl.h"

#include <kernel/KrAccessors.h>
#include <kernel/KrDocumentManager.h>
#include <kernel/KrHostAppServices.h>
#include <kernel/KrSystemServices.h>

#include <QCoreApplication>

namespace
{
CKrHostAppServices* host()
{
  CKrSystemServices* hub = GetKrSystemServices();
  return hub ? hub->GetHostAppServices() : nullptr;
}

int openDocuments()
{
  CKrSystemServices* hub = GetKrSystemServices();
  CKrDocumentManager* manager = hub ? hub->GetKrDocumentManager() : nullptr;
  return manager ? manager->GetDocumentCount() : 0;
}

bool sdiOn()
{
  CKrHostAppServices* services = host();
  return services && services->getSDI();
}

// One line on the active document's command line; nothing without a hub.
void tell(const char* text)
{
  if (CKrSystemServices* hub = GetKrSystemServices())
    hub->WriteLine(CKrString(QCoreApplication::translate("CKrVariableImpl", text)), ACTIVE_DOCUMENT());
}
}

template <>
bool CKrVariableImpl::set<KrSysVarId::kSDI, bool>(CKrSysVariable<KrSysVarId::kSDI, bool>* holder, bool value,
                                                  const CKrString& name, bool valid, bool* out)
{
  if (sameValue(holder->m_value, value))
    return true;
  if (value && openDocuments() >= 2)
  {
    tell("The SDI variable cannot be reset unless there is only one drawing open.");
    return false;
  }
  return set_impl<KrSysVarId::kSDI, bool>(holder, value, name, valid, out);
}

template <>
short CKrVariableImpl::get<KrSysVarId::kFILETABSTATE, short>(
    const CKrSysVariable<KrSysVarId::kFILETABSTATE, short>* holder)
{
  return sdiOn() ? short(0) : holder->m_value;
}

template <>
bool CKrVariableImpl::set<KrSysVarId::kFILETABSTATE, short>(CKrSysVariable<KrSysVarId::kFILETABSTATE, short>* holder,
                                                            short value, const CKrString& name, bool valid,
                                                            short* out)
{
  if (value != 0 && sdiOn())
  {
    tell("Value not supported when SDI = 1");
    return false;
  }
  return set_impl<KrSysVarId::kFILETABSTATE, short>(holder, value, name, valid, out);
}

template <>
short CKrVariableImpl::get<KrSysVarId::kUOSNAP, short>(const CKrSysVariable<KrSysVarId::kUOSNAP, short>* holder)
{
  CKrHostAppServices* services = host();
  if (!services)
    return holder->m_value;
  const bool pdf = services->getPDFOSNAP();
  const bool dwf = services->getDWFOSNAP();
  const bool dgn = services->getDGNOSNAP();
  if (pdf == dwf && dwf == dgn)
    return pdf ? short(1) : short(0);
  return 2;
}

template <>
bool CKrVariableImpl::set<KrSysVarId::kUOSNAP, short>(CKrSysVariable<KrSysVarId::kUOSNAP, short>* holder, short value,
                                                      const CKrString& name, bool valid, short* out)
{
  if (!set_impl<KrSysVarId::kUOSNAP, short>(holder, value, name, valid, out))
    return false;
  CKrHostAppServices* services = host();
  if (!services)
    return true;
  const bool on = value != 0;
  const bool before[3] = {services->getPDFOSNAP(), services->getDWFOSNAP(), services->getDGNOSNAP()};
  // One of the three underlay snaps, by its place.
  auto set = [services](int which, bool snap) {
    switch (which)
    {
    case 0:
      services->setPDFOSNAP(snap);
      break;
    case 1:
      services->setDWFOSNAP(snap);
      break;
    default:
      services->setDGNOSNAP(snap);
      break;
    }
  };
  int done = 0;
  try
  {
    for (; done < 3; ++done)
      set(done, on);
  }
  catch (...)
  {
    // Back to where the three were; the first error is the one reported.
    for (int i = done - 1; i >= 0; --i)
    {
      try
      {
        set(i, before[i]);
      }
      catch (...)
      {
      }
    }
    throw;
  }
  return true;
}

template <>
short CKrVariableImpl::get<KrSysVarId::kTEXTED, short>(const CKrSysVariable<KrSysVarId::kTEXTED, short>* holder)
{
  CKrHostAppServices* services = host();
  return services ? services->getDTEXTED() : holder->m_value;
}

template <>
bool CKrVariableImpl::set<KrSysVarId::kTEXTED, short>(CKrSysVariable<KrSysVarId::kTEXTED, short>* holder, short value,
                                                      const CKrString& name, bool valid, short* out)
{
  if (!set_impl<KrSysVarId::kTEXTED, short>(holder, value, name, valid, out))
    return false;
  if (CKrHostAppServices* services = host())
    services->setDTEXTED(value);
  return true;
}
