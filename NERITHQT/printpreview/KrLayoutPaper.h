// The program's layout paper extension: the kit asks it to draw the paper,
// border and margins of a sheet; it draws none of them (the sheet painter
// draws the paper) and answers that it has.
#pragma once

#include <kit/DbLayoutPaperPE.h>

class CKrLayoutPaper : public OdStaticRxObject<OdDbLayoutPaperPE>
{
public:
  bool drawPaper(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) override;
  bool drawBorder(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) override;
  bool drawMargins(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) override;
};
