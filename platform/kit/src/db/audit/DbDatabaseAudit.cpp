// The audit of a whole database: every live object checks itself (the
// symbol tables first, so that names are settled before records are looked
// at), then the header variables that name records. Entities are counted
// without the markers of blocks and sequences.
#include "DbAuditUtil.h"

#include "../clone/DbHeaderRecords.h"
#include "../core/DbDatabaseImpl.h"

#include <kit/DbAuditInfo.h>
#include <kit/DbDatabase.h>
#include <kit/DbBlockTableRecord.h>
#include <kit/DbEntity.h>
#include <kit/DbVertex.h>
#include <kit/DbSymbolTable.h>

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
