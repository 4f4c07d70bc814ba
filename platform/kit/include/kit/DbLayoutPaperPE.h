// The protocol extension through which a host draws the paper, the border
// and the margins of a sheet when the kit displays a layout. A host
// attaches its own to the layout class:
//   OdDbLayout::desc()->addX(OdDbLayoutPaperPE::desc(), &paper);
// and takes it off again with delX before the kit stops.
#pragma once

#include <kit/GePoint3d.h>
#include <kit/RxObject.h>

class OdDbLayout;
// The drawing context of a display; the kit's display passes its own.
class OdGiWorldDraw;

class KIT_EXPORT OdDbLayoutPaperPE : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(OdDbLayoutPaperPE);

public:
  // Each draws its part of the sheet through the context; points are the
  // corners of the part. True when the host has drawn it (or wants nothing
  // drawn), false to leave it to the kit.
  virtual bool drawPaper(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) = 0;
  virtual bool drawBorder(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) = 0;
  virtual bool drawMargins(const OdDbLayout* pLayout, OdGiWorldDraw* pWd, OdGePoint3d* points) = 0;
};
typedef OdSmartPtr<OdDbLayoutPaperPE> OdDbLayoutPaperPEPtr;
