// After reading: what a file left out or got wrong is made or linked, the
// layouts and their blocks above all.
#include "DxfFileReader.h"

#include "db/core/DbDatabaseImpl.h"
#include "db/entities/DbEntityFileNames.h"

#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbDatabaseObjects.h>
#include <kit/DbDictionary.h>
#include <kit/DbDimStyleTable.h>
#include <kit/DbDmUtil.h>
#include <kit/DbEntityKind.h>
#include <kit/DbLayerTable.h>
#include <kit/DbLayout.h>
#include <kit/DbTextStyleTable.h>
#include <kit/DbText.h>
#include <kit/DbMText.h>
#include <kit/DbLinetypeTable.h>
#include <kit/DbProxyEntity.h>
#include <kit/RxSystemServices.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace dxfread
{
// The entries "ACAD_..." of the root dictionary that hold no dictionary.
void Reader::dropBrokenStandardEntries()
{
  OdDbDictionaryPtr nod = OdDbDictionary::cast(m_pDb->getNamedObjectsDictionaryId().openObject(OdDb::kForWrite));
  if (nod.isNull())
    return;
  std::vector<OdString> broken;
  for (OdDbDictionaryIteratorPtr it = nod->newIterator(); !it->done(); it->next())
    if (it->name().left(5).iCompare(L"ACAD_") == 0 && OdDbDictionary::cast(it->getObject()).isNull())
      broken.push_back(it->name());
  for (const OdString& name : broken)
  {
    nod->remove(name);
    report(L"DICTIONARY", name + L" holds no dictionary", L"made anew");
  }
}

void Reader::settleUnversioned()
{
  bool later = m_sawMarkers || m_sawNod;
  OdDbDatabaseImpl* impl = m_pDb->impl();
  for (OdDbStub& stub : impl->m_stubs)
  {
    if (later)
      break;
    if (!stub.m_pObject || !stub.m_pObject->isKindOf(OdDbEntity::desc()) ||
        stub.m_pObject->isKindOf(OdDbBlockBegin::desc()) || stub.m_pObject->isKindOf(OdDbBlockEnd::desc()))
      continue;
    const OdDbObject* p = stub.m_pObject;
    later = p->isKindOf(OdDbProxyEntity::desc()) || !OdDbEntityKind::isR12Type(p->isA()->dxfName());
  }
  if (!later)
    return;
  m_state.version = OdDb::kDHL_CURRENT;
  m_state.r12 = false;
}

void Reader::finish()
{
  closeParent();
  m_state.r12 = m_r12;
  if (m_unversioned)
    settleUnversioned();
  m_openBlocks.clear();
  m_lastBlockId = nullptr;
  m_lastBlock = nullptr;
  linkBlockReferences();
  refuseSelfReferences();
  tellDeepNesting();
  // a drawing without tables, layouts or standard objects gets them
  const bool hadNod = m_sawNod;
  m_pDb->createDefaultSymbolTables();
  resolveArrowNames();
  const OdDbObjectId model = layoutBlock(false);
  const OdDbObjectId paper = layoutBlock(true);
  try
  {
    OdDbDatabaseObjects::createStandardObjects(m_pDb, model, paper);
  }
  catch (const OdError& e)
  {
    // a standard dictionary the file names but does not hold (cut short) is made anew
    needsRecovery(OdString(L"the standard dictionaries are damaged (") + e.description() +
                    L"): a dictionary was expected for each",
                  m_typePos);
    dropBrokenStandardEntries();
    OdDbDatabaseObjects::createStandardObjects(m_pDb, model, paper);
  }
  if (hadNod || !m_r12)
    repairLayouts();
  resolveLeftNames();
  relinkLayerLinetypes();
  completeBlockMarkers();
  if (m_seed)
    m_pDb->setHANDSEED(OdDbHandle(m_seed));
  noteRealsWritten();
  if (m_pAudit)
    m_pAudit->setDatabase(m_pDb);
}

void Reader::noteRealsWritten()
{
  if (!m_ownReals.load())
    return; // (no entity of its own extrusion: no walk over the objects)
  std::vector<OdDbObjectId> noted;
  for (OdDbStub& stub : m_pDb->impl()->m_stubs)
  {
    if (!stub.m_pObject)
      continue;
    const std::shared_ptr<const OdDxfKeptGroups> kept = odDxfKeptGroups(stub.m_pObject);
    if (kept && kept->reals && kept->reals->written.empty())
      noted.push_back(OdDbObjectId(&stub));
  }
  if (noted.empty())
    return;
  OdDxfFileFilerPtr filer = OdRxObjectImpl<OdDxfFileFiler>::createObject();
  filer->setDatabase(m_pDb);
  filer->setVersion(m_state.version);
  for (const OdDbObjectId& id : noted)
  {
    OdDbObjectPtr p = id.openObject(OdDb::kForRead);
    if (!p.isNull())
      odDxfNoteRealsWritten(filer, p);
  }
}

// Block references find their blocks.
void Reader::linkBlockReferences()
{
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForRead));
  std::unordered_map<std::wstring, OdDbObjectId> blocks;
  for (const OdDbObjectId& id : bt->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (!rec.isNull())
      blocks.emplace(upper(rec->getName()), id);
  }
  bt.release();
  for (const OdDbObjectId& id : m_inserts)
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(id.openObject(OdDb::kForWrite));
    if (ref.isNull() || !ref->blockTableRecord().isNull())
      continue;
    auto it = blocks.find(upper(ref->blockName()));
    if (it != blocks.end())
      ref->setBlockTableRecord(it->second);
  }
}

