#include "actionrecorder/KrPropertyRecords.h"
#include "actionrecorder/KrActionRecordsImpl.h"

#include <kernel/KrPropertyDescription.h>

#include <kit/DbEntity.h>
#include <kit/DbObject.h>

#include <QDomElement>

ODRX_NO_CONS_DEFINE_MEMBERS(CKrObjectAttachment, OdDbObjectReactor)

CKrPropertyChangedImpl::CKrPropertyChangedImpl(const OdDbObject* object, const Key* key, const CKrVariant& value,
                                               const CKrVariant& tag)
    : m_value(value.Save()), m_tag(tag.isEmpty() ? QByteArray() : tag.Save())
{
  if (key)
  {
    m_category = key->first;
    m_name = key->second;
  }
  if (object)
  {
    m_class = object->isA();
    m_handle = object->getDbHandle();
  }
}

CKrVariant CKrPropertyChangedImpl::GetValue(CKrDocument* document) const { return CKrVariant::Load(m_value, document); }

CKrVariant CKrPropertyChangedImpl::GetTag(CKrDocument* document) const { return CKrVariant::Load(m_tag, document); }

OdRxObjectPtr CKrPropertyChangedImpl::clone() const
{
  OdSmartPtr<CKrPropertyChangedImpl> copy = KrNewRecord<CKrPropertyChangedImpl>();
  copy->m_name = m_name;
  copy->m_category = m_category;
  copy->m_value = m_value;
  copy->m_tag = m_tag;
  return OdRxObjectPtr(static_cast<CKrActionRecord*>(copy.get()));
}

bool CKrPropertyChangedImpl::SaveXML(QDomElement& element)
{
  element.setAttribute(QStringLiteral("type"), QStringLiteral("property"));
  element.setAttribute(QStringLiteral("name"), m_name.toQString());
  element.setAttribute(QStringLiteral("category"), m_category.toQString());
  element.setAttribute(QStringLiteral("value"), QString::fromLatin1(m_value.toBase64()));
  element.setAttribute(QStringLiteral("tag"), QString::fromLatin1(m_tag.toBase64()));
  return true;
}

bool CKrPropertyChangedImpl::LoadXML(QDomElement& element)
{
  m_name = element.attribute(QStringLiteral("name"));
  m_category = element.attribute(QStringLiteral("category"));
  m_value = QByteArray::fromBase64(element.attribute(QStringLiteral("value")).toLatin1());
  m_tag = QByteArray::fromBase64(element.attribute(QStringLiteral("tag")).toLatin1());
  return true;
}

// ---------------------------------------------------------------------------
// Snapshots

void CKrPropertyChangedImpl::FillProps(const OdDbObject* object, const CKrPropertyDescription& description,
                                       Snapshot& snapshot)
{
  CKrVariant value = description.getValue(object);
  if (value.type() == CKrVariant::kCollection && value.toCollection().index() < 0)
  {
    CKrVariantCollection collection = value.toCollection();
    collection.setIndex(0);
    value = CKrVariant(collection);
  }
  snapshot[Key(description.category(), description.name())] = value;
}

CKrPropertyChangedImpl::Snapshot CKrPropertyChangedImpl::GetProperites(const OdDbObject* object)
{
  Snapshot snapshot;
  // No converter module is shipped: the snapshot holds the kernel's properties only.
  if (const CKrPropertyPE* extension = object ? CKrPropertyBase::GetPropertyPE(object) : nullptr)
  {
    const CKrPropertyDescriptionCollection& descriptions = extension->GetPropertyDescriptions(object);
    for (int i = 0; i < descriptions.count(); ++i)
      FillProps(object, *descriptions.item(i), snapshot);
  }
  return snapshot;
}

CKrPropertyChangedArray CKrPropertyChangedImpl::GetDifference(const OdDbObject* object, const Snapshot& earlier,
                                                              const Snapshot& later)
{
  CKrPropertyChangedArray changes;
  for (const auto& entry : later)
  {
    auto before = earlier.find(entry.first);
    if (before != earlier.end() && before->second == entry.second)
      continue;
    changes.push_back(CKrPropertyChangedPtr(
        KrNewRecord<CKrPropertyChangedImpl>(object, &entry.first, entry.second, CKrVariant()).get()));
  }
  return changes;
}

// ---------------------------------------------------------------------------
// Objects added and modified

CKrObjectAddedImpl::CKrObjectAddedImpl(const OdDbObject* object)
    : m_class(object->isA()), m_handle(object->getDbHandle())
{
  CKrPropertyChangedImpl::Snapshot defaults;
  OdRxObjectPtr made = m_class ? m_class->create() : OdRxObjectPtr();
  if (OdDbEntity* entity = dynamic_cast<OdDbEntity*>(made.get()))
  {
    entity->setDatabaseDefaults(object->database(), true);
    defaults = CKrPropertyChangedImpl::GetProperites(entity);
  }
  else if (const OdDbObject* fresh = dynamic_cast<const OdDbObject*>(made.get()))
    defaults = CKrPropertyChangedImpl::GetProperites(fresh);
  const CKrPropertyChangedImpl::Snapshot actual = CKrPropertyChangedImpl::GetProperites(object);
  m_all = CKrPropertyChangedImpl::GetDifference(object, CKrPropertyChangedImpl::Snapshot(), actual);
  m_diff = CKrPropertyChangedImpl::GetDifference(object, defaults, actual);
}

CKrObjectModifiedImpl::CKrObjectModifiedImpl(const OdDbObject* object)
    : m_class(object->isA()), m_handle(object->getDbHandle())
{
}

void CKrObjectModifiedImpl::ModificationStarted(const OdDbObject* object)
{
  m_start = CKrPropertyChangedImpl::GetProperites(object);
}

void CKrObjectModifiedImpl::ModificationEnded(const OdDbObject* object)
{
  m_changes = CKrPropertyChangedImpl::GetDifference(object, m_start, CKrPropertyChangedImpl::GetProperites(object));
}
