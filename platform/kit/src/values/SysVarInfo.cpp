#include <kit/OdError.h>
#include <kit/SysVarInfo.h>

ODRX_KIT_CONS_DEFINE_MEMBERS(OdSysVarInfo, OdRxObject, OdRxObjectImpl<OdSysVarInfo>, L"", L"")

namespace
{
OdString quoted(const OdChar* before, const OdString& name, const OdChar* after)
{
  return OdString(before) + name + OdString(after);
}

// Files a fresh dictionary unless a dictionary entry is there already. Runs
// when the library loads, before any class is described, so it uses no
// class machinery.
OdRxObjectPtr fileDictionary()
{
  static const OdString key(ODDB_SYSVARDICT);
  OdRxDictionaryPtr registry = odrxSysRegistry();
  OdRxObjectPtr entry = registry->getAt(key);
  if (!entry.isNull())
    return entry;
  OdRxDictionaryPtr dict = odrxCreateRxDictionary();
  dict->setCaseSensitive(false);
  registry->putAt(key, dict.get());
  return OdRxObjectPtr(dict.get());
}

const bool s_filedAtLoad = (fileDictionary(), true);
}

OdResBufPtr OdSysVarInfo::getValue(const OdDbDatabase* pDb) const
{
  if (!m_pGetFn)
    throw OdError(eNotApplicable);
  return m_pGetFn(pDb);
}

void OdSysVarInfo::setValue(OdDbDatabase* pDb, const OdResBuf* pValue) const
{
  if (!m_pSetFn)
    throw OdError(eIsWriteProtected);
  m_pSetFn(pDb, pValue);
}

OdRxDictionaryPtr odSysVarDictionary()
{
  (void)s_filedAtLoad;
  return OdRxDictionaryPtr(fileDictionary());
}

OdSysVarInfoPtr odSysVarLookup(const OdString& name)
{
  OdRxObjectPtr entry = odSysVarDictionary()->getAt(name);
  return entry.isNull() ? OdSysVarInfoPtr() : OdSysVarInfoPtr(entry);
}

OdSysVarInfoPtr odSysVarRegister(const OdString& name, OdSysVarGetFn getter, OdSysVarSetFn setter,
                                 OdSysVarMapTypeFn typeMapper)
{
  OdRxDictionaryPtr dict = odSysVarDictionary();
  OdSysVarInfoPtr info = odSysVarLookup(name);
  if (info.isNull())
  {
    info = OdRxObjectImpl<OdSysVarInfo>::createObject();
    dict->putAt(name, info.get());
  }
  info->m_pGetFn = getter;
  info->m_pSetFn = setter;
  info->m_pMapTypeFn = typeMapper;
  return info;
}

OdResBufPtr odSysVarGet(const OdDbDatabase* pDb, const OdString& name)
{
  OdSysVarInfoPtr info = odSysVarLookup(name);
  if (info.isNull())
    throw OdError(quoted(L"Unknown system variable \"", name, L"\""), eKeyNotFound);
  return info->getValue(pDb);
}

void odSysVarSet(OdDbDatabase* pDb, const OdString& name, const OdResBuf* pValue)
{
  OdSysVarInfoPtr info = odSysVarLookup(name);
  if (info.isNull())
    throw OdError(quoted(L"Unknown system variable \"", name, L"\""), eKeyNotFound);
  if (info->isReadOnly())
    throw OdError(quoted(L"System variable \"", name, L"\" is read-only"), eIsWriteProtected);
  info->setValue(pDb, pValue);
}