// A reference that places a layout's block inside itself (the model space
// in the model space) is a cycle that every walk of the drawing would follow
// to its depth cap and a save would keep: the file needs recovery, whose
// audit leaves the reference out.
void Reader::refuseSelfReferences()
{
  if (m_pAudit)
    return;
  for (const OdDbObjectId& id : m_inserts)
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(id.openObject(OdDb::kForRead));
    if (ref.isNull() || ref->blockTableRecord().isNull() || ref->blockTableRecord() != ref->ownerId())
      continue;
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(ref->blockTableRecord().openObject(OdDb::kForRead));
    if (block.isNull() || !block->isLayout())
      continue; // (another block's cycle is the audit's)
    needsRecovery(OdString(L"the INSERT ") + id.getHandle().ascii() + L" places the block " + block->getName() + L" inside itself",
                  m_typePos);
  }
}

// Block references nested deeper than the walks of a drawing follow them
// (its extents, drawing, selection) are told once, when the drawing is read:
// the levels below are left out by each walk without a word. The depth of
// each block is taken once (a cycle counts no further), so that the cost
// goes with the references.
void Reader::tellDeepNesting()
{
  const int kFollowed = 32;
  std::unordered_map<OdDbStub*, std::vector<OdDbObjectId>> inside;
  for (const OdDbObjectId& id : m_inserts)
  {
    OdDbBlockReferencePtr ref = OdDbBlockReference::cast(id.openObject(OdDb::kForRead));
    if (!ref.isNull() && !ref->blockTableRecord().isNull())
      inside[ref->ownerId().operator OdDbStub*()].push_back(ref->blockTableRecord());
  }
  if (inside.size() < size_t(kFollowed))
    return;
  std::unordered_map<OdDbStub*, int> depth; // 0 while the block is being walked
  int deepest = 0;
  for (const auto& start : inside)
  {
    std::vector<std::pair<OdDbStub*, size_t>> stack{{start.first, 0}};
    depth.emplace(start.first, 0);
    while (!stack.empty())
    {
      auto& [block, next] = stack.back();
      const auto found = inside.find(block);
      if (found != inside.end() && next < found->second.size())
      {
        OdDbStub* child = found->second[next++].operator OdDbStub*();
        if (depth.emplace(child, 0).second)
          stack.emplace_back(child, 0);
        continue;
      }
      int own = 1;
      if (found != inside.end())
        for (const OdDbObjectId& child : found->second)
          own = std::max(own, depth[child.operator OdDbStub*()] + 1);
      depth[block] = own;
      deepest = std::max(deepest, own);
      stack.pop_back();
    }
  }
  if (deepest <= kFollowed + 1)
    return;
  OdString message;
  message.format(L"Block references are nested %d levels deep; the levels past %d are not drawn, measured or selected",
                 deepest - 1, kFollowed);
  // (the system's services: the host's own are quiet unless a host speaks)
  if (OdRxSystemServices* pSystem = odSystemServices())
    pSystem->warning(message);
}

