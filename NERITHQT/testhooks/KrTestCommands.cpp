#include "testhooks/KrTestCommands.h"

#include <kernel/KrResultCodes.h>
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
    return kKrResultError;
  QImage image;
  if (!utils->TestGSTrackers(image, OdGePoint3d(0, 0, 0), 0))
    return kKrResultError;
  image.save(QStringLiteral("kratf_tr.png"));
  return kKrResultNormal;
}
}  // namespace KrTestCmds
