#include <maker/KrPropertySelection.h>

#include <maker/KrPropertyValueText.h>

#include <kit/DbEntity.h>
#include <kit/DbObject.h>

#include <QCoreApplication>

#include <unordered_map>

namespace
{
QString tr(const char* text) { return QCoreApplication::translate("CKrPropertiesPalette", text); }
} // namespace

void CKrPropertySelection::Set(const std::vector<OdDbObjectId>& ids)
{
  m_ids.clear();
  m_groups.clear();
  std::unordered_map<OdRxClass*, size_t> byClass;
  for (const OdDbObjectId& id : ids)
  {
    OdDbObjectPtr object = id.openObject();
    if (object.isNull() || !object->isKindOf(OdDbEntity::desc()))
      continue;
    m_ids.push_back(id);
    OdRxClass* c = object->isA();
    auto found = byClass.find(c);
    if (found == byClass.end())
    {
      found = byClass.emplace(c, m_groups.size()).first;
      m_groups.push_back(CKrPropertyGroup{c, QString(), {}});
    }
    m_groups[found->second].ids.push_back(id);
  }
  for (CKrPropertyGroup& group : m_groups)
  {
    const QString name = KrClassDisplayName(group.entityClass);
    group.title = group.ids.size() == 1 ? name : tr("%1 (%2)").arg(name).arg(group.ids.size());
  }
  if (m_groups.size() > 1)
    m_groups.insert(m_groups.begin(), CKrPropertyGroup{nullptr, tr("All (%1)").arg(m_ids.size()), m_ids});
}

const CKrPropertyDescriptionCollection* CKrPropertySelection::Descriptions(const CKrPropertyGroup& group)
{
  if (!group.entityClass)
    return &CKrPropertyBase::CommonProperties();
  const CKrPropertyPE* extension = CKrPropertyBase::GetPropertyPE(group.entityClass);
  return extension ? &extension->descriptions() : nullptr;
}

std::vector<CKrPropertyValue> CKrPropertySelection::Values(const CKrPropertyGroup& group)
{
  std::vector<CKrPropertyValue> values;
  const CKrPropertyDescriptionCollection* descriptions = Descriptions(group);
  if (!descriptions)
    return values;
  for (int i = 0; i < descriptions->count(); ++i)
    values.push_back(CKrPropertyValue{descriptions->item(i), CKrVariant(), false});
  size_t open = values.size(); // properties that do not vary yet
  bool first = true;
  for (const OdDbObjectId& id : group.ids)
  {
    OdDbObjectPtr object = id.openObject();
    if (object.isNull())
      continue;
    for (CKrPropertyValue& v : values)
    {
      if (v.varies)
        continue;
      const CKrVariant value = v.description->getValue(object.get());
      if (first)
        v.value = value;
      else if (value != v.value)
      {
        v.varies = true;
        --open;
      }
    }
    first = false;
    if (open == 0)
      break;
  }
  return values;
}
