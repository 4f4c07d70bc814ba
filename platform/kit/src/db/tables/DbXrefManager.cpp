// Loading, unloading and binding external references: the block of a
// reference holds copies of the referenced drawing's model space, with the
// drawing's layers, text styles and line types as dependent records
// "block|name".
#include "../clone/DbCloneEngine.h"
#include "../core/DbDatabaseImpl.h"

#include <kit/DbBlockTable.h>
#include <kit/DbDatabase.h>
#include <kit/DbHostAppServices.h>
#include <kit/DbIdMapping.h>
#include <kit/DbLayerTable.h>
#include <kit/DbXrefGraph.h>
#include <kit/EditorImpl.h>
#include <kit/OdError.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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
// that holds the reference, then in the drawing's search folders; empty when
// it is not found.
OdString foundFile(OdDbDatabase* pHolder, const OdString& path)
{
  OdDbHostAppServices* pServices = servicesOf(pHolder);
  if (pServices == nullptr)
    return OdString();
  const OdString found = pServices->findFile(path, pHolder, OdDbBaseHostAppServices::kXRefDrawing);
  if (!found.isEmpty() || path.isEmpty())
    return found;
  // a relative path below each folder, then the file's name alone
  const std::filesystem::path given(path.c_str());
  std::vector<std::filesystem::path> tails;
  if (given.is_relative())
    tails.push_back(given);
  if (given.has_filename() && given.filename() != given)
    tails.push_back(given.filename());
  for (const OdString& folder : pHolder->impl()->m_xrefSearchFolders)
    for (const std::filesystem::path& tail : tails)
    {
      const OdString candidate((std::filesystem::path(folder.c_str()) / tail).wstring().c_str());
      const OdString there = pServices->findFile(candidate, pHolder, OdDbBaseHostAppServices::kXRefDrawing);
      if (!there.isEmpty())
        return there;
    }
  return OdString();
}

// The folder of the source's file joins the host's search folders, so that
// the references it brought are found there again (a reload, say).
void addSearchFolder(OdDbDatabase* pHost, OdDbDatabase* pSource)
{
  const OdString file = pSource->getFilename();
  if (file.isEmpty() || pHost == pSource)
    return;
  const OdString folder(std::filesystem::path(file.c_str()).parent_path().wstring().c_str());
  std::vector<OdString>& folders = pHost->impl()->m_xrefSearchFolders;
  if (!folder.isEmpty() && std::find(folders.begin(), folders.end(), folder) == folders.end())
    folders.push_back(folder);
}

