/*
 * Sorts selected objects into groups by class and works out which property values the objects of a
 * group share. Set rebuilds the ids and the titled groups from scratch. A group then goes to
 * Values, which asks Descriptions for the property list of the group's class, opens the objects
 * one by one and returns one entry for each property, in the order of that list.
 */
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
  // The classes come from the ids: no object is opened here.
  std::unordered_map<OdRxClass*, size_t> byClass;
  // Marks a class that is not an entity, so that its later ids are dropped on the map lookup
  // alone.
  const size_t kNotAnEntity = size_t(-1);
  for (const OdDbObjectId& id : ids)
  {
    OdRxClass* c = id.isNull() || id.isErased() ? nullptr : id.objectClass();
    if (!c)
      continue;
    auto found = byClass.find(c);
    if (found == byClass.end())
    {
      const bool entity = c->isDerivedFrom(OdDbEntity::desc());
      found = byClass.emplace(c, entity ? m_groups.size() : kNotAnEntity).first;
      if (entity)
        m_groups.push_back(CKrPropertyGroup{c, QString(), {}});
    }
    if (found->second == kNotAnEntity)
      continue;
    m_ids.push_back(id);
    m_groups[found->second].ids.push_back(id);
  }
  for (CKrPropertyGroup& group : m_groups)
  {
    const QString name = KrClassDisplayName(group.entityClass);
    group.title = group.ids.size() == 1 ? name : tr("%1 (%2)").arg(name).arg(group.ids.size());
  }
  // Inserted only after the loop, since byClass holds indexes into m_groups that a new front entry
  // would shift. Two lines and a circle give "All (3)", "Line (2)" and "Circle"; a single class
  // gets no such group.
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
  std::vector<unsigned long long> keys(values.size(), 0);
  size_t open = values.size(); // properties that do not vary yet
  bool first = true;
  for (const OdDbObjectId& id : group.ids)
  {
    OdDbObjectPtr object = id.openObject();
    if (object.isNull())
      continue;
    for (size_t i = 0; i < values.size(); ++i)
    {
      CKrPropertyValue& v = values[i];
      if (v.varies)
        continue;
      // A keyed property reads its value from the first object only.
      const bool keyed = v.description->hasKey();
      if (first)
      {
        v.value = v.description->getValue(object.get());
        if (keyed)
          keys[i] = v.description->key(object.get());
      }
      else if (keyed ? v.description->key(object.get()) != keys[i] : v.description->getValue(object.get()) != v.value)
      {
        v.varies = true;
        --open;
      }
    }
    // Cleared only once an object has opened, so one that fails to open never supplies the
    // reference values.
    first = false;
    // No later object can change the result, so the rest are left unopened.
    if (open == 0)
      break;
  }
  return values;
}
