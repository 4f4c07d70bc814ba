// Host application services for tests: every application variable answers its
// type's default and ignores what is set, every name passes through as it is
// and every variable is allowed; tests override what they need.
#pragma once

#include <kernel/KrHostAppServices.h>

class NullHostAppServices : public CKrHostAppServices
{
public:
  bool getMappedFont(const CKrString& fontName, CKrString& fontFile, bool askKit) override { return false; }
#define NULL_HOST_APP_VARIABLE(NAME, TYPE, ID)        \
  TYPE get##NAME() const override { return TYPE(); } \
  void set##NAME(TYPE value) override {}
  KR_HOST_APP_VARIABLES(NULL_HOST_APP_VARIABLE)
#undef NULL_HOST_APP_VARIABLE
  bool isSysVarAllowed(const CKrString& name, InputMode mode) override { return true; }
  CKrString getRawName(const CKrString& name) override { return name; }
  CKrString getOmName(const CKrString& name) override { return name; }
  CKrString translateAlias(const CKrString& name) override { return name; }
  using CKrHostAppServices::auditPrintReport;
  void auditPrintReport(OdDbAuditInfo* auditInfo, const OdString& text, int destination) const override {}
};

// Every application variable kept in a member m_<NAME>.
class MemberHostAppServices : public NullHostAppServices
{
public:
#define MEMBER_HOST_APP_VARIABLE(NAME, TYPE, ID)             \
  TYPE get##NAME() const override { return m_##NAME; }      \
  void set##NAME(TYPE value) override { m_##NAME = value; } \
  TYPE m_##NAME{};
  KR_HOST_APP_VARIABLES(MEMBER_HOST_APP_VARIABLE)
#undef MEMBER_HOST_APP_VARIABLE
};
