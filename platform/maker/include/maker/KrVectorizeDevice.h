// A drawing device of the rendering library; the bitmap device renders into an image.
#pragma once

#include <kit/RxObject.h>

class CKrVectorizeDevice : public OdRxObject
{
  ODRX_DECLARE_MEMBERS(CKrVectorizeDevice);
};
typedef OdSmartPtr<CKrVectorizeDevice> CKrVectorizeDevicePtr;
