/*
 * Shows a stack-built plot preview modally and inverts its result, so any code but kPrint returns
 * true.
 */
#include "hub/KrPreviewDialogImp.h"

#include "printpreview/KrDlgPlotPreview.h"

bool CKrPreviewDialogImp::Run(CKrPlPreviewEngine* engine, const CKrPlotSettingsArray& settings,
                              const OdArray<OdDbObjectId>& layouts)
{
  CKrDlgPlotPreview dialog(engine, settings, layouts, nullptr);
  return dialog.exec() != CKrDlgPlotPreview::kPrint;
}
