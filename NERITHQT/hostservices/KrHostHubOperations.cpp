#include "KrHostHubOperations.h"

#include <kernel/KrSystemServices.h>

bool CKrHostHubOperations::GetPassword(const CKrString&, bool, CKrString&) { return false; }

void CKrHostHubOperations::AuditPrintReport(CKrSystemServices& hub, OdDbAuditInfo*, const CKrString& text)
{
  hub.WriteLine(text, nullptr);
}
