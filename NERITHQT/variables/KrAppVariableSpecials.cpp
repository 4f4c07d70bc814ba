// Hand-written accessors of application-level variables that act on modes
// (SDI, FILETABSTATE, LANGUAGE) or stand for other variables (UOSNAP, TEXTED,
// DIMFIT, OSNAPHATCH, SELECTBOX). Every refusal reaches the caller as false,
// which the host setter raises.
#include "variables/KrVariableSpecialsSupport.h"

#include <kernel/KrHostAppServices.h>
#include <kernel/KrLanguageManager.h>
#include <kernel/KrUtils.h>

using namespace KrVariableSpecials;

namespace
{
bool sdiOn()
{
  CKrHostAppServices* services = host();
  return services && services->getSDI();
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

KR_SPECIAL_GET(DIMFIT, short)
{
  OdSmartPtr<CKrDatabase> drawing = activeDrawing();
  return drawing.isNull() ? holder->m_value : drawing->dimfit();
}

KR_SPECIAL_SET(DIMFIT, short)
{
  // Without a drawing there is nobody to keep the value.
  OdSmartPtr<CKrDatabase> drawing = activeDrawing();
  if (!valid || drawing.isNull())
    return false;
  drawing->setDimfit(value);
  return true;
}

KR_SPECIAL_GET(OSNAPHATCH, int)
{
  // Snaps take hatches while bit 1 of OSOPTIONS is clear.
  CKrHostAppServices* services = host();
  const int options = services ? services->getOSOPTIONS() : 0;
  return (options & ~2) == 0 ? 1 : 0;
}

KR_SPECIAL_SET(OSNAPHATCH, int)
{
  CKrHostAppServices* services = host();
  if (!valid || !services)
    return false;
  const int options = services->getOSOPTIONS();
  services->setOSOPTIONS(value == 0 ? (options | 1) : (options & ~1));
  return true;
}

KR_SPECIAL_GET(SELECTBOX, int)
{
  CKrHostAppServices* services = host();
  return services ? int(services->getPICKBOX()) : holder->m_value;
}

KR_SPECIAL_SET(SELECTBOX, int)
{
  // The whole value is tested: one outside PICKBOX's range is refused, not
  // cut to 16 bits into a value that would pass.
  CKrHostAppServices* services = host();
  if (!valid || !services)
    return false;
  services->setPICKBOX(short(value));
  return true;
}

KR_SPECIAL_SET(LANGUAGE, int)
{
  // Checked before the unchanged-value test: a language whose translations
  // are gone is refused even when it is the one held.
  const CKrLanguageManager* languages = CKrUtils::GetLanguageManager();
  if (languages)
  {
    const CKrLanguageInfo& language = languages->GetInfoByLangId(value);
    if (!language.supported)
    {
      tell("Specified language: %1 is not supported.", language.name.toQString());
      return false;
    }
  }
  return set_impl<KrSysVarId::kLANGUAGE, int>(holder, value, name, valid, out);
}
