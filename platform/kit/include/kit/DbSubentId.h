// Sub-entities: a part of an entity (face, edge, vertex) by type and index,
// and the full path to it through nested block references.
#pragma once

#include <kit/DbObjectId.h>

namespace OdDb
{
enum SubentType
{
  kNullSubentType = 0,
  kFaceSubentType = 1,
  kEdgeSubentType = 2,
  kVertexSubentType = 3
};
}

class KIT_EXPORT OdDbSubentId
{
public:
  OdDbSubentId() = default;
  OdDbSubentId(OdDb::SubentType type, OdInt64 index) : m_type(type), m_index(index) {}

  OdDb::SubentType type() const { return m_type; }
  void setType(OdDb::SubentType type) { m_type = type; }
  // The graphics marker of the part (0 for none).
  OdInt64 index() const { return m_index; }
  void setIndex(OdInt64 index) { m_index = index; }

  bool operator==(const OdDbSubentId& other) const { return m_type == other.m_type && m_index == other.m_index; }
  bool operator!=(const OdDbSubentId& other) const { return !(*this == other); }

private:
  OdDb::SubentType m_type = OdDb::kNullSubentType;
  OdInt64 m_index = 0;
};

class KIT_EXPORT OdDbFullSubentPath
{
public:
  OdDbFullSubentPath() = default;
  OdDbFullSubentPath(const OdDbObjectIdArray& objectIds, const OdDbSubentId& subentId)
    : m_ids(objectIds), m_subentId(subentId)
  {
  }

  // The outermost reference first, the entity last.
  OdDbObjectIdArray& objectIds() { return m_ids; }
  const OdDbObjectIdArray& objectIds() const { return m_ids; }
  OdDbSubentId& subentId() { return m_subentId; }
  const OdDbSubentId& subentId() const { return m_subentId; }

  bool operator==(const OdDbFullSubentPath& other) const
  {
    if (m_subentId != other.m_subentId || m_ids.size() != other.m_ids.size())
      return false;
    for (unsigned int i = 0; i < m_ids.size(); ++i)
      if (m_ids[i] != other.m_ids[i])
        return false;
    return true;
  }
  bool operator!=(const OdDbFullSubentPath& other) const { return !(*this == other); }

private:
  OdDbObjectIdArray m_ids;
  OdDbSubentId m_subentId;
};
