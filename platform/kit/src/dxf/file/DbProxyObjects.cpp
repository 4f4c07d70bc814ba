// Proxies: what the file reader makes of objects of classes it does not
// know. The groups they do not read are kept by the file filer with the
// object; memory filers (undo, copies) carry the names and owned ids.
#include <kit/DbProxyEntity.h>
#include <kit/DbProxyObject.h>

#include "DxfFileFiler.h"

ODDB_DEFINE_MEMBERS(OdDbProxyEntity, OdDbEntity, L"AcDbProxyEntity", L"ACAD_PROXY_ENTITY", L"")
ODDB_DEFINE_MEMBERS(OdDbProxyObject, OdDbObject, L"AcDbProxyObject", L"ACAD_PROXY_OBJECT", L"")

namespace
{
// Codes of the names in memory filers.
enum { kDxfNameCode = 1, kClassNameCode = 2, kSubEntityCode = 340 };
const OdChar* const kMarker = L"AcDbProxyData";

bool isMemory(OdDbDxfFiler* pFiler) { return pFiler->filerType() != OdDb::kFileFiler; }

// The groups a file held for the object under the subclass marker: the
// filer keeps the groups of a marker it does not know within the section
// before, the marker's group among them.
std::vector<OdDxfGroup> keptGroups(const OdDbObject* pObject, const OdString& marker)
{
  std::vector<OdDxfGroup> groups;
  const std::shared_ptr<const OdDxfKeptGroups> kept = odDxfKeptGroups(pObject);
  if (!kept)
    return groups;
  bool in = false;
  for (const OdDxfKeptGroups::Section& section : kept->sections)
  {
    in = section.marker == marker;
    for (const OdDxfGroup& group : section.groups)
    {
      if (group.code() == 100 && group.storage() == OdDxfGroup::kText)
        in = group.getString() == marker;
      else if (in)
        groups.push_back(group);
    }
  }
  return groups;
}
}

OdString OdDbProxyEntity::originalDxfName() const
{
  assertReadEnabled();
  return m_dxfName;
}

OdString OdDbProxyEntity::originalClassName() const
{
  assertReadEnabled();
  return m_className;
}

void OdDbProxyEntity::setOriginalNames(const OdString& dxfName, const OdString& className)
{
  assertWriteEnabled();
  m_dxfName = dxfName;
  m_className = className;
}

OdDbObjectIdArray OdDbProxyEntity::subEntityIds() const
{
  assertReadEnabled();
  return m_subEntities;
}

void OdDbProxyEntity::appendSubEntityId(const OdDbObjectId& id)
{
  assertWriteEnabled();
  m_subEntities.push_back(id);
}

std::vector<OdDxfGroup> OdDbProxyEntity::fileGroups(const OdString& marker) const
{
  assertReadEnabled();
  return keptGroups(this, marker);
}

OdResult OdDbProxyEntity::dxfInFields(OdDbDxfFiler* pFiler)
{
  // a file's entity without the entity marker keeps its groups all the same
  const OdResult res = OdDbEntity::dxfInFields(pFiler);
  if (!isMemory(pFiler))
    return res == eBadDxfSequence ? eOk : res;
  if (res != eOk)
    return res;
  if (!pFiler->atSubclassData(kMarker))
    return eOk;
  m_subEntities.clear();
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case kDxfNameCode: m_dxfName = pFiler->rdString(); break;
    case kClassNameCode: m_className = pFiler->rdString(); break;
    case kSubEntityCode: m_subEntities.push_back(pFiler->rdObjectId()); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbProxyEntity::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbEntity::dxfOutFields(pFiler);
  if (!isMemory(pFiler))
    return;
  pFiler->wrSubclassMarker(kMarker);
  pFiler->wrString(kDxfNameCode, m_dxfName);
  pFiler->wrString(kClassNameCode, m_className);
  for (const OdDbObjectId& id : m_subEntities)
    pFiler->wrObjectId(kSubEntityCode, id);
}

OdString OdDbProxyObject::originalDxfName() const
{
  assertReadEnabled();
  return m_dxfName;
}

OdString OdDbProxyObject::originalClassName() const
{
  assertReadEnabled();
  return m_className;
}

void OdDbProxyObject::setOriginalNames(const OdString& dxfName, const OdString& className)
{
  assertWriteEnabled();
  m_dxfName = dxfName;
  m_className = className;
}

std::vector<OdDxfGroup> OdDbProxyObject::fileGroups(const OdString& marker) const
{
  assertReadEnabled();
  return keptGroups(this, marker);
}

OdResult OdDbProxyObject::dxfInFields(OdDbDxfFiler* pFiler)
{
  const OdResult res = OdDbObject::dxfInFields(pFiler);
  if (res != eOk || !isMemory(pFiler) || !pFiler->atSubclassData(kMarker))
    return res;
  while (!pFiler->atEOF())
  {
    switch (pFiler->nextItem())
    {
    case kDxfNameCode: m_dxfName = pFiler->rdString(); break;
    case kClassNameCode: m_className = pFiler->rdString(); break;
    default: break;
    }
  }
  return eOk;
}

void OdDbProxyObject::dxfOutFields(OdDbDxfFiler* pFiler) const
{
  OdDbObject::dxfOutFields(pFiler);
  if (!isMemory(pFiler))
    return;
  pFiler->wrSubclassMarker(kMarker);
  pFiler->wrString(kDxfNameCode, m_dxfName);
  pFiler->wrString(kClassNameCode, m_className);
}

void odDbInitProxyClasses()
{
  OdDbProxyEntity::desc();
  OdDbProxyObject::desc();
}
