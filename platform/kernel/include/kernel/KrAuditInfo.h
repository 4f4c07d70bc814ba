// The audit report of the application: messages of a drawing check or recovery.
#pragma once

#include <kit/OdString.h>

class CKrAuditInfo
{
public:
  virtual ~CKrAuditInfo() = default;

  virtual void printError(const OdString& name, const OdString& value, const OdString& validation,
                          const OdString& defaultValue) = 0;
  virtual void printInfo(const OdString& info) = 0;
};
