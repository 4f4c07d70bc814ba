// The draw order of a block's entities. Entities are drawn by sort handle:
// an entity's own handle unless the table gives it another one; the table
// keeps only the entities whose sort handle differs from their handle. The
// table lives in the block's extension dictionary under "ACAD_SORTENTS".
#pragma once

#include <kit/DbObject.h>

#include <map>

class OdDbSortentsTable;
typedef OdSmartPtr<OdDbSortentsTable> OdDbSortentsTablePtr;

class KIT_EXPORT OdDbSortentsTable : public OdDbObject
{
  ODDB_DECLARE_MEMBERS(OdDbSortentsTable);

public:
  OdDbObjectId blockId() const;
  void setBlockId(const OdDbObjectId& id);

  // The sort handle of an entity.
  void getSortHandle(const OdDbObjectId& id, OdDbHandle& handle) const;
  // The block's entities that are not erased, first drawn first.
  void getFullDrawOrder(OdDbObjectIdArray& ids, OdUInt8 honorSortentsMask = 0) const;
  // The given ids ordered as they are drawn.
  void getRelativeDrawOrder(OdDbObjectIdArray& ids, OdUInt8 honorSortentsMask = 0) const;

  // The moved entities keep their order among themselves. Ids that are not
  // entities of the block raise eInvalidInput and change nothing.
  void moveToTop(const OdDbObjectIdArray& ids);
  void moveToBottom(const OdDbObjectIdArray& ids);
  // Directly above (after) or below (before) the target, which must not be moved itself.
  void moveAbove(const OdDbObjectIdArray& ids, const OdDbObjectId& target);
  void moveBelow(const OdDbObjectIdArray& ids, const OdDbObjectId& target);
  void swapOrder(const OdDbObjectId& first, const OdDbObjectId& second);

  OdResult dxfInFields(OdDbDxfFiler* pFiler) override;
  void dxfOutFields(OdDbDxfFiler* pFiler) const override;

protected:
  OdDbSortentsTable() = default;

private:
  OdDbObjectIdArray blockEntities() const;
  // Gives the entities sort handles for the order (a permutation of their own handles).
  void setOrder(const OdDbObjectIdArray& order);
  void checkIds(const OdDbObjectIdArray& ids, const OdDbObjectIdArray& order) const;

  OdDbSoftPointerId m_blockId;
  std::map<OdDbObjectId, OdDbHandle> m_sortHandles;
};

// The sort-entities table of a block opened in the mode; with create, a
// missing one is made in the block's extension dictionary. Null when there
// is none (or the id is no object).
KIT_EXPORT OdDbSortentsTablePtr odDbGetSortentsTable(const OdDbObjectId& blockId, OdDb::OpenMode mode, bool create);
