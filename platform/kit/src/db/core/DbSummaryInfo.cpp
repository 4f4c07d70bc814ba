#include "DbDatabaseImpl.h"

#include <kit/DbDatabase.h>
#include <kit/DbSummaryInfo.h>
#include <kit/OdError.h>

ODRX_KIT_NO_CONS_DEFINE_MEMBERS(OdDbDatabaseSummaryInfo, OdRxObject)

OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* pDb)
{
  if (!pDb)
    throw OdError(eNoDatabase);
  OdDbDatabaseSummaryInfoPtr info = OdRxObjectImpl<OdDbDatabaseSummaryInfo>::createObject();
  info->m_pDb = pDb;
  info->m_lastSavedBy = pDb->impl()->m_lastSavedBy;
  return info;
}

void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* pInfo)
{
  if (!pInfo || !pInfo->database())
    throw OdError(eNoDatabase);
  pInfo->database()->impl()->m_lastSavedBy = pInfo->getLastSavedBy();
}