// Dimension styles take the arrowhead blocks they name; a style that names
// its blocks by handle too keeps those. A built-in arrowhead named without
// its block gets the block the kit makes for it.
void Reader::resolveArrowNames()
{
  if (m_arrowNames.empty())
    return;
  for (const ArrowName& a : m_arrowNames)
  {
    OdDbObjectId block;
    {
      OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForRead));
      block = bt.isNull() ? OdDbObjectId() : bt->getAt(a.block);
    }
    if (block.isNull() && OdDmUtil::isBuiltInArrow(a.block))
      block = OdDmUtil::getArrowId(a.block, m_pDb);
    OdDbDimStyleTableRecordPtr style = OdDbDimStyleTableRecord::cast(a.style.openObject(OdDb::kForWrite));
    if (block.isNull() || style.isNull())
      continue;
    switch (a.which)
    {
    case 0:
      if (style->dimblk().isNull())
        style->setDimblk(block);
      break;
    case 1:
      if (style->dimblk1().isNull())
        style->setDimblk1(block);
      break;
    default:
      if (style->dimblk2().isNull())
        style->setDimblk2(block);
      break;
    }
  }
  m_arrowNames.clear();
}

// Names of records that the default tables brought.
void Reader::resolveLeftNames()
{
  if (m_unresolved.empty())
    return;
  m_layers.clear();
  m_linetypes.clear();
  m_styles.clear();
  m_recentLayers = m_recentLinetypes = m_recentStyles = RecentNames();
  buildNameMaps();
  std::vector<OdDbObjectId> left;
  for (const OdDbObjectId& id : m_unresolved)
  {
    OdDbEntityPtr ent = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
    if (!ent.isNull() && !resolveNames(ent))
      left.push_back(id);
  }
  // recovery makes the records that entities name and the file lacks
  for (const OdDbObjectId& id : m_pAudit ? left : std::vector<OdDbObjectId>())
  {
    OdDbEntityPtr ent = OdDbEntity::cast(id.openObject(OdDb::kForWrite));
    if (ent.isNull())
      continue; // left out since (a reference placing its layout's block inside itself)
    makeNamedRecords(ent);
    resolveNames(ent);
  }
}

void Reader::makeNamedRecords(OdDbEntity* pEntity)
{
  if (!OdDbEntityFileNames::hasLayerId(pEntity))
    makeNamedRecord(m_pDb->getLayerTableId(), m_layers, m_recentLayers, OdDbEntityFileNames::layerName(pEntity),
                    [] { return OdDbSymbolTableRecordPtr(OdDbLayerTableRecord::createObject()); });
  const OdString& linetype = OdDbEntityFileNames::linetypeName(pEntity);
  if (!OdDbEntityFileNames::hasLinetypeId(pEntity) && !linetype.isEmpty() && linetype.iCompare(L"ByBlock") != 0)
    makeNamedRecord(m_pDb->getLinetypeTableId(), m_linetypes, m_recentLinetypes, linetype,
                    [] { return OdDbSymbolTableRecordPtr(OdDbLinetypeTableRecord::createObject()); });
  OdString style;
  if (OdDbText* text = OdDbText::cast(pEntity).get())
    style = text->textStyle().isNull() ? text->textStyleName() : OdString();
  else if (OdDbMText* mtext = OdDbMText::cast(pEntity).get())
    style = mtext->textStyle().isNull() ? mtext->textStyleName() : OdString();
  if (!style.isEmpty())
    makeNamedRecord(m_pDb->getTextStyleTableId(), m_styles, m_recentStyles, style,
                    [] { return OdDbSymbolTableRecordPtr(OdDbTextStyleTableRecord::createObject()); });
}

