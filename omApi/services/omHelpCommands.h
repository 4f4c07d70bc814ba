// The help and interface commands of the module: "_APIHELP" and
// "_PREMIUMHELP" open a help collection, "_DISABLEUI" disables or enables the
// host's user interface.
#pragma once

#include <kernel/KrCommand.h>

class omCommandAPIHelp : public CKrCommand
{
public:
  omCommandAPIHelp() { AddFlags(0x1000001); }
  OdString groupName() const override { return OdString(L"OMAPI"); }
  OdString globalName() const override { return OdString(L"APIHELP"); }
  OdString localName() const override;
  int Execute(CKrCommandContext* context) override;
};

class omCommandPremiumHelp : public CKrCommand
{
public:
  omCommandPremiumHelp() { AddFlags(0x1000001); }
  OdString groupName() const override { return OdString(L"OMAPI"); }
  OdString globalName() const override { return OdString(L"PREMIUMHELP"); }
  OdString localName() const override;
  int Execute(CKrCommandContext* context) override;
};

class omCommandDisableUI : public CKrCommand
{
public:
  omCommandDisableUI() { AddFlags(0x1); }
  OdString groupName() const override { return OdString(L"OMAPI"); }
  OdString globalName() const override { return OdString(L"DISABLEUI"); }
  OdString localName() const override;
  int GetHelpId() const { return 0; }
  int Execute(CKrCommandContext* context) override;
};
