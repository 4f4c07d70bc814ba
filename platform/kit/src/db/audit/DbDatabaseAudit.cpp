// The audit of a whole database.
#include <kit/DbAuditInfo.h>
#include <kit/DbDatabase.h>

void OdDbDatabase::auditDatabase(OdDbAuditInfo* pAuditInfo)
{
  if (pAuditInfo)
    pAuditInfo->setDatabase(this);
}