// Whether the drawing references a file of the chain, directly or through
// the references of the files it references; closing is then the file whose
// reference leads back.
bool reachesChain(OdDbDatabase* pDb, std::set<std::wstring>& chain, int depth, OdString& closing)
{
  if (depth > kMaxDepth)
    return closing = pDb->getFilename(), true;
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
      return closing = pDb->getFilename(), true;
    OdDbDatabasePtr pNested = servicesOf(pDb)->readFile(file);
    chain.insert(key);
    const bool reaches = reachesChain(pNested.get(), chain, depth + 1, closing);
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

// The tables whose records a reference brings as dependent records named
// "block|record": layers, text styles and line types.
std::vector<OdDbObjectId> dependentTables(OdDbDatabase* pDb)
{
  return {pDb->getLayerTableId(), pDb->getTextStyleTableId(), pDb->getLinetypeTableId()};
}

// Records that stand for the host's own of the name: layer 0 and the
// built-in line types.
bool isHostsOwn(const OdDbDatabase* pDb, const OdDbObjectId& tableId, const OdString& name)
{
  if (tableId == pDb->getLayerTableId())
    return name.iCompare(L"0") == 0;
  if (tableId == pDb->getLinetypeTableId())
    return name.iCompare(L"ByLayer") == 0 || name.iCompare(L"ByBlock") == 0 || name.iCompare(L"Continuous") == 0;
  return false;
}

// The referenced drawing's layers, text styles and line types take the
// names they will have in the host, so that both may hold a "Standard".
void prefixRecords(OdDbDatabase* pSource, const OdString& blockName)
{
  for (const OdDbObjectId& tableId : dependentTables(pSource))
  {
    OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(tableId.safeOpenObject());
    for (OdDbSymbolTableIteratorPtr it = pTable->newIterator(); !it->done(); it->step())
    {
      OdDbSymbolTableRecordPtr pRecord = it->getRecord(OdDb::kForWrite);
      const OdString name = pRecord->getName();
      if (name.isEmpty() || isHostsOwn(pSource, tableId, name) || name.find(L'|') >= 0)
        continue;
      pRecord->setName(blockName + L"|" + name);
    }
  }
}

// The host's records of the table that came from the reference.
OdDbObjectIdArray dependentRecords(const OdDbObjectId& tableId, const OdString& blockName)
{
  OdDbObjectIdArray ids;
  const OdString prefix = blockName + L"|";
  OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(tableId.safeOpenObject());
  for (OdDbSymbolTableIteratorPtr it = pTable->newIterator(); !it->done(); it->step())
  {
    OdDbSymbolTableRecordPtr pRecord = it->getRecord();
    const OdString name = pRecord->getName();
    if (name.getLength() > prefix.getLength() && name.left(prefix.getLength()).iCompare(prefix) == 0)
      ids.push_back(it->getRecordId());
  }
  return ids;
}

// The text styles and line types of the reference that none of its entities
// uses come along too, so that the host lists every one of the reference;
// they join the copies of the model space before its references are
// translated, so that a line type's text styles come along as well.
void copyUnusedRecords(OdDbDatabase* pSource, const OdString& blockName, OdDbIdMapping& map)
{
  for (const OdDbObjectId& tableId : {pSource->getTextStyleTableId(), pSource->getLinetypeTableId()})
    for (const OdDbObjectId& id : dependentRecords(tableId, blockName))
      OdDbClone::cloneReferenced(id, map);
}

void fillBlock(OdDbBlockTableRecord* pBlock, OdDbDatabase* pSource)
{
  OdDbDatabase* pHost = pBlock->database();
  prefixRecords(pSource, pBlock->getName());
  OdDbBlockTableRecordPtr pModel = OdDbBlockTableRecord::cast(pSource->getModelSpaceId().safeOpenObject());
  OdDbObjectIdArray ids;
  for (OdDbBlockTableRecordIteratorPtr it = pModel->newIterator(true, true); !it->done(); it->step())
    ids.push_back(it->objectId());
  pModel = nullptr;
  emptyBlock(pBlock);
  pBlock->setOrigin(pSource->getINSBASE());
  OdDbIdMappingPtr pMap = OdDbIdMapping::createObject();
  pMap->setDestDb(pHost);
  pSource->wblockCloneObjects(ids, pBlock->objectId(), *pMap, OdDb::kDrcIgnore, true);
  copyUnusedRecords(pSource, pBlock->getName(), *pMap);
  OdRxEventImplPtr pEvents = OdRxEventImpl::cast(odrxEvent());
  if (!pEvents.isNull())
    pEvents->fire_beginDeepCloneXlation(*pMap);
  OdDbClone::translateAll(*pMap);
  if (!pEvents.isNull())
    pEvents->fire_endDeepClone(*pMap);
  for (const OdDbObjectId& tableId : dependentTables(pHost))
    for (const OdDbObjectId& id : dependentRecords(tableId, pBlock->getName()))
    {
      OdDbSymbolTableRecordPtr pRecord = OdDbSymbolTableRecord::cast(id.safeOpenObject(OdDb::kForWrite));
      pRecord->setIsDependent(true);
      pRecord->setIsResolved(true);
      pRecord->setXrefBlockId(pBlock->objectId());
    }
}

// The names of the external references that the drawing holds.
std::vector<OdString> nestedNames(OdDbDatabase* pDb)
{
  std::vector<OdString> names;
  OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pDb->getBlockTableId().openObject());
  if (pTable.isNull())
    return names;
  for (const OdDbObjectId& id : pTable->recordIds())
  {
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(id.openObject());
    if (!pBlock.isNull() && pBlock->isFromExternalReference())
      names.push_back(pBlock->getName());
  }
  return names;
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
  return loadFrom(pBlock, pBlock->database(), 0);
}

