// Drawings and display nodes for the hook tests.
#pragma once

#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/GsModel.h>

#include <vector>

// A new drawing with the standard tables.
inline OdDbDatabasePtr newDrawing()
{
  OdDbDatabasePtr pDb = OdDbDatabase::createObject();
  pDb->createDefaultSymbolTables();
  return pDb;
}

// Appends the entity to the block (model space by default) and returns its id.
inline OdDbObjectId addEntity(OdDbDatabase* pDb, OdDbEntity* pEntity, OdDbObjectId blockId = OdDbObjectId::kNull)
{
  if (blockId.isNull())
    blockId = pDb->getModelSpaceId();
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
  return pBlock->appendOdDbEntity(pEntity);
}

// A display model that records its highlight calls.
class FakeGsModel : public OdGsModel
{
public:
  struct Call
  {
    bool byPath;
    OdUInt32 setFlags;
    OdUInt32 clearFlags;
  };
  std::vector<Call> m_calls;
  void highlight(const OdDbFullSubentPath&, OdUInt32 setFlags, OdUInt32 clearFlags) override
  {
    m_calls.push_back({true, setFlags, clearFlags});
  }
  void highlight(const OdDbObject*, OdUInt32 setFlags, OdUInt32 clearFlags) override
  {
    m_calls.push_back({false, setFlags, clearFlags});
  }
};

// A display node with the extents a test gives it.
class FakeGsNode : public OdGsCache
{
public:
  OdGsModel* m_pModel = nullptr;
  bool m_valid = false;
  bool m_empty = false;
  OdGeExtents3d m_box;
  bool m_released = false;

  OdGsModel* model() const override { return m_pModel; }
  void setDrawableNull() override { m_released = true; }
  bool extentsValid() const override { return m_valid; }
  bool extentsEmpty() const override { return m_empty; }
  bool extents(OdGeExtents3d& box, int) const override
  {
    box = m_box;
    return true;
  }
};
