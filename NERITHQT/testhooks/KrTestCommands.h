// The command of the test hooks, in the command stack while a test context
// is installed: it keeps the trackers' picture as "kratf_tr.png".
#pragma once

#include <kit/EdCommand.h>
#include <kit/RxObject.h>

namespace KrTestCmds
{
class CKrCommandKRATF : public OdEdCommand
{
public:
  static constexpr OdUInt32 kFlags = 0x5840003;

  OdString groupName() const override { return L"KRATF"; }
  // Typed "_KRATF_TR": the command line drops the mark of the global name.
  OdString globalName() const override { return L"KRATF_TR"; }
  OdString localName() const override { return L"KRATF_TR"; }
  OdUInt32 flags() const override { return kFlags; }
  void execute(OdEdCommandContext* pCmdCtx) override;
  // 5100 when the picture was kept, else -5001.
  int Execute(OdEdCommandContext* pCmdCtx);
  int GetHelpId() const { return 0; }
};

extern OdStaticRxObject<CKrCommandKRATF> g_commandKRATF;
}  // namespace KrTestCmds
