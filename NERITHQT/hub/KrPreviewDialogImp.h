// The hub's preview dialog: the plotting runs the print preview through it.
#pragma once

#include <maker/KrExport.h>

class CKrPreviewDialogImp : public CKrPreviewDialog
{
public:
  // Runs the print-preview dialog without a parent; true unless the user chose Print.
  bool Run(CKrPlPreviewEngine* engine, const CKrPlotSettingsArray& settings,
           const OdArray<OdDbObjectId>& layouts) override;
};
