#include <kit/DbFiler.h>
#include <kit/DbUnderlayDefinition.h>

ODDB_NO_CONS_DEFINE_MEMBERS(OdDbUnderlayDefinition, OdDbObject, L"AcDbUnderlayDefinition")
ODDB_DEFINE_MEMBERS(OdDbPdfDefinition, OdDbUnderlayDefinition, L"AcDbPdfDefinition", L"PDFDEFINITION", L"")
ODDB_DEFINE_MEMBERS(OdDbDgnDefinition, OdDbUnderlayDefinition, L"AcDbDgnDefinition", L"DGNDEFINITION", L"")

OdString OdDbUnderlayDefinition::getSourceFileName() const
{
  assertReadEnabled();
  return m_sourceFileName;
}

void OdDbUnderlayDefinition::setSourceFileName(const OdString& path)
{
  assertWriteEnabled();
  m_sourceFileName = path;
}

OdString OdDbUnderlayDefinition::getActiveFileName() const { return getSourceFileName(); }

OdString OdDbUnderlayDefinition::getItemName() const
{
  assertReadEnabled();
  return m_itemName;
}

void OdDbUnderlayDefinition::setItemName(const OdString& name)
{
  assertWriteEnabled();
  m_itemName = name;
}

OdResult OdDbUnderlayDefinition::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(L"AcDbUnderlayDefinition"))
    return eBadDxfSequence;
  m_sourceFileName.empty();
  m_itemName.empty();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case 1: m_sourceFileName = pFiler->rdString(); break;
    case 2: m_itemName = pFiler->rdString(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbUnderlayDefinition::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  pFiler->wrSubclassMarker(L"AcDbUnderlayDefinition");
  pFiler->wrString(1, m_sourceFileName);
  pFiler->wrString(2, m_itemName);
}
