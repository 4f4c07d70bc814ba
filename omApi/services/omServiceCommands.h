// The service commands of the module: "_APIHELP" and "_PREMIUMHELP" open a
// help collection, "_DISABLEUI" disables or enables the host's user
// interface, "_INSPECTOR" shows the object inspector.
#pragma once

#include <QPointer>

#include <kernel/KrCommand.h>

class omInspectorWidget;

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

class omCommandInspectorWidget : public CKrCommand
{
public:
  // Works on the pick-first set and keeps it.
  omCommandInspectorWidget() { AddFlags(0x1000001 | 0x2 | 0x4000000); }
  ~omCommandInspectorWidget() override;
  OdString groupName() const override { return OdString(L"OMAPI"); }
  OdString globalName() const override { return OdString(L"INSPECTOR"); }
  OdString localName() const override { return OdString(L"INSPECTOR"); }
  int Execute(CKrCommandContext* context) override;
  omInspectorWidget* inspector() const;

private:
  QPointer<omInspectorWidget> m_inspector;
};

// Registers the four commands with the kit's command stack for its life.
class omServiceCommands
{
public:
  omServiceCommands();
  ~omServiceCommands();
  omServiceCommands(const omServiceCommands&) = delete;
  omServiceCommands& operator=(const omServiceCommands&) = delete;
};
