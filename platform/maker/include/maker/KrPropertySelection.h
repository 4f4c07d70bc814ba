// What the properties palette shows of a selection: its groups (all the
// objects, then those of each class) and, for one group, each property's
// common value or that it varies. Values are read once per object and a
// property that varies is not read again, so a large selection is never
// copied into per-object snapshots.
#pragma once

#include <kernel/KrPropertyDescription.h>

#include <kit/DbObjectId.h>

#include <QString>

#include <vector>

class OdDbDatabase;
class OdRxClass;

struct CKrPropertyGroup
{
  OdRxClass* entityClass = nullptr; // null: the common properties of every object
  QString title;                    // "Line", "Line (3)", "All (5)"
  std::vector<OdDbObjectId> ids;
};

struct CKrPropertyValue
{
  const CKrPropertyDescription* description = nullptr;
  CKrVariant value; // the first object's value
  bool varies = false;
};

class CKrPropertySelection
{
public:
  // Splits the objects into groups: with more than one class an "All (N)"
  // group comes first, then one group per class in order of first appearance.
  void Set(const std::vector<OdDbObjectId>& ids);
  const std::vector<CKrPropertyGroup>& Groups() const { return m_groups; }
  const std::vector<OdDbObjectId>& Ids() const { return m_ids; }

  // The descriptions of a group: its class's, or the common ones for "All".
  static const CKrPropertyDescriptionCollection* Descriptions(const CKrPropertyGroup& group);
  // Each description of the group with its value.
  static std::vector<CKrPropertyValue> Values(const CKrPropertyGroup& group);

private:
  std::vector<OdDbObjectId> m_ids;
  std::vector<CKrPropertyGroup> m_groups;
};