template <class Make>
void Reader::makeNamedRecord(const OdDbObjectId& tableId, NameMap& map, RecentNames& recent, const OdString& name,
                             Make make)
{
  if (name.isEmpty() || lookUp(map, recent, name))
    return;
  OdDbSymbolTablePtr table = OdDbSymbolTable::cast(tableId.openObject(OdDb::kForWrite));
  if (table.isNull())
    return;
  OdDbSymbolTableRecordPtr rec = make();
  try
  {
    rec->setName(name);
    const OdDbObjectId id = table->add(rec);
    map.emplace(upper(name), NameEntry{id, name});
    report(rec->isA()->name(), name, L"made for the entities that name it");
  }
  catch (const OdError&)
  {
    // a name no record may have: the audit gives the entities the default
  }
}

// Layers take the line types they name.
void Reader::relinkLayerLinetypes()
{
  OdDbSymbolTablePtr layers = OdDbSymbolTable::cast(m_pDb->getLayerTableId().openObject(OdDb::kForRead));
  if (layers.isNull())
    return;
  for (const OdDbObjectId& id : layers->recordIds())
  {
    OdDbLayerTableRecordPtr layer = OdDbLayerTableRecord::cast(id.openObject(OdDb::kForWrite));
    if (layer.isNull())
      continue;
    const OdDbObjectId lt = layer->linetypeObjectId();
    if (!lt.isNull())
      layer->setLinetypeObjectId(lt);
  }
}

// Every block has its begin and end markers.
void Reader::completeBlockMarkers()
{
  OdDbBlockTablePtr table = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForRead));
  for (const OdDbObjectId& id : table->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
    if (rec.isNull() || (!rec->blockBeginId().isNull() && !rec->blockEndId().isNull()))
      continue;
    rec->upgradeOpen();
    if (!m_r12)
      report(L"AcDbBlockTableRecord", rec->getName(), L"block definition made");
    if (rec->blockBeginId().isNull())
    {
      OdDbBlockBeginPtr begin = OdDbBlockBegin::createObject();
      rec->setBlockBeginId(m_pDb->addOdDbObject(begin, id));
    }
    if (rec->blockEndId().isNull())
    {
      OdDbBlockEndPtr end = OdDbBlockEnd::createObject();
      rec->setBlockEndId(m_pDb->addOdDbObject(end, id));
    }
  }
}

void Reader::repairLayouts()
{
  const OdDbObjectId dictId = m_pDb->getLayoutDictionaryId(false);
  OdDbDictionaryPtr dict = OdDbDictionary::cast(dictId.openObject(OdDb::kForWrite));
  LayoutList layouts;
  if (!dict.isNull())
    for (OdDbDictionaryIteratorPtr it = dict->newIterator(); !it->done(); it->next())
      layouts.emplace_back(it->name(), it->objectId());
  OdDbBlockTablePtr bt = OdDbBlockTable::cast(blockTable().openObject(OdDb::kForWrite));
  std::vector<OdDbObjectId> claimed, broken;
  checkLayoutBlocks(layouts, bt, claimed, broken);
  giveBlocksToLayouts(broken, bt, claimed);
  if (!dict.isNull())
    giveLayoutsToBlocks(layouts, bt);
}

