#include <kit/DbRegAppTable.h>

#include <kit/DbDatabase.h>

ODDB_DEFINE_MEMBERS(OdDbRegAppTableRecord, OdDbSymbolTableRecord, L"AcDbRegAppTableRecord", L"APPID", L"")
ODDB_DEFINE_MEMBERS(OdDbRegAppTable, OdDbSymbolTable, L"AcDbRegAppTable", L"TABLE", L"")

OdRxClass* OdDbRegAppTable::recordClass() const { return OdDbRegAppTableRecord::desc(); }

OdResult OdDbRegAppTableRecord::subErase(bool erasing)
{
  if (erasing && database() && OdDbSymbolTableRecord::namesEqual(getName(), L"ACAD"))
    return eCannotBeErasedByCaller;
  return OdDbSymbolTableRecord::subErase(erasing);
}

OdResult OdDbRegAppTableRecord::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbSymbolTableRecord::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbRegAppTableRecord"))
    return eBadDxfSequence;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 2: setNameRaw(pFiler->rdString()); break;
    case 70:
    {
      const OdInt16 f = pFiler->rdInt16();
      setSharedFlagsFrom(f);
      m_ownFlags = OdInt16(f & ~(kDependentFlag | kResolvedFlag | kReferencedFlag));
      break;
    }
    default: break;
    }
  }
  return eOk;
}

void OdDbRegAppTableRecord::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbSymbolTableRecord::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbRegAppTableRecord");
  writeNameAndFlags(pFiler, m_ownFlags);
}
