#include <kernel/KrRefEditSettings.h>

#include <kit/DbObject.h>

void CKrRefEditSettings::AppendObject(const OdDbObject* object, bool added)
{
  if (!object)
    return;
  const OdDbObjectId id = object->objectId();
  m_workingSet.insert(id);
  if (added)
    m_appended.insert(id);
}

void CKrRefEditSettings::RemoveObject(const OdDbObjectId& id)
{
  m_workingSet.erase(id);
  m_appended.erase(id);
  m_modified.erase(id);
  m_erased.erase(id);
}

void CKrRefEditSettings::ObjectModified(const OdDbObject* object)
{
  if (object)
    m_modified.insert(object->objectId());
}

void CKrRefEditSettings::ObjectErased(const OdDbObject* object, bool erased)
{
  if (!object)
    return;
  if (erased)
    m_erased.insert(object->objectId());
  else
    m_erased.erase(object->objectId());
}

void CKrRefEditSettings::ObjectUnAppended(const OdDbObject* object)
{
  if (!object)
    return;
  const OdDbObjectId id = object->objectId();
  m_appended.erase(id);
  m_workingSet.erase(id);
}
