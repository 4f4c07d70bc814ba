// Loading, unloading and binding external references: the block of a
// reference holds copies of the referenced drawing's model space, with the
// drawing's layers as dependent layers "block|layer".
#include <kit/DbBlockTable.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbIdMapping.h>
#include <kit/DbLayerTable.h>
#include <kit/DbXrefGraph.h>
#include <kit/OdError.h>

#include <filesystem>
#include <set>
#include <string>

namespace
{
const int kMaxDepth = 32;

std::wstring canonicalPath(const OdString& path)
{
  std::error_code error;
  const std::filesystem::path full = std::filesystem::weakly_canonical(std::filesystem::path(path.c_str()), error);
  return error ? std::wstring(path.c_str()) : full.wstring();
}

OdDbHostAppServices* servicesOf(OdDbDatabase* pDb)
{
  return pDb != nullptr ? pDb->appServices() : nullptr;
}

// The file of a reference's path, looked for from the folder of the drawing
// that holds the reference; empty when it is not found.
OdString foundFile(OdDbDatabase* pHolder, const OdString& path)
{
  OdDbHostAppServices* pServices = servicesOf(pHolder);
  return pServices != nullptr ? pServices->findFile(path, pHolder, OdDbBaseHostAppServices::kXRefDrawing) : OdString();
}

// Whether the drawing references a file of the chain, directly or through
// the references of the files it references.
bool reachesChain(OdDbDatabase* pDb, std::set<std::wstring>& chain, int depth)
{
  if (depth > kMaxDepth)
    return true;
  OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject());
  if (pTable.isNull())
    return false;
  for (const OdDbObjectId& id : pTable->recordIds())
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(id.openObject());
    if (pBlock.isNull() || !pBlock->isFromExternalReference())
      continue;
    const OdString file = foundFile(pDb, pBlock->pathName());
    if (file.isEmpty())
      continue; // a missing file references nothing
    const std::wstring key = canonicalPath(file);
    if (chain.count(key) != 0)
      return true;
    OdDbDatabasePtr pNested = servicesOf(pDb)->readFile(file);
    chain.insert(key);
    const bool reaches = reachesChain(pNested.get(), chain, depth + 1);
    chain.erase(key);
    if (reaches)
      return true;
  }
  return false;
}

void emptyBlock(OdDbBlockTableRecord* pBlock)
{
  for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(true, true); !it->done(); it->step())
    it->entity(OdDb::kForWrite)->erase(true);
}

// The referenced drawing's layers take the names they will have in the host.
void prefixLayers(OdDbDatabase* pSource, const OdString& blockName)
{
  OdDbSymbolTablePtr pLayers = OdDbSymbolTable::cast(pSource->getLayerTableId().safeOpenObject());
  for (OdDbSymbolTableIteratorPtr it = pLayers->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr pLayer = it->getRecord(OdDb::kForWrite);
    const OdString name = pLayer->getName();
    if (name.iCompare(L"0") == 0 || name.find(L'|') >= 0)
      continue;
    pLayer->setName(blockName + L"|" + name);
  }
}

// The host's layers that came from the reference.
OdDbObjectIdArray dependentLayers(OdDbDatabase* pDb, const OdString& blockName)
{
  OdDbObjectIdArray ids;
  const OdString prefix = blockName + L"|";
  OdDbSymbolTablePtr pLayers = OdDbSymbolTable::cast(pDb->getLayerTableId().safeOpenObject());
  for (OdDbSymbolTableIteratorPtr it = pLayers->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr pLayer = it->getRecord();
    const OdString name = pLayer->getName();
    if (name.getLength() > prefix.getLength() && name.left(prefix.getLength()).iCompare(prefix) == 0)
      ids.push_back(it->getRecordId());
  }
  return ids;
}

void fillBlock(OdDbBlockTableRecord* pBlock, OdDbDatabase* pSource)
{
  OdDbDatabase* pHost = pBlock->database();
  prefixLayers(pSource, pBlock->getName());
  OdDbBlockTableRecordPtr pModel = OdDbBlockTableRecord::cast(pSource->getModelSpaceId().safeOpenObject());
  OdDbObjectIdArray ids;
  for (OdDbBlockTableRecordIteratorPtr it = pModel->newIterator(true, true); !it->done(); it->step())
    ids.push_back(it->objectId());
  pModel = nullptr;
  emptyBlock(pBlock);
  pBlock->setOrigin(pSource->getINSBASE());
  OdDbIdMappingPtr pMap = OdDbIdMapping::createObject();
  pMap->setDestDb(pHost);
  pSource->wblockCloneObjects(ids, pBlock->objectId(), *pMap, OdDb::kDrcIgnore);
  for (const OdDbObjectId& id : dependentLayers(pHost, pBlock->getName()))
  {
    OdDbSymbolTableRecordPtr pLayer = OdDbSymbolTableRecord::cast(id.safeOpenObject(OdDb::kForWrite));
    pLayer->setIsDependent(true);
    pLayer->setIsResolved(true);
    pLayer->setXrefBlockId(pBlock->objectId());
  }
}

