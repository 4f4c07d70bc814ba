// Drawings and display nodes for the hook tests.
#pragma once

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbDatabase.h>
#include <kit/DbEntity.h>
#include <kit/GsModel.h>

#include <kit/OdStreamBuf.h>

#include <map>
#include <string>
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

// Names the drawing as if it had been written to the file.
inline void nameDrawing(OdDbDatabase* pDb, const OdString& path)
{
  class NamedStream : public OdMemoryStream
  {
  public:
    OdString m_name;
    OdString fileName() override { return m_name; }
  };
  OdSmartPtr<NamedStream> pStream(new OdRxObjectImpl<NamedStream>, kOdRxObjAttach);
  pStream->m_name = path;
  pDb->writeFile(pStream, OdDb::kDxf, OdDb::kDHL_CURRENT);
}

// A new block of the drawing; an external reference when a path is given.
inline OdDbObjectId addBlock(OdDbDatabase* pDb, const OdString& name, const OdString& xrefPath = OdString())
{
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
  pBlock->setName(name);
  if (!xrefPath.isEmpty())
  {
    pBlock->setPathName(xrefPath);
    pBlock->setBlockFlags(OdDbBlockTableRecord::kExternalReference);
  }
  OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject(OdDb::kForWrite));
  return pTable->add(pBlock);
}

// Inserts the block into another one (model space by default).
inline OdDbObjectId insertBlock(OdDbDatabase* pDb, const OdDbObjectId& blockId,
                                const OdDbObjectId& into = OdDbObjectId::kNull)
{
  OdDbBlockReferencePtr pReference = OdDbBlockReference::createObject();
  pReference->setBlockTableRecord(blockId);
  return addEntity(pDb, pReference, into);
}

// The loaded drawings of external-reference blocks, by block name, for the
// time of a test.
class XrefDrawings
{
public:
  XrefDrawings() { odDbSetXrefDatabaseHook(&XrefDrawings::find); }
  ~XrefDrawings()
  {
    odDbSetXrefDatabaseHook(nullptr);
    drawings().clear();
  }
  XrefDrawings(const XrefDrawings&) = delete;
  XrefDrawings& operator=(const XrefDrawings&) = delete;

  void load(const OdString& blockName, OdDbDatabase* pDb) { drawings()[blockName.c_str()] = pDb; }

private:
  static std::map<std::wstring, OdDbDatabase*>& drawings()
  {
    static std::map<std::wstring, OdDbDatabase*> map;
    return map;
  }
  static OdDbDatabase* find(const OdDbBlockTableRecord* pBlock, bool)
  {
    auto it = drawings().find(pBlock->getName().c_str());
    return it == drawings().end() ? nullptr : it->second;
  }
};
