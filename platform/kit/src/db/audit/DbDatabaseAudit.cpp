// The audit of a whole database: every live object checks itself (the
// symbol tables first, so that names are settled before records are looked
// at), then the cycles of blocks and the header variables that name
// records. Entities are counted without the markers of blocks and sequences.
#include "DbAuditUtil.h"

#include "../clone/DbHeaderRecords.h"
#include "../core/DbDatabaseImpl.h"

#include <kit/DbAuditInfo.h>
#include <kit/DbDatabase.h>
#include <kit/DbBlockReference.h>
#include <kit/DbBlockTable.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/DbVertex.h>
#include <kit/DbSymbolTable.h>

#include <unordered_map>
#include <vector>

namespace
{
// Block references that close a cycle of blocks (A inserts B inserts A):
// each is reported and, when fixing, erased, so that no block holds itself.
class BlockCycles
{
public:
  BlockCycles(OdDbDatabase* pDb, OdDbAuditInfo* pAuditInfo) : m_pDb(pDb), m_pAudit(pAuditInfo) {}

  void run()
  {
    OdDbBlockTablePtr table = OdDbBlockTable::cast(m_pDb->getBlockTableId().openObject());
    if (table.isNull())
      return;
    for (const OdDbObjectId& id : table->recordIds())
      if (!id.isErased())
        visit(id);
  }

private:
  enum State { kOpen = 1, kDone = 2 };

  // (iterative: a chain of blocks may be long)
  void visit(const OdDbObjectId& root)
  {
    if (m_state.count(root.operator OdDbStub*()))
      return;
    struct Frame
    {
      OdDbObjectId block;
      std::vector<OdDbObjectId> refs;
      size_t next = 0;
    };
    std::vector<Frame> stack;
    auto enter = [&](const OdDbObjectId& block) {
      m_state[block.operator OdDbStub*()] = kOpen;
      stack.push_back(Frame{block, referencesOf(block), 0});
    };
    enter(root);
    while (!stack.empty())
    {
      Frame& top = stack.back();
      if (top.next == top.refs.size())
      {
        m_state[top.block.operator OdDbStub*()] = kDone;
        stack.pop_back();
        continue;
      }
      const OdDbObjectId ref = top.refs[top.next++];
      OdDbBlockReferencePtr pRef = OdDbBlockReference::cast(ref.openObject());
      if (pRef.isNull())
        continue;
      const OdDbObjectId target = pRef->blockTableRecord();
      pRef = nullptr;
      auto it = m_state.find(target.operator OdDbStub*());
      if (it == m_state.end())
        enter(target);
      else if (it->second == kOpen && target != top.block)
        breakCycle(ref, top.block, target); // (a block's own reference is the reference's own audit)
    }
  }

  std::vector<OdDbObjectId> referencesOf(const OdDbObjectId& blockId) const
  {
    std::vector<OdDbObjectId> refs;
    OdDbBlockTableRecordPtr pBlock = OdDbBlockTableRecord::cast(blockId.openObject());
    if (pBlock.isNull())
      return refs;
    for (OdDbBlockTableRecordIteratorPtr it = pBlock->newIterator(); !it->done(); it->step())
    {
      const OdDbObjectId id = it->objectId();
      OdDbObjectPtr p = id.openObject();
      if (!p.isNull() && p->isKindOf(OdDbBlockReference::desc()))
        refs.push_back(id);
    }
    return refs;
  }

  static OdString nameOf(const OdDbObjectId& blockId)
  {
    OdDbBlockTableRecordPtr p = OdDbBlockTableRecord::cast(blockId.openObject());
    return p.isNull() ? OdString() : p->getName();
  }