OdResult checkReference(OdDbBlockTableRecord* pBlock)
{
  if (!pBlock)
    return eNullObjectPointer;
  if (!pBlock->isFromExternalReference())
    return eNotApplicable;
  if (!pBlock->database())
    return eNoDatabase;
  pBlock->assertWriteEnabled();
  return eOk;
}
} // namespace

OdResult OdDbXRefMan::load(OdDbBlockTableRecord* pBlock)
{
  const OdResult checked = checkReference(pBlock);
  if (checked != eOk)
    return checked;
  OdDbDatabase* pHost = pBlock->database();
  const OdString file = foundFile(pHost, pBlock->pathName());
  if (file.isEmpty())
  {
    pBlock->m_xrefStatus = OdDb::kXrfFileNotFound;
    return eFileNotFound;
  }
  std::set<std::wstring> chain;
  if (!pHost->getFilename().isEmpty())
    chain.insert(canonicalPath(pHost->getFilename()));
  const std::wstring key = canonicalPath(file);
  if (chain.count(key) != 0)
    return eSelfReference;
  OdDbDatabasePtr pSource;
  try
  {
    pSource = servicesOf(pHost)->readFile(file);
    chain.insert(key);
    if (reachesChain(pSource.get(), chain, 1))
      return eSelfReference;
  }
  catch (const OdError& e)
  {
    return e.code();  // a file that is no drawing, or one it references
  }
  fillBlock(pBlock, pSource.get());
  pBlock->m_xrefDatabase = OdRxObjectPtr(pSource.get());
  pBlock->m_xrefStatus = OdDb::kXrfResolved;
  return eOk;
}

OdResult OdDbXRefMan::unload(OdDbBlockTableRecord* pBlock)
{
  const OdResult checked = checkReference(pBlock);
  if (checked != eOk)
    return checked;
  emptyBlock(pBlock);
  pBlock->m_xrefDatabase = nullptr;
  pBlock->m_xrefStatus = OdDb::kXrfUnloaded;
  return eOk;
}

OdResult OdDbXRefMan::reload(OdDbBlockTableRecord* pBlock)
{
  const OdResult checked = checkReference(pBlock);
  if (checked != eOk)
    return checked;
  // The file is checked before the block lets go of what it holds.
  const OdString file = foundFile(pBlock->database(), pBlock->pathName());
  if (file.isEmpty())
  {
    pBlock->m_xrefStatus = OdDb::kXrfFileNotFound;
    return eFileNotFound;
  }
  return load(pBlock);
}

OdResult OdDbXRefMan::bind(OdDbBlockTableRecord* pBlock, bool insertBind)
{
  const OdResult checked = checkReference(pBlock);
  if (checked != eOk)
    return checked;
  if (pBlock->m_xrefStatus != OdDb::kXrfResolved)
    return eNotApplicable;
  OdDbDatabase* pDb = pBlock->database();
  const OdString blockName = pBlock->getName();
  OdDbSymbolTablePtr pLayers = OdDbSymbolTable::cast(pDb->getLayerTableId().safeOpenObject());
  for (const OdDbObjectId& id : dependentLayers(pDb, blockName))
  {
    OdDbSymbolTableRecordPtr pLayer = OdDbSymbolTableRecord::cast(id.safeOpenObject(OdDb::kForWrite));
    const OdString bare = pLayer->getName().mid(blockName.getLength() + 1);
    OdString name = bare;
    for (int n = 0; !insertBind || pLayers->has(name); ++n)
    {
      name = blockName + L"$" + OdString().format(L"%d", n) + L"$" + bare;
      if (!pLayers->has(name))
        break;
    }
    pLayer->setIsDependent(false);
    pLayer->setIsResolved(false);
    pLayer->setXrefBlockId(OdDbObjectId());
    pLayer->setName(name);
  }
  pBlock->setPathName(OdString());
  pBlock->setOverlaid(false);
  pBlock->m_xrefDatabase = nullptr;
  pBlock->m_xrefStatus = OdDb::kXrfNotAnXref;
  return eOk;
}

OdDbBlockTableRecordPtr OdDbXRefManExt::addNewXRefDefBlock(OdDbDatabase* pDb, const OdString& pathName,
                                                           const OdString& blockName, bool overlaid,
                                                           const OdString&, OdDbHandle)
{
  if (!pDb || pathName.isEmpty())
    throw OdError(eInvalidInput);
  OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().safeOpenObject(OdDb::kForWrite));
  if (pTable->has(blockName))
    throw OdError(eDuplicateRecordName);
  OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::createObject();
  pBlock->setName(blockName);
  pBlock->setPathName(pathName);
  pBlock->setOverlaid(overlaid);
  pTable->add(pBlock);
  return pBlock;
}