// The file is looked for from the folder of the holder: the host for a
// reference of its own, the referencing drawing for a nested one. The whole
// tree is checked for a way back before anything changes; the nested
// references then arrive as blocks of the host and are loaded in turn, each
// once (a block loaded already is left as it is).
OdResult OdDbXRefMan::loadFrom(OdDbBlockTableRecord* pBlock, OdDbDatabase* pHolder, int depth)
{
  OdDbDatabase* pHost = pBlock->database();
  const OdString file = foundFile(pHolder, pBlock->pathName());
  if (file.isEmpty())
  {
    pBlock->m_xrefStatus = OdDb::kXrfFileNotFound;
    return eFileNotFound;
  }
  std::set<std::wstring> chain;
  if (!pHost->getFilename().isEmpty())
    chain.insert(canonicalPath(pHost->getFilename()));
  const std::wstring key = canonicalPath(file);
  OdDbDatabasePtr pSource;
  try
  {
    OdString closing = file;
    bool circular = chain.count(key) != 0 || depth > kMaxDepth;
    if (!circular)
    {
      pSource = servicesOf(pHost)->readFile(file);
      chain.insert(key);
      circular = reachesChain(pSource.get(), chain, 1, closing);
    }
    if (circular)
    {
      if (OdDbHostAppServices* pServices = servicesOf(pHost))
        pServices->warning(nullptr, OdString(L"The external reference \"") + pBlock->getName() +
                                           L"\" leads back to the drawing that holds it and is not loaded: \"" +
                                           closing + L"\" closes the loop.");
      return eSelfReference;
    }
  }
  catch (const OdError& e)
  {
    return e.code();  // a file that is no drawing, or one it references
  }
  fillBlock(pBlock, pSource.get());
  pBlock->m_xrefDatabase = OdRxObjectPtr(pSource.get());
  pBlock->m_xrefStatus = OdDb::kXrfResolved;
  loadNested(pHost, pSource.get(), depth + 1);
  return eOk;
}

void OdDbXRefMan::loadNested(OdDbDatabase* pHost, OdDbDatabase* pSource) { loadNested(pHost, pSource, 0); }

void OdDbXRefMan::loadNested(OdDbDatabase* pHost, OdDbDatabase* pSource, int depth)
{
  if (!pHost || !pSource)
    return;
  const std::vector<OdString> names = nestedNames(pSource);
  if (!names.empty())
    addSearchFolder(pHost, pSource);
  for (const OdString& name : names)
  {
    OdDbBlockTablePtr pTable = OdDbBlockTable::cast(pHost->getBlockTableId().safeOpenObject());
    OdDbBlockTableRecordPtr pNested =
        pTable->has(name) ? OdDbBlockTableRecord::cast(pTable->getAt(name).openObject(OdDb::kForWrite))
                          : OdDbBlockTableRecordPtr();
    pTable = nullptr;
    if (!pNested.isNull() && pNested->isFromExternalReference() && pNested->m_xrefDatabase.isNull())
      loadFrom(pNested.get(), pSource, depth);
  }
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
  for (const OdDbObjectId& tableId : dependentTables(pDb))
  {
    OdDbSymbolTablePtr pTable = OdDbSymbolTable::cast(tableId.safeOpenObject());
    for (const OdDbObjectId& id : dependentRecords(tableId, blockName))
    {
      OdDbSymbolTableRecordPtr pRecord = OdDbSymbolTableRecord::cast(id.safeOpenObject(OdDb::kForWrite));
      const OdString bare = pRecord->getName().mid(blockName.getLength() + 1);
      OdString name = bare;
      for (int n = 0; !insertBind || pTable->has(name); ++n)
      {
        name = blockName + L"$" + OdString().format(L"%d", n) + L"$" + bare;
        if (!pTable->has(name))
          break;
      }
      pRecord->setIsDependent(false);
      pRecord->setIsResolved(false);
      pRecord->setXrefBlockId(OdDbObjectId());
      pRecord->setName(name);
    }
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
