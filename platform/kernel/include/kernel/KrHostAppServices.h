// The host application services as the application sees them: the kit's
// host services plus font mapping, the application-level system variables
// and the name hooks of the variable registry.
#pragma once

#include <kernel/KrHostAppVariables.h>
#include <kernel/KrKitTypes.h>
#include <kernel/KrString.h>

#include <kit/DbHostAppServices.h>

class CKrHostAppServices : public OdDbHostAppServices
{
public:
  // How a variable is being reached; no operation of the system tells them apart.
  enum InputMode
  {
    kInputDefault = 0
  };

  // True with fontFile set when the font name has a mapping; askKit falls back
  // to the kit's preferable-font lookup.
  virtual bool getMappedFont(const CKrString& fontName, CKrString& fontFile, bool askKit) = 0;

  // A setter raises the kit's invalid-value error when the value is refused.
#define KR_DECLARE_HOST_APP_VARIABLE(NAME, TYPE, ID) \
  virtual TYPE get##NAME() const = 0;                \
  virtual void set##NAME(TYPE value) = 0;
  KR_HOST_APP_VARIABLES(KR_DECLARE_HOST_APP_VARIABLE)
#undef KR_DECLARE_HOST_APP_VARIABLE

  virtual bool isSysVarAllowed(const CKrString& name, InputMode mode) = 0;
  virtual CKrString getRawName(const CKrString& name) = 0;
  virtual CKrString getOmName(const CKrString& name) = 0;
  virtual CKrString translateAlias(const CKrString& name) = 0;
  // The audit report of the maker's libraries; written to the command line.
  // The kit's own report (of an OdAuditInfo) keeps the kit's behaviour.
  using OdDbHostAppServices::auditPrintReport;
  virtual void auditPrintReport(OdDbAuditInfo* auditInfo, const OdString& text, int destination) const = 0;
};
typedef OdSmartPtr<CKrHostAppServices> CKrHostAppServicesPtr;
