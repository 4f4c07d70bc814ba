// The command base of the host's modules: a kit command whose work returns
// a result code, run in the command context of the active document.
#pragma once

#include <kernel/KrAccessors.h>
#include <kernel/KrDocument.h>
#include <kernel/KrResultCodes.h>
#include <kernel/KrString.h>
#include <kit/EdCommand.h>
#include <kit/OdError.h>

class CKrCommandContext;

class CKrCommand : public OdEdCommand
{
public:
  // The commands of the host's modules share one group unless they say otherwise.
  OdString groupName() const override { return OdString(L"KRCOMMANDS"); }
  OdUInt32 flags() const override { return OdEdCommand::flags() | m_flags; }
  void AddFlags(OdUInt32 flags) { m_flags |= flags; }

  // 5100 or 5000 end normally, -5002 is a cancel, anything else a failure.
  virtual int Execute(CKrCommandContext* context) = 0;

  void execute(OdEdCommandContext*) override
  {
    CKrDocument* document = ACTIVE_DOCUMENT();
    const int result = Execute(document != nullptr ? document->GetKrCommandContext() : nullptr);
    if (result == kKrResultCancel)
      throw OdEdCancel();
    if (result != kKrResultNormal && result != kKrResultNone)
      throw OdError(eInvalidInput);
  }

private:
  OdUInt32 m_flags = 0;
};
