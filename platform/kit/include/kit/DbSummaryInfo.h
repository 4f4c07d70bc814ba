// The summary that a drawing keeps about itself besides its contents: for
// now who saved it last. Taken from the drawing and put back as a copy.
#pragma once

#include <kit/OdString.h>
#include <kit/RxObject.h>

class OdDbDatabase;
class OdDbDatabaseSummaryInfo;
typedef OdSmartPtr<OdDbDatabaseSummaryInfo> OdDbDatabaseSummaryInfoPtr;

// A copy of the drawing's summary; raises eNoDatabase without a drawing.
KIT_EXPORT OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* pDb);
// Stores the summary in the drawing it was taken from.
KIT_EXPORT void oddbPutSummaryInfo(const OdDbDatabaseSummaryInfo* pInfo);

class KIT_EXPORT OdDbDatabaseSummaryInfo : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbDatabaseSummaryInfo);

public:
  OdString getLastSavedBy() const { return m_lastSavedBy; }
  void setLastSavedBy(const OdString& name) { m_lastSavedBy = name; }
  // The drawing the summary was taken from.
  OdDbDatabase* database() const { return m_pDb; }

protected:
  OdDbDatabaseSummaryInfo() = default;

private:
  friend OdDbDatabaseSummaryInfoPtr oddbGetSummaryInfo(OdDbDatabase* pDb);
  OdDbDatabase* m_pDb = nullptr;
  OdString m_lastSavedBy;
};