  void breakCycle(const OdDbObjectId& ref, const OdDbObjectId& in, const OdDbObjectId& target)
  {
    bool fixed = false;
    if (m_pAudit->fixErrors())
    {
      OdDbObjectPtr p = ref.openObject(OdDb::kForWrite);
      fixed = !p.isNull() && p->erase() == eOk;
    }
    const OdString value = OdString(L"block \"") + nameOf(in) + L"\" inserts \"" + nameOf(target) +
                           L"\", which inserts it";
    m_pAudit->reportError(ref, L"AcDbBlockReference", value, L"blocks insert no block that inserts them",
                          L"Erased", fixed);
    if (fixed)
      m_pAudit->requestRegen();
  }

  OdDbDatabase* m_pDb;
  OdDbAuditInfo* m_pAudit;
  std::unordered_map<OdDbStub*, int> m_state;
};
} // namespace

void OdDbDatabase::auditDatabase(OdDbAuditInfo* pAuditInfo)
{
  if (!pAuditInfo)
    throw OdError(eInvalidInput);
  pAuditInfo->setDatabase(this);
  OdDbAuditUtil::Session session;
  const bool fix = pAuditInfo->fixErrors();
  const int errorsBefore = pAuditInfo->numErrors();
  const int fixesBefore = pAuditInfo->numFixes();

  std::vector<OdDbObjectId> tables, others;
  for (OdDbStub& stub : impl()->m_stubs)
  {
    if (!stub.m_pObject || stub.isErased())
      continue;
    (stub.m_pObject->isKindOf(OdDbSymbolTable::desc()) ? tables : others).push_back(OdDbObjectId(&stub));
  }
  for (const std::vector<OdDbObjectId>* list : {&tables, &others})
    for (const OdDbObjectId& id : *list)
    {
      if (id.isErased())
        continue; // erased by an earlier repair
      OdDbObjectPtr pObject = id.openObject(fix ? OdDb::kForWrite : OdDb::kForRead);
      if (pObject.isNull())
        continue;
      if (pObject->isKindOf(OdDbEntity::desc()) && !pObject->isKindOf(OdDbBlockBegin::desc()) &&
          !pObject->isKindOf(OdDbBlockEnd::desc()) && !pObject->isKindOf(OdDbSequenceEnd::desc()))
        pAuditInfo->incNumEntities();
      pObject->audit(pAuditInfo);
    }

  BlockCycles(this, pAuditInfo).run();

  // Header variables that name records: an erased or missing record (or
  // one of another drawing) gives way to the default.
  for (const OdDbClone::HeaderRecord& h : OdDbClone::headerRecords(this))
  {
    const OdDbHeaderVarDef* pDef = odDbHeaderVarFind(h.name);
    const OdString defaultName = pDef ? OdString(getMEASUREMENT() ? pDef->metricDefault : pDef->imperialDefault)
                                      : OdString();
    // A null id with a name: the record of that name is gone. (A drawing
    // that lacks the default record, such as a table style in an old file,
    // is not damaged.)
    OdString value;
    if (h.id.isNull())
    {
      OdResBufPtr named = getSysVar(h.name);
      value = named.isNull() ? OdString() : named->getString();
      if (value.isEmpty() || value.iCompare(defaultName) == 0)
        continue;
      value = L"\"" + value + L"\" (no such record)";
    }
    else if (OdDbAuditUtil::isLive(h.id, this))
      continue;
    else
      value = OdDbAuditUtil::describe(h.id);
    bool fixed = false;
    if (fix && !defaultName.isEmpty())
    {
      try
      {
        OdResBufPtr value = OdResBuf::newRb(OdResBuf::kRtString);
        value->setString(defaultName);
        setSysVar(h.name, value);
        fixed = true;
      }
      catch (const OdError&)
      {
        fixed = false;
      }
    }
    pAuditInfo->errorsFound(1);
    if (fixed)
      pAuditInfo->errorsFixed(1);
    pAuditInfo->printError(OdString(L"$") + h.name, value, L"variable names a live record",
                           defaultName);
  }

  OdString summary;
  summary.format(L"%d errors found, %d fixed", pAuditInfo->numErrors() - errorsBefore,
                 pAuditInfo->numFixes() - fixesBefore);
  pAuditInfo->printInfo(summary);
}
