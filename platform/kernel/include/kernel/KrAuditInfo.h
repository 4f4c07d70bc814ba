// The audit report of the application: messages of a drawing check or recovery.
#pragma once

#include <kit/DbAuditInfo.h>

class CKrAuditInfo : public OdDbAuditInfo
{
public:
  ~CKrAuditInfo() override = default;

  void printError(const OdString& name, const OdString& value, const OdString& validation,
                  const OdString& defaultValue) override = 0;
  void printInfo(const OdString& info) override = 0;
};