// The blocks that layouts name rightly (claimed), the layouts that do not (broken).
void Reader::checkLayoutBlocks(const LayoutList& layouts, OdDbBlockTable* pTable, std::vector<OdDbObjectId>& claimed,
                               std::vector<OdDbObjectId>& broken)
{
  for (const auto& entry : layouts)
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(entry.second.openObject(OdDb::kForRead));
    if (layout.isNull())
      continue;
    const OdDbObjectId blockId = layout->getBlockTableRecordId();
    OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::cast(blockId.openObject(OdDb::kForWrite));
    const bool taken = std::find(claimed.begin(), claimed.end(), blockId) != claimed.end();
    if (block.isNull() || !pTable->has(blockId) || taken)
    {
      broken.push_back(entry.second);
      continue;
    }
    claimed.push_back(blockId);
    if (block->getLayoutId() != entry.second)
    {
      report(L"AcDbBlockTableRecord", block->getName(), L"linked to its layout");
      block->setLayoutId(entry.second);
    }
  }
}

// Layouts without a block of theirs take a layout block nobody has, else a new one.
void Reader::giveBlocksToLayouts(const std::vector<OdDbObjectId>& broken, OdDbBlockTable* pTable,
                                 std::vector<OdDbObjectId>& claimed)
{
  for (const OdDbObjectId& layoutId : broken)
  {
    OdDbLayoutPtr layout = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite));
    OdDbObjectId found;
    for (const OdDbObjectId& id : pTable->recordIds())
    {
      if (std::find(claimed.begin(), claimed.end(), id) != claimed.end())
        continue;
      OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForRead));
      if (rec.isNull() || !rec->isLayout() || OdDbBlockTableRecord::isModelSpaceName(rec->getName()) != layout->modelType())
        continue;
      found = id;
      break;
    }
    if (found.isNull())
    {
      OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::createObject();
      OdString name = layout->modelType() ? OdString(L"*Model_Space") : OdString(L"*Paper_Space");
      for (int n = 0; pTable->has(name); ++n)
        name.format(L"*Paper_Space%d", n);
      rec->setName(name);
      found = pTable->add(rec);
    }
    needsRecovery(OdString(L"the layout \"") + layout->getLayoutName() + L"\" (handle " +
                    layout->getDbHandle().ascii() + L") has no block of its own: a layout block was expected",
                  m_typePos);
    report(L"AcDbLayout", layout->getLayoutName(), L"block linked");
    claimed.push_back(found);
    layout->setBlockTableRecordId(found);
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(found.openObject(OdDb::kForWrite));
    rec->setLayoutId(layoutId);
  }
}

// Layout blocks without a layout get one.
void Reader::giveLayoutsToBlocks(const LayoutList& layouts, OdDbBlockTable* pTable)
{
  for (const OdDbObjectId& id : pTable->recordIds())
  {
    OdDbBlockTableRecordPtr rec = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
    if (rec.isNull() || !rec->isLayout())
      continue;
    OdDbLayoutPtr layout = OdDbLayout::cast(rec->getLayoutId().openObject(OdDb::kForRead));
    if (!layout.isNull() && layout->getBlockTableRecordId() == id)
      continue;
    const bool model = OdDbBlockTableRecord::isModelSpaceName(rec->getName());
    OdDbObjectId layoutId;
    if (model)
      layoutId = m_pDb->findLayoutNamed(L"Model");
    if (!layoutId.isNull())
    {
      OdDbLayoutPtr l = OdDbLayout::cast(layoutId.openObject(OdDb::kForWrite));
      l->setBlockTableRecordId(id);
      rec->setLayoutId(layoutId);
    }
    else if (!model && rec->newIterator()->done() && !layouts.empty())
      continue; // an empty spare paper block
    else
    {
      OdString name = model ? OdString(L"Model") : OdString(L"Layout");
      for (int n = 1; !m_pDb->findLayoutNamed(name).isNull(); ++n)
        name.format(L"Layout%d", n);
      rec.release();
      layoutId = OdDbDatabaseObjects::createLayout(m_pDb, name, id);
      OdDbBlockTableRecordPtr again = OdDbBlockTableRecord::cast(id.openObject(OdDb::kForWrite));
      again->setLayoutId(layoutId);
    }
    report(L"AcDbBlockTableRecord", id.getHandle().ascii(), L"layout linked");
  }
}
} // namespace dxfread
