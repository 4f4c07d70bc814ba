#include "testhooks/KrTestCommands.h"

#include <kernel/KrTestUtils.h>

#include <QImage>

namespace KrTestCmds
{
OdStaticRxObject<CKrCommandKRATF> g_commandKRATF;

void CKrCommandKRATF::execute(OdEdCommandContext* pCmdCtx) { Execute(pCmdCtx); }

int CKrCommandKRATF::Execute(OdEdCommandContext*)
{
  CKrTestUtils* utils = GetKrTestUtils();
  if (!utils)
    return -5001;
  QImage image;
  if (!utils->TestGSTrackers(image, OdGePoint3d(0, 0, 0), 0))
    return -5001;
  image.save(QStringLiteral("kratf_tr.png"));
  return 5100;
}
}  // namespace KrTestCmds
