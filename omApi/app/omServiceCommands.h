// The service commands of the module: the help and interface commands and
// "_INSPECTOR", which shows the object inspector.
#pragma once

#include "services/omHelpCommands.h"

#include <QPointer>

#include <kernel/KrCommand.h>

class omInspectorWidget;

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
