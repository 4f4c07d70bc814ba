// The hub's operations for the host application services; the hub's
// GetPassword and AuditPrintReport forward here.
#pragma once

#include <kernel/KrString.h>

class CKrSystemServices;
class OdDbAuditInfo;

class CKrHostHubOperations
{
public:
  // No password is ever supplied: always false, the password untouched.
  static bool GetPassword(const CKrString& drawingName, bool isXref, CKrString& password);
  // The text as one command-line line of no particular document; the audit
  // information is not used.
  static void AuditPrintReport(CKrSystemServices& hub, OdDbAuditInfo* auditInfo, const CKrString& text);
};
